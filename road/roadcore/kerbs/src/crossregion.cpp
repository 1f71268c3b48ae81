// One corner region's work (crossregion.h): the kerb fillet of the road edge
// lines, the concentric fillets of the sidewalk and outer lines, the breaks
// of lines without a partner and the green strips set back.
#include "roadcore/kerbs/crossregion.h"
#include "edgewalks.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/kerbs/edgetools.h"
#include "roadcore/kerbs/entfillet.h"
#include "roadcore/kerbs/kerbradius.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/roadedges.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using RegionCurvePtr = AcDbObjectPointer<AcDbCurve>;
using EdgeList = CArray<RoadEnt, RoadEnt&>;

constexpr const wchar_t* kRegionUnit = L".\\CrossRegion";
// What the designer is told of a corner that cannot be rounded: where it is
// and the radius asked.
constexpr const wchar_t* kUnroundedCorner = L"\n交叉口转角(%.3f,%.3f)处边线不够长, 不能以半径%.3f倒角!";
// Along the curve this far back from a point when the curve gives no
// direction at it.
constexpr double kRegionDirectionStep = 0.01;
// How many pieces the fallback fillet follows on each line, how many pairs
// it tries; how far a break looks for nearer pieces.
constexpr int kMaxSearchPieces = 5;
constexpr int kMaxBreakSteps = 10;
// How far a construction line across a centre line reaches to either side.
constexpr double kCrossReach = 1000.0;

bool OnLayer(AcDbObjectId id, const wchar_t* layer) {
    return RoadPub::EntIsOnLayer(id, CString(layer));
}

// A copy of the curve added to the drawing; null when it does not open or
// copy.
AcDbObjectId AppendCopy(AcDbObjectId id) {
    std::unique_ptr<AcDbCurve> copy;
    {
        // The source is closed at the end of this block, before the copy is appended. The copy
        // belongs to the unique_ptr until the append succeeds, so a failure frees it.
        RegionCurvePtr curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return AcDbObjectId();
        copy.reset(AcDbCurve::cast(curve->clone()));
    }
    if (!copy) return AcDbObjectId();
    AcDbObjectId made;
    if (KV::Append(copy.get(), made) != Acad::eOk) return AcDbObjectId();
    copy.release()->close();
    return made;
}

// A straight corner between the tangent points on the layer; null when it
// cannot be added.
AcDbObjectId Chord(const AcGePoint3d& a, const AcGePoint3d& b, const CString& layer) {
    auto* line = new AcDbLine(a, b);
    line->setLayer(layer);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return AcDbObjectId();
    }
    line->close();
    return id;
}

// The direction of the curve at the point on it: its derivative, else the
// way from a point just before it (or from the start) to it.
bool DirectionAt(const AcDbCurve* curve, const AcGePoint3d& point, AcGeVector3d& direction) {
    if (curve->getFirstDeriv(point, direction) == Acad::eOk && !direction.isZeroLength()) return true;
    AcGePoint3d before;
    double along = 0;
    // Closer than 0.01 to the start there is no point further back: at 0.004 along the curve the
    // distance would be -0.006, and the start point is used instead. A point at the start itself
    // then gives no direction and the result is false.
    if (curve->getDistAtPoint(point, along) != Acad::eOk ||
        curve->getPointAtDist(along - kRegionDirectionStep, before) != Acad::eOk) {
        if (curve->getStartPoint(before) != Acad::eOk) return false;
    }
    direction = point - before;
    return !direction.isZeroLength();
}

// A construction line through the point across the curve's direction there,
// reaching kCrossReach to either side (far beyond any road's section; the
// host's crossings are taken of bounded curves).
bool CrossLine(AcDbObjectId curveId, AcGePoint3d& point, AcDbLine& line, bool moveOnto) {
    RegionCurvePtr curve(curveId, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    // The point is moved only on request, and the caller sees the moved point because it is passed
    // by reference.
    if (moveOnto) {
        AcGePoint3d on;
        if (curve->getClosestPointTo(point, on) == Acad::eOk) point = on;
    }
    AcGeVector3d direction;
    if (!DirectionAt(curve, point, direction)) {
        DebugPrintf(L"\n求一阶失败1");
        direction = AcGeVector3d::kXAxis;
    }
    // The direction turned by a quarter: (1, 0) becomes (0, 1), so the line runs from 1000 below
    // the point to 1000 above it. Height is dropped from the direction.
    const AcGeVector3d across = AcGeVector3d(-direction.y, direction.x, 0).normal() * kCrossReach;
    line.setStartPoint(point - across);
    line.setEndPoint(point + across);
    return true;
}

bool CentreEnds(const JckPub::RegionAxis& arm, AcGePoint3d& start, AcGePoint3d& end) {
    AcDbObjectId id;
    AcGePoint3d on;
    if (!arm.m_axisIds.GetObjectIdOnCurve(arm.m_centerPt, id, on)) return false;
    AcGePoint3d middle;
    return CurvePub::GetCurvePt(id, start, end, middle);
}

// The road goes on through the crossing: neither end of its centre-line
// entity through the centre lies at the centre.
bool GoesThrough(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& centre) {
    return !KV::IsPointEQ(start, centre, JckPub::kVertexTol) &&
           !KV::IsPointEQ(end, centre, JckPub::kVertexTol);
}

// Tells the designer the corner of the two lines that no arc of the radius
// rounds, at their crossing (the intersection's centre when they have none).
void TellUnrounded(AcDbObjectId one, AcDbObjectId two, double radius, const AcGePoint3d& centre) {
    AcGePoint3d corner = centre;
    if (!CalEnt_EntJd(one, two, corner)) corner = centre;
    acutPrintf(kUnroundedCorner, corner.x, corner.y, radius);
}

double RegionDistanceTo(AcDbObjectId id, const AcGePoint3d& point, bool& ok) {
    RegionCurvePtr curve(id, AcDb::kForRead);
    AcGePoint3d on;
    // The order of the tests matters: the curve may be used only once it is known to be open.
    // Callers must look at ok, since 0 is also a real distance.
    ok = curve.openStatus() == Acad::eOk && curve->getClosestPointTo(point, on) == Acad::eOk;
    return ok ? on.distanceTo(point) : 0;
}

} // namespace

namespace JckPub {

// Works through one corner: kerb first, then the lines outside it, then the green strips. The
// outer fillets take their radius from the kerb's, and the strips are set back from its tangent
// points, so the order cannot change.
bool CCrossRegionProc::CrossRegionProc(CenterGreenArray& greens) {
    // Working copies: the fillets replace line ids in them, while the roads stored in the arms
    // keep the ids they were read with.
    m_edges1.Copy(m_axis1.m_road.m_RRoadEnt);
    m_edges2.Copy(m_axis2.m_road.m_LRoadEnt);
    if (m_edges1.GetSize() == 0 || m_edges2.GetSize() == 0) return false;
    // False is not only a failure here: a corner of two simple roads is finished by FilletRoad,
    // which then returns false to end the work.
    if (!FilletRoad()) return false;
    if (!FilletXroad()) return false;

    CenterGreen green;
    green.m_angle = m_axis1.m_angle;
    if (GreenProc(m_edges1, m_tangentPt1, green, true) && OnLayer(green.m_id, L"Road-1")) greens.Add(green);
    // Starts afresh so that nothing of the first side's strip is carried into the second.
    green = CenterGreen();
    green.m_angle = m_axis2.m_angle;
    if (GreenProc(m_edges2, m_tangentPt2, green, false) && OnLayer(green.m_id, L"Road-1")) greens.Add(green);
    return true;
}

bool CCrossRegionProc::FilletRoad() {
    m_kerbIndex1 = -1;
    m_kerbIndex2 = -1;
    // Searched from the outside in, so the outermost "ROAD" line on each side becomes the kerb.
    for (int i = static_cast<int>(m_edges1.GetSize()) - 1; i >= 0 && m_kerbIndex1 < 0; --i)
        if (OnLayer(m_edges1[i].id, L"ROAD")) m_kerbIndex1 = i;
    for (int i = static_cast<int>(m_edges2.GetSize()) - 1; i >= 0 && m_kerbIndex2 < 0; --i)
        if (OnLayer(m_edges2[i].id, L"ROAD")) m_kerbIndex2 = i;
    if (m_kerbIndex1 < 0 || m_kerbIndex2 < 0) {
        DebugPrintf(L"\n没有找到道路边线!");
        return false;
    }
    AcDbObjectId one = m_edges1[m_kerbIndex1].id;
    AcDbObjectId two = m_edges2[m_kerbIndex2].id;
    if (m_bMode) GetFilletRadius(one, two, m_radius);
    // m_radius keeps the radius asked for, while m_curRadius shrinks from line to line. The
    // offsets beside it record how far out that radius applies.
    m_curRadius = m_radius;
    m_curOffset1 = m_edges1[m_kerbIndex1].dist;
    m_curOffset2 = m_edges2[m_kerbIndex2].dist;
    if (!FilletEnt(one, two, m_curRadius, m_arcId, m_tangentPt1, m_tangentPt2)) {
        DebugPrintf(L"\n倒角实体失败,文件:%s 行:%d", kRegionUnit, 1);
        return false;
    }
    // Fillet results, not the original ids: FilletEnt has replaced one and two. BreakRoadEnt
    // follows these edges when a line does not meet the corner's arc.
    m_edgeId1 = one;
    m_edgeId2 = two;
    if (m_bSimpleRoad) {
        // The arc is still needed up to this point, as its tangent points are the ends of the
        // straight corner that takes its place.
        if (m_bRedLineCut && !m_arcId.isNull()) {
            KV::Erase(m_arcId);
            m_arcId = Chord(m_tangentPt1, m_tangentPt2, CString(L"ROAD"));
        }
        return false;
    }
    m_edges1[m_kerbIndex1].id = one;
    m_edges2[m_kerbIndex2].id = two;
    return true;
}

// Rounds two edges on copies. On success the copies become the edges of these two arms and replace
// the ids passed in, while the originals keep at most the part across the intersection. Both ids
// may already have moved to another piece of their line when the function fails.
bool CCrossRegionProc::FilletEnt(AcDbObjectId& one, AcDbObjectId& two, double radius, AcDbObjectId& arc,
                                 AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo) {
    AcGePoint3d a, b;
    if (!CalInterPoint(one, two, a, b)) {
        DebugPrintf(L"\n求中心线上的点在道路边线上对应的点失败..");
        return false;
    }
    const AcGePoint3d c = m_axis1.m_centerPt;
    AcGePoint3d unused;
    // The pairing is crosswise: an edge of the second road runs into the first road's centre line,
    // and the other way round.
    CutChainToMeet(m_axis1.m_axisIds.m_ids, two, c, b, unused);
    CutChainToMeet(m_axis2.m_axisIds.m_ids, one, c, a, unused);

    // The centre lines the sources are cut back against must open before
    // anything is filleted, so that a failure leaves no doubled edges.
    AcGePoint3d s1, e1, s2, e2;
    if (!CentreEnds(m_axis1, s1, e1) || !CentreEnds(m_axis2, s2, e2)) {
        DebugPrintf(L"\n打开实体失败,文件:%s行:%d", kRegionUnit, 2);
        return false;
    }

    // The sources stay as they are until a fillet has worked, so a failure has only the copies to
    // remove.
    AcDbObjectId copyOne = AppendCopy(one);
    AcDbObjectId copyTwo = AppendCopy(two);
    if (copyOne.isNull() || copyTwo.isNull()) {
        DebugPrintf(L"\n克隆失败");
        KV::Erase(copyOne);
        KV::Erase(copyTwo);
        return false;
    }
    AcDbObjectId madeArc;
    AcGePoint3d t1, t2;
    if (!EntDjCopy(copyOne, copyTwo, radius, c, madeArc, t1, t2, a, b)) {
        KV::Erase(copyOne);
        KV::Erase(copyTwo);
        // Second try when the pieces opposite the arm points cannot take the arc: pieces further
        // out are tried too. SearchFillet makes its own copies, which is why the first ones are
        // erased before it, and hands back the pieces it used.
        if (!SearchFillet(one, two, radius, a, b, madeArc, t1, t2, copyOne, copyTwo)) {
            TellUnrounded(one, two, radius, c);
            return false;
        }
    }

    const auto cutBack = [&](AcDbObjectId line, const CAxisIds& own, const CAxisIds& other,
                             const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& keep,
                             const EdgeList& otherEdges) {
        AcDbObjectId centre, hit;
        AcGePoint3d on, meet;
        // The original is kept only where its road goes on beyond the centre and its centre line
        // meets the other road's. There it still serves the far arm; where the road ends here, the
        // copy has taken over and the original is erased.
        if (own.GetObjectIdOnCurve(c, centre, on) && EntsMeetPt(other.m_ids, centre, meet, hit) &&
            GoesThrough(start, end, c)) {
            CutEnt(line, meet, keep);
            DeleteSmallLine(line, otherEdges);
            return;
        }
        KV::Erase(line);
    };
    if (one != copyOne) cutBack(one, m_axis1.m_axisIds, m_axis2.m_axisIds, s1, e1, a, m_edges2);
    if (two != copyTwo) cutBack(two, m_axis2.m_axisIds, m_axis1.m_axisIds, s2, e2, b, m_edges1);

    // From here on the caller's ids name the rounded edges.
    one = copyOne;
    two = copyTwo;
    arc = madeArc;
    tangentOne = t1;
    tangentTwo = t2;
    return true;
}

// Finds, for each arm, the point of its edge straight across from the arm point, by laying a line
// across the centre line there.
bool CCrossRegionProc::CalInterPoint(AcDbObjectId& one, AcDbObjectId& two, AcGePoint3d& pointOne,
                                     AcGePoint3d& pointTwo) {
    const auto opposite = [](const RegionAxis& arm, AcDbObjectId& line, AcGePoint3d& point) {
        AcDbObjectId centre;
        AcGePoint3d on;
        if (!arm.m_axisIds.GetObjectIdOnCurve(arm.m_armPt, centre, on)) return false;
        {
            RegionCurvePtr probe(line, AcDb::kForRead);
            if (probe.openStatus() != Acad::eOk) return false;
        }
        // A copy, because CrossLine takes its point by reference. The line across stays on the
        // stack and is not added to the drawing.
        AcGePoint3d at = arm.m_armPt;
        AcDbLine across;
        if (!CrossLine(centre, at, across, false)) return false;
        AcDbObjectIdArray chain;
        if (!SearchEntInr(&across, line, arm.m_armPt, point, chain) || chain.length() == 0) return false;
        // The edge may consist of several pieces. The last of the chain is the one the crossing
        // was found on, and the caller's id moves to it.
        if (chain.last() != line) line = chain.last();
        return true;
    };
    return opposite(m_axis1, one, pointOne) && opposite(m_axis2, two, pointTwo);
}

bool CCrossRegionProc::SearchFilletEnt(const AcDbObjectId& one, const AcDbObjectId& two, double radius,
                                       const AcGePoint3d& pointOne, const AcGePoint3d& pointTwo,
                                       AcDbObjectId& arc, AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo) {
    AcDbObjectId usedOne, usedTwo;
    return SearchFillet(one, two, radius, pointOne, pointTwo, arc, tangentOne, tangentTwo, usedOne, usedTwo);
}

bool CCrossRegionProc::SearchFillet(const AcDbObjectId& one, const AcDbObjectId& two, double radius,
                                    const AcGePoint3d& pointOne, const AcGePoint3d& pointTwo,
                                    AcDbObjectId& arc, AcGePoint3d& tangentOne, AcGePoint3d& tangentTwo,
                                    AcDbObjectId& usedOne, AcDbObjectId& usedTwo) {
    DebugPrintf(L"\n 函数SearchFilletEnt");
    // The pieces from the line away from the intersection.
    const auto chainOf = [](AcDbObjectId line, double inward) {
        AcDbObjectIdArray chain;
        AcGePoint3d start, end, middle;
        if (!CurvePub::GetCurvePt(line, start, end, middle)) return chain;
        // The walk starts at the end away from the centre. Example: an edge from (0, 5) to (40, 5)
        // on an arm to the east, inward angle pi: start minus end points west, the same as inward,
        // so it sets out from (40, 5).
        AcGePoint3d walking = DL::IsSameDirect(ge::planAngle(start - end), inward) ? end : start;
        AcDbObjectId current = line;
        // The length limit and the test for a piece already listed both end the walk, so a closed
        // ring of pieces cannot keep it going.
        while (chain.length() < kMaxSearchPieces && !chain.contains(current)) {
            chain.append(current);
            AcDbObjectId next;
            if (!RoadPub::GetConectEnt(current, next, walking)) break;
            if (!CurvePub::GetCurvePt(next, start, end, middle)) break;
            // Goes on from the end of the new piece that is not the joint just passed.
            walking = KV::IsPointEQ(start, walking, kVertexTol) ? end : start;
            current = next;
        }
        return chain;
    };
    // The length a piece offers for the fillet beyond the point.
    const auto room = [](AcDbObjectId piece, const AcGePoint3d& point, double inward) {
        AcGePoint3d start, end, middle;
        if (!CurvePub::GetCurvePt(piece, start, end, middle)) return 0.0;
        double length = 0;
        // Both ends in the same direction mean the point lies off the piece, which then offers its
        // full length. Otherwise only the part outward of the point counts: a piece from 0 to 40
        // with the point at 25 and the centre toward 0 offers 15.
        if (DL::IsSameDirect(ge::planAngle(start - point), ge::planAngle(end - point))) {
            if (!CurvePub::GetCurveLength(piece, length)) length = 0;
            return length;
        }
        const AcGePoint3d outer = DL::IsSameDirect(ge::planAngle(start - point), inward) ? end : start;
        return point.distanceTo(outer);
    };

    const AcDbObjectIdArray first = chainOf(one, m_axis1.m_angle);
    const AcDbObjectIdArray second = chainOf(two, m_axis2.m_angle);
    int p = 0, q = 0;
    for (int attempt = 0; attempt < kMaxSearchPieces && p < first.length() && q < second.length();
         ++attempt) {
        // Only the line itself is copied, since FilletEnt still needs the original to cut back.
        // Pieces further out go into the fillet as they are.
        const AcDbObjectId pieceP = first[p] == one ? AppendCopy(first[p]) : first[p];
        const AcDbObjectId pieceQ = second[q] == two ? AppendCopy(second[q]) : second[q];
        const auto dropCopies = [&] {
            // An id that differs from the chain's is a copy made in this round; the drawing's own
            // pieces must not be erased.
            if (pieceP != first[p]) KV::Erase(pieceP);
            if (pieceQ != second[q]) KV::Erase(pieceQ);
        };
        if (pieceP.isNull() || pieceQ.isNull()) {
            dropCopies();
            continue;
        }
        // The line with less room moves on to its next piece if the fillet fails. With 12 on the
        // first and 30 on the second the first advances; when they are equal, the second does.
        const bool advanceP =
            room(pieceQ, pointTwo, m_axis2.m_angle) > room(pieceP, pointOne, m_axis1.m_angle);
        DebugPrintf(L"\nEntDjCopy");
        if (EntDjCopy(pieceP, pieceQ, radius, m_axis1.m_centerPt, arc, tangentOne, tangentTwo, pointOne,
                      pointTwo)) {
            usedOne = pieceP;
            usedTwo = pieceQ;
            return true;
        }
        dropCopies();
        if (advanceP)
            ++p;
        else
            ++q;
    }
    DebugPrintf(L"\n 函数SearchFilletEnt完，并失败");
    return false;
}

// Works out the radius for the next pair outward, so that its arc stays concentric with the last
// one. Indexes out of range change nothing and give false.
bool CCrossRegionProc::CalRadius(double i, double j) {
    const int a = static_cast<int>(i);
    const int b = static_cast<int>(j);
    if (i < 0 || a >= m_edges1.GetSize() || j < 0 || b >= m_edges2.GetSize()) return false;
    const double d1 = m_edges1[a].dist - m_curOffset1;
    const double d2 = m_edges2[b].dist - m_curOffset2;
    // Further out from the road means nearer the arc's centre, so the radius shrinks by the
    // smaller step. Kerbs at 7 and 8 with radius 15, then lines at 10 and 12: the steps are 3 and
    // 4, and the new radius is 12.
    m_curRadius -= std::min(d1, d2);
    if (m_curRadius <= kSharpCornerRadius) {
        DebugPrintf(L"\n倒角半径已减到零,按尖角处理");
        m_curRadius = 0;
    }
    // The next step counts from this pair, not from the kerb. Radius and offsets must change
    // together, or the same distance would be taken off twice.
    m_curOffset1 = m_edges1[a].dist;
    m_curOffset2 = m_edges2[b].dist;
    return true;
}

void CCrossRegionProc::BreakFirst(int i) {
    // A line of the first road is broken against the second road's axis and edge; BreakSecond is
    // the mirror image.
    BreakRoadEnt(m_axis2.m_axisIds, m_edges1[i].id, m_arcId, m_edgeId2);
}

void CCrossRegionProc::BreakSecond(int j) {
    BreakRoadEnt(m_axis1.m_axisIds, m_edges2[j].id, m_arcId, m_edgeId1);
}

bool CCrossRegionProc::FilletPair(int i, int j, const wchar_t* chordLayer) {
    m_edgeId1 = m_edges1[i].id;
    m_edgeId2 = m_edges2[j].id;
    // Must come before the fillet, which uses the reduced radius, also as the measure for erasing
    // short remainders in DeleteSmallLine.
    CalRadius(i, j);
    AcGePoint3d t1, t2;
    if (!FilletEnt(m_edgeId1, m_edgeId2, m_curRadius, m_arcId, t1, t2)) return false;
    if (m_bSidewalkCut && !m_arcId.isNull()) {
        KV::Erase(m_arcId);
        // m_arcId now names the chord, so lines broken later are cut where they meet the straight
        // corner.
        m_arcId = Chord(t1, t2, CString(chordLayer));
    }
    m_edges1[i].id = m_edgeId1;
    m_edges2[j].id = m_edgeId2;
    return true;
}

// Handles the lines outside the kerb. Sidewalks are paired with each other first; after that
// "Road-1" lines are paired from the inside out, and lines without a partner are broken at the
// corner.
bool CCrossRegionProc::FilletXroad() {
    int x1 = -1, x2 = -1;
    for (int i = 0; i < m_edges1.GetSize() && x1 < 0; ++i)
        if (OnLayer(m_edges1[i].id, L"XROAD")) x1 = i;
    for (int j = 0; j < m_edges2.GetSize() && x2 < 0; ++j)
        if (OnLayer(m_edges2[j].id, L"XROAD")) x2 = j;

    // The outer list walks its lines; each "Road-1" line looks for a partner
    // in the inner list from its first free line on.
    bool outerIsFirst = true;
    int outer = 0, inner = 0;
    const wchar_t* chordLayer = L"Road-1";
    const bool both = x1 >= 0 && x2 >= 0;
    if (both) {
        // Two sidewalks that cannot be rounded end the work on this corner, green strips included.
        if (!FilletPair(x1, x2, L"XROAD")) return false;
        outer = x1 + 1;
        inner = x2 + 1;
        chordLayer = L"XROAD";
    } else if (x1 >= 0) {
        DebugPrintf(L"\n左边有人行道、右边没有人行道");
        BreakFirst(x1);
        outer = x1 + 1;
        // The side without a sidewalk starts just outside its kerb, the other side just outside
        // its sidewalk.
        inner = m_kerbIndex2 + 1;
    } else if (x2 >= 0) {
        DebugPrintf(L"\n右边有人行道、左边没有人行道");
        BreakSecond(x2);
        // The side that has the sidewalk leads the pairing, so the roles of the two lists are
        // swapped here.
        outerIsFirst = false;
        outer = x2 + 1;
        inner = m_kerbIndex1 + 1;
    } else {
        DebugPrintf(L"\n两边都没有人行道");
        outer = m_kerbIndex1 + 1;
        inner = m_kerbIndex2 + 1;
    }

    // References, so the ids FilletPair replaces are seen by the rest of the loop.
    const EdgeList& outerList = outerIsFirst ? m_edges1 : m_edges2;
    const EdgeList& innerList = outerIsFirst ? m_edges2 : m_edges1;
    const auto breakOuter = [&](int k) { outerIsFirst ? BreakFirst(k) : BreakSecond(k); };
    const auto breakInner = [&](int k) { outerIsFirst ? BreakSecond(k) : BreakFirst(k); };
    for (int k = outer; k < outerList.GetSize(); ++k) {
        bool paired = false;
        if (OnLayer(outerList[k].id, L"Road-1") && inner < innerList.GetSize()) {
            for (int m = inner; m < innerList.GetSize() && !paired; ++m) {
                if (!OnLayer(innerList[m].id, L"Road-1")) {
                    breakInner(m);
                    continue;
                }
                // FilletPair wants the first road's index first, whichever list leads.
                paired = outerIsFirst ? FilletPair(k, m, chordLayer) : FilletPair(m, k, chordLayer);
                if (paired) inner = m + 1;
            }
        }
        // With two sidewalks too a line without a partner is broken.
        if (!paired) breakOuter(k);
    }
    for (int m = inner; m < innerList.GetSize(); ++m)
        breakInner(m);
    return true;
}

// Sets one arm's green strips back from the corner. Side strips are cut and closed here; for the
// central one only the break point is recorded, since its other side belongs to a different
// corner. True means a central strip was found.
bool CCrossRegionProc::GreenProc(const CArray<RoadEnt, RoadEnt&>& edges, const AcGePoint3d& tangent,
                                 CenterGreen& green, bool firstSide) {
    const RegionAxis& own = firstSide ? m_axis1 : m_axis2;
    const RegionAxis& other = firstSide ? m_axis2 : m_axis1;
    const EdgeList& otherEdges = firstSide ? m_edges2 : m_edges1;
    const AcGePoint3d h = own.m_centerPt;

    AcDbObjectId foot;
    AcGePoint3d footPt;
    // Both set-back distances are measured along the arm's centre line, from the point on it
    // nearest the kerb's tangent point.
    if (!own.m_axisIds.GetObjectIdOnCurve(tangent, foot, footPt)) return false;
    AcGePoint3d g, r;
    AcDbObjectId gId, rId;
    if (!own.m_axisIds.GetMovePt(foot, footPt, own.m_angle, m_centerGreenBackLength, g, gId) ||
        !own.m_axisIds.GetMovePt(foot, footPt, own.m_angle, m_rlGreenBackLength, r, rId))
        return false;
    AcDbLine lineG, lineR;
    if (!CrossLine(gId, g, lineG, true) || !CrossLine(rId, r, lineR, true)) {
        DebugPrintf(L"\n打开实体失败");
        return false;
    }

    // "Road-1" lines outside the outermost other line are not strips within the road and
    // FilletXroad has dealt with them. If there is no other line, top stays 0 and the loop below
    // does not run.
    int top = 0;
    for (int i = static_cast<int>(edges.GetSize()) - 1; i >= 0; --i) {
        if (OnLayer(edges[i].id, L"Road-1")) continue;
        top = i;
        break;
    }
    for (int i = top - 1; i >= 0;) {
        const bool green1 = OnLayer(edges[i].id, L"Road-1");
        if (i > 0 && green1 && OnLayer(edges[i - 1].id, L"Road-1")) {
            // A side strip between lines i and i − 1.
            AcGePoint3d k, l;
            AcDbObjectIdArray chainA, chainB;
            if (SearchEntInr(&lineR, edges[i].id, r, k, chainA) && chainA.length() > 0 &&
                SearchEntInr(&lineR, edges[i - 1].id, r, l, chainB) && chainB.length() > 0) {
                const AcDbObjectId a = chainA.last();
                const AcDbObjectId b = chainB.last();
                AcGePoint3d m, n;
                CutChainToMeet(other.m_axisIds.m_ids, a, h, k, m);
                CutChainToMeet(other.m_axisIds.m_ids, b, h, l, n);
                // The copies become this arm's part of the strip and the originals the part beyond
                // the intersection, so both lines are copied before either is cut.
                const AcDbObjectId a2 = AppendCopy(a);
                const AcDbObjectId b2 = AppendCopy(b);
                if (a2.isNull() || b2.isNull()) {
                    KV::Erase(a2);
                    KV::Erase(b2);
                } else {
                    AcGePoint3d start, end;
                    // Asked before the first cut, so that on failure erasing the two copies is
                    // enough.
                    if (!CentreEnds(own, start, end)) {
                        DebugPrintf(L"\n打开实体失败,文件:%s行:%d", kRegionUnit, 3);
                        KV::Erase(a2);
                        KV::Erase(b2);
                        return false;
                    }
                    CutEnt(a2, k, m);
                    CutEnt(b2, l, n);
                    // Beyond the centre there is a far arm only when the road goes through.
                    // Otherwise the originals have no further use and are erased.
                    if (GoesThrough(start, end, h)) {
                        CutEnt(a, m, k);
                        CutEnt(b, n, l);
                        DeleteSmallLine(a, otherEdges);
                        DeleteSmallLine(b, otherEdges);
                    } else {
                        KV::Erase(a);
                        KV::Erase(b);
                    }
                    // The nose joins the two cut ends, k on the outer line of the strip and l on
                    // the inner.
                    DrawArc(k, l, own.m_angle, CString(L"Road-1"));
                }
            }
            i -= 2;
            continue;
        }
        if (i > 0) {
            --i;
            continue;
        }
        // The innermost line is not a strip edge, so the road has no central strip.
        if (!green1) break;
        // The central strip: only its break point is found here.
        green.m_id = edges[0].id;
        AcDbObjectIdArray chain;
        if (!SearchEntInr(&lineG, edges[0].id, g, green.m_breakPt, chain) || chain.length() == 0) {
            DebugPrintf(L"\n 中心绿化带求打断点失败");
            green.m_bBreakOk = false;
            return false;
        }
        green.m_bBreakOk = true;
        // The break may lie on another piece of the strip's edge than the listed one, and
        // CenterGreenProc has to cut the piece actually hit.
        if (chain.last() != edges[0].id) green.m_id = chain.last();
        // The other road's axis, because CenterGreenProc follows the strip up to that centre line
        // to find where the intersection side ends.
        green.m_axisIds = other.m_axisIds.m_ids;
        green.m_centerPt = h;
        return true;
    }
    return false;
}

// Opens a gap in a line that has no partner across the corner, from where it meets the corner's
// arc or edge to where it reaches the other road's centre line.
bool CCrossRegionProc::BreakRoadEnt(const CAxisIds& otherAxis, AcDbObjectId line, AcDbObjectId arc,
                                    AcDbObjectId edge) {
    AcGePoint3d mid;
    {
        AcDbObjectPointer<AcDbCurve> curve(arc, AcDb::kForRead);
        double endParam = 0;
        if (curve.openStatus() != Acad::eOk || curve->getEndParam(endParam) != Acad::eOk) return false;
        double startParam = 0;
        curve->getStartParam(startParam);
        // The middle of the arc stands for the corner in the distance tests below. It works for a
        // chord too, whose parameter range is halved in the same way.
        if (curve->getPointAtParam((startParam + endParam) / 2, mid) != Acad::eOk) return false;
    }
    const AcGePoint3d centre = m_axis1.m_centerPt;
    AcDbObjectIdArray chain;
    AcGePoint3d unused;
    WalkToMeet(otherAxis.m_ids, line, centre, unused, chain);
    // When the walk gives no pieces, the line alone is searched.
    if (chain.length() == 0) chain.append(line);
    chain.reverse();

    bool ok = false;
    double d = RegionDistanceTo(line, mid, ok);
    if (!ok) return false;
    AcDbObjectId current = chain.last();
    for (int step = 0; step < kMaxBreakSteps; ++step) {
        AcDbObjectId next;
        if (!RoadPub::GetConectEnt(current, next, mid) || chain.contains(next)) break;
        const double here = RegionDistanceTo(next, mid, ok);
        if (!ok) return false;
        // Pieces are added while they come no further from the corner: distances of 8, 5, 5 and 9
        // take in the two at 5 and stop at 9.
        if (here > d) break;
        d = here;
        chain.append(next);
        current = next;
    }

    AcGePoint3d x;
    AcDbObjectId hit, piece;
    bool met = false;
    if (EntsMeetPt(chain, arc, x, hit)) {
        piece = hit;
        met = true;
    } else {
        // The line passes clear of the arc, so the edge of the other road is followed piece by
        // piece away from the corner until one meets the chain.
        AcDbObjectId walk = edge;
        AcDbObjectIdArray walked;
        for (int step = 0; step < kMaxBreakSteps && !walk.isNull() && !walked.contains(walk); ++step) {
            walked.append(walk);
            piece = walk;
            if (EntsMeetPt(chain, walk, x, hit)) {
                met = true;
                break;
            }
            AcGePoint3d start, end, middle;
            if (!CurvePub::GetCurvePt(walk, start, end, middle)) break;
            // The end further from the arc's middle leads away from the corner.
            const AcGePoint3d far = start.distanceTo(mid) > end.distanceTo(mid) ? start : end;
            AcDbObjectId next;
            if (!RoadPub::GetConectEnt(walk, next, far)) break;
            walk = next;
        }
        // The piece to break is the chain's piece the walk met.
        if (met) piece = hit;
    }
    // Without a meeting point there is nowhere to break: nothing changes.
    if (!met || piece.isNull()) return false;

    AcGePoint3d q;
    CutChainToMeet(otherAxis.m_ids, piece, centre, mid, q);
    {
        RegionCurvePtr curve(piece, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) {
            DebugPrintf(L"Break打开失败");
            return false;
        }
    }
    // Copied while the piece is still whole, because both halves are made by cutting the full
    // length.
    const AcDbObjectId copy = AppendCopy(piece);
    if (copy.isNull()) return false;
    // The two cuts use the same points the other way round: the piece keeps the side beyond q and
    // the copy the side beyond x, which leaves the stretch between x and q open.
    CutEnt(piece, q, x);
    CutEnt(copy, x, q);
    return true;
}

void CCrossRegionProc::DeleteSmallLine(const AcDbObjectId& line,
                                       const CArray<RoadEnt, RoadEnt&>& otherEdges) {
    if (line.isNull() || !line.isValid()) return;
    double length = 0;
    // A line that cannot be measured counts as length 0 and is erased.
    if (!CurvePub::GetCurveLength(line, length)) length = 0;
    double width = kNarrowestWidth;
    for (int i = 0; i < otherEdges.GetSize(); ++i)
        width = std::max(width, std::fabs(otherEdges[i].dist));
    // A remainder no longer than the other road's widest edge distance plus the current radius
    // does not reach past the far corner. With a widest edge at 12, above the floor, and radius
    // 15, a remainder of 27 is erased and one of 28 stays.
    if (width + m_curRadius >= length) KV::Erase(line);
}

} // namespace JckPub
