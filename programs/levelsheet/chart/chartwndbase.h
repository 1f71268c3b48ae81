// The base of the chart's child windows (plot window, legend, value popup,
// header and footer): a draw rectangle, background and text colours and a
// font; and the header and footer window, which paints up to three texts.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/gdi.h"
#include "ui/wnd.h"

#include <memory>

class CChartWndBase : public CWnd {
public:
    CChartWndBase() = default;
    ~CChartWndBase() override = default;

    virtual void SetDrawRect(const RECT& rect) { m_rcDraw = rect; }
    // A point font of (size & 0xFF) points: bold for style bit 1, italic for
    // 2, underlined for 4. 1 when the font cannot be had, else 0.
    virtual int SetFont(int size, const CString& faceName, int style);
    virtual COLORREF SetTextColor(COLORREF colour);
    virtual COLORREF GetTextColor() const { return m_crText; }
    virtual COLORREF SetBkColor(COLORREF colour);
    virtual COLORREF GetBkColor() const { return m_crBack; }
    CFont* GetChartFont() const { return m_font.get(); }

protected:
    // Button presses go on to the parent (the control), in its coordinates.
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void ForwardToParent(UINT message, UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
    // The font's record as SetFont makes it.
    LOGFONT PointFont(int size, const CString& faceName, int style) const;

    RECT m_rcDraw{};
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
    std::unique_ptr<CFont> m_font;
};

class CTitleWnd : public CChartWndBase {
public:
    CString m_strLeft;
    CString m_strCentre;
    CString m_strRight;

    // Draws the strip on `dc` for a client area `client`.
    void DrawTitle(CDC* dc, const CRect& client);

protected:
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
