// The classic dialog's data files read and chosen, its tools' enable rules
// and the table its list exports.
#include "classictest.h"

#include "roadstore/brokenchain.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;

// These tests set the dialog's members by hand or give it files on T:\Prj, call the dialog's own
// methods and read back buttons, arrays and messages. Answers to message boxes are queued with
// Script before the call that raises the box, since the call does not come back until the box is
// closed. TranscriptSize marks where a later search with Shown begins. The tests that loop over
// cases open and destroy a dialog in each round, so no selection or flag carries over to the next
// case.
TEST_F(SqxDlgTest, TheToolsNeedASketchAndAnInteriorRow) {
    // The last three columns are groups of buttons. "pull" stands for pulling, saving and adding
    // and follows the sketch alone; "remove" stands for deleting and the sight check and follows
    // the row alone; "curve" needs both. With three points only row 1 is interior, and -1 leaves
    // the list without a selection.
    const struct {
        const char* label;
        bool sketch;
        int row;
        bool pull, curve, remove;
    } rows[] = {
        {"no sketch, no row", false, -1, false, false, false},
        {"no sketch, an interior row", false, 1, false, false, true},
        {"a sketch, no row", true, -1, true, false, false},
        {"a sketch, the first row", true, 0, true, false, false},
        {"a sketch, an interior row", true, 1, true, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Open();
        dialog.m_sjgFile = ThreePoints();
        dialog.FillGcpList();
        // Only the flag is set and nothing is drawn: the button rules go by the flag and not by
        // entities in the drawing.
        dialog.m_bSketchDrawn = row.sketch;
        if (row.row >= 0) dialog.m_listGcp.SetItemState(row.row, LVIS_SELECTED, LVIS_SELECTED);
        // The flag is a plain member, so changing it enables nothing by itself; this call applies
        // the rules to the buttons.
        dialog.UpdateButtonState();
        for (int id : {CSqxDlg::IDC_PULL_GRADE, CSqxDlg::IDC_SAVE, CSqxDlg::IDC_ADD_GCP})
            EXPECT_EQ(dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE, row.pull) << id;
        EXPECT_EQ(dialog.GetDlgItem(CSqxDlg::IDC_VERTICAL_CURVE)->IsWindowEnabled() != FALSE, row.curve);
        for (int id : {CSqxDlg::IDC_DELETE_GCP, CSqxDlg::IDC_SIGHT_DISTANCE})
            EXPECT_EQ(dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE, row.remove) << id;
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(SqxDlgTest, ADesignOfTwoPointsIsStretchedToTheGroundAndOneOfFewerDropped) {
    // The ground runs from 1000 to 1480. Three points from 1010 to 1470 stay short of it and are
    // left alone. Two points are put in order of stake and moved to the ground's ends: 1470 and
    // 1010 in the file become 1000 and 1480. A single point makes no line and is dropped. The last
    // two cases leave a design that differs from the file, hence the modified flag.
    const struct {
        const char* label;
        const wchar_t* design;
        int points;
        double first, last;
        bool modified;
    } rows[] = {
        {"three points kept", L"1010 100\r\n1240 104 3000\r\n1470 101\r\n", 3, 1010, 1470, false},
        {"two points stretched", L"1470 101\r\n1010 100\r\n", 2, 1000, 1480, true},
        {"one point dropped", L"1240 104\r\n", 0, 0, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", row.design);
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
        CSqxDlg& dialog = Open();
        ASSERT_TRUE(dialog.LoadPreData());
        EXPECT_DOUBLE_EQ(dialog.m_dStartStake, 1000);
        EXPECT_DOUBLE_EQ(dialog.m_dEndStake, 1480);
        ASSERT_EQ(dialog.m_sjgFile.gradePoints.GetSize(), row.points);
        // The dropped design leaves an empty array, where index 0 and index -1 would both be out
        // of range.
        if (row.points > 0) {
            EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[0].stake, row.first);
            EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[row.points - 1].stake, row.last);
        }
        EXPECT_EQ(dialog.m_bModified, row.modified);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

// A design file with a word that is no number ("1O4" is no 1): no sketch
// is drawn from a grade line the file does not hold, nor from one started
// anew (the exit would offer to save it over the file). The dialog names the
// line and exits without a question, the file as it was.
TEST_F(SqxDlgTest, ADesignFileWithAWordThatIsNoNumberDrawsNoSketchAndIsNamed) {
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"1000 100\r\n1240 1O4 3000\r\n1480 101\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    // Bytes are compared instead of parsed points, so even a rewrite with the same values would be
    // noticed.
    const std::string before = suitetest::ReadBytes(L"T:\\Prj\\R1.bgs");
    CSqxDlg& dialog = Open();
    const size_t from = TranscriptSize();
    Script(L"ok");
    Step(dialog, L"click " + std::to_wstring(CSqxDlg::IDC_DRAW_SKETCH));
    EXPECT_TRUE(Shown(L"设计标高文件T:\\Prj\\R1.bgs第2行有错:  高程 1O4 表示有问题，该文件未读入。", from));
    EXPECT_FALSE(dialog.m_bSketchDrawn);
    EXPECT_TRUE(suitetest::Entities(Db()).empty()) << "nothing drawn";
    EXPECT_EQ(dialog.m_sjgFile.gradePoints.GetSize(), 0);
    // An unmodified design is what lets the exit below pass without the save question; no answer
    // is scripted for one.
    EXPECT_FALSE(dialog.m_bModified);
    Step(dialog, L"click " + std::to_wstring(CSqxDlg::IDC_EXIT));
    EXPECT_EQ(gradeworks::classicdlg::SqxDlg(), nullptr);
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bgs"), before);
}

TEST_F(SqxDlgTest, TheDataFilesAreReadAtTheMainRoadsContinuousStakes) {
    CBrokenChain breaks;
    breaks.AddOneBC(1100, 1200); // the stakes after 1100 are written 100 on
    ASSERT_TRUE(breaks.SaveBCFile(L"T:\\Prj\\R1.dl"));
    // Files that name no road of a project of two: only the main road's
    // chains given to the reads convert their stakes.
    MakeRoads({L"R1", L"主路", L"R2", L"支路"});
    // The break adds 100 to stakes written after 1100. The last ground stake 1580 is therefore
    // 1480 on the continuous road, and 1340 is 1240; 1000 lies before the break and stays.
    suitetest::WriteText(L"T:\\Prj\\variant.bgz", L"1000 100.5\r\n1340 101\r\n1580 102.5\r\n");
    suitetest::WriteText(L"T:\\Prj\\variant.rfd", L"VORL80&LBL\r\n1300 103 桥\r\n1050 102 路口\r\n");
    CSqxDlg& dialog = Open();
    dialog.m_strZrgFile = L"T:\\Prj\\variant.bgz";
    dialog.m_strRfdFile = L"T:\\Prj\\variant.rfd";
    ASSERT_TRUE(dialog.LoadPreData());
    EXPECT_DOUBLE_EQ(dialog.m_dStartStake, 1000);
    EXPECT_DOUBLE_EQ(dialog.m_dEndStake, 1480);
    ASSERT_EQ(dialog.m_arrRfd.GetSize(), 2);
    // The reference file lists 1300 before 1050, yet the array is in order of stake. 1050 lies
    // before the break and is unchanged, while 1300 becomes 1200.
    EXPECT_DOUBLE_EQ(dialog.m_arrRfd[0].stake, 1050);
    EXPECT_DOUBLE_EQ(dialog.m_arrRfd[1].stake, 1200);
}

TEST_F(SqxDlgTest, AMissingOrShortGroundLineStopsTheLoading) {
    // The boxes raised here are expected and looked up one by one with Shown, so the fixture's own
    // check of them is turned off.
    m_checkMessageBoxes = false;
    CSqxDlg& dialog = Open();
    const size_t from = TranscriptSize();
    dialog.m_strZrgFile = L"T:\\Prj\\none.bgz";
    Script(L"cancel"); // the data file dialog asks for the ground line
    EXPECT_FALSE(dialog.LoadPreData());
    EXPECT_TRUE(Shown(L"请选择自然标高文件", from));
    // One ground point spans no stretch of road, so the file is read but refused as incomplete.
    suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"1000 100.5\r\n");
    dialog.m_strZrgFile = L"T:\\Prj\\R1.bgz";
    Script(L"ok");
    EXPECT_FALSE(dialog.LoadPreData());
    EXPECT_TRUE(Shown(L"自然标高数据不完整，请重新输入!", from));
    // Two points are enough for a ground line. With that in place the missing reference file is
    // reported, but the loading still succeeds with no reference points.
    suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"1000 100.5\r\n1480 102.5\r\n");
    dialog.m_strRfdFile = L"T:\\Prj\\none.rfd";
    Script(L"ok");
    EXPECT_TRUE(dialog.LoadPreData());
    EXPECT_TRUE(Shown(L"参考点文件不存在或文件被破坏，请重新输入!", from));
    EXPECT_EQ(dialog.m_arrRfd.GetSize(), 0);
}

TEST_F(SqxDlgTest, TheExportHasTheTenColumnsOfTheList) {
    CSqxDlg& dialog = Open();
    dialog.m_sjgFile = ThreePoints();
    dialog.FillGcpList();
    CStringArray titles, cells;
    // The cells come as one flat array, row after row, so a cell is at row * 10 + column. Index 10
    // is the stake of row 1, 13 its radius, and 29 the tangent length of row 2, empty because the
    // last point has no curve.
    dialog.GetExportTable(titles, cells);
    ASSERT_EQ(titles.GetSize(), 10);
    EXPECT_EQ(titles[0], L"桩号");
    EXPECT_EQ(titles[9], L"切线长");
    ASSERT_EQ(cells.GetSize(), 30);
    EXPECT_EQ(cells[10], L"1240.000");
    EXPECT_EQ(cells[13], L"3000.000");
    EXPECT_EQ(cells[29], L"");
}

} // namespace
