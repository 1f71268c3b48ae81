// The common part of two simple polygons: every edge of each is split where
// the other's boundary meets it; the pieces of A inside B (or on B's
// boundary running the same way) and the pieces of B inside A are the
// result's boundary, chained into closed loops.
#include "cutfill/polygons/polyclip.h"

#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cutfill {
namespace {

// A result piece smaller than this is no polygon.
constexpr double kLeastPieceArea = 0.00001;

AcGeTol PolygonTol() {
    return AcGeTol(kPolygonTol, ge::kCurveTol.equalVector());
}

AcGePoint2d Plan(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

double SignedArea(const AcGePoint3dArray& points) {
    const int n = points.length();
    if (n < 3) return 0;
    // About the first point, so that survey coordinates keep their digits.
    const AcGePoint3d& o = points[0];
    double sum = 0;
    for (int i = 1; i + 1 < n; ++i)
        sum += (points[i].x - o.x) * (points[i + 1].y - o.y) - (points[i + 1].x - o.x) * (points[i].y - o.y);
    return sum / 2;
}

bool SamePoint(const AcGePoint2d& a, const AcGePoint2d& b) {
    return std::fabs(a.x - b.x) < kPolygonTol && std::fabs(a.y - b.y) < kPolygonTol;
}

struct Piece {
    AcGePoint2d from, to;
};

// The edges of the polygon split at every point where the other's boundary
// meets them (crossings, and the other's vertices lying on them).
std::vector<Piece> SplitEdges(const AcGePoint3dArray& own, const AcGePoint3dArray& other) {
    const AcGeTol tol = PolygonTol();
    std::vector<Piece> pieces;
    const int n = own.length(), m = other.length();
    for (int i = 0; i < n; ++i) {
        const AcGePoint2d a = Plan(own[i]), b = Plan(own[(i + 1) % n]);
        std::vector<double> cuts = {0.0, 1.0};
        for (int j = 0; j < m; ++j) {
            const AcGePoint2d c = Plan(other[j]), d = Plan(other[(j + 1) % m]);
            AcGePoint2d at;
            double ta = 0;
            if (ge::intersectSegments(a, b, c, d, tol, at, &ta)) cuts.push_back(ta);
            if (ge::isOnSegment(c, a, b, tol))
                cuts.push_back(std::clamp(ge::segmentFraction(c, a, b), 0.0, 1.0));
        }
        std::sort(cuts.begin(), cuts.end());
        AcGePoint2d start = a;
        for (size_t k = 1; k < cuts.size(); ++k) {
            const AcGePoint2d end = k + 1 == cuts.size() ? b : a + (b - a) * cuts[k];
            if (SamePoint(start, end)) continue;
            pieces.push_back({start, end});
            start = end;
        }
    }
    return pieces;
}

// Whether the piece runs along an edge of the polygon the same way.
bool AlongSameWay(const Piece& piece, const AcGePoint3dArray& polygon) {
    const AcGeTol tol = PolygonTol();
    const int n = polygon.length();
    for (int j = 0; j < n; ++j) {
        const AcGePoint2d c = Plan(polygon[j]), d = Plan(polygon[(j + 1) % n]);
        if (ge::isOnSegment(piece.from, c, d, tol) && ge::isOnSegment(piece.to, c, d, tol))
            return (piece.to - piece.from).dotProduct(d - c) > 0;
    }
    return false;
}

AcGePoint3d Middle(const Piece& piece) {
    const AcGePoint2d m = piece.from + (piece.to - piece.from) / 2;
    return AcGePoint3d(m.x, m.y, 0);
}

} // namespace

double polygon_area(const AcGePoint3dArray& points) {
    return std::fabs(SignedArea(points));
}

void reverse_points(AcGePoint3dArray& points) {
    const int n = points.length();
    for (int i = 0; i < n / 2; ++i)
        std::swap(points[i], points[n - 1 - i]);
}

void orient_polygon(AcGePoint3dArray& points, int clockwise) {
    const double area = SignedArea(points);
    if ((clockwise == 0 && area < 0) || (clockwise != 0 && area > 0)) reverse_points(points);
}

int read_lwpolyline_points(const ads_name entity, AcGePoint3dArray& points) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return 0;
    AcDbPolyline* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return 0;
    points.setLogicalLength(0);
    for (unsigned i = 0; i < line->numVerts(); ++i) {
        AcGePoint2d v;
        line->getPointAt(i, v);
        const AcGePoint3d p(v.x, v.y, 0);
        if (!points.isEmpty() && SamePoint(Plan(points.last()), v)) continue;
        points.append(p);
    }
    line->close();
    if (points.length() > 1 && SamePoint(Plan(points.first()), Plan(points.last()))) points.removeLast();
    orient_polygon(points, 0);
    return 1;
}

int point_in_polygon(const AcGePoint3dArray& polygon, const AcGePoint3d& point) {
    const int n = polygon.length();
    if (n < 3) return 1;
    const AcGeTol tol = PolygonTol();
    const AcGePoint2d p = Plan(point);
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const AcGePoint2d a = Plan(polygon[j]), b = Plan(polygon[i]);
        if (ge::isOnSegment(p, a, b, tol)) return 0;
        if ((b.y > p.y) != (a.y > p.y)) {
            const double x = b.x + (p.y - b.y) * (a.x - b.x) / (a.y - b.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside ? -1 : 1;
}

double intersect_polygons(const AcGePoint3dArray& polygonA, const AcGePoint3dArray& polygonB,
                          std::vector<_IntersMPoly>& result) {
    if (polygonA.length() < 3 || polygonB.length() < 3) return 0;
    AcGePoint3dArray a = polygonA, b = polygonB;
    orient_polygon(a, 0);
    orient_polygon(b, 0);
    std::vector<Piece> kept;
    for (const Piece& piece : SplitEdges(a, b)) {
        const int where = point_in_polygon(b, Middle(piece));
        if (where < 0 || (where == 0 && AlongSameWay(piece, b))) kept.push_back(piece);
    }
    for (const Piece& piece : SplitEdges(b, a))
        if (point_in_polygon(a, Middle(piece)) < 0) kept.push_back(piece);
    // The number of a crossing, for the message of a path that stops there:
    // the points where a piece of one polygon ends on the other's boundary,
    // counted in the order the pieces meet them (listed when first needed);
    // -1 for a point that is none.
    std::vector<AcGePoint2d> crossings;
    bool listed = false;
    const auto crossingNumber = [&](const AcGePoint2d& at) {
        const auto find = [&](const AcGePoint2d& p) {
            for (size_t i = 0; i < crossings.size(); ++i)
                if (SamePoint(crossings[i], p)) return static_cast<int>(i);
            return -1;
        };
        if (!listed) {
            listed = true;
            for (const Piece& piece : kept)
                for (const AcGePoint2d& end : {piece.from, piece.to}) {
                    const AcGePoint3d p(end.x, end.y, 0);
                    if (find(end) < 0 && point_in_polygon(a, p) == 0 && point_in_polygon(b, p) == 0)
                        crossings.push_back(end);
                }
        }
        return find(at);
    };
    // Chain the pieces into closed loops.
    std::vector<bool> used(kept.size(), false);
    double total = 0;
    int attempts = 0;
    for (size_t start = 0; start < kept.size() && attempts < kMostTraces; ++start) {
        if (used[start]) continue;
        ++attempts;
        used[start] = true;
        AcGePoint3dArray loop;
        loop.append(AcGePoint3d(kept[start].from.x, kept[start].from.y, 0));
        AcGePoint2d at = kept[start].to;
        bool closed = false;
        for (int steps = 1; steps <= kMostPathSteps; ++steps) {
            if (SamePoint(at, kept[start].from)) {
                closed = true;
                break;
            }
            loop.append(AcGePoint3d(at.x, at.y, 0));
            size_t next = kept.size();
            for (size_t k = 0; k < kept.size(); ++k)
                if (!used[k] && SamePoint(kept[k].from, at)) {
                    next = k;
                    break;
                }
            if (next == kept.size()) {
                if (const int crossing = crossingNumber(at); crossing >= 0)
                    acutPrintf(kBadCrossing, crossing);
                break;
            }
            used[next] = true;
            at = kept[next].to;
        }
        if (!closed || loop.length() < 3) continue;
        // Collinear vertices of split edges go.
        AcGePoint3dArray clean;
        const int n = loop.length();
        for (int i = 0; i < n; ++i) {
            const AcGePoint2d before = Plan(loop[(i + n - 1) % n]), here = Plan(loop[i]),
                              after = Plan(loop[(i + 1) % n]);
            if (ge::isOnSegment(here, before, after, PolygonTol())) continue;
            clean.append(loop[i]);
        }
        const double area = polygon_area(clean);
        if (clean.length() < 3) continue;
        total += area;
        if (area > kLeastPieceArea) result.push_back({-1, -1, clean, area});
    }
    return total;
}

} // namespace cutfill
