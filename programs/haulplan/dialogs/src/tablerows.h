// What the allocation program's table dialogs share: the right-click menu
// "操作" (add a row, delete a row), the look and editing of their lists,
// numbers read from and written into cells, the message boxes, and the check
// of consecutive stake ranges.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"

#include "base/dialogstyle.h"
#include "mfc/cstring.h"

namespace haulplan {

inline constexpr UINT kTableMenu = 162;
inline constexpr UINT kAddRowCommand = 32801;
inline constexpr UINT kDeleteRowCommand = 32802;
// The style of a dialog's table: a report list with a border.
inline constexpr DWORD kTableList = platform::dialogstyle::kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT;

// The cell of a list's edit notification (LVN_BEGINLABELEDIT,
// LVN_ENDLABELEDIT) and its text, never null.
struct EditedCell {
    int row;
    int column;
    const wchar_t* text;
};
EditedCell CellOf(const NMHDR* header);

// Editing style 5 (a click on a cell asks the dialog for an editor) in the
// program's look (odd rows shaded), full-row selection and grid lines, no
// sorting by a header click.
void SetUpTableList(CKVListCtrl& list);
// The leading number of the cell's text; 0 when the text does not begin
// with a number.
double CellNumber(const CListCtrl& list, int row, int column);
// "%.3f".
CString Fixed3(double value);
// A message box captioned "Tarvel提示" with the icon.
void Tell(CWnd& owner, const CString& text, UINT icon);
// The first popup of the menu "操作" at the cursor, for the owner.
void ShowTableMenu(CWnd& owner);
// Columns 0 and 1 of each row are a stake range: each must end after it
// starts, and neighbouring rows must not overlap (touching is allowed).
// False after the message naming the first row at fault.
bool ValidateStakeRanges(CWnd& owner, const CListCtrl& list);

} // namespace haulplan

#pragma GCC visibility pop
