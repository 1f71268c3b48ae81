// The boundary-line network, and the region search on networks drawn the
// way a grid is drawn: whole lines crossing, touching cells, arcs, ends
// nearly meeting within and just outside the tolerance, dangling lines.
#include "searchtest.h"

#include "cellnumbers/search/bordersearch.h"

#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using celltest::At;

constexpr const wchar_t* kNetLayer = L"KV_DL_AREA_BORDERLING";

class NetworkTest : public celltest::SearchTest {
protected:
    AcDbObjectIdArray Lines(std::initializer_list<std::pair<AcGePoint3d, AcGePoint3d>> lines) {
        AcDbObjectIdArray ids;
        for (const auto& [a, b] : lines)
            ids.append(Line(a, b));
        return ids;
    }
    AcDbObjectIdArray Define(const AcDbObjectIdArray& input) {
        AcDbObjectIdArray network;
        EXPECT_EQ(CBorderSearch::DefineBoundaryLines(input, kNetLayer, 255, network), 1);
        return network;
    }
    size_t OnNetLayer() {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(kNetLayer)).size();
    }
    // The areas of the regions the search finds on the network, ascending.
    std::vector<double> RegionAreas(const AcDbObjectIdArray& network) {
        std::vector<AcDbObjectIdArray> regions;
        std::vector<AcGePoint3dArray> polygons;
        CBorderSearch::SearchRegions(network, regions, polygons);
        std::vector<double> areas;
        for (const AcGePoint3dArray& polygon : polygons)
            areas.push_back(CBorderSearch::GetPolygonArea(polygon));
        std::sort(areas.begin(), areas.end());
        return areas;
    }
};

TEST_F(NetworkTest, AnXGivesFourFlatLinesAndLeavesItsLines) {
    const AcDbObjectIdArray input = Lines({{At(0, 0), At(10, 10)}, {At(0, 10), At(10, 0)}});
    const AcDbObjectIdArray network = Define(input);
    ASSERT_EQ(network.length(), 4);
    for (const AcDbObjectId& id : network) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Acad::eOk);
        EXPECT_EQ(std::wstring(line->layer()), kNetLayer);
        EXPECT_EQ(line->colorIndex(), 256) << "by layer";
        const double toCentre =
            std::fmin(line->startPoint().distanceTo(At(5, 5)), line->endPoint().distanceTo(At(5, 5)));
        EXPECT_LT(toCentre, 1e-6) << "each piece runs from an end to the crossing";
        EXPECT_NEAR(line->startPoint().distanceTo(line->endPoint()), std::sqrt(50.0), 1e-6);
    }
    for (const AcDbObjectId& id : input) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        ASSERT_EQ(line.openStatus(), Acad::eOk) << "the input stays";
        EXPECT_NEAR(line->startPoint().distanceTo(line->endPoint()), std::sqrt(200.0), 1e-6);
    }
    AcDbObjectPointer<AcDbLayerTableRecord> layer;
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId layerId;
    table->getAt(kNetLayer, layerId);
    table->close();
    ASSERT_EQ(layer.open(layerId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(layer->color().colorIndex(), 255);
}

TEST_F(NetworkTest, ATeeSplitsTheTouchedLineAndCopiesTheTouchingOne) {
    const AcDbObjectIdArray input = Lines({{At(0, 0), At(10, 0)}, {At(4, 0), At(4, 6)}});
    const AcDbObjectIdArray network = Define(input);
    ASSERT_EQ(network.length(), 3);
    std::vector<double> lengths;
    for (const AcDbObjectId& id : network) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        lengths.push_back(line->startPoint().distanceTo(line->endPoint()));
    }
    std::sort(lengths.begin(), lengths.end());
    EXPECT_NEAR(lengths[0], 4.0, 1e-6);
    EXPECT_NEAR(lengths[1], 6.0, 1e-6);
    EXPECT_NEAR(lengths[2], 6.0, 1e-6);
}

TEST_F(NetworkTest, TheSameInputTwiceReportsTheFirstRunsLines) {
    const AcDbObjectIdArray input = Lines({{At(0, 0), At(10, 10)}, {At(0, 10), At(10, 0)}});
    const AcDbObjectIdArray first = Define(input);
    ASSERT_EQ(first.length(), 4);
    const AcDbObjectIdArray second = Define(input);
    ASSERT_EQ(second.length(), 4);
    for (const AcDbObjectId& id : second)
        EXPECT_TRUE(first.contains(id)) << "a duplicate, not a new line";
    EXPECT_EQ(OnNetLayer(), 4u) << "no second copy on the layer";
}

TEST_F(NetworkTest, ARaisedArcGetsAFlatCopyAndAnEmptyLayerDoesNothing) {
    AcDbObjectIdArray input;
    input.append(Arc(At(0, 0, 25.0), 5.0, 0.0, M_PI / 2));
    const AcDbObjectIdArray network = Define(input);
    ASSERT_EQ(network.length(), 1);
    AcDbObjectPointer<AcDbCurve> flat(network[0], AcDb::kForRead);
    ASSERT_EQ(flat.openStatus(), Acad::eOk);
    AcGePoint3d s, e;
    flat->getStartPoint(s);
    flat->getEndPoint(e);
    EXPECT_NEAR(s.z, 0.0, 1e-9);
    EXPECT_NEAR(e.z, 0.0, 1e-9);
    EXPECT_NEAR(s.x, celltest::kX0 + 5, 1e-6);
    flat.close();
    AcDbObjectIdArray none;
    EXPECT_EQ(CBorderSearch::DefineBoundaryLines(input, L"", 255, none), 0);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(NetworkTest, DrawnGridsGiveTheirCells) {
    const struct {
        const char* what;
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        std::vector<double> areas;
    } rows[] = {
        {"crossing lines, two cells touching",
         {{At(-1, 0), At(21, 0)},
          {At(-1, 10), At(21, 10)},
          {At(0, -1), At(0, 11)},
          {At(10, -1), At(10, 11)},
          {At(20, -1), At(20, 11)}},
         {100.0, 100.0}},
        {"a dangling line into a cell",
         {{At(0, 0), At(10, 0)},
          {At(10, 0), At(10, 10)},
          {At(10, 10), At(0, 10)},
          {At(0, 10), At(0, 0)},
          {At(5, 0), At(5, 4)}},
         {100.0}},
        {"ends 0.001 apart: one corner within the tolerance",
         {{At(0, 0), At(10, 0)},
          {At(10, 0), At(10, 10)},
          {At(10, 10), At(0, 10)},
          {At(0, 10), At(-0.001, 0)}},
         {100.0}},
        {"ends 0.01 apart: just outside",
         {{At(0, 0), At(10, 0)}, {At(10, 0), At(10, 10)}, {At(10, 10), At(0, 10)}, {At(0, 10), At(-0.01, 0)}},
         {}},
        {"a square inside another",
         {{At(0, 0), At(10, 0)},
          {At(10, 0), At(10, 10)},
          {At(10, 10), At(0, 10)},
          {At(0, 10), At(0, 0)},
          {At(4, 4), At(6, 4)},
          {At(6, 4), At(6, 6)},
          {At(6, 6), At(4, 6)},
          {At(4, 6), At(4, 4)}},
         {4.0, 100.0}},
    };
    for (const auto& row : rows) {
        AcDbObjectIdArray input;
        for (const auto& [a, b] : row.lines)
            input.append(Line(a, b));
        const AcDbObjectIdArray network = Define(input);
        const std::vector<double> areas = RegionAreas(network);
        ASSERT_EQ(areas.size(), row.areas.size()) << row.what;
        for (size_t i = 0; i < areas.size(); ++i)
            EXPECT_NEAR(areas[i], row.areas[i], 0.02) << row.what;
        KV::Erase(input);
        KV::Erase(network);
    }
}

TEST_F(NetworkTest, ACellWithAnArcSideAndLinesAcrossTheArc) {
    // A 10 × 10 cell whose top is a half circle of radius 5 bulging up; a
    // line across the bulge cuts off a cap, and a line up its middle, which
    // dangles into the cell below, halves the cap.
    AcDbObjectIdArray input;
    input.append(Line(At(0, 0), At(10, 0)));
    input.append(Line(At(10, 0), At(10, 10)));
    input.append(Arc(At(5, 10), 5.0, 0.0, M_PI));
    input.append(Line(At(0, 10), At(0, 0)));
    input.append(Line(At(0, 13), At(10, 13)));
    input.append(Line(At(5, 11), At(5, 20)));
    const AcDbObjectIdArray network = Define(input);
    const std::vector<double> areas = RegionAreas(network);
    ASSERT_EQ(areas.size(), 3u);
    const double half = M_PI * 25 / 2;
    const double cap = 25 * std::acos(3.0 / 5) - 3 * 4; // the segment above y = 13
    EXPECT_NEAR(areas[0], cap / 2, 0.05);
    EXPECT_NEAR(areas[1], cap / 2, 0.05);
    EXPECT_NEAR(areas[2], 100 + half - cap, 0.2);
}

} // namespace
