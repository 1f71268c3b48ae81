/*
 * Keeps saved frame definitions in a list in memory, and answers 0 without recording while failure
 * is switched on.
 */
#include "framestandins.h"

namespace setupdesk::borders {
namespace {
bool g_fails = false;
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
