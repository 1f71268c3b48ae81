// The subgrade earth and rock table ("路基土石方计算表"): a row a station
// with its cut and fill areas, the cut split into the six soil and rock
// classes, the fill, what the section covers in place, its fill deficit and
// cut surplus, and with an allocation file as source borrow and spoil; the
// pages' subtotals and the longitudinal allocation of each page's stretch.
//
// The rows come from the earthwork results (the proportions and conversion
// factors of the classes given) or from the earthwork allocation model of
// the allocation file. The table file that the office writers read holds a
// page's rows, its closing row, the page and kilometre subtotal lines and
// its allocation line, every field quoted.
//
// Of a row (CTsfjsDrawData) the table reads the fill deficit from
// m_deficitSoil, the rock deficit from m_deficitRock, the soil and the rock
// borrow from m_borrowSoil and m_borrowRock, the soil and the rock spoil
// from m_spoilSoil and m_spoilRock. With an allocation file as source a row
// also has its long haul (its cut hauled to other stretches) and its total
// haul (volume × distance of the hauls and spoil leaving its cut and of the
// borrow reaching its fill), both from the allocation's own steps.
//
// One table: the drawing, the table file and so the office writers hold the
// same cells, each column's text made once (StationCells, QuantityCells).
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablefiles.h"

#include "schedules/generators/ewkallocfile.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

// The sums of a page or of a kilometre.
struct LjtsfjsbSums {
    double length = 0;
    double cut = 0;
    double classes[6] = {};
    double fill = 0;
    // The in-place use: the cut it takes (natural) and the fill it makes
    // (compacted), soil and rock each.
    double soilInPlace = 0;
    double rockInPlace = 0;
    double soilFilledInPlace = 0;
    double rockFilledInPlace = 0;
    double fillDeficit = 0;
    double rockDeficit = 0;
    double soilSurplus = 0;
    double rockSurplus = 0;
    double borrow = 0;
    double borrowRock = 0;
    double spoil = 0;
    double rockSpoil = 0;
    // The cut hauled to other stretches (soil and rock, natural m³) and the
    // hauls' volume times distance, soil and rock apart (m³·km).
    double longHaul = 0;
    double haulSoil = 0;
    double haulRock = 0;

    void Add(const LjtsfjsbSums& other);
};

// The table's columns as drawn, numbered from 0 (the stake); the column of
// the allocation schematic, where a row's long haul stands.
inline constexpr int kLjtsfjsbColumns = 34;
inline constexpr int kLjtsfjsbMapColumn = 26;
// The texts of one line of the table by column, empty where nothing stands.
using LjtsfjsbCells = std::array<CString, kLjtsfjsbColumns>;

// What the soil and rock proportion dialog hands the table after OK. With
// the earthwork results as source (file type 1) the records, the topsoil
// flag, the factors and the proportion ranges count; with the allocation
// file (file type 0) its path. The road name and stake code are the
// dialog's road with either source.
struct LjtsfjsbInput {
    int sheetSize = 3;
    int outputType = 0;
    int perKm = 1;
    int integer = 0;
    int fileType = 0;
    CBrokenChain brokenChain;
    CString roadName;
    CString stakeCode;
    CString allocationPath;
    HDM::CEwkDataArray records;
    int topsoil = 0;
    SoilFactor factors;
    EarthProArray proportions;
};

class CLuJiTuShiFangJSB {
public:
    // The rows a page of the table file holds at most.
    static constexpr int kFileRowsPerPage = 27;

    // Loads the stake label settings and the drawing's decimals.
    CLuJiTuShiFangJSB();
    virtual ~CLuJiTuShiFangJSB() = default;

    // Runs the soil and rock proportion dialog (this module's resources
    // current meanwhile) and takes its choice; false when it is cancelled or
    // TakeInput fails.
    bool GetInput();
    // Takes the dialog's choice and builds the rows; for office output also
    // writes the run's table file. False, with a message on the command
    // line, when the allocation file cannot be read or gives no rows (the
    // message names the file) or the table file cannot be written.
    bool TakeInput(const LjtsfjsbInput& input);
    // Output type 0 draws the table (DrawTable's result); types 1 and 2
    // run the office export of the table file: false when it wrote no
    // document (its failure printed).
    bool Output();
    // The export job over the table file: Word for output type 1, Excel
    // for 2, nothing (true) for another type; false when it wrote nothing.
    bool ExportToOffice();
    // The table file of the run's office output; null before TakeInput or
    // for screen output.
    const reporttables::CTableTempFile* DataFile() const { return m_dataFile.get(); }

    // A row a record of the earthwork results, its classes from the first
    // proportion range that holds its stake (ranges are half-open, shifted
    // down by the rounding step).
    void CalcFromEwk(const EarthProArray& proportions);
    // The rows and the allocation records (moved use, borrow, spoil) of the
    // allocation file; false, leaving no rows, when it cannot be read, is
    // damaged or gives no row, the file and why then in `fault`
    // (CAllocationEwkFile::NoTableText).
    bool ReadAllocation(const CString& path, CString* fault = nullptr);

    // Whether the station lies at a whole kilometre of the road's chainage
    // (within the rounding step), for the pages and the kilometre subtotals
    // of the table file and of the drawing alike.
    bool AtKilometre(double stake) const;
    // Whether a page whose last row is `last` fills its kilometre subtotal:
    // it ends at a whole kilometre or at the table's last row.
    bool ClosesKilometre(int last) const;
    // The pages: the first and last row of each, every page's last row the
    // next page's first; a page ends after `rowsPerPage` rows, at the
    // table's last row and, with the per-km flag, at a whole kilometre. A
    // table of fewer than two rows has no page.
    std::vector<std::pair<int, int>> Pages(int rowsPerPage) const;

    // The table file's lines (the kilometre totals run through them).
    void TableLines(CStringArray& lines);
    // Writes the lines into the run's own file; false, after the message
    // box, when it cannot be written.
    bool WriteTempFile(const reporttables::CTableTempFile& file);
    // One page's lines, rows first to last of the table.
    void WritePage(int first, int last, CStringArray& lines);
    // The allocation items of the records whose stake hull meets [a, b],
    // separated by "|".
    CString GetAllocationText(double a, double b) const;

    // Whether the record's stake hull (the smaller start and the larger end
    // of its two ranges) meets [a, b]: the records a page lists and draws.
    static bool MeetsStretch(const OneAllocationData& record, double a, double b);

    // The drawing: the sheets from the table's lower-left corner, one page
    // a frame (100 sheet millimetres apart), the table block of the sheet
    // size at the frame's centre, the rows' texts, the page and kilometre
    // subtotal rows and the page's allocation schematic. False without a
    // corner or without the block (reported); a table of fewer than two rows
    // draws nothing.
    bool DrawTable();
    int GetPageCount() const;
    // The sheet size's block file name, rows per page and table height.
    void SetSheetLayout();
    CString BlockFile() const;

    // The number texts: F a number, V a volume (whole with the integer
    // flag), S a stake in the road's chainage.
    CString F(double value) const;
    CString V(double value) const;
    CString S(double stake) const;
    // A volume as a page sum takes it (whole with the integer flag).
    double SumValue(double value) const;
    // The sums of a row's quantities.
    LjtsfjsbSums RowSums(const CTsfjsDrawData& row) const;
    // A station's stake and, when its section is known, its areas (cells 0
    // to 2); the other cells empty.
    LjtsfjsbCells StationCells(const CTsfjsDrawData& row) const;
    // A row's quantities (its sums, the row given) or a subtotal's sums (row
    // null) in cells 3 to 32: in-place rock only where the row has rock
    // beyond a thousandth, rock deficit on subtotals only, the long haul,
    // borrow, spoil and total haul only when above 0, a row's class columns
    // only for the classes it has.
    LjtsfjsbCells QuantityCells(const LjtsfjsbSums& sums, const CTsfjsDrawData* row) const;
    // The row's long haul and total haul from the allocation's steps.
    void AddHauls(const CTsfjsDrawData& row, LjtsfjsbSums& sums) const;

    int m_nRowsPerPage = 23;
    int m_nOutputType = 0;
    int m_nDecimals = 3;
    int m_nClassDecimals = 3;
    int m_bPerKm = 1;
    int m_bTopsoil = 0;
    int m_bInteger = 0;
    int m_nSheetSize = 3;
    LjtsfjsbSums m_kmTotals;
    CString m_strRoadName;
    CString m_strStakeCode;
    // The stretches no soil class row covers, named under the table; empty
    // when every stretch has its classes.
    CString m_strUnclassed;
    HDM::CEwkDataArray m_records;
    TsfjsDrawArray m_rows;
    OneAllocationArray m_allocations;
    // The allocation's steps as replayed, one per haul, unmerged.
    OneAllocationArray m_steps;
    SoilFactor m_factors;
    CBrokenChain m_brokenChain;
    CStakeDimBaseSet m_stakeFormat;

    double m_dUnit = 1;
    double m_dTextHeight = 2.5;
    double m_dTextOffset = -5.5;
    double m_dTableHeight = 206.47;
    double m_dTableWidth = 346.0;
    AcGePoint3d m_insertPt;
    CString m_strBlockPath;

private:
    // Shared by a copy of the generator; removed with the last holder.
    std::shared_ptr<reporttables::CTableTempFile> m_dataFile;

    void DrawPage(int page, int pages, int first, int last);
    // The cells' texts on the line of the slot (a data row's length further
    // into its column).
    void DrawRowTexts(const AcGePoint3d& origin, int slot, double drop, const LjtsfjsbCells& cells, bool dataRow);
    void DrawAllocationMap(const AcGePoint2d& at, int first, int last);
    double ColumnX(const AcGePoint3d& origin, int column) const;
    CString ClassNumber(double value, bool volume) const;
    void AddSubtotalLine(const wchar_t* label, const LjtsfjsbSums& sums, CStringArray& lines) const;
};

namespace reporttables {
// What (bl_lujitushifangjsb) answers: the table drawn or written, its output
// failed, no table (the dialog cancelled, the file unread or without rows).
inline constexpr int kLjtsfjsbDone = 5100;
inline constexpr int kLjtsfjsbNoOutput = -5001;
inline constexpr int kLjtsfjsbNoInput = -5002;
// (bl_lujitushifangjsb): the subgrade earth and rock table, a handler of the module's LISP table; RTNORM, the
// call's answer one of the three above.
int BlLuJiTuShiFangJsbFn();
} // namespace reporttables

#pragma GCC visibility pop
