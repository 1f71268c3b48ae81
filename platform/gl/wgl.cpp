/*
 * Keeps the pixel formats, the format chosen for each device context and the rendering contexts in
 * one process-wide table, and answers the window-system calls from it. A number given by
 * ChoosePixelFormat goes through SetPixelFormat into the device's entry, wglCreateContext reads it
 * from there, and wglMakeCurrent ties the context to the calling thread through a thread-local
 * pointer. SwapBuffers then ends the frame of that thread's context. The API functions take
 * ContextLock before they touch the table; FindContext, KeptDescriptor and Release take no lock,
 * so their callers must hold it.
 */
#include "gl/wgl.h"

#include "glcontext.h"
#include "base/winconst.h"
#include "win/handle.h"

#include <cstring>
#include <memory>

namespace platform::gl::detail {

namespace {

// Format 0 means that none is set. The kept descriptor is the one handed to SetPixelFormat and may
// differ from the table's descriptor for the same number.
struct DeviceState {
    int format = 0;
    PIXELFORMATDESCRIPTOR kept{};
};

struct Binding {
    std::vector<PIXELFORMATDESCRIPTOR> formats; // format n is formats[n - 1]
    std::map<HDC, DeviceState> devices;
    // Owns the contexts. Pointers from FindContext and in tCurrent point into it, so a context
    // must be released before its entry is erased.
    std::map<DWORD, std::unique_ptr<Context>> contexts;
    // Counts up and is not lowered by a delete, so an old handle does not find a newer context
    // until the counter wraps.
    DWORD nextContext = 1;
};

Binding& TheBinding() {
    static auto* binding = new Binding;
    return *binding;
}

// The calling thread's current context; released when the thread ends.
struct ThreadCurrent {
    Context* context = nullptr;
    // Takes the lock because other threads read the flag under it. Without this reset, a context
    // left current by an ended thread would answer ERROR_BUSY from then on.
    ~ThreadCurrent() {
        std::lock_guard<std::mutex> lock(ContextLock());
        if (context) context->current = false;
        context = nullptr;
    }
};
thread_local ThreadCurrent tCurrent;

bool SameDescriptor(const PIXELFORMATDESCRIPTOR& a, const PIXELFORMATDESCRIPTOR& b) {
    // The fields take 8 + 20 + 12 = 40 bytes with no padding between them, so comparing bytes
    // compares exactly the fields, the reserved one included.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void Release() {
    if (tCurrent.context) tCurrent.context->current = false;
    tCurrent.context = nullptr;
}

} // namespace

std::mutex& ContextLock() {
    // Never destroyed, so a thread that ends late in the shutdown can still lock it. The mutex is
    // not recursive: code that holds it must not call the API functions below.
    static auto* lock = new std::mutex;
    return *lock;
}

Context* CurrentContext() {
    return tCurrent.context;
}

Context* FindContext(HGLRC handle) {
    auto& contexts = TheBinding().contexts;
    auto it = contexts.find(HandleToValue(handle));
    return it == contexts.end() ? nullptr : it->second.get();
}

bool KeptDescriptor(HDC hdc, PIXELFORMATDESCRIPTOR& descriptor) {
    auto& devices = TheBinding().devices;
    auto it = devices.find(hdc);
    if (it == devices.end() || it->second.format == 0) return false;
    descriptor = it->second.kept;
    return true;
}

} // namespace platform::gl::detail

using namespace platform::gl::detail;

int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
    if (!hdc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!ppfd || ppfd->nSize != sizeof(PIXELFORMATDESCRIPTOR) || ppfd->nVersion != 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> lock(ContextLock());
    auto& formats = TheBinding().formats;
    // Requests A, B, A get the numbers 1, 2, 1. Entries are only appended, so a number once given
    // out stays valid.
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (SameDescriptor(formats[i], *ppfd)) return static_cast<int>(i + 1);
    formats.push_back(*ppfd);
    return static_cast<int>(formats.size());
}

BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd) {
    if (!hdc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard<std::mutex> lock(ContextLock());
    Binding& binding = TheBinding();
    // Checked before the device lookup, which would otherwise leave an empty entry behind for a
    // refused number.
    if (format < 1 || static_cast<std::size_t>(format) > binding.formats.size()) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    DeviceState& device = binding.devices[hdc];
    if (device.format != 0 && device.format != format) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return FALSE;
    }
    device.format = format;
    // Setting the same format again also replaces the kept descriptor. Without a descriptor the
    // table's own is taken: format 2 is formats[1].
    device.kept = ppfd ? *ppfd : binding.formats[static_cast<std::size_t>(format - 1)];
    return TRUE;
}

int GetPixelFormat(HDC hdc) {
    std::lock_guard<std::mutex> lock(ContextLock());
    auto& devices = TheBinding().devices;
    auto it = devices.find(hdc);
    if (it == devices.end() || it->second.format == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    return it->second.format;
}

int DescribePixelFormat(HDC hdc, int iPixelFormat, UINT nBytes, LPPIXELFORMATDESCRIPTOR ppfd) {
    if (!hdc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::lock_guard<std::mutex> lock(ContextLock());
    auto& formats = TheBinding().formats;
    if (iPixelFormat < 1 || static_cast<std::size_t>(iPixelFormat) > formats.size()) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return 0;
    }
    // A null pointer or too small a size leaves the buffer untouched, and the call still answers
    // the highest number.
    if (ppfd && nBytes >= sizeof(PIXELFORMATDESCRIPTOR)) *ppfd = formats[static_cast<std::size_t>(iPixelFormat - 1)];
    return static_cast<int>(formats.size());
}

HGLRC wglCreateContext(HDC hdc) {
    if (!hdc) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(ContextLock());
    Binding& binding = TheBinding();
    auto device = binding.devices.find(hdc);
    if (device == binding.devices.end() || device->second.format == 0) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    // The flags come from the chosen format in the table, not from the descriptor kept for the
    // device.
    const PIXELFORMATDESCRIPTOR& format = binding.formats[static_cast<std::size_t>(device->second.format - 1)];
    if (!(format.dwFlags & PFD_SUPPORT_OPENGL)) {
        SetLastError(ERROR_INVALID_PIXEL_FORMAT);
        return nullptr;
    }
    auto context = std::make_unique<Context>();
    context->id = binding.nextContext++;
    context->pixelFormat = device->second.format;
    context->doubleBuffered = (format.dwFlags & PFD_DOUBLEBUFFER) != 0;
    // Flags 0x21 (OpenGL and double buffer) start drawing in GL_BACK, 0x20 alone in GL_FRONT.
    context->drawBuffer = context->doubleBuffered ? GL_BACK : GL_FRONT;
    context->dc = hdc;
    for (auto& stack : context->stacks) stack.push_back(Identity());
    context->textures[0] = {};
    // Copied first, because the context pointer is empty once it has been moved into the map.
    DWORD id = context->id;
    binding.contexts.emplace(id, std::move(context));
    return ValueToHandle<HGLRC>(id);
}

BOOL wglDeleteContext(HGLRC hglrc) {
    std::lock_guard<std::mutex> lock(ContextLock());
    Context* context = FindContext(hglrc);
    if (!context) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (context->current) {
        if (tCurrent.context != context) {
            SetLastError(ERROR_BUSY);
            return FALSE;
        }
        // Must come before the erase, or this thread's pointer would be left dangling.
        Release();
    }
    TheBinding().contexts.erase(context->id);
    return TRUE;
}

BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc) {
    std::lock_guard<std::mutex> lock(ContextLock());
    if (!hglrc) {
        Release();
        return TRUE;
    }
    auto fail = [](DWORD error) {
        Release();
        SetLastError(error);
        return FALSE;
    };
    Context* context = FindContext(hglrc);
    if (!context || !hdc) return fail(ERROR_INVALID_HANDLE);
    // The thread's own current context passes, so a thread can move it to another device context
    // without releasing it first.
    if (context->current && tCurrent.context != context) return fail(ERROR_BUSY);
    Binding& binding = TheBinding();
    DeviceState& device = binding.devices[hdc];
    if (device.format == 0) {
        // Another device context of the context's window, as far as the
        // binding can tell: it takes the window's format.
        device.format = context->pixelFormat;
        device.kept = binding.formats[static_cast<std::size_t>(context->pixelFormat - 1)];
    } else if (device.format != context->pixelFormat) {
        return fail(ERROR_INVALID_PIXEL_FORMAT);
    }
    // Must come before the flag is set: when the same context is made current again, a later
    // release would clear the flag.
    Release();
    context->current = true;
    context->owner = std::this_thread::get_id();
    context->dc = hdc;
    tCurrent.context = context;
    return TRUE;
}

HGLRC wglGetCurrentContext() {
    std::lock_guard<std::mutex> lock(ContextLock());
    return tCurrent.context ? ValueToHandle<HGLRC>(tCurrent.context->id) : nullptr;
}

HDC wglGetCurrentDC() {
    std::lock_guard<std::mutex> lock(ContextLock());
    return tCurrent.context ? tCurrent.context->dc : nullptr;
}

BOOL SwapBuffers(HDC hdc) {
    std::lock_guard<std::mutex> lock(ContextLock());
    auto& devices = TheBinding().devices;
    auto device = devices.find(hdc);
    if (!hdc || device == devices.end() || device->second.format == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Context* context = tCurrent.context;
    // On another device context, or with no current context, the call succeeds but no frame ends.
    if (context && context->dc == hdc) {
        // The snapshot needs the frame's content, so it is taken before the frame is emptied. The
        // dump comes last, when the snapshot and the raised count are in place.
        context->last = Snapshot(*context, context->frame);
        context->frame = {};
        ++context->framesEnded;
        DumpEndedFrame(*context);
    }
    return TRUE;
}
