// The automatic road analysis on small junctions at survey coordinates: a
// cross of four roads gives its roads with their turning and kerb tangent
// points, the western road first; too few points or entries are refused
// with the reason, the records kept.
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"

#include "junctiontest.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

AcGePoint3d RingAt(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}

class RoadAnalysisTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    static AcDbObjectId Add(AcDbEntity* entity) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbObjectId Boundary(const std::vector<AcGePoint2d>& corners) {
        auto* pline = new AcDbPolyline();
        for (unsigned i = 0; i < corners.size(); ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i].x, kY0 + corners[i].y));
        pline->setClosed(true);
        return Add(pline);
    }
    // A cross: four mouths 20 wide at 50 from the centre, two points on
    // each corner between them; counter-clockwise from the east mouth.
    static AcDbObjectId Cross() {
        return Boundary({{50, -10}, {50, 10},   {25, 15},   {15, 25},   {10, 50},   {-10, 50},  {-15, 25},  {-25, 15},
                         {-50, 10}, {-50, -10}, {-25, -15}, {-15, -25}, {-10, -50}, {10, -50},  {15, -25},  {25, -15}});
    }
    static AcDbObjectIdArray Ridges(std::initializer_list<std::pair<AcGePoint2d, AcGePoint2d>> lines) {
        AcDbObjectIdArray ids;
        for (const auto& [a, b] : lines) ids.append(Add(new AcDbLine(RingAt(a.x, a.y), RingAt(b.x, b.y))));
        return ids;
    }
    static void Near(const AcGePoint3d& p, double x, double y, const char* what) {
        EXPECT_NEAR(p.x - kX0, x, 1e-6) << what;
        EXPECT_NEAR(p.y - kY0, y, 1e-6) << what;
    }
};

TEST_F(RoadAnalysisTest, FourRoadsOfACross) {
    const AcDbObjectId boundary = Cross();
    const AcDbObjectIdArray ridges = Ridges({{{-50, 0}, {50, 0}}, {{0, -50}, {0, 50}}});
    junctionwork::CCrosswayAttribute attribute;
    junctionwork::CCrosswayCheck check(&attribute, boundary, ridges);
    ASSERT_TRUE(check.AnalyseRoads()) << static_cast<const wchar_t*>(check.ErrorText());
    Near(attribute.m_ptCentre, 0, 0, "centre");
    ASSERT_EQ(attribute.RoadCount(), 4);
    // West, then south, east and north along the boundary.
    const struct {
        double entry[2], left[2][2], right[2][2];
    } rows[] = {
        {{-50, 0}, {{-50, 10}, {-25, 15}}, {{-50, -10}, {-25, -15}}},
        {{0, -50}, {{-10, -50}, {-15, -25}}, {{10, -50}, {15, -25}}},
        {{50, 0}, {{50, -10}, {25, -15}}, {{50, 10}, {25, 15}}},
        {{0, 50}, {{10, 50}, {15, 25}}, {{-10, 50}, {-15, 25}}},
    };
    for (int i = 0; i < 4; ++i) {
        const junctionwork::CCrosswayRoad* road = attribute.Road(i);
        Near(road->m_ptEntry, rows[i].entry[0], rows[i].entry[1], "entry");
        for (int k = 0; k < 2; ++k) {
            Near(road->m_ptLeft[k], rows[i].left[k][0], rows[i].left[k][1], "left");
            Near(road->m_ptRight[k], rows[i].right[k][0], rows[i].right[k][1], "right");
        }
    }
}

TEST_F(RoadAnalysisTest, TooFewPointsOrEntriesKeepTheRecords) {
    const struct {
        const char* what;
        bool square;
        std::vector<std::pair<AcGePoint2d, AcGePoint2d>> ridges;
    } rows[] = {
        {"a ring of 8 points", true, {{{-50, 0}, {50, 0}}, {{0, -50}, {0, 50}}}},
        {"two entry points", false, {{{-50, 0}, {50, 0}}}},
    };
    for (const auto& row : rows) {
        const AcDbObjectId boundary =
            row.square ? Boundary({{-50, -50}, {50, -50}, {50, 50}, {-50, 50}}) : Cross();
        AcDbObjectIdArray ridges;
        for (const auto& [a, b] : row.ridges) ridges.append(Add(new AcDbLine(RingAt(a.x, a.y), RingAt(b.x, b.y))));
        junctionwork::CCrosswayAttribute attribute;
        attribute.AddRoad(std::make_unique<junctionwork::CCrosswayRoad>())->m_strName = L"旧路";
        junctionwork::CCrosswayCheck check(&attribute, boundary, ridges);
        EXPECT_FALSE(check.AnalyseRoads()) << row.what;
        EXPECT_FALSE(check.ErrorText().IsEmpty()) << row.what;
        ASSERT_EQ(attribute.RoadCount(), 1) << row.what;
        EXPECT_EQ(attribute.Road(0)->m_strName, L"旧路") << row.what;
    }
    // Read-only attributes are never rebuilt.
    const junctionwork::CCrosswayAttribute fixed;
    junctionwork::CCrosswayCheck check(&fixed, Cross(), AcDbObjectIdArray());
    EXPECT_FALSE(check.AnalyseRoads());
}

TEST_F(RoadAnalysisTest, SortRoadsStartsInTheWest) {
    const AcDbObjectId boundary = Cross();
    junctionwork::CCrosswayAttribute attribute;
    // Entered as north, west, east, south.
    for (const AcGePoint3d& entry : {RingAt(0, 50), RingAt(-50, 0), RingAt(50, 0), RingAt(0, -50)})
        attribute.AddRoad(std::make_unique<junctionwork::CCrosswayRoad>())->m_ptEntry = entry;
    junctionwork::CCrosswayCheck check(&attribute, boundary, AcDbObjectIdArray());
    check.SortRoads();
    const double expected[4][2] = {{-50, 0}, {0, -50}, {50, 0}, {0, 50}};
    for (int i = 0; i < 4; ++i) Near(attribute.Road(i)->m_ptEntry, expected[i][0], expected[i][1], "order");
}

} // namespace
