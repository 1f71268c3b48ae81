// CAddDelMuMdWndEx: the thin bar above or below a list with its window text
// at the left and four flat image buttons at the right (add, delete, move up,
// move down). A click tells the message window (SetMsgWnd; the parent when
// none is set or it is gone) with two sent messages, in this order:
//   kAddDelButtonInfo (0x19B8): wParam the clicked button's tdfButtonInfo*,
//                               lParam the bar;
//   kAddDelButtonType (0x19B7): wParam the button's ButtonType, lParam the bar.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "ui/controls.h"

#include <string>
#include <vector>

inline constexpr UINT kAddDelButtonType = 0x19B7;
inline constexpr UINT kAddDelButtonInfo = 0x19B8;

enum ButtonType { BT_ADD = 0, BT_DELETE = 1, BT_MOVEUP = 2, BT_MOVEDOWN = 3 };

// Button style bits.
inline constexpr UINT kBtnShown = 0x01;
inline constexpr UINT kBtnEnabled = 0x02;
inline constexpr UINT kBtnPressed = 0x04;
inline constexpr UINT kBtnHot = 0x08;
inline constexpr UINT kBtnToolTip = 0x10;

struct tdfButtonInfo {
    CString text; // the tooltip text
    int image = 0;
    ButtonType type = BT_ADD;
    UINT style = 0;
    RECT rect{0, 0, 0, 0}; // client coordinates, set by the layout
};

class CAddDelMuMdWndEx : public CWnd {
public:
    CAddDelMuMdWndEx();
    ~CAddDelMuMdWndEx() override;

    void SetMsgWnd(CWnd* window) { m_msgWnd = window; }
    // Replaces the style bits of a button; only before the bar has its window.
    void SetButtonStyle(ButtonType type, UINT style);
    const tdfButtonInfo* GetButton(ButtonType type) const;
    // The calls of the last picture composed off-screen by OnPaint (the
    // headless layer keeps no pixels).
    const std::vector<std::wstring>& PictureCalls() const { return m_picture; }

    static int s_iBmpWidth, s_iBmpHeight, s_iBtnWidth, s_iBtnHeight;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;

private:
    void SetupToolTips();
    void ReCalculateBtnRect();
    tdfButtonInfo* FindButton(CPoint point) const;
    void RedrawButton(const tdfButtonInfo* button);

    CArray<tdfButtonInfo*, tdfButtonInfo*> m_buttons;
    CImageList m_images;
    CToolTipCtrl m_toolTip;
    tdfButtonInfo* m_hot = nullptr;
    int m_tracking = 0;
    CWnd* m_msgWnd = nullptr;
    std::vector<std::wstring> m_picture;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
