// The land occupation table: its rows, land-line file, sheets and export.
#include "reporttables/designtables/landoccupation.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/stakecode.h"
#include "reporttables/sheets/reportsheet.h"

#include "schedules/generators/landuserows.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"

#include "ed/aced.h"


namespace {

// Rows of a column group by paper size A0 to A4.
constexpr int kZdmjbRowsPerGroup[] = {74, 49, 31, 23, 23};
// The office outputs' groups.
constexpr int kZdmjbOfficeGroup = 25;

// An area of a row: the text the table formatted (a group's repeated row
// holds a blank, which adds nothing).
double ZdmjbArea(const CString& text) {
    // Reading the area back from its text makes a subtotal agree with the printed figures: two
    // areas of 10.0004 print as 10.000 at three decimals and add up to 20.000, where the full
    // values would give 20.001.
    double area = 0;
    return KV::ReadPlainNumber(text, area) ? area : 0;
}

} // namespace

CZdmjbTable::CZdmjbTable() {
    const reporttables::SheetSettings settings = reporttables::ReadSheetSettings();
    m_dScale = settings.scale;
    m_dTextHeight = settings.textHeight;
    m_nDecimals = settings.precision;
    m_stakeFormat.GetSet();
}

// The records are copied, so the caller's array may change or go afterwards. The rewrite flag
// takes effect when rows are next made from the records, not here.
void CZdmjbTable::SetStakes(const ZdmjStakeArray& records, bool rewrite) {
    m_stakes.Copy(records);
    m_bReCreate = rewrite;
}

// An index outside A0 to A4 falls back to A3, which also keeps the lookup in the rows table within
// its bounds. The rows per group must match the paper's template, so both are set together.
void CZdmjbTable::SetBorderType(int paper) {
    m_nBorderType = paper >= reporttables::kPaperA0 && paper <= reporttables::kPaperA4 ? paper : reporttables::kPaperA3;
    m_nRowsPerGroup = kZdmjbRowsPerGroup[m_nBorderType];
}

// Turns a continuous stake into the road's broken-chain stake. The prefix that comes with it is
// dropped, as the callers need just the number.
double CZdmjbTable::ChainStake(double stake) const {
    CString prefix;
    return m_brokenChain.AdjustStake(stake, prefix);
}

CString CZdmjbTable::StakeText(double stake) const {
    return DL::StakeToFullDimStr(m_stakeFormat, ChainStake(stake));
}

// The width in table units, before the drawing scale: 25 + 14 + 14 + 20 = 73. Callers multiply by
// the scale themselves.
double CZdmjbTable::TableWidth() const {
    double width = 0;
    for (double column : m_dColumnWidths)
        width += column;
    return width;
}

// The repeats count towards the groups, so from the second group on there are 24 new rows behind
// the repeated one. 60 rows become 62: 25, then 1 + 24, then 1 + 11. The test runs just before a
// row is added, so exactly 25 rows get no repeat. Rows and stakes grow in step, which keeps their
// indexes matched.
void CZdmjbTable::RepeatGroupEnds(CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&>& rows, CArray<double, double>& stakes) {
    CArray<ZDMJB_STRUCT, const ZDMJB_STRUCT&> repeated;
    CArray<double, double> repeatedStakes;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const INT_PTR count = repeated.GetSize();
        if (count > 0 && count % kZdmjbOfficeGroup == 0) {
            // Taken as a copy, because adding to the array may move its storage while the row is
            // being added. The blank area keeps the land from being counted twice.
            ZDMJB_STRUCT again = repeated[count - 1];
            again.m_text[3] = L" ";
            repeated.Add(again);
            repeatedStakes.Add(repeatedStakes[count - 1]);
        }
        repeated.Add(rows[i]);
        repeatedStakes.Add(stakes[i]);
    }
    rows.Copy(repeated);
    stakes.Copy(repeatedStakes);
}

void CZdmjbTable::MakeRowsFromFile() {
    // The land acquisition file's one reader: a file with a line that is no
    // row of its format is refused, named, and gives no rows.
    HDM::CZdmjStakeArray records;
    double version = 0;
    // On a refused file the rows stay empty, and DrawTable then draws nothing.
    if (!HDM::ReadZdmjData(m_strFilePath, records, version, &m_brokenChain)) return;
    const double p = DL::GetDoublePrec(-1);
    using Slot = HDM::CZdmjStake;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const double stake = records[i][Slot::kStake];
        // Both ends of the range belong to it; the slack p keeps a stake that misses an end by
        // rounding alone.
        if (stake < m_dStartStake - p || stake > m_dEndStake + p) continue;
        ZDMJB_STRUCT row;
        row.m_text[0] = StakeText(stake);
        row.m_text[1] = DL::ConvertDoubleToString(records[i][Slot::kLeftOffset], m_nDecimals);
        row.m_text[2] = DL::ConvertDoubleToString(records[i][Slot::kRightOffset], m_nDecimals);
        // The first row kept has a blank area, since its area reaches back to a stake outside the
        // table. With the range 100 to 200 and stakes 80, 100 and 120, the row of 100 is blank and
        // the row of 120 shows its area. This relies on MakeRows having emptied m_rows.
        row.m_text[3] = m_rows.IsEmpty() ? CString(L" ") : DL::ConvertDoubleToString(records[i][Slot::kArea], m_nDecimals);
        m_rows.Add(row);
        m_rowStakes.Add(stake);
    }
}

void CZdmjbTable::MakeRowsFromStakes() {
    // The rows are the table module's land-use rows of the records.
    using Slot = HDM::CZdmjStake;
    HDM::CZdmjStakeArray records;
    for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i) {
        const ZdmjStake& stake = m_stakes[i];
        HDM::CZdmjStake record;
        record[Slot::kStake] = stake.m_dStake;
        record[Slot::kLeftOffset] = stake.m_dLeftWidth;
        record[Slot::kRightOffset] = stake.m_dRightWidth;
        record[Slot::kArea] = stake.m_dArea;
        record[Slot::kLeftX] = stake.m_leftPt.x;
        record[Slot::kLeftY] = stake.m_leftPt.y;
        record[Slot::kRightX] = stake.m_rightPt.x;
        record[Slot::kRightY] = stake.m_rightPt.y;
        records.Add(record);
    }
    AcGeDoubleArray stations;
    // The stations come back beside the rows and fill m_rowStakes, from which DrawTable takes the
    // start and end stake of a sheet.
    schedules::LandUseRows(records, m_brokenChain, m_stakeFormat, schedules::kReportLandUseRule, m_rows, &stations);
    for (int i = 0; i < stations.length(); ++i)
        m_rowStakes.Add(stations[i]);
    // The result is not used: when the file cannot be written the user gets the message and the
    // table is still made.
    if (m_bReCreate) WriteZdmjFile();
}

// Both arrays are emptied first, so an unknown kind leaves no rows of an earlier run behind. The
// text height is read again on each call, which replaces a value set on the object before.
bool CZdmjbTable::MakeRows(int dataKind, bool forOffice) {
    m_rows.RemoveAll();
    m_rowStakes.RemoveAll();
    m_dTextHeight = reporttables::ReadSheetSettings().textHeight;
    if (dataKind == 0)
        MakeRowsFromFile();
    else if (dataKind == 1)
        MakeRowsFromStakes();
    else
        return false;
    // Comes after the rows are complete, since the repeats depend on the final row positions.
    // Drawn sheets do without it because DrawRows carries the closing row over itself.
    if (forOffice) RepeatGroupEnds(m_rows, m_rowStakes);
    return true;
}

bool CZdmjbTable::WriteZdmjFile() const {
    CString folder;
    if (!reporttables::IsUsableStakeCode(m_strStakeCode) || !DL::GetCurPrjDir(folder) || folder.IsEmpty()) {
        acutPrintf(L"\n没有道路的桩号代号或工程目录，征地线文件没有生成。");
        return false;
    }
    folder.TrimRight(L'\\');
    const CString path = folder + L"\\" + m_strStakeCode + L".zdmj";
    CStringArray lines;
    lines.Add(L"VORL7");
    for (INT_PTR i = 0; i < m_stakes.GetSize(); ++i) {
        const ZdmjStake& record = m_stakes[i];
        // The stake is written in its broken-chain form; MakeRowsFromFile hands the reader the
        // same chain to get the continuous stake back.
        const CString stake = DL::SetBCStakePrec(m_brokenChain.GetBCStake(record.m_dStake, false), m_nDecimals, false);
        CString line;
        // The first line holds three values and the later ones four, as the first record has no
        // area. Widths and areas are written with six decimals whatever m_nDecimals says; that
        // setting applies to the stake.
        if (i == 0)
            line.Format(L"%s %f %f", stake.GetString(), record.m_dLeftWidth, record.m_dRightWidth);
        else
            line.Format(L"%s %f %f %f", stake.GetString(), record.m_dLeftWidth, record.m_dRightWidth, record.m_dArea);
        lines.Add(line);
    }
    if (!DL::WriteStringArrayToTextFile(path, lines, false)) {
        acutPrintf(L"\n征地线文件：%s 无法写入，原文件保持不变。", path.GetString());
        return false;
    }
    return true;
}

// Kind 0 draws, kinds 1 and 2 go to the office export. With another kind the rows are made and
// left in m_rows, and the result is true.
bool CZdmjbTable::Output(int dataKind) {
    if (!MakeRows(dataKind, m_nOutputKind == 1 || m_nOutputKind == 2)) return false;
    if (m_nOutputKind == 0) return DrawTable();
    if (m_nOutputKind == 1 || m_nOutputKind == 2) {
        // The export call takes no rows as an argument; they travel through this shared array and
        // so must be in it before the call.
        reporttables::LandUseTableRows().Copy(m_rows);
        return reporttables::RunOfficeExport(L"", reporttables::kExportLandUse, m_nOutputKind == 1);
    }
    return true;
}

// Draws one column group from row next and moves next to the group's last row. With 23 rows per
// group, 22 rows are drawn and next moves on by 21; 30 rows give a group of rows 0 to 21 and one
// of rows 21 to 29. At least two rows must be left, because with one next would stand still.
// DrawTable's loop tests see to that.
void CZdmjbTable::DrawRows(const AcGePoint3d& origin, int& next) const {
    const double s = m_dScale;
    const int count = static_cast<int>(m_rows.GetSize());
    const double areaX = origin.x + m_dTextHeight + (m_dColumnWidths[0] + m_dColumnWidths[1] + m_dColumnWidths[2]) * s;
    double sum = 0;
    int r = 0;
    for (; r < m_nRowsPerGroup - 1 && next + r < count; ++r) {
        const ZDMJB_STRUCT& row = m_rows[next + r];
        const double y = origin.y - (r + 0.5) * m_dRowHeight * s;
        double x = origin.x + m_dTextHeight;
        for (int column = 0; column < 3; ++column) {
            reporttables::CellText(row.m_text[column], AcGePoint3d(x, y, 0), m_dTextHeight, DL::kMidLeft);
            x += m_dColumnWidths[column] * s;
        }
        // An area belongs to the stretch between two stakes, so its text sits half a row higher,
        // on the line between their rows. The group's opening row shows none: its area was already
        // counted in the group before, or it is the table's first row.
        if (r > 0) {
            reporttables::CellText(row.m_text[3], AcGePoint3d(areaX, y + 0.5 * m_dRowHeight * s, 0), m_dTextHeight,
                                   DL::kMidLeft);
            sum += ZdmjbArea(row.m_text[3]);
        }
    }
    // The subtotal has a fixed place in the group's last row, also when the group is short and
    // rows above it stay empty.
    reporttables::CellText(DL::ConvertDoubleToString(sum, m_nDecimals),
                           AcGePoint3d(areaX, origin.y - (m_nRowsPerGroup - 0.5) * m_dRowHeight * s, 0), m_dTextHeight,
                           DL::kMidLeft);
    // The next group opens with the row that closed this one.
    next += r - 1;
}

bool CZdmjbTable::DrawTable() {
    const int count = static_cast<int>(m_rows.GetSize());
    if (count < 2) return true; // one row makes no group
    CBorderManager border;
    CString block;
    AcGePoint3d corner;
    if (!reporttables::BeginPaperSheets(L"bl_zdmjb", m_nBorderType, block, corner, border)) return false;
    reporttables::CSysVarHold snap(L"OSMODE");
    const double s = m_dScale;
    // A group holds R − 1 rows but shares one with its neighbour, so it moves on by R − 2. With R
    // = 23 a sheet moves on by 63 rows: 64 rows fit on one sheet and 65 need two.
    const int rowsPerPage = 3 * (m_nRowsPerGroup - 2);
    const int pages = (count - 1 + rowsPerPage - 1) / rowsPerPage;
    const double width = TableWidth();
    int next = 0;
    // Ends when next stands on the last row. That row has then been drawn as the close of a group,
    // and going on would open a group with nothing new in it.
    for (int page = 1; next < count - 1; ++page) {
        const int first = next;
        const AcDbObjectId frame = border.DrawBorder(corner);
        AcGePoint3d centre = border.GetCenterPt(corner);
        centre.y -= m_dRowHeight * s;
        reporttables::InsertTemplate(block, centre, s, true);
        reporttables::CellText(
            L"占 地 面 积 表",
            AcGePoint3d(centre.x,
                        centre.y + (m_nRowsPerGroup * m_dRowHeight + m_dHeaderHeight + 3 * m_dRowHeight) * 0.5 * s, 0),
            3 * m_dTextHeight, DL::kMidCenter);
        // The side groups stand one table width plus the gap away from the middle one: 73 + 25 =
        // 98 table units, times the scale.
        const AcGePoint3d left(centre.x - (width + m_dGroupGap) * s, centre.y, 0);
        const AcGePoint3d right(centre.x + (width + m_dGroupGap) * s, centre.y, 0);
        reporttables::InsertTemplate(block, left, s, true);
        reporttables::InsertTemplate(block, right, s, true);
        int group = 0;
        for (const AcGePoint3d& at : {left, centre, right}) {
            // The first group needs no test, as the loop condition has just made sure that rows
            // remain for it. The other two are left empty once the rows run out.
            if (group++ > 0 && next >= count - 1) break;
            // The upper left corner of the first data row, below the header. With 23 rows of 8 and
            // a header of 16 the table is 200 high, so the rows start 100 − 16 = 84 above its
            // centre and end 100 below it.
            const AcGePoint3d origin(at.x - width / 2 * s,
                                     at.y + ((m_nRowsPerGroup * m_dRowHeight + m_dHeaderHeight) / 2 - m_dHeaderHeight) * s,
                                     0);
            DrawRows(origin, next);
        }
        // After the groups next is the last row drawn on this sheet, so the recorded range runs
        // from its first to its last stake. The following sheet begins with that same row.
        reporttables::RecordSheetFrame(border, corner, frame, page, pages, ChainStake(m_rowStakes[first]),
                                       ChainStake(m_rowStakes[next]), m_strStakeCode, nullptr, centre);
        corner.x += (border.GetWidth() + 20) * s;
    }
    return true;
}
