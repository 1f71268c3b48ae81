// The road product in a test's sandbox for the plan alignment module: the
// installation T:\Road (its Sys folder holding the system kvvrcfg.ini), the
// project T:\Prj made current, the application information read, and one
// drawing.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"

#include "roadtest/projecttest.h"

#include "commonkit/regkey.h"
#include "drafting/arxutil.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace routetest {

using roadtest::kInstall;
using roadtest::kProject;
using roadtest::kSysIni;
inline constexpr const wchar_t* kProjectIni = L"T:\\Prj\\kvvrcfg.ini";

class RouteTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[自动定线]\r\n"); }
    // The section "自动定线" of the system copy.
    static void SystemSettings(const std::wstring& keys) {
        suitetest::WriteText(kSysIni, L"[自动定线]\r\n" + keys);
    }
    // The relation of drawing and survey coordinates: X0 Y0 the survey
    // position of the drawing origin, N the north direction in degrees.
    static void WriteRelation(double x0, double y0, double north) {
        const double base[3] = {x0, y0, 0.0};
        resbuf* items = acutBuildList(1, L"KV_PDXY", 10, base, 50, north, 0);
        ASSERT_NE(KV::SetXRecord(L"KV_VR_DATA_DICT", L"KVVR_COORD_XY", items), -1);
        acutRelRb(items);
    }
};

} // namespace routetest
