// The earthwork calculation table's sheets: frames side by side, two tables
// a frame, each table a grid block filled with single-line texts.
// Consecutive tables share a station, so the volumes from it on stand in
// the next table.
#include "reporttables/earthwork/tfjsbtable.h"

#include "reporttables/sheets/reportsheet.h"

#include "roadcore/frame/bordermanager.h"

namespace {

// Draws the table as frames from left to right, with up to two tables in each. Draw checks the
// grid blocks, asks for a point, counts the frames and then calls DrawTable for the left and right
// table until one reports the last row. DrawTable settles where its table ends, inserts the
// matching grid block and writes station and summary texts over it. The last row index it hands
// back is the first row of the next table. The counting methods follow the same steps, so a change
// to how tables end must be made in both places.
constexpr const wchar_t* kTfjsbKmLabel = L"本  公  里  小  计";
constexpr const wchar_t* kTfjsbTotalLabel = L"合        计";
constexpr double kTfjsbFrameGap = 20.0;

// The grid blocks of a table: the plain grid, then those with summary lines.
enum TfjsbBlock { kTfjsbPlainGrid = 0, kTfjsbSummary, kTfjsbTotal, kTfjsbClosing, kTfjsbFullClosing, kTfjsbBlocks };
// Indexed by TfjsbBlock, so the order must match the enum.
constexpr const wchar_t* kTfjsbBlockKinds[kTfjsbBlocks] = {L"", L"_1_1", L"_1_2", L"_2_1", L"_2_2"};

} // namespace

CString CTfjsbTable::GetTitle() const {
    static constexpr const wchar_t* kTitles[] = {
        L"土 方 总 量 计 算 表", L"快 车 道 土 方 计 算 表", L"慢 车 道 土 方 计 算 表", L"绿 化 带 土 方 计 算 表",
        L"人 行 道 土 方 计 算 表", L"路 肩 土 方 计 算 表",   L"边 坡 土 方 计 算 表",   L"清 表 土 方 计 算 表"};
    return m_nTableType >= 0 && m_nTableType <= kClearing ? kTitles[m_nTableType] : L"";
}

// The width is in unscaled units; callers multiply by m_dScale.
double CTfjsbTable::TableWidth() const {
    double width = 0;
    for (INT_PTR i = 0; i < m_columnWidths.GetSize(); ++i)
        width += m_columnWidths[i];
    return width;
}

// A4 shares the A3 block, and a size outside 0 to 4 falls back to A3. For a plain table type, size
// 4 and kind _1_1 the name is bl_tfjsb_1_1_a3.dwg.
CString CTfjsbTable::BlockPath(const wchar_t* kind) const {
    static constexpr const wchar_t* kSuffix[] = {L"_a0", L"_a1", L"_a2", L"_a3", L"_a3"};
    const int size = m_nSheetSize >= 0 && m_nSheetSize <= 4 ? m_nSheetSize : 3;
    const wchar_t* prefix = m_nTableType == kClearing && m_bSplit ? L"bl_tfjsbqb" : L"bl_tfjsb";
    return CString(L"土方计算表\\") + prefix + kind + kSuffix[size] + L".dwg";
}

bool CTfjsbTable::PickFramePoint(AcGePoint3d& point, CString& title, double& width) {
    if (!reporttables::PickFrameCorner(point)) return false;
    title = GetTitle();
    width = TableWidth();
    return true;
}

// Ends the table at the first row after a with flag 1, after m_nStationLines stations, or at the
// last row. With 10 station lines and no flag, a table from row 0 ends at row 9 and the next
// starts there. The search begins at a + 1, as the flag on the shared row already ended the table
// before.
bool CTfjsbTable::GetTableEnd(int a, int n, int& last, bool& kmEnd) const {
    kmEnd = false;
    int i = 0;
    for (int j = a + 1; j < n; ++j) {
        i = j - a;
        if (m_rows[j].m_nFlag == 1) {
            kmEnd = true;
            break;
        }
        if (i >= m_nStationLines - 1) break;
    }
    last = a + i;
    return last == n - 1;
}

// The block is centred on centre with its header included, and the origin is the top left of the
// data lines below that header. With 20 lines of 8 and a header of 20, the half height is 90, so
// the origin lies 70 above the centre at scale 1.
void CTfjsbTable::GetDataOrigin(const AcGePoint3d& centre, int lines, AcGePoint3d& origin) const {
    const double s = m_dScale;
    origin = AcGePoint3d(centre.x - TableWidth() / 2 * s,
                         centre.y + ((lines * m_dLineHeight + m_dHeaderHeight) / 2 - m_dHeaderHeight) * s, centre.z);
}

void CTfjsbTable::DrawStationLines(const AcGePoint3d& origin, int first, int last) {
    const double s = m_dScale;
    const auto text = [&](const CString& value, double x, double y) {
        if (!value.IsEmpty()) reporttables::CellText(value, AcGePoint3d(x, y, 0), m_dTextHeight, DL::kMidLeft);
    };
    for (int j = first; j <= last; ++j) {
        const reporttables::TFJSB_STRUCT& row = m_rows[j];
        double y = origin.y - ((j - first) + 0.5) * m_dLineHeight * s;
        double x = origin.x + 0.2 * m_columnWidths[0] * s;
        for (int field = 0; field < 3; ++field) {
            text(row.m_text[field], x, y);
            x += m_columnWidths[field + 1] * s;
        }
        // The volumes lie between two stations and are set half a line lower. The last station
        // gets none here: they stand in the next table, or, on the final row, the same two fields
        // hold the total that the summary draws.
        if (j == last) continue;
        y -= m_dLineHeight / 2 * s;
        text(row.m_text[3], x, y);
        x += m_columnWidths[4] * s;
        text(row.m_text[4], x, y);
    }
}

void CTfjsbTable::DrawSummaryLabel(const AcGePoint3d& origin, int line, const wchar_t* label, const CString& first,
                                   const CString& second) {
    const double s = m_dScale;
    const double y = origin.y - (line + 0.5) * m_dLineHeight * s;
    const double w0 = m_columnWidths[0];
    const double w1 = m_columnWidths[1];
    const double w2 = m_columnWidths[2];
    reporttables::CellText(label, AcGePoint3d(origin.x + (w0 + w1 + w2) / 2 * s, y, 0), 1.5 * m_dTextHeight,
                           DL::kMidCenter);
    // The label spans the first three columns; the first value starts 0.2 of the first column's
    // width into the fourth.
    const double x = origin.x + (1.2 * w0 + w1 + w2) * s;
    if (!first.IsEmpty()) reporttables::CellText(first, AcGePoint3d(x, y, 0), m_dTextHeight, DL::kMidLeft);
    if (!second.IsEmpty())
        reporttables::CellText(second, AcGePoint3d(x + m_columnWidths[3] * s, y, 0), m_dTextHeight, DL::kMidLeft);
}

// A kilometre line keeps its label but stays without figures when values is false, that is, when
// the table breaks off before the kilometre ends. The total is read from the last row's fields 3
// and 4.
void CTfjsbTable::DrawSummaryLine(const AcGePoint3d& origin, int first, int last, int line, bool km, bool values) {
    DrawStationLines(origin, first, last);
    const reporttables::TFJSB_STRUCT& row = m_rows[last];
    if (km)
        DrawSummaryLabel(origin, line, kTfjsbKmLabel, values ? row.m_text[5] : CString(),
                         values ? row.m_text[6] : CString());
    else
        DrawSummaryLabel(origin, line, kTfjsbTotalLabel, row.m_text[3], row.m_text[4]);
}

void CTfjsbTable::DrawClosingLines(const AcGePoint3d& origin, int first, int last, int line) {
    DrawStationLines(origin, first, last);
    const reporttables::TFJSB_STRUCT& row = m_rows[last];
    DrawSummaryLabel(origin, line, kTfjsbKmLabel, row.m_text[5], row.m_text[6]);
    DrawSummaryLabel(origin, line + 1, kTfjsbTotalLabel, row.m_text[3], row.m_text[4]);
}

// Picks the block by how the table ends, sets last and returns true when the final row is reached.
bool CTfjsbTable::DrawTable(bool withKm, const AcGePoint3d& centre, int a, int& last) {
    const int n = static_cast<int>(m_rows.GetSize());
    const int lines = m_nLinesPerTable;
    int block = kTfjsbPlainGrid;
    int gridLines = lines;
    bool isLast = false;
    bool kmEnd = false;
    if (withKm) {
        isLast = GetTableEnd(a, n, last, kmEnd);
        // When the stations fill their lines, the kilometre subtotal and the total need a grid one
        // line longer; a shorter closing table has room for both in the normal grid.
        if (isLast && last - a + 1 == m_nStationLines) {
            block = kTfjsbFullClosing;
            gridLines = lines + 1;
        } else {
            block = isLast ? kTfjsbClosing : kTfjsbSummary;
        }
    } else {
        // With 20 lines and a table from row 0, 20 rows fill the grid and the total goes on an
        // added 21st line. With 15 rows the total takes the bottom line and last is cut back to
        // 14. With 50 rows the plain grid is used and the table goes on.
        last = a + lines - 1;
        if (last == n - 1) {
            block = kTfjsbTotal;
            gridLines = lines + 1;
        } else if (last > n - 1) {
            block = kTfjsbSummary;
        }
        isLast = last >= n - 1;
        if (isLast) last = n - 1;
    }
    CString path;
    if (reporttables::InstalledTemplate(BlockPath(kTfjsbBlockKinds[block]), path))
        reporttables::InsertTemplate(path, centre, m_dScale, true);
    AcGePoint3d origin;
    GetDataOrigin(centre, gridLines, origin);
    switch (block) {
    case kTfjsbPlainGrid:
        DrawStationLines(origin, a, last);
        break;
    case kTfjsbTotal:
        DrawSummaryLine(origin, a, last, lines, false, true);
        break;
    case kTfjsbSummary:
        if (withKm)
            DrawSummaryLine(origin, a, last, m_nStationLines, true, kmEnd);
        else
            DrawSummaryLine(origin, a, last, lines - 1, false, true);
        break;
    case kTfjsbClosing:
        DrawClosingLines(origin, a, last, m_nClosingLines);
        break;
    default:
        DrawClosingLines(origin, a, last, m_nStationLines);
        break;
    }
    return isLast;
}

// Steps two tables a frame just as Draw does, since the total goes to the border before the first
// frame is drawn.
int CTfjsbTable::CountFramesWithKm() const {
    const int n = static_cast<int>(m_rows.GetSize());
    int frames = 0;
    int a = 0;
    while (a < n) {
        ++frames;
        int last = a;
        bool kmEnd = false;
        if (GetTableEnd(a, n, last, kmEnd)) break;
        a = last;
        if (GetTableEnd(a, n, last, kmEnd)) break;
        a = last;
    }
    return frames;
}

// With 20 lines and 50 rows, the tables run 0 to 19, 19 to 38 and 38 to 49, which makes two
// frames. m_nLinesPerTable must be at least 2, or a would never advance.
int CTfjsbTable::CountFrames() const {
    const int n = static_cast<int>(m_rows.GetSize());
    int frames = 0;
    int a = 0;
    while (a < n) {
        ++frames;
        int last = a + m_nLinesPerTable - 1;
        if (last >= n - 1) break;
        a = last;
        last = a + m_nLinesPerTable - 1;
        if (last >= n - 1) break;
        a = last;
    }
    return frames;
}

bool CTfjsbTable::Draw(bool withKm) {
    // Every grid block must be there before anything is asked or drawn.
    CString path;
    for (const wchar_t* kind : kTfjsbBlockKinds)
        if (!reporttables::InstalledTemplate(BlockPath(kind), path)) return false;
    reporttables::CSysVarHold osmode(L"OSMODE");
    AcGePoint3d base;
    CString title;
    double width = 0;
    if (!PickFramePoint(base, title, width)) return false;
    const double s = m_dScale;
    const int frames = withKm ? CountFramesWithKm() : CountFrames();
    CBorderManager border;
    border.SetBorderType(static_cast<BorderType>(m_nSheetSize >= 0 && m_nSheetSize <= 4 ? m_nSheetSize : 3), true,
                         L"");
    border.SetTotalPage(frames);
    reporttables::MakeSheetLayer();
    const double frameWidth = border.GetWidth();
    const int n = static_cast<int>(m_rows.GetSize());
    // Centres lie this far to either side of the frame's centre, which leaves m_dTableGap between
    // the tables: width 180 and gap 20 give 100 each way and inner edges at 10.
    const double half = (m_dTableGap + width) / 2 * s;
    int page = 0;
    int a = 0;
    while (a < n) {
        ++page;
        const AcDbObjectId frame = border.DrawBorder(base);
        border.SetPageIndex(page);
        // Rows and records are read with the same index, so m_rows and m_records must match one to
        // one.
        const double firstStake = m_records[a].m_dStake;
        const AcGePoint3d centre = border.GetCenterPt(base);
        reporttables::CellText(
            title,
            AcGePoint3d(centre.x, centre.y + (m_nLinesPerTable * m_dLineHeight / 2 + 1.5 * m_dHeaderHeight) * s, 0),
            2 * m_dTextHeight, DL::kMidCenter);
        int last = a;
        // The frame holding the last row is recorded up to the end of the chosen range; earlier
        // frames end at the stake of their last shared station.
        double lastStake = m_dRangeEnd;
        bool done = DrawTable(withKm, AcGePoint3d(centre.x - half, centre.y, centre.z), a, last);
        if (!done) {
            a = last;
            done = DrawTable(withKm, AcGePoint3d(centre.x + half, centre.y, centre.z), a, last);
        }
        if (!done) lastStake = m_records[last].m_dStake;
        CString letter;
        reporttables::RecordSheetFrame(border, base, frame, page, frames, m_brokenChain.AdjustStake(firstStake, letter),
                                       m_brokenChain.AdjustStake(lastStake, letter), m_strStakeCode, L"", centre);
        if (done) break;
        // The next frame opens with the station that closed this one, so the volumes after it are
        // not lost.
        a = last;
        base.x += (frameWidth + kTfjsbFrameGap) * s;
    }
    return true;
}

bool CTfjsbTable::DrawWithKmSubtotals() {
    return Draw(true);
}

bool CTfjsbTable::DrawPlain() {
    return Draw(false);
}
