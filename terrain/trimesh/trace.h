// The terrain kernel's trace line, its notifier and its internal-error exception.
//
// Every diagnostic of the kernel goes through KernelTrace; nothing is formatted
// while no sink is installed. Messages meant for the user (the placeholder
// operations of CTin) go to the notifier, whose default writes them to the
// trace: the kernel itself never opens a window.
#pragma once
#pragma GCC visibility push(default)

namespace trimesh {

typedef void (*TraceSink)(const wchar_t* text);
typedef void (*Notifier)(const wchar_t* text);

// Installs the trace sink (null removes it); answers the previous one.
TraceSink SetKernelTraceSink(TraceSink sink);
// Formats with wide printf rules (strings as %ls) into at most 2047 characters
// and hands the text to the sink.
void KernelTrace(const wchar_t* format, ...);

// Installs the notifier (null restores the default); answers the previous one.
Notifier SetNotifier(Notifier notifier);
void Notify(const wchar_t* text);

// Throws the kernel's exception (a heap CTrimeshException*) with the message,
// or the generic internal-error text when none is given.
[[noreturn]] void ThrowKernelError(const wchar_t* message = nullptr);

} // namespace trimesh

#pragma GCC visibility pop
