// The generator of the road control point coordinate table
// ("道路控制点坐标表", table type 16). It reads no file: the table command
// fills the row list with each point's number and coordinates before the
// run; the generator gives every number the table's decimals and orders
// the rows by point number (numbers by value, then empty names, then texts;
// equal numbers keep their given order, so an update does not swap them).
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/ctrlpnttable.h"

class CCtrlPntTable : public CDrawTable {
public:
    CCtrlPntTable();

    // The rows formatted and ordered in place (they are the caller's, never
    // emptied).
    ErrorCode GetDataArr() override { return GetTableDataCtrlPntTable(); }
    // ReadError for an empty row list, else Success.
    ErrorCode GetTableDataCtrlPntTable();
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    // The page without stake code, project or source file.
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input, for either output.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;

    // Negative when point number a goes before b.
    static int ComparePointNumbers(const CString& a, const CString& b);

    CtrlPntArray m_rows;
};

#pragma GCC visibility pop
