// Selecting, moving and deleting items of list boxes, report-style list
// controls and combo boxes. After selecting by program, the list box and
// combo box helpers tell the parent as if the user had changed the selection.
#pragma once
#pragma GCC visibility push(default)

class CWnd;
class CListBox;
class CListCtrl;

namespace KV {

// Selects the item at `index` (below 0 clears the selection) or the first
// item that begins with `text`; false when the control or the item is missing.
bool ListBoxSelItem(CWnd* parent, int controlId, int index);
bool ListBoxSelItem(CWnd* parent, int controlId, const wchar_t* text);
bool ListBoxSelItem(CListBox* box, int index);
bool ListBoxSelItem(CListBox* box, const wchar_t* text);
// Move the selected item (its text and its data) one place; false at the end.
bool ListBoxUpItem(CListBox* box);
bool ListBoxDownItem(CListBox* box);
bool ListBoxDelItem(CListBox* box);

// Move the first selected row (all its columns and its data) one place, the
// selection going with it; false at the end or without a selection.
bool ListCtrlUpItem(CListCtrl* list);
bool ListCtrlDownItem(CListCtrl* list);
bool ListCtrlDelItem(CListCtrl* list);

bool ComboBoxSelItem(CWnd* parent, int controlId, int index);
bool ComboBoxSelItem(CWnd* parent, int controlId, const wchar_t* text);

} // namespace KV

#pragma GCC visibility pop
