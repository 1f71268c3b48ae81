// Internal to platform_win: named kernel objects shared between processes.
//
// A named event or page-file-backed mapping is a POSIX shared-memory object
// "/suite-<uid>-<name>" (per user, or "/suite-<uid>@<session>-<name>" in the
// session named by $SUITE_SESSION, which test programs set; the name is kept case-sensitive, bytes
// outside [A-Za-z0-9._-] escaped as %XX, a "Global\" or "Local\" prefix
// dropped). Its first page is a header: the kind of object, the data size,
// the event state, and the ids of the processes that hold it open. Creation
// and opening are serialised between processes by a lock file next to the
// objects (released by the system if its holder dies). When the last holder
// closes it (or exits still holding it), the object is removed; an object whose holders all died without
// closing it is taken as new (zero-filled again) by the next creator.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::kernel {

enum class SharedKind : std::uint32_t { Event = 1, Mapping = 2 };

struct SharedHeader {
    std::uint32_t magic;
    std::uint32_t kind;
    std::uint64_t dataSize;
    std::atomic<std::uint32_t> signalled; // events: 1 when set (a futex word)
    std::uint32_t manualReset;
    std::int32_t holders[64]; // process ids holding the object, 0 for a free slot
};

inline constexpr std::size_t kSharedHeaderBytes = 4096; // data starts at the next page

// One process's attachment to a named object; handles to the same name in a
// process share one.
class SharedSegment {
public:
    ~SharedSegment();
    SharedHeader* Header() const { return m_header; }
    int Fd() const { return m_fd; }
    std::uint64_t DataSize() const { return m_header->dataSize; }
    const std::string& Name() const { return m_name; }

    // Opens or creates the object `name` of `kind`. `create` false: open only.
    // `created` tells whether it was made now; on failure null and `error`
    // holds the Windows error (ERROR_FILE_NOT_FOUND, ERROR_INVALID_HANDLE for a
    // name used by another kind, ERROR_INVALID_NAME, ERROR_NOT_ENOUGH_MEMORY).
    static std::shared_ptr<SharedSegment> Open(const wchar_t* name, SharedKind kind, bool create,
                                               std::uint64_t dataSize, bool manualReset, bool initialState,
                                               bool& created, DWORD& error);

    // The native object name for a Windows object name (exposed for tests).
    static std::string NativeName(const wchar_t* name);
    // Lets go of every object the process still holds (run at exit).
    static void LeaveAllAtExit();

private:
    SharedSegment() = default;
    std::string m_name;
    int m_fd = -1;
    SharedHeader* m_header = nullptr;
    bool m_left = false; // the process let go of it at exit
};

// Wakes processes waiting on an event word.
void FutexWakeAll(std::atomic<std::uint32_t>* word);
// Waits while *word == value, at most `milliseconds`.
void FutexWait(std::atomic<std::uint32_t>* word, std::uint32_t value, DWORD milliseconds);

} // namespace platform::kernel

#pragma GCC visibility pop
