// The sheet cutting and design terrain entries: the segments of cut-line
// stakes, the junction layers' colours and the road prompts' ends.
#include "planworks/entries/sheetentries.h"

#include "plantest.h"

#include "db/dbsymtb.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::P;

std::vector<std::pair<double, double>> SegmentPairs(const std::vector<StakeSeg>& segments) {
    std::vector<std::pair<double, double>> out;
    for (const StakeSeg& s : segments)
        out.emplace_back(s.start, s.end);
    return out;
}

TEST(CutLineSegments, NeighbouringStakesOverlapIntoTheNextSheet) {
    const double step = 0.001;
    const struct {
        const char* name;
        std::vector<double> stakes;
        std::vector<std::pair<double, double>> segments;
    } rows[] = {
        {"three lines", {300, 100, 500}, {{100, 310}, {290, 500}}},
        {"two lines", {100, 500}, {{100, 510}}},
        {"four lines", {100, 300, 500, 700}, {{100, 310}, {290, 510}, {490, 700}}},
        {"a near stake met second is dropped", {100, 500, 500.0005}, {{100, 510}}},
        {"and met first the same", {100, 500.0005, 500}, {{100, 510.0005}}},
        {"one line", {100}, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SegmentPairs(planworks::CutLineSegments(row.stakes, 10, step)), row.segments) << row.name;
}

TEST(SheetSegmentsByMode, FixedLengthCutLinesAndTheFrameModeThatCutsNothing) {
    const std::vector<StakeSeg> fixed = {StakeSeg(0, 280), StakeSeg(280, 560)};
    const std::vector<double> stakes = {100, 300, 500};
    EXPECT_EQ(SegmentPairs(planworks::SheetSegmentsByMode(0, fixed, stakes, 10, 0.001)),
              (std::vector<std::pair<double, double>>{{0, 280}, {280, 560}}));
    EXPECT_EQ(SegmentPairs(planworks::SheetSegmentsByMode(1, fixed, stakes, 10, 0.001)),
              (std::vector<std::pair<double, double>>{{100, 310}, {290, 500}}));
    EXPECT_TRUE(planworks::SheetSegmentsByMode(2, fixed, stakes, 10, 0.001).empty());
}

class SheetEntryTest : public plantest::PlanTest {
protected:
    int ColourOf(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        if (Db()->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return -2;
        AcDbLayerTableRecord* layer = nullptr;
        const Acad::ErrorStatus es = table->getAt(name, layer, AcDb::kForRead);
        table->close();
        if (es != Acad::eOk) return -2;
        const int colour = layer->color().colorIndex();
        layer->close();
        return colour;
    }
    void SetColour(const wchar_t* name, int colour) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* layer = nullptr;
        ASSERT_EQ(table->getAt(name, layer, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcCmColor c;
        c.setColorIndex(static_cast<Adesk::UInt16>(colour));
        layer->setColor(c);
        layer->close();
    }
};

TEST_F(SheetEntryTest, TheJunctionLayersTakeTheirColoursButTheControlPointsKeepTheirs) {
    AddLayer(L"路线交叉口边界");
    AddLayer(L"路线交叉口控制点");
    SetColour(L"路线交叉口边界", 1);
    SetColour(L"路线交叉口控制点", 6);
    planworks::CrosswayDefineFn();
    EXPECT_EQ(ColourOf(L"路线交叉口边界"), 4);
    EXPECT_EQ(ColourOf(L"路线交叉口土方边界"), 2);
    EXPECT_EQ(ColourOf(L"路线交叉口控制点"), 6);
}

} // namespace
