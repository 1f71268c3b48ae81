#include "patchkit/httpfile.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <curl/curl.h>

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
