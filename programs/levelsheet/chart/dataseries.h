// The data the chart shows: points, series of points and the series list,
// which also carries the chart type, the moving window of the time charts,
// the bounds of all data and the settings of the 3-D pie.
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/chart/scale.h"

#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "ui/gdi.h"

#include <memory>
#include <vector>

class CDataPoint {
public:
    CDataPoint() = default;
    CDataPoint(double x, double y) : m_dX(x), m_dY(y) {}
    // A copy takes the values; the regions stay the stored point's own.
    CDataPoint(const CDataPoint& other);
    CDataPoint& operator=(const CDataPoint& other);

    double m_dX = 0;
    double m_dY = 0;
    // Bars of a single series, pie slices and the point's legend entry.
    COLORREF m_color = RGB(0, 0, 0);
    CString m_strLabel;
    // -1 until stored; then the series' running number, from 1.
    int m_nID = -1;
    int m_nSeries = 0;
    HICON m_hIcon = nullptr;
    // Where the mouse finds the point, and the box the value popup stands by.
    CRgn m_hitRegion;
    CRgn m_labelRegion;
};

// Bounds of data: minima from the largest double, maxima from the lowest.
struct CDataBounds {
    double minX, maxX, minY, maxY;
    CDataBounds() { Reset(); }
    void Reset();
    void Widen(double x, double y);
    void Widen(const CDataBounds& other);
};

class CDataSeries {
public:
    CDataSeries(const CString& name, COLORREF colour) : m_strName(name), m_color(colour) {}

    // Stores a copy; with a window full the oldest point goes first (true).
    bool AddPoint(const CDataPoint& point);
    // 1 (nothing removed) for an index outside the points, else 0.
    int RemovePoint(int index);
    void RemoveAll();
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // Null for an index outside the points.
    CDataPoint* GetPoint(int index) const;

    std::vector<std::unique_ptr<CDataPoint>> m_points;
    int m_nRunningID = 0;
    unsigned short m_nWindow = 0; // 0: unlimited
    CString m_strName;
    COLORREF m_color;
    CDataBounds m_bounds;

private:
    void RecalcBounds();
};

class CDataSeriesArray {
public:
    int AddSeries(const CString& name, COLORREF colour);
    // False (nothing added) for a series index outside the list; else the
    // scrolled flag of the series.
    bool AddPoint(const CDataPoint& point, int series);
    void RemoveAll();
    int SetType(int code);
    int GetType() const { return m_nType; }
    CDataSeries* GetSeries(int index) const;
    int GetSeriesCount() const { return static_cast<int>(m_series.size()); }
    int GetPointCount(int series) const;
    int GetMaxPointCount() const;
    void RecalcBounds();
    void SetPieThickness(double value);
    void SetPieFlattening(double value);
    double GetPieThickness() const { return m_dPieThickness; }
    double GetPieFlattening() const { return m_dPieFlattening; }
    unsigned short GetWindow() const { return m_nWindow; }
    const CDataBounds& Bounds() const { return m_bounds; }
    bool LastAddScrolled() const { return m_bLastScrolled; }

    // Draws the series of the chart type into the scale's plot rectangle
    // and stores each drawn point's hit and label regions.
    void Draw(CDC* dc, C2DScale* scale);
    // The points' icons, 32 pixels left of their points.
    void DrawIcons(CDC* dc, C2DScale* scale);
    // The time area chart's state in the plot window: drawing only the new
    // segment over the scrolled snapshot, or everything again.
    void BindTimeArea(bool* incremental, bool* fullRedraw, CDC* snapshot) {
        m_pIncremental = incremental;
        m_pFullRedraw = fullRedraw;
        m_pSnapshot = snapshot;
    }
    // The marker fill: yellow for a point at x 0 (the centre line).
    static COLORREF MarkerColor(COLORREF seriesColour, const CDataPoint& point);

private:
    void DrawLines();
    void DrawDots();
    void DrawBars();
    void DrawPie();
    void DrawPie3D();
    void DrawArea();
    void Marker(const CDataSeries& series, const CDataPoint& point, int x, int y);
    // The first series' points sorted by value, and their sum; false when
    // there is nothing a pie can show.
    bool PieSlices(std::vector<CDataPoint*>& slices, double& total) const;

    std::vector<std::unique_ptr<CDataSeries>> m_series;
    unsigned short m_nWindow = 0;
    int m_nType = 1;
    CDataBounds m_bounds;
    double m_dPieThickness = 100;
    double m_dPieFlattening = 5;
    bool m_bLastScrolled = false;
    bool* m_pIncremental = nullptr;
    bool* m_pFullRedraw = nullptr;
    CDC* m_pSnapshot = nullptr;
    // Partial draws of the time area chart since its last full one.
    int m_nPartialDraws = 2;
    CDC* m_pDC = nullptr;
    C2DScale* m_pScale = nullptr;
    int m_dx = 0, m_dy = 0;
};

// The point on the ellipse inscribed in `rect` at `angle` degrees,
// clockwise from 12 o'clock.
CPoint PointAt(const CRect& rect, double angle);

// The chart types.
inline constexpr int kChartLine = 1;
inline constexpr int kChartBars = 2;
inline constexpr int kChartDots = 3;
inline constexpr int kChartPie = 4;
inline constexpr int kChartPie3D = 5;
inline constexpr int kChartTimeLine = 256;
inline constexpr int kChartTimeArea = 512;
inline constexpr int kChartArea = 513;

#pragma GCC visibility pop
