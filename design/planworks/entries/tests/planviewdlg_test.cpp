// The road drawing dialog through the UI driver: a line-to-road data file
// given by the file opener (its range 0-0 failing the range check), a file
// that is no .zhd closing the dialog, the road name without blanks, the last
// segment kept, a segment added after one, the drawing mode keeping the
// dialog open after a layout without a lane, and the drawing mode listing
// template 3's boards and drawing the road with them.
#include "planworks/entries/planviewdlg.h"

#include "plantest.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/linetoroad/zhdfile.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Runs the dialog modally with two sources of input: the onOpen handler works on the open dialog's
// members directly, and the script then supplies the clicks and answers. Both have to be set
// before DoModal, which returns only once the dialog has ended.
class PlanviewDialogTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        ui::SetDriver(&m_driver);
        InstallBkTemplates();
    }
    // The driver is a member of the fixture, so the global pointer to it is cleared before the
    // fixture goes away; otherwise the next dialog opened would reach a destroyed object.
    void TearDown() override {
        ui::SetDriver(nullptr);
        PlanBoxTest::TearDown();
    }
    // A .zhd of road "中山路" with one segment 0-100 of one 7.5 m lane.
    static void WriteSampleZhd(const CString& path) {
        ZhdRoad road;
        road.m_strRoadName = L"中山路";
        road.m_strStakeCode = L"K1";
        road.m_nGrade = 0;
        road.m_dSpeed = 40;
        CXzdlSegmentArray segments;
        CXzdlSegment segment;
        // The cast to a reference assigns only the CRdSesData part of the segment; whatever
        // CXzdlSegment adds keeps the values it was constructed with.
        static_cast<CRdSesData&>(segment) = plantest::LaneLayout(0, 100, 7.5);
        segments.Add(segment);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on without a usable file.
        ASSERT_TRUE(WriteZhdFile(path, road, segments, CBrokenChain()));
    }
    // Matches any part of a transcript line, so a prefix such as "[msgbox" finds a message box
    // whatever its text.
    static bool Transcribed(const std::wstring& text) {
        for (const auto& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    suitetest::OnOpenDriver<CPlanviewDlg> m_driver;
};

TEST_F(PlanviewDialogTest, AGivenZhdLoadsAndItsRangeOfNothingFailsTheRangeCheckOnConfirming) {
    WriteSampleZhd(L"T:\\Prj\\road.zhd");
    bool seen = false;
    m_driver.onOpen = [&](CPlanviewDlg& open) {
        // Set ahead of the assertions because an ASSERT inside the lambda returns from the lambda
        // alone; the flag then still tells that the dialog was opened.
        seen = true;
        EXPECT_EQ(open.m_nLoadStatus, 0);
        EXPECT_EQ(std::wstring(open.m_strRoadName.GetString()), L"中山路");
        ASSERT_EQ(open.m_segments.GetSize(), 1);
        EXPECT_NEAR(open.m_segments[0].m_dEndStake, 100.0, road::kSameStake);
        EXPECT_EQ(open.m_segmentList.GetItemCount(), 1);
        EXPECT_GT(open.m_boardList.GetItemCount(), 0);
        // The file holds a single segment, so this delete has to be refused and the count stays at
        // 1.
        open.OnDeleteSegment();
        EXPECT_EQ(open.m_segments.GetSize(), 1) << "the last segment stays";
    };
    // OK runs into the range check, the empty line answers its message box, and the dialog, still
    // open, takes the cancel. That is why DoModal gives IDCANCEL.
    Script(step::Lines({step::Click(IDOK), L"", L"cancel"}));
    CPlanviewDlg dialog;
    dialog.m_nFileGiven = 1;
    dialog.m_pszFilePath = L"T:\\Prj\\road.zhd";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Transcribed(L"[msgbox")) << "the range check's message";
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"Road")).size(), 0u);
}

// The board list's width editor takes 0 to 50: 50 is stored, 51 leaves the
// width as it was.
TEST_F(PlanviewDialogTest, TheBoardWidthEditorRefusesAWidthAboveFifty) {
    WriteSampleZhd(L"T:\\Prj\\road.zhd");
    std::vector<double> widths;
    m_driver.onOpen = [&](CPlanviewDlg& open) {
        ASSERT_GT(open.m_boardList.GetItemCount(), 0);
        // The order matters: 51 is tried while the cell still shows the file's 7.5, so a refusal
        // reads back as 7.5. With 50 first, a refused 51 would read back as 50.
        for (const wchar_t* typed : {L"51", L"50"}) {
            suitetest::EditListCell(open.m_boardList, 0, 1, typed);
            widths.push_back(std::wcstod(open.m_boardList.GetItemText(0, 1).GetString(), nullptr));
        }
    };
    Script(L"cancel");
    CPlanviewDlg dialog;
    dialog.m_nFileGiven = 1;
    dialog.m_pszFilePath = L"T:\\Prj\\road.zhd";
    dialog.DoModal();
    EXPECT_EQ(widths, (std::vector<double>{7.5, 50}));
}

TEST_F(PlanviewDialogTest, AGivenFileThatIsNoZhdClosesTheDialog) {
    WriteSampleZhd(L"T:\\Prj\\road.zhd");
    // The copy has the same content as the valid file and differs only in its extension, so the
    // refusal can only come from the name.
    std::filesystem::copy_file(Native(L"T:\\Prj\\road.zhd"), Native(L"T:\\Prj\\road.txt"));
    CPlanviewDlg dialog;
    dialog.m_nFileGiven = 1;
    dialog.m_pszFilePath = L"T:\\Prj\\road.txt";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_nLoadStatus, -1);
}

TEST_F(PlanviewDialogTest, TheRoadNameLosesItsBlanksAndAnEmptyOneIsRefused) {
    // CheckRoadName works on the member string alone, so the dialog is never opened here. The
    // blank inside " a b " goes as well as the outer ones, and a name of blanks only ends up empty
    // and is refused.
    CPlanviewDlg dialog;
    dialog.m_strRoadName = L" a b ";
    EXPECT_TRUE(dialog.CheckRoadName());
    EXPECT_EQ(std::wstring(dialog.m_strRoadName.GetString()), L"ab");
    dialog.m_strRoadName = L"  ";
    EXPECT_FALSE(dialog.CheckRoadName());
    EXPECT_NE(plantest::LastMessageBox().find(L"道路名称不能为空! 请重输!"), std::wstring::npos);
}

TEST_F(PlanviewDialogTest, ASegmentAddedAfterOneIsRecordedAsThreeBoardsSymmetric) {
    WriteSampleZhd(L"T:\\Prj\\road.zhd");
    m_driver.onOpen = [&](CPlanviewDlg& open) {
        // The type box is set to one board on purpose: the added segment must still be recorded as
        // three boards, whatever the box shows.
        open.m_sesTypeBox.SetCurSel(kOneBoardSes);
        open.OnAddSegment();
        ASSERT_EQ(open.m_segments.GetSize(), 2);
        EXPECT_EQ(open.m_segments[1].m_nLayoutType, kThreeBoardSes);
        EXPECT_EQ(open.m_segments[1].m_nSymmetry, 1);
        EXPECT_EQ(open.m_nCurSegment, 1);
        EXPECT_EQ(open.m_segmentList.GetItemCount(), 2);
        // With two segments the delete goes through, unlike the delete of a sole segment, and
        // brings the count back to 1.
        open.OnDeleteSegment();
        EXPECT_EQ(open.m_segments.GetSize(), 1);
        // Ends the dialog from inside the handler, so this test needs no script.
        open.EndDialog(IDCANCEL);
    };
    CPlanviewDlg dialog;
    dialog.m_nFileGiven = 1;
    dialog.m_pszFilePath = L"T:\\Prj\\road.zhd";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(PlanviewDialogTest, DrawingModeKeepsTheDialogOpenAfterALayoutWithoutALane) {
    bool seen = false;
    m_driver.onOpen = [&](CPlanviewDlg& open) {
        seen = true;
        CString caption;
        open.GetWindowText(caption);
        EXPECT_EQ(std::wstring(caption.GetString()), L"绘制道路");
        ASSERT_NE(open.GetSafeHwnd(), nullptr);
        ASSERT_NE(open.GetDlgItem(CPlanviewDlg::IDC_ADD_SEGMENT), nullptr);
        EXPECT_FALSE(open.GetDlgItem(CPlanviewDlg::IDC_ADD_SEGMENT)->IsWindowEnabled());
        open.m_strRoadName = L"新路";
        // Copies the member into the name control, so that a later read of the controls finds this
        // name and not the old text. With a name given, OK gets as far as the layout check.
        open.UpdateData(FALSE);
        // Empties the board list, which leaves the layout without a lane when OK is clicked.
        open.OnBoardCommand(CPlanviewDlg::ID_ROW_CLEAR);
        EXPECT_EQ(open.m_boardList.GetItemCount(), 0);
    };
    Script(step::Lines({step::Click(IDOK), L"", L"cancel"}));
    CPlanviewDlg dialog;
    dialog.SetMode(CPlanviewEdit::kDrawingMode);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Transcribed(L"[msgbox")) << "the layout check's message";
}

// Opened for drawing without "hzdl.dat": the board list shows template 3
// ("三块板路") as the segment holds it, and a road drawn from the dialog
// has its edges at that template's offsets on both sides.
TEST_F(PlanviewDialogTest, DrawingModeListsTemplateThreesBoardsAndDrawsTheRoadWithThem) {
    std::vector<std::wstring> listed;
    m_driver.onOpen = [&](CPlanviewDlg& open) {
        for (int row = 0; row < open.m_boardList.GetItemCount(); ++row)
            listed.push_back(std::wstring(open.m_boardList.GetItemText(row, 0).GetString()) + L" " +
                             open.m_boardList.GetItemText(row, 1).GetString());
        open.m_strRoadName = L"新路";
        open.UpdateData(FALSE);
    };
    Script(step::Lines({step::Click(IDOK), plantest::At(0, 0), plantest::At(200, 0), L"", L"cancel"}));
    CPlanviewDlg dialog;
    dialog.SetMode(CPlanviewEdit::kDrawingMode);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"快车道 7.500", L"绿化带 2.000", L"慢车道 3.500", L"人行道 3.000"}));
    EXPECT_FALSE(Transcribed(L"左、右侧板块都不能为空!"));
    // The offsets are running sums of the listed widths: 7.5, then 7.5 + 2 = 9.5, 9.5 + 3.5 = 13
    // and 13 + 3 = 16. The negative ones check the other side of the centre line.
    for (double offset : {7.5, 9.5, 13.0, 16.0}) {
        EXPECT_TRUE(EdgeAt(offset, 0, 200)) << offset;
        EXPECT_TRUE(EdgeAt(-offset, 0, 200)) << -offset;
    }
}

} // namespace
