/*
 * Fetches, authenticates and reads the list of available updates. FetchUpdateList stores the list,
 * and its signature where one is needed, and records in an UpdateListOrigin how it came.
 * LoadUpdateList checks that origin against an UpdateListTrust, then parses the bytes and appends
 * the newer entries to the CProductUpdate, which owns them. ResolveUrls comes after loading, once
 * per entry, because it rewrites each listed path into a full address.
 */
#include "patchkit/updatelist.h"

#include "patchkit/settings.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/wholenumber.h"
#include "win/files.h"
#include <tinyxml.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

// The largest list or signature file taken.
constexpr std::int64_t kMaxListBytes = std::int64_t{16} << 20;
// Larger than a signature needs to be; the exact length is checked in VerifySignature.
constexpr std::int64_t kMaxSignatureBytes = 4096;
constexpr std::size_t kEd25519SignatureBytes = 64;

// `present` tells a missing element from an empty one: both return an empty text, but <Name/> sets
// it to true. Only the first child counts, so an element that begins with a comment or a nested
// element also gives an empty text.
CString FirstChildText(const TiXmlElement* update, const char* name, bool& present) {
    const TiXmlElement* element = update->FirstChildElement(name);
    present = element != nullptr;
    if (!element) return CString();
    const TiXmlNode* child = element->FirstChild();
    const TiXmlText* text = child ? child->ToText() : nullptr;
    return CString(text && text->Value() ? text->Value() : "");
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool DecodeHex(const std::string& text, std::size_t bytes, std::vector<unsigned char>& out) {
    // The length test also keeps text[i + 1] below in range, since it makes the size even.
    if (text.size() != bytes * 2) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexValue(text[i]);
        const int low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        // "1f" gives 1 * 16 + 15 = 31. After a bad digit `out` holds the bytes decoded so far, so
        // callers use it only on true.
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

// The version's four parts between its points (platform::ReadDecimalWhole):
// reading stops at the first that is no number.
void VersionParts(const CString& text, long long parts[4]) {
    // Parts that are not reached stay 0, so "5.2" becomes 5, 2, 0, 0. Text after a fourth point is
    // ignored: "1.2.3.4.5" gives 1, 2, 3, 4.
    for (int i = 0; i < 4; ++i) parts[i] = 0;
    int start = 0;
    for (int i = 0; i < 4; ++i) {
        const int point = text.Find(L'.', start);
        const CString part = point < 0 ? text.Mid(start) : text.Mid(start, point - start);
        if (!platform::ReadDecimalWhole(part, parts[i])) return;
        if (point < 0) return;
        start = point + 1;
    }
}

bool ReadNativeFile(const std::string& native, std::int64_t maxBytes, std::string& bytes) {
    std::ifstream in(native, std::ios::binary);
    if (!in) return false;
    bytes.clear();
    char buffer[8192];
    // The last, shorter block makes read fail while gcount is still above 0; without the second
    // test the file's tail would be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        // Tested after each block, so an oversized file is given up at most one block past the
        // limit instead of being loaded whole.
        if (static_cast<std::int64_t>(bytes.size()) > maxBytes) return false;
    }
    return true;
}

bool VerifySignature(const std::string& list, const std::string& signature, const std::wstring& keyFile) {
    // The signature file holds the raw 64 bytes; hex or PEM text, or a trailing line feed, fails
    // this length test.
    if (signature.size() != kEd25519SignatureBytes || keyFile.empty()) return false;
    const std::string native = platform::MapPath(keyFile);
    if (native.empty()) return false;
    std::FILE* file = std::fopen(native.c_str(), "rb");
    if (!file) return false;
    EVP_PKEY* key = PEM_read_PUBKEY(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (!key) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> keyGuard(key, EVP_PKEY_free);
    // The PEM file may hold a public key of another type, which is refused here.
    if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest argument is null because Ed25519 does its own hashing; OpenSSL then takes the
    // message in one EVP_DigestVerify call, not in pieces.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key) != 1) return false;
    // Success is exactly 1: a mismatch gives 0 and other errors may be negative, so a plain truth
    // test would accept some failures.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(list.data()), list.size()) == 1;
}

// Scheme and authority of an address, lower-cased ("https://host:port"),
// with the path that follows; false when it is no http or https address.
bool SplitAddress(const std::wstring& url, std::wstring& origin, std::wstring& path) {
    const std::size_t scheme = url.find(L"://");
    if (scheme == std::wstring::npos) return false;
    const std::size_t end = url.find_first_of(L"/?#", scheme + 3);
    origin = url.substr(0, end);
    path = end == std::wstring::npos ? std::wstring() : url.substr(end);
    for (auto& c : origin) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (origin.rfind(L"http://", 0) != 0 && origin.rfind(L"https://", 0) != 0) return false;
    // An "@" means the host is what follows it, not what the origin begins with, and some parsers
    // take a backslash for a slash. Either would make the text comparison of origins unreliable.
    // The size test asks for something after "://".
    return origin.find_first_of(L"@\\") == std::wstring::npos && origin.size() > scheme + 3;
}

// Whether the address lies on the configured https server.
bool IsOnHttpsServer(const std::wstring& url, const std::wstring& server) {
    std::wstring urlOrigin, urlPath, serverOrigin, serverPath;
    if (!SplitAddress(url, urlOrigin, urlPath) || !SplitAddress(server, serverOrigin, serverPath)) return false;
    if (serverOrigin.rfind(L"https://", 0) != 0 || urlOrigin != serverOrigin) return false;
    while (!serverPath.empty() && serverPath.back() == L'/') serverPath.pop_back();
    // The server's path has to end at a segment boundary in the address: with "/up" configured,
    // "/up/list.xml" matches and "/upper/list.xml" does not.
    return urlPath.compare(0, serverPath.size(), serverPath) == 0 &&
           (urlPath.size() == serverPath.size() || urlPath[serverPath.size()] == L'/');
}

} // namespace

// Stops at the first missing required element with the earlier members already filled, so an entry
// that returned false is to be discarded.
bool CUpdateInfo::LoadFromXml(const TiXmlElement* update) {
    if (!update) return false;
    bool present = false;
    m_name = FirstChildText(update, "Name", present);
    if (!present) return false;
    m_version = FirstChildText(update, "Version", present);
    if (!present) return false;
    // The service pack is optional: `present` is not tested here and the next call overwrites it.
    // A missing one is an empty text, which CompareNumber counts as 0.
    m_servicePack = FirstChildText(update, "ServicePack", present);
    m_description = FirstChildText(update, "Description", present);
    if (!present) return false;
    m_description.TrimLeft();
    m_downloadUrl = FirstChildText(update, "DownloadURL", present);
    if (!present) return false;
    const TiXmlElement* hash = update->FirstChildElement("FileHash");
    if (!hash) return false;
    m_algorithm = DigestAlgorithm::None;
    m_digest.clear();
    const char* algo = hash->Attribute("Algo");
    const char* text = hash->GetText();
    const std::string digest = text ? text : "";
    const std::string name = algo ? algo : "";
    std::vector<unsigned char> bytes;
    // The algorithm name is case-sensitive, while the hex digits may be of either case. White
    // space around the digest breaks the exact length. An entry that matches neither branch still
    // loads, with HasDigest false.
    if (name == "MD5" && DecodeHex(digest, 16, bytes)) {
        m_algorithm = DigestAlgorithm::Md5;
        m_digest = bytes;
    } else if (name == "SHA256" && DecodeHex(digest, 32, bytes)) {
        m_algorithm = DigestAlgorithm::Sha256;
        m_digest = bytes;
    }
    return true;
}

void CUpdateInfo::ResolveUrl(const CString& server, CHttpFileObject* worker) {
    // Not repeatable: a second call would put the server in front of the full address again. The
    // join comes before the size query, which needs the complete address.
    m_downloadUrl = server + L"/" + m_downloadUrl;
    m_size = worker ? worker->GetRemoteSize(m_downloadUrl) : 0;
}

int CompareVersion(const CString& a, const CString& b) {
    long long pa[4], pb[4];
    VersionParts(a, pa);
    VersionParts(b, pb);
    // The first differing part decides, compared as numbers: for "5.2" against "5.10" the second
    // parts are 2 and 10, so the result is 1, where a text comparison would say the opposite.
    for (int i = 0; i < 4; ++i) {
        if (pa[i] < pb[i]) return 1;
        if (pa[i] > pb[i]) return -1;
    }
    return 0;
}

int CompareNumber(const CString& a, const CString& b) {
    long long na = 0, nb = 0;
    platform::ReadDecimalWhole(a, na);
    platform::ReadDecimalWhole(b, nb);
    return na < nb ? 1 : na > nb ? -1 : 0;
}

namespace {

// The entries of a list's bytes (authenticated before) that are newer than
// the installed version and service pack.
bool ReadUpdateListEntries(const std::string& bytes, const CString& version, const CString& servicePack,
                           std::vector<CUpdateInfo*>& kept) {
    // Descriptions keep their line feeds: white space is not condensed while
    // the list is parsed.
    TiXmlDocument doc;
    // The setting is global to TinyXML, so the old value is put back straight after parsing,
    // before any return, to leave other users of the library unaffected.
    const bool condense = TiXmlBase::IsWhiteSpaceCondensed();
    TiXmlBase::SetCondenseWhiteSpace(false);
    // The legacy encoding keeps TinyXML from reading the bytes as UTF-8; they are converted when
    // FirstChildText makes its CString.
    doc.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    TiXmlBase::SetCondenseWhiteSpace(condense);
    if (doc.Error()) return false;
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* list = root ? root->FirstChildElement("UpdateList") : nullptr;
    if (!list) return false;
    for (const TiXmlElement* e = list->FirstChildElement("Update"); e; e = e->NextSiblingElement("Update")) {
        auto entry = std::make_unique<CUpdateInfo>();
        // A broken entry is skipped and the rest of the list is still read.
        if (!entry->LoadFromXml(e)) continue;
        const int v = CompareVersion(version, entry->GetVersion());
        if (v < 0) continue;
        // At an equal version the service pack decides. With 5.2 pack 1 installed, 5.2 pack 2 is
        // kept, 5.2 pack 1 and 5.1 are dropped, and 5.3 is kept whatever its pack.
        if (v == 0 && CompareNumber(servicePack, entry->GetServicePack()) != 1) continue;
        // Ownership passes to the vector of plain pointers, whose entries
        // CProductUpdate::RemoveAll deletes.
        kept.push_back(entry.release());
    }
    return true;
}

} // namespace

namespace {

// A verified https list of the configured server, set where no other user
// could have set it.
bool IsTrustedHttps(bool verifiedHttps, const std::wstring& url, const UpdateListTrust& trust) {
    return verifiedHttps && trust.serverProtected && IsOnHttpsServer(url, trust.server);
}

} // namespace

UpdateListTrust InstalledListTrust(const CString& server, const CString& settingsFile) {
    UpdateListTrust trust;
    const CString folder = ProgramFolder();
    trust.serverProtected = IsProtectedSettingsFile(settingsFile, folder);
    // Set without looking for the file: if the key is missing, VerifySignature fails to open it
    // and returns false. The file names are appended directly, so the folder has to end with a
    // separator.
    trust.publicKeyFile = (folder + L"patchkit-list.pub").GetString();
    const CString ca = folder + L"patchkit-ca.pem";
    // Named only when the file exists, because an empty caFile is what selects the system's
    // certificates.
    if (PathFileExists(ca.GetString())) trust.caFile = ca.GetString();
    trust.server = server.GetString();
    return trust;
}

namespace {

// Either route is enough. The https one is tried first and needs no signature file; otherwise the
// signature has to match these exact bytes, so even a changed line ending in the list makes it
// fail.
bool IsAuthentic(const std::string& list, const UpdateListOrigin& origin, const UpdateListTrust& trust) {
    if (IsTrustedHttps(origin.verifiedHttps, origin.url, trust)) return true;
    if (origin.signatureFile.empty()) return false;
    std::string signature;
    if (!ReadNativeFile(platform::MapPath(origin.signatureFile), kMaxSignatureBytes, signature)) return false;
    return VerifySignature(list, signature, trust.publicKeyFile);
}

} // namespace

// Answers for the file's content at this moment. LoadUpdateList does not build on the answer but
// authenticates the bytes it reads itself.
bool IsUpdateListAuthentic(const std::wstring& listFile, const UpdateListOrigin& origin,
                           const UpdateListTrust& trust) {
    std::string list;
    return ReadNativeFile(platform::MapPath(listFile), kMaxListBytes, list) && IsAuthentic(list, origin, trust);
}

FetchedUpdateList FetchUpdateList(const std::wstring& url, const std::wstring& listFile,
                                  const std::wstring& signatureFile, const UpdateListTrust& trust) {
    FetchedUpdateList result;
    result.origin.url = url;
    const patchkit::HttpFetch list = patchkit::FetchToFile(url, platform::MapPath(listFile), trust.caFile, kMaxListBytes);
    result.status = list.status;
    if (!list.answered || list.status != 200) return result;
    // Means fetched, not authenticated: a failed signature fetch below leaves ok true and
    // signatureFile empty, and IsAuthentic then refuses the list.
    result.ok = true;
    result.origin.verifiedHttps = list.verifiedHttps;
    if (IsTrustedHttps(list.verifiedHttps, url, trust)) return result;
    const patchkit::HttpFetch sig =
        patchkit::FetchToFile(url + L".sig", platform::MapPath(signatureFile), trust.caFile, kMaxSignatureBytes);
    if (sig.answered && sig.status == 200) result.origin.signatureFile = signatureFile;
    return result;
}

CProductUpdate::~CProductUpdate() {
    RemoveAll();
}

// Pointers handed out by GetAt are invalid after this.
void CProductUpdate::RemoveAll() {
    for (CUpdateInfo* info : m_updates) delete info;
    m_updates.clear();
}

// Appends without clearing, so loading the same list twice doubles its entries unless RemoveAll
// comes between. When it returns false the entries already held are unchanged.
bool CProductUpdate::LoadUpdateList(const CString& path, const CString& version, const CString& servicePack,
                                    const UpdateListOrigin& origin, const UpdateListTrust& trust) {
    // The bytes that were authenticated are the bytes that are read.
    std::string list;
    if (!ReadNativeFile(platform::MapPath(path.GetString()), kMaxListBytes, list) || !IsAuthentic(list, origin, trust))
        return false;
    return ReadUpdateListEntries(list, version, servicePack, m_updates);
}

// Meant to run once after a load, as ResolveUrl is not repeatable. With a worker, each entry costs
// one size query.
bool CProductUpdate::ResolveUrls(const CString& server, CHttpFileObject* worker) {
    for (CUpdateInfo* info : m_updates) info->ResolveUrl(server, worker);
    return true;
}

CProductUpdate& GetProductUpdate() {
    // Allocated and not deleted, so its destructor doesn't run at exit and the reference stays
    // valid while other static objects are destroyed.
    static CProductUpdate* update = new CProductUpdate;
    return *update;
}
