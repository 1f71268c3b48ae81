// The generator of the vertical curve table ("竖曲线表", table type 14):
// one row per grade point of the road's grade-point file, the first the
// profile's start, the last its end, every point between with its vertical
// curve (radius in the crest or sag column, tangent, external distance,
// start and end, grades, spacing, straight length).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/vcurvetable.h"

class CDrawVCurveTable : public CDrawTable {
public:
    CDrawVCurveTable();

    // Empties the rows and the stake list, then GetTableDataVcurveTable.
    ErrorCode GetDataArr() override;
    // FileMissing, ReadError, EmptyTable without a grade point, else Success.
    ErrorCode GetTableDataVcurveTable();
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    // The page, keeping no style id.
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;

    VCurveArray m_rows;
};

#pragma GCC visibility pop
