// What the kinds' table drawing shares: one table of a page built from the
// page's style, each data cell's text asked of the kind.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <functional>
#include <vector>

class AcGePoint3d;
class CBaseTableEntity;
class CTableEntity;
class CTableItem;
class CTableStyle;

namespace Tarvel {
class CStreamAcad;
}

namespace schedules::kinds {

// The text of record `record` in a column of `dataType`; `place` counts the
// table's records from 1.
using CellTextFn = std::function<CString(int record, int dataType, int place)>;
// What a kind does to a data cell besides its text (merges); `record` is -1
// for a row below the table's records.
using CellHookFn = std::function<void(CTableEntity& table, int row, int column, const CTableItem& leaf, int record)>;

// Table `table` of the page at the point: the page's rows and the style's
// columns formatted by the page, every data cell given its column's
// alignment, the cells of the table's records (one table row each) their
// texts (a cell merged into an earlier one keeps that one's); handed to the
// stream (keeping the table's own traits when asked). False when the style
// has no column.
bool DrawRecordTable(CBaseTableEntity& page, Tarvel::CStreamAcad* stream, int table, int perTable,
                     const AcGePoint3d& at, const CellTextFn& cellText, const CellHookFn& hook = nullptr,
                     bool keepOwnTraits = false);

// A two-row kind's table: formatted by the page over all its rows, placed
// at the point, the data rows (header to `rows` − 1) at half the style's
// row height, so a record's two rows make one style row; the sum rows
// below keep the full height.
void FormatHalfRowTable(CBaseTableEntity& page, CTableEntity& table, int header, int rows, const AcGePoint3d& at);
// A column's merges in a two-row table: each record's two rows, or, for a
// value between two records, the second row of one record with the first
// of the next (none after the last record).
void MergeRecordRows(CTableEntity& table, int header, int rows, int column, bool between);
// The records' cells of a two-row table. A kind's values between two
// records stand on the rows between a record and the next (kAfter: none
// after the table's last record) or between it and the one before
// (kBefore: none before the table's first).
struct RecordColumns {
    enum Between { kAfter, kBefore };
    int numberType;                               // the running number's column type
    Between between;                              // where the values between records stand
    std::function<bool(int type)> isBetween;      // a column of values between records
    std::function<const CString*(int type, int record)> text; // what a column shows; null for nothing
};
// Merges every column's rows (MergeRecordRows) and fills the cells of the
// records first to last: each record's rows their column's alignment, the
// running number from 1, the kind's texts.
void FillRecordRows(const CTableStyle& style, CTableEntity& table, int header, int rows, int first, int last,
                    const RecordColumns& columns);
// A sum row's label in the stake column; merged with the two columns to
// its right when they are of the two types given.
void WriteSumLabel(CTableEntity& table, const CTableStyle& style, int row, int column, const wchar_t* label,
                   int rightType, int nextType);
// The (first, last) record of every run of records paged on its own,
// appended. Without kilometres one run over all records (none without
// records);
// with them every flagged record ends a run and, unless it is the last,
// starts the next. False when the last record carries no flag.
bool KmSegments(const std::vector<bool>& closesKm, bool byKm, CUIntArray& starts, CUIntArray& ends);
// Tables of the runs at `perTable` records a table, consecutive tables of a
// run sharing a record.
int KmTableCount(const CUIntArray& starts, const CUIntArray& ends, int perTable);
// The records of table `table`: within its run, first = start + (n − 1) ×
// j, last = start + min((n − 1) × (j + 1), end − start). False past the
// last table.
bool KmTableRange(const CUIntArray& starts, const CUIntArray& ends, int perTable, int table, int& first, int& last);
// The kilometre kinds' paging, by the page's own CalcUnitDataCount and
// CalcSeperateArr: the runs of a page's rows (each row's m_kmFlag), the
// records per table (one less for the subtotal row with kilometres in a
// frame), the number of tables and the records of one.
template <class Rows> bool KmRuns(const Rows& rows, bool byKm, CUIntArray& starts, CUIntArray& ends) {
    std::vector<bool> closes;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) closes.push_back(rows[i].m_kmFlag != 0);
    return KmSegments(closes, byKm, starts, ends);
}
bool KmPerTable(CBaseTableEntity& page, bool byKm, int& perTable);
template <class Page> bool KmPagedCount(Page& page, int& tables) {
    int perTable = 0;
    CUIntArray starts, ends;
    if (!page.CalcUnitDataCount(perTable) || !page.CalcSeperateArr(starts, ends)) return false;
    tables = KmTableCount(starts, ends, perTable);
    return true;
}
template <class Page> bool KmPagedRange(Page& page, int table, int& first, int& last) {
    int perTable = 0;
    CUIntArray starts, ends;
    if (!page.CalcUnitDataCount(perTable) || !page.CalcSeperateArr(starts, ends)) return false;
    return KmTableRange(starts, ends, perTable, table, first, last);
}

// "(%s ~ %s)" of the two stake texts.
CString StakeRangeText(const CString& first, const CString& last);

} // namespace schedules::kinds

#pragma GCC visibility pop
