// The transfer worker on its own thread, reporting to an owner window by
// posted messages: start, progress, done and errors, against the loopback
// server.
#include "patchkit/httpfile.h"

#include "testserver.h"

#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "win/time.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workertest {
namespace {

using patchkittest::TestServer;

const std::wstring kTarget = L"T:\\kit\\pkg.exe";
const std::wstring kPartial = L"T:\\kit\\pkg.exe.df!";

// The window that receives a worker's messages, in order.
class Owner : public CWnd {
public:
    Owner() { CreateEx(0, L"TestHost", L"owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0); }
    ~Owner() override { DestroyWindow(); }
    struct Message {
        UINT id;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
    bool startTimeValid = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= UM_TRANSFER_START && message <= UM_TRANSFER_PROGRESS) {
            messages.push_back({message, wParam, lParam});
            if (message == UM_TRANSFER_START)
                startTimeValid = reinterpret_cast<const COleDateTime*>(wParam)->GetStatus() == COleDateTime::valid;
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Dispatches the thread's messages until a transfer ends (done or
    // error) or the time passes.
    bool WaitForEnd(DWORD milliseconds = 10000) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < milliseconds) {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
            for (const Message& m : messages)
                if (m.id == UM_TRANSFER_DONE || m.id == UM_TRANSFER_ERROR) return true;
            Sleep(5);
        }
        return false;
    }
    std::vector<UINT> Ids() const {
        std::vector<UINT> ids;
        for (const Message& m : messages)
            if (ids.empty() || ids.back() != m.id) ids.push_back(m.id);
        return ids;
    }
};

std::string Package() {
    std::string bytes(100000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 19);
    return bytes;
}

class WorkerTest : public ::testing::Test {
protected:
    suitetest::Sandbox sandbox{"patchkit-worker"};
};

TEST(CreateFileObject, OnlyAnHttpOrHttpsServerGetsAWorker) {
    const struct {
        const wchar_t* server;
        bool worker;
    } rows[] = {{L"http://127.0.0.1:8080", true}, {L"HTTPS://update.example", true}, {L"ftp://update.example", false},
                {L"C:\\Road\\patch.xml", false},   {L"update.example", false},        {L"http://", false},
                {L"", false}};
    for (const auto& row : rows) {
        const std::unique_ptr<CHttpFileObject> worker = CreateFileObject(row.server);
        EXPECT_EQ(worker != nullptr, row.worker) << row.server;
        if (worker) {
            EXPECT_NE(worker->ThreadId(), 0u) << "started at once";
        }
    }
}

TEST_F(WorkerTest, AResumedTransferReportsFromThePartialFileOn) {
    const std::string package = Package();
    TestServer server;
    server.Serve("/pkg.exe", package);
    suitetest::WriteBytes(kPartial, package.substr(0, 5000));
    Owner owner;
    const std::unique_ptr<CHttpFileObject> worker = CreateFileObject(server.Base());
    ASSERT_NE(worker, nullptr);
    worker->SetOwner(&owner);
    ASSERT_TRUE(worker->OpenSession());
    worker->Download(server.Base() + L"/pkg.exe", kTarget.c_str());
    ASSERT_TRUE(owner.WaitForEnd());
    EXPECT_EQ(owner.Ids(), (std::vector<UINT>{UM_TRANSFER_START, UM_TRANSFER_PROGRESS, UM_TRANSFER_DONE}));
    EXPECT_TRUE(owner.startTimeValid);
    EXPECT_EQ(owner.messages.front().lParam, static_cast<LPARAM>(package.size())) << "resume offset + length";
    ASSERT_GE(owner.messages.size(), 3u);
    const Owner::Message& first = owner.messages[1];
    EXPECT_EQ(static_cast<std::size_t>(first.wParam), 5000 + static_cast<std::size_t>(first.lParam))
        << "the progress counts the resumed bytes";
    EXPECT_EQ(owner.messages[owner.messages.size() - 2].wParam, package.size());
    EXPECT_EQ(suitetest::ReadBytes(kTarget), package);
    EXPECT_FALSE(suitetest::NativeExists(kPartial));
    EXPECT_NE(server.RequestTexts().at(0).find("Range: bytes=5000-"), std::string::npos);
}

TEST_F(WorkerTest, FailuresComeAsTheErrorMessage) {
    TestServer server;
    server.Serve("/pkg.exe", "x");
    const struct {
        std::wstring url;
        std::wstring target;
        long code;
    } rows[] = {{server.Base() + L"/none.exe", kTarget, 404},
                {L"http://127.0.0.1:1/pkg.exe", kTarget, patchkit::kConnectionFailed},
                {server.Base() + L"/pkg.exe", L"T:\\kit\\missing\\pkg.exe", patchkit::kLocalFailure}};
    Owner owner;
    const std::unique_ptr<CHttpFileObject> worker = CreateFileObject(server.Base());
    ASSERT_NE(worker, nullptr);
    worker->SetOwner(&owner);
    worker->OpenSession();
    for (const auto& row : rows) {
        owner.messages.clear();
        worker->Download(row.url.c_str(), row.target.c_str());
        ASSERT_TRUE(owner.WaitForEnd()) << row.code;
        ASSERT_EQ(owner.messages.back().id, UM_TRANSFER_ERROR);
        EXPECT_EQ(static_cast<long>(owner.messages.back().wParam), row.code);
    }
    EXPECT_FALSE(suitetest::NativeExists(kTarget));
}

TEST_F(WorkerTest, WithoutASessionNothingIsFetched) {
    TestServer server;
    server.Serve("/pkg.exe", "x");
    Owner owner;
    const std::unique_ptr<CHttpFileObject> worker = CreateFileObject(server.Base());
    ASSERT_NE(worker, nullptr);
    worker->SetOwner(&owner);
    worker->Download(server.Base() + L"/pkg.exe", kTarget.c_str());
    worker->OpenSession();
    worker->Download(L"pkg.exe", kTarget.c_str());
    EXPECT_FALSE(owner.WaitForEnd(300));
    EXPECT_TRUE(server.RequestTexts().empty());
}

} // namespace
} // namespace workertest
