// The profile view update the road library's dynamic update calls by name
// (declared in roadcore/frame/modulecalls.h).
#include "roadcore/frame/modulecalls.h"

#include "commonkit/debugtrace.h"

// The module draws no profile sheets yet, so a road has no profile view to
// bring up to date: the step is done.
extern "C" bool _UpdateProfileView(const wchar_t* stakeCode, CDynUpdate* /*update*/, int kind) {
    DebugPrintf(L"\n_UpdateProfileView %s %d: 没有纵断面图", stakeCode ? stakeCode : L"", kind);
    return true;
}
