// The table helpers: number texts, paging, sorted searches, GUID texts,
// drawing lookups, single-line texts through a stream, layouts and groups.
#include "schedulestest.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"

#include "dbframe/explodestream.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/adsdef.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using schedulestest::kX;
using schedulestest::kY;

// Checks the table helpers one by one, mostly through rows of inputs and expected results. Helpers
// that depend on a drawing, such as its precision, linetypes, layouts or model space, run under
// this fixture; paging, text search, GUID texts and plain number formatting run as free tests
// without one. Output arguments are often preset to a marker value, so that a test can tell a
// result that was written from one left alone.
class TablePubTest : public schedulestest::SchedulesTest {};

TEST(TablePubText, NumbersAreFormattedForCells) {
    struct Row {
        double value;
        int decimals;
        bool keepZeros;
        const wchar_t* text;
    };
    // Trailing zeros are dropped only after the decimal point, so 1200 stays "1200". The sign goes
    // when the rounded value is zero: -0.0004 at 3 decimals gives "0", but -0.0006 gives "-0.001".
    // -12.25 is exact in binary and so a true tie, which goes to the even digit, "-12.2".
    const Row rows[] = {
        {3.14159, 2, false, L"3.14"}, {2.5, 3, false, L"2.5"},     {2.5, 3, true, L"2.500"},
        {7.0, 3, false, L"7"},        {-0.0004, 3, false, L"0"},   {-0.0004, 3, true, L"0.000"},
        {-0.0006, 3, false, L"-0.001"}, {1200, -1, false, L"1200"}, {1200, 0, false, L"1200"},
        {-0.4, 0, false, L"0"},       {-12.25, 1, true, L"-12.2"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(TablePub::FormatString(row.value, row.decimals, row.keepZeros), CString(row.text))
            << row.value << " " << row.decimals;
    EXPECT_EQ(TablePub::FormatString(L"12.500", 3, false), CString(L"12.5"));
    // Text that holds no number, and a null pointer, both count as zero and are formatted as such.
    EXPECT_EQ(TablePub::FormatString(L"no number", 2, true), CString(L"0.00"));
    EXPECT_EQ(TablePub::FormatString(static_cast<const wchar_t*>(nullptr), 2, false), CString(L"0"));
}

// One number text for the whole suite: a cell's text is the suite's text,
// a negative decimals count taking the drawing's dimension decimals, except
// that a cell shows no sign on zero.
TEST_F(TablePubTest, CellsFollowTheSuitesNumberText) {
    // The rows with a negative decimals count expect two decimals from this setting, so the test
    // stops if it cannot be made.
    ASSERT_TRUE(DL::SetDimPrec(2));
    struct Row {
        double value;
        int decimals;
        bool keepZeros;
        const wchar_t* cell;
        const wchar_t* suite;
    };
    // -1 and -2 both stand for the drawing's decimals. The two texts part only where a negative
    // value rounds to zero: -0.0001 at 3 decimals is "0" in a cell and "-0" in the suite, while
    // -0.006 is "-0.01" in both.
    const Row rows[] = {
        {kX + 0.123456, -1, false, L"500000.12", L"500000.12"},
        {kY + 0.5, -1, true, L"3000000.50", L"3000000.50"},
        {2.0, -2, false, L"2", L"2"},
        {kX, 0, false, L"500000", L"500000"},
        {12.5, 3, true, L"12.500", L"12.500"},
        {-0.0001, 3, false, L"0", L"-0"},
        {-0.0001, -1, true, L"0.00", L"-0.00"},
        {-0.006, -1, false, L"-0.01", L"-0.01"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(TablePub::FormatString(row.value, row.decimals, row.keepZeros), CString(row.cell))
            << row.value << " " << row.decimals;
        EXPECT_EQ(DL::FormatString(row.value, row.decimals, row.keepZeros), CString(row.suite))
            << row.value << " " << row.decimals;
    }
    EXPECT_EQ(TablePub::FormatString(L"0.126", -1, false), CString(L"0.13"));
}

TEST(TablePubPaging, TablesAndTheirRowRanges) {
    struct Count {
        int rows, perTable;
        bool shared;
        int tables;
    };
    // When shared, the last row of a table is repeated as the first of the next, so each further
    // table adds one row less. 10 rows by 4 give 0-3, 3-6 and 6-9 shared, or 0-3, 4-7 and 8-9
    // unshared: three tables both ways. No rows, or only one row per table, give no tables.
    for (const Count& c : {Count{0, 5, false, 0}, Count{0, 5, true, 0}, Count{5, 1, false, 0}, Count{5, 1, true, 0},
                           Count{10, 4, false, 3}, Count{10, 4, true, 3}, Count{4, 4, true, 1}, Count{4, 4, false, 1},
                           Count{5, 4, true, 2}, Count{8, 4, false, 2}})
        EXPECT_EQ(TablePub::CalcTblCount(c.rows, c.perTable, c.shared), c.tables)
            << c.rows << "/" << c.perTable << " " << c.shared;

    struct Range {
        int table;
        bool shared;
        bool exists;
        int first, last;
    };
    // Table 2 starts at 2 * 3 = 6 when shared and at 2 * 4 = 8 when not, where its end is cut from
    // 11 to the last row, 9. Unshared table 3 would start at 12, past the 10 rows, so it does not
    // exist.
    for (const Range& r : {Range{0, true, true, 0, 3}, Range{2, true, true, 6, 9}, Range{2, false, true, 8, 9},
                           Range{3, false, false, -7, -7}, Range{-1, false, false, -7, -7}}) {
        // -7 is no row number, so finding it again proves that a failed call leaves both outputs
        // untouched.
        int first = -7, last = -7;
        EXPECT_EQ(TablePub::GetStartEndItem(10, 4, r.table, first, last, r.shared), r.exists) << r.table;
        EXPECT_EQ(first, r.first) << r.table;
        EXPECT_EQ(last, r.last) << r.table;
    }
}

TEST(TablePubSearch, TextsAreFoundIgnoringCase) {
    CStringArray texts;
    texts.Add(L"K1+000");
    texts.Add(L"ak2+500");
    int index = -1;
    EXPECT_TRUE(TablePub::FindPosition(texts, CString(L"AK2+500"), index));
    EXPECT_EQ(index, 1);
    // A search that finds nothing must leave the index as it was, so it is preset to a value that
    // is no position in the list.
    index = 9;
    EXPECT_FALSE(TablePub::FindPosition(texts, CString(L"K3"), index));
    EXPECT_EQ(index, 9);
}

TEST_F(TablePubTest, ValuesArePlacedInASortedListWithinTheDrawingsPrecision) {
    AcGeDoubleArray values;
    for (double v : {10.0, 20.0, 30.0}) values.append(v);
    struct Row {
        double value;
        bool found;
        int index;
    };
    // 20.0004 matches 20 within the precision. Without a match the index is where the value would
    // be inserted: 25 gives 2, between 20 and 30, and 35 gives 3, one past the last element, so it
    // must not be used to read the list.
    for (const Row& row : {Row{20.0004, true, 1}, Row{25, false, 2}, Row{5, false, 0}, Row{35, false, 3},
                           Row{30, true, 2}, Row{10, true, 0}}) {
        int index = -1;
        EXPECT_EQ(TablePub::FindPosition(values, row.value, index), row.found) << row.value;
        EXPECT_EQ(index, row.index) << row.value;
    }
    AcGeDoubleArray empty;
    int index = 0;
    // An empty list raises an exception instead of giving insertion position 0, so callers have to
    // check for it first.
    EXPECT_THROW(TablePub::FindPosition(empty, 1.0, index), std::invalid_argument);

    AcGeDoubleArray unsorted;
    // 2.0 occurs twice, which is why neighbours are compared with "not greater" below.
    for (double v : {3.0, -1.0, 2.0, 2.0, 0.5}) unsorted.append(v);
    TablePub::SortDouArr(unsorted);
    for (int i = 1; i < unsorted.length(); ++i) EXPECT_LE(unsorted[i - 1], unsorted[i]);
}

TEST(TablePubGuid, TextsRoundTrip) {
    GUID guid{};
    ASSERT_EQ(CoCreateGuid(&guid), S_OK);
    const CString text = TablePub::GUIDToStr(guid);
    // 32 hex digits, 4 hyphens and 2 braces make 38 characters.
    ASSERT_EQ(text.GetLength(), 38);
    EXPECT_EQ(text[0], L'{');
    // MakeUpper changes the string in place, so it works on a copy.
    EXPECT_EQ(text, CString(text).MakeUpper());
    GUID back{};
    TablePub::StrToGUID(text, back);
    EXPECT_TRUE(back == guid);
    CString out;
    TablePub::GUIDToStr(guid, out);
    EXPECT_EQ(out, text);
    // `back` still holds the GUID parsed above, so a zero result shows that unreadable text clears
    // the output.
    TablePub::StrToGUID(L"not a guid", back);
    EXPECT_TRUE(back == GUID{});
}

TEST_F(TablePubTest, LookupsFallBackToContinuousAndTheCurrentTextStyle) {
    const AcDbObjectId continuous = TablePub::GetLineTypeId(L"Continuous");
    // Asserted first, since the comparison below would also hold between two null ids.
    ASSERT_FALSE(continuous.isNull());
    EXPECT_EQ(TablePub::GetLineTypeId(L"NoSuchLinetype"), continuous);
    EXPECT_EQ(TablePub::GetLineTypeName(continuous).CompareNoCase(L"Continuous"), 0);
    EXPECT_EQ(TablePub::GetLineTypeName(AcDbObjectId()), CString(L"Continuous"));
    const AcDbObjectId current = TablePub::GetTextStyleId(L"");
    ASSERT_FALSE(current.isNull());
    EXPECT_EQ(TablePub::GetTextStyleId(L"NoSuchStyle"), current);
    EXPECT_EQ(TablePub::GetTextStyleId(L"Standard"), current);
    EXPECT_EQ(TablePub::GetLocationDir(), CString(roadtest::kInstall));
}

TEST_F(TablePubTest, ATextIsHandedToTheStreamAlignedAsAsked) {
    struct Row {
        int justification;
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
    };
    // The codes run row by row through a grid of three: 5 = 1 * 3 + 2 is middle right and 7 = 2 *
    // 3 + 1 is bottom centre. 9 lies outside the grid and is treated like 7.
    const Row rows[] = {{0, AcDb::kTextLeft, AcDb::kTextTop},       {1, AcDb::kTextCenter, AcDb::kTextTop},
                        {5, AcDb::kTextRight, AcDb::kTextVertMid},  {7, AcDb::kTextCenter, AcDb::kTextBottom},
                        {9, AcDb::kTextCenter, AcDb::kTextBottom}};
    for (const Row& row : rows) {
        AcDbVoidPtrArray drawn;
        {
            // The stream lives only in the inner block, so it is finished before the collected
            // entities are examined.
            Tarvel::CStreamExplode stream(Db(), drawn);
            EXPECT_TRUE(TablePub::DrawTextW(&stream, L"K1+000", AcGePoint3d(kX, kY, 0), 2.5, row.justification,
                                            0.5, row.justification == 0 ? L"0" : nullptr));
        }
        ASSERT_EQ(drawn.length(), 1) << row.justification;
        auto* text = AcDbText::cast(static_cast<AcRxObject*>(drawn[0]));
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text->textStringConst(), L"K1+000");
        EXPECT_EQ(text->horizontalMode(), row.horizontal) << row.justification;
        EXPECT_EQ(text->verticalMode(), row.vertical) << row.justification;
        EXPECT_DOUBLE_EQ(text->height(), 2.5);
        EXPECT_DOUBLE_EQ(text->rotation(), 0.5);
        EXPECT_TRUE(text->alignmentPoint().isEqualTo(AcGePoint3d(kX, kY, 0)));
        // Releases the collected entities and empties the array, which the next row declares anew.
        TablePub::DeleteAcDbObjectPtrArray(drawn);
        EXPECT_EQ(drawn.length(), 0);
    }
}

TEST_F(TablePubTest, ALayoutIsMadeOnceWithItsPaperSpaceViewportOnly) {
    AcDbLayoutManager* manager = acdbLayoutManager();
    // Kept to show later that creating a layout with false does not switch the active one.
    const AcString before = manager->findActiveLayout(true, Db());
    EXPECT_FALSE(TablePub::CreateLayout(L"   ", true));
    // The blanks around the name are trimmed; the list is searched for the bare name below.
    ASSERT_TRUE(TablePub::CreateLayout(L" 路基设计表 ", false));
    EXPECT_EQ(CString(manager->findActiveLayout(true, Db()).kwszPtr()), CString(before.kwszPtr()));
    CStringArray names;
    ASSERT_TRUE(TablePub::GetLayoutNames(names));
    int index = -1;
    EXPECT_TRUE(TablePub::FindPosition(names, CString(L"路基设计表"), index));
    for (int i = 0; i < names.GetSize(); ++i) EXPECT_NE(names[i].CompareNoCase(L"Model"), 0);

    const int count = manager->countLayouts(Db());
    ASSERT_TRUE(TablePub::CreateLayout(L"路基设计表", false)); // exists: nothing changes
    EXPECT_EQ(manager->countLayouts(Db()), count);
    EXPECT_EQ(CString(manager->findActiveLayout(true, Db()).kwszPtr()), CString(before.kwszPtr()));

    AcDbLayout* layout = nullptr;
    ASSERT_EQ(acdbOpenObject(layout, manager->findLayoutNamed(L"路基设计表", Db()), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* block = nullptr;
    // The layout is needed only for the id of its block, so it can be closed once the block is
    // open.
    ASSERT_EQ(acdbOpenObject(block, layout->getBlockTableRecordId(), AcDb::kForRead), Acad::eOk);
    layout->close();
    int viewports = 0;
    for (const AcDbObjectId& id : block->entityIds()) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* viewport = AcDbViewport::cast(entity)) {
            ++viewports;
            EXPECT_EQ(viewport->number(), 1); // the layout's own paper-space viewport
        }
        entity->close();
    }
    block->close();
    EXPECT_EQ(viewports, 1);
    // The layout exists already, yet with true the call still makes it the active one.
    ASSERT_TRUE(TablePub::CreateLayout(L"路基设计表", true));
    EXPECT_EQ(CString(manager->findActiveLayout(true, Db()).kwszPtr()), CString(L"路基设计表"));
}

TEST_F(TablePubTest, ATableGroupIsAnonymousAndTagged) {
    AcDbObjectIdArray ids;
    for (int i = 0; i < 2; ++i)
        ids.append(AddToModelSpace(new AcDbLine(AcGePoint3d(kX, kY + i, 0), AcGePoint3d(kX + 10, kY + i, 0))));
    AcDbObjectId group;
    ASSERT_TRUE(TablePub::CreateTableGroup(ids, group));
    AcDbObject* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, group, AcDb::kForRead), Acad::eOk);
    // xData hands over a list of its own, which stays valid after the object is closed and has to
    // be released with acutRelRb.
    resbuf* data = opened->xData(L"KVVORL");
    opened->close();
    ASSERT_NE(data, nullptr);
    bool tagged = false;
    // The value is a union, so rstring may be read only after the type 1000, an extended data
    // string, has been confirmed.
    for (resbuf* item = data; item != nullptr; item = item->rbnext)
        if (item->restype == 1000 && CString(item->resval.rstring) == L"VORLTableEntity") tagged = true;
    acutRelRb(data);
    EXPECT_TRUE(tagged);
}

} // namespace
