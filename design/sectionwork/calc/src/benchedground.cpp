/*
 * Puts step curves in place of the stretches of a ground curve they cover, and turns a drawn
 * ground curve into the offset and elevation pairs of a section. GetNewZrx works on clones: it
 * cuts the ground at the step ends, drops the covered pieces and joins the rest with the steps
 * into one curve, which the caller owns. SplitCurveByVerticalLine cuts a curve at the centre
 * through CurveMeetsVertical and hands each half to CurveToOffsetElevations, which measures
 * outward from the section's MidElev1, so that elevation must be set before it runs.
 */
#include "sectionwork/calc/benchedground.h"

#include "commonkit/debugtrace.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadstore/roadtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/point2d.h"
#include "ge/polyline2d.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Ends, split points, piece lengths and pairs compare within a millimetre.
constexpr double kBenchTol = road::kSamePoint;

// The array holds plain void pointers, so each element is cast back to a curve for its destructor
// to run. Emptying the array afterwards leaves no dangling pointers behind.
void DeleteBenchCurves(AcDbVoidPtrArray& curves) {
    for (int i = 0; i < curves.length(); ++i)
        delete static_cast<AcDbCurve*>(curves[i]);
    curves.setLogicalLength(0);
}

// The copy belongs to the caller, who deletes it or passes it on. The curve must not be null.
AcDbCurve* CloneBenchCurve(const AcDbCurve* curve) {
    return static_cast<AcDbCurve*>(curve->clone());
}

// The curve's ends, the one with the smaller x first.
bool BenchEnds(const AcDbCurve* curve, AcGePoint3d& lo, AcGePoint3d& hi) {
    if (curve->getStartPoint(lo) != Acad::eOk || curve->getEndPoint(hi) != Acad::eOk) return false;
    if (lo.x > hi.x + kBenchTol) std::swap(lo, hi);
    return true;
}

// A length that cannot be read comes back as 0, so GetNewZrx discards such a curve as one of no
// length.
double BenchCurveLength(const AcDbCurve* curve) {
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk) return 0;
    return length;
}

// One segment of a curve: its ends and whether it is an arc.
struct BenchSegment {
    AcGePoint3d start;
    AcGePoint3d end;
    bool isArc = false;
};

// Only polylines and lines are broken down; any other curve gives false. A polyline with fewer
// than two vertices gives true with no segments, which is why callers also test for an empty list.
bool BenchSegments(const AcDbCurve* curve, std::vector<BenchSegment>& segments) {
    if (const auto* polyline = AcDbPolyline::cast(curve)) {
        const unsigned count = polyline->numVerts();
        // A closed polyline has one more segment, from the last vertex back to the first: four
        // vertices give three segments open and four closed. The modulo below wraps the index for
        // it.
        const unsigned segmentCount = polyline->isClosed() ? count : (count > 0 ? count - 1 : 0);
        for (unsigned i = 0; i < segmentCount && count > 1; ++i) {
            BenchSegment segment;
            double bulge = 0;
            polyline->getPointAt(i, segment.start);
            polyline->getPointAt((i + 1) % count, segment.end);
            polyline->getBulgeAt(i, bulge);
            segment.isArc = bulge != 0;
            segments.push_back(segment);
        }
        return true;
    }
    if (const auto* line = AcDbLine::cast(curve)) {
        segments.push_back(BenchSegment{line->startPoint(), line->endPoint(), false});
        return true;
    }
    return false;
}

// Takes the offset as a distance from the centre and stores it negative on the left. A pair
// already on that side is not added again.
void AddBenchPair(Bghn::OneHDMData& section, bool isLeft, double offset, double elev) {
    Bghn::PingJuArray& side = isLeft ? section.LeftArr : section.RightArr;
    const Bghn::PingJu_GaoChen pair(isLeft ? -offset : offset, elev);
    if (FindOffsetElevation(pair, side) < 0) side.Add(pair);
}

} // namespace

// On false, result is null. The ground and the steps are only read, and null steps are passed
// over.
bool GetNewZrx(AcDbCurve*& result, const AcDbCurve* ground, const AcArray<AcDbCurve*>& steps) {
    result = nullptr;
    if (ground == nullptr || steps.isEmpty()) return false;
    AcGePoint3d gs, ge;
    if (!BenchEnds(ground, gs, ge)) return false;

    AcGePoint3dArray splitPoints;
    std::vector<std::pair<double, double>> stepRanges;
    for (int i = 0; i < steps.length(); ++i) {
        if (steps[i] == nullptr) continue;
        AcGePoint3d ss, se;
        if (!BenchEnds(steps[i], ss, se)) continue;
        // A single step reaching more than a millimetre past both ends of the ground replaces it
        // entirely, so nothing is split or joined.
        if (steps.length() == 1 && ss.x < gs.x - kBenchTol && se.x > ge.x + kBenchTol) {
            result = CloneBenchCurve(steps[i]);
            return result != nullptr;
        }
        // Only step ends inside the ground by more than a millimetre become split points; one at
        // or beyond a ground end has nothing to cut off there.
        for (const AcGePoint3d& end : {ss, se})
            if (end.x > gs.x + kBenchTol && end.x < ge.x - kBenchTol) splitPoints.append(end);
        stepRanges.emplace_back(std::fmin(ss.x, se.x), std::fmax(ss.x, se.x));
    }

    AcDbCurve* copy = CloneBenchCurve(ground);
    if (copy == nullptr) return false;
    AcDbVoidPtrArray pieces;
    if (splitPoints.isEmpty()) {
        pieces.append(copy);
    } else {
        // getSplitCurves needs its points in order along the curve and lying on it, so they are
        // sorted and then moved to the nearest point of the ground.
        CurvePub::SortCurvePoints(copy, splitPoints);
        for (int i = 0; i < splitPoints.length(); ++i) {
            AcGePoint3d on;
            if (copy->getClosestPointTo(splitPoints[i], on) == Acad::eOk) splitPoints[i] = on;
        }
        const Acad::ErrorStatus es = copy->getSplitCurves(splitPoints, pieces);
        // The pieces are new curves, so the copy is no longer needed. Without split points the
        // copy is itself the only piece and must live on.
        delete copy;
        if (es != Acad::eOk) {
            DebugPrintf(L"\n GetNewZrx Error:%d", static_cast<int>(es));
            DeleteBenchCurves(pieces);
            return false;
        }
    }

    // The ground under a step goes; so does a piece of no length.
    AcDbVoidPtrArray kept;
    // A piece goes when both its ends lie within one step's x range, widened by a millimetre. With
    // ground from 0 to 10 and a step from 4 to 6, the pieces are 0-4, 4-6 and 6-10, and the middle
    // one is deleted. A piece whose ends cannot be read is deleted too.
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbCurve*>(pieces[i]);
        AcGePoint3d ps, pe;
        bool under = !BenchEnds(piece, ps, pe);
        for (const auto& [lo, hi] : stepRanges)
            under = under || (ps.x > lo - kBenchTol && pe.x < hi + kBenchTol);
        if (under || BenchCurveLength(piece) < kBenchTol)
            delete piece;
        else
            kept.append(piece);
    }
    // Clones go into the join, so the caller's steps stay untouched.
    for (int i = 0; i < steps.length(); ++i) {
        if (steps[i] == nullptr) continue;
        AcDbCurve* step = CloneBenchCurve(steps[i]);
        if (step == nullptr) continue;
        if (BenchCurveLength(step) < kBenchTol)
            delete step;
        else
            kept.append(step);
    }
    CurvePub::CurvesCompositeToMulti(kept, kBenchTol);
    // Anything but exactly one curve after joining means the ground and steps form no single line,
    // and what is left is deleted.
    if (kept.length() != 1 || kept[0] == nullptr) {
        DeleteBenchCurves(kept);
        return false;
    }
    result = static_cast<AcDbCurve*>(kept[0]);
    return true;
}

bool CurveMeetsVertical(const AcDbCurve* curve, const AcGePoint3d& through, AcGePoint3d& hit) {
    std::vector<BenchSegment> segments;
    if (curve == nullptr || !BenchSegments(curve, segments) || segments.empty()) return false;
    AcGePoint2dArray chain;
    chain.append(AcGePoint2d(segments.front().start.x, segments.front().start.y));
    for (const BenchSegment& segment : segments)
        chain.append(AcGePoint2d(segment.end.x, segment.end.y));
    AcGePoint2dArray hits;
    // The vertical is unbounded, so only the x of the given point matters. Arcs count as their
    // chords here, and of several meetings the first one returned is used.
    if (AcGePolyline2d(chain).intersectWith(AcGeLine2d(AcGePoint2d(through.x, through.y), AcGeVector2d(0, 1)), hits,
                                            ge::kCurveTol) == 0)
        return false;
    hit = AcGePoint3d(hits[0].x, hits[0].y, through.z);
    return true;
}

bool SplitCurveByVerticalLine(const AcDbCurve* curve, Bghn::OneHDMData& section, double centreElev,
                              const AcGePoint3d& centre, double xScale, double yScale) {
    if (curve == nullptr) return false;
    AcGePoint3d hit;
    if (!CurveMeetsVertical(curve, centre, hit)) return false;
    AcDbVoidPtrArray pieces;
    AcGePoint3dArray at;
    at.append(hit);
    // Exactly two pieces are required, one for each side of the centre.
    if (curve->getSplitCurves(at, pieces) != Acad::eOk || pieces.length() != 2) {
        DeleteBenchCurves(pieces);
        return false;
    }
    auto* first = static_cast<AcDbCurve*>(pieces[0]);
    auto* second = static_cast<AcDbCurve*>(pieces[1]);
    AcGePoint3d s1, e1, s2, e2;
    first->getStartPoint(s1);
    first->getEndPoint(e1);
    second->getStartPoint(s2);
    second->getEndPoint(e2);
    // The sides are told apart by the mean x of each piece's ends, since the curve may be drawn in
    // either direction.
    const bool firstIsRight = (s1.x + e1.x) / 2 > (s2.x + e2.x) / 2 + kBenchTol;
    const AcDbCurve* left = firstIsRight ? second : first;
    const AcDbCurve* right = firstIsRight ? first : second;
    section.MidElev1 = centreElev;
    section.bHasMidElev = true;
    // Both sides are converted even if the left one fails, and pairs already in the section are
    // kept.
    const bool leftOk = CurveToOffsetElevations(left, section, true, centre, xScale, yScale);
    const bool rightOk = CurveToOffsetElevations(right, section, false, centre, xScale, yScale);
    DeleteBenchCurves(pieces);
    return leftOk && rightOk;
}

bool CurveToOffsetElevations(const AcDbCurve* curve, Bghn::OneHDMData& section, bool isLeft,
                             const AcGePoint3d& centre, double xScale, double yScale) {
    std::vector<BenchSegment> segments;
    if (curve == nullptr || !BenchSegments(curve, segments) || segments.empty()) return false;
    const double firstX = segments.front().start.x, lastX = segments.back().end.x;
    // The segments must run outward from the centre, with x falling on the left and rising on the
    // right. A curve drawn the other way has its order and each segment's ends reversed.
    if (isLeft ? firstX < lastX + kBenchTol : firstX > lastX - kBenchTol) {
        std::reverse(segments.begin(), segments.end());
        for (BenchSegment& segment : segments)
            std::swap(segment.start, segment.end);
    }
    AcGePoint3d running = centre;
    double elev = section.MidElev1;
    double offset = 0;
    bool first = true;
    for (const BenchSegment& segment : segments) {
        if (segment.isArc) continue;
        const bool fromRunning = AcGePoint2d(segment.start.x, segment.start.y)
                                     .isEqualTo(AcGePoint2d(running.x, running.y), AcGeTol(kBenchTol, kBenchTol));
        const AcGePoint3d next = fromRunning ? segment.end : segment.start;
        // The scales are drawing units per unit of offset and of elevation. With scales 2 and 10,
        // a move of 6 across and 5 up adds 3 to the offset and 0.5 to the elevation.
        const double dx = std::fabs(next.x - running.x) / xScale;
        const double dy = (next.y - running.y) / yScale;
        offset += dx;
        running = next;
        const bool isFirst = first;
        first = false;
        if (dx < kBenchTol && std::fabs(dy) < kBenchTol) continue;
        // A vertical first move lies at the centre itself, so it becomes the section's second
        // middle elevation instead of a pair.
        if (dx < kBenchTol && isFirst) {
            section.MidElev2 = elev + dy;
            section.bHasMidElev2 = true;
        } else if (dx < kBenchTol) {
            // A vertical move further out needs both its foot and its top at the same offset;
            // AddBenchPair drops the foot if the previous move already stored it.
            AddBenchPair(section, isLeft, offset, elev);
            AddBenchPair(section, isLeft, offset, elev + dy);
        } else {
            AddBenchPair(section, isLeft, offset, elev + dy);
        }
        elev += dy;
    }
    return true;
}

bool CurveToOffsetElevations(AcDbObjectId polyline, Bghn::OneHDMData& section, bool isLeft,
                             const AcGePoint3d& centre, double xScale, double yScale) {
    AcDbCurve* curve = nullptr;
    // The curve stays open for reading during the conversion and is closed whether or not that
    // succeeds.
    if (acdbOpenObject(curve, polyline, AcDb::kForRead) != Acad::eOk || curve == nullptr) return false;
    const bool ok = CurveToOffsetElevations(curve, section, isLeft, centre, xScale, yScale);
    curve->close();
    return ok;
}

// Gives the index of the first pair whose offset and elevation both differ by less than a
// millimetre, or -1.
int FindOffsetElevation(const Bghn::PingJu_GaoChen& pair, const Bghn::PingJuArray& pairs) {
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i)
        if (std::fabs(pairs[i].PingJu - pair.PingJu) < kBenchTol &&
            std::fabs(pairs[i].GaoCheng - pair.GaoCheng) < kBenchTol)
            return static_cast<int>(i);
    return -1;
}
