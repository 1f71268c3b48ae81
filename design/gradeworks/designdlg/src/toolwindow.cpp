// The grade design tool windows' shared place rules, context menu and tips.
#include "gradeworks/designdlg/toolwindow.h"

#include "gradeworks/designdlg/sectiondesigndlg.h"

#include "drafting/cadvar.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ui/menu.h"

namespace gradeworks::designdlg {

namespace {

// The pointer this near the top of the screen brings a rolled-up window
// down.
constexpr int kRollDownEdge = 5;
// The strip of a rolled-up window's bottom left on screen.
constexpr int kRolledUpStrip = 35;
// The left edge and the left corners a WM_SIZING drags (its wParam).
constexpr WPARAM kDragLeft = 1;
constexpr WPARAM kDragTopLeft = 4;
constexpr WPARAM kDragBottomLeft = 7;

// The whole menu hangs under one popup entry, whose id is 0 because a popup sends no command
// itself. The entries below it carry the dialog's command ids.
platform::ResourceTable GradeDesignMenuTable() {
    using Dlg = CVerticalSectionDesignDlg;
    platform::ResourceTable table;
    table.menus.push_back({kGradeDesignMenu,
                           {{L"纵断面设计",
                             0,
                             MF_POPUP,
                             {{L"选择草图", Dlg::ID_MENU_SELECT_SKETCH},
                              {L"绘制草图", Dlg::ID_MENU_DRAW_SKETCH},
                              {L"动态拉坡", Dlg::ID_MENU_PULL_GRADE},
                              {L"竖曲线设计", Dlg::ID_MENU_VERTICAL_CURVE},
                              {L"删除变坡点", Dlg::ID_MENU_DELETE_GCP},
                              {L"修改变坡点", Dlg::ID_MENU_MODIFY_GCP},
                              {L"增加变坡点", Dlg::ID_MENU_ADD_GCP},
                              {L"视距检查", Dlg::ID_MENU_SIGHT_DISTANCE},
                              {L"前提数据", Dlg::ID_MENU_PRE_DATA},
                              {L"保存文件", Dlg::ID_MENU_SAVE},
                              {L"导出到Excel", Dlg::ID_MENU_EXPORT},
                              {L"退出", Dlg::ID_MENU_EXIT}}}}});
    return table;
}

// Registered during static initialisation, so the menu is in place before a dialog can load it.
const platform::ResourceRegistration kGradeDesignMenuResources(GradeDesignMenuTable());

CRect ToolWindowRect(CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

} // namespace

// CMDACTIVE is a set of bits, so any nonzero value counts as a running command. The zero start
// makes the answer false if the variable is not filled in.
bool HostCommandActive() {
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    return active != 0;
}

// Lookup by command also searches submenus, so entries inside the popup can be named by id alone.
void GrayMenuItems(CMenu& menu, std::initializer_list<UINT> items) {
    for (UINT item : items)
        menu.EnableMenuItem(item, MF_BYCOMMAND | MF_GRAYED);
}

void AddToolTips(CToolTipCtrl& tips, CWnd& dialog, std::span<const ToolTipText> buttons) {
    // An existing tip window ends the call here, so repeated calls do not add the same tools
    // twice.
    if (tips.GetSafeHwnd() != nullptr || !tips.Create(&dialog)) return;
    for (const auto& [id, tip] : buttons)
        if (CWnd* button = dialog.GetDlgItem(id)) tips.AddTool(button, tip);
    tips.Activate(TRUE);
}

// Must run before the move and resize handlers take effect. m_rcInit stays as the starting place,
// while m_rcLast follows the window and is where a roll down returns it. The pointer is taken to
// be inside, so PointerEntered reports nothing until PointerLeft has returned true.
void CRollUpPlace::StartRollUp(CWnd& window) {
    m_rcInit = ToolWindowRect(window);
    m_rcLast = m_rcInit;
    m_nFixedWidth = m_rcInit.Width();
    m_bRolledUp = false;
    m_bMouseInside = true;
    m_bRollUpStarted = true;
}

bool CRollUpPlace::PointerEntered() {
    const bool entered = !m_bMouseInside;
    m_bMouseInside = true;
    return entered;
}

bool CRollUpPlace::PointerAtTopEdge() const {
    POINT at{};
    ::GetCursorPos(&at);
    // Applies to a rolled-up window alone: y from 0 to 4 answers true, 5 does not.
    return m_bRolledUp && at.y < kRollDownEdge;
}

bool CRollUpPlace::PointerLeft(CWnd& window) {
    POINT at{};
    ::GetCursorPos(&at);
    // Returns true once per departure; later calls with the pointer still outside return false.
    if (ToolWindowRect(window).PtInRect(at) || !m_bMouseInside) return false;
    m_bMouseInside = false;
    return true;
}

bool CRollUpPlace::RollUpWindow(CWnd& window) {
    // A window dragged below its starting top stays open: with a starting top of 100, one at 140
    // is refused and one at 100 or 60 rolls up.
    if (ToolWindowRect(window).top > m_rcInit.top) return false;
    // Set before the move, so that a WindowMoved call caused by it leaves m_rcLast at the open
    // position.
    m_bRolledUp = true;
    // The bottom edge lands at 35: a window 400 high gets its top at -365.
    window.SetWindowPos(nullptr, m_rcLast.left, kRolledUpStrip - m_rcLast.Height(), 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void CRollUpPlace::RollDownWindow(CWnd& window) {
    window.SetWindowPos(nullptr, m_rcLast.left, m_rcLast.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Cleared after the move, since m_rcLast already holds the place being restored.
    m_bRolledUp = false;
}

void CRollUpPlace::WindowMoved(CWnd& window) {
    if (m_bRollUpStarted && !m_bRolledUp) m_rcLast = ToolWindowRect(window);
}

void CRollUpPlace::WindowResized(CWnd& window) {
    if (m_bRollUpStarted) m_rcLast = ToolWindowRect(window);
}

// Holds the edge opposite the dragged one still. With a fixed width of 300, dragging the left edge
// with right at 900 puts left back to 600. Before StartRollUp the width may not be known, and a
// width of zero or less leaves the rectangle alone.
void CRollUpPlace::KeepWidth(WPARAM edge, RECT* rect) const {
    if (rect == nullptr || m_nFixedWidth <= 0) return;
    if (edge == kDragLeft || edge == kDragTopLeft || edge == kDragBottomLeft)
        rect->left = rect->right - m_nFixedWidth;
    else
        rect->right = rect->left + m_nFixedWidth;
}

} // namespace gradeworks::designdlg
