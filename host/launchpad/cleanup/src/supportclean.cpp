// The loader's run of the start-up clean-up.
#include "launchpad/cleanup/supportclean.h"

#include "launchpad/support/support.h"

#include "modulekit/startupclean.h"

#include "base/winconst.h"
#include "win/files.h"

namespace launchpad {
namespace {

// Line feeds at the start are dropped so that the prefix and the words share one trace line:
// "\nmoved" becomes "KV::moved". Null counts as empty text.
void TraceStep(const wchar_t* text) {
    CString line(text ? text : L"");
    line.TrimLeft(L'\n');
    DebugTrace(L"KV::%s", line.GetString());
}

} // namespace

CString LoaderQuarantineFolder() {
    wchar_t local[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local)) || local[0] == L'\0')
        return CString();
    CString folder(local);
    folder.TrimRight(L'\\');
    folder += L"\\Tarvel\\launchpad\\Quarantine";
    if (::GetFileAttributes(folder) == INVALID_FILE_ATTRIBUTES) ::SHCreateDirectoryEx(nullptr, folder, nullptr);
    // Read again after the attempt to create it: the folder may still be missing, or a plain file
    // may hold the name, and both give the empty result.
    const DWORD attributes = ::GetFileAttributes(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return CString();
    return folder + L"\\";
}

void CleanMaliciousSupportFiles() {
    modulekit::CleanStartupFiles({.quarantine = LoaderQuarantineFolder, .trace = TraceStep});
}

} // namespace launchpad
