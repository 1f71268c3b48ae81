// The module's file openers for the project pane (found by name through the
// module's exports; ProjManage.ini's decorated spellings, "_OpenBdm@4" ...,
// name the same exports): each takes the full path of the file to open.
#pragma once
#pragma GCC visibility push(default)

extern "C" {
// The standard cross-section designer on a standard cross-section data
// file (".bdm") or a file of the same layout (".dat"): 0 when the file
// loaded (the designer then runs), -1 when it has another ending or does not
// read (the designer closes at once).
int OpenBdm(const wchar_t* path);
int OpenDat(const wchar_t* path);
// The road drawing dialog on a line-to-road data file (".zhd"), BLIPMODE 0
// while it runs: always 5100, the host's normal status.
int OpenZhd(const wchar_t* path);
// The kerb radius settings dialog on a .set file, saved there on OK: 0
// when the file was read, -1 when it has another ending or does not read
// (the dialog closes at once).
int OpenSet(const wchar_t* path);
}

#pragma GCC visibility pop
