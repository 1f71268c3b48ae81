// The junction designs' toolbox: corner fillets and trims, points and lines
// along road edges, the changed-range files of the section hand-off, the
// boards of a cross-section and the plan norm table.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/projmanager.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CAdoForDL;
struct resbuf;

namespace planworks {

// One entry of a road's changed-range list: the range and its mark (2
// pending, 1 refreshed).
struct ChangedStakeRange {
    CStakeRange range;
    int kind = 2;
};
using ChangedStakeRangeArray = CArray<ChangedStakeRange, ChangedStakeRange&>;

// The first line of a changed-range or stake-range file is this followed by
// the list name.
inline constexpr const wchar_t* kRangeListTag = L"VORL90&";

// --- resbuf chains -------------------------------------------------------
// The element at a 0-based index; null past the end.
resbuf* GetRbAt(resbuf* chain, short index);
// The first element of the result type; null when none.
resbuf* GetRbByType(resbuf* chain, short type);

// The normal (pointing upward) and the text angle (reading from left to
// right) of a segment's direction; always true.
bool GetLineTextAngles(double direction, double& normal, double& text);

// --- corner tools --------------------------------------------------------
// The largest fillet radius between two lines or arcs picked near the
// points; false (with the fillet's message) when none fits.
bool GetMaxFilletRadius(const ads_name one, AcGePoint3d pickOne, const ads_name two, AcGePoint3d pickTwo,
                        double& radius);
bool GetMaxFilletRadius(AcDbObjectId one, AcGePoint3d pickOne, AcDbObjectId two, AcGePoint3d pickTwo,
                        double& radius);
// Fillets the two curves at their corner on the sides of the pick points,
// or trims both at the corner for a zero radius (the pick sides kept). The
// arc and tangent points are set only by a fillet. False with
// "\n 提示：求交点失败!" when they do not meet, "\n 提示：裁剪缓和段失败!" when a
// trim fails (the first curve may be trimmed already) and "\n 提示：倒角失败!"
// when the fillet fails.
bool FilletOrTrimCorner(AcDbObjectId& arc, AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo, AcDbObjectId one,
                        AcDbObjectId two, double radius, AcGePoint3d pickOne, AcGePoint3d pickTwo);
// Marks the curve for section extraction: both ends without the point,
// else the end the point is (neither when it is no end). False, nothing
// marked, when the curve's ends cannot be read.
bool MarkCurveExtractEnd(AcDbObjectId curve, bool usePoint, AcGePoint3d point);
bool MarkCurveExtractEnd(const ads_name curve, bool usePoint, AcGePoint3d point);
// Drops every point that equals a later one within the tolerance; the last
// of equal points stays and the order is kept.
void RemoveDuplicatePoints(AcGePoint3dArray& points, double tolerance);
// Whether the line runs along the chain of curves (ordered end to end
// first): its start within 50 of the chain and its first 5 along the
// chain's sense within 10 degrees (or exactly parallel). False for a chain
// with a gap.
bool IsLineAlongCurves(AcDbObjectIdArray chain, AcDbObjectId line);
// The lines that do not run along the chain appended to `failing`; true
// when that array is still empty.
bool FindLinesNotAlongCurves(const AcDbObjectIdArray& chain, const AcDbObjectIdArray& lines,
                             AcDbObjectIdArray& failing);

// --- range files ---------------------------------------------------------
// The folder (up to and with the last backslash) and the name; false,
// outputs untouched, without a backslash.
bool SplitPathName(const CString& path, CString& folder, CString& name);
// Writes the list (its folder made when missing) through a temporary file
// and a rename; false, with the file-error message box, when it cannot be
// written (an older file then kept).
bool WriteChangedRangeFile(const CString& path, const CString& listName, ChangedStakeRangeArray entries);
// Appends the entries of the file; false when it is missing, empty or of
// another list. Lines that are not three numbers are skipped.
bool ReadChangedRangeFile(const CString& path, const CString& listName, ChangedStakeRangeArray& entries);
// Appends the ranges of a stake-range file (lines of two numbers) to the
// update range; false as above.
bool ReadStakeRangeFile(const CString& path, const CString& listName, CDynUpdateStakeRange& ranges);

// --- cross-section boards ------------------------------------------------
// Whether a side's first board (central) or a later one (side) is a green
// belt.
void GetGreenBeltFlags(HDM::CSesData section, bool& central, bool& side);
// Adds to each width the boards from the centre line out to the first
// sidewalk (that one too with `withSidewalk`); a symmetric section's right
// width is its left one. Always true.
bool GetWidthToSidewalk(HDM::CSesData section, double& left, double& right, bool withSidewalk);
// Ascending by stake.
void SortSectionsByStake(HDM::CSesDataArray& sections);

// --- the plan norm table -------------------------------------------------
// Appends the rows of "PM_Editor_NormData" (criterion.mdb) in ascending
// PM_Type; false when the database does not connect, the table is missing
// or its columns differ in length (nothing appended), the first two said on
// the command line.
bool ReadNormTable(PMEditParam::CPMEditParamArray& rows, CAdoForDL& db);
// Fills the key's limits from the row of its design, item, lane and grade;
// failing one, from the last row for either lane of the key's grade or any
// grade, then from the last row of the key's lane for any grade. False when
// none fits.
bool FindNormValue(const PMEditParam::CPMEditParamArray& rows, PMEditParam::CPMEditParamUnit& key);

} // namespace planworks

#pragma GCC visibility pop
