// What the kinds' table drawing shares: one table of a page built from the
// page's style, each data cell's text asked of the kind.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <functional>

class AcGePoint3d;
class CBaseTableEntity;
class CTableEntity;
class CTableItem;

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

// "(%s ~ %s)" of the two stake texts.
CString StakeRangeText(const CString& first, const CString& last);

} // namespace schedules::kinds

#pragma GCC visibility pop
