#include "labelframe.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"
#include "ge/point3d.h"
#include "ui/wnd.h"

namespace rampmarks {

EchoOff::EchoOff() {
    m_read = Tarvel::getSysVar(L"cmdecho", m_echo) == Tarvel::kSysVarOk;
    Tarvel::setSysVar(L"cmdecho", static_cast<short>(0));
}

EchoOff::~EchoOff() {
    if (m_read) Tarvel::setSysVar(L"cmdecho", m_echo);
}

DraftingVarsKept::DraftingVarsKept(bool neutral) {
    if (neutral)
        KV::Set0(); // saves them, then sets them neutral
    else
        KV::SaveCADVar();
}

DraftingVarsKept::~DraftingVarsKept() {
    KV::RestoreCADVar();
}

bool PickCentreLine(const wchar_t* prompt, const wchar_t* retry, AcDbObjectId& road, const wchar_t* keywords,
                    CString* keyword) {
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"AXIS", 0));
    for (;;) {
        CString words = keywords != nullptr ? keywords : L"";
        AcGePoint3d at;
        road = AcDbObjectId::kNull;
        const int rc = DL::mentsel(prompt, words, filter.get(), road, at);
        if (rc == 2) return true;
        if (rc == 1 && keyword != nullptr) {
            road = AcDbObjectId::kNull;
            *keyword = words;
            return true;
        }
        if (rc != 0) return false; // Enter, empty space or Esc
        acutPrintf(L"%s", retry);
    }
}

void EnableItem(CWnd& dialog, int id, bool on) {
    if (CWnd* control = dialog.GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
}

double ScaleFactor() {
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    return scale / 1000.0;
}

double LabelTextHeight() {
    double height = 2.5;
    if (!DL::GetTextHeight(height) || height <= 0) height = 2.5;
    return ScaleFactor() * height;
}

} // namespace rampmarks
