// The plan sheet trimming dialog over a road at survey coordinates: the
// fixed sheet length of the frame size, the control states of the output,
// the refused rows, frame mode's settings, and `planworks_planplot` cutting
// the road into sheets by regions.
#include "planworks/sheets/planetrimdlg.h"

#include "plantest.h"
#include "sheettest.h"

#include "commonkit/inisetting.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dblayout.h"
#include "db/dbplotsetval.h"
#include "db/dbsymtb.h"
#include "ui/driver.h"

#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using TrimDlg = planworks::CPlaneTrimDwgDlg;

class PlaneTrimDlgTest : public sheettest::SheetRoadTest {
protected:
    // Gives the dialog the road that the command would otherwise ask for, with its stake range and
    // code. The stake range must be taken from the road set just before.
    void Road(TrimDlg& dialog) {
        dialog.m_RoadStake = m_road;
        dialog.m_pieces = m_pieces;
        dialog.m_strStakeCode = L"K";
        m_road.GetStakeRange(dialog.m_dStartStake, dialog.m_dEndStake);
        dialog.m_bRoadChosen = true;
    }
    // The cut sheets are references to anonymous blocks, so counting these tells how many sheets
    // were made. A block that cannot be opened is not counted.
    size_t AnonymousSheets() {
        size_t count = 0;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            AcDbObjectPointer<AcDbBlockTableRecord> block(ref.blockTableRecord(), AcDb::kForRead);
            if (block.openStatus() == Acad::eOk && block->isAnonymous()) ++count;
        });
        return count;
    }
};

TEST_F(PlaneTrimDlgTest, TheFrameSizeSetsTheSheetLengthToItsDrawingAreaLessForty) {
    TrimDlg first;
    Road(first);
    // The size and length are changed and then cancelled, and the second dialog must open with
    // border number 0. Without this check the third dialog could start from leftovers of the
    // first.
    Script(step::Lines({step::Choose(TrimDlg::IDC_FRAME_SIZE, 3), step::Set(TrimDlg::IDC_STAKE_DIST, L"123"),
                        L"cancel"}));
    first.DoModal();
    TrimDlg second;
    Road(second);
    Script(L"cancel");
    second.DoModal();
    EXPECT_EQ(second.m_nBorderNum, 0) << "a cancel saves nothing";
    TrimDlg a3;
    Road(a3);
    suitetest::OnOpenDriver<TrimDlg> driver;
    CString shown;
    driver.onOpen = [&](TrimDlg& open) { open.GetDlgItemText(TrimDlg::IDC_STAKE_DIST, shown); };
    ui::SetDriver(&driver);
    Script(step::Lines(
        {step::Choose(TrimDlg::IDC_FRAME_SIZE, 3), step::Click(TrimDlg::IDC_CREATE_LIST), L"ok", L"ok", L"<esc>"}));
    a3.DoModal(); // the sheets' base point not given
    ui::SetDriver(nullptr);
    EXPECT_DOUBLE_EQ(a3.m_dStakeDist, 385 - 40) << "the A3 drawing area 25 to 410, less 40";
    // The road is 1000 long and a sheet 345, so the list has two full sheets and a last one of
    // 310. The rows stay in m_segs even though the Escape at the base point stops the cutting.
    EXPECT_EQ(a3.m_segs.size(), 3u);
}

TEST_F(PlaneTrimDlgTest, OneLayoutForAllTurnsThePlotControlsOnAndTheMarksOff) {
    TrimDlg dialog;
    Road(dialog);
    suitetest::OnOpenDriver<TrimDlg> driver;
    // Each flag starts with the opposite of what is expected below, so the test also fails if the
    // open hook does not run.
    bool printerBefore = true, printerAfter = false, breakAfter = true;
    driver.onOpen = [&](TrimDlg& open) {
        printerBefore = open.GetDlgItem(TrimDlg::IDC_PRINTER)->IsWindowEnabled() != FALSE;
        open.CheckRadioButton(TrimDlg::IDC_MODEL, TrimDlg::IDC_ONE_LAYOUT, TrimDlg::IDC_ONE_LAYOUT);
        // CheckRadioButton sets the button but sends no click, so the click is sent by hand to
        // make the dialog update its controls.
        open.SendMessage(WM_COMMAND, MAKEWPARAM(TrimDlg::IDC_ONE_LAYOUT, BN_CLICKED), 0);
        printerAfter = open.GetDlgItem(TrimDlg::IDC_PRINTER)->IsWindowEnabled() != FALSE;
        breakAfter = open.GetDlgItem(TrimDlg::IDC_BREAK_LEN)->IsWindowEnabled() != FALSE;
    };
    ui::SetDriver(&driver);
    Script(L"cancel");
    dialog.DoModal();
    ui::SetDriver(nullptr);
    EXPECT_FALSE(printerBefore) << "model space";
    EXPECT_TRUE(printerAfter);
    EXPECT_FALSE(breakAfter);
}

TEST_F(PlaneTrimDlgTest, ARowTurnedBackIsRefusedAndTheDialogStays) {
    TrimDlg dialog;
    Road(dialog);
    suitetest::OnOpenDriver<TrimDlg> driver;
    driver.onOpen = [&](TrimDlg& open) {
        auto* list = static_cast<CKVListCtrl*>(open.GetDlgItem(TrimDlg::IDC_LIST));
        // Column 0 is the start stake and column 1 the end stake, so this row runs backward from
        // 300 to 200.
        const int row = list->InsertItem(0, L"300");
        list->SetItemText(row, 1, L"200");
    };
    ui::SetDriver(&driver);
    // The first ok presses the button and the next two answer the two messages: the one for the
    // row, then the one saying that the segments could not be taken. The cancel can close the
    // dialog because the refusal left it open.
    Script(step::Lines({L"ok", L"ok", L"ok", L"cancel"}));
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ui::SetDriver(nullptr);
    EXPECT_TRUE(sheettest::Shown(L"结束桩号应大于开始桩号!"));
    EXPECT_NE(plantest::LastMessageBox().find(L"提取桩号分段失败!        "), std::wstring::npos);
}

TEST_F(PlaneTrimDlgTest, FrameModeKeepsTheOutputSettingsAndWritesTheLayoutSection) {
    TrimDlg normal;
    Road(normal);
    // This use by cut lines stores trim type 1, which the last dialog of the test looks for after
    // frame mode has run in between.
    Script(step::Lines({step::Check(TrimDlg::IDC_CUT_LINES), L"ok", L"ok", L"<esc>"}));
    normal.DoModal(); // by cut lines, none picked
    TrimDlg frames;
    Road(frames);
    frames.m_nFrameMode = 1;
    suitetest::OnOpenDriver<TrimDlg> driver;
    CString button;
    driver.onOpen = [&](TrimDlg& open) { open.GetDlgItemText(IDOK, button); };
    ui::SetDriver(&driver);
    // No point follows the last ok, as frame mode ends with the list of segments and does not ask
    // where to place sheets.
    Script(step::Lines({step::Choose(TrimDlg::IDC_FRAME_SIZE, 3), step::Click(TrimDlg::IDC_CREATE_LIST), L"ok", L"ok"}));
    EXPECT_EQ(frames.DoModal(), IDOK);
    ui::SetDriver(nullptr);
    EXPECT_EQ(button, L"生成裁图框");
    EXPECT_EQ(frames.m_segs.size(), 3u) << "the segments for the caller's frames";
    EXPECT_EQ(AnonymousSheets(), 0u) << "nothing cut in frame mode";
    const INISetting ini(CString(roadtest::kProject) + L"\\kvvrcfg.ini");
    // The frame size chosen in frame mode goes to the project's ini file, in the section for the
    // layout cutting.
    EXPECT_EQ(ini.GetSetting(L"图幅", L"", L"布局裁图出图设置"), L"3");
    TrimDlg again;
    Road(again);
    Script(L"cancel");
    again.DoModal();
    // The two values come from different runs: the method from the normal dialog and the frame
    // size from frame mode. Frame mode must therefore store the size without touching the method.
    EXPECT_EQ(again.m_nTrimType, 1) << "the method of the last normal use";
    EXPECT_EQ(again.m_nBorderNum, 3);
}

TEST_F(PlaneTrimDlgTest, ChoosingAPlotDeviceAndCancellingLeavesTheLayoutsDevice) {
    AcDbPlotSettingsValidator* plots = acdbPlotSettingsValidator();
    plots->clearConfiguration();
    // Clears the plot devices on every way out of the test, including a failed ASSERT, so that
    // they do not reach the next one.
    struct Cleared {
        AcDbPlotSettingsValidator* plots;
        ~Cleared() { plots->clearConfiguration(); }
    } cleared{plots};
    AcArray<AcDbPlotSettingsValidator::Media> media;
    media.append({L"ISO_A3_(420.00_x_297.00_MM)", L"ISO A3 (420.00 x 297.00 毫米)"});
    plots->addPlotDevice(L"Sheets.pc3", media);
    // A device without any paper, so the count of 1 below can only come from the papers of
    // Sheets.pc3.
    plots->addPlotDevice(L"Bare.pc3", AcArray<AcDbPlotSettingsValidator::Media>());
    AcDbLayoutManager* layouts = acdbLayoutManager();
    const auto device = [layouts] {
        AcDbObjectPointer<AcDbLayout> layout(layouts->findLayoutNamed(layouts->findActiveLayout(true).kwszPtr()),
                                             AcDb::kForRead);
        const wchar_t* name = L"?";
        if (layout.openStatus() == Acad::eOk) layout->getPlotCfgName(name);
        // The name is copied while the layout is still open. A question mark in the result means
        // that the layout could not be opened.
        return std::wstring(name);
    };
    {
        // The layout is open for writing only inside this block. It has to be closed before the
        // dialog runs, as others cannot open it in the meantime.
        AcDbObjectPointer<AcDbLayout> layout(layouts->findLayoutNamed(layouts->findActiveLayout(true).kwszPtr()),
                                             AcDb::kForWrite);
        ASSERT_EQ(layout.openStatus(), Acad::eOk);
        ASSERT_EQ(plots->setPlotCfgName(layout.object(), L"Bare.pc3"), Acad::eOk);
    }
    TrimDlg dialog;
    Road(dialog);
    suitetest::OnOpenDriver<TrimDlg> driver;
    int papers = -1;
    driver.onOpen = [&](TrimDlg& open) {
        papers = static_cast<int>(open.SendDlgItemMessage(TrimDlg::IDC_PAPER, CB_GETCOUNT, 0, 0));
    };
    ui::SetDriver(&driver);
    // Both devices are chosen in turn, so the dialog has every chance to put one on the layout.
    // After the cancel the layout must still name Bare.pc3.
    Script(step::Lines({step::Check(TrimDlg::IDC_LAYOUTS), step::Choose(TrimDlg::IDC_PRINTER, 1),
                        step::Choose(TrimDlg::IDC_PRINTER, 0), L"cancel"}));
    dialog.DoModal();
    ui::SetDriver(nullptr);
    EXPECT_EQ(papers, 1) << "the first device's papers listed";
    EXPECT_EQ(device(), L"Bare.pc3");
}

TEST_F(PlaneTrimDlgTest, PlanPlotCutsTheRoadIntoSheetsByRegions) {
    const auto before = Shapes();
    // The first point picks the road, the steps in the middle belong to the dialog, and the last
    // point is the base point for the sheets, well below the road.
    Script(step::Lines({At(50, 0), step::Choose(TrimDlg::IDC_FRAME_SIZE, 3), step::Click(TrimDlg::IDC_CREATE_LIST),
                        L"ok", L"ok", At(0, -500)}));
    EXPECT_EQ(planworks::PlanPlotFn(), RTNORM);
    EXPECT_EQ(AnonymousSheets(), 3u) << "0-345, 345-690, 690-1000";
    // Each sheet also gets its frame, a block reference on a layer of its own, so the count
    // matches that of the sheets.
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-PM-TK").Kind(AcDbBlockReference::desc()))
                  .size(),
              3u);
    auto after = Shapes();
    // Takes out what the cutting has added. What is left must equal the state before, so a road
    // entity that was erased or changed by the cutting makes the comparison fail.
    for (auto it = after.begin(); it != after.end();)
        it = before.count(it->first) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before);
    // An empty answer where the road is asked for ends the command with RTERROR before any dialog
    // opens.
    Script(L"\n");
    EXPECT_EQ(planworks::PlanPlotFn(), RTERROR);
}

} // namespace
