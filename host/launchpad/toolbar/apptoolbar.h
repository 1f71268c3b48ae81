// The loader's toolbar "Tarvel软件" in the host's base menu group: the
// settings button, then one button per installed product (a separator after
// the first), each typing its command. Its place and visibility are kept in
// HKEY_CURRENT_USER "Software\Tarvel\Common\R17.0\launchpad\Toolbar" across
// runs of the host.
//
// CreateAppToolbar deletes and builds the toolbar again (floating first),
// then applies the saved state. Every automation call is guarded: a failure
// is traced ("[launchpad] Com Error:..."), a product whose button fails is
// skipped, a state value that cannot be read keeps its default, and nothing
// of it ends the host's run.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"

namespace launchpad {

inline constexpr const wchar_t* kToolbarName = L"Tarvel软件";

// The five values of the saved state, with their defaults.
struct ToolbarState {
    DWORD Visible = 1;
    DWORD DockStatus = 0; // 0 top, 1 bottom, 2 left, 3 right, 4 floating
    DWORD Top = 1;
    DWORD Left = 2;
    DWORD FloatingRows = 1;
};

// The saved state as RestoreToolbarState reads it (defaults for what is
// missing, a place off the screen moved to Top 1, Left 2).
ToolbarState ReadToolbarState();

void CreateAppToolbar();
void SaveToolbarState(const wchar_t* toolbarName);
void RestoreToolbarState(const wchar_t* toolbarName);

// The automation objects (a new reference each, the caller releases; null
// when there is none or a call failed).
IDispatch* GetBaseMenuGroup();
IDispatch* FindToolbar(const wchar_t* name);
IDispatch* AddToolbar(const wchar_t* name);
bool DeleteToolbar(const wchar_t* name);

} // namespace launchpad

#pragma GCC visibility pop
