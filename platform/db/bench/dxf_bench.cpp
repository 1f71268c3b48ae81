// Drawing file speed: writes and reads back a drawing of 1,000,000 lines and
// one of 100,000 mixed entities (polylines with arcs, texts, block
// references). Prints one figure a line as `name: value unit`. Where dxflib
// is installed, it reads the same file of lines and writes the same lines,
// and the suite's rates are also given as multiples of dxflib's in the same
// run (each rate the best of three rounds, taken in turns with dxflib's).
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#ifdef DXF_BENCH_DXFLIB
double DxflibReadSeconds(const std::string& path, long& lines);
double DxflibWriteSeconds(const std::string& path, int count);
#endif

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

struct Rates {
    double write = 0, read = 0, mb = 0;
};

// Saves the drawing and opens the file again, rounds times; the best rates.
Rates run(AcDbDatabase* db, int count, const std::string& path, int rounds,
          const std::function<void()>& between) {
    std::wstring wpath(path.begin(), path.end());
    Rates best;
    for (int round = 0; round < rounds; ++round) {
        auto t0 = Clock::now();
        Acad::ErrorStatus es = acdbDxfOutDatabase(db, wpath.c_str());
        auto t1 = Clock::now();
        if (es != Acad::eOk) {
            std::fprintf(stderr, "%s: save failed (%d)\n", path.c_str(), es);
            std::exit(1);
        }
        best.mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
        AcDbDatabase back(false, true);
        auto t2 = Clock::now();
        es = acdbDxfInDatabase(&back, wpath.c_str());
        auto t3 = Clock::now();
        if (es != Acad::eOk) {
            std::fprintf(stderr, "%s: open failed (%d)\n", path.c_str(), es);
            std::exit(1);
        }
        best.write = std::max(best.write, count / seconds(t0, t1));
        best.read = std::max(best.read, count / seconds(t2, t3));
        if (between) between();
    }
    return best;
}

void print(const char* prefix, const Rates& r, int count, const char* unit) {
    const std::string per = std::string(unit) + "/s";
    figure((std::string(prefix) + "_write_" + unit + "_per_s").c_str(), r.write, per.c_str());
    figure((std::string(prefix) + "_read_" + unit + "_per_s").c_str(), r.read, per.c_str());
    figure2((std::string(prefix) + "_write_mb_per_s").c_str(), r.mb * r.write / count, "MB/s");
    figure2((std::string(prefix) + "_read_mb_per_s").c_str(), r.mb * r.read / count, "MB/s");
    figure2((std::string(prefix) + "_file_size").c_str(), r.mb, "MB");
}

} // namespace

int main() {
    char tmpl[] = "/tmp/dxfbenchXXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (dir == nullptr) return 1;
    const std::string linesPath = std::string(dir) + "/dxf.dxf";
    constexpr int kLines = 1000000;
    double dxflibRead = 0, dxflibWrite = 0;
    std::function<void()> dxflib;
#ifdef DXF_BENCH_DXFLIB
    const std::string theirs = std::string(dir) + "/dxflib.dxf";
    dxflib = [&] {
        long seen = 0;
        double s = DxflibReadSeconds(linesPath, seen);
        if (seen != kLines) {
            std::fprintf(stderr, "dxflib read %ld lines of %d\n", seen, kLines);
            std::exit(1);
        }
        dxflibRead = std::max(dxflibRead, kLines / s);
        s = DxflibWriteSeconds(theirs, kLines);
        if (s <= 0) {
            std::fprintf(stderr, "dxflib could not write %s\n", theirs.c_str());
            std::exit(1);
        }
        dxflibWrite = std::max(dxflibWrite, kLines / s);
    };
#endif
    {
        std::unique_ptr<AcDbDatabase> db = lines(kLines);
        Rates r = run(db.get(), kLines, linesPath, dxflib ? 3 : 1, dxflib);
        print("dxf", r, kLines, "lines");
        if (dxflib) {
            figure("dxflib_write_lines_per_s", dxflibWrite, "lines/s");
            figure("dxflib_read_lines_per_s", dxflibRead, "lines/s");
            figure2("dxf_write_vs_dxflib", r.write / dxflibWrite, "x");
            figure2("dxf_read_vs_dxflib", r.read / dxflibRead, "x");
        }
    }
    std::unique_ptr<AcDbDatabase> db = mixed(100000);
    print("dxf_mixed", run(db.get(), 100000, std::string(dir) + "/mixed.dxf", 1, nullptr), 100000, "entities");
    std::filesystem::remove_all(dir);
    return 0;
}
