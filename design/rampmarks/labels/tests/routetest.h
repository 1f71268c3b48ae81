// The road product in a test's sandbox for the route labels: the
// installation with a system kvvrcfg.ini (station labels in full form), the
// label layers' standards and the feature-point name template, the project
// made current, one drawing with "Axis" and the station label layer, and
// roads drawn from their curve data at survey coordinates: a straight from
// (0, 0) east, a curve of spiral A 100, arc R 200, spiral A 100 at the
// intersection point (500, 0) turning 45°, a straight to its end.
#pragma once

#include "rampmarks/labels/routelabels.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curvetools/stakedimunit.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/stakedef.h"

#include "roadtest/projecttest.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ge/planpoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace routetest {

inline constexpr double kE = 500000.0, kN = 3000000.0;
inline constexpr const wchar_t* kRoadName = L"匝道A";
inline constexpr const wchar_t* kCharTemplate = L"T:\\Road\\Interchange\\sys\\PCCPointChar.xml";
inline constexpr const wchar_t* kCharUser = L"T:\\Road\\User\\PCCPointChar.xml";

inline AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kE + x, kN + y, 0.0);
}
inline std::wstring At(double x, double y) {
    return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y);
}

// The last message box of the interaction transcript ("" when none).
inline std::wstring LastMessageBox() {
    const auto lines = platform::Interaction::Instance().Transcript();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return L"";
}

// The curve's values worked out by hand from the clothoid series: R 200,
// spiral length 50 (A 100), deflection 45°.
struct Curve {
    static constexpr double R = 200, Ls = 50, A = 100;
    static double Deflection() { return std::atan(1.0); }
    static double Beta() { return Ls / (2 * R); } // the spiral's turn
    static double P() { return Ls * Ls / (24 * R) - std::pow(Ls, 4) / (2688 * R * R * R); }
    static double Q() { return Ls / 2 - std::pow(Ls, 3) / (240 * R * R); }
    static double T() { return (R + P()) * std::tan(Deflection() / 2) + Q(); }
    static double ArcLength() { return R * (Deflection() - 2 * Beta()); }
    // Stations of the feature points (the road starts at 0 at (0, 0)).
    static double ZH() { return 500 - T(); }
    static double HY() { return ZH() + Ls; }
    static double QZ() { return HY() + ArcLength() / 2; }
    static double YH() { return HY() + ArcLength(); }
    static double HZ() { return YH() + Ls; }
    // The spiral's end from its start, along and across its start tangent.
    static double X() { return Ls - std::pow(Ls, 5) / (40 * std::pow(A, 4)) + std::pow(Ls, 9) / (3456 * std::pow(A, 8)); }
    static double Y() { return std::pow(Ls, 3) / (6 * A * A) - std::pow(Ls, 7) / (336 * std::pow(A, 6)); }
    // From its start along its start tangent to where its end tangent meets it.
    static double LongTangent() { return X() - Y() / std::tan(Beta()); }
};

class RouteTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override {
        return std::wstring(L"[桩号标注设置]\r\n基本参数=1000 50 0 0 1 0 1 1 K 0 0 0 0 0 1 3\r\n"
                            L"[特征点标注字符设置]\r\n字符类型=0\r\n");
    }
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }

    void SetUp() override {
        ProjectTest::SetUp();
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Road\\sys\\setupdesk.mdb"));
        AddLayer(L"Axis");
        AddLayer(L"VR-ZH-DIM");
        WriteCharacters(kCharTemplate);
    }

    // The name sets: Chinese pinyin, English and custom names.
    static void WriteCharacters(const std::wstring& path) {
        std::filesystem::create_directories(suitetest::Native(path).parent_path());
        std::ofstream out(suitetest::Native(path), std::ios::binary);
        out << platform::WideToUtf8(
            L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CharacterTables version=\"1\">"
            L"<Chinese 起点=\"QD\" 终点=\"ZD\" 公切点=\"GQ\" 直缓=\"ZH\" 缓直=\"HZ\" 直圆=\"ZY\" 圆直=\"YZ\" "
            L"圆缓=\"YH\" 缓圆=\"HY\"/>"
            L"<English 起点=\"BP\" 终点=\"EP\" 公切点=\"CP\" 直缓=\"TS\" 缓直=\"ST\" 直圆=\"BC\" 圆直=\"EC\" "
            L"圆缓=\"CS\" 缓圆=\"SC\"/>"
            L"<Custom 起点=\"c1\" 终点=\"c2\" 公切点=\"c3\" 直缓=\"c4\" 缓直=\"c5\" 直圆=\"c6\" 圆直=\"c7\" "
            L"圆缓=\"c8\" 缓圆=\"c9\"/>"
            L"</CharacterTables>");
    }

    static CString Row(const wchar_t* head, double x, double y) {
        CString text;
        text.Format(L"%s %.6f %.6f", head, kN + y, kE + x);
        return text;
    }
    // The road's curves; `turn` 1 turns left (ends at (1000, 500)), -1 right.
    static HhQx::CurveArray Curves(int turn = 1) {
        CStringArray lines;
        lines.Add(L"VORL71&K");
        lines.Add(Row(L"-1", 0, 0) + L" 0");
        CString values;
        values.Format(L" 100000000 %.10f %g %.10f 100000000", Curve::A, Curve::R, Curve::A);
        lines.Add(Row(L"1", 500, 0) + values);
        lines.Add(Row(L"-2", 1000, 500.0 * turn));
        HhQx::CurveArray curves;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, curves, true, code));
        return curves;
    }
    // Draws the curves on "Axis" with their curve data and the road name;
    // with a code, every element is staked. The first straight's id.
    static AcDbObjectId Place(HhQx::CurveArray& curves, const wchar_t* code = L"K") {
        AcDbObjectId first;
        for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
            curves[i].Draw(L"Axis", false);
            if (curves[i].nQxType != 0) {
                EXPECT_TRUE(curves[i].WriteExtendData(true, CString()));
            }
            double at = curves[i].dStartStk;
            for (INT_PTR j = 0; j < curves[i].m_qxdyArr.GetSize(); ++j) {
                const HhQx::CQxdy& element = curves[i].m_qxdyArr[j];
                if (first.isNull()) first = element.entId;
                if (code != nullptr) {
                    EXPECT_TRUE(DL::WriteStakeDef(element.entId, code, kRoadName, at, at + element.L, 1, false));
                }
                EXPECT_TRUE(OxData(element.entId).SetxData(L"VORLZYXX", 1000, kRoadName));
                at += element.L;
            }
        }
        return first;
    }
    static AcDbObjectId Road(const wchar_t* code = L"K", int turn = 1) {
        HhQx::CurveArray curves = Curves(turn);
        return Place(curves, code);
    }

    // The labeller of a road with the switches (points, spirals, stakes,
    // tangents) and styles.
    static rampmarks::CDimRoute Labeller(AcDbObjectId road, int points, int spirals, int stakes, int tangents,
                                         const DimPCCPointStyle& pointStyle = {},
                                         const SpiralParamStyle& spiralStyle = {}) {
        rampmarks::CDimRoute route;
        route.Set(road, points, spirals, stakes, tangents, pointStyle, spiralStyle);
        return route;
    }

    // Texts of a layer (and tag), in drawing order.
    std::vector<std::wstring> Texts(const wchar_t* layer, const wchar_t* tag = L"") const {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); },
            suitetest::EntityFilter().Layer(layer).Tag(tag));
        return texts;
    }
    size_t Count(const wchar_t* layer, const wchar_t* tag = L"") const {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer).Tag(tag)).size();
    }
    size_t All() const { return suitetest::Entities(Db()).size(); }
    // Erases every entity of the drawing (the next case starts empty).
    void Clear() const {
        for (AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
    }
};

} // namespace routetest
