// The point edits of one contour: the vertex markers, the drag loop that
// removes picked vertices, and a fit point added to a spline.
#include "junctionwork/contouredit/contouredit.h"
#include "junctionwork/contouredit/curveedit.h"

#include "roadcore/curvepub/curvemarks.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"

#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbspline.h"
#include "ed/aced.h"
#include "ed/acedpickers.h"
#include "ge/getol.h"
#include "gi/acgi.h"

#include <cmath>

namespace junctionwork {
namespace {

// The points the markers stand on: a polyline's vertices, a spline's fit
// points.
AcGePoint3dArray EditPoints(const AcDbEntity* entity) {
    // A point that cannot be read is left out, so a position in this array need not be the vertex
    // index in the curve. An entity of another kind, or a spline that holds no fit points, gives
    // an empty array and therefore no markers.
    AcGePoint3dArray points;
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity)) {
        for (unsigned i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d p;
            if (polyline->getPointAt(i, p) == Acad::eOk) points.append(p);
        }
    } else if (const AcDbSpline* spline = AcDbSpline::cast(entity)) {
        for (int i = 0; i < spline->numFitPoints(); ++i) {
            AcGePoint3d p;
            if (spline->getFitPointAt(i, p) == Acad::eOk) points.append(p);
        }
    }
    return points;
}

// The first polyline vertex inside the square of half side `half` about the
// point, or -1.
int VertexInSquare(const AcDbPolyline* polyline, const AcGePoint3d& point, double half) {
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        if (polyline->getPointAt(i, p) != Acad::eOk) continue;
        // The border counts as inside and z is ignored. With half 1 and a pick at (20.5, 10.2),
        // vertices at (20, 10) and (20.6, 10) both qualify, and the lower index wins although the
        // other is nearer.
        if (std::fabs(p.x - point.x) <= half && std::fabs(p.y - point.y) <= half) return static_cast<int>(i);
    }
    return -1;
}

// The first fit point nearer than `reach` in plan, or -1.
int FitPointNear(const AcDbSpline* spline, const AcGePoint3d& point, double reach) {
    for (int i = 0; i < spline->numFitPoints(); ++i) {
        AcGePoint3d p;
        if (spline->getFitPointAt(i, p) != Acad::eOk) continue;
        // The distance must be strictly less than the reach, so a reach of 0 finds no fit point at
        // all, while the square test for polylines still accepts a vertex exactly at the pick.
        if (std::hypot(p.x - point.x, p.y - point.y) < reach) return i;
    }
    return -1;
}

// The entity the user picks, by its id; false when none.
bool PickEntity(const wchar_t* prompt, AcDbObjectId& id) {
    ads_name name = {0, 0};
    ads_point at = {0, 0, 0};
    if (acedEntSel(prompt, name, at) != RTNORM) return false;
    return acdbGetObjectId(id, name) == Acad::eOk;
}

} // namespace

// ---- markers ---------------------------------------------------------------------------------

CCurveEdit::CCurveEdit(AcDbObjectId curve) : m_curve(curve) {}
CCurveEdit::~CCurveEdit() = default;

Adesk::UInt32 CCurveEdit::setAttributes(AcGiDrawableTraits*) {
    return kAcGiDrawableViewIndependentViewportDraw;
}

// Returning false makes the graphics system go on to viewportDraw; returning true ends the drawing
// here. A null mode counts as finished.
bool CCurveEdit::worldDraw(AcGiWorldDraw* mode) {
    // In standard display the markers are drawn for each viewport, at its
    // pixel size; otherwise nothing is.
    return mode == nullptr || mode->regenType() != kAcGiStandardDisplay;
}

// The curve is opened again by its id at each draw, so the markers follow vertices that
// DeleteVertexNear has removed since the last one.
void CCurveEdit::viewportDraw(AcGiViewportDraw* mode) {
    if (mode == nullptr) return;
    AcDbEntity* curve = nullptr;
    if (acdbOpenObject(curve, m_curve, AcDb::kForRead) != Acad::eOk) return;
    const AcGePoint3dArray points = EditPoints(curve);
    // The points are copies, so the curve can be closed before any drawing and is not held open
    // while the graphics calls run.
    curve->close();
    mode->subEntityTraits().setColor(kCurveMarkerColour);
    for (const AcGePoint3d& p : points) {
        AcGePoint2d pixels;
        mode->viewport().getNumPixelsInUnitSquare(p, pixels);
        // A zero, negative or NaN pixel density would give a meaningless size in the division
        // below, so that point gets no marker.
        if (!(pixels.x > 0)) continue;
        // The viewport reports how many pixels one drawing unit covers at this point. At 10 pixels
        // to the unit, a half side of 3 pixels becomes 0.3 units.
        const double h = kCurveMarkerPixels / pixels.x;
        // The fifth corner repeats the first, because an open polyline through four corners would
        // lack the last side.
        const AcGePoint3d square[5] = {
            AcGePoint3d(p.x - h, p.y - h, p.z), AcGePoint3d(p.x + h, p.y - h, p.z), AcGePoint3d(p.x + h, p.y + h, p.z),
            AcGePoint3d(p.x - h, p.y + h, p.z), AcGePoint3d(p.x - h, p.y - h, p.z)};
        // A nonzero result is the graphics system's request to stop, so the remaining markers are
        // dropped.
        if (mode->geometry().polyline(5, square)) return;
    }
}

// ---- the drag ----------------------------------------------------------------------------------

double CurvePickSize() {
    // VIEWSIZE is the height of the view in drawing units and SCREENSIZE.y its height in pixels,
    // so their ratio turns pixels into units: 256 * 3 / 768 = 1. When either variable cannot be
    // read, or the screen height is 0, the result is 0.
    double viewSize = 0;
    AcGePoint3d screen;
    if (KV::GetCADVar(L"VIEWSIZE", viewSize) != RTNORM || KV::GetCADVar(L"SCREENSIZE", screen) != RTNORM ||
        screen.y == 0)
        return 0;
    return std::fabs(viewSize * kCurveMarkerPixels / screen.y);
}

CCurveEditJig::CCurveEditJig(AcDbObjectId curve, Mode mode, const wchar_t* prompt)
    : m_mode(mode), m_edit(new CCurveEdit(curve)) {
    setDispPromptText(prompt);
}

CCurveEditJig::~CCurveEditJig() {
    // The jig owns the marker entity it created; entity() only lends the pointer to the drag loop.
    delete m_edit;
}

AcEdJig::DragStatus CCurveEditJig::sampler() {
    // Accepting a null response lets Enter end the drag with a status other than kNormal, which is
    // what stops the loop in ContourDeletePointFn.
    setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kDontUpdateLastPoint));
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    // Movements below the point tolerance leave both remembered points alone, so m_previous stays
    // a truly different point from m_last.
    if (point.distanceTo(m_last) >= AcGeContext::gTol.equalPoint()) {
        m_previous = m_last;
        m_last = point;
    }
    return kNoChange;
}

bool CCurveEditJig::update() {
    return true;
}

AcDbEntity* CCurveEditJig::entity() const {
    return m_edit;
}

bool CCurveEditJig::DeleteVertexNear(const AcGePoint3d& point) {
    if (m_mode != kDeleteVertices) return false;
    const double reach = CurvePickSize();
    DebugPrintf(L"\n dlen = %f", reach);
    AcDbEntity* curve = nullptr;
    if (acdbOpenObject(curve, m_edit->Curve(), AcDb::kForWrite) != Acad::eOk) return false;
    bool removed = false;
    // At least three points are required before a removal, so two remain afterwards. From three
    // vertices the first hit leaves two, and later picks change nothing. The same limit holds for
    // the fit points of a spline below.
    if (AcDbPolyline* polyline = AcDbPolyline::cast(curve); polyline != nullptr && polyline->numVerts() >= 3) {
        const int at = VertexInSquare(polyline, point, reach);
        // The test for -1 must come first: cast to unsigned, it would become a huge index.
        removed = at >= 0 && polyline->removeVertexAt(static_cast<unsigned>(at)) == Acad::eOk;
    } else if (AcDbSpline* spline = AcDbSpline::cast(curve); spline != nullptr && spline->numFitPoints() >= 3) {
        const int at = FitPointNear(spline, point, reach);
        removed = at >= 0 && spline->removeFitPointAt(at) == Acad::eOk;
    }
    curve->close();
    return removed;
}

// ---- the commands ------------------------------------------------------------------------------

int ContourDeletePointFn() {
    // The LISP result is set to nil at the start, so each early return reports failure without
    // further code; acedRetT replaces it later.
    acedRetNil();
    AcDbObjectId curve;
    if (!PickEntity(L"\n选择一条等高线：", curve)) return RTNORM;
    CCurveEditJig jig(curve, CCurveEditJig::kDeleteVertices, L"\n请选择一个顶点:");
    // Each picked point comes back as kNormal and removes at most one vertex. Enter or Esc ends
    // the loop, and the command then returns T whether or not a vertex was removed.
    while (jig.drag() == AcEdJig::kNormal)
        jig.DeleteVertexNear(jig.LastPoint());
    acedPostCommandPrompt();
    acedRetT();
    return RTNORM;
}

int ContourAddPointFn() {
    acedRetNil();
    AcDbObjectId picked;
    if (!PickEntity(L"\n选择一条样条曲线：", picked)) return RTNORM;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, picked, AcDb::kForWrite) != Acad::eOk) return RTNORM;
    ads_point at = {0, 0, 0};
    AcDbSpline* spline = AcDbSpline::cast(entity);
    // The point is asked for before the entity type is tested, so picking a polyline still prompts
    // for a point and then leaves the result nil.
    if (acedGetPoint(nullptr, L"\n点取点的位置：", at) == RTNORM && spline != nullptr) {
        // The point is picked in plan; it takes the contour's elevation at
        // its foot (sought at the elevation of the contour's start).
        AcGePoint3d point(at[0], at[1], at[2]), start, foot;
        // If the start or the foot cannot be found, the point keeps the z it was picked with.
        if (spline->getStartPoint(start) == Acad::eOk &&
            spline->getClosestPointTo(AcGePoint3d(point.x, point.y, start.z), foot, false) == Acad::eOk)
            point.z = foot.z;
        if (CurvePub::SplineAddPoint(spline, point) >= 0) acedRetT();
    }
    entity->close();
    return RTNORM;
}

} // namespace junctionwork
