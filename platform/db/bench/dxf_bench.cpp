// Drawing file speed: writes and reads back a drawing of 1,000,000 lines and
// one of 100,000 mixed entities (polylines with arcs, texts, block
// references). Prints one figure a line as `name: value unit`. Where dxflib
// is installed, it reads the same file of lines and writes the same lines,
// and the suite's rates are also given as multiples of dxflib's in the same
// run (each rate the best of three rounds, taken in turns with dxflib's).
#include "dxfrates.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::unique_ptr<AcDbDatabase> mixed(int count) {
    std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
    AcDbObjectId block;
    {
        AcDbBlockTable* bt = nullptr;
        db->getBlockTable(bt, AcDb::kForWrite);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"MARK");
        bt->add(block, btr);
        bt->close();
        for (int i = 0; i < 4; ++i) {
            auto* l = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
            btr->appendAcDbEntity(l);
            l->close();
        }
        btr->close();
    }
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        double x = (i % 300) * 20.0, y = (i / 300) * 20.0;
        AcDbEntity* e = nullptr;
        switch (i % 3) {
        case 0: {
            auto* pl = new AcDbPolyline;
            for (unsigned k = 0; k < 6; ++k)
                pl->addVertexAt(k, AcGePoint2d(x + k * 2.5, y + (k % 2) * 1.5), k % 2 ? 0.41421356 : 0.0);
            e = pl;
            break;
        }
        case 1:
            e = new AcDbText(AcGePoint3d(x, y, 0), L"K12+345.678 道路", AcDbObjectId(), 2.5, 0.3);
            break;
        default:
            e = new AcDbBlockReference(AcGePoint3d(x, y, 0), block);
            static_cast<AcDbBlockReference*>(e)->setRotation(0.7);
            break;
        }
        ms->appendAcDbEntity(e);
        e->close();
    }
    ms->close();
    return db;
}

} // namespace

int main() {
    char tmpl[] = "/tmp/dxfbenchXXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (dir == nullptr) return 1;
    dxfbench::CompareLines(dir, 1000000, "dxf");
    std::unique_ptr<AcDbDatabase> db = mixed(100000);
    dxfbench::Print("dxf_mixed", dxfbench::Run(db.get(), 100000, std::string(dir) + "/mixed.dxf", 1, nullptr), 100000,
                    "entities");
    std::filesystem::remove_all(dir);
    return 0;
}
