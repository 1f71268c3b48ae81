// Drawing from the new profile drawing dialog gives the drawing the engine's
// own job gives with the same settings.
#include "gradeworks/zdmdlg/zdmdrawnewdlg.h"

#include "sheetrun.h"

#include "roadstore/projmanager.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "testing/oracle.h"
#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The ground lines of a saved drawing as ezdxf reads them, left to right:
// each one's vertices as fractions of its length along the stakes.
constexpr const char* kGroundLinesCheck = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = [e for e in doc.modelspace().query('LWPOLYLINE') if e.dxf.layer == sys.argv[2]]
for e in sorted(lines, key=lambda e: (min(p[0] for p in e.get_points()), min(p[1] for p in e.get_points()))):
    xs = [p[0] for p in e.get_points()]
    print(' '.join('%.3f' % ((x - xs[0]) / (xs[-1] - xs[0])) for x in xs))
)";

// The texts a saved drawing holds on a layer, as ezdxf reads them, sorted,
// one a line.
constexpr const char* kLayerTextsCheck = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
texts = sorted(e.dxf.text for e in doc.modelspace().query('TEXT') if e.dxf.layer == sys.argv[2])
print(''.join(t + '\n' for t in texts), end='')
)";

class ZdmDlgDrawTest : public sheetrun::SheetRunTest {
protected:
    void SetUp() override {
        SheetRunTest::SetUp();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"500000 10\r\n500100 14\r\n500400 12\r\n");
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz"));
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        SheetRunTest::TearDown();
    }
    // Every entity of model space not among `before`: its kind, layer and
    // extents.
    std::vector<std::wstring> Drawn(const std::vector<AcDbObjectId>& before = {}) {
        std::vector<std::wstring> drawn;
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            if (std::find(before.begin(), before.end(), id) != before.end()) continue;
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents box;
            entity->getGeomExtents(box);
            wchar_t text[200];
            std::swprintf(text, 200, L"%ls %ls %.6f %.6f %.6f %.6f", entity->isA()->name(), entity->layer().GetString(),
                          box.minPoint().x, box.minPoint().y, box.maxPoint().x, box.maxPoint().y);
            drawn.emplace_back(text);
            entity->close();
        }
        std::sort(drawn.begin(), drawn.end());
        return drawn;
    }
    // The dialog's first choices for the job's road, then OK.
    static void DrawTheRoad(CZdmDrawNewDlg& open) {
        ChooseSheets(open);
        open.m_strRangeFrom = L"500000";
        open.m_strRangeTo = L"500400";
        open.UpdateData(FALSE);
        open.SendMessage(WM_COMMAND, IDOK, 0);
    }
    // The job's sheets and stakes chosen; the range left as the dialog has it.
    static void ChooseSheets(CZdmDrawNewDlg& open) {
        open.m_Rows = {{L"500000", L""}, {L"500400", L""}};
        open.ShowRows();
        open.m_nBZTF_Cmb = 0;
        open.m_dJGCHD_Edit = 0;
        open.m_nFTCD_Edit = 200; // 200 m at 1:1000
        open.m_XScale_Edit = 1000;
        open.m_YScale_Edit = 100;
        open.m_nXMove_Edit = 0;
        open.m_YMove_Edit = 0;
        open.m_bHWG_Check = 0;
        open.m_bHSX_Check = 0;
        open.m_bRuleGrad = 0;
        open.m_bNetGrad = 0;
        open.m_nRuleHeighStyle = 1;
        open.m_dBTDist = 20;
        open.UpdateData(FALSE);
    }
    suitetest::OnOpenDriver<CZdmDrawNewDlg> m_driver;
};

// A ground file line whose elevation is no number ("14.O12", a letter for
// a zero), or of more words than a stake, an elevation and a second
// elevation (faults12's bgz files at the road's stakes: a line of four
// words, two lines joined by a lost line end, where the next stake was read
// as the second elevation and the ruler found no height), is no point: the
// sheets' ground line leaves it out, running straight from the point
// before to the point after, and the command line names the line. A file
// whose lines end in a CR alone is drawn whole.
TEST_F(ZdmDlgDrawTest, AGroundLineOfAWordThatIsNoNumberOrOfFourWordsIsNotDrawnAndIsNamed) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const struct {
        const char* name;
        const wchar_t* file;
        const wchar_t* named;
        const char* lines; // the two sheets' ground lines, as fractions of their lengths
    } files[] = {
        {"a letter for a zero", L"500000 10\r\n500100 14.O12\r\n500400 12\r\n",
         L"自然标高文件T:\\Prj\\R1.bgz第2行有错:  高程 14.O12 表示有问题，该行未读入。", "0.000 1.000\n0.000 1.000\n"},
        // Changed: drawn at 500100 by its exponent.
        {"a stake in exponent form", L"500000 10\r\n5.001e5 14\r\n500400 12\r\n",
         L"自然标高文件T:\\Prj\\R1.bgz第2行有错:  桩号 5.001e5 表示有问题，该行未读入。", "0.000 1.000\n0.000 1.000\n"},
        {"four words",
         L"500000.000 19.950\r\n500020.000 19.912\r\n500040.000 19.648 18.000 17.000\r\n500060.000 19.012\r\n"
         L"500400 12\r\n",
         L"自然标高文件T:\\Prj\\R1.bgz第3行有错:  数据个数不对(有4个,每行应有2至3个)，该行未读入。",
         "0.000 0.100 0.300 1.000\n0.000 1.000\n"},
        {"two lines joined",
         L"500000.000 19.950\r\n500020.000 19.912 500060.000 19.012\r\n500040.000 19.648 18.000\r\n500400 12\r\n",
         L"自然标高文件T:\\Prj\\R1.bgz第2行有错:  数据个数不对(有4个,每行应有2至3个)，该行未读入。",
         "0.000 0.200 0.200 1.000\n0.000 1.000\n"},
        // Lines ended by a carriage return alone are the file's lines: the
        // ground line drawn whole (it was one line of six words, refused,
        // and no ground line drawn).
        {"lines ended by a CR alone", L"500000 10\r500100 14\r500400 12\r", nullptr,
         "0.000 0.500 1.000\n0.000 1.000\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        EraseAll();
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", file.file);
        // The missing design file, the corner, the blank bands.
        platform::Interaction::Instance().PushLines(L"ok\n500000,3000000\n1.5,2");
        suitetest::CommandLineText();
        m_driver.onOpen = DrawTheRoad;
        CZdmDrawNewDlg dialog;
        dialog.DoModal();
        EXPECT_TRUE(dialog.m_bDrew);
        const std::wstring told = suitetest::CommandLineText();
        EXPECT_EQ(told.find(file.named != nullptr ? file.named : L"自然标高文件") != std::wstring::npos,
                  file.named != nullptr)
            << platform::WideToUtf8(told);

        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\ground.dxf"), Acad::eOk);
        const std::filesystem::path reader = suitetest::Native(L"T:\\Prj") / "groundlines.py";
        std::ofstream(reader) << kGroundLinesCheck;
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, reader,
                                            "'" + suitetest::Native(L"T:\\Prj\\ground.dxf").string() + "' '" +
                                                platform::WideToUtf8(gradeworks::kGroundLineLayer) + "'",
                                            out),
                  0)
            << out;
        // Two sheets of 200 m, the point left out in neither.
        EXPECT_EQ(out, file.lines);
    }
}

// The gutter band draws the gutter result file the dialog is given: its
// points' elevations stand on the gutter layer of the sheets. A file with a
// word that is no number ("1O.80", a letter for a zero; a stake "5OO120";
// a stake text where the plain stake is written; a distance "nan") is
// refused whole: no gutter is drawn from it, not one read by the words'
// leading digits, and the command line names the line, once.
TEST_F(ZdmDlgDrawTest, AGutterFileWithAWordThatIsNoNumberDrawsNoGutterAndIsNamed) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    suitetest::WriteText(L"T:\\Road\\sys\\kvvrzdbt.dat", L"150 3 0 1 1 0 5 1 12 0\r\n"
                                                         L"6 10 3 桩号 桩号 1\r\n"
                                                         L"16 20 2 锯齿形街沟 街沟 0\r\n");
    const std::filesystem::path reader = suitetest::Native(L"T:\\Prj") / "layertexts.py";
    std::ofstream(reader) << kLayerTextsCheck;
    const struct {
        const char* name;
        const wchar_t* points; // the segment's lines
        const wchar_t* offsets;
        const char* texts;     // the gutter layer's elevations
        const wchar_t* named;  // on the command line, or nullptr
    } rows[] = {
        {"a good file", L"500050 10.5 雨水口\r\n500120 10.8 分水点\r\n500300 10.2 雨水口\r\n", L"500000 -7.5\r\n",
         "10.2\n10.5\n10.8\n", nullptr},
        {"a letter for a zero in an elevation", L"500050 10.5 雨水口\r\n500120 1O.80 分水点\r\n500300 10.2 雨水口\r\n",
         L"500000 -7.5\r\n", "", L"第4行有错:  高程 1O.80 表示有问题"},
        {"letters for zeros in a stake", L"500050 10.5 雨水口\r\n5OO120 10.8 分水点\r\n", L"", "",
         L"第4行有错:  桩号 5OO120 表示有问题"},
        {"a stake text for the plain stake", L"K500+050 10.5 雨水口\r\n500120 10.8 分水点\r\n", L"", "",
         L"第3行有错:  桩号 K500+050 表示有问题"},
        {"a distance that is no number", L"500050 10.5 雨水口\r\n500120 10.8 分水点\r\n", L"500000 nan\r\n", "",
         L"第7行有错:  距离 nan 表示有问题"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EraseAll();
        suitetest::WriteText(L"T:\\Prj\\R1.jg", std::wstring(L"VORL71&R1&1\r\n分段起始\r\n") + row.points +
                                                    L"分段结束\r\n与中心线距离开始\r\n" + row.offsets +
                                                    L"与中心线距离结束\r\n");
        const std::string before = suitetest::ReadBytes(L"T:\\Prj\\R1.jg");
        // The missing design file, the corner.
        platform::Interaction::Instance().PushLines(L"ok\n500000,3000000");
        suitetest::CommandLineText();
        m_driver.onOpen = [](CZdmDrawNewDlg& open) {
            CXTPPropertyGridItem* gutters = nullptr;
            for (int i = 0; i < open.m_FileGrid.GetCategoryCount(); ++i)
                if (open.m_FileGrid.GetCategory(i)->GetCaption() == L"锯齿形街沟文件")
                    gutters = open.m_FileGrid.GetCategory(i);
            ASSERT_NE(gutters, nullptr);
            ASSERT_EQ(gutters->GetChildCount(), 1);
            gutters->GetChild(0)->SetValue(L"T:\\Prj\\R1.jg");
            DrawTheRoad(open);
        };
        CZdmDrawNewDlg dialog;
        dialog.DoModal();
        EXPECT_TRUE(dialog.m_bDrew);
        const std::wstring told = suitetest::CommandLineText();
        const std::wstring message = L"文件：“T:\\Prj\\R1.jg”中，";
        if (row.named == nullptr) {
            EXPECT_EQ(told.find(message), std::wstring::npos) << platform::WideToUtf8(told);
        } else {
            const std::wstring named = message + row.named + L"，该文件未读入。";
            const size_t at = told.find(L"\n" + named);
            EXPECT_NE(at, std::wstring::npos) << platform::WideToUtf8(told);
            EXPECT_EQ(told.find(named, at + 1 + named.size()), std::wstring::npos) << "named once for both sheets";
        }
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.jg"), before);

        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\gutter.dxf"), Acad::eOk);
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, reader,
                                            "'" + suitetest::Native(L"T:\\Prj\\gutter.dxf").string() + "' '" +
                                                platform::WideToUtf8(L"纵断_街沟") + "'",
                                            out),
                  0)
            << out;
        // The points' elevations among the band's texts (their stakes, the
        // slopes' grades and lengths beside them).
        std::string elevations;
        for (size_t start = 0, end = out.find('\n'); end != std::string::npos;
             start = end + 1, end = out.find('\n', start)) {
            const std::string text = out.substr(start, end - start);
            if (text == "10.2" || text == "10.5" || text == "10.8") elevations += text + "\n";
        }
        EXPECT_EQ(elevations, row.texts) << out;
        if (row.named != nullptr) EXPECT_EQ(out, "") << "no gutter drawn from the refused file";
    }
}

// The design lines of a saved drawing as ezdxf reads them, left to right:
// each one's segments' slopes on the sheet, one line a polyline.
constexpr const char* kDesignSlopesCheck = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
lines = [e for e in doc.modelspace().query('LWPOLYLINE') if e.dxf.layer == sys.argv[2]]
for e in sorted(lines, key=lambda e: min(p[0] for p in e.get_points())):
    ps = [(p[0], p[1]) for p in e.get_points()]
    print(' '.join('%.3f' % ((b[1] - a[1]) / (b[0] - a[0])) for a, b in zip(ps, ps[1:]) if b[0] != a[0]))
)";

// The profile drawn through (zdm_draw) where the ground line gives nothing:
// an empty file, one of blank lines, none at all. Opening names the file;
// the range comes from the design grade line, and the sheets show its
// grades (3 m up over the first 200 m, 1 m down over the next, at ten
// times the height) and no ground line. With no grade line either, the
// drawing says on the command line why it draws nothing.
TEST_F(ZdmDlgDrawTest, AnEmptyOrMissingGroundLineIsNamedAndTheProfileDrawsFromTheDesignGrades) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::filesystem::path reader = suitetest::Native(L"T:\\Prj") / "designslopes.py";
    std::ofstream(reader) << kDesignSlopesCheck;
    const wchar_t* const kGrades = L"500000 10\r\n500200 13\r\n500400 12\r\n";
    const struct {
        const char* name;
        const wchar_t* ground;  // the file's text; null: no file
        const wchar_t* grades;  // the design grade file's text
        const wchar_t* opened;  // the box as the dialog opens
        const wchar_t* told;    // on the command line, or null: drawn
    } rows[] = {
        {"no byte", L"", kGrades, L"自然标高文件T:\\Prj\\R1.bgz是空文件，没有可读入的数据;", nullptr},
        {"blank lines", L"\r\n   \r\n\t\r\n", kGrades, L"自然标高文件T:\\Prj\\R1.bgz是空文件，没有可读入的数据;", nullptr},
        {"no file", nullptr, kGrades, L"自然标高文件不存在;", nullptr},
        {"no grade line either", L"", L"\r\n", L"自然标高文件T:\\Prj\\R1.bgz是空文件，没有可读入的数据;",
         L"纵断面没有绘制：出图范围的起始桩号为空，请输入出图范围。"},
    };
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EraseAll();
        std::filesystem::remove(suitetest::Native(L"T:\\Prj\\R1.bgz"));
        if (row.ground != nullptr) suitetest::WriteText(L"T:\\Prj\\R1.bgz", row.ground);
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", row.grades);
        platform::Interaction& steps = platform::Interaction::Instance();
        steps.Reset();
        const bool drawn = row.told == nullptr;
        // The box as it opens; then the corner and the blank bands, or the
        // question of the stakes beyond a grade line of none and the end.
        steps.PushLines(drawn ? L"ok\n500000,3000000\n1.5,2" : L"ok\nyes\ncancel");
        suitetest::CommandLineText();
        CString from, to;
        m_driver.onOpen = [&](CZdmDrawNewDlg& open) {
            open.GetDlgItemText(CZdmDrawNewDlg::IDC_RANGE_FROM, from);
            open.GetDlgItemText(CZdmDrawNewDlg::IDC_RANGE_TO, to);
            ChooseSheets(open);
            open.SendMessage(WM_COMMAND, IDOK, 0); // "绘   制"
        };
        Eval(L"(zdm_draw)");
        EXPECT_EQ(steps.Pending(), 0u);
        bool named = false;
        for (const std::wstring& shown : steps.Transcript())
            named = named || shown.find(row.opened) != std::wstring::npos;
        EXPECT_TRUE(named) << "the box as the dialog opens";
        const std::wstring told = suitetest::CommandLineText();
        if (!drawn) {
            EXPECT_NE(told.find(row.told), std::wstring::npos) << platform::WideToUtf8(told);
            EXPECT_TRUE(suitetest::Entities(Db()).empty()) << "nothing drawn";
            continue;
        }
        EXPECT_EQ(from, L"500000");
        EXPECT_EQ(to, L"500400");
        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\design.dxf"), Acad::eOk);
        const std::string dxf = "'" + suitetest::Native(L"T:\\Prj\\design.dxf").string() + "' '";
        std::string out;
        ASSERT_EQ(platform::test::RunPython(python, reader, dxf + platform::WideToUtf8(gradeworks::kDesignLineLayer) + "'", out),
                  0)
            << out;
        EXPECT_EQ(out, "0.150\n-0.050\n");
        ASSERT_EQ(platform::test::RunPython(python, reader, dxf + platform::WideToUtf8(gradeworks::kGroundLineLayer) + "'", out),
                  0)
            << out;
        EXPECT_EQ(out, "") << "no ground line";
    }
    acedArxUnload(L"gradeworks");
}

TEST_F(ZdmDlgDrawTest, TheDialogDrawsWhatTheJobDraws) {
    m_job.m_strRoadName = L"主路";
    m_job.m_dDataEndStake = 500400;
    m_job.m_bSuperDiagramFound = 0;
    m_job.m_bZdDataFound = 0;
    m_job.m_arrDesignFiles.Add(L"");
    m_job.m_LabelStyle = gradeworks::DimFontStyle();
    Script(L"500000,3000000\n1.5,2\n");
    ASSERT_TRUE(m_job.DrawProfile(false));
    const std::vector<std::wstring> direct = Drawn();
    ASSERT_FALSE(direct.empty());
    const std::vector<AcDbObjectId> first = suitetest::Entities(Db());

    platform::Interaction& steps = platform::Interaction::Instance();
    steps.PushLines(L"ok\n500000,3000000\n1.5,2"); // the missing design file, the corner, the blank bands
    CZdmDrawNewDlg dialog;
    m_driver.onOpen = DrawTheRoad;
    dialog.DoModal();
    EXPECT_TRUE(dialog.m_bDrew);
    EXPECT_EQ(Drawn(first), direct);
}

} // namespace
