// The road that the table comparisons build every table kind of, through
// the entry points of both table modules: road K1 ("主路") of the project at
// survey coordinates, with both modules loaded and the suite installed.
//
// Plan: from (500000, 3000000) heading east to the intersection point
// (500400, 3000000), where a circular curve of radius 300 turns left by 60°
// (T 173.205, L 314.159), then to the end (500700, 3000519.615), stake
// 967.749. The intersection-point file has the northing first.
// Profile: a crest at 500 (101, +2 % then −2 %, R 5000) over level ground
// at 99. Sections: one lane of 3 m at −2 % a side. Slope results at 400 (one
// free slope of 1.5 by 1 a side) and 600 (two free slopes of 2 by −1).
#pragma once

#include "reporttest.h"

#include "roadstore/hdrfile.h"

#include "testkit/sandbox.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace tablestest {

inline constexpr const wchar_t* kRoadCode = L"K1";
inline constexpr double kRoadStart = 0.0;
inline constexpr double kRoadEnd = 967.749;

// The intersection-point rows (after the header "VORL80&K1").
inline constexpr const wchar_t* kRoadStartRow = L"-1 3000000 500000 0";
inline constexpr const wchar_t* kRoadCurveRow = L"1 3000000 500400 100000000 0 300 0 100000000";
inline constexpr const wchar_t* kRoadEndRow = L"-2 3000519.61524227 500700";

inline constexpr const wchar_t* kRoadDesign = L"0 91\r\n500 101 5000\r\n1000 91\r\n";
inline constexpr const wchar_t* kRoadGround = L"0 99\r\n1000 99\r\n";
inline constexpr const wchar_t* kRoadSections = L"VORL90&K1\r\nK0\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
                                                L"1 3 -2 0 0 0 0 0\r\nK1000\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\n"
                                                L"Right\r\n1 3 -2 0 0 0 0 0\r\n";

class TableRoadTest : public reporttest::ReportTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"schedules", L"reporttables"}; }

    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }

    // The project file of that name with the text; its path relative to the
    // project (as the tables store it).
    static CString WriteProjectFile(const wchar_t* name, const std::wstring& text) {
        suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\" + name, text);
        return CString(L".\\") + name;
    }
    // The road's intersection-point file "K1.tjd".
    static CString WriteIpFile() {
        std::wstring text = L"VORL80&K1\r\n";
        for (const wchar_t* row : {kRoadStartRow, kRoadCurveRow, kRoadEndRow})
            text += std::wstring(row) + L"\r\n";
        return WriteProjectFile(L"K1.tjd", text);
    }
    // The road's centre line drawn on "Axis" with its stake records.
    HhQx::CurveArray DrawRoad() { return DrawIpRoad({kRoadStartRow, kRoadCurveRow, kRoadEndRow}); }
    // The profile, ground line, sections and slope results: "K1.bgs",
    // "K1.bgz", "K1.hdm" and "K1.hdr".
    static void WriteSectionFiles() {
        WriteProjectFile(L"K1.bgs", kRoadDesign);
        WriteProjectFile(L"K1.bgz", kRoadGround);
        WriteProjectFile(L"K1.hdm", kRoadSections);
        HDM::CHdrDataArray results;
        results.Add(SlopeResult(400, 1, 1.5, 1));
        results.Add(SlopeResult(600, 2, 2.0, -1));
        ASSERT_TRUE(HDM::WriteHdrFile(std::wstring(roadtest::kProject) + L"\\K1.hdr", results));
    }

    // Both row lists hold the same rows, cell by cell.
    template <class RowsA, class RowsB> static void ExpectSameCells(const RowsA& a, const RowsB& b) {
        ASSERT_EQ(a.GetSize(), b.GetSize());
        for (INT_PTR i = 0; i < a.GetSize(); ++i) {
            constexpr int kTexts = static_cast<int>(sizeof(a[i].m_text) / sizeof(a[i].m_text[0]));
            static_assert(kTexts == static_cast<int>(sizeof(b[i].m_text) / sizeof(b[i].m_text[0])));
            for (int k = 0; k < kTexts; ++k)
                EXPECT_EQ(a[i].m_text[k], b[i].m_text[k]) << "row " << i << " cell " << k;
        }
    }

private:
    // A result of `units` free slopes a side, each (run, rise).
    static HDM::CHdrData SlopeResult(double stake, int units, double run, double rise) {
        HDM::CHdrData result;
        result.m_nVersion = 900;
        result.m_dStake = stake;
        for (int i = 0; i < units; ++i) {
            HDM::CHdrUnit unit;
            unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
            unit.m_outline.Add(HDM::CDist_High(run, rise));
            result.m_leftUnits.Add(unit);
            result.m_rightUnits.Add(unit);
        }
        return result;
    }
};

} // namespace tablestest
