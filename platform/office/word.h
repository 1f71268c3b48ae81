// The word processor's automation object model ("Word.Application"), in
// process, over real .docx files.
//
//   Word::_ApplicationPtr app;
//   app.CreateInstance(L"Word.Application");
//   Word::_DocumentPtr doc = app->Documents->Add(L"D:\\tpl\\table.dotx");
//   Word::SelectionPtr sel = doc->ActiveWindow->Selection;
//   sel->EndKey(Word::wdStory);
//   sel->InsertBreak(Word::wdPageBreak);
//   Word::TablePtr t = doc->Tables->Add(sel->GetRange(), 3, 4);
//   t->Cell(1, 1)->Range->Text = L"桩号";
//   doc->SaveAs(L"D:\\out\\table.docx");
//   doc->Close(Word::wdDoNotSaveChanges);
//
// Every member is also reachable late-bound by name (automation.h).
//
// The model: a document is its body as read (or made), paragraphs and tables
// kept as their XML. The selection is either an insertion point (at the start
// or the end of the story, or in the paragraph last typed into), whole
// blocks (paragraphs and tables) chosen by Range.Select, Bookmark.Select or
// Table.Select, or the rectangle of table cells a bookmark inside one table
// covers (its grid columns from its first cell to its last, or the
// w:colFirst to w:colLast of a column bookmark; Selection.Cells,
// Selection.Tables), chosen by Bookmark.Select or by Select on the
// bookmark's Range. What is supported:
// - typing text, paragraph marks and page breaks at the insertion point, with
//   the font and paragraph alignment set on the selection;
// - Copy and Cut of selected blocks into the application's clipboard, and
//   Paste over the selected blocks or beside the insertion point's paragraph
//   (before it when it is empty, else after it);
// - Copy of selected cells as a table of those cells (Cut empties them), and
//   Paste of a table over selected cells: its rows go into the selection's
//   rows from the top left, each cell taking the pasted cell's text in its
//   own format; pasted cells beyond the selection are left out, selected
//   cells beyond the pasted table keep their text;
// - tables: Tables.Add at the insertion point, Rows/Columns/Cells counts,
//   Cell(r, c).Range.Text read and written (the cell's first paragraph and
//   run formats are kept, so a template cell's format stays), horizontal
//   Cell.Merge, column widths, row heights, borders on or off, Uniform;
// - bookmarks: Exists, Item, Count, Name, Select, Delete, Copy(name), and
//   Range.Text of the whole paragraphs a bookmark spans (written: of the
//   cell, for a bookmark within one cell);
// - the whole-document Range (Text, Delete, Font), Paragraphs (Count, Item)
//   and page setup (orientation, margins, page size).
// Not modelled, raising E_NOTIMPL with a description: ranges by character
// position, moving by units other than the story, section breaks, vertical
// cell merges. Binary .doc and .dot files are refused;
// templates must be .dotx or .docx.
#pragma once
#pragma GCC visibility push(default)

#include "office/automation.h"

namespace Word {

enum WdUnits { wdCharacter = 1, wdWord = 2, wdLine = 5, wdStory = 6 };
enum WdMovementType { wdMove = 0, wdExtend = 1 };
enum WdBreakType { wdSectionBreakNextPage = 2, wdLineBreak = 6, wdPageBreak = 7 };
enum WdSaveOptions { wdDoNotSaveChanges = 0, wdSaveChanges = -1, wdPromptToSaveChanges = -2 };
enum WdSaveFormat {
    wdFormatDocument = 0,
    wdFormatTemplate = 1,
    wdFormatXMLDocument = 12,
    wdFormatXMLTemplate = 14,
    wdFormatDocumentDefault = 16
};
enum WdParagraphAlignment {
    wdAlignParagraphLeft = 0,
    wdAlignParagraphCenter = 1,
    wdAlignParagraphRight = 2,
    wdAlignParagraphJustify = 3
};
enum WdOrientation { wdOrientPortrait = 0, wdOrientLandscape = 1 };
enum WdLineStyle { wdLineStyleNone = 0, wdLineStyleSingle = 1 };
enum WdDefaultTableBehavior { wdWord8TableBehavior = 0, wdWord9TableBehavior = 1 };

class _Application;
class Documents;
class _Document;
class Window;
class Selection;
class Range;
class Font;
class Tables;
class Table;
class Rows;
// Rows and Columns of a table share one collection type.
using Columns = Rows;
class Cell;
class Bookmarks;
class Bookmark;
class PageSetup;
typedef _com_ptr_t<_Application> _ApplicationPtr;
typedef _com_ptr_t<Documents> DocumentsPtr;
typedef _com_ptr_t<_Document> _DocumentPtr;
typedef _com_ptr_t<Window> WindowPtr;
typedef _com_ptr_t<Selection> SelectionPtr;
typedef _com_ptr_t<Range> RangePtr;
typedef _com_ptr_t<Font> FontPtr;
typedef _com_ptr_t<Tables> TablesPtr;
typedef _com_ptr_t<Table> TablePtr;
typedef _com_ptr_t<Rows> RowsPtr;
typedef _com_ptr_t<Columns> ColumnsPtr;
typedef _com_ptr_t<Cell> CellPtr;
typedef _com_ptr_t<Bookmarks> BookmarksPtr;
typedef _com_ptr_t<Bookmark> BookmarkPtr;
typedef _com_ptr_t<PageSetup> PageSetupPtr;

// The class behind "Word.Application".
struct Application {
    static const GUID& ClassUuid();
};

namespace detail = com_detail;
namespace cv = platform::office::conv;
using platform::office::AutomationObject;
using platform::office::ObjectAs;

class _Application : public AutomationObject {
public:
    static const GUID& ClassUuid();
    OFFICE_PROP_RW(VARIANT_BOOL, Visible, cv::Bool)
    OFFICE_PROP_RW(long, DisplayAlerts, cv::Long)
    OFFICE_OBJ(DocumentsPtr, Documents)
    OFFICE_OBJ(_DocumentPtr, ActiveDocument)
    OFFICE_OBJ(SelectionPtr, Selection)
    void Quit(const _variant_t& saveChanges = vtMissing) { Call(L"Quit", {saveChanges}); }
    detail::PutProp<_Application, VARIANT_BOOL, VARIANT_BOOL, &_Application::GetVisible,
                    &_Application::PutVisible>
        Visible{this};
    detail::Prop<_Application, DocumentsPtr, &_Application::GetDocuments> Documents{this};

protected:
    _Application() = default;
};

class Documents : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    _DocumentPtr Item(const _variant_t& index) { return ObjectAs<_Document>(Get(L"Item", {index})); }
    _DocumentPtr Add(const _variant_t& templatePath = vtMissing) {
        return ObjectAs<_Document>(Call(L"Add", {templatePath}));
    }
    _DocumentPtr Open(const _variant_t& fileName) { return ObjectAs<_Document>(Call(L"Open", {fileName})); }

protected:
    Documents() = default;
};

class _Document : public AutomationObject {
public:
    OFFICE_PROP_RO(_bstr_t, Name, cv::Text)
    OFFICE_PROP_RO(_bstr_t, FullName, cv::Text)
    OFFICE_PROP_RW(VARIANT_BOOL, Saved, cv::Bool)
    OFFICE_OBJ(RangePtr, Content)
    OFFICE_OBJ(TablesPtr, Tables)
    OFFICE_OBJ(BookmarksPtr, Bookmarks)
    OFFICE_OBJ(WindowPtr, ActiveWindow)
    OFFICE_OBJ(PageSetupPtr, PageSetup)
    RangePtr Range(const _variant_t& start = vtMissing, const _variant_t& end = vtMissing) {
        return ObjectAs<Word::Range>(Call(L"Range", {start, end}));
    }
    void SaveAs(const _variant_t& fileName, const _variant_t& fileFormat = vtMissing) {
        Call(L"SaveAs", {fileName, fileFormat});
    }
    void Save() { Call(L"Save"); }
    void Close(const _variant_t& saveChanges = vtMissing) { Call(L"Close", {saveChanges}); }
    void Activate() { Call(L"Activate"); }
    detail::Prop<_Document, TablesPtr, &_Document::GetTables> Tables{this};
    detail::Prop<_Document, BookmarksPtr, &_Document::GetBookmarks> Bookmarks{this};
    detail::Prop<_Document, WindowPtr, &_Document::GetActiveWindow> ActiveWindow{this};
    detail::Prop<_Document, PageSetupPtr, &_Document::GetPageSetup> PageSetup{this};
    detail::Prop<_Document, RangePtr, &_Document::GetContent> Content{this};

protected:
    _Document() = default;
};

class Window : public AutomationObject {
public:
    OFFICE_OBJ(SelectionPtr, Selection)
    detail::Prop<Window, SelectionPtr, &Window::GetSelection> Selection{this};

protected:
    Window() = default;
};

class Selection : public AutomationObject {
public:
    OFFICE_OBJ(RangePtr, Range)
    OFFICE_OBJ(FontPtr, Font)
    OFFICE_OBJ(TablesPtr, Tables)
    void TypeText(const _bstr_t& text) { Call(L"TypeText", {text}); }
    void TypeParagraph() { Call(L"TypeParagraph"); }
    void InsertBreak(const _variant_t& type = vtMissing) { Call(L"InsertBreak", {type}); }
    long EndKey(const _variant_t& unit = vtMissing, const _variant_t& extend = vtMissing) {
        return cv::Long(Call(L"EndKey", {unit, extend}));
    }
    long HomeKey(const _variant_t& unit = vtMissing, const _variant_t& extend = vtMissing) {
        return cv::Long(Call(L"HomeKey", {unit, extend}));
    }
    void Copy() { Call(L"Copy"); }
    void Cut() { Call(L"Cut"); }
    void Paste() { Call(L"Paste"); }
    detail::Prop<Selection, RangePtr, &Selection::GetRange> Range{this};
    detail::Prop<Selection, FontPtr, &Selection::GetFont> Font{this};

protected:
    Selection() = default;
};

class Range : public AutomationObject {
public:
    OFFICE_PROP_RW(_bstr_t, Text, cv::Text)
    OFFICE_OBJ(FontPtr, Font)
    OFFICE_OBJ(TablesPtr, Tables)
    void Delete() { Call(L"Delete"); }
    void Select() { Call(L"Select"); }
    void InsertAfter(const _bstr_t& text) { Call(L"InsertAfter", {text}); }
    detail::PutProp<Range, _bstr_t, _bstr_t, &Range::GetText, &Range::PutText> Text{this};
    detail::Prop<Range, FontPtr, &Range::GetFont> Font{this};

protected:
    Range() = default;
};

class Font : public AutomationObject {
public:
    OFFICE_PROP_RW(_bstr_t, Name, cv::Text)
    OFFICE_PROP_RW(double, Size, cv::Double)
    OFFICE_PROP_RW(long, Bold, cv::Long)
    OFFICE_PROP_RW(long, Color, cv::Long)
    detail::PutProp<Font, _bstr_t, _bstr_t, &Font::GetName, &Font::PutName> Name{this};
    detail::PutProp<Font, double, double, &Font::GetSize, &Font::PutSize> Size{this};
    detail::PutProp<Font, long, long, &Font::GetBold, &Font::PutBold> Bold{this};

protected:
    Font() = default;
};

class Tables : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    TablePtr Item(long index) { return ObjectAs<Table>(Get(L"Item", {_variant_t(index)})); }
    TablePtr Add(Word::Range* range, long rows, long columns, const _variant_t& behavior = vtMissing) {
        return ObjectAs<Table>(Call(
            L"Add", {platform::office::ObjectValue(range), _variant_t(rows), _variant_t(columns), behavior}));
    }
    detail::Prop<Tables, long, &Tables::GetCount> Count{this};

protected:
    Tables() = default;
};

class Table : public AutomationObject {
public:
    OFFICE_OBJ(RowsPtr, Rows)
    OFFICE_OBJ(ColumnsPtr, Columns)
    OFFICE_PROP_RO(VARIANT_BOOL, Uniform, cv::Bool)
    void Select() { Call(L"Select"); }
    void Delete() { Call(L"Delete"); }
    CellPtr Cell(long row, long column) {
        return ObjectAs<Word::Cell>(Call(L"Cell", {_variant_t(row), _variant_t(column)}));
    }
    detail::Prop<Table, RowsPtr, &Table::GetRows> Rows{this};
    detail::Prop<Table, ColumnsPtr, &Table::GetColumns> Columns{this};

protected:
    Table() = default;
};

class Rows : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    detail::Prop<Rows, long, &Rows::GetCount> Count{this};

protected:
    Rows() = default;
};

class Cell : public AutomationObject {
public:
    OFFICE_OBJ(RangePtr, Range)
    OFFICE_PROP_RO(long, RowIndex, cv::Long)
    OFFICE_PROP_RO(long, ColumnIndex, cv::Long)
    void Merge(Word::Cell* mergeTo) { Call(L"Merge", {platform::office::ObjectValue(mergeTo)}); }
    detail::Prop<Cell, RangePtr, &Cell::GetRange> Range{this};

protected:
    Cell() = default;
};

class Bookmarks : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    VARIANT_BOOL Exists(const _bstr_t& name) { return cv::Bool(Call(L"Exists", {name})); }
    BookmarkPtr Item(const _variant_t& index) { return ObjectAs<Bookmark>(Get(L"Item", {index})); }

protected:
    Bookmarks() = default;
};

class Bookmark : public AutomationObject {
public:
    OFFICE_PROP_RO(_bstr_t, Name, cv::Text)
    OFFICE_OBJ(RangePtr, Range)
    void Delete() { Call(L"Delete"); }
    void Select() { Call(L"Select"); }
    BookmarkPtr Copy(const _bstr_t& name) { return ObjectAs<Bookmark>(Call(L"Copy", {name})); }
    detail::Prop<Bookmark, RangePtr, &Bookmark::GetRange> Range{this};

protected:
    Bookmark() = default;
};

class PageSetup : public AutomationObject {
public:
    OFFICE_PROP_RW(long, Orientation, cv::Long)
    OFFICE_PROP_RW(double, TopMargin, cv::Double)
    OFFICE_PROP_RW(double, BottomMargin, cv::Double)
    OFFICE_PROP_RW(double, LeftMargin, cv::Double)
    OFFICE_PROP_RW(double, RightMargin, cv::Double)
    OFFICE_PROP_RW(double, PageWidth, cv::Double)
    OFFICE_PROP_RW(double, PageHeight, cv::Double)

protected:
    PageSetup() = default;
};

} // namespace Word

#pragma GCC visibility pop
