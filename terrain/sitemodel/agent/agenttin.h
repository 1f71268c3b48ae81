// The client of the outside triangulation program (the TIN agent): it
// starts the agent, hands it points, break lines and boundaries through one
// named shared-memory area and two named events, and loads the agent's
// triangulation into a Tin.
//
// The exchange, which the agent relies on: the command line is exactly the
// request event's, the reply event's and the area's names ("%s %s %s"); the
// area holds the status (offset 0), the operation (4), the count or a
// tolerance or a path (8) and the point records of 24 bytes from offset 16;
// after operation 3 the agent writes the count back at 8 and each point's
// vertex index into the z slot of its record.
//
// The names carry a number from the system's random source and are made
// exclusively (an existing name is never opened: a new number is drawn);
// the objects are the user's own. A reply that misses the timeout ends the
// agent (quit, then killed when it does not exit) and sets the fatal flag,
// so a late reply is never taken for the next request's. The agent's
// result files go to a private folder the client makes and removes.
#pragma once
#pragma GCC visibility push(default)

#include "sitemodel/base/tin.h"

#include "base/wintypes.h"
#include "ge/adesk.h"
#include "ge/gearrays.h"

#include <string>

class CAgentTin {
public:
    enum EOpMode : Adesk::Int32 {
        kReleaseMapping = 0,
        kWriteTinFiles = 1,
        kInsertTriangles = 2,
        kInsertPoints = 3,
        kInsertBreakline = 4,
        kInsertTwoPointBreakline = 5,
        kAddBoundary = 6,
        kQuit = 7,
        kSetPointTolerance = 8,
        kSetLineTolerance = 9,
    };
    // Area offsets and sizes.
    static constexpr DWORD kCountOffset = 8;
    static constexpr DWORD kRecordOffset = 16;
    static constexpr DWORD kRecordBytes = 24;
    static constexpr DWORD kPathBytes = 520;
    static constexpr DWORD kToleranceBytes = 16;
    // The most characters of a result path (before its terminating NUL).
    static constexpr std::size_t kMaxPathChars = 255;
    // The default reply timeout and the wait for the agent's first signal.
    static constexpr double kDefaultTimeout = 60.0;
    static constexpr double kReadyWait = 30.0;
    // The polling step of every wait (milliseconds).
    static constexpr DWORD kPollMilliseconds = 50;

    // The agent is "meshrelay.exe" beside the module; nothing is started.
    CAgentTin();
    // Sends quit to a running agent and reaps it; removes the area, the
    // events and the result folder.
    virtual ~CAgentTin();
    CAgentTin(const CAgentTin&) = delete;
    CAgentTin& operator=(const CAgentTin&) = delete;

    void SetAgentAppPath(const wchar_t* path);
    void SetTimeOuts(double seconds);
    bool SetPointTolerance(double tolerance);
    bool SetLineTolerance(double tolerance);
    // The vertex index of each point (at most as many as were sent).
    bool InsertPointArray(const AcGePoint3dArray& points, AcArray<int>& indices);
    bool InsertBreakline(const AcGePoint3dArray& points);
    bool InsertNDBreakline(AcGePoint3d from, AcGePoint3d to);
    bool InsertTriangleArray(const AcGePoint3dArray& points);
    bool AddBoundary(const AcGePoint3dArray& points, int a, int b, int c);
    // The agent's triangulation loaded into the Tin; false without a
    // started agent. The result files are removed in every case.
    bool CopyToTin(Tin& tin);
    bool IsOccurFatalErr() const { return m_fatal; }

    // For the tests: the agent's process id (0 when none runs), the names in
    // use, the private folder, and the wait for the agent's first signal.
    DWORD AgentProcessId() const { return m_processId; }
    const std::wstring& AreaName() const { return m_areaName; }
    const std::wstring& RequestEventName() const { return m_requestName; }
    const std::wstring& ReplyEventName() const { return m_replyName; }
    const std::wstring& ResultFolder() const { return m_folder; }
    DWORD AreaSize() const { return m_areaSize; }
    static void SetReadyWaitForTests(double seconds);

private:
    bool Init();
    bool CreateMemFile(DWORD size);
    bool CallAgent(EOpMode operation, const AcGePoint3dArray& points);
    bool SetTolerance(EOpMode operation, double value);
    bool WaitAgent(double seconds);
    bool Exchange();
    // Quit, then kill when the agent does not end shortly; reaps it.
    void EndAgent();
    void CloseArea();
    void CloseEvents();
    bool MakeResultFolder();

    std::wstring m_agentPath;
    double m_timeout = kDefaultTimeout;
    HANDLE m_process = nullptr;
    HANDLE m_thread = nullptr;
    DWORD m_processId = 0;
    std::wstring m_areaName;
    HANDLE m_area = nullptr;
    unsigned char* m_view = nullptr;
    DWORD m_areaSize = 0;
    std::wstring m_requestName;
    std::wstring m_replyName;
    HANDLE m_request = nullptr;
    HANDLE m_reply = nullptr;
    std::wstring m_folder;
    bool m_fatal = false;
};

#pragma GCC visibility pop
