// The classic dialog's window: rolled up to the top of the screen when the
// pointer leaves it and down again when the pointer touches the top, its
// width kept while its borders are dragged, the context menu over it and
// its list, and its end.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "drafting/cadvar.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acedpickers.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"
#include "win/window.h"

#include <array>

namespace gradeworks::classicdlg {

namespace {

// The pointer this near the top of the screen brings the dialog down; the
// window this near its first top rolls up.
constexpr int kSqxRollEdge = 5;
// The strip of the rolled-up dialog's bottom left on screen.
constexpr int kSqxRollStrip = 35;
constexpr UINT kSqxContextMenu = 209;
// The left edge and the left corners a WM_SIZING drags (its wParam).
constexpr WPARAM kSqxSizingLeft = 1;
constexpr WPARAM kSqxSizingTopLeft = 4;
constexpr WPARAM kSqxSizingBottomLeft = 7;

// The list's context menu, the sketch design dialog's: the items the
// classic dialog does not handle (选择草图, 修改变坡点, 导出到Excel) do
// nothing here.
platform::ResourceTable SqxMenuTable() {
    using Dlg = CSqxDlg;
    platform::ResourceTable table;
    table.menus.push_back({kSqxContextMenu,
                           {{L"纵断面设计",
                             0,
                             MF_POPUP,
                             {{L"前提数据", Dlg::ID_MENU_PRE_DATA},
                              {L"绘制草图", Dlg::ID_MENU_DRAW_SKETCH},
                              {L"选择草图", Dlg::ID_MENU_SELECT_SKETCH},
                              {L"动态拉坡", Dlg::ID_MENU_PULL_GRADE},
                              {L"竖曲线设计", Dlg::ID_MENU_VERTICAL_CURVE},
                              {L"增加变坡点", Dlg::ID_MENU_ADD_GCP},
                              {L"删除变坡点", Dlg::ID_MENU_DELETE_GCP},
                              {L"修改变坡点", Dlg::ID_MENU_MODIFY_GCP},
                              {L"视距检查", Dlg::ID_MENU_SIGHT_DISTANCE},
                              {L"保存文件", Dlg::ID_MENU_SAVE},
                              {L"导出到Excel", Dlg::ID_MENU_EXPORT},
                              {L"退出", Dlg::ID_MENU_EXIT}}}}});
    return table;
}

const platform::ResourceRegistration kSqxMenuResources(SqxMenuTable());

bool SqxHostCommandRuns() {
    int active = 0;
    KV::GetCADVar(L"CMDACTIVE", active);
    return active != 0;
}

int SqxPointerY() {
    POINT at{};
    ::GetCursorPos(&at);
    return at.y;
}

} // namespace

void CSqxDlg::RollUp() {
    CRect window;
    GetWindowRect(&window);
    if (window.top > m_rcInit.top) return;
    m_bRolledUp = true;
    SetWindowPos(nullptr, m_rcLast.left, kSqxRollStrip - m_rcLast.Height(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetDlgItemText(IDC_TITLE, L"纵断面竖曲线设计");
}

void CSqxDlg::RollDown() {
    SetWindowPos(nullptr, m_rcLast.left, m_rcLast.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetDlgItemText(IDC_HINT, m_strTotalFillCut);
    UpdateData(FALSE);
}

void CSqxDlg::BringDownAtTopEdge() {
    if (m_bRolledUp && !m_bVcDesignRunning && SqxPointerY() < kSqxRollEdge) {
        RollDown();
        m_bRolledUp = false;
    }
}

BOOL CSqxDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_MOUSEMOVE) {
        if (!m_bMouseInside) {
            SetActiveWindow();
            m_bMouseInside = true;
        }
        BringDownAtTopEdge();
    }
    if (m_tipCtrl.GetSafeHwnd() != nullptr) m_tipCtrl.RelayEvent(msg);
    if (m_toolTips.GetSafeHwnd() != nullptr) m_toolTips.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CSqxDlg::OnMouseMove(UINT flags, CPoint point) {
    BringDownAtTopEdge();
    m_bMouseInside = true;
    CAcUiDialog::OnMouseMove(flags, point);
}

LRESULT CSqxDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    const bool wasInside = m_bMouseInside;
    POINT at{};
    ::GetCursorPos(&at);
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(at) && m_bMouseInside) {
        m_bMouseInside = false;
        // A window the user dragged down stays where it is.
        if (window.top - m_rcInit.top < kSqxRollEdge) {
            m_bRolledUp = true;
            RollUp();
        }
        SetFocus();
    }
    return wasInside ? TRUE : FALSE;
}

void CSqxDlg::OnMove(int x, int y) {
    CAcUiDialog::OnMove(x, y);
    if (m_bInitialised && !m_bRolledUp) GetWindowRect(&m_rcLast);
}

void CSqxDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    if (m_bInitialised) GetWindowRect(&m_rcLast);
}

LRESULT CSqxDlg::OnSizingWindow(WPARAM edge, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (rect == nullptr || m_nFixedWidth <= 0) return TRUE;
    if (edge == kSqxSizingLeft || edge == kSqxSizingTopLeft || edge == kSqxSizingBottomLeft)
        rect->left = rect->right - m_nFixedWidth;
    else
        rect->right = rect->left + m_nFixedWidth;
    return TRUE;
}

void CSqxDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (wnd == nullptr || (wnd->GetSafeHwnd() != GetSafeHwnd() && wnd->GetSafeHwnd() != m_listGcp.GetSafeHwnd()))
        return;
    if (SqxHostCommandRuns()) {
        KV::ShowMessage(L"请先结束当前CAD命令,再进行操作!", L"");
        return;
    }
    CAcModuleResourceOverride resources;
    CMenu menu;
    if (!menu.LoadMenu(kSqxContextMenu)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        UpdateMenuState(popup);
        UpdateButtonState();
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    menu.DestroyMenu();
}

void CSqxDlg::UpdateMenuState(CMenu* menu) {
    if (menu == nullptr || SqxHostCommandRuns()) return;
    auto gray = [menu](std::initializer_list<UINT> items) {
        for (UINT item : items)
            menu->EnableMenuItem(item, MF_BYCOMMAND | MF_GRAYED);
    };
    if (!m_bSketchDrawn) gray({ID_MENU_PULL_GRADE, ID_MENU_VERTICAL_CURVE, ID_MENU_SAVE});
    if (!IsInteriorRowSelected() && !m_bTuMianDianQuBPD)
        gray({ID_MENU_VERTICAL_CURVE, ID_MENU_SIGHT_DISTANCE, ID_MENU_DELETE_GCP});
}

BOOL CSqxDlg::DestroyWindow() {
    KV::ClearAcadCmdLine();
    acedPostCommandPrompt();
    // The band's texts stay in the drawing.
    m_arrStakeLabels.RemoveAll();
    return CAcUiDialog::DestroyWindow();
}

} // namespace gradeworks::classicdlg
