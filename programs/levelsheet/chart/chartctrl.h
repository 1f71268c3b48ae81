// The chart control: a child window laying out a header, a footer, a
// legend and the plot window, which renders the scale and the series off
// screen, keeps snapshots for painting, finds the point under the mouse,
// shows the value popup and turns the 3-D view with Ctrl+drag.
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/chart/chartwndbase.h"
#include "levelsheet/chart/dataseries.h"
#include "levelsheet/chart/legend.h"
#include "levelsheet/chart/scale.h"

#include <memory>
#include <string>
#include <vector>

// The plot window's messages to the control (and the control's to its
// parent): a hovered point's text, a double-clicked point, a turned view.
inline constexpr UINT WM_CHART_POINT_TEXT = 2034;
inline constexpr UINT WM_CHART_POINT_DBLCLK = 2035;
inline constexpr UINT WM_CHART_VIEW_TURNED = 3024;

class CChartWnd : public CChartWndBase {
public:
    CChartWnd() = default;
    ~CChartWnd() override = default;

    int SetFont(int size, const CString& faceName, int style) override;
    void Render();
    int SetType(int code);
    CDataPoint* HitTest(CPoint point) const;
    // What the last render drew, off screen.
    const std::vector<std::wstring>& LastRender() const { return m_lastRender; }
    CPopupWindow& Popup() { return m_popup; }
    const CDataPoint* LastHovered() const { return m_pLastHover; }

    CDataSeriesArray m_series;
    C2DScale m_scale;
    bool m_bDragging = false;
    int m_nStyle = 24;
    int m_nType = 1;
    bool m_bIncremental = false;
    bool m_bFullRedraw = true;
    CRect m_rcSnapshot;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void UpdatePopup(CPoint point);
    void Snapshot(CDC& target, CBitmap& bitmap, CDC* source, const CRect& from);

    std::unique_ptr<CFont> m_vertFont;
    CPopupWindow m_popup;
    CDataPoint* m_pLastHover = nullptr;
    CDC m_plotSnapDC;
    CBitmap m_plotSnap;
    CDC m_windowSnapDC;
    CBitmap m_windowSnap;
    std::vector<std::wstring> m_lastRender;
};

class CChartCtrl : public CWnd {
public:
    CChartCtrl();
    ~CChartCtrl() override = default;

    void SetBkColor(COLORREF colour);
    void SetChartType(int code);
    int GetChartType() const { return m_nType; }
    int AddSeries(const CString& name, COLORREF colour);
    bool AddPoint(const CDataPoint& point, int series);
    void SetAxisRange(int axis, double minimum, double maximum);
    void SetAxisStyle(int style);
    void Set3DDepth(int pixels);
    void Set3DAngleX(double degrees);
    void Set3DAngleY(double degrees);
    void RecalcLayout();
    virtual void Refresh();
    virtual void RedrawAll(bool erase);
    void AutoRange(int style);

    CTitleWnd m_header;
    CTitleWnd m_footer;
    CLegendWnd m_legend;
    CChartWnd m_chart;
    CRect m_rcHeader, m_rcFooter, m_rcLegend, m_rcChart;
    int m_nType = 0;
    bool m_bShowHeader = true;
    bool m_bShowFooter = true;
    bool m_bShowLegend = true;
    int m_nLegendPos = 1; // 0 top, 1 bottom, 2 left, 4 right

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnPaint() override;
    LRESULT OnPointText(WPARAM wParam, LPARAM lParam);
    LRESULT OnPointDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnViewTurned(WPARAM wParam, LPARAM lParam);
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
