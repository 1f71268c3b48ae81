// The generator of the stake coordinate table ("逐桩坐标表", table type 9):
// for every stake of the stake list the survey coordinates of the point at
// that stake, on the centre line or at a lateral offset (right positive),
// and the road's azimuth there. The stake list is the input: handed in by
// the creating command or an update, else gathered from the natural ground
// file (data-source mode 0), the road's plan stake labels (1) or the road
// itself (its interval stakes and curve main points, any other mode).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/stkcoordtable.h"

class CRoadStake;

class CDrawStkCoordTable : public CDrawTable {
public:
    explicit CDrawStkCoordTable(const wchar_t* stakeCode = nullptr);

    ErrorCode GetDataArr() override { return GetTableData(); }
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;
    // The survey point and azimuth (radians) at a stake; false beyond the
    // road's ends (by more than the precision step) and where it has no
    // point or direction.
    bool CalZhzbAndAngle(double stake, AcGePoint3d& point, double& azimuth, const CRoadStake& road) const;

    // Metres beside the centre line, right of the road positive; within
    // 0.0001 of zero the centre line.
    double m_dOffset = 0.0;
    // The creating command's text; not read here.
    CString m_strText;
    ZZZBBArray m_rows;
    // An update gathers the stake list anew when the road's ends moved.
    int m_bUpdateAllRoad = 0;

protected:
    // The stake list when it is empty (or stale in an update of the whole
    // road), then one row per stake the road reaches: FileMissing or
    // ReadError for the ground file, EmptyTable (with the reason on the
    // command line) without a row, else Success.
    virtual ErrorCode GetTableData();
    // The stake list from the data source.
    ErrorCode GatherStakes();
};

#pragma GCC visibility pop
