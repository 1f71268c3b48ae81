// The earthwork calculation table's pages in the word processor: two halves
// a page, the kilometre layout, the totals and the title.
#include "commonkit/wordpages.h"

#include "commonkit/fileutil.h"

namespace commonkit {

// The title replaces <#BLType> in the page information through NumberPages; a type outside 1 to 7
// gets the general earthwork title.
const wchar_t* EarthworkTableTitle(int statisticsType) {
    switch (statisticsType) {
    case 1: return L"快车道统计表";
    case 2: return L"慢车道统计表";
    case 3: return L"绿化带统计表";
    case 4: return L"人行道统计表";
    case 5: return L"路肩统计表";
    case 6: return L"边坡统计表";
    case 7: return L"清表统计表";
    default: return L"土方计算表";
    }
}

// Lays the rows out in pages of 70 entries, 35 for each half, where -1 is a blank slot.
// Neighbouring halves and pages share a stake. With 100 rows, no kilometre ends and no blank
// stakes, page one holds rows 0 to 34, then 34 to 68, and page two opens with row 68 again, which
// makes 102 entries.
std::vector<INT_PTR> EarthworkKmEntries(INT_PTR count, const std::function<bool(INT_PTR row)>& kmEnd,
                                        const std::function<bool(INT_PTR row)>& stakeBlank) {
    std::vector<INT_PTR> entries;
    if (count <= 0) return entries;
    INT_PTR last = -1;
    for (;;) {
        std::vector<INT_PTR> page;
        bool blank = false;
        // Takes 69 slots, not 70: the stake repeated at the start of the second half is inserted
        // afterwards and fills the page.
        for (int k = 0; k <= 68 && last + 1 <= count - 1; ++k) {
            if (k == 35) blank = false;
            if (blank) {
                page.push_back(-1);
            } else {
                page.push_back(++last);
                // A kilometre end leaves the rest of its half blank: one at k = 20 gives -1 for k
                // = 21 to 34, and k = 35 starts filling again.
                if (k != 0 && k != 35 && kmEnd(last)) blank = true;
            }
        }
        if (page.size() > 35) {
            // Searches back over blanks and empty stakes for the last real stake of the first
            // half, so a half cut short by a kilometre end still hands its closing stake on.
            for (int m = 34; m >= 0; --m) {
                const INT_PTR entry = page[static_cast<std::size_t>(m)];
                if (entry >= 0 && !stakeBlank(entry)) {
                    page.insert(page.begin() + 35, entry);
                    break;
                }
            }
        }
        entries.insert(entries.end(), page.begin(), page.end());
        if (last + 1 >= count) return entries;
        // Steps back one row so that the next page opens with the last row placed here. The walk
        // still ends, because a page that is not the last takes at least two rows.
        --last;
    }
}

// Fills the output document page by page and returns 1, or 0 on failure. StartWord must have
// succeeded before. After success the output document stays open for saving; after a failure
// inside the try block the work documents may still be open and are left to CloseDocuments. A
// count of zero returns 0 without setting a failure text.
int CWordPages::WriteEarthworkPages(const EarthworkWork& work) {
    const INT_PTR count = work.count;
    if (count <= 0) return 0;
    const CString path = TemplatePath(work.templateFile);
    if (work.checkTemplate && !KV::IsExist(path)) {
        m_strFailure.Format(L"%sWord模板文件: %s 不存在, 请重装软件", work.tableName, path.GetString());
        return 0;
    }
    const auto stakeBlank = [&work](INT_PTR row) {
        CString stake = work.column(row, 0);
        stake.Trim();
        return stake.IsEmpty();
    };
    const bool km = work.km;
    const std::vector<INT_PTR> entries = km ? EarthworkKmEntries(count, work.kmEnd, stakeBlank) : std::vector<INT_PTR>();
    const INT_PTR total = km ? static_cast<INT_PTR>(entries.size()) : count;
    // Entry x of the kilometre layout (-1 for a blank).
    const auto entry = [&entries](INT_PTR x) { return entries[static_cast<std::size_t>(x)]; };
    const auto text = [&work](INT_PTR row, int column) { return row < 0 ? CString() : work.column(row, column); };
    try {
        OpenWorkDocuments(path);

        // The pages a dry run of the walk makes: a kilometre page takes 70
        // entries; a plain page advances by twice the rows of its interval
        // table and no page only repeats the last row.
        int pages = 1;
        if (km) {
            // Rounds up: 102 entries give 171 / 70 = 2 pages.
            pages = static_cast<int>((total + 69) / 70);
        } else {
            Word::BookmarksPtr templateMarks = m_pTmplDoc->Bookmarks;
            const wchar_t* interval = templateMarks->Exists(L"NewPageData4") != VARIANT_FALSE ? L"NewPageData4"
                                                                                            : L"NewPageEndData4";
            if (templateMarks->Exists(interval) == VARIANT_FALSE) {
                m_strFailure = L"无此书签";
                return 0;
            }
            // The area's own rows: it may be a rectangle of a larger table's
            // cells, so its rows are those of the table it copies as.
            templateMarks->Item(interval)->Range->Select();
            // The table is pasted into the scratch document just to count its rows, then cut
            // again, because FillMarkedTable later expects its own table to be the first one
            // there.
            WordSelectionOf(m_pTmplDoc)->Copy();
            Word::SelectionPtr scratch = WordSelectionOf(m_pTempDoc);
            scratch->Paste();
            Word::TablePtr copied = m_pTempDoc->Tables->Item(1);
            const long intervalRows = copied->GetRows()->GetCount();
            copied->Select();
            scratch->Cut();
            if (intervalRows < 1) {
                m_strFailure.Format(L"%sWord模板文件: %s 的数据表格不合要求", work.tableName, path.GetString());
                return 0;
            }
            // With 20 interval rows a page covers 40 intervals. 41 rows have 40 intervals and need
            // one page; 42 rows need a second one.
            for (INT_PTR b = 2 * intervalRows; b < count - 1; b += 2 * intervalRows) ++pages;
        }

        std::vector<CString> areas;
        // Odd numbers are the stake tables and even ones the interval tables: the first half uses
        // Data1 and Data2, the second Data3 and Data4.
        for (int k = 1; k <= 4; ++k) areas.push_back(WordPageMark(L"Data%d", k));
        if (km) areas.insert(areas.end(), {CString(L"DataKm1"), CString(L"DataKm2")});
        INT_PTR base = 0;
        for (int i = 0; i < pages; ++i) {
            const int n = i + 1;
            if (!PlacePage(n, areas, n == pages ? L"NewPageEnd" : L"NewPage")) return 0;
            const CString page = WordPageMark(L"Page%d", n);
            for (int half = 0; half < 2; ++half) {
                long stakeRows = 0;
                // The stake table.
                if (!FillMarkedTable(page + WordPageMark(L"Data%d", 2 * half + 1), [&](Word::Table& table) {
                        const long rowCount = table.GetRows()->GetCount();
                        const long columns = table.GetColumns()->GetCount();
                        stakeRows = rowCount;
                        for (long c = 0; c < rowCount; ++c) {
                            INT_PTR row = -1;
                            if (km) {
                                const INT_PTR x = 70 * i + 35 * half + c;
                                if (x > total - 1) break;
                                row = entry(x);
                            } else {
                                // The second half starts on the last stake of the first: with 21
                                // table rows and base 0 the halves show rows 0 to 20 and 20 to 40.
                                const INT_PTR x = base + (half == 0 ? c : rowCount + c - 1);
                                if (x > count - 1) break;
                                row = x;
                            }
                            for (long j = 1; j <= columns; ++j)
                                PutWordText(*table.Cell(c + 1, j)->GetRange(), text(row, static_cast<int>(j - 1)));
                            Step();
                        }
                        return rowCount;
                    }))
                    return 0;
                // The kilometre subtotal of the half: the last kilometre
                // ending in it.
                if (km && !FillMarkedTable(page + WordPageMark(L"DataKm%d", half + 1), [&](Word::Table& table) {
                        INT_PTR source = -1;
                        const INT_PTR from = 70 * i + 35 * half;
                        // The range is shifted by one because the first slot of a half is counted
                        // with the half before. On page one the first half looks at entries 1 to
                        // 35 and the second at 36 to 70. A later kilometre end overwrites an
                        // earlier one, and with none the cells are written empty.
                        for (INT_PTR x = from + 1; x <= from + 35 && x < total; ++x)
                            if (entry(x) >= 0 && work.kmEnd(entry(x))) source = entry(x);
                        const long rowCount = table.GetRows()->GetCount();
                        const long columns = table.GetColumns()->GetCount();
                        const CString fill = source < 0 ? CString() : work.kmFill(source);
                        const CString cut = source < 0 ? CString() : work.kmCut(source);
                        for (long r = 1; r <= rowCount; ++r)
                            for (long j = 1; j <= columns; ++j) PutWordText(*table.Cell(r, j)->GetRange(), j == 1 ? fill : cut);
                        return rowCount;
                    }))
                    return 0;
                // The interval table: the volumes from its stakes to the next.
                long intervalRows = 0;
                if (!FillMarkedTable(page + WordPageMark(L"Data%d", 2 * half + 2), [&](Word::Table& table) {
                        const long rowCount = table.GetRows()->GetCount();
                        const long columns = table.GetColumns()->GetCount();
                        intervalRows = rowCount;
                        for (long c = 0; c < rowCount; ++c) {
                            INT_PTR row = -1;
                            if (km) {
                                const INT_PTR x = 70 * i + 35 * half + c;
                                // An interval needs a stake after it, so the row stays empty when
                                // the next entry is blank, has no stake or does not exist. Entry 0
                                // is exempt. The test for the last entry comes before entry(x + 1)
                                // and keeps that index inside the vector.
                                const bool open =
                                    x < total && !(x > 0 && (x == total - 1 || entry(x + 1) < 0 || stakeBlank(entry(x + 1))));
                                if (open) row = entry(x);
                            } else {
                                // Relies on stakeRows, set when the stake table of this half was
                                // filled, so the stake table has to come first. The last row opens
                                // no interval, hence the limit of count - 1.
                                const INT_PTR x = base + (half == 0 ? c : stakeRows - 1 + c);
                                if (x >= count - 1) break;
                                row = x;
                            }
                            // The interval columns follow the three stake columns 0 to 2, so table
                            // column 1 shows column 3 of the data.
                            for (long j = 1; j <= columns; ++j)
                                PutWordText(*table.Cell(c + 1, j)->GetRange(), text(row, static_cast<int>(j + 2)));
                        }
                        return rowCount;
                    }))
                    return 0;
                // Must match the advance used in the page count above, otherwise the pages placed
                // and the rows shown drift apart.
                if (half == 1) base += 2 * intervalRows;
            }
        }
        CloseWorkDocuments();
        Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
        if (marks->Exists(L"Total") != VARIANT_FALSE) {
            Word::RangePtr range = marks->Item(L"Total")->Range;
            CString totals(static_cast<const wchar_t*>(range->GetText()));
            // Both totals are read from the last data row, columns 3 and 4.
            totals.Replace(L"<#TOTAL1>", work.column(count - 1, 3));
            totals.Replace(L"<#TOTAL2>", work.column(count - 1, 4));
            PutWordText(*range, totals);
            if (!work.keepTotalMark) marks->Item(L"Total")->Delete();
        }
        NumberPages(pages, EarthworkTableTitle(work.statisticsType));
        WordSelectionOf(m_pOutDoc)->HomeKey(Word::wdStory);
        return 1;
    } catch (const _com_error&) {
        m_strFailure = kWordWriteFailedText;
        return 0;
    }
}

} // namespace commonkit
