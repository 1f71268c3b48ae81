// The host's OFFSET and FILLET on the drawing's curves.
#include "plantest.h"

#include "planworks/junctiontools/curveedits.h"

#include "db/dbents.h"
#include "testkit/entities.h"

namespace {

using plantest::P;

class CurveEditsTest : public plantest::PlanTest {
protected:
    // The kerb fillet asks the drafting module how large a radius fits.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"KERB");
    }
    static AcGePoint3d StartOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d start;
        if (curve.openStatus() == Acad::eOk) curve->getStartPoint(start);
        return start;
    }
    static bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-6; }
    static bool OnCurve(AcDbObjectId id, const AcGePoint3d& point) {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        AcGePoint3d nearest;
        return curve.openStatus() == Acad::eOk && curve->getClosestPointTo(point, nearest) == Acad::eOk &&
               Near(nearest, point);
    }
    // The radius-10 arc rounding the corner at (100, 0) between the x axis
    // and the line x = 100, with its ends on both.
    static void ExpectCornerArc(AcDbObjectId arc, const AcGePoint3d& end1, const AcGePoint3d& end2) {
        AcDbObjectPointer<AcDbArc> made(arc, AcDb::kForRead);
        ASSERT_EQ(made.openStatus(), Acad::eOk);
        EXPECT_NEAR(made->radius(), 10, 1e-9);
        EXPECT_TRUE(Near(made->center(), P(90, 10)));
        EXPECT_TRUE(Near(end1, P(90, 0)));
        EXPECT_TRUE(Near(end2, P(100, 10)));
    }
};

TEST_F(CurveEditsTest, OffsetCopyKeepsTheLayerAndTakesColourByLayer) {
    const AcDbObjectId edge = Line(P(0, 0), P(100, 0), L"KERB");
    {
        AcDbObjectPointer<AcDbEntity> entity(edge, AcDb::kForWrite);
        entity->setColorIndex(1);
    }
    AcDbObjectId copy;
    ASSERT_TRUE(planworks::OffsetCurve(edge, 3, P(50, 10), copy));
    ASSERT_NE(copy, edge);
    AcDbObjectPointer<AcDbLine> line(copy, AcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Acad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(P(0, 3)));
    EXPECT_TRUE(line->endPoint().isEqualTo(P(100, 3)));
    EXPECT_EQ(std::wstring(line->layer()), L"KERB");
    EXPECT_EQ(line->colorIndex(), 256);
}

TEST_F(CurveEditsTest, AFailedOffsetRecoloursNoEntityOfTheUser) {
    // An arc offset inwards by more than its radius gives nothing: the
    // drawing's last entity is the user's arc, which keeps its colour.
    auto* arc = new AcDbArc(P(0, 0), 5, 0, 3);
    arc->setColorIndex(1);
    AcDbObjectId arcId;
    ASSERT_EQ(DL::postToDatabase(arc, true, arcId), Acad::eOk);
    AcDbObjectId copy;
    EXPECT_FALSE(planworks::OffsetCurve(arcId, 10, P(0, 0), copy));
    EXPECT_TRUE(copy.isNull());
    AcDbObjectPointer<AcDbArc> kept(arcId, AcDb::kForRead);
    EXPECT_EQ(kept->colorIndex(), 1);
    EXPECT_EQ(suitetest::Entities(Db()).size(), 1u);
}

// Crossing lines go through the kerb fillet, lines that stop short of each
// other through the host's FILLET; either way end 1 lies on curve 1.
TEST_F(CurveEditsTest, FilletArcEndsComeInTheOrderOfTheCurves) {
    struct Row {
        const char* name;
        double entryEnd; // where the entry line stops short of the exit line (x)
    } const rows[] = {{"crossing", 120}, {"apart", 90}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AcDbObjectId exit = Line(P(100, 100), P(100, -100));
        const AcDbObjectId entry = Line(P(0, 0), P(row.entryEnd, 0));
        AcDbObjectId arc;
        AcGePoint3d end1, end2;
        ASSERT_TRUE(planworks::FilletCurves(entry, exit, 10, P(20, 0), P(100, 50), arc, end1, end2));
        ExpectCornerArc(arc, end1, end2);
        EXPECT_TRUE(OnCurve(entry, end1));
        EXPECT_TRUE(OnCurve(exit, end2));
        // The order of the curves decides the order of the ends.
        AcDbObjectId again;
        AcGePoint3d back1, back2;
        ASSERT_TRUE(planworks::FilletCurves(exit, entry, 10, P(100, 50), P(20, 0), again, back1, back2));
        EXPECT_TRUE(Near(back1, P(100, 10)));
        EXPECT_TRUE(Near(back2, P(90, 0)));
    }
}

// Without the drafting module, whose LISP function the kerb fillet asks
// for the largest radius.
class FilletWithoutDraftingTest : public CurveEditsTest {
protected:
    std::vector<std::wstring> Modules() const override { return {}; }
};

// Two lines that meet at their ends have nothing beyond a crossing to trim:
// the host's FILLET rounds the corner, whichever way the second line runs.
TEST_F(FilletWithoutDraftingTest, LinesMeetingAtTheirEndsAreFilleted) {
    struct Row {
        const char* name;
        AcGePoint3d from, to; // the second line
    } const rows[] = {{"away from the corner", P(100, 0), P(100, 100)},
                      {"towards the corner", P(100, 100), P(100, 0)}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AcDbObjectId entry = Line(P(0, 0), P(100, 0));
        const AcDbObjectId exit = Line(row.from, row.to);
        AcDbObjectId arc;
        AcGePoint3d end1, end2;
        ASSERT_TRUE(planworks::FilletCurves(entry, exit, 10, P(20, 0), P(100, 50), arc, end1, end2));
        ExpectCornerArc(arc, end1, end2);
    }
}

TEST_F(CurveEditsTest, ParallelCurvesMakeNoFillet) {
    const AcDbObjectId one = Line(P(0, 0), P(100, 0));
    const AcDbObjectId two = Line(P(0, 50), P(100, 50));
    AcDbObjectId arc;
    AcGePoint3d end1, end2;
    EXPECT_FALSE(planworks::FilletCurves(one, two, 10, P(50, 0), P(50, 50), arc, end1, end2));
    EXPECT_TRUE(arc.isNull());
    EXPECT_EQ(suitetest::Entities(Db()).size(), 2u);
}

} // namespace
