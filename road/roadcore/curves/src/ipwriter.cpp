// Writing the intersection-point file.
#include "roadcore/curves/ipwriter.h"
#include "commonkit/strtools.h"

#include "roadcore/curves/alignfile.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/fiveelement.h"
#include "roadcore/curves/ipformat.h"
#include "roadcore/curves/recordcheck.h"
#include "roadstore/roadtol.h"

#include "ipreadback.h"

#include "drafting/settings.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <initializer_list>
#include <optional>
#include <vector>

namespace HhQx {

namespace {

// Two arcs whose lengths differ by less than this are equally long.
constexpr double kSameArcLength = 0.0001;

// A radius as written: every infinite one as 1e8.
double Radius(double r) {
    return IsInfinite(r) ? kInfiniteRadius : r;
}

// The point where the tangents at the ends of an element meet; false when
// they are parallel (a half or a whole turn).
bool IpWriterTangentsMeet(const CQxData& C, AcGePoint3d& ip) {
    const double end = ElementsEndDirection(C);
    return GetJd(C.m_spt, C.m_spt + ge::directionAt(C.dAng0), C.m_ept, C.m_ept + ge::directionAt(end), ip);
}

// Directions get ten decimals: six would move the point an end row's
// direction looks ahead to (100 along it) by up to 0.05 mm, and with it the
// last curve.
const wchar_t* const kDirectionFormat = L" %.10f";

// A direction as a start or angle-point row writes it: in [0, 2π), one that
// would print as 2π written as 0, which is what the rounded points read give.
double Direction(double angle) {
    const double a = KV::MakeAngleIn2PI(angle);
    constexpr double halfLastDecimal = 0.5e-10;
    return a < ge::kTwoPi - halfLastDecimal ? a : 0;
}

// A coordinate as a row writes it and a reader reads it back.
double AsWritten(double value) {
    CString text;
    text.Format(L"%f", value);
    double written = value; // not finite: "%f" gives no number
    KV::ReadPlainNumber(text, written);
    return written;
}

// The direction from one point to another as a reader computes it from the
// two as written.
double AsWrittenDirection(const AcGePoint3d& from, const AcGePoint3d& to) {
    return ge::angleOf(AsWritten(to.x) - AsWritten(from.x), AsWritten(to.y) - AsWritten(from.y));
}

CString Numbers(int kind, std::initializer_list<double> values) {
    CString row;
    row.Format(L"%d", kind);
    for (double v : values)
        row.AppendFormat(L" %f", v);
    return row;
}


// The row of a three-element curve at `ip` (kinds 1 and 11 place one IP or
// two): a plain arc, an arc with one spiral, or spiral, arc, spiral.
std::optional<CString> ThreeElementRow(int kind, std::initializer_list<double> ips,
                                       const CArray<CQxdy, const CQxdy&>& E, const wchar_t* format = L" %f") {
    const INT_PTR m = E.GetSize();
    std::vector<double> values(ips);
    const double inf = kInfiniteRadius;
    if (m == 1) {
        if (E[0].nType != 1) return std::nullopt;
        values.insert(values.end(), {inf, 0, Radius(E[0].R1), 0, inf});
    } else if (m == 2) {
        // An arc and a spiral, or two spirals meeting without an arc between
        // them (at the radius where the first ends).
        if (E[0].nType == 1)
            values.insert(values.end(), {inf, 0, Radius(E[0].R1), E[1].A, Radius(E[1].R2)});
        else if (E[1].nType == 1)
            values.insert(values.end(), {Radius(E[0].R1), E[0].A, Radius(E[1].R1), 0, inf});
        else
            values.insert(values.end(), {Radius(E[0].R1), E[0].A, Radius(E[0].R2), E[1].A, Radius(E[1].R2)});
    } else if (m >= 3) {
        values.insert(values.end(), {Radius(E[0].R1), E[0].A, Radius(E[1].R1), E[2].A, Radius(E[2].R2)});
    } else {
        return std::nullopt;
    }
    CString row;
    row.Format(L"%d", kind);
    for (double v : values)
        row.AppendFormat(format, v);
    return row;
}

// The tangents of a curve at one IP as a reader computes them from its row:
// the radii and parameters as written, its arc taking what the spirals
// leave of the deflection.
bool TangentsAsWritten(const CQxData& C, double& T1, double& T2) {
    CQxData W(C);
    CArray<CQxdy, const CQxdy&>& E = W.m_qxdyArr;
    double spirals = 0;
    for (INT_PTR i = 0; i < E.GetSize(); ++i) {
        if (E[i].nType != 2) continue;
        E[i].SetValue(E[i].nIndex, 2, AsWritten(Radius(E[i].R1)), AsWritten(Radius(E[i].R2)), AsWritten(E[i].A), Parameter);
        spirals += GetSpiralTurnAng(E[i].A, E[i].R1, E[i].R2);
    }
    for (INT_PTR i = 0; i < E.GetSize(); ++i) {
        if (E[i].nType != 1) continue;
        const double R = AsWritten(Radius(E[i].R1));
        E[i].SetValue(E[i].nIndex, 1, R, R, (W.dTurnAng1 - spirals) * R, Length);
    }
    return W.CalcCurveT(T1, T2);
}

// The row of a basic curve at one IP: six decimals where the reader's
// tangents from them stay within a point of the curve's own (an IP nearly
// half a turn away magnifies every rounding), else ten.
std::optional<CString> BasicCurveRow(int kind, const CQxData& C) {
    CQxData exact(C);
    double T1 = 0, T2 = 0, t1 = 0, t2 = 0;
    const bool finer = exact.CalcCurveT(T1, T2) && TangentsAsWritten(C, t1, t2) &&
                       !(std::fabs(T1 - t1) < road::kSamePoint && std::fabs(T2 - t2) < road::kSamePoint);
    return ThreeElementRow(kind, {C.m_jd.y, C.m_jd.x}, C.m_qxdyArr, finer ? L" %.10f" : L" %f");
}

// The rows of one record copy; false when the record has no row.
bool CurveRows(CQxData& C, CStringArray& lines) {
    const CArray<CQxdy, const CQxdy&>& E = C.m_qxdyArr;
    const INT_PTR m = E.GetSize();
    const double inf = kInfiniteRadius;
    const AcGePoint3d &jd = C.m_jd, &jd1 = C.m_jd1, &jd2 = C.m_jd2, &s = C.m_spt, &e = C.m_ept;
    switch (C.nQxType) {
    case 0:
        return true;
    case 1: {
        const std::optional<CString> row = BasicCurveRow(1, C);
        if (!row) return false;
        lines.Add(*row);
        return true;
    }
    case 2: {
        // Spirals meeting without an arc; with one between them (an
        // alignment file's kind 2) the curve is a basic curve, whose
        // tangents a reader computes as kind 1's.
        if (m < 2) return false;
        bool arc = false;
        for (INT_PTR i = 0; i < m; ++i)
            arc = arc || E[i].nType == 1;
        const std::optional<CString> row = BasicCurveRow(arc ? 1 : 2, C);
        if (!row) return false;
        lines.Add(*row);
        return true;
    }
    case 3:
        if (m < 4) return false;
        lines.Add(Numbers(3, {jd1.y, jd1.x, jd2.y, jd2.x, Radius(E[0].R1), E[0].A, Radius(E[1].R1), 0,
                              Radius(E[2].R1), E[3].A, Radius(E[3].R2)}));
        return true;
    case 4:
        if (m < 2) return false;
        lines.Add(
            Numbers(4, {jd1.y, jd1.x, jd2.y, jd2.x, inf, 0, Radius(E[0].R1), 0, Radius(E[1].R1), 0, inf}));
        return true;
    case 5:
        if (m < 5) return false;
        lines.Add(Numbers(5, {jd1.y, jd1.x, jd2.y, jd2.x, Radius(E[0].R1), E[0].A, Radius(E[1].R1), E[2].A,
                              Radius(E[3].R1), E[4].A, Radius(E[4].R2)}));
        return true;
    case 6:
    case 9: {
        if (m < 1) return false;
        CString row = Numbers(C.nQxType, {s.y, s.x, e.y, e.x, E[0].A, Radius(E[0].R1), Radius(E[0].R2)});
        row.AppendFormat(L" %d", C.k);
        lines.Add(row);
        return true;
    }
    case 7:
    case 8:
        if (m < 1 || m > 2) return false;
        for (INT_PTR i = 0; i < m; ++i) {
            const CQxdy& x = E[i];
            CString row =
                Numbers(C.nQxType, {x.spt.y, x.spt.x, x.ept.y, x.ept.x, x.A, Radius(x.R1), Radius(x.R2)});
            row.AppendFormat(L" %d", C.k);
            lines.Add(row);
        }
        return true;
    case 10: {
        if (m < 1 || (E[0].nType != 1 && E[0].nType != 2)) return false;
        // A reader leaves out an element that short: the file would lose it.
        if (!(E[0].L > kJdNoLength)) {
            acutPrintf(L"\n 曲线单元长度%.6f不大于%.4f，交点文件不能表示，未保存。", E[0].L, kJdNoLength);
            return false;
        }
        // An arc or spiral at its IP turns less than half a turn. One turning
        // more, or whose IP lies beyond the coordinates of a road (nearly
        // half a turn), is given by its ends: a spiral between two points, an
        // arc of more than half a turn as a turn-back arc with the IP behind
        // it. Exactly half a turn (its tangents parallel), or an arc of less
        // with its IP that far, is no row of the file.
        const auto near = [](const AcGePoint3d& p) {
            return std::fabs(p.x) <= road::kMostCoordinate && std::fabs(p.y) <= road::kMostCoordinate;
        };
        const bool arc = E[0].nType == 1;
        const double turning = arc ? E[0].L / E[0].R1 : GetSpiralTurnAng(E[0].A, E[0].R1, E[0].R2);
        if (turning < ge::kPi && near(jd)) {
            if (arc)
                lines.Add(Numbers(1, {jd.y, jd.x, inf, 0, Radius(E[0].R1), 0, inf}));
            else
                lines.Add(Numbers(10, {jd.y, jd.x, Radius(E[0].R1), E[0].A, Radius(E[0].R2)}));
            return true;
        }
        AcGePoint3d ip;
        if (!(turning < kMostElementTurning) || !IpWriterTangentsMeet(C, ip) || (arc && !(turning > ge::kPi && near(ip)))) {
            acutPrintf(L"\n 曲线单元转角%.6f为半周或达到一周以上，交点文件不能表示，未保存。", turning);
            return false;
        }
        if (arc) {
            lines.Add(Numbers(12, {s.y, s.x, e.y, e.x, Radius(E[0].R1), 0, ip.y, 0, ip.x}));
        } else {
            const int kind = IsInfinite(E[0].R1) || IsInfinite(E[0].R2) ? 6 : 9;
            CString row = Numbers(kind, {s.y, s.x, e.y, e.x, E[0].A, Radius(E[0].R1), Radius(E[0].R2)});
            row.AppendFormat(L" %d", C.k);
            lines.Add(row);
        }
        return true;
    }
    case 11: {
        const std::optional<CString> row = ThreeElementRow(11, {jd1.y, jd1.x, jd2.y, jd2.x}, E);
        if (!row) return false;
        lines.Add(*row);
        return true;
    }
    case 12:
        if (m == 3) {
            lines.Add(Numbers(12, {s.y, s.x, e.y, e.x, Radius(E[0].R1), E[0].A, Radius(E[1].R1), E[2].A,
                                   Radius(E[2].R2), C.dTurnAng1}));
            return true;
        }
        if (m == 1 && E[0].nType == 1) {
            lines.Add(Numbers(12, {s.y, s.x, e.y, e.x, Radius(E[0].R1), 0, jd.y, 0, jd.x}));
            return true;
        }
        return false;
    case 13:
    case 14: {
        CQxData W(C);
        if (!Fill5UnitCurveSperialData(W) || W.m_qxdyArr.GetSize() != 5) return false;
        const CArray<CQxdy, const CQxdy&>& F = W.m_qxdyArr;
        const double first = std::fabs(F[1].L - F[3].L) < kSameArcLength ? 0 : F[1].L;
        const std::initializer_list<double> tail = {Radius(F[0].R1), F[0].A, Radius(F[1].R1), F[2].A,
                                                    Radius(F[3].R1), F[4].A, Radius(F[4].R2)};
        std::vector<double> values;
        if (C.nQxType == 13)
            values = {W.m_jd.y, W.m_jd.x};
        else
            values = {W.m_spt.y, W.m_spt.x, W.m_ept.y, W.m_ept.x};
        values.insert(values.end(), tail);
        CString row;
        row.Format(L"%d", C.nQxType);
        for (double v : values)
            row.AppendFormat(L" %f", v);
        // A reader gives the second arc what the first leaves of the
        // deflection: the first's rounding moves it R2/R1 times as far (with
        // a second radius of a thousand kilometres, by millimetres). Six
        // decimals where they hold the first arc's length, else ten.
        const bool finer = AsWritten(first) != first;
        row.AppendFormat(finer ? L" %.10f" : L" %f", first);
        lines.Add(row);
        return true;
    }
    default:
        return false;
    }
}

// A written row as a reader takes it: its kind, the first point it reads
// from it (north and east as written; an end row's lever along its
// direction), the point the road has reached after it, and for a curve row
// the largest finite radius of its elements and its deflection.
struct WrittenRow {
    int kind = 0;
    AcGePoint3d first, exact, reached;
    // Where a reader gets to: a curve at its IP moves with its IP's rounding.
    AcGePoint3d reachedAsRead;
    double radius = 0;
    // For a curve of spirals only, their turning: what a deflection read
    // leaves them a reader gives to an arc, when longer than kJdNoLength.
    bool spiralsOnly = false;
    double spiralTurning = 0;
};

// A row of a curve given at its IP or IPs, whose entry direction a reader
// takes from the point before to its (first) IP.
bool AtIp(int kind) {
    return (kind >= 1 && kind <= 5) || kind == 10 || kind == 11 || kind == 13;
}

// The largest finite radius of a curve's elements: how far a change of its
// deflection moves its arcs.
double LargestRadius(const CQxData& C) {
    double largest = 0;
    for (INT_PTR i = 0; i < C.m_qxdyArr.GetSize(); ++i)
        for (double r : {C.m_qxdyArr[i].R1, C.m_qxdyArr[i].R2})
            if (r > largest && !IsInfinite(r)) largest = r;
    return largest;
}

// The rows added from `from` on: of the curve record `C`, or (C null) the
// start, angle-point or end row at the point `at` before it was written (an
// end row's lever along the exact exit direction included).
void NoteRows(const CStringArray& lines, INT_PTR from, const CQxData* C, const AcGePoint3d& at,
              std::vector<WrittenRow>& rows) {
    for (INT_PTR r = from; r < lines.GetSize(); ++r) {
        WrittenRow w;
        double north = 0, east = 0, north2 = 0, east2 = 0;
        const int read =
            std::swscanf(lines[r].GetString(), L"%d %lf %lf %lf %lf", &w.kind, &north, &east, &north2, &east2);
        w.first.set(east, north, 0);
        w.reached = w.first;
        const bool atIp = w.kind == 1 || w.kind == 2 || w.kind == 10 || w.kind == 13;
        w.exact = C ? (atIp ? C->m_jd : w.first) : at;
        if (w.kind == kJdEndRow && read >= 4) w.first += ge::directionAt(north2) * kJdEndRowLever;
        if (C) {
            const bool byEnds = (w.kind >= 6 && w.kind <= 9) || w.kind == 12 || w.kind == 14;
            w.reached = byEnds && read == 5 ? AcGePoint3d(east2, north2, 0) : C->m_ept;
            w.radius = atIp && w.kind != 10 ? LargestRadius(*C) : 0;
            w.spiralsOnly = w.radius > 0;
            for (INT_PTR i = 0; i < C->m_qxdyArr.GetSize(); ++i) {
                const CQxdy& e = C->m_qxdyArr[i];
                w.spiralsOnly = w.spiralsOnly && e.nType == 2;
                if (e.nType == 2) w.spiralTurning += GetSpiralTurnAng(e.A, e.R1, e.R2);
            }
        }
        w.reachedAsRead = atIp && C ? w.reached + (w.first - w.exact) : w.reached;
        rows.push_back(w);
    }
}

// A reader finds a curve at one IP where the line from the point before
// (where the road got to) through the IP meets the line from the IP to the
// next row's point, and takes the curve's deflection from the two, all as
// written. The file cannot hold the curve (false, with the message) where
// the lines do not meet (a nearly straight spiral with a bend at its end
// lies on the line through its IP), or where the neighbours lie so close
// that their six decimals change the deflection by more than the curve's
// arcs keep to a road's length (a flat arc of a few metres between two
// bends). A spiral at its IP takes only its side from the deflection.
bool DeflectionsKept(const std::vector<WrittenRow>& rows) {
    for (std::size_t j = 1; j + 1 < rows.size(); ++j) {
        const WrittenRow& row = rows[j];
        if (!(row.radius > 0) && row.kind != 10) continue;
        const WrittenRow &before = rows[j - 1], &next = rows[j + 1];
        AcGePoint3d meet;
        const bool meets = GetJd(before.reachedAsRead, row.first, row.first, next.first, meet);
        const double written = (row.first - before.reachedAsRead).angleTo(next.first - row.first);
        const double exact = (row.exact - before.reached).angleTo(next.exact - row.exact);
        const double moved = row.radius * std::fabs(written - exact);
        // Spirals meeting without an arc get none of more than kJdNoLength,
        // nor one so short of the deflection that it is refused.
        const bool arcGained =
            row.spiralsOnly && !(std::fabs(row.radius * (written - row.spiralTurning)) <= kJdNoLength);
        if (meets && !(moved > road::kSameLength) && !arcGained) continue;
        acutPrintf(L"\n 交点 %.6f %.6f 与相邻点的连线%s，交点文件不能表示，未保存。", row.first.y, row.first.x,
                   meets ? L"因坐标的精度使曲线改变" : L"不相交");
        return false;
    }
    return true;
}

// The rows read back as a reader reads the file (quietly) give the road the
// writer was asked to save (SameRoad), stakes included: the net under the
// per-row checks above, for what they do not model (the rounding of an IP
// and its neighbours at a radius of a thousand kilometres or far from the
// origin).
// False, with the message, where they do not.
bool ReadsBackAsSaved(const CStringArray& lines, const CArray<CQxData, const CQxData&>& curves) {
    CArray<CQxData, const CQxData&> back;
    CString code;
    if (ReadJdRows(lines, back, true, code, true) && SameRoad(curves, back)) return true;
    acutPrintf(L"\n 按写出的数据读回的路线与原路线不同，交点文件不能表示，未保存。");
    return false;
}

// The point a row leaves the road at, as written: a curve given by its ends
// or at two IPs leaves from its end or its second IP (fields 4 and 5),
// every other row from its point (fields 2 and 3).
AcGePoint3d LeavingPointAsWritten(const CString& row) {
    int kind = 0;
    double north = 0, east = 0, north2 = 0, east2 = 0;
    const int read = std::swscanf(row.GetString(), L"%d %lf %lf %lf %lf", &kind, &north, &east, &north2, &east2);
    const bool second = (kind >= 3 && kind <= 9) || kind == 11 || kind == 12 || kind == 14;
    return second && read == 5 ? AcGePoint3d(east2, north2, 0) : AcGePoint3d(east, north, 0);
}

// The direction of the straight that ends the road, from the row before it
// to its end as written; the record's own where the two points are one.
double StraightDirectionAsWritten(const CString& before, const CQxData& straight) {
    const AcGePoint3d from = LeavingPointAsWritten(before);
    const AcGePoint3d end(AsWritten(straight.m_ept.x), AsWritten(straight.m_ept.y), 0);
    if (!(from.distanceTo(end) > road::kSamePoint)) return ElementsEndDirection(straight);
    return ge::angleOf(end.x - from.x, end.y - from.y);
}

// The start row with its direction: a reader takes the direction at the
// start from the next row's point (an end row's along its direction) and
// reads the row's own only where that point is the start (a curve given by
// its ends beginning there). There it is the record's; elsewhere the one
// the two points as written give, which is what a reader makes of it and
// what the next save writes again.
CString StartRow(const WrittenRow& start, const WrittenRow& next, const CQxData& first) {
    double direction = Direction(first.dAng0);
    if (!KV::IsPointEQ(next.first, start.first))
        direction = Direction(ge::angleOf(next.first.x - start.first.x, next.first.y - start.first.y));
    CString written = Numbers(kJdStartRow, {first.m_spt.y, first.m_spt.x, first.dStartStk});
    written.AppendFormat(kDirectionFormat, direction);
    return written;
}

} // namespace

bool WriteJdFile(CString path, const CArray<CQxData, const CQxData&>& curves, const wchar_t* stakeCode) {
    const INT_PTR count = curves.GetSize();
    if (count == 0) return false;
    CStringArray lines;
    CString header;
    header.Format(L"VORL71&%s", stakeCode ? stakeCode : L"");
    lines.Add(header);
    std::vector<WrittenRow> written;
    for (INT_PTR i = 0; i < count; ++i) {
        CQxData C(curves[i]);
        if (i == 0) {
            // The start row's direction is settled once the next row is
            // written (StartRow).
            CString start = Numbers(kJdStartRow, {C.m_spt.y, C.m_spt.x, C.dStartStk});
            start.AppendFormat(kDirectionFormat, Direction(C.dAng0));
            lines.Add(start);
            NoteRows(lines, lines.GetSize() - 1, nullptr, C.m_spt, written);
        }
        const bool ipFound = C.CalcJd();
        // A block-method element whose tangents do not meet (a spiral so
        // nearly straight that they are parallel) has no IP: no row holds it.
        if (C.nQxType == 10 && !ipFound) {
            acutPrintf(L"\n 第%d个曲线单元的切线平行，没有交点，交点文件不能表示，未保存。", static_cast<int>(i) + 1);
            return false;
        }
        // A block-method element's side and start direction are its own: one
        // turning half a turn or more has its tangents meet behind it, which
        // CalcJd reads as the other side and the reverse direction. A spiral
        // given by its ends keeps its direction too: CalcJd takes it from a
        // stub of a millimetre, to a few digits at survey coordinates.
        if (C.nQxType == 10 || (C.nQxType >= 6 && C.nQxType <= 9)) {
            C.k = curves[i].k;
            C.dAng0 = curves[i].dAng0;
        }
        if (C.nQxType < 0 || C.nQxType > 14) return false;
        const INT_PTR before = lines.GetSize();
        if (!CurveRows(C, lines)) return false;
        NoteRows(lines, before, &C, C.m_jd, written);
        // An angle point before a curve at its IP: a reader takes the
        // curve's entry direction from the two points as written, and the
        // angle point's row gives that direction too, not the record's,
        // which the next save would replace by it (they differ in the ninth
        // decimal). The rows follow the header: row r is written[r - 1].
        if (before >= 2 && lines.GetSize() > before) {
            const WrittenRow &angle = written[static_cast<std::size_t>(before) - 2],
                             &curve = written[static_cast<std::size_t>(before) - 1];
            if (angle.kind == 0 && AtIp(curve.kind)) {
                CString row = Numbers(0, {angle.first.y, angle.first.x});
                row.AppendFormat(kDirectionFormat, Direction(ge::angleOf(curve.first.x - angle.first.x, curve.first.y - angle.first.y)));
                lines[before - 1] = row;
            }
        }
        if (i + 1 < count) {
            // The file goes on from where a record ends: a gap before the
            // next one would read as a straight across it.
            if (!(C.m_ept.distanceTo(curves[i + 1].m_spt) <= road::kJoinedEnds)) {
                acutPrintf(L"\n 第%d个曲线单元的终点与下一单元的起点不相连，交点文件不能表示，未保存。",
                           static_cast<int>(i) + 1);
                return false;
            }
            const double end = KV::MakeAngleIn2PI(std::fmod(ElementsEndDirection(C), ge::kTwoPi));
            const double next = Direction(curves[i + 1].dAng0);
            if (BendsBetween(C, end, curves[i + 1])) {
                // A reader takes a straight's direction from its points as
                // written: before a straight the row gives that direction,
                // not the record's, which the next save would replace by it
                // (they differ in the ninth decimal).
                const CQxData& after = curves[i + 1];
                const bool straightAfter =
                    after.nQxType == 0 && after.m_spt.distanceTo(after.m_ept) > road::kSamePoint;
                CString angle = Numbers(0, {C.m_ept.y, C.m_ept.x});
                angle.AppendFormat(kDirectionFormat, straightAfter ? Direction(AsWrittenDirection(C.m_ept, after.m_ept)) : next);
                lines.Add(angle);
                NoteRows(lines, lines.GetSize() - 1, nullptr, C.m_ept, written);
            }
        } else {
            // The direction at the end tells a reader the exit line of a
            // curve that ends the road; after a straight it is the
            // straight's direction as a reader takes it from the points as
            // written, so that the row before looks ahead along the same
            // line and the next save writes the same direction again.
            // A curve at one IP leaves the road along the line from its IP
            // to its end, as written: the direction of that line, which a
            // reader reads back from the same points, keeps the exit line
            // where the row's points put it, save after save. At two IPs the
            // curve leaves turned from the direction its first IP is reached
            // in as written (a reader takes it from the points), not from
            // the record's, which differs in the ninth decimal.
            double exit = ElementsEndDirection(C), exactExit = exit;
            if (before >= 2 && lines.GetSize() > before) {
                const WrittenRow &previous = written[static_cast<std::size_t>(before) - 2],
                                 &curve = written[static_cast<std::size_t>(before) - 1];
                const AcGePoint3d end(AsWritten(C.m_ept.x), AsWritten(C.m_ept.y), 0);
                const AcGeVector3d entry = curve.first - previous.reached, leaving = end - curve.first;
                const AcGeVector3d exactly = C.m_ept - curve.exact;
                if (curve.radius > 0 || curve.kind == 10) {
                    if (leaving.length() > road::kSamePoint) exit = ge::angleOf(leaving.x, leaving.y);
                    if (exactly.length() > road::kSamePoint) exactExit = ge::angleOf(exactly.x, exactly.y);
                } else if (AtIp(curve.kind) && entry.length() > road::kSamePoint) {
                    exit += std::remainder(ge::angleOf(entry.x, entry.y) - C.dAng0, ge::kTwoPi);
                }
            }
            if (C.nQxType == 0 && lines.GetSize() >= 2) exit = StraightDirectionAsWritten(lines[lines.GetSize() - 1], C);
            CString end = Numbers(kJdEndRow, {C.m_ept.y, C.m_ept.x});
            end.AppendFormat(kDirectionFormat, exit);
            lines.Add(end);
            NoteRows(lines, lines.GetSize() - 1, nullptr, C.m_ept + ge::directionAt(exactExit) * kJdEndRowLever,
                     written);
        }
    }
    if (lines.GetSize() >= 3 && written.size() >= 2) lines[1] = StartRow(written[0], written[1], curves[0]);
    if (!DeflectionsKept(written) || !ReadsBackAsSaved(lines, curves)) return false;
    return WriteAlignmentText(path, lines);
}

} // namespace HhQx
