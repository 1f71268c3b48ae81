// The soil replacement layer thickness dialog through the UI driver: width
// rows stored as strips and checked, the segment checks, the board widths of
// a standard section, the save with its path, project entry and dynamic
// update.
#include "sectionwork/soils/thicknessnewdlg.h"

#include "roadstore/dltools.h"
#include "roadstore/hthnfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/sheetarray.h"
#include "roadstore/stkcd.h"
#include "roadtest/projecttest.h"

#include "opendriver.h"

#include "roadstore/htmlview.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using NewThickDlg = CThicknessNewDlg;
using WidthRow = std::array<const wchar_t*, 3>;

// Tests the layer thickness dialog from its input records to the file it saves. A test fills the
// dialog with ForRoad, sets onOpen, and calls DoModal, during which the callback clicks and edits;
// afterwards it reads the file back with Saved. Refusals appear in a shared balloon tip, questions
// and file choosers take queued answers, and updates are counted against the number pending at the
// start. These three are shared between tests, so SetUp, TearDown and the loops over cases reset
// them. The free helpers build segments and turn rows and strips into values that compare
// directly.
HDM::CHthnData ThicknessSegment(double start, double end, bool byRange = true, double thick = 0.5) {
    HDM::CHthnData record;
    record.m_dStartStake = start;
    record.m_dEndStake = end;
    record.m_bUniform = byRange;
    record.m_dThick = thick;
    return record;
}

// Writes the cell texts straight into the list, past the cell editor, so words and overlaps reach
// the check made on ok unaltered.
void PutWidthRows(NewThickDlg& dialog, std::initializer_list<WidthRow> rows) {
    dialog.m_listRows.DeleteAllItems();
    for (const WidthRow& r : rows) {
        const int row = dialog.m_listRows.InsertItem(dialog.m_listRows.GetItemCount(), r[0]);
        dialog.m_listRows.SetItemText(row, NewThickDlg::kRowEnd, r[1]);
        dialog.m_listRows.SetItemText(row, NewThickDlg::kRowThick, r[2]);
    }
}

// Joins the three cells of a row with blanks, so a row from 4 to 6 of 0.3 reads "4 6 0.3" and a
// whole list compares in one expectation.
std::vector<std::wstring> WidthRows(const NewThickDlg& dialog) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < dialog.m_listRows.GetItemCount(); ++i) {
        std::wstring row;
        for (int c = 0; c < 3; ++c)
            row += (c ? L" " : L"") + std::wstring(dialog.m_listRows.GetItemText(i, c).GetString());
        rows.push_back(row);
    }
    return rows;
}

// Pairs of width and thickness compare exactly, without a tolerance. The widths used in the cases,
// such as 6 - 4 = 2, come out exact in floating point.
std::vector<std::pair<double, double>> Strips(const HDM::CDistHighArray& strips) {
    std::vector<std::pair<double, double>> out;
    for (INT_PTR i = 0; i < strips.GetSize(); ++i)
        out.emplace_back(strips[i].m_dDist, strips[i].m_dHigh);
    return out;
}

class ThicknessNewDlgTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        platform::Interaction::Instance().Reset();
        // Must be set before a test calls DoModal, because the driver is what runs onOpen in the
        // open dialog.
        ui::SetDriver(&m_driver);
        CStringArray roads;
        roads.Add(L"K");
        roads.Add(L"路");
        WriteRoads(roads);
        // Taken last, so the tests can expect m_pending or m_pending + 1 whatever was already
        // waiting.
        m_pending = CDynUpdate::PendingCount();
    }
    void TearDown() override {
        // Runs the updates a test has queued, while its project still exists, until none is left;
        // otherwise they would carry over into the next test.
        while (CDynUpdate::RunPending()) {
        }
        DL::HideToolTip();
        ui::SetDriver(nullptr);
        DL::DisConnectkv_stkcd();
        ProjectTest::TearDown();
    }
    // A dialog of road K from 0 to 500 with the records and the path.
    void ForRoad(NewThickDlg& dialog, std::initializer_list<HDM::CHthnData> records,
                 const wchar_t* path = L"T:\\Prj\\K.hthn") {
        // The range comes first and old records are cleared before new ones go in, so nothing
        // depends on what the dialog held.
        dialog.SetStakeRange(0, 500);
        dialog.ClearThicknessData();
        HDM::CHthnDataArray list;
        for (const HDM::CHthnData& r : records)
            list.Add(r);
        // With no records the setter is not called at all. The dialog then builds its own first
        // segment from the range, which the test of a save without a path relies on.
        if (!list.IsEmpty()) dialog.SetThicknessData(list);
        dialog.m_strStakeCode = L"K";
        dialog.m_strPath = path;
    }
    static void Apply(NewThickDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << error;
    }
    // An empty text when no balloon is up, so Shows is false then instead of finding the text of a
    // balloon already hidden.
    static std::wstring Tip() {
        return DL::BalloonToolTip().IsShown() ? std::wstring(DL::BalloonToolTip().ShownText().GetString())
                                              : std::wstring();
    }
    static bool Shows(const wchar_t* text) { return Tip().find(text) != std::wstring::npos; }
    static int SelectedSegment(const NewThickDlg& dialog) {
        POSITION pos = dialog.m_listSegments.GetFirstSelectedItemPosition();
        return pos ? dialog.m_listSegments.GetNextSelectedItem(pos) : -1;
    }
    // False both when the file is missing and when it cannot be read. The existence test comes
    // first, so a missing file never reaches the reader.
    static bool Saved(HDM::CHthnDataArray& records, const wchar_t* path = L"T:\\Prj\\K.hthn") {
        CString error;
        return std::filesystem::exists(Native(path)) && HDM::ReadHthnFile(path, records, nullptr, error);
    }
    sectionworktest::OnOpenDriver<NewThickDlg> m_driver;
    int m_pending = 0;
};

TEST_F(ThicknessNewDlgTest, WidthRowsAreStoredAsStripsAndTheirFaultsNameTheRows) {
    // The overlap 0 to 3 and 2 to 6 turns into strips of width 3, -1 and 4. The check stops at the
    // -1 with one thickness strip counted, so it names rows 1 and 2. The row 1 to 1 becomes a gap
    // of 1 and a strip of width 0; the gap passes, and the strip is named as row 1.
    const struct {
        const char* label;
        std::initializer_list<WidthRow> rows;
        std::vector<std::pair<double, double>> strips; // empty: refused
        const wchar_t* tip;
    } cases[] = {
        {"a gap between rows", {{L"0", L"3", L"0.5"}, {L"4", L"6", L"0.3"}}, {{3, 0.5}, {1, 0}, {2, 0.3}}, nullptr},
        {"rows that meet", {{L"0", L"2", L"0.3"}, {L"2", L"5", L"0.3"}}, {{2, 0.3}, {3, 0.3}}, nullptr},
        {"a row without thickness vanishes", {{L"0", L"2", L"0.3"}, {L"2", L"5", L"0"}}, {{2, 0.3}}, nullptr},
        {"overlapping rows", {{L"0", L"3", L"0.5"}, {L"2", L"6", L"0.3"}}, {}, L"第1行和第2行的距离有重叠，请检查"},
        {"a row without width", {{L"1", L"1", L"0.4"}}, {}, L"第1行的结束距离小于起始距离，请检查"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A file saved by an earlier case would make a refused case look saved.
        std::filesystem::remove(Native(L"T:\\Prj\\K.hthn"));
        DL::HideToolTip();
        NewThickDlg dialog;
        // A segment by sides, since the width rows can be edited only in that form; by range there
        // is a single thickness.
        ForRoad(dialog, {ThicknessSegment(0, 100, false)});
        m_driver.onOpen = [&](NewThickDlg& open) {
            EXPECT_TRUE(open.GetDlgItem(NewThickDlg::IDC_TN_ROWS)->IsWindowEnabled()) << "section form";
            PutWidthRows(open, c.rows);
            Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
            // A successful ok has already closed the dialog, so only a refused case goes on to the
            // tip and needs the cancel.
            if (!c.strips.empty()) return;
            EXPECT_TRUE(Shows(c.tip)) << platform::WideToUtf8(Tip());
            // The tip names the width row, while the selection marks the segment that holds it,
            // here the only one.
            EXPECT_EQ(SelectedSegment(open), 0);
            Apply(open, step::Click(IDCANCEL));
        };
        const INT_PTR result = dialog.DoModal();
        HDM::CHthnDataArray records;
        if (c.strips.empty()) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_FALSE(Saved(records)) << "nothing written";
            continue;
        }
        ASSERT_EQ(result, IDOK);
        ASSERT_TRUE(Saved(records));
        ASSERT_EQ(records.GetSize(), 1);
        EXPECT_EQ(Strips(records[0].m_left), c.strips);
        // The left side was shown while the rows were typed, so the right side must stay without
        // strips.
        EXPECT_TRUE(records[0].m_right.IsEmpty()) << "only the side shown";
    }
}

TEST_F(ThicknessNewDlgTest, StripsShowAgainAsTheirRowsAndSymmetryCopiesThemToBothSides) {
    HDM::CHthnData record = ThicknessSegment(0, 100, false);
    record.m_left.Add(HDM::CDist_High(3, 0.5));
    // A gap of 1 between the two layers. It gives no row of its own but moves the next one, so the
    // second row starts at 3 + 1 = 4 and ends at 6.
    record.m_left.Add(HDM::CDist_High(1, 0));
    record.m_left.Add(HDM::CDist_High(2, 0.3));
    record.m_right.Add(HDM::CDist_High(2.5, 0.25));
    NewThickDlg dialog;
    ForRoad(dialog, {record});
    m_driver.onOpen = [&](NewThickDlg& open) {
        EXPECT_EQ(WidthRows(open), (std::vector<std::wstring>{L"0 3 0.5", L"4 6 0.3"}));
        // Switching sides must store the rows of the side being left before the others are shown;
        // going back to the left then finds both rows again.
        Apply(open, step::Click(NewThickDlg::IDC_TN_RIGHT));
        EXPECT_EQ(WidthRows(open), (std::vector<std::wstring>{L"0 2.5 0.25"}));
        Apply(open, step::Click(NewThickDlg::IDC_TN_LEFT));
        EXPECT_EQ(WidthRows(open), (std::vector<std::wstring>{L"0 3 0.5", L"4 6 0.3"})) << "the left rows kept";
        // Clicked while the left side is shown, so the left strips win and the right side's 2.5 of
        // 0.25 is replaced.
        Apply(open, step::Click(NewThickDlg::IDC_TN_SYMMETRIC));
        EXPECT_FALSE(open.GetDlgItem(NewThickDlg::IDC_TN_RIGHT)->IsWindowEnabled());
        Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    HDM::CHthnDataArray records;
    ASSERT_TRUE(Saved(records));
    ASSERT_EQ(records.GetSize(), 1);
    EXPECT_TRUE(records[0].m_bSymmetric);
    // Both sides are written out in full, gap strip included, not just the symmetry mark.
    EXPECT_EQ(Strips(records[0].m_right), Strips(records[0].m_left));
    EXPECT_EQ(Strips(records[0].m_left), (std::vector<std::pair<double, double>>{{3, 0.5}, {1, 0}, {2, 0.3}}));
}

TEST_F(ThicknessNewDlgTest, TheSegmentChecksRefuseOrAskBeforeSaving) {
    // The empty segment 0 to 0 is dropped before the other checks, so one record is saved. The
    // segment 100 to 100 is not near zero, so it stays and is refused as the second one, index 1.
    // With the road from 0 to 500, a start of -50 lies 50 before it and an end of 600 lies 100
    // beyond it, and both raise the question.
    const struct {
        const char* label;
        std::initializer_list<HDM::CHthnData> segments;
        const wchar_t* answer; // to the range question, null: none asked
        const wchar_t* tip;    // null: saved
        int selected;
        int saved;
    } cases[] = {
        {"segments that only meet", {ThicknessSegment(0, 100), ThicknessSegment(100, 200)}, nullptr, nullptr, 0, 2},
        {"overlapping segments", {ThicknessSegment(0, 100), ThicknessSegment(50, 200)}, nullptr,
         L"第1段桩号和第2段桩号重复,请修改。", 0, 0},
        {"a segment without length", {ThicknessSegment(0, 100), ThicknessSegment(100, 100)}, nullptr,
         L"起始桩号必须小于结束桩号。", 1, 0},
        {"an empty segment vanishes", {ThicknessSegment(0, 0), ThicknessSegment(0, 100)}, nullptr, nullptr, 0, 1},
        {"saved sorted", {ThicknessSegment(100, 200), ThicknessSegment(0, 100)}, nullptr, nullptr, 0, 2},
        {"before the road, refused", {ThicknessSegment(-50, -10)}, L"no",
         L"起始桩号不能小于最小桩号，\n且结束桩号不能大于最大桩号。", 0, 0},
        {"beyond the road, accepted", {ThicknessSegment(0, 600)}, L"yes", nullptr, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(Native(L"T:\\Prj\\K.hthn"));
        // Old answers and the last case's balloon go before each case, so neither can stand in for
        // what this case should bring up.
        platform::Interaction::Instance().Reset();
        DL::HideToolTip();
        NewThickDlg dialog;
        ForRoad(dialog, c.segments);
        m_driver.onOpen = [&](NewThickDlg& open) {
            // Queued only where the range question is expected. In the other cases the question
            // would find no answer, and the dry run check below would catch it.
            if (c.answer) platform::Interaction::Instance().Push(c.answer);
            Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
            if (c.tip == nullptr) return;
            EXPECT_TRUE(Shows(c.tip)) << platform::WideToUtf8(Tip());
            // For an overlap the earlier segment of the pair is selected, for a segment without
            // length that segment itself.
            EXPECT_EQ(SelectedSegment(open), c.selected);
            Apply(open, step::Click(IDCANCEL));
        };
        const INT_PTR result = dialog.DoModal();
        EXPECT_FALSE(platform::Interaction::Instance().RanDry());
        HDM::CHthnDataArray records;
        if (c.tip != nullptr) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_FALSE(Saved(records));
            continue;
        }
        EXPECT_EQ(result, IDOK);
        ASSERT_TRUE(Saved(records));
        ASSERT_EQ(records.GetSize(), c.saved);
        // Strictly rising starts prove the sort: the case entered as 100 to 200 and then 0 to 100
        // must come back the other way round. With one record the loop does nothing.
        for (INT_PTR i = 1; i < records.GetSize(); ++i)
            EXPECT_LT(records[i - 1].m_dStartStake, records[i].m_dStartStake);
    }
}

TEST_F(ThicknessNewDlgTest, TypedStakesAreHeldToTheRoadsRangeAndOthersLeaveTheCell) {
    NewThickDlg dialog;
    ForRoad(dialog, {ThicknessSegment(100, 200)});
    m_driver.onOpen = [](NewThickDlg& open) {
        // The edits build on each other in one row. The start goes from 100 to 0, as -20 is pulled
        // up to the road's minimum, and the end from 200 to 500, as 900 is pulled down to the
        // maximum. The word abc then leaves the 500 in place, and 50 lies in range and is taken as
        // typed.
        const struct {
            int column;
            const wchar_t* typed;
            const wchar_t* shown;
        } edits[] = {
            {NewThickDlg::kSegStart, L"-20", L"0"},  {NewThickDlg::kSegEnd, L"900", L"500"},
            {NewThickDlg::kSegEnd, L"abc", L"500"}, {NewThickDlg::kSegStart, L"50", L"50"},
        };
        for (const auto& e : edits) {
            sectionworktest::EditListCell(open.m_listSegments, 0, e.column, e.typed);
            EXPECT_EQ(open.m_listSegments.GetItemText(0, e.column), e.shown) << platform::WideToUtf8(e.typed);
        }
        // The records behind the list must follow the cells, since the cell texts alone would not
        // show that the edit was stored.
        EXPECT_DOUBLE_EQ(open.m_segments[0].m_dStartStake, 50);
        EXPECT_DOUBLE_EQ(open.m_segments[0].m_dEndStake, 500);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(std::filesystem::exists(Native(L"T:\\Prj\\K.hthn"))) << "cancel writes nothing";
}

TEST_F(ThicknessNewDlgTest, OnlyAChangedThicknessInTheRoadsOwnFileStartsTheUpdate) {
    HDM::CHthnDataArray records;
    records.Add(ThicknessSegment(0, 100));
    // The file and its project entry must both exist before the dialogs run. The save then goes to
    // the road's own known file, and only a change of thickness is left as a reason for an update.
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\Prj\\K.hthn", records, nullptr));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHthn, L"K", L"T:\\Prj\\K.hthn"));
    {
        NewThickDlg dialog;
        // The same segment as in the file, with the same default thickness of 0.5, so ok has
        // nothing new to save.
        ForRoad(dialog, {ThicknessSegment(0, 100)});
        m_driver.onOpen = [](NewThickDlg& open) { Apply(open, step::Click(NewThickDlg::IDC_TN_OK)); };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(dialog.m_bChanged);
        EXPECT_EQ(CDynUpdate::PendingCount(), m_pending) << "an unchanged save";
    }
    NewThickDlg dialog;
    ForRoad(dialog, {ThicknessSegment(0, 100)});
    m_driver.onOpen = [](NewThickDlg& open) {
        Apply(open, step::Set(NewThickDlg::IDC_TN_THICK, L"0.8"));
        // Setting the text does not move the focus, so the message Windows would send when the
        // user leaves the box is sent by hand. Ok then works with 0.8 instead of 0.5.
        open.SendMessage(WM_COMMAND, MAKEWPARAM(NewThickDlg::IDC_TN_THICK, EN_KILLFOCUS),
                         reinterpret_cast<LPARAM>(open.GetDlgItem(NewThickDlg::IDC_TN_THICK)->GetSafeHwnd()));
        Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bChanged);
    // One update from the two saves together, which also confirms that the first one queued
    // nothing.
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1);
    EXPECT_EQ(dialog.m_dynUpdate.GetDataType(), CDynUpdate::eHuanTu);
    HDM::CHthnDataArray saved;
    ASSERT_TRUE(Saved(saved));
    EXPECT_DOUBLE_EQ(saved[0].m_dThick, 0.8);
}

TEST_F(ThicknessNewDlgTest, ASaveWithoutAPathAsksForTheFileAndRecordsItForTheRoad) {
    NewThickDlg dialog;
    // No records and no path: the dialog must make its own segment from the road's range of 0 to
    // 500, and must ask for a file on ok.
    ForRoad(dialog, {}, L"");
    m_driver.onOpen = [](NewThickDlg& open) {
        ASSERT_EQ(open.m_listSegments.GetItemCount(), 1) << "the road's range as one segment";
        EXPECT_EQ(open.m_listSegments.GetItemText(0, NewThickDlg::kSegEnd), L"500");
        CString title;
        open.GetWindowText(title);
        EXPECT_EQ(title, NewThickDlg::kTitleUnsaved);
        // The first ok meets a cancelled file chooser, the second a chosen path. Each answer is
        // pushed just before its click, so a chooser opened at any other time would find the queue
        // empty.
        platform::Interaction::Instance().Push(L"cancel");
        Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
        EXPECT_TRUE(open.IsWindowVisible()) << "no file chosen: the dialog stays";
        platform::Interaction::Instance().Push(L"file T:\\Prj\\K.hthn");
        Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strPath, L"T:\\Prj\\K.hthn");
    HDM::CHthnDataArray records;
    ASSERT_TRUE(Saved(records));
    CString registered;
    // The chosen path is also entered in the project under K, not only kept in the dialog. The
    // comparison ignores case, as file names on Windows do.
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eHthn, L"K", registered, true));
    EXPECT_EQ(registered.CompareNoCase(L"T:\\Prj\\K.hthn"), 0);
    // The segment was never edited, so here the new file is the reason for the update, unlike in
    // the test before.
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1) << "a new file of the road";
}

TEST_F(ThicknessNewDlgTest, AFailedWriteKeepsTheDialogOpenAndStartsNothing) {
    NewThickDlg dialog;
    // The folder does not exist, so the write itself fails after the segment has passed the
    // checks.
    ForRoad(dialog, {ThicknessSegment(0, 100)}, L"T:\\Prj\\无此目录\\K.hthn");
    m_driver.onOpen = [](NewThickDlg& open) {
        // Answers the message about the failed write. The cancel that follows works only because
        // the dialog is still open, and its IDCANCEL is what DoModal returns.
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
    // The path must not be entered in the project when nothing was written to it.
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eHthn, L"K"));
}

TEST_F(ThicknessNewDlgTest, WithoutRoadAndFileTheEditingControlsAreDisabled) {
    // ForRoad is left out on purpose, so there is no range, no road code, no path and no record,
    // and the list starts empty instead of with a segment from the range.
    NewThickDlg dialog;
    m_driver.onOpen = [](NewThickDlg& open) {
        EXPECT_EQ(open.m_listSegments.GetItemCount(), 0);
        for (int id : {NewThickDlg::IDC_TN_BY_RANGE, NewThickDlg::IDC_TN_THICK, NewThickDlg::IDC_TN_ROWS,
                       NewThickDlg::IDC_TN_ROW_ADD})
            EXPECT_FALSE(open.GetDlgItem(id)->IsWindowEnabled()) << id;
        CString title;
        open.GetWindowText(title);
        EXPECT_EQ(title, NewThickDlg::kTitle);
        // One added segment is enough to enable the controls, even without a road, as they edit
        // the selected segment.
        Apply(open, step::Click(NewThickDlg::IDC_TN_SEG_ADD));
        EXPECT_EQ(open.m_listSegments.GetItemCount(), 1);
        EXPECT_TRUE(open.GetDlgItem(NewThickDlg::IDC_TN_BY_RANGE)->IsWindowEnabled());
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ThicknessNewDlgTest, BoardWidthsOfTheStandardSectionGiveRowsOfPointTwo) {
    // The second number of each line under Left is the width that ends up in a row: 7.5, 3 and 2.
    // Added up, they put the row limits at 7.5, 10.5 and 12.5. The thickness of 0.2 does not come
    // from this text; ThicknessStripsFromBoards sets it for each board.
    suitetest::WriteText(L"T:\\Prj\\K.hdm", L"VORL90&K\r\n"
                                            L"K0\r\nLeft\r\n1 7.5 -2 0 0.3 0 0 1\r\n3 3 -2 0 0.3 0 0 1\r\n"
                                            L"4 2 2 0 0.3 0 0 1\r\nRight\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                            L"K400\r\nLeft\r\n1 7.5 -2 0 0.3 0 0 1\r\n3 3 -2 0 0.3 0 0 1\r\n"
                                            L"4 2 2 0 0.3 0 0 1\r\nRight\r\n1 7.5 -2 0 0.3 0 0 1\r\n");
    NewThickDlg dialog;
    ForRoad(dialog, {ThicknessSegment(0, 100, false)});
    m_driver.onOpen = [](NewThickDlg& open) {
        platform::Interaction::Instance().Push(L"file T:\\Prj\\K.hdm");
        Apply(open, step::Click(NewThickDlg::IDC_TN_BOARDS));
        EXPECT_EQ(WidthRows(open), (std::vector<std::wstring>{L"0 7.5 0.2", L"7.5 10.5 0.2", L"10.5 12.5 0.2"}));
        // A path that cannot be read needs two answers, the file and the ok for the message. The
        // three rows from the first read must still be there afterwards.
        platform::Interaction::Instance().PushLines(L"file T:\\Prj\\无此文件.hdm\nok");
        Apply(open, step::Click(NewThickDlg::IDC_TN_BOARDS));
        EXPECT_EQ(WidthRows(open).size(), 3u) << "a failed read leaves the rows";
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

} // namespace

namespace {

// A file opened in the dialog whose head line or side pairs hold a word
// that is no plain number ("abc", "1e2", "5.001e5"; in the text or the sheet
// form) is named by file and line and changes nothing, where it read as a
// thickness of 0, 100 or a stake of 500100; a good file opens.
TEST_F(ThicknessNewDlgTest, AFileWithAWordThatIsNoNumberIsNamedAndChangesNothing) {
    const struct {
        const char* name;
        const wchar_t* path;
        std::vector<const wchar_t*> lines;
        const wchar_t* named; // empty: opened
    } rows[] = {
        {"a thickness abc", L"T:\\Prj\\a.hthn", {L"VORL73", L"0 100 1 abc"},
         L"文件T:\\Prj\\a.hthn第2行有错:  厚度 abc 表示有问题"},
        {"a side pair's thickness 1e2", L"T:\\Prj\\b.hthn", {L"VORL73", L"; by side", L"0 100 2 对称", L"左侧 3 1e2"},
         L"文件T:\\Prj\\b.hthn第4行有错:  厚度 1e2 表示有问题"},
        {"an end stake 5.001e5", L"T:\\Prj\\c.hthn", {L"VORL73", L"0 5.001e5 1 0.5"},
         L"文件T:\\Prj\\c.hthn第2行有错:  终点桩号 5.001e5 表示有问题"},
        {"the sheet form, a thickness abc", L"T:\\Prj\\d.xls", {L"VORL73", L"0 100 abc"},
         L"文件T:\\Prj\\d.xls第2行有错:  厚度 abc 表示有问题"},
        // A version word this reader does not know (faults14/hthn-version-74.hthn,
        // read as good with no records; "73abc" read as 73), a sheet's empty
        // thickness cell (faults14/hthn-sheet-empty-thickness-cell.xlsx, read as
        // a record by sides without segments), and a sheet with a blank row
        // (faults14/hthn-sheet-blank-row.xlsx, every record after it lost).
        {"version 74", L"T:\\Prj\\f.hthn", {L"VORL74", L"0 100 1 0.5", L"100 300 1 0.8"},
         L"文件：“T:\\Prj\\f.hthn”中，第1行的版本号“74”不正确，必须为73，该文件未读入。"},
        {"version 73abc", L"T:\\Prj\\g.hthn", {L"VORL73abc", L"0 100 1 0.5", L"100 300 1 0.8"},
         L"文件：“T:\\Prj\\g.hthn”中，第1行的版本号“73abc”不正确，必须为73，该文件未读入。"},
        {"the sheet form, an empty thickness cell", L"T:\\Prj\\h.xls", {L"VORL73", L"0 100", L"100 300 0.8"},
         L"文件T:\\Prj\\h.xls第2行有错:  第3列(厚度)为空"},
        {"the sheet form, a blank row", L"T:\\Prj\\i.xls", {L"VORL73", L"0 100 0.5", L"", L"100 300 0.8"}, L""},
        {"good", L"T:\\Prj\\e.hthn", {L"VORL73", L"0 100 1 0.5", L"100 300 2 对称", L"左侧 3 0.8 2 0.3"}, L""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CStringArray lines;
        for (const wchar_t* line : row.lines)
            lines.Add(line);
        // The ending of the path decides the form: .xls lines go through the sheet writer, the
        // others into a plain text file. Both are made from the same kind of line list.
        if (std::wstring(row.path).ends_with(L".xls"))
            ASSERT_TRUE(DL::WriteStringArrayToExcel(L"换土层厚度", row.path, lines));
        else
            ASSERT_TRUE(DL::WriteStringArrayToTextFile(row.path, lines, false));
        const bool opens = *row.named == 0;
        NewThickDlg dialog;
        // A segment of 0 to 50 occurs in none of the files, so finding it after the open shows
        // that the old records were kept and not read again.
        ForRoad(dialog, {ThicknessSegment(0, 50, true, 0.7)});
        std::vector<std::pair<double, double>> segments;
        CString path;
        m_driver.onOpen = [&](NewThickDlg& open) {
            platform::Interaction::Instance().Push(std::wstring(L"file ") + row.path);
            // Only a refused file brings up a message to answer. An ok pushed for a good file
            // would stay in the queue and be there for the next case.
            if (!opens) platform::Interaction::Instance().Push(L"ok");
            Apply(open, step::Click(NewThickDlg::IDC_TN_OPEN));
            // Copied out while the dialog is open, before the cancel, so the checks after DoModal
            // see what the open left behind.
            for (INT_PTR i = 0; i < open.m_segments.GetSize(); ++i)
                segments.emplace_back(open.m_segments[i].m_dStartStake, open.m_segments[i].m_dEndStake);
            path = open.m_strPath;
            Apply(open, step::Click(IDCANCEL));
        };
        // The transcript is not reset between these cases, so its length is noted and only the
        // lines added after it are searched. A message of an earlier case cannot pass for one of
        // this case.
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        dialog.DoModal();
        std::wstring boxes;
        const auto transcript = platform::Interaction::Instance().Transcript();
        for (std::size_t i = before; i < transcript.size(); ++i)
            if (transcript[i].rfind(L"[msgbox", 0) == 0) boxes += transcript[i];
        if (!opens) {
            EXPECT_NE(boxes.find(row.named), std::wstring::npos) << platform::WideToUtf8(boxes);
            // All or nothing: even where a valid record stands next to the bad line, as in case h,
            // neither the records nor the path may change.
            EXPECT_EQ(segments, (std::vector<std::pair<double, double>>{{0, 50}}));
            EXPECT_EQ(path, L"T:\\Prj\\K.hthn");
            continue;
        }
        // A good file opens without any message box, and its path replaces the one set by ForRoad.
        EXPECT_EQ(boxes, L"");
        EXPECT_EQ(segments, (std::vector<std::pair<double, double>>{{0, 100}, {100, 300}}));
        EXPECT_EQ(path, row.path);
    }
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

TEST_F(ThicknessNewDlgTest, AFileOpenedInTheDialogIsSavedAsTheMainRoadsWhenItIsFiledUnderIt) {
    HDM::CHthnDataArray records;
    records.Add(ThicknessSegment(0, 100));
    records.Add(ThicknessSegment(100, 300, true, 0.8));
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\Prj\\K.hthn", records, nullptr));
    // Files K.hthn under road K. The dialog starts on other.hthn, so after the open only this
    // entry connects the file with the road.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHthn, L"K", L"T:\\Prj\\K.hthn"));
    NewThickDlg dialog;
    ForRoad(dialog, {ThicknessSegment(0, 100)}, L"T:\\Prj\\other.hthn");
    m_driver.onOpen = [](NewThickDlg& open) {
        // The failed read comes first, so the old segment and path can be seen to survive before
        // the good file replaces them.
        platform::Interaction::Instance().PushLines(L"file T:\\Prj\\无此文件.hthn\nok");
        Apply(open, step::Click(NewThickDlg::IDC_TN_OPEN));
        EXPECT_EQ(open.m_listSegments.GetItemCount(), 1) << "a failed read changes nothing";
        EXPECT_EQ(open.m_strPath, L"T:\\Prj\\other.hthn");
        platform::Interaction::Instance().Push(L"file T:\\Prj\\K.hthn");
        Apply(open, step::Click(NewThickDlg::IDC_TN_OPEN));
        ASSERT_EQ(open.m_listSegments.GetItemCount(), 2);
        // Opening a file clears the road code, so the K expected after ok must have been found
        // again during the save and cannot be the value ForRoad set.
        EXPECT_EQ(open.m_strStakeCode, L"");
        CString title;
        open.GetWindowText(title);
        EXPECT_EQ(title, NewThickDlg::kTitle);
        Apply(open, step::Click(NewThickDlg::IDC_TN_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strStakeCode, L"K") << "the file's road is the main road";
    // Nothing was edited after the open, yet the save counts as a change and queues one update.
    EXPECT_TRUE(dialog.m_bChanged);
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1);
    // The text after << is evaluated only when the check fails, so DryRuns()[0] is not touched
    // when the list is empty.
    EXPECT_FALSE(platform::Interaction::Instance().RanDry()) << platform::WideToUtf8(platform::Interaction::Instance().DryRuns()[0]);
}

} // namespace
