// The wall design's dialogs' shared list and sheet handling.
#include "walldialogs.h"

#include "ui/menu.h"

namespace sectionwork::walldesign {

int FirstSelectedRow(const CListCtrl& list) {
    POSITION pos = list.GetFirstSelectedItemPosition();
    return pos != nullptr ? list.GetNextSelectedItem(pos) : -1;
}

void SelectListRow(CListCtrl& list, int row, UINT state) {
    if (row < 0 || row >= list.GetItemCount()) return;
    // Index -1 addresses all rows. Clearing them first also means that selecting the row already
    // selected counts as a fresh change, so handlers of LVN_ITEMCHANGED run again.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(row, state, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(row, FALSE);
}

// The point is in screen coordinates, as TrackPopupMenu expects. The chosen command arrives at the
// owner as WM_COMMAND.
void ShowRowMenu(CWnd& owner, const CListCtrl& list, CPoint point, UINT addId, UINT deleteId) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, addId, L"添加");
    menu.AppendMenu(MF_STRING | (FirstSelectedRow(list) < 0 ? MF_GRAYED : 0), deleteId, L"删除");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, &owner);
}

void PlaceSheet(CWnd& owner, CPropertySheet& sheet, int frameId, std::initializer_list<const wchar_t*> titles) {
    sheet.Create(&owner, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    if (CWnd* place = owner.GetDlgItem(frameId)) {
        RECT r{};
        place->GetWindowRect(&r);
        // The frame's rectangle comes in screen coordinates, but a child window is moved in its
        // parent's client coordinates.
        owner.ScreenToClient(&r);
        sheet.MoveWindow(&r);
    }
    if (sheet.GetPageCount() > 1) sheet.SetActivePage(sheet.GetPageCount() - 1);
    sheet.SetActivePage(0);
    if (CTabCtrl* tabs = sheet.GetTabControl()) {
        int i = 0;
        // Titles are matched to tabs by position, so they must be given in the order of the pages.
        for (const wchar_t* title : titles) {
            TCITEM item{};
            item.mask = TCIF_TEXT;
            // SetItem only reads the text; the structure's pointer is non-const because it also
            // serves for retrieval.
            item.pszText = const_cast<wchar_t*>(title);
            tabs->SetItem(i++, &item);
        }
    }
}

} // namespace sectionwork::walldesign
