/*
 * Draws a chart off screen and shows it through a control with child windows for plot, header,
 * footer and legend. Callers fill the series through CChartCtrl; Refresh then settles the
 * automatic ranges and calls CChartWnd::Render, which draws the scale first and the series into
 * the rectangle it leaves. Painting copies the picture Render kept, so new data, ranges or angles
 * show after a render, not after Invalidate alone. Rendering also stores the points' hit regions,
 * which mouse moves and double clicks search. The plot window reports to the control by message,
 * and the control tells its own parent or refreshes.
 */
#include "levelsheet/chart/chartctrl.h"

#include "win/input.h"
#include "win/time.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

constexpr double kCtrlEpsilon = std::numeric_limits<double>::epsilon();
// Auto ranges never end below this.
constexpr double kLeastRangeEnd = 1e-10;
constexpr int kRenderMargin = 5;
constexpr int kPopupMargin = 10;
constexpr int kEdge = 2;
constexpr COLORREF kPopupBack = RGB(255, 255, 198);
constexpr UINT kPlotId = 101, kHeaderId = 102, kFooterId = 103, kLegendId = 104, kPopupId = 111;

// The high bit of GetKeyState means the key is down, as of the message being handled and not of
// this instant.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

bool TimeType(int type) { return type == kChartTimeLine || type == kChartTimeArea; }

// These codes and those of TimeAreaCode come in pairs one apart (16 and 17, 61 and 62).
// SetChartType folds each set into one type, so a new code must be added to the right list there.
bool TimeLineCode(int code) {
    for (int c : {16, 31, 61, 121, 301, 601})
        if (c == code) return true;
    return false;
}
bool TimeAreaCode(int code) {
    for (int c : {17, 32, 62, 122, 302, 602})
        if (c == code) return true;
    return false;
}

} // namespace

// The plot window.

BEGIN_MESSAGE_MAP(CChartWnd, CChartWndBase)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

int CChartWnd::SetFont(int size, const CString& faceName, int style) {
    // On failure the vertical font and the scale's font pointers stay as they were.
    if (CChartWndBase::SetFont(size, faceName, style) != 0) return 1;
    // The CFont object is reused, so its old handle must go before a new font is created in it.
    if (m_vertFont) m_vertFont->DeleteObject();
    if (!m_vertFont) m_vertFont = std::make_unique<CFont>();
    LOGFONT record = PointFont(size, faceName, style);
    // Tenths of a degree: 900 turns the text by 90 degrees, so that it reads upwards.
    record.lfEscapement = 900;
    record.lfOrientation = 900;
    m_vertFont->CreatePointFontIndirect(&record, nullptr);
    // The scale keeps bare pointers to fonts this window owns, so they are handed over again after
    // each change.
    m_scale.SetFont(m_vertFont.get(), m_font.get());
    return 0;
}

int CChartWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CChartWndBase::OnCreate(cs) == -1) return -1;
    // Created without WS_VISIBLE, the popup stays hidden until UpdatePopup shows it. It is a child
    // of the plot window, so its position is in plot client coordinates.
    m_popup.Create(nullptr, L"", WS_CHILD, RECT{0, 0, 0, 0}, this, kPopupId);
    m_popup.SetBkColor(kPopupBack);
    m_popup.SetFont(10, L"Arial", 0);
    return 0;
}

int CChartWnd::SetType(int code) {
    m_nType = m_series.SetType(code);
    // The series list gets the addresses of this window's own flags and snapshot DC, so it sees
    // what Render and OnSize later do to them without another call.
    if (m_nType == kChartTimeArea) m_series.BindTimeArea(&m_bIncremental, &m_bFullRedraw, &m_plotSnapDC);
    return m_nType;
}

// Replaces the bitmap with a copy of `from`, given in the source's coordinates. The old DC goes
// first, because a bitmap cannot be deleted while it is selected into one. The new bitmap stays
// selected, so that later calls can copy straight out of `target`.
void CChartWnd::Snapshot(CDC& target, CBitmap& bitmap, CDC* source, const CRect& from) {
    if (target.GetSafeHdc()) target.DeleteDC();
    bitmap.DeleteObject();
    target.CreateCompatibleDC(source);
    bitmap.CreateCompatibleBitmap(source, from.Width(), from.Height());
    target.SelectObject(static_cast<HGDIOBJ>(bitmap.m_hObject));
    target.BitBlt(0, 0, from.Width(), from.Height(), source, from.left, from.top, SRCCOPY);
}

void CChartWnd::Render() {
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // A new memory DC holds only a one-pixel monochrome bitmap. This one is made from the window's
    // DC to get its colours and size.
    CBitmap image;
    image.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&image);
    SetDrawRect(client);
    memory.FillSolidRect(&client, m_crBack);
    memory.SetTextColor(m_crText);
    CRect rect = client;
    rect.DeflateRect(kRenderMargin, kRenderMargin);
    // Bars stand at whole numbers on an axis one unit longer than the longest series: 4 points
    // give a range of 0 to 5 with a step of 1. This replaces any X range set before.
    if (m_nType == kChartBars) {
        m_scale.SetRange(kAxisX, 0, m_series.GetMaxPointCount() + 1);
        m_scale.SetSteps(kAxisX, 1, 1);
    }
    // Must come before the series are drawn: it shrinks `rect` to the plot rectangle, which the
    // series are mapped into.
    m_scale.Draw(&memory, rect);
    // The kept plot picture is at the old Y scale once the range changes, so a new segment cannot
    // be joined to it and the time area must be drawn whole.
    if (m_scale.m_dYMin != m_scale.m_dPrevYMin || m_scale.m_dYMax != m_scale.m_dPrevYMax) {
        m_bIncremental = false;
        m_bFullRedraw = true;
    }
    m_series.Draw(&memory, &m_scale);
    m_series.DrawIcons(&memory, &m_scale);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // Set after drawing, so it counts for the next render, which may then add only the new segment
    // to the snapshot taken below. A changed Y range or a resize clears it again.
    if (m_series.LastAddScrolled() && m_nType == kChartTimeArea) m_bIncremental = true;
    m_rcSnapshot = m_scale.m_rcPlot;
    Snapshot(m_plotSnapDC, m_plotSnap, &memory, m_rcSnapshot);
    Snapshot(m_windowSnapDC, m_windowSnap, &memory, client);
    m_lastRender = memory.Calls();
    // `image` is destroyed before `memory`, so it has to be deselected here first.
    memory.SelectObject(old);
}

void CChartWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Before the first Render there is no snapshot, and nothing is drawn.
    if (m_windowSnapDC.GetSafeHdc())
        dc.BitBlt(0, 0, client.Width(), client.Height(), &m_windowSnapDC, 0, 0, SRCCOPY);
}

void CChartWnd::OnSize(UINT type, int cx, int cy) {
    CChartWndBase::OnSize(type, cx, cy);
    // The plot snapshot has the old size and cannot be continued.
    m_bIncremental = false;
    // Render sets the draw rectangle, so resizing renders again only once a rectangle that is not
    // empty has been set. Sizing during creation draws nothing.
    if (!CRect(m_rcDraw).IsRectEmpty()) Render();
}

// Searches from the last series and point backwards, so the higher index wins where regions
// overlap. The result still belongs to its series and is null when nothing is hit, as it is for
// the time charts.
CDataPoint* CChartWnd::HitTest(CPoint point) const {
    if (TimeType(m_nType)) return nullptr;
    // Pies look at the first series only. With no series the minimum is -1 and the loop does not
    // run.
    const int last = (m_nType == kChartPie || m_nType == kChartPie3D) ? std::min(0, m_series.GetSeriesCount() - 1)
                                                                      : m_series.GetSeriesCount() - 1;
    for (int s = last; s >= 0; --s) {
        const CDataSeries* series = m_series.GetSeries(s);
        const int count = series->GetPointCount();
        // In an area chart point 0 is the only one tested in each series.
        for (int i = m_nType == kChartArea ? std::min(0, count - 1) : count - 1; i >= 0; --i) {
            CDataPoint* p = series->GetPoint(i);
            if (p->m_hitRegion.GetSafeHandle() && p->m_hitRegion.PtInRegion(point.x, point.y)) return p;
        }
    }
    return nullptr;
}

// Asks for the text and moves the popup only when the point under the mouse changes; m_pLastHover
// remembers the last one. Leaving the points clears it, so coming back to the same point asks
// again.
void CChartWnd::UpdatePopup(CPoint point) {
    CDataPoint* p = HitTest(point);
    if (!p) {
        m_popup.ShowWindow(SW_HIDE);
        Invalidate();
        m_pLastHover = nullptr;
        return;
    }
    if (!m_popup.IsWindowVisible()) m_popup.ShowWindow(SW_SHOWNOACTIVATE);
    if (p == m_pLastHover) return;
    CString text = L"MessageTextHere";
    // The receiver writes through the pointer to the local `text`, so this has to be a
    // SendMessage, which returns only after handling. The text set above stays if nobody answers.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_CHART_POINT_TEXT, reinterpret_cast<WPARAM>(p), reinterpret_cast<LPARAM>(&text));
    // Sizes the popup to its text, so the size must be read after it.
    m_popup.SetPopupText(text);
    CRect popup;
    m_popup.GetWindowRect(&popup);
    const int w = popup.Width(), h = popup.Height();
    CRect b(0, 0, 0, 0);
    if (p->m_labelRegion.GetSafeHandle()) p->m_labelRegion.GetRgnBox(&b);
    int x = 0, y = 0;
    if (m_nType == kChartPie || m_nType == kChartPie3D) {
        // A label box at a positive position gets the popup against its left edge and above its
        // top: left 120 and a popup 50 wide give x 70.
        x = b.left <= 0 ? -b.left : b.left - w;
        y = b.top <= 0 ? -b.top : b.top - h;
    } else {
        // Bit 16 switches the popup on and the lower bits choose the corner: 16 + 8 = 24, the
        // default, lines up the bottom right corners of popup and label box. Other mixes centre
        // the popup on the box. Bit 1 also gives the control its sunken edge.
        switch (m_nStyle & 0x1F) {
        case 17: x = b.left, y = b.top; break;
        case 18: x = b.left, y = b.bottom - h; break;
        case 20: x = b.right - w, y = b.top; break;
        case 24: x = b.right - w, y = b.bottom - h; break;
        default: x = b.CenterPoint().x - w / 2, y = b.CenterPoint().y - h / 2; break;
        }
    }
    CRect c;
    GetClientRect(&c);
    // Keeps the popup inside the window, 10 pixels off the edge it would cross. In a client 200
    // wide, a popup 60 wide at x 170 would end at 230 and moves to 130. Right and bottom are
    // checked last, so they win when the popup is too large for the window.
    if (x < c.left) x = c.left + kPopupMargin;
    if (y < c.top) y = c.top + kPopupMargin;
    if (x + w > c.right) x = c.right - w - kPopupMargin;
    if (y + h > c.bottom) y = c.bottom - h - kPopupMargin;
    m_popup.MoveWindow(x, y, w, h);
    Invalidate();
    m_pLastHover = p;
}

void CChartWnd::OnMouseMove(UINT flags, CPoint point) {
    CChartWndBase::OnMouseMove(flags, point);
    if (TimeType(m_nType)) return;
    if ((m_nStyle & 16) && !m_bDragging)
        UpdatePopup(point);
    else
        m_popup.ShowWindow(SW_HIDE);
    // Ends the drag as soon as Ctrl or the button is up, even when the button was released outside
    // the window and OnLButtonUp never came.
    if (!(Held(VK_CONTROL) && (flags & MK_LBUTTON))) m_bDragging = false;
    if (!m_bDragging) return;
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0) return;
    if (m_nType == kChartPie3D) {
        // The mouse position across the window maps to 0 to 90: x 100 in a window 400 wide gives
        // 22.5. In the 3-D pie it sets thickness and flattening, elsewhere the two depth angles.
        m_series.SetPieThickness(90.0 / client.Width() * point.x);
        m_series.SetPieFlattening(90.0 / client.Height() * point.y);
    } else {
        m_scale.m_dXAngle = 90.0 / client.Width() * point.x;
        m_scale.m_dYAngle = 90.0 / client.Height() * point.y;
    }
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_CHART_VIEW_TURNED, 0, 0);
}

void CChartWnd::OnLButtonDown(UINT flags, CPoint point) {
    CChartWndBase::OnLButtonDown(flags, point);
    // A time chart can set the flag too, but OnMouseMove returns before using it.
    if (m_nType != kChartLine && m_nType != kChartPie && Held(VK_CONTROL)) m_bDragging = true;
}

void CChartWnd::OnLButtonUp(UINT flags, CPoint point) {
    CChartWndBase::OnLButtonUp(flags, point);
    m_bDragging = false;
}

// A double click on a point is reported as that point alone; elsewhere it goes on as an ordinary
// double click.
void CChartWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    CWnd* parent = GetParent();
    if (!parent) return;
    if (CDataPoint* p = HitTest(point)) {
        parent->SendMessage(WM_CHART_POINT_DBLCLK, reinterpret_cast<WPARAM>(p), 0);
        return;
    }
    ForwardToParent(WM_LBUTTONDBLCLK, flags, point);
}

// The control.

BEGIN_MESSAGE_MAP(CChartCtrl, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_CHART_POINT_TEXT, &CChartCtrl::OnPointText)
ON_MESSAGE(WM_CHART_POINT_DBLCLK, &CChartCtrl::OnPointDblClk)
ON_MESSAGE(WM_CHART_VIEW_TURNED, &CChartCtrl::OnViewTurned)
END_MESSAGE_MAP()

CChartCtrl::CChartCtrl() { m_legend.m_nPosition = 1; }

int CChartCtrl::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    const struct {
        // Held as a base reference, so the calls below reach the legend's own overrides of SetFont
        // and SetBkColor.
        CChartWndBase& window;
        UINT id;
    } children[] = {{m_chart, kPlotId}, {m_header, kHeaderId}, {m_footer, kFooterId}, {m_legend, kLegendId}};
    for (const auto& child : children) {
        // The children start empty; RecalcLayout places them when the control gets its WM_SIZE.
        child.window.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, child.id);
        child.window.SetFont(10, L"Arial", 0);
        child.window.SetTextColor(RGB(255, 255, 255));
        child.window.SetBkColor(RGB(0, 0, 0));
    }
    m_legend.SetMaxExtent(20, 10);
    return 0;
}

void CChartCtrl::SetBkColor(COLORREF colour) {
    m_chart.SetBkColor(colour);
    m_header.SetBkColor(colour);
    m_footer.SetBkColor(colour);
    m_legend.SetBkColor(colour);
}

void CChartCtrl::SetChartType(int code) {
    // The Set3D calls below do nothing for types without depth. Type 0 lets them through, whatever
    // the chart was before; the new type is stored only after them.
    m_nType = 0;
    if (code == kChartTimeLine) code = 16;
    if (code == kChartTimeArea) code = 17;
    if (code == kChartBars || code == kChartPie3D) {
        Set3DDepth(50);
        Set3DAngleX(50);
        Set3DAngleY(50);
        // 0x1E3 is automatic range, normal side, both grids and both kinds of ticks, without
        // kTickLabels. The other types leave the X style as it is.
        m_chart.m_scale.SetStyle(kAxisX | 0x1E3);
    } else {
        Set3DDepth(0);
        Set3DAngleX(0);
        Set3DAngleY(0);
    }
    int chartStyle = (code == kChartPie || code == kChartPie3D) ? kWithoutAxes : kWithAxes;
    int type = code;
    // Code 61, for example, becomes type 256 with chart style 0x101: axes plus the time line's
    // bit.
    if (TimeLineCode(code)) {
        chartStyle |= 0x100;
        type = kChartTimeLine;
    } else if (TimeAreaCode(code)) {
        chartStyle |= 0x200;
        type = kChartTimeArea;
    }
    m_chart.m_scale.SetStyle(kChartStyle | chartStyle);
    m_nType = type;
    // The series list gets the code and not the folded type, since only the code still tells 61
    // from 16.
    m_chart.SetType(code);
}

int CChartCtrl::AddSeries(const CString& name, COLORREF colour) {
    // Adding both together keeps legend entry and series at the same index.
    m_legend.AddSeriesEntry(name, colour);
    return m_chart.m_series.AddSeries(name, colour);
}

// Keeps the point legend in step with the first series. When a full window drops its oldest point,
// entry 0 goes too: A, B, C plus D leaves B, C, D. False means either that nothing scrolled or
// that the series does not exist, in which case no entry is added.
bool CChartCtrl::AddPoint(const CDataPoint& point, int series) {
    const bool timeType = TimeType(m_nType);
    const bool exists = series >= 0 && series < m_chart.m_series.GetSeriesCount();
    if (series == 0 && !timeType && exists) m_legend.AddPointEntry(point.m_strLabel, point.m_color);
    const bool scrolled = m_chart.m_series.AddPoint(point, series);
    if (series == 0 && scrolled && !timeType) m_legend.RemovePointEntry(0);
    m_chart.m_scale.m_nScrolled = scrolled ? 1 : 0;
    return scrolled;
}

void CChartCtrl::SetAxisRange(int axis, double minimum, double maximum) {
    C2DScale& scale = m_chart.m_scale;
    // Without this, the next Refresh would put the automatic range back over the fixed one.
    if (axis == kAxisX) scale.m_nXStyle &= ~kAutoRange;
    if (axis == kAxisY) scale.m_nYStyle &= ~kAutoRange;
    scale.SetRange(axis, minimum, maximum);
    if (m_chart.GetSafeHwnd()) m_chart.Invalidate();
}

void CChartCtrl::SetAxisStyle(int style) {
    // A style that names no axis means the Y axis; AutoRange reads it the same way.
    m_chart.m_scale.SetStyle((style & kAxisX) ? style : (style | kAxisY));
    if (style & kAutoRange) AutoRange(style);
}

// Line and area charts take the X range from the number of points, time charts from the data's
// bounds. Bars get theirs in Render, and the other types keep what they have.
void CChartCtrl::AutoRange(int style) {
    C2DScale& scale = m_chart.m_scale;
    const CDataSeriesArray& list = m_chart.m_series;
    if (style & kAxisX) {
        if (m_nType == kChartLine || m_nType == kChartArea) {
            // 38 points end at 37, rounded up to 40, with steps of 4 and 8. No points give a
            // negative end, which is replaced.
            double v = NiceNumber(list.GetMaxPointCount() - 1, 0);
            if (v < -kCtrlEpsilon) v = kLeastRangeEnd;
            scale.SetRange(kAxisX, 0, v);
            scale.SetSteps(kAxisX, v / 10, v / 5);
        } else if (TimeType(m_nType)) {
            double minimum = list.Bounds().minX, maximum = list.Bounds().maxX;
            // Bounds without data have their maximum below their minimum; the axis then stands at
            // the current time.
            if (maximum + kCtrlEpsilon < minimum) minimum = maximum = static_cast<double>(std::time(nullptr));
            scale.SetRange(kAxisX, minimum, maximum);
            scale.SetSteps(kAxisX, 1, 10);
        }
    } else {
        // The Y range starts at 0 whatever the smallest value is. A largest value of 37 gives 0 to
        // 40. Without data the maximum is the lowest double, so it is replaced before rounding.
        double m = list.Bounds().maxY;
        if (m < -kCtrlEpsilon) m = kLeastRangeEnd;
        const double v = NiceNumber(m, 0);
        scale.SetRange(kAxisY, 0, v);
        scale.SetSteps(kAxisY, v / 10, v / 5);
    }
}

void CChartCtrl::Set3DDepth(int pixels) {
    // Leaves bars, the 3-D pie and type 0, which SetChartType sets for the time of its own calls.
    if (m_nType == 1 || m_nType == 3 || m_nType == 4 || m_nType == 256 || m_nType == 512 || m_nType == 513) return;
    // Stored in one byte, so the depth has to be 0 to 255.
    m_chart.m_scale.m_nDepth = static_cast<unsigned char>(pixels);
    if (GetSafeHwnd()) m_chart.Invalidate();
}

void CChartCtrl::Set3DAngleX(double degrees) {
    if (m_nType == 1 || m_nType == 3 || m_nType == 4 || m_nType == 256 || m_nType == 512 || m_nType == 513) return;
    m_chart.m_scale.m_dXAngle = degrees;
    if (GetSafeHwnd()) m_chart.Invalidate();
}

void CChartCtrl::Set3DAngleY(double degrees) {
    if (m_nType == 1 || m_nType == 3 || m_nType == 4 || m_nType == 256 || m_nType == 512 || m_nType == 513) return;
    m_chart.m_scale.m_dYAngle = degrees;
    if (GetSafeHwnd()) m_chart.Invalidate();
}

// Cuts each rectangle from the whole client area. The legend comes first, since header, footer and
// plot are placed against it. With 400 pixels of height, no edge and a bottom legend of 20 + 20,
// the legend takes 360 to 400, the footer 320 to 360, the header 0 to 40 and the plot 40 to 320.
void CChartCtrl::RecalcLayout() {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    if (m_chart.m_nStyle & 1) client.DeflateRect(kEdge, kEdge);
    const int H = client.Height(), W = client.Width();
    const int tenth = H * 10 / 100, ninetieth = H * 90 / 100;
    m_rcHeader = m_rcFooter = m_rcLegend = m_rcChart = client;
    const bool side = m_nLegendPos == 2 || m_nLegendPos == 4;
    if (!m_bShowLegend) {
        m_rcLegend = CRect(0, 0, 0, 0);
    } else {
        CRect offered = client;
        // A legend at the side stands between header and footer, so it is offered only that
        // height.
        if (side) {
            if (m_bShowHeader) offered.top += tenth;
            if (m_bShowFooter) offered.bottom -= tenth;
        }
        CSize size = m_legend.CalcSize(offered);
        // A size of 0 means the entries do not fit; it gets no margin, so the legend stays empty.
        if (size.cx != 0) size.cx += 20;
        if (size.cy != 0) size.cy += 20;
        switch (m_nLegendPos) {
        case 0: m_rcLegend.bottom = size.cy; break;
        case 1: m_rcLegend.top = H - size.cy; break;
        case 2: m_rcLegend.right = size.cx; break;
        case 4: m_rcLegend.left = W - size.cx; break;
        default: break;
        }
        if (side) {
            if (m_bShowHeader) m_rcLegend.top = tenth;
            if (m_bShowFooter) m_rcLegend.bottom = ninetieth;
        }
    }
    if (!m_bShowHeader) {
        m_rcHeader = CRect(0, 0, 0, 0);
    } else if (m_bShowLegend && m_nLegendPos == 0) {
        m_rcHeader.top = m_rcLegend.bottom;
        m_rcHeader.bottom = m_rcLegend.bottom + tenth;
    } else {
        m_rcHeader.bottom = tenth;
    }
    if (!m_bShowFooter) {
        m_rcFooter = CRect(0, 0, 0, 0);
    } else if (m_bShowLegend && m_nLegendPos == 1) {
        m_rcFooter.top = m_rcLegend.top - tenth;
        m_rcFooter.bottom = m_rcLegend.top;
    } else {
        m_rcFooter.top = ninetieth;
    }
    if (m_bShowLegend) {
        switch (m_nLegendPos) {
        case 0: m_rcChart.top = m_rcLegend.bottom; break;
        case 1: m_rcChart.bottom = m_rcLegend.top; break;
        case 2: m_rcChart.left = m_rcLegend.right; break;
        case 4: m_rcChart.right = m_rcLegend.left; break;
        default: break;
        }
    }
    // These replace the limits set by a top or bottom legend, which is right because header and
    // footer lie on the plot's side of it.
    if (m_bShowHeader) m_rcChart.top = m_rcHeader.bottom;
    if (m_bShowFooter) m_rcChart.bottom = m_rcFooter.top;
    const struct {
        CWnd& window;
        const CRect& rect;
    } children[] = {{m_legend, m_rcLegend}, {m_header, m_rcHeader}, {m_footer, m_rcFooter}, {m_chart, m_rcChart}};
    for (const auto& child : children) {
        if (!child.window.GetSafeHwnd()) continue;
        // A part switched off is moved to an empty rectangle, not hidden. A new size for the plot
        // window renders it again through its OnSize.
        child.window.MoveWindow(&child.rect);
        child.window.ShowWindow(SW_SHOW);
    }
}

void CChartCtrl::Refresh() {
    // Setting each style again recalculates the axes that still have kAutoRange, which must happen
    // before Render uses the ranges.
    SetAxisStyle(kAxisX | m_chart.m_scale.GetStyle(kAxisX));
    SetAxisStyle(kAxisY | m_chart.m_scale.GetStyle(kAxisY));
    for (CWnd* child : {static_cast<CWnd*>(&m_chart), static_cast<CWnd*>(&m_header), static_cast<CWnd*>(&m_footer),
                        static_cast<CWnd*>(&m_legend)})
        if (child->GetSafeHwnd()) child->UpdateWindow();
    m_chart.Render();
    if (GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        // Sends the control its own size to run RecalcLayout again, as new entries can change the
        // legend's size.
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
}

// Repaints without rendering: the plot shows its last picture again. With `erase` the layout is
// done again as well.
void CChartCtrl::RedrawAll(bool erase) {
    for (CWnd* child : {static_cast<CWnd*>(&m_chart), static_cast<CWnd*>(&m_header), static_cast<CWnd*>(&m_footer),
                        static_cast<CWnd*>(&m_legend)})
        if (child->GetSafeHwnd()) child->Invalidate(erase);
    if (erase && GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
}

void CChartCtrl::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CChartCtrl::OnPaint() {
    CPaintDC dc(this);
    if (!(m_chart.m_nStyle & 1)) return;
    CRect client;
    GetClientRect(&client);
    // Drawn in the 2 pixels RecalcLayout keeps free of children for this style bit.
    dc.DrawEdge(&client, EDGE_SUNKEN, BF_RECT);
}

LRESULT CChartCtrl::OnPointText(WPARAM wParam, LPARAM lParam) {
    // Passes on the pointers as they are, so the control's parent writes straight into the plot
    // window's text.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_CHART_POINT_TEXT, wParam, lParam);
    return 0;
}

LRESULT CChartCtrl::OnPointDblClk(WPARAM wParam, LPARAM lParam) {
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_CHART_POINT_DBLCLK, wParam, lParam);
    return 0;
}

LRESULT CChartCtrl::OnViewTurned(WPARAM, LPARAM) {
    Refresh();
    return 0;
}

void CChartCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
    CWnd* parent = GetParent();
    if (!parent) return;
    // A mouse message carries coordinates of its receiver's client area, so the point goes through
    // screen coordinates to the parent's.
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(WM_LBUTTONDBLCLK, flags, MAKELPARAM(point.x, point.y));
}

void CChartCtrl::OnRButtonDown(UINT flags, CPoint point) {
    CWnd* parent = GetParent();
    if (!parent) return;
    ClientToScreen(&point);
    parent->ScreenToClient(&point);
    parent->SendMessage(WM_RBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}
