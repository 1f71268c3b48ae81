// Stake label text: the words of the project's settings and the labels they
// give, rounding and carry included.
#include "frame_test.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "testkit/sandbox.h"

#include <optional>

namespace {

constexpr const wchar_t* kProjectIni = L"T:\\Prj\\kvvrcfg.ini";
constexpr const wchar_t* kDefaultLine = L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3";

class StakeDimTextTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
    static void Words(const std::wstring& line) {
        suitetest::WriteText(kProjectIni, L"[桩号标注设置]\r\n基本参数=" + line + L"\r\n");
    }
};

TEST_F(StakeDimTextTest, LabelsByWordsPrecisionAndRounding) {
    struct Row {
        const wchar_t* line;
        int decimals; // -1: the drawing has none (3)
        bool alwaysWithK;
        double stake;
        std::optional<double> largest;
        const wchar_t* code;
        const wchar_t* prefix;
        const wchar_t* expected;
    } rows[] = {
        {kDefaultLine, -1, false, 1234.5, {}, nullptr, nullptr, L"+234.5"},
        {kDefaultLine, 3, true, 1234.5, {}, nullptr, nullptr, L"K1+234.5"},
        {kDefaultLine, 3, false, 2000, {}, nullptr, nullptr, L"K2+000"},
        {kDefaultLine, 3, false, 50, {}, nullptr, nullptr, L"+050"},
        {kDefaultLine, 3, false, 0.0004, {}, nullptr, nullptr, L"K0+000"},
        // A fraction that rounds to a whole kilometre shows its unit.
        {kDefaultLine, 3, false, 999.9996, {}, nullptr, nullptr, L"K1+000"},
        {kDefaultLine, 3, false, 2000.0004, {}, nullptr, nullptr, L"K2+000"},
        // Only a fraction that rounds to a whole metre carries.
        {kDefaultLine, 3, false, 1234.9993, {}, nullptr, nullptr, L"+234.999"},
        {kDefaultLine, 3, false, 1234.99951, {}, nullptr, nullptr, L"+235"},
        {kDefaultLine, 3, false, -1234.5, {}, nullptr, nullptr, L"-234.5"},
        {kDefaultLine, 3, true, -1234.5, {}, nullptr, nullptr, L"K-1-234.5"},
        {kDefaultLine, 3, false, -0.5, {}, nullptr, nullptr, L"-000.5"},
        {kDefaultLine, 3, true, -0.5, {}, nullptr, nullptr, L"K-0-000.5"},
        {kDefaultLine, 3, false, -1999.9999, {}, nullptr, nullptr, L"K-2-000"},
        {L"1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3", 3, false, 1234.25, {}, nullptr, nullptr, L"+234.250"},
        {L"1000 50 1 0 1 0 0 1 K 0 0 0 0 0 1 3", 3, false, 1234, {}, nullptr, nullptr, L"+234.000"},
        {L"1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3", 3, false, 1234, {}, nullptr, nullptr, L"+234"},
        {kDefaultLine, 0, false, 100.2, {}, nullptr, nullptr, L"+100"},
        {kDefaultLine, 0, false, 100.5, {}, nullptr, nullptr, L"+101"},
        {kDefaultLine, 0, false, 100, {}, nullptr, nullptr, L"+100"},
        {L"1000 50 1 0 1 0 0 1 K 0 0 0 0 0 1 3", 0, false, 100, {}, nullptr, nullptr, L"+100"},
        {L"100 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3", 3, false, 1234.5, {}, nullptr, nullptr, L"+34.5"},
        {L"100 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3", 3, false, 1200, {}, nullptr, nullptr, L"K12+00"},
        {L"1000 50 1 1 1 0 1 1 K 0 0 0 0 0 1 3", 3, true, 1234.5, 12345.0, nullptr, nullptr, L"K01+234.5"},
        {L"1000 50 1 0 1 0 1 1 K 1 0 0 0 0 1 3", 3, false, 1234.5, {}, L"JD3", L"ZH", L"ZH JD3 +234.5"},
        {L"1000 50 0 0 0 0 1 0 K 0 0 0 0 0 0 3", 3, false, 1234.5, {}, L"JD3", L"ZH", L"1+234.5"},
        // One blank after a text put in front, whatever blanks it ends with
        // (the arc's middle "QZ "); a text of blanks puts nothing in front.
        {L"1000 50 1 0 1 1 1 1 K 1 0 0 0 0 1 3", 3, false, 146.68, {}, L"JD1 ", L"QZ ", L"QZ JD1 +146.680"},
        {L"1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3", 3, false, 146.68, {}, nullptr, L"  ", L"+146.680"},
        // A run of blanks separates like one.
        {L"1000  50 1 0 1 0 1 1 AK 0 0 0 0 0 1 3", 3, true, 2500, {}, nullptr, nullptr, L"AK2+500"},
    };
    for (const Row& r : rows) {
        Words(r.line);
        if (r.decimals >= 0) {
            ASSERT_TRUE(DL::SetDimPrec(r.decimals));
        }
        CStakeDimBaseSet set;
        set.GetSet();
        set.SetAlwaysWithK(r.alwaysWithK);
        const double largest = r.largest.value_or(0);
        EXPECT_EQ(std::wstring(set.StakeToDimStr(r.stake, r.largest ? &largest : nullptr, r.code, r.prefix)),
                  r.expected)
            << r.line << " P=" << r.decimals << " " << r.stake;
    }
}

TEST_F(StakeDimTextTest, ShortLinesGetTheLastWordsDefaults) {
    struct Row {
        const wchar_t* line;
        int curvePrefix, elevDigits;
    } rows[] = {
        {L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0", 1, 3},
        {L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 0", 0, 3},
        {L"1000 50 1 0 1 0 1 1 K 0 0 0 0 0 0 2", 0, 2},
    };
    for (const Row& r : rows) {
        Words(r.line);
        CStakeDimBaseSet set;
        set.SetAlwaysWithK(true);
        set.GetSet();
        EXPECT_EQ(set.m_bAddCurvePrefix, r.curvePrefix) << r.line;
        EXPECT_EQ(set.m_nElevDigits, r.elevDigits) << r.line;
        EXPECT_TRUE(set.AlwaysWithK()) << "loading keeps the flag";
        EXPECT_EQ(set.m_nStakeUnit, 1000);
        EXPECT_EQ(set.m_sPrefix, L"K");
    }
}

TEST_F(StakeDimTextTest, WithoutTheKeyTheDefaultLineIsUsed) {
    suitetest::WriteText(kProjectIni, L"[桩号标注设置]\r\n");
    CStakeDimBaseSet set;
    set.GetSet();
    EXPECT_EQ(set.m_nWholeInterval, 50);
    EXPECT_EQ(set.m_bTailOnly, 1);
    EXPECT_EQ(set.m_sPrefix, L"K");
    EXPECT_EQ(set.m_nElevDigits, 3);
    EXPECT_EQ(std::wstring(DL::StakeToDimStr(1234.5, nullptr, L"", L"")), L"+234.5");
    EXPECT_EQ(std::wstring(DL::StakeToDimStr(3000, nullptr, L"", L"")), L"K3+000");
}

// The stakes of titles and tables: the full form always, by the same
// words, precision and rounding; on a road with broken chains the stake in
// its chain's numbering, as callers give it.
TEST_F(StakeDimTextTest, TitleAndTableStakesKeepTheirKilometre) {
    CBrokenChain chains;
    chains.AddOneBC(1000, 1100); // written 1000 of chain a, then 1100 of chain b
    struct Row {
        const wchar_t* line;
        int decimals;
        double stake;        // continuous
        bool throughChains;  // written through `chains` first
        std::optional<double> largest;
        const wchar_t* expected;
    } rows[] = {
        {kDefaultLine, 3, 1080.466, false, {}, L"K1+080.466"},
        {kDefaultLine, 3, 1160, false, {}, L"K1+160"},
        {kDefaultLine, 3, 870, false, {}, L"K0+870"},
        {kDefaultLine, 3, 0, false, {}, L"K0+000"},
        {kDefaultLine, 3, 2000, false, {}, L"K2+000"},
        // Rounding to the precision carries into the kilometre.
        {kDefaultLine, 3, 999.9995, false, {}, L"K1+000"},
        {L"1000 50 1 0 1 1 0 1 K 0 0 0 0 0 1 3", 3, 999.9995, false, {}, L"K1+000.000"},
        {kDefaultLine, 3, 999.9994, false, {}, L"K0+999.999"},
        {kDefaultLine, 2, 1080.466, false, {}, L"K1+080.47"},
        {kDefaultLine, 3, -120.5, false, {}, L"K-0-120.5"},
        {kDefaultLine, 3, -1234.5, false, {}, L"K-1-234.5"},
        {L"1000 50 1 1 1 0 1 1 K 0 0 0 0 0 1 3", 3, 1080.466, false, 12345.0, L"K01+080.466"},
        // Broken chains: past the break the written numbering runs 100 m on.
        {kDefaultLine, 3, 950, true, {}, L"K0+950"},
        {kDefaultLine, 3, 1050, true, {}, L"K1+150"},
        {kDefaultLine, 3, 1900.25, true, {}, L"K2+000.25"},
    };
    for (const Row& r : rows) {
        Words(r.line);
        ASSERT_TRUE(DL::SetDimPrec(r.decimals));
        CString letter;
        const double written = r.throughChains ? chains.AdjustStake(r.stake, letter) : r.stake;
        const double largest = r.largest.value_or(0);
        EXPECT_EQ(std::wstring(DL::StakeToFullDimStr(written, r.largest ? &largest : nullptr)), r.expected)
            << r.line << " P=" << r.decimals << " " << r.stake;
    }
    // A sheet's range: both stakes in that form, one when they are one
    // within the stake step.
    Words(kDefaultLine);
    ASSERT_TRUE(DL::SetDimPrec(3));
    struct Range {
        double start, end;
        const wchar_t* expected;
    } ranges[] = {
        {870, 1160, L"K0+870 ~ K1+160"},
        {1160, 1450, L"K1+160 ~ K1+450"},
        {1000, 1000.0004, L"K1+000"},
        {1740, 1919.189, L"K1+740 ~ K1+919.189"},
    };
    for (const Range& r : ranges)
        EXPECT_EQ(std::wstring(DL::StakeRangeStr(r.start, r.end)), r.expected) << r.start << " " << r.end;
}

// A table that keeps stake settings of its own (loaded once, words changed,
// a stake code in front): the full form keeps them, adds only the
// kilometre and leaves the table's settings as they were.
TEST_F(StakeDimTextTest, ATablesOwnSettingsKeepTheirWordsAndGetTheKilometre) {
    ASSERT_TRUE(DL::SetDimPrec(3));
    struct Row {
        const wchar_t* line;
        const wchar_t* stakeCode;
        double stake;
        const wchar_t* expected;
    } rows[] = {
        {kDefaultLine, nullptr, 1080.466, L"K1+080.466"},
        {L"1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3", nullptr, 1080.5, L"K1+080.500"},
        {L"1000 50 1 0 1 0 1 1 K 1 0 0 0 0 1 3", L"R1", 1160, L"R1 K1+160"},
        {L"1000 50 1 0 1 0 1 1 AK 0 0 0 0 0 1 3", nullptr, 2345.6, L"AK2+345.6"},
    };
    for (const Row& r : rows) {
        Words(r.line);
        CStakeDimBaseSet own;
        own.GetSet();
        EXPECT_EQ(std::wstring(DL::StakeToFullDimStr(own, r.stake, nullptr, r.stakeCode)), r.expected) << r.line;
        // The table's own labels keep their short form.
        EXPECT_FALSE(own.AlwaysWithK()) << r.line;
        EXPECT_EQ(own.StakeToDimStr(r.stake, nullptr, nullptr, nullptr).Left(1), L"+") << r.line;
    }
}

class StakeDimLispTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        suitetest::WriteText(kProjectIni,
                             L"[桩号标注设置]\r\n基本参数=1000 50 1 0 1 0 1 1 K 0 0 0 0 0 1 3\r\n");
        m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    }
    void TearDown() override {
        m_drawing.reset();
        RoadTest::TearDown();
    }
    std::unique_ptr<suitetest::Drawing> m_drawing;
};

TEST_F(StakeDimLispTest, TheLispFunctionFormatsAStake) {
    std::wstring printed;
    ASSERT_TRUE(suitetest::EvalLisp(L"(dl_staketodimstr 1234.5 0)", &printed));
    EXPECT_EQ(printed, L"\"+234.5\"");
    ASSERT_TRUE(suitetest::EvalLisp(L"(dl_staketodimstr 2000 0)", &printed));
    EXPECT_EQ(printed, L"\"K2+000\"");
    // The label as menu code tests it.
    ASSERT_TRUE(suitetest::EvalLisp(L"(= (type (dl_staketodimstr 2000 0)) 'STR)", &printed));
    EXPECT_EQ(printed, L"T");
    ASSERT_TRUE(suitetest::EvalLisp(L"(/= (dl_staketodimstr 2000 0) nil)", &printed));
    EXPECT_EQ(printed, L"T");
}

} // namespace
