// The wall size expansion "扩充挡土墙" (resource 506): the size tables of
// the four standard kinds extended through one type selection page in
// expansion mode ("挡墙数据"); the page writes every change to the size
// database at once.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/walldesign/dqxsseldlg.h"

#include "hostui/acui.h"
#include "ui/propsheet.h"

class CExpandDTQDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CExpandDTQDlg)
public:
    enum { IDD = 506, IDC_EX_PAGES = 1009, IDC_EX_ADD = 395, IDC_EX_DELETE = 426 };

    // Without a resource instance the module's own template is used.
    explicit CExpandDTQDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CExpandDTQDlg() override;

    CDqxsSelDlg m_page;
    CPropertySheet m_sheet; // after its page: it goes first

protected:
    BOOL OnInitDialog() override;
    void OnAdd();
    void OnDelete();
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
