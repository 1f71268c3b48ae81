// The LISP functions on a picked road (cgjksj, dmbzdm, hz_qxjd, axisdef)
// and those that read the road's files or curves (get_cg_zh, bl_jkmjb,
// zdm_qlt, qqq), on small drawings at survey coordinates.
#include "routetest.h"

#include "hooks.h"
#include "shell.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakecodedlg.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"
#include "routeplan/alignment/pmdxdlg.h"

#include "commonkit/regkey.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"
#include "testkit/blockdata.h"
#include "testkit/dialogsteps.h"
#include "testkit/textforms.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "mfc/collections.h"
#include "rx/dynlinker.h"
#include "testing/oracle.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr double kX = 500000.0;
constexpr double kY = 3000000.0;

struct SectionCall {
    CString stakeCode;
    double start = 0, end = 0;
    bool flag = false;
    bool hasPiece = false;
};
std::vector<SectionCall> g_sections;
int RecordSection(const routeplan::shell::SectionFormRequest& request) {
    g_sections.push_back({request.stakeCode, request.startStake, request.endStake, request.flag,
                          !request.firstPiece.isNull()});
    return 0;
}

struct SuperelevationCall {
    int pieces = 0;
    double start = 0, end = 0;
};
std::vector<SuperelevationCall> g_superelevation;
void RecordSuperelevation(const AcDbObjectIdArray& pieces, double start, double end) {
    g_superelevation.push_back({pieces.length(), start, end});
}

std::vector<int> g_annotated;
void RecordAnnotation(const CArray<SptIdEpt, SptIdEpt&>& chain) {
    g_annotated.push_back(static_cast<int>(chain.GetSize()));
}

class RoadLispTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"routeplan"), RTNORM) << acrxDynamicLinker->lastError();
        g_sections.clear();
        g_superelevation.clear();
        g_annotated.clear();
        routeplan::shell::RoadPieces().setLogicalLength(0);
        m_section = routeplan::shell::SetSectionFormDialog(RecordSection);
        m_superelevation = routeplan::shell::SetSuperelevationDialog(RecordSuperelevation);
        m_annotation = routeplan::shell::SetIpAnnotation(RecordAnnotation);
        KV::CreateLayer(L"AXIS", L"CONTINUOUS", 1, false);
        KV::CreateLayer(L"OTHER", L"CONTINUOUS", 3, false);
    }
    void TearDown() override {
        routeplan::shell::SetSectionFormDialog(m_section);
        routeplan::shell::SetSuperelevationDialog(m_superelevation);
        routeplan::shell::SetIpAnnotation(m_annotation);
        if (acrxDynamicLinker->isModuleLoaded(L"routeplan")) acedArxUnload(L"routeplan");
        RouteTest::TearDown();
    }
    // A line from (x0, 0) to (x1, 0) above the survey origin, on the layer,
    // with the stake record of `code` (start, end) when one is given.
    static AcDbObjectId Piece(double x0, double x1, const wchar_t* layer, const wchar_t* code = nullptr,
                              double start = 0, double end = 0) {
        auto* line = new AcDbLine(AcGePoint3d(kX + x0, kY, 0), AcGePoint3d(kX + x1, kY, 0));
        line->setLayer(layer);
        if (code != nullptr) {
            const std::wstring app = std::wstring(L"DOZI_") + code;
            acdbRegApp(app.c_str());
            const double stakes[3] = {start, end, 0};
            modulekit::RbChain data(acutBuildList(1001, app.c_str(), 1010, stakes, 0));
            line->setXData(data.get());
        }
        EXPECT_EQ(KV::addToCurrentSpace(line), Acad::eOk);
        const AcDbObjectId id = line->objectId();
        line->close();
        return id;
    }
    // The project's roads; the first is the main road.
    void Roads(const std::vector<std::wstring>& codes) {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   Native(L"T:\\Prj\\kv_stkcd.mdb"),
                                   std::filesystem::copy_options::overwrite_existing);
        DL::ConnectTokv_stkcd();
        CStringArray rows;
        for (const std::wstring& code : codes) {
            rows.Add(code.c_str());
            rows.Add(L"路");
        }
        ASSERT_TRUE(DL::WriteStake_Mdb(rows));
        DL::DisConnectkv_stkcd();
    }
    static std::wstring Pick(double x) {
        return std::to_wstring(kX + x) + L"," + std::to_wstring(kY) + L"\n";
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    static int CountOn(const wchar_t* layer) {
        modulekit::RbChain filter(acutBuildList(8, layer, 0));
        Tarvel::CAcSelSet set;
        return set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected ? static_cast<int>(set.length())
                                                                           : 0;
    }

    routeplan::shell::SectionFormDialog m_section = nullptr;
    routeplan::shell::SuperelevationDialog m_superelevation = nullptr;
    routeplan::shell::IpAnnotation m_annotation = nullptr;
};

TEST_F(RoadLispTest, SectionFormsTakeAShortFlagAndTheWholeRangeOnEnter) {
    const struct {
        const char* label;
        const wchar_t* call;
        bool opened;
        bool flag;
    } rows[] = {
        {"a real is refused", L"(dmbzdm 1.0)", false, false},
        {"a string is refused", L"(dmbzdm \"1\")", false, false},
        {"flag 1", L"(dmbzdm 1)", true, true},
        {"flag 2 is false", L"(dmbzdm 2)", true, false},
        {"no argument", L"(dmbzdm)", true, false},
    };
    for (const auto& row : rows) {
        g_sections.clear();
        suitetest::CommandLineText();
        if (row.opened) Script(L"\n"); // Enter at the pick
        EXPECT_EQ(Eval(row.call), L"nil") << row.label;
        const std::wstring printed = suitetest::CommandLineText();
        EXPECT_EQ(printed.find(L"函数 <dmbzdm> 需要一个整形参数!") != std::wstring::npos, !row.opened)
            << row.label;
        ASSERT_EQ(g_sections.size(), row.opened ? 1u : 0u) << row.label;
        if (!row.opened) continue;
        EXPECT_EQ(g_sections[0].start, -99999999.0) << row.label;
        EXPECT_EQ(g_sections[0].end, 99999999.0) << row.label;
        EXPECT_EQ(g_sections[0].flag, row.flag) << row.label;
        EXPECT_FALSE(g_sections[0].hasPiece) << row.label;
    }
}

TEST_F(RoadLispTest, SectionFormsOfAPickedRoadSpanItsStakesAndListOnlyItsPieces) {
    Piece(0, 100, L"AXIS", L"K", 0, 100);
    Piece(100, 250, L"AXIS", L"K", 100, 250);
    Piece(300, 400, L"OTHER");
    Piece(500, 600, L"AXIS");
    routeplan::shell::RoadPieces().append(AcDbObjectId()); // an entry of an earlier road
    KV::SetCADVar(L"CMDECHO", 1);
    // Another layer, then an unstaked piece, then the road.
    Script(Pick(350) + Pick(550) + Pick(50));
    EXPECT_EQ(Eval(L"(dmbzdm)"), L"nil");
    EXPECT_TRUE(Shown(L"没选中指定实体,请重选!"));
    EXPECT_TRUE(Shown(L"没选中已定义桩号的道路中心线实体,请重选!"));
    ASSERT_EQ(g_sections.size(), 1u);
    EXPECT_EQ(g_sections[0].stakeCode, CString(L"K"));
    EXPECT_EQ(g_sections[0].start, 0.0);
    EXPECT_EQ(g_sections[0].end, 250.0);
    EXPECT_TRUE(g_sections[0].hasPiece);
    EXPECT_EQ(routeplan::shell::RoadPieces().length(), 2);
    int echo = -1;
    KV::GetCADVar(L"CMDECHO", echo);
    EXPECT_EQ(echo, 1);
}

TEST_F(RoadLispTest, SuperelevationRunsOnTheMainRoadInChainOrder) {
    Roads({L"K"});
    KV::SetCADVar(L"CMDECHO", 1);
    m_checkMessageBoxes = false;
    Script(L"OK\n");
    EXPECT_EQ(Eval(L"(cgjksj)"), L"nil");
    EXPECT_TRUE(Shown(L"图面上没有主桩号，请定义主桩号。"));
    EXPECT_TRUE(g_superelevation.empty());

    Piece(100, 250, L"AXIS", L"K", 100, 250);
    Piece(0, 100, L"AXIS", L"K", 0, 100);
    EXPECT_EQ(Eval(L"(cgjksj)"), L"nil"); // no prompt: the main road
    ASSERT_EQ(g_superelevation.size(), 1u);
    EXPECT_EQ(g_superelevation[0].pieces, 2);
    EXPECT_EQ(g_superelevation[0].start, 0.0);
    EXPECT_EQ(g_superelevation[0].end, 250.0);
    EXPECT_EQ(routeplan::shell::RoadPieces().length(), 2);
    int echo = -1;
    KV::GetCADVar(L"CMDECHO", echo);
    EXPECT_EQ(echo, 1);
}

TEST_F(RoadLispTest, IpAnnotationAsksAgainOffTheRoadAndRestoresOnEnter) {
    Piece(0, 100, L"AXIS", L"K", 0, 100);
    Piece(100, 250, L"AXIS", L"K", 100, 250);
    Piece(300, 400, L"OTHER");
    KV::SetCADVar(L"CMDECHO", 1);
    KV::SetCADVar(L"ANGBASE", 1.0);
    Script(Pick(350) + L"\n");
    EXPECT_EQ(Eval(L"(hz_qxjd)"), L"nil");
    EXPECT_TRUE(Shown(L"没选中指定实体,请重选!"));
    EXPECT_TRUE(g_annotated.empty());
    double angle = 0;
    KV::GetCADVar(L"ANGBASE", angle);
    EXPECT_EQ(angle, 1.0);

    Script(Pick(50));
    EXPECT_EQ(Eval(L"(hz_qxjd)"), L"nil");
    ASSERT_EQ(g_annotated.size(), 1u);
    EXPECT_EQ(g_annotated[0], 2);
    KV::GetCADVar(L"ANGBASE", angle);
    EXPECT_EQ(angle, 1.0);
}

TEST_F(RoadLispTest, DraftingHandlersGiveBackTheVariablesTheyNeutralised) {
    const struct {
        const char* label;
        const wchar_t* steps;
        std::function<void()> run;
    } rows[] = {
        {"TraverDesign", L"<esc>\n", [] { acedCommand(RTSTR, L"TraverDesign", 0); }},
        {"dxdsgn", L"cancel\n", [this] { Eval(L"(dxdsgn)"); }},
        {"pm_dx", L"cancel\n", [this] { EXPECT_EQ(Eval(L"(pm_dx)"), L"nil"); }},
    };
    for (const auto& row : rows) {
        KV::SetCADVar(L"ANGBASE", 1.0);
        KV::SetCADVar(L"CLAYER", L"OTHER");
        if (*row.steps != 0) Script(row.steps);
        row.run();
        double angle = 0;
        KV::GetCADVar(L"ANGBASE", angle);
        EXPECT_EQ(angle, 1.0) << row.label;
        EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), CString(L"OTHER")) << row.label;
    }
}

TEST_F(RoadLispTest, TraverseDefinitionPutsTheChosenCurvesOnAxis) {
    Piece(0, 100, L"OTHER");
    Piece(100, 200, L"OTHER");
    Piece(400, 500, L"OTHER");
    const CString style = KV::GetCADStrVar(L"textstyle");
    const struct {
        const char* label;
        std::wstring steps;
        int onAxis;
    } rows[] = {
        {"keyword S changes nothing", L"S\n", 0},
        {"search from a piece finds its neighbour", L"Z\n" + Pick(50), 2},
        {"Enter and a window",
         L"\nW\n" + std::to_wstring(kX + 390) + L"," + std::to_wstring(kY - 10) + L"\n" +
             std::to_wstring(kX + 510) + L"," + std::to_wstring(kY + 10) + L"\n\n",
         3},
    };
    for (const auto& row : rows) {
        Script(row.steps);
        EXPECT_EQ(Eval(L"(axisdef)"), L"nil") << row.label;
        EXPECT_EQ(CountOn(L"AXIS"), row.onAxis) << row.label;
        EXPECT_EQ(KV::GetCADStrVar(L"textstyle"), style) << row.label;
    }
}

TEST_F(RoadLispTest, SuperelevationStakesAreTheDiagramFileStakes) {
    Roads({L"K"});
    const struct {
        const char* label;
        std::wstring text;
        std::wstring result;
    } rows[] = {
        {"tag line only", L"VORLCGT&K\r\n", L"nil"},
        {"stakes in file order", L"VORLCGT&K\r\n120.5 2 2\r\n40 2 2\r\n", L"(120.5 40.0)"},
    };
    EXPECT_EQ(Eval(L"(get_cg_zh)"), L"nil");
    EXPECT_TRUE(suitetest::CommandLineText().find(L"超高图文件不存在，不加超高特征桩") != std::wstring::npos);
    for (const auto& row : rows) {
        suitetest::WriteText(L"T:\\Prj\\K.cgt", row.text);
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCgt, L"K", L"T:\\Prj\\K.cgt")) << row.label;
        EXPECT_EQ(Eval(L"(get_cg_zh)"), row.result) << row.label;
    }
}

TEST_F(RoadLispTest, WideningTableComesFromTheMainRoadOrAChosenFile) {
    Roads({L"K"});
    suitetest::WriteText(L"T:\\Prj\\other.jk", L"VORL40&K\r\nJD1 100 200 1 50 10 10\r\nJD2 300 200 1 50 10 10\r\n");
    const std::wstring corner = std::to_wstring(kX) + L"," + std::to_wstring(kY) + L"\n";
    const struct {
        const char* label;
        std::wstring steps;
        bool drawn;
        const wchar_t* message;
    } rows[] = {
        {"main road without a widening file", L"\n" + corner, false, L"加宽文件不存在，不绘制加宽表"},
        {"file dialog cancelled", L"X\ncancel\n", false, nullptr},
        {"chosen file, Esc at the corner", L"x\nfile T:\\Prj\\other.jk\n<esc>\n", false, nullptr},
        {"chosen file", L"x\nfile T:\\Prj\\other.jk\n" + corner, true, nullptr},
    };
    for (const auto& row : rows) {
        suitetest::CommandLineText();
        const int before = CountOn(L"*");
        Script(row.steps);
        EXPECT_EQ(Eval(L"(bl_jkmjb)"), L"nil") << row.label;
        EXPECT_EQ(CountOn(L"*") > before, row.drawn) << row.label;
        if (row.message != nullptr) {
            EXPECT_NE(suitetest::CommandLineText().find(row.message), std::wstring::npos) << row.label;
        }
    }
}

// The main job's road widened on its first curve (faults14/jk-*.jk), the
// curve line's radius given as `radius` and the 122.877 row's width as
// `width`, the file's CR LF line ends as `end`.
std::wstring MainJobWidening(const wchar_t* radius, const wchar_t* width, const std::wstring& end = L"\r\n",
                             bool tabs = false) {
    return suitetest::InTextForm(std::wstring(L"VORL40&K\r\nJD1 146.680 ") + radius +
                                     L" 1.000 20.000 20.000 20.000\r\n82.877 3.000 7.000 = 7.000 3.000\r\n"
                                     L"122.877 3.000 " + width +
                                     L" = 7.000 3.000\r\n170.483 3.000 8.000 = 7.000 3.000\r\n"
                                     L"210.483 3.000 7.000 = 7.000 3.000\r\n",
                                 end, tabs);
}

// The widening area table reads the road's widening file as the sections
// read it, one reading of one file: a file they refuse (a radius `abc`
// drawn as 0 with an empty area, `3e2` as 300, a row's width `abc`, a curve
// line short of its words) is named by file and line and draws nothing; a
// good file of every line end draws the curve's row, read back by ezdxf:
// its five values, the total length and the area worked out here.
TEST_F(RoadLispTest, TheWideningAreaTableReadsTheFileAsTheSectionsDoAndARefusedFileDrawsNothing) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    Roads({L"K"});
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eJk, L"K", L"T:\\Prj\\K.jk"));
    const std::wstring corner = std::to_wstring(kX) + L"," + std::to_wstring(kY) + L"\n";
    const struct {
        const char* name;
        std::wstring text;
        const wchar_t* named;
    } refused[] = {
        {"faults14/jk-curve-radius-abc.jk", MainJobWidening(L"abc", L"8.000"), L"第2行有错:  半径 abc 表示有问题"},
        {"a radius 3e2", MainJobWidening(L"3e2", L"8.000"), L"第2行有错:  半径 3e2 表示有问题"},
        {"faults14/jk-row-width-abc.jk", MainJobWidening(L"100.000", L"abc"), L"第4行有错:  宽度 abc 表示有问题"},
        {"faults14/jk-short-curve-line.jk", L"VORL40&K1\r\nJD2 500 300 0.5\r\n100 3.5 = 3.5\r\n",
         L"第2行有错:  交点数据不全"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        suitetest::WriteText(L"T:\\Prj\\K.jk", c.text);
        const int before = CountOn(L"*");
        suitetest::CommandLineText();
        Script(L"\n" + corner + L"ok\n");
        EXPECT_EQ(Eval(L"(bl_jkmjb)"), L"nil");
        EXPECT_EQ(CountOn(L"*"), before);
        EXPECT_TRUE(Shown(std::wstring(L"加宽文件T:\\Prj\\K.jk") + c.named));
        EXPECT_NE(suitetest::CommandLineText().find(L"不绘制加宽表"), std::wstring::npos);
    }

    // R 100, b 1, Lc 20, L1 = L2 = 20: a triangle over each transition and
    // the ring sector of width b along the circular curve.
    const double r = 100, b = 1, lc = 20, l1 = 20, l2 = 20;
    const double area = 0.5 * b * std::sqrt(l1 * l1 - b * b) + 0.5 * b * std::sqrt(l2 * l2 - b * b) +
                        0.5 * (lc / r) * (r * r - (r - b) * (r - b));
    const double values[] = {r, b, lc, l1, l2, lc + l1 + l2, area};
    const std::filesystem::path script = m_root / "widenrow.py";
    std::ofstream(script) << R"(import sys, ezdxf
texts = [e for e in ezdxf.readfile(sys.argv[1]).modelspace() if e.dxftype() == 'TEXT']
def at(e):
    return e.dxf.align_point if (e.dxf.halign or e.dxf.valign) and e.dxf.hasattr('align_point') else e.dxf.insert
name = [e for e in texts if e.dxf.text == 'JD1'][0]
row = sorted((e for e in texts if abs(at(e)[1] - at(name)[1]) < 1e-6 and at(e)[0] > at(name)[0]), key=lambda e: at(e)[0])
print('ROW ' + ' '.join(e.dxf.text for e in row))
)";
    const struct {
        const char* name;
        std::wstring end;
        bool tabs, lastEnd;
    } forms[] = {{"CR LF", L"\r\n", false, true},
                 {"LF", L"\n", false, true},
                 {"a lone CR", L"\r", false, true},
                 {"tabs", L"\r\n", true, true},
                 {"no final line end", L"\r\n", false, false}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        std::wstring text = MainJobWidening(L"100.000", L"8.000", f.end, f.tabs);
        if (!f.lastEnd) text.resize(text.size() - f.end.size());
        suitetest::WriteText(L"T:\\Prj\\K.jk", text);
        Eval(L"(command \"_.ERASE\" \"ALL\" \"\")");
        Script(L"\n" + corner);
        EXPECT_EQ(Eval(L"(bl_jkmjb)"), L"nil");
        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\widen.dxf"), Acad::eOk);
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, script, Native(L"T:\\Prj\\widen.dxf").string(), out), 0) << out;
        const std::size_t at = out.find("ROW ");
        ASSERT_NE(at, std::string::npos) << out;
        std::istringstream row(out.substr(at + 4));
        std::vector<std::string> cells;
        for (std::string cell; row >> cell;)
            cells.push_back(cell);
        ASSERT_EQ(cells.size(), 8u) << out;
        EXPECT_NE(cells[0].find("146.68"), std::string::npos) << cells[0];
        // Cut to the drawing's three decimals, as the table's numbers are.
        for (std::size_t k = 0; k < 7; ++k) {
            const double shown = std::stod(cells[k + 1]);
            EXPECT_TRUE(shown <= values[k] + 1e-9 && shown > values[k] - 0.001)
                << "value " << k << ": " << cells[k + 1] << " for " << values[k];
        }
    }
}

TEST_F(RoadLispTest, ProfileBandReturnsItsCornersByTheArgumentsGiven) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    const struct {
        const char* label;
        const wchar_t* call;
        const wchar_t* result;
        int lines;
    } rows[] = {
        {"no point", L"(zdm_qlt 1.0 10.0)", L"nil", 0},
        {"a point and one real", L"(zdm_qlt '(500000.0 3000000.0 0.0) 1.0)", L"(0.0 0.0 0.0)", 0},
        {"two reals: down by 500 * 10 / 1000", L"(zdm_qlt '(500000.0 3000000.0 0.0) 1.0 10.0)",
         L"(0.0 -5.0 0.0)", 0},
        {"all: the bottom line, no road", L"(zdm_qlt '(500000.0 3000000.0 0.0) 1.0 10.0 3 1 0.0 200.0)",
         L"(0.0 -5.0 0.0)", 1},
    };
    for (const auto& row : rows) {
        // The result relative to the band's top-left point.
        const std::wstring call = std::wstring(L"(setq r ") + row.call + L")";
        Eval(call);
        EXPECT_EQ(Eval(L"(if r (mapcar '- r '(500000.0 3000000.0 0.0)))"), row.result) << row.label;
        EXPECT_EQ(CountOn(L"纵断_分栏线"), row.lines) << row.label;
    }
}

TEST_F(RoadLispTest, IpFileUnitsAreDrawnWithCurveAndStakeData) {
    suitetest::WriteText(L"T:\\Prj\\K.jd", L"VORL80&K\r\n-1 3000000 500000 0\r\n"
                                           L"1 3000000 500400 100000000 50 300 50 100000000\r\n"
                                           L"-2 3000400 500400\r\n");
    EXPECT_EQ(Eval(L"(qqq \"T:\\\\Prj\\\\K.jd\")"), L"nil");
    const int drawn = CountOn(L"AXIS");
    EXPECT_GE(drawn, 3);
    // Every piece carries the stakes; nothing joins units that meet.
    modulekit::RbChain staked(acutBuildList(8, L"AXIS", -3, 1001, L"DOZI_tt", 0));
    Tarvel::CAcSelSet set;
    ASSERT_EQ(set.allSelect(staked.get()), Tarvel::CAcSelSet::kSelected);
    EXPECT_EQ(set.length(), drawn);
    EXPECT_EQ(CountOn(L"0"), 0);

    m_checkMessageBoxes = false;
    Script(L"OK\n");
    EXPECT_EQ(Eval(L"(qqq \"T:\\\\Prj\\\\missing.jd\")"), L"nil");
    EXPECT_TRUE(Shown(L"不能读取"));
}

TEST_F(RoadLispTest, IpFileUnitsGoOnTheAxisLayerAlsoWhenTheDrawingHasNone) {
    ASSERT_TRUE(suitetest::EraseLayer(Db(), L"AXIS"));
    suitetest::WriteText(L"T:\\Prj\\K.jd", L"VORL80&K\r\n-1 3000000 500000 0\r\n"
                                           L"1 3000000 500400 100000000 50 300 50 100000000\r\n"
                                           L"-2 3000400 500400\r\n");
    EXPECT_EQ(Eval(L"(qqq \"T:\\\\Prj\\\\K.jd\")"), L"nil");
    EXPECT_GE(CountOn(L"AXIS"), 3);
    EXPECT_EQ(CountOn(L"0"), 0);
}

// With the road library's LISP functions in the drawing too.
class RoadLibraryLispTest : public RoadLispTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting", L"roadcore"}; }
    void SetUp() override {
        RoadLispTest::SetUp();
        // The road library started before the registry named the
        // installation: it reads the application information again.
        ASSERT_NE(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
};

// pm_dx in a new drawing without the suite's settings (no layer standard,
// no layer "AXIS"): the road read from a LandXML file is drawn on "AXIS",
// made plainly, and the stake functions find it there.
TEST_F(RoadLibraryLispTest, APlanCurveRoadDrawnWithoutTheLayerStandardIsOnAxisAndTakesItsStakes) {
    ASSERT_TRUE(suitetest::EraseLayer(Db(), L"AXIS"));
    ASSERT_FALSE(suitetest::NativeExists(L"T:\\Road\\Sys\\setupdesk.mdb"));
    // One straight of 100 m due east from the survey origin.
    suitetest::WriteText(L"T:\\Prj\\R.xml",
                         L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                         L"<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\r\n"
                         L"  <Units><Metric linearUnit=\"meter\" angularUnit=\"decimal degrees\" "
                         L"directionUnit=\"decimal degrees\"/></Units>\r\n"
                         L"  <Alignments name=\"roads\">\r\n"
                         L"    <Alignment name=\"R1\" length=\"100\" staStart=\"0\">\r\n"
                         L"      <CoordGeom>\r\n"
                         L"        <Line length=\"100\" dir=\"90\"><Start>3000000 500000</Start>"
                         L"<End>3000000 500100</End></Line>\r\n"
                         L"      </CoordGeom>\r\n"
                         L"    </Alignment>\r\n"
                         L"  </Alignments>\r\n"
                         L"</LandXML>\r\n");
    Script(step::Lines({step::Click(CpmzddxDLG::IDC_READ), L"file T:\\Prj\\R.xml", step::Click(CpmzddxDLG::IDC_DRAW),
                        L"", step::Click(CpmzddxDLG::IDC_EXIT), L"no"}));
    EXPECT_EQ(Eval(L"(pm_dx)"), L"nil");
    EXPECT_EQ(CountOn(L"0"), 0) << "nothing on layer 0";
    ASSERT_EQ(CountOn(L"AXIS"), 1);
    modulekit::RbChain onAxis(acutBuildList(8, L"AXIS", 0));
    Tarvel::CAcSelSet set;
    ASSERT_EQ(set.allSelect(onAxis.get()), Tarvel::CAcSelSet::kSelected);
    AcDbObjectIdArray pieces;
    set.asArray(pieces);
    wchar_t handle[32] = {};
    pieces[0].handle().getIntoAsciiBuffer(handle);

    // The stakes from 0 at the road's start, forward, under the code K.
    Script(L"handle " + std::wstring(handle) + L"\n\n" + std::to_wstring(kX) + L"," + std::to_wstring(kY) +
           step::Lines({L"", L"0", L"", step::Set(CInputStakeDlg::IDC_CODE, L"K"), L"ok"}));
    EXPECT_EQ(Eval(L"(dl_definestake 0)"), L"nil");
    EXPECT_EQ(Eval(L"(dl_init_zh_get_pde \"DOZI_K\")"), L"T");
    EXPECT_EQ(Eval(L"(equal (car (dl_zh_get_pde 40.0)) '(500040.0 3000000.0) 1e-6)"), L"T");
}

} // namespace
