// Table styles and their header items: defaults, the header layout of the
// item tree, tree edits and copies, and the style record.
#include "schedulestest.h"

#include "schedules/styles/tablestyle.h"

#include "base/codepage.h"
#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds nothing to its base, from which the record tests take the database Db() for their filers.
class TableStyleTest : public schedulestest::SchedulesTest {};

// The item comes back unowned: it leaks unless it is passed to AddChild, which adopts it. The
// width counts for a leaf alone, since a group answers with the sum of its children's widths.
CTableItem* NewItem(const wchar_t* name, double width = 15.0) {
    auto* item = new CTableItem;
    item->m_name = name;
    item->m_width = width;
    return item;
}

// A, B{B1, B2{B21, B22}} under the style's root, built top-down.
struct ExampleTree {
    // Leaves take the columns from left to right: A is 0, B1 is 1, B21 is 2 and B22 is 3, with
    // widths 10, 12, 14 and 16. B and B2 keep the default 15, which must not show up in any total.
    explicit ExampleTree(CTableStyle& style) {
        CTableItem* root = style.GetData();
        root->AddChild(a = NewItem(L"A", 10));
        root->AddChild(b = NewItem(L"B"));
        b->AddChild(b1 = NewItem(L"B1", 12));
        b->AddChild(b2 = NewItem(L"B2"));
        b2->AddChild(b21 = NewItem(L"B21", 14));
        b2->AddChild(b22 = NewItem(L"B22\n(m)", 16));
    }
    // Borrowed pointers: the style's root owns the items, so they dangle once the style is
    // destroyed or an item is deleted.
    CTableItem *a, *b, *b1, *b2, *b21, *b22;
};

TEST_F(TableStyleTest, APlainStyleHasItsDefaults) {
    CTableStyle style;
    EXPECT_EQ(style.Name(), CString(L"表样式"));
    EXPECT_EQ(style.GetTableType(), 17);
    EXPECT_EQ(style.GetHeaderRows(), 0);
    EXPECT_EQ(style.GetColumns(), 0);
    EXPECT_EQ(style.GetColumnData(0), nullptr);
    // A root without children is a leaf itself, so its own default width is the answer although
    // the style has no columns.
    EXPECT_DOUBLE_EQ(style.GetTotalWidth(), 15.0);
    // The row of column numbers counts even without items: 0 levels + 1 = 1 header row.
    style.SetShowColumIndex(1);
    EXPECT_EQ(style.GetHeaderRows(), 1);
    EXPECT_EQ(style.Layer().Name, CString(L"道路_表格"));
    EXPECT_EQ(style.BorderLn().m_name, CString(L"外边界"));
    EXPECT_EQ(style.BorderLn().m_color.colorIndex(), 6);
    EXPECT_EQ(style.DataVertLn().m_color.colorIndex(), 4);
    EXPECT_EQ(style.TitleTextColor().colorIndex(), 256);
    EXPECT_EQ(style.DrawBorder(), -1);
    EXPECT_TRUE(style.ID() == GUID{});
    EXPECT_EQ(CTableStyle::GetTableName(kSubgradeTable), CString(L"路基设计表"));
    EXPECT_EQ(CTableStyle::GetTableName(kNoTableKind), CString(L"表格"));
    // A value outside the enum must fall back to the general name instead of being used as an
    // index.
    EXPECT_EQ(CTableStyle::GetTableName(static_cast<TableType>(-3)), CString(L"表格"));
    // Kinds without an item or style class, then the value for no kind and one past the enum's
    // end.
    for (int kind : {5, 6, 12, 13, 17, 99}) {
        const auto type = static_cast<TableType>(kind);
        EXPECT_EQ(CTableStyle::CreateTableStyle(type), nullptr) << kind;
        EXPECT_EQ(CTableItem::CreateTableItem(type), nullptr) << kind;
    }
    // Any other sheet size gives the same constant margins.
    EXPECT_EQ(&style.BorderSet(5), &style.BorderSet(-1));
    EXPECT_DOUBLE_EQ(style.BorderSet(5).UpDist, 20.0);
    // The accessor returns a reference into the style, so the write lands in the A2 set; the
    // shared set for other sizes must keep its 20.0.
    style.A2Boder().TableDist = 7;
    EXPECT_DOUBLE_EQ(style.BorderSet(2).TableDist, 7);
    EXPECT_DOUBLE_EQ(style.BorderSet(5).TableDist, 20.0);
}

TEST_F(TableStyleTest, TheHeaderTreeGivesTheCellsOfItsItems) {
    CTableStyle style;
    ExampleTree tree(style);
    struct Row {
        CTableItem* item;
        int top, left, bottom, right;
    };
    // Expected cells as top, left, bottom, right. A leaf reaches down to the last item row, so A
    // at depth 1 covers rows 0 to 2, while a group stays in its own row and spans its leaves: B
    // takes row 0, columns 1 to 3.
    const Row rows[] = {{tree.a, 0, 0, 2, 0},   {tree.b, 0, 1, 0, 3},   {tree.b1, 1, 1, 2, 1},
                        {tree.b2, 1, 2, 1, 3},  {tree.b21, 2, 2, 2, 2}, {tree.b22, 2, 3, 2, 3}};
    // The number row lies below the item cells: it raises the header from 3 rows to 4, yet A must
    // still end at row 2 and not stretch into it.
    for (int shown : {0, 1}) {
        style.SetShowColumIndex(shown);
        EXPECT_EQ(style.GetHeaderRows(), 3 + shown);
        for (const Row& row : rows) {
            // Starting from -1 keeps an output that was never written from passing as a right 0.
            int top = -1, left = -1, bottom = -1, right = -1;
            ASSERT_TRUE(style.GetHeaderPlace(row.item, top, left, bottom, right));
            EXPECT_EQ(top, row.top) << platform::WideToUtf8(row.item->Name().str());
            EXPECT_EQ(left, row.left);
            EXPECT_EQ(bottom, row.bottom);
            EXPECT_EQ(right, row.right);
        }
    }
    EXPECT_EQ(style.GetColumns(), 4);
    EXPECT_EQ(style.GetColumnData(3), tree.b22);
    int offset = -1;
    EXPECT_EQ(style.GetColumnData(1, &offset), tree.b1);
    // A plain item takes one column, so the offset inside it is 0; the -1 shows that it was really
    // written.
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(style.GetColumnData(4), nullptr);
    EXPECT_EQ(style.GetColumnData(-1), nullptr);
    EXPECT_DOUBLE_EQ(style.GetTotalWidth(), 10 + 12 + 14 + 16);
    // 12 + 14 + 16: the sum goes down through B2 to its leaves.
    EXPECT_DOUBLE_EQ(tree.b->GetWidth(), 42);

    int untouched[4] = {7, 7, 7, 7};
    EXPECT_FALSE(style.GetHeaderPlace(style.GetData(), untouched[0], untouched[1], untouched[2], untouched[3]));
    // The other style's B1 has the same name and place as this one's, so a lookup by either would
    // wrongly accept it.
    CTableStyle other;
    ExampleTree foreign(other);
    EXPECT_FALSE(style.GetHeaderPlace(foreign.b1, untouched[0], untouched[1], untouched[2], untouched[3]));
    for (int v : untouched) EXPECT_EQ(v, 7);

    // Three header rows of 8, the two-line name growing its row.
    style.SetShowColumIndex(0);
    style.SetRowHeight(8);
    // 25.25 in all: the rows of B and B2 stay at 8, and the bottom row with B22 grows to 9.25.
    EXPECT_NEAR(style.GetHeaderRowHeight(), 8 + 8 + 9.25, 1e-9);
}

TEST_F(TableStyleTest, ChildrenAreAddedSwappedAndDeletedAsAsked) {
    CTableItem parent;
    CTableItem* first = NewItem(L"1");
    CTableItem* second = NewItem(L"2");
    CTableItem* third = NewItem(L"3");
    parent.AddChild(first);
    parent.AddChild(second);
    parent.AddChild(third);
    parent.AddChild(second, 0); // a child already: nothing
    EXPECT_EQ(parent.GetChild(1), second);
    CTableItem* last = NewItem(L"last");
    // 99 is clamped to the count, 3, which appends; the -5 below is clamped to 0.
    parent.AddChild(last, 99);
    EXPECT_EQ(parent.GetChild(3), last);
    CTableItem* front = NewItem(L"front");
    parent.AddChild(front, -5);
    EXPECT_EQ(parent.GetChild(0), front);
    EXPECT_EQ(front->GetDepth(), 1);
    EXPECT_EQ(front->GetParent(), &parent);
    // Index 9 is past the five children, so the swap must leave the order alone.
    parent.Swap(0, 9);
    EXPECT_EQ(parent.GetChild(0), front);
    parent.Swap(0, 4);
    EXPECT_EQ(parent.GetChild(0), last);
    EXPECT_EQ(parent.GetChild(4), front);
    // This item lives on the stack, so deleting it as if it were a child would free memory that
    // was never allocated.
    CTableItem stranger;
    parent.DeleteChild(&stranger);
    EXPECT_EQ(parent.ChildrenCount(), 5);
    // Destroys the item, so the pointer must not be used from here on. The order left is last, 1,
    // 3, front, which puts the third at index 2 with the first before it.
    parent.DeleteChild(second);
    EXPECT_EQ(parent.ChildrenCount(), 4);
    EXPECT_EQ(parent.GetChildIndex(third->ID()), 2);
    EXPECT_EQ(third->GetPrevSiblingItem(), first);
    EXPECT_EQ(front->GetNextSiblingItem(), nullptr);
}

// A copy of a column added beside it (the style dialog's duplicate) must
// not send the walk back to its source for ever.
TEST_F(TableStyleTest, ADuplicatedColumnWalksToTheEnd) {
    CTableStyle style;
    ExampleTree tree(style);
    auto* copy = new CTableItem;
    copy->CopyFrom(tree.b21);
    // The clash has to exist before the copy is added, or the fresh ID checked below would prove
    // nothing.
    ASSERT_TRUE(copy->ID() == tree.b21->ID());
    tree.b2->AddChild(copy, 1);
    EXPECT_FALSE(copy->ID() == tree.b21->ID());
    int visited = 0;
    // The bound of 100 turns an endless walk into a failed count instead of a hanging test.
    for (const CTableItem* item = style.GetData()->GetNextItem(); item != nullptr && visited < 100;
         item = item->GetNextItem())
        ++visited;
    // The example's six items and the copy; the root is not counted because the walk starts at the
    // item after it.
    EXPECT_EQ(visited, 7);
    EXPECT_EQ(style.GetColumns(), 5);
}

TEST_F(TableStyleTest, AGroupFilledBeforeItIsAddedGivesTheSameHeaderAsOneBuiltTopDown) {
    CTableStyle topDown, bottomUp;
    ExampleTree tree(topDown);
    CTableItem* b2 = NewItem(L"B2");
    // B21 has depth 1 under the loose B2, 2 once B2 is in B and 3 once B is under the root. Each
    // adoption must pass the new depth down the whole subtree, or the header would come out with
    // too few rows.
    b2->AddChild(NewItem(L"B21", 14));
    b2->AddChild(NewItem(L"B22\n(m)", 16));
    CTableItem* b = NewItem(L"B");
    b->AddChild(NewItem(L"B1", 12));
    b->AddChild(b2);
    bottomUp.GetData()->AddChild(NewItem(L"A", 10));
    bottomUp.GetData()->AddChild(b);
    EXPECT_EQ(bottomUp.GetHeaderRows(), topDown.GetHeaderRows());
    EXPECT_EQ(bottomUp.GetHeaderRows(), 3);
    int top = -1, left = -1, bottom = -1, right = -1;
    ASSERT_TRUE(bottomUp.GetHeaderPlace(b2->GetChild(0), top, left, bottom, right));
    EXPECT_EQ(top, 2);
    EXPECT_EQ(left, 2);
}

TEST_F(TableStyleTest, CopiesCarryTheSourcesTreeAndLeaveTheirOwn) {
    CTableStyle style;
    ExampleTree tree(style);
    CTableItem target;
    target.AddChild(NewItem(L"old"));
    target.CopyFrom(tree.b);
    ASSERT_EQ(target.ChildrenCount(), 2);
    EXPECT_EQ(target.GetChild(0)->Name(), CString(L"B1"));
    EXPECT_TRUE(target.GetChild(0)->ID() == tree.b1->ID());
    // Depths come from the source, where B22 is at 3 (B 1, B2 2), although the target has no
    // parent and would itself count from 0.
    EXPECT_EQ(target.GetChild(1)->GetChild(1)->GetDepth(), 3);
    EXPECT_TRUE(target.ID() == tree.b->ID());

    CTableItem* root = style.GetData();
    // Copying from itself must not empty the tree before reading it, and a null source must change
    // nothing.
    style.SetBaseData(&style);
    style.SetBaseData(nullptr);
    EXPECT_EQ(style.GetData(), root);
    // Handing back the current root must not destroy it, as replacing it with another would.
    style.SetData(root);
    EXPECT_EQ(style.GetData(), root);
    EXPECT_EQ(root->ChildrenCount(), 2);

    CTableStyle copy(style);
    EXPECT_NE(copy.GetData(), root);
    EXPECT_EQ(copy.GetColumns(), 4);
    // Emptying the copy shows that no items are shared: the source still has its four columns.
    copy.GetData()->DeleteAllChild();
    EXPECT_EQ(style.GetColumns(), 4);
}

// Files the source into memory and reads it into the target, giving the reader's status. Another
// version is put in by swapping the leading number and keeping the remaining bytes.
Acad::ErrorStatus ReadStyleRecord(AcDbDatabase* db, const CTableStyle& source, CTableStyle& target,
                                  Adesk::UInt32 version = CTableStyle::kCurVer) {
    AcDbMemoryDwgFiler out(db, AcDb::kFileFiler);
    // EXPECT, because a fatal assertion cannot be used in a function that returns a value.
    EXPECT_EQ(source.DwgOutFields(&out), Acad::eOk);
    if (version != CTableStyle::kCurVer) {
        AcDbMemoryDwgFiler patched(db, AcDb::kFileFiler);
        patched.writeUInt32(version);
        // The version is the record's first field, a 32-bit number, so the unchanged rest starts
        // at byte 4.
        const std::string bytes(reinterpret_cast<const char*>(out.buffer()) + 4, out.size() - 4);
        patched.writeBytes(bytes.data(), bytes.size());
        AcDbMemoryDwgFiler in(db, AcDb::kFileFiler);
        in.setBuffer(patched.buffer(), patched.size());
        return target.DwgInFields(&in);
    }
    AcDbMemoryDwgFiler in(db, AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    return target.DwgInFields(&in);
}

TEST_F(TableStyleTest, AStyleRecordReadsBackAsTheStyleButDescriptionAndItemIds) {
    CTableStyle style;
    ExampleTree tree(style);
    GUID id{};
    CoCreateGuid(&id);
    style.SetID(id);
    style.SetName(L"路基\"样式\"");
    style.SetDescription(L"not filed");
    style.SetTitle(L"路 基 设 计 表");
    // Values unlike the defaults (1 and 5.0), so that a field lost in filing cannot pass by
    // chance.
    style.SetTitlePlace(0, 6.5);
    style.SetShowColumIndex(1);
    style.SetDataPrec(2);
    style.SetDrawBorder(3);
    style.A3Boder().DownDist = 31;
    style.HeaderLn().m_lineType = L"HIDDEN";
    tree.b22->m_dataAlign = 2;
    tree.b22->m_mergeCol = 1;
    AcCmColor red;
    red.setColorIndex(1);
    tree.a->m_dataColor = red;

    CTableStyle back;
    ASSERT_EQ(ReadStyleRecord(Db(), style, back), Acad::eOk);
    EXPECT_EQ(back.Name(), style.Name());
    EXPECT_TRUE(back.ID() == id);
    EXPECT_TRUE(back.Description().IsEmpty());
    EXPECT_EQ(back.Title(), style.Title());
    EXPECT_EQ(back.IsOneRowHeight(), 0);
    EXPECT_DOUBLE_EQ(back.TitleUpDist(), 6.5);
    EXPECT_EQ(back.ShowColumIndex(), 1);
    EXPECT_EQ(back.GetDataPrec(), 2);
    EXPECT_EQ(back.DrawBorder(), 3);
    EXPECT_DOUBLE_EQ(back.BorderSet(3).DownDist, 31);
    EXPECT_TRUE(back.HeaderLn() == style.HeaderLn());
    EXPECT_EQ(back.Layer().Name, style.Layer().Name);
    ASSERT_EQ(back.GetColumns(), 4);
    // Three item levels and the row of column numbers, which was switched on above.
    EXPECT_EQ(back.GetHeaderRows(), 4);
    const CTableItem* b22 = back.GetColumnData(3);
    EXPECT_EQ(b22->Name(), CString(L"B22\n(m)"));
    EXPECT_EQ(b22->m_dataAlign, 2);
    EXPECT_EQ(b22->m_mergeCol, 1);
    EXPECT_DOUBLE_EQ(b22->m_width, 16);
    EXPECT_FALSE(b22->ID() == tree.b22->ID());
    EXPECT_EQ(back.GetColumnData(0)->m_dataColor.colorIndex(), 1);
}

TEST_F(TableStyleTest, ANewerRecordStaysAProxyAndDamagedCountsAreRefused) {
    CTableStyle style;
    ExampleTree tree(style);
    struct Row {
        Adesk::UInt32 version;
        Acad::ErrorStatus expected;
    };
    for (const Row& row : {Row{0, Acad::eOk}, Row{1, Acad::eOk}, Row{2, Acad::eMakeMeProxy}}) {
        CTableStyle back;
        // A name set beforehand shows whether the reader stopped at the version or had already
        // overwritten fields.
        back.SetName(L"kept");
        EXPECT_EQ(ReadStyleRecord(Db(), style, back, row.version), row.expected) << row.version;
        EXPECT_EQ(back.Name(), row.expected == Acad::eOk ? style.Name() : CString(L"kept"));
    }
    // An item claiming a billion children.
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    out.writeInt32(0);
    out.writeString(L"item");
    out.writeUInt32(AcCmColor().color());
    // Far above kMaxChildren, and no child data follows: the count must be refused before it is
    // used, leaving the item without children.
    out.writeInt32(1000000000);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CTableItem item;
    EXPECT_EQ(item.DwgInFields(&in), Acad::eInvalidInput);
    EXPECT_EQ(item.ChildrenCount(), 0);
}

} // namespace
