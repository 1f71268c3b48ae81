// The rules of the soil replacement layer thickness editor (.hthn): one
// side's thickness strips shown as width rows (start width, end width,
// thickness) and stored back, the default strips of a standard section's
// boards, and the checks of the segments and of their strips before saving.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"
#include "roadstore/hthnfile.h"

#include "mfc/cstring.h"

#include <vector>

namespace sectionwork {

// A strip or row thickness below this is none (a gap strip), widths closer
// than this meet.
inline constexpr double kThicknessTol = 0.0001;
// The stake range of the openers without a road: no range check applies.
inline constexpr double kOpenStakeRange = 1e30;

struct ThicknessRow {
    double start = 0;
    double end = 0;
    double thick = 0;
};

// Rows from strips, outward: a gap strip only moves the next rows out.
std::vector<ThicknessRow> ThicknessRowsFromStrips(const HDM::CDistHighArray& strips);
// Strips from rows, taken by start width: rows without widths or without a
// thickness are dropped, the space before a row (negative when rows
// overlap) becomes a gap strip.
HDM::CDistHighArray ThicknessStripsFromRows(std::vector<ThicknessRow> rows);
// One strip (width, 0.2) a board, in board order.
HDM::CDistHighArray ThicknessStripsFromBoards(const std::vector<double>& boardWidths);

// One side's strips: false at the first strip without width, with the
// message naming its rows.
bool CheckThicknessStrips(CString& error, const HDM::CDistHighArray& strips);

// The segments in order: those whose start and end both lie within the step
// of 0 are removed; a start not below its end fails; outside the stake range
// (unless it is the open range) the user is asked whether to go on; then
// every pair that overlaps or shares a start or an end fails. `bad` is the
// segment to select on failure.
bool CheckThicknessSegments(CString& error, int& bad, HDM::CHthnDataArray& segments, double minStake,
                            double maxStake, double step);

} // namespace sectionwork

#pragma GCC visibility pop
