// What the module's dialog tests share: a scripted driver that lets a test
// act on its dialog as soon as it is open (before the script's steps), and
// the in-place edit of a CKVListCtrl cell as the user does it.
#pragma once

#include "roadstore/kvlistctrl.h"

#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>

namespace sectionworktest {

template <class Dialog> class OnOpenDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<Dialog*>(session.window); dialog != nullptr && onOpen) onOpen(*dialog);
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(Dialog&)> onOpen;
};

// Clicks the cell (the list's begin-edit), types the text and ends the edit.
inline void EditListCell(CKVListCtrl& list, int row, int column, const wchar_t* text) {
    CRect r;
    ASSERT_TRUE(list.GetSubItemRect(row, column, LVIR_BOUNDS, r));
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
    ASSERT_NE(list.GetEditWnd(), nullptr);
    list.GetEditWnd()->SetWindowText(text);
    list.EndEdit();
}

} // namespace sectionworktest
