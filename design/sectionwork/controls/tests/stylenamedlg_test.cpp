// The dialog naming a new custom slope component group: what it proposes,
// what choosing an existing group shows and what OK gives back.
#include "sectionwork/controls/stylenamedlg.h"

#include "base/interaction.h"
#include "hostui/acui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sectionwork::CInputStyleNameDlg;

// The script and the transcript are shared by the whole process. Clearing them on both sides keeps
// unused steps or old lines of one test out of the next.
class StyleNameDialogTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Interaction::Instance().Reset(); }
    void TearDown() override { platform::Interaction::Instance().Reset(); }
    static void TwoGroups(CInputStyleNameDlg& dialog) {
        dialog.m_groups.Add({L"路堤A", L"填方边坡"});
        dialog.m_groups.Add({L"路堑B", L"挖方边坡"});
    }
};

TEST_F(StyleNameDialogTest, ANewNameIsProposedAfterTheExistingGroups) {
    CInputStyleNameDlg dialog;
    TwoGroups(dialog);
    // Queued first, because DoModal does not return until a step has closed the dialog.
    platform::Interaction::Instance().Push(L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Two groups exist, so the proposed number is 2 + 1 = 3; OK without typing returns the
    // proposal as it stands.
    EXPECT_EQ(dialog.m_strName, CString(L"自定义组件组3"));
    EXPECT_EQ(dialog.m_strNote, CString(L"新添加的样式，请修改名称"));
    EXPECT_EQ(dialog.m_nSelected, -1) << "no existing group chosen";
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown |= line.find(L"[dialog 505] 输入自定义组件组名称") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

TEST_F(StyleNameDialogTest, ChoosingAGroupShowsItsNote) {
    CInputStyleNameDlg dialog;
    TwoGroups(dialog);
    // Picks entry 1, the second group, in the combo box 649. The selection notice makes the dialog
    // replace the proposed note with that group's, and OK then reads all three values.
    platform::Interaction::Instance().PushLines(L"choose 649 1\nok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nSelected, 1);
    EXPECT_EQ(dialog.m_strName, CString(L"路堑B"));
    EXPECT_EQ(dialog.m_strNote, CString(L"挖方边坡"));
}

TEST_F(StyleNameDialogTest, ATypedNameAndNoteAreTaken) {
    CInputStyleNameDlg dialog;
    // With no groups the box is empty and the typed text alone counts. The note "1:0.5" is kept as
    // plain text.
    platform::Interaction::Instance().PushLines(L"set 649 陡坡\nset 650 1:0.5\nok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strName, CString(L"陡坡"));
    EXPECT_EQ(dialog.m_strNote, CString(L"1:0.5"));
}

} // namespace
