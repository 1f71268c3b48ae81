// The outside institute's ground elevation file (".zdx"): a count line, then
// one line a stake, "stake elevation [second elevation]", fields separated
// by blanks and tabs, every field a plain number (the plain row rule,
// commonkit/rowfile.h), the stake a continuous stake in metres. Blank lines
// and lines beginning with "//" or ";" are neither read nor numbered; line 1
// is the count line.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"

#include "base/wintypes.h"
#include "mfc/cstring.h"

// The error log of the last read with errors: "zdxErr.log" inside the
// current project folder.
CString ZdxErrorLogPath();

// Appends the points of the file's good stake lines to `points` (file order,
// a second elevation on a line of three fields; a line of more fields, two
// lines joined by a lost line end, is no point). True when the
// file has lines and no error at all. Otherwise false: with errors their
// texts go to the log (replaced), and the user is asked over `owner` whether
// to see it (Yes: the text viewer on the log, the path as one argument, not
// waited for); a log that cannot be written is reported instead.
bool ReadZdxFile(HWND owner, const CString& path, ZDM::CBgzDataArray& points);

#pragma GCC visibility pop
