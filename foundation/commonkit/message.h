// Message boxes with the suite's caption, and commonkit's string table.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace KV {

// Loads text `id` of commonkit's own string table; true when found.
bool LoadStr(UINT id, CString& text);
// The caption of the suite's message boxes ("" when it cannot be loaded).
CString GetMsgBoxCaption();

// A task-modal box whose style comes from letters: "!" exclamation, "?"
// question, "I"/"i" information, "X"/"x" error, "Y"/"y"/"N"/"n" Yes and No
// (once); without a button letter the box has OK alone. Returns the button.
int ShowMessage(HWND owner, const wchar_t* text, const wchar_t* style);
// A box with the platform style as given.
int MsgBox(HWND owner, const wchar_t* text, UINT style);
void MsgOk(HWND owner, const wchar_t* text);
// True when Yes was pressed; No is the default button unless `yesIsDefault`.
bool MsgYesNo(HWND owner, const wchar_t* text, bool yesIsDefault = false);

} // namespace KV

#pragma GCC visibility pop
