// The junction earthwork results of a road: the fill and cut of a junction
// summed over its saved sides, the result file "<stake code>.ewj" in the
// project folder, the results table drawn in the drawing, and the slope
// lines of the road's junctions drawn again.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/officejob.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace planworks {

// One junction of the results: its name, its centre stake (continuous and
// as shown), the two range texts and its volumes.
struct JunctionResultRow {
    CString name;
    double stake = 0;
    CString stakeText;
    CString front;
    CString back;
    double cut = 0;
    double fill = 0;
    CString state;
};

// The junctions of the road as the junction list shows them: source 0 the
// crossings of other centre lines with the road in the drawing (ranges
// "50"), source 1 the junction records of the input's profile composite
// file (ranges "%.3f"); named "交叉口1" … in order, the stake in the road's
// notation, the side state ("尚未定义", "左侧定义", "右侧定义", "全部定义").
std::vector<JunctionResultRow> JunctionListRows(const CString& stakeCode, int source);
// The side state text of the junction at the stake.
CString JunctionSideStateText(const CString& stakeCode, double stake);

// The cut and fill of the junction at the stake over its saved sides (each
// side's volumes computed anew); false without the road's centre-line piece
// there.
bool CalcJunctionVolumes(const CString& stakeCode, double stake, double& cut, double& fill);

// "<folder>\<stake code>.ewj": a line "name stake cut" ("%s %s %.3f") a row,
// CR LF, the stake in the road's broken-chain notation at the drawing's
// stake precision; written whole or not at all. False (with `error`) for a
// stake code that is no plain file name or a file that cannot be written.
bool WriteJunctionResultFile(const CString& folder, const CString& stakeCode,
                             const std::vector<JunctionResultRow>& rows, CString& error);

// The results table with its lower-left corner at the point: a title
// "交叉口土方结果表", the header and a row a junction, its last column cut
// less fill; text height the drawing's, else 2.5 × scale / 1000.
void DrawJunctionTable(const AcGePoint3d& corner, const std::vector<JunctionResultRow>& rows);

// The results as the workbook "土方结果表" saved as "土方结果表.xlsx" in the
// folder (the first free "土方结果表(k).xlsx" when that file is there): the
// title "交叉口土方结果表" merged over the seven header columns, a row a
// junction with cut less fill in the last column. Nothing written (and no
// failure) when the spreadsheet application does not start.
commonkit::OfficeExportOutcome WriteJunctionWorkbook(const CString& folder,
                                                     const std::vector<JunctionResultRow>& rows);

// Erases the junction slope lines of the road (entities on "VR-ShiPoXian"
// whose "路线交叉口" is the stake code); their number.
int EraseJunctionSlopeLines(const CString& stakeCode);
// Draws the slope lines of every saved side of the junction at the stake
// with the two slope ratios; false without the centre-line piece.
bool DrawJunctionSlopeLines(const CString& stakeCode, double stake, double digGrade, double fillGrade);

} // namespace planworks

#pragma GCC visibility pop
