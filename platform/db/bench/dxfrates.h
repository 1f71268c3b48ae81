// The measurements of the drawing file benchmark, shared with the drawing
// benchmark: saving a drawing as DXF and opening it again, and the drawing of
// lines whose file dxflib reads and writes in the same run for comparison.
#pragma once

#include <functional>
#include <memory>
#include <string>

class AcDbDatabase;

namespace dxfbench {

// The best rates of some rounds (items a second) and the file's size.
struct Rates {
    double write = 0, read = 0, mb = 0;
};

// A drawing of `count` lines in rows of 1,000.
std::unique_ptr<AcDbDatabase> Lines(int count);

// Saves the drawing to `path` and opens the file again, `rounds` times,
// calling `between` (when set) after each round; the best rates of `count`
// items. Exits the program when a save or an open fails.
Rates Run(AcDbDatabase* db, int count, const std::string& path, int rounds, const std::function<void()>& between);

// The drawing of `count` lines saved and opened in the folder, three rounds
// taken in turns with dxflib reading the same file and writing the same
// lines, where dxflib is built in (else one round). Prints the suite's
// figures under `prefix` ("dxf_write_lines_per_s" ...) and dxflib's with the
// two ratios ("dxf_read_vs_dxflib"); the suite's rates.
Rates CompareLines(const std::string& folder, int count, const std::string& prefix);

// Prints the rates as "<prefix>_write_<unit>_per_s", "<prefix>_read_..."
// and the MB/s and file size figures.
void Print(const char* prefix, const Rates& r, int count, const char* unit);

} // namespace dxfbench
