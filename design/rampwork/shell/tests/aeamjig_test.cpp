// The element drag on its own: the preview after a drag (the rubber band
// from the start to the dragged value, the ticks across the start
// direction at both ends, the element and its end mark) and the element's
// entity hidden while the drag runs and shown again after it.
#include "ramptest.h"

#include "rampwork/element/aeamjig.h"
#include "rampwork/ramptools/elements.h"

#include "roadcore/curvetools/curvepreview.h"

#include "db/dbents.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace aeamjigtest {

using ramptest::At;
using rampwork::element::ICDynamicCurveJig;

constexpr double kExact = 1e-6;

bool SameAt(const AcGePoint2d& p, const AcGePoint3d& q) {
    return std::fabs(p.x - q.x) < kExact && std::fabs(p.y - q.y) < kExact;
}

class AeamJigTest : public ramptest::RampTest {};

TEST_F(AeamJigTest, ThePreviewShowsTheDraggedLineBetweenItsTicks) {
    HhQx::CQxData line;
    CString error;
    ASSERT_TRUE(rampwork::ramptools::BuildLineElement(At(0, 0), 100, ge::kPi / 2, line, error));
    EnsureTestLayer(L"AXIS");
    line.Draw(L"AXIS", true);
    const AcDbObjectId drawn = line.m_qxdyArr[0].entId;

    ICDynamicCurveJig jig(line);
    wchar_t steps[160];
    // Up the line's direction (north) the value is still the cursor's x
    // offset: 60 to the east gives a line of 60.
    std::swprintf(steps, 160, L"drag %.6f,%.6f\n%.6f,%.6f\n", ramptest::kX0 + 60, ramptest::kY0 + 10,
                  ramptest::kX0 + 60, ramptest::kY0 + 10);
    Script(steps);
    jig.Run(100, 1);
    ASSERT_TRUE(jig.accepted);
    ASSERT_EQ(jig.curve.m_qxdyArr.GetSize(), 1);
    EXPECT_NEAR(jig.curve.m_qxdyArr[0].L, 60, kExact);
    EXPECT_TRUE(jig.curve.m_ept.isEqualTo(At(0, 60), AcGeTol(kExact, kExact)));

    const CDynamicBoundyLine* preview = jig.preview;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(SameAt(preview->markA, At(0, 0)));
    EXPECT_TRUE(SameAt(preview->markB, At(60, 0))) << "the rubber band to start x + value";
    const double reach = preview->markerSize / ICDynamicCurveJig::PixelsPerUnit();
    // Across the start direction (north): east and west of both ends.
    EXPECT_TRUE(SameAt(preview->markC, At(-reach, 0)));
    EXPECT_TRUE(SameAt(preview->markD, At(reach, 0)));
    EXPECT_TRUE(SameAt(preview->markE, At(-reach, 60)));
    EXPECT_TRUE(SameAt(preview->markF, At(reach, 60)));
    ASSERT_EQ(preview->shapes.GetSize(), 2);
    EXPECT_EQ(preview->shapes[0].kind, 0);
    EXPECT_EQ(preview->shapes[1].kind, 2) << "the end mark";
    ASSERT_EQ(preview->shapes[1].points.length(), 3);
    EXPECT_TRUE(SameAt(preview->shapes[1].points[1], At(0, 60)));

    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, drawn, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->visibility(), AcDb::kVisible) << "shown again after the drag";
    entity->close();
}

} // namespace aeamjigtest
