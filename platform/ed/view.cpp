// acedSetCurrentView: the host's one view taken from a view record.
// ShowKeptView, the shown-view hook: the view a drawing opens in and is saved with.
// acedCoordFromWorldToPixel, acedCoordFromPixelToWorld, acedGetWinNum: pixels of the viewport window.
#include "docstate.h"
#include "ed/aced.h"
#include "ed/acedview.h"
#include "edimpl.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <algorithm>
#include <cmath>

namespace {
bool FiniteTriple(const double v[3]) {
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}
} // namespace

// A view of no size, or whose centre, target or direction is not finite, is
// no view: the one shown stays.
bool ed::detail::ShowView(const double centre[3], double size, const double target[3],
                          const double direction[3]) {
    if (!(size > 0) || !std::isfinite(size)) return false;
    if (!FiniteTriple(centre) || !FiniteTriple(target) || !FiniteTriple(direction)) return false;
    SetVarPoint(L"VIEWCTR", centre);
    SetVarNumber(L"VIEWSIZE", size);
    SetVarPoint(L"TARGET", target);
    SetVarPoint(L"VIEWDIR", direction);
    return true;
}

Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport*) {
    if (view == nullptr) return Acad::eNullObjectPointer;
    if (ed::detail::CurrentState() == nullptr) return Acad::eNoDocument;
    AcGePoint2d c = view->centerPoint();
    const double centre[3] = {c.x, c.y, 0};
    AcGePoint3d t = view->target();
    const double target[3] = {t.x, t.y, t.z};
    AcGeVector3d d = view->viewDirection();
    const double direction[3] = {d.x, d.y, d.z};
    const double size = ed::detail::ViewSizeFor(std::fabs(view->width()), std::fabs(view->height()));
    if (!ed::detail::ShowView(centre, size, target, direction)) return Acad::eInvalidInput;
    ed::detail::SetVarNumber(L"VIEWTWIST", view->viewTwist());
    ed::detail::SetVarNumber(L"VIEWMODE", view->viewMode());
    ed::detail::SetVarNumber(L"LENSLENGTH", view->lensLength());
    ed::detail::SetVarNumber(L"FRONTZ", view->frontClipDistance());
    ed::detail::SetVarNumber(L"BACKZ", view->backClipDistance());
    return Acad::eOk;
}

namespace {
// Whether a viewport record holds the view a new record has (a drawing
// saved without a view: its view is the host's default).
bool NoView(const AcDbViewportTableRecord& r) {
    const AcDbViewportTableRecord none;
    return r.centerPoint() == none.centerPoint() && r.height() == none.height() && r.width() == none.width() &&
           r.target() == none.target() && r.viewDirection() == none.viewDirection() &&
           r.viewTwist() == none.viewTwist();
}

// The view the host shows the drawing of `db` in (VIEWCTR, VIEWSIZE,
// TARGET, VIEWDIR, VIEWTWIST and the rest) as a viewport record, which a
// save writes as its *Active one; false for a database that is not the
// current document's, or without a view, or one with a number that is not
// finite (the drawing's reader leaves such a record out; the save keeps the
// drawing's own record instead). The record's centre is in the display's
// system, whose origin is the target (VIEWCTR less TARGET); its width is
// the screen's.
bool ShownView(const AcDbDatabase* db, AcDbViewportTableRecord& r) {
    const ed::detail::DocState* s = ed::detail::CurrentState();
    if (s == nullptr || db == nullptr || s->db.get() != db) return false;
    using ed::detail::GetVarNumber;
    using ed::detail::GetVarPoint;
    using ed::detail::kScreenH;
    using ed::detail::kScreenW;
    double centre[3], target[3], direction[3];
    GetVarPoint(L"VIEWCTR", centre);
    GetVarPoint(L"TARGET", target);
    GetVarPoint(L"VIEWDIR", direction);
    const double size = GetVarNumber(L"VIEWSIZE");
    const double twist = GetVarNumber(L"VIEWTWIST"), lens = GetVarNumber(L"LENSLENGTH");
    const double front = GetVarNumber(L"FRONTZ"), back = GetVarNumber(L"BACKZ");
    const double shown[3] = {centre[0] - target[0], centre[1] - target[1], 0};
    const double others[3] = {twist, lens, front};
    if (!(size > 0) || !std::isfinite(size) || !std::isfinite(size * kScreenW / kScreenH) ||
        !FiniteTriple(shown) || !FiniteTriple(target) || !FiniteTriple(direction) || !FiniteTriple(others) ||
        !std::isfinite(back))
        return false;
    r.setCenterPoint(AcGePoint2d(shown[0], shown[1]));
    r.setHeight(size);
    r.setWidth(size * kScreenW / kScreenH);
    r.setTarget(AcGePoint3d(target[0], target[1], target[2]));
    const AcGeVector3d d(direction[0], direction[1], direction[2]);
    if (!d.isZeroLength()) r.setViewDirection(d);
    r.setViewTwist(twist);
    r.setLensLength(lens);
    r.setFrontClipDistance(front);
    r.setBackClipDistance(back);
    r.setViewMode(static_cast<Adesk::Int16>(GetVarNumber(L"VIEWMODE")));
    return true;
}

const bool gShownViewRegistered = (acdbSetShownViewHook(&ShownView), true);
} // namespace

void ed::detail::ShowKeptView(AcDbDatabase* db) {
    if (db == nullptr || CurrentState() == nullptr) return;
    AcDbViewportTable* table = nullptr;
    if (db->getViewportTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbViewportTableRecord* r = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Active", r, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return;
    if (!NoView(*r)) {
        const AcGePoint3d t = r->target();
        const AcGeVector3d d = r->viewDirection();
        const double target[3] = {t.x, t.y, t.z};
        const double centre[3] = {r->centerPoint().x + t.x, r->centerPoint().y + t.y, 0};
        const double direction[3] = {d.x, d.y, d.z};
        if (ShowView(centre, r->height(), target, direction)) {
            SetVarNumber(L"VIEWTWIST", r->viewTwist());
            SetVarNumber(L"VIEWMODE", r->viewMode());
            SetVarNumber(L"LENSLENGTH", r->lensLength());
            SetVarNumber(L"FRONTZ", r->frontClipDistance());
            SetVarNumber(L"BACKZ", r->backClipDistance());
        }
    }
    r->close();
}

namespace {
// The window's size in pixels, the view's centre and height; false without
// a drawing.
bool WindowView(double screen[2], double centre[3], double& height, int& viewport) {
    if (ed::detail::CurrentState() == nullptr) return false;
    resbuf rb;
    if (acedGetVar(L"SCREENSIZE", &rb) != RTNORM) return false;
    screen[0] = rb.resval.rpoint[0];
    screen[1] = rb.resval.rpoint[1];
    if (acedGetVar(L"VIEWCTR", &rb) != RTNORM) return false;
    std::copy(rb.resval.rpoint, rb.resval.rpoint + 3, centre);
    if (acedGetVar(L"VIEWSIZE", &rb) != RTNORM) return false;
    height = rb.resval.rreal;
    if (acedGetVar(L"CVPORT", &rb) != RTNORM) return false;
    viewport = rb.resval.rint;
    return height > 0 && screen[1] > 0;
}
} // namespace

bool acedCoordFromWorldToPixel(int windnum, const ads_point pt, POINT& pix) {
    double screen[2], centre[3], height = 0;
    int viewport = 0;
    if (!pt || !WindowView(screen, centre, height, viewport) || windnum != viewport) return false;
    const double scale = screen[1] / height;
    pix.x = static_cast<LONG>(std::lround(screen[0] / 2 + (pt[0] - centre[0]) * scale));
    pix.y = static_cast<LONG>(std::lround(screen[1] / 2 - (pt[1] - centre[1]) * scale));
    return true;
}

bool acedCoordFromPixelToWorld(int windnum, POINT pix, ads_point pt) {
    double screen[2], centre[3], height = 0;
    int viewport = 0;
    if (!pt || !WindowView(screen, centre, height, viewport) || windnum != viewport) return false;
    const double scale = height / screen[1];
    pt[0] = centre[0] + (pix.x - screen[0] / 2) * scale;
    pt[1] = centre[1] - (pix.y - screen[1] / 2) * scale;
    pt[2] = 0;
    return true;
}

int acedGetWinNum(int x, int y) {
    double screen[2], centre[3], height = 0;
    int viewport = 0;
    if (!WindowView(screen, centre, height, viewport)) return 0;
    if (x < 0 || y < 0 || x >= screen[0] || y >= screen[1]) return 0;
    return viewport;
}

Acad::ErrorStatus acedRegenLayers(const AcDbObjectIdArray& layerIds, int) {
    if (ed::detail::CurrentState() == nullptr) return Acad::eNoDocument;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    for (const AcDbObjectId& id : layerIds) {
        AcDbLayerTableRecord* layer = nullptr;
        if (id.database() != db || acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk)
            return Acad::eInvalidInput;
        layer->close();
    }
    return Acad::eOk;
}
