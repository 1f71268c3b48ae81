#include "roadcore/frame/cadview.h"

#include "drafting/cadvar.h"

#include "db/dblayout.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/acutgeom.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// Drawing units added on every side of a zoom window.
constexpr double kZoomMargin = 10.0;
constexpr int kDefaultPickBox = 3;
constexpr double kDefaultScreenHeight = 200.0;

void PointVar(const wchar_t* name, ads_point p) {
    p[0] = p[1] = p[2] = 0;
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return;
    if (rb.restype == RT3DPOINT || rb.restype == RTPOINT) {
        p[0] = rb.resval.rpoint[0];
        p[1] = rb.resval.rpoint[1];
        p[2] = rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0;
    }
}

double RealVar(const wchar_t* name) {
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM) return 0;
    if (rb.restype == RTREAL) return rb.resval.rreal;
    if (rb.restype == RTSHORT) return rb.resval.rint;
    if (rb.restype == RTLONG) return rb.resval.rlong;
    return 0;
}

// From the user (1) system to the world (0) or display (2) one.
void Convert(const ads_point p, int to, int displacement, ads_point out) {
    resbuf from{}, dest{};
    from.restype = dest.restype = RTSHORT;
    from.resval.rint = 1;
    dest.resval.rint = static_cast<short>(to);
    if (acedTrans(p, &from, &dest, displacement, out) != RTNORM) ads_point_set(p, out);
}

bool IsModelLayout() {
    const AcString active = acdbLayoutManager()->findActiveLayout(true);
    CString name(active.kwszPtr());
    return name.CompareNoCase(L"Model") == 0;
}

// A running window, extended by points outside the visible one.
struct Window {
    double minx, miny, maxx, maxy;
    static Window Visible() {
        ads_point lo, hi;
        CadView::screenpt(lo, hi);
        return {lo[0], lo[1], hi[0], hi[1]};
    }
    void Take(const double* p) {
        minx = std::min(minx, p[0]);
        miny = std::min(miny, p[1]);
        maxx = std::max(maxx, p[0]);
        maxy = std::max(maxy, p[1]);
    }
    void Zoom() const {
        const ads_point a = {minx - kZoomMargin, miny - kZoomMargin, 0};
        const ads_point b = {maxx + kZoomMargin, maxy + kZoomMargin, 0};
        int echo = 1;
        KV::GetCADVar(L"cmdecho", echo);
        KV::SetCADVar(L"cmdecho", 0);
        acedCommand(RTSTR, L"ZOOM", RTSTR, L"w", RT3DPOINT, a, RT3DPOINT, b, RTNONE);
        KV::SetCADVar(L"cmdecho", echo);
    }
};

// Zooms once to take in every point not visible; 0 when all were visible.
int ZoomToPoints(std::initializer_list<const double*> points) {
    Window w = Window::Visible();
    bool outside = false;
    for (const double* p : points) {
        if (CadView::pt_in_view(p)) continue;
        w.Take(p);
        outside = true;
    }
    if (!outside) return 0;
    w.Zoom();
    return 1;
}

bool IsPointItem(const resbuf* rb) {
    return rb->restype == RTPOINT || rb->restype == RT3DPOINT;
}

double PointZ(const resbuf* rb) {
    return rb->restype == RT3DPOINT ? rb->resval.rpoint[2] : 0.0;
}

} // namespace

namespace CadView {

CCadView::CCadView(AcDbViewTableRecord& view, int restore, int force, AcDbViewport* viewport)
    : m_bForce(force), m_bRestore(restore), m_pViewport(viewport) {
    GetCurrentView(m_view);
    SetCurrentView(view, force, viewport);
}

CCadView::CCadView(const AcGePoint3d& p1, const AcGePoint3d& p2, int restore, int force,
                   AcDbViewport* viewport)
    : m_bForce(force), m_bRestore(restore), m_pViewport(viewport) {
    GetCurrentView(m_view);
    SetCurrentView(p1, p2, force, viewport);
}

CCadView::CCadView(const AcDbExtents& extents, int restore, int force, AcDbViewport* viewport)
    : m_bForce(force), m_bRestore(restore), m_pViewport(viewport) {
    GetCurrentView(m_view);
    SetCurrentView(extents, force, viewport);
}

CCadView::~CCadView() {
    if (m_bRestore) SetCurrentView(m_view, 1, m_pViewport);
}

void CCadView::GetCurrentView(AcDbViewTableRecord& view) {
    const int mode = static_cast<int>(RealVar(L"VIEWMODE"));
    // Perspective (1), front (2) and back (4) clipping, front clipping away
    // from the eye (16).
    view.setViewMode(static_cast<Adesk::Int16>(mode & (1 | 2 | 4 | 16)));
    view.setBackClipDistance(RealVar(L"BACKZ"));
    ads_point p, q;
    PointVar(L"VIEWCTR", p);
    Convert(p, 2, 0, q);
    view.setCenterPoint(AcGePoint2d(q[0], q[1]));
    view.setFrontClipDistance(RealVar(L"FRONTZ"));
    view.setLensLength(RealVar(L"LENSLENGTH"));
    PointVar(L"TARGET", p);
    Convert(p, 0, 0, q);
    view.setTarget(AcGePoint3d(q[0], q[1], q[2]));
    PointVar(L"VIEWDIR", p);
    Convert(p, 0, 1, q);
    view.setViewDirection(AcGeVector3d(q[0], q[1], q[2]));
    const double height = RealVar(L"VIEWSIZE");
    view.setHeight(height);
    ads_point lo, hi;
    PointVar(L"VSMIN", p);
    Convert(p, 2, 0, lo);
    PointVar(L"VSMAX", p);
    Convert(p, 2, 0, hi);
    const double dy = std::fabs(hi[1] - lo[1]);
    view.setWidth(dy > 0 ? height * std::fabs(hi[0] - lo[0]) / dy : height);
}

int CCadView::SetCurrentView(AcDbViewTableRecord& view, int force, AcDbViewport* viewport) {
    if (!force) {
        AcDbViewTableRecord current;
        GetCurrentView(current);
        const double dh = current.height() - view.height();
        const double dw = current.width() - view.width();
        const AcGePoint2d want = view.centerPoint(), have = current.centerPoint();
        if (dh >= 0 && dw >= 0 && std::fabs(want.y - have.y) <= dh / 2 &&
            std::fabs(want.x - have.x) <= dw / 2)
            return 1;
    }
    if (!IsModelLayout()) view.setIsPaperspaceView(true);
    return acedSetCurrentView(&view, viewport) == Acad::eOk ? 1 : 0;
}

int CCadView::SetCurrentView(const AcGePoint2d& p1, const AcGePoint2d& p2, int force,
                             AcDbViewport* viewport) {
    AcDbViewTableRecord view;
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

int screenpt(ads_point lowerLeft, ads_point upperRight) {
    KV::GetScreenLBRT(lowerLeft, upperRight);
    return RTNORM;
}

int pt_in_view(const ads_point point) {
    return KV::IsPtInView(point) ? 1 : 0;
}

int ozm_pan2v(const ads_point point) {
    return ZoomToPoints({point});
}

int ozm_pan2v(const AcGePoint3d& point) {
    return ZoomToPoints({&point.x});
}

int ozm_zm2pt(const ads_point p1, const ads_point p2) {
    return ZoomToPoints({p1, p2});
}

int ozm_zm2pt(const AcGePoint3d& p1, const AcGePoint3d& p2) {
    return ZoomToPoints({&p1.x, &p2.x});
}

int view_ptb(const resbuf* points) {
    if (points == nullptr) {
        acutPrintf(L"\n参数错误，链表为空!");
        return 2;
    }
    const resbuf* first = points;
    while (first != nullptr && !IsPointItem(first))
        first = first->rbnext;
    for (const resbuf* rb = first; rb != nullptr; rb = rb->rbnext) {
        if (!IsPointItem(rb)) {
            acutPrintf(L"\n参数错误，链表中有非ads_point的数据!");
            return 2;
        }
    }
    AcGePoint3dArray array;
    for (const resbuf* rb = first; rb != nullptr; rb = rb->rbnext)
        array.append(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], PointZ(rb)));
    return view_ptb(array);
}

int view_ptb(const AcGePoint3dArray& points) {
    int all = 1;
    Window w{};
    bool started = false;
    for (int i = 0; i < points.length(); ++i) {
        const double* p = &points[i].x;
        if (pt_in_view(p)) continue;
        // The running window grows from the view as it is now; each zoom
        // adds its margin again.
        if (!started) {
            w = Window::Visible();
            started = true;
        } else {
            w.minx -= kZoomMargin;
            w.miny -= kZoomMargin;
            w.maxx += kZoomMargin;
            w.maxy += kZoomMargin;
        }
        w.Take(p);
        w.Zoom();
        all = 0;
    }
    return all;
}

double get_dd_ex() {
    int pickbox = static_cast<int>(RealVar(L"PICKBOX"));
    if (pickbox == 0) pickbox = kDefaultPickBox;
    ads_point lo, hi;
    screenpt(lo, hi);
    const double height = hi[1] - lo[1];
    double pixels = kDefaultScreenHeight;
    resbuf rb{};
    if (acedGetVar(L"screensize", &rb) == RTNORM && (rb.restype == RTPOINT || rb.restype == RT3DPOINT) &&
        rb.resval.rpoint[1] > 0)
        pixels = rb.resval.rpoint[1];
    return height / pixels * pickbox;
}

} // namespace CadView

namespace DL {

void RefreshEntities(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        ads_name name;
        if (acdbGetAdsName(name, ids[i]) == Acad::eOk) acedRedraw(name, 1);
    }
}

void ClearScreen() {
    ads_point lo, hi;
    CadView::screenpt(lo, hi);
    const ads_point c = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, 0};
    const ads_point q = {c[0] + 0.1, c[1] + 0.1, 0};
    acedCommand(RTSTR, L"-pan", RTPOINT, q, RTPOINT, c, RTNONE);
    acedCommand(RTSTR, L"-pan", RTPOINT, c, RTPOINT, q, RTNONE);
}

} // namespace DL
