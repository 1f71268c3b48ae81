// The natural ground line along a road's centre line: the ground elevation
// file (".bgz", or the sheet "纵断面自然标高" of a workbook; the other road
// program's ".dmx" ground line is read too), the elevations along it, and the
// import of that program's cross-section ground file.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"

#include "roadstore/groundmodel.h"

#include <vector>

namespace ZDM {

class CZdmZrgFile {
public:
    CZdmZrgFile() = default;
    explicit CZdmZrgFile(const CBgzDataArray& points);
    // Reads the file at once (its result dropped).
    CZdmZrgFile(const CString& path, CBrokenChain* chain);
    CZdmZrgFile(const CZdmZrgFile& other);
    CZdmZrgFile& operator=(const CZdmZrgFile& other);

    // The kind by the path's last four characters, any case: ".bgz" and
    // ".dmx" text (a first line naming "HINTCAD" is dropped), ".xls" and
    // "xlsx" the workbook. Each line "stake elevation [second elevation]";
    // a line of fewer words is passed over, and one whose stake, elevation
    // or second elevation is no number, or of more words (two points joined
    // by a lost line end), is left out and named on the command line (the
    // other lines are read), by the plain row rule (commonkit/rowfile.h). False for another extension and a
    // missing, unreadable or empty file.
    bool Read(const CString& path, CBrokenChain* chain);
    // The same, the lines left out told in `refused` (emptied first) instead
    // of on the command line.
    bool Read(const CString& path, CBrokenChain* chain, std::vector<CBgzRefusal>& refused);
    // ".bgz" text, ".xls"/"xlsx" workbook; the second elevation only where
    // the point has one. False for another extension (".dmx" included) and
    // a file that cannot be written (the old one kept).
    bool Save(const CString& path, CBrokenChain* chain) const;
    // The point's values on a point (common comparison tolerance), the first
    // elevations interpolated between points (no second elevation). False
    // before the first and beyond the last point, and with fewer than two.
    bool GetElevAtStake(double stake, double& elevation, bool& hasElevation2, double& elevation2) const;
    // The ground for profiles and sections: the whole point on a point
    // (within DL::GetDoublePrec(-1)) and beyond the ends, else interpolated
    // from the second elevation of the point behind where it has one.
    bool ZdmCalZrElev(double stake, CBgzData& point) const;
    bool ZdmCalZrElev(double stake, double& elevation) const;
    // Whether the line reaches the stake: neither before its first nor
    // beyond its last point (within road::kSameStake); false without points.
    // A section it does not reach has no ground centre of its own.
    bool Reaches(double stake) const;
    // By stake, stable.
    void SortBgzArray();
    void RemoveAll() { groundPoints.RemoveAll(); }
    // A new polyline (in no drawing) through the points, a second vertex at
    // a point's second elevation.
    AcDbPolyline* GetNtrlPLine(const AcGePoint3d& origin, double xScale, double yScale, double startStake,
                               int baseElevation) const;

    CBgzDataArray groundPoints;
};

// True for a ground line file that is there and holds no line to read: no
// byte, or blank lines only (comment lines, and a workbook's sheet without
// rows, alike). A missing file, one that does not read and one of another
// kind are not empty.
bool IsEmptyGroundFile(const CString& path);

// Whether a ground point at `stake` may follow `points`: its stake must rise
// past the last point's (within road::kSameStake). False, with the fault as
// the ground files' logs word it after the line ("  桩号 <stakeText> 重复",
// or "  桩号 <stakeText> 小于前一桩号 <the last stake, %.3f>"), when it
// repeats or goes back: a centre elevation would be taken from another point
// than its own stake's.
bool StakeRisesPastLast(const CBgzDataArray& points, double stake, const CString& stakeText, CString& fault);

} // namespace ZDM

namespace HDM {

// The other program's cross-section ground file, three lines a section
// (stake; left side; right side, each side's first field dropped), each
// section's centre elevation taken from the ground line at `groundPath`.
// Stakes convert through the chain (the caller's, else the project's main
// road's). One or two lines left at the end are ignored. False when the
// section file has no lines.
bool InitFromHdm_DmxFile(const CString& sectionPath, const CString& groundPath, Bghn::HDMDataArray& sections,
                         Bghn::ElevMode mode, CBrokenChain* chain);

// What that import left out: the ground line's lines with a word that is
// no number, with a stake and no elevation, or whose stake repeats or goes
// back (ZDM::StakeRisesPastLast), in line order, each named by its line as
// CBgzRefusal::Text names it: no centre elevation is taken from them; and
// the sections whose stake line is no stake, whose side lines are not pairs
// of numbers after their first field, or whose own stake's ground point was
// left out so (and no other point of the ground line stands there: its
// centre would be interpolated over the gap), or that the ground line does
// not reach (CZdmZrgFile::Reaches: its last elevation would be held flat
// past its end), their stake texts, "、" between them.
struct HdmDmxFaults {
    CStringArray ground;
    CString badStakes;
    CString badSides;
    CString refusedCentre;
    CString offLine;
};
// The import above, telling what it left out; the other sections are
// converted. The one above leaves out the same.
bool InitFromHdm_DmxFile(const CString& sectionPath, const CString& groundPath, Bghn::HDMDataArray& sections,
                         Bghn::ElevMode mode, CBrokenChain* chain, HdmDmxFaults& faults);

} // namespace HDM

#pragma GCC visibility pop
