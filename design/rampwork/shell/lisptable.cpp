// The module's LISP table: the function code is the row's position, 1 for
// "ic_about" to 18 for "ic_zy"; codes outside it call nothing. A row
// without a handler belongs to a design the module does not have yet and
// is not defined.
#include "shell.h"

#include "aboutdlg.h"

#include "rampwork/ramptools/clothoidlink.h"
#include "rampwork/ramptools/dsclpage.h"
#include "rampwork/ramptools/rampend.h"

#include "modulekit/lisptable.h"

#include "ed/aced.h"

namespace rampwork::shell {
namespace {

constexpr modulekit::LispFunction kRampLispRows[] = {
    {L"ic_about", AboutFn},
    {L"ic_htqx", HtqxFn},
    {L"ic_zyy", ZyyFn},
    {L"ic_zyz", ZyzFn},
    {L"ic_yzy", YzyFn},
    {L"ic_yyy", YyyFn},
    {L"ic_aeamline", AeamLineFn},
    {L"ic_aeamarc", AeamArcFn},
    {L"ic_aeamclothoid", AeamClothoidFn},
    {L"ic_drawendmostarc", ramptools::DrawEndMostArcFn},
    {L"ic_directspeedchangelane", ramptools::DirectSpeedChangeLaneFn},
    {L"ic_linktwoclothoids", ramptools::LinkTwoClothoidsFn},
    {L"ic_traversemethodarc", TraverseArcFn},
    {L"ic_kvyux", KvyuxFn},
    {L"ic_c", CTransitionFn},
    {L"ic_s", STransitionFn},
    {L"ic_l", EggTransitionFn},
    {L"ic_zy", LineArcTransitionFn},
};

const modulekit::LispTable kRampLisp(L"rampwork", kRampLispRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kRampLisp;
}

int KvyuxFn() {
    (void)acedGetArgs();
    return RTNORM;
}

} // namespace rampwork::shell
