// The module's file openers for the project pane: each takes the full path
// of a file of its kind (the ending compared without regard to case) and
// gives -1, doing nothing, for another ending.
#pragma once
#pragma GCC visibility push(default)

extern "C" {
// The superelevation (".cg"), superelevation diagram (".cgt") and widening
// (".jk") files in the text viewer, the path as one argument, not waited
// for: 0 when the viewer was started, -1 otherwise.
int OpenCg(const wchar_t* path);
int OpenCgt(const wchar_t* path);
int OpenJk(const wchar_t* path);
// The cross-section form dialog on a ".ses" or ".hdm" file (".hdm" with
// its road): the dialog's read status, 0 read, -1 not read.
int OpenSes(const wchar_t* path);
int OpenHdm(const wchar_t* path);
// The plan curve data dialog on a ".tjd" file: always 1.
int OpenTjd(const wchar_t* path);
// The automatic alignment dialog on an old alignment file (".rcd"): 0 when
// it read the file, -1 when not.
int OpenRcd(const wchar_t* path);
}

#pragma GCC visibility pop
