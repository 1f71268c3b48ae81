// The topsoil stripping quantity table: the range sums, the sheets of 20
// rows with their totals, the numbers at the drawing's decimals, the older
// thickness file, the earthwork results too old to hold the stripping
// data and the broken chain numbering of the range texts.
#include "reporttest.h"

#include "reporttables/designtables/topsoiltable.h"

#include "roadstore/brokenchain.h"
#include "roadstore/hthnfile.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// An earthwork record at the stake with the fill and cut stripping areas and
// the stripping width.
HDM::CEwkData TopsoilRecord(double stake, double fill, double cut, double width = 10, bool valid = true) {
    HDM::CEwkData record;
    record.m_nVersion = HDM::kEwkVersion;
    record.m_dStake = stake;
    record.m_bValid = valid;
    record.m_dClearFill = fill;
    record.m_dClearCut = cut;
    record.m_dSpare = width;
    return record;
}

class TopsoilTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    // The main road's results every 20 from 0 to `end`: fill area 2, cut area 1.
    static void WriteEarthwork(double end) {
        HDM::CEwkDataArray records;
        for (double stake = 0; stake <= end; stake += 20)
            records.Add(TopsoilRecord(stake, 2, 1));
        ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    }
    // Thickness ranges of `length` from 0, 0.3 m thick.
    static void WriteThickness(int count, double length) {
        HDM::CHthnDataArray records;
        for (int i = 0; i < count; ++i) {
            HDM::CHthnData record;
            record.m_dStartStake = i * length;
            record.m_dEndStake = (i + 1) * length;
            record.m_dThick = 0.3;
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\Prj\\K1.hthn", records, nullptr));
    }
    static bool HasText(const std::vector<reporttest::TextSeen>& texts, const std::wstring& wanted) {
        return std::any_of(texts.begin(), texts.end(), [&](const reporttest::TextSeen& t) { return t.text == wanted; });
    }
    // The table run as (bl_qingchubiaotugclb) runs it, the corner picked.
    void Run() {
        Script(L"500000,3000000");
        EXPECT_EQ(Eval(L"(bl_qingchubiaotugclb)"), L"nil");
    }
};

TEST_F(TopsoilTableTest, ARangeSumsThePairsInsideIt) {
    const double p = 0.001;
    const struct {
        const char* label;
        std::vector<HDM::CEwkData> records;
        double start, end;
        double fill, cut, width;
        int count;
    } rows[] = {
        {"ends between stations: the inner pairs only",
         {TopsoilRecord(0, 2, 1, 4), TopsoilRecord(10, 2, 1, 6), TopsoilRecord(20, 2, 1, 8),
          TopsoilRecord(30, 2, 1, 10), TopsoilRecord(40, 2, 1, 12)},
         5, 35, 40, 20, 6 + 8, 2},
        {"the range's end station adds its width",
         {TopsoilRecord(0, 2, 1, 4), TopsoilRecord(10, 2, 1, 6), TopsoilRecord(20, 2, 1, 8)},
         0, 20, 40, 20, (4 + 6 + 8) / 3.0 * 3, 3},
        {"a pair with one zero area adds nothing on that side",
         {TopsoilRecord(0, 2, 0, 4), TopsoilRecord(10, 2, 1, 6)}, 0, 10, 20, 0, 4 + 6, 2},
        {"a pair of which neither station has a section adds nothing",
         {TopsoilRecord(0, 2, 1, 4, false), TopsoilRecord(10, 2, 1, 6, false)}, 0, 10, 0, 0, 0, 0},
        {"no pair inside", {TopsoilRecord(0, 2, 1), TopsoilRecord(100, 2, 1)}, 10, 90, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        HDM::CEwkDataArray records;
        for (const HDM::CEwkData& record : row.records)
            records.Add(record);
        const TopsoilRangeSum sum = CQingChuBiaoTuGCLB::SumRange(records, row.start, row.end, p);
        EXPECT_DOUBLE_EQ(sum.fill, row.fill) << row.label;
        EXPECT_DOUBLE_EQ(sum.cut, row.cut) << row.label;
        EXPECT_DOUBLE_EQ(sum.widthSum, row.width) << row.label;
        EXPECT_EQ(sum.widthCount, row.count) << row.label;
    }
}

TEST_F(TopsoilTableTest, FortyFiveRangesGiveSheetsOfTwentyTwentyAndFiveEachWithItsTotals) {
    SetScale(2000, 2.5);
    WriteEarthwork(45 * 20);
    WriteThickness(45, 20);
    Run();
    std::vector<reporttest::ReferenceSeen> sheets;
    for (const reporttest::ReferenceSeen& ref : References())
        if (ref.block.find(L"bl_qcbtslb") != std::wstring::npos) sheets.push_back(ref);
    ASSERT_EQ(sheets.size(), 3u);
    for (size_t k = 1; k < sheets.size(); ++k)
        EXPECT_NEAR(sheets[k].position.x - sheets[k - 1].position.x, 440 * 2, 1e-6);
    const std::vector<reporttest::TextSeen> texts = SheetTexts();
    const double s = 2;
    const double width = 357.6;
    for (size_t k = 0; k < sheets.size(); ++k) {
        const AcGePoint3d& c = sheets[k].position;
        int ranges = 0;
        for (const reporttest::TextSeen& t : texts)
            if (t.text.find(L" - ") != std::wstring::npos && std::fabs(t.at.x - (c.x - width / 2 * s + 5 * s)) < 1e-6)
                ++ranges;
        const size_t expected = k < 2 ? 20 : 5;
        EXPECT_EQ(ranges, static_cast<int>(expected)) << k;
        // The total row: the sheet's length in the second column.
        const double totalY = c.y + 92 * s - 181.5 * s;
        const double lengthX = c.x - width / 2 * s + (5 + 53) * s;
        const auto total = std::find_if(texts.begin(), texts.end(), [&](const reporttest::TextSeen& t) {
            return std::fabs(t.at.y - totalY) < 1e-6 && std::fabs(t.at.x - lengthX) < 1e-6;
        });
        ASSERT_NE(total, texts.end()) << k;
        EXPECT_EQ(total->text, expected == 20 ? L"400" : L"100") << k;
    }
    // A range of 20 holds one pair: fill (2 + 2) × 20 / 2, cut (1 + 1) × 20 / 2,
    // the thickness in centimetres.
    EXPECT_TRUE(HasText(texts, L"40"));
    EXPECT_TRUE(HasText(texts, L"20"));
    EXPECT_TRUE(HasText(texts, L"30"));
}

TEST_F(TopsoilTableTest, AtNoDecimalsNumbersKeepTheirIntegerDigits) {
    ASSERT_TRUE(DL::SetDimPrec(0));
    HDM::CEwkDataArray records;
    records.Add(TopsoilRecord(0, 0, 0));
    records.Add(TopsoilRecord(100, 0, 0));
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    WriteThickness(1, 100);
    Run();
    const std::vector<reporttest::TextSeen> texts = SheetTexts();
    EXPECT_TRUE(HasText(texts, L"100"));
    EXPECT_TRUE(HasText(texts, L"0"));
    EXPECT_FALSE(HasText(texts, L""));
}

TEST_F(TopsoilTableTest, AnOlderThicknessFileIsConvertedFirst) {
    WriteEarthwork(100);
    HDM::CHthDataArray older;
    older.Add(HDM::CHthData(0, 60, 0.5));
    ASSERT_TRUE(HDM::WriteHthFile(L"T:\\Prj\\K1.hth", older));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHthn, L"K1", L"T:\\Prj\\K1.hth"));
    Run();
    const std::vector<reporttest::TextSeen> texts = SheetTexts();
    EXPECT_TRUE(HasText(texts, L"60"));
    EXPECT_TRUE(HasText(texts, L"50"));
}

TEST_F(TopsoilTableTest, ResultsOlderThanVersionFourHundredAreRefused) {
    // A version 300 archive of one station: no stripping width, no fill side.
    std::vector<char> bytes;
    const auto i32 = [&](std::int32_t v) { bytes.insert(bytes.end(), reinterpret_cast<char*>(&v), reinterpret_cast<char*>(&v) + 4); };
    const auto f64 = [&](double v) { bytes.insert(bytes.end(), reinterpret_cast<char*>(&v), reinterpret_cast<char*>(&v) + 8); };
    i32(300);
    i32(1);
    f64(0);
    i32(1);
    for (int k = 0; k < 13; ++k)
        f64(1);
    i32(0);
    i32(0);
    {
        std::ofstream out(Native(L"T:\\Prj\\K1.ewk"), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    WriteThickness(1, 20);
    CommandLine();
    EXPECT_EQ(Eval(L"(bl_qingchubiaotugclb)"), L"nil");
    EXPECT_EQ(CommandLine(), L"\n文件：T:\\Prj\\K1.ewk 的版本太低，不包含绘制所需的数据。\n请使用“横断计算绘图”重新生成该文件。");
    EXPECT_TRUE(References().empty());
}

TEST_F(TopsoilTableTest, RangeTextsCarryTheBrokenChainNumbering) {
    CBrokenChain chain;
    chain.AddOneBC(150, 1140); // after continuous 150 the numbering goes on at 1140
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\Prj\\K1.dl"));
    WriteEarthwork(200);
    HDM::CHthnDataArray records;
    HDM::CHthnData record;
    record.m_dStartStake = 160;
    record.m_dEndStake = 200;
    record.m_dThick = 0.3;
    records.Add(record);
    CBrokenChain written;
    ASSERT_TRUE(written.ReadBCFile(L"T:\\Prj\\K1.dl"));
    ASSERT_TRUE(HDM::WriteHthnFile(L"T:\\Prj\\K1.hthn", records, &written));
    Run();
    const std::vector<reporttest::TextSeen> texts = SheetTexts();
    const auto range = std::find_if(texts.begin(), texts.end(),
                                    [](const reporttest::TextSeen& t) { return t.text.find(L" - ") != std::wstring::npos; });
    ASSERT_NE(range, texts.end());
    // Continuous 160 and 200 lie 10 past the break at 150 (1140 after it),
    // each with its kilometre.
    EXPECT_EQ(range->text, L"K1+150 - K1+190") << platform::WideToUtf8(range->text);
}

TEST_F(TopsoilTableTest, ACancelledCornerOrAMissingTemplateDrawsNothingAndKeepsCmdecho) {
    WriteEarthwork(100);
    WriteThickness(1, 20);
    ASSERT_EQ(KV::SetCADVar(L"CMDECHO", 1), RTNORM);
    Script(L"");
    EXPECT_EQ(Eval(L"(bl_qingchubiaotugclb)"), L"nil");
    std::filesystem::remove(Native(L"T:\\Suite\\commres\\block\\Quelt\\bl_qcbtslb.dwg"));
    Script(L"500000,3000000");
    CommandLine();
    EXPECT_EQ(Eval(L"(bl_qingchubiaotugclb)"), L"nil");
    EXPECT_NE(CommandLine().find(L"bl_qcbtslb.dwg 不存在"), std::wstring::npos);
    EXPECT_TRUE(SheetTexts().empty());
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

} // namespace
