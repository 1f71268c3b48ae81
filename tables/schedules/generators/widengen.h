// The generator of the pavement widening table ("路面加宽表", table type
// 15): one row per curve line of the widening list (a text file, or the
// sheet "加宽" of a workbook named ".xls") that holds "JD": name, stake,
// radius, widening, curve and transition lengths, the total widening
// length and the widened area. A line whose area is not defined (a
// transition shorter than its widening, or no radius) gets an empty area
// cell and a note on the command line.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/widentable.h"

class CDrawWidenTable : public CDrawTable {
public:
    CDrawWidenTable();

    // Empties the rows and the stake list, then GetTableDataWidenTable.
    ErrorCode GetDataArr() override;
    // FileMissing, ReadError (a text file that cannot be read says
    // "\n读文件错误!"), EmptyTable without a line giving a row, else Success.
    ErrorCode GetTableDataWidenTable();
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    // The page, keeping no style id.
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;

    RoadWidenArray m_rows;
};

#pragma GCC visibility pop
