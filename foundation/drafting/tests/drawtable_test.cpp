// Tables drawn as lines and texts: filling from lists and lines, widths,
// alignments, special blocks breaking the grid, corners and single lines.
#include "drafting_test.h"
#include "testkit/entities.h"

#include "drafting/drawtable.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

using draftingtest::DraftingTest;

namespace {

constexpr double kTol = 1e-6;

struct Segment {
    double x1, y1, x2, y2;
    // Start at the smaller end so that the order of drawing does not matter.
    Segment Normalised() const {
        if (std::tie(x1, y1) <= std::tie(x2, y2)) return *this;
        return {x2, y2, x1, y1};
    }
    bool Near(const Segment& o) const {
        return std::fabs(x1 - o.x1) < kTol && std::fabs(y1 - o.y1) < kTol && std::fabs(x2 - o.x2) < kTol &&
               std::fabs(y2 - o.y2) < kTol;
    }
};

struct TextInfo {
    std::wstring text;
    double x, y, height;
    int hmode, vmode;
    std::wstring layer;
};

class DrawTableTest : public DraftingTest {
protected:
    bool LoadModule() const override { return false; }

    std::vector<AcDbObjectId> ModelSpace() { return suitetest::Entities(Db()); }

    std::vector<Segment> Lines() {
        std::vector<Segment> lines;
        for (const AcDbObjectId& id : ModelSpace()) {
            AcDbLine* line = nullptr;
            if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d a = line->startPoint(), b = line->endPoint();
            lines.push_back(Segment{a.x, a.y, b.x, b.y}.Normalised());
            line->close();
        }
        return lines;
    }

    std::vector<TextInfo> Texts() {
        std::vector<TextInfo> texts;
        for (const AcDbObjectId& id : ModelSpace()) {
            AcDbText* text = nullptr;
            if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d p =
                text->horizontalMode() == AcDb::kTextLeft && text->verticalMode() == AcDb::kTextBase
                    ? text->position()
                    : text->alignmentPoint();
            texts.push_back({text->textStringConst(), p.x, p.y, text->height(),
                             static_cast<int>(text->horizontalMode()), static_cast<int>(text->verticalMode()),
                             text->layer().GetString()});
            text->close();
        }
        return texts;
    }

    const TextInfo* FindText(const std::vector<TextInfo>& texts, const std::wstring& s) {
        for (const auto& t : texts)
            if (t.text == s) return &t;
        return nullptr;
    }

    // A table of `rows` lines of `cols` cells ("r.c"), every column 10 wide
    // and every row 4 high.
    void FillGrid(DrawTableInCAD& table, int rows, int cols) {
        CArray<C1Line, C1Line&> lines;
        for (int r = 0; r < rows; ++r) {
            C1Line line;
            for (int c = 0; c < cols; ++c) {
                CString cell;
                cell.Format(L"%d.%d", r, c);
                line.Add(cell);
            }
            lines.Add(line);
        }
        table.SetBodyData(lines);
        resbuf* widths = nullptr;
        for (int c = 0; c < cols; ++c) {
            resbuf* rb = acutNewRb(RTREAL);
            rb->resval.rreal = 10;
            rb->rbnext = widths;
            widths = rb;
        }
        table.SetBodyColWidthTable(widths);
        acutRelRb(widths);
    }

    // Whether the drawing's lines are exactly the expected ones.
    void ExpectLines(std::vector<Segment> expected) {
        std::vector<Segment> lines = Lines();
        EXPECT_EQ(lines.size(), expected.size());
        for (auto& e : expected) {
            e = e.Normalised();
            auto it = std::find_if(lines.begin(), lines.end(), [&](const Segment& s) { return s.Near(e); });
            EXPECT_NE(it, lines.end())
                << "missing line " << e.x1 << "," << e.y1 << " - " << e.x2 << "," << e.y2;
            if (it != lines.end()) lines.erase(it);
        }
        for (const auto& s : lines)
            ADD_FAILURE() << "unexpected line " << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
    }

    static void Anchor(DrawTableInCAD& table, double x, double y) {
        const double p[3] = {x, y, 0};
        table.SetBodyDrawPt(p);
    }
};

TEST_F(DrawTableTest, ListRowsBecomeCellsAndWidthsFollowTheWidestText) {
    // ("名称" 12 2.5) then a row of three numbers, which arrives as a point.
    const double point[3] = {1, 2.25, -3};
    resbuf* list =
        acutBuildList(RTLB, RTLB, RTSTR, L"名称", RTSHORT, 12, RTREAL, 2.5, RTLE, RT3DPOINT, point, RTLE, 0);
    ASSERT_NE(list, nullptr);
    DrawTableInCAD table;
    table.SetBodyData(list);
    acutRelRb(list);
    EXPECT_EQ(table.GetRowCount(), 3);
    EXPECT_EQ(table.GetColCount(), 4);

    // Widths: the widest text at 1.5 with the suite's factor 0.7, plus 2.
    const double latin = 0.8 * 1.5 * 0.7, cjk = 1.5 * 0.7;
    const double expected[] = {0, std::max(2 * cjk, 5 * latin) + 2, std::max(2 * latin, 5 * latin) + 2,
                               std::max(5 * latin, 6 * latin) + 2};
    CArray<double, double> widths;
    ASSERT_TRUE(table.GetBodyColWidthTable(widths));
    ASSERT_EQ(widths.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(widths[i], expected[i], kTol) << i;

    Anchor(table, 0, 0);
    table.DrawTableBodyInCAD(true);
    auto texts = Texts();
    for (const wchar_t* cell : {L"名称", L"12", L"2.500", L"1.000", L"2.250", L"-3.000"})
        EXPECT_NE(FindText(texts, cell), nullptr) << platform::WideToUtf8(cell);
    EXPECT_EQ(texts.size(), 6u);
}

TEST_F(DrawTableTest, BodyLineCountFixesTheRows) {
    struct Row {
        int lineCount;
        int dataLines;
        size_t rowLines; // horizontal grid lines drawn
        size_t texts;
    };
    const Row rows[] = {
        {5, 2, 6, 2}, // five rows, three of them empty
        {1, 3, 2, 1}, // lines beyond the rows are left out
        {-1, 3, 4, 3},
    };
    for (const Row& r : rows) {
        acDocManager->closeAll();
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        DrawTableInCAD table;
        table.SetBodyLineCount(r.lineCount);
        FillGrid(table, r.dataLines, 1);
        Anchor(table, 0, 0);
        table.DrawTableBodyInCAD(true);
        size_t horizontal = 0;
        for (const auto& s : Lines())
            if (std::fabs(s.y1 - s.y2) < kTol) ++horizontal;
        EXPECT_EQ(horizontal, r.rowLines) << r.lineCount;
        EXPECT_EQ(Texts().size(), r.texts) << r.lineCount;
    }
}

TEST_F(DrawTableTest, CellTextsSitByTheirColumnAlignment) {
    struct Row {
        const wchar_t* code;
        bool fromTop;
        double x, y;
        int hmode, vmode;
    };
    // One row 4 high, one column 10 wide, anchored at (100, 50); X and Y offsets 1.
    const Row rows[] = {
        {L"LB", true, 101, 47, AcDb::kTextLeft, AcDb::kTextBase},
        {L"LM", true, 101, 48, AcDb::kTextLeft, AcDb::kTextVertMid},
        {L"mm", true, 105, 48, AcDb::kTextCenter, AcDb::kTextVertMid},
        {L"RM", true, 109, 48, AcDb::kTextRight, AcDb::kTextVertMid},
        {L"LB", false, 101, 51, AcDb::kTextLeft, AcDb::kTextBase},
        {L"RM", false, 109, 52, AcDb::kTextRight, AcDb::kTextVertMid},
    };
    for (const Row& r : rows) {
        acDocManager->closeAll();
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        DrawTableInCAD table;
        table.SetTextWidthFactor(0.9);
        FillGrid(table, 1, 1);
        resbuf* codes = acutBuildList(RTLB, RTSTR, r.code, RTLE, 0);
        EXPECT_TRUE(table.SetColAlign(codes));
        acutRelRb(codes);
        Anchor(table, 100, 50);
        table.DrawTableBodyInCAD(r.fromTop);
        auto texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << platform::WideToUtf8(r.code);
        EXPECT_NEAR(texts[0].x, r.x, kTol) << platform::WideToUtf8(r.code);
        EXPECT_NEAR(texts[0].y, r.y, kTol) << platform::WideToUtf8(r.code);
        EXPECT_EQ(texts[0].hmode, r.hmode);
        EXPECT_EQ(texts[0].vmode, r.vmode);
        EXPECT_NEAR(texts[0].height, 1.5, kTol);
        AcDbText* text = nullptr;
        ASSERT_EQ(acdbOpenObject(text, ModelSpace().back(), AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(text->widthFactor(), 0.9, kTol);
        text->close();
    }
}

TEST_F(DrawTableTest, VerticalBlockBreaksTheLinesItCrosses) {
    // 4 rows of 4, 5 columns of 10; block from row line 1 to 3, column line 1 to 4.
    DrawTableInCAD table;
    FillGrid(table, 4, 5);
    resbuf* blocks =
        acutBuildList(RTLB, RTSHORT, 1, RTSHORT, 1, RTSTR, L"路", RTSHORT, 3, RTSHORT, 4, RTLE, 0);
    table.SetSpecBlock(blocks);
    acutRelRb(blocks);
    table.SetBodyTextHigh(-1); // cells at 0.4 of the row height
    Anchor(table, 0, 0);
    table.DrawTableBodyInCAD(true);

    std::vector<Segment> expected;
    for (int i : {0, 1, 3, 4})
        expected.push_back({0, -4.0 * i, 50, -4.0 * i});
    expected.push_back({0, -8, 10, -8});
    expected.push_back({40, -8, 50, -8});
    for (int i : {0, 1, 4, 5})
        expected.push_back({10.0 * i, 0, 10.0 * i, -16});
    for (int i : {2, 3}) {
        expected.push_back({10.0 * i, 0, 10.0 * i, -4});
        expected.push_back({10.0 * i, -12, 10.0 * i, -16});
    }
    ExpectLines(expected);

    auto texts = Texts();
    const TextInfo* ch = FindText(texts, L"路");
    ASSERT_NE(ch, nullptr);
    EXPECT_NEAR(ch->x, 25, kTol); // the block is 30 wide from x 10
    EXPECT_NEAR(ch->y, -8, kTol); // and 8 high from y -4
    EXPECT_NEAR(ch->height, 15, kTol);
    EXPECT_EQ(ch->hmode, AcDb::kTextCenter);
    EXPECT_EQ(ch->vmode, AcDb::kTextVertMid);
    const TextInfo* cell = FindText(texts, L"0.0");
    ASSERT_NE(cell, nullptr);
    EXPECT_NEAR(cell->height, 1.6, kTol);
}

TEST_F(DrawTableTest, BlocksSideBySideLeaveNoPieceInside) {
    // 3 rows, 4 columns; two blocks over rows 1..3 (row lines 0 to 3) side by side.
    DrawTableInCAD table;
    FillGrid(table, 3, 4);
    resbuf* blocks =
        acutBuildList(RTLB, RTLB, RTSHORT, 0, RTSHORT, 0, RTSTR, L"甲", RTSHORT, 3, RTSHORT, 2, RTLE, RTLB,
                      RTSHORT, 0, RTSHORT, 2, RTSTR, L"乙", RTSHORT, 3, RTSHORT, 4, RTLE, RTLE, 0);
    table.SetSpecBlock(blocks);
    acutRelRb(blocks);
    Anchor(table, 0, 0);
    table.DrawTableBodyInCAD(true);
    ExpectLines({{0, 0, 40, 0}, {0, -12, 40, -12}, {0, 0, 0, -12}, {20, 0, 20, -12}, {40, 0, 40, -12}});
}

TEST_F(DrawTableTest, HorizontalBlockTextIsFittedOrWrapped) {
    struct Row {
        double lineDistance, textHeight, westernHeight;
        std::vector<std::wstring> pieces;
        std::vector<double> heights;
    };
    // Block of two columns (20 wide) and two rows (8 high); X offset 1.
    // Fitted: 3 Latin characters at h are 3 * 0.8 * 0.7 * h wide, plus 2
    // reaching 20 first at h = 10.72. Wrapped at height 2 (1.12 a
    // character): 16 characters fit in 18, the 17th overflows and ends the
    // piece; the empty line between the breaks vanishes.
    const Row rows[] = {
        {-1, -1, -1, {L"ABC"}, {10.72}},
        {-1, -1, 3, {L"ABC"}, {3}},     // held at the western height: the search cannot reach
        {3, -1, -1, {L"ABC"}, {10.72}}, // only one wrapping setting: fitted
        {3, 2, -1, {L"ABCDEFGHIJKLMNOPQ", L"R", L"ST"}, {2, 2, 2}},
    };
    for (const Row& r : rows) {
        acDocManager->closeAll();
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        DrawTableInCAD table;
        FillGrid(table, 2, 2);
        table.SetBodyHTextVDist(r.lineDistance);
        table.SetBodyHTextHigh(r.textHeight);
        table.SetBodyTextEHigh(r.westernHeight);
        bool wrapped = r.pieces.size() > 1;
        const wchar_t* text = wrapped ? L"ABCDEFGHIJKLMNOPQR\r\n\r\nST\r\n" : L"ABC";
        resbuf* blocks =
            acutBuildList(RTSHORT, 0, RTSHORT, 0, RTSTR, text, RTSHORT, 2, RTSHORT, 2, RTSHORT, 0, 0);
        table.SetSpecBlock(blocks);
        acutRelRb(blocks);
        Anchor(table, 0, 0);
        table.DrawTableBodyInCAD(true);
        std::vector<TextInfo> found;
        for (const auto& t : Texts())
            if (t.text.find_first_of(L"ABCDEFGHIJKLMNOPQRST") == 0) found.push_back(t);
        ASSERT_EQ(found.size(), r.heights.size());
        if (!wrapped) {
            EXPECT_EQ(found[0].text, L"ABC");
            EXPECT_NEAR(found[0].height, r.heights[0], kTol);
            EXPECT_NEAR(found[0].x, 10, kTol);
            EXPECT_NEAR(found[0].y, -4, kTol);
            EXPECT_EQ(found[0].hmode, AcDb::kTextCenter);
            continue;
        }
        // Pieces from the top, left-aligned at X offset 1, the first two
        // line distances down.
        std::sort(found.begin(), found.end(), [](const TextInfo& a, const TextInfo& b) { return a.y > b.y; });
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].text, r.pieces[i]);
            EXPECT_NEAR(found[i].x, 1, kTol);
            EXPECT_NEAR(found[i].y, -6.0 - 3.0 * i, kTol);
            EXPECT_EQ(found[i].vmode, AcDb::kTextTop);
        }
    }
}

TEST_F(DrawTableTest, ColumnAlignmentCodesAreChecked) {
    DrawTableInCAD table;
    FillGrid(table, 1, 3);
    resbuf* codes = acutBuildList(RTLB, RTSTR, L"rm", RTSTR, L"XX", RTSTR, L"MM", RTLE, 0);
    EXPECT_FALSE(table.SetColAlign(codes));
    acutRelRb(codes);
    EXPECT_NE(Printed().find(L"第 1 个为无效对齐方式!"), std::wstring::npos);
    resbuf* got = table.GetColAlign();
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got->resval.rstring, L"RM");
    EXPECT_STREQ(got->rbnext->resval.rstring, L"LB");
    acutRelRb(got);

    // Too short a list fails at the first column without a code; a list
    // end stops it early with success.
    resbuf* shortList = acutBuildList(RTSTR, L"MM", 0);
    EXPECT_FALSE(table.SetColAlign(shortList));
    acutRelRb(shortList);
    EXPECT_NE(Printed().find(L"第 1 个为无效对齐方式!"), std::wstring::npos);
    resbuf* early = acutBuildList(RTLB, RTSTR, L"LM", RTLE, 0);
    EXPECT_TRUE(table.SetColAlign(early));
    acutRelRb(early);

    // From text: an empty code is "LM"; an unknown one shows a message box.
    CStringArray array;
    array.Add(L"");
    array.Add(L"MM");
    EXPECT_TRUE(table.SetColAlign(array));
    got = table.GetColAlign();
    EXPECT_STREQ(got->resval.rstring, L"LM");
    EXPECT_STREQ(got->rbnext->resval.rstring, L"MM");
    EXPECT_STREQ(got->rbnext->rbnext->resval.rstring, L"LB");
    acutRelRb(got);
    array.Add(L"??");
    platform::Interaction::Instance().Push(L"OK");
    EXPECT_FALSE(table.SetColAlign(array));
    bool shown = false;
    for (const auto& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"第 2 个为无效对齐方式!") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

TEST_F(DrawTableTest, WidthAndHeightTablesRoundTrip) {
    DrawTableInCAD table;
    EXPECT_EQ(table.GetBodyColWidthTable(), nullptr);
    CArray<double, double> none;
    EXPECT_FALSE(table.SetBodyColWidthTable(none));
    FillGrid(table, 2, 3);
    resbuf* list = table.GetBodyColWidthTable();
    ASSERT_NE(list, nullptr);
    EXPECT_DOUBLE_EQ(list->resval.rreal, 0.0);
    // Written back, the list lands from entry 1 on: 0, 0, 10, 10.
    table.SetBodyColWidthTable(list);
    acutRelRb(list);
    double width = -1;
    EXPECT_TRUE(table.GetBodyColWidthTable(1, width));
    EXPECT_DOUBLE_EQ(width, 0.0);
    EXPECT_TRUE(table.GetBodyColWidthTable(3, width));
    EXPECT_DOUBLE_EQ(width, 10.0);
    EXPECT_FALSE(table.GetBodyColWidthTable(4, width));
    EXPECT_NEAR(table.GetTotalWidth(), 20, kTol);

    EXPECT_TRUE(table.SetBodyColWidthTable(1, 7.5));
    EXPECT_FALSE(table.SetBodyColWidthTable(-1, 7.5));
    EXPECT_NEAR(table.GetTotalWidth(), 27.5, kTol);

    // Heights: absolute values, other elements skipped, the table never grows.
    resbuf* heights = acutBuildList(RTSTR, L"x", RTREAL, -6.0, RTSHORT, 5, RTREAL, 9.0, 0);
    table.SetBodyRowHighTable(heights);
    acutRelRb(heights);
    resbuf* got = table.GetBodyRowHighTable();
    std::vector<double> values;
    for (resbuf* rb = got; rb; rb = rb->rbnext)
        values.push_back(rb->resval.rreal);
    acutRelRb(got);
    EXPECT_EQ(values, (std::vector<double>{0, 6, 5}));
    EXPECT_NEAR(table.GetTotalHeight(), 11, kTol);

    EXPECT_DOUBLE_EQ(table.SetBodyTextCESca(1.7), 1.0);
    EXPECT_DOUBLE_EQ(table.SetBodyTextCESca(-0.2), 0.0);
}

TEST_F(DrawTableTest, CornersAndSingleLinesAfterDrawing) {
    DrawTableInCAD table;
    FillGrid(table, 3, 3); // 30 wide, 12 high
    double p[3];
    EXPECT_FALSE(table.GetBodyRT(p));
    EXPECT_FALSE(table.DrawXLine(0, true));
    Anchor(table, 0, 0);
    table.DrawTableBodyInCAD(true);
    struct Corner {
        bool (DrawTableInCAD::*get)(double[3]) const;
        double x, y;
    };
    const Corner corners[] = {{&DrawTableInCAD::GetBodyLT, 0, 0},
                              {&DrawTableInCAD::GetBodyLB, 0, -12},
                              {&DrawTableInCAD::GetBodyRT, 30, 0},
                              {&DrawTableInCAD::GetBodyRB, 30, -12}};
    for (const Corner& c : corners) {
        ASSERT_TRUE((table.*c.get)(p));
        EXPECT_NEAR(p[0], c.x, kTol);
        EXPECT_NEAR(p[1], c.y, kTol);
        EXPECT_NEAR(p[2], 0, kTol);
    }

    size_t before = Lines().size();
    EXPECT_TRUE(table.DrawXLine(-2, true)); // line 0
    EXPECT_TRUE(table.DrawXLine(4, true));  // one past the real count: line 3
    EXPECT_FALSE(table.DrawXLine(5, true));
    EXPECT_TRUE(table.DrawYLine(2, true));
    EXPECT_FALSE(table.DrawYLine(5, true));
    auto lines = Lines();
    ASSERT_EQ(lines.size(), before + 3);
    std::vector<Segment> added(lines.end() - 3, lines.end());
    EXPECT_TRUE(added[0].Near(Segment{0, 0, 30, 0}));
    EXPECT_TRUE(added[1].Near(Segment{0, -12, 30, -12}));
    EXPECT_TRUE(added[2].Near(Segment{20, -12, 20, 0}.Normalised()));
}

TEST_F(DrawTableTest, DrawnFromTheBottomAndOnItsLayer) {
    DrawTableInCAD table;
    table.SetBodyLayerName(L"表格");
    table.SetDrawLine(false);
    FillGrid(table, 2, 1);
    Anchor(table, 5, 5);
    table.DrawTableBodyInCAD(false);
    EXPECT_TRUE(Lines().empty());
    double p[3];
    ASSERT_TRUE(table.GetBodyLT(p));
    EXPECT_NEAR(p[1], 13, kTol);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    // Body line 0 is the row at the anchor edge: the bottom one.
    const TextInfo* first = FindText(texts, L"0.0");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->y, 6, kTol);
    for (const auto& t : texts)
        EXPECT_EQ(t.layer, L"表格");

    DrawTableInCAD empty;
    Anchor(empty, 0, 0);
    size_t count = ModelSpace().size();
    empty.DrawTableBodyInCAD(true);
    EXPECT_EQ(ModelSpace().size(), count);
    EXPECT_FALSE(empty.GetBodyLT(p));
}

} // namespace
