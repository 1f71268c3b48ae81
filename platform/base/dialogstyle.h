// The window styles of dialog templates and their controls
// (base/resources.h), named once for every module's dialogs:
//
//     {Dlg::IDC_NAME, L"Edit", L"", kEdit, {105, 53, 51, 14}},
//
// A control with another style adds its own flags to kChild.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"

namespace platform::dialogstyle {

// A modal dialog with a caption and a system menu.
inline constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Every control: a visible child window.
inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A single-line edit that scrolls sideways.
inline constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// A push button.
inline constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr DWORD kRadio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
// A combo box that only chooses from its list.
inline constexpr DWORD kDropList = kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

} // namespace platform::dialogstyle
#pragma GCC visibility pop
