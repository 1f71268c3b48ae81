// The profile standards check as the vertical section design dialog runs it
// at every refresh of its grade point list (scripts/bench profilecheck):
// CheckProfile of a 1,000-point design line of a city main road at 60 km/h
// against a small criteria database, every item on, so that each segment
// asks the database for its maximum length. Also run on half the points:
// the ratio of the two times shows how the cost grows (2 is linear). Prints
// one figure a line as "name: value unit".
#include "gradeworks/profilecheck/zdmcheck.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/stkcd.h"

#include "base/pathmap.h"
#include "ed/acdocman.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

using ProfileBenchClock = std::chrono::steady_clock;

constexpr int kProfileBenchPoints = 1000;
constexpr int kProfileBenchRuns = 20;
constexpr double kProfileBenchSegment = 200;

[[noreturn]] void ProfileBenchFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The installation folder set directly: the benchmark has no registry.
class ProfileBenchAppInfo : public CVorlAppInfo {
public:
    void InstalledAt(const std::wstring& folder) {
        const std::size_t n = std::min(folder.size(), static_cast<std::size_t>(kPathWidth - 1));
        std::wcsncpy(m_location, folder.c_str(), n);
        m_location[n] = L'\0';
    }
};

// Speed code 11 for the main road at 60 km/h; maximum lengths for the
// grades 3 to 9 %.
constexpr const wchar_t* kProfileBenchCriteria[] = {
    L"CREATE TABLE [Speed] ([Road_Grade] INTEGER, [Speed] INTEGER, [Speed_Code] INTEGER)",
    L"INSERT INTO [Speed] VALUES (0, 60, 11), (0, 50, 12), (1, 120, 1)",
    L"CREATE TABLE [City_MaxVGrade] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE)",
    L"INSERT INTO [City_MaxVGrade] VALUES (11, 5.0, 6.0), (12, 5.5, 7.0)",
    L"CREATE TABLE [Road_MinVLen] ([Speed_Code] INTEGER, [MinVLen] DOUBLE)",
    L"INSERT INTO [Road_MinVLen] VALUES (11, 170), (12, 130)",
    L"CREATE TABLE [Road_MaxVLen] ([Speed_Code] INTEGER, [VGrade] DOUBLE, [MaxVLen] DOUBLE)",
    L"INSERT INTO [Road_MaxVLen] VALUES (11, 3, 1100), (11, 4, 900), (11, 5, 700), (11, 6, 500), (11, 7, 400),"
    L" (11, 8, 300), (11, 9, 210), (12, 5, 600)",
    L"CREATE TABLE [Road_MinVCurve_Len] ([Speed_Code] INTEGER, [General] DOUBLE, [Minimum] DOUBLE)",
    L"INSERT INTO [Road_MinVCurve_Len] VALUES (11, 70, 50), (12, 60, 40)",
    L"CREATE TABLE [Road_VCurve_MinRad_T] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE)",
    L"INSERT INTO [Road_VCurve_MinRad_T] VALUES (11, 1800, 1200), (12, 1350, 900)",
    L"CREATE TABLE [Road_VCurve_MinRad_A] ([Speed_Code] INTEGER, [General] DOUBLE, [Limit] DOUBLE)",
    L"INSERT INTO [Road_VCurve_MinRad_A] VALUES (11, 1500, 1000), (12, 1050, 700)",
};

void MakeProfileBenchCriteria(const std::string& folder) {
    const std::string path = folder + "/Using/criterion.mdb";
    std::filesystem::create_directories(folder + "/Using");
    std::ofstream(path, std::ios::binary | std::ios::trunc).close();
    CAdoForDL db;
    db.AllowShowCntErr(false);
    if (db.OpenAccess(platform::UnmapPath(path).c_str()) != 1) ProfileBenchFail("the criteria do not open");
    for (const wchar_t* statement : kProfileBenchCriteria)
        if (db.ExecuteSQL(statement) == 0) ProfileBenchFail("a criteria statement failed");
}

// Grades of 2 % and −1.5 % in turn (a few steeper ones among them), a
// crest or sag of 3000 m at every interior point.
ZDM::CZdmSjgFile ProfileBenchLine(int points) {
    ZDM::CZdmSjgFile line;
    double elevation = 100;
    for (int i = 0; i < points; ++i) {
        const bool interior = i > 0 && i + 1 < points;
        line.gradePoints.Add(ZDM::CBgsData(1000 + i * kProfileBenchSegment, elevation, interior ? 3000 : 0));
        const double grade = i % 50 == 7 ? 5.5 : (i % 2 == 0 ? 2.0 : -1.5);
        elevation += grade * kProfileBenchSegment / 100;
    }
    return line;
}

// The fastest of the runs, in seconds a check.
double ProfileBenchTime(int points) {
    ZDM::CZdmSjgFile line = ProfileBenchLine(points);
    double best = 1e30;
    std::size_t total = 0;
    for (int run = 0; run < kProfileBenchRuns; ++run) {
        int grade = 0, speed = 60, rampKind = 0;
        CZDMGuiFanJianCha checker;
        const auto a = ProfileBenchClock::now();
        const CString text = checker.CheckProfile(&line, grade, speed, rampKind, false, false, 0, nullptr);
        const auto b = ProfileBenchClock::now();
        if (text.IsEmpty()) ProfileBenchFail("the check failed");
        total += static_cast<std::size_t>(text.GetLength());
        best = std::min(best, std::chrono::duration<double>(b - a).count());
    }
    if (total == 0) ProfileBenchFail("no report");
    return best;
}

} // namespace

int main() {
    char pattern[] = "/tmp/profilecheck_bench_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) ProfileBenchFail("no temporary folder");
    const std::string folder = made;
    MakeProfileBenchCriteria(folder);
    auto* info = new ProfileBenchAppInfo();
    info->InstalledAt(platform::UnmapPath(folder));
    g_pVorlAppInfo = info;
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) ProfileBenchFail("no drawing");

    const double full = ProfileBenchTime(kProfileBenchPoints);
    const double half = ProfileBenchTime(kProfileBenchPoints / 2);
    std::printf("profile_checks_per_s: %.1f checks/s\n", 1 / full);
    std::printf("profile_check_segments_per_s: %.0f segments/s\n", (kProfileBenchPoints - 1) / full);
    std::printf("profile_check_growth: %.2f x\n", full / half);

    acDocManager->closeAll();
    g_pVorlAppInfo = nullptr;
    delete info;
    std::filesystem::remove_all(folder);
    return 0;
}
