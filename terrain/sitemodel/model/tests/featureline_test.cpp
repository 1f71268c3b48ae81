// Feature lines at survey coordinates: points and elevations through the
// plan polyline, the plan answers while BREAK runs, splitting open and
// closed chains, building from points, polylines and arcs, extending, the
// plan polyline's bulges and the older record.
#include "sitemodel/model/feature.h"

#include "dbframe/services.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace featureline_test {

// The tests give small local coordinates and add these offsets, so chains are built and compared
// at survey magnitude. Doubles near 3,000,000 are spaced about 5e-10 apart, which leaves the
// tolerance of 1e-6 well clear of rounding.
constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = 3.141592653589793;
// How closely computed coordinates are checked.
constexpr double kTol = 1e-6;

// Shifts x and y but leaves z alone, so elevations in the expectations can be read directly.
AcGePoint3d P(double dx, double dy, double z) {
    return AcGePoint3d(kX + dx, kY + dy, z);
}

// Both points are absolute, so expected values go through P first. The checks are non-fatal: a
// mismatch in x still lets y and z be reported.
void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
    EXPECT_NEAR(a.z, b.z, kTol);
}

// Editor services that report one active command.
class ActiveCommand : public Tarvel::CAppEditorServices {
public:
    // Registers itself for the length of its own scope. The destructor sets the services to null
    // and does not bring back an earlier object, so two of these must not overlap in time.
    explicit ActiveCommand(const wchar_t* names) : m_names(names) {
        Tarvel::getApplicationServices()->SetEditorServices(this);
    }
    ~ActiveCommand() override { Tarvel::getApplicationServices()->SetEditorServices(nullptr); }
    bool IsCommandActive() override { return true; }
    Acad::ErrorStatus GetCommandNames(CString& names) override {
        names = m_names.c_str();
        return Acad::eOk;
    }

private:
    std::wstring m_names;
};

class FeatureLineTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }

    // Builds the chain by way of a temporary 3D polyline, with one straight member between
    // neighbouring vertices. Parameters count members: 0.5 is the middle of the first and 1.5 the
    // middle of the second.
    static std::unique_ptr<CCivilDbFeatureLine> FromPoints(std::initializer_list<AcGePoint3d> points,
                                                           bool closed = false) {
        AcGePoint3dArray vertices;
        for (const AcGePoint3d& p : points)
            vertices.append(p);
        AcDb3dPolyline polyline(AcDb::k3dSimplePoly, vertices, closed);
        auto line = std::make_unique<CCivilDbFeatureLine>();
        line->CreateFrom3dPolyline(&polyline);
        return line;
    }
    // The pieces belong to the caller, which deletes them. The status is checked with EXPECT
    // because ASSERT returns without a value and cannot be used in a function that returns one.
    static std::vector<CCivilDbFeatureLine*> Split(const CCivilDbFeatureLine& line, std::initializer_list<double> at) {
        AcGeDoubleArray params;
        for (double p : at)
            params.append(p);
        AcDbVoidPtrArray pieces;
        EXPECT_EQ(line.getSplitCurves(params, pieces), Acad::eOk);
        std::vector<CCivilDbFeatureLine*> lines;
        // A void pointer may only be cast back to the type it was stored from, so the cast goes
        // through AcRxObject before going down to the feature line.
        for (void* piece : pieces)
            lines.push_back(static_cast<CCivilDbFeatureLine*>(static_cast<AcRxObject*>(piece)));
        return lines;
    }
};

TEST_F(FeatureLineTest, PointsAtParametersCarryTheChainsElevationsButNotWhileBreakRuns) {
    // The first member climbs from 10 to 20 and the second is level, so parameter 0.5 gives
    // elevation 15 and parameter 1.5 gives 20.
    const auto line = FromPoints({P(0, 0, 10), P(10, 0, 20), P(20, 0, 20)});
    ASSERT_EQ(line->NumPoints(), 3);
    AcGePoint3d at;
    ASSERT_EQ(line->getPointAtParam(0.5, at), Acad::eOk);
    ExpectNear(at, P(5, 0, 15));
    ASSERT_EQ(line->getPointAtParam(1.5, at), Acad::eOk);
    ExpectNear(at, P(15, 0, 20));
    // With either command active the point keeps its plan position but comes back at elevation 0.
    // One name is upper case and the other lower case, so the comparison has to accept both.
    for (const wchar_t* command : {L"BREAK", L"extend"}) {
        ActiveCommand active(command);
        ASSERT_EQ(line->getPointAtParam(0.5, at), Acad::eOk);
        ExpectNear(at, P(5, 0, 0));
    }
    // Another active command leaves the elevations in place: the name decides, not the mere fact
    // that a command is running. The loop's services are already gone when this object registers.
    ActiveCommand other(L"LINE");
    ASSERT_EQ(line->getPointAtParam(0.5, at), Acad::eOk);
    EXPECT_NEAR(at.z, 15.0, kTol);
}

TEST_F(FeatureLineTest, AnOpenLineSplitsIntoOpenPiecesBetweenTheParameters) {
    const auto line = FromPoints({P(0, 0, 10), P(10, 0, 20), P(20, 0, 20)});
    const std::vector<CCivilDbFeatureLine*> pieces = Split(*line, {0.5, 1.5});
    ASSERT_EQ(pieces.size(), 3u);
    // Local x of the start and end of the pieces, in order along the line. The middle piece runs
    // from 5 to 15 and so keeps the vertex at x = 10 inside it.
    const double ends[][2] = {{0, 5}, {5, 15}, {15, 20}};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        AcGePoint3d start, end;
        ASSERT_EQ(pieces[i]->getStartPoint(start), Acad::eOk);
        ASSERT_EQ(pieces[i]->getEndPoint(end), Acad::eOk);
        EXPECT_NEAR(start.x - kX, ends[i][0], kTol);
        EXPECT_NEAR(end.x - kX, ends[i][1], kTol);
        EXPECT_FALSE(pieces[i]->IsClosed());
    }
    // The cut at parameter 0.5 takes its elevation from the member it divides: halfway from 10 to
    // 20 is 15.
    ExpectNear(pieces[1]->Curve().StartPoint(), P(5, 0, 15));
    for (CCivilDbFeatureLine* piece : pieces)
        delete piece;
}

// A closed square broken on two sides: the piece between the points and
// one piece across the closing joint; a split at the start point doubles
// nothing (changed).
TEST_F(FeatureLineTest, AClosedSquareSplitsIntoThePieceBetweenAndOneAcrossTheJoint) {
    AcDbPolyline outline;
    for (const AcGePoint3d& p : {P(0, 0, 1), P(10, 0, 1), P(10, 10, 1), P(0, 10, 1)})
        outline.addVertexAt(outline.numVerts(), AcGePoint2d(p.x, p.y));
    // The loop above passes on just x and y, so the elevation of 1 has to be set on the outline
    // itself.
    outline.setElevation(1.0);
    outline.setClosed(true);
    auto square = std::make_unique<CCivilDbFeatureLine>();
    square->CreateFromPolyline(&outline);
    ASSERT_TRUE(square->IsClosed());
    const double whole = square->Length();
    ASSERT_NEAR(whole, 40.0, kTol);
    // Parameters 0 to 4 run round the four sides. From 0.5 to 2.5 is half a side, a whole one and
    // another half, 5 + 10 + 5 = 20; from 0 to 2 is two whole sides, also 20.
    const struct {
        const char* what;
        double first, second;
        double between;
    } rows[] = {{"on two sides", 0.5, 2.5, 20.0}, {"at the start point", 0.0, 2.0, 20.0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<CCivilDbFeatureLine*> pieces = Split(*square, {row.first, row.second});
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_NEAR(pieces[0]->Length(), row.between, kTol);
        double total = 0.0;
        for (CCivilDbFeatureLine* piece : pieces) {
            EXPECT_FALSE(piece->IsClosed());
            total += piece->Length();
        }
        // The lengths adding up to the whole outline shows that no stretch is lost or covered
        // twice, which matters most when a cut falls on the start point.
        EXPECT_NEAR(total, whole, kTol);
        AcGePoint3d start, end;
        pieces[1]->getStartPoint(start);
        pieces[1]->getEndPoint(end);
        AcGePoint3d first, second;
        square->getPointAtParam(row.first, first);
        square->getPointAtParam(row.second, second);
        // The second piece runs from the later parameter through the closing joint to the earlier
        // one. In the first row that is from (5, 10) round by (0, 10) and (0, 0) to (5, 0).
        ExpectNear(start, second);
        ExpectNear(end, first);
        for (CCivilDbFeatureLine* piece : pieces)
            delete piece;
    }
}

TEST_F(FeatureLineTest, ARepeatedPointAddsNoMember) {
    CCivilDbFeatureLine line;
    AcArray<AcGePoint3d> points;
    for (const AcGePoint3d& p : {P(0, 0, 0), P(5, 0, 0), P(5, 0, 0), P(10, 0, 1)})
        points.append(p);
    line.CreateFromPoints(points);
    // Four points would give three members, but the repeated (5, 0, 0) would make one of zero
    // length. It is skipped, and the chain still reaches the last point.
    EXPECT_EQ(line.Curve().Count(), 2);
    ExpectNear(line.Curve().EndPoint(), P(10, 0, 1));
}

// A line and a counter-clockwise quarter helix: three vertices, bulges 0
// and tan(π/8); negated for a clockwise helix.
TEST_F(FeatureLineTest, ThePlanPolylineCarriesTheHelicesBulges) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise);
        auto* chain = new CCivilGeCompositeCurve3d();
        chain->AppendLine(P(-10, -10, 0), P(0, -10, 0));
        // Both helices start at (0, -10), where the line ends. The counter-clockwise one turns
        // about (0, 0) to (10, 0), the clockwise one about (0, -20) to (10, -20).
        if (clockwise)
            chain->AppendHelix(AcGePoint2d(kX, kY - 20), 10.0, kPi / 2.0, 0.0, 0.0, 1.0, true);
        else
            chain->AppendHelix(AcGePoint2d(kX, kY), 10.0, -kPi / 2.0, 0.0, 0.0, 1.0, false);
        CCivilDbFeatureLine line(chain);
        AcDbPolyline plan;
        line.ToPolyline(&plan);
        ASSERT_EQ(plan.numVerts(), 3u);
        double bulge = 0.0;
        plan.getBulgeAt(0, bulge);
        EXPECT_EQ(bulge, 0.0);
        plan.getBulgeAt(1, bulge);
        // A bulge is the tangent of a quarter of the sweep, so a turn of 90° gives tan(22.5°),
        // about 0.414. The sign carries the direction, negative for clockwise.
        EXPECT_NEAR(bulge, (clockwise ? -1.0 : 1.0) * std::tan(kPi / 8.0), kTol);
    }
}

// An arc with normal -Z is clockwise in world plan coordinates (changed):
// its ends stay where the arc has them.
TEST_F(FeatureLineTest, AnArcSeenFromBelowBecomesAClockwiseHelix) {
    // With normal -Z the arc's own x axis points along world -X, so it runs from (-10, 0) to (0,
    // 10), clockwise seen from above. The expected ends are read from the arc, not worked out
    // again.
    AcDbArc arc(P(0, 0, 3), -AcGeVector3d::kZAxis, 10.0, 0.0, kPi / 2.0);
    AcGePoint3d start, end;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    CCivilDbFeatureLine line;
    line.CreateFromArc(&arc);
    ASSERT_EQ(line.Curve().Count(), 1);
    AcArray<CCivilGeCurve3d*> members;
    line.Curve().GetCurves(members);
    const auto* helix = dynamic_cast<const CCivilGeHelixSeg*>(members[0]);
    ASSERT_NE(helix, nullptr);
    EXPECT_TRUE(helix->IsClockWise());
    ExpectNear(helix->StartPoint(), start);
    ExpectNear(helix->EndPoint(), end);
    // Tilted: nothing.
    AcDbArc tilted(P(0, 0, 3), AcGeVector3d(0, 1, 1).normal(), 10.0, 0.0, kPi / 2.0);
    // In plan a tilted arc is part of an ellipse, which a helix of constant radius cannot follow,
    // so the chain stays empty.
    CCivilDbFeatureLine none;
    none.CreateFromArc(&tilted);
    EXPECT_EQ(none.Curve().Count(), 0);
}

TEST_F(FeatureLineTest, ExtendMovesAnEndAlongTheMembersOwnTrace) {
    const auto line = FromPoints({P(0, 0, 10), P(10, 0, 20)});
    // The z of the given point is not used. The member climbs 10 over 10, so moving its end from x
    // = 10 to 15 takes the elevation from 20 to 25.
    ASSERT_EQ(line->extend(false, P(15, 0, 0)), Acad::eOk);
    ExpectNear(line->Curve().EndPoint(), P(15, 0, 25));
    // The point lies 3 beside the line. The call still answers eOk, so the status alone does not
    // tell whether the end moved.
    ASSERT_EQ(line->extend(false, P(20, 3, 0)), Acad::eOk); // off the trace: unchanged
    ExpectNear(line->Curve().EndPoint(), P(15, 0, 25));
    // True picks the start. Five back along the same grade lowers the elevation from 10 to 5.
    ASSERT_EQ(line->extend(true, P(-5, 0, 0)), Acad::eOk);
    ExpectNear(line->Curve().StartPoint(), P(-5, 0, 5));
}

// A version-1 record holds the chain without its version words.
TEST_F(FeatureLineTest, AVersionOneRecordReadsBackTheSameLine) {
    const auto line = FromPoints({P(0, 0, 10), P(10, 0, 20), P(20, 5, 20)});
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    // The qualified call writes just the base class's fields. What follows is written by hand and
    // must keep the order and integer widths that dwgInFields reads for version 1.
    line->CCivilDbFeature::dwgOutFields(&filer);
    filer.writeUInt32(1);
    filer.writeBool(false);
    AcArray<CCivilGeCurve3d*> members;
    line->Curve().GetCurves(members);
    filer.writeUInt16(static_cast<Adesk::UInt16>(members.length()));
    for (const CCivilGeCurve3d* member : members) {
        filer.writeString(L"CCivilGeLineSeg3d");
        filer.writePoint3d(member->StartPoint());
        filer.writePoint3d(member->EndPoint());
    }
    filer.seek(0, 0);
    CCivilDbFeatureLine back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Both lines are written again in the current format and compared byte by byte, which covers
    // the base fields as well as the chain. The strings take explicit sizes because the records
    // may contain zero bytes.
    AcDbMemoryDwgFiler a(nullptr, AcDb::kFileFiler), b(nullptr, AcDb::kFileFiler);
    line->dwgOutFields(&a);
    back.dwgOutFields(&b);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(a.buffer()), a.size()),
              std::string(reinterpret_cast<const char*>(b.buffer()), b.size()));
}

} // namespace featureline_test
