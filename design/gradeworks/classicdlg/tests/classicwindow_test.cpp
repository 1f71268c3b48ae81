// The classic dialog's window: rolled up to the top of the screen when the
// pointer leaves it and down when the pointer touches the top, left where it
// is once dragged down; its width kept while a border is dragged; its
// context menu grayed by the sketch and the selected row, and its items
// running the tools.
#include "classictest.h"
#include "gradewindowtest.h"

#include "testkit/dialogsteps.h"

#include "base/winconst.h"
#include "hostui/acui.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlg;
using classictest::SqxDlgTest;

using gradewindowtest::PointerLeaves;
using gradewindowtest::Window;

class SqxWindowTest : public SqxDlgTest {
protected:
    static CString Title(CSqxDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(CSqxDlg::IDC_TITLE, text);
        return text;
    }
};

TEST_F(SqxWindowTest, LeavingRollsTheDialogUpAndTheTopOfTheScreenBringsItDown) {
    CSqxDlg& dialog = Open();
    const CRect first = Window(dialog);
    ASSERT_GT(first.Height(), 35);
    EXPECT_TRUE(PointerLeaves(dialog));
    EXPECT_TRUE(dialog.m_bRolledUp);
    EXPECT_EQ(Window(dialog).bottom, 35);
    EXPECT_EQ(Window(dialog).Height(), first.Height());
    EXPECT_EQ(Title(dialog), L"纵断面竖曲线设计");
    // Asked again with the pointer still away: it had left already.
    EXPECT_FALSE(hostui::KeepsFocus(dialog.GetSafeHwnd()));
    // A move away from the top changes nothing; at the top it comes down.
    ::SetCursorPos(first.left + 10, 20);
    dialog.SendMessage(WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(dialog.m_bRolledUp);
    ::SetCursorPos(first.left + 10, 2);
    dialog.SendMessage(WM_MOUSEMOVE, 0, 0);
    EXPECT_FALSE(dialog.m_bRolledUp);
    EXPECT_EQ(Window(dialog), first);
    // While a vertical curve is dragged it stays up.
    EXPECT_TRUE(PointerLeaves(dialog));
    dialog.m_bVcDesignRunning = true;
    ::SetCursorPos(first.left + 10, 2);
    dialog.SendMessage(WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(dialog.m_bRolledUp);
    dialog.m_bVcDesignRunning = false;
}

TEST_F(SqxWindowTest, ADialogDraggedDownIsNotRolledUp) {
    CSqxDlg& dialog = Open();
    const CRect first = Window(dialog);
    dialog.SetWindowPos(nullptr, first.left, first.top + 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    PointerLeaves(dialog);
    EXPECT_FALSE(dialog.m_bRolledUp);
    EXPECT_EQ(Window(dialog).top, first.top + 40);
    EXPECT_EQ(dialog.m_rcLast.top, first.top + 40);
}

TEST_F(SqxWindowTest, TheToolButtonsHaveTheirTipsAndTheListTipWaitsForACellEdit) {
    CSqxDlg& dialog = Open();
    EXPECT_EQ(dialog.m_toolTips.GetToolCount(), 10);
    EXPECT_TRUE(dialog.m_toolTips.IsActive());
    CString tip;
    dialog.m_toolTips.GetText(tip, dialog.GetDlgItem(CSqxDlg::IDC_DRAW_SKETCH));
    EXPECT_EQ(tip, L"绘制草图");
    dialog.m_toolTips.GetText(tip, dialog.GetDlgItem(CSqxDlg::IDC_EXPORT));
    EXPECT_EQ(tip, L"导出到Excel");
    EXPECT_FALSE(dialog.m_tipCtrl.IsActive());
    EXPECT_EQ(dialog.m_tipCtrl.GetDelayTime(TTDT_INITIAL), 500);
}

TEST_F(SqxWindowTest, DraggingABorderKeepsTheWidth) {
    gradewindowtest::ExpectWidthKept(Open());
}

TEST_F(SqxWindowTest, TheContextMenuGraysWhatCannotRunAndItsItemsRunTheTools) {
    CSqxDlg& dialog = Open();
    dialog.m_sjgFile = ThreePoints();
    dialog.FillGcpList();
    const struct {
        const char* label;
        bool sketch;
        int row;
        bool pick;
        std::vector<UINT> grayed;
    } rows[] = {
        {"no sketch, no row", false, -1, false, {443, 444, 447, 445, 446}},
        {"sketch, no row", true, -1, false, {444, 445, 446}},
        {"sketch, interior row", true, 1, false, {}},
        {"no sketch, the end row", false, 2, false, {443, 444, 447, 445, 446}},
        {"no sketch, pick mode", false, -1, true, {443, 444, 447}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        dialog.m_bSketchDrawn = row.sketch;
        dialog.m_bTuMianDianQuBPD = row.pick ? TRUE : FALSE;
        dialog.m_listGcp.SetItemState(-1, 0, LVIS_SELECTED);
        if (row.row >= 0) dialog.m_listGcp.SetItemState(row.row, LVIS_SELECTED, LVIS_SELECTED);
        CAcModuleResourceOverride resources;
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(209));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        dialog.UpdateMenuState(popup);
        for (UINT item : {441u, 442u, 443u, 444u, 445u, 446u, 447u, 448u, 32782u}) {
            const bool grayed = (popup->GetMenuState(item, MF_BYCOMMAND) & MF_GRAYED) != 0;
            EXPECT_EQ(grayed, std::find(row.grayed.begin(), row.grayed.end(), item) != row.grayed.end()) << item;
        }
        menu.DestroyMenu();
    }
    // The menu's exit over the list: the save question of the exit.
    const size_t from = TranscriptSize();
    Script(L"menu 448\nno");
    dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.m_listGcp.GetSafeHwnd()), 0);
    EXPECT_TRUE(Shown(L"设计结果尚未保存，要保存吗?", from));
    EXPECT_EQ(SqxDlg(), nullptr);
}

} // namespace
