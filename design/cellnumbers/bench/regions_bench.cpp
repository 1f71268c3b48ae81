// The region search at grid scale: a 30 × 30 grid of 10 m cells at survey
// coordinates, its inner lines drawn whole across a rectangle whose two
// upper corners are rounded by arcs; the boundary-line network made from
// them, then its closed regions. Prints one figure a line as
// "name: value unit".
#include "cellnumbers/search/bordersearch.h"

#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kE = 500000.0, kN = 3000000.0;
constexpr int kCells = 30;
constexpr double kCell = 10.0;
constexpr double kCorner = 5.0; // the radius of the rounded corners

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

AcDbObjectId Post(AcDbEntity* entity) {
    AcDbObjectId id;
    if (DL::postToDatabase(entity, true, id) != Acad::eOk) Fail("the drawing refused an entity");
    return id;
}

AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kE + x, kN + y, 0);
}

AcDbObjectIdArray DrawGrid() {
    AcDbObjectIdArray ids;
    const double size = kCells * kCell;
    for (int i = 1; i < kCells; ++i) {
        ids.append(Post(new AcDbLine(At(0, i * kCell), At(size, i * kCell))));
        ids.append(Post(new AcDbLine(At(i * kCell, 0), At(i * kCell, size))));
    }
    ids.append(Post(new AcDbLine(At(0, 0), At(size, 0))));
    ids.append(Post(new AcDbLine(At(size, 0), At(size, size - kCorner))));
    ids.append(Post(new AcDbArc(At(size - kCorner, size - kCorner), kCorner, 0.0, M_PI / 2)));
    ids.append(Post(new AcDbLine(At(size - kCorner, size), At(kCorner, size))));
    ids.append(Post(new AcDbArc(At(kCorner, size - kCorner), kCorner, M_PI / 2, M_PI)));
    ids.append(Post(new AcDbLine(At(0, size - kCorner), At(0, 0))));
    return ids;
}

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
    const AcDbObjectIdArray grid = DrawGrid();
    Clock::time_point start = Clock::now();
    AcDbObjectIdArray network;
    if (CBorderSearch::DefineBoundaryLines(grid, L"KV_DL_AREA_BORDERLING", 255, network) != 1)
        Fail("no network");
    const double networkSeconds = Seconds(start);
    start = Clock::now();
    std::vector<AcDbObjectIdArray> regions;
    std::vector<AcGePoint3dArray> polygons;
    CBorderSearch::SearchRegions(network, regions, polygons);
    const double regionSeconds = Seconds(start);
    std::printf("network lines: %d\n", network.length());
    std::printf("network: %.3f s\n", networkSeconds);
    std::printf("regions: %.3f s\n", regionSeconds);
    std::printf("region count: %zu\n", polygons.size());
    return polygons.size() == static_cast<size_t>(kCells * kCells) ? 0 : 1;
}
