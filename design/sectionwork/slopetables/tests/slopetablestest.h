// The slope tables' tests: a project with main road K1, its earthwork file
// written by the case, and the drawn texts read back by cell (columns of 7h,
// rows of 3h from the corner at survey coordinates).
#pragma once

#include "roadstore/ewkfile.h"
#include "roadstore/slpdata.h"
#include "roadtest/projecttest.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace slopetablestest {

inline constexpr double kSlopeTablesX0 = 500000.0;
inline constexpr double kSlopeTablesY0 = 3000000.0;
inline constexpr double kSlopeTablesH = 2.5;
inline constexpr double kSlopeTablesR = 7 * kSlopeTablesH;
inline constexpr double kSlopeTablesG = 3 * kSlopeTablesH;
inline constexpr const wchar_t* kSlopeTablesEwk = L"T:\\Prj\\K1.ewk";

struct SlopeTablesText {
    std::wstring text;
    double x, y; // in columns and rows from the table's corner, y down
};

template <class Dialog> class SlopeTablesTest : public roadtest::ProjectTest {
protected:
    // The stake texts' settings read from it take their defaults.
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[System]\r\n"); }
    void SetUp() override {
        ProjectTest::SetUp();
        CStringArray roads;
        roads.Add(L"K1");
        roads.Add(L"一号路");
        WriteRoads(roads);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        ProjectTest::TearDown();
    }

    // Every text of the drawing, placed from the corner in columns and rows.
    std::vector<SlopeTablesText> Texts() const {
        std::vector<SlopeTablesText> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const AcGePoint3d at = text.alignmentPoint();
            texts.push_back({text.textStringConst(), (at.x - kSlopeTablesX0) / kSlopeTablesR, (kSlopeTablesY0 - at.y) / kSlopeTablesG});
        });
        return texts;
    }
    // The text at a cell; "" when none.
    std::wstring TextAt(double x, double y) const {
        for (const SlopeTablesText& t : Texts())
            if (std::fabs(t.x - x) < 1e-6 && std::fabs(t.y - y) < 1e-6) return t.text;
        return L"";
    }
    int Count(const std::wstring& text) const {
        int count = 0;
        for (const SlopeTablesText& t : Texts())
            if (t.text == text) ++count;
        return count;
    }
    static int Shown(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(text) != std::wstring::npos) ++count;
        return count;
    }
    // Clicks the button with a message box answered OK.
    static void ClickAnswered(Dialog& dialog, int button) {
        platform::Interaction::Instance().Push(L"OK");
        Apply(dialog, L"click " + std::to_wstring(button));
    }
    static void Apply(Dialog& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // The road's earthwork file: per stake a free slope on each side with
    // its fill and cut lengths (projected: half of them).
    static void WriteEarthwork(std::initializer_list<std::vector<double>> rows) {
        HDM::CEwkDataArray records;
        for (const std::vector<double>& row : rows) {
            HDM::CEwkData record;
            record.m_dStake = row[0];
            HDM::CEwkDMData slope;
            slope.m_nType = HDM::CSlpData::kFree;
            slope.m_dFillLength = row[1];
            slope.m_dFillWidth = row[1] / 2;
            slope.m_dCutLength = row[2];
            slope.m_dCutWidth = row[2] / 2;
            record.m_leftDM.Add(slope);
            record.m_rightDM.Add(slope);
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(kSlopeTablesEwk, records));
    }
    void LoadModule() { ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError(); }

    suitetest::OnOpenDriver<Dialog> m_driver;
};

} // namespace slopetablestest
