// HTTP over libcurl: the platform's one binding, under the XML HTTP request
// objects (xml/xmlhttp.h) and the programs' downloads.
//
// Perform sends one request and hands the answer over as it comes: each
// header line, then the body block by block. A download resumes with a
// range start ("Range: bytes=N-"), reports its progress through the body
// callback and ends after the block in hand when its stop flag is set.
//
// Only http and https are spoken (another scheme gets no connection), redirects are not followed,
// https always verifies the certificate and the host name, and the proxy
// comes from the environment. Callbacks run on the calling thread, inside
// Perform; an exception thrown from one ends the transfer as failed.
#pragma once
#pragma GCC visibility push(default)

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http {

struct Request {
    // UTF-8, http:// or https://.
    std::string url;
    // Empty: GET.
    std::string method;
    // Header lines "Name: value", sent in order.
    std::vector<std::string> headers;
    // Sent as the request body when `withBody`.
    bool withBody = false;
    std::string body;
    // Asks for the body without it (HEAD).
    bool headOnly = false;
    std::string user, password;
    // A start above 0 asks for the bytes from there on (after `headers`).
    std::int64_t rangeFrom = 0;
    // Milliseconds to connect and for the whole exchange (0: no limit).
    long connectTimeoutMs = 0;
    long totalTimeoutMs = 0;
    // The transfer ends when it moves less than a byte a second for so long
    // (0: never).
    long stallSeconds = 0;
    // A body announced larger than this is refused before it comes (0: any).
    std::int64_t maxBodyBytes = 0;
    // The size of the body's blocks (0: libcurl's).
    long blockBytes = 0;
    // CA certificates (PEM) for https, a native path; empty: the system's.
    std::string caFile;
};

// What is known of the answer while its body comes.
struct Answer {
    long status = 0;
    // -1 when the answer names no length.
    std::int64_t contentLength = -1;
};

struct Receiver {
    // Each header line without its line end; the status line of each
    // response ("HTTP/1.1 200 OK") comes first, a 100 Continue's too.
    std::function<void(std::string_view line)> header;
    // Each block of the body; false ends the transfer.
    std::function<bool(std::string_view block, const Answer& answer)> body;
    // Looked at after every block: set, the transfer ends.
    const std::atomic<bool>* stop = nullptr;
};

enum class Ending {
    Complete,     // the answer came whole
    NoConnection, // no answer: not resolved, refused, broken off
    TimedOut,
    TooLarge,     // larger than maxBodyBytes
    Ended,        // the body callback or the stop flag ended it
    Failed,       // a local failure (memory, a callback's exception)
};

struct Outcome {
    Ending ending = Ending::Failed;
    // The answer's status (0 without one) and length (-1 unknown).
    long status = 0;
    std::int64_t contentLength = -1;
    // libcurl's words for a failure.
    std::string message;
};

Outcome Perform(const Request& request, const Receiver& receiver);

} // namespace platform::http

#pragma GCC visibility pop
