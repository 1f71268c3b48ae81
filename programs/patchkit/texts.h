// The texts the update wizard shows for sizes, transfer errors and a
// download's progress.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <cstdint>

// "%.2f GB" above 2^30 bytes, "%.2f MB" above 2^20, else "%.2f" kibibytes
// with no unit.
CString FormatSize(std::int64_t bytes);
// The error page's text for a transfer's code (an HTTP status, 506 for a
// connection failure, patchkit::kLocalFailure for a package that cannot be
// saved in the package folder).
CString TransferErrorText(long code);
// "文件: NAME，速度: S KB/s" with the speed in kibibytes a second (the bytes
// over the whole seconds elapsed, or the bytes themselves before the first).
CString FileSpeedText(const CString& fileName, std::int64_t bytes, std::int64_t seconds);
// "%.2f%%" of part × 100 / whole; "0.00%" for a whole of 0.
CString PercentText(std::int64_t part, std::int64_t whole);
// part × 100 / whole, truncated; 0 for a whole of 0.
int PercentOf(std::int64_t part, std::int64_t whole);

#pragma GCC visibility pop
