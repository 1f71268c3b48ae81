// The spreadsheet object model: application, workbooks, worksheets and
// ranges over the workbook model of xlmodel.h.
#include "office/excel.h"
#include "xlmodel.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cwctype>
#include <functional>
#include <map>

namespace Excel {
// The identifier under which the Registrar at the end makes the application creatable by name. The
// function-local static gives callers one reference that stays valid for the whole run.
const GUID& Application::ClassUuid() {
    static const GUID id{0x5E1A0C01, 0x7A3B, 0x4C2D, {0x9E, 0x11, 0x52, 0x4F, 0x46, 0x46, 0x49, 0x01}};
    return id;
}
// A second identifier, for the interface rather than the creatable class. AppObj::Supports
// compares a requested interface with this one, so the two must stay different values.
const GUID& _Application::ClassUuid() {
    static const GUID id{0x5E1A0C02, 0x7A3B, 0x4C2D, {0x9E, 0x11, 0x52, 0x4F, 0x46, 0x46, 0x49, 0x02}};
    return id;
}
} // namespace Excel

namespace platform::office::xl {

namespace {

// Checked with a plain "greater than" before the work starts: 2000 rows by 1000 columns is exactly
// the limit and still passes, one more row is refused. Restyle, PutValues, GetValues, CopyBlock
// and the Text member test it, so an oversized call fails before it has changed anything.
constexpr long kMaxTouched = 2'000'000; // cells one call may visit one by one

// Expands to a test of a variable called `name` in the surrounding function, so it works only
// where the member name is in scope under that word. The argument must be a plain string literal,
// because the wide prefix is pasted onto it.
#define IS(n) SameName(name, L##n)

// Raises the application's own error code. Being noreturn, it may stand as the last statement of
// functions that return a value, such as HAlignName or EdgeOf, after a switch that found no match.
[[noreturn]] void Refuse(const std::wstring& why) {
    Fail(OFFICE_E_CALLFAILED, why);
}

// A VT_DISPATCH value holding null: the answer "no object", distinct from an empty value. The cast
// picks the IDispatch constructor of _variant_t, which a bare nullptr would not do clearly.
_variant_t Nothing() {
    return _variant_t(static_cast<IDispatch*>(nullptr));
}

// The bool parameter turns other types into a truth value first. CutCopyMode relies on this when
// it passes the clipboard's book pointer and wants to report whether one is set.
_variant_t VBool(bool b) {
    return _variant_t(b);
}

// Strips white space at both ends and keeps it inside: "  a b " becomes "a b". Text of blanks
// alone is emptied by the first loop, and the rest then yields an empty string.
std::wstring Trim(std::wstring s) {
    while (!s.empty() && std::iswspace(s.back()))
        s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && std::iswspace(s[i]))
        ++i;
    return s.substr(i);
}

// Accepts both separators, since callers pass paths in either style. Without a separator the whole
// text is the name; a path that ends in one gives an empty name.
std::wstring FileNameOf(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

class AppObj;
class BookObj;
class SheetObj;
class RangeObj;
using BookRef = _com_ptr_t<BookObj>;

// ---- application ------------------------------------------------------------

struct Clip {
    // The clipboard refers to its source and holds no copy of the cells. PasteSpecial reads them
    // at paste time, so edits made after Copy are pasted too. AppObj::Closed empties the clip when
    // its book closes, and PasteSpecial itself checks for a deleted sheet.
    BookRef book;
    std::shared_ptr<SheetData> sheet;
    Rect rect;
};

// The root object. It owns the open books through `books`, while each book points back with a
// plain pointer to avoid a reference cycle; Closed and the destructor keep those back pointers
// honest. Clipboard and selection live here because they span books.
class AppObj final : public Excel::_Application {
public:
    const wchar_t* TypeName() const override { return L"Application"; }
    bool Supports(const IID& iid) const override { return iid == Excel::_Application::ClassUuid(); }
    ~AppObj() override;

    std::vector<BookRef> books;
    // A plain pointer into `books`, or null when no book is open. Closed moves it to another book
    // before the old one can go away, so code that removes books must go through BookObj::Close.
    BookObj* activeBook = nullptr;
    bool visible = false, alerts = true, screenUpdating = true, quit = false;
    long sheetsInNew = 3;
    // Counts upwards and is not lowered when a book closes, so the default names do not repeat:
    // after Book1 is closed the next new book is Book2.
    int bookCounter = 0;
    // One counter for each template name without its extension, so books made from report.xltx are
    // called report1, report2 and so on, independently of bookCounter.
    std::map<std::wstring, int> templateCounters;
    Clip clip;
    // The selection: a sheet and a rectangle of it.
    BookRef selBook;
    // Together with selBook this tells which sheet selRect belongs to. The Selection member uses
    // the rectangle only if both match the active book and its active sheet, so a stale rectangle
    // does no harm.
    std::shared_ptr<SheetData> selSheet;
    Rect selRect;

    // Guards the members that need a running application. Objects can outlive Quit as long as
    // callers hold references, so the flag, not the object's lifetime, decides.
    void Alive() const {
        if (quit) Fail(E_FAIL, L"Excel 已退出");
    }
    BookRef NewBook(BookData data, const std::wstring& name, const std::wstring& path);
    void Closed(BookObj* b);

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

// ---- workbook ---------------------------------------------------------------

class BookObj final : public Excel::_Workbook {
public:
    const wchar_t* TypeName() const override { return L"Workbook"; }
    AppObj* app = nullptr; // null once closed
    BookData data;
    std::wstring name, path; // path "" until saved
    bool saved = true;

    // The null test must come first: the second check goes through the pointer. Ranges, sheets and
    // page setups call this before they touch their own data.
    void Alive() const {
        if (!app) Fail(E_FAIL, L"工作簿 " + name + L" 已关闭");
        app->Alive();
    }
    void Touch() { saved = false; }
    // Finds a sheet by identity, not by name, and gives a zero-based position as activeSheet uses
    // it; the Index member adds one. A sheet no longer in the book gives -1.
    int IndexOf(const SheetData* s) const {
        for (std::size_t i = 0; i < data.sheets.size(); ++i)
            if (data.sheets[i].get() == s) return static_cast<int>(i);
        return -1;
    }
    std::shared_ptr<SheetData> SheetAt(const _variant_t& index);
    void SaveTo(const std::wstring& path);
    void Close();

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

// Declared early because code above the wrapper classes needs it. Each call makes a fresh wrapper,
// so two wrappers of one sheet are different objects that share the same SheetData; compare the
// data pointers, not the wrappers.
_variant_t MakeSheet(BookObj* book, std::shared_ptr<SheetData> sheet);
_variant_t MakeRange(BookObj* book, std::shared_ptr<SheetData> sheet, Rect r, int flavor = 0);

// Books may still be referenced from outside when the application goes. Clearing their back
// pointers makes BookObj::Alive report them as closed instead of following a dangling pointer.
AppObj::~AppObj() {
    for (auto& b : books)
        b->app = nullptr;
}

// Puts a loaded or freshly built model into the collection and makes it the active book. `false`
// tells the smart pointer to take over the new object's reference rather than add one. An empty
// path marks a book that has no file yet, which Save refuses and SaveAs settles.
BookRef AppObj::NewBook(BookData data, const std::wstring& name, const std::wstring& path) {
    BookRef b(new BookObj, false);
    b->app = this;
    b->data = std::move(data);
    b->name = name;
    b->path = path;
    books.push_back(b);
    activeBook = b;
    return b;
}

// Removes everything the application holds on a closing book: clipboard, selection, active pointer
// and collection entry. Dropping these can release the last reference, so the caller must hold one
// of its own, as BookObj::Close does. If the active book was closed, the last one in the list
// takes its place; closing another book leaves the active one alone.
void AppObj::Closed(BookObj* b) {
    if (clip.book.GetInterfacePtr() == b) clip = Clip{};
    if (selBook.GetInterfacePtr() == b) {
        selBook = nullptr;
        selSheet.reset();
    }
    if (activeBook == b) activeBook = nullptr;
    books.erase(std::remove_if(books.begin(), books.end(),
                               [&](const BookRef& x) { return x.GetInterfacePtr() == b; }),
                books.end());
    if (!activeBook && !books.empty()) activeBook = books.back();
}

// Sets the name and leaves the other fields at their defaults. The name is not checked here, so
// callers must pass a valid and unused one.
std::shared_ptr<SheetData> NewSheetData(const std::wstring& name) {
    auto s = std::make_shared<SheetData>();
    s->name = name;
    return s;
}

// ---- collections --------------------------------------------------------------

class BooksObj final : public Excel::Workbooks {
public:
    const wchar_t* TypeName() const override { return L"Workbooks"; }
    _com_ptr_t<AppObj> app;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        app->Alive();
        if (put) Unknown(name);
        if (IS("Count")) return _variant_t(static_cast<long>(app->books.size()));
        if (IS("Item") || IS("_Default")) {
            const _variant_t& i = a[0];
            // A text index may be a book name or a path; for a path its last part is compared as
            // well. "C:\in\a.xlsx" therefore finds an open a.xlsx from whatever folder, and the
            // first match in opening order wins.
            if (i.vt == VT_BSTR) {
                std::wstring want = a.Text(0);
                for (auto& b : app->books)
                    if (SameName(b->name, want) || SameName(b->name, FileNameOf(want))) return ObjectValue(b);
                Fail(DISP_E_BADINDEX, L"没有打开名为 " + want + L" 的工作簿");
            }
            // A missing index reads as 0 and falls out with the other bad positions, because
            // counting starts at 1.
            long n = a.Long(0, 0);
            if (n < 1 || n > static_cast<long>(app->books.size()))
                Fail(DISP_E_BADINDEX, L"工作簿序号 " + std::to_wstring(n) + L" 超出范围");
            return ObjectValue(app->books[n - 1]);
        }
        if (IS("Add")) {
            const _variant_t& t = a[0];
            // A non-empty text argument is a template path. The model is loaded into a local
            // first, so a failed load leaves the collection and the counters as they were. The new
            // book gets the template's content but an empty path, so a later Save cannot overwrite
            // the template.
            if (t.vt == VT_BSTR && !a.Text(0).empty()) {
                std::wstring tpl = a.Text(0);
                BookData data;
                std::wstring why;
                if (!LoadBook(MapPath(tpl), data, &why)) Refuse(L"无法从模板创建工作簿: " + why);
                std::wstring stem = FileNameOf(tpl);
                if (std::size_t dot = stem.rfind(L'.'); dot != std::wstring::npos) stem.erase(dot);
                return ObjectValue(app->NewBook(std::move(data),
                                                stem + std::to_wstring(++app->templateCounters[stem]), L""));
            }
            // No template (or a sheet type): a fresh workbook.
            long count = (t.vt == VT_EMPTY || IsMissing(t) || t.vt == VT_BSTR) ? app->sheetsInNew : 1;
            // An absent argument or an empty text gives SheetsInNewWorkbook sheets, 3 by default;
            // another kind of value, such as a sheet type number, gives a single sheet. The names
            // run Sheet1, Sheet2 and so on.
            BookData data;
            for (long i = 1; i <= count; ++i)
                data.sheets.push_back(NewSheetData(L"Sheet" + std::to_wstring(i)));
            ++app->bookCounter;
            return ObjectValue(
                app->NewBook(std::move(data), L"Book" + std::to_wstring(app->bookCounter), L""));
        }
        if (IS("Open")) {
            std::wstring file = a.Text(0);
            if (file.empty()) Refuse(L"Open 需要文件名");
            // Open books are compared by their mapped paths, so two spellings that map to one file
            // count as the same book. A match is activated and returned as it stands, with its
            // unsaved changes, and the file is not read again.
            std::string native = MapPath(file);
            for (auto& b : app->books)
                if (!b->path.empty() && MapPath(b->path) == native) {
                    app->activeBook = b;
                    return ObjectValue(b);
                }
            BookData data;
            std::wstring why;
            if (!LoadBook(native, data, &why)) Refuse(why);
            return ObjectValue(app->NewBook(std::move(data), FileNameOf(file), file));
        }
        if (IS("Close")) {
            // Works on a copy of the list, because each Close erases its book from app->books and
            // would upset a loop over the original. The copied references also keep the books
            // alive until the loop ends. Nothing is saved.
            auto books = app->books;
            for (auto& b : books)
                b->Close();
            return {};
        }
        Unknown(name);
    }
};

class SheetsObj final : public Excel::Sheets {
public:
    const wchar_t* TypeName() const override { return L"Sheets"; }
    BookRef book;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

// ---- worksheet -----------------------------------------------------------------

class SheetObj final : public Excel::_Worksheet {
public:
    const wchar_t* TypeName() const override { return L"Worksheet"; }
    BookRef book;
    std::shared_ptr<SheetData> sheet;

    // The book is checked first, then the sheet. Deleting a sheet takes it out of the book but
    // leaves its data alive in wrappers like this one, so the `deleted` flag is what tells them
    // apart from a live sheet.
    void Alive() const {
        book->Alive();
        if (sheet->deleted) Fail(E_FAIL, L"工作表已删除");
    }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

// The wrapper holds the book by reference and the sheet data by shared ownership, so both outlast
// a close or delete; Alive then turns further calls into an error instead of a crash.
_variant_t MakeSheet(BookObj* book, std::shared_ptr<SheetData> sheet) {
    _com_ptr_t<SheetObj> s(new SheetObj, false);
    s->book = book;
    s->sheet = std::move(sheet);
    return ObjectValue(s);
}

// Resolves a sheet argument in one of three forms: a worksheet object, a name or a position from
// 1. The object is tried first, since it cannot be converted to text or a number.
std::shared_ptr<SheetData> BookObj::SheetAt(const _variant_t& index) {
    auto& sheets = data.sheets;
    if (AutomationObject* o = ObjectOf(index)) {
        // The cast gives null for an object that is not a worksheet. A worksheet of another book,
        // or a deleted one, is refused too, so callers may pass the result to IndexOf and rely on
        // a real position.
        auto* s = dynamic_cast<SheetObj*>(o);
        if (!s || s->book.GetInterfacePtr() != this || s->sheet->deleted)
            Refuse(L"指定的工作表不属于此工作簿");
        return s->sheet;
    }
    if (index.vt == VT_BSTR) {
        std::wstring want = _bstr_t(index).str();
        for (auto& s : sheets)
            if (SameName(s->name, want)) return s;
        Fail(DISP_E_BADINDEX, L"没有名为 " + want + L" 的工作表");
    }
    long n = static_cast<long>(index);
    if (n < 1 || n > static_cast<long>(sheets.size()))
        Fail(DISP_E_BADINDEX, L"工作表序号 " + std::to_wstring(n) + L" 超出范围");
    return sheets[n - 1];
}

// Up to 31 characters, no apostrophe at either end, and none of the characters that formulas and
// file names use as separators or wildcards. Uniqueness is a separate matter, checked where the
// name is put.
bool ValidSheetName(const std::wstring& n) {
    if (n.empty() || n.size() > 31 || n.front() == L'\'' || n.back() == L'\'') return false;
    return n.find_first_of(L"[]:*?/\\") == std::wstring::npos;
}

// Gives `base` itself if free, otherwise the first free "base (2)", "base (3)" and so on, compared
// without regard to case. The result stays within 31 characters by shortening the base: for a
// 31-character base the suffix " (2)" takes 4, so the first 27 characters are kept.
std::wstring UniqueSheetName(const BookData& d, const std::wstring& base) {
    auto taken = [&](const std::wstring& n) {
        return std::any_of(d.sheets.begin(), d.sheets.end(),
                           [&](const auto& s) { return SameName(s->name, n); });
    };
    if (!taken(base)) return base;
    for (int i = 2;; ++i) {
        std::wstring n = base + L" (" + std::to_wstring(i) + L")";
        if (n.size() > 31)
            n = base.substr(0, 31 - (n.size() - base.size())) + L" (" + std::to_wstring(i) + L")";
        if (!taken(n)) return n;
    }
}

_variant_t SheetsObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    book->Alive();
    auto& sheets = book->data.sheets;
    if (put) Unknown(name);
    if (IS("Count")) return _variant_t(static_cast<long>(sheets.size()));
    if (IS("Item") || IS("_Default")) return MakeSheet(book, book->SheetAt(a[0]));
    if (IS("Add")) {
        // Arguments are Before, After and Count, in that order. Before wins if both anchors are
        // given; with neither, the new sheets go in front of the active one.
        long count = a.Long(2, 1);
        if (count < 1 || count > 255) Refuse(L"Add 的数量无效");
        int pos = book->data.activeSheet;
        if (a.Has(0))
            pos = book->IndexOf(book->SheetAt(a[0]).get());
        else if (a.Has(1))
            pos = book->IndexOf(book->SheetAt(a[1]).get()) + 1;
        std::shared_ptr<SheetData> last;
        // Every new sheet goes in at the same position, so later ones stand in front of earlier
        // ones. Adding two to a book that has just Sheet1 gives Sheet3, Sheet2, Sheet1. The last
        // one made is therefore at `pos`, which is why it becomes the active sheet and the return
        // value.
        for (long k = 0; k < count; ++k) {
            // The search restarts at 1 for each sheet and takes the lowest free number: with
            // Sheet1 and Sheet3 present the new sheet is Sheet2.
            int n = 1;
            auto taken = [&](int i) {
                return std::any_of(sheets.begin(), sheets.end(), [&](const auto& s) {
                    return SameName(s->name, L"Sheet" + std::to_wstring(i));
                });
            };
            while (taken(n))
                ++n;
            last = NewSheetData(L"Sheet" + std::to_wstring(n));
            sheets.insert(sheets.begin() + pos, last);
        }
        book->data.activeSheet = pos;
        book->Touch();
        return MakeSheet(book, last);
    }
    Unknown(name);
}

// ---- ranges --------------------------------------------------------------------

enum Flavor { kCells = 0, kRows = 1, kColumns = 2 };

// A rectangle of one sheet with inclusive, 1-based corners. It is a fixed address: deleting rows
// moves the cells but leaves `r` as it was. `flavor` does not change which cells are covered; it
// decides what Count counts and what Item steps over.
class RangeObj final : public Excel::Range {
public:
    const wchar_t* TypeName() const override { return L"Range"; }
    BookRef book;
    std::shared_ptr<SheetData> sheet;
    Rect r;
    int flavor = kCells;

    void Alive() const {
        book->Alive();
        if (sheet->deleted) Fail(E_FAIL, L"工作表已删除");
    }
    SheetData& S() const { return *sheet; }
    Styles& St() const { return book->data.styles; }
    // True when the range spans the full width, that is, when it is made of whole rows; FullCols
    // is the counterpart for height. Both hold for the whole sheet. Formatting, sizing, merging,
    // clearing and deleting take special paths on these tests.
    bool FullRows() const { return r.c1 == 1 && r.c2 == kMaxCol; }
    bool FullCols() const { return r.r1 == 1 && r.r2 == kMaxRow; }
    // The cast stands before the multiplication so that the product is formed in long; a whole
    // sheet has more cells than an int can be relied on to count.
    long Cells() const { return static_cast<long>(r.r2 - r.r1 + 1) * (r.c2 - r.c1 + 1); }
    // Both flags belong together: the sheet's mark records that its content changed, the book's
    // that there is something unsaved. Code that edits cells must call this after its last change.
    void Changed() {
        sheet->dirty = true;
        book->Touch();
    }

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};

_variant_t MakeRange(BookObj* book, std::shared_ptr<SheetData> sheet, Rect r, int flavor) {
    _com_ptr_t<RangeObj> x(new RangeObj, false);
    x->book = book;
    x->sheet = std::move(sheet);
    x->r = r;
    x->flavor = flavor;
    return ObjectValue(x);
}

// The style a cell shows: its own, else its row's, else its column's.
int StyleAt(const SheetData& s, int row, int col) {
    // A stored cell answers with its own style even if that is 0, so row and column formats show
    // only where no cell is stored. Restyle must change stored cells as well as the row or column
    // for this reason.
    auto it = s.cells.find({row, col});
    if (it != s.cells.end()) return it->second.style;
    auto rw = s.rows.find(row);
    // A negative style means the row, or below the column, has no format of its own and the search
    // goes on.
    if (rw != s.rows.end() && rw->second.style >= 0) return rw->second.style;
    auto cl = s.cols.find(col);
    if (cl != s.cols.end() && cl->second.style >= 0) return cl->second.style;
    return 0;
}

// Looks without creating: null means nothing is stored there. The pointer is good until that entry
// is erased or the map is replaced, as DeleteCells does.
const Cell* CellAt(const SheetData& s, int row, int col) {
    auto it = s.cells.find({row, col});
    return it == s.cells.end() ? nullptr : &it->second;
}

// Finds or creates the cell. A new one starts with the style the position already showed, so
// typing a value into a formatted column does not change its look. References into a std::map
// survive later insertions, so the result can be held while other cells are added.
Cell& CellFor(SheetData& s, int row, int col) {
    auto it = s.cells.find({row, col});
    if (it != s.cells.end()) return it->second;
    Cell c;
    c.style = StyleAt(s, row, col);
    return s.cells.emplace(std::make_pair(row, col), c).first->second;
}

// Visits the stored cells of a rectangle in order; `fn` returns false to
// remove the cell. Looks rows up one by one when that is cheaper than a scan.
void ForCellsIn(SheetData& s, const Rect& r,
                const std::function<bool(const std::pair<int, int>&, Cell&)>& fn) {
    // Two ways to the same cells. With fewer rows than stored cells, each row is entered by
    // lower_bound, which works because keys sort by row and then column. Otherwise the stored
    // cells are scanned: for a full column over 50 cells that is 50 steps instead of one lookup
    // for each row of the sheet. `fn` must not insert or erase cells itself.
    long rows = r.r2 - r.r1 + 1;
    if (static_cast<std::size_t>(rows) < s.cells.size()) {
        for (int row = r.r1; row <= r.r2; ++row)
            for (auto it = s.cells.lower_bound({row, r.c1});
                 it != s.cells.end() && it->first.first == row && it->first.second <= r.c2;) {
                if (fn(it->first, it->second))
                    ++it;
                else
                    it = s.cells.erase(it);
            }
        return;
    }
    for (auto it = s.cells.begin(); it != s.cells.end();) {
        // The order of the test matters: for a cell outside the rectangle `fn` is not called, and
        // the cell stays.
        if (!r.Contains(it->first.first, it->first.second) || fn(it->first, it->second))
            ++it;
        else
            it = s.cells.erase(it);
    }
}

// A resolved cell format, changed by a formatting call and interned again.
struct Format {
    // Copies of the style parts, not indices into the book's tables. A change can therefore edit
    // them freely without altering other cells that share the same entries.
    FontStyle font;
    FillStyle fill;
    BorderStyle border;
    std::string numFmt;
    Alignment align;
};

// Turns a style index into its parts. An index outside the table falls back to entry 0, so the
// table must have at least one entry; a part index outside its own table leaves that part at its
// default.
Format FormatOf(const Styles& st, int xf) {
    Format f;
    const CellXf& x = st.xfs[xf >= 0 && xf < static_cast<int>(st.xfs.size()) ? xf : 0];
    if (x.font >= 0 && x.font < static_cast<int>(st.fonts.size())) f.font = st.fonts[x.font];
    if (x.fill >= 0 && x.fill < static_cast<int>(st.fills.size())) f.fill = st.fills[x.fill];
    if (x.border >= 0 && x.border < static_cast<int>(st.borders.size())) f.border = st.borders[x.border];
    f.numFmt = st.NumFmtCode(x.numFmt);
    f.align = x.align;
    return f;
}

// The way back from FormatOf: each part is handed to the book's tables, and the indices they
// return make up the new cell format. Styles are shared by index, so a changed look needs an index
// of its own rather than an edit of the old entry.
int Intern(Styles& st, const Format& f) {
    CellXf x;
    x.font = st.Font(f.font);
    x.fill = st.Fill(f.fill);
    x.border = st.Border(f.border);
    x.numFmt = st.NumFmtId(f.numFmt);
    x.align = f.align;
    return st.Xf(x);
}

// Applies a format change to every cell of the rectangle; whole rows and
// columns change their row or column format and the cells they hold.
void Restyle(RangeObj& rg, const Rect& rect, const std::function<void(Format&, int row, int col)>& change) {
    SheetData& s = rg.S();
    Styles& st = rg.St();
    std::map<int, int> memo; // style -> new style, for changes that do not depend on the position
    // Resolves a style, lets the callback edit it and returns the index of the result. Each cell
    // goes through this with its own style, so a call that sets bold keeps the colours and borders
    // the cells had.
    auto apply = [&](int style, int row, int col) {
        Format f = FormatOf(st, style);
        change(f, row, col);
        return Intern(st, f);
    };
    bool fullRows = rect.c1 == 1 && rect.c2 == kMaxCol;
    bool fullCols = rect.r1 == 1 && rect.r2 == kMaxRow;
    if (fullRows || fullCols) {
        if (fullRows && !fullCols)
            for (int row = rect.r1; row <= rect.r2; ++row) {
                // Indexing creates the row's entry if it has none, so a format on a whole row is
                // remembered even where no cell is stored. A row without a format starts from
                // style 0.
                RowInfo& info = s.rows[row];
                info.style = apply(info.style < 0 ? 0 : info.style, row, rect.c1);
            }
        if (fullCols) {
            // The whole sheet too: its format lives in the column formats,
            // which cells written later take.
            for (int col = rect.c1; col <= rect.c2; ++col) {
                ColInfo& info = s.cols[col];
                int from = info.style < 0 ? 0 : info.style;
                // The memo serves the whole sheet only, where many columns share one starting
                // style and the result is worked out once for each. It assumes that the change
                // does not depend on the column, which holds for the callbacks in this file.
                auto it = fullRows ? memo.find(from) : memo.end();
                if (it != memo.end()) {
                    info.style = it->second;
                    continue;
                }
                info.style = apply(from, rect.r1, col);
                if (fullRows) memo[from] = info.style;
            }
        }
        // On a whole sheet, rows with a format of their own hide the new column formats in
        // StyleAt, so they are changed too. Rows without one are left that way and let the columns
        // show through.
        if (fullRows && fullCols)
            for (auto& [row, info] : s.rows)
                if (info.style >= 0) info.style = apply(info.style, row, rect.c1);
        // Stored cells answer before rows and columns do, so without this pass cells that hold
        // data would keep their old look.
        ForCellsIn(s, rect, [&](const std::pair<int, int>& pos, Cell& cell) {
            cell.style = apply(cell.style, pos.first, pos.second);
            return true;
        });
        rg.Changed();
        return;
    }
    // Counted and refused before the first cell is touched, since this path stores an entry for
    // each position of the rectangle, blank ones included.
    long n = static_cast<long>(rect.r2 - rect.r1 + 1) * (rect.c2 - rect.c1 + 1);
    if (n > kMaxTouched) Refuse(L"区域太大, 无法设置格式");
    for (int row = rect.r1; row <= rect.r2; ++row)
        for (int col = rect.c1; col <= rect.c2; ++col) {
            // A blank position needs a stored cell to carry its format; CellFor creates it with
            // the look it had, and the change is applied on top.
            Cell& c = CellFor(s, row, col);
            c.style = apply(c.style, row, col);
        }
    rg.Changed();
}

// Property reads of a range report its top-left cell, even if the other cells differ. A caller
// that needs to know about mixed formats has to read cell by cell.
Format TopLeftFormat(const RangeObj& rg) {
    return FormatOf(rg.St(), StyleAt(rg.S(), rg.r.r1, rg.r.c1));
}

// ---- values -----------------------------------------------------------------------

_variant_t CellValue(const SheetData& s, const Styles& st, int row, int col, bool value2) {
    const Cell* c = CellAt(s, row, col);
    if (!c) return {};
    switch (c->kind) {
    case Cell::Number: {
        // The difference between Value and Value2: a number under a date format comes back as
        // VT_DATE from Value and as a plain double from Value2. The number inside is the same.
        if (!value2) {
            int xf = StyleAt(s, row, col);
            std::string code =
                st.NumFmtCode(xf >= 0 && xf < static_cast<int>(st.xfs.size()) ? st.xfs[xf].numFmt : 0);
            if (IsDateFormat(code)) return _variant_t(c->number, VT_DATE);
        }
        return _variant_t(c->number);
    }
    case Cell::Text:
        return _variant_t(c->text.c_str());
    case Cell::Bool:
        return _variant_t(c->number != 0);
    // The kind of error is not carried over: cells holding different error texts come back with
    // the same VT_ERROR code. CellText gives the actual text.
    case Cell::Error: {
        _variant_t e;
        e.vt = VT_ERROR;
        e.scode = static_cast<SCODE>(0x800A07FA);
        return e;
    }
    // Blank cells end here, and so do cells that hold a formula without a calculated value,
    // because StoreValue leaves their kind Empty.
    default:
        return {};
    }
}

std::wstring CellText(const SheetData& s, const Styles& st, int row, int col) {
    const Cell* c = CellAt(s, row, col);
    if (!c) return L"";
    switch (c->kind) {
    // The displayed form: the number goes through the cell's number format, where CellValue
    // returns it raw. A style index out of range is read as format 0.
    case Cell::Number: {
        int xf = StyleAt(s, row, col);
        std::string code =
            st.NumFmtCode(xf >= 0 && xf < static_cast<int>(st.xfs.size()) ? st.xfs[xf].numFmt : 0);
        return FormatNumber(c->number, code);
    }
    case Cell::Text:
    case Cell::Error:
        return c->text;
    case Cell::Bool:
        return c->number ? L"TRUE" : L"FALSE";
    default:
        return L"";
    }
}

// Stores a value as typed input: text that reads as a number becomes one,
// unless the cell is formatted as text.
void StoreValue(SheetData& s, const Styles& st, int row, int col, const VARIANT& v, bool formula) {
    const VARIANT* pv = &v;
    // Callers may pass a reference to another VARIANT; one level is followed so that the tests
    // below see the real type.
    if (v.vt == (VT_VARIANT | VT_BYREF) && v.pvarVal) pv = v.pvarVal;
    const VARIANT& x = *pv;
    // Storing nothing clears the content but keeps the cell's entry and style, and does not create
    // an entry where none exists.
    if (x.vt == VT_EMPTY || x.vt == VT_NULL || IsMissing(x)) {
        auto it = s.cells.find({row, col});
        if (it != s.cells.end()) {
            it->second.kind = Cell::Empty;
            it->second.text.clear();
            it->second.formula.clear();
            it->second.sharedIndex = -1;
        }
        return;
    }
    // Refused before CellFor runs, so a rejected object or nested array neither creates a cell nor
    // wipes the old content.
    if (x.vt == VT_DISPATCH || x.vt == VT_UNKNOWN || (x.vt & VT_ARRAY))
        Fail(DISP_E_TYPEMISMATCH, L"单元格的值不能是对象");
    Cell& c = CellFor(s, row, col);
    // The old content goes first, whatever the new type is. A formula left behind would still be
    // returned by the Formula member, and a leftover shared index would tie the cell to a formula
    // group it no longer belongs to.
    c.formula.clear();
    c.sharedIndex = -1;
    c.text.clear();
    switch (x.vt) {
    case VT_BOOL:
        c.kind = Cell::Bool;
        c.number = x.boolVal ? 1 : 0;
        return;
    case VT_BSTR: {
        // The length is taken from the string itself, so text after an embedded null character is
        // kept. A null BSTR counts as an empty string.
        std::wstring t = x.bstrVal ? std::wstring(x.bstrVal, SysStringLen(x.bstrVal)) : std::wstring();
        int xf = c.style >= 0 && c.style < static_cast<int>(st.xfs.size()) ? c.style : 0;
        // Number format 49 is treated as the text format and switches off the readings below:
        // apostrophe, formula, number and truth value. "007" put into such a cell stays "007";
        // elsewhere it becomes the number 7.
        bool textFormat = st.xfs[xf].numFmt == 49;
        // A leading apostrophe forces text and is not stored: '007 is kept as the text 007.
        if (!textFormat && !t.empty() && t[0] == L'\'') {
            c.kind = Cell::Text;
            c.text = t.substr(1);
            return;
        }
        // A lone "=" is ordinary text, because a formula needs at least one character after the
        // sign. Through the Formula member, text is taken as a formula with or without the sign.
        if (!textFormat && (formula || (t.size() > 1 && t[0] == L'='))) {
            // Kept as a formula for readers to calculate; no cached value.
            std::wstring f = t[0] == L'=' ? t.substr(1) : t;
            // The formula is kept as a piece of XML, so the ampersand and the angle brackets in it
            // are escaped; a comparison such as A1 less than 3 would otherwise break the markup.
            std::string u = WideToUtf8(f);
            std::string esc;
            for (char ch : u)
                esc += ch == '&' ? "&amp;" : ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : std::string(1, ch);
            // A formula cell has kind Empty and a non-empty formula. Code that asks whether a cell
            // is blank must therefore test both, as Clear and UsedRange do.
            c.kind = Cell::Empty;
            c.formula = "<f>" + esc + "</f>";
            return;
        }
        if (!textFormat) {
            std::wstring trimmed = Trim(t);
            if (!trimmed.empty()) {
                wchar_t* end = nullptr;
                // Text counts as a number only if the conversion consumes all of it and the result
                // is finite. " 12.5 " becomes 12.5 and "1e5" becomes 100000, while "12 kg" stays
                // text. Hexadecimal forms and words such as "inf" or "nan", which wcstod would
                // accept, are ruled out by the two extra tests.
                double d = std::wcstod(trimmed.c_str(), &end);
                bool hex = trimmed.find_first_of(L"xXpP") != std::wstring::npos; // wcstod reads "0x1p3"
                if (end && *end == 0 && std::isfinite(d) && !hex && !std::iswalpha(trimmed[0])) {
                    c.kind = Cell::Number;
                    c.number = d;
                    return;
                }
                if (SameName(trimmed, L"TRUE") || SameName(trimmed, L"FALSE")) {
                    c.kind = Cell::Bool;
                    c.number = SameName(trimmed, L"TRUE") ? 1 : 0;
                    return;
                }
            }
        }
        // The text is stored as given, with its outer blanks; the trimmed copy served only for the
        // tests above. An empty string leaves a blank cell that keeps its style.
        c.kind = t.empty() ? Cell::Empty : Cell::Text;
        c.text = t;
        return;
    }
    case VT_ERROR:
        c.kind = Cell::Error;
        c.text = L"#N/A";
        return;
    // Integers, dates, currency and the like are brought to a double. A date is stored as its
    // serial number and the cell's format is not changed, so it reads back as a date only under a
    // date format.
    default: {
        VARIANT d;
        VariantInit(&d);
        if (FAILED(VariantChangeType(&d, &x, 0, VT_R8))) Fail(DISP_E_TYPEMISMATCH, L"无法识别的单元格值");
        c.kind = Cell::Number;
        c.number = d.dblVal;
        return;
    }
    }
}

void PutValues(RangeObj& rg, const VARIANT& v, bool formula) {
    SheetData& s = rg.S();
    const Styles& st = rg.St();
    const Rect& r = rg.r;
    // An array is laid over the range from its top-left cell; a single value further down is
    // written into every cell of the range instead.
    if (v.vt & VT_ARRAY) {
        SAFEARRAY* sa = v.parray;
        if (!sa || SafeArrayGetDim(sa) < 1 || SafeArrayGetDim(sa) > 2)
            Fail(DISP_E_TYPEMISMATCH, L"数组维数无效");
        LONG lo1 = 0, hi1 = -1, lo2 = 0, hi2 = 0;
        SafeArrayGetLBound(sa, 1, &lo1);
        SafeArrayGetUBound(sa, 1, &hi1);
        bool two = SafeArrayGetDim(sa) == 2;
        if (two) {
            SafeArrayGetLBound(sa, 2, &lo2);
            SafeArrayGetUBound(sa, 2, &hi2);
        }
        // A one-dimensional array is one row: three elements give 1 row and 3 columns. In a
        // two-dimensional array the first dimension runs over the rows.
        long rows = two ? hi1 - lo1 + 1 : 1, cols = two ? hi2 - lo2 + 1 : hi1 - lo1 + 1;
        // The smaller of array and range decides. A 2 by 2 array put into A1:C3 fills A1:B2 and
        // leaves the other cells as they were; put into a single cell it gives just its first
        // element.
        rows = std::min<long>(rows, r.r2 - r.r1 + 1);
        cols = std::min<long>(cols, r.c2 - r.c1 + 1);
        for (long i = 0; i < rows; ++i)
            for (long j = 0; j < cols; ++j) {
                // Indices start at the array's own lower bounds, which need not be 0. With one
                // dimension only the first index is read, so it has to be the column step.
                LONG idx[2] = {two ? lo1 + static_cast<LONG>(i) : lo1 + static_cast<LONG>(j),
                               lo2 + static_cast<LONG>(j)};
                _variant_t e;
                if (FAILED(SafeArrayGetElement(sa, idx, &e))) Fail(DISP_E_BADINDEX, L"数组元素无法读取");
                StoreValue(s, st, r.r1 + static_cast<int>(i), r.c1 + static_cast<int>(j), e, formula);
            }
        rg.Changed();
        return;
    }
    if (rg.Cells() > kMaxTouched) Refuse(L"区域太大, 无法写入");
    for (int row = r.r1; row <= r.r2; ++row)
        for (int col = r.c1; col <= r.c2; ++col)
            StoreValue(s, st, row, col, v, formula);
    rg.Changed();
}

_variant_t GetValues(const RangeObj& rg, bool value2) {
    const Rect& r = rg.r;
    // One cell gives a plain value; a larger range gives a two-dimensional array even if it is a
    // single row or column. Callers must be ready for both shapes.
    if (r.r1 == r.r2 && r.c1 == r.c2) return CellValue(rg.S(), rg.St(), r.r1, r.c1, value2);
    if (rg.Cells() > kMaxTouched) Refuse(L"区域太大, 无法读取");
    // Both dimensions start at 1, rows first, so element (1, 1) is the top-left cell. A1:B3 gives
    // an array of 3 by 2.
    SAFEARRAYBOUND b[2] = {{static_cast<ULONG>(r.r2 - r.r1 + 1), 1},
                           {static_cast<ULONG>(r.c2 - r.c1 + 1), 1}};
    SAFEARRAY* sa = SafeArrayCreate(VT_VARIANT, 2, b);
    if (!sa) Fail(E_OUTOFMEMORY, L"内存不足");
    for (int row = r.r1; row <= r.r2; ++row)
        for (int col = r.c1; col <= r.c2; ++col) {
            LONG idx[2] = {row - r.r1 + 1, col - r.c1 + 1};
            _variant_t e = CellValue(rg.S(), rg.St(), row, col, value2);
            // SafeArrayPutElement stores a copy, so `e` may free its own value at the end of each
            // round.
            SafeArrayPutElement(sa, idx, &e);
        }
    _variant_t out;
    // The type is set by hand together with the pointer. From here on the variant owns the array
    // and frees it when it is cleared.
    out.vt = VT_ARRAY | VT_VARIANT;
    out.parray = sa;
    return out;
}

// ---- alignment and borders -------------------------------------------------------

std::string HAlignName(long v) {
    switch (v) {
    case Excel::xlHAlignGeneral:
        return "";
    case Excel::xlHAlignLeft:
        return "left";
    case Excel::xlHAlignCenter:
        return "center";
    case Excel::xlHAlignRight:
        return "right";
    case Excel::xlHAlignFill:
        return "fill";
    case Excel::xlHAlignJustify:
        return "justify";
    case Excel::xlHAlignCenterAcrossSelection:
        return "centerContinuous";
    case Excel::xlHAlignDistributed:
        return "distributed";
    }
    Refuse(L"水平对齐方式 " + std::to_wstring(v) + L" 无效");
}
// The reverse is found by trying the known constants through HAlignName, which keeps the two
// directions in step. A constant added to that switch must be added to this list too, or it will
// read back as general; one listed here but absent there would raise an error.
long HAlignValue(const std::string& n) {
    for (long v : {1L, -4131L, -4108L, -4152L, 5L, -4130L, 7L, -4117L})
        if (HAlignName(v) == n) return v;
    return Excel::xlHAlignGeneral;
}
// The vertical counterpart, with bottom as the unrecorded default. VAlignValue reverses it by the
// same kind of search and falls back to bottom.
std::string VAlignName(long v) {
    switch (v) {
    case Excel::xlVAlignTop:
        return "top";
    case Excel::xlVAlignCenter:
        return "center";
    case Excel::xlVAlignBottom:
        return "";
    case Excel::xlVAlignJustify:
        return "justify";
    case Excel::xlVAlignDistributed:
        return "distributed";
    }
    Refuse(L"垂直对齐方式 " + std::to_wstring(v) + L" 无效");
}
long VAlignValue(const std::string& n) {
    for (long v : {-4160L, -4108L, -4107L, -4130L, -4117L})
        if (VAlignName(v) == n) return v;
    return Excel::xlVAlignBottom;
}

// Brings an orientation to the stored scale: 0 to 90 for text turned upwards, 91 to 180 for text
// turned downwards, and 255 for stacked letters. A turn of -30 is stored as 90 + 30 = 120.
int RotationOf(long v) {
    switch (v) {
    case Excel::xlHorizontal:
        return 0;
    case Excel::xlVertical:
        return 255;
    case Excel::xlUpward:
        return 90;
    case Excel::xlDownward:
        return 180;
    }
    if (v >= 0 && v <= 90) return static_cast<int>(v);
    if (v < 0 && v >= -90) return static_cast<int>(90 - v);
    Refuse(L"文字方向 " + std::to_wstring(v) + L" 无效");
}
// Undoes RotationOf: 255 is the stacked form, 120 gives 90 - 120 = -30. Upward and downward text
// reads back as 90 and -90, not as the named constants; 0 does read back as the horizontal
// constant.
long OrientationOf(int rot) {
    if (rot == 255) return Excel::xlVertical;
    if (rot > 90) return 90 - rot;
    return rot == 0 ? Excel::xlHorizontal : rot;
}

// The interface has a line style and a weight, the model a single name for both. For continuous
// lines the weight picks among four names; dashed kinds have a thin and a medium form, so thick
// counts as medium there. Dotted, double and slanted lines ignore the weight.
std::string LineName(long style, long weight) {
    bool medium = weight == Excel::xlMedium || weight == Excel::xlThick;
    switch (style) {
    case Excel::xlLineStyleNone:
        return "";
    case Excel::xlContinuous:
        return weight == Excel::xlHairline ? "hair"
               : weight == Excel::xlMedium ? "medium"
               : weight == Excel::xlThick  ? "thick"
                                           : "thin";
    case Excel::xlDash:
        return medium ? "mediumDashed" : "dashed";
    case Excel::xlDot:
        return "dotted";
    case Excel::xlDouble:
        return "double";
    case Excel::xlDashDot:
        return medium ? "mediumDashDot" : "dashDot";
    case Excel::xlDashDotDot:
        return medium ? "mediumDashDotDot" : "dashDotDot";
    case Excel::xlSlantDashDot:
        return "slantDashDot";
    }
    Refuse(L"线型 " + std::to_wstring(style) + L" 无效");
}
// Splits a stored name back into style and weight. Since LineName merges some weights, the trip is
// not exact: a thick dashed line is stored as mediumDashed and reads back as medium. An empty name
// gives "no line" with a thin weight, and an unlisted name reads as a thin continuous line.
void LineValue(const std::string& n, long& style, long& weight) {
    style = Excel::xlContinuous;
    weight = Excel::xlThin;
    if (n.empty())
        style = Excel::xlLineStyleNone;
    else if (n == "hair")
        weight = Excel::xlHairline;
    else if (n == "medium")
        weight = Excel::xlMedium;
    else if (n == "thick")
        weight = Excel::xlThick;
    else if (n == "dashed" || n == "mediumDashed") {
        style = Excel::xlDash;
        weight = n == "dashed" ? Excel::xlThin : Excel::xlMedium;
    } else if (n == "dotted")
        style = Excel::xlDot;
    else if (n == "double") {
        style = Excel::xlDouble;
        weight = Excel::xlThick;
    } else if (n == "dashDot" || n == "mediumDashDot") {
        style = Excel::xlDashDot;
        weight = n == "dashDot" ? Excel::xlThin : Excel::xlMedium;
    } else if (n == "dashDotDot" || n == "mediumDashDotDot") {
        style = Excel::xlDashDotDot;
        weight = n == "dashDotDot" ? Excel::xlThin : Excel::xlMedium;
    } else if (n == "slantDashDot") {
        style = Excel::xlSlantDashDot;
        weight = Excel::xlMedium;
    }
}

// The cells and side an edge of a range stands for.
struct Edge {
    // `side` is a pointer to member, so one piece of code can change the left, top, right or
    // bottom of a BorderStyle. `any` is false if the range has no such edge, as with inside lines
    // of a single cell; the rectangle must then not be used.
    Rect cells;
    BorderSide BorderStyle::*side;
    bool any;
};
// Outer edges are the strip of cells along that side. An inside line is drawn on the right or
// bottom of the cells before it: for B2:D4 the inside vertical lines are the right sides of
// columns B and C. The max keeps the rectangle well formed in a range one cell wide or high.
Edge EdgeOf(const Rect& r, long index) {
    switch (index) {
    case Excel::xlEdgeLeft:
        return {{r.r1, r.c1, r.r2, r.c1}, &BorderStyle::left, true};
    case Excel::xlEdgeTop:
        return {{r.r1, r.c1, r.r1, r.c2}, &BorderStyle::top, true};
    case Excel::xlEdgeBottom:
        return {{r.r2, r.c1, r.r2, r.c2}, &BorderStyle::bottom, true};
    case Excel::xlEdgeRight:
        return {{r.r1, r.c2, r.r2, r.c2}, &BorderStyle::right, true};
    case Excel::xlInsideVertical:
        return {{r.r1, r.c1, r.r2, std::max(r.c1, r.c2 - 1)}, &BorderStyle::right, r.c2 > r.c1};
    case Excel::xlInsideHorizontal:
        return {{r.r1, r.c1, std::max(r.r1, r.r2 - 1), r.c2}, &BorderStyle::bottom, r.r2 > r.r1};
    }
    Refuse(L"边框序号 " + std::to_wstring(index) + L" 无效 (只支持 7 到 12)");
}

// Accepts 0 to 0xFFFFFF and refuses the rest before any cell changes. The result is optional
// because that is how styles hold colours; here it always has a value.
std::optional<std::uint32_t> ColorArg(const Args& a, std::size_t i) {
    long c = a.Long(i);
    if (c < 0 || c > 0xFFFFFF) Refuse(L"颜色值 " + std::to_wstring(c) + L" 无效");
    return static_cast<std::uint32_t>(c);
}

class BorderObj final : public Excel::Border {
public:
    const wchar_t* TypeName() const override { return L"Border"; }
    _com_ptr_t<RangeObj> range;
    // Indices are handled in this order. Reads look at the first one, so the Borders collection
    // reports its left edge.
    std::vector<long> indices; // one edge, or every edge for the Borders collection

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        range->Alive();
        RangeObj& rg = *range;
        // Runs the change over the cells of each edge the range has. `fn` gets the side of each
        // cell in turn, with its present line, so lines that differ along an edge can be changed
        // without being made alike.
        auto each = [&](const std::function<void(BorderSide&)>& fn) {
            for (long i : indices) {
                Edge e = EdgeOf(rg.r, i);
                if (!e.any) continue;
                Restyle(rg, e.cells, [&](Format& f, int, int) { fn(f.border.*(e.side)); });
            }
        };
        auto first = [&]() {
            Edge e = EdgeOf(rg.r, indices.front());
            if (!e.any) return BorderSide{};
            return FormatOf(rg.St(), StyleAt(rg.S(), e.cells.r1, e.cells.c1)).border.*(e.side);
        };
        if (IS("LineStyle")) {
            if (!put) {
                long s, w;
                LineValue(first().style, s, w);
                return _variant_t(s);
            }
            long style = a.Long(0);
            // The call is made for its refusal alone: a bad style is rejected before the first
            // edge is restyled.
            LineName(style, Excel::xlThin); // validates
            each([&](BorderSide& b) {
                long s, w;
                // Changing the style keeps the weight the line had: a medium continuous line set
                // to dashed becomes mediumDashed.
                LineValue(b.style, s, w);
                b.style = LineName(style, style == Excel::xlContinuous && b.style.empty()
                                              ? static_cast<long>(Excel::xlThin)
                                              : w);
            });
            return {};
        }
        if (IS("Weight")) {
            if (!put) {
                long s, w;
                LineValue(first().style, s, w);
                return _variant_t(w);
            }
            long weight = a.Long(0);
            if (weight != Excel::xlHairline && weight != Excel::xlThin && weight != Excel::xlMedium &&
                weight != Excel::xlThick)
                Refuse(L"线宽 " + std::to_wstring(weight) + L" 无效");
            each([&](BorderSide& b) {
                long s, w;
                LineValue(b.style, s, w);
                // Setting a weight where there is no line draws a continuous one; an existing line
                // keeps its style.
                b.style = LineName(s == Excel::xlLineStyleNone ? static_cast<long>(Excel::xlContinuous) : s,
                                   weight);
            });
            return {};
        }
        if (IS("Color")) {
            if (!put) return _variant_t(static_cast<long>(first().color.value_or(0)));
            auto c = ColorArg(a, 0);
            each([&](BorderSide& b) {
                // A colour needs a line to show on, so a side without one gets a thin line first.
                if (b.style.empty()) b.style = "thin";
                b.color = c;
            });
            return {};
        }
        if (IS("ColorIndex")) {
            if (!put) return _variant_t(static_cast<long>(Excel::xlAutomatic));
            long ci = a.Long(0);
            // No colour means no line: the whole side is reset, style included. The automatic
            // colour, below, keeps the line and drops just its explicit colour.
            if (ci == Excel::xlNone) {
                each([&](BorderSide& b) { b = BorderSide{}; });
                return {};
            }
            if (ci != Excel::xlAutomatic && ci != 1) Refuse(L"只支持颜色序号 xlAutomatic 与 xlNone");
            each([&](BorderSide& b) {
                if (b.style.empty()) b.style = "thin";
                b.color.reset();
            });
            return {};
        }
        Unknown(name);
    }
};

class BordersObj final : public Excel::Borders {
public:
    const wchar_t* TypeName() const override { return L"Borders"; }
    _com_ptr_t<RangeObj> range;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        range->Alive();
        if (!put && (IS("Item") || IS("_Default"))) {
            long i = a.Long(0);
            // Checks the edge number now, so that a bad one fails at Item and not at some later
            // call on the returned border.
            EdgeOf(range->r, i); // validates
            _com_ptr_t<BorderObj> b(new BorderObj, false);
            b->range = range;
            b->indices = {i};
            return ObjectValue(b);
        }
        if (!put && IS("Count")) return _variant_t(6L);
        if (IS("LineStyle") || IS("Weight") || IS("Color") || IS("ColorIndex")) {
            _com_ptr_t<BorderObj> b(new BorderObj, false);
            b->range = range;
            // A property of the collection is carried out by a temporary border that stands for
            // the four outer and two inside edges. On a single cell the two inside ones are
            // skipped by BorderObj.
            b->indices = {7, 8, 9, 10, 11, 12};
            return b->Invoke(name, put ? DISPATCH_PROPERTYPUT : DISPATCH_PROPERTYGET, a);
        }
        Unknown(name);
    }
};

class FontObj final : public Excel::Font {
public:
    const wchar_t* TypeName() const override { return L"Font"; }
    _com_ptr_t<RangeObj> range;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        range->Alive();
        RangeObj& rg = *range;
        FontStyle cur = TopLeftFormat(rg).font;
        // Changes one property of the font over the range and leaves the others as each cell had
        // them: making a mixed range bold keeps its different sizes. Restyle runs before the
        // lambda returns, so capturing the new value by reference is sound.
        auto set = [&](const std::function<void(FontStyle&)>& fn) {
            Restyle(rg, rg.r, [&](Format& f, int, int) { fn(f.font); });
            return _variant_t();
        };
        if (IS("Name")) {
            if (!put) return _variant_t(Utf8ToWide(cur.name).c_str());
            std::wstring n = Trim(a.Text(0));
            if (n.empty() || n.size() > 31) Refuse(L"字体名称无效");
            std::string u = WideToUtf8(n);
            return set([&](FontStyle& f) { f.name = u; });
        }
        if (IS("Size")) {
            if (!put) return _variant_t(cur.size);
            double sz = a.Double(0);
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused as well.
            if (!(sz >= 1 && sz <= 409)) Refuse(L"字号无效");
            return set([&](FontStyle& f) { f.size = sz; });
        }
        if (IS("Bold")) {
            if (!put) return VBool(cur.bold);
            bool b = a.Bool(0);
            return set([&](FontStyle& f) { f.bold = b; });
        }
        if (IS("Italic")) {
            if (!put) return VBool(cur.italic);
            bool b = a.Bool(0);
            return set([&](FontStyle& f) { f.italic = b; });
        }
        if (IS("Underline")) {
            if (!put) return _variant_t(cur.underline ? 2L : static_cast<long>(Excel::xlNone));
            long u = a.Long(0);
            // The model knows only underlined or not, so each underline style other than none or 0
            // is stored as plain underline and reads back as 2.
            return set([&](FontStyle& f) { f.underline = u != Excel::xlNone && u != 0; });
        }
        if (IS("Color")) {
            if (!put) return _variant_t(static_cast<long>(cur.color.value_or(0)));
            auto c = ColorArg(a, 0);
            return set([&](FontStyle& f) { f.color = c; });
        }
        Unknown(name);
    }
};

class InteriorObj final : public Excel::Interior {
public:
    const wchar_t* TypeName() const override { return L"Interior"; }
    _com_ptr_t<RangeObj> range;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        range->Alive();
        RangeObj& rg = *range;
        FillStyle cur = TopLeftFormat(rg).fill;
        if (IS("Color")) {
            // A fill that is not solid reads as white, 0xFFFFFF; a solid one without a recorded
            // colour reads as 0.
            if (!put)
                return _variant_t(
                    static_cast<long>(cur.pattern == "solid" ? cur.color.value_or(0) : 0xFFFFFF));
            auto c = ColorArg(a, 0);
            Restyle(rg, rg.r, [&](Format& f, int, int) {
                f.fill.pattern = "solid";
                f.fill.color = c;
            });
            return {};
        }
        if (IS("ColorIndex") || IS("Pattern")) {
            if (!put) return _variant_t(cur.pattern == "solid" ? 1L : static_cast<long>(Excel::xlNone));
            long v = a.Long(0);
            // Both members can only remove the fill; setting a colour goes through Color, which
            // also makes the pattern solid.
            if (v != Excel::xlNone) Refuse(L"只支持 xlNone (清除底色)");
            Restyle(rg, rg.r, [&](Format& f, int, int) { f.fill = FillStyle{}; });
            return {};
        }
        Unknown(name);
    }
};

// ---- page setup ---------------------------------------------------------------------

class PageSetupObj final : public Excel::PageSetup {
public:
    const wchar_t* TypeName() const override { return L"PageSetup"; }
    BookRef book;
    std::shared_ptr<SheetData> sheet;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override {
        book->Alive();
        if (sheet->deleted) Fail(E_FAIL, L"工作表已删除");
        SheetData& s = *sheet;
        auto changed = [&]() {
            s.dirty = true;
            book->Touch();
            return _variant_t();
        };
        // Page settings are kept as the text attributes of the file, so numbers are parsed on
        // reading. The lookup uses find, so asking for a setting does not create it, and one that
        // was not recorded gives the default.
        auto attrLong = [&](std::map<std::string, std::string>& m, const char* key, long def) {
            auto it = m.find(key);
            return it == m.end() ? def : std::atol(it->second.c_str());
        };
        if (IS("PaperSize")) {
            if (!put) return _variant_t(attrLong(s.pageSetup, "paperSize", Excel::xlPaperA4));
            long v = a.Long(0);
            if (v < 1 || v > 118) Refuse(L"纸张大小 " + std::to_wstring(v) + L" 无效");
            s.pageSetup["paperSize"] = std::to_string(v);
            return changed();
        }
        if (IS("Orientation")) {
            if (!put) {
                auto it = s.pageSetup.find("orientation");
                return _variant_t(it != s.pageSetup.end() && it->second == "landscape" ? 2L : 1L);
            }
            long v = a.Long(0);
            if (v != Excel::xlPortrait && v != Excel::xlLandscape)
                Refuse(L"纸张方向 " + std::to_wstring(v) + L" 无效");
            s.pageSetup["orientation"] = v == Excel::xlLandscape ? "landscape" : "portrait";
            return changed();
        }
        // Pairs each margin member with its key in the file, so that one loop body serves all six.
        static const std::pair<const wchar_t*, const char*> margins[] = {
            {L"LeftMargin", "left"},     {L"RightMargin", "right"},   {L"TopMargin", "top"},
            {L"BottomMargin", "bottom"}, {L"HeaderMargin", "header"}, {L"FooterMargin", "footer"}};
        for (auto [member, key] : margins)
            if (SameName(name, member)) {
                // Points on the interface, inches in the file.
                if (!put) {
                    auto it = s.pageMargins.find(key);
                    // Defaults in inches for a sheet that records no margins: a left margin of 0.7
                    // reads as 0.7 * 72 = 50.4 points, a top margin as 54, a header margin as
                    // 21.6.
                    double def = (std::string(key) == "left" || std::string(key) == "right")   ? 0.7
                                 : (std::string(key) == "top" || std::string(key) == "bottom") ? 0.75
                                                                                               : 0.3;
                    return _variant_t((it == s.pageMargins.end() ? def : std::atof(it->second.c_str())) *
                                      72.0);
                }
                double pts = a.Double(0);
                if (!(pts >= 0 && pts <= 1000)) Refuse(L"页边距无效");
                char buf[32];
                // Points become inches with six significant digits: 36 points are stored as 0.5.
                // That form fits the 32-byte buffer with room to spare.
                std::snprintf(buf, sizeof buf, "%.6g", pts / 72.0);
                s.pageMargins[key] = buf;
                return changed();
            }
        if (IS("CenterHorizontally") || IS("CenterVertically")) {
            const char* key = IS("CenterHorizontally") ? "horizontalCentered" : "verticalCentered";
            if (!put) {
                auto it = s.printOptions.find(key);
                return VBool(it != s.printOptions.end() && (it->second == "1" || it->second == "true"));
            }
            if (a.Bool(0))
                s.printOptions[key] = "1";
            else
                s.printOptions.erase(key);
            return changed();
        }
        if (IS("PrintArea")) {
            if (!put) return _variant_t(s.printArea.c_str());
            std::wstring t = Trim(a.Text(0));
            // A sheet prefix is dropped at the last exclamation mark: "Sheet1!A1:C5" is read as
            // "A1:C5". Empty text removes the print area. A valid one is stored again in the form
            // RangeName writes, so differing spellings end up alike.
            if (std::size_t bang = t.rfind(L'!'); bang != std::wstring::npos) t = t.substr(bang + 1);
            if (t.empty()) {
                s.printArea.clear();
                return changed();
            }
            Rect rect;
            if (!ParseRangeRef(t, rect)) Refuse(L"打印区域 " + t + L" 无效");
            s.printArea = RangeName(rect, true);
            return changed();
        }
        if (IS("Zoom")) {
            if (!put) return s.fitToPage ? VBool(false) : _variant_t(attrLong(s.pageSetup, "scale", 100));
            // False: printed fitted to FitToPagesWide by FitToPagesTall.
            if (a.Has(0) && a[0].vt == VT_BOOL) {
                if (a.Bool(0)) Refuse(L"缩放比例无效");
                s.fitToPage = true;
                s.pageSetup.erase("scale");
                return changed();
            }
            long v = a.Long(0);
            if (v < 10 || v > 400) Refuse(L"缩放比例无效");
            s.pageSetup["scale"] = std::to_string(v);
            s.fitToPage = false;
            return changed();
        }
        if (IS("FitToPagesWide") || IS("FitToPagesTall")) {
            // A number of pages, or False: as many as it takes.
            const char* key = IS("FitToPagesWide") ? "fitToWidth" : "fitToHeight";
            if (!put) {
                // Zero pages is the stored form of False, "as many as it takes". An unrecorded
                // value reads as 1.
                const long pages = attrLong(s.pageSetup, key, 1);
                return pages == 0 ? VBool(false) : _variant_t(pages);
            }
            long pages = 0;
            if (a.Has(0) && a[0].vt == VT_BOOL) {
                if (a.Bool(0)) Refuse(L"页数无效");
            } else {
                pages = a.Long(0);
                if (pages < 1 || pages > 32767) Refuse(L"页数无效");
            }
            s.pageSetup[key] = std::to_string(pages);
            return changed();
        }
        Unknown(name);
    }
};

// The manual breaks of a sheet between its rows (HPageBreaks) or its
// columns (VPageBreaks).
template <class Interface, bool kColumns> class BreaksObj final : public Interface {
public:
    // One template serves both directions; the flag picks the name, the set of breaks and whether
    // rows or columns are read. The Dispatch body stands further down because it needs RectArg.
    const wchar_t* TypeName() const override { return kColumns ? L"VPageBreaks" : L"HPageBreaks"; }
    BookRef book;
    std::shared_ptr<SheetData> sheet;

protected:
    _variant_t Dispatch(std::wstring_view name, bool put, const Args& a) override;
};
using PageBreaksObj = BreaksObj<Excel::HPageBreaks, false>;
using ColumnBreaksObj = BreaksObj<Excel::VPageBreaks, true>;

// ---- range members ------------------------------------------------------------------

// A cell argument: an address, or a Range of the same sheet.
Rect RectArg(const RangeObj* base, BookObj* book, const std::shared_ptr<SheetData>& sheet,
             const _variant_t& v) {
    // A Range object must come from the same SheetData, whichever wrapper it was reached through.
    // Its rectangle is used as it stands; unlike an address, it is not taken relative to `base`.
    if (AutomationObject* o = ObjectOf(v)) {
        auto* other = dynamic_cast<RangeObj*>(o);
        if (!other || other->sheet != sheet) Refuse(L"区域不属于此工作表");
        return other->r;
    }
    if (v.vt != VT_BSTR) Fail(DISP_E_TYPEMISMATCH, L"区域参数必须是地址或区域对象");
    std::wstring t = _bstr_t(v).str();
    Rect r;
    if (!ParseRangeRef(t, r)) Refuse(L"地址 \"" + t + L"\" 无效");
    if (base) { // relative to the range's top-left cell
        // An address is shifted by the base range's own offset: in a range that starts at C3, "B2"
        // is moved by 2 rows and 2 columns and means D4. The shift is not negative, so only the
        // lower and right limits need a test.
        int dr = base->r.r1 - 1, dc = base->r.c1 - 1;
        r = {r.r1 + dr, r.c1 + dc, r.r2 + dr, r.c2 + dc};
        if (r.r2 > kMaxRow || r.c2 > kMaxCol) Refuse(L"地址超出工作表");
    }
    return r;
}

_variant_t RangeFromArgs(const RangeObj* base, BookObj* book, const std::shared_ptr<SheetData>& sheet,
                         const Args& a) {
    if (!a.Has(0)) Fail(DISP_E_PARAMNOTFOUND, L"Range 需要地址");
    Rect r = RectArg(base, book, sheet, a[0]);
    // Two corners give the smallest rectangle that holds both, in whichever order they come: C5
    // with A1 is the same as A1 with C5.
    if (a.Has(1)) {
        Rect r2 = RectArg(base, book, sheet, a[1]);
        r = {std::min(r.r1, r2.r1), std::min(r.c1, r2.c1), std::max(r.r2, r2.r2), std::max(r.c2, r2.c2)};
    }
    return MakeRange(book, sheet, r);
}

// Drops each merge that touches the rectangle, even if it reaches beyond it; a merge is not cut
// into pieces.
void Unmerge(SheetData& s, const Rect& r) {
    s.merges.erase(
        std::remove_if(s.merges.begin(), s.merges.end(), [&](const Rect& m) { return m.Intersects(r); }),
        s.merges.end());
}

// Copies values, formats and merges of `from` to the block at (row, col).
void CopyBlock(BookObj* srcBook, const SheetData& src, const Rect& from, BookObj* dstBook, SheetData& dst,
               int row, int col, bool values, bool formats) {
    // These are distances from first to last line, one less than the size; hence the added 1 in
    // the count below. Both limits are tested before anything is written.
    int h = from.r2 - from.r1, w = from.c2 - from.c1;
    if (row + h > kMaxRow || col + w > kMaxCol) Refuse(L"粘贴区域超出工作表");
    if (static_cast<long>(h + 1) * (w + 1) > kMaxTouched) Refuse(L"复制的区域太大");
    Rect to{row, col, row + h, col + w};
    // Take a snapshot first: source and target may overlap.
    std::vector<std::pair<std::pair<int, int>, Cell>> cells;
    for (int r = from.r1; r <= from.r2; ++r)
        for (int c = from.c1; c <= from.c2; ++c) {
            // A position without a stored cell is copied as a blank one, which empties the target
            // there. The style is the one shown at the source, so formats that came from a row or
            // column travel along.
            Cell cell;
            if (const Cell* x = CellAt(src, r, c)) cell = *x;
            cell.style = StyleAt(src, r, c);
            cells.push_back({{r - from.r1, c - from.c1}, cell});
        }
    // Only merges that lie wholly inside the source are taken, moved to the target's position.
    // They are gathered before the target is changed, for the same reason as the cells.
    std::vector<Rect> merges;
    for (const Rect& m : src.merges)
        if (from.Contains(m.r1, m.c1) && from.Contains(m.r2, m.c2))
            merges.push_back(
                {m.r1 - from.r1 + row, m.c1 - from.c1 + col, m.r2 - from.r1 + row, m.c2 - from.c1 + col});
    Styles& ss = srcBook->data.styles;
    Styles& ds = dstBook->data.styles;
    for (auto& [off, cell] : cells) {
        Cell& t = CellFor(dst, row + off.first, col + off.second);
        if (values) {
            t.kind = cell.kind;
            t.number = cell.number;
            t.text = cell.text;
            t.formula = cell.formula;
            // A shared formula index has meaning only within its own book and is dropped when the
            // copy crosses over.
            t.sharedIndex = srcBook == dstBook ? cell.sharedIndex : -1;
        }
        // Style indices belong to one book's tables. Within a book the index is reused; into
        // another, the format is resolved in the source and interned in the target.
        if (formats) t.style = srcBook == dstBook ? cell.style : Intern(ds, FormatOf(ss, cell.style));
    }
    if (formats) {
        // Merges count as format: a paste of values alone leaves those of the target in place. Old
        // ones under the block go first, so that no two overlap.
        Unmerge(dst, to);
        dst.merges.insert(dst.merges.end(), merges.begin(), merges.end());
    }
}

// Deletes the rows or columns of `r` (whole lines) or shifts cells in.
void DeleteCells(SheetData& s, const Rect& r, bool up) {
    // Built anew because the keys of a map cannot be changed in place. Cells inside the rectangle
    // are left out, and those beyond it in the same band move in: after deleting rows 3 to 4, a
    // cell in row 7 goes to 7 - 2 = 5, provided that its column lies within the range.
    std::map<std::pair<int, int>, Cell> cells;
    for (auto& [pos, cell] : s.cells) {
        int row = pos.first, col = pos.second;
        if (r.Contains(row, col)) continue;
        if (up && col >= r.c1 && col <= r.c2 && row > r.r2) row -= r.r2 - r.r1 + 1;
        if (!up && row >= r.r1 && row <= r.r2 && col > r.c2) col -= r.c2 - r.c1 + 1;
        cells[{row, col}] = std::move(cell);
    }
    s.cells = std::move(cells);
    std::vector<Rect> merges;
    for (Rect m : s.merges) {
        // A merge touched by the deletion is dissolved. One beyond it moves only if it lies
        // entirely within the band that shifts.
        if (m.Intersects(r)) continue;
        if (up && m.c1 >= r.c1 && m.c2 <= r.c2 && m.r1 > r.r2) {
            m.r1 -= r.r2 - r.r1 + 1;
            m.r2 -= r.r2 - r.r1 + 1;
        } else if (!up && m.r1 >= r.r1 && m.r2 <= r.r2 && m.c1 > r.c2) {
            m.c1 -= r.c2 - r.c1 + 1;
            m.c2 -= r.c2 - r.c1 + 1;
        }
        merges.push_back(m);
    }
    s.merges = std::move(merges);
    // Row heights and formats move along only if whole rows go; when part of a row is deleted, the
    // rows themselves stay where they are. Columns follow the same rule below.
    if (up && r.c1 == 1 && r.c2 == kMaxCol) {
        std::map<int, RowInfo> rows;
        for (auto& [row, info] : s.rows)
            if (row < r.r1)
                rows[row] = info;
            else if (row > r.r2)
                rows[row - (r.r2 - r.r1 + 1)] = info;
        s.rows = std::move(rows);
    }
    if (!up && r.r1 == 1 && r.r2 == kMaxRow) {
        std::map<int, ColInfo> cols;
        for (auto& [col, info] : s.cols)
            if (col < r.c1)
                cols[col] = info;
            else if (col > r.c2)
                cols[col - (r.c2 - r.c1 + 1)] = info;
        s.cols = std::move(cols);
    }
}

// Selecting also brings the range's book and sheet to the front, since the Selection member
// answers with this rectangle only while that sheet is the active one.
void SelectRange(RangeObj& rg) {
    AppObj* app = rg.book->app;
    app->selBook = rg.book;
    app->selSheet = rg.sheet;
    app->selRect = rg.r;
    app->activeBook = rg.book;
    int i = rg.book->IndexOf(rg.sheet.get());
    if (i >= 0) rg.book->data.activeSheet = i;
}

_variant_t RangeObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    // First of all, before the sheet data is used: a range can outlive its book and its sheet.
    Alive();
    SheetData& s = S();
    // Values.
    if (IS("Value") || IS("Value2") || IS("_Default") || IS("Formula")) {
        if (!put) {
            // For a single cell the formula is cut out of its stored XML: the text between the
            // first closing bracket and the last end tag, with "=" put in front. A cell without
            // formula text, and a range of several cells, gives its values instead.
            if (IS("Formula") && r.r1 == r.r2 && r.c1 == r.c2) {
                const Cell* c = CellAt(s, r.r1, r.c1);
                if (c && !c->formula.empty()) {
                    std::string f = c->formula;
                    std::size_t open = f.find('>'), close = f.rfind("</");
                    if (open != std::string::npos && close != std::string::npos && close > open)
                        return _variant_t((L"=" + Utf8ToWide(f.substr(open + 1, close - open - 1))).c_str());
                }
            }
            return GetValues(*this, IS("Value2"));
        }
        // On a property put the new value is the last argument, so this works whether or not other
        // arguments come before it.
        PutValues(*this, a[a.size() - 1], IS("Formula"));
        return {};
    }
    if (IS("Text")) {
        if (put) Unknown(name);
        if (Cells() > kMaxTouched) Refuse(L"区域太大");
        std::wstring first = CellText(s, St(), r.r1, r.c1);
        bool same = true;
        // The stored cells are compared by their displayed text, not their values: 1 and 1.00
        // differ. One mismatch makes the answer VT_NULL, the sign for mixed content.
        if (Cells() > 1)
            ForCellsIn(s, r, [&](const std::pair<int, int>& pos, Cell&) {
                same = same && CellText(s, St(), pos.first, pos.second) == first;
                return true;
            });
        if (!same) {
            _variant_t n;
            n.vt = VT_NULL;
            return n;
        }
        return _variant_t(first.c_str());
    }
    if (put && IS("Item")) {
        // cells.Item(r, c) = value: the value of that cell.
        if (a.size() < 2) Fail(DISP_E_BADPARAMCOUNT, L"Item 需要序号和值");
        std::vector<_variant_t> index;
        for (std::size_t i = 0; i + 1 < a.size(); ++i)
            index.push_back(a[i]);
        // The cell is looked up by the read form of Item and then given the value through its own
        // Value member, so index checks and the reading of typed input are the same as for direct
        // calls.
        _variant_t cell = Invoke(L"Item", DISPATCH_PROPERTYGET, Args(index));
        ObjectOf(cell)->Invoke(L"Value", DISPATCH_PROPERTYPUT, Args{a[a.size() - 1]});
        return {};
    }
    if (put) {
        // Formats.
        const _variant_t& v = a[a.size() - 1];
        if (IS("HorizontalAlignment")) {
            // Converted once and outside the callback, so an invalid value is refused before any
            // cell has changed. The other format members follow the same pattern.
            std::string h = HAlignName(static_cast<long>(v));
            Restyle(*this, r, [&](Format& f, int, int) { f.align.horizontal = h; });
            return {};
        }
        if (IS("VerticalAlignment")) {
            std::string vv = VAlignName(static_cast<long>(v));
            Restyle(*this, r, [&](Format& f, int, int) { f.align.vertical = vv; });
            return {};
        }
        if (IS("Orientation")) {
            int rot = RotationOf(static_cast<long>(v));
            Restyle(*this, r, [&](Format& f, int, int) { f.align.rotation = rot; });
            return {};
        }
        if (IS("WrapText")) {
            bool w = static_cast<bool>(v);
            Restyle(*this, r, [&](Format& f, int, int) { f.align.wrap = w; });
            return {};
        }
        if (IS("NumberFormat") || IS("NumberFormatLocal")) {
            std::string code = WideToUtf8(_bstr_t(v).str());
            if (code.size() > 255) Refuse(L"数字格式太长");
            // An empty code means the General format. The length limit above counts UTF-8 bytes,
            // not characters.
            Restyle(*this, r, [&](Format& f, int, int) { f.numFmt = code.empty() ? "General" : code; });
            return {};
        }
        if (IS("ColumnWidth")) {
            double w = static_cast<double>(v);
            if (!(w >= 0 && w <= 255)) Refuse(L"列宽必须在 0 到 255 之间");
            // On a whole sheet the default width is changed instead of storing an entry for each
            // column; the loop's condition then keeps it from running. For row heights, FullCols
            // alone is enough, since such a range holds all the rows.
            if (FullRows() && FullCols()) {
                s.defaultColWidth = w;
                s.defaultsChanged = true;
            }
            for (int c = r.c1; c <= r.c2 && !(FullRows() && FullCols()); ++c)
                s.cols[c].width = w;
            Changed();
            return {};
        }
        if (IS("RowHeight")) {
            double h = static_cast<double>(v);
            if (!(h >= 0 && h <= 409)) Refuse(L"行高必须在 0 到 409 之间");
            if (FullCols()) {
                s.defaultRowHeight = h;
                s.defaultsChanged = true;
            }
            for (int row = r.r1; row <= r.r2 && !FullCols(); ++row)
                s.rows[row].height = h;
            Changed();
            return {};
        }
        Unknown(name);
    }
    if (IS("HorizontalAlignment")) return _variant_t(HAlignValue(TopLeftFormat(*this).align.horizontal));
    if (IS("VerticalAlignment")) return _variant_t(VAlignValue(TopLeftFormat(*this).align.vertical));
    if (IS("Orientation")) return _variant_t(OrientationOf(TopLeftFormat(*this).align.rotation));
    if (IS("WrapText")) return VBool(TopLeftFormat(*this).align.wrap);
    if (IS("NumberFormat") || IS("NumberFormatLocal"))
        return _variant_t(Utf8ToWide(TopLeftFormat(*this).numFmt).c_str());
    if (IS("ColumnWidth")) {
        // Reads the first column of the range. A negative width means that none was set, and the
        // sheet's default applies; row heights work likewise.
        auto it = s.cols.find(r.c1);
        return _variant_t(it != s.cols.end() && it->second.width >= 0 ? it->second.width : s.defaultColWidth);
    }
    if (IS("RowHeight")) {
        auto it = s.rows.find(r.r1);
        return _variant_t(it != s.rows.end() && it->second.height >= 0 ? it->second.height
                                                                       : s.defaultRowHeight);
    }
    // Geometry.
    if (IS("Row")) return _variant_t(static_cast<long>(r.r1));
    if (IS("Column")) return _variant_t(static_cast<long>(r.c1));
    // For A1:C2 the plain count is 6, while Rows counts 2 and Columns counts 3, although all three
    // cover the same cells.
    if (IS("Count")) {
        if (flavor == kRows) return _variant_t(static_cast<long>(r.r2 - r.r1 + 1));
        if (flavor == kColumns) return _variant_t(static_cast<long>(r.c2 - r.c1 + 1));
        return _variant_t(Cells());
    }
    if (IS("Address")) return _variant_t(RangeName(r, true).c_str());
    if (IS("Rows")) return MakeRange(book, sheet, r, kRows);
    if (IS("Columns")) return MakeRange(book, sheet, r, kColumns);
    if (IS("Cells")) return MakeRange(book, sheet, r, kCells);
    // The rectangle is widened to the sheet's full width, and the flavor makes Count and Item work
    // by rows.
    if (IS("EntireRow")) return MakeRange(book, sheet, {r.r1, 1, r.r2, kMaxCol}, kRows);
    if (IS("EntireColumn")) return MakeRange(book, sheet, {1, r.c1, kMaxRow, r.c2}, kColumns);
    if (IS("Worksheet") || IS("Parent")) return MakeSheet(book, sheet);
    if (IS("Range")) return RangeFromArgs(this, book, sheet, a);
    if (IS("Item")) {
        long i = a.Long(0, 0);
        if (!a.Has(0)) Fail(DISP_E_PARAMNOTFOUND, L"Item 需要序号");
        int row, col;
        // Two indices count from the range's corner but are not bound to it: for a range at C3,
        // Item(1, 1) is C3 and Item(0, 0) is B2. Only the sheet's own limits are enforced, further
        // down.
        if (a.Has(1)) {
            long j = a.Long(1, 0);
            row = static_cast<int>(r.r1 + i - 1);
            col = static_cast<int>(r.c1 + j - 1);
        } else if (flavor == kRows) {
            row = static_cast<int>(r.r1 + i - 1);
            if (row < 1 || row > kMaxRow) Refuse(L"行序号超出工作表");
            return MakeRange(book, sheet, {row, r.c1, row, r.c2}, kRows);
        } else if (flavor == kColumns) {
            col = static_cast<int>(r.c1 + i - 1);
            if (col < 1 || col > kMaxCol) Refuse(L"列序号超出工作表");
            return MakeRange(book, sheet, {r.r1, col, r.r2, col}, kColumns);
        } else {
            // A single index runs along the rows. In A1:C2, three columns wide, Item(5) gives row
            // 1 + 4 / 3 = 2 and column 1 + 4 % 3 = 2, that is B2. Indices below 1 are refused,
            // because division of negative numbers would round the wrong way.
            long w = r.c2 - r.c1 + 1;
            if (i < 1) Refuse(L"单元格序号无效");
            row = static_cast<int>(r.r1 + (i - 1) / w);
            col = static_cast<int>(r.c1 + (i - 1) % w);
        }
        if (row < 1 || row > kMaxRow || col < 1 || col > kMaxCol)
            Refuse(L"单元格 (" + std::to_wstring(row) + L", " + std::to_wstring(col) + L") 超出工作表");
        return MakeRange(book, sheet, {row, col, row, col});
    }
    // The top-left cell alone decides, here and in MergeArea. A cell outside any merge is its own
    // merge area.
    if (IS("MergeCells")) {
        for (const Rect& m : s.merges)
            if (m.Contains(r.r1, r.c1)) return VBool(true);
        return VBool(false);
    }
    if (IS("MergeArea")) {
        for (const Rect& m : s.merges)
            if (m.Contains(r.r1, r.c1)) return MakeRange(book, sheet, m);
        return MakeRange(book, sheet, {r.r1, r.c1, r.r1, r.c1});
    }
    if (IS("Font") || IS("Interior") || IS("Borders")) {
        // The helper object gets a counted reference to this range, so an expression like
        // range.Font stays usable after the caller has let the range go.
        _com_ptr_t<RangeObj> self(this);
        if (IS("Font")) {
            _com_ptr_t<FontObj> f(new FontObj, false);
            f->range = self;
            return ObjectValue(f);
        }
        if (IS("Interior")) {
            _com_ptr_t<InteriorObj> f(new InteriorObj, false);
            f->range = self;
            return ObjectValue(f);
        }
        _com_ptr_t<BordersObj> f(new BordersObj, false);
        f->range = self;
        return ObjectValue(f);
    }
    // Actions.
    if (IS("Merge")) {
        bool across = a.Bool(0, false);
        if (FullRows() || FullCols()) Refuse(L"不能合并整行或整列");
        // Existing merges are removed first, so the new ones cannot overlap them.
        Unmerge(s, r);
        std::vector<Rect> parts;
        if (across) {
            // Merging across makes one merge per row: A1:C2 gives A1:C1 and A2:C2. Ranges one
            // column wide, or a single cell in the plain form, yield no merge.
            for (int row = r.r1; row <= r.r2; ++row)
                if (r.c2 > r.c1) parts.push_back({row, r.c1, row, r.c2});
        } else if (Cells() > 1) {
            parts.push_back(r);
        }
        for (const Rect& m : parts) {
            // Only the top-left value stays, as the application keeps it.
            ForCellsIn(s, m, [&](const std::pair<int, int>& pos, Cell& cell) {
                if (pos != std::make_pair(m.r1, m.c1)) {
                    // The covered cells lose their content but keep their entries and styles, so
                    // borders on the far side of the merged area remain.
                    cell.kind = Cell::Empty;
                    cell.text.clear();
                    cell.formula.clear();
                }
                return true;
            });
            s.merges.push_back(m);
        }
        Changed();
        return {};
    }
    if (IS("UnMerge")) {
        Unmerge(s, r);
        Changed();
        return {};
    }
    if (IS("Clear") || IS("ClearContents") || IS("ClearFormats")) {
        bool contents = !IS("ClearFormats"), formats = !IS("ClearContents");
        ForCellsIn(s, r, [&](const std::pair<int, int>&, Cell& cell) {
            if (contents) {
                cell.kind = Cell::Empty;
                cell.text.clear();
                cell.formula.clear();
            }
            if (formats) cell.style = 0;
            // Returning false removes the cell. This happens once nothing is left of it;
            // ClearContents keeps formatted cells, ClearFormats keeps filled ones.
            return !(cell.kind == Cell::Empty && cell.formula.empty() && cell.style == 0);
        });
        if (formats) {
            Unmerge(s, r);
            // Row and column formats are cleared only if the range covers those lines completely.
            // Otherwise they remain, since cells outside the range still show them.
            if (FullRows())
                for (auto& [row, info] : s.rows)
                    if (row >= r.r1 && row <= r.r2) info.style = -1;
            if (FullCols())
                for (auto& [col, info] : s.cols)
                    if (col >= r.c1 && col <= r.c2) info.style = -1;
        }
        Changed();
        return {};
    }
    if (IS("Delete")) {
        bool up;
        if (a.Has(0)) {
            long shift = a.Long(0);
            if (shift != Excel::xlShiftUp && shift != Excel::xlShiftToLeft) Refuse(L"删除方向无效");
            up = shift == Excel::xlShiftUp;
        } else {
            up = FullRows() || !FullCols(); // whole columns shift left, everything else up
        }
        DeleteCells(s, r, up);
        Changed();
        return {};
    }
    if (IS("Select") || IS("Activate")) {
        SelectRange(*this);
        return {};
    }
    if (IS("Copy")) {
        // With a destination the copy is made at once and the clipboard is left alone. Only the
        // destination's top-left cell matters; the size comes from the source. It may lie in
        // another book, so that range is checked for life and marked as changed itself.
        if (a.Has(0)) {
            auto* dest = dynamic_cast<RangeObj*>(ObjectOf(a[0]));
            if (!dest) Fail(DISP_E_TYPEMISMATCH, L"Copy 的目标必须是区域");
            dest->Alive();
            CopyBlock(book, s, r, dest->book, *dest->sheet, dest->r.r1, dest->r.c1, true, true);
            dest->Changed();
            return {};
        }
        book->app->clip = Clip{book, sheet, r};
        return {};
    }
    if (IS("PasteSpecial")) {
        Clip& clip = book->app->clip;
        // The source may have gone since Copy: its sheet deleted or its book closed. The pointers
        // are tested in an order that keeps each later test valid.
        if (!clip.book || clip.sheet->deleted || !clip.book->app) Refuse(L"剪贴板上没有可粘贴的区域");
        long type = a.Long(0, Excel::xlPasteAll);
        long op = a.Long(1, Excel::xlPasteSpecialOperationNone);
        if (op != Excel::xlPasteSpecialOperationNone) Fail(E_NOTIMPL, L"不支持带运算的选择性粘贴");
        if (a.Bool(3, false)) Fail(E_NOTIMPL, L"不支持转置粘贴");
        bool values = type == Excel::xlPasteAll || type == Excel::xlPasteValues;
        bool formats = type == Excel::xlPasteAll || type == Excel::xlPasteFormats;
        // A paste type that is neither all, values nor formats is refused here, before the target
        // is touched.
        if (!values && !formats) Fail(E_NOTIMPL, L"不支持的粘贴方式 " + std::to_wstring(type));
        CopyBlock(clip.book, *clip.sheet, clip.rect, book, s, r.r1, r.c1, values, formats);
        Changed();
        return {};
    }
    Unknown(name);
}

// ---- worksheet members ------------------------------------------------------------------

_variant_t SheetObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    Alive();
    SheetData& s = *sheet;
    BookData& d = book->data;
    if (IS("Name")) {
        if (!put) return _variant_t(s.name.c_str());
        std::wstring n = a.Text(0);
        if (!ValidSheetName(n)) Refuse(L"工作表名称 \"" + n + L"\" 无效");
        // The sheet itself is left out of the comparison, so a rename that changes nothing but
        // letter case is allowed.
        for (auto& other : d.sheets)
            if (other != sheet && SameName(other->name, n)) Refuse(L"工作表名称 \"" + n + L"\" 已被使用");
        s.name = n;
        book->Touch();
        return {};
    }
    if (put) Unknown(name);
    if (IS("Index")) return _variant_t(static_cast<long>(book->IndexOf(&s) + 1));
    if (IS("Activate") || IS("Select")) {
        d.activeSheet = book->IndexOf(&s);
        book->app->activeBook = book;
        return {};
    }
    if (IS("Cells")) return MakeRange(book, sheet, {1, 1, kMaxRow, kMaxCol});
    if (IS("Rows")) return MakeRange(book, sheet, {1, 1, kMaxRow, kMaxCol}, kRows);
    if (IS("Columns")) return MakeRange(book, sheet, {1, 1, kMaxRow, kMaxCol}, kColumns);
    if (IS("Range")) return RangeFromArgs(nullptr, book, sheet, a);
    if (IS("UsedRange")) {
        bool any = false;
        Rect u{1, 1, 1, 1};
        for (const auto& [pos, cell] : s.cells) {
            // Blank, unformatted cells left behind by earlier edits do not count as used. Without
            // any used cell the answer is A1.
            if (cell.kind == Cell::Empty && cell.style == 0 && cell.formula.empty()) continue;
            // The first used cell replaces the initial A1; otherwise the result would stretch back
            // to the corner of the sheet.
            if (!any) u = {pos.first, pos.second, pos.first, pos.second};
            any = true;
            u.r1 = std::min(u.r1, pos.first);
            u.r2 = std::max(u.r2, pos.first);
            u.c1 = std::min(u.c1, pos.second);
            u.c2 = std::max(u.c2, pos.second);
        }
        // Merged areas can reach beyond the stored cells, so they extend the result to the right
        // and downwards, provided that there are used cells at all.
        for (const Rect& m : s.merges)
            if (any) {
                u.r2 = std::max(u.r2, m.r2);
                u.c2 = std::max(u.c2, m.c2);
            }
        return MakeRange(book, sheet, u);
    }
    if (IS("PageSetup")) {
        _com_ptr_t<PageSetupObj> p(new PageSetupObj, false);
        p->book = book;
        p->sheet = sheet;
        return ObjectValue(p);
    }
    if (IS("HPageBreaks")) {
        _com_ptr_t<PageBreaksObj> p(new PageBreaksObj, false);
        p->book = book;
        p->sheet = sheet;
        return ObjectValue(p);
    }
    if (IS("VPageBreaks")) {
        _com_ptr_t<ColumnBreaksObj> p(new ColumnBreaksObj, false);
        p->book = book;
        p->sheet = sheet;
        return ObjectValue(p);
    }
    if (IS("Parent")) return ObjectValue(book);
    if (IS("Delete")) {
        // At least one sheet must remain, because ActiveSheet and Selection index the list without
        // a test of their own.
        if (d.sheets.size() <= 1) Refuse(L"工作簿至少要保留一张工作表");
        int i = book->IndexOf(&s);
        d.sheets.erase(d.sheets.begin() + i);
        // Wrappers still hold the data, and this wrapper's own share keeps `s` valid after the
        // erase. The flag makes their next call fail.
        s.deleted = true;
        // Keeps the active sheet where it can. With three sheets and the third active, deleting
        // the first lowers the index from 2 to 1, the same sheet. If the active one itself goes,
        // its successor takes over, or the new last sheet if there is none.
        if (d.activeSheet >= static_cast<int>(d.sheets.size()) || d.activeSheet > i)
            d.activeSheet = std::max(0, d.activeSheet - 1);
        book->Touch();
        return {};
    }
    if (IS("Copy")) {
        if (!a.Has(0) && !a.Has(1)) Fail(E_NOTIMPL, L"不支持把工作表复制到新工作簿; 请指定 Before 或 After");
        // The anchor is resolved before anything is copied, so a bad one fails without effect.
        // Before takes precedence over After.
        std::shared_ptr<SheetData> anchor = book->SheetAt(a.Has(0) ? a[0] : a[1]);
        auto copy = std::make_shared<SheetData>(s);
        copy->name = UniqueSheetName(d, s.name);
        // These fields tie the source to its place in the file. They are reset so that the copy is
        // not taken for the same sheet on saving, and marking it dirty has it treated as changed
        // content.
        copy->partName.clear();
        copy->sheetId = 0;
        copy->fileIndex = -1;
        copy->state.clear();
        copy->dirty = true;
        for (auto& [pos, cell] : copy->cells)
            cell.sharedIndex = -1;
        // Before inserts at the anchor's position, After one behind it; the copy becomes the
        // active sheet.
        int at = book->IndexOf(anchor.get()) + (a.Has(0) ? 0 : 1);
        d.sheets.insert(d.sheets.begin() + at, copy);
        d.activeSheet = at;
        book->Touch();
        return {};
    }
    Unknown(name);
}

template <class Interface, bool kColumns>
_variant_t BreaksObj<Interface, kColumns>::Dispatch(std::wstring_view name, bool put, const Args& a) {
    book->Alive();
    if (sheet->deleted) Fail(E_FAIL, L"工作表已删除");
    if (put) this->Unknown(name);
    // A break is stored as the number of the line in front of it, so Before:=A5 records row 4. The
    // set keeps the numbers sorted and makes a second Add at the same place harmless.
    std::set<int>& breaks = kColumns ? sheet->colBreaks : sheet->rowBreaks;
    if (IS("Count")) return _variant_t(static_cast<long>(breaks.size()));
    if (IS("Add")) {
        if (!a.Has(0))
            Fail(DISP_E_PARAMNOTFOUND, kColumns ? L"VPageBreaks.Add 需要 Before 区域" : L"HPageBreaks.Add 需要 Before 区域");
        const Rect r = RectArg(nullptr, book.GetInterfacePtr(), sheet, a[0]);
        // A break before the first row or column prints nothing apart.
        const int before = kColumns ? r.c1 : r.r1;
        if (before <= 1) Refuse(kColumns ? L"分页符不能在第一列之左" : L"分页符不能在第一行之上");
        breaks.insert(before - 1);
        sheet->dirty = true;
        book->Touch();
        return {};
    }
    this->Unknown(name);
}

// ---- workbook members ----------------------------------------------------------------------

void BookObj::SaveTo(const std::wstring& target) {
    std::string native = MapPath(target);
    if (native.empty()) Refuse(L"文件名为空");
    // A workbook read from an .xls file is never written back over it: the
    // content would become Office Open XML under the old binary name.
    if (data.readOnlyBinary && !path.empty() && MapPath(path) == native)
        Refuse(L"文件 " + path + L" 是 Excel 97-2003 (.xls) 格式, 只能读取; 请用 SaveAs 另存为 .xlsx");
    // Path, name and the saved flag change only after the file has been written. If writing fails,
    // the book keeps its old identity and still counts as it did before.
    std::wstring why;
    if (!SaveBook(data, native, &why)) Refuse(why);
    path = target;
    name = FileNameOf(target);
    saved = true;
}

void BookObj::Close() {
    // Closing twice does nothing the second time. The back pointer is cleared first, so from here
    // on Alive reports the book as closed. Unsaved changes are dropped without a question; a
    // caller that wants them kept must save first.
    if (!app) return;
    AppObj* a = app;
    app = nullptr;
    // Taken before Closed runs, because Closed may drop the last outside reference and would
    // destroy the object in the middle of this method.
    BookRef keep(this);
    a->Closed(this);
}

_variant_t BookObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    // This one check covers the members below, which may then use `app` and `data` without testing
    // them. Saved is handled first, being the one property that can be put.
    Alive();
    if (IS("Saved")) {
        if (!put) return VBool(saved);
        saved = a.Bool(0);
        return {};
    }
    if (put) Unknown(name);
    if (IS("Name")) return _variant_t(this->name.c_str());
    // A book without a file answers with its name alone, and Path is then empty. The parameter
    // `name` hides the member here, which is why `this->` is written out.
    if (IS("FullName")) return _variant_t((path.empty() ? this->name : path).c_str());
    if (IS("Path")) {
        std::size_t slash = path.find_last_of(L"\\/");
        return _variant_t(slash == std::wstring::npos ? L"" : path.substr(0, slash).c_str());
    }
    if (IS("Worksheets") || IS("Sheets")) {
        _com_ptr_t<SheetsObj> s(new SheetsObj, false);
        s->book = this;
        return ObjectValue(s);
    }
    if (IS("ActiveSheet")) return MakeSheet(this, data.sheets[data.activeSheet]);
    if (IS("Activate")) {
        app->activeBook = this;
        return {};
    }
    if (IS("Save")) {
        if (path.empty()) Refuse(L"工作簿 " + this->name + L" 还没有文件名, 请用 SaveAs");
        SaveTo(path);
        return {};
    }
    if (IS("SaveAs")) {
        std::wstring file = a.Text(0);
        if (file.empty()) Refuse(L"SaveAs 需要文件名");
        if (a.Has(1)) {
            // The format is checked before the file is written. Only the Office Open XML kinds and
            // the application's normal format are accepted, since that is what SaveBook can
            // produce.
            long f = a.Long(1);
            if (f != Excel::xlWorkbookNormal && f != Excel::xlOpenXMLWorkbook &&
                f != Excel::xlOpenXMLWorkbookMacroEnabled && f != Excel::xlOpenXMLTemplate)
                Fail(E_NOTIMPL,
                     L"不支持的文件格式 " + std::to_wstring(f) + L" (只能保存 Office Open XML 工作簿)");
        }
        if (a.Has(2) && !a.Text(2).empty()) Fail(E_NOTIMPL, L"不支持加密保存");
        SaveTo(file);
        return {};
    }
    if (IS("Close")) {
        // Saving happens before Close, so a failed save leaves the book open with its changes.
        // Without a true first argument the book closes unsaved. A file name given as the second
        // argument works like SaveAs.
        if (a.Has(0) && a.Bool(0)) {
            if (a.Has(1))
                SaveTo(a.Text(1));
            else if (path.empty())
                Refuse(L"工作簿 " + this->name + L" 还没有文件名, 不能保存");
            else
                SaveTo(path);
        }
        Close();
        return {};
    }
    Unknown(name);
}

// ---- application members ---------------------------------------------------------------------

_variant_t AppObj::Dispatch(std::wstring_view name, bool put, const Args& a) {
    // Handled ahead of Alive, so a second Quit is no error. The list is copied because each Close
    // erases from it; the books are closed before the flag is set, and objects still held by
    // callers fail from then on.
    if (IS("Quit")) {
        auto all = books;
        for (auto& b : all)
            b->Close();
        quit = true;
        return {};
    }
    Alive();
    if (IS("Visible")) {
        if (!put) return VBool(visible);
        visible = a.Bool(0);
        return {};
    }
    if (IS("DisplayAlerts")) {
        if (!put) return VBool(alerts);
        alerts = a.Bool(0);
        return {};
    }
    if (IS("ScreenUpdating")) {
        if (!put) return VBool(screenUpdating);
        screenUpdating = a.Bool(0);
        return {};
    }
    if (IS("SheetsInNewWorkbook")) {
        if (!put) return _variant_t(sheetsInNew);
        long n = a.Long(0);
        if (n < 1 || n > 255) Refuse(L"新工作簿的工作表数必须在 1 到 255 之间");
        sheetsInNew = n;
        return {};
    }
    if (IS("CutCopyMode")) {
        if (!put) return VBool(clip.book);
        // Only a false value does something: it empties the clipboard. A true value is accepted
        // without effect, because the mode can be entered only by Copy.
        if (!a.Bool(0)) clip = Clip{};
        return {};
    }
    if (put) Unknown(name);
    if (IS("Name")) return _variant_t(L"Microsoft Excel");
    if (IS("Version")) return _variant_t(L"12.0");
    if (IS("Workbooks")) {
        _com_ptr_t<BooksObj> w(new BooksObj, false);
        w->app = this;
        return ObjectValue(w);
    }
    // Without an open book the answer is a null object rather than an error, so callers can test
    // for it. ActiveSheet and Selection do the same.
    if (IS("ActiveWorkbook")) return activeBook ? ObjectValue(activeBook) : Nothing();
    if (IS("ActiveSheet")) {
        if (!activeBook) return Nothing();
        return MakeSheet(activeBook, activeBook->data.sheets[activeBook->data.activeSheet]);
    }
    if (IS("Selection") || IS("ActiveCell")) {
        if (!activeBook) return Nothing();
        auto sheet = activeBook->data.sheets[activeBook->data.activeSheet];
        Rect r{1, 1, 1, 1};
        // The remembered rectangle counts only for the sheet in front; for another sheet the
        // selection is A1. ActiveCell is the top-left cell of whichever applies.
        if (selBook.GetInterfacePtr() == activeBook && selSheet == sheet) r = selRect;
        if (IS("ActiveCell")) r = {r.r1, r.c1, r.r1, r.c1};
        return MakeRange(activeBook, sheet, r);
    }
    Unknown(name);
}

// Atomic because it is set from outside this file and read in the factory, possibly on another
// thread. It is defined before the registrar, whose factory depends on it.
std::atomic<bool> g_available{true};

// The constructor of the one global instance registers the class while the program's static
// objects are set up, so no explicit call is needed. The factory runs for each creation and
// returns null while the application is switched off.
struct Registrar {
    Registrar() {
        platform::RegisterComClass(Excel::Application::ClassUuid(), L"Excel.Application",
                                   []() -> IUnknown* { return g_available.load() ? new AppObj : nullptr; });
    }
} g_registrar;

} // namespace

} // namespace platform::office::xl

// Takes effect for creations from now on; an application object that already exists keeps working.
void platform::office::SetSpreadsheetAvailable(bool available) {
    xl::g_available.store(available);
}
