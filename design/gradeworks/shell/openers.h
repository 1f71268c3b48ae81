// The module's file openers for the project pane, found by name: each takes
// the full path of a file of its kind (the ending compared without regard to
// case) and gives -1, doing nothing, for another ending. Each holds a lock
// on the current document and the drafting variables neutral while it
// works.
#pragma once
#pragma GCC visibility push(default)

extern "C" {
// Ground (".bgz") and design (".bgs") elevation files in the elevation
// editor pane, read with the chains of the file's road (the main road when
// the project index knows no road for it): 1 when shown, -1 when the file
// is missing or does not read.
int OpenBgz(const wchar_t* path);
int OpenBgs(const wchar_t* path);
// The reference point dialog on a ".rfd" file: 1 after the dialog.
int OpenRfd(const wchar_t* path);
// The overlay design dialog on an old-pavement (".bqo") or new design
// (".bqn") elevation file: the dialog's load status, 0 loaded, -1 not.
int OpenBqo(const wchar_t* path);
int OpenBqn(const wchar_t* path);
// The new profile drawing dialog on a settings file (".zdm"): the dialog's
// load status, 0 read, -1 not read (the dialog runs in both cases).
int OpenZdm(const wchar_t* path);
// The composite data dialog on a ".ZdData" file: 1 after the dialog.
int OpenZdData(const wchar_t* path);
}

#pragma GCC visibility pop
