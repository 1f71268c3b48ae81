// Reading the intersection-point file: the rows rebuilt curve by curve from a
// running point, direction and stake.
#include "roadcore/curves/ipreader.h"

#include "ipreadback.h"

#include "roadcore/curves/alignfile.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/ipformat.h"
#include "roadcore/curves/recordcheck.h"

#include "base/winconst.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/settings.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "makerlibs/corelib.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>
#include <limits>
#include <vector>

namespace HhQx {

namespace {

// Two points closer than this are one point; also how far the auxiliary
// traverse points of a single spiral lie from its ends.
constexpr double kSamePoint = 0.001;
// How far behind the previous point the auxiliary traverse point of a
// turn-back curve lies.
constexpr double kBehind = 0.01;

const wchar_t* const kCaption = L"Tarvel提示";
const wchar_t* const kNoCurveMessage = L"不能计算单元曲线!";

double Field(const CStringArray& fields, int number) {
    return number <= fields.GetSize() ? JdFieldValue(fields[number - 1]) : 0;
}

// The point of fields `number` (north) and `number` + 1 (east).
AcGePoint3d PointAt(const CStringArray& fields, int number) {
    return AcGePoint3d(Field(fields, number + 1), Field(fields, number), 0);
}

// A field read as a decimal number truncated toward zero; 0 for one an int
// cannot hold.
int Truncated(double value) {
    return value > std::numeric_limits<int>::min() && value < std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : 0;
}

double Beta(double A, double Ra, double Rb) {
    return std::fabs(GetSpiralBeta(A, Ra) - GetSpiralBeta(A, Rb));
}

// The length of a spiral of a curve row, 0 for one at most kJdNoLength long,
// which the curve leaves out; and its turning, 0 for such a spiral too: the
// arcs take the whole deflection that the elements kept do not turn.
double KeptLength(double A, double Ra, double Rb) {
    const double length = GetSpiralPara(A, Ra, Rb, Parameter);
    return length > kJdNoLength ? length : 0;
}
double KeptTurning(double A, double Ra, double Rb) {
    return KeptLength(A, Ra, Rb) > 0 ? Beta(A, Ra, Rb) : 0;
}

void ShowRowError(bool quiet, const CString& reason, const CString& row) {
    if (quiet) return;
    CString text;
    text.Format(L"读取交点文件发生错误，错误原因：%s\n错误行数据内容：%s\n请检查。", reason, row);
    MessageBox(adsw_acadMainWnd(), text, kCaption, MB_ICONERROR | MB_OK);
}

class JdReader {
public:
    // `lines`: each row's line in the file (from 1).
    JdReader(const CStringArray& rows, const std::vector<int>& lines, bool currentCodes,
             CArray<CQxData, const CQxData&>& out, bool quiet)
        : m_rows(rows), m_lines(lines), m_current(currentCodes), m_quiet(quiet), m_out(out) {}

    bool Read() {
        for (int i = 0; i < m_rows.GetSize(); ++i) {
            const INT_PTR before = m_out.GetSize();
            if (!Row(i) || !Checked(i, before)) return false;
        }
        return true;
    }

private:
    const CStringArray& m_rows;
    const std::vector<int>& m_lines;
    const bool m_current;
    // No message for a row that fails: a writer reading back its own rows.
    const bool m_quiet;
    CArray<CQxData, const CQxData&>& m_out;

    AcGePoint3d m_P, m_Pprev, m_Pnext;
    AcGeVector3d m_d;
    double m_s = 0;
    CQxData m_R;
    int m_c = 0;
    CStringArray m_f;
    int m_n = 0;
    int m_row = 0;  // the row's line in the file
    int m_unit = 0; // the row's curve unit, from 1
    // The exit tangent of the curve of the row before (0 when it had none)
    // and of this row's, once known.
    double m_previousT2 = 0;
    double m_T2 = 0;

    // The direction of travel as a unit vector; false when there is none.
    bool Unit(AcGeVector3d& unit) const {
        const double length = m_d.length();
        if (length <= ge::kZeroLength) return false;
        unit = m_d / length;
        return true;
    }
    void Rotate(double angle) { m_d.rotateBy(angle, AcGeVector3d::kZAxis); }
    // Row i's line in the file.
    int LineOf(int i) const {
        return static_cast<std::size_t>(i) < m_lines.size() ? m_lines[static_cast<std::size_t>(i)] : i + 1;
    }

    // The records row i made or changed (an arc-arc row joins the one
    // before) hold only finite numbers and elements a road can have.
    bool Checked(int i, INT_PTR before) {
        for (INT_PTR r = before > 0 ? before - 1 : 0; r < m_out.GetSize(); ++r) {
            CString reason;
            if (CheckReadRecord(m_out[r], reason)) continue;
            CString message;
            message.Format(L"第%d行数据错误，%s!", LineOf(i), static_cast<const wchar_t*>(reason));
            ShowRowError(m_quiet, message, m_rows[i]);
            return false;
        }
        return true;
    }

    bool Fail(const wchar_t* message) {
        if (!m_quiet) KV::ShowMessage(message, L"");
        return false;
    }
    // "不能计算单元曲线!" with the row and the reason.
    bool FailCurve(const CString& reason) {
        CString message;
        message.Format(L"%s\n第%d行: %s", kNoCurveMessage, m_row, reason);
        return Fail(message);
    }
    // The row's IP as the file writes it (north first).
    CString IpText() const {
        return m_f.GetSize() >= 3 ? m_f[1] + L" " + m_f[2] : CString();
    }

    void Straight(const AcGePoint3d& from, const AcGePoint3d& to) {
        const double length = from.distanceTo(to);
        if (length <= kSamePoint) return;
        CQxData straight;
        straight.nJdType = 0;
        straight.nQxType = 0;
        straight.m_spt = from;
        straight.m_ept = to;
        straight.dAng0 = ge::angleOf(to.x - from.x, to.y - from.y);
        straight.dStartStk = m_s;
        CQxdy line;
        line.SetValue(-1, 0, 0, 0, length, Length);
        line.spt = from;
        line.ept = to;
        straight.m_qxdyArr.Add(line);
        m_out.Add(straight);
        m_s += length;
    }

    double Spiral(double A, double Ra, double Rb) {
        const double length = GetSpiralPara(A, Ra, Rb, Parameter);
        if (length > kJdNoLength) {
            CQxdy e;
            e.SetValue(++m_c, 2, Ra, Rb, A, Parameter);
            m_R.m_qxdyArr.Add(e);
        }
        return length;
    }
    void Arc(double R, double Ly) {
        if (Ly <= kJdNoLength) return;
        CQxdy e;
        e.SetValue(++m_c, 1, R, R, Ly, Length);
        m_R.m_qxdyArr.Add(e);
    }
    // The last element numbered as the end of the curve.
    void RenumberLast() {
        const INT_PTR count = m_R.m_qxdyArr.GetSize();
        m_R.m_qxdyArr[count - 1].nIndex = count == 1 ? -1 : -2;
    }
    // The tangents of the curve, which must fit between its neighbours: the
    // entry tangent on the straight from the curve before (whose exit
    // tangent takes its share of the distance between the IPs), the exit
    // tangent on the straight to the next IP.
    bool Tangents(double& T1, double& T2) {
        if (m_R.m_qxdyArr.GetSize() == 0) return FailCurve(L"交点 " + IpText() + L" 的曲线没有单元(长度都为0)。");
        CString reason;
        for (INT_PTR i = 0; i < m_R.m_qxdyArr.GetSize(); ++i) {
            const CQxdy& e = m_R.m_qxdyArr[i];
            if (e.nType != 1 || !IsInfinite(e.R1)) continue;
            reason.Format(L"圆曲线半径 %.3f 过大, 不能计算 (半径须小于 %.0f)。", e.R1, kInfiniteRadius);
            return FailCurve(reason);
        }
        T1 = T2 = 0;
        const bool solved = m_R.CalcCurveT(T1, T2);
        const double before = m_R.m_jd.distanceTo(m_Pprev), after = m_R.m_jd.distanceTo(m_Pnext);
        if (std::isfinite(T1) && std::isfinite(T2) && T1 > before + kSamePoint) {
            reason.Format(L"交点 %s 的切线长 T1 = %.3f, T2 = %.3f; 与上一交点相距 %.3f, 上一交点的切线长 T2 = "
                          L"%.3f, 与 T1 之和 %.3f 超过两交点的距离: 切线重叠。",
                          IpText(), T1, T2, before + m_previousT2, m_previousT2, T1 + m_previousT2);
            return FailCurve(reason);
        }
        if (std::isfinite(T1) && std::isfinite(T2) && T2 > after + kSamePoint) {
            reason.Format(L"交点 %s 的切线长 T1 = %.3f, T2 = %.3f; 与下一交点相距 %.3f, T2 超过两交点的距离: "
                          L"切线重叠。",
                          IpText(), T1, T2, after);
            return FailCurve(reason);
        }
        if (!solved) return FailCurve(L"交点 " + IpText() + L" 的曲线单元解不出切线长。");
        m_T2 = T2;
        return true;
    }
    // A curve that starts where the road got to (within kSamePoint, so no
    // straight leads to it) starts there exactly: the point the file gives
    // stays the road's point, and a save writes it again as it was read.
    void Append() {
        if (m_Pprev.distanceTo(m_R.m_spt) <= kSamePoint) m_R.m_spt = m_Pprev;
        m_R.dStartStk = m_s;
        m_out.Add(m_R);
    }
    // The same at a curve's end: a point of the file within kSamePoint of
    // where the last record ends (no straight leads to it) is that end.
    void StraightTo(const AcGePoint3d& point) {
        Straight(m_Pprev, point);
        if (m_Pprev.distanceTo(point) > kSamePoint || m_out.GetSize() == 0) return;
        CQxData& last = m_out[m_out.GetSize() - 1];
        if (last.m_ept.isEqualTo(m_Pprev)) last.m_ept = point;
    }

    void LookAhead(int i) {
        m_Pprev = m_P;
        if (i + 1 >= m_rows.GetSize()) return;
        CStringArray next;
        KVOLD::DisSpaceString(m_rows[i + 1], next);
        const int n = CountJdFields(next);
        if (n < 3) return; // that row's own check refuses it
        const int kind = GetNewQxType(Truncated(JdFieldValue(next[0])), m_current);
        m_Pnext = PointAt(next, 2);
        if (kind == kJdEndRow && n >= 4 && KV::IsNum(next[3]))
            m_Pnext += ge::directionAt(Field(next, 4)) * kJdEndRowLever;
    }

    bool Row(int i) {
        m_row = LineOf(i);
        m_unit = i + 1;
        m_previousT2 = m_T2;
        m_T2 = 0;
        m_f.RemoveAll();
        KVOLD::DisSpaceString(m_rows[i], m_f);
        if (m_f.GetSize() == 0) return false;
        const int kind = GetNewQxType(JdKindValue(m_f[0]), m_current);
        m_f[0].Format(L"%d", kind);
        CString message;
        if (!CheckJdText(m_row - 1, m_f, message, m_current)) {
            ShowRowError(m_quiet, message, m_rows[i]);
            return false;
        }
        m_n = CountJdFields(m_f);
        if (i == 0) m_P = PointAt(m_f, 2);
        LookAhead(i);

        m_R = CQxData();
        m_R.nJdType = 1;
        m_R.nQxType = kind;
        m_R.dAng0 = ge::angleOf(m_d.x, m_d.y);
        m_c = 0;
        const bool inside = i > 0 && i + 1 < m_rows.GetSize();
        switch (kind) {
        case kJdStartRow:
            return Start(i);
        case 0:
            return AnglePoint(i);
        case kJdEndRow:
            m_P = PointAt(m_f, 2);
            StraightTo(m_P);
            return true;
        case 1:
        case 2:
            return inside && SingleThree();
        case 3:
        case 4:
        case 5:
            return inside && DoubleFive();
        case 6:
        case 7:
        case 8:
        case 9:
            return inside && m_n >= 9 && OneSpiral(kind);
        case 10:
            return inside && SpiralAtIp();
        case 11:
            return inside && DoubleThree();
        case 12:
            return inside && TurnBackThree();
        case 13:
            return inside && SingleFive();
        case 14:
            return TurnBackFive();
        default:
            return false;
        }
    }

    bool Start(int i) {
        if (i != 0) return false;
        m_P = PointAt(m_f, 2);
        m_d = m_Pnext - m_P;
        if (KV::IsPointEQ(m_Pnext, m_P))
            m_d = m_n == 5 ? ge::directionAt(Field(m_f, 5)) : AcGeVector3d(1, 0, 0);
        m_s = Field(m_f, 4);
        return true;
    }

    bool AnglePoint(int i) {
        m_P = PointAt(m_f, 2);
        StraightTo(m_P);
        if (m_n > 3) {
            m_d = ge::directionAt(Field(m_f, 4));
            return true;
        }
        m_d = m_Pnext - m_P;
        // The next row's point repeats this one: the straight leaving it has
        // no direction.
        if (i + 1 < m_rows.GetSize() && m_d.length() <= kSamePoint) {
            CString reason;
            reason.Format(L"第%d行数据错误，该点与上一点重合!", LineOf(i + 1));
            ShowRowError(m_quiet, reason, m_rows[i + 1]);
            return false;
        }
        return true;
    }

    // A three-element arc length that turns backwards is refused.
    bool CheckThreeElementArc(double Ly) {
        const bool refused = Ly < -kJdNoLength || (!m_current && std::fabs(Ly) < kJdNoLength);
        if (!refused) return true;
        CString message;
        message.Format(L"\n 第 %d 个曲线单元不满足三单元特征,曲线长度小于0(Ly = %.4f)", m_unit, Ly);
        return Fail(message);
    }

    bool SingleThree() {
        const AcGePoint3d ip = PointAt(m_f, 2);
        m_R.m_traversePts.append(m_Pprev);
        m_R.m_traversePts.append(ip);
        m_R.m_traversePts.append(ip);
        m_R.m_traversePts.append(m_Pnext);
        if (!m_R.CalcJd()) return false;
        const double R0 = Field(m_f, 4), A1 = Field(m_f, 5), R = Field(m_f, 6), A2 = Field(m_f, 7),
                     R2 = Field(m_f, 8);
        const double Ly = (m_R.dTurnAng1 - KeptTurning(A1, R0, R) - KeptTurning(A2, R2, R)) * R;
        Rotate(-m_R.k * m_R.dTurnAng1);
        if (!CheckThreeElementArc(Ly)) return false;
        if (!m_current) m_R.nQxType = Ly > kJdNoLength ? 1 : 2;
        const double L1 = Spiral(A1, R0, R);
        Arc(R, Ly);
        const double L2 = Spiral(A2, R, R2);
        double T1 = 0, T2 = 0;
        if (!Tangents(T1, T2)) return false;
        RenumberLast();
        m_R.m_spt = m_R.m_jd + ge::directionAt(m_R.dAng0 + ge::kPi) * T1;
        m_R.m_ept = m_R.m_jd + ge::directionAt(m_R.dAng0 - m_R.k * m_R.dTurnAng1) * T2;
        m_P = m_R.m_ept;
        Straight(m_Pprev, m_R.m_spt);
        Append();
        m_s += L1 + Ly + L2;
        return true;
    }

    void DoubleTraverse() {
        const AcGePoint3d ip1 = PointAt(m_f, 2), ip2 = PointAt(m_f, 4);
        m_R.nJdType = 2;
        for (const AcGePoint3d& p : {m_Pprev, ip1, ip2, m_Pnext, ip1, ip2})
            m_R.m_traversePts.append(p);
    }
    // The IP data of a double IP, whose two deflections turn to one side: a
    // curve cannot turn right at one IP and left at the other.
    bool DoubleIp() {
        if (!m_R.CalcJd()) return false;
        const AcGeVector3d middle = m_R.m_jd2 - m_R.m_jd1, exit = m_Pnext - m_R.m_jd2;
        const int second = KV::IsDirectAngles(ge::angleOf(middle.x, middle.y), ge::angleOf(exit.x, exit.y)) ? -1 : 1;
        if (second == m_R.k || m_R.dTurnAng2 == 0) return true;
        CString reason;
        reason.Format(L"第%d行数据错误，双交点的两个转角方向相反!", m_row);
        ShowRowError(m_quiet, reason, m_rows[m_unit - 1]);
        return false;
    }

    bool DoubleFive() {
        DoubleTraverse();
        if (!DoubleIp()) return false;
        const double R0 = Field(m_f, 6), A1 = Field(m_f, 7), R1 = Field(m_f, 8), A2 = Field(m_f, 9),
                     R2 = Field(m_f, 10), A3 = Field(m_f, 11), R3 = Field(m_f, 12);
        const double L1 = KeptLength(A1, R0, R1), L2 = KeptLength(A2, R1, R2), L3 = KeptLength(A3, R2, R3);
        const double Ly1 = m_R.dTurnAng1 * R1 - (L1 + L2) / 2, Ly2 = m_R.dTurnAng2 * R2 - (L2 + L3) / 2;
        const double turn = m_R.dTurnAng1 + m_R.dTurnAng2;
        Rotate(-m_R.k * turn);
        if (Ly1 <= kJdNoLength || Ly2 <= kJdNoLength) {
            CString message;
            message.Format(L"\n 第%d个曲线单元不满足五单元平曲线特征,圆曲线长度小于0(Ly1= %.6f,Ly2 = %.6f)",
                           m_unit, Ly1, Ly2);
            return Fail(message);
        }
        Spiral(A1, R0, R1);
        Arc(R1, Ly1);
        Spiral(A2, R1, R2);
        Arc(R2, Ly2);
        Spiral(A3, R2, R3);
        m_R.m_qxdyArr[m_R.m_qxdyArr.GetSize() - 1].nIndex = -2;
        double T1 = 0, T2 = 0;
        if (!Tangents(T1, T2)) return false;
        m_R.m_spt = m_R.m_jd + ge::directionAt(m_R.dAng0 + ge::kPi) * T1;
        m_R.m_ept = m_R.m_jd + ge::directionAt(m_R.dAng0 - m_R.k * turn) * T2;
        m_P = m_R.m_ept;
        Straight(m_Pprev, m_R.m_spt);
        Append();
        m_s += L1 + Ly1 + L2 + Ly2 + L3;
        return true;
    }

    bool OneSpiral(int kind) {
        const AcGePoint3d S = PointAt(m_f, 2), E = PointAt(m_f, 4);
        m_R.m_spt = S;
        m_R.m_ept = E;
        m_P = E;
        const double A = Field(m_f, 6), Ra = Field(m_f, 7), Rb = Field(m_f, 8);
        m_R.k = Truncated(Field(m_f, 9));
        Straight(m_Pprev, S);
        CQxdy e;
        e.SetValue(-1, 2, Ra, Rb, A, Parameter);
        e.spt = S;
        e.ept = E;
        m_R.m_qxdyArr.Add(e);
        const double L = GetSpiralPara(A, Ra, Rb, Parameter), beta = Beta(A, Ra, Rb);
        AcGeVector3d unit;
        if (!Unit(unit)) return FailCurve(L"路线在这里没有方向(与上一点重合)。");
        m_R.m_traversePts.append(S);
        m_R.m_traversePts.append(S + unit * kSamePoint);
        const CQxData* last = m_out.GetSize() > 0 ? &m_out[m_out.GetSize() - 1] : nullptr;
        const bool joins = (kind == 7 || kind == 8) && last && last->nQxType == kind;
        Rotate(kind == 7 && last && last->nQxType == 7 ? m_R.k * beta : -m_R.k * beta);
        if (!Unit(unit)) return FailCurve(L"路线在这里没有方向(与上一点重合)。");
        m_R.m_traversePts.append(E - unit * kSamePoint);
        m_R.m_traversePts.append(E);
        m_R.dStartStk = m_s;
        if (joins) {
            CQxData joined(*last);
            joined.m_qxdyArr[0].nIndex = 1;
            e.nIndex = -2;
            joined.m_qxdyArr.Add(e);
            for (int p = 0; p < m_R.m_traversePts.length(); ++p)
                joined.m_traversePts.append(m_R.m_traversePts[p]);
            joined.m_ept = E;
            if (!joined.CalcJd()) return false;
            m_out[m_out.GetSize() - 1] = joined;
        } else {
            // CalcJd takes the direction from the traverse's stub of a
            // millimetre, which loses digits at survey coordinates: the
            // direction of travel stays the record's.
            const double direction = m_R.dAng0;
            if (kind != 7 && kind != 8 && !m_R.CalcJd()) return false;
            m_R.dAng0 = direction;
            m_out.Add(m_R);
        }
        m_s += L;
        return true;
    }

    bool SpiralAtIp() {
        const AcGePoint3d ip = PointAt(m_f, 2);
        for (const AcGePoint3d& p : {m_Pprev, ip, ip, m_Pnext})
            m_R.m_traversePts.append(p);
        // The spiral starts in the direction of travel, not in that of the
        // line to its IP, which an IP a millimetre from where the road got
        // to gives to a few digits only.
        const double direction = m_R.dAng0;
        if (!m_R.CalcJd()) return false;
        AcGeVector3d travel;
        if (Unit(travel)) m_R.dAng0 = direction;
        const double Ra = Field(m_f, 4), A = Field(m_f, 5), Rb = Field(m_f, 6);
        CQxdy e;
        e.SetValue(-1, 2, Ra, Rb, A, Parameter);
        if (e.L <= kJdNoLength) return FailCurve(L"交点 " + IpText() + L" 的缓和曲线长度为0。");
        m_R.m_qxdyArr.Add(e);
        const double beta = Beta(A, Ra, Rb);
        double a = 0, chord = 0, tStart = 0, tEnd = 0, q = 0, p = 0;
        e.CalcCurve(a, chord, tStart, tEnd, q, p);
        m_R.m_spt = m_R.m_jd + ge::directionAt(m_R.dAng0 + ge::kPi) * tStart;
        m_R.m_ept = m_R.m_jd + ge::directionAt(m_R.dAng0 - m_R.k * beta) * tEnd;
        m_P = m_R.m_ept;
        Rotate(-m_R.k * beta);
        Straight(m_Pprev, m_R.m_spt);
        Append();
        m_s += e.L;
        return true;
    }

    bool DoubleThree() {
        DoubleTraverse();
        if (!DoubleIp()) return false;
        const double R0 = Field(m_f, 6), A1 = Field(m_f, 7), R = Field(m_f, 8), A2 = Field(m_f, 9),
                     R2 = Field(m_f, 10);
        const double turn = m_R.dTurnAng1 + m_R.dTurnAng2;
        const double Ly = (turn - KeptTurning(A1, R0, R) - KeptTurning(A2, R2, R)) * R;
        Rotate(-m_R.k * turn);
        if (!CheckThreeElementArc(Ly)) return false;
        const double L1 = Spiral(A1, R0, R);
        Arc(R, Ly);
        const double L2 = Spiral(A2, R, R2);
        double T1 = 0, T2 = 0;
        if (!Tangents(T1, T2)) return false;
        RenumberLast();
        // The tangents run from the meeting point of the entry and exit
        // lines, as for the other double-IP curves.
        m_R.m_spt = m_R.m_jd + ge::directionAt(m_R.dAng0 + ge::kPi) * T1;
        m_R.m_ept = m_R.m_jd + ge::directionAt(m_R.dAng0 - m_R.k * turn) * T2;
        m_P = m_R.m_ept;
        Straight(m_Pprev, m_R.m_spt);
        Append();
        m_s += L1 + std::max(Ly, 0.0) + L2;
        return true;
    }

    bool TurnBackThree() {
        const AcGePoint3d S = PointAt(m_f, 2), E = PointAt(m_f, 4);
        m_R.m_spt = S;
        m_R.m_ept = E;
        m_P = E;
        double R0 = Field(m_f, 6), A1 = Field(m_f, 7), R = Field(m_f, 8), A2 = Field(m_f, 9),
               R2 = Field(m_f, 10);
        AcGeVector3d unit;
        if (!Unit(unit)) return FailCurve(L"路线在这里没有方向(与上一点重合)。");
        AcGePoint3dArray& T = m_R.m_traversePts;
        if (A1 < kJdNoLength && A2 < kJdNoLength) {
            const AcGePoint3d J(Field(m_f, 10), Field(m_f, 8), 0);
            for (const AcGePoint3d& p : {J, S, E, J})
                T.append(p);
            R = R0;
        } else {
            // The IP where the entry line (the direction of travel through S)
            // meets the exit line (from E to the next point). The traverse
            // follows where the start and the end lie from it, so that CalcJd
            // reads the direction of travel at S and the reverse of the exit
            // direction: the curve's own deflection and side, whatever
            // turning angle the row gives (a save writes that deflection).
            const AcGeVector3d exitLine = m_Pnext - E;
            if (!GetJd(m_Pprev - unit * kBehind, S, E, m_Pnext, m_R.m_jd) || exitLine.length() <= kSamePoint)
                return Fail(kNoCurveMessage);
            const AcGePoint3d& j = m_R.m_jd;
            const AcGeVector3d exit = exitLine / exitLine.length();
            // A start or end at the IP stands for a point just before it.
            const AcGePoint3d s = S.distanceTo(j) > kSamePoint ? S : j - unit * kBehind;
            const AcGePoint3d e = E.distanceTo(j) > kSamePoint ? E : j - exit * kBehind;
            const bool ipAheadOfStart = (j - s).dotProduct(unit) > 0;
            const bool ipAheadOfEnd = (j - e).dotProduct(exit) > 0;
            if (ipAheadOfStart && ipAheadOfEnd) {
                for (const AcGePoint3d& p : {s, j, e, j})
                    T.append(p);
            } else if (ipAheadOfStart) {
                // The exit line through the IP away from the end.
                for (const AcGePoint3d& p : {s, j, j, j + (j - e)})
                    T.append(p);
            } else if (ipAheadOfEnd) {
                for (const AcGePoint3d& p : {j, s, e, j})
                    T.append(p);
            } else {
                for (const AcGePoint3d& p : {j, s, j, e})
                    T.append(p);
            }
        }
        if (!m_R.CalcJd()) return false;
        Rotate(-m_R.k * m_R.dTurnAng1);
        Straight(m_Pprev, S);
        const double Ly = (m_R.dTurnAng1 - KeptTurning(A1, R0, R) - KeptTurning(A2, R2, R)) * R;
        if (Ly < kJdNoLength) {
            CString message;
            message.Format(L"\n 第%d个曲线单元不满足三单元回头曲线特征,圆曲线长度小于0(Ly= %.6f)", m_unit, Ly);
            return Fail(message);
        }
        const double L1 = Spiral(A1, R0, R);
        Arc(R, Ly);
        const double L2 = Spiral(A2, R, R2);
        RenumberLast();
        Append();
        m_s += L1 + Ly + L2;
        return true;
    }

    // The elements of a five-element curve from fields `first` on (R0, A1,
    // R1, A2, R2, A3, R3, length of the first arc); the lengths summed.
    bool FiveElements(int first, double& total) {
        const double R0 = Field(m_f, first), A1 = Field(m_f, first + 1), R1 = Field(m_f, first + 2),
                     A2 = Field(m_f, first + 3), R2 = Field(m_f, first + 4), A3 = Field(m_f, first + 5),
                     R3 = Field(m_f, first + 6);
        double Ly1 = Field(m_f, first + 7);
        const double betas = KeptTurning(A1, R0, R1) + KeptTurning(A2, R1, R2) + KeptTurning(A3, R2, R3);
        if (std::fabs(Ly1) <= kJdNoLength) Ly1 = (m_R.dTurnAng1 - betas) * R1 * R2 / (R1 + R2);
        const double Ly2 = (m_R.dTurnAng1 - Ly1 / R1 - betas) * R2;
        if (Ly2 < kJdNoLength) {
            CString message;
            message.Format(L"\n 第%d个曲线单元不满足五单元平曲线特征,第二个圆曲线长度小于0(Ly= %.6f)", m_unit,
                           Ly2);
            return Fail(message);
        }
        total = Spiral(A1, R0, R1);
        Arc(R1, Ly1);
        total += Spiral(A2, R1, R2);
        Arc(R2, Ly2);
        total += Spiral(A3, R2, R3);
        total += std::max(Ly1, 0.0) + Ly2;
        m_R.m_qxdyArr[m_R.m_qxdyArr.GetSize() - 1].nIndex = -2;
        return true;
    }

    bool SingleFive() {
        const AcGePoint3d ip = PointAt(m_f, 2);
        for (const AcGePoint3d& p : {m_Pprev, ip, ip, m_Pnext})
            m_R.m_traversePts.append(p);
        if (!m_R.CalcJd()) return false;
        Rotate(-m_R.k * m_R.dTurnAng1);
        double total = 0;
        if (!FiveElements(4, total)) return false;
        double T1 = 0, T2 = 0;
        if (!Tangents(T1, T2)) return false;
        m_R.m_spt = m_R.m_jd + ge::directionAt(m_R.dAng0 + ge::kPi) * T1;
        m_R.m_ept = m_R.m_jd + ge::directionAt(m_R.dAng0 - m_R.k * m_R.dTurnAng1) * T2;
        m_P = m_R.m_ept;
        Straight(m_Pprev, m_R.m_spt);
        Append();
        m_s += total;
        return true;
    }

    bool TurnBackFive() {
        const AcGePoint3d S = PointAt(m_f, 2), E = PointAt(m_f, 4);
        m_R.m_spt = S;
        m_R.m_ept = E;
        m_P = E;
        AcGeVector3d unit;
        if (!Unit(unit)) return FailCurve(L"路线在这里没有方向(与上一点重合)。");
        for (const AcGePoint3d& p : {m_Pprev - unit * kBehind, S, E, m_Pnext})
            m_R.m_traversePts.append(p);
        if (!m_R.CalcJd()) return false;
        Rotate(-m_R.k * m_R.dTurnAng1);
        Straight(m_Pprev, S);
        double total = 0;
        if (!FiveElements(6, total)) return false;
        Append();
        m_s += total;
        return true;
    }
};

// The rows after the header, each named by its line in the file (`numbers`,
// else its place among the lines, from 1).
bool ReadNumberedJdRows(const CStringArray& lines, const std::vector<int>* numbers,
                        CArray<CQxData, const CQxData&>& curves, bool currentCodes, CString& stakeCode, bool quiet) {
    if (lines.GetSize() < 2) return false;
    CStringArray rows;
    rows.Copy(lines);
    std::vector<int> rowLines(static_cast<std::size_t>(lines.GetSize()));
    for (std::size_t i = 0; i < rowLines.size(); ++i)
        rowLines[i] = numbers != nullptr && i < numbers->size() ? (*numbers)[i] : static_cast<int>(i + 1);
    // The header "<tag>&<stake code>"; a file saved without a stake code
    // has nothing after the "&". No data row holds one.
    const int amp = lines[0].Find(L'&');
    if (amp >= 0) {
        stakeCode = lines[0].Mid(amp + 1);
        stakeCode.Trim();
        rows.RemoveAt(0);
        rowLines.erase(rowLines.begin());
    }
    CArray<CQxData, const CQxData&> read;
    JdReader reader(rows, rowLines, currentCodes, read, quiet);
    if (!reader.Read()) return false;
    curves.Append(read);
    return true;
}

} // namespace

bool ReadJdFile(CString path, CArray<CQxData, const CQxData&>& curves, bool currentCodes,
                CString& stakeCode) {
    CStringArray lines;
    std::vector<int> numbers;
    if (!ReadAlignmentText(path, lines, &numbers)) return false;
    return ReadNumberedJdRows(lines, &numbers, curves, currentCodes, stakeCode, false);
}

bool ReadJdFile(const CStringArray& lines, CArray<CQxData, const CQxData&>& curves, bool currentCodes,
                CString& stakeCode) {
    return ReadJdRows(lines, curves, currentCodes, stakeCode, false);
}

bool ReadJdRows(const CStringArray& lines, CArray<CQxData, const CQxData&>& curves, bool currentCodes,
                CString& stakeCode, bool quiet) {
    return ReadNumberedJdRows(lines, nullptr, curves, currentCodes, stakeCode, quiet);
}

} // namespace HhQx
