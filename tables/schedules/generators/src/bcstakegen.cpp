#include "schedules/generators/bcstakegen.h"

#include "schedules/office/exportbuffers.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"

#include "commonkit/message.h"
#include "hostui/hostwnd.h"
#include "win/files.h"

#include <cmath>

CDrawBCStakeTable::CDrawBCStakeTable(const wchar_t* stakeCode) : CDrawTable(stakeCode) {
    m_nTableType = kBCStakeTable;
}

bool CDrawBCStakeTable::SetBCFile(const wchar_t* path) {
    const CString file = path != nullptr ? path : L"";
    const bool read = m_BrokenChain.ReadBCFile(file);
    if (!read && m_bShowMsg) {
        CString text;
        text.Format(L"读取断链文件%s失败!", file.GetString());
        KV::MsgOk(adsw_acadMainWnd(), text);
    }
    return read;
}

CDrawTable::ErrorCode CDrawBCStakeTable::GetDataArr() {
    m_arrBCStake.RemoveAll();
    m_stakeArr.setLogicalLength(0);
    const CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, false);
    if (path.IsEmpty() || !PathFileExists(path)) return FileMissing;
    if (m_BrokenChain.IsEmpty()) return ReadError;
    return GetData();
}

CString CDrawBCStakeTable::StakeText(double stake) const {
    return DL::StakeToFullDimStr(m_StakeDimSet, stake);
}

CDrawTable::ErrorCode CDrawBCStakeTable::GetData() {
    CBCDataArray breaks;
    m_BrokenChain.GetBCData(breaks);
    if (breaks.GetSize() == 0) return m_arrBCStake.GetSize() == 0 ? EmptyTable : Success;
    // The start and the end row: the written stake and the continuous one.
    const auto endRow = [this](double stake, const wchar_t* remark) {
        CString letter;
        const double written = m_BrokenChain.AdjustStake(stake, letter);
        BCSTAKE_STRUCT row;
        row.m_text[0] = StakeText(written);
        row.m_text[7] = StakeText(stake);
        row.m_text[8] = remark;
        m_arrBCStake.Add(row);
        m_stakeArr.append(written);
    };
    endRow(m_dStartStake, L"起点");
    double longChain = 0.0, shortChain = 0.0;
    for (int i = 0; i < breaks.GetSize(); ++i) {
        const double back = breaks[i].m_before, ahead = breaks[i].m_after;
        BCSTAKE_STRUCT row;
        row.m_text[1] = StakeText(back);
        row.m_text[2] = StakeText(ahead);
        const double d = back - ahead;
        if (d > 0) {
            row.m_text[3] = TablePub::FormatString(d, m_nDataPrec, false);
            longChain += d;
        } else if (d < 0) {
            row.m_text[4] = TablePub::FormatString(-d, m_nDataPrec, false);
            shortChain -= d;
        }
        row.m_text[5] = TablePub::FormatString(longChain, m_nDataPrec, false);
        row.m_text[6] = TablePub::FormatString(shortChain, m_nDataPrec, false);
        row.m_text[7] = StakeText(ahead + longChain - shortChain);
        m_arrBCStake.Add(row);
        m_stakeArr.append(ahead);
    }
    endRow(m_dEndStake, L"终点");
    return m_arrBCStake.GetSize() == 0 ? EmptyTable : Success;
}

AcDbObjectId CDrawBCStakeTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CBCStakeTblEnt, CBCStkTableStyle>(page, point, [this](CBCStakeTblEnt& entity) {
        entity.SetData(m_arrBCStake);
        entity.SetStartStake(m_dStartStake);
        entity.SetEndStake(m_dEndStake);
        entity.SetStakeArr(m_stakeArr);
    });
}

void CDrawBCStakeTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.bcStake, m_arrBCStake);
}
