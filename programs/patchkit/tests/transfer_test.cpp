// Transfers into the partial file, resumed by a Range request, against the
// loopback server: appended bytes, answers that do not continue the file,
// errors, Cancel, and the request's headers.
#include "patchkit/httpfile.h"

#include "testserver.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using patchkit::TransferFile;
using patchkit::TransferResult;
using patchkittest::TestServer;

const std::wstring kTarget = L"T:\\kit\\pkg.exe";
const std::wstring kPartial = L"T:\\kit\\pkg.exe.df!";

// 100,000 bytes of a pattern: more than two blocks.
std::string Package() {
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    return bytes;
}

struct Recorded {
    std::int64_t started = -1;
    std::vector<std::int64_t> positions;
};

patchkit::TransferEvents Recording(Recorded& r, const std::atomic<bool>* stop = nullptr) {
    patchkit::TransferEvents events;
    events.started = [&r](std::int64_t size) { r.started = size; };
    events.progress = [&r](std::int64_t position, std::int64_t) { r.positions.push_back(position); };
    events.stop = stop;
    return events;
}

class TransferTest : public ::testing::Test {
protected:
    suitetest::Sandbox sandbox{"patchkit-transfer"};
};

TEST_F(TransferTest, ResumesAfterThePartialFile) {
    const std::string package = Package();
    struct Case {
        const char* what;
        TestServer::Range range;
        std::size_t partial;
        std::size_t requests;
    };
    const Case cases[] = {
        {"a fresh transfer", TestServer::Range::Honour, 0, 1},
        {"a resumed transfer appends", TestServer::Range::Honour, 1234, 1},
        {"a 200 answer to a resumed request starts over", TestServer::Range::Ignore, 1234, 1},
        {"a wrong Content-Range starts over without Range", TestServer::Range::Wrong, 1234, 2},
        // The server answers 416 to a Range at or past its file's end.
        {"a partial file already whole starts over", TestServer::Range::Honour, 100000, 2},
        {"a partial file longer than the server's starts over", TestServer::Range::Honour, 100500, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestServer server;
        server.Serve("/pkg.exe", package, c.range);
        // A partial file that is not the server's: only a proper resume keeps it.
        std::string partial = package.substr(0, c.partial);
        if (c.range != TestServer::Range::Honour && !partial.empty()) partial[0] = 'X';
        partial.resize(c.partial, 'Y');
        if (c.partial > 0) suitetest::WriteBytes(kPartial, partial);
        Recorded r;
        const auto outcome = TransferFile(server.Base() + L"/pkg.exe", kTarget, L"", Recording(r));
        ASSERT_EQ(outcome.result, TransferResult::Done);
        EXPECT_EQ(suitetest::ReadBytes(kTarget), package);
        EXPECT_FALSE(suitetest::NativeExists(kPartial));
        const auto requests = server.RequestTexts();
        ASSERT_EQ(requests.size(), c.requests);
        const bool ranged = requests.front().find("Range: bytes=" + std::to_string(c.partial) + "-") != std::string::npos;
        EXPECT_EQ(ranged, c.partial > 0);
        if (c.requests > 1) {
            EXPECT_EQ(requests.back().find("Range:"), std::string::npos);
        }
        EXPECT_EQ(r.started, static_cast<std::int64_t>(package.size()));
        ASSERT_FALSE(r.positions.empty());
        EXPECT_EQ(r.positions.back(), static_cast<std::int64_t>(package.size()));
        if (c.range == TestServer::Range::Honour && c.requests == 1) {
            EXPECT_GT(r.positions.front(), static_cast<std::int64_t>(c.partial));
        }
        std::remove(suitetest::Native(kTarget).c_str());
    }
}

TEST_F(TransferTest, SendsTheRequestHeaders) {
    TestServer server;
    server.Serve("/pkg.exe", "x");
    Recorded r;
    ASSERT_EQ(TransferFile(server.Base() + L"/pkg.exe", kTarget, L"", Recording(r)).result, TransferResult::Done);
    const std::string request = server.RequestTexts().at(0);
    EXPECT_NE(request.find("\r\nAccept: */*\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("\r\nUser-Agent:  Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)\r\n"), std::string::npos)
        << request;
}

TEST_F(TransferTest, ReportsErrorsAndKeepsThePartialFile) {
    TestServer server;
    suitetest::WriteBytes(kPartial, "abc");
    Recorded r;
    auto outcome = TransferFile(server.Base() + L"/none.exe", kTarget, L"", Recording(r));
    EXPECT_EQ(outcome.result, TransferResult::HttpError);
    EXPECT_EQ(outcome.status, 404);
    EXPECT_EQ(suitetest::ReadBytes(kPartial), "abc");
    EXPECT_FALSE(suitetest::NativeExists(kTarget));

    // A closed port.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    const std::wstring closed = L"http://127.0.0.1:" + std::to_wstring(ntohs(addr.sin_port)) + L"/pkg.exe";
    outcome = TransferFile(closed, kTarget, L"", Recording(r));
    EXPECT_EQ(outcome.result, TransferResult::HttpError);
    EXPECT_EQ(outcome.status, patchkit::kConnectionFailed);

    // A server that takes the connection and never answers: the receive
    // time-out ends it.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    addr.sin_port = 0;
    ::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(silent, 1);
    len = sizeof addr;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len);
    outcome = TransferFile(L"http://127.0.0.1:" + std::to_wstring(ntohs(addr.sin_port)) + L"/pkg.exe", kTarget, L"",
                           Recording(r));
    ::close(silent);
    EXPECT_EQ(outcome.result, TransferResult::HttpError);
    EXPECT_EQ(outcome.status, patchkit::kConnectionFailed);

    // A folder that cannot be written.
    server.Serve("/pkg.exe", "x");
    outcome = TransferFile(server.Base() + L"/pkg.exe", L"T:\\kit\\missing\\pkg.exe", L"", Recording(r));
    EXPECT_EQ(outcome.result, TransferResult::LocalError);
}

// A partial file another user planted (a link to a file of theirs, or a
// second name of one) is neither resumed into nor kept: the package is made
// afresh for the user alone and the planted file stays as it was. A
// transfer that would bring more than allowed fails and keeps nothing.
TEST_F(TransferTest, APlantedPartialFileIsNotResumedAndTheSizeIsCapped) {
    const std::string package = Package();
    TestServer server;
    server.Serve("/pkg.exe", package);
    const std::string planted = package.substr(0, 1234);
    struct Row {
        const char* what;
        void (*plant)(const std::filesystem::path& theirs, const std::filesystem::path& partial);
    };
    const Row rows[] = {
        {"a link", [](const std::filesystem::path& theirs, const std::filesystem::path& partial) {
             std::filesystem::create_symlink(theirs, partial);
         }},
        {"a second name", [](const std::filesystem::path& theirs, const std::filesystem::path& partial) {
             std::filesystem::create_hard_link(theirs, partial);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        suitetest::WriteBytes(L"T:\\kit\\theirs.bin", planted);
        row.plant(suitetest::Native(L"T:\\kit\\theirs.bin"), suitetest::Native(kPartial));
        Recorded r;
        ASSERT_EQ(TransferFile(server.Base() + L"/pkg.exe", kTarget, L"", Recording(r)).result, TransferResult::Done);
        EXPECT_EQ(suitetest::ReadBytes(kTarget), package);
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\kit\\theirs.bin"), planted);
        EXPECT_EQ(server.RequestTexts().back().find("Range:"), std::string::npos) << "nothing resumed";
        const auto target = std::filesystem::symlink_status(suitetest::Native(kTarget));
        EXPECT_EQ(target.type(), std::filesystem::file_type::regular);
        EXPECT_EQ(target.permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(std::filesystem::hard_link_count(suitetest::Native(kTarget)), 1u);
        std::remove(suitetest::Native(kTarget).c_str());
    }
    Recorded r;
    patchkit::TransferEvents capped = Recording(r);
    capped.maxBytes = 50000;
    EXPECT_EQ(TransferFile(server.Base() + L"/pkg.exe", kTarget, L"", capped).result, TransferResult::LocalError);
    EXPECT_FALSE(suitetest::NativeExists(kTarget));
    EXPECT_FALSE(suitetest::NativeExists(kPartial));
}

TEST_F(TransferTest, CancelDuringTheLastBlockLeavesThePartialFile) {
    const std::string package = Package();
    TestServer server;
    server.Serve("/pkg.exe", package);
    std::atomic<bool> stop{false};
    patchkit::TransferEvents events;
    events.progress = [&](std::int64_t position, std::int64_t) {
        if (position == static_cast<std::int64_t>(package.size())) stop = true;
    };
    events.stop = &stop;
    const auto outcome = TransferFile(server.Base() + L"/pkg.exe", kTarget, L"", events);
    EXPECT_EQ(outcome.result, TransferResult::Stopped);
    EXPECT_FALSE(suitetest::NativeExists(kTarget));
    EXPECT_EQ(suitetest::ReadBytes(kPartial), package);
}

} // namespace
