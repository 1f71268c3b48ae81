// CColorButtonEx: an owner-drawn push button with its own background and
// text colours, an optional icon or bitmap beside or instead of its text (a
// separate picture while the mouse is over it, a made picture when
// disabled), four border styles with hot tracking, and a tool tip.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

#include <memory>

class CColorButtonEx : public CButton {
    DECLARE_DYNAMIC(CColorButtonEx)
public:
    enum { CONTENT_PICTURE = 0, CONTENT_TEXT = 1, CONTENT_BOTH = 2 };
    enum { BORDER_3D = 0, BORDER_FLAT = 1, BORDER_SEMIFLAT = 2, BORDER_NONE = 3 };

    CColorButtonEx();
    ~CColorButtonEx() override;

    int m_content = CONTENT_BOTH;
    int m_borderStyle = BORDER_FLAT;
    BOOL m_pictureRight = FALSE;

    void SetImage(HICON icon, BOOL own = FALSE, HICON hotIcon = nullptr);
    void SetImage(HBITMAP bitmap, BOOL own = FALSE, HBITMAP hotBitmap = nullptr);
    void SetImage(UINT bitmapId, UINT hotBitmapId = 0);
    virtual void CleanUp();
    virtual CSize SizeToContent(BOOL measureOnly = FALSE);
    virtual void OnDrawFocusRect(CDC* dc, const CRect& rect);
    virtual void OnDraw(CDC* dc, const CRect& rect, UINT state);
    virtual BOOL CreateDisabledImage();

    void SetTooltip(LPCTSTR text);
    CToolTipCtrl* GetToolTipCtrl() { return m_tip.get(); }
    BOOL IsPressed() const { return m_pressed && m_hot; }
    BOOL IsHot() const { return m_hot; }
    // Whether the button holds the mouse capture.
    BOOL HasCapture() const;
    CSize GetPictureSize() const { return CSize(m_pictureWidth, m_pictureHeight); }
    HBITMAP GetDisabledBitmap() const { return m_disabled; }

    void SetBkColor(COLORREF color);
    void SetTxtColor(COLORREF color);
    void SetTextColor(COLORREF color) { m_textOverride = color; }
    void SetTextHotColor(COLORREF color) { m_hotText = color; }

    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    void PreSubclassWindow() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    LRESULT OnCancelMode(WPARAM, LPARAM);
    LRESULT OnEnable(WPARAM enable, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void Capture(bool take);
    void RepaintNow();

    BOOL m_pressed = FALSE;
    BOOL m_hot = FALSE;
    BOOL m_captured = FALSE;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;
    HICON m_hotIcon = nullptr;
    HBITMAP m_hotBitmap = nullptr;
    HBITMAP m_disabled = nullptr;
    BOOL m_own = FALSE;
    std::unique_ptr<CToolTipCtrl> m_tip;
    CPoint m_pressedOffset{2, 2};
    COLORREF m_textOverride = static_cast<COLORREF>(-1);
    COLORREF m_hotText = static_cast<COLORREF>(-1);
    COLORREF m_background;
    COLORREF m_text;
};

#pragma GCC visibility pop
