// The sheet edge marks: the stake mark's span and its stake code, the break
// symbol's vertices and the road width labels' numbers.
#include "planworks/sheets/cutstyle.h"

#include "plantest.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"

#include "db/dbents.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using plantest::P;

// Builds the edge at (x, 0) with the distances of the road edges from the axis. Distances are
// positive on both sides, as the list they stand in tells the side, and the tests give them from
// the inside out.
planworks::CutStakeDraw SheetEdge(double x, const std::vector<double>& left, const std::vector<double>& right) {
    planworks::CutStakeDraw edge;
    edge.m_dStake = x;
    edge.m_ptStake = P(x, 0);
    for (const double d : left) {
        // The null id goes with a bare distance, so no road edge has to be drawn for these tests.
        RoadEnt e{AcDbObjectId(), d};
        edge.m_Road.m_LRoadEnt.Add(e);
    }
    for (const double d : right) {
        RoadEnt e{AcDbObjectId(), d};
        edge.m_Road.m_RRoadEnt.Add(e);
    }
    return edge;
}

// The entities of the region form, owned here.
struct MadeEntities {
    // The drawing calls append to the list entities that are not in a database, so they are
    // deleted here. A fresh object for each row also keeps the counts of one row out of the next.
    ~MadeEntities() {
        for (AcDbEntity* e : list)
            delete e;
    }
    // Keeps the order of drawing, on which the expected lists of label texts rely.
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> out;
        for (AcDbEntity* e : list)
            if (auto* t = dynamic_cast<AcDbText*>(e)) out.emplace_back(t->textStringConst());
        return out;
    }
    template <class T> int Count() const {
        return static_cast<int>(std::count_if(list.begin(), list.end(),
                                              [](AcDbEntity* e) { return dynamic_cast<T*>(e) != nullptr; }));
    }
    std::vector<AcDbEntity*> list;
};

class CutStyleTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        // The mark's extension, the break's length and its extension are multiplied by the scale
        // of 2, so 10, 8 and 5 become 20, 16 and 10 in the drawing. The distance of the width
        // labels uses the text height of 2.5 as it is.
        m_style.m_nCutLineOut = 10;
        m_style.m_nBreakLen = 8;
        m_style.m_nBreakLineOut = 5;
        m_style.m_dScale = 2;
        m_style.m_dTextHeight = 2.5;
        m_style.m_dEndStake = 1000;
        m_style.SetStakeCode(L"A");
    }
    planworks::CCutStyle m_style;
};

TEST_F(CutStyleTest, TheStakeMarkSpansTheOuterEdgesPlusItsExtensionAndHalfTheRoadWithoutEdges) {
    MadeEntities made;
    // The left side ends at its outermost edge, 7, so the mark starts at 20 + 7 = 27. The right
    // side has no edge and takes half of the 30 passed in, so the mark ends at -(20 + 15) = -35.
    m_style.DrawStakeMarks(SheetEdge(100, {3, 7}, {}), 30, made.list);
    ASSERT_EQ(made.Count<AcDbLine>(), 1);
    const auto* line = dynamic_cast<AcDbLine*>(made.list[0]);
    EXPECT_TRUE(line->startPoint().isEqualTo(P(100, 20 + 7)));
    EXPECT_TRUE(line->endPoint().isEqualTo(P(100, -(20 + 15)))) << "x / 2 on the side without edges";
    EXPECT_EQ(line->colorIndex(), 2);
    ASSERT_EQ(made.Count<AcDbText>(), 2);
    for (AcDbEntity* e : made.list)
        EXPECT_STREQ(e->layer(), L"VORL_FGZH");
    // The line comes first in the list and the two texts after it, so index 2 is the text at the
    // line's end.
    const auto* text = dynamic_cast<AcDbText*>(made.list[2]);
    EXPECT_TRUE(text->alignmentPoint().isEqualTo(line->endPoint()));
    // The line runs straight down from left to right of the road. The sine is compared because a
    // rotation of -90 and one of 270 degrees are the same direction.
    EXPECT_NEAR(std::sin(text->rotation()), -1, 1e-9) << "along B - A";
}

TEST_F(CutStyleTest, TheStakeCodeStandsBeforeTheStakeOnlyWhenTheLabelSettingsAskForIt) {
    // The two settings differ in one value, the one right after K, so a change in the text can
    // come from nothing else.
    const struct {
        const wchar_t* settings;
        bool coded;
    } rows[] = {{L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3", false}, {L"1000 50 1 0 1 0 1 1 K 1 0 0 0 0 1 3", true}};
    for (const auto& row : rows) {
        // The setting is written before each drawing while the style object stays the same, so the
        // value has to be looked up when the marks are drawn.
        ASSERT_TRUE(DL::SetIniVal(L"基本参数", row.settings, L"桩号标注设置"));
        MadeEntities made;
        m_style.DrawStakeMarks(SheetEdge(120, {5}, {5}), 30, made.list);
        const std::vector<std::wstring> texts = made.Texts();
        ASSERT_EQ(texts.size(), 2U);
        // The expected stake text comes from the same formatting function with an empty code, so
        // the test checks the prefix and does not depend on how stakes are written.
        const std::wstring plain = DL::StakeToDimStr(120, &m_style.m_dEndStake, CString(), CString()).GetString();
        EXPECT_EQ(texts[0], row.coded ? L"A" + plain : plain) << row.settings;
    }
}

TEST_F(CutStyleTest, TheBreakSymbolHasSixVerticesEvenWithoutABreakLength) {
    // A length of 8 at scale 2 is 16 in the drawing, 8 to each side of the axis, and the zigzag
    // swings out by 2.4, which is 0.15 of 16. The ends lie 10 beyond the outer edges, at 17 and
    // -16. With length 0 the four middle vertices fall together on the axis but are still written.
    const struct {
        int length;
        std::vector<AcGePoint3d> vertices;
    } rows[] = {
        {8, {P(100, 10 + 7), P(100, 8), P(100 - 2.4, 8), P(100 + 2.4, -8), P(100, -8), P(100, -(10 + 6))}},
        {0, {P(100, 10 + 7), P(100, 0), P(100, 0), P(100, 0), P(100, 0), P(100, -(10 + 6))}},
    };
    for (const auto& row : rows) {
        m_style.m_nBreakLen = row.length;
        MadeEntities made;
        m_style.DrawBreakSymbol(SheetEdge(100, {3, 7}, {6}), 30, made.list);
        ASSERT_EQ(made.list.size(), 1U);
        const auto* symbol = dynamic_cast<AcDbPolyline*>(made.list[0]);
        ASSERT_NE(symbol, nullptr);
        // The loop reads six vertices by index, so a wrong count has to end the test first.
        ASSERT_EQ(symbol->numVerts(), 6U) << row.length;
        for (unsigned int i = 0; i < 6; ++i) {
            AcGePoint2d v;
            symbol->getPointAt(i, v);
            EXPECT_NEAR(v.x, row.vertices[i].x, 1e-6) << row.length << " vertex " << i;
            EXPECT_NEAR(v.y, row.vertices[i].y, 1e-6) << row.length << " vertex " << i;
        }
        EXPECT_STREQ(symbol->layer(), L"VORL_FGZH");
    }
}

TEST_F(CutStyleTest, WidthLabelsGiveTheCentralTheTotalAndEveryOuterBoardWidth) {
    // The texts come as central width, total width, left boards, right boards. In the second row
    // these are 4 + 6 = 10, 7.5 + 12 = 19.5, then 7.5 - 4 = 3.5 on the left and 9.5 - 6 = 3.5 and
    // 12 - 9.5 = 2.5 on the right. A side with one edge has no outer board and adds no text.
    const struct {
        const char* name;
        std::vector<double> left, right;
        std::vector<std::wstring> texts;
        // Six lines are there in both rows, and each road edge adds two: two edges add 4 and five
        // add 10.
        int lines;
    } rows[] = {
        {"one edge each side: no board texts", {4}, {6}, {L"10", L"10"}, 2 + 4 + 4},
        {"an asymmetric first board and 3.500 as 3.5", {4, 7.5}, {6, 9.5, 12}, {L"10", L"19.5", L"3.5", L"3.5", L"2.5"},
         2 + 4 + 10},
    };
    for (const auto& row : rows) {
        MadeEntities made;
        m_style.DrawWidthLabels(SheetEdge(100, row.left, row.right), true, made.list);
        EXPECT_EQ(made.Texts(), row.texts) << row.name;
        EXPECT_EQ(made.Count<AcDbLine>(), row.lines) << row.name;
        for (AcDbEntity* e : made.list)
            EXPECT_STREQ(e->layer(), L"pp-dl-lkbz");
    }
}

TEST_F(CutStyleTest, WidthLabelsStandBeforeTheStartEdgeAndAfterTheEndEdge) {
    for (const bool start : {true, false}) {
        AcDbObjectIdArray ids;
        m_style.DrawWidthLabels(SheetEdge(100, {4}, {6}), start, ids);
        // One edge on each side gives ten lines and two texts, the same set as in the first row of
        // the test above, here added to the database.
        ASSERT_EQ(ids.length(), 12);
        AcDbEntity* first = nullptr;
        ASSERT_EQ(acdbOpenObject(first, ids[0], AcDb::kForRead), Acad::eOk);
        const auto* board = dynamic_cast<AcDbLine*>(first);
        ASSERT_NE(board, nullptr);
        // The drawn points carry the offset kE in x, which is taken off first. Twice the text
        // height of 2.5 is 5, so the labels begin at 95 for a start edge and at 105 for an end
        // edge.
        EXPECT_NEAR(board->startPoint().x - plantest::kE, start ? 95 : 105, 1e-6) << "2h before or after";
        // An entity opened by acdbOpenObject stays open until it is closed.
        first->close();
    }
}

TEST_F(CutStyleTest, ASideWithoutEdgesGetsNoWidthLabelsButANote) {
    suitetest::CommandLineText();
    AcDbObjectIdArray ids;
    // One side without edges is enough to leave out the labels of both, since neither the central
    // nor the total width can be formed. The stake mark differs here: it falls back to half the
    // road width.
    m_style.DrawWidthLabels(SheetEdge(250, {4}, {}), true, ids);
    EXPECT_EQ(ids.length(), 0);
    EXPECT_NE(suitetest::CommandLineText().find(L"桩不能求出路宽，在此处不标注路宽"), std::wstring::npos);
}

} // namespace
