// The slope result editor through the UI driver: which stakes, sides and
// components the tree lists, the steps through it, the point edits and the
// modified flag, the preview's lines and blink on the test clock, and the
// save with its path, project record and dynamic update.
#include "sectionwork/hdmedit/hdmdsgndlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"

#include "hdmedittest.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ed/acgs.h"
#include "ed/acgsentity.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace step = suitetest::step;
using HdrSteps = std::initializer_list<std::pair<double, double>>;

// Each pair becomes one CDist_High of the outline, distance first and height second, in the order
// given. An empty list gives a component whose outline has no points at all, which is a different
// case from one zero step.
HDM::CHdrUnit HdrUnit(HDM::CSlpData::ComType type, HdrSteps steps) {
    HDM::CHdrUnit unit;
    unit.m_slpData.m_nComType = type;
    for (const auto& s : steps)
        unit.m_outline.Add(HDM::CDist_High(s.first, s.second));
    return unit;
}

// The flag decides whether the tree lists the stake: stake 20 is built with false and gets no
// item. Units keep the order of the lists, and the tests rely on that when they index
// m_leftUnits[0] or expect colours by position.
HDM::CHdrData HdrRecord(double stake, bool flag, std::initializer_list<HDM::CHdrUnit> left,
                        std::initializer_list<HDM::CHdrUnit> right) {
    HDM::CHdrData record;
    record.m_dStake = stake;
    record.m_bFlag = flag;
    for (const HDM::CHdrUnit& u : left)
        record.m_leftUnits.Add(u);
    for (const HDM::CHdrUnit& u : right)
        record.m_rightUnits.Add(u);
    return record;
}

class HdmDsgnDlgTest : public hdmedittest::HdmEditTest {
protected:
    void SetUp() override {
        HdmEditTest::SetUp();
        // The driver is a member of the fixture, so it must be registered again for each case.
        // HdmEditTest::TearDown sets the driver back to null while m_driver still exists, so no
        // pointer to a destroyed driver stays behind.
        ui::SetDriver(&m_driver);
    }
    // Stake 0: a shoulder, an empty gutter and a free slope on the left, a
    // shoulder on the right; 20 not shown (flag 0); 30 with empty
    // components only; 40 a shoulder left, a free slope and an empty
    // shoulder right.
    static void Fixture(CHdmDsgnDlg& dialog, const wchar_t* path = L"T:\\Prj\\K.hdr") {
        using T = HDM::CSlpData;
        // The gutter has one point, but its step is {0, 0}, so it counts as empty: the tree leaves
        // it out and the preview draws nothing for it. It still holds the second place in the
        // record, which is why the free slope after it is drawn in colour 3 and not 2.
        dialog.m_records.Add(HdrRecord(0, true,
                                       {HdrUnit(T::kShoulder, {{1.5, -0.03}}), HdrUnit(T::kRectDitch, {{0, 0}}),
                                        HdrUnit(T::kFree, {{3, -2}, {1, 0}})},
                                       {HdrUnit(T::kShoulder, {{1.5, -0.03}})}));
        dialog.m_records.Add(HdrRecord(20, false, {HdrUnit(T::kShoulder, {{1, 0}})}, {}));
        // Both forms of an empty component are covered: a single zero step on the left and no
        // steps at all on the right. The stake is still listed, with two side items that have no
        // children.
        dialog.m_records.Add(HdrRecord(30, true, {HdrUnit(T::kShoulder, {{0, 0}})}, {HdrUnit(T::kShoulder, {})}));
        dialog.m_records.Add(HdrRecord(40, true, {HdrUnit(T::kShoulder, {{2, 0}})},
                                       {HdrUnit(T::kFree, {{1, 1}}), HdrUnit(T::kShoulder, {{0, 0}})}));
        dialog.m_strStakeCode = L"K";
        dialog.m_strPath = path;
    }
    // Takes the direct children alone, in sibling order. A caller that wants the components of a
    // side passes the side item, not the stake.
    static std::vector<std::wstring> Children(const CTreeCtrl& tree, HTREEITEM item) {
        std::vector<std::wstring> captions;
        for (HTREEITEM child = tree.GetChildItem(item); child != nullptr; child = tree.GetNextSiblingItem(child))
            captions.emplace_back(tree.GetItemText(child).GetString());
        return captions;
    }
    // "side/component" of the current item ("/side" for a side item).
    static std::wstring Current(const CHdmDsgnDlg& dialog) {
        const CTreeCtrl& tree = dialog.m_tree;
        if (dialog.m_current == nullptr) return L"<none>";
        const HTREEITEM parent = tree.GetParentItem(dialog.m_current);
        return std::wstring(parent != nullptr ? tree.GetItemText(parent).GetString() : L"") + L"/" +
               tree.GetItemText(dialog.m_current).GetString();
    }
    // The colours of the entities the preview shows, in the view's order.
    static std::vector<int> ShownColours(CHdmDsgnDlg& dialog) {
        std::vector<int> colours;
        // Drawables that are not entity drawables are skipped by the cast, so the result holds
        // entity colours alone. Its order matters, since the tests compare whole vectors.
        for (AcGiDrawable* drawable : acgs::Drawables(dialog.m_preview.view()))
            if (auto* shown = dynamic_cast<acgs::EntityDrawable*>(drawable))
                colours.push_back(shown->entity()->colorIndex());
        return colours;
    }
    // Each case sets onOpen before DoModal. The callback works on the open dialog, and the steps
    // given to Script then close it.
    suitetest::OnOpenDriver<CHdmDsgnDlg> m_driver;
};

TEST_F(HdmDsgnDlgTest, TheTreeListsShownStakesAndTheirComponentsThatAreNotEmpty) {
    CHdmDsgnDlg dialog;
    Fixture(dialog);
    m_driver.onOpen = [](CHdmDsgnDlg& open) {
        const CTreeCtrl& tree = open.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ(tree.GetItemText(root), CString(L"桩号列表"));
        EXPECT_EQ(Children(tree, root).size(), 3u) << "the stake of flag 0 has no item";
        const HTREEITEM first = tree.GetChildItem(root);
        EXPECT_EQ(Children(tree, first), (std::vector<std::wstring>{L"左边坡", L"右边坡"}));
        EXPECT_EQ(Children(tree, tree.GetChildItem(first)), (std::vector<std::wstring>{L"路肩", L"自由放坡"}));
        const HTREEITEM empty = tree.GetNextSiblingItem(first);
        EXPECT_TRUE(Children(tree, tree.GetChildItem(empty)).empty()) << "only its side items";
        EXPECT_EQ(Current(open), L"左边坡/路肩");
        // The list has one row per outline point. Column 1 holds the distance and column 2 the
        // height, so the shoulder {1.5, -0.03} fills a single row.
        EXPECT_EQ(open.m_list.GetItemCount(), 1);
        EXPECT_EQ(open.m_list.GetItemText(0, 1), CString(L"1.5"));
        EXPECT_EQ(open.m_list.GetItemText(0, 2), CString(L"-0.03"));

        Apply(open, step::Click(CHdmDsgnDlg::IDC_HDR_LEFT));
        EXPECT_EQ(Children(open.m_tree, open.m_tree.GetChildItem(open.m_tree.GetRootItem())),
                  std::vector<std::wstring>{L"左边坡"});
        // Moves to the free slope first, so that the check after the switch to both sides means
        // something: the rebuilt tree selects the first component again instead of keeping the one
        // reached by the step.
        open.StepForward();
        Apply(open, step::Click(CHdmDsgnDlg::IDC_HDR_BOTH));
        EXPECT_EQ(Current(open), L"左边坡/路肩") << "the first component again";
        EXPECT_EQ(Children(open.m_tree, open.m_tree.GetChildItem(open.m_tree.GetRootItem())).size(), 2u);
    };
    Script(L"cancel");
    dialog.DoModal();
}

TEST_F(HdmDsgnDlgTest, TheStepsWalkTheComponentsAndStopAtBothEnds) {
    CHdmDsgnDlg dialog;
    Fixture(dialog);
    m_driver.onOpen = [](CHdmDsgnDlg& open) {
        open.StepBack();
        EXPECT_EQ(Current(open), L"左边坡/路肩") << "<< on the first component";
        std::vector<std::wstring> walk;
        // Seven steps are one more than there are places to go. From the left shoulder of stake 0
        // the walk passes two components, the two bare side items of stake 30 and two components
        // of stake 40; the seventh step finds nothing further and repeats the last entry. Stake 20
        // is passed over because it has no item.
        for (int i = 0; i < 7; ++i) {
            Apply(open, step::Click(CHdmDsgnDlg::IDC_HDR_FORWARD));
            walk.push_back(Current(open));
        }
        EXPECT_EQ(walk, (std::vector<std::wstring>{L"左边坡/自由放坡", L"右边坡/路肩", L"30/左边坡", L"30/右边坡",
                                                   L"左边坡/路肩", L"右边坡/自由放坡", L"右边坡/自由放坡"}));
        // From the right free slope of stake 40 the previous component is the left shoulder of the
        // same stake, so a step back must leave the side.
        Apply(open, step::Click(CHdmDsgnDlg::IDC_HDR_BACK));
        EXPECT_EQ(Current(open), L"左边坡/路肩") << "the component before, across sides";
    };
    Script(L"cancel");
    dialog.DoModal();
}

TEST_F(HdmDsgnDlgTest, OnlyAChangeBeyondTheToleranceMarksTheResultsModified) {
    // The first row differs from the stored 1.5 by 0.0000001, which lies within the tolerance. The
    // second differs by 0.1 and must set the flag, start the update and raise the queue by one.
    const struct {
        const char* label;
        const wchar_t* typed;
        bool modified;
    } rows[] = {
        {"the same value", L"1.5000001", false},
        {"a new value", L"1.6", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        // Removes what an earlier row or case may have saved. Otherwise ReadHdrFile could succeed
        // on an old file and the check that OK writes would prove nothing.
        std::filesystem::remove(Native(L"T:\\Prj\\K.hdr"));
        CHdmDsgnDlg dialog;
        Fixture(dialog);
        m_driver.onOpen = [&row](CHdmDsgnDlg& open) {
            suitetest::EditListCell(open.m_list, 0, 1, row.typed);
            EXPECT_EQ(open.m_bModified != 0, row.modified);
        };
        // Taken inside the loop, so that each row is measured against the queue as it stands then,
        // whatever an earlier row has added.
        const int pending = CDynUpdate::PendingCount();
        Script(L"ok");
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_dynUpdate.Started(), row.modified);
        EXPECT_EQ(CDynUpdate::PendingCount(), pending + (row.modified ? 1 : 0));
        if (row.modified) {
            EXPECT_EQ(dialog.m_dynUpdate.Description(), CString(L"放坡结果编辑"));
            EXPECT_EQ(dialog.m_dynUpdate.GetDataType(), CDynUpdate::eBianPoZiDong);
        }
        HDM::CHdrDataArray saved;
        ASSERT_TRUE(HDM::ReadHdrFile(L"T:\\Prj\\K.hdr", saved)) << "OK writes the file even unchanged";
        // All four records come back, including stake 20: the flag hides a stake from the tree but
        // does not drop it from the saved file.
        EXPECT_EQ(saved.GetSize(), 4);
        CString recorded;
        // The path is entered in the project for both rows, so the record depends on the save and
        // not on the modified flag.
        EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eHdr, L"K", recorded, true));
    }
}

TEST_F(HdmDsgnDlgTest, ValuesBeyondAHundredAreNotTakenAndTheLastPointMayBeDeleted) {
    CHdmDsgnDlg dialog;
    Fixture(dialog);
    m_driver.onOpen = [](CHdmDsgnDlg& open) {
        // A height of 150 is refused in both places: the record keeps -0.03 and the cell shows the
        // old value again, so list and data stay in step.
        suitetest::EditListCell(open.m_list, 0, 2, L"150");
        EXPECT_DOUBLE_EQ(open.m_records[0].m_leftUnits[0].m_outline[0].m_dHigh, -0.03);
        EXPECT_EQ(open.m_list.GetItemText(0, 2), CString(L"-0.03"));

        // Delete works on the row of the selection mark, so the mark has to be set before the
        // click.
        open.m_list.SetSelectionMark(0);
        Apply(open, step::Click(CHdmDsgnDlg::IDC_HDR_DELETE));
        EXPECT_EQ(open.m_records[0].m_leftUnits[0].m_outline.GetSize(), 0);
        EXPECT_EQ(open.m_list.GetItemCount(), 0);
        EXPECT_TRUE(open.m_bModified);
        // The component has no points left at this moment. Adding must still work and gives one
        // row whose distance is 0.
        Apply(open, step::Click(CHdmDsgnDlg::IDC_HDR_ADD));
        EXPECT_EQ(open.m_list.GetItemCount(), 1);
        EXPECT_EQ(open.m_list.GetItemText(0, 1), CString(L"0"));
    };
    Script(L"cancel");
    dialog.DoModal();
}

TEST_F(HdmDsgnDlgTest, ThePreviewColoursTheComponentsAndBlinksTheCurrentOne) {
    CHdmDsgnDlg dialog;
    Fixture(dialog);
    m_driver.onOpen = [](CHdmDsgnDlg& open) {
        EXPECT_EQ(ShownColours(open), (std::vector<int>{1, 3})) << "the empty gutter (2) draws nothing";
        open.StepForward(); // the free slope, behind the empty gutter
        // The blink index counts the drawn lines and not the units of the record. The free slope
        // is the third unit, but the gutter draws nothing, so it is the second line and has index
        // 1.
        EXPECT_EQ(open.m_nBlink, 1);
        // The test clock stands in for waiting. One interval hides the current component and
        // leaves {1}; the next shows it again and gives {1, 3}.
        platform::AdvanceClock(CHdmDsgnDlg::kBlinkMs);
        EXPECT_EQ(ShownColours(open), std::vector<int>{1});
        platform::AdvanceClock(CHdmDsgnDlg::kBlinkMs);
        EXPECT_EQ(ShownColours(open), (std::vector<int>{1, 3}));

        // A side item draws its components with nothing blinking; a stake
        // item clears list and preview.
        const HTREEITEM side = open.m_tree.GetParentItem(open.m_current);
        open.SetCurrentItem(side);
        EXPECT_EQ(open.m_nBlink, -1);
        EXPECT_EQ(ShownColours(open), (std::vector<int>{1, 3}));
        EXPECT_EQ(open.m_list.GetItemCount(), 0);
        // With the index at -1 an elapsed interval must change nothing, so the colours are
        // compared once more after the clock has moved.
        platform::AdvanceClock(CHdmDsgnDlg::kBlinkMs);
        EXPECT_EQ(ShownColours(open), (std::vector<int>{1, 3}));
        open.SetCurrentItem(open.m_tree.GetParentItem(side));
        EXPECT_TRUE(ShownColours(open).empty());
    };
    Script(L"cancel");
    dialog.DoModal();
}

TEST_F(HdmDsgnDlgTest, WithoutADrawingTheStepsAreDrawnAtTheDrawingScale) {
    // The scale has to be set before the dialog is constructed, because both factors are read
    // right after construction, before DoModal.
    ASSERT_TRUE(DL::SetDrawingScale(500));
    CHdmDsgnDlg dialog;
    Fixture(dialog);
    EXPECT_DOUBLE_EQ(dialog.m_dXFactor, 0.5) << "1:500, not collapsed to 0";
    EXPECT_DOUBLE_EQ(dialog.m_dYFactor, 0.5);
    m_driver.onOpen = [](CHdmDsgnDlg& open) {
        // A failed ASSERT leaves just this callback, not the test, so the script still closes the
        // dialog. It also guards the access to the first line below, which is the shoulder: 1.5
        // times the factor 0.5 gives a width of 0.75.
        ASSERT_FALSE(open.m_slopeLines.empty());
        AcDbExtents extents;
        ASSERT_EQ(open.m_slopeLines[0]->getGeomExtents(extents), Acad::eOk);
        EXPECT_DOUBLE_EQ(extents.maxPoint().x - extents.minPoint().x, 0.75) << "1.5 m at half size";
    };
    Script(L"cancel");
    dialog.DoModal();
}

TEST_F(HdmDsgnDlgTest, WithoutAPathOkAsksForOneAndCancellingKeepsTheDialog) {
    // As dlhdm_slopedesign opens it: no records, no road, no path.
    CHdmDsgnDlg dialog;
    m_driver.onOpen = [](CHdmDsgnDlg& open) {
        EXPECT_EQ(open.m_tree.GetCount(), 1u) << "the root alone";
        EXPECT_EQ(open.m_list.GetItemCount(), 0);
    };
    // The first OK asks for a file and the cancel answers that question, leaving the editor open.
    // The second OK asks again and the file step supplies the path, so DoModal ends with IDOK.
    // Nothing was edited, hence no update at the end.
    Script(L"ok\ncancel\nok\nfile T:\\Prj\\new.hdr");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\new.hdr")));
    EXPECT_FALSE(dialog.m_dynUpdate.Started());
}

TEST_F(HdmDsgnDlgTest, AFileThatCannotBeWrittenKeepsTheDialogAndRecordsNothing) {
    // A directory under the target name makes the write fail, since a file cannot be created where
    // a directory stands.
    std::filesystem::create_directories(Native(L"T:\\Prj\\ro.hdr"));
    CHdmDsgnDlg dialog;
    Fixture(dialog, L"T:\\Prj\\ro.hdr");
    // The edit marks the results modified, so a successful save would have started an update. That
    // the update is not started therefore comes from the failed write.
    m_driver.onOpen = [](CHdmDsgnDlg& open) { suitetest::EditListCell(open.m_list, 0, 1, L"2"); };
    m_checkMessageBoxes = false;
    // The first OK fails and shows the message, the second answers that message, and the cancel
    // closes the editor that stayed open.
    Script(L"ok\nok\ncancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said(L"保存放坡结果数据文件错误!"));
    EXPECT_FALSE(dialog.m_dynUpdate.Started());
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eHdr, L"K"));
}

} // namespace
