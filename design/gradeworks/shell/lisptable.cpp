// The module's LISP table: the function code is the row's position, 1 for
// "arx_calsjg" to 65 for "VSD_Undo"; codes outside it call nothing. Rows
// whose work is not in the module yet name GradeworksPendingFn; a folder
// that brings the work replaces its rows' handlers.
#include "shell.h"

#include "modulekit/lisptable.h"

namespace gradeworks::shell {
namespace {

constexpr modulekit::LispFunction kGradeworksRows[] = {
    {L"arx_calsjg", ArxCalsjgFn},
    {L"arx_defrfd", ArxDefrfdFn},
    {L"arx_zdmbtsz", ArxZdmbtszFn},
    {L"arx_bghtobgz", ArxBghtobgzFn},
    {L"arx_fbgs", ArxFbgsFn},
    {L"arx_zdmdraw", ArxZdmdrawFn},
    {L"arx_readbgz", GradeworksPendingFn},
    {L"arx_readbgs", GradeworksPendingFn},
    {L"arx_calsjbg", GradeworksPendingFn},
    {L"arx_calzrbg", GradeworksPendingFn},
    {L"arx_sqxdsgn", ArxSqxdsgnFn},
    {L"dl_jlbq", DlJlbqFn},
    {L"bye", ByeFn},
    {L"dl_dimpd", GradeworksPendingFn},
    {L"zdm_pqx", ZdmPqxFn},
    {L"zdm_cgt", GradeworksPendingFn},
    {L"zdm_getcgzh", GradeworksPendingFn},
    {L"zdm_getjkzh", GradeworksPendingFn},
    {L"zdm_jck", GradeworksPendingFn},
    {L"arx_sqxtable", ArxSqxtableFn},
    {L"zdm_celiangtutiqu", ZdmCeliangtutiquFn},
    {L"zdm_inputzrg", ZdmInputZrgFn},
    {L"zdm_dxttiquzrg", ZdmDxttiquzrgFn},
    {L"zdm_drawdzgk", GradeworksPendingFn},
    {L"zdm_drawscale", GradeworksPendingFn},
    {L"zdm_calchcpd", ZdmCalchcpdFn},
    {L"zdm_jszb", ZdmJszbFn},
    {L"zdm_dizhigaikuang", ZdmDizhigaikuangFn},
    {L"zdm_getdzgkdata", GradeworksPendingFn},
    {L"zdm_guifanjiancha", ZdmGuifanjianchaFn},
    {L"zdm_initformationdata", GradeworksPendingFn},
    {L"zdm_drawformation", GradeworksPendingFn},
    {L"zdm_drawjck", GradeworksPendingFn},
    {L"zdm_shijujisuan_aoxing", ZdmShijujisuanAoxingFn},
    {L"zdm_shijujisuan_tuxing", ZdmShijujisuanTuxingFn},
    {L"zdm_dimzrxsjx", GradeworksPendingFn},
    {L"zdm_draw", ZdmDrawFn},
    {L"zdm_design", ZdmDesignFn},
    {L"vsd_drawsketch", GradeworksPendingFn},
    {L"vsd_selsketch", GradeworksPendingFn},
    {L"vsd_dynamicpullgrade", GradeworksPendingFn},
    {L"vsd_vcurvecraft", GradeworksPendingFn},
    {L"vsd_delgcp", GradeworksPendingFn},
    {L"vsd_addgcp", GradeworksPendingFn},
    {L"vsd_checkviewdist", GradeworksPendingFn},
    {L"vsd_predata", GradeworksPendingFn},
    {L"vsd_save", GradeworksPendingFn},
    {L"vsd_maingrid", GradeworksPendingFn},
    {L"vsd_hencryptgrid", GradeworksPendingFn},
    {L"vsd_vencryptgrid", GradeworksPendingFn},
    {L"vsd_editstake", GradeworksPendingFn},
    {L"vsd_editelev", GradeworksPendingFn},
    {L"vsd_editvcurverad", GradeworksPendingFn},
    {L"vsd_editprelen", GradeworksPendingFn},
    {L"vsd_editpregrade", GradeworksPendingFn},
    {L"vsd_editnextlen", GradeworksPendingFn},
    {L"vsd_editnextgrade", GradeworksPendingFn},
    {L"vsd_editoutdist", GradeworksPendingFn},
    {L"vsd_edittangent", GradeworksPendingFn},
    {L"vsd_onclickgcplist", GradeworksPendingFn},
    {L"vsd_modifygcp", GradeworksPendingFn},
    {L"vsd_backcalcvcurverad", GradeworksPendingFn},
    {L"VSD_DefineDesignLine", GradeworksPendingFn},
    {L"VSD_ElevGetStake", VsdElevGetStakeFn},
    {L"VSD_Undo", GradeworksPendingFn},
};

const modulekit::LispTable kGradeworksLisp(L"gradeworks", kGradeworksRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kGradeworksLisp;
}

} // namespace gradeworks::shell
