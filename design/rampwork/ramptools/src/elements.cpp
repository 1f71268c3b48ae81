/*
 * Builds road curves of a single element, a straight, an arc or a clothoid, and runs the command
 * line prompts that choose where such a curve begins. StartElementCurve asks for a point, takes
 * over the end point, heading and radius of a curve drawn there, or asks for a heading when it
 * finds none, and hands these to one of the builders. The builders finish their checks before they
 * touch the output curve, so a refusal leaves it as it was and puts the reason in the error text.
 * Angles are radians counterclockwise from the X axis; a turn of 1 bends right, -1 left.
 */
#include "rampwork/ramptools/elements.h"

#include "modulekit/rbchain.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/cadview.h"
#include "roadstore/roadtol.h"

#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"
#include "ed/aced.h"

#include <iterator>

#include <algorithm>
#include <cmath>

namespace rampwork::ramptools {
namespace {

// A spiral may turn a full circle and this much more (the round-off of a
// turning computed from A and the radii).
constexpr double kElementTurnSlack = 0.0001;
// An arc turning less than this (rad) is too flat to be built.
constexpr double kLeastElementArcTurn = 0.0001;
// How far before an end the grip points of an arc and a spiral lie.
constexpr double kArcGripStep = 0.01;
constexpr double kSpiralGripStep = 0.001;
// A connection radius at most this counts as straight.
constexpr double kLeastConnectionRadius = 0.0001;
// The half diagonal of the square an element is picked in.
constexpr double kPickReach = 0.5;
// The length a new element starts with, and the arc radius of a start in
// free space.
constexpr double kNewElementLength = 200;
// The radius of an arc after a straight element of a longer curve: a half
// turn in the new element's length.
constexpr double kArcAfterStraight = kNewElementLength / ge::kPi;

AcGeVector3d UnitOf(double azimuth) {
    return AcGeVector3d(std::cos(azimuth), std::sin(azimuth), 0);
}

bool ValidTurn(int turn) {
    return turn == 1 || turn == -1;
}

} // namespace

bool BuildLineElement(const AcGePoint3d& start, double length, double azimuth, HhQx::CQxData& curve,
                      CString& error) {
    // Written as a negated comparison so that a NaN length is refused too; the other builders test
    // their input the same way.
    if (!(length > 0)) {
        error = L"直线长度小于或等于0，不能设计。";
        return false;
    }
    curve = HhQx::CQxData();
    curve.dAng0 = azimuth;
    curve.m_spt = start;
    curve.nQxType = kElementCurveType;
    curve.nJdType = 0;
    curve.m_ept = start + UnitOf(azimuth) * length;
    HhQx::CQxdy element;
    // The fields are set as they are: SetValue would double an end radius
    // equal to the start one.
    element.nIndex = -1;
    element.nType = 0;
    element.R1 = element.R2 = HhQx::kInfiniteRadius;
    element.L = length;
    element.spt = start;
    element.ept = curve.m_ept;
    curve.m_qxdyArr.Add(element);
    return true;
}

// The turning is L / R, and the end point comes from rotating the start about the centre. For a
// start at (0, 0), azimuth 0, R = 100, turn 1 and a quarter circle of 157.08, the centre is (0,
// -100), the end (100, -100) and the end heading -90 degrees.
bool BuildArcElement(const AcGePoint3d& start, double R, double L, double azimuth, int turn,
                     HhQx::CQxData& curve, CString& error) {
    if (!(R > 0) || !(L > 0) || !ValidTurn(turn)) {
        error = L"参数非法，不能计算。";
        return false;
    }
    const double phi = L / R;
    // A full circle still passes. The message gives the limit for either value: L = 200 with R =
    // 20 would turn 10 rad, so it asks for a radius above 31.831 or a length below 125.664.
    if (phi > ge::kTwoPi) {
        error.Format(L"圆弧长度太大或者半径太小，不能生成曲线。\n\n1、如果按照长度=%.3f,则半径必须大于：%.3f。\n2、"
                     L"如果按照半径=%.3f,则长度必须小于：%.3f。",
                     L, L / ge::kTwoPi, R, ge::kTwoPi * R);
        return false;
    }
    // With a length of 200 this refuses radii from 2,000,000 upwards.
    if (phi <= kLeastElementArcTurn) {
        error = L"圆弧半径太大或者长度太小，不能生成曲线。";
        return false;
    }
    curve = HhQx::CQxData();
    curve.dAng0 = azimuth;
    curve.m_spt = start;
    curve.nQxType = kElementCurveType;
    curve.nJdType = 1;
    curve.k = turn;
    curve.dTurnAng1 = phi;
    // The centre lies a quarter turn to the right of the heading for turn 1 and to the left for
    // -1. The rotation below carries the same sign, so both must change together or the arc leaves
    // its start backwards.
    const AcGePoint3d centre = ge::polar(start, azimuth - turn * ge::kPi / 2, R);
    AcGePoint3d end = start;
    end.rotateBy(-turn * phi, AcGeVector3d::kZAxis, centre);
    curve.m_ept = end;
    HhQx::CQxdy element;
    element.nIndex = -1;
    element.nType = 1;
    element.R1 = element.R2 = R;
    element.L = L;
    element.spt = start;
    element.ept = end;
    curve.m_qxdyArr.Add(element);
    const AcGeVector3d endTangent = UnitOf(azimuth - turn * phi);
    // Start, a point just after it, a point just before the end, end: the two short pairs carry
    // the tangent directions at the ends.
    curve.m_traversePts.append(start);
    curve.m_traversePts.append(start + UnitOf(azimuth) * kArcGripStep);
    curve.m_traversePts.append(end - endTangent * kArcGripStep);
    curve.m_traversePts.append(end);
    return true;
}

// The value is the parameter A when kind is HhQx::Parameter, otherwise the length; the missing one
// of the two is computed from the radii. An infinite start radius, an end radius of 200 and a
// length of 200 give A = 200.
bool BuildSpiralElement(const AcGePoint3d& start, double azimuth, int turn, double startRadius,
                        double endRadius, double value, int kind, HhQx::CQxData& curve, CString& error) {
    if (!(startRadius > 0) || !(endRadius > 0) || !(value > 0) || !ValidTurn(turn)) {
        error = L"参数非法，不能计算。";
        return false;
    }
    // A clothoid's length and parameter are tied through the difference of its radii, which must
    // therefore not vanish. SetValue below also relies on the radii being different.
    if (std::fabs(startRadius - endRadius) <= road::kSameRadius) {
        error = L"起始终止半径相等，不能计算。";
        return false;
    }
    double A = 0, length = 0;
    if (kind == HhQx::Parameter) {
        A = value;
        length = HhQx::GetSpiralPara(A, startRadius, endRadius, HhQx::Parameter);
        if (!(length > 0) || !std::isfinite(length)) {
            error = L"参数不合适，计算得到的曲线长度不正确。";
            return false;
        }
    } else {
        length = value;
        A = HhQx::GetSpiralPara(length, startRadius, endRadius, HhQx::Length);
        if (!(A > 0) || !std::isfinite(A)) {
            error = L"参数不合适，计算得到的曲线参数不正确。";
            return false;
        }
    }
    if (HhQx::GetSpiralTurnAng(A, startRadius, endRadius) > ge::kTwoPi + kElementTurnSlack) {
        error = L"参数不合适，计算得到的曲线转角大于360度。";
        return false;
    }
    curve = HhQx::CQxData();
    curve.dAng0 = azimuth;
    curve.m_spt = start;
    curve.nQxType = kElementCurveType;
    curve.nJdType = 1;
    curve.k = turn;
    HhQx::CQxdy element;
    // L and A are set again after SetValue so that the element keeps exactly the pair that was
    // checked above.
    element.SetValue(-1, 2, startRadius, endRadius, length, HhQx::Length);
    element.L = length;
    element.A = A;
    // CalcEndPt fills element.ept and returns the heading there, so it has to run before the end
    // point is read and the element is added.
    const double endDirection = element.CalcEndPt(start, azimuth, turn);
    curve.m_ept = element.ept;
    curve.m_qxdyArr.Add(element);
    curve.m_traversePts.append(start);
    curve.m_traversePts.append(start + UnitOf(azimuth) * kSpiralGripStep);
    curve.m_traversePts.append(element.ept - UnitOf(endDirection) * kSpiralGripStep);
    curve.m_traversePts.append(element.ept);
    return true;
}

// The current end radius only tells which way the spiral bends. If it is smaller than a finite
// start radius, the curve tightens: A = 100, start 200, length 50 gives 2000000 / 20000 = 100.
// Otherwise it flattens: A = 100, start 100, length 50 gives 10000 / |100 - 50| = 200. An infinite
// start also takes the second way, where A2 / startRadius nearly vanishes and leaves about A2 /
// length.
double SpiralEndRadius(double A, double startRadius, double length, double currentEndRadius) {
    const double A2 = A * A;
    if (!HhQx::IsInfinite(startRadius) && currentEndRadius < startRadius)
        return A2 * startRadius / (A2 + length * startRadius);
    const double curvature = std::fabs(A2 / startRadius - length);
    // The length uses up the whole start curvature here, so the spiral ends straight; this also
    // avoids the division by zero.
    if (!(curvature > 0)) return HhQx::kInfiniteRadius;
    return std::min(A2 / curvature, HhQx::kInfiniteRadius);
}

// Cancel and a bare Enter both return false and leave the azimuth unchanged.
bool PickStartAzimuth(const AcGePoint3d& base, double& azimuth) {
    const ads_point from = {base.x, base.y, base.z};
    ads_real angle = 0;
    acedInitGet(0, nullptr);
    if (acedGetAngle(from, L"\n请选择起点方位角", &angle) != RTNORM) return false;
    azimuth = angle;
    return true;
}

bool PickEntityNearPoint(const AcGePoint3d& point, const resbuf* filter, AcDbObjectId& id) {
    CadView::ozm_pan2v(point);
    // The corners lie at 225 and 45 degrees, 0.5 from the point, which makes a crossing window of
    // about 0.707 a side.
    const AcGePoint3d a = ge::polar(point, 5 * ge::kPi / 4, kPickReach);
    const AcGePoint3d b = ge::polar(point, ge::kPi / 4, kPickReach);
    const ads_point pa = {a.x, a.y, a.z};
    const ads_point pb = {b.x, b.y, b.z};
    ads_name set;
    if (acedSSGet(L"C", pa, pb, filter, set) != RTNORM) return false;
    std::int32_t length = 0;
    ads_name first;
    const bool found = acedSSLength(set, &length) == RTNORM && length > 0 && acedSSName(set, 0, first) == RTNORM &&
                       acdbGetObjectId(id, first) == Acad::eOk;
    // The host has only a limited number of selection sets, so the set is freed whether or not an
    // entity came out of it.
    acedSSFree(set);
    return found;
}

// Returns 1 with a curve built, 0 on a cancel or a refused element. Kind 0 is a straight, 1 an
// arc, 2 a spiral. The flag redesign is written only when the user agrees to redesign, so the
// caller has to preset it. After a pick that was read, work holds the picked curve.
int StartElementCurve(int kind, HhQx::CQxData& curve, bool& redesign, bool& freeStart, HhQx::CQxData& work) {
    static const wchar_t* const kPrompts[] = {L"\n请选择上一个单元的端点或者直线的起点",
                                              L"\n请选择上一个单元的端点或者圆弧的起点",
                                              L"\n请选择上一个单元的端点或者回旋线的起点"};
    static const wchar_t* const kRedesignPrompts[] = {
        L"\n选中的是直线单元，是否需要对该直线进行重新设计？(Y/N)",
        L"\n选中的是圆曲线单元，是否需要对该曲线进行重新设计？(Y/N)",
        L"\n选中的是回旋线单元，是否需要对该回旋线进行重新设计？(Y/N)"};
    if (kind < 0 || kind >= static_cast<int>(std::size(kPrompts))) {
        acutPrintf(L"\n传给SelEntity函数的参数有错误。");
        return 0;
    }
    ads_point picked;
    acedInitGet(0, nullptr);
    if (acedGetPoint(nullptr, kPrompts[kind], picked) != RTNORM) return 0;
    const AcGePoint3d P(picked[0], picked[1], picked[2]);

    CString error;
    auto result = [&](bool built) {
        if (!built) acutPrintf(L"\n%s", error.GetString());
        return built ? 1 : 0;
    };
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE,ARC,LINE", RTNONE));
    AcDbObjectId entity;
    bool found = PickEntityNearPoint(P, filter.get(), entity);
    if (found) {
        found = work.GetQxData(entity, true) && work.m_qxdyArr.GetSize() > 0;
        if (!found) acutPrintf(L"\n提示：在指定点没有搜索到软件可以识别的曲线。");
    }
    if (!found) {
        double azimuth = 0;
        if (!PickStartAzimuth(P, azimuth)) return 0;
        freeStart = true;
        if (kind == 0) return result(BuildLineElement(P, kNewElementLength, azimuth, curve, error));
        if (kind == 1)
            return result(BuildArcElement(P, kNewElementLength, kNewElementLength, azimuth, 1, curve, error));
        return result(BuildSpiralElement(P, azimuth, 1, HhQx::kInfiniteRadius, kNewElementLength,
                                         kNewElementLength, HhQx::Length, curve, error));
    }

    // The connection: the end of the picked curve, or its start (turned
    // back) when the point is nearer the start.
    const INT_PTR count = work.m_qxdyArr.GetSize();
    AcGePoint3d at = work.m_ept;
    double direction = work.CalcEndAngle();
    double radius = work.m_qxdyArr[count - 1].R2;
    if (P.distanceTo(work.m_spt) < P.distanceTo(work.m_ept)) {
        at = work.m_spt;
        direction = work.dAng0 + ge::kPi;
        radius = work.m_qxdyArr[0].R1;
    }
    // A stored radius of 0 would otherwise be passed on as an arc's or spiral's radius and be
    // refused.
    if (radius <= kLeastConnectionRadius) radius = HhQx::kInfiniteRadius;
    const int turn = work.k;

    bool afterNo = false;
    if (count == 1 && work.m_qxdyArr[0].nType == kind) {
        acedInitGet(0, L"Y N");
        wchar_t answer[512] = L"";
        const int rc = acedGetKword(kRedesignPrompts[kind], answer);
        if (rc == RTCAN || rc == RTERROR) return 0;
        // Enter counts as N, and a reply other than N as yes.
        const CString reply = rc == RTNONE ? CString(L"N") : CString(answer);
        if (reply != L"N") {
            curve = work;
            redesign = true;
            freeStart = false;
            return 1;
        }
        freeStart = true;
        afterNo = true;
    }

    const bool straight = HhQx::IsInfinite(radius);
    if (kind == 0) {
        freeStart = afterNo;
        return result(BuildLineElement(P, kNewElementLength, direction, curve, error));
    }
    if (kind == 1) {
        if (count == 1) {
            const double R = straight ? kNewElementLength : radius;
            freeStart = afterNo;
            // A tight radius cannot hold the usual 200: R = 20 would turn 10 rad. The second try
            // takes a half turn, 62.83 for that radius, which fits at whatever radius.
            if (BuildArcElement(at, R, kNewElementLength, direction, turn, curve, error)) return 1;
            freeStart = false;
            return result(BuildArcElement(at, R, ge::kPi * R, direction, turn, curve, error));
        }
        freeStart = false;
        return result(BuildArcElement(at, straight ? kArcAfterStraight : radius, kNewElementLength, direction, turn,
                                      curve, error));
    }
    // A spiral after a straight end tightens to the free start's radius
    // (twice an infinite radius is no spiral at all).
    const double endRadius = straight ? kNewElementLength : 2 * radius;
    freeStart = true;
    // At a small radius the length of 200 may turn more than a circle: radii 10 and 20 give 200 /
    // 2 * (1/10 + 1/20) = 15 rad. The second try uses the end radius as length, 20 here, which
    // turns 1.5 rad.
    if (BuildSpiralElement(at, direction, turn, radius, endRadius, kNewElementLength, HhQx::Length, curve, error))
        return 1;
    return result(
        BuildSpiralElement(at, direction, turn, radius, endRadius, endRadius, HhQx::Length, curve, error));
}

} // namespace rampwork::ramptools
