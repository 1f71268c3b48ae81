// What the dialog's and the run's sources share.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

#include "mfc/cstring.h"

namespace workbench::printsupport {

inline constexpr const wchar_t* kModelLayout = L"Model";

// The text of the selected entry; empty without a selection.
inline CString SelectedText(const CComboBox& list) {
    CString text;
    const int at = list.GetCurSel();
    if (at >= 0) list.GetLBText(at, text);
    return text;
}

} // namespace workbench::printsupport

#pragma GCC visibility pop
