// Subassembly parameters, roadway components, copies and rebuilds, and the
// geometry of the barrier kinds.
#include "civiltest.h"

#include "sectionwork/walls/civilsubassembly.h"

#include <memory>

namespace {

using civiltest::kCivilTestTol;

class CivilSubassemblyTest : public civiltest::CivilDrawingTest {};

// The points of a built subassembly before the shift to the attachment point
// (P1 is (0, 0) there) and the attachment point itself.
std::vector<AcGePoint2d> UnshiftedPoints(const Tarvel::CCivilSubassembly& sub, AcGePoint2d& attachment) {
    // Building shifts all points so that the attachment point becomes the origin. P1 was (0, 0)
    // before, so it now holds the attachment point negated, and adding that back restores the
    // outline. For the default Barrier1 P1 is stored at (2.950, −5.775) and P2 at (1.617, −6.042),
    // which gives back (−1.333, −0.267). At least one point is needed.
    const Tarvel::CCivilRoadwayPoint* p1 = sub.GetPoints().GetAt(0);
    attachment.set(-p1->m_offset, -p1->m_elevation);
    std::vector<AcGePoint2d> points;
    for (int i = 0; i < sub.GetPointCount(); ++i) {
        const Tarvel::CCivilRoadwayPoint* p = sub.GetPoints().GetAt(i);
        points.emplace_back(p->m_offset + attachment.x, p->m_elevation + attachment.y);
    }
    return points;
}

// Equal names may be stored twice, and both reading and writing stop at the first. A missing name
// reads as 0, which can't be told from a stored zero, whereas writing to it returns false and adds
// nothing.
TEST_F(CivilSubassemblyTest, ParametersAreFoundByTheirFirstExactName) {
    Tarvel::CCivilParams<double> params;
    params.Add(L"Side", 1);
    params.Add(L"Side", 2);
    EXPECT_EQ(params.GetValue(L"Side"), 1);
    EXPECT_EQ(params.GetValue(L"side"), 0) << "names compare case-sensitively";
    EXPECT_TRUE(params.SetValue(L"Side", 5));
    EXPECT_EQ(params.GetAt(0)->m_value, 5);
    EXPECT_EQ(params.GetAt(1)->m_value, 2) << "only the first changes";
    EXPECT_FALSE(params.SetValue(L"side", 7));
    EXPECT_EQ(params.GetCount(), 2);
    EXPECT_THROW(params.GetAt(2), std::invalid_argument);
    Tarvel::CCivilParams<double> copy(params);
    copy.SetValue(L"Side", 9);
    EXPECT_EQ(params.GetValue(L"Side"), 5) << "a copy is independent";
}

// Links refer to points and shapes to links by pointer, so a copy has to redirect both to its own
// objects. Pointers left on the original would pass a comparison of values, hence the comparisons
// of addresses. A rebuild has to clear the old set first, or the counts would double.
TEST_F(CivilSubassemblyTest, ACopyOwnsItsPointsAndItsLinksReferToThem) {
    Tarvel::CCivilSubassemblyBarrier1 wall;
    wall.AddDefaultParams();
    wall.Rebuild();
    ASSERT_EQ(wall.GetPointCount(), 6);
    std::unique_ptr<Tarvel::CCivilSubassembly> copy(wall.Clone());
    EXPECT_EQ(copy->GetName(), CString(L"Barrier1"));
    copy->GetPoints().GetAt(2)->m_offset += 100;
    EXPECT_NE(wall.GetPoints().GetAt(2)->m_offset, copy->GetPoints().GetAt(2)->m_offset);
    const Tarvel::CCivilRoadwayLink* link = copy->GetLinks().GetAt(1);
    EXPECT_EQ(link->GetPoint(1), copy->GetPoints().GetAt(2)) << "the copy's links hold the copy's points";
    EXPECT_EQ(copy->GetShapes().GetAt(0)->GetLink(1), link);
    EXPECT_EQ(copy->GetShapes().GetAt(0)->GetLinkCount(), 6);
    // Rebuilding twice leaves one set.
    wall.Rebuild();
    wall.Rebuild();
    EXPECT_EQ(wall.GetPointCount(), 6);
    EXPECT_EQ(wall.GetLinks().GetCount(), 6);
    EXPECT_EQ(wall.GetShapes().GetCount(), 1);
    for (int i = 0; i < wall.GetPointCount(); ++i)
        EXPECT_EQ(wall.GetPoints().GetAt(i)->m_index, i);
    EXPECT_THROW(wall.GetPoints().GetAt(6), std::invalid_argument);
}

// The −1 is no valid position, so callers must check it before passing it to GetAt. Points A and B
// share elevation 1, so index 0 is both lowest and highest, while their offsets 0 and 2 make B the
// rightmost.
TEST_F(CivilSubassemblyTest, ExtremePointsOfNoPointsAreNoneAndTheFirstOfEqualsWins) {
    Tarvel::CCivilSubassemblyBarrier3 empty;
    EXPECT_EQ(empty.GetLowestPointIndex(), -1);
    EXPECT_EQ(empty.GetHighestPointIndex(), -1);
    EXPECT_EQ(empty.GetLeftmostPointIndex(), -1);
    EXPECT_EQ(empty.GetRightmostPointIndex(), -1);
    empty.GetPoints().Add(L"A", 0, 1);
    empty.GetPoints().Add(L"B", 2, 1);
    EXPECT_EQ(empty.GetLowestPointIndex(), 0);
    EXPECT_EQ(empty.GetHighestPointIndex(), 0);
    EXPECT_EQ(empty.GetRightmostPointIndex(), 1);
}

TEST_F(CivilSubassemblyTest, TheBarrierKindsBuildTheirOutlinesAndAttachmentPoints) {
    // Points are in metres before the shift, with P1 at the origin; side 1 builds toward negative
    // x and side −1 mirrors it. The attachment point lies on the top's slope carried on beyond the
    // back's corner. For Barrier1 it is 1.367 − 0.95 = 0.417 past P3, so 2.533 + 0.417 = 2.950
    // across and 5.733 + 0.1 × 0.417 = 5.7747 up.
    struct Row {
        const char* name;
        int type;
        long side, fillCut;
        std::vector<AcGePoint2d> points;
        AcGePoint2d attachment;
    };
    // The top falls by TopSlope from the back's corner (P3, kind 4 P5) to
    // the front's (P4, kind 4 P6), as the sections stand the wall.
    const Row rows[] = {
        {"Barrier1 defaults, m -1",
         1,
         1,
         1,
         {{0, 0}, {-1.333, -0.267}, {-2.533, 5.733}, {-1.583, 5.638}, {-0.6554, 1.0}, {-0.2054, 1.0}},
         {-2.950, 5.733 - 0.1 * (0.95 - 1.367)}},
        {"Barrier1 mirrored, m 1",
         1,
         -1,
         1,
         {{0, 0}, {1.333, -0.267}, {2.533, 5.733}, {1.583, 5.638}, {0.6554, 1.0}, {0.2054, 1.0}},
         {2.950, 5.733 - 0.1 * (0.95 - 1.367)}},
        {"Barrier4 defaults, m 1",
         4,
         -1,
         1,
         {{0, 0}, {1.45, 0}, {2.35, 3.6}, {2.15, 3.6}, {1.31, 6.0}, {0.81, 5.975}, {0.55, 0.8}, {0, 0.8}},
         {1.31 - (0.5 - 1.367), 6.0 - 0.05 * (0.5 - 1.367)}},
    };
    for (const Row& row : rows) {
        std::unique_ptr<Tarvel::CCivilSubassembly> sub(Tarvel::NewBarrierOfType(row.type));
        sub->AddDefaultParams();
        sub->GetLongParams().SetValue(L"Side", row.side);
        sub->GetLongParams().SetValue(L"FillCut", row.fillCut);
        sub->Rebuild();
        AcGePoint2d attachment;
        const std::vector<AcGePoint2d> points = UnshiftedPoints(*sub, attachment);
        ASSERT_EQ(points.size(), row.points.size()) << row.name;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, row.points[i].x, 0.001) << row.name << " P" << i + 1;
            EXPECT_NEAR(points[i].y, row.points[i].y, 0.001) << row.name << " P" << i + 1;
        }
        EXPECT_NEAR(attachment.x, row.attachment.x, 0.0005) << row.name;
        EXPECT_NEAR(attachment.y, row.attachment.y, 0.0005) << row.name;
        EXPECT_EQ(sub->GetLinks().GetAt(0)->m_name, CString(L"L1")) << row.name;
    }
}

// Changing the side may only flip the sign of x. A cut wall is attached low on its height, not at
// its top: 1.367 above P1 for kind 4. Barrier1's P2 lies 0.267 below its P1, and its attachment
// drops by as much, to 1.1.
TEST_F(CivilSubassemblyTest, ACutWallOfEitherSideHasMirroredPointsAndAttachment) {
    for (int type : {1, 4}) {
        AcGePoint2d at[2];
        std::vector<AcGePoint2d> points[2];
        for (int k = 0; k < 2; ++k) {
            std::unique_ptr<Tarvel::CCivilSubassembly> sub(Tarvel::NewBarrierOfType(type));
            sub->AddDefaultParams();
            sub->GetLongParams().SetValue(L"Side", k == 0 ? 1 : -1);
            sub->GetLongParams().SetValue(L"FillCut", -1);
            sub->Rebuild();
            points[k] = UnshiftedPoints(*sub, at[k]);
        }
        EXPECT_NEAR(at[0].x, -at[1].x, kCivilTestTol) << type;
        EXPECT_NEAR(at[0].y, at[1].y, kCivilTestTol) << type;
        EXPECT_NEAR(at[0].y, type == 4 ? 1.367 : 1.367 - 0.267, kCivilTestTol) << "the cut rule's height";
        for (size_t i = 0; i < points[0].size(); ++i)
            EXPECT_NEAR(points[0][i].x, -points[1][i].x, kCivilTestTol) << type << " P" << i + 1;
    }
}

TEST_F(CivilSubassemblyTest, ACustomOutlineIsAttachedOnItsTopEdge) {
    Tarvel::CCivilSubassemblyBarrier5 wall;
    wall.AddDefaultParams();
    wall.GetLongParams().SetValue(L"LinkCount", 3);
    wall.GetDoubleParams().SetValue(L"BaseDepth", 300);
    // These are increments in millimetres, summed from P1: three of them make four points, and a
    // fourth link closes the outline, so no closing increment is given. The default side turns the
    // first step of +1000 into x = −1. The back then ends at −1, and the BaseDepth of 300 puts the
    // attachment at −1 + 0.3 = −0.7.
    const double xs[] = {1000, 0, -1000}, ys[] = {0, 2000, 0};
    for (int i = 0; i < 3; ++i) {
        wall.GetDoubleParams().Add(CString(L"X") + CString(std::to_wstring(i).c_str()), xs[i]);
        wall.GetDoubleParams().Add(CString(L"Y") + CString(std::to_wstring(i).c_str()), ys[i]);
    }
    wall.Rebuild();
    AcGePoint2d attachment;
    const std::vector<AcGePoint2d> points = UnshiftedPoints(wall, attachment);
    ASSERT_EQ(points.size(), 4u);
    // Its back (the right of the increments) toward the road's fill, on the
    // right side toward smaller offsets: (0, 0), (−1, 0), (−1, 2), (0, 2),
    // attached on the top 0.3 from the back's end.
    EXPECT_NEAR(points[2].x, -1, kCivilTestTol);
    EXPECT_NEAR(attachment.x, -0.7, kCivilTestTol);
    EXPECT_NEAR(attachment.y, 2, kCivilTestTol);
    EXPECT_EQ(wall.GetPoints().GetAt(0)->m_name, CString(L"P1"));
    EXPECT_EQ(wall.GetLinks().GetAt(0)->m_name, CString(L"L0"));
    EXPECT_EQ(wall.GetLinks().GetAt(3)->m_name, CString(L"L3"));
    EXPECT_EQ(wall.GetLinks().GetAt(3)->GetPoint(1), wall.GetPoints().GetAt(0)) << "closed back to P1";
    EXPECT_EQ(wall.GetShapes().GetAt(0)->GetLinkCount(), 4);

    // No increment: one point, one link from it to itself.
    Tarvel::CCivilSubassemblyBarrier5 none;
    none.AddDefaultParams();
    none.GetLongParams().SetValue(L"LinkCount", 0);
    none.Rebuild();
    // P1 and the closing link exist even without increments, so the outline shrinks to a single
    // point and is not empty.
    ASSERT_EQ(none.GetPointCount(), 1);
    ASSERT_EQ(none.GetLinks().GetCount(), 1);
    EXPECT_EQ(none.GetLinks().GetAt(0)->GetPoint(0), none.GetLinks().GetAt(0)->GetPoint(1));
}

TEST_F(CivilSubassemblyTest, DrawAtAppendsOnePolylinePerLink) {
    Tarvel::CCivilSubassemblyBarrier2 wall;
    wall.AddDefaultParams();
    wall.Rebuild();
    // The given position is where the attachment point goes. The stored offsets are already
    // relative to it, so P1 lands at the position plus its own offset, which the first vertex of
    // the first link confirms.
    wall.DrawAt(AcGePoint2d(civiltest::kRoadX, civiltest::kRoadY));
    const auto lines = suitetest::EntitiesOf<AcDbPolyline>(Db());
    ASSERT_EQ(lines.size(), 6u);
    AcDbPolyline* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, lines[0], AcDb::kForRead), Acad::eOk);
    AcGePoint2d p;
    first->getPointAt(0, p);
    first->close();
    EXPECT_NEAR(p.x, civiltest::kRoadX + wall.GetPoints().GetAt(0)->m_offset, kCivilTestTol);
}

} // namespace
