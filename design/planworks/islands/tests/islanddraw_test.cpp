// The corners of the islands between three lines filleted once their checks
// have passed, with the group and the dimensions they leave.
#include "plantest.h"

#include "planworks/islands/islanddraw.h"
#include "planworks/junctiontools/curveedits.h"

#include "roadcore/frame/layers.h"

#include "drafting/cadvar.h"

#include "db/dbdim.h"
#include "db/dbents.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::P;

class IslandCornersTest : public plantest::PlanTest {
protected:
    // The kerb fillet asks the drafting module how large a radius fits.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double from, double to) {
        auto* arc = new AcDbArc(centre, radius, from, to);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    static double RadiusOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbArc> arc(id, AcDb::kForRead);
        return arc.openStatus() == Acad::eOk ? arc->radius() : -1;
    }
    static std::vector<std::wstring> Texts(const planworks::IslandDrawn& drawn) {
        std::vector<std::wstring> texts;
        for (INT_PTR i = 0; i < drawn.aligned.GetSize(); ++i) texts.emplace_back(drawn.aligned[i].m_text);
        for (INT_PTR i = 0; i < drawn.radial.GetSize(); ++i) texts.emplace_back(drawn.radial[i].m_text);
        return texts;
    }
    // Each of the group's three arcs joins its pair of offsets tangentially
    // with its radius: third-first R1, third-second R2, first-second R.
    static void ExpectCornersOf(const planworks::IslandDrawn& drawn, const planworks::IslandCornerValues& values) {
        ASSERT_EQ(drawn.group.length(), 6);
        const AcDbObjectId first = drawn.group[0], second = drawn.group[1], third = drawn.group[2];
        EXPECT_TRUE(planworks::IsFilletArcOf(drawn.group[3], third, first));
        EXPECT_TRUE(planworks::IsFilletArcOf(drawn.group[4], third, second));
        EXPECT_TRUE(planworks::IsFilletArcOf(drawn.group[5], first, second));
        EXPECT_NEAR(RadiusOf(drawn.group[3]), values.R1, 1e-6);
        EXPECT_NEAR(RadiusOf(drawn.group[4]), values.R2, 1e-6);
        EXPECT_NEAR(RadiusOf(drawn.group[5]), values.R, 1e-6);
    }
};

// Type c: centre lines y = 0 and x = 0, the kerb arc of radius 20 about
// (35, 35); lane edges y = 3 and x = 3, the right-turn lane edge the kerb
// grown to 23.
TEST_F(IslandCornersTest, TypeCCornersArePickedAtTheKerbMiddleAndDimensioned) {
    const AcDbObjectId picks[3] = {Line(P(-100, 0), P(100, 0)), Line(P(0, -100), P(0, 100)),
                                   Arc(P(35, 35), 20, std::numbers::pi, 1.5 * std::numbers::pi)};
    const AcDbObjectId offsets[3] = {Line(P(-100, 3), P(100, 3)), Line(P(3, -100), P(3, 100)),
                                     Arc(P(35, 35), 23, std::numbers::pi, 1.5 * std::numbers::pi)};
    planworks::IslandCornerValues values;
    values.R1 = 5;
    values.R2 = 5.5;
    values.R = 20;
    planworks::IslandDrawn drawn;
    ASSERT_TRUE(planworks::FilletIslandCorners(planworks::kIslandC, offsets, picks, values, {}, true, drawn));
    ExpectCornersOf(drawn, values);
    EXPECT_EQ(Texts(drawn), (std::vector<std::wstring>{L"3", L"3", L"3", L"R20", L"R5", L"R5.5"}));
    // A radius's record measures its arc, from the centre to the arc's
    // middle, its text 2 beyond the arc, away from the centre.
    AcGePoint3d middle, centre;
    ASSERT_TRUE(planworks::GetArcMidAndCenter(drawn.group[5], middle, centre));
    EXPECT_TRUE(drawn.radial[0].m_centre.isEqualTo(centre));
    EXPECT_TRUE(drawn.radial[0].m_chordPoint.isEqualTo(middle));
    EXPECT_NEAR(drawn.radial[0].m_centre.distanceTo(drawn.radial[0].m_chordPoint), values.R, 1e-9);
    EXPECT_EQ(drawn.radial[0].m_leaderLength, 2);
}

// Type d: the kerb return arc offsets about (-20, 30) and (20, 30) of radius
// 12 above the centre line offset y = 0, each curve picked between the
// tangent points the check found on it (picked at a tangent point, FILLET
// kept the line's wrong side and the next corner failed); without the
// dimension switch the lists stay as they were.
TEST_F(IslandCornersTest, TypeDCornersArePickedBetweenTheCheckedTangentPoints) {
    const AcDbObjectId picks[3] = {Arc(P(-20, 30), 15, std::numbers::pi, 2 * std::numbers::pi),
                                   Arc(P(20, 30), 15, std::numbers::pi, 2 * std::numbers::pi),
                                   Line(P(-100, -3), P(100, -3))};
    const AcDbObjectId offsets[3] = {Arc(P(-20, 30), 12, std::numbers::pi, 2 * std::numbers::pi),
                                     Arc(P(20, 30), 12, std::numbers::pi, 2 * std::numbers::pi),
                                     Line(P(-100, 0), P(100, 0))};
    planworks::IslandCornerValues values;
    values.R1 = 10;
    values.R2 = 11;
    values.R = 10;
    planworks::IslandTangentPoints tangents;
    CString message;
    ASSERT_TRUE(planworks::CheckIslandD(values, offsets[0], offsets[1], offsets[2], tangents, message))
        << std::wstring(message);
    planworks::IslandDrawn drawn;
    planworks::AddRadialDim(P(0, 0), P(1, 0), -2, 7, drawn.radial);
    ASSERT_TRUE(planworks::FilletIslandCorners(planworks::kIslandD, offsets, picks, values, tangents, false, drawn))
        << Printed();
    ExpectCornersOf(drawn, values);
    EXPECT_EQ(Texts(drawn), std::vector<std::wstring>{L"R7"});
}

// Parallel lane edges give no corner: the first fillet fails and nothing
// joins the group.
TEST_F(IslandCornersTest, AFailedFilletEndsTheCornersAtOnce) {
    const AcDbObjectId picks[3] = {Line(P(-100, 0), P(100, 0)), Line(P(-100, 50), P(100, 50)),
                                   Arc(P(35, 35), 20, std::numbers::pi, 1.5 * std::numbers::pi)};
    const AcDbObjectId offsets[3] = {Line(P(-100, 3), P(100, 3)), Line(P(-100, 47), P(100, 47)),
                                     Line(P(-100, 25), P(100, 25))};
    planworks::IslandDrawn drawn;
    EXPECT_FALSE(planworks::FilletIslandCorners(planworks::kIslandC, offsets, picks, {}, {}, true, drawn));
    EXPECT_EQ(drawn.group.length(), 0);
    EXPECT_EQ(drawn.aligned.GetSize(), 0);
}

// The design routines of types c and d between the caller's undo mark and
// the drawing they leave.
class IslandDesignTest : public IslandCornersTest {
protected:
    void SetUp() override {
        IslandCornersTest::SetUp();
        AddLayer(planworks::kJunctionDesignLayer);
    }
    // Type c between the centre lines y = 0 and x = 0 and the kerb arc of
    // radius 20 about (35, 35), picked as SelectDesignLines does.
    // With `exitPolyline` the exit centre line is a polyline (no check).
    planworks::IslandDesign TypeC(double R1, double R2, double R, bool exitPolyline = false) {
        planworks::IslandDesign design;
        design.picks.lines[0] = Line(P(-100, 0), P(100, 0));
        if (exitPolyline) {
            auto* line = new AcDbPolyline();
            line->addVertexAt(0, AcGePoint2d(P(0, -100).x, P(0, -100).y), 0);
            line->addVertexAt(1, AcGePoint2d(P(0, 100).x, P(0, 100).y), 0);
            EXPECT_EQ(DL::postToDatabase(line, true, design.picks.lines[1]), Acad::eOk);
        } else {
            design.picks.lines[1] = Line(P(0, -100), P(0, 100));
        }
        design.picks.lines[2] = Arc(P(35, 35), 20, std::numbers::pi, 1.5 * std::numbers::pi);
        const double m = 35 - 20 * std::cos(std::numbers::pi / 4);
        design.picks.sides = {P(m, 0), P(0, m), P(m, m)};
        design.values.R1 = R1;
        design.values.R2 = R2;
        design.values.R = R;
        return design;
    }
    // Type d: kerb return arcs of radius 9 about (-20, 30) and (20, 30) and
    // the crossing road's centre line y = -3 (a polyline: no check).
    planworks::IslandDesign TypeD(double R1, double R2, double R, bool polyline) {
        planworks::IslandDesign design;
        design.picks.lines[0] = Arc(P(-20, 30), 9, std::numbers::pi, 2 * std::numbers::pi);
        design.picks.lines[1] = Arc(P(20, 30), 9, std::numbers::pi, 2 * std::numbers::pi);
        if (polyline) {
            auto* line = new AcDbPolyline();
            line->addVertexAt(0, AcGePoint2d(P(-100, -3).x, P(-100, -3).y), 0);
            line->addVertexAt(1, AcGePoint2d(P(100, -3).x, P(100, -3).y), 0);
            EXPECT_EQ(DL::postToDatabase(line, true, design.picks.lines[2]), Acad::eOk);
        } else {
            design.picks.lines[2] = Line(P(-100, -3), P(100, -3));
        }
        design.picks.sides = {P(-20, 21), P(20, 21), P(0, -3)};
        design.values.R1 = R1;
        design.values.R2 = R2;
        design.values.R = R;
        return design;
    }
    size_t Count() { return suitetest::Entities(Db()).size(); }
    size_t Dimensions() {
        return suitetest::EntitiesOf<AcDbAlignedDimension>(Db(), planworks::kJunctionDesignLayer).size() +
               suitetest::EntitiesOf<AcDbRadialDimension>(Db(), planworks::kJunctionDesignLayer).size();
    }
    static bool Grouped(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbObjectIdArray groups;
        return entity.openStatus() == Acad::eOk && DL::GroupBelongTo(entity.object(), groups);
    }
};

TEST_F(IslandDesignTest, AnIslandDrawnIsDimensionedAndGrouped) {
    struct Row {
        const char* name;
        bool typeD, dimensions, group;
    } const rows[] = {
        {"c with both switches", false, true, true},
        {"d with both switches", true, true, true},
        {"c with neither", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const planworks::IslandDesign base = row.typeD ? TypeD(10, 11, 10, false) : TypeC(5, 5.5, 20);
        planworks::IslandDesign design = base;
        design.dimensions = row.dimensions;
        design.group = row.group;
        const size_t before = Dimensions();
        KV::UndoM();
        planworks::IslandDesignResult result;
        ASSERT_TRUE(row.typeD ? planworks::DesignIslandD(design, result) : planworks::DesignIslandC(design, result))
            << std::wstring(result.prompt);
        EXPECT_TRUE(result.prompt.IsEmpty());
        ASSERT_EQ(result.drawn.group.length(), 6);
        for (const AcDbObjectId& id : result.drawn.group) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            ASSERT_EQ(entity.openStatus(), Acad::eOk);
            EXPECT_EQ(std::wstring(entity->layer()), planworks::kJunctionDesignLayer);
            entity.close();
            EXPECT_EQ(Grouped(id), row.group);
        }
        EXPECT_EQ(Dimensions() - before, row.dimensions ? 6u : 0u);
    }
}

// A refused check leaves the prefix and its message, its line breaks made
// "\r\n", and the drawing as it was at the mark.
TEST_F(IslandDesignTest, ARefusedCheckLeavesItsPromptAndTheDrawingAtTheMark) {
    struct Row {
        double R1, R;
        const wchar_t* prompt;
    } const rows[] = {
        {4.5, 20, L"参数不合理，请参考以下建议：\r\n进口道半径R1=4.500太小,R1必须大于4.500，请增大R1。 "},
        {5, 30,
         L"参数不合理，请参考以下建议：\r\n\r\n方案1:当右转车道宽度W=3.000，进口道半径R1=5.000时，\r\n交会角半径R必须小于等于24.584，请减小R。"
         L"\r\n方案2:当右转车道宽度W=3.000，交会角半径R=30.000时，\r\n进口道半径R1必须小于等于4.536，请减小R1。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.R1);
        const planworks::IslandDesign design = TypeC(row.R1, 5, row.R);
        const size_t before = Count();
        KV::UndoM();
        planworks::IslandDesignResult result;
        EXPECT_FALSE(planworks::DesignIslandC(design, result));
        EXPECT_EQ(std::wstring(result.prompt), row.prompt);
        EXPECT_EQ(Count(), before);
    }
}

// The entry and exit centre lines taken the other way round turn left: type c
// is refused before anything is drawn.
TEST_F(IslandDesignTest, ALeftTurnIsRefusedBeforeAnythingIsDrawn) {
    planworks::IslandDesign design = TypeC(5, 5.5, 20);
    std::swap(design.picks.lines[0], design.picks.lines[1]);
    std::swap(design.picks.sides.first, design.picks.sides.second);
    const size_t before = Count();
    m_expectDry = true;
    planworks::IslandDesignResult result;
    EXPECT_FALSE(planworks::DesignIslandC(design, result));
    EXPECT_NE(plantest::LastMessageBox().find(L"非右转道路,不能进行右转导流岛设计!"), std::wstring::npos);
    EXPECT_EQ(Count(), before);
    EXPECT_TRUE(result.prompt.IsEmpty());
}

// Unchecked designs (a polyline centre line) whose entry corner FILLET
// cannot make: the box and the prompt say why, and the drawing is back at
// the mark.
TEST_F(IslandDesignTest, AFailedCornerSaysWhyAndLeavesNothingDrawn) {
    struct Row {
        const char* name;
        bool typeD;
        double R1;
        const wchar_t* reason;
    } const rows[] = {
        {"d: the exit edge's offset is a polyline", true, 1,
         L"R1=1.000的倒角失败：要倒角的边线不是直线或圆弧（例如多段线），不能自动倒角，请把它分解为直线或圆弧以后重试。"},
        // The kerb offset (radius 17 or 23 about (35, 35), its lowest point
        // 12 or 18 above the entry lane edge y = 3) does not meet the lane
        // edge: no largest radius.
        {"c: the kerb offset does not reach the entry lane edge", false, 30,
         L"R1=30.000的倒角失败：要倒角的两条边线平行或者不相交，求不出能倒角的最大半径，请修改R1以后重试，具体情况请查看图面。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const planworks::IslandDesign design = row.typeD ? TypeD(row.R1, 11, 10, true) : TypeC(row.R1, 5.5, 20, true);
        const size_t before = Count();
        KV::UndoM();
        Script(L"OK\n");
        planworks::IslandDesignResult result;
        EXPECT_FALSE(row.typeD ? planworks::DesignIslandD(design, result) : planworks::DesignIslandC(design, result));
        EXPECT_NE(plantest::LastMessageBox().find(row.reason), std::wstring::npos) << plantest::LastMessageBox();
        EXPECT_EQ(std::wstring(result.prompt), row.reason);
        EXPECT_EQ(Count(), before);
    }
}

// Type a in the corner of the entry edge y = 0 and the exit edge x = 0 (each
// 100 long from the corner): lane edges y = 3 and x = 3, the Ra = 10 fillet
// about (13, 13), its middle M = (13 - 5√2, 13 - 5√2) and the axis along
// (1, 1). On the axis the fillet reaches 10 (1 - 1/√2) from M, the lane
// edges' far ends 77/√2 + 10; at La = 40 the tail lies 30 + 10√2 from each
// lane edge across the axis, and the fillet's ends 5√2 off the axis.
class IslandADesignTest : public IslandDesignTest {
protected:
    planworks::IslandDesign TypeA(double La, double Wa) {
        planworks::IslandDesign design;
        design.picks.lines[0] = Line(P(0, 0), P(100, 0));
        design.picks.lines[1] = Line(P(0, 0), P(0, 100));
        design.picks.sides.first = P(50, 0);
        design.picks.sides.second = P(0, 50);
        design.typeA.Ra = 10;
        design.typeA.La = La;
        design.typeA.Wa = Wa;
        return design;
    }
};

TEST_F(IslandADesignTest, TheTailArcClosesTheIslandWithItsDimensions) {
    KV::UndoM();
    planworks::IslandDesignResult result;
    ASSERT_TRUE(planworks::DesignIslandA(TypeA(40, 20), result)) << std::wstring(result.prompt);
    ASSERT_EQ(result.drawn.group.length(), 4);
    // The tail arc runs through the tail point, its ends on the lane edges
    // Wa / 2 off the axis.
    const double r2 = std::sqrt(2.0);
    const AcGePoint3d tail = P(13 - 5 * r2 + 40 / r2, 13 - 5 * r2 + 40 / r2);
    AcDbObjectPointer<AcDbArc> arc(result.drawn.group[1], AcDb::kForRead);
    ASSERT_EQ(arc.openStatus(), Acad::eOk);
    AcGePoint3d nearest;
    ASSERT_EQ(arc->getClosestPointTo(tail, nearest), Acad::eOk);
    EXPECT_LT(nearest.distanceTo(tail), 1e-6);
    AcGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    if (start.y > end.y) std::swap(start, end);
    EXPECT_NEAR(start.y, P(0, 3).y, 1e-6);
    EXPECT_NEAR(end.x, P(3, 0).x, 1e-6);
    EXPECT_NEAR(std::fabs((start - tail).dotProduct(AcGeVector3d(1, -1, 0) / r2)), 10, 1e-6);
    arc.close();
    for (const AcDbObjectId& id : result.drawn.group) EXPECT_TRUE(Grouped(id));
    EXPECT_EQ(Texts(result.drawn), (std::vector<std::wstring>{L"3", L"3", L"40", L"20", L"R10"}));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), planworks::kJunctionDesignLayer).size(), 2u)
        << "the lane edges' pieces replace the offsets";
}

TEST_F(IslandADesignTest, LengthAndWidthAtTheirLimitsAreRefused) {
    const double r2 = std::sqrt(2.0);
    struct Row {
        double La, Wa;
        const wchar_t* message;
    } const rows[] = {
        {10 * (1 - 1 / r2), 20, L"导流岛长度La=2.929太小,La必须大于2.929，请增大La。"},
        {77 / r2 + 10, 20, L"导流岛长度La=64.447太大,La必须小于64.447，请减小La。"},
        {40, 10 * r2, L"导流岛宽度Wa=14.142太小,Wa必须大于14.142，请增大Wa。"},
        {40, 60 + 20 * r2, L"导流岛宽度Wa=88.284太大,Wa必须小于88.284，请减小Wa。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const planworks::IslandDesign design = TypeA(row.La, row.Wa);
        const size_t before = Count();
        KV::UndoM();
        planworks::IslandDesignResult result;
        EXPECT_FALSE(planworks::DesignIslandA(design, result));
        EXPECT_EQ(std::wstring(result.prompt), std::wstring(planworks::kIslandRefusedPrefix) + row.message);
        EXPECT_EQ(Count(), before);
    }
}

// Type b2 between the centre lines y = 0 and x = 0 and the kerb arc of
// radius 20 about (35, 35): lane edges y = 3 and x = 3 filleted with Rb = 3
// about (6, 6), back lines y = 23 and x = 23, the right-turn lane's edge of
// radius 23 meeting them at 35 - √(23² - 12²).
TEST_F(IslandDesignTest, TypeB2IsTrimmedToItsOutlineWithItsDimensions) {
    planworks::IslandDesign design = TypeC(1, 1, 3);
    design.typeB2.Lb = 20;
    design.typeB2.Rb = 3;
    KV::UndoM();
    planworks::IslandDesignResult result;
    ASSERT_TRUE(planworks::DesignIslandB2(design, result)) << std::wstring(result.prompt);
    ASSERT_EQ(result.drawn.group.length(), 6);
    const double reach = 35 - std::sqrt(23.0 * 23 - 12 * 12);
    // entry, exit and kerb pieces, the entry and exit back lines' pieces
    const AcGePoint3d ends[5][2] = {{P(23, 3), P(6, 3)},      {P(3, 23), P(3, 6)},
                                    {P(reach, 23), P(23, reach)}, {P(reach, 23), P(3, 23)},
                                    {P(23, reach), P(23, 3)}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        AcDbObjectPointer<AcDbCurve> piece(result.drawn.group[i], AcDb::kForRead);
        ASSERT_EQ(piece.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(piece->layer()), planworks::kJunctionDesignLayer);
        AcGePoint3d start, end;
        piece->getStartPoint(start);
        piece->getEndPoint(end);
        if (!start.isEqualTo(ends[i][0], AcGeTol(1e-6, 1e-6))) std::swap(start, end);
        EXPECT_TRUE(start.isEqualTo(ends[i][0], AcGeTol(1e-6, 1e-6)));
        EXPECT_TRUE(end.isEqualTo(ends[i][1], AcGeTol(1e-6, 1e-6)));
        piece.close();
        EXPECT_TRUE(Grouped(result.drawn.group[i]));
    }
    EXPECT_NEAR(RadiusOf(result.drawn.group[5]), 3, 1e-9);
    EXPECT_EQ(Texts(result.drawn), (std::vector<std::wstring>{L"3", L"3", L"3", L"20", L"R3"}));
}

// The evaluation of type a on the same corner: the limits of the five
// slots, La outside its range replaced by the middle of it, Ra clamped.
TEST_F(IslandADesignTest, EvaluationStoresTheLimitsOfTheFiveSlots) {
    const double r2 = std::sqrt(2.0);
    const double lMin = 10 * (1 - 1 / r2), lMax = 77 / r2 + 10;
    struct Row {
        double La, Ra;
        double Laafter, maxWa; // -1, 0: not checked (the clamped fillet moves La's range)
    } const rows[] = {
        {40, 10, 40, 60 + 20 * r2},
        {70, 10, (lMin + lMax) / 2, 0},
        {40, 500, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.La);
        SCOPED_TRACE(row.Ra);
        planworks::IslandDesign design = TypeA(row.La, 20);
        design.typeA.Ra = row.Ra;
        AcDbObjectId offsets[2];
        KV::UndoM();
        ASSERT_TRUE(planworks::OffsetEntryExit(design.picks.lines[0], design.picks.lines[1], 3, 3,
                                               design.picks.sides, offsets[0], offsets[1]));
        planworks::IslandSlotLimits limits;
        ASSERT_TRUE(planworks::EvaluateIslandA(design, offsets, limits));
        KV::UndoB();
        EXPECT_NEAR(limits.maximum[0], 50, 1e-9);
        EXPECT_NEAR(limits.maximum[1], 50, 1e-9);
        EXPECT_GT(limits.maximum[2], 10);
        EXPECT_NEAR(design.typeA.Ra, std::min(row.Ra, limits.maximum[2]), 1e-9);
        if (row.Ra != 10) continue;
        EXPECT_NEAR(design.typeA.La, row.Laafter, 1e-9);
        EXPECT_NEAR(limits.minimum[3], lMin, 1e-9);
        EXPECT_NEAR(limits.maximum[3], lMax, 1e-9);
        EXPECT_NEAR(limits.minimum[4], 10 * r2, 1e-9);
        if (row.maxWa != 0) {
            EXPECT_NEAR(limits.maximum[4], row.maxWa, 1e-9);
        }
    }
}

} // namespace
