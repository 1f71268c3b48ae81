#include "handlers.h"

#include "shell.h"

#include "drafting/cadvar.h"
#include "drafting/layerinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"

#include "base/crt.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <cwchar>

namespace rampwork::shell {

EntityArgument ReadEntityArgument() {
    EntityArgument argument;
    const resbuf* args = acedGetArgs();
    if (args != nullptr && args->restype == RTENAME &&
        acdbGetObjectId(argument.id, args->resval.rlname) == Acad::eOk)
        argument.passed = true;
    else
        argument.id = AcDbObjectId();
    return argument;
}

void MakeAxisLayerCurrent() {
    // A layer standard without "AXIS" (or none at all): a plain layer.
    if (!DL::MakeLayer(kAxisLayer, true)) {
        layerInfo(kAxisLayer, true).SetCurLayer();
        return;
    }
    layerInfo(kAxisLayer).SetCurLayer();
}

// Set0 saves the variables itself, so one RestoreCADVar writes them back.
DrawingBracket::DrawingBracket() {
    KV::Set0();
    m_textStyle = KV::GetCADStrVar(L"textstyle");
    CString style;
    DL::GetTextStyle(style);
    if (!style.IsEmpty()) KV::SetCADVar(L"textstyle", style.GetString());
    MakeAxisLayerCurrent();
}

DrawingBracket::~DrawingBracket() {
    if (!m_textStyle.IsEmpty()) KV::SetCADVar(L"textstyle", m_textStyle.GetString());
    KV::RestoreCADVar();
}

ModuleResourceScope::ModuleResourceScope() {
    acDocManager->pushResourceHandle(ModuleInstance());
}

ModuleResourceScope::~ModuleResourceScope() {
    acDocManager->popResourceHandle();
}

} // namespace rampwork::shell
