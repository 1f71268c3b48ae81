// The slide panels and the pane control of the border palette, as far as
// the palette uses them: one list of slides with captions per paper size,
// one of them selected and one marked current, and the collapsible panes of
// which one is expanded. They hold the items and the marks; drawing them is
// the full controls' business.
#pragma once

#include "mfc/cstring.h"
#include "mfc/rect.h"

#include <memory>
#include <vector>

namespace setupdesk::borders {

class CSlideListPanel {
public:
    struct Item {
        CString slide;   // the slide file
        CString caption; // shown under it; the slide's own name when empty
        bool current = false;
    };

    // Appends an item; a null caption shows the slide's own name.
    void Append(const wchar_t* slide, const wchar_t* caption);
    bool RemoveAt(int index);
    // Replaces the item; the selection goes back to 0.
    bool ReplaceAt(int index, const wchar_t* slide, const wchar_t* caption);
    // Marks one item current (-1: the selected one) and every other not.
    void MarkCurrent(int index);
    void SetSelectedIndex(int index) { m_selected = index; }
    int GetSelectedIndex() const { return m_selected; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    const Item& GetItem(int index) const { return m_items[static_cast<size_t>(index)]; }
    // The current item's index, or -1.
    int GetCurrentIndex() const;
    void Redraw() { ++m_redraws; }
    int Redraws() const { return m_redraws; }

private:
    std::vector<Item> m_items;
    int m_selected = 0;
    int m_redraws = 0;
};

class CStackedWndCtrl {
public:
    // Adds a pane with its title; it owns the panel.
    int AddPane(const wchar_t* title, std::unique_ptr<CSlideListPanel> panel);
    void RemoveAll();
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    CSlideListPanel* GetPanel(int index) const;
    CString GetTitle(int index) const;
    // The expanded pane; -1 when none is.
    int GetExpandedIndex() const { return m_expanded; }
    void Expand(int index) { m_expanded = index; }
    // Where the control lies in its dialog.
    void MoveWindow(int x, int y, int cx, int cy) { m_rect = CRect(x, y, x + cx, y + cy); }
    CRect Rect() const { return m_rect; }

private:
    struct Pane {
        CString title;
        std::unique_ptr<CSlideListPanel> panel;
    };
    std::vector<Pane> m_panes;
    int m_expanded = -1;
    CRect m_rect;
};

} // namespace setupdesk::borders
