// A corner region's work (its kerb, sidewalk and outer fillets, the working
// radius, the stubs it erases) and the closing of central strip ends, on
// whole intersections found by the driver.
#include "kerbfixture.h"
#include "testkit/entities.h"

#include "roadcore/kerbs/crossone.h"
#include "roadcore/kerbs/crossproc.h"
#include "roadcore/kerbs/crossregion.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <memory>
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

    // A curve of a drawing as found.
    static bool Take(const AcDbEntity* entity, Found& f) {
        auto* curve = AcDbCurve::cast(entity);
        if (curve == nullptr) return false;
        f.id = curve->objectId();
        f.layer = curve->layer().GetString();
        curve->getStartPoint(f.start);
        curve->getEndPoint(f.end);
        if (auto* arc = AcDbArc::cast(curve)) {
            f.arc = true;
            f.centre = arc->center();
            f.radius = arc->radius();
        }
        return true;
    }
    // The drawing saved as DXF into the test's folder and read back: every
    // entity of its model space (kinds other than curves count in `others`).
    std::vector<Found> SavedAndReadBack(const wchar_t* path, int& others) {
        others = 0;
        std::vector<Found> all;
        EXPECT_EQ(Db()->dxfOut(path), Acad::eOk);
        AcDbDatabase reopened(false, true);
        EXPECT_EQ(reopened.dxfIn(path), Acad::eOk);
        suitetest::ForEachEntity<AcDbEntity>(&reopened, [&](const AcDbEntity& entity) {
            Found f;
            if (Take(&entity, f))
                all.push_back(f);
            else
                ++others;
        });
        return all;
    }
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

// A section with every kind of line: on each side a side strip (8 to 10),
// the kerb (15), the sidewalk (18) and the outer line (20); the east-west
// road also has a central strip (1 from its centre line).
TEST_F(CornerRegionTest, WholeRunsSavedAsDxfKeepConcentricCornersAndClosedStrips) {
    const struct {
        const char* what;
        bool tee;
        int kerbs, sideEnds, noses;
    } rows[] = {
        {"crossing", false, 4, 8, 2},
        {"T-junction", true, 2, 4, 0},
    };
    Eval(L"(setq hxdef \"hxdj\" rxddef \"rxddj\" djbj 15.0)");
    for (const auto& row : rows) {
        KV::SetCADVar(L"FILLETRAD", 3.0);
        KV::SetCADVar(L"TRIMMODE", 0);
        KV::SetCADVar(L"CLAYER", L"XROAD");
        const std::vector<std::pair<double, const wchar_t*>> section = {
            {8, L"Road-1"}, {10, L"Road-1"}, {15, L"ROAD"}, {18, L"XROAD"}, {20, L"Road-1"}};
        for (const auto& [offset, layer] : section) {
            Line(P(-100, offset), P(100, offset), layer);
            Line(P(-100, -offset), P(100, -offset), layer);
            Line(P(offset, row.tee ? 0 : -100), P(offset, 100), layer);
            Line(P(-offset, row.tee ? 0 : -100), P(-offset, 100), layer);
        }
        Line(P(-100, 1), P(100, 1), L"Road-1");
        Line(P(-100, -1), P(100, -1), L"Road-1");
        m_ew = AxisLine(P(-100, 0), P(100, 0));
        m_ns = AxisLine(P(0, row.tee ? 0 : -100), P(0, 100));
        Run();
        EXPECT_EQ(acdbTransactionManager->numActiveTransactions(), 0) << row.what;
        double radius = 0;
        int trim = -1;
        CString layer;
        KV::GetCADVar(L"FILLETRAD", radius);
        KV::GetCADVar(L"TRIMMODE", trim);
        KV::GetCADVar(L"CLAYER", layer);
        EXPECT_EQ(radius, 3.0) << row.what;
        EXPECT_EQ(trim, 0) << row.what;
        EXPECT_EQ(std::wstring(layer.GetString()), L"XROAD") << row.what;

        int others = 0;
        const std::vector<Found> all = SavedAndReadBack(row.tee ? L"T:\\tee.dxf" : L"T:\\cross.dxf", others);
        EXPECT_EQ(others, 0) << row.what << ": nothing but lines and arcs";
        int kerbs = 0, walks = 0, outers = 0, sideEnds = 0, noses = 0;
        for (const Found& f : all) {
            EXPECT_TRUE(f.layer == L"ROAD" || f.layer == L"XROAD" || f.layer == L"Road-1" ||
                        f.layer == L"Axis")
                << row.what;
            if (!f.arc) continue;
            const double cx = std::fabs(f.centre.x - P(0, 0).x), cy = std::fabs(f.centre.y - P(0, 0).y);
            if (f.layer != L"Road-1" || f.radius > 5) {
                // A corner: about (±30, ±30), tangent to the kerbs at 15.
                EXPECT_NEAR(cx, 30.0, 1e-6) << row.what;
                EXPECT_NEAR(cy, 30.0, 1e-6) << row.what;
                if (f.layer == L"ROAD") {
                    ++kerbs;
                    EXPECT_NEAR(f.radius, 15.0, 1e-6) << row.what;
                    EXPECT_NEAR(cy - 15.0, f.radius, 1e-6) << row.what << ": tangent";
                    EXPECT_NEAR(cx - 15.0, f.radius, 1e-6) << row.what << ": tangent";
                } else if (f.layer == L"XROAD") {
                    ++walks;
                    EXPECT_NEAR(f.radius, 12.0, 1e-6) << row.what << ": R less the step of 3";
                } else {
                    ++outers;
                    EXPECT_NEAR(f.radius, 10.0, 1e-6) << row.what << ": R less the step of 5";
                }
                continue;
            }
            EXPECT_NEAR(f.radius, 1.0, 1e-6) << row.what;
            if (cx < 1e-6 || cy < 1e-6) {
                // The central strip's nose, 5 beyond the kerb's tangent point.
                ++noses;
                EXPECT_NEAR(cx, 35.0, 1e-6) << row.what;
                continue;
            }
            // A side strip's half circle between 8 and 10, 5 beyond the
            // kerb's tangent point.
            ++sideEnds;
            EXPECT_NEAR(std::min(cx, cy), 9.0, 1e-6) << row.what;
            EXPECT_NEAR(std::max(cx, cy), 35.0, 1e-6) << row.what;
            EXPECT_NEAR(f.start.distanceTo(f.end), 2.0, 1e-6) << row.what << ": a half circle";
        }
        EXPECT_EQ(kerbs, row.kerbs) << row.what;
        EXPECT_EQ(walks, row.kerbs) << row.what;
        EXPECT_EQ(outers, row.kerbs) << row.what;
        EXPECT_EQ(sideEnds, row.sideEnds) << row.what;
        EXPECT_EQ(noses, row.noses) << row.what;
        // No two entities the same (a copy left beside its source).
        for (size_t a = 0; a < all.size(); ++a)
            for (size_t b = a + 1; b < all.size(); ++b)
                EXPECT_FALSE(all[a].layer == all[b].layer && all[a].arc == all[b].arc &&
                             Same(all[a].start, all[b].start) && Same(all[a].end, all[b].end))
                    << row.what << ": doubled";
        if (!row.tee) {
            EXPECT_TRUE(NothingInside(all, 20.0)) << row.what << ": no edge crosses the junction";
        } else {
            // The through road's far side stays whole.
            int whole = 0;
            for (const Found& f : all)
                if (!f.arc && f.layer != L"Axis" && f.start.y < P(0, 0).y - 1.5 &&
                    std::fabs(f.start.x - f.end.x) > 200 - kPointTol)
                    ++whole;
            EXPECT_EQ(whole, 5) << row.what;
        }
        for (const Found& f : Drawing())
            KV::Erase(f.id);
    }
    Eval(L"(setq hxdef nil rxddef nil djbj nil)");
}

TEST_F(CornerRegionTest, BothSidewalksCutGiveChordsOnTheSidewalkLayerForOuterPairsToo) {
    Eval(L"(setq hxdef \"hxdj\" rxddef \"rxdqj\" djbj 15.0)");
    Roads({{7.5, L"ROAD"}, {10.5, L"XROAD"}, {12.5, L"Road-1"}}, false);
    Run();
    int others = 0;
    const std::vector<Found> all = SavedAndReadBack(L"T:\\chords.dxf", others);
    int kerbs = 0, otherArcs = 0, walkChords = 0, outerChords = 0;
    for (const Found& f : all) {
        if (f.arc) {
            (f.layer == L"ROAD" ? kerbs : otherArcs)++;
            continue;
        }
        if (std::fabs(f.start.x - f.end.x) < kPointTol || std::fabs(f.start.y - f.end.y) < kPointTol)
            continue;
        EXPECT_EQ(f.layer, L"XROAD") << "every chord";
        // The sidewalk's tangent points 22.5 out at 10.5 from the centre
        // line, the outer line's at 12.5.
        const double dx = std::fabs(f.start.x - f.end.x);
        if (std::fabs(dx - 12.0) < 1e-6)
            ++walkChords;
        else if (std::fabs(dx - 10.0) < 1e-6)
            ++outerChords;
    }
    EXPECT_EQ(kerbs, 4);
    EXPECT_EQ(otherArcs, 0);
    EXPECT_EQ(walkChords, 4);
    EXPECT_EQ(outerChords, 4);
    EXPECT_TRUE(NothingInside(all, 12.5));
    Eval(L"(setq hxdef nil rxddef nil djbj nil)");
}

TEST_F(CornerRegionTest, ASidewalkOnOneRoadOnlyIsBrokenAtTheKerb) {
    Eval(L"(setq hxdef \"hxdj\" rxddef \"rxddj\" djbj 15.0)");
    for (const double y : {10.5, -10.5})
        Line(P(-100, y), P(100, y), L"XROAD");
    Roads({{7.5, L"ROAD"}}, false);
    Run();
    int others = 0;
    const std::vector<Found> all = SavedAndReadBack(L"T:\\oneside.dxf", others);
    int kerbs = 0, walks = 0;
    for (const Found& f : all) {
        if (f.arc) {
            ++kerbs;
            EXPECT_EQ(f.layer, L"ROAD");
            continue;
        }
        if (f.layer != L"XROAD") continue;
        ++walks;
        // Each piece reaches the kerb arc (circle about (±22.5, ±22.5) of
        // radius 15 crosses 10.5 at 13.5 out) and no nearer.
        const double inner = std::min(std::fabs(f.start.x - P(0, 0).x), std::fabs(f.end.x - P(0, 0).x));
        EXPECT_NEAR(inner, 13.5, 1e-6);
        EXPECT_NEAR(std::fabs(std::fabs(f.start.y - P(0, 0).y) - 10.5), 0, 1e-6);
    }
    EXPECT_EQ(kerbs, 4);
    EXPECT_EQ(walks, 4) << "both sidewalks broken on each arm, no arc";
    Eval(L"(setq hxdef nil rxddef nil djbj nil)");
}

TEST_F(CornerRegionTest, ATeeStemsSourceEdgesAreErasedTheThroughEdgesCutBack) {
    Eval(L"(setq hxdef \"hxdj\" djbj 15.0)");
    Line(P(-100, 7.5), P(100, 7.5), L"ROAD");
    const AcDbObjectId stemEast = Line(P(7.5, 0), P(7.5, 100), L"ROAD");
    const AcDbObjectId stemWest = Line(P(-7.5, 0), P(-7.5, 100), L"ROAD");
    Line(P(-100, -7.5), P(100, -7.5), L"ROAD");
    m_ew = AxisLine(P(-100, 0), P(100, 0));
    m_ns = AxisLine(P(0, 0), P(0, 100));
    Run();
    EXPECT_TRUE(Gone(stemEast)) << "the stem ends at the centre: its source goes";
    EXPECT_TRUE(Gone(stemWest));
    int stems = 0;
    for (const Found& f : Drawing())
        if (!f.arc && f.layer == L"ROAD" && std::fabs(f.start.x - f.end.x) < kPointTol) {
            ++stems;
            EXPECT_NEAR(std::min(f.start.y, f.end.y) - P(0, 0).y, 22.5, 1e-6) << "the filleted copy";
        }
    EXPECT_EQ(stems, 2);
    // The through road goes on: its north edge is cut back, not erased whole.
    int throughPieces = 0;
    for (const Found& f : Drawing())
        if (!f.arc && f.layer == L"ROAD" && std::fabs(f.start.y - P(0, 0).y - 7.5) < kPointTol &&
            std::fabs(f.end.y - P(0, 0).y - 7.5) < kPointTol) {
            ++throughPieces;
            EXPECT_GE(std::min(std::fabs(f.start.x - P(0, 0).x), std::fabs(f.end.x - P(0, 0).x)),
                      22.5 - kPointTol);
        }
    EXPECT_EQ(throughPieces, 2);
    Eval(L"(setq hxdef nil djbj nil)");
}

} // namespace
