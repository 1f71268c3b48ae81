#include "schedules/generators/landstkgen.h"

#include "schedules/generators/landuserows.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/zdmjfile.h"
#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"

#include "commonkit/message.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/files.h"

#include <cmath>
#include <cstdlib>

CDrawLandStkTable::CDrawLandStkTable(const wchar_t* stakeCode) : CDrawTable(stakeCode) {
    m_nTableType = kLandStkTable;
    m_nGetDataType = 0;
}

void CDrawLandStkTable::Tell(const wchar_t* text) const {
    if (m_bShowMsg) KV::MsgBox(adsw_acadMainWnd(), text, MB_OK | MB_ICONINFORMATION);
    else acutPrintf(L"\n%s", text);
}

CDrawTable::ErrorCode CDrawLandStkTable::GetDataArr() {
    const ErrorCode code = GetTableDataLandStkTable();
    if (code != Success) return code;
    if (m_arrShown.GetSize() == 0) {
        Tell(L"桩号数为0, 不绘制!!!");
        return NoData;
    }
    return Success;
}

namespace {

CString SixDecimals(double value) {
    CString text;
    text.Format(L"%.6f", value);
    return text;
}

} // namespace

CDrawTable::ErrorCode CDrawLandStkTable::GetTableDataLandStkTable() {
    double version = 7.0;
    bool withCoordinates = true;
    if (m_nGetDataType == 0) {
        m_arrZdmjb.RemoveAll();
        m_stakeArr.setLogicalLength(0);
        const CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, false);
        if (path.IsEmpty() || !PathFileExists(path)) return FileMissing;
        HDM::CZdmjStakeArray records;
        if (!HDM::ReadZdmjData(path, records, version, &m_BrokenChain)) {
            Tell(L"从文件中获取占地面积数据失败！");
            return ReadError;
        }
        HDM::CZdmjStakeArray inRange;
        for (int i = 0; i < records.GetSize(); ++i) {
            const double stake = records[i][HDM::CZdmjStake::kStake];
            if (stake >= m_dStartStake && stake <= m_dEndStake) inRange.Add(records[i]);
        }
        CStakeDimBaseSet stakeTexts;
        stakeTexts.GetSet();
        schedules::LandUseRows(inRange, m_BrokenChain, stakeTexts, schedules::kScheduleLandUseRule, m_arrZdmjb,
                               &m_stakeArr);
        withCoordinates = version < 7.1;
    } else if (m_nGetDataType == 1) {
        if (m_bSaveFile && m_arrZdmjb.GetSize() > 0) SaveRows();
        withCoordinates = false;
    }

    // What the table shows is a copy: the rows themselves stay as given.
    m_arrShown.Copy(m_arrZdmjb);
    if (withCoordinates) ComputeBoundaryPoints(m_arrShown);
    const CTableStyle* style = GetStyle();
    const int decimals = style != nullptr ? style->GetDataPrec() : 3;
    for (int i = 0; i < m_arrShown.GetSize(); ++i) {
        ZDMJB_STRUCT& row = m_arrShown[i];
        for (int k = 1; k <= 3; ++k) row.m_text[k] = TablePub::FormatString(row.m_text[k], decimals, false);
        for (int k = 4; k <= 6; k += 2) {
            const double in[3] = {TablePub::ShownNumber(row.m_text[k]), TablePub::ShownNumber(row.m_text[k + 1]), 0.0};
            double out[3] = {};
            DL::TransCoord(in, out, 0);
            row.m_text[k] = TablePub::FormatString(out[0], decimals, false);
            row.m_text[k + 1] = TablePub::FormatString(out[1], decimals, false);
        }
    }
    return Success;
}

void CDrawLandStkTable::ComputeBoundaryPoints(ZDMJBArray& rows) const {
    CRoadStake road;
    if (!road.Set(m_strStakeCode, false)) {
        acutPrintf(L"\n当前图面上未找到对应桩号道路，提取道路坐标数据失败！");
        return;
    }
    for (int i = 0; i < rows.GetSize(); ++i) {
        ZDMJB_STRUCT& row = rows[i];
        const double stake = RealStake(row.m_text[0]);
        AcGePoint3d centre;
        AcDbObjectId piece;
        double angle = 0.0;
        if (!road.Zh_GetPt(stake, centre, piece) || !road.GetRoadAng(stake, angle)) continue;
        const double left = TablePub::ShownNumber(row.m_text[1]), right = TablePub::ShownNumber(row.m_text[2]);
        const double half = 0.5 * 3.141592653589793;
        row.m_text[4] = SixDecimals(centre.x + left * std::cos(angle + half));
        row.m_text[5] = SixDecimals(centre.y + left * std::sin(angle + half));
        row.m_text[6] = SixDecimals(centre.x + right * std::cos(angle - half));
        row.m_text[7] = SixDecimals(centre.y + right * std::sin(angle - half));
    }
}

void CDrawLandStkTable::SaveRows() {
    HDM::CZdmjStakeArray records;
    for (int i = 0; i < m_arrZdmjb.GetSize(); ++i) {
        HDM::CZdmjStake record;
        record[HDM::CZdmjStake::kStake] = RealStake(m_arrZdmjb[i].m_text[0]);
        for (int k = 1; k <= 7; ++k) record[k] = TablePub::ShownNumber(m_arrZdmjb[i].m_text[k]);
        records.Add(record);
    }
    CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, false);
    path.TrimRight();
    if (path.IsEmpty()) {
        // Named after the road: only a stake code that is a plain file name.
        CString folder;
        if (!setupdesk::IsPlainFileName(m_strStakeCode) || !DL::GetCurPrjDir(folder)) {
            acutPrintf(L"\n道路编码 \"%s\" 不能用作文件名, 未保存占地面积数据", m_strStakeCode.GetString());
            return;
        }
        path.Format(L"%s\\%s.zdmj", folder.GetString(), m_strStakeCode.GetString());
    }
    if (HDM::WriteZdmjData(path, records, &m_BrokenChain)) DL::AddToProject(path);
}

bool CDrawLandStkTable::GetSumData(const ZDMJBArray& rows, int first, int last, int precision,
                                   ZDMJB_STRUCT& total) {
    if (first >= last) return false;
    return CRDLandStkTblEnt::SumShownAreas(rows, first, last, precision, total);
}

AcDbObjectId CDrawLandStkTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CRDLandStkTblEnt, CLandStkTableStyle>(page, point, [this, &point](CRDLandStkTblEnt& entity) {
        entity.SetPosition(point);
        entity.SetData(m_arrShown);
        entity.SetStartStake(m_dStartStake);
        entity.SetEndStake(m_dEndStake);
        entity.SetStakeArr(m_stakeArr);
        entity.SetDataGetType(m_nGetDataType);
        entity.SetUpdateAllRoad(m_bUpdateAllRoad);
    });
}

void CDrawLandStkTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.zdmjb, m_arrShown);
}
