// The cross-section module's shell: its description for the entry point,
// its LISP table of 43 functions (codes 1 to 43, none registered for
// acedInvoke), its four commands (three in the group "KV" it shares with
// other modules, one in its own group "KVHDM_"), the retaining-wall grip
// watch it installs in roadobjects, and the handlers the table names (each
// `int XxxFn()`, the modulekit handler form).
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/wallelev/gripwatch.h"

#include "base/wintypes.h"

#include <span>

namespace modulekit {
struct Module;
struct LispFunction;
class LispTable;
} // namespace modulekit

namespace sectionwork::shell {

inline constexpr const wchar_t* kSharedGroup = L"KV";
inline constexpr const wchar_t* kOwnGroup = L"KVHDM_";

const modulekit::Module& ModuleDescription();
const modulekit::LispTable& LispFunctions();
// The module's instance: the resources pushed around its dialogs.
HINSTANCE ModuleInstance();
// The host's main window, kept at initialisation (null before).
HWND MainWindow();
// The installed watch (null before initialisation and after unloading).
WatchDtqEdit* InstalledWatch();

// Defines rows[i] as function code i + 1 in the current drawing. A row the
// host refuses is traced and skipped; the rows after it are still defined.
// RTNORM when every row was defined, else RTERROR.
int DefineLispRows(std::span<const modulekit::LispFunction> rows);

} // namespace sectionwork::shell

// The design queries of the table (designqueries.cpp).
int CalcMidHeightFn();    // dlhdm_calcmidheight
int GetSqxDataFn();       // dlhdm_getsqxdata
int GetSesFn();           // dlhdm_getses
int ZdmCalcMidHeightFn(); // dlzdm_calcmidheight
int GetSupStkFn();        // dlhdm_getsupstk
int GetWidStkFn();        // dlhdm_getwidstk
int Get3GaoChaFn();       // dlhdm_get3gaocha
int GetRoadWidthFn();     // hdm_getroadwidth

// The result queries of the table (resultqueries.cpp).
int GetHdrFn(); // dlhdm_gethdr
int GetEwkFn(); // dlhdm_getewk

// The dialog functions of the table (dialogfns.cpp).
int AreaTableFn();        // dlhdm_areatable
int DefThicknessFn();     // dlhdm_defthickness
int SlopeDesignFn();      // dlhdm_slopedesign
int DrawingSetFn();       // dlhdm_drawingset_new
int CalDrawFn();          // dlhdm_caldraw_new
int DrawShiPoXianFn();    // dlhdm_drawshipoxian
int DrawZhengDiXianFn();  // dlhdm_drawzhengdixian
int DrawJpqxFn();         // dlhdm_drawjpqx
int PlanWorksStructFn();  // dlhdm_planworksstruct
int DrawLmStructFn();     // dlhdm_drawlmstruct
int DrawBpStatisticsFn(); // hdm_drawbpstatistics
int DrawHpStatisticsFn(); // hdm_drawhpstatistics
int DefHhthdFn();         // dlhdm_defhhthd
int DefineSlpStyleFn();   // hdm_defineslpstyle
int DxtTiQuZrgFn();       // hdm_dxttiquzrg
int DrawTongJiHuPoFn();   // hdm_drawtongjihupo
int XmszyLjfhFn();        // hdm_tongjihupo_xmszydz
int RoadCoveDrawFn();     // hdm_roadcovedraw
int DrawTaiJieFn();       // hdm_draw_taijie
int DefHhthdNewFn();      // dlhdm_defhhthd_new
int ModifyTsFn();         // hdm_modifyts
int ManageCustomDtqFn();  // hdm_managecustomdtq
int ExpandDtqFn();        // hdm_expanddtq
int PavementElevCalFn();  // PAVEMENT_ELEV_CAL

// The ground elevation input of the table (groundinput.cpp).
int InputZrgFn();   // hdm_inputzrg
int DxtBghFn();     // dlhdm_dxtbgh
int DrawOneHdmFn(); // hdm_drawonehdm

// The soil replacement layer thickness of a road (openers.cpp).
int DefHhthdNewFn(); // dlhdm_defhhthd_new

// The retaining-wall functions of the table (walls.cpp).
int DtqDesignFn();       // dlhdm_dtqdesign
int DtqLiMianDesignFn(); // dlhdm_dtqlimiandesign
int DtqLiMianSetFn();    // dlhdm_dtqlimianset
int DtqLiMianSsfFn();    // dlhdm_dtqlimianssf
int HdmTestFn();         // hdmtest
int DtqPmLmDrawFn();     // dlhdm_dtqpmlmdraw (wallsheets.cpp)

#pragma GCC visibility pop
