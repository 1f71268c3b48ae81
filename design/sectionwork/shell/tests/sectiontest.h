// The road product in a test's sandbox for the cross-section module: the
// installation T:\Road, the project T:\Prj made current with its stake-code
// database, and one drawing. Files are written by the cases.
#pragma once

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "roadtest/projecttest.h"

#include "commonkit/regkey.h"
#include "drafting/entcreate.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace sectiontest {

inline constexpr const wchar_t* kSectionInstall = roadtest::kInstall;
inline constexpr const wchar_t* kSectionProject = roadtest::kProject;
inline constexpr const wchar_t* kSectionProjectIni = L"T:\\Prj\\kvvrcfg.ini";

// A dialog run as the tests' dialog doubles record it: "name value ...".
inline std::wstring DialogRunText(const wchar_t* name, const std::vector<std::wstring>& values) {
    std::wstring run = name;
    for (const std::wstring& value : values)
        run += L" " + value;
    return run;
}

class SectionProjectTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[设计高程线位置]\r\n"); }
    void TearDown() override {
        DL::DisConnectkv_stkcd();
        ProjectTest::TearDown();
    }
    // The project's roads; the first is the main road.
    void Roads(const std::vector<std::wstring>& codes) {
        CStringArray rows;
        for (const std::wstring& code : codes) {
            rows.Add(code.c_str());
            rows.Add(L"路");
        }
        WriteRoads(rows);
    }
    // A centre-line piece on "AXIS" with the road's stake record (stakes
    // from..to).
    static void StakedPiece(AcDbCurve* curve, const wchar_t* code, double from, double to) {
        curve->setLayer(L"AXIS");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(curve, id), Acad::eOk);
        curve->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, code, L"路", from, to, 1, false));
    }
    // A straight centre line from x0 + from to x0 + to at y.
    static void StakedLine(const wchar_t* code, double x0, double from, double to, double y) {
        StakedPiece(new AcDbLine(AcGePoint3d(x0 + from, y, 0), AcGePoint3d(x0 + to, y, 0)), code, from, to);
    }
    // The design elevation line of the project's settings: its position (0
    // centre line, 1 carriageway edge, 2 divider edge) and whether the
    // elevation stands on the divider's top.
    static void DesignLine(int position, int onDivider) {
        suitetest::WriteText(kSectionProjectIni, L"[设计高程线位置]\r\n设计高程线=" +
                                                     std::to_wstring(position) + L"\r\n在中分带顶=" +
                                                     std::to_wstring(onDivider) +
                                                     L"\r\n[超高加宽]\r\n加宽方式=0\r\n");
    }
};

} // namespace sectiontest
