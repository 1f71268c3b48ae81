// List box, list control and combo box item helpers.
#include "commonkit/listhelpers.h"

#include "base/winconst.h"
#include "ui/controls.h"
#include "win/window.h"

#include <vector>

namespace {

struct Kind {
    UINT getCount, setCurSel, selectString;
    int error;
    UINT selChange;
};
constexpr Kind kListBox{LB_GETCOUNT, LB_SETCURSEL, LB_SELECTSTRING, LB_ERR, LBN_SELCHANGE};
constexpr Kind kComboBox{CB_GETCOUNT, CB_SETCURSEL, CB_SELECTSTRING, CB_ERR, CBN_SELCHANGE};

// The selection-change notice, sent to the parent as the control would.
void Notify(HWND parent, int id, UINT code) {
    if (parent) SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(parent));
}

bool SelectByIndex(HWND parent, HWND control, int id, int index, const Kind& kind) {
    if (!parent || !control) return false;
    int count = static_cast<int>(SendMessage(control, kind.getCount, 0, 0));
    if (index >= count) return false;
    SendMessage(control, kind.setCurSel, static_cast<WPARAM>(index < 0 ? -1 : index), 0);
    Notify(parent, id, kind.selChange);
    return true;
}

bool SelectByText(HWND parent, HWND control, int id, const wchar_t* text, const Kind& kind) {
    if (!parent || !control || !text) return false;
    LRESULT found =
        SendMessage(control, kind.selectString, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    if (found == kind.error) return false;
    Notify(parent, id, kind.selChange);
    return true;
}

HWND Item(CWnd* parent, int id) {
    return parent && parent->GetSafeHwnd() ? GetDlgItem(parent->GetSafeHwnd(), id) : nullptr;
}

HWND ParentOf(CWnd* control) {
    return control && control->GetSafeHwnd() ? GetParent(control->GetSafeHwnd()) : nullptr;
}

void SelectAndNotify(CListBox* box, int index) {
    box->SetCurSel(index);
    Notify(ParentOf(box), box->GetDlgCtrlID(), LBN_SELCHANGE);
}

// Moves the selected item by `step` (-1 up, +1 down).
bool MoveListBoxItem(CListBox* box, int step) {
    if (!box || !box->GetSafeHwnd()) return false;
    int sel = box->GetCurSel();
    if (sel < 0) return false;
    int target = sel + step;
    if (target < 0 || target >= box->GetCount()) {
        SelectAndNotify(box, sel);
        return false;
    }
    CString text;
    box->GetText(sel, text);
    DWORD_PTR data = box->GetItemData(sel);
    box->DeleteString(static_cast<UINT>(sel));
    box->InsertString(target, text);
    box->SetItemData(target, data);
    SelectAndNotify(box, target);
    return true;
}

int FirstSelected(CListCtrl* list) {
    return list && list->GetSafeHwnd() ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void SelectRow(CListCtrl* list, int row) {
    list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->SetFocus();
    list->EnsureVisible(row, FALSE);
}

int ColumnCount(CListCtrl* list) {
    CHeaderCtrl* header = list->GetHeaderCtrl();
    int columns = header ? header->GetItemCount() : 0;
    return columns > 0 ? columns : 1;
}

bool MoveListCtrlRow(CListCtrl* list, int step) {
    int sel = FirstSelected(list);
    if (sel < 0) return false;
    int target = sel + step;
    if (target < 0 || target >= list->GetItemCount()) {
        SelectRow(list, sel);
        return false;
    }
    for (int col = 0; col < ColumnCount(list); ++col) {
        CString a = list->GetItemText(sel, col);
        CString b = list->GetItemText(target, col);
        list->SetItemText(sel, col, b);
        list->SetItemText(target, col, a);
    }
    DWORD_PTR dataA = list->GetItemData(sel);
    list->SetItemData(sel, list->GetItemData(target));
    list->SetItemData(target, dataA);
    list->SetItemState(sel, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SelectRow(list, target);
    return true;
}

} // namespace

namespace KV {

bool ListBoxSelItem(CWnd* parent, int controlId, int index) {
    return SelectByIndex(parent ? parent->GetSafeHwnd() : nullptr, Item(parent, controlId), controlId, index,
                         kListBox);
}

bool ListBoxSelItem(CWnd* parent, int controlId, const wchar_t* text) {
    return SelectByText(parent ? parent->GetSafeHwnd() : nullptr, Item(parent, controlId), controlId, text,
                        kListBox);
}

bool ListBoxSelItem(CListBox* box, int index) {
    if (!box) return false;
    return SelectByIndex(ParentOf(box), box->GetSafeHwnd(), box->GetDlgCtrlID(), index, kListBox);
}

bool ListBoxSelItem(CListBox* box, const wchar_t* text) {
    if (!box) return false;
    return SelectByText(ParentOf(box), box->GetSafeHwnd(), box->GetDlgCtrlID(), text, kListBox);
}

bool ListBoxUpItem(CListBox* box) {
    return MoveListBoxItem(box, -1);
}

bool ListBoxDownItem(CListBox* box) {
    return MoveListBoxItem(box, +1);
}

bool ListBoxDelItem(CListBox* box) {
    if (!box || !box->GetSafeHwnd()) return false;
    int sel = box->GetCurSel();
    if (sel < 0) return false;
    box->DeleteString(static_cast<UINT>(sel));
    int count = box->GetCount();
    if (count > 0) SelectAndNotify(box, sel < count ? sel : count - 1);
    return true;
}

bool ListCtrlUpItem(CListCtrl* list) {
    return MoveListCtrlRow(list, -1);
}

bool ListCtrlDownItem(CListCtrl* list) {
    return MoveListCtrlRow(list, +1);
}

bool ListCtrlDelItem(CListCtrl* list) {
    int sel = FirstSelected(list);
    if (sel < 0) return false;
    list->DeleteItem(sel);
    int count = list->GetItemCount();
    if (count > 0) SelectRow(list, sel < count ? sel : count - 1);
    return true;
}

bool ComboBoxSelItem(CWnd* parent, int controlId, int index) {
    return SelectByIndex(parent ? parent->GetSafeHwnd() : nullptr, Item(parent, controlId), controlId, index,
                         kComboBox);
}

bool ComboBoxSelItem(CWnd* parent, int controlId, const wchar_t* text) {
    return SelectByText(parent ? parent->GetSafeHwnd() : nullptr, Item(parent, controlId), controlId, text,
                        kComboBox);
}

} // namespace KV
