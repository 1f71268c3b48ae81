// The earthwork calculation table generator: the rows of the earthwork
// result records with their kilometre blocks, the runs and the pages.
#include "schedules/generators/ewkgen.h"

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
    if (m_nCountType == 0) {
        T = W = 0.0;
        for (int k = 0; k < 6; ++k) {
            T += record.m_dFillArea[k];
            W += record.m_dCutArea[k];
        }
    } else if (m_nCountType >= 1 && m_nCountType <= 6) {
        T = record.m_dFillArea[m_nCountType - 1];
        W = record.m_dCutArea[m_nCountType - 1];
    } else if (m_nCountType == 7) {
        const double fill = alternative ? record.m_dAltClearFill : record.m_dClearFill;
        const double cut = alternative ? record.m_dAltClearCut : record.m_dClearCut;
        T = m_bIsQB ? fill : 0.0;
        W = m_bIsQB ? cut : fill + cut;
    }
    return true;
}

CDrawTable::ErrorCode CDrawEwkTable::GetTableDataByEwk() {
    const double precision = DL::GetDoublePrec(-1);
    for (INT_PTR i = m_ewkArr.GetSize() - 1; i >= 0; --i)
        if (m_ewkArr[i].m_dStake > m_dEndStake + precision || m_ewkArr[i].m_dStake < m_dStartStake - precision)
            m_ewkArr.RemoveAt(i);
    const INT_PTR n = m_ewkArr.GetSize();
    if (n < 2) return NoData;
    const auto number = [this](double value) { return TablePub::FormatString(value, m_nDataPrec, false); };
    double T0 = 0.0, W0 = 0.0;
    GetOneZH_T_W_Area(m_ewkArr[0], T0, W0, false);
    double totalFill = 0.0, totalCut = 0.0, blockFill = 0.0, blockCut = 0.0;
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        const HDM::CEwkData& here = m_ewkArr[i];
        const HDM::CEwkData& next = m_ewkArr[i + 1];
        double T1 = 0.0, W1 = 0.0;
        GetOneZH_T_W_Area(next, T1, W1, false);
        const double length = next.m_dStake - here.m_dStake;
        m_stakeArr.append(here.m_dStake);
        TFJSB_STRUCT row;
        row.m_text[0] = WrittenStakeText(here.m_dStake);
        row.m_text[5] = number(length);
        row.m_text[1] = number(T0);
        row.m_text[2] = number(W0);
        double fill = 0.0, cut = 0.0;
        if (here.m_bValid || next.m_bValid) {
            fill = (T0 + T1) * length * 0.5;
            cut = (W0 + W1) * length * 0.5;
        }
        row.m_text[3] = number(fill);
        row.m_text[4] = number(cut);
        totalFill += fill;
        totalCut += cut;
        // A station within the drawing's precision of a whole kilometre
        // ends one, as the written stake shows it.
        if (JustifyStakeIsKm(here.m_dStake) && m_dStartStake < here.m_dStake) {
            row.m_kmFlag = 1;
            row.m_text[6] = number(blockFill);
            row.m_text[7] = number(blockCut);
            blockFill = fill;
            blockCut = cut;
        } else {
            blockFill += fill;
            blockCut += cut;
        }
        m_rowArr.Add(row);
        T0 = T1;
        W0 = W1;
    }
    const double last = m_ewkArr[n - 1].m_dStake;
    m_stakeArr.append(last);
    TFJSB_STRUCT row;
    row.m_text[0] = WrittenStakeText(last);
    row.m_text[5] = number(0.0);
    row.m_text[1] = number(T0);
    row.m_text[2] = number(W0);
    row.m_text[3] = number(totalFill);
    row.m_text[4] = number(totalCut);
    row.m_text[6] = number(blockFill);
    row.m_text[7] = number(blockCut);
    row.m_kmFlag = 1;
    m_rowArr.Add(row);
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
