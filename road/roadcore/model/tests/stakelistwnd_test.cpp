// The stake list window in a host window of its own: the stakes the owner
// adds and reads back, the ones the user types, edits and deletes, and a
// stake list file, with and without the road's breaks.
#include "frame_test.h"

#include "roadcore/model/stakelistwnd.h"

#include "testkit/drawing.h"

#include "ui/driver.h"

#include <string>
#include <vector>

namespace {

// The hosting dialog's stand-in: it records the menu requests.
class Host : public CWnd {
public:
    // The message carries the click position as x in WPARAM and y in LPARAM, each a full value
    // rather than packed in one word.
    LRESULT OnMenu(WPARAM x, LPARAM y) {
        asked.emplace_back(static_cast<int>(x), static_cast<int>(y));
        return 0;
    }
    std::vector<CPoint> asked;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Host, CWnd)
ON_MESSAGE(CStakeListWnd::kContextMenuMessage, &Host::OnMenu)
END_MESSAGE_MAP()

class StakeListWndTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        ASSERT_TRUE(
            m_host.CreateEx(0, L"Host", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 400), nullptr, 0));
        ASSERT_TRUE(m_wnd.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 310), &m_host, 100));
        // The list is filled and edited through this window in every test, so a failed creation or
        // initialisation stops the fixture here.
        ASSERT_EQ(m_wnd.InitStakeListWnd(true, true), 1);
    }
    void TearDown() override {
        // The child goes before its host. Destroying the host first would take the child window
        // down with it.
        m_wnd.DestroyWindow();
        m_host.DestroyWindow();
        RoadTest::TearDown();
    }
    // The rows as displayed. Stakes that format to the same text share a row, so this can be
    // shorter than what Stakes returns.
    std::vector<std::wstring> Rows() {
        std::vector<std::wstring> rows;
        for (int i = 0; i < m_wnd.m_list.GetItemCount(); ++i)
            rows.emplace_back(m_wnd.m_list.GetItemText(i, 0).GetString());
        return rows;
    }
    // The stored values read by index through the owner's interface, at full precision.
    std::vector<double> Stakes() {
        std::vector<double> stakes;
        for (int i = 0; i < m_wnd.Count(); ++i)
            stakes.push_back(m_wnd.GetAt(i));
        return stakes;
    }
    void Type(const wchar_t* text) { m_wnd.m_edit.SetWindowText(text); }
    void Select(int row) {
        // Item -1 addresses all rows, so the old selection is dropped before the wanted row is
        // selected.
        m_wnd.m_list.SetItemState(-1, 0, LVIS_SELECTED);
        m_wnd.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // The row's editor given the text and closed.
    void EditRow(int row, const wchar_t* text) {
        // An editor that is already open, as after Add() without a value, takes the text directly,
        // and the row argument then plays no part. Otherwise a click on the row opens one.
        if (m_wnd.m_list.GetEditWnd() == nullptr) {
            CRect r;
            ASSERT_TRUE(m_wnd.m_list.GetItemRect(row, r, LVIR_BOUNDS));
            m_wnd.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, r.top + 5));
        }
        ASSERT_NE(m_wnd.m_list.GetEditWnd(), nullptr);
        m_wnd.m_list.GetEditWnd()->SetWindowText(text);
        m_wnd.m_list.EndEdit();
    }
    Host m_host;
    CStakeListWnd m_wnd;
};

TEST_F(StakeListWndTest, TheOwnersStakesAreSortedAndCleanedOrKeptAsAdded) {
    // GetAt answers -1 for an index outside the list, on an empty list as well as below and above
    // the valid range.
    EXPECT_EQ(m_wnd.GetAt(0), -1);
    EXPECT_EQ(m_wnd.Count(), 0);
    for (double s : {300.0, 100.0, 100.0})
        m_wnd.Add(s);
    m_wnd.ShowData();
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"100", L"300"}));
    EXPECT_EQ(Stakes(), (std::vector<double>{100, 300}));
    EXPECT_EQ(m_wnd.GetAt(2), -1);
    EXPECT_EQ(m_wnd.GetAt(-1), -1);

    m_wnd.Clear();
    // Without sorting, the repeated 100 stays in the count because 300 stands between the two. The
    // display still merges them into one row.
    m_wnd.SetSort(false);
    for (double s : {100.0, 300.0, 100.0})
        m_wnd.Add(s);
    m_wnd.ShowData();
    EXPECT_EQ(m_wnd.Count(), 3);
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"100", L"300"}));
    m_wnd.ShowData(); // showing again adds nothing
    EXPECT_EQ(m_wnd.Count(), 3);
}

TEST_F(StakeListWndTest, ReadsFollowEveryChangeAndStakesThatShowAlikeTakeOneRow) {
    // A long list out of order, each stake twice and once more 0.0002 on.
    for (int i = 0; i < 300; ++i) {
        // 7 and 300 share no factor, so i * 7 modulo 300 meets each value from 0 to 299 once. For
        // i = 43 it gives 301 % 300 = 1, so stake 10.
        const double s = ((i * 7) % 300) * 10.0;
        for (double v : {s, s, s + 0.0002})
            m_wnd.Add(v);
    }
    m_wnd.ShowData();
    ASSERT_EQ(m_wnd.m_list.GetItemCount(), 300);
    // Of the 900 values added, the exact repeats drop out and 600 remain. The value 0.0002 further
    // on stays a stake of its own but formats like its neighbour, which leaves 300 rows.
    ASSERT_EQ(m_wnd.Count(), 600);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(m_wnd.GetAt(2 * i), i * 10.0);
        EXPECT_EQ(m_wnd.GetAt(2 * i + 1), i * 10.0 + 0.0002);
        EXPECT_EQ(m_wnd.m_list.GetItemText(i, 0), CString(std::to_wstring(i * 10).c_str()));
    }
    // Each change is seen by the next read.
    m_wnd.Add(-5);
    // Read without a ShowData in between, so a sorted order kept from an earlier read must not be
    // reused after Add, Remove or SetSort.
    EXPECT_EQ(m_wnd.GetAt(0), -5);
    m_wnd.Remove(-5);
    EXPECT_EQ(m_wnd.GetAt(0), 0);
    EXPECT_EQ(m_wnd.Count(), 600);
    m_wnd.Clear();
    m_wnd.SetSort(false);
    for (double v : {30.0, 10.0, 10.0, 20.0})
        m_wnd.Add(v);
    // Unsorted, the two adjacent 10s become one and the order of adding is kept.
    EXPECT_EQ(Stakes(), (std::vector<double>{30, 10, 20}));
    m_wnd.SetSort(true);
    EXPECT_EQ(Stakes(), (std::vector<double>{10, 20, 30}));
}

// Typed stakes are held apart from the owner's: Clear drops what the owner added, not what the
// user typed.
TEST_F(StakeListWndTest, TypedStakesAreAddedWithinTheRangeOnceAndSurviveTheOwnersClear) {
    m_wnd.SetStkRange(0, 500);
    const struct {
        const wchar_t* typed;
        // The upper limit has a small tolerance: 500.0004 passes and 500.002 does not. A typed
        // stake that close to a listed one counts as the same, so 250.0004 is refused after 250,
        // whereas the owner may add values 0.0002 apart.
        bool added;
    } rows[] = {
        {L"250", true}, {L"500.0004", true}, {L"500.002", false}, {L"250.0004", false}, {L"abc", false}};
    for (const auto& r : rows) {
        const int before = m_wnd.Count();
        Type(r.typed);
        m_wnd.OnBtnAddClick();
        EXPECT_EQ(m_wnd.Count(), before + (r.added ? 1 : 0)) << std::wstring(r.typed);
    }
    m_wnd.Clear();
    m_wnd.Add(100);
    m_wnd.ShowData();
    EXPECT_EQ(Stakes(), (std::vector<double>{100, 250, 500.0004}));
}

TEST_F(StakeListWndTest, EnterAndSpaceAddTheTypedStake) {
    Type(L"120");
    // Key codes 13 and 32 are Enter and Space. The letter key that follows leaves 160 in the edit
    // box without adding it.
    m_wnd.m_edit.SendMessage(WM_KEYUP, 13, 0);
    Type(L"140");
    m_wnd.m_edit.SendMessage(WM_KEYUP, 32, 0);
    Type(L"160");
    m_wnd.m_edit.SendMessage(WM_KEYUP, 'A', 0);
    EXPECT_EQ(Stakes(), (std::vector<double>{120, 140}));
}

TEST_F(StakeListWndTest, DeletingARowRemovesItsOwnStake) {
    // 100 and 100.0002 show alike, so row 1 ("200") is the set's third element.
    for (double s : {100.0, 100.0002, 200.0})
        m_wnd.Add(s);
    m_wnd.ShowData();
    ASSERT_EQ(Rows(), (std::vector<std::wstring>{L"100", L"200"}));
    // The row index must be mapped to the stored stake. Using 1 as a position in the set would
    // delete 100.0002 instead of 200.
    Select(1);
    m_wnd.OnBtnDelClick();
    EXPECT_EQ(Stakes(), (std::vector<double>{100, 100.0002}));
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"100"});
}

TEST_F(StakeListWndTest, EditingARowReplacesItsStakeAndANewRowAddsOne) {
    for (double s : {100.0, 200.0})
        m_wnd.Add(s);
    m_wnd.ShowData();
    EditRow(1, L"250");
    EXPECT_EQ(Stakes(), (std::vector<double>{100, 250}));
    // A refused edit leaves row 0 with its old stake 100, rather than removing it or storing 250
    // twice.
    EditRow(0, L"250"); // already listed: refused
    EXPECT_EQ(Stakes(), (std::vector<double>{100, 250}));
    // Add without a value opens the editor on a new row, which EditRow then fills.
    m_wnd.Add();
    ASSERT_NE(m_wnd.m_list.GetEditWnd(), nullptr);
    EditRow(2, L"300");
    EXPECT_EQ(Stakes(), (std::vector<double>{100, 250, 300}));
}

TEST_F(StakeListWndTest, AStakeListFileIsReadThroughTheRoadsBreaksSkippingLinesThatAreNoStake) {
    suitetest::WriteText(L"T:\\Prj\\K.dl", L"VORL80\r\n1150 1160\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.sl", L"a1100\r\nzz\r\nb1170\r\n");
    m_wnd.SetStakeCode(L"K");
    // A stake present before the file is opened. It is missing from the result, so the file's
    // stakes replace the list.
    m_wnd.Add(5);
    Script(L"file T:\\Prj\\K.sl\n");
    m_wnd.OnBtnOpenSLFile();
    // Values are stored as continuous stakes and shown in chain form. b1170 lies after the break
    // from 1150 to 1160, so it is stored as 1170 - 10 = 1160, while the line "zz" is passed over.
    EXPECT_EQ(Stakes(), (std::vector<double>{1100, 1160}));
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"a1100", L"b1170"}));
}

TEST_F(StakeListWndTest, TheButtonsSayWhatTheyDo) {
    CString add, remove;
    // The tip text is looked up by the button it is attached to.
    m_wnd.m_tips.GetText(add, &m_wnd.m_btnAdd);
    m_wnd.m_tips.GetText(remove, &m_wnd.m_btnDel);
    EXPECT_EQ(add, CString(L"添加桩号"));
    EXPECT_EQ(remove, CString(L"删除桩号"));
    CString open;
    m_wnd.m_btnOpen.GetWindowText(open);
    EXPECT_EQ(open, CString(L"打开桩号文件"));
}

TEST_F(StakeListWndTest, ARightClickAsksTheOwnerForItsMenu) {
    // The window shows no menu itself: it forwards the position to its parent, which has to
    // receive the same 40, 60.
    m_wnd.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_wnd.GetSafeHwnd()), MAKELPARAM(40, 60));
    EXPECT_EQ(m_host.asked, std::vector<CPoint>{CPoint(40, 60)});
}

} // namespace
