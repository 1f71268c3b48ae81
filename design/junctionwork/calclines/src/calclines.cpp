// Calculation lines between a ridge line and a second curve, the junction
// wide builders, the ring road's radial lines, the ridge chain picked by
// hand and the two creation commands.
#include "junctionwork/calclines/calclines.h"

#include "junctionwork/boundary/boundary.h"
#include "junctionwork/calclines/transition.h"
#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"
#include "junctionwork/model/curveops.h"
#include "junctionwork/stakes/junctionstakes.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/frame/texts.h"

#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/promptfuncs.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/planpoint.h"
#include "hostui/hostwnd.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace junctionwork {
namespace {

// A control point picked for the hand mode lies on the boundary within this.
constexpr double kControlPointOffBoundary = 0.1;
// Ridge pieces join the chain across gaps up to this.
constexpr double kChainGap = 4.0;
// The width of the temporary ridge chain.
constexpr double kChainWidth = 0.5;
// An existing line is lengthened by this at each end before it meets the
// outer circle of a ring road.
constexpr double kRingReach = 0.1;
// Two meetings with the outer circle this near are one.
constexpr double kSameRingPoint = 0.0001;
// The message when a junction cannot be built by its sub-areas.
constexpr const wchar_t* kNoSubareaLines = L"\n 不满足选择分区生成的条件，请尝试选线法生成!";

// Plain deletion is right only for a curve outside the drawing. Before a curve goes into model
// space it must be released from its OwnedCurve, or the drawing would be left holding a deleted
// object.
struct CurveDeleter {
    void operator()(AcDbCurve* curve) const { delete curve; }
};
using OwnedCurve = std::unique_ptr<AcDbCurve, CurveDeleter>;

// The void pointers go back through AcDbEntity, so the virtual destructor frees the real type. A
// null slot does no harm, which lets CreateSubareaCalcLines take one piece out by clearing its
// slot.
void DeleteSplitPieces(AcDbVoidPtrArray& pieces) {
    for (void* piece : pieces)
        delete static_cast<AcDbEntity*>(piece);
    pieces.setLogicalLength(0);
}

// Appends the division points of the curve into n parts; a point repeating
// the last one already there (the shared end of two pieces) goes.
void AppendDivision(const AcDbCurve* curve, int n, AcGePoint3dArray& points) {
    // Only the last point is compared, so the pieces must be handed in by their order along the
    // curve.
    AcGePoint3dArray divided;
    CurvePub::DivideCurveEnt(curve, divided, n);
    for (const AcGePoint3d& p : divided)
        if (points.isEmpty() || ge::planDistance(points.last(), p) >= road::kSamePoint) points.append(p);
}

// The ridge's points: a lightweight polyline piece by piece between its
// break points, pieces without a whole part adding nothing; otherwise (or
// when that gives nothing) the whole curve by its own count.
AcGePoint3dArray RidgePoints(const AcDbCurve* ridge, double spacing, const AcGePoint3dArray& breaks) {
    // Dividing piece by piece makes the break points division points themselves, so calculation
    // lines start where ridges cross and not just beside it.
    AcGePoint3dArray points;
    if (AcDbPolyline::cast(ridge) != nullptr && !breaks.isEmpty()) {
        AcGePoint3dArray at;
        for (const AcGePoint3d& p : breaks) {
            AcGePoint3d on;
            if (ridge->getClosestPointTo(AcGePoint3d(p.x, p.y, 0), on) == Acad::eOk) at.append(on);
        }
        // getSplitCurves needs its points in order along the curve, while the breaks arrive in the
        // order in which the crossings were found.
        CurvePub::SortCurvePoints(ridge, at);
        AcDbVoidPtrArray pieces;
        if (ridge->getSplitCurves(at, pieces) == Acad::eOk) {
            for (void* item : pieces) {
                const auto* piece = static_cast<const AcDbCurve*>(static_cast<AcDbEntity*>(item));
                const int n = CurvePub::GetCurveSegNum(piece, spacing);
                if (n > 0) AppendDivision(piece, n, points);
            }
        }
        // Outside the success branch, so that pieces handed out by a split that then failed are
        // freed as well.
        DeleteSplitPieces(pieces);
    }
    if (points.isEmpty()) CurvePub::DivideCurveEnt(ridge, points, CurvePub::GetCurveSegNum(ridge, spacing));
    return points;
}

// Layer names do not depend on case, hence the comparison without it.
bool LayerIs(const AcDbEntity* entity, const wchar_t* layer) {
    return CString(entity->layer()).CompareNoCase(layer) == 0;
}

// A new open polyline following the picked curve; a circle opened at its
// point nearest the pick. Null for other curves.
AcDbPolyline* ChainFrom(AcDbCurve* curve, const AcGePoint3d& pick) {
    if (auto* line = AcDbLine::cast(curve)) {
        auto* pline = new AcDbPolyline();
        pline->addVertexAt(0, AcGePoint2d(line->startPoint().x, line->startPoint().y));
        pline->addVertexAt(1, AcGePoint2d(line->endPoint().x, line->endPoint().y));
        return pline;
    }
    if (auto* arc = AcDbArc::cast(curve)) {
        // An arc across the zero direction has an end angle below its start angle: from 350 to 10
        // degrees the difference is -340, and a full turn added gives the true sweep of 20.
        double sweep = arc->endAngle() - arc->startAngle();
        if (sweep < 0) sweep += 2 * std::numbers::pi;
        AcGePoint3d a, b;
        arc->getStartPoint(a);
        arc->getEndPoint(b);
        auto* pline = new AcDbPolyline();
        // The bulge of a polyline arc is the tangent of a quarter of its sweep: a quarter circle
        // gives tan(22.5 degrees), about 0.414.
        pline->addVertexAt(0, AcGePoint2d(a.x, a.y), std::tan(sweep / 4));
        pline->addVertexAt(1, AcGePoint2d(b.x, b.y));
        return pline;
    }
    // A clone, so the later cuts and joins leave the picked ridge line itself untouched.
    if (auto* pline = AcDbPolyline::cast(curve)) return AcDbPolyline::cast(pline->clone());
    if (auto* old = AcDb2dPolyline::cast(curve)) return CurvePub::AcDb2dPolylineT0AcDbPolyline(old);
    if (auto* circle = AcDbCircle::cast(curve)) {
        // The conversion starts opposite the point it is given.
        const AcGePoint3d c = circle->center();
        // The pick is mirrored through the centre, so the polyline opens at the pick: centre
        // (10,10) and pick (15,10) give (5,10).
        return CurvePub::CricleToAcdbPolyline(circle, AcGePoint3d(2 * c.x - pick.x, 2 * c.y - pick.y, c.z));
    }
    return nullptr;
}

// The piece of the curve split at the points that holds the point, or null.
AcDbCurve* PieceHolding(const AcDbCurve* curve, const AcGePoint3dArray& at, const AcGePoint3d& point) {
    // A pick lies beside the curve, so it is first moved onto it; the cutting points are flattened
    // to match. The piece returned belongs to the caller.
    AcGePoint3d on;
    if (curve->getClosestPointTo(AcGePoint3d(point.x, point.y, 0), on) != Acad::eOk) return nullptr;
    AcGePoint3dArray flat;
    for (const AcGePoint3d& p : at) flat.append(AcGePoint3d(p.x, p.y, 0));
    return CurvePub::FindPointInCurveSeg(curve, flat, on);
}

// Joins one more picked ridge piece to the chain; the chain's id changes
// when the chain is cut. False when the chain cannot be opened.
bool JoinToChain(AcDbObjectId& chainId, const AcGePoint3d& firstPick, AcDbObjectId pieceId,
                 const AcGePoint3d& piecePick) {
    // True can also mean that the chain was left as it was: for a piece that cannot be opened, for
    // more than two crossings, or when a cut yields no usable part. Picking then goes on; false
    // ends it.
    AcDbPolyline* chain = nullptr;
    if (acdbOpenObject(chain, chainId, AcDb::kForWrite) != Acad::eOk) {
        DebugPrintf(L"\npPLine.openStatus() != Acad::eOk");
        return false;
    }
    AcDbCurve* piece = nullptr;
    if (acdbOpenObject(piece, pieceId, AcDb::kForRead) != Acad::eOk) {
        chain->close();
        return true;
    }
    AcGePoint3dArray crossings;
    // The curves are compared in projection on the XY plane, so ridges at different heights cross
    // as they do in plan.
    chain->intersectWith(piece, AcDb::kOnBothOperands, AcGePlane::kXYPlane, crossings);
    DebugPrintf(L"\n交点个数 = %d", crossings.length());
    if (crossings.isEmpty()) {
        AppendCurveToChain(chain, piece, kChainGap);
        chain->setConstantWidth(kChainWidth);
        piece->close();
        chain->close();
        return true;
    }
    // With three or more crossings the picks do not settle which parts should stay, so the piece
    // is passed over.
    if (crossings.length() > 2) {
        piece->close();
        chain->close();
        return true;
    }
    // Cut both at the crossings: the chain keeps the part of its first pick,
    // the piece that of its own pick, or with two crossings the part between
    // them.
    AcGePoint3d keepOnPiece = piecePick;
    if (crossings.length() == 2) {
        double d0 = 0, d1 = 0;
        AcGePoint3d a, b;
        // The middle is measured along the piece: crossings at distances 3 and 9 give the point at
        // 6, which lies on the part between them wherever the user clicked.
        piece->getClosestPointTo(crossings[0], a);
        piece->getClosestPointTo(crossings[1], b);
        piece->getDistAtPoint(a, d0);
        piece->getDistAtPoint(b, d1);
        piece->getPointAtDist((d0 + d1) / 2, keepOnPiece);
    }
    // The chain's part is found by the very first pick, so the caller has to pass that same point
    // for each further piece. Both cuts need the chain and the piece still open.
    OwnedCurve cutChain(PieceHolding(chain, crossings, firstPick));
    OwnedCurve cutPiece(PieceHolding(piece, crossings, keepOnPiece));
    piece->close();
    // The cast only looks at the curve; cutChain owns it until the release below, so the early
    // return frees both parts.
    auto* newChain = AcDbPolyline::cast(cutChain.get());
    if (newChain == nullptr || cutPiece == nullptr) {
        chain->close();
        return true;
    }
    // Layer, colour and the other common properties are taken over before the old chain is erased.
    newChain->setPropertiesFrom(chain);
    chain->erase();
    chain->close();
    // From here the new chain is meant for the drawing; if it cannot be added, it is deleted by
    // hand.
    cutChain.release();
    AcDbObjectId made;
    if (Tarvel::addToModelSpace(newChain, made) != Acad::eOk) {
        delete newChain;
        return false;
    }
    AppendCurveToChain(newChain, cutPiece.get(), kChainGap);
    newChain->setConstantWidth(kChainWidth);
    newChain->close();
    // The old id now names an erased entity, so the caller has to go on with this one.
    chainId = made;
    return true;
}

// The junction's stakes for the creation commands: null when the junction
// has no road stake code or the grade files were not given; false when the
// user declined the centre's differing elevations.
bool SettleStakes(CCrossWayStake& stakes, CCrossWayStake*& used) {
    // Either null or a pointer to the caller's own object, which must therefore outlive its use.
    // With null, CreateCalcLines takes the ridge elevations from the control points alone.
    used = nullptr;
    if (stakes.RoadCount() == 0 || !stakes.AskGradeFilePaths()) return true;
    if (!stakes.CheckCtrlElev()) return false;
    used = &stakes;
    return true;
}

// Gives false both for a boundary that cannot be opened and for one without extents; the commands
// then go on without setting a view.
bool BoundaryExtents(AcDbObjectId boundary, AcDbExtents& extents) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, boundary, AcDb::kForRead) != Acad::eOk) return false;
    const bool sized = entity->getGeomExtents(extents) == Acad::eOk;
    entity->close();
    return sized;
}

} // namespace

bool FindRingCircles(AcDbObjectId boundary, AcDbObjectId& outer, AcDbObjectId& inner) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, boundary, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents extents;
    const bool sized = entity->getGeomExtents(extents) == Acad::eOk;
    entity->close();
    if (!sized) return false;
    const ads_point p1 = {extents.minPoint().x, extents.minPoint().y, 0};
    const ads_point p2 = {extents.maxPoint().x, extents.maxPoint().y, 0};
    // Succeeds with exactly one circle on the layer wholly inside the window (mode W). None or
    // several give false, as nothing would tell which one is the ring.
    auto only = [&](const wchar_t* layer, AcDbObjectId& id) {
        resbuf* filter = acutBuildList(RTDXF0, L"CIRCLE", 8, layer, 0);
        ads_name set;
        const bool found = acedSSGet(L"W", p1, p2, filter, set) == RTNORM;
        // The filter is freed whether or not something was found; the selection set exists, and is
        // freed, only after a successful search.
        acutRelRb(filter);
        if (!found) return false;
        std::int32_t n = 0;
        acedSSLength(set, &n);
        ads_name name;
        const bool one = n == 1 && acedSSName(set, 0, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk;
        acedSSFree(set);
        return one;
    };
    // The inner circle is not looked for when the outer one is missing, so the ids count only when
    // the result is true.
    return only(kRidgeLayer, outer) && only(L"road", inner);
}

// Refuses anything but a line, so another entity keeps its layer.
bool SetCalcLineLayer(AcDbEntity* entity) {
    if (AcDbLine::cast(entity) == nullptr) return false;
    return entity->setLayer(kCalcLineLayer) == Acad::eOk;
}

bool AppendCalcLine(const AcGePoint3d& start, const AcGePoint3d& end) {
    auto* line = new AcDbLine(start, end);
    AcDbObjectId id;
    // A line that was not added still belongs to this function and is deleted; one that was added
    // is open and must be closed after its layer is set.
    if (Tarvel::addToModelSpace(line, id) != Acad::eOk) {
        delete line;
        return false;
    }
    const bool placed = SetCalcLineLayer(line);
    line->close();
    return placed;
}

// Pairs the points of two curves by index and joins them with lines. The ridge is divided first
// and sets the number of points; the second curve follows it. False means that no pairing was
// possible; true does not tell how many lines were placed.
bool CreateCalcLines(const AcDbCurve* ridge, const AcDbCurve* second, double spacing, CCrossWayStake* stakes,
                     const AcGePoint3dArray& breaks) {
    if (ridge == nullptr || second == nullptr) return false;
    if (!HasControlPointsAtEnds(ridge) || !HasControlPointsAtEnds(second)) {
        KV::MsgOk(adsw_acadMainWnd(), L"\n基本控制点不够!!!");
        return false;
    }
    // Two circles (concentric or not) have no ends to pair: the ring road
    // has its own rule.
    if (AcDbCircle::cast(ridge) != nullptr && AcDbCircle::cast(second) != nullptr) return false;
    AcGePoint3dArray ridgePoints = RidgePoints(ridge, spacing, breaks);
    AcGePoint3dArray secondPoints;
    // n points mean n - 1 parts: 11 ridge points divide the second curve into 10 parts, which
    // gives 11 points again on an open curve.
    CurvePub::DivideCurveEnt(second, secondPoints, ridgePoints.length() - 1);
    // Pairing by index needs equal counts, and at least two points so that there are two ends to
    // compare.
    if (ridgePoints.length() != secondPoints.length() || ridgePoints.length() < 2) return false;
    const AcGePoint3d r0 = ridgePoints.first(), rN = ridgePoints.last();
    const AcGePoint3d s0 = secondPoints.first(), sN = secondPoints.last();
    // The second curve may run the other way. If the smallest of the four end distances joins a
    // first to a last point, its points are reversed. A ridge from (0,0) to (10,0) and a second
    // curve from (10,5) to (0,5) have crossed distances of 5 and direct ones of about 11.2, so it
    // is turned. A tie also reverses.
    const double crossed[2] = {ge::planDistance(r0, sN), ge::planDistance(rN, s0)};
    const double nearest = std::min({ge::planDistance(r0, s0), ge::planDistance(rN, sN), crossed[0], crossed[1]});
    if (std::fabs(nearest - crossed[0]) < road::kSameLength || std::fabs(nearest - crossed[1]) < road::kSameLength)
        std::reverse(secondPoints.begin(), secondPoints.end());
    AcGePoint3dArray controls, got;
    GetControlPointsOnCurve(ridge, controls);
    // Stakes serve the ridge only; the second curve takes its elevations from its control points
    // in either case. The lines below are built from ridgePoints and secondPoints, not from got.
    if (stakes != nullptr)
        InterpolateElevationsByStakes(*stakes, ridge, controls, ridgePoints, got);
    else
        CurveInterpolate(ridge, controls, ridgePoints, got);
    // Emptied so that the ridge's control points cannot take part in the second curve's
    // elevations.
    controls.setLogicalLength(0);
    GetControlPointsOnCurve(second, controls);
    CurveInterpolate(second, controls, secondPoints, got);
    const int count = ridgePoints.length();
    acedSetStatusBarProgressMeter(L"正在创建计算线", 0, count - 1);
    for (int i = 0; i < count; ++i) {
        // A pair whose points nearly coincide, as where the two curves touch, gets no line; the
        // progress meter moves on all the same.
        if (ge::planDistance(ridgePoints[i], secondPoints[i]) > kShortestCalcLine) AppendCalcLine(ridgePoints[i], secondPoints[i]);
        acedSetStatusBarProgressMeterPos(i);
    }
    acedRestoreStatusBar();
    KV::FlushAcadGraphicsQueue();
    return true;
}

// Finds where the ridges cross one another and keeps the crossings that lie on the given curve.
// The ridges stay open until all pairs have been compared. The result is in the order found and
// not along the curve; RidgePoints sorts it.
AcGePoint3dArray RidgeBreakPoints(const AcDbObjectIdArray& ridges, const AcDbCurve* curve) {
    std::vector<AcDbCurve*> open;
    for (AcDbObjectId id : ridges) {
        AcDbCurve* c = nullptr;
        if (acdbOpenObject(c, id, AcDb::kForRead) == Acad::eOk) open.push_back(c);
    }
    AcGePoint3dArray crossings;
    for (size_t a = 0; a < open.size(); ++a)
        for (size_t b = a + 1; b < open.size(); ++b) {
            AcGePoint3dArray points;
            open[a]->intersectWith(open[b], AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
            for (const AcGePoint3d& p : points) {
                bool seen = false;
                // Three ridges through one centre make three pairs and report the same crossing
                // three times; it is kept once.
                for (const AcGePoint3d& q : crossings) seen = seen || ge::planDistance(p, q) < road::kSamePoint;
                if (!seen) crossings.append(p);
            }
        }
    for (AcDbCurve* c : open) c->close();
    AcGePoint3dArray on;
    // Without a curve the answer is empty; the check stands after the ridges have been closed.
    if (curve == nullptr) return on;
    for (const AcGePoint3d& p : crossings) {
        AcGePoint3d near;
        // Both points are compared in plan, so a ridge at another height still counts as lying on
        // the curve.
        if (curve->getClosestPointTo(AcGePoint3d(p.x, p.y, 0), near) == Acad::eOk && ge::planDistance(near, p) < road::kSamePoint)
            on.append(p);
    }
    return on;
}

// Makes the boundary piece between the two points the second curve and leaves the pairing to
// CreateCalcLines. The points may lie beside the boundary, as they are moved onto it first.
// Nothing is drawn when the boundary cannot be split as expected.
bool CreateSubareaCalcLines(const AcDbCurve* ridge, const AcDbCurve* boundary, const AcGePoint3d& first,
                            const AcGePoint3d& second, double spacing, CCrossWayStake* stakes,
                            const AcDbObjectIdArray& ridges) {
    if (ridge == nullptr || boundary == nullptr) return false;
    AcGePoint3dArray at;
    for (const AcGePoint3d& p : {first, second}) {
        AcGePoint3d on;
        if (boundary->getClosestPointTo(AcGePoint3d(p.x, p.y, 0), on) != Acad::eOk) return false;
        at.append(on);
    }
    // The split needs the points in order along the boundary, and the index of the piece between
    // them holds only then, whichever point was given first.
    CurvePub::SortCurvePoints(boundary, at);
    // An open boundary gives the piece before, between and after the points;
    // a closed one the piece between them and the way back round.
    const bool closed = boundary->isClosed();
    const int between = closed ? 0 : 1;
    AcDbVoidPtrArray pieces;
    // With any other count the index chosen above could name a wrong piece, so all pieces are
    // dropped.
    if (boundary->getSplitCurves(at, pieces) != Acad::eOk || pieces.length() != (closed ? 2 : 3)) {
        DeleteSplitPieces(pieces);
        return false;
    }
    OwnedCurve middle(AcDbCurve::cast(static_cast<AcDbEntity*>(pieces[between])));
    // middle owns this piece now; clearing the slot keeps DeleteSplitPieces from freeing it a
    // second time.
    pieces[between] = nullptr;
    DeleteSplitPieces(pieces);
    if (middle == nullptr) return false;
    return CreateCalcLines(ridge, middle.get(), spacing, stakes, RidgeBreakPoints(ridges, ridge));
}

// Builds the whole set of lines in memory and touches the drawing only when that has succeeded.
// CreateCalcLineFn relies on this: it erases the old lines after a true result and keeps them
// after a false one.
bool CCrosswayEntitySet::CreateCalcLinesByCheck(CCrossWayStake* stakes) {
    CCrosswayAttribute attribute;
    const bool read = ReadAttribute(attribute);
    // When the attribute cannot be read, the check gets null and not an attribute of uncertain
    // content.
    CCrosswayCheck check(read ? &attribute : nullptr, m_boundary, m_ridgeLines);
    if (!check.CheckControlPoints()) {
        KV::MsgOk(adsw_acadMainWnd(), L"基本控制点不够!!!");
        return false;
    }
    AcArray<AcDbLine*> lines;
    if (!check.GenerateCalcLines(lines, stakes, false)) {
        // A failed run may have left some lines in the array; they are not in the drawing, so they
        // are deleted here.
        for (AcDbLine* line : lines) delete line;
        KV::MsgOk(adsw_acadMainWnd(), check.ErrorText());
        return false;
    }
    MakeJunctionLayer(kCalcLineLayer, false);
    for (AcDbLine* line : lines) {
        AcDbObjectId id;
        if (Tarvel::addToModelSpace(line, id) != Acad::eOk) {
            // A line that cannot be added is dropped and the rest still follow; the result stays
            // true.
            delete line;
            continue;
        }
        SetCalcLineLayer(line);
        line->close();
    }
    KV::FlushAcadGraphicsQueue();
    return true;
}

// Draws radial lines between the two circles at the places where existing calculation lines meet
// the outer one, so those lines have to be in the drawing beforehand. The ridge circle must be
// given first; circles in the wrong order are refused, not swapped.
bool CreateRingCalcLines(AcDbObjectId outerId, AcDbObjectId innerId, bool report) {
    AcDbCircle* outer = nullptr;
    if (acdbOpenObject(outer, outerId, AcDb::kForRead) != Acad::eOk) return false;
    // Works on copies, so that both circles can be closed at once and stay closed during the
    // selection and the drawing.
    std::unique_ptr<AcDbCircle> outerCopy(AcDbCircle::cast(outer->clone()));
    outer->close();
    AcDbCircle* inner = nullptr;
    if (acdbOpenObject(inner, innerId, AcDb::kForRead) != Acad::eOk) return false;
    std::unique_ptr<AcDbCircle> innerCopy(AcDbCircle::cast(inner->clone()));
    inner->close();
    if (outerCopy == nullptr || innerCopy == nullptr) return false;
    if (outerCopy->radius() < innerCopy->radius()) {
        KV::MsgOk(adsw_acadMainWnd(), L"表示路基线的必须是大圆！");
        return false;
    }
    AcDbExtents extents;
    outerCopy->getGeomExtents(extents);
    CadView::CCadView view(extents, 1, 0);
    resbuf* filter = acutBuildList(RTDXF0, L"line", 8, kCalcLineLayer, 0);
    ArxDbgSelSet set;
    // The window is the square around the outer circle, so it may also catch lines near its
    // corners; those that do not meet the circle drop out below.
    const bool found = set.crossingSelect(extents.minPoint(), extents.maxPoint(), filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    if (!found) {
        // report governs this message alone; the other messages appear either way.
        if (report) KV::MsgOk(adsw_acadMainWnd(), L"没有与路脊线相交的计算线,圆圆无法生成计算线.");
        return false;
    }
    AcGePoint3dArray innerControls, outerControls;
    GetControlPointsOnCurve(innerCopy.get(), innerControls);
    DebugPrintf(L"\nctrlPoints.length() = %d", innerControls.length());
    // Two are needed because the circle is cut into halves at its first two control points.
    if (innerControls.length() < 2) {
        acutPrintf(L"\n内圆上的控制点太少.应>=2!!");
        return false;
    }
    GetControlPointsOnCurve(outerCopy.get(), outerControls);
    DebugPrintf(L"\nctrlPoints_onLjx.length() = %d", outerControls.length());
    if (outerControls.length() < 2) {
        acutPrintf(L"\n外圆上的控制点太少.应>=2!!");
        return false;
    }
    // Each circle as two open halves between its first two control points,
    // so that elevations run along an open curve.
    AcDbPolyline *innerA = nullptr, *innerB = nullptr, *outerA = nullptr, *outerB = nullptr;
    CurvePub::CricleToAcdbPolyline(innerCopy.get(), innerControls[0], innerControls[1], innerA, innerB);
    CurvePub::CricleToAcdbPolyline(outerCopy.get(), outerControls[0], outerControls[1], outerA, outerB);
    // Owned at once, so that each later return frees them. Indexes 0 and 1 are the inner halves, 2
    // and 3 the outer ones; the elevation step below depends on this order.
    std::unique_ptr<AcDbPolyline> halves[4] = {std::unique_ptr<AcDbPolyline>(innerA),
                                               std::unique_ptr<AcDbPolyline>(innerB),
                                               std::unique_ptr<AcDbPolyline>(outerA),
                                               std::unique_ptr<AcDbPolyline>(outerB)};
    AcDbObjectIdArray ids;
    set.asArray(ids);
    AcGePoint3dArray meetings;
    for (AcDbObjectId id : ids) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d a = line->startPoint(), b = line->endPoint();
        line->close();
        // The line is laid flat, so its length and lengthening are measured in plan.
        a.z = b.z = 0;
        const double length = ge::planDistance(a, b);
        if (length < road::kSameLength) continue;
        // A line that stops right at the circle could miss it by rounding, so it is lengthened:
        // (0,0) to (10,0) becomes (-0.1,0) to (10.1,0). Lines without length were left out above,
        // which keeps the division valid.
        const AcGeVector3d along = (b - a) / length * kRingReach;
        AcDbLine reach(a - along, b + along);
        AcGePoint3dArray points;
        reach.intersectWith(outerCopy.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
        if (points.isEmpty()) continue;
        bool seen = false;
        for (const AcGePoint3d& q : meetings) seen = seen || ge::planDistance(points[0], q) < kSameRingPoint;
        // Only the first meeting of a line counts, and several lines ending at one place on the
        // circle give one radial line.
        if (!seen) meetings.append(points[0]);
    }
    AcGePoint3dArray inners;
    const AcGePoint3d centre = outerCopy->center();
    for (const AcGePoint3d& p : meetings) {
        // The inner end lies where the radius to the meeting point crosses the inner circle: with
        // centre (0,0), a meeting at (20,0) and an inner radius of 8 it is (8,0).
        AcDbLine radius(AcGePoint3d(centre.x, centre.y, 0), AcGePoint3d(p.x, p.y, 0));
        AcGePoint3dArray points;
        radius.intersectWith(innerCopy.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
        if (!points.isEmpty()) inners.append(points[0]);
    }
    // The two lists are paired by index. A radius that missed the inner circle would shift all
    // later pairs, so with unequal counts nothing is drawn.
    if (inners.length() == meetings.length() && !inners.isEmpty()) {
        for (int j = 0; j < inners.length(); ++j) {
            AcGePoint3d out(meetings[j].x, meetings[j].y, 0), in(inners[j].x, inners[j].y, 0);
            // A point lies on one half or the other, so the second half is tried when the first
            // gives no elevation. The line is drawn only when both of its ends have one.
            const bool outerZ = CurveInterpolate(halves[2].get(), outerControls, out) ||
                                CurveInterpolate(halves[3].get(), outerControls, out);
            const bool innerZ = CurveInterpolate(halves[0].get(), innerControls, in) ||
                                CurveInterpolate(halves[1].get(), innerControls, in);
            if (outerZ && innerZ) AppendCalcLine(in, out);
        }
    }
    return true;
}

// The boundary plays no part in the picking: the chain is any ridge line's.
bool PickRidgeLineChain(AcDbObjectId, AcDbObjectId& chainId) {
    // *LINE stands for all entity types whose names end in LINE, splines among them. It lets
    // through kinds that ChainFrom cannot convert, and these end in the message below.
    resbuf* first = acutBuildList(RTDXF0, L"*LINE,arc,circle", 8, kRidgeLayer, 0);
    AcDbObjectId picked;
    AcGePoint3d firstPick;
    for (;;) {
        CString keywords;
        const int rc = DL::mentsel(L"\n回车退出 / 选择路脊线:", keywords, first, picked, firstPick);
        // Enter ends; Esc ends as well, so that the mode can always be left.
        if (rc == 3 || rc == 4) {
            acutRelRb(first);
            return false;
        }
        if (rc != 2) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, picked, AcDb::kForRead) != Acad::eOk) continue;
        // The layer is checked on the entity itself, whatever the filter let through.
        const bool ridge = LayerIs(entity, kRidgeLayer);
        entity->close();
        if (ridge) break;
        acutPrintf(L"\n只能选择路脊线!!!");
    }
    acutRelRb(first);
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, picked, AcDb::kForRead) != Acad::eOk) return false;
    // The chain is a new polyline; the picked ridge line is only read.
    AcDbPolyline* chain = ChainFrom(curve, firstPick);
    curve->close();
    if (chain == nullptr) {
        acutPrintf(L"\n请选择直线、圆弧、圆、或者PLine线。");
        return false;
    }
    chain->setConstantWidth(kChainWidth);
    chain->setLayer(kRidgeLayer);
    chain->setColorIndex(256);
    // On success chainId names a temporary entity in the drawing, which the caller has to erase,
    // also when the later picking fails.
    if (Tarvel::addToModelSpace(chain, chainId) != Acad::eOk) {
        delete chain;
        return false;
    }
    chain->close();
    KV::FlushAcadGraphicsQueue();
    // Circles are left out here: a circle can begin a chain but not be added to one.
    resbuf* more = acutBuildList(RTDXF0, L"*LINE,arc", 8, kRidgeLayer, 0);
    bool ok = true;
    for (;;) {
        CString keywords;
        AcDbObjectId piece;
        AcGePoint3d pick;
        const int rc = DL::mentsel(L"\n回车选择路脊线结束 / 选择路脊线:", keywords, more, piece, pick);
        // Enter and Esc both finish the chain with the pieces joined so far; the result stays
        // true.
        if (rc == 3 || rc == 4) break;
        // The chain itself lies on the ridge layer and can be picked, so it is passed over by its
        // id.
        if (rc != 2 || piece == chainId) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, piece, AcDb::kForRead) != Acad::eOk) continue;
        const bool ridge = LayerIs(entity, kRidgeLayer);
        entity->close();
        if (!ridge) {
            acutPrintf(L"\n只能选择路脊线!!!");
            continue;
        }
        // firstPick stays the same for all pieces, while chainId may come back changed after a
        // cut; the comparison above then uses the new id.
        if (!JoinToChain(chainId, firstPick, piece, pick)) {
            ok = false;
            break;
        }
    }
    acutRelRb(more);
    return ok;
}

// One pass of the hand mode: a ridge chain, two control points on the boundary and a point between
// them give the two curves for CreateCalcLines. chainId and pieceId name temporary entities that
// the caller erases after either result. True asks for another pass, false ends the mode.
bool CCrosswayEntitySet::CreateCalcLinesByPicking(CCrossWayStake* stakes, AcDbObjectId& chainId,
                                                  AcDbObjectId& pieceId) {
    CCrosswayAttribute attribute;
    ReadAttribute(attribute);
    acutPrintf(L"\n\n选择路脊线:");
    if (!PickRidgeLineChain(m_boundary, chainId)) return false;
    acutPrintf(L"\n\n选择交叉口边界线:");
    AcDbCurve* boundaryCurve = nullptr;
    if (acdbOpenObject(boundaryCurve, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
    // The boundary is copied and closed, so it is not held open during the prompts that follow.
    OwnedCurve boundary(AcDbCurve::cast(boundaryCurve->clone()));
    boundaryCurve->close();
    if (boundary == nullptr) return false;
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
    struct Picked {
        AcDbObjectId id;
        AcGePoint3d at;
    } controls[2];
    const wchar_t* prompts[2] = {L"\n回车退出 / 选择边界线上标高控制点1:", L"\n回车退出 / 选择边界线上标高控制点2:"};
    const wchar_t* invalid[2] = {L"\n选择的标高控制点1无效,请重新选择!", L"\n选择的标高控制点2无效,请重新选择!"};
    const wchar_t* tooFar[2] = {L"\n选择的标高控制点1离参考线太远,请重新选择!",
                                L"\n选择的标高控制点2离参考线太远,请重新选择!"};
    // Takes the number of control points already chosen: 0 while the first is asked for, 1 while
    // the second is, 2 once both stand. Each way out has to call it, or the highlight would stay
    // on screen.
    auto unhighlight = [&](int upTo) {
        for (int k = 0; k < upTo; ++k) KV::Unhighlight(controls[k].id, AcDbFullSubentPath(), 0);
    };
    for (int k = 0; k < 2; ++k) {
        for (;;) {
            CString keywords;
            AcDbObjectId id;
            AcGePoint3d pick;
            const int rc = DL::mentsel(prompts[k], keywords, filter, id, pick);
            // Enter ends the pass; Esc as well, so that the mode can always
            // be left.
            if (rc == 3 || rc == 4) {
                acutRelRb(filter);
                unhighlight(k);
                return false;
            }
            if (rc != 2) continue;
            AcDbEntity* entity = nullptr;
            AcGePoint3d at;
            bool read = acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk;
            if (read) {
                read = GetControlPoint(entity, at);
                entity->close();
            }
            if (!read) {
                acutPrintf(invalid[k]);
                continue;
            }
            // The control point is compared with its own place on the boundary: one 0.05 away is
            // taken, one 0.2 away is refused and asked for again.
            AcGePoint3d on = at;
            CurvePub::AdjustPoint(boundary.get(), on, 0, 0);
            const double dist = ge::planDistance(on, at);
            DebugPrintf(L"\n dist11 = %f", dist);
            if (dist > kControlPointOffBoundary) {
                acutPrintf(tooFar[k]);
                continue;
            }
            // The place on the boundary is kept, not the control point's own position, because the
            // boundary is cut there.
            controls[k] = {id, on};
            KV::Highlight(id, AcDbFullSubentPath(), 0);
            break;
        }
    }
    acutRelRb(filter);
    AcGePoint3d between;
    for (;;) {
        ads_name name;
        ads_point at;
        // Only the coordinates of the pick are used, not the entity under it. They decide which
        // part of a closed boundary is meant, as two points leave two ways round. Anything but Esc
        // or a hit asks again.
        const int rc = acedEntSel(L"\nEsc退出,选择两个控制点之间的一点:", name, at);
        if (rc == RTCAN) {
            unhighlight(2);
            return false;
        }
        if (rc == RTNORM) {
            between = AcGePoint3d(at[0], at[1], 0);
            break;
        }
        acutPrintf(L"\n没有选中,请重新选择!");
    }
    AcGePoint3dArray ends;
    ends.append(controls[0].at);
    ends.append(controls[1].at);
    OwnedCurve piece(PieceHolding(boundary.get(), ends, between));
    // Done before the piece is checked, so that the failing return needs no clean-up of its own.
    unhighlight(2);
    if (piece == nullptr) return false;
    AcDbCurve* chain = nullptr;
    if (acdbOpenObject(chain, chainId, AcDb::kForRead) == Acad::eOk) {
        // The breaks come from the junction's own ridge lines, since the chain is a separate
        // polyline laid over them.
        const AcGePoint3dArray breaks = RidgeBreakPoints(m_ridgeLines, chain);
        CreateCalcLines(chain, piece.get(), attribute.m_dCalcLineSpacing, stakes, breaks);
        chain->close();
    }
    // Released because the drawing is to own the piece; when adding fails it is deleted here and
    // pieceId names nothing new.
    AcDbCurve* kept = piece.release();
    if (Tarvel::addToModelSpaceAndClose(kept, pieceId) != Acad::eOk) delete kept;
    return true;
}

// Sets up the junction and its stakes once, then runs one of four modes and finally has the
// transition sections processed. Returns nil to Lisp when the user backs out of a main prompt or
// the All mode fails, else T.
int CreateCalcLineFn() {
    CKvSysVar echo(L"CMDECHO", 0);
    MakeJunctionLayer(kCalcLineLayer, false);
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) {
        acedRetNil();
        return RTNORM;
    }
    AcDbExtents extents;
    std::unique_ptr<CadView::CCadView> view;
    if (BoundaryExtents(boundaryId, extents)) view = std::make_unique<CadView::CCadView>(extents, 1, 1);
    CCrossWayStake junctionStakes(boundaryId);
    CCrossWayStake* stakes = nullptr;
    // False means the user declined the elevations. Without usable stakes the call still succeeds,
    // and stakes stays null.
    if (!SettleStakes(junctionStakes, stakes)) {
        acedRetNil();
        return RTNORM;
    }
    // Held by pointer because it is replaced by a freshly loaded set after the lines have been
    // made.
    auto set = std::make_unique<CCrosswayEntitySet>(boundaryId);
    set->Load(boundaryId, AcGePoint3dArray());
    CCrosswayAttribute attribute;
    set->ReadAttribute(attribute);
    acedInitGet(0, L"Select All Hand Circle");
    wchar_t keyword[32] = {0};
    const int answer = acedGetKword(L"\n选择分区 S / 选线生成 H / 环岛圆圆 C / <全部生成>:", keyword,
                                    sizeof(keyword) / sizeof(keyword[0]));
    // Esc ends without touching the junction's lines; Enter is "All".
    if (answer != RTNORM && answer != RTNONE) {
        acedRetNil();
        return RTNORM;
    }
    const CString mode = answer == RTNONE ? CString(L"All") : CString(keyword);
    if (mode.CompareNoCase(L"All") == 0) {
        CCrosswayCheck check(&attribute, boundaryId, set->GetIds(kRidgeLine));
        // This check chooses the method: with a centre point the lines are built for the junction
        // as a whole, otherwise by sub-areas.
        if (check.CheckCentrePoint()) {
            // The old lines go only once the new ones stand.
            const AcDbObjectIdArray old = set->GetIds(kCalcLine);
            if (!set->CreateCalcLinesByCheck(stakes)) {
                acedRetNil();
                return RTNORM;
            }
            KV::Erase(old);
            KV::FlushAcadGraphicsQueue();
        } else {
            // The ring road's lines start from the sub-areas' new lines.
            KV::Erase(set->GetIds(kCalcLine));
            KV::FlushAcadGraphicsQueue();
            if (!set->CreateCalcLinesBySubareas(attribute.m_dCalcLineSpacing, stakes)) {
                acutPrintf(kNoSubareaLines);
                acedRetNil();
                return RTNORM;
            }
        }
    } else if (mode.CompareNoCase(L"Select") == 0) {
        // Goes on until Enter or Esc. A point that yields no lines only prints the message, so the
        // user can try another, and the lines already there are kept.
        for (;;) {
            ads_point at;
            if (acedGetPoint(nullptr, L"\n选择分区内的点：", at) != RTNORM) break;
            if (!set->CreateCalcLinesAtPoint(AcGePoint3d(at[0], at[1], 0), attribute.m_dCalcLineSpacing, stakes))
                acutPrintf(kNoSubareaLines);
        }
    } else if (mode.CompareNoCase(L"Hand") == 0) {
        for (;;) {
            // Declared inside the loop, so that both ids start as null in each pass and an early
            // failure does not erase something from the pass before.
            AcDbObjectId chain, piece;
            const bool passed = set->CreateCalcLinesByPicking(stakes, chain, piece);
            // The chain and the boundary piece served this pass only; they go even when it failed.
            if (chain.isValid()) KV::Erase(chain);
            if (piece.isValid()) KV::Erase(piece);
            if (!passed) break;
        }
    } else if (mode.CompareNoCase(L"Circle") == 0) {
        resbuf* filter = acutBuildList(RTDXF0, L"CIRCLE", 0);
        AcDbObjectId circles[2];
        const wchar_t* prompts[2] = {L"\n回车退出 / 选择表示路脊线的圆(应该是较大的那个圆):",
                                     L"\n回车退出 / 选择另一个圆(应该是比路基线圆小的圆):"};
        for (int k = 0; k < 2; ++k) {
            for (;;) {
                CString keywords;
                AcGePoint3d at;
                const int rc = DL::mentsel(prompts[k], keywords, filter, circles[k], at);
                // The first circle is highlighted only once it has been picked, so leaving at the
                // second prompt is the one case that has to undo it.
                if (rc == 3 || rc == 4) {
                    acutRelRb(filter);
                    if (k == 1) KV::Unhighlight(circles[0], AcDbFullSubentPath(), 0);
                    acedRetNil();
                    return RTNORM;
                }
                if (rc == 2) break;
            }
            if (k == 0) KV::Highlight(circles[0], AcDbFullSubentPath(), 0);
        }
        acutRelRb(filter);
        KV::Unhighlight(circles[0], AcDbFullSubentPath(), 0);
        CreateRingCalcLines(circles[0], circles[1], true);
    }
    // The junction's lines, old and new, cut at its transition sections.
    set = std::make_unique<CCrosswayEntitySet>(boundaryId);
    set->Load(boundaryId, AcGePoint3dArray());
    if (!set->GetIds(kCalcLine).isEmpty()) {
        CCrossWayGdd transitions(boundaryId, set->GetIds(kCalcLine));
        transitions.Process();
    }
    KV::FlushAcadGraphicsQueue();
    acedRetT();
    return RTNORM;
}

// The first line picked serves as the ridge: it sets the number of divisions and takes the stake
// elevations, if there are any. The lines go in beside those already there; nothing is erased.
int CreateCalcLineFromTwoLinesFn() {
    // Set first, because the returns below the stake check leave the Lisp value as it is.
    acedRetVoid();
    MakeJunctionLayer(kCalcLineLayer, false);
    AcDbObjectId boundaryId;
    if (!SelectCrosswayBoundary(boundaryId)) {
        acedRetNil();
        return RTNORM;
    }
    CCrosswayEntitySet set(boundaryId);
    set.Load(boundaryId, AcGePoint3dArray());
    CCrosswayAttribute attribute;
    set.ReadAttribute(attribute);
    AcDbExtents extents;
    std::unique_ptr<CadView::CCadView> view;
    if (BoundaryExtents(boundaryId, extents)) view = std::make_unique<CadView::CCadView>(extents, 1, 1);
    CCrossWayStake junctionStakes(boundaryId);
    CCrossWayStake* stakes = nullptr;
    if (!SettleStakes(junctionStakes, stakes)) {
        acedRetNil();
        return RTNORM;
    }
    resbuf* filter = acutBuildList(RTDXF0, L"LINE,ARC,CIRCLE,*POLYLINE", 0);
    AcDbObjectId first, second;
    AcGePoint3d at;
    if (Tarvel::selectEntity(L"\n请选择第一条线：", filter, first, at) != Tarvel::CAcUiPrBase::kNormal) {
        acutRelRb(filter);
        return RTNORM;
    }
    KV::Highlight(first, AcDbFullSubentPath(), 0);
    for (;;) {
        if (Tarvel::selectEntity(L"\n请选择第二条线：", filter, second, at) != Tarvel::CAcUiPrBase::kNormal) {
            acutRelRb(filter);
            KV::Unhighlight(first, AcDbFullSubentPath(), 0);
            return RTNORM;
        }
        // The same line twice would pair points with themselves, so the second pick is asked for
        // again.
        if (second != first) break;
        acutPrintf(L"\n选中的是同一条线，请选择不同的线。");
    }
    acutRelRb(filter);
    KV::Unhighlight(first, AcDbFullSubentPath(), 0);
    AcDbCurve *a = nullptr, *b = nullptr;
    if (acdbOpenObject(a, first, AcDb::kForRead) != Acad::eOk) return RTNORM;
    if (acdbOpenObject(b, second, AcDb::kForRead) != Acad::eOk) {
        a->close();
        return RTNORM;
    }
    // Copies, so that both picked entities are closed before new lines are added; the copies free
    // themselves on return.
    OwnedCurve ridge(AcDbCurve::cast(a->clone())), other(AcDbCurve::cast(b->clone()));
    a->close();
    b->close();
    KV::UndoM();
    // No break points are passed, so the ridge is divided as one whole by the junction's line
    // spacing.
    CreateCalcLines(ridge.get(), other.get(), attribute.m_dCalcLineSpacing, stakes, AcGePoint3dArray());
    return RTNORM;
}

} // namespace junctionwork
