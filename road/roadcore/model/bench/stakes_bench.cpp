// Road stake model figures on drawings at survey coordinates, roads drawn as
// zigzags of staked lines on "Axis" (every other line drawn backwards).
// Prints one figure a line as "name: value unit".
//
// First a road of 2,000 pieces built by its stake code, sampled every metre,
// and 10^5 conversions each way. Then each routine that should grow with the
// road or the drawing and no faster, at n and at 4n in one run, with its
// growth (the figure at 4n over the figure at n; 4 for a linear routine, 1
// for a per-query one):
// - `stakes_delsamezh_ms`: removing repeated stakes from the road's 1 m
//   samples (2,000 and 8,000 pieces);
// - `stakes_pqxzh_ms`: the curve main-point stakes of the road's pieces;
// - `stakes_road_model_ms`: one road's model from its stake code;
// - `stakes_every_model_ms`: every road's model from its stake code, in a
//   drawing of 100 and of 400 roads of 20 pieces;
// - `stakes_point_to_stake_us`, `stakes_stake_to_point_us`: one conversion
//   on a built model of 2,000 and of 8,000 pieces.
// Each time is the least of seven rounds of repeated calls (Best).
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"

#include "roadcore/frame/dbbasics.h"

#include "roadstore/dltools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "mfc/collections.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kE = 500000.0, kN = 3000000.0;
constexpr int kPieces = 2000;
constexpr int kConversions = 100000;
constexpr int kRoadPieces = 20; // of each road of the drawing of many roads
constexpr int kRoads = 100;
constexpr double kRoadSpacing = 50; // between the roads of that drawing, north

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

// A new drawing, current, with the centre-line layer.
void NewDrawing() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) Fail("no layer table");
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Axis");
    layers->add(layer);
    layer->close();
    layers->close();
}

void CloseDrawing() {
    if (acDocManager->closeDocument(acDocManager->curDocument()) != Acad::eOk) Fail("the drawing did not close");
}

// A road of the stake code: a zigzag of lines eastwards from (kE, north),
// staked from 0; its length.
double DrawRoad(const wchar_t* code, int pieces, double north) {
    double stake = 0;
    for (int i = 0; i < pieces; ++i) {
        AcGePoint3d a(kE + 10.0 * i, north + (i % 2 ? 3.0 : 0.0), 0),
            b(kE + 10.0 * (i + 1), north + (i % 2 ? 0.0 : 3.0), 0);
        const double length = a.distanceTo(b);
        auto* line = i % 2 ? new AcDbLine(b, a) : new AcDbLine(a, b);
        line->setLayer(L"Axis");
        AcDbObjectId id;
        if (DL::postToDatabase(line, true, id) != Acad::eOk) Fail("the drawing refused a line");
        if (!DL::WriteStakeDef(id, code, L"主线", stake, stake + length, 0, false)) Fail("no record");
        stake += length;
    }
    return stake;
}

// The time of one call of `run`, in seconds: the calls are repeated for at
// least kRunSeconds a round, and the round with the least time a call of
// kRounds counts (the first calls may make what later ones find kept: the
// drawing's index of its records, the model's look-ups).
constexpr double kRunSeconds = 0.05;
constexpr int kRounds = 7;
double Best(const std::function<void()>& run) {
    double best = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto a = Clock::now();
        int calls = 0;
        double s = 0;
        do {
            run();
            ++calls;
            s = std::chrono::duration<double>(Clock::now() - a).count();
        } while (s < kRunSeconds);
        if (round == 0 || s / calls < best) best = s / calls;
    }
    return best;
}

// What one road of `pieces` pieces measures.
struct RoadFigures {
    double delSameZh = 0, pqxZh = 0, model = 0; // seconds
    double pointToStake = 0, stakeToPoint = 0;  // seconds a query
};

RoadFigures MeasureRoad(int pieces) {
    NewDrawing();
    const double length = DrawRoad(L"K", pieces, kN);
    RoadFigures f;
    CRoadStake model;
    f.model = Best([&] {
        model = CRoadStake(CString(L"K"), false);
        if (!model.InitStatus() || model.m_arrPiece.GetSize() != pieces) Fail("the road did not build");
    });

    CArray<double, double> samples, angles;
    AcGePoint3dArray points;
    if (!model.GetZhArr_AngArr(1.0, samples, angles, points) || samples.GetSize() < static_cast<INT_PTR>(length))
        Fail("sampling failed");
    f.delSameZh = Best([&] {
        CArray<double, double> stakes;
        stakes.Copy(samples);
        CRoadStake::DelSameZh(stakes, DL::kStakeTol);
        if (samples.GetSize() - stakes.GetSize() > 1) Fail("the samples lost more than a repeated end");
    });
    f.pqxZh = Best([&] {
        CArray<double, double> stakes;
        CRoadStake::GetPQXZhArr(model.m_arrAxisId, stakes);
        if (stakes.GetSize() != pieces + 1) Fail("a piece end is missing from the main points");
    });

    std::mt19937 random(11);
    std::uniform_real_distribution<double> along(0, length);
    std::uniform_real_distribution<double> east(kE, kE + 10.0 * pieces), north(kN - 5, kN + 8);
    std::vector<double> stakes(kConversions);
    std::vector<AcGePoint3d> near(kConversions);
    for (int i = 0; i < kConversions; ++i) {
        stakes[i] = along(random);
        near[i] = AcGePoint3d(east(random), north(random), 0);
    }
    f.stakeToPoint = Best([&] {
        int done = 0;
        for (double stake : stakes) {
            AcGePoint3d p;
            AcDbObjectId piece;
            done += model.Zh_GetPt(stake, p, piece);
        }
        if (done != kConversions) Fail("a stake did not convert");
    }) / kConversions;
    f.pointToStake = Best([&] {
        int done = 0;
        for (const AcGePoint3d& p : near) {
            double stake = 0;
            done += model.Pt_GetZh(p, stake);
        }
        if (done != kConversions) Fail("a point did not convert");
    }) / kConversions;
    CloseDrawing();
    return f;
}

// Building every road's model once in a drawing of `roads` roads.
double MeasureEveryModel(int roads) {
    NewDrawing();
    std::vector<CString> codes;
    for (int r = 0; r < roads; ++r) {
        CString code;
        code.Format(L"R%d", r);
        DrawRoad(code.GetString(), kRoadPieces, kN + kRoadSpacing * r);
        codes.push_back(code);
    }
    const double seconds = Best([&] {
        for (const CString& code : codes) {
            CRoadStake model(code, false);
            if (!model.InitStatus() || model.m_arrPiece.GetSize() != kRoadPieces) Fail("a road did not build");
        }
    });
    CloseDrawing();
    return seconds;
}

void Growth(const char* name, double atN, double at4n, double scale, const char* unit) {
    std::printf("%s_n: %.3f %s\n", name, atN * scale, unit);
    std::printf("%s_4n: %.3f %s\n", name, at4n * scale, unit);
    std::printf("%s_growth: %.2f x\n", name, at4n / atN);
}

// The first figures: one road of kPieces.
void MeasureRates() {
    NewDrawing();
    const double length = DrawRoad(L"K", kPieces, kN);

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
    CloseDrawing();
}

} // namespace

int main() {
    MeasureRates();
    const RoadFigures n = MeasureRoad(kPieces), n4 = MeasureRoad(4 * kPieces);
    Growth("stakes_delsamezh_ms", n.delSameZh, n4.delSameZh, 1e3, "ms");
    Growth("stakes_pqxzh_ms", n.pqxZh, n4.pqxZh, 1e3, "ms");
    Growth("stakes_road_model_ms", n.model, n4.model, 1e3, "ms");
    const double every = MeasureEveryModel(kRoads), every4 = MeasureEveryModel(4 * kRoads);
    Growth("stakes_every_model_ms", every, every4, 1e3, "ms");
    Growth("stakes_point_to_stake_us", n.pointToStake, n4.pointToStake, 1e6, "us");
    Growth("stakes_stake_to_point_us", n.stakeToPoint, n4.stakeToPoint, 1e6, "us");
    acDocManager->closeAll();
    return 0;
}
