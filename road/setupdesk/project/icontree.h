// Two small controls of the project pane.
//
// CAddedIconTreeCtrl: a tree control that draws any number of extra icons in
// front of an item's text (the pane marks the main stake and the current
// data files with them). Each icon is an icon handle (kind 0, drawn as it is
// and never destroyed by the control), an index in the added image list
// (kind 2) or an index in the tree's normal image list (any other kind).
// Deleting an item does not remove its icons: the owner calls
// RemoveAllItemImages whenever it deletes all items.
//
// CAcToolBar: a toolbar whose notifications and command-state updates go to
// an owner window other than its parent (the parent when none is given).
#pragma once
#pragma GCC visibility push(default)

#include "hostui/toolbar.h"
#include "mfc/collections.h"
#include "ui/controls.h"

#include <map>

struct CTreeItemImages {
    // Icon handles or image indexes, in drawing order (wide enough for a
    // handle of the 64-bit host).
    CArray<INT_PTR, INT_PTR> images;
    // For each entry: 0 a handle, 2 the added image list, else the normal list.
    CArray<int, int> kinds;
    // Appends one icon.
    void Add(INT_PTR image, int kind) {
        images.Add(image);
        kinds.Add(kind);
    }
};

class CAddedIconTreeCtrl : public CTreeCtrl {
public:
    CAddedIconTreeCtrl() = default;
    ~CAddedIconTreeCtrl() override = default;

    // Stores a copy, replacing the item's earlier icons.
    void SetItemImages(HTREEITEM item, const CTreeItemImages& images);
    // A copy; empty when the item has none.
    CTreeItemImages GetItemImages(HTREEITEM item) const;
    // True when the item had icons.
    bool RemoveItemImages(HTREEITEM item);
    void RemoveAllItemImages();
    bool HasItemImages() const { return !m_itemImages.empty(); }

    void SetAddedImageList(CImageList* list) { m_addedImageList = list; }
    CImageList* GetAddedImageList() const { return m_addedImageList; }

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnPaint() override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    DECLARE_MESSAGE_MAP()

private:
    void RedrawAfterScroll();

    std::map<HTREEITEM, CTreeItemImages> m_itemImages;
    CImageList* m_addedImageList = nullptr;
};

class CAcToolBar : public CToolBar {
public:
    // Creates the toolbar on `parent` with the flat and transparent styles;
    // its commands and notifications go to `owner` (the parent when null).
    BOOL Create(CWnd* parent, CWnd* owner, DWORD style, UINT id);
    using CToolBar::Create;
    CWnd* Owner() const { return m_ownerWnd; }

private:
    CWnd* m_ownerWnd = nullptr;
};

#pragma GCC visibility pop
