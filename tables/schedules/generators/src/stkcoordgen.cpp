#include "schedules/generators/stkcoordgen.h"
#include "schedules/generators/stkcoordrows.h"

#include "schedules/office/exportbuffers.h"

#include "curvetexts.h"

#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadstore/projmanager.h"

#include "commonkit/strtools.h"
#include "makerlibs/corelib.h"

#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <cmath>
#include <cwchar>

CDrawStkCoordTable::CDrawStkCoordTable(const wchar_t* stakeCode) : CDrawTable(stakeCode) {
    m_nTableType = kStkCoordTable;
    m_nGetDataType = 2;
}

CDrawTable::ErrorCode CDrawStkCoordTable::GatherStakes() {
    m_stakeArr.setLogicalLength(0);
    if (m_nGetDataType == 0) {
        const CString path = CProjManager::ConvertToAbsolutePath(m_strFilePath, false);
        if (path.IsEmpty() || !corelib::FileExists(path)) return FileMissing;
        ZDM::CZdmZrgFile ground;
        if (!ground.Read(path, &m_BrokenChain)) return ReadError;
        for (INT_PTR i = 0; i < ground.groundPoints.GetSize(); ++i) m_stakeArr.append(ground.groundPoints[i].stake);
        return Success;
    }
    if (m_nGetDataType == 1) {
        CStringArray texts;
        CRoadStake::GetPMDimZH(m_strStakeCode, texts);
        // A label's number is its continuous stake; a text in stake notation
        // ("K1+200") is read in the road's broken chain.
        for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
            double number = 0;
            m_stakeArr.append(KV::ReadPlainNumber(texts[i], number) ? number : RealStake(texts[i]));
        }
        return Success;
    }
    CRoadStake road;
    double start = 0.0, end = 0.0;
    if (!road.Set(m_strStakeCode, false) || !road.GetStakeRange(start, end)) return Success;
    CArray<double, double> stakes;
    CRoadStake::GetIntZhArr(start, end, stakes, &m_BrokenChain);
    road.GetPQXZhArr(stakes);
    // One ascending list: a main point on an interval stake is listed once.
    DL::SortDoubleArray(stakes, DL::GetDoublePrec(-1));
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) m_stakeArr.append(stakes[i]);
    return Success;
}

CDrawTable::ErrorCode CDrawStkCoordTable::GetTableData() {
    m_rows.RemoveAll();
    bool gather = m_stakeArr.isEmpty();
    if (!gather && IsInUpdate() && m_bUpdateAllRoad) {
        CRoadStake road;
        double start = 0.0, end = 0.0;
        // The road's stake range moved when an end moved by more than this (metres).
        constexpr double kRangeMoved = 0.005;
        if (road.Set(m_strStakeCode, false) && road.GetStakeRange(start, end))
            gather = std::fabs(start - m_stakeArr.first()) > kRangeMoved ||
                     std::fabs(end - m_stakeArr.last()) > kRangeMoved;
    }
    if (gather) {
        const ErrorCode gathered = GatherStakes();
        if (gathered != Success) return gathered;
    }

    const CTableStyle* style = GetStyle();
    const int decimals = style != nullptr ? style->GetDataPrec() : m_nDataPrec;
    int format = 0, angleDecimals = 0;
    if (!DL::GetAngForm(format)) format = 0;
    if (!DL::GetAngPrec(angleDecimals)) angleDecimals = 0;
    schedules::gen::StakeCoordRules rules;
    rules.offset = m_dOffset;
    rules.decimals = decimals;
    rules.angleFormat = format;
    rules.angleDecimals = angleDecimals;
    rules.brokenChain = &m_BrokenChain;
    rules.stakeFormat = &m_StakeDimSet;
    CRoadStake road;
    road.Set(m_strStakeCode, false);
    for (int i = 0; i < m_stakeArr.length(); ++i) {
        ZZZBB_STRUCT row;
        if (schedules::gen::StakeCoordRow(road, m_stakeArr[i], rules, row)) m_rows.Add(row);
    }
    if (!m_rows.IsEmpty()) return Success;
    const wchar_t* reason = m_nGetDataType == 0   ? L"从自然标高文件中没有提取到有效桩号"
                            : m_nGetDataType == 1 ? L"在当前图纸中没有提取到所在道路的平面坐标标注"
                                                  : L"从路线中无法提取到桩号信息";
    acutPrintf(L"\n%s，未能更新逐桩坐标表！", reason);
    return EmptyTable;
}

bool CDrawStkCoordTable::CalZhzbAndAngle(double stake, AcGePoint3d& point, double& azimuth,
                                         const CRoadStake& road) const {
    return schedules::gen::StakeCoordinate(road, stake, m_dOffset, point, azimuth);
}

AcDbObjectId CDrawStkCoordTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CRDStkCoordTblEnt, CStkPtTableStyle>(page, point, [this](CRDStkCoordTblEnt& entity) {
        SetRangeOfStakes(entity);
        entity.SetData(m_rows);
        entity.SetOffsetDist(m_dOffset);
        entity.SetStakeArr(m_stakeArr);
        entity.SetDataGetType(m_nGetDataType);
        entity.SetUpdateAllRoad(m_bUpdateAllRoad);
    });
}

void CDrawStkCoordTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.zzzbb, m_rows);
}
