#include "patchkit/httpfile.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "win/sync.h"
#include "win/thread.h"
#include "xml/http.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace patchkit {

namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kReceiveTimeoutMs = 3000;

bool IsHttps(const std::string& url) {
    return url.size() > 8 && (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

bool IsHttp(const std::string& url) {
    return IsHttps(url) || (url.size() > 7 && (url.compare(0, 7, "http://") == 0 || url.compare(0, 7, "HTTP://") == 0));
}

// Time-outs, and the CA certificates for https when given; the platform's
// HTTP speaks only http and https, follows no redirect and always verifies
// the certificate and the host name.
platform::http::Request NewRequest(const std::string& url, const std::wstring& caFile) {
    platform::http::Request request;
    request.url = url;
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.stallSeconds = (kReceiveTimeoutMs + 999) / 1000;
    if (!caFile.empty()) request.caFile = platform::MapPath(caFile);
    return request;
}

struct FileSink {
    std::FILE* file = nullptr;
    std::int64_t written = 0;
    std::int64_t maxBytes = 0;
    bool failed = false;

    bool Take(std::string_view block) {
        const auto bytes = static_cast<std::int64_t>(block.size());
        if (written + bytes > maxBytes || std::fwrite(block.data(), 1, block.size(), file) != block.size()) {
            failed = true;
            return false;
        }
        written += bytes;
        return true;
    }
};

} // namespace

HttpFetch FetchToFile(const std::wstring& url, const std::string& nativeFile, const std::wstring& caFile,
                      std::int64_t maxBytes) {
    HttpFetch result;
    const std::string address = platform::WideToUtf8(url);
    if (!IsHttp(address) || nativeFile.empty()) return result;
    // A name no one can guess, made by this call alone (never a file or a
    // link that was there).
    std::string temporary = nativeFile + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return result;
    FileSink sink;
    sink.maxBytes = maxBytes;
    sink.file = ::fdopen(fd, "wb");
    if (!sink.file) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return result;
    }
    platform::http::Receiver receiver;
    receiver.body = [&sink](std::string_view block, const platform::http::Answer&) { return sink.Take(block); };
    const platform::http::Outcome outcome = platform::http::Perform(NewRequest(address, caFile), receiver);
    const long status = outcome.status;
    const bool closed = std::fclose(sink.file) == 0;
    result.answered = outcome.ending == platform::http::Ending::Complete;
    result.status = status;
    // A completed https transfer passed the certificate and host-name checks.
    result.verifiedHttps = result.answered && IsHttps(address);
    std::error_code ec;
    if (result.answered && status == 200 && closed && !sink.failed) {
        std::filesystem::rename(temporary, nativeFile, ec);
        if (!ec) return result;
    }
    std::filesystem::remove(temporary, ec);
    result.answered = result.answered && status != 200;
    if (status == 200) result.status = 0;
    return result;
}

} // namespace patchkit

CFileObject::CFileObject() = default;

CFileObject::~CFileObject() {
    EndThread();
}

void CFileObject::SetOwner(CWnd* owner) {
    m_owner = owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

void CFileObject::Stop() {
    m_stop = true;
}

BOOL CFileObject::PostToOwner(UINT message, WPARAM wParam, LPARAM lParam) const {
    const HWND owner = m_owner;
    return owner != nullptr && PostMessage(owner, message, wParam, lParam);
}

DWORD WINAPI CFileObject::ThreadMain(void* self) {
    auto* worker = static_cast<CFileObject*>(self);
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) > 0)
        if (message.hwnd == nullptr && message.message == UM_TRANSFER_START) worker->RunTransfer();
    worker->CloseSession();
    return 0;
}

bool CFileObject::StartThread() {
    if (m_thread != nullptr) return true;
    m_thread = CreateThread(nullptr, 0, &CFileObject::ThreadMain, this, 0, &m_threadId);
    return m_thread != nullptr;
}

void CFileObject::EndThread() {
    if (m_thread == nullptr) return;
    Stop();
    PostThreadMessage(m_threadId, WM_QUIT, 0, 0);
    WaitForSingleObject(m_thread, INFINITE);
    CloseHandle(m_thread);
    m_thread = nullptr;
    m_threadId = 0;
}

CHttpFileObject::~CHttpFileObject() {
    // The thread ends before the members it uses.
    EndThread();
}

bool CHttpFileObject::OpenSession() {
    CloseSession();
    m_session = true;
    return true;
}

void CHttpFileObject::CloseSession() {
    m_session = false;
}

void CHttpFileObject::Download(const CString& url, const CString& target) {
    if (!m_session || !patchkit::IsHttp(platform::WideToUtf8(url.GetString()))) return;
    m_url = url;
    m_target = target;
    m_partial = CString(patchkit::PartialFile(target.GetString()).c_str());
    PostThreadMessage(ThreadId(), UM_TRANSFER_START, 0, 0);
}

void CHttpFileObject::RunTransfer() {
    m_stop = false;
    patchkit::TransferEvents events;
    events.started = [this](std::int64_t size) {
        m_startTime = COleDateTime::GetCurrentTime();
        PostToOwner(UM_TRANSFER_START, reinterpret_cast<WPARAM>(&m_startTime), static_cast<LPARAM>(size));
    };
    events.progress = [this](std::int64_t position, std::int64_t block) {
        PostToOwner(UM_TRANSFER_PROGRESS, static_cast<WPARAM>(position), static_cast<LPARAM>(block));
    };
    events.stop = &m_stop;
    events.maxBytes = m_maxBytes;
    const patchkit::TransferOutcome outcome =
        patchkit::TransferFile(m_url.GetString(), m_target.GetString(), m_caFile, events);
    switch (outcome.result) {
    case patchkit::TransferResult::Done:
        PostToOwner(UM_TRANSFER_DONE, 0, 0);
        break;
    case patchkit::TransferResult::HttpError:
        PostToOwner(UM_TRANSFER_ERROR, static_cast<WPARAM>(outcome.status), 0);
        break;
    case patchkit::TransferResult::LocalError:
        PostToOwner(UM_TRANSFER_ERROR, static_cast<WPARAM>(patchkit::kLocalFailure), 0);
        break;
    case patchkit::TransferResult::Stopped:
        break;
    }
}

std::unique_ptr<CHttpFileObject> CreateFileObject(const CString& server) {
    std::string address = platform::WideToUtf8(server.GetString());
    if (!patchkit::IsHttp(address)) return nullptr;
    const std::size_t host = address.find("://") + 3;
    if (host >= address.size() || address[host] == '/' || address[host] == ':') return nullptr;
    auto worker = std::make_unique<CHttpFileObject>();
    if (!worker->StartThread()) return nullptr;
    return worker;
}

std::int64_t CHttpFileObject::GetRemoteSize(const CString& url) {
    const std::string address = platform::WideToUtf8(url.GetString());
    if (!patchkit::IsHttp(address)) return 0;
    // Only the answer's head is wanted: the body ends the transfer at once.
    platform::http::Receiver receiver;
    receiver.body = [](std::string_view, const platform::http::Answer&) { return false; };
    const platform::http::Outcome outcome = platform::http::Perform(patchkit::NewRequest(address, m_caFile), receiver);
    const long status = outcome.status;
    const std::int64_t length = outcome.contentLength;
    return status == 200 && length > 0 ? length : 0;
}

namespace patchkit {

namespace {

constexpr long kBlockBytes = 40960;
// The answer to a Range that starts at or past the end of the file.
constexpr long kRangeNotSatisfiable = 416;

struct Transfer {
    std::FILE* file = nullptr;
    std::int64_t offset = 0;
    std::int64_t position = 0;
    const TransferEvents* events = nullptr;
    std::string contentRange;
    bool decided = false;
    bool restart = false;
    bool stopped = false;
    bool refused = false;
    bool writeFailed = false;
    bool tooLarge = false;
    bool announced = false;
    std::int64_t maxBytes = kMaxPackageBytes;
};

// The partial file, this user's own: one there is taken only when it is a
// regular file of this user with no other name (opened without following a
// link); anything else in its place is removed, and the file is made
// afresh, by this call alone, for the user alone.
std::FILE* OpenPartial(const std::string& native) {
    int fd = ::open(native.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        struct stat st {};
        if (::lstat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(native.c_str());
        fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    }
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "r+b");
    if (!file) ::close(fd);
    return file;
}

void TransferHeader(Transfer* t, std::string_view line) {
    if (line.rfind("HTTP/", 0) == 0) t->contentRange.clear();
    if (line.size() > 14 && (line.compare(0, 14, "Content-Range:") == 0 || line.compare(0, 14, "content-range:") == 0)) {
        line.remove_prefix(14);
        while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
        t->contentRange = std::string(line);
    }
}

void Announce(Transfer* t, const platform::http::Answer& answer) {
    if (t->announced) return;
    t->announced = true;
    const std::int64_t length = answer.contentLength;
    if (t->events->started) t->events->started(t->offset + (length > 0 ? length : 0));
}

// Decides at the first body bytes whether the answer continues the file.
bool Decide(Transfer* t, const platform::http::Answer& answer) {
    if (t->decided) return true;
    t->decided = true;
    const long status = answer.status;
    if (t->offset > 0 && status == kRangeNotSatisfiable) {
        // The partial file is already whole, or longer than the server's
        // file: nothing follows its end, so the file starts over.
        t->restart = true;
        return false;
    }
    if (status != 200 && status != 206) {
        t->refused = true;
        return false;
    }
    if (t->offset > 0 && status == 200) {
        // The whole file again: the partial file starts over.
        if (::ftruncate(::fileno(t->file), 0) != 0 || std::fseek(t->file, 0, SEEK_SET) != 0) {
            t->writeFailed = true;
            return false;
        }
        t->offset = t->position = 0;
    } else if (status == 206) {
        const std::string expected = "bytes " + std::to_string(t->offset) + "-";
        if (t->contentRange.compare(0, expected.size(), expected) != 0) {
            t->restart = true;
            return false;
        }
    }
    Announce(t, answer);
    return true;
}

// Writes a block; the stop flag is looked at after it (by the platform's
// HTTP).
bool TransferBody(Transfer* t, std::string_view block, const platform::http::Answer& answer) {
    if (!Decide(t, answer)) return false;
    if (t->position + static_cast<std::int64_t>(block.size()) > t->maxBytes) {
        t->tooLarge = true;
        return false;
    }
    if (std::fwrite(block.data(), 1, block.size(), t->file) != block.size() || std::fflush(t->file) != 0) {
        t->writeFailed = true;
        return false;
    }
    const auto bytes = static_cast<std::int64_t>(block.size());
    t->position += bytes;
    if (t->events->progress) t->events->progress(t->position, bytes);
    return true;
}

} // namespace

std::wstring PartialFile(const std::wstring& target) {
    return target + L".df!";
}

TransferOutcome TransferFile(const std::wstring& url, const std::wstring& target, const std::wstring& caFile,
                             const TransferEvents& events) {
    TransferOutcome outcome;
    const std::string address = platform::WideToUtf8(url);
    const std::string nativeTarget = platform::MapPath(target);
    const std::string nativePartial = platform::MapPath(PartialFile(target));
    if (!IsHttp(address) || nativeTarget.empty() || nativePartial.empty()) return outcome;

    for (bool withRange = true;; withRange = false) {
        Transfer t;
        t.events = &events;
        t.maxBytes = events.maxBytes > 0 ? events.maxBytes : kMaxPackageBytes;
        t.file = OpenPartial(nativePartial);
        if (!t.file) return outcome;
        if (!withRange && ::ftruncate(::fileno(t.file), 0) != 0) {
            std::fclose(t.file);
            return outcome;
        }
        std::fseek(t.file, 0, SEEK_END);
        t.offset = t.position = static_cast<std::int64_t>(std::ftell(t.file));
        platform::http::Request request = NewRequest(address, caFile);
        request.headers = {kAcceptHeader, kUserAgentHeader};
        request.rangeFrom = t.offset;
        request.blockBytes = kBlockBytes;
        platform::http::Receiver receiver;
        receiver.header = [&t](std::string_view line) { TransferHeader(&t, line); };
        receiver.body = [&t](std::string_view block, const platform::http::Answer& answer) {
            return TransferBody(&t, block, answer);
        };
        receiver.stop = events.stop;
        const platform::http::Outcome result = platform::http::Perform(request, receiver);
        const bool complete = result.ending == platform::http::Ending::Complete;
        const long status = result.status;
        // An answer without a body is decided once it is complete.
        if (complete && !t.decided) Decide(&t, {result.status, result.contentLength});
        // The stop flag ends a transfer after a block it wrote.
        if (result.ending == platform::http::Ending::Ended && !t.refused && !t.restart && !t.writeFailed &&
            !t.tooLarge)
            t.stopped = true;
        const bool closed = std::fclose(t.file) == 0;
        if (t.tooLarge) {
            // More than a package may be: nothing of it is kept.
            ::unlink(nativePartial.c_str());
            return outcome;
        }
        if (t.restart && withRange) continue;
        if (t.stopped) {
            outcome.result = TransferResult::Stopped;
            return outcome;
        }
        if (t.refused || (complete && status != 200 && status != 206)) {
            outcome.result = TransferResult::HttpError;
            outcome.status = status;
            return outcome;
        }
        // A local failure: the file, or no request could be made.
        if (t.writeFailed || !closed || t.restart || result.ending == platform::http::Ending::Failed) return outcome;
        if (!complete) {
            outcome.result = TransferResult::HttpError;
            outcome.status = kConnectionFailed;
            return outcome;
        }
        std::error_code ec;
        std::filesystem::rename(nativePartial, nativeTarget, ec);
        if (ec) return outcome;
        outcome.result = TransferResult::Done;
        return outcome;
    }
}

} // namespace patchkit
