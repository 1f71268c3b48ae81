// The walk round one region and the search of every closed region of a
// boundary-line network.
#include "cellnumbers/search/bordersearch.h"
#include "cellnumbers/search/pointindex.h"
#include "cellnumbers/search/searchtol.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/arxdbg.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// A walk that has not closed after this many steps is given up (a network
// with a gap).
constexpr int kMostWalkSteps = 50000;
// The side test point lies this far from a curve's middle, or a tenth of
// the curve's length when that is less (so small cells are found too).
constexpr double kSideTestReach = 1.0;
constexpr double kSideTestFraction = 0.1;

constexpr const wchar_t* kNotClosed = L"路径不闭合,自动计算面积出错";

// Side 1 is the right of a curve's own direction: walked forward keeping
// the region right, or backwards keeping it left.
void MarkSide(CBorderSearch::SideMap& path, std::vector<AcDbObjectId>& walked, AcDbObjectId id, int reverse,
              int turn) {
    // A curve met before keeps its flags and gains the new one; walked lists it once, in the order
    // of first meeting.
    auto [entry, added] = path.emplace(id, std::make_pair(0, 0));
    if (added) walked.push_back(id);
    // With turn 1 a curve walked forward (reverse 0) gets its right flag and one walked backwards
    // its left; turn 0 swaps the two.
    const bool right = (reverse == 0) == (turn != 0);
    (right ? entry->second.first : entry->second.second) = 1;
}

} // namespace

// Searches depth first from the start point until a step leads back to it on the start curve. On
// success polygon holds the points, path the sides passed and walked the curves; if the walk does
// not close, all three are empty and message says why.
bool CBorderSearch::TraceRegionPath(const CURVEPOINT& start, int turn, const resbuf* filter, SideMap& path,
                                    CString& message, AcGePoint3dArray& polygon,
                                    const AcDbObjectIdArray& allowed, std::vector<AcDbObjectId>& walked,
                                    double tol) {
    path.clear();
    walked.clear();
    polygon.setLogicalLength(0);
    {
        AcDbObjectPointer<AcDbCurve> curve(start.curveId, AcDb::kForRead);
        if (curve.openStatus() == Acad::eOk) {
            AcGePoint3d s, e;
            curve->getStartPoint(s);
            curve->getEndPoint(e);
            curve.close();
            // A curve that ends where it starts closes a region alone: its shape points become the
            // polygon and both sides are marked, without any walk.
            if (IsNear2d(s, e, tol)) {
                ShapePointMap shape;
                GetCurveShapePoints(start.curveId, 0, shape, tol);
                polygon.append(s);
                for (const auto& [key, point] : shape)
                    polygon.append(point.pt);
                polygon.append(e);
                path[start.curveId] = {1, 1};
                return true;
            }
        }
    }
    // Depth first; each node keeps the node it was reached from.
    struct Node {
        CURVEPOINT point;
        // An index rather than a pointer, because nodes grows and may move its elements; -1 marks
        // the start.
        int from;
    };
    std::vector<Node> nodes{{start, -1}};
    // Visited positions are told apart far more finely than tol: at a tol of 0.01, from 0.00001
    // on.
    cellnumbers::PointIndex visited(tol / 1000);
    std::vector<int> visitedNode; // by position in visited
    std::vector<int> stack;
    int current = 0;
    int closing = -1;
    for (int steps = 0;; ++steps) {
        std::vector<CURVEPOINT> candidates;
        AcGePoint3d next;
        StepAlongBoundary(start, nodes[static_cast<size_t>(current)].point, turn, filter, candidates, next,
                          allowed, tol);
        for (const CURVEPOINT& c : candidates)
            if (c.curveId == start.curveId && IsNear2d(c.pt, start.pt, cellnumbers::kWalkClosing))
                closing = current;
        if (closing >= 0) break;
        // One candidate at a visited position is enough to give up all candidates of this node;
        // the walk then goes on from the latest node still on the stack.
        const bool deadEnd = std::any_of(candidates.begin(), candidates.end(),
                                         [&](const CURVEPOINT& c) { return visited.Find(c.pt) >= 0; });
        if (!deadEnd) {
            // Pushed in reverse, so that the first candidate is popped first: A, B, C go on as C,
            // B, A and A is followed next.
            for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
                CURVEPOINT reached = *it;
                reached.prevPt = nodes[static_cast<size_t>(current)].point.pt;
                reached.arrIdsA = {reached.curveId};
                reached.arrReverse = {reached.nReverse};
                const auto [at, added] = visited.Insert(reached.pt);
                if (added) {
                    visitedNode.push_back(static_cast<int>(nodes.size()));
                } else {
                    // Nothing here was visited before this step, so two candidates of the same
                    // step reach one position. The node pushed first for it also records the
                    // other's curve and direction.
                    CURVEPOINT& first =
                        nodes[static_cast<size_t>(visitedNode[static_cast<size_t>(at)])].point;
                    first.arrIdsA.push_back(reached.curveId);
                    first.arrReverse.push_back(reached.nReverse);
                }
                stack.push_back(static_cast<int>(nodes.size()));
                nodes.push_back({reached, current});
            }
        }
        // An empty stack means every branch has been tried without closing.
        if (steps >= kMostWalkSteps || stack.empty()) break;
        current = stack.back();
        stack.pop_back();
    }
    if (closing >= 0) {
        // Follows the from links back to the start, so polygon and walked run against the
        // direction of the walk.
        for (int at = closing; at >= 0; at = nodes[static_cast<size_t>(at)].from) {
            const CURVEPOINT& point = nodes[static_cast<size_t>(at)].point;
            polygon.append(point.pt);
            MarkSide(path, walked, point.curveId, point.nReverse, turn);
        }
    }
    if (polygon.isEmpty()) {
        message = kNotClosed;
        path.clear();
        walked.clear();
        return false;
    }
    return true;
}

// Walks from each curve along both sides, keeps the walks whose polygon encloses the test point on
// that side, and finally drops regions with fewer than three curves. Returns false when no region
// is left; both result lists are emptied at the outset.
bool CBorderSearch::SearchClosedRegions(const AcDbObjectIdArray& curves,
                                        std::vector<AcDbObjectIdArray>& regions,
                                        std::vector<AcGePoint3dArray>& polygons) {
    regions.clear();
    polygons.clear();
    AcDbObjectIdArray network;
    // Ids that no longer open, such as erased curves, are dropped here.
    for (const AcDbObjectId& id : curves) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() == Acad::eOk) network.append(id);
    }
    if (network.length() < 3) return false;
    // The layer of the first curve sets the filter for the whole walk, so the curves are expected
    // to share one layer.
    const CString layer = GetEntityLayer(network[0]);
    if (layer.IsEmpty()) return false;
    ArxDbgRbList filter(BuildCurveFilter(layer.GetString(), -1));
    const double tol = cellnumbers::RegionTolerance(ReadSearchTolerance());
    // Both map a curve to its flags for the right and left side, 1 meaning done. Pending holds the
    // curves still to start from, covered those already dealt with.
    SideMap pending, covered;
    for (const AcDbObjectId& id : network)
        pending.emplace(id, std::make_pair(0, 0));
    ClearShapePointCache();
    // Regions by their sorted curves: one region found from several of its
    // curves or sides is kept once.
    std::map<std::vector<AcDbObjectId>, std::pair<std::vector<AcDbObjectId>, AcGePoint3dArray>> found;
    while (!pending.empty()) {
        // A copy, since the entry is erased on the next line.
        const auto [c, flags] = *pending.begin();
        pending.erase(pending.begin());
        auto known = covered.find(c);
        if (known == covered.end()) {
            covered.emplace(c, std::make_pair(1, 1));
        } else if (known->second.first == 1 && known->second.second == 1) {
            continue;
        } else {
            known->second = {1, 1};
        }
        CURVEPOINT start;
        AcGePoint3d rightTest, leftTest;
        {
            AcDbObjectPointer<AcDbCurve> curve(c, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) continue;
            double s = 0, e = 0, d0 = 0, d1 = 0, half = 0;
            curve->getStartParam(s);
            curve->getEndParam(e);
            curve->getDistAtParam(s, d0);
            curve->getDistAtParam(e, d1);
            // The middle is taken by length, not by parameter. On a polyline with segments of 1
            // and 9 the middle parameter is the vertex at 1, while the middle by length is 5
            // along, inside the longer segment.
            curve->getParamAtDist((d0 + d1) / 2, half);
            AcGePoint3d middle;
            AcGeVector3d along;
            curve->getPointAtParam(half, middle);
            curve->getFirstDeriv(half, along);
            // A curve of length 50 is tested 1.0 from its middle, one of length 4 only 0.4 away,
            // so that the point does not jump across a small cell.
            const double reach = std::fmin(kSideTestReach, kSideTestFraction * (d1 - d0));
            AcGeVector3d left = along.normal();
            // The direction turned a quarter to the left: for a curve running along x this points
            // along y.
            left = AcGeVector3d(-left.y, left.x, 0.0) * reach;
            rightTest = middle - left;
            leftTest = middle + left;
            curve->getStartPoint(start.pt);
            curve->getFirstDeriv(s, start.dir);
            start.curveId = c;
            start.param = s;
        }
        const struct {
            int done;
            int turn;
            const AcGePoint3d& test;
        } sides[] = {{flags.first, 1, rightTest}, {flags.second, 0, leftTest}};
        for (const auto& side : sides) {
            ShowProgress(L"正在搜索闭合区域... ...", true);
            if (side.done != 0) continue;
            SideMap path;
            CString message;
            AcGePoint3dArray polygon;
            std::vector<AcDbObjectId> walked;
            if (!TraceRegionPath(start, side.turn, filter.data(), path, message, polygon, network, walked,
                                 tol))
                continue;
            // A walk can also close round the outside of the network. The test point then lies
            // outside the polygon and no region is recorded.
            if (ClassifyPointByArea(polygon, side.test) == -1) {
                // Only the key is sorted, so that the same curves found in another order match;
                // walked keeps the order of the walk. The first region found under a key is kept.
                std::vector<AcDbObjectId> key = walked;
                std::sort(key.begin(), key.end());
                found.emplace(std::move(key), std::make_pair(walked, polygon));
            }
            // Done for rejected walks too, with the sides that the walk has passed.
            MarkRegionSides(pending, covered, c, path);
        }
    }
    ClearShapePointCache();
    for (const auto& [key, region] : found) {
        const auto& [walked, polygon] = region;
        if (walked.size() < 3) continue;
        cellnumbers::PointIndex corners(tol / 10);
        for (const AcGePoint3d& p : polygon)
            corners.Insert(p);
        AcDbObjectIdArray kept;
        for (const AcDbObjectId& id : walked) {
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) continue;
            AcGePoint3d s, e;
            curve->getStartPoint(s);
            curve->getEndPoint(e);
            // Only curves with both ends among the polygon's corners, to a tenth of tol, belong to
            // the region; fewer than three of them drop it. The polygon itself is not reduced.
            if (corners.Find(s) >= 0 && corners.Find(e) >= 0) kept.append(id);
        }
        if (kept.length() < 3) continue;
        regions.push_back(kept);
        polygons.push_back(polygon);
    }
    // Blanks out the progress line.
    ShowProgress(L"                  ", false);
    return !regions.empty();
}

// The caller's regions are replaced only on success, whereas polygons is passed straight on and is
// emptied even when the search fails.
bool CBorderSearch::SearchRegions(const AcDbObjectIdArray& curves, std::vector<AcDbObjectIdArray>& regions,
                                  std::vector<AcGePoint3dArray>& polygons) {
    std::vector<AcDbObjectIdArray> found;
    if (!SearchClosedRegions(curves, found, polygons)) return false;
    regions = std::move(found);
    return true;
}
