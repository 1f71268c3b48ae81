// The ground line lowered by the soil replacement of its stake: the bottom
// of the replaced layer, for the cross-section calculation.
#include "roadstore/groundmodel.h"

#include "roadstore/hthnfile.h"

#include "commonkit/strtools.h"

namespace Bghn {
namespace {

void Lower(CDhhData& p, double t) {
    p.m_dGaoCheng1 -= t;
    p.m_dGaoCheng2 -= t;
}

// The step point where a segment ends: from its bottom to `outer`.
CDhhData StepPoint(double offset, double bottom, double outer) {
    CDhhData p(offset, bottom, outer);
    p.m_bTwoGaoCheng = !KV::IsDoubleEQ(bottom, outer, -1);
    return p;
}

} // namespace

bool CBghData::AddHthnData(const CArray<HDM::CHthnData, const HDM::CHthnData&>& records, int& pos) {
    const int asked = pos;
    int index = HDM::FindHthnData(records, m_dZh, pos);
    if (asked != -1 && pos != -1) index = pos;
    if (index < 0) return false;
    const HDM::CHthnData& rec = records[index];

    if (rec.m_bUniform) {
        const double t = rec.m_dThick;
        for (CDhhData& p : m_LeftArr)
            Lower(p, t);
        for (CDhhData& p : m_RightArr)
            Lower(p, t);
        m_dMidElev1 -= t;
        m_dMidElev2 -= t;
        return true;
    }

    const CBghData entry(*this);
    auto ground = [&](double x) {
        double e = 0;
        entry.GetElev(x, e);
        return e;
    };
    // Walks one side's segments outwards from the centre; `dir` is -1 on the
    // left, 1 on the right, so d(x) = dir·x is the distance outwards.
    auto walk = [&](const DhhArray& side, const HDM::CDistHighArray& segments, double dir) {
        DhhArray out;
        const double end = side.GetSize() > 0 ? side[side.GetSize() - 1].m_dPingJu : 0;
        // Still inside the ground line, and past its end, as the two sides
        // test them.
        auto inside = [&](double s) { return dir < 0 ? s - end > kGroundTol : s - end < kGroundTol; };
        auto pastEnd = [&](double s) { return dir < 0 ? s - end < kGroundTol : s - end > kGroundTol; };
        double s = 0;
        INT_PTR k = 0;
        DhhArray between;
        for (; k < segments.GetSize() && inside(s); ++k) {
            const double t = segments[k].m_dHigh;
            const double a = s;
            s += dir * segments[k].m_dDist;
            const bool reachesEnd = pastEnd(s);
            entry.GetDhhArr(a, reachesEnd ? end : s, between);
            for (CDhhData p : between) {
                Lower(p, t);
                out.Add(p);
            }
            if (reachesEnd) {
                out.Add(StepPoint(end, ground(end) - t, ground(end)));
            } else {
                const double next =
                    k + 1 < segments.GetSize() ? ground(s) - segments[k + 1].m_dHigh : ground(s);
                out.Add(StepPoint(s, ground(s) - t, next));
            }
        }
        if (inside(s) && k == segments.GetSize()) {
            entry.GetDhhArr(s, end, between);
            out.Append(between);
        }
        return out;
    };
    m_LeftArr = walk(entry.m_LeftArr, rec.m_left, -1);
    m_RightArr = walk(entry.m_RightArr, rec.m_bSymmetric ? rec.m_left : rec.m_right, 1);

    const double tL = rec.GetThick(0, true), tR = rec.GetThick(0, false);
    if (KV::IsDoubleEQ(tL, tR, -1)) {
        m_dMidElev1 -= tL;
        m_dMidElev2 -= tL;
        return true;
    }
    const double oldMid1 = m_dMidElev1;
    m_dMidElev1 -= tL;
    if (m_bHasMidElev2) {
        m_dMidElev2 -= tR;
    } else {
        m_dMidElev2 = oldMid1 - tR;
        m_bHasMidElev2 = !KV::IsDoubleEQ(m_dMidElev1, m_dMidElev2, -1);
    }
    return true;
}

} // namespace Bghn
