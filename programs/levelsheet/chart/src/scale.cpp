/*
 * Maps chart values to pixels and paints titles, labels, frame, grid and ticks around a plot. Draw
 * works in a fixed order: Measure takes margins out of m_rcPlot and picks the label steps, then
 * the rest is painted against the rectangle that is left. XToPixel and YToPixel read that
 * rectangle, so their answers shift while margins are being taken and settle before the frame is
 * drawn. Ranges, steps, styles and formats must be set before Draw, because they decide how much
 * room the text needs. The caller gets the reduced rectangle back, and series drawn afterwards use
 * the same mappings.
 */
#include "levelsheet/chart/scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <cwchar>
#include <limits>

namespace {

constexpr double kScaleEpsilon = std::numeric_limits<double>::epsilon();
// A label value this close to the range's end is the end.
constexpr double kLabelSlack = 1e-9;
constexpr int kTickLength = 5;
constexpr int kLabelGap = 10;
constexpr double kYLabelSpacing = 1.5;
constexpr int kTimeMark = 5;

} // namespace

// Brackets the size of value between neighbours in 1 to 10 times a power of ten. Mode 1 picks the
// neighbour towards minus infinity, mode 0 the one towards plus infinity. For 37 the bracket is 30
// to 40, so mode 1 gives 30 and mode 0 gives 40; for -37 they give -40 and -30.
double NiceNumber(double value, int mode) {
    const double a = std::fabs(value);
    // Zero fits no power of ten: without this exit the first loop would keep dividing until the
    // candidates underflowed.
    if (a == 0) return 0;
    std::array<double, 10> candidates{};
    for (int i = 0; i < 10; ++i)
        candidates[static_cast<size_t>(i)] = i + 1;
    while (candidates.front() > a)
        for (double& c : candidates)
            c /= 10;
    while (candidates.back() < a)
        for (double& c : candidates)
            c *= 10;
    // The search works on the magnitude, and for a negative value the larger magnitude is the
    // lower number, so the mode is swapped.
    const int effective = value > 0 ? mode : 1 - mode;
    double result = 0;
    for (size_t i = 0; i + 1 < candidates.size(); ++i) {
        if (candidates[i] <= a && a <= candidates[i + 1]) {
            result = effective == 1 ? candidates[i] : candidates[i + 1];
            break;
        }
    }
    return value < 0 ? -result : result;
}

// The pen exists from the start, so Draw can select it even if SetAxisColor is never called.
C2DScale::C2DScale() { m_axisPen.CreatePen(PS_SOLID, 1, m_crAxis); }

void C2DScale::SetRange(int axis, double minimum, double maximum) {
    if (axis == kAxisX) {
        m_dXMin = minimum;
        m_dXMax = maximum;
    } else if (axis == kAxisY) {
        // The outgoing Y range is remembered, so these copies must come before the new limits are
        // stored. X keeps no such history.
        m_dPrevYMin = m_dYMin;
        m_dPrevYMax = m_dYMax;
        m_dYMin = minimum;
        m_dYMax = maximum;
    }
}

void C2DScale::SetSteps(int axis, double minor, double major) {
    if (axis == kAxisX) {
        m_dXMinor = minor;
        m_dXMajor = major;
    } else if (axis == kAxisY) {
        m_dYMinor = minor;
        m_dYMajor = major;
    }
}

// The value says itself which style it replaces: an axis bit, or a negative sign for the chart
// style. That marker is stripped before storing. X is tested first, so a value with both axis bits
// goes to X.
void C2DScale::SetStyle(int style) {
    if (style & kAxisX)
        m_nXStyle = style & ~kAxisX;
    else if (style & kAxisY)
        m_nYStyle = style & ~kAxisY;
    else if (style < 0)
        m_nChartStyle = style & ~kChartStyle;
    // Reached after whichever branch ran, so on a time axis even a Y style call resets the X
    // format. A different time format has to be set with SetFormat after the last SetStyle.
    if (TimeAxis()) m_strXFormat = L"%H:%M:%S";
}

// The axis marker is not part of the result, so it must be added again before the value goes back
// into SetStyle. An unknown axis gives 0, the same as an empty style.
int C2DScale::GetStyle(int axis) const {
    if (axis == kAxisX) return m_nXStyle;
    if (axis == kAxisY) return m_nYStyle;
    if (axis == kChartStyle) return m_nChartStyle;
    return 0;
}

void C2DScale::SetTitle(int axis, const CString& text) {
    if (axis == kAxisX) m_strXTitle = text;
    if (axis == kAxisY) m_strYTitle = text;
}

void C2DScale::SetFormat(int axis, const CString& format) {
    if (axis == kAxisX) m_strXFormat = format;
    if (axis == kAxisY) m_strYFormat = format;
}

void C2DScale::SetAxisColor(COLORREF colour) {
    // A CPen wraps one GDI handle at a time, so the old pen is released before the new one is
    // created.
    m_axisPen.DeleteObject();
    m_axisPen.CreatePen(PS_SOLID, 1, colour);
    m_crAxis = colour;
}

// Prints seconds since the epoch in the machine's local time zone. A null format, a time that
// cannot be converted, or text that does not fit in 128 wide characters with its terminator gives
// an empty string.
CString C2DScale::FormatTime(std::int64_t seconds, const wchar_t* format) {
    if (!format) return CString();
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return CString();
    wchar_t buffer[128] = {};
    if (std::wcsftime(buffer, 128, format, &local) == 0) return CString();
    return CString(buffer);
}

// Sideways offset of the back wall in whole pixels, fraction cut off: a depth of 20 at 45 degrees
// is 14.14 and gives 14. XToPixel subtracts the uncut value instead.
int C2DScale::DepthX() const { return static_cast<int>(m_nDepth * std::sin(ChartRadians(m_dXAngle))); }
int C2DScale::DepthY() const { return static_cast<int>(m_nDepth * std::sin(ChartRadians(m_dYAngle))); }

// The minimum lands on the left edge and the maximum on the right edge less the depth. With left
// 50, width 400, no depth and a range of 0 to 10, the value 2.5 gives 50 + 400 / 10 * 2.5 = 150.
// Values outside the range are not clamped.
int C2DScale::XToPixel(double x) const {
    const double span = m_dXMax - m_dXMin;
    if (span == 0) return m_rcPlot.left;
    return m_rcPlot.left +
           static_cast<int>((m_rcPlot.Width() - m_nDepth * std::sin(ChartRadians(m_dXAngle))) / span * (x - m_dXMin));
}

int C2DScale::YToPixel(double y) const {
    // Taken as minimum less maximum, so it is negative and larger values move up the screen. With
    // bottom 300, height 200, no depth and a range of 0 to 50, the value 25 gives 200 / -50 * 25 +
    // 300 = 200.
    const double span = m_dYMin - m_dYMax;
    if (span == 0) return m_rcPlot.bottom;
    return static_cast<int>((m_rcPlot.Height() - m_nDepth * std::sin(ChartRadians(m_dYAngle))) / span * (y - m_dYMin) +
                            m_rcPlot.bottom);
}

// The format has to suit the kind of axis: a time pattern on a time axis, otherwise a printf
// pattern that takes one double.
CString C2DScale::FormatX(double x) const {
    if (TimeAxis()) return FormatTime(static_cast<std::int64_t>(x), m_strXFormat);
    CString text;
    text.Format(m_strXFormat, x);
    return text;
}

CString C2DScale::FormatY(double y) const {
    CString text;
    text.Format(m_strYFormat, y);
    return text;
}

// Smallest multiple of kTimeMark that is not below the fitted label step: 1 gives 5, 8 gives 10.
// Labels and grid both use it, so their marks coincide.
double C2DScale::TimeStep() const {
    double k = kTimeMark;
    while (k < m_dXLabelStep)
        k += kTimeMark;
    return k;
}

// Starts from the finest label step and doubles it until the labels fit. It measures through
// XToPixel and YToPixel, so the margins must already be out of m_rcPlot.
void C2DScale::FitLabelSteps(int widest, int height) {
    const double xSpan = m_dXMax - m_dXMin;
    m_dXLabelStep = TimeAxis() ? 1 : m_dXMajor;
    auto xCount = [&] { return m_dXLabelStep > 0 ? std::trunc(xSpan / m_dXLabelStep) : 0; };
    // With 400 pixels for 0 to 100, a step of 10 and labels 60 wide, 10 intervals need 600, so the
    // step becomes 20 and 5 intervals need 300. The test on n ends the loop once the step exceeds
    // the range, and covers a step of zero.
    for (double n = xCount(); XToPixel(m_dXMax) - XToPixel(m_dXMin) < widest * n && n > 0; n = xCount())
        m_dXLabelStep *= 2;
    const double ySpan = m_dYMax - m_dYMin;
    m_dYLabelStep = m_dYMajor;
    auto yCount = [&] { return m_dYLabelStep > 0 ? std::trunc(ySpan / m_dYLabelStep) : 0; };
    for (double n = yCount(); YToPixel(m_dYMin) - YToPixel(m_dYMax) < height * kYLabelSpacing * n && n > 0;
         n = yCount())
        m_dYLabelStep *= 2;
}

// Finds the widest label on each axis by formatting the values at the unthinned step, then takes
// the margins from m_rcPlot. The sizes go back to Draw, which hands them to DrawLabels.
void C2DScale::Measure(int& wX, int& hX, int& wY, int& hY, int& titleHeight) {
    wX = hX = wY = hY = 0;
    const double xStep = TimeAxis() ? 1 : m_dXMajor;
    if (xStep > 0)
        for (double x = m_dXMin; x <= m_dXMax; x += xStep) {
            const CSize size = m_pDC->GetTextExtent(FormatX(x));
            wX = std::max(wX, static_cast<int>(size.cx));
            hX = size.cy;
        }
    // Repeated addition can overshoot the end: three steps of 0.1 give slightly more than 0.3. The
    // slack still counts that value as the last label.
    if (m_dYMajor > 0)
        for (double y = m_dYMin; y < m_dYMax || std::fabs(y - m_dYMax) <= kLabelSlack; y += m_dYMajor) {
            const CSize size = m_pDC->GetTextExtent(FormatY(y));
            wY = std::max(wY, static_cast<int>(size.cx));
            hY = size.cy;
        }
    const bool yLabels = (m_nYStyle & kTickLabels) != 0, xLabels = (m_nXStyle & kTickLabels) != 0;
    const bool xNormal = (m_nXStyle & kNormalSide) != 0, yNormal = (m_nYStyle & kNormalSide) != 0;
    // Besides the column for the Y labels, half an X label is kept free on the opposite side,
    // because the label at the end of the X axis is centred on that end and sticks out.
    if (yLabels) {
        if (yNormal) {
            m_rcPlot.left += hY + wY;
            m_rcPlot.right -= wX / 2;
        } else {
            m_rcPlot.right -= hY + wY;
            m_rcPlot.left += wX / 2;
        }
    } else if (xLabels) {
        m_rcPlot.left += wX / 2;
        m_rcPlot.right -= wX / 2;
    }
    // Titles take their own margins, and the Y title is centred with YToPixel, so this call sits
    // before the top and bottom margins are taken.
    DrawTitles(titleHeight);
    if (xNormal) {
        m_rcPlot.bottom -= 2 * hX;
        if (yLabels) m_rcPlot.top += hY;
    } else {
        if (yLabels) m_rcPlot.bottom -= hY;
        m_rcPlot.top += 2 * hX;
    }
    FitLabelSteps(wX, hY);
}

// Paints each title and removes its strip from the plot. titleHeight reports the Y title's height,
// or 0 without one, and DrawLabels uses it to place the Y labels beside the title.
void C2DScale::DrawTitles(int& titleHeight) {
    titleHeight = 0;
    if (!m_strYTitle.IsEmpty()) {
        CFont* old = m_pTitleFont ? m_pDC->SelectObject(m_pTitleFont) : nullptr;
        const CSize size = m_pDC->GetTextExtent(m_strYTitle);
        titleHeight = size.cy;
        const int top = YToPixel(m_dYMax) + (m_rcPlot.Height() - static_cast<int>(size.cx)) / 2;
        CRect box;
        if (m_nYStyle & kNormalSide) {
            // Width and height of the text are swapped, since this title runs along the vertical
            // axis.
            box = CRect(7, top, 7 + size.cy, top + size.cx);
            m_rcPlot.left += 2 * size.cy - 7;
        } else {
            const int left = m_rcInitial.Width() - size.cy - 5;
            box = CRect(left, top, left + size.cy, top + size.cx);
            m_rcPlot.right -= 2 * size.cy;
        }
        m_pDC->DrawText(m_strYTitle, &box, DT_SINGLELINE | DT_BOTTOM);
        (void)old;
        // The X title below and the labels later are measured and drawn in the selected font, so
        // the label font goes back in here.
        if (m_pLabelFont) m_pDC->SelectObject(m_pLabelFont);
    }
    if (!m_strXTitle.IsEmpty()) {
        const CSize size = m_pDC->GetTextExtent(m_strXTitle);
        const int left = m_rcPlot.left + (m_rcPlot.Width() - static_cast<int>(size.cx)) / 2;
        CRect box;
        if (m_nXStyle & kNormalSide) {
            box = CRect(left, m_rcPlot.Height() - size.cy, left + size.cx, m_rcPlot.Height());
            m_rcPlot.bottom -= 2 * size.cy;
        } else {
            box = CRect(left, 10, left + size.cx, 10 + size.cy);
            m_rcPlot.top += 2 * size.cy;
        }
        m_pDC->DrawText(m_strXTitle, &box, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
    }
}

// Draws a label unless it comes within kLabelGap of the one before. With labels 40 wide centred on
// 100 and 130, the first ends at 120 and the second would start at 110, so the second is dropped.
void C2DScale::DrawXLabel(double x, int row, int shift, CRect& previous) {
    const CString text = FormatX(x);
    const CSize size = m_pDC->GetTextExtent(text);
    const int centre = XToPixel(x) + shift;
    CRect box(centre - size.cx / 2, row, centre - size.cx / 2 + size.cx, row + size.cy);
    if (previous.right + kLabelGap < box.left) {
        m_pDC->DrawText(text, &box, DT_SINGLELINE | DT_CENTER);
        previous = box;
    } else {
        // After a dropped label the next is compared with an empty box at 0, so it needs just a
        // left edge beyond the gap.
        previous = CRect(0, 0, 0, 0);
    }
}

void C2DScale::DrawLabels(int wX, int hX, int wY, int hY, int titleHeight) {
    const bool xLabels = (m_nXStyle & kTickLabels) != 0, yLabels = (m_nYStyle & kTickLabels) != 0;
    const bool xNormal = (m_nXStyle & kNormalSide) != 0, yNormal = (m_nYStyle & kNormalSide) != 0;
    // Without labels a small gap is still taken on the X axis side. It changes m_rcPlot, so
    // DrawFrame has to run after this method.
    if (!xLabels && !yLabels) {
        if (xNormal)
            m_rcPlot.bottom -= kLabelGap;
        else
            m_rcPlot.top += kLabelGap;
        return;
    }
    if (xLabels) {
        const int row = xNormal ? m_rcPlot.bottom + hX / 2 + 3 : m_rcPlot.top - 3 - static_cast<int>(1.5 * hX);
        // An axis on the far side runs along the back edge, so its labels shift by the depth.
        const int shift = xNormal ? 0 : DepthX();
        CRect previous(0, 0, 0, 0);
        if (!TimeAxis()) {
            if (m_dXLabelStep > 0)
                for (double x = m_dXMin; x <= m_dXMax + kLabelSlack; x += m_dXLabelStep)
                    DrawXLabel(x, row, shift, previous);
        } else {
            const double k = TimeStep();
            // First multiple of k inside the range: a minimum of 1003 with k = 5 starts at 1005.
            double mark = std::ceil(m_dXMin / k) * k;
            if (m_nScrolled) {
                for (; mark <= m_dXMax; mark += k)
                    DrawXLabel(mark, row, shift, previous);
            } else {
                DrawXLabel(m_dXMin, row, shift, previous);
                // When the minimum is itself a multiple of k it has just been labelled, so the
                // first mark moves on.
                if (mark <= m_dXMin) mark += k;
                const CSize last = m_pDC->GetTextExtent(FormatX(m_dXMax));
                const int lastLeft = XToPixel(m_dXMax) + shift - static_cast<int>(last.cx) / 2;
                for (; mark < m_dXMax; mark += k) {
                    const CSize size = m_pDC->GetTextExtent(FormatX(mark));
                    // The label at the end of the range takes priority: marks stop as soon as one
                    // would crowd it.
                    if (XToPixel(mark) + shift + size.cx / 2 + kLabelGap >= lastLeft) break;
                    DrawXLabel(mark, row, shift, previous);
                }
                DrawXLabel(m_dXMax, row, shift, previous);
            }
        }
    }
    if (yLabels) {
        const int column = yNormal ? 2 * titleHeight + hY / 2 - 2 : m_rcPlot.right + wY / 2 - 3;
        const int shift = yNormal ? 0 : DepthY();
        if (m_dYLabelStep > 0)
            for (double y = m_dYMin; y <= m_dYMax + kLabelSlack; y += m_dYLabelStep) {
                const int middle = YToPixel(y) - shift;
                CRect box(column, middle - hY / 2, column + wY, middle - hY / 2 + hY);
                m_pDC->DrawText(FormatY(y), &box, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
            }
    }
}

void C2DScale::DrawFrame() {
    const int dx = DepthX(), dy = DepthY();
    const CRect& r = m_rcPlot;
    // With depth the floor is a slanted outline. Without depth its points collapse onto the bottom
    // edge, so the plain line is needed just for an axis at the top.
    if (dy > kScaleEpsilon || (m_nXStyle & kNormalSide)) {
        const POINT floor[] = {{r.left, r.bottom}, {r.right - dx, r.bottom}, {r.right, r.bottom - dy},
                               {r.left + dx, r.bottom - dy}};
        m_pDC->Polyline(floor, 4);
    } else {
        m_pDC->MoveTo(r.left, r.top);
        m_pDC->LineTo(r.right, r.top);
    }
    if (dx > kScaleEpsilon || (m_nYStyle & kNormalSide)) {
        const POINT wall[] = {{r.left, r.bottom}, {r.left, r.top + dy}, {r.left + dx, r.top},
                              {r.left + dx, r.bottom - dy}, {r.left, r.bottom}};
        m_pDC->Polyline(wall, 5);
    } else {
        m_pDC->MoveTo(r.right, r.bottom);
        m_pDC->LineTo(r.right, r.top);
    }
}

void C2DScale::DrawGrid() {
    const int dx = DepthX(), dy = DepthY();
    const CRect& r = m_rcPlot;
    if (m_nXStyle & (kGridAtLabels | kGridAtMinor)) {
        // Minor spacing wins when both grid bits are set.
        const double step = (m_nXStyle & kGridAtMinor) ? m_dXMinor : m_dXLabelStep;
        // Each line runs down the back wall and then slants across the floor to the front edge.
        auto line = [&](double x) {
            const int px = XToPixel(x);
            m_pDC->MoveTo(px + dx, r.top);
            m_pDC->LineTo(px + dx, r.bottom - dy);
            m_pDC->LineTo(px, r.bottom);
        };
        if (!TimeAxis()) {
            if (step > 0)
                for (double x = m_dXMin; x <= m_dXMax + kLabelSlack; x += step)
                    line(x);
        } else if (m_nXStyle & kTickLabels) {
            const double k = TimeStep();
            for (double mark = std::ceil(m_dXMin / k) * k; mark <= m_dXMax; mark += k)
                line(mark);
        }
        // The steps need not land on the maximum, so the right edge is closed separately.
        m_pDC->MoveTo(XToPixel(m_dXMax) + dx, r.top);
        m_pDC->LineTo(XToPixel(m_dXMax) + dx, r.bottom - dy);
    }
    if (m_nYStyle & (kGridAtLabels | kGridAtMinor)) {
        const double step = (m_nYStyle & kGridAtMinor) ? m_dYMinor : m_dYLabelStep;
        // Starts below the range so that, if no line is drawn, the closing line at the top still
        // is. For 0 to 10 in steps of 4 the lines fall on 0, 4 and 8, and the closing one on 10.
        double last = m_dYMin - 1;
        if (step > 0)
            for (double y = m_dYMin; y <= m_dYMax + kLabelSlack; y += step) {
                const int py = YToPixel(y);
                m_pDC->MoveTo(r.right, py - dy);
                m_pDC->LineTo(r.left + dx, py - dy);
                m_pDC->LineTo(r.left, py);
                last = y;
            }
        if (std::fabs(last - m_dYMax) > kLabelSlack) {
            m_pDC->MoveTo(r.right, YToPixel(m_dYMax) - dy);
            m_pDC->LineTo(r.left + dx, YToPixel(m_dYMax) - dy);
        }
    }
}

void C2DScale::DrawTicks() {
    const CRect& r = m_rcPlot;
    if (m_nXStyle & (kTicksInside | kTicksOutside)) {
        const bool normal = (m_nXStyle & kNormalSide) != 0;
        const int axis = normal ? r.bottom : r.top;
        const int outward = normal ? kTickLength : -kTickLength;
        const int shift = normal ? 0 : DepthX();
        auto tick = [&](double x) {
            const int px = XToPixel(x) + shift;
            if (m_nXStyle & kTicksOutside) {
                m_pDC->MoveTo(px, axis + outward);
                m_pDC->LineTo(px, axis);
            }
            if (m_nXStyle & kTicksInside) {
                m_pDC->MoveTo(px, axis);
                m_pDC->LineTo(px, axis - outward);
            }
        };
        if (!TimeAxis()) {
            tick(m_dXMin);
            // Minor ticks win over major ones. With neither bit the step is 0 and the tick at the
            // minimum stands alone.
            const double step = (m_nXStyle & kMinorTicks) ? m_dXMinor : (m_nXStyle & kMajorTicks) ? m_dXMajor : 0;
            if (step > 0)
                for (double x = m_dXMin + step; x <= m_dXMax + kLabelSlack; x += step)
                    tick(x);
        } else if (m_nXStyle & kTickLabels) {
            const double step = (m_nXStyle & kMinorTicks) ? 1 : kTimeMark;
            // The end is excluded here because it gets its own tick after the loop.
            for (double x = std::ceil(m_dXMin / step) * step; x < m_dXMax; x += step)
                tick(x);
            tick(m_dXMax);
        }
    }
    if (m_nYStyle & (kTicksInside | kTicksOutside)) {
        const bool normal = (m_nYStyle & kNormalSide) != 0;
        const int axis = normal ? r.left : r.right;
        const int outward = normal ? -kTickLength : kTickLength;
        const int shift = normal ? 0 : DepthY();
        auto tick = [&](double y) {
            const int py = YToPixel(y) - shift;
            if (m_nYStyle & kTicksOutside) {
                m_pDC->MoveTo(axis + outward, py);
                m_pDC->LineTo(axis, py);
            }
            if (m_nYStyle & kTicksInside) {
                m_pDC->MoveTo(axis, py);
                m_pDC->LineTo(axis - outward, py);
            }
        };
        tick(m_dYMin);
        const double step = (m_nYStyle & kMinorTicks) ? m_dYMinor : (m_nYStyle & kMajorTicks) ? m_dYMajor : 0;
        if (step > 0)
            for (double y = m_dYMin + step; y <= m_dYMax + kLabelSlack; y += step)
                tick(y);
    }
}

// On return rect holds the plot area inside the axes, unchanged when kWithAxes is off. m_rcPlot is
// set either way, so the mappings work for the series.
void C2DScale::Draw(CDC* dc, CRect& rect) {
    CPen* oldPen = dc->SelectObject(&m_axisPen);
    CFont* oldFont = m_pLabelFont ? dc->SelectObject(m_pLabelFont) : nullptr;
    (void)oldPen;
    (void)oldFont;
    if (rect.IsRectNull()) return;
    m_rcPlot = rect;
    m_rcInitial = rect;
    m_pDC = dc;
    dc->SetTextColor(m_crAxis);
    if (m_nChartStyle & kWithAxes) {
        int wX = 0, hX = 0, wY = 0, hY = 0, titleHeight = 0;
        Measure(wX, hX, wY, hY, titleHeight);
        if (m_crPlotFill != kNoFill) {
            // FillSolidRect changes the background colour of the device context, so it is saved
            // and put back before text is drawn.
            const COLORREF background = dc->GetBkColor();
            dc->FillSolidRect(&m_rcPlot, m_crPlotFill);
            dc->SetBkColor(background);
        }
        DrawLabels(wX, hX, wY, hY, titleHeight);
        DrawFrame();
        DrawGrid();
        DrawTicks();
    }
    rect = m_rcPlot;
    // The helpers reach the device context through this member, so they can run only inside Draw.
    m_pDC = nullptr;
}
