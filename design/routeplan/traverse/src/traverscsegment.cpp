// The values of one S/C segment completed by its control method, its
// elements built and checked against the traverse lines, and the rounding
// of what the dialog shows.
#include "routeplan/traverse/traverscdlg.h"
#include "routeplan/traverse/traverscjig.h"

#include "routeplan/curves/solvers.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/htmlview.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstring>

using HhQx::CQxData;
using HhQx::CQxdy;

namespace {

// Stands in for the distance between the two IPs when T+Ls is solved, so the tangent limit has no
// effect there.
constexpr double kNoTangentLimit = 1e30;
constexpr double kStraight = HhQx::kInfiniteRadius;
constexpr int kTipMilliseconds = 4000;
constexpr UINT kTipIcon = 64;
using ge::kPi;
// How far the traverse lines are stretched to measure a tangent past them.
constexpr double kRoomScale = 1000;

const wchar_t kTipTitle[] = L"Tarvel提示";
const wchar_t kNoSolutionText[] = L"该曲线在已知条件处无解,请重新输入已知参数设计!";

const wchar_t* SegmentName(int segment) {
    return segment == 0 ? L"第一段" : L"第二段";
}

} // namespace

// Goes through text so that the number kept is the one the text at m_precision stands for.
double CTraverSCDlg::Round(double value) const {
    double rounded = 0;
    KV::ReadPlainNumber(DL::ConvertDoubleToString(value, m_precision), rounded);
    return rounded;
}

// The values are rounded independently of one another, so afterwards A² = R·Ls holds just to the
// rounding.
void CTraverSCDlg::RoundValues() {
    for (auto& segment : m_values)
        for (double& v : segment)
            v = Round(v);
}

// A snapshot one level deep: a second save overwrites the first, while RestoreValues can copy it
// back repeatedly. Control method, mode and symmetry are not part of it.
void CTraverSCDlg::SaveValues() {
    std::memcpy(m_saved, m_values, sizeof(m_values));
    m_savedRatio = m_ratio;
}

void CTraverSCDlg::RestoreValues() {
    std::memcpy(m_values, m_saved, sizeof(m_values));
    m_ratio = m_savedRatio;
}

// An anchor of 0 asks for silence, and nothing is shown before the window exists. Callers must
// therefore go by the returned bool, not by whether a tip appeared.
void CTraverSCDlg::Tip(int anchor, const CString& text) {
    if (anchor == 0 || GetSafeHwnd() == nullptr) return;
    CWnd* control = GetDlgItem(anchor);
    if (control == nullptr) return;
    DL::ShowToolTip(control, kTipTitle, text, kTipIcon, kTipMilliseconds);
}

void CTraverSCDlg::NoSolution(int anchor) {
    Tip(anchor, kNoSolutionText);
}

bool CTraverSCDlg::SolveSegment1(int anchor, bool derived) {
    return SolveSegment(0, anchor, derived);
}

bool CTraverSCDlg::SolveSegment2(int anchor, bool derived) {
    return SolveSegment(1, anchor, derived);
}

// R, Ls1 and Ls2 are references into m_values, so results land there directly. A refusal can leave
// them changed: the derived path sets R from the ratio before it solves, and E+Ls1+Ls2 starts R at
// 1. SaveValues beforehand is what allows going back.
bool CTraverSCDlg::SolveSegment(int segment, int anchor, bool derived) {
    double* v = m_values[segment];
    const double alpha = m_segment[segment].dTurnAng1;
    const double L = m_segment[0].m_jd.distanceTo(m_segment[1].m_jd);
    double& R = v[SCV_R];
    double& Ls1 = v[SCV_LS1];
    double& Ls2 = v[SCV_LS2];

    if (derived) {
        // The ratio is first radius over second. With a ratio of 1.5, R2 = 200 gives R1 = 300, and
        // R1 = 300 gives R2 = 200. The tolerance test keeps a zero ratio from being used as
        // divisor.
        if (m_ratioSwitch != 0 && m_ratio > kScTol)
            R = segment == 0 ? m_ratio * m_values[1][SCV_R] : m_values[0][SCV_R] / m_ratio;
        if (SolveSymCurveByT(v[SCV_T1], alpha, 1, R, Ls1, L) <= 0) {
            DebugPrintf(segment == 0 ? L"\n第一段:bIsTangent = %d" : L"\n第二段:bIsTangent = %d", 1);
            NoSolution(anchor);
            return false;
        }
        // A² = R·Ls for a spiral between a straight and a radius: R = 400 and Ls = 100 give A =
        // 200. The derived curve is symmetric, so its second half copies the first.
        v[SCV_A1] = std::sqrt(R * Ls1);
        Ls2 = Ls1;
        v[SCV_T2] = v[SCV_T1];
        v[SCV_A2] = v[SCV_A1];
        return true;
    }

    if (m_mode[segment] == 0) {
        const bool symmetric = m_symmetric[segment] != 0;
        // Of Ls and A, the kind chosen is the input and the other follows from it. Symmetry must
        // be applied to the input first, or the second derived value would come from a stale one.
        // Whether the curve fits is left to BuildSegmentCurve.
        if (m_spiralKind[segment] == L"Ls") {
            if (symmetric) Ls2 = Ls1;
            v[SCV_A1] = std::sqrt(Ls1 * R);
            v[SCV_A2] = std::sqrt(Ls2 * R);
        } else {
            if (symmetric) v[SCV_A2] = v[SCV_A1];
            Ls1 = v[SCV_A1] * v[SCV_A1] / R;
            Ls2 = v[SCV_A2] * v[SCV_A2] / R;
        }
        return true;
    }

    const CString& m = m_method[segment];
    const double T1 = v[SCV_T1], T2 = v[SCV_T2], E = v[SCV_E];
    // A method text that matches no branch keeps -1, passes both tests below and returns true with
    // the values as they were.
    int found = -1; // no call made: nothing to solve
    // The number after alpha selects the unknown. For symmetric curves 0 finds R and 1 finds Ls;
    // for unsymmetric ones 0 finds R, 1 the first length passed and 2 the second.
    if (m == L"T+Ls") {
        found = SolveSymCurveByT(T1, alpha, 0, R, Ls1, kNoTangentLimit);
        if (found > 0) Ls2 = Ls1, v[SCV_T2] = T1;
    } else if (m == L"T+R") {
        found = SolveSymCurveByT(T1, alpha, 1, R, Ls1, L);
        if (found > 0) Ls2 = Ls1, v[SCV_T2] = T1;
    } else if (m == L"T1+Ls1+Ls2") {
        found = SolveUnsymCurveByT(T1, alpha, 0, R, Ls1, Ls2);
    } else if (m == L"T1+Ls1+R") {
        found = SolveUnsymCurveByT(T1, alpha, 2, R, Ls1, Ls2);
    } else if (m == L"T1+Ls2+R") {
        found = SolveUnsymCurveByT(T1, alpha, 1, R, Ls1, Ls2);
    } else if (m == L"T2+Ls1+Ls2") {
        // Seen from T2 the curve runs backwards, so the two lengths change places in the call.
        // T2+Ls1+R thus uses 1: the unknown Ls2 is now the first length.
        found = SolveUnsymCurveByT(T2, alpha, 0, R, Ls2, Ls1);
    } else if (m == L"T2+Ls1+R") {
        found = SolveUnsymCurveByT(T2, alpha, 1, R, Ls2, Ls1);
    } else if (m == L"T2+Ls2+R") {
        found = SolveUnsymCurveByT(T2, alpha, 2, R, Ls2, Ls1);
    } else if (m == L"E+Ls") {
        found = SolveSymCurveByE(E, alpha, 0, R, Ls1);
        if (found > 0) Ls2 = Ls1;
    } else if (m == L"E+R") {
        found = SolveSymCurveByE(E, alpha, 1, R, Ls1);
        if (found > 0) Ls2 = Ls1;
    } else if (m == L"E+Ls1+Ls2") {
        R = 1;
        R = HhqxGlobe::aitjin(HhqxGlobe::eFUN3, kScTol, 1000, R, Ls1, Ls2, E, alpha, 1, 1.0);
        // No radius within the tolerance of 0, in either segment.
        found = std::fabs(R) < kScTol ? 0 : 1;
    } else if (m == L"E+Ls1+R") {
        found = SolveUnsymCurveByE(E, R, alpha, 2, Ls1, Ls2);
    } else if (m == L"E+Ls2+R") {
        found = SolveUnsymCurveByE(E, R, alpha, 1, Ls1, Ls2);
    }
    if (found == 0) {
        const bool tangent = m.GetLength() > 0 && m[0] == L'T';
        CString trace;
        trace.Format(L"\n%s:%s %s 无解", SegmentName(segment), tangent ? L"切线控制法" : L"外距控制法",
                     m.GetString());
        DebugPrintf(L"%s", trace.GetString());
        NoSolution(anchor);
        return false;
    }
    // Both parameters are recomputed whichever value was solved, so radius, lengths and parameters
    // agree again.
    if (found > 0) {
        v[SCV_A1] = std::sqrt(Ls1 * R);
        v[SCV_A2] = std::sqrt(Ls2 * R);
    }
    return true;
}

// Expects the segment's values already completed by SolveSegment. Its elements replace those in
// copy even if a later check refuses, whereas T1, T2 and E are stored just on success.
bool CTraverSCDlg::BuildSegmentCurve(int anchor, CQxData& copy, bool first) {
    const int segment = first ? 0 : 1;
    double* v = m_values[segment];
    const double R = v[SCV_R], A1 = v[SCV_A1], A2 = v[SCV_A2], Ls1 = v[SCV_LS1], Ls2 = v[SCV_LS2];
    const double alpha = copy.dTurnAng1;
    if (copy.m_traversePts.length() < 4) {
        NoSolution(anchor);
        return false;
    }
    // Points 0 and 3 are the far ends of the incoming and outgoing lines; their distances from the
    // IP are the longest tangents allowed.
    const double room1 = copy.m_traversePts[0].distanceTo(copy.m_jd);
    const double room2 = copy.m_traversePts[3].distanceTo(copy.m_jd);

    // Each spiral uses up a turn of Ls/(2R), which is Ls/2 of arc length. With alpha = 0.5, R =
    // 400 and two spirals of 100, 200 - 100 leaves an arc of 100.
    const double Ly = alpha * R - (Ls1 + Ls2) / 2;
    // (A value that is no number is refused too.)
    if (!(Ly > kScTol)) {
        DebugPrintf(L"\ndLy=%f", Ly);
        NoSolution(anchor);
        return false;
    }
    copy.m_qxdyArr.RemoveAll();
    int order = 0;
    if (Ls1 > 0) {
        CQxdy spiral;
        spiral.SetValue(++order, 2, kStraight, R, A1, HhQx::Parameter);
        copy.m_qxdyArr.Add(spiral);
    }
    const double beta1 = HhQx::GetSpiralTurnAng(A1, kStraight, R);
    const double beta2 = HhQx::GetSpiralTurnAng(A2, R, kStraight);
    CQxdy arc;
    arc.SetValue(++order, 1, R, R, (alpha - beta1 - beta2) * R, HhQx::Length);
    arc.R2 = R;
    copy.m_qxdyArr.Add(arc);
    if (Ls2 > 0) {
        CQxdy spiral;
        spiral.SetValue(++order, 2, R, kStraight, A2, HhQx::Parameter);
        copy.m_qxdyArr.Add(spiral);
    }
    // The last element carries a negative index: -2 normally, -1 when it is alone. Spiral, arc,
    // spiral are numbered 1, 2, -2.
    copy.m_qxdyArr[order - 1].nIndex = order == 1 ? -1 : -2;

    // The tangents measured on lines long enough for any of them: the
    // limits are checked here, each with its own message.
    CQxData measured = copy;
    const AcGePoint3d ip = copy.m_jd;
    measured.m_traversePts[0] = ip + (copy.m_traversePts[0] - ip) * kRoomScale;
    measured.m_traversePts[3] = ip + (copy.m_traversePts[3] - ip) * kRoomScale;
    double T1 = 0, T2 = 0;
    if (!measured.CalcCurveT(T1, T2)) {
        NoSolution(anchor);
        return false;
    }
    if (T1 - room1 > kScTol) {
        CString text;
        text.Format(L"T1=%.3f,Tmax1=%.3f", T1, room1);
        Tip(anchor, text + L"\n切线1长度超出允许的最大长度,请减小R或L1!");
        return false;
    }
    if (T2 - room2 > kScTol) {
        CString text;
        text.Format(L"T2=%.3f,Tmax2=%.3f", T2, room2);
        Tip(anchor, text + L"\n切线2长度超出允许的最大长度,请减小R或L1!");
        return false;
    }
    double E1 = 0, E2 = 0;
    copy.CalcCurveE(E1, E2);
    const double back = copy.dAng0 + kPi;
    // The start point uses the unrounded T1, so the geometry does not depend on the display
    // precision.
    copy.m_spt = copy.m_jd + AcGeVector3d(std::cos(back), std::sin(back), 0) * T1;
    v[SCV_T1] = Round(T1);
    v[SCV_T2] = Round(T2);
    v[SCV_E] = Round(E1);
    return true;
}
