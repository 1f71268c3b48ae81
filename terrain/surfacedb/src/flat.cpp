// Removal of flat triangles from a terrain triangulated from contour lines.
#include "surfacedb/surfacedb.h"

#include "ge/getol.h"
#include "ge/point3d.h"
#include "trimesh/tin.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>
#include <vector>

namespace surfacedb {
namespace {

bool SameElevation(double a, double b) {
    // Flat means exactly one elevation: contour vertices carry the contour's z.
    return a == b;
}

// The contour lines with, for each, its points sorted by x, so that a point
// is found without walking the whole line.
class ContourIndex {
public:
    explicit ContourIndex(const AcGeVoidPointerArray& contours) {
        for (int c = 0; c < contours.length(); ++c) {
            const auto* line = static_cast<const AcGePoint3dArray*>(contours[c]);
            if (line == nullptr || line->isEmpty()) continue;
            Line entry;
            entry.points = line;
            entry.z = line->at(0).z;
            entry.byX.reserve(std::size_t(line->length()));
            for (int i = 0; i < line->length(); ++i) {
                const AcGePoint3d& p = line->at(i);
                entry.byX.push_back({p.x, i});
                entry.magnitude = std::max({entry.magnitude, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
            }
            std::sort(entry.byX.begin(), entry.byX.end(), [](const Key& a, const Key& b) {
                return a.x < b.x || (!(b.x < a.x) && a.index < b.index);
            });
            m_lines.push_back(std::move(entry));
        }
    }

    // Some contour of the first point's elevation holds all three points.
    bool OnOneContour(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c) const {
        for (const Line& line : m_lines) {
            if (!SameElevation(line.z, a.z)) continue;
            if (Find(line, a) >= 0 && Find(line, b) >= 0 && Find(line, c) >= 0) return true;
        }
        return false;
    }

    // Some contour of a's elevation holds a and b next to each other (first
    // occurrences; a closed line's closing segment does not count).
    bool Consecutive(const AcGePoint3d& a, const AcGePoint3d& b) const {
        for (const Line& line : m_lines) {
            if (!SameElevation(line.z, a.z)) continue;
            const int i = Find(line, a);
            if (i < 0) continue;
            const int j = Find(line, b);
            if (j >= 0 && std::abs(i - j) == 1) return true;
        }
        return false;
    }

private:
    struct Key {
        double x;
        int index;
    };
    struct Line {
        const AcGePoint3dArray* points = nullptr;
        double z = 0;
        double magnitude = 0;
        std::vector<Key> byX;
    };

    // The first index of the line whose point equals p, or -1.
    static int Find(const Line& line, const AcGePoint3d& p) {
        const double magnitude = std::max({line.magnitude, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        const double window = ge::pointTol(AcGeContext::gTol, magnitude);
        auto it = std::lower_bound(line.byX.begin(), line.byX.end(), p.x - window,
                                   [](const Key& k, double x) { return k.x < x; });
        int best = -1;
        for (; it != line.byX.end() && !(p.x + window < it->x); ++it) {
            if (best >= 0 && it->index > best) continue;
            if (line.points->at(it->index) == p) best = it->index;
        }
        return best;
    }

    std::vector<Line> m_lines;
};

bool IsFlat(const CTinTriangle& t) {
    CTerrainPoint a, b, c;
    t.GetVertices(a, b, c);
    return SameElevation(a.GetZ(), b.GetZ()) && SameElevation(b.GetZ(), c.GetZ());
}

// The triangles removed so far, in order, with a set for the lookups.
struct Removed {
    std::vector<CTinTriangle> list;
    std::unordered_set<void*> records;

    bool Contains(const CTinTriangle& t) const { return records.count(t.GetRecord()) != 0; }
    void Add(const CTinTriangle& t) {
        list.push_back(t);
        records.insert(t.GetRecord());
    }
};

// One triangle under removal: its edges, the edge it was reached through
// and the edge being worked on.
struct Frame {
    CTinTriangle triangle;
    bool hasIncoming = false;
    CTerrainPoint incomingStart, incomingEnd;
    CTinEdge edges[3];
    int next = 0;                 // the edge to look at
    bool waitingForChild = false; // edge `next` leads to a flat neighbour under removal
    AcGePoint3d flipStart, flipEnd;
};

class Remover {
public:
    Remover(CTin& tin, const ContourIndex& contours, Removed& removed)
        : m_tin(tin), m_contours(contours), m_removed(removed) {}

    // Removes t (with a flat neighbour first where the only way leads
    // through one); true when t was replaced by a flip.
    bool Run(const CTinTriangle& t) {
        std::vector<Frame> stack;
        if (!Enter(stack, t, nullptr, nullptr)) return false;
        bool childResult = false;
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.waitingForChild) {
                f.waitingForChild = false;
                if (childResult && Flip(f)) {
                    m_removed.Add(f.triangle);
                    Pop(stack);
                    childResult = true;
                    continue;
                }
                ++f.next;
            }
            bool pushed = false;
            bool done = false;
            for (; f.next < 3; ++f.next) {
                CTinEdge& e = f.edges[f.next];
                CTerrainPoint s, d;
                e.GetOrigin(s);
                e.GetDestination(d);
                if (f.hasIncoming && ((s == f.incomingStart && d == f.incomingEnd) ||
                                      (s == f.incomingEnd && d == f.incomingStart)))
                    continue;
                f.flipStart = s.GetPoint();
                f.flipEnd = d.GetPoint();
                if (m_contours.Consecutive(f.flipStart, f.flipEnd)) continue;
                CTinTriangle n;
                if (!m_tin.GetAdjacentTriangle(e, n)) continue;
                if (IsFlat(n)) {
                    // The neighbour goes first; `f` may move when the stack grows.
                    const std::size_t at = stack.size() - 1;
                    stack[at].waitingForChild = true;
                    if (Enter(stack, n, &s, &d)) {
                        pushed = true;
                        break;
                    }
                    stack[at].waitingForChild = false;
                    continue;
                }
                if (Flip(f)) {
                    m_removed.Add(f.triangle);
                    done = true;
                    break;
                }
            }
            if (pushed) continue;
            Pop(stack);
            childResult = done;
        }
        return childResult;
    }

private:
    // Pushes t when it can be worked on; false (nothing pushed) when it was
    // removed before, is under removal already (a ring of flat neighbours
    // leads back to it) or is not on one contour.
    bool Enter(std::vector<Frame>& stack, const CTinTriangle& t, const CTerrainPoint* inStart,
               const CTerrainPoint* inEnd) {
        // Before its vertices are read: a removed triangle's record now holds
        // one that a flip made.
        if (m_removed.Contains(t)) return false;
        if (m_onStack.count(t.GetRecord()) != 0) return false;
        CTerrainPoint a, b, c;
        t.GetVertices(a, b, c);
        if (!m_contours.OnOneContour(a.GetPoint(), b.GetPoint(), c.GetPoint())) return false;
        Frame f;
        f.triangle = t;
        if (inStart && inEnd) {
            f.hasIncoming = true;
            f.incomingStart = *inStart;
            f.incomingEnd = *inEnd;
        }
        t.GetEdges(f.edges[0], f.edges[1], f.edges[2]);
        stack.push_back(f);
        m_onStack.insert(t.GetRecord());
        return true;
    }

    void Pop(std::vector<Frame>& stack) {
        m_onStack.erase(stack.back().triangle.GetRecord());
        stack.pop_back();
    }

    bool Flip(const Frame& f) {
        CTerrainPoint newStart, newEnd;
        return m_tin.FlipEdge(f.flipStart, f.flipEnd, newStart, newEnd) != 0;
    }

    CTin& m_tin;
    const ContourIndex& m_contours;
    Removed& m_removed;
    // The records of the triangles on the walk's stack.
    std::unordered_set<void*> m_onStack;
};

} // namespace

int MinimizeFlatTriangles(CTin* tin, AcGeVoidPointerArray* contours, int, int, int, int) {
    if (tin == nullptr || contours == nullptr) return 0;

    std::vector<CTinTriangle> flat;
    {
        CTinTriangleIterator it;
        tin->GetTriangles(it, 1);
        CTinTriangle t;
        while (it.GetNext(t))
            if (IsFlat(t)) flat.push_back(t);
    }
    if (flat.empty()) return 0;

    const ContourIndex index(*contours);
    Removed removed;
    Remover remover(*tin, index, removed);
    // Every pass after the first removed at least one triangle, so there are
    // never more passes than flat triangles found.
    for (std::size_t pass = 0; pass < flat.size(); ++pass) {
        bool last = false;
        for (const CTinTriangle& t : flat)
            last = remover.Run(t);
        if (!last || removed.list.size() == flat.size()) break;
    }
    return int(removed.list.size());
}

} // namespace surfacedb
