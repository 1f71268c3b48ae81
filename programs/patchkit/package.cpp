/*
 * Works out where a package belongs on disk and ties the file to the digest in its update list
 * entry. PackageLocalPath turns a URL into a folder and file path, checking each segment and then
 * the joined path. PackageMatchesDigest hashes a file where it lies, while PrivatePackageCopy
 * hashes the bytes as it copies them into a new folder; both go through DigestOf and SameDigest. A
 * path returned by PrivatePackageCopy is the caller's to clean up with RemovePrivatePackageCopy.
 */
#include "patchkit/package.h"

#include "patchkit/settings.h"
#include "patchkit/updatelist.h"

#include "patchkit/httpfile.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "win/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace {

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// A segment's percent escapes decoded (as UTF-8); false for a broken
// escape or bytes that are no UTF-8.
bool DecodeSegment(const std::wstring& segment, std::wstring& decoded) {
    // Bytes are gathered for the whole segment before conversion, because one character may span
    // several escapes: %E4%B8%AD is three bytes but one character.
    std::string bytes;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != L'%') {
            bytes += platform::WideToUtf8(std::wstring(1, segment[i]));
            continue;
        }
        // A digit missing at the end counts as a bad one, so "%4" is refused; "%41" gives 4 * 16 +
        // 1 = 65, the letter A.
        const int high = i + 1 < segment.size() ? HexDigit(segment[i + 1]) : -1;
        const int low = i + 2 < segment.size() ? HexDigit(segment[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    decoded.clear();
    return platform::StrictUtf8ToWide(bytes, decoded);
}

bool IsRefusedSegment(const std::wstring& segment) {
    // This sees decoded text, so "%2E%2E" is caught as ".." and "%2F" as a slash. The explicit
    // length 4 keeps the NUL in the set.
    return segment.empty() || segment == L"." || segment == L".." ||
           segment.find_first_of(std::wstring(L"\\:/\0", 4)) != std::wstring::npos;
}

} // namespace

bool PackageLocalPath(const CString& url, const CString& localFolder, CString& folder, CString& path) {
    const std::wstring text = url.GetString();
    const std::size_t scheme = text.find(L"://");
    if (scheme == std::wstring::npos || localFolder.IsEmpty()) return false;
    const std::size_t slash = text.find(L'/', scheme + 3);
    if (slash == std::wstring::npos) return false;
    std::wstring rest = text.substr(slash + 1);
    // Query and fragment are cut before decoding, so an escaped "%3F" stays part of the name.
    rest = rest.substr(0, rest.find_first_of(L"?#"));

    std::vector<std::wstring> segments;
    for (std::size_t start = 0;;) {
        const std::size_t end = rest.find(L'/', start);
        std::wstring decoded;
        // For the last segment end is npos, and substr clamps the oversized count. A URL ending in
        // "/" yields an empty last segment and is refused.
        if (!DecodeSegment(rest.substr(start, end - start), decoded) || IsRefusedSegment(decoded)) return false;
        segments.push_back(decoded);
        if (end == std::wstring::npos) break;
        start = end + 1;
    }

    CString base = localFolder;
    base.TrimRight(L"\\/");
    CString joinedFolder = base;
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) joinedFolder += CString(L"\\") + segments[i].c_str();
    const CString joined = joinedFolder + L"\\" + segments.back().c_str();

    // With its links resolved, the path must stay inside the folder.
    const std::string nativeBase = platform::MapPath(base.GetString());
    const std::string nativePath = platform::MapPath(joined.GetString());
    if (nativeBase.empty() || nativePath.empty()) return false;
    std::error_code ec;
    // weakly_canonical resolves the part that exists and keeps the rest, so a package not yet on
    // disk can be checked too.
    const auto realBase = std::filesystem::weakly_canonical(nativeBase, ec);
    if (ec) return false;
    const auto realPath = std::filesystem::weakly_canonical(nativePath, ec);
    if (ec || realPath == realBase || !IsWithinFolder(realPath, realBase)) return false;

    // The outputs are set only after every check has passed, and they hold the joined path, not
    // the resolved one.
    folder = joinedFolder;
    path = joined;
    return true;
}

namespace {

// Null means there is nothing to check against; both callers treat that as a failure.
const EVP_MD* DigestOf(const CUpdateInfo& info) {
    if (info.GetDigest().empty()) return nullptr;
    return info.GetDigestAlgorithm() == DigestAlgorithm::Md5      ? EVP_md5()
           : info.GetDigestAlgorithm() == DigestAlgorithm::Sha256 ? EVP_sha256()
                                                                  : nullptr;
}

bool SameDigest(EVP_MD_CTX* ctx, const CUpdateInfo& info) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(ctx, digest, &size) != 1) return false;
    // The length is compared first, so the comparison does not read past a shorter stored digest.
    return size == info.GetDigest().size() && CRYPTO_memcmp(digest, info.GetDigest().data(), size) == 0;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop continues from where it stopped.
        const ssize_t n = ::write(fd, data, size);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

CString PrivatePackageCopy(const CString& path, const CUpdateInfo& info) {
    const EVP_MD* md = DigestOf(info);
    const std::string native = platform::MapPath(path.GetString());
    wchar_t temp[MAX_PATH] = {};
    if (!md || native.empty() || GetTempPath(MAX_PATH, temp) == 0) return CString();
    // O_NOFOLLOW makes the open fail when the last component is a link. The type and size checks
    // use the descriptor, so they concern the very file that is read below.
    const int in = ::open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return CString();
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > patchkit::kMaxPackageBytes) {
        ::close(in);
        return CString();
    }
    std::string folder = platform::MapPath(temp);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    folder += "/patchkit-XXXXXX";
    // mkdtemp fills in the X characters in place, so folder holds the real name afterwards.
    if (::mkdtemp(folder.data()) == nullptr) {
        ::close(in);
        return CString();
    }
    const std::string copy = folder + "/" + std::filesystem::path(native).filename().string();
    // O_EXCL insists on creating the file, and S_IRWXU includes the execute bit the copy needs to
    // be started.
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRWXU);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    bool ok = out >= 0 && ctx && EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
    std::vector<char> buffer(65536);
    for (ssize_t n; ok && (n = ::read(in, buffer.data(), buffer.size())) != 0;) {
        // The digest is of the bytes the copy holds.
        ok = n > 0 && WriteAll(out, buffer.data(), static_cast<std::size_t>(n)) &&
             EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(n)) == 1;
    }
    ::close(in);
    // A late write error may surface only at close, so a failed close also rejects the copy.
    if (out >= 0) ok = ::close(out) == 0 && ok;
    ok = ok && SameDigest(ctx.get(), info);
    const CString result(platform::UnmapPath(copy).c_str());
    if (!ok) {
        RemovePrivatePackageCopy(result);
        return CString();
    }
    return result;
}

// The file goes first, since rmdir removes only an empty folder. If the copy was never created,
// unlink fails and the folder is still removed.
void RemovePrivatePackageCopy(const CString& copy) {
    const std::string native = platform::MapPath(copy.GetString());
    if (native.empty()) return;
    ::unlink(native.c_str());
    ::rmdir(std::filesystem::path(native).parent_path().c_str());
}

bool PackageMatchesDigest(const CString& path, const CUpdateInfo& info) {
    const EVP_MD* md = DigestOf(info);
    if (!md) return false;
    const std::string native = platform::MapPath(path.GetString());
    if (native.empty()) return false;
    std::ifstream in(native, std::ios::binary);
    if (!in) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return false;
    std::vector<char> buffer(65536);
    // The last short read sets the fail state but still delivers bytes, hence the gcount test:
    // 70000 bytes arrive as 65536, then 4464, then 0.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        if (EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(in.gcount())) != 1) return false;
    }
    if (in.bad()) return false;
    return SameDigest(ctx.get(), info);
}
