// Stakes to points and back on small roads: joints between lines, polylines
// and arcs, the ends of the road, single pieces, samples of a road, the
// segments of a polyline, and the two LISP functions of the shared model.
#include "modelfixture.h"

#include "roadcore/model/stakeconv.h"

#include "roadcore/frame/dbbasics.h"

#include "dbframe/viewframe.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ge/planegeom.h"

#include <cmath>
#include <string>

namespace {

using namespace modeltest;

const AcGeTol kStakeConvTol(kPointTol, kPointTol);

// Radius of the polyline's quarter turn of length 20.
const double kR = 40 / ge::kPi;

AcGePoint3d PolarOf(const AcGePoint3d& c, double r, double angle) {
    return AcGePoint3d(c.x + r * std::cos(angle), c.y + r * std::sin(angle), c.z);
}

// A road of a line (0-50), a polyline of a straight 30 and a quarter arc 20
// (50-100) and an arc of radius 20 turning on to the west (100-100+10π).
class JointRoadTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        line = AxisLine(P(0, 0), P(50, 0));
        pline = Polyline({{P(50, 0), 0.0}, {P(80, 0), std::tan(ge::kPi / 8)}, {q, 0.0}}, false, L"Axis");
        arc = Arc(q + AcGeVector3d(-20, 0, 0), 20, 0, 90, L"Axis");
        Stake(line, 0, 50);
        Stake(pline, 50, 100);
        Stake(arc, 100, end);
        ASSERT_TRUE(model.Set(Ids({arc, line, pline}), false));
    }
    const AcGePoint3d q = P(80 + kR, kR);
    const double end = 100 + 10 * ge::kPi;
    AcDbObjectId line, pline, arc;
    CRoadStake model;
};

TEST_F(JointRoadTest, StakesGivePointsAndPiecesWithJointsAndEnds) {
    const AcGePoint3d arcEnd = q + AcGeVector3d(-20, 20, 0);
    struct Row {
        double stake;
        AcGePoint3d point;
        AcDbObjectId piece;
    } rows[] = {
        {-10, P(0, 0), line},   // clamped to the start
        {25, P(25, 0), line},   //
        {50, P(50, 0), line},   // line then polyline: the line's
        {80, P(80, 0), pline},  // the polyline's vertex
        {100, q, arc},          // polyline then arc: the arc's
        {end + 10, arcEnd, arc} // clamped to the end
    };
    for (const Row& r : rows) {
        AcGePoint3d point;
        AcDbObjectId piece;
        ASSERT_TRUE(model.Zh_GetPt(r.stake, point, piece)) << r.stake;
        EXPECT_TRUE(point.isEqualTo(r.point, kStakeConvTol)) << r.stake;
        EXPECT_EQ(piece, r.piece) << r.stake;
    }
    double angle = 0;
    ASSERT_TRUE(model.GetRoadAng(end + 10, angle));
    EXPECT_NEAR(angle, ge::kPi, 1e-9) << "the direction at the road's end";
}

TEST_F(JointRoadTest, PiecesOfStakesIncludeBothEndsAndNothingOutside) {
    struct Row {
        double stake;
        bool found;
        AcDbObjectId piece;
    } rows[] = {
        {50, true, line}, // the earlier piece at a joint
        {100, true, pline},
        {0, true, line},
        {end, true, arc},
        {end + 0.0001, false, AcDbObjectId()},
        {-0.0001, false, AcDbObjectId()},
    };
    for (const Row& r : rows) {
        AcDbObjectId piece;
        EXPECT_EQ(model.Zh_GetId(r.stake, piece), r.found) << r.stake;
        if (r.found) {
            EXPECT_EQ(piece, r.piece) << r.stake;
        }
    }
}

TEST_F(JointRoadTest, DistancesAlongOnePiece) {
    const AcGePoint3d arcCentre = P(80, kR);
    struct Row {
        int piece;
        double distance;
        bool ok;
        AcGePoint3d point;
    } rows[] = {
        {0, 50.0005, true, P(50, 0)}, {0, 50.01, false, {}},
        {0, -0.0001, false, {}},      {0, 20, true, P(20, 0)},
        {1, 30, true, P(80, 0)},      {1, 40, true, PolarOf(arcCentre, kR, -ge::kPi / 2 + 10 / kR)},
        {1, 50.01, false, {}},
    };
    for (const Row& r : rows) {
        AcGePoint3d point;
        EXPECT_EQ(CRoadStake::zhdistgetpt(model.m_arrPiece[r.piece], r.distance, point), r.ok)
            << r.piece << " " << r.distance;
        if (r.ok) {
            EXPECT_TRUE(point.isEqualTo(r.point, kStakeConvTol)) << r.piece << " " << r.distance;
        }
    }
}

TEST_F(JointRoadTest, PointsGiveTheStakesOfTheirFeet) {
    const AcGePoint3d onArcSegment = PolarOf(P(80, kR), kR + 1, -ge::kPi / 2 + 10 / kR);
    const AcGePoint3d onArc = PolarOf(q + AcGeVector3d(-20, 0, 0), 19, ge::kPi / 4);
    struct Row {
        AcGePoint3d point;
        double stake;
    } rows[] = {
        {P(20, 3), 20}, {P(-5, 0), 0}, {P(65, -2), 65}, {onArcSegment, 90}, {onArc, 100 + 5 * ge::kPi},
    };
    for (const Row& r : rows) {
        double stake = 0;
        ASSERT_TRUE(model.Pt_GetZh(r.point, stake)) << r.stake;
        EXPECT_NEAR(stake, r.stake, 1e-6);
    }
    AcDbLine cross(P(70, -10), P(70, 10));
    AcGePoint3d at;
    double stake = 0;
    ASSERT_TRUE(model.GetPt_Zh(&cross, at, stake));
    EXPECT_TRUE(at.isEqualTo(P(70, 0), kStakeConvTol));
    EXPECT_NEAR(stake, 70, 1e-6);
}

class OnePieceTest : public ModelTest {};

TEST_F(OnePieceTest, AnArcPieceRunAgainstItsEntityStartsAtTheArcsEnd) {
    const AcDbObjectId arc = Arc(P(500, 0), 30, 0, 90, L"Axis");
    Stake(arc, 0, 15 * ge::kPi, -1);
    CRoadStake model(Ids({arc}), false);
    ASSERT_TRUE(model.InitStatus());
    AcGePoint3d point;
    ASSERT_TRUE(CRoadStake::zhdistgetpt(model.m_arrPiece[0], 0, point));
    EXPECT_TRUE(point.isEqualTo(P(500, 30), kStakeConvTol));
    double stake = 0;
    ASSERT_TRUE(model.Pt_GetZh(P(530, 0), stake));
    EXPECT_NEAR(stake, 15 * ge::kPi, 1e-6);
}

TEST_F(OnePieceTest, SamplesRunFromTheStartInStepsAndEndOnTheEndStake) {
    struct Row {
        double length;
        std::vector<double> stakes;
    } rows[] = {
        {95, {0, 20, 40, 60, 80, 95}},
        {100, {0, 20, 40, 60, 80, 100, 100}},
    };
    for (const Row& r : rows) {
        const AcDbObjectId line = AxisLine(P(0, 10), P(r.length, 10));
        Stake(line, 0, r.length, 1);
        CRoadStake model(Ids({line}), false);
        ASSERT_TRUE(model.InitStatus());
        CArray<double, double> stakes, angles;
        AcGePoint3dArray points;
        ASSERT_TRUE(model.GetZhArr_AngArr(20, stakes, angles, points));
        ASSERT_EQ(stakes.GetSize(), static_cast<INT_PTR>(r.stakes.size())) << r.length;
        ASSERT_EQ(points.length(), static_cast<int>(r.stakes.size()));
        for (std::size_t k = 0; k < r.stakes.size(); ++k) {
            EXPECT_NEAR(stakes[k], r.stakes[k], 1e-9) << r.length;
            EXPECT_TRUE(points[static_cast<int>(k)].isEqualTo(P(r.stakes[k], 10), kStakeConvTol)) << r.length;
            EXPECT_NEAR(angles[k], 0, 1e-9);
        }
    }
}

TEST_F(OnePieceTest, APointOffOrBeyondALineTakesItsFootOrTheEnd) {
    const AcDbObjectId line = AxisLine(P(0, 0), P(100, 0));
    Stake(line, 0, 100, 1);
    CRoadStake model(Ids({line}), false);
    ASSERT_TRUE(model.InitStatus());
    double stake = 0;
    ASSERT_TRUE(model.Pt_GetZh(P(30, 3), stake));
    EXPECT_NEAR(stake, 30, 1e-9);
    ASSERT_TRUE(model.Pt_GetZh(P(120, 0), stake));
    EXPECT_NEAR(stake, 100, 1e-9);
}

TEST_F(OnePieceTest, APolylineListsItsSegments) {
    const AcDbObjectId pl = Polyline({{P(0, 0), 0.0}, {P(10, 0), 1.0}, {P(10, 10), 0.0}});
    CArray<_CPLineChild, _CPLineChild&> segs;
    ASSERT_TRUE(DL::GetPlineChildArr(pl, segs));
    ASSERT_EQ(segs.GetSize(), 2);
    EXPECT_EQ(segs[0].bIsArc, 0);
    EXPECT_NEAR(segs[0].dLength, 10, 1e-9);
    EXPECT_EQ(segs[1].bIsArc, 1);
    EXPECT_NEAR(segs[1].dRadius, 5, 1e-9);
    EXPECT_NEAR(segs[1].dLength, 5 * ge::kPi, 1e-9);
    EXPECT_TRUE(segs[1].ptCenter.isEqualTo(P(10, 5), kStakeConvTol));
    EXPECT_TRUE(segs[1].ptMid.isEqualTo(P(15, 5), kStakeConvTol));
    const AcDbObjectId line = AxisLine(P(0, 0), P(1, 0));
    ASSERT_TRUE(DL::GetPlineChildArr(line, segs));
    EXPECT_TRUE(segs.IsEmpty());
}

TEST_F(OnePieceTest, ASplinePieceBuildsButNoStakeInsideItConverts) {
    AcGePoint3dArray fit;
    fit.append(P(0, 0));
    fit.append(P(30, 10));
    fit.append(P(60, 0));
    auto* spline = new AcDbSpline(fit);
    spline->setLayer(L"Axis");
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(spline, true, id), Acad::eOk);
    double length = 0;
    {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        double endParam = 0;
        ASSERT_EQ(curve->getEndParam(endParam), Acad::eOk);
        ASSERT_EQ(curve->getDistAtParam(endParam, length), Acad::eOk);
    }
    Stake(id, 0, length, 1);
    CRoadStake model(Ids({id}), false);
    ASSERT_TRUE(model.InitStatus());
    AcGePoint3d point;
    AcDbObjectId piece;
    EXPECT_FALSE(model.Zh_GetPt(length / 2, point, piece));
    double stake = 0;
    EXPECT_FALSE(model.Pt_GetZh(P(30, 5), stake));
}

TEST_F(OnePieceTest, ASheetFrameCoversTheStakesFromItsPositionToItsFarEdge) {
    const AcDbObjectId line = AxisLine(P(0, 0), P(300, 0));
    Stake(line, 0, 300, 1);
    CRoadStake model(Ids({line}), false);
    ASSERT_TRUE(model.InitStatus());
    struct Row {
        const char* what;
        AcGeVector3d direction;
        double width;
        bool ok;
        double second;
    } rows[] = {
        {"along the road", AcGeVector3d(1, 0, 0), 100, true, 120},
        {"turned by 45 degrees", AcGeVector3d(1, 1, 0), 100 * std::sqrt(2.0), true, 220},
        {"the far edge past the road's start", AcGeVector3d(-1, 0, 0), 100, true, 0},
        {"the far edge past the road's end", AcGeVector3d(1, 0, 0), 400, true, 300},
        {"the far edge beside the road", AcGeVector3d(0, 1, 0), 100, false, 0},
    };
    for (const Row& r : rows) {
        const Tarvel::CCivilDbViewFrame frame(P(20, 0), r.direction, r.width, 50, 7, 1000);
        double first = 0, second = 0;
        EXPECT_EQ(model.FrameStakeRange(&frame, first, second), r.ok) << r.what;
        if (r.ok) {
            EXPECT_NEAR(first, 20, 1e-6) << r.what;
            EXPECT_NEAR(second, r.second, 1e-6) << r.what;
        }
    }
    double first = 0, second = 0;
    EXPECT_FALSE(model.FrameStakeRange(nullptr, first, second));
    const Tarvel::CCivilDbViewFrame frame(P(20, 0), AcGeVector3d(1, 0, 0), 100, 50, 7, 1000);
    EXPECT_FALSE(CRoadStake().FrameStakeRange(&frame, first, second));
}

// The two LISP functions in a drawing with the library loaded.
class ShellModelTest : public ModelTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting", L"roadcore"}; }
};

TEST_F(ShellModelTest, TheSharedModelAnswersPointAngleAndPieceOnceBuilt) {
    EXPECT_EQ(Eval(L"(dl_zh_get_pde 50.0)"), L"nil") << "before any init";
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId b = AxisLine(P(100, 0), P(100, 100));
    Stake(a, 0, 100);
    Stake(b, 100, 200);
    EXPECT_EQ(Eval(L"(dl_init_zh_get_pde \"DOZI_K\")"), L"T");
    EXPECT_EQ(Eval(L"(equal (car (dl_zh_get_pde 50.0)) '(500050.0 3000000.0) 1e-6)"), L"T");
    EXPECT_EQ(Eval(L"(length (dl_zh_get_pde 50.0))"), L"3");
    EXPECT_EQ(Eval(L"(equal (cadr (dl_zh_get_pde 150)) 1.5707963267949 1e-9)"), L"T") << "an integer stake";
    EXPECT_EQ(Eval(L"(equal (car (dl_zh_get_pde 150000)) '(500100.0 3000100.0) 1e-6)"), L"T")
        << "a 32-bit integer stake, clamped to the end";
    EXPECT_EQ(Eval(L"(type (caddr (dl_zh_get_pde 50.0)))"), L"ENAME");
    (void)Printed();
    EXPECT_EQ(Eval(L"(dl_zh_get_pde \"50\")"), L"nil");
    EXPECT_NE(Printed().find(L"Dl_zh_get_pde 参数错误 Dl_zh_get_pde(double)"), std::wstring::npos);
    EXPECT_EQ(Eval(L"(dl_init_zh_get_pde 1)"), L"nil");
    EXPECT_NE(Printed().find(L"Dl_InIt_zh_get_pde 参数类型错误! Dl_InIt_zh_get_pde (str)"),
              std::wstring::npos);
    EXPECT_EQ(Eval(L"(dl_init_zh_get_pde \"DOZI_X\")"), L"nil") << "no such road";
}

// A road that fails its checks is no model to convert on, even though its
// pieces chained: the call after a failed init answers nil.
TEST_F(ShellModelTest, AFailedInitLeavesNoModelToConvertOn) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId b = AxisLine(P(100, 0), P(200.01, 0)); // lengthened by 0.01
    Stake(a, 0, 100);
    Stake(b, 100, 200);
    EXPECT_EQ(Eval(L"(dl_init_zh_get_pde \"DOZI_K\")"), L"nil");
    EXPECT_EQ(Eval(L"(dl_zh_get_pde 50.0)"), L"nil");
}

} // namespace
