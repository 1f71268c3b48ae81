// The module's settings file and the custom title of the host's frame.
//
// The settings file is "User\User.ini" in the folder of the module's own
// file, fixed when the library loads (whatever the current folder is then
// or later). The custom title, empty at load, replaces the host frame's
// text: ApplyCadTitle sets it, and TitleFilter (installed with
// acedRegisterFilterWinMsg) discards the host's own WM_SETTEXT to the frame
// while it lacks the custom title. Drawing frames are never filtered: their
// titles name the drawings (and the tabs).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "win/window.h"

namespace tabstrip {

// The module's instance handle (its resources).
HINSTANCE ModuleInstance();
// "<module folder>\User\User.ini".
const CString& SettingsFile();

// The custom title ("" when none).
const CString& CustomTitle();
// A new custom title; "" ends it (nothing is applied, every message passes).
void SetCustomTitle(const wchar_t* title);
// Sets the host frame's text to the custom title when there is one and the
// frame is a window.
void ApplyCadTitle();
// The host's message filter: true (discard) for a WM_SETTEXT to the host
// frame whose text does not contain the custom title.
bool TitleFilter(MSG* msg);

} // namespace tabstrip

#pragma GCC visibility pop
