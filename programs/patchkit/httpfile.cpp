#include "patchkit/httpfile.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "win/sync.h"
#include "win/thread.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace patchkit {

namespace {

constexpr long kConnectTimeoutMs = 3000;
constexpr long kReceiveTimeoutMs = 3000;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsHttps(const std::string& url) {
    return url.size() > 8 && (url.compare(0, 8, "https://") == 0 || url.compare(0, 8, "HTTPS://") == 0);
}

bool IsHttp(const std::string& url) {
    return IsHttps(url) || (url.size() > 7 && (url.compare(0, 7, "http://") == 0 || url.compare(0, 7, "HTTP://") == 0));
}

// Only http and https, no redirects, time-outs, certificate and host name
// always verified.
CURL* NewRequest(const std::string& url, const std::wstring& caFile) {
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, (kReceiveTimeoutMs + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) {
        const std::string native = platform::MapPath(caFile);
        curl_easy_setopt(curl, CURLOPT_CAINFO, native.c_str());
    }
    return curl;
}

struct FileSink {
    std::FILE* file = nullptr;
    std::int64_t written = 0;
    std::int64_t maxBytes = 0;
    bool failed = false;
};

size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    const size_t bytes = size * count;
    if (sink->written + static_cast<std::int64_t>(bytes) > sink->maxBytes) {
        sink->failed = true;
        return 0;
    }
    if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
        sink->failed = true;
        return 0;
    }
    sink->written += static_cast<std::int64_t>(bytes);
    return bytes;
}

size_t StopAtBody(char*, size_t, size_t, void*) {
    return 0;
}

} // namespace

HttpFetch FetchToFile(const std::wstring& url, const std::string& nativeFile, const std::wstring& caFile,
                      std::int64_t maxBytes) {
    HttpFetch result;
    const std::string address = platform::WideToUtf8(url);
    if (!IsHttp(address) || nativeFile.empty()) return result;
    const std::string temporary = nativeFile + ".part";
    FileSink sink;
    sink.maxBytes = maxBytes;
    sink.file = std::fopen(temporary.c_str(), "wb");
    if (!sink.file) return result;
    CURL* curl = NewRequest(address, caFile);
    if (!curl) {
        std::fclose(sink.file);
        std::remove(temporary.c_str());
        return result;
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    const bool closed = std::fclose(sink.file) == 0;
    result.answered = code == CURLE_OK;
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
    CURL* curl = patchkit::NewRequest(address, m_caFile);
    if (!curl) return 0;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, patchkit::StopAtBody);
    curl_easy_perform(curl);
    long status = 0;
    curl_off_t length = -1;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_cleanup(curl);
    return status == 200 && length > 0 ? static_cast<std::int64_t>(length) : 0;
}

namespace patchkit {

namespace {

constexpr long kBlockBytes = 40960;

struct Transfer {
    std::FILE* file = nullptr;
    std::int64_t offset = 0;
    std::int64_t position = 0;
    const TransferEvents* events = nullptr;
    CURL* curl = nullptr;
    std::string contentRange;
    bool decided = false;
    bool restart = false;
    bool stopped = false;
    bool refused = false;
    bool writeFailed = false;
    bool announced = false;
};

size_t TransferHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) t->contentRange.clear();
    if (line.size() > 14 && (line.compare(0, 14, "Content-Range:") == 0 || line.compare(0, 14, "content-range:") == 0)) {
        t->contentRange = line.substr(14);
        while (!t->contentRange.empty() && (t->contentRange.front() == ' ')) t->contentRange.erase(0, 1);
        while (!t->contentRange.empty() && (t->contentRange.back() == '\r' || t->contentRange.back() == '\n'))
            t->contentRange.pop_back();
    }
    return size * count;
}

void Announce(Transfer* t) {
    if (t->announced) return;
    t->announced = true;
    curl_off_t length = -1;
    curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    if (t->events->started) t->events->started(t->offset + (length > 0 ? length : 0));
}

// Decides at the first body bytes whether the answer continues the file.
bool Decide(Transfer* t) {
    if (t->decided) return true;
    t->decided = true;
    long status = 0;
    curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &status);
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
    Announce(t);
    return true;
}

size_t TransferBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (!Decide(t)) return 0;
    if (std::fwrite(data, 1, bytes, t->file) != bytes || std::fflush(t->file) != 0) {
        t->writeFailed = true;
        return 0;
    }
    t->position += static_cast<std::int64_t>(bytes);
    if (t->events->progress) t->events->progress(t->position, static_cast<std::int64_t>(bytes));
    if (t->events->stop && t->events->stop->load()) {
        t->stopped = true;
        return 0;
    }
    return bytes;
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
        t.file = std::fopen(nativePartial.c_str(), "r+b");
        if (!t.file) t.file = std::fopen(nativePartial.c_str(), "w+b");
        if (!t.file) return outcome;
        if (!withRange && ::ftruncate(::fileno(t.file), 0) != 0) {
            std::fclose(t.file);
            return outcome;
        }
        std::fseek(t.file, 0, SEEK_END);
        t.offset = t.position = static_cast<std::int64_t>(std::ftell(t.file));
        t.curl = NewRequest(address, caFile);
        if (!t.curl) {
            std::fclose(t.file);
            return outcome;
        }
        curl_slist* headers = curl_slist_append(nullptr, kAcceptHeader);
        headers = curl_slist_append(headers, kUserAgentHeader);
        const std::string range = "Range: bytes=" + std::to_string(t.offset) + "-";
        if (t.offset > 0) headers = curl_slist_append(headers, range.c_str());
        curl_easy_setopt(t.curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(t.curl, CURLOPT_BUFFERSIZE, kBlockBytes);
        curl_easy_setopt(t.curl, CURLOPT_HEADERFUNCTION, TransferHeader);
        curl_easy_setopt(t.curl, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(t.curl, CURLOPT_WRITEFUNCTION, TransferBody);
        curl_easy_setopt(t.curl, CURLOPT_WRITEDATA, &t);
        const CURLcode code = curl_easy_perform(t.curl);
        long status = 0;
        curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
        // An answer without a body is decided once it is complete.
        if (code == CURLE_OK && !t.decided) Decide(&t);
        curl_easy_cleanup(t.curl);
        curl_slist_free_all(headers);
        const bool closed = std::fclose(t.file) == 0;
        if (t.restart && withRange) continue;
        if (t.stopped) {
            outcome.result = TransferResult::Stopped;
            return outcome;
        }
        if (t.refused || (code == CURLE_OK && status != 200 && status != 206)) {
            outcome.result = TransferResult::HttpError;
            outcome.status = status;
            return outcome;
        }
        if (t.writeFailed || !closed || t.restart) return outcome;
        if (code != CURLE_OK) {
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
