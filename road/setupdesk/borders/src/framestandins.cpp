#include "framestandins.h"

#include "roadcore/frame/appinfo.h"

namespace setupdesk::borders {
namespace {
bool g_fails = false;
}

CString GetCustomFramePath(const wchar_t* name, int sheet) {
    CString path;
    path.Format(L"%s\\Using\\图框\\A%d\\%s.dwg", g_pVorlAppInfo ? g_pVorlAppInfo->Location() : L"", sheet,
                name ? name : L"");
    return path;
}

std::vector<FrameDefinition>& SavedFrames() {
    static std::vector<FrameDefinition> saved;
    return saved;
}

void SetFrameSaveFails(bool fails) {
    g_fails = fails;
}

int SaveCustomFrame(const FrameDefinition& definition, const wchar_t* name) {
    if (g_fails) return 0;
    SavedFrames().push_back(definition);
    SavedFrames().back().name = name ? name : L"";
    return 1;
}

} // namespace setupdesk::borders
