/*
 * Draws a haul scene's allocation items in a small OpenGL child window. SetDatabase reduces the
 * items to a centre and half-width, which sizing and painting turn into the projection and the
 * horizontal shift. Painting, also run from each timer tick, borrows the current rendering context
 * rather than naming the one set up at creation. The scene is held by plain pointer and is not
 * deleted here.
 */
#include "haulplan/frame/minimap.h"

#include "haulplan/model/allocdrawables.h"

#include "gl/gl.h"
#include "scene3d/openglutils.h"
#include "scene3d/scenedb.h"
#include "win/msgbox.h"

IMPLEMENT_DYNAMIC(CAllocationMiniMapWnd, CStatic)

BEGIN_MESSAGE_MAP(CAllocationMiniMapWnd, CStatic)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAllocationMiniMapWnd::~CAllocationMiniMapWnd() {
    // Destroying the window here, while the object is still this class, lets OnDestroy run; it
    // nulls m_pDC, so the delete below then does nothing.
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pDC;
}

void CAllocationMiniMapWnd::SetDatabase(CDbDatabase* scene) {
    m_pScene = scene;
    if (!scene) return;
    // The ends start reversed so that the first item within these limits replaces both.
    double left = 9999999.9;
    double right = -9999999.9;
    bool found = false;
    for (CDbEntity* entity = scene->Begin(); entity; entity = scene->Next()) {
        if (!entity->IsKindOf(L"Base")) continue;
        const auto* item = dynamic_cast<const CDbAllocation*>(entity);
        if (!item) continue;
        const StakeAllocationRecord record = item->GetRecord();
        if (record.start < left) left = record.start;
        if (record.end > right) right = record.end;
        found = true;
    }
    // A scene without allocation items keeps the view it had.
    if (!found) return;
    // Items 100 to 120 and 500 to 520 give left 100 and right 520, so centre 310 and half-width
    // 210.
    m_centreX = static_cast<float>((left + right) * 0.5);
    m_halfWidth = static_cast<float>((right - left) * 0.5);
    m_leftEnd = left;
    m_rightEnd = right;
    if (GetSafeHwnd()) Invalidate(TRUE);
}

int CAllocationMiniMapWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CStatic::OnCreate(cs) == -1) return -1;
    auto* dc = new CClientDC(this);
    if (!dc->GetSafeHdc()) {
        delete dc;
        ::MessageBox(GetSafeHwnd(), L"小地图: 声明pDC失败", L"Tarvel提示", MB_OK);
        // Returning -1 makes window creation fail; m_pDC has not been assigned the deleted DC.
        return -1;
    }
    m_pDC = dc;
    COpenGlUtils::InitializeOpenGL(m_pDC->GetSafeHdc(), m_hRC);
    SetTimer(kTimerId, kTimerPeriod, nullptr);
    return 0;
}

void CAllocationMiniMapWnd::OnDestroy() {
    KillTimer(kTimerId);
    if (m_hRC) {
        // Another window's context stays current; only this one goes.
        if (wglGetCurrentContext() == m_hRC) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_hRC);
        m_hRC = nullptr;
    }
    // The client DC is released while its window handle is still valid, and after the context is
    // gone.
    delete m_pDC;
    m_pDC = nullptr;
    CStatic::OnDestroy();
}

void CAllocationMiniMapWnd::OnSize(UINT type, int cx, int cy) {
    CStatic::OnSize(type, cx, cy);
    COpenGlUtils::SetupOrtho(cx, cy, m_halfWidth);
    m_width = cx;
    m_height = cy;
    Invalidate(TRUE);
}

void CAllocationMiniMapWnd::OnPaint() {
    CPaintDC dc(this);
    // Repeated for each frame because SetDatabase can change the half-width without a size
    // message.
    COpenGlUtils::SetupOrtho(m_width, m_height, m_halfWidth);
    glDrawBuffer(GL_BACK);
    // The map draws with whichever rendering context is current and puts
    // the previous pair back when the frame is shown.
    HDC previousDC = nullptr;
    HGLRC previousRC = nullptr;
    COpenGlUtils::GetCurrent(previousDC, previousRC);
    COpenGlUtils::SetCurrent(dc.GetSafeHdc(), previousRC);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();

    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // With centre 310, an item at 310 lands on x = 0 and one at 520 on 210.
    glTranslatef(-m_centreX, 0, 0);
    if (m_pScene) m_pScene->ShowOnScreen();
    glPopMatrix();

    glPopMatrix();
    glFinish();
    if (SwapBuffers(dc.GetSafeHdc())) COpenGlUtils::SetCurrent(previousDC, previousRC);
}

void CAllocationMiniMapWnd::OnTimer(UINT_PTR idEvent) {
    OnPaint();
    CStatic::OnTimer(idEvent);
}

void CAllocationMiniMapWnd::OnLButtonDown(UINT flags, CPoint point) {
    CStatic::OnLButtonDown(flags, point);
}
