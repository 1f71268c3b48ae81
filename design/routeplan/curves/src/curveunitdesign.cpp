// The first design of a curve on a picked traverse.
#include "routeplan/curves/curveunitdesign.h"

#include "routeplan/tables/curvecalc.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"

#include "drafting/cadvar.h"
#include "drafting/settings.h"
#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>

namespace {

// A spiral's straight end.
constexpr double kInfiniteRadius = 1e8;
// The tangent counts as reached within this.
constexpr double kReachTol = 1e-6;
// The iteration has failed when the tangent overshoots the target by more.
constexpr double kOvershootTol = 0.0001;
constexpr int kMostSteps = 10000;
// The egg curve's radius fit.
constexpr double kFitTol = 0.0001;
constexpr int kFitRounds = 1000;

// nJdType and nQxType values that a design starts from.
struct Design {
    int ips;
    int kind;
};

// Turns the command's design type into intersection count and curve kind. The default serves type
// 2, the one design with two intersection points.
Design DesignOf(int type) {
    switch (type) {
    case 0:
        return {1, 1};
    case 1:
        return {1, 2};
    case 3:
        return {1, 13};
    case 4:
        return {1, 14};
    default:
        return {2, 5};
    }
}

HhQx::CQxdy Arc(int index, double radius, double length) {
    HhQx::CQxdy unit;
    unit.nIndex = index;
    unit.nType = 1;
    unit.R1 = unit.R2 = radius;
    unit.L = length;
    return unit;
}

HhQx::CQxdy Spiral(int index, double r1, double r2, double length) {
    HhQx::CQxdy unit;
    unit.SetValue(index, 2, r1, r2, length, HhQx::Length);
    return unit;
}

void NameOf(AcDbObjectId id, ads_name name) {
    if (!TraversePickState::NameOf(id, name)) ads_name_clear(name);
}

// Starts a curve from a drawn arc. Kind 1 appends the arc to whatever is there; the other kinds
// fill the array only when it is empty and otherwise leave it alone. R is written on success only,
// so a refused arc leaves the caller's radius as it was.
bool OnArc(HhQx::CQxData& curve, AcDbObjectId arcId, int kind, double& R, double& arcLength) {
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, arcId, AcDb::kForRead) != Acad::eOk) return false;
    double endParam = 0, length = 0;
    // The distance at the end parameter is the full arc length. Both are read before close, and
    // the result is tested after it, so a failed read does not leave the arc open.
    const bool ok =
        arc->getEndParam(endParam) == Acad::eOk && arc->getDistAtParam(endParam, length) == Acad::eOk;
    const double radius = arc->radius();
    arc->close();
    if (!ok) return false;
    arcLength = length;
    const bool empty = curve.m_qxdyArr.GetSize() == 0;
    if (kind == 1) {
        HhQx::CQxdy unit = Arc(-1, radius, length);
        unit.entId = arcId;
        curve.m_qxdyArr.Add(unit);
    } else if (kind == 2 && empty) {
        const AcGePoint3dArray& p = curve.m_traversePts;
        AcGePoint3d ip;
        // The turn needs both tangent lines, p[0]-p[1] and p[2]-p[3], so parallel lines or a short
        // traverse refuse the design.
        if (p.length() < 4 || !HhQx::GetJd(p[0], p[1], p[2], p[3], ip)) {
            KV::ShowMessage(L"\n 不能计算交点，此处不能设计凸形曲线。", L"");
            return false;
        }
        double theta = std::fabs(ge::planAngle(ip, p[3]) - ge::planAngle(p[0], ip));
        // Directions of 350 and 10 degrees differ by 340, which folds to the real turn of 20.
        if (theta > ge::kPi) theta = ge::kTwoPi - theta;
        // A spiral of length L down to the radius turns L / (2 * radius). Two of them must turn
        // theta together, hence L = theta * radius.
        const double L = theta * radius;
        curve.m_qxdyArr.Add(Spiral(1, kInfiniteRadius, radius, L));
        curve.m_qxdyArr.Add(Spiral(-2, radius, kInfiniteRadius, L));
    } else if ((kind == 5 || kind == 13 || kind == 14) && empty) {
        // The picked arc is split into two halves of equal radius, so that there are two arcs to
        // work on; -2 marks the last unit.
        curve.m_qxdyArr.Add(Arc(1, radius, length / 2));
        curve.m_qxdyArr.Add(Arc(-2, radius, length / 2));
        if (kind == 5) curve.nQxType = 4;
    }
    R = radius;
    return true;
}

} // namespace

// Rebuilds the units with one common length x and returns the longer tangent, or -1 with no units
// left. Kind 5 ignores x and gets its length from the distance between the two intersection
// points.
double BuildEqualSegmentUnits(HhQx::CQxData& curve, double x) {
    curve.m_qxdyArr.RemoveAll();
    const int kind = curve.nQxType;
    const double a1 = curve.dTurnAng1, a2 = curve.dTurnAng2;
    double Ls1 = 0, Ly1 = 0, Ls2 = 0, Ly2 = 0, Ls3 = 0, R1 = 0, R2 = 0;
    switch (kind) {
    case 1:
        Ls1 = Ly1 = Ls2 = x;
        // The spirals turn x / (2 * R1) apiece and the arc x / R1, together 2 * x / R1. With x =
        // 50 and a1 = 0.5 the radius is 200: 0.125 + 0.25 + 0.125 = 0.5.
        R1 = x / (a1 / 2);
        break;
    case 2:
        Ls1 = Ls2 = x;
        // Without an arc the two spirals turn x / R1 in all.
        R1 = x / a1;
        break;
    case 5: {
        if (curve.nJdType != 2) return -1;
        const double D = curve.m_jd1.distanceTo(curve.m_jd2);
        // Starting radius for the fit, scaled from the distance D that the two inner tangents have
        // to share.
        const double start =
            D / (std::tan(a1 / 2) * (1 + a1 * a1 / 96) + std::tan(a2 / 2) * a1 * (1 / a2 + a2 / 96));
        double r1 = 0, r2 = 0, l1 = 0, l2 = 0;
        const double fitted = CalFitCurvePara(kFitTol, kFitRounds, &r1, &r2, &l1, &l2, a1, a2, D, 5, start);
        if (!(fitted > 0)) return -1;
        R1 = fitted;
        // Makes a1 * R1 equal a2 * R2, so one length suits both halves. With a1 = 0.4, a2 = 0.5
        // and R1 = 100, R2 is 80 and the length is 20 from either side.
        R2 = R1 * a1 / a2;
        Ls1 = Ly1 = Ls2 = Ly2 = Ls3 = a1 * R1 / 2;
        break;
    }
    case 13:
    case 14:
        Ls1 = Ly1 = Ls2 = Ly2 = Ls3 = x;
        // With R2 = 1.25 * R1 the five units turn 2 * x / R1 + 2 * x / R2 = 3.6 * x / R1, which
        // must equal a1. Changing the ratio 1.25 means changing 3.6 with it.
        R1 = x / (a1 / 3.6);
        R2 = 1.25 * R1;
        break;
    default:
        return -1;
    }
    const bool compound = kind == 5 || kind == 13 || kind == 14;
    int number = 0;
    // A zero length leaves its unit out and the numbering closes up: kind 2 gives two spirals. A
    // negative x adds nothing at all and ends in -1 below.
    if (Ls1 > 0) curve.m_qxdyArr.Add(Spiral(++number, kInfiniteRadius, R1, Ls1));
    if (Ly1 > 0) curve.m_qxdyArr.Add(Arc(++number, R1, Ly1));
    if (Ls2 > 0) curve.m_qxdyArr.Add(Spiral(++number, R1, compound ? R2 : kInfiniteRadius, Ls2));
    if (Ly2 > 0) curve.m_qxdyArr.Add(Arc(++number, R2, Ly2));
    if (Ls3 > 0) curve.m_qxdyArr.Add(Spiral(++number, R2, kInfiniteRadius, Ls3));
    if (number == 0) return -1;
    curve.m_qxdyArr[number - 1].nIndex = -2;
    double T1 = 0, T2 = 0;
    if (!curve.CalcCurveT(T1, T2)) {
        curve.m_qxdyArr.RemoveAll();
        return -1;
    }
    return std::max(T1, T2);
}

// Searches for the length whose tangent equals c, starting from the caller's L and leaving the
// found length in it. The stepping relies on the tangent growing with the length.
double SolveEqualSegmentLength(HhQx::CQxData& curve, double& L, double c) {
    if (curve.nQxType == 5) return BuildEqualSegmentUnits(curve, L);
    if (curve.nJdType != 1) return -1;
    double T = BuildEqualSegmentUnits(curve, L);
    if (std::fabs(c - T) < kReachTol) return T;
    double s = T < c ? 0.05 * L : -0.05 * L;
    for (int step = 0; step < kMostSteps; ++step) {
        const double previous = L;
        L += s;
        // A length outside 0 to c is still tried, but the next step goes the other way. If the
        // build fails, that step is doubled to get back into range.
        if (L > c || L < 0) s = -s;
        const double T2 = BuildEqualSegmentUnits(curve, L);
        if (T2 < 0) {
            s *= 2;
        } else {
            if (std::fabs(c - T2) <= kReachTol) return T2;
            // When two tries give the same tangent the search has stalled; the earlier length and
            // tangent are returned and the caller judges them against c.
            if (std::fabs(T - T2) < kReachTol) {
                L = previous;
                return T;
            }
            // The step is turned towards the target first, then cut to a tenth if the last try was
            // worse. With c = 100, going from T = 99 to 102 by a step of 2 makes the next step
            // -0.2.
            if ((c - T2) * s < 0) s = -s;
            if (std::fabs(c - T) < std::fabs(c - T2)) s *= 0.1;
        }
        T = T2;
    }
    return -1;
}

// Designs on a traverse with no curve yet. Failure shows as an empty m_qxdyArr, since nothing is
// returned.
void DesignEqualSegmentCurve(HhQx::CQxData& curve, double& T1, double& T2, double& E) {
    const TraversePickState& state = CurrentTraversePickState();
    const double c = state.shortestFootToIp;
    const double alpha = curve.dTurnAng1;
    const int kind = curve.nQxType;
    // First guess for the search: with c = 100 and a right-angle turn it is 100 * 1.571 * 0.1 =
    // 15.7.
    double L = kind == 14 ? c * (ge::kTwoPi - alpha) * 0.1 : c * (ge::kPi - alpha) * 0.1;
    const double d = SolveEqualSegmentLength(curve, L, c);
    // Kind 5 is not held against c, because its length comes from the distance between the
    // intersection points.
    if (d < 0 || (kind != 5 && d - c > kOvershootTol)) {
        if (kind != 14) {
            acutPrintf(L"\n迭代法不能求出L!");
            curve.m_qxdyArr.RemoveAll();
            return;
        }
        // Kind 14 does not give up: it takes half the foot distance as the common length, and
        // where a tangent comes out negative its traverse points may be moved to the curve's end.
        BuildEqualSegmentUnits(curve, 0.5 * state.footDistance);
        double t1 = 0, t2 = 0;
        curve.CalcCurveT(t1, t2);
        const double endDirection = KV::MakeAngleIn2PI(std::fmod(curve.CalcEndPt(), ge::kTwoPi));
        AcGePoint3dArray& p = curve.m_traversePts;
        if (p.length() >= 4) {
            if (t1 < 0 &&
                !DL::IsSameDirect(KV::MakeAngleIn2PI(curve.dAng0), ge::planAngle(curve.m_spt, p[0]))) {
                p[0] = curve.m_spt;
                p[1] = curve.m_jd;
            }
            if (t2 < 0 && !DL::IsSameDirect(endDirection, ge::planAngle(curve.m_ept, p[3]))) {
                p[2] = curve.m_jd;
                p[3] = curve.m_ept;
            }
        }
    }
    double E1 = 0, E2 = 0;
    bool ok = curve.m_qxdyArr.GetSize() > 0 && curve.CalcCurveT(T1, T2);
    if (ok && kind == 1) ok = curve.CalcCurveE(E1, E2);
    if (!ok) {
        acutPrintf(L"\n 求切线(T)、外距值(E)失败!");
        curve.m_qxdyArr.RemoveAll();
        return;
    }
    E = E1;
    if (kind == 14) return;
    // Tangents are measured from m_jd. With two intersection points the stretch from m_jd to m_jd1
    // or m_jd2 is taken off first: T1 = 180 with an offset of 60 needs 120 of room before m_jd1.
    double room1 = 0, room2 = 0, offset1 = 0, offset2 = 0;
    const AcGePoint3dArray& p = curve.m_traversePts;
    if (curve.nJdType == 2) {
        room1 = curve.m_jd1.distanceTo(p[0]);
        room2 = curve.m_jd2.distanceTo(p[3]);
        offset1 = curve.m_jd.distanceTo(curve.m_jd1);
        offset2 = curve.m_jd.distanceTo(curve.m_jd2);
    } else {
        room1 = curve.m_jd.distanceTo(p[0]);
        room2 = curve.m_jd.distanceTo(p[3]);
    }
    if (T1 - offset1 > room1 || T2 - offset2 > room2) {
        acutPrintf(L"\n不能配置各段相等的线形!");
        curve.m_qxdyArr.RemoveAll();
    }
}

// Picks the traverse and readies the curve for the given design type. False means nothing was
// picked or the pick was refused.
bool PrepareCurveUnitDesign(int designType, CString prompt, SELTYPE& pick, CStringArray& stakeApps,
                            HhQx::CQxData& curve, double& E, double& T1, double& T2, double& R,
                            double& arcLength, ads_name line1, ads_name arc, ads_name line2,
                            AcDbObjectId givenId, bool useGiven) {
    const Design design = DesignOf(designType);
    curve.nJdType = design.ips;
    curve.nQxType = design.kind;
    // The wanted kind is set before the pick and read again after it, as the pick may replace it
    // with that of an existing curve.
    pick = PickTraverseForCurve(curve, stakeApps, prompt, givenId, useGiven);
    if (pick == SEL_NONE) return false;
    // Whatever refuses the pick from here on ends the design: the temporary
    // common tangent goes with it.
    auto refuse = [](const wchar_t* message) {
        if (message) KV::ShowMessage(message, L"");
        EraseTempTangentLine();
        return false;
    };
    curve.CalcJd();
    const int kind = curve.nQxType;
    const bool fixedKind = kind == 1 || kind == 2 || kind == 13 || kind == 14;
    // Kinds 3 to 5 pass here and are sorted out per pick below, where design type 2 accepts all
    // three.
    const bool openKind = kind >= 3 && kind <= 5;
    if ((fixedKind && kind != design.kind) || (!fixedKind && !openKind))
        return refuse(L"选择的曲线类型不符合要设计的曲线,退出!");

    const TraversePickState& state = CurrentTraversePickState();
    switch (pick) {
    case SEL_CURVE:
    case SEL_ROAD_CURVE: {
        // Highlights the picked curve's entities; units without a usable entity name are skipped.
        for (int i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
            ads_name name;
            if (TraversePickState::NameOf(curve.m_qxdyArr[i].entId, name)) acedRedraw(name, 3);
        }
        const bool suits = kind == design.kind || (designType == 2 && openKind);
        if (!suits) return refuse(L"选择的曲线类型不符!");
        return true;
    }
    case SEL_ARC:
    case SEL_ROAD_ARC: {
        NameOf(state.firstPick, line1);
        // For an arc pick tangentLine holds the arc itself, which OnArc opens as such.
        NameOf(state.tangentLine, arc);
        NameOf(state.rightLine, line2);
        if (!OnArc(curve, state.tangentLine, design.kind, R, arcLength)) return refuse(nullptr);
        return true;
    }
    default:
        // The result is true even if no equal-length curve was found; the caller then receives a
        // curve without units.
        DesignEqualSegmentCurve(curve, T1, T2, E);
        return true;
    }
}
