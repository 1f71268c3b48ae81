// The tree control with columns: cells, the column under a point and the
// in-place editor of an editable column.
#include "ui/treelist.h"

#include <gtest/gtest.h>

namespace {

// Builds a small tree of one parent and one child under three columns, then checks cell text, hit
// testing and the in-place editor on it. The steps share that one tree, so their order matters:
// the columns and the expanded parent must exist before the points are tested, and deleting the
// parent comes last.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

TEST(TreeListCtrl, CellsColumnsHitsAndTheEditor) {
    Host host;
    CTreeListCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 320, 200}, &host, 1040));
    EXPECT_EQ(tree.InsertColumn(0, L"项", LVCFMT_LEFT, 150), 0);
    EXPECT_EQ(tree.InsertColumn(1, L"默认", LVCFMT_LEFT, 80), 1);
    // Index 9 is past the end, so the column is appended and the real index, 2, is returned.
    EXPECT_EQ(tree.InsertColumn(9, L"自定义", LVCFMT_LEFT, 80), 2);
    tree.SetColumnEditable(2, true);
    EXPECT_EQ(tree.GetColumnHeading(2), L"自定义");

    HTREEITEM parent = tree.InsertItem(L"平面");
    HTREEITEM child = tree.InsertItem(L"设计", parent);
    // The child has a row to hit only while its parent is expanded.
    tree.Expand(parent, TVE_EXPAND);
    EXPECT_TRUE(tree.SetItemText(child, 2, L"pm"));
    EXPECT_EQ(tree.GetItemText(child, 0), L"设计");
    EXPECT_EQ(tree.GetItemText(child, 1), L"");
    EXPECT_EQ(tree.GetItemText(child, 2), L"pm");

    // The widths 150, 80 and 80 put the column edges at 150, 230 and 310, and an edge belongs to
    // the column on its right. Past 310 the column is -1, while below the last row it is still
    // reported without an item.
    const struct {
        CPoint point;
        HTREEITEM item;
        int column;
    } rows[] = {
        {CPoint(5, 5), parent, 0},   {CPoint(149, 20), child, 0},  {CPoint(150, 20), child, 1},
        {CPoint(235, 20), child, 2}, {CPoint(310, 20), child, -1}, {CPoint(200, 90), nullptr, 1},
    };
    for (const auto& row : rows) {
        // Starts at a value no row expects, so a HitTest that leaves it unset fails.
        int column = 7;
        EXPECT_EQ(tree.HitTest(row.point, nullptr, &column), row.item) << row.point.x << "," << row.point.y;
        EXPECT_EQ(column, row.column) << row.point.x << "," << row.point.y;
    }

    EXPECT_FALSE(tree.EditItem(child, 1)); // not editable
    EXPECT_FALSE(tree.CommitEdit(L"x"));
    ASSERT_TRUE(tree.EditItem(child, 2));
    int column = 0;
    EXPECT_EQ(tree.GetEditItem(&column), child);
    EXPECT_EQ(column, 2);
    EXPECT_TRUE(tree.CommitEdit(L"zz"));
    EXPECT_EQ(tree.GetEditItem(), nullptr);
    EXPECT_EQ(tree.GetItemText(child, 2), L"zz");

    // Deleting the parent forgets the child's cells and closes its editor.
    tree.EditItem(child, 2);
    EXPECT_TRUE(tree.DeleteItem(parent));
    EXPECT_EQ(tree.GetEditItem(), nullptr);
    EXPECT_EQ(tree.GetCount(), 0u);
}

} // namespace
