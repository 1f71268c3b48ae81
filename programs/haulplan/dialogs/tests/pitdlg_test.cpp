// The pit dialog: its captions and controls by mode, the stakes of the
// existing pits in text order with the capacity of the one chosen, and the
// stake and volume handed back.
#include "hauldialogtest.h"

#include "haulplan/dialogs/pitdlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hauldialogtest;
using Pits = CPitsSettingDlg;

// Runs the pit dialog in its define and change modes and compares what it showed with what it
// hands back. Look copies the captions, visibility, list and volume into a plain struct from the
// opening hook, while the windows exist; the queued steps then fill the fields and press OK, and
// the getters are read after Run returns. PitsAt builds the records behind the stake list, and
// their volumes go in as a separate vector in the same order.
class PitDialogTest : public DialogTest {
protected:
    // What the dialog shows once open.
    struct Shown {
        std::wstring caption;
        bool stakeEditShown = false;
        bool stakeListShown = false;
        std::vector<std::wstring> stakes;
        int selected = -1;
        std::wstring volume;
    };
    static Shown Look(Pits& open) {
        Shown s;
        CString text;
        open.GetWindowText(text);
        s.caption = text.GetString();
        // IsWindowVisible also asks that the parents be visible, so Look gives a true answer only
        // while the dialog itself is on screen.
        s.stakeEditShown = open.GetDlgItem(Pits::IDC_STAKE)->IsWindowVisible() != FALSE;
        s.stakeListShown = open.GetDlgItem(Pits::IDC_STAKE_LIST)->IsWindowVisible() != FALSE;
        auto* list = static_cast<CComboBox*>(open.GetDlgItem(Pits::IDC_STAKE_LIST));
        for (int i = 0; i < list->GetCount(); ++i) {
            list->GetLBText(i, text);
            s.stakes.emplace_back(text.GetString());
        }
        s.selected = list->GetCurSel();
        open.GetDlgItemText(Pits::IDC_VOLUME, text);
        s.volume = text.GetString();
        return s;
    }
    // Pits of 60 metres centred on the stakes.
    static std::vector<StakeAllocationRecord> PitsAt(std::initializer_list<double> stakes) {
        std::vector<StakeAllocationRecord> pits;
        for (double stake : stakes) {
            StakeAllocationRecord r;
            // The stake is the middle of the record: 150 becomes 120 to 180, which the dialog
            // lists as 150.000 again.
            r.start = stake - 30;
            r.end = stake + 30;
            pits.push_back(r);
        }
        return pits;
    }
};

TEST_F(PitDialogTest, ANewPitTakesTheStakeAndVolumeTyped) {
    const struct {
        PitDialogMode mode;
        const wchar_t* caption;
        const wchar_t* volumeTyped;
        double volume;
    } cases[] = {
        {kDefineSpoilPit, L"定义弃土坑", L"800", 800},
        {kDefineBorrowPit, L"定义借土坑", L"1250.5", 1250.5},
        {kDefineSpoilPit, L"定义弃土坑", L"-5", 5000}, // below the range: the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.caption).GetString());
        Pits dialog(c.mode);
        Shown shown;
        ASSERT_EQ(Run<Pits>(dialog,
                            {step::Set(Pits::IDC_STAKE, L"512345.5"), step::Set(Pits::IDC_VOLUME, c.volumeTyped),
                             L"ok"},
                            [&](Pits& open) { shown = Look(open); }),
                  IDOK);
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_TRUE(shown.stakeEditShown);
        EXPECT_FALSE(shown.stakeListShown);
        // Look ran ahead of the typed steps, so this is the volume the dialog opens with and not
        // c.volumeTyped.
        EXPECT_EQ(shown.volume, L"5000");
        EXPECT_EQ(dialog.GetStake(), 512345.5);
        EXPECT_EQ(dialog.GetVolume(), c.volume);
    }
}

TEST_F(PitDialogTest, TheStakeListIsInTextOrderAndShowsTheChosenPitsCapacity) {
    // The pits go in as 150, 1250 but are listed as 1250.000, 150.000, since '2' sorts before '5'
    // in the second character. The volumes must follow their pits through that reordering: entry 0
    // shows 7000, the second volume given.
    Pits dialog(kChangeSpoilPit, PitsAt({150, 1250}), {3000, 7000});
    Shown shown;
    std::wstring afterChoice;
    ASSERT_EQ(Run<Pits>(dialog, {L"ok"},
                        [&](Pits& open) {
                            shown = Look(open);
                            // Applied at once instead of queued, because queued steps run after
                            // the hook and the second Look has to see the capacity that this
                            // choice brings up.
                            ASSERT_TRUE(ui::ApplyStep(open, step::Choose(Pits::IDC_STAKE_LIST, L"150.000")));
                            afterChoice = Look(open).volume;
                        }),
              IDOK);
    EXPECT_EQ(shown.caption, L"改弃土坑容量");
    EXPECT_FALSE(shown.stakeEditShown);
    EXPECT_TRUE(shown.stakeListShown);
    EXPECT_EQ(shown.stakes, (std::vector<std::wstring>{L"1250.000", L"150.000"}));
    EXPECT_EQ(shown.selected, 0);
    EXPECT_EQ(shown.volume, L"7000");
    EXPECT_EQ(afterChoice, L"3000");
    EXPECT_EQ(dialog.GetStake(), 150.0);
    EXPECT_EQ(dialog.GetVolume(), 3000.0);
}

TEST_F(PitDialogTest, ABorrowPitChosenByItsStakeTakesTheVolumeEntered) {
    Pits dialog(kChangeBorrowPit, PitsAt({150, 1250}), {3000, 7000});
    Shown shown;
    // The choice comes ahead of the volume: choosing a stake writes that pit's capacity, here
    // 3000, into the volume field, and would replace 4321 if it came second.
    ASSERT_EQ(Run<Pits>(dialog,
                        {step::Choose(Pits::IDC_STAKE_LIST, L"150.000"), step::Set(Pits::IDC_VOLUME, L"4321"), L"ok"},
                        [&](Pits& open) { shown = Look(open); }),
              IDOK);
    EXPECT_EQ(shown.caption, L"改借土坑容量");
    EXPECT_EQ(dialog.GetStake(), 150.0);
    EXPECT_EQ(dialog.GetVolume(), 4321.0);
}

TEST_F(PitDialogTest, WithoutPitsTheListHoldsZero) {
    Pits dialog(kChangeSpoilPit, {}, {});
    Shown shown;
    ASSERT_EQ(Run<Pits>(dialog, {L"ok"}, [&](Pits& open) { shown = Look(open); }), IDOK);
    // With no pit to list, a single entry 0 stands in, so OK still has a stake to read and the
    // volume stays at the 5000 of a new pit.
    EXPECT_EQ(shown.stakes, (std::vector<std::wstring>{L"0"}));
    EXPECT_EQ(shown.volume, L"5000");
    EXPECT_EQ(dialog.GetStake(), 0.0);
}

} // namespace
