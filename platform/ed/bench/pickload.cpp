// The pick benchmark's workload (pickload.h).
#include "pickload.h"

#include "db/dbents.h"
#include "db/dbhatch.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/ssget.h"

#include <chrono>
#include <cmath>

namespace selectionbench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kX = 500000, kY = 3000000;

// The drawing's extents, for the picks' points.
double gLeft = kX, gBottom = kY, gWidth = 0;

// Hands back model space open for write: the caller has to close it before the drawing is shown
// and picked.
AcDbBlockTableRecord* freshModelSpace() {
    acDocManager->closeAll();
    acDocManager->appContextNewDocument(nullptr);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite);
    return ms;
}

// Notes the width as well, because Picks spreads its points over it; a drawing must therefore be
// shown before it is picked.
void show(double width, double height) {
    gWidth = width;
    AcDbViewTableRecord view;
    view.setCenterPoint(AcGePoint2d(gLeft + width / 2, gBottom + height / 2));
    view.setHeight(height);
    view.setViewDirection(AcGeVector3d::kZAxis);
    acedSetCurrentView(&view, nullptr);
}

} // namespace

void LineDrawing(int n) {
    AcDbBlockTableRecord* ms = freshModelSpace();
    // Rounded up so that the grid holds all n: 100,000 gives 317 columns (316.2 rounded up), and
    // the last row stays partly empty.
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    AcDbObjectIdArray up;
    for (int i = 0; i < n; ++i) {
        const double x = kX + (i % side) * 10.0, y = kY + (i / side) * 10.0;
        auto* line = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 6.5, y + 3.25, 0));
        AcDbObjectId id;
        ms->appendAcDbEntity(id, line);
        line->close();
        if (i % 10 == 0) up.append(id);
    }
    // Model space must still be open here: the last argument has its draw-order table made when
    // there is none. One moveToTop call takes the whole list.
    AcDbSortentsTable* order = nullptr;
    if (acdbGetSortentsTable(ms, order, AcDb::kForWrite, true) == Acad::eOk) {
        order->moveToTop(up);
        order->close();
    }
    ms->close();
    show(side * 10.0, side * 10.0);
}

void FillDrawing(int n) {
    AcDbBlockTableRecord* ms = freshModelSpace();
    const int side = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int i = 0; i < n; ++i) {
        const double x = kX + i % side, y = kY + i / side;
        AcGePoint2dArray square;
        square.append(AcGePoint2d(x, y));
        square.append(AcGePoint2d(x + 1, y));
        square.append(AcGePoint2d(x + 1, y + 1));
        square.append(AcGePoint2d(x, y + 1));
        auto* tile = new AcDbHatch;
        tile->setPattern(AcDbHatch::kPreDefined, L"SOLID");
        tile->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, square, AcGeDoubleArray());
        ms->appendAcDbEntity(tile);
        tile->close();
    }
    // The line runs through the middle of its row. For 3,600 tiles the side is 60, so rows 0, 4
    // and on to 56 get 15 lines.
    for (int row = 0; row < side; row += 4) {
        auto* line = new AcDbLine(AcGePoint3d(kX, kY + row + 0.5, 0), AcGePoint3d(kX + side, kY + row + 0.5, 0));
        ms->appendAcDbEntity(line);
        line->close();
    }
    ms->close();
    // The pick box (PICKBOX 3 over the view's height / 768) as wide as the
    // drawing: every tile lies under it.
    show(side, side * 768.0 / 3);
}

double Picks(int count, bool nearest, int& found) {
    found = 0;
    ads_name all = {0, 0};
    // The set for the nearest search is built before the clock starts, and freed after it stops,
    // so the figure covers the searches alone.
    if (nearest && acedSSGet(L"X", nullptr, nullptr, nullptr, all) != RTNORM) return 0;
    const auto t0 = Clock::now();
    for (int k = 0; k < count; ++k) {
        // Keeping the fraction of growing multiples scatters the points repeatably: k = 0 gives
        // (0.1, 0.2) and k = 1 about (0.718, 0.955). Both are scaled by gWidth, as the grids are
        // square.
        const double fx = std::fmod(0.1 + k * 0.6180339887, 1.0), fy = std::fmod(0.2 + k * 0.7548776662, 1.0);
        const ads_point at = {gLeft + fx * gWidth, gBottom + fy * gWidth, 0};
        if (nearest) {
            ads_name ent;
            if (acedSSNearest(all, at, ent) == RTNORM) ++found;
            continue;
        }
        ads_name ss;
        if (acedSSGet(nullptr, at, nullptr, nullptr, ss) == RTNORM) {
            ++found;
            // Freed within the timed loop, so a pick's cost includes letting its set go.
            acedSSFree(ss);
        }
    }
    const auto t1 = Clock::now();
    if (nearest) acedSSFree(all);
    return std::chrono::duration<double>(t1 - t0).count() / count;
}

} // namespace selectionbench
