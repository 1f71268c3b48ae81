// The soil replacement thickness files: per stake range the depth of ground
// dug out and replaced under the road, one thickness for the whole section
// or thicknesses by distance from the centre line.
//
// - ".hthn" (text): the tag line "VORL73", then per record a head line
//   "<start> <end> 1 <thickness>" or "<start> <end> 2 对称|不对称", and for
//   type 2 a line "左侧 <width> <thickness> ..." and, when not symmetric,
//   "右侧 ...". Stakes in the road's broken-chain notation.
// - The same on the sheet "换土层厚度" of a workbook (".xls"/".xlsx"): a head
//   row "<start> <end> [<thickness>]", then rows "<side> <from> <to>
//   <thickness>" with distances from the centre line; a later row of a side
//   begins with "_", a stretch without replacement is a gap (a record by
//   sides with nothing to replace has one row of thickness 0).
// - ".hth" (archive, older): version 100, a count and per record three
//   doubles (start, end, thickness); read as type-1 records.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"
#include "roadstore/roadtol.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class CArchive;
class CBrokenChain;

namespace HDM {

// A thickness below this gives no row on the sheet; sheet distances closer
// than this meet.
inline constexpr double kHthThickTol = 0.0001;
// Stakes within this of a range's ends are not inside it (FindHthnData);
// side maxima closer than this keep the earlier one.
inline constexpr double kHthStakeTol = road::kSameStake;

// A record of the archive form.
class CHthData : public CObject {
    DECLARE_SERIAL(CHthData)
public:
    CHthData() = default;
    CHthData(double start, double end, double thick)
        : m_dStartStake(start), m_dEndStake(end), m_dThick(thick) {}
    CHthData(const CHthData& other) = default;
    CHthData& operator=(const CHthData& other) = default;
    ~CHthData() override = default;
    void Serialize(CArchive& ar) override;

    double m_dStartStake = 0;
    double m_dEndStake = 0;
    double m_dThick = 0; // m
};

using CHthDataArray = CArray<CHthData, const CHthData&>;

// A record of the current form.
class CHthnData {
public:
    // The thickness at a distance from the centre line (either sign) on the
    // left or right side: type 1 its one thickness; type 2 that of the
    // segment holding the distance (its outer end included, the first one's
    // at the centre line), 0 beyond the last.
    double GetThick(double dist, bool left) const;
    // The largest absolute thickness of the record.
    void GetMaxThick(double& result) const;
    // Numbers within the common tolerance, the same flags and segments.
    bool operator==(const CHthnData& other) const;
    bool operator!=(const CHthnData& other) const { return !(*this == other); }

    double m_dStartStake = 0;
    double m_dEndStake = 0;
    double m_dThick = 0;       // type 1
    bool m_bUniform = true;    // type 1: m_dThick over the whole section
    bool m_bSymmetric = false; // type 2: the right side as the left
    // Type 2: segments (width, thickness) outward from the centre line.
    CDistHighArray m_left;
    CDistHighArray m_right;
};

using CHthnDataArray = CArray<CHthnData, const CHthnData&>;

// The archive file, through a temporary file; false when it cannot be
// written.
bool WriteHthFile(CString path, const CHthDataArray& records);
// Appends the file's records. False when it cannot be opened (no message)
// or is damaged ("打开文件发生未知错误"); the list is then unchanged.
bool ReadHthFile(CString path, CHthDataArray& records);

// Writes the text form, or the sheet for a path ending in ".xls"/"xlsx"
// (any case). The chains (or, when null, the road's own) write the stakes.
bool WriteHthnFile(CString path, const CHthnDataArray& records, CBrokenChain* chain);
// Reads a ".hthn", ".hth" or workbook file (extension in any case): appends
// the records of a text or sheet file; an archive file's converted records
// replace the list. A missing file is shown in a message box; a bad file
// gives false, its reason in `error` (file and line), the list unchanged:
// among them a version word other than 73 (a later version's file, or a
// damaged word), and on the sheet a head row of two cells without a segment
// row after it (its thickness cell left empty). Blank sheet rows are passed
// over.
bool ReadHthnFile(CString path, CHthnDataArray& records, CBrokenChain* chain, CString& error);
// Type-1 records of the archive records, replacing `out`.
void HthConverToHthn(const CHthDataArray& records, CHthnDataArray& out);
// The record whose range holds the stake (-1 when none). A stake on the
// common end of two ranges gives the first, the second in `second` (else
// -1).
int FindHthnData(const CHthnDataArray& records, double stake, int& second);

} // namespace HDM

#pragma GCC visibility pop
