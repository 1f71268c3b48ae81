/*
 * Draws the chart's legend and a popup text box. The legend window owns two lists of entries, one
 * for points and one for series; an entry is a child window that paints its text and holds a small
 * marker window as its own child. Colours set on the legend pass down to the entries and from
 * there to the markers. For layout, the widest entry and the height of the first form one cell,
 * and the same fitting search serves both the size calculation and the placing at paint time.
 * Entries take the legend's font when they are made, so it has to be set before they are added.
 */
#include "levelsheet/chart/legend.h"

#include "levelsheet/chart/scale.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kMarkerWidth = 20;
constexpr int kMarkerHeight = 10;
constexpr int kTextIndent = 25;
constexpr int kLeastEntryPoints = 10;
constexpr UINT kMarkerId = 1010;

// At these two positions entries run down in columns; at the others they run across in rows.
bool Stacked(int position) { return position == 2 || position == 4; }

// Rounds the quotient up, so 7 entries in lines of 3 need (7 + 3 - 1) / 3 = 3 lines. A divisor of
// 0 gives 0 instead of a division fault.
int Ceil(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// The extent of r entries of size `cell` with half a cell between them.
int Extent(int r, int cell) { return cell / 2 * (r - 1) + cell * r; }

// The first count of entries along the stacking direction whose extent is
// below `room`; 0 when none.
int FittingCount(int c, int cell, int room) {
    int r = c;
    // The comparison is strict: an extent equal to the room does not fit.
    if (Extent(r, cell) < room) return r;
    // Seven cells of 20 in a room of 100 have an extent of 200, too much; g = 2 gives 3 + 1 = 4
    // with extent 110, and g = 3 gives 2 + 1 = 3 with extent 80, which fits. The loop must end,
    // because once g exceeds c the candidate is c itself each time, and a repeated candidate
    // returns 0.
    for (int g = 2;; ++g) {
        const int next = c / g + c % g;
        if (next == r) return 0;
        r = next;
        if (Extent(r, cell) < room) return r;
    }
}

int PenStyle(int lineStyle) {
    switch (lineStyle) {
    case 7: return PS_DASH;
    case 8: return PS_DOT;
    case 9: return PS_DASHDOT;
    case 10: return PS_DASHDOTDOT;
    default: return PS_SOLID;
    }
}

} // namespace

// The marker.

BEGIN_MESSAGE_MAP(CShape, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CShape::DrawShape(CDC* dc, const CRect& client) const {
    // The line goes first so that the shape covers its middle. Style 6 is drawn solid, 7 to 10
    // with the broken pens of PenStyle.
    if (m_nLineStyle >= 6 && m_nLineStyle <= 10) {
        CPen line(PenStyle(m_nLineStyle), 1, m_crOutline);
        CPen* old = dc->SelectObject(&line);
        // A broken pen fills its gaps with the DC's background colour, so that colour has to match
        // the legend.
        dc->SetBkColor(m_crBack);
        dc->MoveTo(0, client.Height() / 2);
        dc->LineTo(client.Width() - 1, client.Height() / 2);
        // The pen is a local object and must be out of the DC before it is destroyed at the end of
        // the block.
        dc->SelectObject(old);
    }
    CBrush brush(m_crFill);
    CPen pen(PS_SOLID, 1, m_crOutline);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    // Centres a shape 10 pixels wide: in a marker 20 wide, l is 5 and the square spans 5 to 14.
    // The vertical coordinates are fixed and count on a height of 10.
    const int l = (client.Width() - 10) / 2;
    switch (m_nShape) {
    case 0: {
        const POINT square[] = {{l, 0}, {l, 9}, {l + 9, 9}, {l + 9, 0}};
        dc->Polygon(square, 4);
        break;
    }
    case 1: dc->Ellipse(l, 0, l + 10, 10); break;
    case 2: {
        const POINT triangle[] = {{l + 4, 0}, {l, 9}, {l + 8, 9}};
        dc->Polygon(triangle, 3);
        break;
    }
    case 3: {
        const POINT diamond[] = {{l + 4, 1}, {l, 5}, {l + 4, 9}, {l + 8, 5}};
        dc->Polygon(diamond, 4);
        break;
    }
    case 4: {
        const POINT plus[] = {{l + 3, 0}, {l + 3, 3}, {l, 3},     {l, 6},     {l + 3, 6}, {l + 3, 9},
                              {l + 6, 9}, {l + 6, 6}, {l + 9, 6}, {l + 9, 3}, {l + 6, 3}, {l + 6, 0}};
        dc->Polygon(plus, 12);
        break;
    }
    default: break;
    }
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CShape::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawShape(&dc, client);
}

// The entries.

BEGIN_MESSAGE_MAP(CLegendText, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CLegendText::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The flag has to be set before the base call, because MFC runs PreSubclassWindow while the
    // window is being created. Otherwise that method would create the marker too, and the call
    // below would create it a second time.
    m_bCreated = true;
    if (!CStatic::Create(text, style, rect, parent, id)) return FALSE;
    m_shape.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, kMarkerId);
    Measure();
    return TRUE;
}

void CLegendText::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    // Only a control attached in some other way, such as by subclassing an existing window, gets
    // its marker here.
    if (m_bCreated) return;
    m_shape.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, this, kMarkerId);
    Measure();
}

int CLegendText::SetFont(int size, const CString& faceName, int style) {
    if (m_font) m_font->DeleteObject();
    if (!m_font) m_font = std::make_unique<CFont>();
    LOGFONT record{};
    // Entries have a least size of 10 points, so 8 gives 100 tenths of a point and 12 gives 120.
    record.lfHeight = std::max(size & 0xFF, kLeastEntryPoints) * 10;
    record.lfWeight = (style & 1) ? FW_BOLD : FW_NORMAL;
    record.lfItalic = (style & 2) ? 1 : 0;
    record.lfUnderline = (style & 4) ? 1 : 0;
    std::wcsncpy(record.lfFaceName, faceName.GetString(), 31);
    m_font->CreatePointFontIndirect(&record, nullptr);
    // The text is read from the window, so there is nothing to measure before one exists.
    if (GetSafeHwnd()) Measure();
    return 0;
}

COLORREF CLegendText::SetMarkerColor(COLORREF colour) {
    const COLORREF old = m_crMarker;
    m_crMarker = colour;
    m_shape.m_crFill = colour;
    return old;
}

COLORREF CLegendText::SetMarkerOutlineColor(COLORREF colour) {
    const COLORREF old = m_crMarkerOutline;
    m_crMarkerOutline = colour;
    m_shape.m_crOutline = colour;
    return old;
}

COLORREF CLegendText::SetTextColor(COLORREF colour) {
    const COLORREF old = m_crText;
    m_crText = colour;
    // The text colour also becomes the marker's outline, so a different outline has to be set
    // after this call.
    m_shape.m_crOutline = colour;
    return old;
}

COLORREF CLegendText::SetBkColor(COLORREF colour) {
    const COLORREF old = m_crBack;
    m_crBack = colour;
    m_shape.m_crBack = colour;
    return old;
}

void CLegendText::Measure() {
    CDC dc;
    CFont* old = m_font ? dc.SelectObject(m_font.get()) : nullptr;
    CString text;
    if (GetSafeHwnd()) GetWindowText(text);
    const CSize size = dc.GetTextExtent(text);
    // The added 25 pixels hold the marker, 20 wide, and a gap of 5 before the text.
    m_rcText = CRect(0, 0, static_cast<int>(size.cx) + kTextIndent, static_cast<int>(size.cy));
    if (old) dc.SelectObject(old);
}

void CLegendText::DrawEntry(CDC* dc) {
    dc->SetTextColor(m_crText);
    dc->SetBkColor(m_crBack);
    CFont* old = m_font ? dc->SelectObject(m_font.get()) : nullptr;
    // The rectangle is brought up to date first, because the fill, the window size and the marker
    // position below all depend on it.
    Measure();
    dc->FillSolidRect(&m_rcText, m_crBack);
    if (GetSafeHwnd()) {
        SetWindowPos(nullptr, 0, 0, m_rcText.Width(), m_rcText.Height(), SWP_NOMOVE | SWP_NOZORDER);
        // The marker is centred on the text height: with a height of 16 it starts at (16 - 10) / 2
        // = 3.
        if (m_shape.GetSafeHwnd())
            m_shape.MoveWindow(0, (m_rcText.Height() - kMarkerHeight) / 2, kMarkerWidth, kMarkerHeight);
    }
    CString text;
    if (GetSafeHwnd()) GetWindowText(text);
    dc->TextOut(kTextIndent, 0, text);
    if (old) dc->SelectObject(old);
}

void CLegendText::OnPaint() {
    CPaintDC dc(this);
    DrawEntry(&dc);
}

// The legend.

CSize LegendSize(int count, int a, int b, int position, const CRect& available, int maxWidth, int maxHeight) {
    const int aw = available.Width(), ah = available.Height();
    // A size of (0, 0) is the answer for no entries, no room or no fitting layout. Here a is the
    // cell width, b the cell height, and the two limits are percentages of the available area.
    if (count <= 0 || aw <= 0 || ah <= 0) return CSize(0, 0);
    if (Stacked(position)) {
        const int rows = FittingCount(count, b, ah);
        if (rows == 0) return CSize(0, 0);
        const int columns = Ceil(count, rows);
        const CSize size(Extent(columns, a), Extent(rows, b));
        // Six cells of 80 by 16 in an area of 400 by 200 fit in one column of 80 by 136. With a
        // limit of 20 percent the width may reach 400 * 20 / 100 = 80, so it is just accepted.
        return size.cx <= aw * maxWidth / 100 ? size : CSize(0, 0);
    }
    // The same six cells side by side would need 680 of 400, so the search settles on 3 columns of
    // extent 320. That makes 2 rows with a height of 8 + 32 = 40.
    const int columns = FittingCount(count, a, aw);
    if (columns == 0) return CSize(0, 0);
    const int rows = Ceil(count, columns);
    const CSize size(Extent(columns, a), Extent(rows, b));
    return size.cy <= ah * maxHeight / 100 ? size : CSize(0, 0);
}

BEGIN_MESSAGE_MAP(CLegendWnd, CChartWndBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

CLegendWnd::~CLegendWnd() { RemoveAllEntries(); }

// Size and face are kept for MakeEntry, which gives them to new entries with style 0. Entries
// already in the lists keep their font.
int CLegendWnd::SetFont(int size, const CString& faceName, int style) {
    m_nFontSize = size;
    m_strFace = faceName;
    return CChartWndBase::SetFont(size, faceName, style);
}

COLORREF CLegendWnd::SetBkColor(COLORREF colour) {
    for (auto* list : {&m_points, &m_series})
        for (auto& entry : *list)
            entry->SetBkColor(colour);
    return CChartWndBase::SetBkColor(colour);
}

void CLegendWnd::SetEntryTextColor(COLORREF colour) {
    // The base stores the colour so that entries made later start with it too; the loop then
    // updates the existing ones.
    CChartWndBase::SetTextColor(colour);
    for (auto* list : {&m_points, &m_series})
        for (auto& entry : *list)
            entry->SetTextColor(colour);
}

void CLegendWnd::SetSeriesEntryColor(COLORREF colour, int index) {
    if (index >= 0 && index < static_cast<int>(m_series.size())) m_series[static_cast<size_t>(index)]->SetMarkerColor(colour);
}

COLORREF CLegendWnd::GetSeriesEntryColor(int index) const {
    // An index out of range gives 0, which cannot be told apart from a black marker.
    return index >= 0 && index < static_cast<int>(m_series.size()) ? m_series[static_cast<size_t>(index)]->GetMarkerColor() : 0;
}

void CLegendWnd::SetPointEntryColor(COLORREF colour, int index) {
    if (index >= 0 && index < static_cast<int>(m_points.size())) m_points[static_cast<size_t>(index)]->SetMarkerColor(colour);
}

COLORREF CLegendWnd::GetPointEntryColor(int index) const {
    return index >= 0 && index < static_cast<int>(m_points.size()) ? m_points[static_cast<size_t>(index)]->GetMarkerColor() : 0;
}

std::unique_ptr<CLegendText> CLegendWnd::MakeEntry(const CString& text, COLORREF colour) {
    auto entry = std::make_unique<CLegendText>();
    // The font comes before Create, which measures the entry with it.
    entry->SetFont(m_nFontSize, m_strFace, 0);
    // The text is handed over only through the new window, so the legend's own window has to exist
    // before entries are added.
    if (GetSafeHwnd()) entry->Create(text, WS_CHILD | WS_VISIBLE | SS_CENTER, RECT{0, 0, 0, 0}, this, 0xFFFF);
    entry->SetBkColor(m_crBack);
    entry->SetMarkerOutlineColor(m_crText);
    entry->SetTextColor(m_crText);
    entry->SetMarkerColor(colour);
    entry->m_shape.m_nShape = 0;
    return entry;
}

void CLegendWnd::AddPointEntry(const CString& text, COLORREF colour) { m_points.push_back(MakeEntry(text, colour)); }

void CLegendWnd::AddSeriesEntry(const CString& text, COLORREF colour) { m_series.push_back(MakeEntry(text, colour)); }

void CLegendWnd::RemovePointEntry(int index) {
    if (index < 0 || index >= static_cast<int>(m_points.size())) return;
    auto& entry = m_points[static_cast<size_t>(index)];
    // The window is destroyed while its C++ object is still whole; the erase then deletes the
    // object, and later entries move down one index.
    if (entry->GetSafeHwnd()) entry->DestroyWindow();
    m_points.erase(m_points.begin() + index);
}

void CLegendWnd::RemoveAllEntries() {
    for (auto* list : {&m_points, &m_series}) {
        // Both lists are emptied this way, also from the destructor, so the child windows go
        // before the objects that serve them.
        for (auto& entry : *list)
            if (entry->GetSafeHwnd()) entry->DestroyWindow();
        list->clear();
    }
}

void CLegendWnd::SetMaxExtent(int widthPercent, int heightPercent) {
    // Only the low byte counts and is then capped at 100, so 150 gives 100 but 300 gives 44.
    m_nMaxWidth = std::min(widthPercent & 0xFF, 100);
    m_nMaxHeight = std::min(heightPercent & 0xFF, 100);
}

CLegendText* CLegendWnd::GetPointEntry(int index) const {
    return index >= 0 && index < static_cast<int>(m_points.size()) ? m_points[static_cast<size_t>(index)].get() : nullptr;
}

CSize CLegendWnd::CalcSize(const CRect& available) {
    SetDrawRect(available);
    const auto& shown = Shown();
    if (shown.empty()) return CSize(0, 0);
    int a = 0;
    for (const auto& entry : shown)
        a = std::max(a, entry->TextRect().Width());
    // One height stands for all rows, which relies on the entries being equally high.
    const int b = shown.front()->TextRect().Height();
    return LegendSize(static_cast<int>(shown.size()), a, b, m_nPosition, available, m_nMaxWidth, m_nMaxHeight);
}

void CLegendWnd::Arrange(const CRect& client) {
    const auto& shown = Shown();
    const int c = static_cast<int>(shown.size());
    if (c == 0) return;
    int a = 0;
    for (const auto& entry : shown)
        a = std::max(a, entry->TextRect().Width());
    const int b = shown.front()->TextRect().Height();
    const bool stacked = Stacked(m_nPosition);
    // Entries along the stacking direction; none fitting stops the arranging.
    const int along = FittingCount(c, stacked ? b : a, stacked ? client.Height() : client.Width());
    if (along == 0) return;
    const int across = Ceil(c, along);
    const int rows = stacked ? along : across, columns = stacked ? across : along;
    // The whole block is centred: 3 columns of 80 have an extent of 320, so in a client width of
    // 400 they start at 40.
    const int left = (client.Width() - Extent(columns, a)) / 2;
    const int top = (client.Height() - Extent(rows, b)) / 2;
    for (int i = 0; i < c; ++i) {
        // Stacked entries fill a column before the next one begins, the others fill a row. With
        // lines of 3, entry 3 lands in row 0, column 1 when stacked, and in row 1, column 0
        // otherwise.
        const int row = stacked ? i % rows : i / columns;
        const int column = stacked ? i / rows : i % columns;
        CLegendText& entry = *shown[static_cast<size_t>(i)];
        if (entry.GetSafeHwnd())
            entry.MoveWindow(left + column * (a + a / 2), top + row * (b + b / 2), entry.TextRect().Width(),
                             entry.TextRect().Height());
    }
}

void CLegendWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, m_crBack);
    // Only the places are set here; the entries are child windows and paint themselves.
    Arrange(client);
}

// The popup.

BEGIN_MESSAGE_MAP(CPopupWindow, CChartWndBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CPopupWindow::SetPopupText(const CString& text) {
    if (!GetSafeHwnd()) return;
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
    CDC dc;
    CFont* old = m_font ? dc.SelectObject(m_font.get()) : nullptr;
    CRect box(0, 0, 0, 0);
    dc.DrawText(text, &box, DT_CALCRECT);
    if (old) dc.SelectObject(old);
    // Adds 4 pixels left and right and 2 above and below, so a box of 60 by 14 becomes 68 by 18.
    box.InflateRect(4, 2);
    SetWindowPos(nullptr, 0, 0, box.Width(), box.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // The window text is the only store for the popup's text, and DrawPopup reads it back from
    // there.
    SetWindowText(text);
}

void CPopupWindow::DrawPopup(CDC* dc, const CRect& r) {
    // FillSolidRect also leaves m_crBack as the DC's background colour, so the text below is drawn
    // on the same colour.
    dc->FillSolidRect(&r, m_crBack);
    CFont* oldFont = m_font ? dc->SelectObject(m_font.get()) : nullptr;
    const COLORREF oldColour = dc->SetTextColor(m_crText);
    CString text;
    if (GetSafeHwnd()) GetWindowText(text);
    CRect textBox(r.left, r.top + 1, r.right, r.bottom);
    dc->DrawText(text, &textBox, DT_LEFT | DT_TOP);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen shade(PS_SOLID, 1, ChartDarker(m_crBack));
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    // Only this first pen selection is saved, as the later ones return the local pens. Putting it
    // back at the end frees all three for destruction.
    CPen* oldPen = dc->SelectObject(&black);
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.right - 1, r.bottom - 1);
    // LineTo leaves out its end point, so the line has to aim one pixel above the top to paint the
    // corner.
    dc->LineTo(r.right - 1, r.top - 1);
    // The darker line runs just inside the black one at the right and bottom, and the white one
    // follows the left and top, which makes the box look raised.
    dc->SelectObject(&shade);
    dc->MoveTo(r.right - 2, r.top + 1);
    dc->LineTo(r.right - 2, r.bottom - 2);
    dc->LineTo(r.left, r.bottom - 2);
    dc->SelectObject(&white);
    dc->MoveTo(r.left + 1, r.bottom - 3);
    dc->LineTo(r.left + 1, r.top + 1);
    dc->LineTo(r.right - 2, r.top + 1);
    dc->SelectObject(oldPen);
    dc->SetTextColor(oldColour);
    if (oldFont) dc->SelectObject(oldFont);
}

void CPopupWindow::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawPopup(&dc, client);
}
