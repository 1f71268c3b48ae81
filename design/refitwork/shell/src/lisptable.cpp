// The module's LISP table: the function code is the row's position, 1 for
// "plv_about" to 19 for "plv_dim"; codes outside it call nothing.
#include "refitwork/shell/shell.h"

#include "modulekit/lisptable.h"

namespace refitwork::shell {
namespace {

constexpr modulekit::LispFunction kRows[] = {
    {L"plv_about", AboutFn},
    {L"plv_settings", SettingsFn},
    {L"plv_areadef", AreaDefFn},
    {L"plv_curvedef", CurveDefFn},
    {L"plv_unitdef", UnitDefFn},
    {L"plv_mgr", MgrFn},
    {L"plv_hatch", HatchFn},
    {L"plv_total", TotalFn},
    {L"plv_drawlegendtable", LegendTableFn},
    {L"plv_areaedit", AreaEditFn},
    {L"plv_curveedit", CurveEditFn},
    {L"plv_unitedit", UnitEditFn},
    {L"plv_searchedit", SearchEditFn},
    {L"plv_layersettings", LayerSettingsFn},
    {L"plv_offhatch", OffHatchFn},
    {L"plv_kvpelva", KvPelvaFn},
    {L"plv_getentitype", GetEntiTypeFn},
    {L"plv_dimsettings", DimSettingsFn},
    {L"plv_dim", DimFn},
};

const modulekit::LispTable kLisp(L"refitwork", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace refitwork::shell
