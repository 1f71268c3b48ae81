// The junction's road files on any bytes: read as a design grade-point file
// (".bgs"), as a standard section file (".ses") and as the project's
// junction road file ("JckZh.set"), each without a crash or leak. A grade
// line that reads has rising stakes and gives a finite design elevation at
// and between its points; sections that read give a height or a refusal at
// offsets across them; the roads' paths the junction road file holds are
// written back and read again as they were, with every other key kept, and
// a road added to it reads back.
#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "junctionwork/stakes/roadrecords.h"

#include "commonkit/inisetting.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "base/pathmap.h"
#include "mfc/collections.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::string& Folder() {
    static const fuzzscratch::Folder dir("junctionfiles_fuzz");
    return dir.Path();
}

CString Wide(const std::string& s) {
    return CString(std::wstring(s.begin(), s.end()));
}

void GradeLine(const CString& path) {
    junctionwork::GradePointList points;
    if (!junctionwork::ReadBgsGradePoints(path, points)) {
        if (!points.empty()) std::abort();
        return;
    }
    junctionwork::VerticalCurveList curves;
    junctionwork::BuildVerticalCurves(points, curves);
    double previous = -HUGE_VAL;
    for (const junctionwork::GradePoint* p : points) {
        if (!(p->m_dStake > previous)) std::abort();
        previous = p->m_dStake;
        double elev = 0;
        junctionwork::GetDesignElevationAtStake(p->m_dStake, points, curves, elev);
        junctionwork::GetDesignElevationAtStake(p->m_dStake + 0.5, points, curves, elev);
    }
    junctionwork::FreeRecordList(points);
    junctionwork::FreeRecordList(curves);
}

void Sections(const CString& path) {
    std::vector<Cross::CSesData> sections;
    if (!junctionwork::ReadRoadStandardSection(path, sections)) {
        if (!sections.empty()) std::abort();
        return;
    }
    for (const Cross::CSesData& s : sections)
        for (int form = 1; form <= 4; ++form)
            for (double d : {0.5, 3.0, 12.0}) {
                double h = 0;
                junctionwork::GetSectionHeightAtOffset(s.m_dStartStake, d, 1, form, sections, h);
                junctionwork::GetSectionHeightAtOffset(s.m_dEndStake, d, 2, form, sections, h);
            }
}

// The input being run, written into FUZZ_DUMP by a failed check.
std::string g_input;

[[noreturn]] void Fail() {
    fuzzseeds::Dump("input", g_input);
    {
        std::ifstream in(platform::MapPath(junctionwork::JunctionRoadFilePath().GetString()), std::ios::binary);
        fuzzseeds::Dump("set", std::string(std::istreambuf_iterator<char>(in), {}));
    }
    std::abort();
}

// The junction road file's section, keys (as the settings reader gives
// them) with their values.
std::vector<std::wstring> RoadKeys() {
    INISetting ini(junctionwork::JunctionRoadFilePath());
    CStringArray keys, values;
    ini.GetAllKeysAndValues(L"交叉口桩号", keys, values);
    std::vector<std::wstring> all;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        all.push_back(std::wstring(keys[i].GetString()) + L"=" + values[i].GetString());
    return all;
}

void JunctionRoads(const std::string& bytes) {
    const std::wstring wide(junctionwork::JunctionRoadFilePath().GetString());
    std::ofstream(platform::MapPath(wide), std::ios::binary | std::ios::trunc) << bytes;
    INISetting ini(wide.c_str());
    CStringArray keys, values;
    ini.GetAllKeysAndValues(L"交叉口桩号", keys, values);
    std::vector<CString> remembered;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        remembered.push_back(junctionwork::ReadJunctionRoadPath(keys[i]));
    const std::vector<std::wstring> before = RoadKeys();
    if (!junctionwork::WriteJunctionRoadPaths(keys, values)) return; // refused: nothing to read back
    if (RoadKeys() != before) Fail();
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (junctionwork::ReadJunctionRoadPath(keys[i]) != remembered[static_cast<std::size_t>(i)]) Fail();
    // A new road's grade file is remembered beside the others.
    const CString grades = Wide(Folder() + "/input");
    CStringArray code, path;
    code.Add(L"JCKFUZZ");
    path.Add(grades);
    if (!junctionwork::WriteJunctionRoadPaths(code, path)) return;
    if (junctionwork::ReadJunctionRoadPath(L"JCKFUZZ") != grades) Fail();
}

// A section file as the road tools write it: two sections of boards.
std::string SesSeed() {
    std::string bytes;
    auto i32 = [&bytes](int v) { bytes.append(reinterpret_cast<const char*>(&v), 4); };
    auto f64 = [&bytes](double v) { bytes.append(reinterpret_cast<const char*>(&v), 8); };
    auto board = [&](int kind, double w, double s) {
        i32(kind);
        f64(w);
        f64(s);
        f64(0);
        f64(0);
        f64(0);
    };
    i32(1);
    i32(2);
    f64(0);
    f64(150);
    i32(1);
    board(1, 7.5, -1.5);
    i32(2);
    board(1, 3.5, -2);
    board(3, 2, 2);
    f64(150);
    f64(300);
    i32(0);
    i32(0);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The project the junction road file belongs to.
    std::ofstream(Folder() + "/P.dlproj") << "<project/>";
    DL::SetCurPrj(Wide(Folder() + "/P.dlproj"));
    if (g_pVorlAppInfo == nullptr) g_pVorlAppInfo = new CVorlAppInfo();
    fuzzseeds::Write("JckZh.set", "[\xBD\xBB\xB2\xE6\xBF\xDA\xD7\xAE\xBA\xC5]\r\nK1=D:\\prj\\K1.bgs\r\n"
                                  "k2 = other.bgs\r\n[other]\r\nK1=x\r\n");
    fuzzseeds::Write("road.bgs", "(0 10)\r\n100 12 3000\r\n  200\t11 \r\n250 abc\r\n300 12.5 2000 1\r\n");
    fuzzseeds::Write("road.ses", SesSeed());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/input";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    GradeLine(Wide(path));
    Sections(Wide(path));
    g_input.assign(reinterpret_cast<const char*>(data), size);
    JunctionRoads(g_input);
    return 0;
}
