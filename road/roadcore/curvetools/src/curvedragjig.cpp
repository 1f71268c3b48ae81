// The common frame of a curve recomputation and the intersection-point
// modes 0 to 16: the curve is brought to its full element pattern, the
// mode's rule applied, empty spirals dropped, the roles renumbered and the
// result checked against its intersection point before it is stored.
#include "roadcore/curvetools/curvedragjig.h"

#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/fiveelement.h"
#include "roadcore/curvetools/curvepreview.h"

#include "commonkit/debugtrace.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>

using HhQx::CQxData;
using HhQx::CQxdy;
using HhQx::kInfiniteRadius;

namespace {

using ge::kPi;
// The smallest tangent length a T1/T2 drag works from.
constexpr double kMinTangent = 0.001;
// How far below zero a unit curve's arc length may come out (rounding).
constexpr double kArcLengthSlack = 1e-5;
// The compound-curve fit check's smallest shift, tangent and arc length left.
constexpr double kFitTol = 0.0001;

// The helpers tell elements apart by nType alone: 1 is an arc, 2 a spiral. An element of any other
// type fails both tests, and the loops below pass over it.
bool IsArc(const CQxdy& e) {
    return e.nType == 1;
}
bool IsSpiral(const CQxdy& e) {
    return e.nType == 2;
}

// L and A are both 0, so the placeholder takes up no length until a mode puts a value on it. Tidy
// drops the ones still empty, except on type 12.
CQxdy EmptySpiral(int role, double r1, double r2) {
    CQxdy e;
    e.nIndex = role;
    e.nType = 2;
    e.R1 = r1;
    e.R2 = r2;
    e.L = 0;
    e.A = 0;
    return e;
}

// The part of the deflection this spiral uses up. The modes sum it over the spirals and give the
// arcs what is left.
double TurnOf(const CQxdy& e) {
    return HhQx::GetSpiralTurnAng(e.A, e.R1, e.R2);
}

// A spiral whose radii changed keeps its parameter (Parameter) or its
// length (Length).
void KeepSpiral(CQxdy& e, int para) {
    // `para` names the quantity that is kept, and GetSpiralPara returns the other one. Both radii
    // are read here, so the caller must write the new radius into R1 or R2 first.
    if (para == HhQx::Parameter)
        e.L = HhQx::GetSpiralPara(e.A, e.R1, e.R2, HhQx::Parameter);
    else
        e.A = HhQx::GetSpiralPara(e.L, e.R1, e.R2, HhQx::Length);
}

// Every spiral position present: the missing spirals inserted with length
// 0. False for a compound curve whose elements are not the kind's.
bool CompletePattern(CQxData& w) {
    auto& list = w.m_qxdyArr;
    const int n = static_cast<int>(list.GetSize());
    switch (w.nQxType) {
    case 1:
        // A lone arc becomes spiral, arc, spiral with roles 1, 2, −2. That lets a later drag put a
        // value on a spiral that had no length before.
        if (n == 1 && IsArc(list[0])) {
            const double R = list[0].R1;
            list[0].nIndex = 2;
            list.InsertAt(0, EmptySpiral(1, kInfiniteRadius, R));
            list.Add(EmptySpiral(-2, R, kInfiniteRadius));
        } else if (n == 2 && IsArc(list[0])) {
            list[0].nIndex = 2;
            list.InsertAt(0, EmptySpiral(1, kInfiniteRadius, list[0].R1));
        } else if (n == 2 && IsArc(list[1])) {
            list[1].nIndex = 2;
            list.Add(EmptySpiral(-2, list[1].R1, kInfiniteRadius));
        }
        // Any other pattern of a basic curve, the full three elements included, passes unchanged.
        return true;
    case 4: {
        if (n != 2 || !IsArc(list[0]) || !IsArc(list[1])) return false;
        // Both radii are read before the insertions move the indices.
        const double Ra = list[0].R1, Rb = list[1].R1;
        list[0].nIndex = 2;
        list[1].nIndex = 4;
        // The middle spiral goes in before the leading one. After an insertion at 0, index 1 would
        // lie ahead of the first arc instead of between the two arcs.
        list.InsertAt(1, EmptySpiral(3, Ra, Rb));
        list.InsertAt(0, EmptySpiral(1, kInfiniteRadius, Ra));
        list.Add(EmptySpiral(-2, Rb, kInfiniteRadius));
        return true;
    }
    case 3:
        // Type 3 brings its two outer spirals and lacks only the middle one, so exactly four
        // elements are required. The last two move on to roles 4 and −2 to leave role 3 free.
        if (n != 4 || !IsSpiral(list[0]) || !IsArc(list[1]) || !IsArc(list[2]) || !IsSpiral(list[3]))
            return false;
        list[2].nIndex = 4;
        list[3].nIndex = -2;
        list.InsertAt(2, EmptySpiral(3, list[1].R1, list[2].R1));
        return true;
    case 13:
    case 14:
        return HhQx::Fill5UnitCurveSperialData(w);
    default:
        return true;
    }
}

// Drops the elements without length (kept for the turn-back unit curve)
// and numbers the roles 1, 2, ... with −2 last (−1 alone).
bool Tidy(CQxData& w) {
    auto& list = w.m_qxdyArr;
    if (w.nQxType != 12) {
        // Runs backwards so that a removal does not shift an element still to be tested. The
        // negated comparison also removes negative lengths, such as an arc that UnitArcLength let
        // through just below zero, and NaN.
        for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
            if (!(list[i].L > 0)) list.RemoveAt(i);
    }
    const int n = static_cast<int>(list.GetSize());
    if (n == 0) return false;
    // Spiral, arc, spiral with an empty last spiral leaves two elements, numbered 1 and −2. A lone
    // arc ends as −1.
    for (int i = 0; i < n; ++i)
        list[i].nIndex = i + 1;
    list[n - 1].nIndex = n == 1 ? -1 : -2;
    return true;
}

// Gates the CheckQxData call in GetNewQxData. Type 0 cannot come from there, because types below 1
// are refused at its start.
bool ChecksFit(int type) {
    return (type >= 0 && type <= 4) || type == 13 || type == 14;
}

// Index of the first arc, −1 without.
int FirstArc(const CQxData& w) {
    for (int i = 0; i < w.m_qxdyArr.GetSize(); ++i)
        if (IsArc(w.m_qxdyArr[i])) return i;
    return -1;
}

// Mode 0: one spiral of a basic curve takes the value, the arc the rest.
bool SpiralOfBasic(CQxData& w, double value, int dragType) {
    auto& list = w.m_qxdyArr;
    int spirals = 0, arc = -1;
    double turned = 0;
    for (int i = 0; i < list.GetSize(); ++i) {
        CQxdy& e = list[i];
        if (IsArc(e)) arc = i;
        if (!IsSpiral(e)) continue;
        ++spirals;
        // dragType picks both the spiral and the quantity: 5 and 7 set A of the first and second
        // spiral, 2 and 3 set their length. The partner quantity follows at once, so TurnOf below
        // already sees the changed spiral.
        if ((spirals == 1 && dragType == 5) || (spirals == 2 && dragType == 7)) {
            e.A = value;
            e.L = HhQx::GetSpiralPara(e.A, e.R1, e.R2, HhQx::Parameter);
        } else if ((spirals == 1 && dragType == 2) || (spirals == 2 && dragType == 3)) {
            e.L = value;
            e.A = HhQx::GetSpiralPara(e.L, e.R1, e.R2, HhQx::Length);
        }
        turned += TurnOf(e);
    }
    if (spirals != 2 || arc < 0) return false;
    // The arc turns whatever the two spirals leave. With a deflection of 1.0, spirals turning 0.2
    // each and a radius of 100, the arc is 100 × 0.6 = 60 long.
    list[arc].L = list[arc].R1 * (w.dTurnAng1 - turned);
    return true;
}

// Modes 1 and 2: the first arc takes the radius; its neighbouring spirals
// keep A (1) or their length (2).
bool RadiusOfBasic(CQxData& w, double value, bool keepLength) {
    auto& list = w.m_qxdyArr;
    const int arc = FirstArc(w);
    if (arc < 0) return false;
    list[arc].R1 = list[arc].R2 = value;
    const int para = keepLength ? HhQx::Length : HhQx::Parameter;
    double turned = 0;
    // The spiral's end at the arc takes the new radius before KeepSpiral runs, so that the
    // curvature stays continuous and the recomputed value belongs to the new radius.
    if (arc > 0 && IsSpiral(list[arc - 1])) {
        list[arc - 1].R2 = value;
        KeepSpiral(list[arc - 1], para);
        turned += TurnOf(list[arc - 1]);
    }
    if (arc + 1 < list.GetSize() && IsSpiral(list[arc + 1])) {
        list[arc + 1].R1 = value;
        KeepSpiral(list[arc + 1], para);
        turned += TurnOf(list[arc + 1]);
    }
    // A rest of exactly 0 is accepted in both variants: the arc gets length 0 and Tidy drops it.
    // Keeping the lengths also requires that the curve has exactly one arc.
    const double rest = w.dTurnAng1 - turned;
    if (keepLength) {
        int arcs = 0;
        for (int i = 0; i < list.GetSize(); ++i)
            arcs += IsArc(list[i]) ? 1 : 0;
        if (arcs != 1 || turned > w.dTurnAng1) return false;
    } else if (rest < 0) {
        return false;
    }
    list[arc].L = value * rest;
    return true;
}

// Mode 3: one spiral of a convex curve takes the value, the other the rest.
bool SpiralOfConvex(CQxData& w, double value, int dragType) {
    auto& list = w.m_qxdyArr;
    if (w.nQxType != 2 || list.GetSize() != 2) return false;
    const bool first = dragType == 5 || dragType == 2;
    if (!first && dragType != 7 && dragType != 3) return false;
    // dragType 5 and 2 set the first spiral, 7 and 3 the second. References are taken so that the
    // rest of the method need not know which side was dragged.
    CQxdy& set = list[first ? 0 : 1];
    CQxdy& other = list[first ? 1 : 0];
    if (dragType == 5 || dragType == 7) {
        set.A = value;
        set.L = HhQx::GetSpiralPara(set.A, set.R1, set.R2, HhQx::Parameter);
    } else {
        set.L = value;
        set.A = HhQx::GetSpiralPara(set.L, set.R1, set.R2, HhQx::Length);
    }
    // There is no arc to take up a difference, so the other spiral must turn all that the set one
    // leaves. A set spiral that turns more than the deflection is refused.
    const double rest = w.dTurnAng1 - TurnOf(set);
    if (rest < 0) return false;
    // A spiral that starts straight turns L / (2R), so L = 2R × rest, with R read at the joint of
    // the two spirals. For a deflection of 0.8, a set spiral turning 0.3 and R = 100, the other
    // becomes 2 × 100 × 0.5 = 100 long.
    other.L = 2 * (first ? other.R1 : other.R2) * rest;
    other.A = HhQx::GetSpiralPara(other.L, other.R1, other.R2, HhQx::Length);
    return true;
}

// Mode 4: both spirals of a convex curve symmetric for the new radius.
bool RadiusOfConvex(CQxData& w, double value) {
    auto& list = w.m_qxdyArr;
    if (w.nQxType != 2 || list.GetSize() != 2) return false;
    list[0].R2 = value;
    list[1].R1 = value;
    for (int i = 0; i < 2; ++i) {
        // Each spiral turns half the deflection, so L = R × deflection, and A² = R × L gives this
        // A. With R = 100 and a deflection of 0.64, A is 80 and L is 64, and each spiral turns
        // 0.32.
        list[i].A = value * std::sqrt(w.dTurnAng1);
        list[i].L = HhQx::GetSpiralPara(list[i].A, list[i].R1, list[i].R2, HhQx::Parameter);
    }
    return true;
}

// Modes 7 and 8: the whole curve scaled to the new entry or exit tangent.
bool ScaleToTangent(CQxData& w, double value, bool entry) {
    if (value < kMinTangent) return false;
    double T1 = 0, T2 = 0;
    if (!w.CalcCurveT(T1, T2)) return false;
    const double T = entry ? T1 : T2;
    // The measured tangent is the divisor of the scale factor, so a tangent near zero is refused
    // as well as a small target.
    if (std::fabs(T) < kMinTangent) return false;
    // Radii, lengths and A share one factor, so all angles stay and the curve keeps its shape. A
    // tangent of 50 dragged to 75 gives f = 1.5: radius 200 becomes 300 and length 60 becomes 90.
    const double f = std::fabs(value / T);
    for (int i = 0; i < w.m_qxdyArr.GetSize(); ++i) {
        CQxdy& e = w.m_qxdyArr[i];
        // An infinite radius marks a straight end and must stay exactly that, so it is not scaled.
        // A finite one is capped so that it cannot grow past the marker.
        if (!HhQx::IsInfinite(e.R1)) e.R1 = std::min(e.R1 * f, kInfiniteRadius);
        if (!HhQx::IsInfinite(e.R2)) e.R2 = std::min(e.R2 * f, kInfiniteRadius);
        e.L *= f;
        e.A *= f;
    }
    return true;
}

// Modes 9 to 11 on a compound curve.
bool ParamOfCompound(CQxData& w, double value, int mode, int dragType, int para) {
    auto& list = w.m_qxdyArr;
    const int n = static_cast<int>(list.GetSize());
    int arcs = 0, spirals = 0;
    for (int i = 0; i < n; ++i) {
        CQxdy& e = list[i];
        if (IsArc(e)) {
            ++arcs;
            // For arcs, dragType 6 and 8 set the radius of the first and second, 11 and 12 the
            // length. A new radius also goes to the touching end of both neighbouring spirals,
            // which then keep A or length as `para` says.
            if ((arcs == 1 && dragType == 6) || (arcs == 2 && dragType == 8)) {
                e.R1 = e.R2 = value;
                if (i > 0 && IsSpiral(list[i - 1])) {
                    list[i - 1].R2 = value;
                    KeepSpiral(list[i - 1], para);
                }
                if (i + 1 < n && IsSpiral(list[i + 1])) {
                    list[i + 1].R1 = value;
                    KeepSpiral(list[i + 1], para);
                }
            } else if ((arcs == 1 && dragType == 11) || (arcs == 2 && dragType == 12)) {
                e.L = value;
            }
        } else if (IsSpiral(e)) {
            ++spirals;
            // For spirals, 5, 7 and 9 set A of the first, second and third, and 2, 3 and 4 set
            // their length.
            const bool byA = (spirals == 1 && dragType == 5) || (spirals == 2 && dragType == 7) ||
                             (spirals == 3 && dragType == 9);
            const bool byL = (spirals == 1 && dragType == 2) || (spirals == 2 && dragType == 3) ||
                             (spirals == 3 && dragType == 4);
            if (byA) {
                e.A = value;
                e.L = HhQx::GetSpiralPara(e.A, e.R1, e.R2, HhQx::Parameter);
            } else if (byL) {
                e.L = value;
                e.A = HhQx::GetSpiralPara(e.L, e.R1, e.R2, HhQx::Length);
            }
        }
    }
    int arcIndex[2] = {-1, -1};
    int found = 0;
    double turned = 0;
    // The turning is summed in a second pass because changing the second arc's radius alters the
    // spiral before it, which the first pass has already left behind.
    for (int i = 0; i < n; ++i) {
        const CQxdy& e = list[i];
        if (IsSpiral(e)) turned += TurnOf(e);
        if (!IsArc(e)) continue;
        if (found < 2) arcIndex[found] = i;
        // Counting goes on past two, so a curve with three arcs is refused too.
        ++found;
    }
    if (found != 2) return false;
    CQxdy& a = list[arcIndex[0]];
    CQxdy& b = list[arcIndex[1]];
    // Mode 9 holds the first arc and lets the second take the rest; mode 10 does the reverse. The
    // held arc's own turning therefore joins the sum first.
    if (mode == 9) turned += a.L / a.R1;
    if (mode == 10) turned += b.L / b.R1;
    const double rest = w.dTurnAng1 + w.dTurnAng2 - turned;
    if (!(rest > 0)) return false;
    if (mode == 9) {
        b.L = rest * b.R1;
    } else if (mode == 10) {
        a.L = rest * a.R1;
    } else {
        const double Ra = a.R1, Rb = b.R1;
        // Mode 11 splits the rest so that both arcs come out equally long. For Ra = 100, Rb = 300
        // and a rest of 0.8, the first turns 0.6 and the second 0.2, and both are 60 long.
        const double turnA = rest * Rb / (Ra + Rb);
        a.L = turnA * Ra;
        b.L = (rest - turnA) * Rb;
    }
    return true;
}

// The arc of a unit curve between spirals of lengths L1 and L2 at radius R
// turning the rest of beta; false below the slack.
bool UnitArcLength(double beta, double L1, double L2, double R, double& L) {
    // Each spiral turns its length over 2R, so this equals beta × R less half of both lengths.
    // With beta = 4, R = 50 and two spirals of 40, the arc is 200 − 40 = 160 long.
    L = (beta - L1 / (2 * R) - L2 / (2 * R)) * R;
    return L >= -kArcLengthSlack;
}

// Modes 12 and 13: a unit curve's radius; spirals keep A or their length.
bool RadiusOfUnit(CQxData& w, double R, double beta, bool keepLength) {
    auto& list = w.m_qxdyArr;
    const int n = static_cast<int>(list.GetSize());
    // Works from A² = R × L. With A = 60, going from R = 30 to R = 40 shortens the spiral from 120
    // to 90.
    auto follow = [&](CQxdy& s) {
        if (keepLength)
            s.A = std::sqrt(s.L * R);
        else
            s.L = s.A * s.A / R;
    };
    if (n == 1) {
        list[0].L = R * beta;
        if (list[0].L < -kArcLengthSlack) return false;
        list[0].R1 = R;
        return true;
    }
    if (n != 2 && n != 3) return false;
    CQxdy& first = list[0];
    CQxdy& last = list[n - 1];
    follow(first);
    follow(last);
    first.R2 = R;
    last.R1 = R;
    if (n == 3) {
        list[1].R1 = list[1].R2 = R;
        return UnitArcLength(beta, first.L, last.L, R, list[1].L);
    }
    return true;
}

// Modes 14 and 15: one spiral of a unit curve by A or by length.
bool SpiralOfUnit(CQxData& w, double value, double beta, bool byLength, int dragType, bool symmetric) {
    auto& list = w.m_qxdyArr;
    const int n = static_cast<int>(list.GetSize());
    if (n != 2 && n != 3) return false;
    // Without an arc between them, the spirals' common radius is read at their joint.
    const double R = n == 2 ? list[0].R2 : list[1].R1;
    // Any dragType other than 2 (by length) or 5 (by A) selects the last spiral.
    const bool first = dragType == (byLength ? 2 : 5);
    CQxdy& set = list[first ? 0 : n - 1];
    CQxdy& other = list[first ? n - 1 : 0];
    if (byLength) {
        set.L = value;
        set.A = std::sqrt(set.L * R);
    } else {
        set.A = value;
        set.L = set.A * set.A / R;
    }
    // Copied before the arc is measured, since the arc length depends on both spirals.
    if (symmetric) {
        other.A = set.A;
        other.L = set.L;
    }
    if (n == 3) return UnitArcLength(beta, list[0].L, list[2].L, R, list[1].L);
    return true;
}

// The series of a unit curve's tangent length over its radius.
double TangentFactor(double t, double theta) {
    // With theta = L / (2R), the usual spiral series give a shift p and an offset q along the
    // tangent, and this sum is (1 + p/R) × t − q/R. Without a spiral it is just t. For t = 2 and
    // theta = 0.3 it comes to about 1.731.
    return t + theta * theta * t / 6 + std::pow(theta, 3) / 30 - std::pow(theta, 4) * t / 168 - theta;
}

// Mode 16: a unit curve or turn-back curve solved for the tangent length.
bool TangentOfUnit(CQxData& w, const CQxData& present, double value, double beta, int dragType) {
    CQxData measured(present);
    double T1 = 0, T2 = 0;
    if (!measured.CalcCurveT(T1, T2)) return false;
    const double gamma = 2 * kPi - beta;
    auto& list = w.m_qxdyArr;
    const int n = static_cast<int>(list.GetSize());
    double Rn = 0;
    if (n == 1) {
        CQxdy& arc = list[0];
        const double phi = arc.L / arc.R1;
        // gamma is what beta leaves of a full circle. At beta = 3π/2, gamma is π/2 and the tangent
        // of π/4 is 1, so the radius equals the dragged length. For beta between 0 and π the
        // result is negative, and the test below refuses it.
        Rn = std::tan((kPi - gamma) / 2) * std::fabs(value);
        if (!(Rn > 0) || !std::isfinite(Rn)) return false;
        arc.L = phi * Rn;
        arc.R1 = arc.R2 = Rn;
        return true;
    }
    if (n != 2 && n != 3) return false;
    CQxdy& s0 = list[0];
    CQxdy& s1 = list[n - 1];
    const double R = n == 2 ? s0.R2 : list[1].R1;
    // The spirals' angles and the arc's angle phi are held while the radius changes, so the total
    // turning stays the same.
    const double theta0 = s0.L / (2 * R), theta1 = s1.L / (2 * R);
    const double p0 = HhQx::Cal_HHQX_P(R, s0.L), p1 = HhQx::Cal_HHQX_P(R, s1.L);
    double omega = std::atan((std::cos(gamma) - (R + p0) / (R + p1)) / std::sin(gamma));
    double T = value;
    if (n == 3) {
        omega = std::fabs(omega);
        // The solution below works from the entry tangent. An exit value is converted by the
        // present ratio: with T1 = 40 and T2 = 50, a value of 60 becomes 48.
        if (dragType != 0) T = value * T1 / T2;
    }
    const double t = std::tan(gamma - omega);
    Rn = T / TangentFactor(t, theta0);
    if (n == 3) Rn = std::fabs(Rn);
    // Catches a zero or non-finite divisor from the steps above, and NaN, before anything in the
    // list is changed.
    if (!(Rn > 0) || !std::isfinite(Rn)) return false;
    if (n == 3) {
        CQxdy& arc = list[1];
        const double phi = arc.L / arc.R1;
        arc.R1 = arc.R2 = Rn;
        arc.L = phi * Rn;
    }
    s0.L = 2 * theta0 * Rn;
    s1.L = 2 * theta1 * Rn;
    s0.A = std::sqrt(Rn * s0.L);
    s1.A = std::sqrt(Rn * s1.L);
    s0.R2 = Rn;
    s1.R1 = Rn;
    return true;
}

} // namespace

DynamicCurveJig::DynamicCurveJig() = default;

// Works on its own copy; later drags replace `curve` and leave the source alone.
DynamicCurveJig::DynamicCurveJig(const CQxData& source) : curve(source) {}

DynamicCurveJig::~DynamicCurveJig() {
    // The jig owns the preview. Deleting a null pointer does nothing, so a jig without a preview
    // needs no test.
    delete preview;
}

bool DynamicCurveJig::GetNewQxData(double value) {
    if (curve.nQxType < 1) return false;
    // Modes 16, 19 and 27 receive the value with its sign. The other modes below 17 refuse a
    // negative value, and those from 17 on use its size.
    if (value < 0 && dragMode != 16 && dragMode != 19 && dragMode != 27) {
        if (dragMode < 17) return false;
        value = -value;
    }
    // Mode 5 passes this range but has no rule, so ApplyIpMode refuses it.
    if (dragMode < 0 || dragMode > 36) return false;
    CQxData work(curve);
    if (!CompletePattern(work)) return false;

    // Mode 6 discards the old elements and stores a single arc with role −1, turning the whole
    // deflection. It returns before Tidy and the intersection-point check.
    if (dragMode == 6) {
        DebugPrintf(L"\n开始计算------");
        const double R = std::fabs(value) * std::tan((kPi - deflection) / 2);
        CQxdy arc;
        arc.SetValue(-1, 1, R, R, deflection * R, HhQx::Length);
        curve.m_qxdyArr.RemoveAll();
        curve.m_qxdyArr.Add(arc);
        return true;
    }

    // What the line and circle modes may change before the curve is
    // checked: put back when the curve is refused.
    const struct Kept {
        // The initialiser below fills these members by position. A new member needs its place
        // there and its line in `refuse`.
        AcGePoint3d cursor, zh, c1, c2, ls, le;
        double r1, r2, link, nextLink;
        // Kept because RefreshNextS may already have replaced the adjacent curve when the check
        // further down refuses the main one.
        CQxData next;
    } kept{cursorPoint, zhCentre, centre1,   centre2,       lineStart, lineEnd,
           radius1,     radius2,  linkParam, nextLinkParam, nextCurve};
    auto refuse = [&] {
        cursorPoint = kept.cursor;
        zhCentre = kept.zh;
        centre1 = kept.c1;
        centre2 = kept.c2;
        lineStart = kept.ls;
        lineEnd = kept.le;
        radius1 = kept.r1;
        radius2 = kept.r2;
        linkParam = kept.link;
        nextLinkParam = kept.nextLink;
        nextCurve = kept.next;
        return false;
    };
    if (dragMode >= 17 && dragMode <= 32) {
        bool done = false;
        if (!ApplyLineCircleMode(value, work, done)) return refuse();
        // `done` means that the mode has stored both of its curves itself, so the steps below,
        // which handle only `work`, are skipped.
        if (done) return true;
    } else if (dragMode >= 33) {
        if (!ApplySpiralMode(value, work)) return refuse();
    } else if (!ApplyIpMode(value, work)) {
        // These modes change nothing but `work`, so there is nothing to put back.
        return false;
    }
    // The check sees the tidied list, and `curve` is assigned only after it, so a refused drag
    // leaves the stored curve as it was.
    if (!Tidy(work)) return refuse();
    if (ChecksFit(curve.nQxType) && !HhqxGlobe::CheckQxData(work)) return refuse();
    curve = work;
    return true;
}

bool DynamicCurveJig::ApplyIpMode(double value, CQxData& work) {
    // The modes that return directly have finished. Those that break go on to the compound-curve
    // check at the end.
    switch (dragMode) {
    case 0:
        return SpiralOfBasic(work, value, dragType);
    case 1:
        return RadiusOfBasic(work, value, false);
    case 2:
        return RadiusOfBasic(work, value, true);
    case 3:
        return SpiralOfConvex(work, value, dragType);
    case 4:
        return RadiusOfConvex(work, value);
    case 7:
    case 8:
        if (!ScaleToTangent(work, value, dragMode == 7)) return false;
        break;
    case 9:
    case 10:
    case 11:
        if (!ParamOfCompound(work, value, dragMode, dragType, curvePara)) return false;
        break;
    case 12:
        DebugPrintf(L"\ndNewVal=%.3f", value);
        return RadiusOfUnit(work, value, deflection, false);
    case 13:
        return RadiusOfUnit(work, value, deflection, true);
    case 14:
    case 15:
        if (work.m_qxdyArr.GetSize() == 1) return false;
        return SpiralOfUnit(work, value, deflection, dragMode == 15, dragType, symmetricSpirals);
    case 16:
        // Receives the stored curve as well, because the present tangents are measured there and
        // not on the completed copy.
        return TangentOfUnit(work, curve, value, deflection, dragType);
    default:
        return false;
    }
    const int type = work.nQxType;
    // Only types 3 to 5 have to pass CheckTXFQX; a scaled curve of another type is accepted here.
    return !(type >= 3 && type <= 5) || CheckTXFQX(work);
}

bool DynamicCurveJig::CheckTXFQX(CQxData record) {
    const auto& list = record.m_qxdyArr;
    // Spiral, arc, spiral, arc, spiral: fewer elements cannot fit.
    if (list.GetSize() < 5 || record.m_traversePts.length() < 4) return false;
    const double Ls1 = list[0].L, R1 = list[1].R1, R2 = list[3].R1, Ls2 = list[4].L;
    double p1 = 0, q1 = 0, p2 = 0, q2 = 0;
    HhqxGlobe::CalHhqxPQ(Ls1, R1, p1, q1);
    HhqxGlobe::CalHhqxPQ(Ls2, R2, p2, q2);
    // Type 4 is exempt because CompletePattern gave it outer spirals of length 0, which have no
    // shift to measure.
    if (record.nQxType != 4 && (p1 < kFitTol || q1 < kFitTol || p2 < kFitTol || q2 < kFitTol)) return false;
    const double between = record.m_jd1.distanceTo(record.m_jd2);
    const double t1 = (R1 + p1) * std::tan(record.dTurnAng1 / 2);
    const double T1 = t1 + q1;
    // t1 must fit between the two intersection points, and the full tangent T1 between the first
    // traverse point and its intersection point. With R1 = 200, p1 = 0.75, q1 = 30 and a
    // deflection of 0.6, t1 is about 62.1 and T1 about 92.1.
    if (t1 - between >= kFitTol || T1 <= kFitTol ||
        T1 - record.m_traversePts[0].distanceTo(record.m_jd1) > kFitTol)
        return false;
    const double t2 = (R2 + p2) * std::tan(record.dTurnAng2 / 2);
    const double T2 = t2 + q2;
    if (t2 - between >= kFitTol || T2 <= kFitTol ||
        T2 - record.m_traversePts[3].distanceTo(record.m_jd2) > kFitTol)
        return false;
    double Lm = 0;
    // The middle spiral's length is derived from the outer spirals and radii, not read from the
    // list. Ls1 = 60, Ls2 = 80, R1 = 200 and R2 = 300 give √(200000 / 100), about 44.7. Nearly
    // equal radii would divide by almost zero, so they keep Lm at 0.
    if (std::fabs(R1 - R2) > kFitTol)
        Lm = std::sqrt(std::fabs(Ls2 * Ls2 * R1 - Ls1 * Ls1 * R2) / std::fabs(R1 - R2));
    // Each arc loses half of both neighbouring spirals. With the numbers above and a deflection of
    // 0.6, the first arc keeps 120 − 30 − 22.4, about 67.6. Both arcs must keep at least kFitTol.
    const double s1 = record.dTurnAng1 * R1 - Ls1 / 2 - Lm / 2;
    const double s2 = record.dTurnAng2 * R2 - Ls2 / 2 - Lm / 2;
    return s1 >= kFitTol && s2 >= kFitTol;
}
