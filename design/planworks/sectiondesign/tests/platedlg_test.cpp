// The board choice tree through the UI driver: its items, ticks that follow
// a toggled box up and down the tree, OK writing the flags and Cancel not.
#include "plantest.h"

#include "planworks/sectiondesign/platedlg.h"

#include "base/codepage.h"
#include "ui/driver.h"

#include <functional>
#include <string>

namespace {

// The tick of a board lives in m_bSpare; the tree reads it on opening and writes it back on OK.
HDM::CBlkData Ticked(int type, double width, bool tick) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_bSpare = tick;
    return board;
}

// Two critical stakes: at 120 a left lane (ticked) and sidewalk (clear) and
// a right lane (ticked); at 300 no right board.
CPlateData TwoStakes() {
    CPlateData data;
    CPlateStake first;
    first.m_dStake = 120;
    first.m_leftBks.Add(Ticked(HDM::kFastLane, 7.5, true));
    first.m_leftBks.Add(Ticked(HDM::kSidewalk, 3, false));
    first.m_rightBks.Add(Ticked(HDM::kFastLane, 7.5, true));
    CPlateStake second;
    second.m_dStake = 300;
    second.m_leftBks.Add(Ticked(HDM::kGreenBelt, 2.25, false));
    data.m_stakes.Add(first);
    data.m_stakes.Add(second);
    return data;
}

// Runs the hook on the opened choice dialog before the script ends it, so the hook's toggles are
// in place when OK or Cancel is carried out.
class PlateDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CPlateDlg*>(session.window); dialog != nullptr && onOpen)
            onOpen(*dialog);
        ui::ScriptedDriver::RunModal(session);
    }
    std::function<void(CPlateDlg&)> onOpen;
};

// The driver is registered only between the base set-up and tear-down, which keeps the pointer
// from outliving this fixture.
class PlateDlgTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        PlanTest::TearDown();
    }
    // The user ticks or clears the box of the item.
    static void Toggle(CPlateDlg& dialog, HTREEITEM item) {
        // SetCheck changes just this one box. The handler then reads the new state and carries it
        // to the boxes below and above, so it has to come second.
        dialog.m_tree.SetCheck(item, !dialog.m_tree.GetCheck(item));
        dialog.OnCheckChanged(item);
    }
    // Counts from 0 and returns null when the item has fewer children.
    static HTREEITEM Child(const CTreeCtrl& tree, HTREEITEM item, int n) {
        HTREEITEM child = tree.GetChildItem(item);
        for (int i = 0; i < n && child != nullptr; ++i)
            child = tree.GetNextSiblingItem(child);
        return child;
    }
    PlateDriver m_driver;
};

// Each stake is a root with a left and a right side below it and the boards below those. A parent
// is ticked as soon as one board under it is.
TEST_F(PlateDlgTest, TheTreeShowsEachStakesSidesAndBoardsTickedAsTheirFlags) {
    CPlateData data = TwoStakes();
    bool seen = false;
    m_driver.onOpen = [&](CPlateDlg& dialog) {
        CTreeCtrl& tree = dialog.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        // A failure here leaves only the hook; seen then stays false, and the check after DoModal
        // fails as well.
        ASSERT_NE(root, nullptr);
        // The expected text comes from the data's own stake formatting; the next check pins the
        // literal result for 120.
        EXPECT_EQ(std::wstring(tree.GetItemText(root).GetString()),
                  L"临界桩号:" + std::wstring(data.m_chains.GetBCStake(120, true).GetString()));
        EXPECT_EQ(std::wstring(tree.GetItemText(root).GetString()), L"临界桩号:K120");
        EXPECT_TRUE(tree.GetCheck(root));
        const HTREEITEM left = Child(tree, root, 0);
        EXPECT_EQ(std::wstring(tree.GetItemText(left).GetString()), L"左侧道路");
        // Ticked although the sidewalk is clear, because the lane beside it is ticked.
        EXPECT_TRUE(tree.GetCheck(left));
        EXPECT_EQ(std::wstring(tree.GetItemText(Child(tree, left, 1)).GetString()), L"人行道(3.0 m)");
        EXPECT_FALSE(tree.GetCheck(Child(tree, left, 1)));
        const HTREEITEM second = tree.GetNextSiblingItem(root);
        // The right side at 300 has no boards but must still have its item, clear like the root
        // above it, whose only board is clear.
        const HTREEITEM emptyRight = Child(tree, second, 1);
        EXPECT_EQ(std::wstring(tree.GetItemText(emptyRight).GetString()), L"右侧道路")
            << "shown without boards";
        EXPECT_FALSE(tree.GetCheck(emptyRight));
        EXPECT_FALSE(tree.GetCheck(second));
        EXPECT_EQ(tree.GetSelectedItem(), root);
        // Set last, so it also proves that the hook ran to its end.
        seen = true;
    };
    Script(L"cancel\n");
    CPlateDlg dialog(&data);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(seen);
}

TEST_F(PlateDlgTest, TicksFollowAToggledBoxAndOkWritesThemIntoTheBoards) {
    CPlateData data = TwoStakes();
    m_driver.onOpen = [&](CPlateDlg& dialog) {
        CTreeCtrl& tree = dialog.m_tree;
        const HTREEITEM root = tree.GetRootItem();
        const HTREEITEM left = Child(tree, root, 0);
        // The sidewalk beside it is clear already, so clearing the lane leaves the left side
        // without a ticked board and its own box goes out.
        Toggle(dialog, Child(tree, left, 0)); // the side's last ticked board
        EXPECT_FALSE(tree.GetCheck(left));
        EXPECT_TRUE(tree.GetCheck(root)) << "the right side still has a ticked board";
        const HTREEITEM second = tree.GetNextSiblingItem(root);
        // This root was clear, so the toggle ticks it, and the tick must reach both sides, even
        // the empty one, and the belt.
        Toggle(dialog, second); // a root ticks everything below it
        EXPECT_TRUE(tree.GetCheck(Child(tree, second, 0)));
        EXPECT_TRUE(tree.GetCheck(Child(tree, Child(tree, second, 0), 0)));
        EXPECT_TRUE(tree.GetCheck(Child(tree, second, 1)));
    };
    Script(L"ok\n");
    CPlateDlg dialog(&data);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The flags follow the toggles: the lane at 120 changed to clear and the belt at 300 to
    // ticked, while the sidewalk and the right lane keep what they had.
    EXPECT_FALSE(data.m_stakes[0].m_leftBks[0].m_bSpare);
    EXPECT_FALSE(data.m_stakes[0].m_leftBks[1].m_bSpare);
    EXPECT_TRUE(data.m_stakes[0].m_rightBks[0].m_bSpare);
    EXPECT_TRUE(data.m_stakes[1].m_leftBks[0].m_bSpare);
}

TEST_F(PlateDlgTest, CancelWritesNothingAndNoDataLeavesTheTreeEmpty) {
    CPlateData data = TwoStakes();
    // The root at 120 starts ticked, so this toggle clears it.
    m_driver.onOpen = [&](CPlateDlg& dialog) { Toggle(dialog, dialog.m_tree.GetRootItem()); };
    Script(L"cancel\n");
    {
        CPlateDlg dialog(&data);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_FALSE(data.m_stakes[0].m_leftBks[1].m_bSpare);
    // The telling check: this lane was ticked before the root was cleared, so a write on Cancel
    // would turn it false.
    EXPECT_TRUE(data.m_stakes[0].m_leftBks[0].m_bSpare);

    // Starts false, so a hook that never ran fails the test just like a filled tree.
    bool empty = false;
    // Replaces the earlier hook, which would toggle a root that an empty tree does not have.
    m_driver.onOpen = [&](CPlateDlg& dialog) { empty = dialog.m_tree.GetCount() == 0; };
    Script(L"ok\n");
    // A null data pointer is allowed: the tree stays empty and OK still closes the dialog with
    // nothing to write.
    CPlateDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(empty);
}

} // namespace
