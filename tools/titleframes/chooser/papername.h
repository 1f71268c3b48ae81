// The sheet-name chooser "选择图纸名称": the names used before in the
// project (papernamehistory.dat), added to, deleted from, and one chosen.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace titleframes {

// The history line of a name: ("name"), a double quote and a backslash
// escaped as \" and \\.
CString PaperNameLine(const CString& name);
// The name of a history line: its first quoted item, escapes undone.
CString PaperNameOf(const CString& line);

} // namespace titleframes

class dlg_PaperNameEdit : public CAcUiDialog {
public:
    enum {
        IDD = 211,
        IDC_NAMES = 256,
        IDC_NEW_NAME = 259,
        IDC_ADD = 257,
        IDC_DELETE = 258,
    };

    explicit dlg_PaperNameEdit(CWnd* parent = nullptr);
    ~dlg_PaperNameEdit() override;

    BOOL OnInitDialog() override;

    CString chosenName;

protected:
    void OnOK() override;
    void OnAdd();
    void OnDelete();
    void OnDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    // Writes the history; without a project nothing is written and the
    // command line says why.
    void WriteHistory();

    CStringArray m_lines;
};

#pragma GCC visibility pop
