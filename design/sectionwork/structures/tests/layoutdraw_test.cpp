// The road layout drawing at survey coordinates: the width dimensions by
// kind (one over two innermost boards of one name) read back from DXF, the
// height steps shifted outward, the edge elevations relative to the design
// elevation point of each design line setting, the median's scenery, the
// title and scales, and a missing scenery block left out without a stray
// clip.
#include "layoutdrawtest.h"

#include "db/dbdict.h"
#include "db/dbdim.h"
#include "ed/acdocman.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using LayoutDrawTest = layouttest::LayoutDrawTest;

// Layout takes the kind, then the left boards and the right boards, each listed from the centre
// outward as name, width, cross slope and height step. The two 7.5 carriageways share one
// dimension of 15, and 3.5 + 15 + 3.5 gives the total of 22. Kind 0 also writes the board names.
TEST_F(LayoutDrawTest, WidthDimensionsByKindSpanTheSameNamedInnermostBoardsOnceAndReadBackFromDxf) {
    const struct {
        int kind;
        std::vector<std::wstring> dimensions;
    } rows[] = {
        {0, {L"人行道", L"3.5", L"快车道", L"15", L"人行道", L"3.5", L"22"}},
        {1, {L"3.5", L"15", L"3.5", L"22"}},
        {2, {L"3.5", L"15", L"3.5", L"22"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        // All rows share one database, so what the previous row drew must go before the texts are
        // collected again.
        EraseAll();
        CHDMView view = layouttest::Layout(row.kind, {{L"快车道", 7.5, -0.02}, {L"人行道", 3.5, 0.02}},
                               {{L"快车道", 7.5, -0.02}, {L"人行道", 3.5, 0.02}});
        view.Draw(layouttest::Base());
        EXPECT_EQ(DimensionTexts(Db()), row.dimensions);
    }
    // The loop leaves the kind 2 drawing in the database, which is why the copy read back is
    // compared with rows[2].
    const std::wstring path = L"T:\\Prj\\layout.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(path.c_str()), Acad::eOk);
    // Fetched after the open call, because opening the DXF makes its database the working one.
    AcDbDatabase* opened = acdbHostApplicationServices()->workingDatabase();
    EXPECT_EQ(DimensionTexts(opened), rows[2].dimensions);
    const std::vector<std::wstring> texts = Texts(opened);
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"2%"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"横 1:1000"), texts.end());
}

// The label is the slope in percent without its sign or a leading zero: -0.005 becomes .5%, with
// the crown form in brackets when there is one. A level board gets no label, and neither does any
// board of kind 0.
TEST_F(LayoutDrawTest, CrossSlopeLabelsFollowTheKindAndTheCrownForm) {
    const struct {
        int kind;
        double slope;
        const wchar_t* crown;
        std::vector<std::wstring> labels; // the arrows' texts (colour 3)
    } rows[] = {
        {1, -0.005, L"抛物线型I", {L".5%(抛物线型I)"}},
        {2, -0.015, L"", {L"1.5%"}},
        {1, 0, L"", {}},
        {0, -0.02, L"", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        EraseAll();
        CHDMView view = layouttest::Layout(row.kind, {}, {{L"快车道", 7.5, row.slope}});
        view.m_arrRightBK[0].m_strCrownType = row.crown;
        view.Draw(layouttest::Base());
        EXPECT_EQ(Texts(Db(), 3), row.labels);
    }
}

TEST_F(LayoutDrawTest, HeightStepsAreDrawnAtTheInnerEdgeOfTheNextBoardOutward) {
    CHDMView view = layouttest::Layout(0, {{L"快车道", 7, -0.02, 0.2}, {L"人行道", 3, 0.02, 0.15}, {L"绿化带", 2, 0, 0}}, {});
    view.Draw(layouttest::Base());
    const auto outlines = Polylines(Db(), 0.25);
    ASSERT_EQ(outlines.size(), 3u);
    // Each step lifts the board after the one it was given to: the first stays at 0, the second
    // stands at 0.2, the third at 0.2 + 0.15 = 0.35. The slopes do not count in kind 0.
    const double tops[] = {0, 0.2, 0.35};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // A board without thickness: P0, P1, P2 and back to P1, drawn level.
        ASSERT_EQ(outlines[k].size(), 4u);
        EXPECT_NEAR(outlines[k][1].y - layouttest::kBaseY, tops[k], layouttest::kLayoutTol);
        EXPECT_NEAR(outlines[k][2].y - layouttest::kBaseY, tops[k], layouttest::kLayoutTol);
    }
    // The left side runs towards negative x, so the outer edge lies at -(7 + 3 + 2) = -12.
    EXPECT_NEAR(outlines[2][2].x - layouttest::kBaseX, -12, layouttest::kLayoutTol);
    // This board was given a step of 0.2 and reads 0 once drawn: the shift is made in the view's
    // own boards, which no longer hold the values passed in.
    EXPECT_EQ(view.m_arrLeftBK[0].m_dHeightDiff, 0) << "the innermost board takes no step";
}

// In the first setting the carriageway's slope is carried across the median to the centre: its
// inner edge is at -0.02 * 2 = -0.04, its outer edge at -0.04 - 0.15 = -0.19, and the sidewalk
// ends at -0.19 + 0.15 + 0.06 = 0.02. The others shift all values alike: zero is the median's top
// (0.16 higher), the sidewalk's outer edge, or the carriageway's inner edge.
TEST_F(LayoutDrawTest, EdgeElevationsAreRelativeToTheDesignElevationPointOfTheSetting) {
    // Median 2 m, its top 0.2 above the carriageway (7.5 m at -2 %), then a
    // sidewalk 3 m at 2 % standing 0.15 above the carriageway's edge.
    const struct {
        int position;
        int onDivider;
        std::vector<std::wstring> texts; // left to right, the kerb step's mark once at its lower point
    } rows[] = {
        {0, 0, {L"0.02", L"-0.19", L"-0.04", L"-0.04", L"-0.19", L"0.02"}},
        {0, 1, {L"-0.14", L"-0.35", L"-0.2", L"-0.2", L"-0.35", L"-0.14"}},
        {1, 1, {L"0", L"-0.21", L"-0.06", L"-0.06", L"-0.21", L"0"}},
        {2, 1, {L"0.06", L"-0.15", L"0", L"0", L"-0.15", L"0.06"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.position * 10 + row.onDivider);
        EraseAll();
        // The setting has to be in place before Draw, which takes its zero level from it.
        DesignLine(row.position, row.onDivider);
        CHDMView view =
            layouttest::Layout(1, {{L"绿化带", 2, 0, -0.2}, {L"快车道", 7.5, -0.02, 0.15}, {L"人行道", 3, 0.02}},
                   {{L"绿化带", 2, 0, -0.2}, {L"快车道", 7.5, -0.02, 0.15}, {L"人行道", 3, 0.02}});
        view.Draw(layouttest::Base());
        std::vector<std::wstring> texts = Texts(Db(), view.m_nElevColor);
        EXPECT_EQ(texts, row.texts);
        // %%p is the drawing text code for the plus-minus sign.
        EXPECT_EQ(Texts(Db(), view.m_nDesignElevColor), std::vector<std::wstring>{L"%%p0(设计高程)"});
        // Seven marks: three edges on each side and the design elevation point itself.
        EXPECT_EQ(BlockNames(Db()), std::vector<std::wstring>(7, L"hdm_GC"));
    }
}

TEST_F(LayoutDrawTest, ALayoutDrawingHasNoElevationMarks) {
    CHDMView view = layouttest::Layout(0, {{L"快车道", 7.5, -0.02}}, {{L"快车道", 7.5, -0.02}});
    view.Draw(layouttest::Base());
    EXPECT_TRUE(BlockNames(Db()).empty());
    EXPECT_TRUE(Texts(Db(), view.m_nElevColor).empty());
}

// The limit is inclusive: a median of exactly 2.0 gets the tree, one of 1.99 the hedge alone.
TEST_F(LayoutDrawTest, AMedianGetsItsClippedHedgeAndOverTwoMetresItsTree) {
    const struct {
        double width;
        std::vector<std::wstring> blocks;
    } rows[] = {{1.99, {L"B39036"}}, {2.0, {L"B39038", L"B39036"}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        EraseAll();
        CHDMView view = layouttest::Layout(0, {{L"绿化带", row.width}}, {});
        view.m_bDrawLegend = true;
        view.Draw(layouttest::Base());
        const auto references = References(Db());
        EXPECT_EQ(BlockNames(Db()), row.blocks);
        // back() on an empty vector is undefined, so the test stops here if nothing was inserted.
        // The hedge is inserted last, which makes it the back element.
        ASSERT_FALSE(references.empty());
        EXPECT_TRUE(Clipped(references.back().id)) << "the hedge";
        if (references.size() == 2) {
            EXPECT_FALSE(Clipped(references.front().id)) << "the tree";
        }
    }
}

// Each car stands in the middle of its lane. A width of 10.5 makes three lanes of 3.5 with centres
// at 1.75, 5.25 and 8.75; a width of 3 is one lane with its centre at 1.5.
TEST_F(LayoutDrawTest, CarriagewaysGetOneCarALane) {
    const struct {
        double width;
        std::vector<double> cars; // from the inner edge
    } rows[] = {{3, {1.5}}, {10.5, {1.75, 5.25, 8.75}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        EraseAll();
        CHDMView view = layouttest::Layout(0, {}, {{L"快车道", row.width, -0.02}});
        view.m_arrRightBK[0].m_bDrawLegend = true;
        view.Draw(layouttest::Base());
        std::vector<double> cars;
        for (const auto& reference : References(Db())) {
            EXPECT_EQ(reference.block, L"hdm_h8805") << "the right board's car";
            cars.push_back(reference.at.x - layouttest::kBaseX);
        }
        ASSERT_EQ(cars.size(), row.cars.size());
        for (size_t k = 0; k < cars.size(); ++k)
            EXPECT_NEAR(cars[k], row.cars[k], layouttest::kLayoutTol);
    }
}

TEST_F(LayoutDrawTest, TheTitleShowsTheNameUnderlinedAndBothScales) {
    const struct {
        const wchar_t* name;
        double horizontal;
        std::vector<std::wstring> texts;
        size_t underlines;
    } rows[] = {
        {L"三幅路", 250, {L"三幅路", L"横 1:250", L"竖 1:200"}, 2},
        {L"三幅路", 333.33, {L"三幅路", L"横 1:333.33", L"竖 1:200"}, 2},
        {L"", 200, {L"横 1:200", L"竖 1:200"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.horizontal);
        EraseAll();
        CHDMView view = layouttest::Layout(0, {}, {});
        view.SetName(row.name);
        // The factor is 1000 over the scale, so 1:250 is set as 4, and the title has to turn it
        // back into 250. The 333.33 row checks that two decimals survive this round trip.
        view.SetXFactor(1000 / row.horizontal);
        view.SetYFactor(1000 / 200.0);
        view.Draw(layouttest::Base());
        EXPECT_EQ(Texts(Db(), view.m_nTitleColor), row.texts);
        size_t lines = 0;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            lines += line.colorIndex() == view.m_nTitleColor ? 1 : 0;
        });
        // The two underlines belong to the name, so an empty name leaves none while both scales
        // are still written.
        EXPECT_EQ(lines, row.underlines);
    }
}

TEST_F(LayoutDrawTest, AMissingSceneryBlockIsLeftOutAndNothingElseClipped) {
    // B39036 is the median's hedge, the one block that gets clipped. It has to be gone before Draw
    // looks for it.
    RemoveInstalled(L"Dwglib\\立面树\\B39036.dwg");
    CHDMView view = layouttest::Layout(0, {{L"绿化带", 2.5}, {L"快车道", 7}, {L"绿化带", 2}}, {});
    view.m_bDrawLegend = true;
    for (INT_PTR k = 0; k < view.m_arrLeftBK.GetSize(); ++k)
        view.m_arrLeftBK[k].m_bDrawLegend = true;
    view.Draw(layouttest::Base());
    const std::vector<std::wstring> names = BlockNames(Db());
    // The 7 m carriageway gives two lanes and so two cars, and the median's tree comes last. With
    // the hedge absent that tree is the latest insert, the one a clip meant for the hedge would
    // hit.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"hdm_h8806", L"hdm_h8806", L"B39031", L"cd21022", L"B39038"}));
    for (const auto& reference : References(Db()))
        EXPECT_FALSE(Clipped(reference.id)) << std::string(reference.block.begin(), reference.block.end());
}

} // namespace
