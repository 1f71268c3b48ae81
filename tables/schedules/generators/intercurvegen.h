// The generator of the interchange curve table ("立交曲线表", table type 3):
// one row per arc and per spiral of a ramp's curve records (its centre line
// in the drawing, data-source mode 1, else its intersection-point file),
// labelled "IP1", "IP2", … in alignment order, with the stake of the
// element's tangent intersection point, its turning angle and side, radius,
// tangent lengths, external distance, length and spiral parameter.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/intercurvetable.h"

namespace HhQx {
class CQxdy;
}

class CDrawInterCurveTable : public CDrawTable {
public:
    explicit CDrawInterCurveTable(const wchar_t* stakeCode = nullptr);

    // Empties the rows and the stake list, then GetTableDataInterCurve.
    ErrorCode GetDataArr() override;
    // NoData without curve records; FileMissing without the file;
    // ReadError for a file that does not read or a centre line that gives no
    // records; EmptyTable without an arc or spiral; else Success.
    ErrorCode GetTableDataInterCurve();
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input, for either output.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;
    // Format 3 with 3 decimals.
    static void GetAngleFormat(int& format, int& precision);

    InterCurveArray m_rows;
    // The stake range is the road's at each generation.
    int m_bUpdateAllRoad = 0;
    CStakeDimBaseSet m_stakeTexts;

protected:
    // The row of one placed element that starts in direction `from` and
    // ends in `to`, numbered `number`, at the running stake `start`; the row
    // stake (the stake of its tangent intersection point, `start` when its
    // end tangents do not meet).
    void GetOneData(const HhQx::CQxdy& element, double from, double to, int number, double start,
                    INTERCURVE_STRUCT& row, double& rowStake);
};

#pragma GCC visibility pop
