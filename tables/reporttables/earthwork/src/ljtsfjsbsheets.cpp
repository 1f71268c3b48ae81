// The subgrade earth and rock table on sheets: the frames, the table block
// of the sheet size, the rows' texts, the subtotal rows and the allocation
// schematic of each page.
#include "reporttables/earthwork/ljtsfjsbtable.h"

#include "reporttables/sheets/reportsheet.h"

#include "schedules/kinds/haulmap.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/frame/texts.h"
#include "roadstore/progressbar.h"

#include "commonkit/strtools.h"
#include "dbframe/explodestream.h"

#include "db/dbmain.h"

#include <cmath>
#include <utility>

namespace {

// The row height and the column widths of the table (sheet millimetres).
constexpr double kLjtsfjsbRowHeight = 6.88235;
// Indexed by the same column number as LjtsfjsbCells, so a width and its cell must move together.
// The 34 widths add up to 345.7998 mm; changing one shifts the texts of every later column and,
// through the total, the table's left edge.
constexpr double kLjtsfjsbWidths[kLjtsfjsbColumns] = {
    16.8,   10,     10,     11.8578, 11.8578, 6.9752,  9.0677,  6.9752,  9.0677, 6.9752, 9.0677, 6.9752,
    9.0677, 6.9752, 9.0677, 6.9752,  9.0677,  11.8578, 9.0677,  9.0677,  9.0677, 9.0677, 9.0677, 9.0677,
    9.0677, 9.0677, 22.3205, 9.0677, 9.0677,  9.0677,  9.0677,  11.8578, 11.8578, 22.3205};
// The heading rows above the first data row.
constexpr int kLjtsfjsbHeadingRows = 5;
// Between two sheets.
constexpr double kLjtsfjsbSheetGap = 100;
// The length's text stands this far into its column.
constexpr double kLjtsfjsbLengthIndent = 2.5;

// Rows counts the data rows of a page, without headings and subtotals; height is that of the whole
// table. The two belong together: height is (rows + 7) × row height, the 7 being five heading rows
// and two subtotal rows. For 23 rows that gives 30 × 6.88235 = 206.47.
struct LjtsfjsbSheetLayout {
    const wchar_t* file;
    int rows;
    double height;
};
// The position in the array is the sheet size, 0 to 3, so the order matters to LjtsfjsbLayoutOf.
constexpr LjtsfjsbSheetLayout kLjtsfjsbLayouts[] = {{L"bl_ljtsfjsb_a0.dwg", 92, 681.3526},
                                                    {L"bl_ljtsfjsb_a1.dwg", 61, 467.9998},
                                                    {L"bl_ljtsfjsb_a2.dwg", 35, 289.0587},
                                                    {L"bl_ljtsfjsb_a3.dwg", 23, 206.47}};

// Sizes 0 to 2 take their own entry; every other value, negative ones included, takes the A3
// entry, so the index stays inside the array.
const LjtsfjsbSheetLayout& LjtsfjsbLayoutOf(int size) {
    return kLjtsfjsbLayouts[size >= 0 && size <= 2 ? size : 3];
}

double LjtsfjsbTableWidth() {
    double width = 0;
    for (double w : kLjtsfjsbWidths)
        width += w;
    return width;
}

// A size outside A0 to A4 gets the A3 border.
BorderType LjtsfjsbBorder(int size) {
    return static_cast<BorderType>(size >= reporttables::kPaperA0 && size <= reporttables::kPaperA4
                                       ? size
                                       : reporttables::kPaperA3);
}

} // namespace

// Must run before Pages, GetPageCount and DrawPage: the page breaks depend on the row count, and
// the table's corner on the height and width set here.
void CLuJiTuShiFangJSB::SetSheetLayout() {
    const LjtsfjsbSheetLayout& layout = LjtsfjsbLayoutOf(m_nSheetSize);
    m_nRowsPerPage = layout.rows;
    m_dTableHeight = layout.height;
    m_dTableWidth = LjtsfjsbTableWidth();
}

CString CLuJiTuShiFangJSB::BlockFile() const {
    return LjtsfjsbLayoutOf(m_nSheetSize).file;
}

// Counts with the row number currently set, which is 23 until SetSheetLayout has run.
int CLuJiTuShiFangJSB::GetPageCount() const {
    return static_cast<int>(Pages(m_nRowsPerPage).size());
}

// Gives the x of a column's text: the widths before it plus a 1 mm margin, scaled. Column 2 lies 1
// + 16.8 + 10 = 27.8 mm right of the origin.
double CLuJiTuShiFangJSB::ColumnX(const AcGePoint3d& origin, int column) const {
    double x = 1;
    for (int c = 0; c < column; ++c)
        x += kLjtsfjsbWidths[c];
    return origin.x + x * m_dUnit;
}

bool CLuJiTuShiFangJSB::DrawTable() {
    AcGePoint3d corner;
    if (!reporttables::PickTableCorner(corner, true)) return false;
    m_insertPt = corner;
    reporttables::CSysVarHold cmdecho(L"CMDECHO");
    reporttables::MakeSheetLayer();
    const reporttables::SheetSettings settings = reporttables::ReadSheetSettings();
    m_dUnit = settings.scale;
    m_dTextHeight = settings.textHeight;
    SetSheetLayout();
    CString path;
    // The template is looked up before the first page, so without it no frame or text is drawn.
    if (!reporttables::InstalledTemplate(BlockFile(), path)) return false;
    // This border serves only for the sheet width in the step below; DrawPage makes its own for
    // the frame.
    CBorderManager border;
    border.SetBorderType(LjtsfjsbBorder(m_nSheetSize), true, L"");
    const std::vector<std::pair<int, int>> pages = Pages(m_nRowsPerPage);
    const int count = static_cast<int>(pages.size());
    const int rows = static_cast<int>(m_rows.GetSize());
    m_strBlockPath = path;
    CProgressBar::Init(nullptr, false);
    CProgressBar::SetInfomation(L"正在绘图，请稍后。。。");
    for (int k = 0; k < count; ++k) {
        // A table without pages never gets here, so rows is not zero in the division. A page
        // starting at row 22 of 88 shows 25.
        CProgressBar::SetPos(pages[k].first * 100 / rows);
        DrawPage(k + 1, count, pages[k].first, pages[k].second);
        // DrawPage reads the corner from m_insertPt, so the step comes after the drawing. The
        // member ends up one step past the last sheet.
        m_insertPt.x += (border.GetWidth() + kLjtsfjsbSheetGap) * m_dUnit;
    }
    CProgressBar::Release();
    return true;
}

void CLuJiTuShiFangJSB::DrawPage(int page, int pages, int first, int last) {
    CBorderManager border;
    border.SetBorderType(LjtsfjsbBorder(m_nSheetSize), true, L"");
    const AcDbObjectId frame = border.DrawBorder(m_insertPt);
    border.SetRoadName(m_strRoadName);
    const AcGePoint3d centre = border.GetCenterPt(m_insertPt);
    CString letter;
    // The frame gets the road's broken chain stakes, while the rows keep their own; the letter
    // AdjustStake returns is not used.
    const double start = m_brokenChain.AdjustStake(m_rows[first].m_stake, letter);
    const double end = m_brokenChain.AdjustStake(m_rows[last].m_stake, letter);
    reporttables::RecordSheetFrame(border, m_insertPt, frame, page, pages, start, end, m_strStakeCode, m_strRoadName,
                                   centre);
    reporttables::InsertTemplate(m_strBlockPath, centre, m_dUnit, false);
    // The upper left corner of the table, from which rows count downwards. On A3 at scale 1 it
    // lies about 172.9 mm left of and 103.2 mm above the centre.
    const AcGePoint3d origin = centre + AcGeVector3d(-m_dTableWidth / 2 * m_dUnit, m_dTableHeight / 2 * m_dUnit, 0);

    LjtsfjsbSums sums;
    for (int j = first; j <= last; ++j) {
        const CTsfjsDrawData& row = m_rows[j];
        const int slot = j - first + kLjtsfjsbHeadingRows;
        DrawRowTexts(origin, slot, 0, StationCells(row), true);
        // This station is also the first row of the next page, which draws and sums its
        // quantities; counting them here too would double them.
        if (j == last) break; // the page's last station: stake and areas only
        // A row's quantities stand between its station and the next.
        const LjtsfjsbSums quantities = RowSums(row);
        // Half a row lower puts the quantities between the two stations they span.
        DrawRowTexts(origin, slot, kLjtsfjsbRowHeight / 2, QuantityCells(quantities, &row), true);
        sums.Add(quantities);
    }
    // The subtotals keep their place however few rows the page has: on A3 always slot 28, with the
    // kilometre's row in slot 29.
    const int subtotal = m_nRowsPerPage + kLjtsfjsbHeadingRows;
    DrawRowTexts(origin, subtotal, 0, QuantityCells(sums, nullptr), false);
    // The kilometre's sums live in a member because a kilometre may run over several pages. Cuts
    // of 300 and 200 on two pages give 500 on the second, if that one closes the kilometre; then
    // they start again from zero.
    m_kmTotals.Add(sums);
    if (ClosesKilometre(last)) {
        DrawRowTexts(origin, subtotal + 1, 0, QuantityCells(m_kmTotals, nullptr), false);
        m_kmTotals = LjtsfjsbSums();
    }
    double mapX = 1;
    for (int c = 0; c < kLjtsfjsbMapColumn; ++c)
        mapX += kLjtsfjsbWidths[c];
    DrawAllocationMap(AcGePoint2d(origin.x + mapX * m_dUnit,
                                  origin.y - kLjtsfjsbHeadingRows * kLjtsfjsbRowHeight * m_dUnit),
                      first, last);
    // The stretches without soil classes, named on the line under the
    // template's note of the measures.
    if (!m_strUnclassed.IsEmpty())
        reporttables::CellText(
            m_strUnclassed,
            centre + AcGeVector3d(0, -(m_dTableHeight / 2 + 1.5 * kLjtsfjsbRowHeight) * m_dUnit, 0),
            m_dTextHeight, DL::kMidCenter);
}

void CLuJiTuShiFangJSB::DrawRowTexts(const AcGePoint3d& origin, int slot, double drop, const LjtsfjsbCells& cells,
                                     bool dataRow) {
    // Slot 5, the first data row, has its text 5 × 6.88235 + 5.5 = 39.9 mm below the origin,
    // before drop and scale.
    const double y = origin.y + (-slot * kLjtsfjsbRowHeight + m_dTextOffset - drop) * m_dUnit;
    for (int column = 0; column < kLjtsfjsbColumns; ++column) {
        const CString& text = cells[static_cast<std::size_t>(column)];
        if (text.IsEmpty()) continue;
        // A row's length stands further into its column than a sum's.
        const double indent = dataRow && column == 3 ? kLjtsfjsbLengthIndent : 0;
        reporttables::CellText(text, AcGePoint3d(ColumnX(origin, column) + indent * m_dUnit, y, 0), m_dTextHeight,
                               DL::kBottomLeft);
    }
}

// Compares the rows' own stakes, not the broken chain ones, with the records. A record reaching
// over a page break is drawn on both pages.
void CLuJiTuShiFangJSB::DrawAllocationMap(const AcGePoint2d& at, int first, int last) {
    const double a = m_rows[first].m_stake;
    const double b = m_rows[last].m_stake;
    std::vector<OneAllocationData> shown;
    for (INT_PTR i = 0; i < m_allocations.GetSize(); ++i)
        if (MeetsStretch(m_allocations[i], a, b)) shown.push_back(m_allocations[i]);
    if (shown.empty()) return;
    AcGeDoubleArray stakes;
    for (int j = first; j <= last; ++j)
        stakes.append(m_rows[j].m_stake);
    CAllcotionMapDraw drawer(m_strStakeCode);
    drawer.SetScale(m_dUnit);
    drawer.SetRowHeight(kLjtsfjsbRowHeight * m_dUnit);
    drawer.SetColumnWidth(kLjtsfjsbWidths[kLjtsfjsbMapColumn] * m_dUnit);
    drawer.SetTextHeight(m_dTextHeight);
    drawer.SetDecimals(m_nDecimals);
    drawer.SetIsInteger(m_bInteger != 0);
    drawer.SetStakes(stakes);
    drawer.SetRecords(shown);
    // The schematic becomes plain entities of the current space.
    Tarvel::CStreamExplode stream(acdbHostApplicationServices()->workingDatabase(), AcDbObjectIdArray(),
                                  AcDbObjectIdArray());
    drawer.Draw(&stream, AcGePoint3d(at.x, at.y, 0));
}
