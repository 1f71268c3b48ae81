// "定制文字标注样式": the grids on first use and with a lost style, the
// checks of rotation and size, and the kept values read back through a
// dialog that is never shown.
#include "gradetest.h"

#include "gradeworks/zdmdlg/fontstyledlg.h"

#include "roadcore/frame/drawsettings.h"

#include "editorkit/edutil.h"
#include "testkit/dialoghooks.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using StyleDlg = CCustomizeDimFontStyleDlg;

// Each test starts with an empty step queue and with m_driver installed as the user interface. Run
// queues the answers and opens the dialog, the driver hands the open dialog to the test's action,
// and Kept or LoadSavedLabelStyle then reads what was stored. TearDown takes the driver out before
// the base class cleans up, since the driver is a member of the fixture and dies with it.
class FontStyleDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        platform::Interaction::Instance().Reset();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        GradeTest::TearDown();
    }
    // The dialog run, the action once it is open, then the steps; a dialog
    // still open at the end is cancelled.
    void Run(const std::function<void(StyleDlg&)>& onOpen, const std::wstring& script = L"") {
        platform::Interaction& steps = platform::Interaction::Instance();
        steps.PushLines(script);
        // The closing step goes in behind the script, so the modal loop ends even when the script
        // is empty or a refusal has kept the dialog open.
        steps.Push(L"cancel");
        StyleDlg dialog;
        bool opened = false;
        // The action captures Run's locals by reference, so it holds only while DoModal runs; the
        // next Run replaces it.
        m_driver.onOpen = [&](StyleDlg& open) {
            opened = true;
            onOpen(open);
        };
        dialog.DoModal();
        // A script that closed the dialog itself leaves the closing step unread. It is taken off
        // here, or the next Run of the same test would meet it before its own script. Other steps
        // left over stay in the queue.
        if (steps.Pending() == 1 && steps.Peek() == std::wstring(L"cancel")) steps.Next(L"dialog");
        EXPECT_TRUE(opened);
    }
    // The values of a grid's rows, in order.
    static std::vector<CString> Rows(CXTPPropertyGrid& grid) {
        std::vector<CString> values;
        // A grid that was never filled gives an empty list, so the caller's comparison fails
        // instead of reading category 0.
        if (grid.GetCategoryCount() == 0) return values;
        CXTPPropertyGridItem* category = grid.GetCategory(0);
        for (int i = 0; i < category->GetChildCount(); ++i)
            values.push_back(category->GetChild(i)->GetValue());
        return values;
    }
    static CString DrawingStyle() {
        CString name;
        DL::GetTextStyle(name);
        return name;
    }
    // Reads one stored value through a fresh dialog, which needs PrepareDialogData before
    // GetDialogData. The value comes back as text, so a test can tell "3" from "3.0"; a key that
    // was never kept leaves it empty.
    static CString Kept(const wchar_t* key) {
        StyleDlg dialog;
        dialog.PrepareDialogData();
        CString value;
        dialog.GetDialogData(key, value);
        return value;
    }
    suitetest::OnOpenDriver<StyleDlg> m_driver;
};

TEST_F(FontStyleDlgTest, FirstUseShowsTheDefaults) {
    Run([](StyleDlg& dialog) {
        // The row order is line name, text style, rotation, size. The other tests reach the rows
        // by these positions, 0 to 3.
        EXPECT_EQ(Rows(dialog.m_groundGrid), (std::vector<CString>{L"自然线", DrawingStyle(), L"0", L"2.5"}));
        EXPECT_EQ(Rows(dialog.m_designGrid), (std::vector<CString>{L"设计线", DrawingStyle(), L"0", L"2.5"}));
        EXPECT_EQ(dialog.m_groundGrid.GetCategory(0)->GetCaption(), L"自然线");
        EXPECT_EQ(dialog.m_designGrid.GetCategory(0)->GetCaption(), L"设计线");
    });
    // Run's closing step cancelled the dialog, so these values come without any OK having been
    // given.
    const gradeworks::DimFontStyle style = gradeworks::LoadSavedLabelStyle();
    EXPECT_EQ(style.m_strNatureLine, L"自然线");
    EXPECT_DOUBLE_EQ(style.m_dTextHightD, 2.5);
}

TEST_F(FontStyleDlgTest, LostStyleShowsTheCurrentOne) {
    {
        // The block ends the keeper's life before the dialog under test is created, so that the
        // lost style can reach it only through the stored data.
        StyleDlg keeper;
        keeper.PrepareDialogData();
        gradeworks::DimFontStyle style;
        style.m_strFontStyleN = L"不存在的样式";
        keeper.SaveStyle(style);
    }
    CString current;
    Tarvel::getSysVar(L"textstyle", current);
    Run([&](StyleDlg& dialog) {
        const std::vector<CString> rows = Rows(dialog.m_groundGrid);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1], current);
    });
}

TEST_F(FontStyleDlgTest, BadRotationOrSizeIsRefusedWithItsMessage) {
    struct StyleCase {
        const wchar_t* angle;
        const wchar_t* height;
        const wchar_t* message; // null: accepted
    };
    // The size limit is tried from both sides: 0.0000009 is refused and 0.000001 accepted. In the
    // last two cases one field is good and the other no number, so the message must name the right
    // field.
    const std::vector<StyleCase> cases = {
        {L"0", L"0", L"文字大小必须为正"},         {L"0", L"-1", L"文字大小必须为正"},
        {L"0", L"0.0000009", L"文字大小必须为正"}, {L"0", L"0.000001", nullptr},
        {L"abc", L"2.5", L"旋转角度请输入数字"},   {L"0", L"大", L"文字大小请输入数字"},
    };
    // ReadGrids runs inside the open action, so the answers to its messages must be queued
    // beforehand: one for each refused case, five here. A missing one would let a message use up
    // the step that closes the dialog.
    std::wstring answers;
    for (const StyleCase& c : cases)
        if (c.message != nullptr) answers += L"ok\n";
    Run(
        [&](StyleDlg& dialog) {
            for (const StyleCase& c : cases) {
                CXTPPropertyGridItem* category = dialog.m_designGrid.GetCategory(0);
                category->GetChild(2)->SetValue(c.angle);
                category->GetChild(3)->SetValue(c.height);
                // The place in the transcript is taken before the call. The first three cases
                // share one message, and without it the first showing would satisfy the later
                // ones.
                const size_t from = TranscriptSize();
                gradeworks::DimFontStyle style;
                EXPECT_EQ(dialog.ReadGrids(style), c.message == nullptr) << c.angle << " " << c.height;
                if (c.message != nullptr) {
                    EXPECT_TRUE(Shown(c.message, from)) << c.message;
                }
            }
        },
        answers);
}

TEST_F(FontStyleDlgTest, OkKeepsRealsWithoutTrailingZerosAndARefusalKeepsNothing) {
    Run(
        [](StyleDlg& dialog) {
            // The ground grid's edits are good and only the design size is bad, so the empty value
            // read back below shows that a refusal in one grid also holds back the other.
            CXTPPropertyGridItem* ground = dialog.m_groundGrid.GetCategory(0);
            ground->GetChild(0)->SetValue(L"地面线");
            ground->GetChild(2)->SetValue(L"12.345");
            dialog.m_designGrid.GetCategory(0)->GetChild(3)->SetValue(L"-1");
        },
        L"ok\nok"); // the refusal's message, the dialog stays open
    EXPECT_TRUE(Kept(L"m_strNatureLine").IsEmpty());
    Run(
        [](StyleDlg& dialog) {
            CXTPPropertyGridItem* ground = dialog.m_groundGrid.GetCategory(0);
            ground->GetChild(0)->SetValue(L"地面线");
            ground->GetChild(2)->SetValue(L"12.345");
            dialog.m_designGrid.GetCategory(0)->GetChild(3)->SetValue(L"3.0");
        },
        L"ok");
    EXPECT_EQ(Kept(L"m_strNatureLine"), L"地面线");
    EXPECT_EQ(Kept(L"m_dAngleN"), L"12.345");
    // Rows nobody edited are stored too, with their defaults; the edited 3.0 is stored as "3".
    EXPECT_EQ(Kept(L"m_dAngleD"), L"0");
    EXPECT_EQ(Kept(L"m_dTextHightN"), L"2.5");
    EXPECT_EQ(Kept(L"m_dTextHightD"), L"3");
    // The same values are read again through the loader, which turns the texts back into numbers.
    const gradeworks::DimFontStyle style = gradeworks::LoadSavedLabelStyle();
    EXPECT_EQ(style.m_strNatureLine, L"地面线");
    EXPECT_DOUBLE_EQ(style.m_dAngleN, 12.345);
    EXPECT_DOUBLE_EQ(style.m_dTextHightD, 3);
}

} // namespace
