// What the wall design's dialogs share: the row selection of their lists,
// the "添加"/"删除" menu over a list, and a property sheet laid over a
// frame control with its tab titles.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/propsheet.h"

#include <initializer_list>

namespace sectionwork::walldesign {

// The first selected row; -1 without one.
int FirstSelectedRow(const CListCtrl& list);
// Only the row selected (with `state`), focused and scrolled into view;
// nothing for a row outside the list.
void SelectListRow(CListCtrl& list, int row, UINT state = LVIS_SELECTED | LVIS_FOCUSED);
// The menu "添加" (addId) and "删除" (deleteId, greyed without a selected
// row) at the point, its commands sent to the owner.
void ShowRowMenu(CWnd& owner, const CListCtrl& list, CPoint point, UINT addId, UINT deleteId);
// The sheet made a child of the owner (control parent, tab stop) over the
// frame control, its last page made active and then the first (so every
// page window is made), and the tabs titled.
void PlaceSheet(CWnd& owner, CPropertySheet& sheet, int frameId, std::initializer_list<const wchar_t*> titles);

} // namespace sectionwork::walldesign

#pragma GCC visibility pop
