// The ground tools at project scale (scripts/bench groundtools): a road of
// 1,000 stakes every 4 m sampled 7 times a side (14 samples a stake) from a
// terrain of 10^5 elevation points, and 10^4 point elevations of a road with
// ground sections every 20 m. Samples and points per second, and the time
// the terrain takes to triangulate.
#include "sectionwork/groundtools/dxttiqubghn.h"
#include "sectionwork/pointelev/elevcalutil.h"

#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/terrainaccess.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using GroundBenchClock = std::chrono::steady_clock;

// Large plan coordinates for the road's start. BenchTerrain subtracts them again, so elevations
// stay near 100 while the geometry is worked at full coordinate size.
constexpr double kBenchX0 = 500000, kBenchY0 = 3000000;
constexpr int kBenchStakes = 1000;
constexpr double kBenchStakeStep = 4;
constexpr int kBenchTerrainPoints = 100000;
constexpr int kBenchPoints = 10000;

[[noreturn]] void GroundBenchFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

double GroundBenchSeconds(GroundBenchClock::time_point since) {
    return std::chrono::duration<double>(GroundBenchClock::now() - since).count();
}

// A tilted plane: 100 at the road's start, 140 on the axis 4,000 m along, and 0.4 m higher 20 m to
// the left. The ground and design files written in main follow the same figures.
double BenchTerrain(double x, double y) {
    return 100 + 0.01 * (x - kBenchX0) + 0.02 * (y - kBenchY0);
}

// The axis runs due east, so positive y lies on its left. It is closed before the stake definition
// is written, because that call reaches the line through its id.
AcDbObjectId BenchRoad(double length) {
    KV::CreateLayer(L"AXIS", L"CONTINUOUS", 1, false);
    auto* line = new AcDbLine(AcGePoint3d(kBenchX0, kBenchY0, 0), AcGePoint3d(kBenchX0 + length, kBenchY0, 0));
    line->setLayer(L"AXIS");
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) GroundBenchFail("no road");
    line->close();
    if (!DL::WriteStakeDef(id, L"K", L"路", 0, length, 1, false)) GroundBenchFail("no stakes");
    return id;
}

// 10^5 points on a grid of 500 along the road by 200 across it, each a
// little off its node so that the triangulation has no ties.
void BenchTerrainPoints(double length) {
    KV::CreateLayer(L"PP-DX-PT", L"CONTINUOUS", 3, false);
    // 100,000 / 500 gives 200 rows. The grid reaches 20 m past both road ends and 50 m to either
    // side, so samples 20 m from the axis stay inside the terrain.
    const int along = 500, across = kBenchTerrainPoints / along;
    for (int i = 0; i < along; ++i) {
        for (int j = 0; j < across; ++j) {
            // The shifts are at most 0.06 m along and 0.04 m across, against node spacings of
            // about 8.1 m and 0.5 m, so no two points change places or coincide.
            const double x = kBenchX0 - 20 + (length + 40) * i / (along - 1) + 0.01 * (j % 7);
            const double y = kBenchY0 - 50 + 100.0 * j / (across - 1) + 0.01 * (i % 5);
            auto* point = new AcDbPoint(AcGePoint3d(x, y, BenchTerrain(x, y)));
            point->setLayer(L"PP-DX-PT");
            AcDbObjectId id;
            if (KV::Append(point, id) != Acad::eOk) GroundBenchFail("no point");
            point->close();
            // The elevation is also attached as a real number (group 1040) under the name that
            // main later passes to Init_Triangle.
            OxData(id).SetxData(L"ZRBG", 1040, BenchTerrain(x, y));
        }
    }
}

void GroundBenchWrite(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) GroundBenchFail("cannot write the bench's files");
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) GroundBenchFail("no drawing");
    const double length = kBenchStakes * kBenchStakeStep;
    const AcDbObjectId axis = BenchRoad(length);
    BenchTerrainPoints(length);

    CDxtTiQuBghn extraction;
    // The points already exist here, so this time covers Init_Triangle alone.
    const auto built = GroundBenchClock::now();
    extraction.m_nTinIndex = DL::Init_Triangle(L"ZRBG", L"PP-DX-PT");
    const double triangulation = GroundBenchSeconds(built);
    if (extraction.m_nTinIndex < 0) GroundBenchFail("no terrain");
    AcDbObjectIdArray ids;
    ids.append(axis);
    if (!extraction.m_road.Set(ids, false)) GroundBenchFail("no stake model");
    extraction.m_nWidthSource = 1;
    extraction.m_dLeftWidth = extraction.m_dRightWidth = 20;
    // Stakes run from 0 to 3,996, all within the road of 4,000 m.
    for (int i = 0; i < kBenchStakes; ++i)
        extraction.m_arrStakes.Add(i * kBenchStakeStep);
    // PrepareSamples belongs to the measured work; the samples are counted only after the clock is
    // read.
    const auto sampled = GroundBenchClock::now();
    extraction.PrepareSamples();
    if (extraction.Extract() != kBenchStakes) GroundBenchFail("stakes missing");
    const double sampling = GroundBenchSeconds(sampled);
    // The rate uses the samples actually present in the records, not an assumed 14,000.
    int samples = 0;
    for (const Bghn::OneHDMData& record : extraction.m_ground)
        samples += static_cast<int>(record.LeftArr.GetSize() + record.RightArr.GetSize());

    // The point elevations: files in a folder of their own.
    char folder[] = "/tmp/groundtools-bench-XXXXXX";
    // mkdtemp writes the final name into its argument, which is why the folder name is a writable
    // array.
    if (::mkdtemp(folder) == nullptr) GroundBenchFail("no folder");
    const std::string dir = folder;
    std::string ground;
    // Both ends are included, which makes 201 sections. At s = 2000 the centre is 120, with 120.4
    // at -20 and 119.6 at 20.
    for (int s = 0; s <= static_cast<int>(length); s += 20) {
        const double e = 100 + 0.01 * s;
        ground += std::to_string(s) + " " + std::to_string(e) + " -20 " + std::to_string(e + 0.4) + " -10 " +
                  std::to_string(e + 0.2) + " 10 " + std::to_string(e - 0.2) + " 20 " + std::to_string(e - 0.4) +
                  "\r\n";
    }
    GroundBenchWrite(dir + "/K.bghn", ground);
    GroundBenchWrite(dir + "/K.bgs", "0 100\r\n" + std::to_string(static_cast<int>(length)) + " 140\r\n");
    const std::string board = "1 7.5 -2 0 0 0 0 0\r\n";
    GroundBenchWrite(dir + "/K.hdm", "VORL90&K\r\nK0\r\nLeft\r\n" + board + "Right\r\n" + board + "K" +
                                         std::to_string(static_cast<int>(length)) + "\r\nLeft\r\n" + board +
                                         "Right\r\n" + board);
    CBrokenChain chain;
    CElevCalUtil util;
    util.m_strCrossGroundPath = CString((dir + "/K.bghn").c_str());
    util.m_strDesignElevPath = CString((dir + "/K.bgs").c_str());
    util.m_strSectionPath = CString((dir + "/K.hdm").c_str());
    util.m_pBC = &chain;
    // The stake model is borrowed from the extraction, which must outlive this use.
    util.m_pRoad = &extraction.m_road;
    // Both flags must come back and no others; natural or design elevations alone stop the run.
    if (util.ReadInputs() != (CElevCalUtil::kNaturalElev | CElevCalUtil::kDesignElev))
        GroundBenchFail("the point elevations' files do not read");
    CalPntArray points;
    // Offsets cycle from -16 to 16 in steps of 1 m, within the 20 m that the ground sections
    // reach.
    for (int i = 0; i < kBenchPoints; ++i)
        points.Add(CalPnt(length * i / kBenchPoints + 1.5, (i % 33) - 16.0));
    const auto calculated = GroundBenchClock::now();
    util.Calculate(points, CString());
    const double calculation = GroundBenchSeconds(calculated);
    // The files go first because rmdir removes only an empty folder.
    for (const char* name : {"/K.bghn", "/K.bgs", "/K.hdm"})
        std::remove((dir + name).c_str());
    ::rmdir(folder);

    std::printf("terrain_triangulation: %.3f s\n", triangulation);
    std::printf("extraction_samples_per_s: %.0f samples/s\n", samples / sampling);
    std::printf("point_elevations_per_s: %.0f points/s\n", kBenchPoints / calculation);
    acDocManager->closeAll();
    return 0;
}
