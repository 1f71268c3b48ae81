// The earthwork allocation file (".ewh", "土石方调配文件(*.ewh)"): the inputs
// of an allocation job and the log of its operations, in sections.
//
// Text in the ANSI code page, one record a line, CR LF ends (LF and a UTF-8
// byte-order mark are read alike), values separated by blanks, every number
// "%.3f". A section is a line of one keyword followed by its rows, each of
// the section's word count:
//   断面数据 3 (stake, cut area, fill area) | 土方数据 4 (start, end, cut, fill)
//   土石比例 8 (start, end, six "(share,utilisation)")
//   弃土坑 3, 借土坑 3 (start, end, capacity; the pit stands at the middle)
//   操作 3 ("(start~end)" source, target, principle)
//   构造物 5 (start, end, crossable 0/1, type, spare 0/1)
// Reading drops empty lines and lines beginning "//" or ";", matches
// keywords in any case, ends a section at the first line of another word
// count (which is examined again) and applies the sections in file order.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocmanager.h"

#include <string>
#include <vector>

namespace haulplan {

// The lines of the job's file, in the order written.
std::vector<std::wstring> EwhLines(const CAllocationManager& model);

struct EwhLoad {
    // "操作" rows that could not be replayed: a text without "~", or ranges
    // that match no drawable of the diagram.
    int skippedOperations = 0;
};

// Rebuilds the job in the model from the lines of a file (trimmed, empty
// and comment lines dropped).
EwhLoad ApplyEwhLines(const std::vector<std::wstring>& lines, CAllocationManager& model);

// The lines of a file as the reader takes them; false when it cannot be read.
bool ReadEwhLines(const wchar_t* path, std::vector<std::wstring>& lines);
// Writes the job through a temporary file renamed over the old one; false
// (the old file kept) when it cannot be written.
bool WriteEwhFile(const wchar_t* path, const CAllocationManager& model);

} // namespace haulplan

#pragma GCC visibility pop
