// The overlay design dialog (profilenotes' CJlbqDlg) as the openers, the
// dialog-opening functions and the unload see it: the defaults of their
// dialog tables.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace gradeworks::shell {

bool OverlayDialogExists();
// Made and shown once; false when it could not be made (its message shown).
bool ShowOverlayDialog();
// The file of a kind (0 .bqo, 1 .bqn) into the dialog's list, its loading
// flag set: 0, or -1 when the file cannot be read (the list kept).
int LoadOverlayDialogFile(int kind, const CString& path);
void SetOverlayDialogLayers(const wchar_t* common, const wchar_t* design, const wchar_t* ground);
// Shown as the active window.
void ActivateOverlayDialog();
// The layers given, shown, made active, its loading flags cleared.
void PresentOverlayDialog(int kind, const wchar_t* common, const wchar_t* design, const wchar_t* ground);
// Destroys the dialog; true when there was one.
bool DestroyOverlayDialog();

} // namespace gradeworks::shell

#pragma GCC visibility pop
