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
// A dialog with a caption and a system menu whose frame the user can size.
inline constexpr DWORD kSizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
// A property sheet page: a hidden child whose caption names its tab.
inline constexpr DWORD kPage = WS_CHILD | WS_CAPTION;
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
// A frame with a title around a group of controls.
inline constexpr DWORD kGroup = kChild | BS_GROUPBOX;
// A list view of rows and columns that keeps its selection shown.
inline constexpr DWORD kReportList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;

} // namespace platform::dialogstyle
#pragma GCC visibility pop
