// A module that owns update steps, as the dynamic update sees it: each
// export logs its own name on the update it is given ("<name> 2" for the
// exports that take two arguments). Names listed in ROADCORE_STEPS_FAIL
// answer false, those in ROADCORE_STEPS_THROW throw. The exports are those
// roadcore/frame/modulecalls.h declares, with their signatures.
#include "roadcore/frame/modulecalls.h"
#include "roadcore/update/dynupdate.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

bool Listed(const char* variable, const char* name) {
    const char* list = std::getenv(variable);
    if (list == nullptr) return false;
    const std::string all = std::string(",") + list + ",";
    return all.find(std::string(",") + name + ",") != std::string::npos;
}

bool Step(const char* name, CDynUpdate* update, bool two) {
    if (update == nullptr) return false;
    std::wstring text(name, name + std::char_traits<char>::length(name));
    if (two) text += L" 2";
    update->AddUpdateLog(0, text.c_str());
    if (Listed("ROADCORE_STEPS_THROW", name)) throw std::runtime_error(name);
    return !Listed("ROADCORE_STEPS_FAIL", name);
}

} // namespace

#define STEP3(name)                                                                                          \
    extern "C" __attribute__((visibility("default"))) bool name(const wchar_t*, CDynUpdate* update, int) {   \
        return Step(#name, update, false);                                                                   \
    }
#define STEP2(name)                                                                                          \
    extern "C" __attribute__((visibility("default"))) bool name(const wchar_t*, CDynUpdate* update) {        \
        return Step(#name, update, true);                                                                    \
    }

STEP3(_UpdateHdrAndEwkFile)
STEP3(_UpdateEwkFile)
STEP3(_UpdateZdmjFile)
STEP2(_UpdateTransectView)
STEP2(_UpdateSlopeLine)
STEP3(_UpdateLandUseView)
STEP3(_UpdateProfileView)
STEP3(_UpdateHorzCurveTable)
STEP3(_UpdateInterCurveTable)
STEP3(_UpdateStakeCoordTable)
STEP3(_UpdateRoadWidenTable)
STEP3(_UpdateVertCurveTable)
STEP3(_UpdateEwkTable)
STEP3(_UpdateSubgradeEWKTable)
STEP3(_UpdateSubgradeDsgnTable)
STEP3(_UpdateSlopeAreaTable)
STEP3(_UpdateSlopeWorksTable)
STEP3(_UpdateLandUseTable)
STEP3(_UpdateBCStakeTable)
