#include "win/memory.h"

#include "base/winconst.h"
#include "win/handle.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct Block {
    SIZE_T size;
    unsigned locks;
};

std::mutex& BlockLock() {
    static std::mutex* m = new std::mutex;
    return *m;
}
std::map<const void*, Block>& Blocks() {
    static auto* b = new std::map<const void*, Block>;
    return *b;
}

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
    void* p = std::calloc(bytes ? bytes : 1, 1);
    if (!p) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(BlockLock());
    Blocks()[p] = Block{bytes, 0};
    return p;
}

HGLOBAL GlobalReAlloc(HGLOBAL memory, SIZE_T bytes, UINT) {
    std::lock_guard<std::mutex> lock(BlockLock());
    auto it = Blocks().find(memory);
    if (it == Blocks().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* p = std::realloc(memory, bytes ? bytes : 1);
    if (!p) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Block b = it->second;
    Blocks().erase(it);
    if (bytes > b.size) std::memset(static_cast<char*>(p) + b.size, 0, bytes - b.size);
    b.size = bytes;
    Blocks()[p] = b;
    return p;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    if (!memory) return nullptr;
    {
        std::lock_guard<std::mutex> lock(BlockLock());
        auto it = Blocks().find(memory);
        if (it == Blocks().end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return memory;
        }
        Blocks().erase(it);
    }
    std::free(memory);
    return nullptr;
}

void* GlobalLock(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(BlockLock());
    auto it = Blocks().find(memory);
    if (it == Blocks().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++it->second.locks;
    return memory;
}

BOOL GlobalUnlock(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(BlockLock());
    auto it = Blocks().find(memory);
    if (it == Blocks().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (it->second.locks > 0) --it->second.locks;
    SetLastError(0);
    return it->second.locks > 0;
}

SIZE_T GlobalSize(HGLOBAL memory) {
    std::lock_guard<std::mutex> lock(BlockLock());
    auto it = Blocks().find(memory);
    if (it == Blocks().end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return it->second.size;
}

HGLOBAL GlobalHandle(const void* pointer) {
    std::lock_guard<std::mutex> lock(BlockLock());
    return Blocks().count(pointer) ? const_cast<void*>(pointer) : nullptr;
}

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    return GlobalAlloc(flags, bytes);
}
HLOCAL LocalFree(HLOCAL memory) {
    return GlobalFree(memory);
}
void* LocalLock(HLOCAL memory) {
    return GlobalLock(memory);
}
BOOL LocalUnlock(HLOCAL memory) {
    return GlobalUnlock(memory);
}
SIZE_T LocalSize(HLOCAL memory) {
    return GlobalSize(memory);
}
