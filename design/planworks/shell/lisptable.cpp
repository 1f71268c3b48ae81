// The module's LISP table: the function code is the row's position, 1 for
// "rdset" to 59 for "DimRoadway"; codes outside it call nothing.
#include "shell.h"

#include "planworks/beltcommands/beltcommands.h"
#include "planworks/contours/dgxdialog.h"
#include "planworks/entries/roadcommands.h"
#include "planworks/facilities/busbay.h"
#include "planworks/facilities/centrewidth.h"
#include "planworks/facilities/driveway.h"
#include "planworks/facilities/greenbeltedit.h"
#include "planworks/facilities/kerbramp.h"
#include "planworks/facilities/medianpassage.h"
#include "planworks/facilities/parkingbay.h"
#include "planworks/facilities/planstructures.h"
#include "planworks/facilities/roadwidthchange.h"
#include "planworks/facilities/rightturnlane.h"
#include "planworks/facilities/transitions.h"
#include "planworks/facilities/treepits.h"
#include "planworks/facilities/widening.h"
#include "planworks/islands/islanddlg.h"
#include "planworks/junctions/crossdlg.h"
#include "planworks/junctiontools/kerbsetdlg.h"
#include "planworks/entries/roadedits.h"
#include "planworks/entries/sheetentries.h"
#include "planworks/layouts/planlayouts.h"
#include "planworks/marks/breaklines.h"
#include "planworks/marks/coordlabels.h"
#include "planworks/marks/crossingarcdim.h"
#include "planworks/marks/roadlabels.h"
#include "planworks/marks/numbertexts.h"
#include "planworks/plandesigns/channelisation.h"
#include "planworks/plandesigns/sighttriangle.h"
#include "planworks/queries/linesegment.h"
#include "planworks/queries/roadqueries.h"
#include "planworks/sheets/cutdialog.h"
#include "planworks/sheets/cuttestsettings.h"
#include "planworks/sheets/planetrimdlg.h"
#include "planworks/sheets/trimpaperdlg.h"
#include "planworks/sheets/frameentries.h"

#include "modulekit/lisptable.h"

namespace planworks::shell {
namespace {

// The list order is the numbering: a row put in, taken out or moved changes the code of each row
// behind it, so a new function goes at the end. The shell test pins the row count and eleven of
// the codes with their exact spelling, for example 20 for "rx_pmcutdwg" and 57 for
// "planworks_replacetxtstyle", so upper and lower case must stay as they are. A row gives only the
// name and the handler; registerForInvoke keeps its default, which the test expects to be false.
// ReplaceTextStyleFn needs no qualifier because shell.h declares it in this namespace, while the
// other handlers belong to planworks.
constexpr modulekit::LispFunction kPlanLispRows[] = {
    {L"rdset", planworks::RdSetFn},
    {L"getr", planworks::GetKerbRadiusFn},
    {L"bzhdm", planworks::StandardSectionFn},
    {L"hzdl", planworks::RoadDrawingFn},
    {L"xzdl", planworks::LinesToRoadFn},
    {L"arx_dllk", planworks::RoadBoardsFn},
    {L"road_jcdl", planworks::JoinCentreLinesFn},
    {L"pt_on_e", planworks::PtOnEntityFn},
    {L"kv_dividearc", planworks::DivideArcFn},
    {L"delroad", planworks::DelRoadFn},
    {L"dllfbk", planworks::RoadWidthChangeFn},
    {L"dl_changeroadinfo", planworks::ChangeRoadInfoFn},
    {L"dl_lkqh", planworks::ChannelisationFn},
    {L"measurecoordinatedim", planworks::MeasureCoordinateDimFn},
    {L"planworks_breakline", planworks::BreakLineFn},
    {L"kv_outoff_ptb", planworks::OffsetPolygonFn},
    {L"kv_getcrossaxis", planworks::GetCrossAxisFn},
    {L"planworks_getroadang", planworks::GetRoadAngleFn},
    {L"planworks_ckxdw", planworks::ReferenceAngleFn},
    {L"rx_pmcutdwg", planworks::EnvelopeTestFn},
    {L"dlpm_cutdwg", planworks::CutDwgFn},
    {L"dlpm_debug_cutdwg", planworks::DebugCutDwgFn},
    {L"planworks_crk", planworks::DrivewayOpeningFn},
    {L"planworks_drawshukeng", planworks::TreePitsFn},
    {L"planworks_drawsjsjx", planworks::DrawSightTriangleFn},
    {L"planworks_drawyzcd", planworks::DrawRightTurnLaneFn},
    {L"planworks_lwcrossproc", planworks::NetworkCrossingsFn},
    {L"planworks_luwangzhuanlu", planworks::NetworkToRoadsFn},
    {L"planworks_tongdaosheji", planworks::MedianPassageFn},
    {L"planworks_gangwantingkaozhan", planworks::BusBayFn},
    {L"planworks_drawdld", planworks::DrawIslandFn},
    {L"planworks_drawpd", planworks::KerbRampFn},
    {L"planworks_coordelevdim", planworks::CoordElevDimFn},
    {L"planworks_drawformation", planworks::DrawFormationFn},
    {L"planworks_drawalongline", planworks::DrawBeltAlongLineFn},
    {L"planworks_drawlbtcc", planworks::ParkingBayFn},
    {L"planworks_drawfreedom", planworks::DrawBeltFreeFn},
    {L"planworks_breakauto", planworks::AutoBreakBeltsFn},
    {L"planworks_EditLhd", planworks::GreenBeltEditFn},
    {L"planworks_break", planworks::BreakBeltFn},
    {L"planworks_cut", planworks::CutBeltsFn},
    {L"planworks_fill", planworks::FillBeltsFn},
    {L"planworks_crossingarcdim", planworks::CrossingArcDimFn},
    {L"planworks_buju_createframe", planworks::CreateFrameFn},
    {L"planworks_buju_editframe", planworks::EditFrameFn},
    {L"planworks_buju_caitu", planworks::CutToLayoutsFn},
    {L"planworks_buju_bhframe", planworks::NumberFramesFn},
    {L"dl_zxlfbk", planworks::StraightTransitionFn},
    {L"dl_qxlfbk", planworks::CurveTransitionFn},
    {L"dl_centerlfbk", planworks::CentreWidthChangeFn},
    {L"dl_manualdljk", planworks::ManualWideningFn},
    {L"planworks_dim_borderline", planworks::DimBorderLineFn},
    {L"planworks_TrimDwgToPaperSpace", planworks::TrimToPaperSpaceFn},
    {L"planworks_planplot", planworks::PlanPlotFn},
    {L"RoadCrosswayDefine", planworks::CrosswayDefineFn},
    {L"planworks_cutzeros", planworks::CutZerosFn},
    {L"planworks_replacetxtstyle", ReplaceTextStyleFn},
    {L"planworks_CreateDGX", planworks::CreateDgxFn},
    {L"DimRoadway", planworks::DimRoadwayFn},
};

// The rows have static storage, so they last as long as the table built on them. This object has
// internal linkage, and LispFunctions() is the way other files reach it. Its constructor may run
// at load, in no fixed order against the static objects of entry.cpp, so no initialiser in another
// file may read rows through it.
const modulekit::LispTable kPlanLisp(L"planworks", kPlanLispRows);

} // namespace

// Hands out a reference to the one table, without a copy, so its address stays the same while the
// module is loaded. kPlanModule in entry.cpp stores that address in its own initialiser, which
// works even if the table is not yet constructed, since only the address is taken. Lookups through
// the reference count from 1: the test gets null from Find(0) and Find(60), and reads operator[]
// with codes 1 to 59.
const modulekit::LispTable& LispFunctions() {
    return kPlanLisp;
}

} // namespace planworks::shell
