// The table fills the paged word writers share: a record a table row, and
// several groups of cells side by side (stake coordinates, control points),
// the records running down the first group's rows, then the next group's.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/wordpages.h"

#include <functional>

namespace commonkit {

// Sets cells 1 to `columns` of table row `row` (from 1) to text(k) for
// cell k + 1.
inline void PutWordRow(Word::Table& table, long row, long columns, const std::function<CString(long cell)>& text) {
    for (long k = 0; k < columns; ++k) PutWordText(*table.Cell(row, k + 1)->GetRange(), text(k));
}

// Fills table row j + 1 with record first + j, cell k + 1 with its
// text(record, k) unless that reads "nil" (the template's cell stays), up to
// record count - 1, `step` before each row. Gives the table's row count.
inline INT_PTR FillWordRows(Word::Table& table, INT_PTR first, INT_PTR count,
                            const std::function<CString(INT_PTR record, long cell)>& text,
                            const std::function<void()>& step) {
    const long rows = table.GetRows()->GetCount();
    const long columns = WordRowCellCount(table, 1);
    for (long j = 0; j < rows && first + j <= count - 1; ++j) {
        step();
        for (long k = 0; k < columns; ++k) {
            const CString cell = text(first + j, k);
            if (cell == L"nil") continue;
            PutWordText(*WordRowCell(table, j + 1, k + 1), cell);
        }
    }
    return rows;
}

// Fills `groups` groups of `cells` cells in every row of a uniform table,
// group g row j holding record first + g * rows + j (cell c its
// text(record, c)), up to record count - 1, `step` after each row written.
// Gives the records a page holds (groups times the rows), or 0 when the
// table is not uniform (a template error).
inline INT_PTR FillWordGroups(Word::Table& table, INT_PTR first, INT_PTR count, long groups, long cells,
                              const std::function<CString(INT_PTR record, long cell)>& text,
                              const std::function<void()>& step) {
    if (table.GetUniform() == VARIANT_FALSE) return 0;
    const long rows = table.GetRows()->GetCount();
    for (long g = 0; g < groups; ++g)
        for (long j = 0; j < rows; ++j) {
            const INT_PTR record = first + g * rows + j;
            if (record > count - 1) return groups * rows;
            for (long c = 0; c < cells; ++c)
                PutWordText(*WordRowCell(table, j + 1, cells * g + c + 1), text(record, c));
            step();
        }
    return groups * rows;
}

} // namespace commonkit

#pragma GCC visibility pop
