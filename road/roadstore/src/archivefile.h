// Archive files of the road data: read through CArchive with every archive
// or file failure caught, written whole through a temporary file renamed over
// the old one.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/archive.h"

#include <functional>

namespace roadstore {

enum class ArchiveRead {
    kOk,
    kMissing,  // no file at the path
    kNoOpen,   // it exists but cannot be opened
    kRejected, // `read` returned false (a version the reader does not take)
    kDamaged,  // an archive or file exception (truncated, counts past the end)
};

// Opens `path` and hands `read` a loading archive (buffer `bufSize`).
ArchiveRead ReadArchiveFile(const wchar_t* path, const std::function<bool(CArchive&)>& read,
                            int bufSize = 4096);

// What `write` stores into an archive becomes the whole file at `path`; false
// (the old file kept) when the file cannot be written or `write` throws.
bool WriteArchiveFile(const wchar_t* path, const std::function<void(CArchive&)>& write, int bufSize = 4096);

// The file readers' and writers' message boxes: information icon, or plain OK.
void InfoBox(const CString& text);
void OkBox(const CString& text);

} // namespace roadstore

#pragma GCC visibility pop
