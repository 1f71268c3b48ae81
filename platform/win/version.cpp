/*
 * Builds version blocks and answers the version queries from them. VersionResourceBytes lays a
 * declaration out as one flat block, the form a module carries as its RT_VERSION resource. The two
 * file calls go from a path to a loaded module and then to its checked resource, and either report
 * the size or copy the block into the caller's buffer. VerQueryValue works on such a copy alone
 * and returns pointers into it, so the caller's buffer must outlive the answers.
 */
#include "win/version.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/handle.h"

#include <cstring>
#include <cwchar>

namespace {

// The block: a magic word, the block's size, the fixed information, the
// translation, the count of strings, then each string as its name's and
// value's lengths and both texts, zero-terminated.
constexpr DWORD kVersionMagic = 0x49565356; // "VSVI"
constexpr WORD kVersionResourceId = 1;

// The block starts with the raw bytes of this struct, so writer and reader must agree on its
// layout. The fields fill 68 bytes without gaps, which keeps the lengths and 4-byte characters
// behind it aligned.
struct VersionBlockHeader {
    DWORD magic;
    DWORD size;
    VS_FIXEDFILEINFO fixed;
    WORD language;
    WORD codePage;
    DWORD count;
};

void Append(std::vector<BYTE>& out, const void* data, std::size_t size) {
    const auto* p = static_cast<const BYTE*>(data);
    out.insert(out.end(), p, p + size);
}

// Gives null for a null pointer, a wrong magic word or a recorded size below the header's, so
// callers need to test just the result.
const VersionBlockHeader* HeaderOf(LPCVOID block) {
    const auto* h = static_cast<const VersionBlockHeader*>(block);
    return h && h->magic == kVersionMagic && h->size >= sizeof(VersionBlockHeader) ? h : nullptr;
}

// The module whose file is `path`.
HINSTANCE ModuleOfFile(LPCWSTR path) {
    if (!path) return nullptr;
    for (HINSTANCE module : platform::ResourceModules()) {
        wchar_t file[1024] = {};
        if (::GetModuleFileName(module, file, 1024) && ::wcscasecmp(file, path) == 0) return module;
    }
    return nullptr;
}

const platform::BinaryResourceData VersionData(LPCWSTR path) {
    HINSTANCE module = ModuleOfFile(path);
    if (!module) return {};
    const platform::BinaryResource* r = platform::FindBinaryResource(module, platform::ResourceId(RT_VERSION),
                                                                     platform::ResourceId(kVersionResourceId));
    if (!r) return {};
    platform::BinaryResourceData data = platform::LoadBinaryResource(*r, module);
    // The recorded size must equal the resource's size, because VerQueryValue later has nothing
    // else to bound its walk over the strings.
    return data.loaded && HeaderOf(data.data) && HeaderOf(data.data)->size == data.size
               ? data
               : platform::BinaryResourceData{};
}

// Version {1, 2, 3, 4} packs to 0x00010002 here and to 0x00030004 in Low.
DWORD High(const WORD v[4]) {
    return (static_cast<DWORD>(v[0]) << 16) | v[1];
}
DWORD Low(const WORD v[4]) {
    return (static_cast<DWORD>(v[2]) << 16) | v[3];
}

} // namespace

namespace platform {

std::vector<BYTE> VersionResourceBytes(const VersionDeclaration& version) {
    // Zeroed first, so the fields not set below, such as the file flags and dates, go out as 0.
    VersionBlockHeader header{};
    header.magic = kVersionMagic;
    header.fixed.dwSignature = VS_FFI_SIGNATURE;
    header.fixed.dwStrucVersion = VS_FFI_STRUCVERSION;
    header.fixed.dwFileVersionMS = High(version.fileVersion);
    header.fixed.dwFileVersionLS = Low(version.fileVersion);
    header.fixed.dwProductVersionMS = High(version.productVersion);
    header.fixed.dwProductVersionLS = Low(version.productVersion);
    header.fixed.dwFileFlagsMask = VS_FFI_FILEFLAGSMASK;
    header.fixed.dwFileOS = version.fileOS;
    header.fixed.dwFileType = version.fileType;
    header.language = version.language;
    header.codePage = version.codePage;
    header.count = static_cast<DWORD>(version.strings.size());
    std::vector<BYTE> out;
    Append(out, &header, sizeof header);
    for (const auto& [name, value] : version.strings) {
        // The lengths leave out the terminators, although those are written too. The pair "ab" and
        // "c" takes 8 bytes of lengths, then 3 and 2 characters: 28 bytes with a 4-byte wchar_t.
        const DWORD lengths[2] = {static_cast<DWORD>(name.size()), static_cast<DWORD>(value.size())};
        Append(out, lengths, sizeof lengths);
        Append(out, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
        Append(out, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
    }
    // The total is known once the strings are in, so it is patched into the finished bytes.
    // VersionData refuses a block where it is wrong.
    const DWORD size = static_cast<DWORD>(out.size());
    std::memcpy(out.data() + offsetof(VersionBlockHeader, size), &size, sizeof size);
    return out;
}

} // namespace platform

DWORD GetFileVersionInfoSize(LPCWSTR path, LPDWORD handle) {
    if (handle) *handle = 0;
    const platform::BinaryResourceData data = VersionData(path);
    if (!data.data) {
        ::SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return 0;
    }
    return static_cast<DWORD>(data.size);
}

BOOL GetFileVersionInfo(LPCWSTR path, DWORD, DWORD size, LPVOID out) {
    const platform::BinaryResourceData data = VersionData(path);
    if (!data.data) {
        ::SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return FALSE;
    }
    if (!out || size < data.size) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(out, data.data, data.size);
    return TRUE;
}

BOOL VerQueryValue(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length) {
    const VersionBlockHeader* h = HeaderOf(block);
    if (!h || !subBlock || !buffer) return FALSE;
    const std::wstring path(subBlock);
    auto answer = [&](const void* p, UINT n) {
        *buffer = const_cast<void*>(p);
        if (length) *length = n;
        return TRUE;
    };
    if (path == L"\\" || path.empty()) return answer(&h->fixed, sizeof h->fixed);
    // The 4 bytes cover language and codePage together, which works because the two WORDs are
    // neighbours in the header.
    if (::wcscasecmp(path.c_str(), L"\\VarFileInfo\\Translation") == 0) return answer(&h->language, 4);
    const std::wstring prefix = L"\\StringFileInfo\\";
    // The prefix has 16 characters, the translation 8 and its separator 1, so the name starts at
    // index 25 and the path needs at least 26 characters.
    if (path.size() <= prefix.size() + 9 || ::wcsncasecmp(path.c_str(), prefix.c_str(), prefix.size()) != 0 ||
        path[prefix.size() + 8] != L'\\')
        return FALSE;
    wchar_t translation[9];
    // Language 0x0804 and code page 1200 (0x04B0) give "080404b0"; the comparison ignores case, so
    // "080404B0" matches too.
    std::swprintf(translation, 9, L"%04x%04x", h->language, h->codePage);
    if (::wcsncasecmp(path.c_str() + prefix.size(), translation, 8) != 0) return FALSE;
    const std::wstring name = path.substr(prefix.size() + 9);
    const BYTE* p = reinterpret_cast<const BYTE*>(h) + sizeof(VersionBlockHeader);
    const BYTE* end = reinterpret_cast<const BYTE*>(h) + h->size;
    for (DWORD i = 0; i < h->count; ++i) {
        // An entry is checked against the block's end before its lengths are read, and again with
        // both texts and terminators counted before the texts are touched.
        if (p + 2 * sizeof(DWORD) > end) return FALSE;
        DWORD lengths[2];
        std::memcpy(lengths, p, sizeof lengths);
        const auto* text = reinterpret_cast<const wchar_t*>(p + sizeof lengths);
        const std::size_t chars = static_cast<std::size_t>(lengths[0]) + 1 + lengths[1] + 1;
        if (p + sizeof lengths + chars * sizeof(wchar_t) > end) return FALSE;
        // The value follows the name's terminator: for the name "ab" it starts at text + 3. The
        // first of two equal names wins.
        if (::wcscasecmp(text, name.c_str()) == 0) return answer(text + lengths[0] + 1, lengths[1] + 1);
        p += sizeof lengths + chars * sizeof(wchar_t);
    }
    return FALSE;
}
