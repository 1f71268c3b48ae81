// The kinds' shared table drawing.
#include "kindtables.h"
#include "commonkit/strtools.h"

#include "schedules/pages/tablepage.h"
#include "schedules/tableentity/tableentity.h"

#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"

#include <algorithm>
#include <cwchar>

namespace schedules::kinds {

// Draws one table with a row per record, column by column. Returns false with nothing drawn when
// the page has no style or the style has no columns. Rows beyond the last record are still aligned
// and offered to the hook, but stay without text.
bool DrawRecordTable(CBaseTableEntity& page, Tarvel::CStreamAcad* stream, int table, int perTable,
                     const AcGePoint3d& at, const CellTextFn& cellText, const CellHookFn& hook, bool keepOwnTraits) {
    CTableStyle* style = page.GetStyle();
    if (style == nullptr) return false;
    const int columns = style->GetColumns();
    if (columns < 1) return false;
    const int header = style->GetHeaderRows();
    const int rows = page.GetTableRows(table, perTable);
    CTableEntity entity(rows, columns);
    page.ModifyTblEntByStyle(&entity, rows, columns);
    entity.setPosition(at);
    // Starts as an empty range, so without a valid range every body row counts as blank.
    int first = 0, last = -1;
    if (!page.GetTableItemRange(table, first, last)) last = -1;
    // The range may reach past the data. With no data this gives -1, so no record is ever looked
    // up.
    last = std::min(last, page.GetDataCount() - 1);
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        for (int k = 0; header + k < rows; ++k) {
            entity.setTextAlign(header + k, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            // Maps the body row to its record, or -1 if blank. With three header rows and records
            // 20 to 24, row 3 shows record 20, row 7 record 24 and row 8 gets -1.
            const int record = first + k <= last ? first + k : -1;
            // The hook comes before the merge test below, so cells it merges are already seen
            // there.
            if (hook) hook(entity, header + k, column, *leaf, record);
            // A cell merged into the one before it keeps that cell's text.
            int firstRow = 0, firstColumn = 0;
            const bool inside = entity.isMergedCell(header + k, column, &firstRow, nullptr, &firstColumn) &&
                                (firstRow != header + k || firstColumn != column);
            // The place k + 1 starts again at 1 in each table, while the record index runs on.
            if (record >= 0 && !inside) entity.setTextString(header + k, column, cellText(record, leaf->m_type, k + 1));
        }
    }
    stream->Entity(&entity, keepOwnTraits);
    return true;
}

// For tables where a record takes two rows. Each body row gets half the style's height, so a
// record is as tall as in the other tables. The heights are set after the style is applied, so
// that they hold.
void FormatHalfRowTable(CBaseTableEntity& page, CTableEntity& table, int header, int rows, const AcGePoint3d& at) {
    page.ModifyTblEntByStyle(&table, table.numRows(), table.numColumns());
    table.setPosition(at);
    const CTableStyle* style = page.GetStyle();
    if (style == nullptr) return;
    for (int row = header; row < rows; ++row) table.setRowHeight(row, style->RowHeight() * page.GetDrawScale() * 0.5);
}

// Merges rows in pairs. With header 2 and 8 rows, a normal column joins 2-3, 4-5 and 6-7. A
// between column joins 3-4 and 5-6, half a record lower, and leaves rows 2 and 7 single.
void MergeRecordRows(CTableEntity& table, int header, int rows, int column, bool between) {
    for (int j = header; j < rows; j += 2) {
        // The limit keeps an odd last row from merging past the table's end.
        if (!between) table.mergeCells(j, std::min(j + 1, rows - 1), column, column);
        else if (j < rows - 2) table.mergeCells(j + 1, j + 2, column, column);
    }
}

// Fills two-row records after merging each column. Value d counts records within this table, m in
// the whole data.
void FillRecordRows(const CTableStyle& style, CTableEntity& table, int header, int rows, int first, int last,
                    const RecordColumns& columns) {
    for (int column = 0; column < table.numColumns(); ++column) {
        const CTableItem* leaf = style.GetColumnData(column);
        if (leaf == nullptr) continue;
        const bool between = columns.isBetween(leaf->m_type);
        MergeRecordRows(table, header, rows, column, between);
        for (int j = header; j < rows; j += 2) {
            const int d = (j - header) / 2, m = first + d;
            table.setTextAlign(j, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            if (m > last) continue;
            if (leaf->m_type == columns.numberType) {
                table.setTextString(j, column, TablePub::FormatString(d + 1.0, 0, false));
                continue;
            }
            const CString* text = columns.text(leaf->m_type, m);
            if (text == nullptr) continue;
            // A between value belongs in the gap next to its record and goes into the upper cell
            // of the merged pair. For the record at row 4, kAfter writes to row 5 and kBefore to
            // row 3. The last record has no gap after it and the first none before, so those
            // values are not drawn.
            if (!between) table.setTextString(j, column, *text);
            else if (columns.between == RecordColumns::kAfter && m < last) table.setTextString(j + 1, column, *text);
            else if (columns.between == RecordColumns::kBefore && j > header) table.setTextString(j - 1, column, *text);
        }
    }
}

void WriteSumLabel(CTableEntity& table, const CTableStyle& style, int row, int column, const wchar_t* label,
                   int rightType, int nextType) {
    table.setTextString(row, column, label);
    // Both neighbours must exist and have the expected types in this order. Otherwise the label
    // stays in its single cell and no column of data is covered.
    const CTableItem* right = column + 2 < table.numColumns() ? style.GetColumnData(column + 1) : nullptr;
    const CTableItem* next = right != nullptr ? style.GetColumnData(column + 2) : nullptr;
    if (right != nullptr && next != nullptr && right->m_type == rightType && next->m_type == nextType)
        table.mergeCells(row, row, column, column + 2);
}

// Splits the records into segments that end where closesKm is set. Neighbours share the closing
// record: flags 0,0,1,0,1 give 0-2 and 2-4. If the last record doesn't close, a start is left
// without an end and the result is false.
bool KmSegments(const std::vector<bool>& closesKm, bool byKm, CUIntArray& starts, CUIntArray& ends) {
    const int count = static_cast<int>(closesKm.size());
    if (!byKm) {
        if (count > 0) {
            starts.Add(0);
            ends.Add(static_cast<UINT>(count - 1));
        }
        return true;
    }
    // The arrays may already hold entries, so success also requires that a start was added.
    const INT_PTR before = starts.GetSize();
    if (count > 0) starts.Add(0);
    for (int i = 0; i < count; ++i) {
        if (!closesKm[i]) continue;
        ends.Add(static_cast<UINT>(i));
        if (i != count - 1) starts.Add(static_cast<UINT>(i));
    }
    return starts.GetSize() == ends.GetSize() && starts.GetSize() > before;
}

// Each segment starts a new table. KmTableRange uses the same CalcTblCount call, so both must be
// changed together.
int KmTableCount(const CUIntArray& starts, const CUIntArray& ends, int perTable) {
    int tables = 0;
    for (INT_PTR s = 0; s < starts.GetSize() && s < ends.GetSize(); ++s)
        tables += TablePub::CalcTblCount(static_cast<int>(ends[s]) - static_cast<int>(starts[s]) + 1, perTable, true);
    return tables;
}

bool KmTableRange(const CUIntArray& starts, const CUIntArray& ends, int perTable, int table, int& first, int& last) {
    // One record is shared between tables, so the step is perTable - 1 and would be zero for 1.
    if (table < 0 || perTable < 2) return false;
    int before = 0;
    for (INT_PTR s = 0; s < starts.GetSize() && s < ends.GetSize(); ++s) {
        const int start = static_cast<int>(starts[s]), end = static_cast<int>(ends[s]);
        const int tables = TablePub::CalcTblCount(end - start + 1, perTable, true);
        if (table < before + tables) {
            const int j = table - before;
            // With perTable 11 and a segment 30 to 55, j = 1 gives 40 to 50 and j = 2 gives 50 to
            // 55, cut at the segment's end.
            first = start + (perTable - 1) * j;
            last = start + std::min((perTable - 1) * (j + 1), end - start);
            return true;
        }
        before += tables;
    }
    return false;
}

bool KmPerTable(CBaseTableEntity& page, bool byKm, int& perTable) {
    // The qualified call uses the base class's count even if the page's class overrides it.
    if (!page.CBaseTableEntity::CalcUnitDataCount(perTable)) return false;
    if (byKm && page.GetDrawBorder()) --perTable;
    // Two records are the least that let a table move on past the shared one.
    return perTable > 1;
}

double NumberOf(const CString& text) {
    return TablePub::ShownNumber(text);
}

// Puts the texts in unchanged: "K1+200" and "K2+300" give "(K1+200 ~ K2+300)".
CString StakeRangeText(const CString& first, const CString& last) {
    CString text;
    text.Format(L"(%s ~ %s)", static_cast<const wchar_t*>(first), static_cast<const wchar_t*>(last));
    return text;
}

} // namespace schedules::kinds
