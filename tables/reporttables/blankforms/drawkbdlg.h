// The blank table forms (resource 202, "空表"): the user chooses one of
// eleven empty report forms; after OK the form's template drawing is drawn
// at the centre of an A3 frame whose corner the user picks, for the user to
// fill in by hand.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/controls.h"

class CDrawKBDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CDrawKBDlg)
public:
    enum { IDD = 202, IDC_TABLE = 214 };

    // The module's own template when no resource instance is given.
    explicit CDrawKBDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // The forms in list order: the list text and the template file in the
    // installation's "Commres\Block\XMVRY".
    struct Form {
        const wchar_t* name;
        const wchar_t* file;
    };
    static const Form kForms[11];

    CComboBox m_cbTable;
    int m_nSel = 0;
    // The chosen form's template file, in the template folder.
    CString m_strTemplateFile;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelchangeTable();
    DECLARE_MESSAGE_MAP()

private:
    // The frame and the form at the picked corner; nothing without an
    // installation, without the template or without a corner.
    void DrawForm();
};

namespace reporttables {
// (bl_drawkb): the blank table forms, a handler of the module's LISP table (RTNORM when it
// ran its course, RTCAN or RTERROR when it stopped).
int BlDrawKbFn();
} // namespace reporttables

#pragma GCC visibility pop
