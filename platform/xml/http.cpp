/*
 * Sends one blocking HTTP request through a libcurl easy handle and streams the answer to the
 * caller's callbacks. Perform turns the Request into options, then curl_easy_perform calls
 * OnHeader and OnBody on the same thread. Those two share an Exchange on Perform's stack, where
 * they note why they stopped a transfer. Perform reads these notes afterwards, together with
 * libcurl's result code, to choose the Ending.
 */
#include "xml/http.h"

#include <curl/curl.h>

#include <mutex>

namespace platform::http {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // call_once keeps the first requests of two threads from running the global set-up at the same
    // time.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The state of one exchange that the callbacks reach. The callbacks never
// throw into libcurl: a failure is a short count, which ends the transfer,
// and its reason stays here.
struct Exchange {
    CURL* curl = nullptr;
    const Receiver* receiver = nullptr;
    bool ended = false;
    bool failed = false;
};

// Used for each body block and again after the transfer. If libcurl cannot give a length, the
// Answer keeps its default of -1.
Answer AnswerSoFar(CURL* curl) {
    Answer answer;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        answer.contentLength = length;
    return answer;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) noexcept {
    auto* exchange = static_cast<Exchange*>(user);
    const size_t bytes = size * count;
    // Without a header callback the line still counts as taken; a smaller count would end the
    // transfer.
    if (!exchange->receiver->header) return bytes;
    std::string_view line(data, bytes);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    try {
        exchange->receiver->header(line);
    } catch (...) {
        exchange->failed = true;
        return 0;
    }
    return bytes;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) noexcept {
    auto* exchange = static_cast<Exchange*>(user);
    const Receiver& receiver = *exchange->receiver;
    const size_t bytes = size * count;
    try {
        if (receiver.body && !receiver.body(std::string_view(data, bytes), AnswerSoFar(exchange->curl))) {
            exchange->ended = true;
            return 0;
        }
    } catch (...) {
        exchange->failed = true;
        return 0;
    }
    // Looked at after the body callback, so the block in hand has been delivered before the
    // transfer ends.
    if (receiver.stop && receiver.stop->load()) {
        exchange->ended = true;
        return 0;
    }
    return bytes;
}

} // namespace

Outcome Perform(const Request& request, const Receiver& receiver) {
    Outcome outcome;
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        // Returns before the transfer keep the Outcome's default ending, Failed.
        outcome.message = "no request could be made";
        return outcome;
    }
    // Frees the header list and the handle on every way out, exceptions included. The list must
    // live until the transfer is over, because libcurl does not copy it.
    struct Cleanup {
        CURL* curl;
        curl_slist* headers = nullptr;
        ~Cleanup() {
            curl_slist_free_all(headers);
            curl_easy_cleanup(curl);
        }
    } cleanup{curl};
    std::vector<std::string> lines = request.headers;
    // A rangeFrom of 500 adds "Range: bytes=500-"; 0 adds no line and asks for the whole body.
    if (request.rangeFrom > 0) lines.push_back("Range: bytes=" + std::to_string(request.rangeFrom) + "-");
    for (const std::string& line : lines) {
        // On failure the append returns null and leaves the old list intact, so the result goes to
        // a separate variable first and Cleanup can still free the list.
        curl_slist* more = curl_slist_append(cleanup.headers, line.c_str());
        if (!more) {
            outcome.message = "out of memory";
            return outcome;
        }
        cleanup.headers = more;
    }
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps libcurl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    if (!request.method.empty()) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.withBody) {
        // libcurl keeps this pointer without copying the bytes, so request.body must stay
        // unchanged until Perform returns. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (request.headOnly) curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (cleanup.headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cleanup.headers);
    if (!request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }
    if (request.connectTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    if (request.totalTimeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    if (request.stallSeconds > 0) {
        // With stallSeconds at 30, a transfer that stays below one byte a second for 30 seconds
        // ends as TimedOut.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallSeconds);
    }
    if (request.maxBodyBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    if (request.blockBytes > 0) curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, request.blockBytes);
    Exchange exchange{curl, &receiver};
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);

    const CURLcode code = curl_easy_perform(curl);
    const Answer answer = AnswerSoFar(curl);
    outcome.status = answer.status;
    outcome.contentLength = answer.contentLength;
    // An HTTP error status is not a libcurl failure here: a 404 whose body arrives whole is
    // Complete with status 404.
    if (code == CURLE_OK) {
        outcome.ending = Ending::Complete;
        return outcome;
    }
    outcome.message = curl_easy_strerror(code);
    // The Exchange flags are tested before most codes, since libcurl reports a short count only as
    // a write error and cannot tell an exception from a wanted stop.
    if (exchange.failed || code == CURLE_OUT_OF_MEMORY)
        outcome.ending = Ending::Failed;
    else if (exchange.ended)
        outcome.ending = Ending::Ended;
    else if (code == CURLE_FILESIZE_EXCEEDED)
        outcome.ending = Ending::TooLarge;
    else if (code == CURLE_OPERATION_TIMEDOUT)
        outcome.ending = Ending::TimedOut;
    else
        outcome.ending = Ending::NoConnection;
    return outcome;
}

} // namespace platform::http
