// The TDL program's workbooks: the records of its cross-section sheets and
// the working collections of one workbook's conversion (the CDTManager
// members ConvertTdl, ReadTdlSheet, ReadTdlGroundSection,
// ReadTdlSectionTemplates, FindSectionTemplate and WriteTdlSections).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/hdmboards.h"
#include "roadstore/zddata.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

// One row of a section template: the numbers of columns 4, 6, 8 and 9.
struct DTStdSectionRow {
    double column4 = 0;
    double column6 = 0;
    double column8 = 0;
    double column9 = 0;
};

// One standard section template with its boards, each side from the centre
// outwards.
struct DTStdSection {
    CString name;
    std::vector<DTStdSectionRow> rows;
    CArray<HDM::CBlkData, const HDM::CBlkData&> leftBoards;
    CArray<HDM::CBlkData, const HDM::CBlkData&> rightBoards;

    DTStdSection() = default;
    DTStdSection(const DTStdSection& other) { *this = other; }
    DTStdSection& operator=(const DTStdSection& other);
    // Builds both sides' boards from the rows.
    void BuildBoards();
};

// The template used at one stake of the ground sheet.
struct DTSectionStake {
    double stake = 0;
    CString name;
};

namespace workbench {

// What the sheets of one workbook deliver.
struct TdlWork {
    ZDM::CBgzDataArray groundPoints;
    ZDM::CZdmZrgFile ground;
    bool hasGround = false;
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    CArray<ZDM::FormationData, const ZDM::FormationData&> structures;
    CArray<ZDM::DZData, const ZDM::DZData&> geology;
    std::vector<DTStdSection> templates;
    std::vector<DTSectionStake> stakes;
    HDM::CSesDataArray sections;
    // The cells that held no number where one was due, each named by its
    // sheet, row and column; their rows (an intersection-point sheet: the
    // whole sheet) are not converted.
    CStringArray badCells;
    // The ground line's rows whose stake repeats or goes back (through the
    // chains, in the stake order they give), each named by its row as the
    // ground files' logs name a line; they are not converted.
    CStringArray groundOrder;
    // Whether a cross-section ground sheet gave no section at all.
    bool noSections = false;
    // The stakes of the ground line's rows left out whose stake read (no
    // other point standing there), and the sections at them, left out: their
    // centres would be interpolated over the gap ("、" between the stakes).
    CArray<double, double> refusedGround;
    CString refusedCentres;
    // The sections the ground line does not reach (before its first or
    // beyond its last point), left out: they have no ground centre of
    // their own ("、" between the stakes).
    CString offGround;
    // The files that could not be written.
    CStringArray unwritten;

    void Clear();
};

// The progress before sheet j (from 0) of n: j × 100 / n in single
// precision, truncated.
int SheetProgress(int j, int n);

// A sheet's name as the base name of its intersection-point file: ".."
// and path separators, control characters and \ / : * ? " < > | become
// "_"; empty: the road name, "_" and the sheet's number (from 1).
CString PlainSheetFileName(const CString& sheet, const CString& road, int number);

} // namespace workbench

#pragma GCC visibility pop
