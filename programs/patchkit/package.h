// A package's place in the local package folder and its check against the
// digest of the authenticated update list.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CUpdateInfo;

// The local folder and path of the package at `url`: the URL's path below
// `localFolder`, its folders mirrored. The path is percent-decoded; a
// segment that is empty, "." or "..", or holds a backslash, a colon (a
// drive letter) or a NUL refuses the package (false), and so does a path
// that, with its links resolved, would not lie inside `localFolder`.
bool PackageLocalPath(const CString& url, const CString& localFolder, CString& folder, CString& path);

// Whether the file's digest is the entry's (MD5 or SHA-256); false for an
// entry without a digest or a file that cannot be read.
bool PackageMatchesDigest(const CString& path, const CUpdateInfo& info);

// The package as it will be started: its bytes copied, without following a
// link, into a new folder of the user's alone (in the user's temporary
// folder, under the package's own name) and the copy's digest checked
// against the entry. The copy's path, or empty (nothing left behind) when
// the entry has no digest, the copy's bytes do not match it, the file is
// not a regular file or is larger than a package may be. Only the user can
// change the copy, so what is started is what was checked.
CString PrivatePackageCopy(const CString& path, const CUpdateInfo& info);
// Removes a copy PrivatePackageCopy made and its folder.
void RemovePrivatePackageCopy(const CString& copy);

#pragma GCC visibility pop
