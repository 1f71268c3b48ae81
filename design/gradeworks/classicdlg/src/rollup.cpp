// The classic dialog's window: rolled up to the top of the screen when the
// pointer leaves it and down again when the pointer touches the top, its
// width kept while its borders are dragged, the context menu over it and
// its list, and its end.
#include "gradeworks/classicdlg/sqxdlg.h"

#include "gradeworks/designdlg/toolwindow.h"

#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "ed/acedpickers.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"
#include "win/window.h"

namespace gradeworks::classicdlg {

namespace {

// A window dragged down this far from its first top stays where it is.
constexpr int kSqxRollDragEdge = 5;

} // namespace

void CSqxDlg::RollUp() {
    if (RollUpWindow(*this)) SetDlgItemText(IDC_TITLE, L"纵断面竖曲线设计");
}

void CSqxDlg::RollDown() {
    RollDownWindow(*this);
    SetDlgItemText(IDC_HINT, m_strTotalFillCut);
    UpdateData(FALSE);
}

void CSqxDlg::BringDownAtTopEdge() {
    if (!m_bVcDesignRunning && PointerAtTopEdge()) RollDown();
}

BOOL CSqxDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_MOUSEMOVE) {
        if (PointerEntered()) SetActiveWindow();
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
    if (PointerLeft(*this)) {
        CRect window;
        GetWindowRect(&window);
        // A window the user dragged down stays where it is.
        if (window.top - m_rcInit.top < kSqxRollDragEdge) {
            m_bRolledUp = true;
            RollUp();
        }
        SetFocus();
    }
    return wasInside ? TRUE : FALSE;
}

void CSqxDlg::OnMove(int x, int y) {
    CAcUiDialog::OnMove(x, y);
    WindowMoved(*this);
}

void CSqxDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    WindowResized(*this);
}

LRESULT CSqxDlg::OnSizingWindow(WPARAM edge, LPARAM lParam) {
    KeepWidth(edge, reinterpret_cast<RECT*>(lParam));
    return TRUE;
}

void CSqxDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (wnd == nullptr || (wnd->GetSafeHwnd() != GetSafeHwnd() && wnd->GetSafeHwnd() != m_listGcp.GetSafeHwnd()))
        return;
    if (designdlg::HostCommandActive()) {
        KV::ShowMessage(L"请先结束当前CAD命令,再进行操作!", L"");
        return;
    }
    CAcModuleResourceOverride resources;
    CMenu menu;
    if (!menu.LoadMenu(designdlg::kGradeDesignMenu)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        UpdateMenuState(popup);
        UpdateButtonState();
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    menu.DestroyMenu();
}

void CSqxDlg::UpdateMenuState(CMenu* menu) {
    if (menu == nullptr || designdlg::HostCommandActive()) return;
    if (!m_bSketchDrawn) designdlg::GrayMenuItems(*menu, {ID_MENU_PULL_GRADE, ID_MENU_VERTICAL_CURVE, ID_MENU_SAVE});
    if (!IsInteriorRowSelected() && !m_bTuMianDianQuBPD)
        designdlg::GrayMenuItems(*menu, {ID_MENU_VERTICAL_CURVE, ID_MENU_SIGHT_DISTANCE, ID_MENU_DELETE_GCP});
}

BOOL CSqxDlg::DestroyWindow() {
    KV::ClearAcadCmdLine();
    acedPostCommandPrompt();
    // The band's texts stay in the drawing.
    m_arrStakeLabels.RemoveAll();
    return CAcUiDialog::DestroyWindow();
}

} // namespace gradeworks::classicdlg
