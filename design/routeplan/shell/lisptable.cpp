// The module's LISP table: the function code is the row's position, 1 for
// "dxdsgn" to 39 for "wdyhtqx"; codes outside it call nothing.
#include "shell.h"

#include "routeplan/curves/alignidentifylisp.h"
#include "routeplan/curves/curvelisp.h"
#include "routeplan/plancheck/planchecklisp.h"
#include "routeplan/queries/querylisp.h"
#include "routeplan/stakelists/stakelistlisp.h"
#include "routeplan/superelevation/cgtlisp.h"
#include "routeplan/superelevation/rulelisp.h"
#include "routeplan/workamount/workamountlisp.h"

#include "modulekit/lisptable.h"

namespace routeplan::shell {
namespace {

// A row's position is its function code, counted from 1: "txfqx" in the fourth row has code 4. A
// row inserted or removed in the middle shifts the code of each row after it, so a new function
// belongs at the end. The text is the name LISP calls, and the second entry is the handler that
// runs.
constexpr modulekit::LispFunction kRows[] = {
    {L"dxdsgn", DxdsgnFn},
    {L"jbxqx", JbxqxFn},
    {L"txqx", TxqxFn},
    {L"txfqx", TxfqxFn},
    {L"zy", ZyFn},
    {L"yyl", YylFn},
    {L"yys", YysFn},
    {L"yyc", YycFn},
    {L"axisdef", AxisdefFn},
    {L"getqxcs", GetQxcsFn},
    {L"hz_qxjd", HzQxjdFn},
    {L"cgjksj", CgjksjFn},
    {L"dmbzdm", DmbzdmFn},
    {L"qqq", QqqFn},
    {L"addcgjkrule", AddCgJkRuleFn},
    {L"routeplan_getqxjd", GetQxjdFn},
    {L"bl_jkmjb", BlJkmjbFn},
    {L"get_cg_zh", GetCgZhFn},
    {L"routeplan_getjdbh_qianzhui", GetJdbhQianzhuiFn},
    {L"routeplan_read3pointprec", Read3PointPrecFn},
    {L"dim_curve", DimCurveFn},
    {L"pqxb_list", PqxbListFn},
    {L"zdm_qlt", ZdmQltFn},
    {L"ljsjb_qlt", LjsjbQltFn},
    {L"get_pqxtzd", GetPqxtzdFn},
    {L"draw_dyysb", DrawDyysbFn},
    {L"pm_dx", PmDxFn},
    {L"combinecurve", CombineCurveFn},
    {L"splitcurve", SplitCurveFn},
    {L"routeplan_calcworkamount", CalcWorkAmountFn},
    {L"routeplan_guifanjiancha", routeplan::GuiFanJianChaFn},
    {L"routeplan_calcworkamount_fordz", CalcWorkAmountForDzFn},
    {L"routeplan_newcgtfile", NewCgtFileFn},
    {L"create_stake_list", routeplan::CreateStakeListFn},
    {L"travers_c", TraversCFn},
    {L"AlignmentIdentify", AlignmentIdentifyFn},
    {L"ModifySperialParam", ModifySperialParamFn},
    {L"djdwdy", DjdwdyFn},
    {L"wdyhtqx", WdyhtqxFn},
};

// Built from the rows above, which are constant and therefore ready before this object is
// constructed, whatever the order of the other source files.
const modulekit::LispTable kLisp(L"routeplan", kRows);

} // namespace

// Gives out a reference to the one table; the module description keeps its address, so the table
// must stay a static object.
const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace routeplan::shell
