// The outline of a road between two stakes: the centre line offset to both
// sides from samples of the road, cleaned of folds and self-crossings.
#include "roadcore/model/roadstake.h"

#include "roadcore/model/stakemodel.h"

#include "roadcore/frame/numlists.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "db/dbents.h"
#include "ed/aced.h"

#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <cmath>
#include <vector>

using namespace stakemodel;

namespace {

// Where the segments a0-a1 and b0-b1 cross in plan (the host's entity
// intersection on both operands).
bool Cross(const AcGePoint3d& a0, const AcGePoint3d& a1, const AcGePoint3d& b0, const AcGePoint3d& b1,
           AcGePoint3d& at) {
    AcGePoint2d p;
    if (!ge::intersectSegments(ge::to2d(a0), ge::to2d(a1), ge::to2d(b0), ge::to2d(b1), AcGeContext::gTol, p))
        return false;
    // The test is made in plan, so the crossing takes its height from a0.
    at = AcGePoint3d(p.x, p.y, a0.z);
    return true;
}

// Compares with the last kept sample only, which is enough for samples arriving in order along the
// road. The sample comes by value because Add needs a modifiable object, while callers pass
// temporaries and elements of a const array.
void AddApart(CArray<StakePtAng, StakePtAng&>& samples, StakePtAng sample) {
    if (samples.IsEmpty() || samples[samples.GetSize() - 1].point.distanceTo(sample.point) > kStakeTol)
        samples.Add(sample);
}

} // namespace

bool CRoadStake::For_GetEpiboly(double from, double to, double step,
                                CArray<StakePtAng, StakePtAng&>& samples) {
    // The whole road is sampled once per step and reused by later calls with the same step. If
    // sampling fails the array stays empty, which makes the next call try again.
    if (m_arrStakePtAng.IsEmpty() || m_dStakePtAngStep != step) {
        m_arrStakePtAng.RemoveAll();
        m_dStakePtAngStep = step;
        CArray<double, double> stakes, angles;
        AcGePoint3dArray points;
        if (!GetZhArr_AngArr(step, stakes, angles, points, nullptr, false) || stakes.IsEmpty()) return false;
        for (INT_PTR k = 0; k < stakes.GetSize(); ++k)
            AddApart(m_arrStakePtAng, StakePtAng{stakes[k], points[static_cast<int>(k)], angles[k]});
    }
    const CArray<StakePtAng, StakePtAng&>& cache = m_arrStakePtAng;
    const INT_PTR n = cache.GetSize();
    if (n < 2) return false;
    // i1 is the first sample strictly beyond from, i2 the first strictly beyond to. With samples
    // at 0, 10, 20, 30 and the range 5..25, i1 is 1 and i2 is 3.
    INT_PTR i1 = 0;
    while (i1 < n && !(cache[i1].stake > from))
        ++i1;
    // The range starts at or past the last sample, so no sample lies beyond its start.
    if (i1 == n) return false;
    INT_PTR i2 = 0;
    while (i2 < n && !(cache[i2].stake > to))
        ++i2;
    if (i2 == 0 || i1 > i2) return false;

    samples.RemoveAll();
    StakePtAng first{from, AcGePoint3d(), 0.0};
    if (i1 == 0) {
        // The range begins before the first sample, so the road is extended backwards in a
        // straight line along its first direction: with that sample at 10 and from at 4, by 6
        // units.
        first.point = ge::polar(cache[0].point, cache[0].angle + ge::kPi, cache[0].stake - from);
        first.angle = cache[0].angle;
    } else {
        AcDbObjectId piece;
        if (!Zh_GetPt(from, first.point, piece) || !GetRoadAng(piece, first.point, first.angle)) return false;
    }
    samples.Add(first);
    // Sample i2 already lies beyond to; it is copied here and taken off again further down. When
    // i2 equals n, the second condition ends the loop.
    for (INT_PTR k = i1; k <= i2 && k < n; ++k)
        AddApart(samples, cache[k]);
    StakePtAng last{to, AcGePoint3d(), 0.0};
    if (i2 == n) {
        // Past the last sample the road is likewise extended straight, forwards along its last
        // direction.
        last.point = ge::polar(cache[n - 1].point, cache[n - 1].angle, to - cache[n - 1].stake);
        last.angle = cache[n - 1].angle;
    } else {
        // Samples at or beyond to must go before the exact end is added, or the line would double
        // back. In the range 5..25, the samples 5, 10, 20, 30 lose 30 and then gain 25.
        while (!samples.IsEmpty() && !(samples[samples.GetSize() - 1].stake < to))
            samples.RemoveAt(samples.GetSize() - 1);
        AcDbObjectId piece;
        if (!Zh_GetPt(to, last.point, piece) || !GetRoadAng(piece, last.point, last.angle)) return false;
    }
    // An end point too close to the previous sample is not added, so the count can still fall
    // short of two.
    AddApart(samples, last);
    return samples.GetSize() >= 2;
}

// Builds one side of the outline from cross lines, each running from a sample to its offset point
// at a right angle to the road. Results are appended to points, so the caller passes an empty
// array.
bool CRoadStake::For_GetEpiboly(double offset, const CArray<StakePtAng, StakePtAng&>& samples,
                                AcGePoint3dArray& points, bool left) {
    const int n = static_cast<int>(samples.GetSize());
    if (n < 2) return false;
    const double side = left ? ge::kPi / 2 : -ge::kPi / 2;
    std::vector<AcGePoint3d> base(n), off(n);
    for (int k = 0; k < n; ++k) {
        base[k] = samples[k].point;
        off[k] = ge::polar(samples[k].point, samples[k].angle + side, offset);
    }
    AcGePoint3d at;
    // The first and last cross lines meet, so the offset reaches past the centre of the bend and
    // the whole side shrinks to that one point.
    if (Cross(base[0], off[0], base[n - 1], off[n - 1], at)) {
        points.append(at);
        return true;
    }
    for (int k = 1; k < n; ++k) {
        // Neighbouring cross lines meet on the inside of a bend tighter than the offset, for
        // example radius 10 with offset 15, and the offset points there would run backwards. Those
        // points are left out; a crossing is kept only at the first or last step, so that the side
        // still has an end there.
        if (!Cross(base[k - 1], off[k - 1], base[k], off[k], at)) {
            if (k == 1) points.append(off[0]);
            points.append(off[k]);
        } else if (k == 1 || k == n - 1) {
            points.append(at);
        }
    }
    PointPub::RemoveRepeatPoint(points, AcGeContext::gTol.equalPoint());
    ProcSelfIntersect(points);
    return true;
}

bool CRoadStake::GetEpiboly(double from, double to, double left, double right, AcGePoint3dArray& outline,
                            double step, AcGePoint3d& start, AcGePoint3d& end) {
    // Written as a negation so that a NaN stake is refused as well.
    if (!(to > from)) return false;
    CArray<StakePtAng, StakePtAng&> samples;
    if (!For_GetEpiboly(from, to, step, samples)) return false;
    start = samples[0].point;
    end = samples[samples.GetSize() - 1].point;
    AcGePoint3dArray leftSide, rightSide;
    if (!For_GetEpiboly(left, samples, leftSide, true) || !For_GetEpiboly(right, samples, rightSide, false))
        return false;
    outline.setLogicalLength(0);
    outline.append(leftSide);
    // The right side is added backwards, so the outline runs up the left side and returns down the
    // right.
    for (int k = rightSide.length(); k-- > 0;)
        outline.append(rightSide[k]);
    // Closes the ring. The first point is copied beforehand because append may reallocate the
    // array it would otherwise refer into.
    if (!outline.isEmpty()) outline.append(AcGePoint3d(outline[0]));
    ProcSelfIntersect(outline);
    return true;
}

// Cuts loops out of the chain in place. For segment i it looks for a later segment j that crosses
// it and removes the points between them; the crossing point itself is not inserted. With i = 0
// and j = 3, points 1 and 2 go and point 0 then joins point 3.
void CRoadStake::ProcSelfIntersect(AcGePoint3dArray& points) {
    int i = 0;
    while (i < points.length() - 1) {
        const AcGePoint3d s0 = points[i], s1 = points[i + 1];
        bool removed = false;
        for (int j = i + 1; j < points.length() - 1; ++j) {
            AcGePoint3d at;
            if (!Cross(s0, s1, points[j], points[j + 1], at)) continue;
            // Both ends are brought to the crossing's height so that the distances are measured in
            // plan. A crossing at an end of the segment is just contact, as between neighbours or
            // at the closing point of a ring, and is ignored.
            const AcGePoint3d flat0(s0.x, s0.y, at.z), flat1(s1.x, s1.y, at.z);
            if (at.distanceTo(flat0) < kChainTol || at.distanceTo(flat1) < kChainTol) continue;
            if (j > i + 1) {
                // Points i + 1 to j - 1 go: point i joins the crossing
                // segment's start.
                points.removeSubArray(i + 1, j - 1);
                removed = true;
                // The old point j now sits at i + 1, and the loop's increment moves on to the
                // segment after it. The rest of this pass still tests the old s0-s1.
                j = i + 1;
            }
        }
        // After a removal i stays, so the new segment from point i is scanned in turn. This ends
        // because each removal shortens the array by at least one point.
        if (!removed) ++i;
    }
}

void CRoadStake::ProcSelfIntersect(AcGePoint2dArray& points) {
    AcGePoint3dArray flat;
    for (int k = 0; k < points.length(); ++k)
        flat.append(AcGePoint3d(points[k].x, points[k].y, 0));
    ProcSelfIntersect(flat);
    points.setLogicalLength(0);
    for (int k = 0; k < flat.length(); ++k)
        points.append(AcGePoint2d(flat[k].x, flat[k].y));
}

void CRoadStake::test_GetEpiboly() {
    ads_name picked;
    ads_point at;
    if (acedEntSel(L"\n 选择道路中心线:", picked, at) != RTNORM) return;
    CString app = L"DOZI*";
    if (!KV::GetEntAppName(picked, app)) return;
    CRoadStake model(SelectByApp(app, L"AXIS", nullptr, false), false);
    if (!model.InitStatus()) return;
    double first = 0, last = 0;
    if (!model.GetStakeRange(first, last)) return;
    DebugPrintf(L"\nrange[%f,%f]", first, last);
    constexpr double kStretch = 280, kOffset = 15, kStep = 10;
    // Takes the road in stretches of 280 and cuts the last one short: a range of 0..600 gives
    // 0..280, 280..560 and 560..600.
    for (double r = first; r < last; r += kStretch) {
        DebugPrintf(L"\n ddd[%f,%f]", r, r + kStretch);
        AcGePoint3dArray outline;
        AcGePoint3d start, end;
        if (!model.GetEpiboly(r, r + kStretch < last ? r + kStretch : last, kOffset, kOffset, outline, kStep,
                              start, end))
            return;
        auto* pl = new AcDbPolyline();
        for (int k = 0; k < outline.length(); ++k)
            pl->addVertexAt(static_cast<unsigned>(k), AcGePoint2d(outline[k].x, outline[k].y), 0, -1, -1);
        pl->setColorIndex(1);
        AcDbObjectId id;
        // Until the append succeeds the polyline belongs to this function and must be deleted;
        // afterwards the database owns it and it is only closed.
        if (KV::Append(pl, id) != Acad::eOk) {
            delete pl;
            return;
        }
        pl->close();
    }
}
