// The cross-section drawing settings through their entry and the UI driver:
// the checks of OK, the label texts trimmed, the two coupled height items,
// the fallbacks of the project and the system copy, "存为默认" and what OK
// and Cancel write.
#include "sectionwork/hdmedit/hdmsetdlg.h"

#include "roadcore/frame/settingsfile.h"

#include "hdmedittest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// Section names of the settings file, used to read both the project's and the system's copy. The
// same spelling appears in the text built by SystemIni, and the two must agree.
constexpr const wchar_t* kHdmSetLayout = L"横断面出图设置";
constexpr const wchar_t* kHdmSetLabels = L"横断面绘制参数";
constexpr const wchar_t* kHdmSetTexts = L"横断面标注设置";

class HdmSetDlgTest : public hdmedittest::HdmEditTest {
protected:
    // The system copy: a sheet of two columns, no row spacing and no
    // adaptive switch, a board size out of range.
    std::optional<std::wstring> SystemIni() const override {
        return std::wstring(L"[横断面出图设置]\r\n每幅列数=2\r\n[横断面绘制参数]\r\n标板块尺寸=7\r\n");
    }
    void SetUp() override {
        HdmEditTest::SetUp();
        ui::SetDriver(&m_driver);
    }
    // Runs the entry with `onOpen` acting on the open dialog, then the
    // script's steps.
    void Run(std::function<void(CHDMSetDlg&)> onOpen, const std::wstring& steps) {
        // Installs the callback before the entry is called, because the dialog opens and closes
        // within that call. When Run returns the dialog is gone, so later checks can read just the
        // files and the transcript.
        m_driver.onOpen = std::move(onOpen);
        Script(steps);
        EditHdmDrawingSettings();
    }
    // ASSERT_NE returns from this helper alone, which protects the Edit call from a null item but
    // lets the calling test go on.
    static void Edit(CHDMSetDlg& dialog, UINT id, const wchar_t* value) {
        CXTPPropertyGridItem* item = dialog.m_grid.FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->Edit(value)) << id;
    }
    static CString Shown(CHDMSetDlg& dialog, UINT id) {
        CXTPPropertyGridItem* item = dialog.m_grid.FindItem(id);
        return item != nullptr ? item->GetValue() : CString(L"<none>");
    }
    static std::wstring Project(const wchar_t* key, const wchar_t* section) {
        return std::wstring(DL::GetIniVal(key, L"<none>", section));
    }
    static std::wstring System(const wchar_t* key, const wchar_t* section) {
        return std::wstring(DL::GetDefIniVal(key, L"<none>", section));
    }
    suitetest::OnOpenDriver<CHDMSetDlg> m_driver;
};

TEST_F(HdmSetDlgTest, ColumnsPerSheetMustBeAPositiveWholeNumber) {
    const struct {
        const wchar_t* columns;
        // The accepted row must stay last. It writes 3 to the project copy, while the refused rows
        // before it expect to find the 2 taken over from the system copy.
        bool accepted;
    } rows[] = {{L"0", false}, {L"-3", false}, {L"2.5", false}, {L"", false}, {L"3", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.columns));
        // Clears the transcript, so that Said finds messages of this row and not those of the rows
        // before.
        platform::Interaction::Instance().Reset();
        // A refused OK needs three answers: the OK itself, the one that closes the message, and a
        // cancel for the dialog that is still open.
        Run([&](CHDMSetDlg& dialog) { Edit(dialog, CHDMSetDlg::kColumns, row.columns); },
            row.accepted ? L"ok" : L"ok\nok\ncancel");
        EXPECT_EQ(Said(L"每幅列数必须是正整数！"), !row.accepted);
        EXPECT_EQ(Project(L"每幅列数", kHdmSetLayout), row.accepted ? L"3" : L"2") << "the copy of the system";
    }
}

TEST_F(HdmSetDlgTest, LabelTextsAreTrimmedAndTheFormationLabelsMustNotBeEmpty) {
    // Three blanks are trimmed to an empty text, so the check must come after trimming to refuse
    // them.
    Run([](CHDMSetDlg& dialog) { Edit(dialog, CHDMSetDlg::kCutText, L"   "); }, L"ok\nok\ncancel");
    EXPECT_TRUE(Said(L"挖深标注文本不能为空!"));
    EXPECT_EQ(Project(L"挖深", kHdmSetTexts), L"<none>") << "nothing written";

    Run(
        [](CHDMSetDlg& dialog) {
            Edit(dialog, CHDMSetDlg::kCutText, L" Hw ");
            Edit(dialog, CHDMSetDlg::kLeftLandText, L"");
        },
        L"ok");
    EXPECT_EQ(Project(L"挖深", kHdmSetTexts), L"Hw");
    EXPECT_EQ(Project(L"左用地宽", kHdmSetTexts), L"") << "the land widths take any text";
}

// The coupling runs one way. Choosing the label place sets the height item along with it, but
// changing the height item leaves the label place alone. The last edit therefore ends with a mixed
// pair, and the file shows both values as chosen: 1 for the label place, 0 for the height.
TEST_F(HdmSetDlgTest, TheElevationLabelPlaceAlsoSetsWhereHeightsAreCounted) {
    Run(
        [](CHDMSetDlg& dialog) {
            Edit(dialog, CHDMSetDlg::kFormation, L"标路面");
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kHeightWithPavement), CString(L"路面"));
            Edit(dialog, CHDMSetDlg::kFormation, L"标路基");
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kHeightWithPavement), CString(L"路基"));
            Edit(dialog, CHDMSetDlg::kHeightWithPavement, L"路面");
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kFormation), CString(L"标路基")) << "changed alone";
        },
        L"ok");
    EXPECT_EQ(Project(L"标路基", kHdmSetLabels), L"1");
    EXPECT_EQ(Project(L"填挖高包含结构层", kHdmSetLabels), L"0");
}

// The same missing keys fall back differently by copy. Read from the project the row spacing is
// 200 and the adaptive switch "否"; after the default button loads the system copy they are 100 and
// "是". The first run cancels, so the keys are still missing when the second starts.
TEST_F(HdmSetDlgTest, MissingKeysFallBackToTheValuesOfTheirCopy) {
    Run(
        [](CHDMSetDlg& dialog) {
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kRowSpacing), CString(L"200"));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kAdaptive), CString(L"否"));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kLabelStyle), CString(L"三角样式"));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kBoardSize), CString(L"不标注")) << "7 reads as 0";
        },
        L"cancel");
    EXPECT_EQ(Project(L"行间距", kHdmSetLayout), L"<none>") << "cancel writes nothing";

    Run(
        [](CHDMSetDlg& dialog) {
            Apply(dialog, step::Click(CHDMSetDlg::IDC_HDMSET_DEFAULT));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kRowSpacing), CString(L"100"));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kAdaptive), CString(L"是"));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kColumns), CString(L"2"));
        },
        L"ok");
    EXPECT_EQ(Project(L"行间距", kHdmSetLayout), L"100");
    EXPECT_EQ(Project(L"自适应出图", kHdmSetLayout), L"1");
    // The 7 was replaced by 0 on reading, and OK stores the value the dialog holds, so the project
    // copy gets 0.
    EXPECT_EQ(Project(L"标板块尺寸", kHdmSetLabels), L"0") << "written back in range";
    EXPECT_EQ(Project(L"文字标注样式", kHdmSetLayout), L"1");
    EXPECT_EQ(System(L"标板块尺寸", kHdmSetLabels), L"7") << "the system copy untouched";
}

TEST_F(HdmSetDlgTest, SaveAsDefaultWritesTheSystemCopyWithoutTheAdaptiveSwitch) {
    Run(
        [](CHDMSetDlg& dialog) {
            Edit(dialog, CHDMSetDlg::kStakesPerColumn, L"6");
            Edit(dialog, CHDMSetDlg::kAdaptive, L"是");
            Edit(dialog, CHDMSetDlg::kFillText, L"H填");
        },
        step::Lines({step::Click(CHDMSetDlg::IDC_HDMSET_SAVEDEFAULT), L"cancel"}));
    EXPECT_EQ(System(L"每列桩数", kHdmSetLayout), L"6");
    // The row spacing was in neither copy and was not edited. Saving as default writes the value
    // on show, so the project fallback 200 becomes a real key of the system copy.
    EXPECT_EQ(System(L"行间距", kHdmSetLayout), L"200");
    EXPECT_EQ(System(L"填高", kHdmSetTexts), L"H填");
    // The switch was set to "是" before saving, yet the key stays absent, which shows that it is
    // left out on purpose of this save and not for want of a value.
    EXPECT_EQ(System(L"自适应出图", kHdmSetLayout), L"<none>");
    EXPECT_EQ(Project(L"每列桩数", kHdmSetLayout), L"<none>") << "cancelled: the project copy as it was";

    // "缺省" afterwards shows the system copy's adaptive switch as it was.
    Run(
        [](CHDMSetDlg& dialog) {
            // The adaptive key is still missing in the system copy, so its fallback "是" appears,
            // while the stakes per column show the 6 saved by the first run.
            Apply(dialog, step::Click(CHDMSetDlg::IDC_HDMSET_DEFAULT));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kAdaptive), CString(L"是"));
            EXPECT_EQ(Shown(dialog, CHDMSetDlg::kStakesPerColumn), CString(L"6"));
        },
        L"cancel");
}

} // namespace
