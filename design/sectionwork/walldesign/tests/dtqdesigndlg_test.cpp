// The retaining-wall design dialog through the UI driver: stake edits
// clamped to the road, the segments' order, the file saved, recorded and
// read back.
#include "sectionwork/walldesign/dtqdesigndlg.h"

#include "sectionwork/controls/inplaceedit.h"

#include "roadstore/dtq.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "roadtest/projecttest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace step = suitetest::step;
using DesignDlg = CDtqDesignDlg;

// What the settings dialog stands in for: the range gets one band whose
// lower height is the count of runs so far, confirmed.
int g_dtqSettingsRuns = 0;
bool DtqSettingsConfirmed(CWnd*, Dtq::CDtqFileData& data) {
    Dtq::CDtqSetData band;
    // The count is raised before it is used: the first run gives a band from 1 to 4, the second
    // one from 2 to 5. A test can therefore tell from m_dMinH which run filled a set.
    band.m_dMinH = ++g_dtqSettingsRuns;
    band.m_dMaxH = band.m_dMinH + 3;
    // Emptying the array first keeps one band per range, even when the settings are run on it
    // again.
    data.m_setArr.RemoveAll();
    data.m_setArr.Add(band);
    return true;
}

class DtqDesignDlgTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // The transcript is emptied so that Told cannot find a message left by an earlier test.
        platform::Interaction::Instance().Reset();
        // From here on the driver handles the dialogs: DoModal calls the test's onOpen instead of
        // waiting for a user.
        ui::SetDriver(&m_driver);
        g_dtqSettingsRuns = 0;
        m_previous = DesignDlg::SetSettingsRunner(DtqSettingsConfirmed);
    }
    void TearDown() override {
        // The runner, the tooltip and the driver outlive a test, so they are put back here. A
        // balloon left up would satisfy the next test's IsShown check, and the driver must not
        // keep a pointer to m_driver once the fixture is gone.
        DesignDlg::SetSettingsRunner(m_previous);
        DL::HideToolTip();
        ui::SetDriver(nullptr);
        ProjectTest::TearDown();
    }
    static void Apply(DesignDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << error;
    }
    static bool Told(const wchar_t* text) {
        // Counts message boxes and no other transcript lines, and searches back to the last Reset,
        // so an earlier box with the same text would match as well.
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(L"[msgbox") != std::wstring::npos && line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // The user's in-place edit of a data column's cell, committed by Enter.
    static void EditStake(DesignDlg& dialog, int row, int column, const wchar_t* text) {
        CRect cell;
        // The column constants fit GetItemText as they are, but GetSubItemRect needs one more for
        // the same cell.
        ASSERT_TRUE(dialog.m_list.GetSubItemRect(row, column + 1, LVIR_BOUNDS, cell));
        dialog.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
        if (dialog.m_list.GetEditor() == nullptr) // the first click only made the row current
            dialog.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                      MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
        CWnd* editor = dialog.m_list.GetEditor();
        ASSERT_NE(editor, nullptr);
        editor->SetWindowText(text);
        // Enter goes straight to PreTranslateMessage, where the editor takes the key; a plain
        // SendMessage would pass it by. The commit can sort the list, so the row number passed in
        // may belong to another segment afterwards.
        MSG key{editor->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        editor->PreTranslateMessage(&key);
    }
    static std::vector<std::wstring> Column(DesignDlg& dialog, int column) {
        // The cells come in the order of the list, which need not be that of m_DtqArr.
        std::vector<std::wstring> cells;
        for (int r = 0; r < dialog.m_list.GetItemCount(); ++r)
            cells.push_back(dialog.m_list.GetItemText(r, column).GetString());
        return cells;
    }
    static void AddRows(DesignDlg& dialog, int count) {
        for (int i = 0; i < count; ++i) Apply(dialog, step::Click(DesignDlg::IDC_DD_ADD));
    }
    // The dialog over a road 0 to 1000 ("K", no broken chains).
    static void OnRoad(DesignDlg& dialog) {
        // Call this before DoModal, so the stake limits are in place when the dialog opens.
        dialog.m_bFreeInput = false;
        dialog.m_dStartZh = 0;
        dialog.m_dEndZh = 1000;
        dialog.m_strStakeCode = L"K";
    }
    static std::string Bytes(const std::wstring& path) {
        // Binary mode keeps the line ends as they are in the file. A file that does not open gives
        // an empty string.
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void SaveTo(DesignDlg& dialog, const std::wstring& path) {
        // The answer has to be queued before the click, because the file dialog runs inside the
        // save command.
        platform::Interaction::Instance().Push(L"file " + path);
        Apply(dialog, step::Click(DesignDlg::IDC_DD_SAVE));
    }

    // DoModal runs the onOpen handler with the open dialog; a handler ends with a click on
    // IDCANCEL so that DoModal can return.
    suitetest::OnOpenDriver<DesignDlg> m_driver;
    DesignDlg::SettingsRunner m_previous = nullptr;
    const std::wstring m_file = L"T:\\Prj\\K.dtq";
};

TEST_F(DtqDesignDlgTest, StakesAreClampedToTheRoadAtBothEnds) {
    struct Case {
        const char* name;
        bool free;
        int column;
        const wchar_t* typed;
        double start, end; // the record's stakes after the edit
    };
    // One stake is typed per case, so the other one stays 0. On the road from 0 to 1000, 1200
    // becomes 1000, −10 becomes 0 and 1500 becomes 1000; with free input 1200 stays.
    const Case cases[] = {
        {"a start past the road's end", false, DesignDlg::kDdStart, L"1200", 1000, 0},
        {"a start before the road's start", false, DesignDlg::kDdStart, L"-10", 0, 0},
        {"an end past the road is cut at its end", false, DesignDlg::kDdEnd, L"1500", 0, 1000},
        {"free input takes any stake", true, DesignDlg::kDdStart, L"1200", 1200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignDlg dialog;
        // For free input the dialog keeps its own defaults, with no road to clamp to.
        if (!c.free) OnRoad(dialog);
        m_driver.onOpen = [&](DesignDlg& open) {
            AddRows(open, 1);
            EditStake(open, 0, c.column, c.typed);
            ASSERT_EQ(open.m_DtqArr.GetSize(), 1);
            EXPECT_DOUBLE_EQ(open.m_DtqArr[0].m_dSZh, c.start);
            EXPECT_DOUBLE_EQ(open.m_DtqArr[0].m_dEZh, c.end);
            Apply(open, step::Click(IDCANCEL));
        };
        dialog.DoModal();
    }
}

TEST_F(DtqDesignDlgTest, ASegmentPastTheRoadsEndIsCutThereWithANoteAndSavedSo) {
    // A road ending at 428.005: the segment 400–500 typed is kept as
    // 400–428.005, told over the list, and saved so.
    DesignDlg dialog;
    OnRoad(dialog);
    dialog.m_dEndZh = 428.005;
    m_driver.onOpen = [&](DesignDlg& open) {
        // The whole range has to be set first, or the save further down would be refused.
        Apply(open, step::Click(DesignDlg::IDC_DD_ALLSET));
        AddRows(open, 1);
        EditStake(open, 0, DesignDlg::kDdStart, L"400");
        EditStake(open, 0, DesignDlg::kDdEnd, L"500");
        // The note is a balloon and not a message box, so no answer is queued for it.
        EXPECT_TRUE(DL::BalloonToolTip().IsShown());
        EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"结束桩号超出道路终点"),
                  std::wstring::npos);
        ASSERT_EQ(open.m_DtqArr.GetSize(), 1);
        // The cut shows in the record at once, before the save; the file read back below has to
        // agree with it.
        EXPECT_NEAR(open.m_DtqArr[0].m_dEZh, 428.005, road::kSameLength);
        SaveTo(open, m_file);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    Dtq::CDtqFileData header;
    Dtq::CDtqFileArray saved;
    // The file is read with the store's own reader and not through the dialog, so the check does
    // not depend on how the dialog displays a file.
    ASSERT_TRUE(Dtq::ReadDtqFile(m_file.c_str(), header, saved));
    ASSERT_EQ(saved.GetSize(), 1);
    EXPECT_NEAR(saved[0].m_dSZh, 400, road::kSameLength);
    EXPECT_NEAR(saved[0].m_dEZh, 428.005, road::kSameLength);
}

TEST_F(DtqDesignDlgTest, AStakeTheRoadLacksIsToldAndClearedWithoutChangingTheRecord) {
    DesignDlg dialog;
    OnRoad(dialog);
    m_driver.onOpen = [&](DesignDlg& open) {
        AddRows(open, 1);
        EditStake(open, 0, DesignDlg::kDdStart, L"100");
        // The start is typed first, so there is a value in the record that a wrongly handled end
        // could disturb.
        EditStake(open, 0, DesignDlg::kDdEnd, L"abc");
        EXPECT_TRUE(DL::BalloonToolTip().IsShown());
        EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(L"输入的桩号不存在"),
                  std::wstring::npos);
        EXPECT_EQ(open.m_list.GetItemText(0, DesignDlg::kDdEnd), L"");
        EXPECT_DOUBLE_EQ(open.m_DtqArr[0].m_dSZh, 100);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
}

TEST_F(DtqDesignDlgTest, RowsFollowTheirStartStakesAndEmptyStartsComeLast) {
    DesignDlg dialog;
    OnRoad(dialog);
    // The longer road lets 10000 through without being clamped; it is needed because its text
    // sorts before \"500\" while its value does not.
    dialog.m_dEndZh = 20000;
    m_driver.onOpen = [&](DesignDlg& open) {
        AddRows(open, 3);
        // After this the list is 500, empty, empty. Typing 10000 in row 2 gives 500, 10000, empty,
        // and typing 100 in row 2 again gives 100, 500, 10000.
        EditStake(open, 0, DesignDlg::kDdStart, L"500");
        EditStake(open, 2, DesignDlg::kDdStart, L"10000"); // after the first sort: the empty row last
        EditStake(open, 2, DesignDlg::kDdStart, L"100");
        // 100, 500, 10000 by stake, not by text ("10000.000" < "500.000").
        EXPECT_EQ(Column(open, DesignDlg::kDdStart).size(), 3u);
        // The item data of a row is the index of its record in m_DtqArr: sorting moves the rows
        // and leaves the records where they are.
        const std::vector<double> starts = {open.m_DtqArr[open.m_list.GetItemData(0)].m_dSZh,
                                            open.m_DtqArr[open.m_list.GetItemData(1)].m_dSZh,
                                            open.m_DtqArr[open.m_list.GetItemData(2)].m_dSZh};
        EXPECT_EQ(starts, (std::vector<double>{100, 500, 10000}));
        AddRows(open, 1);
        // The added row is row 3, below 10000; its start of 2000 moves it up to row 2.
        EditStake(open, 3, DesignDlg::kDdStart, L"2000");
        const std::vector<std::wstring> order = Column(open, DesignDlg::kDdStart);
        ASSERT_EQ(order.size(), 4u);
        EXPECT_EQ(open.m_DtqArr[open.m_list.GetItemData(2)].m_dSZh, 2000) << "2000 before 10000";
        EXPECT_EQ(open.m_DtqArr[open.m_list.GetItemData(3)].m_dSZh, 10000);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
}

TEST_F(DtqDesignDlgTest, ARowWithoutAStartGoesBelowTheRowsWithOne) {
    DesignDlg dialog;
    OnRoad(dialog);
    m_driver.onOpen = [&](DesignDlg& open) {
        AddRows(open, 3);
        // Record 1 moves to the top, giving the records 1, 0, 2. Row 2 is then still record 2, and
        // its 100 puts it first: 2, 1, 0.
        EditStake(open, 1, DesignDlg::kDdStart, L"500");
        EditStake(open, 2, DesignDlg::kDdStart, L"100");
        const std::vector<std::wstring> starts = Column(open, DesignDlg::kDdStart);
        ASSERT_EQ(starts.size(), 3u);
        EXPECT_EQ(starts[2], L"") << "the empty row last";
        EXPECT_EQ(open.m_list.GetItemData(0), 2u) << "rows keep their records";
        EXPECT_EQ(open.m_list.GetItemData(1), 1u);
        EXPECT_EQ(open.m_list.GetItemData(2), 0u);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
}

TEST_F(DtqDesignDlgTest, SavingNeedsTheWholeRangeAndAnEndAfterEachStart) {
    DesignDlg dialog;
    OnRoad(dialog);
    m_driver.onOpen = [&](DesignDlg& open) {
        platform::Interaction::Instance().Push(L"ok");
        // The missing whole range is told first, with no segments in the list at all.
        Apply(open, step::Click(DesignDlg::IDC_DD_SAVE));
        EXPECT_TRUE(Told(L"请进行全段设置!"));
        Apply(open, step::Click(DesignDlg::IDC_DD_ALLSET));
        AddRows(open, 2);
        EditStake(open, 0, DesignDlg::kDdStart, L"100");
        EditStake(open, 0, DesignDlg::kDdEnd, L"300");
        // The first segment has its start and sorts above the empty row, so row 1 is the second
        // segment here. Its 500 to 400 runs backwards.
        EditStake(open, 1, DesignDlg::kDdStart, L"500");
        EditStake(open, 1, DesignDlg::kDdEnd, L"400");
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(DesignDlg::IDC_DD_SAVE));
        EXPECT_TRUE(Told(L"起始桩号必须小于结束桩号!"));
        // The refusal also selects the row at fault, index 1, so that the user finds it.
        POSITION pos = open.m_list.GetFirstSelectedItemPosition();
        ASSERT_NE(pos, nullptr);
        EXPECT_EQ(open.m_list.GetNextSelectedItem(pos), 1);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    // Neither of the two refused saves may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(Native(m_file)));
}

TEST_F(DtqDesignDlgTest, OverlappingSegmentsAreRefusedByTheirRowNumbersAndMeetingOnesSaved) {
    struct Case {
        const char* name;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> segments; // in the order typed
        const wchar_t* told; // null: saved
        int selected;        // the row selected after the refusal
    };
    // The message counts segments from 1 in list order, not in the order typed, and the later of
    // the two rows is selected. The second case sorts to 100–400, 200–300, 500–600, so segments 1
    // and 2 clash and row 1 is selected. Segments that share just the stake 200 do not overlap.
    const Case cases[] = {
        {"one running into the next", {{L"100", L"200"}, {L"150", L"250"}}, L"第1段定义和第2段定义重复,请修改!", 1},
        {"one inside another, typed after a third",
         {{L"500", L"600"}, {L"100", L"400"}, {L"200", L"300"}},
         L"第1段定义和第2段定义重复,请修改!",
         1},
        {"the last reaching back into the one before", {{L"100", L"200"}, {L"300", L"400"}, {L"350", L"500"}},
         L"第2段定义和第3段定义重复,请修改!", 2},
        {"meeting at a stake", {{L"100", L"200"}, {L"200", L"300"}}, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first two cases tell the same text; without the reset the second would pass on the
        // first one's message.
        platform::Interaction::Instance().Reset();
        // The file is removed so that its existence after the case tells what this case did.
        std::filesystem::remove(Native(m_file));
        DesignDlg dialog;
        OnRoad(dialog);
        m_driver.onOpen = [&](DesignDlg& open) {
            Apply(open, step::Click(DesignDlg::IDC_DD_ALLSET));
            for (size_t i = 0; i < c.segments.size(); ++i) {
                AddRows(open, 1);
                EditStake(open, open.m_list.GetItemCount() - 1, DesignDlg::kDdStart, c.segments[i].first);
                // Typing the start may have moved the row, so the end goes to the row whose item
                // data is this segment's record i.
                for (int r = 0; r < open.m_list.GetItemCount(); ++r)
                    if (open.m_list.GetItemData(r) == static_cast<DWORD_PTR>(i))
                        EditStake(open, r, DesignDlg::kDdEnd, c.segments[i].second);
            }
            if (c.told != nullptr) {
                platform::Interaction::Instance().Push(L"ok");
                Apply(open, step::Click(DesignDlg::IDC_DD_SAVE));
                EXPECT_TRUE(Told(c.told));
                POSITION pos = open.m_list.GetFirstSelectedItemPosition();
                ASSERT_NE(pos, nullptr);
                EXPECT_EQ(open.m_list.GetNextSelectedItem(pos), c.selected);
            } else {
                SaveTo(open, m_file);
            }
            Apply(open, step::Click(IDCANCEL));
        };
        dialog.DoModal();
        // The file exists exactly when no refusal was expected.
        EXPECT_EQ(std::filesystem::exists(Native(m_file)), c.told == nullptr);
    }
}

TEST_F(DtqDesignDlgTest, SavedSegmentsAreTheListedOnesWithAnEndInListOrder) {
    DesignDlg dialog;
    OnRoad(dialog);
    m_driver.onOpen = [&](DesignDlg& open) {
        Apply(open, step::Click(DesignDlg::IDC_DD_ALLSET)); // the whole range: band 1
        AddRows(open, 4);
        const wchar_t* rows[][2] = {{L"600", L"700"}, {L"100", L"200"}, {L"300", L""}, {L"800", L"900"}};
        for (int i = 0; i < 4; ++i) {
            // Each new row is the last: the rows before it are sorted.
            const int row = open.m_list.GetItemCount() - 4 + i;
            EditStake(open, row, DesignDlg::kDdStart, rows[i][0]);
            // The end is typed into the row that holds record i, wherever the sort has put it. The
            // segment from 300 has no end and is left without one.
            for (int r = 0; r < open.m_list.GetItemCount(); ++r)
                if (open.m_list.GetItemData(r) == static_cast<DWORD_PTR>(i) && rows[i][1][0] != L'\0')
                    EditStake(open, r, DesignDlg::kDdEnd, rows[i][1]);
        }
        // The segment from 800 is deleted: its record stays but is not saved.
        open.m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        // The sorted starts are 100, 300, 600, 800, so row 3 is the segment from 800.
        open.m_list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        Apply(open, step::Click(DesignDlg::IDC_DD_DELETE));
        EXPECT_EQ(open.m_DtqArr.GetSize(), 4);
        open.m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The double click runs the settings for one segment. It is the second run, so this record
        // gets the lower height 2 while the header keeps 1.
        Apply(open, step::DblClick(DesignDlg::IDC_DD_LIST, 0)); // the segment 100-200: band 2
        SaveTo(open, m_file);
        // Of the three rows left after the deletion, saving drops the one from 300, leaving
        // 100–200 and 600–700.
        EXPECT_EQ(open.m_list.GetItemCount(), 2) << "the row without an end is gone";
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    Dtq::CDtqFileData header;
    Dtq::CDtqFileArray records;
    ASSERT_TRUE(Dtq::ReadDtqFile(m_file.c_str(), header, records));
    ASSERT_EQ(header.m_setArr.GetSize(), 1);
    EXPECT_DOUBLE_EQ(header.m_setArr[0].m_dMinH, 1);
    // Two of the four records reach the file, in the order of the list: 600 was typed first but
    // comes second.
    ASSERT_EQ(records.GetSize(), 2);
    EXPECT_DOUBLE_EQ(records[0].m_dSZh, 100);
    EXPECT_DOUBLE_EQ(records[0].m_dEZh, 200);
    ASSERT_EQ(records[0].m_setArr.GetSize(), 1);
    EXPECT_DOUBLE_EQ(records[0].m_setArr[0].m_dMinH, 2);
    EXPECT_DOUBLE_EQ(records[1].m_dSZh, 600);
    EXPECT_DOUBLE_EQ(records[1].m_dEZh, 700);
    CString recorded;
    // A successful save also enters the path in the project under the road's stake code, here K.
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eDtq, L"K", recorded, false));
    EXPECT_EQ(recorded.CompareNoCase(m_file.c_str()), 0);
}

TEST_F(DtqDesignDlgTest, AFileOpenedFillsTheListInFileOrderAndSavesAgainUnchanged) {
    {
        // The first dialog lives in its own block and is gone before the second one opens, so what
        // the second displays can come from nowhere but the file.
        DesignDlg dialog;
        OnRoad(dialog);
        m_driver.onOpen = [&](DesignDlg& open) {
            Apply(open, step::Click(DesignDlg::IDC_DD_ALLSET));
            AddRows(open, 1);
            EditStake(open, 0, DesignDlg::kDdStart, L"100");
            EditStake(open, 0, DesignDlg::kDdEnd, L"250.5");
            SaveTo(open, m_file);
            Apply(open, step::Click(IDCANCEL));
        };
        dialog.DoModal();
    }
    const std::wstring again = L"T:\\Prj\\again.dtq";
    DesignDlg dialog;
    OnRoad(dialog);
    // A path set before DoModal is read when the dialog opens; the test loads nothing itself.
    dialog.m_strDtqFile = m_file.c_str();
    m_driver.onOpen = [&](DesignDlg& open) {
        EXPECT_TRUE(open.m_bAllSet) << "a file read enables saving";
        ASSERT_EQ(open.m_list.GetItemCount(), 1);
        EXPECT_DOUBLE_EQ(open.m_DtqArr[open.m_list.GetItemData(0)].m_dEZh, 250.5);
        // Saving works without a click on IDC_DD_ALLSET, since the whole range came with the file.
        SaveTo(open, again);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    // Equal bytes show that reading and writing lose nothing, neither the band of the whole range
    // nor the end at 250.5.
    EXPECT_EQ(Bytes(again), Bytes(m_file));
    CString recorded;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eDtq, L"K", recorded, false));
    // The project keeps K.dtq, because a recorded file that still exists is not replaced by the
    // new path.
    EXPECT_EQ(recorded.CompareNoCase(m_file.c_str()), 0) << "the first file still exists";
}

TEST_F(DtqDesignDlgTest, AFailedWriteIsToldAndNothingRecorded) {
    DesignDlg dialog;
    OnRoad(dialog);
    // A folder where the file would go: it cannot be written.
    const std::wstring blocked = L"T:\\Prj\\blocked.dtq";
    // A folder of that name makes the opening of the file fail without any change of access
    // rights.
    std::filesystem::create_directories(Native(blocked));
    m_driver.onOpen = [&](DesignDlg& open) {
        Apply(open, step::Click(DesignDlg::IDC_DD_ALLSET));
        // The answers are used in the order queued: the file dialog takes the path, then the
        // message about the failed write takes \"ok\".
        platform::Interaction::Instance().Push(L"file " + blocked);
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(DesignDlg::IDC_DD_SAVE));
        EXPECT_TRUE(Told(L"数据没有保存"));
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    // The path is entered after the write has succeeded, so a failure leaves the project without a
    // file for K.
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eDtq, L"K"));
    CString recorded;
    CProjManager::GetFilePath(CProjManager::eDtq, L"K", recorded, false);
    // The result of GetFilePath is left aside; what counts is that the path it gives is not the
    // blocked one.
    EXPECT_NE(recorded.CompareNoCase(blocked.c_str()), 0);
}

TEST_F(DtqDesignDlgTest, AFileThatDoesNotReadKeepsTheSegments) {
    suitetest::WriteText(L"T:\\Prj\\bad.dtq", L"not a wall file");
    DesignDlg dialog;
    OnRoad(dialog);
    m_driver.onOpen = [&](DesignDlg& open) {
        AddRows(open, 1);
        // A segment is entered first, so that there is something to lose if the list were emptied
        // before the file had been read.
        EditStake(open, 0, DesignDlg::kDdStart, L"100");
        platform::Interaction::Instance().Push(L"ok"); // the reader's message
        // LoadDtqFile is called directly here, which lets the test see its result as well as the
        // state it leaves.
        EXPECT_FALSE(open.LoadDtqFile(L"T:\\Prj\\bad.dtq"));
        EXPECT_EQ(open.m_list.GetItemCount(), 1);
        EXPECT_EQ(open.m_DtqArr.GetSize(), 1);
        // The flag stays false, so the failed read does not open the way to saving.
        EXPECT_FALSE(open.m_bAllSet);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
}

} // namespace
