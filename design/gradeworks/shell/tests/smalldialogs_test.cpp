// The three small dialogs: the terrain stake list, the stakes where a
// design line reaches an elevation, and the ruler height.
#include "gradetest.h"

#include "smalldialogs.h"

#include "modulekit/rbchain.h"

#include "base/interaction.h"
#include "ed/aced.h"

#include <string>
#include <vector>

namespace {

class SmallDialogsTest : public gradetest::GradeTest {
protected:
    static int Shown(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            count += line.find(text) != std::wstring::npos ? 1 : 0;
        return count;
    }
};

TEST_F(SmallDialogsTest, TheTerrainStakeListRoundsAndRefusesAnEmptyList) {
    CDxtbgzDlg dialog;
    dialog.m_stakes.Add(100.12345);
    dialog.m_stakes.Add(20);
    Script(L"ok\n");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_stakes.GetSize(), 2);
    EXPECT_DOUBLE_EQ(dialog.m_stakes[0], 100.123);
    EXPECT_DOUBLE_EQ(dialog.m_stakes[1], 20.0);

    CDxtbgzDlg empty;
    empty.m_stakes.RemoveAll();
    Script(L"ok\nOK\ncancel\n"); // "请生成桩号列表!", then Cancel
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(L"请生成桩号列表!"), 1);
    EXPECT_TRUE(empty.m_stakes.IsEmpty());
}

// Keeps the result list as it was when the dialog closed.
class ElevGetStakeUnderTest : public CElevGetStakeDlg {
public:
    std::vector<std::wstring> results;

protected:
    void OnCancel() override {
        for (int i = 0; i < m_results.GetCount(); ++i) {
            CString text;
            m_results.GetText(i, text);
            results.emplace_back(text.GetString());
        }
        CElevGetStakeDlg::OnCancel();
    }
};

TEST_F(SmallDialogsTest, StakesWhereTheDesignLineMeetsTheElevation) {
    suitetest::WriteText(L"T:\\Prj\\zigzag.bgs", L"0 10\r\n100 20\r\n200 10\r\n300 20\r\n");
    suitetest::WriteText(L"T:\\Prj\\crest.bgs", L"0 10\r\n100 20 200\r\n200 10\r\n");
    const struct {
        const char* label;
        const wchar_t* file;
        const wchar_t* elevation;
        std::vector<double> stakes; // empty: "没有对应的桩号"
    } rows[] = {
        {"three crossings", L"T:\\Prj\\zigzag.bgs", L"15", {50, 150, 250}},
        {"never reached", L"T:\\Prj\\zigzag.bgs", L"30", {}},
        // The curve (T 20, E 1) meets 18.5 at 80 + 5.858 and 80 + 34.142; the
        // tangents would give 85 and 115.
        {"on the vertical curve", L"T:\\Prj\\crest.bgs", L"18.5", {85.858, 114.142}},
    };
    for (const auto& row : rows) {
        ElevGetStakeUnderTest dialog;
        Script(std::wstring(L"set 390 ") + row.file + L"\nset 250 " + row.elevation + L"\nclick 388\ncancel\n");
        dialog.DoModal();
        if (row.stakes.empty()) {
            EXPECT_EQ(dialog.results, std::vector<std::wstring>{L"没有对应的桩号"}) << row.label;
            continue;
        }
        ASSERT_EQ(dialog.results.size(), row.stakes.size()) << row.label;
        for (size_t i = 0; i < row.stakes.size(); ++i)
            EXPECT_NEAR(std::wcstod(dialog.results[i].c_str(), nullptr), row.stakes[i], 0.05) << row.label << i;
    }
}

TEST_F(SmallDialogsTest, TheRulerHeightTakesTheMinimumOrMore) {
    CInputBoxDlg dialog;
    Script(L"set 249 5.9\nok\nOK\nset 249 6.0\nok\n"); // 5.9: "输入值无效"
    m_checkMessageBoxes = false;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strHint, CString(L"范围:6.000000--Max"));
    EXPECT_EQ(Shown(L"输入值无效"), 1);
    resbuf* value = nullptr;
    ASSERT_EQ(acedGetSym(L"L_NewRuleHigh", &value), RTNORM);
    modulekit::RbChain height(value);
    ASSERT_TRUE(height);
    ASSERT_EQ(height.get()->restype, RTREAL);
    EXPECT_DOUBLE_EQ(height.get()->resval.rreal, 6.0);
}

TEST_F(SmallDialogsTest, TheRulerSpanQuestionStartsAtTheMinimumAndCancelGivesNothing) {
    Script(L"set 249 14\nok\ncancel\n");
    double span = 0;
    ASSERT_TRUE(gradeworks::shell::AskRulerSpan(11, span));
    EXPECT_DOUBLE_EQ(span, 14);
    span = 3;
    EXPECT_FALSE(gradeworks::shell::AskRulerSpan(11, span));
    EXPECT_DOUBLE_EQ(span, 3);
}

} // namespace
