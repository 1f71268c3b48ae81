// The elevation editor pane: loading, editing, sorting, checking and saving
// the table with the dynamic update, through the pane's commands and the
// scripted dialogs.
#include "gradetest.h"

#include "gradeworks/elevations/elevationpane.h"

#include "roadcore/update/dynupdate.h"
#include "roadstore/projmanager.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::wstring>>;

// Each test gets a fresh pane with the road R1 and a recording kv_addtoproject. Tests fill the
// table, script the dialog answers before the call that raises the dialogs, then check the table,
// the files, the transcript and the number of updates started.
class ElevationPaneTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        RecordProjectFiles(7002);
        ASSERT_TRUE(m_pane.CreatePane(acedGetAcadFrame()));
        // The pending count belongs to CDynUpdate, not to the pane, so updates from before this
        // test are subtracted in Updates().
        m_pending = CDynUpdate::PendingCount();
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, and then the pane may have
        // no window to destroy.
        if (m_pane.GetSafeHwnd()) m_pane.DestroyWindow();
        GradeTest::TearDown();
    }
    // The table as texts, row by row.
    Rows Table() {
        Rows rows;
        for (int i = 0; i < m_pane.List().GetItemCount(); ++i)
            rows.push_back({std::wstring(m_pane.List().GetItemText(i, 0)),
                            std::wstring(m_pane.List().GetItemText(i, 1)),
                            std::wstring(m_pane.List().GetItemText(i, 2))});
        return rows;
    }
    // Replaces the table's texts.
    void SetTable(const Rows& rows) {
        // This writes to the list control directly and sends no end-of-edit notification. Tests
        // that need the unsaved flag set therefore call OnAddRow first. Each row must hold three
        // texts, empty ones included.
        m_pane.List().DeleteAllItems();
        for (size_t i = 0; i < rows.size(); ++i) {
            const int row = m_pane.List().InsertItem(static_cast<int>(i), rows[i][0].c_str());
            m_pane.List().SetItemText(row, 1, rows[i][1].c_str());
            m_pane.List().SetItemText(row, 2, rows[i][2].c_str());
        }
    }
    // With `list` true the table is loaded as a stake list, for which saving asks no range
    // question.
    void LoadDesign(std::initializer_list<ZDM::CBgsData> points, const wchar_t* code = L"R1", bool list = false) {
        ZDM::CZdmSjgFile data;
        for (const ZDM::CBgsData& p : points)
            data.gradePoints.Add(p);
        m_pane.LoadDesignData(data, code, list);
    }
    void LoadGround(std::initializer_list<ZDM::CBgzData> points, const wchar_t* code = L"R1") {
        ZDM::CZdmZrgFile data;
        for (const ZDM::CBgzData& p : points)
            data.groundPoints.Add(p);
        m_pane.LoadGroundData(data, code, false);
    }
    // The save dialog asks before it replaces a file: yes.
    bool SaveTo(const std::wstring& path) {
        // The "yes" is scripted only if the file is there now, before the save, since otherwise no
        // replace question comes up to use the answer.
        Script(L"file " + path + L"\n" + (suitetest::NativeExists(path) ? L"yes\n" : L""));
        return m_pane.SaveFile();
    }
    int Updates() const { return CDynUpdate::PendingCount() - m_pending; }
    // The user ends an edit of a cell with the text.
    void EndEdit(int row, int column, const std::wstring& text) {
        // pszText is a writable pointer, so the text is copied. The buffer outlives the
        // notification because SendMessage returns only after the pane has handled it.
        std::wstring buffer = text;
        NMLVDISPINFO info{};
        info.hdr.idFrom = CBgsBgzInputDockPane::IDC_LIST;
        info.hdr.code = LVN_ENDLABELEDIT;
        info.item.iItem = row;
        info.item.iSubItem = column;
        info.item.pszText = buffer.data();
        m_pane.SendMessage(WM_NOTIFY, CBgsBgzInputDockPane::IDC_LIST, reinterpret_cast<LPARAM>(&info));
    }
    // Counts transcript lines holding the text, not occurrences within a line. The transcript
    // keeps growing, so a test with several rounds compares against an earlier count.
    static int Asked(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            count += line.find(text) != std::wstring::npos ? 1 : 0;
        return count;
    }

    CBgsBgzInputDockPane m_pane;
    int m_pending = 0;
};

// Cells show the shortest number text, such as 12.5. A zero radius is shown as 0, while a ground
// point without a second elevation leaves its cell empty.
TEST_F(ElevationPaneTest, LoadingShowsTheModesTableInCellFormat) {
    LoadDesign({{0, 10, 0}, {100, 12.5, 2000}});
    EXPECT_TRUE(m_pane.IsDesignMode());
    EXPECT_EQ(m_pane.TitleText(), CString(L"设计标高编辑"));
    EXPECT_EQ(Table(), (Rows{{L"0", L"10", L"0"}, {L"100", L"12.5", L"2000"}}));
    EXPECT_DOUBLE_EQ(m_pane.LastStake(), 100.0);
    EXPECT_FALSE(m_pane.IsModified());

    // The same pane is loaded again, so the mode, title and rows must all be replaced, with
    // nothing left of the design table.
    LoadGround({{0, 100.25}, {20, 101, 99.5}});
    EXPECT_FALSE(m_pane.IsDesignMode());
    EXPECT_EQ(m_pane.TitleText(), CString(L"自然标高编辑"));
    EXPECT_EQ(Table(), (Rows{{L"0", L"100.25", L""}, {L"20", L"101", L"99.5"}}));
}

TEST_F(ElevationPaneTest, SavingTheRoadsOwnFileStartsOneUpdateOnlyWhenItChanged) {
    LoadDesign({{0, 10, 0}, {100, 12, 2000}});
    CString registered;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eBgs, L"R1", registered, false));
    ASSERT_FALSE(suitetest::NativeExists(std::wstring(registered)));
    // The third row has a stake but no elevation; it must neither block the save nor reach the
    // file, so two points remain.
    SetTable({{L"0", L"10", L""}, {L"100", L"12", L"2000"}, {L"50", L"", L""}}); // a stake-only row
    ASSERT_TRUE(SaveTo(std::wstring(registered)));
    EXPECT_EQ(Updates(), 1) << "the road's file was missing";
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{std::wstring(registered)});
    EXPECT_FALSE(m_pane.IsModified());
    ZDM::CZdmSjgFile saved;
    ASSERT_TRUE(saved.Read(registered, nullptr));
    ASSERT_EQ(saved.gradePoints.GetSize(), 2) << "the stake-only row is not written";
    EXPECT_DOUBLE_EQ(saved.gradePoints[1].radius, 2000.0);

    // The table still holds the same points as the file just written, so the count stays at 1.
    ASSERT_TRUE(SaveTo(std::wstring(registered)));
    EXPECT_EQ(Updates(), 1) << "unchanged: no update";

    // The elevation at 0 changes from 10 to 11 here, so only the different path can be the reason
    // that no update starts.
    SetTable({{L"0", L"11", L""}, {L"100", L"12", L""}});
    ASSERT_TRUE(SaveTo(L"T:\\Prj\\other.bgs"));
    EXPECT_EQ(Updates(), 1) << "another path never updates";
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\other.bgs"));
}

// A design file opened in the pane with a word that is no number ("1O2" is
// no 1): the reader refuses it, the pane names the line and keeps the table
// it showed (loaded empty or on the leading digits, a save would go over the
// file).
TEST_F(ElevationPaneTest, OpeningADesignFileItsReaderRefusesKeepsTheTableAndNamesTheLine) {
    suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 10 0\r\n100 1O2 2000\r\n200 11 0\r\n");
    // The bytes are kept to show that the refused opening leaves the file itself untouched.
    const std::string before = suitetest::ReadBytes(L"T:\\Prj\\R1.bgs");
    LoadDesign({{0, 10, 0}, {50, 12.5, 0}});
    const Rows shown = Table();
    Script(L"file T:\\Prj\\R1.bgs\nok");
    m_pane.SendMessage(WM_COMMAND, CBgsBgzInputDockPane::ID_OPEN_FILE, 0);
    // The message has to give the path, the line counted from 1 and the offending word, so that
    // the user can find it in the file.
    EXPECT_EQ(Asked(L"设计标高文件T:\\Prj\\R1.bgs第2行有错:  高程 1O2 表示有问题，该文件未读入。"), 1);
    EXPECT_EQ(Table(), shown);
    EXPECT_FALSE(m_pane.IsModified());
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Prj\\R1.bgs"), before);
}

// The loaded range is 0 to 100 and the table then holds 150 and 200, both outside it. A save asks
// at most once, naming the first such stake, and asks before the file dialog, so that answer is
// scripted first.
TEST_F(ElevationPaneTest, TheRangeQuestion) {
    const struct {
        const char* label;
        bool stakeList;
        const wchar_t* answers;
        bool saved;
        int questions;
    } rows[] = {
        {"stake list: no question", true, L"", true, 0},
        {"Yes to the first of two saves", false, L"yes\n", true, 1},
        {"No keeps the table", false, L"no\n", false, 1},
    };
    for (const auto& row : rows) {
        LoadDesign({{0, 10, 0}, {100, 12, 0}}, L"R1", row.stakeList);
        SetTable({{L"0", L"10", L""}, {L"150", L"12", L""}, {L"200", L"13", L""}});
        const int before = Asked(L"不在原桩号范围");
        if (*row.answers) Script(row.answers);
        if (row.saved) Script(L"file T:\\Prj\\range.bgs\n");
        // The first row of cases creates range.bgs, so the second one meets an existing file and
        // needs this further answer.
        if (row.saved && suitetest::NativeExists(L"T:\\Prj\\range.bgs")) Script(L"yes\n"); // replace it
        EXPECT_EQ(m_pane.SaveFile(), row.saved) << row.label;
        EXPECT_EQ(Asked(L"不在原桩号范围") - before, row.questions) << row.label;
    }
    // The total over the three cases is 0 + 1 + 1, and both questions name 150, not 200.
    EXPECT_EQ(Asked(L"桩号 150 不在原桩号范围 0~100之内,要覆盖吗?"), 2);
}

// An empty third cell must come back as "no second elevation" and not as an elevation of 0, which
// the flag hasElevation2 tells apart.
TEST_F(ElevationPaneTest, GroundRowsCarryTheSecondElevationOnlyWhenTyped) {
    LoadGround({{0, 100}, {20, 101}});
    SetTable({{L"0", L"100", L""}, {L"20", L"101", L"99.9"}});
    ASSERT_TRUE(SaveTo(L"T:\\Prj\\g.bgz"));
    ZDM::CZdmZrgFile saved;
    ASSERT_TRUE(saved.Read(L"T:\\Prj\\g.bgz", nullptr));
    ASSERT_EQ(saved.groundPoints.GetSize(), 2);
    EXPECT_EQ(saved.groundPoints[0].hasElevation2, 0);
    EXPECT_EQ(saved.groundPoints[1].hasElevation2, 1);
    EXPECT_DOUBLE_EQ(saved.groundPoints[1].elevation2, 99.9);
}

// The message counts rows from 1 and the list from 0, so "row 2" in the text and selected item 1
// are the same row.
TEST_F(ElevationPaneTest, ARowWithAnElevationButNoStakeStopsTheSave) {
    LoadDesign({{0, 10, 0}, {100, 12, 0}});
    SetTable({{L"0", L"10", L""}, {L"", L"11", L""}, {L"100", L"12", L""}});
    m_checkMessageBoxes = false;
    Script(L"OK\n");
    EXPECT_FALSE(m_pane.SaveFile());
    EXPECT_EQ(Asked(L"第2行没有输入桩号，请重新输入。"), 1);
    POSITION pos = m_pane.List().GetFirstSelectedItemPosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(m_pane.List().GetNextSelectedItem(pos), 1);
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\R1.bgs"));
}

// The chain line makes the written stake fall back to 900 at continuous stake 1000, so 1050 is
// written as 900 + 50 = 950 with a letter. Sorting by the written number would put it before 960;
// by position along the road it comes after.
TEST_F(ElevationPaneTest, ChainLetterRowsAreSavedInRoadOrder) {
    // Back 100 at 1000: written 900 to 1000 come twice, the second time with
    // a chain letter.
    suitetest::WriteText(L"T:\\Prj\\R1.dl", L"VORL80\r\n1000 900\r\n");
    LoadDesign({{0, 10, 0}, {1200, 20, 0}});
    CBrokenChain chain(L"R1");
    const std::wstring late(chain.GetBCStake(1050.0, false)); // written 950, after the break
    // Without the letter the text would mean the first 950, before the break, and the test would
    // prove nothing.
    ASSERT_NE(late, L"950");
    SetTable({{late, L"15", L""}, {L"960", L"14", L""}, {L"0", L"10", L""}});
    ASSERT_TRUE(SaveTo(L"T:\\Prj\\chain.bgs"));
    EXPECT_EQ(Table()[0][0], L"0");
    EXPECT_EQ(Table()[1][0], L"960");
    EXPECT_EQ(Table()[2][0], late);
    ZDM::CZdmSjgFile saved;
    // Reading with the same chain turns the written stake back into the continuous 1050.
    ASSERT_TRUE(saved.Read(L"T:\\Prj\\chain.bgs", &chain));
    ASSERT_EQ(saved.gradePoints.GetSize(), 3);
    EXPECT_NEAR(saved.gradePoints[2].stake, 1050.0, 1e-6);
}

// A refused text and a text equal to the old one both leave the table unmodified. An accepted
// stake is rewritten in cell format, so 50.50 becomes 50.5.
TEST_F(ElevationPaneTest, EditingACell) {
    LoadDesign({{0, 10, 0}, {100, 12, 0}});
    EndEdit(0, 0, L"xyz"); // no stake of the road
    EXPECT_EQ(Table()[0][0], L"0");
    EXPECT_FALSE(m_pane.IsModified());
    EndEdit(0, 1, L"10"); // unchanged
    EXPECT_FALSE(m_pane.IsModified());
    EndEdit(1, 0, L"50.50");
    EXPECT_EQ(Table()[1][0], L"50.5");
    EXPECT_TRUE(m_pane.IsModified());
    EndEdit(1, 2, L"3000");
    EXPECT_EQ(Table()[1][2], L"3000");
}

// The new row gets index 2, after the two loaded ones. It is selected with its edit box open, and
// the table counts as modified before anything is typed.
TEST_F(ElevationPaneTest, AddingARowWithNothingSelectedAppendsAndEditsIt) {
    LoadDesign({{0, 10, 0}, {100, 12, 0}});
    m_pane.SendMessage(WM_COMMAND, CBgsBgzInputDockPane::ID_ADD_ROW, 0);
    ASSERT_EQ(m_pane.List().GetItemCount(), 3);
    POSITION pos = m_pane.List().GetFirstSelectedItemPosition();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(m_pane.List().GetNextSelectedItem(pos), 2);
    EXPECT_NE(m_pane.List().GetEditWnd(), nullptr);
    EXPECT_TRUE(m_pane.IsModified());
}

TEST_F(ElevationPaneTest, ClosingWithUnsavedChanges) {
    LoadDesign({{0, 10, 0}, {100, 12, 0}});
    EXPECT_TRUE(m_pane.OnClosing()) << "nothing unsaved";
    // Adding a row sets the unsaved flag; ending its edit and deleting it again restores the two
    // valid rows while the flag stays set.
    m_pane.OnAddRow();
    m_pane.List().EndEdit();
    m_pane.List().DeleteItem(2);
    Script(L"cancel\n");
    EXPECT_FALSE(m_pane.OnClosing());
    // Answering Yes is not enough to close: when the save that follows is cancelled, the pane must
    // stay open with its changes still marked unsaved.
    Script(L"yes\ncancel\n"); // Yes, then the save's file dialog cancelled
    EXPECT_FALSE(m_pane.OnClosing());
    EXPECT_TRUE(m_pane.IsModified());
    Script(L"yes\nfile T:\\Prj\\close.bgs\n");
    EXPECT_TRUE(m_pane.OnClosing());
    EXPECT_FALSE(m_pane.IsModified());
    // This blank row stays in the table, since No closes without saving.
    m_pane.OnAddRow();
    m_pane.List().EndEdit();
    Script(L"no\n");
    EXPECT_TRUE(m_pane.OnClosing());
}

// The pane is loaded without a road and then saved to R1's own path. A successful save there would
// bind the road, register the file and start an update, so each of these is checked not to have
// happened.
TEST_F(ElevationPaneTest, AFailingWriteRegistersNothingAndKeepsTheFlag) {
    LoadDesign({{0, 10, 0}, {100, 12, 0}}, L"");
    // SetTable does not go through the pane, so the flag that must survive the failure is set
    // here.
    m_pane.OnAddRow();
    m_pane.List().EndEdit();
    SetTable({{L"0", L"10", L""}, {L"100", L"12", L""}});
    CString registered;
    CProjManager::GetFilePath(CProjManager::eBgs, L"R1", registered, false);
    std::filesystem::create_directories(Native(std::wstring(registered))); // a folder in the file's place
    m_checkMessageBoxes = false;
    // Scripted directly and not through SaveTo, because the answer needed after the path is the OK
    // for the failure message.
    Script(L"file " + std::wstring(registered) + L"\nOK\n");
    EXPECT_FALSE(m_pane.SaveFile());
    EXPECT_TRUE(m_pane.IsModified());
    EXPECT_TRUE(m_pane.StakeCode().IsEmpty());
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eBgs, L"R1"));
    EXPECT_EQ(Updates(), 0);
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
    EXPECT_EQ(Asked(L"保存失败"), 1);
}

// The path alone decides the road here: the table has no stake code, and R1.bgs in the project
// folder is the main road's design file. As that file is new, the save also starts an update.
TEST_F(ElevationPaneTest, ATableOfNoRoadSavedAsTheMainRoadsFileBindsToIt) {
    LoadDesign({}, L"", true);
    SetTable({{L"0", L"10", L""}, {L"100", L"12", L""}});
    ASSERT_TRUE(SaveTo(L"T:\\Prj\\R1.bgs"));
    EXPECT_EQ(m_pane.StakeCode(), CString(L"R1"));
    EXPECT_TRUE(CProjManager::FileExist(CProjManager::eBgs, L"R1"));
    EXPECT_EQ(Updates(), 1);
}

// Saving a road's own new file normally starts one update, so a count of 0 here comes from the
// switch being off.
TEST_F(ElevationPaneTest, TheUpdateSwitch) {
    EXPECT_TRUE(m_pane.UpdateSwitch());
    EXPECT_EQ(m_pane.UpdateCheckBox().GetCheck(), BST_CHECKED);
    m_pane.SendMessage(WM_COMMAND, CBgsBgzInputDockPane::ID_TOGGLE_UPDATE, 0);
    EXPECT_FALSE(m_pane.UpdateSwitch());
    EXPECT_EQ(m_pane.UpdateCheckBox().GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(m_pane.SettingsButton().IsWindowEnabled());
    LoadDesign({{0, 10, 0}, {100, 12, 0}});
    CString registered;
    CProjManager::GetFilePath(CProjManager::eBgs, L"R1", registered, false);
    ASSERT_TRUE(SaveTo(std::wstring(registered)));
    EXPECT_EQ(Updates(), 0);
}

// Equality needs at least one point. Second elevations count only where hasElevation2 is set, so a
// stray value of 5 behind a clear flag is ignored until the flag itself differs.
TEST(GroundDataTest, SameGroundData) {
    ZDM::CZdmZrgFile a, b;
    EXPECT_FALSE(IsSameGroundData(a, b)) << "two empty sets differ";
    a.groundPoints.Add(ZDM::CBgzData(0, 100));
    a.groundPoints.Add(ZDM::CBgzData(20, 101, 99));
    b = a;
    EXPECT_TRUE(IsSameGroundData(a, b));
    b.groundPoints[1].elevation2 = 98;
    EXPECT_FALSE(IsSameGroundData(a, b));
    b = a;
    b.groundPoints[0].elevation2 = 5; // not flagged: not compared
    EXPECT_TRUE(IsSameGroundData(a, b));
    b.groundPoints[0].hasElevation2 = 1;
    EXPECT_FALSE(IsSameGroundData(a, b));
}

} // namespace
