// The schedules of a long road as their generators make their rows: the
// subgrade design table of a road with a stake, a ground point, a standard
// section and a slope result every 20 m, and the subgrade earthwork table of
// the same road from an allocation file (".ewh") of an item every 20 m and
// 200 operations. Each road is made at 10 km and at 20 km from files written
// into a project in a temporary folder; each figure is the best of seven
// runs. Rows per second, and how the cost per row grows from 10 to 20 km
// (1.00: linear).
#include "generators_bench.h"

#include "schedules/generators/subgradeewkgen.h"
#include "schedules/generators/subgradegen.h"

#include "roadstore/curprj.h"
#include "roadstore/hdrfile.h"

#include "base/codepage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using GenBenchClock = std::chrono::steady_clock;
constexpr double kGenBenchSpacing = 20.0;
constexpr int kGenBenchOperations = 200, kGenBenchRuns = 7;

[[noreturn]] void GenBenchFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The text in the ANSI code page, as the road's text files are kept.
void GenBenchWrite(const std::filesystem::path& path, const std::wstring& text) {
    std::ofstream out(path, std::ios::binary);
    out << platform::WideToAnsi(text);
    if (!out) GenBenchFail("an input file was not written");
}

std::wstring GenBenchNumber(double value) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.3f", value);
    return text;
}

// The subgrade design inputs of a road of that length in the folder: grade
// points every 500 m between 100 and 110 (±2 %, R 5000 at each), ground
// every 20 m, one lane 3.75 m at −2 % a side, a shoulder and a 1:1.5 slope
// a side in each slope result.
void GenBenchDesignFiles(const std::filesystem::path& folder, double length) {
    std::wstring design, ground, sections = L"VORL90&R1\r\n";
    for (double s = 0; s <= length; s += 500)
        design += GenBenchNumber(s) + L" " + GenBenchNumber(static_cast<int>(s / 500) % 2 == 0 ? 100 : 110) +
                  (s > 0 && s < length ? L" 5000\r\n" : L"\r\n");
    HDM::CHdrDataArray results;
    for (int i = 0; i * kGenBenchSpacing <= length; ++i) {
        const double stake = i * kGenBenchSpacing;
        ground += GenBenchNumber(stake) + L" " + GenBenchNumber(99 + 0.3 * (i % 7)) + L"\r\n";
        sections += L"K" + GenBenchNumber(stake) +
                    L"\r\nLeft\r\n1 3.75 -2 0 0 0 0 0\r\nRight\r\n1 3.75 -2 0 0 0 0 0\r\n";
        HDM::CHdrData result;
        result.m_nVersion = 900;
        result.m_dStake = stake;
        for (const double side : {-1.0, 1.0}) {
            HDM::CHdrUnit shoulder, slope;
            shoulder.m_slpData.m_nComType = HDM::CSlpData::kShoulder;
            shoulder.m_outline.Add(HDM::CDist_High(0.75 * side, -0.03));
            slope.m_slpData.m_nComType = HDM::CSlpData::kFree;
            slope.m_outline.Add(HDM::CDist_High(1.5 * (1 + i % 3) * side, -(1 + i % 3)));
            HDM::CHdrUnitArray& units = side < 0 ? result.m_leftUnits : result.m_rightUnits;
            units.Add(shoulder);
            units.Add(slope);
        }
        results.Add(result);
    }
    GenBenchWrite(folder / "R1.bgs", design);
    GenBenchWrite(folder / "R1.bgz", ground);
    GenBenchWrite(folder / "R1.hdm", sections);
    if (!HDM::WriteHdrFile(CString((folder / "R1.hdr").wstring().c_str()), results))
        GenBenchFail("the slope results were not written");
}

// The allocation file of a road of that length: items every 20 m, cut and
// fill by turns, and 200 operations spread along the road, each hauling one
// cut item into the fill item after it.
std::filesystem::path GenBenchAllocationFile(const std::filesystem::path& folder, double length) {
    std::wstring text = L"土方数据\r\n";
    const int items = static_cast<int>(length / kGenBenchSpacing);
    for (int i = 0; i < items; ++i)
        text += GenBenchNumber(i * kGenBenchSpacing) + L" " + GenBenchNumber((i + 1) * kGenBenchSpacing) +
                (i % 2 == 0 ? L" 400 60\r\n" : L" 20 300\r\n");
    text += L"断面数据\r\n操作\r\n";
    const int stride = std::max(1, items / kGenBenchOperations) / 2 * 2;
    for (int k = 0; k < kGenBenchOperations; ++k) {
        const double cut = (k * stride % items) * kGenBenchSpacing;
        text += L"(" + GenBenchNumber(cut) + L"~" + GenBenchNumber(cut + kGenBenchSpacing) + L") (" +
                GenBenchNumber(cut + kGenBenchSpacing) + L"~" + GenBenchNumber(cut + 2 * kGenBenchSpacing) +
                L") 0\r\n";
    }
    text += L"构造物\r\n";
    const std::filesystem::path path = folder / "R1.ewh";
    GenBenchWrite(path, text);
    return path;
}

struct GenBenchFigure {
    double ms = 1e30;
    int rows = 0;
    int steps = 0; // allocation steps (the earthwork table)
};

GenBenchFigure GenBenchSubgrade(const std::filesystem::path& folder, double length) {
    GenBenchDesignFiles(folder, length);
    CArray<double, double> stakes;
    for (int i = 0; i * kGenBenchSpacing <= length; ++i)
        stakes.Add(i * kGenBenchSpacing);
    GenBenchFigure figure;
    for (int run = 0; run < kGenBenchRuns; ++run) {
        CDrawSubgradeTable table(L"R1");
        table.m_strDesignFile = (folder / "R1.bgs").wstring().c_str();
        table.m_strGroundFile = (folder / "R1.bgz").wstring().c_str();
        table.m_strSectionFile = (folder / "R1.hdm").wstring().c_str();
        table.m_strSlopeFile = (folder / "R1.hdr").wstring().c_str();
        table.m_bCheckFileGet = false;
        table.m_bShowMsg = false;
        table.m_dTick = 0.46;
        table.SetStakeRange(0, length);
        table.SetStakeList(stakes);
        const GenBenchClock::time_point start = GenBenchClock::now();
        if (table.GetDataArr() != CDrawTable::Success) GenBenchFail("the subgrade design rows were not made");
        figure.ms = std::min(figure.ms,
                             std::chrono::duration<double, std::milli>(GenBenchClock::now() - start).count());
        figure.rows = table.GetDataCount();
        // The rows carry the profile (ground, design) and the slope columns.
        const LJSJB_STRUCT& row = table.m_arrRow[figure.rows / 2];
        if (row.m_text[1].IsEmpty() || row.m_text[5].IsEmpty())
            GenBenchFail("the subgrade design rows are empty");
    }
    return figure;
}

GenBenchFigure GenBenchSubgradeEwk(const std::filesystem::path& folder, double length) {
    const std::filesystem::path path = GenBenchAllocationFile(folder, length);
    GenBenchFigure figure;
    for (int run = 0; run < kGenBenchRuns; ++run) {
        CDrawSubgradeEwkTable table(L"R1", CDrawSubgradeEwkTable::AllocationFile);
        table.m_strFilePath = path.wstring().c_str();
        table.m_bShowMsg = false;
        const GenBenchClock::time_point start = GenBenchClock::now();
        if (table.GetDataArr() != CDrawTable::Success)
            GenBenchFail("the subgrade earthwork rows were not made");
        figure.ms = std::min(figure.ms,
                             std::chrono::duration<double, std::milli>(GenBenchClock::now() - start).count());
        figure.rows = table.GetDataCount();
        figure.steps = static_cast<int>(table.m_allocArr.GetSize());
        if (figure.steps == 0) GenBenchFail("the operations gave no allocation step");
    }
    return figure;
}

void GenBenchPrint(const char* name, const GenBenchFigure& half, const GenBenchFigure& whole) {
    std::printf("%s_rows_20km: %d rows\n", name, whole.rows);
    std::printf("%s_20km: %.1f ms\n", name, whole.ms);
    std::printf("%s_rows_per_second: %.0f rows/s\n", name, whole.rows / (whole.ms / 1000.0));
    std::printf("%s_cost_per_row_20km_over_10km: %.2f ratio\n", name,
                (whole.ms / whole.rows) / (half.ms / half.rows));
}

} // namespace

void BenchScheduleGenerators() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("schedules-bench-" + std::to_string(std::rand()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Prj.dlproj") << "<project/>";
    if (!DL::SetCurPrj((folder / "Prj.dlproj").wstring().c_str())) GenBenchFail("no project");
    const GenBenchFigure design10 = GenBenchSubgrade(folder, 10000),
                         design20 = GenBenchSubgrade(folder, 20000);
    const GenBenchFigure ewk10 = GenBenchSubgradeEwk(folder, 10000),
                         ewk20 = GenBenchSubgradeEwk(folder, 20000);
    GenBenchPrint("subgrade_design", design10, design20);
    GenBenchPrint("subgrade_earthwork", ewk10, ewk20);
    std::printf("subgrade_earthwork_steps_20km: %d steps\n", ewk20.steps);
    std::error_code removed;
    std::filesystem::remove_all(folder, removed);
}
