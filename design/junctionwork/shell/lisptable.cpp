// The module's LISP table: the function code is the row's position, 1 for
// "dljck_autocreateboundary" to 60 for "dljck_refreshctrlptdim"; codes
// outside it call nothing.
#include "shell.h"

#include "junctionwork/boundary/boundarycmds.h"
#include "junctionwork/boundary/ctrlptlabels.h"
#include "junctionwork/boundary/designlines.h"
#include "junctionwork/calclines/calclinedims.h"
#include "junctionwork/calclines/calclinedlg.h"
#include "junctionwork/calclines/calclines.h"
#include "junctionwork/calclines/cleanup.h"
#include "junctionwork/calclines/transition.h"
#include "junctionwork/contours/contours.h"
#include "junctionwork/cornerelev/cornerelev.h"
#include "junctionwork/dialogs/attributedlg.h"
#include "junctionwork/division/boardcreate.h"
#include "junctionwork/division/boardproc.h"
#include "junctionwork/earthwork/crosswaydim.h"
#include "junctionwork/earthwork/ewkcalc.h"
#include "junctionwork/earthwork/ewkelevdlg.h"
#include "junctionwork/earthwork/ewkmodel.h"
#include "junctionwork/earthwork/ewkslopes.h"
#include "junctionwork/pointexport/pointexport.h"
#include "junctionwork/stakes/roadboards.h"
#include "junctionwork/stakes/roadcorners.h"
#include "junctionwork/stakes/roadrecords.h"
#include "junctionwork/stakes/stakedlgs.h"
#include "junctionwork/surface/cornercalcdlg.h"
#include "junctionwork/surface/view3ddlg.h"

#include "modulekit/lisptable.h"

namespace junctionwork::shell {
namespace {

// The table that gives each LISP name its handler, and whose row order is the function code.
// DefineLispRows numbers the rows from 1 as it defines them, and a call comes back with that
// number, so the first row is code 1 and dljck_enabledadvanced, in the 33rd row, is code 33. A row
// inserted in the middle shifts every code after it, and the name list in shell_test.cpp must
// follow in the same order. Rows 2, 3, 4, 10, 11 and 55 share PendingFn, which can tell them apart
// only through the table's CurrentName.
constexpr modulekit::LispFunction kJunctionLispRows[] = {
    {L"dljck_autocreateboundary", junctionwork::AutoCreateBoundaryFn},
    {L"dljck_contourclosed", PendingFn},
    {L"dljck_convertcurvetocontour", PendingFn},
    {L"dljck_contourpredigest", PendingFn},
    {L"dljck_view3d", junctionwork::View3dFn},
    {L"dl_roadcornerpointelevcalc", junctionwork::RoadCornerPointElevCalcFn},
    {L"dl_roadpartitionboard", junctionwork::RoadPartitionBoardFn},
    {L"dl_roaddisposalboard", junctionwork::RoadDisposalBoardFn},
    {L"dljck_cleanup", junctionwork::CleanupFn},
    {L"dljck_contourdeletepoint", PendingFn},
    {L"dljck_contouraddpoint", PendingFn},
    {L"dljck_autocropsideboard", junctionwork::AutoCropSideBoardFn},
    {L"dljck_cropsideboard", junctionwork::CropSideBoardFn},
    {L"dljck_definecontrolpoint", junctionwork::DefineControlPointFn},
    {L"dljck_defineboardline", junctionwork::DefineBoardLineFn},
    {L"dljck_definecenterline", junctionwork::DefineCenterLineFn},
    {L"dljck_cornerpointelevcalc", junctionwork::CornerPointElevCalcFn},
    {L"dljck_createcalcline", junctionwork::CreateCalcLineFn},
    {L"dljck_createcontour", junctionwork::CreateContourFn},
    {L"dljck_deletetools", junctionwork::DeleteToolsFn},
    {L"dljck_disposalboard", junctionwork::DisposalBoardFn},
    {L"dljck_deletecornerpoint", junctionwork::DeleteCornerPointFn},
    {L"dljck_stretchcornerpoint", junctionwork::StretchCornerPointFn},
    {L"dljck_trimboard", junctionwork::TrimBoardFn},
    {L"dljck_defineroadridge", junctionwork::DefineRoadRidgeFn},
    {L"dljck_setattribute", junctionwork::SetAttributeFn},
    {L"dljck_createboard", junctionwork::CreateBoardFn},
    {L"dljck_pointelevationcalc", junctionwork::PointElevationCalcFn},
    {L"dljck_getpoints", junctionwork::GetPointsFn},
    {L"dljck_getgridpoints", junctionwork::GetGridPointsFn},
    {L"dljck_trimlhdboard", junctionwork::TrimIslandBoardFn},
    {L"dljck_crosswaydim", junctionwork::CrosswayDimFn},
    {L"dljck_enabledadvanced", EnableAdvancedFn},
    {L"dljck_userselcurvecreateboundary", junctionwork::CurvesCreateBoundaryFn},
    {L"dljck_modifycornerptelev", junctionwork::ModifyCornerPtElevFn},
    {L"dljck_modifyctrlptelev", junctionwork::ModifyControlPointElevationFn},
    {L"dljck_modifycalclineelev", junctionwork::ModifyCalcLineElevationFn},
    {L"dljck_newstake", junctionwork::NewStakeFn},
    {L"dljck_getzhbgs", junctionwork::GetZhBgsFn},
    {L"dljck_getbgspath", junctionwork::GetBgsPathFn},
    {L"dljcktf_definebj", junctionwork::DefineEwkBoundaryFn},
    {L"dljcktf_netprocess", junctionwork::EwkNetProcessFn},
    {L"dljcktf_calc", junctionwork::EwkCalcFn},
    {L"dljcktf_dim", junctionwork::EwkDimFn},
    {L"dljcktf_deletetools", junctionwork::EwkDeleteToolsFn},
    {L"dljcktf_tj", junctionwork::EwkTableFn},
    {L"dljcktf_bpjs", junctionwork::SlopeCalcFn},
    {L"dljcktf_searchcornerptelev", junctionwork::SearchCornerElevFn},
    {L"dljck_cornerptelevdim", junctionwork::CornerPtElevDimFn},
    {L"dljck_cornerptelevdefine", junctionwork::CornerPtElevDefineFn},
    {L"dljck_gdddefine", junctionwork::DefineTransitionFn},
    {L"dljck_gddprocbyhand", junctionwork::TransitionByHandFn},
    {L"dljck_createbj", junctionwork::CreateBoundaryFn},
    {L"dljck_dimcalcline", junctionwork::DimCalcLineFn},
    {L"dljck_arccontour", PendingFn},
    {L"dljck_dimcalclinenew", junctionwork::DimCalcLineNewFn},
    {L"dljck_createcalclinefromanytwolines", junctionwork::CreateCalcLineFromTwoLinesFn},
    {L"dljck_dimplate", junctionwork::DimPlateFn},
    {L"dljck_dimctrlpoint", junctionwork::DimControlPointsFn},
    {L"dljck_refreshctrlptdim", junctionwork::RefreshControlPointDimsFn},
};

// No row sets registerForInvoke, so DefineLispRows defines the names without giving the host a
// handler, and calls arrive through the module's entry point as messages. The rows are constexpr
// and therefore ready before this object is constructed, whatever the order in which the other
// source files initialise their globals.
const modulekit::LispTable kJunctionLisp(L"junctionwork", kJunctionLispRows);

} // namespace

// Every user goes through this one object: the module description, the per-drawing definition in
// the entry point, Undefine at unload and the name lookup in PendingFn. Names and codes therefore
// agree between defining, dispatching and undefining. The description in entry.cpp is itself a
// global that takes this address, possibly before the table is constructed; that holds because it
// only stores the pointer. The entry point also takes a span from table[1] over Count() rows, so
// the rows must stay contiguous and code 1 must exist.
const modulekit::LispTable& LispFunctions() {
    return kJunctionLisp;
}

} // namespace junctionwork::shell
