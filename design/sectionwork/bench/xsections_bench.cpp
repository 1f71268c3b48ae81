// The cross-section drawing of a long road (scripts/bench xsections): a
// 2 km road, 500 stakes every 4 m with 20 ground points a side, three boards
// a side and two slope units, drawn in A3 sheets of 2 columns of 5 stakes
// from an installation laid out in a temporary folder, the frame catalogue
// in its user settings folder "Using" (in columns, with a
// line on standard error, when its frames cannot be had). Sections per
// second.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "install/install.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadstore/curprj.h"

#include "commonkit/inisetting.h"
#include "ed/acdocman.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using XsClock = std::chrono::steady_clock;

constexpr int kXsStakes = 500;
constexpr double kXsSpacing = 4.0;
constexpr int kXsGroundPoints = 20;

[[noreturn]] void XsFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The installation (its borders, its sign blocks) and the settings folder.
class XsAppInfo : public CVorlAppInfo {
public:
    explicit XsAppInfo(const std::wstring& folder) {
        std::wcsncpy(m_location, folder.c_str(), kPathWidth - 1);
        std::wcsncpy(m_userSettingsDir, (folder + L"/Using").c_str(), kPathWidth - 1);
    }
};

HDM::CBlkData XsBoard(int kind, double width, double slope, double thick) {
    HDM::CBlkData board;
    board.m_nType = kind;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_dThick = thick;
    return board;
}

void XsRoad(CHdmDraw& draw) {
    draw.stakeCode = L"R1";
    draw.roadName = L"R1";
    draw.elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
    draw.elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(kXsStakes * kXsSpacing, 120, 0));
    for (double stake : {0.0, kXsStakes * kXsSpacing}) {
        HDM::CSesData section;
        section.m_dStake = stake;
        for (HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
            side->Add(XsBoard(HDM::kFastLane, 7.5, -2, 0.6));
            side->Add(XsBoard(HDM::kGreenBelt, 2, 0, 0.3));
            side->Add(XsBoard(HDM::kSidewalk, 3, -1.5, 0.3));
        }
        draw.elevTotal.m_designSections.Add(section);
    }
    for (int i = 0; i < kXsStakes; ++i) {
        const double stake = i * kXsSpacing;
        Bghn::CBghData ground(stake);
        ground.m_dMidElev1 = 95 + (i % 7);
        ground.m_bHasMidElev = true;
        for (int k = 1; k <= kXsGroundPoints; ++k) {
            ground.m_LeftArr.Add(Bghn::CDhhData(-2.0 * k, 95 + (i % 7) + 0.1 * k));
            ground.m_RightArr.Add(Bghn::CDhhData(2.0 * k, 95 + (i % 7) - 0.1 * k));
        }
        draw.elevTotal.m_groundSections.Add(ground);
        HDM::CHdrData result;
        result.m_nVersion = 900;
        result.m_dStake = stake;
        for (bool left : {true, false}) {
            HDM::CHdrUnit shoulder, slope;
            shoulder.m_slpData.m_nComType = HDM::CSlpData::kShoulder;
            shoulder.m_outline.Add(HDM::CDist_High(left ? -0.75 : 0.75, -0.03));
            slope.m_slpData.m_nComType = HDM::CSlpData::kFree;
            slope.m_slpData.m_dValue16 = 1.5;
            slope.m_outline.Add(HDM::CDist_High(left ? -7.5 : 7.5, -5));
            (left ? result.m_leftUnits : result.m_rightUnits).Add(shoulder);
            (left ? result.m_leftUnits : result.m_rightUnits).Add(slope);
        }
        draw.results.Add(result);
        HDM::CEwkData ewk;
        ewk.m_dStake = stake;
        draw.earthwork.Add(ewk);
    }
}

} // namespace

int main() {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) XsFail("no drawing");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("xsections-bench-" + std::to_string(std::rand()));
    const suite::LayOutResult laid = suite::LayOutInstallFolder(XSECTIONS_SOURCE_ROOT, folder);
    if (!laid.Ok()) XsFail("the installation was not laid out");
    // The user's frame catalogue in the user settings folder "Using", where
    // the frames are loaded from, as the first use copies it from the
    // installation.
    std::error_code copied;
    std::filesystem::create_directories(folder / "Using", copied);
    if (!copied) std::filesystem::copy(folder / "commres" / "Dat" / "图框", folder / "Using" / "图框",
                          std::filesystem::copy_options::recursive, copied);
    if (copied) XsFail("the frame catalogue was not copied");
    // A project whose settings give sheets of 2 columns of 5 stakes.
    const std::filesystem::path project = folder / "prj";
    std::filesystem::create_directories(project);
    std::ofstream(project / "Prj.dlproj") << "<project/>";
    for (const char* name : {"kvvrcfg.ini", "KvVrCfg.ini"}) {
        INISetting ini((project / name).wstring().c_str());
        ini.SetSetting(L"每幅列数", L"2", L"横断面出图设置");
        ini.SetSetting(L"每列桩数", L"5", L"横断面出图设置");
    }
    if (!DL::SetCurPrj((project / "Prj.dlproj").wstring().c_str())) XsFail("no project");
    g_pVorlAppInfo = new XsAppInfo(folder.wstring());
    double seconds = 0;
    {
        CHdmDraw draw;
        XsRoad(draw);
        BatchUnit job;
        job.NewGroupId();
        job.mode = BatchUnit::kSheets;
        job.stakeRange.Set(0, kXsStakes * kXsSpacing);
        job.basePoint.set(500000, 3000000, 0);
        const auto a = XsClock::now();
        if (draw.Settings().columns != 2 || draw.Settings().stakesPerColumn != 5)
            XsFail("the settings were not read");
        // Sheets when the installation's frames can be had, else columns.
        const bool sheets = CBorderManager().SetBorderType(A3, false, L"");
        if (!sheets) std::fprintf(stderr, "no A3 frame: the sections are drawn in columns\n");
        if (!(sheets ? draw.DrawBatch(job) : draw.DrawInColumns(job))) XsFail("the sections were not drawn");
        seconds = std::chrono::duration<double>(XsClock::now() - a).count();
        if (draw.Job().entityIds.length() != kXsStakes) XsFail("a stake was not drawn");
    }
    std::printf("sections_per_s: %.0f sections/s\n", kXsStakes / seconds);
    delete g_pVorlAppInfo;
    g_pVorlAppInfo = nullptr;
    acDocManager->closeAll();
    std::filesystem::remove_all(folder);
    return 0;
}
