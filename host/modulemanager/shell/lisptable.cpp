// The module's LISP table, codes 1 to 14: whether an optional module is
// loaded (isloaded_*, quiet with a first argument 1), the installed and
// user flags the start-up LISP asks for, and IsX86Sys. Each answers T or
// nil and never fails.
#include "shell.h"

#include "modulemanager/modules/flags.h"
#include "modulemanager/modules/optmodules.h"

#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"

namespace modulemanager::shell {
namespace {

using namespace modulemanager::modules;

int Answer(bool yes) {
    if (yes)
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

// T when the module is loaded; otherwise the message unless the first
// argument is the integer 1.
int AnswerLoaded(const OptionalModule& module, const wchar_t* message) {
    if (IsLoaded(module)) return Answer(true);
    modulekit::LispArgs in(acedGetArgs());
    const bool quiet = in.More() && in.Int(modulekit::kQuiet) == 1;
    if (!quiet) acutPrintf(L"%s", message);
    return Answer(false);
}

int IsLoadedPelva() {
    return AnswerLoaded(kOldRoad, L"\n您没有加载＂Tarvel旧路改造设计＂软件,请先运行＂加载旧路改造设计＂命令!");
}
int IsLoadedYux() {
    return AnswerLoaded(kInterchange,
                        L"\n您没有加载＂Tarvel互通式立交设计＂软件,请先运行＂加载互通式立交设计＂命令!");
}
int IsLoadedZzc() {
    return AnswerLoaded(kZigzagGutter, L"\n您没有加载＂锯齿形街沟设计＂软件,请先运行＂加载锯齿形街沟＂命令!");
}
int IsLoadedTraffic() {
    return AnswerLoaded(kTraffic,
                        L"\n您没有加载＂Tarvel交通设施设计＂软件,请先运行＂加载Tarvel交通设施设计＂命令!");
}

int InterchangeAutoLoad() { return Answer(InstalledAndChosen(kInterchangeSetup, L"InterchangeAutoLoad")); }
int OldRoadAutoLoad() { return Answer(InstalledAndChosen(kOldRoadSetup, L"VedUdedIzaduzoAutoLoad")); }
int InterchangeSetup() { return Answer(InstalledOn(kInterchangeSetup)); }
int OldRoadSetup() { return Answer(InstalledOn(kOldRoadSetup)); }
int YuxMenuAdd() { return Answer(InstalledAndChosen(kInterchangeSetup, L"YUXMenuAddToVORLMenu")); }
int PelvaMenuAdd() { return Answer(InstalledAndChosen(kOldRoadSetup, L"PELVAMenuAddToVORLMenu")); }
int TrafficAutoLoad() { return Answer(InstalledAndChosen(kTrafficSetup, L"TrafficAutoLoad")); }
int TrafficSetup() { return Answer(InstalledOn(kTrafficSetup)); }
int TrafficMenuAdd() { return Answer(InstalledAndChosen(kTrafficSetup, L"TrafficMenuAddToVORLMenu")); }
int IsX86Sys() { return Answer(true); }

constexpr modulekit::LispFunction kRows[] = {
    {L"isloaded_pelva", IsLoadedPelva},
    {L"isloaded_yux", IsLoadedYux},
    {L"interchangeautoload", InterchangeAutoLoad},
    {L"oldroadrebuildautoload", OldRoadAutoLoad},
    {L"interchangesetup", InterchangeSetup},
    {L"oldroadrebuildsetup", OldRoadSetup},
    {L"yuxmenuaddtovorlmenu", YuxMenuAdd},
    {L"pelvamenuaddtovorlmenu", PelvaMenuAdd},
    {L"isloaded_zzc", IsLoadedZzc},
    {L"isloaded_traffic", IsLoadedTraffic},
    {L"trafficautoload", TrafficAutoLoad},
    {L"trafficsetup", TrafficSetup},
    {L"trafficmenuaddtovorlmenu", TrafficMenuAdd},
    {L"IsX86Sys", IsX86Sys},
};

const modulekit::LispTable kLisp(L"modulemanager", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace modulemanager::shell
