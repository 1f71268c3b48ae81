// The check result strip: placed under its owner's client area, its size
// kept, its text refreshed.
#include "gradetest.h"

#include "gradeworks/profilecheck/checkstrip.h"

namespace {

class CheckStripTest : public gradetest::GradeTest {};

TEST_F(CheckStripTest, TheStripSitsUnderTheOwnersClientAreaAndKeepsItsSize) {
    CZDMCheckDlg strip;
    ASSERT_TRUE(strip.Create(CZDMCheckDlg::IDD, nullptr));
    CRect before;
    strip.GetWindowRect(&before);
    RECT client = {100, 200, 900, 500};
    // SendMessage returns only after the message is handled, so passing the address of a local
    // rectangle works.
    strip.SendMessage(CZDMCheckDlg::kPlaceMessage, 0, reinterpret_cast<LPARAM>(&client));
    CRect after;
    strip.GetWindowRect(&after);
    // The strip lands 3 left of the client's left edge and 3 below its bottom: 100 - 3 = 97 and
    // 500 + 3 = 503.
    EXPECT_EQ(after.left, 97);
    EXPECT_EQ(after.top, 503);
    EXPECT_EQ(after.Size(), before.Size());

    strip.m_strText = L"设计规范：《城市道路设计规范》 CJJ 37-2012";
    // Pushes the member into the control, which is then read back.
    strip.UpdateData(FALSE);
    CString shown;
    strip.GetDlgItemText(CZDMCheckDlg::IDC_TEXT, shown);
    EXPECT_EQ(shown, strip.m_strText);
    strip.DestroyWindow();
}

} // namespace
