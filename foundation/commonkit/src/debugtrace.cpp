// Trace output through WM_COPYDATA to the trace viewer's window, and the
// run-mode switches.
#include "commonkit/debugtrace.h"

#include "commonkit/inisetting.h"
#include "internal.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/winconst.h"
#include "win/handle.h"
#include "win/memory.h"
#include "win/message.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <cstdarg>
#include <cwchar>
#include <string>

namespace {

// Formats debug text into one shared buffer and delivers it to a trace viewer's window, a message
// box, or both. Switches decide what is sent to the viewer; each is read from the settings at its
// first use and then kept in memory. Formatting overwrites the buffer, so a function that needs
// its text after a nested trace call has to copy it first. The buffer and switches have no lock,
// so calls must not overlap between threads.
constexpr int kTraceChars = 40960;
constexpr DWORD kTraceTag = 0x6E697774; // "twin"

struct Switch {
    const wchar_t* key;
    const wchar_t* defaultValue;
    bool value;
    // While set, value is only a placeholder, and the next Get replaces it from the settings.
    bool unread;
};

enum SwitchIndex {
    kCmdToExe,
    kCmdToCad,
    kDlgToExe,
    kDlgToCad,
    kMacroToExe,
    kMacroToCad,
    kFormatLsp,
    // Not a switch: being last, it is the number of entries.
    kSwitches
};

// Entries must stand in the order of SwitchIndex, which is the index into this table.
Switch g_switches[kSwitches] = {
    {L"CommandLineToEXE", L"1", true, true}, {L"CommandLineToCAD", L"0", false, true},
    {L"DialogToEXE", L"1", true, true},      {L"DialogToCAD", L"0", false, true},
    {L"MacroToEXE", L"0", false, true},      {L"MacroToCAD", L"0", false, true},
    {L"FormatLspList", L"0", false, true},
};

// The one text buffer of the trace functions.
wchar_t g_traceBuffer[kTraceChars];

bool Get(SwitchIndex i) {
    Switch& s = g_switches[i];
    if (s.unread) {
        // A number other than zero means on. The place passed along names the file, section and
        // key the value came from.
        s.value = KV::SettingInteger(KV::CInitSetting().GetSetting(s.key, s.defaultValue, L"Debug"), 0,
                                     KV::SettingPlace(KV::CInitSetting().GetFilePath(), L"Debug", s.key)) != 0;
        s.unread = false;
    }
    return s.value;
}

void Set(SwitchIndex i, bool on) {
    // Changes memory only; the settings are not written. Clearing unread keeps the next Get from
    // reading over the value.
    g_switches[i].value = on;
    g_switches[i].unread = false;
}

void FormatIntoBuffer(const wchar_t* format, va_list args) {
    int n = _vsnwprintf(g_traceBuffer, kTraceChars - 1, format ? format : L"", args);
    // A negative result means the text did not fit. The buffer is then full, and the terminator
    // goes into its last element, index 40959.
    if (n < 0) n = kTraceChars - 1;
    g_traceBuffer[n] = L'\0';
}

void SendTrace(const wchar_t* text) {
    HWND window = FindWindow(L"TraceWin TRACE Window", nullptr);
    if (!window) window = FindWindow(L"MfxTraceWindow", nullptr);
    // Without a viewer the text is dropped silently.
    if (!window) return;
    std::string bytes = platform::WideToAnsi(text);
    COPYDATASTRUCT record;
    record.dwData = kTraceTag;
    record.cbData = static_cast<DWORD>(bytes.size());
    // The length leaves out the terminator, so the receiver has to go by cbData. SendMessage
    // returns only after the viewer has handled the record, so bytes lives long enough.
    record.lpData = bytes.data();
    SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&record));
}

void ShowDebugBox() {
    MessageBox(nullptr, g_traceBuffer, L"Tarvel调试信息", MB_OK);
}

// The system's text for a code (negative: the thread's last error), in the
// user's default language; a code without text shows its number.
CString SystemMessage(int code) {
    // Read before any other call, since a later one could replace the thread's last error.
    DWORD value = code < 0 ? GetLastError() : static_cast<DWORD>(code);
    LPWSTR buffer = nullptr;
    // With ALLOCATE_BUFFER the system stores the address of its own block in buffer, hence the
    // cast and the LocalFree below. IGNORE_INSERTS leaves marks such as %1 in the text, as no
    // arguments are given for them.
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        value, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    CString text;
    if (length > 0 && buffer)
        text = buffer;
    else
        text.Format(L"系统错误 %u (0x%08X)", value, value);
    if (buffer) LocalFree(buffer);
    return text;
}

} // namespace

bool GetDSCommandLineToEXE() {
    return Get(kCmdToExe);
}
void SetDSCommandLineToEXE(bool on) {
    Set(kCmdToExe, on);
}
bool GetDSCommandLineToCAD() {
    return Get(kCmdToCad);
}
void SetDSCommandLineToCAD(bool on) {
    Set(kCmdToCad, on);
}
bool GetDSDialogToEXE() {
    return Get(kDlgToExe);
}
void SetDSDialogToEXE(bool on) {
    Set(kDlgToExe, on);
}
bool GetDSDialogToCAD() {
    return Get(kDlgToCad);
}
void SetDSDialogToCAD(bool on) {
    Set(kDlgToCad, on);
}
bool GetDSMacroToEXE() {
    return Get(kMacroToExe);
}
void SetDSMacroToEXE(bool on) {
    Set(kMacroToExe, on);
}
bool GetDSMacroToCAD() {
    return Get(kMacroToCad);
}
void SetDSMacroToCAD(bool on) {
    Set(kMacroToCad, on);
}
bool GetDSFormatLspList() {
    return Get(kFormatLsp);
}
void SetDSFormatLspList(bool on) {
    Set(kFormatLsp, on);
}

void KV::detail::ResetTraceSwitches() {
    // Values given through Set are forgotten as well; the next Get takes them from the settings.
    for (Switch& s : g_switches)
        s.unread = true;
}

void DebugPrintfArgs(const wchar_t* format, ...) {
    // Checked before formatting, so a switched-off trace leaves the buffer untouched.
    if (!GetDSCommandLineToEXE()) return;
    va_list args;
    va_start(args, format);
    FormatIntoBuffer(format, args);
    va_end(args);
    SendTrace(g_traceBuffer);
}

void DebugPrintf(int value) {
    DebugPrintf(L"%d\n", value);
}

void DebugPrintf(double value) {
    DebugPrintf(L"%f\n", value);
}

void DebugMsgBoxArgs(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatIntoBuffer(format, args);
    va_end(args);
    // The box appears whatever the switches say; only the copy to the viewer depends on one, and
    // it follows once the box is closed.
    ShowDebugBox();
    if (GetDSDialogToEXE()) {
        std::wstring text = g_traceBuffer; // the buffer is reused by DebugPrintf
        // Passed as an argument and not as the format, so a percent sign in the text is not
        // interpreted a second time.
        DebugPrintf(L"%s", text.c_str());
    }
}

void DebugMsgBox(int value) {
    DebugMsgBox(L"%d", value);
}

void DebugMsgBox(double value) {
    DebugMsgBox(L"%f", value);
}

void DebugVCMacroPrintfArgs(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatIntoBuffer(format, args);
    va_end(args);
    if (GetDSMacroToEXE()) {
        std::wstring text = g_traceBuffer;
        DebugPrintf(L"%s", text.c_str());
        // The trace went through the same buffer, so the text is put back for the box, which here
        // comes after the trace.
        wcsncpy(g_traceBuffer, text.c_str(), kTraceChars - 1);
    }
    ShowDebugBox();
}

void ShowLastErrorMessageBox(int code, HWND owner) {
    MessageBox(owner, SystemMessage(code), L"调试信息.GetLastError", MB_ICONINFORMATION | MB_OK);
}

void ShowLastErrorMessage(int code, HWND owner) {
    // The message goes to the trace only; no box opens and owner is not used.
    CString text = SystemMessage(code) + L"\n";
    DebugPrintf(L"%s", text);
}
