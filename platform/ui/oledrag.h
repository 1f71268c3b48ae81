// OLE drag and drop inside the process: a data source offers memory blocks
// in clipboard formats (CF_TEXT, CF_UNICODETEXT or a format from
// RegisterClipboardFormat), a drop target registered on a window is asked
// what the data may do there and takes the drop.
//
// Headless, a drag is what a user's hand does: the UI driver's step
// "drag ID N TARGET [M]" (ui::DragListItem) selects row N of the list view ID
// and presses the left button on it; when the list starts a drag there
// (COleDataSource::DoDragDrop), the drag goes to the window TARGET, over its
// row M when it is a list view (else its middle), and the button is released
// there. The drop target registered on that window or the nearest of its
// parents gets OnDragEnter and OnDragOver; an answer of DROPEFFECT_NONE (or
// an effect the source does not allow) ends the drag with OnDragLeave and no
// drop, else OnDropEx and, when that answers -1, OnDrop. DoDragDrop without
// the driver's drag ends at once with DROPEFFECT_NONE, as a release on the
// spot. Points are in the client coordinates of the target's window.
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"

#include <map>
#include <string>

typedef DWORD DROPEFFECT;
typedef WORD CLIPFORMAT;
inline constexpr DROPEFFECT DROPEFFECT_NONE = 0;
inline constexpr DROPEFFECT DROPEFFECT_COPY = 1;
inline constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
inline constexpr DROPEFFECT DROPEFFECT_LINK = 4;
inline constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

class COleDataSource;
class COleDropSource;

// What a drop target sees of the data being dragged.
class COleDataObject {
public:
    COleDataObject() = default;
    // Sees the data of `source` (not owned), or nothing.
    void Attach(const COleDataSource* source) { m_source = source; }
    void Release() { m_source = nullptr; }
    BOOL IsDataAvailable(CLIPFORMAT format, void* formatEtc = nullptr) const;
    // A copy of the data in `format`, the caller's to free with GlobalFree;
    // null when the data has none.
    HGLOBAL GetGlobalData(CLIPFORMAT format, void* formatEtc = nullptr) const;

private:
    const COleDataSource* m_source = nullptr;
};

class COleDataSource : public CCmdTarget {
public:
    COleDataSource() = default;
    ~COleDataSource() override;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;
    // Takes `block` (from GlobalAlloc) over as the data in `format`,
    // replacing any block it had in that format.
    void CacheGlobalData(CLIPFORMAT format, HGLOBAL block, void* formatEtc = nullptr);
    void Empty();
    // Runs the drag; the effect of the drop, DROPEFFECT_NONE when there was none.
    DROPEFFECT DoDragDrop(DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK,
                          LPCRECT startDrag = nullptr, COleDropSource* dropSource = nullptr);
    HGLOBAL Data(CLIPFORMAT format) const;

private:
    std::map<CLIPFORMAT, HGLOBAL> m_data;
};

class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget() = default;
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;
    // Makes this the drop target of `wnd`'s window; false when it has none
    // or another target is registered there.
    BOOL Register(CWnd* wnd);
    virtual void Revoke();
    virtual DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point);
    virtual BOOL OnDrop(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual void OnDragLeave(CWnd* wnd);

protected:
    HWND m_hWnd = nullptr;
};

namespace ui {

// The driver's drag (above): row `row` of the list view `list` dragged onto
// `target`, over its row `targetRow` when it is a list view and the row is
// not -1. False with the reason when the row is not there or the list
// started no drag.
bool DragListItem(HWND list, int row, HWND target, int targetRow, std::wstring* error = nullptr);

} // namespace ui

#pragma GCC visibility pop
