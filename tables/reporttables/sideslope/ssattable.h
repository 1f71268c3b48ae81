// The side slope area table (边坡面积表, bl_drawssat): for each side of the road
// and each stake of its earthwork results within a range, the fill and cut
// slope lengths (along the face or projected), the spacing to the next stake,
// the average lengths and the slope areas over it, with page totals and a
// grand total per side, in pages of the paper size's rows
// (reporttables::g_ssatRows for the left side, g_ssatRightRows for the
// right), drawn two pages a sheet on paper-size sheets.
//
// A page's used rows are counted while it is built, so stake 0 is a stake
// like any other; a sheet's second page is empty exactly when it holds no
// row.
#pragma once
#pragma GCC visibility push(default)

#include "reporttables/records/tablerows.h"
#include "reporttables/sheets/reportsheet.h"

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"
#include "roadstore/ewkfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

// One side at one stake: the fill and the cut slope length.
struct BPUnit {
    double m_dStake = 0;
    double m_dFill = 0;
    double m_dCut = 0;
};

class CSideSlopeAreaTable {
public:
    // The stake format loaded from the project's settings.
    CSideSlopeAreaTable();

    void SetPaperSize(int paper);
    // A copy of the earthwork records, in stake order.
    void SetEwkData(const HDM::CEwkDataArray& records);
    void SetRange(double start, double end);
    // Statistics kind 0 along the slope face, 1 projected; output kind 0
    // drawing, 1 word processor, 2 spreadsheet (the office export job).
    void SetKindAndOutput(int kind, int output);
    // The broken chain the stakes are written in; false (not reported) when
    // the file does not read: the stakes are then continuous.
    bool ReadBrokenChain(const CString& path);
    // Builds the pages of both sides and draws or exports them; nothing
    // without units.
    void Run();

    // The units of both sides from the range's start to its end (an
    // interpolated unit at an end between two records): the table module's
    // slope units (schedules/generators/slopeunits.h).
    void GetBPUnitArr(CArray<BPUnit, const BPUnit&>& left, CArray<BPUnit, const BPUnit&>& right) const;
    // The pages of one side's units, `rows` a page; false without units.
    static bool BuildPages(const CArray<BPUnit, const BPUnit&>& units, int rows,
                           CArray<SSATData, const SSATData&>& pages);
    // The rows a page of the paper size holds.
    static int RowsPerPage(int paper);
    // The rows of the page that hold a stake.
    static int UsedRows(const SSATData& page);

private:
    void DrawSheets();
    void DrawSheet(int sheet, int sheets, bool left, const SSATData& first, const SSATData* second, bool last);
    void FillPage(const AcGePoint3d& corner, const SSATData& page, bool closing, bool left);
    CString StakeText(double stake) const;
    CString NumberText(double value) const;

    HDM::CEwkDataArray m_records;
    double m_dStart = 0;
    double m_dEnd = 0;
    int m_nKind = 0;
    int m_nOutput = 0;
    int m_nPaperSize = 3;
    reporttables::SheetSettings m_settings;
    AcGePoint3d m_basePt;
    CString m_strTemplate;
    CString m_strClosingTemplate;
    CBrokenChain m_brokenChain;
    CStakeDimBaseSet m_stakeFormat;
};

#pragma GCC visibility pop
