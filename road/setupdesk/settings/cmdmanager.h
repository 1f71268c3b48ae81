// The command manager "简化命令": the module kind's screen menu as a tree with
// each item's default command and user command; OK writes the command-set
// file and queues its loading, Cancel queues loading the unchanged file (the
// removal of the old definitions was queued at opening, so the host ends
// with the same commands). Its help button shows the help text in
// CCmdHelpDlg.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

#include <memory>

class CMyTreeListCtrl;

class CCmdManagerDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 310 };
    enum : int { IDC_HELP_BUTTON = 282, IDC_MENU_TREE = 283 };
    CCmdManagerDlg(int kind, CWnd* parent, HINSTANCE resources = nullptr);
    ~CCmdManagerDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnHelpButton();

    // The help text of the module kind.
    CString HelpText() const;
    CMyTreeListCtrl& Tree() { return *m_tree; }
    int Kind() const { return m_kind; }

private:
    std::unique_ptr<CMyTreeListCtrl> m_tree;
    int m_kind;

    DECLARE_MESSAGE_MAP()
};

class CCmdHelpDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 329 };
    enum : int { IDC_TEXT = 284 };
    explicit CCmdHelpDlg(CWnd* parent, HINSTANCE resources = nullptr);
    void SetText(const CString& text) { m_text = text; }
    CString GetText() const { return m_text; }
    BOOL OnInitDialog() override;

private:
    CString m_text;
};

#pragma GCC visibility pop
