// The platform's HTTP against the loopback server: what a request sends, and
// how a download comes, resumes, stops and is refused.
#include "xml/http.h"

#include "testing/loopbackserver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::http::Ending;

// 100,000 bytes that differ from block to block.
std::string Payload() {
    std::string body(100000, '\0');
    // The letter moves on after seven bytes and the pattern repeats after 182. Blocks of 4096
    // bytes therefore start at different points of it (4096 leaves 92 over 182, so the second
    // block starts with 'n'), and a lost, doubled or shifted block shows in the comparison.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i / 7) % 26);
    return body;
}

// Answers a GET with the payload, from the start its Range header names.
std::string Serve(const platformtest::HttpRequest& request, const std::string& body) {
    const std::string range = request.Header("Range");
    // rfind with position 0 is a test for the prefix. A request without a byte range gets the
    // whole body under status 200, and the rows of the download test rely on that status.
    if (range.rfind("bytes=", 0) != 0) return platformtest::LoopbackServer::Reply("200 OK", body);
    // Six characters skip "bytes=", and stoul stops at the dash, so "bytes=60000-" gives 60000. An
    // end after the dash would be ignored.
    const std::size_t from = std::stoul(range.substr(6));
    // The last position in Content-Range is inclusive: a start of 60000 gives "bytes
    // 60000-99999/100000".
    return platformtest::LoopbackServer::Reply(
        "206 Partial Content", body.substr(from),
        "Content-Range: bytes " + std::to_string(from) + "-" + std::to_string(body.size() - 1) + "/" +
            std::to_string(body.size()) + "\r\n");
}

TEST(Http, DownloadsComeInBlocksResumeAndStop) {
    const std::string body = Payload();
    platformtest::LoopbackServer server([&](const platformtest::HttpRequest& request) { return Serve(request, body); });
    // The first five fields after the name shape the request and the receiver's behaviour, and the
    // rest is what must come out of it. The size limit of 99999 is one byte below the body, so
    // that row tests the exact edge.
    struct Row {
        const char* name;
        std::int64_t rangeFrom;
        bool stopAtFirstBlock;
        bool refuseFirstBlock;
        std::int64_t maxBodyBytes;
        Ending ending;
        long status;
        std::string received;
    } rows[] = {
        {"whole", 0, false, false, 0, Ending::Complete, 200, body},
        {"from a range start", 60000, false, false, 0, Ending::Complete, 206, body.substr(60000)},
        {"stopped after its first block", 0, true, false, 0, Ending::Ended, 200, body.substr(0, 4096)},
        {"ended by the receiver", 0, false, true, 0, Ending::Ended, 200, ""},
        {"announced larger than allowed", 0, false, false, 99999, Ending::TooLarge, 200, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::http::Request request;
        request.url = server.Origin() + "/file";
        // The rows with 0 expect status 200, which Serve gives just when no byte range arrives, so
        // a start of 0 must send no Range header.
        request.rangeFrom = row.rangeFrom;
        request.maxBodyBytes = row.maxBodyBytes;
        request.blockBytes = 4096;
        // Perform gets a pointer to this flag, so the flag has to outlive the call. It is raised
        // from inside the body callback, while the transfer is running.
        std::atomic<bool> stop{false};
        std::vector<std::string> lines;
        std::string received;
        std::vector<std::int64_t> lengths;
        platform::http::Receiver receiver;
        receiver.header = [&](std::string_view line) { lines.emplace_back(line); };
        receiver.body = [&](std::string_view block, const platform::http::Answer& answer) {
            EXPECT_LE(block.size(), 4096u);
            EXPECT_EQ(answer.status, row.status);
            // Recorded before the refusal below, so the row that refuses its first block still has
            // a length to check.
            lengths.push_back(answer.contentLength);
            if (row.refuseFirstBlock) return false;
            received.append(block);
            // The block is still accepted with true, so the ending of this row comes from the flag
            // and not from the callback's answer.
            if (row.stopAtFirstBlock) stop = true;
            return true;
        };
        receiver.stop = &stop;
        const platform::http::Outcome outcome = platform::http::Perform(request, receiver);
        EXPECT_EQ(outcome.ending, row.ending) << outcome.message;
        EXPECT_EQ(outcome.status, row.status);
        if (row.ending != Ending::TooLarge)
            EXPECT_EQ(outcome.contentLength, static_cast<std::int64_t>(body.size()) - row.rangeFrom);
        if (row.stopAtFirstBlock) {
            // The block in hand is the last one taken.
            ASSERT_EQ(lengths.size(), 1u);
            // The first block may be shorter than 4096 bytes, so the received text is compared
            // with a prefix of its own length and not with the row's text.
            EXPECT_EQ(received, body.substr(0, received.size()));
        } else {
            EXPECT_EQ(received, row.received);
        }
        // The length is that of the answer, not of the file: the range row expects 100000 - 60000
        // = 40000.
        for (std::int64_t length : lengths)
            EXPECT_EQ(length, static_cast<std::int64_t>(body.size()) - row.rangeFrom);
        // Header lines arrive in the refused and stopped rows too, and the status line is the
        // first of them.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().rfind("HTTP/1.1 " + std::to_string(row.status), 0), 0u) << lines.front();
    }
}

TEST(Http, ARequestSendsItsMethodHeadersRangeAndBody) {
    platformtest::HttpRequest seen;
    platformtest::LoopbackServer server([&](const platformtest::HttpRequest& request) {
        // The request is copied out, because the checks run after Perform has returned and the
        // handler's argument is gone.
        seen = request;
        return platformtest::LoopbackServer::Reply("201 Created", "done");
    });
    platform::http::Request request;
    request.url = server.Origin() + "/svc";
    request.method = "POST";
    request.headers = {"SOAPAction: urn:x", "Accept: */*"};
    request.withBody = true;
    request.body = "a=1";
    request.rangeFrom = 5;
    std::string received;
    platform::http::Receiver receiver;
    receiver.body = [&](std::string_view block, const platform::http::Answer&) {
        received.append(block);
        return true;
    };
    const platform::http::Outcome outcome = platform::http::Perform(request, receiver);
    EXPECT_EQ(outcome.ending, Ending::Complete);
    EXPECT_EQ(outcome.status, 201);
    EXPECT_EQ(received, "done");
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/svc");
    EXPECT_EQ(seen.body, "a=1");
    EXPECT_EQ(seen.Header("SOAPAction"), "urn:x");
    // The range follows the caller's headers.
    const std::size_t accept = seen.head.find("\r\nAccept: */*");
    // The search includes the preceding line break, so it matches at the start of a header line.
    // The range has an open end, "5-", and goes out although the method is POST.
    const std::size_t range = seen.head.find("\r\nRange: bytes=5-");
    ASSERT_NE(accept, std::string::npos);
    ASSERT_NE(range, std::string::npos);
    EXPECT_LT(accept, range);
}

TEST(Http, NoServerAndOtherSchemesGetNoConnection) {
    std::string closedOrigin;
    {
        platformtest::LoopbackServer gone([](const platformtest::HttpRequest&) { return std::string(); });
        // The origin is read while the server lives. Leaving the block destroys the server, which
        // leaves a well-formed address with no server behind it.
        closedOrigin = gone.Origin();
    }
    for (const std::string& url : {closedOrigin + "/x", std::string("file:///etc/hostname")}) {
        SCOPED_TRACE(url);
        platform::http::Request request;
        request.url = url;
        request.connectTimeoutMs = 3000;
        bool bodyCame = false;
        platform::http::Receiver receiver;
        // The assignment is also the return value, so a body that did come would be accepted and
        // leave its mark in the flag.
        receiver.body = [&](std::string_view, const platform::http::Answer&) { return bodyCame = true; };
        const platform::http::Outcome outcome = platform::http::Perform(request, receiver);
        EXPECT_EQ(outcome.ending, Ending::NoConnection);
        // Without an answer there is no HTTP status, and 0 stands for that. The file URL must end
        // the same way as the closed port, although its scheme is a different reason.
        EXPECT_EQ(outcome.status, 0);
        EXPECT_FALSE(outcome.message.empty());
        EXPECT_FALSE(bodyCame);
    }
}

} // namespace
