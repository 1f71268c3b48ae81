// The vertical section design dialog's window: rolled up to the top of the
// screen when the pointer leaves it and down again when the pointer touches
// the top, its width kept while a border is dragged, the context menu over
// it and its list, and the tips relayed.
#include "gradeworks/designdlg/sectiondesigndlg.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "ui/menu.h"
#include "win/msgbox.h"

namespace gradeworks::designdlg {

void CVerticalSectionDesignDlg::RollUp() {
    // The check window is placed again only when the roll-up reports that it was done.
    if (RollUpWindow(*this)) PlaceCheckWindow();
}

void CVerticalSectionDesignDlg::RollDown() {
    RollDownWindow(*this);
    PlaceCheckWindow();
    // The members are written over the controls here, so input that UpdateData(TRUE) has not yet
    // read is replaced by the members' values.
    UpdateData(FALSE);
}

void CVerticalSectionDesignDlg::TrackPointer() {
    if (PointerEntered()) SetActiveWindow();
    // The edge is tested on every move, not just on entering, so a rolled-up window comes down as
    // soon as the pointer reaches the top.
    if (PointerAtTopEdge()) RollDown();
}

BOOL CVerticalSectionDesignDlg::PreTranslateMessage(MSG* msg) {
    // Mouse moves over a child control go to that control and not to OnMouseMove, so they are
    // caught here before they are dispatched.
    if (msg->message == WM_MOUSEMOVE) TrackPointer();
    if (m_toolTips.GetSafeHwnd() != nullptr) m_toolTips.RelayEvent(msg);
    // The cell tip may be missing: OnInitDialog creates it only after the project folder has been
    // found.
    if (m_tipCtrl.GetSafeHwnd() != nullptr) m_tipCtrl.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CVerticalSectionDesignDlg::OnMouseMove(UINT flags, CPoint point) {
    TrackPointer();
    CAcUiDialog::OnMouseMove(flags, point);
}

LRESULT CVerticalSectionDesignDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // The flag is read before PointerLeft can change it, so the answer to the host tells where the
    // pointer was when the message came. TRUE keeps the focus in the dialog, FALSE lets the
    // drawing take it.
    const bool wasInside = m_bMouseInside;
    if (PointerLeft(*this)) {
        RollUp();
        SetFocus();
    }
    return wasInside ? TRUE : FALSE;
}

void CVerticalSectionDesignDlg::OnMove(int x, int y) {
    CAcUiDialog::OnMove(x, y);
    WindowMoved(*this);
    PlaceCheckWindow();
}

void CVerticalSectionDesignDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    WindowResized(*this);
    PlaceCheckWindow();
}

void CVerticalSectionDesignDlg::OnDestroy() {
    // CloseDialog has already done this on the ordinary way out, but
    // DestroyVerticalSectionDesignDlg reaches the check window only through here.
    DestroyCheckWindow();
    CAcUiDialog::OnDestroy();
}

LRESULT CVerticalSectionDesignDlg::OnSizingWindow(WPARAM edge, LPARAM rect) {
    // For WM_SIZING the second parameter points to the rectangle being dragged; changing it in
    // place and answering TRUE makes Windows use the changed one.
    KeepWidth(edge, reinterpret_cast<RECT*>(rect));
    return TRUE;
}

void CVerticalSectionDesignDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    // The menu belongs to the dialog's own surface and the point list; a right click on another
    // control is ignored.
    if (wnd == nullptr || (wnd->GetSafeHwnd() != GetSafeHwnd() && wnd->GetSafeHwnd() != m_gcpList.GetSafeHwnd()))
        return;
    if (HostCommandActive()) {
        ::MessageBox(GetSafeHwnd(), L"请先结束当前AutoCAD命令，再进行操作。", L"Tarvel提示",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The override must be in force while the menu is loaded, or it would be looked for in the
    // host's resources.
    CAcModuleResourceOverride resources;
    CMenu menu;
    if (!menu.LoadMenu(kGradeDesignMenu)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        UpdateMenuState(*popup);
        UpdateButtons();
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    }
    menu.DestroyMenu();
}

void CVerticalSectionDesignDlg::UpdateMenuState(CMenu& menu) {
    if (m_idSketch.isNull() || !m_idSketch.isValid())
        GrayMenuItems(menu, {ID_MENU_PULL_GRADE, ID_MENU_VERTICAL_CURVE, ID_MENU_DELETE_GCP, ID_MENU_MODIFY_GCP,
                             ID_MENU_ADD_GCP, ID_MENU_SIGHT_DISTANCE, ID_MENU_SAVE, ID_MENU_EXPORT});
    const int row = SelectedRow();
    // Only an inner row can carry a vertical curve. With 5 rows these are rows 1 to 3; row 0, row
    // 4 and -1 for no selection are not.
    const bool middle = row > 0 && row + 1 < m_gcpList.GetItemCount();
    // In pick mode the point is taken from the drawing, so the three point tools stay usable
    // without an inner row. UpdateButtons applies the same rule to the buttons and must be changed
    // together with this one.
    if (!middle && IsDlgButtonChecked(IDC_PICK_MODE) != BST_CHECKED)
        GrayMenuItems(menu, {ID_MENU_VERTICAL_CURVE, ID_MENU_SIGHT_DISTANCE, ID_MENU_DELETE_GCP});
}

} // namespace gradeworks::designdlg
