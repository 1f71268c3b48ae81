#include "win/mapping.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "kernel.h"
#include "shared.h"

#include <cerrno>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::kernel {
namespace {

constexpr ULONGLONG kGranularity = 65536;

class Mapping : public Object {
public:
    ~Mapping() override {
        if (m_ownFd >= 0) ::close(m_ownFd);
    }
    bool Signalled(bool, DWORD) override { return false; }
    bool Waitable() const override { return false; }

    int Fd() const { return m_segment ? m_segment->Fd() : m_ownFd; }
    off_t DataOffset() const { return m_segment ? static_cast<off_t>(kSharedHeaderBytes) : 0; }

    std::shared_ptr<SharedSegment> m_segment; // named, system-backed
    int m_ownFd = -1;                         // unnamed or over a file
    ULONGLONG m_size = 0;
    bool m_writable = true;
};

struct View {
    std::size_t length;
    std::shared_ptr<Mapping> mapping;
};

std::mutex& ViewLock() {
    static std::mutex* m = new std::mutex;
    return *m;
}
std::map<const void*, View>& Views() {
    static auto* v = new std::map<const void*, View>;
    return *v;
}
// Names of mappings over files: known inside the process only.
std::map<std::wstring, std::weak_ptr<Mapping>>& FileMappingNames() {
    static auto* m = new std::map<std::wstring, std::weak_ptr<Mapping>>;
    return *m;
}

bool Named(LPCWSTR name) {
    return name && *name;
}

} // namespace
} // namespace platform::kernel

using namespace platform;
using namespace platform::kernel;

HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name) {
    const ULONGLONG size = (static_cast<ULONGLONG>(maximumSizeHigh) << 32) | maximumSizeLow;
    const DWORD page = protect & 0xFF;
    const bool writable = page == PAGE_READWRITE || page == PAGE_EXECUTE_READWRITE;
    if (page != PAGE_READONLY && page != PAGE_READWRITE && page != PAGE_WRITECOPY &&
        page != PAGE_EXECUTE_READ && page != PAGE_EXECUTE_READWRITE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto mapping = std::make_shared<Mapping>();
    mapping->m_writable = writable;
    if (file == INVALID_HANDLE_VALUE) {
        if (size == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        if (Named(name)) {
            bool created = false;
            DWORD error = 0;
            auto segment =
                SharedSegment::Open(name, SharedKind::Mapping, true, size, false, false, created, error);
            if (!segment) {
                SetLastError(error);
                return nullptr;
            }
            mapping->m_segment = std::move(segment);
            mapping->m_size = mapping->m_segment->DataSize();
            HANDLE h = Insert(mapping);
            SetLastError(created ? 0 : ERROR_ALREADY_EXISTS);
            return h;
        }
        int fd = ::memfd_create("suite-mapping", MFD_CLOEXEC);
        if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
            if (fd >= 0) ::close(fd);
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        mapping->m_ownFd = fd;
        mapping->m_size = size;
        SetLastError(0);
        return Insert(mapping);
    }
    // Over a file.
    if (Named(name)) {
        std::lock_guard<std::mutex> lock(ViewLock());
        if (auto existing = FileMappingNames()[name].lock()) {
            HANDLE h = Insert(existing);
            SetLastError(ERROR_ALREADY_EXISTS);
            return h;
        }
    }
    int fileFd = FileDescriptorOf(file);
    if (fileFd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fileFd, &st) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ULONGLONG fileSize = static_cast<ULONGLONG>(st.st_size);
    if (size == 0 && fileSize == 0) {
        SetLastError(ERROR_FILE_INVALID);
        return nullptr;
    }
    if (size > fileSize) {
        if (!writable) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY); // a read-only mapping cannot grow the file
            return nullptr;
        }
        if (::ftruncate(fileFd, static_cast<off_t>(size)) != 0) {
            SetLastError(ERROR_DISK_FULL);
            return nullptr;
        }
    }
    mapping->m_ownFd = ::fcntl(fileFd, F_DUPFD_CLOEXEC, 0);
    mapping->m_size = size ? size : fileSize;
    if (Named(name)) {
        std::lock_guard<std::mutex> lock(ViewLock());
        FileMappingNames()[name] = mapping;
    }
    SetLastError(0);
    return Insert(mapping);
}

HANDLE OpenFileMappingW(DWORD, BOOL, LPCWSTR name) {
    if (!Named(name)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(ViewLock());
        auto it = FileMappingNames().find(name);
        if (it != FileMappingNames().end()) {
            if (auto existing = it->second.lock()) return Insert(existing);
        }
    }
    bool created = false;
    DWORD error = 0;
    auto segment = SharedSegment::Open(name, SharedKind::Mapping, false, 0, false, false, created, error);
    if (!segment) {
        SetLastError(error);
        return nullptr;
    }
    auto mapping = std::make_shared<Mapping>();
    mapping->m_segment = std::move(segment);
    mapping->m_size = mapping->m_segment->DataSize();
    return Insert(mapping);
}

HANDLE CreateFileMappingA(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name) {
    std::wstring w = name ? AnsiToWide(name) : std::wstring();
    return CreateFileMappingW(file, attributes, protect, maximumSizeHigh, maximumSizeLow,
                              name ? w.c_str() : nullptr);
}

HANDLE OpenFileMappingA(DWORD access, BOOL inherit, LPCSTR name) {
    std::wstring w = name ? AnsiToWide(name) : std::wstring();
    return OpenFileMappingW(access, inherit, name ? w.c_str() : nullptr);
}

void* MapViewOfFile(HANDLE handle, DWORD access, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes) {
    auto mapping = GetAs<Mapping>(handle);
    if (!mapping) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const ULONGLONG offset = (static_cast<ULONGLONG>(offsetHigh) << 32) | offsetLow;
    if (offset % kGranularity != 0) {
        SetLastError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    if (offset >= mapping->m_size || bytes > mapping->m_size - offset) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const std::size_t length = bytes ? bytes : static_cast<std::size_t>(mapping->m_size - offset);
    const bool copy = access == FILE_MAP_COPY;
    const bool write = copy || (access & FILE_MAP_WRITE) || access == FILE_MAP_ALL_ACCESS;
    if (write && !copy && !mapping->m_writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    int prot = PROT_READ | (write ? PROT_WRITE : 0);
    void* base = ::mmap(nullptr, length, prot, copy ? MAP_PRIVATE : MAP_SHARED, mapping->Fd(),
                        mapping->DataOffset() + static_cast<off_t>(offset));
    if (base == MAP_FAILED) {
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(ViewLock());
    Views()[base] = View{length, mapping};
    return base;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress) {
    View view;
    {
        std::lock_guard<std::mutex> lock(ViewLock());
        auto it = Views().find(baseAddress);
        if (it == Views().end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        view = std::move(it->second);
        Views().erase(it);
    }
    ::munmap(const_cast<void*>(baseAddress), view.length);
    return TRUE; // the mapping goes when its last handle and view are gone
}

BOOL FlushViewOfFile(LPCVOID baseAddress, SIZE_T bytes) {
    std::size_t length;
    {
        std::lock_guard<std::mutex> lock(ViewLock());
        auto it = Views().find(baseAddress);
        if (it == Views().end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        length = bytes ? std::min<std::size_t>(bytes, it->second.length) : it->second.length;
    }
    ::msync(const_cast<void*>(baseAddress), length, MS_SYNC);
    return TRUE;
}

ULONGLONG platform::MappingSize(HANDLE handle) {
    auto mapping = GetAs<Mapping>(handle);
    return mapping ? mapping->m_size : 0;
}
