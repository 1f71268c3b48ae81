// The junction sides' surfaces, volumes and slope lines.
#include "junctiontest.h"

#include "drafting/entcreate.h"
#include "testkit/entities.h"

#include <map>

namespace {

using junctiontest::JunctionTest;
using plantest::P;

// Checks how a junction side turns control point elevations into surfaces, volumes and slope
// lines. LeftJunction builds the side, and most tests then overwrite natural and design values
// through ControlPoints(). CalcEarthwork carries those edits into the surfaces and volumes, so
// both are read after it, while DrawSlopeLines puts its lines straight into the test drawing. The
// last test works from the other end: it loads road files into the shared GetCrossEarthInput
// object first, because automatic control points take their design elevation as the side is built.
void SetElevations(planworks::CRoadCrossExtentImp& side, double natural, double design) {
    for (planworks::CrossCtrlPoint& point : side.ControlPoints()) {
        point.m_dNatural = natural;
        point.m_dDesign = design;
    }
}

TEST_F(JunctionTest, FlatDesignOverFlatGroundIsAllFillAndTheReverseAllCut) {
    struct Row {
        double natural, design, cut, fill; // volumes per unit area
    };
    for (const Row row : {Row{8, 10, 0, 2}, Row{10, 8, 2, 0}, Row{9, 9, 0, 0}}) {
        auto junction = LeftJunction();
        planworks::CRoadCrossExtentImp& side = *junction->Extent(0);
        SetElevations(side, row.natural, row.design);
        ASSERT_TRUE(side.CalcEarthwork());
        // The volume is taken 0.01 inside the boundary.
        const double area = PolygonArea(side.GetBoundaryPoints());
        // An inset of 0.01 loses about 0.01 times the perimeter in area, and 2 is the greatest
        // depth in the rows. This side has an area near 693 and a perimeter near 136, so about 2.7
        // is allowed on a fill of about 1386.
        const double slack = 2 * 0.01 * Perimeter(side.GetBoundaryPoints()) + 0.01;
        EXPECT_NEAR(side.GetCutVolume(), row.cut * area, slack) << row.natural << " " << row.design;
        EXPECT_NEAR(side.GetFillVolume(), row.fill * area, slack) << row.natural << " " << row.design;
        EXPECT_NEAR(side.GetTotalVolume(), side.GetCutVolume() + side.GetFillVolume(), 1e-6);
    }
}

TEST_F(JunctionTest, EveryControlPointHasItsOwnElevationInBothSurfaces) {
    auto junction = LeftJunction();
    planworks::CRoadCrossExtentImp& side = *junction->Extent(0);
    // The six points run from natural 7 with design 13 to natural 10.75 with design 9.25. No two
    // points share a value within one surface, so an elevation taken from a neighbouring point
    // shows up.
    double z = 7;
    for (planworks::CrossCtrlPoint& point : side.ControlPoints()) {
        point.m_dNatural = z;
        point.m_dDesign = 20 - z;
        z += 0.75;
    }
    ASSERT_TRUE(side.CalcEarthwork());
    for (const planworks::CrossCtrlPoint& point : side.GetControlPoints()) {
        double natural = 0, design = 0;
        // The accessors return const surfaces while Interpolate is not a const method, hence the
        // cast. At a vertex of the triangulation the interpolated value is the vertex's own
        // elevation.
        ASSERT_TRUE(const_cast<CTin*>(side.NaturalSurface())->Interpolate(point.m_position.x, point.m_position.y, natural));
        ASSERT_TRUE(const_cast<CTin*>(side.DesignSurface())->Interpolate(point.m_position.x, point.m_position.y, design));
        EXPECT_NEAR(natural, point.m_dNatural, 1e-6);
        EXPECT_NEAR(design, point.m_dDesign, 1e-6);
    }
}

// Between two boundary control points the elevations run by distance along
// the boundary.
TEST_F(JunctionTest, BoundaryVerticesAreInterpolatedByDistanceBetweenBoundaryControlPoints) {
    auto junction = LeftJunction();
    planworks::CRoadCrossExtentImp& side = *junction->Extent(0);
    SetElevations(side, 0, 10);
    side.ControlPoints()[3].m_dDesign = 14; // (510, 40); the previous, (490, 40), stays 10
    const std::vector<double> z = side.BoundaryElevations(false);
    const AcGePoint3dArray& boundary = side.GetBoundaryPoints();
    ASSERT_EQ(z.size(), static_cast<size_t>(boundary.length()));
    for (int k = 0; k < boundary.length(); ++k)
        if (boundary[k].isEqualTo(P(510, 40))) {
            EXPECT_DOUBLE_EQ(z[k], 14);
        }
    // An interior control point of a surface changes no boundary vertex.
    planworks::CrossCtrlPoint inner;
    inner.m_position = P(500, 25);
    inner.m_dDesign = 30;
    side.ControlPoints().push_back(inner);
    EXPECT_EQ(side.BoundaryElevations(false), z);
}

TEST_F(JunctionTest, InteriorControlPointRaisedByOneMetreRaisesTheFill) {
    auto junction = LeftJunction();
    planworks::CRoadCrossExtentImp& side = *junction->Extent(0);
    SetElevations(side, 10, 10);
    planworks::CrossCtrlPoint inner;
    inner.m_position = P(500, 25);
    inner.m_dNatural = 10;
    inner.m_dDesign = 11;
    side.ControlPoints().push_back(inner);
    ASSERT_TRUE(side.CalcEarthwork());
    EXPECT_NEAR(side.GetCutVolume(), 0, 1e-6);
    // A triangle raised by 1 at one corner and 0 at the other two holds a third of its area, so
    // the exact fill depends on the triangulation. The bound asks for a clear rise only.
    EXPECT_GT(side.GetFillVolume(), 1.0);
    double design = 0;
    ASSERT_TRUE(const_cast<CTin*>(side.DesignSurface())->Interpolate(P(500, 25).x, P(500, 25).y, design));
    EXPECT_NEAR(design, 11, 1e-6);
}

TEST_F(JunctionTest, AutomaticControlPointsTakeTheTerrainAndNoRoadElevationWithoutFiles) {
    // The terrain has to exist before LeftJunction, since the control points sample it as they are
    // created.
    FlatTerrain(8);
    auto junction = LeftJunction();
    for (const planworks::CrossCtrlPoint& point : junction->Extent(0)->GetControlPoints()) {
        EXPECT_NEAR(point.m_dNatural, 8, 1e-6);
        EXPECT_DOUBLE_EQ(point.m_dDesign, 0);
    }
}

TEST_F(JunctionTest, SlopeRatioMustExceedZero) {
    planworks::CRoadCrossExtentImp side;
    for (double n : {0.0, -1.0}) {
        EXPECT_FALSE(side.SetDigGrade(n));
        EXPECT_FALSE(side.SetFillGrade(n));
    }
    EXPECT_TRUE(side.SetFillGrade(1.5));
    EXPECT_DOUBLE_EQ(side.GetFillGrade(), 1.5);
    // The dig ratio still has its default of 2.0, which shows that the refused 0 and -1 were not
    // stored.
    EXPECT_DOUBLE_EQ(side.GetDigGrade(), 2.0);
}

// The slope lines drawn (colour 1 lines on "VR-ShiPoXian"): their lengths by
// the boundary point they end at.
std::map<std::pair<long long, long long>, double> SlopeLines(AcDbDatabase* db) {
    std::map<std::pair<long long, long long>, double> lines;
    suitetest::ForEachEntity<AcDbLine>(db, [&](const AcDbLine& line) {
        if (CString(line.layer()).CompareNoCase(L"VR-ShiPoXian") != 0 || line.colorIndex() != 1) return;
        const AcGePoint3d b = line.endPoint();
        // Coordinates are taken relative to the plantest origin and rounded to thousandths so that
        // they work as exact map keys: P(520, 7.5) becomes {520000, 7500}. Two lines ending at one
        // point would leave a single entry with the later length.
        lines[{std::llround((b.x - plantest::kE) * 1000), std::llround((b.y - plantest::kN) * 1000)}] =
            line.startPoint().distanceTo(b);
    });
    return lines;
}

TEST_F(JunctionTest, SlopeLinesMeetTheGroundAtTheFirstProbeOrRunFiftyAndFeaturePointsGetThree) {
    struct Row {
        double design;
        double walked; // length of a walked line
    };
    FlatTerrain(8);
    // A design 0.4 above the ground is met at the first probe, 1 unit out. With the design 92
    // above it, the walk finds no ground and stops at 50.
    for (const Row row : {Row{8.4, 1}, Row{100, 50}}) {
        auto junction = LeftJunction();
        planworks::CRoadCrossExtentImp& side = *junction->Extent(0);
        SetElevations(side, 8, row.design);
        ASSERT_TRUE(side.DrawSlopeLines(L"K"));
        const auto lines = SlopeLines(Db());
        ASSERT_FALSE(lines.empty());
        // Feature point [1] has its fixed line; the closing line along the
        // main road has none.
        const auto end = lines.find({520000, 7500});
        ASSERT_NE(end, lines.end());
        EXPECT_NEAR(end->second, 3, 1e-9);
        for (const auto& [at, length] : lines) {
            if (at.second == 7500) {
                EXPECT_TRUE(at.first == 480000 || at.first == 520000) << at.first;
            }
            // These three points are exempt from the walked length. (480, 7.5) is not among them,
            // so a line ending there must have the walked length.
            const bool feature = at == std::pair<long long, long long>{520000, 7500} ||
                                 at == std::pair<long long, long long>{490000, 40000} ||
                                 at == std::pair<long long, long long>{510000, 40000};
            if (!feature) {
                EXPECT_NEAR(length, row.walked, 1e-9) << at.first << "," << at.second;
            }
        }
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"VR-ShiPoXian"))) {
            CString name;
            EXPECT_GE(OxData(id).GetxData(L"路线交叉口", 1000, name), 0);
            EXPECT_EQ(name, L"K");
            // Clears the layer for the next row; otherwise lines of the 8.4 row would be counted
            // with those of the 100 row.
            KV::Erase(id);
        }
    }
}

} // namespace

namespace {

// The road's design files in the project: grade points at 10 throughout and
// standard sections at 0 and 1000 whose left and right boards are given.
void WriteDesignFiles(const std::vector<HDM::CBlkData>& left, const std::vector<HDM::CBlkData>& right) {
    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 10\r\n1000 10\r\n");
    HDM::CHdmDataFile file;
    for (double stake : {0.0, 1000.0}) {
        HDM::CSesData section = plantest::SectionOf(stake, {});
        for (const HDM::CBlkData& board : left)
            section.m_LeftBlkArr.Add(board);
        for (const HDM::CBlkData& board : right)
            section.m_RightBlkArr.Add(board);
        file.m_SesArr.Add(section);
    }
    ASSERT_TRUE(file.WriteSesFile(L"T:\\Prj\\K.hdm", nullptr));
}

// The slope is in percent, and a negative one falls outwards: 7.5 wide at -2 puts the outer edge
// 0.15 lower. A crowned board ends level with its start, so 2 over 7.5 changes nothing there.
HDM::CBlkData Board(double width, double slope, bool crowned = false) {
    HDM::CBlkData board;
    board.m_nType = 1;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_bTwoWay = crowned;
    return board;
}

} // namespace

TEST_F(JunctionTest, RoadEdgeDesignElevationUsesThatSidesBoardsAndACrownReturnsToItsStart) {
    struct Row {
        std::vector<HDM::CBlkData> left, right;
        double leftEdge, rightEdge;
    };
    const std::vector<Row> rows = {
        {{Board(7.5, -2)}, {Board(7.5, -1)}, 10 - 0.15, 10 - 0.075},
        {{Board(7.5, 2, true)}, {Board(7.5, -2)}, 10, 10 - 0.15},
    };
    for (const Row& row : rows) {
        WriteDesignFiles(row.left, row.right);
        planworks::CCrossEarthInput& input = planworks::GetCrossEarthInput();
        input.SetFiles(L"T:\\Prj\\K.bgs", L"T:\\Prj\\K.hdm", L"", L"");
        // Both rows write to the same file names, so Reload has to read the files again rather
        // than keep the boards of the row before.
        ASSERT_TRUE(input.Reload());
        EXPECT_NEAR(input.GetEdgeDesignElev(P(480, 7.5), true), row.leftEdge, 1e-9);
        EXPECT_NEAR(input.GetEdgeDesignElev(P(480, -7.5), false), row.rightEdge, 1e-9);
        // The left side's road-edge control points take the left boards.
        auto junction = LeftJunction();
        const auto& points = junction->Extent(0)->GetControlPoints();
        EXPECT_NEAR(points.front().m_dDesign, row.leftEdge, 1e-9);
        EXPECT_NEAR(points.back().m_dDesign, row.leftEdge, 1e-9);
    }
    // A path that names no file clears what was read from it.
    planworks::CCrossEarthInput& input = planworks::GetCrossEarthInput();
    input.SetFiles(L"T:\\Prj\\none.bgs", L"T:\\Prj\\K.hdm", L"", L"");
    // Reload succeeds even though the grade file is missing. The elevation becomes 0 although the
    // section file is still there, so the earlier grade of 10 is not kept.
    ASSERT_TRUE(input.Reload());
    EXPECT_EQ(input.GetEdgeDesignElev(P(480, 7.5), true), 0);
}
