#include "levelsheet/doc/exceldlg.h"

#include "base/interaction.h"
#include "commonkit/folders.h"
#include "commonkit/regkey.h"
#include "commonkit/strtools.h"
#include "roadstore/roadtol.h"
#include "testing/oracle.h"
#include "testkit/kittest.h"
#include "testkit/workbooks.h"
#include "win/sync.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using levelsheet::GroundEditor;
namespace fs = std::filesystem;

// The dialog as the user sees it, except that it lets its worker finish
// before the first tick, so that the ticks the script gives find it done.
class WaitedDlg : public CDataInputProgressDlg {
public:
    using CDataInputProgressDlg::CDataInputProgressDlg;
    int sectionsWhileRunning = -1;
    int progressBefore = -1;

protected:
    BOOL OnInitDialog() override {
        const BOOL result = CDataInputProgressDlg::OnInitDialog();
        if (m_hThread) WaitForSingleObject(m_hThread, 60000);
        progressBefore = levelsheet::ExchangeProgress();
        sectionsWhileRunning = editor->data.GetSize();
        return result;
    }

public:
    GroundEditor* editor = nullptr;
};

class ExchangeTest : public suitetest::KitTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
                            L"[Software]\r\nInstallDir=Install,HKCU\r\nWorkDir=Work,HKCU\r\n");
    }
    void SetUp() override {
        suitetest::KitTest::SetUp();
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Work", L"T:\\Work");
        editor.refresh = [this] { ++refreshes; };
    }
    // Three sections at survey stakes; the second has a second centre
    // elevation, the first lists its left points from the outermost.
    void Fill() {
        Bghn::OneHDMData a;
        a.Zh = 501200;
        a.MidElev1 = 101.8;
        a.LeftArr.Add(Bghn::PingJu_GaoChen(5, 101.2));
        a.LeftArr.Add(Bghn::PingJu_GaoChen(2, 101.5));
        a.RightArr.Add(Bghn::PingJu_GaoChen(4, 102.1));
        editor.data.Add(a);
        Bghn::OneHDMData b;
        b.Zh = 501220;
        b.MidElev1 = 102.4;
        b.MidElev2 = 102.9;
        b.bHasMidElev2 = true;
        b.LeftArr.Add(Bghn::PingJu_GaoChen(3, 102.2));
        b.RightArr.Add(Bghn::PingJu_GaoChen(3, 103.0));
        b.RightArr.Add(Bghn::PingJu_GaoChen(8, 103.4));
        editor.data.Add(b);
        Bghn::OneHDMData c;
        c.Zh = 501240.5;
        c.MidElev1 = 103.25;
        c.LeftArr.Add(Bghn::PingJu_GaoChen(6, 103.0));
        c.RightArr.Add(Bghn::PingJu_GaoChen(6, 103.5));
        editor.data.Add(c);
    }
    INT_PTR Run(WaitedDlg& dialog, std::initializer_list<const wchar_t*> steps) {
        dialog.editor = &editor;
        for (const wchar_t* s : steps)
            Script(s);
        return dialog.DoModal();
    }
    // The workbooks the export left to the user in the work folder.
    std::vector<fs::path> LeftWorkbooks() const {
        std::vector<fs::path> books;
        if (fs::exists(Native(L"T:\\Work")))
            for (const auto& entry : fs::directory_iterator(Native(L"T:\\Work")))
                if (entry.path().extension() == ".xlsx") books.push_back(entry.path());
        return books;
    }
    // The Windows path of a workbook left in the work folder.
    CString Book(const fs::path& native) const {
        return CString(L"T:\\Work\\") + CString(native.filename().wstring().c_str());
    }
    // A one-sheet workbook with the rows given as tab-separated texts.
    void MakeBook(const CString& path, std::initializer_list<const wchar_t*> rows) {
        fs::create_directories(Native(L"T:\\P"));
        CExcelBase book;
        ASSERT_TRUE(book.RunExcel(false));
        book.AddNewWorkbook(L"Sheet1", L"");
        long row = 1;
        for (const wchar_t* text : rows)
            book.WriteOneRowToExcel(text, row++, 1, L'\t');
        book.Save(path, true);
        book.ExitExcel();
        book.Release();
    }
    fs::path Export() {
        WaitedDlg dialog(CDataInputProgressDlg::kExport, editor);
        EXPECT_EQ(Run(dialog, {L"key esc", L"wait 100"}), IDOK);
        EXPECT_EQ(dialog.progressBefore, levelsheet::kExchangeDone);
        const std::vector<fs::path> books = LeftWorkbooks();
        EXPECT_EQ(books.size(), 1u);
        return books.empty() ? fs::path() : books.back();
    }
    // Runs the Python check on the workbook.
    void Check(const std::string& python, const std::string& body, const fs::path& book) {
        std::ofstream py(Native(L"T:\\check.py"));
        py << "import sys, openpyxl\nws = openpyxl.load_workbook(sys.argv[1]).active\n" << body;
        py.close();
        const std::string cmd = python + " " + Native(L"T:\\check.py").string() + " '" + book.string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << body;
    }

    GroundEditor editor;
    int refreshes = 0;
};

TEST_F(ExchangeTest, ExportWritesTheSheetAnIndependentReaderSees) {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    Fill();
    const fs::path book = Export();
    ASSERT_FALSE(book.empty());
    suitetest::ExpectXlsxReadersAgree(python, book.wstring());
    Check(python,
          "assert ws.title == '横断面自然标高', ws.title\n"
          "assert ws['A1'].value == '绝对高程'\n"
          "assert [ws.cell(1, c).value for c in range(2, 6)] == ['平距', '高程', '平距', '高程']\n"
          "merged = [str(r) for r in ws.merged_cells.ranges]\n"
          "assert sorted(merged) == ['B2:C2', 'B5:C5', 'B8:C8'], merged\n"
          "assert [ws.cell(r, 1).value for r in (2, 3, 4)] == ['桩号-中高', '左边', '右边']\n"
          "assert float(ws['B2'].value) == 501200, ws['B2'].value\n"
          "assert ws['D2'].value == 101.8 and ws['E2'].value == 0\n"
          "assert ws['D5'].value == 102.4 and ws['E5'].value == 102.9\n"
          "assert [ws.cell(3, c).value for c in range(2, 6)] == [5, 101.2, 2, 101.5]\n"
          "assert [ws.cell(7, c).value for c in range(2, 6)] == [3, 103, 8, 103.4]\n"
          "def rgb(r, c): return ws.cell(r, c).fill.fgColor.rgb[-6:]\n"
          "assert rgb(1, 1) == 'C0C0C0' and rgb(3, 1) == 'C0C0C0'\n"
          "assert rgb(3, 2) == '8080FF' and rgb(3, 3) == 'C1FFC1'\n"
          "assert rgb(2, 2) == 'CEFFFF' and rgb(2, 4) == 'E7E7B6' and rgb(2, 5) == 'FFCAE4'\n"
          "assert rgb(2, 6) == 'FFFFFF'\n"
          "assert ws.cell(2, 1).border.left.style == 'thin' and ws.cell(1, 1).border.bottom.style == 'thin'\n",
          book);
}

TEST_F(ExchangeTest, LeftSideInTheModeOfDifferencesIsWrittenAsItIs) {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    Fill();
    editor.data.SetElevMode(Bghn::XiangDuiQianDian);
    CStringArray fields;
    KVOLD::DisSpaceString(editor.data[0].GetLeftStr(Bghn::XiangDuiQianDian).Trim(), fields);
    ASSERT_EQ(fields.GetSize(), 4);
    std::string expected = "[";
    for (int i = 0; i < fields.GetSize(); ++i)
        expected += (i ? ", " : "") + std::string(CStringA(fields[i]).GetString());
    expected += "]";
    const fs::path book = Export();
    ASSERT_FALSE(book.empty());
    Check(python,
          "assert ws['A1'].value == '相对前点'\n"
          "got = [ws.cell(3, c).value for c in range(2, 6)]\n"
          "assert all(abs(a - b) < 1e-9 for a, b in zip(got, " +
              expected + ")), got\n",
          book);
}

TEST_F(ExchangeTest, ImportGivesBackTheExportedSections) {
    Fill();
    const fs::path book = Export();
    ASSERT_FALSE(book.empty());
    GroundEditor exported;
    for (int i = 0; i < editor.data.GetSize(); ++i)
        exported.data.Add(editor.data[i]);
    editor.data.Purge();
    editor.data.Add(Bghn::OneHDMData());
    WaitedDlg dialog(CDataInputProgressDlg::kImport, editor, Book(book));
    ASSERT_EQ(Run(dialog, {L"wait 100"}), IDOK);
    EXPECT_EQ(dialog.sectionsWhileRunning, 1); // untouched until the worker ended
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(editor.data.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Bghn::OneHDMData& got = editor.data[i];
        const Bghn::OneHDMData& want = exported.data[i];
        EXPECT_NEAR(got.Zh, want.Zh, road::kSameStake);
        EXPECT_NEAR(got.MidElev1, want.MidElev1, road::kSameElevation);
        EXPECT_NEAR(got.MidElev2, want.MidElev2, road::kSameElevation);
        EXPECT_EQ(got.bHasMidElev2, want.bHasMidElev2);
        ASSERT_EQ(got.RightArr.GetSize(), want.RightArr.GetSize());
        for (int k = 0; k < got.RightArr.GetSize(); ++k)
            EXPECT_NEAR(got.RightArr[k].GaoCheng, want.RightArr[k].GaoCheng, road::kSameElevation);
        ASSERT_EQ(got.LeftArr.GetSize(), want.LeftArr.GetSize());
    }
}

TEST_F(ExchangeTest, ImportFindsTheBlocksWithAndWithoutTheHeader) {
    struct Case {
        const char* name;
        std::initializer_list<const wchar_t*> rows;
        std::vector<double> stakes;
    } cases[] = {
        {"header: blocks from row 2",
         {L"绝对高程\t平距\t高程", L"桩号-中高\t501200\t\t101\t0", L"左边\t2\t100.5", L"右边\t3\t101.5",
          L"桩号-中高\t501220\t\t102\t0", L"左边\t2\t101.5", L"右边\t3\t102.5"},
         {501200, 501220}},
        {"no header: blocks from row 1",
         {L"501200\t101\t0", L"2\t100.5", L"3\t101.5", L"501230\t103\t0", L"2\t102.5", L"3\t103.5"},
         {501200, 501230}},
        {"no centre elevation in row 1, column 2: taken from the nearest points",
         {L"501200", L"2\t100.5", L"3\t101.5"},
         {501200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeBook(L"T:\\P\\in.xlsx", c.rows);
        editor.data.Purge();
        editor.data.Add(Bghn::OneHDMData());
        WaitedDlg dialog(CDataInputProgressDlg::kImport, editor, L"T:\\P\\in.xlsx");
        ASSERT_EQ(Run(dialog, {L"wait 100"}), IDOK);
        ASSERT_EQ(editor.data.GetSize(), static_cast<int>(c.stakes.size()));
        for (int i = 0; i < editor.data.GetSize(); ++i)
            EXPECT_NEAR(editor.data[i].Zh, c.stakes[i], road::kSameStake);
    }
    EXPECT_EQ(refreshes, 3);
}

TEST_F(ExchangeTest, FailedImportKeepsTheData) {
    m_checkMessageBoxes = false;
    Fill();
    suitetest::WriteText(L"T:\\P\\broken.xlsx", L"not a workbook");
    WaitedDlg dialog(CDataInputProgressDlg::kImport, editor, L"T:\\P\\broken.xlsx");
    ASSERT_EQ(Run(dialog, {L"wait 100", L"ok"}), IDOK);
    EXPECT_EQ(editor.data.GetSize(), 3);
    EXPECT_DOUBLE_EQ(editor.data[1].MidElev2, 102.9);
    EXPECT_EQ(refreshes, 0);
}

} // namespace
