// The start-up clean-up against a known support-file virus of the host
// (modulekit/startupclean.h holds the rules and the virus's line): the
// virus's files on the host's search path ("acad.vlx", "logo.gif") are moved
// into a quarantine folder under the user's local data folder, and its line
// is taken out of three support files of the host (a copy of each file goes
// to the quarantine first). Nothing is deleted; every step is traced.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace editorkit::shell {

// The quarantine folder (made when missing), ending in a backslash; "" when
// there is no user folder or it cannot be made.
CString QuarantineFolder();

// Moves every copy of the virus's files that the host's search path finds
// into the quarantine; the number moved.
int QuarantineVirusFiles();

// Takes the first line of the file that is the virus's line out of it: the
// file is copied into the quarantine, then written back without that line,
// in the encoding it was read in (the ANSI code page, UTF-8, or UTF-16 with
// its byte order mark), every other line as it was. True when a line was
// taken out; a file that cannot be read, copied or written stays as it is.
bool CleanSupportFile(const CString& path, const CString& quarantine);

// The whole clean-up: the files, then the support files of the host's
// installation folder ("AcadLocation" of the host's key) and of
// ROAMABLEROOTPREFIX.
void CleanStartupFiles();

} // namespace editorkit::shell

#pragma GCC visibility pop
