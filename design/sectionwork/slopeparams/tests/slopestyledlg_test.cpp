// The slope parameter dialog through the UI driver: free input, stake cells
// held to the road, symmetric sides, height ranges and the pages, and "确定"
// with its file, project entry and dynamic update, "打开" on a file that
// does not read.
#include "sectionwork/slopeparams/slopestyledlg.h"

#include "opendriver.h"
#include "slopestoretest.h"

#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace step = suitetest::step;
using SsdDlg = CSlopeStyleDefineDlg;

// Builds a road whose two sides each carry a band with one default fill slope in their first
// segment. The heights stay at their defaults, and so does m_nFlag, which the tests of independent
// sides set to 0 themselves.
HDM::CNewRoadSpd SlopeParams(double start, double end) {
    HDM::CNewRoadSpd spd(start, end);
    for (HDM::CNewSpdArray* side : {&spd.m_left, &spd.m_right}) {
        HDM::CFillDigSpdData band;
        HDM::CSlpData shoulder;
        band.m_fillSlopes.Add(shoulder);
        (*side)[0].m_bands.Add(band);
    }
    return spd;
}

// Runs the dialog modally with a driver that calls back once it is open. The interaction queue,
// the driver, the balloon tip and the pending updates are shared between tests, so they are reset
// around each one.
class SlopeStyleDlgTest : public slopestoretest::SlopeStoreTest {
protected:
    void SetUp() override {
        SlopeStoreTest::SetUp();
        platform::Interaction::Instance().Reset();
        ui::SetDriver(&m_driver);
        // Updates may already be waiting, so tests compare against this count and not against 0.
        m_pending = CDynUpdate::PendingCount();
    }
    void TearDown() override {
        // Runs whatever updates a test has started, until none is left to reach the next test.
        while (CDynUpdate::RunPending()) {
        }
        DL::HideToolTip();
        // The driver is a member of the fixture, so the shared pointer has to be cleared before
        // the fixture goes away.
        ui::SetDriver(nullptr);
        SlopeStoreTest::TearDown();
    }
    // Fills the dialog's members as for an opened road K with stakes 0 to 500 and mode 1. Call it
    // before DoModal, so that the dialog opens on these values. The symmetric box follows the flag
    // in spd.
    static void ForRoad(SsdDlg& dialog, const HDM::CNewRoadSpd& spd, const wchar_t* path = L"T:\\Prj\\K.spd") {
        dialog.m_spd = spd;
        dialog.m_bSymmetric = spd.m_nFlag != 0;
        dialog.m_dMinStake = 0;
        dialog.m_dMaxStake = 500;
        dialog.m_strStakeCode = L"K";
        dialog.m_strPath = path;
        dialog.m_nMode = 1;
    }
    // A step that fails is recorded with the driver's own error text, and the test carries on.
    static void Apply(SsdDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // Gives an empty string when no balloon is showing, so a search for an expected message then
    // fails.
    static std::wstring Tip() {
        return DL::BalloonToolTip().IsShown() ? std::wstring(DL::BalloonToolTip().ShownText().GetString())
                                              : std::wstring();
    }
    static std::wstring Label(SsdDlg& dialog) {
        CString text;
        dialog.GetDlgItemText(SsdDlg::IDC_SSD_RANGE_LABEL, text);
        return text.GetString();
    }
    // Uses the library list of each page as the sign for the whole page. The result is true when
    // both are enabled, so false means that at least one is not.
    static bool PagesEnabled(SsdDlg& dialog) {
        return dialog.m_fillPage.m_listLibrary.IsWindowEnabled() != FALSE &&
               dialog.m_cutPage.m_listLibrary.IsWindowEnabled() != FALSE;
    }
    // onOpen stays set until it is replaced, so each test assigns it before DoModal. The callbacks
    // close the dialog themselves, with Cancel or the OK button.
    sectionworktest::OnOpenDriver<SsdDlg> m_driver;
    int m_pending = 0;
};

TEST_F(SlopeStyleDlgTest, FreeInputIsUnrestrictedAndARoadsEndHoldsTypedStakes) {
    {
        SsdDlg dialog;
        // No road is set up here, just the data, which is what puts the dialog into free input.
        dialog.m_spd = HDM::CNewRoadSpd(0, 0);
        m_driver.onOpen = [](SsdDlg& open) {
            EXPECT_EQ(Label(open), L"自由输入不限制范围");
            EXPECT_EQ(open.m_listSegments.GetItemCount(), 1);
            EXPECT_FALSE(open.IsDlgButtonChecked(SsdDlg::IDC_SSD_UPDATE));
            // Column 1 is the end stake and column 0 the start stake. 5000 is far beyond any range
            // used in these tests, so a clamp would show.
            sectionworktest::EditListCell(open.m_listSegments, 0, 1, L"5000");
            EXPECT_EQ(open.m_spd.m_left[0].m_dEndStake, 5000) << "no road: no clamp";
            Apply(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    SsdDlg dialog;
    ForRoad(dialog, SlopeParams(0, 500));
    m_driver.onOpen = [](SsdDlg& open) {
        EXPECT_NE(Label(open).find(L"~"), std::wstring::npos);
        // 900 lies beyond the road's end at 500 and is pulled back to it. The segment then runs
        // from 500 to 500, which the save checks would refuse, but the dialog is cancelled.
        sectionworktest::EditListCell(open.m_listSegments, 0, 0, L"900");
        EXPECT_EQ(open.m_spd.m_left[0].m_dStartStake, 500) << "beyond the end: the largest stake";
        EXPECT_EQ(open.m_spd.m_right[0].m_dStartStake, 500) << "symmetric: both sides";
        EXPECT_EQ(open.m_curSeg.m_dStartStake, 500);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(SlopeStyleDlgTest, SymmetryCopiesTheSideAndRangesEnableThePages) {
    HDM::CNewRoadSpd spd = SlopeParams(0, 500);
    // The sides start out independent and differ in their start stake, 0 on the left and 100 on
    // the right, so the later copy from left to right can be seen.
    spd.m_nFlag = 0;
    spd.m_right[0].m_dStartStake = 100;
    SsdDlg dialog;
    ForRoad(dialog, spd);
    m_driver.onOpen = [](SsdDlg& open) {
        EXPECT_TRUE(open.GetDlgItem(SsdDlg::IDC_SSD_RIGHT)->IsWindowEnabled());
        ASSERT_EQ(open.m_listRanges.GetItemCount(), 1);
        EXPECT_TRUE(PagesEnabled(open));
        EXPECT_EQ(open.m_fillPage.Style().size(), 1u) << "the range's fill style on the fill page";
        // Deleting the one range leaves nothing for the pages to edit, so they must go grey until
        // a range is added.
        Apply(open, step::Click(SsdDlg::IDC_SSD_RANGE_DELETE));
        EXPECT_EQ(open.m_listRanges.GetItemCount(), 0);
        EXPECT_FALSE(PagesEnabled(open));
        Apply(open, step::Click(SsdDlg::IDC_SSD_RANGE_ADD));
        ASSERT_EQ(open.m_listRanges.GetItemCount(), 1);
        // A new range comes with the heights 0 and 1 and no fill slopes, unlike the deleted one,
        // which had one.
        EXPECT_EQ(open.m_listRanges.GetItemText(0, 0), L"0");
        EXPECT_EQ(open.m_listRanges.GetItemText(0, 2), L"1");
        EXPECT_TRUE(PagesEnabled(open));
        EXPECT_TRUE(open.m_fillPage.Style().empty());

        Apply(open, step::Check(SsdDlg::IDC_SSD_SYMMETRIC));
        EXPECT_FALSE(open.GetDlgItem(SsdDlg::IDC_SSD_RIGHT)->IsWindowEnabled());
        ASSERT_EQ(open.m_spd.m_right.GetSize(), 1);
        EXPECT_EQ(open.m_spd.m_right[0].m_dStartStake, 0) << "the left side copied over the right";
        EXPECT_EQ(open.m_spd.m_right[0].m_bands.GetSize(), 1);
        // With symmetry on, adding a segment must reach both sides, taking each from one to two.
        Apply(open, step::Click(SsdDlg::IDC_SSD_SEG_ADD));
        EXPECT_EQ(open.m_spd.m_left.GetSize(), 2);
        EXPECT_EQ(open.m_spd.m_right.GetSize(), 2);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Saves the same road twice. The first save creates the file and starts an update; the second
// writes data equal to what was read back, with the same path and mode, so there is nothing to
// update. SpdNeedDynUpdate makes the same distinction.
TEST_F(SlopeStyleDlgTest, OkWritesTheFileEntersItAndStartsTheUpdateOnlyForAChange) {
    const HDM::CNewRoadSpd spd = SlopeParams(0, 500);
    {
        SsdDlg dialog;
        ForRoad(dialog, spd);
        m_driver.onOpen = [](SsdDlg& open) { Apply(open, step::Click(SsdDlg::IDC_SSD_OK)); };
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.Saved());
        EXPECT_TRUE(dialog.UpdateStarted()) << "a new file of the road";
    }
    HDM::CNewRoadSpd back;
    // Starts at 0 so that the 1 expected below can come from the file alone.
    int mode = 0;
    ASSERT_TRUE(HDM::ReadSpdFile(L"T:\\Prj\\K.spd", back, mode));
    EXPECT_TRUE(back.IsEqualWith(spd));
    EXPECT_EQ(mode, 1);
    CString registered;
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eSpd, L"K", registered, true));
    EXPECT_EQ(registered.CompareNoCase(L"T:\\Prj\\K.spd"), 0);

    SsdDlg unchanged;
    ForRoad(unchanged, back);
    m_driver.onOpen = [](SsdDlg& open) { Apply(open, step::Click(SsdDlg::IDC_SSD_OK)); };
    ASSERT_EQ(unchanged.DoModal(), IDOK);
    EXPECT_FALSE(unchanged.UpdateStarted());
}

// Covers two kinds of refusal: the checks, which answer in a balloon tip, and a failed write,
// which shows a message to be acknowledged. Either way the dialog stays open, and no project entry
// or pending update may appear.
TEST_F(SlopeStyleDlgTest, ARefusedSaveKeepsTheDialogOpenAndRecordsNothing) {
    HDM::CNewRoadSpd overlapping = SlopeParams(0, 100);
    // Makes the sides independent, so the fault on the left is not mirrored to the right.
    overlapping.m_nFlag = 0;
    overlapping.m_left.Add(overlapping.m_left[0]);
    // The left side now holds 0 to 100 and 99 to 200, which share the stakes from 99 to 100.
    overlapping.m_left[1].m_dStartStake = 99;
    overlapping.m_left[1].m_dEndStake = 200;
    const struct {
        const char* label;
        HDM::CNewRoadSpd spd;
        const wchar_t* path;
        const wchar_t* tip; // null: the write's message
    } rows[] = {
        {"overlapping segments", overlapping, L"T:\\Prj\\K.spd", L"左侧数据:第1段桩号和第2段桩号重复,请修改。"},
        {"both sides empty", HDM::CNewRoadSpd(), L"T:\\Prj\\K.spd", L"没有数据需要保存。"},
        {"a folder that is not there", SlopeParams(0, 100), L"T:\\Prj\\无此目录\\K.spd", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Removes the previous row's balloon, whose text could otherwise be taken for this row's.
        DL::HideToolTip();
        SsdDlg dialog;
        ForRoad(dialog, row.spd, row.path);
        m_driver.onOpen = [&row](SsdDlg& open) {
            // The answer must be queued before the click, because the message appears while the
            // click is being handled.
            if (!row.tip) platform::Interaction::Instance().Push(L"ok");
            Apply(open, step::Click(SsdDlg::IDC_SSD_OK));
            EXPECT_TRUE(open.IsWindowVisible());
            if (row.tip) {
                EXPECT_NE(Tip().find(row.tip), std::wstring::npos) << platform::WideToUtf8(Tip());
            }
            Apply(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(dialog.Saved());
        EXPECT_FALSE(dialog.UpdateStarted());
        EXPECT_FALSE(CProjManager::FileExist(CProjManager::eSpd, L"K"));
        EXPECT_EQ(CDynUpdate::PendingCount(), m_pending);
    }
    // Checked once after the loop: none of the rows may have left a file at this path.
    EXPECT_FALSE(std::filesystem::exists(Native(L"T:\\Prj\\K.spd")));
}

TEST_F(SlopeStyleDlgTest, OpeningAFileThatDoesNotReadKeepsThePathAndTheData) {
    HDM::CNewRoadSpd other(0, 100);
    ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\Other.spd", other, 1));
    // The length is given because the bytes contain zeros, at the first of which a plain string
    // literal would end.
    suitetest::WriteBytes(L"T:\\Prj\\Newer.spd", std::string("\x89\x03\x00\x00\x00\x00\x00\x00", 8));
    SsdDlg dialog;
    ForRoad(dialog, SlopeParams(0, 500));
    m_driver.onOpen = [](SsdDlg& open) {
        // Two answers are needed, the file to choose and the acknowledgement of the read error.
        platform::Interaction::Instance().PushLines(L"file T:\\Prj\\Newer.spd\nok");
        Apply(open, step::Click(SsdDlg::IDC_SSD_OPEN));
        EXPECT_EQ(open.m_strPath, L"T:\\Prj\\K.spd");
        EXPECT_EQ(open.m_spd.m_left[0].m_dEndStake, 500);
        // The same button with a readable file shows the contrast: the path changes, and the end
        // stake goes from 500 to 100.
        platform::Interaction::Instance().Push(L"file T:\\Prj\\Other.spd");
        Apply(open, step::Click(SsdDlg::IDC_SSD_OPEN));
        EXPECT_EQ(open.m_strPath, L"T:\\Prj\\Other.spd");
        EXPECT_EQ(open.m_spd.m_left[0].m_dEndStake, 100);
        EXPECT_NE(Label(open).find(L"~"), std::wstring::npos);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace

namespace {

// Sends the notification that a list control gives its parent on a right click. A row of -1 stands
// for a click off the rows. SendMessage returns after the handler has finished, so the menu has
// taken its queued choice by then.
void RightClickSegments(SsdDlg& dialog, int row) {
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = dialog.m_listSegments.GetSafeHwnd();
    click.hdr.idFrom = SsdDlg::IDC_SSD_SEGMENTS;
    click.hdr.code = NM_RCLICK;
    click.iItem = row;
    dialog.SendMessage(WM_NOTIFY, SsdDlg::IDC_SSD_SEGMENTS, reinterpret_cast<LPARAM>(&click));
}

} // namespace

TEST_F(SlopeStyleDlgTest, TheSegmentListsMenuAddsCopiesAndPastesSegments) {
    // One choice is used up per right click, in this order: add, copy, paste.
    for (const wchar_t* choice : {L"menu 460", L"menu 462", L"menu 463"})
        platform::Interaction::Instance().Push(choice);
    HDM::CNewRoadSpd spd = SlopeParams(0, 500);
    // An end of 120 marks this segment, so the pasted copy can be told from the added one.
    spd.m_left[0].m_dEndStake = 120;
    SsdDlg dialog;
    ForRoad(dialog, spd);
    m_driver.onOpen = [](SsdDlg& open) {
        RightClickSegments(open, -1);
        ASSERT_EQ(open.m_listSegments.GetItemCount(), 2) << "新增 off a row";
        // Index -1 applies the state to every row, which clears the selection left by the add. Row
        // 0 is then the one selected row when the copy is made.
        open.m_listSegments.SetItemState(-1, 0, LVIS_SELECTED);
        open.m_listSegments.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        RightClickSegments(open, 0);
        open.m_listSegments.SetItemState(-1, 0, LVIS_SELECTED);
        RightClickSegments(open, -1);
        ASSERT_EQ(open.m_listSegments.GetItemCount(), 3) << "粘贴 off a row appends the copy";
        EXPECT_EQ(open.m_spd.m_left[2].m_dEndStake, 120);
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    std::wstring shown;
    // Each menu overwrites the last, so shown ends up as the line of the third one, the paste.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[menu]", 0) == 0) shown = line;
    EXPECT_EQ(shown, L"[menu] 新增 (460) | 删除 (461) | 复制 (462) | 粘贴 (463)");
}

TEST_F(SlopeStyleDlgTest, OffARowTheSegmentMenuGreysDeleteAndCopyAndPasteWaitsForACopy) {
    for (const wchar_t* choice : {L"menu 461", L"menu 462", L"menu 463"})
        platform::Interaction::Instance().Push(choice);
    // The script errors are shared, and this test counts them, so earlier ones have to go first.
    ui::ClearScriptErrors();
    SsdDlg dialog;
    ForRoad(dialog, SlopeParams(0, 500));
    m_driver.onOpen = [](SsdDlg& open) {
        // Row 0 is selected while the clicks fall off the rows, so it is the place of the click
        // that greys the commands, not a lack of selection.
        open.m_listSegments.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        // Delete, copy and paste are tried in turn. The copy is refused, so the paste still has
        // nothing to insert.
        for (int i = 0; i < 3; ++i)
            RightClickSegments(open, -1);
        EXPECT_EQ(open.m_listSegments.GetItemCount(), 1) << "nothing deleted or pasted";
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::wstring> errors = ui::ScriptErrors();
    // The three errors are expected, and are taken out again so they do not count against a later
    // test.
    ui::ClearScriptErrors();
    ASSERT_EQ(errors.size(), 3u);
    for (const std::wstring& error : errors)
        EXPECT_NE(error.find(L"the command is disabled"), std::wstring::npos) << platform::WideToUtf8(error);
}

TEST_F(SlopeStyleDlgTest, TheStakeListAndItsButtonsAndThePagesCarryTheirUsageTips) {
    SsdDlg dialog;
    ForRoad(dialog, SlopeParams(0, 500));
    m_driver.onOpen = [](SsdDlg& open) {
        // A control that is not there reads as an empty tip, so it fails the comparison with an
        // expected text instead of crashing.
        const auto tip = [&](CToolTipCtrl& tips, CWnd* control) {
            CString text;
            if (control != nullptr) tips.GetText(text, control);
            return std::wstring(text.GetString());
        };
        EXPECT_EQ(tip(open.m_tips, &open.m_listSegments),
                  L"边坡样式可以分桩号段设置。此外还需要为每一段按填挖分类设置不同的样式。");
        EXPECT_EQ(tip(open.m_tips, open.GetDlgItem(SsdDlg::IDC_SSD_SEG_ADD)), L"添加桩号分段。");
        EXPECT_EQ(tip(open.m_tips, open.GetDlgItem(SsdDlg::IDC_SSD_SEG_DELETE)), L"删除桩号段。");
        // The times are in milliseconds, as the tip control reports them.
        EXPECT_EQ(open.m_tips.GetDelayTime(TTDT_INITIAL), 600);
        EXPECT_EQ(open.m_tips.GetDelayTime(TTDT_AUTOPOP), 16960);
        // Both pages are of one class and must carry the same tips, including none on the gutter
        // box.
        for (CSlopePropertyPage* page : {&open.m_fillPage, &open.m_cutPage}) {
            EXPECT_EQ(page->m_tips.GetToolCount(), 13);
            EXPECT_EQ(tip(page->m_tips, page->GetDlgItem(CSlopePropertyPage::IDC_SLOPE_FLASH)),
                      L"是否在示意图中闪烁“已选组件”列表中选中的组件。");
            EXPECT_TRUE(tip(page->m_tips, page->GetDlgItem(CSlopePropertyPage::IDC_SLOPE_GUTTER_FORCED)).empty());
        }
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
