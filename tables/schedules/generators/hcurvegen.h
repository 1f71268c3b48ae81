// The generator of the horizontal curve table ("平曲线表", table type 2):
// from the road's curve records (its centre line in the drawing, data-source
// mode 1, else its intersection-point file) one row for the road's start,
// one per intersection point that turns the road (a turning point, a curve
// of one or two arcs, each half of an S- or C-shaped two-element curve) and
// one for its end, each with one continuous stake in the stake list.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/hcurvetable.h"

class CDrawHCurveTable : public CDrawTable {
public:
    explicit CDrawHCurveTable(const wchar_t* stakeCode = nullptr);

    // Empties the rows and the stake list, then GetTableDataPQX.
    ErrorCode GetDataArr() override;
    // NoData without curve records (the command line says so for an empty
    // road) or when the last record has no element; FileMissing without the
    // intersection-point file or any kvvrcfg.ini; ReadError for a file that
    // does not read; EmptyTable when no row falls into the stake range;
    // else Success.
    ErrorCode GetTableDataPQX();
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;

    PQXArray m_rows;
    // The stake range is the road's at each generation.
    int m_bUpdateAllRoad = 0;
};

#pragma GCC visibility pop
