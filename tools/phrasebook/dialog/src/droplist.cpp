/*
 * Carries a phrase out of a list as CF_TEXT and reports a drop to the dialog that owns the lists.
 * The drop target turns OLE callbacks into window messages; the list answers them, keeps the drop
 * point and text, and tells its parent, which moves the rows. The static s_dragSource says which
 * list a drag began in: it is set just before DoDragDrop and cleared by the drop or when
 * DoDragDrop returns. A drag between the lists therefore runs entirely inside the source list's
 * OnLButtonDown.
 */
#include "phrasebook/dialog/droplist.h"

#include "base/codepage.h"
#include "ui/app.h"
#include "win/clipboard.h"
#include "win/memory.h"
#include "win/time.h"

#include <cstring>
#include <string>

using namespace phrasebook;

namespace {

bool IsView(CWnd* wnd) {
    return wnd != nullptr && wnd->IsKindOf(RUNTIME_CLASS(CView));
}

// SendMessage returns only after the window has handled the message, so callers can pass an info
// object from their own stack; a receiver must not keep the pointer.
LRESULT Forward(CWnd* wnd, UINT message, COleDropInfo& info) {
    return wnd->SendMessage(message, 0, reinterpret_cast<LPARAM>(&info));
}

// The text the data carries in CF_TEXT; false when it has none.
bool DataText(COleDataObject* data, CString& text) {
    if (data == nullptr || !data->IsDataAvailable(CF_TEXT)) return false;
    HGLOBAL block = data->GetGlobalData(CF_TEXT);
    if (block == nullptr) return false;
    const auto* bytes = static_cast<const char*>(::GlobalLock(block));
    const SIZE_T size = ::GlobalSize(block);
    // The length is capped by the block's size, as the data may come from another program and lack
    // a closing zero.
    std::string ansi(bytes != nullptr ? bytes : "", bytes != nullptr ? strnlen(bytes, size) : 0);
    ::GlobalUnlock(block);
    ::GlobalFree(block);
    text = platform::AnsiToWide(ansi).c_str();
    return true;
}

// The block holds the ANSI text with its closing zero, so "AB" takes 3 bytes. The caller hands it
// to the data source, which owns it from then on.
HGLOBAL TextBlock(const CString& text) {
    const std::string ansi = platform::WideToAnsi(text.GetString());
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, ansi.size() + 1);
    if (void* to = ::GlobalLock(block)) {
        std::memcpy(to, ansi.c_str(), ansi.size() + 1);
        ::GlobalUnlock(block);
    }
    return block;
}

} // namespace

// CDropListCtrl does not map this message, so entering a list answers 0, no effect; the effect
// shown comes from the OnDragOver calls that follow.
DROPEFFECT COleDropTargetEx::OnDragEnter(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point) {
    if (IsView(wnd)) return COleDropTarget::OnDragEnter(wnd, dataObject, keyState, point);
    COleDropInfo info(dataObject, keyState, DROPEFFECT_NONE, DROPEFFECT_NONE, point);
    return static_cast<DROPEFFECT>(Forward(wnd, kDragEnterMessage, info));
}

DROPEFFECT COleDropTargetEx::OnDragOver(CWnd* wnd, COleDataObject* dataObject, DWORD keyState, CPoint point) {
    if (IsView(wnd)) return COleDropTarget::OnDragOver(wnd, dataObject, keyState, point);
    COleDropInfo info(dataObject, keyState, DROPEFFECT_NONE, DROPEFFECT_NONE, point);
    return static_cast<DROPEFFECT>(Forward(wnd, kDragOverMessage, info));
}

BOOL COleDropTargetEx::OnDrop(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT dropEffect, CPoint point) {
    if (IsView(wnd)) return COleDropTarget::OnDrop(wnd, dataObject, dropEffect, point);
    COleDropInfo info(dataObject, 0, dropEffect, DROPEFFECT_NONE, point);
    return static_cast<BOOL>(Forward(wnd, kDropMessage, info));
}

DROPEFFECT COleDropTargetEx::OnDropEx(CWnd* wnd, COleDataObject* dataObject, DROPEFFECT dropDefault,
                                      DROPEFFECT dropList, CPoint point) {
    if (IsView(wnd)) return COleDropTarget::OnDropEx(wnd, dataObject, dropDefault, dropList, point);
    COleDropInfo info(dataObject, 0, dropDefault, dropList, point);
    return static_cast<DROPEFFECT>(Forward(wnd, kDropExMessage, info));
}

void COleDropTargetEx::OnDragLeave(CWnd* wnd) {
    if (IsView(wnd)) {
        COleDropTarget::OnDragLeave(wnd);
        return;
    }
    COleDropInfo info;
    Forward(wnd, kDragLeaveMessage, info);
}

IMPLEMENT_DYNAMIC(CDropListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CDropListCtrl, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_MESSAGE(kDragOverMessage, &CDropListCtrl::OnDragOverMessage)
ON_MESSAGE(kDropMessage, &CDropListCtrl::OnDropMessage)
ON_MESSAGE(kDropExMessage, &CDropListCtrl::OnDropExMessage)
END_MESSAGE_MAP()

CDropListCtrl* CDropListCtrl::s_dragSource = nullptr;

CDropListCtrl::~CDropListCtrl() {
    if (s_dragSource == this) s_dragSource = nullptr;
}

BOOL CDropListCtrl::Register() {
    return m_dropTarget.Register(this);
}

void CDropListCtrl::OnLButtonDown(UINT flags, CPoint point) {
    ::Sleep(kDragStartDelayMs);
    MSG waiting{};
    // A button-up already waiting after the delay means a click, so no drag starts. The message is
    // left in the queue because the base class, called last, still needs to see the release.
    const bool released = ::PeekMessage(&waiting, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE) != FALSE;
    // The base class has not run yet, so this is the row selected before the press: a phrase is
    // selected first and can be dragged with the next press.
    const int selected = released ? -1 : GetNextItem(-1, LVNI_SELECTED);
    const CString text = selected >= 0 ? GetItemText(selected, 0) : CString();
    if (!text.IsEmpty()) {
        COleDataSource source;
        source.CacheGlobalData(CF_TEXT, TextBlock(text));
        s_dragSource = this;
        source.DoDragDrop(DROPEFFECT_COPY);
        // A drag that ended without a drop leaves no source behind.
        s_dragSource = nullptr;
    }
    CListCtrl::OnLButtonDown(flags, point);
}

void CDropListCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    if (ch == VK_DELETE && GetNextItem(-1, LVNI_SELECTED) >= 0)
        if (CWnd* parent = GetParent())
            parent->SendMessage(kDeleteKeyMessage, reinterpret_cast<WPARAM>(this), 0);
    CListCtrl::OnKeyDown(ch, repeat, flags);
}

LRESULT CDropListCtrl::OnDragOverMessage(WPARAM, LPARAM info) {
    const auto* drop = reinterpret_cast<const COleDropInfo*>(info);
    const bool text = drop != nullptr && drop->m_pDataObject != nullptr &&
                      drop->m_pDataObject->IsDataAvailable(CF_TEXT);
    return text ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

LRESULT CDropListCtrl::OnDropMessage(WPARAM, LPARAM info) {
    const auto* drop = reinterpret_cast<const COleDropInfo*>(info);
    CString text;
    if (drop == nullptr || !DataText(drop->m_pDataObject, text)) return FALSE;
    m_dropPoint = drop->m_point;
    m_droppedText = text;
    // Null when the text came from outside these lists; the parent then gets a zero source, which
    // OnDropFromList ignores. Point and text are stored before the message because the parent
    // reads them back while handling it.
    CDropListCtrl* source = s_dragSource;
    s_dragSource = nullptr;
    CWnd* parent = GetParent();
    if (parent == nullptr) return TRUE;
    if (source == this)
        parent->SendMessage(kDropOnSelfMessage, reinterpret_cast<WPARAM>(this), 0);
    else
        parent->SendMessage(kDropFromListMessage, reinterpret_cast<WPARAM>(source), reinterpret_cast<LPARAM>(this));
    return TRUE;
}

// MFC goes on to OnDrop only after -1. Another answer, even the 0 of an unhandled message, would
// count as the finished drop, and OnDropMessage would not run.
LRESULT CDropListCtrl::OnDropExMessage(WPARAM, LPARAM) {
    return static_cast<LRESULT>(-1);
}
