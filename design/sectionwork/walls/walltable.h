// The retaining-wall summary table ("挡土墙一览表") of a road side, the
// command DTQYLB: every wall segment of the side's elevation result with a
// row every 5 m (stake, sizes, section area, volume), adjoining segments of
// one wall type in a block with its total, drawn as lines and texts in
// model space from a top-left corner the user picks.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/wallelevation.h"

#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace sectionwork::walls {

// A row: stake; h, h1, h2, h4, b, b1, b2, b3, b4 (m); section area (m²);
// volume (m³) of the stretch from the row before.
struct _DTQYLBCS {
    double stake = 0;
    double h = 0, h1 = 0, h2 = 0, h4 = 0, b = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    double area = 0;
    double volume = 0;
};

// Asks the side (Enter the right, "L" the left), reads its result and draws
// the table at the corner asked.
void DtqSummaryTable();
// The main road's elevation result of the side, its segments sorted; false
// without a main road or a recorded file (a file that does not read says so
// and gives no segment).
bool ReadWallResultForTable(Dtq::CLiMianResult& result, bool left);
// The table of the result's segments at the corner asked; false when no
// corner was given.
bool DrawWallSummaryTable(const Dtq::CLiMianResult& result, bool left);
// The rows of a segment: its start, every 5 m, its end.
std::vector<_DTQYLBCS> BuildWallTableRows(const Dtq::CLiMianData& segment);
// The area (m²) of a wall section's outline.
double WallSectionArea(const Dtq::CDtq& section);
// The headers of a block's columns by the wall type of its first segment.
std::vector<CString> WallTableHeaders(int type);
// A row's cell under a header, "%.2f".
CString FormatWallTableCell(const _DTQYLBCS& row, const CString& header);
// A single-line text middle-aligned at the point.
void DrawTableText(const AcGePoint3d& at, const CString& text, double height);

} // namespace sectionwork::walls

#pragma GCC visibility pop
