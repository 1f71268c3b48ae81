// The transfer worker's requests to the update server (http and https over
// the platform's HTTP, xml/http.h; https always verifies the certificate and the host name).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/datetime.h"
#include "mfc/object.h"
#include "ui/app.h"
#include "win/window.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The messages of a transfer. UM_TRANSFER_START posted to the worker's
// thread starts the recorded transfer; the others go to the owner window:
//   UM_TRANSFER_START     the transfer began: wParam points to its start
//                         time (a COleDateTime of the worker), lParam the
//                         file's size (resume offset + Content-Length);
//   UM_TRANSFER_DONE      the target file is complete;
//   UM_TRANSFER_ERROR     wParam the HTTP status, 506 for a connection
//                         failure, patchkit::kLocalFailure for a local one;
//   UM_TRANSFER_PROGRESS  wParam the bytes of the file present, lParam the
//                         last block's.
inline constexpr UINT UM_TRANSFER_START = WM_USER + 1;
inline constexpr UINT UM_TRANSFER_DONE = WM_USER + 3;
inline constexpr UINT UM_TRANSFER_ERROR = WM_USER + 4;
inline constexpr UINT UM_TRANSFER_PROGRESS = WM_USER + 5;

// A transfer worker: a thread with a message queue that fetches one address
// at a time into a local file and reports to its owner window by posted
// messages. The thread runs from StartThread to EndThread (or the
// destructor), which stops a transfer in hand and waits for the thread.
class CFileObject : public CWinThread {
public:
    CFileObject();
    ~CFileObject() override;
    CFileObject(const CFileObject&) = delete;
    CFileObject& operator=(const CFileObject&) = delete;

    virtual bool OpenSession() = 0;
    virtual void CloseSession() = 0;
    // Records the transfer and hands it to the worker's thread; returns at once.
    virtual void Download(const CString& url, const CString& target) = 0;
    virtual std::int64_t GetRemoteSize(const CString& url) = 0;

    void SetOwner(CWnd* owner);
    // The transfer in hand ends after its block.
    void Stop();
    BOOL PostToOwner(UINT message, WPARAM wParam, LPARAM lParam) const;

    bool StartThread();
    void EndThread();
    DWORD ThreadId() const { return m_threadId; }

protected:
    // On the worker's thread, for UM_TRANSFER_START.
    virtual void RunTransfer() = 0;

    CString m_url;
    CString m_target;
    CString m_partial;
    std::int64_t m_resumeOffset = 0;
    DWORD m_timeout = 3000;
    std::atomic<bool> m_stop{true};

private:
    static DWORD WINAPI ThreadMain(void* self);

    std::atomic<HWND> m_owner{nullptr};
    HANDLE m_thread = nullptr;
    DWORD m_threadId = 0;
};

class CHttpFileObject : public CFileObject {
public:
    CHttpFileObject() = default;
    ~CHttpFileObject() override;

    // CA certificates (PEM) for https; empty: the system's.
    void SetCaFile(const std::wstring& caFile) { m_caFile = caFile; }
    const std::wstring& GetCaFile() const { return m_caFile; }

    // The session: the proxy comes from the environment; time-outs
    // of 3000 ms.
    bool OpenSession() override;
    void CloseSession() override;
    // Only with a session and an http or https address.
    void Download(const CString& url, const CString& target) override;
    // The most bytes the next transfers may bring (kMaxPackageBytes when
    // not above 0).
    void SetMaxBytes(std::int64_t maxBytes) { m_maxBytes = maxBytes; }
    // The Content-Length of a 200 answer to a GET of the address; 0 for any
    // other answer, no answer or no length.
    std::int64_t GetRemoteSize(const CString& url) override;

protected:
    void RunTransfer() override;

private:
    std::wstring m_caFile;
    std::atomic<std::int64_t> m_maxBytes{0};
    std::atomic<bool> m_session{false};
    COleDateTime m_startTime;
};

// A started worker for an http or https server address; none for any other
// text (a local file, no address, another scheme).
std::unique_ptr<CHttpFileObject> CreateFileObject(const CString& server);

namespace patchkit {

struct HttpFetch {
    // The transfer completed with an answer.
    bool answered = false;
    long status = 0;
    // The address was https and its certificate and host name verified.
    bool verifiedHttps = false;
};

// GETs the address into the native file (written through a temporary file
// of an unguessable name, made exclusively for the user alone and renamed
// over it, and only for a 200 answer of at most `maxBytes`).
HttpFetch FetchToFile(const std::wstring& url, const std::string& nativeFile, const std::wstring& caFile,
                      std::int64_t maxBytes);

// The request headers of every transfer.
inline constexpr const char* kAcceptHeader = "Accept: */*";
inline constexpr const char* kUserAgentHeader = "User-Agent:  Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)";

// The connection failed (no answer, a time-out, a refused connection).
inline constexpr long kConnectionFailed = 506;
// The local file could not be opened, written or renamed.
inline constexpr long kLocalFailure = -1;

// The largest package the updater takes: its sizes are 32-bit counts.
inline constexpr std::int64_t kMaxPackageBytes = 0x7FFFFFFF;

struct TransferEvents {
    // The transfer began: the file's whole size (resume offset + length).
    std::function<void(std::int64_t fileSize)> started;
    // A block was written: the bytes of the file present, the block's.
    std::function<void(std::int64_t position, std::int64_t block)> progress;
    // Looked at after every block: set, the transfer ends at once.
    const std::atomic<bool>* stop = nullptr;
    // The most bytes the file may hold (kMaxPackageBytes when not above 0):
    // a transfer that would bring more fails and keeps nothing.
    std::int64_t maxBytes = kMaxPackageBytes;
};

enum class TransferResult { Done, HttpError, LocalError, Stopped };

struct TransferOutcome {
    TransferResult result = TransferResult::LocalError;
    // The HTTP status of an error, or kConnectionFailed.
    long status = 0;
};

// Fetches the address into "<target>.df!", resuming after the bytes that
// file already holds (a Range request), and renames it to the target when
// complete. The partial file is the user's own: one that is a link, has
// another name too or is another user's is removed and the file made
// afresh, exclusively, readable by the user alone. A resumed request answered 200, 206 with a Content-Range that
// does not begin at the offset, or 416 (a partial file already whole, or
// longer than the server's file), starts the file over. A stopped
// transfer keeps its partial file; a failed one keeps what was stored.
TransferOutcome TransferFile(const std::wstring& url, const std::wstring& target, const std::wstring& caFile,
                             const TransferEvents& events);

// The partial file of a target.
std::wstring PartialFile(const std::wstring& target);

} // namespace patchkit

#pragma GCC visibility pop
