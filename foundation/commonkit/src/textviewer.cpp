/*
 * Starts Notepad on the given path and returns once the launch has succeeded, without waiting for
 * the viewer to close.
 */
#include "commonkit/textviewer.h"

#include "base/winconst.h"
#include "win/handle.h"
#include "win/process.h"

#include <string>

namespace KV {

bool OpenInTextViewer(const wchar_t* path) {
    if (path == nullptr) return false;
    const std::wstring parameters = platform::JoinCommandLine({path});
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    info.lpVerb = L"open";
    info.lpFile = L"notepad.exe";
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWDEFAULT;
    if (!ShellExecuteEx(&info)) return false;
    // SEE_MASK_NOCLOSEPROCESS hands this handle to the caller; closing it does not end Notepad.
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
    return true;
}

} // namespace KV
