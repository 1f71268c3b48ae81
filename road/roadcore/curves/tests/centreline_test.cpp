// A curve among the pieces of a centre line: a polyline joined onto a
// circle, an arc or a line; the lines and arcs found at a curve's ends; the
// plane tests.
#include "drawingtest.h"

#include "roadcore/curves/centreline.h"

#include "roadcore/frame/cadview.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace curvetest;
using framecurves::P;

// One tolerance serves for distances, radii and angles in radians alike. At radius 100 an angle
// off by 1e-6 moves a point by 0.0001, so the angle checks are the looser ones.
constexpr double kCentreLineTol = 1e-6;
constexpr double kHalfPi = ge::kPi / 2;

// The distance is taken in space, so two points that differ only in elevation are not the same.
bool CentreLineSame(const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.distanceTo(b) < kCentreLineTol;
}

// Reads the drawing back by id after the call under test. Each helper opens the entity for read
// and closes it on return, so that the next call can open it for write.
class CentreLineTest : public CurvesInDrawing {
protected:
    struct Vertex {
        AcGePoint3d point;
        double bulge;
    };
    // Returns copies, so a list taken before an edit still holds the old vertices afterwards. A
    // polyline that does not open gives an empty list.
    static std::vector<Vertex> Vertices(AcDbObjectId id) {
        std::vector<Vertex> out;
        AcDbObjectPointer<AcDbPolyline> pline(id, AcDb::kForRead);
        if (pline.openStatus() != Acad::eOk) return out;
        for (unsigned int i = 0; i < pline->numVerts(); ++i) {
            Vertex v;
            pline->getPointAt(i, v.point);
            // A vertex's bulge shapes the segment that leaves it towards the next vertex; 0 is a
            // straight segment.
            pline->getBulgeAt(i, v.bulge);
            out.push_back(v);
        }
        return out;
    }
    static bool Erased(AcDbObjectId id) { return id.isErased(); }
    // An empty name stands for an entity that does not open, which matches no expected layer.
    static CString LayerOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk ? CString(entity->layer()) : CString();
    }
};

// The circle about P(0, 0) of radius 100 is met at its lowest point P(0, -100)
// by polylines running along the tangent there.
TEST_F(CentreLineTest, ClipCircleJoinsTheNearEndAndKeepsTheArcTheTravelGoesOn) {
    // One polyline against one circle or arc, with the state expected afterwards. The angles are
    // in radians and run counterclockwise from start to end; those of a refused row are not read.
    struct Row {
        const char* what;
        bool arc;                  // an arc of 180°..360° instead of a circle
        std::vector<Vertex> pline; // vertices
        bool joined;
        int moved;         // the vertex moved onto the circle (-1: the last)
        double start, end; // the new arc's angles
    };
    // The two distances lie on either side of the joining limit: an end 0.005 from the circle is
    // taken onto it, one 0.02 away is not.
    const double off = 0.005, far = 0.02;
    // The junction lies at 270° on the circle. Travelling west there means going on clockwise, so
    // the arc kept holds the angles just below 270°: 0° to 270°. Travelling east keeps those just
    // above it: 270° through 0° to 180°. A circle thus loses the quarter that the travel would
    // reach last, while the arc of 180° to 360° met westwards is cut to 180° to 270°.
    const Row rows[] = {
        {"start 0.005 off, travel west onto the circle",
         false,
         {{P(0, -100 - off), 0.1}, {P(100, -100), 0}, {P(200, -100), 0}},
         true,
         0,
         0,
         3 * kHalfPi},
        {"end 0.005 off, travel west onto the circle",
         false,
         {{P(200, -100), 0}, {P(100, -100), 0.05}, {P(0, -100 + off), 0}},
         true,
         -1,
         0,
         3 * kHalfPi},
        {"start on the circle, travel east onto it",
         false,
         {{P(0, -100), 0}, {P(-100, -100), 0}},
         true,
         0,
         3 * kHalfPi,
         ge::kPi},
        {"an arc keeps its own far end",
         true,
         {{P(0, -100), 0}, {P(100, -100), 0}},
         true,
         0,
         ge::kPi,
         3 * kHalfPi},
        {"0.02 off at both ends", false, {{P(0, -100 - far), 0.1}, {P(100, -100), 0}}, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId round = row.arc ? Arc(P(0, 0), 100, 180, 360) : Circle(P(0, 0), 100);
        AcDbObjectId pline;
        // The vertices are spelled out for each length in use, two or three. A row with a fourth
        // vertex would be drawn without it.
        if (row.pline.size() == 2)
            pline = Polyline(
                {{row.pline[0].point, row.pline[0].bulge}, {row.pline[1].point, row.pline[1].bulge}});
        else
            pline = Polyline({{row.pline[0].point, row.pline[0].bulge},
                              {row.pline[1].point, row.pline[1].bulge},
                              {row.pline[2].point, row.pline[2].bulge}});
        const std::vector<Vertex> before = Vertices(pline);
        // ClipCircle overwrites the id it is given, so it gets a copy and round still names the
        // original entity.
        AcDbObjectId id = round;
        EXPECT_EQ(HhqxGlobe::ClipCircle(id, pline), row.joined);
        const std::vector<Vertex> after = Vertices(pline);
        ASSERT_EQ(after.size(), before.size());
        // A refusal must leave no half-done edit: the id, the circle and each vertex and bulge are
        // as before. The bulges are compared exactly, since nothing should have written them.
        if (!row.joined) {
            EXPECT_EQ(id, round);
            EXPECT_FALSE(Erased(round));
            for (size_t i = 0; i < after.size(); ++i) {
                EXPECT_TRUE(CentreLineSame(after[i].point, before[i].point));
                EXPECT_EQ(after[i].bulge, before[i].bulge);
            }
            continue;
        }
        // The circle is replaced, not edited: it is erased and the id now names a new arc.
        EXPECT_TRUE(Erased(round));
        ASSERT_NE(id, round);
        const size_t moved = row.moved < 0 ? after.size() - 1 : 0;
        // The segment at the polyline's end belongs to the last vertex but one. With three
        // vertices, vertex 2 moves and the bulge of vertex 1, 0.05 in the second row, must become
        // 0.
        const size_t segment = row.moved < 0 ? after.size() - 2 : 0;
        EXPECT_TRUE(CentreLineSame(after[moved].point, P(0, -100)));
        EXPECT_EQ(after[segment].bulge, 0);
        AcDbObjectPointer<AcDbArc> made(id, AcDb::kForRead);
        ASSERT_EQ(made.openStatus(), Acad::eOk);
        EXPECT_TRUE(CentreLineSame(made->center(), P(0, 0)));
        EXPECT_NEAR(made->radius(), 100, kCentreLineTol);
        EXPECT_NEAR(made->startAngle(), row.start, kCentreLineTol);
        EXPECT_NEAR(made->endAngle(), row.end, kCentreLineTol);
        EXPECT_EQ(LayerOf(id), L"Axis");
    }
}

// The polyline starts exactly where the line ends, so distance is no ground for refusal; the kind
// of entity is.
TEST_F(CentreLineTest, ClipCircleRefusesAnEntityThatIsNoCircle) {
    const AcDbObjectId line = Line(P(-100, -100), P(0, -100));
    const AcDbObjectId pline = Polyline({{P(0, -100), 0}, {P(100, -100), 0}});
    AcDbObjectId id = line;
    EXPECT_FALSE(HhqxGlobe::ClipCircle(id, pline));
    EXPECT_EQ(id, line);
    EXPECT_FALSE(Erased(line));
}

TEST_F(CentreLineTest, ClipLineExtendsOrTrimsToTheJunction) {
    struct Row {
        const char* what;
        AcGePoint3d ls, le;
        std::vector<AcGePoint3d> pline;
        AcGePoint3d junction;
        bool first; // the polyline's first vertex joins
        AcGePoint3d ls2, le2;
    };
    // When the junction falls inside the line, the polyline's travel picks the part that stays.
    // Ending at (0, 0.003) from (-20, 5) it travels east, so 0 to 100 is kept. Where its start
    // joins, the travel is taken towards that start: from (20, 5) to (0, -0.003) is west, so -100
    // to 0 is kept.
    const Row rows[] = {
        {"the junction beyond the end: the end reaches it",
         P(-200, 0),
         P(-100, 0),
         {P(-50, 0.003), P(0, 0), P(50, 10)},
         P(-50, 0),
         true,
         P(-200, 0),
         P(-50, 0)},
        {"beyond the start: the start reaches it",
         P(100, 0),
         P(200, 0),
         {P(-50, 30), P(0, 0.003)},
         P(0, 0),
         false,
         P(0, 0),
         P(200, 0)},
        {"between the ends, travel east: the east part stays",
         P(-100, 0),
         P(100, 0),
         {P(-50, 30), P(-20, 5), P(0, 0.003)},
         P(0, 0),
         false,
         P(0, 0),
         P(100, 0)},
        {"between the ends, travel west from the polyline's start",
         P(-100, 0),
         P(100, 0),
         {P(0, -0.003), P(20, 5), P(50, 30)},
         P(0, 0),
         true,
         P(-100, 0),
         P(0, 0)},
        {"the junction at an end: the line stays",
         P(-100, 0),
         P(0, 0),
         {P(0, 0), P(20, 5)},
         P(0, 0),
         true,
         P(-100, 0),
         P(0, 0)},
    };
    // The lines start on another layer, so the layer check below shows that ClipLine moved them,
    // even in the row where the geometry stays.
    AddLayer(L"Other");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId line = Line(row.ls, row.le, L"Other");
        const AcDbObjectId pline = row.pline.size() == 2
                                       ? Polyline({{row.pline[0], 0}, {row.pline[1], 0}})
                                       : Polyline({{row.pline[0], 0}, {row.pline[1], 0}, {row.pline[2], 0}});
        EXPECT_TRUE(HhqxGlobe::ClipLine(line, pline));
        const std::vector<Vertex> after = Vertices(pline);
        EXPECT_TRUE(CentreLineSame(after[row.first ? 0 : after.size() - 1].point, row.junction));
        AcDbObjectPointer<AcDbLine> edited(line, AcDb::kForRead);
        ASSERT_EQ(edited.openStatus(), Acad::eOk);
        // Start and end are checked separately: the line must keep its direction, with just the
        // end at the junction moved.
        EXPECT_TRUE(CentreLineSame(edited->startPoint(), row.ls2));
        EXPECT_TRUE(CentreLineSame(edited->endPoint(), row.le2));
        EXPECT_EQ(CString(edited->layer()).CompareNoCase(L"AXIS"), 0);
    }
    // An entity that does not open.
    EXPECT_FALSE(HhqxGlobe::ClipLine(AcDbObjectId(), Polyline({{P(0, 0), 0}, {P(1, 0), 0}})));
}

TEST_F(CentreLineTest, LinesAtTheCurveEndsRunAlongIt) {
    const Offset& o = kOffsets[1];
    Curves rows =
        Read(Alignment(o, {L"1 " + YX(o, 500, 0) + L" 100000000 150 300 150 100000000"}, 1000, 500));
    ASSERT_EQ(rows.GetSize(), 3);
    const HhQx::CQxData& curve = rows[1];
    // Drawn first, so that the box meets them first: a line at an angle to
    // the start direction and one on an IP label layer.
    Line(curve.m_spt + AcGeVector3d(-30, 30, 0), curve.m_spt, L"Axis");
    AddLayer(L"pp-dl-hjdbz");
    // This line touches the start and runs along the start direction just as the entry line does,
    // so its layer alone rules it out.
    Line(curve.m_spt + AcGeVector3d(-50, 0, 0), curve.m_spt, L"pp-dl-hjdbz");
    // Both wanted lines are drawn against the direction of travel, the entry from the curve
    // outwards and the exit from afar back to the curve. The search must accept a line whichever
    // of its ends touches the curve.
    const AcDbObjectId entry = Line(curve.m_spt, curve.m_spt + AcGeVector3d(-100, 0, 0), L"Axis");
    HhQx::CQxData copy(curve);
    const double endDir = copy.CalcEndAngle();
    const AcDbObjectId exit =
        Line(curve.m_ept + AcGeVector3d(std::cos(endDir), std::sin(endDir), 0) * 100, curve.m_ept, L"Axis");

    AcDbObjectId in, out;
    EXPECT_TRUE(HhqxGlobe::SearchLineConnectQX(curve, in, out));
    EXPECT_EQ(in, entry);
    EXPECT_EQ(out, exit);

    // Elsewhere nothing is found and the caller's ids stay.
    HhQx::CQxData moved(curve);
    // The elements are left where they were; moving the record's two end points is enough to make
    // the search miss.
    moved.m_spt += AcGeVector3d(0, 1000, 0);
    moved.m_ept += AcGeVector3d(0, 1000, 0);
    // The ids are valid beforehand, so a search that cleared them on failure would be noticed.
    AcDbObjectId keptIn = entry, keptOut = exit;
    EXPECT_FALSE(HhqxGlobe::SearchLineConnectQX(moved, keptIn, keptOut));
    EXPECT_EQ(keptIn, entry);
    EXPECT_EQ(keptOut, exit);
}

TEST_F(CentreLineTest, ArcAtACurveEndIsTheFirstInTheBox) {
    // A left turn of radius 200 about P(0, 200). The arc ends at 270° and the circle has its
    // lowest point there, so both pass through the curve's start and the one drawn first must win.
    HhQx::CQxData curve = Laid(P(0, 0), 0, -1, {{1, 200, 200, 100}}, 1);
    const AcDbObjectId first = Arc(P(0, 200), 200, 240, 270);
    Circle(P(0, 150), 150);
    AcDbObjectId id;
    double radius = 0;
    AcGePoint3d centre;
    ASSERT_TRUE(HhqxGlobe::SearchQxConnectArc(curve, id, radius, centre, false));
    EXPECT_EQ(id, first);
    EXPECT_NEAR(radius, 200, kCentreLineTol);
    EXPECT_TRUE(CentreLineSame(centre, P(0, 200)));
    EXPECT_EQ(suitetest::CommandLineText().find(L"zoom"), std::wstring::npos)
        << "the display resolution is left alone";
    // Nothing at the end.
    AcDbObjectId none;
    // The last argument selects the curve's end, about P(95.9, 24.5), which lies some 8 outside
    // the circle and well away from the arc. The radius must keep the value of the search before.
    EXPECT_FALSE(HhqxGlobe::SearchQxConnectArc(curve, none, radius, centre, true));
    EXPECT_TRUE(none.isNull());
    EXPECT_NEAR(radius, 200, kCentreLineTol);
}

TEST_F(CentreLineTest, PicksTakeOnlyTheirKindAndHighlightIt) {
    const AcDbObjectId line = Line(P(0, 0), P(100, 0));
    const AcDbObjectId arc = Arc(P(0, 100), 50, 0, 180);
    // Types a point as the user would, in drawing coordinates; three decimals hold the whole
    // numbers used here exactly.
    auto at = [](double x, double y) {
        CString text;
        text.Format(L"%.3f,%.3f", framecurves::kE + x, framecurves::kN + y);
        return std::wstring(text.GetString());
    };
    // A line is refused by the arc prompt, which asks again.
    Script(at(50, 0) + L"\n" + at(50, 100));
    ads_name picked = {0, 0};
    ads_point point = {0, 0, 0};
    ASSERT_TRUE(HhqxGlobe::Sel_ArcORCircle(picked, point, L"选择圆弧"));
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, picked), Acad::eOk);
    EXPECT_EQ(id, arc);
    EXPECT_TRUE(ed::IsHighlighted(picked));
    // The point handed back is that of the accepted pick, the arc's own start at angle 0, not that
    // of the refused one.
    EXPECT_TRUE(CentreLineSame(AcGePoint3d(point[0], point[1], point[2]), P(50, 100)));

    Script(at(50, 0));
    ASSERT_TRUE(HhqxGlobe::Sel_Line(picked, point, L"选择直线"));
    ASSERT_EQ(acdbGetObjectId(id, picked), Acad::eOk);
    EXPECT_EQ(id, line);
    // Enter picks nothing.
    Script(L"");
    EXPECT_FALSE(HhqxGlobe::Sel_Line(picked, point, L"选择直线"));
}

TEST_F(CentreLineTest, SidesAndPlanes) {
    const AcGePoint3d a = P(0, 0), b = P(100, 10);
    // The line counts as unbounded: P(-300, 20) lies beyond a, and P(300, 0) beyond b, where the
    // line has risen to 30, so that point is below it.
    EXPECT_TRUE(HhqxGlobe::ArePtsSameSideOfLine(a, b, P(50, 40), P(-300, 20)));
    EXPECT_TRUE(HhqxGlobe::ArePtsSameSideOfLine(a, b, P(50, -40), P(300, 0)));
    EXPECT_FALSE(HhqxGlobe::ArePtsSameSideOfLine(a, b, P(50, 40), P(50, -40)));

    const AcDbObjectId ground = Line(P(0, 0), P(100, 0));
    const AcDbObjectId arc = Arc(P(0, 0), 50, 0, 90);
    // Parallel to the ground line and 5 above it. Two parallel lines do share an upright plane,
    // yet the answer must be no: the elevation decides.
    const AcDbObjectId raised = Line(P(0, 0, 5), P(100, 0, 5));
    EXPECT_TRUE(HhqxGlobe::IsSamePlane(ground, arc));
    EXPECT_FALSE(HhqxGlobe::IsSamePlane(ground, raised));
    EXPECT_FALSE(HhqxGlobe::IsSamePlane(ground, AcDbObjectId()));
}

TEST_F(CentreLineTest, ViewShowsTheFirstElementAndARadiusBeyondItsEnds) {
    // The visible corners as low x, low y, high x, high y, the order of the wanted box below.
    auto visible = [] {
        ads_point lo, hi;
        EXPECT_EQ(CadView::screenpt(lo, hi), RTNORM);
        return std::vector<double>{lo[0], lo[1], hi[0], hi[1]};
    };
    // Left turn of 0.5 rad on a radius of 200: the box runs from a radius
    // behind the start to a radius beyond the end along the end direction.
    const HhQx::CQxData curve = Laid(P(0, 0), 0, -1, {{1, 200, 200, 100}}, 1);
    // The length of 100 over the radius of 200; as the start direction is 0, this is also the end
    // direction.
    const double t = 0.5;
    const AcGePoint3d beyond = curve.m_ept + AcGeVector3d(std::cos(t), std::sin(t), 0) * 200;
    HhqxGlobe::PutCurveInView(curve);
    const std::vector<double> v = visible();
    const double want[4] = {framecurves::kE - 200, framecurves::kN, beyond.x, beyond.y};
    // The window has its own proportions, so the view may exceed the box of about 471 by 120 in
    // one direction. It must contain the box and fit it exactly in at least one, which shows that
    // the zoom is no wider than needed.
    EXPECT_LE(v[0], want[0] + kCentreLineTol);
    EXPECT_LE(v[1], want[1] + kCentreLineTol);
    EXPECT_GE(v[2], want[2] - kCentreLineTol);
    EXPECT_GE(v[3], want[3] - kCentreLineTol);
    const bool tightX = std::fabs(v[0] - want[0]) < kCentreLineTol && std::fabs(v[2] - want[2]) < kCentreLineTol;
    const bool tightY = std::fabs(v[1] - want[1]) < kCentreLineTol && std::fabs(v[3] - want[3]) < kCentreLineTol;
    EXPECT_TRUE(tightX || tightY);
    // A curve without elements leaves the view.
    HhqxGlobe::PutCurveInView(HhQx::CQxData());
    // Compared without a tolerance, since a view that is left alone gives the very same numbers.
    EXPECT_EQ(visible(), v);
}

} // namespace
