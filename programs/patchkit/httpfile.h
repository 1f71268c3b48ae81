// The transfer worker's requests to the update server (http and https over
// libcurl; https always verifies the certificate and the host name).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/object.h"

#include <atomic>
#include <cstdint>
#include <functional>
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

// The request headers of every transfer.
inline constexpr const char* kAcceptHeader = "Accept: */*";
inline constexpr const char* kUserAgentHeader = "User-Agent:  Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)";

// The connection failed (no answer, a time-out, a refused connection).
inline constexpr long kConnectionFailed = 506;

struct TransferEvents {
    // The transfer began: the file's whole size (resume offset + length).
    std::function<void(std::int64_t fileSize)> started;
    // A block was written: the bytes of the file present, the block's.
    std::function<void(std::int64_t position, std::int64_t block)> progress;
    // Looked at after every block: set, the transfer ends at once.
    const std::atomic<bool>* stop = nullptr;
};

enum class TransferResult { Done, HttpError, LocalError, Stopped };

struct TransferOutcome {
    TransferResult result = TransferResult::LocalError;
    // The HTTP status of an error, or kConnectionFailed.
    long status = 0;
};

// Fetches the address into "<target>.df!", resuming after the bytes that
// file already holds (a Range request), and renames it to the target when
// complete. A resumed request answered 200, or 206 with a Content-Range
// that does not begin at the offset, starts the file over. A stopped
// transfer keeps its partial file; a failed one keeps what was stored.
TransferOutcome TransferFile(const std::wstring& url, const std::wstring& target, const std::wstring& caFile,
                             const TransferEvents& events);

// The partial file of a target.
std::wstring PartialFile(const std::wstring& target);

} // namespace patchkit

#pragma GCC visibility pop
