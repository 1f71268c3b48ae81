// The wall settings by height through the UI driver: the ranges' checks at
// OK, their order, and each range keeping its own walls through deletes and
// rows the list inserts by its keys.
#include "sectionwork/walldesign/dtqdesigndlg.h"
#include "sectionwork/walldesign/dtqsetdlg.h"

#include "walldbtest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace step = suitetest::step;
using SetDlg = CDtqSetDlg;

// A range whose fill wall is told apart by its burial depth.
Dtq::CDtqSetData DtqBand(double lower, double upper, int depth) {
    Dtq::CDtqSetData band;
    band.m_dMinH = lower;
    band.m_dMaxH = upper;
    band.m_fillData.m_nMaiShen = depth;
    // The cut wall lies one deeper than the fill wall, so a test can tell the two pages apart as
    // well as the ranges: 1300 on the fill page goes with 1301 on the cut page.
    band.m_cutData.m_nMaiShen = depth + 1;
    return band;
}

// Adds a driver to the wall database fixture. A test sets its onOpen callback, which works on the
// dialog while DoModal is running and ends by clicking OK or Cancel, so that DoModal can return.
class DtqSetDlgTest : public walldesigntest::WallDbTest {
protected:
    void SetUp() override {
        WallDbTest::SetUp();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of this fixture, so the UI has to let go of the pointer before
        // the object is destroyed.
        ui::SetDriver(nullptr);
        WallDbTest::TearDown();
    }
    // A failed step is recorded with its error text, but the callback carries on, so the closing
    // click is still reached.
    static void Apply(SetDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    static void Select(SetDlg& dialog, int row) {
        // Row -1 addresses all rows in a list control. Clearing them first leaves exactly one row
        // selected afterwards.
        dialog.m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        dialog.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    static int Selected(SetDlg& dialog) {
        POSITION pos = dialog.m_list.GetFirstSelectedItemPosition();
        return pos != nullptr ? dialog.m_list.GetNextSelectedItem(pos) : -1;
    }
    // Reads the text in the edit control rather than the stored data, so it checks what the user
    // would see for the selected range.
    static CString Depth(CDqxsSelDlg& page) {
        CString text;
        page.GetDlgItemText(CDqxsSelDlg::IDC_DQ_DEPTH, text);
        return text;
    }
    // The user's edit of a cell, committed by Enter.
    static void EditHeight(SetDlg& dialog, int row, int column, const wchar_t* text) {
        // Goes through real mouse and key messages, so the list's own editing code runs. A failed
        // ASSERT returns from this helper only; the calling test continues.
        CRect cell;
        ASSERT_TRUE(dialog.m_list.GetSubItemRect(row, column, LVIR_BOUNDS, cell));
        const LPARAM at = MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y);
        dialog.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        // The first click may do no more than select the row, in which case a second one opens the
        // editor.
        if (dialog.m_list.GetEditor() == nullptr) dialog.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        CWnd* editor = dialog.m_list.GetEditor();
        ASSERT_NE(editor, nullptr);
        editor->SetWindowText(text);
        // Enter is handed straight to PreTranslateMessage, because a key sent to the window
        // procedure would bypass that function.
        MSG key{editor->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
        editor->PreTranslateMessage(&key);
    }
    // Keeps the order of the array, so comparing the result checks the sorting along with the
    // values.
    static std::vector<std::pair<double, double>> Ranges(const Dtq::CDtqFileData& data) {
        std::vector<std::pair<double, double>> ranges;
        for (INT_PTR i = 0; i < data.m_setArr.GetSize(); ++i)
            ranges.emplace_back(data.m_setArr[i].m_dMinH, data.m_setArr[i].m_dMaxH);
        return ranges;
    }
    suitetest::OnOpenDriver<SetDlg> m_driver;
};

TEST_F(DtqSetDlgTest, RangesThatMeetAreTakenAndRangesThatOverlapAreRefused) {
    struct Case {
        const char* name;
        std::vector<Dtq::CDtqSetData> bands;
        const wchar_t* message; // null: accepted
        int selected;
    };
    // A shared limit is no overlap: 0 to 3 and 3 to 6 pass, while 2.5 to 6 starts inside 0 to 3.
    // The message counts the ranges from 0, and the later one of the clashing pair ends up
    // selected.
    const Case cases[] = {
        {"meeting", {DtqBand(0, 3, 1000), DtqBand(3, 6, 1000)}, nullptr, -1},
        {"overlapping", {DtqBand(0, 3, 1000), DtqBand(2.5, 6, 1000)}, L"第0段定义和第1段定义重复,请修改!", 1},
        {"upper below lower", {DtqBand(4, 3, 1000)}, L"数据不合法.", 0},
        {"no range", {}, L"左侧的填挖高段必须有数据.", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the answers and messages of the previous case, which could otherwise satisfy this
        // one.
        platform::Interaction::Instance().Reset();
        SetDlg dialog;
        for (const Dtq::CDtqSetData& band : c.bands) dialog.m_data.m_setArr.Add(band);
        m_driver.onOpen = [&](SetDlg& open) {
            // The answer has to be waiting before the click, since the message appears while the
            // click is still being handled.
            if (c.message != nullptr) platform::Interaction::Instance().Push(L"ok");
            Apply(open, step::Click(SetDlg::IDC_DS_OK));
            if (c.message != nullptr) {
                EXPECT_TRUE(Told(c.message));
                if (c.selected >= 0) {
                    EXPECT_EQ(Selected(open), c.selected);
                }
                // The array reads as empty even where ranges were added before DoModal. Only an
                // accepted OK fills it, so callers can't rely on it after a refusal.
                EXPECT_EQ(open.m_data.m_setArr.GetSize(), 0) << "nothing taken";
                Apply(open, step::Click(IDCANCEL));
            }
        };
        EXPECT_EQ(dialog.DoModal(), c.message == nullptr ? IDOK : IDCANCEL);
    }
}

TEST_F(DtqSetDlgTest, RowsWithoutALowerHeightGoAndTheRestAreSavedAscending) {
    SetDlg dialog;
    m_driver.onOpen = [&](SetDlg& open) {
        // Three rows are added but only two get heights. The third must vanish at OK without a
        // message, and the 5 to 8 range entered first must end up second.
        for (int i = 0; i < 3; ++i) Apply(open, step::Click(SetDlg::IDC_DS_ADD));
        EditHeight(open, 0, SetDlg::kDsLower, L"5");
        EditHeight(open, 0, SetDlg::kDsUpper, L"8");
        EditHeight(open, 1, SetDlg::kDsLower, L"0");
        EditHeight(open, 1, SetDlg::kDsUpper, L"5");
        Apply(open, step::Click(SetDlg::IDC_DS_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(Told(L"")) << "no message";
    EXPECT_EQ(Ranges(dialog.m_data), (std::vector<std::pair<double, double>>{{0, 5}, {5, 8}}));
}

TEST_F(DtqSetDlgTest, AfterADeleteTheNextRangeShowsAndKeepsItsOwnWalls) {
    SetDlg dialog;
    dialog.m_data.m_setArr.Add(DtqBand(0, 3, 1100));
    dialog.m_data.m_setArr.Add(DtqBand(3, 6, 1200));
    dialog.m_data.m_setArr.Add(DtqBand(6, 9, 1300));
    m_driver.onOpen = [&](SetDlg& open) {
        EXPECT_EQ(Depth(open.m_fillPage), L"1100");
        Select(open, 1);
        EXPECT_EQ(Depth(open.m_fillPage), L"1200");
        Apply(open, step::Click(SetDlg::IDC_DS_DELETE));
        // Moving to row 0 and back makes the pages load again, so the depth read next belongs to
        // the row and isn't text left over from before the delete.
        Select(open, 0);
        Select(open, 1);
        EXPECT_EQ(Depth(open.m_fillPage), L"1300") << "the former third range";
        EXPECT_EQ(Depth(open.m_cutPage), L"1301");
        Apply(open, step::Click(SetDlg::IDC_DS_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_data.m_setArr.GetSize(), 2);
    EXPECT_EQ(dialog.m_data.m_setArr[0].m_fillData.m_nMaiShen, 1100);
    // Index 1 now holds the former third range. Had the walls stayed at their old positions, this
    // would read 1200.
    EXPECT_EQ(dialog.m_data.m_setArr[1].m_fillData.m_nMaiShen, 1300);
    EXPECT_EQ(dialog.m_data.m_setArr[1].m_cutData.m_nMaiShen, 1301);
}

TEST_F(DtqSetDlgTest, ARowTheListInsertsByItsKeysGetsWallsOfItsOwn) {
    SetDlg dialog;
    dialog.m_data.m_setArr.Add(DtqBand(0, 3, 1100));
    dialog.m_data.m_setArr.Add(DtqBand(3, 6, 1200));
    m_driver.onOpen = [&](SetDlg& open) {
        Select(open, 1);
        // This insertion doesn't pass through the dialog's add button. The dialog still has to
        // give the row its mark and its own pair of walls, and 3 to 6 moves down to row 2.
        ASSERT_EQ(open.m_list.NewItem(1), 1); // the list's own insertion before row 1
        EXPECT_EQ(open.m_list.GetItemText(1, SetDlg::kDsMark), L"< H <");
        // The depth is typed before the row has any heights, so it must stay with the row and not
        // with a range.
        open.m_fillPage.SetDlgItemText(CDqxsSelDlg::IDC_DQ_DEPTH, L"1500");
        EditHeight(open, 1, SetDlg::kDsLower, L"6");
        EditHeight(open, 1, SetDlg::kDsUpper, L"9");
        // Leaving the row shows whether the typed 1500 went to the new row or spilled over into
        // the first range.
        Select(open, 0);
        EXPECT_EQ(Depth(open.m_fillPage), L"1100") << "the first range's walls untouched";
        Apply(open, step::Click(SetDlg::IDC_DS_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Ranges(dialog.m_data), (std::vector<std::pair<double, double>>{{0, 3}, {3, 6}, {6, 9}}));
    EXPECT_EQ(dialog.m_data.m_setArr[0].m_fillData.m_nMaiShen, 1100);
    EXPECT_EQ(dialog.m_data.m_setArr[1].m_fillData.m_nMaiShen, 1200);
    // The new row stood second in the list but covers 6 to 9, so sorting puts it last, and its
    // depth of 1500 has to travel with it.
    EXPECT_EQ(dialog.m_data.m_setArr[2].m_fillData.m_nMaiShen, 1500);
}

TEST_F(DtqSetDlgTest, TheConnectionPointGoesThroughTheFillPage) {
    SetDlg dialog;
    dialog.m_data.m_setArr.Add(DtqBand(0, 3, 1000));
    // The distance is set on the file data, appears on the fill page as m_nDingWeiC and returns at
    // OK. The mode and ratio must survive the same trip unchanged.
    dialog.m_data.m_dDingWeiDist = 250;
    dialog.m_data.m_nDingWeiMode = 1;
    dialog.m_data.m_dDingWeiRatio = 0.5;
    m_driver.onOpen = [&](SetDlg& open) {
        EXPECT_EQ(open.m_fillPage.m_nDingWeiC, 250);
        EXPECT_TRUE(open.m_fillPage.GetDlgItem(CDqxsSelDlg::IDC_DQ_DINGWEI)->IsWindowVisible());
        EXPECT_FALSE(open.m_cutPage.GetDlgItem(CDqxsSelDlg::IDC_DQ_DINGWEI)->IsWindowVisible());
        open.m_fillPage.m_nDingWeiC = 300;
        Apply(open, step::Click(SetDlg::IDC_DS_OK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(dialog.m_data.m_dDingWeiDist, 300);
    EXPECT_EQ(dialog.m_data.m_nDingWeiMode, 1);
    EXPECT_DOUBLE_EQ(dialog.m_data.m_dDingWeiRatio, 0.5);
}

TEST_F(DtqSetDlgTest, TheWallDesignsWholeRangeIsEditedHereAndTakenOnOk) {
    // With no runner set, the button opens the settings dialog itself, which the driver's callback
    // then fills in. The setter is static, so the previous runner is put back below for later
    // tests.
    const CDtqDesignDlg::SettingsRunner previous = CDtqDesignDlg::SetSettingsRunner(nullptr);
    m_driver.onOpen = [](SetDlg& open) {
        Apply(open, step::Click(SetDlg::IDC_DS_ADD));
        EditHeight(open, 0, SetDlg::kDsLower, L"0");
        EditHeight(open, 0, SetDlg::kDsUpper, L"3");
        Apply(open, step::Click(SetDlg::IDC_DS_OK));
    };
    // Both steps are for the outer dialog: the first opens the settings, and the second closes the
    // design once they return.
    platform::Interaction::Instance().Push(step::Click(CDtqDesignDlg::IDC_DD_ALLSET));
    platform::Interaction::Instance().Push(step::Click(IDCANCEL));
    CDtqDesignDlg design;
    design.DoModal();
    CDtqDesignDlg::SetSettingsRunner(previous);
    // The range taken by the inner OK stays in the design dialog's members although that dialog
    // itself was cancelled.
    EXPECT_TRUE(design.m_bAllSet);
    EXPECT_EQ(Ranges(design.m_DtqAll), (std::vector<std::pair<double, double>>{{0, 3}}));
}

} // namespace
