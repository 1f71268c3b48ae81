/*
 * Shows a static label in one of three colours and opens its link on a click. The colour is chosen
 * at each colour request from m_over and m_visited, so the setters for colours and visited state
 * just store values and invalidate an existing window. Clicks come back to the label by reflection
 * before the parent sees them.
 */
#include "ui/hyperlink.h"

#include "hovertrack.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"
#include "win/process.h"

IMPLEMENT_DYNAMIC(CHyperLink, CStatic)

BEGIN_MESSAGE_MAP(CHyperLink, CStatic)
ON_CONTROL_REFLECT_EX(STN_CLICKED, &CHyperLink::OnClicked)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CHyperLink::CHyperLink()
    : m_linkColour(RGB(0, 0, 238)), m_visitedColour(RGB(85, 26, 139)), m_hoverColour(RGB(255, 0, 0)) {}

void CHyperLink::PreSubclassWindow() {
    // The label reports its clicks.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CHyperLink::SetURL(CString url) {
    m_url = url;
}

void CHyperLink::SetColours(COLORREF link, COLORREF visited, COLORREF hover) {
    m_linkColour = link;
    m_visitedColour = visited;
    // The value -1 means no hover colour was given, and the present one stays.
    if (hover != static_cast<COLORREF>(-1)) m_hoverColour = hover;
    if (m_hWnd) Invalidate();
}

void CHyperLink::SetVisited(BOOL visited) {
    m_visited = visited;
    if (m_hWnd) Invalidate();
}

void CHyperLink::SetUnderline(int underline) {
    m_underline = underline < ulHover || underline > ulAlways ? ulAlways : underline;
    if (m_hWnd) Invalidate();
}

HBRUSH CHyperLink::CtlColor(CDC* dc, UINT) {
    dc->SetTextColor(m_over ? m_hoverColour : (m_visited ? m_visitedColour : m_linkColour));
    dc->SetBkMode(TRANSPARENT);
    // The hollow brush and the transparent text mode leave the background behind the label as it
    // is.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

HINSTANCE CHyperLink::GotoURL(LPCTSTR url, int showCommand) {
    return ::ShellExecuteW(nullptr, L"open", url, nullptr, nullptr, showCommand);
}

BOOL CHyperLink::OnClicked() {
    if (m_url.IsEmpty()) return FALSE; // the parent runs the label's command
    const auto result = reinterpret_cast<INT_PTR>(GotoURL(m_url, SW_SHOW));
    // ShellExecute reports failure with values up to 32, so a link that did not open keeps its
    // colour.
    if (result > 32) SetVisited();
    return TRUE;
}

void CHyperLink::OnMouseMove(UINT flags, CPoint point) {
    ui::detail::TrackHover(*this, point, m_over);
    CStatic::OnMouseMove(flags, point);
}

BOOL CHyperLink::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
    ::SetCursor(m_cursor ? m_cursor : ::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}
