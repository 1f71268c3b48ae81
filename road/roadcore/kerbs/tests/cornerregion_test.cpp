// A corner region's work (its kerb, sidewalk and outer fillets, the working
// radius, the stubs it erases) and the closing of central strip ends, on
// whole intersections found by the driver.
#include "kerbfixture.h"

#include "roadcore/kerbs/crossone.h"
#include "roadcore/kerbs/crossproc.h"
#include "roadcore/kerbs/crossregion.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ge/planegeom.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace kerbtest;

// The region's own steps.
class RegionProbe : public JckPub::CCrossRegionProc {
public:
    using CCrossRegionProc::BreakRoadEnt;
    using CCrossRegionProc::CalRadius;
    using CCrossRegionProc::DeleteSmallLine;
};

struct Found {
    AcDbObjectId id;
    std::wstring layer;
    bool arc = false;
    AcGePoint3d centre;
    double radius = 0;
    AcGePoint3d start, end;
};

class CornerRegionTest : public KerbTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }

    // What the drawing holds, lines and arcs.
    static std::vector<Found> Drawing() {
        std::vector<Found> all;
        ads_name at, next;
        for (int rc = acdbEntNext(nullptr, at); rc == RTNORM;
             rc = acdbEntNext(at, next), ads_name_set(next, at)) {
            AcDbObjectId id;
            if (acdbGetObjectId(id, at) != Acad::eOk) continue;
            AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
            if (curve.openStatus() != Acad::eOk) continue;
            Found f;
            f.id = id;
            f.layer = curve->layer().GetString();
            curve->getStartPoint(f.start);
            curve->getEndPoint(f.end);
            if (auto* arc = AcDbArc::cast(curve.object())) {
                f.arc = true;
                f.centre = arc->center();
                f.radius = arc->radius();
            }
            all.push_back(f);
        }
        return all;
    }
    // Two roads of the given edges (offsets and layers, the same on both
    // sides) crossing at right angles at P(0, 0), or the second ending there.
    void Roads(const std::vector<std::pair<double, const wchar_t*>>& edges, bool tee) {
        for (const auto& [offset, layer] : edges) {
            Line(P(-100, offset), P(100, offset), layer);
            Line(P(-100, -offset), P(100, -offset), layer);
            Line(P(offset, tee ? offset : -100), P(offset, 100), layer);
            Line(P(-offset, tee ? offset : -100), P(-offset, 100), layer);
        }
        m_ew = AxisLine(P(-100, 0), P(100, 0));
        m_ns = AxisLine(P(0, tee ? 0 : -100), P(0, 100));
    }
    void Run() { JckPub::CCrossProc::LWCrossProc(Ids({m_ew, m_ns})); }
    // No line of the layer runs into the square of the given half side about
    // the centre.
    static bool NothingInside(const std::vector<Found>& all, double half) {
        for (const Found& f : all) {
            if (f.arc || f.layer == L"Axis") continue;
            const AcGePoint3d mid = f.start + (f.end - f.start) / 2;
            for (const AcGePoint3d& p : {f.start, f.end, mid})
                if (std::fabs(p.x - P(0, 0).x) < half - kPointTol &&
                    std::fabs(p.y - P(0, 0).y) < half - kPointTol)
                    return false;
        }
        return true;
    }

    AcDbObjectId m_ew, m_ns;
};

TEST_F(CornerRegionTest, SimpleRoadsGetTheKerbArcOrTheRedLineChordOnly) {
    const struct {
        const wchar_t* setq;
        bool chords;
    } rows[] = {
        {L"(setq hxdef \"hxdj\" djbj 15.0)", false},
        {L"(setq hxdef \"hxqj\" djbj 15.0)", true},
    };
    for (const auto& row : rows) {
        Eval(row.setq);
        KV::SetCADVar(L"FILLETRAD", 3.0);
        Roads({{7.5, L"ROAD"}}, false);
        Run();
        const std::vector<Found> all = Drawing();
        int arcs = 0, chords = 0;
        for (const Found& f : all) {
            if (f.arc) {
                ++arcs;
                EXPECT_EQ(f.layer, L"ROAD");
                EXPECT_NEAR(f.radius, 15.0, 1e-6);
                // Tangent to both edges: the centre 15 from each.
                EXPECT_NEAR(std::fabs(f.centre.x - P(0, 0).x), 22.5, 1e-6);
                EXPECT_NEAR(std::fabs(f.centre.y - P(0, 0).y), 22.5, 1e-6);
            } else if (f.layer == L"ROAD" && std::fabs(std::fabs(f.start.x - f.end.x) - 15.0) < 1e-6 &&
                       std::fabs(std::fabs(f.start.y - f.end.y) - 15.0) < 1e-6) {
                ++chords;
            }
        }
        EXPECT_EQ(arcs, row.chords ? 0 : 4) << row.chords;
        EXPECT_EQ(chords, row.chords ? 4 : 0) << row.chords;
        EXPECT_TRUE(NothingInside(all, 7.5)) << "no edge crosses the junction";
        double radius = 0;
        KV::GetCADVar(L"FILLETRAD", radius);
        EXPECT_EQ(radius, 3.0);
        EXPECT_EQ(acdbTransactionManager->numActiveTransactions(), 0);
        for (const Found& f : all)
            KV::Erase(f.id);
    }
    Eval(L"(setq hxdef nil djbj nil)");
}

TEST_F(CornerRegionTest, TheWorkingRadiusStepsByTheSmallerOffsetAndStopsAtASharpCorner) {
    const struct {
        const char* what;
        double i, j;
        double radius; // before
        bool ok;
        double after;
    } rows[] = {
        {"+2 and +5", 1, 1, 15, true, 13},    {"one past the end", 2, 1, 15, false, 15},
        {"below zero", -1, 1, 15, false, 15}, {"falls to 0", 1, 1, 1.5, true, 0},
        {"falls below 0", 1, 1, 1, true, 0},
    };
    for (const auto& row : rows) {
        RegionProbe region;
        RoadEnt e{AcDbObjectId(), 7.5};
        region.m_edges1.Add(e);
        region.m_edges2.Add(e);
        e.dist = 9.5;
        region.m_edges1.Add(e);
        e.dist = 12.5;
        region.m_edges2.Add(e);
        region.m_curOffset1 = region.m_curOffset2 = 7.5;
        region.m_curRadius = row.radius;
        EXPECT_EQ(region.CalRadius(row.i, row.j), row.ok) << row.what;
        EXPECT_EQ(region.m_curRadius, row.after) << row.what;
        EXPECT_GE(region.m_curRadius, 0) << row.what;
        if (row.ok) {
            EXPECT_EQ(region.m_curOffset2, 12.5) << row.what;
        }
    }
}

TEST_F(CornerRegionTest, AStubNoLongerThanTheOtherWidthAndTheRadiusIsErased) {
    const struct {
        double length;
        bool erased;
    } rows[] = {{12.0, true}, {12.5, false}};
    for (const auto& row : rows) {
        RegionProbe region;
        region.m_curRadius = 10;
        RoadEnt e{AcDbObjectId(), 1.5};
        region.m_edges2.Add(e);
        e.dist = -1.0;
        region.m_edges2.Add(e);
        const AcDbObjectId stub = Line(P(0, 0), P(row.length, 0), L"ROAD");
        region.DeleteSmallLine(stub, region.m_edges2);
        EXPECT_EQ(Gone(stub), row.erased) << row.length;
    }
}

TEST_F(CornerRegionTest, SidewalksAreFilletedConcentricallyOrCutAsChords) {
    const struct {
        const wchar_t* setq;
        bool chords;
    } rows[] = {
        {L"(setq rxddef \"rxddj\" hxdef \"hxdj\" djbj 15.0)", false},
        {L"(setq rxddef \"rxdqj\" hxdef \"hxdj\" djbj 15.0)", true},
    };
    for (const auto& row : rows) {
        Eval(row.setq);
        Roads({{7.5, L"ROAD"}, {10.5, L"XROAD"}}, false);
        Run();
        const std::vector<Found> all = Drawing();
        int kerbs = 0, walks = 0, walkChords = 0;
        for (const Found& f : all) {
            if (!f.arc) {
                if (f.layer == L"XROAD" && std::fabs(f.start.x - f.end.x) > kPointTol &&
                    std::fabs(f.start.y - f.end.y) > kPointTol)
                    ++walkChords;
                continue;
            }
            // Concentric: both arcs of a corner about (±22.5, ±22.5).
            EXPECT_NEAR(std::fabs(f.centre.x - P(0, 0).x), 22.5, 1e-6);
            EXPECT_NEAR(std::fabs(f.centre.y - P(0, 0).y), 22.5, 1e-6);
            if (f.layer == L"ROAD") {
                ++kerbs;
                EXPECT_NEAR(f.radius, 15.0, 1e-6);
            } else {
                ++walks;
                EXPECT_EQ(f.layer, L"XROAD");
                EXPECT_NEAR(f.radius, 12.0, 1e-6) << "R less the offset step";
            }
        }
        EXPECT_EQ(kerbs, 4);
        EXPECT_EQ(walks, row.chords ? 0 : 4);
        EXPECT_EQ(walkChords, row.chords ? 4 : 0);
        EXPECT_TRUE(NothingInside(all, 10.5));
        for (const Found& f : all)
            KV::Erase(f.id);
    }
    Eval(L"(setq rxddef nil hxdef nil djbj nil)");
}

TEST_F(CornerRegionTest, StripEndsPairOnlyOnOneArmAndAfterABreak) {
    const struct {
        const char* what;
        double angles[2];
        bool breakOk[2];
        bool arc;
    } rows[] = {
        {"same arm", {1.0, 1.0 + 5e-4}, {true, true}, true},
        {"across zero", {1e-4, ge::kTwoPi - 1e-4}, {true, true}, true},
        {"over 0.001 apart", {1.0, 1.0015}, {true, true}, false},
        {"break failed", {1.0, 1.0}, {false, true}, false},
    };
    for (const auto& row : rows) {
        // Two strip edges along the east arm, the crossing road's centre line
        // at x = 0.
        const AcDbObjectId axis = AxisLine(P(0, -50), P(0, 50));
        const AcDbObjectId one = Line(P(0, 1), P(60, 1), L"Road-1");
        const AcDbObjectId two = Line(P(0, -1), P(60, -1), L"Road-1");
        JckPub::CenterGreenArray greens;
        const AcDbObjectId ids[2] = {one, two};
        for (int k = 0; k < 2; ++k) {
            JckPub::CenterGreen g;
            g.m_id = ids[k];
            g.m_breakPt = P(20, k == 0 ? 1 : -1);
            g.m_axisIds.append(axis);
            g.m_centerPt = P(0, 0);
            g.m_angle = row.angles[k];
            g.m_bBreakOk = row.breakOk[k];
            greens.Add(g);
        }
        JckPub::CCrossOneProc::CenterGreenProc(greens);
        int arcs = 0;
        for (const Found& f : Drawing()) {
            if (!f.arc) continue;
            ++arcs;
            EXPECT_EQ(f.layer, L"Road-1");
            EXPECT_NEAR(f.radius, 1.0, 1e-6);
        }
        EXPECT_EQ(arcs, row.arc ? 1 : 0) << row.what;
        if (!row.arc) {
            AcGePoint3d s, e;
            ASSERT_TRUE(Ends(one, s, e)) << row.what;
            EXPECT_TRUE(Same(e, P(60, 1))) << row.what << ": left as it was";
        }
        for (const Found& f : Drawing())
            KV::Erase(f.id);
    }
    // One record only: nothing happens.
    JckPub::CenterGreenArray single;
    JckPub::CenterGreen lone;
    single.Add(lone);
    JckPub::CCrossOneProc::CenterGreenProc(single);
    EXPECT_TRUE(Drawing().empty());
}

TEST_F(CornerRegionTest, ACentralStripIsNosedOnEachArmOfACrossingATKeepsItsThroughEdge) {
    const struct {
        const char* what;
        bool tee;
        double stemStart; // where the stem's edges begin (T only)
        int kerbArcs, noses;
    } rows[] = {
        {"T-junction, stem edges across the through edge", true, 0, 2, 0},
        {"T-junction, stem edges trimmed to the through edge", true, 7.5, 2, 0},
        {"crossing", false, -100, 4, 2},
    };
    Eval(L"(setq hxdef \"hxdj\" djbj 15.0)");
    for (const auto& row : rows) {
        // On the crossing the east-west road has a central strip (edges 1
        // from its centre line); the north-south road has none.
        Line(P(-100, 7.5), P(100, 7.5), L"ROAD");
        const AcDbObjectId south = Line(P(-100, -7.5), P(100, -7.5), L"ROAD");
        if (!row.tee) {
            Line(P(-100, 1), P(100, 1), L"Road-1");
            Line(P(-100, -1), P(100, -1), L"Road-1");
        }
        Line(P(7.5, row.stemStart), P(7.5, 100), L"ROAD");
        Line(P(-7.5, row.stemStart), P(-7.5, 100), L"ROAD");
        m_ew = AxisLine(P(-100, 0), P(100, 0));
        m_ns = AxisLine(P(0, row.tee ? 0 : -100), P(0, 100));
        Run();
        const std::vector<Found> all = Drawing();
        int kerbArcs = 0, noses = 0;
        for (const Found& f : all) {
            if (!f.arc) continue;
            if (f.layer == L"ROAD") {
                ++kerbArcs;
                EXPECT_NEAR(f.radius, 15.0, 1e-6) << row.what;
                EXPECT_NEAR(std::fabs(f.centre.x - P(0, 0).x), 22.5, 1e-6) << row.what;
                continue;
            }
            ++noses;
            EXPECT_EQ(f.layer, L"Road-1") << row.what;
            EXPECT_NEAR(f.radius, 1.0, 1e-6) << row.what;
            // Set back 5 beyond the kerb's tangent point (22.5 out).
            EXPECT_NEAR(std::fabs(f.centre.x - P(0, 0).x), 27.5, 1e-6) << row.what;
            EXPECT_NEAR(f.centre.y, P(0, 0).y, 1e-6) << row.what;
        }
        EXPECT_EQ(kerbArcs, row.kerbArcs) << row.what;
        EXPECT_EQ(noses, row.noses) << row.what;
        if (row.tee) {
            AcGePoint3d s, e;
            ASSERT_TRUE(Ends(south, s, e)) << "the through edge opposite the stem stays";
            EXPECT_TRUE(Same(s, P(-100, -7.5)) && Same(e, P(100, -7.5)));
        } else {
            for (const Found& f : all)
                if (!f.arc && f.layer == L"Road-1") {
                    EXPECT_GE(std::min(std::fabs(f.start.x - P(0, 0).x), std::fabs(f.end.x - P(0, 0).x)),
                              27.5 - kPointTol)
                        << "no strip edge within the nose";
                }
        }
        EXPECT_EQ(acdbTransactionManager->numActiveTransactions(), 0);
        for (const Found& f : all)
            KV::Erase(f.id);
    }
    Eval(L"(setq hxdef nil djbj nil)");
}

TEST_F(CornerRegionTest, ALineThatNothingMeetsIsNotBroken) {
    RegionProbe region;
    region.m_axis1.m_centerPt = P(25, 0);
    JckPub::CAxisIds other;
    other.m_ids.append(AxisLine(P(25, -50), P(25, 50)));
    const AcDbObjectId line = Line(P(0, 3), P(50, 3), L"Road-1");
    const AcDbObjectId arc = Arc(P(200, 200), 5, 0, 90, L"Road-1");
    const AcDbObjectId edge = Line(P(300, 300), P(350, 300), L"Road-1");
    const size_t before = Drawing().size();
    EXPECT_FALSE(region.BreakRoadEnt(other, line, arc, edge));
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(line, s, e));
    EXPECT_TRUE(Same(s, P(0, 3)) && Same(e, P(50, 3)));
    EXPECT_EQ(Drawing().size(), before);
}

} // namespace
