// Drawing-output speed: renders a drawing of 100,000 mixed entities (lines,
// polylines with arcs and widths, texts, block references) to SVG, and
// records the same drawing. Prints one figure a line as `name: value unit`.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/svg.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

std::unique_ptr<AcDbDatabase> mixed(int count) {
    std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForWrite);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(L"STAKE");
    AcDbObjectId block;
    bt->add(block, btr);
    bt->close();
    auto* c = new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 1), 0.5);
    btr->appendAcDbEntity(c);
    c->close();
    auto* l = new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0));
    btr->appendAcDbEntity(l);
    l->close();
    btr->close();

    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        double x = (i % 300) * 4.0, y = (i / 300) * 3.0;
        AcDbEntity* e = nullptr;
        switch (i % 4) {
        case 0:
            e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 3, y + 1, 0));
            break;
        case 1: {
            auto* pl = new AcDbPolyline;
            pl->addVertexAt(0, AcGePoint2d(x, y));
            pl->addVertexAt(1, AcGePoint2d(x + 2, y), 0.4);
            pl->addVertexAt(2, AcGePoint2d(x + 3, y + 2), 0, 0.1, 0.3);
            pl->addVertexAt(3, AcGePoint2d(x + 3.5, y + 2.5));
            e = pl;
            break;
        }
        case 2:
            e = new AcDbText(AcGePoint3d(x, y, 0), L"K1+250 桩号", AcDbObjectId(), 0.5, 0.2);
            break;
        default: {
            auto* ref = new AcDbBlockReference(AcGePoint3d(x, y, 0), block);
            ref->setRotation(0.3);
            e = ref;
            break;
        }
        }
        ms->appendAcDbEntity(e);
        e->close();
    }
    ms->close();
    return db;
}

} // namespace

int main() {
    const int count = 100000;
    auto db = mixed(count);

    auto t0 = Clock::now();
    std::string svg;
    acgiRenderSvgToString(db.get(), svg);
    auto t1 = Clock::now();
    std::printf("svg_render_entities_per_s: %.0f entities/s\n", count / seconds(t0, t1));
    std::printf("svg_render_MB_per_s: %.2f MB/s\n", svg.size() / 1e6 / seconds(t0, t1));

    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead);
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    auto t2 = Clock::now();
    AcGiRecordingDraw rec(db.get());
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        rec.drawEntity(e);
        e->close();
    }
    auto t3 = Clock::now();
    std::printf("record_entities_per_s: %.0f entities/s\n", count / seconds(t2, t3));
    return 0;
}
