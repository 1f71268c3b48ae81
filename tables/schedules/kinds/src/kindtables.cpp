// The kinds' shared table drawing.
#include "kindtables.h"

#include "schedules/pages/tablepage.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/stream.h"

#include <algorithm>

namespace schedules::kinds {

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
    int first = 0, last = -1;
    if (!page.GetTableItemRange(table, first, last)) last = -1;
    last = std::min(last, page.GetDataCount() - 1);
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        for (int k = 0; header + k < rows; ++k) {
            entity.setTextAlign(header + k, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            const int record = first + k <= last ? first + k : -1;
            if (hook) hook(entity, header + k, column, *leaf, record);
            // A cell merged into the one before it keeps that cell's text.
            int firstRow = 0, firstColumn = 0;
            const bool inside = entity.isMergedCell(header + k, column, &firstRow, nullptr, &firstColumn) &&
                                (firstRow != header + k || firstColumn != column);
            if (record >= 0 && !inside) entity.setTextString(header + k, column, cellText(record, leaf->m_type, k + 1));
        }
    }
    stream->Entity(&entity, keepOwnTraits);
    return true;
}

CString StakeRangeText(const CString& first, const CString& last) {
    CString text;
    text.Format(L"(%s ~ %s)", static_cast<const wchar_t*>(first), static_cast<const wchar_t*>(last));
    return text;
}

} // namespace schedules::kinds
