// The line-to-road drawing pass: the centre line split at the segments'
// boundaries, each part drawn with its own segment's layout, parts outside
// every segment and touching segments left undrawn, a break key that ends
// the pass with the system variables back.
#include "plantest.h"

#include "planworks/plandraw/drawpass.h"

#include "roadcore/model/roadstake.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "drafting/cadvar.h"

#include <string>
#include <vector>

namespace {

using plantest::DesignedBoard;
using plantest::kE;
using plantest::kN;
using plantest::P;

using plantest::LaneLayout;

class DrawPassTest : public plantest::PlanTest {
protected:
    // One staked piece along x from stake `from` to `to`, chained.
    PlanDrawState OnePiece(double from, double to) {
        PlanDrawState state;
        const AcDbObjectId id = StakedAxis(P(from, 0), P(to, 0), from, to);
        state.entities.append(id);
        SptIdEpt piece(P(from, 0), id, P(to, 0));
        state.pieces.Add(piece);
        state.roadName = L"中山路";
        return state;
    }
    static std::vector<std::pair<double, double>> Ranges(const PlanDrawState& state) {
        return plantest::PieceRanges(state.pieces);
    }
};

TEST_F(DrawPassTest, APieceAcrossTwoSegmentsIsSplitAndEachPartDrawnWithItsLayout) {
    PlanDrawState state = OnePiece(0, 300);
    state.segments.Add(LaneLayout(0, 100, 7.5));
    state.segments.Add(LaneLayout(100, 300, 10.5));
    DrawPlanFromLines(state, RoadPub::kMainRoad);
    EXPECT_EQ(Ranges(state), (std::vector<std::pair<double, double>>{{0, 100}, {100, 300}}));
    // The lane edges of 7.5 and 10.5, and the sidewalks' outer edges 3 m further.
    EXPECT_TRUE(EdgeAt(7.5, 0, 100)) << "the first part's lane edge";
    EXPECT_TRUE(EdgeAt(13.5, 100, 300)) << "the second part's sidewalk edge";
    EXPECT_FALSE(EdgeAt(13.5, 0, 100));
    EXPECT_FALSE(EdgeAt(7.5, 100, 300));
}

TEST_F(DrawPassTest, PartsOutsideEverySegmentAndTouchingSegmentsAreNotDrawn) {
    PlanDrawState state = OnePiece(0, 150);
    state.segments.Add(LaneLayout(50, 100, 7.5));
    state.segments.Add(LaneLayout(150, 300, 10.5)); // only touches the piece's end
    DrawPlanFromLines(state, RoadPub::kMainRoad);
    EXPECT_EQ(Ranges(state), (std::vector<std::pair<double, double>>{{0, 50}, {50, 100}, {100, 150}}));
    EXPECT_TRUE(EdgeAt(7.5, 50, 100));
    EXPECT_FALSE(EdgeAt(7.5, 0, 50));
    EXPECT_FALSE(EdgeAt(7.5, 100, 150));
    EXPECT_FALSE(EdgeAt(13.5, 0, 300)) << "the touching segment's layout is not drawn";

    PlanDrawState touching = OnePiece(400, 500);
    touching.segments.Add(LaneLayout(300, 400, 7.5));
    const size_t before = EdgeCount();
    DrawPlanFromLines(touching, RoadPub::kMainRoad);
    EXPECT_EQ(touching.pieces.GetSize(), 1) << "not split";
    EXPECT_EQ(EdgeCount(), before) << "nothing drawn";
}

TEST_F(DrawPassTest, TheBreakKeyEndsThePassAndTheVariablesComeBack) {
    PlanDrawState state = OnePiece(0, 300);
    state.segments.Add(LaneLayout(0, 300, 7.5));
    KV::SetCADVar(L"BLIPMODE", 1);
    KV::SetCADVar(L"CLAYER", L"0");
    Script(L"<break>\n");
    DrawPlanFromLines(state, RoadPub::kMainRoad);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n CAD错误！"), std::wstring::npos);
    EXPECT_EQ(EdgeCount(), 0u) << "broken off before the first piece";
    int blipmode = 0;
    KV::GetCADVar(L"BLIPMODE", blipmode);
    EXPECT_EQ(blipmode, 1);
    CString layer;
    KV::GetCADVar(L"CLAYER", layer);
    EXPECT_EQ(layer, L"0") << "the layer from before the pass";
}

} // namespace
