// The graphic preview control on the host's graphics view.
#include "editorkit/preview.h"

#include "editorkit/jigs.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "db/cmcolor.h"
#include "ed/acgsentity.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"

#include <algorithm>
#include <cmath>

namespace Tarvel {

namespace {

// The control's three cursors, as editorkit's resources.
const platform::ResourceRegistration kCursors({
    .binaries = {{.type = RT_GROUP_CURSOR, .name = CGraphPreviewCtrl::kPanCursor, .bytes = {0}},
                 {.type = RT_GROUP_CURSOR, .name = CGraphPreviewCtrl::kIdleCursor, .bytes = {0}},
                 {.type = RT_GROUP_CURSOR, .name = CGraphPreviewCtrl::kOrbitCursor, .bytes = {0}}},
});

// The static-control type bits the control adds to its style.
constexpr DWORD kStaticTypeBits = 0x0B;
// The radius is a share of the shorter viewport side. COrbitGadget and Orbit both use it, so the
// circle drawn matches the ball that the mouse turns.
constexpr double kTrackballRadius = 0.4;
constexpr double kZoomIn = 1.5;
constexpr double kZoomOut = 0.5;

// The width and height of a viewport rectangle, its edges counted in.
void viewportSize(const RECT& r, int& w, int& h) {
    // The edges belong to the rectangle: left 0 and right 99 make a width of 100.
    w = r.right - r.left + 1;
    h = r.bottom - r.top + 1;
}

// A point of the window on the virtual trackball: a unit vector.
AcGeVector3d trackball(const CPoint& p, double cx, double cy, double radius) {
    // Window y grows downwards, so it is turned round here. A point 0.6 radii right of the centre
    // gives (0.6, 0, 0.8); one outside the circle is pulled back to its rim with z = 0.
    AcGeVector3d v((p.x - cx) / radius, (cy - p.y) / radius, 0);
    const double square = v.x * v.x + v.y * v.y;
    if (square > 1)
        v.normalize();
    else
        v.z = std::sqrt(1 - square);
    return v;
}

} // namespace

// --- the orbit gadget ---------------------------------------------------------

Adesk::UInt32 COrbitGadget::setAttributes(AcGiDrawableTraits* traits) {
    AcCmColor green;
    green.setRGB(0, 200, 0);
    if (traits) traits->setTrueColor(green);
    // The circle depends on the view's direction and size, so its graphics cannot be reused from
    // one view to another.
    return kAcGiDrawableViewDependentViewportDraw;
}

bool COrbitGadget::worldDraw(AcGiWorldDraw*) {
    // False makes the graphics system call viewportDraw, where the circle is actually drawn.
    return false;
}

void COrbitGadget::viewportDraw(AcGiViewportDraw* mode) {
    if (!mode || !m_view) return;
    int w = 0, h = 0;
    viewportSize(m_view->viewport(), w, h);
    if (h <= 0 || !(m_view->fieldHeight() > 0)) return;
    AcGeVector3d normal = m_view->position() - m_view->target();
    // With position and target in one place there is no viewing direction to set the circle's
    // plane by.
    if (normal.length() <= ge::kZeroLength) return;
    normal.normalize();
    // Converts pixels to world units through the field height. In a viewport of 400 by 200 with a
    // field height of 10, the radius is 0.4 * 200 * 10 / 200 = 4.
    const double radius = kTrackballRadius * std::min(w, h) * m_view->fieldHeight() / h;
    mode->geometry().circle(m_view->target(), radius, normal);
}

// --- the control --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGraphPreviewCtrl, CStatic)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_NCHITTEST()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CGraphPreviewCtrl::CGraphPreviewCtrl()
    : m_gadget(new COrbitGadget), m_container(new CAcDbContainerEntity(false, false)),
      m_containerDrawable(new acgs::EntityDrawable(m_container)) {}

CGraphPreviewCtrl::~CGraphPreviewCtrl() {
    // Must come first: it takes the drawables out of the view and still writes to m_gadget. The
    // drawable is then deleted before the container it was made for.
    DestroyGraphics();
    delete m_containerDrawable;
    delete m_container;
    delete m_gadget;
}

// Takes the graphics down from the inside out: contents, view, overlay, then model and device. The
// pointers are cleared at the end, so a second call finds nothing to do.
void CGraphPreviewCtrl::DestroyGraphics() {
    if (m_view) m_view->eraseAll();
    if (m_device && m_view) m_device->erase(m_view);
    if (m_factory) {
        // Needs the view still alive, as each owned drawable is erased from it before it is
        // deleted.
        DeleteOwnedDrawables();
        m_factory->deleteView(m_view);
        m_factory->deleteModel(m_overlay);
    }
    if (m_manager) {
        if (m_modelOwned && m_model) m_manager->destroyAutoCADModel(m_model);
        m_manager->destroyAutoCADDevice(m_device);
    }
    m_view = nullptr;
    m_overlay = nullptr;
    m_model = nullptr;
    m_device = nullptr;
    m_factory = nullptr;
    m_manager = nullptr;
    // The gadget holds a plain copy of the view pointer and tests it for null before drawing.
    m_gadget->m_view = nullptr;
}

AcGiDrawable* CGraphPreviewCtrl::GetContainerDrawable() const {
    return m_containerDrawable;
}

void CGraphPreviewCtrl::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    ModifyStyle(0, kStaticTypeBits);
    // The window handle exists by now, and Init needs it to create the device.
    Init(platform::ThisModule(), true);
    if (m_view) m_view->add(m_containerDrawable, m_model);
}

void CGraphPreviewCtrl::Init(HINSTANCE module, bool createModel) {
    m_panCursor = LoadCursor(module, MAKEINTRESOURCE(kPanCursor));
    m_idleCursor = LoadCursor(module, MAKEINTRESOURCE(kIdleCursor));
    m_orbitCursor = LoadCursor(module, MAKEINTRESOURCE(kOrbitCursor));
    m_classCursor = nullptr; // the control sets the cursor itself
    // Cursors are loaded on each call, but the graphics objects are set up only once until
    // DestroyGraphics clears m_manager.
    if (m_manager) return;
    m_manager = acgsGetGsManager(nullptr);
    if (!m_manager) return;
    m_factory = m_manager->getGSClassFactory();
    m_device = m_manager->createAutoCADDevice(GetSafeHwnd());
    if (m_device) {
        CRect client;
        GetClientRect(&client);
        // The device is told its size here, because the control may not get another WM_SIZE before
        // it is first painted.
        m_device->onSize(client.Width(), client.Height());
    }
    if (m_factory) m_view = m_factory->createView();
    if (createModel) {
        m_model = m_manager->createAutoCADModel();
        // Only a model created here is destroyed with the control; one passed to SetModel stays
        // the caller's.
        m_modelOwned = m_model != nullptr;
    }
    if (m_factory) m_overlay = m_factory->createModel(AcGsModel::kDirect);
    if (m_view) {
        m_view->setView(m_view->position(), m_view->target(), m_view->upVector(), m_view->fieldWidth(),
                        m_view->fieldHeight());
        m_gadget->m_view = m_view;
        if (m_device) m_device->add(m_view);
    }
}

bool CGraphPreviewCtrl::AddDrawable(AcGiDrawable* drawable) {
    return m_view && m_view->add(drawable, m_model);
}

bool CGraphPreviewCtrl::RemoveDrawable(AcGiDrawable* drawable) {
    return m_view && m_view->erase(drawable);
}

// Members of the container are merely forgotten, while owned drawables are deleted. The
// container's drawable is then put back, since eraseAll removed it as well.
void CGraphPreviewCtrl::Clear() {
    m_container->clearMembers();
    if (m_view) m_view->eraseAll();
    DeleteOwnedDrawables();
    if (m_view) m_view->add(m_containerDrawable, m_model);
}

void CGraphPreviewCtrl::Refresh() {
    if (!m_view) return;
    m_view->invalidate();
    m_view->update();
}

// The drawable is taken out and added again so that the view picks up the changed member list.
// Without a view the member is still recorded.
void CGraphPreviewCtrl::AddToContainer(CCivilEntity* entity) {
    m_container->addMember(entity);
    if (!m_view) return;
    m_view->erase(m_containerDrawable);
    m_view->add(m_containerDrawable, m_model);
}

void CGraphPreviewCtrl::RemoveFromContainer(CCivilEntity* entity) {
    m_container->removeMember(entity);
    if (!m_view) return;
    m_view->erase(m_containerDrawable);
    m_view->add(m_containerDrawable, m_model);
}

// Ownership passes to the control even when there is no view to show the drawable in.
void CGraphPreviewCtrl::AddOwnedDrawable(AcGiDrawable* drawable) {
    if (!drawable) return;
    m_owned.push_back(drawable);
    AddDrawable(drawable);
}

// Nothing is deleted here, and a drawable that is not in the owned list is left alone, in the view
// too.
void CGraphPreviewCtrl::RemoveOwnedDrawable(AcGiDrawable* drawable) {
    const auto it = std::find(m_owned.begin(), m_owned.end(), drawable);
    if (it == m_owned.end()) return;
    m_owned.erase(it);
    RemoveDrawable(drawable);
}

void CGraphPreviewCtrl::DeleteOwnedDrawables() {
    // Out of the view first: it must not keep what is deleted.
    std::vector<AcGiDrawable*> owned;
    // The list is emptied before anything is deleted, so m_owned never holds a pointer to a
    // deleted drawable.
    owned.swap(m_owned);
    for (auto it = owned.begin(); it != owned.end(); ++it) {
        // A drawable handed over more than once is listed as often; it goes once.
        if (std::find(owned.begin(), it, *it) != it) continue;
        if (m_view) m_view->erase(*it);
        delete *it;
    }
}

// Only the value 1 switches orbiting on; other values, including other non-zero ones, switch it
// off.
bool CGraphPreviewCtrl::EnableOrbit(int enable) {
    m_orbitAllowed = enable == 1;
    return m_orbitAllowed;
}

// Empties the view before the model goes, as the drawables were added together with that model.
// The container's drawable goes too and returns with Clear or the next container change.
void CGraphPreviewCtrl::ReleaseModel() {
    if (m_view) m_view->eraseAll();
    DeleteOwnedDrawables();
    if (m_manager && m_model && m_modelOwned) m_manager->destroyAutoCADModel(m_model);
    m_model = nullptr;
    m_modelOwned = false;
}

void CGraphPreviewCtrl::SetModel(AcGsModel* model) {
    ReleaseModel();
    m_model = model;
    m_modelOwned = false;
}

void CGraphPreviewCtrl::DrawRubberBand(const CPoint& from, const CPoint& to) {
    CClientDC dc(this);
    CPen pen;
    pen.CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    // R2_NOT inverts the pixels beneath, so drawing the same rectangle a second time removes it
    // without a repaint.
    const int oldMode = dc.SetROP2(R2_NOT);
    dc.Rectangle(from.x, from.y, to.x, to.y);
    // The old objects go back into the device context before pen is destroyed, since a GDI object
    // must not be deleted while selected.
    dc.SetROP2(oldMode);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

LRESULT CGraphPreviewCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The middle button has no entry of the message map.
    const CPoint point(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
    if (message == WM_MBUTTONDOWN) {
        OnMButtonDown(static_cast<UINT>(wParam), point);
        return 0;
    }
    if (message == WM_MBUTTONUP) {
        OnMButtonUp(static_cast<UINT>(wParam), point);
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CGraphPreviewCtrl::OnPaint() {
    // Created even without a view, because it validates the window; otherwise Windows would keep
    // sending WM_PAINT.
    CPaintDC dc(this);
    if (!m_view) return;
    m_view->invalidate();
    m_view->update();
}

void CGraphPreviewCtrl::OnSize(UINT type, int cx, int cy) {
    CStatic::OnSize(type, cx, cy);
    if (m_device) m_device->onSize(cx, cy);
}

LRESULT CGraphPreviewCtrl::OnNcHitTest(CPoint) {
    // A plain static control reports itself as transparent to the mouse, and the clicks would go
    // to the parent window.
    return HTCLIENT;
}

void CGraphPreviewCtrl::OnSetFocus(CWnd* oldWnd) {
    CStatic::OnSetFocus(oldWnd);
    m_classCursor = m_idleCursor;
}

BOOL CGraphPreviewCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    if (m_view) {
        // Only the sign of delta counts, so a fast turn of the wheel zooms by one step per
        // message.
        m_view->zoom(delta >= 0 ? kZoomIn : kZoomOut);
        Invalidate();
    }
    return TRUE;
}

void CGraphPreviewCtrl::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    // With the mouse captured, moves and the button release still arrive when the pointer leaves
    // the control.
    SetCapture();
    if (m_orbitAllowed) {
        m_orbiting = true;
        m_classCursor = nullptr;
        ::SetCursor(m_orbitCursor);
    }
    // The starting point for the first move; Pan and Orbit then advance it themselves.
    m_last = point;
}

void CGraphPreviewCtrl::OnLButtonUp(UINT, CPoint) {
    m_orbiting = false;
    m_classCursor = m_idleCursor;
    ::ReleaseCapture();
}

void CGraphPreviewCtrl::OnMButtonDown(UINT, CPoint point) {
    m_panning = true;
    SetFocus();
    SetCapture();
    m_classCursor = nullptr;
    ::SetCursor(m_panCursor);
    m_last = point;
}

void CGraphPreviewCtrl::OnMButtonUp(UINT, CPoint) {
    ::ReleaseCapture();
    m_panning = false;
    m_classCursor = m_idleCursor;
}

void CGraphPreviewCtrl::OnMouseMove(UINT, CPoint point) {
    if (!m_view) return;
    if (m_panning) Pan(point);
    if (m_orbiting) Orbit(point);
}

void CGraphPreviewCtrl::Pan(const CPoint& point) {
    // The camera moves against the mouse so that the picture follows it. A drag from (100, 100) to
    // (110, 95) gives (-10, -5), with y turned because window y grows downwards.
    AcGeVector3d drag(m_last.x - point.x, point.y - m_last.y, 0);
    AcGeMatrix3d toWorld;
    // A matrix that cannot be inverted skips the step, but m_last still advances, so the next move
    // does not jump.
    if (m_view->worldToDeviceMatrix().inverse(toWorld, ge::kZeroLength)) {
        drag.transformBy(toWorld);
        m_view->dolly(drag);
    }
    Invalidate();
    m_last = point;
}

void CGraphPreviewCtrl::Orbit(const CPoint& point) {
    int w = 0, h = 0;
    const RECT r = m_view->viewport();
    viewportSize(r, w, h);
    const double cx = static_cast<int>(r.left + w * 0.5), cy = static_cast<int>(r.top + h * 0.5);
    const double radius = kTrackballRadius * std::min(w, h);
    // An empty viewport would otherwise lead to a division by zero in trackball.
    if (radius > 0) {
        const AcGeVector3d from = trackball(m_last, cx, cy, radius), to = trackball(point, cx, cy, radius);
        // The axis is perpendicular to both ball points, and its length is the sine of the angle
        // between them.
        const AcGeVector3d axis = from.crossProduct(to);
        const double phi = std::atan2(axis.x, axis.y);
        double s = axis.length();
        // Equal points give an axis of length 0, so the division is avoided; asin(0) then makes
        // the turn itself zero.
        const double theta = s == 0 ? ge::kPi / 2 : std::acos(axis.z / s) + ge::kPi / 2;
        // Rounding can push the length just above 1, where asin has no result.
        s = std::min(s, 1.0);
        // The camera is first turned to line up with the axis, then rotated by the drag angle, and
        // the alignment is undone in reverse order. From (0, 0, 1) to (0.5, 0, 0.866) the axis is
        // (0, 0.5, 0), so phi is 0, theta is pi and the turn is 30 degrees.
        m_view->roll(phi);
        m_view->orbit(0, theta);
        m_view->orbit(std::asin(s), 0);
        m_view->orbit(0, -theta);
        m_view->roll(-phi);
    }
    Invalidate();
    m_last = point;
}

} // namespace Tarvel
