// CAD host start-up from the command line, the launcher that starts the host
// program, and the helpers that the other start-ups share.
#include "commonkit/hoststart.h"

#include "commonkit/cadhost.h"
#include "commonkit/cadmenu.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "hostinternal.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/env.h"
#include "win/fileio.h"
#include "win/files.h"
#include "win/process.h"

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The console CAD host program of this project: $SUITE_CADHOST, else
// "cadhost" beside the running program; "" when there is none.
std::string ConsoleHostProgram() {
    if (const char* named = std::getenv("SUITE_CADHOST"); named && *named)
        return access(named, X_OK) == 0 ? std::string(named) : std::string();
    std::string exe = platform::ExecutableFile();
    std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos) return {};
    std::string beside = exe.substr(0, slash + 1) + "cadhost";
    return access(beside.c_str(), X_OK) == 0 ? beside : std::string();
}

class PlatformLauncher : public KV::CadHostLauncher {
public:
    bool Launch(const CString& program, const CString& arguments, HANDLE* process, HANDLE* thread) override {
        std::string host = ConsoleHostProgram();
        if (host.empty()) {
            DebugPrintf(L"\nUnexpect: 没有可启动的CAD主程序 (%s)", program.GetString());
            return false;
        }
        CString application(platform::UnmapPath(host));
        CString commandLine = L"\"cadhost\" " + arguments;
        std::vector<wchar_t> buffer(commandLine.str().begin(), commandLine.str().end());
        buffer.push_back(L'\0');
        STARTUPINFO startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION info{};
        if (!CreateProcess(application, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                           &info))
            return false;
        if (thread)
            *thread = info.hThread;
        else
            CloseHandle(info.hThread);
        if (process)
            *process = info.hProcess;
        else
            CloseHandle(info.hProcess);
        return true;
    }
};

KV::CadHostLauncher*& LauncherSlot() {
    static KV::CadHostLauncher* slot = nullptr;
    return slot;
}

std::optional<std::wstring> GetVariable(const wchar_t* name) {
    DWORD size = GetEnvironmentVariable(name, nullptr, 0);
    if (size == 0) return std::nullopt;
    std::vector<wchar_t> buffer(size + 1, L'\0');
    DWORD got = GetEnvironmentVariable(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    return std::wstring(buffer.data(), got);
}

CString Expand(const CString& text) {
    DWORD size = 4096;
    for (;;) {
        std::vector<wchar_t> buffer(size, L'\0');
        DWORD needed = ExpandEnvironmentStrings(text, buffer.data(), size);
        if (needed == 0) return text;
        if (needed <= size) return CString(buffer.data());
        size = needed; // a line longer than the usual buffer is expanded whole
    }
}

bool LaunchCadByVersion(const CString& release, const wchar_t* arguments, HANDLE* process) {
    CString folder;
    if (!KV::detail::FindCadFolder(release, folder)) return false;
    folder.TrimRight(L'\\');
    CString program = folder + L"\\Acad.exe";
    CString commandLine;
    commandLine.Format(L" /nologo %s", arguments ? arguments : L"");
    if (process) *process = nullptr;
    return KV::CurrentCadHostLauncher().Launch(program, commandLine, process, nullptr);
}

} // namespace

namespace KV {

CadHostLauncher& CurrentCadHostLauncher() {
    static PlatformLauncher platformLauncher;
    return LauncherSlot() ? *LauncherSlot() : platformLauncher;
}

CadHostLauncher* SetCadHostLauncher(CadHostLauncher* launcher) {
    CadHostLauncher* previous = LauncherSlot();
    LauncherSlot() = launcher;
    return previous;
}

void detail::ExpandArgumentLines(CStringArray& lines, const CStringArray& names, const CStringArray& values) {
    std::vector<std::optional<std::wstring>> previous;
    INT_PTR count = std::min(names.GetSize(), values.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        previous.push_back(GetVariable(names[i]));
        SetEnvironmentVariable(names[i], values[i]);
    }
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = Expand(lines[i]);
        if (!line.IsEmpty() && line[0] == L'"') line.Replace(L"\\", L"\\\\");
        lines[i] = line;
    }
    for (INT_PTR i = count - 1; i >= 0; --i)
        SetEnvironmentVariable(names[i], previous[static_cast<std::size_t>(i)]
                                             ? previous[static_cast<std::size_t>(i)]->c_str()
                                             : nullptr);
}

CString detail::WritePrivateTempFile(const wchar_t* prefix, const wchar_t* ext, const CStringArray& lines) {
    wchar_t folder[MAX_PATH + 1] = {};
    DWORD length = GetTempPath(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return CString();
    std::string text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        text += platform::WideToAnsi(lines[i].str()) + "\r\n";
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        unsigned long long value = (static_cast<unsigned long long>(random()) << 32) ^ random();
        CString path;
        path.Format(L"%s%s-%016llx%s", folder, prefix, value, ext);
        HANDLE file =
            CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) continue; // taken: draw another name
        DWORD written = 0;
        BOOL ok =
            text.empty() || WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        CloseHandle(file);
        if (ok && written == text.size()) return path;
        DeleteFile(path);
        return CString();
    }
    return CString();
}

bool detail::PrepareCadPath() {
    CString common;
    if (!GetRegStr(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"CommonFilesDir",
                   common))
        return false;
    common.TrimRight(L'\\');
    CString module(platform::UnmapPath(platform::ExecutableFile()));
    CString moduleFolder = GetFilePath(module);
    moduleFolder.TrimRight(L'\\');
    CString appPaths;
    if (GetRegStr(HKEY_LOCAL_MACHINE,
                  L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + GetFileName(module), L"Path",
                  appPaths))
        RemovePathEnvironmentVariable(appPaths);
    return AddPathEnvironmentVariable(moduleFolder + L";" + common + L"\\Tarvel Shared\\CAD");
}

bool GetCADCmdLineString(CString& program, CString& commandLine) {
    INISetting& ini = CInitSetting();
    program = FixSystemDir(ini.GetSetting(L"ACADExePath", L"", L"CADCmdLine"));
    CString suite = FixSystemDir(ini.GetSetting(L"/s", L"", L"CADCmdLine"));
    suite.Trim(L';');
    suite += L";";
    CString fallback = FixSystemDir(ini.GetSetting(
        L"DefaultCADSearchPath", L"%ACAD15Dir%Support;%ACAD15Dir%Fonts;%ACAD15Dir%express", L"CADCmdLine"));

    CString profileKey, profileName, searchPath;
    if (!GetCADCurConfigName(profileKey, profileName) ||
        !GetRegStr(HKEY_CURRENT_USER, profileKey + L"General", L"ACAD", searchPath) || searchPath.IsEmpty())
        searchPath = fallback;

    int start = 0;
    for (;;) {
        int semi = searchPath.Find(L';', start);
        CString entry = semi < 0 ? searchPath.Mid(start) : searchPath.Mid(start, semi - start);
        CString upperSuite = suite, upperEntry = entry;
        upperSuite.MakeUpper();
        upperEntry.MakeUpper();
        if (!entry.IsEmpty() && upperSuite.Find(upperEntry) < 0) {
            entry.Trim();
            suite += entry + L";";
        }
        if (semi < 0) break;
        start = semi + 1;
    }
    suite.Trim(L';');
    commandLine = L"/s \"" + suite + L"\"";
    if (KV::GetSettingInteger(ini, L"NoLogo", 1, L"CADCmdLine") != 0) commandLine += L" /nologo";
    return true;
}

bool StartupAcad(const wchar_t* arguments, HANDLE* process) {
    CString release = GetStartupAcadVer();
    if (release.Find(L'.') < 0) release += L".0";
    return LaunchCadByVersion(release, arguments, process);
}

bool StartupACAD(HANDLE* process, HANDLE* thread) {
    CString program, commandLine;
    GetCADCmdLineString(program, commandLine);
    if (!IsExist(program)) {
        CString folder;
        if (!GetCADPath_I(folder, program) || !IsExist(program)) return false;
    }
    CInitSetting().GetSetting(L"CommandLineWithAppName", L"0", L"CADCmdLine"); // the command line is the same
    CString profileName;
    SRCADMenu(true, profileName);
    SetIsInSoftware(true);
    detail::PrepareCadPath();
    if (process) *process = nullptr;
    if (thread) *thread = nullptr;
    return CurrentCadHostLauncher().Launch(program, commandLine, process, thread);
}

} // namespace KV
