// What the tests of both grade design tool windows (the vertical section
// design dialog and the classic dialog) do to them: the pointer leaving,
// a border dragged, a list cell clicked and typed into.
#pragma once

#include "roadstore/kvlistctrl.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "ui/commctrl.h"
#include "win/window.h"

#include <gtest/gtest.h>

namespace gradewindowtest {

inline CRect Window(CWnd& dialog) {
    CRect r;
    dialog.GetWindowRect(&r);
    return r;
}

// The pointer leaves the dialog and the host asks about the focus.
inline BOOL PointerLeaves(CWnd& dialog) {
    const CRect r = Window(dialog);
    ::SetCursorPos(r.right + 200, r.bottom + 200);
    return hostui::KeepsFocus(dialog.GetSafeHwnd());
}

// Every border and corner of WM_SIZING dragged: the width stays, the left
// side moves for the left edge and corners (1 left, 2 right, 4 top left,
// 6 bottom, 7 bottom left, 8 bottom right).
inline void ExpectWidthKept(CWnd& dialog) {
    const int width = Window(dialog).Width();
    const struct {
        UINT edge;
        bool leftMoves;
    } rows[] = {{2, false}, {8, false}, {6, false}, {1, true}, {4, true}, {7, true}};
    for (const auto& row : rows) {
        RECT r{100, 100, 100 + width + 80, 400};
        dialog.SendMessage(WM_SIZING, row.edge, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(r.right - r.left, width) << row.edge;
        EXPECT_EQ(r.left == 100, !row.leftMoves) << row.edge;
    }
}

// The user's click on a cell of the list; true when an editor opened.
inline bool ClickCell(CKVListCtrl& list, int row, int column) {
    CRect r;
    EXPECT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.left + 5, r.top + 5));
    return list.GetEditWnd() != nullptr;
}

// The text typed into the open cell editor, which then closes.
inline void TypeInCell(CKVListCtrl& list, const wchar_t* text) {
    ASSERT_NE(list.GetEditWnd(), nullptr);
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

} // namespace gradewindowtest
