/*
 * Drives the stake list dialog without a user: each test queues its answers in the shared
 * platform::Interaction instance, runs the dialog or the command behind it, and then looks at what
 * is left. Results are read from the application's editor, from the ZhList profile entries and
 * from the registry. The queue has to be filled before the dialog starts, because the modal call
 * returns after the answers were taken. Pending() == 0 afterwards shows that no answer was left
 * over, so the dialogs asked as often as expected.
 */
#include "apptest.h"

#include "levelsheet/doc/makelistdlg.h"

#include "roadstore/roadtol.h"
#include "testkit/dialogsteps.h"

#include <cstdint>
#include <vector>

#include "win/registry.h"

namespace {

namespace step = suitetest::step;

class StakeListTest : public LevelsheetAppTest {
protected:
    void SetUp() override {
        LevelsheetAppTest::SetUp();
        platform::Interaction::Instance().Reset();
        App().m_editor.chain = CBrokenChain();
        // The hook captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed; the editor belongs to the application and lives on.
        App().m_editor.refresh = [this] { ++refreshes; };
    }
    void TearDown() override {
        App().m_editor.refresh = [] { App().RefreshView(); };
        LevelsheetAppTest::TearDown();
    }
    // Answers are taken in the order they are pushed, across the dialog and the message boxes it
    // raises.
    void Script(std::initializer_list<std::wstring> steps) {
        for (const std::wstring& s : steps)
            platform::Interaction::Instance().Push(s);
    }
    std::vector<double> Stakes() const {
        std::vector<double> stakes;
        for (int i = 0; i < App().m_editor.data.GetSize(); ++i)
            stakes.push_back(App().m_editor.data[i].Zh);
        return stakes;
    }
    void ExpectStakes(const std::vector<double>& expected) const {
        const std::vector<double> got = Stakes();
        // The sizes are asserted first because the loop indexes both vectors by got.size(). A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], expected[i], road::kSameStake) << i;
    }
    int refreshes = 0;
};

// Stakes between the ends are multiples of the interval, not steps from the start: 5 to 50 by 20
// gives 5, 20, 40, 50 and not 5, 25, 45. An end that is itself a multiple appears once, and equal
// ends give a single stake.
TEST_F(StakeListTest, StakesFromStartEndAndInterval) {
    struct Case {
        const char* name;
        const wchar_t *start, *end, *interval;
        std::vector<double> stakes;
    } cases[] = {
        {"whole multiples plus both ends", L"0", L"100", L"20", {0, 20, 40, 60, 80, 100}},
        {"ends between multiples", L"5", L"50", L"20", {5, 20, 40, 50}},
        {"start equal to end", L"40", L"40", L"20", {40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().m_editor.data.Purge();
        Script({step::Set(CMakeListDlg::IDC_START, c.start), step::Set(CMakeListDlg::IDC_END, c.end),
                step::Set(CMakeListDlg::IDC_INTERVAL, c.interval), L"ok"});
        ASSERT_TRUE(levelsheet::RunStakeList(App().m_editor, true));
        ExpectStakes(c.stakes);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
    // Three cases ran with true as the second argument, one refresh for each.
    EXPECT_EQ(refreshes, 3);
    // The texts are kept and shown next time.
    EXPECT_EQ(std::wstring(App().GetProfileString(L"ZhList", L"StartZh", L"").GetString()), L"40");
    EXPECT_EQ(std::wstring(App().GetProfileString(L"ZhList", L"EndZh", L"").GetString()), L"40");
    EXPECT_EQ(std::wstring(App().GetProfileString(L"ZhList", L"Offs", L"").GetString()), L"20");
    App().m_editor.data.Purge();
    // With nothing typed, the fields hold the kept texts 40, 40 and 20 of the last case, which
    // again make the single stake 40. The run passes false, so the refresh count stays at 3.
    Script({L"ok"});
    ASSERT_TRUE(levelsheet::RunStakeList(App().m_editor, false));
    ExpectStakes({40});
    EXPECT_EQ(refreshes, 3);
}

// The dialog that keeps where it stood when it opened.
class PlacedMakeListDlg : public CMakeListDlg {
public:
    using CMakeListDlg::CMakeListDlg;
    CRect opened;

protected:
    BOOL OnInitDialog() override {
        // The base class runs first, since the rectangle is wanted as it stands once the stored
        // place has been applied.
        const BOOL result = CMakeListDlg::OnInitDialog();
        GetWindowRect(&opened);
        return result;
    }
};

TEST_F(StakeListTest, ThePlaceIsStoredAsAPlacementRecordAndUsedNextTime) {
    Script({L"ok"});
    CMakeListDlg first(App().m_editor.chain);
    ASSERT_EQ(first.DoModal(), IDOK);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, L"Software\\KV_Vorl40_HDM\\levelsheet\\ZhList", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // Eleven 32-bit values in the order of WINDOWPLACEMENT: length, flags, show command, two
    // points and the normal rectangle, 1 + 1 + 1 + 2 + 2 + 4. That makes 44 bytes, the number the
    // first value repeats.
    std::int32_t record[11] = {};
    DWORD type = 0, size = sizeof(record);
    ASSERT_EQ(RegQueryValueEx(key, L"Rect", nullptr, &type, reinterpret_cast<BYTE*>(record), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
    EXPECT_EQ(size, 44u);
    EXPECT_EQ(record[0], 44);
    // A stored place moves the next dialog there.
    const std::int32_t moved[11] = {44, 0, SW_SHOWNORMAL, -1, -1, -1, -1, 120, 80, 420, 280};
    ASSERT_EQ(RegSetValueEx(key, L"Rect", 0, REG_BINARY, reinterpret_cast<const BYTE*>(moved), sizeof(moved)),
              ERROR_SUCCESS);
    Script({L"cancel"});
    PlacedMakeListDlg second(App().m_editor.chain);
    second.DoModal();
    EXPECT_EQ(second.opened, CRect(120, 80, 420, 280));
    // Any other size is not used.
    ASSERT_EQ(RegSetValueEx(key, L"Rect", 0, REG_BINARY, reinterpret_cast<const BYTE*>(moved), 40), ERROR_SUCCESS);
    RegCloseKey(key);
    Script({L"cancel"});
    // The 40 bytes just written are ten of the eleven values, without the bottom edge 280, so this
    // dialog must open elsewhere.
    PlacedMakeListDlg third(App().m_editor.chain);
    third.DoModal();
    EXPECT_NE(third.opened, CRect(120, 80, 420, 280));
}

// In each script the first ok presses the dialog's button, the second closes the message, and
// cancel leaves the dialog, which is still open after the refusal.
TEST_F(StakeListTest, RefusedEntriesKeepTheDialogAndTheData) {
    suitetest::WriteText(L"T:\\P\\a.bghn", kGround);
    struct Case {
        const char* name;
        bool chains;
        std::initializer_list<std::wstring> steps;
        const wchar_t* message; // nullptr: refused by the field itself
    } cases[] = {
        {"end below start", false,
         {step::Set(CMakeListDlg::IDC_START, L"100"), step::Set(CMakeListDlg::IDC_END, L"50"), L"ok", L"ok", L"cancel"},
         L"起始桩 > 结束桩!!!"},
        {"unknown start with chains", true, {step::Set(CMakeListDlg::IDC_START, L"K9"), L"ok", L"ok", L"cancel"},
         L"受断链影响，起始桩号 K9 不存在!"},
        {"unknown end with chains", true,
         {step::Set(CMakeListDlg::IDC_START, L"501200"), step::Set(CMakeListDlg::IDC_END, L"501230"), L"ok", L"ok",
          L"cancel"},
         L"受断链影响，终止桩号 501230 不存在!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Interaction::Instance().Reset();
        App().m_editor.data.InitFromBghnFile(L"T:\\P\\a.bghn", nullptr);
        App().m_editor.chain = CBrokenChain();
        // The chain jumps from 501210 to 501250, so 501230 falls into the gap and does not exist,
        // while 501200 before it does.
        if (c.chains) App().m_editor.chain.AddOneBC(501210, 501250);
        Script(c.steps);
        EXPECT_FALSE(levelsheet::RunStakeList(App().m_editor, true));
        EXPECT_TRUE(Shown(c.message));
        EXPECT_EQ(App().m_editor.data.GetSize(), 2);
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(StakeListTest, IntervalOutsideTheFieldsRangeIsRefused) {
    for (const wchar_t* interval : {L"4", L"501"}) {
        SCOPED_TRACE(CStringA(interval).GetString());
        platform::Interaction::Instance().Reset();
        Script({step::Set(CMakeListDlg::IDC_START, L"0"), step::Set(CMakeListDlg::IDC_END, L"100"),
                step::Set(CMakeListDlg::IDC_INTERVAL, interval), L"ok"});
        // A refused interval raises no message: the one ok in the script is enough and the run
        // succeeds.
        ASSERT_TRUE(levelsheet::RunStakeList(App().m_editor, false));
        // The field's default came back: every 20 metres.
        ExpectStakes({0, 20, 40, 60, 80, 100});
        EXPECT_EQ(std::wstring(App().GetProfileString(L"ZhList", L"Offs", L"").GetString()), L"20");
        EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    }
}

TEST_F(StakeListTest, NewAsksFirstThenMakesTheList) {
    // The grid's first update of the new document asks for a stake list.
    App().m_editor.data.Purge();
    // Queued before InitInstance, because the dialog opens while that call is still running.
    Script({step::Set(CMakeListDlg::IDC_START, L"501200"), step::Set(CMakeListDlg::IDC_END, L"501250"),
            step::Set(CMakeListDlg::IDC_INTERVAL, L"25"), L"ok"});
    ASSERT_TRUE(App().InitInstance());
    ExpectStakes({501200, 501225, 501250});
    App().m_editor.refresh = [this] { ++refreshes; };
    suitetest::WriteText(L"T:\\P\\a.bghn", kGround);
    App().OpenCommandLineFile(L"T:\\P\\a.bghn");
    // The question about saving is expected for changed data, so the flag is set by hand.
    App().m_editor.modified = true;
    // Cancel at the question keeps everything.
    Script({L"cancel"});
    App().m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    EXPECT_EQ(App().m_editor.data.GetSize(), 2);
    EXPECT_TRUE(Shown(L"保存原有数据吗?"));
    // No: the stake list replaces the data.
    Script({L"no", step::Set(CMakeListDlg::IDC_START, L"0"), step::Set(CMakeListDlg::IDC_END, L"40"),
            step::Set(CMakeListDlg::IDC_INTERVAL, L"20"), L"ok"});
    // Counted from here, so that just the refresh of this second command is checked.
    const int before = refreshes;
    App().m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    ExpectStakes({0, 20, 40});
    EXPECT_EQ(refreshes, before + 1);
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    App().m_editor.modified = false;
    App().m_pMainWnd->DestroyWindow();
    // Both globals still name the destroyed window and are cleared so that later tests do not
    // reach it.
    App().m_pMainWnd = nullptr;
    g_hMainWnd = nullptr;
}

} // namespace
