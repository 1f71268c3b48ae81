// The grid earthwork at site scale (scripts/bench tfjs): p_tfjs on an area
// of 100 × 100 square cells of 10 m with mixed heights (uniform, one-corner,
// two-corner and saddle cells), at survey coordinates. Prints the seconds
// of the run and the cells per second. The road library's layer function is
// stood in by one that makes the zero lines' layer.
#include "drafting/layerslide.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/lisp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kTfjsX0 = 500000, kTfjsY0 = 3000000;
// The count is squared: 100 a side means 10,000 cells, 200 means 40,000.
int kTfjsCells = 100; // a side (the first argument when given)
constexpr double kTfjsStep = 10;
// Links the LISP name defined by acedDefun to the C++ function registered by acedRegFunc; both
// calls must use the same code.
constexpr short kMakeLayerCode = 7801;

// Ends the process with code 1, so a broken setup never prints a timing.
[[noreturn]] void TfjsFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// Answers T or nil to the LISP caller, depending on whether the layer was made.
int MakeLayerStandIn() {
    if (KV::CreateLayer(L"PP-TF-0L", L"CONTINUOUS", 1, true))
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

// The entity stays open afterwards, since callers still attach extended data to it; they close it
// themselves.
AcDbObjectId Append(AcDbBlockTableRecord* space, AcDbEntity* entity) {
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, entity) != Acad::eOk) TfjsFail("an entity was not added");
    return id;
}

// Takes over the chain and releases it. Its first item must be the 1001 application name, which is
// registered before the data is set. Data of other applications on the entity is kept, so one
// entity can be given several lists in turn.
void SetXData(AcDbEntity* entity, resbuf* data) {
    acdbRegApp(data->resval.rstring);
    entity->setXData(data);
    acutRelRb(data);
}

std::wstring Handle(AcDbObjectId id) {
    // Room for 16 hexadecimal digits and the terminator.
    wchar_t text[17] = {};
    id.handle().getIntoAsciiBuffer(text);
    return text;
}

// Natural ground 10, design a gentle wave about it: every kind of cell.
double Height(int i, int j) {
    // An offset from natural ground, positive for fill. At (0, 0) the sine is 0 and the result
    // 0.2; at (3, 0) it is 1.5 × sin 2.1 − 0.8, about 0.49. Every seventh column sits 1.0 lower
    // than the wave alone would put it, which adds sign changes between neighbours.
    return 1.5 * std::sin(0.7 * i) * std::cos(0.45 * j) + (i % 7 == 3 ? -0.8 : 0.2);
}

// The layer and the block come first because the points and markers refer to them; the points
// precede the markers, which store their handles.
void MakeArea(AcDbDatabase* db) {
    AcDbLayerTable* layers = nullptr;
    db->getLayerTable(layers, AcDb::kForWrite);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"PP-TF-PT");
    AcDbObjectId layerId;
    layers->add(layerId, layer);
    layer->close();
    layers->close();
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord();
    block->setName(L"JSCKD");
    AcDbObjectId blockId;
    table->add(blockId, block);
    block->close();
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    // There is one more point than cells along a side: 100 cells need 101 × 101 = 10,201 points.
    const int n = kTfjsCells + 1;
    std::vector<std::wstring> handles(static_cast<size_t>(n * n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            auto* point = new AcDbPoint(AcGePoint3d(kTfjsX0 + i * kTfjsStep, kTfjsY0 + j * kTfjsStep, 10));
            point->setLayer(L"PP-TF-PT");
            const AcDbObjectId id = Append(space, point);
            // The point's own z is the natural elevation, 10; the design elevation goes into the
            // "SJBG" data, 10.2 at the first point.
            SetXData(point, acutBuildList(1001, L"SJBG", 1002, L"{", 1040, 10 + Height(i, j), 1002, L"}", 0));
            SetXData(point, acutBuildList(1001, L"A1", 1070, 1, 1040, 1.0, 0));
            point->close();
            // Stored row by row: with n = 101, the point i = 2, j = 1 is at index 103.
            handles[static_cast<size_t>(j * n + i)] = Handle(id);
        }
    for (int j = 0; j < kTfjsCells; ++j)
        for (int i = 0; i < kTfjsCells; ++i) {
            const auto at = [&](int di, int dj) { return handles[static_cast<size_t>((j + dj) * n + i + di)]; };
            // A LISP list as text: the corner count, then the four handles in order round the
            // cell. The first cell takes indices 0, 1, 102 and 101; swapping the last two would
            // make the outline cross itself.
            const std::wstring list =
                L"(4 \"" + at(0, 0) + L"\" \"" + at(1, 0) + L"\" \"" + at(1, 1) + L"\" \"" + at(0, 1) + L"\")";
            // The marker stands at the cell's centre, half a step from its corners: 500005,
            // 3000005 for the first cell.
            auto* marker = new AcDbBlockReference(
                AcGePoint3d(kTfjsX0 + (i + 0.5) * kTfjsStep, kTfjsY0 + (j + 0.5) * kTfjsStep, 0), blockId);
            marker->setLayer(L"PP-TF-PT");
            Append(space, marker);
            SetXData(marker, acutBuildList(1001, L"A1", 1000, L"@", 0));
            SetXData(marker, acutBuildList(1001, L"JSCK", 1000, list.c_str(), 0));
            marker->close();
        }
    space->close();
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1, like any count below 1.
    if (argc > 1) kTfjsCells = std::max(1, std::atoi(argv[1]));
    platform::Interaction::Instance().Reset();
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) TfjsFail("no drawing");
    if (acedArxLoad(L"drafting") != RTNORM || acedArxLoad(L"cutfill") != RTNORM) TfjsFail("the modules did not load");
    if (acedDefun(L"DL_MakeLayer", kMakeLayerCode) != RTNORM || acedRegFunc(MakeLayerStandIn, kMakeLayerCode) != RTNORM)
        TfjsFail("the layer function was not defined");
    // Built before the clock starts, so that creating the entities is not part of the measured
    // time.
    MakeArea(acdbHostApplicationServices()->workingDatabase());
    std::wstring printed;
    // A monotonic clock, so adjustments of the system time do not distort the result.
    const auto start = std::chrono::steady_clock::now();
    if (!ed::CurrentDocumentLisp().Evaluate(L"(p_tfjs \"A1\" \"SJBG\")", &printed)) TfjsFail("p_tfjs failed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int cells = kTfjsCells * kTfjsCells;
    std::printf("p_tfjs: %d cells in %.3f s, %.0f cells/s\n", cells, seconds, cells / seconds);
    acDocManager->closeAll();
    return 0;
}
