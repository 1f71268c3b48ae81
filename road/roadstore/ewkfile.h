// The earthwork result file (.ewk): for every calculated stake of a road the
// cut and fill areas by board group, the clearing areas and, per side, the
// quantities of each slope component.
//
// Archive layout: int version (500 when written here), int record count, then
// the records. A record is the stake (double), the valid flag (int, 1 true),
// the six cut areas and the six fill areas (doubles: fast lanes, slow lanes,
// green belts, sidewalks, shoulders, slopes); from 200 the clearing area of
// the cut part; from 300 the left and the right components (each an int
// count and the components); from 400 the further value and the clearing
// area of the fill part; from 500 the second flag (int) and the alternative
// clearing areas, cut then fill. A component is its type code (int) and the
// fill length, cut length, fill width, cut width and rise (doubles).
// Files of a version above 500 are refused: their records would not line up.
//
// The spreadsheet form (a path ending in ".xls" or "xlsx", any case) is the
// sheet "土方结果": a header row, then per record a fill row
// "stake 填 six-fill-areas clearing-fill" and a cut row
// "_ 挖 six-cut-areas clearing-cut", numbers to three decimals. Components,
// flags and the other values are not in this form.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "mfc/collections.h"
#include "mfc/object.h"

class CArchive;
class CString;
struct CDynUpdateStakeRange;

namespace HDM {

// Stakes within this are the same record.
inline constexpr double kEwkStakeTol = road::kSameStake;

// The quantities of one slope component of one side.
class CEwkDMData : public CObject {
    DECLARE_SERIAL(CEwkDMData)
public:
    CEwkDMData() = default;
    CEwkDMData(const CEwkDMData& other) : CObject() { *this = other; }
    CEwkDMData& operator=(const CEwkDMData& other);
    ~CEwkDMData() override = default;
    void Serialize(CArchive& ar) override;

    // The stored code of a component type (types 0-10 → 1-11, 12 and 13 as
    // they are, any other → 14) and the type of a stored code (14 → 11, a
    // code outside 1-14 → 5).
    static int CodeOfType(int type);
    static int TypeOfCode(int code);

    int m_nVersion = 0;
    int m_nType = 5; // slope component type; 5 free slope
    double m_dFillLength = 0;
    double m_dFillWidth = 0;
    double m_dCutLength = 0;
    double m_dCutWidth = 0;
    double m_dRise = 0; // inner end to outer end
};

using CEwkDMDataArray = CArray<CEwkDMData, const CEwkDMData&>;

// The earthwork of one stake.
class CEwkData : public CObject {
    DECLARE_SERIAL(CEwkData)
public:
    CEwkData() = default;
    CEwkData(const CEwkData& other) : CObject() { *this = other; }
    CEwkData& operator=(const CEwkData& other);
    ~CEwkData() override = default;
    // Stores the version-500 form; loads the form of m_nVersion.
    void Serialize(CArchive& ar) override;

    int m_nVersion = 0;
    double m_dStake = 0;
    bool m_bValid = true;
    double m_dCutArea[6] = {};
    double m_dFillArea[6] = {};
    double m_dClearCut = 0;     // from 200
    double m_dClearFill = 0;    // from 400
    double m_dSpare = 0;        // from 400, kept as it is
    bool m_bSecondFlag = false; // from 500, kept as it is
    double m_dAltClearCut = 0;  // from 500
    double m_dAltClearFill = 0; // from 500
    CEwkDMDataArray m_leftDM;   // from 300
    CEwkDMDataArray m_rightDM;  // from 300
};

using CEwkDataArray = CArray<CEwkData, const CEwkData&>;

// The newest archive version, and the highest one read.
inline constexpr int kEwkVersion = 500;

// Writes the archive (through a temporary file) or the spreadsheet form; false
// (with a message, the old file kept) when it cannot be written.
bool WriteEwkFile(const CString& path, CEwkDataArray& records);
// The archive form replaces the array's contents with the file's records; the
// spreadsheet form appends its records (version 0). False with a message, the
// array unchanged, for a missing, refused or damaged file. A sheet's row pair
// is read by the row rule (commonkit/rowfile.h): a row with an area that is
// no plain number, or of another count than nine words, refuses the sheet,
// every such row named by its row.
bool ReadEwkFile(const CString& path, CEwkDataArray& records);
// The first record within kEwkStakeTol of the stake; -1 when none.
int FindEwkData(const CEwkDataArray& records, double stake);
// Ascending by stake, in the order of an exchange sort.
void SortEwkData(CEwkDataArray& records);
// Merges the file's records outside the update's ranges into `newRecords`,
// sorted, for writing back. A missing file leaves the new records alone
// (true); a file that exists but cannot be read gives false, so the new
// records are not written over the whole road's results.
bool EwkInsertData(const CString& path, CEwkDataArray& newRecords, const CDynUpdateStakeRange* range);

} // namespace HDM

#pragma GCC visibility pop
