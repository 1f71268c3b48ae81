// (zdm_drawdzgk) and (zdm_drawjck): the geology band's compartments and
// boundaries, and the junction ranges' brackets, notes and the points left.
#include "gradetest.h"

#include "gradeworks/sheetlisp/sheetlisp.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Runs the two band functions through LISP and checks what they return and draw. The geology and
// junction records are put straight into the module's shared lists, which outlive a single test
// and are therefore emptied in TearDown. Results are read back from the drawing by entity type and
// layer, with x taken relative to the band's left edge. The LISP texts repeat these coordinates as
// literals, so a change here has to be made there too.
constexpr double kBandX = 500000;
constexpr double kBandY = 3000000;

class BandFnsTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        StakeSettings(50);
        // The layers the calls draw on and the filters below look for.
        for (const wchar_t* layer : {L"纵断_分栏线", L"纵断_分栏文字", L"JCK"})
            AddLayer(layer);
    }
    void TearDown() override {
        gradeworks::sheetlisp::SheetGeology().clear();
        gradeworks::sheetlisp::SheetJunctions().clear();
        GradeTest::TearDown();
    }
    // The band from 400 to 600 at 1 unit a metre, 10 high.
    std::wstring Geology() {
        // Besides drawing, this gives "T" when the returned point is the corner 10 below the base,
        // (500000, 2999990). Tests that look only at the entities ignore the result.
        return Eval(L"(equal (zdm_drawdzgk '(500000.0 3000000.0 0.0) 10.0 0.0 1.0 0.0 400.0 600.0) "
                    L"'(500000.0 2999990.0 0.0) 1e-6)");
    }
    // The x of the band's vertical lines, sorted.
    std::vector<double> Boundaries() const {
        std::vector<double> xs;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            // Horizontal frame lines differ in x between their ends and are left out. At 1 unit a
            // metre the offset from kBandX is the stake less 400, so stake 500 appears as 100.
            if (std::fabs(line.startPoint().x - line.endPoint().x) < 1e-9) xs.push_back(line.startPoint().x - kBandX);
        }, suitetest::EntityFilter().Layer(L"纵断_分栏线"));
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); });
        return texts;
    }
};

TEST_F(BandFnsTest, RecordPastBothEndsIsOneCompartment) {
    // The record is cut to the band: 100 to 900 becomes 400 to 600, so no line falls outside 0 and
    // 200, and the text sits at the middle, 100 along and 5 down.
    gradeworks::sheetlisp::SheetGeology() = {{100, 900, L"砂岩"}};
    EXPECT_EQ(Geology(), L"T"); // the band's bottom-left corner
    EXPECT_EQ(Boundaries(), (std::vector<double>{0, 200}));
    std::vector<AcGePoint3d> at;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { at.push_back(text.alignmentPoint()); },
                                       suitetest::EntityFilter().Layer(L"纵断_分栏文字"));
    ASSERT_EQ(at.size(), 1u);
    EXPECT_TRUE(at[0].isEqualTo(AcGePoint3d(kBandX + 100, kBandY - 5, 0), AcGeTol(1e-6, 1e-6)));
}

TEST_F(BandFnsTest, BoundariesCloserThanAMetreShareALine) {
    // Records one and two meet at 500 and share the line at 100. The third starts at 550.5, half a
    // metre after the second ends, and gets no line at 150.5, yet each record keeps its own text.
    gradeworks::sheetlisp::SheetGeology() = {{400, 500, L"黏土"}, {500, 550, L"砂岩"}, {550.5, 600, L"砾石"}};
    Geology();
    EXPECT_EQ(Boundaries(), (std::vector<double>{0, 100, 150, 200}));
    EXPECT_EQ(Texts().size(), 3u);
}

TEST_F(BandFnsTest, WithoutRecordsOnlyTheFrame) {
    Geology();
    EXPECT_EQ(Boundaries(), (std::vector<double>{0, 200}));
    // The two edges and one more line that is not vertical make up the frame.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"纵断_分栏线").size(), 3u);
    // A base point with two coordinates is refused with nil.
    EXPECT_EQ(Eval(L"(zdm_drawdzgk '(0.0 0.0) 10.0 0.0 1.0 0.0 400.0 600.0)"), L"nil");
}

TEST_F(BandFnsTest, JunctionRangeBeforeTheFirstStakeIsOpenOnTheLeft) {
    gradeworks::sheetlisp::SheetJunctions().resize(1);
    ZDM::JckData& junction = gradeworks::sheetlisp::SheetJunctions()[0];
    // The range runs from 110 - 20 = 90 to 110 + 30 = 140. As the first point is at 100, its start
    // lies left of the band.
    junction.m_centerStake = 110;
    junction.m_frontDist = 20;
    junction.m_backDist = 30;
    // Points at 100 to 200 every 20, and 140 exactly at the range's end.
    const std::wstring call = L"(zdm_drawjck (list (list '(100.0 10.0 0.0) '(120.0 11.0 0.0) '(140.0 12.0 0.0) "
                              L"'(160.0 13.0 0.0) '(200.0 14.0 0.0))) '(500000.0 3000000.0 0.0) 8.0 \"JCK\" 2.5 1.0)";
    // The call returns the points outside the range, and mapcar keeps their stakes. 100 and 120
    // lie inside, and 140 on the end counts as inside too, which leaves 160 and 200.
    EXPECT_EQ(Eval(L"(mapcar 'car " + call + L")"), L"(160.0 200.0)");
    // No left line; the middle line from the band's edge.
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) { lines.emplace_back(line.startPoint(), line.endPoint()); },
                                       suitetest::EntityFilter().Layer(L"JCK"));
    // The horizontal line lies at half of the width 8 and ends at 140 - 100 = 40, where the
    // closing vertical starts. The checks by index rely on the order in which the entities were
    // added.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].first.isEqualTo(AcGePoint3d(kBandX, kBandY - 4, 0)));
    EXPECT_TRUE(lines[0].second.isEqualTo(AcGePoint3d(kBandX + 40, kBandY - 4, 0)));
    EXPECT_TRUE(lines[1].first.isEqualTo(AcGePoint3d(kBandX + 40, kBandY, 0)));
    const std::vector<std::wstring> texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], L"竖向设计范围=50米(20+30)");
    const std::wstring tail = L"范围内设计高程见交叉口竖向设计";
    ASSERT_GT(texts[0].size(), tail.size());
    // The stakes in front of this ending are not compared as text; only the word between them is
    // looked for.
    EXPECT_EQ(texts[0].substr(texts[0].size() - tail.size()), tail);
    EXPECT_NE(texts[0].find(L"至"), std::wstring::npos);
}

// Each call stops at a different missing or wrong argument, and the message must name that one.
TEST_F(BandFnsTest, JunctionArgumentsAreNamed) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(zdm_drawjck)", L"\n Zdm_DrawJCK 函数调用错误，\n调用方式：（Zdm_DrawJCK (桩号标高列表) 表栏左上角基点 栏宽 表头表栏所在的层名 字高 横向放缩系数）"},
        {L"(zdm_drawjck 1)", L"\n Zdm_DrawJCK 函数调用错误，没有传入桩号标高列表。"},
        {L"(zdm_drawjck (list (list '(1.0 2.0 0.0) '(3.0 4.0 0.0))))", L"\n Zdm_DrawJCK 函数调用错误，没有传入表栏左上角基点。"},
        {L"(zdm_drawjck (list (list '(1.0 2.0 0.0) '(3.0 4.0 0.0))) '(0.0 0.0 0.0) 8.0 \"JCK\" 2.5)",
         L"\n Zdm_DrawJCK 函数调用错误，没有传入横向放缩系数。"},
    };
    for (const auto& row : rows) {
        // Takes away what was printed before, so that the comparison below sees this call's
        // message alone.
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil");
        EXPECT_EQ(Printed(), row.message);
    }
}

} // namespace
