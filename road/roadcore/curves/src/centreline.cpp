// Curves among the pieces of a road centre line: joins, searches at a
// curve's ends, picks, plane tests and the zoom onto a curve.
#include "roadcore/curves/centreline.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/settings.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "ge/planegeom.h"

#include <cmath>
#include <memory>

namespace HhqxGlobe {

namespace {

// The quarter turn left out when a whole circle is cut down to an arc in ClipCircle.
constexpr double kHalfPi = ge::kPi / 2;
// Layers of IP labels: lines there are no centre-line pieces.
constexpr const wchar_t* kIpLabelLayers[] = {L"互通式立交标注_交点", L"pp-dl-hjdbz"};

double AngleOf(const AcGeVector3d& v) {
    return ge::angleOf(v.x, v.y);
}

// The road of the curve has a stake definition.
bool Staked(const HhQx::CQxData& curve) {
    // The size test comes first because index 0 exists only when there is an element; a curve
    // without elements counts as unstaked.
    return curve.m_qxdyArr.GetSize() > 0 && CRoadStake::isDefineStake(curve.m_qxdyArr[0].entId, false);
}

// The entities of the types (and layer, when given) crossing the search box
// about the point, in selection order.
AcDbObjectIdArray InBox(const AcGePoint3d& at, const wchar_t* types, const wchar_t* layer) {
    // The walk starts at the upper right corner and steps left, down, right and up, so the fifth
    // point closes the polygon on the first. With a side of 2 about (0,0) it gives (1,1), (-1,1),
    // (-1,-1), (1,-1) and (1,1).
    const double half = kConnectBoxSide / 2;
    AcGePoint3d corner = at + AcGeVector3d(half, half, 0);
    const AcGeVector3d steps[] = {AcGeVector3d(-kConnectBoxSide, 0, 0), AcGeVector3d(0, -kConnectBoxSide, 0),
                                  AcGeVector3d(kConnectBoxSide, 0, 0), AcGeVector3d(0, kConnectBoxSide, 0)};
    modulekit::RbList polygon;
    auto add = [&polygon](const AcGePoint3d& p) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        polygon.Add(rb);
    };
    add(corner);
    for (const AcGeVector3d& step : steps) {
        corner += step;
        add(corner);
    }
    modulekit::RbList filter;
    filter.Add(layer != nullptr ? acutBuildList(0, types, 8, layer, 0) : acutBuildList(0, types, 0));
    AcDbObjectIdArray ids;
    ads_name set;
    // Mode CP takes what lies inside the polygon or crosses it. An empty selection also gives a
    // result other than RTNORM, and then there is no set to free.
    if (acedSSGet(L"CP", polygon.Head(), nullptr, filter.Head(), set) != RTNORM) return ids;
    Adesk::Int32 count = 0;
    acedSSLength(set, &count);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        // Names that give no object id are passed over, so the result can be shorter than the
        // selection.
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
    }
    // Selection sets are a limited resource of the editor, so the set has to be freed once the ids
    // are copied out.
    acedSSFree(set);
    return ids;
}

// The comparison ignores case, as AutoCAD layer names do. LineAt asks this only for unstaked
// roads, because the layer filter already does the sorting for staked ones.
bool OnIpLabelLayer(const AcDbLine& line) {
    const CString layer(line.layer());
    for (const wchar_t* name : kIpLabelLayers)
        if (layer.CompareNoCase(name) == 0) return true;
    return false;
}

// A line with an end at the point running along the direction either way.
AcDbObjectId LineAt(const AcGePoint3d& at, double direction, bool staked) {
    // The first value is for comparing points, the second for comparing unit vectors; both kinds
    // of test below share this one tolerance.
    const AcGeTol tol(kConnectPointTol, kConnectDirTol);
    const AcGeVector3d along = ge::directionAt(direction);
    const AcDbObjectIdArray ids = InBox(at, L"LINE", staked ? L"Axis" : nullptr);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObjectPointer<AcDbLine> line(ids[i], AcDb::kForRead);
        if (line.openStatus() != Acad::eOk || (!staked && OnIpLabelLayer(*line))) continue;
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        if (!s.isEqualTo(at, tol) && !e.isEqualTo(at, tol)) continue;
        AcGeVector3d dir = e - s;
        // A line of no length has no direction to normalize or compare.
        if (dir.isZeroLength(tol)) continue;
        dir.normalize();
        // The line may have been drawn towards the point or away from it, so both senses count.
        // The first match in selection order wins.
        if (dir.isEqualTo(along, tol) || dir.isEqualTo(-along, tol)) return ids[i];
    }
    // The null id stands for "no line"; SearchLineConnectQX tests it with isValid.
    return AcDbObjectId();
}

// The polyline end vertex moved to the point, the segment at it straight.
void MoveEndVertex(AcDbPolyline& pline, bool first, const AcGePoint3d& to) {
    // The callers make sure of at least two vertices. With fewer, the unsigned last - 1 below
    // would wrap round.
    const unsigned int last = pline.numVerts() - 1;
    const AcGePoint2d point(to.x, to.y);
    if (first) {
        pline.setPointAt(0, point);
        pline.setBulgeAt(0, 0);
    } else {
        pline.setPointAt(last, point);
        // A bulge belongs to the segment that leaves its vertex, so the end segment's bulge sits
        // one vertex back: with five vertices the point is at index 4 and the bulge at index 3.
        pline.setBulgeAt(last - 1, 0);
    }
}

// The travel direction at the polyline end that joins: reversed at the start.
bool TravelAt(const AcDbPolyline& pline, bool first, AcGeVector3d& travel) {
    AcGePoint3d end;
    if ((first ? pline.getStartPoint(end) : pline.getEndPoint(end)) != Acad::eOk) return false;
    if (pline.getFirstDeriv(end, travel) != Acad::eOk) return false;
    // The derivative at the start points into the polyline. Reversed, it points out of it, so at
    // either end the result is the direction in which one leaves the polyline through the joint.
    if (first) travel = -travel;
    return true;
}

// Lets the user pick a line, or else a circle or arc, and highlights it. The entity name and pick
// point are written only after a good pick, so a cancelled one leaves the caller's values alone.
bool PickOne(ads_name entity, ads_point pick, const wchar_t* prompt, bool lines) {
    Tarvel::CAcUiPrEntity ask(prompt, nullptr);
    ask.setAllowNone(false);
    if (lines) {
        ask.addAllowedClass(AcDbLine::desc());
    } else {
        ask.addAllowedClass(AcDbCircle::desc());
        ask.addAllowedClass(AcDbArc::desc());
    }
    if (ask.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    ads_name picked;
    if (acdbGetAdsName(picked, ask.objectId()) != Acad::eOk) return false;
    // ads_name is an array and can't be assigned as a whole, so its two parts are copied.
    entity[0] = picked[0];
    entity[1] = picked[1];
    // Mode 3 highlights the entity, which is still highlighted on return.
    acedRedraw(entity, 3);
    const AcGePoint3d at = ask.pickPoint();
    pick[0] = at.x;
    pick[1] = at.y;
    pick[2] = at.z;
    return true;
}

} // namespace

// Joins a circle or arc to the polyline end that lies nearer to it. A new arc on layer Axis
// replaces the old entity, the polyline end moves onto it, and the caller's id changes to the new
// arc. Each check that can return false comes before the first change to the drawing.
bool ClipCircle(AcDbObjectId& circle, AcDbObjectId pline) {
    AcDbObjectPointer<AcDbCurve> round(circle, AcDb::kForWrite);
    AcDbObjectPointer<AcDbPolyline> poly(pline, AcDb::kForWrite);
    if (round.openStatus() != Acad::eOk || poly.openStatus() != Acad::eOk || poly->numVerts() < 2)
        return false;
    AcGePoint3d centre;
    double radius = 0, oldStart = 0, oldEnd = 0;
    bool isArc = false;
    if (AcDbArc* arc = AcDbArc::cast(round.object())) {
        centre = arc->center();
        radius = arc->radius();
        oldStart = arc->startAngle();
        oldEnd = arc->endAngle();
        isArc = true;
    } else if (AcDbCircle* whole = AcDbCircle::cast(round.object())) {
        centre = whole->center();
        radius = whole->radius();
    } else {
        return false;
    }
    AcGePoint3d ps, pe;
    if (poly->getStartPoint(ps) != Acad::eOk || poly->getEndPoint(pe) != Acad::eOk) return false;
    const double gapS = std::fabs(ps.distanceTo(centre) - radius);
    const double gapE = std::fabs(pe.distanceTo(centre) - radius);
    // One end near the circle is enough; the curve is refused only when both ends are farther off
    // than the tolerance.
    if (gapS > kClipCircleTol && gapE > kClipCircleTol) return false;

    // The point of the circle on the way from the centre to an end: where
    // the segment crosses it, or else the nearest point of the circle.
    auto onCircle = [&](const AcGePoint3d& p) {
        AcGeVector3d out = p - centre;
        out.z = 0;
        return centre + out.normalize() * radius;
    };
    const AcGePoint3d is = onCircle(ps), ie = onCircle(pe);
    // The end with the smaller gap is joined, and a tie goes to the polyline's end point. With
    // radius 10, a start 13 and an end 10.2 from the centre have gaps of 3 and 0.2, so the end
    // joins.
    const bool first = ie.distanceTo(pe) > is.distanceTo(ps);
    const AcGePoint3d junction = first ? is : ie;
    AcGeVector3d travel;
    // The direction has to be read before MoveEndVertex, which shifts the vertex and straightens
    // the segment it is taken from.
    if (!TravelAt(*poly, first, travel)) return false;
    const double rho = AngleOf(junction - centre);
    double start = 0, end = 0;
    // AutoCAD arcs run counterclockwise from start to end, so travel with the centre to the right
    // goes against the stored sense and the junction becomes the arc's end. At the top of a circle
    // (90°) with travel along +X, a whole circle becomes the arc from 180° round through 270° and
    // 0° to 90°: three quarters, without the quarter behind the junction.
    if (KV::IsDirectAngles(AngleOf(travel), rho)) { // the centre to the right: the arc ends here
        start = isArc ? oldStart : rho + kHalfPi;
        end = rho;
    } else {
        start = rho;
        // The mirrored case: the arc starts at the junction. An existing arc keeps its far end,
        // while a circle again keeps three quarters.
        end = isArc ? oldEnd : rho - kHalfPi;
    }

    // The new arc goes in first: when the drawing does not take it nothing
    // has changed yet.
    auto made = std::make_unique<AcDbArc>(centre, radius, ge::normalizeAngle(start), ge::normalizeAngle(end));
    made->setDatabaseDefaults();
    made->setLayer(L"Axis");
    AcDbObjectId madeId;
    if (KV::Append(made.get(), madeId) != Acad::eOk) return false;
    // Once appended, the arc belongs to the database, so the smart pointer must give it up and the
    // object is closed, not deleted. On the failing path above the pointer still deletes it.
    made.release()->close();
    MoveEndVertex(*poly, first, junction);
    round->erase();
    circle = madeId;
    return true;
}

// Joins a line to the polyline end nearer to it: the polyline end moves to its foot on the line,
// and the line is trimmed or extended to that foot. Unlike ClipCircle it sets no limit on the gap.
bool ClipLine(AcDbObjectId lineId, AcDbObjectId pline) {
    AcDbObjectPointer<AcDbLine> line(lineId, AcDb::kForWrite);
    AcDbObjectPointer<AcDbPolyline> poly(pline, AcDb::kForWrite);
    if (line.openStatus() != Acad::eOk || poly.openStatus() != Acad::eOk || poly->numVerts() < 2)
        return false;
    const AcGePoint3d ls = line->startPoint(), le = line->endPoint();
    AcGePoint3d ps, pe;
    if (poly->getStartPoint(ps) != Acad::eOk || poly->getEndPoint(pe) != Acad::eOk) return false;
    // The foot of a point on the unbounded line.
    auto foot = [&](const AcGePoint3d& p) {
        const AcGeVector3d along = le - ls;
        const double length2 = along.lengthSqrd();
        // A line without length has no direction to project on, so its start point serves as the
        // foot.
        if (length2 <= 0) return ls;
        return ls + along * ((p - ls).dotProduct(along) / length2);
    };
    const AcGePoint3d fs = foot(ps), fe = foot(pe);
    const bool first = pe.distanceTo(fe) > ps.distanceTo(fs);
    const AcGePoint3d junction = first ? fs : fe;
    AcGeVector3d travel;
    // When the polyline gives no direction, the line's own sense from start to end decides which
    // part is kept.
    if (!TravelAt(*poly, first, travel)) travel = le - ls;
    MoveEndVertex(*poly, first, junction);
    poly.close();

    // Set before the early return, so a line that already ends at the junction changes layer too.
    line->setLayer(L"AXIS");
    if (KV::IsPointEQ(junction, ls) || KV::IsPointEQ(junction, le)) return true;
    // Both vectors point at the junction, one from each end, so they agree beyond an end and
    // oppose between the ends. For a line from (0,0) to (10,0), a junction at (12,0) moves the end
    // out to it. One at (4,0) with travel along +X moves the start, which keeps the part from 4 to
    // 10.
    const AcGeVector3d a = junction - ls, b = junction - le;
    bool moveStart = false;
    if (DL::IsSameDirect(AngleOf(a), AngleOf(b))) // beyond an end: the nearer end reaches out
        moveStart = le.distanceTo(junction) > ls.distanceTo(junction);
    else // between the ends: keep the part the travel goes on into
        moveStart = DL::IsSameDirect(AngleOf(travel), AngleOf(a));
    if (moveStart)
        line->setStartPoint(junction);
    else
        line->setEndPoint(junction);
    return true;
}

bool SearchLineConnectQX(const HhQx::CQxData& curve, AcDbObjectId& entryLine, AcDbObjectId& exitLine) {
    const bool staked = Staked(curve);
    // CalcEndAngle recalculates and stores IP data in the curve it is called on, so it works on a
    // copy and the caller's curve stays as it was.
    HhQx::CQxData copy(curve);
    const AcDbObjectId entry = LineAt(curve.m_spt, curve.dAng0, staked);
    const AcDbObjectId exit = LineAt(curve.m_ept, copy.CalcEndAngle(), staked);
    // Each id is overwritten only when a line was found at that end, so an old value can remain
    // although the function returns true for the other end.
    if (entry.isValid()) entryLine = entry;
    if (exit.isValid()) exitLine = exit;
    return entry.isValid() || exit.isValid();
}

// Looks only at the first entity selected at the chosen end; when it opens neither as a circle nor
// as an arc, the others are not tried. The outputs are written only on success.
bool SearchQxConnectArc(const HhQx::CQxData& curve, AcDbObjectId& arc, double& radius, AcGePoint3d& centre,
                        bool atEnd) {
    // The selection is geometric, so the display resolution is left alone.
    const AcDbObjectIdArray ids =
        InBox(atEnd ? curve.m_ept : curve.m_spt, L"ARC,CIRCLE", Staked(curve) ? L"Axis" : nullptr);
    if (ids.isEmpty()) return false;
    // Opening through a typed pointer fails for an object of another class, so the open status
    // also tells circle from arc.
    AcDbObjectPointer<AcDbCircle> circle(ids[0], AcDb::kForRead);
    if (circle.openStatus() == Acad::eOk) {
        arc = ids[0];
        radius = circle->radius();
        centre = circle->center();
        return true;
    }
    AcDbObjectPointer<AcDbArc> piece(ids[0], AcDb::kForRead);
    if (piece.openStatus() != Acad::eOk) return false;
    arc = ids[0];
    radius = piece->radius();
    centre = piece->center();
    return true;
}

bool ArePtsSameSideOfLine(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& a,
                          const AcGePoint3d& b) {
    const AcDbLine line(p1, p2);
    // The two answers are compared with each other, so both points left and both points right give
    // true alike.
    return CurvePub::IsLeftOfCurve(&line, a) == CurvePub::IsLeftOfCurve(&line, b);
}

bool Sel_Line(ads_name entity, ads_point pick, const wchar_t* prompt) {
    return PickOne(entity, pick, prompt, true);
}

bool Sel_ArcORCircle(ads_name entity, ads_point pick, const wchar_t* prompt) {
    return PickOne(entity, pick, prompt, false);
}

bool IsSamePlane(AcDbObjectId curve1, AcDbObjectId curve2) {
    AcDbObjectPointer<AcDbCurve> c1(curve1, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> c2(curve2, AcDb::kForRead);
    if (c1.openStatus() != Acad::eOk || c2.openStatus() != Acad::eOk) return false;
    AcGePlane plane1, plane2;
    // The kinds start as non-planar, so a curve that reports no plane ends in false below.
    AcDb::Planarity kind1 = AcDb::kNonPlanar, kind2 = AcDb::kNonPlanar;
    c1->getPlane(plane1, kind1);
    c2->getPlane(plane2, kind2);
    AcGePoint3d s1, e1, s2, e2;
    if (c1->getStartPoint(s1) != Acad::eOk || c1->getEndPoint(e1) != Acad::eOk ||
        c2->getStartPoint(s2) != Acad::eOk || c2->getEndPoint(e2) != Acad::eOk)
        return false;
    // Parallel planes that share one point are the same plane. Two circles at heights 0 and 5 have
    // parallel planes, but the start of the first is not on the second's plane.
    if (kind1 == kind2) return kind1 != AcDb::kNonPlanar && plane1.isParallelTo(plane2) && plane2.isOn(s1);
    // A straight curve lies in a plane when both its ends do; its own plane is not unique and is
    // not asked.
    if (kind1 == AcDb::kLinear && kind2 == AcDb::kPlanar) return plane2.isOn(s1) && plane2.isOn(e1);
    if (kind2 == AcDb::kLinear && kind1 == AcDb::kPlanar) return plane1.isOn(s2) && plane1.isOn(e2);
    return false;
}

void PutCurveInView(HhQx::CQxData curve) {
    if (curve.m_qxdyArr.GetSize() < 1) return;
    HhQx::CQxdy& first = curve.m_qxdyArr[0];
    // A spiral can have an infinite radius at one end, so the smaller of the two is the usable
    // one.
    const double r = std::min(first.R1, first.R2);
    AcDbExtents extents;
    // Leaves room of one radius behind the start along the entry tangent: a start at (0,0) heading
    // along +X with radius 50 adds the point (-50,0).
    extents.addPoint(curve.m_spt - ge::directionAt(curve.dAng0) * r);
    AcGePoint2d at(curve.m_spt.x, curve.m_spt.y);
    AcGePoint2dArray points;
    const double theta = first.GetCurvePointArray(at, curve.dAng0, curve.k, points, false, nullptr);
    for (int i = 0; i < points.length(); ++i)
        extents.addPoint(AcGePoint3d(points[i].x, points[i].y, 0));
    extents.addPoint(curve.m_ept + ge::directionAt(theta) * r);
    CadView::CCadView::SetCurrentView(extents.minPoint(), extents.maxPoint(), 1);
}

} // namespace HhqxGlobe
