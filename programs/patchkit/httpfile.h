// The transfer worker's requests to the update server (http and https over
// libcurl; https always verifies the certificate and the host name).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/object.h"

#include <cstdint>
#include <string>

class CHttpFileObject : public CObject {
public:
    // CA certificates (PEM) for https; empty: the system's.
    void SetCaFile(const std::wstring& caFile) { m_caFile = caFile; }
    const std::wstring& GetCaFile() const { return m_caFile; }
    // The Content-Length of a 200 answer to a GET of the address; 0 for any
    // other answer, no answer or no length.
    std::int64_t GetRemoteSize(const CString& url);

private:
    std::wstring m_caFile;
};

namespace patchkit {

struct HttpFetch {
    // The transfer completed with an answer.
    bool answered = false;
    long status = 0;
    // The address was https and its certificate and host name verified.
    bool verifiedHttps = false;
};

// GETs the address into the native file (written through a temporary file
// renamed over it, and only for a 200 answer of at most `maxBytes`).
HttpFetch FetchToFile(const std::wstring& url, const std::string& nativeFile, const std::wstring& caFile,
                      std::int64_t maxBytes);

} // namespace patchkit

#pragma GCC visibility pop
