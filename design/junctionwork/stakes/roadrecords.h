// What the junction's roads share for their design elevations: the standard
// cross-section records of a road and the reader of its section file
// (".ses"), the grade line from its design grade-point file (".bgs") with
// the vertical curves and the design elevation at a stake, the height
// change across the boards at an offset, the LISP function
// "dljck_getzhbgs", and the junction road file "JckZh.set" that remembers
// each junction road's grade-point file. All of it lives for one command.
#pragma once
#pragma GCC visibility push(default)

#include "junctionwork/boards/roadcentre.h"

#include "mfc/cstring.h"
#include "mfc/object.h"

#include <list>
#include <vector>

class CArchive;
class CStringArray;

namespace Cross {

// The records have run-time classes but are not registered by name: the
// road library's section records carry the same class names, and its
// archives must never create these.

// One board of a standard section, counted outward from the centre line.
class CBlkData : public CObject {
    DECLARE_DYNAMIC(CBlkData)
public:
    CBlkData() = default;
    CBlkData(const CBlkData&) = default;
    CBlkData& operator=(const CBlkData&) = default;
    ~CBlkData() override = default;
    // int32 kind code (kind + 1), then width, slope and the three further
    // reals; a code outside 1 to 6 leaves the kind as it was, a kind
    // outside 0 to 5 is written as 0.
    void Serialize(CArchive& ar) override;

    int m_nType = 0;
    double m_dWidth = 0.0;
    double m_dSlope = 0.0; // percent
    double m_dReal1 = 0.0;
    double m_dReal2 = 0.0;
    double m_dReal3 = 0.0;
};

// The standard section of one stake range.
class CSesData : public CObject {
    DECLARE_DYNAMIC(CSesData)
public:
    CSesData() = default;
    CSesData(const CSesData&) = default;
    CSesData& operator=(const CSesData&) = default;
    ~CSesData() override = default;
    // Start and end stake, the left boards and the right boards, each
    // array after its int32 count (counts checked against the bytes left).
    void Serialize(CArchive& ar) override;

    double m_dStartStake = 0.0;
    double m_dEndStake = 0.0;
    std::vector<CBlkData> m_leftBoards;
    std::vector<CBlkData> m_rightBoards;
};

// A node record of the section files: two reals, a flag and a real.
class CNodeUnit : public CObject {
    DECLARE_DYNAMIC(CNodeUnit)
public:
    CNodeUnit() = default;
    CNodeUnit(const CNodeUnit&) = default;
    CNodeUnit& operator=(const CNodeUnit&) = default;
    ~CNodeUnit() override = default;
    // The flag is stored as int32 1 or 0 and reads true only from 1.
    void Serialize(CArchive& ar) override;

    double m_dReal1 = 0.0;
    double m_dReal2 = 0.0;
    bool m_bFlag = false;
    double m_dReal3 = 0.0;
};

} // namespace Cross

namespace junctionwork {

using GradePointList = std::list<GradePoint*>;
using VerticalCurveList = std::list<VerticalCurve*>;

// Appends the sections of the road's standard section file. A file that
// does not open, ends early or holds counts its bytes cannot hold shows
// "打开标准断面文件错误！" and leaves the array as it was: false.
bool ReadRoadStandardSection(const wchar_t* path, std::vector<Cross::CSesData>& sections);
// The fields of the text split at runs of blanks and tabs; the number
// appended.
int SplitBySpaces(const CString& text, CStringArray& fields);
// Reads the grade points of a ".bgs" file: each line trimmed of blanks and
// of "(" before and ")" after, then stake, elevation and radius (two fields:
// radius 0). A line with another number of fields, or a field that is not a
// number, is skipped (the latter with a trace). False when the file does
// not open, holds no point, or its stakes do not rise; the list is then
// left empty.
bool ReadBgsGradePoints(const wchar_t* path, GradePointList& points);
// One curve for every inner grade point with a radius above 0, its tangent
// length T as the grade functions give it in the project's formula
// (ZDM::CZdmSjgFile::BgsGetT: R·ω/2 for the parabola, R·tan(w/2) of the
// grades' angles for the circle), from the vertex − |T| to the vertex + |T|,
// its length 2T (negative at a crest); true.
bool BuildVerticalCurves(const GradePointList& points, VerticalCurveList& curves);
// The grade-line elevation at the stake; 9999 without points.
double InterpolateGradeElevation(double stake, const GradePointList& points);
// Adds the offset of the first curve holding the stake strictly: x²/2R up
// for a sag, down for a crest, x the distance from the nearer tangent point
// (the grade functions' ordinate, BgsGetDeltaY).
void AddVerticalCurveOffset(double stake, const VerticalCurveList& curves, double& elev);
// The grade-line elevation with the vertical curve offset; false (elev
// 9999) when the grade line gives none.
bool GetDesignElevationAtStake(double stake, const GradePointList& points, const VerticalCurveList& curves,
                               double& elev);
template <class T> void FreeRecordList(std::list<T*>& records) {
    for (T* record : records) delete record;
    records.clear();
}
// The height change from the centre line to the offset on side 1 (left) or
// 2 (right) of the first section holding the stake, by road form 1 to 4.
bool GetSectionHeightAtOffset(double stake, double offset, int side, int roadForm,
                              const std::vector<Cross::CSesData>& sections, double& height);

// "dljck_getzhbgs": (path stakes) to ((stake elev elev) ...).
int GetZhBgsFn();

// The junction road file of the current project ("JckZh.set").
CString JunctionRoadFilePath();
// The grade-point file remembered for the stake code, when that file exists;
// empty otherwise.
CString ReadJunctionRoadPath(const CString& stakeCode);
// Remembers each code's path; the other roads' keys stay.
bool WriteJunctionRoadPaths(const CStringArray& stakeCodes, const CStringArray& paths);

} // namespace junctionwork

#pragma GCC visibility pop
