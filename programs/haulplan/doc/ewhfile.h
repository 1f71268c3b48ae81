// The allocation job in the earthwork allocation file (".ewh"): the model's
// lines written, and the lines read (roadstore/earthalloc.h) applied to the
// model section by section in file order.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocmanager.h"

#include "roadstore/earthalloc.h"

#include <string>
#include <vector>

namespace haulplan {

// The lines of the job's file, in the order written.
std::vector<std::wstring> EwhLines(const CAllocationManager& model);

struct EwhLoad {
    // "操作" rows that could not be replayed: a text without "~", or ranges
    // that match no drawable of the diagram.
    int skippedOperations = 0;
    // "操作" rows replayed.
    int replayedOperations = 0;
};

// Rebuilds the job in the model from the lines of a file (trimmed, empty
// and comment lines dropped).
EwhLoad ApplyEwhLines(const std::vector<std::wstring>& lines, CAllocationManager& model);
// The same from the sections of a file as read.
EwhLoad ApplyEwhBlocks(const std::vector<earthalloc::EwhBlock>& blocks, CAllocationManager& model);

// Writes the job through a temporary file renamed over the old one; false
// (the old file kept) when it cannot be written.
bool WriteEwhFile(const wchar_t* path, const CAllocationManager& model);

} // namespace haulplan

#pragma GCC visibility pop
