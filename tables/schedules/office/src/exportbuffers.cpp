// The export buffers and parameters.
#include "schedules/office/exportbuffers.h"

namespace schedules {

// Holds the process-wide row arrays of the schedule tables, with left and right sides apart for
// the slope tables, and the export settings beside them; contents stay until code replaces them.
BCStakeArray g_arrBCStake;
TFJSBArray g_arrTfjsb;
PQXArray g_arrPqx;
InterCurveArray g_arrInterCurve;
ZDMJBArray g_arrZdmjb;
kinds::RowArray<PAVEMENT_STRUCT> g_arrPavement;
kinds::RowArray<MAINPOINT_STRUCT> g_arrMainPoint;
SlopeAreaArray g_arrSlopeAreaLeft;
SlopeAreaArray g_arrSlopeAreaRight;
SlopeWorksArray g_arrSlopeWorksLeft;
SlopeWorksArray g_arrSlopeWorksRight;
ZZZBBArray g_arrZzzbb;
SubgradeEwkArray g_arrSubgradeEwk;
LJSJBArray g_arrLjsjb;
kinds::RowArray<SUPERELEV_STRUCT> g_arrSuperElev;
VCurveArray g_arrVCurve;
RoadWidenArray g_arrRoadWiden;
CtrlPntArray g_arrCtrlPtb;

CString g_strExportTitle;
// Word and Excel settings are separate variables, so changing one group leaves the other as it
// was.
int g_nWordEwkCountType = 0;
bool g_bWordIsKm = false;
bool g_bWordIsQB = false;
CString g_strWordRoadName;
int g_nExcelEwkCountType = 0;
bool g_bExcelIsKm = false;
bool g_bExcelIsQB = false;
CString g_strExcelRoadName;
CStringArray g_arrSubgradeEwkRemarks;
CMaterialName g_MaterialName;

} // namespace schedules
