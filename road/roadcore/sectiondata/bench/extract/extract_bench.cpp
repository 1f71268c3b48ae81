// Cross-section extraction figures on a drawing at survey coordinates: a
// straight road of 2 km with 200 carriageway edge lines (20 m pieces on both
// sides), the edges searched and the section taken every 5 m. Prints one
// figure a line as "name: value unit".
#include "roadcore/sectiondata/transectionextract.h"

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
constexpr double kE = 500000.0, kN = 3000000.0;
constexpr double kLength = 2000;
constexpr double kPiece = 20;
constexpr double kStep = 5;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

void Layer(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) Fail("no layer table");
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    layers->add(layer);
    layer->close();
    layers->close();
}

AcDbObjectId Post(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer) {
    auto* line = new AcDbLine(a, b);
    line->setLayer(layer);
    AcDbObjectId id;
    if (DL::postToDatabase(line, true, id) != Acad::eOk) Fail("the drawing refused a line");
    return id;
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    Layer(db, L"Axis");
    Layer(db, L"Road");
    const AcDbObjectId axis = Post(AcGePoint3d(kE, kN, 0), AcGePoint3d(kE + kLength, kN, 0), L"Axis");
    if (!DL::WriteStakeDef(axis, L"K", L"主线", 0, kLength, 1, false)) Fail("no record");
    for (double x = 0; x < kLength; x += kPiece)
        for (double y : {7.5, -7.5})
            Post(AcGePoint3d(kE + x, kN + y, 0), AcGePoint3d(kE + x + kPiece, kN + y, 0), L"Road");

    CArray<double, double> stakes;
    for (double s = 0; s <= kLength; s += kStep)
        stakes.Add(s);
    const auto t0 = Clock::now();
    CTransectionExtract extract(L"K");
    HDM::CSesDataArray sections;
    if (!extract.ExtractStakeList(stakes, sections, false, false)) Fail("the extraction failed");
    const auto t1 = Clock::now();
    if (sections.GetSize() != stakes.GetSize()) Fail("a section is missing");
    std::printf("extract_stakes_per_s: %.0f stakes/s\n",
                stakes.GetSize() / std::chrono::duration<double>(t1 - t0).count());
    return 0;
}
