#include "roadcore/frame/mousetip.h"

#include "base/format.h"
#include "mfc/collections.h"
#include "win/debugout.h"
#include "win/window.h"

#include <cstdarg>
#include <cstdlib>
#include <string>

CFollowMouseTipWnd* g_pFollowMouseTip = nullptr;
HWND g_hFollowMouseTipOwner = nullptr;
CTipMouseHook* g_pTipMouseHook = nullptr;

namespace {

constexpr int kTipSeconds = 20;
constexpr COLORREF kTipColour = RGB(255, 255, 175);
constexpr int kCursorGapX = 15;     // the tip's left edge right of the cursor
constexpr int kCursorGapY = 10;     // its bottom above the cursor
constexpr int kMinWidth = 20;       // text width padding and least width
constexpr int kPadding = 10;        // 5 above and 5 below the lines
constexpr int kSameHeightSlack = 3; // a size this close is not changed
constexpr int kSameWidthSlack = 10;
constexpr BYTE kGb2312Charset = 134;
constexpr BYTE kStrokeOutput = 3; // stroke output precision
constexpr BYTE kStrokeClip = 2;   // stroke clip precision

void WatchMove(void* context, HWND under, POINT) {
    static_cast<CTipMouseHook*>(context)->OnMouseMove(under);
}

void SplitLines(const CString& text, CStringArray& lines) {
    lines.RemoveAll();
    int start = 0;
    for (;;) {
        const int lf = text.Find(L'\n', start);
        if (lf < 0) {
            if (start < text.GetLength()) lines.Add(text.Mid(start));
            return;
        }
        if (lf > start) lines.Add(text.Mid(start, lf - start));
        start = lf + 1;
    }
}

} // namespace

// ---------------------------------------------------------------------------

CTipMouseHook::CTipMouseHook() {
    g_pTipMouseHook = this;
}

CTipMouseHook::~CTipMouseHook() {
    Unhook();
    if (g_pTipMouseHook == this) g_pTipMouseHook = nullptr;
}

void CTipMouseHook::Install() {
    if (m_watch == 0) m_watch = ui::AddMouseMoveWatch(WatchMove, this);
}

void CTipMouseHook::Unhook() {
    if (m_watch == 0) return;
    ui::RemoveMouseMoveWatch(m_watch);
    m_watch = 0;
}

void CTipMouseHook::OnMouseMove(HWND under) {
    if (m_target != nullptr && g_pTipMouseHook == this) m_target->FollowCursor(under);
}

// ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFollowMouseTipWnd, CWnd)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_CREATE()
END_MESSAGE_MAP()

CFollowMouseTipWnd::CFollowMouseTipWnd(const wchar_t* text, int seconds, CWnd*)
    : m_text(text != nullptr ? text : L""), m_displayMs(seconds * 1000) {
    m_hook = new CTipMouseHook;
    if (g_hFollowMouseTipOwner != nullptr && !::IsWindow(g_hFollowMouseTipOwner))
        g_hFollowMouseTipOwner = nullptr;
    m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, kGb2312Charset, kStrokeOutput,
                      kStrokeClip, DRAFT_QUALITY, VARIABLE_PITCH, L"宋体");
    m_shownAt = platform::ClockNow();
}

CFollowMouseTipWnd::~CFollowMouseTipWnd() {
    delete m_hook; // the watch goes first: no move reaches a dying window
    m_hook = nullptr;
    if (::IsWindow(m_hWnd)) DestroyWindow();
    m_font.DeleteObject();
}

BOOL CFollowMouseTipWnd::Create(const RECT& rect) {
    return CreateEx(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, rect, nullptr, 0);
}

int CFollowMouseTipWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    SetTimer(kTimerId, 1000);
    m_hook->SetTarget(this);
    m_hook->Install();
    FollowCursor(g_hFollowMouseTipOwner);
    return 0;
}

void CFollowMouseTipWnd::OnTimer(UINT_PTR id) {
    if (id == kTimerId && platform::ClockNow() - m_shownAt > static_cast<unsigned long long>(m_displayMs)) {
        KillTimer(kTimerId);
        if (g_pFollowMouseTip == this) {
            DestroyFollowMouseTip(); // deletes this object: nothing after it
            return;
        }
        DestroyWindow();
        return;
    }
    CWnd::OnTimer(id);
}

int CFollowMouseTipWnd::TipHeight(int lineHeight, int lines) {
    return static_cast<int>(lineHeight * lines + kPadding + (lines - 1) * lineHeight * 0.5);
}

CSize CFollowMouseTipWnd::MeasureText() {
    CStringArray lines;
    SplitLines(m_text, lines);
    int width = kMinWidth;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(&m_font);
    for (int i = 0; i < lines.GetSize(); ++i) {
        CRect r(0, 0, 0, 0);
        dc.DrawText(lines[i], &r, DT_SINGLELINE | DT_CALCRECT);
        m_lineHeight = r.Height();
        if (r.Width() + kMinWidth > width) width = r.Width() + kMinWidth;
    }
    dc.SelectObject(old);
    return CSize(width, TipHeight(m_lineHeight, static_cast<int>(lines.GetSize())));
}

void CFollowMouseTipWnd::ShowTip(const wchar_t* text, int seconds) {
    m_shownAt = platform::ClockNow();
    m_text = text != nullptr ? text : L"";
    m_displayMs = seconds * 1000;
    const CSize size = MeasureText();
    CRect r;
    GetWindowRect(&r);
    if (std::abs(r.Height() - size.cy) <= kSameHeightSlack &&
        std::abs(r.Width() - size.cx) <= kSameWidthSlack) {
        if (!IsWindowVisible())
            SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    Invalidate();
    UpdateWindow();
}

void CFollowMouseTipWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kTipColour);
    CFont* old = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    CStringArray lines;
    SplitLines(m_text, lines);
    for (int i = 0; i < lines.GetSize(); ++i) {
        const int top = static_cast<int>(i * m_lineHeight * 1.5 + 5);
        CRect r(3, top, client.right, top + m_lineHeight);
        dc.DrawText(lines[i], &r, DT_SINGLELINE | DT_VCENTER);
    }
    dc.SelectObject(old);
}

void CFollowMouseTipWnd::FollowCursor(HWND under) {
    if (!::IsWindow(m_hWnd)) return;
    const HWND owner = g_hFollowMouseTipOwner;
    const bool overOwner =
        owner == nullptr || under == owner || (under != nullptr && ::IsChild(owner, under));
    if (!overOwner) {
        if (IsWindowVisible()) ShowWindow(SW_HIDE);
        return;
    }
    if (m_hiddenOnRequest) return;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    CRect r;
    GetWindowRect(&r);
    SetWindowPos(nullptr, cursor.x + kCursorGapX, cursor.y - kCursorGapY - r.Height(), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// ---------------------------------------------------------------------------

void ShowFollowMouseTip(const wchar_t* text, int, CWnd* parent) {
    if (g_pFollowMouseTip == nullptr) {
        auto* tip = new CFollowMouseTipWnd(text, kTipSeconds, parent);
        if (!tip->Create(CRect(0, 0, 100, 20))) {
            delete tip;
            return;
        }
        g_pFollowMouseTip = tip;
    }
    if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd()))
        ::SetParent(g_pFollowMouseTip->GetSafeHwnd(), parent->GetSafeHwnd());
    g_pFollowMouseTip->SetHiddenOnRequest(false);
    g_pFollowMouseTip->ShowTip(text, kTipSeconds);
}

void SetFollowMouseTipOwner(CWnd* owner) {
    g_hFollowMouseTipOwner = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

void HideFollowMouseTip() {
    if (g_pFollowMouseTip == nullptr) return;
    // Marked even when the mouse has it hidden over another window: it must
    // not come back over the owner before it is shown again.
    g_pFollowMouseTip->SetHiddenOnRequest(true);
    if (!g_pFollowMouseTip->IsWindowVisible()) return;
    g_pFollowMouseTip->SetWindowPos(nullptr, 0, 0, 0, 0,
                                    SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_HIDEWINDOW);
}

void DestroyFollowMouseTip() {
    CFollowMouseTipWnd* tip = g_pFollowMouseTip;
    g_pFollowMouseTip = nullptr;
    g_hFollowMouseTipOwner = nullptr;
    delete tip;
}

void TraceToDebugger(const wchar_t* format, ...) {
    if (format == nullptr) return;
    constexpr std::size_t kLimit = 511; // characters of a 512-character buffer
    va_list args;
    va_start(args, format);
    std::wstring text = platform::FormatV(format, args);
    va_end(args);
    if (text.size() > kLimit) text.resize(kLimit);
    OutputDebugStringW(text.c_str());
}
