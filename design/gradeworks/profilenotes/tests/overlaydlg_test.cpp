// The old-pavement overlay design: the dialog's rows, settings and life by
// the UI driver, and its profile drawn at a scripted point.
#include "gradetest.h"
#include "notetexts.h"

#include "gradeworks/profilenotes/overlaydlg.h"

#include "roadcore/frame/drawsettings.h"

#include "drafting/layerinfo.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acedcmd.h"
#include "ui/driver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using OverlayRows = std::vector<std::vector<std::wstring>>;

// The tests script this point as the sheet's insertion point, and expected positions are offsets
// from it. Stake 0 is expected 10 units to its right, so at 1:1000 stake 20 lies at 500000 + 10 +
// 20 = 500030.
constexpr double kOverlayX = 500000;
constexpr double kOverlayY = 3000000;

// Reads both columns of every row as text, top to bottom, so one comparison checks cell contents,
// row order and row count together.
OverlayRows OverlayTable(CKVListCtrl& list) {
    OverlayRows rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back({list.GetItemText(i, 0).GetString(), list.GetItemText(i, 1).GetString()});
    return rows;
}

// Replaces the whole list. Each row must hold two cells, stake then value, since both are indexed
// directly; an empty cell is passed as an empty string. No row is selected here, so tests that
// need a selection make it afterwards.
void SetOverlayTable(CKVListCtrl& list, const OverlayRows& rows) {
    list.DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The second cell goes to the index InsertItem returns, which is where the list really put
        // the row.
        const int row = list.InsertItem(static_cast<int>(i), rows[i][0].c_str());
        list.SetItemText(row, 1, rows[i][1].c_str());
    }
}

// Sets or clears the selected state row by row, so earlier selections go too. No index equals -1,
// so passing -1 clears the selection altogether.
void SelectOverlayRowOnly(CKVListCtrl& list, int row) {
    for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// Drives the one dialog reached through JlbqDlgInstance. The class declares its own Shown without
// arguments, which hides the base class's message check of the same name; the using declaration
// brings that one back, so both can be called here.
class OverlayDlgTest : public gradetest::GradeTest {
protected:
    // The dialog belongs to no fixture member and would outlive the test, so it is destroyed
    // first, while the base fixture is still set up.
    void TearDown() override {
        DestroyJlbqDlg();
        GradeTest::TearDown();
    }
    // Shows the dialog, or finds the one already shown, and returns it by reference. The reference
    // is good only until the dialog is closed or destroyed, so a test that does either must call
    // this again.
    CJlbqDlg& Shown() {
        ShowJlbqDlg();
        EXPECT_NE(JlbqDlgInstance(), nullptr);
        return *JlbqDlgInstance();
    }
    // Runs one driver step on the dialog. A failed step is reported with the driver's own text but
    // does not end the test, so later checks may fail as a consequence of it.
    static void Apply(CJlbqDlg& dialog, const std::wstring& script) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, script, &error)) << platform::WideToUtf8(error);
    }
    using GradeTest::Shown;
};

TEST_F(OverlayDlgTest, AddAppendsWithoutASelectionAndInsertsBeforeTheSelectedRow) {
    CJlbqDlg& dialog = Shown();
    SetOverlayTable(dialog.m_listOld, {{L"0", L"10"}, {L"20", L"11"}, {L"40", L"12"}});
    // With no row selected, Add has no place to insert before and must append the blank row at the
    // end.
    SelectOverlayRowOnly(dialog.m_listOld, -1);
    Apply(dialog, step::Click(CJlbqDlg::IDC_OLD_ADD));
    EXPECT_EQ(OverlayTable(dialog.m_listOld),
              (OverlayRows{{L"0", L"10"}, {L"20", L"11"}, {L"40", L"12"}, {L"", L""}}));
    ASSERT_NE(dialog.m_listOld.GetEditWnd(), nullptr) << "the editor opens on the new row's stake";
    // Ends the cell edit before the test goes on to the other list.
    dialog.m_listOld.EndEdit();
    SetOverlayTable(dialog.m_listNew, {{L"0", L"5"}, {L"20", L"6"}, {L"40", L"7"}});
    // Row 2 is stake 40. The blank row must take index 2 and push stake 40 down to index 3.
    SelectOverlayRowOnly(dialog.m_listNew, 2);
    Apply(dialog, step::Click(CJlbqDlg::IDC_NEW_ADD));
    EXPECT_EQ(OverlayTable(dialog.m_listNew), (OverlayRows{{L"0", L"5"}, {L"20", L"6"}, {L"", L""}, {L"40", L"7"}}));
}

TEST_F(OverlayDlgTest, DeletingTheLastRowSelectsTheNewLastAndTheOnlyRowLeavesNone) {
    CJlbqDlg& dialog = Shown();
    SetOverlayTable(dialog.m_listOld, {{L"0", L"10"}, {L"20", L"11"}, {L"40", L"12"}});
    // Row 2 is the last of three. Once it is gone the selection must move to index 1, so a further
    // click on Delete would have a row to act on.
    SelectOverlayRowOnly(dialog.m_listOld, 2);
    Apply(dialog, step::Click(CJlbqDlg::IDC_OLD_DEL));
    EXPECT_EQ(OverlayTable(dialog.m_listOld), (OverlayRows{{L"0", L"10"}, {L"20", L"11"}}));
    EXPECT_EQ(dialog.m_listOld.GetNextItem(-1, LVNI_SELECTED), 1);
    // Refilling the list leaves it without a selection, which the next click relies on: Delete
    // must then keep the single row.
    SetOverlayTable(dialog.m_listNew, {{L"0", L"5"}});
    Apply(dialog, step::Click(CJlbqDlg::IDC_NEW_DEL));
    EXPECT_EQ(dialog.m_listNew.GetItemCount(), 1) << "nothing selected: nothing deleted";
    SelectOverlayRowOnly(dialog.m_listNew, 0);
    Apply(dialog, step::Click(CJlbqDlg::IDC_NEW_DEL));
    EXPECT_EQ(dialog.m_listNew.GetItemCount(), 0);
    EXPECT_EQ(dialog.m_listNew.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(OverlayDlgTest, OnlyTheStakeColumnsHeaderSortsAndEqualStakesKeepTheirOrder) {
    CJlbqDlg& dialog = Shown();
    // Stake 0 occurs twice, with 12 before 11, so a sort that is not stable or that also compares
    // values would swap them. The value "a" shows that the second column need not hold numbers.
    const OverlayRows rows = {{L"40", L"9"}, {L"0", L"12"}, {L"20", L"a"}, {L"0", L"11"}};
    for (CKVListCtrl* list : {&dialog.m_listOld, &dialog.m_listNew}) {
        SetOverlayTable(*list, rows);
        // Builds the notification that a click on a column header sends to the list's parent. The
        // handler is found by control id and code, so both must match the list under test;
        // iSubItem names the column.
        NMLISTVIEW click{};
        click.hdr.hwndFrom = list->GetSafeHwnd();
        click.hdr.idFrom = static_cast<UINT_PTR>(list->GetDlgCtrlID());
        click.hdr.code = LVN_COLUMNCLICK;
        click.iSubItem = 1;
        dialog.SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ(OverlayTable(*list), rows) << "the second column reorders nothing";
        click.iSubItem = 0;
        dialog.SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ(OverlayTable(*list), (OverlayRows{{L"0", L"12"}, {L"0", L"11"}, {L"20", L"a"}, {L"40", L"9"}}));
        // The last row is now stake 40, which was inserted first. Its item data must equal its new
        // index 3.
        EXPECT_EQ(list->GetItemData(3), 3u);
    }
}

TEST_F(OverlayDlgTest, EachSettingMustReadAsAPositiveWholeNumber) {
    // Each entry spoils at most one setting and leaves the others at their defaults. The fractions
    // show where the limit lies: 0.5 and 0.9 are refused, while 2.5 passes, although the message
    // speaks of a whole number.
    const struct {
        int id;
        const wchar_t* text;
        const wchar_t* message; // null: passes
    } rows[] = {
        {CJlbqDlg::IDC_HEADER_TEXT_HEIGHT, L"0.5", L"表头字高必须为正整数！"},
        {CJlbqDlg::IDC_HEADER_TEXT_HEIGHT, L"2.5", nullptr},
        {CJlbqDlg::IDC_ROW_HEIGHT, L"0", L"表栏高度必须为正整数！"},
        {CJlbqDlg::IDC_HORZ_SCALE, L"0", L"横向比例必须为正整数！"},
        {CJlbqDlg::IDC_VERT_SCALE, L"0", L"纵向比例必须为正整数！"},
        {CJlbqDlg::IDC_RULER_BASE, L"0", L"标尺基点高必须为正整数！"},
        {CJlbqDlg::IDC_RULER_HEIGHT, L"0.9", L"标尺总高必须为正整数！"},
        {CJlbqDlg::IDC_STAKE_INTERVAL, L"0", L"整栏间隔必须为正整数！"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // A new dialog for each entry brings the defaults back; otherwise the bad value of the
        // entry before would still be there and could be reported first.
        DestroyJlbqDlg();
        CJlbqDlg& dialog = Shown();
        Apply(dialog, step::Set(row.id, row.text));
        // Marks the end of the transcript so far, so messages from earlier entries are not counted
        // for this one.
        const size_t before = TranscriptSize();
        // The answer to the message box must be queued before validation runs. Passing entries
        // queue nothing, as no box is expected.
        if (row.message != nullptr) Script(L"OK");
        EXPECT_EQ(dialog.ValidateSettings(), row.message == nullptr);
        if (row.message != nullptr) {
            EXPECT_TRUE(Shown(row.message, before));
            // Counts how many of the table's messages appeared since the mark. The result must be
            // 1: the expected message and no other.
            EXPECT_EQ(std::count_if(std::begin(rows), std::end(rows),
                                    [&](const auto& r) { return r.message && Shown(r.message, before); }),
                      1)
                << "only the first failing setting speaks";
        }
    }
    // The dialog of the last entry is still alive here. Its refused "0" stays in the member and is
    // not replaced by the default of 20.
    EXPECT_EQ(JlbqDlgInstance()->m_strStakeInterval, CString(L"0"));
}

TEST_F(OverlayDlgTest, ASettingThatIsNoNumberIsRefusedWithItsEditFocusedAndTheDialogOpen) {
    // The reads flag says whether the text counts as a number. Exponent notation such as 1e2 does;
    // an empty text and one with two decimal points do not.
    const struct {
        const wchar_t* text;
        bool reads;
    } rows[] = {{L"abc", false}, {L"", false}, {L"1.2.3", false}, {L"1e2", true}, {L"12", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.text));
        DestroyJlbqDlg();
        CJlbqDlg& dialog = Shown();
        Apply(dialog, step::Set(CJlbqDlg::IDC_RULER_HEIGHT, row.text));
        const size_t before = TranscriptSize();
        if (!row.reads) Script(L"OK");
        EXPECT_EQ(dialog.ValidateSettings(), row.reads);
        // Checks both directions: the message must appear for unreadable text and must be absent
        // for readable text.
        EXPECT_EQ(Shown(L"Please enter a number.", before), !row.reads);
        EXPECT_EQ(JlbqDlgInstance(), &dialog) << "the dialog stays";
        // The focus must be on the edit that was refused, so the user can correct it at once.
        if (!row.reads) EXPECT_EQ(::GetFocus(), dialog.GetDlgItem(CJlbqDlg::IDC_RULER_HEIGHT)->GetSafeHwnd());
    }
}

TEST_F(OverlayDlgTest, ShowingTwiceShowsOneWindowAndAClosedOneComesBackWithDefaults) {
    CJlbqDlg& first = Shown();
    const HWND window = first.GetSafeHwnd();
    // The row and the scale of 500 differ from a new dialog's state, so they show below whether
    // the dialog was kept or built anew.
    SetOverlayTable(first.m_listOld, {{L"0", L"10"}});
    Apply(first, step::Set(CJlbqDlg::IDC_HORZ_SCALE, L"500"));
    // Showing again must keep the object, its window and its one row, not build a second dialog.
    ShowJlbqDlg();
    ASSERT_EQ(JlbqDlgInstance(), &first);
    EXPECT_EQ(first.GetSafeHwnd(), window);
    EXPECT_EQ(first.m_listOld.GetItemCount(), 1);
    // SendMessage returns after the close has been handled, and the dialog object is gone by then.
    // The reference named first must not be used below this line.
    first.SendMessage(WM_CLOSE);
    EXPECT_EQ(JlbqDlgInstance(), nullptr) << "the closed window takes its dialog with it";
    CJlbqDlg& again = Shown();
    EXPECT_EQ(again.m_listOld.GetItemCount(), 0);
    // Copies the controls into the members, so the defaults checked next are those the controls
    // really hold and not just the members' initial values.
    again.UpdateData(TRUE);
    EXPECT_EQ(again.m_strHorzScale, CString(L"1000"));
    EXPECT_EQ(again.m_strHeaderTextHeight, CString(L"6"));
    CString shown;
    again.GetDlgItemText(CJlbqDlg::IDC_STAKE_INTERVAL, shown);
    EXPECT_EQ(shown, CString(L"20"));
}

TEST_F(OverlayDlgTest, AFileFailingAtInitialisationLeavesMinusOneAndClosesTheDialog) {
    // One line is separated by a comma and the other by a blank; both must arrive as rows of two
    // cells.
    suitetest::WriteText(L"T:\\Prj\\a.bqn", L"0,5\r\n100 6\r\n");
    CJlbqDlg loaded;
    // The flag and the path must be set before Create, because the dialog is initialised, and the
    // file read, during that call.
    loaded.m_bOpenNewAtInit = true;
    loaded.m_pszNewPath = L"T:\\Prj\\a.bqn";
    ASSERT_TRUE(loaded.Create(CJlbqDlg::IDD, nullptr));
    EXPECT_EQ(loaded.m_nNewOpenResult, 0);
    EXPECT_EQ(OverlayTable(loaded.m_listNew), (OverlayRows{{L"0", L"5"}, {L"100", L"6"}}));
    loaded.DestroyWindow();

    CJlbqDlg failed;
    // This path names a file the test has not written, so opening it during initialisation must
    // fail and leave -1.
    failed.m_bOpenOldAtInit = true;
    failed.m_pszOldPath = L"T:\\Prj\\无.bqo";
    failed.Create(CJlbqDlg::IDD, nullptr);
    EXPECT_EQ(failed.m_nOldOpenResult, -1);
    // Messages are pumped before the window is checked, so a close that was posted during
    // initialisation has been carried out by then.
    ui::PumpMessages();
    EXPECT_EQ(failed.GetSafeHwnd(), nullptr);
}

// The overlay drawn in the drawing at a scripted point.
class OverlayDrawTest : public OverlayDlgTest {
protected:
    // Adds the three layers that Ready names in the dialog, since a sheet with a missing layer is
    // not drawn. The expected elevations, such as 10.050, carry three decimals, in line with the
    // precision set here.
    void SetUp() override {
        OverlayDlgTest::SetUp();
        for (const wchar_t* layer : {L"pp-jlbq-comm", L"pp-jlbq-sjx", L"pp-jlbq-zrx"}) AddLayer(layer);
        StakeSettings(20);
        ASSERT_TRUE(DL::SetDimPrec(3));
    }
    // Shows the dialog and fills in the layers and both tables. If the dialog is already open it
    // is reused, so a setting changed in an earlier pass of a loop stays until it is set again.
    CJlbqDlg& Ready(const OverlayRows& existing, const OverlayRows& thickness) {
        CJlbqDlg& dialog = Shown();
        dialog.m_strLayerComm = L"pp-jlbq-comm";
        dialog.m_strLayerSjx = L"pp-jlbq-sjx";
        dialog.m_strLayerZrx = L"pp-jlbq-zrx";
        SetOverlayTable(dialog.m_listOld, existing);
        SetOverlayTable(dialog.m_listNew, thickness);
        return dialog;
    }
    // Queues the point before OnDraw, which asks for it. A test that also expects a message box
    // must script both answers itself and call OnDraw directly.
    void Draw(CJlbqDlg& dialog, double x = kOverlayX, double y = kOverlayY) {
        Script(std::to_wstring(x) + L"," + std::to_wstring(y));
        dialog.OnDraw();
    }
    using TextAt = notetest::TextAt;
    // This member hides the free function of the same name, so the call has to be qualified.
    std::vector<TextAt> Texts() { return notetest::Texts(Db()); }
    // Matches the whole text, so "0.050" does not find "10.050". The order of the drawing is kept.
    std::vector<TextAt> TextsOf(const std::wstring& wanted) {
        std::vector<TextAt> found;
        for (const TextAt& text : Texts())
            if (text.text == wanted) found.push_back(text);
        return found;
    }
    std::vector<double> PolylineWidths() {
        std::vector<double> widths;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            double w = 0;
            line.getConstantWidth(w);
            widths.push_back(w);
        });
        return widths;
    }
    // Ruler ticks: lines of one text height ending at the ruler.
    size_t Ticks(double x0) {
        // Counts exactly horizontal lines that start 2.5 left of x0 and end on it: for x0 =
        // 500000, from 499997.5 to 500000. The tolerance of 1e-9 is still wider than the spacing
        // of doubles at that size.
        size_t ticks = 0;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            if (std::fabs(line.startPoint().x - (x0 - 2.5)) < 1e-9 && std::fabs(line.endPoint().x - x0) < 1e-9 &&
                line.startPoint().y == line.endPoint().y)
                ++ticks;
        });
        return ticks;
    }
};

// The road rises 1 m over 100 m. With the 5 cm overlay the design runs from 10.050 to 11.050,
// again 1 m over 100 m, which gives the grade of 10‰.
const OverlayRows kOverlayExisting = {{L"0", L"10.000"}, {L"100", L"11.000"}};
const OverlayRows kOverlayFive = {{L"0", L"5"}, {L"100", L"5"}};

TEST_F(OverlayDrawTest, ThePartsExampleGivesItsGradeElevationsAndWholeStakeValues) {
    CJlbqDlg& dialog = Ready(kOverlayExisting, kOverlayFive);
    Draw(dialog);
    EXPECT_EQ(dialog.m_ptBase, AcGePoint3d(kOverlayX, kOverlayY, 0));
    const std::vector<TextAt> grade = TextsOf(L"10‰");
    ASSERT_EQ(grade.size(), 1u);
    // A rising segment: the grade at a quarter, 100 m at 1:1000 long.
    EXPECT_NEAR(grade[0].at.x, kOverlayX + 10 + 25, 1e-9);
    EXPECT_EQ(TextsOf(L"100m").size(), 1u);
    EXPECT_EQ(TextsOf(L"10.050").size(), 1u);
    EXPECT_EQ(TextsOf(L"11.050").size(), 1u);
    // At stake 20 the existing road is at 10 + 20 × 0.01 = 10.200 and the design at 10.250, a
    // difference of 0.050. All three texts must stand at x = 500030; the same texts elsewhere are
    // not counted.
    const double x20 = kOverlayX + 10 + 20;
    for (const wchar_t* text : {L"0.050", L"10.250", L"10.200"}) {
        const auto at20 = [&](const TextAt& t) { return std::fabs(t.at.x - x20) < 1e-9; };
        const std::vector<TextAt> found = TextsOf(text);
        EXPECT_EQ(std::count_if(found.begin(), found.end(), at20), 1) << platform::WideToUtf8(text);
    }
    const auto design = suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"pp-jlbq-sjx"));
    EXPECT_EQ(design.size(), 3u) << "one segment and a mark at each design point";
}

// A segment's length label is the road's length in metres at every
// horizontal scale; only its place follows the drawn length (a quarter of it
// from the segment's end for a rising grade).
TEST_F(OverlayDrawTest, ALengthLabelIsTheRoadsLengthAtEveryHorizontalScale) {
    // The factor is 1000 divided by the scale: at 1:500 a metre is drawn 2 units long, at 1:2000
    // half a unit.
    const struct {
        const wchar_t* scale;
        double drawnPerMetre; // on the 1:1000 drawing
    } rows[] = {{L"1000", 1}, {L"500", 2}, {L"2000", 0.5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.scale));
        // The extra point at stake 20 splits the road into 20 m and 80 m, so the second label also
        // depends on where its segment starts. At 1:500 the labels stand 10 + 0.75 × 40 = 40 and
        // 10 + (20 + 60) × 2 = 170 units from the insertion point.
        CJlbqDlg& dialog = Ready(kOverlayExisting, {{L"0", L"5"}, {L"20", L"5"}, {L"100", L"5"}});
        Apply(dialog, step::Set(CJlbqDlg::IDC_HORZ_SCALE, row.scale));
        Draw(dialog);
        // One label of each length also means that the sheet from the previous scale was erased,
        // since all passes draw in the same database.
        const std::vector<TextAt> twenty = TextsOf(L"20m"), eighty = TextsOf(L"80m");
        ASSERT_EQ(twenty.size(), 1u);
        ASSERT_EQ(eighty.size(), 1u);
        EXPECT_NEAR(twenty[0].at.x, kOverlayX + 10 + 0.75 * 20 * row.drawnPerMetre, 1e-9);
        EXPECT_NEAR(eighty[0].at.x, kOverlayX + 10 + (20 + 0.75 * 80) * row.drawnPerMetre, 1e-9);
    }
}

TEST_F(OverlayDrawTest, AFractionalHeaderHeightIsDrawnWithItsFractionAndANegativeThicknessBelow) {
    // The end values differ, so "0.050" and "0.000" each occur once and can be traced to their
    // stakes.
    CJlbqDlg& dialog = Ready(kOverlayExisting, {{L"0", L"-5"}, {L"100", L"0"}});
    Apply(dialog, step::Set(CJlbqDlg::IDC_HEADER_TEXT_HEIGHT, L"2.5"));
    Draw(dialog);
    // Starts at 0, so the check also fails if the caption is not found.
    double height = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        if (std::wstring(text.textStringConst()) == L"坡度距离") height = text.height();
    });
    EXPECT_DOUBLE_EQ(height, 2.5);
    // 5 cm below at stake 0 in the "比原地面低" row, 0 above at stake 100.
    const std::vector<TextAt> below = TextsOf(L"0.050");
    ASSERT_EQ(below.size(), 1u);
    // With rows 15 high this is 46.875 below the insertion point. The zero checked next is 35.625
    // below it, so a thickness of exactly 0 goes into the row for values above the old road.
    EXPECT_NEAR(below[0].at.y, kOverlayY - 3.125 * 15, 1e-9);
    const std::vector<TextAt> zero = TextsOf(L"0.000");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_NEAR(zero[0].at.y, kOverlayY - 2.375 * 15, 1e-9);
}

TEST_F(OverlayDrawTest, TheRulersBarsTicksAndLabelsFollowItsHeight) {
    // A ruler of 10 has 10 bars and 11 ticks, one more tick than bars. At 10.5 the part left over
    // adds a bar and a tick of its own: 11 and 12.
    const struct {
        const wchar_t* height;
        size_t bars, ticks;
    } rows[] = {{L"10", 10, 11}, {L"10.5", 11, 12}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.height));
        CJlbqDlg& dialog = Ready(kOverlayExisting, kOverlayFive);
        Apply(dialog, step::Set(CJlbqDlg::IDC_RULER_HEIGHT, row.height));
        Draw(dialog);
        const std::vector<double> widths = PolylineWidths();
        // The bars are recognised by their constant width of 0.5, which no other polyline of the
        // sheet may have if the count is to hold.
        EXPECT_EQ(std::count(widths.begin(), widths.end(), 0.5), static_cast<long>(row.bars));
        EXPECT_EQ(Ticks(kOverlayX), row.ticks);
        // A label may be written with or without a leading blank; the two forms together must
        // occur once for each number from 10 to 20.
        for (int label = 10; label <= 20; ++label)
            EXPECT_EQ(TextsOf(std::to_wstring(label)).size() + TextsOf(L" " + std::to_wstring(label)).size(), 1u)
                << label;
        // The ruler of 10.5 has a twelfth tick, but no label 21 goes with it.
        EXPECT_TRUE(TextsOf(L" 21").empty());
    }
}

TEST_F(OverlayDrawTest, AFlatGradeFallsAndShowsZeroAtThreeQuarters) {
    // Both ends lie at 10 with the same overlay, so the grade is 0. It is treated as falling: the
    // label stands at three quarters, 10 + 75 = 85 from the insertion point.
    CJlbqDlg& dialog = Ready({{L"0", L"10"}, {L"100", L"10"}}, kOverlayFive);
    Draw(dialog);
    const std::vector<TextAt> grade = TextsOf(L"0‰");
    ASSERT_EQ(grade.size(), 1u);
    EXPECT_NEAR(grade[0].at.x, kOverlayX + 10 + 75, 1e-9);
    size_t falling = 0;
    // The falling diagonal runs from the top left to the bottom right of its cell, which is 100
    // wide and 15 high. The points are compared as wholes, and exactly one such line is allowed.
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (line.startPoint() == AcGePoint3d(kOverlayX + 10, kOverlayY, 0) &&
            line.endPoint() == AcGePoint3d(kOverlayX + 110, kOverlayY - 15, 0))
            ++falling;
    });
    EXPECT_EQ(falling, 1u);
}

TEST_F(OverlayDrawTest, AThicknessPointAtAWholeStakeSuppressesItsSecondLabel) {
    CJlbqDlg& dialog = Ready(kOverlayExisting, {{L"0", L"5"}, {L"50", L"5"}, {L"100", L"5"}});
    Draw(dialog);
    const double x50 = kOverlayX + 10 + 50;
    // The design at stake 50 is 10.5 + 0.05 = 10.550. Stake 50 is also a thickness point, and the
    // label must not be written there twice.
    const std::vector<TextAt> design = TextsOf(L"10.550");
    EXPECT_EQ(std::count_if(design.begin(), design.end(), [&](const TextAt& t) { return std::fabs(t.at.x - x50) < 1e-9; }),
              1);
}

TEST_F(OverlayDrawTest, ASecondDrawingLeavesOneSheet) {
    CJlbqDlg& dialog = Ready(kOverlayExisting, kOverlayFive);
    Draw(dialog);
    const size_t once = suitetest::Entities(Db()).size();
    // The shift of 1000 is much wider than the 100 units of drawn road, so texts of the old sheet
    // can be told from the new ones by x alone.
    Draw(dialog, kOverlayX + 1000, kOverlayY + 500);
    EXPECT_EQ(suitetest::Entities(Db()).size(), once);
    // The limit of 900 leaves 100 units for texts that stand to the left of the new insertion
    // point.
    for (const TextAt& text : Texts()) EXPECT_GT(text.at.x, kOverlayX + 900) << platform::WideToUtf8(text.text);
}

TEST_F(OverlayDrawTest, TwoThicknessPointsAtOneStakeDrawTheirLinesWithoutTexts) {
    // Stake 50 has two thicknesses, so the middle segment runs from 50 to 50, a step of 5 cm over
    // no length.
    CJlbqDlg& dialog = Ready(kOverlayExisting, {{L"0", L"5"}, {L"50", L"5"}, {L"50", L"10"}, {L"100", L"5"}});
    Draw(dialog);
    // Four points give three segments, the one without length included, and four marks.
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"pp-jlbq-sjx")).size(), 3u + 4u);
    std::vector<std::wstring> lengths;
    for (const TextAt& text : Texts())
        if (!text.text.empty() && text.text.back() == L'm') lengths.push_back(text.text);
    // Only the two 50 m segments carry a length; no "0m" appears for the step.
    EXPECT_EQ(lengths, (std::vector<std::wstring>{L"50m", L"50m"}));
}

TEST_F(OverlayDrawTest, TooFewPointsOrARunningCommandDrawNothing) {
    // Only the first row has both a stake and a value, which leaves one usable point where two are
    // needed.
    CJlbqDlg& dialog = Ready({{L"0", L"10"}, {L"50", L""}, {L"", L"12"}}, kOverlayFive);
    // The first line answers the request for a point, the second the message box.
    Script(L"500000,3000000\nOK");
    dialog.OnDraw();
    EXPECT_TRUE(Shown(L"原有路面高程少于2个，无法进行绘制。"));
    EXPECT_EQ(OverlayTable(dialog.m_listOld), (OverlayRows{{L"0", L"10"}, {L"50", L""}})) << "the row without stake goes";
    EXPECT_TRUE(suitetest::Entities(Db()).empty());

    // Complete rows are put back, so the running command is the only thing left to stop the
    // drawing.
    SetOverlayTable(dialog.m_listOld, kOverlayExisting);
    // OnDraw is called from inside a command to make one active. The lambda captures nothing and
    // so fetches the dialog through JlbqDlgInstance.
    acedRegCmds->addCommand(L"OVERLAYTEST", L"OVERLAYRUN", L"OVERLAYRUN", 0, [] { JlbqDlgInstance()->OnDraw(); });
    EXPECT_EQ(acedRunCommand(L"OVERLAYRUN"), RTNORM);
    // Removes the test's command, so it does not stay registered for later tests.
    acedRegCmds->removeGroup(L"OVERLAYTEST");
    EXPECT_NE(Printed().find(L"\n 请结束当前命令再进行绘制!"), std::wstring::npos) << platform::WideToUtf8(Printed());
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

// A sheet one of whose layers the drawing lacks (the standard could not
// give it when the dialog opened) is told and not drawn, and the sheet drawn
// before stays.
TEST_F(OverlayDrawTest, ALayerTheDrawingLacksIsToldAndNothingIsErasedOrDrawn) {
    CJlbqDlg& dialog = Ready(kOverlayExisting, kOverlayFive);
    Draw(dialog);
    const std::vector<AcDbObjectId> drawn = suitetest::Entities(Db());
    ASSERT_FALSE(drawn.empty());
    // Takes each layer member in turn, so the check is shown to cover all three layers and not
    // just the first.
    for (CString CJlbqDlg::*member : {&CJlbqDlg::m_strLayerComm, &CJlbqDlg::m_strLayerSjx, &CJlbqDlg::m_strLayerZrx}) {
        // Put back at the end of the pass, so only one layer is missing at a time.
        const CString kept = dialog.*member;
        dialog.*member = L"pp-jlbq-gone";
        Script(std::to_wstring(kOverlayX + 1000) + L"," + std::to_wstring(kOverlayY) + L"\nOK");
        dialog.OnDraw();
        EXPECT_TRUE(Shown(L"图层pp-jlbq-gone不存在，无法进行绘制。"));
        // The object ids are compared, not just their number: a sheet erased and drawn again would
        // have new ids.
        EXPECT_EQ(suitetest::Entities(Db()), drawn) << "the first sheet kept, no second one";
        // The missing layer must not be created as a side effect.
        EXPECT_FALSE(layerInfo(L"pp-jlbq-gone").IsExist());
        dialog.*member = kept;
    }
}

} // namespace
