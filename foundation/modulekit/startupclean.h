// The start-up clean-up against a known support-file virus of the host, one
// set of rules for every module that runs it: the virus's files ("acad.vlx",
// "logo.gif") in the host's start-up folders, recognised by their content,
// are moved into a quarantine folder, and its line is taken out of the
// host's three start-up files (a copy of each file goes to the quarantine
// first). Nothing is deleted; a drawing's or project's folder is never
// looked in, so a designer's own logo.gif stays where it is.
//
// The caller names the quarantine (a folder ending in a backslash, made on
// demand by `quarantine`; "" when there is none, and then nothing is moved
// or cleaned) and where the steps are traced (each move and copy with both
// paths, each failure).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <vector>

namespace modulekit {

// The virus's line, compared after trimming and without regard to case.
extern const wchar_t* const kMaliciousLine;

struct CleanupHooks {
    CString (*quarantine)() = nullptr;
    void (*trace)(const wchar_t* text) = nullptr;
};

// The host's start-up folders: its installation folder ("AcadLocation" of
// its key under HKEY_LOCAL_MACHINE) with its "Support" and "Express"
// folders, and "Support" of ROAMABLEROOTPREFIX; each ends in a backslash.
std::vector<CString> HostStartupFolders();

// Moves each of the virus's files found in the host's start-up folders into
// the quarantine (a free name there, the file's own name kept in it): a
// file of that name that is a compiled LISP application or holds the
// virus's line; any other file of the name (a picture) stays. Each move,
// and each that failed, is printed on the command line with its paths and
// traced. The number moved.
int QuarantineVirusFiles(const CleanupHooks& hooks);

// Takes the first line of the file that is the virus's line out of it: the
// file is copied into the quarantine, then written back (through a
// temporary file) without that line, in the encoding it was read in (the
// ANSI code page, UTF-8 with or without its mark, or UTF-16 with its mark),
// every other byte as it was. True when a line was taken out; a file that
// cannot be read, copied or written stays as it is.
bool CleanSupportFile(const CString& path, const CString& quarantine, const CleanupHooks& hooks);

// The host's start-up files: "Express\acetauto.lsp" and
// "Support\ai_utils.lsp" of its installation folder ("AcadLocation" of its
// key under HKEY_LOCAL_MACHINE, when there is one) and "Support\acad.mnl"
// of ROAMABLEROOTPREFIX (when the variable is set).
std::vector<CString> HostStartupFiles();

// The whole clean-up: the virus's files, then each existing start-up file.
void CleanStartupFiles(const CleanupHooks& hooks);

} // namespace modulekit

#pragma GCC visibility pop
