/*
 * Lets the user pick a road data file and hands back its path, with the caller's broken chain set
 * to the road that file belongs to.
 */
#include "roadfilechoice.h"

#include "roadstore/projmanager.h"

#include "base/winconst.h"
#include "ui/commdlg.h"

namespace gradeworks::sketchlisp {

bool ChooseRoadDataFile(CWnd* owner, const wchar_t* extension, const CString& name, const wchar_t* filter,
                        const CString& folder, CString& path, CBrokenChain& chain) {
    CFileDialog dialog(TRUE, extension, name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, filter,
                       owner);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    CString stakeCode;
    // Cancelling has returned already, leaving path and chain unchanged; a file the index does not
    // know sets an empty code.
    if (!CProjManager::GetStakeCode(path, stakeCode)) stakeCode.Empty();
    chain.SetStakeCode(stakeCode);
    return true;
}

} // namespace gradeworks::sketchlisp
