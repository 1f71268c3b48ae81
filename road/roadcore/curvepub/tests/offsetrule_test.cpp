// Every offset of a chain is ge's one rule: the composite's trimmed offset
// (extended at convex corners), the polyline's getOffsetCurves, the host's
// OFFSET by distance and through a point and the road library's offset
// towards a reference point give the same chains for each case of ge's
// offset table (platform/ge/tests/data/offset_cases.txt).
#include "curvefixture.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/circarc2d.h"
#include "ge/compositecurve2d.h"
#include "ge/line2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Named, so that the other tests of a unity batch cannot clash with it.
namespace offsetrule {

// Chains agree within this (m; bulges alike).
constexpr double kSame = 1e-6;

// One corner of a chain. The bulge belongs to the span that leaves this vertex: 0 is a straight
// side, otherwise it is the tangent of a quarter of the arc's angle, its sign giving the turn, so
// 1 is a counter-clockwise half circle.
struct Vertex {
    double x, y, bulge;
};
// The distance keeps its sign, which picks the side for the composite and for getOffsetCurves;
// OFFSET gets only the magnitude and a point to show the side.
struct Case {
    std::string name;
    std::vector<Vertex> vertices;
    bool closed = false;
    double distance = 0;
};
// A chain as a polyline's vertices, and whether it closes.
struct Chain {
    std::vector<Vertex> vertices;
    bool closed = false;
};

// Each line holds a name, the vertex count, a closed flag, x y bulge for each vertex and last the
// distance: "a 2 0 0 0 0 10 0 0 2.5" would be an open side from (0, 0) to (10, 0), offset by 2.5.
// A file that does not open gives an empty list, which the test refuses.
std::vector<Case> LoadCases() {
    const char* src = std::getenv("SUITE_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : ".") + "/platform/ge/tests/data/offset_cases.txt");
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream s(line);
        Case c;
        int n = 0, closed = 0;
        s >> c.name >> n >> closed;
        c.closed = closed != 0;
        for (int i = 0; i < n; ++i) {
            Vertex v{};
            s >> v.x >> v.y >> v.bulge;
            c.vertices.push_back(v);
        }
        s >> c.distance;
        // The distance is read last, so this one check covers every field: a line that ran short
        // or held a non-number has left the stream failed, and its case is not added.
        if (s) cases.push_back(c);
    }
    return cases;
}

std::unique_ptr<AcDbPolyline> PolylineOf(const Case& c) {
    auto pl = std::make_unique<AcDbPolyline>();
    for (unsigned i = 0; i < c.vertices.size(); ++i)
        pl->addVertexAt(i, AcGePoint2d(c.vertices[i].x, c.vertices[i].y), c.vertices[i].bulge);
    pl->setClosed(c.closed);
    return pl;
}

// The last vertex's bulge is copied too, even on an open chain where no span uses it. ExpectSame
// compares it with the 0 that Reference writes there.
Chain ChainOf(const AcDbPolyline& pl) {
    Chain c;
    c.closed = pl.isClosed();
    for (unsigned i = 0; i < pl.numVerts(); ++i) {
        AcGePoint2d p;
        double b = 0;
        pl.getPointAt(i, p);
        pl.getBulgeAt(i, b);
        c.vertices.push_back({p.x, p.y, b});
    }
    return c;
}

// The composite's trimmed offset, extended, as polyline vertices.
std::vector<Chain> Reference(const Case& c) {
    AcGeCompositeCurve2d comp;
    const size_t n = c.vertices.size();
    // An open chain of n vertices has n - 1 spans, a closed one n. With four vertices the closed
    // case also runs i = 3, where the modulo leads back to vertex 0.
    for (size_t i = 0; i + 1 < n || (c.closed && i < n); ++i) {
        const Vertex& v = c.vertices[i];
        const Vertex& w = c.vertices[(i + 1) % n];
        if (v.bulge == 0)
            comp.append(AcGeLineSeg2d(AcGePoint2d(v.x, v.y), AcGePoint2d(w.x, w.y)));
        else
            comp.append(AcGeCircArc2d(AcGePoint2d(v.x, v.y), AcGePoint2d(w.x, w.y), v.bulge));
    }
    AcGeCurve2dPtrArray out;
    comp.getTrimmedOffset(c.distance, out, AcGe::kExtend);
    std::vector<Chain> chains;
    for (AcGeCurve2d* o : out) {
        // The cast is unchecked: it relies on every curve of the trimmed offset being a composite,
        // even one of a single piece.
        const auto* oc = static_cast<const AcGeCompositeCurve2d*>(o);
        Chain ch;
        for (int i = 0; i < oc->numCurves(); ++i) {
            const AcGeCurve2d* piece = oc->curveAt(i);
            double bulge = 0;
            AcGePoint2d s, e;
            piece->hasStartPoint(s);
            piece->hasEndPoint(e);
            if (piece->type() == AcGe::kCircArc2d) bulge = static_cast<const AcGeCircArc2d*>(piece)->bulge();
            ch.vertices.push_back({s.x, s.y, bulge});
            // Each piece gives only its start, so the last one must settle the end. If the source
            // was closed and the end meets the first start, nothing is added: three pieces make
            // three vertices. Otherwise the end point follows, making four.
            if (i + 1 == oc->numCurves()) {
                AcGePoint2d first;
                oc->curveAt(0)->hasStartPoint(first);
                ch.closed = c.closed && e.isEqualTo(first);
                if (!ch.closed) ch.vertices.push_back({e.x, e.y, 0});
            }
        }
        chains.push_back(ch);
        // The curves handed back in the array belong to the caller, and the chain has copied what
        // it needs by now.
        delete o;
    }
    return chains;
}

// Chains and vertices are compared by position, so each way of offsetting must also give the same
// order and the same starting vertex. The ASSERTs leave only this function; the caller carries on.
void ExpectSame(const std::vector<Chain>& got, const std::vector<Chain>& want, const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t k = 0; k < want.size(); ++k) {
        EXPECT_EQ(got[k].closed, want[k].closed) << what << " chain " << k;
        ASSERT_EQ(got[k].vertices.size(), want[k].vertices.size()) << what << " chain " << k;
        for (size_t i = 0; i < want[k].vertices.size(); ++i) {
            const Vertex &g = got[k].vertices[i], &w = want[k].vertices[i];
            EXPECT_NEAR(g.x, w.x, kSame) << what << " chain " << k << " vertex " << i;
            EXPECT_NEAR(g.y, w.y, kSame) << what << " chain " << k << " vertex " << i;
            EXPECT_NEAR(g.bulge, w.bulge, kSame) << what << " chain " << k << " vertex " << i;
        }
    }
}

// A point of the offset: the middle of its first chain's longest span.
AcGePoint3d PointOn(const Chain& c) {
    size_t best = 0;
    double longest = -1;
    // Spans are ranked by chord, and a closing side is not considered. Starting from -1 lets even
    // a zero-length span be taken.
    for (size_t i = 0; i + 1 < c.vertices.size(); ++i) {
        const double l = std::hypot(c.vertices[i + 1].x - c.vertices[i].x, c.vertices[i + 1].y - c.vertices[i].y);
        if (l > longest) {
            longest = l;
            best = i;
        }
    }
    AcDbPolyline pl;
    for (unsigned i = 0; i < c.vertices.size(); ++i)
        pl.addVertexAt(i, AcGePoint2d(c.vertices[i].x, c.vertices[i].y), c.vertices[i].bulge);
    pl.setClosed(c.closed);
    AcGePoint3d p;
    // A polyline's parameter is whole at its vertices, so span 2 has its middle at 2.5. On an arc
    // that point lies on the arc itself, not on its chord.
    pl.getPointAtParam(best + 0.5, p);
    return p;
}

class OffsetRuleTest : public framecurves::CurveDrawingTest {
protected:
    // What OFFSET drew after the entity: its chains.
    static std::vector<Chain> DrawnAfter(ads_name source) {
        // The ids are gathered before anything is erased, so the walk never has to step on from an
        // erased entity. The source must be the newest entity when the command starts, or others
        // would be counted as drawn.
        std::vector<AcDbObjectId> drawn;
        ads_name at = {source[0], source[1]}, next;
        while (acdbEntNext(at, next) == RTNORM) {
            AcDbObjectId id;
            EXPECT_EQ(acdbGetObjectId(id, next), Acad::eOk);
            drawn.push_back(id);
            at[0] = next[0];
            at[1] = next[1];
        }
        // Read, then erased, so that the next command's are the new ones.
        std::vector<Chain> chains;
        for (AcDbObjectId id : drawn) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
            // An entity that is no polyline is erased as well but gives no chain, so it shows up
            // as a wrong count in ExpectSame.
            if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) chains.push_back(ChainOf(*pl));
            e->erase();
            e->close();
        }
        return chains;
    }
};

TEST_F(OffsetRuleTest, EveryOffsetGivesTheSameChains) {
    const std::vector<Case> cases = LoadCases();
    ASSERT_FALSE(cases.empty()) << "no cases read";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Chain> want = Reference(c);

        // The polyline's own offset.
        std::unique_ptr<AcDbPolyline> pl = PolylineOf(c);
        AcDbVoidPtrArray made;
        const Acad::ErrorStatus es = pl->getOffsetCurves(c.distance, made);
        std::vector<Chain> got;
        for (void* m : made) {
            got.push_back(ChainOf(*AcDbPolyline::cast(static_cast<AcDbObject*>(m))));
            delete static_cast<AcDbObject*>(m);
        }
        // No chain at all is a valid outcome: the polyline must then report eInvalidInput and hand
        // back nothing.
        EXPECT_EQ(es, want.empty() ? Acad::eInvalidInput : Acad::eOk);
        ExpectSame(got, want, "getOffsetCurves");
        // PointOn needs a first chain to aim at, so the commands are run only where an offset
        // exists.
        if (want.empty()) continue;

        // OFFSET by the distance towards a point of the offset, and through it.
        AcDbObjectId id;
        // A second polyline goes into the drawing; pl stays outside it for the road library's call
        // below.
        ASSERT_EQ(DL::postToDatabase(PolylineOf(c).release(), true, id), Acad::eOk);
        ads_name name;
        Name(id, name);
        const AcGePoint3d on = PointOn(want.front());
        ads_point side = {on.x, on.y, 0};
        ASSERT_EQ(acedCommand(RTSTR, L"OFFSET", RTREAL, std::fabs(c.distance), RTENAME, name, RTPOINT, side, RTSTR,
                              L"", RTNONE),
                  RTNORM);
        ExpectSame(DrawnAfter(name), want, "OFFSET by distance");
        // Here no distance is given: it follows from the point, which lies on the wanted offset,
        // so the same chains must come out.
        ASSERT_EQ(acedCommand(RTSTR, L"OFFSET", RTSTR, L"T", RTENAME, name, RTPOINT, side, RTSTR, L"", RTNONE),
                  RTNORM);
        ExpectSame(DrawnAfter(name), want, "OFFSET through a point");

        // The road library's offset towards the point: one chain, or none.
        AcDbCurve* edge = nullptr;
        const bool one = CurvePub::OffsetCurve(pl.get(), c.distance, on, edge);
        EXPECT_EQ(one, want.size() == 1);
        // Takes over whatever curve was returned, so it is freed even if an ASSERT below leaves
        // the test; a null edge is harmless.
        std::unique_ptr<AcDbCurve> hold(edge);
        if (one) {
            ASSERT_NE(AcDbPolyline::cast(edge), nullptr);
            ExpectSame({ChainOf(*AcDbPolyline::cast(edge))}, want, "CurvePub::OffsetCurve");
        }
    }
}

} // namespace offsetrule
