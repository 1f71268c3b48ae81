// Opening a data file of a project by the module its extension is bound to.
#include "setupdesk/project/openbytype.h"

#include "setupdesk/project/opener.h"

#include "commonkit/inisetting.h"
#include "drafting/cadvar.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/excelbase.h"
#include "roadstore/progressbar.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "mfc/collections.h"
#include "rx/dynlinker.h"
#include "ui/wnd.h"
#include "win/module.h"
#include "win/msgbox.h"
#include "win/process.h"
#include "win/window.h"

#include <algorithm>
#include <cwchar>
#include <string>

namespace setupdesk {

namespace {

using Opener = void (*)(const wchar_t*);

FileTypeTable g_paneTable;
bool g_paneTableRead = false;

CString Installation() {
    return g_pVorlAppInfo ? CString(g_pVorlAppInfo->Location()) : CString();
}

// The text after the last dot, without the dot.
CString ExtensionOf(const CString& path) {
    const int dot = path.ReverseFind(L'.');
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return dot < 0 || dot < slash ? CString() : path.Mid(dot + 1);
}

// The file name of a path written with either separator.
CString FileNameOf(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Mid(slash + 1);
}

bool EndsWithNoCase(const CString& text, const wchar_t* tail) {
    const int n = static_cast<int>(wcslen(tail));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

void ShowShellError(INT_PTR code, CWnd* owner) {
    CString text;
    if (!GetShellExecuteErrorText(code, text)) return;
    MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, L"错误", MB_OK | MB_ICONERROR);
}

// What the shell's "open" would start as a program rather than show as a
// document: a file without an extension, or of a kind the system runs.
bool WouldRunProgram(const CString& file) {
    const CString extension = ExtensionOf(file);
    if (extension.IsEmpty()) return true;
    static const wchar_t* const kRunKinds[] = {
        L"exe", L"com", L"bat", L"cmd", L"scr", L"pif", L"msi", L"msp", L"vbs", L"vbe", L"js", L"jse",
        L"wsf", L"wsh", L"ps1", L"hta", L"cpl", L"lnk", L"url", L"jar", L"reg", L"inf", L"scf", L"msc",
        L"application", L"appref-ms", L"gadget", L"dll", L"arx", L"crx", L"dbx"};
    for (const wchar_t* kind : kRunKinds)
        if (extension.CompareNoCase(kind) == 0) return true;
    return false;
}

// The entry may be followed: its module and opener name pass the checks.
bool EntryAllowed(const FileTypeEntry& entry, bool needsOpener) {
    if (!IsAllowedModuleText(entry.module)) {
        DL::ArxTrace(L"\n拒绝模块:%s[%s]", entry.module.GetString(), entry.function.GetString());
        return false;
    }
    if (needsOpener && !IsOpenerName(entry.function)) {
        DL::ArxTrace(L"\n拒绝函数:%s[%s]", entry.module.GetString(), entry.function.GetString());
        return false;
    }
    return true;
}

bool HasWorkingDatabase() {
    if (acdbHostApplicationServices()->workingDatabase()) return true;
    AfxMessageBox(L"没有打开图形文件!", MB_ICONERROR);
    return false;
}

void OpenSpreadsheet(const CString& path) {
    CExcelBase excel;
    if (!excel.RunExcel(true)) {
        AfxMessageBox(L"启动Excel失败!", MB_ICONERROR);
        CProgressBar::Release();
        return;
    }
    if (!excel.m_app) {
        AfxMessageBox(L"无法获取Excel程序指针!", MB_ICONERROR);
        CProgressBar::Release();
        excel.ExitExcel();
        return;
    }
    try {
        excel.OpenWorkbook(path, true);
    } catch (const _com_error&) {
        CString text;
        text.Format(L"文件 \"%s\" 不能在Excel中打开.", path.GetString());
        AfxMessageBox(text, MB_ICONERROR);
    }
}

void CallLibraryOpener(const CString& modulePath, const CString& function, const CString& path) {
    HMODULE library = LoadLibrary(modulePath);
    if (!library) {
        DL::ArxTrace(L"\n装载失败:%s", modulePath.GetString());
        return;
    }
    if (auto opener = reinterpret_cast<Opener>(
            GetProcAddress(library, platform::WideToAnsi(OpenerExportName(function).GetString()).c_str())))
        opener(path);
    FreeLibrary(library);
}

// The program of the installation folder with the data file as its one
// argument; a failure shows the launch error.
void RunProgram(const CString& programPath, const CString& path, CWnd* owner) {
    std::wstring commandLine = platform::JoinCommandLine({programPath.GetString(), path.GetString()});
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(programPath, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        const DWORD error = GetLastError();
        ShowShellError(error <= 32 ? static_cast<INT_PTR>(error) : 0, owner);
        return;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// The length of the plain name in a decorated spelling "_Name@digits"; -1
// when the name is not one.
int DecoratedNameEnd(const CString& name) {
    const int at = name.ReverseFind(L'@');
    if (name.GetLength() < 4 || name[0] != L'_' || at < 2 || at == name.GetLength() - 1) return -1;
    for (int i = at + 1; i < name.GetLength(); ++i)
        if (name[i] < L'0' || name[i] > L'9') return -1;
    return at;
}

bool IsPlainIdentifier(const CString& name) {
    if (name.IsEmpty()) return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_';
        const bool digit = c >= L'0' && c <= L'9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

} // namespace

bool IsAllowedModuleText(const CString& module) {
    if (module.IsEmpty() || module.Find(L"..") >= 0) return false;
    if (module[0] == L'\\' || module[0] == L'/') return false;
    if (module.GetLength() >= 2 && module[1] == L':') return false;
    for (int i = 0; i < module.GetLength(); ++i)
        if (module[i] < 0x20) return false;
    return true;
}

bool IsOpenerName(const CString& name) {
    const int end = DecoratedNameEnd(name);
    return IsPlainIdentifier(end < 0 ? name : name.Mid(1, end - 1));
}

CString OpenerExportName(const CString& name) {
    const int end = DecoratedNameEnd(name);
    if (end < 0 || !IsPlainIdentifier(name.Mid(1, end - 1))) return name;
    return name.Mid(1, end - 1);
}

bool LoadFileTypeTable(const wchar_t* iniPath, FileTypeTable& table) {
    DL::ArxTrace(L"工程配置文件名:%s", iniPath ? iniPath : L"");
    INISetting ini;
    if (iniPath && ini.SetFilePath(iniPath)) {
        CStringArray keys, values;
        ini.GetAllKeysAndValues(L"FileType", keys, values);
        for (INT_PTR i = 0; i < keys.GetSize() && i < values.GetSize(); ++i) {
            FileTypeEntry entry;
            entry.extension = keys[i];
            const CString& value = values[i];
            const int comma = value.Find(L',');
            if (comma < 0) {
                entry.function = value;
            } else {
                entry.module = value.Left(comma);
                entry.function = value.Mid(comma + 1);
            }
            DL::ArxTrace(L"添加扩展名:%s,对应程序:%s[%s]", entry.extension.GetString(),
                         entry.module.GetString(), entry.function.GetString());
            table.push_back(entry);
        }
    }
    return !table.empty();
}

bool LoadPaneFileTypes() {
    g_paneTable.clear();
    g_paneTableRead = true;
    return LoadFileTypeTable(Installation() + L"\\User\\ProjManage.ini", g_paneTable);
}

const FileTypeTable& PaneFileTypes() {
    if (!g_paneTableRead) LoadPaneFileTypes();
    return g_paneTable;
}

int OpenFileByType(const wchar_t* path, CWnd* owner) {
    return OpenFileByType(PaneFileTypes(), path, owner);
}

int OpenFileByType(const FileTypeTable& table, const wchar_t* path, CWnd* owner) {
    const CString file = path ? path : L"";
    if (file.IsEmpty()) return 0;
    const CString extension = ExtensionOf(file);
    if (extension.CompareNoCase(L"xls") == 0 || extension.CompareNoCase(L"xlsx") == 0) {
        OpenSpreadsheet(file);
        return 0;
    }
    const FileTypeEntry* entry = nullptr;
    for (const FileTypeEntry& candidate : table)
        if (candidate.extension.CompareNoCase(extension) == 0) {
            entry = &candidate;
            break;
        }
    if (!entry) {
        if (extension.CompareNoCase(L"dwg") == 0) {
            KV::ClearAcadCmdLine();
            OpenDrawing(file);
            return 0;
        }
        // A project received from elsewhere may list any file: one that would
        // run as a program is not started from the project.
        if (WouldRunProgram(file)) {
            MessageBox(owner ? owner->GetSafeHwnd() : nullptr,
                       L"工程中的文件" + file + L"是可以运行的程序,不能从工程中打开。", L"Tarvel提示",
                       MB_OK | MB_ICONWARNING);
            return 0;
        }
        const HINSTANCE result = ShellExecute(owner ? owner->GetSafeHwnd() : nullptr, L"open", file, nullptr,
                                              nullptr, SW_SHOWNORMAL);
        ShowShellError(reinterpret_cast<INT_PTR>(result), owner);
        return 0;
    }
    const CString modulePath = Installation() + L"\\" + entry->module;
    if (EndsWithNoCase(entry->module, L"dll")) {
        if (!EntryAllowed(*entry, true) || !HasWorkingDatabase()) return 0;
        CallLibraryOpener(modulePath, entry->function, file);
    } else if (ExtensionOf(entry->module).CompareNoCase(L"arx") == 0) {
        if (!EntryAllowed(*entry, true) || !HasWorkingDatabase()) return 0;
        CallArxOpener(modulePath, entry->function, file);
    } else if (ExtensionOf(entry->module).CompareNoCase(L"exe") == 0) {
        if (!EntryAllowed(*entry, false)) return 0;
        RunProgram(modulePath, file, owner);
    }
    return 0;
}

int LoadArxIfNeeded(const wchar_t* modulePath) {
    const CString wanted = FileNameOf(modulePath ? modulePath : L"");
    resbuf* list = acedArxLoaded();
    bool loaded = false;
    for (resbuf* rb = list; rb && !loaded; rb = rb->rbnext)
        if (rb->restype == RTSTR && rb->resval.rstring &&
            wanted.CompareNoCase(FileNameOf(rb->resval.rstring)) == 0)
            loaded = true;
    acutRelRb(list);
    if (loaded) return 2;
    return acrxLoadModule(modulePath, false, false) ? 1 : 0;
}

int CallArxOpener(const wchar_t* modulePath, const wchar_t* function, const wchar_t* path) {
    const CString module = modulePath ? modulePath : L"";
    const CString name = function ? function : L"";
    DL::ArxTrace(L"\n调用程序:%s[%s],文件名:%s", module.GetString(), name.GetString(), path ? path : L"");
    const int state = LoadArxIfNeeded(module);
    if (HMODULE library = AfxLoadLibrary(module)) {
        DL::ArxTrace(L"%s装载成功", module.GetString());
        if (auto opener = reinterpret_cast<Opener>(
                GetProcAddress(library, platform::WideToAnsi(OpenerExportName(name).GetString()).c_str())))
            opener(path ? path : L"");
        AfxFreeLibrary(library);
    }
    if (state == 1 && !acrxUnloadModule(module, false)) acutPrintf(L"\nARX卸载失败！\n");
    return 0;
}

} // namespace setupdesk
