// A data-file opener module as the project pane sees it: a host application
// module that can be unloaded, exporting the opener "OpenTestData", which
// writes "opened:<path>" to the debugger output the tests read.
#include "rx/dynlinker.h"
#include "win/debugout.h"

#include <string>

extern "C" __attribute__((visibility("default"))) void OpenTestData(const wchar_t* path) {
    OutputDebugStringW((std::wstring(L"opened:") + (path ? path : L"")).c_str());
}

ACRX_ENTRY_POINT(message, appId) {
    if (message == AcRx::kInitAppMsg) acrxUnlockApplication(appId);
    return AcRx::kRetOK;
}
