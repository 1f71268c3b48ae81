// A road's vertical profile: its grade points, ground points and
// grade-pulling reference points, and the design grade line of one road
// (the design elevation file ".bgs" and the side gutters' ".zbg" and ".ybg",
// or the sheet "纵断面设计标高" of a workbook) with the vertical-curve
// geometry worked on it.
//
// Stakes in memory are continuous stakes; files carry the road's
// broken-chain stake texts, converted through the road's chain when read and
// written. Text files are in the ANSI code page (GBK) with CR LF ends and are
// written through a temporary file renamed over the old one; readers also
// take LF ends and UTF-8 behind a byte-order mark.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

#include <vector>

class AcDbPolyline;
class AcGePoint3d;
class CBrokenChain;

namespace ZDM {

// One grade point: a change of grade with the radius of its vertical curve
// (0: no curve).
class CBgsData : public CObject {
    DECLARE_SERIAL(CBgsData)
public:
    CBgsData() = default;
    CBgsData(double stake, double elevation, double radius)
        : stake(stake), elevation(elevation), radius(radius) {}
    CBgsData(const CBgsData& other) = default;
    CBgsData& operator=(const CBgsData& other) = default;
    // The three values as doubles, in field order.
    void Serialize(CArchive& ar) override;

    double stake = 0;
    double elevation = 0;
    double radius = 0;
};

// One ground point; where the ground steps at the stake, `elevation` is the
// ground reached from the lower stakes and `elevation2` the ground left
// towards the higher ones.
class CBgzData : public CObject {
    DECLARE_SERIAL(CBgzData)
public:
    CBgzData() = default;
    CBgzData(double stake, double elevation) : stake(stake), elevation(elevation) {}
    CBgzData(double stake, double elevation, double elevation2)
        : stake(stake), elevation(elevation), elevation2(elevation2), hasElevation2(1) {}
    CBgzData(const CBgzData& other) = default;
    CBgzData& operator=(const CBgzData& other) = default;
    // The three doubles, then the flag as a 32-bit int.
    void Serialize(CArchive& ar) override;

    double stake = 0;
    double elevation = 0;
    double elevation2 = 0;
    int hasElevation2 = 0;
};

// One grade-pulling reference point.
class CRfdData : public CObject {
    DECLARE_SERIAL(CRfdData)
public:
    CRfdData() = default;
    CRfdData(double stake, double elevation, const CString& remark)
        : stake(stake), elevation(elevation), remark(remark) {}
    CRfdData(const CRfdData& other) = default;
    CRfdData& operator=(const CRfdData& other) = default;
    // The two doubles, then the remark as an archive string.
    void Serialize(CArchive& ar) override;

    double stake = 0;
    double elevation = 0;
    CString remark;
};

// A line of a ground line, design grade or reference point file that its
// reader refused because a word of it is no number: its stake (neither a
// number nor a stake text of the chains' form, within the stakes a road
// has), its elevation, or its second elevation (ground) or radius (grade);
// or, a reference point, because it has no elevation.
struct CBgzRefusal {
    // The line's number in the file, every line counted from 1 (a
    // workbook's row).
    int line = 0;
    // Its words that do not read, each as "  高程 19.O12 表示有问题" (桩号,
    // 高程, 第二高程 or 半径), and "  缺少高程".
    CString fault;
    // Whether its stake read; `stake` is then the line's station.
    bool stakeRead = false;
    double stake = 0;
    // "文件第N行有错:" and the fault, as the ground conversions' logs name a
    // line.
    CString Text() const;
};

using CBgsDataArray = CArray<CBgsData, const CBgsData&>;
using CBgzDataArray = CArray<CBgzData, const CBgzData&>;
using CRfdDataArray = CArray<CRfdData, const CRfdData&>;

// The design grade line of one road: its grade points in the order read or
// added (only SortBgsArray sorts them). The geometry operations assume the
// points are sorted by stake.
//
// Vertical curves follow g_nVerticalCurveFormula (roadcore/frame/startup.h):
// 1 the parabolic formulas, any other value the circular ones. The grade
// change angle w is positive at a crest, negative at a sag; T, E and K carry
// its sign, and a curve's ordinate is negative on a crest. Stakes agree
// within DL::GetDoublePrec(-1). An index outside the points makes the
// operations false with their outputs untouched.
class CZdmSjgFile {
public:
    CZdmSjgFile() = default;
    explicit CZdmSjgFile(const CBgsDataArray& points);
    // Reads the file at once (its result dropped).
    CZdmSjgFile(const CString& path, CBrokenChain* chain);
    CZdmSjgFile(const CZdmSjgFile& other);
    CZdmSjgFile& operator=(const CZdmSjgFile& other);

    // The kind by the path's last four characters, any case: ".bgs", ".zbg",
    // ".ybg" text, ".xls" and "xlsx" the workbook. Each line "stake elevation
    // [radius]": "(" and ")" are ignored, a line of one field is skipped, a
    // missing radius is 0. Stake texts convert through the chain (the
    // caller's, else the chain of the road the project index gives the file).
    // Empty and true for a missing file or another extension; false for a
    // file that exists but does not read (a folder) and a workbook that does
    // not read.
    //
    // No word is read by its leading digits: a grade line without one of its
    // points is another design, so a file with a line whose stake, elevation
    // or radius is no number ("1O2.5", "12OO") is refused whole: false, no
    // points, and each such line named on the command line
    // (RefusedGradeFileText).
    bool Read(const CString& path, CBrokenChain* chain);
    // The same, the refused lines told in `refused` (emptied first) instead
    // of on the command line; `refused` is empty whenever the file is read.
    bool Read(const CString& path, CBrokenChain* chain, std::vector<CBgzRefusal>& refused);
    // One line a point: the stake text at the drawing's dimension decimals,
    // elevation and radius with at most three decimals ("0" for 0). False
    // when the file cannot be written (the old one kept) or the extension is
    // none of the above.
    bool Save(const CString& path, CBrokenChain* chain) const;
    // By stake, stable.
    void SortBgsArray();
    void RemoveAll() { gradePoints.RemoveAll(); }
    // Sorts this line and a copy of the other, then compares point by point
    // (stake, elevation and radius within kProfileEqualTol).
    bool IsEqual(CZdmSjgFile other);

    // The grade of the segment ending (Pre) or starting (Succ) at the point.
    bool BgsGetPreSlp(int index, double& grade) const;
    bool BgsGetSuccSlp(int index, double& grade) const;
    // The grade change angle at an interior point, folded into [-π, π].
    bool BgsGetAngle(int index, double& w) const;
    bool BgsGetT(int index, double& t) const;
    bool BgsGetE(int index, double& e) const;
    bool BgsGetK(int index, double& k) const;
    // The horizontal lengths of the curve's halves before and after the point:
    // |T| each for the parabola, the projections of |T| on the grades for the
    // circle.
    bool BgsGetVCurveLen(int index, double& before, double& after) const;
    bool BgsGetRange(int index, double& from, double& to) const;
    // The straight lengths between this curve and its neighbours (negative
    // where curves overlap).
    bool BgsGetPreSuccLen(int index, double& before, double& after) const;
    // The curve's half length: |T| for the parabola, sqrt(2|E|R + E²) for the
    // circle; 0 without a curve; always true.
    bool BgsGetDeltaX(int index, double& length) const;
    // The curve's ordinate at `dx` from the point, (L − |dx|)²/2R with L the
    // half length (E at the point for the parabola); false (0) outside it.
    bool BgsGetDeltaY(int index, double dx, double& y) const;
    // Where a stake lies: the point it is on (both indices), or the points
    // around it. False before the first or beyond the last point.
    bool StkGetPosition(double stake, int& behind, int& ahead) const;
    // The curve ordinate at a stake; the curve of the point at or behind the
    // stake wins where two overlap. 0 outside every curve.
    double ZdmCalDeltaY(double stake) const;
    // The design elevation at a stake, level beyond the end points, with the
    // curve ordinate when asked.
    bool ZdmCalSjElev(double stake, double& elevation, bool withCurve) const;
    bool ZdmGetRET(int index, double& r, double& e, double& t) const;
    // The largest curve that fits between the neighbouring curves.
    bool ZdmGetMaxRET(int index, double& r, double& e, double& t) const;
    bool ZdmGetRTFromE(int index, double& r, double e, double& t) const;
    bool ZdmGetRTFromE(double w, double e, double& r, double& t) const;
    bool ZdmGetREFromT(int index, double& r, double& e, double t) const;
    bool ZdmGetREFromT(double w, double t, double& r, double& e) const;
    // New polylines (in no drawing; the caller owns them): the grade
    // polygon, and one vertical curve sampled every 2 stake units (null
    // without a curve or for T below 2).
    AcDbPolyline* GetDsgnLine(const AcGePoint3d& origin, double xScale, double yScale, double startStake,
                              int baseElevation) const;
    AcDbPolyline* GetVtclCurve(const AcGePoint3d& origin, double xScale, double yScale, double startStake,
                               int baseElevation, int index) const;

    CBgsDataArray gradePoints;

private:
    bool Valid(int index) const { return index >= 0 && index < gradePoints.GetSize(); }
    // The point's stake, elevation and radius.
    double S(int i) const { return gradePoints[i].stake; }
    double Z(int i) const { return gradePoints[i].elevation; }
    // The distance from the point to either end of its curve along the
    // stakes, where the ordinate runs out; false without a curve.
    bool HalfLength(int index, double& length) const;
};

// The grade file reader's words for a file it refused: each refused line
// as "设计标高文件PATH第N行有错:  高程 1O2.5 表示有问题", one a line, the last
// ending "，该文件未读入。".
CString RefusedGradeFileText(const CString& path, const std::vector<CBgzRefusal>& refused);

// Stakes, elevations and radii of two grade lines agree within this.
inline constexpr double kProfileEqualTol = 0.00001;

} // namespace ZDM

#pragma GCC visibility pop
