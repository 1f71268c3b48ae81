// The terrain extraction settings dialog through the UI driver: the limits
// of the extension, the standard widths checked only when they are used,
// the stakes listed at three decimals, and a road without a standard
// section file.
#include "groundtest.h"

#include "sectionwork/groundtools/dxttbgdlg.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// The driver runs a test's onOpen lambda on the dialog once DoModal has opened it, so a test
// drives the modal loop from inside and checks the dialog's members after it returns.
class DxtTbgDlgTest : public groundtest::GroundToolsTest {
protected:
    void SetUp() override {
        GroundToolsTest::SetUp();
        // The tests count how often a message was told, so the record has to start empty. The
        // loops below reset it again for each row for the same reason.
        platform::Interaction::Instance().Reset();
        ui::SetDriver(&m_driver);
        // A section file for road K lets the default width source pass on OK; the last test
        // removes it to get the refusal.
        suitetest::WriteText(L"T:\\Prj\\K.hdm", L"VORL90&K\r\n");
    }
    void TearDown() override {
        // ui keeps a pointer to a member of this fixture, so it is taken back before the fixture
        // goes.
        ui::SetDriver(nullptr);
        GroundToolsTest::TearDown();
    }
    // Sets what the caller must supply before DoModal: the road and its stake range. Stakes added
    // by a test should lie within 0 to 2000.
    static void NewDialog(CDxtTbgDlg& dialog) {
        dialog.m_strStakeCode = L"K";
        dialog.m_dStartStake = 0;
        dialog.m_dEndStake = 2000;
    }
    suitetest::OnOpenDriver<CDxtTbgDlg> m_driver;
};

TEST_F(DxtTbgDlgTest, TheExtensionIsHeldFromPointOneToAHundred) {
    // Both limits belong to the range, so 0.1 and 100 pass while 0.09 and 100.01 are refused. An
    // empty field is refused too instead of falling back to the default.
    const struct {
        const wchar_t* text;
        bool accepted;
    } rows[] = {{L"0.1", true}, {L"100", true}, {L"0.09", false}, {L"100.01", false}, {L"", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.text));
        platform::Interaction::Instance().Reset();
        CDxtTbgDlg dialog;
        NewDialog(dialog);
        m_driver.onOpen = [&](CDxtTbgDlg& open) {
            open.SetDlgItemText(CDxtTbgDlg::IDC_DXT_EXTENSION, row.text);
            // The answer to the message box must be queued before the click, because the box comes
            // up while the click is being handled.
            if (!row.accepted) platform::Interaction::Instance().Push(L"ok");
            groundtest::ApplyDialogStep(open, step::Click(IDOK));
            // An accepted OK has ended the dialog, so no further step may be applied to it.
            if (row.accepted) return;
            // A refusal leaves the dialog open with the focus in the faulty field; the Cancel that
            // follows is what lets DoModal return.
            EXPECT_EQ(::GetFocus(), open.m_editExtension.m_hWnd);
            groundtest::ApplyDialogStep(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), row.accepted ? IDOK : IDCANCEL);
        EXPECT_EQ(groundtest::TimesTold(L"路外延伸距离应该为0.1~100实数!"), row.accepted ? 0 : 1);
        if (row.accepted) {
            EXPECT_EQ(dialog.m_dExtension, std::wcstod(row.text, nullptr));
            // The interval was not typed, so its default of 4 has to come through unchanged.
            EXPECT_EQ(dialog.m_dInterval, 4);
        }
    }
}

TEST_F(DxtTbgDlgTest, TheStandardWidthsAreCheckedOnlyWhenTheyAreUsed) {
    const struct {
        const char* name;
        int source;
        int answer;
    } rows[] = {
        {"typed widths", CDxtTbgDlg::IDC_DXT_SOURCE_WIDTH, IDCANCEL},
        {"plan search", CDxtTbgDlg::IDC_DXT_SOURCE_PLAN, IDCANCEL},
        {"the section file", CDxtTbgDlg::IDC_DXT_SOURCE_FILE, IDOK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::Interaction::Instance().Reset();
        CDxtTbgDlg dialog;
        NewDialog(dialog);
        m_driver.onOpen = [&](CDxtTbgDlg& open) {
            EXPECT_FALSE(open.m_editRight.IsWindowEnabled()) << "the section file's widths are not typed";
            groundtest::ApplyDialogStep(open, step::Check(row.source));
            EXPECT_EQ(open.m_editRight.IsWindowEnabled(), row.source == CDxtTbgDlg::IDC_DXT_SOURCE_WIDTH);
            // The zero goes into the field even where it is disabled. With the section file as
            // source, OK still passes, which shows that the check depends on the source and not on
            // the content.
            open.SetDlgItemText(CDxtTbgDlg::IDC_DXT_RIGHT, L"0");
            if (row.answer == IDCANCEL) platform::Interaction::Instance().Push(L"ok");
            groundtest::ApplyDialogStep(open, step::Click(IDOK));
            if (row.answer == IDOK) return;
            EXPECT_EQ(::GetFocus(), open.m_editRight.m_hWnd);
            groundtest::ApplyDialogStep(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), row.answer);
        EXPECT_EQ(groundtest::TimesTold(L"标准路宽值应该为正实数!"), row.answer == IDOK ? 0 : 1);
    }
}

TEST_F(DxtTbgDlgTest, StakesAreListedAscendingAtThreeDecimals) {
    CDxtTbgDlg dialog;
    NewDialog(dialog);
    // Added in descending order on purpose. 0.0004 rounds to 0 and 1234.56789 to 1234.568, so both
    // the sorting and the rounding show in the result.
    for (double stake : {1234.56789, 200.0, 0.0004})
        dialog.m_arrStakes.Add(stake);
    Script(L"ok\n");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::vector<double>(dialog.m_arrStakes.GetData(),
                                  dialog.m_arrStakes.GetData() + dialog.m_arrStakes.GetSize()),
              (std::vector<double>{0, 200, 1234.568}));
    EXPECT_EQ(dialog.m_nWidthSource, CDxtTbgDlg::kWidthFromSections);
    // A position above 0 means that some text stands before the separator.
    EXPECT_EQ(dialog.m_strRange.Find(L" ~ ") > 0, true);
}

TEST_F(DxtTbgDlgTest, ARoadWithoutAStandardSectionFileIsToldToChooseAnotherSource) {
    std::filesystem::remove(Native(L"T:\\Prj\\K.hdm"));
    CDxtTbgDlg dialog;
    NewDialog(dialog);
    // One ok is for the dialog and one for the message box; the dialog then stays open and needs
    // the cancel.
    Script(L"ok\nok\ncancel\n");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(groundtest::TimesTold(L" K没有对应的横断面文件 !\n 请用标准路宽或是平面图搜索方式进行标高提取!"), 1);
}

} // namespace
