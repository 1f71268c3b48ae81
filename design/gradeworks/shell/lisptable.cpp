// The module's LISP table: the function code is the row's position, 1 for
// "arx_calsjg" to 65 for "VSD_Undo"; codes outside it call nothing.
#include "shell.h"

#include "gradeworks/sheetlisp/sheetlisp.h"
#include "gradeworks/sketchcmds/sketchcmds.h"

#include "modulekit/lisptable.h"

namespace gradeworks::shell {
namespace {

// The rows pair each LISP name with its handler, and since the position is the function code, the
// order is as much a part of the table as the names. A row put in before L"bye", now code 13,
// would make that one 14 and L"dl_dimpd" 15, moving each later code up by one down to L"VSD_Undo"
// at 66. New functions therefore go at the end, and a row taken out of the middle shifts the later
// ones down. A handler with no result to give still needs its row: ZdmPqxFn only returns RTNORM,
// yet holds code 15.
constexpr modulekit::LispFunction kGradeworksRows[] = {
    {L"arx_calsjg", ArxCalsjgFn},
    {L"arx_defrfd", ArxDefrfdFn},
    {L"arx_zdmbtsz", ArxZdmbtszFn},
    {L"arx_bghtobgz", ArxBghtobgzFn},
    {L"arx_fbgs", ArxFbgsFn},
    {L"arx_zdmdraw", ArxZdmdrawFn},
    {L"arx_readbgz", ArxReadbgzFn},
    {L"arx_readbgs", ArxReadbgsFn},
    {L"arx_calsjbg", ArxCalsjbgFn},
    {L"arx_calzrbg", ArxCalzrbgFn},
    {L"arx_sqxdsgn", ArxSqxdsgnFn},
    {L"dl_jlbq", DlJlbqFn},
    {L"bye", ByeFn},
    {L"dl_dimpd", DlDimpdFn},
    {L"zdm_pqx", ZdmPqxFn},
    {L"zdm_cgt", ZdmCgtFn},
    {L"zdm_getcgzh", ZdmGetcgzhFn},
    {L"zdm_getjkzh", ZdmGetjkzhFn},
    {L"zdm_jck", ZdmJckFn},
    {L"arx_sqxtable", ArxSqxtableFn},
    {L"zdm_celiangtutiqu", ZdmCeliangtutiquFn},
    {L"zdm_inputzrg", ZdmInputZrgFn},
    {L"zdm_dxttiquzrg", ZdmDxttiquzrgFn},
    {L"zdm_drawdzgk", ZdmDrawdzgkFn},
    {L"zdm_drawscale", ZdmDrawscaleFn},
    {L"zdm_calchcpd", ZdmCalchcpdFn},
    {L"zdm_jszb", ZdmJszbFn},
    {L"zdm_dizhigaikuang", ZdmDizhigaikuangFn},
    {L"zdm_getdzgkdata", ZdmGetdzgkdataFn},
    {L"zdm_guifanjiancha", ZdmGuifanjianchaFn},
    {L"zdm_initformationdata", ZdmInitformationdataFn},
    {L"zdm_drawformation", ZdmDrawformationFn},
    {L"zdm_drawjck", ZdmDrawjckFn},
    {L"zdm_shijujisuan_aoxing", ZdmShijujisuanAoxingFn},
    {L"zdm_shijujisuan_tuxing", ZdmShijujisuanTuxingFn},
    {L"zdm_dimzrxsjx", ZdmDimzrxsjxFn},
    {L"zdm_draw", ZdmDrawFn},
    {L"zdm_design", ZdmDesignFn},
    {L"vsd_drawsketch", VsdDrawSketchFn},
    {L"vsd_selsketch", VsdSelSketchFn},
    {L"vsd_dynamicpullgrade", VsdDynamicPullGradeFn},
    {L"vsd_vcurvecraft", VsdVCurveCraftFn},
    {L"vsd_delgcp", VsdDelGcpFn},
    {L"vsd_addgcp", VsdAddGcpFn},
    {L"vsd_checkviewdist", VsdCheckViewDistFn},
    {L"vsd_predata", VsdPreDataFn},
    {L"vsd_save", VsdSaveFn},
    {L"vsd_maingrid", VsdMainGridFn},
    {L"vsd_hencryptgrid", VsdHEncryptGridFn},
    {L"vsd_vencryptgrid", VsdVEncryptGridFn},
    {L"vsd_editstake", VsdEditStakeFn},
    {L"vsd_editelev", VsdEditElevFn},
    {L"vsd_editvcurverad", VsdEditVCurveRadFn},
    {L"vsd_editprelen", VsdEditPreLenFn},
    {L"vsd_editpregrade", VsdEditPreGradeFn},
    {L"vsd_editnextlen", VsdEditNextLenFn},
    {L"vsd_editnextgrade", VsdEditNextGradeFn},
    {L"vsd_editoutdist", VsdEditOutDistFn},
    {L"vsd_edittangent", VsdEditTangentFn},
    {L"vsd_onclickgcplist", VsdOnClickGcpListFn},
    {L"vsd_modifygcp", VsdModifyGcpFn},
    {L"vsd_backcalcvcurverad", VsdBackCalcVCurveRadFn},
    {L"VSD_DefineDesignLine", VsdDefineDesignLineFn},
    {L"VSD_ElevGetStake", VsdElevGetStakeFn},
    {L"VSD_Undo", VsdUndoFn},
};

// The rows are constexpr with static storage, so they are complete before this constructor runs
// and stay in place as long as the table does.
const modulekit::LispTable kGradeworksLisp(L"gradeworks", kGradeworksRows);

} // namespace

// The module description in entry.cpp takes this address while its own statics are being set up,
// possibly before kGradeworksLisp is constructed. Giving out the reference alone is fine then;
// reading the table here would not be.
const modulekit::LispTable& LispFunctions() {
    return kGradeworksLisp;
}

} // namespace gradeworks::shell
