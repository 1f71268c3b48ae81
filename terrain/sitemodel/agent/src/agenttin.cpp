// The TIN agent client.
#include "sitemodel/agent/agenttin.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/handle.h"
#include "win/mapping.h"
#include "win/process.h"
#include "win/sync.h"
#include "win/time.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// How often a fresh name is drawn when one is taken.
constexpr int kNameTries = 16;
// How long an agent told to quit may take to end before it is killed (ms).
constexpr DWORD kQuitGrace = 2000;

// One value for the whole process, read by Init at each agent start, so a change affects clients
// that already exist but have not started their agent.
double g_readyWait = CAgentTin::kReadyWait;

// The pattern must hold exactly one %ld, and the finished name must stay below 64 characters. The
// draw starts at 1, so the number is never zero or negative.
std::wstring RandomName(const wchar_t* pattern) {
    static std::random_device source;
    std::uniform_int_distribution<long> draw(1, 0x7FFFFFFF);
    wchar_t text[64];
    std::swprintf(text, 64, pattern, draw(source));
    return text;
}

// A new named event: null when the name exists already (never opened).
HANDLE NewEvent(const std::wstring& name) {
    // Auto-reset and initially unsignalled: each successful wait consumes the signal, so one
    // SetEvent answers one wait.
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, name.c_str());
    // CreateEventW also succeeds on an existing name and returns a handle to that event. Only the
    // last error tells the two apart, so it is read before any other call can change it.
    if (event != nullptr && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
        return nullptr;
    }
    return event;
}

} // namespace

void CAgentTin::SetReadyWaitForTests(double seconds) {
    g_readyWait = seconds > 0.0 ? seconds : kReadyWait;
}

// The area's name is drawn once and kept for the client's life, because a grown area is made again
// under the name the agent got on its command line. The event names are drawn anew at each start.
CAgentTin::CAgentTin() : m_areaName(RandomName(L"AgentMemFile%ld")) {
    wchar_t file[MAX_PATH] = L"";
    GetModuleFileNameW(platform::ThisModule(), file, MAX_PATH);
    std::wstring folder = file;
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    const std::size_t slash = folder.find_last_of(L'\\');
    folder = slash == std::wstring::npos ? L"" : folder.substr(0, slash);
    m_agentPath = folder + L"\\meshrelay.exe";
}

// EndAgent comes first because it sends quit through the view and the request event, which the
// next two calls close.
CAgentTin::~CAgentTin() {
    EndAgent();
    CloseArea();
    CloseEvents();
    if (!m_folder.empty()) {
        for (const wchar_t* ext : {L".tin", L".pnt"})
            DeleteFileW((m_folder + L"\\agentTin" + ext).c_str());
        // Only an empty directory can be removed, hence the file deletions before it.
        RemoveDirectoryW(m_folder.c_str());
    }
}

void CAgentTin::SetAgentAppPath(const wchar_t* path) {
    m_agentPath = path != nullptr ? path : L"";
}

void CAgentTin::SetTimeOuts(double seconds) {
    m_timeout = seconds;
}

void CAgentTin::CloseArea() {
    if (m_view != nullptr) UnmapViewOfFile(m_view);
    if (m_area != nullptr) CloseHandle(m_area);
    m_view = nullptr;
    m_area = nullptr;
    m_areaSize = 0;
}

void CAgentTin::CloseEvents() {
    for (HANDLE* event : {&m_request, &m_reply}) {
        if (*event != nullptr) CloseHandle(*event);
        *event = nullptr;
    }
}

// Does nothing without a process handle, so it may be called repeatedly. It leaves m_fatal alone;
// the callers decide whether the client may start another agent.
void CAgentTin::EndAgent() {
    if (m_process == nullptr) return;
    // An agent that never signalled ready has no area yet, so it gets no quit request and is
    // killed once the grace period is over.
    if (m_view != nullptr && m_areaSize >= 8 && m_request != nullptr) {
        const Adesk::Int32 quit = kQuit;
        std::memcpy(m_view + 4, &quit, 4);
        SetEvent(m_request);
    }
    if (WaitForSingleObject(m_process, kQuitGrace) != WAIT_OBJECT_0) {
        TerminateProcess(m_process, 1);
        // TerminateProcess only initiates the end; this wait makes sure the process is gone before
        // its handle is closed.
        WaitForSingleObject(m_process, INFINITE);
    }
    CloseHandle(m_process);
    if (m_thread != nullptr) CloseHandle(m_thread);
    m_process = nullptr;
    m_thread = nullptr;
    m_processId = 0;
}

// Every operation except CopyToTin starts the agent through here on first use. After an agent
// exited by itself its handle is still held, so this returns true and WaitAgent's test of m_fatal
// fails the operation instead.
bool CAgentTin::Init() {
    if (m_process != nullptr) return true;
    if (m_fatal) return false;
    CloseEvents();
    for (int i = 0; i < kNameTries && m_request == nullptr; ++i) {
        m_requestName = RandomName(L"AgentTinEvent1_%ld");
        m_request = NewEvent(m_requestName);
    }
    for (int i = 0; i < kNameTries && m_reply == nullptr; ++i) {
        m_replyName = RandomName(L"AgentTinEvent2_%ld");
        m_reply = NewEvent(m_replyName);
    }
    if (m_request == nullptr || m_reply == nullptr) {
        CloseEvents();
        return false;
    }
    std::wstring line = m_requestName + L" " + m_replyName + L" " + m_areaName;
    // CreateProcessW may write into the command line, so it gets a mutable, terminated copy.
    std::vector<wchar_t> commandLine(line.begin(), line.end());
    commandLine.push_back(0);
    STARTUPINFOW startup{};
    startup.cb = 68;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(m_agentPath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info)) {
        CloseEvents();
        return false;
    }
    m_process = info.hProcess;
    m_thread = info.hThread;
    m_processId = info.dwProcessId;
    // The agent's first signal says it is ready.
    if (WaitAgent(g_readyWait)) return true;
    EndAgent();
    CloseEvents();
    // An agent that never signalled is no dead one: the next operation
    // starts another.
    m_fatal = false;
    return false;
}

// Waits in whole polls: 0.12 s gives a limit of 120 ms and up to three polls, about 150 ms. With 0
// seconds it returns false before the first poll, even if a reply is already there.
bool CAgentTin::WaitAgent(double seconds) {
    if (m_fatal) return false;
    if (m_process == nullptr || m_reply == nullptr) return false;
    const double limit = std::floor(seconds * 1000.0);
    for (double waited = 0.0;;) {
        if (waited >= limit) return false;
        waited += kPollMilliseconds;
        // The reply is tested before the exit code, so an agent that signals and then exits at
        // once still counts as having replied.
        if (WaitForSingleObject(m_reply, kPollMilliseconds) == WAIT_OBJECT_0) return true;
        DWORD code = 0;
        if (GetExitCodeProcess(m_process, &code) && code != STILL_ACTIVE) {
            m_fatal = true;
            return false;
        }
    }
}

// A reply that misses the timeout ends the agent: a late reply can never be
// taken for the next request's.
bool CAgentTin::Exchange() {
    // The request must be completely written to the area by now, since the agent may read it as
    // soon as the event is set. Whenever this function returns false, m_fatal is set, and nothing
    // clears it afterwards.
    SetEvent(m_request);
    if (WaitAgent(m_timeout)) return true;
    if (!m_fatal) {
        EndAgent();
        m_fatal = true;
    }
    return false;
}

// The area only grows: after 100 points (2424 bytes) a request for 10 (264 bytes) reuses it.
// Growing discards the old contents, so callers write their request after this call.
bool CAgentTin::CreateMemFile(DWORD size) {
    if (m_view != nullptr && m_areaSize >= size) return true;
    if (m_view != nullptr) {
        // A named mapping lives as long as anyone holds it, so the agent is asked to let go before
        // a larger one is created under the same name.
        const Adesk::Int32 zero = 0, release = kReleaseMapping;
        std::memcpy(m_view, &zero, 4);
        std::memcpy(m_view + 4, &release, 4);
        SetEvent(m_request);
        WaitAgent(m_timeout);
        CloseArea();
    }
    HANDLE area = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, m_areaName.c_str());
    if (area == nullptr) return false;
    // The agent still holding the old area keeps it under the name: its size
    // is what may be written.
    const ULONGLONG actual = platform::MappingSize(area);
    auto* view = static_cast<unsigned char*>(MapViewOfFile(area, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (view == nullptr) {
        CloseHandle(area);
        return false;
    }
    // The area is kept even when it turns out too small; m_areaSize then holds its real size and
    // the caller gets false.
    m_area = area;
    m_view = view;
    m_areaSize = static_cast<DWORD>(std::min<ULONGLONG>(actual, 0xFFFFFFFFull));
    return m_areaSize >= size;
}

bool CAgentTin::CallAgent(EOpMode operation, const AcGePoint3dArray& points) {
    if (!Init()) return false;
    const std::size_t count = static_cast<std::size_t>(points.length());
    // The extra 24 bytes cover the 16-byte header and leave 8 spare: 10 points need 264 bytes. The
    // sum is checked before the cast to DWORD could cut it off.
    const std::size_t bytes = kRecordBytes * count + kRecordBytes;
    if (bytes > 0xFFFFFFFFull || !CreateMemFile(static_cast<DWORD>(bytes))) return false;
    const Adesk::Int32 status = 0, op = operation, n = static_cast<Adesk::Int32>(count);
    std::memcpy(m_view, &status, 4);
    std::memcpy(m_view + 4, &op, 4);
    std::memcpy(m_view + kCountOffset, &n, 4);
    for (std::size_t i = 0; i < count; ++i) {
        const double xyz[3] = {points[static_cast<int>(i)].x, points[static_cast<int>(i)].y,
                               points[static_cast<int>(i)].z};
        std::memcpy(m_view + kRecordOffset + kRecordBytes * i, xyz, sizeof xyz);
    }
    if (!Exchange()) return false;
    // The status went out as 0, so a nonzero value here was written by the agent and means
    // success.
    Adesk::Int32 result = 0;
    std::memcpy(&result, m_view, 4);
    return result != 0;
}

bool CAgentTin::SetTolerance(EOpMode operation, double value) {
    if (!Init() || !CreateMemFile(kToleranceBytes)) return false;
    const Adesk::Int32 status = 0, op = operation;
    std::memcpy(m_view, &status, 4);
    std::memcpy(m_view + 4, &op, 4);
    // The double fills offsets 8 to 15, taking the count's place and the four bytes after it,
    // which is why the area needs 16 bytes.
    std::memcpy(m_view + kCountOffset, &value, 8);
    if (!Exchange()) return false;
    Adesk::Int32 result = 0;
    std::memcpy(&result, m_view, 4);
    return result != 0;
}

bool CAgentTin::SetPointTolerance(double tolerance) {
    return SetTolerance(kSetPointTolerance, tolerance);
}

bool CAgentTin::SetLineTolerance(double tolerance) {
    return SetTolerance(kSetLineTolerance, tolerance);
}

bool CAgentTin::InsertPointArray(const AcGePoint3dArray& points, AcArray<int>& indices) {
    // Emptied first, so a failed call leaves no indices from an earlier one.
    indices.setLogicalLength(0);
    if (!CallAgent(kInsertPoints, points)) return false;
    Adesk::Int32 count = 0;
    std::memcpy(&count, m_view + kCountOffset, 4);
    // Never more than were sent, never beyond the area.
    const std::size_t room = (m_areaSize - kRecordOffset) / kRecordBytes;
    // A negative count becomes 0. For 10 points in a 264-byte area, room is (264 - 16) / 24 = 10.
    const std::size_t n = std::min<std::size_t>({static_cast<std::size_t>(std::max(count, 0)),
                                                 static_cast<std::size_t>(points.length()), room});
    for (std::size_t i = 0; i < n; ++i) {
        double index = 0.0;
        // Offset 16 within a record is its z slot; the agent stores the index there as a double.
        std::memcpy(&index, m_view + kRecordOffset + kRecordBytes * i + 16, 8);
        indices.append(static_cast<int>(std::trunc(index)));
    }
    return true;
}

bool CAgentTin::InsertBreakline(const AcGePoint3dArray& points) {
    return CallAgent(kInsertBreakline, points);
}

bool CAgentTin::InsertNDBreakline(AcGePoint3d from, AcGePoint3d to) {
    AcGePoint3dArray points;
    points.append(from);
    points.append(to);
    return CallAgent(kInsertTwoPointBreakline, points);
}

bool CAgentTin::InsertTriangleArray(const AcGePoint3dArray& points) {
    return CallAgent(kInsertTriangles, points);
}

// The three integers travel as the coordinates of one more record, so a ring of 4 points is sent
// with a count of 5.
bool CAgentTin::AddBoundary(const AcGePoint3dArray& points, int a, int b, int c) {
    AcGePoint3dArray ring = points;
    ring.append(AcGePoint3d(a, b, c));
    return CallAgent(kAddBoundary, ring);
}

// The folder is made once per client and reused. CreateDirectoryW fails on an existing name, so a
// folder accepted here is newly made.
bool CAgentTin::MakeResultFolder() {
    if (!m_folder.empty()) return true;
    wchar_t temp[MAX_PATH + 1] = L"";
    const DWORD length = GetTempPathW(MAX_PATH, temp);
    if (length == 0 || length > MAX_PATH) return false;
    std::wstring base = temp;
    while (!base.empty() && (base.back() == L'\\' || base.back() == L'/'))
        base.pop_back();
    for (int i = 0; i < kNameTries; ++i) {
        const std::wstring folder = base + L"\\" + RandomName(L"agentTin-%ld");
        if (CreateDirectoryW(folder.c_str(), nullptr)) {
            m_folder = folder;
            return true;
        }
    }
    return false;
}

bool CAgentTin::CopyToTin(Tin& tin) {
    // Init is not called here: a newly started agent would have no triangulation to write.
    if (m_process == nullptr || m_fatal) return false;
    if (!MakeResultFolder()) return false;
    const std::wstring path = m_folder + L"\\agentTin";
    // The path and its NUL must fit the area's path field.
    if (path.size() > kMaxPathChars) return false;
    // The longest path takes (255 + 1) * 2 = 512 bytes from offset 8 and so ends exactly at 520.
    if (!CreateMemFile(kPathBytes)) return false;
    const Adesk::Int32 status = 0, op = kWriteTinFiles;
    std::memcpy(m_view, &status, 4);
    std::memcpy(m_view + 4, &op, 4);
    // The area holds two-byte characters, while wchar_t can be wider, so the path is converted
    // before its bytes are copied.
    std::vector<char16_t> wide(path.begin(), path.end());
    wide.push_back(0);
    std::memcpy(m_view + kCountOffset, wide.data(), wide.size() * sizeof(char16_t));
    bool loaded = false;
    if (Exchange()) {
        Adesk::Int32 result = 0;
        std::memcpy(&result, m_view, 4);
        if (result != 0) {
            try {
                loaded = tin.LoadFiles(m_folder.c_str(), L"agentTin") != 0;
            } catch (CException* e) {
                e->Delete();
                loaded = false;
            }
        }
    }
    // Reached after a missed reply, a reported failure and a failed load too. The folder itself
    // stays for the next call, until the destructor removes it.
    for (const wchar_t* ext : {L".tin", L".pnt"})
        DeleteFileW((path + ext).c_str());
    return loaded;
}
