// The drawing file benchmark's measurements (dxfrates.h).
#include "dxfrates.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#ifdef DXF_BENCH_DXFLIB
// Defined in the dxflib comparison source. The read gives its count through `lines`, or -1 on
// failure; the write returns -1 seconds when its file cannot be opened.
double DxflibReadSeconds(const std::string& path, long& lines);
double DxflibWriteSeconds(const std::string& path, int count);
#endif

namespace dxfbench {

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void Figure(const std::string& name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name.c_str(), value, unit);
}
void Figure2(const std::string& name, double value, const char* unit) {
    std::printf("%s: %.2f %s\n", name.c_str(), value, unit);
}

} // namespace

std::unique_ptr<AcDbDatabase> Lines(int count) {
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

Rates Run(AcDbDatabase* db, int count, const std::string& path, int rounds, const std::function<void()>& between) {
    // Each byte becomes one wide character, so the path has to be plain ASCII.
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
        // Each round reads into a new database. It is built before the clock starts and destroyed
        // at the end of the round, so neither counts towards the read time.
        AcDbDatabase back(false, true);
        auto t2 = Clock::now();
        es = acdbDxfInDatabase(&back, wpath.c_str());
        auto t3 = Clock::now();
        if (es != Acad::eOk) {
            std::fprintf(stderr, "%s: open failed (%d)\n", path.c_str(), es);
            std::exit(1);
        }
        // The best write and the best read are kept apart and may come from different rounds.
        best.write = std::max(best.write, count / Seconds(t0, t1));
        best.read = std::max(best.read, count / Seconds(t2, t3));
        if (between) between();
    }
    return best;
}

void Print(const char* prefix, const Rates& r, int count, const char* unit) {
    const std::string per = std::string(unit) + "/s";
    Figure(std::string(prefix) + "_write_" + unit + "_per_s", r.write, per.c_str());
    Figure(std::string(prefix) + "_read_" + unit + "_per_s", r.read, per.c_str());
    // Items a second divided by items gives whole files a second, and times the size gives MB/s: a
    // 100 MB file of 1,000,000 lines written at 2,000,000 lines/s makes 200 MB/s.
    Figure2(std::string(prefix) + "_write_mb_per_s", r.mb * r.write / count, "MB/s");
    Figure2(std::string(prefix) + "_read_mb_per_s", r.mb * r.read / count, "MB/s");
    Figure2(std::string(prefix) + "_file_size", r.mb, "MB");
}

Rates CompareLines(const std::string& folder, int count, const std::string& prefix) {
    const std::string linesPath = folder + "/dxf.dxf";
    double dxflibRead = 0, dxflibWrite = 0;
    // Stays empty where dxflib is not built in; its truth value then picks one round and leaves
    // out the comparison figures.
    std::function<void()> dxflib;
#ifdef DXF_BENCH_DXFLIB
    const std::string theirs = folder + "/dxflib.dxf";
    // Run calls this after its own save and open, so the file at linesPath is complete by then. A
    // failed read comes back as -1 lines and is caught by the same test as a wrong count.
    dxflib = [&] {
        long seen = 0;
        double s = DxflibReadSeconds(linesPath, seen);
        if (seen != count) {
            std::fprintf(stderr, "dxflib read %ld lines of %d\n", seen, count);
            std::exit(1);
        }
        dxflibRead = std::max(dxflibRead, count / s);
        s = DxflibWriteSeconds(theirs, count);
        if (s <= 0) {
            std::fprintf(stderr, "dxflib could not write %s\n", theirs.c_str());
            std::exit(1);
        }
        dxflibWrite = std::max(dxflibWrite, count / s);
    };
#endif
    std::unique_ptr<AcDbDatabase> db = Lines(count);
    const Rates r = Run(db.get(), count, linesPath, dxflib ? 3 : 1, dxflib);
    Print(prefix.c_str(), r, count, "lines");
    if (dxflib) {
        Figure("dxflib_write_lines_per_s", dxflibWrite, "lines/s");
        Figure("dxflib_read_lines_per_s", dxflibRead, "lines/s");
        // A ratio above 1 means the suite is the faster of the two.
        Figure2(prefix + "_write_vs_dxflib", r.write / dxflibWrite, "x");
        Figure2(prefix + "_read_vs_dxflib", r.read / dxflibRead, "x");
    }
    return r;
}

} // namespace dxfbench
