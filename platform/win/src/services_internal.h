// Internal to platform_win: helpers shared by the profile, registry, file,
// message-box and module stand-ins.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::svc {

// ASCII letters fold; other characters compare as they are.
wchar_t FoldChar(wchar_t c);
std::wstring Fold(std::wstring_view s);
bool EqualNoCase(std::wstring_view a, std::wstring_view b);

std::wstring TrimBlanks(std::wstring_view s);

// The process's ANSI code page (base/codepage.h) and wide text.
std::wstring FromAnsi(std::string_view s);
std::string ToAnsi(std::wstring_view s);

// UTF-16LE bytes and wide text (surrogate pairs join into one wchar_t).
std::wstring FromUtf16Le(std::string_view bytes);
std::string ToUtf16Le(std::wstring_view s);

// Whole-file read; nullopt when the file cannot be read (errno kept).
std::optional<std::string> ReadWholeFile(const std::string& nativePath);
// $XDG_CONFIG_HOME, else $HOME/.config (native).
std::string ConfigFolder();

// Sets the thread's last error from errno; returns FALSE for chaining.
BOOL FailFromErrno();
DWORD ErrorFromErrno(int err);

// Copies `text` into a caller's buffer of `size` characters with the usual
// "length, or size needed including the terminator" rule.
DWORD CopyOut(std::wstring_view text, LPWSTR buffer, DWORD size);

} // namespace platform::svc

#pragma GCC visibility pop
