// The TIN agent client against the test agent (agent/tests/testagent): the
// command line and the names, what is left after the client, the waits and
// the agent's misbehaviours, the area's growth, the replies read back, the
// result files, and a round trip against the kernel built in-process.
#include "sitemodel/agent/agenttin.h"

#include "testkit/kittest.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "win/handle.h"
#include "win/mapping.h"
#include "win/sync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace agenttin_test {

constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kTol = 1e-6;

std::wstring AgentPath() {
    return platform::Utf8ToWide(SITEMODEL_TEST_AGENT);
}

AcGePoint3dArray GridPoints(int n) {
    AcGePoint3dArray points;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            points.append(AcGePoint3d(kX + 10.0 * i, kY + 10.0 * j, 100.0 + i + 0.5 * j));
    return points;
}

AcGePoint3dArray Some(int count) {
    AcGePoint3dArray points;
    for (int i = 0; i < count; ++i)
        points.append(AcGePoint3d(kX + i, kY + (i * 7) % 13, 50.0 + i));
    return points;
}

bool ProcessExists(DWORD pid) {
    return pid != 0 && std::filesystem::exists("/proc/" + std::to_string(pid));
}

class AgentTinTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        m_log = (m_root / "agent.log").string();
        SandboxEnv().Set("SITEMODEL_TEST_AGENT_LOG", m_log);
    }
    void TearDown() override {
        CAgentTin::SetReadyWaitForTests(0.0);
        KitTest::TearDown();
    }
    void Misbehave(const char* mode) { SandboxEnv().Set("SITEMODEL_TEST_AGENT", mode); }
    std::vector<std::string> Log() const {
        std::vector<std::string> lines;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    bool Logged(const std::string& line) const {
        for (const std::string& l : Log())
            if (l == line) return true;
        return false;
    }
    DWORD LoggedPid() const {
        for (const std::string& l : Log())
            if (l.rfind("pid ", 0) == 0) return static_cast<DWORD>(std::stoul(l.substr(4)));
        return 0;
    }
    std::string m_log;
};

// Exactly the three names, in order; a tolerance reaches the agent as the
// double at offset 8.
TEST_F(AgentTinTest, TheFirstOperationStartsTheAgentWithTheThreeNames) {
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    EXPECT_EQ(client.AgentProcessId(), 0u);
    ASSERT_TRUE(client.SetPointTolerance(0.0001));
    ASSERT_TRUE(client.SetLineTolerance(0.0001));
    std::vector<std::string> args;
    for (const std::string& line : Log())
        if (line.rfind("arg ", 0) == 0) args.push_back(line.substr(4));
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], platform::WideToUtf8(client.RequestEventName()));
    EXPECT_EQ(args[1], platform::WideToUtf8(client.ReplyEventName()));
    EXPECT_EQ(args[2], platform::WideToUtf8(client.AreaName()));
    EXPECT_EQ(client.AreaName().rfind(L"AgentMemFile", 0), 0u);
    EXPECT_EQ(client.RequestEventName().rfind(L"AgentTinEvent1_", 0), 0u);
    EXPECT_EQ(client.ReplyEventName().rfind(L"AgentTinEvent2_", 0), 0u);
    EXPECT_TRUE(Logged("tolerance 0.000100"));
    EXPECT_TRUE(Logged("op 8 count " + std::to_string([] {
                           const double t = 0.0001;
                           std::int32_t low = 0;
                           std::memcpy(&low, &t, 4);
                           return low;
                       }()) + " size 16"));
}

// Two clients, two sets of names; nothing is left after a client, and its
// agent has been reaped.
TEST_F(AgentTinTest, ClientsDrawTheirOwnNamesAndLeaveNothingBehind) {
    std::wstring area, request, reply;
    DWORD pid = 0;
    {
        CAgentTin first, second;
        first.SetAgentAppPath(AgentPath().c_str());
        second.SetAgentAppPath(AgentPath().c_str());
        ASSERT_TRUE(first.SetPointTolerance(0.001));
        ASSERT_TRUE(second.SetPointTolerance(0.001));
        EXPECT_NE(first.AreaName(), second.AreaName());
        EXPECT_NE(first.RequestEventName(), second.RequestEventName());
        area = first.AreaName();
        request = first.RequestEventName();
        reply = first.ReplyEventName();
        pid = first.AgentProcessId();
        EXPECT_TRUE(ProcessExists(pid));
        HANDLE open = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, area.c_str());
        EXPECT_NE(open, nullptr);
        if (open != nullptr) CloseHandle(open);
        HANDLE event = OpenEventW(0, FALSE, request.c_str());
        EXPECT_NE(event, nullptr);
        if (event != nullptr) CloseHandle(event);
    }
    EXPECT_EQ(OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, area.c_str()), nullptr);
    EXPECT_EQ(OpenEventW(0, FALSE, request.c_str()), nullptr);
    EXPECT_EQ(OpenEventW(0, FALSE, reply.c_str()), nullptr);
    EXPECT_FALSE(ProcessExists(pid));
}

// The ready wait, not the reply timeout, bounds the start; the agent is
// killed and reaped.
TEST_F(AgentTinTest, AnAgentThatNeverSignalsReadyIsEndedAfterTheReadyWait) {
    Misbehave("never-ready");
    CAgentTin::SetReadyWaitForTests(0.5);
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    client.SetTimeOuts(60.0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(client.SetPointTolerance(0.001));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(client.IsOccurFatalErr());
    EXPECT_EQ(client.AgentProcessId(), 0u);
    EXPECT_FALSE(ProcessExists(LoggedPid()));
}

// A timeout of 0 fails the operation, ends the agent and sets the fatal
// flag (changed); an agent that exits during a request is noticed within a
// poll, and every later operation fails.
TEST_F(AgentTinTest, AMissedReplyOrADeadAgentFailsThisAndEveryLaterOperation) {
    const struct {
        const char* what;
        const char* mode;
        double timeout;
    } rows[] = {{"a timeout of 0", "", 0.0},
                {"a reply later than the timeout", "late", 1.0},
                {"an agent exiting during a request", "exit", 60.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove(m_log);
        Misbehave(row.mode);
        CAgentTin client;
        client.SetAgentAppPath(AgentPath().c_str());
        client.SetTimeOuts(row.timeout);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(client.SetPointTolerance(0.001));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        EXPECT_TRUE(client.IsOccurFatalErr());
        AcArray<int> indices;
        EXPECT_FALSE(client.InsertPointArray(Some(3), indices));
        EXPECT_TRUE(client.IsOccurFatalErr());
        EXPECT_FALSE(ProcessExists(LoggedPid()));
    }
}

TEST_F(AgentTinTest, TheAreaIsReusedAndGrownOnlyWhenARequestNeedsMore) {
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    AcArray<int> indices;
    ASSERT_TRUE(client.InsertPointArray(Some(100), indices));
    EXPECT_EQ(client.AreaSize(), 2424u);
    ASSERT_TRUE(client.InsertPointArray(Some(10), indices));
    EXPECT_EQ(client.AreaSize(), 2424u);
    EXPECT_FALSE(Logged("op 0 count 0 size 2424"));

    CAgentTin grows;
    grows.SetAgentAppPath(AgentPath().c_str());
    ASSERT_TRUE(grows.InsertPointArray(Some(10), indices));
    EXPECT_EQ(grows.AreaSize(), 264u);
    ASSERT_TRUE(grows.InsertPointArray(Some(100), indices));
    EXPECT_EQ(grows.AreaSize(), 2424u);
    EXPECT_TRUE(Logged("op 0 count 10 size 264"));
    EXPECT_TRUE(Logged("op 3 count 100 size 2424"));
}

// An agent that keeps its view keeps the old area under the name: the
// client sees its size and writes nothing past it.
TEST_F(AgentTinTest, AnAgentKeepingItsOldViewDoesNotMakeTheClientWritePastIt) {
    Misbehave("keep-view");
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    AcArray<int> indices;
    ASSERT_TRUE(client.InsertPointArray(Some(10), indices));
    EXPECT_FALSE(client.InsertPointArray(Some(100), indices));
    EXPECT_LT(client.AreaSize(), 2424u);
}

// The indices come from the z slots; never more than the points sent
// (changed).
TEST_F(AgentTinTest, IndicesAreReadBackAndTheirCountIsClamped) {
    for (const char* mode : {"", "count"}) {
        SCOPED_TRACE(mode);
        Misbehave(mode);
        CAgentTin client;
        client.SetAgentAppPath(AgentPath().c_str());
        AcArray<int> indices;
        indices.append(99);
        ASSERT_TRUE(client.InsertPointArray(Some(3), indices));
        ASSERT_EQ(indices.length(), 3);
        EXPECT_EQ(indices[0], 1);
        EXPECT_EQ(indices[1], 2);
        EXPECT_EQ(indices[2], 3);
    }
}

TEST_F(AgentTinTest, ABoundaryCarriesItsThreeIntegersInALastRecord) {
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    AcArray<int> indices;
    ASSERT_TRUE(client.InsertPointArray(GridPoints(4), indices));
    AcGePoint3dArray ring;
    for (const AcGePoint3d& p : {AcGePoint3d(kX + 1, kY + 1, 0), AcGePoint3d(kX + 29, kY + 1, 0),
                                 AcGePoint3d(kX + 29, kY + 29, 0), AcGePoint3d(kX + 1, kY + 29, 0)})
        ring.append(p);
    client.AddBoundary(ring, 0, 1, 0);
    EXPECT_TRUE(Logged("op 6 count 5 size 2424") || Logged("op 6 count 5 size 408"));
    EXPECT_TRUE(Logged("boundary 0.000000 1.000000 0.000000"));
}

TEST_F(AgentTinTest, AnAgentReportingFailureFailsTheOperation) {
    Misbehave("fail");
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    EXPECT_FALSE(client.SetPointTolerance(0.001));
    EXPECT_FALSE(client.IsOccurFatalErr());
}

// The points and a break line of a 4 × 4 grid through the agent give the
// surface the kernel builds in-process; the result files are gone after.
TEST_F(AgentTinTest, TheAgentsTriangulationEqualsTheKernelsAndItsFilesAreRemoved) {
    Tin nothing;
    CAgentTin idle;
    EXPECT_FALSE(idle.CopyToTin(nothing)); // no agent started

    const AcGePoint3dArray points = GridPoints(4);
    AcGePoint3dArray breakline;
    breakline.append(AcGePoint3d(kX + 0, kY + 0, 100.0));
    breakline.append(AcGePoint3d(kX + 30, kY + 30, 148.0));
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    AcArray<int> indices;
    ASSERT_TRUE(client.SetPointTolerance(0.0001));
    ASSERT_TRUE(client.InsertPointArray(points, indices));
    ASSERT_TRUE(client.InsertBreakline(breakline));
    Tin viaAgent;
    ASSERT_TRUE(client.CopyToTin(viaAgent));
    EXPECT_TRUE(std::filesystem::is_empty(Native(client.ResultFolder())));

    Tin inProcess;
    inProcess.SetTolerance(0.0001); // as the agent was told
    CTerrainPoint last, vertex;
    AcArray<int> status;
    inProcess.InsertPoints(points, last, status, nullptr);
    inProcess.InsertBreakline(breakline, vertex, nullptr);
    // The same surface: the same elevations everywhere on it, the break
    // line's included.
    for (double dx = 1.0; dx < 30.0; dx += 4.0)
        for (double dy = 0.5; dy < 30.0; dy += 4.0) {
            double a = 0.0, b = 0.0;
            ASSERT_TRUE(viaAgent.Interpolate(kX + dx, kY + dy, a));
            ASSERT_TRUE(inProcess.Interpolate(kX + dx, kY + dy, b));
            EXPECT_NEAR(a, b, kTol) << dx << "," << dy;
        }
}

// Files the Tin cannot load are removed as well.
TEST_F(AgentTinTest, ResultFilesAreRemovedAlsoWhenTheyDoNotLoad) {
    Misbehave("bad-tin");
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    AcArray<int> indices;
    ASSERT_TRUE(client.InsertPointArray(GridPoints(3), indices));
    Tin tin;
    EXPECT_FALSE(client.CopyToTin(tin));
    EXPECT_TRUE(Logged("save ok"));
    EXPECT_TRUE(std::filesystem::is_empty(Native(client.ResultFolder())));
}

// A private folder path too long for the area's path field is refused
// before anything is sent (changed).
TEST_F(AgentTinTest, AResultPathTooLongForTheAreaIsRefused) {
    std::string longTemp = (m_root / "tmp").string();
    while (longTemp.size() < 300)
        longTemp += "/deeper_folder_name";
    std::filesystem::create_directories(longTemp);
    SandboxEnv().Set("TMPDIR", longTemp);
    CAgentTin client;
    client.SetAgentAppPath(AgentPath().c_str());
    ASSERT_TRUE(client.SetPointTolerance(0.001));
    Tin tin;
    EXPECT_FALSE(client.CopyToTin(tin));
    for (const std::string& line : Log())
        EXPECT_EQ(line.rfind("op 1 ", 0), std::string::npos) << line;
}

// A missing agent: false and no process; the next operation tries again.
TEST_F(AgentTinTest, AFailedStartLeavesNoProcessAndTheNextOperationTriesAgain) {
    CAgentTin client;
    client.SetAgentAppPath(L"T:\\no\\such\\agent.exe");
    EXPECT_FALSE(client.SetPointTolerance(0.001));
    EXPECT_EQ(client.AgentProcessId(), 0u);
    EXPECT_FALSE(client.IsOccurFatalErr());
    client.SetAgentAppPath(AgentPath().c_str());
    EXPECT_TRUE(client.SetPointTolerance(0.001));
    EXPECT_NE(client.AgentProcessId(), 0u);
}

} // namespace agenttin_test
