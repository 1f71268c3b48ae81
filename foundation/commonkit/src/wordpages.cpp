// The documents of one export into the word processor and the page
// procedure of the paged table writers.
#include "commonkit/wordpages.h"

#include "commonkit/fileutil.h"
#include "commonkit/officejob.h"

#include <cmath>

namespace {

// Renames a bookmark of the document by copy and delete, when it is there.
void RenameWordBookmark(Word::Bookmarks& marks, const wchar_t* from, const CString& to) {
    if (marks.Exists(from) == VARIANT_FALSE) return;
    // The copy is a second bookmark on the same range, so deleting the old name afterwards leaves
    // the text and the new mark in place.
    marks.Item(from)->Copy(_bstr_t(to.GetString()));
    marks.Item(from)->Delete();
}

} // namespace

namespace commonkit {

const wchar_t* const kWordPageMissingText = L"页的模板不存在";
const wchar_t* const kWordWriteFailedText = L"写入word时发生异常!!";

// Takes the selection of the document's own window, so template, scratch and output each keep
// their own position, whichever of them is active.
Word::SelectionPtr WordSelectionOf(Word::_DocumentPtr& doc) {
    return doc->ActiveWindow->Selection;
}

CString WordPageMark(const wchar_t* format, int page) {
    CString name;
    name.Format(format, page);
    return name;
}

// Goes through the cell collection of the one row, so the column number counts that row's own
// cells. The Rows pointers for line and cells are used as plain wrappers for calls by name; line
// is a single row, not a set of rows.
Word::RangePtr WordRowCell(Word::Table& table, long row, long column) {
    Word::RowsPtr rows = table.GetRows();
    Word::RowsPtr line = platform::office::ObjectAs<Word::Rows>(rows->Get(L"Item", {_variant_t(row)}));
    Word::RowsPtr cells = platform::office::ObjectAs<Word::Rows>(line->Get(L"Cells"));
    Word::CellPtr cell = platform::office::ObjectAs<Word::Cell>(cells->Get(L"Item", {_variant_t(column)}));
    return cell->GetRange();
}

// Counted for one row, since rows with merged cells can have different numbers of cells.
long WordRowCellCount(Word::Table& table, long row) {
    Word::RowsPtr rows = table.GetRows();
    Word::RowsPtr line = platform::office::ObjectAs<Word::Rows>(rows->Get(L"Item", {_variant_t(row)}));
    Word::RowsPtr cells = platform::office::ObjectAs<Word::Rows>(line->Get(L"Cells"));
    return cells->GetCount();
}

void PutWordText(Word::Range& range, const CString& text) {
    range.PutText(_bstr_t(text.GetString()));
}

void AppendWordParagraph(Word::_DocumentPtr& doc, const CString& text) {
    Word::SelectionPtr at = WordSelectionOf(doc);
    at->EndKey(Word::wdStory);
    at->TypeParagraph();
    at->TypeText(_bstr_t(text.GetString()));
}

CWordPages::CWordPages(HWND progress) : m_hDlg(progress) {}

// Drops the references only; closing the documents and quitting Word is done by CloseDocuments.
CWordPages::~CWordPages() {
    // Released in the order documents, scratch, output, template, application.
    m_pDocs = nullptr;
    m_pTempDoc = nullptr;
    m_pOutDoc = nullptr;
    m_pTmplDoc = nullptr;
    m_pApp = nullptr;
}

// Closes without saving, so whatever is to be kept must be saved first. Each pointer is tested and
// then cleared, so the call also works after CloseWorkDocuments or a second time. StartWord is
// needed before the object can write again.
void CWordPages::CloseDocuments() {
    for (Word::_DocumentPtr* doc : {&m_pTempDoc, &m_pOutDoc, &m_pTmplDoc}) {
        if (*doc) (*doc)->InvokeByName(L"Close", DISPATCH_METHOD, {_variant_t(0L)}, nullptr);
        *doc = nullptr;
    }
    m_pDocs = nullptr;
    if (m_pApp) m_pApp->InvokeByName(L"Quit", DISPATCH_METHOD, {_variant_t(0L)}, nullptr);
    m_pApp = nullptr;
}

void CWordPages::Post(WPARAM wParam, LPARAM lParam) const {
    // Posted, not sent, so the export does not wait for the window; without a window progress is
    // dropped.
    if (m_hDlg != nullptr) ::PostMessageW(m_hDlg, commonkit::kOfficeExportMessage, wParam, lParam);
}

void CWordPages::Step() const {
    Post(0, commonkit::kOfficeExportStep);
}

// Has to succeed before any of the page writers run, as they use m_pApp without testing it.
bool CWordPages::StartWord() {
    m_pApp = nullptr;
    return SUCCEEDED(m_pApp.CreateInstance(L"Word.Application")) && m_pApp;
}

CString CWordPages::TemplatePath(const wchar_t* templateFile) const {
    return m_strInstallDir + L"\\Commres\\DAT\\" + templateFile;
}

// Opens three documents: the template to copy from, the output, and an empty scratch document in
// which tables are filled. Template and output are both new documents based on the template file,
// so the file itself is not edited.
void CWordPages::OpenWorkDocuments(const CString& path) {
    m_pDocs = m_pApp->GetDocuments();
    m_pTmplDoc = m_pDocs->Add(_variant_t(path.GetString()));
    m_pOutDoc = m_pDocs->Add(_variant_t(path.GetString()));
    m_pTempDoc = m_pDocs->Add();
    // Empties the output, so that it begins without the template's text and bookmarks and gets its
    // pages one by one from PlacePage.
    m_pOutDoc->Range()->Delete();
}

// Leaves the output document open, because the page numbers, the totals and the save still need
// it.
void CWordPages::CloseWorkDocuments() {
    m_pTmplDoc->Close(_variant_t(static_cast<long>(Word::wdDoNotSaveChanges)));
    m_pTmplDoc = nullptr;
    m_pTempDoc->Close(_variant_t(static_cast<long>(Word::wdDoNotSaveChanges)));
    m_pTempDoc = nullptr;
}

// Copies one page area from the template to the end of the output and names its bookmarks after
// the page. A template area made for that page, such as Page3, is preferred, but only when the
// source is NewPage. The list of areas must not be empty, since its first name is used for the
// final check.
bool CWordPages::PlacePage(int page, const std::vector<CString>& areas, const wchar_t* source) {
    const CString own = WordPageMark(L"Page%d", page);
    const CString from(source);
    Word::BookmarksPtr templateMarks = m_pTmplDoc->Bookmarks;
    const bool ownPage =
        from == L"NewPage" && templateMarks->Exists(_bstr_t(own.GetString())) != VARIANT_FALSE;
    if (!ownPage && templateMarks->Exists(source) == VARIANT_FALSE) {
        m_strFailure = kWordPageMissingText;
        return false;
    }
    templateMarks->Item(ownPage ? own.GetString() : source)->Range->Select();
    WordSelectionOf(m_pTmplDoc)->Copy();

    Word::SelectionPtr out = WordSelectionOf(m_pOutDoc);
    out->EndKey(Word::wdStory);
    // The break goes before every page except the first, so the document does not end in an empty
    // page.
    if (page > 1) out->InsertBreak(Word::wdPageBreak);
    out->TypeParagraph();
    out->Paste();

    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    if (ownPage) {
        if (marks->Exists(_bstr_t(own.GetString())) != VARIANT_FALSE) marks->Item(own.GetString())->Delete();
    } else {
        if (marks->Exists(source) != VARIANT_FALSE) marks->Item(source)->Delete();
        // Data and Info are renamed even if the caller did not list them, so NewPageInfo becomes
        // Page2Info on page 2. Bookmark names are unique within a document, so the marks need
        // their page name before the same area is pasted again.
        std::vector<CString> suffixes{L"Data"};
        for (const CString& area : areas)
            if (area != L"Data") suffixes.push_back(area);
        suffixes.push_back(L"Info");
        for (const CString& suffix : suffixes) RenameWordBookmark(*marks, from + suffix, own + suffix);
    }
    // A page without its data area could only be placed again and again.
    if (marks->Exists(_bstr_t((own + areas.front()).GetString())) == VARIANT_FALSE) {
        m_strFailure = kWordPageMissingText;
        return false;
    }
    return true;
}

// Runs after the last page is placed, as each page shows the total. Pages without an Info mark are
// passed over, and an empty kind leaves its placeholder in the text.
void CWordPages::NumberPages(int pages, const CString& kind) {
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    CString number, count;
    count.Format(L"%d", pages);
    for (int p = 1; p <= pages; ++p) {
        const CString info = WordPageMark(L"Page%dInfo", p);
        if (marks->Exists(_bstr_t(info.GetString())) == VARIANT_FALSE) continue;
        Word::RangePtr range = marks->Item(info.GetString())->Range;
        CString text(static_cast<const wchar_t*>(range->GetText()));
        number.Format(L"%d", p);
        if (!kind.IsEmpty()) text.Replace(L"<#BLType>", kind);
        text.Replace(L"<#Page>", number);
        text.Replace(L"<#NumPages>", count);
        PutWordText(*range, text);
        marks->Item(info.GetString())->Delete();
    }
}

// Places pages until the rows are used up. For each area the table goes from the output to the
// scratch document, is filled there by the callback and replaces the empty one. Returns 1, or 0
// with a failure text; on failure the documents stay open for CloseDocuments.
int CWordPages::WritePages(const PageWork& work) {
    const CString path = TemplatePath(work.templateFile);
    if (work.checkTemplate && !KV::IsExist(path)) {
        m_strFailure.Format(L"%sWord模板文件: %s 不存在, 请重装软件", work.tableName, path.GetString());
        return 0;
    }
    try {
        OpenWorkDocuments(path);

        Word::SelectionPtr scratch = WordSelectionOf(m_pTempDoc);
        INT_PTR placed = 0;
        int page = 1;
        for (;; ++page) {
            if (!PlacePage(page, work.areas)) return 0;
            INT_PTR advance = 0;
            for (int area = 0; area < static_cast<int>(work.areas.size()); ++area) {
                const CString data = WordPageMark(L"Page%d", page) + work.areas[static_cast<std::size_t>(area)];
                Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
                if (marks->Exists(_bstr_t(data.GetString())) == VARIANT_FALSE) {
                    if (!work.requireAreas) continue;
                    m_strFailure = L"无此书签";
                    return 0;
                }
                marks->Item(data.GetString())->Range->Select();
                WordSelectionOf(m_pOutDoc)->Copy();
                scratch->EndKey(Word::wdStory);
                scratch->TypeParagraph();
                scratch->Paste();
                // Item(1) is the table just pasted only because the one before was cut out again.
                Word::TablePtr table = m_pTempDoc->Tables->Item(1);
                const INT_PTR rows = work.fill(*table, placed, page, area);
                if (rows <= 0) {
                    m_strFailure.Format(L"%sWord模板文件: %s 的数据表格不合要求", work.tableName, path.GetString());
                    return 0;
                }
                // One area alone decides how far the data moves on. Its row count is what lets the
                // page loop end, so advanceArea must be an area found on every page.
                if (area == work.advanceArea) advance = rows;
                table->Select();
                scratch->Cut();
                // The order matters: the mark is selected while its name still exists, then
                // deleted, and the paste replaces the selected empty table.
                marks->Item(data.GetString())->Select();
                marks->Item(data.GetString())->Delete();
                WordSelectionOf(m_pOutDoc)->Paste();
            }
            if (work.afterPage) work.afterPage(placed, advance);
            placed += advance;
            // Shared rows appear on two pages and need no page of their own. With 41 rows, an
            // advance of 20 and one shared row, page one gives 20 + 1 > 40, false, and page two 40
            // + 1 > 40, true, so two pages are made.
            if (placed + work.shared > work.count - 1) break;
        }
        CloseWorkDocuments();
        NumberPages(page);
        WordSelectionOf(m_pOutDoc)->HomeKey(Word::wdStory);
        return 1;
    } catch (const _com_error&) {
        m_strFailure = kWordWriteFailedText;
        return 0;
    }
}

// Fills a single table of the output by way of the scratch document. The mark is used up, so a
// second call with the same name returns false. The row count returned by the callback is not used
// here; callers keep it in their own variables.
bool CWordPages::FillMarkedTable(const CString& mark, const std::function<long(Word::Table&)>& fill) {
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    if (marks->Exists(_bstr_t(mark.GetString())) == VARIANT_FALSE) {
        m_strFailure = L"无此书签";
        return false;
    }
    marks->Item(mark.GetString())->Range->Select();
    WordSelectionOf(m_pOutDoc)->Copy();
    Word::SelectionPtr scratch = WordSelectionOf(m_pTempDoc);
    scratch->Paste();
    Word::TablePtr table = m_pTempDoc->Tables->Item(1);
    fill(*table);
    table->Select();
    scratch->Cut();
    marks->Item(mark.GetString())->Select();
    marks->Item(mark.GetString())->Delete();
    WordSelectionOf(m_pOutDoc)->Paste();
    return true;
}

// A missing bookmark is passed over silently, since templates may leave out optional texts. The
// mark is removed after writing.
void CWordPages::SetBookmarkText(const CString& mark, const CString& text) {
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    if (marks->Exists(_bstr_t(mark.GetString())) == VARIANT_FALSE) return;
    PutWordText(*marks->Item(mark.GetString())->GetRange(), text);
    marks->Item(mark.GetString())->Delete();
}

// Builds a table with two rows for each value and one column more than asked. With 3 values the
// texts stand in rows 1, 3 and 5, while the even rows and the last column stay empty. A column
// with too few texts is filled up with empty ones.
void CWordPages::PasteColumnTable(int columns, int values, const CString& mark,
                                 const std::vector<std::vector<CString>>& texts) {
    Word::SelectionPtr scratch = WordSelectionOf(m_pTempDoc);
    Word::TablePtr table = m_pTempDoc->Tables->Add(scratch->GetRange(), 2L * values, columns + 1L);
    for (int c = 0; c < columns && c < static_cast<int>(texts.size()); ++c) {
        const std::vector<CString>& column = texts[static_cast<std::size_t>(c)];
        for (int i = 0; i < values; ++i) {
            Step();
            const CString text = i < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(i)] : CString();
            PutWordText(*table->Cell(2L * i + 1, c + 1L)->GetRange(), text);
        }
    }
    // Cut before the bookmark is looked up, so the scratch document is cleared even when there is
    // nowhere to paste.
    table->Select();
    scratch->Cut();
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    if (marks->Exists(_bstr_t(mark.GetString())) == VARIANT_FALSE) return;
    marks->Item(mark.GetString())->Select();
    marks->Item(mark.GetString())->Delete();
    WordSelectionOf(m_pOutDoc)->Paste();
}

// SetBookmarkText removes the title mark after use, so the next page pasted with the same mark can
// be given its own side and index.
void CWordPages::SetSidePageTitle(const CString& suffix, bool left, int index) {
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    const CString mark = L"PageTittle" + suffix;
    if (marks->Exists(_bstr_t(mark.GetString())) == VARIANT_FALSE) return;
    CString text(static_cast<const wchar_t*>(marks->Item(mark.GetString())->GetRange()->GetText()));
    text.Replace(L"<#Side>", left ? L"左" : L"右");
    text.Replace(L"(#Index)", WordPageMark(L"%d", index));
    SetBookmarkText(mark, text);
}

// Signs are dropped and three decimals kept: -12.5 is written as 12.500.
void CWordPages::SetSideTotals(double total1, double total2) {
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    if (marks->Exists(L"TotalData") == VARIANT_FALSE) return;
    CString text(static_cast<const wchar_t*>(marks->Item(L"TotalData")->GetRange()->GetText()));
    CString number;
    number.Format(L"%.3f", std::fabs(total1));
    text.Replace(L"<#TOTAL1>", number);
    number.Format(L"%.3f", std::fabs(total2));
    text.Replace(L"<#TOTAL2>", number);
    SetBookmarkText(L"TotalData", text);
}

bool CWordPages::PlaceWholePage(const CString& source) {
    Word::BookmarksPtr templateMarks = m_pTmplDoc->Bookmarks;
    if (templateMarks->Exists(L"WholePageWithoutTotal") == VARIANT_FALSE) return false;
    templateMarks->Item(source.GetString())->Range->Select();
    WordSelectionOf(m_pTmplDoc)->Copy();
    Word::SelectionPtr out = WordSelectionOf(m_pOutDoc);
    out->EndKey(Word::wdStory);
    // WriteSides sets the flag once before both sides, so the first page of the right side also
    // gets a break when the left side has placed one.
    if (!m_wholePageFirst) out->InsertBreak(Word::wdPageBreak);
    m_wholePageFirst = false;
    out->TypeParagraph();
    out->Paste();
    // The page's range is the template's business, not the document's.
    Word::BookmarksPtr marks = m_pOutDoc->Bookmarks;
    // Removed so that the same area can be pasted again for the next page without its name already
    // being taken.
    if (marks->Exists(_bstr_t(source.GetString())) != VARIANT_FALSE) marks->Item(source.GetString())->Delete();
    return true;
}

// Runs the callback for the left side and then for the right; if the left returns false, the right
// is not started. In that case 0 is returned and no failure text is set here, so the callback has
// to set it.
int CWordPages::WriteSides(const wchar_t* tableName, const wchar_t* templateFile, INT_PTR steps,
                           const std::function<bool(bool left)>& writeSide, bool checkTemplate) {
    const CString path = TemplatePath(templateFile);
    if (checkTemplate && !KV::IsExist(path)) {
        m_strFailure.Format(L"%sWord模板文件: %s 不存在, 请重装软件", tableName, path.GetString());
        return 0;
    }
    // Announces the number of steps before the first Step message can arrive.
    Post(static_cast<WPARAM>(steps), commonkit::kOfficeExportTotal);
    try {
        OpenWorkDocuments(path);
        m_wholePageFirst = true;
        if (!writeSide(true) || !writeSide(false)) return 0;
        CloseWorkDocuments();
        WordSelectionOf(m_pOutDoc)->HomeKey(Word::wdStory);
        return 1;
    } catch (const _com_error& e) {
        m_strFailure.Format(L"填写表格时发生错误，错误原因：%s", static_cast<const wchar_t*>(e.Description()));
        return 0;
    }
}

// Saves the output and ends the Word session on each return path, so the pages object has no
// document afterwards. With a path given, the output document must be open.
OfficeExportOutcome SaveWordDocument(CWordPages& file, const CString& path) {
    OfficeExportOutcome outcome;
    if (path.IsEmpty()) {
        file.CloseDocuments();
        outcome.failure = L"没有当前工程目录，无法保存文档。";
        return outcome;
    }
    // The result is kept and judged after closing, so Word is shut down even when the save fails.
    const HRESULT saved = file.m_pOutDoc->InvokeByName(
        L"SaveAs", DISPATCH_METHOD, {_variant_t(path.GetString()), _variant_t(static_cast<long>(Word::wdFormatXMLDocument))},
        nullptr);
    file.CloseDocuments();
    // Success needs both a good result from the call and a file that is really there.
    if (FAILED(saved) || !KV::IsExist(path)) {
        outcome.failure.Format(L"文档%s没有保存。", path.GetString());
        return outcome;
    }
    outcome.written = true;
    outcome.path = path;
    return outcome;
}

} // namespace commonkit
