// The chart's coordinate system: ranges, steps, formats, titles, axis
// styles and the 3-D depth; the mapping of data values to pixels; and the
// drawing of everything of a chart that is not data (titles, tick labels,
// the plot fill, the frame, grid lines and ticks), which shrinks the
// rectangle it is given to the plot rectangle.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "ui/gdi.h"

#include <cmath>
#include <cstdint>

// The axis a call means; the chart style's word has the sign bit.
inline constexpr int kAxisX = 0x10000000;
inline constexpr int kAxisY = 0x20000000;
inline constexpr int kChartStyle = static_cast<int>(0x80000000u);

// Axis style bits.
inline constexpr int kMajorTicks = 0x001;
inline constexpr int kMinorTicks = 0x002;
inline constexpr int kTicksInside = 0x004;
inline constexpr int kTicksOutside = 0x008;
inline constexpr int kTickLabels = 0x010;
inline constexpr int kGridAtLabels = 0x020;
inline constexpr int kGridAtMinor = 0x040;
inline constexpr int kNormalSide = 0x080;
inline constexpr int kAutoRange = 0x100;
// Chart style bits.
inline constexpr int kWithAxes = 0x001;
inline constexpr int kWithoutAxes = 0x002;
inline constexpr int kTimeAxis = 0x100 | 0x200;
// No plot fill.
inline constexpr COLORREF kNoFill = 0x1000000;

// The chart's angles are degrees, with pi taken as 4 atan(1).
inline double ChartRadians(double degrees) {
    return degrees * 4 * std::atan(1.0) / 180;
}

// The chart's colour rules: half intensity (outlines) and each channel 30
// darker, not below 0 (shaded faces).
inline COLORREF ChartHalf(COLORREF c) {
    return (c >> 1) & 0x7F7F7F;
}
inline COLORREF ChartDarker(COLORREF c) {
    auto down = [](int v) { return static_cast<BYTE>(v > 30 ? v - 30 : 0); };
    return RGB(down(GetRValue(c)), down(GetGValue(c)), down(GetBValue(c)));
}

// d × 10^e with d one of 1 to 10 next to |value|: up (mode 0) or down
// (mode 1) for a positive value, the other way for a negative one.
double NiceNumber(double value, int mode);

class C2DScale {
public:
    C2DScale();

    void SetRange(int axis, double minimum, double maximum);
    void SetSteps(int axis, double minor, double major);
    void SetStyle(int style);
    int GetStyle(int axis) const;
    void SetTitle(int axis, const CString& text);
    void SetFormat(int axis, const CString& format);
    void SetAxisColor(COLORREF colour);
    void SetFont(CFont* title, CFont* label) {
        m_pTitleFont = title;
        m_pLabelFont = label;
    }
    static CString FormatTime(std::int64_t seconds, const wchar_t* format);

    // A zero-width range maps to the plot's left or bottom edge.
    int XToPixel(double x) const;
    int YToPixel(double y) const;
    // Draws on `dc` into `rect`, which becomes the plot rectangle.
    void Draw(CDC* dc, CRect& rect);
    // The label steps for labels `widest` wide and `height` high on the
    // current plot rectangle (Draw's own thinning).
    void FitLabelSteps(int widest, int height);

    CString m_strXTitle, m_strYTitle;
    CString m_strXFormat = L"%f", m_strYFormat = L"%f";
    double m_dXMin = 0, m_dXMax = 10, m_dYMin = 0, m_dYMax = 10, m_dPrevYMin = 0, m_dPrevYMax = 10;
    double m_dXMinor = 1, m_dXMajor = 5, m_dXLabelStep = 5, m_dYMinor = 1, m_dYMajor = 5, m_dYLabelStep = 5;
    int m_nXStyle = 185, m_nYStyle = 185, m_nChartStyle = 0;
    CRect m_rcPlot;
    CRect m_rcInitial;
    COLORREF m_crAxis = RGB(255, 255, 255);
    COLORREF m_crPlotFill = kNoFill;
    unsigned char m_nDepth = 30;
    double m_dXAngle = 30, m_dYAngle = 30;
    int m_nScrolled = 0;

private:
    bool TimeAxis() const { return (m_nChartStyle & kTimeAxis) != 0; }
    CString FormatX(double x) const;
    CString FormatY(double y) const;
    int DepthX() const;
    int DepthY() const;
    void Measure(int& wX, int& hX, int& wY, int& hY, int& titleHeight);
    void DrawTitles(int& titleHeight);
    void DrawLabels(int wX, int hX, int wY, int hY, int titleHeight);
    void DrawXLabel(double x, int row, int shift, CRect& previous);
    void DrawFrame();
    void DrawGrid();
    void DrawTicks();
    // The first time-axis mark: a whole multiple of k seconds.
    double TimeStep() const;

    CFont* m_pTitleFont = nullptr;
    CFont* m_pLabelFont = nullptr;
    CPen m_axisPen;
    CDC* m_pDC = nullptr;
};

#pragma GCC visibility pop
