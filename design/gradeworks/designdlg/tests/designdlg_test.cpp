// The vertical section design dialog in a session: opened by (zdm_design),
// put in place for the sketch commands, its settings, its tools under the
// command guard, and the commands working through it on a drawn sketch.
#include "designdlgtest.h"
#include "gradewindowtest.h"
#include "sketchtest.h"
#include "zdmcriteria.h"

#include "gradeworks/designdlg/sectiondesigndlg.h"
#include "gradeworks/designdlg/toolwindow.h"
#include "gradeworks/sketchcmds/designdialog.h"

#include "roadcore/frame/numlists.h"
#include "roadstore/projmanager.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using gradeworks::designdlg::CVerticalSectionDesignDlg;
using gradeworks::designdlg::VerticalSectionDesignDlg;

using designtest::DesignDlgTest;

// Drives the design dialog through its Lisp commands, button steps and window messages, then
// compares the dialog's members and controls, the printed text and the sketch stored in the
// drawing. Script supplies the answers in advance, so it has to come before the Eval, Step or
// SendMessage that uses them. VerticalSectionDesignDlg() gives the one open dialog or null, and a
// reference from Open must not be used once that dialog has closed. The derived fixtures add the
// window's rolling up and menus, the area workers, and a design with two recorded steps for the
// restore point tests.
TEST_F(DesignDlgTest, ZdmDesignTwiceMakesOneDialogThatTheCommandsReach) {
    CVerticalSectionDesignDlg& dialog = Open();
    EXPECT_EQ(gradeworks::sketchcmds::SectionDesign(), &dialog);
    EXPECT_FALSE(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_MIN_LENGTH)->IsWindowVisible());
    // The argument has no effect on a dialog that is already open: the minimum length stays
    // hidden, and the same object comes back.
    EXPECT_EQ(&Open(L"(zdm_design 1)"), &dialog);
    EXPECT_FALSE(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_MIN_LENGTH)->IsWindowVisible());
    EXPECT_EQ(dialog.m_strStakeCode, L"R1");
    EXPECT_EQ(dialog.m_strZrgPath, L"T:\\Prj\\R1.bgz");
    // Closing has to clear both ways of reaching the dialog, or the sketch commands would go on
    // working with a destroyed one.
    ASSERT_TRUE(dialog.CloseDialog());
    EXPECT_EQ(VerticalSectionDesignDlg(), nullptr);
    EXPECT_EQ(gradeworks::sketchcmds::SectionDesign(), nullptr);
    // Only now, with a new dialog being made, does the argument 1 bring up the minimum length
    // controls.
    CVerticalSectionDesignDlg& shown = Open(L"(zdm_design 1)");
    EXPECT_TRUE(shown.GetDlgItem(CVerticalSectionDesignDlg::IDC_MIN_LENGTH_LABEL)->IsWindowVisible());
}

TEST_F(DesignDlgTest, SettingsKeepTheMinimumLengthShortAndNoFixedGradeTypeFixesTheFollowingGrade) {
    CVerticalSectionDesignDlg& dialog = Open(L"(zdm_design 1)");
    Step(dialog, L"set 1008 2.500");
    // Leaving the dialog is what stores the settings, so the value is read back through a second
    // dialog.
    Step(dialog, L"click 306"); // "退出"
    ASSERT_EQ(VerticalSectionDesignDlg(), nullptr);
    CVerticalSectionDesignDlg& again = Open();
    CString stored;
    ASSERT_TRUE(again.GetDialogData(L"m_dRRMinPC", stored));
    // The text typed as 2.500 is stored in its short form, without the trailing zeros.
    EXPECT_EQ(stored, L"2.5");
    // Only a stored 0 fixes the previous grade. A missing value and the out-of-range 2 both select
    // nothing in the combo box and count as not fixing the previous grade, just as 1 does.
    const struct {
        const char* label;
        bool store;
        DWORD type;
        int selection;
        bool fixPrevious;
    } rows[] = {{"missing", false, 0, -1, false},
                {"2", true, 2, -1, false},
                {"0: the previous grade", true, 0, 0, true},
                {"1: the following grade", true, 1, 1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        if (row.store) {
            again.SetDialogData(L"m_nFixGradeType", row.type);
        } else {
            // The missing case needs the value gone from the registry itself, since closing the
            // first dialog may already have written one.
            HKEY key = nullptr;
            ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, again.GetDialogKey().GetString(), 0, KEY_ALL_ACCESS, &key),
                      ERROR_SUCCESS);
            RegDeleteValue(key, L"m_nFixGradeType");
            RegCloseKey(key);
        }
        // LoadSettings is followed by UpdateData(FALSE), which carries the members into the
        // controls; the combo box selection is read from the control.
        again.LoadSettings();
        again.UpdateData(FALSE);
        gradeworks::sketchcmds::CVSDialogData state;
        again.GetDialogState(state);
        EXPECT_EQ(static_cast<CComboBox*>(again.GetDlgItem(CVerticalSectionDesignDlg::IDC_FIX_GRADE_TYPE))->GetCurSel(),
                  row.selection);
        EXPECT_EQ(state.m_bFixPreGrade, row.fixPrevious);
        // Changing the grade type must leave the minimum length from the first dialog alone.
        EXPECT_DOUBLE_EQ(state.m_dRRMinPC, 2.5);
    }
}

TEST_F(DesignDlgTest, WithoutASketchOnlyTheSketchToolsAreOff) {
    CVerticalSectionDesignDlg& dialog = Open();
    for (int id : {CVerticalSectionDesignDlg::IDC_PULL_GRADE, CVerticalSectionDesignDlg::IDC_DELETE_GCP,
                   CVerticalSectionDesignDlg::IDC_SAVE, CVerticalSectionDesignDlg::IDC_DEFINE_LINE})
        EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
    // These stay on because they either lead to a sketch or do not need one.
    for (int id : {CVerticalSectionDesignDlg::IDC_DRAW_SKETCH, CVerticalSectionDesignDlg::IDC_SELECT_SKETCH,
                   CVerticalSectionDesignDlg::IDC_PRE_DATA, CVerticalSectionDesignDlg::IDC_EXIT})
        EXPECT_TRUE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
}

TEST_F(DesignDlgTest, DrawingASketchFillsTheListAndTheEditsWorkThroughTheDialog) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    CListCtrl* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_GCP_LIST));
    const int points = list->GetItemCount();
    // Two points are the least that leave an interval for the new point, which goes in at index 1.
    ASSERT_GE(points, 2);
    EXPECT_TRUE(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_PULL_GRADE)->IsWindowEnabled());
    EXPECT_EQ(Eval(L"(vsd_addgcp 1)"), L"nil");
    ASSERT_EQ(list->GetItemCount(), points + 1);
    // The list and the dialog's own design data are separate copies of the same points, so both
    // counts are compared.
    EXPECT_EQ(dialog.m_sjgFile.gradePoints.GetSize(), points + 1);
    EXPECT_TRUE(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_RESTORE)->IsWindowEnabled());
    // Taken before the edits, so that the stake edit below can be checked as a move of exactly 10
    // from a known value.
    const double stake = dialog.m_sjgFile.gradePoints[1].stake;
    Eval(L"(vsd_editelev 1 104.0)");
    EXPECT_NEAR(dialog.m_sjgFile.gradePoints[1].elevation, 104.0, 1e-9);
    // Column 2 holds the elevation, shown without trailing zeros: 104.0 appears as 104.
    EXPECT_EQ(std::wstring(list->GetItemText(1, 2).GetString()), L"104");
    Eval(L"(vsd_editstake 1 " + std::to_wstring(stake + 10) + L")");
    EXPECT_NEAR(dialog.m_sjgFile.gradePoints[1].stake, stake + 10, 1e-9);
    // The probe reads the design back from the sketch in the drawing, which shows that the edits
    // reached the entities and not just the dialog's members.
    sketchtest::SketchProbe drawn;
    drawn.SetSketchId(dialog.m_idSketch);
    ASSERT_TRUE(drawn.Prepare());
    EXPECT_NEAR(drawn.m_sjgFile.gradePoints[1].stake, stake + 10, 1e-9);
    EXPECT_NEAR(drawn.m_sjgFile.gradePoints[1].elevation, 104.0, 1e-9);
    // Each of the three commands leaves one record, and these records are what the restore button
    // works from.
    EXPECT_EQ(drawn.OperatorRecordCount(), 3) << "the addition, the elevation and the stake";
}

// The road's design file with a word that is no number ("1O2.5" is no 1,
// "12OO" no 12): the sketch is not drawn over a grade line the file does not
// hold, nor started anew from the ground (its save would go over the file).
// The dialog says which line, and the file stays as it is.
TEST_F(DesignDlgTest, ADesignFileWithAWordThatIsNoNumberDrawsNoSketchAndIsNamed) {
    const struct {
        const char* name;
        const wchar_t* text;
        const wchar_t* named;
    } rows[] = {
        {"an elevation", L"1000 100.5 0\r\n1240 1O2.5 3000\r\n1480 102.5 0\r\n",
         L"设计标高文件T:\\Prj\\R1.bgs第2行有错:  高程 1O2.5 表示有问题，该文件未读入。"},
        {"a radius", L"1000 100.5 0\r\n1240 102.5 12OO\r\n1480 102.5 0\r\n",
         L"设计标高文件T:\\Prj\\R1.bgs第2行有错:  半径 12OO 表示有问题，该文件未读入。"},
    };
    // The path is registered before the dialog opens; the assertion after Open confirms that the
    // dialog picked it up.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    CVerticalSectionDesignDlg& dialog = Open();
    ASSERT_EQ(dialog.m_strSjgPath, L"T:\\Prj\\R1.bgs");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", row.text);
        // The bytes are kept as read back after writing, so the comparison at the end does not
        // depend on the encoding WriteText uses.
        const std::string before = suitetest::ReadBytes(L"T:\\Prj\\R1.bgs");
        // Marks where this row's output begins; otherwise the message of an earlier row could
        // satisfy the search.
        const size_t seen = TranscriptSize();
        // Answers the message box that names the faulty line.
        Script(L"ok");
        Eval(L"(vsd_drawsketch)");
        EXPECT_TRUE(Shown(row.named, seen));
        EXPECT_TRUE(dialog.m_idSketch.isNull());
        EXPECT_TRUE(suitetest::Entities(Db()).empty()) << "nothing drawn";
        // With no sketch there is nothing to save, so the save tool must stay off and cannot
        // overwrite the file.
        EXPECT_FALSE(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_SAVE)->IsWindowEnabled());
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bgs"), before);
    }
}

TEST_F(DesignDlgTest, TheDeleteButtonQueuesWithoutASelectionAndItsMenuItemDoesNot) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    // No row is selected after drawing. The menu item then does nothing at all, so nothing may be
    // printed.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CVerticalSectionDesignDlg::ID_MENU_DELETE_GCP, 0), 0);
    EXPECT_EQ(Printed(), L"");
    // The button sends the command even without a row, passing -1, and it is the command that asks
    // for a point to be chosen.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CVerticalSectionDesignDlg::IDC_DELETE_GCP, 0), 0);
    EXPECT_NE(Printed().find(L"请选中变坡点后再执行该命令。"), std::wstring::npos) << "(VSD_DelGCP -1) ran";
}

TEST_F(DesignDlgTest, PickModeKeepsThePointToolsOnWhateverTheRow) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    // With pick mode on, the point is chosen in the drawing, so the point tools no longer depend
    // on a selected list row.
    Step(dialog, L"check 354");
    for (int id : {CVerticalSectionDesignDlg::IDC_DELETE_GCP, CVerticalSectionDesignDlg::IDC_SIGHT_DISTANCE,
                   CVerticalSectionDesignDlg::IDC_VERTICAL_CURVE, CVerticalSectionDesignDlg::IDC_MODIFY_GCP})
        EXPECT_TRUE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
    Step(dialog, L"uncheck 354");
    // Back under the row rule, the delete tool goes off again because no row is selected.
    EXPECT_FALSE(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_DELETE_GCP)->IsWindowEnabled());
}

// The window: rolled up when the pointer leaves (unless dragged down),
// down again at the top of the screen, its width kept, its context menu
// grayed by the sketch, the row and pick mode, its buttons' tips.
class DesignWindowTest : public DesignDlgTest {};

using gradewindowtest::PointerLeaves;
using gradewindowtest::Window;

TEST_F(DesignWindowTest, LeavingRollsTheDialogUpUnlessItWasDraggedDown) {
    CVerticalSectionDesignDlg& dialog = Open();
    const CRect first = Window(dialog);
    // The rolled-up window ends at y 35, so a window no taller than that would not show whether it
    // moved.
    ASSERT_GT(first.Height(), 35);
    // The offset is measured from the top position at opening. At 0 or above it (-20) the dialog
    // rolls up; a single pixel below (1) is enough to count as dragged down and keep it in place.
    const struct {
        int moved;
        bool rollsUp;
    } rows[] = {{0, true}, {-20, true}, {1, false}, {40, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.moved);
        dialog.SetWindowPos(nullptr, first.left, first.top + row.moved, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::SetCursorPos(first.left + 10, first.top + row.moved + 10);
        // The pointer is put inside the window and a move is sent first, so that there is a
        // pointer for the window to lose.
        dialog.SendMessage(WM_MOUSEMOVE, 0, 0);
        EXPECT_TRUE(PointerLeaves(dialog));
        EXPECT_EQ(dialog.m_bRolledUp, row.rollsUp);
        if (!row.rollsUp) {
            EXPECT_EQ(Window(dialog).top, first.top + row.moved);
            continue;
        }
        // Rolling up shifts the whole window and does not shrink it. A dialog 300 high would end
        // up with its top at -265 and its bottom at 35.
        EXPECT_EQ(Window(dialog).bottom, 35);
        EXPECT_EQ(Window(dialog).Height(), first.Height());
        // Asked again with the pointer still away: it had left already.
        EXPECT_FALSE(hostui::KeepsFocus(dialog.GetSafeHwnd()));
        // A move away from the top changes nothing; at the top it comes
        // down to where it was, the controls written from the members.
        dialog.SetDlgItemText(CVerticalSectionDesignDlg::IDC_FIX_LENGTH, L"99");
        ::SetCursorPos(first.left + 10, 20);
        // At y 20 the pointer is over the visible strip but not at the screen's top edge, so the
        // dialog stays up; at y 2 it comes down.
        dialog.SendMessage(WM_MOUSEMOVE, 0, 0);
        EXPECT_TRUE(dialog.m_bRolledUp);
        ::SetCursorPos(first.left + 10, 2);
        dialog.SendMessage(WM_MOUSEMOVE, 0, 0);
        EXPECT_FALSE(dialog.m_bRolledUp);
        // It returns to where it was before rolling up, not to the opening position: the second
        // row comes back 20 above the first.
        EXPECT_EQ(Window(dialog).top, first.top + row.moved);
        CString length;
        dialog.GetDlgItemText(CVerticalSectionDesignDlg::IDC_FIX_LENGTH, length);
        // The 99 was written to the control alone, so the member's 10 replaces it when the dialog
        // comes down.
        EXPECT_EQ(length, L"10");
    }
}

TEST_F(DesignWindowTest, DraggingABorderKeepsTheWidth) {
    gradewindowtest::ExpectWidthKept(Open());
}

TEST_F(DesignWindowTest, TheContextMenuGraysTheSketchToolsAndThePointToolsByRowAndPickMode) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    Eval(L"(vsd_addgcp 1)");
    CListCtrl* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_GCP_LIST));
    // With three points, row 1 is the only one that is neither first nor last.
    ASSERT_EQ(list->GetItemCount(), 3);
    const AcDbObjectId sketch = dialog.m_idSketch;
    // The eight items that need a sketch. The menu's other four, 32786, 442, 441 and 448, are
    // expected to stay enabled in every row below.
    const std::vector<UINT> sketchTools{443, 444, 445, 32788, 32782, 446, 447, 32785};
    const struct {
        const char* label;
        bool sketch;
        int row;
        bool pick;
        std::vector<UINT> grayed;
    } rows[] = {
        {"no sketch", false, 1, false, sketchTools},
        {"sketch, no row", true, -1, false, {444, 445, 446}},
        {"sketch, the first row", true, 0, false, {444, 445, 446}},
        {"sketch, an interior row", true, 1, false, {}},
        {"sketch, no row, pick mode", true, -1, true, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // The sketch id is swapped in the member only, and the drawing keeps its sketch; the real
        // id is put back after the loop.
        dialog.m_idSketch = row.sketch ? sketch : AcDbObjectId();
        dialog.CheckDlgButton(CVerticalSectionDesignDlg::IDC_PICK_MODE, row.pick ? BST_CHECKED : BST_UNCHECKED);
        // Index -1 addresses all rows at once, which clears the selection left by the previous
        // case.
        list->SetItemState(-1, 0, LVIS_SELECTED);
        if (row.row >= 0) list->SetItemState(row.row, LVIS_SELECTED, LVIS_SELECTED);
        // While this object lives, resources are looked up in the module that holds the menu;
        // LoadMenu depends on it.
        CAcModuleResourceOverride resources;
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(gradeworks::designdlg::kGradeDesignMenu));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetMenuItemCount(), 12);
        EXPECT_EQ(popup->GetMenuItemID(0), 32786u);
        EXPECT_EQ(popup->GetMenuItemID(11), 448u);
        // The menu is loaded anew for each case, so no graying carries over from the case before.
        dialog.UpdateMenuState(*popup);
        // Each of the twelve items is checked in both directions: listed ones must be grayed, and
        // the rest must not be.
        for (UINT item : {32786u, 442u, 443u, 444u, 445u, 32788u, 32782u, 446u, 441u, 447u, 32785u, 448u}) {
            const bool grayed = (popup->GetMenuState(item, MF_BYCOMMAND) & MF_GRAYED) != 0;
            EXPECT_EQ(grayed, std::find(row.grayed.begin(), row.grayed.end(), item) != row.grayed.end()) << item;
        }
        menu.DestroyMenu();
    }
    dialog.m_idSketch = sketch;
    // The menu's item runs its tool: "退出" over the list closes the dialog.
    Script(L"menu 448");
    // The message is sent with the list as its source, so this also covers a right click on the
    // list and not only on the dialog's own area. The dialog is gone afterwards.
    dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->GetSafeHwnd()), 0);
    EXPECT_EQ(VerticalSectionDesignDlg(), nullptr);
}

// A command that opens the dialog's context menu while it runs.
void ContextMenuWhileBusyCommand() {
    // The dialog must already be open when this command runs, because the pointer is used
    // directly.
    CVerticalSectionDesignDlg* dialog = VerticalSectionDesignDlg();
    dialog->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog->GetSafeHwnd()), 0);
}

TEST_F(DesignWindowTest, TheContextMenuWhileACommandRunsOnlySaysSo) {
    Open();
    // Sending the message from inside a registered command is what makes the dialog see a command
    // in progress.
    ASSERT_EQ(acedRegCmds->addCommand(L"VSDTESTGRP", L"VsdMenuBusy", L"VsdMenuBusy", ACRX_CMD_MODAL,
                                      ContextMenuWhileBusyCommand),
              Acad::eOk);
    // Only text shown after this point counts for the check below.
    const size_t from = TranscriptSize();
    // One answer is enough: the message box takes it, and no menu opens to ask for another.
    Script(L"ok");
    EXPECT_EQ(acedRunCommand(L"VSDMENUBUSY"), RTNORM);
    // The command is removed before the checks, so it does not stay registered for later tests.
    acedRegCmds->removeGroup(L"VSDTESTGRP");
    EXPECT_TRUE(Shown(L"请先结束当前AutoCAD命令，再进行操作。", from));
    EXPECT_NE(VerticalSectionDesignDlg(), nullptr);
}

TEST_F(DesignWindowTest, EveryToolButtonHasItsTipAndTheCellTipWaits) {
    CVerticalSectionDesignDlg& dialog = Open();
    // The count changes with every button that gains or loses a tip, so it has to be updated
    // together with the dialog.
    EXPECT_EQ(dialog.m_toolTips.GetToolCount(), 15);
    EXPECT_TRUE(dialog.m_toolTips.IsActive());
    const struct {
        int id;
        const wchar_t* tip;
    } rows[] = {{CVerticalSectionDesignDlg::IDC_BACK_CALC, L"任意点设计标高求竖曲线半径"},
                {CVerticalSectionDesignDlg::IDC_RESTORE, L"纵断面设计数据还原"},
                {CVerticalSectionDesignDlg::IDC_EXPORT, L"导出到Excel"}};
    for (const auto& row : rows) {
        CString tip;
        dialog.m_toolTips.GetText(tip, dialog.GetDlgItem(row.id));
        EXPECT_EQ(tip, row.tip);
    }
    // The list cells have their own tip control, which starts out inactive, unlike the one for the
    // buttons.
    EXPECT_FALSE(dialog.m_tipCtrl.IsActive());
    EXPECT_EQ(dialog.m_tipCtrl.GetDelayTime(TTDT_INITIAL), 100);
}

// The real-time standards check of road R1, a city main road at 60 km/h by
// its centre line: the strip below the dialog follows the check box, the
// list's refreshes and the window's moves.
TEST_F(DesignWindowTest, TheStandardsCheckStripShowsTheResultBelowTheDialogWhileTheBoxIsOn) {
    UseLayerStandardAndUserSettings();
    // Criteria, layer and centre line are set up before the dialog opens, so the check finds the
    // road's class and speed as soon as there is a design.
    zdmtest::MakeCriteria();
    AddLayer(L"Axis");
    zdmtest::AddCentreLine(L"R1", 0, 60);
    CVerticalSectionDesignDlg& dialog = Open();
    Step(dialog, L"check 381");
    // Checking the box is not enough: without design data there is nothing to judge, and no strip
    // is made.
    EXPECT_EQ(dialog.CheckWindow(), nullptr) << "no design data yet";
    // The centre line (600 m) is longer than the ground line: drawn on.
    Script(L"yes\n500000,3001000");
    Eval(L"(vsd_drawsketch)");
    ASSERT_FALSE(dialog.m_idSketch.isNull());
    CZDMCheckDlg* strip = dialog.CheckWindow();
    ASSERT_NE(strip, nullptr);
    // rfind with position 0 can match only at the start, so this tests for a prefix; the results
    // after the standard's name may vary.
    EXPECT_EQ(std::wstring(strip->m_strText.GetString()).rfind(L"设计规范：《城市道路设计规范》 CJJ 37-2012", 0), 0u)
        << platform::WideToUtf8(strip->m_strText.GetString());
    CString shown;
    strip->GetDlgItemText(CZDMCheckDlg::IDC_TEXT, shown);
    EXPECT_EQ(shown, strip->m_strText);
    // Both rectangles are compared in screen coordinates. With the client area's left at 100 and
    // its bottom at 400, the strip has to start at 97, 403.
    const auto below = [&dialog, strip] {
        CRect client;
        dialog.GetClientRect(&client);
        dialog.ClientToScreen(&client);
        CRect r;
        strip->GetWindowRect(&r);
        return r.left == client.left - 3 && r.top == client.bottom + 3;
    };
    EXPECT_TRUE(below());
    // Rolling up moves the dialog without a drag by the user, and the strip has to follow that
    // too.
    EXPECT_TRUE(PointerLeaves(dialog));
    ASSERT_TRUE(dialog.m_bRolledUp);
    EXPECT_TRUE(below()) << "rolled up";
    const CRect window = Window(dialog);
    dialog.SetWindowPos(nullptr, window.left + 30, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(below()) << "moved";
    // A point added refreshes the list and the check.
    strip->m_strText.Empty();
    Eval(L"(vsd_addgcp 1)");
    EXPECT_FALSE(strip->m_strText.IsEmpty());
    // From here on strip must not be used: the window it points to is gone, and checking the box
    // again is verified through CheckWindow.
    Step(dialog, L"uncheck 381");
    EXPECT_EQ(dialog.CheckWindow(), nullptr);
    Step(dialog, L"check 381");
    ASSERT_NE(dialog.CheckWindow(), nullptr);
    // The dialog is closed with the strip still showing, which covers closing both together.
    ASSERT_TRUE(dialog.CloseDialog());
}

TEST_F(DesignDlgTest, APullThroughTheDialogRefreshesTheListAndRecordsItsStep) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    sketchtest::SketchProbe sketch;
    sketch.SetSketchId(dialog.m_idSketch);
    ASSERT_TRUE(sketch.Prepare());
    const int last = static_cast<int>(sketch.m_sjgFile.gradePoints.GetSize()) - 1;
    ASSERT_GE(last, 1);
    // A copy of the last point, taken as the reference because the pull is about to move it.
    const ZDM::CBgsData end = sketch.m_sjgFile.gradePoints[last];
    const AcGePoint3d origin = sketch.DesignLineOrigin();
    // Turns a stake and an elevation into the drawing point to pick. With a start stake of 1000, a
    // lowest elevation of 100 and scales of 1 and 10, stake 1240 at elevation 102.5 lies 240 right
    // of the origin and 25 above it.
    auto at = [&](double stake, double elevation) {
        CString text;
        text.Format(L"%.6f,%.6f", origin.x + (stake - sketch.m_param.m_dStartStake) * sketch.m_param.m_dHScale,
                    origin.y + (elevation - sketch.m_param.m_nMinElev) * sketch.m_param.m_dVScale);
        return std::wstring(text.GetString());
    };
    // Counted before the pull, so the test does not depend on whether drawing leaves records of
    // its own.
    const int records = sketch.OperatorRecordCount();
    // Three answers: pick the last point, drag it to 20 back and 1 up, then click there to set it
    // down.
    Script(at(end.stake, end.elevation) + L"\ndrag " + at(end.stake - 20, end.elevation + 1) + L"\n" +
           at(end.stake - 20, end.elevation + 1));
    Eval(L"(vsd_dynamicpullgrade)");
    EXPECT_EQ(Printed().find(L"此功能尚未提供"), std::wstring::npos);
    // A pull moves the end point and adds none, so the index last still names the same point
    // below.
    ASSERT_EQ(dialog.m_sjgFile.gradePoints.GetSize(), last + 1);
    EXPECT_NEAR(dialog.m_sjgFile.gradePoints[last].stake, end.stake - 20, 1e-6);
    EXPECT_NEAR(dialog.m_sjgFile.gradePoints[last].elevation, end.elevation + 1, 1e-6);
    CListCtrl* list = static_cast<CListCtrl*>(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_GCP_LIST));
    EXPECT_EQ(list->GetItemText(last, 2), DL::ConvertDoubleToString(end.elevation + 1, 3));
    // The first probe still holds the design it read before the pull, so a second one reads the
    // sketch again.
    sketchtest::SketchProbe pulled;
    pulled.SetSketchId(dialog.m_idSketch);
    ASSERT_TRUE(pulled.Prepare());
    EXPECT_EQ(pulled.OperatorRecordCount(), records + 1);
}

// A command that presses the dialog's save and close while it runs.
bool g_closeRefusedInCommand = false;
// Presses save and then tries to close from within a running command. The refusal goes into a
// global because a command function has no way to return it to the test.
void PressWhileBusyCommand() {
    CVerticalSectionDesignDlg* dialog = VerticalSectionDesignDlg();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(CVerticalSectionDesignDlg::IDC_SAVE, 0), 0);
    g_closeRefusedInCommand = !dialog->CloseDialog();
}

TEST_F(DesignDlgTest, WhileACommandRunsToolsAndClosingAreRefused) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    ASSERT_EQ(acedRegCmds->addCommand(L"VSDTESTGRP", L"VsdBusy", L"VsdBusy", ACRX_CMD_MODAL, PressWhileBusyCommand),
              Acad::eOk);
    // Reset first, so a true value afterwards can come only from this run of the command.
    g_closeRefusedInCommand = false;
    EXPECT_EQ(acedRunCommand(L"VSDBUSY"), RTNORM);
    acedRegCmds->removeGroup(L"VSDTESTGRP");
    EXPECT_TRUE(g_closeRefusedInCommand);
    // The output is fetched once and searched twice, for the refusal and for any trace of the save
    // command.
    const std::wstring shown = Printed();
    EXPECT_NE(shown.find(L"\n 请先结束当前命令。"), std::wstring::npos);
    // The save must not even be queued; otherwise it would run as soon as the busy command ended.
    EXPECT_EQ(shown.find(L"VSD_Save"), std::wstring::npos);
    EXPECT_EQ(VerticalSectionDesignDlg(), &dialog);
}

TEST_F(DesignDlgTest, TheDialogForgetsTheSketchWhenItsDrawingCloses) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    AcApDocument* sketchDrawing = curDoc();
    // Another drawing is opened first, so the session still has one when the sketch's drawing
    // closes.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acDocManager->closeDocument(sketchDrawing), Acad::eOk);
    // Both the id and the document pointer must be cleared, as neither is valid once the drawing
    // is gone; the sketch tools go off with them.
    EXPECT_TRUE(dialog.m_idSketch.isNull());
    EXPECT_EQ(dialog.m_pSketchDocument, nullptr);
    EXPECT_FALSE(dialog.GetDlgItem(CVerticalSectionDesignDlg::IDC_PULL_GRADE)->IsWindowEnabled());
}

TEST_F(DesignDlgTest, TheSeparateSketchDrawingIsReusedAndClosedWithTheDialog) {
    CVerticalSectionDesignDlg& dialog = Open();
    AcApDocument* first = curDoc();
    // This box makes the draw button put the sketch into a drawing of its own; the scripted point
    // is where it is placed.
    Step(dialog, L"check 356");
    Script(L"500000,3001000");
    Step(dialog, L"click 309");
    AcApDocument* separate = dialog.SeparateSketchDocument();
    ASSERT_NE(separate, nullptr);
    EXPECT_NE(separate, first);
    EXPECT_EQ(dialog.m_pSketchDocument, separate);
    EXPECT_EQ(suitetest::OpenDocuments().size(), 2u);
    // Going back to the first drawing makes the second draw start as the first one did, so that
    // reuse is a real choice and not just the current drawing.
    acDocManager->activateDocument(first);
    Script(L"500000,3001000");
    Step(dialog, L"click 309");
    EXPECT_EQ(dialog.SeparateSketchDocument(), separate) << "the open one is taken again";
    EXPECT_EQ(suitetest::OpenDocuments().size(), 2u);
    ASSERT_TRUE(dialog.CloseDialog());
    // Closing the dialog closes the drawing it opened, while the user's own drawing stays open.
    EXPECT_EQ(suitetest::OpenDocuments(), std::vector<AcApDocument*>{first});
}

TEST_F(DesignDlgTest, TheHintShowsCutOrFillUnsigned) {
    CVerticalSectionDesignDlg& dialog = Open();
    // A positive difference is cut, while zero and negative ones are fill. The sign is dropped and
    // the wording carries it: -0.5 reads as a fill of 0.500.
    const struct {
        double difference;
        const wchar_t* text;
    } rows[] = {{1.25, L"挖深:1.250,原地面高 101.000"}, {0, L"填高:0.000,原地面高 101.000"},
                {-0.5, L"填高:0.500,原地面高 101.000"}};
    for (const auto& row : rows) {
        dialog.ShowFillCutTip(row.difference, 101);
        CString text;
        dialog.GetDlgItemText(CVerticalSectionDesignDlg::IDC_HINT, text);
        EXPECT_EQ(text, row.text);
    }
}

// The fill and cut areas reach the hint box from their workers through the
// dialog's messages.
class FillCutWorkerTest : public DesignDlgTest {
protected:
    static CString Hint(CVerticalSectionDesignDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(CVerticalSectionDesignDlg::IDC_HINT, text);
        return text;
    }
    // The workers started so far ended and their messages dispatched.
    static void Settle(CVerticalSectionDesignDlg& dialog) {
        // Joining comes first: once the workers have ended, their messages are all queued and one
        // pump delivers them. Pumping first could miss a message posted later.
        dialog.JoinFillCutWorkers();
        ui::PumpMessages();
    }
    // A line through survey points given as offsets.
    static AcGePoint3dArray Line(std::initializer_list<std::pair<double, double>> offsets) {
        // The offsets are added to 500000, 3000000, so the lines lie at survey-sized coordinates
        // while the tests state small numbers.
        AcGePoint3dArray points;
        for (auto [x, y] : offsets)
            points.append(AcGePoint3d(500000 + x, 3000000 + y, 0));
        return points;
    }
    // Level ground 100 long, with one line peaking 2 above it and one dipping 2 below. Each
    // encloses a triangle of 100 * 2 / 2 = 100, which the arguments 1 and 10 reduce to the
    // expected 10.000.
    const AcGePoint3dArray m_ground = Line({{0, 0}, {100, 0}});
    const AcGePoint3dArray m_above = Line({{0, 0}, {50, 2}, {100, 0}});
    const AcGePoint3dArray m_below = Line({{0, 0}, {50, -2}, {100, 0}});
};

TEST_F(FillCutWorkerTest, TheListClickedWithoutARowShowsTheSketchTotals) {
    CVerticalSectionDesignDlg& dialog = Open();
    DrawThroughTheDialog();
    // Drawing may have started a worker of its own; its text is let through now so that it cannot
    // land in the hint box after the box is emptied.
    Settle(dialog);
    dialog.SetDlgItemText(CVerticalSectionDesignDlg::IDC_HINT, L"");
    Eval(L"(VSD_OnClickGCPList -1)");
    // The worker's text can arrive only when messages are pumped, so the interim text is still
    // there however fast the worker was.
    EXPECT_EQ(Hint(dialog), L"正在计算填挖方面积……");
    Settle(dialog);
    EXPECT_EQ(Hint(dialog), L"总填方面积120.000,总挖方面积0.000");
}

TEST_F(FillCutWorkerTest, OnlyTheLatestRequestsTextShows) {
    CVerticalSectionDesignDlg& dialog = Open();
    EXPECT_TRUE(dialog.StartFillCutWorker(m_ground, m_above, 1, 10));
    // The first worker is joined but its message is not dispatched, so its text is still waiting
    // when the second request starts.
    dialog.JoinFillCutWorkers();
    EXPECT_TRUE(dialog.StartFillCutWorker(m_ground, m_below, 1, 10));
    Settle(dialog);
    // Both texts were waiting at the pump; the cut figure shows that the later request won.
    EXPECT_EQ(Hint(dialog), L"总填方面积0.000,总挖方面积10.000");
    // An older request's text arriving after a newer start is dropped; the
    // newer one here has nothing to report.
    dialog.StartFillCutWorker(m_ground, m_above, 1, 10);
    dialog.JoinFillCutWorkers();
    // With an empty ground line this request yields no text, so the interim wording must stay; the
    // 10.000 of the request before it would show up if it were let through.
    dialog.StartFillCutWorker(AcGePoint3dArray(), m_above, 1, 10);
    Settle(dialog);
    EXPECT_EQ(Hint(dialog), L"正在计算填挖方面积……");
}

TEST_F(FillCutWorkerTest, ClosingDuringARunWritesNothing) {
    CVerticalSectionDesignDlg& dialog = Open();
    // Several starts in a row, none joined, make it likely that workers are still running when the
    // dialog closes.
    for (int i = 0; i < 4; ++i)
        dialog.StartFillCutWorker(m_ground, m_above, 1, 10);
    ASSERT_TRUE(dialog.CloseDialog());
    // Delivers whatever the workers had posted; with the dialog gone, those messages must do no
    // harm.
    ui::PumpMessages();
    EXPECT_EQ(VerticalSectionDesignDlg(), nullptr);
}

// The restore point dialog through VSD_Undo on a sketch with two steps:
// adding a point and raising it.
class RestorePointTest : public DesignDlgTest {
protected:
    // Takes a copy of the design at each stage: as drawn, with the added point, and with that
    // point raised. The sketch ends up with two records, and the restore dialog's row 0 leads back
    // to m_drawn and row 1 to m_added.
    void SetUp() override {
        DesignDlgTest::SetUp();
        Open();
        DrawThroughTheDialog();
        m_drawn = VerticalSectionDesignDlg()->m_sjgFile;
        Eval(L"(vsd_addgcp 1)");
        m_added = VerticalSectionDesignDlg()->m_sjgFile;
        Eval(L"(vsd_editelev 1 104.0)");
        m_raised = VerticalSectionDesignDlg()->m_sjgFile;
        Printed();
    }
    // Reads the design from the sketch and, as a side effect, sets m_records. It must be called
    // before a test compares m_records, which otherwise still holds -1.
    ZDM::CZdmSjgFile Drawn() {
        sketchtest::SketchProbe sketch;
        sketch.SetSketchId(VerticalSectionDesignDlg()->m_idSketch);
        EXPECT_TRUE(sketch.Prepare());
        m_records = sketch.OperatorRecordCount();
        return sketch.m_sjgFile;
    }
    ZDM::CZdmSjgFile m_drawn, m_added, m_raised;
    int m_records = -1;
};

TEST_F(RestorePointTest, TheFirstRowConfirmedRestoresTheDrawnDesignAndLeavesNoRecords) {
    // Chooses the first row in the list, presses OK and confirms.
    Script(L"choose 120 0\nclick 1\nyes");
    Eval(L"(vsd_undo)");
    EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(Drawn(), m_drawn));
    // Going back before the first step drops that record and the one after it, so none is left and
    // the restore button goes off.
    EXPECT_EQ(m_records, 0);
    EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(VerticalSectionDesignDlg()->m_sjgFile, m_drawn));
    EXPECT_FALSE(VerticalSectionDesignDlg()->GetDlgItem(CVerticalSectionDesignDlg::IDC_RESTORE)->IsWindowEnabled());
    // No answers are supplied, because the second undo should only report that there is no restore
    // point and open no dialog.
    Script(L"");
    Eval(L"(vsd_undo)");
    EXPECT_TRUE(Shown(L"当前设计没有还原点!"));
}

TEST_F(RestorePointTest, NoToTheConfirmationOrACancelKeepsEverything) {
    // After the no, the restore dialog is still open, so a cancel is needed to leave it.
    Script(L"choose 120 1\nclick 1\nno\ncancel");
    Eval(L"(vsd_undo)");
    EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(Drawn(), m_raised));
    EXPECT_EQ(m_records, 2);
}

TEST_F(RestorePointTest, ACancelAfterAPreviewRedrawsTheCurrentDesign) {
    // Button 397 previews the chosen state in the drawing, the empty answer ends the preview, and
    // cancel leaves the dialog.
    Script(L"choose 120 0\nclick 397\n\ncancel");
    Eval(L"(vsd_undo)");
    // The preview had drawn the earlier design over the sketch, so this fails if cancelling does
    // not draw the current one again.
    EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(Drawn(), m_raised));
    EXPECT_EQ(m_records, 2);
    EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(VerticalSectionDesignDlg()->m_sjgFile, m_raised));
}

TEST_F(RestorePointTest, TheDataPreviewShowsTheRecordsTableAndChangesNothing) {
    // Button 398 opens the data table on top; the first cancel closes the table and the second the
    // restore dialog.
    Script(L"choose 120 0\nclick 398\ncancel\ncancel");
    Eval(L"(vsd_undo)");
    const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
    // The transcript is searched for the table's caption, since a table that never opened would
    // leave the design unchanged as well.
    EXPECT_NE(std::find(lines.begin(), lines.end(), L"[dialog 254] 竖曲线数据"), lines.end());
    EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(Drawn(), m_raised));
    EXPECT_EQ(m_records, 2);
}

TEST_F(RestorePointTest, TheSecondRowRestoresTheAddedPointBeforeItWasRaised) {
    // A double click on a row stands for choosing it and pressing OK, so only the confirmation
    // follows.
    Script(L"dblclick 120 1\nyes");
    Eval(L"(vsd_undo)");
    EXPECT_TRUE(gradeworks::sketch::IsSameBgsArray(Drawn(), m_added));
    // Only the second step is undone; the record of the added point remains and can still be
    // restored from.
    EXPECT_EQ(m_records, 1);
}

// The sketch commands in a console host session: without the dialog they
// draw and change nothing, with it the sketch is drawn and a point added
// (its design line then has three vertices; a check that fails calls an
// undefined function, which fails its line).
TEST_F(DesignDlgTest, TheSketchCommandsWorkInAConsoleSessionOnceTheDialogIsOpen) {
    // The module is unloaded from this process first; each host session below is given it to load
    // for itself.
    acedArxUnload(L"gradeworks");
    // The same edits serve both runs. Group 90 of the polyline is its vertex count, 3 once a point
    // has been added between the two ends.
    const std::wstring edits =
        L"(vsd_drawsketch)\n500000,3001000\n(vsd_addgcp 1)\n"
        L"(setq vsd_line (ssget \"X\" '((0 . \"LWPOLYLINE\") (8 . \"纵草图-设计线\"))))\n"
        L"(if (not (and vsd_line (= (cdr (assoc 90 (entget (ssname vsd_line 0)))) 3))) (vsd_check_failed))\n";
    const suitetest::HostRun without =
        suitetest::RunHostScript(edits + L"QUIT\n", {L"gradeworks"}, Native(L"T:\\Prj"));
    // Without the dialog no design line is drawn, so ssget finds nothing, the check calls its
    // undefined function and the run ends with status 1.
    EXPECT_EQ(without.status, 1);
    // The extra No answers the question about saving the changed drawing on QUIT, which the run
    // without the dialog does not need.
    const suitetest::HostRun with =
        suitetest::RunHostScript(L"(zdm_design)\n" + edits + L"QUIT\nNo\n", {L"gradeworks"}, Native(L"T:\\Prj"));
    EXPECT_EQ(with.status, 0);
    for (const std::wstring& line : with.failures)
        ADD_FAILURE() << platform::WideToUtf8(line);
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
}

} // namespace
