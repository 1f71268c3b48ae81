// The quantity manager dialog as a designer uses it, for the tests that
// drive it.
#pragma once

#include "refitwork/manager/mgrdlg.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

namespace mgrsteps {

// The type cell of the list's row: clicked open, an entry chosen in its
// list (none when `entry` is null), closed.
inline void ChooseType(refitwork::CRRMgrDlg& d, int row, const wchar_t* entry) {
    CRect cell;
    ASSERT_TRUE(d.m_list.GetSubItemRect(row, refitwork::CRRMgrDlg::kTypeColumn, LVIR_BOUNDS, cell));
    d.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
    auto* types = dynamic_cast<CComboBox*>(d.m_list.GetEditWnd());
    ASSERT_NE(types, nullptr);
    if (entry == nullptr)
        types->SetCurSel(-1);
    else
        ASSERT_GE(types->SelectString(-1, entry), 0) << platform::WideToUtf8(entry);
    d.m_list.EndEdit();
}

} // namespace mgrsteps
