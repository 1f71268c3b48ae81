// CTable: a simple ruled table drawn straight into model space as plain
// entities (a polyline outline, lines for the rules, single-line texts for
// the cells). It knows column widths, row heights, a top-left base point and
// the drawing's text settings, and keeps no link to what it drew. Cell (r, c)
// counts both from 0; the table grows right and down from its base point.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class AcDbEntity;

class CTable : public CObject {
public:
    // Reads the drawing's text settings: text height (2.5 when none) times
    // scale (1000 when none) / 1000, text style (the drawing's current style
    // when the named one is missing) and its width factor, dimension
    // decimals (3 when none).
    CTable();
    explicit CTable(AcGePoint3d base);
    ~CTable() override = default;

    // Outline, then the interior vertical rules left to right, then the
    // horizontal rules top to bottom. RTNORM; -3 without rows or columns,
    // -2 without rows, -1 without columns (a message each, nothing drawn).
    virtual int DrawTable();

    // One text centred in the cell; with cutNumber, TrimNumberText first. A
    // text wider than its cell (less a quarter of the text height on each
    // side) is drawn narrower, its width factor cut until it fits.
    // RTNORM; -3 when row and column are outside the table, -2 the row, -1
    // the column (a message each, nothing drawn).
    int SetCellText(int& row, int& col, CString text, bool cutNumber);
    // The cell's centre in pt; the codes of SetCellText, pt unchanged then.
    int GetCellCenter(int& row, int& col, AcGePoint3d& pt);
    // One text centred on pt (middle of its height and width).
    Acad::ErrorStatus DrawText(const AcGePoint3d& pt, const wchar_t* text, bool cutNumber);
    int DrawLine(const AcGePoint3d& from, const AcGePoint3d& to);

    // The widening area table (one row per intersection point with a
    // widened curve, a joint heading over the point columns, a total row):
    // sets the sizes for that many data rows (rows s x 7/1000 high, ten
    // columns s x 20/1000 wide at drawing scale s) and draws the grid and
    // the heading. RTNORM, else RTERROR.
    int DrawWidenAreaHead(int& dataRows);
    // Reads the "JD" rows of a widening file (the road's text file, or the
    // sheet "加宽" of a workbook when the path ends in ".xls" or ".xlsx") and
    // draws the whole table at the base point. RTNORM, else RTERROR.
    int DrawWidenAreaTable(const CString& path);

    AcDbObjectId m_textStyleId;
    double m_dWidthFactor = 1;
    CArray<double, double> m_arrColWidth;
    CArray<double, double> m_arrRowHeight;
    AcGePoint3d m_ptBase;
    int m_bVertLineFirstRow = 1;
    bool m_bVertLineLastRow = true;
    int m_nPageRows = 0;
    double m_dTextHeight = 2.5;
    int m_nDimPrec = 3;

private:
    void ReadTextSettings();
    int CheckCell(int row, int col) const;
    // The text's width factor: the style's, or less where the text would
    // not fit into `room` as a sheet's font draws it (0: any width).
    double FittingWidthFactor(const CString& text, double room) const;
    Acad::ErrorStatus AddText(const AcGePoint3d& pt, const wchar_t* text, bool cutNumber, bool middle, double room);
};

// A number text cut (not rounded) to `decimals` decimals, trailing points
// removed; -1 takes the drawing's dimension decimals. Texts that are not
// numbers or have no more decimals stay as they are.
CString TrimNumberText(CString text, int decimals);

// Appends to model space of the working database; the entity stays open.
Acad::ErrorStatus AppendToModelSpace(AcDbEntity* ent);
// The same, then closes the entity (deletes it when it was not appended).
Acad::ErrorStatus AppendAndClose(AcDbEntity* ent);

#pragma GCC visibility pop
