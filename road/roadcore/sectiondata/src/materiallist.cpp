/*
 * Shows slope protection materials in an editable list control and reads them back. The setup
 * functions create the columns, ShowMaterialRows fills the rows from an array, and
 * ListedMaterialRows builds a new array from the cell texts. Between the two, the begin and end
 * edit handlers serve the control's in-place editing. No state is kept here: the cells hold the
 * values, so the column order set up must match the column constants used for reading and writing.
 */
#include "roadcore/sectiondata/materiallist.h"

#include "roadcore/frame/numlists.h"
#include "roadstore/superedit.h"

#include "base/crt.h"

#include <cmath>

namespace {

constexpr int kMaterialNameColumn = 0;
constexpr int kMaterialUnitColumn = 1;
constexpr int kMaterialUsageColumn = 2;
// Usages shown empty below this.
constexpr double kMaterialZeroUsage = 0.001;

} // namespace

namespace slopeprotection {

void SetUpEditList(CKVListCtrl& list, std::initializer_list<EditListColumn> columns) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.EnableSort(0);
    int column = 0;
    for (const EditListColumn& c : columns)
        list.InsertColumn(column++, c.caption, LVCFMT_CENTER, c.width);
}

void SetUpMaterialList(CKVListCtrl& list, int usageWidth) {
    SetUpEditList(list, {{L"材料名称", 60}, {L"材料单位", 60}, {L"每平米用量", usageWidth}});
}

// Clears the list even for a null array, so rows of an earlier choice do not stay.
void ShowMaterialRows(CKVListCtrl& list, const HuPoCaiLiaoArray* materials, int decimals) {
    list.DeleteAllItems();
    if (materials == nullptr) return;
    for (INT_PTR i = 0; i < materials->GetSize(); ++i) {
        const HuPoCaiLiao& material = materials->GetAt(i);
        const int row = list.InsertItem(static_cast<int>(i), material.name);
        list.SetItemText(row, kMaterialUnitColumn, material.unit);
        // The absolute value is tested, so 0.0004 and -0.0004 both give an empty cell.
        list.SetItemText(row, kMaterialUsageColumn,
                         std::fabs(material.usage) < kMaterialZeroUsage
                             ? CString()
                             : DL::ConvertDoubleToString(material.usage, decimals));
    }
}

// A usage comes back as the cell shows it, with the decimals chosen for display, not as the number
// first stored.
HuPoCaiLiaoArray ListedMaterialRows(const CKVListCtrl& list) {
    HuPoCaiLiaoArray materials;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        HuPoCaiLiao material;
        material.name = list.GetItemText(row, kMaterialNameColumn);
        material.unit = list.GetItemText(row, kMaterialUnitColumn);
        material.usage = platform::ParseDouble(list.GetItemText(row, kMaterialUsageColumn).GetString());
        materials.Add(material);
    }
    return materials;
}

void BeginMaterialEdit(CKVListCtrl& list, NMHDR* header) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    CSuperEdit* edit = list.ShowInPlaceEdit(row, column, list.GetItemText(row, column));
    // Name and unit keep the plain text editor; the number input is set up for the usage column
    // alone.
    if (edit == nullptr || column != kMaterialUsageColumn) return;
    edit->SetSel(0, -1);
    edit->SetInputFloat(0, 0, 1e30, 1, 1, L"每平米用量");
}

bool EndMaterialEdit(CKVListCtrl& list, NMHDR* header) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means the edit was cancelled, so the cell keeps its content.
    if (row < 0 || row >= list.GetItemCount() || info->item.pszText == nullptr) return false;
    CString text = info->item.pszText;
    // Applies the same limit as ShowMaterialRows, so a typed 0 and a loaded 0 look alike.
    if (column == kMaterialUsageColumn && std::fabs(platform::ParseDouble(text.GetString())) < kMaterialZeroUsage)
        text.Empty();
    list.SetItemText(row, column, text);
    return true;
}

} // namespace slopeprotection
