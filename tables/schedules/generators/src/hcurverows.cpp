// The horizontal curve table's rows from the road's curve records.
#include "schedules/generators/hcurverows.h"

#include "curvetexts.h"

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"

#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace schedules::gen {
namespace {

// The interchange point number the record's drawn elements carry (the last
// one wins); -1 without one.
int InterchangeNumber(const HhQx::CQxData& record) {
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
class RowMaker {
public:
    RowMaker(HhQx::CurveArray& records, const HCurveRowRules& rules, PQXArray& rows, AcGeDoubleArray& stakes)
        : m_records(records), m_rules(rules), m_rows(rows), m_stakes(stakes),
          m_tolerance(std::pow(0.1, rules.decimals + 1)), m_step(DL::GetDoublePrec(-1)) {
        if (rules.stakeFormat == nullptr) m_ownFormat.GetSet();
    }

    void Make();

private:
    CString Stake(double stake) const {
        double written = stake;
        if (m_rules.brokenChain != nullptr) {
            CString letter;
            written = m_rules.brokenChain->AdjustStake(stake, letter);
        }
        const CStakeDimBaseSet& format = m_rules.stakeFormat != nullptr ? *m_rules.stakeFormat : m_ownFormat;
        return DL::StakeToFullDimStr(format, written, &m_roadEnd);
    }
    // Number cells keep their trailing zeros ("100.000").
    CString Number(double value) const { return DL::FormatString(value, m_rules.decimals, true); }
    CString Angle(double angle) const { return CurveAngleText(angle, m_rules.angleFormat, m_rules.angleDecimals, L"°"); }
    CString Azimuth(double direction) const { return Angle(AzimuthOf(direction)); }
    // Two values of one cell.
    CString Two(const CString& a, const CString& b) const { return a + (m_rules.reportSheets ? L":" : L"\n") + b; }
    // Three values of one cell.
    CString Three(const CString& a, const CString& b, const CString& c) const {
        if (m_rules.reportSheets) return a + L":" + b + L":" + c;
        return a + L"\n(" + b + L")\n" + c;
    }
    void Coordinates(const AcGePoint3d& point, CString& x, CString& y) const {
        const double in[3] = {point.x, point.y, point.z};
        double out[3] = {};
        DL::TransCoord(in, out, 0);
        x = Number(out[0]);
        y = Number(out[1]);
    }
    void Coordinates(const AcGePoint3d& point, PQX_STRUCT& row) const { Coordinates(point, row.m_text[2], row.m_text[3]); }
    bool Equal(double a, double b) const { return KV::IsDoubleEQ(a, b, m_tolerance); }
    // A distance cell: empty for no distance.
    CString Distance(const AcGePoint3d& a, const AcGePoint3d& b) const {
        const double distance = ge::planDistance(a, b);
        return Equal(distance, 0.0) ? CString() : Number(distance);
    }
    CString Label(int number) const {
        CString label;
        label.Format(L"%s%d", L"JD", number);
        return label;
    }
    bool BeforeRange(double stake) const { return stake - m_rules.rangeStart < -m_step; }
    bool AfterRange(double stake) const {
        return stake - m_rules.rangeEnd > (m_rules.reportSheets ? 1.0 : 10.0) * m_step;
    }
    bool InRange(double stake) const { return !BeforeRange(stake) && !AfterRange(stake); }
    void Append(const PQX_STRUCT& row, double stake) {
        m_rows.Add(row);
        m_stakes.append(stake);
        m_rowStake = stake;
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
    // Cells 6 to 20 of a curve, with the tangent lengths and the distance of
    // a double intersection point's two points.
    void CurveCells(const HhQx::CQxData& record, PQX_STRUCT& row, double t1, double t2, double between) const;

    HhQx::CurveArray& m_records;
    const HCurveRowRules& m_rules;
    PQXArray& m_rows;
    AcGeDoubleArray& m_stakes;
    const double m_tolerance;
    const double m_step;
    // The drawing's stake settings, read once, when the rules bring none.
    CStakeDimBaseSet m_ownFormat;
    double m_roadStart = 0.0;
    double m_roadEnd = 0.0;
    double m_previousDirection = 0.0;
    AcGePoint3d m_previousIp;
    AcGePoint3d m_previousTangentPoint;
    int m_counter = 0;
    // The stake of the last row made.
    double m_rowStake = 0.0;
};

void RowMaker::Make() {
    const int n = static_cast<int>(m_records.GetSize());
    const int last = n - 1;
    m_roadStart = m_records[0].dStartStk;
    m_roadEnd = m_records[last].GetEndStake();
    m_rowStake = m_roadStart;
    int i = 0;
    bool startPending = true, endPending = false;
    while (endPending || i < n) {
        HhQx::CQxData& record = m_records[std::min(i, last)];
        const int number = InterchangeNumber(record);
        const double leaving = KV::MakeAngleIn2PI(std::fmod(record.CalcEndAngle(), ge::kTwoPi));
        if (startPending) {
            startPending = false;
            PQX_STRUCT row;
            row.m_text[0] = m_rules.startName;
            row.m_text[1] = Stake(m_roadStart);
            Coordinates(record.m_spt, row);
            row.m_text[23] = Azimuth(record.dAng0);
            m_previousDirection = record.dAng0;
            m_previousIp = m_previousTangentPoint = record.m_spt;
            if (!BeforeRange(m_roadStart)) Append(row, m_roadStart);
            else if (!m_rules.reportSheets) ++i;
            continue;
        }
        if (endPending) {
            endPending = false;
            const HhQx::CQxData& end = m_records[last];
            PQX_STRUCT row;
            row.m_text[0] = m_rules.endName;
            row.m_text[1] = Stake(m_roadEnd);
            Coordinates(end.m_ept, row);
            row.m_text[21] = Distance(end.m_ept, m_previousTangentPoint);
            row.m_text[22] = Distance(end.m_ept, m_previousIp);
            if (!AfterRange(m_roadEnd)) Append(row, m_roadEnd);
            continue;
        }
        const bool made = RecordRows(i, record, number, leaving);
        if ((made || m_rules.reportSheets) && i == last) endPending = true;
        ++i;
    }
}

bool RowMaker::TurningRow(int i, HhQx::CQxData& record, int number, double leaving, bool folded) {
    const double before = folded ? std::fmod(m_previousDirection, ge::kTwoPi) : m_previousDirection;
    const double after = folded ? std::fmod(leaving, ge::kTwoPi) : leaving;
    if (i == 0 || Equal(before, after)) return true;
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

bool RowMaker::RecordRows(int i, HhQx::CQxData& record, int number, double leaving) {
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
    PQX_STRUCT row;
    row.m_text[23] = Azimuth(leaving);
    if (record.nJdType != 1 && record.nJdType != 2) {
        // A record of no known kind: its curve cells alone on the report sheets.
        if (!m_rules.reportSheets) return true;
        CurveCells(record, row, t1, t2, 0.0);
        if (!InRange(m_rowStake)) return false;
        Append(row, m_rowStake);
        return true;
    }
    double rowStake = m_rules.reportSheets ? m_rowStake : record.dStartStk;
    bool tested = m_rules.reportSheets;
    double between = 0.0;
    if (record.nJdType == 2) {
        if (number >= 0) row.m_text[0] = Two(Label(number - 1), Label(number));
        else row.m_text[0] = Two(Label(m_counter + 1), Label(m_counter + 2));
        m_counter += 2;
        PutDeflection(row, Two(Angle(record.dTurnAng1), Angle(record.dTurnAng2)), record.k);
        t1 -= ge::planDistance(record.m_jd, record.m_jd1);
        t2 -= ge::planDistance(record.m_jd, record.m_jd2);
        between = ge::planDistance(record.m_jd1, record.m_jd2);
        if (tangents) {
            rowStake = record.dStartStk + t1;
            tested = true;
            row.m_text[1] = Two(Stake(rowStake), Stake(rowStake + between));
        }
        PQX_STRUCT first, second;
        Coordinates(record.m_jd1, first);
        Coordinates(record.m_jd2, second);
        row.m_text[2] = Two(first.m_text[2], second.m_text[2]);
        row.m_text[3] = Two(first.m_text[3], second.m_text[3]);
        row.m_text[21] = Distance(record.m_spt, m_previousTangentPoint);
        const double fromPrevious = ge::planDistance(record.m_jd1, m_previousIp);
        if (!Equal(fromPrevious, 0.0)) row.m_text[22] = Two(Number(fromPrevious), Number(between));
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

void RowMaker::TwoElementRows(HhQx::CQxData& record, int number, double leaving, bool tangents, double t1,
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
        double rowStake = m_rules.reportSheets ? m_rowStake : elementStart;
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
        row.m_text[9] = Equal(toStart, toEnd) ? Number(toStart) : Two(Number(toStart), Number(toEnd));
        if (r == 0) {
            row.m_text[21] = Distance(record.m_spt, m_previousTangentPoint);
            row.m_text[22] = Distance(ip, m_previousIp);
            // The straight to the second point leaves the first arc: the
            // start direction turned by the first deflection.
            row.m_text[23] = Azimuth(record.dAng0 - record.k * record.dTurnAng1);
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

void RowMaker::CurveCells(const HhQx::CQxData& record, PQX_STRUCT& row, double t1, double t2,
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
        row.m_text[7] = Three(Number(parameter[0]), Number(parameter[1]), Number(parameter[2]));
        row.m_text[8] = Three(Number(length[0]), Number(length[1]), Number(length[2]));
    } else if (spirals == 2 && !Equal(parameter[0], parameter[1])) {
        row.m_text[7] = Two(Number(parameter[0]), Number(parameter[1]));
        row.m_text[8] = Two(Number(length[0]), Number(length[1]));
    } else if (spirals == 1 || spirals == 2) {
        row.m_text[7] = Number(parameter[0]);
        row.m_text[8] = Number(length[0]);
    }
    double e1 = 0.0, e2 = 0.0;
    record.CalcCurveE(e1, e2);
    if (arcs == 2) {
        row.m_text[6] = Two(Number(radius[0]), Number(radius[1]));
        row.m_text[11] = Two(Number(e1), Number(e2));
    } else if (arcs == 1) {
        row.m_text[6] = Number(radius[0]);
        if (record.nQxType != 12 && record.nQxType != 14) row.m_text[11] = Number(e1);
    }
    if (arcs + spirals == 0) return;
    row.m_text[10] = Number(total);
    row.m_text[12] = Number(std::fabs(t1 + t2 + between - total));
    if (record.nJdType == 2) {
        row.m_text[9] = Three(Number(t1), Number(between), Number(t2));
    } else if (record.nJdType == 1) {
        row.m_text[9] = Equal(t1, t2) ? Number(t1) : Two(Number(t1), Number(t2));
    }
}

} // namespace

bool BuildHCurveRows(HhQx::CurveArray& records, const HCurveRowRules& rules, PQXArray& rows,
                     AcGeDoubleArray& stakes) {
    rows.RemoveAll();
    stakes.setLogicalLength(0);
    if (records.IsEmpty()) return false;
    RowMaker maker(records, rules, rows, stakes);
    maker.Make();
    return true;
}

void HCurvePointNames(const CString& settingsFile, const CString& characterFile, CString& startName,
                      CString& endName) {
    startName.Empty();
    endName.Empty();
    INISetting settings;
    if (!settings.SetFilePath(settingsFile)) return;
    const int choice = KV::GetSettingInteger(settings, L"字符类型", 0, L"特征点标注字符设置");
    static constexpr const wchar_t* kSetNames[] = {L"Chinese", L"English", L"Custom"};
    if (choice < 0 || choice > 2) return;
    std::vector<PPCPointDimStr> sets;
    if (!CStakeDim::ReadFromXmlFile(characterFile, sets)) return;
    for (const PPCPointDimStr& set : sets) {
        if (set.m_sName.CompareNoCase(kSetNames[choice]) != 0) continue;
        startName = set.m_sQD;
        endName = set.m_sZD;
    }
}

} // namespace schedules::gen
