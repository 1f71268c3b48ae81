// The layout of the table style dialog's preview: how many tables stand side
// by side in a drawing frame, how many data rows a table shows, where the
// tables and their titles go and where a title's underline runs. All in
// drawing units of the preview (paper millimetres); a table's position is
// its top-left corner.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

#include <vector>

namespace scheduleui::stylepreview {

// Tables of width `tableWidth` with `spacing` between them across a draw
// area of `areaWidth`: at least one, also when one does not fit.
int CountTablesAcross(double areaWidth, double tableWidth, double spacing);

// Data rows below a header of `headerHeight` between the top and bottom
// margins of a draw area of `areaHeight`: 0 when at most one row fits.
int RowsInFrame(double areaHeight, double headerHeight, double topMargin, double bottomMargin, double rowHeight);

// What decides the rows of one preview table.
struct TableRowRule {
    int headerRows = 0;
    int numRows = 0;      // the style's rows without a frame
    bool rowsByData = false;
    bool inFrame = false;
    bool last = false;    // the last table of the frame's row
    int rowsInFrame = 0;  // RowsInFrame for the style's frame
};
// All rows of the table, header rows included: a table whose rows follow
// the data shows 5 data rows (in a frame only the last one does).
int PreviewTableRows(const TableRowRule& rule);

// The places of the tables and titles of a frame's row of tables.
struct FrameRow {
    std::vector<AcGePoint3d> tables;
    std::vector<AcGePoint3d> titles;
};
// `count` tables of width `tableWidth` with `spacing` between them, centred
// on `centreX`, their top edge at `top`; one title centred on `centreX`
// with `oneTitle`, else one over each table; a title's middle `titleGap` +
// `titleHeight` / 2 above the top edge.
FrameRow LayOutFrameRow(int count, double tableWidth, double spacing, double centreX, double top, double titleGap,
                        double titleHeight, bool oneTitle);

// The middle of a title over a table at `position` (without a frame).
AcGePoint3d TitlePoint(const AcGePoint3d& position, double tableWidth, double titleGap, double titleHeight);

// The ends of a title's underline: `horOver` beyond both ends of the text of
// `textWidth` centred on the title's middle `at`, `vertOver` below the
// text's bottom (`textHeight` / 2 below the middle).
void UnderlineEnds(const AcGePoint3d& at, double textHeight, double textWidth, double horOver, double vertOver,
                   AcGePoint3d& from, AcGePoint3d& to);

} // namespace scheduleui::stylepreview

#pragma GCC visibility pop
