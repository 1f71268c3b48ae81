// The road library's small dialogs: the name of a new library or block, and
// the choice of one alignment out of several.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

// Asks a library name (mode 1) or a block name (mode 2). OK takes the name
// trimmed; a blank one, or one holding / \ : * ? " < > |, is refused with a
// message and the dialog stays open. Whether the name is taken is the
// caller's question.
class CAskLibNameDlg : public CAcUiDialog {
public:
    enum { IDD = 224, IDC_NOTE = 267, IDC_NAME = 268 };
    enum { kLibraryName = 1, kBlockName = 2 };

    explicit CAskLibNameDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    int m_nMode = kLibraryName;
    CStatic m_note;
    CString m_strName;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
};

// Lists the alignment names (the first selected); OK (or a double click)
// keeps the selected index, a missing selection is refused with "请选择路线!".
class CSelPMAlignDlg : public CAcUiDialog {
public:
    enum { IDD = 3718, IDC_LIST = 320 };

    explicit CSelPMAlignDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    CListBox m_list;
    CStringArray m_names;
    int m_nIndex = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDblclkList() { OnOK(); }

    DECLARE_MESSAGE_MAP()
};

namespace roadframe {
// The alignment chooser the curve kernel asks (HhQx::SetAlignmentChooser):
// CSelPMAlignDlg over the host's frame; the index, or -1 when cancelled.
int ChooseAlignmentByDialog(const CStringArray& names);
} // namespace roadframe

#pragma GCC visibility pop
