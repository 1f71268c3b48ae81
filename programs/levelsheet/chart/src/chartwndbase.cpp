/*
 * Gives the chart's child windows shared mouse, font and colour handling, and paints a title bar
 * of up to three texts. Mouse presses are passed on to the parent window in the parent's
 * coordinates. The setters only store a font or a colour, so a change shows at the next paint,
 * when the title's paint handler reads the stored values and draws over the whole client area.
 */
#include "levelsheet/chart/chartwndbase.h"

#include <cwchar>

namespace {

constexpr int kTitleMargin = 5;

} // namespace

BEGIN_MESSAGE_MAP(CChartWndBase, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

void CChartWndBase::ForwardToParent(UINT message, UINT flags, CPoint point) {
    CWnd* parent = GetParent();
    if (!parent) return;
    // The point arrives relative to this window and goes through screen coordinates to become
    // relative to the parent; unconverted, it would be off by the child's position.
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(message, flags, MAKELPARAM(point.x, point.y));
}

void CChartWndBase::OnLButtonDown(UINT flags, CPoint point) { ForwardToParent(WM_LBUTTONDOWN, flags, point); }

void CChartWndBase::OnRButtonDown(UINT flags, CPoint point) { ForwardToParent(WM_RBUTTONDOWN, flags, point); }

LOGFONT CChartWndBase::PointFont(int size, const CString& faceName, int style) const {
    LOGFONT font{};
    // CreatePointFontIndirect takes the height in tenths of a point, so size 12 gives 120. Only
    // the low byte of size counts.
    font.lfHeight = (size & 0xFF) * 10;
    font.lfWeight = (style & 1) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = (style & 2) ? 1 : 0;
    font.lfUnderline = (style & 4) ? 1 : 0;
    // At most 31 characters are copied, so the zeroed record keeps its last one as the terminator.
    std::wcsncpy(font.lfFaceName, faceName.GetString(), 31);
    return font;
}

int CChartWndBase::SetFont(int size, const CString& faceName, int style) {
    // The old font handle is released first, because a CFont that still holds one cannot take
    // another.
    if (m_font) m_font->DeleteObject();
    if (!m_font) m_font = std::make_unique<CFont>();
    const LOGFONT record = PointFont(size, faceName, style);
    if (GetSafeHwnd()) {
        CClientDC dc(this);
        m_font->CreatePointFontIndirect(&record, &dc);
    } else {
        m_font->CreatePointFontIndirect(&record, nullptr);
    }
    return 0;
}

COLORREF CChartWndBase::SetTextColor(COLORREF colour) {
    const COLORREF old = m_crText;
    m_crText = colour;
    return old;
}

COLORREF CChartWndBase::SetBkColor(COLORREF colour) {
    const COLORREF old = m_crBack;
    m_crBack = colour;
    return old;
}

BEGIN_MESSAGE_MAP(CTitleWnd, CChartWndBase)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CTitleWnd::DrawTitle(CDC* dc, const CRect& client) {
    dc->FillSolidRect(&client, m_crBack);
    CFont* oldFont = m_font ? dc->SelectObject(m_font.get()) : nullptr;
    const COLORREF oldColour = dc->SetTextColor(m_crText);
    const struct {
        const CString& text;
        int which; // 0 left, 1 centre, 2 right
    } texts[] = {{m_strLeft, 0}, {m_strCentre, 1}, {m_strRight, 2}};
    for (const auto& t : texts) {
        if (t.text.IsEmpty()) continue;
        const CSize size = dc->GetTextExtent(t.text);
        const int w = static_cast<int>(size.cx), h = static_cast<int>(size.cy);
        // A client height of 40 and a text height of 16 give (40 - 16 - 10) / 2 + 5 = 12, which
        // centres the text.
        const int y = (client.Height() - h - 2 * kTitleMargin) / 2 + kTitleMargin;
        const int x = t.which == 0 ? kTitleMargin : t.which == 1 ? (client.Width() - w) / 2 : client.Width() - w - kTitleMargin;
        CRect box(x, y, x + w, y + h);
        dc->DrawText(t.text, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    dc->SetTextColor(oldColour);
    if (oldFont) dc->SelectObject(oldFont);
}

void CTitleWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawTitle(&dc, client);
}
