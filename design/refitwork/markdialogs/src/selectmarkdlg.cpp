/*
 * Looks for the mark library when the dialog opens and lets importing and adding through only if
 * it was found. OnInitDialog sets the flag both button handlers test before they hand over to the
 * base class.
 */
#include "refitwork/markdialogs/selectmarkdlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/curveunits/curvedef.h"
#include "refitwork/markdialogs/importmarkdlg.h"

namespace refitwork {

// MFC searches this map before the base class's, so these handlers get the clicks first.
BEGIN_MESSAGE_MAP(CRRSelectUnitMarkDlg, CSelectUnitMarkDlg)
ON_BN_CLICKED(CSelectUnitMarkDlg::IDC_IMPORT, &CRRSelectUnitMarkDlg::OnImportMarks)
ON_BN_CLICKED(CSelectUnitMarkDlg::IDC_ADD, &CRRSelectUnitMarkDlg::OnAddMark)
END_MESSAGE_MAP()

CRRSelectUnitMarkDlg::CRRSelectUnitMarkDlg(CWnd* parent, HINSTANCE resources) : CSelectUnitMarkDlg(parent, resources) {
    m_importDialogName = kImportMarkDialogName;
}

BOOL CRRSelectUnitMarkDlg::OnInitDialog() {
    CString library;
    m_hasLibrary = LocateSettingsFile(kMarkLibraryName, library);
    // Without a library nothing is read, and nothing is written anywhere.
    m_strLibPath = m_hasLibrary ? library : CString();
    if (!m_hasLibrary) ShowBrokenInstallMessage();
    return CSelectUnitMarkDlg::OnInitDialog();
}

void CRRSelectUnitMarkDlg::OnImportMarks() {
    if (!m_hasLibrary) {
        ShowBrokenInstallMessage();
        return;
    }
    OnImport();
}

void CRRSelectUnitMarkDlg::OnAddMark() {
    if (!m_hasLibrary) {
        ShowBrokenInstallMessage();
        return;
    }
    OnAdd();
}

} // namespace refitwork
