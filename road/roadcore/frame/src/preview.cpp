#include "roadcore/frame/preview.h"

#include "roadcore/frame/entityhelpers.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "ge/getol.h"
#include "hostui/hostwnd.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "win/cursor.h"
#include "win/files.h"
#include "win/input.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kZoomIn = 1.5;
constexpr double kZoomOut = 0.5;
constexpr double kViewDirectionScale = 0.8;
constexpr double kTrackballShare = 0.4;    // the trackball's radius: this share of the smaller side
constexpr double kHalfPi = 1.570796326795; // as the trackball's formula takes it
constexpr const wchar_t* kBlinkApp = L"APP_BLINK";
constexpr int kCursorSize = 32;

const platform::ResourceRegistration kPreviewResources({
    .menus = {{CGsPreviewCtrl::kMenu, {{L"", 0, MF_POPUP, {{L"恢复", CGsPreviewCtrl::kRestoreCommand}}}}}},
});

// The previews alive, for the blink timer and the unload.
std::vector<CGsPreviewBlink*>& Previews() {
    static std::vector<CGsPreviewBlink*> previews;
    return previews;
}

void CALLBACK BlinkTimer(HWND window, UINT, UINT_PTR id, DWORD) {
    // The preview that started the timer on this dialog.
    for (CGsPreviewBlink* preview : Previews()) {
        if (preview->IsBlinking() && preview->Parent() != nullptr &&
            preview->Parent()->GetSafeHwnd() == window) {
            preview->Tick();
            return;
        }
    }
    ::KillTimer(window, id);
}

// A cursor of our own: a cross, a hand-like square or a ring, 32 × 32.
HCURSOR DrawnCursor(int kind) {
    std::vector<BYTE> andMask(kCursorSize * kCursorSize / 8, 0xFF), xorMask(kCursorSize * kCursorSize / 8, 0);
    auto set = [&](int x, int y) {
        const int bit = y * kCursorSize + x;
        andMask[bit / 8] &= static_cast<BYTE>(~(0x80 >> (bit % 8)));
        xorMask[bit / 8] |= static_cast<BYTE>(0x80 >> (bit % 8));
    };
    const int c = kCursorSize / 2;
    for (int i = 4; i < kCursorSize - 4; ++i) {
        if (kind == 0) { // pan: a cross of arrows
            set(i, c);
            set(c, i);
        } else if (kind == 1) { // a square
            set(i, 4);
            set(i, kCursorSize - 5);
            set(4, i);
            set(kCursorSize - 5, i);
        } else { // orbit: the two diagonals
            set(i, i);
            set(i, kCursorSize - 1 - i);
        }
    }
    return CreateCursor(platform::ThisModule(), c, c, kCursorSize, kCursorSize, andMask.data(),
                        xorMask.data());
}

} // namespace

// ---------------------------------------------------------------------------
// CGsPreviewCtrl

BEGIN_MESSAGE_MAP(CGsPreviewCtrl, CStatic)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
AFX_ON_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
AFX_ON_MOUSE(WM_MBUTTONUP, OnMButtonUp)
ON_WM_MOUSEMOVE()
ON_WM_NCHITTEST()
ON_WM_SETFOCUS()
ON_WM_LBUTTONUP()
ON_COMMAND(kRestoreCommand, &CGsPreviewCtrl::OnRestore)
END_MESSAGE_MAP()

CGsPreviewCtrl::~CGsPreviewCtrl() {
    clearAll();
    for (HCURSOR& cursor : m_cursors) {
        if (cursor != nullptr) DestroyCursor(cursor);
        cursor = nullptr;
    }
}

void CGsPreviewCtrl::init(bool createModel) {
    for (int i = 0; i < 3; ++i)
        if (m_cursors[i] == nullptr) m_cursors[i] = DrawnCursor(i);
    if (m_manager != nullptr) return;
    m_manager = acgsGetGsManager();
    if (m_manager == nullptr) return;
    m_factory = m_manager->getGSClassFactory();
    m_device = m_manager->createAutoCADDevice(GetSafeHwnd());
    CRect client;
    GetClientRect(&client);
    m_device->onSize(client.Width(), client.Height());
    m_view = m_factory->createView();
    if (createModel) {
        m_model = m_manager->createAutoCADModel();
        m_modelMadeHere = true;
    }
    m_device->add(m_view);
    double height = 0, width = 0, twist = 0;
    AcGePoint3d centre;
    AcGeVector3d direction = AcGeVector3d::kZAxis;
    DL::GetActiveViewPortInfo(height, width, centre, direction, twist, true);
    m_view->setView(centre + direction, centre, AcGeVector3d::kYAxis, 1, 1, AcGsView::kParallel);
}

void CGsPreviewCtrl::setModel(AcGsModel* model) {
    erasePreview();
    m_model = model;
    m_modelMadeHere = false;
}

void CGsPreviewCtrl::erasePreview() {
    if (m_view != nullptr) m_view->eraseAll();
    if (m_manager != nullptr && m_model != nullptr) {
        m_manager->destroyAutoCADModel(m_model);
        m_model = nullptr;
        m_modelMadeHere = false;
    }
}

void CGsPreviewCtrl::clearAll() {
    if (m_view != nullptr) {
        m_view->eraseAll();
        if (m_device != nullptr) m_device->erase(m_view);
        if (m_factory != nullptr) m_factory->deleteView(m_view);
    }
    if (m_modelMadeHere && m_manager != nullptr && m_model != nullptr)
        m_manager->destroyAutoCADModel(m_model);
    if (m_manager != nullptr && m_device != nullptr) m_manager->destroyAutoCADDevice(m_device);
    m_manager = nullptr;
    m_factory = nullptr;
    m_view = nullptr;
    m_model = nullptr;
    m_modelMadeHere = false;
    m_device = nullptr;
}

int CGsPreviewCtrl::SetView(const AcDbExtents& shown) {
    if (m_view == nullptr) return 1;
    double height = 0, width = 0, twist = 0;
    AcGePoint3d centre;
    AcGeVector3d d = AcGeVector3d::kZAxis;
    DL::GetActiveViewPortInfo(height, width, centre, d, twist, true);
    return SetView(shown, d, twist);
}

int CGsPreviewCtrl::SetView(const AcDbExtents& shown, const AcGeVector3d& direction, double twist) {
    if (m_view == nullptr) return 1;
    AcGeVector3d d = direction.normal() * kViewDirectionScale;
    AcGeVector3d x = d.perpVector().normal();
    x.rotateBy(twist, -d);
    const AcGeVector3d y = d.crossProduct(x).normal();
    const AcGePoint3d lo = shown.isEmpty() ? AcGePoint3d::kOrigin : shown.minPoint();
    const AcGePoint3d hi = shown.isEmpty() ? AcGePoint3d::kOrigin : shown.maxPoint();
    const AcGePoint3d c = lo + 0.5 * (hi - lo);
    AcDbExtents local;
    if (!shown.isEmpty()) {
        const AcGeMatrix3d toLocal =
            AcGeMatrix3d::alignCoordSys(c, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                        c, x, y, d.normal())
                .inverse();
        for (int corner = 0; corner < 8; ++corner) {
            AcGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
            p.transformBy(toLocal);
            local.addPoint(p);
        }
    }
    const double fieldWidth = local.isEmpty() ? 0 : std::fabs(local.maxPoint().x - local.minPoint().x);
    const double fieldHeight = local.isEmpty() ? 0 : std::fabs(local.maxPoint().y - local.minPoint().y);
    m_view->setView(c + d, c, y, fieldWidth, fieldHeight, AcGsView::kParallel);
    m_view->invalidate();
    m_view->update();
    return 1;
}

void CGsPreviewCtrl::OnPaint() {
    CPaintDC dc(this); // validates the window
    if (m_view == nullptr) return;
    m_view->invalidate();
    m_view->update();
}

void CGsPreviewCtrl::OnSize(UINT type, int cx, int cy) {
    CStatic::OnSize(type, cx, cy);
    if (m_device != nullptr) m_device->onSize(cx, cy);
}

LRESULT CGsPreviewCtrl::OnNcHitTest(CPoint) {
    return HTCLIENT;
}

BOOL CGsPreviewCtrl::OnMouseWheel(UINT, short delta, CPoint) {
    if (m_view == nullptr) return TRUE;
    m_view->zoom(delta < 0 ? kZoomOut : kZoomIn);
    m_view->invalidate();
    m_view->update();
    return TRUE;
}

void CGsPreviewCtrl::OnLButtonDown(UINT, CPoint point) {
    SetFocus();
    if (m_orbitAllowed) m_orbiting = true;
    SetCapture();
    ::SetCursor(m_cursors[2]);
    m_start = point;
}

void CGsPreviewCtrl::OnLButtonUp(UINT, CPoint) {
    m_orbiting = false;
    ::ReleaseCapture();
}

void CGsPreviewCtrl::OnMButtonDown(UINT, CPoint point) {
    m_panning = true;
    SetCapture();
    ::SetCursor(m_cursors[0]);
    m_start = point;
}

void CGsPreviewCtrl::OnMButtonUp(UINT, CPoint) {
    ::ReleaseCapture();
    m_panning = false;
}

void CGsPreviewCtrl::OnMouseMove(UINT, CPoint point) {
    if (m_view == nullptr) return;
    if (m_panning) {
        // The pixels dragged, as a world vector: the view goes the other way.
        AcGeVector3d pan(m_start.x - point.x, point.y - m_start.y, 0);
        AcGeMatrix3d toWorld;
        if (m_view->worldToDeviceMatrix().inverse(toWorld, ge::kZeroLength)) {
            pan.transformBy(toWorld);
            m_view->dolly(pan);
        }
        m_view->invalidate();
        m_view->update();
        m_start = point;
    }
    if (m_orbiting) {
        const RECT pixels = m_view->viewport();
        const double w = pixels.right - pixels.left + 1, h = pixels.bottom - pixels.top + 1;
        const int cx = static_cast<int>(w / 2 + pixels.left), cy = static_cast<int>(h / 2 + pixels.top);
        const double r = std::min(w, h) * kTrackballShare;
        auto onBall = [&](int px, int py) {
            AcGeVector3d v((px - cx) / r, (cy - py) / r, 0);
            const double squared = v.x * v.x + v.y * v.y;
            if (squared > 1)
                v.normalize();
            else
                v.z = std::sqrt(1 - squared);
            return v;
        };
        const AcGeVector3d a = onBall(m_start.x, m_start.y), b = onBall(point.x, point.y);
        const AcGeVector3d v = a.crossProduct(b);
        const double rollAngle = std::atan2(v.x, v.y);
        double length = v.length();
        const double orbitAngle = length <= 0 ? kHalfPi : std::acos(v.z / length) + kHalfPi;
        if (length > 1) length = 1;
        const double turn = std::asin(length);
        m_view->roll(rollAngle);
        m_view->orbit(0, orbitAngle);
        m_view->orbit(turn, 0);
        m_view->orbit(0, -orbitAngle);
        m_view->roll(-rollAngle);
        m_view->invalidate();
        m_view->update();
        m_start = point;
    }
}

void CGsPreviewCtrl::OnRButtonDown(UINT, CPoint point) {
    CAcModuleResourceOverride resources;
    CMenu menu;
    if (!menu.LoadMenu(kMenu)) return;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    menu.DestroyMenu();
}

void CGsPreviewCtrl::OnRestore() {
    SetView(extents);
    if (m_view == nullptr) return;
    m_view->invalidate();
    m_view->update();
}

// ---------------------------------------------------------------------------
// CGsPreviewBlink

CGsPreviewBlink::CGsPreviewBlink() {
    Previews().push_back(this);
}

CGsPreviewBlink::~CGsPreviewBlink() {
    auto& previews = Previews();
    previews.erase(std::remove(previews.begin(), previews.end(), this), previews.end());
    KillBlinkTimer();
    m_ctrl.erasePreview();
    CloseEntities();
    delete m_db;
    m_db = nullptr;
}

void CGsPreviewBlink::KillBlinkTimer() {
    if (m_parent != nullptr && ::IsWindow(m_parent->GetSafeHwnd())) m_parent->KillTimer(kTimerId);
    m_timerRunning = false;
}

void CGsPreviewBlink::CloseEntities() {
    m_drawables.clear();
    for (AcDbEntity* entity : m_entities)
        entity->close();
    m_entities.clear();
}

bool CGsPreviewBlink::Init(UINT controlId, CWnd* parent) {
    if (m_parent != nullptr) m_ctrl.clearAll();
    if (parent == nullptr || !m_ctrl.SubclassDlgItem(controlId, parent)) return false;
    m_ctrl.init(true);
    m_ctrl.SetFocus();
    m_parent = parent;
    return true;
}

void CGsPreviewBlink::CreateView(const wchar_t* path) {
    if (path == nullptr || *path == 0 || !PathFileExists(path) || m_parent == nullptr) return;
    KillBlinkTimer();
    if (m_ctrl.view() != nullptr) m_ctrl.view()->eraseAll();
    CloseEntities();
    delete m_db;
    m_db = nullptr;
    m_blinking.clear();
    m_phase = true;
    auto* db = new AcDbDatabase(false, true);
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* model = nullptr;
    if (db->readDwgFile(path) != Acad::eOk || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        delete db;
        return;
    }
    const Acad::ErrorStatus opened = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    table->close();
    if (opened != Acad::eOk) {
        delete db;
        return;
    }
    m_db = db;
    AcDbExtents total;
    for (const AcDbObjectId& id : model->entityIds()) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        m_entities.push_back(entity); // kept open while shown
        m_drawables.push_back(std::make_unique<acgs::EntityDrawable>(entity));
        if (m_ctrl.view() != nullptr) m_ctrl.view()->add(m_drawables.back().get(), m_ctrl.model());
        AcDbExtents e;
        if (entity->getGeomExtents(e) == Acad::eOk) total.addExt(e);
    }
    model->close();
    m_ctrl.SetView(total);
    m_ctrl.extents = total;
}

void CGsPreviewBlink::BlinkEntity(const wchar_t* tag, UINT interval) {
    if (m_db == nullptr || m_parent == nullptr) return;
    KillBlinkTimer();
    AcGsView* view = m_ctrl.view();
    if (view != nullptr) view->eraseAll();
    m_blinking.clear();
    m_phase = true;
    const CString wanted = tag != nullptr ? tag : L"";
    for (int i = 0; i < static_cast<int>(m_entities.size()); ++i) {
        if (view != nullptr) view->add(m_drawables[i].get(), m_ctrl.model());
        resbuf* data = m_entities[i]->xData(kBlinkApp);
        for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext) {
            if (rb->restype != AcDb::kDxfXdAsciiString) continue;
            if (wanted.CompareNoCase(rb->resval.rstring) == 0) m_blinking.push_back(i);
            break; // the first string only
        }
        acutRelRb(data);
    }
    if (view != nullptr) {
        view->invalidate();
        view->update();
    }
    m_parent->SetTimer(kTimerId, interval, BlinkTimer);
    m_timerRunning = true;
}

void CGsPreviewBlink::Tick() {
    AcGsView* view = m_ctrl.view();
    if (view == nullptr) return;
    for (int index : m_blinking) {
        if (index < 0 || index >= static_cast<int>(m_drawables.size())) continue;
        if (m_phase)
            view->erase(m_drawables[index].get());
        else
            view->add(m_drawables[index].get(), m_ctrl.model());
    }
    m_phase = !m_phase;
    view->invalidate();
    view->update();
}

void CGsPreviewBlink::StopBlink() {
    if (m_db == nullptr || m_parent == nullptr) return;
    KillBlinkTimer();
    AcGsView* view = m_ctrl.view();
    m_blinking.clear();
    m_phase = true;
    if (view == nullptr) return;
    view->eraseAll();
    for (const auto& drawable : m_drawables)
        view->add(drawable.get(), m_ctrl.model());
    view->invalidate();
    view->update();
}

namespace roadframe {

void EndPreviews() {
    for (CGsPreviewBlink* preview : Previews())
        preview->StopBlink();
}

} // namespace roadframe
