// The compound and egg curve solution.
#include "routeplan/curves/compoundcurve.h"

#include "routeplan/tables/curvecalc.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadstore/roadtol.h"

#include "ge/getol.h"

#include <cmath>

namespace {

// How far a tangent may pass the far end of its traverse line, and a circle's
// tangent the line JD1–JD2.
constexpr double kTangentExcess = 0.0001;

const wchar_t* const kNoSolution = L"该曲线在已知条件处无解,请重新输入已知参数设计!";
const wchar_t* const kTooLongHint = L"长度超出导线长度范围,请减小缓和曲线长度!";

// Whether tangent T passes its limit by more than the allowed excess, the
// two lengths compared within the relative tolerance of their size.
bool Exceeds(double T, double limit) {
    return T - limit > kTangentExcess + ge::kRelTol * std::fabs(limit);
}

CString Format(const wchar_t* format, double a, double b) {
    CString text;
    text.Format(format, a, b);
    return text;
}

CString FirstTooLong(const wchar_t* label, double T, double limit) {
    return Format(label, T, limit) + L"\n切线1" + kTooLongHint;
}
CString SecondTooLong(const wchar_t* label, double T, double limit) {
    return Format(label, T, limit) + L"\n切线2" + kTooLongHint;
}

// The traverse of the curve.
struct Traverse {
    double alpha[2] = {0, 0}; // turning angles at JD1 and JD2
    double L12 = 0;           // |JD1 JD2|
    double Tmax[2] = {0, 0};  // from JD1 to the first point, from JD2 to the fourth
    double d[2] = {0, 0};     // from the IP to JD1 and to JD2
};

Traverse ReadTraverse(const HhQx::CQxData& curve) {
    Traverse t;
    t.alpha[0] = curve.dTurnAng1;
    t.alpha[1] = curve.dTurnAng2;
    t.L12 = curve.m_jd1.distanceTo(curve.m_jd2);
    if (curve.m_traversePts.length() >= 4) {
        t.Tmax[0] = curve.m_traversePts[0].distanceTo(curve.m_jd1);
        t.Tmax[1] = curve.m_jd2.distanceTo(curve.m_traversePts[3]);
    }
    t.d[0] = curve.m_jd.distanceTo(curve.m_jd1);
    t.d[1] = curve.m_jd.distanceTo(curve.m_jd2);
    return t;
}

// The values of one side by index (0 first, 1 second).
struct Side {
    double *R, *A, *Ls;
};

// Form 0: the other circle takes the entered side's shift.
CString SolveWithSpirals(const Traverse& t, bool byA, int k, CompoundCurveValues& v) {
    const int o = 1 - k;
    const Side sides[2] = {{&v.R1, &v.A1, &v.Ls1}, {&v.R2, &v.A2, &v.Ls2}};
    const Side& given = sides[k];
    const Side& other = sides[o];
    if (byA) *given.Ls = *given.A * *given.A / *given.R;
    double pk = 0, qk = 0;
    HhqxGlobe::CalHhqxPQ(*given.Ls, *given.R, pk, qk);
    if (pk < 0 || qk < 0) return kNoSolution;
    const double tk = (*given.R + pk) * std::tan(t.alpha[k] / 2);
    const double to = t.L12 - tk;
    *other.R = to / std::tan(t.alpha[o] / 2) - pk;
    if (!(*other.R > 0)) return kNoSolution;
    *other.Ls = *given.Ls * std::sqrt(*other.R / *given.R);
    *other.A = std::sqrt(*other.Ls * *other.R);
    if (!byA) *given.A = std::sqrt(*given.Ls * *given.R);
    v.Lf = v.Af = 0;
    return CString();
}

// Form 1: two arcs touching the line JD1–JD2.
CString SolveWithoutSpirals(const Traverse& t, int k, CompoundCurveValues& v) {
    const int o = 1 - k;
    double* R[2] = {&v.R1, &v.R2};
    *R[o] = (t.L12 - *R[k] * std::tan(t.alpha[k] / 2)) / std::tan(t.alpha[o] / 2);
    if (!(*R[o] > 0)) return kNoSolution;
    const double t1 = v.R1 * std::tan(t.alpha[0] / 2), t2 = v.R2 * std::tan(t.alpha[1] / 2);
    if (!(t1 > 0) || !(t2 > 0)) return kNoSolution;
    v.Ls1 = v.Ls2 = v.A1 = v.A2 = v.Lf = v.Af = 0;
    return CString();
}

// Form 2: the other radius fitted to the line JD1–JD2, a middle spiral
// between the two circles.
CString SolveEgg(const Traverse& t, int k, CompoundCurveValues& v) {
    const int o = 1 - k;
    double* R[2] = {&v.R1, &v.R2};
    const double Ls[2] = {v.Ls1, v.Ls2};
    double pk = 0, qk = 0;
    HhqxGlobe::CalHhqxPQ(Ls[k], *R[k], pk, qk);
    if (pk < 0 || qk < 0) return kNoSolution;
    const double tk = (*R[k] + pk) * std::tan(t.alpha[k] / 2);
    const double Tk = tk + qk;
    if (tk - t.L12 >= kTangentExcess)
        return Format(k == 0 ? L"T01=%.3f,T=%.3f" : L"T02=%.3f,T=%.3f", tk, t.L12) +
               L"\n切线长度超出复曲线允许范围,请减小缓和曲线长度!";
    if (Exceeds(Tk, t.Tmax[k]))
        return k == 0 ? FirstTooLong(L"T1=%.3f,T1max=%.3f", Tk, t.Tmax[0])
                      : SecondTooLong(L"T2=%.3f,T2max=%.3f", Tk, t.Tmax[1]);

    double R1 = v.R1, R2 = v.R2, Ls1 = v.Ls1, Ls2 = v.Ls2;
    const double fitted = CalFitCurvePara(0.001, 1000, &R1, &R2, &Ls1, &Ls2, t.alpha[0], t.alpha[1], t.L12,
                                          o == 0 ? 1 : 2, *R[k]);
    if (!(fitted > 0)) return kNoSolution;
    *R[o] = fitted;
    double po = 0, qo = 0;
    HhqxGlobe::CalHhqxPQ(Ls[o], fitted, po, qo);
    const double to = t.L12 - tk;
    const double To = to + qo;
    if (po < 0 || qo < 0 || !(to > 0) || !(To > 0)) return kNoSolution;
    if (Exceeds(To, t.Tmax[o]))
        return o == 1 ? SecondTooLong(L"T2=%.3f,T2max=%.3f", To, t.Tmax[1])
                      : FirstTooLong(L"T1=%.3f,T1max=%.3f", To, t.Tmax[0]);

    v.A1 = std::sqrt(v.Ls1 * v.R1);
    v.A2 = std::sqrt(v.Ls2 * v.R2);
    // Equal radii leave no spiral between the circles.
    if (std::fabs(v.R1 - v.R2) <= road::kSameRadius) return kNoSolution;
    v.Lf = std::sqrt(std::fabs(v.R1 * v.Ls2 * v.Ls2 - v.R2 * v.Ls1 * v.Ls1) / std::fabs(v.R1 - v.R2));
    v.Af = HhQx::GetSpiralPara(v.Lf, v.R1, v.R2, HhQx::Length);
    if (!(v.Af > 0)) return kNoSolution;
    return CString();
}

} // namespace

CString SolveCompoundCurve(int form, bool spiralsByA, int given, CompoundCurveValues& values,
                           HhQx::CQxData& curve) {
    if (form < CCF_WITH_SPIRALS || form > CCF_EGG || (given != 0 && given != 1)) return kNoSolution;
    const Traverse t = ReadTraverse(curve);
    CompoundCurveValues v = values;
    CString refusal;
    if (form == CCF_WITH_SPIRALS)
        refusal = SolveWithSpirals(t, spiralsByA, given, v);
    else if (form == CCF_WITHOUT_SPIRALS)
        refusal = SolveWithoutSpirals(t, given, v);
    else
        refusal = SolveEgg(t, given, v);
    if (!refusal.IsEmpty()) return refusal;

    v.Ly1 = v.R1 * t.alpha[0] - v.Ls1 / 2 - v.Lf / 2;
    v.Ly2 = v.R2 * t.alpha[1] - v.Ls2 / 2 - v.Lf / 2;
    if (v.Ly1 < 0 || v.Ly2 < 0 || !std::isfinite(v.Ly1) || !std::isfinite(v.Ly2)) return kNoSolution;

    HhQx::CQxData work(curve);
    work.nQxType = form == CCF_WITH_SPIRALS ? 3 : form == CCF_WITHOUT_SPIRALS ? 4 : 5;
    work.m_qxdyArr.RemoveAll();
    int order = 1;
    HhQx::CQxdy element;
    if (v.Ls1 > 0)
        work.m_qxdyArr.Add(element.SetValue(order++, 2, HhQx::kInfiniteRadius, v.R1, v.A1, HhQx::Parameter));
    element.SetValue(order++, 1, v.R1, v.R1, v.Ly1, HhQx::Length);
    element.L = v.Ly1;
    work.m_qxdyArr.Add(element);
    if (v.Lf > 0) work.m_qxdyArr.Add(element.SetValue(order++, 2, v.R1, v.R2, v.Af, HhQx::Parameter));
    element.SetValue(order++, 1, v.R2, v.R2, v.Ly2, HhQx::Length);
    element.L = v.Ly2;
    work.m_qxdyArr.Add(element);
    if (v.Ls2 > 0)
        work.m_qxdyArr.Add(element.SetValue(order++, 2, v.R2, HhQx::kInfiniteRadius, v.A2, HhQx::Parameter));

    double T1 = 0, T2 = 0;
    if (!work.CalcCurveT(T1, T2)) {
        CString text;
        text.Format(L"dT1=%.3f,T1max=%.3f; dT2=%.3f,T2max=%.3f", 0.0, t.Tmax[0], 0.0, t.Tmax[1]);
        return text + L"\n不能计算切线长!";
    }
    // Measured from the IP point: less the IP's distance to JD1 or JD2.
    if (Exceeds(T1 - t.d[0], t.Tmax[0])) return FirstTooLong(L"dT1=%.3f,T1max=%.3f", T1, t.Tmax[0]);
    if (Exceeds(T2 - t.d[1], t.Tmax[1])) return SecondTooLong(L"dT2=%.3f,T2max=%.3f", T2, t.Tmax[1]);
    work.m_qxdyArr[work.m_qxdyArr.GetSize() - 1].nIndex = -2;

    curve = work;
    values = v;
    return CString();
}
