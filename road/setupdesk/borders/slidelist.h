// The windows the border palette is built from: CSlideListPanel, a scrolling
// grid of slide thumbnails (a double click asks the parent to draw one),
// CStackedWndCtrl, panes stacked under heading buttons with exactly one open,
// and CRubricButton, a pane's heading. They hold no road data.
//
// The panel's cells are item width + 3 apart from a margin of 3 pixels, in
// as many columns and rows as the client area holds; its vertical bar counts
// rows of items and shows exactly when the items do not all fit.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

#include <memory>
#include <vector>

class CBitmap;

// One slide of a panel: its name, the slide rendered at the cell size and
// the "current" mark. Never created as a window.
class CSlideListPanelItem : public CWnd {
public:
    CSlideListPanelItem(const wchar_t* slideFile, const wchar_t* name, int width, int height, bool showName);
    ~CSlideListPanelItem() override;

    CString m_name;
    CString m_slide; // the slide file it was rendered from
    std::unique_ptr<CBitmap> m_image;
    int m_width = 96, m_height = 96;
    bool m_current = false;
};

class CSlideListPanel : public CWnd {
public:
    enum : UINT { kDoubleClickMessage = 0x8100, kRightClickMessage = 0x8101 };
    static constexpr int kGap = 3;
    static constexpr int kNameHeight = 15;
    static constexpr UINT kTooltipTimer = 1;
    static constexpr UINT kTooltipTicks = 800;

    CSlideListPanel();
    ~CSlideListPanel() override;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Appends the slide (read from its ".sld" file); a null name shows the
    // slide's own name.
    void AddItem(const wchar_t* slideFile, const wchar_t* name);
    void RemoveItem(int index);
    // A new item from the slide at the same index (the slide's own name);
    // the selection goes back to 0.
    void ReplaceItem(int index, const wchar_t* slideFile);
    int GetSelection() const { return m_selection; }
    void SetSelection(int index);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const CSlideListPanelItem& GetItem(int index) const { return *m_items[static_cast<size_t>(index)]; }
    // Marks the item current and every other not; -1 marks the selected one.
    void SetCurrentItem(int index);
    // The current item, -1 when none.
    int GetCurrentItem() const;

    // Layout, as the last resize left it.
    int GetColumns() const { return m_columns; }
    int GetRows() const { return m_rows; }
    bool IsVerticalBarShown() const { return m_vbar; }
    int GetScrollRow() const { return m_vbar ? m_pos : 0; }
    int GetScrollLimit() const;
    // The cell of a column and a visible row; the item under a client point
    // (-1 outside the cells or past the last item).
    CRect CellRect(int column, int row) const;
    int HitTest(CPoint point) const;

    void OnSize(UINT type, int cx, int cy) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Every 800 ms: a cursor resting on an item shows its name under the
    // title "双击绘制"; two ticks later the tip goes again.
    void OnTimer(UINT_PTR id) override;

    bool IsTooltipShown() const { return m_tipShown; }
    CString GetTooltipText() const { return m_tipText; }
    // Where the tip shows: the cursor, 24 pixels higher (client coordinates).
    CPoint GetTooltipPoint() const { return m_tipPoint; }
    static constexpr const wchar_t* kTooltipTitle = L"双击绘制";

private:
    void HideTooltip();

    void RecalcScrollBar();
    void ScrollTo(int pos);
    void Press(CPoint point);
    std::unique_ptr<CSlideListPanelItem> MakeItem(const wchar_t* slideFile, const wchar_t* name) const;

    std::vector<std::unique_ptr<CSlideListPanelItem>> m_items;
    int m_itemWidth = 96, m_itemHeight = 96;
    bool m_showNames = true;
    int m_columns = 1, m_rows = 1;
    int m_selection = 0;
    bool m_vbar = false;
    int m_pos = 0;
    bool m_leftClicked = false;
    CToolTipCtrl m_tip;
    bool m_tipShown = false;
    CString m_tipText;
    CPoint m_tipPoint, m_lastCursor{-1, -1};

    DECLARE_MESSAGE_MAP()
};

// A pane's heading: an owner-drawn button with an optional 16 by 16 bitmap
// and an arrow that shows whether its pane is open. A click sends
// kClickedMessage with its window handle to the parent.
class CRubricButton : public CButton {
public:
    enum : UINT { kClickedMessage = 0x8840 };
    CRubricButton();
    ~CRubricButton() override;
    BOOL SetBitmap(UINT resourceId);
    void SetOpen(bool open) { m_open = open; }
    bool IsOpen() const { return m_open; }
    bool HasBitmap() const { return m_hasBitmap; }
    void OnClicked();

private:
    std::unique_ptr<CBitmap> m_bitmap;
    bool m_hasBitmap = false, m_open = false;
    [[maybe_unused]] bool m_hover = false;

    DECLARE_MESSAGE_MAP()
};

class CStackedWndCtrl : public CStatic {
public:
    static constexpr int kHeadingHeight = 24;
    struct TDS_PANE {
        CRubricButton* heading = nullptr;
        CWnd* content = nullptr;
        bool open = false;
    };

    CStackedWndCtrl();
    ~CStackedWndCtrl() override; // destroys and deletes the headings and contents

    // Closes every pane and appends this one open (the stack owns both);
    // its index.
    int AddPane(CRubricButton* heading, CWnd* content);
    // Index of the open pane, -1 when none.
    int GetOpenPane() const;
    // Opens the pane (closing the others) and lays out when that changed it.
    void OpenPane(int index);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    const TDS_PANE& GetPane(int index) const { return m_panes[static_cast<size_t>(index)]; }
    // Destroys every pane.
    void RemoveAll();
    // Places the headings and the open content in the client area.
    void RecalcLayout();

    LRESULT OnRubricClicked(WPARAM heading, LPARAM);
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    std::vector<TDS_PANE> m_panes;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
