// What the junction designs share: the dimensions a construction collects
// and draws once it has succeeded (on "PP-COM"), a few operations on picked
// road edges, the row of the plan norm table and the board kind names.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace planworks {

// The layer of the geometry and dimensions the junction designs add.
inline constexpr const wchar_t* kJunctionDesignLayer = L"PP-COM";

// One aligned dimension waiting to be drawn.
struct CAliDim {
    AcGePoint3d m_firstPoint = AcGePoint3d::kOrigin;
    AcGePoint3d m_secondPoint = AcGePoint3d::kOrigin;
    AcGePoint3d m_linePoint = AcGePoint3d::kOrigin;
    CString m_text;
};

// One radial dimension waiting to be drawn.
struct CRadiuDim {
    AcGePoint3d m_centre = AcGePoint3d::kOrigin;
    AcGePoint3d m_chordPoint = AcGePoint3d::kOrigin;
    double m_leaderLength = 0;
    CString m_text;
};

using CAliDimArray = CArray<CAliDim, CAliDim&>;
using CRadiuDimArray = CArray<CRadiuDim, CRadiuDim&>;

// The value as "%.3f" with its trailing zeros and then its trailing point
// dropped: 3.5, 40, 0.
CString TrimmedDimValue(double value);

// Appends a record with the value's trimmed text; draws nothing.
void AddAlignedDim(AcGePoint3d first, AcGePoint3d second, AcGePoint3d linePoint, double value,
                   CAliDimArray& dims);
// One aligned dimension a record, in order, with the style, on "PP-COM" in
// model space; a dimension that cannot be appended is skipped. The array is
// kept.
void DrawAlignedDims(const CAliDimArray& dims, AcDbObjectId dimStyle);
// Appends a record whose text is "R" and the trimmed value (R15).
void AddRadialDim(AcGePoint3d centre, AcGePoint3d chordPoint, double leaderLength, double value,
                  CRadiuDimArray& dims);
// One radial dimension a record (centre, chord point, leader length, text),
// as DrawAlignedDims does.
void DrawRadialDims(const CRadiuDimArray& dims, AcDbObjectId dimStyle);

// The point at half the arc's length and its centre; false when the entity
// is no arc or does not open.
bool GetArcMidAndCenter(AcDbObjectId arc, AcGePoint3d& middle, AcGePoint3d& centre);
void GetArcMidAndCenter(const ads_name arc, AcGePoint3d& middle, AcGePoint3d& centre);

// The point at `distance` from B, going on from A through B in plan (a
// negative distance steps back toward A).
void ExtendPoint(AcGePoint3d a, AcGePoint3d b, AcGePoint3d& out, double distance);

// Whether going from the entry edge to the exit edge turns left: by the
// directions into and out of their first crossing, or, when they do not
// cross, by their directions with their ends oriented end to start.
bool IsLeftTurn(AcDbObjectId entry, AcDbObjectId exit, AcGePoint3d entryPoint, AcGePoint3d exitPoint);

// Reorders the ends of the two curves so that A's end is the end nearest
// B's start.
void OrientEndToStart(AcGePoint3d& aStart, AcGePoint3d& aEnd, AcGePoint3d& bStart, AcGePoint3d& bEnd);

// The middle of curve A and the point of curve B nearest it; false (the foot
// unset) when either cannot be had.
bool GetMidPointAndFoot(AcDbObjectId a, AcDbObjectId b, AcGePoint3d& middle, AcGePoint3d& foot);

// "快车道", "慢车道", "绿化带", "人行道" for the board kinds 0 to 3; "" for any
// other.
CString GetBoardKindName(int kind);

// The first crossing of the two curves as they are; false when they do not
// meet or either does not open as a curve.
bool IntersectCurves(AcDbObjectId first, AcDbObjectId second, AcGePoint3d& crossing);

// The point `distance` from `from` along the curve, on the side of
// `toward` (both on the curve); false when that lies off the curve.
bool GetPointAlongCurve(AcDbObjectId curve, AcGePoint3d from, AcGePoint3d toward, double distance,
                        AcGePoint3d& out);

} // namespace planworks

namespace PMEditParam {

// One row of the plan norm table "PM_Editor_NormData": the design it
// belongs to, the item it limits, the lane (0 entry, 1 exit, -1 either), the
// road grade (-1 any) and the limits.
struct CPMEditParamUnit {
    int PM_Type = 0;
    CString Param;
    int InOut_Type = -1;
    int Road_Grade = -1;
    double Min_Value = 0;
    double Max_Value = 0;
};

// A loaded norm table.
using CPMEditParamArray = CArray<CPMEditParamUnit, CPMEditParamUnit&>;

} // namespace PMEditParam

#pragma GCC visibility pop
