// The stake coordinate table (逐桩坐标表): for each stake of a road its
// stake text, the survey coordinates X and Y of its point (moved sideways by
// the offset, left negative) and the azimuth of the road there. The rows go
// to the run's own table file, four fields a line without blanks inside a
// field, which the office export reads back; drawn, they fill three column
// groups a sheet of the paper size (templates "bl_zzzbb_a0.dwg" to
// "bl_zzzbb_a3.dwg", A4 taking A3's).
//
// A stake without a point or a direction writes no row; the frames' stake
// ranges are those of the rows written.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablefiles.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadcore/model/roadstake.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <memory>

class CBrokenChain;

class CZzzbbTable {
public:
    // The stake format loaded from the project's settings.
    CZzzbbTable();
    ~CZzzbbTable();
    CZzzbbTable(const CZzzbbTable&) = delete;
    CZzzbbTable& operator=(const CZzzbbTable&) = delete;

    // Paper size index 0 (A0) to 4 (A4) and the rows a column group holds.
    void SetBorderType(int paper);
    // The survey point and azimuth (radians from north, clockwise, in
    // [0, 2π)) at the stake, as the schedules' stake coordinate rows find
    // them; false beyond the road's ends or without a point or direction.
    bool GetStakeCoord(double stake, AcGePoint3d& survey, double& azimuth) const;
    // "stake X Y azimuth"; false as GetStakeCoord.
    bool MakeRowText(double stake, CString& text) const;
    // The rows into the run's table file; false, after the message, when it
    // cannot be written.
    bool WriteTempFile();
    // Draws or exports the rows written; true on success.
    bool Output();
    // The sheets from the picked frame corner; false when nothing was drawn.
    bool DrawTable();
    // The top left corner of a column group's first row.
    AcGePoint3d GetGroupOrigin(const AcGePoint3d& blockCentre) const;
    // Rows from `next` into the group; `next` advances by the rows drawn.
    void DrawRows(const AcGePoint3d& origin, int& next) const;

    // The table file's path; empty before WriteTempFile.
    CString m_strDataPath;
    CRoadStake m_roadStake;
    CArray<double, double> m_stakes;
    double m_dScale = 1;
    int m_nOutputType = 0;
    int m_nRowsPerGroup = 25;
    double m_dColumnWidths[4] = {25, 25, 25, 35};
    double m_dHeaderHeight = 14.0;
    double m_dRowHeight = 7.0;
    double m_dGroupGap = 12.0;
    double m_dTextHeight = 2.5;
    double m_dOffset = 0;
    CStakeDimBaseSet m_stakeFormat;
    int m_nBorderType = 3;
    const CBrokenChain* m_pBrokenChain = nullptr;
    CString m_strMainStakeCode;
    CString m_strRoadName;

    // The rows written and the stakes they belong to.
    CStringArray m_rows;
    CArray<double, double> m_rowStakes;

private:
    double TableWidth() const;
    double ChainStake(double stake) const;
    std::unique_ptr<reporttables::CTableTempFile> m_dataFile;
};

#pragma GCC visibility pop
