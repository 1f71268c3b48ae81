// The table entity "VORLTABLE": a grid of rows and columns with per-cell
// text and formats, merged cells, four line styles and one text style. It
// draws itself once into the framework's drawing stream; display, explode,
// extents and object snaps follow from that drawing. Its position is the
// top-left corner: rows run towards -Y, columns towards +X. Indices count
// from 0; statuses are eOk, eInvalidInput (bad index, count, size or
// margin: nothing changes) and eNotImplementedYet.
//
// Selection markers: kind << 24 | column << 16 | row, kind 1 a cell's
// bottom line, 2 its right line, 4 its text, 0 the outer border.
//
// Filing: the framework root's fields, then the version (1), the position,
// the sizes and margins, the text style, the row heights, the column widths,
// every cell and the four line styles. A record whose counts pass the caps
// (65,536 rows, 256 columns) or the data it holds, or with a cell whose
// range leaves the grid or does not hold the cell, fails with eInvalidInput
// and leaves the table as it was; a newer version fails with eMakeMeProxy.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/dbentity.h"

#include "db/cmcolor.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace Tarvel {
class CStreamAcad;
}

// The display of one kind of table line.
class CCurveDisplay {
public:
    explicit CCurveDisplay(const wchar_t* name = L"");
    CCurveDisplay(const CCurveDisplay&) = default;
    CCurveDisplay& operator=(const CCurveDisplay&) = default;
    bool operator==(const CCurveDisplay& other) const;

    CString m_name;
    int m_flag = 1;
    CString m_lineType = L"Continuous";
    int m_lineWeight = -3; // by default
    AcCmColor m_color;     // colour index 7
    double m_lineTypeScale = 1.0;
};

// One cell; every cell of a merged range holds the range's data and bounds.
class CTableCell {
public:
    enum TextAlign { kCenter = 0, kLeft = 1, kRight = 2 };

    CTableCell(int row = 0, int column = 0);
    CTableCell(const CTableCell&) = default;
    CTableCell& operator=(const CTableCell&) = default;
    void ForOne(const CTableCell& other) { *this = other; }
    void SetDataWithOutGuid(const CTableCell& other) { *this = other; }

    bool IsMerged() const { return IsRowMerged() || IsColumnMerged(); }
    bool IsRowMerged() const { return m_firstRow != m_lastRow; }
    bool IsColumnMerged() const { return m_firstColumn != m_lastColumn; }

    CString m_text;
    double m_textHeight = 2.5;
    AcCmColor m_textColor; // by layer
    AcDbObjectId m_textStyle;
    int m_align = kCenter;
    bool m_background = false; // filled with the background colour
    AcCmColor m_backgroundColor; // colour index 1
    bool m_header = false;
    int m_firstRow, m_lastRow, m_firstColumn, m_lastColumn;
};

class CTableEntity : public Tarvel::CDbEntity {
public:
    ACRX_DECLARE_MEMBERS(CTableEntity);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    CTableEntity(int rows = 10, int columns = 10);
    CTableEntity(const CTableEntity& other);
    CTableEntity& operator=(const CTableEntity& other);
    ~CTableEntity() override;

    // Marker kinds and their decoding.
    enum MarkerKind { kBorderMarker = 0, kHorzLineMarker = 1, kVertLineMarker = 2, kTextMarker = 4 };
    static int MakeMarker(int kind, int row, int column) { return row | (column | kind << 8) << 16; }
    static int MarkerKindOf(int marker) { return (marker >> 24) & 7; }
    static int MarkerColumnOf(int marker) { return (marker >> 16) & 0xFF; }
    static int MarkerRowOf(int marker) { return marker & 0xFFFF; }

    virtual Acad::ErrorStatus setPosition(const AcGePoint3d& position);
    virtual AcGePoint3d position() const;
    virtual int numRows() const;
    // n <= 0: eInvalidInput; more than 65,536 rows are cut to 65,536.
    virtual Acad::ErrorStatus setNumRows(int rows);
    virtual int numColumns() const;
    // n <= 0: eInvalidInput; more than 256 columns are cut to 256.
    virtual Acad::ErrorStatus setNumColumns(int columns);
    virtual double width() const;
    virtual Acad::ErrorStatus setWidth(double width);
    // 3.0 for an index outside the table.
    virtual double columnWidth(int column) const;
    // The default column width and every column.
    virtual Acad::ErrorStatus setColumnWidth(double width);
    virtual Acad::ErrorStatus setColumnWidth(int column, double width);
    virtual double height() const;
    virtual Acad::ErrorStatus setHeight(double height);
    virtual double rowHeight(int row) const;
    virtual Acad::ErrorStatus setRowHeight(double height);
    virtual Acad::ErrorStatus setRowHeight(int row, double height);
    virtual Acad::ErrorStatus setBorderLn(const CCurveDisplay& line);
    virtual CCurveDisplay borderLn() const;
    virtual Acad::ErrorStatus setHeaderLn(const CCurveDisplay& line);
    virtual CCurveDisplay headerLn() const;
    virtual Acad::ErrorStatus setDataHorzLn(const CCurveDisplay& line);
    virtual CCurveDisplay dataHorzLn() const;
    virtual Acad::ErrorStatus setDataVertLn(const CCurveDisplay& line);
    virtual CCurveDisplay dataVertLn() const;
    virtual double horzCellMargin() const;
    // 0 < margin < default column width / 2.
    virtual Acad::ErrorStatus setHorzCellMargin(double margin);
    virtual double vertCellMargin() const;
    // 0 < margin < default row height / 2.
    virtual Acad::ErrorStatus setVertCellMargin(double margin);
    // Appends the merged range's corners (as getCellVertex).
    virtual Acad::ErrorStatus getCellExtents(int row, int column, bool merged, AcGePoint3dArray& points) const;
    virtual Acad::ErrorStatus getCellVertex(int row, int column, AcGePoint3d& topLeft, AcGePoint3d& bottomLeft,
                                            AcGePoint3d& bottomRight, AcGePoint3d& topRight,
                                            bool merged) const;
    virtual Acad::ErrorStatus getTblExtents(AcGePoint3d& topLeft, AcGePoint3d& bottomLeft,
                                            AcGePoint3d& bottomRight, AcGePoint3d& topRight) const;
    virtual AcGePoint3d attachmentPoint(int row, int column) const;
    virtual Acad::ErrorStatus getTextAlign(int row, int column, CTableCell::TextAlign& align) const;
    virtual Acad::ErrorStatus setTextAlign(int row, int column, CTableCell::TextAlign align);
    virtual bool isBackgroundColorNone(int row, int column) const;
    virtual Acad::ErrorStatus setBackgroundColorNone(int row, int column, bool value);
    virtual AcCmColor backgroundColor(int row, int column) const;
    virtual Acad::ErrorStatus setBackgroundColor(int row, int column, const AcCmColor& color);
    virtual CString textString(int row, int column) const;
    // Into every cell of the merged range; the range grows to the height the
    // lines need (rows never shrink here).
    virtual Acad::ErrorStatus setTextString(int row, int column, const wchar_t* text);
    virtual double textHeight(int row, int column) const;
    virtual Acad::ErrorStatus setTextHeight(int row, int column, double height);
    virtual AcCmColor textColor(int row, int column) const;
    virtual Acad::ErrorStatus setTextColor(int row, int column, const AcCmColor& color);
    virtual Acad::ErrorStatus setIsHeader(int row, int column, bool header);
    virtual bool isHeader(int row, int column) const;
    virtual Acad::ErrorStatus insertColumns(int column, double width, int count = 1);
    // A block reaching past the last column is cut at the end.
    virtual Acad::ErrorStatus deleteColumns(int column, int count = 1);
    // More than 65,536 rows (256 columns) in all: eInvalidInput.
    virtual Acad::ErrorStatus insertRows(int row, double height, int count = 1);
    virtual Acad::ErrorStatus deleteRows(int row, int count = 1);
    // The range (clamped into the table), widened until no merged range
    // crosses its border, becomes one merged range of its top-left cell.
    virtual Acad::ErrorStatus mergeCells(int firstRow, int lastRow, int firstColumn, int lastColumn);
    virtual Acad::ErrorStatus unmergeCells(int firstRow, int lastRow, int firstColumn, int lastColumn);
    virtual bool isMergedCell(int row, int column, int* firstRow = nullptr, int* lastRow = nullptr,
                              int* firstColumn = nullptr, int* lastColumn = nullptr) const;
    // The cell under the point (a merged range's first row and column).
    virtual Acad::ErrorStatus getRowColByPoint(const AcGePoint3d& point, int& row, int& column,
                                               double tolerance) const;

    AcDbObjectId TextStyleId() const;
    void SetTextStyleId(AcDbObjectId style);
    // The cell as stored (null outside the table).
    const CTableCell* Cell(int row, int column) const;

    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override;
    bool worldDraw(AcGiWorldDraw* mode) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // By the picked part's marker: the border's, a line's or (insertion
    // mode) the cell text's position.
    Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pickPoint,
                                     const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform,
                                     AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const override;
    // One grip, the position; moving any grip moves the position.
    Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                    AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The position only: sizes and text heights stay.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // What the drawing explodes into; a single piece (the block reference
    // of the pieces) is exploded once more.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

protected:
    virtual bool DrawHorzLine(Tarvel::CStreamAcad* stream) const;
    virtual bool DrawVertLine(Tarvel::CStreamAcad* stream) const;
    virtual bool DrawOutBorder(Tarvel::CStreamAcad* stream) const;
    virtual bool DrawCustomEnt(Tarvel::CStreamAcad* stream) const;
    virtual bool FillCell(Tarvel::CStreamAcad* stream) const;
    virtual bool FillOneCell(Tarvel::CStreamAcad* stream, const CTableCell& cell, int row, int column) const;
    virtual AcGePoint3d getTextPosition(int row, int column) const;
    virtual bool StreamLine(Tarvel::CStreamAcad* stream, int marker, const AcGePoint3d& from,
                            const AcGePoint3d& to, const CCurveDisplay& line) const;

private:
    bool InTable(int row, int column) const;
    CTableCell& At(int row, int column) { return m_cells[static_cast<size_t>(column + row * m_columns)]; }
    const CTableCell& At(int row, int column) const {
        return m_cells[static_cast<size_t>(column + row * m_columns)];
    }
    // Calls the setter on every cell of the cell's merged range.
    template <class F> Acad::ErrorStatus ForRange(int row, int column, F&& set);
    void GrowForText(int row, int column);
    void CopyFrom(const CTableEntity& other);
    Acad::ErrorStatus SetLineStyle(CCurveDisplay& target, const CCurveDisplay& line);
    CCurveDisplay LineStyle(const CCurveDisplay& line) const;
    Acad::ErrorStatus MergeOrUnmerge(int firstRow, int lastRow, int firstColumn, int lastColumn, bool merge);

    // While Draw runs (nothing changes then): the running sums of the row
    // heights and column widths, and the linetypes found by name.
    struct DrawCache;
    mutable const DrawCache* m_drawCache = nullptr;
    AcDbObjectId LinetypeOf(const CCurveDisplay& line) const;

    double m_defaultColumnWidth = 20;
    double m_defaultRowHeight = 10;
    AcGePoint3d m_position;
    CCurveDisplay m_borderLn, m_headerLn, m_dataHorzLn, m_dataVertLn;
    AcDbObjectId m_textStyle;
    double m_horzMargin = 1.5;
    double m_vertMargin = 1.5;
    std::vector<double> m_rowHeights;
    std::vector<double> m_columnWidths;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<CTableCell> m_cells; // row-major
};

#pragma GCC visibility pop
