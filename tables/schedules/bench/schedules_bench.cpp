// A schedule as it regenerates: a 500 × 20 table at survey coordinates with
// a two-line text in every cell and 30 merged ranges, drawn into the
// recording world draw, exploded into host entities, and saved and reopened
// as DXF. Each figure is the best of five runs. Then the rows of the
// subgrade design and subgrade earthwork tables of a 20 km road
// (generators_bench.cpp). Prints one figure a line as "name: value unit".
#include "generators_bench.h"

#include "schedules/tableentity/tableentity.h"

#include "schedules/tablepub/tablepub.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ed/acdocman.h"
#include "gi/gidraw.h"
#include "rx/dynlinker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRows = 500, kColumns = 20, kMerges = 30, kRuns = 5;

// Errors go to stderr, so stdout holds nothing but figures.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

double Ms(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The table comes back open and outside any drawing; AddToModelSpace hands it over and closes it.
CTableEntity* MakeTable() {
    auto* table = new CTableEntity(kRows, kColumns);
    table->setPosition(AcGePoint3d(500000.0, 3000000.0, 0));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            wchar_t text[64];
            std::swprintf(text, 64, L"K%d+%03d\n%d.%03d", r / 10, (r * 20) % 1000, c, r);
            table->setTextString(r, c, text);
        }
    // The ranges start 16 rows apart and are 3 rows high, so none overlap. The last covers rows
    // 464 to 466 and columns 9 to 10, inside the 500 × 20 grid.
    for (int m = 0; m < kMerges; ++m)
        table->mergeCells(m * 16, m * 16 + 2, m % 10, m % 10 + 1);
    return table;
}

// Once appended, the entity belongs to the drawing and is closed here, so the caller must go on
// with the returned id and not with its pointer.
AcDbObjectId AddToModelSpace(AcDbDatabase* db, AcDbEntity* entity) {
    AcDbBlockTable* blocks = nullptr;
    if (db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) Fail("no block table");
    AcDbBlockTableRecord* space = nullptr;
    if (blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite) != Acad::eOk) Fail("no model space");
    blocks->close();
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, entity) != Acad::eOk) Fail("the drawing refused the table");
    space->close();
    entity->close();
    return id;
}

} // namespace

int main() {
    // Has to come before the first CTableEntity, whose class the module provides.
    if (!acrxLoadModule(L"schedules", false)) Fail("the table module did not load");
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) Fail("no working drawing");
    CTableEntity* table = MakeTable();
    const AcDbObjectId id = AddToModelSpace(db, table);
    // Large starting values let the first run set each best time.
    double draw = 1e9, explode = 1e9, dxf = 1e9, save = 1e9;
    size_t primitives = 0, pieces = 0;
    for (int run = 0; run < kRuns; ++run) {
        CTableEntity* opened = nullptr;
        if (acdbOpenObject(opened, id, AcDb::kForRead) != Acad::eOk) Fail("the table did not open");
        AcGiRecordingDraw recording(db);
        Clock::time_point t = Clock::now();
        opened->worldDraw(recording.worldDraw());
        draw = std::min(draw, Ms(t));
        primitives = recording.primitives().size();
        AcDbVoidPtrArray exploded;
        t = Clock::now();
        if (opened->explode(exploded) != Acad::eOk) Fail("the table did not explode");
        explode = std::min(explode, Ms(t));
        pieces = static_cast<size_t>(exploded.length());
        // The exploded pieces were never added to the drawing, so they have to be deleted here, or
        // each run would leave its set behind.
        TablePub::DeleteAcDbObjectPtrArray(exploded);
        // Closed before the drawing is written out below.
        opened->close();
        t = Clock::now();
        std::string text;
        if (acdbDxfWriteString(db, text) != Acad::eOk) Fail("the drawing did not save");
        // The clock isn't restarted after this, so the dxf figure covers both the save and the
        // reopening, while save covers the first part only.
        save = std::min(save, Ms(t));
        // Made without the default contents, which the DXF text is to bring, and without a
        // document.
        AcDbDatabase reopened(false, true);
        if (acdbDxfReadBuffer(&reopened, text.data(), text.size()) != Acad::eOk)
            Fail("the drawing did not read");
        dxf = std::min(dxf, Ms(t));
    }
    std::printf("draw_500x20: %.1f ms\n", draw);
    std::printf("explode_500x20: %.1f ms\n", explode);
    std::printf("dxf_save_reopen_500x20: %.1f ms\n", dxf);
    std::printf("dxf_save_500x20: %.1f ms\n", save);
    std::printf("primitives: %zu\n", primitives);
    std::printf("exploded_entities: %zu\n", pieces);
    // Needs the module and the drawing, so it runs before both are closed down.
    BenchScheduleGenerators();
    acDocManager->closeAll();
    acrxUnloadModule(L"schedules");
    return 0;
}
