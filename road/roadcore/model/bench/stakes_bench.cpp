// Road stake model figures on a drawing at survey coordinates: a road of
// 2,000 staked lines (every other one drawn backwards) built by its stake
// code, sampled every metre, and 10^5 conversions each way. Prints one
// figure a line as "name: value unit".
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"

#include "roadcore/frame/dbbasics.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "mfc/collections.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kE = 500000.0, kN = 3000000.0;
constexpr int kPieces = 2000;
constexpr int kConversions = 100000;

double PerSecond(double count, Clock::time_point a, Clock::time_point b) {
    return count / std::chrono::duration<double>(b - a).count();
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The road: a zigzag of lines eastwards, staked from 0; its length.
double DrawRoad() {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) Fail("no layer table");
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Axis");
    layers->add(layer);
    layer->close();
    layers->close();
    double stake = 0;
    for (int i = 0; i < kPieces; ++i) {
        AcGePoint3d a(kE + 10.0 * i, kN + (i % 2 ? 3.0 : 0.0), 0),
            b(kE + 10.0 * (i + 1), kN + (i % 2 ? 0.0 : 3.0), 0);
        const double length = a.distanceTo(b);
        auto* line = i % 2 ? new AcDbLine(b, a) : new AcDbLine(a, b);
        line->setLayer(L"Axis");
        AcDbObjectId id;
        if (DL::postToDatabase(line, true, id) != Acad::eOk) Fail("the drawing refused a line");
        if (!DL::WriteStakeDef(id, L"K", L"主线", stake, stake + length, 0, false)) Fail("no record");
        stake += length;
    }
    return stake;
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
    const double length = DrawRoad();

    auto t0 = Clock::now();
    CRoadStake model(CString(L"K"), false);
    auto t1 = Clock::now();
    if (!model.InitStatus() || model.m_arrPiece.GetSize() != kPieces) Fail("the road did not build");
    Figure("build_pieces_per_s", PerSecond(kPieces, t0, t1), "pieces/s");

    CArray<double, double> stakes, angles;
    AcGePoint3dArray points;
    t0 = Clock::now();
    const bool sampled = model.GetZhArr_AngArr(1.0, stakes, angles, points);
    t1 = Clock::now();
    if (!sampled || stakes.GetSize() < static_cast<INT_PTR>(length)) Fail("sampling failed");
    Figure("samples_per_s", PerSecond(static_cast<double>(stakes.GetSize()), t0, t1), "samples/s");

    std::mt19937 random(11);
    std::uniform_real_distribution<double> along(0, length);
    int done = 0;
    t0 = Clock::now();
    for (int i = 0; i < kConversions; ++i) {
        AcGePoint3d p;
        AcDbObjectId piece;
        done += model.Zh_GetPt(along(random), p, piece);
    }
    t1 = Clock::now();
    if (done != kConversions) Fail("a stake did not convert");
    Figure("stake_to_point_per_s", PerSecond(kConversions, t0, t1), "conversions/s");

    std::uniform_real_distribution<double> east(kE, kE + 10.0 * kPieces), north(kN - 5, kN + 8);
    done = 0;
    t0 = Clock::now();
    for (int i = 0; i < kConversions; ++i) {
        double stake = 0;
        done += model.Pt_GetZh(AcGePoint3d(east(random), north(random), 0), stake);
    }
    t1 = Clock::now();
    if (done != kConversions) Fail("a point did not convert");
    Figure("point_to_stake_per_s", PerSecond(kConversions, t0, t1), "conversions/s");
    acDocManager->closeAll();
    return 0;
}
