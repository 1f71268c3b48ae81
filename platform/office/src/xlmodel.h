// The workbook model behind the spreadsheet objects, and its .xlsx reader and
// writer. Internal to platform_office.
#pragma once
#pragma GCC visibility push(default)

#include "office/package.h"

#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::office::xl {

constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;

struct Rect {
    int r1 = 1, c1 = 1, r2 = 1, c2 = 1;
    bool Contains(int r, int c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
    bool Intersects(const Rect& o) const { return r1 <= o.r2 && o.r1 <= r2 && c1 <= o.c2 && o.c1 <= c2; }
    bool operator==(const Rect&) const = default;
};

// Colours are COLORREF values (0x00BBGGRR); nullopt is automatic/theme.
struct FontStyle {
    std::string name = "宋体";
    double size = 11;
    bool bold = false, italic = false, underline = false, strike = false;
    std::optional<std::uint32_t> color;
    bool operator==(const FontStyle&) const = default;
};
struct FillStyle {
    std::string pattern = "none"; // "none", "gray125", "solid", ...
    std::optional<std::uint32_t> color;
    bool operator==(const FillStyle&) const = default;
};
struct BorderSide {
    std::string style; // "" none, "thin", "medium", ...
    std::optional<std::uint32_t> color;
    bool operator==(const BorderSide&) const = default;
};
struct BorderStyle {
    BorderSide left, right, top, bottom;
    bool operator==(const BorderStyle&) const = default;
};
struct Alignment {
    std::string horizontal, vertical; // "" = general / bottom
    bool wrap = false, shrink = false;
    int rotation = 0; // 0..180, 255 = stacked
    int indent = 0;
    bool operator==(const Alignment&) const = default;
};
struct CellXf {
    int numFmt = 0, font = 0, fill = 0, border = 0;
    Alignment align;
    bool operator==(const CellXf& o) const {
        return numFmt == o.numFmt && font == o.font && fill == o.fill && border == o.border &&
               align == o.align;
    }
};

// The style table of a workbook. Entries read from a file keep their XML;
// entries added by the model are appended after them when saving.
struct Styles {
    std::vector<FontStyle> fonts;
    std::vector<FillStyle> fills;
    std::vector<BorderStyle> borders;
    std::vector<CellXf> xfs;
    std::map<int, std::string> numFmts; // custom codes, id >= 164
    std::size_t fileFonts = 0, fileFills = 0, fileBorders = 0, fileXfs = 0, fileNumFmts = 0;
    std::string fileXml; // the styles part as read ("" for a new workbook)

    static Styles Default();
    std::string NumFmtCode(int id) const;
    int NumFmtId(const std::string& code);
    int Font(const FontStyle& f);
    int Fill(const FillStyle& f);
    int Border(const BorderStyle& b);
    int Xf(const CellXf& x);
    bool Changed() const {
        return fonts.size() != fileFonts || fills.size() != fileFills || borders.size() != fileBorders ||
               xfs.size() != fileXfs || numFmts.size() != fileNumFmts;
    }
};

struct Cell {
    enum Kind { Empty, Number, Text, Bool, Error };
    Kind kind = Empty;
    double number = 0;
    std::wstring text;    // Text and Error cells
    int style = 0;        // index into Styles::xfs
    int sharedIndex = -1; // the shared string read, reused while the text is unchanged
    std::string formula;  // the <f> element as read, or "" (kept with its cached value)
};

struct ColInfo {
    double width = -1; // -1: default
    bool hidden = false;
    int style = -1;
};
struct RowInfo {
    double height = -1; // -1: default
    bool hidden = false;
    int style = -1;
};

struct SheetData {
    std::wstring name;
    std::map<std::pair<int, int>, Cell> cells; // (row, column)
    std::map<int, ColInfo> cols;
    std::map<int, RowInfo> rows;
    std::vector<Rect> merges;
    // Page setup: attributes of <pageSetup>, <pageMargins>, <printOptions>.
    std::map<std::string, std::string> pageSetup, pageMargins, printOptions;
    // Printed fitted to pageSetup's fitToWidth by fitToHeight pages
    // (<sheetPr><pageSetUpPr fitToPage>) instead of at its scale.
    bool fitToPage = false;
    std::wstring printArea; // "$A$1:$C$9" or ""
    // The rows a printed page ends after, by a manual break (<rowBreaks>).
    std::set<int> rowBreaks;
    // The columns a printed page ends after, by a manual break (<colBreaks>).
    std::set<int> colBreaks;
    double defaultColWidth = 8.38, defaultRowHeight = 13.5;
    bool defaultsChanged = false;                   // set through the whole sheet
    std::map<std::string, std::string> sheetFormat; // attributes of <sheetFormatPr> as read
    std::string partName;                           // "xl/worksheets/sheet1.xml", "" until saved
    std::string sourceXml;                          // the part as read, rewritten around the model when dirty
    bool dirty = true;
    bool deleted = false;
    int fileIndex = -1; // position in the workbook as read, for defined names
    int sheetId = 0;    // the workbook's id of the sheet, 0 until saved
    std::string state;  // "hidden" or "veryHidden" as read
};

struct BookData {
    Package package;
    bool fromFile = false;
    std::string workbookPart = "xl/workbook.xml";
    Styles styles = Styles::Default();
    std::vector<std::shared_ptr<SheetData>> sheets;
    // Shared strings as read: the raw <si> elements and their plain texts.
    std::vector<std::string> sharedXml;
    std::vector<std::wstring> sharedText;
    int activeSheet = 0;
    // Read from an Excel 97-2003 (.xls) file: only SaveAs may write it, and
    // never over the binary file it came from.
    bool readOnlyBinary = false;
};

// Reads a workbook file into a new book: Office Open XML packages, and
// Excel 97-2003 (.xls) files read-only; false with *error (the file named)
// on a missing, damaged or unsafe file.
bool LoadBook(const std::string& nativePath, BookData& book, std::wstring* error);
bool LoadXlsBook(const std::string& nativePath, BookData& book, std::wstring* error);
// Writes the book to the native path (temporary file and rename).
bool SaveBook(BookData& book, const std::string& nativePath, std::wstring* error);

// Cell references: "A1" <-> (1, 1); "$A$1:$C$3" as a rectangle.
bool ParseCellRef(std::wstring_view text, int& row, int& col);
bool ParseRangeRef(std::wstring_view text, Rect& rect);
std::wstring ColumnName(int col);
std::wstring CellName(int row, int col, bool absolute = false);
std::wstring RangeName(const Rect& r, bool absolute = false);

// Whether a number format shows dates or times.
bool IsDateFormat(const std::string& code);
// The text a number shows under a number format ("0.000", "General", "@").
std::wstring FormatNumber(double value, const std::string& code);

} // namespace platform::office::xl

#pragma GCC visibility pop
