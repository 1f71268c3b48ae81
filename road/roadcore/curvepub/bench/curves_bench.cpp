// Curve library figures on a drawing at survey coordinates: the nearest
// curve of 10^3 polylines of 100 vertices for 10^4 points, and the
// connected-curve search along a centre line of 10^4 pieces. Prints one
// figure a line as "name: value unit".
#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ge/planegeom.h"
#include "mfc/collections.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kE = 500000.0, kN = 3000000.0;

double PerSecond(int count, Clock::time_point a, Clock::time_point b) {
    return count / std::chrono::duration<double>(b - a).count();
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}

AcDbObjectId Post(AcDbEntity* entity) {
    AcDbObjectId id;
    if (DL::postToDatabase(entity, true, id) != Acad::eOk) {
        std::fprintf(stderr, "the drawing refused an entity\n");
        std::exit(1);
    }
    return id;
}

// 10^3 zigzag polylines of 100 vertices, 32 to a row, each about 100 wide.
AcDbObjectIdArray Polylines() {
    AcDbObjectIdArray ids;
    for (int k = 0; k < 1000; ++k) {
        const double x0 = kE + (k % 32) * 120.0, y0 = kN + (k / 32) * 40.0;
        auto* pl = new AcDbPolyline();
        for (unsigned i = 0; i < 100; ++i)
            pl->addVertexAt(i, AcGePoint2d(x0 + i, y0 + (i % 2 ? 7.5 : 0.0) + 0.01 * k),
                            i % 7 == 3 ? 0.3 : 0.0);
        ids.append(Post(pl));
    }
    return ids;
}

// A centre line of the given number of pieces heading east: lines (every
// other one drawn backwards) and half circles below and above in turn. The
// middle piece's id.
AcDbObjectId CentreLine(int pieces) {
    AcGePoint3d at(kE, kN - 5000, 0);
    AcDbObjectId middle;
    for (int i = 0; i < pieces; ++i) {
        AcDbObjectId id;
        if (i % 2 == 0) {
            const AcGePoint3d next = at + AcGeVector3d(10, 0, 0);
            id = Post(i % 4 == 0 ? new AcDbLine(at, next) : new AcDbLine(next, at));
            at = next;
        } else {
            const double r = 5;
            const AcGePoint3d centre = at + AcGeVector3d(r, 0, 0);
            id = Post(i % 4 == 1 ? new AcDbArc(centre, r, ge::kPi, 0) : new AcDbArc(centre, r, 0, ge::kPi));
            at = centre + AcGeVector3d(r, 0, 0);
        }
        if (i == pieces / 2) middle = id;
    }
    return middle;
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) {
        std::fprintf(stderr, "no drawing\n");
        return 1;
    }
    const AcDbObjectIdArray polylines = Polylines();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> east(kE - 20, kE + 32 * 120.0), north(kN - 20, kN + 32 * 40.0);
    const int points = 10000;
    int found = 0;
    auto t0 = Clock::now();
    for (int i = 0; i < points; ++i) {
        AcDbObjectId id;
        AcGePoint3d at;
        found +=
            CurvePub::GetClosestObj_Pt(polylines, AcGePoint3d(east(random), north(random), 0), id, at) >= 0;
    }
    auto t1 = Clock::now();
    if (found != points) {
        std::fprintf(stderr, "nearest curve: %d of %d points found one\n", found, points);
        return 1;
    }
    Figure("closest_curve_points_per_s", PerSecond(points, t0, t1), "points/s");

    const int pieces = 10000;
    const AcDbObjectId start = CentreLine(pieces);
    CArray<SptIdEpt, SptIdEpt&> chain;
    t0 = Clock::now();
    const bool ok = CurvePub::CurveSearch(start, chain, false, L"");
    t1 = Clock::now();
    if (!ok || chain.GetSize() != pieces) {
        std::fprintf(stderr, "curve search: %lld of %d pieces\n", static_cast<long long>(chain.GetSize()),
                     pieces);
        return 1;
    }
    Figure("curve_search_pieces_per_s", PerSecond(pieces, t0, t1), "pieces/s");
    acDocManager->closeAll();
    return 0;
}
