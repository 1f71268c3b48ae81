// Adding and deleting single points on a sketch with stored segments made
// by the case.
#include "guttertest.h"

#include "sawgutter/design/pointedit.h"

#include <initializer_list>
#include <string>
#include <tuple>

namespace {

using guttertest::GutterTest;
using guttertest::SketchProbe;
using sawgutter::CZZCSegData;

using PointRow = std::tuple<double, double, bool>; // stake, elevation, gully

// Each case stores segments with Make, edits points through m_sketch and compares the text of
// Layout, which is read back from the ruler. Between edits most cases load m_sketch again, so that
// the next one starts from the stored state.
class PointEditTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock});
        AddLayer(sawgutter::kDesignLayer);
        MakeSketch(m_sketch);
        ASSERT_TRUE(m_sketch.LoadBlocks());
    }
    // Stores segments of the rows, each with spacing 25 and layout mode 2.
    void Make(std::initializer_list<std::initializer_list<PointRow>> segments) {
        // Each row list needs at least one point and has to be in stake order, since its first and
        // last points give the segment's range.
        for (const auto& rows : segments) {
            ZDM::CZZCSegMent points;
            for (auto [stake, elevation, gully] : rows) {
                ZDM::GullyOrShed point;
                point.stake = stake;
                point.second = elevation;
                point.gully = gully;
                points.points.push_back(point);
            }
            points.startStake = points.points.front().stake;
            points.endStake = points.points.back().stake;
            CZZCSegData record;
            record.m_dGullySpace = 25;
            record.m_nPartitionType = 2;
            // Drawing comes before push_back because DrawSegment fills the record with the ids of
            // what it drew, and the list takes a copy.
            m_sketch.DrawSegment(points, record);
            m_sketch.m_segments.push_back(record);
        }
        // The whole list is saved, not just the new records, so a second Make in a case adds to
        // the segments already there.
        ASSERT_TRUE(m_sketch.SaveSegments());
        ASSERT_TRUE(m_sketch.LoadFromRuler());
    }
    // The stored segments as "start-end:G120 W140 ..." in stake order.
    std::string Layout() {
        // A fresh probe sees only what was stored, so an edit that changed memory alone would show
        // up as a difference.
        SketchProbe back;
        EXPECT_TRUE(back.LoadFromRuler(m_sketch.GetRulerId()));
        std::vector<std::string> rows;
        for (const CZZCSegData& segment : back.m_segments) {
            ZDM::CZZCSegMent points;
            back.ReadSegmentPoints(segment, points);
            points.SortDataArr();
            // Stakes are rounded to whole numbers and elevations are left out, so the text shows
            // the order, kinds and ranges but not a small shift.
            std::string row = std::to_string(static_cast<int>(std::lround(segment.m_dStartStk))) + "-" +
                              std::to_string(static_cast<int>(std::lround(segment.m_dEndStk))) + ":";
            for (const ZDM::GullyOrShed& p : points.points)
                row += std::string(p.gully ? "G" : "W") + std::to_string(static_cast<int>(std::lround(p.stake))) + " ";
            // Checked on every call, so the parts of a split and an extended segment are also held
            // to the parameters given by Make.
            EXPECT_EQ(segment.m_dGullySpace, 25) << "the parameters stay";
            EXPECT_EQ(segment.m_nPartitionType, 2);
            rows.push_back(row);
        }
        // This sorts text, which matches stake order only while the start stakes have equally many
        // digits; the cases use three. A segment from 90 would come after one from 100.
        std::sort(rows.begin(), rows.end());
        std::string all;
        for (const std::string& row : rows)
            all += row + "| ";
        return all;
    }
    // Looks in m_sketch, not in a fresh probe. When nothing is found the case fails but goes on
    // with whatever id the search left.
    AcDbObjectId SymbolAt(double stake) {
        AcDbObjectId symbol;
        int kind = 0;
        AcGePoint3d at;
        EXPECT_TRUE(m_sketch.FindPointSymbolAtStake(stake, symbol, kind, at)) << stake;
        return symbol;
    }
    SketchProbe m_sketch;
};

TEST_F(PointEditTest, AddingExtendsInsertsSplitsOrRefuses) {
    // The rows build on each other: each edit starts from the layout the row before it left, so
    // their order matters. The last one is refused because 105 has no gully before it and the
    // watershed at 110 after it.
    const struct {
        const char* name;
        bool gully;
        double stake;
        bool changed;
        const char* layout;
        const wchar_t* printed;
    } rows[] = {
        {"a gully beyond the last segment", true, 200, true, "120-200:G120 W140 G160 G200 | ", L""},
        {"a watershed between two gullies", false, 170, true, "120-200:G120 W140 G160 W170 G200 | ", L""},
        {"a watershed before a segment starting with a gully", false, 110, true,
         "110-200:W110 G120 W140 G160 W170 G200 | ", L""},
        {"a watershed before a segment starting with a watershed", false, 105, false,
         "110-200:W110 G120 W140 G160 W170 G200 | ", L"\n 插入点的前后均没有雨水口，无法增加分水点！"},
    };
    Make({{{120, 11.8, true}, {140, 11.9, false}, {160, 11.8, true}}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(m_sketch.LoadFromRuler());
        Printed();
        const bool changed = row.gully ? sawgutter::AddGully(m_sketch, row.stake, 11.8)
                                       : sawgutter::AddWatershed(m_sketch, row.stake, 11.9);
        EXPECT_EQ(changed, row.changed);
        EXPECT_EQ(Layout(), row.layout);
        // An empty text means that the output is not checked, as searching for it would succeed in
        // any output.
        if (row.printed[0] != L'\0') {
            EXPECT_NE(Printed().find(row.printed), std::wstring::npos);
        }
    }
}

TEST_F(PointEditTest, AWatershedBesideAWatershedSplitsTheSegmentOnTheGullysSide) {
    Make({{{120, 11.8, true}, {140, 11.9, false}, {160, 11.8, true}, {180, 11.9, false}, {200, 11.8, true}}});
    // Between G160 and W180: the watershed joins the part of the gully.
    ASSERT_TRUE(sawgutter::AddWatershed(m_sketch, 170, 11.9));
    EXPECT_EQ(Layout(), "120-170:G120 W140 G160 W170 | 180-200:W180 G200 | ");
    // Past the second-to-last point with a watershed after it: that last
    // watershed is replaced.
    Make({{{220, 11.8, true}, {240, 11.9, false}, {260, 11.8, true}, {280, 11.9, false}}});
    // The new watershed falls between the gully at 260 and the last one at 280. A split would
    // leave 280 alone, so the segment now ends at 270 instead.
    ASSERT_TRUE(sawgutter::AddWatershed(m_sketch, 270, 11.9));
    EXPECT_EQ(Layout(), "120-170:G120 W140 G160 W170 | 180-200:W180 G200 | 220-270:G220 W240 G260 W270 | ");
}

TEST_F(PointEditTest, AWatershedInAGapBetweenTwoWatershedsChangesNothing) {
    Make({{{120, 11.8, true}, {140, 11.9, false}}, {{200, 11.9, false}, {220, 11.8, true}}});
    const std::string before = Layout();
    // The neighbours of 170 are the watersheds at 140 and 200, the ends of two segments, so there
    // is no gully for it to join.
    EXPECT_FALSE(sawgutter::AddWatershed(m_sketch, 170, 11.9));
    EXPECT_EQ(Layout(), before);
}

TEST_F(PointEditTest, DeletingShortensDropsOrSplits) {
    Make({{{100, 11.8, true}, {110, 11.9, false}},
          {{150, 11.8, true}, {160, 11.9, false}, {170, 11.8, true}, {180, 11.9, false}, {190, 11.8, true}}});
    ASSERT_TRUE(sawgutter::DelGorS(m_sketch, SymbolAt(110)));
    EXPECT_EQ(Layout(), "150-190:G150 W160 G170 W180 G190 | ") << "a two-point segment goes";
    ASSERT_TRUE(m_sketch.LoadFromRuler());
    ASSERT_TRUE(sawgutter::DelGorS(m_sketch, SymbolAt(190)));
    EXPECT_EQ(Layout(), "150-180:G150 W160 G170 W180 | ") << "the end moves";
    // An inner gully between two watersheds: split without a question.
    ASSERT_TRUE(m_sketch.LoadFromRuler());
    // Taking out 170 leaves G150 W160 and a lone W180. No answer is scripted, since this deletion
    // asks nothing.
    ASSERT_TRUE(sawgutter::DelGorS(m_sketch, SymbolAt(170)));
    EXPECT_EQ(Layout(), "150-160:G150 W160 | ") << "a part of one point is dropped";
}

TEST_F(PointEditTest, DeletingAnInnerWatershedAsksAndBSplits) {
    Make({{{150, 11.8, true}, {160, 11.9, false}, {170, 11.8, true}, {180, 11.9, false}, {190, 11.8, true}}});
    // The answer is set before the call that asks. B splits at 160, and the lone gully at 150 is
    // dropped, so the segment starts at 170.
    Script(L"B");
    ASSERT_TRUE(sawgutter::DelGorS(m_sketch, SymbolAt(160)));
    EXPECT_EQ(Layout(), "170-190:G170 W180 G190 | ");
    ASSERT_TRUE(m_sketch.LoadFromRuler());
    // An empty answer joins instead: the gullies at 170 and 190 become neighbours in one segment
    // whose range stays as it was.
    Script(L"");
    ASSERT_TRUE(sawgutter::DelGorS(m_sketch, SymbolAt(180)));
    EXPECT_EQ(Layout(), "170-190:G170 G190 | ") << "joined";
}

} // namespace
