/*
 * Runs a strip that shows its window text at the left and small add, delete and move buttons at
 * the right, and reports a pressed button to another window. The constructor makes the button
 * records, whose style bits carry all button state: shown, enabled, hot, pressed. Layout writes
 * each record's rectangle once a window exists; painting, hit testing and the tooltips read it.
 * Mouse handlers only change bits and invalidate, and the next paint shows the result.
 */
#include "roadstore/adddelbar.h"

#include "controlres.h"

#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/resource.h"

namespace {

constexpr UINT_PTR kHoverTimer = 1;

// Makes the library's resources current for a scope.
class OwnResources {
public:
    // The previous handle is put back when the scope ends, so the host's own resource look-ups are
    // not left pointing at this library. Copying is deleted because a copy would restore the
    // handle a second time.
    OwnResources() : m_old(AfxGetResourceHandle()) { AfxSetResourceHandle(roadstore::ControlsModule()); }
    ~OwnResources() { AfxSetResourceHandle(m_old); }
    OwnResources(const OwnResources&) = delete;
    OwnResources& operator=(const OwnResources&) = delete;

private:
    HINSTANCE m_old;
};

} // namespace

// Shared by every strip. The bitmap width is read at construction, where it cuts the image strip
// into pictures; the button size is read at each layout.
int CAddDelMuMdWndEx::s_iBmpWidth = 17;
int CAddDelMuMdWndEx::s_iBmpHeight = 15;
int CAddDelMuMdWndEx::s_iBtnWidth = 20;
int CAddDelMuMdWndEx::s_iBtnHeight = 20;

BEGIN_MESSAGE_MAP(CAddDelMuMdWndEx, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
END_MESSAGE_MAP()

CAddDelMuMdWndEx::CAddDelMuMdWndEx() {
    {
        OwnResources own;
        m_images.Create(roadstore::IDB_ADDDEL_BUTTONS, s_iBmpWidth, 1, roadstore::kButtonMask);
    }
    static const wchar_t* const kTexts[] = {L"增加", L"删除", L"上移", L"下移"};
    // One index serves as picture number, ButtonType value and, later, tooltip id, so the texts
    // must stay in the order of both the enum and the image strip.
    for (int i = 0; i < 4; ++i) {
        auto* b = new tdfButtonInfo;
        b->text = kTexts[i];
        b->image = i;
        b->type = static_cast<ButtonType>(i);
        b->style = kBtnShown | kBtnEnabled | kBtnToolTip;
        m_buttons.Add(b);
    }
}

CAddDelMuMdWndEx::~CAddDelMuMdWndEx() {
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        delete m_buttons[i];
    // Emptied before the windows go, so that a handler run by DestroyWindow loops over no deleted
    // record.
    m_buttons.RemoveAll();
    if (m_toolTip.m_hWnd) m_toolTip.DestroyWindow();
    if (m_hWnd) DestroyWindow();
}

// Replaces the whole style, not single bits: passing kBtnShown alone gives a greyed button without
// a tooltip. Ignored once the window exists, as tools and layout have been made from the styles by
// then.
void CAddDelMuMdWndEx::SetButtonStyle(ButtonType type, UINT style) {
    if (m_hWnd) return;
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        if (m_buttons[i]->type == type) m_buttons[i]->style = style;
}

const tdfButtonInfo* CAddDelMuMdWndEx::GetButton(ButtonType type) const {
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        if (m_buttons[i]->type == type) return m_buttons[i];
    return nullptr;
}

BOOL CAddDelMuMdWndEx::PreCreateWindow(CREATESTRUCT& cs) {
    return CWnd::PreCreateWindow(cs);
}

// Both ways to a window lay the buttons out: Create gives no size message.
int CAddDelMuMdWndEx::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    SetupToolTips();
    ReCalculateBtnRect();
    return 0;
}

void CAddDelMuMdWndEx::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    SetupToolTips();
    ReCalculateBtnRect();
}

void CAddDelMuMdWndEx::SetupToolTips() {
    // Keeps a second call from adding the tools twice. The rectangles used below are provisional:
    // both callers lay the buttons out next, which replaces the tools.
    if (m_toolTip.m_hWnd) return;
    m_toolTip.Create(this);
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        const tdfButtonInfo* b = m_buttons[i];
        if ((b->style & kBtnShown) && (b->style & kBtnToolTip))
            m_toolTip.AddTool(this, b->text, &b->rect, static_cast<UINT_PTR>(i));
    }
    m_toolTip.Activate(TRUE);
}

void CAddDelMuMdWndEx::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    ReCalculateBtnRect();
}

// Places the buttons from the right edge leftwards; a hidden one takes no room. In a client area
// of 200 by 24 the last button spans 178 to 198, the one before it 158 to 178, all from top 2 to
// 22.
void CAddDelMuMdWndEx::ReCalculateBtnRect() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    int x = client.right - 2;
    const int top = client.top + (client.Height() - s_iBtnHeight) / 2;
    for (INT_PTR i = m_buttons.GetSize() - 1; i >= 0; --i) {
        tdfButtonInfo* b = m_buttons[i];
        if (!(b->style & kBtnShown)) continue;
        b->rect = RECT{x - s_iBtnWidth, top, x, top + s_iBtnHeight};
        x -= s_iBtnWidth;
    }
    if (!m_toolTip.m_hWnd) return;
    // The tools move with their buttons.
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        const tdfButtonInfo* b = m_buttons[i];
        if (!(b->style & kBtnShown) || !(b->style & kBtnToolTip)) continue;
        // A tool keeps the rectangle it was added with, so it is removed and added again under the
        // same id.
        m_toolTip.DelTool(this, static_cast<UINT_PTR>(i));
        m_toolTip.AddTool(this, b->text, &b->rect, static_cast<UINT_PTR>(i));
    }
}

// Takes client coordinates. PtInRect leaves out the right and bottom edges, so x = 178 between two
// neighbours belongs to the right one. A disabled button is never found and so becomes neither hot
// nor pressed.
tdfButtonInfo* CAddDelMuMdWndEx::FindButton(CPoint point) const {
    if (!m_hWnd) return nullptr;
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        tdfButtonInfo* b = m_buttons[i];
        if ((b->style & kBtnShown) && (b->style & kBtnEnabled) && CRect(b->rect).PtInRect(point)) return b;
    }
    return nullptr;
}

void CAddDelMuMdWndEx::RedrawButton(const tdfButtonInfo* button) {
    if (!button) return;
    CRect r(button->rect);
    // OnPaint copies its picture two pixels to the right; without the margin the last two columns
    // of a button would keep their old look.
    r.InflateRect(2, 2);
    InvalidateRect(&r, TRUE);
}

void CAddDelMuMdWndEx::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap picture;
    picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&picture);
    mem.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    CGdiObject* oldFont = mem.SelectStockObject(DEFAULT_GUI_FONT);
    mem.SetBkMode(TRANSPARENT);
    mem.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    CString text;
    GetWindowText(text);
    mem.DrawText(text, &client, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        const tdfButtonInfo* b = m_buttons[i];
        if (!(b->style & kBtnShown)) continue;
        // Centres the picture in whole pixels: 17 by 15 in 20 by 20 starts 1 from the left and 2
        // from the top.
        CPoint at(b->rect.left + (s_iBtnWidth - s_iBmpWidth) / 2,
                  b->rect.top + (s_iBtnHeight - s_iBmpHeight) / 2);
        if (b->style & kBtnEnabled) {
            m_images.Draw(&mem, b->image, at, ILD_NORMAL);
        } else if (HICON icon = m_images.ExtractIcon(b->image)) {
            mem.DrawState(at, CSize(s_iBmpWidth, s_iBmpHeight), icon, DST_ICON | DSS_DISABLED);
            ::DestroyIcon(icon);
        }
        CRect r(b->rect);
        if (b->style & kBtnPressed)
            mem.DrawEdge(&r, BDR_SUNKENOUTER, BF_RECT);
        else if (b->style & kBtnHot)
            mem.DrawEdge(&r, BDR_RAISEDINNER, BF_RECT);
    }
    // A button with the rectangle 178 to 198 appears at 180 to 200, which the margin of 2 in the
    // layout keeps inside the client area.
    dc.BitBlt(2, 0, client.Width() - 2, client.Height(), &mem, 0, 0, SRCCOPY);
    // The old objects go back before the bitmap is destroyed, since GDI does not delete one still
    // selected into a context.
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
    m_picture = mem.Calls();
}

void CAddDelMuMdWndEx::OnMouseMove(UINT flags, CPoint point) {
    tdfButtonInfo* b = FindButton(point);
    if (b) {
        // One timer serves the whole hover, however many moves arrive. Leaving a button for bare
        // strip changes nothing here; OnTimer clears the hot bit.
        if (!m_tracking) {
            SetTimer(kHoverTimer, 100);
            m_tracking = 1;
        }
        if (b != m_hot) {
            if (m_hot) {
                m_hot->style &= ~kBtnHot;
                RedrawButton(m_hot);
            }
            b->style |= kBtnHot;
            m_hot = b;
            RedrawButton(b);
        }
    }
    CWnd::OnMouseMove(flags, point);
}

void CAddDelMuMdWndEx::OnTimer(UINT_PTR id) {
    if (id != kHoverTimer) {
        CWnd::OnTimer(id);
        return;
    }
    // The cursor is polled because no move message comes once it has left the window. While it
    // stays on the hot button the timer runs on; otherwise the timer stops and m_tracking = 0 lets
    // the next move start it again.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (m_hot && CRect(m_hot->rect).PtInRect(cursor)) return;
    KillTimer(kHoverTimer);
    m_tracking = 0;
    if (m_hot) {
        m_hot->style &= ~kBtnHot;
        RedrawButton(m_hot);
        m_hot = nullptr;
    }
}

void CAddDelMuMdWndEx::OnLButtonDown(UINT flags, CPoint point) {
    // Capture brings the release here even when the mouse has left the strip.
    SetCapture();
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i)
        m_buttons[i]->style &= ~kBtnPressed;
    if (tdfButtonInfo* b = FindButton(point)) {
        b->style |= kBtnPressed;
        RedrawButton(b);
    }
    CWnd::OnLButtonDown(flags, point);
}

void CAddDelMuMdWndEx::OnLButtonUp(UINT flags, CPoint point) {
    for (INT_PTR i = 0; i < m_buttons.GetSize(); ++i) {
        tdfButtonInfo* b = m_buttons[i];
        // The pressed bit picks the button, not the point of release.
        if (!(b->style & kBtnShown) || !(b->style & kBtnEnabled) || !(b->style & kBtnPressed)) continue;
        CWnd* target = m_msgWnd && ::IsWindow(m_msgWnd->m_hWnd) ? m_msgWnd : GetParent();
        // Cleared before sending: SendMessage returns only when the receiver is done, and a
        // receiver that runs its own message loop must not find the button still pressed.
        b->style &= ~kBtnPressed;
        if (target) {
            // Each click sends two messages, first the record, then the bare type. The record
            // stays owned by the strip, so the receiver must not delete it.
            target->SendMessage(kAddDelButtonInfo, reinterpret_cast<WPARAM>(b),
                                reinterpret_cast<LPARAM>(this));
            target->SendMessage(kAddDelButtonType, static_cast<WPARAM>(b->type),
                                reinterpret_cast<LPARAM>(this));
        }
        RedrawButton(b);
        break;
    }
    ::ReleaseCapture();
    CWnd::OnLButtonUp(flags, point);
}

BOOL CAddDelMuMdWndEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The tools carry their buttons' texts: the headless tooltip asks for none.
    return CWnd::OnNotify(wParam, lParam, result);
}

BOOL CAddDelMuMdWndEx::PreTranslateMessage(MSG* msg) {
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    return CWnd::PreTranslateMessage(msg);
}
