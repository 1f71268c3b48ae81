// The cells' volumes: uniform cells by the mean height over the plan area,
// mixed ones split at the zero points of their edges.
#include "cutfill/earthwork/gridcells.h"

#include "roadcore/frame/layers.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"

#include <cmath>
#include <numeric>

namespace cutfill {
namespace {

// The points must follow the outline in order, as the polygon is built from them in the sequence
// given; this holds for each piece passed in below.
double Area(std::initializer_list<AcGePoint3d> points) {
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points)
        array.append(p);
    return DL::CalcArea(array);
}

double Area(const std::vector<AcGePoint3d>& points) {
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points)
        array.append(p);
    return DL::CalcArea(array);
}

bool Small(double h) {
    // CellEarthwork has already set such heights to 0; the tolerance still matters for callers
    // that enter the split functions directly.
    return std::fabs(h) < road::kSameElevation;
}

// The point at `share` of the way from p to q.
AcGePoint3d Toward(const AcGePoint3d& p, const AcGePoint3d& q, double share) {
    return p + (q - p) * share;
}

// The zero point of the edge from p (height magnitude a) to q (magnitude b).
AcGePoint3d ZeroPoint(const AcGePoint3d& p, const AcGePoint3d& q, double a, double b) {
    // Linear interpolation with magnitudes, not signed heights: a = 1 and b = 3 put the point a
    // quarter of the way from p. With b = 0 it falls on q itself. a + b must be positive, which
    // holds when p is a true cut or fill corner.
    return Toward(p, q, a / (a + b));
}

// The uniform coefficient of a cell of n corners.
double Coefficient(size_t n) {
    switch (n) {
    case 3:
        return kGridThird;
    case 4:
        return 0.25;
    case 5:
        return 0.2;
    // Reached only for six corners, because CellEarthwork does not send larger cells through
    // Uniform.
    default:
        return 1.0 / 6.0;
    }
}

// All heights fill (zeros included) or all cut: the cell by its mean height.
bool Uniform(const std::vector<AcGePoint3d>& corners, const std::vector<double>& heights, double ks,
             CellVolumes& out) {
    const double area = Area(corners);
    const double sum = std::accumulate(heights.begin(), heights.end(), 0.0);
    const double k = Coefficient(corners.size());
    bool allFill = true;
    bool allCut = true;
    // Zeros satisfy both tests, so a single zero corner does not make a cell mixed. A cell of
    // zeros only passes as fill: no volume, but its area counts as fill area.
    for (double h : heights) {
        allFill = allFill && h >= 0;
        allCut = allCut && h <= 0;
    }
    if (allFill) {
        // Adding 0 turns a negative zero into a plain zero.
        out.fill = sum * (k * area) + 0;
        out.fillArea = area;
        return true;
    }
    if (allCut) {
        // Cut is reported loosened: area 100 with heights -1, -1, -2, -2 has a volume of 6 * 0.25
        // * 100 = 150, and ks = 1.2 makes it 180.
        out.cut = std::fabs(sum * (k * area)) * ks;
        out.cutArea = area;
        return true;
    }
    return false;
}

CellVolumes Triangle(const std::vector<AcGePoint3d>& p, const std::vector<double>& h, double ks) {
    CellVolumes out;
    if (Uniform(p, h, ks, out)) return out;
    // After Uniform there is at least one height of each sign, so one corner stands against the
    // other two, zeros siding with either. Heights 0, -1, 2 make corner 1 the lone cut corner; the
    // call lists it first and the others in turn.
    for (int lone = 0; lone < 3; ++lone) {
        const int b = (lone + 1) % 3;
        const int c = (lone + 2) % 3;
        if (h[lone] < 0 && h[b] >= 0 && h[c] >= 0)
            return tfjs_one_corner_triangle(L'w', p[lone], p[b], p[c], h[lone], h[b], h[c], ks);
        if (h[lone] > 0 && h[b] <= 0 && h[c] <= 0)
            return tfjs_one_corner_triangle(L't', p[lone], p[b], p[c], h[lone], h[b], h[c], ks);
    }
    return out;
}

CellVolumes Square(const std::vector<AcGePoint3d>& p, const std::vector<double>& h, double ks) {
    CellVolumes out;
    if (Uniform(p, h, ks, out)) return out;
    // Zeros count as not negative. None or four negatives cannot get past Uniform, so one, two or
    // three remain.
    int negatives = 0;
    for (double v : h)
        negatives += v < 0 ? 1 : 0;
    auto at = [&](int i) { return i % 4; };
    if (negatives == 1 || negatives == 3) {
        for (int i = 0; i < 4; ++i) {
            // With three negatives the remaining corner is truly positive, since a zero there
            // would have made the cell all cut.
            const bool lone = negatives == 1 ? h[i] < 0 : h[i] >= 0;
            if (!lone) continue;
            // Walk round from the lone corner so that it becomes P1 and its neighbours P2 and P4:
            // lone corner 2 gives the order 2, 3, 0, 1.
            const int j = at(i + 1), k = at(i + 2), l = at(i + 3);
            return tfjs_one_corner_square(negatives == 1 ? L'w' : L't', p[i], p[j], p[k], p[l], h[i], h[j], h[k],
                                          h[l], ks);
        }
    }
    if (negatives == 2) {
        for (int i = 0; i < 4; ++i) {
            const int j = at(i + 1), k = at(i + 2), l = at(i + 3);
            // Looks for two neighbouring cut corners, including the pair 3 and 0 through the wrap,
            // and makes them P1 and P2 as tfjs_two_adjacent requires.
            if (h[i] < 0 && h[j] < 0) return tfjs_two_adjacent(p[i], p[j], p[k], p[l], h[i], h[j], h[k], h[l], ks);
        }
        // No neighbouring pair, so the cut corners are opposite: 0 and 2, or 1 and 3. Starting at
        // the first puts them at P1 and P3, as tfjs22_DJ expects.
        const int i = h[0] < 0 ? 0 : 1;
        const int j = at(i + 1), k = at(i + 2), l = at(i + 3);
        return tfjs22_DJ(p[i], p[j], p[k], p[l], h[i], h[j], h[k], h[l], ks);
    }
    return out;
}

CellVolumes Fan(const std::vector<AcGePoint3d>& p, const std::vector<double>& h, double ks) {
    CellVolumes out;
    // Triangles all share corner 0, so n corners give n - 2 of them, four for a hexagon. They tile
    // the cell when it is convex.
    for (size_t k = 1; k + 1 < p.size(); ++k)
        out += Triangle({p[0], p[k], p[k + 1]}, {h[0], h[k], h[k + 1]}, ks);
    return out;
}

// A cell split at one corner: the corner's piece (volume v1 over area a1)
// is cut for kind 'w' and fill otherwise, the rest (v2 over a2) the other;
// the cut volume takes the loosening factor ks.
CellVolumes CornerSplit(wchar_t kind, double v1, double a1, double v2, double a2, double ks) {
    CellVolumes out;
    if (kind == L'w') {
        out.cut = v1 * ks;
        out.cutArea = a1;
        out.fill = v2;
        out.fillArea = a2;
    } else {
        out.fill = v1;
        out.fillArea = a1;
        out.cut = v2 * ks;
        out.cutArea = a2;
    }
    return out;
}

} // namespace

CellVolumes& CellVolumes::operator+=(const CellVolumes& other) {
    fill += other.fill;
    cut += other.cut;
    fillArea += other.fillArea;
    cutArea += other.cutArea;
    // Zero lines are carried along with the volumes, so a cell computed in pieces still returns
    // all of them.
    zeroLines.insert(zeroLines.end(), other.zeroLines.begin(), other.zeroLines.end());
    return *this;
}

// The heights are taken by value because they are adjusted below. Fewer than three corners, or a
// different number of heights, give an empty result.
CellVolumes CellEarthwork(const std::vector<AcGePoint3d>& corners, std::vector<double> heights, double ks) {
    CellVolumes out;
    const size_t n = corners.size();
    if (n < 3 || heights.size() != n) return out;
    // Z is dropped so that areas are measured in plan, not on the slope of the ground.
    std::vector<AcGePoint3d> plan;
    for (const AcGePoint3d& p : corners)
        plan.emplace_back(p.x, p.y, 0.0);
    // Near-zero heights become exact zeros before any sign is tested; otherwise a tiny negative
    // height would split off a sliver with its own zero line.
    for (double& h : heights)
        if (KV::IsDoubleEQ(h, 0.0, road::kSameElevation)) h = 0;
    switch (n) {
    case 3:
        return Triangle(plan, heights, ks);
    case 4:
        return Square(plan, heights, ks);
    case 5:
        if (Uniform(plan, heights, ks, out)) return out;
        // A mixed pentagon is divided along the diagonal from corner 0 to corner 2. The square
        // runs the other way round, 0, 4, 3, 2, and its heights must be listed in that same order.
        out = Triangle({plan[0], plan[1], plan[2]}, {heights[0], heights[1], heights[2]}, ks);
        out += Square({plan[0], plan[4], plan[3], plan[2]}, {heights[0], heights[4], heights[3], heights[2]}, ks);
        return out;
    case 6:
        if (Uniform(plan, heights, ks, out)) return out;
        return Fan(plan, heights, ks);
    default:
        // No attempt with Uniform here, as its coefficient does not go beyond six corners; the
        // triangles handle any larger number.
        return Fan(plan, heights, ks);
    }
}

CellVolumes tfjs_one_corner_triangle(wchar_t kind, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                     const AcGePoint3d& p3, double h1, double h2, double h3, double ks) {
    const double a = std::fabs(h1), b = std::fabs(h2), c = std::fabs(h3);
    // Both zero points lie on the edges leaving P1, so the line between them cuts off the lone
    // corner.
    const AcGePoint3d z13 = ZeroPoint(p1, p3, a, c);
    const AcGePoint3d z12 = ZeroPoint(p1, p2, a, b);
    const double a1 = Area({p1, z13, z12});
    const double a2 = Area({z13, p3, p2, z12});
    const double v1 = a * (kGridCornerThird * a1);
    // The rest has four corners, two of them at height zero, so its mean height is (b + c) / 4. If
    // b or c is zero, that zero point falls on the corner itself and the piece is really a
    // triangle. Heights -1, 1, 3 give a mean of 4 * 0.25 = 1.
    const double f = Small(c) || Small(b) ? kGridCornerThird : 0.25;
    const double v2 = (b + c) * (f * a2);
    CellVolumes out = CornerSplit(kind, v1, a1, v2, a2, ks);
    out.zeroLines.push_back({z13, z12});
    return out;
}

CellVolumes tfjs_one_corner_square(wchar_t kind, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                                   const AcGePoint3d& p4, double h1, double h2, double h3, double h4, double ks) {
    const double a = std::fabs(h1), b = std::fabs(h2), c = std::fabs(h3), d = std::fabs(h4);
    const AcGePoint3d z14 = ZeroPoint(p1, p4, a, d);
    const AcGePoint3d z12 = ZeroPoint(p1, p2, a, b);
    const double a1 = Area({p1, z14, z12});
    const double a2 = Area({z14, p4, p3, p2, z12});
    const double v1 = a * (kGridCornerThird * a1);
    double v2 = 0;
    // The rest normally has five corners, two at zero, hence the 0.2: b, c, d of 2, 3, 4 give a
    // mean of 1.8. Each neighbour at zero merges with its zero point and removes a corner, leaving
    // a quadrilateral (0.25) or a triangle.
    if (Small(d) && Small(b))
        v2 = c * (kGridCornerThird * a2);
    else if (Small(d) || Small(b))
        v2 = (b + c + d) * (0.25 * a2);
    else
        v2 = (b + c + d) * (0.2 * a2);
    CellVolumes out = CornerSplit(kind, v1, a1, v2, a2, ks);
    out.zeroLines.push_back({z14, z12});
    return out;
}

CellVolumes tfjs_two_adjacent(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                              const AcGePoint3d& p4, double h1, double h2, double h3, double h4, double ks) {
    // P1 and P2 must be the cut corners. Their heights are made positive for ZeroPoint, while h3
    // and h4 are used as they are and must not be negative.
    const AcGePoint3d z14 = ZeroPoint(p1, p4, std::fabs(h1), h4);
    const AcGePoint3d z23 = ZeroPoint(p2, p3, std::fabs(h2), h3);
    const double a1 = Area({z14, p1, p2, z23});
    const double a2 = Area({z14, p4, p3, z23});
    CellVolumes out;
    out.cut = (std::fabs(h1) + std::fabs(h2)) * (ks * 0.25 * a1);
    // A zero at P3 or P4 coincides with its zero point, which reduces the fill piece to a
    // triangle.
    const double f = Small(h3) || Small(h4) ? kGridThird : 0.25;
    out.fill = (h3 + h4) * (f * a2) + 0;
    out.cutArea = a1;
    out.fillArea = a2;
    out.zeroLines.push_back({z14, z23});
    return out;
}

CellVolumes tfjs22_DJ(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3, const AcGePoint3d& p4,
                      double h1, double h2, double h3, double h4, double ks) {
    const double a = std::fabs(h1), c = std::fabs(h3);
    const AcGePoint3d z14 = ZeroPoint(p1, p4, a, h4);
    const AcGePoint3d z12 = ZeroPoint(p1, p2, a, h2);
    const AcGePoint3d z32 = ZeroPoint(p3, p2, c, h2);
    const AcGePoint3d z34 = ZeroPoint(p3, p4, c, h4);
    CellVolumes out;
    // Opposite corners leave open which kind joins across the middle; the sign of the mean height
    // decides. Heights -3, 1, -3, 1 have a mean of -1, so the middle is cut; a mean of exactly 0
    // makes it fill.
    if ((h1 + h2 + h3 + h4) / 4 < 0) {
        // The middle is cut, the fill corners P2 and P4 cut off.
        const double am = Area({z14, p1, z12, z32, p3, z34});
        // The middle is a hexagon whose four zero points add nothing, so its mean height is (a +
        // c) / 6.
        out.cut = (a + c) * (am * ks) / 6;
        out.cutArea = am;
        const double a4 = Area({p4, z34, z14});
        const double a2 = Area({p2, z12, z32});
        // Each corner cut off is a triangle with one height and two zeros, hence the third.
        out.fill = h4 * a4 / 3 + h2 * a2 / 3;
        out.fillArea = a4 + a2;
        // Each zero line borders one cut-off corner, first P4 and then P2; pairing the points
        // otherwise would draw lines across the middle.
        out.zeroLines.push_back({z14, z34});
        out.zeroLines.push_back({z12, z32});
    } else {
        // The middle is fill, the cut corners P1 and P3 cut off.
        const double am = Area({z14, z12, p2, z32, z34, p4});
        out.fill = am * (h2 + h4) / 6;
        out.fillArea = am;
        const double a1 = Area({p1, z12, z14});
        const double a3 = Area({p3, z34, z32});
        // The loosening factor applies to the two cut corners here, and to the middle in the other
        // branch.
        out.cut = ks * (a * a1 / 3 + c * a3 / 3);
        out.cutArea = a1 + a3;
        out.zeroLines.push_back({z14, z12});
        out.zeroLines.push_back({z32, z34});
    }
    return out;
}

} // namespace cutfill
