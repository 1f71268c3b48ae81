// The material list of the protection type dialogs: one row a material
// (name, unit, usage per m²; a usage of 0 shows empty), the usage edited in
// place.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/protectiontypes.h"

#include "roadstore/kvlistctrl.h"

#include <initializer_list>

namespace slopeprotection {

// Editing style 5, full-row selection and grid lines, no sorting by header,
// the columns (caption, width in pixels) centred.
struct EditListColumn {
    const wchar_t* caption;
    int width;
};
void SetUpEditList(CKVListCtrl& list, std::initializer_list<EditListColumn> columns);
// An edit list of the three material columns.
void SetUpMaterialList(CKVListCtrl& list, int usageWidth);
// The list's rows replaced by the materials' (none for null), the usages
// with that many decimals.
void ShowMaterialRows(CKVListCtrl& list, const HuPoCaiLiaoArray* materials, int decimals);
HuPoCaiLiaoArray ListedMaterialRows(const CKVListCtrl& list);
// The in-place editor of a cell; the usage takes real numbers.
void BeginMaterialEdit(CKVListCtrl& list, NMHDR* header);
// The edited text written into its cell (a usage of 0 as empty); false when
// the edit names no row.
bool EndMaterialEdit(CKVListCtrl& list, NMHDR* header);

} // namespace slopeprotection

#pragma GCC visibility pop
