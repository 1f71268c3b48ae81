// The mark selection dialog of the unit types page: the road library's
// selection dialog on the module's mark library UnitMark.dwg, found as the
// other settings files are, importing through the module's import dialog.
// Without a library the dialog says so and stays empty, and importing and
// adding marks refuse with the same message.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/markdialogs.h"

namespace refitwork {

class CRRSelectUnitMarkDlg : public CSelectUnitMarkDlg {
public:
    explicit CRRSelectUnitMarkDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    // Whether the library was found at opening.
    bool HasLibrary() const { return m_hasLibrary; }

protected:
    BOOL OnInitDialog() override;

private:
    void OnImportMarks();
    void OnAddMark();

    bool m_hasLibrary = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace refitwork

#pragma GCC visibility pop
