// Picking the centre line for the traverse design and its direction of travel.
#include "routeplan/traverse/traversecommand.h"

#include "traversetest.h"

#include "roadcore/curves/curvedata.h"

namespace {

using traversetest::At;
using traversetest::kDeg;
using traversetest::Polar;

// Line east to T1, an arc of radius 500 turning 20° left, a line on to the end.
class PickTraverseTest : public traversetest::TraverseTest {
protected:
    void SetUp() override {
        TraverseTest::SetUp();
        const AcGePoint3d t1 = At(200, 0);
        const AcGePoint3d centre = At(200, 500);
        const AcGePoint3d t2 = Polar(centre, -90 + 20, 500);
        begin = At(0, 0);
        end = Polar(t2, 20, 200);
        Line(begin, t1);
        arc = Post(new AcDbArc(centre, 500, -90 * kDeg, -70 * kDeg));
        Line(t2, end);
        arcMiddle = Polar(centre, -80, 500);
    }
    AcGePoint3d begin, end, arcMiddle;
    AcDbObjectId arc;
};

TEST_F(PickTraverseTest, DirectionQuestionKeepsOrReverses) {
    const struct {
        const wchar_t* answer;
        bool reversed;
    } rows[] = {{L"\n", false}, {L"S\n", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reversed ? "S" : "Enter");
        Script(Pick(arc, arcMiddle) + row.answer);
        HhQx::CurveArray list;
        AcDbObjectId picked;
        ASSERT_TRUE(routeplan::traverse::PickTraverse(list, picked));
        EXPECT_EQ(picked, arc);
        ASSERT_GE(list.GetSize(), 1);
        const AcGePoint3d first = list[0].m_spt;
        const AcGePoint3d last = list[list.GetSize() - 1].m_ept;
        EXPECT_LE(first.distanceTo(row.reversed ? end : begin), 1e-6);
        EXPECT_LE(last.distanceTo(row.reversed ? begin : end), 1e-6);
    }
}

TEST_F(PickTraverseTest, CancelledQuestionEndsTheCommand) {
    m_expectDry = true; // the question finds no answer: cancelled
    Script(Pick(arc, arcMiddle));
    HhQx::CurveArray list;
    AcDbObjectId picked;
    EXPECT_FALSE(routeplan::traverse::PickTraverse(list, picked));
}

} // namespace
