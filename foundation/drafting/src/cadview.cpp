/*
 * Shows another view for as long as a CCadView object lives and puts the earlier one back when it
 * goes. Each constructor saves the current view in m_saved, then calls the SetCurrentView overload
 * for its argument; the destructor restores the saved one. The point and extents overloads reduce
 * their input to a view record, which acedSetCurrentView applies. GetCurrentView builds its record
 * from system variables.
 */
#include "drafting/cadview.h"

#include "commonkit/strtools.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <cmath>

namespace {

// A system variable as a point (zero when the host does not know it).
void PointVar(const wchar_t* name, ads_point p) {
    resbuf rb{};
    p[0] = p[1] = p[2] = 0;
    if (acedGetVar(name, &rb) != RTNORM) return;
    if (rb.restype == RT3DPOINT || rb.restype == RTPOINT) {
        p[0] = rb.resval.rpoint[0];
        p[1] = rb.resval.rpoint[1];
        p[2] = rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0;
    }
}

// Folds the real, short and long result types into a double, so one reader serves both VIEWMODE
// and VIEWSIZE. An unknown or non-numeric variable reads as 0.
double RealVar(const wchar_t* name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return 0;
    if (rb.restype == RTREAL) return rb.resval.rreal;
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTLONG) return rb.resval.rlong;
    return 0;
}

// Converts between the user (1), world (0) and display (2) systems.
void Convert(const ads_point p, int from, int to, int displacement, ads_point out) {
    // A nonzero displacement makes acedTrans treat the point as a vector, turned but not shifted
    // by the origin. When the conversion fails, the input is passed on unchanged.
    resbuf a{}, b{};
    a.restype = b.restype = RTSHORT;
    a.resval.rint = static_cast<short>(from);
    b.resval.rint = static_cast<short>(to);
    if (acedTrans(p, &a, &b, displacement, out) != RTNORM) ads_point_set(p, out);
}

} // namespace

// The viewport is kept as a bare pointer and used again in the destructor, so one that is given
// must outlive this object.
CCadView::CCadView(AcDbViewTableRecord& view, int force, AcDbViewport* viewport)
    : m_force(force), m_viewport(viewport) {
    GetCurrentView(m_saved);
    SetCurrentView(view, force, viewport);
}

CCadView::CCadView(const AcGePoint3d& p1, const AcGePoint3d& p2, int force, AcDbViewport* viewport)
    : m_force(force), m_viewport(viewport) {
    GetCurrentView(m_saved);
    SetCurrentView(p1, p2, force, viewport);
}

CCadView::CCadView(const AcDbExtents& extents, int force, AcDbViewport* viewport)
    : m_force(force), m_viewport(viewport) {
    GetCurrentView(m_saved);
    SetCurrentView(extents, force, viewport);
}

CCadView::~CCadView() {
    // Force is 1 because a saved view that lies inside the present one would otherwise count as
    // already shown and not be restored.
    SetCurrentView(m_saved, 1, m_viewport);
}

void CCadView::GetCurrentView(AcDbViewTableRecord& view) {
    // Perspective (1), front (2) and back (4) clipping, and front clipping
    // away from the eye (16) are the bits the record keeps.
    int mode = static_cast<int>(RealVar(L"VIEWMODE"));
    view.setViewMode(static_cast<Adesk::Int16>(mode & (1 | 2 | 4 | 16)));
    view.setBackClipDistance(RealVar(L"BACKZ"));
    view.setFrontClipDistance(RealVar(L"FRONTZ"));
    view.setLensLength(RealVar(L"LENSLENGTH"));

    ads_point p, q;
    PointVar(L"VIEWCTR", p);
    Convert(p, 1, 2, 0, q);
    view.setCenterPoint(AcGePoint2d(q[0], q[1]));
    PointVar(L"TARGET", p);
    Convert(p, 1, 0, 0, q);
    view.setTarget(AcGePoint3d(q[0], q[1], q[2]));
    PointVar(L"VIEWDIR", p);
    Convert(p, 1, 0, 1, q);
    view.setViewDirection(AcGeVector3d(q[0], q[1], q[2]));

    double height = RealVar(L"VIEWSIZE");
    view.setHeight(height);
    ads_point lo, hi;
    PointVar(L"VSMIN", p);
    Convert(p, 1, 2, 0, lo);
    PointVar(L"VSMAX", p);
    Convert(p, 1, 2, 0, hi);
    double dy = std::fabs(hi[1] - lo[1]);
    // VIEWSIZE gives only a height, so the width follows from the proportions of the screen. With
    // height 50 and a screen box of 200 by 100, it is 50 * 200 / 100 = 100.
    view.setWidth(dy > 0 ? height * std::fabs(hi[0] - lo[0]) / dy : height);
}

int CCadView::SetCurrentView(AcDbViewTableRecord& view, int force, AcDbViewport* viewport) {
    if (force == 0) {
        AcDbViewTableRecord current;
        GetCurrentView(current);
        const double tol = KV::ZERO();
        double dh = current.height() - view.height();
        double dw = current.width() - view.width();
        AcGePoint2d want = view.centerPoint(), have = current.centerPoint();
        // Holds when the wanted rectangle fits inside the current one: with heights 100 and 40, dh
        // is 60 and the centres may lie up to 30 apart. Only sizes and centres are compared.
        if (dh >= -tol && std::fabs(want.y - have.y) <= dh / 2 + tol && dw >= -tol &&
            std::fabs(want.x - have.x) <= dw / 2 + tol)
            return 1;
    }
    return acedSetCurrentView(&view, viewport) == Acad::eOk ? 1 : 0;
}

int CCadView::SetCurrentView(const AcGePoint2d& p1, const AcGePoint2d& p2, int force,
                             AcDbViewport* viewport) {
    AcDbViewTableRecord view;
    // Midpoints and absolute differences let the two corners come in either order.
    view.setCenterPoint(AcGePoint2d((p1.x + p2.x) / 2, (p1.y + p2.y) / 2));
    view.setWidth(std::fabs(p2.x - p1.x));
    view.setHeight(std::fabs(p2.y - p1.y));
    return SetCurrentView(view, force, viewport);
}

int CCadView::SetCurrentView(const AcGePoint3d& p1, const AcGePoint3d& p2, int force,
                             AcDbViewport* viewport) {
    return SetCurrentView(AcGePoint2d(p1.x, p1.y), AcGePoint2d(p2.x, p2.y), force, viewport);
}

int CCadView::SetCurrentView(const AcDbExtents& extents, int force, AcDbViewport* viewport) {
    return SetCurrentView(extents.minPoint(), extents.maxPoint(), force, viewport);
}
