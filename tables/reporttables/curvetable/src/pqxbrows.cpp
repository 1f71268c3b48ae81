// The rows of the horizontal curve table from a road's curve units.
#include "reporttables/curvetable/pqxbtable.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadstore/brokenchain.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"

#include "ed/aced.h"
#include "ge/planpoint.h"

#include <cmath>
#include <cwchar>
#include <numbers>
#include <vector>

namespace {

constexpr double kCurveTwoPi = 2 * std::numbers::pi;

// Column numbers of the row.
enum PqxColumn {
    kColName = 0,
    kColStake = 1,
    kColX = 2,
    kColY = 3,
    kColLeftAngle = 4,
    kColRightAngle = 5,
    kColRadius = 6,
    kColSpiralA = 7,
    kColSpiralL = 8,
    kColTangent = 9,
    kColCurveLength = 10,
    kColExternal = 11,
    kColCorrection = 12,
    kColStraight = 21,
    kColFromPrevious = 22,
    kColAzimuth = 23,
};

AcGePoint3d UnitStart(const HhQx::CQxData& unit) {
    return unit.m_qxdyArr.IsEmpty() ? unit.m_spt : unit.m_qxdyArr[0].spt;
}

AcGePoint3d UnitEnd(const HhQx::CQxData& unit) {
    return unit.m_qxdyArr.IsEmpty() ? unit.m_ept : unit.m_qxdyArr[unit.m_qxdyArr.GetSize() - 1].ept;
}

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

// The builder's working values from row to row.
class CurveRowBuilder {
public:
    CurveRowBuilder(const CPqxbTable& job, HhQx::CurveArray& units) : m_job(job), m_units(units) {}

    void Build(CArray<PQX_STRUCT, const PQX_STRUCT&>& rows);

private:
    CString StakeText(double stake) const {
        double written = stake;
        if (m_job.m_pBrokenChain != nullptr) {
            CString letter;
            written = m_job.m_pBrokenChain->AdjustStake(stake, letter);
        }
        return m_stakeFormat.StakeToDimStr(written, &m_endStake, nullptr, nullptr);
    }
    CString NumberText(double value) const { return DL::FormatString(value, m_decimals, true); }
    CString AngleText(double angle) const {
        wchar_t text[64] = {};
        acdbAngToS(angle, m_job.m_nAngForm, m_job.m_nAngPrec, text, 64);
        CString out(text);
        if (m_job.m_nAngForm == 0) out += L"d";
        out.Replace(L"d", L"°");
        return out;
    }
    CString AzimuthText(double direction) const {
        const double north = DL::GetNorthDirection() * std::numbers::pi / 180.0;
        double azimuth = std::fmod(north - direction + kCurveTwoPi, kCurveTwoPi);
        if (azimuth < 0) azimuth += kCurveTwoPi;
        return AngleText(azimuth);
    }
    void Coordinates(const AcGePoint3d& point, CString& x, CString& y) const {
        const double in[3] = {point.x, point.y, point.z};
        double out[3] = {};
        DL::TransCoord(in, out, 0);
        x = NumberText(out[0]);
        y = NumberText(out[1]);
    }
    CString DistanceText(double distance) const {
        return KV::IsDoubleEQ(distance, 0, m_eps) ? CString() : NumberText(distance);
    }
    bool Equal(double a, double b) const { return KV::IsDoubleEQ(a, b, m_eps); }
    bool InRange(double stake) const {
        return stake - m_job.m_dMinStake >= -m_p && stake - m_job.m_dMaxStake <= m_p;
    }
    CString JdName(int number) const {
        CString name;
        name.Format(L"%s%d", L"JD", number);
        return name;
    }
    void PutAngle(PQX_STRUCT& row, const CString& text, int sign) const {
        row.m_text[sign == -1 ? kColLeftAngle : kColRightAngle] = text;
    }
    // Straight to the unit's start (cases A and E); false when the unit makes no row.
    bool BendRow(const HhQx::CQxData& unit, int index, double d, int n, bool wrapDirections, PQX_STRUCT& row);
    // Columns 6 to 20 of an intersection point's curve.
    void CurveColumns(const HhQx::CQxData& unit, PQX_STRUCT& row, double t1, double t2, double d12,
                      const CString* tangentText) const;
    void LoadPointNames();

    const CPqxbTable& m_job;
    HhQx::CurveArray& m_units;
    CStakeDimBaseSet m_stakeFormat;
    int m_decimals = 3;
    double m_eps = 0; // set from the drawing's decimals in Build
    double m_p = 0;
    double m_startStake = 0;
    double m_endStake = 0;
    CString m_startName;
    CString m_endName;
    double m_previousDirection = 0;
    AcGePoint3d m_previousPoint;
    AcGePoint3d m_previousIp;
    int m_counter = 0;
    double m_rowStake = 0;
};

void CurveRowBuilder::LoadPointNames() {
    INISetting settings(m_job.m_strSettingsFile);
    const int type = std::wcstol(settings.GetSetting(L"字符类型", L"0", L"特征点标注字符设置").GetString(), nullptr, 10);
    static constexpr const wchar_t* kTableNames[] = {L"Chinese", L"English", L"Custom"};
    if (type < 0 || type > 2) return;
    std::vector<PPCPointDimStr> tables;
    if (!CStakeDim::ReadFromXmlFile(m_job.m_strPointCharFile, tables)) return;
    for (const PPCPointDimStr& table : tables) {
        if (table.m_sName.CompareNoCase(kTableNames[type]) != 0) continue;
        m_startName = table.m_sQD;
        m_endName = table.m_sZD;
        return;
    }
}

bool CurveRowBuilder::BendRow(const HhQx::CQxData& unit, int index, double d, int n, bool wrapDirections,
                              PQX_STRUCT& row) {
    if (index == 0) return false;
    const double a = wrapDirections ? std::fmod(d, kCurveTwoPi) : d;
    const double b = wrapDirections ? std::fmod(m_previousDirection, kCurveTwoPi) : m_previousDirection;
    if (Equal(a, b)) return false;
    ++m_counter;
    row.m_text[kColName] = JdName(n > -1 ? n : m_counter);
    const AcGePoint3d start = UnitStart(unit);
    m_rowStake = unit.dStartStk;
    row.m_text[kColStake] = StakeText(unit.dStartStk);
    Coordinates(start, row.m_text[kColX], row.m_text[kColY]);
    double turn = std::fabs(d - m_previousDirection);
    if (turn > std::numbers::pi) turn = kCurveTwoPi - turn;
    row.m_text[KV::IsDirectAngles(m_previousDirection, d) ? kColLeftAngle : kColRightAngle] = AngleText(turn);
    row.m_text[kColStraight] = DistanceText(ge::planDistance(m_previousPoint, start));
    row.m_text[kColFromPrevious] = DistanceText(ge::planDistance(m_previousIp, start));
    m_previousPoint = m_previousIp = start;
    m_previousDirection = d;
    return true;
}

void CurveRowBuilder::CurveColumns(const HhQx::CQxData& unit, PQX_STRUCT& row, double t1, double t2, double d12,
                                   const CString* tangentText) const {
    double x = unit.dStartStk;
    double total = 0;
    int arcs = 0;
    int spirals = 0;
    double r[2] = {};
    double a[3] = {};
    double l[3] = {};
    for (INT_PTR i = 0; i < unit.m_qxdyArr.GetSize(); ++i) {
        const HhQx::CQxdy& element = unit.m_qxdyArr[i];
        if (element.nType == 1) {
            const int slot = arcs == 0 ? 0 : 1;
            r[slot] = element.R1;
            const int column = slot == 0 ? 14 : 17;
            row.m_text[column] = StakeText(x);
            row.m_text[column + 1] = StakeText(x + element.L / 2);
            row.m_text[column + 2] = StakeText(x + element.L);
            ++arcs;
        } else if (element.nType == 2) {
            const int slot = spirals < 2 ? spirals : 2;
            a[slot] = element.A;
            l[slot] = element.L;
            const int column = slot == 0 ? 13 : 19;
            row.m_text[column] = StakeText(x);
            row.m_text[column + 1] = StakeText(x + element.L);
            ++spirals;
        }
        x += element.L;
        total += element.L;
    }
    if (spirals == 3) {
        row.m_text[kColSpiralA] = NumberText(a[0]) + L":" + NumberText(a[1]) + L":" + NumberText(a[2]);
        row.m_text[kColSpiralL] = NumberText(l[0]) + L":" + NumberText(l[1]) + L":" + NumberText(l[2]);
    } else if (spirals == 2 && !Equal(a[0], a[1])) {
        row.m_text[kColSpiralA] = NumberText(a[0]) + L":" + NumberText(a[1]);
        row.m_text[kColSpiralL] = NumberText(l[0]) + L":" + NumberText(l[1]);
    } else if (spirals == 2 || spirals == 1) {
        row.m_text[kColSpiralA] = NumberText(a[0]);
        row.m_text[kColSpiralL] = NumberText(l[0]);
    }
    const bool switchback = unit.nQxType == 12 || unit.nQxType == 14;
    double e1 = 0;
    double e2 = 0;
    unit.CalcCurveE(e1, e2);
    if (arcs == 2) {
        row.m_text[kColRadius] = NumberText(r[0]) + L":" + NumberText(r[1]);
        row.m_text[kColExternal] = NumberText(std::fabs(e1)) + L":" + NumberText(std::fabs(e2));
    } else if (arcs == 1) {
        row.m_text[kColRadius] = NumberText(r[0]);
        row.m_text[kColExternal] = switchback ? CString() : NumberText(std::fabs(e1));
    }
    if (arcs + spirals >= 1) {
        row.m_text[kColCurveLength] = NumberText(total);
        row.m_text[kColCorrection] = NumberText(std::fabs(t1 + t2 + d12 - total));
        if (tangentText != nullptr) row.m_text[kColTangent] = *tangentText;
    }
}

void CurveRowBuilder::Build(CArray<PQX_STRUCT, const PQX_STRUCT&>& rows) {
    m_stakeFormat.GetSet();
    int decimals = 3;
    if (!DL::GetDimPrec(decimals)) decimals = 3;
    m_decimals = decimals;
    m_eps = std::pow(0.1, decimals + 1);
    m_p = DL::GetDoublePrec(decimals);
    const HhQx::CQxData& first = m_units[0];
    const HhQx::CQxData& last = m_units[m_units.GetSize() - 1];
    m_startStake = first.dStartStk;
    m_endStake = last.GetEndStake();
    LoadPointNames();

    rows.RemoveAll();
    {
        PQX_STRUCT row;
        row.m_text[kColName] = m_startName;
        row.m_text[kColStake] = StakeText(m_startStake);
        Coordinates(UnitStart(first), row.m_text[kColX], row.m_text[kColY]);
        row.m_text[kColAzimuth] = AzimuthText(first.dAng0);
        m_previousPoint = m_previousIp = UnitStart(first);
        m_previousDirection = first.dAng0;
        m_rowStake = m_startStake;
        if (InRange(m_startStake)) rows.Add(row);
    }

    for (INT_PTR index = 0; index < m_units.GetSize(); ++index) {
        HhQx::CQxData& unit = m_units[index];
        int n = -1;
        for (INT_PTR e = 0; e < unit.m_qxdyArr.GetSize(); ++e) {
            const AcDbObjectId entity = unit.m_qxdyArr[e].entId;
            if (entity.isNull()) continue;
            OxData data(entity);
            int number = -1;
            if (data.GetxData(L"ICDIM_INTERPT", 1070, number) >= 0) n = number;
        }
        const double d = KV::MakeAngleIn2PI(std::fmod(unit.CalcEndAngle(), kCurveTwoPi));
        const CString azimuth = AzimuthText(d);
        double t1 = 0;
        double t2 = 0;
        const bool tangentsKnown = unit.CalcCurveT(t1, t2);
        t1 = std::fabs(t1);
        t2 = std::fabs(t2);
        const int sign = unit.k;
        const AcGePoint3d start = UnitStart(unit);
        const AcGePoint3d end = UnitEnd(unit);

        if (unit.nQxType == 0) {
            PQX_STRUCT row;
            row.m_text[kColAzimuth] = azimuth;
            if (BendRow(unit, static_cast<int>(index), d, n, true, row) && InRange(m_rowStake)) rows.Add(row);
        } else if (unit.nQxType == 7 || unit.nQxType == 8) {
            const HhQx::CQxdy none;
            const HhQx::CQxdy& e0 = unit.m_qxdyArr.GetSize() > 0 ? unit.m_qxdyArr[0] : none;
            const HhQx::CQxdy& e1 = unit.m_qxdyArr.GetSize() > 1 ? unit.m_qxdyArr[1] : none;
            for (int k = 0; k < 2; ++k) {
                PQX_STRUCT row;
                const HhQx::CQxdy& element = k == 0 ? e0 : e1;
                const AcGePoint3d& ip = k == 0 ? unit.m_jd1 : unit.m_jd2;
                ++m_counter;
                row.m_text[kColName] = JdName(n > -1 ? (k == 0 ? n - 1 : n) : m_counter);
                Coordinates(ip, row.m_text[kColX], row.m_text[kColY]);
                if (tangentsKnown) {
                    m_rowStake = k == 0 ? unit.dStartStk + t1 : unit.dStartStk + e0.L + e1.L - t2;
                    row.m_text[kColStake] = StakeText(m_rowStake);
                }
                row.m_text[kColSpiralA] = NumberText(element.A);
                row.m_text[kColSpiralL] = NumberText(element.L);
                row.m_text[kColCurveLength] = NumberText(element.L);
                const double elementStart = unit.dStartStk + (k == 0 ? 0.0 : e0.L);
                row.m_text[13] = StakeText(elementStart);
                row.m_text[14] = StakeText(elementStart + element.L);
                const double d1 = ge::planDistance(ip, element.spt);
                const double d2 = ge::planDistance(ip, element.ept);
                row.m_text[kColCorrection] = NumberText(std::fabs(d1 + d2 - element.L));
                row.m_text[kColTangent] = Equal(d1, d2) ? NumberText(d1) : NumberText(d1) + L":" + NumberText(d2);
                PutAngle(row, AngleText(k == 0 ? unit.dTurnAng1 : unit.dTurnAng2), unit.ElementTurn(k));
                if (k == 0) {
                    row.m_text[kColStraight] = DistanceText(ge::planDistance(m_previousPoint, start));
                    row.m_text[kColFromPrevious] = DistanceText(ge::planDistance(m_previousIp, unit.m_jd1));
                    // The straight after the first IP runs to the second:
                    // the direction at the first arc's end.
                    row.m_text[kColAzimuth] = AzimuthText(unit.dAng0 - sign * unit.dTurnAng1);
                } else {
                    row.m_text[kColFromPrevious] = DistanceText(ge::planDistance(unit.m_jd1, unit.m_jd2));
                    row.m_text[kColAzimuth] = azimuth;
                }
                if (InRange(m_rowStake)) rows.Add(row);
            }
            m_previousPoint = end;
            m_previousIp = unit.m_jd2;
            m_previousDirection = d;
        } else if (unit.nJdType == 2) {
            PQX_STRUCT row;
            row.m_text[kColAzimuth] = azimuth;
            ++m_counter;
            const int a = n > -1 ? n - 1 : m_counter;
            const int b = n > -1 ? n : m_counter + 1;
            row.m_text[kColName].Format(L"%s%d:%s%d", L"JD", a, L"JD", b);
            ++m_counter;
            const CString angle = AngleText(unit.dTurnAng1) + L":" + AngleText(unit.dTurnAng2);
            const double u1 = ge::planDistance(unit.m_jd, unit.m_jd1);
            const double u2 = ge::planDistance(unit.m_jd, unit.m_jd2);
            const double d12 = ge::planDistance(unit.m_jd1, unit.m_jd2);
            t1 -= u1;
            t2 -= u2;
            if (tangentsKnown) {
                const double stake1 = unit.dStartStk + t1;
                row.m_text[kColStake] = StakeText(stake1) + L":" + StakeText(stake1 + d12);
                m_rowStake = stake1;
            }
            CString x1, y1, x2, y2;
            Coordinates(unit.m_jd1, x1, y1);
            Coordinates(unit.m_jd2, x2, y2);
            row.m_text[kColX] = x1 + L":" + x2;
            row.m_text[kColY] = y1 + L":" + y2;
            row.m_text[kColStraight] = DistanceText(ge::planDistance(m_previousPoint, start));
            const double q = ge::planDistance(m_previousIp, unit.m_jd1);
            if (!Equal(q, 0)) row.m_text[kColFromPrevious] = NumberText(q) + L":" + NumberText(d12);
            m_previousIp = unit.m_jd2;
            m_previousDirection = d;
            m_previousPoint = end;
            PutAngle(row, angle, sign);
            const CString tangent = NumberText(t1) + L":" + NumberText(d12) + L":" + NumberText(t2);
            CurveColumns(unit, row, t1, t2, d12, &tangent);
            if (InRange(m_rowStake)) rows.Add(row);
        } else if (unit.nJdType == 1) {
            PQX_STRUCT row;
            row.m_text[kColAzimuth] = azimuth;
            ++m_counter;
            row.m_text[kColName] = JdName(n > -1 ? n : m_counter);
            const CString angle = AngleText(unit.dTurnAng1);
            Coordinates(unit.m_jd, row.m_text[kColX], row.m_text[kColY]);
            if (tangentsKnown && unit.nQxType != 12 && unit.nQxType != 14) {
                m_rowStake = unit.dStartStk + t1;
                row.m_text[kColStake] = StakeText(m_rowStake);
            }
            row.m_text[kColStraight] = DistanceText(ge::planDistance(m_previousPoint, start));
            row.m_text[kColFromPrevious] = DistanceText(ge::planDistance(m_previousIp, unit.m_jd));
            m_previousIp = unit.m_jd;
            m_previousDirection = d;
            m_previousPoint = end;
            PutAngle(row, angle, sign);
            const CString tangent = Equal(t1, t2) ? NumberText(t1) : NumberText(t1) + L":" + NumberText(t2);
            CurveColumns(unit, row, t1, t2, 0, &tangent);
            if (InRange(m_rowStake)) rows.Add(row);
        } else if (unit.nJdType == 0) {
            PQX_STRUCT row;
            row.m_text[kColAzimuth] = azimuth;
            if (!BendRow(unit, static_cast<int>(index), d, n, false, row)) continue;
            CurveColumns(unit, row, t1, t2, 0, nullptr);
            if (InRange(m_rowStake)) rows.Add(row);
        } else {
            PQX_STRUCT row;
            row.m_text[kColAzimuth] = azimuth;
            CurveColumns(unit, row, t1, t2, 0, nullptr);
            if (InRange(m_rowStake)) rows.Add(row);
        }
    }

    PQX_STRUCT row;
    const AcGePoint3d end = UnitEnd(last);
    row.m_text[kColName] = m_endName;
    row.m_text[kColStake] = StakeText(m_endStake);
    Coordinates(end, row.m_text[kColX], row.m_text[kColY]);
    row.m_text[kColStraight] = DistanceText(ge::planDistance(m_previousPoint, end));
    row.m_text[kColFromPrevious] = DistanceText(ge::planDistance(m_previousIp, end));
    if (InRange(m_endStake)) rows.Add(row);
}

} // namespace

bool CPqxbTable::BuildRows(HhQx::CurveArray& curves) {
    if (curves.IsEmpty()) {
        acutPrintf(L"\n错误,没有得到路线数据!");
        return false;
    }
    for (INT_PTR i = 0; i < curves.GetSize(); ++i)
        PlaceElements(curves[i]);
    CurveRowBuilder builder(*this, curves);
    builder.Build(m_rows);
    return true;
}
