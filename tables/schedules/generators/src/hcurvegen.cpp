#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/hcurverows.h"

#include "schedules/office/exportbuffers.h"

#include "curvetexts.h"

#include "schedules/styles/tablestyle.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"
#include "makerlibs/corelib.h"

#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "win/files.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

// The start and end names of the character set that kvvrcfg.ini chooses in
// the user's PCCPointChar.xml, made from the installation's copy when
// missing; empty when there is none.
void HCurveEndNames(const CString& settingsFile, CString& startName, CString& endName) {
    startName.Empty();
    endName.Empty();
    if (g_pVorlAppInfo == nullptr) return;
    CString user, install;
    user.Format(L"%s\\PCCPointChar.xml", g_pVorlAppInfo->UserSettingsDir());
    install.Format(L"%s\\Interchange\\sys\\PCCPointChar.xml", g_pVorlAppInfo->Location());
    if (!corelib::FileExists(user) && corelib::FileExists(install)) CopyFile(install, user, FALSE);
    schedules::gen::HCurvePointNames(settingsFile, user, startName, endName);
}

} // namespace

CDrawHCurveTable::CDrawHCurveTable(const wchar_t* stakeCode) : CDrawTable(stakeCode) {
    m_nTableType = kHCurveTable;
    m_nGetDataType = 0;
}

CDrawTable::ErrorCode CDrawHCurveTable::GetDataArr() {
    m_rows.RemoveAll();
    m_stakeArr.setLogicalLength(0);
    return GetTableDataPQX();
}

CDrawTable::ErrorCode CDrawHCurveTable::GetTableDataPQX() {
    CKvSysVar echo(L"cmdecho", 0);
    HhQx::CurveArray records;
    const ErrorCode read = schedules::gen::ReadCurveRecords(*this, records, NoData);
    if (read != Success) return read;
    if (m_bUpdateAllRoad) {
        CRoadStake road;
        if (road.Set(m_strStakeCode, false)) road.GetStakeRange(m_dStartStake, m_dEndStake);
    }
    if (records.IsEmpty()) {
        acutPrintf(L"\n错误,没有得到路线数据!");
        return NoData;
    }
    if (records[records.GetSize() - 1].m_qxdyArr.IsEmpty()) return NoData;
    CString settingsFile;
    if (!DL::CheckKvvrcfgIni(settingsFile)) {
        acutPrintf(L"\n无法找到系统配置文件！");
        return FileMissing;
    }
    schedules::gen::HCurveRowRules rules;
    const CTableStyle* style = GetStyle();
    if (style != nullptr) rules.decimals = style->GetDataPrec();
    else if (!DL::GetDimPrec(rules.decimals)) rules.decimals = 3;
    if (!DL::GetAngForm(rules.angleFormat)) rules.angleFormat = 0;
    if (!DL::GetAngPrec(rules.angleDecimals)) rules.angleDecimals = 0;
    rules.rangeStart = m_dStartStake;
    rules.rangeEnd = m_dEndStake;
    rules.brokenChain = &m_BrokenChain;
    rules.stakeFormat = &m_StakeDimSet;
    HCurveEndNames(settingsFile, rules.startName, rules.endName);
    m_StakeDimSet.GetSet();
    schedules::gen::BuildHCurveRows(records, rules, m_rows, m_stakeArr);
    return m_rows.IsEmpty() ? EmptyTable : Success;
}

AcDbObjectId CDrawHCurveTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CRDHCurveTblEnt, CHCurveTableStyle>(
        page, point,
        [this](CRDHCurveTblEnt& entity) {
            entity.SetData(m_rows);
            entity.SetFilePath(m_strFilePath);
            entity.SetDataGetType(m_nGetDataType);
            entity.SetUpdateAllRoad(m_bUpdateAllRoad);
            entity.SetStartStake(m_dStartStake);
            entity.SetEndStake(m_dEndStake);
        });
}

void CDrawHCurveTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.pqx, m_rows);
}
