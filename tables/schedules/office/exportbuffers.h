// The rows the table generators hand to the office outputs: one module-wide
// array per table type (two, left and right, for the per-side kinds) and the
// values some writers need besides. A generator's export empties its buffer
// and appends its rows on the command thread before the modal export dialog
// opens; the dialog's worker reads them while the dialog is open; nothing
// else touches them. A buffer keeps its rows until the next export of its
// type. The types without a generator here (5, 6, 12, 13) stay empty.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/bcstaketable.h"
#include "schedules/kinds/ctrlpnttable.h"
#include "schedules/kinds/ewktable.h"
#include "schedules/kinds/exportrows.h"
#include "schedules/kinds/hcurvetable.h"
#include "schedules/kinds/intercurvetable.h"
#include "schedules/kinds/landstktable.h"
#include "schedules/kinds/slopeareatable.h"
#include "schedules/kinds/slopeworkstable.h"
#include "schedules/kinds/stkcoordtable.h"
#include "schedules/kinds/subgradeewktable.h"
#include "schedules/kinds/subgradetable.h"
#include "schedules/kinds/vcurvetable.h"
#include "schedules/kinds/widentable.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace schedules {

extern BCStakeArray g_arrBCStake;
extern TFJSBArray g_arrTfjsb;
extern PQXArray g_arrPqx;
extern InterCurveArray g_arrInterCurve;
extern ZDMJBArray g_arrZdmjb;
extern kinds::RowArray<PAVEMENT_STRUCT> g_arrPavement;
extern kinds::RowArray<MAINPOINT_STRUCT> g_arrMainPoint;
extern SlopeAreaArray g_arrSlopeAreaLeft;
extern SlopeAreaArray g_arrSlopeAreaRight;
extern SlopeWorksArray g_arrSlopeWorksLeft;
extern SlopeWorksArray g_arrSlopeWorksRight;
extern ZZZBBArray g_arrZzzbb;
extern SubgradeEwkArray g_arrSubgradeEwk;
extern LJSJBArray g_arrLjsjb;
extern kinds::RowArray<SUPERELEV_STRUCT> g_arrSuperElev;
extern VCurveArray g_arrVCurve;
extern RoadWidenArray g_arrRoadWiden;
extern CtrlPntArray g_arrCtrlPtb;

// The export title (the dialog's construction keeps it; generators pass an
// empty one).
extern CString g_strExportTitle;
// The word-processor and the spreadsheet copies of the earthwork count
// type, the per-kilometre and clearing-separately switches and the road name.
extern int g_nWordEwkCountType;
extern bool g_bWordIsKm;
extern bool g_bWordIsQB;
extern CString g_strWordRoadName;
extern int g_nExcelEwkCountType;
extern bool g_bExcelIsKm;
extern bool g_bExcelIsQB;
extern CString g_strExcelRoadName;
// The allocation text of each page of the subgrade earthwork table's
// office outputs, in page order.
extern CStringArray g_arrSubgradeEwkRemarks;
// The slope-protection material names of the last slope works export.
extern CMaterialName g_MaterialName;

// Empties the buffer and appends the rows, in order.
template <class Row> void FillExportBuffer(kinds::RowArray<Row>& buffer, const kinds::RowArray<Row>& rows) {
    buffer.RemoveAll();
    buffer.Append(rows);
}

} // namespace schedules

#pragma GCC visibility pop
