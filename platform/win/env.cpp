/*
 * Reads and changes the process environment, and reports the machine and user names. Getting,
 * setting and expanding variables take one lock and resolve names through the same search, so they
 * agree on which variable a name means. Text is converted between the caller's wide strings and
 * UTF-8 on the way in and out.
 */
#include "win/env.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "services_internal.h"
#include "win/handle.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

extern char** environ;

using namespace platform::svc;

namespace {

// Not recursive, so FindName and Lookup leave locking to their callers; taking it inside them
// would deadlock.
std::mutex& EnvLock() {
    static std::mutex m;
    return m;
}

// The variable's native name: the exact one, else one differing only in case.
std::optional<std::string> FindName(const std::string& name) {
    if (std::getenv(name.c_str())) return name;
    std::wstring wanted = platform::Utf8ToWide(name);
    // Entries have the form NAME=value. With no exact match, asking for "Path" reaches "PATH=/bin"
    // and returns "PATH", the spelling getenv and setenv need.
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        std::string candidate = entry.substr(0, eq);
        if (EqualNoCase(platform::Utf8ToWide(candidate), wanted)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::wstring> Lookup(const std::wstring& name) {
    auto native = FindName(platform::WideToUtf8(name));
    if (!native) return std::nullopt;
    const char* value = std::getenv(native->c_str());
    if (!value) return std::nullopt;
    return platform::Utf8ToWide(value);
}

} // namespace

DWORD GetEnvironmentVariable(LPCWSTR name, LPWSTR buffer, DWORD size) {
    if (!name || !*name) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    // The value is copied while the lock is held, since a later setenv can invalidate the pointer
    // getenv gives.
    std::optional<std::wstring> value;
    {
        std::lock_guard lock(EnvLock());
        value = Lookup(name);
    }
    if (!value) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    return CopyOut(*value, buffer, size);
}

BOOL SetEnvironmentVariable(LPCWSTR name, LPCWSTR value) {
    if (!name || !*name || std::wstring_view(name).find(L'=') != std::wstring_view::npos) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(EnvLock());
    // An existing variable keeps its own spelling: setting "Path" when PATH exists updates PATH
    // instead of adding a second variable.
    std::string native = FindName(platform::WideToUtf8(name)).value_or(platform::WideToUtf8(name));
    if (!value) {
        // unsetenv also succeeds for an absent name, so absence has to be detected first.
        if (!std::getenv(native.c_str())) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return FALSE;
        }
        ::unsetenv(native.c_str());
        return TRUE;
    }
    if (::setenv(native.c_str(), platform::WideToUtf8(value).c_str(), 1) != 0) return FailFromErrno();
    return TRUE;
}

DWORD ExpandEnvironmentStrings(LPCWSTR source, LPWSTR destination, DWORD size) {
    if (!source) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::wstring src = source, out;
    {
        std::lock_guard lock(EnvLock());
        std::size_t i = 0;
        while (i < src.size()) {
            if (src[i] != L'%') {
                out += src[i++];
                continue;
            }
            std::size_t close = src.find(L'%', i + 1);
            if (close == std::wstring::npos) {
                out += src.substr(i);
                break;
            }
            std::wstring name = src.substr(i + 1, close - i - 1);
            // An empty name, from "%%", is not looked up and stays as text. With A missing and B
            // set to x, "%A%B%" first yields "%A", then resumes at the second '%' and expands B,
            // giving "%Ax".
            auto value = name.empty() ? std::nullopt : Lookup(name);
            if (value) {
                out += *value;
                i = close + 1;
            } else {
                // Left as written; the closing '%' may open the next reference.
                out += src.substr(i, close - i);
                i = close;
            }
        }
    }
    // A two-character result needs 3. Success and a short buffer return the same number, so a
    // caller tells them apart by comparing it with size.
    DWORD needed = static_cast<DWORD>(out.size() + 1);
    if (!destination || size < needed) return needed;
    out.copy(destination, out.size());
    destination[out.size()] = 0;
    return needed;
}

BOOL GetComputerName(LPWSTR buffer, LPDWORD size) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Zero-filled and one byte longer than the length passed, so the name stays terminated even if
    // gethostname truncates it.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) return FailFromErrno();
    std::wstring name = platform::Utf8ToWide(host);
    auto dot = name.find(L'.');
    // Only the part before the first dot is kept: "box.lan" becomes "box".
    if (dot != std::wstring::npos) name.resize(dot);
    for (auto& c : name)
        c = FoldChar(c);
    if (!buffer || *size < name.size() + 1) {
        *size = static_cast<DWORD>(name.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    *size = static_cast<DWORD>(name.size());
    return TRUE;
}

BOOL GetUserName(LPWSTR buffer, LPDWORD size) {
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string user;
    struct passwd pw {};
    struct passwd* found = nullptr;
    char work[4096];
    // USER is consulted only when the account database gives no name, and "user" stands in only
    // when USER is not set.
    if (::getpwuid_r(::getuid(), &pw, work, sizeof work, &found) == 0 && found) user = found->pw_name;
    if (user.empty()) {
        const char* env = std::getenv("USER");
        user = env ? env : "user";
    }
    std::wstring name = platform::Utf8ToWide(user);
    if (!buffer || *size < name.size() + 1) {
        *size = static_cast<DWORD>(name.size() + 1);
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    *size = static_cast<DWORD>(name.size() + 1);
    return TRUE;
}
