// Plan work amount figures on a drawing at survey coordinates: a 5 km road
// of 400 staked centre-line pieces with 4,000 kerb lines on the three kerb
// layers (a quarter of them arcs), searched along the centre line, measured
// in 20 stake ranges and collected by radius. Each step is also run on half
// the kerb lines: the ratio of the two times shows how the cost grows (2 is
// linear). Prints one figure a line as "name: value unit".
#include "routeplan/workamount/workamount.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/stakedef.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kE = 500000.0, kN = 3000000.0;
constexpr int kPieces = 400;
constexpr double kPieceLength = 12.5;
constexpr int kKerbLines = 4000;
constexpr int kRanges = 20;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
    entity->setLayer(layer);
    AcDbObjectId id;
    if (DL::postToDatabase(entity, true, id) != Acad::eOk) Fail("the drawing refused an entity");
    return id;
}

void Layers() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) Fail("no layer table");
    for (const wchar_t* name : {L"AXIS", L"XROAD", L"ROAD", L"ROAD-1"}) {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        layers->add(layer);
        layer->close();
    }
    layers->close();
}

// The centre line eastwards, staked from 0; its first piece.
AcDbObjectId DrawRoad() {
    AcDbObjectId first;
    for (int i = 0; i < kPieces; ++i) {
        const AcGePoint3d a(kE + kPieceLength * i, kN, 0), b(kE + kPieceLength * (i + 1), kN, 0);
        const AcDbObjectId id = Post(new AcDbLine(a, b), L"AXIS");
        if (!DL::WriteStakeDef(id, L"K", L"主线", kPieceLength * i, kPieceLength * (i + 1), 1, false))
            Fail("no stake record");
        if (i == 0) first = id;
    }
    return first;
}

// Kerb lines in four rows along the road, every fourth one a shallow arc.
void DrawKerbs(int count) {
    const double offsets[] = {7.5, -7.5, 12, -3};
    const wchar_t* layers[] = {L"ROAD", L"ROAD", L"XROAD", L"ROAD-1"};
    const int perRow = count / 4;
    const double step = kPieces * kPieceLength / perRow;
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; i < perRow; ++i) {
            const double x = kE + step * i, y = kN + offsets[row];
            if (i % 4 == 3) {
                // An arc of radius 300 whose chord spans most of the step.
                const double radius = 300, half = std::asin(0.45 * step / radius);
                const AcGePoint3d centre(x + step / 2, y - radius * std::cos(half), 0);
                Post(new AcDbArc(centre, radius, ge::kPi / 2 - half, ge::kPi / 2 + half), layers[row]);
            } else {
                Post(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + step * 0.9, y, 0)), layers[row]);
            }
        }
    }
}

struct Times {
    double search = 0, ranges = 0, radii = 0;
};

Times Run(int kerbs) {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
    Layers();
    const AcDbObjectId centre = DrawRoad();
    DrawKerbs(kerbs);
    CCalcPMWorkAmount calc;
    calc.SetCalcType(3);
    calc.SetCenterLine(centre);
    calc.SetRoadWidth(15, 15);
    std::vector<StakeSeg> ranges;
    const double length = kPieces * kPieceLength;
    for (int i = 0; i < kRanges; ++i)
        ranges.emplace_back(length * i / kRanges, length * (i + 1) / kRanges);
    calc.SetStakeRanges(ranges);

    Times t;
    auto a = Clock::now();
    if (!calc.SearchRoadEdges()) Fail("the search failed");
    auto b = Clock::now();
    t.search = std::chrono::duration<double>(b - a).count();
    const int found =
        calc.m_arrFlatKerbIds.length() + calc.m_arrRoadKerbIds.length() + calc.m_arrSepKerbIds.length();
    if (found != kerbs) Fail("not every kerb line was found");

    a = Clock::now();
    for (const StakeSeg& range : ranges) {
        for (const AcDbObjectIdArray* ids :
             {&calc.m_arrFlatKerbIds, &calc.m_arrRoadKerbIds, &calc.m_arrSepKerbIds}) {
            double straight = 0, curved = 0;
            calc.CalcEdgeLength(*ids, straight, curved, &range);
        }
    }
    b = Clock::now();
    t.ranges = std::chrono::duration<double>(b - a).count();

    a = Clock::now();
    CArray<double, double> radii;
    calc.CollectArcRadii(radii);
    b = Clock::now();
    t.radii = std::chrono::duration<double>(b - a).count();
    if (radii.GetSize() != 1) Fail("the radius was not collected");
    calc.ClearHighlight();
    acDocManager->closeAll();
    return t;
}

} // namespace

int main() {
    Times full = Run(kKerbLines), half = Run(kKerbLines / 2);
    for (int i = 0; i < 2; ++i) {
        const Times again = Run(kKerbLines);
        full.search = std::min(full.search, again.search);
        full.ranges = std::min(full.ranges, again.ranges);
        full.radii = std::min(full.radii, again.radii);
    }
    std::printf("search_lines_per_s: %.0f lines/s\n", kKerbLines / full.search);
    std::printf("ranges_lines_per_s: %.0f lines/s\n", kKerbLines / full.ranges);
    std::printf("radii_lines_per_s: %.0f lines/s\n", kKerbLines / full.radii);
    std::printf("search_growth: %.2f x\n", full.search / half.search);
    std::printf("ranges_growth: %.2f x\n", full.ranges / half.ranges);
    std::printf("radii_growth: %.2f x\n", full.radii / half.radii);
    return 0;
}
