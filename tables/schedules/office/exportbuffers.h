// The rows the table generators hand to the office outputs, as one value
// per export: the writer's input. The types without a generator here (5, 6,
// 12, 13) have no rows.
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

#include <vector>

namespace schedules {

// What one export writes: the rows of its table type (two arrays, left and
// right, for the per-side kinds) and the values some writers need besides.
// A generator fills one on the command thread and hands it to the export
// job, whose worker reads it while the dialog is open; the spreadsheet and
// the word-processor writers take the same values.
struct TableExportInput {
    BCStakeArray bcStake;
    TFJSBArray tfjsb;
    PQXArray pqx;
    InterCurveArray interCurve;
    ZDMJBArray zdmjb;
    kinds::RowArray<PAVEMENT_STRUCT> pavement;
    kinds::RowArray<MAINPOINT_STRUCT> mainPoint;
    SlopeAreaArray slopeAreaLeft;
    SlopeAreaArray slopeAreaRight;
    SlopeWorksArray slopeWorksLeft;
    SlopeWorksArray slopeWorksRight;
    ZZZBBArray zzzbb;
    SubgradeEwkArray subgradeEwk;
    LJSJBArray ljsjb;
    kinds::RowArray<SUPERELEV_STRUCT> superElev;
    VCurveArray vCurve;
    RoadWidenArray roadWiden;
    CtrlPntArray ctrlPtb;

    // The export title (the export dialog's; generators pass an empty one).
    CString title;
    // The earthwork tables' count type, per-kilometre and
    // clearing-separately switches and road name.
    int ewkCountType = 0;
    bool isKm = false;
    bool isQB = false;
    CString roadName;
    // The allocation text of each page of the subgrade earthwork table, in
    // page order.
    CStringArray subgradeEwkRemarks;
    // The note under every page of the subgrade earthwork table (the
    // stretches without soil classes); empty for none.
    CString subgradeEwkNote;
    // The slope-protection material names of a slope works export.
    CMaterialName materialName;
    // The subgrade design table's profile strips over its rows
    // (SubgradeStrips).
    std::vector<SubgradeStripCell> subgradeStrips;
};

// Empties the buffer and appends the rows, in order.
template <class Row> void FillExportBuffer(kinds::RowArray<Row>& buffer, const kinds::RowArray<Row>& rows) {
    buffer.RemoveAll();
    buffer.Append(rows);
}

} // namespace schedules

#pragma GCC visibility pop
