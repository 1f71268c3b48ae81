// The design line on the sketch: the straight grade line's points, the
// clipped drawing of further design lines, and the radius limits around a
// grade change point.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using gradeworks::sketch::CVSDesignLine;
using gradeworks::sketch::kSketchLayers;
using gradeworks::sketch::kSketchTagApp;
using sketchtest::SketchProbe;

constexpr double kLineBaseX = 500000;
constexpr double kLineBaseY = 3000000;

using PointRows = std::vector<std::pair<double, double>>;

ZDM::CZdmSjgFile GradeData(std::initializer_list<ZDM::CBgsData> points) {
    ZDM::CZdmSjgFile data;
    for (const ZDM::CBgsData& point : points)
        data.gradePoints.Add(point);
    return data;
}

class DesignLineDrawTest : public sketchtest::SketchTest {
protected:
    void SetUp() override {
        SketchTest::SetUp();
        for (const auto& layer : kSketchLayers)
            KV::CreateLayer(layer.name, L"CONTINUOUS", layer.colour, false);
        m_sketch.SetBasePoint(AcGePoint3d(kLineBaseX, kLineBaseY, 0));
        m_sketch.m_param.m_dStartStake = 1000;
        m_sketch.m_param.m_dEndStake = 1480;
        m_sketch.m_param.m_nMinElev = 100;
        m_sketch.m_param.m_nMaxElev = 110;
        m_sketch.m_strSketchHandle = L"2A";
        m_line.SetSketch(&m_sketch);
        m_line.SetBasePoint(AcGePoint3d(kLineBaseX + 10, kLineBaseY, 0));
    }
    // The vertices of the sketch's polylines as profile positions (stake,
    // elevation), one list a polyline.
    std::vector<PointRows> Polylines() {
        std::vector<PointRows> lines;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            PointRows rows;
            for (unsigned int i = 0; i < line.numVerts(); ++i) {
                AcGePoint3d at;
                line.getPointAt(i, at);
                rows.emplace_back(m_sketch.XToStake(at.x), m_sketch.PointToElevation(at));
            }
            lines.push_back(rows);
        });
        return lines;
    }
    SketchProbe m_sketch;
    CVSDesignLine m_line;
};

TEST_F(DesignLineDrawTest, StakeToPointFollowsTheStraightGradeLineInsideThePoints) {
    m_line.SetGradeFile(GradeData({{1000, 101, 0}, {1200, 103, 3000}, {1480, 101.6, 0}}));
    AcGePoint3d at;
    ASSERT_TRUE(m_line.StakeToPt(1100, at));
    EXPECT_EQ(at, AcGePoint3d(kLineBaseX + 110, kLineBaseY + 20, 0));
    ASSERT_TRUE(m_line.StakeToPt(1200, at));
    EXPECT_EQ(at, AcGePoint3d(kLineBaseX + 210, kLineBaseY + 30, 0));
    EXPECT_FALSE(m_line.StakeToPt(999, at));
    EXPECT_FALSE(m_line.StakeToPt(1481, at));
}

TEST_F(DesignLineDrawTest, ClippedLineJoinsOnlyThePointsInsideTheRange) {
    struct Row {
        const char* name;
        double from, to;
        PointRows points;
    };
    const Row rows[] = {
        {"inside", 1100, 1300, {{1100, 102}, {1200, 103}, {1300, 102.5}}},
        {"beyond the data", 900, 1600, {{1000, 101}, {1200, 103}, {1480, 101.6}}},
        {"on the end points", 1000, 1480, {{1000, 101}, {1200, 103}, {1480, 101.6}}},
    };
    m_line.SetGradeFile(GradeData({{1000, 101, 0}, {1200, 103, 3000}, {1480, 101.6, 0}}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(m_line.DrawClipped(row.from, row.to));
        const std::vector<PointRows> lines = Polylines();
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].size(), row.points.size());
        for (size_t i = 0; i < row.points.size(); ++i) {
            EXPECT_NEAR(lines[0][i].first, row.points[i].first, 1e-6);
            EXPECT_NEAR(lines[0][i].second, row.points[i].second, 1e-6);
        }
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [](const AcDbPolyline& line) {
            EXPECT_EQ(line.colorIndex(), 0);
            EXPECT_EQ(std::wstring(line.layer().GetString()), L"纵草图-设计线");
        });
        EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kSketchTagApp)).size(), 1u);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
    }

    m_line.SetGradeFile(GradeData({{1000, 101, 0}}));
    EXPECT_FALSE(m_line.DrawClipped(1000, 1480));
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(DesignLineDrawTest, OtherDesignLinesAreDrawnOverTheSketchStakes) {
    m_sketch.m_arrOtherSjg.Add(GradeData({{900, 101, 0}, {1300, 105, 0}, {1600, 101, 0}}));
    m_sketch.m_arrOtherSjg.Add(GradeData({{1100, 102, 0}, {1400, 102, 0}}));
    m_sketch.DrawOtherDesignLines();
    const std::vector<PointRows> lines = Polylines();
    ASSERT_EQ(lines.size(), 2u);
    const PointRows first{{1000, 102}, {1300, 105}, {1480, 102.6}};
    ASSERT_EQ(lines[0].size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(lines[0][i].first, first[i].first, 1e-6);
        EXPECT_NEAR(lines[0][i].second, first[i].second, 1e-6);
    }
    EXPECT_EQ(lines[1], (PointRows{{1100, 102}, {1400, 102}}));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵草图-设计线", kSketchTagApp).size(), 2u);
}

TEST_F(DesignLineDrawTest, RadiiAroundAPointAreLimitedToTheRoomTheirNeighboursLeave) {
    const double huge = 1e9;
    const ZDM::CZdmSjgFile zigzag =
        GradeData({{1000, 100, 0}, {1100, 104, huge}, {1200, 100, 100}, {1300, 104, 0}});
    auto radii = [](const ZDM::CZdmSjgFile& data) {
        std::vector<double> values;
        for (int i = 0; i < data.gradePoints.GetSize(); ++i)
            values.push_back(data.gradePoints[i].radius);
        return values;
    };

    ZDM::CZdmSjgFile data = zigzag;
    ASSERT_TRUE(m_line.LimitRadiiAround(0, data));
    EXPECT_LT(data.gradePoints[1].radius, huge);
    EXPECT_GT(data.gradePoints[1].radius, 0);
    EXPECT_EQ(data.gradePoints[2].radius, 100);

    // The neighbour's large curve leaves no room: radius 0.
    data = zigzag;
    ASSERT_TRUE(m_line.LimitRadiiAround(3, data));
    EXPECT_EQ(data.gradePoints[1].radius, huge);
    EXPECT_EQ(data.gradePoints[2].radius, 0);

    // An interior point: its neighbour first, then itself.
    data = zigzag;
    ASSERT_TRUE(m_line.LimitRadiiAround(1, data));
    EXPECT_EQ(data.gradePoints[2].radius, 0);
    EXPECT_LT(data.gradePoints[1].radius, huge);
    EXPECT_GT(data.gradePoints[1].radius, 0);

    // The first and the last point keep what they hold.
    data = zigzag;
    data.gradePoints[0].radius = 500;
    EXPECT_FALSE(m_line.LimitRadius(0, data));
    EXPECT_FALSE(m_line.LimitRadius(3, data));
    EXPECT_EQ(data.gradePoints[0].radius, 500);

    // Fewer than three points: nothing.
    ZDM::CZdmSjgFile two = GradeData({{1000, 100, 500}, {1100, 104, 500}});
    EXPECT_FALSE(m_line.LimitRadiiAround(0, two));
    EXPECT_EQ(radii(two), (std::vector<double>{500, 500}));

    // No change of grade leaves no room for a curve.
    ZDM::CZdmSjgFile straight = GradeData({{1000, 100, 0}, {1100, 101, 2000}, {1200, 102, 0}});
    ASSERT_TRUE(m_line.LimitRadiiAround(1, straight));
    EXPECT_EQ(straight.gradePoints[1].radius, 0);
}

} // namespace
