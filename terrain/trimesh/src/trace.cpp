/*
 * Formats trace text and routes it to one process-wide sink, or to the calling thread's list of
 * lines while a capture lives. Notifications go through a replaceable callback whose default
 * writes a trace line, so by default they end in the same place. Kernel errors leave as exception
 * objects that carry their own text.
 */
#include "trimesh/trace.h"
#include "tracelines.h"
#include "trimesh/tinerror.h"

#include <cstdarg>
#include <cwchar>

namespace trimesh {

namespace {

TraceSink g_sink = nullptr;
thread_local TraceLines* t_capture = nullptr;

void TraceNotifier(const wchar_t* text) {
    KernelTrace(L"%ls\n", text);
}

Notifier g_notifier = &TraceNotifier;

} // namespace

TraceSink SetKernelTraceSink(TraceSink sink) {
    TraceSink old = g_sink;
    g_sink = sink;
    return old;
}

void KernelTrace(const wchar_t* format, ...) {
    if (!g_sink) return;
    wchar_t buffer[2048];
    va_list args;
    va_start(args, format);
    int n = std::vswprintf(buffer, 2048, format, args);
    va_end(args);
    if (n < 0) {
        // glibc gives -1 when the text does not fit: keep what was written
        buffer[2047] = L'\0';
    }
    if (t_capture) {
        t_capture->emplace_back(buffer);
        return;
    }
    g_sink(buffer);
}

// Captures nest: each one remembers the list it displaced, so they must end in reverse order, on
// the thread that made them.
TraceCapture::TraceCapture(TraceLines& lines) : previous_(t_capture) {
    t_capture = &lines;
}

TraceCapture::~TraceCapture() {
    t_capture = previous_;
}

void EmitTraceLines(const TraceLines& lines) {
    for (const std::wstring& line : lines) {
        if (t_capture) {
            t_capture->push_back(line);
            continue;
        }
        if (g_sink) g_sink(line.c_str());
    }
}

Notifier SetNotifier(Notifier notifier) {
    Notifier old = g_notifier;
    // Null restores the default, which keeps g_notifier callable without a check.
    g_notifier = notifier ? notifier : &TraceNotifier;
    return old;
}

void Notify(const wchar_t* text) {
    g_notifier(text);
}

void ThrowKernelError(const wchar_t* message) {
    // Thrown by pointer in the MFC manner; the TRUE given to CException marks the object as
    // heap-allocated.
    throw new CTrimeshException(message);
}

} // namespace trimesh

CTrimeshException::CTrimeshException(const wchar_t* message)
    : CException(TRUE), m_message(message && *message ? message : L"三角网库内部错误!") {}

CTrimeshException::~CTrimeshException() = default;

BOOL CTrimeshException::GetErrorMessage(LPTSTR buffer, UINT maxLength, UINT* helpContext) const {
    if (!buffer || maxLength == 0) return FALSE;
    std::size_t n = m_message.size();
    // One place is kept for the terminator: maxLength 4 copies at most 3 characters.
    if (n > maxLength - 1) n = maxLength - 1;
    m_message.copy(buffer, n);
    buffer[n] = L'\0';
    if (helpContext) *helpContext = 0;
    return TRUE;
}
