/*
 * Draws direction glyphs and inserts block marks sized to the current view, and supplies small
 * helpers for points on curves, perpendicular feet and overlapping ranges. Glyph strokes go
 * straight to the screen through acedGrDraw, so they leave no entity and vanish at a redraw, while
 * the circular mark is a real block insert in the drawing. Sizes derive from the view height at
 * the moment of the call and do not follow a later zoom.
 */
#include "roadcore/model/roadmarks.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/model/corecalls.h"

#include "drafting/cadvar.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/scale3d.h"

#include <cmath>

namespace RoadPub {

namespace {

using ge::kPi;

// The glyphs' size against the view's height.
constexpr double kGlyphFraction = 10.0;
// The circular mark's scale against the view's height.
constexpr double kCircMarkFraction = 15.0;

AcGePoint3d Point(const double* p) {
    return {p[0], p[1], p[2]};
}

void Stroke(const AcGePoint3d& a, const AcGePoint3d& b) {
    const double from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    acedGrDraw(from, to, kMarkColour, 0);
}

// The stroke between the points `r` from `centre` in the two directions.
void Across(const AcGePoint3d& centre, double r, double a1, double a2) {
    // With directions half a turn apart this is one straight stroke of length 2r through the
    // centre.
    Stroke(ge::polar(centre, a1, r), ge::polar(centre, a2, r));
}

// The block of that name in the current drawing, or null.
AcDbObjectId DefinedBlock(const CString& name) {
    AcDbDatabase* db = acdbCurDwg();
    AcDbObjectId id;
    if (db == nullptr) return id;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    if (table->getAt(name.GetString(), id) != Acad::eOk) id = AcDbObjectId::kNull;
    // Closed whether or not the name was found; a table left open for reading would block a later
    // open for writing, which defining a block needs.
    table->close();
    return id;
}

double ViewSize() {
    double size = 0;
    KV::GetCADVar(L"viewsize", size);
    return size;
}

} // namespace

double dw_psc(double n) {
    // The length that fills 1/n of the view's height: a view 300 units high with n = 15 gives 20.
    return ViewSize() / n;
}

bool vorl_ins_sysblk(CString name, const double* point, double xScale, double yScale, double rotationDeg,
                     AcDbObjectId& id) {
    if (g_pVorlAppInfo == nullptr || point == nullptr) return false;
    CString path = g_pVorlAppInfo->Location();
    if (path.IsEmpty()) return false;
    // The parts are joined without adding a separator, so the location and the folder constant
    // must bring their own.
    path += kSysBlockFolder;
    path += name;
    path += L".dwg";
    // The drawing file is the block: without it there is none to insert.
    if (!DL::CoreIsExist(path)) return false;
    const AcGePoint3d at(point[0], point[1], point[2]);
    const double rotation = rotationDeg * kPi / 180.0;
    const AcGeScale3d scale(xScale, yScale, 1.0);
    // Kept apart from id so that the caller's value stays unchanged when the insert fails.
    AcDbObjectId made;
    // A block of that name already in the drawing is used as it stands.
    const AcDbObjectId defined = DefinedBlock(name);
    const Acad::ErrorStatus es = defined.isNull()
                                     ? DL::InsertBlock(path.GetString(), at, rotation, scale, made)
                                     : DL::InsertBlock(defined, at, rotation, scale, made);
    if (es != Acad::eOk) return false;
    id = made;
    return true;
}

bool Draw_CircVector(const double* point, ads_name entity) {
    if (point == nullptr) return false;
    // Runs before the scale is computed, so that the scale is taken from the view as this call
    // leaves it.
    CadView::ozm_pan2v(point);
    const double scale = dw_psc(kCircMarkFraction);
    AcDbObjectId id;
    if (!vorl_ins_sysblk(kCircMarkBlock, point, scale, scale, 0.0, id)) return false;
    // The last entity in the database is the insert just made, so nothing may be appended between
    // the two calls.
    ads_name last;
    if (acdbEntLast(last) != RTNORM) return false;
    entity[0] = last[0];
    entity[1] = last[1];
    return true;
}

// Draws a pair of axes at the point, X along the angle and Y a quarter turn to its left, with
// arrowheads and letters made of strokes. The point must refer to three doubles. Returns 1 when
// drawn, 0 when the view check ends the call.
int Draw_Vector(const double* point, double angle) {
    const double s = ViewSize() / kGlyphFraction;
    const double a = angle;
    const AcGePoint3d at = Point(point);
    const AcGePoint3d xTip = ge::polar(at, a, s);
    const AcGePoint3d yTip = ge::polar(at, a + kPi / 2, s);
    const AcGePoint3d xLabel = ge::polar(at, a, 1.2 * s);
    const AcGePoint3d yLabel = ge::polar(yTip, a, 0.3 * s);

    // The view is dealt with before the first stroke, since a redraw would wipe strokes already
    // made. The centre of the X letter stands in for the X tip because it lies farther out, at 1.2
    // s against s.
    AcGePoint3dArray shown;
    shown.append(at);
    shown.append(yTip);
    shown.append(xLabel);
    if (CadView::view_ptb(shown) == 2) return 0;

    Stroke(at, xTip);
    // 5/6 and 7/6 of pi point backwards, 30 degrees to either side of the shaft.
    Stroke(ge::polar(xTip, a + 5 * kPi / 6, 0.2 * s), xTip);
    Stroke(ge::polar(xTip, a + 7 * kPi / 6, 0.2 * s), xTip);
    Stroke(at, yTip);
    // The Y shaft runs at a + 90 degrees, so backwards is a - 90; the barbs at a - 60 and a - 120
    // again lie 30 degrees to either side.
    Stroke(ge::polar(yTip, a - kPi / 3, 0.2 * s), yTip);
    Stroke(ge::polar(yTip, a - 2 * kPi / 3, 0.2 * s), yTip);
    // The letter X: two full strokes through its centre, at 60 and 120 degrees to the axis.
    Across(xLabel, 0.25 * s, a + kPi / 3, a + 4 * kPi / 3);
    Across(xLabel, 0.25 * s, a + 2 * kPi / 3, a + 5 * kPi / 3);
    // The letter Y: one full stroke at 60 degrees, and a half stroke that comes in from the upper
    // left and stops at the centre.
    Across(yLabel, 0.25 * s, a + kPi / 3, a + 4 * kPi / 3);
    Stroke(ge::polar(yLabel, a + 2 * kPi / 3, 0.25 * s), yLabel);
    return 1;
}

// Draws a double arrow through the point, with a plus sign beyond the tip along the angle, a minus
// sign beyond the opposite tip and a short tick across the middle. It does no view check, so it
// always returns 1.
int Draw_ArrowVector(const double* point, double angle) {
    const double s = ViewSize() / kGlyphFraction;
    const double a = angle;
    const AcGePoint3d at = Point(point);
    const AcGePoint3d tipA = ge::polar(at, a, s);
    const AcGePoint3d tipB = ge::polar(at, a + kPi, s);
    const AcGePoint3d plus = ge::polar(at, a, 1.5 * s);
    const AcGePoint3d minus = ge::polar(at, a + kPi, 1.5 * s);
    const AcGePoint3d e = ge::polar(at, a + kPi / 2, 0.1 * s);
    const AcGePoint3d f = ge::polar(at, a - kPi / 2, 0.1 * s);

    Stroke(at, tipA);
    Stroke(at, tipB);
    Stroke(tipA, ge::polar(tipA, a + 7 * kPi / 6, 0.2 * s));
    Stroke(tipA, ge::polar(tipA, a + 5 * kPi / 6, 0.2 * s));
    // This tip points the opposite way, so its barbs lean 30 degrees to either side of the angle
    // itself.
    Stroke(tipB, ge::polar(tipB, a + kPi / 6, 0.2 * s));
    Stroke(tipB, ge::polar(tipB, a - kPi / 6, 0.2 * s));
    Across(plus, 0.15 * s, a, a + kPi);
    Across(plus, 0.15 * s, a + kPi / 2, a - kPi / 2);
    Across(minus, 0.15 * s, a, a + kPi);
    Stroke(e, f);
    return 1;
}

namespace {

// The point at the distance the law gives along the curve (from its length
// and start point); the start point when the law gives none, `fallback` when
// the curve does not read.
template <class Law> AcGePoint3d AlongCurve(const ads_name name, AcGePoint3d fallback, Law law) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return fallback;
    // The pointer object closes the curve on every return path below.
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return fallback;
    AcGePoint3d start;
    if (curve->getStartPoint(start) != Acad::eOk) return fallback;
    double endParam = 0, length = 0;
    if (curve->getEndParam(endParam) != Acad::eOk || curve->getDistAtParam(endParam, length) != Acad::eOk)
        return start;
    double dist = 0;
    if (!law(curve.object(), start, length, dist)) return start;
    AcGePoint3d out;
    if (curve->getPointAtDist(dist, out) != Acad::eOk) return start;
    return out;
}

} // namespace

AcGePoint3d GetQuarterPt(const ads_name curve, AcGePoint3d p1, AcGePoint3d p2) {
    return AlongCurve(
        curve, p1, [&](const AcDbCurve* c, const AcGePoint3d& start, double length, double& dist) {
            double param = 0, d = 0;
            // p1 has to lie on the curve; when no parameter is found for it, the result is the
            // curve's start point.
            if (c->getParamAtPoint(p1, param) != Acad::eOk || c->getDistAtParam(param, d) != Acad::eOk)
                return false;
            // Moves p1 a fifth of the way towards the end that p2 names. With a length of 100 and
            // p1 at 40, the result is at 32 when p2 is the start, otherwise at 32 + 20 = 52, which
            // is 40 plus a fifth of the remaining 60.
            dist = p2.isEqualTo(start) ? 0.8 * d : 0.8 * d + 0.2 * length;
            return true;
        });
}

AcGePoint3d GetQuarterPt(const ads_name curve, AcGePoint3d p) {
    return AlongCurve(curve, p, [&](const AcDbCurve*, const AcGePoint3d& start, double length, double& dist) {
        // A tenth of the length in from the end that p names: on a curve of length 50, 5 for the
        // start and 45 otherwise. A point that is not the start is taken as the far end.
        dist = p.isEqualTo(start) ? 0.1 * length : 0.9 * length;
        return true;
    });
}

bool Qtyd(const double* point, const double* a, const double* b, double* result) {
    const double d[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    // Compared with the squared length. Without this exit the division below would be by zero or
    // nearly so; a stands in for the foot, and true reports this case.
    if (len2 < kFootDegenerate) {
        for (int i = 0; i < 3; ++i)
            result[i] = a[i];
        return true;
    }
    // Not clamped to 0..1, so the foot may lie on the line beyond the segment: for a = (0,0,0), b
    // = (10,0,0) and the point (15,3,0), t is 1.5 and the foot (15,0,0).
    const double t = ((point[0] - a[0]) * d[0] + (point[1] - a[1]) * d[1] + (point[2] - a[2]) * d[2]) / len2;
    for (int i = 0; i < 3; ++i)
        result[i] = a[i] + t * d[i];
    return false;
}

bool Qtyd(const double* point, const ads_name line, double* result) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, line) != Acad::eOk) return false;
    AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
    if (curve.openStatus() != Acad::eOk) return false;
    AcGePoint3d s, e;
    if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) return false;
    // Only the two ends count, so a bent curve is treated as its chord.
    const double a[3] = {s.x, s.y, s.z}, b[3] = {e.x, e.y, e.z};
    return Qtyd(point, a, b, result);
}

int InterSection(double& a1, double& a2, double b1, double b2) {
    // Expects each range in ascending order. Ranges that merely touch, or come within the
    // tolerance of touching, do not overlap, and a1 and a2 then stay as they were.
    if (a2 <= b1 || b2 <= a1 || std::fabs(b1 - a2) < kOverlapTol || std::fabs(a1 - b2) < kOverlapTol)
        return 0;
    // Narrows the first range in place to the common part: 0..10 with 6..15 becomes 6..10.
    if (b1 > a1) a1 = b1;
    if (b2 < a2) a2 = b2;
    return 1;
}

} // namespace RoadPub
