// The rows of the horizontal curve table, made once for both table modules:
// the schedule's generator (CDrawHCurveTable) and the report table's job
// (CPqxbTable) hand the road's curve records and their rules to
// BuildHCurveRows. One row for the road's start, one per intersection point
// that turns the road (each half of an S- or C-shaped two-element curve a
// row of its own), one for its end; 28 finished texts each, and one row
// stake per row.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/hcurvetable.h"

#include "roadcore/curves/curvecollect.h"

#include "ge/acarray.h"
#include "mfc/cstring.h"

class CBrokenChain;
class CStakeDimBaseSet;

namespace schedules::gen {

// What differs between the two tables that show these rows.
struct HCurveRowRules {
    // Decimals of the numbers (trailing zeros kept) and the tolerance of
    // their comparisons, 0.1 to the power decimals + 1.
    int decimals = 3;
    int angleFormat = 0;
    int angleDecimals = 0;
    // The stake range of the rows.
    double rangeStart = 0.0;
    double rangeEnd = 0.0;
    // The report sheets: a cell of several values joins them with ":" (the
    // sheet lays the parts out line by line), the start row, the end row
    // and every other row are each kept to the range within one unit of
    // the drawing's decimals on both sides. Otherwise (the schedule's
    // pages) the values stand on lines of their own, the middle of three in
    // parentheses, and a row falls out before the range's start by more
    // than one unit or after its end by more than ten; a start row that
    // falls out takes the first record's row with it, a last record's row
    // that falls out its end row.
    bool reportSheets = false;
    // Stakes are written in the chain's numbering (none: continuous) by the
    // stake format (none: the stake label settings), with the road's end
    // stake as the reference, each with its kilometre (DL::StakeToFullDimStr).
    const CBrokenChain* brokenChain = nullptr;
    const CStakeDimBaseSet* stakeFormat = nullptr;
    // The names of the start and end rows.
    CString startName;
    CString endName;
};

// The rows of the records (their elements placed) into `rows` and their
// stakes into `stakes` (both emptied first). False with nothing made when
// there is no record.
bool BuildHCurveRows(HhQx::CurveArray& records, const HCurveRowRules& rules, PQXArray& rows,
                     AcGeDoubleArray& stakes);

// The start and end names of the point character set that the settings
// file chooses ("字符类型" of "特征点标注字符设置": 0 Chinese, 1 English, 2
// Custom) in the character file; a later set of the same name replaces an
// earlier one. Both empty when the file, the set or the choice is missing.
void HCurvePointNames(const CString& settingsFile, const CString& characterFile, CString& startName,
                      CString& endName);

} // namespace schedules::gen

#pragma GCC visibility pop
