// The area selection benchmark's workload (selectionload.h).
#include "selectionload.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <chrono>
#include <cmath>

namespace selectionbench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kX = 500000, kY = 3000000;
constexpr double kSpacing = 10; // between entities; a window of 100 m takes about 100

} // namespace

void GridDrawing(int n) {
    acDocManager->closeAll();
    acDocManager->appContextNewDocument(nullptr);
    AcDbDatabase* db = acdbCurDwg();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    // Rounded up so that the grid holds all n: 25,000 gives 159 columns (158.1 rounded up).
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int i = 0; i < n; ++i) {
        const double x = kX + (i % side) * kSpacing, y = kY + (i / side) * kSpacing;
        AcDbEntity* e = nullptr;
        switch (i % 5) {
        case 0:
            e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 6.5, y + 3.25, 0));
            break;
        case 1: {
            auto* pl = new AcDbPolyline;
            // The bulge of 0.4 bends the first segment into an arc; the second one is straight.
            pl->addVertexAt(0, AcGePoint2d(x, y), 0.4);
            pl->addVertexAt(1, AcGePoint2d(x + 5, y + 1));
            pl->addVertexAt(2, AcGePoint2d(x + 6, y + 6));
            e = pl;
            break;
        }
        case 2:
            e = new AcDbArc(AcGePoint3d(x + 3, y + 3, 0), 3, 0.5, 2.5);
            break;
        case 3:
            e = new AcDbCircle(AcGePoint3d(x + 3, y + 3, 0), AcGeVector3d::kZAxis, 2.5);
            break;
        default:
            e = new AcDbText(AcGePoint3d(x, y, 0), L"K1+020", AcDbObjectId::kNull, 1.0, 0);
            break;
        }
        ms->appendAcDbEntity(e);
        e->close();
    }
    ms->close();
}

double Selections(int n, const wchar_t* mode, int count, double& taken) {
    // The room left for a window's lower left corner, so that its 100 units stay within the grid.
    // For n = 25,000 it is about 1581 - 100 = 1481; n has to be above 100 for it to be positive.
    const double span = std::sqrt(n) * kSpacing - 100;
    long total = 0;
    const auto t0 = Clock::now();
    for (int k = 0; k < count; ++k) {
        // Spread over the drawing without a pattern that lines up with the grid.
        const double fx = std::fmod(k * 0.6180339887, 1.0), fy = std::fmod(k * 0.7548776662, 1.0);
        // The small offsets move the first window, where both fractions are 0, off the grid
        // points. The second corner is built from the first, which is complete by then.
        ads_point a = {kX + fx * span + 0.37, kY + fy * span + 0.61, 0}, b = {a[0] + 100, a[1] + 100, 0};
        ads_name ss;
        // A selection that finds nothing adds no entities but still counts in both averages.
        if (acedSSGet(mode, a, b, nullptr, ss) == RTNORM) {
            std::int32_t len = 0;
            acedSSLength(ss, &len);
            total += len;
            acedSSFree(ss);
        }
    }
    const auto t1 = Clock::now();
    // The average is per selection asked for, so count must not be 0.
    taken = static_cast<double>(total) / count;
    return std::chrono::duration<double>(t1 - t0).count() / count;
}

} // namespace selectionbench
