// The strip of drawing tabs at the bottom of the host frame: one tab per
// open drawing, named by the drawing's file name without ".dwg", the current
// tab filled and in its own colours. A click makes a tab current and
// activates its drawing, a double click closes the drawing, a right click on
// a tab opens the menu "关闭(&C)", "保存(&S)", "全部保存(&V)",
// "标签按名字升序排列(&U)", "标签按名字降序排列(&D)".
//
// Geometry, with the tab height h (also the font height), c = (h - 1) / 2,
// the strip's client height H, the width w of a tab (its name's width and 3
// pixels on each side) and L = 2 + the sum of (c + w) over the tabs before:
// a tab hangs from the top edge from L, slopes down to (L + c, H - 2), runs
// to (L + c + w, H - 2) and slopes up to (L + 2c + w, 0); its name is drawn
// at (L + c + 3, (H - h) * 5 / 6). A click at x hits the first tab with
// L + c - 1 <= x <= L + c + w + 1. The strip does not scroll.
//
// The look comes from section "DocChange" of the settings file
// (tabstrip/title/frametitle.h): "FontName" (read once, when the font is
// made; "宋体"), and at every paint "TabTextColor" (blue), "CurTabTextColor"
// (red), "CurTabBKColor" (the window colour) and "TabBKColor" (the button
// face colour, read but not drawn: the other tabs lie on the strip's own
// background). Colours are decimal COLORREF values.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"
#include "ui/gdi.h"
#include "ui/wnd.h"

#include <vector>

class CView;

// One tab, made and freed by the strip.
struct TabItem {
    CString name; // drawn on the tab
    CView* view = nullptr; // the drawing's first view: stands for the drawing
    CString tip;  // the tooltip: the document title
    HWND viewWindow = nullptr; // the view's window, to know it still exists
};

class CWndTab : public CWnd {
public:
    // The menu of a right click and its commands.
    static constexpr UINT kMenuId = 202;
    static constexpr UINT kCloseCommand = 32768;
    static constexpr UINT kSaveCommand = 32770;
    static constexpr UINT kSaveAllCommand = 32771;
    static constexpr UINT kSortUpCommand = 32772;
    static constexpr UINT kSortDownCommand = 32773;
    // Left margin and the inset of a name on each side.
    static constexpr int kLeftMargin = 2;
    static constexpr int kTextInset = 3;

    CWndTab();
    ~CWndTab() override;
    CWndTab(const CWndTab&) = delete;
    CWndTab& operator=(const CWndTab&) = delete;

    // The strip as a child window of `parent`.
    BOOL Create(CWnd* parent, const RECT& rect, UINT id);
    using CWnd::Create;

    // Appends a tab and marks the widths stale; no repaint.
    TabItem* AddItem(const wchar_t* name, CView* view, const wchar_t* tip);
    // False when the tab is not in the strip; else it is taken out and freed
    // (no tab is current when it was). The menu target is cleared either way.
    bool RemoveItem(TabItem* tab);
    // A tab (or null) becomes current; a tab applies the custom frame title.
    void SetCurItem(TabItem* tab);
    TabItem* GetCurItem() const { return m_current; }
    void SetTabHeight(int height);
    int GetTabHeight() const { return m_height; }
    // By name, ordinal and case-sensitive; repaints and makes the host's
    // current drawing current again without activating it.
    void SortItems(bool ascending);
    void RemoveAllItems();
    // Names and tips were changed directly: measure again at the next paint.
    void SetWidthsStale() { m_stale = true; }

    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    TabItem* GetItem(int index) const;
    int IndexOf(const TabItem* tab) const;
    TabItem* GetMenuTarget() const { return m_menuTarget; }
    // The tab under x (widths measured first when stale); null when none.
    TabItem* HitTest(int x);
    // The left end of tab i's top edge, and its width (after the layout).
    int TabLeft(int index) const;
    int TabWidth(int index) const;
    // The slope size c.
    int Slope() const { return (m_height - 1) / 2; }
    // The font made at the first paint (null before).
    CFont* GetTabFont() { return m_font.GetSafeHandle() ? &m_font : nullptr; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

    // Measures the tabs with the tab font selected in `dc` and sets up the
    // tooltip tools: one per tab with a tip, over its text area.
    void RecalcLayout(CDC* dc);
    // Relays the message to the tooltip, except a mouse move outside every
    // tool rectangle.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnCloseTab();
    void OnSaveTab();
    void OnSaveAll();
    void OnSortUp() { SortItems(true); }
    void OnSortDown() { SortItems(false); }
    DECLARE_MESSAGE_MAP()

private:
    void MakeFont();
    void MeasureNow();
    int ClientHeight() const;
    // The four corners of tab i's trapezoid.
    void TabOutline(int index, POINT points[4]) const;

    CPtrArray m_items;     // TabItem* in display order
    CDWordArray m_widths;  // valid while !m_stale
    bool m_stale = true;
    int m_height = 10;
    CFont m_font;
    TabItem* m_current = nullptr;
    TabItem* m_menuTarget = nullptr;
    CToolTipCtrl m_toolTip;
    std::vector<RECT> m_toolRects; // the tools of the last layout, by tab index (empty rect: no tool)
};

#pragma GCC visibility pop
