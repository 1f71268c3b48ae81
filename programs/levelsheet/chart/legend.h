// The small windows around the chart's plot: the legend with one entry a
// point (or a series), the coloured marker left of each entry's text, and
// the value popup that stands next to the point under the mouse.
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/chart/chartwndbase.h"

#include "ui/controls.h"

#include <memory>
#include <vector>

class CShape : public CWnd {
public:
    COLORREF m_crFill = RGB(255, 0, 0);
    COLORREF m_crOutline = RGB(255, 255, 0);
    COLORREF m_crBack = 0;
    unsigned char m_nShape = 0;     // 0 square, 1 circle, 2 triangle, 3 diamond, 4 plus
    unsigned char m_nLineStyle = 5; // 5 none, 6 to 10 solid, dash, dot, dash-dot, dash-dot-dot

    // Draws the marker for a window of `client`'s size.
    void DrawShape(CDC* dc, const CRect& client) const;

protected:
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};

class CLegendText : public CStatic {
public:
    using CStatic::Create;
    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // A point font, at least 10 points.
    int SetFont(int size, const CString& faceName, int style);
    COLORREF SetMarkerColor(COLORREF colour);
    COLORREF SetMarkerOutlineColor(COLORREF colour);
    COLORREF SetTextColor(COLORREF colour);
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetMarkerColor() const { return m_crMarker; }
    CFont* GetEntryFont() const { return m_font.get(); }
    const CRect& TextRect() const { return m_rcText; }
    void Measure();
    void DrawEntry(CDC* dc);

    CShape m_shape;

protected:
    void PreSubclassWindow() override;
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    CRect m_rcText;
    COLORREF m_crMarker = RGB(255, 0, 0);
    COLORREF m_crMarkerOutline = RGB(255, 255, 0);
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0;
    std::unique_ptr<CFont> m_font;
    bool m_bCreated = false;
};

// The legend's size for `count` entries `a` wide and `b` high stacked by
// `position` in `available`, limited to the percentages; (0, 0) when they
// do not fit.
CSize LegendSize(int count, int a, int b, int position, const CRect& available, int maxWidth, int maxHeight);

class CLegendWnd : public CChartWndBase {
public:
    CLegendWnd() = default;
    ~CLegendWnd() override;

    int SetFont(int size, const CString& faceName, int style) override;
    COLORREF SetBkColor(COLORREF colour) override;
    virtual void SetEntryTextColor(COLORREF colour);
    virtual void SetSeriesEntryColor(COLORREF colour, int index);
    virtual COLORREF GetSeriesEntryColor(int index) const;
    virtual void SetPointEntryColor(COLORREF colour, int index);
    virtual COLORREF GetPointEntryColor(int index) const;

    void AddPointEntry(const CString& text, COLORREF colour);
    void AddSeriesEntry(const CString& text, COLORREF colour);
    // An index outside the list does nothing.
    void RemovePointEntry(int index);
    void RemoveAllEntries();
    void SetMaxExtent(int widthPercent, int heightPercent);
    CSize CalcSize(const CRect& available);
    // Places the shown entries as a grid centred in `client`.
    void Arrange(const CRect& client);

    int GetPointEntryCount() const { return static_cast<int>(m_points.size()); }
    CLegendText* GetPointEntry(int index) const;

    int m_nPosition = 1; // 0 top, 1 bottom, 2 left, 4 right
    int m_nMaxWidth = 100;
    int m_nMaxHeight = 100;

protected:
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CLegendText> MakeEntry(const CString& text, COLORREF colour);
    const std::vector<std::unique_ptr<CLegendText>>& Shown() const { return m_bShowPoints ? m_points : m_series; }

    std::vector<std::unique_ptr<CLegendText>> m_points;
    std::vector<std::unique_ptr<CLegendText>> m_series;
    bool m_bShowPoints = true;
    int m_nFontSize = 10;
    CString m_strFace = L"Arial";
};

class CPopupWindow : public CChartWndBase {
public:
    // Sizes the window to the text (4 pixels more on each side, 2 above and
    // below) and shows it as the window text.
    void SetPopupText(const CString& text);
    void DrawPopup(CDC* dc, const CRect& client);

protected:
    void OnPaint() override;
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
