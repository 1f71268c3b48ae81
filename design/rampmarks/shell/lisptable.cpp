// The module's LISP table: the function code is the row's position, 0 for
// "icdim_ppcpointset" to 17 for "icdim_linetypedesignset"; codes outside it
// call nothing.
#include "shell.h"

#include "rampmarks/labels/characterdlg.h"
#include "rampmarks/labels/coordlabels.h"
#include "rampmarks/labels/crossinglabels.h"
#include "rampmarks/labels/crosswire.h"
#include "rampmarks/labels/dimentitymgr.h"
#include "rampmarks/labels/distancelabels.h"
#include "rampmarks/labels/elevlabels.h"
#include "rampmarks/labels/interptlabels.h"
#include "rampmarks/labels/layerstandards.h"
#include "rampmarks/labels/linetypedlg.h"
#include "rampmarks/labels/pccparamdlg.h"
#include "rampmarks/labels/querylabels.h"
#include "rampmarks/labels/roadmarks.h"
#include "rampmarks/labels/routelabels.h"
#include "rampmarks/labels/stakelabels.h"

#include "modulekit/lisptable.h"

namespace rampmarks::shell {
namespace {

// Binds the LISP names to their handlers, with the row's index serving as the function code.
// DefineLispRows registers row i under code i, and DispatchLispRow uses the code of the running
// call as the index: "icdim_route" arrives as 3 and runs RouteFn. Inserting, removing or moving a
// row therefore shifts the codes of the rows after it, and the numbers at the line ends are plain
// comments that must be kept in step by hand. The shell test lists the same names in the same
// order and has to change with the table.
constexpr modulekit::LispFunction kRampmarksLispRows[] = {
    {L"icdim_ppcpointset", rampmarks::PpcPointSetFn},                   // 0
    {L"icdim_interpt", rampmarks::InterPtFn},                           // 1
    {L"icdim_pccparam", rampmarks::PccParamFn},                         // 2
    {L"icdim_route", rampmarks::RouteFn},                    // 3
    {L"icdim_roadname", rampmarks::RoadNameFn},                         // 4
    {L"icdim_sectionline", rampmarks::SectionLineFn},                   // 5
    {L"icdim_singlestake", rampmarks::SingleStakeFn},                   // 6
    {L"icdim_queryanddimonestake", rampmarks::QueryAndDimOneStakeFn},   // 7
    {L"icdim_crosswire", rampmarks::CrossWireFn},                       // 8
    {L"icdim_onestakeandcoord", rampmarks::OneStakeAndCoordFn},         // 9
    {L"icdim_onestakeandelev", rampmarks::OneStakeAndElevFn},           // 10
    {L"icdim_routeinterpt", rampmarks::RouteInterPtFn},                 // 11
    {L"icdim_stakedist", rampmarks::StakeDistFn},                       // 12
    {L"icdim_roaddirection", rampmarks::RoadDirectionFn},               // 13
    {L"icdim_managedimentity", rampmarks::ManageDimEntityFn},           // 14
    {L"icdim_pccparamdim", rampmarks::PccParamDimFn},                   // 15
    {L"icdim_managelayer", rampmarks::ManageLayerFn},                   // 16
    {L"icdim_linetypedesignset", rampmarks::LineTypeDesignSetFn},       // 17
};

} // namespace

// Gives a view, not a copy; the table has static storage, so the span stays valid as long as the
// module is loaded.
std::span<const modulekit::LispFunction> LispRows() {
    // The span takes its length from the array, so the range check in DispatchLispRow follows the
    // table when rows are added.
    return kRampmarksLispRows;
}

} // namespace rampmarks::shell
