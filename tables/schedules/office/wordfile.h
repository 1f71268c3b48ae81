// CWordFile: one table type's export buffer written into a new document of
// the word processor on the export worker, from the type's template in the
// installation's "Commres\DAT" folder. The template marks one page
// ("NewPage", or "Page<n>" for page n), its data area ("NewPageData",
// exactly one table: its rows are the rows a page holds) and its page text
// ("NewPageInfo", with "<#Page>" and "<#NumPages>"). Each page is copied
// from the template document into the output document, its data table
// filled in a scratch document and moved back over the data area (range to
// range, never through the system clipboard); the pages are numbered at the
// end. A writer that fails closes its three documents, saves nothing and
// keeps its message for the dialog; the worker shows nothing.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/officejob.h"

#include "office/word.h"

#include "base/wintypes.h"
#include "mfc/cstring.h"

#include <functional>
#include <vector>

namespace schedules {

// The automation objects of one export, released when it ends.
class CWordBase {
public:
    CWordBase() = default;
    virtual ~CWordBase();
    CWordBase(const CWordBase&) = delete;
    CWordBase& operator=(const CWordBase&) = delete;

    // Closes the documents this export made, without saving, and quits the
    // application; nothing is left open.
    void CloseDocuments();

    Word::_ApplicationPtr m_pApp;
    Word::DocumentsPtr m_pDocs;
    Word::_DocumentPtr m_pTmplDoc;
    Word::_DocumentPtr m_pOutDoc;
    Word::_DocumentPtr m_pTempDoc;
};

class CWordFile : public CWordBase {
public:
    // `dialog` receives the progress messages; the mode text is kept.
    explicit CWordFile(HWND dialog, const wchar_t* mode = nullptr);

    // True when "Word.Application" runs.
    bool StartWord();
    // The whole export: true when the writer built the document (left open
    // in m_pOutDoc for the caller to save); false when there was nothing to
    // write (m_strFailure empty) or the writer failed (m_strFailure says
    // why).
    bool ExportTable(int tableType);
    // The writer of the type: 1 built, 0 failed, -1 no writer.
    int WriteTable(int tableType);
    int WriteHCurveTable();
    int WriteStkCoordTable();
    int WriteBCStakeTable();
    int WriteVCurveTable();
    int WriteWidenTable();
    int WriteLandStkTable();
    int WriteCtrlPntTable();
    int WriteSubgradeTable();
    int WriteInterCurveTable();
    // The earthwork table: two halves a page, each a stake table beside its
    // volume table (and a kilometre subtotal table with that option); the
    // last page from "NewPageEnd".
    int WriteEwkTable();
    // The subgrade earthwork table: a stake table, the first stretch table,
    // the page's subtotals (and the kilometre's) and the second stretch
    // table a page, with the page's allocation text and the road name; with
    // kilometre subtotals a kilometre stake ends its page.
    int WriteSubgradeEwkTable();
    // The slope tables: each side's rows in blocks of 22 stakes (two a page
    // for the slope areas, one for the slope-protection works), every
    // column a table pasted over its bookmark, the left side's pages first;
    // a side's last page from its "WithTotal" page with the side's totals.
    int WriteSlopeAreaTable();
    int WriteSlopeWorksTable();
    // Builds a table of 2 * values rows and columns + 1 columns in the
    // scratch document, text i of column c in row 2i + 1 (a column without
    // texts stays empty), and pastes it over the output document's bookmark
    // `mark` (dropped when there is none).
    void PasteColumnTable(int columns, int values, const CString& mark,
                          const std::vector<std::vector<CString>>& texts);
    // The text of the output document's bookmark, which goes; nothing when
    // there is no such bookmark.
    void SetBookmarkText(const CString& mark, const CString& text);
    // Merges each cell of the output document's "T1Column" range with its
    // right neighbour when their texts are equal without regard to case,
    // walking the column from its bottom cell up.
    void MergeT1Column();

    // The rows a type's export would write (both sides of the slope kinds).
    static INT_PTR ExportRecords(int tableType);
    // True when the type has a word writer.
    static bool HasWriter(int tableType);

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
    };
    // The page procedure every writer follows. 1 built, 0 failed.
    int WritePages(const PageWork& work);

    // The template's path in the installation.
    CString TemplatePath(const wchar_t* templateFile) const;

    HWND m_hDlg = nullptr;
    CString m_strMode;
    CString m_strTitle;
    CString m_strInstallDir;
    // Why the export failed (empty when it did not or had nothing to do).
    CString m_strFailure;

private:
    void Post(WPARAM wParam, LPARAM lParam) const;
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
    // A slope table's document: the template check, the documents, the
    // left side's pages, then the right side's; 1 built, 0 failed.
    int WriteSlopeSides(const wchar_t* tableName, const wchar_t* templateFile, INT_PTR steps,
                        const std::function<void(bool left)>& writeSide);
    // A slope page: the template's page `source` at the end of the output
    // document, after a page break unless it is the document's first; false
    // when the template has no whole pages.
    bool PlaceWholePage(const CString& source);
    bool m_slopeFirstPage = true;
    // The page title of a slope side: "<#Side>" and "(#Index)" replaced.
    void SetSidePageTitle(const CString& suffix, bool left, int index);
    // "<#BLType>" reads `kind` when it is given.
    void NumberPages(int pages, const CString& kind = CString());
    // The earthwork walk's first record on the page being filled.
    INT_PTR m_ewkBase = 0;
    // Fills the output document's table under bookmark `mark` in the
    // scratch document and moves it back; false with "无此书签" when the
    // bookmark is missing. `fill` gives the table's row count.
    bool FillMarkedTable(const CString& mark, const std::function<long(Word::Table&)>& fill);
};

// The word-processor output of a type: the document saved in the project
// folder as "<table name>.docx", or the first free "<table name>(k).docx".
commonkit::OfficeExportOutcome WriteTableDocument(int type, HWND progress);

} // namespace schedules

#pragma GCC visibility pop
