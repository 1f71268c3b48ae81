/*
 * Paints the data series as lines, dots, bars, pies or areas, and leaves hit and label regions in
 * the points for finding them later. Draw stores the device context, scale and depth offsets in
 * members, then hands over to one method per chart type. The scale must have been drawn first,
 * because its plot rectangle and value mappings place everything here. Time areas can also reuse a
 * snapshot of the earlier picture, steered by flags the caller owns and a counter kept between
 * draws. DrawIcons is a separate step that takes its own device context and scale.
 */
#include "levelsheet/chart/dataseries.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr COLORREF kCentreMarker = RGB(255, 255, 0);
constexpr int kLineHit = 5;
constexpr int kIconShift = 32;
constexpr double kPieStart = 350;
constexpr double kOverdraw = 10;
constexpr double kPieEnd = 359.9;
constexpr int kPie3DMargin = 10;
constexpr double kPie3DThickness = 0.125;

// Regions outlive a draw, so the previous one is released before its replacement is created.
void SetRect(CRgn& region, int left, int top, int right, int bottom) {
    region.DeleteObject();
    region.CreateRectRgn(left, top, right, bottom);
}

void SetPolygon(CRgn& region, const std::vector<POINT>& corners) {
    region.DeleteObject();
    region.CreatePolygonRgn(corners.data(), static_cast<int>(corners.size()), ALTERNATE);
}

// The plot rectangle made square about its middle.
CRect Squared(const CRect& plot) {
    CRect r = plot;
    const int w = r.Width(), h = r.Height();
    // The difference is halved and taken from both sides, so an odd difference leaves one pixel
    // over: 101 by 100 stays as it is.
    if (w > h) r.DeflateRect((w - h) / 2, 0);
    if (h > w) r.DeflateRect(0, (h - w) / 2);
    return r;
}

// The middle of a slice as its label region: the signs of left and top tell
// the popup on which side of the slice to stand.
void SliceLabel(CRgn& region, const CRect& pie, double from, double to) {
    const CPoint m = PointAt(pie, (from + to) / 2);
    const CPoint centre = pie.CenterPoint();
    // With the centre at (100, 100) and the slice's middle at (80, 40), left is -80 and top is
    // -40. The other two edges are still the middle plus one, so the position itself can be read
    // from them.
    const int left = m.x > centre.x ? m.x : -m.x;
    const int top = m.y > centre.y ? m.y : -m.y;
    SetRect(region, left, top, m.x + 1, m.y + 1);
}

// One point per whole degree, with both ends cut down: 12.7 to 15.2 gives 12, 13, 14 and 15.
std::vector<POINT> Arc(const CRect& pie, double from, double to) {
    std::vector<POINT> points;
    for (int a = static_cast<int>(from); a <= static_cast<int>(to); ++a)
        points.push_back(PointAt(pie, a));
    return points;
}

} // namespace

// Angles are in degrees, clockwise from the top: in a 100 by 100 rectangle at the origin, 0 gives
// (50, 0) and 90 gives (100, 50). Width and height are scaled separately, so a flattened rectangle
// gives an ellipse, which DrawPie3D relies on.
CPoint PointAt(const CRect& rect, double angle) {
    const double theta = ChartRadians(90 - angle);
    const CPoint c = rect.CenterPoint();
    return CPoint(c.x + static_cast<int>(std::cos(theta) * rect.Width() / 2),
                  c.y - static_cast<int>(std::sin(theta) * rect.Height() / 2));
}

// A point whose X value is exactly 0 stands out from its series by its marker colour.
COLORREF CDataSeriesArray::MarkerColor(COLORREF seriesColour, const CDataPoint& point) {
    return point.m_dX == 0 ? kCentreMarker : seriesColour;
}

void CDataSeriesArray::Draw(CDC* dc, C2DScale* scale) {
    if (!dc || !scale) return;
    m_pDC = dc;
    m_pScale = scale;
    // Same formula and cut as the scale's own depth offsets, so bars lean by as many pixels as the
    // frame.
    m_dx = static_cast<int>(scale->m_nDepth * std::sin(ChartRadians(scale->m_dXAngle)));
    m_dy = static_cast<int>(scale->m_nDepth * std::sin(ChartRadians(scale->m_dYAngle)));
    switch (m_nType) {
    case kChartLine:
    case kChartTimeLine: DrawLines(); break;
    case kChartBars: DrawBars(); break;
    case kChartDots: DrawDots(); break;
    case kChartPie: DrawPie(); break;
    case kChartPie3D: DrawPie3D(); break;
    case kChartTimeArea:
    case kChartArea: DrawArea(); break;
    default: break;
    }
    m_pDC = nullptr;
}

// The outline comes from the pen the caller has selected; just the fill is set here.
void CDataSeriesArray::Marker(const CDataSeries& series, const CDataPoint& point, int x, int y) {
    CBrush brush(MarkerColor(series.m_color, point));
    CBrush* old = m_pDC->SelectObject(&brush);
    // The right and bottom bounds are exclusive, so -2 and +3 give a circle five pixels wide
    // centred on the point.
    m_pDC->Ellipse(x - 2, y - 2, x + 3, y + 3);
    // The brush is destroyed on return, and a GDI object must not be deleted while it is selected.
    m_pDC->SelectObject(old);
}

void CDataSeriesArray::DrawLines() {
    for (const auto& series : m_series) {
        if (series->GetPointCount() == 0) continue;
        CPen pen(PS_SOLID, 1, series->m_color);
        CBrush brush(series->m_color);
        CPen* oldPen = m_pDC->SelectObject(&pen);
        CBrush* oldBrush = m_pDC->SelectObject(&brush);
        std::vector<POINT> line;
        for (const auto& p : series->m_points) {
            const int x = m_pScale->XToPixel(p->m_dX), y = m_pScale->YToPixel(p->m_dY);
            line.push_back(POINT{x, y});
            // A time line leaves the regions of its points untouched.
            if (m_nType == kChartLine) {
                SetRect(p->m_hitRegion, x - kLineHit, y - kLineHit, x + kLineHit, y + kLineHit);
                SetRect(p->m_labelRegion, x - kLineHit, y - kLineHit, x + kLineHit, y + kLineHit);
            }
        }
        // The line goes first so that the markers lie on top. A lone point has no line and shows
        // as its marker.
        m_pDC->Polyline(line.data(), static_cast<int>(line.size()));
        for (size_t i = 0; i < line.size(); ++i)
            Marker(*series, *series->m_points[i], line[i].x, line[i].y);
        m_pDC->SelectObject(oldPen);
        m_pDC->SelectObject(oldBrush);
    }
}

void CDataSeriesArray::DrawDots() {
    for (const auto& series : m_series) {
        if (series->GetPointCount() == 0) continue;
        CPen pen(PS_SOLID, 1, series->m_color);
        CPen* oldPen = m_pDC->SelectObject(&pen);
        for (const auto& p : series->m_points) {
            const int x = m_pScale->XToPixel(p->m_dX), y = m_pScale->YToPixel(p->m_dY);
            Marker(*series, *p, x, y);
            // The region matches the marker's box exactly, so a dot is hit just where it is drawn.
            SetRect(p->m_hitRegion, x - 2, y - 2, x + 3, y + 3);
            SetRect(p->m_labelRegion, x - 2, y - 2, x + 3, y + 3);
        }
        m_pDC->SelectObject(oldPen);
    }
}

// Places bars by point index, not by m_dX: the bars of index i stand side by side around the X
// value i + 1.
void CDataSeriesArray::DrawBars() {
    const int n = GetSeriesCount(), c = GetMaxPointCount();
    if (n == 0 || c == 0) return;
    // A bar gets about half of its share of the width. With 600 pixels, 2 series and 5 points the
    // share is 60 and the bar is 30 wide.
    const int w = (m_pScale->m_rcPlot.Width() / n / c + 1) / 2;
    // One X unit less half the group. If a unit is 100 pixels, two bars of 30 start at 70, so the
    // group straddles the value one unit on.
    const int s0 = m_pScale->XToPixel(1) - n * w / 2 - m_pScale->XToPixel(0);
    for (int i = 0; i < c; ++i) {
        int offset = s0;
        for (const auto& series : m_series) {
            CDataPoint* p = series->GetPoint(i);
            // The offset has not moved yet, so the next series takes the place of a missing point.
            if (!p) continue;
            // A single series can colour its bars one by one; with several, the colour has to tell
            // the series apart.
            const COLORREF g = n == 1 ? p->m_color : series->m_color;
            CPen outline(PS_SOLID, 1, ChartHalf(g));
            CPen* oldPen = m_pDC->SelectObject(&outline);
            const int left = m_pScale->XToPixel(i) + offset, right = left + w;
            const int base = m_pScale->YToPixel(0) - 1, top = m_pScale->YToPixel(p->m_dY);
            CBrush front(ChartDarker(g));
            CBrush* oldBrush = m_pDC->SelectObject(&front);
            m_pDC->Rectangle(left, top, right, base);
            // Screen y grows downwards, so a negative value puts top below base. The label region
            // needs its edges in order.
            int labelTop = std::min(top, base);
            const int labelBottom = std::max(top, base);
            // When both edges meet, the region would be empty, so it is made one pixel high.
            while (labelBottom - labelTop <= 0)
                --labelTop;
            SetRect(p->m_labelRegion, left, labelTop, right, labelBottom);
            offset += w + 1;
            CBrush side(ChartDarker(ChartDarker(g)));
            // The result is ignored because oldBrush already holds the brush to restore.
            m_pDC->SelectObject(&side);
            const POINT sideFace[] = {{right, top}, {right + m_dx, top - m_dy}, {right + m_dx, base - m_dy}, {right, base}};
            m_pDC->Polygon(sideFace, 4);
            CBrush topBrush(g);
            m_pDC->SelectObject(&topBrush);
            const POINT topFace[] = {{left, top}, {right, top}, {right + m_dx, top - m_dy}, {left + m_dx, top - m_dy}};
            m_pDC->Polygon(topFace, 4);
            // The silhouette of front, top and side together, so a click on any of the three faces
            // finds the point.
            SetPolygon(p->m_hitRegion, {{left, base},
                                        {left, top},
                                        {left + m_dx, top - m_dy},
                                        {right + m_dx, top - m_dy},
                                        {right + m_dx, base - m_dy},
                                        {right, base}});
            m_pDC->SelectObject(oldBrush);
            m_pDC->SelectObject(oldPen);
        }
    }
}

// Collects the first series' points, smallest value first, and their sum. The pointers still
// belong to the series. On false the list may be partly filled, and both callers leave without
// drawing.
bool CDataSeriesArray::PieSlices(std::vector<CDataPoint*>& slices, double& total) const {
    const CDataSeries* first = GetSeries(0);
    if (!first || first->GetPointCount() == 0) return false;
    total = 0;
    for (const auto& p : first->m_points) {
        // One negative value rejects the whole pie, as it has no share of a circle.
        if (p->m_dY < 0) return false;
        total += p->m_dY;
        slices.push_back(p.get());
    }
    // The callers divide by total, so a sum of zero must not get through.
    if (total <= 0) return false;
    // Stable, so equal values keep their order and do not swap places between draws.
    std::stable_sort(slices.begin(), slices.end(),
                     [](const CDataPoint* a, const CDataPoint* b) { return a->m_dY < b->m_dY; });
    return true;
}

void CDataSeriesArray::DrawPie() {
    std::vector<CDataPoint*> slices;
    double total = 0;
    if (!PieSlices(slices, total)) return;
    const CRect pie = Squared(m_pScale->m_rcPlot);
    CPoint start = PointAt(pie, kPieStart);
    double u = 0;
    for (CDataPoint* p : slices) {
        const double from = u;
        u += p->m_dY / total * 360;
        // The drawn slice runs kOverdraw degrees past its end while the next starts at the true
        // end, so neighbours overlap instead of leaving a gap. Values 1 and 3 end at 90 and 360:
        // the first is drawn to 100, the second stops at 360. kPieEnd allows for a sum that rounds
        // to just under 360.
        const double end = u >= kPieEnd ? u : u + kOverdraw;
        const CPoint stop = PointAt(pie, end);
        CPen outline(PS_SOLID, 1, ChartHalf(p->m_color));
        CBrush fill(p->m_color);
        CPen* oldPen = m_pDC->SelectObject(&outline);
        CBrush* oldBrush = m_pDC->SelectObject(&fill);
        m_pDC->Pie(pie.left, pie.top, pie.right, pie.bottom, start.x, start.y, stop.x, stop.y);
        m_pDC->SelectObject(oldPen);
        m_pDC->SelectObject(oldBrush);
        // The hit region uses the true angles without the overrun, so a click near a border goes
        // to the right slice.
        std::vector<POINT> hit = Arc(pie, from, u);
        hit.push_back(pie.CenterPoint());
        SetPolygon(p->m_hitRegion, hit);
        SliceLabel(p->m_labelRegion, pie, from, u);
        start = PointAt(pie, u);
    }
}

// Paints in three passes over the same slices: the lower ellipse, then the front wall with the hit
// regions, then the upper ellipse with its edges and label regions. Later passes cover earlier
// ones, so the order matters.
void CDataSeriesArray::DrawPie3D() {
    std::vector<CDataPoint*> slices;
    double total = 0;
    if (!PieSlices(slices, total)) return;
    CRect pie = Squared(m_pScale->m_rcPlot);
    pie.DeflateRect(kPie3DMargin, kPie3DMargin);
    // Taken from the top and again from the bottom: at 25 percent a pie 200 high loses 50 twice
    // and ends up 100 high.
    const int flat = static_cast<int>(pie.Height() * m_dPieFlattening / 100);
    pie.DeflateRect(0, flat);
    // At 100 percent the thickness is an eighth of the width: 25 pixels for a pie 200 wide.
    const int t = static_cast<int>(pie.Width() * kPie3DThickness * m_dPieThickness / 100);
    pie.OffsetRect(0, t / 2);
    // From 90 to 270 degrees, clockwise from the top, is the lower half of the ellipse, the half
    // that faces the viewer.
    auto front = [](double a) { return a >= 90 && a <= 270; };
    for (int pass = 0; pass < 3; ++pass) {
        // Both are reset for each pass, so the slices come out at the same angles each time.
        CPoint start = PointAt(pie, kPieStart);
        double u = 0;
        for (CDataPoint* p : slices) {
            const double from = u;
            u += p->m_dY / total * 360;
            const double end = u >= kPieEnd ? u : u + kOverdraw;
            const CPoint stop = PointAt(pie, end);
            // The wall is built from narrow pieces, so its outline takes the fill colour to hide
            // the joints.
            CPen outline(PS_SOLID, 1, pass == 1 ? p->m_color : ChartHalf(p->m_color));
            CBrush fill(p->m_color);
            CPen* oldPen = m_pDC->SelectObject(&outline);
            CBrush* oldBrush = m_pDC->SelectObject(&fill);
            if (pass == 1) {
                // The wall below the front half of the slice's arc.
                std::vector<POINT> wall;
                for (int a = static_cast<int>(from); a <= static_cast<int>(u); ++a) {
                    if (!front(a)) continue;
                    // The last piece is cut at the slice's own end: with u = 123.4 the piece from
                    // 123 stops at 123.4.
                    const CPoint at = PointAt(pie, a), next = PointAt(pie, std::min<double>(a + 1, u));
                    const POINT quad[] = {{at.x, at.y}, {next.x, next.y}, {next.x, next.y + t}, {at.x, at.y + t}};
                    m_pDC->Polygon(quad, 4);
                    wall.push_back(at);
                }
                std::vector<POINT> hit = Arc(pie, from, u);
                // Added backwards, so the outline carries on from the end of the arc instead of
                // jumping to its start.
                for (auto it = wall.rbegin(); it != wall.rend(); ++it)
                    hit.push_back(POINT{it->x, it->y + t});
                hit.push_back(pie.CenterPoint());
                SetPolygon(p->m_hitRegion, hit);
            } else {
                m_pDC->Pie(pie.left, pie.top, pie.right, pie.bottom, start.x, start.y, stop.x, stop.y);
                if (pass == 2 && front(from)) {
                    m_pDC->MoveTo(start.x, start.y);
                    // LineTo leaves out its end point, hence the extra pixel.
                    m_pDC->LineTo(start.x, start.y + t + 1);
                }
                if (pass == 2) SliceLabel(p->m_labelRegion, pie, from, u);
            }
            m_pDC->SelectObject(oldPen);
            m_pDC->SelectObject(oldBrush);
            start = PointAt(pie, u);
        }
        if (pass == 1) pie.OffsetRect(0, -t);
    }
}

// Plain areas are drawn whole each time. A time area may instead reuse the snapshot, shifted or
// squeezed to the left, and add just the newest segment of each series at the right.
void CDataSeriesArray::DrawArea() {
    const bool timeArea = m_nType == kChartTimeArea;
    const bool incremental = timeArea && m_pIncremental && *m_pIncremental;
    // Without a flag to consult, each draw counts as a full one.
    const bool fullRedraw = !m_pFullRedraw || *m_pFullRedraw;
    const CRect& plot = m_pScale->m_rcPlot;
    const int base = m_pScale->YToPixel(0) - 1;
    // Pixels between the last two points of the first series: the width of the strip that is new.
    // It stays 0 with fewer than two points.
    int d = 0;
    if (const CDataSeries* first = GetSeries(0); first && first->GetPointCount() >= 2)
        d = m_pScale->XToPixel(first->GetPoint(first->GetPointCount() - 1)->m_dX) -
            m_pScale->XToPixel(first->GetPoint(first->GetPointCount() - 2)->m_dX);
    const bool whole = !timeArea || (!incremental && (fullRedraw || m_nPartialDraws >= 2));
    if (timeArea && m_pSnapshot) {
        // Copies the old picture moved left by d pixels, which frees the strip for the new
        // segment. The other branch squeezes the whole picture into the same width.
        if (incremental)
            m_pDC->BitBlt(plot.left + 1, plot.top, plot.Width() - d - 1, plot.Height(), m_pSnapshot, d + 1, 0, SRCCOPY);
        else if (!whole)
            m_pDC->StretchBlt(plot.left, plot.top, plot.Width() - d - 1, plot.Height(), m_pSnapshot, 0, 0,
                              plot.Width(), plot.Height(), SRCCOPY);
    }
    for (const auto& series : m_series) {
        const int count = series->GetPointCount();
        if (count == 0) continue;
        CPen pen(PS_SOLID, 1, series->m_color);
        CBrush brush(series->m_color);
        CPen* oldPen = m_pDC->SelectObject(&pen);
        CBrush* oldBrush = m_pDC->SelectObject(&brush);
        std::vector<POINT> points;
        for (int j = 0; j < count; ++j) {
            const CDataPoint* p = series->GetPoint(j);
            // A time area places points by their X value, other areas by index.
            points.push_back(POINT{m_pScale->XToPixel(timeArea ? p->m_dX : j), m_pScale->YToPixel(p->m_dY)});
        }
        if (whole) {
            std::vector<POINT> polygon;
            // A single point has no extent, so it is drawn as a flat strip reaching to the right
            // edge of the plot.
            if (count == 1) {
                polygon = {{points[0].x + 1, base}, points[0], {plot.right - 1, points[0].y}, {plot.right - 1, plot.bottom}};
            } else {
                polygon.push_back(POINT{points[0].x + 1, base});
                for (int j = 0; j < count; ++j) {
                    POINT at = points[static_cast<size_t>(j)];
                    // The first and last points move one pixel inwards, in step with the base
                    // corners added before and after the loop.
                    if (j == 0) ++at.x;
                    if (j == count - 1) --at.x;
                    polygon.push_back(at);
                }
                polygon.push_back(POINT{points.back().x - 1, base});
            }
            // The whole area belongs to the series' first point, so a hit anywhere in it reports
            // that point.
            if (!timeArea) {
                SetPolygon(series->GetPoint(0)->m_hitRegion, polygon);
                SetPolygon(series->GetPoint(0)->m_labelRegion, polygon);
            }
            m_pDC->Polygon(polygon.data(), static_cast<int>(polygon.size()));
        } else if (count >= 2) {
            const POINT a = points[points.size() - 2], b = points.back();
            // Starts one pixel early, so it overlaps the copied picture and leaves no seam.
            const POINT segment[] = {{a.x - 1, a.y}, b, {b.x, base}, {a.x - 1, base}};
            m_pDC->Polygon(segment, 4);
            CPen half(PS_SOLID, 1, ChartHalf(series->m_color));
            m_pDC->SelectObject(&half);
            m_pDC->MoveTo(a.x - 1, a.y);
            m_pDC->LineTo(b.x, b.y);
            // The darker pen is about to go out of scope, so the series pen takes its place first.
            m_pDC->SelectObject(&pen);
        }
        if (!incremental && m_nPartialDraws < 2) {
            CPen half(PS_SOLID, 1, ChartHalf(series->m_color));
            m_pDC->SelectObject(&half);
            if (count == 1) {
                m_pDC->MoveTo(points[0].x, points[0].y);
                m_pDC->LineTo(plot.right, points[0].y);
            } else {
                m_pDC->Polyline(points.data(), count);
            }
        }
        m_pDC->SelectObject(oldPen);
        m_pDC->SelectObject(oldBrush);
    }
    // A whole draw sets the counter to 1 and a squeezed one raises it to 2, which makes the next
    // such draw whole again. Incremental draws leave both the counter and the caller's flag alone.
    if (timeArea && !incremental) {
        if (whole) {
            m_nPartialDraws = 1;
            if (m_pFullRedraw) *m_pFullRedraw = false;
        } else {
            ++m_nPartialDraws;
        }
    }
}

void CDataSeriesArray::DrawIcons(CDC* dc, C2DScale* scale) {
    if (!dc || !scale) return;
    const bool timeX = m_nType == kChartTimeLine || m_nType == kChartTimeArea;
    const bool incremental = m_nType == kChartTimeArea && m_pIncremental && *m_pIncremental;
    for (const auto& series : m_series) {
        const int count = series->GetPointCount();
        // An incremental draw adds one segment, so just its two end points are visited; max covers
        // a series with a single point.
        for (int j = incremental ? std::max(0, count - 2) : 0; j < count; ++j) {
            const CDataPoint* p = series->GetPoint(j);
            if (!p->m_hIcon) continue;
            // DrawIcon takes the upper left corner, so the icon starts kIconShift pixels left of
            // the point and hangs down from its height.
            dc->DrawIcon(scale->XToPixel(timeX ? p->m_dX : j) - kIconShift, scale->YToPixel(p->m_dY), p->m_hIcon);
        }
    }
}
