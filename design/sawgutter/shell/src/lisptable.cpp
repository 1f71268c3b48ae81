// The module's LISP table: the function code is the row's position, 1 for
// "zdm_zzc" to 23 for "jcjg_sj_countplanegully". A row whose handler is not
// built yet carries none and is not defined.
#include "sawgutter/shell/shell.h"

#include "modulekit/lisptable.h"

namespace sawgutter::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"zdm_zzc", ZdmZzcFn},
    {L"pm_drawzzc", PmDrawZzcFn},
    {L"jcjg_sj_fdbz", FdbzFn},
    {L"jcjg_sj_drawct", DrawCtFn},
    {L"jcjg_sj_delfd", DelfdFn},
    {L"jcjg_sj_editfd", EditfdFn},
    {L"jcjg_sj_addgully", AddGullyFn},
    {L"jcjg_sj_addwatershed", AddWatershedFn},
    {L"jcjg_sj_movegully", MoveGullyFn},
    {L"jcjg_sj_movewatershed", MoveWatershedFn},
    {L"jcjg_sj_save", SaveFn},
    {L"jcjg_sj_saveas", SaveAsFn},
    {L"jcjg_sj_autoadjust", AutoAdjustFn},
    {L"jcjg_sj_checkgrade", CheckgradeFn},
    {L"jcjg_sj_predata", PreDataFn},
    {L"jcjg_sj_selsketch", SelSketchFn},
    {L"jcjg_sj_delgors", DelGorSFn},
    {L"jcjg_sj_editkerbline", EditKerbLineFn},
    {L"jcjg_sj_changeruleh", ChangeRuleHFn},
    {L"jcjg_sj_gullycount", GullyCountFn},
    {L"jcjg_sj_updatehead", UpdateheadFn},
    {L"jcjg_sj_definekerbtop", DefineKerbTopFn},
    {L"jcjg_sj_countplanegully", CountPlaneGullyFn},
};

const modulekit::LispTable kLisp(L"sawgutter", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace sawgutter::shell
