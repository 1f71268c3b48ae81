// Ground elevations across and along the road: at an offset, between two
// offsets, as drawing points, between two sections, at a stake; empty
// sections at an interval and centre elevations from the ground profile.
#include "roadstore/groundmodel.h"
#include "commonkit/rowfile.h"

#include "archivefile.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dltools.h"

#include "base/crt.h"
#include "commonkit/strtools.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <utility>

namespace Bghn {
namespace {

double Interp(double x1, double y1, double x2, double y2, double x) {
    return KV::Interpolation(x1, y1, x2, y2, x);
}

} // namespace

// Elevation at a signed offset, left negative and right positive. The side is walked as a polyline
// that starts at the centre elevation, so the call fails only when no centre elevation can be had.
// Offset 0 asks for the centre with the same flag as the left side does.
bool CBghData::GetElev(double offset, double& elev) const {
    if (offset == 0) return GetMidElev(elev, true);
    const bool right = offset > 0;
    const DhhArray& side = right ? m_RightArr : m_LeftArr;
    double mid = 0;
    if (!GetMidElev(mid, !right)) return false;
    const double x = std::fabs(offset);
    // The walk starts at the centre point; on the right its outer elevation
    // is the right side's centre elevation.
    auto absOff = [&](INT_PTR i) { return i == 0 ? 0.0 : std::fabs(side[i - 1].m_dPingJu); };
    auto outer = [&](INT_PTR i) { return i == 0 ? mid : side[i - 1].Outer(); };
    auto inner = [&](INT_PTR i) { return i == 0 ? mid : side[i - 1].m_dGaoCheng1; };
    const INT_PTR n = side.GetSize() + 1;
    // At or beyond the outermost point the ground runs on level at that point's outer elevation. A
    // side without points has n = 1, so it gives the centre elevation at any distance.
    if (!(absOff(n - 1) > x)) {
        elev = outer(n - 1);
        return true;
    }
    // The check above guarantees that point n - 1 lies beyond x, so the loop steps back at least
    // once and i + 1 stays in range. Each stretch runs from one point's outer elevation to the
    // next one's inner elevation. With a step from 12 to 13 at 5 and a point of 15 at 10, x = 7.5
    // gives 14, and x = 5 gives 13, the outer side of the step.
    INT_PTR i = n - 1;
    while (i > 0 && absOff(i) > x)
        --i;
    elev = Interp(absOff(i), outer(i), absOff(i + 1), inner(i + 1), x);
    return true;
}

// Copies the stored points between two signed offsets, both ends included. The span must stay on
// one side and run outwards: -2 to -10 or 2 to 10 works, while -10 to -2 or -3 to 3 returns false
// with the list emptied. True can still mean that no point was found.
bool CBghData::GetDhhArr(double from, double to, DhhArray& points) const {
    points.RemoveAll();
    if (from < kGroundTol && to < kGroundTol && from - to > kGroundTol) {
        for (const CDhhData& p : m_LeftArr) {
            const double o = p.m_dPingJu;
            if (KV::IsDoubleEQ(o, from, -1) || KV::IsDoubleEQ(o, to, -1) ||
                (from - o > kGroundTol && o - to > kGroundTol))
                points.Add(p);
        }
        return true;
    }
    if (from > -kGroundTol && to > -kGroundTol && to - from > kGroundTol) {
        for (const CDhhData& p : m_RightArr) {
            const double o = p.m_dPingJu;
            if (KV::IsDoubleEQ(o, from, -1) || KV::IsDoubleEQ(o, to, -1) ||
                (o - from > kGroundTol && to - o > kGroundTol))
                points.Add(p);
        }
        return true;
    }
    return false;
}

namespace {

// Only the height above baseElev is scaled: with base (100, 50), offset -5, elevation 12, baseElev
// 10 and scales 2 and 10, the point is (90, 70).
DL::Point2d DrawPoint(const DL::Point2d& base, double offset, double elev, double xScale, double yScale,
                      double baseElev) {
    return DL::Point2d(base.x + offset * xScale, base.y + (elev - baseElev) * yScale);
}

} // namespace

bool CBghData::GetPts(CArray<DL::Point2d, const DL::Point2d&>& pts, bool left, double xScale, double yScale,
                      const DL::Point2d& base, double baseElev) const {
    double e1 = 0, e2 = 0;
    if (!GetMidElev(e1, e2)) {
        CString text;
        text.Format(L"桩号%.3f数据错误:请检查横断面自然标高数据文件(*.bgh)中该桩数据!", m_dZh);
        roadstore::OkBox(text);
        return false;
    }
    // Points are appended to whatever pts already holds, from the centre outwards in stored order.
    // A point with two elevations gives two drawing points at the same x, which draws the step as
    // a vertical line.
    pts.Add(DrawPoint(base, 0, left ? e1 : e2, xScale, yScale, baseElev));
    for (const CDhhData& p : left ? m_LeftArr : m_RightArr) {
        pts.Add(DrawPoint(base, p.m_dPingJu, p.m_dGaoCheng1, xScale, yScale, baseElev));
        if (p.m_bTwoGaoCheng) pts.Add(DrawPoint(base, p.m_dPingJu, p.m_dGaoCheng2, xScale, yScale, baseElev));
    }
    return true;
}

// Here from and to are distances from the centre and `left` supplies the sign, unlike the signed
// offsets of GetDhhArr. The start and end are taken from the ground line even where no point is
// stored.
bool CBghData::GetPts(CArray<DL::Point2d, const DL::Point2d&>& pts, double from, double to, bool left,
                      double xScale, double yScale, const DL::Point2d& base, double baseElev) const {
    const double sign = left ? -1 : 1;
    const double start = sign * from;
    double startElev = 0;
    if (std::fabs(start) < kGroundTol) {
        double e1 = 0, e2 = 0;
        if (!GetMidElev(e1, e2)) return false;
        startElev = left ? e1 : e2;
    } else if (!GetElev(start, startElev)) {
        return false;
    }
    pts.Add(DrawPoint(base, start, startElev, xScale, yScale, baseElev));
    const double lo = std::fabs(from), hi = std::fabs(to);
    const DhhArray& side = left ? m_LeftArr : m_RightArr;
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        const CDhhData& p = side[i];
        if (i > 0 && p == side[i - 1]) continue;
        const double m = std::fabs(p.m_dPingJu);
        // A stored point at the near end is left out because the start point above already stands
        // for it, and for a step there GetElev has given the outer elevation, the one the span
        // continues from.
        if (m > lo + kGroundTol && m < hi - kGroundTol) {
            pts.Add(DrawPoint(base, p.m_dPingJu, p.m_dGaoCheng1, xScale, yScale, baseElev));
            if (p.m_bTwoGaoCheng && !KV::IsDoubleEQ(p.m_dGaoCheng1, p.m_dGaoCheng2, kGroundTol))
                pts.Add(DrawPoint(base, p.m_dPingJu, p.m_dGaoCheng2, xScale, yScale, baseElev));
        } else if (KV::IsDoubleEQ(m, hi, kGroundTol)) {
            // At the far end only the inner elevation belongs to the span, so the second elevation
            // of a step there is not drawn.
            pts.Add(DrawPoint(base, p.m_dPingJu, p.m_dGaoCheng1, xScale, yScale, baseElev));
        }
    }
    const double end = sign * to;
    double endElev = 0;
    if (!GetElev(end, endElev)) return false;
    const DL::Point2d endPt = DrawPoint(base, end, endElev, xScale, yScale, baseElev);
    // The comparison is on x alone: if a stored point already closed the span, its inner elevation
    // stays and the outer one from GetElev is not added behind it. The list cannot be empty here,
    // as the start point was added. When GetElev fails just above, the points appended so far
    // remain in pts.
    if (!KV::IsDoubleEQ(pts[pts.GetSize() - 1].x, endPt.x, kGroundTol)) pts.Add(endPt);
    return true;
}

// Builds this section from its two neighbours by stake, so m_dZh must be set before the call. A
// missing centre elevation only clears the two flags; the result is true regardless. Sorting comes
// last because the side lists are not built in order.
bool CBghData::NeiCha(const CBghData& before, const CBghData& after) {
    if (!NeiChaMidElev(before, after)) m_bHasMidElev = m_bHasMidElev2 = false;
    NeiChaLeft(before, after);
    NeiChaRight(before, after);
    Sort();
    return true;
}

bool CBghData::NeiChaMidElev(const CBghData& before, const CBghData& after) {
    double b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    if (!before.GetMidElev(b1, b2) || !after.GetMidElev(a1, a2)) return false;
    m_bHasMidElev = m_bHasMidElev2 = true;
    m_dMidElev1 = Interp(before.m_dZh, b1, after.m_dZh, a1, m_dZh);
    m_dMidElev2 = Interp(before.m_dZh, b2, after.m_dZh, a2, m_dZh);
    return true;
}

// The offset need not be a stored point in either neighbour, as GetElev reads each ground line
// there. The new point has one elevation, so a step in a neighbour enters with its outer elevation
// only.
bool CBghData::NeiChaDhh(const CBghData& before, const CBghData& after, double offset,
                         CDhhData& point) const {
    double eb = 0, ea = 0;
    if (!before.GetElev(offset, eb) || !after.GetElev(offset, ea)) return false;
    point = CDhhData(offset, Interp(before.m_dZh, eb, after.m_dZh, ea, m_dZh));
    return true;
}

void CBghData::NeiChaSide(const CBghData& before, const CBghData& after, bool left) {
    DhhArray& mine = left ? m_LeftArr : m_RightArr;
    const DhhArray& b = left ? before.m_LeftArr : before.m_RightArr;
    const DhhArray& a = left ? after.m_LeftArr : after.m_RightArr;
    // The side is emptied before the neighbours are read, so neither of them may be this same
    // section. If either neighbour has no points on this side, the side stays empty.
    mine.RemoveAll();
    if (b.GetSize() == 0 || a.GetSize() == 0) return;
    const double sign = left ? -1 : 1;
    const INT_PTR n = std::max(b.GetSize(), a.GetSize());
    auto add = [&](double offset) {
        CDhhData p;
        if (NeiChaDhh(before, after, offset, p)) mine.Add(p);
    };
    // Points are paired by index, and the shorter list repeats its last point. Offsets 5 and 10
    // against a single 6 give 5, 6, 6 and 10, so an offset can occur more than once.
    for (INT_PTR i = 0; i < n; ++i) {
        const double p = std::fabs(b[std::min(i, b.GetSize() - 1)].m_dPingJu);
        const double q = std::fabs(a[std::min(i, a.GetSize() - 1)].m_dPingJu);
        if (std::fabs(p - q) < kGroundTol) add(sign * p);
        add(sign * std::min(p, q));
        add(sign * std::max(p, q));
    }
}

void CBghData::NeiChaLeft(const CBghData& before, const CBghData& after) {
    NeiChaSide(before, after, true);
}

void CBghData::NeiChaRight(const CBghData& before, const CBghData& after) {
    NeiChaSide(before, after, false);
}

// ---- along the road ----

bool HDMDataArray::GetElevAtStake(double stake, double& elev, bool& hasSecond, double& secondElev) const {
    const INT_PTR n = GetSize();
    if (n < 2) return false;
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        const OneHDMData &s = (*this)[i], &t = (*this)[i + 1];
        if (KV::IsDoubleEQ(stake, s.Zh, -1)) {
            elev = s.MidElev1;
            hasSecond = s.bHasMidElev2;
            secondElev = s.MidElev2;
            return true;
        }
        if (stake > s.Zh && stake < t.Zh) {
            elev = Interp(s.Zh, s.MidElev1, t.Zh, t.MidElev1, stake);
            hasSecond = false;
            secondElev = 0;
            return true;
        }
    }
    // The loop compares only the nearer section of each pair, so the last one is checked here.
    const OneHDMData& last = (*this)[n - 1];
    if (!KV::IsDoubleEQ(stake, last.Zh, -1)) return false;
    elev = last.MidElev1;
    hasSecond = last.bHasMidElev2;
    secondElev = last.MidElev2;
    return true;
}

void HDMDataArray::MakeHDMData(double from, double to, unsigned interval, CBrokenChain* chain) {
    // A reversed range returns before Purge, so the existing sections survive it.
    if (to < from) return;
    Purge();
    const bool breaks = chain && !chain->IsEmpty();
    double a = from, b = to;
    CString letter;
    // With breaks, the loop below counts in adjusted stakes and turns each one back into real
    // stakes, of which there may be several. Those past `to` are dropped there, which also covers
    // an end raised to the last break.
    if (breaks) {
        a = chain->AdjustStake(from, letter);
        b = chain->AdjustStake(to, letter);
        CBCDataArray table;
        chain->GetBCData(table);
        if (table.GetSize() > 0 && b < table[table.GetSize() - 1].m_before)
            b = table[table.GetSize() - 1].m_before;
    }
    CArray<double, double> stakes;
    if (interval > 0) {
        const double step = interval;
        // First multiple of the interval not below the start: 105 at interval 20 gives 100, then
        // 120.
        double h = a - std::fmod(a, step);
        if (h < a) h += step;
        CArray<double, double> real;
        for (; h <= b; h += step) {
            if (!breaks) {
                stakes.Add(h);
                continue;
            }
            chain->GetRealStake(h, real);
            for (double r : real)
                if (r <= to) stakes.Add(r);
        }
    }
    // The range ends are added only around at least one multiple: 105 to 150 at 20 gives 105, 120,
    // 140, 150, but 105 to 115, or an interval of 0, gives no sections. This also keeps the fmod
    // below from dividing by 0.
    if (stakes.GetSize() > 0) {
        if (std::fabs(stakes[0] - from) >= DL::kStakeTol) stakes.InsertAt(0, from);
        if (!breaks) {
            if (std::fabs(stakes[stakes.GetSize() - 1] - b) >= DL::kStakeTol) stakes.Add(to);
        } else if (std::fmod(chain->AdjustStake(to, letter), static_cast<double>(interval)) != 0) {
            stakes.Add(to);
        }
    }
    SetSize(0, std::max<INT_PTR>(stakes.GetSize(), 1));
    for (double s : stakes) {
        OneHDMData section;
        section.Init(s);
        Add(std::move(section));
    }
}

void HDMDataArray::UpdataHdmDataByZDMData(CStringArray& lines) {
    // Lines without a section are remembered by index and appended after the whole pass, so every
    // line is matched only against the sections present at the start.
    CArray<INT_PTR, INT_PTR> unmatched;
    // A line's words by the row rule: "stake elevation [elevation]"; a line
    // of another count or with a word that is no plain number is passed over.
    auto rowOf = [](const CString& line, std::vector<double>& values) {
        KV::RowRead row;
        if (!KV::ReadRow(DL::Trim_KuoHao(line), KV::PlainRowLayout(3), row) &&
            !KV::ReadRow(DL::Trim_KuoHao(line), KV::PlainRowLayout(2), row))
            return false;
        values = row.values;
        return true;
    };
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        std::vector<double> values;
        if (!rowOf(lines[i], values)) continue;
        const double stake = values[0];
        bool found = false;
        for (OneHDMData& s : *this) {
            if (std::fabs(s.Zh - stake) < DL::kStakeTol) {
                const bool three = values.size() == 3;
                s.RefreshElev(m_ElevMode, values[1], three, three ? values[2] : -1);
                found = true;
                break;
            }
        }
        if (!found) unmatched.Add(i);
    }
    for (INT_PTR i : unmatched) {
        std::vector<double> values;
        // The result needs no check, since only lines that were read successfully above are in the
        // list.
        rowOf(lines[i], values);
        OneHDMData s;
        if (values.size() == 2)
            s.Init(values[0], values[1]);
        else
            s.Init(values[0], values[1], values[2]);
        Add(std::move(s));
    }
}

} // namespace Bghn
