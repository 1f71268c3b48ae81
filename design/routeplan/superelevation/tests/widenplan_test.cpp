// The widened inner edges on the plan: new edge arcs and transitions joined
// to the old edges, the run log for curves the centre line does not cover,
// and a failed update taken back as a whole.
#include "routeplan/superelevation/cgjkcal.h"

#include "roadcore/model/stakedef.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// P adds these offsets to its local coordinates. Local (0, 0) is the start of the curve at stake
// 1000, so a stake s on the first line has the local x s - 1000.
constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;
constexpr double kRadius = 300;
// 300 · 0.7 gives an arc length of 210, hence the stakes 1000 to 1210 of the curve in SetUp.
constexpr double kAlpha = 0.7;
constexpr double kTol = 1e-6;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kEast + x, kNorth + y, 0);
}

HDM::CBlkData Board(int type, double width, double slope) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_nWiden = 1;
    return board;
}

// What a layer holds: arcs by radius, lines by their ends, polylines by
// their vertex counts.
struct LayerContent {
    // Content sorts the radii, so with one inner and one outer arc on a layer the inner one comes
    // first.
    std::vector<double> arcs;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    std::vector<int> polylines;
};

// Draws a road of line, left-hand arc and line with its edges, hands out a calculation for that
// arc and reads layers back for comparison. The axis pieces and the run log are reached through
// functions outside the fixture, so SetUp sets both up anew.
class WidenPlanTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        for (const wchar_t* name : {L"Axis", L"Road", L"XRoad"}) {
            // The layers have to exist before an entity is put on them by name, so this loop comes
            // before all drawing.
            AcDbLayerTable* layers = nullptr;
            ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
            layers->close();
        }
        // Line 800–1000 east, arc R 300 turning left 1000–1210, line 1210–1410.
        const AcGePoint3d centre = P(0, kRadius);
        // Starting at -90 degrees from a centre 300 to the north puts the arc's first point at
        // local (0, 0), heading east, so it continues the first line without a kink.
        const double a0 = -ge::kPi / 2, a1 = a0 + kAlpha;
        const AcGeVector3d dir2(std::cos(kAlpha), std::sin(kAlpha), 0);
        const AcGeVector3d left2(-dir2.y, dir2.x, 0);
        const AcGePoint3d b = centre + AcGeVector3d(std::cos(a1), std::sin(a1), 0) * kRadius;
        auto line = [&](AcGePoint3d s, AcGePoint3d e, const wchar_t* layer) {
            AcDbLine* l = new AcDbLine(s, e);
            l->setLayer(layer);
            AcDbObjectId id;
            EXPECT_EQ(KV::Append(l, id), Acad::eOk);
            l->close();
            return id;
        };
        auto arc = [&](double r, const wchar_t* layer) {
            AcDbArc* a = new AcDbArc(centre, r, a0, a1);
            a->setLayer(layer);
            AcDbObjectId id;
            EXPECT_EQ(KV::Append(a, id), Acad::eOk);
            a->close();
            return id;
        };
        // The pieces are appended in stake order, because the stake definitions below go by index
        // and each starts where the one before ends.
        m_pieces.append(line(P(-200, 0), P(0, 0), L"Axis"));
        m_arc = arc(kRadius, L"Axis");
        m_pieces.append(m_arc);
        m_pieces.append(line(b, b + dir2 * 200, L"Axis"));
        ASSERT_TRUE(DL::WriteStakeDef(m_pieces[0], L"K", L"主线", 800, 1000, 0, false));
        ASSERT_TRUE(DL::WriteStakeDef(m_pieces[1], L"K", L"主线", 1000, 1000 + kRadius * kAlpha, 0, false));
        ASSERT_TRUE(DL::WriteStakeDef(m_pieces[2], L"K", L"主线", 1210, 1410, 0, false));
        // Edges on both sides: carriageway 7.5 on "Road", 8.25 on "XRoad".
        for (auto [offset, layer] : {std::pair{7.5, L"Road"}, std::pair{8.25, L"XRoad"}}) {
            for (double side : {1.0, -1.0}) {
                const double d = side * offset; // left positive
                line(P(-200, d), P(0, d), layer);
                // The centre lies to the left, so the left edges have the smaller radii: 292.5
                // against 307.5 on "Road", 291.75 against 308.25 on "XRoad".
                arc(kRadius - d, layer);
                const AcGePoint3d bb = b + left2 * d;
                line(bb, bb + dir2 * 200, layer);
            }
        }
        CgJkAxisPieces() = m_pieces;
        CgJkRunLog().RemoveAll();
    }

    void TearDown() override {
        // Emptied before the base class takes the drawing down, so that no ids of this test's
        // entities stay behind in the list.
        CgJkAxisPieces().setLogicalLength(0);
        DrawingTest::TearDown();
    }

    // Prepares a widening of 1 over lengths of 40 before and after the arc. Without a section each
    // side gets boards of 7.5 and 0.75, whose outer borders at 7.5 and 8.25 match the two edge
    // layers. SetUp must have run, as the stakes come from m_pieces.
    CCgJkCal Calc(const HDM::CSesData* section = nullptr) {
        CCgJkCal cal;
        cal.m_jkBase.m_widenMode = 1;
        cal.m_jkBase.m_widenWidth = 1;
        cal.m_jkBase.m_widenLength1 = 40;
        cal.m_jkBase.m_widenLength2 = 40;
        cal.m_arcId = m_arc;
        if (section != nullptr) {
            cal.m_ses = *section;
        } else {
            for (HDM::CBlkDataArray* side : {&cal.m_ses.m_LeftBlkArr, &cal.m_ses.m_RightBlkArr}) {
                side->Add(Board(HDM::kFastLane, 7.5, -2));
                side->Add(Board(HDM::kShoulder, 0.75, -3));
            }
        }
        cal.m_bTurnLeft = 1;
        cal.m_dAlpha = kAlpha;
        cal.m_dRadius = kRadius;
        cal.m_dArcLength = kRadius * kAlpha;
        EXPECT_TRUE(cal.m_stake.Set(m_pieces, false));
        return cal;
    }

    LayerContent Content(const wchar_t* layerName) const {
        LayerContent out;
        const suitetest::EntityFilter onLayer = suitetest::EntityFilter().Layer(layerName);
        suitetest::ForEachEntity<AcDbArc>(
            Db(), [&](const AcDbArc& a) { out.arcs.push_back(a.radius()); }, onLayer);
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { out.lines.emplace_back(l.startPoint(), l.endPoint()); }, onLayer);
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(), [&](const AcDbPolyline& p) { out.polylines.push_back(p.numVerts()); }, onLayer);
        std::sort(out.arcs.begin(), out.arcs.end());
        return out;
    }

    AcDbObjectId m_arc;
    AcDbObjectIdArray m_pieces;
};

TEST_F(WidenPlanTest, InnerEdgesAreWidenedAndJoined) {
    CCgJkCal cal = Calc();
    CgJk::RoadWiden widen;
    // The result is true even when the plan update fails, as the two tests below show, so it is
    // the empty run log that proves the drawing was updated.
    ASSERT_TRUE(cal.GetRoadWiden(0, widen));
    EXPECT_EQ(CgJkRunLog().GetSize(), 0) << (CgJkRunLog().GetSize() ? std::wstring(CgJkRunLog()[0]) : L"");
    // The inner radii are the old ones less the widening of 1: 292.5 - 1 = 291.5 and 291.75 - 1 =
    // 290.75.
    const struct {
        const wchar_t* layer;
        double inner, outer, offset;
    } rows[] = {{L"Road", 291.5, 307.5, 7.5}, {L"XRoad", 290.75, 308.25, 8.25}};
    for (const auto& row : rows) {
        const LayerContent c = Content(row.layer);
        ASSERT_EQ(c.arcs.size(), 2u) << row.layer;
        EXPECT_NEAR(c.arcs[0], row.inner, kTol) << row.layer;
        EXPECT_NEAR(c.arcs[1], row.outer, kTol) << "the outer edge stays";
        ASSERT_EQ(c.polylines.size(), 2u) << row.layer;
        for (int n : c.polylines)
            EXPECT_GE(n, 100) << row.layer;
        // The old inner edge before the curve now ends at W0 (stake 960).
        bool joined = false;
        for (const auto& [s, e] : c.lines) {
            // Picks the left line before the curve: the right one has the negative offset, and the
            // lines after the curve start farther north.
            const bool inner = std::fabs(s.y - (kNorth + row.offset)) < kTol;
            if (!inner) continue;
            // W0 is 1000 - 40 = 960, so local x is -40. The line may run either way, hence the
            // second test with its ends swapped.
            joined = s.distanceTo(P(-200, row.offset)) < kTol && e.distanceTo(P(-40, row.offset)) < 1e-3;
            if (!joined)
                joined = e.distanceTo(P(-200, row.offset)) < kTol && s.distanceTo(P(-40, row.offset)) < 1e-3;
        }
        EXPECT_TRUE(joined) << row.layer;
        // Two edges with one line before and one after the curve: the shortened line has to
        // replace the old one, not lie beside it.
        EXPECT_EQ(c.lines.size(), 4u) << row.layer;
    }
}

TEST_F(WidenPlanTest, StakesOutsideTheCentreLineAreLogged) {
    CCgJkCal cal = Calc();
    cal.m_jkBase.m_widenLength1 = 400; // W0 = 600 lies before the road
    const LayerContent before = Content(L"Road");
    CgJk::RoadWiden widen;
    EXPECT_TRUE(cal.GetRoadWiden(2, widen)) << "the widening stands without the plan";
    ASSERT_EQ(CgJkRunLog().GetSize(), 1);
    // The message counts curves from 1, so index 2 is reported as 3.
    EXPECT_EQ(CgJkRunLog()[0], CString(L"弯道3处修改加宽图失败"));
    const LayerContent after = Content(L"Road");
    EXPECT_EQ(after.arcs, before.arcs);
    EXPECT_EQ(after.lines.size(), before.lines.size());
    EXPECT_TRUE(after.polylines.empty());
}

TEST_F(WidenPlanTest, AFailureTakesBackTheWholeUpdate) {
    // A shoulder wider than the radius: the "XRoad" edge cannot be offset,
    // after the old edges were erased and the "Road" edge drawn.
    HDM::CSesData section;
    for (HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
        side->Add(Board(HDM::kFastLane, 7.5, -2));
        side->Add(Board(HDM::kShoulder, 400, -3));
    }
    CCgJkCal cal = Calc(&section);
    const LayerContent road = Content(L"Road"), xroad = Content(L"XRoad");
    CgJk::RoadWiden widen;
    EXPECT_TRUE(cal.GetRoadWiden(0, widen));
    ASSERT_EQ(CgJkRunLog().GetSize(), 1);
    EXPECT_EQ(CgJkRunLog()[0], CString(L"弯道1处修改加宽图失败"));
    for (const auto& [layer, before] : {std::pair{L"Road", road}, std::pair{L"XRoad", xroad}}) {
        const LayerContent after = Content(layer);
        EXPECT_EQ(after.arcs, before.arcs) << layer;
        EXPECT_EQ(after.polylines, before.polylines) << layer;
        ASSERT_EQ(after.lines.size(), before.lines.size()) << layer;
        // Lines are paired by index and Content does not sort them, so the restored lines must
        // also be visited in their old order.
        for (size_t i = 0; i < before.lines.size(); ++i) {
            EXPECT_TRUE(after.lines[i].first.isEqualTo(before.lines[i].first)) << layer;
            EXPECT_TRUE(after.lines[i].second.isEqualTo(before.lines[i].second)) << layer;
        }
    }
}

} // namespace
