// Dragging a sheet's outline into place.
#include "drafting/outerborder.h"
#include "drafting/tksetting.h"
#include "testkit/entities.h"

#include "drafting_test.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/grdraw.h"
#include "gi/gidraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

class OuterBorderTest : public draftingtest::DraftingTest {
protected:
    static AcGePoint2dArray Sheet(double x, double y, double w, double h) {
        AcGePoint2dArray corners;
        corners.append(AcGePoint2d(x, y));
        corners.append(AcGePoint2d(x + w, y));
        corners.append(AcGePoint2d(x + w, y + h));
        corners.append(AcGePoint2d(x, y + h));
        return corners;
    }

    std::vector<AcDbObjectId> Polylines() { return suitetest::Entities(Db()); }

    static int JigDraws() {
        int n = 0;
        for (const auto& r : ed::TransientLog())
            n += r.kind == ed::TransientRecord::kJigDraw ? 1 : 0;
        return n;
    }
};

TEST_F(OuterBorderTest, DrawnWhereThePickPutsTheFirstCorner) {
    platform::Interaction::Instance().PushLines(L"drag 40,40\n0,0");
    COuterBorderJig jig(Sheet(100, 50, 420, 297));
    EXPECT_TRUE(jig.SetLayerName(L"FRAME-X"));
    stuTkSet settings;
    settings.outerBorderColour = 4;
    AcGePoint2d picked(-1, -1);
    ASSERT_TRUE(jig.PickCorner(picked, 0.7, settings));
    EXPECT_TRUE(picked.isEqualTo(AcGePoint2d(0, 0), AcGeTol()));
    auto ids = Polylines();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(jig.OuterBorderId(), ids[0]);
    AcDbPolyline* border = nullptr;
    ASSERT_EQ(acdbOpenObject(border, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(border->isClosed());
    EXPECT_EQ(border->colorIndex(), 4);
    EXPECT_EQ(std::wstring(border->layer().kwszPtr()), L"FRAME-X");
    double width = 0;
    border->getConstantWidth(width);
    EXPECT_DOUBLE_EQ(width, 0.7);
    const AcGePoint2d expected[] = {{0, 0}, {420, 0}, {420, 297}, {0, 297}};
    ASSERT_EQ(border->numVerts(), 4u);
    for (unsigned i = 0; i < 4; ++i) {
        AcGePoint2d p;
        border->getPointAt(i, p);
        EXPECT_TRUE(p.isEqualTo(expected[i], AcGeTol())) << i;
    }
    border->close();
    // The layer exists but was not made current.
    EXPECT_EQ(Eval(L"(getvar \"CLAYER\")"), L"\"0\"");
}

TEST_F(OuterBorderTest, SameSampleTwiceIsNoChangeAndBorderOffDrawsNothing) {
    ed::ClearTransientGraphics();
    platform::Interaction::Instance().PushLines(L"drag 123.5,77.25\ndrag 123.5,77.25\ndrag 130,80\n200,100");
    COuterBorderJig jig(Sheet(0, 0, 297, 210));
    stuTkSet settings;
    settings.drawOuterBorder = false;
    AcGePoint2d picked;
    ASSERT_TRUE(jig.PickCorner(picked, 0.25, settings));
    EXPECT_TRUE(picked.isEqualTo(AcGePoint2d(200, 100), AcGeTol()));
    // Drawn for the first sample, the third and the pick; not for the repeat.
    EXPECT_EQ(JigDraws(), 3);
    EXPECT_TRUE(Polylines().empty());
    EXPECT_TRUE(jig.OuterBorderId().isNull());
    ASSERT_NE(jig.entity(), nullptr);
    auto* outline = static_cast<COuterBorderEnt*>(jig.entity());
    EXPECT_TRUE(outline->points()[2].isEqualTo(AcGePoint2d(497, 310), AcGeTol()));
    EXPECT_TRUE(outline->objectId().isNull());
}

TEST_F(OuterBorderTest, EscapeLeavesNothing) {
    platform::Interaction::Instance().PushLines(L"drag 5,5\n<esc>");
    COuterBorderJig jig(Sheet(0, 0, 420, 297));
    stuTkSet settings;
    AcGePoint2d picked(7, 7);
    EXPECT_FALSE(jig.PickCorner(picked, 0.25, settings));
    EXPECT_EQ(jig.entity(), nullptr);
    EXPECT_TRUE(Polylines().empty());
    EXPECT_TRUE(picked.isEqualTo(AcGePoint2d(7, 7), AcGeTol()));
}

TEST_F(OuterBorderTest, OutlineDrawsAsAClosedPolylineWithoutWidth) {
    COuterBorderEnt outline(Sheet(2, 3, 10, 5));
    AcGiRecordingDraw draw(Db());
    EXPECT_TRUE(outline.worldDraw(draw.worldDraw()));
    ASSERT_EQ(draw.primitives().size(), 1u);
    const AcGiPrimitive& p = draw.primitives()[0];
    EXPECT_EQ(p.kind, AcGiPrimitive::kPline);
    EXPECT_TRUE(p.closed);
    EXPECT_DOUBLE_EQ(p.constantWidth, 0.0);
    std::vector<AcGePoint3d> w = p.worldPoints();
    const AcGePoint3d expected[] = {{2, 3, 0}, {12, 3, 0}, {12, 8, 0}, {2, 8, 0}};
    ASSERT_EQ(w.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w[i].isEqualTo(expected[i], AcGeTol())) << i;
}

} // namespace
