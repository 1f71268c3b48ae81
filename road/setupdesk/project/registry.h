// Paths of a project's data files as the project file keeps them, relative
// to the project folder: ".\Dwg\a.dwg" for a file in or below the folder,
// "..\b.tjd" for one beside it, the whole path for one on another drive or
// server. The steps are written with "\" whatever the base; a stored path
// written with "/" is read alike.
//
// Three forms of base folder, read as the path mapper reads them (base/
// pathmap.h): a drive ("D:\Roads\Proj1"), a network share
// ("\\server\share\Proj1") and a folder from the native root, written with
// "/" or "\" ("/srv/roads/Proj1", "\srv\roads\Proj1": the suite writes a
// native folder the second way on this host). "\" and "/" separate alike in
// every form. Drive letters, servers and folder names are compared by the
// file system's case rule.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

// The path of `path` relative to `baseDir`. False, `out` empty, when either
// text is blank or the base is of none of the three forms; a path on
// another drive or server (or without a folder) comes back whole. Steps
// "." and ".." in either are walked first: the result is the shortest way
// from the base to the file (".\d.bgz" for "T:\Roads\X\..\A\d.bgz" from
// "T:\Roads\A").
bool MakeRelativePath(const wchar_t* baseDir, const wchar_t* path, CString& out);
// A stored path resolved against `baseDir` (a result in the base's form). A
// path with a drive, or one not beginning with ".", comes back as it is.
// False when either text is blank or the ".." steps climb above the base's
// root.
bool MakeAbsolutePath(const wchar_t* baseDir, const wchar_t* relativePath, CString& out);

#pragma GCC visibility pop
