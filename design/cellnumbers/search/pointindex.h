// A set of plan points under a tolerance: two points are one when both
// their x and their y differ by no more than the grade. The first point
// kept stands for every later one within the grade of it; a later point
// within the grade of a kept one is not kept, whatever else was inserted
// between, so the result does not depend on the container's inner order.
// Points are bucketed in a grid of the grade's size, each look-up reads the
// point's bucket and its eight neighbours.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace cellnumbers {

class PointIndex {
public:
    // A grade of 0 or less: points are one only when x and y are equal.
    explicit PointIndex(double grade);

    // The position of the kept point one with p, or -1.
    int Find(const AcGePoint3d& p) const;
    // Keeps p unless a kept point is one with it: the position of the kept
    // point and whether it is p.
    std::pair<int, bool> Insert(const AcGePoint3d& p);

    int Size() const { return static_cast<int>(m_points.size()); }
    bool Empty() const { return m_points.empty(); }
    const AcGePoint3d& operator[](int i) const { return m_points[static_cast<std::size_t>(i)]; }
    // The positions of the kept points by x, then by y.
    std::vector<int> InOrder() const;

private:
    struct CellHash {
        std::size_t operator()(const std::pair<std::int64_t, std::int64_t>& c) const {
            return std::hash<std::int64_t>()(c.first * 1000003 + c.second);
        }
    };
    std::pair<std::int64_t, std::int64_t> Cell(const AcGePoint3d& p) const;
    bool Same(const AcGePoint3d& a, const AcGePoint3d& b) const;

    double m_grade;
    std::vector<AcGePoint3d> m_points;
    std::unordered_map<std::pair<std::int64_t, std::int64_t>, std::vector<int>, CellHash> m_cells;
};

} // namespace cellnumbers

#pragma GCC visibility pop
