// The pavement structure detail at survey coordinates: a dimension per
// layer thicker than 0 in centimetres and the total, a label row per layer
// with the lowest layer lowest, the name over the column, and the label
// column alone drawing nothing for a structure without layers.
#include "sectionwork/structures/structfile.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/dbdim.h"
#include "db/dbents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Coordinates of survey size, so a detail drawn from the origin instead of the given point fails
// the position checks.
constexpr double kLmTestX = 500000, kLmTestY = 3000000;
constexpr double kLmTestTol = 1e-6;

class LMStructDrawTest : public suitetest::DrawingTest {
protected:
    // The first entry is the surface layer. Draw works the other way round, so expected dimension
    // texts run from the last entry to the first.
    static CLMStructView Structure(std::initializer_list<std::pair<double, const wchar_t*>> topFirst) {
        CLMStructView pavement;
        pavement.SetName(L"沥青路面");
        for (const auto& [thickness, text] : topFirst)
            pavement.AddData(LMStructData{thickness, text});
        return pavement;
    }
    // Kept in drawing order and not sorted, so the comparisons also fix the order in which the
    // dimensions are made.
    std::vector<std::wstring> DimensionTexts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbDimension>(
            Db(), [&](const AcDbDimension& dim) { texts.push_back(dim.dimensionText().kwszPtr()); });
        return texts;
    }
    // The texts bottom up, with their heights.
    std::vector<std::pair<std::wstring, double>> TextsBottomUp() {
        std::vector<std::pair<std::wstring, double>> texts;
        std::vector<double> ys;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            texts.emplace_back(text.textStringConst(), text.height());
            ys.push_back(text.position().y);
        });
        // Indices are sorted instead of the texts, because each height lies in a separate array at
        // the same index. Texts at equal height come out in no fixed order.
        std::vector<size_t> order(texts.size());
        for (size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return ys[a] < ys[b]; });
        std::vector<std::pair<std::wstring, double>> sorted;
        for (size_t k : order)
            sorted.push_back(texts[k]);
        return sorted;
    }
};

// Traces five rows: 0.20, 0.18, 0.06 and 0.04 give 20, 18, 6 and 4 from the bottom up, and their
// sum 48 comes last. 碾压路床 has thickness 0 and so gets a label but no dimension.
TEST_F(LMStructDrawTest, LayersAreDimensionedInCentimetresWithTheirTotalAndLabelledBottomUp) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    ASSERT_TRUE(DL::SetTextHeight(3));
    const CLMStructView pavement =
        Structure({{0.04, L"细粒式"}, {0.06, L"中粒式"}, {0.18, L"基层"}, {0.20, L"底基层"}, {0.00, L"碾压路床"}});
    pavement.Draw(AcGePoint3d(kLmTestX, kLmTestY, 0));

    EXPECT_EQ(DimensionTexts(), (std::vector<std::wstring>{L"20", L"18", L"6", L"4", L"48"}));
    const auto texts = TextsBottomUp();
    // Five labels and the name. Dimension texts belong to their dimensions and are not counted
    // here.
    ASSERT_EQ(texts.size(), 6u);
    const std::vector<std::wstring> labels = {L"碾压路床", L"底基层", L"基层", L"中粒式", L"细粒式"};
    for (size_t k = 0; k < labels.size(); ++k) {
        EXPECT_EQ(texts[k].first, labels[k]);
        EXPECT_NEAR(texts[k].second, 3, kLmTestTol);
    }
    EXPECT_EQ(texts[5].first, L"沥青路面");
    // The name is drawn at twice the label height: 6 for a text height of 3.
    EXPECT_NEAR(texts[5].second, 6, kLmTestTol);
    // Four layer lines, the base line and the title's underline.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), 4u + 1 + 1 + 2);
}

TEST_F(LMStructDrawTest, ThicknessesKeepTheirSignificantDecimalsOnly) {
    const struct {
        double thickness;
        const wchar_t* text;
    } rows[] = {{0.105, L"10.5"}, {1.0, L"100"}, {0.045, L"4.5"}, {0.18, L"18"}};
    for (const auto& row : rows) {
        // The previous case's detail has to go first, or its dimension texts would be collected
        // along with this one's.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        Structure({{row.thickness, L"面层"}}).Draw(AcGePoint3d(kLmTestX, kLmTestY, 0));
        // With a single layer the total equals the layer, so the same text appears twice.
        EXPECT_EQ(DimensionTexts(), (std::vector<std::wstring>{row.text, row.text})) << row.thickness;
    }
}

// The case without settings must stay first, because a scale once set remains in the drawing. A
// structure is 100 wide by default, so the zigzag reaches 100 + 3 = 103; at 1:500 everything
// halves, to 51.5 and a text height of 1.25.
TEST_F(LMStructDrawTest, TheDrawingFollowsTheScaleAndFallsBackToOneToAThousand) {
    // Without settings: 1:1000 and text height 2.5; at 1:500 half the sizes.
    const struct {
        int scale; // 0: the drawing has none
        double right; // the right break line's zigzag, 3 past the width
        double textHeight;
    } rows[] = {{0, 103, 2.5}, {500, 51.5, 1.25}};
    for (const auto& row : rows) {
        if (row.scale > 0) {
            ASSERT_TRUE(DL::SetDrawingScale(row.scale));
            ASSERT_TRUE(DL::SetTextHeight(2.5));
        }
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        Structure({{0.2, L"面层"}}).Draw(AcGePoint3d(kLmTestX, kLmTestY, 0));
        // Anything drawn lies near x = 500000, so 0 survives just when neither a line nor a
        // polyline was found, and the check below then fails.
        double maxX = 0;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            maxX = std::max({maxX, line.startPoint().x, line.endPoint().x});
        });
        // Both kinds of entity are searched, so the result does not depend on which of them forms
        // the right edge.
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            for (unsigned int v = 0; v < line.numVerts(); ++v) {
                AcGePoint3d at;
                line.getPointAt(v, at);
                maxX = std::max(maxX, at.x);
            }
        });
        EXPECT_NEAR(maxX, kLmTestX + row.right, kLmTestTol) << row.scale;
        const auto texts = TextsBottomUp();
        ASSERT_FALSE(texts.empty());
        // The lowest text is the layer's label; the name above it is larger and would not fit this
        // height.
        EXPECT_NEAR(texts[0].second, row.textHeight, kLmTestTol) << row.scale;
    }
}

TEST_F(LMStructDrawTest, ALabelColumnWithoutLayersDrawsNothing) {
    CLMStructView empty;
    // Even with no layers the returned y lies 4, the second argument, above the starting point.
    const double after = empty.DrawLabelColumn(AcGePoint3d(kLmTestX, kLmTestY, 0), 4, 2.5);
    EXPECT_NEAR(after, kLmTestY + 4, kLmTestTol);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
