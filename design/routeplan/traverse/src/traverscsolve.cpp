// The S/C pair for one value of the dragged parameter: the dragged curve by
// its drag mode, then the other curve from the length left on the common
// tangent, both on copies.
#include "routeplan/traverse/traverscjig.h"

#include "routeplan/curves/solvers.h"

#include "roadcore/curves/curveformulas.h"

#include "commonkit/debugtrace.h"

#include "ge/planegeom.h"
#include "mfc/exceptions.h"

#include <cmath>

using HhQx::CQxData;
using HhQx::CQxdy;

namespace {

constexpr double kStraight = HhQx::kInfiniteRadius;
// An element no longer than this has no length (an arc that the spirals
// fill to rounding).
constexpr double kEmptyLength = 1e-9;

// The element at i, or the invalid-argument failure.
CQxdy& At(CQxData& curve, INT_PTR i) {
    // Throws instead of returning a failure, so callers can use the element without a test of
    // their own.
    if (i < 0 || i >= curve.m_qxdyArr.GetSize()) AfxThrowInvalidArgException();
    return curve.m_qxdyArr[i];
}

// The index 0 is a placeholder until Renumber runs.
CQxdy ZeroSpiral(double r1, double r2) {
    CQxdy spiral;
    spiral.SetValue(0, 2, r1, r2, 0, HhQx::Parameter);
    return spiral;
}

// Spiral–arc–spiral with zero spirals of the radius R where the arc lacks
// them (R: the arc's own radius when not given).
void CompleteToThree(CQxData& curve, double radius = -1) {
    // Lets later code address entry spiral, arc and exit spiral as elements 0, 1 and 2. A lone arc
    // of radius 300 gains a zero spiral from straight to 300 before it and one from 300 to
    // straight after it. A given radius goes to the added spirals alone; the arc keeps its own
    // until the caller changes it.
    CArray<CQxdy, const CQxdy&>& e = curve.m_qxdyArr;
    if (e.GetSize() == 1) {
        const double R = radius > 0 ? radius : e[0].R1;
        e.InsertAt(0, ZeroSpiral(kStraight, R));
        e.Add(ZeroSpiral(R, kStraight));
    } else if (e.GetSize() == 2 && e[0].nType == 1) {
        const double R = radius > 0 ? radius : e[0].R1;
        e.InsertAt(0, ZeroSpiral(kStraight, R));
    } else if (e.GetSize() == 2 && e[1].nType == 1) {
        const double R = radius > 0 ? radius : e[1].R1;
        e.Add(ZeroSpiral(R, kStraight));
    }
    // Reached with an empty list, a lone element that was completed, or a pair without an arc;
    // whatever is still short of three cannot be addressed by position.
    if (e.GetSize() < 3) AfxThrowInvalidArgException();
}

// Numbers from 1 and marks the last element with -2, or -1 when it is alone. Needed after elements
// were inserted or removed, since the mark must sit on the new last one.
void Renumber(CQxData& curve) {
    const INT_PTR n = curve.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < n; ++i)
        curve.m_qxdyArr[i].nIndex = static_cast<int>(i + 1);
    if (n > 0) curve.m_qxdyArr[n - 1].nIndex = n == 1 ? -1 : -2;
}

// Works from A and the two radii, not from the length, so SetLength or SetParameter must have run
// after a radius change.
double SpiralTurn(const CQxdy& e) {
    return HhQx::GetSpiralTurnAng(e.A, e.R1, e.R2);
}

// A spiral given its length: A from the length at its own radii.
void SetLength(CQxdy& e, double length) {
    // The radii must be final before this call, because A is derived from them: a length of 100 at
    // an inner radius of 400 gives A = 200.
    e.L = length;
    e.A = HhQx::GetSpiralPara(length, e.R1, e.R2, HhQx::Length);
}
// A spiral given A: the length from A.
void SetParameter(CQxdy& e, double A) {
    e.A = A;
    e.L = HhQx::GetSpiralPara(A, e.R1, e.R2, HhQx::Parameter);
}

// Where the arc and its neighbouring spirals sit in the element list.
struct Layout {
    // Positions of -1 mean there is no such element. They hold as long as nothing is inserted into
    // or removed from the list.
    INT_PTR arc = -1, before = -1, after = -1;
    int arcs = 0;
};

// The first arc is the one described; arcs counts them all, so that callers can refuse a curve
// with more than one.
Layout LayoutOf(const CQxData& curve) {
    Layout l;
    const INT_PTR n = curve.m_qxdyArr.GetSize();
    for (INT_PTR i = 0; i < n; ++i) {
        if (curve.m_qxdyArr[i].nType != 1) continue;
        ++l.arcs;
        if (l.arc < 0) l.arc = i;
    }
    if (l.arc > 0 && curve.m_qxdyArr[l.arc - 1].nType == 2) l.before = l.arc - 1;
    if (l.arc >= 0 && l.arc + 1 < n && curve.m_qxdyArr[l.arc + 1].nType == 2) l.after = l.arc + 1;
    return l;
}

double SumOfSpiralTurns(const CQxData& curve, const Layout& l) {
    double sum = 0;
    if (l.before >= 0) sum += SpiralTurn(curve.m_qxdyArr[l.before]);
    if (l.after >= 0) sum += SpiralTurn(curve.m_qxdyArr[l.after]);
    return sum;
}

// The arc and the spirals' inner ends take the radius R; the spirals keep
// their length (keepA false) or their parameter.
void SetRadius(CQxData& curve, const Layout& l, double R, bool keepA) {
    // With R going from 400 to 500, a spiral of length 100 and A = 200 shortens to 80 if A is
    // kept, or takes A = 223.6 if the length is kept.
    if (l.arc < 0) return;
    CQxdy& arc = curve.m_qxdyArr[l.arc];
    arc.R1 = arc.R2 = R;
    for (INT_PTR i : {l.before, l.after}) {
        if (i < 0) continue;
        // The spiral before the arc meets it at its end and the one after it at its start, so the
        // radius goes to R2 or R1 accordingly. It must be set before the other value is recomputed
        // from the radii.
        CQxdy& s = curve.m_qxdyArr[i];
        (i == l.before ? s.R2 : s.R1) = R;
        if (keepA)
            SetParameter(s, s.A);
        else
            SetLength(s, s.L);
    }
}

// The arc's length from the turn the spirals leave it.
void FitArc(CQxData& curve, const Layout& l, double sumBeta) {
    // Must follow the last change of radius or spirals. With R = 400, a turn of 0.5 and 0.25 taken
    // by the spirals, the arc is 100 long. A sumBeta above the turn would make it negative, so
    // callers check that first.
    if (l.arc < 0) return;
    CQxdy& arc = curve.m_qxdyArr[l.arc];
    arc.L = arc.R1 * (curve.dTurnAng1 - sumBeta);
}

// The longest tangents the traverse lines allow at the IP.
bool TangentRoom(const CQxData& curve, double& room1, double& room2) {
    if (curve.m_traversePts.length() < 4) return false;
    room1 = curve.m_jd.distanceTo(curve.m_traversePts[0]);
    room2 = curve.m_jd.distanceTo(curve.m_traversePts[3]);
    return true;
}

// The dragged curve by its mode; false refuses the value.
bool ApplyMode(CQxData& work, int mode, int dragType, bool symmetric, double v, double ipDistance) {
    // The mode decides whether v is a spiral value, a radius, a tangent or an external distance.
    // The curve must already have its three elements. It may be partly changed when false comes
    // back, so the caller passes a copy.
    const double alpha = work.dTurnAng1;
    Layout l = LayoutOf(work);
    const double Ls1 = At(work, 0).L, Ls2 = At(work, 2).L, R = At(work, 1).R1;

    if (mode == SC_SPIRAL) {
        INT_PTR spirals[2] = {-1, -1};
        int count = 0;
        for (INT_PTR i = 0; i < work.m_qxdyArr.GetSize(); ++i)
            if (work.m_qxdyArr[i].nType == 2) {
                if (count < 2) spirals[count] = i;
                ++count;
            }
        if (count != 2) return false;
        // The drag type answers two questions: which of the two spirals is dragged, and whether v
        // is its parameter or its length.
        const bool first = dragType == SC_DRAG_A1 || dragType == SC_DRAG_LS1;
        const bool byA = dragType == SC_DRAG_A1 || dragType == SC_DRAG_A2;
        const INT_PTR i = first ? spirals[0] : spirals[1];
        auto set = [&](CQxdy& e) { byA ? SetParameter(e, v) : SetLength(e, v); };
        set(At(work, i));
        // The partner spiral lies on the other side of the arc, two places away: 0 pairs with 2.
        if (symmetric) set(At(work, first ? i + 2 : i - 2));
        const double sum = SumOfSpiralTurns(work, l);
        if (alpha - sum < kScTol) return false;
        FitArc(work, l, sum);
        return true;
    }
    if (mode == SC_RADIUS_KEEP_A || mode == SC_RADIUS_KEEP_LS) {
        if (mode == SC_RADIUS_KEEP_LS && l.arcs != 1) return false;
        SetRadius(work, l, v, mode == SC_RADIUS_KEEP_A);
        const double sum = SumOfSpiralTurns(work, l);
        // With A kept, some turn must remain for the arc. With lengths kept, the spirals may take
        // all of it: at a turn of 0.5, two spirals of 100 at R = 200 turn 0.25 each, which is
        // accepted with an empty arc.
        if (mode == SC_RADIUS_KEEP_A ? alpha - sum < kScTol : sum - alpha > kScTol) return false;
        FitArc(work, l, sum);
        return true;
    }

    // The control methods: one value solved, then the radius or the spirals
    // updated.
    double r = R, a = Ls1, b = Ls2;
    // The flags record which values the solver replaced, so that the rest of the curve is left as
    // it was.
    bool newRadius = false, newFirst = false, newSecond = false;
    int found = 0;
    // The solver numbers mean the same as in SolveSegment, and the T2 cases again pass the lengths
    // in swapped order.
    switch (mode) {
    case SC_T_LS:
        found = SolveSymCurveByT(v, alpha, 0, r, a, 1e30);
        newRadius = true;
        break;
    case SC_T_R:
        r = At(work, 0).R2;
        found = SolveSymCurveByT(v, alpha, 1, r, a, ipDistance);
        b = a;
        newFirst = newSecond = true;
        break;
    case SC_T1_LS1_LS2:
        found = SolveUnsymCurveByT(v, alpha, 0, r, a, b);
        newRadius = true;
        break;
    case SC_T1_LS1_R:
        found = SolveUnsymCurveByT(v, alpha, 2, r, a, b);
        newSecond = true;
        break;
    case SC_T1_LS2_R:
        found = SolveUnsymCurveByT(v, alpha, 1, r, a, b);
        newFirst = true;
        break;
    case SC_T2_LS1_LS2:
        found = SolveUnsymCurveByT(v, alpha, 0, r, b, a);
        newRadius = true;
        break;
    case SC_T2_LS1_R:
        found = SolveUnsymCurveByT(v, alpha, 1, r, b, a);
        newSecond = true;
        break;
    case SC_T2_LS2_R:
        found = SolveUnsymCurveByT(v, alpha, 2, r, b, a);
        newFirst = true;
        break;
    case SC_E_LS:
        found = SolveSymCurveByE(v, alpha, 0, r, a);
        newRadius = true;
        break;
    case SC_E_R:
        r = At(work, 0).R2;
        found = SolveSymCurveByE(v, alpha, 1, r, a);
        b = a;
        newFirst = newSecond = true;
        break;
    case SC_E_LS1_LS2: {
        double first = Ls1, second = Ls2;
        // The current radius goes into the search here, whereas SolveSegment starts it from 1.
        r = HhqxGlobe::aitjin(HhqxGlobe::eFUN3, kScTol, 1000, r, first, second, v, alpha, 1, R);
        found = std::fabs(r) < kScTol ? 0 : 1;
        newRadius = true;
        break;
    }
    case SC_E_LS1_R:
        r = At(work, 0).R2;
        found = SolveUnsymCurveByE(v, r, alpha, 2, a, b);
        newSecond = true;
        break;
    case SC_E_LS2_R:
        found = SolveUnsymCurveByE(v, r, alpha, 1, a, b);
        newFirst = true;
        break;
    default:
        return false;
    }
    // SetRadius and FitArc treat a single arc, so a curve with several is refused even when the
    // equation was solved.
    if (found <= 0 || l.arcs != 1) return false;
    // The radius comes first because SetLength derives A from the radii in place at that moment.
    if (newRadius) SetRadius(work, l, r, false);
    if (newFirst && l.before >= 0) SetLength(work.m_qxdyArr[l.before], a);
    if (newSecond && l.after >= 0) SetLength(work.m_qxdyArr[l.after], b);
    const double sum = SumOfSpiralTurns(work, l);
    // Spirals that exactly use up the turn are accepted; the arc then has zero length and
    // DropEmpty removes it.
    if (sum - alpha > kScTol) return false;
    FitArc(work, l, sum);
    return true;
}

// Elements without length go; false when nothing is left.
bool DropEmpty(CQxData& curve) {
    // Runs backwards so that a removal does not shift elements still to be visited. Renumber then
    // puts the end mark on the element that is now last.
    for (INT_PTR i = curve.m_qxdyArr.GetSize() - 1; i >= 0; --i)
        if (!(curve.m_qxdyArr[i].L > kEmptyLength)) curve.m_qxdyArr.RemoveAt(i);
    if (curve.m_qxdyArr.GetSize() == 0) return false;
    Renumber(curve);
    return true;
}

} // namespace

// Everything is worked out on copies, and both curves are assigned together at the end. Any
// refused value therefore leaves the last valid pair in place during the drag.
bool CTraverSCJig::CalcCurveT(double value) {
    CQxData work = m_curve;
    CompleteToThree(work);
    if (!ApplyMode(work, m_dragMode, m_dragType, m_symmetric != 0, value, m_ipDistance)) return false;
    // Read before DropEmpty, which may remove the arc or the spiral in front of it and so shift
    // position 1.
    const double radius = At(work, 1).R1;
    if (!DropEmpty(work)) return false;

    double T1 = 0, T2 = 0;
    if (!work.CalcCurveT(T1, T2)) {
        DebugPrintf(L"\nCalcCurveT() = false");
        return false;
    }
    work.m_spt = work.m_jd - ge::directionAt(work.dAng0) * T1;
    double room1 = 0, room2 = 0;
    if (!TangentRoom(work, room1, room2)) return false;
    if (T1 - room1 > kScTol) {
        DebugPrintf(L"\nT1=%.3f,Tmax1=%.3f,切线1长度超出允许的最大长度", T1, room1);
        return false;
    }
    if (T2 - room2 > kScTol) {
        DebugPrintf(L"\nT2=%.3f,Tmax2=%.3f,切线2长度超出允许的最大长度", T2, room2);
        return false;
    }

    // The other curve takes what is left of the common tangent.
    CQxData other = m_otherCurve;
    // The first curve reaches towards its partner with T2, the second with T1. With 300 between
    // the IPs and T2 = 180, the other curve gets a tangent of 120.
    const double Tc = m_ipDistance - (m_curveIndex == 0 ? T2 : T1);
    double Ro = m_otherRadius;
    // The same ratio as in SolveSegment, first radius over second: dragging the first curve to 300
    // at a ratio of 1.5 gives the second 200.
    if (m_ratioSwitch != 0 && m_ratio > kScTol) Ro = m_curveIndex == 0 ? radius / m_ratio : radius * m_ratio;
    if (Tc < kScTol) {
        DebugPrintf(L"\n扩展:dT1x=%f", Tc);
        return false;
    }
    // Completed with the new radius so that the added spirals already match the arc set below.
    CompleteToThree(other, Ro);
    const double alphaO = other.dTurnAng1;
    double R = Ro, Ls = other.m_qxdyArr[0].L;
    if (SolveSymCurveByT(Tc, alphaO, 1, R, Ls, m_ipDistance) <= 0) {
        DebugPrintf(L"\n扩展:T_control_sym() 计算失败!");
        return false;
    }
    // Two equal spirals take Ls/2 of arc length each: Ro = 200, a turn of 0.5 and Ls = 60 leave
    // 40.
    const double arcLength = Ro * alphaO - Ls;
    if (arcLength <= kScTol) {
        DebugPrintf(L"\n扩展:dLy=%f", arcLength);
        return false;
    }
    // CompleteToThree lets longer lists through, while the code below fills exactly entry, arc and
    // exit by position.
    if (other.m_qxdyArr.GetSize() != 3) return false;
    const double A = std::sqrt(Ls * Ro);
    CQxdy& entry = other.m_qxdyArr[0];
    CQxdy& exit = other.m_qxdyArr[2];
    entry.A = exit.A = A;
    entry.L = exit.L = Ls;
    entry.R2 = exit.R1 = Ro;
    // Must come after the spirals' new parameter and radii, because SpiralTurn reads those.
    const double arcTurn = alphaO - SpiralTurn(entry) - SpiralTurn(exit);
    if (arcTurn < kScTol) return false;
    CQxdy& arc = other.m_qxdyArr[1];
    arc.R1 = arc.R2 = Ro;
    arc.L = Ro * arcTurn;
    Renumber(other);

    double T1o = 0, T2o = 0;
    if (!other.CalcCurveT(T1o, T2o)) {
        DebugPrintf(L"\n扩展:CalcCurveT() 失败");
        return false;
    }
    double roomO1 = 0, roomO2 = 0;
    if (!TangentRoom(other, roomO1, roomO2)) return false;
    if (T1o - roomO1 > kScTol) {
        DebugPrintf(L"\n扩展:[%f %f]", T1o, roomO1);
        return false;
    }
    if (T2o - roomO2 > kScTol) {
        DebugPrintf(L"\n扩展:[%f %f]", T2o, roomO2);
        return false;
    }
    other.m_spt = other.m_jd - ge::directionAt(other.dAng0) * T1o;

    work.CalcEndPt();
    other.CalcEndPt();
    // The two ends that face each other on the common tangent: end of the first curve and start of
    // the second. A gap above the tolerance means the pair is not continuous, and the value is
    // refused.
    const AcGePoint3d& a = m_curveIndex == 0 ? work.m_ept : work.m_spt;
    const AcGePoint3d& b = m_curveIndex == 0 ? other.m_spt : other.m_ept;
    if (a.distanceTo(b) > kScTol) return false;
    m_curve = work;
    m_otherCurve = other;
    return true;
}
