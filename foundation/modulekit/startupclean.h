// The start-up clean-up against a known support-file virus of the host, one
// set of rules for every module that runs it: the virus's files on the
// host's search path ("acad.vlx", "logo.gif") are moved into a quarantine
// folder, and its line is taken out of the host's three start-up files (a
// copy of each file goes to the quarantine first). Nothing is deleted.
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

// Moves every copy of the virus's files that the host's search path finds
// into the quarantine (a free name there, the file's own name kept in it);
// a name is searched again after each move and given up when a move fails.
// The number moved.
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
