// The vertical curve table (竖曲线表): one text row per grade point of a
// design grade line (its elevation, the grades and grade lengths between the
// points, its curve's elements and the straight lengths between the curves),
// and the table sheets drawn from those rows, page by page, with their frame,
// sheet box and title strip.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CBrokenChain;

namespace ZDM {
class CZdmSjgFile;
}

// The placeholder of an empty cell: the drawing skips it.
extern const wchar_t* const VCurveTableBlank;

// Appends one row per grade point to `rows` (nothing is cleared); always 1.
// Stake texts carry `stakeCode`, else the chain's road, else the main road.
// A point whose neighbouring stakes do not increase gets the placeholder in
// every field that cannot be computed, and one command-line line names it.
int BuildVCurveTableRows(const ZDM::CZdmSjgFile& grades, CStringArray& rows, CBrokenChain* chain,
                         const wchar_t* stakeCode = nullptr);

// A lightweight polyline through the points' x and y in model space.
void AddFramePolyline(const AcGePoint3dArray& points, double width, bool closed);

class CSqxTable {
public:
    // Text height and scale of the drawing, then the project's layout, else
    // the default one.
    CSqxTable();
    virtual ~CSqxTable() = default;

    void SetTableWidth(double value) { m_dTableWidth = value; }
    double GetTableWidth() const { return m_dTableWidth; }
    void SetTableHeight(double value) { m_dTableHeight = value; }
    double GetTableHeight() const { return m_dTableHeight; }
    void SetHeaderHeight(double value) { m_dHeaderHeight = value; }
    double GetHeaderHeight() const { return m_dHeaderHeight; }
    void SetRowHeight(double value) { m_dRowHeight = value; }
    double GetRowHeight() const { return m_dRowHeight; }
    void SetInsertPoint(const AcGePoint3d& value) { m_ptInsert = value; }
    AcGePoint3d GetInsertPoint() const { return m_ptInsert; }
    void SetRowsPerPage(int value) { m_nRowsPerPage = value; }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    void SetTextHeight(double value) { m_dTextHeight = value; }
    double GetTextHeight() const { return m_dTextHeight; }
    int GetColumnCount() const { return m_nColumns; }
    double GetColumnWidth(int column) const { return m_arrWidths[column]; }
    const CStringArray& GetTitles() const { return m_arrTitles; }

    void SetRows(const CStringArray& rows);
    void GetRows(CStringArray& rows) const;

    // Column lines, row lines, header and cells; 1.
    int DrawTable();
    // The frame, sheet box and title strip of one page; 1. PLINEWID is
    // restored afterwards.
    int DrawVCurveTable(const AcGePoint3d& corner, int page, int pages, const CString& range);

    bool GetCellPoint(int column, int row, AcGePoint3d& point) const;
    bool SumColumnWidths(int first, int last, double& sum) const;

    // The section "竖曲线表" of the project's settings file: false, nothing
    // changed, with fewer than four values, and (with a trace) when it gives
    // fewer than 15 widths or titles.
    bool LoadLayoutSettings();
    void SetDefaultLayout();

private:
    void DrawColumnLines();
    void DrawRowLines();
    void DrawHeader();
    void DrawCells();
    void DrawTitleLines(const CString& title, const AcGePoint3d& centre, double cellHeight);
    void DrawPageBox(const AcGePoint3d& frameCorner, double frameWidth, double frameHeight, int page, int pages,
                     const CString& range);
    void DrawTitleStrip(double left, double bottom, double frameLeft, double frameWidth);
    void CellTextPoint(int column, int row, AcGePoint3d& point) const;
    double ColumnLeft(int column) const;
    void CountRowsPerPage();

    double m_dScale = 1;
    double m_dTableWidth = 0;
    double m_dTableHeight = 0;
    double m_dHeaderHeight = 0;
    double m_dRowHeight = 0;
    AcGePoint3d m_ptInsert;
    int m_nRowsPerPage = 0;
    int m_nColumns = 0;
    double m_dTextHeight = 2.5;
    CStringArray m_arrRows;
    CStringArray m_arrTitles;
    CArray<double, double> m_arrWidths;
};

#pragma GCC visibility pop
