// The slope definitions of the structure drawings through the UI driver: new
// names, renaming, the standard box, the empty choice and what OK returns.
#include "sectionwork/slopestyles/bpdefinedlg.h"

#include "opendriver.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using BpDlg = CHDMBPDefineDlg;

// Each step is a pair of height and width, and the ratio is worked out from them: {8, 12} gives 8
// / 12 = 0.667. A width of 0 would make the ratio infinite, so the steps need a width other than
// 0.
CBPView BpDefinition(const wchar_t* name, std::initializer_list<std::pair<double, double>> steps) {
    CBPView view;
    view.name = name;
    for (const auto& [h, w] : steps)
        view.rows.Add(BPData{h / w, h, w, L"1"});
    return view;
}

// Keeps the order of the list, so that one comparison checks the names, their number and their
// places.
std::vector<std::wstring> BpNames(const CArray<CBPView, const CBPView&>& list) {
    std::vector<std::wstring> names;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        names.push_back(list[i].name.GetString());
    return names;
}

// Each test fills a dialog, sets onOpen to the steps to be taken while it is open, and checks the
// public members after DoModal. The two standard definitions differ in their number of steps, one
// and two, so a step count tells which of them was used.
class BpDefineDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The interaction is one object for the whole process, so it is reset before and after a
        // test to keep answers and transcript lines apart.
        platform::Interaction::Instance().Reset();
        ui::SetDriver(&m_driver);
        m_dialog.m_arrStandard.Add(BpDefinition(L"一级", {{8, 12}}));
        m_dialog.m_arrStandard.Add(BpDefinition(L"二级", {{8, 12}, {6, 9}}));
    }
    void TearDown() override {
        // The driver is a member of the fixture; the pointer has to go before the member is
        // destroyed.
        ui::SetDriver(nullptr);
        platform::Interaction::Instance().Reset();
    }
    // Static, so that the handlers without a capture can call it. A step that fails is reported
    // with its text, and the handler goes on to the click that closes the dialog.
    static void Apply(BpDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << error;
    }
    sectionworktest::OnOpenDriver<BpDlg> m_driver;
    BpDlg m_dialog;
};

TEST_F(BpDefineDlgTest, NewDefinitionsTakeTheSmallestFreeNumber) {
    m_driver.onOpen = [](BpDlg& open) {
        Apply(open, step::Click(BpDlg::IDC_BP_NEW));
        Apply(open, step::Click(BpDlg::IDC_BP_NEW));
        // The first two clicks gave 新建1 and 新建2. Renaming the first frees the number 1, so the
        // third click takes 1 and not 3.
        sectionworktest::EditListCell(open.m_listName, 0, 1, L"路堤");
        Apply(open, step::Click(BpDlg::IDC_BP_NEW));
        EXPECT_EQ(std::wstring(open.m_listName.GetItemText(2, 1)), L"新建1");
        // The star in column 0 marks the current definition, here the row just added.
        EXPECT_EQ(std::wstring(open.m_listName.GetItemText(2, 0)), L"*");
        EXPECT_EQ(open.m_listStep.GetItemCount(), 1) << "the first standard definition's steps";
        Apply(open, step::Click(BpDlg::IDC_BP_OK));
    };
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    // The list stays in the order of creation; the reused number does not move 新建1 to the front.
    EXPECT_EQ(BpNames(m_dialog.m_arrBPView), (std::vector<std::wstring>{L"路堤", L"新建2", L"新建1"}));
    EXPECT_EQ(m_dialog.m_strBPName, L"新建1");
    ASSERT_EQ(m_dialog.m_arrBPView[2].rows.GetSize(), 1);
    EXPECT_DOUBLE_EQ(m_dialog.m_arrBPView[2].rows[0].ratio, 8.0 / 12.0);
}

// Names are typed into the row of the current definition 甲, with 乙 as the other one in the list. A
// refused name leaves 甲 standing, and OK still closes the dialog.
TEST_F(BpDefineDlgTest, RenamingRefusesEmptyNumericAndRepeatedNames) {
    m_dialog.m_arrBPView.Add(BpDefinition(L"甲", {{1, 1.5}}));
    m_dialog.m_arrBPView.Add(BpDefinition(L"乙", {{2, 3}}));
    m_dialog.m_strBPName = L"甲";
    struct Row {
        const wchar_t* typed;
        const wchar_t* message; // null: taken
    };
    // 3号 shows that a leading digit is enough for a refusal; 乙 collides with the second row.
    const Row rows[] = {
        {L"", L"名称不能为空!"},
        {L"12", L"名称不能以数字开头"},
        {L"3号", L"名称不能以数字开头"},
        {L"乙", L"名称不能重复,请重命名!"},
        {L"丙", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(platform::WideToUtf8(row.typed)));
        platform::Interaction::Instance().Reset();
        // A dialog of its own for each row, filled from m_dialog, which is not opened here: the
        // name taken in one round must not reach the next.
        BpDlg dialog;
        dialog.m_arrBPView.Copy(m_dialog.m_arrBPView);
        dialog.m_strBPName = L"甲";
        m_driver.onOpen = [&](BpDlg& open) {
            // The answer is queued ahead of the edit so that it is there when the box asks. The
            // accepted name queues none.
            if (row.message) platform::Interaction::Instance().Push(L"ok");
            sectionworktest::EditListCell(open.m_listName, 0, 1, row.typed);
            Apply(open, step::Click(BpDlg::IDC_BP_OK));
        };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const std::wstring expected = row.message ? L"甲" : row.typed;
        EXPECT_EQ(BpNames(dialog.m_arrBPView), (std::vector<std::wstring>{expected, L"乙"}));
        EXPECT_EQ(std::wstring(dialog.m_strBPName), expected) << "the current definition follows its row";
        bool shown = false;
        // The line must be a message box and hold the expected text. The message is tested first,
        // so find is not given the null of the accepted row.
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            shown |= row.message && line.find(L"[msgbox") != std::wstring::npos && line.find(row.message) != std::wstring::npos;
        EXPECT_EQ(shown, row.message != nullptr);
    }
}

TEST_F(BpDefineDlgTest, TheStandardBoxReplacesOnlyTheSteps) {
    CBPView own = BpDefinition(L"甲", {{1, 2}});
    // BpDefinition does not set params, so 9.0 shows whether the definition was kept or replaced
    // as a whole.
    own.params[0] = 9.0;
    m_dialog.m_arrBPView.Add(own);
    m_dialog.m_strBPName = L"甲";
    m_driver.onOpen = [](BpDlg& open) {
        // Column 1 of the step list is the height, with two decimals; the step {1, 2} shows 1.00.
        EXPECT_EQ(std::wstring(open.m_listStep.GetItemText(0, 1)), L"1.00");
        // Entry 1 is 二级, whose two steps take the place of the single own one.
        Apply(open, step::Choose(BpDlg::IDC_BP_STANDARD, 1));
        EXPECT_EQ(open.m_listStep.GetItemCount(), 2);
        // Text that is no number goes into the second step; OK still returns two steps, and the
        // first keeps 8 and 12.
        sectionworktest::EditListCell(open.m_listStep, 1, 2, L"abc");
        Apply(open, step::Click(BpDlg::IDC_BP_OK));
    };
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    const CBPView& result = m_dialog.m_arrBPView[0];
    EXPECT_EQ(result.name, L"甲");
    EXPECT_DOUBLE_EQ(result.params[0], 9.0);
    ASSERT_EQ(result.rows.GetSize(), 2);
    EXPECT_DOUBLE_EQ(result.rows[0].height, 8.0);
    EXPECT_DOUBLE_EQ(result.rows[0].width, 12.0);
}

TEST_F(BpDefineDlgTest, TheEmptyChoiceAndAnUnknownNameGiveNoSlope) {
    m_dialog.m_arrBPView.Add(BpDefinition(L"甲", {{1, 2}}));
    m_dialog.m_strBPName = L"甲";
    m_driver.onOpen = [](BpDlg& open) {
        Apply(open, step::Click(BpDlg::IDC_BP_NEW));
        // This button closes the dialog by itself and DoModal returns IDOK, so no click on OK
        // follows. Only the current name is emptied; the definition added before it stays in the
        // list.
        Apply(open, step::Click(BpDlg::IDC_BP_NONE));
    };
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialog.m_strBPName, L"");
    EXPECT_EQ(BpNames(m_dialog.m_arrBPView), (std::vector<std::wstring>{L"甲", L"新建1"})) << "the edited list";

    BpDlg unknown;
    unknown.m_arrBPView.Add(BpDefinition(L"甲", {{1, 2}}));
    // A name that is not in the list selects no row, and OK then hands back an empty name instead
    // of the unknown one.
    unknown.m_strBPName = L"无此边坡";
    m_driver.onOpen = [](BpDlg& open) {
        EXPECT_EQ(open.m_listStep.GetItemCount(), 0) << "no current definition";
        Apply(open, step::Click(BpDlg::IDC_BP_OK));
    };
    ASSERT_EQ(unknown.DoModal(), IDOK);
    EXPECT_EQ(unknown.m_strBPName, L"");
}

TEST_F(BpDefineDlgTest, NewWithoutAStandardDefinitionAddsOneWithoutSteps) {
    // The fixture's dialog holds two standard definitions, so this test needs one without them.
    BpDlg dialog;
    m_driver.onOpen = [](BpDlg& open) {
        Apply(open, step::Click(BpDlg::IDC_BP_NEW));
        EXPECT_EQ(open.m_listStep.GetItemCount(), 0);
        Apply(open, step::Click(BpDlg::IDC_BP_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(BpNames(dialog.m_arrBPView), (std::vector<std::wstring>{L"新建1"}));
    EXPECT_EQ(dialog.m_arrBPView[0].rows.GetSize(), 0);
    EXPECT_EQ(dialog.m_strBPName, L"新建1");
}

TEST_F(BpDefineDlgTest, DeletingTheCurrentDefinitionGivesNoSlope) {
    m_dialog.m_arrBPView.Add(BpDefinition(L"甲", {{1, 2}}));
    m_dialog.m_strBPName = L"甲";
    m_driver.onOpen = [](BpDlg& open) {
        // No row is chosen first: the current definition is the one deleted, and OK does not move
        // on to another.
        Apply(open, step::Click(BpDlg::IDC_BP_DELETE));
        Apply(open, step::Click(BpDlg::IDC_BP_OK));
    };
    ASSERT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialog.m_arrBPView.GetSize(), 0);
    EXPECT_EQ(m_dialog.m_strBPName, L"");
}

} // namespace
