// The drawing's view: CadView::CCadView saves the current view when made and
// puts it back when destroyed (when asked); its statics read and set the
// current view. The screen functions compute the visible window (from
// VIEWSIZE, VIEWCTR, VSMIN and VSMAX as given), test points against it, zoom
// so that points become visible (10 units of margin) and give the pick box in
// drawing units.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "db/dbsymtb.h"
#include "ge/gearrays.h"

class AcDbExtents;
class AcDbViewport;
class AcGePoint2d;
class AcGePoint3d;

namespace CadView {

class CCadView {
public:
    CCadView(AcDbViewTableRecord& view, int restore, int force, AcDbViewport* viewport = nullptr);
    CCadView(const AcGePoint3d& p1, const AcGePoint3d& p2, int restore, int force,
             AcDbViewport* viewport = nullptr);
    CCadView(const AcDbExtents& extents, int restore, int force, AcDbViewport* viewport = nullptr);
    ~CCadView();
    CCadView(const CCadView&) = delete;
    CCadView& operator=(const CCadView&) = delete;

    static void GetCurrentView(AcDbViewTableRecord& view);
    // 1 when the view is current (set, or kept because without force it lay
    // inside the visible one), 0 when the host refused it.
    static int SetCurrentView(AcDbViewTableRecord& view, int force, AcDbViewport* viewport = nullptr);
    static int SetCurrentView(const AcGePoint2d& p1, const AcGePoint2d& p2, int force,
                              AcDbViewport* viewport = nullptr);
    static int SetCurrentView(const AcGePoint3d& p1, const AcGePoint3d& p2, int force,
                              AcDbViewport* viewport = nullptr);
    static int SetCurrentView(const AcDbExtents& extents, int force, AcDbViewport* viewport = nullptr);

private:
    AcDbViewTableRecord m_view;
    [[maybe_unused]] int m_bForce;
    int m_bRestore;
    AcDbViewport* m_pViewport;
};

// The visible window's corners; always RTNORM.
int screenpt(ads_point lowerLeft, ads_point upperRight);
// 1 when the point lies in the visible window, borders included.
int pt_in_view(const ads_point point);
// 0 when the point(s) were visible, 1 after zooming to take them in.
int ozm_pan2v(const ads_point point);
int ozm_pan2v(const AcGePoint3d& point);
int ozm_zm2pt(const ads_point p1, const ads_point p2);
int ozm_zm2pt(const AcGePoint3d& p1, const AcGePoint3d& p2);
// 1 when all points were visible, 0 after zooming, 2 for a bad list (items
// before the first point are passed over; a non-point after it is bad).
int view_ptb(const resbuf* points);
int view_ptb(const AcGePoint3dArray& points);
// The pick box in drawing units: visible height / screen height in pixels x
// PICKBOX (3 for 0; a screen height that cannot be read, or 0, counts 200).
double get_dd_ex();

} // namespace CadView

namespace DL {

// Redraws each entity (mode 1).
void RefreshEntities(const AcDbObjectIdArray& ids);
// Pans away and back, which regenerates the display.
void ClearScreen();

} // namespace DL

#pragma GCC visibility pop
