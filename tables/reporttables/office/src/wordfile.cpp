// The report tables' word-processor output: the curve, stake coordinate,
// earthwork, land occupation, subgrade design and subgrade earth and rock
// writers on the page procedure, the side slope area table's whole pages,
// and the saved document.
#include "reporttables/office/wordfile.h"

#include "reporttables/records/tablefiles.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/strtools.h"
#include "commonkit/wordgroups.h"

#include <algorithm>
#include <map>
#include <utility>

namespace reporttables {

namespace {

// The page work of a table's template in the installation: its data areas,
// each required on every page.
commonkit::CWordPages::PageWork ReportWordPages(const wchar_t* tableName, const wchar_t* templateFile, INT_PTR count,
                                                std::vector<CString> areas = {L"Data"}) {
    // The caller still has to set the fill callback. Its area argument is the index in this list,
    // so with numbered areas 0 stands for "Data1".
    commonkit::CWordPages::PageWork work;
    work.tableName = tableName;
    work.templateFile = templateFile;
    work.count = count;
    work.checkTemplate = false;
    work.areas = std::move(areas);
    work.requireAreas = true;
    return work;
}

// The numbered data areas "Data1" to "Data<n>".
std::vector<CString> ReportWordAreas(int n) {
    std::vector<CString> areas;
    for (int k = 1; k <= n; ++k) areas.push_back(commonkit::WordPageMark(L"Data%d", k));
    return areas;
}

} // namespace

CWordFile::CWordFile(HWND progress) : CWordPages(progress) {}

// Only two tables are read from the data file; the others take rows already in memory and succeed
// at once. The readers get m_strFailure to fill, and WriteTableDocument passes that text on when
// this returns false.
bool CWordFile::ReadTableData(int table) {
    if (table == kExportEarthAndRock) {
        m_ljtsfjsbName.Empty();
        m_ljtsfjsbSubtotals.RemoveAll();
        m_ljtsfjsbList.RemoveAll();
        m_ljtsfjsbTableNote.Empty();
        if (::ReadLjtsfjsbTableFile(m_strDataPath, m_ljtsfjsbRows, m_ljtsfjsbName, m_ljtsfjsbSubtotals,
                                    m_ljtsfjsbList, &m_strFailure, &m_ljtsfjsbTableNote))
            return true;
        // Rows read before the failure are dropped, so ExportRecords cannot count half a file.
        m_ljtsfjsbRows.RemoveAll();
        return false;
    }
    if (table != kExportStakeCoordinates) return true;
    m_zzzbbRows.RemoveAll();
    if (::ReadZzzbbTableFile(m_strDataPath, m_zzzbbRows, &m_strFailure)) return true;
    m_zzzbbRows.RemoveAll();
    return false;
}

// WriteTableDocument asks for this count after reading and before starting Word. Zero, which an
// unknown table also gives, ends the export without a document.
INT_PTR CWordFile::ExportRecords(int table) const {
    switch (table) {
    case kExportCurves:
        return CurveTableRows().GetSize();
    case kExportStakeCoordinates:
        return m_zzzbbRows.GetSize();
    case kExportEarthwork:
        return EarthworkTableRows().GetSize();
    case kExportLandUse:
        return LandUseTableRows().GetSize();
    case kExportSubgradeDesign:
        return SubgradeDesignTableRows().GetSize();
    case kExportEarthAndRock:
        return m_ljtsfjsbRows.GetSize();
    case kExportSideSlopes:
        return g_ssatRows.GetSize() + g_ssatRightRows.GetSize();
    default:
        return 0;
    }
}

bool CWordFile::HasWriter(int table) {
    // This is a plain range test, so a new table number below kExportTables passes at once. It
    // also needs its cases in ExportRecords and WriteTable: without the first it counts as empty
    // and nothing is written.
    return table >= kExportCurves && table < kExportTables;
}

// WriteTableDocument takes 1 as success and any other result as failure, so the -1 for an unknown
// table ends as a failed export.
int CWordFile::WriteTable(int table) {
    switch (table) {
    case kExportCurves:
        return WritePqxTable();
    case kExportStakeCoordinates:
        return WriteZzzbbTable();
    case kExportEarthwork:
        return WriteTfjsbTable();
    case kExportLandUse:
        return WriteLandOccupationTable();
    case kExportSubgradeDesign:
        return WriteSubgradeDesignTable();
    case kExportEarthAndRock:
        return WriteSubgradeEarthRockTable();
    case kExportSideSlopes:
        return WriteSideSlopeAreaTable();
    default:
        return -1;
    }
}

int CWordFile::WritePqxTable() {
    const auto& rows = CurveTableRows();
    PageWork work = ReportWordPages(L"平曲线表", L"pqxb.docx", rows.GetSize());
    // The callback holds references to this method's locals, which is sound because WritePages
    // runs it before the method returns. The same holds for the other writers here.
    work.fill = [this, &rows](Word::Table& table, INT_PTR first, int, int) {
        return commonkit::FillWordRows(
            table, first, rows.GetSize(),
            [&rows](INT_PTR record, long cell) { return rows[record].GetColumnText(static_cast<unsigned>(cell)); },
            [this] { Step(); });
    };
    return WritePages(work);
}

int CWordFile::WriteZzzbbTable() {
    const INT_PTR count = m_zzzbbRows.GetSize();
    PageWork work = ReportWordPages(L"逐桩坐标表", L"zzzbb.docx", count);
    // Four groups of four cells side by side, every row alike.
    work.fill = [this, count](Word::Table& table, INT_PTR first, int, int) {
        // Records run on from group to group; the two fours are the groups and the cells in each,
        // so the text callback sees a cell index within its own record, whatever group it falls
        // in.
        return commonkit::FillWordGroups(
            table, first, count, 4, 4,
            [this](INT_PTR record, long cell) { return m_zzzbbRows[record].GetColumnText(static_cast<unsigned>(cell)); },
            [this] { Step(); });
    };
    return WritePages(work);
}

int CWordFile::WriteTfjsbTable() {
    const auto& rows = EarthworkTableRows();
    const TfjsbOutputOptions& options = EarthworkWordOptions();
    // Table type 7 takes the clearing templates only when the split option is on as well. With
    // kilometre subtotals too, the choice is "tfjsbqbkm.docx"; type 7 without the split falls back
    // to "tfjsbkm.docx" or "tfjsb.docx".
    const bool clearing = options.m_nTableType == 7 && options.m_bSplit;
    EarthworkWork work;
    work.km = options.m_bKmSubtotals;
    work.templateFile = work.km ? (clearing ? L"tfjsbqbkm.docx" : L"tfjsbkm.docx")
                                : (clearing ? L"tfjsbqb.docx" : L"tfjsb.docx");
    work.count = rows.GetSize();
    work.statisticsType = options.m_nTableType;
    work.keepTotalMark = true;
    work.checkTemplate = false;
    work.column = [&rows](INT_PTR row, int column) { return rows[row].GetColumnText(static_cast<unsigned>(column)); };
    // Texts 5 and 6 are the fill and cut that go into the kilometre sums, and a row with flag 1
    // closes a kilometre. These indexes must follow the row's text order.
    work.kmFill = [&rows](INT_PTR row) { return rows[row].m_text[5]; };
    work.kmCut = [&rows](INT_PTR row) { return rows[row].m_text[6]; };
    work.kmEnd = [&rows](INT_PTR row) { return rows[row].m_nFlag == 1; };
    return WriteEarthworkPages(work);
}

int CWordFile::WriteLandOccupationTable() {
    const auto& rows = LandUseTableRows();
    const INT_PTR count = rows.GetSize();
    PageWork work = ReportWordPages(L"占地面积表", L"zdmjb.docx", count, ReportWordAreas(8));
    // The first block's rows: the records of every block of the page.
    long window = 0;
    // The eight areas are four pairs: the even one holds a block's records, the odd one their area
    // column. With a window of 20 rows, area 5 belongs to the third block and starts at first + 2
    // * 20, showing text 3 of records 40 to 59 of the page.
    work.fill = [this, &rows, count, &window](Word::Table& table, INT_PTR first, int, int area) -> INT_PTR {
        const long tableRows = table.GetRows()->GetCount();
        // The window is shared by the calls for one page, so area 0 has to be filled before the
        // others; they would otherwise see zero or the last page's value.
        if (area == 0) window = tableRows;
        const long columns = table.GetColumns()->GetCount();
        const INT_PTR block = first + (area / 2) * static_cast<INT_PTR>(window);
        const bool areaBlock = area % 2 == 1;
        for (long i = 0; i < window && i < tableRows && block + i <= count - 1; ++i) {
            commonkit::PutWordRow(table, i + 1, columns, [&](long j) {
                // An odd table shows text 3 in whatever cells it has, since its column index says
                // nothing about the record's columns.
                return rows[block + i].GetColumnText(areaBlock ? 3U : static_cast<unsigned>(j));
            });
            // Only the even tables step, so a record written in both tables of its pair counts
            // once.
            if (!areaBlock) Step();
        }
        // A page takes four full blocks even when the records run out earlier: with 20 rows the
        // next page starts 80 records on.
        return 4 * static_cast<INT_PTR>(window);
    };
    return WritePages(work);
}

int CWordFile::WriteSubgradeDesignTable() {
    const auto& rows = SubgradeDesignTableRows();
    const INT_PTR count = rows.GetSize();
    // The table module's template with the strips' columns beside the stakes.
    PageWork work = ReportWordPages(L"路基设计表", kLjsjbWordTemplate, count, ReportWordAreas(3));
    // Each record is written in two tables.
    Post(static_cast<WPARAM>(2 * count), kExportTotal);
    // The rows of "Data1": the page's records in every block.
    long window = 0;
    // Areas 0 and 1 write the same records side by side and step once each, which is why the total
    // posted above is twice the count. It follows the plain record count that WriteTableDocument
    // posted.
    work.fill = [this, &rows, count, &window](Word::Table& table, INT_PTR first, int, int area) -> INT_PTR {
        const long tableRows = table.GetRows()->GetCount();
        if (area == 0) window = tableRows;
        if (area == 2) {
            // The page's remarks, each after a line break.
            CString remarks;
            for (long i = 0; i < window && first + i <= count - 1; ++i) {
                const CString remark = rows[first + i].GetColumnText(29);
                // Empty remarks leave no blank line: "a", "" and "b" give "\na\nb". The text
                // therefore begins with a line break whenever there is a remark.
                if (!remark.IsEmpty()) remarks += L"\n" + remark;
            }
            commonkit::PutWordText(*table.Cell(1, 1)->GetRange(), remarks);
            return window;
        }
        const long columns = table.GetColumns()->GetCount();
        // The stake table: the stake, then the strips as drawn, each text in
        // the middle row of its rows on the page.
        std::map<std::pair<int, int>, CString> strips;
        // The last record index is inclusive and cut at the end of the rows: with first 20, a
        // window of 20 and 30 records it is 29. The map is keyed by the row on the page and the
        // strip, both from 0.
        if (area == 0)
            strips = schedules::SubgradeStripPageTexts(SubgradeDesignStrips(), static_cast<int>(first),
                                                       static_cast<int>(std::min<INT_PTR>(first + window, count) - 1));
        for (long i = 0; i < window && i < tableRows && first + i <= count - 1; ++i) {
            commonkit::PutWordRow(table, i + 1, columns, [&](long j) {
                // Cell 0 is the stake, so cell j shows strip j - 1. A row without a text for that
                // strip is written empty, because the strip's text sits on one row only.
                if (area == 0 && j > 0) {
                    const auto strip = strips.find({static_cast<int>(i), static_cast<int>(j) - 1});
                    return strip != strips.end() ? strip->second : CString();
                }
                // In area 0 only cell 0 gets here and shows text 0. In area 1 the added 1 skips
                // the stake, so cell 0 shows text 1.
                return rows[first + i].GetColumnText(static_cast<unsigned>(j + area));
            });
            Step();
        }
        return window;
    };
    return WritePages(work);
}

int CWordFile::WriteSubgradeEarthRockTable() {
    const INT_PTR count = m_ljtsfjsbRows.GetSize();
    // The table's own template (the schedules' "ljtsfjsb.docx" has that
    // module's columns): stakes, the row texts 3 to 26 (to the long haul),
    // the subtotals, the row texts 27 to 32 (borrow, spoil and total haul).
    PageWork work = ReportWordPages(L"路基土石方计算表", kLjtsfjsbWordTemplate, count, ReportWordAreas(4));
    // The last record block gives the page's advance.
    work.advanceArea = 3;
    // Each record is written in three tables.
    Post(static_cast<WPARAM>(3 * count), kExportTotal);
    // The page number fill last saw. The afterPage callback needs it for its bookmark names and
    // list index but does not use its own arguments, so fill has to run first on each page.
    int current = 0;
    work.fill = [this, count, &current](Word::Table& table, INT_PTR first, int page, int area) -> INT_PTR {
        current = page;
        const long tableRows = table.GetRows()->GetCount();
        const long columns = table.GetColumns()->GetCount();
        if (area == 2) {
            // The page's subtotal and kilometre rows.
            const INT_PTR subtotal = 2 * static_cast<INT_PTR>(page - 1);
            for (long i = 0; i < tableRows && subtotal + i < m_ljtsfjsbSubtotals.GetSize(); ++i)
                commonkit::PutWordRow(table, i + 1, columns, [&](long j) {
                    return m_ljtsfjsbSubtotals[subtotal + i].GetColumnText(static_cast<unsigned>(j));
                });
            return tableRows;
        }
        // Records a row each, the page ending after a row with the page-end
        // flag; the advance is the rows the page took.
        const long offset = area == 0 ? 0 : area == 1 ? 3 : 27;
        for (long i = 0; i < tableRows && first + i <= count - 1; ++i) {
            const LJTSFJSB_STRUCT& row = m_ljtsfjsbRows[first + i];
            // The offset turns a cell into a text index: cell 0 shows text 0 in area 0, text 3 in
            // area 1 and text 27 in area 3.
            commonkit::PutWordRow(table, i + 1, columns,
                                  [&](long j) { return row.GetColumnText(static_cast<unsigned>(j + offset)); });
            // The flagged row is written before the page ends. A flag on the third row returns 3,
            // so the next page starts three records on. On the table's last row the test is
            // skipped, as the full row count is the same advance. The three record tables must
            // have equal row counts to break at the same record.
            if (row.m_nKmFlag == 1 && i < tableRows - 1) return i + 1;
            Step();
        }
        return tableRows;
    };
    // The page's allocation text, while there are texts (later pages keep
    // the template's), and the road name.
    work.afterPage = [this, &current](INT_PTR, INT_PTR) {
        // A page may carry marks of its own, such as "Page2Allocation" and "Page2Road"; where one
        // is missing, the general name is used instead.
        const CString own = commonkit::WordPageMark(L"Page%d", current);
        Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
        const CString allocation =
            marks->Exists(_bstr_t((own + L"Allocation").GetString())) != VARIANT_FALSE ? own + L"Allocation"
                                                                                       : CString(L"AllocationData");
        if (marks->Exists(_bstr_t(allocation.GetString())) != VARIANT_FALSE) {
            if (current - 1 < m_ljtsfjsbList.GetSize())
                commonkit::PutWordText(*marks->Item(allocation.GetString())->GetRange(), m_ljtsfjsbList[current - 1]);
            // The mark is deleted even if the list had no text for this page. Left in place,
            // "AllocationData" could lead a later page's lookup back to this one.
            marks->Item(allocation.GetString())->Delete();
        }
        const CString road = marks->Exists(_bstr_t((own + L"Road").GetString())) != VARIANT_FALSE
                                 ? own + L"Road"
                                 : CString(L"NewPageRoad");
        SetBookmarkText(road, m_ljtsfjsbName);
        // The table's note under the page.
        if (!m_ljtsfjsbTableNote.IsEmpty()) commonkit::AppendWordParagraph(m_pOutDoc, m_ljtsfjsbTableNote);
    };
    return WritePages(work);
}

// Turns up to the given number of value columns into texts of three decimals and pastes them as
// one table at the mark. Zeros come out empty, except that zeroBetween writes "0" for a single
// zero between two non-zero neighbours: 5, 0, 7 keeps its zero, while 5, 0, 0, 7 leaves both cells
// empty.
void CWordFile::FillValueBlock(bool zeroBetween, int columns, int rows, const CString& mark, bool writeSmall,
                               const std::vector<const double*>& data) {
    const auto fixed = [](double value) {
        CString text;
        text.Format(L"%.3f", value);
        return text;
    };
    std::vector<std::vector<CString>> texts;
    for (int c = 0; c < columns && c < static_cast<int>(data.size()); ++c) {
        const double* values = data[static_cast<std::size_t>(c)];
        // A null column ends the list, and a null first column leaves it empty. The paste below
        // still runs then, with no texts, which is how the empty half of a page is handled.
        if (data.front() == nullptr || values == nullptr) break;
        std::vector<CString> column(static_cast<std::size_t>(rows));
        CString previous;
        for (int k = 0; k < rows; ++k) {
            // A skipped value does not become the previous text either. That has no effect on the
            // zero rule for the calls here, since those with zeroBetween also set writeSmall.
            if (values[k] < kSsatShownValue && !writeSmall) continue;
            // Zero is judged on the rounded text, not the number: 0.0004 becomes "0.000" and
            // counts as zero. The last row takes "0" as its next text, so a zero there stays
            // empty.
            const CString text = fixed(values[k]);
            const CString next = k + 1 < rows ? fixed(values[k + 1]) : CString(L"0");
            CString& cell = column[static_cast<std::size_t>(k)];
            if (!KV::IsZero(text))
                cell = text;
            else if (zeroBetween && !KV::IsZero(previous) && !KV::IsZero(next))
                cell = L"0";
            previous = text;
        }
        texts.push_back(std::move(column));
    }
    PasteColumnTable(columns, rows, mark, texts);
}

int CWordFile::WriteSideSlopeAreaTable() {
    const INT_PTR records = g_ssatRows.GetSize() + g_ssatRightRows.GetSize();
    // With 22 stakes there are 21 intervals, so a record makes 3 * 22 + 5 * 21 + 2 = 173 steps. A
    // block added to or taken from the page needs the sum below changed too.
    constexpr int stakes = kSsatOfficeStakes, intervals = kSsatOfficeStakes - 1;
    // A record's values: 22 stakes, 21 distances, 2 × 22 section slope
    // lengths, 2 × 21 average slope lengths and areas, and 2 subtotals.
    const INT_PTR steps = (3 * stakes + 5 * intervals + 2) * records;
    return WriteSides(L"边坡面积表", L"SideSlopeArea.docx", steps, [this](bool left) {
        const auto& side = left ? g_ssatRows : g_ssatRightRows;
        const INT_PTR count = side.GetSize();
        // Two records share a page and an odd one takes a page for itself: three records make two
        // pages, the second with an empty right half. A side without records makes no page and
        // still succeeds.
        const INT_PTR pages = count / 2 + count % 2;
        SsatAreaSums total;
        for (INT_PTR r = 0; r < count; ++r) {
            // The side's total and each record's subtotal both come from SumSsatAreas, so the
            // total on the last page is the sum of the subtotals shown.
            const SsatAreaSums sums = SumSsatAreas(side[r]);
            total.fill += sums.fill;
            total.cut += sums.cut;
        }
        for (INT_PTR p = 0; p < pages; ++p) {
            const bool last = p == pages - 1;
            // The suffix picks the whole page to place and is part of every mark filled on it, so
            // the marks must be named with the same suffix as the page.
            const CString suffix = last ? L"WithTotal" : L"WithoutTotal";
            if (!PlaceWholePage(L"WholePage" + suffix)) {
                m_strFailure = commonkit::kWordPageMissingText;
                return false;
            }
            for (int half = 0; half < 2; ++half) {
                const INT_PTR r = 2 * p + half;
                const SSATData* item = r < count ? &side[r] : nullptr;
                const SsatAreaSums sums = item != nullptr ? SumSsatAreas(*item) : SsatAreaSums{};
                // A column of the record, none for the empty half.
                const auto of = [item](const double* values) { return item != nullptr ? values : nullptr; };
                // Zeroed values give the empty half arrays to name without reading through a null
                // item; the lambda above then turns each of them into a null column.
                const SSATData none{};
                const SSATData& data = item != nullptr ? *item : none;
                const CString digit = commonkit::WordPageMark(L"%d", half + 1);
                FillValueBlock(true, 1, stakes, L"Stake" + digit + suffix, true, {of(data.m_stakes)});
                FillValueBlock(false, 1, intervals, L"Dist" + digit + suffix, true, {of(data.m_spacings)});
                FillValueBlock(false, 2, stakes, L"SectionSlop" + digit + suffix, false,
                               {of(data.m_fillLengths), of(data.m_cutLengths)});
                FillValueBlock(false, 2, intervals, L"AvaSectionSlop" + digit + suffix, false,
                               {of(data.m_averageFill), of(data.m_averageCut)});
                FillValueBlock(false, 2, intervals, L"DigFill" + digit + suffix, true,
                               {of(data.m_fillAreas), of(data.m_cutAreas)});
                // Here the digit follows the suffix, as in "SubTotalWithTotal1", unlike the other
                // marks, such as "Stake1WithTotal". With one row there is no next value, so a zero
                // subtotal is left empty despite zeroBetween.
                FillValueBlock(true, 2, 1, L"SubTotal" + suffix + digit, true, {of(&sums.fill), of(&sums.cut)});
            }
            SetSidePageTitle(suffix, left, static_cast<int>(p) + 1);
            if (last) SetSideTotals(total.fill, total.cut);
        }
        return true;
    }, false);
}

// An outcome returned untouched means there was nothing to write; a failed step puts its text in
// the outcome's failure. Reading and counting come before Word is started, so a bad or empty data
// file never launches it.
ExportOutcome WriteTableDocument(int table, HWND progress) {
    ExportOutcome outcome;
    if (!CWordFile::HasWriter(table)) return outcome; // no such table: nothing to write
    CWordFile file(progress);
    file.m_strDataPath = ExportDataPath();
    try {
        if (!file.ReadTableData(table)) {
            outcome.failure = file.m_strFailure;
            return outcome;
        }
        const INT_PTR records = file.ExportRecords(table);
        if (records <= 0) return outcome;
        if (!file.StartWord()) {
            outcome.failure = L"无法启动Word!";
            return outcome;
        }
        // Set before WriteTable because the page templates belong to the installation. Without the
        // application info it stays empty.
        file.m_strInstallDir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
        file.m_pApp->PutVisible(VARIANT_FALSE);
        ::PostMessageW(progress, kExportMessage, static_cast<WPARAM>(records), kExportTotal);
        // The writers leave their reason in m_strFailure. It is copied before the documents are
        // closed, and nothing is saved.
        if (file.WriteTable(table) != 1) {
            outcome.failure = file.m_strFailure;
            file.CloseDocuments();
            return outcome;
        }
    } catch (...) {
        // Nothing is left open; the dialog tells the failure.
        file.CloseDocuments();
        throw;
    }
    // Reached only when every page is written. The free file name is looked up now rather than
    // before the long page work, and the call lies outside the try block, so its exceptions do not
    // pass through the clean-up above.
    return commonkit::SaveWordDocument(file, FreeExportPath(table, L".docx"));
}

} // namespace reporttables
