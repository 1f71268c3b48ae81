/*
 * Holds one clipboard for the whole process as a map from format number to memory block, with a
 * second map for text forms derived on request. A thread opens the clipboard, places or fetches
 * blocks, and closes it; the data calls compare the calling thread with the one that opened it.
 * Fetching looks at the placed blocks first, then at the derived ones, and only then converts text
 * and stores the result. Placing or emptying data discards the derived blocks, so they cannot
 * outlive their source. One mutex guards all of this state.
 */
#include "win/clipboard.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "win/handle.h"
#include "win/memory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

// Both maps own their blocks. Only the placed ones are counted and enumerated; the derived ones
// can be thrown away and made again.
struct Clipboard {
    DWORD openThread = 0; // 0: closed
    HWND owner = nullptr;
    std::map<UINT, HGLOBAL> data;      // as placed, in format order
    std::map<UINT, HGLOBAL> converted; // text forms made from the other one
    std::map<std::wstring, UINT> names;
    // Registered formats are numbered upwards from here, apart from the predefined ones such as
    // CF_TEXT.
    UINT nextFormat = 0xC000;
};

// Allocated once and not deleted, so that the lock is still usable while static objects are
// destroyed at exit. The state below is kept the same way.
std::mutex& ClipLock() {
    static std::mutex* m = new std::mutex;
    return *m;
}
Clipboard& C() {
    static Clipboard* c = new Clipboard;
    return *c;
}

// The caller must hold ClipLock, as the thread id is read without locking here.
bool IsOpenHere() {
    return C().openThread != 0 && C().openThread == GetCurrentThreadId();
}

void FreeAll(std::map<UINT, HGLOBAL>& m) {
    for (auto& [f, h] : m)
        GlobalFree(h);
    m.clear();
}

HGLOBAL BlockOf(const void* bytes, std::size_t size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    if (h) std::memcpy(GlobalLock(h), bytes, size), GlobalUnlock(h);
    return h;
}

// Text of a placed block, read up to its size (a missing terminator is tolerated).
std::wstring WideTextOf(HGLOBAL h) {
    auto* p = static_cast<const wchar_t*>(GlobalLock(h));
    // The division drops trailing bytes that do not fill a whole wchar_t, so the search stays
    // inside the block.
    std::size_t n = GlobalSize(h) / sizeof(wchar_t);
    std::wstring s(p, std::find(p, p + n, L'\0'));
    GlobalUnlock(h);
    return s;
}
std::string AnsiTextOf(HGLOBAL h) {
    auto* p = static_cast<const char*>(GlobalLock(h));
    std::size_t n = GlobalSize(h);
    std::string s(p, std::find(p, p + n, '\0'));
    GlobalUnlock(h);
    return s;
}

bool IsNarrowText(UINT f) {
    return f == CF_TEXT || f == CF_OEMTEXT;
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    std::lock_guard<std::mutex> lock(ClipLock());
    DWORD tid = GetCurrentThreadId();
    // The thread that has it open may open it again, which only replaces the owner. No depth is
    // counted, so a single close ends both.
    if (C().openThread != 0 && C().openThread != tid) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    C().openThread = tid;
    C().owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    std::lock_guard<std::mutex> lock(ClipLock());
    if (!IsOpenHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    // The owner is left in place, so GetClipboardOwner still names the last opener's window after
    // the close.
    C().openThread = 0;
    return TRUE;
}

BOOL EmptyClipboard() {
    std::lock_guard<std::mutex> lock(ClipLock());
    if (!IsOpenHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    FreeAll(C().data);
    FreeAll(C().converted);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE memory) {
    std::lock_guard<std::mutex> lock(ClipLock());
    if (!IsOpenHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    // On this path and the one above the block is not taken over, so it still belongs to the
    // caller.
    if (!memory || GlobalSize(memory) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER); // delayed rendering is not offered
        return nullptr;
    }
    auto& data = C().data;
    // Placing the same block again under its format must not free it, since it is about to be
    // stored once more.
    if (auto it = data.find(format); it != data.end() && it->second != memory) GlobalFree(it->second);
    data[format] = memory;
    FreeAll(C().converted);
    return memory;
}

HANDLE GetClipboardData(UINT format) {
    std::lock_guard<std::mutex> lock(ClipLock());
    if (!IsOpenHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    Clipboard& c = C();
    if (auto it = c.data.find(format); it != c.data.end()) return it->second;
    if (auto it = c.converted.find(format); it != c.converted.end()) return it->second;
    HGLOBAL made = nullptr;
    if (format == CF_UNICODETEXT) {
        for (UINT f : {CF_TEXT, CF_OEMTEXT}) {
            if (auto it = c.data.find(f); it != c.data.end()) {
                std::wstring w =
                    platform::ToWide(AnsiTextOf(it->second), f == CF_OEMTEXT ? CP_OEMCP : CP_ACP);
                // The extra element carries the terminator: "abc" gives a block of four wchar_t.
                made = BlockOf(w.c_str(), (w.size() + 1) * sizeof(wchar_t));
                break;
            }
        }
    } else if (IsNarrowText(format)) {
        std::string a;
        bool found = false;
        if (auto it = c.data.find(CF_UNICODETEXT); it != c.data.end()) {
            a = platform::FromWide(WideTextOf(it->second), format == CF_OEMTEXT ? CP_OEMCP : CP_ACP);
            found = true;
        } else if (auto it2 = c.data.find(format == CF_TEXT ? CF_OEMTEXT : CF_TEXT); it2 != c.data.end()) {
            a = AnsiTextOf(it2->second);
            found = true;
        }
        if (found) made = BlockOf(a.c_str(), a.size() + 1);
    }
    // Remembering the block gives a repeated request the same handle and leaves FreeAll to release
    // it later.
    if (made) c.converted[format] = made;
    return made;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    std::lock_guard<std::mutex> lock(ClipLock());
    auto& d = C().data;
    if (d.count(format)) return TRUE;
    bool anyText = d.count(CF_TEXT) || d.count(CF_UNICODETEXT) || d.count(CF_OEMTEXT);
    // Any one text form is enough for all three, in step with the conversions in GetClipboardData.
    return (format == CF_TEXT || format == CF_UNICODETEXT || format == CF_OEMTEXT) && anyText;
}

int CountClipboardFormats() {
    std::lock_guard<std::mutex> lock(ClipLock());
    return static_cast<int>(C().data.size());
}

UINT EnumClipboardFormats(UINT format) {
    std::lock_guard<std::mutex> lock(ClipLock());
    if (!IsOpenHere()) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return 0;
    }
    // A cleared error lets the caller tell the end of the list from the failure above, since both
    // return 0.
    SetLastError(0);
    auto& d = C().data;
    // With formats 1 and 13 placed, 0 gives 1, 1 gives 13 and 13 gives 0. The format passed in
    // need not be present itself.
    auto it = format == 0 ? d.begin() : d.upper_bound(format);
    return it == d.end() ? 0 : it->first;
}

HWND GetClipboardOwner() {
    std::lock_guard<std::mutex> lock(ClipLock());
    return C().owner;
}

UINT RegisterClipboardFormatW(LPCWSTR name) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> lock(ClipLock());
    std::wstring key(name);
    for (auto& ch : key) {
        // Only the letters a to z are folded, so "Html" and "HTML" get the same number while other
        // letters must match exactly.
        if (ch >= L'a' && ch <= L'z') ch = static_cast<wchar_t>(ch - 32);
    }
    // A known name keeps its number, and the counter moves on only for a new one: the first name
    // gets 0xC000, the second 0xC001.
    auto [it, added] = C().names.emplace(key, C().nextFormat);
    if (added) ++C().nextFormat;
    return it->second;
}
