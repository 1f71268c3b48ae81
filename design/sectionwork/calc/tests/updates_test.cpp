// The dynamic update's two steps, found by name in the loaded module as the
// update finds them, on a project road with ground sections at 0, 20, 40 and
// 60 and result files of those stakes: the update's range recalculated and
// merged, every outcome in the update log, the files untouched on failure.
#include "sectionwork/calc/calcbasis.h"

#include "calctest.h"

#include "roadcore/frame/modulecalls.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "roadstore/spdfile.h"

#include "base/codepage.h"
#include "win/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using UpdateStep = bool (*)(const wchar_t*, CDynUpdate*, int);
using UpdateLogLines = std::vector<std::pair<int, std::wstring>>;

UpdateLogLines g_updateLog;

bool RecordUpdateLog(int kind, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                     const AcArray<AcDbExtents>*, CStringArray*) {
    g_updateLog.emplace_back(kind, text);
    return true;
}

constexpr const wchar_t* kUpdHdr = L"T:\\Prj\\K.hdr";
constexpr const wchar_t* kUpdEwk = L"T:\\Prj\\K.ewk";
// The marker of the records the update did not write.
constexpr double kOldRecordMark = 77;

constexpr const wchar_t* kUpdSections = L"VORL90&K\r\n"
                                        L"K0\r\nLeft\r\n1 7.5 -2 0 0.3 0 0 1\r\nRight\r\n1 7.5 -2 0 0.3 0 0 1\r\n"
                                        L"K400\r\nLeft\r\n1 7.5 -2 0 0.3 0 0 1\r\nRight\r\n1 7.5 -2 0 0.3 0 0 1\r\n";
constexpr const wchar_t* kUpdGround =
    L"0 96 -30 96 30 96\r\n20 96 -30 96 30 96\r\n40 96 -30 96 30 96\r\n60 96 -30 96 30 96\r\n";

class UpdatesTest : public calctest::CalcProjectTest {
protected:
    void SetUp() override {
        CalcProjectTest::SetUp();
        g_updateLog.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = RecordUpdateLog;
        SetDynUpdateLogSink(sink);
        File(L"T:\\Prj\\K.bghn", kUpdGround);
        File(L"T:\\Prj\\K.bgs", L"0 100\r\n400 104\r\n");
        File(L"T:\\Prj\\K.hdm", kUpdSections);
        HDM::CNewRoadSpd slopes(0, 400);
        slopes.m_nFlag = 1;
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\K.spd", slopes, 0));
        m_library = LoadLibrary(L"sectionwork.arx");
        ASSERT_NE(m_library, nullptr) << platform::WideToUtf8(platform::LastModuleError());
    }
    void TearDown() override {
        if (m_library) FreeLibrary(m_library);
        SetDynUpdateLogSink(CDynUpdateLogSink{});
        CalcProjectTest::TearDown();
    }
    UpdateStep Step(const char* name) const { return reinterpret_cast<UpdateStep>(GetProcAddress(m_library, name)); }

    // Result files with records at 0, 20, 40 and 60, each marked old.
    static void OldResults() {
        HDM::CHdrDataArray slopes;
        HDM::CEwkDataArray earthwork;
        for (double stake : {0.0, 20.0, 40.0, 60.0}) {
            HDM::CHdrData slope;
            slope.m_dStake = stake;
            slope.m_bFlag = false;
            slopes.Add(slope);
            HDM::CEwkData record;
            record.m_dStake = stake;
            record.m_dSpare = kOldRecordMark;
            earthwork.Add(record);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(kUpdHdr, slopes));
        ASSERT_TRUE(HDM::WriteEwkFile(kUpdEwk, earthwork));
    }
    static CDynUpdateContent Content(int listType) {
        CDynUpdateContent content;
        content.HdrFilePath = kUpdHdr;
        content.EwkFilePath = kUpdEwk;
        content.EwkFileStakeListType = listType;
        content.StakeRange.m_restricted = TRUE;
        content.StakeRange.m_ranges.append(CStakeRange(20, 40));
        return content;
    }
    static bool Logged(int kind, const std::wstring& text) {
        for (const auto& [k, line] : g_updateLog)
            if (k == kind && line == text) return true;
        return false;
    }
    static std::vector<std::pair<double, bool>> EwkStakes() {
        HDM::CEwkDataArray records;
        EXPECT_TRUE(HDM::ReadEwkFile(kUpdEwk, records));
        std::vector<std::pair<double, bool>> stakes;
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            stakes.emplace_back(records[i].m_dStake, records[i].m_dSpare == kOldRecordMark);
        return stakes;
    }
    static std::vector<std::pair<double, bool>> HdrStakes() {
        HDM::CHdrDataArray records;
        EXPECT_NE(HDM::ReadHdrFile(kUpdHdr, records), 0);
        std::vector<std::pair<double, bool>> stakes;
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            stakes.emplace_back(records[i].m_dStake, !records[i].m_bFlag);
        return stakes;
    }

    HMODULE m_library = nullptr;
};

const std::vector<std::pair<double, bool>> kUpdMerged = {{0, true}, {20, false}, {40, false}, {60, true}};

TEST_F(UpdatesTest, TheRangeIsRecalculatedAndMergedIntoBothFiles) {
    OldResults();
    CDynUpdate update(CDynUpdate::eHengDuanZiRan, L"K", Content(2));
    ASSERT_TRUE(Step("_UpdateHdrAndEwkFile")(L"K", &update, CDynUpdate::eHengDuanZiRan));
    EXPECT_EQ(HdrStakes(), kUpdMerged);
    EXPECT_EQ(EwkStakes(), kUpdMerged);
    EXPECT_TRUE(Logged(0, L"更新放坡结果文件:T:\\Prj\\K.hdr成功"));
    EXPECT_TRUE(Logged(0, L"更新土方结果文件:T:\\Prj\\K.ewk成功"));
    CalcBasis basis;
    EXPECT_TRUE(ReadCalcBasis(L"K", basis)); // the sources of this calculation are recorded

    // The earthwork alone, from the slope results now on file.
    g_updateLog.clear();
    OldResults();
    CDynUpdate again(CDynUpdate::eHengDuanZiRan, L"K", Content(2));
    ASSERT_TRUE(Step("_UpdateHdrAndEwkFile")(L"K", &again, CDynUpdate::eHengDuanZiRan));
    HDM::CEwkDataArray earthwork;
    ASSERT_TRUE(HDM::ReadEwkFile(kUpdEwk, earthwork));
    earthwork[1].m_dSpare = kOldRecordMark;
    earthwork[2].m_dSpare = kOldRecordMark;
    ASSERT_TRUE(HDM::WriteEwkFile(kUpdEwk, earthwork));
    g_updateLog.clear();
    CDynUpdate ewkOnly(CDynUpdate::eHengDuanZiRan, L"K", Content(2));
    ASSERT_TRUE(Step("_UpdateEwkFile")(L"K", &ewkOnly, CDynUpdate::eHengDuanZiRan));
    EXPECT_EQ(EwkStakes(), kUpdMerged);
    EXPECT_TRUE(Logged(0, L"更新土方结果文件:T:\\Prj\\K.ewk成功"));
}

TEST_F(UpdatesTest, ADamagedSlopeResultFileIsNotWrittenOver) {
    OldResults();
    File(kUpdHdr, L"damaged");
    CDynUpdate update(CDynUpdate::eHengDuanZiRan, L"K", Content(2));
    m_checkMessageBoxes = false;
    m_expectDry = true;
    EXPECT_FALSE(Step("_UpdateHdrAndEwkFile")(L"K", &update, CDynUpdate::eHengDuanZiRan));
    EXPECT_EQ(suitetest::ReadText(kUpdHdr), L"damaged");
    EXPECT_TRUE(Logged(2, L"更新放坡结果文件:T:\\Prj\\K.hdr失败"));
    CalcBasis basis;
    EXPECT_FALSE(ReadCalcBasis(L"K", basis)); // not both written: no basis recorded
}

TEST_F(UpdatesTest, AChangeToAFileTheLastCalculationDidNotUseIsRefused) {
    OldResults();
    CalcBasis basis;
    basis.paths[CalcBasis::kGround] = L"T:\\Prj\\K.bghn";
    basis.paths[CalcBasis::kDesignGrade] = L"T:\\other.bgs";
    basis.paths[CalcBasis::kSections] = L"T:\\Prj\\K.hdm";
    basis.paths[CalcBasis::kSlopeParams] = L"T:\\Prj\\K.spd";
    File(L"T:\\other.bgs", L"0 100\r\n400 104\r\n");
    ASSERT_TRUE(WriteCalcBasis(L"K", basis));
    const std::wstring hdrBefore = suitetest::ReadText(kUpdHdr);
    CDynUpdate update(CDynUpdate::eZongDuanSheJi, L"K", Content(2));
    EXPECT_FALSE(Step("_UpdateHdrAndEwkFile")(L"K", &update, CDynUpdate::eZongDuanSheJi));
    EXPECT_TRUE(Logged(1, L"无法更新放坡结果文件和土方结果文件。与上次计算使用的源文件不同"));
    EXPECT_EQ(g_updateLog.size(), 1u);
    EXPECT_EQ(suitetest::ReadText(kUpdHdr), hdrBefore);
    EXPECT_EQ(EwkStakes().size(), 4u);
}

TEST_F(UpdatesTest, EarthworkWithoutReadableSlopeResultsFailsAtOnce) {
    CDynUpdate update(CDynUpdate::eHengDuanZiRan, L"K", Content(2));
    EXPECT_FALSE(Step("_UpdateEwkFile")(L"K", &update, CDynUpdate::eHengDuanZiRan));
    EXPECT_TRUE(Logged(2, L"更新土方结果文件:T:\\Prj\\K.ewk失败"));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(kUpdEwk)));
}

TEST_F(UpdatesTest, ListTypeTwoWithoutEarthworkFileRunsOnAllGroundSections) {
    CDynUpdateContent content = Content(2);
    content.StakeRange = CDynUpdateStakeRange();
    CDynUpdate update(CDynUpdate::eHengDuanZiRan, L"K", content);
    ASSERT_TRUE(Step("_UpdateHdrAndEwkFile")(L"K", &update, CDynUpdate::eHengDuanZiRan));
    EXPECT_EQ(EwkStakes(), (std::vector<std::pair<double, bool>>{{0, false}, {20, false}, {40, false}, {60, false}}));
}

TEST_F(UpdatesTest, NotedStakesBecomeWarningLines) {
    // The left gutter grade gives no elevation at 20.
    File(L"T:\\Prj\\K.zbg", L"0 99\r\n19 99\r\n20 9999\r\n21 99\r\n60 99\r\n");
    CDynUpdateContent content = Content(2);
    content.StakeRange = CDynUpdateStakeRange();
    CDynUpdate update(CDynUpdate::eHengDuanZiRan, L"K", content);
    const bool done = Step("_UpdateHdrAndEwkFile")(L"K", &update, CDynUpdate::eHengDuanZiRan);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Logged(1, L"桩号20:左侧边沟设计标高缺失,未计算"));
    EXPECT_EQ(EwkStakes(), (std::vector<std::pair<double, bool>>{{0, false}, {40, false}, {60, false}}));
}


// The job's road (428.005 m, ground sections every 20 m and at its end)
// after the superelevation design at 二级公路 80 km/h: both curves at 8 %,
// run out at the code's 1/200 over 7 m × (8 % + 1.5 %) × 200 = 133 m, the
// crown turned 2 × 1.5 × 133 / 9.5 = 42 m into each run-out, the reverse
// curves' run-outs joined flat halfway between their arcs (JD1 122.877 to
// 170.483, JD2 286.584 to 309.457). The first row lies 10.123 m before
// the road's start, the last 14.452 m past its end.
constexpr double kJobEnd = 428.005;
const std::vector<double> kJobRows = {-10.123, 31.877, 122.877, 170.483, 228.534,
                                      228.534, 286.584, 309.457, 400.457, 442.457};
std::wstring JobCg() {
    std::wstring text = L"VORL40&K\r\n";
    const struct {
        double left, right;
    } slopes[] = {{-1.5, -1.5}, {-1.5, 1.5}, {-8, 8}, {-8, 8}, {0, 0}, {0, 0}, {8, -8}, {8, -8}, {1.5, -1.5}, {-1.5, -1.5}};
    for (std::size_t i = 0; i < kJobRows.size(); ++i) {
        if (i == 0 || i == 5) text += i == 0 ? L"JD1 0\r\n" : L"JD2 0\r\n";
        wchar_t line[120];
        std::swprintf(line, std::size(line), L"%.3f 1.500 %.3f = %.3f 1.500\r\n", kJobRows[i], slopes[i].left,
                      slopes[i].right);
        text += line;
    }
    return text;
}

class JobRoadUpdateTest : public UpdatesTest {
protected:
    void SetUp() override {
        UpdatesTest::SetUp();
        std::wstring ground;
        for (double stake = 0; stake < kJobEnd; stake += 20)
            ground += std::to_wstring(int(stake)) + L" 96 -30 96 30 96\r\n";
        ground += L"428.005 96 -30 96 30 96\r\n";
        File(L"T:\\Prj\\K.bghn", ground);
        File(L"T:\\Prj\\K.bgs", L"0 100\r\n428.005 104\r\n");
        const std::wstring board = L"1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n4 3.000 1.500 0 0.200 0.000 0.000 0\r\n";
        File(L"T:\\Prj\\K.hdm", L"VORL90&K\r\nK0\r\nLeft 0\r\n" + board + L"Right 0\r\n" + board +
                                    L"K428.005\r\nLeft 0\r\n" + board + L"Right 0\r\n" + board);
        HDM::CNewRoadSpd slopes(0, kJobEnd);
        slopes.m_nFlag = 1;
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\K.spd", slopes, 0));
        File(L"T:\\Prj\\K.cg", JobCg());
    }
    // The update of the whole road on every stake of the input data
    // (list type 1), as the superelevation design's 关联更新 starts it.
    static CDynUpdateContent WholeRoad() {
        CDynUpdateContent content = Content(1);
        content.StakeRange = CDynUpdateStakeRange();
        return content;
    }
};

// The sections and the earthwork are calculated at every ground stake and
// at every superelevation row on the road, the rows before its start and
// past its end left out.
TEST_F(JobRoadUpdateTest, TheChangePointsOnTheRoadGetTheirSections) {
    CDynUpdate update(CDynUpdate::eChaoGaoJiaKuan, L"K", WholeRoad());
    ASSERT_TRUE(Step("_UpdateHdrAndEwkFile")(L"K", &update, CDynUpdate::eChaoGaoJiaKuan));
    std::vector<double> expected;
    for (double stake = 0; stake < kJobEnd; stake += 20)
        expected.push_back(stake);
    expected.push_back(kJobEnd);
    for (double row : kJobRows)
        if (row > 0 && row < kJobEnd && std::find(expected.begin(), expected.end(), row) == expected.end())
            expected.push_back(row);
    std::sort(expected.begin(), expected.end());
    std::vector<double> ewk;
    for (const auto& [stake, old] : EwkStakes())
        ewk.push_back(stake);
    ASSERT_EQ(ewk.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(ewk[i], expected[i], road::kSameStake) << i;
    std::vector<double> hdr;
    for (const auto& [stake, old] : HdrStakes())
        hdr.push_back(stake);
    for (double stake : expected)
        EXPECT_TRUE(std::any_of(hdr.begin(), hdr.end(), [&](double s) { return std::fabs(s - stake) < road::kSameStake; }))
            << stake;
    for (double stake : hdr) {
        EXPECT_GT(stake, -road::kSameStake);
        EXPECT_LT(stake, kJobEnd + road::kSameStake);
    }
    EXPECT_TRUE(Logged(0, L"更新土方结果文件:T:\\Prj\\K.ewk成功"));
}

// Where a stake of the update has no ground (the standard sections run on
// to 500 m past the survey's end at 428.005 m), the update says so and
// writes neither file: the ground file's stakes do not stand in for the
// update's.
TEST_F(JobRoadUpdateTest, AStakeWithoutGroundIsToldAndNothingIsWritten) {
    const std::wstring board = L"1 7.000 -1.500 0 0.460 0.150 0.000 0\r\n4 3.000 1.500 0 0.200 0.000 0.000 0\r\n";
    File(L"T:\\Prj\\K.hdm", L"VORL90&K\r\nK0\r\nLeft 0\r\n" + board + L"Right 0\r\n" + board +
                                L"K500\r\nLeft 0\r\n" + board + L"Right 0\r\n" + board);
    OldResults();
    const std::wstring hdrBefore = suitetest::ReadText(kUpdHdr), ewkBefore = suitetest::ReadText(kUpdEwk);
    for (const char* name : {"_UpdateHdrAndEwkFile", "_UpdateEwkFile"}) {
        g_updateLog.clear();
        CDynUpdate update(CDynUpdate::eChaoGaoJiaKuan, L"K", WholeRoad());
        EXPECT_FALSE(Step(name)(L"K", &update, CDynUpdate::eChaoGaoJiaKuan)) << name;
        EXPECT_TRUE(Logged(2, L"桩号500处没有地面线,不能计算该桩号的横断面")) << name;
        EXPECT_TRUE(Logged(2, L"更新土方结果文件:T:\\Prj\\K.ewk失败")) << name;
        EXPECT_TRUE(suitetest::ReadText(kUpdHdr) == hdrBefore) << name << ": the slope results were written";
        EXPECT_TRUE(suitetest::ReadText(kUpdEwk) == ewkBefore) << name << ": the earthwork was written";
    }
}

} // namespace
