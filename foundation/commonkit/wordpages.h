// CWordPages: the documents of one export into the word processor and the
// page procedure its table writers follow, from a table's template in the
// installation's "Commres\DAT" folder. The template marks one page
// ("NewPage", or "Page<n>" for page n), its data areas ("NewPageData", each
// enclosing exactly one table: its rows are the rows a page holds) and its
// page text ("NewPageInfo", with "<#Page>" and "<#NumPages>"). Each page is
// copied from the template document into the output document, its data
// tables filled in a scratch document and moved back over their areas
// (range to range inside the application, never through the system
// clipboard); the pages are numbered at the end. A writer that fails keeps
// its message in m_strFailure; the caller closes the documents and saves
// nothing.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/officejob.h"

#include "office/word.h"

#include "base/wintypes.h"
#include "mfc/cstring.h"

#include <functional>
#include <vector>

namespace commonkit {

// "页的模板不存在": the template has no page for a page to place, or a placed
// page has no data area.
extern const wchar_t* const kWordPageMissingText;
// "写入word时发生异常!!": an automation call failed while a writer ran.
extern const wchar_t* const kWordWriteFailedText;

// The earthwork table's title by statistics type ("土方计算表" for the whole
// section and any unknown type).
const wchar_t* EarthworkTableTitle(int statisticsType);
// The earthwork rows laid out for kilometre pages: 70 entries a page, 35 a
// half, -1 a blank entry; a row that ends a kilometre fills the rest of its
// half with blanks, the right half begins by repeating the left half's last
// stake and a page by the last row of the page before. `stakeBlank` tells
// a row whose stake text is empty.
std::vector<INT_PTR> EarthworkKmEntries(INT_PTR count, const std::function<bool(INT_PTR row)>& kmEnd,
                                        const std::function<bool(INT_PTR row)>& stakeBlank);

// The page's name of a bookmark: `format` ("Page%dData" ...) with `page`.
CString WordPageMark(const wchar_t* format, int page);
// The active window's selection of a document.
Word::SelectionPtr WordSelectionOf(Word::_DocumentPtr& doc);
// The cell at (row, column) of a table's rows, one based, and a row's cell
// count (rows of a table that is not uniform have their own counts).
Word::RangePtr WordRowCell(Word::Table& table, long row, long column);
long WordRowCellCount(Word::Table& table, long row);
void PutWordText(Word::Range& range, const CString& text);
// A paragraph of the text at the end of the document.
void AppendWordParagraph(Word::_DocumentPtr& doc, const CString& text);

class CWordPages {
public:
    // `progress` receives the export's progress messages
    // (commonkit/officejob.h).
    explicit CWordPages(HWND progress = nullptr);
    virtual ~CWordPages();
    CWordPages(const CWordPages&) = delete;
    CWordPages& operator=(const CWordPages&) = delete;

    // True when "Word.Application" runs.
    bool StartWord();
    // Closes the documents this export made, without saving, and quits the
    // application; nothing is left open.
    void CloseDocuments();

    // Fills data area `area` (0 for the first) of page `page` (from 1)
    // with the rows from `first`; gives the number of rows the page
    // advances by (the first area's counts), or 0 when the data table does
    // not fit the writer (a template error: the export fails).
    using PageFill = std::function<INT_PTR(Word::Table& table, INT_PTR first, int page, int area)>;
    // What a writer tells the page procedure.
    struct PageWork {
        const wchar_t* tableName = L"";
        const wchar_t* templateFile = L"";
        INT_PTR count = 0;
        PageFill fill;
        // The page's data areas, each a bookmark "NewPage<suffix>" renamed
        // "Page<n><suffix>"; the first must be on every page, a further one
        // missing from a page is skipped unless requireAreas. "Data" is carried to every page.
        std::vector<CString> areas{L"Data"};
        // Run once a page's filled tables are back, with the page's first
        // row and its advance.
        std::function<void(INT_PTR first, INT_PTR advance)> afterPage;
        // Rows the next page repeats: the pages end once first + shared
        // passes the last row.
        INT_PTR shared = 0;
        // The area whose fill gives the page's advance.
        int advanceArea = 0;
        // Every area must be on every page ("无此书签" otherwise).
        bool requireAreas = false;
        // A missing template file fails before any document is opened,
        // naming the table and the file; without it the opening fails as
        // any automation call does.
        bool checkTemplate = true;
    };
    // The page procedure every paged writer follows. 1 built, 0 failed.
    int WritePages(const PageWork& work);

    // The earthwork calculation table's rows as its writer reads them: row
    // r's column text c (stake 0, fill and cut areas 1 and 2, the fill and
    // cut volumes to the next stake 3 and 4 ...), the fill and cut volume of
    // the kilometre ending at r, and whether r ends a kilometre (the closing
    // row, last, holds the grand totals in columns 3 and 4).
    struct EarthworkWork {
        const wchar_t* tableName = L"土方计算表";
        const wchar_t* templateFile = L"";
        INT_PTR count = 0;
        std::function<CString(INT_PTR row, int column)> column;
        std::function<CString(INT_PTR row)> kmFill;
        std::function<CString(INT_PTR row)> kmCut;
        std::function<bool(INT_PTR row)> kmEnd;
        // Kilometre subtotals: every subtotal row ends its half of a page.
        bool km = false;
        // The statistics type, whose title "<#BLType>" reads.
        int statisticsType = 0;
        // The "Total" bookmark stays once its text holds the totals.
        bool keepTotalMark = false;
        bool checkTemplate = true;
    };
    // The earthwork table's pages: two halves a page, each a stake table
    // ("Page<n>Data1" and "Data3"), with kilometre subtotals its kilometre
    // table ("DataKm1", "DataKm2"), and its interval table ("Data2",
    // "Data4"); the last page from "NewPageEnd", the others from "NewPage".
    // The right half begins with the left half's last stake, a page with the
    // last stake of the page before. 1 built, 0 failed.
    int WriteEarthworkPages(const EarthworkWork& work);

    // Builds a table of 2 * values rows and columns + 1 columns in the
    // scratch document, text i of column c in row 2i + 1 (a column without
    // texts stays empty), and pastes it over the output document's bookmark
    // `mark` (dropped when there is none).
    void PasteColumnTable(int columns, int values, const CString& mark,
                          const std::vector<std::vector<CString>>& texts);
    // The text of the output document's bookmark, which goes; nothing when
    // there is no such bookmark.
    void SetBookmarkText(const CString& mark, const CString& text);

    // The page title "PageTittle<suffix>" of a page of a side ("WholePage"
    // layouts): "<#Side>" reads "左" or "右", "(#Index)" the side's page
    // number; the bookmark goes. Nothing when there is no such bookmark.
    void SetSidePageTitle(const CString& suffix, bool left, int index);
    // The side's totals in the text "TotalData": "<#TOTAL1>" and
    // "<#TOTAL2>" read the two sums without sign ("%.3f"); the bookmark
    // goes. Nothing when there is no such bookmark.
    void SetSideTotals(double total1, double total2);

    // The template's path in the installation.
    CString TemplatePath(const wchar_t* templateFile) const;

    Word::_ApplicationPtr m_pApp;
    Word::DocumentsPtr m_pDocs;
    Word::_DocumentPtr m_pTmplDoc;
    Word::_DocumentPtr m_pOutDoc;
    Word::_DocumentPtr m_pTempDoc;

    HWND m_hDlg = nullptr;
    CString m_strInstallDir;
    // Why the export failed (empty when it did not or had nothing to do).
    CString m_strFailure;

protected:
    void Post(WPARAM wParam, LPARAM lParam) const;
    // One step of the row progress.
    void Step() const;
    // Places page n (from 1) at the end of the output document; false with
    // the failure set when the template has no page for it or the placed
    // page has no data area.
    // `source` is the template's page ("NewPageEnd" serves only itself).
    bool PlacePage(int page, const std::vector<CString>& areas, const wchar_t* source = L"NewPage");
    // The template and output documents from the template, the scratch
    // document, the output emptied; and the first and last closed.
    void OpenWorkDocuments(const CString& path);
    void CloseWorkDocuments();
    // A whole page: the template's page `source` at the end of the output
    // document, after a page break unless it is the document's first
    // (m_wholePageFirst); false when the template has no
    // "WholePageWithoutTotal".
    bool PlaceWholePage(const CString& source);
    // A document of the sides' whole pages: the template (checked first
    // unless not `checkTemplate`), the documents, `steps` progress steps,
    // writeSide(true) for the left side's pages, then writeSide(false),
    // either false to stop with m_strFailure set; an automation failure
    // reads "填写表格时发生错误，错误原因：<description>". 1 built, 0 failed.
    int WriteSides(const wchar_t* tableName, const wchar_t* templateFile, INT_PTR steps,
                   const std::function<bool(bool left)>& writeSide, bool checkTemplate = true);
    bool m_wholePageFirst = true;
    // The page texts "Page<p>Info": "<#BLType>" reads `kind` when it is
    // given, "<#Page>" and "<#NumPages>" the page and the count.
    void NumberPages(int pages, const CString& kind = CString());
    // Fills the output document's table under bookmark `mark` in the
    // scratch document and moves it back; false with "无此书签" when the
    // bookmark is missing. `fill` gives the table's row count.
    bool FillMarkedTable(const CString& mark, const std::function<long(Word::Table&)>& fill);
};

// Saves the output document `file` built as `path` (a ".docx" file), then
// closes every document and the application: the outcome of the export,
// failed when there is no path or the file was not written.
OfficeExportOutcome SaveWordDocument(CWordPages& file, const CString& path);

} // namespace commonkit

#pragma GCC visibility pop
