// The start of a new element by a pick: in free space (the azimuth asked,
// a 200-unit element from the point), at the end of a drawn element
// (continued tangentially, or offered for redesign when it is one piece of
// the kind asked), at its start (continued backwards), cancelled prompts
// and a kind the start does not know.
#include "ramptest.h"

#include "rampwork/ramptools/elements.h"

#include "roadcore/curves/curveformulas.h"

#include "base/interaction.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using ramptest::At;
using rampwork::ramptools::BuildLineElement;
using rampwork::ramptools::StartElementCurve;

class ElementStartTest : public ramptest::RampTest {
protected:
    // A line element from (0, 0) along x, 100 long, drawn on "AXIS" with its curve data.
    HhQx::CQxData DrawnLine() {
        HhQx::CQxData curve;
        CString error;
        EXPECT_TRUE(BuildLineElement(At(0, 0), 100, 0, curve, error));
        EnsureTestLayer(L"AXIS");
        curve.Draw(L"AXIS", true);
        EXPECT_TRUE(curve.WriteExtendData(true, L""));
        return curve;
    }
    static std::wstring Point(const AcGePoint3d& p) {
        wchar_t text[96];
        std::swprintf(text, 96, L"%.6f,%.6f\n", p.x, p.y);
        return text;
    }
    bool Told(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return Printed().find(text) != std::wstring::npos;
    }
    HhQx::CQxData curve, work;
    bool redesign = false, freeStart = false;
};

TEST_F(ElementStartTest, FreeSpaceAsksTheAzimuthAndStartsAtThePoint) {
    struct Row {
        int kind;
        int type;
    };
    for (const Row row : {Row{0, 0}, Row{1, 1}, Row{2, 2}}) {
        SCOPED_TRACE(row.kind);
        curve = HhQx::CQxData();
        Script(Point(At(10, 20)) + L"90\n");
        ASSERT_EQ(StartElementCurve(row.kind, curve, redesign, freeStart, work), 1);
        EXPECT_TRUE(freeStart);
        EXPECT_FALSE(redesign);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
        EXPECT_EQ(curve.m_qxdyArr[0].nType, row.type);
        EXPECT_NEAR(curve.m_qxdyArr[0].L, 200, 1e-9);
        EXPECT_NEAR(curve.m_spt.distanceTo(At(10, 20)), 0, 1e-9);
        EXPECT_NEAR(curve.dAng0, ge::kPi / 2, 1e-9);
    }
    // The line runs straight up; the arc (R 200, to the right) and the
    // spiral (straight to R 200) start from the point the same way.
    EXPECT_NEAR(curve.m_qxdyArr[0].R1, 1e8, 1e-3);
    EXPECT_NEAR(curve.m_qxdyArr[0].R2, 200, 1e-9);
}

TEST_F(ElementStartTest, ArcAfterALineContinuesItTangentially) {
    const HhQx::CQxData line = DrawnLine();
    Script(Point(At(99.9, 0))); // a line is no arc: no redesign is offered
    ASSERT_EQ(StartElementCurve(1, curve, redesign, freeStart, work), 1);
    EXPECT_FALSE(redesign);
    EXPECT_FALSE(freeStart);
    EXPECT_FALSE(Told(L"重新设计"));
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
    EXPECT_NEAR(curve.m_spt.distanceTo(line.m_ept), 0, 1e-6);
    EXPECT_NEAR(curve.dAng0, 0, 1e-9);
    EXPECT_NEAR(curve.m_qxdyArr[0].R1, 200, 1e-9);
    EXPECT_NEAR(curve.m_qxdyArr[0].L, 200, 1e-9);
    // Tangent at the joint: the centre lies square to the line, R away.
    const AcGePoint3d centre = At(100, -curve.k * 200.0);
    EXPECT_NEAR(curve.m_ept.distanceTo(centre), 200, 1e-6);
}

TEST_F(ElementStartTest, SpiralAfterALineTightensFromStraight) {
    const HhQx::CQxData line = DrawnLine();
    Script(Point(At(99.9, 0)));
    ASSERT_EQ(StartElementCurve(2, curve, redesign, freeStart, work), 1);
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
    const HhQx::CQxdy& spiral = curve.m_qxdyArr[0];
    EXPECT_NEAR(curve.m_spt.distanceTo(line.m_ept), 0, 1e-6);
    EXPECT_NEAR(curve.dAng0, 0, 1e-9);
    EXPECT_TRUE(HhQx::IsInfinite(spiral.R1));
    EXPECT_NEAR(spiral.R2, 200, 1e-9);
    EXPECT_NEAR(spiral.L, 200, 1e-9);
    EXPECT_NEAR(spiral.A * spiral.A, spiral.R2 * spiral.L, 1e-6); // A² = R·L
}

TEST_F(ElementStartTest, LineAtTheStartOfALineRunsBackwards) {
    DrawnLine();
    Script(Point(At(0.1, 0)) + L"N\n");
    ASSERT_EQ(StartElementCurve(0, curve, redesign, freeStart, work), 1);
    EXPECT_TRUE(freeStart);
    EXPECT_NEAR(curve.dAng0, ge::kPi, 1e-9);
    // A line starts at the picked point itself.
    EXPECT_NEAR(curve.m_spt.distanceTo(At(0.1, 0)), 0, 1e-6);
    EXPECT_NEAR(curve.m_ept.distanceTo(At(-199.9, 0)), 0, 1e-6);
}

TEST_F(ElementStartTest, ALineElementOfTheKindAskedIsOfferedForRedesign) {
    const HhQx::CQxData line = DrawnLine();
    Script(Point(At(50, 0)) + L"Y\n");
    ASSERT_EQ(StartElementCurve(0, curve, redesign, freeStart, work), 1);
    EXPECT_TRUE(redesign);
    EXPECT_FALSE(freeStart);
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
    EXPECT_EQ(curve.m_qxdyArr[0].entId, line.m_qxdyArr[0].entId);
    EXPECT_TRUE(Told(L"选中的是直线单元，是否需要对该直线进行重新设计？(Y/N)"));
}

TEST_F(ElementStartTest, CancelledPromptsAndAnUnknownKindGiveNoStart) {
    Script(L"\n");
    EXPECT_EQ(StartElementCurve(0, curve, redesign, freeStart, work), 0);
    Script(Point(At(10, 20)) + L"\n");
    EXPECT_EQ(StartElementCurve(0, curve, redesign, freeStart, work), 0);
    EXPECT_EQ(StartElementCurve(3, curve, redesign, freeStart, work), 0);
    EXPECT_TRUE(Told(L"传给SelEntity函数的参数有错误。"));
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
}

} // namespace
