// The design line on the sketch: the straight grade line's points, the
// clipped drawing of further design lines, and the radius limits around a
// grade change point.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using gradeworks::sketch::CVSDesignLine;
using gradeworks::sketch::kSketchTagApp;
using sketchtest::SketchProbe;

using PointRows = std::vector<std::pair<double, double>>;

// Each inner brace is one grade change point: stake, elevation, radius.
ZDM::CZdmSjgFile GradeData(std::initializer_list<ZDM::CBgsData> points) {
    ZDM::CZdmSjgFile data;
    for (const ZDM::CBgsData& point : points)
        data.gradePoints.Add(point);
    return data;
}

// Collects the radii in point order, so that a test can compare them all in one expectation.
std::vector<double> Radii(const ZDM::CZdmSjgFile& data) {
    std::vector<double> values;
    for (int i = 0; i < data.gradePoints.GetSize(); ++i)
        values.push_back(data.gradePoints[i].radius);
    return values;
}

class DesignLineDrawTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        m_sketch.m_param.m_nMaxElev = 110;
        m_line.SetSketch(&m_sketch);
        // The base point is where stake 1000 at elevation 100 lands. One stake unit is one drawing
        // unit across and one metre of elevation is ten up, so stake 1100 at 102 lies at kBaseX +
        // 110, kBaseY + 20.
        m_line.SetBasePoint(AcGePoint3d(kBaseX + 10, kBaseY, 0));
    }
    // The vertices of the sketch's polylines as profile positions (stake,
    // elevation), one list a polyline.
    std::vector<PointRows> Polylines() {
        // Reads all polylines of the drawing, whatever their layer, and turns the vertices back
        // through the sketch's own conversions. A test must therefore clear away earlier polylines
        // before it counts lines.
        std::vector<PointRows> lines;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            PointRows rows;
            for (unsigned int i = 0; i < line.numVerts(); ++i) {
                AcGePoint3d at;
                line.getPointAt(i, at);
                rows.emplace_back(m_sketch.XToStake(at.x), m_sketch.PointToElevation(at));
            }
            lines.push_back(rows);
        });
        return lines;
    }
    CVSDesignLine m_line;
};

TEST_F(DesignLineDrawTest, StakeToPointFollowsTheStraightGradeLineInsideThePoints) {
    m_line.SetGradeFile(GradeData({{1000, 101, 0}, {1200, 103, 3000}, {1480, 101.6, 0}}));
    AcGePoint3d at;
    // Halfway between 1000 at 101 and 1200 at 103 the elevation is 102, which is 20 units above
    // the base point.
    ASSERT_TRUE(m_line.StakeToPt(1100, at));
    EXPECT_EQ(at, AcGePoint3d(kBaseX + 110, kBaseY + 20, 0));
    // The radius of 3000 at this point plays no part: the result is the corner itself at 103, not
    // a point on the rounded curve below it.
    ASSERT_TRUE(m_line.StakeToPt(1200, at));
    EXPECT_EQ(at, AcGePoint3d(kBaseX + 210, kBaseY + 30, 0));
    // One unit outside either end is already refused; the end grades are not extended.
    EXPECT_FALSE(m_line.StakeToPt(999, at));
    EXPECT_FALSE(m_line.StakeToPt(1481, at));
}

TEST_F(DesignLineDrawTest, ClippedLineJoinsOnlyThePointsInsideTheRange) {
    struct Row {
        const char* name;
        double from, to;
        PointRows points;
    };
    // Range ends inside the data get an interpolated vertex: at 1300 the line has fallen 1.4 * 100
    // / 280 = 0.5 from 103, giving 102.5. A range wider than the data shrinks to the first and
    // last point. A range ending exactly on them must not double a vertex.
    const Row rows[] = {
        {"inside", 1100, 1300, {{1100, 102}, {1200, 103}, {1300, 102.5}}},
        {"beyond the data", 900, 1600, {{1000, 101}, {1200, 103}, {1480, 101.6}}},
        {"on the end points", 1000, 1480, {{1000, 101}, {1200, 103}, {1480, 101.6}}},
    };
    m_line.SetGradeFile(GradeData({{1000, 101, 0}, {1200, 103, 3000}, {1480, 101.6, 0}}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(m_line.DrawClipped(row.from, row.to));
        const std::vector<PointRows> lines = Polylines();
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].size(), row.points.size());
        for (size_t i = 0; i < row.points.size(); ++i) {
            // The values have gone to drawing coordinates and back, so they are compared with a
            // tolerance.
            EXPECT_NEAR(lines[0][i].first, row.points[i].first, 1e-6);
            EXPECT_NEAR(lines[0][i].second, row.points[i].second, 1e-6);
        }
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [](const AcDbPolyline& line) {
            // Colour index 0 is AutoCAD's ByBlock.
            EXPECT_EQ(line.colorIndex(), 0);
            EXPECT_EQ(std::wstring(line.layer().GetString()), L"纵草图-设计线");
        });
        EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kSketchTagApp)).size(), 1u);
        // Empties the drawing for the next row, since Polylines() would otherwise find this row's
        // line as well.
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
    }

    // A single point makes no line: the call returns false and must leave nothing behind in the
    // drawing.
    m_line.SetGradeFile(GradeData({{1000, 101, 0}}));
    EXPECT_FALSE(m_line.DrawClipped(1000, 1480));
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

TEST_F(DesignLineDrawTest, OtherDesignLinesAreDrawnOverTheSketchStakes) {
    // Reaches past the sketch stakes 1000 to 1480 at both ends. The cut points are 101 + 4 * 100 /
    // 400 = 102 at 1000 and 105 - 4 * 180 / 300 = 102.6 at 1480.
    m_sketch.m_arrOtherSjg.Add(GradeData({{900, 101, 0}, {1300, 105, 0}, {1600, 101, 0}}));
    // Lies wholly inside the sketch stakes, so it keeps its own ends and is not stretched to 1000
    // and 1480.
    m_sketch.m_arrOtherSjg.Add(GradeData({{1100, 102, 0}, {1400, 102, 0}}));
    m_sketch.DrawOtherDesignLines();
    const std::vector<PointRows> lines = Polylines();
    ASSERT_EQ(lines.size(), 2u);
    const PointRows first{{1000, 102}, {1300, 105}, {1480, 102.6}};
    ASSERT_EQ(lines[0].size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(lines[0][i].first, first[i].first, 1e-6);
        EXPECT_NEAR(lines[0][i].second, first[i].second, 1e-6);
    }
    EXPECT_EQ(lines[1], (PointRows{{1100, 102}, {1400, 102}}));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵草图-设计线", kSketchTagApp).size(), 2u);
}

TEST_F(DesignLineDrawTest, RadiiAroundAPointAreLimitedToTheRoomTheirNeighboursLeave) {
    const double huge = 1e9;
    // Grades of +4 %, -4 % and +4 % over segments of 100. A curve's tangent is about radius *
    // grade change / 2, so with a change of 0.08 a radius of 100 takes 4 and the huge radius 40
    // million.
    const ZDM::CZdmSjgFile zigzag =
        GradeData({{1000, 100, 0}, {1100, 104, huge}, {1200, 100, 100}, {1300, 104, 0}});

    ZDM::CZdmSjgFile data = zigzag;
    // Point 0 has no curve of its own, so its neighbour, point 1, is limited. Point 2's tangent of
    // 4 leaves room on the segment they share, so the radius is cut down but stays above 0.
    ASSERT_TRUE(m_line.LimitRadiiAround(0, data));
    EXPECT_LT(data.gradePoints[1].radius, huge);
    EXPECT_GT(data.gradePoints[1].radius, 0);
    EXPECT_EQ(data.gradePoints[2].radius, 100);

    // The neighbour's large curve leaves no room: radius 0.
    data = zigzag;
    ASSERT_TRUE(m_line.LimitRadiiAround(3, data));
    EXPECT_EQ(data.gradePoints[1].radius, huge);
    EXPECT_EQ(data.gradePoints[2].radius, 0);

    // An interior point: its neighbour first, then itself.
    data = zigzag;
    // The 0 at point 2 proves the order: it was limited while point 1 still held the huge radius.
    // Taken the other way round, point 1 would have been cut down first and point 2 would have
    // found room.
    ASSERT_TRUE(m_line.LimitRadiiAround(1, data));
    EXPECT_EQ(data.gradePoints[2].radius, 0);
    EXPECT_LT(data.gradePoints[1].radius, huge);
    EXPECT_GT(data.gradePoints[1].radius, 0);

    // The first and the last point keep what they hold.
    data = zigzag;
    data.gradePoints[0].radius = 500;
    // LimitRadius returns false for an end point and does not touch it, not even to clear a radius
    // that cannot carry a curve.
    EXPECT_FALSE(m_line.LimitRadius(0, data));
    EXPECT_FALSE(m_line.LimitRadius(3, data));
    EXPECT_EQ(data.gradePoints[0].radius, 500);

    // Fewer than three points: nothing.
    ZDM::CZdmSjgFile two = GradeData({{1000, 100, 500}, {1100, 104, 500}});
    // With two points there is no interior point to limit, so both radii of 500 stay.
    EXPECT_FALSE(m_line.LimitRadiiAround(0, two));
    EXPECT_EQ(Radii(two), (std::vector<double>{500, 500}));

    // No change of grade leaves no room for a curve.
    ZDM::CZdmSjgFile straight = GradeData({{1000, 100, 0}, {1100, 101, 2000}, {1200, 102, 0}});
    // Both grades are 1 %, so the change of grade is 0. The radius is cleared and the call still
    // returns true.
    ASSERT_TRUE(m_line.LimitRadiiAround(1, straight));
    EXPECT_EQ(straight.gradePoints[1].radius, 0);
}

// Opens the line's own grade data as well as its records, because drawing the grade points
// corrects the radii held there.
class LineProbe : public CVSDesignLine {
public:
    using CVSDesignLine::m_arrGcp;
    using CVSDesignLine::m_arrRefPoint;
    using CVSDesignLine::m_sjgFile;
};

// These tests work on m_probe; the m_line of the base fixture is set up but takes no part.
class DesignLineGcpTest : public DesignLineDrawTest {
protected:
    void SetUp() override {
        DesignLineDrawTest::SetUp();
        m_probe.SetSketch(&m_sketch);
        m_probe.SetBasePoint(AcGePoint3d(kBaseX + 10, kBaseY, 0));
    }
    // Grade points in the line and in the sketch, the markers, curves and
    // labels drawn.
    void Draw(std::initializer_list<ZDM::CBgsData> points) {
        // The same points go into the line and into the sketch, because DrawGcps writes its
        // corrected radii to both copies and the tests compare both.
        m_probe.SetGradeFile(GradeData(points));
        *m_sketch.GetSjgFile() = GradeData(points);
        m_probe.UpdatePolyline();
        // The markers come before the grade labels, as the label ids end up in the point records
        // that also hold the markers.
        m_probe.DrawGcps();
        m_probe.DrawGradeLabels();
    }
    std::vector<std::wstring> Labels() {
        // Takes the texts of all layers in drawing order, so a test using this must know about
        // every text it has drawn.
        std::vector<std::wstring> labels;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { labels.push_back(text.textStringConst()); });
        return labels;
    }
    LineProbe m_probe;
};

TEST_F(DesignLineGcpTest, CrestAndSagGetCurvesWithEndMarksAndEveryPointAMarker) {
    // A crest at 1100, a sag at 1200 (curve tangent under 2), a sag at 1300
    // given a negative radius, a crest at 1400.
    Draw({{1000, 101, 800}, {1100, 104, 3000}, {1200, 102, 50}, {1300, 101, -2000}, {1400, 103, 2500}, {1480, 102, 0}});
    const std::vector<AcDbObjectId> markers = suitetest::EntitiesOf<AcDbCircle>(Db(), L"纵草图-设计线", kSketchTagApp);
    EXPECT_EQ(markers.size(), 6u);
    suitetest::ForEachEntity<AcDbCircle>(Db(), [](const AcDbCircle& circle) {
        EXPECT_EQ(circle.radius(), 9);
        EXPECT_EQ(circle.colorIndex(), 1);
    });
    // The end points lose their radii, so 800 becomes 0. At 1200 the grade goes from -2 % to -1 %,
    // and radius 50 gives a tangent of 50 * 0.01 / 2 = 0.25, below 2, so it becomes 0 too. The
    // -2000 at 1300 loses its sign and is kept.
    EXPECT_EQ(Radii(m_probe.m_sjgFile), (std::vector<double>{0, 3000, 0, 2000, 2500, 0}));
    EXPECT_EQ(Radii(*m_sketch.GetSjgFile()), (std::vector<double>{0, 3000, 0, 2000, 2500, 0}));
    ASSERT_EQ(m_probe.m_arrGcp.GetSize(), 6);
    // A point whose radius was cleared still has its record and marker, but a null curve id.
    EXPECT_TRUE(m_probe.m_arrGcp[2].m_idCurve.isNull());
    EXPECT_EQ(m_probe.m_arrGcp[3].m_dRadius, 2000);
    EXPECT_FALSE(m_probe.m_arrGcp[3].m_idCurve.isNull());

    // Curves colour 6 sampled every 2 stake units; marks colour 90 opening
    // towards their curve, 10 above and below its ends.
    int curves = 0, marks = 0;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& line) {
            if (line.colorIndex() == 6) {
                ++curves;
                AcGePoint3d a, b;
                // Measures between two inner vertices, so the curve's first step is left out of
                // the check.
                line.getPointAt(1, a);
                line.getPointAt(2, b);
                EXPECT_NEAR(b.x - a.x, 2, 1e-6);
                // Returns from the lambda alone, which moves on to the next polyline.
                return;
            }
            EXPECT_EQ(line.colorIndex(), 90);
            // A failing ASSERT also leaves just the lambda, so a mark with another number of
            // vertices is not counted and the total below fails as well.
            ASSERT_EQ(line.numVerts(), 4u);
            AcGePoint3d top, corner, low;
            line.getPointAt(0, top);
            line.getPointAt(1, corner);
            line.getPointAt(2, low);
            // The arm points right on a start mark and left on an end mark, so only its length is
            // compared here; the direction is checked on one start mark below.
            EXPECT_NEAR(std::fabs(top.x - corner.x), 3, 1e-9);
            EXPECT_NEAR(corner.y - low.y, 20, 1e-9);
            ++marks;
        },
        suitetest::EntityFilter().Layer(L"纵草图-竖曲线"));
    // The points at 1100, 1300 and 1400 have curves, with two marks to a curve.
    EXPECT_EQ(curves, 3);
    EXPECT_EQ(marks, 6);
    const gradeworks::sketch::GcpDrawRecord& crest = m_probe.m_arrGcp[1];
    AcDbPolyline* start = nullptr;
    ASSERT_EQ(acdbOpenObject(start, crest.m_idCurveStart, AcDb::kForRead), Acad::eOk);
    AcGePoint3d top, corner;
    start->getPointAt(0, top);
    start->getPointAt(1, corner);
    // An entity opened for reading has to be closed again, or later attempts to open it for
    // writing fail.
    start->close();
    // The sign matters here: the arm runs towards growing stakes, where the curve lies as seen
    // from its start.
    EXPECT_NEAR(top.x - corner.x, 3, 1e-9);
}

TEST_F(DesignLineGcpTest, TwoPointsGetTwoMarkersNoCurveAndOneLabel) {
    Draw({{1000, 101, 500}, {1120, 98, 500}});
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db()).size(), 2u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵草图-竖曲线").empty());
    // Both points are end points, so neither keeps its radius of 500, in the line's data or in the
    // sketch's.
    EXPECT_EQ(Radii(*m_sketch.GetSjgFile()), (std::vector<double>{0, 0}));
    // 120 m falling 3 m, at the segment's middle on the grade line.
    EXPECT_EQ(Labels(), std::vector<std::wstring>{L"-2.500%\n120.000m"});
    suitetest::ForEachEntity<AcDbText>(Db(), [](const AcDbText& text) {
        // The middle is stake 1060 at elevation 99.5: 10 + 60 = 70 across and (99.5 - 100) * 10 =
        // -5 up.
        EXPECT_EQ(text.alignmentPoint(), AcGePoint3d(kBaseX + 70, kBaseY - 5, 0));
        EXPECT_EQ(text.colorIndex(), 10);
    });
    EXPECT_TRUE(m_probe.m_arrGcp[0].m_idPreGrade.isNull());
    // A segment has one label, shared by the two points beside it: it follows the first and
    // precedes the second. The outer sides of the end points stay null.
    EXPECT_EQ(m_probe.m_arrGcp[0].m_idSuccGrade, m_probe.m_arrGcp[1].m_idPreGrade);
    EXPECT_TRUE(m_probe.m_arrGcp[1].m_idSuccGrade.isNull());
    ASSERT_FALSE(m_sketch.m_param.m_idDesignLine.isNull());
}

TEST_F(DesignLineGcpTest, OnePointDrawsNothingAndErasesWhatWasDrawn) {
    Draw({{1000, 101, 0}, {1100, 104, 3000}, {1200, 102, 0}});
    ASSERT_FALSE(suitetest::EntitiesOf<AcDbCircle>(Db()).empty());
    m_probe.SetGradeFile(GradeData({{1000, 101, 0}}));
    EXPECT_TRUE(m_probe.UpdatePolyline() == false);
    // With too few points these two calls still have work to do: they remove the markers and
    // labels of the earlier drawing and empty the records.
    m_probe.DrawGcps();
    m_probe.DrawGradeLabels();
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbCircle>(Db()).empty());
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(m_probe.m_arrGcp.GetSize(), 0);
}

TEST_F(DesignLineGcpTest, SegmentOfNoLengthIsNotLabelledAndTheNextIsMeasuredFromItsFirstPoint) {
    Draw({{1000, 100, 0}, {1100, 102, 0}, {1100, 103, 0}, {1300, 101, 0}});
    // The last segment is measured from 1100 at 102, giving (101 - 102) / 200 = -0.5 %. From the
    // second point at 103 it would read -1 %.
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"2.000%\n100.000m", L"-0.500%\n200.000m"}));
}

TEST_F(DesignLineGcpTest, DesignLinePolylineIsReusedWhenRedrawn) {
    Draw({{1000, 101, 0}, {1480, 102, 0}});
    const AcDbObjectId first = m_sketch.m_param.m_idDesignLine;
    m_probe.SetGradeFile(GradeData({{1000, 101, 0}, {1200, 104, 0}, {1480, 102, 0}}));
    ASSERT_TRUE(m_probe.UpdatePolyline());
    // The same entity gets new vertices, so ids that refer to the design line stay valid. The
    // count of 3 below shows that the two old vertices were replaced and not added to.
    EXPECT_EQ(m_sketch.m_param.m_idDesignLine, first);
    AcDbPolyline* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, first, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->numVerts(), 3u);
    EXPECT_EQ(line->colorIndex(), 2);
    line->close();
}

TEST_F(DesignLineGcpTest, ReferenceLabelsAreRewrittenOnlyBeyondATenthOfAMillimetreOrNearZero) {
    m_probe.SetGradeFile(GradeData({{1000, 101, 0}, {1480, 101, 0}}));
    struct Row {
        const wchar_t* shown;
        double elevation;
        const wchar_t* after;
    };
    // A label shows the grade line less the reference elevation, here 101 - 100.5 = 0.5. The text
    // 0.50004 is off by 0.00004 and is kept; 7 is rewritten. The text 0.00005 is just as close to
    // its value, but near zero it is rewritten to a plain 0.000.
    const Row rows[] = {
        {L"0.50004", 100.5, L"0.50004"},
        {L"7", 100.5, L"0.500"},
        {L"0.00005", 101, L"0.000"},
    };
    gradeworks::sketch::RefPointList points;
    for (const Row& row : rows) {
        gradeworks::sketch::RefPointRecord point;
        point.m_dStake = 1100;
        point.m_dElev = row.elevation;
        point.m_idText = AddEntity(new AcDbText(AcGePoint3d(kBaseX, kBaseY, 0), row.shown));
        points.Add(point);
    }
    m_probe.SetRefPoints(points);
    // A call without grade data must be survived; the labels are compared after the second call,
    // which passes the line's own data.
    m_probe.UpdateRefPointLabels(nullptr);
    m_probe.UpdateRefPointLabels(&m_probe.m_sjgFile);
    std::vector<std::wstring> expected;
    for (const Row& row : rows)
        expected.push_back(row.after);
    EXPECT_EQ(Labels(), expected);
}

TEST_F(DesignLineGcpTest, SketchDrawsItsDesignLineAndKeepsItsRecords) {
    StakeSettings(20);
    auto* frame = new AcDbPolyline();
    frame->addVertexAt(0, AcGePoint2d(kBaseX, kBaseY));
    frame->addVertexAt(1, AcGePoint2d(kBaseX, kBaseY + 100));
    // This polyline serves as the ruler. It must be in the drawing and named to the sketch before
    // DrawDesignLine, which stores the line's records on it.
    const AcDbObjectId ruler = AddEntity(frame);
    m_sketch.SetSketchId(ruler);
    m_sketch.m_sjgFile = GradeData({{1000, 101, 0}, {1200, 104, 3000}, {1480, 102, 0}});
    // One arc gives three feature stakes, ZY, QZ and YZ, hence the three texts on their layer. The
    // other two texts are the grade labels of the two segments.
    m_sketch.m_arrEntStake.Add(ZDM::EntStake{1100, 1150, true});
    m_sketch.DrawDesignLine();
    EXPECT_FALSE(m_sketch.m_param.m_idDesignLine.isNull());
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"纵草图-设计线").size(), 3u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), L"纵草图-平曲线标注").size(), 3u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), L"纵草图-设计线").size(), 2u);

    LineProbe stored;
    stored.SetSketch(&m_sketch);
    stored.SetBasePoint(AcGePoint3d(kBaseX + 10, kBaseY, 0));
    // This line has drawn nothing itself, so it learns the ids of the markers, curves and labels
    // from the records alone.
    ASSERT_TRUE(stored.ReadData(ruler));
    ASSERT_EQ(stored.m_arrGcp.GetSize(), 3);
    EXPECT_EQ(stored.m_arrGcp[1].m_dRadius, 3000);

    // A pulled grade point: the line redrawn, the old markers gone.
    stored.SetGradeFile(GradeData({{1000, 101, 0}, {1200, 106, 3000}, {1480, 102, 0}}));
    stored.Refresh(-1);
    // Still three circles: Refresh erased the markers known from the records before drawing new
    // ones. Without those ids there would be six.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"纵草图-设计线").size(), 3u);
    // The pulled elevation also reaches the sketch's own grade data, which held 104 here.
    EXPECT_EQ(m_sketch.GetSjgFile()->gradePoints[1].elevation, 106);
}

} // namespace
