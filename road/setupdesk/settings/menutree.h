// The menu tree of the command manager: the module kind's screen menu (a
// ".tmu" XML file of "MenuItem" elements with "Text" and "Cmd") as a tree of
// three columns, the menu item, its default command and the user's own
// command. Only the user command can be edited; a typed command is checked
// when the user clicks elsewhere or saves, and SaveUserCommands writes the
// command-set file of the kind.
#pragma once
#pragma GCC visibility push(default)

#include "setupdesk/settings/usercmd.h"

#include "ui/treelist.h"

#include <memory>

class CMyTreeListCtrl : public CTreeListCtrl {
public:
    enum : int { kColumnText = 0, kColumnDefault = 1, kColumnUser = 2 };

    CMyTreeListCtrl();
    ~CMyTreeListCtrl() override;

    void SetMenuKind(int kind) { m_kind = kind; }
    // After the window exists: the columns, the bindings of the command-set
    // file, the menu file read into the tree, the shown user commands
    // undefined in the host until the manager closes.
    void InitTree();
    // Checks the command being edited and writes the command-set file;
    // false (after its message) when a check fails or the file cannot be
    // written.
    bool SaveUserCommands();

    // A left press: the kit selects, then the edit moves to the hit item
    // once the one being edited passes its checks.
    void OnLButtonDown(UINT flags, CPoint point) override;

    CUserCmdTable& Table() { return m_table; }
    HTREEITEM EditingItem() const { return m_editing; }

    // "^C" tokens in front and "^P" tokens at the end removed.
    static CString CleanMenuCommand(const CString& cmd);

private:
    struct Menu;
    void Message(const CString& text);
    bool LoadMenuFile(const CString& path);
    bool ValidateEditing();
    void EditAgain(HTREEITEM item);
    void Collect(HTREEITEM item, std::vector<setupdesk::UserCmdFileItem>& items) const;

    CUserCmdTable m_table;
    std::unique_ptr<Menu> m_menu;
    int m_kind = 1;
    HTREEITEM m_editing = nullptr;
    HTREEITEM m_lastClicked = nullptr;
    CWnd* m_owner = nullptr; // the message owner: the host's window until InitTree

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
