// The cut and fill of one grid cell: the prism volumes between the natural
// ground and the target surface over the cell's plan polygon, mixed cells
// split along their zero lines.
//
// A corner's height h is its target elevation less its natural elevation:
// h > 0 fill, h < 0 cut; a height within road::kSameElevation of 0 counts as
// 0. Positions are in plan (z is ignored). Cut volumes come multiplied by the
// loose factor Ks.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

#include <vector>

namespace cutfill {

// A third as the grid method's published rule writes it, truncated, and
// truncated differently in two places: 0.333 in the uniform triangle and in
// the fill part of two adjacent cut corners, 0.3333 in the parts cut off at
// a lone corner. The cells keep the rule's factors so that their volumes are
// the ones its tables show: a uniform triangle of 50 m² filled 1 m deep holds
// 49.95 m³ here, where the junction earthwork's exact third gives 50 m³.
inline constexpr double kGridThird = 0.333;
inline constexpr double kGridCornerThird = 0.3333;

struct ZeroLine {
    AcGePoint3d from;
    AcGePoint3d to;
};

// What one cell (or a part of it) adds to the area's totals.
struct CellVolumes {
    double fill = 0;     // "TF"
    double cut = 0;      // "WF", times Ks
    double fillArea = 0; // plan areas
    double cutArea = 0;
    std::vector<ZeroLine> zeroLines;

    CellVolumes& operator+=(const CellVolumes& other);
};

// The corners in order round the cell with their heights. Three corners and
// more; fewer give nothing. Five corners split as the triangle (1, 2, 3) and
// the square (1, 5, 4, 3) when mixed, six and more as the fan of triangles
// (1, k, k + 1) when mixed (and seven and more always).
CellVolumes CellEarthwork(const std::vector<AcGePoint3d>& corners, std::vector<double> heights, double ks);

// The mixed cells' splits, the lone corner (or the cut pair, the saddle's
// first cut corner) first and the others in cell order. kind 'w': the lone
// corner is cut, 't': it is fill. Heights as they are (signed).
CellVolumes tfjs_one_corner_triangle(wchar_t kind, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                     const AcGePoint3d& p3, double h1, double h2, double h3, double ks);
CellVolumes tfjs_one_corner_square(wchar_t kind, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                                   const AcGePoint3d& p4, double h1, double h2, double h3, double h4, double ks);
// P1, P2 cut; P3, P4 fill.
CellVolumes tfjs_two_adjacent(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3,
                              const AcGePoint3d& p4, double h1, double h2, double h3, double h4, double ks);
// The saddle: P1, P3 cut, P2, P4 fill; the middle is cut when the mean of the
// four heights is below 0, fill otherwise.
CellVolumes tfjs22_DJ(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3, const AcGePoint3d& p4,
                      double h1, double h2, double h3, double h4, double ks);

} // namespace cutfill

#pragma GCC visibility pop
