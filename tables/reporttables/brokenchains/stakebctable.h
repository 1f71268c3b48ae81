// The total length and broken chain stake table (总里程及断链桩号表): a road's
// start, every break of its broken chain (the numbering before and after it,
// the jump forward or back, the running totals of both and the continuous
// mileage at the break) and its end, on paper-size sheets.
//
// The rows are the start row, one row a break and the end row, in that order,
// a sheet taking as many as its paper size holds; so the end row is always
// inside the template's grid, on the last sheet.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/sheets/reportsheet.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "ge/point3d.h"
#include "mfc/cstring.h"

class CStakeAndBrokenChainTable {
public:
    // The stake format loaded from the project's settings.
    CStakeAndBrokenChainTable();

    // The road's continuous start and end stake.
    void SetRange(double start, double end);
    // Paper size index 0 (A0) to 4 (A4); A4 takes A3's template and rows.
    void SetPaperSize(int paper);
    // The road's name and stake code, for the frame records.
    void SetNames(const CString& roadName, const CString& stakeCode);
    // The breaks of the ".dl" file; false after "\n 读取断链文件:%s失败,请检查".
    bool ReadBrokenChain(const CString& path);
    // The sheets from the base point; nothing without the template or the frame.
    void Draw(const AcGePoint3d& base);

    // The rows a sheet of the paper size holds.
    static int RowsPerSheet(int paper);

private:
    // One row's nine cells from the row's first cell.
    void DrawRow(const CString (&cells)[9], const AcGePoint3d& origin) const;

    double m_dStartStake = -1e30;
    double m_dEndStake = 1e30;
    int m_nPaperSize = 2;
    CBrokenChain m_brokenChain;
    CString m_strTemplate;
    reporttables::SheetSettings m_settings;
    CStakeDimBaseSet m_stakeFormat;
    CString m_strRoadName;
    CString m_strStakeCode;
};

#pragma GCC visibility pop
