// The grid control, headless: a table of text cells in rows and columns,
// the first rows and columns fixed (headings), column widths and row heights
// in pixels, and ranges of cells merged into one.
//
// A merged range shows the text of its top left cell; every cell of the
// range answers the range (GetMergedRange). Ranges that would overlap one
// already merged, or reach past the table, are refused. Changing the number
// of rows or columns drops the cells and merges that fall outside.
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"

#include "mfc/cstring.h"

#include <vector>

// A block of cells, both corners included; the default one is invalid.
class CCellRange {
public:
    CCellRange() = default;
    CCellRange(int minRow, int minCol, int maxRow, int maxCol)
        : m_nMinRow(minRow), m_nMinCol(minCol), m_nMaxRow(maxRow), m_nMaxCol(maxCol) {}

    int GetMinRow() const { return m_nMinRow; }
    int GetMinCol() const { return m_nMinCol; }
    int GetMaxRow() const { return m_nMaxRow; }
    int GetMaxCol() const { return m_nMaxCol; }
    BOOL IsValid() const { return m_nMinRow >= 0 && m_nMinCol >= 0 && m_nMaxRow >= m_nMinRow && m_nMaxCol >= m_nMinCol; }
    BOOL InRange(int row, int col) const {
        return row >= m_nMinRow && row <= m_nMaxRow && col >= m_nMinCol && col <= m_nMaxCol;
    }
    BOOL Intersects(const CCellRange& other) const {
        return m_nMinRow <= other.m_nMaxRow && other.m_nMinRow <= m_nMaxRow && m_nMinCol <= other.m_nMaxCol &&
               other.m_nMinCol <= m_nMaxCol;
    }
    bool operator==(const CCellRange&) const = default;

private:
    int m_nMinRow = -1;
    int m_nMinCol = -1;
    int m_nMaxRow = -1;
    int m_nMaxCol = -1;
};

class CGridCtrl : public CWnd {
public:
    // The default size of a new column and row, in pixels.
    static constexpr int kDefaultColumnWidth = 64;
    static constexpr int kDefaultRowHeight = 20;

    CGridCtrl() = default;
    ~CGridCtrl() override;

    // The grid window ("MFCGridCtrl") as a child of the parent.
    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_TABSTOP | WS_VISIBLE);

    BOOL SetRowCount(int rows);
    BOOL SetColumnCount(int columns);
    int GetRowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columnWidths.size()); }
    // At most the number of rows (columns); false beyond.
    BOOL SetFixedRowCount(int rows);
    BOOL SetFixedColumnCount(int columns);
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedColumns; }

    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    BOOL SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;

    // False for a cell outside the table.
    BOOL SetItemText(int row, int column, LPCTSTR text);
    // The cell's own text; "" outside the table.
    CString GetItemText(int row, int column) const;
    BOOL IsCellFixed(int row, int column) const { return row < m_nFixedRows || column < m_nFixedColumns; }

    // Merges the range into one cell; false for a range that is invalid,
    // reaches past the table or overlaps a merged one.
    BOOL MergeCells(const CCellRange& range);
    // The merged range holding the cell, or the cell alone.
    CCellRange GetMergedRange(int row, int column) const;
    // The merged ranges in the order they were merged.
    const std::vector<CCellRange>& GetMergedRanges() const { return m_merged; }

private:
    void DropOutside();

    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    std::vector<std::vector<CString>> m_cells; // [row][column]
    std::vector<CCellRange> m_merged;
    int m_nFixedRows = 0;
    int m_nFixedColumns = 0;
};

#pragma GCC visibility pop
