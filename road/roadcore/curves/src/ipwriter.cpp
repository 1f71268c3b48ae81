// Writing the intersection-point file.
#include "roadcore/curves/ipwriter.h"

#include "roadcore/curves/alignfile.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/curvehelpers.h"
#include "roadcore/curves/fiveelement.h"
#include "roadcore/curves/ipformat.h"

#include "drafting/settings.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <vector>

namespace HhQx {

namespace {

// Two directions closer than this (as unit vectors) need no angle point.
constexpr AcGeTol kSameDirection{AcGeTol::kDefaultEqualPoint, 0.001};
// Two arcs whose lengths differ by less than this are equally long.
constexpr double kSameArcLength = 0.0001;

// A radius as written: every infinite one as 1e8.
double Radius(double r) {
    return IsInfinite(r) ? kInfiniteRadius : r;
}

// Directions get ten decimals: six would move the point an end row's
// direction looks ahead to (100 along it) by up to 0.05 mm, and with it the
// last curve.
const wchar_t* const kDirectionFormat = L" %.10f";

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
                                       const CArray<CQxdy, const CQxdy&>& E) {
    const INT_PTR m = E.GetSize();
    std::vector<double> values(ips);
    const double inf = kInfiniteRadius;
    if (m == 1) {
        if (E[0].nType != 1) return std::nullopt;
        values.insert(values.end(), {inf, 0, Radius(E[0].R1), 0, inf});
    } else if (m == 2) {
        if (E[0].nType == 1)
            values.insert(values.end(), {inf, 0, Radius(E[0].R1), E[1].A, Radius(E[1].R2)});
        else
            values.insert(values.end(), {Radius(E[0].R1), E[0].A, Radius(E[1].R1), 0, inf});
    } else if (m >= 3) {
        values.insert(values.end(), {Radius(E[0].R1), E[0].A, Radius(E[1].R1), E[2].A, Radius(E[2].R2)});
    } else {
        return std::nullopt;
    }
    CString row;
    row.Format(L"%d", kind);
    for (double v : values)
        row.AppendFormat(L" %f", v);
    return row;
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
        const std::optional<CString> row = ThreeElementRow(1, {jd.y, jd.x}, E);
        if (!row) return false;
        lines.Add(*row);
        return true;
    }
    case 2:
        if (m < 2) return false;
        lines.Add(
            Numbers(2, {jd.y, jd.x, Radius(E[0].R1), E[0].A, Radius(E[1].R1), E[1].A, Radius(E[1].R2)}));
        return true;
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
    case 10:
        if (m < 1) return false;
        if (E[0].nType == 2) {
            lines.Add(Numbers(10, {jd.y, jd.x, Radius(E[0].R1), E[0].A, Radius(E[0].R2)}));
            return true;
        }
        if (E[0].nType == 1) {
            lines.Add(Numbers(1, {jd.y, jd.x, inf, 0, Radius(E[0].R1), 0, inf}));
            return true;
        }
        return false;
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
                                                    Radius(F[3].R1), F[4].A, Radius(F[4].R2), first};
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
        lines.Add(row);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

bool WriteJdFile(CString path, const CArray<CQxData, const CQxData&>& curves, const wchar_t* stakeCode) {
    const INT_PTR count = curves.GetSize();
    if (count == 0) return false;
    CStringArray lines;
    CString header;
    header.Format(L"VORL71&%s", stakeCode ? stakeCode : L"");
    lines.Add(header);
    for (INT_PTR i = 0; i < count; ++i) {
        CQxData C(curves[i]);
        if (i == 0) {
            CString start = Numbers(kJdStartRow, {C.m_spt.y, C.m_spt.x, C.dStartStk});
            start.AppendFormat(kDirectionFormat, C.dAng0);
            lines.Add(start);
        }
        C.CalcJd();
        if (C.nQxType < 0 || C.nQxType > 14) return false;
        if (!CurveRows(C, lines)) return false;
        if (i + 1 < count) {
            const double end = KV::MakeAngleIn2PI(std::fmod(ElementsEndDirection(C), ge::kTwoPi));
            const double next = curves[i + 1].dAng0;
            if (!ge::directionAt(end).isCodirectionalTo(ge::directionAt(next), kSameDirection)) {
                CString angle = Numbers(0, {C.m_ept.y, C.m_ept.x});
                angle.AppendFormat(kDirectionFormat, next);
                lines.Add(angle);
            }
        } else {
            CString end = Numbers(kJdEndRow, {C.m_ept.y, C.m_ept.x});
            end.AppendFormat(kDirectionFormat, ElementsEndDirection(C));
            lines.Add(end);
        }
    }
    return WriteAlignmentText(path, lines);
}

} // namespace HhQx
