// The composition and conversion factor dialogs: the rows shown, the checks
// on OK (allocations made, the shares' sum), the records given the range
// holding their middle, and the factors within their ranges.
#include "hauldialogtest.h"
#include "haultest.h"

#include "haulplan/dialogs/soilrockdlgs.h"

#include "tablerows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace hauldialogtest;
using Composition = CEaSoilRockCompInputDlg;
using Factors = CEaSoilRockFactorInputDlg;

// Drives the dialog of composition ranges and the dialog of conversion factors, then compares what
// they showed with what they hand back. For the ranges, the opening hook fills or edits the list
// and the queued OK runs the checks; an accepted table comes back as ranges and is also applied to
// the stake records, while a refused one shows a message and leaves the dialog open. The factor
// dialog accepts OK here even with an entry outside its range, and puts another value in its
// place. The row helpers build the cell texts that the range tests write or expect.
class SoilRockDialogTest : public DialogTest {};

StakeAllocationRecord Segment(double start, double end, double cut) {
    return haultest::Segment(start, end, cut, 0);
}

// Fourteen cells: two stakes, then a share and a usable percentage for each of six classes. The
// shares 10, 10, 15, 15, 20 and 30 add up to the 100 that OK asks for.
Row DefaultRow(const wchar_t* start, const wchar_t* end) {
    return {start, end, L"10", L"100", L"10", L"100", L"15", L"100", L"15", L"100", L"20", L"100", L"30", L"100"};
}

// A row of the range with the six shares, every class fully usable.
Row RangeRow(const wchar_t* start, const wchar_t* end, std::initializer_list<const wchar_t*> shares) {
    Row row{start, end};
    for (const wchar_t* share : shares) {
        row.emplace_back(share);
        row.emplace_back(L"100");
    }
    return row;
}

TEST_F(SoilRockDialogTest, TheRangesShowAndAddedRowsSpanTheRoad) {
    const std::vector<StakeAllocationRecord> records{Segment(12000, 12020, 50), Segment(12020, 12040, 80)};
    CompositionRange range;
    range.start = 12000;
    range.end = 12030.5;
    // pair[k][0] is the share of class k and pair[k][1] its usable percentage, shown in columns 2
    // + 2k and 3 + 2k: 40 appears in column 2 and 87.25 in column 13. The shares now add up to
    // 130, which does not matter here because the dialog is cancelled and the sum is not checked.
    range.pair[0][0] = 40;
    range.pair[5][1] = 87.25;
    const struct {
        const char* what;
        std::vector<CompositionRange> ranges;
        std::vector<Row> shown;
    } cases[] = {
        {"a road without ranges", {}, {DefaultRow(L"12000.000", L"12040.000")}},
        {"a range",
         {range},
         {{L"12000.000", L"12030.500", L"40.000", L"100.000", L"10.000", L"100.000", L"15.000", L"100.000", L"15.000",
           L"100.000", L"20.000", L"100.000", L"30.000", L"87.250"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Composition dialog(records, c.ranges, true);
        std::vector<Row> shown, added;
        // The menu step has to be queued although the click happens in the hook: it answers the
        // popup that RightClick opens, leaving cancel to close the dialog.
        Run<Composition>(dialog, {Menu(haulplan::kAddRowCommand), L"cancel"}, [&](Composition& open) {
            shown = Rows(open.m_list);
            RightClick(open, open.m_list);
            added = Rows(open.m_list);
        });
        EXPECT_EQ(shown, c.shown);
        std::vector<Row> more = c.shown;
        // The added row runs over the whole road, 12000 to 12040, even when the range before it
        // already reaches 12030.5.
        more.push_back(DefaultRow(L"12000.000", L"12040.000"));
        EXPECT_EQ(added, more);
    }
}

TEST_F(SoilRockDialogTest, AfterAnAllocationEveryChangeIsRefused) {
    const std::vector<StakeAllocationRecord> records{Segment(12000, 12020, 50)};
    // OK is refused even when no cell was touched, so both rounds expect the same message.
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "as shown");
        Composition dialog(records, {}, false);
        // A refused OK takes three steps: the first presses the button, the second answers the
        // message box, and cancel closes the dialog that stayed open. One recorded box confirms
        // that the second ok did not press the button again.
        EXPECT_EQ(Run<Composition>(dialog, {L"ok", L"ok", L"cancel"},
                                   [&](Composition& open) {
                                       if (edited) suitetest::EditListCell(open.m_list, 0, 2, L"20");
                                   }),
                  IDCANCEL);
        std::vector<UINT> icons;
        EXPECT_EQ(Boxes(&icons), (std::vector<std::wstring>{L"Tarvel提示: 调配之后不能修改土石成分。"}));
        EXPECT_EQ(icons, (std::vector<UINT>{MB_ICONINFORMATION}));
    }
}

TEST_F(SoilRockDialogTest, TheSharesOfEachRowAddUpToAHundred) {
    // The sum is compared with a tolerance below a thousandth: 99.999 and 100.001 are refused,
    // while 39.0 + 0.2 + 18.6 + 1.7 + 27.1 + 13.4, which is 100 in decimals, is taken. The last
    // case is wrong twice, with stakes 100 to 50 and shares adding up to 50; its single message is
    // about the stakes, so that check comes first.
    const struct {
        const char* what;
        std::vector<Row> rows;
        const wchar_t* said; // null: accepted
        // Serves the messages about the sum; the case about the stakes overrides it, as that
        // message carries the information icon.
        UINT icon = MB_ICONWARNING;
    } cases[] = {
        {"99.999", {RangeRow(L"0", L"100", {L"10", L"10", L"15", L"15", L"20", L"29.999"})},
         L"第1行总的土石比例小于100，请重新输入。"},
        {"100.001", {RangeRow(L"0", L"100", {L"10", L"10", L"15", L"15", L"20", L"30.001"})},
         L"第1行总的土石比例大于100，请重新输入。"},
        {"a sum off a hundred by its binary rounding",
         {RangeRow(L"0", L"100", {L"39.0", L"0.2", L"18.6", L"1.7", L"27.1", L"13.4"})}, nullptr},
        {"the second row",
         {RangeRow(L"0", L"100", {L"100", L"0", L"0", L"0", L"0", L"0"}),
          RangeRow(L"100", L"200", {L"50", L"0", L"0", L"0", L"0", L"0"})},
         L"第2行总的土石比例小于100，请重新输入。"},
        {"ranges checked first", {RangeRow(L"100", L"50", {L"50", L"0", L"0", L"0", L"0", L"0"})},
         L"第1行数据错误:结束桩号应大于开始桩号!", MB_ICONINFORMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Composition dialog({Segment(0, 100, 10)}, {}, true);
        const auto fill = [&](Composition& open) { SetRows(open.m_list, c.rows); };
        if (c.said == nullptr) {
            ASSERT_EQ(Run<Composition>(dialog, {L"ok"}, fill), IDOK);
            EXPECT_TRUE(Boxes().empty());
            // These numbers belong to the one accepted case, with a single row, 0.2 as its second
            // share and 39.0 as its first. Another accepted case would need expectations of its
            // own.
            ASSERT_EQ(dialog.GetRanges().size(), 1u);
            EXPECT_EQ(dialog.GetRanges()[0].pair[1][0], 0.2);
            EXPECT_EQ(dialog.GetStakeRecords()[0].composition[0], 39.0);
            continue;
        }
        EXPECT_EQ(Run<Composition>(dialog, {L"ok", L"ok", L"cancel"}, fill), IDCANCEL);
        std::vector<UINT> icons;
        EXPECT_EQ(Boxes(&icons), (std::vector<std::wstring>{std::wstring(L"Tarvel提示: ") + c.said}));
        EXPECT_EQ(icons, (std::vector<UINT>{c.icon}));
        EXPECT_EQ(dialog.GetStakeRecords()[0].composition[0], 10.0); // as it came
    }
}

TEST_F(SoilRockDialogTest, ARecordTakesTheRangeStrictlyHoldingItsMiddle) {
    // The middle segment (middle 500) lies on the ends of both ranges: it keeps
    // its own composition, and every class volume is split afresh.
    StakeAllocationRecord across = Segment(480, 520, 200);
    for (int k = 0; k < 6; ++k) {
        across.composition[k] = k < 2 ? 50 : 0;
        across.utilisation[k] = 70;
        // Cleared so that the volumes expected below can only have been worked out by the dialog.
        across.classVolume[k] = 0;
    }
    const std::vector<StakeAllocationRecord> records{Segment(100, 200, 100), across, Segment(600, 700, 1000)};
    Composition dialog(records, {}, true);
    ASSERT_EQ(Run<Composition>(dialog, {L"ok"},
                               [](Composition& open) {
                                   SetRows(open.m_list,
                                           {RangeRow(L"0", L"500", {L"100", L"0", L"0", L"0", L"0", L"0"}),
                                            RangeRow(L"500", L"1000", {L"0", L"0", L"0", L"0", L"0", L"100"})});
                                   // Column 13 is the usable percentage of the sixth class. It is
                                   // set after SetRows, which empties the list and writes 100
                                   // there.
                                   open.m_list.SetItemText(1, 13, L"60");
                               }),
              IDOK);
    const std::vector<StakeAllocationRecord> got = dialog.GetStakeRecords();
    ASSERT_EQ(got.size(), 3u);
    // The middles are 150, 500 and 650, against the ranges 0 to 500 and 500 to 1000. A class
    // volume is the cut times the share: 200 at 50 percent gives 100 in two classes, and 1000 at
    // 100 percent stays 1000, so the usable 60 does not reduce it.
    const struct {
        const char* what;
        double composition[6];
        double utilisation[6];
        double classVolume[6];
    } want[] = {
        {"inside the first range", {100, 0, 0, 0, 0, 0}, {100, 100, 100, 100, 100, 100}, {100, 0, 0, 0, 0, 0}},
        {"on both ends", {50, 50, 0, 0, 0, 0}, {70, 70, 70, 70, 70, 70}, {100, 100, 0, 0, 0, 0}},
        {"inside the second range", {0, 0, 0, 0, 0, 100}, {100, 100, 100, 100, 100, 60}, {0, 0, 0, 0, 0, 1000}},
    };
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(want[i].what);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(got[i].composition[k], want[i].composition[k]) << k;
            EXPECT_EQ(got[i].utilisation[k], want[i].utilisation[k]) << k;
            // Shares and percentages are copied and must match exactly; the volumes are
            // calculated, so a few units in the last place are allowed.
            EXPECT_DOUBLE_EQ(got[i].classVolume[k], want[i].classVolume[k]) << k;
        }
    }
    ASSERT_EQ(dialog.GetRanges().size(), 2u);
    EXPECT_EQ(dialog.GetRanges()[1].start, 500.0);
}

TEST_F(SoilRockDialogTest, ACellEditorKeepsItsValueWithinTheColumnsRange) {
    Composition dialog({Segment(12000, 12020, 50)}, {}, true);
    std::vector<std::wstring> started, ended;
    Run<Composition>(dialog, {L"cancel"}, [&](Composition& open) {
        // Column 0 is a stake and column 2 a share, so the same 150 meets two different ranges.
        // The click opens the editor, and EndEdit is what hands its text to the cell or drops it.
        for (int column : {0, 2}) {
            ASSERT_TRUE(ui::ApplyStep(open, ClickCell(Composition::IDC_LIST, 0, column)));
            CString text;
            ASSERT_NE(open.m_list.GetEditWnd(), nullptr);
            open.m_list.GetEditWnd()->GetWindowText(text);
            started.emplace_back(text.GetString());
            open.m_list.GetEditWnd()->SetWindowText(L"150");
            open.m_list.EndEdit();
            ended.emplace_back(open.m_list.GetItemText(0, column).GetString());
        }
    });
    // A stake of 150 is taken, a share of 150 is not.
    EXPECT_EQ(started, (std::vector<std::wstring>{L"12000", L"10"}));
    EXPECT_EQ(ended, (std::vector<std::wstring>{L"150", L"10"}));
}

TEST_F(SoilRockDialogTest, TheDefaultFactorsShowAndComeBackUnchanged) {
    const ConversionFactors defaults;
    Factors::Values values;
    // std::copy does not check the destination, so Values must have room for as many numbers as
    // m_value holds.
    std::copy(std::begin(defaults.m_value), std::end(defaults.m_value), values.begin());
    Factors dialog(values);
    std::vector<std::wstring> shown;
    ASSERT_EQ(Run<Factors>(dialog, {L"ok"},
                           [&](Factors& open) {
                               // Relies on the control ids being consecutive and in the order of
                               // the values: six factors, then the soil and the rock loss.
                               for (int id = Factors::IDC_FACTOR_I; id <= Factors::IDC_ROCK_LOSS; ++id) {
                                   CString text;
                                   open.GetDlgItemText(id, text);
                                   shown.emplace_back(text.GetString());
                               }
                           }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"1.23", L"1.16", L"1.09", L"0.92", L"0.92", L"0.92", L"0", L"0"}));
    EXPECT_EQ(dialog.GetFactors(), (Factors::Values{1.23, 1.16, 1.09, 0.92, 0.92, 0.92, 0, 0}));
}

TEST_F(SoilRockDialogTest, AFactorOrLossRateOutsideItsRangeIsNotTaken) {
    // The starting values differ from the defaults, so the result tells where a replacement came
    // from. 0.0005 comes back as the default 1.23, not the 1.5 the dialog was opened with, and a
    // soil loss of 100.5 comes back as 0, not 2. A rock loss of exactly 100 is still within range.
    Factors dialog({1.5, 1.4, 1.3, 1.2, 1.1, 1.0, 2, 3});
    ASSERT_EQ(Run<Factors>(dialog,
                           {step::Set(Factors::IDC_FACTOR_I, L"0.0005"), step::Set(Factors::IDC_FACTOR_I + 1, L"1.25"),
                            step::Set(Factors::IDC_SOIL_LOSS, L"100.5"), step::Set(Factors::IDC_ROCK_LOSS, L"100"),
                            L"ok"}),
              IDOK);
    EXPECT_EQ(dialog.GetFactors(), (Factors::Values{1.23, 1.25, 1.3, 1.2, 1.1, 1.0, 0, 100}));
}

} // namespace
