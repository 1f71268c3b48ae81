/*
 * Keeps the settings path, built once by a static object's constructor, and the custom title,
 * which the setter only stores: the frame shows it after ApplyCadTitle. An empty title switches
 * both ApplyCadTitle and TitleFilter off.
 */
#include "tabstrip/title/frametitle.h"

#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "win/debugout.h"
#include "win/files.h"
#include "win/window.h"

#include <cwchar>

namespace tabstrip {
namespace {

CString FolderOf(const wchar_t* file) {
    CString path = file;
    const int slash = path.ReverseFind(L'\\');
    // The backslash is kept so that a relative name can be appended: D:\app\m.dll gives D:\app\.
    return slash < 0 ? CString() : path.Left(slash + 1);
}

// Fixed when the library loads.
struct ModuleFiles {
    ModuleFiles() {
        wchar_t file[MAX_PATH] = {};
        ::GetModuleFileNameW(ModuleInstance(), file, MAX_PATH);
        settings = FolderOf(file) + L"User\\User.ini";
    }
    CString settings;
};
const ModuleFiles kFiles;

CString g_title;

} // namespace

HINSTANCE ModuleInstance() {
    return platform::ThisModule();
}

const CString& SettingsFile() {
    return kFiles.settings;
}

const CString& CustomTitle() {
    return g_title;
}

void SetCustomTitle(const wchar_t* title) {
    // Null counts as "", which ends the custom title.
    g_title = title ? title : L"";
}

void ApplyCadTitle() {
    if (g_title.IsEmpty()) return;
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->SetWindowText(g_title);
}

bool TitleFilter(MSG* msg) {
    if (g_title.IsEmpty() || !msg || msg->message != WM_SETTEXT || msg->lParam == 0) return false;
    const auto* text = reinterpret_cast<const wchar_t*>(msg->lParam);
    ::OutputDebugStringW(text);
    // Only the host frame keeps the custom title; the drawing frames' titles
    // name their drawings.
    if (msg->hwnd != adsw_acadMainWnd()) return false;
    // A text that merely contains the title passes, so the one ApplyCadTitle sets is not
    // discarded.
    return std::wcsstr(text, g_title.GetString()) == nullptr;
}

} // namespace tabstrip
