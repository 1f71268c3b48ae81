// CTablePqx: the curve elements table ("线 路 单 元 要 素 表"), one row per
// unit (line, circular curve, spiral) of a road's alignment in its order:
// type and parameters, turn, stake, coordinates and azimuth of its start,
// middle and end, and for curves the tangent intersection point, the tangent
// lengths and the chord. Drawn in pages of 30 units, each a complete table
// with its heading and footer; page k (from 0) lies k × 1.5 table widths to
// the right of the base point.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/tables/table.h"

#include "roadcore/curves/curvedata.h"

class CTablePqx : public CTable {
public:
    explicit CTablePqx(AcGePoint3d base);

    // Builds the rows from m_arrQxData and draws every page; RTNORM.
    int DrawTable() override;
    // Flags, row heights and column widths at the drawing scale.
    void InitGeometry();
    // One row of 26 comma-separated fields per unit of every record; false
    // after a record without units (a message; the rows before it stay).
    bool BuildUnitRows(CStringArray& rows);
    // Heading and footer of one page at the current base point.
    void DrawHeading(int page, int pages);
    // Rows first to last (clamped to the rows there are) into data rows 1, 2, ….
    bool FillRows(CStringArray& rows, int& first, int& last);

    CArray<HhQx::CQxData, const HhQx::CQxData&> m_arrQxData;
    int m_nScale = 1000;

private:
    AcGePoint3d m_ptFirstPage;
};

#pragma GCC visibility pop
