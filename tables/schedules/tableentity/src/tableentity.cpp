// The table entity: its grid, merged ranges, texts, drawing and filing.
#include "schedules/tableentity/tableentity.h"

#include "schedules/tablepub/tablepub.h"

#include "dbframe/explodestream.h"
#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbhatch.h"
#include "ge/matrix3d.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Keeps a table as a grid of cells stored row by row in one vector, with row heights and column
// widths in vectors of their own. Each cell carries the bounds of its merged range and a copy of
// that range's content, so edits write the whole range and a query may start at any of its cells.
// Inserting, deleting and resizing must keep cells, sizes, counts and bounds in step. Draw turns
// the grid into lines, border, fills and texts on a stream, which explode uses too; snapping
// decodes the markers set while drawing. Filing writes and reads one fixed order.
ACRX_DXF_DEFINE_MEMBERS(CTableEntity, CDbEntity, 23, 3, 3965, VORLTABLE,
                        "\"schedules\"\nThe road schedules module draws this table.")

namespace {

// The parts of a cell text, split at "\n" with empty parts kept, each
// right-trimmed of "\r".
std::vector<CString> TableTextLines(const CString& text) {
    std::vector<CString> lines;
    int start = 0;
    // Cuts one line per pass, so "a\r\n\nb" gives "a", "" and "b". Empty text still gives one
    // empty line: the result has at least one entry, and FillOneCell relies on that when it
    // subtracts 1 from the unsigned size.
    while (true) {
        const int end = text.Find(L'\n', start);
        CString line = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        line.TrimRight(L'\r');
        lines.push_back(line);
        if (end < 0) break;
        start = end + 1;
    }
    return lines;
}

CCurveDisplay TableLineOfColour(int index) {
    CCurveDisplay line;
    line.m_color.setColorIndex(static_cast<Adesk::UInt16>(index));
    return line;
}

// The order of the four values is the file format and must match ReadTableLine. Name and flag are
// not written; dwgInFields carries them over from the entity that is being read into.
void WriteTableLine(AcDbDwgFiler* filer, const CCurveDisplay& line) {
    filer->writeUInt32(line.m_color.color());
    filer->writeString(static_cast<const wchar_t*>(line.m_lineType));
    filer->writeInt32(line.m_lineWeight);
    filer->writeDouble(line.m_lineTypeScale);
}

// Read errors are not checked here: dwgInFields looks at the filer's status once all four lines
// are in. The weight passes through an Adesk::Int32 because that is the type the filer fills.
void ReadTableLine(AcDbDwgFiler* filer, CCurveDisplay& line) {
    Adesk::UInt32 color = 0;
    filer->readUInt32(&color);
    line.m_color.setColor(color);
    TablePub::ReadFilerString(filer, line.m_lineType);
    Adesk::Int32 weight = line.m_lineWeight;
    filer->readInt32(&weight);
    line.m_lineWeight = weight;
    filer->readDouble(&line.m_lineTypeScale);
}

} // namespace

// ---------------------------------------------------------------------------
// Line displays and cells

struct CTableEntity::DrawCache {
    // Starts with one 0.0 and so has one entry more than there are rows: heights 3 and 5 give 0,
    // 3, 8. The last entry is the full height, which the bottom edge of the last row needs.
    std::vector<double> rowSums{0.0};    // rowSums[i]: heights of rows 0 .. i - 1
    std::vector<double> columnSums{0.0}; // the same for the column widths
    // Linetype names already looked up during this draw, with their IDs. It is mutable so that
    // LinetypeOf can add to it even through a const cache.
    mutable std::vector<std::pair<CString, AcDbObjectId>> linetypes;
};

CCurveDisplay::CCurveDisplay(const wchar_t* name) : m_name(name != nullptr ? name : L"") {
    m_color.setColorIndex(7);
}

// Name and flag count as well, so two lines that draw alike can still differ. The scale is
// compared exactly, without a tolerance.
bool CCurveDisplay::operator==(const CCurveDisplay& other) const {
    return m_name == other.m_name && m_flag == other.m_flag && m_lineType == other.m_lineType &&
           m_lineWeight == other.m_lineWeight && m_color.color() == other.m_color.color() &&
           m_lineTypeScale == other.m_lineTypeScale;
}

// First and last are equal in both directions, which is what an unmerged cell looks like: a range
// of just itself. Colour index 256 is ByLayer and 1 is red.
CTableCell::CTableCell(int row, int column)
    : m_firstRow(row), m_lastRow(row), m_firstColumn(column), m_lastColumn(column) {
    m_textColor.setColorIndex(256);
    m_backgroundColor.setColorIndex(1);
}

// ---------------------------------------------------------------------------
// Construction

CTableEntity::CTableEntity(int rows, int columns)
    : m_borderLn(TableLineOfColour(6)), m_headerLn(TableLineOfColour(3)), m_dataHorzLn(TableLineOfColour(3)),
      m_dataVertLn(TableLineOfColour(3)) {
    // Sizes out of range are pulled in, not refused: 0 rows make 1, and the upper limits bound how
    // many cells are allocated.
    rows = std::clamp(rows, 1, kMaxRows);
    columns = std::clamp(columns, 1, kMaxColumns);
    m_rows = rows;
    m_columns = columns;
    m_rowHeights.assign(static_cast<size_t>(rows), m_defaultRowHeight);
    m_columnWidths.assign(static_cast<size_t>(columns), m_defaultColumnWidth);
    // Filled row by row. The rest of the code counts on this order, for example when it inserts or
    // erases whole rows at row * m_columns.
    m_cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) m_cells.emplace_back(r, c);
}

// Builds a valid 1 by 1 table first and then overwrites it. The base class part is newly made, not
// copied from the other table.
CTableEntity::CTableEntity(const CTableEntity& other) : CTableEntity(1, 1) {
    CopyFrom(other);
}

CTableEntity& CTableEntity::operator=(const CTableEntity& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

CTableEntity::~CTableEntity() = default;

// Copies the table's own fields and leaves the base class part alone. dwgInFields depends on that:
// it has already read the base part into this object when it calls here. m_drawCache is left out
// too, since it points at a local variable of a running Draw.
void CTableEntity::CopyFrom(const CTableEntity& other) {
    m_defaultColumnWidth = other.m_defaultColumnWidth;
    m_defaultRowHeight = other.m_defaultRowHeight;
    m_position = other.m_position;
    m_borderLn = other.m_borderLn;
    m_headerLn = other.m_headerLn;
    m_dataHorzLn = other.m_dataHorzLn;
    m_dataVertLn = other.m_dataVertLn;
    m_textStyle = other.m_textStyle;
    m_horzMargin = other.m_horzMargin;
    m_vertMargin = other.m_vertMargin;
    m_rowHeights = other.m_rowHeights;
    m_columnWidths = other.m_columnWidths;
    m_rows = other.m_rows;
    m_columns = other.m_columns;
    m_cells = other.m_cells;
}

bool CTableEntity::InTable(int row, int column) const {
    return row >= 0 && row < m_rows && column >= 0 && column < m_columns;
}

// Null outside the grid. The pointer leads into the cell vector, so it goes stale once rows or
// columns are added or removed.
const CTableCell* CTableEntity::Cell(int row, int column) const {
    assertReadEnabled();
    return InTable(row, column) ? &At(row, column) : nullptr;
}

AcDbObjectId CTableEntity::TextStyleId() const {
    assertReadEnabled();
    return m_textStyle;
}

void CTableEntity::SetTextStyleId(AcDbObjectId style) {
    assertWriteEnabled();
    m_textStyle = style;
}

// ---------------------------------------------------------------------------
// Position, counts and sizes

Acad::ErrorStatus CTableEntity::setPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

AcGePoint3d CTableEntity::position() const {
    assertReadEnabled();
    return m_position;
}

int CTableEntity::numRows() const {
    assertReadEnabled();
    return m_rows;
}

int CTableEntity::numColumns() const {
    assertReadEnabled();
    return m_columns;
}

// Zero and negative counts are refused, but a count above the limit is silently cut to it and
// still returns eOk.
Acad::ErrorStatus CTableEntity::setNumRows(int rows) {
    assertWriteEnabled();
    if (rows <= 0) return Acad::eInvalidInput;
    rows = std::min(rows, kMaxRows);
    if (rows == m_rows) return Acad::eOk;
    if (rows > m_rows) {
        // With cells stored row by row, new rows simply go on the end and the existing cells keep
        // their places.
        m_cells.reserve(static_cast<size_t>(rows) * static_cast<size_t>(m_columns));
        for (int r = m_rows; r < rows; ++r)
            for (int c = 0; c < m_columns; ++c) m_cells.emplace_back(r, c);
    } else {
        // Dropping the tail removes the lower rows. Ranges that reached into them are cut: one
        // over rows 2 to 5 ends at row 3 when 4 rows remain. First rows need no change, as a
        // surviving cell's range begins at or above the cell.
        m_cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(m_columns));
        for (CTableCell& cell : m_cells) cell.m_lastRow = std::min(cell.m_lastRow, rows - 1);
    }
    m_rowHeights.resize(static_cast<size_t>(rows), m_defaultRowHeight);
    m_rows = rows;
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::setNumColumns(int columns) {
    assertWriteEnabled();
    if (columns <= 0) return Acad::eInvalidInput;
    columns = std::min(columns, kMaxColumns);
    if (columns == m_columns) return Acad::eOk;
    // The column count is the stride of the storage, so a new one moves the cells of every row but
    // the first. The grid is rebuilt aside, because At needs the old cells and the old m_columns
    // until the swap.
    std::vector<CTableCell> cells;
    cells.reserve(static_cast<size_t>(m_rows) * static_cast<size_t>(columns));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < columns; ++c) {
            if (c < m_columns) {
                CTableCell cell = At(r, c);
                cell.m_lastColumn = std::min(cell.m_lastColumn, columns - 1);
                cells.push_back(cell);
            } else {
                cells.emplace_back(r, c);
            }
        }
    m_cells.swap(cells);
    m_columnWidths.resize(static_cast<size_t>(columns), m_defaultColumnWidth);
    m_columns = columns;
    return Acad::eOk;
}

namespace {

// The row heights or the column widths: a size at an index (3.0 outside),
// one total spread evenly, one size for all, one size at an index.
double TableSizeAt(const std::vector<double>& sizes, int index) {
    return index >= 0 && index < static_cast<int>(sizes.size()) ? sizes[static_cast<size_t>(index)] : 3.0;
}

// The total is shared out equally, whatever the sizes were before: 12 over 4 columns makes each 3.
// The default size for later rows or columns stays as it was.
Acad::ErrorStatus SpreadTableSizes(std::vector<double>& sizes, double total) {
    if (total <= 0 || sizes.empty()) return Acad::eInvalidInput;
    std::fill(sizes.begin(), sizes.end(), total / static_cast<double>(sizes.size()));
    return Acad::eOk;
}

// The size also becomes the default, which rows or columns added later by setNumRows and
// setNumColumns take and against which the margins are checked.
Acad::ErrorStatus SetAllTableSizes(std::vector<double>& sizes, double& fallback, double size) {
    if (size <= 0) return Acad::eInvalidInput;
    fallback = size;
    std::fill(sizes.begin(), sizes.end(), size);
    return Acad::eOk;
}

Acad::ErrorStatus SetTableSizeAt(std::vector<double>& sizes, int index, double size) {
    if (size <= 0 || index < 0 || index >= static_cast<int>(sizes.size())) return Acad::eInvalidInput;
    sizes[static_cast<size_t>(index)] = size;
    return Acad::eOk;
}

} // namespace

double CTableEntity::width() const {
    assertReadEnabled();
    return std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
}

Acad::ErrorStatus CTableEntity::setWidth(double width) {
    assertWriteEnabled();
    return SpreadTableSizes(m_columnWidths, width);
}

double CTableEntity::columnWidth(int column) const {
    assertReadEnabled();
    return TableSizeAt(m_columnWidths, column);
}

Acad::ErrorStatus CTableEntity::setColumnWidth(double width) {
    assertWriteEnabled();
    return SetAllTableSizes(m_columnWidths, m_defaultColumnWidth, width);
}

Acad::ErrorStatus CTableEntity::setColumnWidth(int column, double width) {
    assertWriteEnabled();
    return SetTableSizeAt(m_columnWidths, column, width);
}

double CTableEntity::height() const {
    assertReadEnabled();
    return std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
}

Acad::ErrorStatus CTableEntity::setHeight(double height) {
    assertWriteEnabled();
    return SpreadTableSizes(m_rowHeights, height);
}

double CTableEntity::rowHeight(int row) const {
    assertReadEnabled();
    return TableSizeAt(m_rowHeights, row);
}

Acad::ErrorStatus CTableEntity::setRowHeight(double height) {
    assertWriteEnabled();
    return SetAllTableSizes(m_rowHeights, m_defaultRowHeight, height);
}

Acad::ErrorStatus CTableEntity::setRowHeight(int row, double height) {
    assertWriteEnabled();
    return SetTableSizeAt(m_rowHeights, row, height);
}

// ---------------------------------------------------------------------------
// Line styles and margins

Acad::ErrorStatus CTableEntity::SetLineStyle(CCurveDisplay& target, const CCurveDisplay& line) {
    assertWriteEnabled();
    target = line;
    return Acad::eOk;
}

CCurveDisplay CTableEntity::LineStyle(const CCurveDisplay& line) const {
    assertReadEnabled();
    return line;
}

Acad::ErrorStatus CTableEntity::setBorderLn(const CCurveDisplay& line) {
    return SetLineStyle(m_borderLn, line);
}

CCurveDisplay CTableEntity::borderLn() const {
    return LineStyle(m_borderLn);
}

Acad::ErrorStatus CTableEntity::setHeaderLn(const CCurveDisplay& line) {
    return SetLineStyle(m_headerLn, line);
}

CCurveDisplay CTableEntity::headerLn() const {
    return LineStyle(m_headerLn);
}

Acad::ErrorStatus CTableEntity::setDataHorzLn(const CCurveDisplay& line) {
    return SetLineStyle(m_dataHorzLn, line);
}

CCurveDisplay CTableEntity::dataHorzLn() const {
    return LineStyle(m_dataHorzLn);
}

Acad::ErrorStatus CTableEntity::setDataVertLn(const CCurveDisplay& line) {
    return SetLineStyle(m_dataVertLn, line);
}

CCurveDisplay CTableEntity::dataVertLn() const {
    return LineStyle(m_dataVertLn);
}

double CTableEntity::horzCellMargin() const {
    assertReadEnabled();
    return m_horzMargin;
}

Acad::ErrorStatus CTableEntity::setHorzCellMargin(double margin) {
    assertWriteEnabled();
    // Measured against the default width, not the width of a particular column: a default of 20
    // allows margins below 10. In this negated form a NaN is refused as well, since its
    // comparisons are false.
    if (!(margin > 0 && margin < m_defaultColumnWidth / 2)) return Acad::eInvalidInput;
    m_horzMargin = margin;
    return Acad::eOk;
}

double CTableEntity::vertCellMargin() const {
    assertReadEnabled();
    return m_vertMargin;
}

Acad::ErrorStatus CTableEntity::setVertCellMargin(double margin) {
    assertWriteEnabled();
    // Existing rows do not change here. The new margin counts the next time setTextString checks
    // whether a row is high enough.
    if (!(margin > 0 && margin < m_defaultRowHeight / 2)) return Acad::eInvalidInput;
    m_vertMargin = margin;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Geometry of cells

Acad::ErrorStatus CTableEntity::getCellVertex(int row, int column, AcGePoint3d& topLeft, AcGePoint3d& bottomLeft,
                                              AcGePoint3d& bottomRight, AcGePoint3d& topRight,
                                              bool merged) const {
    // With merged set, any cell of a range gives the corners of the whole range; otherwise the
    // cell's own box comes back, even from inside a range. On failure the four points are left
    // untouched.
    assertReadEnabled();
    if (!InTable(row, column)) return Acad::eInvalidInput;
    const CTableCell& cell = At(row, column);
    const int r1 = merged ? cell.m_firstRow : row, r2 = merged ? cell.m_lastRow : row;
    const int c1 = merged ? cell.m_firstColumn : column, c2 = merged ? cell.m_lastColumn : column;
    // Adds up the first count sizes. While Draw runs, the running totals are ready and this is one
    // lookup; at other times it adds them anew, since there is no cache that an edit could leave
    // outdated.
    const auto sum = [](const std::vector<double>& sizes, const std::vector<double>* sums, int count) {
        count = std::clamp(count, 0, static_cast<int>(sizes.size()));
        if (sums != nullptr) return (*sums)[static_cast<size_t>(count)];
        return std::accumulate(sizes.begin(), sizes.begin() + count, 0.0);
    };
    const std::vector<double>* rowSums = m_drawCache != nullptr ? &m_drawCache->rowSums : nullptr;
    const std::vector<double>* columnSums = m_drawCache != nullptr ? &m_drawCache->columnSums : nullptr;
    // An edge is the position plus all sizes before it. With x = 100 and widths 10, 20, 30, column
    // 1 runs from 100 + 10 = 110 to 100 + 30 = 130; the + 1 on the last index takes in the column
    // itself.
    const double left = m_position.x + sum(m_columnWidths, columnSums, c1);
    const double right = m_position.x + sum(m_columnWidths, columnSums, c2 + 1);
    // Rows run downwards from the position, so heights are subtracted from y.
    const double top = m_position.y - sum(m_rowHeights, rowSums, r1);
    const double bottom = m_position.y - sum(m_rowHeights, rowSums, r2 + 1);
    topLeft.set(left, top, m_position.z);
    bottomLeft.set(left, bottom, m_position.z);
    bottomRight.set(right, bottom, m_position.z);
    topRight.set(right, top, m_position.z);
    return Acad::eOk;
}

// The unnamed flag has no effect: the corners are those of the merged range. They are added after
// whatever the array already holds, in the order top left, bottom left, bottom right, top right.
Acad::ErrorStatus CTableEntity::getCellExtents(int row, int column, bool, AcGePoint3dArray& points) const {
    AcGePoint3d tl, bl, br, tr;
    if (getCellVertex(row, column, tl, bl, br, tr, true) != Acad::eOk) return Acad::eInvalidInput;
    points.append(tl);
    points.append(bl);
    points.append(br);
    points.append(tr);
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::getTblExtents(AcGePoint3d& topLeft, AcGePoint3d& bottomLeft,
                                              AcGePoint3d& bottomRight, AcGePoint3d& topRight) const {
    assertReadEnabled();
    const double w = width(), h = height();
    topLeft = m_position;
    bottomLeft = m_position - AcGeVector3d(0, h, 0);
    bottomRight = bottomLeft + AcGeVector3d(w, 0, 0);
    topRight = m_position + AcGeVector3d(w, 0, 0);
    return Acad::eOk;
}

// The point lies at mid-height of the merged range, inset by the horizontal margin for left and
// right alignment. The origin stands for a cell outside the grid and for an alignment value that
// is none of the three, which can occur because dwgInFields takes the number as it comes.
AcGePoint3d CTableEntity::getTextPosition(int row, int column) const {
    AcGePoint3d tl, bl, br, tr;
    if (getCellVertex(row, column, tl, bl, br, tr, true) != Acad::eOk) return AcGePoint3d::kOrigin;
    switch (At(row, column).m_align) {
    case CTableCell::kCenter: return tl + (br - tl) / 2;
    case CTableCell::kLeft: return tl + (bl - tl) / 2 + AcGeVector3d(m_horzMargin, 0, 0);
    case CTableCell::kRight: return tr + (br - tr) / 2 - AcGeVector3d(m_horzMargin, 0, 0);
    default: return AcGePoint3d::kOrigin;
    }
}

AcGePoint3d CTableEntity::attachmentPoint(int row, int column) const {
    assertReadEnabled();
    return getTextPosition(row, column);
}

Acad::ErrorStatus CTableEntity::getRowColByPoint(const AcGePoint3d& point, int& row, int& column,
                                                 double tolerance) const {
    assertReadEnabled();
    AcGePoint3d tl, bl, br, tr;
    getTblExtents(tl, bl, br, tr);
    if (point.x < tl.x - tolerance || point.x > br.x + tolerance || point.y > tl.y + tolerance ||
        point.y < br.y - tolerance)
        return Acad::eInvalidInput;
    int foundRow = -1, foundColumn = -1;
    // Taking the tolerance off gives a point near a shared line to the upper row: with heights 5
    // and 5 and tolerance 0.5, a point 5 below the top becomes 4.5, and the first sum, 5, exceeds
    // it. A point slightly above the top edge also lands in row 0.
    const double down = std::fabs(point.y - m_position.y) - tolerance;
    double sum = 0;
    for (int i = 0; i < m_rows; ++i) {
        sum += m_rowHeights[static_cast<size_t>(i)];
        if (sum > down) {
            foundRow = i;
            break;
        }
    }
    const double across = point.x - m_position.x - tolerance;
    sum = 0;
    for (int j = 0; j < m_columns; ++j) {
        sum += m_columnWidths[static_cast<size_t>(j)];
        if (sum > across) {
            foundColumn = j;
            break;
        }
    }
    // With no tolerance, a point exactly on the bottom or right edge passes the outer test, but no
    // sum exceeds its distance, so it ends here. The outputs have not been written at that stage.
    if (foundRow < 0 || foundColumn < 0) return Acad::eInvalidInput;
    const CTableCell& cell = At(foundRow, foundColumn);
    // Inside a merged range the answer is its top left cell, not the cell under the point.
    row = cell.m_firstRow;
    column = cell.m_firstColumn;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Cells

template <class F> Acad::ErrorStatus CTableEntity::ForRange(int row, int column, F&& set) {
    // The common path of the cell setters. A value given for one cell goes to all cells of its
    // merged range, which keeps their copies alike, so the getters can read whichever cell is
    // asked for.
    assertWriteEnabled();
    if (!InTable(row, column)) return Acad::eInvalidInput;
    // A copy, not a reference: the callback writes to this same cell inside the loop, and the loop
    // limits must not depend on that.
    const CTableCell range = At(row, column);
    for (int r = range.m_firstRow; r <= range.m_lastRow; ++r)
        for (int c = range.m_firstColumn; c <= range.m_lastColumn; ++c)
            if (InTable(r, c)) set(At(r, c));
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::getTextAlign(int row, int column, CTableCell::TextAlign& align) const {
    assertReadEnabled();
    if (!InTable(row, column)) return Acad::eInvalidInput;
    align = static_cast<CTableCell::TextAlign>(At(row, column).m_align);
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::setTextAlign(int row, int column, CTableCell::TextAlign align) {
    return ForRange(row, column, [align](CTableCell& cell) { cell.m_align = align; });
}

bool CTableEntity::isBackgroundColorNone(int row, int column) const {
    assertReadEnabled();
    // Returns the flag on which FillOneCell paints the background, so true goes with a painted
    // cell. Outside the grid the answer is true as well.
    return InTable(row, column) ? At(row, column).m_background : true;
}

Acad::ErrorStatus CTableEntity::setBackgroundColorNone(int row, int column, bool value) {
    return ForRange(row, column, [value](CTableCell& cell) { cell.m_background = value; });
}

AcCmColor CTableEntity::backgroundColor(int row, int column) const {
    assertReadEnabled();
    return InTable(row, column) ? At(row, column).m_backgroundColor : AcCmColor();
}

Acad::ErrorStatus CTableEntity::setBackgroundColor(int row, int column, const AcCmColor& color) {
    return ForRange(row, column, [&color](CTableCell& cell) { cell.m_backgroundColor = color; });
}

CString CTableEntity::textString(int row, int column) const {
    assertReadEnabled();
    return InTable(row, column) ? At(row, column).m_text : CString();
}

Acad::ErrorStatus CTableEntity::setTextString(int row, int column, const wchar_t* text) {
    const CString value = text != nullptr ? text : L"";
    if (Acad::ErrorStatus es = ForRange(row, column, [&value](CTableCell& cell) { cell.m_text = value; });
        es != Acad::eOk)
        return es;
    // ForRange has already refused cells outside the grid, so GrowForText can index without a
    // check of its own.
    GrowForText(row, column);
    return Acad::eOk;
}

// Raises the rows of the range until the text fits, and does not lower them. Lines are half a text
// height apart: two lines of 2.5 with a margin of 1 need 5 + 1.25 + 2 = 8.25. A merged range keeps
// its proportions: rows of 3 and 5 that need 16 are doubled to 6 and 10.
void CTableEntity::GrowForText(int row, int column) {
    const CTableCell& range = At(row, column);
    const CTableCell& topLeft = At(range.m_firstRow, range.m_firstColumn);
    const double lines = static_cast<double>(TableTextLines(topLeft.m_text).size());
    const double h = topLeft.m_textHeight;
    const double needed = lines * h + 0.5 * h * (lines - 1) + 2 * m_vertMargin;
    double sum = 0;
    for (int r = range.m_firstRow; r <= range.m_lastRow; ++r) sum += m_rowHeights[static_cast<size_t>(r)];
    // Besides the case where the text fits already, this stops a zero sum from reaching the
    // division below.
    if (sum <= 0 || sum >= needed) return;
    for (int r = range.m_firstRow; r <= range.m_lastRow; ++r) m_rowHeights[static_cast<size_t>(r)] *= needed / sum;
}

double CTableEntity::textHeight(int row, int column) const {
    assertReadEnabled();
    return InTable(row, column) ? At(row, column).m_textHeight : 2.5;
}

// Rows do not grow here, just in setTextString. To have a row fit taller text, set the height
// before the text.
Acad::ErrorStatus CTableEntity::setTextHeight(int row, int column, double height) {
    return ForRange(row, column, [height](CTableCell& cell) { cell.m_textHeight = height; });
}

AcCmColor CTableEntity::textColor(int row, int column) const {
    assertReadEnabled();
    return InTable(row, column) ? At(row, column).m_textColor : AcCmColor();
}

Acad::ErrorStatus CTableEntity::setTextColor(int row, int column, const AcCmColor& color) {
    return ForRange(row, column, [&color](CTableCell& cell) { cell.m_textColor = color; });
}

Acad::ErrorStatus CTableEntity::setIsHeader(int row, int column, bool header) {
    return ForRange(row, column, [header](CTableCell& cell) { cell.m_header = header; });
}

bool CTableEntity::isHeader(int row, int column) const {
    assertReadEnabled();
    return InTable(row, column) && At(row, column).m_header;
}

// ---------------------------------------------------------------------------
// Inserting and deleting rows and columns

Acad::ErrorStatus CTableEntity::insertRows(int row, double height, int count) {
    assertWriteEnabled();
    // A row equal to m_rows is allowed and appends at the end. The limit is tested by subtraction
    // because m_rows + count could overflow for a huge count.
    if (row < 0 || row > m_rows || count < 1 || height <= 0 || count > kMaxRows - m_rows)
        return Acad::eInvalidInput;
    // Bounds move before the new cells exist. With 2 rows inserted at row 2, a range over rows 1
    // to 3 becomes 1 to 5 and so stretches over them, while one over rows 2 to 3 moves whole to 4
    // to 5.
    for (CTableCell& cell : m_cells) {
        if (cell.m_firstRow >= row) cell.m_firstRow += count;
        if (cell.m_lastRow >= row) cell.m_lastRow += count;
    }
    m_rowHeights.insert(m_rowHeights.begin() + row, static_cast<size_t>(count), height);
    // Collected aside, because inserting into m_cells would move the cells that above points at.
    std::vector<CTableCell> added;
    added.reserve(static_cast<size_t>(count) * static_cast<size_t>(m_columns));
    for (int i = row; i < row + count; ++i)
        for (int c = 0; c < m_columns; ++c) {
            // The bounds above are already shifted, so reaching row + count means the range went
            // on past the insertion point. New cells then join it as full copies. In the example 5
            // >= 4 joins, while a range over rows 0 to 1 stays at 1 and gets plain cells below it.
            const CTableCell* above = row > 0 ? &At(row - 1, c) : nullptr;
            if (above != nullptr && above->IsRowMerged() && above->m_lastRow >= row + count) added.push_back(*above);
            else added.emplace_back(i, c);
        }
    m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_columns, added.begin(), added.end());
    m_rows += count;
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::insertColumns(int column, double width, int count) {
    assertWriteEnabled();
    if (column < 0 || column > m_columns || count < 1 || width <= 0 || count > kMaxColumns - m_columns)
        return Acad::eInvalidInput;
    // The same shift as in insertRows, with columns: ranges across the insertion point grow, those
    // to its right move.
    for (CTableCell& cell : m_cells) {
        if (cell.m_firstColumn >= column) cell.m_firstColumn += count;
        if (cell.m_lastColumn >= column) cell.m_lastColumn += count;
    }
    m_columnWidths.insert(m_columnWidths.begin() + column, static_cast<size_t>(count), width);
    const int columns = m_columns + count;
    // A wider row changes the stride, so all rows are rebuilt: old cells left of the gap, new
    // ones, old cells right of it. At keeps using the old m_columns until the swap is done.
    std::vector<CTableCell> cells;
    cells.reserve(static_cast<size_t>(m_rows) * static_cast<size_t>(columns));
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < column; ++c) cells.push_back(At(r, c));
        const CTableCell* left = column > 0 ? &At(r, column - 1) : nullptr;
        for (int j = column; j < column + count; ++j) {
            if (left != nullptr && left->IsColumnMerged() && left->m_lastColumn >= column + count)
                cells.push_back(*left);
            else cells.emplace_back(r, j);
        }
        for (int c = column; c < m_columns; ++c) cells.push_back(At(r, c));
    }
    m_cells.swap(cells);
    m_columns = columns;
    return Acad::eOk;
}

namespace {

// One dimension's bound after `count` rows (columns) from `index` went.
void TableBoundsAfterDelete(int& first, int& last, int index, int count) {
    // Callers pass bounds of cells that survived, so a range is not wholly inside the deleted
    // block. For example, deleting 2 rows at 3 turns 2 to 6 into 2 to 4, and 2 to 4 into 2 to 2.
    const int end = index + count; // first index after the block
    // A single row or column that survives at or beyond index must lie after the block, so it just
    // moves up by count.
    if (first == last) {
        if (first >= index) first = last = first - count;
        return;
    }
    // A start inside the block moves to index, where the first survivor lands; an end inside it
    // falls back to index - 1, the last one before the block. Deleting 2 at 2 turns 3 to 6 into 2
    // to 4.
    if (first >= index && first < end) first = index;
    else if (first >= end) first -= count;
    if (last >= index && last < end) last = index - 1;
    else if (last >= end) last -= count;
}

} // namespace

Acad::ErrorStatus CTableEntity::deleteRows(int row, int count) {
    assertWriteEnabled();
    if (row < 0 || count <= 0 || row >= m_rows) return Acad::eInvalidInput;
    // A count past the end is cut to the rows that are left. Deleting from row 0 can therefore
    // empty the table.
    count = std::min(count, m_rows - row);
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_columns,
                  m_cells.begin() + static_cast<std::ptrdiff_t>(row + count) * m_columns);
    m_rowHeights.erase(m_rowHeights.begin() + row, m_rowHeights.begin() + row + count);
    m_rows -= count;
    // Bounds are mended after the erase, so this loop sees survivors only, as
    // TableBoundsAfterDelete needs.
    for (CTableCell& cell : m_cells) TableBoundsAfterDelete(cell.m_firstRow, cell.m_lastRow, row, count);
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::deleteColumns(int column, int count) {
    assertWriteEnabled();
    if (column < 0 || count <= 0 || column >= m_columns) return Acad::eInvalidInput;
    count = std::min(count, m_columns - column);
    const int columns = m_columns - count;
    // Keeps the cells on both sides of the block. At still needs the old stride here, so m_columns
    // changes after the swap, and the bounds are mended last.
    std::vector<CTableCell> cells;
    cells.reserve(static_cast<size_t>(m_rows) * static_cast<size_t>(columns));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c)
            if (c < column || c >= column + count) cells.push_back(At(r, c));
    m_cells.swap(cells);
    m_columnWidths.erase(m_columnWidths.begin() + column, m_columnWidths.begin() + column + count);
    m_columns = columns;
    for (CTableCell& cell : m_cells) TableBoundsAfterDelete(cell.m_firstColumn, cell.m_lastColumn, column, count);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Merging

Acad::ErrorStatus CTableEntity::MergeOrUnmerge(int firstRow, int lastRow, int firstColumn, int lastColumn,
                                               bool merge) {
    assertWriteEnabled();
    // A grid can be empty after deletions or from a filed record. The clamps below would then have
    // an upper limit of -1, under the lower one, which std::clamp does not allow.
    if (m_rows == 0 || m_columns == 0) return Acad::eInvalidInput;
    // Indices outside the grid are pulled in before the test below. In a table of 5 rows, 7 to 9
    // becomes 4 to 4, and in one column that is a single cell, which is refused.
    firstRow = std::clamp(firstRow, 0, m_rows - 1);
    lastRow = std::clamp(lastRow, 0, m_rows - 1);
    firstColumn = std::clamp(firstColumn, 0, m_columns - 1);
    lastColumn = std::clamp(lastColumn, 0, m_columns - 1);
    if (lastRow < firstRow || lastColumn < firstColumn || (firstRow == lastRow && firstColumn == lastColumn))
        return Acad::eInvalidInput;
    // Widen until no merged range crosses the border: every cell of the
    // border brings its whole range in.
    for (bool widened = true; widened;) {
        widened = false;
        // Looking at the border is enough, because a rectangular range that sticks out has to
        // cross it. If rows 0 to 1 are asked for and a range covers 1 to 3, the last row moves to
        // 3; the next pass then checks the new border, which may cut yet another range.
        const auto take = [&](const CTableCell& cell) {
            if (cell.m_firstRow < firstRow) firstRow = cell.m_firstRow, widened = true;
            if (cell.m_lastRow > lastRow) lastRow = cell.m_lastRow, widened = true;
            if (cell.m_firstColumn < firstColumn) firstColumn = cell.m_firstColumn, widened = true;
            if (cell.m_lastColumn > lastColumn) lastColumn = cell.m_lastColumn, widened = true;
        };
        for (int c = firstColumn; c <= lastColumn; ++c) {
            take(At(firstRow, c));
            take(At(lastRow, c));
        }
        for (int r = firstRow; r <= lastRow; ++r) {
            take(At(r, firstColumn));
            take(At(r, lastColumn));
        }
        firstRow = std::max(firstRow, 0);
        firstColumn = std::max(firstColumn, 0);
        lastRow = std::min(lastRow, m_rows - 1);
        lastColumn = std::min(lastColumn, m_columns - 1);
    }
    // Taken after the widening, so the content comes from the corner of the final rectangle, which
    // may not be the cell that was asked for. It is a copy, as the loop overwrites that corner
    // too.
    CTableCell source = At(firstRow, firstColumn);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) {
            CTableCell& cell = At(r, c);
            // Each cell takes the corner's content and format, so the texts of the other cells are
            // lost on merging.
            cell = source;
            if (merge) {
                cell.m_firstRow = firstRow;
                cell.m_lastRow = lastRow;
                cell.m_firstColumn = firstColumn;
                cell.m_lastColumn = lastColumn;
            } else {
                // Unmerging makes each cell a range of its own. All keep the corner's format, but
                // just the corner keeps the text; without the clearing it would appear in each
                // cell. Cells of the rectangle that were not merged before are treated the same
                // way.
                cell.m_firstRow = cell.m_lastRow = r;
                cell.m_firstColumn = cell.m_lastColumn = c;
                if (r != firstRow || c != firstColumn) cell.m_text.Empty();
            }
        }
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::mergeCells(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    return MergeOrUnmerge(firstRow, lastRow, firstColumn, lastColumn, true);
}

Acad::ErrorStatus CTableEntity::unmergeCells(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    return MergeOrUnmerge(firstRow, lastRow, firstColumn, lastColumn, false);
}

// The bounds are filled in even when the cell is not merged and then name the cell itself. Null
// outputs are skipped, and outside the grid nothing is written.
bool CTableEntity::isMergedCell(int row, int column, int* firstRow, int* lastRow, int* firstColumn,
                                int* lastColumn) const {
    assertReadEnabled();
    if (!InTable(row, column)) return false;
    const CTableCell& cell = At(row, column);
    if (firstRow != nullptr) *firstRow = cell.m_firstRow;
    if (lastRow != nullptr) *lastRow = cell.m_lastRow;
    if (firstColumn != nullptr) *firstColumn = cell.m_firstColumn;
    if (lastColumn != nullptr) *lastColumn = cell.m_lastColumn;
    return cell.IsMerged();
}

// ---------------------------------------------------------------------------
// Drawing

Acad::ErrorStatus CTableEntity::Draw(Tarvel::CStreamAcad* stream) const {
    assertReadEnabled();
    if (stream == nullptr) return Acad::eInvalidInput;
    // The running totals spare getCellVertex from adding up sizes for each cell. They live for one
    // call, so no setter has to keep them up to date.
    DrawCache cache;
    for (double h : m_rowHeights) cache.rowSums.push_back(cache.rowSums.back() + h);
    for (double w : m_columnWidths) cache.columnSums.push_back(cache.columnSums.back() + w);
    // Points at a local variable, so it must be null again before this function returns; an early
    // return added between here and the reset would leave it dangling.
    m_drawCache = &cache;
    DrawHorzLine(stream);
    DrawVertLine(stream);
    DrawOutBorder(stream);
    FillCell(stream);
    DrawCustomEnt(stream);
    m_drawCache = nullptr;
    return Acad::eOk;
}

// Asks for each linetype name once per draw. The list stays short, since the lines come from the
// table's four line styles, so a plain search is enough. Outside a draw there is nowhere to keep
// the result.
AcDbObjectId CTableEntity::LinetypeOf(const CCurveDisplay& line) const {
    if (m_drawCache == nullptr) return TablePub::GetLineTypeId(line.m_lineType);
    for (const auto& [name, id] : m_drawCache->linetypes)
        if (name == line.m_lineType) return id;
    const AcDbObjectId id = TablePub::GetLineTypeId(line.m_lineType);
    m_drawCache->linetypes.emplace_back(line.m_lineType, id);
    return id;
}

bool CTableEntity::worldDraw(AcGiWorldDraw* mode) {
    return Tarvel::CDbEntity::worldDraw(mode);
}

// Sets the line's traits on the stream, sends the line and takes them off again. A push without
// its pop would carry over to whatever is drawn next. The marker is what getOsnapPoints later
// decodes back into kind, row and column.
bool CTableEntity::StreamLine(Tarvel::CStreamAcad* stream, int marker, const AcGePoint3d& from,
                              const AcGePoint3d& to, const CCurveDisplay& line) const {
    stream->PushSelectionMarker(marker);
    stream->PushColor(line.m_color);
    stream->PushLinetype(LinetypeOf(line));
    stream->PushLinetypeScale(line.m_lineTypeScale);
    stream->PushLineWeight(static_cast<AcDb::LineWeight>(line.m_lineWeight));
    stream->Line(from, to);
    stream->PopColor();
    stream->PopLinetype();
    stream->PopLinetypeScale();
    stream->PopLineWeight();
    stream->PopSelectionMarker();
    return true;
}

// Draws the bottom edges of all rows but the last, whose edge belongs to the outer border. The
// merged box supplies the edge, so no line cuts through a range; the rows of a range yield the
// same bottom line again.
bool CTableEntity::DrawHorzLine(Tarvel::CStreamAcad* stream) const {
    for (int r = 0; r + 1 < m_rows; ++r) {
        for (int c = 0; c < m_columns;) {
            const CTableCell& cell = At(r, c);
            AcGePoint3d tl, bl, br, tr;
            if (getCellVertex(r, c, tl, bl, br, tr, true) == Acad::eOk)
                StreamLine(stream, MakeMarker(kHorzLineMarker, r, c), bl, br,
                           cell.m_header ? m_headerLn : m_dataHorzLn);
            // Jumps past the whole range: one over columns 1 to 3 goes from 1 to 4. The max makes
            // sure the loop moves on by at least one column.
            c = std::max(c, cell.m_lastColumn) + 1;
        }
    }
    return true;
}

// The counterpart for right edges: the last column is left to the border, and the inner loop jumps
// over the rows of a merged range.
bool CTableEntity::DrawVertLine(Tarvel::CStreamAcad* stream) const {
    for (int c = 0; c + 1 < m_columns; ++c) {
        for (int r = 0; r < m_rows;) {
            const CTableCell& cell = At(r, c);
            AcGePoint3d tl, bl, br, tr;
            if (getCellVertex(r, c, tl, bl, br, tr, true) == Acad::eOk)
                StreamLine(stream, MakeMarker(kVertLineMarker, r, c), br, tr,
                           cell.m_header ? m_headerLn : m_dataVertLn);
            r = std::max(r, cell.m_lastRow) + 1;
        }
    }
    return true;
}

bool CTableEntity::DrawOutBorder(Tarvel::CStreamAcad* stream) const {
    AcGePoint3d corners[4];
    getTblExtents(corners[0], corners[1], corners[2], corners[3]);
    // The polyline is two-dimensional, so the table's z goes in as its elevation. It is a local
    // object: the stream must be done with it when Entity returns.
    AcDbPolyline border;
    for (unsigned int i = 0; i < 4; ++i) border.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
    border.setClosed(true);
    border.setElevation(m_position.z);
    stream->PushSelectionMarker(MakeMarker(kBorderMarker, 0, 0));
    stream->PushColor(m_borderLn.m_color);
    stream->PushLinetype(LinetypeOf(m_borderLn));
    stream->PushLinetypeScale(m_borderLn.m_lineTypeScale);
    stream->PushLineWeight(static_cast<AcDb::LineWeight>(m_borderLn.m_lineWeight));
    stream->Entity(&border, false);
    stream->PopColor();
    stream->PopLinetype();
    stream->PopLinetypeScale();
    stream->PopLineWeight();
    stream->PopSelectionMarker();
    return true;
}

// Draws nothing. Draw calls it last, so anything added here comes after lines, border, fills and
// texts.
bool CTableEntity::DrawCustomEnt(Tarvel::CStreamAcad*) const {
    return true;
}

bool CTableEntity::FillCell(Tarvel::CStreamAcad* stream) const {
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) FillOneCell(stream, At(r, c), r, c);
    return true;
}

bool CTableEntity::FillOneCell(Tarvel::CStreamAcad* stream, const CTableCell& cell, int row, int column) const {
    // A merged range is handled once, at its top left cell. The other cells hold copies of the
    // same text and fill and would draw them again on top.
    if (cell.IsMerged() && (row != cell.m_firstRow || column != cell.m_firstColumn)) return true;
    AcGePoint3d tl, bl, br, tr;
    if (getCellVertex(row, column, tl, bl, br, tr, true) != Acad::eOk) return true;
    if (cell.m_background) {
        AcDbHatch fill;
        fill.setNormal(AcGeVector3d::kZAxis);
        fill.setElevation(m_position.z);
        fill.setAssociative(false);
        fill.setPattern(AcDbHatch::kPreDefined, L"SOLID");
        fill.setHatchStyle(AcDbHatch::kNormal);
        AcGePoint2dArray loop;
        // The first corner is repeated to close the loop, which makes five points. The hatch wants
        // one bulge per point, and 0 stands for a straight side.
        for (const AcGePoint3d* p : {&tl, &bl, &br, &tr, &tl}) loop.append(AcGePoint2d(p->x, p->y));
        AcGeDoubleArray bulges;
        for (int i = 0; i < loop.length(); ++i) bulges.append(0.0);
        fill.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, loop, bulges);
        stream->PushColor(cell.m_backgroundColor);
        stream->Entity(&fill, false);
        stream->PopColor();
    }
    // The trimmed copy just decides whether there is anything to draw; the text itself is drawn
    // with its leading spaces.
    CString trimmed = cell.m_text;
    trimmed.TrimLeft();
    if (trimmed.IsEmpty()) return true;
    stream->PushColor(cell.m_textColor);
    stream->PushSelectionMarker(MakeMarker(kTextMarker, row, column));
    AcGePoint3d anchor = getTextPosition(row, column);
    AcDb::TextHorzMode horizontal = AcDb::kTextCenter;
    if (cell.m_align == CTableCell::kLeft) horizontal = AcDb::kTextLeft;
    else if (cell.m_align == CTableCell::kRight) horizontal = AcDb::kTextRight;
    const std::vector<CString> lines = TableTextLines(cell.m_text);
    const double h = cell.m_textHeight;
    // Lifts the first line so that the block is centred on the anchor. Three lines of height 2 are
    // 3 apart: the lift is 3 * 2 / 2 = 3, and they stand at +3, 0 and -3.
    anchor.y += 1.5 * h * static_cast<double>(lines.size() - 1) / 2;
    for (const CString& line : lines) {
        // An empty line makes no entity, but the step below still runs, so blank lines keep their
        // space.
        if (!line.IsEmpty()) {
            AcDbText text;
            // The defaults come first, so that the style, height and other settings below replace
            // them.
            if (stream->GetDatabase() != nullptr) text.setDatabaseDefaults(stream->GetDatabase());
            if (!m_textStyle.isNull()) text.setTextStyle(m_textStyle);
            text.setTextString(line);
            text.setHeight(h);
            text.setWidthFactor(0.7);
            text.setRotation(0);
            text.setHorizontalMode(horizontal);
            // Middle alignment makes the alignment point decide where the text stands, for
            // left-aligned text too. adjustAlignment then works out the insertion point from it,
            // so it has to follow all other settings.
            text.setVerticalMode(AcDb::kTextVertMid);
            text.setPosition(anchor);
            text.setAlignmentPoint(anchor);
            text.adjustAlignment(stream->GetDatabase());
            stream->Entity(&text, false);
        }
        anchor.y -= 1.5 * h;
    }
    stream->PopColor();
    stream->PopSelectionMarker();
    return true;
}

// ---------------------------------------------------------------------------
// Host entity protocol

Acad::ErrorStatus CTableEntity::getGeomExtents(AcDbExtents& extents) const {
    AcGePoint3d tl, bl, br, tr;
    getTblExtents(tl, bl, br, tr);
    // The corners are added to the extents passed in; what these already cover is kept.
    for (const AcGePoint3d& p : {tl, bl, br, tr}) extents.addPoint(p);
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& geomIds) const {
    assertReadEnabled();
    // The marker is the number MakeMarker packed while drawing. The picked piece is rebuilt here
    // from its kind, row and column, so any change to what the draw methods send must be repeated
    // in this method.
    const int code = static_cast<int>(marker);
    const int kind = MarkerKindOf(code), column = MarkerColumnOf(code), row = MarkerRowOf(code);
    if (kind == kBorderMarker) {
        AcGePoint3d corners[4];
        getTblExtents(corners[0], corners[1], corners[2], corners[3]);
        AcDbPolyline border;
        for (unsigned int i = 0; i < 4; ++i) border.addVertexAt(i, AcGePoint2d(corners[i].x, corners[i].y));
        border.setClosed(true);
        border.setElevation(m_position.z);
        return border.getOsnapPoints(mode, 0, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    if (kind == kHorzLineMarker || kind == kVertLineMarker) {
        AcGePoint3d tl, bl, br, tr;
        // A marker may name a cell that has since been deleted. That yields no snap points and
        // counts as success.
        if (getCellVertex(row, column, tl, bl, br, tr, true) != Acad::eOk) return Acad::eOk;
        // Horizontal markers stand for a bottom edge and vertical ones for a right edge, exactly
        // as DrawHorzLine and DrawVertLine send them.
        AcDbLine line(kind == kHorzLineMarker ? bl : br, kind == kHorzLineMarker ? br : tr);
        return line.getOsnapPoints(mode, 0, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    // Text answers to the insertion snap alone. The grid test matters because getTextPosition
    // returns the origin for a cell outside, which would be offered as a real point.
    if (kind == kTextMarker && mode == AcDb::kOsModeIns && InTable(row, column))
        snapPoints.append(getTextPosition(row, column));
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
    assertWriteEnabled();
    // There is one grip, the top left corner, so any index moves the whole table.
    if (indices.length() > 0) m_position += offset;
    return Acad::eOk;
}

Acad::ErrorStatus CTableEntity::transformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Just the position is transformed: a rotation or scaling moves the corner, but the table
    // stays parallel to the axes and keeps its row and column sizes.
    m_position.transformBy(xform);
    return Acad::eOk;
}

namespace {
// The fill type the framework explodes with: fills are never drawn filled.
constexpr int kTableExplodeFillType = 2;
} // namespace

Acad::ErrorStatus CTableEntity::explode(AcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    // The drawing's host entities, straight from an explode stream seeded
    // as the framework root seeds it. The root's own explode would wrap
    // them into a reference to a new anonymous block, which the table would
    // explode again: the same pieces, the block left behind in the drawing
    // unreferenced, and the drawing growing with every explode.
    AcDbVoidPtrArray pieces;
    Tarvel::CStreamExplode stream(StreamDatabase(), pieces);
    PushInitialTraits(stream, kTableExplodeFillType);
    const Acad::ErrorStatus es = Draw(&stream);
    // Pieces made before the failure belong to no one else yet and are freed here.
    if (es != Acad::eOk) {
        TablePub::DeleteAcDbObjectPtrArray(pieces);
        return es;
    }
    // A 1 by 1 table without text or fill sends nothing but its border. A lone piece is exploded
    // further, so the caller gets its parts; the piece itself is then freed.
    if (pieces.length() == 1) {
        auto* single = static_cast<AcDbEntity*>(pieces[0]);
        const Acad::ErrorStatus again = single->explode(entitySet);
        TablePub::DeleteAcDbObjectPtrArray(pieces);
        return again;
    }
    // From here the caller owns the pieces, so they are not deleted.
    for (int i = 0; i < pieces.length(); ++i) entitySet.append(pieces[i]);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Filing

Acad::ErrorStatus CTableEntity::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The base class record comes first, as in dwgInFields. The order of all the writes below is
    // the file format: changing it or adding a field needs a new version number and a matching
    // read.
    if (Acad::ErrorStatus es = Tarvel::CDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_defaultColumnWidth);
    filer->writeDouble(m_defaultRowHeight);
    filer->writeDouble(m_horzMargin);
    filer->writeDouble(m_vertMargin);
    filer->writeHardPointerId(AcDbHardPointerId(m_textStyle));
    // Each count stands before its values, because the reader needs it to know how many follow.
    // The cells have no count of their own: it is rows times columns.
    filer->writeInt32(m_rows);
    for (double h : m_rowHeights) filer->writeDouble(h);
    filer->writeInt32(m_columns);
    for (double w : m_columnWidths) filer->writeDouble(w);
    for (const CTableCell& cell : m_cells) {
        filer->writeString(static_cast<const wchar_t*>(cell.m_text));
        filer->writeDouble(cell.m_textHeight);
        filer->writeUInt32(cell.m_textColor.color());
        filer->writeHardPointerId(AcDbHardPointerId(cell.m_textStyle));
        filer->writeBool(cell.m_background);
        filer->writeUInt32(cell.m_backgroundColor.color());
        filer->writeInt32(cell.m_align);
        filer->writeBool(cell.m_header);
        filer->writeInt32(cell.m_firstRow);
        filer->writeInt32(cell.m_lastRow);
        filer->writeInt32(cell.m_firstColumn);
        filer->writeInt32(cell.m_lastColumn);
    }
    for (const CCurveDisplay* line : {&m_borderLn, &m_dataHorzLn, &m_dataVertLn, &m_headerLn})
        WriteTableLine(filer, *line);
    // One status for the whole record: the filer keeps an earlier error, so the single writes are
    // not checked.
    return filer->filerStatus();
}

Acad::ErrorStatus CTableEntity::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = Tarvel::CDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // A record of a newer version has a layout this code cannot know. With this status the host
    // keeps the object as a proxy and does not fail the drawing.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    // Everything is read aside and kept only when the whole record reads.
    CTableEntity read(1, 1);
    filer->readPoint3d(&read.m_position);
    filer->readDouble(&read.m_defaultColumnWidth);
    filer->readDouble(&read.m_defaultRowHeight);
    filer->readDouble(&read.m_horzMargin);
    filer->readDouble(&read.m_vertMargin);
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    read.m_textStyle = style;
    Adesk::Int32 rows = 0;
    // Zero rows pass, since deleteRows can leave a table empty and such a table is filed too.
    if (filer->readInt32(&rows) != Acad::eOk || rows < 0 || rows > kMaxRows) return Acad::eInvalidInput;
    read.m_rowHeights.clear();
    for (int i = 0; i < rows && filer->filerStatus() == Acad::eOk; ++i) {
        double h = 0;
        // A height is kept when its read succeeded, so a short record shows up as a wrong vector
        // length, which is tested at the end.
        if (filer->readDouble(&h) == Acad::eOk) read.m_rowHeights.push_back(h);
    }
    Adesk::Int32 columns = 0;
    if (filer->filerStatus() != Acad::eOk || filer->readInt32(&columns) != Acad::eOk || columns < 0 ||
        columns > kMaxColumns)
        return Acad::eInvalidInput;
    read.m_columnWidths.clear();
    for (int i = 0; i < columns && filer->filerStatus() == Acad::eOk; ++i) {
        double w = 0;
        if (filer->readDouble(&w) == Acad::eOk) read.m_columnWidths.push_back(w);
    }
    // Cells are taken one by one: a count the data does not hold ends at the
    // end of the data, not in a huge allocation.
    read.m_cells.clear();
    read.m_rows = rows;
    read.m_columns = columns;
    for (int r = 0; r < rows && filer->filerStatus() == Acad::eOk; ++r)
        for (int c = 0; c < columns && filer->filerStatus() == Acad::eOk; ++c) {
            CTableCell cell(r, c);
            TablePub::ReadFilerString(filer, cell.m_text);
            filer->readDouble(&cell.m_textHeight);
            Adesk::UInt32 color = 0;
            filer->readUInt32(&color);
            cell.m_textColor.setColor(color);
            AcDbHardPointerId cellStyle;
            filer->readHardPointerId(&cellStyle);
            cell.m_textStyle = cellStyle;
            filer->readBool(&cell.m_background);
            filer->readUInt32(&color);
            cell.m_backgroundColor.setColor(color);
            Adesk::Int32 value = 0;
            filer->readInt32(&value);
            cell.m_align = value;
            filer->readBool(&cell.m_header);
            // Seeded with the cell itself, so a failed read leaves a valid range and the error is
            // caught by the filer's status instead. For cell (2, 1), rows 1 to 3 are accepted in a
            // 5-row table, but rows 3 to 4 are refused because they leave out row 2.
            Adesk::Int32 bounds[4] = {r, r, c, c};
            for (Adesk::Int32& bound : bounds) filer->readInt32(&bound);
            // A range must lie in the grid and hold the cell itself.
            if (bounds[0] < 0 || bounds[0] > r || bounds[1] < r || bounds[1] >= rows || bounds[2] < 0 ||
                bounds[2] > c || bounds[3] < c || bounds[3] >= columns)
                return Acad::eInvalidInput;
            cell.m_firstRow = bounds[0];
            cell.m_lastRow = bounds[1];
            cell.m_firstColumn = bounds[2];
            cell.m_lastColumn = bounds[3];
            read.m_cells.push_back(cell);
        }
    for (CCurveDisplay* line : {&read.m_borderLn, &read.m_dataHorzLn, &read.m_dataVertLn, &read.m_headerLn})
        ReadTableLine(filer, *line);
    if (filer->filerStatus() != Acad::eOk) return Acad::eInvalidInput;
    // Other methods index the vectors by m_rows and m_columns without further checks, so the
    // lengths must agree with the counts before anything is taken over.
    if (static_cast<int>(read.m_rowHeights.size()) != rows || static_cast<int>(read.m_columnWidths.size()) != columns ||
        read.m_cells.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns))
        return Acad::eInvalidInput;
    // Name and flag are not in the record, so the lines just read have those of a new table. They
    // are taken from this entity, or reading would wipe them. Both arrays must list the lines in
    // the same order.
    const CCurveDisplay* kept[] = {&m_borderLn, &m_dataHorzLn, &m_dataVertLn, &m_headerLn};
    CCurveDisplay* taken[] = {&read.m_borderLn, &read.m_dataHorzLn, &read.m_dataVertLn, &read.m_headerLn};
    for (int i = 0; i < 4; ++i) {
        taken[i]->m_name = kept[i]->m_name;
        taken[i]->m_flag = kept[i]->m_flag;
    }
    // The first change to this table's own fields: every failure above returns with them as they
    // were. The base class part has been read straight into this object and is not touched here.
    CopyFrom(read);
    return Acad::eOk;
}
