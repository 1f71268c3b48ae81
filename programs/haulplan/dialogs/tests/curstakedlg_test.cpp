// The current-stake allocation dialog: the usable segments listed and
// checked, the buttons on the checks, the items handed back, and the
// message when there is nothing to allocate.
#include "hauldialogtest.h"
#include "haultest.h"

#include "haulplan/dialogs/curstakedlg.h"

#include "haulplan/model/allocmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hauldialogtest;
using CurStake = CCurStakeAllocationDlg;
using haultest::Segment;

// Supplies a scene, a model on it and the list of candidate items. The items are passed around as
// raw pointers, and the one without parts is a member so that it outlives the dialogs of the test.
class CurStakeDialogTest : public DialogTest {
protected:
    // The model's one-stake items of the segments, and an item without a
    // cut or fill part last.
    std::vector<CDbAllocationOneStake*> Items(const std::vector<StakeAllocationRecord>& segments) {
        model.BuildScene(segments);
        std::vector<CDbAllocationOneStake*> items = model.GetOneStakeItems();
        // Added last so that the items before it keep the positions the tests index them by.
        items.push_back(&bare);
        return items;
    }
    static std::vector<bool> Checks(CurStake& open) {
        std::vector<bool> checks;
        for (int row = 0; row < open.m_list.GetItemCount(); ++row)
            checks.push_back(open.m_list.GetCheck(row) != FALSE);
        return checks;
    }

    // Declared before the model, which takes its address: members are built in this order and
    // destroyed in reverse, so the scene outlives the model.
    CDbDatabase scene;
    CAllocationManager model{&scene};
    CDbAllocationOneStake bare;
};

TEST_F(CurStakeDialogTest, OnlySegmentsWithCutAndFillAreListedChecked) {
    // The first two segments have 0.001 of cut or fill and must be left out, while 0.0011 of both
    // is enough, which puts the limit between the two values. The item without parts, fifth in the
    // list, must be left out too.
    std::vector<CDbAllocationOneStake*> items = Items({
        Segment(12000, 12020, 0.001, 50),     // no cut to speak of
        Segment(12020, 12040, 80, 0.001),     // no fill to speak of
        Segment(12040, 12060, 0.0011, 0.0011), // just enough of both
        Segment(12060, 12080, 120.25, 30.5),
    });
    // The parts of the last segment over ranges of their own.
    StakeAllocationRecord cut = items[3]->GetCutItem()->GetRecord();
    // The cut part now covers 12065 to 12080 and the fill part, changed below, 12060 to 12075.5.
    // The row is expected to show what they share, from the later start 12065 to the earlier end
    // 12075.5.
    cut.start = 12065;
    items[3]->GetCutItem()->SetRecord(cut);
    StakeAllocationRecord fill = items[3]->GetFillItem()->GetRecord();
    fill.end = 12075.5;
    items[3]->GetFillItem()->SetRecord(fill);
    CurStake dialog;
    dialog.SetCandidates(items);
    std::vector<Row> rows;
    std::vector<bool> checks;
    std::vector<DWORD_PTR> data;
    ASSERT_EQ(Run<CurStake>(dialog, {L"ok"},
                            [&](CurStake& open) {
                                rows = Rows(open.m_list);
                                checks = Checks(open);
                                for (int row = 0; row < open.m_list.GetItemCount(); ++row)
                                    data.push_back(open.m_list.GetItemData(row));
                            }),
              IDOK);
    // Fill stands before cut in the row, the reverse of the order given to Segment: 120.25 of cut
    // and 30.5 of fill read as 30.500, 120.250. The 0.0011 amounts are shown as 0.001.
    EXPECT_EQ(rows, (std::vector<Row>{{L"12040.000～12060.000", L"0.001", L"0.001"},
                                      {L"12065.000～12075.500", L"30.500", L"120.250"}}));
    EXPECT_EQ(checks, (std::vector<bool>{true, true}));
    // The item data holds the position among the candidates, not the row number: rows 0 and 1
    // carry 2 and 3 because the first two candidates are not listed.
    EXPECT_EQ(data, (std::vector<DWORD_PTR>{2, 3}));
    EXPECT_EQ(dialog.GetSelected(), (std::vector<CDbAllocationOneStake*>{items[2], items[3]}));
}

TEST_F(CurStakeDialogTest, TheButtonsSetTheChecksAndOkHandsBackTheCheckedInListOrder) {
    // All three segments have cut and fill, so row numbers and item positions agree, and the
    // expected selection can be built from the checks by index.
    const std::vector<CDbAllocationOneStake*> items =
        Items({Segment(12000, 12020, 10, 5), Segment(12020, 12040, 10, 5), Segment(12040, 12060, 10, 5)});
    const struct {
        const char* what;
        std::vector<int> buttons;
        std::vector<bool> checks; // after the buttons, the second row unchecked first
    } cases[] = {
        {"反选 once", {CurStake::IDC_INVERT}, {false, true, false}},
        {"反选 twice", {CurStake::IDC_INVERT, CurStake::IDC_INVERT}, {true, false, true}},
        {"全选", {CurStake::IDC_ALL}, {true, true, true}},
        {"全不选", {CurStake::IDC_NONE}, {false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CurStake dialog;
        dialog.SetCandidates(items);
        std::vector<bool> checks;
        ASSERT_EQ(Run<CurStake>(dialog, {L"ok"},
                                [&](CurStake& open) {
                                    // Gives a mixed start of checked, unchecked, checked, so that
                                    // inverting differs from setting or clearing all: one
                                    // inversion gives false, true, false and a second restores the
                                    // start.
                                    open.m_list.SetCheck(1, FALSE);
                                    for (int button : c.buttons)
                                        ASSERT_TRUE(ui::ApplyStep(open, step::Click(button)));
                                    checks = Checks(open);
                                }),
                  IDOK);
        EXPECT_EQ(checks, c.checks);
        std::vector<CDbAllocationOneStake*> want;
        // Runs over the three expected checks, so the item without parts at index 3 is never
        // expected back.
        for (std::size_t i = 0; i < c.checks.size(); ++i)
            if (c.checks[i]) want.push_back(items[i]);
        EXPECT_EQ(dialog.GetSelected(), want);
    }
}

TEST_F(CurStakeDialogTest, NothingToAllocateSaysSoAndCancels) {
    CurStake dialog;
    // One segment lacks cut, the other lacks fill, and the added item has neither part, so no
    // candidate is left to list.
    dialog.SetCandidates(Items({Segment(12000, 12020, 0, 50), Segment(12020, 12040, 80, 0)}));
    // The script would press OK, yet the result must be IDCANCEL: with nothing to list, the dialog
    // ends by itself after its message.
    EXPECT_EQ(Run<CurStake>(dialog, {L"ok"}), IDCANCEL);
    std::vector<UINT> icons;
    EXPECT_EQ(Boxes(&icons), (std::vector<std::wstring>{L"Tarvel提示: 没有可用的本桩调配"}));
    EXPECT_EQ(icons, (std::vector<UINT>{MB_ICONINFORMATION}));
    EXPECT_TRUE(dialog.GetSelected().empty());
}

} // namespace
