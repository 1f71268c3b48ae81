// The rows of the horizontal curve table from a road's curve units: the
// schedules' row builder, with the report sheets' rules.
#include "reporttables/curvetable/pqxbtable.h"

#include "schedules/generators/hcurverows.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/stakedimtext.h"

#include "ed/aced.h"

namespace {

// The elements placed one after the other from the unit's start point and
// direction (a unit read from a file carries only their values). The second
// arc of an S circle-circle curve turns back, against the unit's side.
void PlaceElements(HhQx::CQxData& unit) {
    AcGePoint3d at = unit.m_spt;
    double direction = unit.dAng0;
    for (INT_PTR i = 0; i < unit.m_qxdyArr.GetSize(); ++i) {
        HhQx::CQxdy& element = unit.m_qxdyArr[i];
        direction = element.CalcEndPt(at, direction, unit.ElementTurn(i));
        at = element.ept;
    }
}

} // namespace

bool CPqxbTable::BuildRows(HhQx::CurveArray& curves) {
    if (curves.IsEmpty()) {
        acutPrintf(L"\n错误,没有得到路线数据!");
        return false;
    }
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        PlaceElements(curves[i]);
    schedules::gen::HCurveRowRules rules;
    if (!DL::GetDimPrec(rules.decimals)) rules.decimals = 3;
    rules.angleFormat = m_nAngForm;
    rules.angleDecimals = m_nAngPrec;
    rules.rangeStart = m_dMinStake;
    rules.rangeEnd = m_dMaxStake;
    rules.reportSheets = true;
    rules.brokenChain = m_pBrokenChain;
    CStakeDimBaseSet stakeFormat;
    stakeFormat.GetSet();
    rules.stakeFormat = &stakeFormat;
    schedules::gen::HCurvePointNames(m_strSettingsFile, m_strPointCharFile, rules.startName, rules.endName);
    AcGeDoubleArray stakes;
    schedules::gen::BuildHCurveRows(curves, rules, m_rows, stakes);
    return true;
}
