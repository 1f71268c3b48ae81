// A straight road for the land acquisition line: road K1's centre line on
// "Axis" from (500000, 3000000) eastward, stakes 0 to 100; its files in the
// project: one lane of 7.5 m a side (sections at 0 and 100), the grade at
// 100, level ground at 96 at the result stakes (every 20 m), and slope
// results whose slope runs 4.5 m out on each side. The left side is north
// (+y). The cases change the files they need.
#pragma once

#include "sectionwork/landlines/drawzdx.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/hdrfile.h"
#include "roadtest/projecttest.h"

#include "dbframe/dbutil.h"
#include "testkit/entities.h"
#include "testkit/printers.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zdxtest {

inline constexpr const wchar_t* kCode = L"K1";
inline constexpr double kX0 = 500000.0;
inline constexpr double kY0 = 3000000.0;
inline constexpr double kRoadLength = 100;
inline constexpr double kSlopeWidth = 4.5;
inline constexpr double kRoadWidth = 7.5;
inline constexpr double kZdxTol = 1e-6;
inline constexpr const wchar_t* kHdr = L"T:\\Prj\\K1.hdr";
inline constexpr const wchar_t* kHdm = L"T:\\Prj\\K1.hdm";
inline constexpr const wchar_t* kBghn = L"T:\\Prj\\K1.bghn";
inline constexpr const wchar_t* kCg = L"T:\\Prj\\K1.cg";
inline constexpr const wchar_t* kJk = L"T:\\Prj\\K1.jk";
inline constexpr const wchar_t* kBgs = L"T:\\Prj\\K1.bgs";
inline constexpr const wchar_t* kZdmj = L"T:\\Prj\\K1.zdmj";

inline ZDXSetting Rule(double start, double end, int type, double first, double second, int label = 0,
                       double leader = 0) {
    ZDXSetting rule;
    rule.m_dStartZh = start;
    rule.m_dEndZh = end;
    rule.m_nSpreadType = type;
    rule.m_dLeft = first;
    rule.m_dRight = second;
    rule.m_nOutlineType = label;
    rule.m_dOutlineLen = leader;
    return rule;
}

inline ZDXSettingArray Rules(std::initializer_list<ZDXSetting> rules) {
    ZDXSettingArray array;
    for (const ZDXSetting& rule : rules)
        array.Add(rule);
    return array;
}

// The (stake, distance) of each point of a list.
inline std::vector<std::pair<double, double>> StakeDistances(const ZDXPointArray& points) {
    std::vector<std::pair<double, double>> rows;
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        rows.emplace_back(points[i].m_dZh, points[i].m_dDist);
    return rows;
}

class ZdxProjectTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override {
        return std::wstring(L"[设计高程线位置]\r\n设计高程线=0\r\n在中分带顶=1\r\n");
    }
    void SetUp() override {
        ProjectTest::SetUp();
        CStringArray roads;
        roads.Add(kCode);
        roads.Add(L"一号路");
        WriteRoads(roads);
        AddLayer(L"Axis");
        CentreLine();
        WriteRoadFiles();
    }
    static void WriteRoadFiles() {
        Sections(L"1 7.5 -2 0 0.3 0 0 1");
        suitetest::WriteText(kBgs, L"0 100\r\n100 100\r\n");
        Ground(96);
        Results({0, 20, 40, 60, 80, 100}, {});
    }
    static void CentreLine() {
        auto* line = new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + kRoadLength, kY0, 0));
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(id, kCode, L"一号路", 0, kRoadLength, 1, false));
    }
    // Both sections (0 and 100) with the same boards a side, one board line
    // each ("type width slope two-way thickness kerb-height kerb-width
    // widening").
    static void Sections(const std::wstring& boards) {
        std::wstring text = L"VORL90&K1\r\n";
        for (const wchar_t* stake : {L"K0", L"K100"})
            text += std::wstring(stake) + L"\r\nLeft\r\n" + boards + L"\r\nRight\r\n" + boards + L"\r\n";
        suitetest::WriteText(kHdm, text);
    }
    // Level ground at the result stakes.
    static void Ground(double elevation) {
        std::wstring text;
        for (int stake = 0; stake <= 100; stake += 20) {
            const std::wstring e = std::to_wstring(elevation);
            text += std::to_wstring(stake) + L" " + e + L" -30 " + e + L" 30 " + e + L"\r\n";
        }
        suitetest::WriteText(kBghn, text);
    }
    // Slope results at the stakes, those in `deducted` without slopes; the
    // left slope as wide as `leftWidths` has it for its stake, else
    // kSlopeWidth.
    static void Results(std::initializer_list<double> stakes, std::set<double> deducted,
                        const std::map<double, double>& leftWidths = {}) {
        HDM::CHdrDataArray results;
        for (double stake : stakes) {
            HDM::CHdrData result;
            result.m_nVersion = 900;
            result.m_dStake = stake;
            result.m_bFlag = deducted.count(stake) == 0;
            for (bool left : {true, false}) {
                const auto wider = leftWidths.find(stake);
                const double width = left && wider != leftWidths.end() ? wider->second : kSlopeWidth;
                HDM::CHdrUnit unit;
                unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
                unit.m_slpData.m_dValue16 = 1.5;
                unit.m_outline.Add(HDM::CDist_High(left ? -width : width, -3));
                (left ? result.m_leftUnits : result.m_rightUnits).Add(unit);
            }
            results.Add(result);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(kHdr, results));
    }
    static CStringArray Files() {
        CStringArray files;
        for (const wchar_t* path : {kHdr, kHdm, kBghn, kCg, kJk, kBgs})
            files.Add(path);
        return files;
    }
    std::vector<AcDbObjectId> On(const wchar_t* layer) const {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer));
    }
    static ZDXStyle NoTables() {
        ZDXStyle style;
        style.m_bIsDrawTable = 0;
        return style;
    }
    // The road's line computed by the rules and drawn with the style (its
    // tables asked for when it draws them).
    static void DrawRoad(CDrawZDX& zdx, const ZDXStyle& style) {
        zdx.SetStyle(style);
        ZDXPair pair;
        ASSERT_TRUE(zdx.Calculate(Files(), pair, nullptr));
        ASSERT_TRUE(zdx.Draw(pair, false));
    }
    // The message boxes shown with the text.
    static int Shown(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(text) != std::wstring::npos) ++count;
        return count;
    }
    template <class T> std::vector<AcDbObjectId> Tagged(const wchar_t* app) const {
        return suitetest::EntitiesOf<T>(Db(), {}, app);
    }
};

} // namespace zdxtest
