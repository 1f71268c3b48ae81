// The grading chart at survey coordinates: rows drawn in sieve order with
// their own limits, values without trailing zeros, 100 % on the top grid
// line, and columns that stay readable when the rows are few.
#include "sectionwork/structures/structfile.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kJpTestX = 500000, kJpTestY = 3000000;
constexpr double kJpTestTol = 1e-6;

class JPQXDrawTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
    }
    static CJPQXView Curve(std::initializer_list<JPData> rows) {
        CJPQXView curve;
        curve.m_strName = L"AC-13";
        for (JPData row : rows)
            curve.AddData(row);
        return curve;
    }
    // The texts by their string: where each lies.
    std::multimap<std::wstring, AcGePoint3d> Texts() {
        std::multimap<std::wstring, AcGePoint3d> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            texts.emplace(text.textStringConst(), text.alignmentPoint());
        });
        return texts;
    }
    // The table's value texts of one row (0 lower, 1 upper, 2 sieve size),
    // left to right.
    std::vector<std::wstring> TableRow(int row) {
        const double y = kJpTestY + (row + 0.5) * 6;
        std::vector<std::pair<double, std::wstring>> found;
        for (const auto& [text, at] : Texts())
            if (std::abs(at.y - y) < kJpTestTol && at.x > kJpTestX + 25) found.emplace_back(at.x, text);
        std::sort(found.begin(), found.end());
        std::vector<std::wstring> texts;
        for (const auto& [x, text] : found)
            texts.push_back(text);
        return texts;
    }
};

TEST_F(JPQXDrawTest, RowsAreDrawnInSieveOrderWithTheirOwnLimits) {
    CJPQXView curve = Curve({{4.75, 30, 55}, {0.075, 4, 8}, {9.5, 12.5, 100}});
    curve.Draw(AcGePoint3d(kJpTestX, kJpTestY, 0), 15, 10);
    EXPECT_EQ(TableRow(2), (std::vector<std::wstring>{L"0.075", L"4.75", L"9.5"}));
    EXPECT_EQ(TableRow(1), (std::vector<std::wstring>{L"8", L"55", L"100"}));
    EXPECT_EQ(TableRow(0), (std::vector<std::wstring>{L"4", L"30", L"12.5"}));
    ASSERT_EQ(curve.m_arrData.GetSize(), 3);
    EXPECT_EQ(curve.m_arrData[0].dSieveSize, 0.075) << "the record's rows sorted too";
    EXPECT_EQ(curve.m_ptBase, AcGePoint3d(kJpTestX, kJpTestY, 0));

    // The upper curve runs through 100 % on the top grid line at the last row.
    const double chartY = kJpTestY + 3 * 6 + 30;
    bool onTop = false;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        if (line.numVerts() != 3) return;
        AcGePoint3d last;
        line.getPointAt(2, last);
        onTop |= std::abs(last.x - (kJpTestX + 2 * 15)) < kJpTestTol && std::abs(last.y - (chartY + 100)) < kJpTestTol;
    });
    EXPECT_TRUE(onTop);
    // The top grid line is labelled 100 on the left and 0 on the right.
    const auto texts = Texts();
    bool left = false, right = false;
    for (auto [it, end] = texts.equal_range(L"100"); it != end; ++it)
        left |= std::abs(it->second.y - (chartY + 100)) < kJpTestTol && it->second.x < kJpTestX;
    for (auto [it, end] = texts.equal_range(L"0"); it != end; ++it)
        right |= std::abs(it->second.y - (chartY + 100)) < kJpTestTol && it->second.x > kJpTestX + 30;
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST_F(JPQXDrawTest, FewRowsStillGetColumnsWideEnoughForTheirTexts) {
    // Two rows give a chart 15 wide, narrower than the header column alone.
    CJPQXView curve = Curve({{0.075, 4, 8}, {13.2, 90, 100}});
    curve.Draw(AcGePoint3d(kJpTestX, kJpTestY, 0), 15, 10);
    std::vector<double> columnLines;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (std::abs(line.startPoint().x - line.endPoint().x) < kJpTestTol && std::abs(line.startPoint().y - kJpTestY) < kJpTestTol &&
            std::abs(line.endPoint().y - (kJpTestY + 18)) < kJpTestTol)
            columnLines.push_back(line.startPoint().x - kJpTestX);
    });
    std::sort(columnLines.begin(), columnLines.end());
    columnLines.erase(std::unique(columnLines.begin(), columnLines.end(),
                                  [](double a, double b) { return std::abs(a - b) < kJpTestTol; }),
                      columnLines.end());
    // The border, the header column and two value columns, left to right.
    ASSERT_EQ(columnLines.size(), 4u);
    EXPECT_NEAR(columnLines[1], 25, kJpTestTol);
    double widest = 0;
    for (const wchar_t* text : {L"0.075", L"13.2", L"100", L"90", L"4", L"8"}) {
        double width = 0;
        ASSERT_TRUE(DL::GetTextWidth(text, 2.5, width));
        widest = std::max(widest, width);
    }
    EXPECT_NEAR(columnLines[2] - columnLines[1], widest + 4, kJpTestTol);
    EXPECT_NEAR(columnLines[3] - columnLines[2], widest + 4, kJpTestTol);
}

TEST_F(JPQXDrawTest, ASingleRowDrawsTheHeaderAndOneColumn) {
    CJPQXView curve = Curve({{4.75, 30, 55}});
    curve.Draw(AcGePoint3d(kJpTestX, kJpTestY, 0), 15, 10);
    EXPECT_EQ(TableRow(2), (std::vector<std::wstring>{L"4.75"}));
    EXPECT_EQ(TableRow(1), (std::vector<std::wstring>{L"55"}));
}

} // namespace
