// The stake coordinate table: the coordinates and azimuth of a stake, the
// table file's rows, the sheets of three column groups, and the dialog's
// stake lists, road choice and ground file.
#include "reporttest.h"

#include "reporttables/designtables/stakecoorddlg.h"
#include "reporttables/designtables/stakecoordtable.h"
#include "reporttables/office/officeexport.h"
#include "reporttables/records/tablefiles.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

class ZzzbbDriver : public ui::ScriptedDriver {
public:
    std::function<void(CZzzbbDrawDlg&)> onStep;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CZzzbbDrawDlg*>(session.window); dialog != nullptr && onStep) onStep(*dialog);
    }
};

class StakeCoordTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads({L"K1", L"主路", L"K2", L"辅路"});
        // The main road: 2000 along +x.
        AddStakedLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(502000, 3000000, 0), L"K1", 0);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        reporttables::SetExportWriter({});
        ReportTest::TearDown();
    }
    // A table of the main road with the stakes.
    static void Fill(CZzzbbTable& table, const std::vector<double>& stakes, int paper = 3) {
        ASSERT_TRUE(table.m_roadStake.Set(CString(L"K1"), false));
        for (double stake : stakes)
            table.m_stakes.Add(stake);
        table.SetBorderType(paper);
        table.m_strMainStakeCode = L"K1";
    }
    static std::vector<double> Every(int count, double step) {
        std::vector<double> stakes;
        for (int i = 0; i < count; ++i)
            stakes.push_back(i * step);
        return stakes;
    }
    std::vector<reporttest::ReferenceSeen> Blocks(bool tables) { return ReferencesOf(L"bl_zzzbb", tables); }
    // The rows of each column group, from left to right: texts in the
    // group's stake column.
    std::vector<int> GroupRows() {
        const std::vector<reporttest::TextSeen> texts = SheetTexts();
        std::vector<reporttest::ReferenceSeen> groups = Blocks(true);
        std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
        std::vector<int> rows;
        for (const reporttest::ReferenceSeen& group : groups) {
            const double x = group.position.x - 55 + 12.5;
            int count = 0;
            for (const reporttest::TextSeen& t : texts)
                if (std::fabs(t.at.x - x) < 1e-6) ++count;
            rows.push_back(count);
        }
        return rows;
    }
    static std::vector<std::wstring> Fields(const CString& line) {
        std::vector<std::wstring> fields;
        int start = 0;
        for (CString word = line.Tokenize(L" ", start); !word.IsEmpty(); word = line.Tokenize(L" ", start))
            fields.push_back(word.GetString());
        return fields;
    }
    ZzzbbDriver m_driver;
};

TEST_F(StakeCoordTest, ThePointAndAzimuthOfAStake) {
    const struct {
        const char* label;
        double offset;
        double x, y; // survey: X north, Y east
    } rows[] = {
        {"on the centre line", 0, 3000000, 500100},
        {"two metres left of the rising stakes", -2, 3000002, 500100},
        {"two metres right", 2, 2999998, 500100},
        {"an offset of 0.0001 is the centre line", 0.0001, 3000000, 500100},
    };
    for (const auto& row : rows) {
        CZzzbbTable table;
        Fill(table, {});
        table.m_dOffset = row.offset;
        AcGePoint3d survey;
        double azimuth = 0;
        ASSERT_TRUE(table.GetStakeCoord(100, survey, azimuth)) << row.label;
        EXPECT_NEAR(survey.x, row.x, 1e-6) << row.label;
        EXPECT_NEAR(survey.y, row.y, 1e-6) << row.label;
        // Along +x with north at 90°: due east.
        EXPECT_NEAR(azimuth, std::numbers::pi / 2, 1e-9) << row.label;
    }
    CZzzbbTable table;
    Fill(table, {});
    CString text;
    ASSERT_TRUE(table.MakeRowText(100, text));
    EXPECT_EQ(Fields(text), (std::vector<std::wstring>{L"K0+100", L"3000000", L"500100", L"90%%d"}));
    // Past the first kilometre and across a broken chain (1000 continuing
    // at 1100) the stake keeps its kilometre.
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    table.m_pBrokenChain = &chain;
    ASSERT_TRUE(table.MakeRowText(1250, text));
    EXPECT_EQ(Fields(text), (std::vector<std::wstring>{L"K1+350", L"3000000", L"501250", L"90%%d"}));
}

TEST_F(StakeCoordTest, ADirectionInSurveyorsUnitsStillGivesFourFields) {
    ASSERT_TRUE(DL::SetAngForm(4));
    CZzzbbTable table;
    Fill(table, {0, 100});
    ASSERT_TRUE(table.WriteTempFile());
    CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> rows;
    CString error;
    EXPECT_TRUE(ReadZzzbbTableFile(table.m_strDataPath, rows, &error)) << platform::WideToUtf8(error.GetString());
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(rows[0].m_text[3].Find(L' '), -1);
    EXPECT_FALSE(rows[0].m_text[3].IsEmpty());
}

TEST_F(StakeCoordTest, SeventySixRowsOnA3FillThreeGroupsAndOneRowOfTheNextSheet) {
    CZzzbbTable table;
    Fill(table, Every(76, 10));
    ASSERT_TRUE(table.WriteTempFile());
    Script(L"500000,2990000");
    EXPECT_TRUE(table.DrawTable());
    EXPECT_EQ(GroupRows(), (std::vector<int>{25, 25, 25, 1, 0, 0}));
    const std::vector<reporttest::ReferenceSeen> frames = Blocks(false);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NEAR(frames[1].position.x - frames[0].position.x, 440, 1e-6);
    // The second sheet's stake range is its one row's.
    const std::vector<reporttest::TextSeen> texts = SheetTexts();
    int titles = 0;
    for (const reporttest::TextSeen& t : texts)
        titles += t.text == L"逐桩坐标表";
    EXPECT_EQ(titles, 2);
}

TEST_F(StakeCoordTest, A4DrawsA4FramesWithTheA3Block) {
    CZzzbbTable table;
    Fill(table, Every(76, 10), 4);
    ASSERT_TRUE(table.WriteTempFile());
    Script(L"500000,2990000");
    EXPECT_TRUE(table.DrawTable());
    const std::vector<reporttest::ReferenceSeen> groups = Blocks(true);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups[0].block, L"bl_zzzbb_a3");
    EXPECT_EQ(GroupRows()[0], 25);
    CBorderManager a4;
    ASSERT_TRUE(a4.SetBorderType(static_cast<BorderType>(4), false, L""));
    const std::vector<reporttest::ReferenceSeen> frames = Blocks(false);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_NEAR(frames[1].position.x - frames[0].position.x, a4.GetWidth() + 20, 1e-6);
}

TEST_F(StakeCoordTest, NoStakesDrawNothingAndLeaveOsmode) {
    ASSERT_EQ(KV::SetCADVar(L"OSMODE", 37), RTNORM);
    CZzzbbTable table;
    Fill(table, {});
    ASSERT_TRUE(table.WriteTempFile());
    EXPECT_FALSE(table.DrawTable());
    EXPECT_TRUE(References().empty());
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
}

TEST_F(StakeCoordTest, AStakeWithoutAPointLeavesTheFrameRangesToTheRowsWritten) {
    CZzzbbTable table;
    // The first stake has no point: the table's rows start at 10.
    Fill(table, {std::numeric_limits<double>::quiet_NaN(), 10, 20});
    ASSERT_TRUE(table.WriteTempFile());
    ASSERT_EQ(table.m_rows.GetSize(), 2);
    Script(L"500000,2990000");
    ASSERT_TRUE(table.DrawTable());
    const std::vector<reporttest::ReferenceSeen> frames = Blocks(false);
    ASSERT_EQ(frames.size(), 1u);
    AcDbObjectId frame;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
        if (resbuf* data = ref.xData(L"BORDER_TRANSECT_K1")) {
            acutRelRb(data);
            frame = ref.objectId();
        }
    });
    ASSERT_FALSE(frame.isNull());
    double first = -1;
    double last = -1;
    OxData(frame).GetxData(L"BORDER_TRANSECT_K1", 1040, first, 0);
    OxData(frame).GetxData(L"BORDER_TRANSECT_K1", 1040, last, 1);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(last, 20);
}

TEST_F(StakeCoordTest, DrawWritesTheListsStakesInTheRangeOnceEach) {
    // The main road's range is 0 to 2000; the list gets a stake beyond it and
    // a stake twice.
    bool added = false;
    m_driver.onStep = [&](CZzzbbDrawDlg& dialog) {
        if (added) return;
        added = true;
        dialog.m_stakeList.Clear();
        for (double stake : {2500.0, 100.0, 100.0, 300.0, -50.0})
            dialog.m_stakeList.Add(stake);
        dialog.m_stakeList.ShowData();
    };
    ui::SetDriver(&m_driver);
    std::vector<std::wstring> stakes;
    int table = -1;
    reporttables::SetExportWriter([&](int kind, bool, HWND) {
        table = kind;
        CArray<ZZZBB_STRUCT, const ZZZBB_STRUCT&> rows;
        CString error;
        if (ReadZzzbbTableFile(reporttables::ExportDataPath(), rows, &error))
            for (INT_PTR i = 0; i < rows.GetSize(); ++i)
                stakes.push_back(rows[i].m_text[0].GetString());
        return reporttables::ExportOutcome{};
    });
    Script(step::Lines({step::Check(CZzzbbDrawDlg::IDC_EXCEL), step::Click(CZzzbbDrawDlg::IDC_DRAW)}));
    EXPECT_EQ(Eval(L"(bl_drawzzzbb)"), L"nil");
    EXPECT_EQ(table, reporttables::kExportStakeCoordinates);
    EXPECT_EQ(stakes, (std::vector<std::wstring>{L"K0+100", L"K0+300"}));
}

TEST_F(StakeCoordTest, DrawWithoutARoadOrStakesTipsAndStays) {
    // No road: a project without a main road in the drawing.
    MakeRoads({L"K7", L"无路"});
    Script(step::Lines({step::Click(CZzzbbDrawDlg::IDC_DRAW), L"cancel"}));
    CZzzbbDrawDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_strStakeCode.IsEmpty());
    EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"没有选择道路"), std::wstring::npos);
}

TEST_F(StakeCoordTest, ThePickedRoadsGroundFileIsRecordedUnderItsCodeAndGivesTheList) {
    AddStakedLine(AcGePoint3d(500000, 3001000, 0), AcGePoint3d(500500, 3001000, 0), L"K2", 0);
    suitetest::WriteText(L"T:\\Prj\\side.bgz", L"0 10\r\n120 11\r\n480 12\r\n");
    std::vector<double> listed;
    m_driver.onStep = [&](CZzzbbDrawDlg& dialog) {
        listed.clear();
        for (int i = 0; i < dialog.m_stakeList.Count(); ++i)
            listed.push_back(dialog.m_stakeList.GetAt(i));
    };
    ui::SetDriver(&m_driver);
    Script(step::Lines({step::Click(CZzzbbDrawDlg::IDC_SELECT_ROAD), L"500100,3001000",
                        step::Check(CZzzbbDrawDlg::IDC_FROM_GROUND), step::Click(CZzzbbDrawDlg::IDC_BROWSE),
                        L"file T:\\Prj\\side.bgz", L"cancel"}));
    CZzzbbDrawDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_strStakeCode, L"K2");
    EXPECT_EQ(listed, (std::vector<double>{0, 120, 480}));
    EXPECT_EQ(dialog.m_strEndStake, L"480");
    CString recorded;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eBgz, L"K2", recorded, true));
    EXPECT_EQ(recorded.CompareNoCase(L"T:\\Prj\\side.bgz"), 0) << platform::WideToUtf8(recorded.GetString());
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eBgz, L"K1"));
}

TEST_F(StakeCoordTest, PlanStakeLabelsGiveTheList) {
    AddLayer(L"VR-ZH-DIM");
    const AcDbObjectId label = AddEntity(new AcDbLine(AcGePoint3d(501200, 3000000, 0), AcGePoint3d(501200, 3000005, 0)));
    {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, label, AcDb::kForWrite), Acad::eOk);
        entity->setLayer(L"VR-ZH-DIM");
        entity->close();
    }
    ASSERT_TRUE(OxData(label).SetxData(L"AUTO_STK_K1", 1040, 1200.0));
    std::vector<double> listed;
    m_driver.onStep = [&](CZzzbbDrawDlg& dialog) {
        listed.clear();
        for (int i = 0; i < dialog.m_stakeList.Count(); ++i)
            listed.push_back(dialog.m_stakeList.GetAt(i));
    };
    ui::SetDriver(&m_driver);
    Script(step::Lines({step::Check(CZzzbbDrawDlg::IDC_FROM_DRAWING), L"cancel"}));
    CZzzbbDrawDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, (std::vector<double>{1200}));
}

TEST_F(StakeCoordTest, LabelTextsAreStakesOfTheRoadsNumbering) {
    CStringArray texts;
    for (const wchar_t* text : {L"K1+200", L"+050.5", L"350.500", L"无桩号", L"K1+"})
        texts.Add(text);
    CArray<double, double> stakes;
    CZzzbbDrawDlg::LabelStakes(texts, CBrokenChain(), 1000, stakes);
    ASSERT_EQ(stakes.GetSize(), 3);
    EXPECT_EQ(stakes[0], 1200);
    EXPECT_EQ(stakes[1], 50.5);
    EXPECT_EQ(stakes[2], 350.5);
}

TEST_F(StakeCoordTest, DrawPutsTheMainRoadsStakesOnSheetsAtThePickedCorner) {
    ASSERT_EQ(KV::SetCADVar(L"OSMODE", 37), RTNORM);
    Script(step::Lines({step::Click(CZzzbbDrawDlg::IDC_DRAW), L"500000,2990000"}));
    EXPECT_EQ(Eval(L"(bl_drawzzzbb)"), L"nil");
    // The road's ends and its stakes every 50: 41 rows, two groups.
    EXPECT_EQ(GroupRows(), (std::vector<int>{25, 16, 0}));
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
}

} // namespace
