/*
 * Drives the spreadsheet objects through real files on a temporary drive D: and checks what they
 * save. The fixture makes the drive and the application for each of its tests, and two helpers
 * build a template and plant content in it that the model does not know. Results are read back
 * through the same objects, by opening the saved zip as a Package, and by small Python scripts
 * that use openpyxl when it is installed. Typed calls report errors by throwing _com_error, while
 * calls by name go through Try, which returns the HRESULT and keeps the message in lastError.
 * Number formats and part names are tested directly, without the fixture.
 */
#include "office/excel.h"
#include "office/package.h"
#include "xlmodel.h"

#include "base/codepage.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <zip.h>

namespace fs = std::filesystem;
using platform::office::Args;
using platform::office::Package;

namespace {

// A null value gets a text of its own, so a comparison cannot mistake it for an empty cell.
std::wstring Str(const _variant_t& v) {
    return v.vt == VT_NULL ? L"<null>" : _bstr_t(v).str();
}

// A temporary drive D: and a fresh application.
class ExcelTest : public ::testing::Test {
protected:
    // The process id and the test name keep the folders of tests running side by side apart, and
    // remove_all clears what an earlier run with the same id left. The drive variable is set
    // before the application is created, so D: leads to root from its first use.
    void SetUp() override {
        root = fs::temp_directory_path() / ("office_xl_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "out");
        setenv("SUITE_DRIVE_D", root.c_str(), 1);
        ASSERT_EQ(app.CreateInstance(L"Excel.Application"), S_OK);
    }
    void TearDown() override {
        // The application is let go first, while its drive and files still exist.
        app = nullptr;
        fs::remove_all(root);
        unsetenv("SUITE_DRIVE_D");
    }
    // Native("out/a.xlsx") is the file the objects know as D:\out\a.xlsx, which lets a test look
    // at it without going through them.
    fs::path Native(const std::string& rel) const { return root / rel; }
    // Calls a member by name and hands back the bare HRESULT, so a failing call can be compared
    // with an expected code instead of being caught. The target must be an AutomationObject. The
    // returned value is cleared unread, because the callers want the code and the message left in
    // lastError.
    HRESULT Try(IDispatch* o, const wchar_t* name, WORD flags, const Args& args = {}) {
        VARIANT r;
        VariantInit(&r);
        auto* obj = dynamic_cast<platform::office::AutomationObject*>(o);
        HRESULT hr = obj->InvokeByName(name, flags, args, &r, &lastError);
        VariantClear(&r);
        return hr;
    }

    fs::path root;
    Excel::_ApplicationPtr app;
    std::wstring lastError;
};

// Builds the template: a merged title, a bordered and filled header cell,
// number formats, sizes and a page setup.
void MakeTemplate(Excel::_ApplicationPtr& app, const wchar_t* path) {
    // One sheet to start with, so the sheet filled here is saved as sheet1.xml and the one added
    // further down as sheet2.xml; later tests look for the parts under these names. The setting
    // stays on the application after the helper returns.
    app->SheetsInNewWorkbook = 1L;
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    sheet->Name = _bstr_t(L"逐桩坐标");
    Excel::RangePtr title = sheet->Range(L"A1", L"C1");
    title->Merge();
    title->Value = L"逐桩坐标表";
    title->HorizontalAlignment = _variant_t(static_cast<long>(Excel::xlCenter));
    title->VerticalAlignment = _variant_t(static_cast<long>(Excel::xlCenter));
    title->Font->Name = L"黑体";
    title->Font->Size = 16L;
    title->Font->Bold = true;
    Excel::RangePtr head = sheet->Range(L"A2");
    head->Value = L"桩号";
    // RGB puts red in the lowest byte, so this colour is 200 + 220 * 256 + 255 * 65536 = 16768200,
    // the number that has to come back from the saved file.
    head->Interior->Color = static_cast<long>(RGB(200, 220, 255));
    Excel::BordersPtr borders = head->Borders;
    for (long edge : {Excel::xlEdgeLeft, Excel::xlEdgeTop, Excel::xlEdgeBottom, Excel::xlEdgeRight}) {
        borders->Item(edge)->LineStyle = static_cast<long>(Excel::xlContinuous);
        borders->Item(edge)->Weight = static_cast<long>(Excel::xlMedium);
    }
    sheet->Range(L"B3:C20")->NumberFormat = L"0.000";
    sheet->Range(L"A3:A20")->WrapText = true;
    // The height belongs to the whole row and the width to the whole column, so one cell of each
    // is enough to set them.
    sheet->Cells->Item(1L, 1L)->RowHeight = 30.0;
    sheet->Range(L"A1")->ColumnWidth = 18.0;
    Excel::PageSetupPtr ps = sheet->PageSetup;
    ps->PaperSize = static_cast<long>(Excel::xlPaperA3);
    ps->Orientation = static_cast<long>(Excel::xlLandscape);
    // The margin is given in points, 72 to the inch, while the file keeps inches: 36 is stored as
    // 0.5. The reading test therefore compares it with a small tolerance.
    ps->PutLeftMargin(36);
    ps->PutPrintArea(L"$A$1:$C$20");
    ps->PutCenterHorizontally(VARIANT_TRUE);
    // The first argument, the sheet to add before, is left out, and the second names the sheet to
    // add after, so the notes sheet comes second.
    Excel::_WorksheetPtr notes = book->Worksheets->Add(vtMissing, _variant_t(static_cast<IDispatch*>(sheet)));
    notes->Name = _bstr_t(L"说明");
    notes->Range(L"A1")->Value = L"不改动的工作表";
    sheet->Activate();
    book->SaveAs(path);
    book->Close();
}

// Adds a part the model does not know and an element of the sheet it does
// not model, to see both survive a fill.
void AddForeignContent(const fs::path& file) {
    // A fatal assertion in here ends this helper alone; the calling test carries on and fails at
    // its own checks.
    Package pkg;
    std::wstring err;
    ASSERT_TRUE(pkg.Load(file.string(), &err)) << platform::WideToUtf8(err);
    pkg.Set("customXml/item1.xml", "<data>keep me</data>");
    std::string sheet = *pkg.Find("xl/worksheets/sheet1.xml");
    // Find gives read-only access, so the sheet is copied, edited and set again. The search runs
    // from the back to hit the closing tag of the root, which puts the new element last inside the
    // worksheet.
    std::size_t end = sheet.rfind("</worksheet>");
    sheet.insert(end, "<headerFooter><oddHeader>&amp;C道路</oddHeader></headerFooter>");
    pkg.Set("xl/worksheets/sheet1.xml", sheet);
    ASSERT_TRUE(pkg.Save(file.string(), &err));
}

// Runs the whole path of a report: build a template, fill a workbook made from it, save that, open
// it again and compare. The last part leaves the objects aside and compares the two packages part
// by part.
TEST_F(ExcelTest, TemplateFilledSavedAndReadBack) {
    MakeTemplate(app, L"D:\\tpl.xltx");
    AddForeignContent(Native("tpl.xltx"));

    // Fill a workbook made from the template.
    Excel::_WorkbookPtr book = app->Workbooks->Add(L"D:\\tpl.xltx");
    // A workbook made from a template is a new one named after it with a number, so it has no file
    // of its own until SaveAs gives it one.
    EXPECT_EQ(std::wstring(book->GetName()), L"tpl1");
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(L"逐桩坐标");
    Excel::RangePtr cells = sheet->Cells;
    cells->Item(3L, 1L)->Value = L"K0+000";
    cells->Item(3L, 2L)->Value = 3512.25;
    cells->Item(3L, 3L)->Value = L"4125.1234"; // typed input: becomes a number
    cells->Item(4L, 1L)->Value = L"'007";      // apostrophe keeps text
    cells->Item(4L, 2L)->Value = L"12.5m";     // not a number
    book->SaveAs(L"D:\\out\\filled.xlsx");
    book->Close();
    ASSERT_TRUE(fs::exists(Native("out/filled.xlsx")));

    // Reopen and read back cell by cell.
    book = app->Workbooks->Open(L"D:\\out\\filled.xlsx");
    sheet = book->Worksheets->Item(1L);
    EXPECT_EQ(std::wstring(sheet->GetName()), L"逐桩坐标");
    cells = sheet->Cells;
    // Text is what the cell shows and vt the type of the value below it. C3 went in as the text
    // "4125.1234", became a number and shows as 4125.123 under "0.000". A5 lies in the formatted
    // A3:A20 but was not written, so it must read as empty and not as an empty string.
    struct Expect {
        long row, col;
        const wchar_t* text;
        VARTYPE vt;
    } table[] = {
        {1, 1, L"逐桩坐标表", VT_BSTR}, {2, 1, L"桩号", VT_BSTR},   {3, 1, L"K0+000", VT_BSTR},
        {3, 2, L"3512.250", VT_R8},     {3, 3, L"4125.123", VT_R8}, {4, 1, L"007", VT_BSTR},
        {4, 2, L"12.5m", VT_BSTR},      {5, 1, L"", VT_EMPTY},
    };
    for (const auto& e : table) {
        Excel::RangePtr c = cells->Item(e.row, e.col);
        SCOPED_TRACE(std::to_string(e.row) + "," + std::to_string(e.col));
        EXPECT_EQ(Str(c->Text), e.text);
        EXPECT_EQ(c->GetValue().vt, e.vt);
    }
    // The format rounds what is shown, not what is stored: the fourth decimal is still there after
    // saving.
    EXPECT_DOUBLE_EQ(static_cast<double>(cells->Item(3L, 3L)->GetValue()), 4125.1234);

    // Merges and formats from the template.
    Excel::RangePtr title = sheet->Range(L"B1");
    // Asked from B1, not from the first cell of the merge, so the area has to be found from a cell
    // inside it.
    EXPECT_EQ(Str(title->GetMergeArea()->GetAddress()), L"$A$1:$C$1");
    EXPECT_TRUE(static_cast<bool>(title->GetMergeCells()));
    Excel::RangePtr a1 = sheet->Range(L"A1");
    EXPECT_EQ(static_cast<long>(a1->HorizontalAlignment.get()), Excel::xlCenter);
    EXPECT_EQ(static_cast<long>(a1->VerticalAlignment.get()), Excel::xlCenter);
    EXPECT_EQ(Str(a1->Font->Name), L"黑体");
    EXPECT_EQ(static_cast<double>(a1->Font->Size.get()), 16.0);
    EXPECT_TRUE(static_cast<bool>(a1->Font->Bold.get()));
    EXPECT_DOUBLE_EQ(static_cast<double>(a1->RowHeight.get()), 30.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(a1->ColumnWidth.get()), 18.0);
    Excel::RangePtr a2 = sheet->Range(L"A2");
    EXPECT_EQ(static_cast<long>(a2->Interior->Color.get()), static_cast<long>(RGB(200, 220, 255)));
    for (long edge : {Excel::xlEdgeLeft, Excel::xlEdgeTop, Excel::xlEdgeBottom, Excel::xlEdgeRight}) {
        EXPECT_EQ(static_cast<long>(a2->Borders->Item(edge)->LineStyle.get()), Excel::xlContinuous);
        EXPECT_EQ(static_cast<long>(a2->Borders->Item(edge)->Weight.get()), Excel::xlMedium);
    }
    EXPECT_EQ(Str(sheet->Range(L"B3")->NumberFormat), L"0.000");
    EXPECT_TRUE(static_cast<bool>(sheet->Range(L"A3")->WrapText.get()));
    Excel::PageSetupPtr ps = sheet->PageSetup;
    EXPECT_EQ(static_cast<long>(ps->PaperSize), Excel::xlPaperA3);
    EXPECT_EQ(static_cast<long>(ps->Orientation), Excel::xlLandscape);
    EXPECT_NEAR(ps->GetLeftMargin(), 36.0, 1e-6);
    EXPECT_EQ(std::wstring(ps->GetPrintArea()), L"$A$1:$C$20");
    EXPECT_EQ(ps->GetCenterHorizontally(), VARIANT_TRUE);
    book->Close();

    // What the model does not know came through untouched, and so did the
    // sheet nobody wrote to.
    Package pkg, tpl;
    std::wstring err;
    ASSERT_TRUE(pkg.Load(Native("out/filled.xlsx").string(), &err));
    ASSERT_TRUE(tpl.Load(Native("tpl.xltx").string(), &err));
    ASSERT_NE(pkg.Find("xl/worksheets/sheet2.xml"), nullptr);
    // Compared byte for byte: a sheet that was not written to must be saved exactly as it was
    // read.
    EXPECT_EQ(*pkg.Find("xl/worksheets/sheet2.xml"), *tpl.Find("xl/worksheets/sheet2.xml"));
    ASSERT_NE(pkg.Find("customXml/item1.xml"), nullptr);
    EXPECT_EQ(*pkg.Find("customXml/item1.xml"), "<data>keep me</data>");
    EXPECT_NE(pkg.Find("xl/worksheets/sheet1.xml")->find("<headerFooter><oddHeader>&amp;C道路</oddHeader>"),
              std::string::npos);
    // A workbook saved as .xlsx is no template any more.
    const std::string& types = *pkg.Find("[Content_Types].xml");
    EXPECT_NE(types.find("spreadsheetml.sheet.main+xml"), std::string::npos);
    EXPECT_EQ(types.find("template.main+xml"), std::string::npos);
}

// An independent reader, when the machine has one.
TEST_F(ExcelTest, IndependentReaderAgrees) {
    // The first Python on the path may not be the one the system packages serve.
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    MakeTemplate(app, L"D:\\tpl.xltx");
    Excel::_WorkbookPtr book = app->Workbooks->Add(L"D:\\tpl.xltx");
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    sheet->Cells->Item(3L, 1L)->Value = L"K0+020";
    sheet->Cells->Item(3L, 2L)->Value = 1.5;
    book->SaveAs(L"D:\\out\\check.xlsx");
    book->Close();
    std::ofstream py(Native("check.py"));
    // Python ends with a non-zero status at the first assertion that fails, and that is what the
    // check on std::system sees. The paper size '8' is the file's number for the A3 chosen in the
    // template. The second half of the script writes a workbook with openpyxl, to test reading in
    // the other direction.
    py << "import sys, openpyxl\n"
          "wb = openpyxl.load_workbook(sys.argv[1])\n"
          "ws = wb.worksheets[0]\n"
          "assert ws.title == '逐桩坐标', ws.title\n"
          "assert ws['A1'].value == '逐桩坐标表'\n"
          "assert ws['A3'].value == 'K0+020'\n"
          "assert ws['B3'].value == 1.5 and ws['B3'].number_format == '0.000'\n"
          "assert 'A1:C1' in [str(r) for r in ws.merged_cells.ranges]\n"
          "assert ws['A1'].font.b and ws['A1'].font.name == '黑体'\n"
          "assert ws['A1'].alignment.horizontal == 'center'\n"
          "assert ws['A2'].border.left.style == 'medium'\n"
          "assert ws.page_setup.orientation == 'landscape' and str(ws.page_setup.paperSize) == '8'\n"
          "assert abs(ws.column_dimensions['A'].width - 18) < 1e-6\n"
          // And a workbook of the other writer, for our reader.
          "from openpyxl.styles import Font\n"
          "out = openpyxl.Workbook()\n"
          "s = out.active\n"
          "s.title = '横断面自然标高'\n"
          "s['A1'] = 'K0+000'\n"
          "s['B1'] = 12.5\n"
          "s['B1'].number_format = '0.00'\n"
          "s['C1'] = True\n"
          "s['A1'].font = Font(bold=True)\n"
          "s.merge_cells('A3:C3')\n"
          "out.save(sys.argv[2])\n";
    // Closing flushes the script to disk; Python could otherwise read a part of it.
    py.close();
    std::string cmd = python + " " + Native("check.py").string() + " " + Native("out/check.xlsx").string() +
                      " " + Native("out/py.xlsx").string();
    // Fatal, because the rest of the test opens the workbook this script writes.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    book = app->Workbooks->Open(L"D:\\out\\py.xlsx");
    sheet = book->Worksheets->Item(L"横断面自然标高");
    EXPECT_EQ(Str(sheet->Range(L"A1")->Text), L"K0+000");
    // 12.5 is shown with the two decimals of its format "0.00", and the Boolean beside it as the
    // word TRUE.
    EXPECT_EQ(Str(sheet->Range(L"B1")->Text), L"12.50");
    EXPECT_EQ(Str(sheet->Range(L"C1")->Text), L"TRUE");
    EXPECT_TRUE(static_cast<bool>(sheet->Range(L"A1")->Font->Bold.get()));
    EXPECT_EQ(Str(sheet->Range(L"B3")->GetMergeArea()->GetAddress()), L"$A$3:$C$3");
    // Filled and saved again, it still reads back in the other reader.
    sheet->Range(L"A2")->Value = L"K0+020";
    // Save without a name writes back over the file openpyxl made. The second script then checks
    // the new cell together with an old number and an old bold font, so a rewrite that drops
    // existing content is noticed.
    book->Save();
    book->Close();
    std::ofstream again(Native("again.py"));
    again << "import sys, openpyxl\n"
             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
             "assert ws['A2'].value == 'K0+020' and ws['B1'].value == 12.5 and ws['A1'].font.b\n";
    again.close();
    EXPECT_EQ(
        std::system(
            (python + " " + Native("again.py").string() + " " + Native("out/py.xlsx").string()).c_str()),
        0);
}

// Manual page breaks above rows and left of columns: counted, kept through
// saving and opening again, and saved where openpyxl (an independent reader)
// finds them; a break above the first row or left of the first column is
// refused.
TEST_F(ExcelTest, RowAndColumnBreaksStartPrintedPagesAboveAndLeftOfThem) {
    app->SheetsInNewWorkbook = 1L;
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    sheet->Range(L"A1")->Value = L"第一页";
    sheet->Range(L"A40")->Value = L"第二页";
    sheet->Range(L"A75")->Value = L"第三页";
    // A horizontal break goes above the given cell and uses nothing but its row, so C75 breaks
    // above row 75 just as A75 would. Row 40 is given twice and must count once, which makes two
    // breaks from three calls.
    sheet->HPageBreaks->Add(platform::office::ObjectValue(sheet->Range(L"A40")));
    sheet->HPageBreaks->Add(platform::office::ObjectValue(sheet->Range(L"C75")));
    sheet->HPageBreaks->Add(platform::office::ObjectValue(sheet->Range(L"A40"))); // the same break once
    EXPECT_EQ(sheet->HPageBreaks->GetCount(), 2L);
    EXPECT_THROW(sheet->HPageBreaks->Add(platform::office::ObjectValue(sheet->Range(L"A1"))), _com_error);
    // Breaks between columns likewise: left of J and of S.
    sheet->VPageBreaks->Add(platform::office::ObjectValue(sheet->Range(L"J1")));
    // Here the column alone matters: S52 breaks to the left of column S.
    sheet->VPageBreaks->Add(platform::office::ObjectValue(sheet->Range(L"S52")));
    EXPECT_EQ(sheet->VPageBreaks->GetCount(), 2L);
    // A5 would do for a horizontal break, but column A has no column to its left, so the call must
    // throw.
    EXPECT_THROW(sheet->VPageBreaks->Add(platform::office::ObjectValue(sheet->Range(L"A5"))), _com_error);
    book->SaveAs(L"D:\\out\\breaks.xlsx");
    book->Close();
    book = app->Workbooks->Open(L"D:\\out\\breaks.xlsx");
    EXPECT_EQ(Excel::_WorksheetPtr(book->Worksheets->Item(1L))->HPageBreaks->GetCount(), 2L);
    EXPECT_EQ(Excel::_WorksheetPtr(book->Worksheets->Item(1L))->VPageBreaks->GetCount(), 2L);
    book->Close();
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    std::ofstream py(Native("breaks.py"));
    // The file stores the row or column a page ends after, one less than the cell that was given:
    // rows 40 and 75 become 39 and 74, and columns J (10) and S (19) become 9 and 18.
    py << "import sys, openpyxl\n"
          "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
          "assert [b.id for b in ws.row_breaks.brk] == [39, 74], ws.row_breaks.brk\n"
          "assert [b.id for b in ws.col_breaks.brk] == [9, 18], ws.col_breaks.brk\n";
    py.close();
    EXPECT_EQ(std::system((python + " " + Native("breaks.py").string() + " " + Native("out/breaks.xlsx").string()).c_str()),
              0);
}

// A sheet printed one page wide: Zoom False, one page across and False (as
// many as it takes) down, read back by our layer and by openpyxl; a scale
// set afterwards prints at that scale again, and a sheet's other
// properties as read stay.
TEST_F(ExcelTest, APageWideSheetPrintsFittedToItsWidth) {
    app->SheetsInNewWorkbook = 1L;
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    sheet->Range(L"A1")->Value = L"桩号";
    Excel::PageSetupPtr ps = sheet->PageSetup;
    // Zoom False turns from a fixed scale to fitting by pages. False for the pages down means as
    // many as needed, which the file holds as fitToHeight 0; the script further down expects that
    // 0.
    ps->PutZoom(_variant_t(false));
    ps->PutFitToPagesWide(_variant_t(1L));
    ps->PutFitToPagesTall(_variant_t(false));
    book->SaveAs(L"D:\\out\\wide.xlsx");
    book->Close();
    book = app->Workbooks->Open(L"D:\\out\\wide.xlsx");
    ps = Excel::_WorksheetPtr(book->Worksheets->Item(1L))->PageSetup;
    // The type is checked before the value, since a number 0 would also convert to false and hide
    // a wrong answer.
    EXPECT_EQ(ps->GetZoom().vt, VT_BOOL);
    EXPECT_EQ(ps->GetZoom().boolVal, VARIANT_FALSE);
    EXPECT_EQ(static_cast<long>(ps->GetFitToPagesWide()), 1L);
    EXPECT_EQ(ps->GetFitToPagesTall().vt, VT_BOOL);
    EXPECT_EQ(ps->GetFitToPagesTall().boolVal, VARIANT_FALSE);
    book->Close();
    // A sheet with properties of its own (its tab colour) keeps them.
    Package pkg;
    std::wstring err;
    ASSERT_TRUE(pkg.Load(Native("out/wide.xlsx").string(), &err)) << platform::WideToUtf8(err);
    std::string part = *pkg.Find("xl/worksheets/sheet1.xml");
    // The tab colour goes directly behind the opening tag, whose nine characters are the offset
    // added below. The search wants the tag without attributes, so the assertion prints the part
    // if the writer ever adds one.
    const std::size_t pr = part.find("<sheetPr>");
    ASSERT_NE(pr, std::string::npos) << part;
    part.insert(pr + 9, "<tabColor rgb=\"FFFF0000\"/>");
    pkg.Set("xl/worksheets/sheet1.xml", part);
    ASSERT_TRUE(pkg.Save(Native("out/tabbed.xlsx").string(), &err));
    book = app->Workbooks->Open(L"D:\\out\\tabbed.xlsx");
    sheet = book->Worksheets->Item(1L);
    // Writing a cell marks the sheet as changed, so its part is rewritten around the model and not
    // just copied. That is the case in which the tab colour could get lost.
    sheet->Range(L"A2")->Value = L"K0+000";
    book->SaveAs(L"D:\\out\\tabbed2.xlsx");
    book->Close();

    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    // The unnamed stream closes at the end of the statement, so the script is complete when Python
    // starts. The loop checks the fitted setup in both workbooks; the tab colour and the new cell
    // are in the second one alone.
    std::ofstream(Native("fit.py"))
        << "import sys, openpyxl\n"
           "for path in sys.argv[1:]:\n"
           "    ws = openpyxl.load_workbook(path).worksheets[0]\n"
           "    assert ws.sheet_properties.pageSetUpPr.fitToPage, path\n"
           "    assert ws.page_setup.fitToWidth == 1, ws.page_setup.fitToWidth\n"
           "    assert ws.page_setup.fitToHeight == 0, ws.page_setup.fitToHeight\n"
           "    assert ws.page_setup.scale is None, ws.page_setup.scale\n"
           "ws = openpyxl.load_workbook(sys.argv[2]).worksheets[0]\n"
           "assert ws.sheet_properties.tabColor.rgb == 'FFFF0000'\n"
           "assert ws['A2'].value == 'K0+000'\n";
    EXPECT_EQ(std::system((python + " " + Native("fit.py").string() + " " + Native("out/wide.xlsx").string() +
                           " " + Native("out/tabbed2.xlsx").string())
                              .c_str()),
              0);

    // A scale again: printed at it, no longer fitted.
    book = app->Workbooks->Open(L"D:\\out\\tabbed2.xlsx");
    ps = Excel::_WorksheetPtr(book->Worksheets->Item(1L))->PageSetup;
    // A number for Zoom goes back to a fixed scale. The script then wants the fit switched off and
    // the scale at 80, with the tab colour still in place after a second rewrite.
    ps->PutZoom(_variant_t(80L));
    book->SaveAs(L"D:\\out\\scaled.xlsx");
    book->Close();
    std::ofstream(Native("scale.py")) << "import sys, openpyxl\n"
                                         "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
                                         "assert not ws.sheet_properties.pageSetUpPr.fitToPage\n"
                                         "assert ws.page_setup.scale == 80, ws.page_setup.scale\n"
                                         "assert ws.sheet_properties.tabColor.rgb == 'FFFF0000'\n";
    EXPECT_EQ(
        std::system(
            (python + " " + Native("scale.py").string() + " " + Native("out/scaled.xlsx").string()).c_str()),
        0);
}

TEST_F(ExcelTest, StartAttachAndWorkbookManagement) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID(L"Excel.Application", &clsid), S_OK);
    IUnknown* running = nullptr;
    // A client that first tries to attach to a running application must be told there is none, so
    // that it goes on to create its own.
    EXPECT_EQ(GetActiveObject(clsid, nullptr, &running), MK_E_UNAVAILABLE); // never a running instance
    Excel::_Application* viaCo = nullptr;
    // The raw pointer comes back holding one reference, which the Release below gives up.
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, 0, __uuidof(Excel::_Application), reinterpret_cast<void**>(&viaCo)),
        S_OK);
    viaCo->Release();

    // A count of sheets for one new workbook, the setting restored after.
    long before = app->SheetsInNewWorkbook;
    // The count is read when Add runs, so putting the old value back straight afterwards does not
    // change the three sheets already made.
    app->SheetsInNewWorkbook = 3L;
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    app->SheetsInNewWorkbook = before;
    Excel::SheetsPtr sheets = book->Worksheets;
    ASSERT_EQ(static_cast<long>(sheets->Count), 3);
    EXPECT_EQ(static_cast<long>(app->SheetsInNewWorkbook), before);
    EXPECT_EQ(std::wstring(sheets->Item(L"SHEET2")->GetName()), L"Sheet2"); // case ignored

    // Add (before the active sheet), rename, copy after, delete.
    Excel::_WorksheetPtr added = sheets->Add();
    // Sheet1 to Sheet3 are taken, so the new sheet gets the next number. Without arguments it goes
    // before the active sheet, here the first, which gives it index 1.
    EXPECT_EQ(std::wstring(added->GetName()), L"Sheet4");
    EXPECT_EQ(added->GetIndex(), 1);
    added->Name = _bstr_t(L"路基(A)");
    // Four sheets exist now, so a copy placed after the fourth becomes the fifth. Its name is
    // taken already, so it gets " (2)" added.
    added->Copy(vtMissing, _variant_t(static_cast<IDispatch*>(sheets->Item(4L).GetInterfacePtr())));
    ASSERT_EQ(static_cast<long>(sheets->Count), 5);
    EXPECT_EQ(std::wstring(sheets->Item(5L)->GetName()), L"路基(A) (2)");
    sheets->Item(L"Sheet2")->Delete();
    std::wstring names;
    for (long i = 1; i <= sheets->Count; ++i)
        names += std::wstring(sheets->Item(i)->GetName()) + L"|";
    // Before the deletion the order was 路基(A), Sheet1, Sheet2, Sheet3 and the copy; taking out
    // Sheet2 closes the gap and leaves the other four in order.
    EXPECT_EQ(names, L"路基(A)|Sheet1|Sheet3|路基(A) (2)|");

    // The normal format asked for under an .xls name: the same package.
    book->SaveAs(L"D:\\out\\m.xls", static_cast<long>(Excel::xlWorkbookNormal));
    // Opening a path that is already open must give the same object, not a second book on the same
    // file, so the interface pointers are compared.
    Excel::_WorkbookPtr xls = app->Workbooks->Open(L"D:\\out\\m.xls");
    EXPECT_EQ(xls.GetInterfacePtr(), book.GetInterfacePtr()); // already open under that path

    // Save, reopen by name (reused), close.
    book->SaveAs(L"D:\\out\\m.xlsx");
    // The second SaveAs moved the open book to the new path, so it is now found by its new name
    // and by its new path.
    EXPECT_EQ(app->Workbooks->Item(L"m.xlsx").GetInterfacePtr(), book.GetInterfacePtr());
    EXPECT_EQ(app->Workbooks->Open(L"D:\\out\\m.xlsx").GetInterfacePtr(), book.GetInterfacePtr());
    book->Close();
    EXPECT_EQ(static_cast<long>(app->Workbooks->Count), 0);
    book = app->Workbooks->Open(L"D:\\out\\m.xlsx");
    EXPECT_EQ(static_cast<long>(book->Worksheets->Count), 4);
    EXPECT_EQ(std::wstring(book->Worksheets->Item(4L)->GetName()), L"路基(A) (2)");
    // The first SaveAs left m.xls behind as a file of its own. Opened now it is a separate book,
    // and it holds the same four sheets although its name ends in .xls.
    Excel::_WorkbookPtr fromXls = app->Workbooks->Open(L"D:\\out\\m.xls");
    EXPECT_NE(fromXls.GetInterfacePtr(), book.GetInterfacePtr());
    EXPECT_EQ(static_cast<long>(fromXls->Worksheets->Count), 4);
}

// One sheet is edited step by step, and each block builds on the cells the block before it left. A
// change to an early step therefore moves the values expected further down.
TEST_F(ExcelTest, RangeEditing) {
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    Excel::RangePtr cells = sheet->Cells;
    // Each value spells out its place, row times ten plus column, so 32 was written to row 3,
    // column 2 and can be recognised after it moves.
    for (long r = 1; r <= 5; ++r)
        for (long c = 1; c <= 3; ++c)
            cells->Item(r, c)->Value = r * 10 + c;

    Excel::RangePtr block = sheet->Range(L"B2", L"C4");
    EXPECT_EQ(static_cast<long>(block->Row), 2);
    EXPECT_EQ(static_cast<long>(block->Column), 2);
    EXPECT_EQ(static_cast<long>(block->Rows->Count), 3);
    EXPECT_EQ(static_cast<long>(block->Columns->Count), 2);
    EXPECT_EQ(static_cast<long>(block->Count), 6);
    // Both calls reach B3, counted from the corner B2. Row 2, column 1 of the block is B3, and so
    // is its third cell when counting B2, C2, B3.
    EXPECT_EQ(Str(block->Item(2L, 1L)->Text), L"32"); // relative to the range
    EXPECT_EQ(Str(block->Item(3L)->Text), L"32");     // row by row
    EXPECT_EQ(Str(sheet->UsedRange->GetAddress()), L"$A$1:$C$5");

    // A 2-D value array.
    _variant_t values = block->Value;
    ASSERT_EQ(values.vt, VT_ARRAY | VT_VARIANT);
    // Indexes start at 1 with the row first, so this is the third row and second column of B2:C4:
    // cell C4, holding 43.
    LONG idx[2] = {3, 2};
    _variant_t e;
    SafeArrayGetElement(values.parray, idx, &e);
    EXPECT_EQ(Str(e), L"43");

    // Deleting a whole row shifts the rows below it up.
    cells->Item(2L, 1L)->EntireRow->Delete();
    // The old row 3 has moved up into row 2, so A2 now shows 31, and the used range is one row
    // shorter.
    EXPECT_EQ(Str(cells->Item(2L, 1L)->Text), L"31");
    EXPECT_EQ(Str(sheet->UsedRange->GetAddress()), L"$A$1:$C$4");

    // Copy with a destination, then through the clipboard.
    sheet->Range(L"A1:B1")->Merge();
    // The block lands with its corner on E10: 11 from A1 goes to E10, 32 from B2 goes to F11, and
    // the merge A1:B1 reappears as E10:F10.
    sheet->Range(L"A1:B2")->Copy(_variant_t(static_cast<IDispatch*>(sheet->Range(L"E10").GetInterfacePtr())));
    EXPECT_EQ(Str(sheet->Range(L"E10")->Text), L"11");
    EXPECT_EQ(Str(sheet->Range(L"F11")->Text), L"32");
    EXPECT_EQ(Str(sheet->Range(L"F10")->GetMergeArea()->GetAddress()), L"$E$10:$F$10");
    // Copy without a destination keeps the cells for a later paste. C1 and C2 hold 13 and 33, so
    // pasting at H1 puts 33 into H2.
    sheet->Range(L"C1:C2")->Copy();
    sheet->Range(L"H1")->PasteSpecial(Excel::xlPasteAll, Excel::xlPasteSpecialOperationNone);
    EXPECT_EQ(Str(sheet->Range(L"H2")->Text), L"33");

    // Merge keeps the top-left value only; UnMerge and Clear.
    sheet->Range(L"A3:C3")->Merge();
    EXPECT_EQ(Str(sheet->Range(L"B3")->Text), L"");
    sheet->Range(L"A3:C3")->UnMerge();
    EXPECT_FALSE(static_cast<bool>(sheet->Range(L"B3")->GetMergeCells()));
    sheet->Range(L"A1:C5")->Clear();
    EXPECT_EQ(Str(sheet->Range(L"A4")->Text), L"");

    // Borders of a one-row range: no inside horizontal line to draw.
    Excel::RangePtr row = sheet->Range(L"A7:C7");
    // Setting the style on the whole collection draws the outline and the inside lines. A7:C7 has
    // three columns, so it has inside vertical lines, but with one row there is no place for a
    // horizontal one, which must read as none.
    row->Borders->LineStyle = static_cast<long>(Excel::xlContinuous);
    EXPECT_EQ(
        static_cast<long>(row->Borders->Item(static_cast<long>(Excel::xlInsideHorizontal))->LineStyle.get()),
        Excel::xlLineStyleNone);
    EXPECT_EQ(
        static_cast<long>(row->Borders->Item(static_cast<long>(Excel::xlInsideVertical))->LineStyle.get()),
        Excel::xlContinuous);

    // Enumerations and colours assign directly.
    row->HorizontalAlignment = Excel::xlRight;
    row->Font->Color = RGB(255, 0, 0);
    EXPECT_EQ(static_cast<long>(row->HorizontalAlignment.get()), Excel::xlRight);
    // Pure red is 255, since red sits in the lowest byte; with the byte order swapped this would
    // read 16711680.
    EXPECT_EQ(static_cast<long>(row->Font->Color.get()), 255);

    // Orientation: stacked letters and degrees.
    row->Orientation = static_cast<long>(Excel::xlVertical);
    EXPECT_EQ(static_cast<long>(row->Orientation.get()), Excel::xlVertical);
    // The model's rotation runs from 0 to 180, with 255 for stacked letters, so a negative angle
    // has to be converted on the way in and turned back when read.
    row->Orientation = -45L;
    EXPECT_EQ(static_cast<long>(row->Orientation.get()), -45);
}

// A whole sheet formatted as text keeps leading zeros of cells written later;
// the format and the column widths survive saving.
TEST_F(ExcelTest, WholeSheetTextFormat) {
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(L"sheet1");
    // Set on all cells before one of them is written: A2 below has to pick the text format up from
    // the sheet, or "007" would be taken as typed input and become the number 7.
    sheet->Cells->NumberFormat = L"@";
    sheet->Cells->Item(2L, 1L)->Value = L"007";
    Excel::RangePtr col = sheet->GetColumns()->GetItem(2L);
    col->ColumnWidth = 20.0;
    EXPECT_EQ(Str(sheet->Range(L"A2")->Value), L"007");
    book->SaveAs(L"D:\\out\\text.xlsx");
    book->Close();
    book = app->Workbooks->Open(L"D:\\out\\text.xlsx");
    sheet = book->Worksheets->Item(1L);
    // C9 did not exist when the file was saved. It keeps its zeros only if the format of the whole
    // sheet came back from the file, not just that of the cells written.
    sheet->Range(L"C9")->Value = L"0010";
    EXPECT_EQ(sheet->Range(L"A2")->GetValue().vt, VT_BSTR);
    EXPECT_EQ(Str(sheet->Range(L"C9")->Value), L"0010");
    // The width was set through the column object and is read through a cell of that column, B1,
    // after the round trip.
    EXPECT_DOUBLE_EQ(static_cast<double>(sheet->Range(L"B1")->ColumnWidth.get()), 20.0);
}

// A carriage return in a cell is stored as a reference: an XML reader turns
// one written as such into a line feed.
TEST_F(ExcelTest, CarriageReturnsInTextSurviveTheFile) {
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    sheet->Range(L"A1")->Value = L"平\r\r曲";
    // In "\r\n" just the carriage return needs a reference; the line feed may stand as it is.
    // Written raw, an XML reader would join the two into one line feed.
    sheet->Range(L"A2")->Value = L"a\r\nb";
    book->SaveAs(L"D:\\out\\cr.xlsx");
    book->Close();
    Package pkg;
    std::wstring err;
    ASSERT_TRUE(pkg.Load((root / "out" / "cr.xlsx").string(), &err)) << platform::WideToUtf8(err);
    std::string parts;
    // The text may be stored in the shared strings or in the sheet itself, so both parts are
    // joined and searched together, and a part that is absent is skipped.
    for (const char* name : {"xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"})
        if (const std::string* part = pkg.Find(name)) parts += *part;
    EXPECT_NE(parts.find("平&#13;&#13;曲"), std::string::npos);
    EXPECT_NE(parts.find("a&#13;\nb"), std::string::npos);
    book = app->Workbooks->Open(L"D:\\out\\cr.xlsx");
    sheet = book->Worksheets->Item(1L);
    EXPECT_EQ(Str(sheet->Range(L"A1")->Value), L"平\r\r曲");
    EXPECT_EQ(Str(sheet->Range(L"A2")->Value), L"a\r\nb");
    book->Close();
}

// Calls the formatter directly. A percent sign multiplies by 100, so 0.125 shows as 12.5%. A
// second section after the semicolon takes negative numbers and replaces the minus sign, so -3
// becomes (3.0), while -2.5 under a single section keeps its sign. "0." keeps its point with no
// decimals behind it.
TEST(ExcelNumberFormat, TextAsShown) {
    struct Case {
        double v;
        const char* code;
        const wchar_t* text;
    } table[] = {
        {3.14159, "0.000", L"3.142"},
        {12, "0.", L"12."},
        {-2.5, "0.00", L"-2.50"},
        {1234567.891, "#,##0.00", L"1,234,567.89"},
        {0.125, "0.0%", L"12.5%"},
        {12.5, "0.0\"m\"", L"12.5m"},
        {1.0 / 3, "General", L"0.333333333"},
        {100, "General", L"100"},
        {0, "0.000", L"0.000"},
        {-3, "0.0;(0.0)", L"(3.0)"},
    };
    for (const auto& c : table)
        EXPECT_EQ(platform::office::xl::FormatNumber(c.v, c.code), c.text) << c.code;
}

// A ".." or "." segment is refused wherever it stands, without working out where the path would
// end: "a/./b" fails too. Resolve is what turns relative targets into plain names. Of its three
// cases, the second starts at the root because of its leading slash, and the third climbs twice
// from a folder one level deep and so gives "".
TEST(ExcelPackage, UnsafePartNamesRefused) {
    struct Case {
        const char* name;
        bool ok;
    } table[] = {{"xl/workbook.xml", true}, {"../evil.xml", false}, {"/etc/passwd", false},
                 {"xl/../../x", false},     {"C:/x.xml", false},    {"xl\\a.xml", false},
                 {"xl//a.xml", false},      {"a/./b", false}};
    for (const auto& c : table)
        EXPECT_EQ(Package::SafeName(c.name), c.ok) << c.name;
    EXPECT_EQ(Package::Resolve("xl/workbook.xml", "worksheets/sheet1.xml"), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(Package::Resolve("xl/workbook.xml", "/xl/styles.xml"), "xl/styles.xml");
    EXPECT_EQ(Package::Resolve("xl/workbook.xml", "../../x.xml"), "");
}

// Prepares damaged files, then runs a table of failing calls by name and checks both the code and
// the presence of a message. After that it covers the typed way of failing and objects that
// outlive what they belonged to.
TEST_F(ExcelTest, BadCallsFailCleanly) {
    Excel::_WorkbookPtr book = app->Workbooks->Add();
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    Excel::RangePtr a1 = sheet->Range(L"A1");
    // A zip holding a part that climbs out of the package, and a binary workbook.
    {
        int err = 0;
        zip_t* z = zip_open(Native("evil.xlsx").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        // libzip does not copy the buffer and reads it in zip_close, so the data must live until
        // then.
        static const char data[] = "x";
        zip_file_add(z, "../evil.xml", zip_source_buffer(z, data, 1, 0), 0);
        zip_close(z);
        std::ofstream(Native("old.xls"), std::ios::binary)
            << std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        std::ofstream(Native("junk.xlsx")) << "not a zip";
        // A workbook part nested deeper than any real one.
        Package deep;
        // This part leads the loader to xl/workbook.xml, so opening the file gets as far as
        // reading the workbook part instead of failing for want of one.
        deep.Set("_rels/.rels",
                 "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                 "relationships\"><Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/"
                 "officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
                 "</Relationships>");
        std::string nested;
        for (int i = 0; i < 5000; ++i)
            nested += "<a>";
        deep.Set("xl/workbook.xml", "<workbook>" + nested + "</workbook>");
        std::wstring why;
        ASSERT_TRUE(deep.Save(Native("deep.xlsx").string(), &why));
        // A workbook part that ends inside a UTF-8 sequence.
        deep.Set("xl/workbook.xml", "<workbook>\xE4");
        // The byte E4 announces a sequence of three in UTF-8, and the text stops after the first.
        // A reader that trusts the lead byte would run past the end.
        ASSERT_TRUE(deep.Save(Native("lead.xlsx").string(), &why));
    }
    // The table below holds raw pointers, so these smart pointers have to stay in scope to keep
    // the objects alive while it runs.
    Excel::WorkbooksPtr books = app->Workbooks;
    Excel::RangePtr all = sheet->Cells;
    Excel::SheetsPtr sheets = book->Worksheets;
    Excel::BordersPtr borders = a1->Borders;
    Excel::PageSetupPtr page = sheet->PageSetup;
    Excel::FontPtr font = a1->Font;
    // Each row names a member, how it is called and the exact code expected, since callers tell
    // failures apart by it: an unknown member, a bad index, a wrong type, a call that failed, or
    // something not supported. "XFE1" is one column too far, as XFD is column 16384, the last one.
    struct Case {
        const char* what;
        IDispatch* target;
        const wchar_t* member;
        WORD flags;
        Args args;
        HRESULT expect;
    } table[] = {
        // clang-format off
        {"unknown member", a1, L"Frobnicate", DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND},
        {"unknown property put", sheet, L"Colour", DISPATCH_PROPERTYPUT, {_variant_t(1L)}, DISP_E_MEMBERNOTFOUND},
        {"address A0", sheet, L"Range", DISPATCH_PROPERTYGET, {_variant_t(L"A0")}, OFFICE_E_CALLFAILED},
        {"address beyond columns", sheet, L"Range", DISPATCH_PROPERTYGET, {_variant_t(L"XFE1")}, OFFICE_E_CALLFAILED},
        {"address garbage", sheet, L"Range", DISPATCH_PROPERTYGET, {_variant_t(L"1A")}, OFFICE_E_CALLFAILED},
        {"empty address", sheet, L"Range", DISPATCH_PROPERTYGET, {_variant_t(L"")}, OFFICE_E_CALLFAILED},
        {"cell row 0", all, L"Item", DISPATCH_PROPERTYGET, {_variant_t(0L), _variant_t(1L)}, OFFICE_E_CALLFAILED},
        {"sheet index 9", sheets, L"Item", DISPATCH_PROPERTYGET, {_variant_t(9L)}, DISP_E_BADINDEX},
        {"sheet name missing", sheets, L"Item", DISPATCH_PROPERTYGET, {_variant_t(L"nope")}, DISP_E_BADINDEX},
        {"bad sheet name", sheet, L"Name", DISPATCH_PROPERTYPUT, {_variant_t(L"a/b")}, OFFICE_E_CALLFAILED},
        {"border index 3", borders, L"Item", DISPATCH_PROPERTYGET, {_variant_t(3L)}, OFFICE_E_CALLFAILED},
        {"alignment 99", a1, L"HorizontalAlignment", DISPATCH_PROPERTYPUT, {_variant_t(99L)}, OFFICE_E_CALLFAILED},
        {"orientation 3", page, L"Orientation", DISPATCH_PROPERTYPUT, {_variant_t(3L)}, OFFICE_E_CALLFAILED},
        {"print area", page, L"PrintArea", DISPATCH_PROPERTYPUT, {_variant_t(L"A1:??")}, OFFICE_E_CALLFAILED},
        {"zoom true", page, L"Zoom", DISPATCH_PROPERTYPUT, {_variant_t(true)}, OFFICE_E_CALLFAILED},
        {"pages wide 0", page, L"FitToPagesWide", DISPATCH_PROPERTYPUT, {_variant_t(0L)}, OFFICE_E_CALLFAILED},
        {"pages tall true", page, L"FitToPagesTall", DISPATCH_PROPERTYPUT, {_variant_t(true)}, OFFICE_E_CALLFAILED},
        {"size as text", font, L"Size", DISPATCH_PROPERTYPUT, {_variant_t(L"big")}, DISP_E_TYPEMISMATCH},
        {"save without a name", book, L"Save", DISPATCH_METHOD, {}, OFFICE_E_CALLFAILED},
        {"save as .xls binary", book, L"SaveAs", DISPATCH_METHOD, {_variant_t(L"D:\\o.xls"), _variant_t(56L)}, E_NOTIMPL},
        {"open missing", books, L"Open", DISPATCH_METHOD, {_variant_t(L"D:\\none.xlsx")}, OFFICE_E_CALLFAILED},
        {"open damaged xls", books, L"Open", DISPATCH_METHOD, {_variant_t(L"D:\\old.xls")}, OFFICE_E_CALLFAILED},
        {"open non-zip", books, L"Open", DISPATCH_METHOD, {_variant_t(L"D:\\junk.xlsx")}, OFFICE_E_CALLFAILED},
        {"open path trick", books, L"Open", DISPATCH_METHOD, {_variant_t(L"D:\\evil.xlsx")}, OFFICE_E_CALLFAILED},
        {"open deep nesting", books, L"Open", DISPATCH_METHOD, {_variant_t(L"D:\\deep.xlsx")}, OFFICE_E_CALLFAILED},
        {"open truncated UTF-8", books, L"Open", DISPATCH_METHOD, {_variant_t(L"D:\\lead.xlsx")}, OFFICE_E_CALLFAILED},
        {"paste with empty clipboard", a1, L"PasteSpecial", DISPATCH_METHOD, {}, OFFICE_E_CALLFAILED},
        // clang-format on
    };
    for (auto& c : table) {
        EXPECT_EQ(Try(c.target, c.member, c.flags, c.args), c.expect) << c.what;
        EXPECT_FALSE(lastError.empty()) << c.what;
        // Cleared after each row, so the message of one failure cannot pass for that of the next.
        lastError.clear();
    }
    // The refused binary save must not leave a file behind either.
    EXPECT_FALSE(fs::exists(Native("o.xls")));

    // The typed surface raises _com_error with a description.
    try {
        // The call itself has to throw; the line after it is reached only when it did not. The
        // description must quote the address, so the user can see which one was wrong.
        sheet->Range(L"ZZZZZ9");
        ADD_FAILURE() << "no error";
    } catch (const _com_error& e) {
        EXPECT_EQ(e.Error(), OFFICE_E_CALLFAILED);
        EXPECT_NE(std::wstring(e.Description()).find(L"ZZZZZ9"), std::wstring::npos);
    }

    // Objects of a deleted sheet, a closed workbook and a quit application.
    Excel::_WorksheetPtr second = book->Worksheets->Add();
    // Taken before the sheet is deleted, so the pointer stays valid while its sheet is gone. The
    // three checks widen step by step: a deleted sheet, then a closed workbook, then an
    // application that has quit. Each must answer E_FAIL and not touch what no longer exists.
    Excel::RangePtr gone = second->Range(L"A1");
    second->Delete();
    EXPECT_EQ(Try(gone, L"Value", DISPATCH_PROPERTYGET), E_FAIL);
    book->Close();
    EXPECT_EQ(Try(a1, L"Value", DISPATCH_PROPERTYPUT, {_variant_t(1L)}), E_FAIL);
    app->Quit();
    EXPECT_EQ(Try(books, L"Add", DISPATCH_METHOD), E_FAIL);
}

// Goes from the application down to a single cell by member names alone, as a script would, then
// looks at the result through the typed interface. Each pdispVal is borrowed from its variant, so
// the variants stay in named variables while their objects are in use.
TEST_F(ExcelTest, LateBoundCallsMatchTypedOnes) {
    using platform::office::Invoke;
    _variant_t books = Invoke(app, L"Workbooks", DISPATCH_PROPERTYGET);
    _variant_t book = Invoke(books.pdispVal, L"Add", DISPATCH_METHOD);
    _variant_t sheets = Invoke(book.pdispVal, L"worksheets", DISPATCH_PROPERTYGET); // case ignored
    _variant_t sheet = Invoke(sheets.pdispVal, L"Item", DISPATCH_PROPERTYGET, {_variant_t(1L)});
    _variant_t cells = Invoke(sheet.pdispVal, L"Cells", DISPATCH_PROPERTYGET);
    _variant_t cell = Invoke(cells.pdispVal, L"Item", DISPATCH_PROPERTYGET, {_variant_t(2L), _variant_t(3L)});
    Invoke(cell.pdispVal, L"Value", DISPATCH_PROPERTYPUT, {_variant_t(L"x")});
    // Item put, as cells.Item(r, c) = value.
    Invoke(cells.pdispVal, L"Item", DISPATCH_PROPERTYPUT, {_variant_t(3L), _variant_t(1L), _variant_t(2.5)});
    // The same sheet seen through its typed interface: row 2, column 3 is C2, and row 3, column 1
    // is A3.
    Excel::_WorksheetPtr typed = platform::office::ObjectAs<Excel::_Worksheet>(sheet);
    EXPECT_EQ(Str(typed->Range(L"C2")->Value), L"x");
    EXPECT_EQ(Str(typed->Range(L"A3")->Value), L"2.5");
    // Optional arguments given as missing take their defaults.
    Invoke(sheet.pdispVal, L"Range", DISPATCH_PROPERTYGET, {_variant_t(L"A1:B2"), vtMissing});
}

} // namespace

namespace {

// An Excel 97-2003 file (written by an independent writer) reads cell by
// cell; it can be saved under a new name as .xlsx but never over itself.
TEST_F(ExcelTest, BinaryWorkbookReadsButIsNotOverwritten) {
    // The sample lies in the source tree, so the test needs this variable. It works on a copy in
    // its own folder, and the sample itself is not opened.
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(src, nullptr);
    fs::copy_file(fs::path(src) / "platform/office/tests/data/sample.xls", Native("old97.xls"));
    Excel::_WorkbookPtr book = app->Workbooks->Open(L"D:\\old97.xls");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(static_cast<long>(book->Worksheets->GetCount()), 2L);
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    EXPECT_EQ(std::wstring(sheet->GetName()), L"桩号");
    // Checks what is shown: text, numbers, a date through its format, and E9, an empty cell.
    const struct {
        const wchar_t* cell;
        const wchar_t* text;
    } rows[] = {
        {L"A1", L"桩号"}, {L"A2", L"K0+100"}, {L"B2", L"12.345"}, {L"B3", L"7"},
        {L"C2", L"2026/12/16"}, {L"D4", L"右下"}, {L"E9", L""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(Str(sheet->Range(r.cell)->Text), r.text) << r.cell;
    // The date is a serial number underneath, as the spreadsheet keeps it.
    EXPECT_DOUBLE_EQ(static_cast<double>(sheet->Range(L"C2")->GetValue()), 46372.0);
    Excel::_WorksheetPtr second = book->Worksheets->Item(2L);
    EXPECT_EQ(Str(second->Range(L"A1")->GetValue()), L"二");

    // The size is taken before the refused Save and compared after it, to show that the refusal
    // came before anything was written to the file. The message is checked as well, since it has
    // to say that the file can only be read.
    auto before = fs::file_size(Native("old97.xls"));
    EXPECT_EQ(Try(book, L"Save", DISPATCH_METHOD), OFFICE_E_CALLFAILED);
    EXPECT_NE(lastError.find(L"只能读取"), std::wstring::npos) << lastError;
    EXPECT_EQ(fs::file_size(Native("old97.xls")), before);
    // A new name is what a book read from a binary file needs: this save goes through where the
    // plain Save was refused.
    book->SaveAs(L"D:\\out\\new.xlsx");
    Excel::_WorkbookPtr again = app->Workbooks->Open(L"D:\\out\\new.xlsx");
    Excel::_WorksheetPtr s2 = again->Worksheets->Item(1L);
    EXPECT_EQ(Str(s2->Range(L"A2")->GetValue()), L"K0+100");
    EXPECT_EQ(Str(s2->Range(L"C2")->Text), L"2026/12/16");
}

} // namespace
