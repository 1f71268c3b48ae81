// The real-time plan standards check as during a drag: a highway of 100
// curves (spiral, arc, spiral, with straights between them) checked 10^3
// times against a small criteria database, each call opening the database,
// loading the limits and checking the whole alignment. Prints one figure a
// line as "name: value unit".
#include "roadcore/frame/appinfo.h"
#include "roadcore/standards/plancheck.h"

#include "roadstore/stkcd.h"

#include "ed/acdocman.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
// Highway() adds a straight after each curve, so the array holds 200 entries.
constexpr int kCurves = 100;
constexpr int kCalls = 1000;

// The installation and user settings folders of the benchmark.
class BenchAppInfo : public CVorlAppInfo {
public:
    // Both folders are the same one, so a single directory serves as installation and user
    // settings. The copies stop one short of kPathWidth, and a longer path is cut.
    explicit BenchAppInfo(const std::wstring& folder) {
        std::wcsncpy(m_location, folder.c_str(), kPathWidth - 1);
        std::wcsncpy(m_userSettingsDir, folder.c_str(), kPathWidth - 1);
    }
};

bool MakeCriteria(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "criterion.mdb";
    // Creates an empty file, or empties one left from before, and closes it at once so that the
    // database can open it.
    std::ofstream(file, std::ios::binary | std::ios::trunc).close();
    CAdoForDL db;
    db.AllowShowCntErr(false);
    if (db.OpenAccess(file.wstring().c_str()) != 1) return false;
    // Run in order, as each table must exist before its row goes in. The Speed row gives speed 80
    // the code 3, and the other tables each hold one row under that code.
    const wchar_t* statements[] = {
        L"CREATE TABLE [Speed] ([Road_Grade] INTEGER, [Speed] INTEGER, [Speed_Code] INTEGER)",
        L"INSERT INTO [Speed] VALUES (1, 80, 3)",
        L"CREATE TABLE [Road_Min_Rad] ([Speed_Code] INTEGER, [Limit_Rad] DOUBLE, [General_Rad] DOUBLE,"
        L" [NoCG_Rad] DOUBLE, [NoCG_Rad_Steep] DOUBLE, [Snow_Rad] DOUBLE, [NoHH_Rad] DOUBLE, [CG2_Rad] "
        L"DOUBLE,"
        L" [CG4_Rad] DOUBLE, [CG6_Rad] DOUBLE)",
        L"INSERT INTO [Road_Min_Rad] VALUES (3, 250, 400, 2500, 3350, 410, 1100, 520, 450, 420)",
        L"CREATE TABLE [Road_HHQX_MinLen] ([Speed_Code] INTEGER, [Min_Len] DOUBLE)",
        L"INSERT INTO [Road_HHQX_MinLen] VALUES (3, 70)",
        L"CREATE TABLE [FQX_MinRad] ([Speed_Code] INTEGER, [MinRad] DOUBLE)",
        L"INSERT INTO [FQX_MinRad] VALUES (3, 500)",
        L"CREATE TABLE [Road_PQX_MinLen] ([Speed_Code] INTEGER, [General_Len] DOUBLE, [Limit_Len] DOUBLE)",
        L"INSERT INTO [Road_PQX_MinLen] VALUES (3, 400, 140)",
        L"CREATE TABLE [Road_PQX_SA_MinLen] ([Speed_Code] INTEGER, [MinLen] DOUBLE)",
        L"INSERT INTO [Road_PQX_SA_MinLen] VALUES (3, 1400)",
    };
    for (const wchar_t* sql : statements)
        if (db.ExecuteSQL(sql) == 0) return false;
    return true;
}

CPMGuiFanJianCha::QxDataArray Highway() {
    CPMGuiFanJianCha::QxDataArray curves;
    for (int i = 0; i < kCurves; ++i) {
        HhQx::CQxData curve;
        curve.nQxType = 1;
        curve.nJdType = 1;
        // Every third curve, from the first on, turns the other way, so the alignment has
        // neighbours of equal and of opposite sign.
        curve.k = i % 3 == 0 ? -1 : 1;
        curve.dTurnAng1 = 0.05 + 0.01 * (i % 40);
        // Runs from 300 to 5053 and repeats after 50 curves. The first, 300, lies between the
        // limit of 250 and the general radius of 400 in the criteria.
        const double radius = 300.0 + 97.0 * (i % 50);
        for (int k = 0; k < 3; ++k) {
            HhQx::CQxdy element;
            // The middle of the three elements is the arc and the outer two are the spirals.
            element.nType = k == 1 ? 1 : 2;
            element.R1 = element.R2 = k == 1 ? radius : 1e8;
            // Spirals are 60 to 89 long, on both sides of the 70 stored as the minimum length.
            element.L = k == 1 ? 150.0 + i : 60.0 + (i % 30);
            element.A = k == 1 ? 0 : 180.0 + 5 * (i % 20);
            curve.m_qxdyArr.Add(element);
        }
        curves.Add(curve);
        HhQx::CQxData straight;
        straight.nQxType = 0;
        straight.nJdType = 0;
        HhQx::CQxdy line;
        line.nType = 0;
        // Straights range from 150 to 799.
        line.L = 150.0 + 11.0 * (i % 60);
        straight.m_qxdyArr.Add(line);
        curves.Add(straight);
    }
    return curves;
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) {
        std::fprintf(stderr, "no drawing\n");
        return 1;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("check-bench-" + std::to_string(std::rand()));
    // Accepts a folder that is already there, and MakeCriteria then empties the old database file.
    std::filesystem::create_directories(folder);
    if (!MakeCriteria(folder)) {
        std::fprintf(stderr, "the criteria database was not made\n");
        return 1;
    }
    // Set once the criteria exist and before the clock starts, so neither is part of the figure.
    g_pVorlAppInfo = new BenchAppInfo(folder.wstring());
    const CPMGuiFanJianCha::QxDataArray curves = Highway();
    std::size_t characters = 0;
    const auto t0 = Clock::now();
    for (int i = 0; i < kCalls; ++i) {
        // Set afresh in each round, so every call gets the same input whatever the last one left
        // in these variables.
        RoadPub::RoadGrade grade = RoadPub::kExpressHighway;
        int speed = 80, choice = 0;
        // Adding up the lengths gives the results a use and lets the run be checked afterwards.
        characters += CPMGuiFanJianCha().RealTimeCheck(curves, L"主线", grade, speed, choice).GetLength();
    }
    const auto t1 = Clock::now();
    delete g_pVorlAppInfo;
    // Cleared so that nothing run later, closeAll included, can follow a pointer to the deleted
    // object.
    g_pVorlAppInfo = nullptr;
    std::filesystem::remove_all(folder);
    // Asks for 100 characters a call on average, 100000 in all. Checks that stopped early would be
    // fast and give a meaningless figure.
    if (characters < kCalls * 100u) {
        std::fprintf(stderr, "the checks gave too little text (%zu characters)\n", characters);
        return 1;
    }
    // Calls divided by seconds: 1000 calls in 2 s print as 500.
    std::printf("realtime_check_calls_per_s: %.0f calls/s\n",
                kCalls / std::chrono::duration<double>(t1 - t0).count());
    acDocManager->closeAll();
    return 0;
}
