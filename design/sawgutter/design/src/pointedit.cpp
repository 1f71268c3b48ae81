// Adding and deleting points (pointedit.h).
#include "sawgutter/design/pointedit.h"
#include "sawgutter/sketch/gutterops.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"

#include "ed/aced.h"

#include <algorithm>

namespace sawgutter {

namespace {

struct Part {
    ZDM::CZZCSegMent points;
    CZZCSegData parameters;
};

ZDM::GullyOrShed NewPoint(double stake, double elevation, bool gully) {
    ZDM::GullyOrShed point;
    point.stake = stake;
    point.second = elevation;
    point.gully = gully;
    point.fourth = 0;
    return point;
}

ZDM::CZZCSegMent PointsOf(CZZCSketchMap& sketch, const CZZCSegData& segment) {
    ZDM::CZZCSegMent points;
    sketch.ReadSegmentPoints(segment, points);
    points.SortDataArr();
    return points;
}

CZZCSegData Parameters(const CZZCSegData& segment) {
    CZZCSegData copy = segment;
    copy.m_arrPointIds.setLogicalLength(0);
    copy.m_arrOtherIds.setLogicalLength(0);
    return copy;
}

// Erases the old segments, draws the parts (those of at least `least`
// points) and stores the array.
void Replace(CZZCSketchMap& sketch, const std::vector<CZZCSegData>& old, std::vector<Part> parts,
             std::size_t least = 1) {
    for (const CZZCSegData& segment : old)
        sketch.DeleteSegment(segment);
    for (Part& part : parts) {
        if (part.points.points.size() < least) continue;
        part.points.SortDataArr();
        CZZCSegData record = part.parameters;
        sketch.DrawSegment(part.points, record);
        sketch.Segments().push_back(record);
    }
    sketch.SaveSegments();
    KV::FlushAcadGraphicsQueue();
}

Part With(CZZCSketchMap& sketch, const CZZCSegData& segment, const ZDM::GullyOrShed& point) {
    Part part{PointsOf(sketch, segment), Parameters(segment)};
    part.points.points.push_back(point);
    return part;
}

Part Joined(CZZCSketchMap& sketch, const CZZCSegData& before, const CZZCSegData& after, const ZDM::GullyOrShed& point) {
    Part part = With(sketch, before, point);
    const ZDM::CZZCSegMent second = PointsOf(sketch, after);
    part.points.points.insert(part.points.points.end(), second.points.begin(), second.points.end());
    part.points.startStake = before.m_dStartStk;
    part.points.endStake = after.m_dEndStk;
    return part;
}

// The gap's connection: 1 with the segment before, 2 with the one after, 3
// both; false when cancelled.
bool AskGap(int& mode) {
    mode = 1;
    return AskConnectMode(mode, false);
}

} // namespace

bool AddGully(CZZCSketchMap& sketch, double stake, double elevation) {
    const ZDM::GullyOrShed gully = NewPoint(stake, elevation, true);
    int position = 0;
    CZZCSegData segment, next;
    if (!sketch.LocateStakeInSegments(stake, position, segment, next)) return false;
    Part part;
    std::vector<CZZCSegData> old = {segment};
    switch (position) {
    case 1:
        part = With(sketch, segment, gully);
        part.points.startStake = stake;
        break;
    case 2:
        part = With(sketch, segment, gully);
        part.points.endStake = stake;
        break;
    case 3: part = With(sketch, segment, gully); break;
    default: {
        int mode = 1;
        if (!AskGap(mode)) return false;
        if (mode == 1) {
            part = With(sketch, segment, gully);
            part.points.endStake = stake;
        } else if (mode == 2) {
            part = With(sketch, next, gully);
            part.points.startStake = stake;
            old = {next};
        } else {
            part = Joined(sketch, segment, next, gully);
            old = {segment, next};
        }
    }
    }
    Replace(sketch, old, {part});
    return true;
}

bool AddWatershed(CZZCSketchMap& sketch, double stake, double elevation) {
    const ZDM::GullyOrShed shed = NewPoint(stake, elevation, false);
    const double p = StakeTolerance();
    int position = 0;
    CZZCSegData segment, next;
    if (!sketch.LocateStakeInSegments(stake, position, segment, next)) return false;
    const auto noGully = [] {
        acutPrintf(L"\n 插入点的前后均没有雨水口，无法增加分水点！");
        return false;
    };
    if (position == 1 || position == 2) {
        const ZDM::CZZCSegMent points = PointsOf(sketch, segment);
        if (points.points.empty()) return false;
        const ZDM::GullyOrShed& end = position == 1 ? points.points.front() : points.points.back();
        if (!end.gully) return noGully();
        Part part = With(sketch, segment, shed);
        (position == 1 ? part.points.startStake : part.points.endStake) = stake;
        Replace(sketch, {segment}, {part});
        return true;
    }
    if (position == 4) {
        const ZDM::CZZCSegMent before = PointsOf(sketch, segment);
        const ZDM::CZZCSegMent after = PointsOf(sketch, next);
        if (before.points.empty() || after.points.empty()) return false;
        const bool lastGully = before.points.back().gully;
        const bool firstGully = after.points.front().gully;
        int mode = 0;
        if (lastGully && firstGully) {
            if (!AskGap(mode)) return false;
        } else if (lastGully) {
            mode = 1;
        } else if (firstGully) {
            mode = 2;
        } else {
            return false;
        }
        if (mode == 1) {
            Part part = With(sketch, segment, shed);
            part.points.endStake = stake;
            Replace(sketch, {segment}, {part});
        } else if (mode == 2) {
            Part part = With(sketch, next, shed);
            part.points.startStake = stake;
            Replace(sketch, {next}, {part});
        } else {
            Replace(sketch, {segment, next}, {Joined(sketch, segment, next, shed)});
        }
        return true;
    }
    // Inside a segment.
    ZDM::CZZCSegMent points = PointsOf(sketch, segment);
    int kindBefore = 0, kindAfter = 0;
    if (points.points.size() < 2 ||
        !CZZCSketchMap::NeighbourKindsAround(points, stake, kindBefore, kindAfter))
        return false;
    const bool beforeGully = kindBefore == 1;
    const bool afterGully = kindAfter == 1;
    std::vector<ZDM::GullyOrShed>& pts = points.points;
    const CZZCSegData parameters = Parameters(segment);
    if (stake < pts[1].stake && !pts.front().gully) {
        pts.front() = shed;
        points.startStake = stake;
        Replace(sketch, {segment}, {Part{points, parameters}});
        return true;
    }
    if (stake > pts[pts.size() - 2].stake && !afterGully) {
        pts.back() = shed;
        points.endStake = stake;
        Replace(sketch, {segment}, {Part{points, parameters}});
        return true;
    }
    if (beforeGully && afterGully) {
        pts.push_back(shed);
        Replace(sketch, {segment}, {Part{points, parameters}});
        return true;
    }
    if (!beforeGully && !afterGully) return false;
    Part first{ZDM::CZZCSegMent(), parameters};
    Part second{ZDM::CZZCSegMent(), parameters};
    for (const ZDM::GullyOrShed& point : pts) {
        if (point.stake < stake - p) first.points.points.push_back(point);
        if (point.stake > (beforeGully ? stake + p : stake - p)) second.points.points.push_back(point);
    }
    if (beforeGully) {
        // The watershed joins the part before, on its gully's side.
        first.points.points.push_back(shed);
        first.points.startStake = points.startStake;
        first.points.endStake = stake;
        second.points.startStake = second.points.points.empty() ? stake : second.points.points.front().stake;
        second.points.endStake = points.endStake;
    } else {
        second.points.points.insert(second.points.points.begin(), shed);
        first.points.startStake = points.startStake;
        first.points.endStake = first.points.points.empty() ? stake : first.points.points.back().stake;
        second.points.startStake = stake;
        second.points.endStake = points.endStake;
    }
    Replace(sketch, {segment}, {first, second});
    return true;
}

bool DelGorS(CZZCSketchMap& sketch, AcDbObjectId symbol) {
    ZDM::EntStake point;
    if (!sketch.GetPointStake(symbol, point)) {
        DebugPrintf(L"\n DelGorS call failed!");
        return false;
    }
    sketch.LoadSegments(sketch.Segments());
    CZZCSegData segment;
    if (!sketch.FindSegmentOfPoint(symbol, segment)) {
        DebugPrintf(L"\n DelGorS call failed:搜索分段失败!");
        return false;
    }
    if (segment.m_arrPointIds.length() < 3) {
        sketch.DeleteSegment(segment);
        KV::FlushAcadGraphicsQueue();
        return true;
    }
    ZDM::CZZCSegMent points = PointsOf(sketch, segment);
    std::vector<ZDM::GullyOrShed>& pts = points.points;
    const CZZCSegData parameters = Parameters(segment);
    if (KV::IsDoubleEQ(point.m_dStartStake, pts.front().stake)) {
        pts.erase(pts.begin());
        points.startStake = pts.front().stake;
        Replace(sketch, {segment}, {Part{points, parameters}});
        return true;
    }
    if (KV::IsDoubleEQ(point.m_dStartStake, pts.back().stake)) {
        pts.pop_back();
        points.endStake = pts.back().stake;
        Replace(sketch, {segment}, {Part{points, parameters}});
        return true;
    }
    int kindBefore = 0, kindAfter = 0;
    if (!CZZCSketchMap::NeighbourKindsAt(points, point.m_dStartStake, kindBefore, kindAfter)) {
        DebugPrintf(L"\n DelGorS call failed:func NearIsGully return false!");
        return false;
    }
    bool join = false;
    if (kindBefore == 1 || kindAfter == 1) {
        int mode = 0;
        if (!AskConnectMode(mode, true)) return false;
        join = mode == -1;
    }
    const double p = StakeTolerance();
    if (join) {
        pts.erase(std::remove_if(pts.begin(), pts.end(),
                                 [&](const ZDM::GullyOrShed& x) { return KV::IsDoubleEQ(x.stake, point.m_dStartStake); }),
                  pts.end());
        Replace(sketch, {segment}, {Part{points, parameters}});
        return true;
    }
    Part first{ZDM::CZZCSegMent(), parameters};
    Part second{ZDM::CZZCSegMent(), parameters};
    for (const ZDM::GullyOrShed& x : pts) {
        if (x.stake < point.m_dStartStake - p) first.points.points.push_back(x);
        if (x.stake > point.m_dStartStake + p) second.points.points.push_back(x);
    }
    first.points.startStake = points.startStake;
    first.points.endStake = first.points.points.empty() ? points.startStake : first.points.points.back().stake;
    second.points.startStake = second.points.points.empty() ? points.endStake : second.points.points.front().stake;
    second.points.endStake = points.endStake;
    // A part of fewer than two points is dropped.
    Replace(sketch, {segment}, {first, second}, 2);
    return true;
}

bool MoveGorS(CZZCSketchMap& sketch, const ZDM::GullyOrShed& from, const ZDM::GullyOrShed& to) {
    AcDbObjectId symbol;
    int kind = 0;
    AcGePoint3d at;
    if (!sketch.FindPointSymbolAtStake(from.stake, symbol, kind, at)) return false;
    sketch.LoadSegments(sketch.Segments());
    CZZCSegData segment;
    if (!sketch.FindSegmentOfPoint(symbol, segment)) {
        DebugPrintf(L"\n MoveGorS call failed:搜索分段失败!");
        return false;
    }
    ZDM::CZZCSegMent points = PointsOf(sketch, segment);
    std::vector<ZDM::GullyOrShed>& pts = points.points;
    const auto same = [&](const ZDM::GullyOrShed& x) { return KV::IsDoubleEQ(x.stake, from.stake, StakeTolerance()); };
    const auto found = std::find_if(pts.begin(), pts.end(), same);
    if (found == pts.end()) return false;
    if (found == pts.begin()) points.startStake = to.stake;
    if (found + 1 == pts.end()) points.endStake = to.stake;
    pts.erase(found);
    pts.push_back(to);
    Replace(sketch, {segment}, {Part{points, Parameters(segment)}});
    return true;
}

} // namespace sawgutter
