// The table entity: sizes, text layout, merged ranges, drawing, point
// queries, row and column edits, and its drawing record.
#include "tabletest.h"

#include "schedules/tablepub/tablepub.h"

#include "base/codepage.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

using schedulestest::DrawnTable;
using schedulestest::kX;
using schedulestest::kY;

// Builds tables at one fixed corner, changes them through the public methods and checks the result
// in two ways: by asking the table itself, or by drawing it and sorting the pieces by entity type
// and marker. The later tests explode the table, send it through a DXF text, or feed it records
// written by hand. Expected coordinates are offsets from the corner (kX, kY), with rows going down
// from it.
class TableEntityTest : public schedulestest::TableTest {
protected:
    // With the default sizes of 20 by 10, cell (r, c) reaches from kX + 20c to kX + 20(c + 1) and
    // from kY - 10r down to kY - 10(r + 1). The coordinates expected in the tests follow from
    // this.
    static std::unique_ptr<CTableEntity> NewTable(int rows = 10, int columns = 10) {
        auto table = std::make_unique<CTableEntity>(rows, columns);
        table->setPosition(AcGePoint3d(kX, kY, 0));
        return table;
    }
    // Every cell's bounds as [first row, last row, first column, last column].
    static std::vector<std::array<int, 4>> Bounds(const CTableEntity& table) {
        // Filled row by row, so the bounds of cell (r, c) stand at index c + r * numColumns; the
        // lookups in the row and column edit test count on that order.
        std::vector<std::array<int, 4>> all;
        for (int r = 0; r < table.numRows(); ++r)
            for (int c = 0; c < table.numColumns(); ++c) {
                std::array<int, 4> b{};
                // The return value is dropped because unmerged cells are wanted too. For them the
                // call must still give the bounds, which are the cell's own row and column.
                table.isMergedCell(r, c, &b[0], &b[1], &b[2], &b[3]);
                all.push_back(b);
            }
        return all;
    }
};

TEST_F(TableEntityTest, ANewTableIsTwoHundredByAHundredWithItsLineColours) {
    auto table = NewTable();
    EXPECT_DOUBLE_EQ(table->width(), 200);
    EXPECT_DOUBLE_EQ(table->height(), 100);
    // The attachment point of a centred cell is its middle: half of 20 to the right and half of 10
    // down.
    EXPECT_TRUE(table->attachmentPoint(0, 0).isEqualTo(AcGePoint3d(kX + 10, kY - 5, 0)));
    AcDbExtents extents;
    ASSERT_EQ(table->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(kX, kY - 100, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(AcGePoint3d(kX + 200, kY, 0)));

    DrawnTable drawn(*table);
    ASSERT_EQ(drawn.Status(), Acad::eOk);
    const auto borders = drawn.All<AcDbPolyline>(CTableEntity::kBorderMarker);
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_EQ(borders[0]->colorIndex(), 6);
    EXPECT_TRUE(borders[0]->isClosed());
    const AcDbObjectId continuous = TablePub::GetLineTypeId(L"Continuous");
    // Without a marker the lines of both directions come back together. The border is a polyline,
    // so it stays out of this count.
    const auto lines = drawn.All<AcDbLine>();
    EXPECT_EQ(lines.size(), 9u * 10u * 2u); // nine inner lines each way, ten pieces each
    for (AcDbLine* line : lines) {
        EXPECT_EQ(line->colorIndex(), 3);
        EXPECT_EQ(line->linetypeId(), continuous);
        EXPECT_EQ(line->lineWeight(), AcDb::kLnWtByLwDefault);
    }
    EXPECT_TRUE(drawn.All<AcDbText>().empty());
    EXPECT_TRUE(drawn.All<AcDbHatch>().empty()); // a new cell has no fill
}

TEST_F(TableEntityTest, RowsGrowToTheLinesTheirTextNeedsAndNeverShrink) {
    // Two lines need 2 · 2.5 + 1.25 + 3 = 9.25, which fits the default row of 10, so nothing
    // grows. Three need 7.5 + 2.5 + 3 = 13, and the empty middle line counts like the others.
    struct Row {
        const wchar_t* text;
        double height;
    };
    // h 2.5, margin 1.5: n·h + 0.5·h·(n − 1) + 2·1.5.
    for (const Row& row : {Row{L"K1\nK2", 10}, Row{L"a\nb\nc", 13}, Row{L"a\n\nc", 13}, Row{L"one", 10}}) {
        auto table = NewTable();
        ASSERT_EQ(table->setTextString(9, 0, row.text), Acad::eOk);
        EXPECT_DOUBLE_EQ(table->rowHeight(9), row.height) << platform::WideToUtf8(row.text);
        // One line would need only 5.5, yet a row that has grown to 13 keeps its height.
        ASSERT_EQ(table->setTextString(9, 0, L"x"), Acad::eOk);
        EXPECT_DOUBLE_EQ(table->rowHeight(9), row.height);
    }
    // Three lines drawn centred on the cell, 1.5 text heights apart; the
    // empty middle line is skipped but keeps its place.
    auto table = NewTable();
    table->setTextString(0, 0, L"a\n\nc");
    DrawnTable drawn(*table);
    const auto texts = drawn.All<AcDbText>(CTableEntity::kTextMarker);
    ASSERT_EQ(texts.size(), 2u);
    // The text has made row 0 13 high, so its middle lies 6.5 below the corner. The line pitch is
    // 1.5 · 2.5 = 3.75, which puts the first line that far above the middle and the third that far
    // below.
    const double middle = kY - 13.0 / 2;
    EXPECT_NEAR(texts[0]->alignmentPoint().y, middle + 3.75, 1e-9);
    EXPECT_NEAR(texts[1]->alignmentPoint().y, middle - 3.75, 1e-9);
    EXPECT_DOUBLE_EQ(texts[0]->widthFactor(), 0.7);
}

TEST_F(TableEntityTest, AMergedRangeDrawsNoInnerLineAndItsTextOnce) {
    auto table = NewTable();
    ASSERT_EQ(table->mergeCells(1, 2, 3, 3), Acad::eOk);
    // Set through the range's lower cell and read back through its upper one, which works only if
    // every cell of the range receives the text.
    ASSERT_EQ(table->setTextString(2, 3, L"合并"), Acad::eOk);
    EXPECT_EQ(table->textString(1, 3), CString(L"合并"));
    DrawnTable drawn(*table);
    // The line between rows 1 and 2 runs everywhere but across column 3.
    int between = 0;
    for (AcDbLine* line : drawn.All<AcDbLine>(CTableEntity::kHorzLineMarker)) {
        // Keeps only the pieces at the bottom of row 1, two rows of 10 below the corner.
        if (std::abs(line->startPoint().y - (kY - 20)) > 1e-9) continue;
        ++between;
        // Column 3 spans kX + 60 to kX + 80; a piece lying wholly inside it would cut through the
        // merged range.
        EXPECT_FALSE(line->startPoint().x >= kX + 60 - 1e-9 && line->endPoint().x <= kX + 80 + 1e-9);
    }
    // Ten columns give ten pieces along this line, less the one inside the merged range.
    EXPECT_EQ(between, 9);
    const auto texts = drawn.All<AcDbText>(CTableEntity::kTextMarker);
    ASSERT_EQ(texts.size(), 1u);
    // The range covers rows 1 and 2, from kY - 10 to kY - 30, so its middle falls on the hidden
    // line at kY - 20.
    EXPECT_TRUE(texts[0]->alignmentPoint().isEqualTo(AcGePoint3d(kX + 70, kY - 20, 0)));
    int row = -1, column = -1;
    // The point lies in row 2, but the answer names the range's first row, 1.
    ASSERT_EQ(table->getRowColByPoint(AcGePoint3d(kX + 65, kY - 25, 0), row, column, 0.001), Acad::eOk);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 3);
    // The table ends at kX + 200, so this point is a whole unit outside, far more than the
    // tolerance of 0.001.
    EXPECT_EQ(table->getRowColByPoint(AcGePoint3d(kX + 201, kY - 25, 0), row, column, 0.001),
              Acad::eInvalidInput);
}

TEST_F(TableEntityTest, SizesCountsAndMarginsOutsideTheirLimitsAreRefused) {
    auto table = NewTable();
    // A range of one cell is no merge, and a first row behind the last is refused rather than
    // swapped.
    EXPECT_EQ(table->mergeCells(2, 2, 4, 4), Acad::eInvalidInput);
    EXPECT_EQ(table->mergeCells(5, 3, 0, 2), Acad::eInvalidInput);
    EXPECT_EQ(table->mergeCells(12, 15, 11, 14), Acad::eInvalidInput); // one cell after clamping
    EXPECT_EQ(table->setNumRows(0), Acad::eInvalidInput);
    // The limit is half the default column width, 20 / 2 = 10, and is itself excluded. For rows it
    // is 10 / 2 = 5.
    EXPECT_EQ(table->setHorzCellMargin(10), Acad::eInvalidInput);
    EXPECT_EQ(table->setHorzCellMargin(9.99), Acad::eOk);
    EXPECT_EQ(table->setVertCellMargin(5), Acad::eInvalidInput);
    EXPECT_EQ(table->setWidth(0), Acad::eInvalidInput);
    // Index 10 is the first one past ten columns. The setter refuses it, while the getter has no
    // status to return and answers 3.0.
    EXPECT_EQ(table->setColumnWidth(10, 5.0), Acad::eInvalidInput);
    EXPECT_DOUBLE_EQ(table->columnWidth(10), 3.0);
    EXPECT_EQ(table->setTextString(10, 0, L"x"), Acad::eInvalidInput);
    // Setting a count above the cap succeeds and is cut to the cap, whereas inserting past it is
    // refused and leaves the count alone.
    EXPECT_EQ(table->setNumColumns(300), Acad::eOk);
    EXPECT_EQ(table->numColumns(), 256);
    EXPECT_EQ(table->insertColumns(3, 10.0, 1), Acad::eInvalidInput); // past 256 columns
    auto tall = NewTable(1, 1);
    EXPECT_EQ(tall->setNumRows(70000), Acad::eOk);
    EXPECT_EQ(tall->numRows(), 65536);
    EXPECT_EQ(tall->insertRows(3, 10.0, 1), Acad::eInvalidInput); // past 65,536 rows
    EXPECT_EQ(tall->numRows(), 65536);
}

TEST_F(TableEntityTest, FillsAreDrawnWithoutTextAndBlankTextsAreNot) {
    auto table = NewTable(2, 2);
    // True means that the cell is filled: setting it yields one solid hatch in the drawing below,
    // and setting it back to false takes the hatch away.
    EXPECT_FALSE(table->isBackgroundColorNone(0, 0));
    ASSERT_EQ(table->setBackgroundColorNone(0, 0, true), Acad::eOk);
    EXPECT_TRUE(table->isBackgroundColorNone(0, 0));
    table->setTextString(0, 1, L"   ");
    table->setTextString(1, 0, L"");
    DrawnTable drawn(*table);
    const auto fills = drawn.All<AcDbHatch>();
    ASSERT_EQ(fills.size(), 1u);
    // Colour index 1 is what a cell's background colour starts with; no colour has been set here.
    EXPECT_EQ(fills[0]->colorIndex(), 1);
    EXPECT_STREQ(fills[0]->patternName(), L"SOLID");
    EXPECT_TRUE(drawn.All<AcDbText>().empty());
    table->setBackgroundColorNone(0, 0, false);
    DrawnTable again(*table);
    EXPECT_TRUE(again.All<AcDbHatch>().empty());
}

// Every trait the drawing pushes it pops again, the selection markers
// included: what the caller pushed is current afterwards.
TEST_F(TableEntityTest, DrawingLeavesTheStreamsTraitsAsItFoundThem) {
    // A text of two lines, a fill and the inner lines are all present, so each of these drawing
    // steps has to restore the traits it changes.
    auto table = NewTable(3, 3);
    table->setTextString(1, 1, L"a\nb");
    table->setBackgroundColorNone(2, 2, true);
    AcDbVoidPtrArray drawn;
    {
        // The inner scope ends the stream before the pieces collected in the array are deleted.
        Tarvel::CStreamExplode stream(Db(), drawn);
        stream.PushSelectionMarker(77);
        stream.PushColorIndex(5);
        stream.PushLinetypeScale(2.5);
        ASSERT_EQ(table->Draw(&stream), Acad::eOk);
        EXPECT_EQ(stream.GetSelectionMarker(), 77);
        EXPECT_EQ(stream.GetColorIndex(), 5);
        EXPECT_DOUBLE_EQ(stream.GetLinetypeScale(), 2.5);
    }
    TablePub::DeleteAcDbObjectPtrArray(drawn);
}

TEST_F(TableEntityTest, MarkersDecodeToKindColumnAndRow) {
    struct Row {
        int kind, row, column;
    };
    // Row 65535 and column 255 are the last indices of a table at its caps and fill their 16 and 8
    // bits completely. For kind 4, row 1234 and column 17 the marker is ((4 · 256 + 17) · 65536) +
    // 1234 = 68,224,210.
    for (const Row& r : {Row{1, 0, 0}, Row{2, 65535, 255}, Row{4, 1234, 17}, Row{0, 0, 0}}) {
        const int marker = CTableEntity::MakeMarker(r.kind, r.row, r.column);
        EXPECT_EQ(CTableEntity::MarkerKindOf(marker), r.kind);
        EXPECT_EQ(CTableEntity::MarkerRowOf(marker), r.row);
        EXPECT_EQ(CTableEntity::MarkerColumnOf(marker), r.column);
    }
    auto table = NewTable();
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    // The cell is empty, yet its text marker still snaps to the place where a text would be
    // inserted.
    const int text = CTableEntity::MakeMarker(CTableEntity::kTextMarker, 0, 0);
    ASSERT_EQ(table->getOsnapPoints(AcDb::kOsModeIns, text, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(kX + 10, kY - 5, 0)));
    // Emptied so that the count below covers the second call alone: the two ends of one line
    // piece.
    snaps.setLogicalLength(0);
    const int bottom = CTableEntity::MakeMarker(CTableEntity::kHorzLineMarker, 0, 0);
    ASSERT_EQ(table->getOsnapPoints(AcDb::kOsModeEnd, bottom, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps,
                                    ids),
              Acad::eOk);
    EXPECT_EQ(snaps.length(), 2);
}

// A merged range that crosses the new range only along an edge, away from
// its corners, is taken in whole.
TEST_F(TableEntityTest, MergingAbsorbsARangeThatCrossesOnlyAnEdge) {
    auto table = NewTable();
    // This range fills row 2 from column 0 to 5. The next covers rows 1 to 3 and columns 2 to 3,
    // so its four corners lie in rows 1 and 3, and testing corners alone would miss the overlap.
    ASSERT_EQ(table->mergeCells(2, 2, 0, 5), Acad::eOk);
    ASSERT_EQ(table->mergeCells(1, 3, 2, 3), Acad::eOk);
    // The union takes its rows from the new range and its columns from the old one, so all
    // eighteen cells must report rows 1 to 3 and columns 0 to 5.
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 5; ++c) {
            int r1 = -1, r2 = -1, c1 = -1, c2 = -1;
            EXPECT_TRUE(table->isMergedCell(r, c, &r1, &r2, &c1, &c2));
            EXPECT_EQ(r1, 1);
            EXPECT_EQ(r2, 3);
            EXPECT_EQ(c1, 0) << r << "," << c;
            EXPECT_EQ(c2, 5) << r << "," << c;
        }
    ASSERT_EQ(table->unmergeCells(2, 2, 2, 3), Acad::eOk); // widened to the whole range again
    // Neither cell was in the requested block of row 2, columns 2 to 3; they come free because the
    // whole range is dissolved.
    EXPECT_FALSE(table->isMergedCell(2, 0));
    EXPECT_FALSE(table->isMergedCell(3, 5));
}

TEST_F(TableEntityTest, RowAndColumnEditsKeepTheRangesInStep) {
    auto table = NewTable();
    table->mergeCells(3, 5, 1, 1);
    ASSERT_EQ(table->insertRows(4, 7.0, 2), Acad::eOk); // inside the range: it grows
    EXPECT_EQ(table->numRows(), 12);
    EXPECT_DOUBLE_EQ(table->rowHeight(4), 7.0);
    int r1 = -1, r2 = -1;
    EXPECT_TRUE(table->isMergedCell(4, 1, &r1, &r2));
    // The range held rows 3 to 5; two more rows inside it move its end to 7. Column 2, outside the
    // range, must stay unmerged in the new rows.
    EXPECT_EQ(r1, 3);
    EXPECT_EQ(r2, 7);
    EXPECT_FALSE(table->isMergedCell(4, 2));
    // Rows 6, 7 and 8 go. The range loses the first two of them and shrinks from 3 to 7 back to 3
    // to 5.
    ASSERT_EQ(table->deleteRows(6, 3), Acad::eOk);
    EXPECT_TRUE(table->isMergedCell(3, 1, &r1, &r2));
    EXPECT_EQ(r1, 3);
    EXPECT_EQ(r2, 5);
    // A column put in front shifts the range sideways from column 1 to 2 without widening it.
    ASSERT_EQ(table->insertColumns(0, 12.0, 1), Acad::eOk);
    EXPECT_EQ(table->numColumns(), 11);
    int c1 = -1, c2 = -1;
    EXPECT_TRUE(table->isMergedCell(4, 2, nullptr, nullptr, &c1, &c2));
    EXPECT_EQ(c1, 2);
    EXPECT_EQ(c2, 2);
    // Every cell of a range names the range it is in.
    const auto bounds = Bounds(*table);
    for (int r = 0; r < table->numRows(); ++r)
        for (int c = 0; c < table->numColumns(); ++c) {
            const auto& b = bounds[static_cast<size_t>(c + r * table->numColumns())];
            EXPECT_TRUE(b[0] <= r && r <= b[1] && b[2] <= c && c <= b[3]) << r << "," << c;
            // The range's top-left cell must hold the same bounds as this one. That catches an
            // edit that shifts the bounds in some cells of a range and not in others.
            EXPECT_EQ(bounds[static_cast<size_t>(b[2] + b[0] * table->numColumns())], b) << r << "," << c;
        }
}

TEST_F(TableEntityTest, DeletingPastTheEndStopsAtTheLastRowOrColumn) {
    auto table = NewTable();
    // Five rows are asked for but only 8 and 9 exist, so two go and eight remain, 80 high. The
    // column call likewise removes 7 to 9.
    ASSERT_EQ(table->deleteRows(8, 5), Acad::eOk);
    EXPECT_EQ(table->numRows(), 8);
    ASSERT_EQ(table->deleteColumns(7, 50), Acad::eOk);
    EXPECT_EQ(table->numColumns(), 7);
    EXPECT_DOUBLE_EQ(table->height(), 80);
    // With eight rows left, index 8 is already past the end. A start outside the table is refused,
    // unlike a count that is too large.
    EXPECT_EQ(table->deleteRows(8, 1), Acad::eInvalidInput);
    EXPECT_EQ(table->deleteRows(-1, 1), Acad::eInvalidInput);
    EXPECT_EQ(table->deleteColumns(0, 0), Acad::eInvalidInput);
}

TEST_F(TableEntityTest, ExplodingGivesTheHostEntitiesOfTheDrawing) {
    auto table = NewTable(2, 3);
    table->setTextString(0, 0, L"A");
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(table->explode(pieces), Acad::eOk);
    int lines = 0, texts = 0, borders = 0;
    for (int i = 0; i < pieces.length(); ++i) {
        auto* entity = static_cast<AcDbEntity*>(pieces[i]);
        // Each cast gives null for another entity type, so every piece adds one to at most one of
        // the three counts.
        lines += AcDbLine::cast(entity) != nullptr;
        texts += AcDbText::cast(entity) != nullptr;
        borders += AcDbPolyline::cast(entity) != nullptr;
    }
    // Two rows and three columns leave one inner horizontal line in three pieces and two inner
    // vertical lines in two pieces each.
    EXPECT_EQ(lines, 3 + 2 * 2);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(borders, 1);
    // Exploding hands new entities to the caller, who has to delete them.
    TablePub::DeleteAcDbObjectPtrArray(pieces);
}

TEST_F(TableEntityTest, ExplodingLeavesNoBlockBehindInTheDrawing) {
    // Counts the records of the block table. The caller owns the iterator and must delete it, and
    // the table is closed again so that a later explode can open it for writing.
    const auto blocks = [this] {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableIterator* it = nullptr;
        table->newIterator(it);
        int count = 0;
        for (; !it->done(); it->step()) ++count;
        delete it;
        table->close();
        return count;
    };
    const int before = blocks();
    auto table = NewTable(3, 4);
    table->setTextString(1, 1, L"K0+020");
    // The second round shows that exploding leaves the table able to explode again, and that the
    // block count does not creep up.
    for (int round = 0; round < 2; ++round) {
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(table->explode(pieces), Acad::eOk);
        // More than one piece means that the single block reference has itself been taken apart.
        EXPECT_GT(pieces.length(), 1);
        TablePub::DeleteAcDbObjectPtrArray(pieces);
        EXPECT_EQ(blocks(), before) << "round " << round;
    }
}

TEST_F(TableEntityTest, ATableKeepsEveryCellBoundAndStyleThroughADxfSaveAndReopen) {
    auto table = NewTable(4, 5);
    table->mergeCells(0, 1, 0, 1);
    table->mergeCells(2, 3, 4, 4);
    // The values from here on differ from a new cell's defaults, for example height 3.5 against
    // 2.5, so a field lost in filing cannot pass as a default.
    table->setTextString(0, 0, L"桩号\n(m)");
    table->setTextString(2, 2, L"K1+020.000");
    table->setTextAlign(2, 2, CTableCell::kRight);
    table->setBackgroundColorNone(3, 0, true);
    AcCmColor blue;
    blue.setColorIndex(5);
    table->setBackgroundColor(3, 0, blue);
    table->setIsHeader(0, 2, true);
    table->setTextHeight(1, 3, 3.5);
    CCurveDisplay lines[4];
    const wchar_t* types[] = {L"Continuous", L"HIDDEN", L"CENTER", L"DASHED"};
    // Each line style gets its own colour, linetype, weight and scale, so styles filed in the
    // wrong order would show.
    for (int i = 0; i < 4; ++i) {
        lines[i].m_color.setColorIndex(static_cast<Adesk::UInt16>(i + 1));
        lines[i].m_lineType = types[i];
        lines[i].m_lineWeight = 13 + i;
        lines[i].m_lineTypeScale = 0.5 + i;
    }
    table->setBorderLn(lines[0]);
    table->setHeaderLn(lines[1]);
    table->setDataHorzLn(lines[2]);
    table->setDataVertLn(lines[3]);
    const auto bounds = Bounds(*table);
    // Kept for the comparison, since release() gives the original to the database.
    const CTableEntity copy(*table);
    const AcDbObjectId id = AddToModelSpace(table.release());

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);
    // Made without the default drawing contents, because the DXF text brings its own.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&reopened, text.data(), text.size()), Acad::eOk);
    AcDbObjectId again;
    // Object ids belong to one database, but the handle is stored in the file, so it finds the
    // same table in the reopened drawing.
    ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
    CTableEntity* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, again, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(Bounds(*back), bounds);
    EXPECT_TRUE(back->position().isEqualTo(AcGePoint3d(kX, kY, 0)));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(back->textString(r, c), copy.textString(r, c));
            EXPECT_DOUBLE_EQ(back->rowHeight(r), copy.rowHeight(r));
            EXPECT_DOUBLE_EQ(back->textHeight(r, c), copy.textHeight(r, c));
            EXPECT_EQ(back->isBackgroundColorNone(r, c), copy.isBackgroundColorNone(r, c));
            EXPECT_EQ(back->backgroundColor(r, c).color(), copy.backgroundColor(r, c).color());
            EXPECT_EQ(back->isHeader(r, c), copy.isHeader(r, c));
            CTableCell::TextAlign a = CTableCell::kCenter, b = CTableCell::kCenter;
            back->getTextAlign(r, c, a);
            copy.getTextAlign(r, c, b);
            EXPECT_EQ(a, b);
        }
    EXPECT_TRUE(back->borderLn() == copy.borderLn());
    EXPECT_TRUE(back->headerLn() == copy.headerLn());
    EXPECT_TRUE(back->dataHorzLn() == copy.dataHorzLn());
    EXPECT_TRUE(back->dataVertLn() == copy.dataVertLn());
    back->close();
}

// The root's fields, then a version and what follows it.
class TableRecord {
public:
    explicit TableRecord(AcDbDatabase* db) : m_out(db, AcDb::kFileFiler), m_in(db, AcDb::kFileFiler) {
        // Calls the root's method by its qualified name, so only the root's fields are written and
        // the test can add the table's own part, damaged or whole.
        CTableEntity source(1, 1);
        EXPECT_EQ(source.Tarvel::CDbEntity::dwgOutFields(&m_out), Acad::eOk);
    }
    AcDbDwgFiler& Out() { return m_out; }
    Acad::ErrorStatus ReadInto(CTableEntity& target) {
        // Handed over only now, when the test has finished writing the record.
        m_in.setBuffer(m_out.buffer(), m_out.size());
        return target.dwgInFields(&m_in);
    }

private:
    AcDbMemoryDwgFiler m_out, m_in;
};

TEST_F(TableEntityTest, DamagedOrNewerRecordsAreRefusedAndTheTableKept) {
    struct Row {
        const char* what;
        Adesk::UInt32 version;
        Adesk::Int32 rows, columns;
        Adesk::Int32 lastRow; // of the one cell written
        Acad::ErrorStatus expected;
    };
    // Each bad row spoils one value of the whole record at the end. A billion rows fail at the
    // cap; 60,000 stay under 65,536, but the record holds nowhere near that many heights.
    const Row rows[] = {
        {"a newer version", 2, 1, 1, 0, Acad::eMakeMeProxy},
        {"a billion rows", 1, 1000000000, 1, 0, Acad::eInvalidInput},
        {"more rows than the data", 1, 60000, 1, 0, Acad::eInvalidInput},
        {"negative columns", 1, 1, -3, 0, Acad::eInvalidInput},
        {"a range out of the grid", 1, 1, 1, 7, Acad::eInvalidInput},
        {"a whole cell", 1, 1, 1, 0, Acad::eOk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TableRecord record(Db());
        AcDbDwgFiler& out = record.Out();
        // The fields must follow the table's filing order exactly. One out of place would shift
        // those behind it, and a case could then fail for the wrong reason.
        out.writeUInt32(row.version);
        out.writePoint3d(AcGePoint3d(kX, kY, 0));
        for (double v : {20.0, 10.0, 1.5, 1.5}) out.writeDouble(v);
        out.writeHardPointerId(AcDbHardPointerId());
        // The count may claim any number of rows, but a single height follows it; the column count
        // is treated the same way.
        out.writeInt32(row.rows);
        out.writeDouble(10.0);
        out.writeInt32(row.columns);
        out.writeDouble(20.0);
        out.writeString(L"cell");
        out.writeDouble(2.5);
        out.writeUInt32(AcCmColor().color());
        out.writeHardPointerId(AcDbHardPointerId());
        out.writeBool(false);
        out.writeUInt32(AcCmColor().color());
        out.writeInt32(0);
        out.writeBool(false);
        // First row, last row, first column, last column. A last row of 7 leaves the grid of one
        // row, while 0 makes an ordinary single cell.
        for (Adesk::Int32 bound : {0, row.lastRow, 0, 0}) out.writeInt32(bound);
        for (int i = 0; i < 4; ++i) {
            out.writeUInt32(AcCmColor().color());
            out.writeString(L"Continuous");
            out.writeInt32(-3);
            out.writeDouble(1.0);
        }
        CTableEntity target(3, 3);
        EXPECT_EQ(record.ReadInto(target), row.expected);
        // The target starts as 3 by 3, so a refused record must leave 3 in both directions and the
        // accepted one must give 1.
        const int expectedRows = row.expected == Acad::eOk ? 1 : 3;
        EXPECT_EQ(target.numRows(), expectedRows);
        EXPECT_EQ(target.numColumns(), expectedRows);
    }
}

} // namespace
