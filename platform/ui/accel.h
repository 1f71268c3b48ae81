// Keyboard accelerators: tables of keys and the commands they give.
//
// An accelerator table is a list of ACCEL entries: a virtual key (FVIRTKEY,
// with FSHIFT, FCONTROL and FALT for the modifiers that must be down, and
// only those) or a character (without FVIRTKEY: the WM_CHAR it matches), and
// the command id. Tables are made from entries (CreateAcceleratorTable) or
// loaded from a module's RT_ACCELERATOR resource (LoadAccelerators; the same
// resource gives the same handle, which is not destroyed).
// ui::AcceleratorResource makes such a resource for a module's table.
//
// TranslateAccelerator takes a key message (WM_KEYDOWN or WM_SYSKEYDOWN for
// virtual keys, WM_CHAR for characters) with the modifiers as the keyboard
// state holds them (win/input.h): when an entry matches, the window gets
// WM_COMMAND with the command id and the code 1, and the answer is nonzero.
// A frame translates the keys of its accelerator table (LoadAccelTable)
// before they reach the focused window, and does not run a command its
// update handler disables. Outside dialogs, the UI-driver step "key NAME"
// (ui/driver.h) presses the key in the main window.
#pragma once
#pragma GCC visibility push(default)

#include "base/resources.h"
#include "base/wintypes.h"
#include "win/window.h"

#include <vector>

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FNOINVERT = 0x02;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
typedef ACCEL* LPACCEL;

// Null for no entries; a table of its own that DestroyAcceleratorTable frees.
HACCEL CreateAcceleratorTableW(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies at most `count` entries (all of them with a null `entries`: their
// number is the answer).
int CopyAcceleratorTableW(HACCEL table, LPACCEL entries, int count);
// The table of resource `name` (the current resource module first when
// `module` is null); null when there is none.
HACCEL LoadAcceleratorsW(HINSTANCE module, LPCWSTR name);
int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG msg);

inline HACCEL CreateAcceleratorTable(LPACCEL entries, int count) {
    return CreateAcceleratorTableW(entries, count);
}
inline int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count) {
    return CopyAcceleratorTableW(table, entries, count);
}
inline HACCEL LoadAccelerators(HINSTANCE module, LPCWSTR name) {
    return LoadAcceleratorsW(module, name);
}
inline int TranslateAccelerator(HWND window, HACCEL table, LPMSG msg) {
    return TranslateAcceleratorW(window, table, msg);
}

namespace ui {
// The command of the entry of `table` that the key message matches; 0 when
// none does.
WORD AcceleratorCommand(HACCEL table, const MSG& msg);
// An accelerator resource for a module's table (ResourceTable::binaries).
platform::BinaryResource AcceleratorResource(UINT id, const std::vector<ACCEL>& entries);
} // namespace ui

#pragma GCC visibility pop
