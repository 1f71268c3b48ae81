/*
 * Shows the tip dialog repeatedly on one tips file, with queued answers, and checks which tip was
 * on screen when the user pressed OK. The place reached is kept between dialogs, so the order of
 * the Show calls within a test matters.
 */
#include "apptest.h"

#include "levelsheet/frame/tipdlg.h"

#include "testkit/dialogsteps.h"

#include <chrono>
#include <filesystem>

namespace {

namespace step = suitetest::step;

// The tip shown as the user leaves the dialog.
class ShownTipDlg : public CTipDayDlg {
public:
    using CTipDayDlg::CTipDayDlg;
    CString shown;
    bool nextEnabled = false;

protected:
    // The controls are read before the base class call, which ends the dialog.
    void OnOK() override {
        GetDlgItemText(IDC_TIP, shown);
        nextEnabled = GetDlgItem(IDC_NEXT)->IsWindowEnabled() != FALSE;
        CTipDayDlg::OnOK();
    }
};

class TipTest : public LevelsheetAppTest {
protected:
    void SetUp() override {
        LevelsheetAppTest::SetUp();
        platform::Interaction::Instance().Reset();
        path = App().GetTipsFilePath();
        // Of these five lines the one starting with a semicolon and the indented one are no tips,
        // which leaves three.
        ASSERT_TRUE(App().WriteTipsFile(L"第一条\r\n; 注释\r\n 缩进的\r\n第二条\r\n第三条\r\n"));
    }
    CString Show(std::initializer_list<std::wstring> steps) {
        for (const std::wstring& s : steps)
            platform::Interaction::Instance().Push(s);
        ShownTipDlg dialog(path);
        dialog.DoModal();
        enabled = dialog.nextEnabled;
        CString tip = dialog.shown;
        tip.TrimRight(L"\r\n");
        return tip;
    }
    CString path;
    bool enabled = false;
};

// The third dialog opens on the third tip and Next wraps to the first. Going on from there would
// give the second tip, so the first one after the time change proves a restart.
TEST_F(TipTest, TipsGoOnWhereTheyStoppedAndWrap) {
    EXPECT_EQ(std::wstring(Show({L"ok"}).GetString()), L"第一条");
    EXPECT_EQ(std::wstring(Show({L"ok"}).GetString()), L"第二条");
    EXPECT_EQ(std::wstring(Show({step::Click(CTipDayDlg::IDC_NEXT), L"ok"}).GetString()), L"第一条"); // 第三条, then wrapped
    EXPECT_TRUE(enabled);
    // A file written anew (another time stamp) starts from its first tip.
    std::filesystem::last_write_time(suitetest::Native(path.GetString()),
                                     std::filesystem::last_write_time(suitetest::Native(path.GetString())) +
                                         std::chrono::hours(1));
    EXPECT_EQ(std::wstring(Show({L"ok"}).GetString()), L"第一条");
}

TEST_F(TipTest, TheCheckBoxWritesStartUp) {
    App().WriteProfileInt(L"Tip", L"StartUp", 0);
    // The stored value is the reverse of the box: unchecked writes 1, checked writes 0. Starting
    // from 0 shows that the dialog wrote the 1.
    Show({step::Uncheck(CTipDayDlg::IDC_STARTUP), L"ok"});
    EXPECT_EQ(App().GetProfileInt(L"Tip", L"StartUp", -1), 1u);
    Show({step::Check(CTipDayDlg::IDC_STARTUP), L"ok"});
    EXPECT_EQ(App().GetProfileInt(L"Tip", L"StartUp", -1), 0u);
}

TEST_F(TipTest, SkippedLinesOnlyAndAMissingFile) {
    ASSERT_TRUE(App().WriteTipsFile(L"; 注释\r\n 缩进的\r\n"));
    EXPECT_EQ(std::wstring(Show({L"ok"}).GetString()), L"");
    std::filesystem::remove(suitetest::Native(path.GetString()));
    EXPECT_EQ(std::wstring(Show({L"ok"}).GetString()), L"Tips file does not exist in the prescribed directory");
    EXPECT_FALSE(enabled);
}

} // namespace
