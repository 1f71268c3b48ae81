// What a curve means on its traverse: IP data, tangent lengths, the longest
// tangents, the end direction and point, and the reversal of its direction
// of travel.
#include "roadcore/curves/curvedata.h"

#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/fiveelement.h"

#include "commonkit/strtools.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <utility>

namespace HhQx {

namespace {

// Elements a curve can have; more mean it was copied or broken in the drawing.
constexpr int kMostElements = 5;
// An element of a basic, three-element or egg curve must turn by more.
constexpr double kLeastTurn = 0.0001;
// The offset of the inner traverse points of a reversed arc-arc curve.
constexpr double kTraverseStep = 0.001;

const wchar_t* const kNoIpMessage = L"\n 不能计算交点。";
const wchar_t* const kCopiedMessage = L"\nTarvel错误提示：原曲线图形有拷贝或者曲线被打断，请检查图形！";

// The two kinds made of two arcs: in kind 8 both turn to the same side, in kind 7 the second turns
// against the first.
bool IsArcArc(int kind) {
    return kind == 7 || kind == 8;
}

bool IsTurnBack(int kind) {
    return kind == 12 || kind == 14;
}

// An element's turning angle and its tangents from the start and to the end.
struct Slot {
    // The zeros matter: an element that a curve lacks leaves its slot empty, and the sine-rule
    // chain in CalcCurveT then passes through it without effect.
    double theta = 0, a = 0, b = 0;
};

Slot SlotOf(const CQxdy& element) {
    double a = 0, chord = 0, q = 0, p = 0;
    Slot slot;
    slot.theta = element.CalcCurve(a, chord, slot.a, slot.b, q, p);
    return slot;
}

// The tangents of a three-element turn-back curve from its elements alone.
bool TurnBackTangents(const CArray<CQxdy, const CQxdy&>& elements, double& T1, double& T2) {
    const INT_PTR n = elements.GetSize();
    double R = 0, Ls1 = 0, Ls2 = 0, alpha = 0;
    if (n == 1) {
        R = elements[0].R1;
        // For a lone arc the turn is length over radius, and both spiral lengths stay zero.
        alpha = elements[0].L / R;
    } else if (n == 2) {
        // The first element is a spiral running into the curve, so its end radius R2 is the arc's
        // radius.
        R = elements[0].R2;
        Ls1 = elements[0].L;
        Ls2 = elements[1].L;
        alpha = Ls1 / (2 * R) + Ls2 / (2 * R);
    } else if (n == 3) {
        R = elements[0].R2;
        Ls1 = elements[0].L;
        Ls2 = elements[2].L;
        // A spiral turns by Ls/(2R), half of what an arc of its length would. With R 100, spirals
        // of 50 and an arc of 300 the turn is 0.25 + 3 + 0.25 = 3.5 radians.
        alpha = Ls1 / (2 * R) + elements[1].L / R + Ls2 / (2 * R);
    } else {
        return false;
    }
    const double p1 = Cal_HHQX_P(R, Ls1), p2 = Cal_HHQX_P(R, Ls2);
    const double q1 = Cal_HHQX_Q(R, Ls1), q2 = Cal_HHQX_Q(R, Ls2);
    // The tangents of a turn-back curve meet at the rest of the full circle. E splits this angle
    // between the two sides according to their shifted radii. With equal spirals the fraction is
    // -tan(beta/2), so E is beta/2 and both tangents come out equal.
    const double beta = ge::kTwoPi - alpha;
    const double G = std::cos(beta) - (R + p1) / (R + p2);
    const double E = std::fabs(std::atan(G / std::sin(beta)));
    T1 = (R + p1) * std::tan(beta - E) - q1;
    T2 = (R + p2) * std::tan(E) - q2;
    return true;
}

} // namespace

// Derives the IPs, start direction, turning angles and turn side from the traverse points and
// stores them in the curve. Most other calculations here rely on it having run. The arc-arc kinds
// go through CalcCCCurveT, which needs no traverse points.
bool CQxData::CalcJd() {
    if (IsArcArc(nQxType)) {
        double T1 = 0, T2 = 0, Tmid = 0;
        return CalcCCCurveT(T1, T2, Tmid);
    }
    const int count = m_traversePts.length();
    // Four points are an entry and an exit line with one IP. Six add a middle line in P[4] and
    // P[5], which makes two IPs. For any other count the type becomes 0 and the call fails.
    nJdType = count == 4 ? 1 : count == 6 ? 2 : 0;
    if (nJdType == 0) return false;
    const AcGePoint3dArray& P = m_traversePts;
    AcGeVector3d v, w;
    double q = 0;
    if (nJdType == 2) {
        // The three points are found in locals first, so a pair of lines that do not meet leaves
        // the stored IPs unchanged.
        AcGePoint3d jd, jd1, jd2;
        if (!GetJd(P[0], P[1], P[2], P[3], jd) || !GetJd(P[0], P[1], P[4], P[5], jd1) ||
            !GetJd(P[2], P[3], P[4], P[5], jd2))
            return false;
        const AcGeVector3d e = ge::planVector(P[0], jd1), m = ge::planVector(jd1, jd2),
                           x = ge::planVector(jd2, P[3]);
        // angleTo gives the unsigned angle between 0 and π; the side of the turn is kept apart in
        // k.
        dTurnAng1 = e.angleTo(m);
        dTurnAng2 = m.angleTo(x);
        m_jd = jd;
        m_jd1 = jd1;
        m_jd2 = jd2;
        v = e;
        w = m;
    } else {
        AcGePoint3d jd;
        if (!GetJd(P[0], P[1], P[2], P[3], jd)) {
            acutPrintf(kNoIpMessage);
            return false;
        }
        v = ge::planVector(P[0], jd);
        w = ge::planVector(jd, P[3]);
        if (nQxType == 12) {
            // Which traverse points coincide decides how the two directions are taken through the
            // IP. When P[1] equals P[2], the pair set above stands.
            if (P[1].isEqualTo(P[2])) {
            } else if (P[1].isEqualTo(P[3])) {
                w = ge::planVector(jd, P[2]);
            } else if (P[0].isEqualTo(P[2])) {
                v = ge::planVector(jd, P[1]);
                w = ge::planVector(P[3], jd);
            } else {
                v = ge::planVector(jd, P[1]);
                w = ge::planVector(jd, P[2]);
            }
        } else if (nQxType == 14) {
            v = ge::planVector(P[0], P[1]);
            // The exit line is taken backwards, from P[3] to P[2]; π is added to the angle further
            // down.
            w = ge::planVector(P[3], P[2]);
        }
        q = v.angleTo(w);
        if (nQxType >= 6 && nQxType <= 9) {
            const AcGeVector3d entry = ge::planVector(P[0], P[1]), exit = ge::planVector(P[2], P[3]);
            // These kinds measure the turn between the lines themselves, because an IP that lies
            // behind the entry would reverse the vectors drawn through it.
            q = entry.angleTo(exit);
            // The IP behind the entry line's direction: the curve turns the
            // long way round.
            if (!DL::IsSameDirect(ge::planAngle(entry), ge::planAngle(ge::planVector(P[0], jd))))
                q = ge::kTwoPi - q;
        }
        m_jd = jd;
    }
    // The entry line itself gives the start direction, whichever side of P[0] the IP falls on. The
    // turn-back kinds keep the vector chosen above.
    if (!IsTurnBack(nQxType)) v = ge::planVector(P[0], P[1]);
    dAng0 = ge::planAngle(v);
    if (nJdType == 1) {
        // The angle between the vectors is only the part beyond a half turn: 0.5 becomes about
        // 3.64 radians.
        if (IsTurnBack(nQxType)) q += ge::kPi;
        dTurnAng1 = q;
    }
    // Kinds 6 to 9 keep the turn side they came with, since the sign test below is not applied to
    // them.
    if (nQxType >= 6 && nQxType <= 9) return true;
    // Directions are carried on as angle minus k times turn, so 1 turns right (clockwise) and -1
    // turns left.
    k = KV::IsDirectAngles(ge::planAngle(v), ge::planAngle(w)) ? -1 : 1;
    return true;
}

// Gives the tangent lengths from the IP to the curve's start and end, and says whether they fit
// the traverse. Depending on the kind they come from a closed formula, a walk along the elements
// or a chain of triangles. The outputs can already be set when a length that does not fit gives
// false.
bool CQxData::CalcCurveT(double& T1, double& T2) {
    const INT_PTR count = m_qxdyArr.GetSize();
    if (count == 0) return false;
    // The limit also protects the slots array below, which has exactly this many places.
    if (count > kMostElements) {
        acutPrintf(kCopiedMessage);
        return false;
    }
    if (IsArcArc(nQxType)) {
        double Tmid = 0;
        return CalcCCCurveT(T1, T2, Tmid);
    }
    if (nQxType == 12) return TurnBackTangents(m_qxdyArr, T1, T2);
    // Has to come first: the IPs and turning angles used from here on are the ones it stores.
    if (!CalcJd()) return false;

    if (nQxType == 14) {
        // Walk copies of the elements from the origin along +X and meet the
        // end tangent with the start tangent.
        AcGePoint3d end = AcGePoint3d::kOrigin;
        double phi = 0;
        for (INT_PTR i = 0; i < count; ++i) {
            // Works on a copy, so the stored elements keep their real positions while each end
            // becomes the next start.
            CQxdy copy = m_qxdyArr[i];
            phi = copy.CalcEndPt(end, phi, k);
            end = copy.ept;
        }
        double t = 0, u = 0;
        const AcGePoint2d end2(end.x, end.y);
        const AcGeVector2d endDirection(std::cos(phi), std::sin(phi));
        if (!ge::intersectLines(AcGePoint2d::kOrigin, AcGeVector2d(1, 0), end2, endDirection, ge::kTightTol,
                                t, u))
            return false;
        const AcGePoint2d X(t, 0);
        double t1 = X.asVector().length();
        // T1 counts as positive when the IP lies behind the start: an intersection at x = -80
        // gives 80, one at x = 80 gives -80.
        if (!DL::IsSameDirect(ge::angleOf(-X.x, -X.y), 0)) t1 = -t1;
        double t2 = end2.distanceTo(X);
        // T2 is positive when the IP lies ahead of the end along the end direction. CalcEndPt
        // relies on this when it steps back from the IP by T2.
        if (!DL::IsSameDirect(ge::angleOf(X.x - end2.x, X.y - end2.y), phi)) t2 = -t2;
        T1 = t1;
        T2 = t2;
        return true;
    }

    const AcGePoint3dArray& P = m_traversePts;
    const bool doubleIp = nJdType == 2;
    const double D = doubleIp ? dTurnAng1 + dTurnAng2 : dTurnAng1;
    // With two IPs each tangent has to reach past its own inner IP, so these distances are lower
    // bounds; with one IP they are zero.
    const double d1 = doubleIp ? ge::planDistance(m_jd, m_jd1) : 0;
    const double d2 = doubleIp ? ge::planDistance(m_jd, m_jd2) : 0;
    // The room on the entry and exit lines, from the IP to the outer traverse points, is the upper
    // bound.
    const double M1 = ge::planDistance(m_jd, P[0]), M2 = ge::planDistance(m_jd, P[3]);
    Slot slots[kMostElements];

    if (count == 1) {
        slots[0] = SlotOf(m_qxdyArr[0]);
        T1 = slots[0].a;
        T2 = slots[0].b;
        // A lone element needs no triangles. It is tested against the lower bounds only, not
        // against the room on the lines.
        return T1 > d1 && T2 > d2;
    }

    auto fill = [&](const CArray<CQxdy, const CQxdy&>& elements, bool checkTurn) {
        for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
            slots[i] = SlotOf(elements[i]);
            if (checkTurn && slots[i].theta <= kLeastTurn) return false;
        }
        return true;
    };
    switch (nQxType) {
    case 1:
    case 11:
        if (count == 2) {
            // An arc belongs in slot 1 with a spiral on either side. Arc and spiral therefore fill
            // slots 1 and 2, spiral and arc slots 0 and 1.
            const int first = m_qxdyArr[0].nType == 1 ? 1 : 0;
            slots[first] = SlotOf(m_qxdyArr[0]);
            slots[first + 1] = SlotOf(m_qxdyArr[1]);
        } else if (!fill(m_qxdyArr, true)) {
            return false;
        }
        break;
    case 2:
        slots[0] = SlotOf(m_qxdyArr[0]);
        slots[2] = SlotOf(m_qxdyArr[1]);
        break;
    case 3:
        if (count > 4) return false; // five elements have no place in the layout
        // Slot 2, between the two arcs, stays empty: four elements go to 0, 1, 3 and 4.
        for (INT_PTR i = 0; i < count; ++i)
            slots[i < 2 ? i : i + 1] = SlotOf(m_qxdyArr[i]);
        break;
    case 4:
        slots[1] = SlotOf(m_qxdyArr[0]);
        slots[3] = SlotOf(m_qxdyArr[1]);
        break;
    case 5:
        if (!fill(m_qxdyArr, true)) return false;
        break;
    case 13: {
        // The completion is done on a copy that replaces this curve only after each step has
        // succeeded, so a failure leaves the elements as they were.
        CQxData completed(*this);
        if (!Fill5UnitCurveSperialData(completed) || completed.m_qxdyArr.GetSize() > kMostElements)
            return false;
        // The slots are read while the curve is complete, before the simplification that follows.
        fill(completed.m_qxdyArr, false);
        if (!GetSimplify5UnitCurve(completed)) return false;
        *this = completed;
        break;
    }
    default:
        return false;
    }

    // Each step solves the triangle of two tangent lines and their common
    // tangent by the sine rule; a zero sine denominator has no triangle.
    const double tol = KV::GetDoubleEQ();
    // The sine vanishes when the turns add up to 0 or π: the two tangents are then parallel and
    // never meet.
    auto degenerate = [tol](double s) { return KV::IsDoubleEQ(s, 0, tol); };
    const Slot& s0 = slots[0];
    const Slot& s1 = slots[1];
    const Slot& s2 = slots[2];
    const Slot& s3 = slots[3];
    const Slot& s4 = slots[4];

    // The common tangent of elements 1 and 2 is the base of the first triangle. dd1 lengthens the
    // tangent before it and e2 the one after it. A base of 100 with turns of 30° each gives 100 *
    // 0.5 / 0.866, about 57.7, for both.
    const double s12 = s1.b + s2.a;
    double S = std::sin(ge::kPi - (s1.theta + s2.theta));
    if (degenerate(S)) return false;
    const double dd1 = s12 * std::sin(s2.theta) / S, e2 = s12 * std::sin(s1.theta) / S;

    // The elements joined so far now act as one whose end tangent is e2 longer, and element 3 is
    // added in the same way.
    const double s123 = e2 + s2.b + s3.a;
    S = std::sin(ge::kPi - (s1.theta + s2.theta + s3.theta));
    if (degenerate(S)) return false;
    const double dd2 = s123 * std::sin(s3.theta) / S, e3 = s123 * std::sin(s1.theta + s2.theta) / S;

    const double s1234 = e3 + s3.b + s4.a;
    S = std::sin(ge::kPi - (s1.theta + s2.theta + s3.theta + s4.theta));
    if (degenerate(S)) return false;
    const double dd3 = s1234 * std::sin(s4.theta) / S;
    const double e4 = s1234 * std::sin(s1.theta + s2.theta + s3.theta) / S;

    // The last triangle joins element 0 to all the rest. Its base collects the extensions from the
    // earlier steps, and its angle is D, the turn taken from the traverse and not from the
    // elements.
    const double s = s0.b + s1.a + dd1 + dd2 + dd3;
    S = std::sin(ge::kPi - D);
    if (degenerate(S)) return false;
    const double f = s * std::sin(s0.theta) / S, g = s * std::sin(D - s0.theta) / S;

    T1 = s0.a + g;
    T2 = f + e4 + s4.b;
    // Each tangent must lie between its bounds, with a small slack for rounding. With a room of
    // 120 on the entry line and one IP, a T1 of 130 is refused.
    return T1 > d1 - road::kSameLength && T2 > d2 - road::kSameLength && T1 <= M1 + road::kSameLength &&
           T2 <= M2 + road::kSameLength;
}

// Sets the two IPs of an arc-arc curve and returns its tangents, with Tmid as the distance between
// the IPs. It reads dAng0, k and the end points of the elements, so these must be right
// beforehand.
bool CQxData::CalcCCCurveT(double& T1, double& T2, double& Tmid) {
    if (!IsArcArc(nQxType)) return false;
    if (m_qxdyArr.GetSize() < 2) return false; // two arcs make the curve
    const Slot first = SlotOf(m_qxdyArr[0]);
    const Slot second = SlotOf(m_qxdyArr[1]);
    dTurnAng1 = first.theta;
    // An arc without positive tangents has no IP of its own. The turning angles are stored before
    // these checks, so they can change even when the result is false.
    if (first.a <= 0 || first.b <= 0) return false;
    dTurnAng2 = second.theta;
    if (second.a <= 0 || second.b <= 0) return false;
    T1 = first.a;
    T2 = second.b;
    Tmid = first.b + second.a;
    nJdType = 2;
    m_jd1 = m_qxdyArr[0].spt + ge::directionAt(dAng0) * T1;
    const double sigma = nQxType == 8 ? 1 : -1;
    // The end direction, by the same rule as For_CalcEndAngle. From 0 with k 1 and turns of 0.5
    // and 0.3, kind 8 ends at -0.8 and kind 7 at -0.2.
    const double phi = dAng0 - k * first.theta - k * sigma * second.theta;
    // The second IP lies T2 behind the curve's end, against the end direction.
    m_jd2 = m_qxdyArr[1].ept - ge::directionAt(phi) * T2;
    return true;
}

bool CQxData::CalMaxT(double& maxT1, double& maxT2) {
    const INT_PTR count = m_qxdyArr.GetSize();
    if (count > kMostElements) {
        acutPrintf(kCopiedMessage);
        return false;
    }
    // The point count is tested as well because CalcJd can succeed for arc-arc curves without
    // looking at the traverse.
    if (count == 0 || !CalcJd() || m_traversePts.length() < 4) return false;
    maxT1 = ge::planDistance(m_jd, m_traversePts[0]);
    maxT2 = ge::planDistance(m_jd, m_traversePts[3]);
    return true;
}

// Only reads the stored turns, so CalcJd or CalcCurveT has to have run before. The arc-arc kinds
// are tested first: in kind 7 the turns work against each other, which the two-IP rule below would
// add up.
double CQxData::For_CalcEndAngle() const {
    if (nQxType == 8) return dAng0 - k * (dTurnAng1 + dTurnAng2);
    if (nQxType == 7) return dAng0 - k * (dTurnAng1 - dTurnAng2);
    if (nJdType == 1) return dAng0 - k * dTurnAng1;
    if (nJdType == 2) return dAng0 - k * (dTurnAng1 + dTurnAng2);
    return dAng0;
}

double CQxData::CalcEndAngle() {
    // Refreshes the stored IP data on the way, so the curve changes. Without an IP the start
    // direction is returned.
    return CalcJd() ? For_CalcEndAngle() : dAng0;
}

double CQxData::CalcEndPt() {
    double T1 = 0, T2 = 0;
    // On failure the end point is left as it was, and the returned start direction does not reveal
    // the failure.
    if (!CalcCurveT(T1, T2)) return dAng0;
    const double phi = For_CalcEndAngle();
    // On a turn-back curve the end comes before the IP in the direction of travel, so the step
    // goes backwards.
    m_ept = IsTurnBack(nQxType) ? m_jd - ge::directionAt(phi) * T2 : m_jd + ge::directionAt(phi) * T2;
    return phi;
}

CQxData& CQxData::Reverse() {
    const INT_PTR count = m_qxdyArr.GetSize();
    // A record without the elements its reversal needs describes no curve.
    if (nJdType == 0 && count == 0) return *this;
    if (nJdType == 1 && IsArcArc(nQxType) && count < 2) return *this;

    // The old side is kept because the arcs further down are still walked in the old direction.
    const int oldK = k;
    // A right turn becomes a left turn when driven the other way. Kind 7 keeps its sign: the arc
    // now met first is the former second, which turned the opposite way, and the two changes
    // cancel.
    if (nQxType != 7) k = -k;
    if (nJdType == 0) {
        CQxdy& first = m_qxdyArr[0];
        std::swap(first.spt, first.ept);
        // Without an IP the new start direction comes from the straight line between the swapped
        // ends of the first element.
        dAng0 = ge::planAngle(ge::planVector(first.spt, first.ept));
        std::swap(m_spt, m_ept);
        return *this;
    }
    if (nJdType != 1 && nJdType != 2) return *this;

    AcGePoint3dArray& P = m_traversePts;
    if (nJdType == 1 && IsArcArc(nQxType)) {
        CQxdy first = m_qxdyArr[0], second = m_qxdyArr[1];
        if (nQxType == 7) std::swap(first.R1, first.R2);
        const double a1 = first.CalcEndPt(m_spt, dAng0, oldK);
        const double a2 = second.CalcEndPt(first.ept, a1, nQxType == 8 ? oldK : -oldK);
        P.setLogicalLength(0);
        P.append(second.ept);
        // The small step gives the line a second, distinct point and thereby a direction.
        P.append(second.ept + ge::directionAt(a2 + ge::kPi) * kTraverseStep);
        P.append(second.spt - ge::directionAt(a1 + ge::kPi) * kTraverseStep);
        P.append(second.spt);
    } else if (nJdType == 2 && P.length() == 6) {
        const AcGePoint3dArray old = P;
        // The four outer points are reversed among themselves and the middle line is turned round
        // in its own places. A plain reversal of all six would put the middle line where the entry
        // line belongs.
        const int order[6] = {3, 2, 1, 0, 5, 4};
        for (int i = 0; i < 6; ++i)
            P[i] = old[order[i]];
    } else {
        for (int i = 0, j = P.length() - 1; i < j; ++i, --j)
            std::swap(P[i], P[j]);
    }

    CArray<CQxdy, const CQxdy&> reversed;
    for (INT_PTR i = count - 1; i >= 0; --i) {
        CQxdy element = m_qxdyArr[i];
        // Numbers run from 1 in the new order. The last element is then marked apart, so three
        // elements get 1, 2 and -2, and a lone one gets -1.
        element.nIndex = static_cast<int>(reversed.GetSize()) + 1;
        // A spiral entered from its other end starts with what was its end radius; an arc has
        // nothing to exchange here.
        if (element.nType == 2) std::swap(element.R1, element.R2);
        std::swap(element.spt, element.ept);
        reversed.Add(element);
    }
    if (count > 0) reversed[count - 1].nIndex = count == 1 ? -1 : -2;
    m_qxdyArr.Copy(reversed);
    // Runs after the points are reordered because, outside the arc-arc kinds, the new start
    // direction, IPs and turning angles are derived from them.
    CalcJd();
    std::swap(m_spt, m_ept);
    return *this;
}

} // namespace HhQx
