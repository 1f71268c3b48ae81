// The generator of the slope area table ("边坡面积表", table type 7), one
// table per side of the road: one row a station of the road's earthwork
// results within the table's range (an interpolated row where the range
// begins or ends between two stations) with the fill and cut slope lengths
// of the section and, from the second row, the distance from the previous
// row, the average lengths and the slope areas by the average-end-area
// rule. Shoulders, ditches and retaining walls are no slope.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/generators/slopeunits.h"
#include "schedules/kinds/slopeareatable.h"

#include "roadstore/ewkfile.h"

class CDrawSlopeAreaTable : public CDrawSepLeftRightTable {
public:
    // The slope lengths of one side at one station (the units both table
    // modules build their slope rows of).
    using BPUnit = schedules::SlopeUnit;
    using BPUnitArray = schedules::SlopeUnitArray;

    explicit CDrawSlopeAreaTable(const wchar_t* stakeCode = nullptr);

    void SetIsProject(bool projected) { m_bIsProject = projected; }
    // Both sides' rows: FileMissing without the data file, ReadError without
    // results, NoData when the units or rows cannot be built, EmptyTable when
    // a side has no row.
    ErrorCode GetDataArr() override;
    // The rows of the side being drawn.
    int GetDataCount() override {
        return static_cast<int>((m_bIsLeft ? m_arrLeftRow : m_arrRightRow).GetSize());
    }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input, for either output.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;
    // The distances and the fill and cut areas of rows first + 1 to last,
    // with their trailing zeros; false, `total` untouched, unless
    // 0 <= first <= last < count.
    static bool GetSumData(const SlopeAreaArray& rows, int first, int last, int precision, SLOPEAREA_STRUCT& total);

    HDM::CEwkDataArray m_arrEwk;
    AcGeDoubleArray m_arrLeftStake;
    AcGeDoubleArray m_arrRightStake;
    SlopeAreaArray m_arrLeftRow;
    SlopeAreaArray m_arrRightRow;
    bool m_bIsProject = false;

protected:
    ErrorCode GetData();

private:
    // The slope lengths of one side's elements at the station.
    static BPUnit For_GetBPUnitArr(const HDM::CEwkDMDataArray& elements, double stake, bool projected);
    // The record at x (-1 without records): the first below the first
    // station, the last beyond the last; between two records the units at x
    // interpolated (`interpolated` set) and the earlier record's index.
    static int InterpolationGetOneUnit(const HDM::CEwkDataArray& results, double x, bool projected, BPUnit& left,
                                       BPUnit& right, bool& interpolated);
    // Both sides' units from first to last.
    static bool GetBPUnitArr(const HDM::CEwkDataArray& results, double first, double last, bool projected,
                             BPUnitArray& left, BPUnitArray& right);
    // The rows of one side's units in the range, and their stations.
    bool For_GetSSATDataArr(const BPUnitArray& units, SlopeAreaArray& rows, AcGeDoubleArray& stakes) const;
};

#pragma GCC visibility pop
