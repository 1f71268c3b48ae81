// CCadView: a scoped change of the drawing's view. Constructing one saves
// the current view and shows another (a view record, the window between two
// points, or the window of some extents); destroying it shows the saved view
// again. With force 0 the new view is only set when the wanted window is not
// already wholly visible.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbsymtb.h"

class AcDbViewport;
class AcDbExtents;
class AcGePoint2d;
class AcGePoint3d;

class CCadView {
public:
    CCadView(AcDbViewTableRecord& view, int force, AcDbViewport* viewport = nullptr);
    CCadView(const AcGePoint3d& p1, const AcGePoint3d& p2, int force, AcDbViewport* viewport = nullptr);
    CCadView(const AcDbExtents& extents, int force, AcDbViewport* viewport = nullptr);
    ~CCadView();
    // A copy would show the saved view twice.
    CCadView(const CCadView&) = delete;
    CCadView& operator=(const CCadView&) = delete;

private:
    static void GetCurrentView(AcDbViewTableRecord& view);
    static int SetCurrentView(AcDbViewTableRecord& view, int force, AcDbViewport* viewport);
    static int SetCurrentView(const AcGePoint2d& p1, const AcGePoint2d& p2, int force,
                              AcDbViewport* viewport);
    static int SetCurrentView(const AcGePoint3d& p1, const AcGePoint3d& p2, int force,
                              AcDbViewport* viewport);
    static int SetCurrentView(const AcDbExtents& extents, int force, AcDbViewport* viewport);

    AcDbViewTableRecord m_saved;
    [[maybe_unused]] int m_force;
    AcDbViewport* m_viewport;
};

#pragma GCC visibility pop
