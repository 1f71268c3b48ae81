// Plan polygons of the terrain kernel: orientation, simplicity and side tests
// on the exact orientation predicate, and the outward offset of a region with
// holes.
#pragma once
#pragma GCC visibility push(default)

#include <vector>

namespace trimesh {

struct KvPoint2d {
    double x = 0, y = 0;
    KvPoint2d() = default;
    KvPoint2d(double x_, double y_) : x(x_), y(y_) {}
};

class CKvCGALPolygon {
public:
    void Add(const KvPoint2d& p) { pts_.push_back(p); }
    void GetBoundary(std::vector<KvPoint2d>& out) const { out = pts_; }
    const std::vector<KvPoint2d>& Points() const { return pts_; }
    int Size() const { return int(pts_.size()); }
    // Twice the signed area (positive counter-clockwise).
    double SignedArea2() const;
    bool IsClockwise() const;
    void ReverseOrientation();
    // No two edges meet except neighbours at their shared corner; at least
    // three corners and a non-zero area.
    bool IsSimple() const;
    // 1 strictly inside, 0 on the outline, -1 strictly outside (exact).
    int BoundedSide(const KvPoint2d& p) const;
    bool HasOnBoundedSide(const KvPoint2d& p) const { return BoundedSide(p) == 1; }
    bool HasOnUnboundedSide(const KvPoint2d& p) const { return BoundedSide(p) == -1; }

private:
    std::vector<KvPoint2d> pts_;
};

class CKvCGALPolygonWithHoles {
public:
    void SetBoundary(const CKvCGALPolygon& p) { outer_ = p; }
    void AddHole(const CKvCGALPolygon& p) { holes_.push_back(p); }
    CKvCGALPolygon OuterBoundary() const { return outer_; }
    void GetHoles(std::vector<CKvCGALPolygon>& out) const { out = holes_; }
    int NumberOfHoles() const { return int(holes_.size()); }

private:
    CKvCGALPolygon outer_;
    std::vector<CKvCGALPolygon> holes_;
};

namespace KvCGAL {
// Grows the region outwards by `distance` (> 0); true with one or more
// regions in `out`. Mitred corners, a mitre longer than twice the distance
// is squared off.
bool Polygon_Offset1(const CKvCGALPolygonWithHoles& region, double distance,
                     std::vector<CKvCGALPolygonWithHoles>& out);
} // namespace KvCGAL

} // namespace trimesh

#pragma GCC visibility pop
