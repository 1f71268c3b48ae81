// The structure and cross-section tables: the checks on OK (and what they
// leave alone), rows added by the menu, the drop-down cells, the texts read
// back, the stake order kept, and Cancel.
#include "hauldialogtest.h"

#include "haulplan/dialogs/structuredlgs.h"

#include "tablerows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace hauldialogtest;
using Structures = CEaBuildingDataInputDlg;
using Sections = CEaPerStakeDataInputDlg;

// Drives two table dialogs, one of structures and one of cross-sections, by editing their lists in
// the opening hook and then pressing OK or Cancel. The hook finishes before the OK or Cancel step
// is taken, so the rows it copies into local vectors show the table in between, and the getters
// read after Run show what was handed back. A refused OK is recognised by its message box and by
// the dialog still returning the records it was built with. Structures come back in table order,
// while the section table is sorted by stake again after a row is added or a stake edited.
class TableDialogTest : public DialogTest {};

// Each row added through "添加", then its stakes typed into its cells.
void TypeStructures(Structures& dialog, const std::vector<Row>& ranges) {
    for (const Row& range : ranges) {
        // Read before the command: a new structure goes to the end, so the old count is its row
        // index.
        const int row = dialog.m_list.GetItemCount();
        // Sending the command directly opens no popup, so no menu step has to be queued for it.
        dialog.SendMessage(WM_COMMAND, haulplan::kAddRowCommand, 0);
        suitetest::EditListCell(dialog.m_list, row, 0, range[0].c_str());
        suitetest::EditListCell(dialog.m_list, row, 1, range[1].c_str());
    }
}

TEST_F(TableDialogTest, OnlyBackwardRangesAndOverlapsOfNeighboursAreRefused) {
    // A record unlike any of the cases, so that a refused OK can be seen to leave it in place.
    const std::vector<BuildingRecord> before{{12000, 12040, true, 1, false}};
    // Ranges are compared with the next row only: 50 to 60 lies inside 0 to 100 but is two rows
    // away and passes. Sharing an end, as 0 to 100 and 100 to 200 do, is no overlap. An end must
    // be clearly past its start: 100.0005 after 100 is refused as not greater.
    const struct {
        const char* what;
        std::vector<Row> ranges;
        const wchar_t* said; // null: accepted
    } cases[] = {
        {"overlapping neighbours", {{L"0", L"100"}, {L"50", L"150"}}, L"第1行数据与第2行数据桩号范围有重叠!"},
        {"a neighbour covering the row", {{L"50", L"150"}, {L"0", L"200"}}, L"第1行数据与第2行数据桩号范围有重叠!"},
        {"touching ranges", {{L"0", L"100"}, {L"100", L"200"}}, nullptr},
        {"an overlap of rows that are not neighbours", {{L"0", L"100"}, {L"200", L"300"}, {L"50", L"60"}}, nullptr},
        {"an end within a millimetre of the start", {{L"100", L"100.0005"}}, L"第1行数据错误:结束桩号应大于开始桩号!"},
        {"the next row backward", {{L"0", L"100"}, {L"300", L"200"}}, L"第2行数据错误:结束桩号应大于开始桩号!"},
        {"no rows", {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Structures dialog(before);
        const auto type = [&](Structures& open) {
            // Takes out the row of the record passed in, which would otherwise become the first
            // neighbour of the typed ranges.
            open.m_list.DeleteAllItems();
            TypeStructures(open, c.ranges);
        };
        if (c.said == nullptr) {
            ASSERT_EQ(Run<Structures>(dialog, {L"ok"}, type), IDOK);
            EXPECT_TRUE(Boxes().empty());
            const std::vector<BuildingRecord> got = dialog.GetBuildings();
            ASSERT_EQ(got.size(), c.ranges.size());
            // Comparing by index also checks that nothing is sorted: the range 50 to 60 comes back
            // third, behind 200 to 300.
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].start, std::stod(c.ranges[i][0]));
                EXPECT_EQ(got[i].end, std::stod(c.ranges[i][1]));
            }
            continue;
        }
        // The message; the dialog stays open with nothing written back.
        EXPECT_EQ(Run<Structures>(dialog, {L"ok", L"ok", L"cancel"}, type), IDCANCEL);
        std::vector<UINT> icons;
        EXPECT_EQ(Boxes(&icons), (std::vector<std::wstring>{std::wstring(L"Tarvel提示: ") + c.said}));
        EXPECT_EQ(icons, (std::vector<UINT>{MB_ICONINFORMATION}));
        ASSERT_EQ(dialog.GetBuildings().size(), 1u);
        EXPECT_EQ(dialog.GetBuildings()[0].start, 12000.0);
    }
}

TEST_F(TableDialogTest, AStructureAddedFromTheMenuIsEditedInDropDownLists) {
    // The fields are start, end, crossing, type and spare, while the table shows the type ahead of
    // the crossing: false, 1 appears as 涵洞, 不能.
    Structures dialog({{12000, 12040, false, 1, true}});
    std::vector<Row> shown, added;
    std::vector<std::vector<std::wstring>> choices;
    std::vector<int> selected;
    ASSERT_EQ(Run<Structures>(
                  dialog, {Menu(haulplan::kAddRowCommand), L"ok"},
                  [&](Structures& open) {
                      shown = Rows(open.m_list);
                      RightClick(open, open.m_list); // answered by the menu step
                      added = Rows(open.m_list);
                      for (int column : {2, 3}) {
                          // A failed ASSERT in here leaves the hook, not the test: the dialog
                          // still runs its remaining steps and the comparisons below still take
                          // place.
                          ASSERT_TRUE(ui::ApplyStep(open, ClickCell(Structures::IDC_LIST, 1, column)));
                          // The type and crossing cells are edited in a combo box; any other
                          // editor makes the cast null and stops the hook.
                          auto* combo = dynamic_cast<CComboBox*>(open.m_list.GetEditWnd());
                          ASSERT_NE(combo, nullptr);
                          choices.emplace_back();
                          for (int i = 0; i < combo->GetCount(); ++i) {
                              CString text;
                              combo->GetLBText(i, text);
                              choices.back().emplace_back(text.GetString());
                          }
                          selected.push_back(combo->GetCurSel());
                          // Picks entry 1 in both lists, 涵洞 and then 不能, so the new record must
                          // differ from its starting 桥梁 and 能 in both fields.
                          ASSERT_TRUE(ui::ApplyStep(open, L"choose 1007/1002 1"));
                      }
                      // The new row starts as 0 to 0, which OK would refuse because the end is not
                      // past the start.
                      suitetest::EditListCell(open.m_list, 1, 0, L"12100");
                      suitetest::EditListCell(open.m_list, 1, 1, L"12120");
                  }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<Row>{{L"12000.000", L"12040.000", L"涵洞", L"不能"}}));
    EXPECT_EQ(added, (std::vector<Row>{{L"12000.000", L"12040.000", L"涵洞", L"不能"}, {L"0", L"0", L"桥梁", L"能"}}));
    EXPECT_EQ(choices, (std::vector<std::vector<std::wstring>>{{L"桥梁", L"涵洞"}, {L"能", L"不能"}}));
    EXPECT_EQ(selected, (std::vector<int>{0, 0}));
    const std::vector<BuildingRecord> got = dialog.GetBuildings();
    ASSERT_EQ(got.size(), 2u);
    // It went in as true, but the four columns have no cell for it, and the record read back from
    // the table has it false.
    EXPECT_FALSE(got[0].spare);
    EXPECT_EQ(got[1].start, 12100.0);
    EXPECT_EQ(got[1].end, 12120.0);
    EXPECT_EQ(got[1].type, 1);
    EXPECT_FALSE(got[1].canCross);
}

TEST_F(TableDialogTest, CellTextsReadBackAsTypeAndCrossing) {
    // The match is exact: 涵洞 alone reads as 1 and 能 alone as true. Another word, an empty cell, a
    // space before or after, or a doubled character falls back to 0 and false without a message.
    const struct {
        const wchar_t* type;
        const wchar_t* cross;
        int typeRead;
        bool crossRead;
    } cases[] = {
        {L"涵洞", L"能", 1, true},  {L"桥梁", L"不能", 0, false}, {L"箱涵", L" 能", 0, false},
        {L"", L"", 0, false},       {L"涵洞 ", L"能能", 0, false},
    };
    std::vector<BuildingRecord> rows;
    // The ranges run 0 to 50, 100 to 150 and so on; the gaps keep the stake checks quiet, so OK
    // gets as far as reading the texts.
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
        rows.push_back({100.0 * i, 100.0 * i + 50, false, 0, false});
    Structures dialog(rows);
    ASSERT_EQ(Run<Structures>(dialog, {L"ok"},
                              [&](Structures& open) {
                                  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
                                      // Written past the drop-down list, which offers just the two
                                      // known words and could not produce most of these texts.
                                      open.m_list.SetItemText(i, 2, cases[i].type);
                                      open.m_list.SetItemText(i, 3, cases[i].cross);
                                  }
                              }),
              IDOK);
    const std::vector<BuildingRecord> got = dialog.GetBuildings();
    ASSERT_EQ(got.size(), std::size(cases));
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].type, cases[i].typeRead) << i;
        EXPECT_EQ(got[i].canCross, cases[i].crossRead) << i;
    }
}

TEST_F(TableDialogTest, CancelAfterEditsHandsNothingBack) {
    const std::vector<BuildingRecord> structures{{12000, 12040, true, 0, false}};
    Structures structureDialog(structures);
    EXPECT_EQ(Run<Structures>(structureDialog, {L"cancel"},
                              [](Structures& open) {
                                  // Both kinds of change are made before Cancel, an edited cell
                                  // and an added row; the single record ending at 12040 shows that
                                  // neither got through.
                                  suitetest::EditListCell(open.m_list, 0, 1, L"12400");
                                  open.SendMessage(WM_COMMAND, haulplan::kAddRowCommand, 0);
                              }),
              IDCANCEL);
    ASSERT_EQ(structureDialog.GetBuildings().size(), 1u);
    EXPECT_EQ(structureDialog.GetBuildings()[0].end, 12040.0);

    Sections sectionDialog({{12000, 3, 4}, {12020, 5, 6}});
    EXPECT_EQ(Run<Sections>(sectionDialog, {L"cancel"},
                            [](Sections& open) {
                                suitetest::EditListCell(open.m_list, 1, 2, L"9");
                                // The row is selected first to give the delete command something
                                // to act on.
                                open.m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
                                open.SendMessage(WM_COMMAND, haulplan::kDeleteRowCommand, 0);
                            }),
              IDCANCEL);
    ASSERT_EQ(sectionDialog.GetSectionRows().size(), 2u);
    // Column 2 is the cut area, so this would be 9 if the edit had been handed back.
    EXPECT_EQ(sectionDialog.GetSectionRows()[1].cutArea, 5.0);
}

TEST_F(TableDialogTest, AnAddedSectionFollowsTheLastAndTheRowsAreSortedAgain) {
    // The new stake lies 10 past the row shown last, not past the greatest: with 200 and 120 it is
    // 120 + 10 = 130, and sorting then puts it between them. With no row to follow, it starts at
    // 0.
    const struct {
        const char* what;
        std::vector<SectionAreaRow> rows;
        std::vector<std::wstring> stakes; // after "添加"
    } cases[] = {
        {"an empty list", {}, {L"0.000"}},
        {"after 120 shown last", {{200, 1, 1}, {120, 1, 1}}, {L"120.000", L"130.000", L"200.000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sections dialog(c.rows);
        std::vector<Row> rows;
        Run<Sections>(dialog, {Menu(haulplan::kAddRowCommand), L"cancel"}, [&](Sections& open) {
            RightClick(open, open.m_list);
            rows = Rows(open.m_list);
        });
        std::vector<std::wstring> stakes;
        for (const Row& row : rows)
            stakes.push_back(row[0]);
        EXPECT_EQ(stakes, c.stakes);
        // The new row is known by its bare 0; the given rows show their areas with decimals, as
        // 1.000.
        const auto added = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r[1] == L"0"; });
        ASSERT_NE(added, rows.end());
        // The stake is compared with itself, as it was already checked in the list above; what
        // counts here is the two zero areas.
        EXPECT_EQ(*added, (Row{added->at(0), L"0", L"0"}));
    }
}

TEST_F(TableDialogTest, SectionsAtOneStakeOrTooFewAreRefused) {
    // Neighbouring stakes less than about a millimetre apart count as the same: 0.0005 and 0.0009
    // are refused, 0.002 is taken. The message names the pair by row numbers from 1, so 20 and
    // 20.0009 are rows 2 and 3. Fewer than two rows are refused with a message of their own.
    const struct {
        const char* what;
        std::vector<std::wstring> stakes;
        const wchar_t* said; // null: accepted
    } cases[] = {
        {"stakes half a millimetre apart", {L"10.000", L"10.0005"}, L"第1行数据与第2行数据桩号范围有重叠!"},
        {"the second pair", {L"10", L"20", L"20.0009"}, L"第2行数据与第3行数据桩号范围有重叠!"},
        {"a single row", {L"10"}, L"数据个数不足"},
        {"no rows", {}, L"数据个数不足"},
        {"stakes two millimetres apart", {L"10", L"10.002"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sections dialog({{1, 1, 1}, {2, 2, 2}});
        const auto fill = [&](Sections& open) {
            std::vector<Row> rows;
            for (const std::wstring& stake : c.stakes)
                rows.push_back({stake, L"0", L"0"});
            // The stakes go in as cell texts, so 10.0005 keeps the fourth decimal that a loaded
            // row, shown with three, would lose.
            SetRows(open.m_list, rows);
        };
        if (c.said == nullptr) {
            ASSERT_EQ(Run<Sections>(dialog, {L"ok"}, fill), IDOK);
            EXPECT_TRUE(Boxes().empty());
            EXPECT_EQ(dialog.GetSectionRows().size(), c.stakes.size());
            continue;
        }
        // The second ok answers the message box, and cancel then closes the dialog that the
        // refusal left open.
        EXPECT_EQ(Run<Sections>(dialog, {L"ok", L"ok", L"cancel"}, fill), IDCANCEL);
        std::vector<UINT> icons;
        EXPECT_EQ(Boxes(&icons), (std::vector<std::wstring>{std::wstring(L"Tarvel提示: ") + c.said}));
        EXPECT_EQ(icons, (std::vector<UINT>{MB_ICONINFORMATION}));
        EXPECT_EQ(dialog.GetSectionRows()[1].stake, 2.0);
    }
}

TEST_F(TableDialogTest, AnEditedStakeResortsAndOkReadsCutFromTheThirdColumn) {
    // Stake, cut area, fill area.
    Sections dialog({{12010, 5, 7}, {12020, 1, 2}});
    std::vector<Row> shown, afterStake, afterArea;
    ASSERT_EQ(Run<Sections>(dialog, {L"ok"},
                            [&](Sections& open) {
                                shown = Rows(open.m_list);
                                // Raising 12010 to 12030 moves its row below 12020 at once, and
                                // the areas move along with it.
                                suitetest::EditListCell(open.m_list, 0, 0, L"12030");
                                afterStake = Rows(open.m_list);
                                // Row 0 is the section at 12020 by now, so 3.5 replaces its cut
                                // area of 1 and not the 5 of the section edited before.
                                suitetest::EditListCell(open.m_list, 0, 2, L"3.5");
                                afterArea = Rows(open.m_list);
                            }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<Row>{{L"12010.000", L"7.000", L"5.000"}, {L"12020.000", L"2.000", L"1.000"}}));
    EXPECT_EQ(afterStake, (std::vector<Row>{{L"12020.000", L"2.000", L"1.000"}, {L"12030", L"7.000", L"5.000"}}));
    EXPECT_EQ(afterArea, (std::vector<Row>{{L"12020.000", L"2.000", L"3.5"}, {L"12030", L"7.000", L"5.000"}}));
    // The columns are stake, fill, cut, while the record holds cut ahead of fill; swapping them on
    // the way in or out would show here, since the areas of a section differ.
    const std::vector<SectionAreaRow> got = dialog.GetSectionRows();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].stake, 12020.0);
    EXPECT_EQ(got[0].cutArea, 3.5);
    EXPECT_EQ(got[0].fillArea, 2.0);
    EXPECT_EQ(got[1].stake, 12030.0);
    EXPECT_EQ(got[1].cutArea, 5.0);
    EXPECT_EQ(got[1].fillArea, 7.0);
}

} // namespace
