/*
 * Keeps a list of plan points in which no two count as the same, and finds them through a grid of
 * square buckets with the grade as side. Insert asks Find first and adds only an unknown point;
 * its index then stays fixed, so callers can hold parallel data by index.
 */
#include "cellnumbers/search/pointindex.h"

#include <algorithm>
#include <cmath>

namespace cellnumbers {

PointIndex::PointIndex(double grade) : m_grade(grade) {}

std::pair<std::int64_t, std::int64_t> PointIndex::Cell(const AcGePoint3d& p) const {
    // A grade of 0 or less means exact equality, and the size of 1 avoids a division by zero.
    const double size = m_grade > 0 ? m_grade : 1.0;
    return {static_cast<std::int64_t>(std::floor(p.x / size)),
            static_cast<std::int64_t>(std::floor(p.y / size))};
}

bool PointIndex::Same(const AcGePoint3d& a, const AcGePoint3d& b) const {
    if (m_grade > 0) return std::fabs(a.x - b.x) <= m_grade && std::fabs(a.y - b.y) <= m_grade;
    return a.x == b.x && a.y == b.y;
}

int PointIndex::Find(const AcGePoint3d& p) const {
    const auto [cx, cy] = Cell(p);
    int found = -1;
    // Points within one grade can fall on either side of a bucket border, hence the eight
    // neighbours: with a grade of 0.01, 0.0199 and 0.0201 lie in buckets 1 and 2.
    for (std::int64_t dx = -1; dx <= 1; ++dx)
        for (std::int64_t dy = -1; dy <= 1; ++dy) {
            const auto it = m_cells.find({cx + dx, cy + dy});
            if (it == m_cells.end()) continue;
            // The earliest kept point stands for p, wherever its bucket.
            for (int i : it->second)
                if ((found < 0 || i < found) && Same(m_points[static_cast<size_t>(i)], p)) found = i;
        }
    return found;
}

std::pair<int, bool> PointIndex::Insert(const AcGePoint3d& p) {
    const int kept = Find(p);
    if (kept >= 0) return {kept, false};
    const int at = Size();
    m_points.push_back(p);
    m_cells[Cell(p)].push_back(at);
    return {at, true};
}

std::vector<int> PointIndex::InOrder() const {
    std::vector<int> order(m_points.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [this](int a, int b) {
        const AcGePoint3d& p = m_points[static_cast<size_t>(a)];
        const AcGePoint3d& q = m_points[static_cast<size_t>(b)];
        return p.x != q.x ? p.x < q.x : p.y < q.y;
    });
    return order;
}

} // namespace cellnumbers
