// The module's LISP table: the function code is the row's position, 1 for
// "dlhdm_areatable" to 43 for "PAVEMENT_ELEV_CAL"; codes outside it call
// nothing.
#include "shell.h"

#include "modulekit/lisptable.h"

namespace sectionwork::shell {
namespace {

constexpr modulekit::LispFunction kSectionLispRows[] = {
    {L"dlhdm_areatable", AreaTableFn},             // 1
    {L"dlhdm_defthickness", DefThicknessFn},       // 2
    {L"dlhdm_slopedesign", SlopeDesignFn},         // 3
    {L"dlhdm_calcmidheight", CalcMidHeightFn},     // 4
    {L"dlhdm_getsqxdata", GetSqxDataFn},           // 5
    {L"dlhdm_getses", GetSesFn},                   // 6
    {L"dlhdm_gethdr", GetHdrFn},                   // 7
    {L"dlhdm_getewk", GetEwkFn},                   // 8
    {L"dlhdm_defhhthd", DefHhthdFn},               // 9
    {L"dlzdm_calcmidheight", ZdmCalcMidHeightFn},  // 10
    {L"dlhdm_getsupstk", GetSupStkFn},             // 11
    {L"dlhdm_getwidstk", GetWidStkFn},             // 12
    {L"hdmtest", HdmTestFn},                       // 13
    {L"dlhdm_drawshipoxian", DrawShiPoXianFn},     // 14
    {L"dlhdm_dxtbgh", DxtBghFn},                   // 15
    {L"dlhdm_dtqdesign", DtqDesignFn},             // 16
    {L"dlhdm_dtqlimiandesign", DtqLiMianDesignFn}, // 17
    {L"dlhdm_dtqlimianset", DtqLiMianSetFn},       // 18
    {L"dlhdm_dtqlimianssf", DtqLiMianSsfFn},       // 19
    {L"dlhdm_dtqpmlmdraw", DtqPmLmDrawFn},         // 20
    {L"dlhdm_get3gaocha", Get3GaoChaFn},           // 21
    {L"dlhdm_drawzhengdixian", DrawZhengDiXianFn}, // 22
    {L"dlhdm_drawjpqx", DrawJpqxFn},               // 23
    {L"dlhdm_planworksstruct", PlanWorksStructFn}, // 24
    {L"dlhdm_drawlmstruct", DrawLmStructFn},       // 25
    {L"hdm_drawonehdm", DrawOneHdmFn},             // 26
    {L"hdm_inputzrg", InputZrgFn},                 // 27
    {L"hdm_dxttiquzrg", DxtTiQuZrgFn},             // 28
    {L"hdm_drawbpstatistics", DrawBpStatisticsFn}, // 29
    {L"hdm_getroadwidth", GetRoadWidthFn},         // 30
    {L"hdm_drawhpstatistics", DrawHpStatisticsFn}, // 31
    {L"hdm_drawtongjihupo", DrawTongJiHuPoFn},     // 32
    {L"dlhdm_drawingset_new", DrawingSetFn},       // 33
    {L"dlhdm_caldraw_new", CalDrawFn},             // 34
    {L"hdm_tongjihupo_xmszydz", XmszyLjfhFn},      // 35
    {L"hdm_roadcovedraw", RoadCoveDrawFn},         // 36
    {L"hdm_draw_taijie", DrawTaiJieFn},            // 37
    {L"dlhdm_defhhthd_new", DefHhthdNewFn},        // 38
    {L"hdm_defineslpstyle", DefineSlpStyleFn},     // 39
    {L"hdm_modifyts", ModifyTsFn},                 // 40
    {L"hdm_managecustomdtq", ManageCustomDtqFn},   // 41
    {L"hdm_expanddtq", ExpandDtqFn},               // 42
    {L"PAVEMENT_ELEV_CAL", PavementElevCalFn},     // 43
};

// Refers to the rows above by 1-based code: entry.cpp takes &table[1] as the first row and Count()
// as the length of the span it defines.
const modulekit::LispTable kSectionLisp(L"sectionwork", kSectionLispRows);

} // namespace

// Gives out the one table by reference, so the entry point and the module description work on the
// same rows. The description in entry.cpp takes this address during static initialisation, when
// the table in this translation unit may not be constructed yet; that works as long as only the
// address is kept there and no row is read.
const modulekit::LispTable& LispFunctions() {
    return kSectionLisp;
}

} // namespace sectionwork::shell
