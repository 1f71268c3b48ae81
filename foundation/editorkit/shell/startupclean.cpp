// The start-up clean-up, run with the suite's quarantine folder and its
// developer trace (the rules are modulekit's, shared with the loader).
#include "startupclean.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"

#include "modulekit/startupclean.h"

namespace editorkit::shell {
namespace {

CString WithBackslash(CString folder) {
    if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
    return folder;
}

void TraceStep(const wchar_t* text) {
    DebugPrintf(L"%s", text);
}

const modulekit::CleanupHooks kHooks{.quarantine = QuarantineFolder, .trace = TraceStep};

} // namespace

CString QuarantineFolder() {
    CString base;
    if (!KV::GetLocalDir(base) && !KV::GetWorkDir(base, true)) return CString();
    CString folder = WithBackslash(base) + L"Quarantine\\";
    if (!KV::IsExist(folder)) KV::MkMDir(folder);
    return KV::IsExist(folder) ? folder : CString();
}

int QuarantineVirusFiles() {
    return modulekit::QuarantineVirusFiles(kHooks);
}

bool CleanSupportFile(const CString& path, const CString& quarantine) {
    return modulekit::CleanSupportFile(path, quarantine, kHooks);
}

void CleanStartupFiles() {
    modulekit::CleanStartupFiles(kHooks);
}

} // namespace editorkit::shell
