// The earthwork calculation table generator: the rows of the earthwork
// result records with their kilometre blocks, the runs and the pages.
#include "schedules/generators/ewkgen.h"

#include "schedules/generators/ewkrows.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"

#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

CDrawEwkTable::CDrawEwkTable(const wchar_t* stakeCode) : CDrawKmRunTable(stakeCode) { m_nTableType = kEwkTable; }

CDrawTable::ErrorCode CDrawEwkTable::GetDataArr() {
    m_rowArr.RemoveAll();
    m_stakeArr.setLogicalLength(0);
    if (!DataFileExists()) return FileMissing;
    if (m_ewkArr.GetSize() < 2) return ReadError;
    if (const ErrorCode code = GetTableDataByEwk(); code != Success) return code;
    if (!m_rowArr.IsEmpty() && m_stakeArr.length() == m_rowArr.GetSize()) return Success;
    if (m_bShowMsg)
        MessageBox(adsw_acadMainWnd(), L"桩号错误, 请检查文件内容", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    return NoData;
}

bool CDrawEwkTable::GetOneZH_T_W_Area(const HDM::CEwkData& record, double& T, double& W, bool alternative) const {
    schedules::EwkStationAreas(record, m_nCountType, m_bIsQB, alternative, T, W);
    return true;
}

CDrawTable::ErrorCode CDrawEwkTable::GetTableDataByEwk() {
    const double precision = DL::GetDoublePrec(-1);
    for (INT_PTR i = m_ewkArr.GetSize() - 1; i >= 0; --i)
        if (m_ewkArr[i].m_dStake > m_dEndStake + precision || m_ewkArr[i].m_dStake < m_dStartStake - precision)
            m_ewkArr.RemoveAt(i);
    if (m_ewkArr.GetSize() < 2) return NoData;
    schedules::EwkRowsInput input;
    input.records = &m_ewkArr;
    input.countType = m_nCountType;
    input.clearingSplit = m_bIsQB;
    input.rangeStart = m_dStartStake;
    input.decimals = m_nDataPrec;
    input.brokenChain = &m_BrokenChain;
    input.stakeTexts = &m_StakeDimSet;
    m_rowArr = schedules::BuildEwkRows(input, &m_stakeArr);
    return Success;
}

AcDbObjectId CDrawEwkTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CEwkTblEnt, CEWKTableStyle>(page, point, [this](CEwkTblEnt& entity) {
        entity.SetData(m_rowArr);
        entity.SetStakeArr(m_stakeArr);
        entity.SetCountType(m_nCountType);
        entity.SetStartStake(m_dStartStake);
        entity.SetEndStake(m_dEndStake);
        entity.SetIsKm(m_bIsKm);
        entity.SetIsQB(m_bIsQB);
    });
}

void CDrawEwkTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.tfjsb, m_rowArr);
    input.ewkCountType = m_nCountType;
    input.isKm = m_bIsKm;
    input.isQB = m_bIsQB;
}
