// The drawing at project scale: each piece of work at n and 4n in one run,
// with its time and the 4n/n ratio (4 is linear). Appending 10^4 and 4·10^4
// entities one call each through the three drawing helpers into a drawing
// of 10^5; erasing as many with one ERASE; 10^3 window and crossing
// selections in drawings of 2.5·10^4 and 10^5 entities; the curve table of a
// drawn road of 25 and 100 IPs (pqxb_list); laying out IP files of 100 and
// 400 IPs (qqq); the crossing stakes of roads of 500 and 2,000 pieces; point
// to stake and station to point on roads of 2,000 and 8,000 pieces; the
// stake list window with 2,500 and 10,000 stakes; and DXF of 10^6 lines
// written and read against dxflib in the same run. Each size is timed
// several times in each of three rounds over the parts (drawings that the
// work changes built afresh each time) and the least time printed after the
// last round; DXF is measured once, in the last. Prints one figure a line as
// "name: value unit".
#include "drawingbench.h"

#include "dxfrates.h"
#include "selectionload.h"

#include "roadcore/frame/dbbasics.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <unistd.h>

namespace drawingbench {

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

namespace {

// The least of each figure (and of each time of a pair) in the rounds so
// far, and whether this is the last round, which prints them.
std::map<std::string, double> gLeastOfRounds;
bool gLastRound = true;

double LeastOfRounds(const std::string& key, double value) {
    const auto [at, added] = gLeastOfRounds.emplace(key, value);
    if (!added) at->second = std::min(at->second, value);
    return at->second;
}

void Print(const std::string& name, double value, const char* unit, int decimals) {
    if (!gLastRound) return;
    std::printf("%s: %.*f %s\n", name.c_str(), decimals, value, unit);
    std::fflush(stdout);
}

} // namespace

void Figure(const std::string& name, double value, const char* unit, int decimals) {
    Print(name, LeastOfRounds(name, value), unit, decimals);
}

void Pair(const std::string& name, int n, double seconds, double seconds4n, const char* unit, double scale) {
    const std::string atN = name + " " + std::to_string(n), at4n = name + " " + std::to_string(4 * n);
    seconds = LeastOfRounds(atN, seconds);
    seconds4n = LeastOfRounds(at4n, seconds4n);
    Print(atN, seconds * scale, unit, 1);
    Print(at4n, seconds4n * scale, unit, 1);
    Print(name + " 4n/n", seconds4n / seconds, "ratio", 2);
}

namespace {

// Whether work timed `done` times, `seconds` in all, is timed again.
bool RunsAgain(int done, double seconds, int repeats) {
    return done < repeats || (seconds < kRepeatSeconds && done < kMostRepeats);
}

} // namespace

BestTimes Best(int n, const std::function<double(int count)>& run, int repeats) {
    BestTimes best;
    double seconds = 0;
    for (int k = 0; k == 0 || RunsAgain(k, seconds, repeats); ++k) {
        const double once = run(n), once4n = run(4 * n);
        best.n = k == 0 ? once : std::min(best.n, once);
        best.n4 = k == 0 ? once4n : std::min(best.n4, once4n);
        seconds += once4n;
    }
    return best;
}

double Least(const std::function<double()>& run, int repeats) {
    double least = 0, seconds = 0;
    for (int k = 0; k == 0 || RunsAgain(k, seconds, repeats); ++k) {
        const double once = run();
        least = k == 0 ? once : std::min(least, once);
        seconds += once;
    }
    return least;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

void NewDocument() {
    acDocManager->closeAll();
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) Fail("no drawing");
}

void Layer(const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    if (acdbCurDwg()->getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) Fail("no layer table");
    if (!layers->has(name)) {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        layers->add(layer);
        layer->close();
    }
    layers->close();
}

AcDbObjectId Post(AcDbEntity* entity) {
    AcDbObjectId id;
    if (DL::postToDatabase(entity, true, id) != Acad::eOk) Fail("the drawing refused an entity");
    return id;
}

namespace {

constexpr int kDrawing = 100000; // the entities a drawing holds before the work
constexpr int kAppended = 10000; // n of the appends and erases

// A fresh document of `count` lines in rows of 1,000, appended with one open
// of model space.
void LineDrawing(int count) {
    NewDocument();
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) Fail("no model space");
    for (int i = 0; i < count; ++i) {
        const double x = kEast + (i % 1000) * 1.25, y = kNorth + (i / 1000) * 0.75;
        auto* line = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10.5, y + 3.25, 0));
        ms->appendAcDbEntity(line);
        line->close();
    }
    ms->close();
}

// The i-th new line, on layer "NEW" above the drawing.
AcDbLine* NewLine(int i) {
    const double x = kEast + (i % 1000) * 1.25, y = kNorth + 1000 + (i / 1000) * 0.75;
    auto* line = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 10.5, y + 3.25, 0));
    line->setLayer(L"NEW");
    return line;
}

struct Helper {
    const char* name;
    // Appends and closes the entity; false when it was refused.
    bool (*append)(AcDbEntity* entity);
};

const Helper kHelpers[] = {
    {"DL::postToDatabase",
     [](AcDbEntity* e) {
         AcDbObjectId id;
         return DL::postToDatabase(e, true, id) == Acad::eOk;
     }},
    {"KV::Append",
     [](AcDbEntity* e) {
         AcDbObjectId id;
         return KV::Append(e, id) == Acad::eOk && e->close() == Acad::eOk;
     }},
    {"Tarvel::addToModelSpace",
     [](AcDbEntity* e) {
         AcDbObjectId id;
         return Tarvel::addToModelSpace(e, id) == Acad::eOk && e->close() == Acad::eOk;
     }},
};

// Seconds for `count` appends through the helper into a fresh drawing.
double AppendSeconds(const Helper& helper, int count) {
    LineDrawing(kDrawing);
    Layer(L"NEW");
    const auto t0 = Clock::now();
    for (int i = 0; i < count; ++i) {
        AcDbLine* line = NewLine(i);
        if (!helper.append(line)) Fail(std::string(helper.name) + " refused a line");
    }
    return Seconds(t0, Clock::now());
}

// Seconds of one ERASE of `count` lines appended to a drawing of 10^5, the
// lines selected by their layer first.
double EraseSeconds(int count) {
    LineDrawing(kDrawing);
    Layer(L"NEW");
    {
        AcDbBlockTableRecord* ms = nullptr;
        if (acdbOpenObject(ms, acdbCurDwg()->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
            Fail("no model space");
        for (int i = 0; i < count; ++i) {
            AcDbLine* line = NewLine(i);
            ms->appendAcDbEntity(line);
            line->close();
        }
        ms->close();
    }
    const modulekit::RbChain filter(acutBuildList(8, L"NEW", 0));
    ads_name set;
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) Fail("nothing to erase");
    std::int32_t selected = 0;
    acedSSLength(set, &selected);
    if (selected != count) Fail("the selection missed lines");
    const auto t0 = Clock::now();
    const int rc = acedCommand(RTSTR, L"_.ERASE", RTPICKS, set, RTSTR, L"", RTNONE);
    const double s = Seconds(t0, Clock::now());
    acedSSFree(set);
    if (rc != RTNORM) Fail("ERASE failed");
    std::int32_t left = 0;
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) == RTNORM) {
        acedSSLength(set, &left);
        acedSSFree(set);
    }
    if (left != 0) Fail("ERASE left lines");
    return s;
}

} // namespace

void Appends() {
    for (const Helper& helper : kHelpers) {
        const BestTimes t = Best(kAppended, [&](int count) { return AppendSeconds(helper, count); });
        const std::string name = std::string("append ") + helper.name;
        Pair(name, kAppended, t.n, t.n4, "ms", 1e3);
        Figure(name + " per entity " + std::to_string(4 * kAppended), t.n4 / (4 * kAppended) * 1e6, "us", 2);
    }
}

void Erases() {
    const BestTimes t = Best(kAppended, EraseSeconds);
    Pair("erase ERASE", kAppended, t.n, t.n4, "ms", 1e3);
}

void Selections() {
    const int sizes[2] = {25000, 100000};
    double window[2], crossing[2], taken[2];
    for (int i = 0; i < 2; ++i) {
        selectionbench::GridDrawing(sizes[i]);
        double first = 0;
        selectionbench::Selections(sizes[i], L"_W", 1, first); // indexes the drawing
        // A selection leaves the drawing as it was: the rounds share it. A
        // round's seconds are all its selections'; a figure is one selection's.
        constexpr int kRound = 1000;
        const auto least = [&](const wchar_t* mode, double& took) {
            return Least([&] { return selectionbench::Selections(sizes[i], mode, kRound, took) * kRound; }, 3) /
                   kRound;
        };
        window[i] = least(L"_W", taken[i]);
        double crossed = 0;
        crossing[i] = least(L"_C", crossed);
    }
    Pair("selection window", sizes[0], window[0], window[1], "us", 1e6);
    Figure("selection window " + std::to_string(sizes[1]) + " taken", taken[1], "entities", 0);
    Pair("selection crossing", sizes[0], crossing[0], crossing[1], "us", 1e6);
}

void DrawingFiles() {
    char folder[] = "/tmp/drawingbenchXXXXXX";
    if (mkdtemp(folder) == nullptr) Fail("no temporary folder");
    dxfbench::CompareLines(folder, 1000000, "dxf");
    std::filesystem::remove_all(folder);
}

} // namespace drawingbench

int main(int argc, char** argv) {
    using namespace drawingbench;
    platform::Interaction::Instance().Reset();
    // One part alone when named ("appends", "roads" ...), else all.
    const std::string only = argc > 1 ? argv[1] : "";
    const struct {
        const char* name;
        void (*run)();
    } parts[] = {{"appends", Appends},           {"erases", Erases},
                 {"selections", Selections},     {"curvetables", CurveTables},
                 {"layouts", LayOuts},           {"crossings", CrossingStakes},
                 {"conversions", Conversions},   {"stakelists", StakeLists},
                 {"dxf", DrawingFiles},             {"models", Models}};
    // DXF takes a minute and compares rates of the same run: once, in the last round.
    for (int round = 0; round < kRounds; ++round) {
        gLastRound = round == kRounds - 1;
        for (const auto& part : parts)
            if ((only.empty() || only == part.name) && (gLastRound || part.run != DrawingFiles)) part.run();
    }
    acDocManager->closeAll();
    return 0;
}
