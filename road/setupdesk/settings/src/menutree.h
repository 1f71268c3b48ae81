// A stand-in for the menu tree-list control of the command manager, until
// the real control comes: the menu items in a flat list (display order,
// depth first) with what the command manager asks of the control: the module
// kind, initialising from the command-set file and the screen menu, checking
// a typed user command, saving. Each call is recorded.
#pragma once

#include "setupdesk/settings/usercmd.h"

#include <string>
#include <vector>

class CWnd;

namespace setupdesk::standin {

class CMyTreeListCtrl {
public:
    struct Item {
        CString text;
        CString defaultCmd; // empty when the item has none or another item of another text claimed it
        CString userCmd;
        int depth = 0;
    };

    void SetKind(int kind) { m_kind = kind; }
    // Reads the command-set file and the screen menu (an XML file of
    // MenuItem elements with "Text" and "Cmd"), then queues the removal of
    // the loaded user commands.
    void Init(CWnd* owner);
    // A click on an item: its user command is released.
    void ClickItem(int item);
    // The user typed `text` as the item's user command and left the item:
    // the checks in order; false (the message shown) keeps the item edited.
    bool EndEdit(int item, const CString& text);
    // Reclaims the last clicked item's user command and writes the
    // command-set file; false after the message when either fails.
    bool Save();

    const std::vector<Item>& Items() const { return m_items; }
    CUserCmdTable& Table() { return m_table; }
    const std::vector<std::wstring>& Calls() const { return m_calls; }

private:
    void Message(const CString& text);

    CUserCmdTable m_table;
    std::vector<Item> m_items;
    std::vector<std::wstring> m_calls;
    CWnd* m_owner = nullptr;
    int m_kind = 1;
    int m_lastClicked = -1;
};

} // namespace setupdesk::standin
