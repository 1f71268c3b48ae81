// The commands "MergeCells" and "UnmergeCells": the cell structure of a drawn
// table entity edited through its own cell interface, every change of one
// run in one undo group.
#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/pages/tablepage.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/wrapperstore.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"

#include <algorithm>
#include <memory>

namespace scheduleui {
namespace {

// How far from a cell a picked point may lie.
constexpr double kCellPickTolerance = 0.001;

// The table entity of a picked road table: the first table entity among
// the page's entities, else the picked entity; false when nothing that
// passes the filter was picked or the page does not open.
bool PickRoadTable(AcDbObjectId& table) {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"VORLTABLE", 0));
    Tarvel::CAcUiPrEntity prompt(L"请选择道路表格", L"", filter.get());
    prompt.setAllowNone(false);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    Tarvel::CCivilEntity* opened = nullptr;
    if (Tarvel::openCivilEntity(opened, prompt.objectId(), AcDb::kForRead, RUNTIME_CLASS(CBaseTableEntity)) !=
            Acad::eOk ||
        opened == nullptr)
        return false;
    std::unique_ptr<Tarvel::CCivilEntity> held(opened);
    AcDbObjectIdArray entities;
    opened->GetEntityIds(entities);
    opened->Close();
    table = prompt.objectId();
    for (const AcDbObjectId& id : entities) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        const bool isTable = CTableEntity::cast(entity) != nullptr;
        entity->close();
        if (isTable) {
            table = id;
            break;
        }
    }
    return true;
}

bool AskCellPoint(const wchar_t* message, AcGePoint3d& point) {
    Tarvel::CAcUiPrPoint prompt(message, L"");
    prompt.setAllowNone(false);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    point = prompt.value();
    return true;
}

// The cell under the point; the message when there is none.
bool CellAt(const CTableEntity& table, const AcGePoint3d& point, int& row, int& column) {
    if (table.getRowColByPoint(point, row, column, kCellPickTolerance) == Acad::eOk) return true;
    acutPrintf(L"\n%.3f,%.3f 位置不正确，请查看是否在表格实体内部.", point.x, point.y);
    return false;
}

// Runs `edit` on the picked table, open for write, inside one undo group.
template <class Edit> void EditPickedTable(const Edit& edit) {
    AcDbObjectId id;
    if (!PickRoadTable(id)) return;
    CreationUndoGroup undo;
    CTableEntity* table = nullptr;
    if (acdbOpenObject(table, id, AcDb::kForWrite) != Acad::eOk || table == nullptr) {
        acutPrintf(L"\n打开失败.");
        return;
    }
    edit(*table);
    table->close();
}

} // namespace

void MergeCellsCommand() {
    EditPickedTable([](CTableEntity& table) {
        for (;;) {
            AcGePoint3d first, second;
            if (!AskCellPoint(L"点取要合并的单元格一端", first)) return;
            if (!AskCellPoint(L"点取要合并的单元格另一端", second)) return;
            int row1 = 0, column1 = 0, row2 = 0, column2 = 0;
            if (!CellAt(table, first, row1, column1) || !CellAt(table, second, row2, column2)) continue;
            if (row1 == row2 && column1 == column2) continue;
            if (table.mergeCells(std::min(row1, row2), std::max(row1, row2), std::min(column1, column2),
                                 std::max(column1, column2)) != Acad::eOk)
                acutPrintf(L"\n合并失败.");
            else
                table.recordGraphicsModified(true);
        }
    });
}

void UnmergeCellsCommand() {
    EditPickedTable([](CTableEntity& table) {
        for (;;) {
            AcGePoint3d point;
            if (!AskCellPoint(L"点取要拆分的表格", point)) return;
            int row = 0, column = 0;
            if (!CellAt(table, point, row, column)) continue;
            int firstRow = 0, lastRow = 0, firstColumn = 0, lastColumn = 0;
            if (!table.isMergedCell(row, column, &firstRow, &lastRow, &firstColumn, &lastColumn)) {
                acutPrintf(L"\n无法拆分.");
                continue;
            }
            if (firstRow == lastRow && firstColumn == lastColumn) continue;
            if (table.unmergeCells(std::min(firstRow, lastRow), std::max(firstRow, lastRow),
                                   std::min(firstColumn, lastColumn), std::max(firstColumn, lastColumn)) != Acad::eOk)
                acutPrintf(L"\n拆分失败.");
            else
                table.recordGraphicsModified(true);
        }
    });
}

} // namespace scheduleui
