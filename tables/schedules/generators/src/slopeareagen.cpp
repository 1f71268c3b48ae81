// The slope area table generator: the slope lengths of both sides at every
// earthwork station in range, the rows with their stretches' areas, the sums
// and the pages.
#include "schedules/generators/slopeareagen.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/tablepub/tablepub.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"
#include "roadstore/projmanager.h"

#include "makerlibs/corelib.h"

CDrawSlopeAreaTable::CDrawSlopeAreaTable(const wchar_t* stakeCode) : CDrawSepLeftRightTable(stakeCode) {
    m_nTableType = kSlopeAreaTable;
}

CDrawTable::ErrorCode CDrawSlopeAreaTable::GetDataArr() {
    if (const ErrorCode code = BeginSides(m_arrLeftStake, m_arrRightStake, m_arrLeftRow, m_arrRightRow, m_arrEwk);
        code != Success)
        return code;
    return GetData();
}

CDrawTable::ErrorCode CDrawSlopeAreaTable::GetData() {
    BPUnitArray left, right;
    if (!GetBPUnitArr(m_arrEwk, m_dStartStake, m_dEndStake, m_bIsProject, left, right)) return NoData;
    if (!For_GetSSATDataArr(left, m_arrLeftRow, m_arrLeftStake)) return NoData;
    if (!For_GetSSATDataArr(right, m_arrRightRow, m_arrRightStake)) return NoData;
    return m_arrLeftRow.IsEmpty() || m_arrRightRow.IsEmpty() ? EmptyTable : Success;
}

namespace {

// Shoulders, ditches and retaining walls: no slope of their own.
bool IsSlopeAreaElement(int kind) { return kind != 0 && kind != 1 && kind != 2 && kind != 12; }

} // namespace

CDrawSlopeAreaTable::BPUnit CDrawSlopeAreaTable::For_GetBPUnitArr(const HDM::CEwkDMDataArray& elements, double stake,
                                                                  bool projected) {
    BPUnit unit;
    unit.m_stake = stake;
    for (INT_PTR k = 0; k < elements.GetSize(); ++k) {
        const HDM::CEwkDMData& element = elements[k];
        if (!IsSlopeAreaElement(element.m_nType)) continue;
        unit.m_fill += projected ? element.m_dFillWidth : element.m_dFillLength;
        unit.m_cut += projected ? element.m_dCutWidth : element.m_dCutLength;
    }
    return unit;
}

int CDrawSlopeAreaTable::InterpolationGetOneUnit(const HDM::CEwkDataArray& results, double x, bool projected,
                                                 BPUnit& left, BPUnit& right, bool& interpolated) {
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
            left = BPUnit{x, 0.0, 0.0};
            right = left;
            if (a.m_bValid || b.m_bValid) {
                const auto along = [&](const HDM::CEwkDMDataArray& from, const HDM::CEwkDMDataArray& to) {
                    const BPUnit ua = a.m_bValid ? For_GetBPUnitArr(from, a.m_dStake, projected) : BPUnit{a.m_dStake};
                    const BPUnit ub = b.m_bValid ? For_GetBPUnitArr(to, b.m_dStake, projected) : BPUnit{b.m_dStake};
                    return BPUnit{x, KV::Interpolation(a.m_dStake, ua.m_fill, b.m_dStake, ub.m_fill, x),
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

bool CDrawSlopeAreaTable::GetBPUnitArr(const HDM::CEwkDataArray& results, double first, double last, bool projected,
                                       BPUnitArray& left, BPUnitArray& right) {
    BPUnit l, r;
    bool interpolated = false;
    int k = InterpolationGetOneUnit(results, first, projected, l, r, interpolated);
    if (k < 0) return false;
    if (interpolated) {
        left.Add(l);
        right.Add(r);
        ++k;
    }
    interpolated = false;
    const int m = InterpolationGetOneUnit(results, last, projected, l, r, interpolated);
    for (int i = k; i <= m; ++i) {
        const HDM::CEwkData& record = results[i];
        if (record.m_bValid) {
            left.Add(For_GetBPUnitArr(record.m_leftDM, record.m_dStake, projected));
            right.Add(For_GetBPUnitArr(record.m_rightDM, record.m_dStake, projected));
        } else {
            left.Add(BPUnit{record.m_dStake});
            right.Add(BPUnit{record.m_dStake});
        }
    }
    if (interpolated) {
        left.Add(l);
        right.Add(r);
    }
    return true;
}

bool CDrawSlopeAreaTable::For_GetSSATDataArr(const BPUnitArray& units, SlopeAreaArray& rows,
                                             AcGeDoubleArray& stakes) const {
    if (units.GetSize() < 2) return false;
    const double p = DL::GetDoublePrec(-1);
    const auto number = [this](double value) { return TablePub::FormatString(value, m_nDataPrec, false); };
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        const BPUnit& unit = units[i];
        if (unit.m_stake < m_dStartStake - p || unit.m_stake > m_dEndStake + p) continue;
        SLOPEAREA_STRUCT row;
        row.m_text[0] = WrittenStakeText(unit.m_stake);
        row.m_text[2] = number(unit.m_fill);
        row.m_text[3] = number(unit.m_cut);
        if (i > 0) {
            const BPUnit& before = units[i - 1];
            const double d = unit.m_stake - before.m_stake;
            const double fill = (unit.m_fill + before.m_fill) / 2;
            const double cut = (unit.m_cut + before.m_cut) / 2;
            row.m_text[1] = number(d);
            row.m_text[4] = number(fill);
            row.m_text[5] = number(cut);
            row.m_text[6] = number(fill * d);
            row.m_text[7] = number(cut * d);
        }
        rows.Add(row);
        stakes.append(unit.m_stake);
    }
    return true;
}

bool CDrawSlopeAreaTable::GetSumData(const SlopeAreaArray& rows, int first, int last, int precision,
                                     SLOPEAREA_STRUCT& total) {
    return CSlopeAreaTblEnt::SumIntervals(rows, first, last, precision, total);
}

AcDbObjectId CDrawSlopeAreaTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CSlopeAreaTblEnt, CSlopeAreaTableStyle>(page, point, [this](CSlopeAreaTblEnt& entity) {
        entity.SetData(m_bIsLeft ? m_arrLeftRow : m_arrRightRow);
        entity.SetStakeArr(m_bIsLeft ? m_arrLeftStake : m_arrRightStake);
        entity.SetIsLeft(m_bIsLeft);
        entity.SetIsProjection(m_bIsProject);
        entity.SetStartStake(m_dStartStake);
        entity.SetEndStake(m_dEndStake);
    });
}

void CDrawSlopeAreaTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    // Both sides, whatever side is drawn.
    schedules::FillExportBuffer(input.slopeAreaLeft, m_arrLeftRow);
    schedules::FillExportBuffer(input.slopeAreaRight, m_arrRightRow);
}
