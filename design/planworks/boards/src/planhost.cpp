// The host settings of the module's commands (planhost.h).
#include "planworks/boards/planhost.h"

#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"
#include "drafting/layerslide.h"

namespace planworks {
namespace {

// Creates layers through a first call with a plain continuous fallback when that call reports
// false, and keeps CMDECHO at 0 while a CmdEchoOff object lives, putting back the value read at
// construction.
constexpr int kPlanLayerPlainColour = 7;

} // namespace

void MakePlanLayer(const wchar_t* name, bool current) {
    if (DL::MakeLayer(name, current)) return;
    KV::CreateLayer(name, L"CONTINUOUS", kPlanLayerPlainColour, current);
}

CmdEchoOff::CmdEchoOff() : m_echo(KV::GetCADIntVar(L"CMDECHO")) {
    KV::SetCADVar(L"CMDECHO", 0);
}

CmdEchoOff::~CmdEchoOff() {
    KV::SetCADVar(L"CMDECHO", m_echo);
}

} // namespace planworks
