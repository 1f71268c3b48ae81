// The road product in a test's sandbox for the plan drawing module: the
// installation T:\Road with an empty system kvvrcfg.ini, the project T:\Prj
// made current, the application information read, one drawing with the
// centre-line layer "Axis", and centre-line pieces at survey coordinates
// with their stake records.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/curprj.h"
#include "roadstore/hdmboards.h"

#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace plantest {

inline constexpr const wchar_t* kInstall = L"T:\\Road";
inline constexpr const wchar_t* kProject = L"T:\\Prj";
inline constexpr double kE = 500000.0, kN = 3000000.0;

// A point (x, y) from the survey origin (kE, kN).
inline AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kE + x, kN + y, 0.0);
}

// The default board values of the road-library kinds 1 to `kinds` (the
// library's defaults of each kind), as line-to-road takes them.
inline HDM::CBlkDataArray DefaultBoardValues(int kinds = 5) {
    HDM::CBlkDataArray defaults;
    for (int kind = 1; kind <= kinds; ++kind) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.SetAsDefault();
        defaults.Add(board);
    }
    return defaults;
}

// The last message box of the interaction transcript ("" when none).
inline std::wstring LastMessageBox() {
    const auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

class PlanTest : public suitetest::DrawingTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                            L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
    }
    void SetUp() override {
        DrawingTest::SetUp();
        // Making the project current moves the process into its folder: the
        // folder the case started in comes back at the end.
        std::error_code error;
        m_cwd = std::filesystem::current_path(error);
        if (error) m_cwd = m_root;
        for (const wchar_t* folder : {L"T:\\Road\\Sys", L"T:\\Road\\User", L"T:\\Prj"})
            std::filesystem::create_directories(Native(folder));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", kInstall));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"");
        suitetest::WriteText(std::wstring(kProject) + L"\\Prj.dlproj", L"<project/>");
        ASSERT_TRUE(DL::SetCurPrj((std::wstring(kProject) + L"\\Prj.dlproj").c_str()));
        if (g_pVorlAppInfo == nullptr) {
            g_pVorlAppInfo = new CVorlAppInfo();
            m_ownsAppInfo = true;
            g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
            g_pVorlAppInfo->ReadAppInfo();
        }
        AddLayer(L"Axis");
        acedClearCommandLineText();
    }
    void TearDown() override {
        if (m_ownsAppInfo) {
            delete g_pVorlAppInfo;
            g_pVorlAppInfo = nullptr;
        }
        std::error_code error;
        std::filesystem::current_path(m_cwd, error);
        DrawingTest::TearDown();
    }
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord();
        record->setName(name);
        EXPECT_EQ(table->add(record), Acad::eOk);
        record->close();
        table->close();
    }
    // A line in model space on the layer (the current one for null).
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = nullptr) {
        auto* line = new AcDbLine(a, b);
        if (layer != nullptr) line->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
        return id;
    }
    // A centre-line piece of road `code` staked from `start` to `end` in its
    // drawn direction.
    AcDbObjectId StakedAxis(const AcGePoint3d& a, const AcGePoint3d& b, double start, double end,
                            const wchar_t* code = L"K") {
        const AcDbObjectId id = Line(a, b, L"Axis");
        EXPECT_TRUE(DL::WriteStakeDef(id, code, L"主线", start, end, 1, false));
        return id;
    }

private:
    std::filesystem::path m_cwd;
    bool m_ownsAppInfo = false;
};

// PlanTest for code that shows message boxes: they are answered with OK.
class PlanBoxTest : public PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_expectDry = true;
    }
};

} // namespace plantest
