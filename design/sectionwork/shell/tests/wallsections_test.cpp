// Retaining walls as a designer gives them to a road: the wall design
// dialog of dlhdm_dtqdesign driven by its steps (the whole range, a special
// segment with a height band of one wall type, saved as the road's wall
// file), then the calculate-and-draw dialog of dlhdm_caldraw_new calculating
// and drawing the sections, on the installation's own wall size library.
// The slope results name the wall of each section, the drawing (read back by
// ezdxf) holds the walls drawn.
#include "roadfiles.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/dtq.h"
#include "roadstore/hdrfile.h"
#include "roadstore/spdfile.h"

#include "testing/oracle.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The ground is level at 100 m; the segment holds the stakes 10 to 30.
constexpr double kGround = 100;
constexpr double kSegmentStart = 10, kSegmentEnd = 30;
constexpr double kStakes[] = {0, 5, 10, 15, 20, 25, 30, 35, 40};
// The burial depth a new height band shows, mm.
constexpr double kBurial = 1000;

// The library's size tables of the four kinds and their columns.
const wchar_t* const kSizeTables[] = {L"YxSize", L"FxSize", L"ZlSize", L"HzSize"};
const std::vector<std::wstring> kSizeColumns[] = {{L"h", L"b1", L"b", L"b2", L"h1", L"h2"},
                                                  {L"h", L"b1", L"b3", L"b", L"b2", L"h1", L"h2"},
                                                  {L"h", L"b1", L"b3", L"b", L"b2", L"h1", L"h2"},
                                                  {L"h", L"h1", L"b1", L"b", L"b2", L"b3", L"b4", L"h4"}};

// A size of a row by its column's name.
double& SizeOf(Dtq::DtqSizeNoN& row, const std::wstring& column) {
    if (column == L"b1") return row.b1;
    if (column == L"b") return row.b;
    if (column == L"b2") return row.b2;
    if (column == L"h1") return row.h1;
    if (column == L"h2") return row.h2;
    if (column == L"b3") return row.b3;
    if (column == L"b4") return row.b4;
    if (column == L"h4") return row.h4;
    return row.h;
}

class WallSectionsTest : public drawtest::RoadFilesTest {
protected:
    void SetUp() override {
        RoadFilesTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        Settings(L"[横断面出图设置]\r\n每幅列数=1\r\n每列桩数=2\r\n横向比例=200\r\n纵向比例=200\r\n");
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        for (const wchar_t* name : {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.hthn"})
            std::filesystem::remove(Native(name));
        // Sections of one level lane of 7.5 m a side, level ground.
        HDM::CHdmDataFile sections;
        for (double stake : {0.0, 40.0}) {
            HDM::CSesData section;
            section.m_dStake = stake;
            section.m_LeftBlkArr.Add(Board(HDM::kFastLane, 7.5, 0, 0.5));
            section.m_RightBlkArr.Add(Board(HDM::kFastLane, 7.5, 0, 0.5));
            sections.m_SesArr.Add(section);
        }
        ASSERT_TRUE(sections.WriteSesFile(L"T:\\Prj\\R1.hdm", nullptr));
        std::wstring ground;
        for (double stake : kStakes)
            ground += std::to_wstring(static_cast<int>(stake)) + L" 100 -40 100 40 100\r\n";
        suitetest::WriteText(L"T:\\Prj\\R1.bghn", ground);
        // On both sides a wall in fill with a free slope after it.
        HDM::CSlpData wall;
        wall.m_nComType = HDM::CSlpData::kWall;
        const HDM::CNewSpdData record =
            calctest::SlopesOfAnyHeight(0, 40, {wall, calctest::FreeSlope()}, {calctest::FreeSlope()});
        HDM::CNewRoadSpd slopes;
        slopes.m_left.Add(record);
        slopes.m_right.Add(record);
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\R1.spd", slopes, 1));
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        RoadFilesTest::TearDown();
    }

    // The steps of a new height band from `lower` to `upper` m in the wall
    // settings dialog, its fill wall of the kind (1 to 4) as the page offers
    // it.
    static std::wstring Band(const wchar_t* lower, const wchar_t* upper, int type) {
        std::wstring steps = L"click 476\n";
        steps += L"click 457 0 0\nset 457/10001 " + std::wstring(lower) + L"\nkey enter\n";
        steps += L"click 457 0 2\nset 457/10001 " + std::wstring(upper) + L"\nkey enter\n";
        if (type > 1) steps += L"choose 131/1003 " + std::to_wstring(type - 1) + L"\n";
        return steps;
    }
    // The whole road: a band no fill of the road reaches. The segment from
    // 10 to 30: one band of any height with a fill wall of the kind. Saved
    // as the road's wall file.
    static std::wstring WallDesign(int type) {
        return L"\n" // the main road
               L"click 1006\n" +
               Band(L"20", L"30", 1) + L"click 478\n" + L"click 395\n" +
               L"click 457 0 1\nset 457/10001 10\nkey enter\n" +
               L"click 457 0 2\nset 457/10001 30\nkey enter\n" + L"dblclick 457 0\n" +
               Band(L"0", L"100", type) + L"click 478\n" + L"click 1023\nfile T:\\Prj\\R1.dtq\n" + L"click 2";
    }

    // The rows of a kind's size table of the installation's library, by
    // height.
    static std::vector<Dtq::DtqSizeNoN> LibraryRows(int type) {
        CAdoForDL db;
        const CString path = CString(g_pVorlAppInfo->Location()) + L"\\Sys\\KvDtqSize.mdb";
        EXPECT_EQ(db.OpenAccess(path), 1) << platform::WideToUtf8(path.GetString());
        const std::vector<std::wstring>& columns = kSizeColumns[type - 1];
        std::wstring list;
        for (const std::wstring& column : columns)
            list += (list.empty() ? L"[" : L", [") + column + L"]";
        CString sql;
        sql.Format(L"SELECT %s FROM [%s]", list.c_str(), kSizeTables[type - 1]);
        CStringArray values;
        db.GetRecordFromDB(sql, DbParams{}, values);
        std::vector<Dtq::DtqSizeNoN> rows;
        for (INT_PTR at = 0; at + static_cast<INT_PTR>(columns.size()) <= values.GetSize();) {
            Dtq::DtqSizeNoN row;
            for (const std::wstring& column : columns)
                SizeOf(row, column) = std::wcstod(values[at++].GetString(), nullptr);
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.h < b.h; });
        return rows;
    }
};

// What the reader prints: the number of closed outlines on the slope layer
// (the walls), then a line for each drawn at another height than the one
// given.
constexpr const char* kWallCount = R"(import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
walls = [e for e in doc.modelspace().query('LWPOLYLINE[layer=="VR-HDM-BPX"]') if e.closed]
print(len(walls))
for w in walls:
    ys = [p[1] for p in w.get_points('xy')]
    if abs(max(ys) - min(ys) - float(sys.argv[2])) > 1e-6: print('a wall %.6f high' % (max(ys) - min(ys)))
)";

TEST_F(WallSectionsTest, EachWallTypeOfANewHeightBandGivesTheSegmentsSectionsTheirLibraryWall) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::filesystem::path reader = Native(L"T:\\Prj") / "walls.py";
    std::ofstream(reader) << kWallCount;
    const struct {
        const char* name;
        int type;
        double fill; // m, at the formation's edge
    } rows[] = {
        {"仰斜式", Dtq::kYXS, 3.2},
        {"俯斜式", Dtq::kFXS, 2.4},
        {"直立式", Dtq::kZLS, 3.6},
        {"衡重式", Dtq::kHZS, 5.5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const wchar_t* name :
             {L"T:\\Prj\\R1.dtq", L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.ewk", L"T:\\Prj\\R1.gx"})
            std::filesystem::remove(Native(name));
        EraseAll();
        CentreLine();
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 " + std::to_wstring(kGround + row.fill) + L"\r\n40 " +
                                                     std::to_wstring(kGround + row.fill) + L"\r\n");
        // The library's wall for the fill: the first row at least as high as
        // the fill and the burial.
        const double needed = std::trunc(row.fill * 1000 + kBurial);
        const std::vector<Dtq::DtqSizeNoN> library = LibraryRows(row.type);
        const auto wanted = std::find_if(library.begin(), library.end(),
                                         [&](const Dtq::DtqSizeNoN& r) { return r.h >= needed; });
        ASSERT_NE(wanted, library.end());

        Script(WallDesign(row.type));
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqdesign)", nullptr));
        ASSERT_TRUE(std::filesystem::exists(Native(L"T:\\Prj\\R1.dtq")));
        // Calculated (the stakes outside the segment are told that they
        // have no wall), then drawn from a corner picked, which ends the
        // dialog.
        Script(L"click 305\nok\nclick 559\n501000,2999000");
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_caldraw_new)", nullptr));

        HDM::CHdrDataArray results;
        ASSERT_GT(HDM::ReadHdrFile(L"T:\\Prj\\R1.hdr", results, false), 0);
        int groundStakesWalled = 0;
        for (INT_PTR i = 0; i < results.GetSize(); ++i) {
            const HDM::CHdrData& result = results[i];
            const bool inSegment = result.m_dStake >= kSegmentStart && result.m_dStake <= kSegmentEnd;
            int sides = 0;
            for (const HDM::CHdrUnitArray* units : {&result.m_leftUnits, &result.m_rightUnits}) {
                int here = 0;
                for (INT_PTR u = 0; u < units->GetSize(); ++u) {
                    const HDM::CHdrUnit& unit = (*units)[u];
                    if (unit.m_nDtqFlag == 0) continue;
                    ++here;
                    EXPECT_EQ(unit.m_dtq.m_nType, row.type) << result.m_dStake;
                    const Dtq::DtqSize& s = unit.m_dtq.m_size;
                    const double got[] = {s.h, s.b1, s.b, s.b2, s.h1, s.h2, s.b3, s.b4, s.h4};
                    const double library[] = {wanted->h,  wanted->b1, wanted->b,  wanted->b2, wanted->h1,
                                              wanted->h2, wanted->b3, wanted->b4, wanted->h4};
                    for (int k = 0; k < 9; ++k)
                        EXPECT_EQ(got[k], library[k]) << result.m_dStake << " size " << k;
                }
                EXPECT_EQ(here, inSegment ? 1 : 0) << result.m_dStake;
                sides += here;
            }
            if (sides == 2 &&
                std::find(std::begin(kStakes), std::end(kStakes), result.m_dStake) != std::end(kStakes))
                ++groundStakesWalled;
        }
        EXPECT_EQ(groundStakesWalled, 5) << "the stakes 10, 15, 20, 25 and 30";

        ASSERT_EQ(Db()->dxfOut(L"T:\\Prj\\walls.dxf"), Acad::eOk);
        std::string out;
        // Drawn at 1:200 upright in a drawing of 1:1000: a metre is 5 units.
        const std::string drawnHeight = std::to_string(wanted->h / 1000 * 1000 / 200);
        ASSERT_EQ(platform::test::RunPython(
                      python, reader, "'" + Native(L"T:\\Prj\\walls.dxf").string() + "' " + drawnHeight, out),
                  0)
            << out;
        EXPECT_EQ(out, "10\n") << "both sides of the sections drawn at the ground's stakes in the segment";
    }
}

} // namespace
