// The calculate-and-draw dialog's start-up on road R1's files: the sheet
// kept under "TuFu" and sized by its border, the question whether the last
// calculation's stakes are reused (Yes, No, Cancel, and none without an
// earthwork file), the start-up stake list of the data's stakes, and the
// road's stake list file winning over the list.
#include "caldrawtest.h"

#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Checks how the dialog starts up and what it leaves behind when it closes. Each test queues the
// answers the dialog will ask for, opens it modally, and reads its members from the
// m_driver.onOpen callback, which runs while DoModal has not yet returned. What is stored on
// leaving and what was asked are checked after DoModal. Queue and transcript belong to one shared
// Interaction object, so a test that opens several dialogs and counts questions resets it before
// each.
class CalDrawDlgTest : public caldrawtest::CalDrawTest {
protected:
    static int Questions() {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(CHDMCalDrawNewDlg::kReuseQuestion) != std::wstring::npos) ++count;
        return count;
    }
    // Opens the dialog, looks at it and leaves it through "退出".
    INT_PTR Open(const std::function<void(CHDMCalDrawNewDlg&)>& look) {
        // The callback refers to Open's own argument, so it must not outlive this call. A test
        // that runs a dialog without Open installs its own callback first.
        m_driver.onOpen = [&](CHDMCalDrawNewDlg& open) {
            look(open);
            std::wstring error;
            EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(IDCANCEL), &error));
        };
        CHDMCalDrawNewDlg dialog;
        return dialog.DoModal();
    }
};

TEST_F(CalDrawDlgTest, AStoredSheetOpensWithItsBordersSizeAndIsKeptOnLeaving) {
    int length = 0, width = 0;
    ASSERT_TRUE(CalcDrawSheetSize(1, length, width));
    CHDMCalDrawNewDlg store;
    store.SetDialogName(CHDMCalDrawNewDlg::kDialogKey);
    ASSERT_TRUE(store.SetDialogData(CHDMCalDrawNewDlg::kSheetItem, L"A1"));
    // R1 has an earthwork file here, so opening asks the reuse question and its answer must be
    // queued beforehand.
    platform::Interaction::Instance().Push(L"no");
    Open([&](CHDMCalDrawNewDlg& open) {
        EXPECT_EQ(open.m_nSheet, 1);
        EXPECT_EQ(open.m_nSheetLength, length);
        EXPECT_EQ(open.m_nSheetWidth, width);
        // Changed while the dialog is still open, so that leaving has a new value to store: A1 was
        // read in, A2 must come out.
        open.m_nSheet = 2;
    });
    CString kept;
    ASSERT_TRUE(store.GetDialogData(CHDMCalDrawNewDlg::kSheetItem, kept));
    EXPECT_EQ(kept, L"A2");
    int a3Length = 0, a3Width = 0;
    ASSERT_TRUE(CalcDrawSheetSize(3, a3Length, a3Width));
    // Shows that the size depends on the sheet; with equal lengths the checks above could pass for
    // the wrong one.
    EXPECT_NE(length, a3Length);
    EXPECT_FALSE(CalcDrawSheetSize(5, length, width));
}

TEST_F(CalDrawDlgTest, TheCloseBoxKeepsTheSheetAsExitDoes) {
    platform::Interaction::Instance().Push(L"no");
    m_driver.onOpen = [](CHDMCalDrawNewDlg& open) {
        open.m_nSheet = 4;
        open.SendMessage(WM_CLOSE);
    };
    CHDMCalDrawNewDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    CString kept;
    ASSERT_TRUE(dialog.GetDialogData(CHDMCalDrawNewDlg::kSheetItem, kept));
    EXPECT_EQ(kept, L"A4");
}

TEST_F(CalDrawDlgTest, TheReuseQuestionKeepsOrEmptiesTheResultsOrCloses) {
    const struct {
        const wchar_t* answer;
        INT_PTR result;
        bool resultsKept;
        int listed;
    } rows[] = {
        {L"yes", IDCANCEL, true, 4}, // the earthwork's stakes 0 to 30
        {L"no", IDCANCEL, false, 7}, // the start-up list
    };
    // The Yes row expects the kSlotGx slot to be filled, so the file is put there before the first
    // dialog opens; empty text is enough.
    suitetest::WriteText(L"T:\\Prj\\R1.gx", L"");
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.answer));
        platform::Interaction::Instance().Reset();
        platform::Interaction::Instance().Push(row.answer);
        EXPECT_EQ(Open([&](CHDMCalDrawNewDlg& open) {
                      EXPECT_EQ(open.m_strStakeCode, drawtest::kRoadFilesCode);
                      EXPECT_FALSE(open.m_files[kSlotBgh].IsEmpty());
                      // For "yes" resultsKept is true, so IsEmpty() must be false; for "no" the
                      // three result slots are empty while the ground slot above stays filled.
                      EXPECT_EQ(open.m_files[kSlotHdr].IsEmpty(), !row.resultsKept);
                      EXPECT_EQ(open.m_files[kSlotEwk].IsEmpty(), !row.resultsKept);
                      EXPECT_EQ(open.m_files[kSlotGx].IsEmpty(), !row.resultsKept);
                      EXPECT_EQ(open.m_calcStakes.GetSize(), row.listed);
                  }),
                  row.result);
        EXPECT_EQ(Questions(), 1);
    }
    // Cancel closes the dialog by itself: nothing left for the user.
    platform::Interaction::Instance().Reset();
    platform::Interaction::Instance().Push(L"cancel");
    // Neither clicks nor ends anything, so the IDCANCEL below comes from the dialog's own reaction
    // to the answer.
    m_driver.onOpen = [](CHDMCalDrawNewDlg&) {};
    CHDMCalDrawNewDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Questions(), 1);
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
}

TEST_F(CalDrawDlgTest, WithoutEarthworkNoQuestionAndTheDataStakesOrTheStakeListFileListed) {
    std::filesystem::remove(Native(L"T:\\Prj\\R1.ewk"));
    const struct {
        const wchar_t* stakeFile; // null: none
        bool fromFile;
        std::vector<double> calc;
    } rows[] = {
        // The ground and section stakes, and the soil replacement's ends.
        {nullptr, false, {0, 10, 15, 20, 25, 30, 40}},
        {L"; picked\r\n10\r\n30\r\n", true, {10, 30}},
    };
    // The order of the rows matters: the stake list file written for the second row stays on disk,
    // so the row without one runs first.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fromFile);
        if (row.stakeFile != nullptr) suitetest::WriteText(L"T:\\Prj\\R1.sl", row.stakeFile);
        Open([&](CHDMCalDrawNewDlg& open) {
            EXPECT_EQ(open.m_bFromStakeFile, row.fromFile);
            // The limits are the same in both rows: a file listing 10 and 30 narrows the list, not
            // the range of 0 to 40.
            EXPECT_DOUBLE_EQ(open.m_dMinStake, 0);
            EXPECT_DOUBLE_EQ(open.m_dMaxStake, 40);
            EXPECT_DOUBLE_EQ(open.m_dDrawStart, 0);
            EXPECT_DOUBLE_EQ(open.m_dDrawEnd, 40);
            EXPECT_FALSE(open.m_files[kSlotHdr].IsEmpty());
            std::vector<double> calc;
            for (INT_PTR i = 0; i < open.m_calcStakes.GetSize(); ++i) calc.push_back(open.m_calcStakes[i]);
            EXPECT_EQ(calc, row.calc);
            EXPECT_FALSE(open.m_bOutOfRange);
            EXPECT_EQ(open.m_roadElev.m_designSections.GetSize(), 3);
        });
        EXPECT_EQ(Questions(), 0);
    }
}

} // namespace
