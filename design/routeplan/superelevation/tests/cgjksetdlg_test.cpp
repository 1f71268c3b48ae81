// The settings table: rows for curves that need something, the checks of
// cells and stored values, cells copied into the records, the widening
// looked up when the class changes, and the curve data file written, read
// back and matched by stakes, and the list shown in the spreadsheet kept.
#include "routeplan/superelevation/cgjksetdlg.h"

#include "roadstore/stkcd.h"

#include "commonkit/folders.h"
#include "commonkit/regkey.h"
#include "testing/oracle.h"
#include "testkit/kittest.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"
#include "testkit/workbooks.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/aced.h"
#include "ui/commctrl.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The rules database is a copy in the sandbox, so a test may insert or delete widening rows
// without touching the shipped one.
constexpr const wchar_t* kDb = L"T:\\rules\\criterion.mdb";
constexpr int kHighway = RoadPub::kExpressHighway;
constexpr int kCity = RoadPub::kMainRoad;

// A real window to own the dialog, because Create is given a parent that must have a handle. The
// fixture holds it as a member, so it outlives the dialogs made on it.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 900, 700}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

// Cuts each character down to one char, which is right only within ASCII. The curve lines passed
// in are digits, points, blanks and slashes.
std::string Ascii(const wchar_t* text) {
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

// The two flags decide whether the curve gets a row and which icon it has. The design values are
// the same for each curve, so a cell that differs from them was changed by the test.
CgJk::CWanDaoData Curve(double start, double end, double radius, bool cg, bool jk) {
    CgJk::CWanDaoData c;
    c.m_dRadius = radius;
    c.m_dStartZh = start;
    c.m_dEndZh = end;
    c.m_bNeedCG = cg;
    c.m_bNeedJK = jk;
    // Values go in by position: slope as a fraction (0.04 is 4 %), control mode, two rates, two
    // lengths. The widening below is mode, class, width, two lengths. Changing the order of the
    // fields would shift these without an error wherever the types still convert.
    c.m_cgBaseData = {0.04, 0, 200, 250, 60, 70};
    c.m_jkBaseData = {0, 1, 0.8, 50, 55};
    return c;
}

class CgJkSetDlgTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        m_checkMessageBoxes = false;
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kDb));
        db.AllowShowCntErr(false);
        ASSERT_EQ(db.OpenAccess(kDb), 1);
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
    }
    // The dialog holds a pointer to db and has host as its parent, so it is destroyed first, while
    // they and the base fixture are still up.
    void TearDown() override {
        dlg.reset();
        KitTest::TearDown();
    }
    // Grade, database, stake code and curves are set before Create, because the tests read the
    // filled list straight after it. Calling this again replaces the dialog, so each case of a
    // loop starts with untouched records.
    void Open(int grade, std::initializer_list<CgJk::CWanDaoData> curves) {
        dlg = std::make_unique<CCgJkSetDlg>(&host);
        dlg->m_nGrade = grade;
        dlg->m_pAdo = &db;
        dlg->m_strStakeCode = L"K";
        for (const auto& c : curves)
            dlg->m_arrWanDao.Add(c);
        ASSERT_TRUE(dlg->Create(CCgJkSetDlg::IDD, &host));
    }
    CString Cell(int row, int column) { return dlg->m_list.GetItemText(row, column); }
    // Changes the text only and sends the dialog no end-of-edit notification, so no widening is
    // looked up. EndEdit is the way to get that.
    void SetCell(int row, int column, const wchar_t* text) { dlg->m_list.SetItemText(row, column, text); }
    // Sends the notification a list view gives its parent when a label edit ends, so the dialog's
    // own handler runs as it would for a user.
    void EndEdit(int row, int column, const wchar_t* text) {
        NMLVDISPINFO info{};
        info.hdr.hwndFrom = dlg->m_list.m_hWnd;
        info.hdr.idFrom = CCgJkSetDlg::IDC_LIST;
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.iItem = row;
        info.item.iSubItem = column;
        // pszText points to writable text, hence the copy. SendMessage returns only after the
        // handler has run, so the buffer lives long enough.
        std::wstring buffer = text;
        info.item.pszText = buffer.data();
        dlg->SendMessage(WM_NOTIFY, CCgJkSetDlg::IDC_LIST, reinterpret_cast<LPARAM>(&info));
    }
    static bool Shown(const std::wstring& text) {
        const auto lines = platform::Interaction::Instance().Transcript();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& l) { return l.find(text) != std::wstring::npos; });
    }
    // Members are destroyed in reverse order, so dlg has to stay declared after the host and the
    // database it uses.
    Host host;
    CAdoForDL db;
    std::unique_ptr<CCgJkSetDlg> dlg;
};

TEST_F(CgJkSetDlgTest, RowsOnlyForCurvesThatNeedSomething) {
    Open(kHighway, {Curve(100, 300, 250, true, false), Curve(400, 500, 3000, false, false),
                 Curve(600, 800, 400, false, true), Curve(900, 1000, 350, true, true)});
    ASSERT_EQ(dlg->m_list.GetItemCount(), 3);
    // The number column keeps the place among all curves, not among rows: the second curve needs
    // nothing, so the rows read 1, 3, 4. A row index is therefore not a curve index. Image 0
    // stands for superelevation only, 1 for widening only, 2 for the two together.
    const struct {
        int row;
        const wchar_t* number;
        int image;
    } rows[] = {{0, L"1", 0}, {1, L"3", 1}, {2, L"4", 2}};
    for (const auto& r : rows) {
        EXPECT_EQ(Cell(r.row, 0), CString(r.number));
        LVITEM item{};
        item.mask = LVIF_IMAGE;
        item.iItem = r.row;
        ASSERT_TRUE(dlg->m_list.GetItem(&item));
        EXPECT_EQ(item.iImage, r.image) << r.row;
    }
    // The cells show the record in the user's units and words: slope 0.04 becomes 4, control mode
    // 0 the rate text, class 1 the second class of a highway.
    EXPECT_EQ(Cell(0, 1), CString(L"250"));
    EXPECT_EQ(Cell(0, 2), CString(L"4"));
    EXPECT_EQ(Cell(0, 3), CString(L"超高渐变率"));
    EXPECT_EQ(Cell(0, 9), CString(L"二类"));
    EXPECT_EQ(Cell(0, 10), CString(L"0.8"));
    CStringArray headers;
    dlg->GetHeaders(headers);
    ASSERT_EQ(headers.GetSize(), 13);
    EXPECT_EQ(headers[9], CString(L"加宽类别"));
    // The headings follow the grade at the time of the call. The array still holds the first set
    // here, so a changed entry 9 also shows that GetHeaders replaces the contents instead of
    // adding to them.
    dlg->m_nGrade = RoadPub::kCityRamp;
    dlg->GetHeaders(headers);
    EXPECT_EQ(headers[9], CString(L"车型"));
}

// The Excel button shows the list in the spreadsheet and keeps it: the
// command line names the workbook, in the work folder, whose first row
// openpyxl reads as the list's headers and the rows below as its cells.
TEST_F(CgJkSetDlgTest, TheExcelButtonKeepsTheListsWorkbookAndNamesIt) {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    Open(kHighway, {Curve(100, 300, 250, true, false), Curve(600, 800, 400, false, true),
                    Curve(900, 1000, 350, true, true)});
    ASSERT_TRUE(KV::SetRegWorkDir(L"T:\\Work"));
    CString work;
    ASSERT_TRUE(KV::GetWorkDir(work));
    // Emptied first, so that a workbook name found afterwards comes from this click.
    acedClearCommandLineText();
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CCgJkSetDlg::IDC_EXCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(dlg->GetDlgItem(CCgJkSetDlg::IDC_EXCEL)->m_hWnd));
    const std::wstring kept = suitetest::SavedTableNamed(acedCommandLineText());
    ASSERT_FALSE(kept.empty()) << "the command line names the workbook";
    // A search backwards from position 0 can match only at the start, so this tests that the path
    // begins with the work folder.
    EXPECT_EQ(kept.rfind(work.GetString(), 0), 0u) << platform::WideToUtf8(kept);
    const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(python, kept);
    CStringArray headers;
    dlg->GetHeaders(headers);
    ASSERT_EQ(headers.GetSize(), 13);
    std::vector<std::wstring> titles;
    for (INT_PTR c = 0; c < headers.GetSize(); ++c) titles.emplace_back(headers[c].GetString());
    std::vector<std::vector<std::wstring>> rows(static_cast<std::size_t>(dlg->m_list.GetItemCount()));
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int c = 0; c < 13; ++c) rows[row].emplace_back(Cell(static_cast<int>(row), c).GetString());
    suitetest::ExpectXlsxSheetHoldsTable(sheet, titles, rows);
}

TEST_F(CgJkSetDlgTest, CellChecksAndTheirMessages) {
    // The values stand on either side of each limit: a slope of 20 passes and 20.001 does not, a
    // rate of 330 passes and 331 does not, a width of 50 passes and 50.001 does not. Zero is
    // refused for slopes, rates and lengths, but the first superelevation length counts only in
    // length mode, as the rates count only in rate mode.
    const struct {
        int column;
        const wchar_t* text;
        const wchar_t* mode;
        const wchar_t* message; // nullptr: passes
    } cases[] = {
        {2, L"20", L"超高渐变率", nullptr},
        {2, L"20.001", L"超高渐变率", L"超高横坡值不合适"},
        {2, L"0", L"超高渐变率", L"超高横坡值不合适"},
        {4, L"330", L"超高渐变率", nullptr},
        {4, L"331", L"超高渐变率", L"超高渐变率1不合适"},
        {5, L"0", L"超高渐变率", L"超高渐变率2不合适"},
        {4, L"331", L"超高缓和段", nullptr}, // rates are not checked by length
        {6, L"0", L"超高缓和段", L"超高缓和段1不合适"},
        {6, L"0", L"超高渐变率", nullptr},
        {10, L"50", L"超高渐变率", nullptr},
        {10, L"50.001", L"超高渐变率", L"加宽宽度不合适"},
        {11, L"0", L"超高渐变率", L"加宽缓和段1不合适"},
        {12, L"abc", L"超高渐变率", L"加宽缓和段2不合适"},
    };
    for (const auto& c : cases) {
        platform::Interaction::Instance().Reset();
        Open(kHighway, {Curve(100, 300, 250, true, true)});
        // The mode is set only as cell text: CheckCells picks the columns to check from what the
        // cell says, not from the record.
        SetCell(0, 3, c.mode);
        SetCell(0, c.column, c.text);
        if (c.message) Script(L"OK");
        EXPECT_EQ(dlg->CheckCells(), c.message == nullptr) << c.column << " " << std::wstring(c.text);
        if (c.message) {
            EXPECT_TRUE(Shown(c.message)) << c.message;
        }
    }
}

TEST_F(CgJkSetDlgTest, StoredValuesAreCheckedForRowlessCurvesToo) {
    Open(kHighway, {Curve(100, 300, 250, true, false)});
    EXPECT_TRUE(dlg->CheckCurveData());
    CgJk::CWanDaoData bad = Curve(400, 500, 3000, false, false);
    bad.m_bNeedJK = false;
    bad.m_bNeedCG = false;
    dlg->m_arrWanDao.Add(bad);
    EXPECT_TRUE(dlg->CheckCurveData());
    // CheckCurveData reads the records, so no cell needs to change for the result to turn. The
    // limit is the 20 % of the cells as a fraction: 0.20001 fails and 0.2 itself passes.
    dlg->m_arrWanDao[0].m_cgBaseData.m_superSlope = 0.20001;
    EXPECT_FALSE(dlg->CheckCurveData());
    dlg->m_arrWanDao[0].m_cgBaseData.m_superSlope = 0.2;
    EXPECT_TRUE(dlg->CheckCurveData());
}

TEST_F(CgJkSetDlgTest, CellsGoIntoTheRecordsByMode) {
    Open(kCity, {Curve(100, 300, 250, true, true)});
    SetCell(0, 2, L"4");
    SetCell(0, 3, L"超高缓和段");
    SetCell(0, 4, L"99");
    SetCell(0, 6, L"80");
    SetCell(0, 7, L"85");
    SetCell(0, 8, L"高次抛物线");
    SetCell(0, 9, L"铰接车");
    // Until this call the edits exist only as cell text. It turns percent into a fraction (4 to
    // 0.04) and the mode, curve and class texts into the codes checked below; 铰接车 is stored as 2.
    dlg->CellsToCurves();
    const CgJk::CWanDaoData& c = dlg->m_arrWanDao[0];
    EXPECT_DOUBLE_EQ(c.m_cgBaseData.m_superSlope, 0.04);
    EXPECT_EQ(c.m_cgBaseData.m_controlMode, 1);
    EXPECT_EQ(c.m_cgBaseData.m_gradient1, 200) << "rates are not copied by length";
    EXPECT_EQ(c.m_cgBaseData.m_superLength1, 80);
    EXPECT_EQ(c.m_cgBaseData.m_superLength2, 85);
    EXPECT_EQ(c.m_jkBaseData.m_widenMode, 1);
    EXPECT_EQ(c.m_jkBaseData.m_widenClass, 2);
    // Refills the cells from the records, so reading 4 again shows the whole way round: 4 to 0.04
    // to 4.
    dlg->FillCurveList();
    EXPECT_EQ(Cell(0, 2), CString(L"4"));
}

// The shipped city widening of a lane at 120 m (the range 150 to 100 m):
// 铰接车 0.75, 普通汽车 0.6, 小型汽车 0.32, for each lane: a road the owner
// tells no lanes of counts two, a four-lane road four.
TEST_F(CgJkSetDlgTest, ChoosingAClassLooksTheWideningUp) {
    Open(kCity, {Curve(100, 300, 120, true, true)});
    EndEdit(0, 9, L"铰接车");
    EXPECT_EQ(Cell(0, 9), CString(L"铰接车"));
    EXPECT_EQ(Cell(0, 10), CString(L"1.5"));
    EndEdit(0, 9, L"普通汽车");
    EXPECT_EQ(Cell(0, 10), CString(L"1.2"));
    EndEdit(0, 9, L"小型汽车");
    EXPECT_EQ(Cell(0, 10), CString(L"0.64"));
    // The lane count is asked for at each lookup, so a callback set after the dialog opened takes
    // effect with the next edit: 0.6 a lane times 4 is 2.4.
    dlg->m_curveLanes = [](const CgJk::CWanDaoData& curve) { return curve.m_dRadius == 120 ? 4 : 0; };
    EndEdit(0, 9, L"普通汽车");
    EXPECT_EQ(Cell(0, 10), CString(L"2.4"));
    ASSERT_NE(db.ExecuteSQL(L"DELETE FROM City_Widen WHERE Widen_Type = 1"), 0);
    // The cell still holds 2.4 from the 普通汽车 edit, so a failed lookup is seen to leave the width
    // alone instead of clearing it.
    EndEdit(0, 9, L"小型汽车"); // no row for code 1: the width stays
    EXPECT_EQ(Cell(0, 10), CString(L"2.4"));
}

// The interchange ramps widen by their own rows (City_Widen codes 4 to 6,
// Road_Widen 4 and 5), the roads by theirs (1 to 3): a copy of the shipped
// rules with ramp rows for 300 to 250 m, where the roads have none. At
// 280 m on a two-lane road: a city ramp's 普通汽车 0.25 m a lane, a highway
// ramp's 二类 0.5 m of two lanes; a road keeps the width it had.
TEST_F(CgJkSetDlgTest, AnInterchangeRampWidensByTheRampRows) {
    ASSERT_NE(db.ExecuteSQL(L"INSERT INTO City_Widen VALUES (5, 300, 250, 0.25)"), 0);
    ASSERT_NE(db.ExecuteSQL(L"INSERT INTO Road_Widen VALUES (5, 300, 250, 0.5)"), 0);
    const struct {
        int grade;
        const wchar_t* cls;
        const wchar_t* width;
    } cases[] = {
        {RoadPub::kCityRamp, L"普通汽车", L"0.5"},
        {RoadPub::kMainRoad, L"普通汽车", L"0.8"},
        {RoadPub::kHighwayRamp, L"二类", L"0.5"},
        {RoadPub::kExpressHighway, L"二类", L"0.8"},
    };
    for (const auto& c : cases) {
        Open(c.grade, {Curve(100, 300, 280, true, true)});
        EndEdit(0, 9, c.cls);
        EXPECT_EQ(Cell(0, 10), CString(c.width)) << c.grade;
    }
}

TEST_F(CgJkSetDlgTest, CurveDataFileWrittenAndReadBack) {
    Open(kHighway, {Curve(100, 300, 250, true, false), Curve(400, 500, 3000, false, false)});
    CStringArray lines;
    CCgJkSetDlg::BuildCurveFileLines(L"K", dlg->m_arrWanDao, dlg->m_chain, lines);
    ASSERT_EQ(lines.GetSize(), 3) << "the rowless curve has its line too";
    // The file begins with a heading line that carries the stake code, then has one line for each
    // curve. The fields are start, end, radius, the superelevation values with the slope in
    // percent (0.04 as 4.000), then the widening values.
    EXPECT_EQ(lines[0], CString(L"VORL40&K"));
    EXPECT_EQ(lines[1],
              CString(L"100 300 250.000 4.000 0 200.000 250.000 60.000 70.000 0 1 0.800 50.000 55.000"));

    Script(L"file T:\\P\\K.WD");
    ASSERT_TRUE(dlg->SaveCurveFile(L"K", dlg->m_arrWanDao, dlg->m_chain));
    ASSERT_TRUE(suitetest::NativeExists(L"T:\\P\\K.WD"));
    // Overwrites each column but the number, so that old cell text cannot pass for values read
    // back.
    for (int c = 1; c < 13; ++c)
        SetCell(0, c, L"9");
    Script(L"file T:\\P\\K.WD");
    dlg->OpenCurveFile();
    EXPECT_EQ(Cell(0, 1), CString(L"250"));
    EXPECT_EQ(Cell(0, 2), CString(L"4"));
    EXPECT_EQ(Cell(0, 3), CString(L"超高渐变率"));
    EXPECT_EQ(Cell(0, 9), CString(L"二类"));
    EXPECT_EQ(Cell(0, 10), CString(L"0.8"));
    EXPECT_EQ(Cell(0, 12), CString(L"55"));
}

TEST_F(CgJkSetDlgTest, FileLinesMatchByStakesAndPassOverTheRest) {
    // Stakes 0.9 m off at each end still match, while a start 1 m off does not. A line marked as a
    // comment is passed over, and so is one with its last field missing. The zero rates do not
    // stop the first line, whose control mode 1 works by length.
    const struct {
        const wchar_t* line;
        bool fills;
    } cases[] = {
        {L"100.9 299.1 250.000 2.500 1 0 0 60 70 1 2 1.5 40 45", true},
        {L"101 300 250.000 2.500 1 0 0 60 70 1 2 1.5 40 45", false},
        {L"// 100 300 250.000 2.500 1 0 0 60 70 1 2 1.5 40 45", false},
        {L"100 300 250.000 2.500 1 0 0 60 70 1 2 1.5 40", false},
    };
    for (const auto& c : cases) {
        Open(kHighway, {Curve(100, 300, 250, true, true)});
        // Binary mode keeps the line ends as written. The stream is a temporary, closed at the end
        // of this statement, so the file is complete before the dialog reads it.
        std::ofstream(suitetest::Native(L"T:\\P\\K.WD"), std::ios::binary) << "VORL40&K\r\n\r\n"
                                                                           << Ascii(c.line) << "\r\n";
        Script(L"file T:\\P\\K.WD");
        dlg->OpenCurveFile();
        EXPECT_EQ(Cell(0, 2) == L"2.5", c.fills) << std::wstring(c.line);
        if (c.fills) {
            EXPECT_EQ(Cell(0, 3), CString(L"超高缓和段"));
            EXPECT_EQ(Cell(0, 8), CString(L"高次抛物线"));
            EXPECT_EQ(Cell(0, 9), CString(L"三类"));
        }
    }
    // Two answers are queued: the path for the file choice, then OK for the message that the file
    // could not be read.
    Script(L"file T:\\P\\none.WD\nOK");
    dlg->OpenCurveFile();
    EXPECT_TRUE(Shown(L"读超高加宽弯道数据文件出错"));
    EXPECT_EQ(Cell(0, 2), CString(L"4")) << "the table stays as it was";
}

TEST_F(CgJkSetDlgTest, StakeCodesThatNameNoFileAreRefused) {
    Open(kHighway, {Curve(100, 300, 250, true, false)});
    // Separators, the parent folder and a control character are each refused. The script holds
    // only an OK for the message and no path, since the refusal comes before a file is asked for.
    for (const wchar_t* code : {L"a/b", L"a\\b", L"..", L"a\tb"}) {
        platform::Interaction::Instance().Reset();
        Script(L"OK");
        EXPECT_FALSE(dlg->SaveCurveFile(code, dlg->m_arrWanDao, dlg->m_chain)) << std::wstring(code);
        EXPECT_TRUE(Shown(L"不能用作文件名")) << std::wstring(code);
    }
    EXPECT_TRUE(CheckStakeCodeFileName(L"K1"));
}

TEST_F(CgJkSetDlgTest, AClickShowsTheCurveTip) {
    Open(kHighway, {Curve(100, 300, 250, true, false)});
    dlg->ShowCurveTip(0);
    EXPECT_TRUE(dlg->m_tip.IsActive());
    CString text;
    dlg->m_tip.GetText(text, &dlg->m_list, 1);
    EXPECT_EQ(text, dlg->m_arrWanDao[0].GetTipInfo());
    // The list has one row, so 5 is past its end: the call takes down the tip that the click
    // before had put up.
    dlg->ShowCurveTip(5);
    EXPECT_FALSE(dlg->m_tip.IsActive());
}

} // namespace

namespace {

TEST_F(CgJkSetDlgTest, TheListStretchesAndTheButtonsFollowTheBottom) {
    Open(kHighway, {Curve(100, 300, 250, true, false)});
    CRect list0, ok0, list1, ok1, client;
    dlg->m_list.GetWindowRect(&list0);
    dlg->GetDlgItem(IDOK)->GetWindowRect(&ok0);
    dlg->GetClientRect(&client);
    // The new size travels in the message while the window itself keeps its size, so the layout
    // has to work from the message. The list takes all the extra width and height. The button
    // moves by half the extra width, 50 of 100, and by the full 40 down, keeping its own size.
    dlg->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width() + 100, client.Height() + 40));
    dlg->m_list.GetWindowRect(&list1);
    dlg->GetDlgItem(IDOK)->GetWindowRect(&ok1);
    EXPECT_EQ(list1.Width() - list0.Width(), 100);
    EXPECT_EQ(list1.Height() - list0.Height(), 40);
    EXPECT_EQ(ok1.left - ok0.left, 50);
    EXPECT_EQ(ok1.top - ok0.top, 40);
    EXPECT_EQ(ok1.Width(), ok0.Width());
}

} // namespace
