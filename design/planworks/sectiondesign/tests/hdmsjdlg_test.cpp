// The standard cross-section designer through the UI driver: a .bdm loaded
// at start and shown, the board rows' commands and checks, section types,
// the data file saved; and the section drawn: its outline, labels, pipes,
// centre line, notes and the outline's tag in the DXF.
#include "plantest.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/sectiondesign/hdmsjdlg.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "drafting/oxdata.h"
#include "ge/getol.h"
#include "ui/driver.h"
#include "ui/menu.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;

// Drawn coordinates lie around kN, in the millions, where a double has less resolution left for
// fractions, so the tolerance is derived for that magnitude instead of being a fixed small number.
const double kSectionTol = ge::pointTol(AcGeContext::gTol, kN);

// Lets a test act on the open designer before the scripted answers run. Checks made in the hook
// see live controls, and the script that follows decides how the dialog ends.
class DesignerDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        // Message boxes and file dialogs pass through RunModal too; the cast leaves them to the
        // base driver. A designer without a window is skipped as well, since the hook reads and
        // drives its controls.
        if (auto* dialog = dynamic_cast<CHdmSjDlg*>(session.window);
            dialog != nullptr && dialog->GetSafeHwnd() != nullptr && onOpen)
            onOpen(*dialog);
        ui::ScriptedDriver::RunModal(session);
    }
    // Stays set until it is replaced, so it runs again for every designer opened later in the same
    // test. An ASSERT that fails inside it returns from the hook only; the test body goes on.
    std::function<void(CHdmSjDlg&)> onOpen;
};


// Joins the first columns of each row with commas and ends every row with a space, the last one
// too, so two rows of two columns give "a,b c,d " and an empty list gives an empty string.
// Expected strings need that trailing space.
std::wstring ListRows(const CListCtrl& list, int columns) {
    std::wstring out;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        for (int column = 0; column < columns; ++column)
            out += std::wstring(list.GetItemText(row, column).GetString()) + (column + 1 < columns ? L"," : L"");
        out += L" ";
    }
    return out;
}

// Holds the driver as a member and registers its address for the length of one test.
class DesignerTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        // Registered after the base set-up and removed before the base tear-down, so the pointer
        // is never left behind when the fixture and its driver are destroyed.
        ui::SetDriver(&m_driver);
        InstallBkTemplates();
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        PlanBoxTest::TearDown();
    }
    // A section file: a lane of 3.5 m (slope -2) and a sidewalk of 3 m each
    // side, a round and a square pipe.
    static void WriteSample(const CString& path) {
        // Fields not set here, such as the vertical scale, keep the defaults of StandardSection.
        StandardSection file;
        file.m_dHorScale = 250;
        file.m_dWalkKerb = 0.2;
        file.m_dLeftRemain = 1.5;
        file.m_strRoadName = L"中山路";
        file.m_section.m_nLayoutType = kOneBoardSes;
        file.m_section.m_nSymmetry = 1;
        // Both sides get the same boards, in keeping with the symmetry flag set above.
        for (CBkDataArray* side : {&file.m_section.m_leftBks, &file.m_section.m_rightBks}) {
            side->Add(plantest::DesignedBoard(CBkData::kFast, 3.5, -2));
            side->Add(plantest::DesignedBoard(CBkData::kWalk, 3, 2));
        }
        // The round pipe is given a height of 900 unlike its width of 600 on purpose: the first
        // test uses the difference to show which of the two counts.
        file.m_pipes.Add(plantest::Pipe(L"圆形", L"给水", 600, 900, 1.2, -4));
        file.m_pipes.Add(plantest::Pipe(L"方形", L"电力", 400, 300, 0.8, 5));
        ASSERT_TRUE(WriteStandardSectionFile(path, file));
    }
    DesignerDriver m_driver;
};

// The mode flag and path have to be set before DoModal, because the file is loaded while the
// dialog starts. m_nBdmResult then tells the outcome: 0 for a file that was shown, -1 for one that
// was not.
TEST_F(DesignerTest, ABdmGivenAtStartIsShownAndAnotherEndingClosesTheDialog) {
    const CString path = L"T:\\Prj\\bzhd001.bdm";
    WriteSample(path);
    bool seen = false;
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        seen = true;
        EXPECT_EQ(std::wstring(dialog.m_strRoadName.GetString()), L"中山路");
        CString scale;
        dialog.GetDlgItemText(CHdmSjDlg::IDC_HOR_SCALE, scale);
        // Find returning 0 means the text starts with 250; how many decimals follow is left open.
        EXPECT_EQ(scale.Find(L"250"), 0) << scale.GetString();
        EXPECT_EQ(dialog.m_sesTypeBox.GetCurSel(), kOneBoardSes);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CHdmSjDlg::IDC_SYMMETRIC), BST_CHECKED);
        // With symmetric sides the right one cannot be chosen for separate editing.
        EXPECT_FALSE(dialog.GetDlgItem(CHdmSjDlg::IDC_RIGHT_SIDE)->IsWindowEnabled());
        // Columns are type, width with three decimals, slope without trailing zeros, and single
        // slope or crown.
        EXPECT_EQ(ListRows(dialog.m_boardList, 4), L"快车道,3.500,-2,单坡 人行道,3.000,2,单坡 ");
        // The list shows the file's own height of 900 for the round pipe; the replacement by the
        // width happens only when the rows are read back below.
        EXPECT_EQ(ListRows(dialog.m_pipeList, 6), L"圆形,给水,600,900,1.20,-4.00 方形,电力,400,300,0.80,5.00 ");
        // Rebuilds m_pipes from the list rows. The round pipe's 900 becomes 600, while the square
        // one keeps its 300.
        dialog.GetPipesFromList();
        EXPECT_DOUBLE_EQ(dialog.m_pipes[0].m_dHeight, 600) << "a round pipe's height is its width";
        EXPECT_DOUBLE_EQ(dialog.m_pipes[1].m_dHeight, 300);
    };
    // The answers must be queued before DoModal, which returns only after the driver has used
    // them.
    Script(L"cancel\n");
    CHdmSjDlg dialog;
    dialog.m_bBdmMode = TRUE;
    dialog.m_pszModePath = path;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
    EXPECT_EQ(dialog.m_nBdmResult, 0);

    // The first path has another ending, the second has the right ending but names a file this
    // test never wrote. Both must give -1, and no script is queued for either run.
    for (const wchar_t* wrong : {L"T:\\Prj\\bzhd001.txt", L"T:\\Prj\\none.bdm"}) {
        seen = false;
        CHdmSjDlg other;
        other.m_bBdmMode = TRUE;
        other.m_pszModePath = wrong;
        other.DoModal();
        EXPECT_EQ(other.m_nBdmResult, -1) << wrong;
    }
}

// A new row takes its type from the row before it, and the row commands act on the selected row.
// The second half checks the menu greying on its own, through a static function that needs no
// dialog.
TEST_F(DesignerTest, NewRowsFollowTheRowInsideAndTheMenuGreysWhatTheRowCannotDo) {
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_CLEAR);
        for (int i = 0; i < 4; ++i)
            dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW);
        dialog.OnCellEdited(dialog.m_boardList, 1, 0, L"人行道");
        // Drops the rows made so far, so the expected list below comes only from the commands
        // after this one.
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_CLEAR);
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW);
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW);
        // Retypes the second row, which would otherwise stay a green belt, so that the next new
        // row has a sidewalk before it.
        dialog.OnCellEdited(dialog.m_boardList, 1, 0, L"人行道");
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW); // after a sidewalk: a green belt
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW); // after that belt: a sidewalk
        EXPECT_EQ(ListRows(dialog.m_boardList, 1), L"快车道 人行道 绿化带 人行道 ");
        // The new sidewalk comes with a width of 3, unformatted, unlike the three decimals of a
        // loaded row.
        EXPECT_EQ(dialog.m_boardList.GetItemText(3, 1), L"3");
        // The added row is selected, which is what makes the next command move it: row 3 goes to
        // the front and the other three keep their order.
        EXPECT_EQ(dialog.m_boardList.GetNextItem(-1, LVNI_SELECTED), 3);
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_TOP);
        EXPECT_EQ(ListRows(dialog.m_boardList, 1), L"人行道 快车道 人行道 绿化带 ");

        dialog.OnPipeCommand(CHdmSjDlg::ID_ROW_NEW);
        // A new pipe row starts as a round water pipe of 1000 by 1000 mm at depth 1 and distance
        // 8.
        EXPECT_EQ(ListRows(dialog.m_pipeList, 6), L"圆形,给水,1000,1000,1,8 ");
    };
    Script(L"cancel\n");
    CHdmSjDlg dialog;
    dialog.DoModal();

    // Selected row, number of rows, and the commands expected grey. The cases are the first row,
    // the last, one between them, and -1 for no selection.
    const struct {
        int row, count;
        std::vector<UINT> grey;
    } rows[] = {
        {0, 3, {CHdmSjDlg::ID_ROW_UP, CHdmSjDlg::ID_ROW_TOP}},
        {2, 3, {CHdmSjDlg::ID_ROW_DOWN, CHdmSjDlg::ID_ROW_BOTTOM}},
        {1, 3, {}},
        {-1,
         3,
         {CHdmSjDlg::ID_ROW_UP, CHdmSjDlg::ID_ROW_TOP, CHdmSjDlg::ID_ROW_DOWN, CHdmSjDlg::ID_ROW_BOTTOM,
          CHdmSjDlg::ID_ROW_DELETE, CHdmSjDlg::ID_ROW_INSERT}},
    };
    for (const auto& row : rows) {
        CMenu menu;
        menu.CreatePopupMenu();
        // Relies on the row command ids being consecutive from ID_ROW_NEW to ID_ROW_IMPORT; an id
        // added outside that range would not be covered here.
        for (UINT id = CHdmSjDlg::ID_ROW_NEW; id <= CHdmSjDlg::ID_ROW_IMPORT; ++id)
            menu.AppendMenu(MF_STRING, id, L"x");
        CHdmSjDlg::GrayRowMenuItems(&menu, row.row, row.count);
        std::vector<UINT> grey;
        for (UINT id = CHdmSjDlg::ID_ROW_NEW; id <= CHdmSjDlg::ID_ROW_IMPORT; ++id)
            if (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) grey.push_back(id);
        // Vectors compare element by element, so both are sorted and the table may list its ids in
        // any order.
        std::sort(grey.begin(), grey.end());
        std::vector<UINT> expected = row.grey;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(grey, expected) << row.row;
    }
}

// The choices of a type cell depend on the row before it: after a lane come sidewalk or green
// belt, while the first row offers the lanes and the belt but no sidewalk.
TEST_F(DesignerTest, ACellEditorOffersWhatTheRowInsideAllowsAndWritesItsChoice) {
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        CKVListCtrl& list = dialog.m_boardList;
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_CLEAR);
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW);
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW);
        // Opens the editor of a cell and returns its entries, with a star after the current one.
        // The editor stays open, so the caller has to end it before the next cell. An editor that
        // is not a combo box gives an empty string.
        const auto choices = [&](int row, int column) {
            dialog.BeginCellEdit(list, row, column);
            auto* combo = dynamic_cast<CComboBox*>(list.GetEditWnd());
            std::wstring out;
            for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
                CString text;
                combo->GetLBText(i, text);
                out += std::wstring(text.GetString()) + (i == combo->GetCurSel() ? L"* " : L" ");
            }
            return out;
        };
        EXPECT_EQ(choices(1, 0), L"人行道 绿化带* ") << "after a lane";
        // Fetched again here because the one inside the helper is local; it is valid only until
        // EndEdit.
        auto* combo = dynamic_cast<CComboBox*>(list.GetEditWnd());
        ASSERT_NE(combo, nullptr);
        // Entry 0 is the sidewalk in the list just checked; EndEdit then writes the choice into
        // the cell.
        combo->SetCurSel(0);
        list.EndEdit();
        EXPECT_EQ(list.GetItemText(1, 0), L"人行道");
        // Column 3 chooses between single slope and crown.
        EXPECT_EQ(choices(0, 3), L"单坡* ") << "no crown on the first row";
        list.EndEdit();
        EXPECT_EQ(choices(0, 0), L"快车道* 慢车道 绿化带 ");
        list.EndEdit();
        dialog.OnPipeCommand(CHdmSjDlg::ID_ROW_NEW);
        // Column 2 is the pipe's width.
        dialog.BeginCellEdit(dialog.m_pipeList, 0, 2);
        ASSERT_NE(dialog.m_pipeList.GetEditWnd(), nullptr) << "a number edit for the width";
        dialog.m_pipeList.GetEditWnd()->SetWindowText(L"800");
        dialog.m_pipeList.EndEdit();
        EXPECT_EQ(dialog.m_pipeList.GetItemText(0, 2), L"800");
        // Read without calling GetPipesFromList first: ending the edit must itself bring m_pipes
        // up to date. The height follows too, from the 1000 of the new row to 800.
        EXPECT_DOUBLE_EQ(dialog.m_pipes[0].m_dWidth, 800) << "the sketch's pipes follow";
        EXPECT_DOUBLE_EQ(dialog.m_pipes[0].m_dHeight, 800) << "round: its height is its width";
    };
    Script(L"cancel\n");
    CHdmSjDlg dialog;
    dialog.DoModal();
}

// The tip shows only if the dialog passes messages on to it before they are dispatched, so the
// test sends one along that route and counts what arrives.
TEST_F(DesignerTest, TheBoardListCarriesItsTipAndEveryMessagePassesThroughIt) {
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        ASSERT_NE(dialog.m_tip.GetSafeHwnd(), nullptr);
        EXPECT_TRUE(dialog.m_tip.IsActive());
        CString text;
        dialog.m_tip.GetText(text, &dialog.m_boardList);
        EXPECT_EQ(std::wstring(text.GetString()), L"单击右键进行操作");
        EXPECT_EQ(dialog.m_tip.GetDelayTime(TTDT_INITIAL), 150);
        const int before = dialog.m_tip.RelayedCount();
        MSG msg{dialog.m_boardList.m_hWnd, WM_MOUSEMOVE, 0, 0, 0, {}};
        // Offers the message to the list first and then to its parents up to the dialog, as the
        // message loop does. The count must rise by exactly one, so just one window on that way
        // may relay it.
        CWnd::WalkPreTranslateTree(dialog.m_hWnd, &msg);
        EXPECT_EQ(dialog.m_tip.RelayedCount(), before + 1);
    };
    Script(L"cancel\n");
    CHdmSjDlg dialog;
    dialog.DoModal();
}

// The sketch shows the section of the rows after each edit that passes the
// checks, and keeps the last good one while the rows fail.
TEST_F(DesignerTest, TheSketchFollowsTheRowsAndKeepsTheLastGoodSectionWhileTheyFail) {
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        // Asks the sketch's own section for its widths on each call, so every check sees the state
        // after the latest edit.
        const auto sketchWidths = [&] {
            double left = 0;
            double right = 0;
            dialog.m_sketch.m_SesData.GetRoadWid(left, right);
            return std::make_pair(left, right);
        };
        double left = 0;
        double right = 0;
        // The expected width is summed from the template itself, so a change of the template's
        // boards does not break the test.
        for (const CBkData& board : dialog.m_templates[kThreeBoardSes].m_leftBks) left += board.m_dWidth;
        EXPECT_NEAR(sketchWidths().first, left, kSectionTol) << "the start template sketched";

        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_CLEAR);
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW);
        // Column 1 is the width. One lane of 7.5 m on symmetric sides gives one board and 7.5 m on
        // each side.
        dialog.OnCellEdited(dialog.m_boardList, 0, 1, L"7.5");
        EXPECT_EQ(dialog.m_sketch.m_SesData.GetBlkNum(true), 1);
        EXPECT_EQ(dialog.m_sketch.m_SesData.GetBlkNum(false), 1) << "symmetric: both sides";
        std::tie(left, right) = sketchWidths();
        EXPECT_NEAR(left, 7.5, kSectionTol);
        EXPECT_NEAR(right, 7.5, kSectionTol);

        // The row itself now holds 0, yet the sketch must still report the 7.5 m of the last
        // section that passed.
        dialog.OnCellEdited(dialog.m_boardList, 0, 1, L"0");
        EXPECT_TRUE(plantest::LastMessageBox().empty()) << "the sketch checks silently";
        EXPECT_NEAR(sketchWidths().first, 7.5, kSectionTol) << "a board of width 0 fails: the sketch kept";
    };
    Script(L"cancel\n");
    CHdmSjDlg dialog;
    dialog.DoModal();
}

// OK runs the layout checks first. On a failure the dialog reports it, switches to the failing
// side, selects the row at fault and stays open.
TEST_F(DesignerTest, AFailingLayoutKeepsTheDialogOpenOnItsFailingRow) {
    int okClicks = 0;
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        // The rows are put straight into the section, bypassing the cell editors: the left side
        // starts with a green belt and the right one with a lane, which the check refuses.
        dialog.m_curSection.m_leftBks.RemoveAll();
        dialog.m_curSection.m_rightBks.RemoveAll();
        dialog.m_curSection.m_leftBks.Add(plantest::DesignedBoard(CBkData::kGreen, 2, 0));
        dialog.m_curSection.m_leftBks.Add(plantest::DesignedBoard(CBkData::kFast, 3.5, -1.5));
        dialog.m_curSection.m_rightBks.Add(plantest::DesignedBoard(CBkData::kFast, 3.5, -1.5));
        dialog.m_curSection.m_nSymmetry = 0;
        // Starts on the left side, so the switch to the right one below can only come from the
        // failed check.
        dialog.m_nSide = 0;
        dialog.ShowBoards();
        dialog.UpdateData(FALSE);
        // SendMessage returns only after OK has been handled, message box included. That box
        // therefore takes the first script line here, inside the hook, and the cancel is left for
        // the dialog itself.
        dialog.SendMessage(WM_COMMAND, IDOK);
        ++okClicks;
        EXPECT_NE(plantest::LastMessageBox().find(L"左边的第一条线是绿化带线而右边的第一条不是!!!"),
                  std::wstring::npos);
        EXPECT_EQ(dialog.m_nSide, 1) << "the right side is shown";
        EXPECT_EQ(dialog.m_boardList.GetNextItem(-1, LVNI_SELECTED), 0);
    };
    Script(L"\ncancel\n"); // the message box taken with Enter, then the dialog cancelled
    CHdmSjDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the failed OK left the dialog open";
    // One run of the hook means the dialog was opened once and not closed and opened again.
    EXPECT_EQ(okClicks, 1);
    EXPECT_TRUE(suitetest::Entities(Db()).empty()) << "nothing drawn";
}

TEST_F(DesignerTest, SectionTypesKeepTheCustomRowsAndReplaceOnlyTheShownSideWhenAsymmetric) {
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        dialog.m_sesTypeBox.SetCurSel(kCustomSes);
        // SetCurSel sends no change notification, so the handler is called by hand, here and after
        // each later selection.
        dialog.OnSesTypeChange();
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_CLEAR);
        dialog.OnBoardCommand(CHdmSjDlg::ID_ROW_NEW);
        dialog.OnCellEdited(dialog.m_boardList, 0, 1, L"9.25");
        // Leaves the custom type and returns to it; the 9.25 m row must survive the trip as the
        // custom template.
        dialog.m_sesTypeBox.SetCurSel(kOneBoardSes);
        dialog.OnSesTypeChange();
        dialog.m_sesTypeBox.SetCurSel(kCustomSes);
        dialog.OnSesTypeChange();
        EXPECT_EQ(ListRows(dialog.m_boardList, 2), L"快车道,9.250 ") << "the edited rows are the custom template";

        dialog.CheckDlgButton(CHdmSjDlg::IDC_SYMMETRIC, BST_UNCHECKED);
        // CheckDlgButton sends no click either, so this call makes the dialog take up the
        // asymmetric state.
        dialog.OnSymmetric();
        dialog.m_nSide = 1;
        // Moves m_nSide into the side buttons so that controls and member agree before the type
        // changes. The right side is then the shown one, and only it takes the template's boards.
        dialog.UpdateData(FALSE);
        dialog.m_sesTypeBox.SetCurSel(kOneBoardSes);
        dialog.OnSesTypeChange();
        EXPECT_EQ(dialog.m_curSection.m_leftBks.GetSize(), 1) << "the left side kept";
        EXPECT_DOUBLE_EQ(dialog.m_curSection.m_leftBks[0].m_dWidth, 9.25);
        EXPECT_EQ(dialog.m_curSection.m_rightBks.GetSize(), dialog.m_templates[kOneBoardSes].m_rightBks.GetSize());
    };
    Script(L"cancel\n");
    CHdmSjDlg dialog;
    dialog.DoModal();
}

TEST_F(DesignerTest, SavedDataReadsBackAndIsAddedToTheProject) {
    m_driver.onOpen = [&](CHdmSjDlg& dialog) {
        // Only the control is changed, not the member, so saving has to read the controls for 2.5
        // to reach the file.
        dialog.SetDlgItemText(CHdmSjDlg::IDC_LEFT_REMAIN, L"2.5");
        dialog.OnPipeCommand(CHdmSjDlg::ID_ROW_NEW);
        // Opens the file dialog while the hook is still running, so it takes the script's first
        // line, the path; the cancel then closes the designer.
        dialog.OnSaveData();
    };
    Script(L"file T:\\Prj\\saved.bdm\ncancel\n");
    CHdmSjDlg dialog;
    dialog.DoModal();
    StandardSection read;
    ASSERT_TRUE(ReadStandardSectionFile(L"T:\\Prj\\saved.bdm", read));
    EXPECT_DOUBLE_EQ(read.m_dLeftRemain, 2.5);
    // The designer starts without pipes, so the single one read back is the new row with its
    // default kind.
    ASSERT_EQ(read.m_pipes.GetSize(), 1);
    EXPECT_EQ(std::wstring(read.m_pipes[0].m_strKind.GetString()), L"给水");
    EXPECT_EQ(read.m_section.m_nLayoutType, kThreeBoardSes);
}

// Calls DrawSection on a designer that is mostly never opened: the section, scales and pipes come
// from its members, and the script answers only the prompts of the drawing.
class SectionDrawingTest : public DesignerTest {
protected:
    // A symmetric designer on the given left boards at 1:200 and 1:50,
    // drawn at the survey point.
    void Draw(CHdmSjDlg& dialog, const std::vector<CBkData>& boards) {
        dialog.m_curSection.m_leftBks.RemoveAll();
        for (const CBkData& board : boards)
            dialog.m_curSection.m_leftBks.Add(board);
        dialog.m_curSection.m_rightBks.Copy(dialog.m_curSection.m_leftBks);
        dialog.m_bSymmetric = TRUE;
        // The point has to be queued before DrawSection, which prompts for it; it becomes P0, the
        // middle of the section.
        Script(L"500000,3000000\n");
        dialog.DrawSection();
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.push_back(text.textStringConst()); });
        return texts;
    }
    // Compares whole strings, so "0.0450" is not found in "-0.0450"; the height tests depend on
    // that to tell the signs apart.
    bool HasText(const std::wstring& wanted) {
        const std::vector<std::wstring> texts = Texts();
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    }
};

TEST_F(SectionDrawingTest, TheOutlineStepsAndSlopesByTheBoardsAtTheVerticalScale) {
    CHdmSjDlg dialog;
    Draw(dialog, {plantest::DesignedBoard(CBkData::kFast, 3, -1.5), plantest::DesignedBoard(CBkData::kGreen, 2, -0.05),
                  plantest::DesignedBoard(CBkData::kFast, 4, -2, true)});
    // Drawing units per metre at 1:1000: 1000 / 50 = 20 upwards and 1000 / 200 = 5 across, so
    // heights look four times steeper than widths.
    EXPECT_DOUBLE_EQ(dialog.m_dVerFactor, 20.0);
    EXPECT_DOUBLE_EQ(dialog.m_dHorFactor, 5.0);
    // Runs from the left outer edge to the right one. With six vertices on each side P0 is number
    // 6, and counting down from 5 to 0 walks outwards over the left boards.
    const std::vector<AcGePoint3d> outline = dialog.OutlineVertices();
    // Per side: the lane's outer edge, the belt's step and edge, the lane's
    // step, crown and edge; P0 once.
    ASSERT_EQ(outline.size(), 13u);
    const AcGePoint3d p0 = plantest::P(0, 0);
    EXPECT_TRUE(outline[6].isEqualTo(p0));
    // 3 m * 0.015 = 0.045 m of fall, times 20 gives 0.9 units.
    EXPECT_NEAR(outline[5].y, kN - 0.9, kSectionTol) << "-1.5 % over 3 m at 1:50 and 1:1000";
    EXPECT_NEAR(outline[5].x, kE - 15.0, kSectionTol);
    // The step comes from the belt's kerb height of 0.18 m, here 3.6 units up.
    EXPECT_NEAR(outline[4].y, outline[5].y + 0.18 * 20, kSectionTol) << "the belt's kerb step";
    EXPECT_NEAR(outline[3].y, outline[4].y, kSectionTol) << "|p| <= 0.1: flat";
    // The crown peaks at half of the 4 m lane: 2 m * 0.02 * 20 = 0.8 units above its inner edge.
    EXPECT_NEAR(outline[1].y, outline[2].y + 2 * 0.02 * 20, kSectionTol) << "the crown's middle";
    EXPECT_NEAR(outline[0].y, outline[2].y, kSectionTol) << "the crown's outer edge at its inner height";
    EXPECT_TRUE(HasText(L"2%")) << "-2 labelled without decimals";
    EXPECT_TRUE(HasText(L"1.5%"));
    EXPECT_FALSE(HasText(L"0.05%")) << "a flat board has no label";
    EXPECT_TRUE(HasText(L"横 1:200"));
    EXPECT_TRUE(HasText(L"竖 1:50"));
    EXPECT_TRUE(HasText(L"标 准 横 断 面"));
    // Height labels are real metres with four decimals, not drawing units: 3 * 0.015 = 0.045,
    // negative because the edge lies below P0.
    EXPECT_TRUE(HasText(L"-0.0450")) << "the lane's edge 45 mm below P0";

    // The outline carries its tag into the DXF.
    const std::wstring path = L"T:\\Prj\\section.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
    // dxfIn needs a database made without the default drawing, hence the false; the true keeps it
    // apart from any document.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.dxfIn(path.c_str()), Acad::eOk);
    int tagged = 0;
    suitetest::ForEachEntity<AcDbPolyline>(&reopened, [&](const AcDbPolyline& polyline) {
        int tag = 0;
        // A negative result means the polyline has no such data, so the value counts only when it
        // was found; 100 marks the outline.
        if (OxData(polyline.objectId()).GetxData(L"RAVOV", 1070, tag) >= 0 && tag == 100) ++tagged;
    });
    EXPECT_EQ(tagged, 1);
}

TEST_F(SectionDrawingTest, HeightsAreLabelledAgainstTheDesignLineTheUserChooses) {
    CHdmSjDlg dialog;
    dialog.m_nDesignLinePos = 1; // the subgrade edge, left or right
    dialog.m_curSection.m_leftBks.Add(plantest::DesignedBoard(CBkData::kFast, 3, -1.5));
    dialog.m_curSection.m_rightBks.Copy(dialog.m_curSection.m_leftBks);
    // The second answer picks the right edge, asked for because of the design line position set
    // above.
    Script(L"500000,3000000\nR\n");
    dialog.DrawSection();
    // The zero height moves from P0 to the right edge, which lies 0.9 / 20 = 0.045 m lower, so P0
    // is now labelled with a positive height.
    EXPECT_TRUE(HasText(L"0.0450")) << "P0 0.9 units above the right edge at 1:50";
    EXPECT_FALSE(HasText(L"-0.0450"));
}

TEST_F(SectionDrawingTest, NoInsertionPointDrawsNothing) {
    CHdmSjDlg dialog;
    dialog.m_curSection.m_leftBks.Add(plantest::DesignedBoard(CBkData::kFast, 3, -1.5));
    dialog.m_curSection.m_rightBks.Copy(dialog.m_curSection.m_leftBks);
    // Escape at the point prompt must end the drawing before any entity is made, and the null
    // outline id shows the caller that nothing exists.
    Script(L"<esc>\n");
    dialog.DrawSection();
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    EXPECT_TRUE(dialog.m_outlineId.isNull());
}

TEST_F(SectionDrawingTest, DrawingTheSectionClosesTheDialogAndDrawsAtThePointPicked) {
    // The first line closes the dialog; the point is asked for only afterwards, so the order of
    // the two lines matters.
    Script(L"ok\n500000,3000000\n");
    CHdmSjDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(dialog.m_outlineId.isNull());
    EXPECT_DOUBLE_EQ(dialog.m_dHorFactor, 5.0) << "1:200 at 1:1000";
    EXPECT_DOUBLE_EQ(dialog.m_dVerFactor, 20.0) << "1:50 at 1:1000";
    EXPECT_EQ(dialog.m_bRainPipe, 0);
}

TEST_F(SectionDrawingTest, TheCentreLineReachesBelowTheDeepestPipeAndTheRainwaterPipeGetsItsTrench) {
    CHdmSjDlg dialog;
    Draw(dialog, {plantest::DesignedBoard(CBkData::kFast, 3, -1.5)});
    double top = 0, bottom = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        // Exact comparison works because both ends carry the x of P0 unchanged; it picks the
        // centre line out of the other lines. The start point is taken as its upper end.
        if (line.startPoint().x == kE && line.endPoint().x == kE) {
            top = line.startPoint().y;
            bottom = line.endPoint().y;
        }
    });
    EXPECT_NEAR(top - kN, 20.0, kSectionTol) << "20 mm at 1:1000 above P0";
    EXPECT_NEAR(kN - bottom, 20.0, kSectionTol) << "and below without pipes";

    // Draws into the same database, so the counts below cover both sections. The first has no
    // pipes and adds neither walls nor ellipses.
    CHdmSjDlg piped;
    piped.m_pipes.Add(plantest::Pipe(L"方形", L"雨水", 1000, 800, 1.0, 2));
    piped.m_pipes.Add(plantest::Pipe(L"方形", L"雨水", 500, 500, 1.0, 40)); // beyond the outline
    // Placed after the pipe that lies outside the outline, to show that such a pipe does not stop
    // the loop over the rest.
    piped.m_pipes.Add(plantest::Pipe(L"圆形", L"给水", 600, 600, 1.5, -1));
    Draw(piped, {plantest::DesignedBoard(CBkData::kFast, 3, -1.5)});
    EXPECT_EQ(piped.m_bRainPipe, 1);
    int walls = 0;
    // Narrowed to the section's layer and its tagged lines; tags 101 and 102 mark the trench
    // walls, two lines for each of the two rainwater pipes.
    for (const AcDbObjectId& id : suitetest::EntitiesOf<AcDbLine>(Db(), L"pp-dl-bzhd", L"RAVOV")) {
        int tag = 0;
        if (OxData(id).GetxData(L"RAVOV", 1070, tag) >= 0 && (tag == 101 || tag == 102)) ++walls;
    }
    EXPECT_EQ(walls, 4) << "both rainwater pipes have their walls";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbEllipse>(Db()).size(), 1u) << "the pipe after them is drawn";
    suitetest::ForEachEntity<AcDbEllipse>(Db(), [&](const AcDbEllipse& ellipse) {
        // 0.6 m across at 1:200 (3 units), 0.6 m high at 1:50 (12 units).
        EXPECT_NEAR(ellipse.majorAxis().y, 6.0, kSectionTol);
        // Half width over half height: 1.5 / 6 = 0.25. The major axis is vertical because the
        // vertical scale is the larger one.
        EXPECT_NEAR(ellipse.radiusRatio(), 0.25, kSectionTol);
    });
}

} // namespace
