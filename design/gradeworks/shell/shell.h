// The profile module's shell: its description for the entry point, its LISP
// table of 65 functions (codes 1 to 65, none registered for acedInvoke) and
// the handlers the table names (each `int XxxFn()`, the modulekit handler
// form).
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

namespace modulekit {
struct Module;
class LispTable;
} // namespace modulekit

namespace gradeworks::shell {

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();

} // namespace gradeworks::shell

// The handlers of the table that the shell holds itself.
// (zdm_pqx): nothing, and no result.
int ZdmPqxFn();
// (zdm_celiangtutiqu): the measure line of a survey drawing's profile
// picked, its references and scales asked, its vertices as ground points in
// the elevation editor pane for the main road.
int ZdmCeliangtutiquFn();
// (zdm_inputzrg kind): stakes awaiting elevations in the elevation editor
// pane; kind 1 design elevations, 0 or 2 ground elevations.
int ZdmInputZrgFn();
// (zdm_dxttiquzrg): ground elevations at a road's stakes from the terrain
// points of the drawing, into the elevation editor pane.
int ZdmDxttiquzrgFn();
// (VSD_ElevGetStake): the stakes-by-elevation dialog, modal.
int VsdElevGetStakeFn();
// The dialog-opening functions (dialogfns.cpp): (arx_calsjg) design
// elevations at stakes, (arx_defrfd) reference points, (arx_zdmbtsz) the
// band settings with the view saved, (arx_bghtobgz) cross-section ground to
// profile ground, (arx_fbgs) the raw design elevation file, (arx_zdmdraw)
// the profile drawing and its result list, (arx_sqxdsgn [flag]) and
// (zdm_design [flag]) the modeless design dialogs, (dl_jlbq) the overlay
// design dialog with its layers, (zdm_calchcpd) combined grades,
// (zdm_jszb) the technical indicators of the main road's design,
// (zdm_dizhigaikuang) its composite data, (zdm_guifanjiancha) the standards
// check, (zdm_shijujisuan_aoxing) and (zdm_shijujisuan_tuxing) the sag and
// crest sight distance calculators, (zdm_draw) the new profile drawing
// dialog.
int ArxCalsjgFn();
int ArxDefrfdFn();
int ArxZdmbtszFn();
int ArxBghtobgzFn();
int ArxFbgsFn();
int ArxZdmdrawFn();
int ArxSqxdsgnFn();
int DlJlbqFn();
int ZdmCalchcpdFn();
int ZdmJszbFn();
int ZdmDizhigaikuangFn();
int ZdmGuifanjianchaFn();
int ZdmShijujisuanAoxingFn();
int ZdmShijujisuanTuxingFn();
int ZdmDrawFn();
int ZdmDesignFn();
// (arx_sqxtable): the vertical curve table of the design elevation file
// the options dialog names, page by page from a picked corner.
int ArxSqxtableFn();
// (bye): the band settings' in-drawing edit written out: the settings
// file, the sample on "zdbt_tmp" as the block "kvvrzdbt" and its template
// drawing, the view back.
int ByeFn();

#pragma GCC visibility pop
