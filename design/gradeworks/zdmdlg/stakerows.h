// The stake list's rows in the list control of a profile drawing dialog
// (the new one and the older one): shown from the settings' rows, taken
// back, the selected rows, and one row selected and scrolled to.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/zdmdlg/zdmfile.h"

#include "roadstore/kvlistctrl.h"

#include <vector>

namespace gradeworks {

// The list control's two columns "桩号" (70) and "备注" (75), full-row
// selection, grid lines and editing style 5.
void SetUpStakeRowList(CKVListCtrl& list);
// The rows shown (a list without a window is left alone).
void ShowStakeRows(CKVListCtrl& list, const std::vector<ZdmStakeRow>& rows);
// The rows taken back from the list (left as they are without a window).
void TakeStakeRows(CKVListCtrl& list, std::vector<ZdmStakeRow>& rows);
// The selected rows' indexes, top first.
std::vector<int> SelectedStakeRows(CKVListCtrl& list);
// Every row deselected.
void DeselectStakeRows(CKVListCtrl& list);
// The row selected, focused and scrolled into view.
void SelectStakeRow(CKVListCtrl& list, int row);
// The in-place edit of a cell opened with its text, the whole text selected.
void EditStakeCell(CKVListCtrl& list, int row, int column);

} // namespace gradeworks

#pragma GCC visibility pop
