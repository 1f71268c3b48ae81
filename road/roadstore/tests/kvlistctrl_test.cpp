// The list controls through the headless window layer: sorting, colours,
// row moves, deletions and in-place editing with the keyboard.
#include "roadstore/kvlistctrl.h"

#include "roadstore/superedit.h"
#include "ui/driver.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The driver steps name the list by this number, as in "column 100 0", so the two must agree.
constexpr int kListId = 100;
constexpr UINT kButtonMessage = WM_APP + 50;
constexpr UINT kComboMessage = WM_APP + 51;

// The list's owner: records what the list tells it and opens an editor when asked.
class Owner : public CWnd {
public:
    Owner() { CreateEx(0, L"TestHost", L"owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Owner() override { DestroyWindow(); }
    // Not owned. The fixture sets it once the list exists, and OnNotify needs it to open an
    // editor.
    CKVListCtrl* list = nullptr;
    // One entry for each notice in order of arrival, such as "begin 0,2 c" for row 0, column 2 and
    // the cell's text. Tests compare the whole vector, so an extra notice fails as well as a
    // missing one.
    std::vector<std::wstring> log;
    // One inner vector for each deletion notice, holding the row numbers it named.
    std::vector<std::vector<int>> deleting;
    // When false, a request to edit is logged but no editor opens, which lets a test look at the
    // request alone.
    bool openEditor = true;
    // Optional. It runs on the editor right after it opens, still inside the begin notice, so
    // limits set here are in force before anything is typed.
    std::function<void(CSuperEdit*)> configure;

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* info = reinterpret_cast<NMLVDISPINFO*>(lParam);
        // Until the code is checked only hdr is read: each WM_NOTIFY structure starts with it, but
        // the item fields exist only in the label edit ones.
        if (info->hdr.code == LVN_BEGINLABELEDIT || info->hdr.code == LVN_ENDLABELEDIT) {
            bool begin = info->hdr.code == LVN_BEGINLABELEDIT;
            log.push_back(std::wstring(begin ? L"begin " : L"end ") + std::to_wstring(info->item.iItem) +
                          L"," + std::to_wstring(info->item.iSubItem) + L" " + info->item.pszText);
            // The entry is written before this point, so "begin" stands in the log ahead of
            // anything that opening the editor may cause.
            if (begin && openEditor) {
                CSuperEdit* edit =
                    list->ShowInPlaceEdit(info->item.iItem, info->item.iSubItem, info->item.pszText);
                if (configure) configure(edit);
            }
            return TRUE;
        }
        return CWnd::OnNotify(wParam, lParam, result);
    }
    LRESULT OnDeleting(WPARAM w, LPARAM) {
        auto* rows = reinterpret_cast<CArray<int, int>*>(w);
        // The rows are copied, so a test can compare them later without depending on the sender's
        // array.
        deleting.emplace_back(rows->GetData(), rows->GetData() + rows->GetSize());
        return 0;
    }
    LRESULT OnButton(WPARAM w, LPARAM l) {
        log.push_back(L"button " + std::to_wstring(w) + L"," + std::to_wstring(l));
        return 0;
    }
    LRESULT OnCombo(WPARAM w, LPARAM) {
        // The number logged is the data of the chosen item, not its position in the box.
        log.push_back(L"combo " + std::to_wstring(w));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_MESSAGE(kKVListDeleting, &Owner::OnDeleting)
ON_MESSAGE(kButtonMessage, &Owner::OnButton)
ON_MESSAGE(kComboMessage, &Owner::OnCombo)
END_MESSAGE_MAP()

class KVListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The list has to exist before the columns, and the columns before Rows fills in texts
        // beyond the first. Three columns of 60 pixels start at x 0, 60 and 120; Cell and the
        // expected drawing rectangles are worked out from these widths.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 300, 250}, &owner, kListId));
        owner.list = &list;
        for (int c = 0; c < 3; ++c)
            list.InsertColumn(c, L"h", LVCFMT_LEFT, 60);
    }
    void TearDown() override { list.DestroyWindow(); }
    // Rows of texts, each row's item data its position + 1.
    void Rows(std::initializer_list<std::vector<const wchar_t*>> rows) {
        // Starts from an empty list, so a test may call Rows again. Sort direction and styles are
        // not reset by it.
        list.DeleteAllItems();
        int r = 0;
        for (const auto& row : rows) {
            // The first text creates the row and the rest are set on it, so a row needs at least
            // one text.
            list.InsertItem(r, row[0]);
            for (std::size_t c = 1; c < row.size(); ++c)
                list.SetItemText(r, static_cast<int>(c), row[c]);
            // Counting from 1 keeps 0, the data of an item that was given none, apart from the
            // data of the first row.
            list.SetItemData(r, static_cast<DWORD_PTR>(r + 1));
            ++r;
        }
    }
    std::vector<std::wstring> Column(int c) {
        std::vector<std::wstring> out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out.emplace_back(list.GetItemText(r, c).GetString());
        return out;
    }
    std::vector<DWORD_PTR> Data() {
        std::vector<DWORD_PTR> out;
        for (int r = 0; r < list.GetItemCount(); ++r)
            out.push_back(list.GetItemData(r));
        return out;
    }
    // A point inside cell (row, column): rows are 16 pixels below a 20-pixel header.
    static LPARAM Cell(int row, int column) { return MAKELPARAM(column * 60 + 10, 20 + row * 16 + 5); }
    // The ASSERT leaves only this helper. The test itself goes on after a failed step, with the
    // failure recorded.
    void Step(const wchar_t* step) { ASSERT_TRUE(ui::ApplyStep(owner, step)) << step; }
    // Empty when no editor is open, so an empty result alone does not prove that there is one.
    CString EditText() {
        CString t;
        if (list.GetEditWnd()) list.GetEditWnd()->GetWindowText(t);
        return t;
    }

    // Declared ahead of the list, so it is destroyed after it and the parent outlives its child.
    Owner owner;
    CKVListCtrl list;
};

TEST_F(KVListTest, HeaderClicksSortNumbersAsNumbersAndKeepItemData) {
    list.EnableSort(1);
    Rows({{L"10", L"a"}, {L"9", L"b"}, {L"100", L"c"}});
    // The first click sorts upwards. As numbers 9 comes before 10.
    Step(L"column 100 0");
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"9", L"10", L"100"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"b", L"a", L"c"}));
    // The data went along with the texts: the row "9" was second and still carries 2.
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{2, 1, 3}));
    Step(L"column 100 0"); // the other way
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"100", L"10", L"9"}));
    HDITEM item{};
    item.mask = HDI_IMAGE | HDI_FORMAT;
    list.GetHeaderCtrl()->GetItem(0, &item);
    EXPECT_EQ(item.iImage, 1); // the down arrow
    // As text the same cells sort otherwise.
    list.SortColumn(0, 0, 1);
    // Compared character by character, "10" is the beginning of "100" and so comes first, and both
    // start with "1", which is below "9".
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"10", L"100", L"9"}));
    // An unknown direction must leave the rows as they are rather than fall back to one of the two
    // valid ones.
    list.SortColumn(0, 0, 7); // no such direction
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"10", L"100", L"9"}));
}

TEST_F(KVListTest, ASingleRowNeitherSortsNorAlternates) {
    list.EnableSort(1);
    Rows({{L"b"}});
    Step(L"column 100 0");
    HDITEM item{};
    item.mask = HDI_FORMAT;
    list.GetHeaderCtrl()->GetItem(0, &item);
    EXPECT_EQ(item.fmt & HDF_IMAGE, 0); // no arrow: nothing was sorted
    // With one row the list gives no colours of its own, so no cell is reported.
    EXPECT_TRUE(ui::CustomDrawListView(list.m_hWnd).empty());

    Rows({{L"a"}, {L"b"}, {L"c"}});
    auto cells = ui::CustomDrawListView(list.m_hWnd);
    // Gives the background of a row's first cell, or CLR_INVALID when the list did not colour that
    // row, so a missing cell fails the comparison instead of dereferencing end().
    auto background = [&](int row) {
        auto it = std::find_if(cells.begin(), cells.end(),
                               [&](const ui::CustomDrawCell& c) { return c.item == row && c.subItem == 0; });
        return it == cells.end() ? CLR_INVALID : it->background;
    };
    EXPECT_EQ(background(0), RGB(255, 255, 255));
    // Rows count from 0: rows 0 and 2 are white and row 1 is tinted.
    EXPECT_EQ(background(1), RGB(255, 255, 200));
    EXPECT_EQ(background(2), RGB(255, 255, 255));
}

TEST_F(KVListTest, TheFirstCellDecidesWhetherAColumnSortsAsNumbers) {
    struct Case {
        const wchar_t* first;
        bool number;
    } cases[] = {{L"", true},     {L"1.2.3", false}, {L" 12", false}, {L"-5", true},  {L"+5", true},
                 {L"12  ", true}, {L"-", true},      {L"1e5", false}, {L"abc", false}};
    // The empty text is marked true because the sort below takes it as numeric, but IsNumberText
    // itself says false, hence the extra condition. The table also shows that trailing blanks and
    // a lone sign pass, while a leading blank, an exponent and a second point do not.
    for (const Case& c : cases)
        EXPECT_EQ(CKVSortListCtrl::IsNumberText(c.first), c.number && *c.first != 0) << c.first;
    // An empty first cell sorts the column as numbers.
    list.EnableSort(1);
    Rows({{L""}, {L"10"}, {L"9"}});
    // As text "10" would come before "9"; the order 9, 10 shows that numbers were compared, with
    // the empty cell lowest.
    Step(L"column 100 0");
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"", L"9", L"10"}));
    // A leading blank sorts it as text (this second click: descending; as
    // numbers it would give 12, 10, 9).
    Rows({{L" 12"}, {L"9"}, {L"10"}});
    // The list remembers the direction although its rows were replaced. A blank is below the
    // digits in text order, so " 12" comes last when descending.
    Step(L"column 100 0");
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"9", L"10", L" 12"}));
}

TEST_F(KVListTest, AColourColumnDrawsABoxInTheColourOfItsNumber) {
    list.SetIsColorColumn(1, 1);
    Rows({{L"a", L"1"}, {L"b", L"3"}});
    // The log is emptied so that it holds only the calls of the drawing pass that follows.
    ui::ClearPaintLog(list.m_hWnd);
    ui::CustomDrawListView(list.m_hWnd);
    auto log = ui::PaintLog(list.m_hWnd);
    // Prefix and colour have to be found in the same call; a right rectangle in one call and a
    // right colour in another do not count.
    auto has = [&](const std::wstring& prefix, const std::wstring& colour) {
        return std::any_of(log.begin(), log.end(), [&](const std::wstring& c) {
            return c.rfind(prefix, 0) == 0 && c.find(colour) != std::wstring::npos;
        });
    };
    // Row 0 (y 20 to 36): the box 2 pixels inside the cell, 12 pixels square.
    EXPECT_TRUE(has(L"FillSolidRect(62,22,74,34", L"#FF0000"));
    // Column 1 starts at x 60 and row 1 at y 36. Two pixels in and 12 across give 62 to 74 and 38
    // to 50. The number 3 is drawn green, where 1 was red.
    EXPECT_TRUE(has(L"FillSolidRect(62,38,74,50", L"#00FF00"));
    // Each box is checked for its own fill, while the black frame is checked on row 0 alone.
    EXPECT_TRUE(has(L"FrameRect(62,22,74,34", L"#000000"));
}

TEST_F(KVListTest, TheOddRowStyleShadesFromFourRowsAndDrawsColourColumnsAsText) {
    // Set once and kept through the loop, so boxes that are missing in a case are missing because
    // of its style.
    list.SetIsColorColumn(1, 1);
    const struct {
        const char* what;
        DWORD style;
        int rows;
        bool shaded;
        bool colourBoxes;
    } cases[] = {
        {"the usual look from two rows", 5, 2, true, true},
        {"the odd-row look, three rows", 5 | kKVListOddRowShading, 3, false, false},
        {"the odd-row look, four rows", 5 | kKVListOddRowShading, 4, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Styles change on the same list. The rows are built anew and the paint log is cleared
        // after it, so nothing drawn for the previous case is counted.
        list.SetKVListCtrlStyle(c.style);
        EXPECT_EQ(list.GetKVListCtrlStyle(), c.style);
        list.DeleteAllItems();
        for (int r = 0; r < c.rows; ++r) {
            list.InsertItem(r, L"a");
            list.SetItemText(r, 1, L"1");
        }
        ui::ClearPaintLog(list.m_hWnd);
        const auto cells = ui::CustomDrawListView(list.m_hWnd);
        auto background = [&](int row) {
            auto it = std::find_if(cells.begin(), cells.end(),
                                   [&](const ui::CustomDrawCell& cell) { return cell.item == row && cell.subItem == 0; });
            return it == cells.end() ? CLR_INVALID : it->background;
        };
        // Without shading the row is not reported at all, so the lookup gives CLR_INVALID and not
        // white.
        EXPECT_EQ(background(0), c.shaded ? RGB(255, 255, 255) : CLR_INVALID);
        EXPECT_EQ(background(1), c.shaded ? RGB(255, 255, 200) : CLR_INVALID);
        const auto log = ui::PaintLog(list.m_hWnd);
        // The frame marks a colour box. A filled rectangle alone would not do, since the list also
        // fills the background of a highlighted cell.
        const bool boxes = std::any_of(log.begin(), log.end(),
                                       [](const std::wstring& call) { return call.rfind(L"FrameRect(", 0) == 0; });
        EXPECT_EQ(boxes, c.colourBoxes);
    }
}

TEST_F(KVListTest, TheHighlightedCellIsDrawnByTheList) {
    Rows({{L"a", L"b"}, {L"c", L"d"}});
    // Cell(1, 1) is the point (70, 41), inside the cell from (60, 36) to (120, 52).
    list.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, Cell(1, 1)); // a right click remembers the cell too
    int row = -1, column = -1;
    list.GetClickPos(row, column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    list.SetCellHighlight(true, 1, 1);
    ui::ClearPaintLog(list.m_hWnd);
    ui::CustomDrawListView(list.m_hWnd);
    auto log = ui::PaintLog(list.m_hWnd);
    // The prefix ends before the colour, so the test ties down where the highlight is drawn but
    // not its shade.
    const std::wstring highlight = L"FillSolidRect(60,36,120,52,";
    auto at = std::find_if(log.begin(), log.end(),
                           [&](const std::wstring& c) { return c.rfind(highlight, 0) == 0; });
    ASSERT_NE(at, log.end());
    // Both searches start at the fill, because a focus rectangle or text drawn before it would be
    // painted over.
    EXPECT_NE(std::find(at, log.end(), L"DrawFocusRect(60,36,120,52)"), log.end());
    // The text begins 6 pixels inside the cell. DT_NOPREFIX makes an ampersand in a cell show as
    // written.
    EXPECT_NE(std::find(at, log.end(),
                        L"DrawText(\"d\",66,36,120,52," +
                            std::to_wstring(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX) + L")"),
              log.end());
    // Off: the list draws the cell itself.
    list.SetCellHighlight(false, 1, 1);
    ui::ClearPaintLog(list.m_hWnd);
    ui::CustomDrawListView(list.m_hWnd);
    // No colour column is set here, so once the highlight is off the list has nothing of its own
    // to draw.
    EXPECT_TRUE(ui::PaintLog(list.m_hWnd).empty());
}

TEST_F(KVListTest, RowsMoveWithTheirTextsDataAndClickedCell) {
    Rows({{L"a", L"1"}, {L"b", L"2"}, {L"c", L"3"}});
    // No click is sent in this test. Highlighting a cell also makes it the one GetClickPos
    // reports, as the checks after the move show.
    list.SetCellHighlight(true, 1, 1);
    // The result is the row that was asked for, not where it ended up: "b" is now row 0, yet 1
    // comes back. DownItem, EndItem and TopItem follow the same rule below.
    EXPECT_EQ(list.UpItem(1), 1);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"b", L"a", L"c"}));
    EXPECT_EQ(Column(1), (std::vector<std::wstring>{L"2", L"1", L"3"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{2, 1, 3}));
    int row = -1, column = -1;
    list.GetClickPos(row, column);
    // The clicked cell follows its row from 1 to 0 and keeps its column.
    EXPECT_EQ(row, 0);
    EXPECT_EQ(column, 1);

    struct Case {
        const wchar_t* name;
        // The moves are wrapped so that they run one at a time inside the loop, with the order of
        // the rows checked after each.
        std::function<int()> op;
        int result;
    } cases[] = {
        {L"up from the first row", [&] { return list.UpItem(0); }, 0},
        {L"down from the last row", [&] { return list.DownItem(2); }, 2},
        {L"a row past the end", [&] { return list.DownItem(3); }, -1},
        {L"no row selected", [&] { return list.UpItem(-1); }, -1},
    };
    for (const Case& c : cases) {
        // A row already at the edge gives its own number and stays. Only a row that does not
        // exist, or -1 with nothing selected, gives -1.
        EXPECT_EQ(c.op(), c.result) << c.name;
        EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"b", L"a", L"c"})) << c.name;
    }
    // Row "b", which holds the clicked cell, is pushed down from 0 to 1, so the remembered row has
    // to change although "b" was not the row asked to move.
    EXPECT_EQ(list.DownItem(0), 0);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    list.GetClickPos(row, column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(list.EndItem(0), 0);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"b", L"c", L"a"}));
    // Undoes the EndItem before it: "a" went from the first place to the last and comes back, its
    // data with it.
    EXPECT_EQ(list.TopItem(2), 2);
    EXPECT_EQ(Column(0), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(Data(), (std::vector<DWORD_PTR>{1, 2, 3}));
    // With three rows, 3 is just past the last and appends a row, which becomes the selected one.
    // The later 9 lies beyond the end and is refused.
    EXPECT_EQ(list.InsItem(3), 3);
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 3);
    EXPECT_EQ(list.InsItem(9), -1);
}

TEST_F(KVListTest, DeletingTellsTheOwnerOnceWithTheRowsAscending) {
    Rows({{L"a"}, {L"b"}, {L"c"}, {L"d"}});
    // The rows are selected out of order on purpose, so the ascending list in the notice cannot
    // simply be the order of selection.
    for (int r : {3, 0, 2})
        list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
    // Passing -1 deletes what is selected. With several rows gone the result is -2 and not a row
    // number.
    EXPECT_EQ(list.DelItem(-1), -2);
    EXPECT_EQ(owner.deleting, (std::vector<std::vector<int>>{{0, 2, 3}}));
    EXPECT_EQ(Column(0), std::vector<std::wstring>{L"b"});

    Rows({{L"a"}, {L"b"}, {L"c"}});
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(list.DelItem(-1), 1); // the new last row
    // The row returned is also selected and focused, so a further delete has something to work on.
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(list.DelItem(0), 0);
    EXPECT_EQ(list.DelItem(0), -1); // the list is empty afterwards
    // On an empty list nothing is deleted and the owner is not told.
    EXPECT_EQ(list.DelItem(-1), -1);
    // One notice for the three rows together, then one for each of the three single deletions. The
    // call on the empty list adds none.
    EXPECT_EQ(owner.deleting.size(), 4u);
}

TEST_F(KVListTest, EnterWalksToTheNextEditableCell) {
    Rows({{L"a", L"b", L"c"}, {L"d", L"e", L"f"}});
    // Column 1 becomes read-only, so the walk has to pass over it.
    list.m_noEditCols.Add(1);
    // A single click is enough here: the list asks the owner, and the owner opens the editor while
    // it handles the notice.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Cell(0, 0));
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"begin 0,0 a"});
    ASSERT_EQ(list.GetEditType(), 2);
    owner.log.clear();
    // The typed "x" replaces "a", as the end notice shows, so the editor opens with its text
    // selected.
    Step(L"type 1001 x");
    Step(L"key enter"); // column 1 is skipped
    EXPECT_EQ(owner.log, (std::vector<std::wstring>{L"end 0,0 x", L"begin 0,2 c"}));
    owner.log.clear();
    Step(L"key enter"); // past the last column: the next row's first cell
    EXPECT_EQ(owner.log, (std::vector<std::wstring>{L"end 0,2 c", L"begin 1,0 d"}));
    // The selection moves along with the editor, so the selected row is the one being edited.
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    owner.log.clear();
    Step(L"key ctrl+right");
    Step(L"key enter"); // the last editable cell of the last row: the key goes on, the editor stays
    // Two steps but only one pair of entries: ctrl+right moved from column 0 to 2 and Enter, with
    // nowhere to go, neither ended the edit nor asked for another.
    EXPECT_EQ(owner.log, (std::vector<std::wstring>{L"end 1,0 d", L"begin 1,2 f"}));
    EXPECT_EQ(list.GetEditType(), 2);
    owner.log.clear();
    // Up keeps the column and moves one row, from 1,2 to 0,2.
    Step(L"key up");
    EXPECT_EQ(owner.log, (std::vector<std::wstring>{L"end 1,2 f", L"begin 0,2 c"}));
}

TEST_F(KVListTest, SpaceBeforeAnyClickAsksForTheSecondColumn) {
    Rows({{L"a", L"b"}, {L"c", L"d"}});
    owner.openEditor = false;
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetFocus();
    // Key 32 is the space bar. With no cell clicked yet, the row comes from the focus and the
    // column falls back to 1.
    Step(L"key 32");
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"begin 1,1 d"});
    // Without moving to the next edit the key is still taken, and nothing is asked.
    owner.log.clear();
    list.SetIfEnterNextEdit(false);
    Step(L"key 32");
    EXPECT_TRUE(owner.log.empty());
}

TEST_F(KVListTest, TheButtonEndsTheEditBeforeItsMessage) {
    Rows({{L"a", L"b"}});
    owner.openEditor = false;
    // Opened directly and not by a click, so the log holds no "begin" entry.
    CSuperEdit* edit = list.ShowInPlaceEditBtn(0, 1, kButtonMessage, L"b");
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(ui::FindControl(list.m_hWnd, 1000), nullptr);
    Step(L"type 1001 xyz");
    Step(L"click 1000");
    // The order matters to an owner: by the time the button message arrives it already has the
    // text as edited, "xyz".
    EXPECT_EQ(owner.log, (std::vector<std::wstring>{L"end 0,1 xyz", L"button 0,1"}));
    EXPECT_EQ(list.GetEditWnd(), nullptr);
    // The edit ends from within the button's own click, so the button is looked for only after the
    // pending messages have run.
    ui::PumpMessages();
    EXPECT_EQ(ui::FindControl(list.m_hWnd, 1000), nullptr); // the button is gone
}

TEST_F(KVListTest, AnInvalidEntryEndsWithTheOldText) {
    Rows({{L"7", L"b"}});
    owner.configure = [](CSuperEdit* e) { e->SetInputInt(5, 0, 10, 0, 0, nullptr); };
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Cell(0, 0));
    Step(L"type 1001 99");
    // The text outside the limits may stand while the editor is open; it is judged when the edit
    // ends.
    EXPECT_EQ(EditText(), CString(L"99"));
    owner.log.clear();
    list.EndEdit();
    // The owner gets the text the cell had before, so it need not check the entry against the
    // limits again.
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"end 0,0 7"});
    list.EndEdit(); // nothing open: nothing sent
    EXPECT_EQ(owner.log.size(), 1u);
}

TEST_F(KVListTest, AHeaderDragOrAClickElsewhereClosesTheEditor) {
    Rows({{L"a", L"b"}, {L"c", L"d"}});
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Cell(0, 1));
    ASSERT_NE(list.GetEditWnd(), nullptr);
    owner.log.clear();
    NMHEADER drag{};
    drag.hdr.code = HDN_BEGINTRACKW;
    // The header's parent is the list, so the notice takes the way a real drag of a column border
    // would.
    ui::NotifyParent(list.GetHeaderCtrl()->m_hWnd, &drag.hdr);
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"end 0,1 b"});
    EXPECT_EQ(list.GetEditWnd(), nullptr);

    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Cell(0, 1));
    owner.log.clear();
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Cell(1, 0)); // another cell
    // The old cell is ended before the new one is asked for, so the owner never has two edits
    // open.
    EXPECT_EQ(owner.log, (std::vector<std::wstring>{L"end 0,1 b", L"begin 1,0 c"}));
    owner.log.clear();
    // Scrolling moves the cells away from under the editor, so it ends the edit too, without
    // starting another.
    list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"end 1,0 c"});
}

TEST_F(KVListTest, AFirstClickOnlySelectsWithoutTheSingleClickStyle) {
    Rows({{L"a", L"b"}, {L"c", L"d"}});
    owner.openEditor = false;
    list.SetKVListCtrlStyle(8);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Cell(1, 1));
    EXPECT_TRUE(owner.log.empty());
    // The row is what has to be selected already, not the cell: the first click was in column 1,
    // this one is in column 0, and editing begins at once.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Cell(1, 0));
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"begin 1,0 c"});
}

TEST_F(KVListTest, AComboBoxEndsWithItsChoice) {
    Rows({{L"a", L"b"}});
    CComboBox* combo = list.ShowInPlaceComboBox(0, 1, CBS_DROPDOWNLIST, static_cast<int>(kComboMessage));
    ASSERT_NE(combo, nullptr);
    combo->AddString(L"甲");
    combo->AddString(L"乙");
    // The data, 42, differs from the item's position, 1, so the log shows which of the two the
    // message carries.
    combo->SetItemData(1, 42);
    Step(L"choose 1002 1");
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"combo 42"});
    owner.log.clear();
    list.EndEdit();
    // The end notice carries the text of the chosen item, while the message before it carried the
    // data.
    EXPECT_EQ(owner.log, std::vector<std::wstring>{L"end 0,1 乙"});
}

TEST(KVListDateTest, DateTextsAreReadPartByPart) {
    struct Case {
        const wchar_t* text;
        WORD year, month, day, hour, minute, second;
    } cases[] = {
        {L"2021-3-7", 2021, 3, 7, 0, 0, 0}, // a one-character day is that day
        {L"2021-03-17 08:30:15", 2021, 3, 17, 8, 30, 15},
        {L"2021-03-17  08:30", 2021, 3, 17, 8, 0, 0}, // no second colon: minutes and seconds stay 0
        {L"2021-03-17 25:61:61", 2021, 3, 17, 1, 1, 1},
        {L"2021", 2000, 1, 1, 0, 0, 0},
        {L"2021-5", 2021, 1, 1, 0, 0, 0},
        {L"2021-13-40", 2021, 0, 8, 0, 0, 0},
    };
    // Parts are read as far as their separators are found: "2021" has none and gives the default
    // date, and "2021-5" lacks the second hyphen, so only the year is taken. Too large values wrap
    // round instead of being refused: hour 25 becomes 1, minute 61 becomes 1 and day 40 becomes 8.
    for (const Case& c : cases) {
        SYSTEMTIME st = CKVListCtrl::ReadDateText(c.text);
        EXPECT_EQ(st.wYear, c.year) << c.text;
        EXPECT_EQ(st.wMonth, c.month) << c.text;
        EXPECT_EQ(st.wDay, c.day) << c.text;
        EXPECT_EQ(st.wHour, c.hour) << c.text;
        EXPECT_EQ(st.wMinute, c.minute) << c.text;
        EXPECT_EQ(st.wSecond, c.second) << c.text;
    }
}

} // namespace
