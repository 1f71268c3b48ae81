/*
 * Mouse messages and commands become calls on the document's allocation model, and the result is
 * painted with OpenGL. Handlers mostly end in Repaint, which paints synchronously: OnDraw selects
 * the view's context, DrawScene draws, and AfterPaintUpdate stores the visible rectangle and
 * cursor for the canvas and the model. ClientToWorld links pixels to the drawing and depends on
 * the stored client size, half span and pan, so a change to any of these must reach
 * AfterPaintUpdate before the rulers are drawn again. The model can be missing at any time, so
 * handlers fetch it through GetModel and test it.
 */
#include "haulplan/view/haulplanview.h"

#include "haulplan/dialogs/colourdlg.h"
#include "haulplan/dialogs/curstakedlg.h"
#include "haulplan/dialogs/latestinfodlg.h"
#include "haulplan/dialogs/pitdlg.h"
#include "haulplan/dialogs/soilrockdlgs.h"
#include "haulplan/dialogs/structuredlgs.h"
#include "haulplan/doc/alloctables.h"
#include "haulplan/view/viewframe.h"

#include "scene3d/openglutils.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/msgbox.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
// Both zoom constants are half spans. A step of 50 therefore changes the visible width by 100
// units, and the limit of 50 is a view 100 units wide.
constexpr float kZoomStep = 50;
constexpr float kNarrowestHalfSpan = 50;
// The range of the grid behind the diagram, in world units.
constexpr float kGridExtent = 10000;
// The view box the model picks in reaches this far below the visible part.
constexpr double kViewBoxBelow = 2;

// Sets the view's busy flag for the life of the scope (every way out of a
// command clears it).
class BusyScope {
public:
    // Scopes on one flag must not nest. The destructor writes false instead of the former value,
    // so an inner scope would let painting resume while the outer command still runs.
    explicit BusyScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& m_flag;
};

// The main frame, as far as the views reach it; null when the main window
// is another frame (or there is none).
HaulplanViewFrame* MainFrame() {
    // The cast also yields null for a null main window, so callers need just one test before they
    // use the frame.
    return dynamic_cast<HaulplanViewFrame*>(AfxGetMainWnd());
}

} // namespace

// The framework creates the view by its runtime class, which needs the default constructor. In the
// map below the table commands are three separate ranges, because 155 and 157 lie between the
// table ids and must not reach OnTable.
IMPLEMENT_DYNCREATE(CHaulplanView, CView)

BEGIN_MESSAGE_MAP(CHaulplanView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOVE()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_MBUTTONDOWN, &CHaulplanView::OnMiddleButtonDown)
ON_MESSAGE(WM_MBUTTONUP, &CHaulplanView::OnMiddleButtonUp)
ON_MESSAGE(WM_MOVING, &CHaulplanView::OnMoving)
ON_MESSAGE(WM_NCPAINT, &CHaulplanView::OnNcPaint)
ON_COMMAND(CHaulplanView::ID_SECTION_INPUT, &CHaulplanView::OnSectionInput)
ON_COMMAND(CHaulplanView::ID_FACTOR_INPUT, &CHaulplanView::OnFactorInput)
ON_COMMAND(CHaulplanView::ID_COMPOSITION_INPUT, &CHaulplanView::OnCompositionInput)
ON_COMMAND(CHaulplanView::ID_BUILDING_INPUT, &CHaulplanView::OnBuildingInput)
ON_COMMAND(CHaulplanView::ID_DEFINE_SPOIL_PIT, &CHaulplanView::OnDefineSpoilPit)
ON_COMMAND(CHaulplanView::ID_DEFINE_BORROW_PIT, &CHaulplanView::OnDefineBorrowPit)
ON_COMMAND(CHaulplanView::ID_CHANGE_SPOIL_PIT, &CHaulplanView::OnChangeSpoilPit)
ON_COMMAND(CHaulplanView::ID_CHANGE_BORROW_PIT, &CHaulplanView::OnChangeBorrowPit)
ON_COMMAND(CHaulplanView::ID_OWN_SEGMENT, &CHaulplanView::OnOwnSegment)
ON_COMMAND(CHaulplanView::ID_CLASS_COLOURS, &CHaulplanView::OnClassColours)
ON_COMMAND(CHaulplanView::ID_DISTANCE_FIRST, &CHaulplanView::OnDistanceFirst)
ON_COMMAND(CHaulplanView::ID_FILL_FIRST, &CHaulplanView::OnFillFirst)
ON_COMMAND(CHaulplanView::ID_EDIT_UNDO, &CHaulplanView::OnUndo)
ON_COMMAND(CHaulplanView::ID_SHOW_CLASSES, &CHaulplanView::OnShowClasses)
ON_COMMAND(CHaulplanView::ID_SHOW_TOTALS, &CHaulplanView::OnShowTotals)
ON_UPDATE_COMMAND_UI(CHaulplanView::ID_SHOW_CLASSES, &CHaulplanView::OnUpdateShowClasses)
ON_UPDATE_COMMAND_UI(CHaulplanView::ID_SHOW_TOTALS, &CHaulplanView::OnUpdateShowTotals)
ON_COMMAND_RANGE(CHaulplanView::ID_TABLE_QUANTITIES, CHaulplanView::ID_TABLE_KILOMETRE_HAULS, &CHaulplanView::OnTable)
ON_COMMAND_RANGE(CHaulplanView::ID_TABLE_HAUL_VOLUMES, CHaulplanView::ID_TABLE_HAUL_VOLUMES, &CHaulplanView::OnTable)
ON_COMMAND_RANGE(CHaulplanView::ID_TABLE_PITS, CHaulplanView::ID_TABLE_PITS, &CHaulplanView::OnTable)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CHaulplanView::CHaulplanView() = default;

CHaulplanView::~CHaulplanView() {
    // The print context is not tied to the view's window, so it can outlive OnDestroy and is
    // released here.
    if (m_printRc) wglDeleteContext(m_printRc);
}

CHaulplanDoc* CHaulplanView::GetDocument() const {
    // Null comes back both for no document and for one of another class. GetModel passes that null
    // on to its callers.
    return dynamic_cast<CHaulplanDoc*>(CView::GetDocument());
}

CAllocationManager* CHaulplanView::GetModel() const {
    CHaulplanDoc* doc = GetDocument();
    return doc ? doc->GetAllocationManager() : nullptr;
}

CGePoint3d CHaulplanView::ClientToWorld(CPoint pixel) const {
    const double h = m_halfSpan;
    // A window of no width is taken as one pixel wide, as the projection does.
    const double w = m_width > 0 ? m_width : 1;
    // Pixel y grows downwards and world y upwards, hence the minus before the last y term. With an
    // 800 by 600 client, half span 400 and no pan, pixel (0, 0) gives (-400, 300) and pixel (400,
    // 300) gives (0, 0). Both axes divide by the width, which keeps the scale equal.
    return CGePoint3d(2 * h * pixel.x / w - h - m_panX, h * m_height / w - m_panY - 2 * h * pixel.y / w, 0);
}

BOOL CHaulplanView::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

BOOL CHaulplanView::PreTranslateMessage(MSG* msg) {
    return CView::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------------------
// Window messages.

int CHaulplanView::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 makes Windows abandon the creation of the window.
    if (CView::OnCreate(cs) == -1) return -1;
    // The device context is held for the window's whole life, because OnDraw makes the GL context
    // current on it and swaps its buffers at each paint.
    m_clientDC = std::make_unique<CClientDC>(this);
    if (!m_clientDC->GetSafeHdc()) {
        m_clientDC.reset();
        return -1;
    }
    COpenGlUtils::InitializeOpenGL(m_clientDC->GetSafeHdc(), m_rc);
    m_canvas = std::make_unique<CEaCanvas>(-kGridExtent, kGridExtent);
    // The view owns this modeless window. It is optional: if its creation fails the pointer goes
    // back to null, and the code that places or fills it tests for that.
    m_info = new CLatestInfoDlg(this);
    if (m_info->Create(CLatestInfoDlg::IDD, this)) {
        m_info->ShowWindow(SW_SHOW);
    } else {
        delete m_info;
        m_info = nullptr;
    }
    // The size is read here as well as in OnSize, so that ClientToWorld has real figures before
    // the first size message.
    CRect client;
    GetClientRect(&client);
    m_width = client.Width();
    m_height = client.Height();
    return 0;
}

void CHaulplanView::OnInitialUpdate() {
    // The document comes to the view after its window: the observer that
    // ties the model to the operation list is made here, once. (What the
    // model publishes by itself reaches the list through the document's
    // links to the frame.)
    if (!m_observed) {
        // Without a model the flag stays false, so a later initial update tries again. Once it is
        // set, further updates cannot attach a second observer.
        if (CAllocationManager* model = GetModel()) {
            auto* observer = new CObserverInfomation;
            observer->SetSubject(model);
            if (HaulplanViewFrame* frame = MainFrame()) observer->SetOperationList(frame->GetOperationList());
            model->AttachObserver(observer);
            m_observed = true;
        }
    }
    CView::OnInitialUpdate();
}

void CHaulplanView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    COpenGlUtils::SetupOrtho(cx, cy, m_halfSpan);
    // A minimised window reports a size of 0 by 0. It is stored as it comes, and the divisions by
    // the width guard against zero themselves.
    m_width = cx;
    m_height = cy;
    PlaceInfoWindow();
}

void CHaulplanView::OnDestroy() {
    CView::OnDestroy();
    if (m_info) {
        // The dialog object is deleted by hand after its window has gone. The null pointer then
        // turns later calls of PlaceInfoWindow and ShowHoveredRecord into no-ops.
        m_info->DestroyWindow();
        delete m_info;
        m_info = nullptr;
    }
    if (m_rc) {
        // The context is released from the thread before it is deleted, and both steps come before
        // the device context it was used with is given back.
        if (wglGetCurrentContext() == m_rc) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_rc);
        m_rc = nullptr;
    }
    // This has to happen while the window handle is still valid, since the device context is
    // released against that window. Leaving it to the destructor would be too late.
    m_clientDC.reset();
}

BOOL CHaulplanView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // The half span starts at 400 and moves in steps of 50, so it lands exactly on 50 and the test
    // stops it there. One step out from 400 gives 450, a view 900 units wide.
    if (delta <= 0)
        m_halfSpan += kZoomStep;
    else if (m_halfSpan > kNarrowestHalfSpan)
        m_halfSpan -= kZoomStep;
    // The visible rectangle is renewed before painting, because the rulers are drawn from the
    // stored one. In the other order they would show the old zoom for one frame.
    AfterPaintUpdate();
    Repaint();
    return CView::OnMouseWheel(flags, delta, point);
}

LRESULT CHaulplanView::OnMiddleButtonDown(WPARAM, LPARAM) {
    m_panning = true;
    // With the mouse captured, moves and the button's release still reach the view when the drag
    // leaves its area.
    SetCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return 0;
}

LRESULT CHaulplanView::OnMiddleButtonUp(WPARAM, LPARAM) {
    m_panning = false;
    ::ReleaseCapture();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return 0;
}

void CHaulplanView::OnMouseMove(UINT flags, CPoint point) {
    CView::OnMouseMove(flags, point);
    // Stored before anything else uses it: AfterPaintUpdate and DrawScene take the cursor from
    // this member, not from a parameter.
    m_lastMouse = point;
    if (m_panning) {
        // In floating point, so that moves smaller than half the window pan too.
        const float half = float(m_width > 0 ? m_width : 1) / 2;
        // With a width of 800 and half span 400, a move of 40 pixels gives 40 / 400 * 400 = 40
        // units. At half span 200 the same move gives 20, so the drawing stays under the mouse at
        // each zoom.
        m_panX += float(point.x - m_previousMouse.x) / half * m_halfSpan;
        // Subtracted because a downward move raises the pixel y but must lower the drawing.
        m_panY -= float(point.y - m_previousMouse.y) / half * m_halfSpan;
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    } else {
        const CGePoint3d world = ClientToWorld(point);
        // The third figure is the half span, so the status bar shows the zoom there and not a
        // height.
        ShowCursorText(float(world.x), float(world.y), m_halfSpan);
    }
    // Updated on moves without a drag too. Otherwise a new drag would start with a jump from the
    // place where the last one ended.
    m_previousMouse = point;
    AfterPaintUpdate();
    Repaint();
}

void CHaulplanView::OnLButtonDown(UINT flags, CPoint point) {
    m_leftDown = true;
    // The click goes to the model first, so the list and the picture refreshed below already show
    // any allocation it made.
    if (CAllocationManager* model = GetModel()) model->ClickAt(ClientToWorld(point));
    RefreshOperationList();
    Repaint();
    CView::OnLButtonDown(flags, point);
}

void CHaulplanView::OnLButtonUp(UINT flags, CPoint point) {
    m_leftDown = false;
    Repaint();
    CView::OnLButtonUp(flags, point);
}

void CHaulplanView::OnRButtonUp(UINT flags, CPoint point) {
    if (CAllocationManager* model = GetModel()) model->ClearSelection();
    CView::OnRButtonUp(flags, point);
}

void CHaulplanView::OnRButtonDown(UINT flags, CPoint point) {
    CView::OnRButtonDown(flags, point);
}

void CHaulplanView::OnMove(int x, int y) {
    CView::OnMove(x, y);
    // A pop-up is placed in screen coordinates and does not travel with the view, so it is put
    // back after each move.
    PlaceInfoWindow();
}

LRESULT CHaulplanView::OnMoving(WPARAM, LPARAM) {
    const LRESULT result = Default();
    Repaint();
    return result;
}

LRESULT CHaulplanView::OnNcPaint(WPARAM, LPARAM) {
    Repaint();
    return Default();
}

void CHaulplanView::OnActivate(UINT state, CWnd* other, BOOL minimized) {
    RefreshOperationList();
    HandSceneToMiniMap();
    CView::OnActivate(state, other, minimized);
}

void CHaulplanView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) {
    // Losing activation leaves the panes as they are.
    if (activate) {
        RefreshOperationList();
        HandSceneToMiniMap();
    }
    CView::OnActivateView(activate, activateView, deactiveView);
}

// ---------------------------------------------------------------------------
// Painting.

void CHaulplanView::OnDraw(CDC*) {
    // Handlers with an open dialog may be about to change the model, so nothing is drawn from it
    // until their BusyScope ends.
    if (m_busy) return;
    HDC savedDC = nullptr;
    HGLRC savedRC = nullptr;
    COpenGlUtils::GetCurrent(savedDC, savedRC);
    const HDC dc = m_clientDC ? m_clientDC->GetSafeHdc() : nullptr;
    COpenGlUtils::SetCurrent(dc, m_rc);
    // The projection goes to the view's own context: with several views (and
    // the overview map) another one may have been current before.
    COpenGlUtils::SetupOrtho(m_width, m_height, m_halfSpan);
    glDrawBuffer(GL_BACK);
    DrawScene(true);
    // Only a failed swap brings the former context back. After a good one the view's context stays
    // current, so other GL drawing has to select its own first.
    if (!SwapBuffers(dc)) COpenGlUtils::SetCurrent(savedDC, savedRC);
}

void CHaulplanView::DrawScene(bool track) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    if (CHaulplanDoc* doc = GetDocument()) {
        // A clear colour affects only later clears, so the buffers are cleared once more to make
        // the background white.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPushMatrix();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The pan is applied as a translation, which puts world point (-panX, -panY) at the
        // centre. ClientToWorld subtracts the same pan and must stay in step with this line.
        glTranslatef(m_panX, m_panY, 0);
        // The rulers use the rectangle and cursor that the last AfterPaintUpdate left in the
        // canvas.
        m_canvas->DrawRulers();
        CAllocationManager* model = doc->GetAllocationManager();
        // Set before the scene is drawn, so the drawables see this frame's cursor. A print skips
        // it and leaves the model's cursor alone.
        if (model && track) model->SetCursorPoint(ClientToWorld(m_lastMouse));
        if (CDbDatabase* scene = doc->GetScene()) scene->ShowOnScreen();
        m_canvas->DrawGrid();
        glPopMatrix();
        if (track) AfterPaintUpdate();
    }
    glPopMatrix();
    // Waits until the drawing is complete, before the caller swaps the buffers.
    glFinish();
}

void CHaulplanView::AfterPaintUpdate() {
    if (!m_canvas) return;
    m_canvas->SetCursorPoint(ClientToWorld(m_lastMouse));
    const CGePoint3d topLeft = ClientToWorld(CPoint(0, 0));
    const CGePoint3d bottomRight = ClientToWorld(CPoint(m_width, m_height));
    // The rectangle takes minimum x, maximum x, maximum y, minimum y, so the top-left corner
    // supplies the first and third values. An 800 by 600 client at half span 400 without pan gives
    // -400, 400, 300, -300, and the model's box then reaches down to -302.
    const CGeRectangle visible(topLeft.x, bottomRight.x, topLeft.y, bottomRight.y);
    m_canvas->SetViewRect(visible);
    CAllocationManager* model = GetModel();
    if (!model) return;
    model->SetViewBox(CGeRectangle(visible.m_minX, visible.m_maxX, visible.m_maxY, visible.m_minY - kViewBoxBelow));
    // A fresh record is used each time, so figures of an item hovered earlier cannot carry over.
    StakeAllocationRecord hovered;
    model->GetHoverRecord(hovered);
    ShowHoveredRecord(hovered);
}

void CHaulplanView::Repaint() {
    // Calling the paint handler directly draws now instead of waiting for a paint message, which
    // keeps drags and zooming in step with the mouse.
    OnPaint();
    PlaceInfoWindow();
}

void CHaulplanView::PlaceInfoWindow() {
    // The window may be missing because its creation failed or because the view is being
    // destroyed.
    if (!m_info || !m_info->GetSafeHwnd()) return;
    CPoint origin(0, 0);
    ClientToScreen(&origin);
    // A pop-up sits at the corner's screen point, a child window at the
    // same place in its parent's client area.
    if (m_info->GetStyle() & WS_CHILD)
        if (CWnd* parent = m_info->GetParent()) parent->ScreenToClient(&origin);
    m_info->MoveWindow(origin.x, origin.y, kInfoWidth, kInfoHeight);
}

void CHaulplanView::OnPrint(CDC* dc, CPrintInfo* info) {
    const HDC printDC = dc ? dc->GetSafeHdc() : nullptr;
    if (!printDC) return;
    HDC savedDC = nullptr;
    HGLRC savedRC = nullptr;
    COpenGlUtils::GetCurrent(savedDC, savedRC);
    // The context of the previous print is dropped first. The null also keeps a stale handle from
    // surviving if the new context cannot be made.
    if (m_printRc) {
        wglDeleteContext(m_printRc);
        m_printRc = nullptr;
    }
    if (COpenGlUtils::InitializeOpenGL(printDC, m_printRc)) {
        // The page shows the world width the view shows, in the page's proportions.
        const CRect page = info ? info->m_rectDraw : CRect(0, 0, m_width, m_height);
        COpenGlUtils::SetupOrtho(page.Width(), page.Height(), m_halfSpan);
        glDrawBuffer(GL_BACK);
        // False keeps the print from moving the model's cursor or changing the view box and the
        // current-item window.
        DrawScene(false);
        SwapBuffers(printDC);
    }
    // Runs whether or not the print context could be made, so screen drawing finds the context it
    // had before.
    COpenGlUtils::SetCurrent(savedDC, savedRC);
}

// ---------------------------------------------------------------------------
// Commands.

void CHaulplanView::SetPrinciple(int principle) {
    CAllocationManager* model = GetModel();
    if (!model) return;
    // The principle takes effect before the message appears, while the status bar text follows
    // once the message is closed. 0 stands for distance first and 1 for fill first.
    model->SetPrinciple(principle);
    MessageBox(principle ? L"调配原则已经定为填料优先" : L"调配原则已经定为运距优先", kCaption, MB_OK);
    ShowPrincipleText(principle);
}

void CHaulplanView::OnDistanceFirst() {
    SetPrinciple(0);
}

void CHaulplanView::OnFillFirst() {
    SetPrinciple(1);
}

int CHaulplanView::AllocateOwnSegments(CAllocationManager& model, const std::vector<CDbAllocationOneStake*>& items) {
    int allocated = 0;
    for (CDbAllocationOneStake* item : items) {
        if (!item) continue;
        StakeAllocationRecord record;
        // The cut part wins when an item has both. The record is copied into a local, so the call
        // below cannot alter the range while it is in use.
        if (CDbAllocationDig* cut = item->GetCutItem())
            record = cut->GetRecord();
        else if (CDbAllocationFill* fill = item->GetFillItem())
            record = fill->GetRecord();
        else
            continue;
        // The same range fills both pairs of arguments, which keeps the allocation inside the
        // segment: a record from 100 to 120 is passed as 100, 120, 100, 120. The count rises for
        // each call made, whatever the call achieves.
        model.ReplayAllocation(record.start, record.end, record.start, record.end, model.GetPrinciple());
        ++allocated;
    }
    return allocated;
}

void CHaulplanView::OnUndo() {
    if (CAllocationManager* model = GetModel()) model->UndoAllocation();
    Repaint();
}

void CHaulplanView::ApplyDisplayMode() {
    // Mode 0 shows the classes and mode 1 the totals. OnClassColours calls this with an unchanged
    // flag just to have the drawing take the colours.
    if (CAllocationManager* model = GetModel()) model->SetDisplayMode(m_showClasses ? 0 : 1);
}

void CHaulplanView::OnShowClasses() {
    m_showClasses = true;
    ApplyDisplayMode();
}

void CHaulplanView::OnShowTotals() {
    m_showClasses = false;
    ApplyDisplayMode();
}

void CHaulplanView::OnUpdateShowClasses(CCmdUI* ui) {
    ui->SetCheck(m_showClasses ? 1 : 0);
}

void CHaulplanView::OnUpdateShowTotals(CCmdUI* ui) {
    ui->SetCheck(m_showClasses ? 0 : 1);
}

void CHaulplanView::OnTable(UINT id) {
    if (CAllocationManager* model = GetModel()) haulplan::ShowAllocationTable(id, *model);
}

// ---------------------------------------------------------------------------
// The input dialogs. Each sets the busy flag while it runs.

void CHaulplanView::OnSectionInput() {
    // Declared before the first return so that each way out clears the flag. It also covers the
    // import after the dialog closes, so no half-built diagram is painted.
    BusyScope busy(m_busy);
    CHaulplanDoc* doc = GetDocument();
    CAllocationManager* model = GetModel();
    if (!doc || !model) return;
    CEaPerStakeDataInputDlg dialog(model->GetSectionRows(), this);
    if (dialog.DoModal() != IDOK) return;
    // A job with allocations asks before the diagram is rebuilt.
    doc->ImportEarthworkRows(dialog.GetSectionRows());
}

void CHaulplanView::OnFactorInput() {
    BusyScope busy(m_busy);
    CAllocationManager* model = GetModel();
    if (!model) return;
    const ConversionFactors f = model->GetFactors();
    CEaSoilRockFactorInputDlg::Values values;
    // The copy does not check bounds, so the dialog's array needs at least as many places as the
    // model's. Order matters too: the values go back to SetFactors by position.
    std::copy(std::begin(f.m_value), std::end(f.m_value), values.begin());
    CEaSoilRockFactorInputDlg dialog(values, this);
    if (dialog.DoModal() != IDOK) return;
    const CEaSoilRockFactorInputDlg::Values v = dialog.GetFactors();
    model->SetFactors(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

void CHaulplanView::OnCompositionInput() {
    BusyScope busy(m_busy);
    CAllocationManager* model = GetModel();
    if (!model) return;
    // The third argument is true only while the job has no haul records.
    CEaSoilRockCompInputDlg dialog(model->GetStakeRecords(), model->GetCompositionRanges(),
                                   model->GetHaulRecords().empty(), this);
    if (dialog.DoModal() != IDOK) return;
    model->SetCompositionRanges(dialog.GetRanges());
    // Built last, when the model already holds the new ranges.
    model->BuildScene(dialog.GetStakeRecords());
}

void CHaulplanView::OnBuildingInput() {
    BusyScope busy(m_busy);
    CAllocationManager* model = GetModel();
    if (!model) return;
    CEaBuildingDataInputDlg dialog(model->GetBuildings(), this);
    if (dialog.DoModal() != IDOK) return;
    model->SetBuildings(dialog.GetBuildings());
}

void CHaulplanView::DefinePit(bool spoil) {
    BusyScope busy(m_busy);
    CAllocationManager* model = GetModel();
    if (!model) return;
    CPitsSettingDlg dialog(spoil ? kDefineSpoilPit : kDefineBorrowPit, this);
    if (dialog.DoModal() != IDOK) return;
    if (spoil)
        model->DefineSpoilPit(dialog.GetStake(), dialog.GetVolume());
    else
        model->DefineBorrowPit(dialog.GetStake(), dialog.GetVolume());
}

void CHaulplanView::OnDefineSpoilPit() {
    DefinePit(true);
}

void CHaulplanView::OnDefineBorrowPit() {
    DefinePit(false);
}

void CHaulplanView::ChangePitCapacity(bool spoil) {
    BusyScope busy(m_busy);
    CAllocationManager* model = GetModel();
    if (!model) return;
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    if (spoil)
        model->GetSpoilPits(pits, capacities);
    else
        model->GetBorrowPits(pits, capacities);
    // Without a pit to choose there is nothing to edit, so the user gets a message in place of an
    // empty dialog.
    if (pits.empty() || capacities.empty()) {
        MessageBox(spoil ? L"没有定义弃土坑" : L"没有定义借土坑", kCaption, MB_OK | MB_ICONWARNING);
        return;
    }
    // A capacity the model refuses opens the dialog again.
    for (;;) {
        // Each round builds a new dialog from the lists read above. The loop ends when the user
        // cancels or the model accepts a capacity, and the view stays busy throughout.
        CPitsSettingDlg dialog(spoil ? kChangeSpoilPit : kChangeBorrowPit, pits, capacities, this);
        if (dialog.DoModal() != IDOK) return;
        const bool changed = spoil ? model->ChangeSpoilPitCapacity(dialog.GetStake(), dialog.GetVolume())
                                   : model->ChangeBorrowPitCapacity(dialog.GetStake(), dialog.GetVolume());
        if (changed) return;
    }
}

void CHaulplanView::OnChangeSpoilPit() {
    ChangePitCapacity(true);
}

void CHaulplanView::OnChangeBorrowPit() {
    ChangePitCapacity(false);
}

void CHaulplanView::OnOwnSegment() {
    CAllocationManager* model = GetModel();
    if (!model) return;
    CCurStakeAllocationDlg dialog(this);
    dialog.SetCandidates(model->GetOneStakeItems());
    if (dialog.DoModal() != IDOK) return;
    // The selection consists of pointers to items, which must stay alive until the last one has
    // been allocated.
    AllocateOwnSegments(*model, dialog.GetSelected());
}

void CHaulplanView::OnClassColours() {
    BusyScope busy(m_busy);
    CSysColorSettingDlg dialog(GetModel(), this);
    if (dialog.DoModal() != IDOK) return;
    // The drawing takes the new colours.
    ApplyDisplayMode();
}

// ---------------------------------------------------------------------------
// The main frame's panes.

void CHaulplanView::RefreshOperationList() {
    if (CAllocationManager* model = GetModel()) model->PublishHaulRecords();
}

void CHaulplanView::HandSceneToMiniMap() {
    CHaulplanDoc* doc = GetDocument();
    // The frame is told even when there is no document; it then receives null in place of a scene.
    if (HaulplanViewFrame* frame = MainFrame()) frame->SetMiniMapScene(doc ? doc->GetScene() : nullptr);
}

void CHaulplanView::ShowCursorText(float x, float y, float z) {
    if (HaulplanViewFrame* frame = MainFrame()) frame->SetCursorText(x, y, z);
}

void CHaulplanView::ShowPrincipleText(int principle) {
    if (HaulplanViewFrame* frame = MainFrame()) frame->SetPrincipleText(principle);
}

void CHaulplanView::ShowHoveredRecord(const StakeAllocationRecord& record) {
    if (!m_info) return;
    m_info->SetRange(record.start, record.end);
    m_info->SetFill(record.fillNeeded);
    m_info->SetCut(record.availableCut);
}
