// The module's entry point: no commands, the two LISP functions in every
// drawing, the title filter and the tracker of the drawings.
#include "tabstrip/shell/shell.h"

#include "tabstrip/tabbar/cadmsgmag.h"
#include "tabstrip/title/frametitle.h"

#include "modulekit/guard.h"

#include "db/adsdef.h"
#include "ed/aced.h"
#include "ed/aceditor.h"
#include "hostui/hostwnd.h"
#include "rx/dynlinker.h"
#include "win/window.h"

#include <cwchar>

namespace tabstrip::shell {
namespace {

TabDocReactor g_reactor;

int LispSetCadTitle() {
    const resbuf* args = acedGetArgs();
    if (args && args->restype == RTSTR && args->resval.rstring) {
        SetCustomTitle(args->resval.rstring);
        ApplyCadTitle();
    }
    return RTNORM;
}

int LispShowDocTab() {
    const resbuf* args = acedGetArgs();
    bool show = true;
    if (args && args->restype == RTSTR && args->resval.rstring) show = std::wcscmp(args->resval.rstring, L"Y") == 0;
    if (CCadMsgMag* tracker = TheCadMsgMag()) tracker->ShowTabBar(show);
    return RTNORM;
}

constexpr modulekit::LispFunction kRows[] = {
    {L"kv_setcadtitle", LispSetCadTitle},
    {L"kv_showdoctab", LispShowDocTab},
};
const modulekit::LispTable kLisp(L"tabstrip", kRows);

void Init(void*) {
    acedRegisterFilterWinMsg(TitleFilter);
    acedEditor->addDocManagerReactor(&g_reactor);
    if (!TheCadMsgMag()) SetTheCadMsgMag(new CCadMsgMag);
}

void Unload() {
    acedRemoveFilterWinMsg(TitleFilter);
    acedEditor->removeDocManagerReactor(&g_reactor);
    CCadMsgMag* tracker = TheCadMsgMag();
    SetTheCadMsgMag(nullptr);
    delete tracker;
    ReleaseFrameHooks();
    SetCustomTitle(L"");
    CMDIFrameWnd* frame = acedGetAcadFrame();
    if (frame && ::IsWindow(frame->GetSafeHwnd())) frame->RecalcLayout();
}

const modulekit::Module kModule{.name = L"tabstrip", .lisp = &kLisp, .init = Init, .unload = Unload};

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

const modulekit::Module& ModuleDescription() {
    return kModule;
}

} // namespace tabstrip::shell

ACRX_ENTRY_POINT(msg, appId) {
    const AcRx::AppRetCode answer = modulekit::EntryPoint(tabstrip::shell::ModuleDescription(), msg, appId);
    if (msg != AcRx::kUnloadAppMsg)
        modulekit::Guard(L"tabstrip", [msg] {
            if (CCadMsgMag* tracker = TheCadMsgMag()) tracker->OnAppMessage(msg);
        });
    return answer;
}
