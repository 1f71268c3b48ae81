/*
 * Cuts steps into a section's ground where it lies under the road body at a gradient within
 * bounds, then corrects the stake's earthwork. Process joins the drawn ground halves into one line
 * and the slopes and roadbed into another, both brought to real scale about a common origin. It
 * splits the ground where the two meet, steps the qualifying runs and rejoins the whole line for
 * recalculation. Scale, step settings and road data must be set beforehand. Curves travel as owned
 * raw pointers, which each stage passes on or deletes, and results stay readable until the next
 * Process or Clear.
 */
#include "sectionwork/benching/steppross.h"

#include "sectionwork/calc/benchedground.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/settings.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadstore/groundmodel.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "ge/getol.h"
#include "hostui/hostwnd.h"
#include "roadstore/roadtol.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// The road body lies over the ground by at least this much less.
constexpr double kStepOverTol = 0.00001;
// Gradient bounds are inclusive by this much.
constexpr double kStepGradientTol = 0.00001;

// Deletes the curves of the array (null entries passed over) and empties it.
void DeleteStepCurves(AcArray<void*>& curves) {
    // The cast is needed because deleting through a void pointer would run no destructor.
    for (int i = 0; i < curves.length(); ++i) delete static_cast<AcDbCurve*>(curves[i]);
    // Emptying the array keeps a later call from deleting the same curves twice.
    curves.setLogicalLength(0);
}

// The curve's vertices: a polyline's, or a line's two ends; false for other
// curves.
bool StepCurveVertices(const AcDbCurve* curve, AcGePoint3dArray& points) {
    // Only vertex positions are taken, so an arc segment becomes its chord in whatever is built
    // from the points.
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        for (unsigned i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d p;
            if (polyline->getPointAt(i, p) == Acad::eOk) points.append(p);
        }
        return true;
    }
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        points.append(line->startPoint());
        points.append(line->endPoint());
        return true;
    }
    return false;
}

AcGePoint3d StepStart(const AcDbCurve* curve) {
    AcGePoint3d p;
    curve->getStartPoint(p);
    return p;
}

AcGePoint3d StepEnd(const AcDbCurve* curve) {
    AcGePoint3d p;
    curve->getEndPoint(p);
    return p;
}

// The first pair of the four ends (in their order) that coincide: the
// origin.
bool GetCommonPoint(const AcGePoint3d (&ends)[4], AcGePoint3d& origin) {
    // With the left half's end on the right half's start, the match is found at i = 1, j = 2 and
    // the left half's point becomes the origin.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (KV::IsPointEQ(ends[i], ends[j])) {
                origin = ends[i];
                return true;
            }
    return false;
}

// The host's equal-point tolerance at the section's coordinates: curves
// meeting end to end within it are joined.
double StepJoinTol(const AcGePoint3d& at) {
    return ge::pointTolAt(AcGeContext::gTol, at);
}

// The corner between the current point c and the next stair point p, then p:
// straight down from c and across, or across and straight up.
void AddStepCorner(const AcGePoint3d& p, const AcGePoint3d& c, AcGePoint3dArray& points) {
    // Falling from (0,5) to (2,4) the corner is (0,4); rising from (0,4) to (2,5) it is (2,4).
    // Both lie below the straight line between the points, so a step removes ground and never adds
    // any.
    if (c.y >= p.y)
        points.append(AcGePoint3d(c.x, p.y, 0));
    else
        points.append(AcGePoint3d(p.x, c.y, 0));
    points.append(p);
}

// The pieces of the polyline split at its vertices and at the points.
bool SplitPolyline(const AcDbPolyline* polyline, const AcGePoint3dArray& points, AcArray<void*>& pieces) {
    // Splitting at the polyline's own vertices as well as at the given points leaves pieces of one
    // segment each, so that gradient and position can be judged piece by piece.
    AcGeDoubleArray params;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        double param = 0;
        if (polyline->getPointAt(i, p) == Acad::eOk && polyline->getParamAtPoint(p, param) == Acad::eOk)
            params.append(param);
    }
    for (int i = 0; i < points.length(); ++i) {
        double param = 0;
        // A point for which the polyline yields no parameter is passed over.
        if (polyline->getParamAtPoint(points[i], param) == Acad::eOk) params.append(param);
    }
    // getSplitCurves expects its parameters in ascending order, and sorting also puts equal ones
    // side by side for the next loop.
    std::sort(params.begin(), params.end());
    AcGeDoubleArray distinct;
    // A crossing that falls on a vertex gives the same parameter twice, which would ask for a
    // piece of no length.
    for (int i = 0; i < params.length(); ++i)
        if (distinct.isEmpty() || !KV::IsDoubleEQ(params[i], distinct.last())) distinct.append(params[i]);
    AcDbVoidPtrArray split;
    const Acad::ErrorStatus es = polyline->getSplitCurves(distinct, split);
    if (es != Acad::eOk) {
        DebugPrintf(L"\n split.es:%d, %d", static_cast<int>(es), split.length());
        // Curves already produced when the split fails belong to this function and reach no
        // caller, so they are deleted here.
        for (int i = 0; i < split.length(); ++i) delete static_cast<AcDbObject*>(split[i]);
        return false;
    }
    // Ownership of the pieces passes to the caller's array.
    for (int i = 0; i < split.length(); ++i) pieces.append(split[i]);
    return true;
}

// Orders the runs by the x of their start points, ascending.
void SortCurves(AcArray<void*>& runs) {
    // The order matters because Process adds one step unit per run in this sequence.
    std::stable_sort(runs.begin(), runs.end(), [](void* a, void* b) {
        return StepStart(static_cast<AcDbCurve*>(a)).x < StepStart(static_cast<AcDbCurve*>(b)).x;
    });
}

} // namespace

CStepPross::CStepPross() = default;

CStepPross::~CStepPross() = default;

// Drawn units per real unit in each direction. ToRealScale divides by both, so neither may be
// zero.
void CStepPross::SetScale(double x, double y) {
    xScale = x;
    yScale = y;
}

// True for width makes the size a step's width, false its height. The gradient bounds are
// tangents, so 0.5 stands for a rise of 1 in 2. Nothing is checked here; DoStep refuses a size
// that is too small.
void CStepPross::SetStepParam(bool width, double size, double lowest, double highest) {
    byWidth = width;
    stepSize = size;
    minSlope = lowest;
    maxSlope = highest;
}

// The calculator needs the road and its slope results before CalEwkData can work out a stake's
// areas again.
void CStepPross::SetRoadData(const CRoadElevTotal& road, const HDM::CHdrDataArray& slopeResults) {
    cal.parentWindow = adsw_acadMainWnd();
    cal.elevTotal = road;
    cal.results.Copy(slopeResults);
}

// Only the flags are reset. The old values remain stored, but the getters refuse them.
void CStepPross::Clear() {
    ewkValid = false;
    stepValid = false;
}

// On false the caller's record is left untouched; GetStakeStep behaves alike.
bool CStepPross::GetEwkData(HDM::CEwkData& out) const {
    if (!ewkValid) return false;
    out = ewk;
    return true;
}

bool CStepPross::GetStakeStep(HDM::StakeStep& out) const {
    if (!stepValid) return false;
    out = stakeStep;
    return true;
}

// Takes ownership of the curve and deletes it on every path, even on failure. The caller owns the
// returned polyline, or gets null when the curve is of another kind or has no vertices.
AcDbPolyline* CStepPross::ToRealScale(const AcGePoint3d& origin, AcDbCurve* curve) const {
    AcGePoint3dArray points;
    const bool ok = StepCurveVertices(curve, points);
    delete curve;
    if (!ok || points.isEmpty()) return nullptr;
    auto* polyline = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i) {
        // The origin stays fixed while distances from it shrink or grow: with origin x 100 and
        // xScale 10, a drawn x of 150 becomes 105.
        const AcGePoint2d p(origin.x + (points[i].x - origin.x) / xScale,
                            origin.y + (points[i].y - origin.y) / yScale);
        polyline->addVertexAt(polyline->numVerts(), p, 0, -1, -1);
    }
    return polyline;
}

bool CStepPross::GetNatureLine(AcDbObjectId left, AcDbObjectId right, AcDbPolyline*& line,
                               AcGePoint3d& origin) const {
    line = nullptr;
    AcDbCurve* a = nullptr;
    AcDbCurve* b = nullptr;
    if (acdbOpenObject(a, left, AcDb::kForRead) != Acad::eOk) return false;
    if (acdbOpenObject(b, right, AcDb::kForRead) != Acad::eOk) {
        a->close();
        return false;
    }
    // Joining and scaling work on copies, so the entities in the drawing stay as they are.
    AcArray<void*> clones;
    for (AcDbCurve* curve : {a, b})
        if (auto* clone = AcDbCurve::cast(curve->clone())) clones.append(clone);
    const AcGePoint3d ends[4] = {StepStart(a), StepEnd(a), StepStart(b), StepEnd(b)};
    a->close();
    b->close();
    // The halves must share an end, since that point is the centre from which all offsets and
    // elevations are measured.
    if (clones.length() != 2 || !GetCommonPoint(ends, origin)) {
        if (clones.length() == 2) DebugPrintf(L"\n return false");
        DeleteStepCurves(clones);
        return false;
    }
    CurvePub::CurvesCompositeToMulti(clones, StepJoinTol(origin));
    // Anything but one curve after joining means the halves do not form a continuous ground line.
    if (clones.length() != 1) {
        DebugPrintf(L"\nUnexpect pt.len:%d", clones.length());
        DeleteStepCurves(clones);
        return false;
    }
    line = ToRealScale(origin, static_cast<AcDbCurve*>(clones[0]));
    return line != nullptr;
}

bool CStepPross::GetVirtualLine(const AcGePoint3d& origin, AcDbObjectId leftSlope, AcDbObjectId rightSlope,
                                AcDbObjectId leftRoadbed, AcDbObjectId rightRoadbed, AcDbPolyline*& line) const {
    line = nullptr;
    const AcDbObjectId ids[4] = {leftSlope, rightSlope, leftRoadbed, rightRoadbed};
    AcDbCurve* curves[4] = {nullptr, nullptr, nullptr, nullptr};
    Acad::ErrorStatus status[4];
    // All four are opened before any status is judged, so the trace can report each of them;
    // closeAll then closes only those that did open.
    for (int i = 0; i < 4; ++i) status[i] = acdbOpenObject(curves[i], ids[i], AcDb::kForRead);
    auto closeAll = [&curves, &status]() {
        for (int i = 0; i < 4; ++i)
            if (status[i] == Acad::eOk) curves[i]->close();
    };
    if (std::any_of(std::begin(status), std::end(status), [](Acad::ErrorStatus s) { return s != Acad::eOk; })) {
        DebugPrintf(L"\nUnexpect open curve error:%d,%d,%d,%d", static_cast<int>(status[0]),
                    static_cast<int>(status[1]), static_cast<int>(status[2]), static_cast<int>(status[3]));
        closeAll();
        return false;
    }
    auto clone = [](const AcDbCurve* curve) -> void* {
        AcRxObject* copy = curve->clone();
        if (auto* result = AcDbCurve::cast(copy)) return result;
        delete copy;
        return nullptr;
    };
    AcArray<void*> pieces;
    // The pieces follow the body from the left slope to the right one. A straight line from each
    // slope's start to the end of its roadbed bridges the two on either side.
    pieces.append(clone(curves[0]));
    pieces.append(new AcDbLine(StepStart(curves[0]), StepEnd(curves[2])));
    pieces.append(clone(curves[2]));
    pieces.append(clone(curves[3]));
    pieces.append(new AcDbLine(StepStart(curves[1]), StepEnd(curves[3])));
    pieces.append(clone(curves[1]));
    closeAll();
    for (int i = 0; i < pieces.length(); ++i) {
        const auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        // A failed copy or a piece whose ends coincide rejects the whole body. This applies to the
        // bridging lines too, so a slope may not start exactly on its roadbed's end.
        if (piece == nullptr || KV::IsPointEQ(StepStart(piece), StepEnd(piece))) {
            DeleteStepCurves(pieces);
            DebugPrintf(L"\n Get Error slope line...");
            return false;
        }
    }
    CurvePub::CurvesCompositeToMulti(pieces, StepJoinTol(origin));
    if (pieces.length() != 1) {
        DeleteStepCurves(pieces);
        DebugPrintf(L"\nUnexpect composite curve failed...");
        return false;
    }
    line = ToRealScale(origin, static_cast<AcDbCurve*>(pieces[0]));
    return line != nullptr;
}

bool CStepPross::IsUnderVirtualLine(const AcDbCurve* virtualLine, const AcDbCurve* piece) {
    const AcGePoint3d vs = StepStart(virtualLine), ve = StepEnd(virtualLine);
    const double minX = std::min(vs.x, ve.x), maxX = std::max(vs.x, ve.x);
    const AcGePoint3d s = StepStart(piece), e = StepEnd(piece);
    // Both ends must lie within the body's width, give or take the length tolerance. A piece
    // reaching past the toe of a slope is not under the body.
    for (double x : {s.x, e.x})
        if (x < minX - road::kSameLength || x > maxX + road::kSameLength) return false;
    // One midpoint can speak for the whole piece because the ground was already split at its
    // vertices and at its crossings with the body.
    const AcGePoint3d m((s.x + e.x) / 2, (s.y + e.y) / 2, 0);
    AcDbXline vertical;
    vertical.setBasePoint(m);
    vertical.setUnitDir(AcGeVector3d::kYAxis);
    AcGePoint3dArray meets;
    vertical.intersectWith(virtualLine, AcDb::kOnBothOperands, meets);
    if (meets.isEmpty()) return false;
    // The tolerance lets ground lying on the body count as under it: with the body at 5, a
    // midpoint at 5.000005 still passes.
    return meets[0].y + kStepOverTol > m.y;
}

bool CStepPross::IsSlopeInRange(const AcDbCurve* piece) const {
    const AcGePoint3d s = StepStart(piece), e = StepEnd(piece);
    // Level and vertical pieces are never stepped, whatever the bounds are.
    if (KV::IsDoubleEQ(s.y, e.y, road::kSameLength) || KV::IsDoubleEQ(s.x, e.x, road::kSameLength))
        return false;
    const AcGePoint3d& low = s.y < e.y ? s : e;
    const AcGePoint3d& high = s.y < e.y ? e : s;
    double angle = std::atan2(high.y - low.y, high.x - low.x);
    // The angle runs from the low end to the high end, so it exceeds a right angle when the ground
    // rises to the left. From (4,0) to (0,2) it is about 153.4 degrees, folded to 26.6, whose
    // tangent is 0.5.
    if (angle > std::numbers::pi / 2) angle = std::numbers::pi - angle;
    const double t = std::tan(angle);
    return minSlope - kStepGradientTol < t && t < maxSlope + kStepGradientTol;
}

bool CStepPross::DoStep(const AcGePoint3d& origin, double baseElev, const AcDbCurve* run, HDM::StakeStep& out,
                        AcDbPolyline*& stepped) const {
    stepped = nullptr;
    // Written as a negation because every comparison with NaN is false. A tiny size would also
    // make the cutting loop below extremely long.
    if (!(stepSize >= kMinStepSize)) { // NaN too
        DebugPrintf(L"\nUnexpect step size:%f", stepSize);
        return false;
    }
    const AcGePoint3d s = StepStart(run), e = StepEnd(run);
    // Runs may be drawn in either direction; from here on the work goes from left to right.
    const bool startLeft = s.x < e.x;
    const AcGePoint3d left = startLeft ? s : e;
    const AcGePoint3d right = startLeft ? e : s;
    const bool rising = left.y < right.y;
    // Cuts by width always advance to the right, while cuts by height must go down when the ground
    // falls.
    const double d = byWidth || rising ? stepSize : -stepSize;

    AcGePoint3dArray points;
    points.append(left);
    AcGePoint3d c = left;
    AcDbXline cut;
    cut.setUnitDir(byWidth ? AcGeVector3d::kYAxis : AcGeVector3d::kXAxis);
    // Each cut is placed from the left end, so rounding does not build up. A run from (0,0) to
    // (5,2.5) with width 2 is cut at x = 2 and 4, giving (0,0), (2,0), (2,1), (4,1), (4,2), and
    // then (5,2), (5,2.5) from the end.
    for (int j = 1;; ++j) {
        cut.setBasePoint(byWidth ? AcGePoint3d(left.x + j * d, left.y, 0) : AcGePoint3d(left.x, left.y + j * d, 0));
        AcGePoint3dArray meets;
        cut.intersectWith(run, AcDb::kOnBothOperands, meets);
        // The run is not extended for the intersection, so the first cut beyond its end finds
        // nothing and ends the loop.
        if (meets.isEmpty()) break;
        const AcGePoint3d p(meets[0].x, meets[0].y, 0);
        AddStepCorner(p, c, points);
        c = p;
    }
    // A last cut on the run's end is that end, so that the stepped line
    // joins the ground beyond it.
    if (KV::IsPointEQ(points.last(), right))
        points[points.length() - 1] = right;
    else
        AddStepCorner(right, c, points);
    // A run shorter than one step still yields three points and so a single step; fewer points
    // mean that no step was formed.
    if (points.length() <= 2) {
        DebugPrintf(L"\nUnexpect data.len:%d", points.length());
        return false;
    }
    stepped = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        stepped->addVertexAt(stepped->numVerts(), AcGePoint2d(points[i].x, points[i].y), 0, -1, -1);

    // A vertical pair becomes one entry holding both elevations, and a lone point repeats its own.
    // With base elevation 100 and the origin at (0,0), the run traced above gives (0,100,100),
    // (2,100,101), (4,101,102) and (5,102,102.5).
    HDM::StepUnit unit;
    for (int i = 0; i < points.length();) {
        const AcGePoint3d& p = points[i];
        // A last point without a partner is paired with itself, which avoids reading past the end.
        const AcGePoint3d& q = i + 1 < points.length() ? points[i + 1] : p;
        const double elev = baseElev + (p.y - origin.y);
        if (KV::IsDoubleEQ(p.x, q.x)) {
            unit.m_points.Add(HDM::Distance_Elev(p.x - origin.x, elev, baseElev + (q.y - origin.y)));
            i += 2;
        } else {
            unit.m_points.Add(HDM::Distance_Elev(p.x - origin.x, elev, elev));
            i += 1;
        }
    }
    out.m_units.Add(unit);
    return true;
}

bool CStepPross::CalEwkData(double stake, const AcGePoint3d& origin, double baseElev, const AcDbCurve* ground,
                            HDM::CEwkData& record) {
    Bghn::OneHDMData section;
    section.Zh = stake;
    // The line is already in real scale, hence the factors of 1.
    if (!SplitCurveByVerticalLine(ground, section, baseElev, origin, 1.0, 1.0)) return false;
    Bghn::CBghData stepped(stake);
    section.ToBgh(stepped);
    HDM::CEwkData fresh;
    fresh.m_dStake = stake;
    if (!cal.CalcStake(fresh, stepped)) {
        DebugPrintf(L"\nUnexpect cal ewk data error");
        return false;
    }
    // Extra fill caused by the steps is the ground dug out for them, so it is added to the cut as
    // well. A fill going from 10 to 12 raises a cut of 3 to 5. The difference must be taken before
    // the fill is overwritten, and the recalculated cut is not used.
    for (int k = 0; k < 6; ++k) {
        record.m_dCutArea[k] += fresh.m_dFillArea[k] - record.m_dFillArea[k];
        record.m_dFillArea[k] = fresh.m_dFillArea[k];
    }
    return true;
}

int CStepPross::Process(double stake, double centreElev, AcDbObjectId leftGround, AcDbObjectId rightGround,
                        AcDbObjectId leftSlope, AcDbObjectId rightSlope, AcDbObjectId leftRoadbed,
                        AcDbObjectId rightRoadbed, HDM::StakeStep& out, HDM::CEwkData& record) {
    // Results of an earlier stake must not remain readable if this one fails.
    Clear();
    AcDbPolyline* groundLine = nullptr;
    AcDbPolyline* virtualLine = nullptr;
    AcGePoint3d origin;
    // Both functions null their output first and the second is skipped when the first fails, so
    // the deletes below are valid in either case.
    if (!GetNatureLine(leftGround, rightGround, groundLine, origin) ||
        !GetVirtualLine(origin, leftSlope, rightSlope, leftRoadbed, rightRoadbed, virtualLine)) {
        DebugPrintf(L"\nUnexpect virtual line failed...");
        delete groundLine;
        delete virtualLine;
        return kFailed;
    }
    const std::unique_ptr<AcDbPolyline> ground(groundLine), body(virtualLine);
    AcGePoint3dArray meets;
    ground->intersectWith(body.get(), AcDb::kOnBothOperands, meets);
    AcArray<void*> pieces;
    if (!SplitPolyline(ground.get(), meets, pieces)) {
        DebugPrintf(L"\nUnexpect error happended when split polyline...");
        return kFailed;
    }
    AcArray<void*> candidates, kept;
    // Each piece moves into exactly one of the two arrays, which own it from here on.
    for (int i = 0; i < pieces.length(); ++i) {
        const auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        if (IsUnderVirtualLine(body.get(), piece) && IsSlopeInRange(piece))
            candidates.append(pieces[i]);
        else
            kept.append(pieces[i]);
    }
    const double joinTol = StepJoinTol(origin);
    // Leaves the caller's step data and earthwork untouched.
    if (candidates.isEmpty()) {
        DeleteStepCurves(kept);
        return kNothingToBench;
    }
    // Neighbouring pieces merge into one run, so steps continue across the ground's vertices
    // instead of starting afresh at each.
    CurvePub::CurvesCompositeToMulti(candidates, joinTol);
    SortCurves(candidates);
    out.m_dStake = stake;
    for (int i = 0; i < candidates.length(); ++i) {
        AcDbPolyline* stepped = nullptr;
        if (DoStep(origin, centreElev, static_cast<AcDbCurve*>(candidates[i]), out, stepped)) {
            stepValid = true;
            kept.append(stepped);
        } else {
            // The run stays ground as it is.
            kept.append(candidates[i]);
            // The curve now belongs to the kept array; the null entry stops it from being deleted
            // with the candidates.
            candidates[i] = nullptr;
            DebugPrintf(L"\nUnexpect do step failed...");
        }
    }
    stakeStep = out;
    // Runs that were stepped are no longer needed, as their stepped lines have taken their place.
    DeleteStepCurves(candidates);
    if (!stepValid) {
        DeleteStepCurves(kept);
        return kNothingToBench;
    }
    // Stepped lines and untouched ground must join into one line again, for the earthwork is
    // calculated from the whole section.
    CurvePub::CurvesCompositeToMulti(kept, joinTol);
    if (kept.length() == 1) {
        // The incoming record holds the earthwork before benching. The correction is made on a
        // copy, so a failed calculation leaves the caller's figures unchanged.
        HDM::CEwkData corrected = record;
        if (CalEwkData(stake, origin, centreElev, static_cast<AcDbCurve*>(kept[0]), corrected)) {
            record = corrected;
            ewk = corrected;
            ewkValid = true;
        }
    } else {
        DebugPrintf(L"\n Unexpect redefine nature line failed...");
    }
    DeleteStepCurves(kept);
    // Without earthwork the steps are still valid and can be read through GetStakeStep.
    return ewkValid ? kProcessed : kNoEarthwork;
}
