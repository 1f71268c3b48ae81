// The road creation and editing commands: the designer without a road, a
// refused line-to-road leaving the lines as they were, and the network
// commands' refusals keeping the system variables.
#include "planworks/entries/roadedits.h"

#include "plantest.h"

#include "planworks/entries/xzdldlg.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "roadcore/model/roadinfo.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"
#include "ui/driver.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/acedview.h"
#include "rx/dynlinker.h"

#include <filesystem>
#include <string>
#include <tuple>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;
namespace step = suitetest::step;

class RoadEditTest : public plantest::PlanTest {
protected:
    static std::wstring RoadEditAt(double x, double y) {
        return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y);
    }
    static std::wstring LayerOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return std::wstring(CString(entity->layer()).GetString());
    }
    static int ColourOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity->colorIndex();
    }
};

TEST_F(RoadEditTest, TheDesignerWithoutARoadGivesNilWhenCancelled) {
    m_expectDry = true; // the designer closes itself without the board templates of an installation
    EXPECT_EQ(planworks::StandardSectionFn(), RTNORM);
    bool opened = false;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        opened = opened || line.rfind(L"[dialog 1006]", 0) == 0;
    EXPECT_TRUE(opened);
}

// bzhdm fills the designer from a picked centre line; an entity on another
// layer is ignored.
TEST_F(RoadEditTest, TheDesignerTakesTheRoadOfACentreLineAndIgnoresAnEntityOffTheAxis) {
    InstallBkTemplates();
    ASSERT_EQ(acedArxLoad(L"planworks"), RTNORM) << acrxDynamicLinker->lastError();
    AddLayer(L"LINES");
    suitetest::OnOpenDriver<CHdmSjDlg> driver;
    ui::SetDriver(&driver);
    for (const wchar_t* layer : {L"Axis", L"LINES"}) {
        SCOPED_TRACE(std::string(CStringA(layer).GetString()));
        const AcDbObjectId id = Line(P(0, 0), P(100, 0), layer);
        ASSERT_TRUE(OxData(id).SetxData(RoadPub::kRoadInfoApp, 1000, L"中山路"));
        resbuf name{};
        name.restype = RTENAME;
        ASSERT_EQ(acdbGetAdsName(name.resval.rlname, id), Acad::eOk);
        ASSERT_EQ(acedPutSym(L"picked", &name), RTNORM);
        CString shown;
        driver.onOpen = [&](CHdmSjDlg& open) { shown = open.m_strRoadName; };
        Script(L"cancel");
        EXPECT_EQ(Eval(L"(bzhdm picked (list " + std::to_wstring(kE + 50) + L" " + std::to_wstring(kN) + L" 0.0))"),
                  L"nil");
        EXPECT_EQ(shown == L"中山路", CString(layer) == L"Axis") << std::wstring(shown.GetString());
    }
    ui::SetDriver(nullptr);
    acedArxUnload(L"planworks");
}

// (bzhdm): a standard cross-section file whose board line holds a word that
// is no plain number ("3e2" opened as a 300 m lane and saved back as
// "慢车道=300.000", "3.5O0" as 3.5, "abc" as 0) is refused when the designer
// opens it, named by its line, and the designer keeps and saves its own
// boards; a good file opens whole and is saved as it reads.
TEST_F(RoadEditTest, TheDesignerRefusesASectionFileWithABoardWordThatIsNoNumber) {
    InstallBkTemplates();
    ASSERT_EQ(acedArxLoad(L"planworks"), RTNORM) << acrxDynamicLinker->lastError();
    const auto sectionFile = [](const std::wstring& slowLane) {
        return L"横向比例=200.0\r\n竖向比例=50.0\r\n分隔带道牙高度M=0.180\r\n人行道道牙高度M=0.180\r\n"
               L"左侧剩余红线宽度=0.000\r\n右侧剩余红线宽度=0.000\r\n道路名称=中山路\r\n板块类型=5\r\n左右对称=1\r\n"
               L"\r\n[左侧板块开始]\r\n快车道=7.500 -1.500 0\r\n绿化带=2.000 0.000 0\r\n慢车道=" +
               slowLane + L"\r\n[左侧板块结束]\r\n\r\n[右侧板块开始]\r\n快车道=7.500 -1.500 0\r\n[右侧板块结束]\r\n";
    };
    // Opens the file in the designer, answers a message when one comes,
    // saves what the designer then holds: the saved text.
    const auto openAndSave = [&](const std::wstring* file, bool message) {
        std::filesystem::remove(suitetest::Native(L"T:\\Prj\\out.bdm"));
        std::wstring steps;
        if (file != nullptr) {
            suitetest::WriteText(L"T:\\Prj\\in.bdm", *file);
            steps += step::Click(CHdmSjDlg::IDC_OPEN_FILE) + L"\nfile T:\\Prj\\in.bdm\n";
            if (message) steps += L"ok\n";
        }
        steps += step::Click(CHdmSjDlg::IDC_SAVE_DATA) + L"\nfile T:\\Prj\\out.bdm\ncancel\n";
        Script(steps);
        EXPECT_EQ(Eval(L"(bzhdm)"), L"nil");
        return suitetest::ReadText(L"T:\\Prj\\out.bdm");
    };
    const std::wstring own = openAndSave(nullptr, false);
    ASSERT_FALSE(own.empty());

    const std::wstring good = sectionFile(L"3.500 -1.500 0");
    const std::wstring saved = openAndSave(&good, false);
    EXPECT_NE(saved.find(L"慢车道=3.500 -1.500 0"), std::wstring::npos);
    EXPECT_NE(saved.find(L"道路名称=中山路"), std::wstring::npos);

    for (const wchar_t* word : {L"3e2", L"3.5O0", L"abc"}) {
        SCOPED_TRACE(platform::WideToUtf8(word));
        const std::wstring bad = sectionFile(std::wstring(word) + L" -1.500 0");
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        EXPECT_EQ(openAndSave(&bad, true), own);
        std::wstring message;
        const auto transcript = platform::Interaction::Instance().Transcript();
        for (std::size_t i = before; i < transcript.size(); ++i)
            if (transcript[i].rfind(L"[msgbox", 0) == 0) message = transcript[i];
        EXPECT_NE(message.find(L"文件T:\\Prj\\in.bdm第14行有错:  宽度 " + std::wstring(word) + L" 表示有问题"),
                  std::wstring::npos)
            << platform::WideToUtf8(message);
    }
    acedArxUnload(L"planworks");
}

TEST_F(RoadEditTest, LinesRefusedForARoadKeepTheirColoursAndLayersAndCmdechoEndsOne) {
    AddLayer(L"LINES");
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"LINES");
    const AcDbObjectId b = Line(P(100, 0), P(200, 50), L"LINES");
    KV::SetCADVar(L"BLIPMODE", 1);
    KV::SetCADVar(L"CMDECHO", 0);
    Script(RoadEditAt(50, 0) + L"\nall\n\nN\n");
    planworks::LinesToRoadFn();
    for (const AcDbObjectId& id : {a, b}) {
        EXPECT_EQ(LayerOf(id), L"LINES");
        EXPECT_EQ(ColourOf(id), 256);
    }
    EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

TEST_F(RoadEditTest, LinesToRoadCancelledInItsDialogTakesTheLinesBackOffTheAxis) {
    m_expectDry = true;
    InstallBkTemplates();
    AddLayer(L"LINES");
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"LINES");
    const AcDbObjectId b = Line(P(100, 0), P(200, 50), L"LINES");
    Script(RoadEditAt(50, 0) + L"\nall\n\nY\ncancel\n");
    planworks::LinesToRoadFn();
    bool opened = false;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        opened = opened || line.rfind(L"[dialog 1096]", 0) == 0;
    EXPECT_TRUE(opened);
    for (const AcDbObjectId& id : {a, b}) {
        EXPECT_EQ(LayerOf(id), L"LINES");
        EXPECT_EQ(ColourOf(id), 256);
    }
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

// xzdl on a plan shown whole (a view 3533.67 high, whose pick box reaches
// 13.8 m), picked as a designer picks: 0.4 mm off the road's first line,
// with a stake label 9 m away inside the pick box, takes the line and opens
// the line-to-road dialog with both lines; a pick on a label standing alone
// takes nothing the command takes, and xzdl says so and ends.
TEST_F(RoadEditTest, LinesToRoadTakesTheLinePickedBesideALabelAndSaysWhenItHasNone) {
    m_expectDry = true;
    InstallBkTemplates();
    ASSERT_EQ(acedArxLoad(L"planworks"), RTNORM) << acrxDynamicLinker->lastError();
    AddLayer(L"LINES");
    const AcDbObjectId a = Line(P(0, 0), P(100, 0), L"LINES");
    const AcDbObjectId b = Line(P(100, 0), P(200, 50), L"LINES");
    for (const auto& [x, y, stake] : {std::tuple{50.0, 9.0, L"K0+050"}, std::tuple{500.0, 40.0, L"K0+500"}}) {
        auto* label = new AcDbText(P(x, y), stake, AcDbObjectId::kNull, 2);
        label->setHorizontalMode(AcDb::kTextCenter);
        label->setAlignmentPoint(P(x, y));
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(label, true, id), Acad::eOk);
    }
    AcDbViewTableRecord whole;
    whole.setCenterPoint(AcGePoint2d(kE + 250, kN));
    whole.setHeight(3533.67);
    whole.setViewDirection(AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentView(&whole, nullptr), Acad::eOk);
    suitetest::OnOpenDriver<CXZDLDlg> driver;
    ui::SetDriver(&driver);
    const struct Row {
        const char* name;
        std::wstring script;
        int lines; // in the dialog; 0: no dialog
        const wchar_t* said;
    } rows[] = {
        {"0.4 mm off the line", RoadEditAt(50, 0.0004) + L"\nall\n\nY\ncancel\n", 2, nullptr},
        {"on a label alone", RoadEditAt(500, 41) + L"\n\n", 0, L"\n没有选中直线、圆弧或多段线，未转换道路。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Interaction::Instance().Reset();
        acedClearCommandLineText();
        int shown = 0;
        driver.onOpen = [&](CXZDLDlg& open) { shown = open.m_ids.length(); };
        Script(row.script);
        Eval(L"(xzdl)");
        EXPECT_EQ(shown, row.lines);
        const std::wstring printed = suitetest::CommandLineText();
        if (row.said != nullptr) {
            EXPECT_NE(printed.find(L"\n0 found"), std::wstring::npos) << platform::WideToUtf8(printed);
            EXPECT_NE(printed.find(row.said), std::wstring::npos) << platform::WideToUtf8(printed);
        }
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
        for (const AcDbObjectId& id : {a, b}) {
            EXPECT_EQ(LayerOf(id), L"LINES");
            EXPECT_EQ(ColourOf(id), 256);
        }
    }
    ui::SetDriver(nullptr);
    acedArxUnload(L"planworks");
}

TEST_F(RoadEditTest, ANetworkWithASampleThatIsNoCurveEnds) {
    auto* text = new AcDbText(P(0, 0), L"路名");
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(text, true, id), Acad::eOk);
    wchar_t handle[32] = {};
    id.handle().getIntoAsciiBuffer(handle, 32);
    Script(std::wstring(L"handle ") + handle);
    planworks::NetworkToRoadsFn();
    EXPECT_NE(suitetest::CommandLineText().find(L"\n选择的曲线错误,重新选择!"), std::wstring::npos);
}

TEST_F(RoadEditTest, ACancelledCrossingSelectionKeepsTheSystemVariables) {
    KV::SetCADVar(L"OSMODE", 37);
    Script(L"<esc>");
    planworks::NetworkCrossingsFn();
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
}

} // namespace
