// The slope lengths of both sides at the earthwork stations of a range.
#include "schedules/generators/slopeunits.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"

namespace schedules {

namespace {

// Shoulders, ditches and retaining walls: no slope of their own.
bool IsSlopeElement(int kind) { return kind != 0 && kind != 1 && kind != 2 && kind != 12; }

} // namespace

SlopeUnit SlopeUnitOf(const HDM::CEwkDMDataArray& elements, double stake, bool projected) {
    SlopeUnit unit;
    unit.m_stake = stake;
    for (INT_PTR k = 0; k < elements.GetSize(); ++k) {
        const HDM::CEwkDMData& element = elements[k];
        if (!IsSlopeElement(element.m_nType)) continue;
        unit.m_fill += projected ? element.m_dFillWidth : element.m_dFillLength;
        unit.m_cut += projected ? element.m_dCutWidth : element.m_dCutLength;
    }
    return unit;
}

int SlopeUnitAt(const HDM::CEwkDataArray& results, double x, bool projected, SlopeUnit& left, SlopeUnit& right,
                bool& interpolated) {
    const INT_PTR n = results.GetSize();
    if (n == 0) return -1;
    const double p = DL::GetDoublePrec(-1);
    if (x <= results[0].m_dStake + p) return 0;
    if (x >= results[n - 1].m_dStake - p) return static_cast<int>(n - 1);
    for (INT_PTR i = 1; i < n; ++i) {
        const HDM::CEwkData& a = results[i - 1];
        const HDM::CEwkData& b = results[i];
        if (KV::IsDoubleEQ(x, a.m_dStake, p)) return static_cast<int>(i - 1);
        if (a.m_dStake < x && x < b.m_dStake) {
            interpolated = true;
            left = SlopeUnit{x, 0.0, 0.0};
            right = left;
            if (a.m_bValid || b.m_bValid) {
                const auto along = [&](const HDM::CEwkDMDataArray& from, const HDM::CEwkDMDataArray& to) {
                    const SlopeUnit ua = a.m_bValid ? SlopeUnitOf(from, a.m_dStake, projected) : SlopeUnit{a.m_dStake};
                    const SlopeUnit ub = b.m_bValid ? SlopeUnitOf(to, b.m_dStake, projected) : SlopeUnit{b.m_dStake};
                    return SlopeUnit{x, KV::Interpolation(a.m_dStake, ua.m_fill, b.m_dStake, ub.m_fill, x),
                                     KV::Interpolation(a.m_dStake, ua.m_cut, b.m_dStake, ub.m_cut, x)};
                };
                left = along(a.m_leftDM, b.m_leftDM);
                right = along(a.m_rightDM, b.m_rightDM);
            }
            return static_cast<int>(i - 1);
        }
        if (KV::IsDoubleEQ(x, b.m_dStake, p)) return static_cast<int>(i);
    }
    return static_cast<int>(n - 1);
}

bool SlopeUnits(const HDM::CEwkDataArray& results, double first, double last, bool projected, SlopeUnitArray& left,
                SlopeUnitArray& right) {
    SlopeUnit l, r;
    bool interpolated = false;
    int k = SlopeUnitAt(results, first, projected, l, r, interpolated);
    if (k < 0) return false;
    if (interpolated) {
        left.Add(l);
        right.Add(r);
        ++k;
    }
    interpolated = false;
    const int m = SlopeUnitAt(results, last, projected, l, r, interpolated);
    for (int i = k; i <= m; ++i) {
        const HDM::CEwkData& record = results[i];
        if (record.m_bValid) {
            left.Add(SlopeUnitOf(record.m_leftDM, record.m_dStake, projected));
            right.Add(SlopeUnitOf(record.m_rightDM, record.m_dStake, projected));
        } else {
            left.Add(SlopeUnit{record.m_dStake});
            right.Add(SlopeUnit{record.m_dStake});
        }
    }
    if (interpolated) {
        left.Add(l);
        right.Add(r);
    }
    return true;
}

} // namespace schedules
