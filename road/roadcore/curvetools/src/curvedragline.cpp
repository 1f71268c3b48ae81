// The line and circle drag modes: a spiral from a line to a circle (ZH) or
// between two circles (YY) rebuilt when a radius, a centre, the line or a
// spiral is dragged. Each rebuild works on copies; the jig's points, radii
// and curves change only when every curve of the mode was built.
#include "roadcore/curvetools/curvedragjig.h"

#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"

#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "mfc/cstring.h"

#include <cmath>

using HhQx::CQxData;

namespace {

// How far a tested spiral may turn beyond a full circle.
constexpr double kFullTurnSlack = 0.0001;

// The unit vector from a towards b; false when they coincide.
bool UnitTowards(const AcGePoint3d& a, const AcGePoint3d& b, AcGeVector3d& u) {
    // Heights are ignored, so the direction lies in the plan. On failure u is left unchanged.
    const AcGeVector3d d(b.x - a.x, b.y - a.y, 0);
    if (d.isZeroLength(ge::kTightTol)) return false;
    u = d.normal();
    return true;
}

// a and b on the same side of the line p1 p2.
bool SameSide(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& a, const AcGePoint3d& b) {
    // A point on the line makes the product 0 and so counts as not on the same side.
    return ge::sideOfLine(ge::to2d(p1), ge::to2d(p2), ge::to2d(a)) *
               ge::sideOfLine(ge::to2d(p1), ge::to2d(p2), ge::to2d(b)) >
           0;
}

// The point kept at `distance` from the line p1 p2 on the cursor's side
// (the reference's side when the cursor lies on the line), level with the
// cursor along the line.
bool KeepOffLine(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& reference,
                 const AcGePoint3d& cursor, AcGePoint3d& out) {
    AcGeVector3d u;
    if (!UnitTowards(p1, p2, u)) return false;
    // u turned a quarter to the left. The offset chosen below relies on sideOfLine being negative
    // on the opposite side of n.
    const AcGeVector3d n(-u.y, u.x, 0);
    const double along = (cursor - p1).dotProduct(u);
    const double refOffset = (reference - p1).dotProduct(n);
    int side = ge::sideOfLine(ge::to2d(p1), ge::to2d(p2), ge::to2d(cursor));
    if (side == 0) side = ge::sideOfLine(ge::to2d(p1), ge::to2d(p2), ge::to2d(reference));
    // Only the size of the reference's offset is used; the sign comes from the side. For a line
    // from (0,0) to (10,0), a reference at (2,5) and a cursor at (7,−1), the result is (7,−5).
    const double offset = side < 0 ? -std::fabs(refOffset) : std::fabs(refOffset);
    out = p1 + u * along + n * offset;
    out.z = 0;
    return true;
}

// The point at `radius` from the centre towards the cursor.
bool KeepOnCircle(const AcGePoint3d& centre, double radius, const AcGePoint3d& cursor, AcGePoint3d& out) {
    AcGeVector3d u;
    // A cursor on the centre gives no direction and is refused. With the centre at (0,0), a radius
    // of 50 and the cursor at (3,4), the point becomes (30,40).
    if (!UnitTowards(centre, cursor, u)) return false;
    out = centre + u * radius;
    return true;
}

// The radius of a ZH curve's circle: the end radius of its first element.
bool ZhRadius(const CQxData& record, double& radius) {
    if (record.m_qxdyArr.GetSize() < 1) return false;
    radius = record.m_qxdyArr[0].R2;
    return true;
}

} // namespace

// Writes only to `record`, so the jig's own state survives a failed build. Ls and the message are
// locals that go no further than this call.
bool DynamicCurveJig::BuildZH(const AcGePoint3d& centre, const AcGePoint3d& p1, const AcGePoint3d& p2,
                              double radius, int turn, CQxData& record) const {
    double Ls = 0;
    CString message;
    return HhqxGlobe::CalcZHQxData(centre, p1, p2, Ls, radius, turn, record, message);
}

// Picks the kind of curve from the distance d and reports it in `shape`. For radii 100 and 40, d =
// 50 puts one circle inside the other and gives shape 2, while d = 100 gives shape 0. At d = 150
// the circles lie apart, which gives shape 1 if `reverse` is set and shape 0 if not. `link` and
// `kind` are not used for shape 2. Only `record` and `shape` are written.
bool DynamicCurveJig::BuildYY(const AcGePoint3d& c1, const AcGePoint3d& c2, double r1, double r2, double link,
                              int kind, bool reverse, CQxData& record, int& shape) const {
    const double d = ge::planDistance(c1, c2);
    const double small = std::min(r1, r2), big = std::max(r1, r2);
    CString message;
    if (big - small - d > 0) {
        double A = 0;
        shape = 2;
        return HhqxGlobe::CalcYYLQxData(c1, c2, r1, r2, A, record.k, record, message, false);
    }
    if (!reverse || d - small - big <= 0) {
        shape = 0;
        return HhqxGlobe::CalcYYCQxData(c1, c2, r1, r2, link, kind, record.k, record, message, false);
    }
    shape = 1;
    return HhqxGlobe::CalcYYSQxData(c1, c2, r1, r2, link, kind, record.k, record, message, false);
}

// Rebuilds the adjacent type 7 curve after the main one changed, working from the members centre2
// and radius2, which must therefore hold the new values during the call. A failed build keeps the
// old adjacent curve and is not reported to the caller.
void DynamicCurveJig::RefreshNextS(const CQxData& record, int shape) {
    if (shape == 2 || curve.nQxType == 6) return;
    if (nextCurve.nQxType != 7 || nextCurve.m_qxdyArr.GetSize() == 0) return;
    CQxData next(nextCurve);
    // After shape 0 the second circle is run in the direction of record.k; shape 1 reverses it, so
    // the sign flips.
    next.k = shape == 0 ? record.k : -record.k;
    CString message;
    if (HhqxGlobe::CalcYYSQxData(centre2, centre3, radius2, radius3, nextLinkParam, nextLinkKind, next.k,
                                 next, message, false))
        nextCurve = next;
}

bool DynamicCurveJig::GetNewValue_ZH_R(double value, CQxData& record) {
    // A radius larger than the centre's distance to the line would make the circle cut the line.
    if (centreToLine < value) return false;
    return BuildZH(zhCentre, lineStart, lineEnd, value, record.k, record);
}

bool DynamicCurveJig::GetNewValue_ZH_CenPt(double, CQxData& record) {
    AcGePoint3d c = cursorPoint;
    // keepCentreToLine wins when both flags are set. The other flag counts only in mode 26, where
    // the first circle also has a neighbour at centre2 to keep its distance from.
    if (keepCentreToLine) {
        if (!KeepOffLine(lineStart, lineEnd, zhCentre, cursorPoint, c)) return false;
    } else if (keepCentreDistance && dragMode == 26) {
        if (!KeepOnCircle(centre2, ge::planDistance(centre1, centre2), cursorPoint, c)) return false;
    }
    // Circles on the same side of the line get the opposite of baseTurn, circles on different
    // sides baseTurn itself. This must precede BuildZH, which takes record.k as the turn.
    if (recomputeTurn) record.k = SameSide(lineStart, lineEnd, zhCentre, centre2) ? -baseTurn : baseTurn;
    double radius = 0;
    if (!ZhRadius(record, radius)) return false;
    if (!BuildZH(c, lineStart, lineEnd, radius, record.k, record)) return false;
    // The corrected centre goes back through cursorPoint, where ApplyLineCircleMode picks it up.
    // It is written only after the build has succeeded.
    cursorPoint = c;
    return true;
}

// Shifts the line parallel to itself so that the cursor becomes its midpoint, with its length
// kept. A line from (0,0) to (100,0) and a cursor at (60,20) give (10,20) and (110,20). The ends
// go out through newStart and newEnd, and lineStart and lineEnd stay for the caller to change.
bool DynamicCurveJig::GetNewValue_ZH_LinePos(double, const AcGePoint3d& centre, const AcGePoint3d&,
                                             CQxData& record, AcGePoint3d& newStart, AcGePoint3d& newEnd) {
    AcGeVector3d u;
    if (!UnitTowards(lineStart, lineEnd, u)) return false;
    const double h = ge::planDistance(lineStart, lineEnd) / 2;
    newStart = cursorPoint - u * h;
    newEnd = cursorPoint + u * h;
    double radius = 0;
    if (!ZhRadius(record, radius)) return false;
    return BuildZH(centre, newStart, newEnd, radius, record.k, record);
}

// Swings the line about the pivot towards the cursor. lineFollowsCurve decides which end moves:
// the end if set, otherwise the start. The result has the length lineLength when the pivot is the
// end that stays.
bool DynamicCurveJig::GetNewValue_ZH_LineAng(double, const AcGePoint3d& centre, const AcGePoint3d& pivot,
                                             CQxData& record, AcGePoint3d& newStart, AcGePoint3d& newEnd) {
    AcGeVector3d u;
    if (!UnitTowards(pivot, cursorPoint, u)) return false;
    const AcGePoint3d moved = pivot + u * lineLength;
    newStart = lineFollowsCurve ? lineStart : moved;
    newEnd = lineFollowsCurve ? moved : lineEnd;
    double radius = 0;
    if (!ZhRadius(record, radius)) return false;
    return BuildZH(centre, newStart, newEnd, radius, record.k, record);
}

bool DynamicCurveJig::GetNewValue_YY_R1(double value, CQxData& record) {
    // For kind 0 the link is the first spiral's length over the second's, as ApplySpiralMode uses
    // it. Since A² = R × L, holding the ratio of the two A values at baseLinkParam gives base² ×
    // R2 / R1. With base 1.2, R2 = 200 and a new R1 of 144, the link is 1.44 × 200 / 144 = 2.
    // Other kinds keep the link unchanged.
    const double link = linkKind == 0 ? baseLinkParam * baseLinkParam * radius2 / value : linkParam;
    int shape = 0;
    if (!BuildYY(centre1, centre2, value, radius2, link, linkKind, allowReverse, record, shape)) return false;
    // Shape 2 was built without the link, so the stored one stays for a later shape that needs it.
    if (shape != 2) linkParam = link;
    RefreshNextS(record, shape);
    return true;
}

bool DynamicCurveJig::GetNewValue_YY_R2(double value, CQxData& record) {
    // The same ratio as for the first radius, with the dragged value now in the place of R2.
    const double link = linkKind == 0 ? baseLinkParam * baseLinkParam * value / radius1 : linkParam;
    int shape = 0;
    if (!BuildYY(centre1, centre2, radius1, value, link, linkKind, allowReverse, record, shape)) return false;
    if (shape != 2) linkParam = link;
    // The adjacent curve starts on the second circle, which now has the new
    // radius.
    const double kept = radius2;
    // RefreshNextS reads the member, so the new radius is lent to it for the call. The old one is
    // put back because the caller stores the change.
    radius2 = value;
    RefreshNextS(record, shape);
    radius2 = kept;
    return true;
}

bool DynamicCurveJig::GetNewValue_YY_CenPt1(double, CQxData& record) {
    AcGePoint3d c = cursorPoint;
    // Between two circles, keepCentreToLine means keeping the distance to the other centre; no
    // line is involved.
    if (keepCentreToLine || (keepCentreDistance && dragMode == 26)) {
        if (!KeepOnCircle(centre2, ge::planDistance(centre1, centre2), cursorPoint, c)) return false;
    }
    int shape = 0;
    if (!BuildYY(c, centre2, radius1, radius2, linkParam, linkKind, allowReverse, record, shape))
        return false;
    RefreshNextS(record, shape);
    cursorPoint = c;
    return true;
}

bool DynamicCurveJig::GetNewValue_YY_CenPt2(double, CQxData& record) {
    AcGePoint3d c = cursorPoint;
    if (keepCentreToLine) {
        if (!KeepOnCircle(centre1, ge::planDistance(centre1, centre2), cursorPoint, c)) return false;
    }
    int shape = 0;
    if (!BuildYY(centre1, c, radius1, radius2, linkParam, linkKind, allowReverse, record, shape))
        return false;
    // The adjacent curve starts on the moved second circle.
    const AcGePoint3d kept = centre2;
    // Lent to RefreshNextS like the radius in GetNewValue_YY_R2. The moved centre reaches the
    // caller through cursorPoint.
    centre2 = c;
    RefreshNextS(record, shape);
    centre2 = kept;
    cursorPoint = c;
    return true;
}

bool DynamicCurveJig::ApplyLineCircleMode(double value, CQxData& work, bool& done) {
    done = false;
    // The modes that change two curves work on this copy, so nextCurve is still whole if the
    // second build fails.
    CQxData second(nextCurve);
    AcGePoint3d ns, ne;
    switch (dragMode) {
    // Modes 17 to 24 leave `done` false: GetNewQxData still has to tidy, check and store `work`.
    // The members set here are put back there if the curve is refused.
    case 17:
        return GetNewValue_ZH_R(value, work);
    case 18:
        if (!GetNewValue_ZH_CenPt(value, work)) return false;
        // The spiral's circle is held under two names, which must stay equal for the modes that
        // join a line curve to a two-circle curve.
        zhCentre = centre1 = cursorPoint;
        return true;
    case 19:
    case 20:
        if (dragMode == 19 ? !GetNewValue_ZH_LinePos(value, zhCentre, cursorPoint, work, ns, ne)
                           : !GetNewValue_ZH_LineAng(value, zhCentre, dragOrigin, work, ns, ne))
            return false;
        lineStart = ns;
        lineEnd = ne;
        return true;
    case 21:
        if (!GetNewValue_YY_R1(value, work)) return false;
        // Set only after the build, because the YY methods use the stored radii and centres of
        // whatever is not being dragged.
        radius1 = value;
        return true;
    case 22:
        if (!GetNewValue_YY_R2(value, work)) return false;
        radius2 = value;
        return true;
    case 23:
        if (!GetNewValue_YY_CenPt1(value, work)) return false;
        centre1 = cursorPoint;
        return true;
    case 24:
        if (!GetNewValue_YY_CenPt2(value, work)) return false;
        centre2 = cursorPoint;
        return true;
    default:
        break;
    }

    // The modes that change two curves store both or neither.
    done = true;
    switch (dragMode) {
    case 25: {
        if (!GetNewValue_ZH_R(value, work) || !GetNewValue_YY_R1(value, second)) return false;
        radius1 = value;
        break;
    }
    case 26: {
        // The order matters: the second method starts from the cursorPoint that the first has just
        // stored. If the second fails, that change is undone by the caller.
        if (!GetNewValue_ZH_CenPt(value, work) || !GetNewValue_YY_CenPt1(value, second)) return false;
        zhCentre = centre1 = cursorPoint;
        break;
    }
    case 27: {
        AcGePoint3d ns2, ne2;
        // Both calls shift the same line to the same cursor, so ns2 and ne2 equal ns and ne and
        // are not needed afterwards. Only the centre and the record differ.
        if (!GetNewValue_ZH_LinePos(value, centre1, cursorPoint, work, ns, ne) ||
            !GetNewValue_ZH_LinePos(value, centre2, secondOrigin, second, ns2, ne2))
            return false;
        lineStart = ns;
        lineEnd = ne;
        break;
    }
    case 28: {
        AcGeVector3d u;
        if (!UnitTowards(dragOrigin, cursorPoint, u)) return false;
        const AcGePoint3d moved = dragOrigin + u * lineLength;
        ns = lineFollowsCurve ? lineStart : moved;
        ne = lineFollowsCurve ? moved : lineEnd;
        double r1 = 0, r2 = 0;
        if (!ZhRadius(work, r1) || !ZhRadius(second, r2)) return false;
        // The second turn is worked out from the line's new position, since the swing may bring a
        // centre to its other side. Centres on the same side get opposite turns.
        const int turn2 = SameSide(ns, ne, centre1, centre2) ? -work.k : work.k;
        if (!BuildZH(centre1, ns, ne, r1, work.k, work) || !BuildZH(centre2, ns, ne, r2, turn2, second))
            return false;
        lineStart = ns;
        lineEnd = ne;
        break;
    }
    case 29:
        // One circle serves two lines, so the radius may exceed neither distance.
        if (value > centreToLine || value > centreToSecondLine) return false;
        if (!BuildZH(zhCentre, lineStart, lineEnd, value, work.k, work) ||
            !BuildZH(zhCentre, secondLineStart, secondLineEnd, value, second.k, second))
            return false;
        radius1 = value;
        break;
    case 30: {
        AcGePoint3d c = cursorPoint;
        // Here keepCentreToLine holds the distance to the first line and keepCentreDistance the
        // distance to the second. Only one can be held, and the first wins.
        if (keepCentreToLine) {
            if (!KeepOffLine(lineStart, lineEnd, zhCentre, cursorPoint, c)) return false;
        } else if (keepCentreDistance) {
            if (!KeepOffLine(secondLineStart, secondLineEnd, zhCentre, cursorPoint, c)) return false;
        }
        double r1 = 0, r2 = 0;
        if (!ZhRadius(work, r1) || !ZhRadius(second, r2)) return false;
        if (!BuildZH(c, lineStart, lineEnd, r1, work.k, work) ||
            !BuildZH(c, secondLineStart, secondLineEnd, r2, second.k, second))
            return false;
        zhCentre = centre1 = c;
        break;
    }
    case 31:
    case 32: {
        // The middle of three circles changes, in radius (31) or centre (32). The new values stay
        // in locals until both curves are built.
        AcGePoint3d c = centre2;
        double middle = radius2, link = linkParam, nextLink = nextLinkParam;
        if (dragMode == 31) {
            middle = value;
            if (linkKind == 0) link = baseLinkParam * baseLinkParam * value / radius1;
            // The middle circle is the second one of the first curve but the first one of the
            // next, so `value` stands above the line in one ratio and below it in the other. With
            // both bases 1, radius1 = 100, radius3 = 300 and a value of 200, link is 2 and
            // nextLink 1.5.
            if (nextLinkKind == 0) nextLink = nextBaseLinkParam * nextBaseLinkParam * radius3 / value;
        } else {
            c = cursorPoint;
            if (keepCentreToLine) {
                if (!KeepOnCircle(centre1, ge::planDistance(centre1, centre2), cursorPoint, c)) return false;
            } else if (keepCentreDistance) {
                if (!KeepOnCircle(centre3, ge::planDistance(centre3, centre2), cursorPoint, c)) return false;
            }
        }
        int shape = 0, nextShape = 0;
        if (!BuildYY(centre1, c, radius1, middle, link, linkKind, allowReverse, work, shape)) return false;
        // Must follow the first build, which decides the shape. An S curve (shape 1) leaves the
        // middle circle in the opposite direction, so the next curve starts with the reversed
        // sign.
        second.k = shape == 1 ? -work.k : work.k;
        if (!BuildYY(c, centre3, middle, radius3, nextLink, nextLinkKind, nextAllowReverse, second,
                     nextShape))
            return false;
        if (dragMode == 31) {
            radius2 = value;
            linkParam = link;
            nextLinkParam = nextLink;
        } else {
            cursorPoint = centre2 = c;
        }
        break;
    }
    default:
        return false;
    }
    // Stored together, after every build of the mode. The second assignment also replaces anything
    // RefreshNextS wrote to nextCurve during modes 25 and 26.
    curve = work;
    nextCurve = second;
    return true;
}

bool DynamicCurveJig::ApplySpiralMode(double value, CQxData& work) {
    // Modes 33 and 34 fit a line-to-circle spiral to a given A or length. A length is first
    // converted to A with the circle's radius, because the routine below takes A.
    if (dragMode == 33 || dragMode == 34) {
        double A = value;
        if (dragMode == 34) {
            double R = 0;
            if (!ZhRadius(work, R)) return false;
            A = HhQx::GetSpiralA(value, R);
        }
        // Copies, because the call may move the centre or the line. They reach the members only
        // when it succeeds.
        AcGePoint3d c = zhCentre, p1 = lineStart, p2 = lineEnd;
        if (!HhqxGlobe::CalcCurveCircLineForZH(A, variant == 0, false, c, p1, p2, work)) return false;
        zhCentre = c;
        lineStart = p1;
        lineEnd = p2;
        return true;
    }
    const double R1 = radius1, R2 = radius2;
    const bool byA = dragMode == 35;
    const auto& list = work.m_qxdyArr;
    double A1 = 0, A2 = 0;
    double tested[2] = {0, 0};
    // A single spiral joins both circles directly, so one A serves both slots, and a length is
    // converted with both radii.
    if (list.GetSize() == 1) {
        A1 = A2 = byA ? value : HhQx::GetSpiralPara(value, R1, R2, HhQx::Length);
        tested[0] = HhQx::GetSpiralTurnAng(A1, R1, R2);
    } else if (list.GetSize() == 2) {
        switch (linkKind) {
        case 0:
        case 1: {
            // With kinds 0 and 1 the value belongs to the first spiral; with kind 2 it belongs to
            // the second and the first keeps its A.
            const double L1 = byA ? HhQx::GetSpiralLen(value, R1) : value;
            A1 = byA ? value : HhQx::GetSpiralA(value, R1);
            if (linkKind == 0) {
                // The link divides the first length to give the second, so zero is refused. A
                // first length of 60 with a link of 1.5 gives a second of 40.
                if (!(linkParam != 0)) return false;
                A2 = HhQx::GetSpiralA(L1 / linkParam, R2);
                if (byA) tested[1] = HhQx::GetSpiralBeta(A2, R2);
            } else {
                A2 = list[1].A;
            }
            tested[0] = HhQx::GetSpiralBeta(A1, R1);
            break;
        }
        case 2:
            A2 = byA ? value : HhQx::GetSpiralA(value, R2);
            A1 = list[0].A;
            tested[0] = HhQx::GetSpiralBeta(A2, R2);
            break;
        default:
            return false;
        }
    }
    // Refuses a spiral that winds more than one full turn; the slack lets rounding at exactly one
    // turn pass. Slots that were not filled are 0 and pass.
    for (double angle : tested)
        if (angle - ge::kTwoPi > kFullTurnSlack) return false;
    // Either circle may be moved to suit the new spiral, so both centres go in as copies and are
    // stored only on success.
    AcGePoint3d c1 = centre1, c2 = centre2;
    if (!HhqxGlobe::CalcCurveAndCircForYY(A1, A2, R1, R2, variant, c1, c2, work, linkKind == 1, allowReverse))
        return false;
    centre1 = c1;
    centre2 = c2;
    return true;
}
