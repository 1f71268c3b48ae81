// The overlay design dialog behind the shell's dialog tables.
#include "overlayhooks.h"

#include "gradeworks/profilenotes/overlaydlg.h"

#include "base/winconst.h"

namespace gradeworks::shell {

bool OverlayDialogExists() {
    return JlbqDlgInstance() != nullptr;
}

// Success is read from the instance afterwards, so a dialog that was already there also gives
// true.
bool ShowOverlayDialog() {
    ShowJlbqDlg();
    return JlbqDlgInstance() != nullptr;
}

// Kind 0 takes the old-pavement path and any other value the new design one. The flag is set
// before the load and stays set until PresentOverlayDialog clears it.
int LoadOverlayDialogFile(int kind, const CString& path) {
    CJlbqDlg* dialog = JlbqDlgInstance();
    if (dialog == nullptr) return -1;
    if (kind == 0) {
        dialog->m_bOpenOldAtInit = true;
        dialog->LoadOldFile(path);
        return dialog->m_nOldOpenResult;
    }
    dialog->m_bOpenNewAtInit = true;
    dialog->LoadNewFile(path);
    return dialog->m_nNewOpenResult;
}

void SetOverlayDialogLayers(const wchar_t* common, const wchar_t* design, const wchar_t* ground) {
    CJlbqDlg* dialog = JlbqDlgInstance();
    if (dialog == nullptr) return;
    dialog->m_strLayerComm = common;
    dialog->m_strLayerSjx = design;
    dialog->m_strLayerZrx = ground;
}

// Does nothing when the dialog object has no window yet.
void ActivateOverlayDialog() {
    CJlbqDlg* dialog = JlbqDlgInstance();
    if (dialog == nullptr || dialog->GetSafeHwnd() == nullptr) return;
    dialog->ShowWindow(SW_SHOWNORMAL);
    dialog->SetActiveWindow();
}

// The kind is not used: both loading flags are cleared whichever file was opened, and the layers
// are stored before the window is activated.
void PresentOverlayDialog(int, const wchar_t* common, const wchar_t* design, const wchar_t* ground) {
    SetOverlayDialogLayers(common, design, ground);
    ActivateOverlayDialog();
    if (CJlbqDlg* dialog = JlbqDlgInstance()) dialog->m_bOpenOldAtInit = dialog->m_bOpenNewAtInit = false;
}

bool DestroyOverlayDialog() {
    // Must be read before the teardown, after which the instance no longer tells whether there was
    // a dialog.
    const bool existed = JlbqDlgInstance() != nullptr;
    DestroyJlbqDlg();
    return existed;
}

} // namespace gradeworks::shell
