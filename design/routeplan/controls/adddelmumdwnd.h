// CAddDelMuMdWnd: a caption at the left and, at the right end, four image
// buttons: add ("增加"), delete ("删除"), move up ("上移") and move down
// ("下移"). The button under the mouse is framed (sunken while the left
// button is held on it), each has a tooltip, and a completed click sends
// kAddDelMuMdClick with the button's index to the owner.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/gdi.h"

#include <string>
#include <vector>

// Sent (not posted) to the owner on a click: wParam the button (0 add,
// 1 delete, 2 move up, 3 move down), lParam 0. Without an owner, or when it
// is no longer a window, the parent gets it.
inline constexpr UINT kAddDelMuMdClick = 6583;

class CAddDelMuMdWnd : public CWnd {
public:
    static constexpr int kNone = 4;
    static constexpr int kCellWidth = 22;
    static constexpr int kCellHeight = 20;
    static constexpr int kStripWidth = 4 * kCellWidth;

    CAddDelMuMdWnd();
    ~CAddDelMuMdWnd() override;

    void SetOwner(CWnd* owner) { m_owner = owner; }
    int HotIndex() const { return m_hot; }
    bool IsPressed() const { return m_pressed; }
    CRect ButtonRect(int index) const { return m_cells[index]; }
    // The calls of the last picture composed off-screen (the headless layer
    // keeps no pixels).
    const std::vector<std::wstring>& PictureCalls() const { return m_picture; }

    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);

private:
    void SetupToolTips();
    void Layout();
    int HitTest(CPoint point) const;
    void RedrawCell(int index, bool now);

    CBitmap m_strip;
    int m_hot = kNone;
    bool m_pressed = false;
    CRect m_cells[4];
    CToolTipCtrl m_toolTip;
    CWnd* m_owner = nullptr;
    std::vector<std::wstring> m_picture;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
