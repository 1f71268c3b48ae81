// Readable values in test failures: GoogleTest prints a CString as its text
// in quotes instead of its bytes.
#pragma once

#include "mfc/cstring.h"

#include <iosfwd>

void PrintTo(const CString& s, std::ostream* os);
