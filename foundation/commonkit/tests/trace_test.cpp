/*
 * Checks the debug output functions by creating a window of the class they look for and comparing
 * the bytes it receives through WM_COPYDATA. A TraceWindow must exist before the call under test,
 * and its records can be read as soon as that call returns. Message boxes are answered by Script,
 * also set beforehand, and their wording is read from the transcript. The switches in INIT.ini's
 * [Debug] section decide what is sent.
 */
#include "kit_test.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"

#include "base/winconst.h"
#include "win/handle.h"
#include "win/window.h"

#include <vector>

namespace {

using kittest::KitTest;

struct Received {
    ULONG_PTR tag;
    DWORD count;
    std::string bytes;
};

// A stand-in for the trace viewer's window.
class TraceWindow {
public:
    // The window procedure keeps a pointer to this object, so it must not be copied or moved while
    // the window lives.
    explicit TraceWindow(const wchar_t* className) {
        m_hwnd =
            platform::CreateWindowHandle(className, L"", nullptr, [this](HWND h, UINT m, WPARAM w, LPARAM l) {
                if (m == WM_COPYDATA) {
                    auto* record = reinterpret_cast<COPYDATASTRUCT*>(l);
                    // The sender's data is valid just while the message is handled, so the bytes
                    // are copied. The explicit length matters, as the text need not end in a zero.
                    received.push_back(
                        {record->dwData, record->cbData,
                         std::string(static_cast<const char*>(record->lpData), record->cbData)});
                    // A non-zero result tells the sender that the data was taken.
                    return LRESULT(1);
                }
                return DefWindowProc(h, m, w, l);
            });
    }
    // Without this a later test would still find a window of this class, whose procedure points to
    // a dead object.
    ~TraceWindow() { DestroyWindow(m_hwnd); }
    std::vector<Received> received;

private:
    HWND m_hwnd;
};

class TraceTest : public KitTest {};

TEST_F(TraceTest, SwitchDefaultsWithoutInitIni) {
    EXPECT_TRUE(GetDSCommandLineToEXE());
    EXPECT_TRUE(GetDSDialogToEXE());
    EXPECT_FALSE(GetDSCommandLineToCAD());
    EXPECT_FALSE(GetDSDialogToCAD());
    EXPECT_FALSE(GetDSMacroToEXE());
    EXPECT_FALSE(GetDSMacroToCAD());
    EXPECT_FALSE(GetDSFormatLspList());
}

TEST_F(TraceTest, SwitchesReadTheirKeysOnce) {
    // The 7 shows that a value other than 1 also switches on.
    StartKit(L"[Debug]\r\nCommandLineToEXE=7\r\nDialogToEXE=0\r\nMacroToCAD=1\r\nFormatLspList=0\r\n");
    EXPECT_TRUE(GetDSCommandLineToEXE());
    EXPECT_FALSE(GetDSDialogToEXE());
    EXPECT_TRUE(GetDSMacroToCAD());
    EXPECT_FALSE(GetDSFormatLspList());
    // Kept for the process: a later change of the settings is not seen.
    KV::CInitSetting().SetSetting(L"DialogToEXE", L"1", L"Debug");
    EXPECT_FALSE(GetDSDialogToEXE());
}

TEST_F(TraceTest, SendsTheCopyDataRecord) {
    TraceWindow window(L"TraceWin TRACE Window");
    DebugPrintf(42);
    DebugPrintf(2.5);
    DebugPrintf(L"%s=%d", L"道路", 3);
    ASSERT_EQ(window.received.size(), 3u);
    EXPECT_EQ(window.received[0].tag, 0x6E697774u);
    // Two digits and a line break: the number overloads add the break, and no terminating zero is
    // sent.
    EXPECT_EQ(window.received[0].count, 3u);
    EXPECT_EQ(window.received[0].bytes, "42\n");
    EXPECT_EQ(window.received[1].bytes, "2.500000\n");
    // GBK: two bytes a character.
    EXPECT_EQ(window.received[2].count, 6u);
    // Two characters of two bytes plus "=3" make 6. Formatted text gets no line break of its own.
    EXPECT_EQ(window.received[2].bytes, platform::WideToAnsi(L"道路=3"));
}

TEST_F(TraceTest, FallsBackToTheOtherWindowClassAndSendsNothingWithoutOne) {
    DebugPrintf(L"nobody listens\n"); // no window: nothing happens
    TraceWindow window(L"MfxTraceWindow");
    DebugPrintf(L"x\n");
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].bytes, "x\n");
}

TEST_F(TraceTest, LongTextIsCut) {
    TraceWindow window(L"TraceWin TRACE Window");
    std::wstring text(50000, L'a');
    DebugPrintf(L"%s", text.c_str());
    ASSERT_EQ(window.received.size(), 1u);
    // The text is cut and still sent as one message; each letter here takes one byte.
    EXPECT_EQ(window.received[0].count, 40959u);
}

TEST_F(TraceTest, SwitchOffSilencesTraceAndLeavesInitIniAlone) {
    StartKit(L"[Debug]\r\nCommandLineToEXE=1\r\n");
    TraceWindow window(L"TraceWin TRACE Window");
    // The setter changes the running value alone, so the file read below still says 1.
    SetDSCommandLineToEXE(false);
    DebugPrintf(L"hidden\n");
    EXPECT_TRUE(window.received.empty());
    EXPECT_NE(kittest::ReadText(L"T:\\kit\\INIT.ini").find(L"CommandLineToEXE=1"), std::wstring::npos);

    // A restart takes the switch from the file again, so this half shows that the stored 0
    // silences the trace as well.
    StartKit(L"[Debug]\r\nCommandLineToEXE=0\r\n");
    DebugPrintf(L"hidden\n");
    EXPECT_TRUE(window.received.empty());
}

TEST_F(TraceTest, DebugMsgBoxShowsThenTraces) {
    TraceWindow window(L"TraceWin TRACE Window");
    Script(L"ok");
    DebugMsgBox(7);
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript[0].find(L"Tarvel调试信息: 7"), std::wstring::npos);
    ASSERT_EQ(window.received.size(), 1u);
    // The box's text is traced without a line break, unlike DebugPrintf with a number.
    EXPECT_EQ(window.received[0].bytes, "7");

    // With the switch off nothing more reaches the window, so the count stays at 1.
    SetDSDialogToEXE(false);
    Script(L"ok");
    DebugMsgBox(L"%s", L"quiet");
    EXPECT_EQ(window.received.size(), 1u);
}

TEST_F(TraceTest, MacroPrintfTracesFirstWhenAsked) {
    TraceWindow window(L"TraceWin TRACE Window");
    Script(L"ok");
    DebugVCMacroPrintf(L"m%d", 1);
    EXPECT_TRUE(window.received.empty()); // MacroToEXE is off by default
    SetDSMacroToEXE(true);
    Script(L"ok");
    DebugVCMacroPrintf(L"m%d", 2);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].bytes, "m2");
    auto transcript = platform::Interaction::Instance().Transcript();
    // The transcript also holds the first macro's box, hence the look at its last entry.
    EXPECT_NE(transcript.back().find(L"->"), std::wstring::npos);
}

TEST_F(TraceTest, LastErrorMessages) {
    TraceWindow window(L"TraceWin TRACE Window");
    Script(L"ok");
    ShowLastErrorMessageBox(5, nullptr);
    auto transcript = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(transcript.empty());
    EXPECT_NE(transcript[0].find(L"调试信息.GetLastError"), std::wstring::npos);
    EXPECT_NE(transcript[0].find(L"0x00000040"), std::wstring::npos);
    EXPECT_NE(transcript[0].find(L"Access is denied."), std::wstring::npos);
    ShowLastErrorMessage(5, nullptr);
    ASSERT_EQ(window.received.size(), 1u);
    EXPECT_EQ(window.received[0].bytes.back(), '\n');
    // The system's text already ends in a line break, and the trace adds one more.
    EXPECT_EQ(window.received[0].bytes, "Access is denied.\r\n\n");
}

TEST_F(TraceTest, LastErrorTextsComeFromTheSystemTable) {
    TraceWindow window(L"TraceWin TRACE Window");
    // Code 2 is looked up directly, while -1 and -7 stand for the thread's last error. A code the
    // system has no text for is shown as a number, decimal and hexadecimal.
    struct Case {
        int code;
        DWORD lastError;
        std::string text;
    } cases[] = {
        {2, 0, "The system cannot find the file specified.\r\n\n"},
        {-1, ERROR_SHARING_VIOLATION,
         "The process cannot access the file because it is being used by another process.\r\n\n"},
        {-7, ERROR_DISK_FULL, "There is not enough space on the disk.\r\n\n"},
        {0x7FFF0000, 0, platform::WideToAnsi(L"系统错误 2147418112 (0x7FFF0000)") + "\n"}, // no text
    };
    for (const Case& c : cases) {
        // Set directly before the call, since other system calls in between could replace the last
        // error.
        SetLastError(c.lastError);
        ShowLastErrorMessage(c.code, nullptr);
        ASSERT_FALSE(window.received.empty());
        EXPECT_EQ(window.received.back().bytes, c.text) << c.code;
    }
}

} // namespace
