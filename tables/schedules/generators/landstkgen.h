// The generator of the land-use table ("占地面积表", table type 4): one row
// per land acquisition stake with the distances to the land boundary on
// both sides, the area since the previous stake and the boundary points in
// survey coordinates. Data-get type 0 reads the road's ".zdmj" result file;
// type 1 saves the caller's rows to it (with `m_bSaveFile`); any other type
// takes the caller's rows and finds their boundary points on the centre
// line. The rows shown are a formatted copy: the caller's rows are never
// converted, so a second run gives the same coordinates.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/landstktable.h"

class CDrawLandStkTable : public CDrawTable {
public:
    explicit CDrawLandStkTable(const wchar_t* stakeCode = nullptr);

    // GetTableDataLandStkTable; Success without rows becomes NoData after
    // "桩号数为0, 不绘制!!!" (a message box with m_bShowMsg, else the
    // command line).
    ErrorCode GetDataArr() override;
    ErrorCode GetTableDataLandStkTable();
    int GetDataCount() override { return static_cast<int>(m_arrShown.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input, for either output.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;

    // The areas a page shows (rows first + 1 to last) with that precision.
    static bool GetSumData(const ZDMJBArray& rows, int first, int last, int precision, ZDMJB_STRUCT& total);

    // The rows: read from the file (type 0) or the caller's.
    ZDMJBArray m_arrZdmjb;
    // The rows as the table shows them (numbers formatted, survey coordinates).
    ZDMJBArray m_arrShown;
    int m_bSaveFile = 0;
    int m_bUpdateAllRoad = 0;

protected:
    // A message box with m_bShowMsg, else a command-line line.
    void Tell(const wchar_t* text) const;
    // The boundary points of the rows from the road's centre line.
    void ComputeBoundaryPoints(ZDMJBArray& rows) const;
    // The caller's rows to the result file; the file joins the project once
    // it is written.
    void SaveRows();
};

#pragma GCC visibility pop
