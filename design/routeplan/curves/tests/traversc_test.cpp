// The S/C pair command against doubles of its picks and dialog: the pair is
// drawn on "AXIS", joined to the road's stakes after OK, and a re-opened pair
// comes back as it was after Cancel.
#include "routeplan/curves/curvecommands.h"
#include "testkit/entities.h"

#include "routeplan/curves/curvedialogs.h"
#include "routeplan/curves/curvejoin.h"
#include "routeplan/curves/curvelisp.h"

#include "curvedesigntest.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/interptlabel.h"

#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "base/winconst.h"
#include "ed/aced.h"

#include <cmath>

namespace {

using namespace curvedesigntest;

// One arc of radius 100 at the corner of the two directions.
bool CornerArc(const AcGePoint3d& pointA, const AcGePoint3d& ip, const AcGePoint3d& pointB,
               HhQx::CQxData& curve) {
    // Clears whatever the caller passed in, then stores the two legs as point pairs, so the corner
    // stands twice in the middle: A, ip, ip, B.
    curve = HhQx::CQxData();
    curve.m_traversePts.append(pointA);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(pointB);
    if (!curve.CalcJd()) return false;
    curve.nQxType = 1;
    const double radius = 100, turn = std::fabs(curve.dTurnAng1);
    // For the 40° corners used below, T is 100·tan 20° = 36.397, so the arc starts that far before
    // the corner and is 100·0.698 = 69.81 long. The absolute value keeps T positive for left and
    // right turns.
    const double T = radius * std::tan(turn / 2);
    curve.m_spt = ip - AcGeVector3d(std::cos(curve.dAng0), std::sin(curve.dAng0), 0) * T;
    curve.m_qxdyArr.Add(
        HhQx::CQxdy(-1, 1, radius, radius, radius * turn, HhQx::Length, curve.m_spt, curve.dAng0, curve.k));
    return true;
}

// Belongs to the fixture and outlives the dialogs, which write into it. The run count adds up over
// a whole test, while the other values are overwritten at each run.
struct SCSeen {
    int runs = 0;
    int grade = 0, speed = 0;
    CString name;
    bool liveCheck = false;
    int units1 = 0, units2 = 0;
};

// Replaces the user's picks: Select succeeds at once, and the base class fields must already hold
// lines, points and corners when it is called. The factory in SetUp fills them.
class PicksDouble : public TraverSCPicks {
public:
    bool failSecond = false;
    bool Select() override { return true; }
    bool CalcInitCurve(AcDbObjectId lineA, AcDbObjectId lineB, const AcGePoint3d&, const AcGePoint3d&,
                       const AcGePoint3d& ip, HhQx::CQxData& curve) override {
        // Refuses just the corner at the second IP, so the first arc can still be made. The
        // comparison uses the library's point tolerance.
        if (failSecond && ip.isEqualTo(m_jd2)) return false;
        return CornerArc(FarEnd(lineA, ip), ip, FarEnd(lineB, ip), curve);
    }
    // The end of the line away from the corner.
    static AcGePoint3d FarEnd(AcDbObjectId id, const AcGePoint3d& ip) {
        // Works for a line drawn in either direction: the tangent gives jd2 when asked about jd1,
        // and jd1 when asked about jd2. A line that cannot be opened yields the corner itself.
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return ip;
        const AcGePoint3d s = line->startPoint(), e = line->endPoint();
        // Closed before the result is chosen, because an entity left open for read would block a
        // later open for write.
        line->close();
        return s.distanceTo(ip) > e.distanceTo(ip) ? s : e;
    }
};

class SCDialogDouble : public TraverSCDialog {
public:
    SCDialogDouble(SCSeen& seen, bool accept) : m_seen(seen), m_accept(accept) {}
    INT_PTR DoModal() override {
        ++m_seen.runs;
        m_seen.grade = m_grade;
        m_seen.speed = m_speed;
        m_seen.name = m_roadName;
        m_seen.liveCheck = m_liveCheck;
        m_seen.units1 = static_cast<int>(m_curve1.m_qxdyArr.GetSize());
        m_seen.units2 = static_cast<int>(m_curve2.m_qxdyArr.GetSize());
        // Cancel removes the entities of both curves here, before returning. The re-open test
        // relies on it when it counts what is left in the drawing.
        if (!m_accept) {
            EraseQxDataEnts(m_curve1);
            EraseQxDataEnts(m_curve2);
            return IDCANCEL;
        }
        // CornerArc sets a start point but no end point, so the end is worked out before the curve
        // is joined to its lines. The first curve is joined before the second; the start returned
        // in s is dropped.
        for (HhQx::CQxData* curve : {&m_curve1, &m_curve2}) {
            AcGePoint3d s;
            curve->GetQxSptEpt(s, curve->m_ept);
            ConnectCurveToAxisLines(*curve, SEL_LINE);
        }
        return IDOK;
    }

private:
    SCSeen& m_seen;
    bool m_accept;
};

// False also when the entity cannot be opened, for instance because it is erased, so a true result
// proves both that it exists and that it shows.
bool Visible(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    const bool visible = entity->visibility() == AcDb::kVisible;
    entity->close();
    return visible;
}
// An empty result stands for both an id without an entity name and missing road data, so comparing
// it with the expected road name fails in either case.
CString RoadName(AcDbObjectId id) {
    ads_name name;
    CString road;
    if (acdbGetAdsName(name, id) != Acad::eOk || !KV::EntGetData(name, 1000, road, L"VORLZYXX"))
        return CString();
    return road;
}
// Reads the stake data as three reals; the tests use the first as the start stake and the second
// as the end stake.
bool StakeRange(AcDbObjectId id, double (&range)[3]) {
    ads_name name;
    return acdbGetAdsName(name, id) == Acad::eOk && KV::EntGetData(name, 1010, range, L"DOZI_K");
}

// The command gets its picks and dialog from factories that read the fixture's fields when they
// are called. A test can therefore change accept, failSecond or the existing pair between two
// runs.
class TraverSCTest : public CurveDesignTest {
protected:
    void SetUp() override {
        CurveDesignTest::SetUp();
        RegisterTraverSCPicks([this]() {
            auto picks = std::make_unique<PicksDouble>();
            picks->failSecond = failSecond;
            picks->m_firstLine = line1, picks->m_secondLine = line2, picks->m_tangentLine = tangent;
            picks->m_pick1 = At(150, 0), picks->m_middle = ge::polar(jd1, 40 * kDeg, 150);
            picks->m_pick2 = ge::polar(jd2, 0, 150), picks->m_jd1 = jd1, picks->m_jd2 = jd2;
            // Only the first curve decides whether the pair counts as re-opened, so a test has to
            // fill both existing curves together.
            picks->m_existing = !existing1.m_qxdyArr.IsEmpty();
            picks->m_unit1 = existing1, picks->m_unit2 = existing2;
            return picks;
        });
        RegisterTraverSCDialog([this]() { return std::make_unique<SCDialogDouble>(seen, accept); });
        // An S on a staked road: 40° left at JD1, 40° right at JD2.
        jd1 = At(300, 0);
        jd2 = ge::polar(jd1, 40 * kDeg, 300);
        line1 = Line(At(0, 0), jd1);
        tangent = Line(jd1, jd2);
        line2 = Line(jd2, ge::polar(jd2, 0, 300));
        // Each line is 300 long, and the stakes run on without a gap from 0 to 900 across both
        // corners.
        Stakes(line1, L"K", 0, 300);
        Stakes(tangent, L"K", 300, 600);
        Stakes(line2, L"K", 600, 900);
        for (AcDbObjectId id : {line1, tangent, line2}) {
            RoadInfo(id);
            OxData data(id);
            data.SetxData(L"VORLZYXX", 1040, 60.9);
        }
    }
    void TearDown() override {
        // The factories hold a pointer to this fixture and must be gone before it is destroyed.
        RegisterTraverSCPicks(nullptr);
        RegisterTraverSCDialog(nullptr);
        CurveDesignTest::TearDown();
    }
    // The element entities tagged as designed curves.
    std::vector<AcDbObjectId> Units() {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"KVVRHHQX-*"));
    }
    // Counts everything in the drawing, labels included, so equal counts before and after show
    // that nothing was added or left behind on balance.
    int Entities() { return static_cast<int>(suitetest::Entities(Db()).size()); }
    SCSeen seen;
    bool accept = true, failSecond = false;
    AcGePoint3d jd1, jd2;
    AcDbObjectId line1, tangent, line2;
    HhQx::CQxData existing1, existing2;
};

TEST_F(TraverSCTest, AnAcceptedPairOnAStakedRoadJoinsItsStakesAndInformation) {
    EXPECT_EQ(TraversCFn(), RTNORM);
    ASSERT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.units1, 1);
    EXPECT_EQ(seen.units2, 1);
    // Read from the first line: a speed of 60.9 is handed over as 60.
    EXPECT_EQ(seen.speed, 60);
    EXPECT_EQ(seen.grade, 1);
    EXPECT_EQ(seen.name, CString(L"一路"));

    const std::vector<AcDbObjectId> units = Units();
    ASSERT_EQ(units.size(), 2u);
    for (AcDbObjectId id : units) {
        EXPECT_EQ(RoadName(id), CString(L"一路"));
        double range[3] = {0, 0, 0};
        EXPECT_TRUE(StakeRange(id, range));
        EXPECT_GT(range[0], 0);
        EXPECT_LT(range[1], 900);
    }
    // The first line keeps its start stake and ends at the first curve.
    double range[3] = {0, 0, 0};
    ASSERT_TRUE(StakeRange(line1, range));
    EXPECT_NEAR(range[0], 0, 1e-9);
    // The tangent length is 100·tan 20° = 36.397, which puts the end stake at 263.603.
    EXPECT_NEAR(range[1], 300 - 100 * std::tan(20 * kDeg), 1e-6);
}

TEST_F(TraverSCTest, ASecondCornerThatCannotBeMadeDrawsNothing) {
    failSecond = true;
    const int before = Entities();
    EXPECT_EQ(TraversCFn(), RTERROR);
    EXPECT_EQ(seen.runs, 0);
    // The first corner could be solved, so an arc drawn before the second one was tried would show
    // up in this count.
    EXPECT_EQ(Entities(), before);
}

TEST_F(TraverSCTest, ACancelledReopenedPairComesBackWithItsLabels) {
    ASSERT_EQ(TraversCFn(), RTNORM);
    const std::vector<AcDbObjectId> units = Units();
    ASSERT_EQ(units.size(), 2u);
    ASSERT_TRUE(existing1.GetQxData(units[0], false));
    ASSERT_TRUE(existing2.GetQxData(units[1], false));
    const int plain = Entities();
    HhQx::CurveArray pair;
    pair.Add(existing1);
    pair.Add(existing2);
    CDimPCurveInterPoint ipLabels;
    ipLabels.RealTimeDim(pair, 0, AcGePoint3d(), AcGePoint3d(), AcDbObjectId(), AcDbObjectId());
    CDimPCCParam paramLabels;
    paramLabels.RealTimeDim(pair);
    const int labelled = Entities();
    // Makes sure labels were really drawn; without them the equal count after Cancel would prove
    // nothing.
    ASSERT_GT(labelled, plain);

    accept = false;
    // Cancelling the dialog still ends the command normally, unlike the failed corner above.
    EXPECT_EQ(TraversCFn(), RTNORM);
    EXPECT_EQ(seen.runs, 2);
    // The picked units stand as they were, visible; the dialog's copies are gone.
    const std::vector<AcDbObjectId> after = Units();
    ASSERT_EQ(after.size(), 2u);
    for (AcDbObjectId id : units) {
        EXPECT_FALSE(id.isErased());
        EXPECT_TRUE(Visible(id));
    }
    // Both kinds of labels were drawn again: as many entities as before.
    EXPECT_EQ(Entities(), labelled);

    // Accepted, the re-opened pair gives way to the dialog's curves.
    existing1 = HhQx::CQxData();
    existing2 = HhQx::CQxData();
    // The curves are reset and read again from the drawn units, so the next run starts from what
    // the drawing holds after Cancel.
    ASSERT_TRUE(existing1.GetQxData(units[0], false));
    ASSERT_TRUE(existing2.GetQxData(units[1], false));
    accept = true;
    EXPECT_EQ(TraversCFn(), RTNORM);
    for (AcDbObjectId id : units)
        EXPECT_TRUE(id.isErased());
    const std::vector<AcDbObjectId> replaced = Units();
    ASSERT_EQ(replaced.size(), 2u);
    for (AcDbObjectId id : replaced)
        EXPECT_TRUE(Visible(id));
}

} // namespace
