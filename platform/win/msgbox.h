// Message boxes, answered through the interaction script (base/interaction.h).
//
// Each box is recorded in the transcript as
//     "[msgbox 0x00000024] caption: text"
// and then takes the next step for the consumer "msgbox". A step names a
// button: "IDOK"/"OK"/"确定", "IDYES"/"yes"/"是", "IDNO"/"no"/"否",
// "IDCANCEL"/"cancel"/"取消", "IDABORT"/"abort", "IDRETRY"/"retry",
// "IDIGNORE"/"ignore", "IDTRYAGAIN", "IDCONTINUE" (letter case does not
// matter), or the result as a number; an empty step is Enter (the default
// button of MB_DEFBUTTONn). The answer is recorded as "  -> IDYES".
//
// A step naming a button the box does not have is an error: it is recorded as
// "[msgbox error] …", kept in MessageBoxErrors(), and the box is closed as by
// Esc. When the script runs dry the box is closed as by Esc too (and the run
// records that it ran dry). Esc gives IDCANCEL when the box has a Cancel
// button, IDNO for Yes/No, IDABORT for Abort/Retry/Ignore, else IDOK.
//
// What the user is shown (the interaction's `shown`, and so what a dry run
// records) is "caption: text [OK/Cancel]": the box's buttons by the words that
// answer them.
//
// Console mode (SetMessageBoxConsole, the console host's way): every box is
// printed with its caption, text and buttons, and a scripted step answers it
// only when it names one of the box's buttons by name (not by number, not
// an empty step); any other step stays in the script for whatever asks next.
// Such a box is closed as by Esc and kept in UnansweredMessageBoxes(). When
// no step is left, a live source (the terminal) is asked, again until its
// answer names a button (Enter: the default button); with none the box is
// closed as by Esc and the run records that it ran dry.
//
// A NULL caption is "错误" for MessageBox (the platform's "Error"); the
// AfxMessageBox forms use the program's title: SetMessageBoxTitle, else the
// program's file name without its folder and extension.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <functional>
#include <string>
#include <vector>

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
int AfxMessageBox(LPCWSTR text, UINT type = 0, UINT helpId = 0);
// The text is string `promptId` of the current resource module.
int AfxMessageBox(UINT promptId, UINT type = 0, UINT helpId = static_cast<UINT>(-1));
// Recorded as "[beep 0x00000040]".
BOOL MessageBeep(UINT type);

#define MessageBoxW MessageBox

namespace platform {
void SetMessageBoxTitle(std::wstring title);
std::wstring MessageBoxTitle();
// Answers that named a button the box did not have, since the last clear.
std::vector<std::wstring> MessageBoxErrors();
void ClearMessageBoxErrors();

// Console mode (above): `print` shows each box and its answer (text with
// line ends, as the console shows it); an empty function ends console mode.
void SetMessageBoxConsole(std::function<void(const std::wstring&)> print);
// The boxes console mode closed unanswered since the last clear, as shown
// ("caption: text [OK/Cancel]") with the answer taken.
std::vector<std::wstring> UnansweredMessageBoxes();
void ClearUnansweredMessageBoxes();
} // namespace platform

#pragma GCC visibility pop
