// What dialog tests do besides the script's steps: act on a dialog as soon
// as it is open (OnOpenDriver, set with ui::SetDriver), and edit a cell of
// an editable list (the suite's CKVListCtrl, or any list with the same
// in-place editor) as the user does: a click on the cell, the text typed
// into its editor, the edit ended.
#pragma once

#include "base/winconst.h"
#include "base/wintypes.h"
#include "mfc/rect.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>

namespace suitetest {

template <class Dialog> class OnOpenDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<Dialog*>(session.window); dialog != nullptr && onOpen) onOpen(*dialog);
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(Dialog&)> onOpen;
};

template <class List> void EditListCell(List& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr);
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

} // namespace suitetest
