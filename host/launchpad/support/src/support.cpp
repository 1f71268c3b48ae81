// The loader's shared helpers: trace, registry, files and the private
// temporary folder.
#include "launchpad/support/support.h"

#include "base/pathmap.h"
#include "base/winconst.h"
#include "mfc/file.h"
#include "office/automation.h"
#include "win/debugout.h"
#include "win/fileio.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace launchpad {
namespace {

// Gives callers plain answers in place of raw system errors. The registry readers fill local
// variables and hand them over only after their checks, and both writers go through WriteValue.
// CreateNumberedFile asks LoaderTempFolder for the folder on every call, which has PrivateLevel
// check the outer level and then the inner one. Nothing is cached between calls; the running file
// number lives with the caller.
constexpr std::size_t kTraceChars = 512;
constexpr std::size_t kComErrorChars = 2048;
constexpr DWORD kStringValueChars = 1024;

// One level of the private folder: made owner-only when missing; refused
// when it is a link, not a folder, or another user's.
bool PrivateLevel(const CString& folder) {
    const std::string native = platform::MapPath(folder.GetString());
    if (native.empty()) return false;
    struct stat info{};
    // lstat reports a link itself rather than its target, so a link to a folder fails the S_ISDIR
    // test below instead of being followed.
    if (::lstat(native.c_str(), &info) != 0) {
        if (errno != ENOENT || ::mkdir(native.c_str(), S_IRWXU) != 0) return false;
        // Reads the entry again after mkdir, so the checks below judge what now stands at the
        // path, for a new folder as for an old one.
        if (::lstat(native.c_str(), &info) != 0) return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return false;
    // A folder of this user that others may enter, say mode 0755, is narrowed to 0700 and
    // accepted; only a failing chmod refuses it.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.c_str(), S_IRWXU) != 0) return false;
    return true;
}

} // namespace

void DebugTraceText(const wchar_t* text) {
    std::wstring cut(text ? text : L"");
    if (cut.size() > kTraceChars - 1) cut.resize(kTraceChars - 1);
    ::OutputDebugStringW(cut.c_str());
}

void TraceComError(const _com_error& error) {
    std::wstring text = L"[launchpad] Com Error:";
    // Held in a named variable because message may point into it until the text is appended.
    const _bstr_t description = error.Description();
    const wchar_t* message = description.length() > 0 ? static_cast<const wchar_t*>(description) : error.ErrorMessage();
    text += message ? message : L"";
    if (text.size() > kComErrorChars - 1) text.resize(kComErrorChars - 1);
    ::OutputDebugStringW(text.c_str());
}

IDispatch* DispatchObject(const _variant_t& value, const wchar_t* what) {
    if (value.vt != VT_DISPATCH || value.pdispVal == nullptr) platform::office::Fail(E_FAIL, what);
    // The variant gives up its own reference when it is destroyed; this one belongs to the caller,
    // who must release it.
    value.pdispVal->AddRef();
    return value.pdispVal;
}

bool ReadRegString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, CString& out) {
    HKEY key = nullptr;
    if (::RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    wchar_t buffer[kStringValueChars] = {};
    DWORD size = RegStringBytes(buffer);
    DWORD type = 0;
    const LSTATUS status =
        ::RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size);
    ::RegCloseKey(key);
    // A value too long for the buffer answers ERROR_MORE_DATA and ends here too, so no cut text
    // reaches the caller.
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    // Stored strings need not end in a null, so the last place is set to one before the copy.
    buffer[kStringValueChars - 1] = L'\0';
    out = buffer;
    return true;
}

bool ReadRegDword(HKEY root, const wchar_t* subKey, const wchar_t* valueName, DWORD& out) {
    HKEY key = nullptr;
    if (::RegOpenKeyEx(root, subKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    DWORD value = 0, size = sizeof(value), type = 0;
    const LSTATUS status =
        ::RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    ::RegCloseKey(key);
    if (status != ERROR_SUCCESS || size != sizeof(value)) return false;
    out = value;
    return true;
}

namespace {
bool WriteValue(HKEY root, const wchar_t* subKey, const wchar_t* valueName, DWORD type, const BYTE* data,
                DWORD size) {
    HKEY key = nullptr;
    if (::RegCreateKeyEx(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const LSTATUS status = ::RegSetValueEx(key, valueName, 0, type, data, size);
    ::RegCloseKey(key);
    return status == ERROR_SUCCESS;
}
} // namespace

bool WriteRegDword(HKEY root, const wchar_t* subKey, const wchar_t* valueName, DWORD value) {
    return WriteValue(root, subKey, valueName, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

bool WriteRegString(HKEY root, const wchar_t* subKey, const wchar_t* valueName, const wchar_t* text) {
    const std::wstring value(text ? text : L"");
    return WriteValue(root, subKey, valueName, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      RegStringBytes(value.size() + 1));
}

bool FileExists(const wchar_t* path) {
    if (!path || !*path) return false;
    CFileStatus status;
    return CFile::GetStatus(path, status) != FALSE;
}

bool LoaderTempFolder(CString& folder) {
    wchar_t temp[MAX_PATH] = {};
    const DWORD length = ::GetTempPath(MAX_PATH, temp);
    // GetTempPath answers 0 on failure and the size it needs when the buffer is too small; neither
    // leaves a usable path.
    if (length == 0 || length >= MAX_PATH) return false;
    CString tarvel;
    tarvel.Format(L"%sTarvel", temp);
    // The outer level comes first: mkdir makes one level at a time, and a linked outer folder
    // would carry the inner one elsewhere.
    if (!PrivateLevel(tarvel)) return false;
    const CString loader = tarvel + L"\\launchpad";
    if (!PrivateLevel(loader)) return false;
    folder = loader;
    return true;
}

HANDLE CreateNumberedFile(const wchar_t* prefix, const wchar_t* ext, int& counter, CString& path) {
    CString folder;
    if (!LoaderTempFolder(folder)) return INVALID_HANDLE_VALUE;
    // Every name that cannot be made is passed over; the bound only keeps a
    // folder that refuses every name from holding the host.
    constexpr int kNamesTried = 100000;
    for (int tried = 0; tried < kNamesTried; ++tried) {
        CString name;
        // The number goes up before the outcome is known, so after a success counter is one past
        // the number used.
        name.Format(L"%s\\%s%d%s", folder.GetString(), prefix, counter++, ext);
        const HANDLE file = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            path = name;
            return file;
        }
        // Only a taken name leads on to the next number; another error, such as a denied write,
        // ends the search at once.
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace launchpad
