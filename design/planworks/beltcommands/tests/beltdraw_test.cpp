// Drawing and filling green belts: belts along road lines with pieces
// removed, "U" one belt back, belts along typed lines, and the fill that
// leaves the belts' tagged edges for the later commands.
#include "planworks/beltcommands/beltcommands.h"
#include "planworks/greenbelts/greenbeltproc.h"

#include "plantest.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbhatch.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::kE;
using plantest::kN;
using plantest::P;

// Runs the draw and fill commands on a small drawing and reads the result back from the entities
// on "ROAD-1". Each test places road lines, queues the typed answers with Script before the
// command that consumes them, then compares the belt with Edges and EndArcs. Road and Tag prepare
// the RAVOV data on the road lines, and Edges reads the same data from the belt's own edges.
// Coordinates are relative to kE and kN throughout, so the expected values stay small numbers.
class BeltDrawTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"ROAD");
        // Extended data can be attached only under a registered application name, so without this
        // the setXData in Tag would fail and the road would stay untagged.
        acdbRegApp(L"RAVOV");
    }
    void Tag(AcDbObjectId id, const wchar_t* text) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        // The tag takes one of two forms: a given text becomes a string record (1000), an empty
        // one a real record (1040) of 0. The closing 0 ends the argument list of acutBuildList and
        // must stay last.
        modulekit::RbChain data(*text != 0 ? acutBuildList(1001, L"RAVOV", 1000, text, 0)
                                           : acutBuildList(1001, L"RAVOV", 1040, 0.0, 0));
        entity->setXData(data.get());
    }
    // A road: its centre line on "AXIS" from x 0 to 100 and an edge line at
    // y 3.5 tagged with the centre line's handle; the centre line's handle.
    CString Road() {
        // The axis has to exist before its handle can be read, and the handle before the edge line
        // can be tagged with it.
        m_axis = Line(P(0, 0), P(100, 0), L"AXIS");
        Tag(m_axis, L"");
        CString handle;
        KV::GetHandle(m_axis, handle);
        Tag(Line(P(0, 3.5), P(100, 3.5), L"ROAD"), handle.GetString());
        return handle;
    }
    // One edge line with its y, its x range and its RAVOV data. A width of -1 means that no real
    // record was found, which tells a missing width from a stored 0.
    struct Edge {
        double y, low, high, width;
        std::wstring tag;
    };
    // The lines on "ROAD-1" (x from kE, y from kN) with their tags.
    std::vector<Edge> Edges() {
        std::vector<Edge> edges;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                // min and max make low and high independent of the direction in which the edge was
                // drawn.
                Edge edge{line.startPoint().y - kN, std::min(line.startPoint().x, line.endPoint().x) - kE,
                          std::max(line.startPoint().x, line.endPoint().x) - kE, -1, L""};
                modulekit::RbChain data(line.xData(L"RAVOV"));
                for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext) {
                    // String and real records are told apart by group code, so their order in the
                    // data does not matter; of several with the same code the last one counts.
                    if (rb->restype == 1000) edge.tag = rb->resval.rstring;
                    if (rb->restype == 1040) edge.width = rb->resval.rreal;
                }
                edges.push_back(edge);
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        // Sorted upwards in y, so with a single straight belt index 0 is the lower edge and index
        // 1 the upper one.
        std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y < b.y; });
        return edges;
    }
    // The end arcs on "ROAD-1": centre x from kE and radius.
    std::vector<std::pair<double, double>> EndArcs() {
        std::vector<std::pair<double, double>> arcs;
        suitetest::ForEachEntity<AcDbArc>(
            Db(),
            [&](const AcDbArc& arc) {
                // Checked here so that every test reading the arcs also checks this; the tagged
                // chain search after a fill depends on it.
                EXPECT_EQ(arc.xData(L"RAVOV"), nullptr) << "end arcs carry no tag";
                // The centre is rounded to whole units so that tests can compare it exactly; the
                // radius is left as drawn.
                arcs.emplace_back(std::round(arc.center().x - kE), arc.radius());
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        std::sort(arcs.begin(), arcs.end());
        return arcs;
    }
    static bool Shown(const std::wstring& shown, const wchar_t* text) { return shown.find(text) != std::wstring::npos; }

    AcDbObjectId m_axis;
};

TEST_F(BeltDrawTest, ABeltAlongTheCentreLineHasTwoTaggedEdgesAndTwoEndArcsAndAsksNoSide) {
    const CString handle = Road();
    // The pick, Enter to keep every piece, offset 0 and width 2 kept, Enter.
    Script(At(50, 0) + L"\n\n\n\n\n");
    suitetest::CommandLineText();
    planworks::DrawBeltAlongLineFn();
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_FALSE(Shown(shown, L"点示布置方向"));

    const std::vector<Edge> edges = Edges();
    ASSERT_EQ(edges.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // Offset 0 and width 2 put the edges at 0 - 1 and 0 + 1, and the end arcs get half the
        // width, 1, as radius.
        EXPECT_NEAR(edges[i].y, i == 0 ? -1 : 1, 1e-6);
        EXPECT_NEAR(edges[i].low, 0, 1e-6);
        EXPECT_NEAR(edges[i].high, 100, 1e-6);
        EXPECT_EQ(edges[i].width, 2);
        // Both edges carry the handle of the centre line they were drawn along, the same text that
        // Road puts on the road's edge line.
        EXPECT_EQ(edges[i].tag, std::wstring(handle.GetString()));
    }
    const auto arcs = EndArcs();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0], std::make_pair(0.0, 1.0));
    EXPECT_EQ(arcs[1], std::make_pair(100.0, 1.0));

    // The belt is one closed chain on its layer.
    CLHDProc proc;
    AcDbObjectIdArray chain;
    bool closed = false;
    const auto pieces = suitetest::EntitiesOf<AcDbLine>(Db(), L"ROAD-1");
    ASSERT_TRUE(proc.SearchChain(pieces.front(), L"ROAD-1", L"", chain, closed));
    EXPECT_TRUE(closed);
    // Two edge lines and two end arcs make the four members.
    EXPECT_EQ(chain.length(), 4);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS").size(), 1u) << "the centre copies are gone";
}

// Three pieces meet at x 30 and 60. Removing the last leaves 0 to 60, and offset 3 with width 2
// gives edges at 3 - 1 = 2 and 3 + 1 = 4.
TEST_F(BeltDrawTest, RemovingAPieceDropsEverythingBeyondItAndThePickedLineCannotGo) {
    const AcDbObjectId a = Line(P(0, 0), P(30, 0), L"AXIS");
    const AcDbObjectId b = Line(P(30, 0), P(60, 0), L"AXIS");
    const AcDbObjectId c = Line(P(60, 0), P(100, 0), L"AXIS");
    (void)a;
    (void)b;
    (void)c;
    // The middle piece picked; the middle one again refused, the last one
    // removed; offset 3 towards y > 0, width 2.
    Script(At(45, 0) + L"\n" + At(45, 0) + L"\n" + At(80, 0) + L"\n\n3\n" + At(45, 10) + L"\n2\n\n");
    suitetest::CommandLineText();
    planworks::DrawBeltAlongLineFn();
    EXPECT_TRUE(Shown(suitetest::CommandLineText(), L"不能移去该段线!"));
    const std::vector<Edge> edges = Edges();
    ASSERT_FALSE(edges.empty());
    // The belt may be made of several lines a side, so its extent is gathered over all of them
    // instead of being read from one edge.
    double low = 1e9, high = -1e9;
    for (const Edge& edge : edges) {
        EXPECT_TRUE(std::fabs(edge.y - 2) < 1e-6 || std::fabs(edge.y - 4) < 1e-6) << edge.y;
        low = std::min(low, edge.low);
        high = std::max(high, edge.high);
    }
    EXPECT_NEAR(low, 0, 1e-6);
    EXPECT_NEAR(high, 60, 1e-6) << "the piece beyond the removed one is not drawn";
    const auto arcs = EndArcs();
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0].first, 0);
    EXPECT_EQ(arcs[1].first, 60);
}

TEST_F(BeltDrawTest, UndoTakesBackExactlyTheLastBeltThenSaysNothingIsLeft) {
    Road();
    // One belt's answers without the Enter that ends the command, so the string can be repeated:
    // the pick, then Enter for the pieces, the offset and the width.
    const std::wstring belt = At(50, 0) + L"\n\n\n\n";
    // Two belts and three steps back: the third finds no mark of this command left and must give
    // the note, leaving the road drawn before it alone.
    Script(belt + belt + L"U\nU\nU\n\n");
    suitetest::CommandLineText();
    planworks::DrawBeltAlongLineFn();
    EXPECT_TRUE(Shown(suitetest::CommandLineText(), L"已全部回退!"));
    EXPECT_TRUE(Edges().empty());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS").size(), 1u) << "the road stays";

    // The first run ended with no belt, so the two edges counted below can come only from this
    // run.
    Script(belt + belt + L"U\n\n");
    planworks::DrawBeltAlongLineFn();
    EXPECT_EQ(Edges().size(), 2u) << "one belt of two left";
    EXPECT_EQ(EndArcs().size(), 2u);
}

TEST_F(BeltDrawTest, ABeltAlongARingOfRoadLinesStillGetsTwoEndArcs) {
    Line(P(0, 0), P(40, 0), L"AXIS");
    Line(P(40, 0), P(40, 40), L"AXIS");
    Line(P(40, 40), P(0, 40), L"AXIS");
    Line(P(0, 40), P(0, 0), L"AXIS");
    Script(At(20, 0) + L"\n\n\n\n\n");
    planworks::DrawBeltAlongLineFn();
    EXPECT_EQ(EndArcs().size(), 2u) << "both ends of the joined ring";
    // Four sides with an inner and an outer edge each give 8 lines.
    EXPECT_EQ(Edges().size(), 8u);
}

TEST_F(BeltDrawTest, ABeltAlongATypedLineKeepsItsWidthAndRefusesEqualEnds) {
    // Width 3; a line with equal ends, then one from 0 to 50; Enter ends.
    Script(L"3\n" + At(0, 0) + L"\n" + At(0, 0) + L"\n" + At(0, 0) + L"\n" + At(50, 0) + L"\n\n");
    suitetest::CommandLineText();
    planworks::DrawBeltFreeFn();
    EXPECT_TRUE(Shown(suitetest::CommandLineText(), L"直线端点不能重合!"));
    const std::vector<Edge> edges = Edges();
    ASSERT_EQ(edges.size(), 2u);
    // Half of width 3 on either side of y 0.
    EXPECT_NEAR(edges[0].y, -1.5, 1e-6);
    EXPECT_NEAR(edges[1].y, 1.5, 1e-6);
    EXPECT_EQ(edges[0].width, 3);
    EXPECT_EQ(EndArcs().size(), 2u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbLine>(Db(), L"0").empty()) << "the typed line is gone";

    // A fresh processor has to load the width, which shows that it was stored outside the one the
    // command used.
    CLHDProc next;
    next.LoadFreeWidth();
    EXPECT_EQ(next.width, 3) << "the width is kept for the next command";
}

TEST_F(BeltDrawTest, AFillKeepsTheBeltsTaggedEdgesAndAFillWithoutBeltsAddsNothing) {
    Road();
    const size_t before = suitetest::Entities(Db()).size();
    planworks::FillBeltsFn();
    // The road's two open lines are all there is, so the entity count must not change.
    EXPECT_EQ(suitetest::Entities(Db()).size(), before) << "nothing closed, nothing filled";

    Script(At(50, 0) + L"\n\n\n\n\n");
    planworks::DrawBeltAlongLineFn();
    planworks::FillBeltsFn();
    EXPECT_EQ(suitetest::EntitiesOf<AcDbHatch>(Db()).size(), 1u);
    const std::vector<Edge> edges = Edges();
    ASSERT_EQ(edges.size(), 2u) << "the edges stay, no outline is left";
    EXPECT_EQ(edges[0].width, 2);
    CLHDProc proc;
    AcDbObjectIdArray chain;
    bool closed = false;
    ASSERT_TRUE(proc.SearchChain(suitetest::EntitiesOf<AcDbLine>(Db(), L"ROAD-1").front(), L"ROAD-1", L"RAVOV",
                                 chain, closed));
    // The search by tag stops at the untagged end arcs and so returns the starting edge alone,
    // where the search over the whole belt gives 4. A fill that lost the tags or left a tagged
    // outline could change this.
    EXPECT_EQ(chain.length(), 1) << "the edge is still a tagged belt piece";
}

} // namespace
