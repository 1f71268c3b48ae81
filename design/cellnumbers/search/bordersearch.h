// The closed-region search's records and shared operations, all static
// members of CBorderSearch: the point record, the point orders, the search
// tolerance's setting, the selection filter, the layer and view helpers, the
// progress line and the small planar and selection primitives. Every
// operation that judges nearness takes the run's tolerance (`tol`, see
// cellnumbers/search/searchtol.h).
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

class CBorderSearch {
public:
    // A plan point.
    struct MYPOINT {
        double x = 0.0;
        double y = 0.0;
    };

    // A point on a curve: intersection points, shape points, junction
    // candidates and the points of a walk.
    struct CURVEPOINT {
        AcGePoint3d pt;                    // world coordinates
        int nReverse = 0;                  // 1: the curve is travelled against its parameter
        AcDbObjectId curveId;              // the curve the point lies on
        AcGeVector3d dir;                  // first derivative, negated when reversed: along the travel
        AcGePoint3d prevPt;                // the walk's point before this one
        double param = 0.0;                // parameter in the direction of travel (end − t when reversed)
        double angle = 0.0;                // turning angle at a junction, 0 to 2π
        std::vector<AcDbObjectId> arrIdsA; // the curves by which the walk reached the point
        std::vector<int> arrReverse;       // their nReverse, parallel to arrIdsA

        CURVEPOINT() = default;
        explicit CURVEPOINT(const AcGePoint3d& point) : pt(point) {}
    };

    // The point orders: x first, then y; coordinates differing by no more
    // than the grade (tol, tol / 10, tol / 1000) count as equal. They are no
    // strict weak orders, so the search keeps points in PointIndex sets
    // (cellnumbers/search/pointindex.h) of the same grade, never in ordered
    // containers under these.
    static bool LessByTol(const AcGePoint3d& a, const AcGePoint3d& b, double tol);
    static bool LessByTenthTol(const AcGePoint3d& a, const AcGePoint3d& b, double tol);
    static bool LessByMilliTol(const AcGePoint3d& a, const AcGePoint3d& b, double tol);

    // "AreaSearchTol" of section "Waste-All" (the project's kvvrcfg.ini,
    // else the system's), default 0.01. Text that is no number, and a value
    // of 0 or less, give the default and the message "\n区域搜索容差
    // AreaSearchTol 设置错误(<text>)，按 0.01 搜索。".
    static double ReadSearchTolerance();
    // 500: the scale the setting is given for.
    static double GetSearchScale();
    // The curve filter {(0 . "LINE,ARC,POLYLINE,LWPOLYLINE,ELLIPSE")}, then
    // (8 . layer) unless the layer is empty, then (62 . colour) unless the
    // colour is -1. The caller's chain (hand it to an ArxDbgRbList).
    static resbuf* BuildCurveFilter(const wchar_t* layer, int colour);

    // The entity's layer name; empty when it cannot be opened.
    static CString GetEntityLayer(AcDbObjectId id);
    // The layer of the working drawing, made with the colour when missing,
    // else switched on, unlocked and thawed (its colour kept). Null when the
    // layer table cannot be opened for write.
    static AcDbObjectId EnsureLayer(const wchar_t* layer, int colour);

    // "\r <text>", with the next of "\|-/" when spinning; false when the user
    // has pressed the break key.
    static bool ShowProgress(const wchar_t* text, bool spin);
    // The corners of the current view (user coordinates).
    static void GetViewCorners(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight);
    // Zooms (ZOOM W) to the view grown to hold the point, when it lies
    // outside the view.
    static void ZoomToShowPoint(const AcGePoint3d& point);
    // ZoomToShowPoint for the curve's start and end points.
    static void ZoomToShowCurve(AcDbObjectId curve);

    // Planar: z plays no part.
    static bool IsNear2d(const AcGePoint3d& a, const AcGePoint3d& b, double tol);
    static bool IsFarther2d(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& reference);
    static double MinDistance2d(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b);
    static bool IsSamePoint2d(const AcGePoint3d& a, const AcGePoint3d& b);
    // The area of the polygon through the points (closed implicitly); 0 for
    // fewer than three.
    static double GetPolygonArea(const AcGePoint3dArray& points);
    // The middle of the points' bounding box (z 0); false for fewer than
    // three points.
    static bool GetPointsCentre(const AcGePoint3dArray& points, AcGePoint3d& centre);
    // 1 outside, -1 inside, 0 undecided (on the boundary); 1 for fewer than
    // three points. The array is restored before the call returns.
    static int ClassifyPointByArea(AcGePoint3dArray& polygon, const AcGePoint3d& point);
    // Appends the corners of the segment's rectangle lengthened and widened
    // by the margin: e1 + w, e2 + w, e2 − w, e1 − w.
    static void MakeSegmentBox(const AcGePoint3d& p1, const AcGePoint3d& p2, double margin,
                               AcGePoint3dArray& corners);

    // The entities crossing the box of the two corners (world coordinates)
    // that pass the filter; false when none.
    static bool SelectCrossingBox(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                  const resbuf* filter, AcDbObjectIdArray& ids);
    // The curves passing the filter whose nearer end lies no farther than
    // tol from the point; false when none.
    static bool FindCurvesEndingAt(const AcGePoint3d& point, AcDbObjectIdArray& ids, const resbuf* filter,
                                   double tol);
    // The same id, or start, end and middle points pairwise nearer than
    // kSameCurveDistance (start with start: a reversed copy is another curve).
    static bool IsSameCurve(AcDbObjectId a, AcDbObjectId b);
    // The first other curve passing the filter around the curve's extents
    // that IsSameCurve holds for.
    static bool FindDuplicateCurve(AcDbObjectId curve, const resbuf* filter, AcDbObjectId& duplicate);
    // Curve intersections and splitting; tol is the run's tolerance.
    //
    // The curves passing the filter that cross the curve, end on its
    // interior, or on whose interior it ends, selected around the curve's
    // extents grown by 10 × tol. False, the array untouched, when the curve
    // cannot be opened; else whether any was found.
    static bool FindCrossingCurves(const resbuf* filter, AcDbObjectId curve, AcDbObjectIdArray& ids,
                                   double tol);
    // Where B meets A away from A's ends (crossings, and B's ends lying on A
    // or short of it by less than 10 × tol), each place once, by x then y.
    // False, the array untouched, for one curve twice or one that cannot be
    // opened; else whether any point was found.
    static bool GetIntersectionPoints(AcDbObjectId a, AcDbObjectId b, AcGePoint3dArray& points, double tol);
    // The parameters of both passes through each of the curve's own
    // crossings. True with none for a line, arc or ellipse; false when the
    // curve cannot be opened or has no crossing.
    static bool GetSelfIntersectionParams(AcDbObjectId curve, std::set<double>& params, double tol);
    // Cuts the curve at the parameters (its own start and end parameters
    // left out), the pieces added to the current space and their ids
    // appended; the curve erased when asked. False, the drawing unchanged,
    // when nothing is left to cut at or the curve cannot be cut.
    static bool SplitCurveAtParams(AcDbObjectId curve, std::set<double> params, bool erase,
                                   AcDbObjectIdArray& ids);
    // Boundary walking steps.
    //
    // Shape points of a curve by their parameter in the direction of travel.
    using ShapePointMap = std::map<double, CURVEPOINT>;
    // Curve id → {side 1 done, side 2 done}, each 0 or 1; side 1 lies right
    // of the curve's own direction, side 2 left of it.
    using SideMap = std::map<AcDbObjectId, std::pair<int, int>>;

    // The curve's shape points (a sample every 3 × tol where its direction
    // turns, away from its ends), for travel along its parameter (reverse 0)
    // or against it (1: key and param end − t, dir negated). Sampled once
    // per curve until ClearShapePointCache. False when the curve cannot be
    // opened.
    static bool GetCurveShapePoints(AcDbObjectId curve, int reverse, ShapePointMap& points, double tol);
    // Forgets every curve's shape points.
    static void ClearShapePointCache();
    // The curves to go on with at the end of the current point's curve,
    // best first: by turning angle counter-clockwise from the way back to the
    // way on (turn 1: the sharpest right turn first) or clockwise (turn 0);
    // closed curves and the curve itself left out, and, when allowed is not
    // empty, the curves not in it. False when none.
    static bool GetTurnCandidates(const CURVEPOINT& current, const resbuf* filter, int turn,
                                  std::vector<CURVEPOINT>& candidates, const AcDbObjectIdArray& allowed,
                                  double tol);
    // The next point of a walk: the next shape point of the current curve,
    // the start when the walk is back on its start curve before it, else the
    // turn candidates at the curve's end (all, best first). The first one's
    // point in next; false when there is none.
    static bool StepAlongBoundary(const CURVEPOINT& start, const CURVEPOINT& current, int turn,
                                  const resbuf* filter, std::vector<CURVEPOINT>& path, AcGePoint3d& next,
                                  const AcDbObjectIdArray& allowed, double tol);
    // Merges the sides a new region covers into the covered map and queues
    // every curve with a side still open in the pending map (the current
    // curve never). Flags are only ever set.
    static void MarkRegionSides(SideMap& pending, SideMap& covered, AcDbObjectId current,
                                const SideMap& region);
    // The region path walk and the closed-region search.
    //
    // Walks from the start record keeping the region on its right (turn 1)
    // or its left (turn 0) until it is back at the start. The polygon's
    // points, the walked curves with the side of each the region covers
    // (path) and in walking order (walked). A curve closing on itself is its
    // own polygon (start, shape points, end), both sides marked, not listed
    // as walked. False, with the message "路径不闭合,自动计算面积出错", when the
    // walk does not close.
    static bool TraceRegionPath(const CURVEPOINT& start, int turn, const resbuf* filter, SideMap& path,
                                CString& message, AcGePoint3dArray& polygon, const AcDbObjectIdArray& allowed,
                                std::vector<AcDbObjectId>& walked, double tol);
    // Every closed region of a network of boundary lines (curves meeting
    // only at their ends, on the layer of the first): walks from each curve
    // to each side, keeps a walk whose polygon holds the side's test point,
    // each region once (by its set of curves); its curves and its polygon.
    // The tolerance is the region search's, from the setting. True when a
    // region was found.
    static bool SearchClosedRegions(const AcDbObjectIdArray& curves, std::vector<AcDbObjectIdArray>& regions,
                                    std::vector<AcGePoint3dArray>& polygons);
    // SearchClosedRegions; the caller's regions are replaced only when one
    // was found.
    static bool SearchRegions(const AcDbObjectIdArray& curves, std::vector<AcDbObjectIdArray>& regions,
                              std::vector<AcGePoint3dArray>& polygons);
    // The boundary-line network: flat copies of the curves on the layer
    // (made with the colour when missing), split wherever another curve
    // crosses or ends on them, or they cross themselves, so that the copies
    // meet only at their ends. Network lines of earlier runs the curves
    // cross are split too (their pieces replace them); a piece that is
    // already on the layer is reported instead of copied again. The ids
    // made or found for the curves are appended to network. The tolerance
    // is the network's, from the setting. 0 for an empty layer name (nothing
    // done), else 1.
    static int DefineBoundaryLines(const AcDbObjectIdArray& curves, const wchar_t* layer, int colour,
                                   AcDbObjectIdArray& network);
};

#pragma GCC visibility pop
