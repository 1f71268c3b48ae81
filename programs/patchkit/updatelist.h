// The update list: the server's XML file naming every package of the
// product, the entries newer than the installed product, and the list's
// authentication.
//
// A list is read only when it is authenticated: by a detached Ed25519
// signature (the list's address with ".sig" appended) that verifies with the
// public key the installation ships beside the program, or by having been
// fetched over https from the configured server with the certificate and
// the host name verified, when that server was set where other users cannot
// write (the installation's settings file). Any other list is refused whole. A package's
// digest ("MD5": 32 hex digits, "SHA256": 64) is what later decides whether
// its file may run; an entry with another algorithm or a malformed digest
// keeps none and is never started.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/object.h"
#include "patchkit/httpfile.h"

#include <cstdint>
#include <string>
#include <vector>

class TiXmlElement;

enum class DigestAlgorithm { None, Md5, Sha256 };

class CUpdateInfo : public CObject {
public:
    // Fills the texts, DownloadURL and the digest; false when a required
    // element (Name, Version, Description, DownloadURL, FileHash) is missing.
    bool LoadFromXml(const TiXmlElement* update);
    // DownloadURL becomes server + "/" + the listed path, and Size the
    // server's length of it (0 without a worker or an answer).
    void ResolveUrl(const CString& server, CHttpFileObject* worker);

    CString GetName() const { return m_name; }
    CString GetVersion() const { return m_version; }
    CString GetServicePack() const { return m_servicePack; }
    CString GetDescription() const { return m_description; }
    CString GetDownloadURL() const { return m_downloadUrl; }
    CString GetLocalFile() const { return m_localFile; }
    void SetLocalFile(const CString& path) { m_localFile = path; }
    std::int64_t GetSize() const { return m_size; }
    void SetSize(std::int64_t size) { m_size = size; }
    bool GetChosen() const { return m_chosen; }
    void SetChosen(bool chosen) { m_chosen = chosen; }
    bool HasDigest() const { return m_algorithm != DigestAlgorithm::None; }
    DigestAlgorithm GetDigestAlgorithm() const { return m_algorithm; }
    // The digest's bytes (16 for MD5, 32 for SHA-256; none without one).
    const std::vector<unsigned char>& GetDigest() const { return m_digest; }

private:
    CString m_name;
    CString m_version;
    CString m_servicePack;
    CString m_description;
    CString m_downloadUrl;
    CString m_localFile;
    std::int64_t m_size = 0;
    bool m_chosen = false;
    DigestAlgorithm m_algorithm = DigestAlgorithm::None;
    std::vector<unsigned char> m_digest;
};

// Where a list came from, as the check page fetched it.
struct UpdateListOrigin {
    // The address the list was fetched from.
    std::wstring url;
    // The detached signature fetched beside it (empty: none).
    std::wstring signatureFile;
    // Fetched over https with the certificate and the host name verified
    // (set only by FetchUpdateList).
    bool verifiedHttps = false;
};

// What the installation trusts.
struct UpdateListTrust {
    // The Ed25519 public key (PEM) that signs the lists; empty: none.
    std::wstring publicKeyFile;
    // The CA certificates (PEM) for https; empty: the system's.
    std::wstring caFile;
    // The configured server's base address.
    std::wstring server;
    // The server came from a setting other users cannot write: only then is
    // a verified https list of it trusted without its signature.
    bool serverProtected = false;
};

// The installation's trust: "patchkit-list.pub" and, when present,
// "patchkit-ca.pem" in the program's folder, and the configured server,
// protected when `settingsFile` is (IsProtectedSettingsFile).
UpdateListTrust InstalledListTrust(const CString& server, const CString& settingsFile = CString());

// Whether the list file is authenticated for its origin.
bool IsUpdateListAuthentic(const std::wstring& listFile, const UpdateListOrigin& origin,
                           const UpdateListTrust& trust);

// Fetches the list from `url` into `listFile` and, for an address that is
// not a verified https one of the server, its signature into
// `signatureFile`; the result's origin says how it came. False when the
// list could not be fetched (an HTTP answer other than 200 included).
struct FetchedUpdateList {
    bool ok = false;
    long status = 0;
    UpdateListOrigin origin;
};
FetchedUpdateList FetchUpdateList(const std::wstring& url, const std::wstring& listFile,
                                  const std::wstring& signatureFile, const UpdateListTrust& trust);

class CProductUpdate : public CObject {
public:
    CProductUpdate() = default;
    ~CProductUpdate() override;
    CProductUpdate(const CProductUpdate&) = delete;
    CProductUpdate& operator=(const CProductUpdate&) = delete;

    // Appends the entries newer than the installed version and service
    // pack. False when the list is not authenticated (nothing is read), or
    // cannot be loaded, or has no UpdateList element.
    bool LoadUpdateList(const CString& path, const CString& version, const CString& servicePack,
                        const UpdateListOrigin& origin, const UpdateListTrust& trust);
    // Resolves every entry (CUpdateInfo::ResolveUrl); always true.
    bool ResolveUrls(const CString& server, CHttpFileObject* worker);

    int GetCount() const { return static_cast<int>(m_updates.size()); }
    CUpdateInfo* GetAt(int index) const { return m_updates.at(static_cast<std::size_t>(index)); }
    // Drops every entry.
    void RemoveAll();

private:
    std::vector<CUpdateInfo*> m_updates;
};

// The process-wide update list.
CProductUpdate& GetProductUpdate();

// 1 when b is newer than a ("%d.%d.%d.%d", missing parts 0), -1 when older,
// 0 when equal.
int CompareVersion(const CString& a, const CString& b);
// 1 when a's number is smaller than b's, -1 when larger, 0 when equal (a
// text that is no number counts as 0).
int CompareNumber(const CString& a, const CString& b);

#pragma GCC visibility pop
