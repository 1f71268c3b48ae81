// The phrase lists' drag and drop: a list view that drags its selected
// phrase as text and is its own drop target, and the drop target that hands
// the drop events of a window that is not a view to that window as private
// messages carrying a COleDropInfo.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/oledrag.h"

namespace phrasebook {

// From the drop target to its window; lParam a COleDropInfo*.
inline constexpr UINT kDragEnterMessage = 3000; // not handled: no effect
inline constexpr UINT kDragOverMessage = 3001;  // answers the effect
inline constexpr UINT kDropMessage = 3002;      // answers TRUE when taken
inline constexpr UINT kDropExMessage = 3003;    // answers -1: the plain drop follows
inline constexpr UINT kDragLeaveMessage = 3004;
// From a list to its dialog.
inline constexpr UINT kDropOnSelfMessage = 3005;  // wParam the list, lParam 0
inline constexpr UINT kDropFromListMessage = 3006; // wParam the source list, lParam the target list
inline constexpr UINT kDeleteKeyMessage = 3007;    // wParam the list

// How long a press waits to tell a click from the start of a drag.
inline constexpr DWORD kDragStartDelayMs = 150;

} // namespace phrasebook

class COleDropInfo : public CObject {
public:
    COleDropInfo() = default;
    COleDropInfo(COleDataObject* dataObject, DWORD keyState, DROPEFFECT dropEffect, DROPEFFECT dropEffectList,
                 CPoint point)
        : m_pDataObject(dataObject), m_dwKeyState(keyState), m_dropEffect(dropEffect),
          m_dropEffectList(dropEffectList), m_point(point) {}

    COleDataObject* m_pDataObject = nullptr;
    DWORD m_dwKeyState = 0;
    DROPEFFECT m_dropEffect = DROPEFFECT_NONE;
    DROPEFFECT m_dropEffectList = DROPEFFECT_NONE;
    CPoint m_point;
};

class COleDropTargetEx : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT dropEffect, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;
};

class CDropListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CDropListCtrl)
public:
    CDropListCtrl() = default;
    ~CDropListCtrl() override;

    // Makes the list its own drop target.
    BOOL Register();
    // The list whose drag is under way (null when none).
    static CDropListCtrl* DragSource() { return s_dragSource; }
    // The last drop on this list: where it landed (client coordinates) and
    // the text it carried.
    CPoint DropPoint() const { return m_dropPoint; }
    const CString& DroppedText() const { return m_droppedText; }

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    LRESULT OnDragOverMessage(WPARAM, LPARAM info);
    LRESULT OnDropMessage(WPARAM, LPARAM info);
    LRESULT OnDropExMessage(WPARAM, LPARAM info);
    DECLARE_MESSAGE_MAP()

private:
    static CDropListCtrl* s_dragSource;
    COleDropTargetEx m_dropTarget;
    CPoint m_dropPoint;
    CString m_droppedText;
};

#pragma GCC visibility pop
