// "cellnumbers_tjwg" in the host: a region's cells and slopes totalled and
// drawn as a table at the corner the user picks.
#include "searchtest.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace {

using celltest::At;

// Builds a region whose entities carry known fill and cut, runs the command with scripted answers
// and measures the lines and texts it draws. DrawRegion mixes in pieces of a second region with
// large values, so a wrong pick shows at once in the sums. The tests cover the table at two
// scales, Enter at the corner prompt, and a drawing without a marker. The module is unloaded only
// if it is loaded, since TearDown also runs after a failed load in SetUp.
class TotalsTest : public celltest::SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"cellnumbers"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"cellnumbers")) acedArxUnload(L"cellnumbers");
        SearchTest::TearDown();
    }
    // Fill and cut go under separate applications, TF and WF, each as one 1040 real between 1002
    // braces, the group the totals read.
    static void Earthwork(AcDbObjectId id, double fill, double cut) {
        AddXData(id, acutBuildList(1001, L"TF", 1002, L"{", 1040, fill, 1002, L"}", RTNONE));
        AddXData(id, acutBuildList(1001, L"WF", 1002, L"{", 1040, cut, 1002, L"}", RTNONE));
    }
    // Region 1 with its boundary, cells and slopes; region 2's pieces lie
    // among them.
    void DrawRegion() {
        // The boundary shares its layer with the slope lines, but it carries no "BH" data and so
        // does not count as a slope.
        const AcDbObjectId boundary = Polyline({At(0, 0), At(30, 0), At(30, 20), At(0, 20)}, true, L"PP-TF-BJ");
        wchar_t handle[32];
        boundary.handle().getIntoAsciiBuffer(handle);
        const AcDbObjectId marker = MarkAt(At(15, 10), L"PP-TF-BH");
        // The marker ties the region's number 1 to its boundary, which it names by handle (group
        // 1005).
        AddXData(marker, acutBuildList(1001, L"WGBH", 1002, L"{", 1005, handle, 1070, static_cast<short>(1), 1002,
                                       L"}", RTNONE));
        AddXData(marker, acutBuildList(1001, L"A1", 1002, L"{", 1000, L"@", 1002, L"}", RTNONE));
        // The region's name is the application name itself, as the filter for cells expects.
        const auto cell = [&](double x, const wchar_t* region) {
            const AcDbObjectId id = MarkAt(At(x, 5), L"PP-TF-PT");
            AddXData(id, acutBuildList(1001, region, 1000, L"@", RTNONE));
            return id;
        };
        // The cells of A1 add up to 1000 + 234.5 = 1234.5 fill and 7.5 + 2.5 = 10 cut.
        Earthwork(cell(5, L"A1"), 1000.0, 7.5);
        Earthwork(cell(15, L"A1"), 234.5, 2.5);
        cell(25, L"A1"); // no fill or cut: counts 0
        // Lies inside A1's boundary, so only the application name in the filter can keep its 999
        // out of the sums.
        Earthwork(cell(26, L"A2"), 999.0, 999.0);
        const auto piece = [&](double y, const wchar_t* region) {
            const AcDbObjectId id = Line(At(0, y), At(30, y), L"PP-TF-BJ");
            AddXData(id, acutBuildList(1001, L"BH", 1000, region, RTNONE));
            return id;
        };
        // The slopes of A1 add up to 5 + 1 = 6 fill and 2 + 0.25 = 2.25 cut; the A2 line crosses
        // the middle of the region and must not count.
        Earthwork(piece(0, L"A1"), 5.0, 2.0);
        Earthwork(piece(20, L"a1"), 1.0, 0.25); // names compare without case
        Earthwork(piece(10, L"A2"), 100.0, 100.0);
    }
    std::vector<AcDbObjectId> TableLines() { return suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-TF-TFBZ"); }
};

// The width is four columns of 20 and the height three rows of 10, times scale / 1000: 80 by 30 at
// 1000 and 40 by 15 at 500. The second row also changes the decimals, so the same sums are
// expected with a different text.
TEST_F(TotalsTest, TheTableIsSizedByScaleAndShowsTheSums) {
    struct Row {
        int scale;
        int decimals;
        double width, height, textHeight;
        std::vector<std::wstring> values; // cells, slopes, totals: fill then cut
    };
    const Row rows[] = {
        {1000, 3, 80.0, 30.0, 2.5, {L"1234.500", L"10.000", L"6.000", L"2.250", L"1240.500", L"12.250"}},
        {500, 2, 40.0, 15.0, 1.25, {L"1234.50", L"10.00", L"6.00", L"2.25", L"1240.50", L"12.25"}},
    };
    DrawRegion();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        // The table of the round before is erased, or the line count and the measured bounds would
        // take in both tables.
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-TF-TFBZ")))
            Erase(id);
        ASSERT_TRUE(DL::SetDrawingScale(row.scale));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
        ASSERT_TRUE(DL::SetDimPrec(row.decimals));
        // Drops answers left from an earlier round; then the region number is answered first and
        // the table's corner second, in the order the command asks.
        platform::Interaction::Instance().Reset();
        platform::Interaction::Instance().Push(L"1");
        platform::Interaction::Instance().Push(L"500100,3000100");
        EXPECT_EQ(Eval(L"(cellnumbers_tjwg)"), L"nil");
        const std::vector<AcDbObjectId> lines = TableLines();
        // Four horizontal and five vertical lines.
        ASSERT_EQ(lines.size(), 9u);
        // The bounds start reversed, so the first point read sets all four.
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                for (const AcGePoint3d& p : {line.startPoint(), line.endPoint()}) {
                    x0 = std::min(x0, p.x);
                    x1 = std::max(x1, p.x);
                    y0 = std::min(y0, p.y);
                    y1 = std::max(y1, p.y);
                }
            },
            suitetest::EntityFilter().Layer(L"PP-TF-TFBZ"));
        EXPECT_NEAR(x0, 500100.0, road::kSamePoint);
        EXPECT_NEAR(y1, 3000100.0, road::kSamePoint) << "the picked point is the top-left corner";
        EXPECT_NEAR(x1 - x0, row.width, road::kSamePoint);
        EXPECT_NEAR(y1 - y0, row.height, road::kSamePoint);
        std::map<std::wstring, AcGePoint3d> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& text) {
                EXPECT_NEAR(text.height(), row.textHeight, road::kSamePoint);
                // Keyed by the text, which works because the six sums of the fixture are all
                // different. Centred text is anchored at its alignment point, so that is the point
                // to compare with the middle of a cell.
                texts[text.textStringConst()] = text.alignmentPoint();
            },
            suitetest::EntityFilter().Layer(L"PP-TF-TFBZ"));
        for (const wchar_t* label : {L"合计m^3", L"边坡m^3", L"总计m^3", L"填方(+)m^3", L"挖方(-)m^3"})
            EXPECT_EQ(texts.count(label), 1u) << platform::WideToUtf8(label);
        const double w = row.width / 4.0;
        const double h = row.height / 3.0;
        for (size_t i = 0; i < row.values.size(); ++i) {
            SCOPED_TRACE(platform::WideToUtf8(row.values[i]));
            ASSERT_EQ(texts.count(row.values[i]), 1u);
            const AcGePoint3d at = texts[row.values[i]];
            // The values come in pairs of fill and cut, so i / 2 gives the column and i % 2 the
            // row. For i = 3, the slopes' cut, that is column 2.5 and row 2.5.
            EXPECT_NEAR(at.x, 500100.0 + (1.5 + static_cast<double>(i / 2)) * w, road::kSamePoint);
            EXPECT_NEAR(at.y, 3000100.0 - (1.5 + static_cast<double>(i % 2)) * h, road::kSamePoint);
        }
    }
}

TEST_F(TotalsTest, EnterAtTheCornerDrawsNothingAndPutsTheViewBack) {
    DrawRegion();
    // Moves the view well away from the region, so a view left on the region after the selection
    // would show in the comparison.
    CadView::CCadView::SetCurrentView(At(500, 500), At(600, 560), 1);
    AcDbViewTableRecord before;
    CadView::CCadView::GetCurrentView(before);
    // The first Enter answers the region number and the second declines the corner. The prompt
    // text checked at the end shows that the run really got as far as the corner.
    platform::Interaction::Instance().Push(L"");
    platform::Interaction::Instance().Push(L"");
    EXPECT_EQ(Eval(L"(cellnumbers_tjwg)"), L"nil");
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-TF-TFBZ")).empty());
    AcDbViewTableRecord after;
    CadView::CCadView::GetCurrentView(after);
    EXPECT_NEAR(after.centerPoint().x, before.centerPoint().x, road::kSamePoint);
    EXPECT_NEAR(after.centerPoint().y, before.centerPoint().y, road::kSamePoint);
    EXPECT_NEAR(after.height(), before.height(), road::kSamePoint);
    EXPECT_NE(Printed().find(L"回车退出 / <点取表格左上角>"), std::wstring::npos);
}

// The drawing is left without a region and no answer is scripted. The call still gives nil, so the
// printed message is what tells this case from a normal run.
TEST_F(TotalsTest, NoMarkerSaysSoAndDrawsNothing) {
    EXPECT_EQ(Eval(L"(cellnumbers_tjwg)"), L"nil");
    EXPECT_NE(Printed().find(L"\n搜索不到土方编号!"), std::wstring::npos);
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"PP-TF-TFBZ")).empty());
}

} // namespace
