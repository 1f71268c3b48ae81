// The spreadsheet application's automation object model ("Excel.Application"),
// in process, over real .xlsx files.
//
//   Excel::_ApplicationPtr app;
//   app.CreateInstance(L"Excel.Application");        // or CoCreateInstance
//   app->Visible = VARIANT_FALSE;
//   Excel::_WorkbookPtr book = app->Workbooks->Add(L"D:\\tpl\\table.xltx");
//   Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
//   sheet->Range(L"A1", L"C3")->Merge();
//   sheet->Cells->Item(2L, 1L)->Value = L"K0+000";
//   book->SaveAs(L"D:\\out\\table.xlsx");
//   app->Quit();
//
// Every member is also reachable late-bound by name through
// AutomationObject::Invoke (automation.h), with the same behaviour.
//
// Files: workbooks open from and save to Office Open XML (.xlsx, .xltx,
// .xlsm). A workbook opened or made from a file keeps every package part it
// does not model; saving rewrites only the workbook, the sheets that changed,
// the styles it added to and the shared strings, so a template's formatting,
// merges and page setup survive filling. SaveAs writes the same format
// whatever the extension (an .xls name gets .xlsx content). Excel 97-2003
// (.xls) files open read-only: their values and sheets, without formatting;
// Save over the .xls file is refused, SaveAs writes a new workbook.
//
// There is never a running instance to attach to: GetActiveObject answers
// MK_E_UNAVAILABLE. Quit closes every workbook without saving; the objects
// still held then raise errors.
#pragma once
#pragma GCC visibility push(default)

#include "office/automation.h"

namespace Excel {

enum XlHAlign {
    xlHAlignGeneral = 1,
    xlHAlignLeft = -4131,
    xlHAlignCenter = -4108,
    xlHAlignRight = -4152,
    xlHAlignFill = 5,
    xlHAlignJustify = -4130,
    xlHAlignCenterAcrossSelection = 7,
    xlHAlignDistributed = -4117
};
enum XlVAlign {
    xlVAlignTop = -4160,
    xlVAlignCenter = -4108,
    xlVAlignBottom = -4107,
    xlVAlignJustify = -4130,
    xlVAlignDistributed = -4117
};
enum Constants {
    xlGeneral = 1,
    xlLeft = -4131,
    xlCenter = -4108,
    xlRight = -4152,
    xlTop = -4160,
    xlBottom = -4107,
    xlJustify = -4130,
    xlDistributed = -4117,
    xlNone = -4142,
    xlAutomatic = -4105
};
enum XlOrientation { xlHorizontal = -4128, xlVertical = -4166, xlUpward = -4171, xlDownward = -4170 };
enum XlLineStyle {
    xlContinuous = 1,
    xlDash = -4115,
    xlDashDot = 4,
    xlDashDotDot = 5,
    xlDot = -4118,
    xlDouble = -4119,
    xlSlantDashDot = 13,
    xlLineStyleNone = -4142
};
enum XlBorderWeight { xlHairline = 1, xlThin = 2, xlMedium = -4138, xlThick = 4 };
enum XlBordersIndex {
    xlDiagonalDown = 5,
    xlDiagonalUp = 6,
    xlEdgeLeft = 7,
    xlEdgeTop = 8,
    xlEdgeBottom = 9,
    xlEdgeRight = 10,
    xlInsideVertical = 11,
    xlInsideHorizontal = 12
};
enum XlPaperSize { xlPaperLetter = 1, xlPaperA3 = 8, xlPaperA4 = 9, xlPaperA5 = 11 };
enum XlPageOrientation { xlPortrait = 1, xlLandscape = 2 };
enum XlFileFormat {
    xlWorkbookNormal = -4143,
    xlOpenXMLWorkbook = 51,
    xlOpenXMLWorkbookMacroEnabled = 52,
    xlOpenXMLTemplate = 54,
    xlWorkbookDefault = 51
};
enum XlSaveAsAccessMode { xlNoChange = 1, xlShared = 2, xlExclusive = 3 };
enum XlPasteType { xlPasteAll = -4104, xlPasteValues = -4163, xlPasteFormats = -4122 };
enum XlPasteSpecialOperation { xlPasteSpecialOperationNone = -4142 };
enum XlDeleteShiftDirection { xlShiftUp = -4162, xlShiftToLeft = -4159 };

class _Application;
class Workbooks;
class _Workbook;
class Sheets;
class _Worksheet;
class Range;
class Font;
class Interior;
class Borders;
class Border;
class PageSetup;
class HPageBreaks;
class VPageBreaks;
typedef _com_ptr_t<_Application> _ApplicationPtr;
typedef _com_ptr_t<Workbooks> WorkbooksPtr;
typedef _com_ptr_t<_Workbook> _WorkbookPtr;
typedef _com_ptr_t<Sheets> SheetsPtr;
typedef SheetsPtr WorksheetsPtr;
typedef _com_ptr_t<_Worksheet> _WorksheetPtr;
typedef _com_ptr_t<Range> RangePtr;
typedef _com_ptr_t<Font> FontPtr;
typedef _com_ptr_t<Interior> InteriorPtr;
typedef _com_ptr_t<Borders> BordersPtr;
typedef _com_ptr_t<Border> BorderPtr;
typedef _com_ptr_t<PageSetup> PageSetupPtr;
typedef _com_ptr_t<HPageBreaks> HPageBreaksPtr;
typedef _com_ptr_t<VPageBreaks> VPageBreaksPtr;

// The class behind "Excel.Application", for __uuidof and CoCreateInstance.
struct Application {
    static const GUID& ClassUuid();
};

namespace detail = com_detail;
namespace cv = platform::office::conv;
using platform::office::AutomationObject;

// A member called with one or two index arguments: x->Item(1L), x->Item(r, c).
template <class Owner, class R> class Indexed {
public:
    using Fn = R (Owner::*)(const _variant_t&, const _variant_t&);
    Indexed(Owner* o, Fn f) : m_o(o), m_f(f) {}
    Indexed(const Indexed&) = delete;
    R operator()(const _variant_t& a, const _variant_t& b = vtMissing) const { return (m_o->*m_f)(a, b); }
    R operator[](const _variant_t& a) const { return (m_o->*m_f)(a, vtMissing); }

private:
    Owner* m_o;
    Fn m_f;
};

class _Application : public AutomationObject {
public:
    static const GUID& ClassUuid();
    OFFICE_PROP_RW(VARIANT_BOOL, Visible, cv::Bool)
    OFFICE_PROP_RW(VARIANT_BOOL, DisplayAlerts, cv::Bool)
    OFFICE_PROP_RW(VARIANT_BOOL, ScreenUpdating, cv::Bool)
    OFFICE_PROP_RW(long, SheetsInNewWorkbook, cv::Long)
    OFFICE_PROP_RO(_bstr_t, Name, cv::Text)
    OFFICE_PROP_RO(_bstr_t, Version, cv::Text)
    OFFICE_OBJ(WorkbooksPtr, Workbooks)
    OFFICE_OBJ(_WorkbookPtr, ActiveWorkbook)
    OFFICE_OBJ(_WorksheetPtr, ActiveSheet)
    OFFICE_OBJ(RangePtr, Selection)
    OFFICE_OBJ(RangePtr, ActiveCell)
    void Quit() { Call(L"Quit"); }

    detail::PutProp<_Application, VARIANT_BOOL, VARIANT_BOOL, &_Application::GetVisible,
                    &_Application::PutVisible>
        Visible{this};
    detail::PutProp<_Application, VARIANT_BOOL, VARIANT_BOOL, &_Application::GetDisplayAlerts,
                    &_Application::PutDisplayAlerts>
        DisplayAlerts{this};
    detail::PutProp<_Application, long, long, &_Application::GetSheetsInNewWorkbook,
                    &_Application::PutSheetsInNewWorkbook>
        SheetsInNewWorkbook{this};
    detail::Prop<_Application, WorkbooksPtr, &_Application::GetWorkbooks> Workbooks{this};
    detail::Prop<_Application, _WorkbookPtr, &_Application::GetActiveWorkbook> ActiveWorkbook{this};
    detail::Prop<_Application, _WorksheetPtr, &_Application::GetActiveSheet> ActiveSheet{this};
    detail::Prop<_Application, RangePtr, &_Application::GetSelection> Selection{this};

protected:
    _Application() = default;
};

class Workbooks : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    _WorkbookPtr GetItem(const _variant_t& index, const _variant_t& = vtMissing) {
        return platform::office::ObjectAs<_Workbook>(Get(L"Item", {index}));
    }
    // A new workbook, from the template file when one is given.
    _WorkbookPtr Add(const _variant_t& templatePath = vtMissing) {
        return platform::office::ObjectAs<_Workbook>(Call(L"Add", {templatePath}));
    }
    _WorkbookPtr Open(const _bstr_t& fileName) {
        return platform::office::ObjectAs<_Workbook>(Call(L"Open", {fileName}));
    }
    void Close() { Call(L"Close"); }

    detail::Prop<Workbooks, long, &Workbooks::GetCount> Count{this};
    Indexed<Workbooks, _WorkbookPtr> Item{this, &Workbooks::GetItem};

protected:
    Workbooks() = default;
};

class _Workbook : public AutomationObject {
public:
    OFFICE_PROP_RO(_bstr_t, Name, cv::Text)
    OFFICE_PROP_RO(_bstr_t, FullName, cv::Text)
    OFFICE_PROP_RO(_bstr_t, Path, cv::Text)
    OFFICE_PROP_RW(VARIANT_BOOL, Saved, cv::Bool)
    OFFICE_OBJ(SheetsPtr, Worksheets)
    OFFICE_OBJ(SheetsPtr, Sheets)
    OFFICE_OBJ(_WorksheetPtr, ActiveSheet)
    void Save() { Call(L"Save"); }
    // The arguments after the file format are accepted and have no effect.
    void SaveAs(const _variant_t& fileName, const _variant_t& fileFormat = vtMissing,
                const _variant_t& password = vtMissing, const _variant_t& writeResPassword = vtMissing,
                const _variant_t& readOnlyRecommended = vtMissing, const _variant_t& createBackup = vtMissing,
                long accessMode = Excel::xlNoChange) {
        Call(L"SaveAs", {fileName, fileFormat, password, writeResPassword, readOnlyRecommended, createBackup,
                         _variant_t(accessMode)});
    }
    void Close(const _variant_t& saveChanges = vtMissing, const _variant_t& fileName = vtMissing,
               const _variant_t& routeWorkbook = vtMissing) {
        Call(L"Close", {saveChanges, fileName, routeWorkbook});
    }
    void Activate() { Call(L"Activate"); }

    detail::Prop<_Workbook, SheetsPtr, &_Workbook::GetWorksheets> Worksheets{this};
    detail::Prop<_Workbook, _WorksheetPtr, &_Workbook::GetActiveSheet> ActiveSheet{this};
    detail::Prop<_Workbook, _bstr_t, &_Workbook::GetName> Name{this};
    detail::PutProp<_Workbook, VARIANT_BOOL, VARIANT_BOOL, &_Workbook::GetSaved, &_Workbook::PutSaved> Saved{
        this};

protected:
    _Workbook() = default;
};

// The worksheets of a workbook (Worksheets and Sheets are the same here).
class Sheets : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    // By 1-based position or by name (letter case ignored).
    _WorksheetPtr GetItem(const _variant_t& index, const _variant_t& = vtMissing) {
        return platform::office::ObjectAs<_Worksheet>(Get(L"Item", {index}));
    }
    _WorksheetPtr Add(const _variant_t& before = vtMissing, const _variant_t& after = vtMissing,
                      const _variant_t& count = vtMissing, const _variant_t& type = vtMissing) {
        return platform::office::ObjectAs<_Worksheet>(Call(L"Add", {before, after, count, type}));
    }

    detail::Prop<Sheets, long, &Sheets::GetCount> Count{this};
    Indexed<Sheets, _WorksheetPtr> Item{this, &Sheets::GetItem};

protected:
    Sheets() = default;
};

class _Worksheet : public AutomationObject {
public:
    OFFICE_PROP_RW(_bstr_t, Name, cv::Text)
    OFFICE_PROP_RO(long, Index, cv::Long)
    OFFICE_OBJ(RangePtr, Cells)
    OFFICE_OBJ(RangePtr, UsedRange)
    OFFICE_OBJ(RangePtr, Rows)
    OFFICE_OBJ(RangePtr, Columns)
    OFFICE_OBJ(PageSetupPtr, PageSetup)
    OFFICE_OBJ(HPageBreaksPtr, HPageBreaks)
    OFFICE_OBJ(VPageBreaksPtr, VPageBreaks)
    // The range of an address ("A1", "A1:C3") or spanned by two cells (each
    // an address or a Range).
    RangePtr GetRange(const _variant_t& cell1, const _variant_t& cell2 = vtMissing) {
        return platform::office::ObjectAs<Excel::Range>(Get(L"Range", {cell1, cell2}));
    }
    void Activate() { Call(L"Activate"); }
    void Select() { Call(L"Select"); }
    void Delete() { Call(L"Delete"); }
    void Copy(const _variant_t& before = vtMissing, const _variant_t& after = vtMissing) {
        Call(L"Copy", {before, after});
    }

    detail::PutProp<_Worksheet, _bstr_t, _bstr_t, &_Worksheet::GetName, &_Worksheet::PutName> Name{this};
    detail::Prop<_Worksheet, RangePtr, &_Worksheet::GetCells> Cells{this};
    detail::Prop<_Worksheet, RangePtr, &_Worksheet::GetUsedRange> UsedRange{this};
    detail::Prop<_Worksheet, PageSetupPtr, &_Worksheet::GetPageSetup> PageSetup{this};
    detail::Prop<_Worksheet, HPageBreaksPtr, &_Worksheet::GetHPageBreaks> HPageBreaks{this};
    detail::Prop<_Worksheet, VPageBreaksPtr, &_Worksheet::GetVPageBreaks> VPageBreaks{this};
    Indexed<_Worksheet, RangePtr> Range{this, &_Worksheet::GetRange};

protected:
    _Worksheet() = default;
};

class Range : public AutomationObject {
public:
    OFFICE_PROP_RW(_variant_t, Value, cv::Var)
    OFFICE_PROP_RW(_variant_t, Value2, cv::Var)
    OFFICE_PROP_RW(_variant_t, Formula, cv::Var)
    OFFICE_PROP_RO(_variant_t, Text, cv::Var)
    OFFICE_PROP_RO(long, Row, cv::Long)
    OFFICE_PROP_RO(long, Column, cv::Long)
    OFFICE_PROP_RO(long, Count, cv::Long)
    OFFICE_PROP_RO(_bstr_t, Address, cv::Text)
    OFFICE_PROP_RW(_variant_t, HorizontalAlignment, cv::Var)
    OFFICE_PROP_RW(_variant_t, VerticalAlignment, cv::Var)
    OFFICE_PROP_RW(_variant_t, Orientation, cv::Var)
    OFFICE_PROP_RW(_variant_t, WrapText, cv::Var)
    OFFICE_PROP_RW(_variant_t, NumberFormat, cv::Var)
    OFFICE_PROP_RW(_variant_t, ColumnWidth, cv::Var)
    OFFICE_PROP_RW(_variant_t, RowHeight, cv::Var)
    OFFICE_PROP_RO(_variant_t, MergeCells, cv::Var)
    OFFICE_OBJ(RangePtr, Rows)
    OFFICE_OBJ(RangePtr, Columns)
    OFFICE_OBJ(RangePtr, Cells)
    OFFICE_OBJ(RangePtr, EntireRow)
    OFFICE_OBJ(RangePtr, EntireColumn)
    OFFICE_OBJ(RangePtr, MergeArea)
    OFFICE_OBJ(FontPtr, Font)
    OFFICE_OBJ(InteriorPtr, Interior)
    OFFICE_OBJ(BordersPtr, Borders)
    // A cell of the range: (row, column) from its top-left cell, or the
    // n-th cell row by row.
    RangePtr GetItem(const _variant_t& row, const _variant_t& column = vtMissing) {
        return platform::office::ObjectAs<Excel::Range>(Get(L"Item", {row, column}));
    }
    RangePtr GetRange(const _variant_t& cell1, const _variant_t& cell2 = vtMissing) {
        return platform::office::ObjectAs<Excel::Range>(Get(L"Range", {cell1, cell2}));
    }
    void Merge(const _variant_t& across = vtMissing) { Call(L"Merge", {across}); }
    void UnMerge() { Call(L"UnMerge"); }
    void Clear() { Call(L"Clear"); }
    void ClearContents() { Call(L"ClearContents"); }
    void ClearFormats() { Call(L"ClearFormats"); }
    void Delete(const _variant_t& shift = vtMissing) { Call(L"Delete", {shift}); }
    void Select() { Call(L"Select"); }
    void Activate() { Call(L"Activate"); }
    // To the destination range, or to the application's clipboard.
    void Copy(const _variant_t& destination = vtMissing) { Call(L"Copy", {destination}); }
    void PasteSpecial(long paste = xlPasteAll, long operation = xlPasteSpecialOperationNone,
                      const _variant_t& skipBlanks = vtMissing, const _variant_t& transpose = vtMissing) {
        Call(L"PasteSpecial", {_variant_t(paste), _variant_t(operation), skipBlanks, transpose});
    }

    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetValue, &Range::PutValue> Value{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetValue2, &Range::PutValue2> Value2{this};
    detail::Prop<Range, _variant_t, &Range::GetText> Text{this};
    detail::Prop<Range, long, &Range::GetRow> Row{this};
    detail::Prop<Range, long, &Range::GetColumn> Column{this};
    detail::Prop<Range, long, &Range::GetCount> Count{this};
    detail::Prop<Range, RangePtr, &Range::GetRows> Rows{this};
    detail::Prop<Range, RangePtr, &Range::GetColumns> Columns{this};
    detail::Prop<Range, RangePtr, &Range::GetCells> Cells{this};
    detail::Prop<Range, RangePtr, &Range::GetEntireRow> EntireRow{this};
    detail::Prop<Range, RangePtr, &Range::GetEntireColumn> EntireColumn{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetHorizontalAlignment,
                    &Range::PutHorizontalAlignment>
        HorizontalAlignment{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetVerticalAlignment, &Range::PutVerticalAlignment>
        VerticalAlignment{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetOrientation, &Range::PutOrientation>
        Orientation{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetWrapText, &Range::PutWrapText> WrapText{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetNumberFormat, &Range::PutNumberFormat>
        NumberFormat{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetColumnWidth, &Range::PutColumnWidth>
        ColumnWidth{this};
    detail::PutProp<Range, _variant_t, _variant_t, &Range::GetRowHeight, &Range::PutRowHeight> RowHeight{
        this};
    detail::Prop<Range, FontPtr, &Range::GetFont> Font{this};
    detail::Prop<Range, InteriorPtr, &Range::GetInterior> Interior{this};
    detail::Prop<Range, BordersPtr, &Range::GetBorders> Borders{this};
    Indexed<Range, RangePtr> Item{this, &Range::GetItem};

protected:
    Range() = default;
};

class Font : public AutomationObject {
public:
    OFFICE_PROP_RW(_variant_t, Name, cv::Var)
    OFFICE_PROP_RW(_variant_t, Size, cv::Var)
    OFFICE_PROP_RW(_variant_t, Bold, cv::Var)
    OFFICE_PROP_RW(_variant_t, Italic, cv::Var)
    OFFICE_PROP_RW(_variant_t, Color, cv::Var)
    detail::PutProp<Font, _variant_t, _variant_t, &Font::GetName, &Font::PutName> Name{this};
    detail::PutProp<Font, _variant_t, _variant_t, &Font::GetSize, &Font::PutSize> Size{this};
    detail::PutProp<Font, _variant_t, _variant_t, &Font::GetBold, &Font::PutBold> Bold{this};
    detail::PutProp<Font, _variant_t, _variant_t, &Font::GetColor, &Font::PutColor> Color{this};

protected:
    Font() = default;
};

class Interior : public AutomationObject {
public:
    OFFICE_PROP_RW(_variant_t, Color, cv::Var)
    detail::PutProp<Interior, _variant_t, _variant_t, &Interior::GetColor, &Interior::PutColor> Color{this};

protected:
    Interior() = default;
};

class Border : public AutomationObject {
public:
    OFFICE_PROP_RW(_variant_t, LineStyle, cv::Var)
    OFFICE_PROP_RW(_variant_t, Weight, cv::Var)
    OFFICE_PROP_RW(_variant_t, Color, cv::Var)
    detail::PutProp<Border, _variant_t, _variant_t, &Border::GetLineStyle, &Border::PutLineStyle> LineStyle{
        this};
    detail::PutProp<Border, _variant_t, _variant_t, &Border::GetWeight, &Border::PutWeight> Weight{this};
    detail::PutProp<Border, _variant_t, _variant_t, &Border::GetColor, &Border::PutColor> Color{this};

protected:
    Border() = default;
};

// The borders of a range; LineStyle, Weight and Color set the four edges and
// the inside lines at once.
class Borders : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    OFFICE_PROP_RW(_variant_t, LineStyle, cv::Var)
    OFFICE_PROP_RW(_variant_t, Weight, cv::Var)
    OFFICE_PROP_RW(_variant_t, Color, cv::Var)
    BorderPtr GetItem(const _variant_t& index, const _variant_t& = vtMissing) {
        return platform::office::ObjectAs<Border>(Get(L"Item", {index}));
    }
    Indexed<Borders, BorderPtr> Item{this, &Borders::GetItem};
    detail::PutProp<Borders, _variant_t, _variant_t, &Borders::GetLineStyle, &Borders::PutLineStyle>
        LineStyle{this};

protected:
    Borders() = default;
};

class PageSetup : public AutomationObject {
public:
    OFFICE_PROP_RW(long, PaperSize, cv::Long)
    OFFICE_PROP_RW(long, Orientation, cv::Long)
    OFFICE_PROP_RW(double, LeftMargin, cv::Double)
    OFFICE_PROP_RW(double, RightMargin, cv::Double)
    OFFICE_PROP_RW(double, TopMargin, cv::Double)
    OFFICE_PROP_RW(double, BottomMargin, cv::Double)
    OFFICE_PROP_RW(double, HeaderMargin, cv::Double)
    OFFICE_PROP_RW(double, FooterMargin, cv::Double)
    OFFICE_PROP_RW(_bstr_t, PrintArea, cv::Text)
    OFFICE_PROP_RW(VARIANT_BOOL, CenterHorizontally, cv::Bool)
    OFFICE_PROP_RW(VARIANT_BOOL, CenterVertically, cv::Bool)
    // A scale in percent, or False: fitted to FitToPagesWide by
    // FitToPagesTall pages (a number, or False: as many as it takes).
    OFFICE_PROP_RW(_variant_t, Zoom, cv::Var)
    OFFICE_PROP_RW(_variant_t, FitToPagesWide, cv::Var)
    OFFICE_PROP_RW(_variant_t, FitToPagesTall, cv::Var)
    detail::PutProp<PageSetup, long, long, &PageSetup::GetPaperSize, &PageSetup::PutPaperSize> PaperSize{
        this};
    detail::PutProp<PageSetup, long, long, &PageSetup::GetOrientation, &PageSetup::PutOrientation>
        Orientation{this};

protected:
    PageSetup() = default;
};

// The sheet's manual page breaks between rows (saved as <rowBreaks>): Add
// breaks the printed page above the row of its range (Before) and gives
// nothing (the break is no object of its own here); Count the breaks.
class HPageBreaks : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    void Add(const _variant_t& before) { Call(L"Add", {before}); }

protected:
    HPageBreaks() = default;
};

// The sheet's manual page breaks between columns (saved as <colBreaks>):
// Add breaks the printed page left of the column of its range (Before).
class VPageBreaks : public AutomationObject {
public:
    OFFICE_PROP_RO(long, Count, cv::Long)
    void Add(const _variant_t& before) { Call(L"Add", {before}); }

protected:
    VPageBreaks() = default;
};

} // namespace Excel

namespace platform::office {
// Whether "Excel.Application" can be created (true at first). While it is
// false, creating it fails as on a machine without the spreadsheet program,
// for the tests of callers that must cope with that.
void SetSpreadsheetAvailable(bool available);
} // namespace platform::office

#pragma GCC visibility pop
