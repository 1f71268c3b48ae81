// The nearest curve of a set through an index of its plan segments
// (nearestcurve.h): a tree of the segments' boxes searched nearest first.
#include "roadcore/curvepub/nearestcurve.h"

#include "plansegments.h"

#include "commonkit/debugtrace.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/getol.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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
    for (std::uint32_t i : order)
        d.segments.push_back(walkOrder[i]);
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
    d.segmentTree.Search(q, reach, [&](std::uint32_t i) {
        const Data::Segment& s = d.segments[i];
        AcGePoint2d at;
        if (!plan::SegmentNearest(s.a, s.b, s.bulge, q, plan::kFarBound, at)) return;
        const double distance = at.distanceTo(q);
        if (distance < best || (distance == best && s.order < bestOrder)) {
            best = distance;
            bestSegment = i;
            bestOrder = s.order;
            found = at;
            reach = std::min(bound, best);
        }
    });
    if (d.cutShort) DebugPrintf(L"\n不支持的路线数据格式(3)!");
    if (bestSegment == kNone || !(best < bound)) return -1;
    const int curve = d.segments[bestSegment].curve;
    nearestId = d.curves[curve];
    nearestPoint.set(found.x + d.shift.x, found.y + d.shift.y, 0);
    return curve;
}

} // namespace CurvePub
