// A custom slope component from curves drawn in the drawing: the chain read
// from left to right, the question on curves that do not all join, the name.
#include "sectionwork/slopestyles/curveslope.h"

#include "sectionwork/calc/slopefields.h"

#include "testkit/drawing.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// A segment as the component holds it: a straight (run, rise) or an arc
// (radius, length, start angle, end angle).
struct CurveSegment {
    bool arc = false;
    double a = 0, b = 0, c = 0, d = 0;
};

// The tests draw curves, queue the command line's answers with Script, and compare the component
// that comes back.
class CurveSlopeTest : public suitetest::DrawingTest {
protected:
    // Added to the coordinates of the drawn curves, which puts them far from the origin while the
    // tests read in small numbers.
    static constexpr double kX = 500000, kY = 3000000;
    // Taken at the larger offset. Doubles near 3000000 lie about 5e-10 apart, so lengths computed
    // from such points do not come out exact.
    static double Tol() { return ge::pointTol(AcGeContext::gTol, kY); }

    // Colour 256 is ByLayer. The drawing owns the line once it is added; the id is read while the
    // line is still open, and the pointer is not used after close.
    static AcDbObjectId Line(double x1, double y1, double x2, double y2, Adesk::UInt16 colour = 256) {
        auto* line = new AcDbLine(AcGePoint3d(kX + x1, kY + y1, 0), AcGePoint3d(kX + x2, kY + y2, 0));
        line->setColorIndex(colour);
        EXPECT_EQ(KV::addToCurrentSpace(line), Acad::eOk);
        const AcDbObjectId id = line->objectId();
        line->close();
        return id;
    }
    static void Erase(std::initializer_list<AcDbObjectId> ids) {
        for (const AcDbObjectId id : ids) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
    }
    static Adesk::UInt16 Colour(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        // 0 stands for an entity that could not be opened; no test expects that colour.
        return entity.openStatus() == Acad::eOk ? entity->colorIndex() : 0;
    }
    static void ExpectSegments(const CCustomSlope& slope, const std::vector<CurveSegment>& expected) {
        // The sizes are compared first because the loop indexes both lists. The kind of a segment
        // is settled before its values, since an arc and a straight are read through different
        // fields.
        ASSERT_EQ(slope.Segments.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const HDM::CustomSlp& s = slope.Segments[i];
            const CurveSegment& e = expected[i];
            ASSERT_EQ(slp::IsArc(s), e.arc) << i;
            if (e.arc) {
                EXPECT_NEAR(slp::ArcRad(s), e.a, Tol()) << i;
                EXPECT_NEAR(slp::ArcLen(s), e.b, Tol()) << i;
                EXPECT_NEAR(slp::ArcSAng(s), e.c, Tol()) << i;
                EXPECT_NEAR(slp::ArcEAng(s), e.d, Tol()) << i;
            } else {
                EXPECT_NEAR(slp::Dist(s), e.a, Tol()) << i;
                EXPECT_NEAR(slp::Height(s), e.b, Tol()) << i;
            }
        }
    }
};

TEST_F(CurveSlopeTest, LinesDrawnRightToLeftGiveRightwardSegments) {
    Line(10, 0, 5, 2);
    Line(5, 2, 0, 1);
    // The answers in turn: select everything, an empty line to end the selection, the name.
    Script(L"all\n\n边沟外侧\n");
    std::unique_ptr<CCustomSlope> slope(CustomSlopeFromCurves(nullptr));
    ASSERT_TRUE(slope);
    EXPECT_EQ(slope->GetName(), CString(L"边沟外侧"));
    // From the left the chain runs (0, 1), (5, 2), (10, 0), so the line drawn second comes first
    // with rise 2 - 1 = 1, and the other falls by 2.
    ExpectSegments(*slope, {{false, 5, 1}, {false, 5, -2}});
}

TEST_F(CurveSlopeTest, CurvesThatDoNotJoinAreAskedForAndGetTheirOwnColoursBack) {
    const struct {
        const char* label;
        const wchar_t* answer;
        bool made;
    } rows[] = {{"N", L"N\n", false}, {"n", L"n\n", false}, {"Esc", L"<esc>\n", false}, {"Enter", L"\n", true},
                {"Y", L"Y\n", true}};
    // N in either case and Esc give up; Enter alone counts as Yes.
    for (const auto& row : rows) {
        // Three different colours, ByLayer among them, show that each curve gets back its own and
        // not a common one.
        const AcDbObjectId first = Line(0, 0, 4, 1, 3);
        const AcDbObjectId second = Line(4, 1, 6, 1);
        // Starts at x = 20 while the chain ends at x = 6, which brings up the question; after a
        // Yes it is left out of the component.
        const AcDbObjectId apart = Line(20, 0, 22, 0, 5);
        // The name is asked for only after the question is accepted, so only those rows supply
        // one.
        Script(std::wstring(L"all\n\n") + row.answer + (row.made ? L"坡脚\n" : L""));
        std::unique_ptr<CCustomSlope> slope(CustomSlopeFromCurves(nullptr));
        EXPECT_EQ(slope != nullptr, row.made) << row.label;
        if (slope) ExpectSegments(*slope, {{false, 4, 1}, {false, 2, 0}});
        EXPECT_EQ(Colour(first), 3) << row.label;
        EXPECT_EQ(Colour(second), 256) << row.label;
        EXPECT_EQ(Colour(apart), 5) << row.label;
        // The next round selects everything again and would otherwise pick up these lines too.
        Erase({first, second, apart});
    }
}

TEST_F(CurveSlopeTest, APolylineDrawnAgainstTheChainGivesItsChildrenInChainOrder) {
    // From the right: a straight child down to (5, 0), then a half circle
    // clockwise, below its centre (3, 0), to (1, 0).
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, AcGePoint2d(kX + 10, kY + 2));
    // The bulge belongs to the segment that starts at this vertex. It is the tangent of a quarter
    // of the arc's angle, so 1 is a half circle, and the minus sign makes it clockwise.
    polyline->addVertexAt(1, AcGePoint2d(kX + 5, kY), -1);
    polyline->addVertexAt(2, AcGePoint2d(kX + 1, kY));
    ASSERT_EQ(KV::addToCurrentSpace(polyline), Acad::eOk);
    // Closed before the command runs, which has to open the polyline itself.
    polyline->close();
    Script(L"all\n\n拱形\n");
    std::unique_ptr<CCustomSlope> slope(CustomSlopeFromCurves(nullptr));
    ASSERT_TRUE(slope);
    const double pi = std::numbers::pi;
    // Read from the left the arc comes first: radius (5 - 1) / 2 = 2, length 2 * pi, from angle pi
    // at (1, 0) to 0 at (5, 0). The straight follows with run 5 and rise 2.
    ExpectSegments(*slope, {{true, 2, 2 * pi, pi, 0}, {false, 5, 2}});
}

TEST_F(CurveSlopeTest, AnEmptyNameOrACancelledSelectionMakesNothing) {
    Line(0, 0, 4, 1);
    // The first script ends with an empty name, the second leaves at the selection. The line is
    // there both times, so the missing component is due to the answers.
    for (const wchar_t* steps : {L"all\n\n\n", L"<esc>\n"}) {
        Script(steps);
        std::unique_ptr<CCustomSlope> slope(CustomSlopeFromCurves(nullptr));
        EXPECT_FALSE(slope);
    }
}

} // namespace
