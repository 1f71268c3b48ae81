#include "sectionwork/slopetables/slopeunits.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"
#include "roadstore/slpdata.h"

#include "commonkit/strtools.h"

#include <cmath>

namespace {

// The unit at `stake` between record a and record b.
sectionwork::BPUnit InterpolatedUnit(const HDM::CEwkDMDataArray& a, double stakeA, const HDM::CEwkDMDataArray& b,
                                     double stakeB, double stake, bool projected) {
    sectionwork::BPUnit u0, u1, unit;
    sectionwork::SumSideLengths(a, stakeA, projected, u0);
    sectionwork::SumSideLengths(b, stakeB, projected, u1);
    unit.stake = stake;
    unit.fill = KV::Interpolation(0, u0.fill, stakeB - stakeA, u1.fill, stake - stakeA);
    unit.cut = KV::Interpolation(0, u0.cut, stakeB - stakeA, u1.cut, stake - stakeA);
    return unit;
}

} // namespace

namespace sectionwork {

bool IsSlopeLess(int type) {
    return type == HDM::CSlpData::kShoulder || type == HDM::CSlpData::kRectDitch || type == HDM::CSlpData::kTrapDitch ||
           type == HDM::CSlpData::kWall;
}

bool SideSlopeHeight(const HDM::CEwkDMDataArray& components, double& sum) {
    if (components.IsEmpty()) return false;
    for (INT_PTR i = 0; i < components.GetSize(); ++i)
        sum += std::fabs(components[i].m_dRise);
    return true;
}

bool SumSideLengths(const HDM::CEwkDMDataArray& components, double stake, bool projected, BPUnit& unit) {
    unit = BPUnit{stake, 0, 0};
    for (INT_PTR i = 0; i < components.GetSize(); ++i) {
        const HDM::CEwkDMData& component = components[i];
        if (IsSlopeLess(component.m_nType)) continue;
        unit.fill += projected ? component.m_dFillWidth : component.m_dFillLength;
        unit.cut += projected ? component.m_dCutWidth : component.m_dCutLength;
    }
    return true;
}

int InterpolateBPUnit(const HDM::CEwkDataArray& records, double stake, bool projected, BPUnit& left,
                      BPUnit& right, bool& interpolated) {
    interpolated = false;
    const double tol = DL::GetDoublePrec(-1);
    if (records.IsEmpty() || KV::IsDoubleEQ(stake, records[0].m_dStake, tol)) return 0;
    for (INT_PTR i = 1; i < records.GetSize(); ++i) {
        const HDM::CEwkData& a = records[i - 1];
        const HDM::CEwkData& b = records[i];
        if (KV::IsDoubleEQ(stake, a.m_dStake, tol)) return static_cast<int>(i - 1);
        if (a.m_dStake < stake && stake < b.m_dStake && !KV::IsDoubleEQ(stake, b.m_dStake, tol)) {
            left = InterpolatedUnit(a.m_leftDM, a.m_dStake, b.m_leftDM, b.m_dStake, stake, projected);
            right = InterpolatedUnit(a.m_rightDM, a.m_dStake, b.m_rightDM, b.m_dStake, stake, projected);
            interpolated = true;
            return static_cast<int>(i - 1);
        }
        if (KV::IsDoubleEQ(stake, b.m_dStake, tol)) return static_cast<int>(i);
    }
    return static_cast<int>(records.GetSize() - 1);
}

bool CollectBPUnits(const HDM::CEwkDataArray& records, double start, double end, bool projected,
                    BPUnitArray& left, BPUnitArray& right) {
    if (records.IsEmpty()) return true;
    BPUnit l, r;
    bool interpolated = false;
    int first = InterpolateBPUnit(records, start, projected, l, r, interpolated);
    if (interpolated) {
        left.Add(l);
        right.Add(r);
        ++first;
    }
    const int last = InterpolateBPUnit(records, end, projected, l, r, interpolated);
    for (int k = first; k <= last; ++k) {
        BPUnit unit;
        SumSideLengths(records[k].m_leftDM, records[k].m_dStake, projected, unit);
        left.Add(unit);
        SumSideLengths(records[k].m_rightDM, records[k].m_dStake, projected, unit);
        right.Add(unit);
    }
    if (interpolated) {
        left.Add(l);
        right.Add(r);
    }
    return true;
}

bool BuildSideTableData(const BPUnitArray& units, BPTableDataArray& rows) {
    if (units.IsEmpty()) return false;
    for (INT_PTR k = 0; k < units.GetSize(); ++k) {
        const BPUnit& unit = units[k];
        BPTableData row;
        row.stake = unit.stake;
        row.fill = unit.fill;
        row.cut = unit.cut;
        if (k > 0) {
            const BPUnit& before = units[k - 1];
            row.distance = unit.stake - before.stake;
            row.averageFill = (unit.fill + before.fill) * 0.5;
            row.averageCut = (unit.cut + before.cut) * 0.5;
            row.fillArea = row.averageFill * row.distance;
            row.cutArea = row.distance * row.averageCut;
        }
        rows.Add(row);
    }
    return true;
}

bool BuildBPTableData(const BPUnitArray& left, const BPUnitArray& right, BPTableDataArray& leftRows,
                      BPTableDataArray& rightRows) {
    return BuildSideTableData(left, leftRows) && BuildSideTableData(right, rightRows);
}

} // namespace sectionwork
