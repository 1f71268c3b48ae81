// The slope area table generator: the slope lengths of both sides at every
// earthwork station in range, the rows with their stretches' areas, the sums
// and the pages.
#include "schedules/generators/slopeareagen.h"

#include "schedules/generators/slopeunits.h"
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

CDrawSlopeAreaTable::BPUnit CDrawSlopeAreaTable::For_GetBPUnitArr(const HDM::CEwkDMDataArray& elements, double stake,
                                                                  bool projected) {
    return schedules::SlopeUnitOf(elements, stake, projected);
}

int CDrawSlopeAreaTable::InterpolationGetOneUnit(const HDM::CEwkDataArray& results, double x, bool projected,
                                                 BPUnit& left, BPUnit& right, bool& interpolated) {
    return schedules::SlopeUnitAt(results, x, projected, left, right, interpolated);
}

bool CDrawSlopeAreaTable::GetBPUnitArr(const HDM::CEwkDataArray& results, double first, double last, bool projected,
                                       BPUnitArray& left, BPUnitArray& right) {
    return schedules::SlopeUnits(results, first, last, projected, left, right);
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
