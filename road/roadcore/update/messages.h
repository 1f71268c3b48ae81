// The messages of the road library: what a run of work (the dynamic update
// of dependent data, tables and drawings) did, one message a step, grouped by
// run. A message may point at entities or at drawing areas (each with the
// layout it lies in) of the document that was current when it was added.
// The store is process-wide, lives in memory only and is not locked: only
// the host's user-interface thread touches it. It never refreshes the
// message palette by itself; callers add their messages, then show the
// palette or select a group.
//
// When a document closes, its messages keep their text, group and time but
// lose their entities, areas and binding: nothing can reach them any more.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "db/dbmain.h"
#include "ge/acarray.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcApDocument;

namespace RDMsgWnd {

// The kind of a message; any other value is shown as an error.
enum EMsgType { MSG_INFO = 0, MSG_WARNING = 1, MSG_ERROR = 2 };

// show true: the palette set, created when missing, is shown and its group
// tree and list rebuilt; show false: hidden when it exists. Either way the
// result is whether it was visible before.
bool ShowMsgWnd(bool show);
// Adds one message (see CKVMsgManager::AddMsg); the palette is not
// refreshed. False, and nothing stored, for a null or empty text.
bool AddMsg(EMsgType type, const wchar_t* group, const wchar_t* text, bool bindToDocument,
            const AcDbObjectIdArray* ids = nullptr, const AcArray<AcDbExtents>* areas = nullptr,
            const CStringArray* layoutNames = nullptr);
// Empties the store; the palette is not refreshed.
void RemoveAllMsg();
// Rebuilds the palette's group tree and list when the palette exists.
void UpdateMsgWnd();
// Selects the group in the palette's tree and lists its messages when the
// palette exists.
void SelectGroup(const wchar_t* group);

} // namespace RDMsgWnd

class CKVMsgManager {
public:
    struct MSGDATA {
        int nId = 0; // 1 for the first message of the process; never reused
        RDMsgWnd::EMsgType eType = RDMsgWnd::MSG_INFO;
        CString strGroup; // empty when none was given
        CString strText;
        CString strTime; // local time of day, "%H:%M:%S"
        AcDbObjectIdArray objIds;
        AcArray<AcDbExtents> areas;
        bool bHasAreas = false;            // the caller passed areas (maybe none)
        AcApDocument* pDocument = nullptr; // compared only, never reached through
        CStringArray layoutNames;          // used only with as many names as areas
    };

    CKVMsgManager();
    ~CKVMsgManager();
    CKVMsgManager(const CKVMsgManager&) = delete;
    CKVMsgManager& operator=(const CKVMsgManager&) = delete;

    // Appends a message with the next number; bound to the current document
    // when asked. False for a null or empty text (no number used).
    bool AddMsg(RDMsgWnd::EMsgType type, const wchar_t* group, const wchar_t* text, bool bindToDocument,
                const AcDbObjectIdArray* ids, const AcArray<AcDbExtents>* areas,
                const CStringArray* layoutNames);
    // The removals keep the order of the rest; each tells whether any went.
    bool RemoveMsg(int id);
    bool RemoveGroup(const wchar_t* group); // letter case ignored
    bool RemoveDocMsgs(const AcApDocument* doc, bool alsoUnbound);
    void RemoveAll(); // the next number stays

    // Appends the distinct groups, letter case ignored, spelled as first met.
    void GetGroups(CStringArray& groups) const;
    bool GetMsg(int id, MSGDATA& msg) const;
    void GetAllMsgs(AcArray<MSGDATA>& msgs) const;
    // False for a null name, else whether `msgs` holds any record afterwards.
    bool GetGroupMsgs(const wchar_t* group, AcArray<MSGDATA>& msgs) const;

    // A document closes: its messages lose entities, areas and binding.
    void ForgetDocument(const AcApDocument* doc);

private:
    class DocWatch;

    AcArray<MSGDATA> m_msgs;
    int m_nextId = 1;
    DocWatch* m_watch = nullptr;
};

// The one store of the process, made on first use.
CKVMsgManager* GetMsgManager();
// Deletes the store (module unload, after the palette is gone).
void FreeMessageData();

#pragma GCC visibility pop
