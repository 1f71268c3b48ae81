// The dynamic update question: "确定" starts the update under the caller's
// title and data kind, "取消" starts nothing, also after "设置".
#include "sectionwork/hdmedit/dynupdatedlg.h"

#include "hdmedittest.h"

#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

namespace {

namespace step = suitetest::step;

class HdmDynUpdateDlgTest : public hdmedittest::HdmEditTest {
protected:
    void SetUp() override {
        HdmEditTest::SetUp();
        m_pending = CDynUpdate::PendingCount();
    }
    // Number of queued updates before the case acts. The tests compare against this baseline
    // instead of zero, so updates queued during set-up do not disturb them.
    int m_pending = 0;
};

TEST_F(HdmDynUpdateDlgTest, ConfirmingStartsTheUpdateUnderTheCallersTitleAndKind) {
    CHDMDynUpdateDlg dialog;
    dialog.m_strStakeCode = L"K";
    dialog.m_strTitle = L"横断逐桩输入自然标高";
    Script(L"ok");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_dynUpdate.Started());
    EXPECT_EQ(dialog.m_dynUpdate.Description(), CString(L"横断逐桩输入自然标高"));
    EXPECT_EQ(dialog.m_dynUpdate.GetDataType(), CDynUpdate::eHengDuanZiRan);
    EXPECT_EQ(dialog.m_dynUpdate.GetUpdateStakeCode(), CString(L"K"));
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending + 1) << "queued: no command runs";
}

// m_strTitle is left unset here, and the description becomes a single blank rather than an empty
// string. The exact comparison with L" " keeps those two apart.
TEST_F(HdmDynUpdateDlgTest, WithoutATitleTheUpdateIsLoggedUnderABlank) {
    CHDMDynUpdateDlg dialog;
    dialog.m_strStakeCode = L"K";
    Script(L"ok");
    dialog.DoModal();
    EXPECT_EQ(dialog.m_dynUpdate.Description(), CString(L" "));
}

TEST_F(HdmDynUpdateDlgTest, CancelStartsNothingAlsoAfterTheSettings) {
    CHDMDynUpdateDlg dialog;
    // The two cancels answer two nested dialogs in order: the first closes the settings dialog
    // opened by the click, the second closes the question itself and gives IDCANCEL. Both the
    // started flag and the queue are checked afterwards, because either could change alone.
    dialog.m_strStakeCode = L"K";
    // "设置" opens the update's own dialog, which is cancelled too.
    Script(step::Lines({step::Click(CHDMDynUpdateDlg::IDC_DYN_SETTINGS), L"cancel", L"cancel"}));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.m_dynUpdate.Started());
    EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
}

} // namespace
