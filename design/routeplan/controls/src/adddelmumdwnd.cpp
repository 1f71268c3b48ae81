/*
 * Draws a caption and a strip of four buttons as one window and turns mouse input into a hot
 * index, a pressed flag and a click message. Layout derives the button cells from the client size,
 * and hit testing, partial redraws and tooltips all work from those cells. The mouse handlers
 * change the hot index and pressed flag and invalidate cells; OnPaint reads both when it composes
 * the picture, so state has to be set before a paint is forced. Tooltip ids are the button index
 * plus one.
 */
#include "routeplan/controls/adddelmumdwnd.h"

#include "stripimage.h"

#include "ui/commctrl.h"
#include "win/cursor.h"
#include "win/fileio.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/input.h"

#include <cwchar>

namespace {

const wchar_t* const kTips[] = {L"增加", L"删除", L"上移", L"下移"};

// The strip image from the module's bytes, loaded with the system's
// three-dimensional colour mapping through a temporary file.
HBITMAP LoadStripImage() {
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    // GetTempFileName with 0 creates the file as well as naming it, so each later exit has to
    // delete it.
    if (::GetTempPath(MAX_PATH, folder) == 0 || ::GetTempFileName(folder, L"adm", 0, path) == 0)
        return nullptr;
    HANDLE file =
        ::CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ::DeleteFile(path);
        return nullptr;
    }
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, routeplan::controls::kStripImage,
                                static_cast<DWORD>(routeplan::controls::kStripImageSize), &written, nullptr);
    ::CloseHandle(file);
    HBITMAP bitmap = nullptr;
    // A short write leaves the bitmap null. LoadImage reads the pixels into memory, so the file
    // can go right after.
    if (ok && written == routeplan::controls::kStripImageSize)
        bitmap = static_cast<HBITMAP>(
            ::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_LOADMAP3DCOLORS));
    ::DeleteFile(path);
    return bitmap;
}

} // namespace

BEGIN_MESSAGE_MAP(CAddDelMuMdWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_NCMOUSEMOVE, &CAddDelMuMdWnd::OnNcMouseMove)
END_MESSAGE_MAP()

CAddDelMuMdWnd::CAddDelMuMdWnd() {
    // Without an image m_strip stays empty, and OnPaint still draws the caption and the frames.
    if (HBITMAP bitmap = LoadStripImage()) m_strip.Attach(bitmap);
}

CAddDelMuMdWnd::~CAddDelMuMdWnd() {
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

int CAddDelMuMdWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    SetupToolTips();
    return 0;
}

void CAddDelMuMdWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    // A control attached to an existing window gets no WM_CREATE, so tooltips and cells are set up
    // here too; SetupToolTips does nothing the second time.
    SetupToolTips();
    Layout();
}

void CAddDelMuMdWnd::SetupToolTips() {
    if (m_toolTip.m_hWnd) return;
    m_toolTip.Create(this);
    // The texts come on request (OnNotify); the rectangles with the layout.
    const RECT empty{0, 0, 0, 0};
    for (UINT_PTR id = 1; id <= 4; ++id)
        m_toolTip.AddTool(this, L"", &empty, id);
    m_toolTip.Activate(TRUE);
}

void CAddDelMuMdWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    Layout();
}

void CAddDelMuMdWnd::Layout() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    // In a client of 200 by 30, top is 5 and the cells span x 112-134, 134-156, 156-178 and
    // 178-200.
    const int top = (client.Height() - kCellHeight) / 2;
    for (int i = 0; i < 4; ++i)
        m_cells[i] = CRect(w - kStripWidth + i * kCellWidth, top, w - kStripWidth + (i + 1) * kCellWidth,
                           top + kCellHeight);
    if (!m_toolTip.m_hWnd) return;
    for (int i = 0; i < 4; ++i) {
        const UINT_PTR id = static_cast<UINT_PTR>(i + 1);
        // Each tool is removed and added again under the same id to give it the new rectangle.
        m_toolTip.DelTool(this, id);
        m_toolTip.AddTool(this, L"", &m_cells[i], id);
    }
}

int CAddDelMuMdWnd::HitTest(CPoint point) const {
    for (int i = 0; i < 4; ++i)
        if (m_cells[i].PtInRect(point)) return i;
    return kNone;
}

void CAddDelMuMdWnd::RedrawCell(int index, bool now) {
    // kNone is ignored here, so callers can pass m_hot unchecked.
    if (index < 0 || index >= kNone) return;
    InvalidateRect(&m_cells[index], TRUE);
    // UpdateWindow also paints cells invalidated earlier with `now` false, which lets a frame
    // change from one cell to another in one paint.
    if (now) UpdateWindow();
}

void CAddDelMuMdWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int top = (client.Height() - kCellHeight) / 2;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, w, client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&picture);
    mem.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CGdiObject* oldFont = mem.SelectStockObject(DEFAULT_GUI_FONT);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    CString text;
    GetWindowText(text);
    mem.DrawText(text, &client, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (m_strip.GetSafeHandle()) {
        CDC strip;
        strip.CreateCompatibleDC(&dc);
        CBitmap* oldStrip = strip.SelectObject(&m_strip);
        // 90 is kStripWidth plus the 2 pixels of the final shift: at width 200 the strip is drawn
        // at 110 and shows at 112, where cell 0 starts.
        mem.BitBlt(w - 90, top, kStripWidth, kCellHeight, &strip, 0, 0, SRCCOPY);
        strip.SelectObject(oldStrip);
    }
    if (m_hot != kNone) {
        // The picture goes to the window 2 pixels to the right, so the
        // frame drawn 2 pixels left of the cell lands on it.
        CRect frame(w + kCellWidth * m_hot - 90, top, w + kCellWidth * m_hot - 68, top + kCellHeight);
        if (m_pressed)
            mem.DrawEdge(&frame, BDR_SUNKENOUTER, BF_RECT);
        else
            mem.DrawEdge(&frame, BDR_RAISEDINNER, BF_RECT);
    }
    dc.BitBlt(2, 0, w - 2, client.Height(), &mem, 0, 0, SRCCOPY);
    // The local bitmap is destroyed before the DC, so it must be selected out first.
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
    m_picture = mem.Calls();
}

void CAddDelMuMdWnd::OnMouseMove(UINT flags, CPoint point) {
    // While a button is held the hot index stays frozen, so the release can be compared with the
    // button that was pressed.
    if (!m_pressed) {
        const int hit = HitTest(point);
        if (hit != m_hot) {
            RedrawCell(m_hot, false);
            m_hot = hit;
            RedrawCell(m_hot, true);
        }
    }
    CWnd::OnMouseMove(flags, point);
}

void CAddDelMuMdWnd::OnLButtonDown(UINT flags, CPoint point) {
    // Capture brings the release here even when the mouse has left the window.
    SetCapture();
    m_hot = HitTest(point);
    if (m_hot != kNone) {
        m_pressed = true;
        RedrawCell(m_hot, true);
    }
    CWnd::OnLButtonDown(flags, point);
}

void CAddDelMuMdWnd::OnLButtonUp(UINT flags, CPoint point) {
    const int hit = HitTest(point);
    if (hit != kNone && hit == m_hot) {
        // The owner's handle is read through the pointer, so the CWnd object must outlive this
        // control even if its window is gone.
        CWnd* target = m_owner && ::IsWindow(m_owner->m_hWnd) ? m_owner : GetParent();
        if (target) target->SendMessage(kAddDelMuMdClick, static_cast<WPARAM>(hit), 0);
    }
    m_pressed = false;
    Invalidate();
    UpdateWindow();
    m_hot = hit;
    ::ReleaseCapture();
    CWnd::OnLButtonUp(flags, point);
}

LRESULT CAddDelMuMdWnd::OnNcMouseMove(WPARAM wParam, LPARAM lParam) {
    RedrawCell(m_hot, false);
    // The casts to short keep the sign: on a screen left of the primary one, 65436 means -100.
    CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    ScreenToClient(&point); // the message carries screen coordinates
    m_hot = HitTest(point);
    RedrawCell(m_hot, true);
    return Default();
}

BOOL CAddDelMuMdWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        const UINT_PTR id = header->idFrom;
        if (id >= 1 && id <= 4) {
            // At most one character less than the buffer is copied; the short tips leave room for
            // the terminator, since wcsncpy fills the rest with zeros.
            std::wcsncpy(info->szText, kTips[id - 1], sizeof info->szText / sizeof info->szText[0] - 1);
            info->lpszText = info->szText;
        }
        if (result) *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CAddDelMuMdWnd::PreTranslateMessage(MSG* msg) {
    // The tooltip control sees the mouse only through this relay, so the message loop must call
    // PreTranslateMessage.
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}
