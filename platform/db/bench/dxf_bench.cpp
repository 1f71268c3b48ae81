// Drawing file speed: writes and reads back a drawing of 1,000,000 lines and
// one of 100,000 mixed entities (polylines with arcs, texts, block
// references). Prints one figure a line as `name: value unit`.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}
void figure2(const char* name, double value, const char* unit) {
    std::printf("%s: %.2f %s\n", name, value, unit);
}

std::unique_ptr<AcDbDatabase> lines(int count) {
    std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
        double x = (i % 1000) * 1.25 + 0.1, y = (i / 1000) * 0.75 + 0.3;
        auto* l = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10.5, y + 3.25, 0));
        ms->appendAcDbEntity(l);
        l->close();
    }
    ms->close();
    return db;
}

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

// Saves the drawing, lets it go, and opens the file again.
void run(const char* prefix, std::unique_ptr<AcDbDatabase> db, int count, const std::string& dir,
         const char* unit) {
    std::string path = dir + "/" + prefix + ".dxf";
    std::wstring wpath(path.begin(), path.end());
    auto t0 = Clock::now();
    Acad::ErrorStatus es = acdbDxfOutDatabase(db.get(), wpath.c_str());
    auto t1 = Clock::now();
    if (es != Acad::eOk) {
        std::fprintf(stderr, "%s: save failed (%d)\n", prefix, es);
        std::exit(1);
    }
    double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    db.reset();
    AcDbDatabase back(false, true);
    auto t2 = Clock::now();
    es = acdbDxfInDatabase(&back, wpath.c_str());
    auto t3 = Clock::now();
    if (es != Acad::eOk) {
        std::fprintf(stderr, "%s: open failed (%d)\n", prefix, es);
        std::exit(1);
    }
    std::string name = std::string(prefix) + "_write_" + unit + "_per_s";
    figure(name.c_str(), count / seconds(t0, t1), (std::string(unit) + "/s").c_str());
    name = std::string(prefix) + "_read_" + unit + "_per_s";
    figure(name.c_str(), count / seconds(t2, t3), (std::string(unit) + "/s").c_str());
    name = std::string(prefix) + "_write_mb_per_s";
    figure2(name.c_str(), mb / seconds(t0, t1), "MB/s");
    name = std::string(prefix) + "_read_mb_per_s";
    figure2(name.c_str(), mb / seconds(t2, t3), "MB/s");
    name = std::string(prefix) + "_file_size";
    figure2(name.c_str(), mb, "MB");
    std::filesystem::remove(path);
}

} // namespace

int main() {
    char tmpl[] = "/tmp/dxfbenchXXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (dir == nullptr) return 1;
    run("dxf", lines(1000000), 1000000, dir, "lines");
    run("dxf_mixed", mixed(100000), 100000, dir, "entities");
    std::filesystem::remove_all(dir);
    return 0;
}
