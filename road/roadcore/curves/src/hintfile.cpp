/*
 * Turns two kinds of road plan file into curve records. ReadHintPmFile takes finished elements,
 * three rows each, makes one record per element and groups them into routes, of which one is
 * returned. The path form of ReadHintJdFile picks the intersection points with their parameter
 * rows out of the file and hands them to the second form, which fits spiral, arc and spiral at
 * each inner point and joins them with straights. Both readers run the stakes up as they go, from
 * 0 or a given start. The caller's array changes only after the whole read has succeeded.
 */
#include "roadcore/curves/hintfile.h"

#include "roadcore/curves/alignchoice.h"
#include "roadcore/curves/alignfile.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/recordcheck.h"
#include "roadstore/roadtol.h"

#include "importtext.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/settings.h"
#include "ge/planegeom.h"
#include "ge/vector2d.h"

#include <cmath>
#include <vector>

namespace HhQx {

namespace {

using HintCurves = CArray<CQxData, const CQxData&>;
using importtext::LeadingInt;
using importtext::LeadingNumber;

// The plan file's infinite radius, and how close a radius must come to it.
constexpr double kPmInfinite = 9999;
// Also the difference two radii must exceed for their element to be a spiral.
constexpr double kPmTol = 0.001;
// Spirals and arcs at most this long are absent.
constexpr double kHintNoLength = 0.0001;

const wchar_t kPmRowError[] = L"读取纬地平面文件发生错误，错误原因：%s\n错误行数据内容：%s\n请检查。";
const wchar_t kJdRowError[] = L"读取纬地交点文件发生错误，错误原因：%s\n错误行数据内容：%s\n请检查";
const wchar_t kJdIpError[] =
    L"读取纬地交点文件发生错误，错误原因：交点行数据必须为5个\n错误行数据内容：%s\n请检查";

void HintShow(const CString& text) {
    KV::ShowMessage(text, L"");
}

void ShowRow(const wchar_t* format, const CString& reason, const CString& row) {
    CString text;
    text.Format(format, static_cast<const wchar_t*>(reason), static_cast<const wchar_t*>(row));
    HintShow(text);
}

double Number(const CString& text) {
    return LeadingNumber(text);
}

bool Fault(CString& message, const wchar_t* format, int line) {
    message.Format(format, line);
    return false;
}

bool HintIsPositive(const CString& text) {
    return KV::IsPlusNum(text) && Number(text) > 0;
}

// The IP of an arc or spiral: where its start and end tangents meet.
bool TangentIp(const CQxdy& e, double startDirection, double endDirection, AcGePoint3d& ip) {
    // Each tangent line is given by a point and the same point moved along the direction.
    return GetJd(e.spt, e.spt + ge::directionAt(startDirection), e.ept, e.ept + ge::directionAt(endDirection),
                 ip);
}

struct Route {
    HintCurves curves;
    CString name;
};

// Spiral radii of the IP file: negative or from 9999 on, infinite.
double JdRadius(double r) {
    return r < 0 || r >= kPmInfinite ? kInfiniteRadius : r;
}

// The IP of an IP line (north, east in values 4 and 5); false with fewer
// than five values.
bool IpOf(const CString& line, AcGePoint3d& ip) {
    CStringArray values;
    if (KVOLD::DisSpaceString(line, values) < 5) return false;
    ip.set(Number(values[4]), Number(values[3]), 0);
    return true;
}

// The single element is also the last one, hence index -1. The direction comes from the two
// points, so they must differ; the reader asks only for points farther apart than
// road::kSamePoint.
CQxData Straight(const AcGePoint3d& from, const AcGePoint3d& to, double stake) {
    CQxData r;
    r.nJdType = 0;
    r.nQxType = 0;
    r.m_spt = from;
    r.m_ept = to;
    r.dAng0 = AcGeVector2d(to.x - from.x, to.y - from.y).angle();
    r.dStartStk = stake;
    CQxdy e;
    e.nIndex = -1;
    e.nType = 0;
    e.L = from.distanceTo(to);
    r.m_qxdyArr.Add(e);
    return r;
}

} // namespace

bool CheckHintPmText(int index, int kind, const CStringArray& values, CString& message) {
    const int line = index + 4;
    const INT_PTR n = values.GetSize();
    switch (kind) {
    case 1:
        if (n < 6) return Fault(message, L"第%d行数据错误，数据个数必须为6个!", line);
        if (!KV::IsInt(values[0]) || (LeadingInt(values[0]) != 1 && LeadingInt(values[0]) != -1))
            return Fault(message, L"第%d行第1个数据错误，左右转标志数据必须为1或-1!", line);
        if (!KV::IsNum(values[1])) return Fault(message, L"第%d行第2个数据错误，横移值必须为数!", line);
        if (!KV::IsNum(values[2])) return Fault(message, L"第%d行第3个数据错误，曲线长度必须为数!", line);
        if (!KV::IsNum(values[3])) return Fault(message, L"第%d行第4个数据错误，缓和曲线参数必须为数!", line);
        if (Number(values[3]) < 0)
            return Fault(message, L"第%d行第4个数据错误，缓和曲线参数必须为非负数!", line);
        if (!HintIsPositive(values[4])) return Fault(message, L"第%d行第5个数据错误，起点半径必须为正数!", line);
        if (!HintIsPositive(values[5])) return Fault(message, L"第%d行第6个数据错误，终点半径必须为正数!", line);
        return true;
    case 2:
        if (n < 2) return Fault(message, L"第%d行数据错误，数据个数必须为2个!", line);
        if (!KV::IsNum(values[0])) return Fault(message, L"第%d行第1个数据错误，起点Y坐标必须为数!", line);
        if (!KV::IsNum(values[1])) return Fault(message, L"第%d行第2个数据错误，起点X坐标必须为数!", line);
        return true;
    case 3:
        if (n < 4) return Fault(message, L"第%d行数据错误，数据个数必须为4个!", line);
        if (!KV::IsNum(values[2])) return Fault(message, L"第%d行第3个数据错误，起点方位角必须为数!", line);
        if (Number(values[2]) < 0)
            return Fault(message, L"第%d行第3个数据错误，起点方位角必须为非负数!", line);
        return true;
    default:
        return true;
    }
}

bool ReadHintPmFile(CString path, HintCurves& curves) {
    CStringArray lines;
    if (!ReadAlignmentText(path, lines) || lines.GetSize() < 3) return false;
    CStringArray values;
    if (importtext::SplitFields(lines[1], values) < 1) {
        ShowRow(kPmRowError, L"第2行数据错误，数据个数必须大于1", lines[1]);
        return false;
    }
    // Held in 64 bits so that 3 * sections cannot overflow: a count of 1000000000 gives
    // 3000000000, past a 32-bit int. A count of zero or less passes the size test, skips the loop
    // and ends at the message about missing curve data.
    const long long sections = LeadingInt(values[0]);
    const INT_PTR data = 3;
    if (lines.GetSize() - data < 3 * sections) {
        HintShow(L"读取纬地平面文件发生错误，错误原因：曲线段数据个数与第2行制定的数据个数不符\n请检查。");
        return false;
    }
    std::vector<Route> routes;
    Route current;
    // The file gives no stakes: each route's run from 0 along its elements.
    double stake = 0;
    for (long long s = 0; s < sections; ++s) {
        CStringArray rows[3];
        for (int kind = 1; kind <= 3; ++kind) {
            const int index = static_cast<int>(3 * s) + kind - 1;
            const CString& row = lines[data + index];
            importtext::SplitFields(row, rows[kind - 1]);
            CString message;
            // The code below indexes the fields without looking at their number, so all three rows
            // must pass here first.
            if (!CheckHintPmText(index, kind, rows[kind - 1], message)) {
                ShowRow(kPmRowError, message, row);
                return false;
            }
        }
        const int turn = LeadingInt(rows[0][0]);
        const double shift = Number(rows[0][1]);
        const double length = std::fabs(Number(rows[0][2]));
        double Rs = Number(rows[0][4]), Re = Number(rows[0][5]);
        if (std::fabs(Rs - kPmInfinite) <= kPmTol) Rs = kInfiniteRadius;
        if (std::fabs(Re - kPmInfinite) <= kPmTol) Re = kInfiniteRadius;
        // The radii alone decide the element type: 9999 and 400 give a spiral (2), 400 and 400 an
        // arc (1), 9999 twice a straight (0).
        const int kind = std::fabs(Rs - Re) > kPmTol ? 2 : (Rs < kPmInfinite ? 1 : 0);
        const AcGePoint3d start(Number(rows[1][1]), Number(rows[1][0]), 0);
        // The file's angle runs clockwise from north, the record's counter-clockwise from the x
        // axis: 0 becomes pi / 2, and pi becomes -pi / 2, which still has to be brought into the
        // range of one turn.
        const double direction = KV::MakeAngleIn2PI(ge::kPi / 2 - Number(rows[2][2]));

        CQxdy e;
        e.SetValue(-1, kind, Rs, Re, length, Length);
        // This has to run before the record and the tangents below, which take the end point from
        // e.
        const double endDirection = e.CalcEndPt(start, direction, turn);
        e.nIndex = -1;
        CQxData r;
        r.k = turn;
        r.dAng0 = direction;
        r.m_spt = start;
        r.m_ept = e.ept;
        r.nQxType = kind == 0 ? 0 : 10;
        r.nJdType = kind == 0 ? 0 : 1;
        r.m_qxdyArr.Add(e);
        // The tangents of a straight never meet in one point, so it gets no IP and no traverse
        // points.
        if (kind != 0) {
            AcGePoint3d ip;
            if (!TangentIp(e, direction, endDirection, ip)) {
                const int first = static_cast<int>(data + 3 * s);
                CString text;
                text.Format(L"读取纬地平面文件发生错误，错误原因：%s\n错误行数据内容：%s\n%s\n%s\n请检查。",
                            L"求取曲线交点错误", static_cast<const wchar_t*>(lines[first]),
                            static_cast<const wchar_t*>(lines[first + 1]),
                            static_cast<const wchar_t*>(lines[first + 2]));
                HintShow(text);
                return false;
            }
            r.m_traversePts.append(e.spt);
            r.m_traversePts.append(ip);
            r.m_traversePts.append(ip);
            r.m_traversePts.append(e.ept);
            r.CalcJd();
            // The turn side and the direction are the file's: an element
            // turning half a turn or more has its tangents meet behind it,
            // which CalcJd reads as the other side and the reverse direction.
            r.k = turn;
            r.dAng0 = direction;
        }
        // A sideways shift opens a new route, except at the first element. The stake must return
        // to 0 before this record takes it, while the old route is closed further down, once the
        // record has passed its check. Elements of length 100, 50 and a shifted 80 get stakes 0,
        // 100 and 0.
        if (std::fabs(shift) > road::kSamePoint && current.curves.GetSize() > 0) stake = 0;
        r.dStartStk = stake;
        stake += e.L;
        // An element turning a full turn or more, or one whose end is no
        // number, is refused with its row.
        CString reason;
        if (!CheckReadRecord(r, reason)) {
            const int first = static_cast<int>(data + 3 * s);
            CString message;
            message.Format(L"第%d行数据错误，%s!", first + 1, static_cast<const wchar_t*>(reason));
            ShowRow(kPmRowError, message, lines[first]);
            return false;
        }
        // The condition must match the one that resets the stake, or a route would begin with a
        // stake carried over from the one before.
        if (std::fabs(shift) > road::kSamePoint && current.curves.GetSize() > 0) {
            current.name.Format(L"路线%d", static_cast<int>(routes.size()) + 1);
            routes.push_back(std::move(current));
            current = Route();
        }
        current.curves.Add(r);
    }
    if (current.curves.GetSize() == 0) {
        HintShow(L"读取纬地平面文件发生错误，错误原因：没有得到曲线数据\n请检查。");
        return false;
    }
    // The loop closes a route only when the next one begins, so the last is still open here.
    current.name.Format(L"路线%d", static_cast<int>(routes.size()) + 1);
    routes.push_back(std::move(current));
    std::size_t chosen = 0;
    if (routes.size() > 1) {
        CStringArray names;
        for (const Route& route : routes)
            names.Add(route.name);
        // Names were added in route order, so the answer indexes routes directly. A negative
        // answer ends the read without a message here.
        const int index = ChooseAlignment(names);
        if (index < 0) return false;
        chosen = static_cast<std::size_t>(index);
    }
    curves.Append(routes[chosen].curves);
    return true;
}

bool CheckHintJdText(const CStringArray& values, CString& message) {
    message.Empty();
    if (values.GetSize() == 0) return false;
    int count = static_cast<int>(values.GetSize());
    // Trailing fields that are no numbers do not count; one standing between numbers stays and
    // fails the loop below.
    while (count > 0 && !KV::IsNum(values[count - 1]) && !KV::IsInt(values[count - 1]))
        --count;
    if (count <= 11) {
        message = L"数据个数必须为12个!";
        return false;
    }
    // Fields beyond the twelfth are tested too, so a negative thirteenth number is refused
    // although twelve are enough.
    for (int i = 0; i < count; ++i) {
        if (!KV::IsNum(values[i])) return Fault(message, L"第%d个数据必须为数字!", i + 1);
        if (Number(values[i]) < 0) return Fault(message, L"第%d个数据必须为非负数!", i + 1);
    }
    return true;
}

bool ReadHintJdFile(CString path, HintCurves& curves) {
    CStringArray lines;
    if (!ReadAlignmentText(path, lines) || lines.GetSize() <= 1) return false;
    CStringArray values;
    if (KVOLD::DisSpaceString(lines[1], values) < 2) {
        HintShow(L"读取纬地交点文件发生错误，错误原因：得到起始桩号失败\n请检查");
        return false;
    }
    const long long count = LeadingInt(values[0]);
    const double startStake = Number(values[1]);
    CStringArray records;
    for (INT_PTR i = 1; i < lines.GetSize();) {
        CStringArray v;
        const bool ipLine =
            KVOLD::DisSpaceString(lines[i], v) == 5 && KV::IsInt(v[0]) && LeadingInt(v[0]) == 0;
        // The line after an IP line is taken as its parameters whatever it holds and is not tested
        // as an IP line itself. An IP line that ends the file has no partner and adds nothing to
        // the count.
        if (ipLine && i + 1 < lines.GetSize()) {
            records.Add(lines[i]);
            records.Add(lines[i + 1]);
            i += 2;
        } else {
            ++i;
        }
    }
    if (records.GetSize() != 2 * count) {
        HintShow(L"读取纬地交点文件发生错误，错误原因：读取到的交点个数与第二行设定的交点个数不一致\n请检查");
        return false;
    }
    return ReadHintJdFile(records, startStake, curves);
}

bool ReadHintJdFile(const CStringArray& lines, double startStake, HintCurves& curves) {
    // The least input is a start and an end point with a parameter row each. The start point's own
    // parameter row, lines[1], is not used.
    if (lines.GetSize() < 4) return false;
    AcGePoint3d start;
    if (!IpOf(lines[0], start)) {
        CString text;
        text.Format(kJdIpError, static_cast<const wchar_t*>(lines[0]));
        HintShow(text);
        return false;
    }
    // The records after the start point, whole pairs only.
    const INT_PTR m = (lines.GetSize() - 2) / 2 * 2;
    HintCurves read;
    // E is the point reached so far and S its stake; N is the next point, seen from the current
    // one.
    AcGePoint3d E = start, N = start;
    double S = startStake;
    // With 8 rows m is 6: i = 0 and 2 are inner points that may get a curve, i = 4 is the end
    // point and gets none. With 9 rows m is still 6 and the unpaired row is ignored.
    for (INT_PTR i = 0; i < m; i += 2) {
        const CString& lineA = lines[2 + i];
        const CString& lineB = lines[2 + i + 1];
        AcGePoint3d P;
        if (!IpOf(lineA, P)) {
            CString text;
            text.Format(kJdIpError, static_cast<const wchar_t*>(lineA));
            HintShow(text);
            return false;
        }
        CStringArray b;
        KVOLD::DisSpaceString(lineB, b);
        CString message;
        if (!CheckHintJdText(b, message)) {
            ShowRow(kJdRowError, message, lineB);
            return false;
        }
        if (i < m - 3) {
            IpOf(lines[2 + i + 2], N);
            CStringArray next;
            if (KVOLD::DisSpaceString(lines[2 + i + 3], next) >= 4) {
                const double back = Number(next[3]);
                const double gap = P.distanceTo(N);
                // Moving N onto or past P would turn the exit tangent round.
                if (back >= gap) {
                    ShowRow(kJdRowError, L"第4个数据大于交点间距!", lines[2 + i + 3]);
                    return false;
                }
                // N moves towards P along their common line, so the exit direction stays and only
                // the tangent gets shorter: with a gap of 200 and a back of 50 the factor is 0.25
                // and N ends 150 from P.
                N = N - (N - P) * (back / gap);
            }
        }
        AcGePoint3d C = P;
        CQxData r;
        if (i != m - 2) {
            r.m_traversePts.append(E);
            r.m_traversePts.append(P);
            r.m_traversePts.append(P);
            r.m_traversePts.append(N);
            r.nJdType = 1;
            r.nQxType = 1;
            // The deflection, turn side and entry direction read from r below depend on this call.
            if (!r.CalcJd()) {
                HintShow(L"求取交点错误");
                return false;
            }
            const double A1 = Number(b[0]), Rs = JdRadius(Number(b[2])), R = Number(b[4]);
            const double A2 = Number(b[7]), Re = JdRadius(Number(b[9]));
            // A spiral with a parameter between the arc and a radius of 0
            // is no spiral; counted in the deflection but left out of the
            // elements, it would leave them short of the exit tangent.
            if (R > 0 && ((A1 > 0 && Rs == 0) || (A2 > 0 && Re == 0))) {
                ShowRow(kJdRowError, A1 > 0 && Rs == 0 ? L"第3个数据错误，缓和曲线的起点半径不能为0!"
                                                       : L"第10个数据错误，缓和曲线的终点半径不能为0!",
                        lineB);
                return false;
            }
            const double alpha = r.dTurnAng1;
            // A spiral left out (at most kHintNoLength long) turns nothing.
            const bool first = GetSpiralPara(A1, Rs, R, Parameter) > kHintNoLength;
            const bool last = GetSpiralPara(A2, R, Re, Parameter) > kHintNoLength;
            // A spiral between two finite radii turns only by the difference of its angles at
            // both; the angle at the arc's end alone would be too much.
            const double beta1 = first ? std::fabs(GetSpiralBeta(A1, Rs) - GetSpiralBeta(A1, R)) : 0;
            const double beta2 = last ? std::fabs(GetSpiralBeta(A2, Re) - GetSpiralBeta(A2, R)) : 0;
            // The arc gets what the spirals leave of the deflection: with alpha 0.5, both betas
            // 0.1 and R 400, Ly = 0.3 * 400 = 120.
            const double Ly = (alpha - beta1 - beta2) * R;
            // From -0.0001 to 0.0001 the arc counts as absent, not as an error: the record becomes
            // type 2 and gets no arc element.
            if (Ly < -kHintNoLength) {
                CString text;
                text.Format(L"\n 第 %d 个曲线单元不满足三单元特征,曲线长度小于0(Ly = %.4f)",
                            static_cast<int>(i / 2 + 1), Ly);
                HintShow(text);
                return false;
            }
            if (Ly <= kHintNoLength) r.nQxType = 2;
            int c = 0;
            CQxdy e;
            // c numbers only the elements present, so without an entry spiral the arc is number 1.
            if (first) r.m_qxdyArr.Add(e.SetValue(++c, 2, Rs, R, A1, Parameter));
            if (Ly > kHintNoLength) r.m_qxdyArr.Add(e.SetValue(++c, 1, R, R, Ly, Length));
            if (last) r.m_qxdyArr.Add(e.SetValue(++c, 2, R, Re, A2, Parameter));
            // With no element the IP is a plain corner: C stays at P and the straight from E runs
            // to the IP itself.
            if (c > 0) {
                double T1 = 0, T2 = 0;
                if (!r.CalcCurveT(T1, T2)) {
                    HintShow(L"不能计算单元曲线!");
                    return false;
                }
                // The last element carries -2 in place of its number, or -1 when it is the only
                // one.
                r.m_qxdyArr[c - 1].nIndex = c == 1 ? -1 : -2;
                C = P - ge::directionAt(r.dAng0) * T1;
                r.m_spt = C;
                // A positive k lowers the angle, a turn to the right: entering at pi / 2 (north)
                // with k = 1 and alpha pi / 2, the curve leaves at 0 (east).
                r.m_ept = P + ge::directionAt(r.dAng0 - r.k * alpha) * T2;
            }
        }
        // A straight or curve that is no part of a road (its end beyond one,
        // a straight longer than one) is refused with its row.
        const auto refused = [&](const CQxData& record) {
            CString reason;
            if (CheckReadRecord(record, reason)) return false;
            ShowRow(kJdRowError, reason + L"!", lineB);
            return true;
        };
        // Curves that touch get no straight between them. S is advanced before E moves, because
        // the length is measured from the old E.
        if (C.distanceTo(E) > road::kSamePoint) {
            const CQxData straight = Straight(E, C, S);
            if (refused(straight)) return false;
            read.Add(straight);
            S += E.distanceTo(C);
            E = C;
        }
        if (r.m_qxdyArr.GetSize() > 0) {
            if (refused(r)) return false;
            // The start stake has to be in place before the end stake is asked for. From 1000, a
            // straight of 200 and a curve of 150 start at 1000 and 1200 and leave S at 1350.
            r.dStartStk = S;
            S = r.GetEndStake();
            read.Add(r);
            E = r.m_ept;
        }
    }
    curves.Append(read);
    return curves.GetSize() > 0;
}

} // namespace HhQx
