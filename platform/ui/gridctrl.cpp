/*
 * Holds a table of texts whose size is given by its row heights and column widths: the counts are
 * the lengths of those two vectors, and the cell matrix is resized to match them. A call with an
 * index or count out of range changes nothing and answers FALSE, 0 or an empty text. Merges are
 * kept apart from the cells, as a list of ranges that do not overlap, and each change of size
 * prunes it.
 */
#include "ui/gridctrl.h"

#include <algorithm>
#include <cstddef>

CGridCtrl::~CGridCtrl() {
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
    return CWnd::Create(L"MFCGridCtrl", L"", style, rect, parent, id);
}

BOOL CGridCtrl::SetRowCount(int rows) {
    if (rows < 0) return FALSE;
    // Resized first because GetRowCount reads this vector's length, and DropOutside relies on the
    // new count. Rows that stay keep their height.
    m_rowHeights.resize(static_cast<std::size_t>(rows), kDefaultRowHeight);
    m_cells.resize(static_cast<std::size_t>(rows));
    // Rows just added have no cells yet; without this, a column index that passes the check in
    // SetItemText would reach past the row.
    for (auto& row : m_cells)
        row.resize(m_columnWidths.size());
    m_nFixedRows = std::min(m_nFixedRows, rows);
    DropOutside();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int columns) {
    if (columns < 0) return FALSE;
    m_columnWidths.resize(static_cast<std::size_t>(columns), kDefaultColumnWidth);
    for (auto& row : m_cells)
        row.resize(m_columnWidths.size());
    m_nFixedColumns = std::min(m_nFixedColumns, columns);
    DropOutside();
    return TRUE;
}

void CGridCtrl::DropOutside() {
    const CCellRange table(0, 0, GetRowCount() - 1, GetColumnCount() - 1);
    // A range that crosses the new edge goes entirely, it is not clipped: rows 1 to 3 merged, then
    // SetRowCount(3), leaves 2 as the last row and drops the merge. With no rows or columns the
    // table itself is invalid and all merges go.
    std::erase_if(m_merged, [&](const CCellRange& range) {
        return !table.IsValid() || !table.InRange(range.GetMaxRow(), range.GetMaxCol());
    });
}

BOOL CGridCtrl::SetFixedRowCount(int rows) {
    if (rows < 0 || rows > GetRowCount()) return FALSE;
    m_nFixedRows = rows;
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int columns) {
    if (columns < 0 || columns > GetColumnCount()) return FALSE;
    m_nFixedColumns = columns;
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= GetColumnCount() || width < 0) return FALSE;
    m_columnWidths[static_cast<std::size_t>(column)] = width;
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columnWidths[static_cast<std::size_t>(column)] : 0;
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
    if (row < 0 || row >= GetRowCount() || height < 0) return FALSE;
    m_rowHeights[static_cast<std::size_t>(row)] = height;
    return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < GetRowCount() ? m_rowHeights[static_cast<std::size_t>(row)] : 0;
}

BOOL CGridCtrl::SetItemText(int row, int column, LPCTSTR text) {
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount()) return FALSE;
    m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text ? text : L"";
    return TRUE;
}

CString CGridCtrl::GetItemText(int row, int column) const {
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount()) return CString();
    return m_cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

BOOL CGridCtrl::MergeCells(const CCellRange& range) {
    if (!range.IsValid() || range.GetMaxRow() >= GetRowCount() || range.GetMaxCol() >= GetColumnCount())
        return FALSE;
    for (const CCellRange& merged : m_merged)
        if (merged.Intersects(range)) return FALSE;
    m_merged.push_back(range);
    return TRUE;
}

CCellRange CGridCtrl::GetMergedRange(int row, int column) const {
    for (const CCellRange& merged : m_merged)
        if (merged.InRange(row, column)) return merged;
    return CCellRange(row, column, row, column);
}
