// The junction earthwork at the size of a large junction (scripts/bench
// junctionearthwork): an earthwork area 400 m square gridded every 8 m
// (2,601 corners), its net triangulated, and the volumes of its ~5,000
// triangles computed. Corners, triangles and triangles per second.
#include "junctionwork/earthwork/ewkcalc.h"
#include "junctionwork/earthwork/ewkmodel.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using EwkBenchClock = std::chrono::steady_clock;

// Times three steps of the junction earthwork on a square area in a new drawing: gridding the
// corners, building the net, and computing the volumes. The steps work on the same boundary
// polyline and must run in this order, since the net needs the corners and the volumes need the
// net with elevation values on its points. Any step that fails ends the program with status 1, so
// figures are printed only for a complete run.
constexpr double kEwkBenchX0 = 500000, kEwkBenchY0 = 3000000;
constexpr double kEwkBenchSide = 400;

[[noreturn]] void EwkBenchFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

double EwkBenchSeconds(EwkBenchClock::time_point since) {
    return std::chrono::duration<double>(EwkBenchClock::now() - since).count();
}

AcDbObjectId EwkBenchBoundary() {
    KV::CreateLayer(L"PP-TF-BJ", L"CONTINUOUS", 7, false);
    auto* pline = new AcDbPolyline();
    // The corners run counter-clockwise from the origin; setClosed adds the fourth side, so the
    // first corner is not repeated.
    const double xs[] = {0, kEwkBenchSide, kEwkBenchSide, 0}, ys[] = {0, 0, kEwkBenchSide, kEwkBenchSide};
    for (unsigned i = 0; i < 4; ++i)
        pline->addVertexAt(i, AcGePoint2d(kEwkBenchX0 + xs[i], kEwkBenchY0 + ys[i]));
    pline->setClosed(true);
    pline->setLayer(L"PP-TF-BJ");
    // The application name has to be registered before extended data under it can be attached.
    acdbRegApp(L"A1");
    resbuf* data = acutBuildList(1001, L"A1", 1000, L"@", 0);
    pline->setXData(data);
    // setXData keeps its own copy, so the list built here is still ours to free.
    acutRelRb(data);
    AcDbObjectId id;
    if (KV::Append(pline, id) != Acad::eOk) EwkBenchFail("no boundary");
    // Closed so that the earthwork code can open the boundary by its id.
    pline->close();
    return id;
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) EwkBenchFail("no drawing");
    const AcDbObjectId boundary = EwkBenchBoundary();
    junctionwork::CCrosswayEarthwork earthwork(boundary);
    const auto gridded = EwkBenchClock::now();
    if (!earthwork.BuildCornerPositions()) EwkBenchFail("no corners");
    const double grid = EwkBenchSeconds(gridded);
    const int corners = earthwork.m_arrCorners.length();
    const auto netted = EwkBenchClock::now();
    if (!earthwork.CreateNet()) EwkBenchFail("no net");
    const double net = EwkBenchSeconds(netted);
    AcDbObjectIdArray points, triangles;
    junctionwork::GetEwkAreaEntities(boundary, L"PP-TF-PT", L"POINT", points);
    junctionwork::GetEwkAreaEntities(boundary, L"PP-TF-WG", L"POLYLINE", triangles);
    for (AcDbObjectId id : points) {
        AcDbPoint* p = nullptr;
        if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
        const double x = p->position().x - kEwkBenchX0;
        // The position is read first and the point closed before its id is passed on to
        // SetEwkValue.
        p->close();
        // The two values run from 10 and 11 at x = 0 to 14 and 9 at x = 400, crossing near x = 67,
        // so their difference takes both signs over the area.
        junctionwork::SetEwkValue(id, L"ZRBG", 10 + 0.01 * x);
        junctionwork::SetEwkValue(id, L"SJBG", 11 - 0.005 * x);
    }
    // Taken after the values are stored, so that loop is not part of the volume time.
    const auto computed = EwkBenchClock::now();
    if (!junctionwork::CalcCrosswayEarthwork(boundary)) EwkBenchFail("no volumes");
    const double volumes = EwkBenchSeconds(computed);
    std::printf("corners: %d\n", corners);
    std::printf("grid: %.3f s\n", grid);
    std::printf("triangles: %d\n", triangles.length());
    std::printf("net: %.3f s\n", net);
    std::printf("volumes: %.3f s\n", volumes);
    std::printf("volume rate: %.0f triangles/s\n", volumes > 0 ? triangles.length() / volumes : 0.0);
    return 0;
}
