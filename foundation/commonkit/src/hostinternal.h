// Internal to commonkit: the pieces of the CAD host lookup and start-up that
// several of its sources share, and the hooks the library's tests use.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CStringArray;

namespace KV::detail {

// "Software\Autodesk\AutoCAD\R<release>", with ".0" added when the release
// has no point after its first character; false for an empty release.
bool FormatCadRegKey(const CString& release, CString& key);
// The installation folder (with a backslash) of a release, given as the
// registry spells it ("17.1"); false when no product key or class entry leads
// to a folder holding Acad.exe.
bool FindCadFolder(const CString& release, CString& folder);
// A release text without trailing zeros after its point and without a
// trailing point.
CString ShortenRelease(CString release);

// Rebuilds the process search path before the host starts.
bool PrepareCadPath();

// The installation digest of a folder (32 lower-case hexadecimal digits).
CString InstallDigest(const CString& installFolder);

// Expands %NAME% references in every line with the given variables set for
// the moment, doubling the backslashes of lines that begin with a quote.
void ExpandArgumentLines(CStringArray& lines, const CStringArray& names, const CStringArray& values);

// Writes the lines to a new file with a private, unpredictable name in the
// temporary folder ("<prefix>-<random><ext>"); the path, or "" on failure.
CString WritePrivateTempFile(const wchar_t* prefix, const wchar_t* ext, const CStringArray& lines);

// Forgets the CAD menu switches read on first use.
void ResetHostCaches();

} // namespace KV::detail

#pragma GCC visibility pop
