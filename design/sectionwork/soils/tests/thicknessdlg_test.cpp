// The soil replacement thickness dialog by stake range through the UI
// driver: the row of a road, the checks before saving, the archive file
// written and read back.
#include "sectionwork/soils/thicknessdlg.h"

#include "roadstore/hthnfile.h"
#include "roadtest/projecttest.h"

#include "opendriver.h"

#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using ThickDlg = CThicknessDlg;

using ThicknessGridRow = std::array<const wchar_t*, 3>;

// Runs the thickness dialog as a user would and checks its messages, its rows and the file it
// writes. The fixture installs a driver whose onOpen callback acts on the dialog while DoModal is
// running, so each test sets the callback first and the callback ends by clicking cancel. Message
// boxes and file choosers take their answers from a shared queue, so an answer must be pushed
// before the click that needs it. The same Interaction object keeps the transcript in which the
// tests look for messages.
void PutThicknessRows(ThickDlg& dialog, std::initializer_list<ThicknessGridRow> rows) {
    dialog.m_list.DeleteAllItems();
    for (const ThicknessGridRow& r : rows) {
        const int row = dialog.m_list.InsertItem(dialog.m_list.GetItemCount(), r[0]);
        dialog.m_list.SetItemText(row, ThickDlg::kThickEnd, r[1]);
        dialog.m_list.SetItemText(row, ThickDlg::kThickValue, r[2]);
    }
}

class ThicknessDlgTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // Clears what earlier tests left in the shared object, since TimesTold counts over the
        // whole transcript.
        platform::Interaction::Instance().Reset();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of this fixture, so the global pointer to it must go before the
        // fixture does.
        ui::SetDriver(nullptr);
        ProjectTest::TearDown();
    }
    static void Apply(ThickDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << error;
    }
    // Counts transcript lines that hold both the message box mark and the text, so the same words
    // outside a box do not count.
    static int TimesTold(const wchar_t* text) {
        int times = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            times += line.find(L"[msgbox") != std::wstring::npos && line.find(text) != std::wstring::npos ? 1 : 0;
        return times;
    }
    static bool Told(const wchar_t* text) { return TimesTold(text) > 0; }
    // Gives -1 when no row is selected, which no expected index can match.
    static int SelectedThicknessRow(ThickDlg& dialog) {
        POSITION pos = dialog.m_list.GetFirstSelectedItemPosition();
        return pos ? dialog.m_list.GetNextSelectedItem(pos) : -1;
    }
    sectionworktest::OnOpenDriver<ThickDlg> m_driver;
    const std::wstring m_file = L"T:\\Prj\\K.hth";
};

TEST_F(ThicknessDlgTest, ARoadGivesItsRangeAsTheFirstRowWhichNeedsAThickness) {
    ThickDlg dialog;
    dialog.m_strStakeCode = L"K";
    dialog.m_dMinStake = 0;
    dialog.m_dMaxStake = 1500;
    m_driver.onOpen = [](ThickDlg& open) {
        ASSERT_EQ(open.m_list.GetItemCount(), 1);
        EXPECT_EQ(open.m_list.GetItemText(0, ThickDlg::kThickStart), L"0.000");
        EXPECT_EQ(open.m_list.GetItemText(0, ThickDlg::kThickEnd), L"1500.000");
        EXPECT_EQ(open.m_list.GetItemText(0, ThickDlg::kThickValue), L"");
        CString label;
        open.GetDlgItemText(ThickDlg::IDC_THICK_MAX, label);
        EXPECT_EQ(label, L"1500.000");
        // Both values end in the same message, hence the count of 2 after the dialog closes. The
        // row is not replaced in between, so the second save starts from the state the first
        // refusal left.
        for (const wchar_t* thickness : {L"", L"abc"}) {
            open.m_list.SetItemText(0, ThickDlg::kThickValue, thickness);
            platform::Interaction::Instance().Push(L"ok");
            Apply(open, step::Click(ThickDlg::IDC_THICK_SAVE));
        }
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(TimesTold(L"请定义换土层厚度!"), 2) << "an empty thickness and one that is no number";
    EXPECT_FALSE(std::filesystem::exists(Native(m_file))) << "nothing saved";
}

TEST_F(ThicknessDlgTest, TheChecksBeforeSavingNameTheRow) {
    struct Case {
        std::initializer_list<ThicknessGridRow> rows;
        // The expected selection is the row at fault, counted from 0. For an overlap it is the
        // first of the pair: 0 to 100 and 90 to 200 select row 0.
        const wchar_t* message;
        int selected;
    };
    const Case cases[] = {
        {{{L"0", L"100", L"0.5"}, {L"90", L"200", L"0.3"}}, L"第1行与第2行不能重复!", 0},
        {{{L"x", L"100", L"0.5"}}, L"起始桩号必须为实数!", 0},
        {{{L"0", L"100", L"0.5"}, {L"100", L"", L"0.5"}}, L"结束桩号必须为实数!", 1},
        {{{L"0", L"100", L"0.5"}, {L"300", L"200", L"0.5"}}, L"起始桩号不能大于结束桩号!", 1},
        {{{L"0", L"100", L"0.5"}, {L"100", L"600", L"0.5"}}, L"起始桩号不能小于最小桩号且结束桩号不能大于最大桩号!", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::WideToUtf8(c.message)));
        platform::Interaction::Instance().Reset();
        ThickDlg dialog;
        dialog.m_strStakeCode = L"K";
        // The upper limit that the last case breaks, with its end stake of 600.
        dialog.m_dMaxStake = 500;
        m_driver.onOpen = [&](ThickDlg& open) {
            PutThicknessRows(open, c.rows);
            platform::Interaction::Instance().Push(L"ok");
            Apply(open, step::Click(ThickDlg::IDC_THICK_SAVE));
            EXPECT_EQ(SelectedThicknessRow(open), c.selected);
            // A refused save must not drop or reorder what was typed.
            EXPECT_EQ(open.m_list.GetItemCount(), static_cast<int>(c.rows.size())) << "rows stay";
            Apply(open, step::Click(IDCANCEL));
        };
        dialog.DoModal();
        EXPECT_TRUE(Told(c.message));
        EXPECT_FALSE(std::filesystem::exists(Native(m_file)));
    }
}

TEST_F(ThicknessDlgTest, SavedRowsComeBackFromTheFileWithoutARangeCheck) {
    {
        ThickDlg dialog;
        dialog.m_strStakeCode = L"K";
        dialog.m_dMaxStake = 500;
        m_driver.onOpen = [&](ThickDlg& open) {
            // The third row has no length, 150.5 to 150.5, and is still saved; only the row with
            // three empty cells is left out, so four rows make three records.
            PutThicknessRows(open, {{L"0", L"100", L"0.5"}, {L"100", L"150.5", L"0.25"}, {L"150.5", L"150.5", L"1"},
                                    {L"", L"", L""}});
            platform::Interaction::Instance().Push(L"file " + m_file);
            Apply(open, step::Click(ThickDlg::IDC_THICK_SAVE));
            Apply(open, step::Click(IDCANCEL));
        };
        dialog.DoModal();
    }
    HDM::CHthDataArray records;
    ASSERT_TRUE(HDM::ReadHthFile(m_file.c_str(), records));
    ASSERT_EQ(records.GetSize(), 3) << "the empty row is dropped";
    EXPECT_DOUBLE_EQ(records[1].m_dEndStake, 150.5);
    EXPECT_DOUBLE_EQ(records[2].m_dThick, 1.0);

    ThickDlg reopened;
    reopened.m_strStakeCode = L"K";
    // Lower than the 150.5 stored in the file, so a range check on the opened rows would refuse
    // the save below.
    reopened.m_dMaxStake = 120;
    m_driver.onOpen = [&](ThickDlg& open) {
        platform::Interaction::Instance().Push(L"file " + m_file);
        Apply(open, step::Click(ThickDlg::IDC_THICK_OPEN));
        ASSERT_EQ(open.m_list.GetItemCount(), 3);
        // Cells filled from the file show the stake as "100.", not as the "100" typed before.
        EXPECT_EQ(open.m_list.GetItemText(1, ThickDlg::kThickStart), L"100.");
        EXPECT_EQ(open.m_list.GetItemText(1, ThickDlg::kThickEnd), L"150.5");
        EXPECT_EQ(open.m_list.GetItemText(1, ThickDlg::kThickValue), L"0.25");
        CString label;
        open.GetDlgItemText(ThickDlg::IDC_THICK_CODE, label);
        // Opening a file clears the road code that was set before DoModal.
        EXPECT_EQ(label, L"");
        // Beyond the road's 120, yet no range applies to opened data.
        const std::wstring again = L"T:\\Prj\\K2.hth";
        platform::Interaction::Instance().Push(L"file " + again);
        Apply(open, step::Click(ThickDlg::IDC_THICK_SAVE));
        EXPECT_TRUE(std::filesystem::exists(Native(again)));
        Apply(open, step::Click(IDCANCEL));
    };
    reopened.DoModal();
}

TEST_F(ThicknessDlgTest, AFailedWriteOrReadIsReported) {
    ThickDlg dialog;
    m_driver.onOpen = [&](ThickDlg& open) {
        PutThicknessRows(open, {{L"0", L"100", L"0.5"}});
        // Two answers for one click: the path in a folder that does not exist, then the ok for the
        // message that follows.
        platform::Interaction::Instance().PushLines(L"file T:\\Prj\\无此目录\\K.hth\nok");
        Apply(open, step::Click(ThickDlg::IDC_THICK_SAVE));
        EXPECT_TRUE(Told(L"数据没有保存"));
        platform::Interaction::Instance().PushLines(L"file T:\\Prj\\无此文件.hth\nok");
        Apply(open, step::Click(ThickDlg::IDC_THICK_OPEN));
        EXPECT_TRUE(Told(L"无法读取文件"));
        // The dialog survives both failures with its single row, so the failed read has not
        // emptied the list first.
        EXPECT_EQ(open.m_list.GetItemCount(), 1) << "the rows stay";
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
}

} // namespace
