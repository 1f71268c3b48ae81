// Drawing a sketch: a blank one by hand, the header band of grade points,
// the ruler heights, the stakes inside vertical curves, the block library,
// and the kerb top line from the road's files.
#include "guttertest.h"

#include "sawgutter/sketch/gutterops.h"

#include "testkit/entities.h"

#include "roadcore/frame/blocklibrary.h"

#include "base/codepage.h"

#include <algorithm>
#include <map>

namespace {

using guttertest::GutterTest;
using guttertest::kSketchBase;
using guttertest::SketchProbe;

// What a sketch drew on a layer: its texts by position and its polylines.
struct Drawn {
    // The point is the one the text is anchored by, see On.
    std::vector<std::pair<std::wstring, AcGePoint3d>> texts;
    std::vector<std::vector<AcGePoint2d>> polylines;
    // Runs parallel to the polylines: entry i is the width of polyline i, so both must be filled
    // together.
    std::vector<double> widths;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
};

// Puts a user block library with both gully blocks in place before each case, since a sketch is
// refused without the sketch gully block. Cases about the library itself replace or delete that
// file before they draw.
class SketchDrawTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock});
    }
    // Collects from the whole drawing what lies on the layer at the moment of the call. It does
    // not separate sketches, so a case with several sketches sees the pieces of all of them, and
    // it must be called again after further drawing.
    Drawn On(const wchar_t* layer) {
        Drawn drawn;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            // For a left-aligned text the insertion position is the anchor; for other alignments
            // it is the alignment point, and the position follows from the text's extent.
            if (text.layer() == layer)
                drawn.texts.emplace_back(text.textStringConst(),
                                         text.horizontalMode() == AcDb::kTextLeft ? text.position()
                                                                                  : text.alignmentPoint());
        });
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            if (line.layer() != layer) return;
            std::vector<AcGePoint2d> points;
            for (unsigned int i = 0; i < line.numVerts(); ++i) {
                AcGePoint2d p;
                line.getPointAt(i, p);
                points.push_back(p);
            }
            drawn.polylines.push_back(points);
            // Set to 0 first because the status of the call is not looked at; each polyline thus
            // gets an entry in the widths.
            double width = 0;
            line.getConstantWidth(width);
            drawn.widths.push_back(width);
        });
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            if (line.layer() == layer) drawn.lines.emplace_back(line.startPoint(), line.endPoint());
        });
        return drawn;
    }
    static bool HasText(const Drawn& drawn, const std::wstring& text, const AcGePoint3d& at) {
        return std::any_of(drawn.texts.begin(), drawn.texts.end(),
                           [&](const auto& t) { return t.first == text && t.second.distanceTo(at) < 1e-6; });
    }
    // The direction counts: a line drawn from the second point to the first does not match.
    static bool HasLine(const Drawn& drawn, const AcGePoint3d& from, const AcGePoint3d& to) {
        return std::any_of(drawn.lines.begin(), drawn.lines.end(), [&](const auto& l) {
            return l.first.distanceTo(from) < 1e-6 && l.second.distanceTo(to) < 1e-6;
        });
    }
    // A blank sketch of K1 from 100 to 300, heights 10 to 14.
    bool DrawBlank(SketchProbe& sketch) {
        // The scale can be read off these values: 200 of stakes become 200 units across, and 4 of
        // height become 40 units up, ten for each metre. The cases below derive their coordinates
        // from that.
        sketch.SetBasePoint(kSketchBase);
        sketch.SetStakeCode(L"K1");
        sketch.SetFromFiles(false);
        sketch.SetStakeRange(100, 300);
        sketch.SetHeightRange(10, 14);
        return sketch.DrawSketch();
    }
};

TEST_F(SketchDrawTest, ABlankSketchHasItsRulerStripsNumbersKerbLineAndStakes) {
    SketchProbe sketch;
    ASSERT_TRUE(DrawBlank(sketch));
    const AcGePoint3d& b = kSketchBase;
    const Drawn head = On(sawgutter::kHeadLayer);
    // The ruler: 40 high, its first vertex the base.
    AcDbPolyline* ruler = nullptr;
    ASSERT_EQ(acdbOpenObject(ruler, sketch.GetRulerId(), AcDb::kForRead), Acad::eOk);
    AcGePoint3d first, third;
    ruler->getPointAt(0, first);
    // Vertex 2 is on the top edge, so its Y less that of the base is the ruler's height. The
    // object is closed straight after reading, since one left open for reading cannot be opened
    // for writing.
    ruler->getPointAt(2, third);
    ruler->close();
    EXPECT_EQ(first, b);
    EXPECT_NEAR(third.y - b.y, 40, 1e-9);
    // Four strips half a unit wide, right, left, right, left from the bottom.
    std::vector<std::vector<AcGePoint2d>> strips;
    // The width of 0.5 tells the strips from the other polylines of the layer, such as the ruler's
    // frame.
    for (std::size_t i = 0; i < head.polylines.size(); ++i)
        if (head.widths[i] == 0.5) strips.push_back(head.polylines[i]);
    ASSERT_EQ(strips.size(), 4u);
    // The order in which entities are met is not part of the case, so the strips are put in order
    // from the bottom by their first vertex.
    std::sort(strips.begin(), strips.end(), [](const auto& l, const auto& r) { return l[0].y < r[0].y; });
    // These are the middles of the strips: the ruler reaches 1 to the left of the base, so its
    // halves are centred 0.25 and 0.75 from it.
    const double xs[] = {b.x - 0.25, b.x - 0.75, b.x - 0.25, b.x - 0.75};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(strips[i][0].x, xs[i], 1e-9) << i;
        EXPECT_NEAR(strips[i][0].y, b.y + 10.0 * static_cast<double>(i), 1e-9) << i;
        EXPECT_NEAR(strips[i][1].y, b.y + 10.0 * static_cast<double>(i + 1), 1e-9) << i;
    }
    // Each number stands half a unit above its mark: 12 is at 20.5 over the base.
    for (int n = 10; n <= 14; ++n)
        EXPECT_TRUE(HasText(head, std::to_wstring(n), AcGePoint3d(b.x - 1.5, b.y + 0.5 + (n - 10) * 10, 0))) << n;
    // The ruler's pieces are listed on it.
    AcDbObjectIdArray pieces;
    ASSERT_TRUE(sawgutter::ReadHandleList(pieces, sketch.GetRulerId(), sawgutter::kRulerPiecesKey));
    // Nine is the four strips and the five numbers from 10 to 14.
    EXPECT_EQ(pieces.length(), 9);
    // The kerb line from the lower left to the upper right corner, tagged.
    const Drawn kerb = On(sawgutter::kKerbLayer);
    ASSERT_EQ(kerb.polylines.size(), 1u);
    EXPECT_EQ(kerb.polylines[0], (std::vector<AcGePoint2d>{AcGePoint2d(b.x, b.y), AcGePoint2d(b.x + 200, b.y + 40)}));
    AcDbObjectIdArray kerbLines;
    EXPECT_TRUE(sketch.FindKerbLines(kerbLines));
    // Stakes 100 to 300 every 50, the start once.
    std::map<std::wstring, int> stakes;
    // Stake texts are recognised by their height in the band and by not lying left of the base.
    // Counting them in a map reveals a stake written twice, which a mere search would miss.
    for (const auto& [text, at] : head.texts)
        if (std::fabs(at.y - (b.y - 37.5)) < 1e-9 && at.x >= b.x) ++stakes[text];
    EXPECT_EQ(stakes, (std::map<std::wstring, int>{
                          {L"+100", 1}, {L"+150", 1}, {L"+200", 1}, {L"+250", 1}, {L"+300", 1}}));
    // The titles and the records.
    EXPECT_TRUE(HasText(head, L"街沟", AcGePoint3d(b.x - 22.5, b.y - 7.5, 0)));
    EXPECT_TRUE(HasText(head, L"直线及平曲线", AcGePoint3d(b.x - 22.5, b.y - 52.5, 0)));
    // A second object that knows only the ruler's id shows that the values were stored on the
    // ruler and not just kept in memory.
    SketchProbe back;
    ASSERT_TRUE(back.LoadFromRuler(sketch.GetRulerId()));
    EXPECT_FALSE(back.IsFromFiles());
    EXPECT_EQ(back.GetMaxHeight(), 14);
}

TEST_F(SketchDrawTest, TheGradeBandShowsEachCellsGradeAndDistance) {
    SketchProbe sketch;
    sketch.SetBasePoint(kSketchBase);
    sketch.SetFromFiles(false);
    sketch.SetStakeRange(0, 150);
    sketch.SetHeightRange(9, 12);
    // From 0 to 100 the road climbs 1, which is 1 %; from 100 to 150 it is level. That gives two
    // cells, 100 and 50 wide.
    for (auto [stake, elevation] : {std::pair{0.0, 10.0}, {100.0, 11.0}, {150.0, 11.0}})
        sketch.DesignElevations().gradePoints.Add(ZDM::CBgsData(stake, elevation, 0));
    // The steps are called one by one so that only the grade band is drawn besides the ruler. The
    // preparation must come first, as DrawSketch is not there to do it.
    ASSERT_TRUE(sketch.PrepareDrawing());
    sketch.DrawRuler();
    sketch.DrawGradeBand();
    const AcGePoint3d& b = kSketchBase;
    const Drawn head = On(sawgutter::kHeadLayer);
    // The band lies 15 to 30 below the base. The grade stands a quarter of the way into the cell
    // and down it, the distance three quarters: 25 and 75 in the first cell, 112.5 and 137.5 in
    // the second.
    EXPECT_TRUE(HasText(head, L"1.000%", AcGePoint3d(b.x + 25, b.y - 18.75, 0)));
    EXPECT_TRUE(HasText(head, L"100.000", AcGePoint3d(b.x + 75, b.y - 26.25, 0)));
    // A rising cell has its line from the lower left to the upper right corner, a level one at
    // half height, 22.5 below the base.
    EXPECT_TRUE(HasLine(head, AcGePoint3d(b.x, b.y - 30, 0), AcGePoint3d(b.x + 100, b.y - 15, 0))) << "rising";
    EXPECT_TRUE(HasLine(head, AcGePoint3d(b.x + 100, b.y - 22.5, 0), AcGePoint3d(b.x + 150, b.y - 22.5, 0)))
        << "level";
    EXPECT_TRUE(HasText(head, L"0.000%", AcGePoint3d(b.x + 112.5, b.y - 18.75, 0)));
    EXPECT_TRUE(HasText(head, L"50.000", AcGePoint3d(b.x + 137.5, b.y - 26.25, 0)));
}

TEST_F(SketchDrawTest, TheRulerSpansTheGradePointsWithAMetreToSpare) {
    SketchProbe sketch;
    for (auto [stake, elevation] : {std::pair{0.0, 9.0}, {50.0, 8.3}, {100.0, 12.6}, {150.0, 11.0}})
        sketch.DesignElevations().gradePoints.Add(ZDM::CBgsData(stake, elevation, 0));
    sketch.CalcHeightRange();
    // The results agree with moving each extreme out by a metre and dropping the fraction: 8.3 - 1
    // = 7.3 gives 7 and 12.6 + 1 = 13.6 gives 13. The room above the highest point is thus only
    // 0.4 here.
    EXPECT_EQ(sketch.GetMinHeight(), 7);
    EXPECT_EQ(sketch.GetMaxHeight(), 13);
}

TEST_F(SketchDrawTest, AVerticalCurveIsSampledAtTheBandsInterval) {
    // The seventh number is the interval, 20 here; it is the only one that changes when the file
    // is written again below.
    suitetest::WriteText(std::wstring(roadtest::kUserDir) + L"\\kvvrzdbt.dat", L"1 2 3 4 5 6 20 8\r\n");
    SketchProbe sketch;
    sketch.SetStakeRange(0, 500);
    // Grades +1 % and -1 % meeting at 250.15 with R 3775: T = 37.75.
    for (auto [stake, elevation, radius] : {std::tuple{0.0, 10.0, 0.0}, {250.15, 12.5015, 3775.0}, {500.0, 10.003, 0.0}})
        sketch.DesignElevations().gradePoints.Add(ZDM::CBgsData(stake, elevation, radius));
    double from = 0, to = 0;
    // Index 1 is the middle grade point, the only one with a radius. Its curve reaches 37.75 to
    // each side: 3775 × 0.02 / 2.
    ASSERT_TRUE(sketch.DesignElevations().BgsGetRange(1, from, to));
    ASSERT_NEAR(from, 212.4, 0.01);
    ASSERT_NEAR(to, 287.9, 0.01);
    std::vector<double> stakes;
    sketch.ReadCurveStakes(stakes);
    // The stakes are the multiples of 20 inside 212.4 to 287.9. The ends of the curve are not
    // among them, nor is the grade point itself.
    EXPECT_EQ(stakes, (std::vector<double>{220, 240, 260, 280}));
    suitetest::WriteText(std::wstring(roadtest::kUserDir) + L"\\kvvrzdbt.dat", L"1 2 3 4 5 6 0 8\r\n");
    // Emptied first, so that stakes from the earlier call cannot be mistaken for new ones. The
    // file is read anew on each call, as the changed interval takes effect on the same object.
    stakes.clear();
    sketch.ReadCurveStakes(stakes);
    EXPECT_TRUE(stakes.empty()) << "interval 0: none";
}

TEST_F(SketchDrawTest, WithoutTheSketchGullyBlockNoSketchIsDrawn) {
    m_checkMessageBoxes = false;
    // Written over the library from SetUp at the same path, this time without the sketch gully
    // block.
    WriteBlockLibrary({sawgutter::kPlanGullyBlock});
    // The answer to the message box has to be waiting before the drawing call, which brings the
    // box up.
    Script(L"OK");
    SketchProbe sketch;
    EXPECT_FALSE(DrawBlank(sketch));
    EXPECT_TRUE(Shown(L"图块“草图雨水口”不存在，不能绘制草图。"));
    EXPECT_TRUE(On(sawgutter::kHeadLayer).polylines.empty());
    // The refusal leaves no half-made sketch: there is no ruler to load from and no polyline on
    // the header layer.
    EXPECT_TRUE(sketch.GetRulerId().isNull());
}

TEST_F(SketchDrawTest, TheUserCopyOfTheLibraryIsUsedWithoutACopyOrAMessage) {
    // No install copy at all: the user copy alone serves.
    SketchProbe sketch;
    // The file SetUp wrote is the user copy, so no message about a missing file may appear.
    EXPECT_TRUE(sketch.LoadBlocks());
    EXPECT_FALSE(sketch.GetPlanGullyBlock().isNull());
    EXPECT_FALSE(Shown(L"找不到文件"));
    // Without the user copy the install copy is copied there.
    std::filesystem::remove(Native(std::wstring(roadtest::kUserDir) + L"\\zzcblocks.dwg"));
    std::filesystem::create_directories(Native(L"T:\\Road\\RuzidaRuruvar\\sys"));
    // The install copy holds the sketch gully block only, and loading still succeeds: a missing
    // plan gully block does not make LoadBlocks fail.
    WriteBlockLibrary({sawgutter::kSketchGullyBlock}, L"T:\\Road\\RuzidaRuruvar\\sys\\zzcblocks.dwg");
    SketchProbe copied;
    EXPECT_TRUE(copied.LoadBlocks());
    // The file's presence is the proof of the copy, since the user copy was removed before the
    // call.
    EXPECT_TRUE(std::filesystem::exists(Native(std::wstring(roadtest::kUserDir) + L"\\zzcblocks.dwg")));
}

// The road K1's files: design elevations, two sections with the gutter at
// position 1 on the left fast lane.
class KerbLineTest : public SketchDrawTest {
protected:
    void WriteFiles(const std::wstring& sections) {
        // Each row is stake, elevation and curve radius. With radius 0 throughout there are no
        // vertical curves, and elevations between the points are linear.
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 10 0\r\n100 11 0\r\n200 10.5 0\r\n");
        suitetest::WriteText(L"T:\\Prj\\K1.hdm", L"VORL90&K1\r\n" + sections);
    }
    static std::wstring Section(const wchar_t* stake, const wchar_t* width) {
        // The width goes into the lane rows of both sides, so the section is symmetrical. The lane
        // has a slope of -1.5 and a kerb of 0.18, the sidewalk row no kerb.
        return std::wstring(stake) + L"\r\nLeft\r\n1 " + width + L" -1.5 0 0 0.18 0 0\r\n4 3 1.5 0 0 0 0 0\r\nRight\r\n1 " +
               width + L" -1.5 0 0 0.18 0 0\r\n4 3 1.5 0 0 0 0 0\r\n";
    }
    static std::wstring Transcript() {
        std::wstring all;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript()) all += line + L"\n";
        return all;
    }
    // Neither stakes nor heights are set here: they come from the profile. The three empty paths
    // leave the sketch with the profile and the sections as its only files.
    bool DrawFromFiles(SketchProbe& sketch) {
        sketch.SetBasePoint(kSketchBase);
        sketch.SetStakeCode(L"K1");
        sketch.SetFromFiles(true);
        sketch.SetDesignPosition(1);
        sketch.SetDataFiles(L"T:\\Prj\\K1.bgs", L"T:\\Prj\\K1.hdm", L"", L"", L"");
        return sketch.DrawSketch();
    }
};

TEST_F(KerbLineTest, TheKerbTopLineFollowsTheDesignElevationsAtTheKerb) {
    // The sections stand at 0 and 200 only, while the profile has a point at 100 too. The line's
    // middle vertex therefore needs a section interpolated between the two.
    WriteFiles(Section(L"K0", L"7.5") + Section(L"K200", L"7.5"));
    SketchProbe sketch;
    ASSERT_TRUE(DrawFromFiles(sketch)) << platform::WideToUtf8(Transcript());
    // The profile runs from 10 to 11, and the ruler takes a metre more at either end.
    EXPECT_EQ(sketch.GetMinHeight(), 9);
    EXPECT_EQ(sketch.GetMaxHeight(), 12);
    const Drawn kerb = On(sawgutter::kKerbLayer);
    ASSERT_EQ(kerb.polylines.size(), 1u);
    const std::vector<AcGePoint2d>& line = kerb.polylines[0];
    ASSERT_EQ(line.size(), 3u);
    // The kerb top: design elevation - 7.5 × 1.5 % + 0.18.
    const double drop = -0.1125 + 0.18;
    const double elevations[] = {10 + drop, 11 + drop, 10.5 + drop};
    const double stakes[] = {0, 100, 200};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(line[i].x, kSketchBase.x + stakes[i], 1e-9) << i;
        // Heights are measured from the ruler's lowest number, 9, at ten units a metre: the first
        // vertex is (10.0675 - 9) × 10 = 10.675 above the base.
        EXPECT_NEAR(line[i].y, kSketchBase.y + (elevations[i] - 9) * 10, 1e-9) << i;
    }
    double at = 0;
    AcDbObjectId found;
    // Stake 50 is no vertex; the value is read halfway along the first piece, 10.5675.
    ASSERT_TRUE(sketch.KerbElevationAtStake(50, at, found));
    EXPECT_NEAR(at, 10.5 + drop, 1e-9);
    // One distance a section, the kerb on the left.
    std::vector<ZDM::StakeAndDist> pairs;
    ASSERT_TRUE(sketch.ReadAxisDist(pairs));
    // Two pairs against three vertices of the line: a grade point without a section of its own
    // adds no distance.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].distance, -7.5);
    EXPECT_EQ(pairs[1].distance, -7.5);
}

TEST_F(KerbLineTest, AMissingFileIsReportedByItsPath) {
    m_checkMessageBoxes = false;
    SketchProbe sketch;
    Script(L"OK");
    EXPECT_FALSE(DrawFromFiles(sketch));
    EXPECT_TRUE(Shown(L"读取纵断设计标高文件：T:\\Prj\\K1.bgs 失败。"));
    // With the profile in place the next draw gets as far as the sections, which shows that the
    // profile is read first. Each failing draw shows its own box and needs its own answer.
    suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 10 0\r\n100 11 0\r\n");
    Script(L"OK");
    EXPECT_FALSE(DrawFromFiles(sketch));
    EXPECT_TRUE(Shown(L"读取横断面文件：T:\\Prj\\K1.hdm 失败。"));
}

TEST_F(KerbLineTest, ALaidOutSegmentIsDrawnWithItsSymbolsBandAndPlanGullies) {
    WriteFiles(Section(L"K0", L"7.5") + Section(L"K200", L"7.5"));
    // The road is as long as the profile, 200. Another length would bring up a question that no
    // answer is scripted for.
    AddRoad(L"K1", guttertest::kRoadStart, 200);
    SketchProbe sketch;
    ASSERT_TRUE(DrawFromFiles(sketch));
    ZDM::CZZCSegMent points;
    points.startStake = 20;
    points.endStake = 60;
    // The middle point is 0.3 higher over 20 on either side, hence 1.5 % up and 1.5 % down. It is
    // no gully, unlike the two ends.
    for (auto [stake, elevation, gully] : {std::tuple{20.0, 10.0, true}, {40.0, 10.3, false}, {60.0, 10.0, true}}) {
        ZDM::GullyOrShed point;
        point.stake = stake;
        point.second = elevation;
        point.gully = gully;
        points.points.push_back(point);
    }
    sawgutter::CZZCSegData segment;
    // Takes the points as input and fills the segment with the stakes and the ids of what it
    // draws. The segment must outlive the call, as reading the points back works from those ids.
    sketch.DrawSegment(points, segment);
    EXPECT_EQ(segment.m_dStartStk, 20);
    EXPECT_EQ(segment.m_dEndStk, 60);
    ASSERT_EQ(segment.m_arrPointIds.length(), 3);
    // Read back from the symbols.
    ZDM::CZZCSegMent back;
    ASSERT_TRUE(sketch.ReadSegmentPoints(segment, back));
    ASSERT_EQ(back.points.size(), 3u);
    EXPECT_NEAR(back.points[1].stake, 40, 1e-9);
    EXPECT_NEAR(back.points[1].second, 10.3, 1e-9);
    EXPECT_FALSE(back.points[1].gully);
    EXPECT_TRUE(back.points[2].gully);
    // The plan gullies stand 7.5 left (north) of the road.
    int planGullies = 0;
    suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& block) {
        // Plan gullies carry data under this application name, which sets them apart from the
        // sketch's own gully symbols. The returned chain belongs to the caller and has to be
        // released.
        resbuf* data = block.xData(sawgutter::kPlaneApp);
        if (data == nullptr) return;
        acutRelRb(data);
        ++planGullies;
        // The road runs due east, so its left is the direction of growing Y, and a distance of
        // -7.5 becomes +7.5 here.
        EXPECT_NEAR(block.position().y, guttertest::kRoadStart.y + 7.5, 1e-6);
    });
    // Only the two gullies get a block in the plan; the point at 40 gets none.
    EXPECT_EQ(planGullies, 2);
    // Grades 1.5 % both ways: no red piece; labels in the band.
    const Drawn head = On(sawgutter::kHeadLayer);
    int grades = 0;
    for (const auto& [text, at] : head.texts)
        if (text == L"1.500%" || text == L"-1.500%") ++grades;
    EXPECT_EQ(grades, 2);
    int red = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        // Colour 1 marks a piece that is too flat or has a point above the kerb. These points stay
        // below it: the kerb is at 10.2675 at stake 20, 10.4675 at 40 and 10.6675 at 60.
        if (line.layer() == sawgutter::kDesignLayer && line.colorIndex() == 1) ++red;
    });
    EXPECT_EQ(red, 0);
}

} // namespace

namespace {

TEST_F(SketchDrawTest, OnlyCurveRangesInsideTheSketchGetStakesAndTicks) {
    SketchProbe sketch;
    sketch.SetBasePoint(kSketchBase);
    sketch.SetStakeCode(L"K1");
    sketch.SetFromFiles(false);
    sketch.SetStakeRange(100, 300);
    sketch.SetHeightRange(10, 14);
    ASSERT_TRUE(sketch.PrepareDrawing());
    sketch.DrawRuler();
    // The ranges are replaced after the preparation, so that the band sees these three and nothing
    // the preparation may have put there.
    sketch.m_arrCurveRanges.RemoveAll();
    for (const ZDM::EntStake& range : {ZDM::EntStake{120, 180, true}, ZDM::EntStake{200, 230, false},
                                       ZDM::EntStake{280, 320, true}})
        sketch.m_arrCurveRanges.Add(range);
    sketch.DrawStakeBand();
    std::vector<double> ticks;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        // Ticks are told from other lines by their colour, and X is turned back into a stake: the
        // base stands for 100.
        if (line.colorIndex() == 90) ticks.push_back(line.startPoint().x - kSketchBase.x + 100);
    });
    std::sort(ticks.begin(), ticks.end());
    // The range flagged true gets its middle, 150, besides its ends; the one flagged false gets
    // its ends only. The range from 280 to 320 is dropped whole, even its start at 280, because it
    // does not lie entirely inside the sketch.
    EXPECT_EQ(ticks, (std::vector<double>{120, 150, 180, 200, 230})) << "the arc's middle too; none beyond 300";
}

// A road's data set on the sketch by the case: grade points 0 to 200 and
// sections at 0, two at 100 (the second wider), 200.
class KerbTableTest : public SketchDrawTest {
protected:
    static HDM::CSesData Section(double stake, double width, int mark) {
        HDM::CSesData section;
        section.m_dStake = stake;
        // Both sides get the same lane with the same number, so the number alone does not tell the
        // sides apart.
        for (HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
            HDM::CBlkData lane;
            lane.m_nType = HDM::kFastLane;
            lane.m_dWidth = width;
            lane.m_dCrossSlope = -1.5;
            lane.m_dCurbHeight = 0.18;
            lane.m_nMark1 = mark;
            side->Add(lane);
        }
        return section;
    }
    // MakeSketch comes first because it sets its own stakes and heights, 100 to 300 and 10 to 14,
    // which are then replaced. The data goes straight into the sketch's arrays, so no files are
    // read. The number given for stake 100 decides whether a kerb can be found there.
    void Fill(SketchProbe& sketch, int middleMark) {
        MakeSketch(sketch);
        sketch.SetStakeRange(0, 200);
        sketch.SetHeightRange(9, 13);
        for (auto [stake, elevation] : {std::pair{0.0, 10.0}, {100.0, 11.0}, {200.0, 10.5}})
            sketch.DesignElevations().gradePoints.Add(ZDM::CBgsData(stake, elevation, 0));
        HDM::CSesDataArray& sections = sketch.Sections().m_SesArr;
        sections.Add(Section(0, 7.5, 1));
        // Two sections at one stake describe a jump in width. They stay next to each other, and
        // the order matters: the first holds up to the stake, the second from it on.
        sections.Add(Section(100, 7.5, middleMark));
        sections.Add(Section(100, 10.5, middleMark));
        sections.Add(Section(200, 7.5, 1));
    }
};

TEST_F(KerbTableTest, TheDistancesHoldOneEntryASectionAndOneASuperelevationStakeWithout) {
    SketchProbe sketch;
    Fill(sketch, 1);
    CgJk::RoadSuper super;
    // Stake 50 has no section and adds an entry of its own; 100 coincides with the sections there
    // and adds none. Four sections and one such stake make the five pairs.
    for (double stake : {50.0, 100.0}) {
        CgJk::Superelevation row;
        row.m_stake = stake;
        row.m_leftSlopes.Add(-1.5);
        row.m_rightSlopes.Add(-1.5);
        super.m_rows.Add(row);
    }
    super.m_startStake = 50;
    super.m_endStake = 100;
    sketch.Supers().Add(super);
    ASSERT_TRUE(sketch.CalcKerbTopLine());
    std::vector<ZDM::StakeAndDist> pairs;
    ASSERT_TRUE(sketch.ReadAxisDist(pairs));
    ASSERT_EQ(pairs.size(), 5u);
    const double stakes[] = {0, 50, 100, 100, 200};
    // At 50 the distance comes from the sections around it, 7.5 wide at both ends. At 100 both
    // widths are kept, the narrower first.
    const double distances[] = {-7.5, -7.5, -7.5, -10.5, -7.5};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].stake, stakes[i]) << i;
        EXPECT_NEAR(pairs[i].distance, distances[i], 1e-9) << i;
    }
    // The line at 100 takes the second section's kerb.
    double kerb = 0;
    AcDbObjectId line;
    ASSERT_TRUE(sketch.KerbElevationAtStake(100, kerb, line));
    // This is 11.0225; the first section at the stake would have given 11.0675.
    EXPECT_NEAR(kerb, 11 - 10.5 * 0.015 + 0.18, 1e-9);
}

TEST_F(KerbTableTest, WhereNoKerbIsFoundTheLineBreaks) {
    SketchProbe sketch;
    // With number 7 on both sections at 100, no kerb of the wanted position exists there. The line
    // stops before that stake and starts again after it, leaving one point at 0 and one at 200.
    Fill(sketch, 7);
    ASSERT_TRUE(sketch.CalcKerbTopLine());
    const Drawn kerb = On(sawgutter::kKerbLayer);
    EXPECT_EQ(kerb.polylines.size(), 0u) << "the pieces of one point each are no lines";
    // Sections at 50 and 150 with the position: a piece on each side of 100.
    SketchProbe more;
    // The second sketch stands at the same base. As the first one drew no kerb line, what is found
    // on the layer afterwards is the second one's alone.
    Fill(more, 7);
    // The sections must stay in stake order. After this insertion they stand at 0, 50, 100, 100
    // and 200, so index 4 in the next line is the place just before 200.
    more.Sections().m_SesArr.InsertAt(1, Section(50, 7.5, 1));
    more.Sections().m_SesArr.InsertAt(4, Section(150, 7.5, 1));
    ASSERT_TRUE(more.CalcKerbTopLine());
    const Drawn pieces = On(sawgutter::kKerbLayer);
    // Gathers the stakes of each piece for the failure message only.
    std::string seen;
    for (const auto& line : pieces.polylines) {
        seen += "[";
        for (const AcGePoint2d& p : line) seen += std::to_string(p.x - kSketchBase.x) + " ";
        seen += "]";
    }
    // One piece covers 0 to 50 and the other 150 to 200, each now with the two points a line
    // needs.
    EXPECT_EQ(pieces.polylines.size(), 2u) << seen;
    // Too few grade points: nothing.
    SketchProbe none;
    MakeSketch(none);
    // No grade points were added to this one, so there is no profile to take a kerb height from,
    // and the call reports failure.
    EXPECT_FALSE(none.CalcKerbTopLine());
}

} // namespace

namespace {

TEST_F(SketchDrawTest, TheShippedLibraryHoldsTheSketchAndPlanGullies) {
    // The library from SetUp has to go, or it would be used in place of the shipped one.
    std::filesystem::remove(Native(std::wstring(roadtest::kUserDir) + L"\\zzcblocks.dwg"));
    const auto install = Native(L"T:\\Road\\RuzidaRuruvar\\sys\\zzcblocks.dwg");
    std::filesystem::create_directories(install.parent_path());
    // The file comes from the source tree, so the case checks the real library and not one of
    // empty blocks made for the occasion.
    std::filesystem::copy_file(suitetest::SourceRoot() / "design/sawgutter/data/RuzidaRuruvar/sys/zzcblocks.dwg",
                               install, std::filesystem::copy_options::overwrite_existing);
    SketchProbe sketch;
    ASSERT_TRUE(sketch.LoadBlocks());
    EXPECT_FALSE(sketch.GetPlanGullyBlock().isNull());
    AcDbObjectId third;
    // The block is looked up by its name in the user copy, a file that exists at this point only
    // because LoadBlocks put it there.
    EXPECT_TRUE(BlockPub::InSertBlockFromDwgToCurDb(std::wstring(roadtest::kUserDir).append(L"\\zzcblocks.dwg").c_str(),
                                                    L"3型雨水口", third));
}

} // namespace

namespace {

// The colour of the design line piece of a drawn two-point segment.
class SegmentDrawTest : public SketchDrawTest {
protected:
    // Draws a blank sketch and one segment on it, and returns the colour index of the design line,
    // or -1 if no such line is found. The two points are 100 apart, so a difference in elevation
    // reads directly as a percentage. The number of symbols drawn is left in m_points for the
    // caller.
    int PieceColour(double first, double second, std::vector<double> extraStakes = {}) {
        SketchProbe sketch;
        EXPECT_TRUE(DrawBlank(sketch));
        sketch.SetMinGrade(0.003);
        ZDM::CZZCSegMent points;
        points.startStake = 120;
        points.endStake = 220;
        const auto add = [&](double stake, double elevation, bool gully) {
            ZDM::GullyOrShed point;
            point.stake = stake;
            point.second = elevation;
            point.gully = gully;
            points.points.push_back(point);
        };
        add(120, first, true);
        add(220, second, false);
        // Further points are appended behind the end point, and the segment's end stays at 220.
        for (double stake : extraStakes)
            add(stake, 10, true);
        sawgutter::CZZCSegData segment;
        sketch.DrawSegment(points, segment);
        // Taken from the drawn segment and not from the points handed in, so points that were
        // skipped are not counted.
        m_points = segment.m_arrPointIds.length();
        int colour = -1;
        for (int i = 0; i < segment.m_arrOtherIds.length(); ++i) {
            AcDbLine* line = nullptr;
            // Opening as a line fails for ids of other entities, such as texts, and these are
            // passed over. Only what was opened is closed.
            if (acdbOpenObject(line, segment.m_arrOtherIds[i], AcDb::kForRead) != Acad::eOk) continue;
            if (line->layer() == sawgutter::kDesignLayer) colour = line->colorIndex();
            line->close();
        }
        return colour;
    }
    int m_points = 0;
};

TEST_F(SegmentDrawTest, AStretchFlatterThanTheMinimumGradeOrAPointAboveTheKerbIsRed) {
    // The kerb top rises from 10 at 100 to 14 at 300: 10.4 at 120.
    const struct {
        double first;
        double second;
        bool red;
    } rows[] = {{10, 10.298, true},  {10, 10.299, false}, {10, 9.702, true},
                {10, 10.3, false},   {10.5, 11.5, true},  {10.4, 11.4, false}};
    for (const auto& row : rows) {
        const int colour = PieceColour(row.first, row.second);
        EXPECT_EQ(colour == 1, row.red) << row.first << " " << row.second;
    }
}

TEST_F(SegmentDrawTest, PointsBeyondTheSketchAreNotDrawn) {
    // The sketch ends at 300. The point at 350 gets no symbol, and the two at 120 and 220 remain.
    PieceColour(10, 11, {350});
    EXPECT_EQ(m_points, 2);
}

} // namespace

namespace {

TEST_F(KerbLineTest, APlanLengthOtherThanTheProfilesAsksAndNoDrawsNothing) {
    m_checkMessageBoxes = false;
    WriteFiles(Section(L"K0", L"7.5") + Section(L"K200", L"7.5"));
    AddRoad(L"K1", guttertest::kRoadStart, 300); // the profile covers 200
    SketchProbe sketch;
    // Answers the question about the differing lengths, 300 in the plan against 200 in the
    // profile.
    Script(L"No");
    EXPECT_FALSE(DrawFromFiles(sketch));
    EXPECT_TRUE(Shown(L"提示：从图面提取到的平曲线总长度与设计标高文件不相同。"));
    // The question comes before anything is made, so declining leaves no ruler behind.
    EXPECT_TRUE(sketch.GetRulerId().isNull());
    // The same length: no question, and the plan curve band is drawn.
    SketchProbe fitting;
    AcDbObjectId road;
    // The walk only notes the id; the line is opened for writing and erased once the walk is over.
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (line.layer() == L"Axis") road = line.objectId();
    });
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, road, AcDb::kForWrite), Acad::eOk);
    // The old line has to go, or two lines would carry the stake record of K1 and the length would
    // not be clear.
    entity->erase();
    entity->close();
    AddRoad(L"K1", guttertest::kRoadStart, 200);
    // No answer is scripted for this draw, because the plan and the profile both measure 200 now.
    EXPECT_TRUE(DrawFromFiles(fitting));
    // The plan curve data is taken from the road line in the drawing, so it is filled only when
    // that line has been found.
    EXPECT_FALSE(fitting.m_arrQxData.IsEmpty());
}

} // namespace
