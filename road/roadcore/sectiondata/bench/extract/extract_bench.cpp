// Cross-section extraction figures on a drawing at survey coordinates: a
// straight road of 2 km with 200 carriageway edge lines (20 m pieces on both
// sides), the edges searched and the section taken every 5 m; and the
// elevations at 10^3 places among 10^4 tagged elevation points. Prints one
// figure a line as "name: value unit".
#include "roadcore/sectiondata/terrainaccess.h"
#include "roadcore/sectiondata/transectionextract.h"

#include "db/dbents.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/stakedef.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;
// The program builds its drawing in memory, times two operations on it and stops with exit code 1
// at the first failure. The axis line gets a stake record with the code K, and the extractor is
// constructed with that code, so the record must be written before it runs. The elevation points
// are added only after the extraction has been timed, which keeps them out of the first figure.
constexpr double kE = 500000.0, kN = 3000000.0;
constexpr double kLength = 2000;
constexpr double kPiece = 20;
constexpr double kStep = 5;

// Ends the process at once; callers rely on it not returning and use their pointers and ids
// without a further check.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

void Layer(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) Fail("no layer table");
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    // Once added, the record belongs to the table and is closed, not deleted. Both must be closed
    // before other code opens them.
    layers->add(layer);
    layer->close();
    layers->close();
}

// The layer has to exist already, as setLayer looks it up by name; main calls Layer first.
AcDbObjectId Post(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    auto* line = new AcDbLine(a, b);
    line->setLayer(layer);
    AcDbObjectId id;
    if (DL::postToDatabase(line, true, id) != Acad::eOk) Fail("the drawing refused a line");
    return id;
}

// A 100 by 100 grid of elevation points 20 m apart, each tagged with its
// natural and design elevation.
void ElevationPoints(AcDbDatabase* db, const wchar_t* layer) {
    // Extended data is accepted only under registered application names, so both are registered
    // before the first setXData.
    for (const wchar_t* app : {L"ZRBG", L"SJBG"})
        acdbRegApp(app, db);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            // A sloping plane, so elevations differ from place to place: i = 50, j = 50 gives
            // 11.5, and a design elevation of 12.5.
            const double z = 10 + 0.01 * i + 0.02 * j;
            auto* point = new AcDbPoint(AcGePoint3d(kE + 20 * i, kN + 20 * j, z));
            point->setLayer(layer);
            // Each 1001 opens an application's group and the 1040 after it holds its real number;
            // the 0 ends the list. setXData copies the chain, so it is released here.
            resbuf* tags = acutBuildList(1001, L"ZRBG", 1040, z, 1001, L"SJBG", 1040, z + 1, 0);
            point->setXData(tags);
            acutRelRb(tags);
            AcDbObjectId id;
            if (DL::postToDatabase(point, true, id) != Acad::eOk) Fail("the drawing refused a point");
        }
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
    // Taken after the new document is made, so that it is that document's database.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    Layer(db, L"Axis");
    Layer(db, L"Road");
    const AcDbObjectId axis = Post(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + kLength, kN, 0), L"Axis");
    if (!DL::WriteStakeDef(axis, L"K", L"主线", 0, kLength, 1, false)) Fail("no record");
    // 100 pieces on each side; the last starts at 1980 and ends with the axis at 2000.
    for (double x = 0; x < kLength; x += kPiece)
        for (double y : {7.5, -7.5})
            Post(AcGePoint3d(kE + x, kN + y, 0), AcGePoint3d(kE + x + kPiece, kN + y, 0), L"Road");

    CArray<double, double> stakes;
    // The end stake is included: 2000 / 5 + 1 = 401 stakes. The step is a whole number, so the sum
    // reaches 2000 exactly.
    for (double s = 0; s <= kLength; s += kStep)
        stakes.Add(s);
    const auto t0 = Clock::now();
    // The extractor's construction is inside the timed span and counts in the figure.
    CTransectionExtract extract(L"K");
    HDM::CSesDataArray sections;
    if (!extract.ExtractStakeList(stakes, sections, false, false)) Fail("the extraction failed");
    const auto t1 = Clock::now();
    // Checked after the clock has stopped; a shorter result would make the rate look better than
    // it is.
    if (sections.GetSize() != stakes.GetSize()) Fail("a section is missing");
    std::printf("extract_stakes_per_s: %.0f stakes/s\n",
                stakes.GetSize() / std::chrono::duration<double>(t1 - t0).count());
    std::fflush(stdout);

    Layer(db, L"GCD");
    ElevationPoints(db, L"GCD");
    // A fixed seed gives the same query places on each run with the same C library.
    std::srand(7);
    constexpr int kQueries = 1000;
    const auto t2 = Clock::now();
    for (int q = 0; q < kQueries; ++q) {
        // The grid spans 99 * 20 = 1980 m each way, so every query falls within it. The product is
        // formed in double before the division, so nothing is lost to integer arithmetic.
        double point[3] = {kE + 1980.0 * std::rand() / RAND_MAX, kN + 1980.0 * std::rand() / RAND_MAX, 0};
        double design = 0, natural = 0;
        if (!Dtm::p_ptbg(point, L"ALL", L"GCD", design, natural)) Fail("no elevation");
    }
    const auto t3 = Clock::now();
    std::printf("p_ptbg_queries_per_s: %.0f queries/s\n",
                kQueries / std::chrono::duration<double>(t3 - t2).count());
    return 0;
}
