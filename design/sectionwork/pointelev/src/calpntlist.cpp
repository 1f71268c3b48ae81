// The calculation point list's order, insertions and removals.
#include "sectionwork/pointelev/calpntlist.h"

#include "commonkit/strtools.h"

namespace {

// Keeps an array of calculation points ordered by stake and then offset in mode 0, or by offset
// and then stake in any other mode. Values within the CalPntStep tolerance count as equal, so a
// tiny difference in the first key leaves the decision to the second. An insertion finds the
// sorted position and tests only its neighbours for a duplicate, so the array must already be in
// the order of the mode passed in. Bulk additions are appended and then sorted.
bool CalPntBefore(const CalPnt& a, const CalPnt& b, int mode, double step) {
    const double a1 = mode == 0 ? a.m_dStake : a.m_dOffset, b1 = mode == 0 ? b.m_dStake : b.m_dOffset;
    const double a2 = mode == 0 ? a.m_dOffset : a.m_dStake, b2 = mode == 0 ? b.m_dOffset : b.m_dStake;
    if (!KV::IsDoubleEQ(a1, b1, step)) return a1 < b1;
    return !KV::IsDoubleEQ(a2, b2, step) && a2 < b2;
}

// The first point that does not sort before `point`.
INT_PTR CalPntLowerBound(const CalPntArray& points, const CalPnt& point, int mode, double step) {
    INT_PTR at = 0;
    while (at < points.GetSize() && CalPntBefore(points[at], point, mode, step))
        ++at;
    return at;
}

// The same point next to where `point` sorts: at that position or the one before.
bool CalPntAlreadyThere(const CalPntArray& points, const CalPnt& point, INT_PTR at) {
    if (at < points.GetSize() && IsSameCalPnt(points[at], point)) return true;
    return at > 0 && IsSameCalPnt(points[at - 1], point);
}

} // namespace

void SortCalPnts(CalPntArray& points, int mode) {
    // An insertion sort: the order's equality within the step is not
    // transitive, which the standard sorts do not allow.
    const double step = CalPntStep();
    for (INT_PTR i = 1; i < points.GetSize(); ++i) {
        const CalPnt moving = points[i];
        INT_PTR j = i;
        while (j > 0 && CalPntBefore(moving, points[j - 1], mode, step)) {
            points[j] = points[j - 1];
            --j;
        }
        points[j] = moving;
    }
}

// Returns the new number of points, or -1 with the array untouched when the point is already
// there.
int InsertCalPnt(CalPntArray& points, double stake, double offset, int mode) {
    const CalPnt point(stake, offset);
    const INT_PTR at = CalPntLowerBound(points, point, mode, CalPntStep());
    if (CalPntAlreadyThere(points, point, at)) return -1;
    if (at == points.GetSize()) {
        points.Add(point);
        SortCalPnts(points, mode);
    } else {
        points.InsertAt(at, point);
    }
    return static_cast<int>(points.GetSize());
}

// An empty `stakes` is filled with the distinct stakes of the points, so the caller's array
// changes. Points at 100, 100 and 120 with offset 5 give the candidates (100, 5) and (120, 5). The
// result counts the points added.
int AddOffsetToStakes(CalPntArray& points, int mode, double offset, CArray<double, double>& stakes) {
    const double step = CalPntStep();
    if (stakes.IsEmpty()) {
        for (INT_PTR i = 0; i < points.GetSize(); ++i) {
            bool seen = false;
            for (INT_PTR k = 0; k < stakes.GetSize() && !seen; ++k)
                seen = KV::IsDoubleEQ(stakes[k], points[i].m_dStake, step);
            if (!seen) stakes.Add(points[i].m_dStake);
        }
    }
    if (stakes.IsEmpty()) return 0;
    CalPntArray candidates;
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        const CalPnt candidate(stakes[i], offset);
        if (CalPntAlreadyThere(points, candidate, CalPntLowerBound(points, candidate, mode, step))) continue;
        // Candidates are not in `points` yet, so two nearly equal stakes from the caller must be
        // caught here.
        bool twice = false;
        for (INT_PTR k = 0; k < candidates.GetSize() && !twice; ++k)
            twice = IsSameCalPnt(candidates[k], candidate);
        if (!twice) candidates.Add(candidate);
    }
    if (candidates.IsEmpty()) return 0;
    points.Append(candidates);
    SortCalPnts(points, mode);
    return static_cast<int>(candidates.GetSize());
}

int EraseCalPnts(CalPntArray& points, const CArray<int, int>& indices) {
    int removed = 0;
    // Runs from the back because a removal shifts the later points down: with ascending indices 1
    // and 3, removing 3 first leaves 1 valid. An index outside the array, such as -1, is skipped
    // and not counted.
    for (INT_PTR i = indices.GetSize() - 1; i >= 0; --i) {
        const int index = indices[i];
        if (index < 0 || index >= points.GetSize()) continue;
        points.RemoveAt(index);
        ++removed;
    }
    return removed;
}
