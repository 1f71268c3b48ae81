#include "schedules/generators/hcurvegen.h"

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

// The start and end names of the character set that kvvrcfg.ini chooses
// ("字符类型" of "特征点标注字符设置") in the user's PCCPointChar.xml, made
// from the installation's copy when missing; empty when there is none.
void HCurveEndNames(const CString& settingsFile, CString& startName, CString& endName) {
    startName.Empty();
    endName.Empty();
    if (g_pVorlAppInfo == nullptr) return;
    INISetting settings;
    if (!settings.SetFilePath(settingsFile)) return;
    const int choice =
        static_cast<int>(std::wcstol(settings.GetSetting(L"字符类型", L"0", L"特征点标注字符设置"), nullptr, 10));
    static constexpr const wchar_t* kSetNames[] = {L"Chinese", L"English", L"Custom"};
    if (choice < 0 || choice > 2) return;
    CString user, install;
    user.Format(L"%s\\PCCPointChar.xml", g_pVorlAppInfo->UserSettingsDir());
    install.Format(L"%s\\Interchange\\sys\\PCCPointChar.xml", g_pVorlAppInfo->Location());
    if (!corelib::FileExists(user) && corelib::FileExists(install)) CopyFile(install, user, FALSE);
    std::vector<PPCPointDimStr> sets;
    if (!CStakeDim::ReadFromXmlFile(user, sets)) return;
    for (const PPCPointDimStr& set : sets) {
        if (set.m_sName.CompareNoCase(kSetNames[choice]) != 0) continue;
        startName = set.m_sQD;
        endName = set.m_sZD;
    }
}

// The interchange point number the record's drawn elements carry (the last
// one wins); -1 without one.
int HCurveInterchangeNumber(const HhQx::CQxData& record) {
    int found = -1;
    for (INT_PTR e = 0; e < record.m_qxdyArr.GetSize(); ++e) {
        const AcDbObjectId entity = record.m_qxdyArr[e].entId;
        if (entity.isNull()) continue;
        OxData data(entity);
        int number = -1;
        if (data.GetxData(L"ICDIM_INTERPT", 1070, number) >= 0) found = number;
    }
    return found;
}

// The rows of one generation, record by record.
class HCurveRowMaker {
public:
    HCurveRowMaker(CDrawHCurveTable& table, HhQx::CurveArray& records) : m_table(table), m_records(records) {}

    // The settings, then the row loop; EmptyTable without a row.
    CDrawTable::ErrorCode Make(const CString& startName, const CString& endName);

private:
    CString Stake(double stake) const {
        CString letter;
        return m_table.m_StakeDimSet.StakeToDimStr(m_table.m_BrokenChain.AdjustStake(stake, letter), &m_roadEnd,
                                                   nullptr, nullptr);
    }
    // Number cells keep their trailing zeros ("100.000").
    CString Number(double value) const { return DL::FormatString(value, m_decimals, true); }
    CString Angle(double angle) const {
        return schedules::gen::CurveAngleText(angle, m_angleFormat, m_angleDecimals, L"°");
    }
    CString Azimuth(double direction) const { return Angle(schedules::gen::AzimuthOf(direction)); }
    void Coordinates(const AcGePoint3d& point, PQX_STRUCT& row) const {
        const double in[3] = {point.x, point.y, point.z};
        double out[3] = {};
        DL::TransCoord(in, out, 0);
        row.m_text[2] = Number(out[0]);
        row.m_text[3] = Number(out[1]);
    }
    bool Zero(double value) const { return KV::IsDoubleEQ(value, 0.0, m_tolerance); }
    // A distance cell: empty for no distance.
    CString Distance(const AcGePoint3d& a, const AcGePoint3d& b) const {
        const double distance = ge::planDistance(a, b);
        return Zero(distance) ? CString() : Number(distance);
    }
    CString Label(int number) const {
        CString label;
        label.Format(L"%s%d", L"JD", number);
        return label;
    }
    bool BeforeRange(double stake) const { return stake - m_table.m_dStartStake < -m_step; }
    bool AfterRange(double stake) const { return stake - m_table.m_dEndStake > 10.0 * m_step; }
    bool InRange(double stake) const { return !BeforeRange(stake) && !AfterRange(stake); }
    void Append(const PQX_STRUCT& row, double stake) {
        m_table.m_rows.Add(row);
        m_table.m_stakeArr.append(stake);
    }
    void PutDeflection(PQX_STRUCT& row, const CString& text, int turn) const {
        row.m_text[turn == -1 ? 4 : 5] = text;
        row.m_text[turn == -1 ? 5 : 4].Empty();
    }

    // The rows of record i; false when its only row fell out of the range.
    bool RecordRows(int i, HhQx::CQxData& record, int number, double leaving);
    // A turning point (also a curve without arc, `folded` false): its row
    // when the direction changes; false when it fell out of the range.
    bool TurningRow(int i, HhQx::CQxData& record, int number, double leaving, bool folded);
    void TwoElementRows(HhQx::CQxData& record, int number, double leaving, bool tangents, double t1, double t2);
    // Cells 6 to 20 of a curve, with the tangent lengths, the distance of a
    // double intersection point's two points and its arc count.
    void CurveCells(const HhQx::CQxData& record, PQX_STRUCT& row, double t1, double t2, double between) const;

    CDrawHCurveTable& m_table;
    HhQx::CurveArray& m_records;
    int m_decimals = 3;
    int m_angleFormat = 0;
    int m_angleDecimals = 0;
    double m_tolerance = 0.0001;
    double m_step = 0.001;
    double m_roadStart = 0.0;
    double m_roadEnd = 0.0;
    double m_previousDirection = 0.0;
    AcGePoint3d m_previousIp;
    AcGePoint3d m_previousTangentPoint;
    int m_counter = 0;
};

CDrawTable::ErrorCode HCurveRowMaker::Make(const CString& startName, const CString& endName) {
    const CTableStyle* style = m_table.GetStyle();
    if (style != nullptr) m_decimals = style->GetDataPrec();
    else if (!DL::GetDimPrec(m_decimals)) m_decimals = 3;
    if (!DL::GetAngForm(m_angleFormat)) m_angleFormat = 0;
    if (!DL::GetAngPrec(m_angleDecimals)) m_angleDecimals = 0;
    m_tolerance = std::pow(0.1, m_decimals + 1);
    m_step = DL::GetDoublePrec(-1);
    const int n = static_cast<int>(m_records.GetSize());
    const int last = n - 1;
    m_roadStart = m_records[0].dStartStk;
    m_roadEnd = m_records[last].GetEndStake();
    int i = 0;
    bool startPending = true, endPending = false;
    while (endPending || i < n) {
        HhQx::CQxData& record = m_records[std::min(i, last)];
        const int number = HCurveInterchangeNumber(record);
        const double leaving = KV::MakeAngleIn2PI(std::fmod(record.CalcEndAngle(), ge::kTwoPi));
        if (startPending) {
            startPending = false;
            PQX_STRUCT row;
            row.m_text[0] = startName;
            row.m_text[1] = Stake(m_roadStart);
            Coordinates(record.m_spt, row);
            row.m_text[23] = Azimuth(record.dAng0);
            m_previousDirection = record.dAng0;
            m_previousIp = m_previousTangentPoint = record.m_spt;
            if (BeforeRange(m_roadStart)) {
                ++i;
                continue;
            }
            Append(row, m_roadStart);
            continue;
        }
        if (endPending) {
            endPending = false;
            const HhQx::CQxData& end = m_records[last];
            PQX_STRUCT row;
            row.m_text[0] = endName;
            row.m_text[1] = Stake(m_roadEnd);
            Coordinates(end.m_ept, row);
            row.m_text[21] = Distance(end.m_ept, m_previousTangentPoint);
            row.m_text[22] = Distance(end.m_ept, m_previousIp);
            if (!AfterRange(m_roadEnd)) Append(row, m_roadEnd);
            continue;
        }
        if (!RecordRows(i, record, number, leaving)) {
            ++i;
            continue;
        }
        if (i == last) endPending = true;
        ++i;
    }
    return m_table.m_rows.IsEmpty() ? CDrawTable::EmptyTable : CDrawTable::Success;
}

bool HCurveRowMaker::TurningRow(int i, HhQx::CQxData& record, int number, double leaving, bool folded) {
    const double before = folded ? std::fmod(m_previousDirection, ge::kTwoPi) : m_previousDirection;
    const double after = folded ? std::fmod(leaving, ge::kTwoPi) : leaving;
    if (i == 0 || KV::IsDoubleEQ(before, after, m_tolerance)) return true;
    ++m_counter;
    PQX_STRUCT row;
    row.m_text[0] = Label(number >= 0 ? number : m_counter);
    row.m_text[1] = Stake(record.dStartStk);
    Coordinates(record.m_spt, row);
    double deflection = std::fabs(leaving - m_previousDirection);
    if (deflection > ge::kPi) deflection = ge::kTwoPi - deflection;
    row.m_text[KV::IsDirectAngles(m_previousDirection, leaving) ? 4 : 5] = Angle(deflection);
    row.m_text[21] = Distance(record.m_spt, m_previousTangentPoint);
    row.m_text[22] = Distance(record.m_spt, m_previousIp);
    row.m_text[23] = Azimuth(leaving);
    if (!folded) {
        double t1 = 0.0, t2 = 0.0;
        if (record.CalcCurveT(t1, t2)) CurveCells(record, row, std::fabs(t1), std::fabs(t2), 0.0);
        else CurveCells(record, row, 0.0, 0.0, 0.0);
    }
    m_previousIp = m_previousTangentPoint = record.m_spt;
    m_previousDirection = leaving;
    if (!InRange(record.dStartStk)) return false;
    Append(row, record.dStartStk);
    return true;
}

bool HCurveRowMaker::RecordRows(int i, HhQx::CQxData& record, int number, double leaving) {
    if (record.nQxType == 0) return TurningRow(i, record, number, leaving, true);
    double t1 = 0.0, t2 = 0.0;
    const bool tangents = record.CalcCurveT(t1, t2);
    t1 = std::fabs(t1);
    t2 = std::fabs(t2);
    if (record.nQxType == 7 || record.nQxType == 8) {
        TwoElementRows(record, number, leaving, tangents, t1, t2);
        return true;
    }
    if (record.nJdType == 0) return TurningRow(i, record, number, leaving, false);
    if (record.nJdType != 1 && record.nJdType != 2) return true;

    PQX_STRUCT row;
    row.m_text[23] = Azimuth(leaving);
    double rowStake = record.dStartStk;
    bool tested = false;
    double between = 0.0;
    if (record.nJdType == 2) {
        if (number >= 0) row.m_text[0].Format(L"%s%d\n%s%d", L"JD", number - 1, L"JD", number);
        else row.m_text[0].Format(L"%s%d\n%s%d", L"JD", m_counter + 1, L"JD", m_counter + 2);
        m_counter += 2;
        PutDeflection(row, Angle(record.dTurnAng1) + L"\n" + Angle(record.dTurnAng2), record.k);
        t1 -= ge::planDistance(record.m_jd, record.m_jd1);
        t2 -= ge::planDistance(record.m_jd, record.m_jd2);
        between = ge::planDistance(record.m_jd1, record.m_jd2);
        if (tangents) {
            rowStake = record.dStartStk + t1;
            tested = true;
            row.m_text[1] = Stake(rowStake) + L"\n" + Stake(rowStake + between);
        }
        PQX_STRUCT first, second;
        Coordinates(record.m_jd1, first);
        Coordinates(record.m_jd2, second);
        row.m_text[2] = first.m_text[2] + L"\n" + second.m_text[2];
        row.m_text[3] = first.m_text[3] + L"\n" + second.m_text[3];
        row.m_text[21] = Distance(record.m_spt, m_previousTangentPoint);
        const double fromPrevious = ge::planDistance(record.m_jd1, m_previousIp);
        if (!Zero(fromPrevious)) row.m_text[22] = Number(fromPrevious) + L"\n" + Number(between);
        m_previousIp = record.m_jd2;
    } else {
        ++m_counter;
        row.m_text[0] = Label(number >= 0 ? number : m_counter);
        PutDeflection(row, Angle(record.dTurnAng1), record.k);
        const bool switchback = record.nQxType == 12 || record.nQxType == 14;
        if (tangents && !switchback) {
            rowStake = record.dStartStk + t1;
            tested = true;
            row.m_text[1] = Stake(rowStake);
        }
        Coordinates(record.m_jd, row);
        row.m_text[21] = Distance(record.m_spt, m_previousTangentPoint);
        row.m_text[22] = Distance(record.m_jd, m_previousIp);
        m_previousIp = record.m_jd;
    }
    m_previousTangentPoint = record.m_ept;
    m_previousDirection = leaving;
    CurveCells(record, row, t1, t2, between);
    if (tested && !InRange(rowStake)) return false;
    Append(row, rowStake);
    return true;
}

void HCurveRowMaker::TwoElementRows(HhQx::CQxData& record, int number, double leaving, bool tangents, double t1,
                                    double t2) {
    // The two elements placed from the curve's start, the second of an S
    // curve turning the other way.
    HhQx::CQxdy elements[2];
    AcGePoint3d at = record.m_spt;
    double direction = record.dAng0;
    for (int r = 0; r < 2 && r < record.m_qxdyArr.GetSize(); ++r) {
        elements[r] = record.m_qxdyArr[r];
        direction = elements[r].CalcEndPt(at, direction, record.ElementTurn(r));
        at = elements[r].ept;
    }
    for (int r = 0; r < 2; ++r) {
        const HhQx::CQxdy& element = elements[r];
        const AcGePoint3d& ip = r == 0 ? record.m_jd1 : record.m_jd2;
        ++m_counter;
        PQX_STRUCT row;
        row.m_text[0] = Label(number >= 0 ? (r == 0 ? number - 1 : number) : m_counter);
        Coordinates(ip, row);
        const double elementStart = record.dStartStk + (r == 0 ? 0.0 : elements[0].L);
        double rowStake = elementStart;
        if (tangents) {
            rowStake = r == 0 ? record.dStartStk + t1 : record.dStartStk + elements[0].L + elements[1].L - t2;
            row.m_text[1] = Stake(rowStake);
        }
        row.m_text[7] = Number(element.A);
        row.m_text[8] = Number(element.L);
        row.m_text[10] = Number(element.L);
        row.m_text[13] = Stake(elementStart);
        row.m_text[14] = Stake(elementStart + element.L);
        const double toStart = ge::planDistance(ip, element.spt), toEnd = ge::planDistance(ip, element.ept);
        row.m_text[12] = Number(std::fabs(toStart + toEnd - element.L));
        row.m_text[9] = KV::IsDoubleEQ(toStart, toEnd, m_tolerance) ? Number(toStart)
                                                                     : Number(toStart) + L"\n" + Number(toEnd);
        if (r == 0) {
            row.m_text[21] = Distance(record.m_spt, m_previousTangentPoint);
            row.m_text[22] = Distance(ip, m_previousIp);
            row.m_text[23] = Azimuth(leaving - record.k * record.dTurnAng1);
        } else {
            row.m_text[22] = Distance(record.m_jd1, record.m_jd2);
            row.m_text[23] = Azimuth(leaving);
        }
        PutDeflection(row, Angle(r == 0 ? record.dTurnAng1 : record.dTurnAng2), record.ElementTurn(r));
        if (InRange(rowStake)) Append(row, rowStake);
    }
    m_previousIp = record.m_jd2;
    m_previousTangentPoint = record.m_ept;
    m_previousDirection = leaving;
}

void HCurveRowMaker::CurveCells(const HhQx::CQxData& record, PQX_STRUCT& row, double t1, double t2,
                                double between) const {
    double s = record.dStartStk, total = 0.0;
    int arcs = 0, spirals = 0;
    double radius[2] = {}, parameter[3] = {}, length[3] = {};
    for (INT_PTR e = 0; e < record.m_qxdyArr.GetSize(); ++e) {
        const HhQx::CQxdy& element = record.m_qxdyArr[e];
        if (element.nType == 1) {
            const int column = arcs == 0 ? 14 : 17;
            radius[arcs == 0 ? 0 : 1] = element.R1;
            row.m_text[column] = Stake(s);
            row.m_text[column + 1] = Stake(s + element.L / 2);
            row.m_text[column + 2] = Stake(s + element.L);
            ++arcs;
        } else if (element.nType == 2) {
            const int slot = std::min(spirals, 2);
            parameter[slot] = element.A;
            length[slot] = element.L;
            const int column = spirals == 0 ? 13 : 19;
            row.m_text[column] = Stake(s);
            row.m_text[column + 1] = Stake(s + element.L);
            ++spirals;
        }
        s += element.L;
        total += element.L;
    }
    if (spirals == 3) {
        row.m_text[7] = Number(parameter[0]) + L"\n(" + Number(parameter[1]) + L")\n" + Number(parameter[2]);
        row.m_text[8] = Number(length[0]) + L"\n(" + Number(length[1]) + L")\n" + Number(length[2]);
    } else if (spirals == 2 && !KV::IsDoubleEQ(parameter[0], parameter[1], m_tolerance)) {
        row.m_text[7] = Number(parameter[0]) + L"\n" + Number(parameter[1]);
        row.m_text[8] = Number(length[0]) + L"\n" + Number(length[1]);
    } else if (spirals == 1 || spirals == 2) {
        row.m_text[7] = Number(parameter[0]);
        row.m_text[8] = Number(length[0]);
    }
    double e1 = 0.0, e2 = 0.0;
    record.CalcCurveE(e1, e2);
    if (arcs == 2) {
        row.m_text[6] = Number(radius[0]) + L"\n" + Number(radius[1]);
        row.m_text[11] = Number(e1) + L"\n" + Number(e2);
    } else if (arcs == 1) {
        row.m_text[6] = Number(radius[0]);
        if (record.nQxType != 12 && record.nQxType != 14) row.m_text[11] = Number(e1);
    }
    if (arcs + spirals == 0) return;
    row.m_text[10] = Number(total);
    row.m_text[12] = Number(std::fabs(t1 + t2 + between - total));
    if (record.nJdType == 2) {
        row.m_text[9] = Number(t1) + L"\n(" + Number(between) + L")\n" + Number(t2);
    } else if (record.nJdType == 1) {
        row.m_text[9] = KV::IsDoubleEQ(t1, t2, m_tolerance) ? Number(t1) : Number(t1) + L"\n" + Number(t2);
    }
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
    CString startName, endName;
    HCurveEndNames(settingsFile, startName, endName);
    m_StakeDimSet.GetSet();
    HCurveRowMaker maker(*this, records);
    return maker.Make(startName, endName);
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
