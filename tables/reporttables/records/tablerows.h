// The row records of the report tables: every cell a finished text, fetched
// by column number for the drawn sheets and the office writers (a column
// outside a record's columns gives an empty text). Records start with every
// text empty; the integer member, where there is one, is not set.
//
// Beside them, the module-wide row arrays through which a table's run hands
// its rows to the office writers: each run refills its own.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/hcurvetable.h"
#include "schedules/kinds/landstktable.h"
#include "schedules/kinds/stkcoordtable.h"
#include "schedules/kinds/subgradetable.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

// The horizontal curve, stake coordinate, land-use and subgrade design rows
// (PQX_STRUCT, ZZZBB_STRUCT, ZDMJB_STRUCT, LJSJB_STRUCT) are the schedules'
// records: one record each for both table modules.

namespace reporttables {
// A row of the earthwork calculation table: texts 0 to 4 are columns 0 to 4
// (stake, fill and cut areas, fill and cut volumes to the next stake), text
// 7 column 5 (the length of that interval, "0" on the closing row); texts 5
// and 6 (the kilometre's fill and cut) and the row kind (1 on a kilometre
// row and on the closing row, 0 from construction) have no column. The
// schedules' earthwork row (::TFJSB_STRUCT) holds other texts: this one is
// the report tables' own.
struct TFJSB_STRUCT {
    CString m_text[8];
    int m_nFlag = 0;
    CString GetColumnText(unsigned column) const;
};
} // namespace reporttables

// What the office writers of the earthwork calculation table are told
// besides its rows: the statistics type, the kilometre subtotals and the
// topsoil clearing split by fill and cut stretches.
struct TfjsbOutputOptions {
    int m_nTableType = 0;
    bool m_bKmSubtotals = false;
    bool m_bSplit = false;
};

// A row of the subgrade earth and rock table, with its kilometre flag (0 or
// 1); its columns are those of the drawn table. Columns 0 to 17 are texts 0
// to 17, 20 to 25 texts 18 to 23 (in-place use, fill deficit and cut
// surplus, soil and rock), 26 text 28 (the long haul), 27 to 30 texts 24 to
// 27 (borrow and spoil, soil and rock), 31 and 32 texts 29 and 30 (the total
// haul, soil and rock), 18 and 19 texts 31 and 32 (the fill made in place,
// soil and rock); column 33 is empty.
struct LJTSFJSB_STRUCT {
    CString m_text[33];
    int m_nKmFlag;
    CString GetColumnText(unsigned column) const;
};

// A subtotal row of the subgrade earth and rock table, its columns those of
// the drawn table from the length on (column c is drawn column c + 3):
// columns 0 to 14 are texts 0 to 14, 17 to 22 texts 15 to 20, 23 text 25
// (the long haul), 24 to 27 texts 21 to 24, 28 and 29 texts 26 and 27 (the
// total haul), 15 and 16 texts 28 and 29 (the fill made in place).
struct LJTSFJSB_XJ_STRUCT {
    CString m_text[30];
    CString GetColumnText(unsigned column) const;
};

// One page of one side of the side slope area table: room for 100 stakes,
// `m_nRows` of them a page of the paper size. Interval i lies between stakes
// i and i+1; the area entries at m_nRows − 1 hold the page's totals.
struct SSATData {
    double m_stakes[100];
    double m_spacings[99];
    double m_fillLengths[100];
    double m_cutLengths[100];
    double m_averageFill[99];
    double m_averageCut[99];
    double m_fillAreas[100];
    double m_cutAreas[100];
    int m_nRows;
    // The rows that hold a stake, counted as the page is built.
    int m_nUsed;
    // A page of `rows` rows (at most 100) and none used, every entry they
    // reach zeroed.
    void Init(int rows);
};

namespace reporttables {

// The side slope area table's pages of the left and of the right side, as
// the last run built them.
extern CArray<SSATData, const SSATData&> g_ssatRows;
extern CArray<SSATData, const SSATData&> g_ssatRightRows;

// The stakes of a side slope area page that the office writers show (the
// intervals lie between them), and the least value they show.
inline constexpr int kSsatOfficeStakes = 22;
inline constexpr double kSsatShownValue = 0.00001;
// The fill and cut areas of a page's intervals the office writers show:
// the page's subtotals there.
struct SsatAreaSums {
    double fill = 0;
    double cut = 0;
};
SsatAreaSums SumSsatAreas(const SSATData& item);

// The module's row arrays: the curve table's, the earthwork table's (with
// the count of its rows the writers take), the land-use table's and the
// subgrade design table's.
CArray<PQX_STRUCT, const PQX_STRUCT&>& CurveTableRows();
CArray<TFJSB_STRUCT, const TFJSB_STRUCT&>& EarthworkTableRows();
int& EarthworkTableRowCount();
// The earthwork table's options for the word-processor and for the
// spreadsheet writer, set with its rows before an export.
TfjsbOutputOptions& EarthworkWordOptions();
TfjsbOutputOptions& EarthworkExcelOptions();
CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&>& LandUseTableRows();
CArray<LJSJB_STRUCT, const LJSJB_STRUCT&>& SubgradeDesignTableRows();
// The profile strips over the subgrade design rows, as the drawn table
// shows them beside its stakes (schedules::SubgradeStrips).
std::vector<schedules::SubgradeStripCell>& SubgradeDesignStrips();

} // namespace reporttables

#pragma GCC visibility pop
