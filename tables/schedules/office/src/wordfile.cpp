// The schedules' word-processor output: the writers of the table types on
// the page procedure, and the saved document.
#include "schedules/office/wordfile.h"

#include "schedules/kinds/slopeareatable.h"
#include "schedules/kinds/slopeworkstable.h"
#include "schedules/kinds/subgradeewktable.h"
#include "schedules/office/exportbuffers.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "roadstore/curprj.h"

#include "commonkit/fileutil.h"
#include "commonkit/wordgroups.h"

#include "roadcore/frame/numbertext.h"

#include <algorithm>
#include <cwchar>
#include <map>
#include <utility>

namespace schedules {

CWordFile::CWordFile(HWND dialog, const TableExportInput& input, const wchar_t* mode)
    : CWordPages(dialog), m_input(input) {
    if (mode != nullptr) m_strMode = mode;
}

INT_PTR CWordFile::ExportRecords(int tableType, const TableExportInput& input) {
    switch (tableType) {
    case kBCStakeTable:
        return input.bcStake.GetSize();
    case kEwkTable:
        return input.tfjsb.GetSize();
    case kHCurveTable:
        return input.pqx.GetSize();
    case kInterCurveTable:
        return input.interCurve.GetSize();
    case kLandStkTable:
        return input.zdmjb.GetSize();
    case kSlopeAreaTable:
        return input.slopeAreaLeft.GetSize() + input.slopeAreaRight.GetSize();
    case kSlopeWorksTable:
        return input.slopeWorksLeft.GetSize() + input.slopeWorksRight.GetSize();
    case kStkCoordTable:
        return input.zzzbb.GetSize();
    case kSubgradeEwkTable:
        return input.subgradeEwk.GetSize();
    case kSubgradeTable:
        return input.ljsjb.GetSize();
    case kVCurveTable:
        return input.vCurve.GetSize();
    case kWidenTable:
        return input.roadWiden.GetSize();
    case kCtrlPntTable:
        return input.ctrlPtb.GetSize();
    default:
        return 0;
    }
}

bool CWordFile::HasWriter(int tableType) {
    switch (tableType) {
    case kHCurveTable:
    case kStkCoordTable:
    case kBCStakeTable:
    case kVCurveTable:
    case kWidenTable:
    case kLandStkTable:
    case kCtrlPntTable:
    case kSubgradeTable:
    case kInterCurveTable:
    case kEwkTable:
    case kSubgradeEwkTable:
    case kSlopeAreaTable:
    case kSlopeWorksTable:
        return true;
    default:
        return false;
    }
}

bool CWordFile::ExportTable(int tableType) {
    m_strFailure.Empty();
    const INT_PTR records = ExportRecords(tableType, m_input);
    if (records <= 0 || !HasWriter(tableType)) return false;
    Post(1, commonkit::kOfficeExportStatus);
    if (!StartWord()) {
        m_strFailure = L"无法启动Word!";
        return false;
    }
    m_strInstallDir = TablePub::GetLocationDir();
    m_pApp->PutVisible(VARIANT_FALSE);
    Post(static_cast<WPARAM>(records), commonkit::kOfficeExportTotal);
    Post(3, commonkit::kOfficeExportStatus);
    return WriteTable(tableType) == 1;
}

int CWordFile::WriteTable(int tableType) {
    switch (tableType) {
    case kHCurveTable:
        return WriteHCurveTable();
    case kStkCoordTable:
        return WriteStkCoordTable();
    case kBCStakeTable:
        return WriteBCStakeTable();
    case kVCurveTable:
        return WriteVCurveTable();
    case kWidenTable:
        return WriteWidenTable();
    case kLandStkTable:
        return WriteLandStkTable();
    case kCtrlPntTable:
        return WriteCtrlPntTable();
    case kSubgradeTable:
        return WriteSubgradeTable();
    case kInterCurveTable:
        return WriteInterCurveTable();
    case kEwkTable:
        return WriteEwkTable();
    case kSubgradeEwkTable:
        return WriteSubgradeEwkTable();
    case kSlopeAreaTable:
        return WriteSlopeAreaTable();
    case kSlopeWorksTable:
        return WriteSlopeWorksTable();
    default:
        return -1;
    }
}

// The work of a plain-rows table: its buffer's rows a page, one row record
// a table row.
template <class Row>
CWordFile::PageWork PlainWordPages(const wchar_t* tableName, const wchar_t* templateFile,
                                   const kinds::RowArray<Row>& buffer, std::function<void()> step) {
    CWordFile::PageWork work;
    work.tableName = tableName;
    work.templateFile = templateFile;
    work.count = buffer.GetSize();
    work.fill = [&buffer, step = std::move(step)](Word::Table& table, INT_PTR first, int, int) {
        return commonkit::FillWordRows(
            table, first, buffer.GetSize(),
            [&buffer](INT_PTR record, long cell) { return kinds::RowText(buffer[record], static_cast<int>(cell)); }, step);
    };
    return work;
}

int CWordFile::WriteHCurveTable() {
    return WritePages(PlainWordPages(L"平曲线表", L"pqxb.docx", m_input.pqx, [this] { Step(); }));
}

int CWordFile::WriteBCStakeTable() {
    return WritePages(
        PlainWordPages(L"总里程及断链桩号表", L"BCStake.docx", m_input.bcStake, [this] { Step(); }));
}

int CWordFile::WriteWidenTable() {
    PageWork work = PlainWordPages(L"路面加宽表", L"WideningTbl.docx", m_input.roadWiden, [this] { Step(); });
    // Each page's total of the areas it shows.
    work.afterPage = [this](INT_PTR first, INT_PTR rows) {
        Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
        if (marks->Exists(L"TotalArea") == VARIANT_FALSE) return;
        double total = 0.0;
        for (INT_PTR k = first; k < first + rows && k < m_input.roadWiden.GetSize(); ++k)
            total += TablePub::ShownNumber(m_input.roadWiden[k].GetColumnText(8));
        commonkit::PutWordText(*marks->Item(L"TotalArea")->GetRange(), DL::FormatString(total, 3, true));
        marks->Item(L"TotalArea")->Delete();
    };
    return WritePages(work);
}

namespace {

// The stakes of the stretch between two grade points, "K0+000~K0+140" (the
// road's ends without their "起点" and "终点").
CString VCurveStretchStakes(const VCURVE_STRUCT& from, const VCURVE_STRUCT& to) {
    const auto bare = [](CString stake) {
        for (const wchar_t* end : {L"起点", L"终点"})
            if (stake.Find(end) == 0) stake = stake.Mid(static_cast<int>(std::wcslen(end)));
        return stake;
    };
    return bare(from.GetColumnText(1)) + L"~" + bare(to.GetColumnText(1));
}

} // namespace

int CWordFile::WriteVCurveTable() {
    PageWork work;
    work.tableName = L"竖曲线表";
    work.templateFile = L"VCurve.docx";
    work.count = m_input.vCurve.GetSize();
    work.areas = {L"Data1", L"Data2"};
    // Table 1 shows the grade points, texts 0 to 8; table 2 the stretches
    // between consecutive points, row r the one from the page's point r to
    // point r + 1: the two points' stakes, then the later point's texts 9 to
    // 12 (the grade, distance and straight length arriving at it).
    // Consecutive pages share a point, so every stretch is on one page.
    work.shared = 1;
    long points = 0; // the rows of the page's first table
    work.fill = [this, &points](Word::Table& table, INT_PTR first, int, int area) -> INT_PTR {
        const INT_PTR count = m_input.vCurve.GetSize();
        const long rows = table.GetRows()->GetCount();
        const long columns = table.GetColumns()->GetCount();
        if (area == 0 && rows < 2) return 0;
        if (area == 0) points = rows;
        const auto put = [&table](long r, long c, const CString& text) {
            if (text != L"nil") commonkit::PutWordText(*table.Cell(r + 1, c + 1)->GetRange(), text);
        };
        // The stretches end at the page's last point, where the next page
        // begins.
        const long shown = area == 0 ? rows : std::min(rows, points - 1);
        for (long r = 0; r < shown && first + r + area <= count - 1; ++r) {
            Step();
            const VCURVE_STRUCT& row = m_input.vCurve[first + r + area];
            if (area == 0) {
                for (long c = 0; c < columns; ++c)
                    put(r, c, row.GetColumnText(static_cast<int>(c)));
                continue;
            }
            put(r, 0, VCurveStretchStakes(m_input.vCurve[first + r], row));
            for (long c = 1; c < columns; ++c)
                put(r, c, row.GetColumnText(static_cast<int>(c) + 8));
        }
        return rows - 1;
    };
    return WritePages(work);
}

int CWordFile::WriteStkCoordTable() {
    const INT_PTR count = m_input.zzzbb.GetSize();
    PageWork work;
    work.tableName = L"逐桩坐标表";
    work.templateFile = L"zzzbb.docx";
    work.count = count;
    // Four groups of four cells side by side, every row alike.
    work.fill = [this, count](Word::Table& table, INT_PTR first, int, int) {
        return commonkit::FillWordGroups(
            table, first, count, 4, 4,
            [this](INT_PTR record, long cell) {
                CString text = m_input.zzzbb[record].GetColumnText(static_cast<int>(cell));
                text.Replace(L"%%d", L"°");
                return text;
            },
            [this] { Step(); });
    };
    return WritePages(work);
}

int CWordFile::WriteLandStkTable() {
    PageWork work;
    work.tableName = L"占地面积表";
    work.templateFile = L"zdmjb.docx";
    work.count = m_input.zdmjb.GetSize();
    for (int k = 1; k <= 8; ++k) work.areas.push_back(commonkit::WordPageMark(L"Data%d", k));
    work.areas.erase(work.areas.begin()); // "Data" is carried, not filled
    work.requireAreas = true;
    work.advanceArea = 1;
    // Four blocks a page, each a stake table (even areas) beside its area
    // table (odd areas) of the same records.
    work.fill = [this](Word::Table& table, INT_PTR first, int, int area) -> INT_PTR {
        const INT_PTR count = m_input.zdmjb.GetSize();
        const long rows = table.GetRows()->GetCount();
        const long columns = table.GetColumns()->GetCount();
        const INT_PTR block = first + (area / 2) * rows;
        const bool areaTable = area % 2 == 1;
        for (long r = 0; r < rows && block + r <= count - 1; ++r) {
            const ZDMJB_STRUCT& row = m_input.zdmjb[block + r];
            for (long c = 0; c < columns; ++c)
                commonkit::PutWordText(*table.Cell(r + 1, c + 1)->GetRange(), row.GetColumnText(areaTable ? 3 : static_cast<int>(c)));
            if (!areaTable) Step();
        }
        return 4 * rows;
    };
    return WritePages(work);
}

int CWordFile::WriteCtrlPntTable() {
    const INT_PTR count = m_input.ctrlPtb.GetSize();
    PageWork work;
    work.tableName = L"道路控制点坐标表";
    work.templateFile = L"CtrlPntTb.docx";
    work.count = count;
    // Three groups of six cells side by side, every row alike.
    work.fill = [this, count](Word::Table& table, INT_PTR first, int, int) {
        return commonkit::FillWordGroups(
            table, first, count, 3, 6,
            [this](INT_PTR record, long cell) {
                return m_input.ctrlPtb[record].GetColumnText(static_cast<int>(cell));
            },
            [this] { Step(); });
    };
    return WritePages(work);
}

int CWordFile::WriteSubgradeTable() {
    const INT_PTR count = m_input.ljsjb.GetSize();
    PageWork work;
    work.tableName = L"路基设计表";
    // Its own template, with the strips' columns beside the stakes (the
    // report tables read "ljsjb.docx").
    work.templateFile = L"lujishejib.docx";
    work.count = count;
    work.areas = {L"Data1", L"Data2", L"Data3"};
    work.requireAreas = true;
    work.advanceArea = 1;
    // Each record is written in two tables.
    Post(static_cast<WPARAM>(2 * count), commonkit::kOfficeExportTotal);
    int valueRows = 0;
    work.fill = [this, count, &valueRows](Word::Table& table, INT_PTR first, int, int area) -> INT_PTR {
        const long rows = table.GetRows()->GetCount();
        if (area == 2) {
            // The page's remarks, each after a line feed.
            CString remarks;
            for (INT_PTR k = first; k < first + valueRows && k <= count - 1; ++k) {
                const CString remark = m_input.ljsjb[k].GetColumnText(29);
                if (!remark.IsEmpty()) remarks += L"\n" + remark;
            }
            commonkit::PutWordText(*table.Cell(1, 1)->GetRange(), remarks);
            return rows;
        }
        const long columns = table.GetColumns()->GetCount();
        // The stake table: the stake, then the strips as drawn, each text of
        // a strip in the middle row of its rows on the page.
        std::map<std::pair<int, int>, CString> strips;
        if (area == 0)
            strips = SubgradeStripPageTexts(m_input.subgradeStrips, static_cast<int>(first),
                                            static_cast<int>(std::min<INT_PTR>(first + rows, count) - 1));
        for (long r = 0; r < rows && first + r <= count - 1; ++r) {
            for (long c = 0; c < columns; ++c) {
                CString text = m_input.ljsjb[first + r].GetColumnText(static_cast<int>(c) + area);
                if (area == 0 && c > 0) {
                    const auto strip = strips.find({static_cast<int>(r), static_cast<int>(c) - 1});
                    text = strip != strips.end() ? strip->second : CString();
                }
                commonkit::PutWordText(*table.Cell(r + 1, c + 1)->GetRange(), text);
            }
            Step();
        }
        if (area == 1) valueRows = static_cast<int>(rows);
        return rows;
    };
    return WritePages(work);
}

int CWordFile::WriteInterCurveTable() {
    const INT_PTR count = m_input.interCurve.GetSize();
    PageWork work;
    work.tableName = L"立交曲线表";
    work.templateFile = L"InterCurveTbl.docx";
    work.count = count;
    // Texts 1 to 8 in the first eight columns, whatever they read; the
    // spiral parameter (text 9) in a ninth column when there is one.
    work.fill = [this, count](Word::Table& table, INT_PTR first, int, int) -> INT_PTR {
        const long rows = table.GetRows()->GetCount();
        const long columns = table.GetColumns()->GetCount() >= 9 ? 9 : 8;
        for (long r = 0; r < rows && first + r <= count - 1; ++r) {
            const INTERCURVE_STRUCT& row = m_input.interCurve[first + r];
            for (long j = 1; j <= columns; ++j)
                commonkit::PutWordText(*table.Cell(r + 1, j)->GetRange(), row.GetColumnText(static_cast<int>(j)));
            Step();
        }
        return rows;
    };
    // Every page shows the ramp of the first row; equal tangents merge.
    work.afterPage = [this](INT_PTR, INT_PTR) {
        Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
        if (marks->Exists(L"AlignName") != VARIANT_FALSE) {
            commonkit::PutWordText(*marks->Item(L"AlignName")->GetRange(),
                                   m_input.interCurve[0].GetColumnText(0));
            marks->Item(L"AlignName")->Delete();
        }
        MergeT1Column();
    };
    return WritePages(work);
}

int CWordFile::WriteSubgradeEwkTable() {
    const SubgradeEwkArray& rows = m_input.subgradeEwk;
    const INT_PTR count = rows.GetSize();
    const bool km = m_input.isKm;
    PageWork work;
    work.tableName = L"路基土石方计算表";
    work.templateFile = L"ljtsfjsb.docx";
    work.count = count;
    work.areas = {L"Data1", L"Data2", L"Data3", L"Data4"};
    work.requireAreas = true;
    work.advanceArea = 3;
    // The next page starts with the last stake a page showed.
    work.shared = 1;
    // Each record is written in two tables.
    Post(static_cast<WPARAM>(2 * count), commonkit::kOfficeExportTotal);
    // The rows the first stretch table wrote, its row and column counts,
    // and the page being filled.
    long written = 0, stretchRows = 0, stretchColumns = 0;
    int current = 0;
    // A stake or stretch table: record first + j in row j + 1, text c +
    // offset in cell c; it ends at its last row, at the last record (stretch:
    // the one before it, which has no stretch) or right after a kilometre
    // stake below its first row. The row of the stake that closes the page
    // (the last row, or the kilometre stake) shows no stretch: the stretch
    // beyond it is the next page's first. Gives the rows taken, the
    // kilometre stake's row counting as none.
    const auto records = [this, &rows, count, km](Word::Table& table, INT_PTR first, bool stretch, int offset) {
        const long tableRows = table.GetRows()->GetCount();
        const long columns = table.GetColumns()->GetCount();
        long j = 0;
        for (; j < tableRows; ++j) {
            const INT_PTR x = first + j;
            if (stretch ? x >= count - 1 : x > count - 1) break;
            const bool kilometre = km && j > 0 && rows[x].m_kmFlag == 1;
            if (!stretch || (!kilometre && j + 1 < tableRows))
                for (long c = 1; c <= columns; ++c)
                    commonkit::PutWordText(*table.Cell(j + 1, c)->GetRange(),
                                           rows[x].GetString(static_cast<int>(c) + offset));
            if (kilometre) break;
            Step();
        }
        return j;
    };
    work.fill = [&](Word::Table& table, INT_PTR first, int page, int area) -> INT_PTR {
        current = page;
        const long tableRows = table.GetRows()->GetCount();
        switch (area) {
        case 0:
            records(table, first, false, -1);
            return tableRows;
        case 1:
            written = records(table, first, true, 2);
            stretchRows = tableRows;
            stretchColumns = table.GetColumns()->GetCount();
            return tableRows;
        case 2: {
            // The page's own stretches, from its first stake to the stake
            // the next page starts with (a full page's last stake, a
            // kilometre stake, or the last record): the stretch beyond it,
            // which a page may show below its last stake, is the next
            // page's. With kilometre subtotals the second row holds the
            // kilometre that ends at that stake.
            const INT_PTR last = first + (written == stretchRows ? written - 1 : written);
            SUBGRADEEWK_SUM_STRUCT sum;
            CSubgradeEwkTblEnt::SumIntervals(rows, static_cast<int>(first), static_cast<int>(last), 3, sum);
            // The subtotal rows stand under the stretch columns: cell c
            // under the export column the stretch tables show there (the
            // first table's texts from 3, then the second's from 27).
            std::map<int, CString> sums;
            for (int k = 0; k < SUBGRADEEWK_SUM_STRUCT::kTexts; ++k)
                if (const int column = SUBGRADEEWK_SUM_STRUCT::ExportColumn(k); column >= 0)
                    sums[column] = sum.GetColumnText(k);
            const bool kilometre = km && tableRows == 2 && last > 0 && last < count && rows[last].m_kmFlag == 1;
            const long columns = table.GetColumns()->GetCount();
            for (long c = 1; c <= columns; ++c) {
                const int column = static_cast<int>(c <= stretchColumns ? c + 2 : c - stretchColumns + 26);
                const auto pageSum = sums.find(column);
                commonkit::PutWordText(*table.Cell(1, c)->GetRange(), pageSum != sums.end() ? pageSum->second : CString());
                // The kilometre's sum under the page's.
                if (kilometre && pageSum != sums.end())
                    commonkit::PutWordText(*table.Cell(2, c)->GetRange(), rows[last].GetString(31 + column));
            }
            return tableRows;
        }
        default: {
            // A full table advances by one row less, so that the next page
            // starts with this page's last stake; a page ended by a
            // kilometre stake advances to that stake.
            const long j = records(table, first, true, 26);
            if (j == tableRows) return tableRows - 1;
            return j > 0 ? j : 1;
        }
        }
    };
    // The page's allocation text (the texts run out before the pages may)
    // and the road name.
    work.afterPage = [&, this](INT_PTR, INT_PTR) {
        Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
        const CString own = commonkit::WordPageMark(L"Page%d", current);
        for (const CString& mark : {own + L"Allocation", CString(L"AllocationData")}) {
            if (marks->Exists(_bstr_t(mark.GetString())) == VARIANT_FALSE) continue;
            if (current - 1 < m_input.subgradeEwkRemarks.GetSize())
                commonkit::PutWordText(*marks->Item(mark.GetString())->GetRange(),
                                       m_input.subgradeEwkRemarks[current - 1]);
            marks->Item(mark.GetString())->Delete();
            break;
        }
        for (const CString& mark : {own + L"Road", CString(L"NewPageRoad")}) {
            if (marks->Exists(_bstr_t(mark.GetString())) == VARIANT_FALSE) continue;
            commonkit::PutWordText(*marks->Item(mark.GetString())->GetRange(), m_input.roadName);
            marks->Item(mark.GetString())->Delete();
            break;
        }
        // The table's note under the page.
        if (!m_input.subgradeEwkNote.IsEmpty())
            commonkit::AppendWordParagraph(m_pOutDoc, m_input.subgradeEwkNote);
    };
    return WritePages(work);
}

int CWordFile::WriteEwkTable() {
    const TFJSBArray& rows = m_input.tfjsb;
    const bool clearing = m_input.ewkCountType == 7 && m_input.isQB;
    EarthworkWork work;
    work.km = m_input.isKm;
    work.templateFile = work.km ? (clearing ? L"tfjsbqbkm.docx" : L"tfjsbkm.docx")
                                : (clearing ? L"tfjsbqb.docx" : L"tfjsb.docx");
    work.count = rows.GetSize();
    work.statisticsType = m_input.ewkCountType;
    work.column = [&rows](INT_PTR row, int column) { return rows[row].GetColumnText(column); };
    work.kmFill = [&rows](INT_PTR row) { return rows[row].m_text[6]; };
    work.kmCut = [&rows](INT_PTR row) { return rows[row].m_text[7]; };
    work.kmEnd = [&rows](INT_PTR row) { return rows[row].m_kmFlag == 1; };
    return WriteEarthworkPages(work);
}

namespace {

// The first and last rows of the blocks of 22 stakes a side's rows make,
// consecutive blocks sharing a stake.
std::vector<std::pair<int, int>> SlopeWordBlocks(INT_PTR rows) {
    std::vector<std::pair<int, int>> blocks;
    const int count = TablePub::CalcTblCount(static_cast<int>(rows), 22, true);
    for (int k = 0; k < count; ++k) {
        int first = 0, last = 0;
        if (TablePub::GetStartEndItem(static_cast<int>(rows), 22, k, first, last, true))
            blocks.emplace_back(first, last);
    }
    return blocks;
}

// Column `text` of a block's rows (`stretch`: of the row after each, the
// stretch ending there; the side's last row has none).
template <class Row>
std::vector<CString> SlopeWordColumn(const kinds::RowArray<Row>& rows, std::pair<int, int> block, int text,
                                     bool stretch) {
    std::vector<CString> column;
    for (int j = block.first; j <= block.second; ++j) {
        if (!stretch) column.push_back(rows[j].m_text[text]);
        else if (j + 1 < rows.GetSize()) column.push_back(rows[j + 1].m_text[text]);
    }
    return column;
}

// The sum of the numbers of the texts (an empty text counts 0).
double SlopeWordSum(const std::vector<CString>& texts, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < texts.size() && i < count; ++i) sum += TablePub::ShownNumber(texts[i]);
    return sum;
}

} // namespace

int CWordFile::WriteSlopeAreaTable() {
    const INT_PTR steps = 18 * (m_input.slopeAreaLeft.GetSize() + m_input.slopeAreaRight.GetSize());
    return WriteSides(L"边坡面积表", L"SideSlopeArea.docx", steps, [this](bool left) {
        const SlopeAreaArray& rows = left ? m_input.slopeAreaLeft : m_input.slopeAreaRight;
        const std::vector<std::pair<int, int>> blocks = SlopeWordBlocks(rows.GetSize());
        const int pages = (static_cast<int>(blocks.size()) + 1) / 2;
        for (int h = 0; h < pages; ++h) {
            const bool last = h == pages - 1;
            const CString suffix = last ? L"WithTotal" : L"WithoutTotal";
            PlaceWholePage(L"WholePage" + suffix);
            // The page's two areas, the second emptied when the side has
            // no block for it.
            for (int area = 0; area < 2; ++area) {
                const std::size_t b = static_cast<std::size_t>(2 * h + area);
                const CString digit = commonkit::WordPageMark(L"%d", area + 1);
                std::vector<std::vector<CString>> stakes, dists, sections, averages, areas, subtotals;
                if (b < blocks.size()) {
                    const std::pair<int, int> block = blocks[b];
                    stakes = {SlopeWordColumn(rows, block, 0, false)};
                    dists = {SlopeWordColumn(rows, block, 1, true)};
                    sections = {SlopeWordColumn(rows, block, 2, false), SlopeWordColumn(rows, block, 3, false)};
                    averages = {SlopeWordColumn(rows, block, 4, true), SlopeWordColumn(rows, block, 5, true)};
                    areas = {SlopeWordColumn(rows, block, 6, true), SlopeWordColumn(rows, block, 7, true)};
                    SLOPEAREA_STRUCT sum;
                    CSlopeAreaTblEnt::SumIntervals(rows, block.first, block.second, 3, sum);
                    subtotals = {{sum.m_text[6]}, {sum.m_text[7]}};
                }
                PasteColumnTable(1, 22, L"Stake" + digit + suffix, stakes);
                PasteColumnTable(1, 21, L"Dist" + digit + suffix, dists);
                PasteColumnTable(2, 22, L"SectionSlop" + digit + suffix, sections);
                PasteColumnTable(2, 21, L"AvaSectionSlop" + digit + suffix, averages);
                PasteColumnTable(2, 21, L"DigFill" + digit + suffix, areas);
                PasteColumnTable(2, 1, L"SubTotal" + suffix + digit, subtotals);
            }
            SetSidePageTitle(suffix, left, h + 1);
            if (!last) continue;
            // The side's totals, without sign, over its rows but the first.
            double fill = 0.0, cut = 0.0;
            for (INT_PTR k = 1; k < rows.GetSize(); ++k) {
                fill += TablePub::ShownNumber(rows[k].m_text[6]);
                cut += TablePub::ShownNumber(rows[k].m_text[7]);
            }
            SetSideTotals(fill, cut);
        }
        return true;
    });
}

int CWordFile::WriteSlopeWorksTable() {
    const INT_PTR steps = 22 * (m_input.slopeWorksLeft.GetSize() + m_input.slopeWorksRight.GetSize());
    return WriteSides(L"护坡工程量表", L"SlopeProtection.docx", steps, [this](bool left) {
        const SlopeWorksArray& rows = left ? m_input.slopeWorksLeft : m_input.slopeWorksRight;
        const std::vector<std::pair<int, int>> blocks = SlopeWordBlocks(rows.GetSize());
        for (std::size_t h = 0; h < blocks.size(); ++h) {
            const bool last = h + 1 == blocks.size();
            const CString suffix = last ? L"WithTotal" : L"WithoutTotal";
            PlaceWholePage(L"WholePage" + suffix);
            // Lengths, then materials 1 to 8: the block's 21 intervals
            // and their sums.
            std::vector<std::vector<CString>> columns, subtotals;
            for (int text = 1; text <= 9; ++text) {
                columns.push_back(SlopeWordColumn(rows, blocks[h], text, true));
                subtotals.push_back({DL::FormatString(SlopeWordSum(columns.back(), 21), 3, true)});
            }
            for (int m = 1; m <= CMaterialName::kNames; ++m)
                SetBookmarkText(commonkit::WordPageMark(L"Material%dName", m) + suffix,
                                m_input.materialName.m_name[m - 1]);
            PasteColumnTable(1, 22, L"Stake" + suffix, {SlopeWordColumn(rows, blocks[h], 0, false)});
            PasteColumnTable(1, 21, L"Length" + suffix, {columns[0]});
            for (int m = 1; m <= CMaterialName::kNames; ++m)
                PasteColumnTable(1, 21, commonkit::WordPageMark(L"Material%d", m) + suffix, {columns[static_cast<std::size_t>(m)]});
            PasteColumnTable(9, 1, L"SubTotal" + suffix, subtotals);
            SetSidePageTitle(suffix, left, static_cast<int>(h) + 1);
            if (!last || m_pOutDoc->Bookmarks->Exists(L"TotalWithTotal") == VARIANT_FALSE) continue;
            // The side's totals, signed, over its rows but the first.
            std::vector<std::vector<CString>> totals;
            for (int text = 1; text <= 9; ++text) {
                double sum = 0.0;
                for (INT_PTR k = 1; k < rows.GetSize(); ++k)
                    sum += TablePub::ShownNumber(rows[k].m_text[text]);
                totals.push_back({DL::FormatString(sum, 3, true)});
            }
            PasteColumnTable(9, 1, L"TotalWithTotal", totals);
        }
        return true;
    });
}

void CWordFile::MergeT1Column() {
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    if (marks->Exists(L"T1Column") == VARIANT_FALSE) return;
    marks->Item(L"T1Column")->Select();
    marks->Item(L"T1Column")->Delete();
    Word::SelectionPtr selection = commonkit::WordSelectionOf(m_pOutDoc);
    const _variant_t cells = selection->Get(L"Cells");
    const long k = platform::office::conv::Long(platform::office::Invoke(cells.pdispVal, L"Count", DISPATCH_PROPERTYGET));
    if (k <= 0) return;
    Word::TablePtr table = selection->GetTables()->Item(1);
    Word::CellPtr last = platform::office::ObjectAs<Word::Cell>(
        platform::office::Invoke(cells.pdispVal, L"Item", DISPATCH_PROPERTYGET, {_variant_t(k)}));
    long r = last->GetRowIndex();
    const long c = last->GetColumnIndex();
    for (long i = 0; i < k && r >= 1; ++i, --r) {
        Word::CellPtr a = table->Cell(r, c);
        Word::CellPtr b = table->Cell(r, c + 1);
        const CString left(static_cast<const wchar_t*>(a->GetRange()->GetText()));
        const CString right(static_cast<const wchar_t*>(b->GetRange()->GetText()));
        if (left.CompareNoCase(right) != 0) continue;
        commonkit::PutWordText(*b->GetRange(), CString());
        a->Merge(b);
    }
}

commonkit::OfficeExportOutcome WriteTableDocument(int type, HWND progress, const TableExportInput& input) {
    commonkit::OfficeExportOutcome outcome;
    CWordFile file(progress, input, L"fy");
    file.m_strTitle = input.title;
    bool built = false;
    try {
        built = file.ExportTable(type);
    } catch (...) {
        // Nothing is left open; the dialog tells the failure.
        file.CloseDocuments();
        throw;
    }
    if (!built) {
        outcome.failure = file.m_strFailure;
        file.CloseDocuments();
        return outcome;
    }
    CString folder;
    if (!DL::GetCurPrjDir(folder)) folder.Empty();
    return commonkit::SaveWordDocument(
        file, commonkit::FirstFreeFilePath(folder, CTableStyle::GetTableName(static_cast<TableType>(type)), L".docx"));
}

} // namespace schedules
