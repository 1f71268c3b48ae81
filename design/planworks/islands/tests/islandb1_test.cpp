// Type b1: an entry edge broken at a corner K and an exit edge; the island
// between them filleted where they cross and ended by a nose Lb along the
// exit edge.
#include "plantest.h"

#include "planworks/islands/islandchecks.h"
#include "planworks/islands/islanddraw.h"

#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "testkit/entities.h"

#include <string>

namespace {

using plantest::P;

// The exit edge y = 0 from x = -100 to 200; the entry edge from (10, 2) to
// the corner K (100, 14), nearly along the exit edge (its extension crosses
// it at x = -5), then on to (150, 40). The side points as picked.
class IslandB1Test : public plantest::PlanTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        // The design puts its entities on this layer by name, which works only if the drawing has
        // the layer.
        AddLayer(planworks::kJunctionDesignLayer);
    }
    // Draws the three lines and fills the picks as a selection would; the widths, radius and
    // length keep the defaults of IslandDesign unless a test changes them.
    planworks::IslandDesign Design(const AcGePoint3d& entryStart, const AcGePoint3d& corner,
                                   const AcGePoint3d& entryEnd, const AcGePoint3d& exitEnd) {
        planworks::IslandDesign design;
        design.picks.lines[0] = Line(entryStart, corner);
        design.picks.lines[1] = Line(corner, entryEnd);
        design.picks.lines[2] = Line(P(-100, 0), exitEnd);
        design.picks.corner = corner;
        // The first side point is the middle of the first entry edge, (55, 8) in the standard
        // design. The second lies straight below it on the exit edge, (55, 0); kE is taken off
        // because P adds it to x again.
        design.picks.sides.first = entryStart + (corner - entryStart) / 2;
        design.picks.sides.second = P(design.picks.sides.first.x - plantest::kE, 0);
        return design;
    }
    planworks::IslandDesign Standard() { return Design(P(10, 2), P(100, 14), P(150, 40), P(200, 0)); }
    size_t Count() { return suitetest::Entities(Db()).size(); }
    size_t Polylines() { return suitetest::EntitiesOf<AcDbPolyline>(Db()).size(); }
};

TEST_F(IslandB1Test, TheIslandIsDrawnGroupedAndDimensionedAndTheJoinedEdgeGoes) {
    const planworks::IslandDesign design = Standard();
    // The mark is what a refused design goes back to, so it is set after the lines are drawn and
    // before the design runs.
    KV::UndoM();
    planworks::IslandDesignResult result;
    ASSERT_TRUE(planworks::DesignIslandB1(design, result)) << std::wstring(result.prompt);
    EXPECT_TRUE(result.prompt.IsEmpty());
    // The order counts as well as the number: the nose is read from index 1 below.
    ASSERT_EQ(result.drawn.group.length(), 5) << "the fillet, the nose, both entry pieces and the exit piece";
    for (const AcDbObjectId& id : result.drawn.group) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(entity->layer()), planworks::kJunctionDesignLayer);
    }
    // The fixture draws lines only, so any polyline found here would be left over from the
    // design's own joining.
    EXPECT_EQ(Polylines(), 0u) << "the joined entry edge and its offset are gone";
    EXPECT_EQ(result.drawn.aligned.GetSize(), 3);
    EXPECT_EQ(result.drawn.radial.GetSize(), 1);
    // The nose arc touches the exit offset y = 3 about 40 beyond the fillet.
    AcDbObjectPointer<AcDbArc> nose(result.drawn.group[1], AcDb::kForRead);
    ASSERT_EQ(nose.openStatus(), Acad::eOk);
    // The centre's y less the radius is the lowest point of the arc's circle. It must be at 3, the
    // exit edge offset by W2, so the nose touches that line from above.
    EXPECT_NEAR(nose->center().y - nose->radius(), P(0, 3).y, 1e-6);
}

// The checks before anything is filleted; each refusal leaves its prompt
// and the drawing as it was at the mark.
TEST_F(IslandB1Test, TheEdgesAndWidthsAreCheckedBeforeTheIsland) {
    struct Row {
        const char* name;
        AcGePoint3d entryStart, corner, entryEnd, exitEnd;
        double W1, W2;
        const wchar_t* prompt; // its beginning after the prefix
    } const rows[] = {
        {"the exit edge crosses beyond the corner", P(10, 5), P(100, 5), P(150, -5), P(200, 0), 3, 3,
         L"按照选择的道路进口道边线和出口道边线绘制不出导流岛b1，请重新选择。"},
        {"the exit edge ends before the corner", P(10, 2), P(100, 14), P(150, 40), P(60, 0), 3, 3,
         L"选择的道路出口道边线太短，请重新选择。"},
        {"W1 reaches the exit edge", P(10, 2), P(100, 14), P(150, 40), P(200, 0), 14, 3,
         L"进口道宽度W1=14.000太大,W1必须小于13.457，请减小W1。"},
        {"W2 reaches the entry offset", P(10, 2), P(100, 14), P(150, 40), P(200, 0), 3, 12,
         L"出口道宽度W2=12.000太大,W2必须小于"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        planworks::IslandDesign design = Design(row.entryStart, row.corner, row.entryEnd, row.exitEnd);
        design.typeB1.W1 = row.W1;
        design.typeB1.W2 = row.W2;
        // Counted after Design has drawn its three lines, so an equal count later shows that the
        // refusal left nothing behind and took none of them away.
        const size_t before = Count();
        KV::UndoM();
        planworks::IslandDesignResult result;
        EXPECT_FALSE(planworks::DesignIslandB1(design, result));
        // rfind from position 0 that returns 0 means that the prompt begins with this text. The W2
        // row can therefore stop before the limit's figure.
        EXPECT_EQ(std::wstring(result.prompt).rfind(std::wstring(planworks::kIslandRefusedPrefix) + row.prompt, 0), 0u)
            << std::wstring(result.prompt);
        EXPECT_EQ(Count(), before);
    }
}

TEST_F(IslandB1Test, LengthsOutsideTheirRangeAreRefused) {
    for (const double Lb : {5.0, 80.0}) {
        SCOPED_TRACE(Lb);
        planworks::IslandDesign design = Standard();
        design.typeB1.Lb = Lb;
        const size_t before = Count();
        KV::UndoM();
        planworks::IslandDesignResult result;
        EXPECT_FALSE(planworks::DesignIslandB1(design, result));
        // The 40 only tells the two lengths apart: 5 must be reported as too small and 80 as too
        // large.
        const std::wstring expected = Lb < 40 ? L"导流岛长度Lb=5.000太小,Lb必须大于" : L"导流岛长度Lb=80.000太大,Lb必须小于";
        EXPECT_EQ(std::wstring(result.prompt).rfind(std::wstring(planworks::kIslandRefusedPrefix) + expected, 0), 0u)
            << std::wstring(result.prompt);
        EXPECT_EQ(Count(), before);
    }
}

// A nose narrower than the norm's minimum asks; Yes keeps the island, No
// leaves the prompt and takes the drawing back.
TEST_F(IslandB1Test, ANoseNarrowerThanTheNormAsksWhetherToGoOn) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        planworks::IslandDesign design = Standard();
        // The entry edge is only 14 above the exit edge at the corner, so a minimum of 100 is sure
        // to raise the question.
        design.typeB1.minimumWidth = 100;
        const size_t before = Count();
        KV::UndoM();
        // The answer is queued before the call, because the question is asked while the design
        // runs.
        Script(yes ? L"Y\n" : L"N\n");
        planworks::IslandDesignResult result;
        EXPECT_EQ(planworks::DesignIslandB1(design, result), yes);
        EXPECT_NE(plantest::LastMessageBox().find(L"导流岛宽度Wb的最小值为100.0m,按照设计值计算出的导流岛宽度不符合规范;"),
                  std::wstring::npos)
            << plantest::LastMessageBox();
        if (yes) {
            EXPECT_GT(Count(), before);
        } else {
            // Answering No gives a prompt of its own, compared whole and without
            // kIslandRefusedPrefix.
            EXPECT_EQ(std::wstring(result.prompt), L"按照设计值计算出的导流岛宽度不符合规范,请增大Lb.");
            EXPECT_EQ(Count(), before);
        }
        // After Yes the island is still in the drawing, so it is taken back before the next round.
        // After No the design has already done so.
        if (yes) KV::UndoB();
    }
}

TEST_F(IslandB1Test, EvaluationStoresTheLimitsOfTheFourSlots) {
    planworks::IslandDesign design = Standard();
    // A radius of 50 is more than these edges allow, so the clamping has something to do. The
    // evaluation writes the reduced value into design itself.
    design.typeB1.Rb = 50;
    KV::UndoM();
    planworks::IslandSlotLimits limits;
    ASSERT_TRUE(planworks::EvaluateIslandB1(design, limits));
    // Going back to the mark does not touch the limits, which are plain numbers by now and are
    // checked afterwards.
    KV::UndoB();
    // This agrees with the refusal test, where the same edges allow W1 up to 13.457.
    EXPECT_GT(limits.maximum[0], 13);
    EXPECT_GT(limits.maximum[1], 3);
    EXPECT_GT(limits.maximum[2], 0);
    EXPECT_LT(limits.maximum[2], 50);
    // Exact equality is meant: the clamped radius must be the reported limit and not merely close
    // to it.
    EXPECT_EQ(design.typeB1.Rb, limits.maximum[2]) << "Rb clamped to the largest fillet";
    // Only the length has a lower limit as well, so its slot is checked for a real range.
    EXPECT_GT(limits.minimum[3], 0);
    EXPECT_GT(limits.maximum[3], limits.minimum[3]);
}

// The polyline's pieces before and after its corner become two lines.
TEST_F(IslandB1Test, SplitAtCornerMakesTwoLinesOnTheDesignLayer) {
    auto* polyline = new AcDbPolyline();
    for (const AcGePoint3d& p : {P(0, 0), P(50, 10), P(80, 40)})
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(p.x, p.y), 0);
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(polyline, true, id), Acad::eOk);
    AcDbObjectId first, second;
    // The given point (51, 9) is near the corner (50, 10) but not on it. The split must still fall
    // on the vertex, as the ends checked below show.
    ASSERT_TRUE(planworks::SplitAtCorner(id, P(51, 9), first, second));
    AcDbObjectPointer<AcDbLine> one(first, AcDb::kForRead), two(second, AcDb::kForRead);
    ASSERT_EQ(one.openStatus(), Acad::eOk);
    ASSERT_EQ(two.openStatus(), Acad::eOk);
    // The two lines keep the polyline's direction: the first ends at the corner and the second
    // starts there.
    EXPECT_TRUE(one->startPoint().isEqualTo(P(0, 0)));
    EXPECT_TRUE(one->endPoint().isEqualTo(P(50, 10)));
    EXPECT_TRUE(two->startPoint().isEqualTo(P(50, 10)));
    EXPECT_TRUE(two->endPoint().isEqualTo(P(80, 40)));
    EXPECT_EQ(std::wstring(one->layer()), planworks::kJunctionDesignLayer);
}

} // namespace
