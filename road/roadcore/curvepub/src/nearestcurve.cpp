// The nearest curve of a set through an index of its plan segments
// (nearestcurve.h): a grid of cells over the segments' boxes for points near
// them, and a tree of the boxes searched nearest first for the rest.
#include "roadcore/curvepub/nearestcurve.h"

#include "plansegments.h"

#include "commonkit/debugtrace.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <vector>

namespace CurvePub {

namespace {

// A box of the plan (moved by the search's shift).
struct PlanBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

double BoxDistance2(const PlanBox& b, const AcGePoint2d& q) {
    const double dx = std::max({b.minX - q.x, 0.0, q.x - b.maxX});
    const double dy = std::max({b.minY - q.y, 0.0, q.y - b.maxY});
    return dx * dx + dy * dy;
}

// A tree of boxes over items 0 .. n-1: each node holds the box of its items,
// a leaf a few of them.
class BoxTree {
public:
    // Builds the tree over the boxes; the items' order in the tree (the item
    // at each place), by which the owner lays out its own data so that a
    // leaf's items lie side by side.
    std::vector<std::uint32_t> Build(const std::vector<PlanBox>& boxes) {
        m_boxes = boxes;
        std::vector<std::uint32_t> order(boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            order[i] = static_cast<std::uint32_t>(i);
        m_nodes.clear();
        if (!boxes.empty()) Split(order, 0, boxes.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            m_boxes[k] = boxes[order[k]];
        return order;
    }
    bool Empty() const { return m_nodes.empty(); }

    // Hands `visit` the place of every item whose box may lie within `reach`
    // of q, the nearer nodes first; `visit` may lower the reach. A box counts within
    // reach up to the slack, so that no rounding of the box distance leaves
    // out an item that is as near as the best one.
    template <class Visit> void Search(const AcGePoint2d& q, const double& reach, Visit&& visit) const {
        if (m_nodes.empty()) return;
        thread_local std::vector<std::uint32_t> stack;
        stack.clear();
        stack.push_back(0);
        while (!stack.empty()) {
            const Node& node = m_nodes[stack.back()];
            stack.pop_back();
            if (!Within(node.box, q, reach)) continue;
            if (node.left == kLeaf) {
                for (std::uint32_t k = node.begin; k < node.end; ++k)
                    if (Within(m_boxes[k], q, reach)) visit(k);
                continue;
            }
            // The nearer child is searched first: pushed last.
            const bool leftNearer = BoxDistance2(m_nodes[node.left].box, q) <= BoxDistance2(m_nodes[node.right].box, q);
            stack.push_back(leftNearer ? node.right : node.left);
            stack.push_back(leftNearer ? node.left : node.right);
        }
    }

private:
    static constexpr std::uint32_t kLeaf = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::size_t kLeafItems = 4;
    // How much farther than the reach a box may lie and still be searched.
    static constexpr double kSlack = ge::kOnCurveTol;

    struct Node {
        PlanBox box;
        std::uint32_t left = kLeaf, right = kLeaf; // the children; kLeaf for a leaf
        std::uint32_t begin = 0, end = 0;          // the places of a leaf's items
    };

    static bool Within(const PlanBox& b, const AcGePoint2d& q, double reach) {
        const double r = reach + kSlack;
        return reach >= plan::kFarBound || BoxDistance2(b, q) <= r * r;
    }

    // Makes the node of the items at places [begin, end) of `order` and those
    // below it (ordering the places as it goes); its index.
    std::uint32_t Split(std::vector<std::uint32_t>& order, std::size_t begin, std::size_t end) {
        const std::uint32_t index = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.emplace_back();
        PlanBox box = m_boxes[order[begin]];
        for (std::size_t k = begin + 1; k < end; ++k) {
            const PlanBox& b = m_boxes[order[k]];
            box.minX = std::min(box.minX, b.minX);
            box.minY = std::min(box.minY, b.minY);
            box.maxX = std::max(box.maxX, b.maxX);
            box.maxY = std::max(box.maxY, b.maxY);
        }
        m_nodes[index].box = box;
        m_nodes[index].begin = static_cast<std::uint32_t>(begin);
        m_nodes[index].end = static_cast<std::uint32_t>(end);
        if (end - begin <= kLeafItems) return index;
        // Halved at the median of the box centres along the longer side.
        const bool alongX = box.maxX - box.minX >= box.maxY - box.minY;
        const std::size_t middle = begin + (end - begin) / 2;
        auto centre = [&](std::uint32_t i) {
            const PlanBox& b = m_boxes[i];
            return alongX ? b.minX + b.maxX : b.minY + b.maxY;
        };
        std::nth_element(order.begin() + static_cast<std::ptrdiff_t>(begin),
                         order.begin() + static_cast<std::ptrdiff_t>(middle),
                         order.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::uint32_t a, std::uint32_t b) { return centre(a) < centre(b); });
        const std::uint32_t left = Split(order, begin, middle);
        const std::uint32_t right = Split(order, middle, end);
        m_nodes[index].left = left;
        m_nodes[index].right = right;
        return index;
    }

    std::vector<PlanBox> m_boxes; // in the items' places
    std::vector<Node> m_nodes;
};

// How much nearer than the sides of the cells searched the nearest segment
// must lie for the cells' answer to stand, as the tree's slack.
constexpr double kGridSlack = ge::kOnCurveTol;
// How many rings of cells round a point's own cell are searched before the
// tree takes over.
constexpr int kGridRings = 1;

// A grid of square cells over items' boxes, each item filed in every cell
// its box meets; items whose boxes reach over many cells are kept aside and
// looked at by every search. For sets of items of like size (a road's
// pieces) a point's nearest item is found in the few cells around it.
class CellGrid {
public:
    // Files the boxes (at their places); no grid for few items, or when the
    // cells would not be worth it.
    void Build(const std::vector<PlanBox>& boxes) {
        m_cells.clear();
        m_items.clear();
        m_aside.clear();
        m_size = 0;
        if (boxes.size() < kMinItems) return;
        // Cells three times as wide as an item's box typically is.
        std::vector<double> sizes;
        sizes.reserve(boxes.size());
        for (const PlanBox& b : boxes)
            sizes.push_back(std::max(b.maxX - b.minX, b.maxY - b.minY));
        std::nth_element(sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(sizes.size() / 2), sizes.end());
        const double size = 3 * sizes[sizes.size() / 2];
        if (!(size > kMinCell) || !std::isfinite(size)) return;
        m_size = size;
        std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> filed;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const PlanBox& b = boxes[k];
            std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            if (!CellOf(b.minX, x0) || !CellOf(b.minY, y0) || !CellOf(b.maxX, x1) || !CellOf(b.maxY, y1) ||
                (x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsAnItem) {
                m_aside.push_back(static_cast<std::uint32_t>(k));
                continue;
            }
            for (std::int64_t cx = x0; cx <= x1; ++cx)
                for (std::int64_t cy = y0; cy <= y1; ++cy)
                    filed[Key(cx, cy)].push_back(static_cast<std::uint32_t>(k));
        }
        if (m_aside.size() > kMaxAside) {
            m_size = 0; // too many items of another size: the tree alone
            m_aside.clear();
            return;
        }
        m_cells.reserve(filed.size());
        for (const auto& [key, items] : filed) {
            m_cells.emplace(key, Run{static_cast<std::uint32_t>(m_items.size()), static_cast<std::uint32_t>(items.size())});
            m_items.insert(m_items.end(), items.begin(), items.end());
        }
    }
    bool Empty() const { return m_size == 0; }

    // Hands `visit` the place of every item filed in the cells of the ring
    // `ring` cells round q's own cell (0: that cell, with the items kept
    // aside) that come within `reach` of q; false, with nothing visited,
    // when q lies beyond the cells' numbering. `covered` becomes how far
    // from q every item not filed in this ring or the rings inside it surely
    // lies (an item filed in a cell left out lies farther than the reach).
    template <class Visit>
    bool Search(const AcGePoint2d& q, int ring, double reach, double& covered, Visit&& visit) const {
        std::int64_t cx = 0, cy = 0;
        if (m_size == 0 || !CellOf(q.x, cx) || !CellOf(q.y, cy)) return false;
        for (std::int64_t x = cx - ring; x <= cx + ring; ++x)
            for (std::int64_t y = cy - ring; y <= cy + ring; ++y) {
                if (std::max(std::abs(x - cx), std::abs(y - cy)) != ring) continue;
                const double x0 = static_cast<double>(x) * m_size, y0 = static_cast<double>(y) * m_size;
                const PlanBox cell{x0, y0, x0 + m_size, y0 + m_size};
                if (ring > 0 && BoxDistance2(cell, q) > reach * reach) continue;
                const auto found = m_cells.find(Key(x, y));
                if (found == m_cells.end()) continue;
                for (std::uint32_t k = found->second.begin; k < found->second.begin + found->second.count; ++k)
                    visit(m_items[k]);
            }
        if (ring == 0)
            for (std::uint32_t k : m_aside)
                visit(k);
        // The distance from q to the sides of the cells searched.
        const double x0 = static_cast<double>(cx - ring) * m_size, x1 = static_cast<double>(cx + ring + 1) * m_size;
        const double y0 = static_cast<double>(cy - ring) * m_size, y1 = static_cast<double>(cy + ring + 1) * m_size;
        covered = std::min({q.x - x0, x1 - q.x, q.y - y0, y1 - q.y});
        return true;
    }

private:
    static constexpr std::size_t kMinItems = 32;
    static constexpr std::int64_t kMaxCellsAnItem = 64;
    static constexpr std::size_t kMaxAside = 64;
    // A cell smaller than this (all boxes points) makes no grid.
    static constexpr double kMinCell = 1e-6;
    // Cell numbers stay well inside 53 bits.
    static constexpr double kMaxCellNumber = 0x1p40;

    struct Run {
        std::uint32_t begin = 0, count = 0;
    };

    bool CellOf(double v, std::int64_t& cell) const {
        const double c = std::floor(v / m_size);
        if (!(std::fabs(c) < kMaxCellNumber)) return false;
        cell = static_cast<std::int64_t>(c);
        return true;
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(x) << 32) ^ (static_cast<std::uint64_t>(y) & 0xFFFFFFFFull) ^
               (static_cast<std::uint64_t>(y) >> 32) * 0x9E3779B97F4A7C15ull;
    }

    double m_size = 0;
    std::unordered_map<std::uint64_t, Run> m_cells;
    std::vector<std::uint32_t> m_items; // the cells' items, cell by cell
    std::vector<std::uint32_t> m_aside;
};

} // namespace

struct NearestCurveIndex::Data {
    AcDbObjectIdArray curves;
    AcGeVector2d shift;
    bool unsupported = false;
    bool cutShort = false; // a curve's data did not read: the curves from it on are not searched
    // The segments searched, laid out in the tree's places; each knows its
    // place in the walk's order (curve by curve, segment by segment), which
    // decides between equally near ones.
    struct Segment {
        AcGePoint2d a, b;
        double bulge = 0;
        int curve = 0;
        std::uint32_t order = 0;
    };
    std::vector<Segment> segments;
    BoxTree segmentTree;
    CellGrid segmentGrid; // over the same places, for points near the segments
    // Vertices that only bound the search (the walk measures no segment of
    // theirs but takes them into its first bound): of curves past the one
    // that did not read, and of one-vertex curves.
    std::vector<AcGePoint2d> boundPoints;
    BoxTree boundTree;
};

NearestCurveIndex::NearestCurveIndex(const AcDbObjectIdArray& curves) : m_data(std::make_unique<Data>()) {
    Data& d = *m_data;
    d.curves = curves;
    d.shift = plan::SearchShift(curves);
    std::vector<plan::PlanVertex> vertices;
    std::vector<PlanBox> boxes;
    for (int i = 0; i < curves.length(); ++i) {
        AcDbObjectPointer<AcDbCurve> c(curves[i], AcDb::kForRead);
        if (c.openStatus() != Acad::eOk) continue;
        vertices.clear();
        plan::PlanCurve read;
        bool supported = true;
        const bool usable = plan::ReadPlanCurve(c, d.shift, vertices, read, supported);
        if (!supported) {
            d.unsupported = true;
            break;
        }
        if (!usable) {
            d.cutShort = true;
            continue;
        }
        if (d.cutShort || read.count < 2) {
            for (const plan::PlanVertex& v : vertices)
                d.boundPoints.push_back(v.p);
            continue;
        }
        for (std::size_t k = 0; k + 1 < vertices.size(); ++k) {
            d.segments.push_back({vertices[k].p, vertices[k + 1].p, vertices[k].bulge, i,
                                  static_cast<std::uint32_t>(d.segments.size())});
            PlanBox box;
            plan::SegmentBox(vertices[k].p, vertices[k + 1].p, vertices[k].bulge, box.minX, box.minY, box.maxX,
                             box.maxY);
            boxes.push_back(box);
        }
    }
    if (d.unsupported) return;
    const std::vector<std::uint32_t> order = d.segmentTree.Build(boxes);
    std::vector<Data::Segment> walkOrder;
    walkOrder.swap(d.segments);
    std::vector<PlanBox> placed;
    for (std::uint32_t i : order) {
        d.segments.push_back(walkOrder[i]);
        placed.push_back(boxes[i]);
    }
    d.segmentGrid.Build(placed);
    std::vector<PlanBox> points;
    for (const AcGePoint2d& p : d.boundPoints)
        points.push_back({p.x, p.y, p.x, p.y});
    const std::vector<std::uint32_t> pointOrder = d.boundTree.Build(points);
    std::vector<AcGePoint2d> given;
    given.swap(d.boundPoints);
    for (std::uint32_t i : pointOrder)
        d.boundPoints.push_back(given[i]);
}

NearestCurveIndex::~NearestCurveIndex() = default;

int NearestCurveIndex::Nearest(const AcGePoint3d& point, AcDbObjectId& nearestId, AcGePoint3d& nearestPoint) const {
    const Data& d = *m_data;
    if (d.unsupported) {
        DebugPrintf(L"\n不支持的路线数据格式(1)!");
        return -1;
    }
    const AcGePoint2d q = AcGePoint2d(point.x, point.y) - d.shift;
    // The walk takes nothing as far as the nearest vertex beyond the slack;
    // the vertices of the searched segments can be left out of that bound,
    // as their segments come nearer than they are.
    double bound = plan::kFarBound;
    if (!d.boundTree.Empty()) {
        double nearest = plan::kFarBound;
        d.boundTree.Search(q, nearest, [&](std::uint32_t i) {
            nearest = std::min(nearest, d.boundPoints[i].distanceTo(q));
        });
        bound = nearest + plan::kVertexBoundSlack;
    }
    double best = plan::kFarBound, reach = bound;
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t bestSegment = kNone, bestOrder = kNone;
    AcGePoint2d found;
    // The nearest of all segments, the earliest of equally near ones: where
    // a segment is measured does not change which one that is.
    // A segment that surely lies farther than the nearest one so far (by
    // the slack) is not measured.
    auto measure = [&](std::uint32_t i) {
        const Data::Segment& s = d.segments[i];
        AcGePoint2d at;
        const double within = bestSegment == kNone ? plan::kFarBound : best + kGridSlack;
        if (!plan::SegmentNearest(s.a, s.b, s.bulge, q, within, at)) return;
        const double distance = at.distanceTo(q);
        if (distance < best || (distance == best && s.order < bestOrder)) {
            best = distance;
            bestSegment = i;
            bestOrder = s.order;
            found = at;
            reach = std::min(bound, best);
        }
    };
    // First the cells around the point: done when every segment left out
    // lies surely farther than the nearest one found (by the tree's slack);
    // otherwise the tree's search, from what the cells found.
    bool near = false;
    for (int ring = 0; ring <= kGridRings && !near; ++ring) {
        double covered = 0;
        const double within = bestSegment == kNone ? plan::kFarBound : best + 2 * kGridSlack;
        if (!d.segmentGrid.Search(q, ring, within, covered, measure)) break;
        near = bestSegment != kNone && best + 2 * kGridSlack < covered;
    }
    if (!near) d.segmentTree.Search(q, reach, measure);
    if (d.cutShort) DebugPrintf(L"\n不支持的路线数据格式(3)!");
    if (bestSegment == kNone || !(best < bound)) return -1;
    const int curve = d.segments[bestSegment].curve;
    nearestId = d.curves[curve];
    nearestPoint.set(found.x + d.shift.x, found.y + d.shift.y, 0);
    return curve;
}

} // namespace CurvePub
