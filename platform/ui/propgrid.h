// The toolkit's property grid, headless: a grid window with its view window
// (its only child), categories of items, and items with a caption, a value
// text, an optional in-place button and child items.
//
// An item joins the grid when it is added to a category (or to an item that
// is in the grid): it then learns its view (GetGrid) and hears
// OnAddChildItem once, where it may add children of its own. The grid owns
// its categories and every item added under them and deletes them with
// itself; an item owns its children.
//
// Rows: every category and item is one row of the view's fixed row height
// (the grid font's height plus 6 pixels; 18 with the default 12-pixel
// font). Expanding, selecting, the help pane and the divider are kept as
// values (nothing is laid out).
//
// What the user does is driven by the item's own calls: Edit is the user
// typing a new text and leaving the field (OnValueChanged, refused for a
// read-only item), PressButton the user pressing the in-place button
// (OnInplaceButtonDown, for an item with a button flag). OnValueChanged's
// default takes the text and tells the grid's parent with
// XTPWM_PROPERTYGRID_NOTIFY (wParam XTP_PGN_ITEMVALUE_CHANGED, lParam the
// item). RightClick is the user clicking the item with the right button: the
// parent hears XTP_PGN_RCLICK with the item (the selection stays as it was).
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"

#include "mfc/cstring.h"

#include <memory>
#include <vector>

#define XTPWM_PROPERTYGRID_NOTIFY (WM_USER + 9950)
inline constexpr WPARAM XTP_PGN_ITEMVALUE_CHANGED = 2;
inline constexpr WPARAM XTP_PGN_RCLICK = 8;

enum XTPPropertyGridItemFlags {
    xtpGridItemHasEdit = 1,
    xtpGridItemHasExpandButton = 2,
    xtpGridItemHasComboButton = 4,
};

class CXTPPropertyGridItem;
class CXTPPropertyGridView;

// The choices of an item's drop-down list and the current one (-1: none).
// Setting an item's value makes the choice of that text current (-1 when
// none has it).
class CXTPPropertyGridItemConstraints {
public:
    int AddConstraint(LPCTSTR text); // its index
    int GetCount() const { return static_cast<int>(m_texts.size()); }
    CString GetAt(int index) const;  // empty outside the list
    int FindConstraint(LPCTSTR text) const; // exact text; -1 when none
    void RemoveAll();
    int GetCurrent() const { return m_current; }
    void SetCurrent(int index) { m_current = index; }

private:
    std::vector<CString> m_texts;
    int m_current = -1;
};

// The in-place button of an item while it is pressed.
class CXTPPropertyGridInplaceButton {
public:
    explicit CXTPPropertyGridInplaceButton(CXTPPropertyGridItem* item) : m_item(item) {}
    CXTPPropertyGridItem* GetItem() const { return m_item; }

private:
    CXTPPropertyGridItem* m_item;
};

class CXTPPropertyGridItem : public CCmdTarget {
public:
    explicit CXTPPropertyGridItem(LPCTSTR caption, LPCTSTR value = nullptr);
    // The caption from the string resource.
    explicit CXTPPropertyGridItem(UINT id, LPCTSTR value = nullptr);
    ~CXTPPropertyGridItem() override;

    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCTSTR caption) { m_strCaption = caption ? caption : L""; }
    UINT GetID() const { return m_nID; }
    void SetID(UINT id) { m_nID = id; }
    // The text the help pane shows for the item.
    void SetDescription(LPCTSTR text) { m_strDescription = text ? text : L""; }
    CString GetDescription() const { return m_strDescription; }
    virtual void SetValue(CString value);
    CString GetValue() const { return m_strValue; }
    void SetReadOnly(BOOL readOnly = TRUE) { m_bReadOnly = readOnly; }
    BOOL GetReadOnly() const { return m_bReadOnly; }
    void SetFlags(UINT flags) { m_nFlags = flags; }
    UINT GetFlags() const { return m_nFlags; }
    CXTPPropertyGridItemConstraints* GetConstraints() { return &m_constraints; }
    const CXTPPropertyGridItemConstraints* GetConstraints() const { return &m_constraints; }
    void SetItemData(DWORD_PTR data) { m_itemData = data; }
    DWORD_PTR GetItemData() const { return m_itemData; }

    // Takes the item over; it joins the grid at once when this item is in one.
    CXTPPropertyGridItem* AddChildItem(CXTPPropertyGridItem* item);
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CXTPPropertyGridItem* GetChild(int index) const;
    CXTPPropertyGridItem* GetParentItem() const { return m_parent; }
    // Takes the item out of its parent item and deletes it with its
    // children; an item without a parent (a category, a loose item) stays.
    void Remove();
    // The first item of this item's subtree (itself included) with the id.
    CXTPPropertyGridItem* FindItem(UINT id);
    // The view window of the grid the item is in; null before.
    CXTPPropertyGridView* GetGrid() const { return m_view; }

    // The user: a new text confirmed (false for a read-only item), the
    // in-place button pressed (false without a button), a right-button
    // click (false outside a grid).
    BOOL Edit(const CString& text);
    BOOL PressButton();
    BOOL RightClick();

    void Expand() { m_bExpanded = TRUE; }
    void Collapse() { m_bExpanded = FALSE; }
    BOOL IsExpanded() const { return m_bExpanded; }
    // Makes the item the grid's selected one (nothing outside a grid).
    void Select();
    BOOL IsSelected() const;
    // The row height of the grid the item is in; 0 before it joins one.
    int GetHeight() const;

protected:
    virtual void OnAddChildItem() {}
    virtual void OnValueChanged(CString value);
    virtual void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) {}

    CString m_strValue;

private:
    friend class CXTPPropertyGrid;
    void Join(CXTPPropertyGridView* view);

    CString m_strCaption;
    CString m_strDescription;
    UINT m_nID = 0;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bExpanded = FALSE;
    UINT m_nFlags = xtpGridItemHasEdit;
    CXTPPropertyGridItemConstraints m_constraints;
    DWORD_PTR m_itemData = 0;
    CXTPPropertyGridItem* m_parent = nullptr;
    CXTPPropertyGridView* m_view = nullptr;
    std::vector<std::unique_ptr<CXTPPropertyGridItem>> m_children;
};

class CXTPPropertyGridView : public CWnd {
public:
    // The height of one row: the grid's font height plus 6 pixels.
    int GetItemHeight() const;
    CXTPPropertyGridItem* GetSelectedItem() const { return m_selected; }

private:
    friend class CXTPPropertyGridItem;
    friend class CXTPPropertyGrid;
    CXTPPropertyGridItem* m_selected = nullptr;
};

class CXTPPropertyGrid : public CWnd {
public:
    CXTPPropertyGrid();
    ~CXTPPropertyGrid() override;

    // The grid window ("XTPPropertyGrid") and its view, as children of the parent.
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // A category item of the grid (owned by the grid).
    CXTPPropertyGridItem* AddCategory(LPCTSTR caption);
    int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
    CXTPPropertyGridItem* GetCategory(int index) const;
    // Deletes every category with its items (and the selection).
    void ResetContent();
    // The first item with the id, categories in order, each depth first.
    CXTPPropertyGridItem* FindItem(UINT id) const;
    CXTPPropertyGridView& GetGridView() { return m_view; }
    CXTPPropertyGridItem* GetSelectedItem() const { return m_view.GetSelectedItem(); }
    // The help (description) pane below the rows; shown by default.
    void ShowHelp(BOOL show = TRUE) { m_bHelp = show; }
    BOOL IsHelpVisible() const { return m_bHelp; }
    // Where captions end, as a share of the width (0.5 by default).
    void SetViewDivider(double divider) { m_dDivider = divider; }
    double GetViewDivider() const { return m_dDivider; }
    // Repaints the rows.
    void RedrawControl() { Invalidate(FALSE); }

private:
    CXTPPropertyGridView m_view;
    std::vector<std::unique_ptr<CXTPPropertyGridItem>> m_categories;
    BOOL m_bHelp = TRUE;
    double m_dDivider = 0.5;
};

#pragma GCC visibility pop
