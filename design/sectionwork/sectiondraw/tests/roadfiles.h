// Road R1's files in the test project, as a calculation leaves them for the
// drawing: the project's kvvrcfg.ini (sheets of one column of two stakes);
// R1's centre line 0-40 on "Axis"; R1.hdm with three stations (a lane with
// a kerb step, a green belt, a sidewalk a side); R1.bgs with a vertical
// curve at 20; R1.bghn with five stakes 0-40 (a vertical step at 10, two
// centre elevations at 20); R1.hdr and R1.ewk for 0-30 (a retaining wall on
// the left at 30), none for 40; R1.hthn replacing soil around 20 alone.
// The elevation sign blocks come from the suite installed in T:\Suite.
#pragma once

#include "drawtest.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"

#include "testkit/dialoghooks.h"
#include "testkit/install.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "mfc/collections.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>

namespace drawtest {

inline constexpr const wchar_t* kRoadFilesCode = L"R1";
// The stakes with slope results and earthwork; 40 has none.
inline constexpr double kRoadFilesDrawn[] = {0, 10, 20, 30};

class RoadFilesTest : public SectionDrawTest {
protected:
    void SetUp() override {
        SectionDrawTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        CStringArray roads;
        roads.Add(kRoadFilesCode);
        roads.Add(L"一号路");
        WriteRoads(roads);
        Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=2\r\n");
        WriteRoadFiles();
        CentreLine();
    }

    static HDM::CBlkData Board(int kind, double width, double slope, double thick, double kerb = 0) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.m_dWidth = width;
        board.m_dCrossSlope = slope;
        board.m_dThick = thick;
        board.m_dCurbHeight = kerb;
        board.m_dCurbWidth = kerb != 0 ? 0.15 : 0;
        return board;
    }
    static void WriteRoadFiles() {
        HDM::CHdmDataFile sections;
        for (double stake : {0.0, 20.0, 40.0}) {
            HDM::CSesData section;
            section.m_dStake = stake;
            for (HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
                side->Add(Board(HDM::kFastLane, 7.5, -2, 0.5, 0.2));
                side->Add(Board(HDM::kGreenBelt, stake == 20 ? 2.5 : 2, 0, 0.3));
                side->Add(Board(HDM::kSidewalk, 3, -1.5, 0.3));
            }
            sections.m_SesArr.Add(section);
        }
        ASSERT_TRUE(sections.WriteSesFile(L"T:\\Prj\\R1.hdm", nullptr));
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 100\r\n20 102 500\r\n40 101\r\n");
        suitetest::WriteText(L"T:\\Prj\\R1.bghn", L"0 98 -30 98.5 30 97.5\r\n"
                                                   L"10 98 -6 98.2 -6 99.2 -30 99.5 30 97\r\n"
                                                   L"20 97.5(97.8) -30 98 30 97\r\n"
                                                   L"30 97 -30 97.5 30 96.5\r\n"
                                                   L"40 97 -30 97.5 30 96.5\r\n");
        suitetest::WriteText(L"T:\\Prj\\R1.hthn", L"VORL73\r\n15 25 1 0.3\r\n");
        HDM::CHdrDataArray results;
        HDM::CEwkDataArray earthwork;
        for (double stake : kRoadFilesDrawn) {
            results.Add(Result(stake, stake == 30));
            HDM::CEwkData ewk;
            ewk.m_dStake = stake;
            earthwork.Add(ewk);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\R1.hdr", results));
        ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\R1.ewk", earthwork));
    }
    // R1.cg: one superelevation stretch from 10 to 30 with a row at 15, on
    // the three boards a side of R1's sections.
    static void SuperFile() {
        CgJk::RoadSuper record;
        record.m_jdNo = 1;
        record.m_startStake = 10;
        record.m_endStake = 30;
        for (double stake : {10.0, 15.0, 30.0}) {
            CgJk::Superelevation row;
            row.m_stake = stake;
            for (double slope : {-2.0, 0.0, -1.5}) {
                row.m_leftSlopes.Add(slope);
                row.m_rightSlopes.Add(slope);
            }
            record.m_rows.Add(row);
        }
        CgJk::RoadSuperArray records;
        records.Add(record);
        ASSERT_TRUE(CgJk::WriteSupFile(L"T:\\Prj\\R1.cg", L"R1", records, nullptr));
    }
    // A fill slope of 1:1.5 a side, 3 m high; with a wall, the left slope
    // stands on a 3 m fill wall.
    static HDM::CHdrData Result(double stake, bool wall) {
        HDM::CHdrData result;
        result.m_nVersion = 900;
        result.m_dStake = stake;
        for (bool left : {true, false}) {
            HDM::CHdrUnit unit;
            unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
            unit.m_slpData.m_dValue16 = 1.5;
            unit.m_outline.Add(HDM::CDist_High(left ? -4.5 : 4.5, -3));
            if (left && wall) {
                unit.m_slpData.m_nComType = HDM::CSlpData::kWall;
                unit.m_nDtqFlag = 1;
                unit.m_dtq.m_size.h = 3000;
                unit.m_dtq.m_size.b1 = 500;
                unit.m_dtq.m_size.b = 1500;
                unit.m_dtq.m_size.b2 = 300;
                unit.m_dtq.m_size.h1 = 500;
                unit.m_outline.RemoveAll();
                unit.m_outline.Add(HDM::CDist_High(-0.5, -3));
            }
            (left ? result.m_leftUnits : result.m_rightUnits).Add(unit);
        }
        return result;
    }
    // R1's centre line from 0 to 40 at survey coordinates, in the current
    // drawing.
    static void CentreLine() {
        ASSERT_TRUE(DL::MakeLayer(L"Axis", false));
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        auto* line = new AcDbLine(AcGePoint3d(kSurveyBase.x, kSurveyBase.y, 0),
                                  AcGePoint3d(kSurveyBase.x + 40, kSurveyBase.y, 0));
        line->setLayer(L"Axis");
        ASSERT_TRUE(acdbRegApp(L"DOZI_R1", db));
        resbuf* stakes = acutBuildList(AcDb::kDxfRegAppName, L"DOZI_R1", AcDb::kDxfXdReal, 0.0,
                                       AcDb::kDxfXdReal, 40.0, 0);
        EXPECT_EQ(line->setXData(stakes), Acad::eOk);
        acutRelRb(stakes);
        AcDbBlockTable* table = nullptr;
        ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        space->close();
    }
};

// A dialog driven on R1's files: the test's UI driver set and the host's
// transcript cleared for each test.
template <class Dialog> class RoadFilesDialogTest : public RoadFilesTest {
protected:
    void SetUp() override {
        RoadFilesTest::SetUp();
        ui::SetDriver(&m_driver);
        platform::Interaction::Instance().Reset();
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        RoadFilesTest::TearDown();
    }

    suitetest::OnOpenDriver<Dialog> m_driver;
};

} // namespace drawtest
