// The steps of a walk round a region: shape points along a curve, the turn
// at a curve's end, and the bookkeeping of the sides covered.
#include "cellnumbers/search/bordersearch.h"
#include "cellnumbers/search/searchtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Shape points are sampled every this many tolerances along a curve.
constexpr double kShapeStep = 3.0;

// Keyed by curve id alone: points sampled at the tolerance of the first request are handed out to
// later ones, whatever their tolerance. They also describe the curve as it was then, so a changed
// curve is sampled anew after ClearShapePointCache.
std::map<AcDbObjectId, std::unique_ptr<CBorderSearch::ShapePointMap>> g_shapePointCache;

// Samples the curve at even distances and keeps the samples after which its direction changes. A
// straight line gives an empty map, which is a valid result; null means the curve could not be
// opened, and nothing is cached then. The map belongs to the cache, so the pointer holds until the
// cache is cleared.
const CBorderSearch::ShapePointMap* CachedShapePoints(AcDbObjectId id, double tol) {
    const auto found = g_shapePointCache.find(id);
    if (found != g_shapePointCache.end()) return found->second.get();
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return nullptr;
    double s = 0, e = 0, d0 = 0, d1 = 0;
    curve->getStartParam(s);
    curve->getEndParam(e);
    curve->getDistAtParam(s, d0);
    curve->getDistAtParam(e, d1);
    AcGePoint3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    CBorderSearch::ShapePointMap samples;
    const double step = kShapeStep * tol;
    // Distances are counted from k, so rounding does not add up. The bound lets one step pass the
    // end and fmin pulls it back, so the end itself is sampled: length 10 with step 4 gives 0, 4,
    // 8 and 10.
    for (long k = 0;; ++k) {
        const double d = d0 + static_cast<double>(k) * step;
        if (!(d < d1 + step)) break;
        const double l = std::fmin(d, d1);
        double t = 0;
        if (curve->getParamAtDist(l, t) != Acad::eOk) continue;
        CBorderSearch::CURVEPOINT sample;
        curve->getPointAtParam(t, sample.pt);
        sample.curveId = id;
        curve->getFirstDeriv(t, sample.dir);
        sample.param = t;
        samples.emplace(t, sample);
    }
    auto made = std::make_unique<CBorderSearch::ShapePointMap>();
    const CBorderSearch::CURVEPOINT* previous = nullptr;
    for (const auto& [key, sample] : samples) {
        // The point just before a bend is kept, not the one after it. Points near either end are
        // left out; there the walk meets a junction and turns.
        if (previous != nullptr && !previous->dir.normal().isEqualTo(sample.dir.normal()) &&
            !CBorderSearch::IsNear2d(previous->pt, end, tol) &&
            !CBorderSearch::IsNear2d(previous->pt, start, tol))
            made->emplace(previous->param, *previous);
        previous = &sample;
    }
    return g_shapePointCache.emplace(id, std::move(made)).first->second.get();
}

} // namespace

// Any reverse other than 0 gives the points for travel from end to start. True with no points is a
// curve without bends; false means it could not be opened.
bool CBorderSearch::GetCurveShapePoints(AcDbObjectId curve, int reverse, ShapePointMap& points, double tol) {
    points.clear();
    const ShapePointMap* cached = CachedShapePoints(curve, tol);
    if (cached == nullptr) return false;
    if (reverse == 0) {
        points = *cached;
        return true;
    }
    double e = 0;
    {
        AcDbObjectPointer<AcDbCurve> open(curve, AcDb::kForRead);
        if (open.openStatus() != Acad::eOk) return false;
        open->getEndParam(e);
    }
    for (auto it = cached->rbegin(); it != cached->rend(); ++it) {
        CURVEPOINT point = it->second;
        // Reversed parameters count back from the curve's end: with an end parameter of 10, keys 2
        // and 7 become 8 and 3, so they still grow in the direction of travel.
        point.param = e - it->first;
        point.dir = -point.dir;
        point.nReverse = 1;
        points.emplace(point.param, point);
    }
    return true;
}

void CBorderSearch::ClearShapePointCache() {
    g_shapePointCache.clear();
}

// Lists the curves leading on from the end the walk is heading for, smallest turning angle first,
// so the front one is the preferred way. An empty allowed list admits every curve.
bool CBorderSearch::GetTurnCandidates(const CURVEPOINT& current, const resbuf* filter, int turn,
                                      std::vector<CURVEPOINT>& candidates, const AcDbObjectIdArray& allowed,
                                      double tol) {
    candidates.clear();
    ZoomToShowCurve(current.curveId);
    AcGePoint3d arrival, other;
    AcGeVector3d back;
    {
        AcDbObjectPointer<AcDbCurve> curve(current.curveId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        AcGePoint3d s, e;
        curve->getStartPoint(s);
        curve->getEndPoint(e);
        arrival = current.nReverse == 1 ? s : e;
        other = current.nReverse == 1 ? e : s;
        // At the start, reached in reverse, the derivative already points into the curve; at the
        // end it points out of it and has to be turned round.
        if (curve->getFirstDeriv(arrival, back) != Acad::eOk) return false;
        if (current.nReverse == 0) back = -back; // from the arrival back into the curve
    }
    AcDbObjectIdArray found;
    if (!FindCurvesEndingAt(arrival, found, filter, tol)) return false;
    // Each candidate with its turning angle at the junction and the angle
    // towards a point a little way along it: curves leaving the junction
    // in the same direction (an arc meeting a line on its tangent) are told
    // apart by where they go.
    struct Turn {
        CURVEPOINT point;
        double along = 0.0;
    };
    std::vector<Turn> turns;
    // Angles run from 0 to a full turn. Heading east, back points west: with turn not 0 they are
    // counted counterclockwise from back, so south is 90°, east 180° and north 270°. With turn 0
    // north comes first.
    const auto turning = [&](const AcGeVector3d& dir) {
        return turn != 0 ? back.angleTo(dir, AcGeVector3d::kZAxis) : dir.angleTo(back, AcGeVector3d::kZAxis);
    };
    for (const AcDbObjectId& id : found) {
        if (IsSameCurve(id, current.curveId)) continue;
        // A curve found twice, or a copy of one already taken, is no other way on.
        if (std::any_of(turns.begin(), turns.end(),
                        [&](const Turn& t) { return IsSameCurve(t.point.curveId, id); }))
            continue;
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) continue;
        AcGePoint3d ks, ke;
        curve->getStartPoint(ks);
        curve->getEndPoint(ke);
        if (IsNear2d(ks, ke, cellnumbers::kClosedCurveEnds)) continue;
        // On a short curve the search round the arrival can also pick up neighbours of its other
        // end; those are dropped here. A curve equally near to both ends stays.
        if (MinDistance2d(arrival, ks, ke) > MinDistance2d(other, ks, ke)) continue;
        CURVEPOINT next;
        next.curveId = id;
        if (IsFarther2d(ks, ke, arrival)) {
            next.pt = ks;
            next.nReverse = 0;
        } else {
            next.pt = ke;
            next.nReverse = 1;
        }
        curve->getFirstDeriv(next.pt, next.dir);
        curve->getParamAtPoint(next.pt, next.param);
        // Travel against the curve begins at its end, where the reversed parameter is 0, and runs
        // against the derivative.
        if (next.nReverse == 1) {
            next.param = 0.0;
            next.dir = -next.dir;
        }
        next.angle = turning(next.dir);
        Turn candidate{next, next.angle};
        double s = 0, e = 0, d0 = 0, d1 = 0, t = 0;
        AcGePoint3d ahead;
        if (curve->getStartParam(s) == Acad::eOk && curve->getEndParam(e) == Acad::eOk &&
            curve->getDistAtParam(s, d0) == Acad::eOk && curve->getDistAtParam(e, d1) == Acad::eOk) {
            // Half the length caps the step, so the look-ahead point stays short of the far end.
            // With tol 0.005 the step is 0.015, but 0.01 on a curve 0.02 long.
            const double step = std::fmin(kShapeStep * tol, (d1 - d0) / 2.0);
            const double at = next.nReverse == 0 ? d0 + step : d1 - step;
            if (curve->getParamAtDist(at, t) == Acad::eOk && curve->getPointAtParam(t, ahead) == Acad::eOk) {
                const AcGeVector3d towards(ahead.x - arrival.x, ahead.y - arrival.y, 0.0);
                if (towards.length() > ge::kZeroLength) candidate.along = turning(towards);
            }
        }
        turns.push_back(candidate);
    }
    // Tangent angles within kParamTol count as equal, and the look-ahead angle decides between
    // them.
    std::stable_sort(turns.begin(), turns.end(), [](const Turn& a, const Turn& b) {
        if (std::fabs(a.point.angle - b.point.angle) > ge::kParamTol) return a.point.angle < b.point.angle;
        return a.along < b.along;
    });
    for (const Turn& candidate : turns)
        if (allowed.isEmpty() || allowed.contains(candidate.point.curveId))
            candidates.push_back(candidate.point);
    return !candidates.empty();
}

// Moves the walk one step: to the next shape point, to the start if that comes first, or round the
// corner at the curve's end. path has to come in empty, since a turn is sought only while it is.
// After a turn it holds all the candidates, the preferred one in front.
bool CBorderSearch::StepAlongBoundary(const CURVEPOINT& start, const CURVEPOINT& current, int turn,
                                      const resbuf* filter, std::vector<CURVEPOINT>& path, AcGePoint3d& next,
                                      const AcDbObjectIdArray& allowed, double tol) {
    // The next shape point in the direction of travel, read from the cache
    // (a walk along an arc steps through every one of its shape points).
    const ShapePointMap* cached = CachedShapePoints(current.curveId, tol);
    std::optional<CURVEPOINT> ahead;
    if (cached != nullptr && current.nReverse == 0) {
        // Strictly beyond the current parameter, or a walk standing on a shape point would be
        // given the same point again.
        const auto next = cached->upper_bound(current.param);
        if (next != cached->end()) ahead = next->second;
    } else if (cached != nullptr) {
        double e = 0;
        AcDbObjectPointer<AcDbCurve> curve(current.curveId, AcDb::kForRead);
        if (curve.openStatus() == Acad::eOk) {
            curve->getEndParam(e);
            // The largest key whose reversed key e − key lies beyond the
            // current point.
            auto it = cached->lower_bound(e - current.param);
            while (it != cached->begin()) {
                --it;
                // Tested again on the reversed values, since rounding in the subtraction could
                // give back the current point. With e 10, current 3 and keys 2, 5 and 7, the
                // search starts at 7 and takes 5.
                if (e - it->first > current.param) {
                    CURVEPOINT point = it->second;
                    point.param = e - it->first;
                    point.dir = -point.dir;
                    point.nReverse = 1;
                    ahead = point;
                    break;
                }
            }
        }
    }
    const bool same = start.curveId == current.curveId;
    if (ahead) {
        // The start lies between here and the next shape point, as with current 2, start 3 and
        // ahead 5. Stepping on to 5 would jump over it and the walk would not close.
        if (same && current.param < start.param && start.param < ahead->param) {
            path.push_back(start);
        } else {
            path.push_back(*ahead);
        }
    } else if (same && current.param < start.param) {
        path.push_back(start);
    }
    if (path.empty()) GetTurnCandidates(current, filter, turn, path, allowed, tol);
    if (path.empty()) return false;
    next = path.front().pt;
    return true;
}

// Adds a region's sides to covered and queues in pending the curves that still have a side open,
// except the current one. Flags go from 0 to 1 and not back, and nothing is removed from pending
// here.
void CBorderSearch::MarkRegionSides(SideMap& pending, SideMap& covered, AcDbObjectId current,
                                    const SideMap& region) {
    auto queue = [&](AcDbObjectId id, std::pair<int, int> flags, int a, int b) {
        const auto found = pending.find(id);
        if (found == pending.end()) {
            pending.emplace(id, flags);
            return;
        }
        if (a == 1) found->second.first = 1;
        if (b == 1) found->second.second = 1;
    };
    for (const auto& [id, sides] : region) {
        const auto [a, b] = sides;
        const auto known = covered.find(id);
        if (known == covered.end()) {
            covered.emplace(id, sides);
            if (id != current && !(a == 1 && b == 1)) queue(id, sides, a, b);
            continue;
        }
        // A curve covered as (1, 0) that now brings (0, 1) becomes (1, 1) and is not queued.
        if (a == 1) known->second.first = 1;
        if (b == 1) known->second.second = 1;
        if (id != current && !(known->second.first == 1 && known->second.second == 1))
            queue(id, known->second, a, b);
    }
}
