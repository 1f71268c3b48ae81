// The comparison figures of the drawing file benchmark: dxflib reading the
// very file the suite wrote (every LINE handed to a callback that counts it)
// and writing the same lines. Built into the benchmark only where dxflib is
// installed; never part of the database.
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

struct LineCounter : DL_CreationAdapter {
    long lines = 0;
    void addLine(const DL_LineData&) override { ++lines; }
};

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace

double DxflibReadSeconds(const std::string& path, long& lines) {
    LineCounter counter;
    DL_Dxf dxf;
    auto t0 = std::chrono::steady_clock::now();
    bool ok = dxf.in(path, &counter);
    double s = since(t0);
    lines = ok ? counter.lines : -1;
    return s;
}

// The lines of the suite's benchmark drawing, in the same places.
double DxflibWriteSeconds(const std::string& path, int count) {
    DL_Dxf dxf;
    auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
    if (!dw) return -1;
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionEntities();
    DL_Attributes attributes("0", 256, -1, "BYLAYER", 1.0);
    for (int i = 0; i < count; ++i) {
        double x = (i % 1000) * 1.25 + 0.1, y = (i / 1000) * 0.75 + 0.3;
        dxf.writeLine(*dw, DL_LineData(x, y, 0, x + 10.5, y + 3.25, 0), attributes);
    }
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
    return since(t0);
}
