/*
 * Hands a saved file's path to the project pane by invoking its function kv_addtoproject; a failed
 * call is only reported through DebugPrintf.
 */
#include "gradeworks/elevations/projectfile.h"

#include "commonkit/debugtrace.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"

void AddSavedFileToProject(const CString& path) {
    resbuf* result = nullptr;
    modulekit::RbChain call(acutBuildList(RTSTR, L"kv_addtoproject", RTSTR, path.GetString(), 0));
    if (acedInvoke(call.get(), &result) != RTNORM) DebugPrintf(L"\nUnexpect add to project failed:%s", path);
    modulekit::RbChain answer(result);
}
