/*
 * Answers geometric questions about drawing entities, such as their extents, intersections,
 * rectangles and points along curves; Break also splits a curve and can erase it. An OEntity
 * holder opens the entity, and the results leave through reference or array arguments.
 * GetBEntityRect measures text, blocks and rotated dimensions, RectOutline turns that into a
 * polyline, and IntersectWith uses the polyline in place of the entity. Return conventions differ:
 * the bounds functions give 1 for success, GetTextRect gives 0, and IntersectWith gives a count or
 * -1.
 */
#include "drafting/curves.h"
#include "ge/getol.h"

#include "drafting/entcreate.h"
#include "drafting/oentity.h"
#include "drafting/settings.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/acutgeom.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace KV {

namespace {
using ge::kPi;
void Put(double out[3], const AcGePoint3d& p) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}
} // namespace

int GetEntBound(const ads_name entity, AcDbExtents& extents) {
    OEntity holder(entity, AcDb::kForRead);
    AcDbEntity* ent = holder.GetEntity();
    if (ent == nullptr) return 0;
    return ent->getGeomExtents(extents) == Acad::eOk ? 1 : 0;
}

// Turns the id into an ads name and uses the overload above. On failure min and max stay as the
// caller left them.
int GetEntBound(AcDbObjectId id, double min[3], double max[3]) {
    ads_name name;
    if (acdbGetAdsName(name, id) != Acad::eOk) return 0;
    AcDbExtents ext;
    if (!GetEntBound(name, ext)) return 0;
    Put(min, ext.minPoint());
    Put(max, ext.maxPoint());
    return 1;
}

namespace {
// Removes, for each self-intersection point of the entity, the first equal
// point of `points`. False when the self-intersection call fails.
bool RemoveSelfPoints(const AcDbEntity* ent, AcGePoint3dArray& points) {
    AcGePoint3dArray self;
    // Intersecting an entity with itself yields the points where it crosses itself, which say
    // nothing about the other entity.
    if (ent->intersectWith(ent, AcDb::kOnBothOperands, AcGePlane::kXYPlane, self) != Acad::eOk) return false;
    for (int i = 0; i < self.length(); ++i) {
        for (int j = 0; j < points.length(); ++j) {
            if (points[j].isEqualTo(self[i])) {
                points.removeAt(j);
                // One removal for each self point: removeAt has just shifted the array, and a
                // second equal point is meant to stay.
                break;
            }
        }
    }
    return true;
}
} // namespace

int GetEntIntersect(const ads_name a, const ads_name b, AcGePoint3dArray& points) {
    // intersectWith adds to its array, so old content is cleared first. An entity that cannot be
    // opened therefore also leaves the array empty.
    points.setLogicalLength(0);
    OEntity ha(a, AcDb::kForRead);
    AcDbEntity* ea = ha.GetEntity();
    if (ea == nullptr) return 0;
    OEntity hb(b, AcDb::kForRead);
    AcDbEntity* eb = hb.GetEntity();
    if (eb == nullptr) return 0;
    if (ea->intersectWith(eb, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points) != Acad::eOk) return 0;
    RemoveSelfPoints(ea, points);
    RemoveSelfPoints(eb, points);
    return points.length();
}

// The caller owns the polyline, which is not in the database, and must delete it. Null means that
// GetBEntityRect could not measure the entity.
AcDbPolyline* RectOutline(AcDbObjectId id) {
    // GetBEntityRect reads aboutCentre, flags and expandY from this struct as well as filling it,
    // so it must not go in uninitialised.
    bEntityRectStruct rect{};
    if (!GetBEntityRect(id, &rect)) return nullptr;
    auto* pl = new AcDbPolyline;
    // The corners go round the rectangle in order, so closing the polyline adds the fourth side
    // without a crossing.
    pl->addVertexAt(0, rect.upperLeft);
    pl->addVertexAt(1, rect.upperRight);
    pl->addVertexAt(2, rect.lowerRight);
    pl->addVertexAt(3, rect.lowerLeft);
    pl->setClosed(true);
    return pl;
}

// Returns the number of points this call added, or -1 when an entity cannot be opened or an
// intersection fails. Unlike GetEntIntersect, it keeps what points already holds and takes the
// extend mode from the caller.
int IntersectWith(AcDbObjectId a, AcDbObjectId b, AcDb::Intersect extend, AcGePoint3dArray& points) {
    OEntity ha(a, AcDb::kForRead);
    AcDbEntity* ea = ha.GetEntity();
    if (ea == nullptr) return -1;
    OEntity hb(b, AcDb::kForRead);
    AcDbEntity* eb = hb.GetEntity();
    if (eb == nullptr) return -1;
    // A text, block reference or dimension stands as its rectangle.
    AcDbPolyline* outline = RectOutline(a);
    // The rectangle replaces only the first entity; the second takes part with its own geometry.
    const AcDbEntity* shape = outline ? outline : ea;
    AcGePoint3dArray selfA, selfB, found;
    int result = -1;
    // Results gather in local arrays and reach the caller's array only after all three calls
    // succeed, so a failure leaves points untouched.
    if (shape->intersectWith(shape, AcDb::kOnBothOperands, AcGePlane::kXYPlane, selfA) == Acad::eOk &&
        eb->intersectWith(eb, AcDb::kOnBothOperands, AcGePlane::kXYPlane, selfB) == Acad::eOk &&
        shape->intersectWith(eb, extend, AcGePlane::kXYPlane, found) == Acad::eOk) {
        for (const AcGePoint3dArray* self : {&selfA, &selfB})
            for (int i = 0; i < self->length(); ++i)
                for (int j = 0; j < found.length(); ++j)
                    if (found[j].isEqualTo((*self)[i])) {
                        found.removeAt(j);
                        break;
                    }
        for (int i = 0; i < found.length(); ++i)
            points.append(found[i]);
        result = found.length();
    }
    // The outline never entered the database, so it is freed here; for an entity without one this
    // deletes null, which does nothing.
    delete outline;
    return result;
}

// Merges the extents of the entities in a selection set and skips those that have none. The flag
// any keeps an empty box from being reported: without a single measured entity the result is 0 and
// min and max are not written.
int GetEntBound(const ads_name selectionSet, double min[3], double max[3]) {
    std::int32_t len = 0;
    if (acedSSLength(selectionSet, &len) != RTNORM || len == 0) return 0;
    AcDbExtents all;
    bool any = false;
    for (std::int32_t i = 0; i < len; ++i) {
        ads_name ent;
        AcDbExtents ext;
        if (acedSSName(selectionSet, i, ent) == RTNORM && GetEntBound(ent, ext)) {
            all.addExt(ext);
            any = true;
        }
    }
    if (!any) return 0;
    Put(min, all.minPoint());
    Put(max, all.maxPoint());
    return 1;
}

// Does the same merging for a list of ids, under the same rule that min and max are written only
// on success.
int GetEntBound(const AcDbObjectIdArray& ids, AcGePoint3d& min, AcGePoint3d& max) {
    if (ids.length() == 0) return 0;
    AcDbExtents all;
    bool any = false;
    for (int i = 0; i < ids.length(); ++i) {
        ads_name ent;
        AcDbExtents ext;
        if (acdbGetAdsName(ent, ids[i]) == Acad::eOk && GetEntBound(ent, ext)) {
            all.addExt(ext);
            any = true;
        }
    }
    if (!any) return 0;
    min = all.minPoint();
    max = all.maxPoint();
    return 1;
}

// Drops the point onto the curve, then walks dist along the curve from that foot. The way to walk,
// towards the end or back to the start, comes from comparing the tangents at two nearby probes.
bool GetRightPointAtDist(AcDbObjectId curve, const AcGePoint3d& point, double dist, AcGePoint3d& out) {
    OEntity holder(curve, AcDb::kForRead);
    AcDbCurve* c = holder.GetCurve();
    if (c == nullptr) return false;
    AcGePoint3d foot;
    double d = 0;
    if (c->getClosestPointTo(point, foot, false) != Acad::eOk || c->getDistAtPoint(foot, d) != Acad::eOk)
        return false;
    double right[2];
    // The probes lie one unit after and one unit before the foot. If the curve has no point at
    // either distance, the function returns false and out is not set.
    const double at[2] = {d + 1, d - 1};
    for (int i = 0; i < 2; ++i) {
        AcGePoint3d p;
        AcGeVector3d v;
        if (c->getPointAtDist(at[i], p) != Acad::eOk || c->getFirstDeriv(p, v) != Acad::eOk) return false;
        double from[3] = {p.x, p.y, 0}, to[3] = {p.x + v.x, p.y + v.y, 0}, top = 0;
        GetRightTopAngles(acutAngle(from, to), right[i], top);
    }
    // Equal values choose the way back towards the start. With d = 20 and dist = 5 the point lies
    // 25 or 15 along the curve.
    const double target = right[1] > right[0] ? d + dist : d - dist;
    return c->getPointAtDist(target, out) == Acad::eOk;
}

// Each point is dropped onto the curve first, so it need not lie exactly on it. A point that
// yields no parameter is skipped, and an empty list is refused.
bool Break(AcDbObjectId curve, const AcGePoint3dArray& points, bool eraseSource, AcDbObjectIdArray& newIds,
           bool addPieces) {
    if (points.length() == 0) return false;
    AcDbVoidPtrArray pieces;
    {
        // The holder lives in this block only, so it is gone before Erase runs on the same curve.
        OEntity holder(curve, AcDb::kForRead);
        AcDbCurve* c = holder.GetCurve();
        if (c == nullptr) return false;
        AcGeDoubleArray params;
        for (int i = 0; i < points.length(); ++i) {
            AcGePoint3d on;
            double t = 0;
            if (c->getClosestPointTo(points[i], on, false) == Acad::eOk &&
                c->getParamAtPoint(on, t) == Acad::eOk)
                params.append(t);
        }
        // getSplitCurves expects its parameters in ascending order along the curve, while the
        // caller may give the points in any order.
        std::sort(params.asArrayPtr(), params.asArrayPtr() + params.length());
        // The pieces come back as new objects that belong to this function. The loop below must
        // therefore either hand each one to the drawing or delete it.
        if (c->getSplitCurves(params, pieces) != Acad::eOk) return false;
    }
    for (int i = 0; i < pieces.length(); ++i) {
        auto* piece = static_cast<AcDbEntity*>(pieces[i]);
        AcDbCurve* pc = AcDbCurve::cast(piece);
        AcDbObjectId id;
        if (pc && addPieces && Append(pc, id) == Acad::eOk) {
            newIds.append(id);
            pc->close();
        } else {
            // Pieces also end here when addPieces is false, and then newIds gains nothing.
            delete piece;
        }
    }
    // The source goes once its pieces are in the drawing.
    if (eraseSource) Erase(curve);
    return true;
}

namespace {
// Rotation and position of the entities GetBEntityRect measures; false for
// other classes.
bool RotationOf(AcDbEntity* e, double& rotation, AcGePoint3d& position, bool set, double value) {
    // With set true only the entity changes, and rotation and position keep their values;
    // otherwise they are filled and value is ignored. GetBEntityRect relies on this to remember
    // the original angle while it straightens the copy.
    if (auto* b = AcDbBlockReference::cast(e)) {
        if (set) return b->setRotation(value) == Acad::eOk;
        rotation = b->rotation(), position = b->position();
        return true;
    }
    if (auto* m = AcDbMText::cast(e)) {
        if (set) return m->setRotation(value) == Acad::eOk;
        rotation = m->rotation(), position = m->location();
        return true;
    }
    if (auto* t = AcDbText::cast(e)) {
        if (set) return t->setRotation(value) == Acad::eOk;
        rotation = t->rotation(), position = t->position();
        return true;
    }
    if (auto* d = AcDbRotatedDimension::cast(e)) {
        if (set) return d->setRotation(value) == Acad::eOk;
        rotation = d->rotation(), position = d->dimLinePoint();
        return true;
    }
    return false;
}
// Rotates a point counterclockwise about the pivot, with the angle in radians. Turning (3, 1)
// about (1, 1) by a quarter turn gives dx = 2, dy = 0 and the result (1, 3).
AcGePoint2d Turn(double x, double y, const AcGePoint2d& pivot, double angle) {
    const double c = std::cos(angle), s = std::sin(angle), dx = x - pivot.x, dy = y - pivot.y;
    return AcGePoint2d(pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c);
}
} // namespace

// Extents are aligned to the axes and too large for a turned entity. So the box is measured with
// the rotation set to 0, and its corners are then turned by the real angle. The result is false
// for a null rect, for other classes and when measuring fails.
bool GetBEntityRect(AcDbObjectId id, bEntityRectStruct* rect) {
    if (rect == nullptr) return false;
    OEntity holder(id, AcDb::kForRead);
    AcDbEntity* ent = holder.GetEntity();
    double rotation = 0;
    AcGePoint3d position;
    if (ent == nullptr || !RotationOf(ent, rotation, position, false, 0)) return false;
    // Measured on a copy: the user's entity is never turned.
    AcDbEntity* copy = AcDbEntity::cast(ent->clone());
    if (copy == nullptr) return false;
    AcDbExtents asItLies, unrotated;
    // The order matters: the box as it lies is taken before the rotation is set to 0. The variable
    // rotation still holds the angle of the original afterwards, and the corners need it below.
    bool ok = copy->getGeomExtents(asItLies) == Acad::eOk && RotationOf(copy, rotation, position, true, 0) &&
              copy->getGeomExtents(unrotated) == Acad::eOk;
    delete copy;
    if (!ok) return false;
    AcGePoint3d lo = unrotated.minPoint(), hi = unrotated.maxPoint();
    // With the position as pivot, the turn undoes exactly what setting the rotation to 0 did. The
    // pivot is fixed before the shift below, so that shift does not move it.
    AcGePoint2d pivot = rect->aboutCentre ? AcGePoint2d((lo.x + hi.x) / 2, (lo.y + hi.y) / 2)
                                          : AcGePoint2d(position.x, position.y);
    rect->extMin = AcGePoint2d(asItLies.minPoint().x, asItLies.minPoint().y);
    rect->extMax = AcGePoint2d(asItLies.maxPoint().x, asItLies.maxPoint().y);
    // Both edges move by expandY, so the box shifts and keeps its height. The corners shift before
    // they are turned, hence along the entity's own up direction, while extMin and extMax shift
    // straight along Y.
    if (rect->flags & 2) {
        lo.y += rect->expandY;
        hi.y += rect->expandY;
        rect->extMin.y += rect->expandY;
        rect->extMax.y += rect->expandY;
    }
    // A box from (0, 0) to (4, 2) with its pivot at (0, 0) and a quarter turn gets its lower right
    // corner at (0, 4) and its upper right at (-2, 4). The names follow the entity's reading
    // direction, not the screen.
    rect->lowerLeft = Turn(lo.x, lo.y, pivot, rotation);
    rect->lowerRight = Turn(hi.x, lo.y, pivot, rotation);
    rect->upperLeft = Turn(lo.x, hi.y, pivot, rotation);
    rect->upperRight = Turn(hi.x, hi.y, pivot, rotation);
    rect->centre = Turn((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, pivot, rotation);
    return true;
}

// Returns 0 for success and 1 for an entity that is neither text nor MText or whose text box
// fails. The argument base is the running point: it starts at the entity's position and ends as
// the lower left corner with margins, from which the other corners are built.
int GetTextRect(const ads_name text, double marginX, double marginY, double base[3], double lowerRight[3],
                double upperRight[3], double upperLeft[3], double centre[3]) {
    OEntity holder(text, AcDb::kForRead);
    double theta = 0, w = 0, h = 0;
    if (auto* t = AcDbText::cast(holder.GetObject())) {
        Put(base, t->position());
        theta = t->rotation();
        // acdbEntGet allocates this list, so it is released before the result code is tested and
        // no return can leak it.
        resbuf* list = acdbEntGet(text);
        ads_point lower = {0, 0, 0}, upper = {0, 0, 0};
        int rc = list ? acedTextBox(list, lower, upper) : RTERROR;
        acutRelRb(list);
        if (rc != RTNORM) return 1;
        // acedTextBox measures as if the text had no rotation, so these differences are the true
        // width and height at any angle.
        h = upper[1] - lower[1];
        w = upper[0] - lower[0];
        // The text box starts off the insertion point by more than this (drawing units).
        constexpr double kTextBoxOffset = 0.001;
        if (std::fabs(lower[0]) > kTextBoxOffset) acutPolar(base, theta + kPi, lower[0], base);
        if (std::fabs(lower[1]) > kTextBoxOffset) acutPolar(base, theta + kPi / 2, lower[1], base);
    } else if (auto* m = AcDbMText::cast(holder.GetObject())) {
        Put(base, m->location());
        theta = m->rotation();
        // An MText is measured as one line of text hanging from its location, so base moves down
        // by one text height to reach the lower edge.
        h = m->textHeight();
        w = m->width(); // the host stand-in keeps no separate actual width
        acutPolar(base, theta - kPi / 2, h, base);
    } else {
        return 1;
    }
    // The size grows by two margins while base moves back by one, which leaves a margin on both
    // sides. A width of 10 with marginX = 1 becomes 12 and starts 1 further left.
    w += 2 * marginX;
    acutPolar(base, theta + kPi, marginX, base);
    h += 2 * marginY;
    acutPolar(base, theta - kPi / 2, marginY, base);
    acutPolar(base, theta, w, lowerRight);
    acutPolar(lowerRight, theta + kPi / 2, h, upperRight);
    acutPolar(base, theta + kPi / 2, h, upperLeft);
    double mid[3];
    acutPolar(base, theta, w / 2, mid);
    acutPolar(mid, theta + kPi / 2, h / 2, centre);
    return 0;
}

// Distance along a curve counts from its start, so the distance at the end parameter is the whole
// length.
bool GetCurveLength(AcDbObjectId curve, double& length) {
    OEntity holder(curve, AcDb::kForRead);
    AcDbCurve* c = holder.GetCurve();
    double end = 0;
    return c && c->getEndParam(end) == Acad::eOk && c->getDistAtParam(end, length) == Acad::eOk;
}

namespace {
// Serves both public functions below: step is a number of parts when byParts is true and a
// distance otherwise. The array is emptied first, so a false result leaves no old points in it.
bool PointsEvery(AcGePoint3dArray& points, AcDbObjectId curve, double step, bool byParts) {
    points.setLogicalLength(0);
    OEntity holder(curve, AcDb::kForRead);
    AcDbCurve* c = holder.GetCurve();
    double endParam = 0, length = 0;
    if (c == nullptr || c->getEndParam(endParam) != Acad::eOk ||
        c->getDistAtParam(endParam, length) != Acad::eOk)
        return false;
    if (byParts) {
        // Written as a negated test so that NaN is refused too. The number of parts may be
        // fractional: 2.5 parts of a length of 10 give a step of 4 and points at 0, 4 and 8.
        if (!(step >= 1.0)) return false;
        step = length / step;
    }
    // This also stops a curve of zero length, whose step by parts is 0; the loop below would then
    // never pass the end.
    if (!(step > 0) || !std::isfinite(step)) return false;
    // Whole steps from the start; the last one may carry rounding, so a
    // point within a hair of the end counts as the end.
    const double slack = length * ge::kZeroLength;
    for (long i = 0;; ++i) {
        // Multiplying instead of adding up keeps rounding from growing with each step. A length of
        // 10 in 4 parts gives 0, 2.5, 5, 7.5 and 10, one point more than there are parts.
        double d = i * step;
        if (d > length + slack) break;
        if (d > length) d = length;
        AcGePoint3d p;
        if (c->getPointAtDist(d, p) == Acad::eOk) points.append(p);
    }
    return true;
}
} // namespace

bool DivideCurve(AcGePoint3dArray& points, AcDbObjectId curve, double parts) {
    return PointsEvery(points, curve, parts, true);
}

// What remains after the last whole step gets no point: a length of 10 with a step of 3 gives 0,
// 3, 6 and 9.
bool MeasureCurve(AcGePoint3dArray& points, AcDbObjectId curve, double step) {
    return PointsEvery(points, curve, step, false);
}

bool GetARCVertex(const ads_name arc, double centre[3], double start[3], double end[3]) {
    OEntity holder(arc, AcDb::kForRead);
    AcDbArc* a = AcDbArc::cast(holder.GetObject());
    if (a == nullptr) return false;
    AcGePoint3d s, e;
    a->getStartPoint(s);
    a->getEndPoint(e);
    Put(centre, a->center());
    Put(start, s);
    Put(end, e);
    return true;
}

bool GetLAMarkPoint(const ads_name entity, double start[3], double end[3], double mid[3], double& angle,
                    double& length) {
    OEntity holder(entity, AcDb::kForRead);
    if (AcDbLine* l = AcDbLine::cast(holder.GetObject())) {
        Put(start, l->startPoint());
        Put(end, l->endPoint());
        length = acutDistance(start, end);
        angle = acutAngle(start, end);
        for (int i = 0; i < 3; ++i)
            mid[i] = (start[i] + end[i]) / 2;
    } else if (AcDbArc* a = AcDbArc::cast(holder.GetObject())) {
        double c[3];
        Put(c, a->center());
        double s = a->startAngle(), e = a->endAngle(), r = a->radius();
        acutPolar(c, s, r, start);
        acutPolar(c, e, r, end);
        // An arc runs counterclockwise, so a start angle above the end angle means it crosses
        // zero. From 270 to 90 degrees the end becomes 450, the middle 360 and the sweep 180;
        // without this the middle would fall on the opposite side.
        if (s > e) e += 2 * kPi;
        acutPolar(c, (s + e) / 2, r, mid);
        // The tangent at the middle point is square to the radius there. The remainder keeps the
        // angle below a full turn.
        angle = std::fmod(acutAngle(c, mid) + kPi / 2, 2 * kPi);
        length = (e - s) * r;
    }
    return true;
}

bool IsLinesPX(AcGePoint3d a1, AcGePoint3d a2, AcGePoint3d b1, AcGePoint3d b2, double tolerance) {
    double p1[3] = {a1.x, a1.y, a1.z}, p2[3] = {a2.x, a2.y, a2.z};
    double q1[3] = {b1.x, b1.y, b1.z}, q2[3] = {b2.x, b2.y, b2.z};
    // The remainder by a half turn makes a line and its reverse count as the same direction.
    double alpha = std::fmod(acutAngle(p1, p2), kPi), beta = std::fmod(acutAngle(q1, q2), kPi);
    double diff = std::fabs(alpha - beta);
    // Directions just either side of the fold are close as well: 1 and 179 degrees differ by 178,
    // but the smaller value, 180 - 178 = 2, is the real gap.
    diff = std::min(diff, kPi - diff);
    return diff <= tolerance;
}

bool IsPointEQ(const double p[3], const double q[3], double tolerance) {
    // A negative tolerance asks for the drafting setting. The comparison below is strict, so with
    // a tolerance of 0 even identical points do not match.
    if (tolerance < 0) tolerance = GetPointEQ();
    return acutDistance(p, q) < tolerance;
}

// Sorts ascending in place by x, y or z for key 0, 1 or 2; another key leaves the array as it is.
void SortCArrayAcGePoint3d(int key, CArray<AcGePoint3d, const AcGePoint3d&>& points) {
    if (key < 0 || key > 2) return;
    const int n = static_cast<int>(points.GetSize());
    auto k = [key](const AcGePoint3d& p) { return key == 0 ? p.x : key == 1 ? p.y : p.z; };
    for (int pass = 1; pass < n; ++pass) {
        bool swapped = false;
        // Each pass carries the smallest remaining point down to index pass - 1, so lower places
        // are finished and need no visit. The strict comparison keeps points with equal keys in
        // their order, and a pass without a swap ends the sort.
        for (int j = n - 1; j >= pass; --j) {
            if (k(points[j]) < k(points[j - 1])) {
                AcGePoint3d t = points[j];
                points[j] = points[j - 1];
                points[j - 1] = t;
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

} // namespace KV
