/*
 * Keeps the update messages in one list and offers free functions that add to it, clear it and
 * drive the palette showing it. GetMsgManager creates the store on first use, and FreeMessageData
 * deletes it. Each message gets a running id, by which it is later fetched or removed. Adding or
 * removing messages here does not redraw the window: UpdateMsgWnd does, or ShowMsgWnd when
 * showing. A reactor owned by the store clears the references to a document when that document
 * closes, while the message text stays.
 */
#include "roadcore/update/messages.h"

#include "roadcore/update/msgpalette.h"

#include "ed/acdocman.h"
#include "ed/aceditor.h"
#include "hostui/hostwnd.h"
#include "hostui/palette.h"

#include <ctime>

namespace {

CKVMsgManager* g_pMsgManager = nullptr;

CString TimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t text[16] = {};
    std::wcsftime(text, std::size(text), L"%H:%M:%S", &local);
    return CString(text);
}

// Removes, from the last message to the first, those that match; at most
// one when `once`. Whether any went.
template <class Match> bool RemoveWhere(AcArray<CKVMsgManager::MSGDATA>& msgs, Match match, bool once) {
    bool removed = false;
    // Going backwards keeps the indexes still to be visited valid: removeAt shifts only the
    // messages behind i, which have already been tested.
    for (int i = msgs.length() - 1; i >= 0; --i) {
        if (!match(msgs[i])) continue;
        msgs.removeAt(i);
        removed = true;
        if (once) break;
    }
    return removed;
}

} // namespace

// Drops what a closing document's messages point at.
class CKVMsgManager::DocWatch : public AcApDocManagerReactor {
public:
    explicit DocWatch(CKVMsgManager& store) : m_store(store) { acedEditor->addDocManagerReactor(this); }
    ~DocWatch() override { acedEditor->removeDocManagerReactor(this); }
    DocWatch(const DocWatch&) = delete;
    DocWatch& operator=(const DocWatch&) = delete;

    void documentToBeDestroyed(AcApDocument* doc) override { m_store.ForgetDocument(doc); }

private:
    CKVMsgManager& m_store;
};

CKVMsgManager::CKVMsgManager() : m_watch(new DocWatch(*this)) {}

CKVMsgManager::~CKVMsgManager() {
    delete m_watch;
}

// Null or empty text is refused and uses up no id. A null group is stored as an empty one. Only a
// message bound to the current document can later be zoomed to or blinked, because the palette
// compares pDocument with the current document.
bool CKVMsgManager::AddMsg(RDMsgWnd::EMsgType type, const wchar_t* group, const wchar_t* text,
                           bool bindToDocument, const AcDbObjectIdArray* ids,
                           const AcArray<AcDbExtents>* areas, const CStringArray* layoutNames) {
    if (text == nullptr || *text == L'\0') return false;
    MSGDATA msg;
    msg.nId = m_nextId++;
    msg.eType = type;
    msg.strGroup = group ? group : L"";
    msg.strText = text;
    msg.strTime = TimeOfDay();
    msg.pDocument = bindToDocument ? acDocManager->curDocument() : nullptr;
    if (ids) msg.objIds = *ids;
    if (areas) msg.areas = *areas;
    // Tells an empty array that was passed from no array at all; the length of msg.areas is 0 in
    // both cases.
    msg.bHasAreas = areas != nullptr;
    if (layoutNames) msg.layoutNames.Copy(*layoutNames);
    m_msgs.append(msg);
    return true;
}

bool CKVMsgManager::RemoveMsg(int id) {
    return RemoveWhere(
        m_msgs, [id](const MSGDATA& msg) { return msg.nId == id; }, true);
}

bool CKVMsgManager::RemoveGroup(const wchar_t* group) {
    if (group == nullptr) return false;
    return RemoveWhere(
        m_msgs, [group](const MSGDATA& msg) { return msg.strGroup.CompareNoCase(group) == 0; }, false);
}

// Messages bound to other documents stay. With alsoUnbound, those bound to none go too, including
// the ones ForgetDocument has unbound.
bool CKVMsgManager::RemoveDocMsgs(const AcApDocument* doc, bool alsoUnbound) {
    return RemoveWhere(
        m_msgs,
        [doc, alsoUnbound](const MSGDATA& msg) {
            return msg.pDocument == doc || (alsoUnbound && msg.pDocument == nullptr);
        },
        false);
}

// m_nextId keeps counting, so an id still held by a palette row cannot match a message added
// afterwards.
void CKVMsgManager::RemoveAll() {
    m_msgs.setLogicalLength(0);
}

// Groups differing only in case count as one, listed in order of first appearance and in that
// first spelling: "Road", "ROAD", "Bridge" gives "Road", "Bridge".
void CKVMsgManager::GetGroups(CStringArray& groups) const {
    CStringArray seen; // upper-case forms met so far
    for (int i = 0; i < m_msgs.length(); ++i) {
        CString upper = m_msgs[i].strGroup;
        upper.MakeUpper();
        bool known = false;
        for (INT_PTR k = 0; k < seen.GetSize() && !known; ++k)
            known = seen[k] == upper;
        if (known) continue;
        seen.Add(upper);
        groups.Add(m_msgs[i].strGroup);
    }
}

bool CKVMsgManager::GetMsg(int id, MSGDATA& msg) const {
    for (int i = 0; i < m_msgs.length(); ++i) {
        if (m_msgs[i].nId != id) continue;
        msg = m_msgs[i];
        return true;
    }
    return false;
}

void CKVMsgManager::GetAllMsgs(AcArray<MSGDATA>& msgs) const {
    for (int i = 0; i < m_msgs.length(); ++i)
        msgs.append(m_msgs[i]);
}

// Appends to msgs, and the result tells whether msgs holds anything at the end, so pass an empty
// array to learn whether the group has messages.
bool CKVMsgManager::GetGroupMsgs(const wchar_t* group, AcArray<MSGDATA>& msgs) const {
    if (group == nullptr) return false;
    for (int i = 0; i < m_msgs.length(); ++i)
        if (m_msgs[i].strGroup.CompareNoCase(group) == 0) msgs.append(m_msgs[i]);
    return !msgs.isEmpty();
}

// The pointer must go before the document does, since a later comparison would be against a dead
// address. The object ids, areas and layout names mean nothing without the drawing and are dropped
// with it.
void CKVMsgManager::ForgetDocument(const AcApDocument* doc) {
    if (doc == nullptr) return;
    for (int i = 0; i < m_msgs.length(); ++i) {
        MSGDATA& msg = m_msgs[i];
        if (msg.pDocument != doc) continue;
        msg.pDocument = nullptr;
        msg.objIds.setLogicalLength(0);
        msg.areas.setLogicalLength(0);
        msg.bHasAreas = false;
        msg.layoutNames.RemoveAll();
    }
}

CKVMsgManager* GetMsgManager() {
    if (g_pMsgManager == nullptr) g_pMsgManager = new CKVMsgManager;
    return g_pMsgManager;
}

// Clearing the pointer lets a later GetMsgManager start a new, empty store instead of returning
// the deleted one.
void FreeMessageData() {
    delete g_pMsgManager;
    g_pMsgManager = nullptr;
}

namespace RDMsgWnd {

bool ShowMsgWnd(bool show) {
    CAdUiPaletteSet* set = GetMessagePaletteSet(show);
    if (set == nullptr) return false;
    const bool wasVisible = IsPaletteSetVisible(set);
    ShowPaletteSet(set, show);
    if (show) RefreshMessagePalette(set);
    return wasVisible;
}

bool AddMsg(EMsgType type, const wchar_t* group, const wchar_t* text, bool bindToDocument,
            const AcDbObjectIdArray* ids, const AcArray<AcDbExtents>* areas,
            const CStringArray* layoutNames) {
    return GetMsgManager()->AddMsg(type, group, text, bindToDocument, ids, areas, layoutNames);
}

void RemoveAllMsg() {
    GetMsgManager()->RemoveAll();
}

// Does not create the palette: if it was never opened there is nothing to redraw, and it will read
// the store when it is built.
void UpdateMsgWnd() {
    if (CAdUiPaletteSet* set = GetMessagePaletteSet(false)) RefreshMessagePalette(set);
}

void SelectGroup(const wchar_t* group) {
    if (CMsgPaletteChildDlg* page = MessagePalettePage(GetMessagePaletteSet(false))) page->SelectGroup(group);
}

} // namespace RDMsgWnd
