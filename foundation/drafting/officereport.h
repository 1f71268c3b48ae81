// The end of an office export told on the command thread: the saved file's
// path on the command line, then the file handed to the desktop opener; or
// the one failure; nothing when there was nothing to write.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/officejob.h"

// True when a file was saved.
bool ReportOfficeExport(const commonkit::OfficeExportOutcome& outcome);

#pragma GCC visibility pop
