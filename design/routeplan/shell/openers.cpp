// The file openers the project pane calls by name.
#include "openers.h"

#include "frames.h"
#include "hooks.h"

#include "routeplan/alignment/dxdlg.h"
#include "routeplan/alignment/pmdxdlg.h"

#include "roadcore/frame/blinker.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/projmanager.h"

#include "commonkit/textviewer.h"
#include "drafting/layerinfo.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <cwchar>

namespace {

// Whether the path ends in `ending` (dot included), letter case ignored.
bool EndsWith(const wchar_t* path, const wchar_t* ending) {
    // A null path matches no ending, so each opener answers -1 for it before the path is used.
    if (path == nullptr) return false;
    const size_t length = wcslen(path);
    const size_t size = wcslen(ending);
    // The length test comes first because the subtraction would otherwise point before the start
    // of a short path. For "a.cg" and ".cg" the comparison starts at index 4 - 3 = 1; "a.cgt" does
    // not match ".cg", as its last three characters are "cgt".
    return length >= size && _wcsicmp(path + length - size, ending) == 0;
}

// The viewer on the path, which goes as one argument whatever it holds.
int View(const wchar_t* path, const wchar_t* ending) {
    if (!EndsWith(path, ending)) return -1;
    return KV::OpenInTextViewer(path) ? 0 : -1;
}

int SectionForm(const wchar_t* path, bool withRoad) {
    routeplan::shell::SectionFormRequest request;
    request.parent = acedGetAcadFrame();
    request.path = path;
    // The main stake is asked for just when the path yields no stake code.
    if (withRoad && !CProjManager::GetStakeCode(request.path, request.stakeCode))
        DL::GetMainStake(request.stakeCode);
    // Locals are destroyed in reverse order: the resources are popped first, then the drafting
    // variables are written back.
    routeplan::shell::DraftingFrame frame;
    routeplan::shell::ModuleResources resources;
    return routeplan::shell::RunSectionFormDialog(request);
}

} // namespace

extern "C" int OpenCg(const wchar_t* path) {
    return View(path, L".cg");
}

extern "C" int OpenCgt(const wchar_t* path) {
    return View(path, L".cgt");
}

extern "C" int OpenJk(const wchar_t* path) {
    return View(path, L".jk");
}

extern "C" int OpenSes(const wchar_t* path) {
    // Declared first, so the document stays locked until the frames opened further down have
    // undone their changes.
    AcAxDocLock lock;
    if (!EndsWith(path, L".ses")) return -1;
    return SectionForm(path, false);
}

extern "C" int OpenHdm(const wchar_t* path) {
    AcAxDocLock lock;
    if (!EndsWith(path, L".hdm")) return -1;
    return SectionForm(path, true);
}

extern "C" int OpenTjd(const wchar_t* path) {
    AcAxDocLock lock;
    if (!EndsWith(path, L".tjd")) return -1;
    routeplan::shell::ModuleResources resources;
    routeplan::shell::DraftingFrame frame;
    DL::MakeLayer(L"AXIS", true);
    {
        // The inner block destroys the dialog before the blinking is stopped.
        CpmzddxDLG dialog(path, nullptr, routeplan::shell::ModuleInstance());
        dialog.DoModal();
    }
    KVStopAllTwinkle(nullptr);
    return 1;
}

extern "C" int OpenRcd(const wchar_t* path) {
    AcAxDocLock lock;
    if (!EndsWith(path, L".rcd")) return -1;
    KV::UndoM();
    routeplan::shell::DraftingFrame frame;
    // Defines the style with height 0, which leaves the text height open, and width factor 0.7. It
    // has to precede the switch of "textstyle" to it.
    acedCommand(RTSTR, L"style", RTSTR, L"standard", RTSTR, L"宋体", RTREAL, 0.0, RTREAL, 0.7, RTSTR, L"",
                RTSTR, L"", RTSTR, L"", RTNONE);
    KV::SetCADVar(L"textstyle", L"standard");
    DL::MakeLayer(L"AXIS", true);
    layerInfo(L"AXIS", false).SetCurLayer();
    routeplan::shell::ModuleResources resources;
    CDxdlg dialog(acedGetAcadFrame(), routeplan::shell::ModuleInstance());
    // The path and the start flag must be set before the modal loop begins.
    dialog.m_strStartPath = path;
    dialog.m_bStart = true;
    dialog.DoModal();
    dialog.m_bStart = false;
    // The dialog object outlives its window, so its read status can still be taken here.
    return dialog.m_nReadStatus == 0 ? 0 : -1;
}
