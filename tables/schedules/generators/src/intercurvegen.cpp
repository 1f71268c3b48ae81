#include "schedules/generators/intercurvegen.h"

#include "schedules/office/exportbuffers.h"

#include "curvetexts.h"

#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "drafting/settings.h"

#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>

CDrawInterCurveTable::CDrawInterCurveTable(const wchar_t* stakeCode) : CDrawTable(stakeCode) {
    m_nTableType = kInterCurveTable;
    m_nGetDataType = 0;
}

void CDrawInterCurveTable::GetAngleFormat(int& format, int& precision) {
    format = 3;
    precision = 3;
}

CDrawTable::ErrorCode CDrawInterCurveTable::GetDataArr() {
    m_rows.RemoveAll();
    m_stakeArr.setLogicalLength(0);
    return GetTableDataInterCurve();
}

CDrawTable::ErrorCode CDrawInterCurveTable::GetTableDataInterCurve() {
    HhQx::CurveArray records;
    const ErrorCode read = schedules::gen::ReadCurveRecords(*this, records, ReadError);
    if (read != Success) return read;
    if (records.IsEmpty()) return NoData;
    if (m_bUpdateAllRoad) {
        CRoadStake road;
        if (road.Set(m_strStakeCode, false)) road.GetStakeRange(m_dStartStake, m_dEndStake);
    }
    if (const CTableStyle* style = GetStyle()) m_nDataPrec = style->GetDataPrec();
    else if (!DL::GetDimPrec(m_nDataPrec)) m_nDataPrec = 3;
    m_stakeTexts.GetSet();
    m_stakeTexts.m_bAddStakeCode = 0;
    m_stakeTexts.m_bAddCurvePrefix = 0;

    // The elements placed one after the other from the first record's start
    // (an element read from a file carries no points).
    int number = 1;
    bool placed = false;
    AcGePoint3d previousEnd;
    for (INT_PTR r = 0; r < records.GetSize(); ++r) {
        const HhQx::CQxData& record = records[r];
        double stake = record.dStartStk;
        double direction = record.dAng0;
        if (!placed && !record.m_qxdyArr.IsEmpty()) {
            previousEnd = record.m_spt;
            placed = true;
        }
        for (INT_PTR e = 0; e < record.m_qxdyArr.GetSize(); ++e) {
            HhQx::CQxdy element = record.m_qxdyArr[e];
            if (element.L <= road::kSameLength) continue;
            const double end = element.CalcEndPt(previousEnd, direction, record.ElementTurn(e));
            INTERCURVE_STRUCT row;
            double rowStake = stake;
            GetOneData(element, direction, end, number, stake, row, rowStake);
            direction = end;
            previousEnd = element.ept;
            if (element.nType != 0) {
                m_rows.Add(row);
                m_stakeArr.append(rowStake);
                ++number;
            }
            stake += element.L;
        }
    }
    return m_rows.IsEmpty() ? EmptyTable : Success;
}

void CDrawInterCurveTable::GetOneData(const HhQx::CQxdy& element, double from, double to, int number, double start,
                                      INTERCURVE_STRUCT& row, double& rowStake) {
    int format = 1, decimals = m_nDataPrec;
    if (!DL::GetAngForm(format)) format = 1;
    if (!DL::GetAngPrec(decimals)) decimals = m_nDataPrec;
    row.m_text[0] = m_strRoadName;
    row.m_text[1].Format(L"IP%d", number);
    rowStake = start;
    if (element.nType == 0) return;
    const auto text = [this](double value) { return TablePub::FormatString(value, m_nDataPrec, false); };
    if (element.nType == 1) row.m_text[4] = text(element.R1);
    if (element.nType == 2) row.m_text[9] = text(element.A);
    row.m_text[8] = text(element.L);

    const double leaving = KV::MakeAngleIn2PI(std::fmod(to, ge::kTwoPi));
    const AcGeVector3d in = ge::directionAt(from), out = ge::directionAt(leaving);
    double turning = std::acos(std::clamp(in.dotProduct(out), -1.0, 1.0));
    bool left = KV::IsDirectAngles(from, leaving);
    // A loop turns by more than half a turn: its own deflection, to the side
    // opposite to the one its end direction alone suggests.
    if (element.nType == 1 && element.R1 > 0 && element.L / element.R1 > ge::kPi) {
        turning = element.L / element.R1;
        left = !left;
    }
    row.m_text[3] = schedules::gen::CurveAngleText(turning, format, decimals, L"°") + (left ? L"(L)" : L"(R)");

    double along = 0.0, back = 0.0;
    const AcGeTol tolerance(ge::pointTolAt(AcGeContext::gTol, element.spt), ge::kRelTol);
    if (!ge::intersectLines(ge::to2d(element.spt), ge::to2d(in), ge::to2d(element.ept), ge::to2d(out), tolerance,
                            along, back))
        return;
    const AcGePoint3d meeting = element.spt + in * along;
    const double t1 = ge::planDistance(meeting, element.spt), t2 = ge::planDistance(meeting, element.ept);
    if (element.nType == 1) {
        row.m_text[5] = text(t1);
        row.m_text[6] = text(t1);
        const double half = std::sin((leaving - from) / 2);
        if (std::fabs(half) > ge::kZeroLength) row.m_text[7] = text(std::fabs(t1 / half) - element.R1);
    } else {
        row.m_text[5] = text(t1);
        row.m_text[6] = text(t2);
    }
    rowStake = start + t1;
    CString letter;
    row.m_text[2] =
        DL::StakeToFullDimStr(m_stakeTexts, m_BrokenChain.AdjustStake(rowStake, letter), &m_dEndStake, m_strStakeCode);
}

AcDbObjectId CDrawInterCurveTable::DrawTableEnt(int page, const AcGePoint3d& point) {
    return MakePageEntity<CRDInterCurveTblEnt, CInterCurveTableStyle>(page, point, [this](CRDInterCurveTblEnt& entity) {
        entity.SetData(m_rows);
        entity.SetFilePath(m_strFilePath);
        entity.SetDataGetType(m_nGetDataType);
        entity.SetUpdateAllRoad(m_bUpdateAllRoad);
        entity.SetStartStake(m_dStartStake);
        entity.SetEndStake(m_dEndStake);
    });
}

void CDrawInterCurveTable::FillOfficeBuffer(schedules::TableExportInput& input) {
    schedules::FillExportBuffer(input.interCurve, m_rows);
}
