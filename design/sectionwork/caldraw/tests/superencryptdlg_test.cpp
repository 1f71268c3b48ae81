// The superelevation stake densification: the stakes inside each record,
// the interval edit's range by the shortest record, and an interval the
// edit would refuse kept from closing the dialog.
#include "sectionwork/caldraw/superencryptdlg.h"

#include "testkit/dialogsteps.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using Dlg = CSuperEncryptDlg;

CgJk::RoadSuper SuperRecord(double start, double end) {
    CgJk::RoadSuper record;
    record.m_startStake = start;
    record.m_endStake = end;
    return record;
}

std::vector<double> SuperStakes(const CArray<double, double>& stakes) {
    return {stakes.GetData(), stakes.GetData() + stakes.GetSize()};
}

class SuperEncryptTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Interaction::Instance().Reset(); }
    void TearDown() override { platform::Interaction::Instance().Reset(); }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(SuperEncryptTest, StakesLieStrictlyInsideEachRecordInRecordOrder) {
    struct Row {
        std::vector<std::pair<double, double>> records;
        double interval;
        std::vector<double> expected;
    };
    const Row rows[] = {
        {{{100, 160}}, 20, {120, 140}},               // the end itself is not added
        {{{100, 150.0005}}, 25, {125}},               // 150.0005 - 150 is below the step
        {{{300, 330}, {100, 130}}, 10, {310, 320, 110, 120}}, // record order, not stake order
        {{{100, 105}}, 10, {}},
    };
    for (const Row& row : rows) {
        CgJk::RoadSuperArray records;
        for (const auto& [start, end] : row.records) records.Add(SuperRecord(start, end));
        CArray<double, double> stakes;
        ASSERT_TRUE(DensifySuperStakes(records, row.interval, 0.001, stakes));
        const std::vector<double> got = SuperStakes(stakes);
        ASSERT_EQ(got.size(), row.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], row.expected[i]);
    }
}

TEST_F(SuperEncryptTest, AnIntervalBelowTheSmallestIsRefused) {
    CgJk::RoadSuperArray records;
    records.Add(SuperRecord(100, 160));
    for (double interval : {0.0, -5.0, 0.0005}) {
        CArray<double, double> stakes;
        EXPECT_FALSE(DensifySuperStakes(records, interval, 0.001, stakes)) << interval;
        EXPECT_EQ(stakes.GetSize(), 0);
    }
}

TEST_F(SuperEncryptTest, TheTypedIntervalGivesItsStakesOnOkAndNothingOnCancel) {
    struct Row {
        const wchar_t* answer;
        int result;
        std::vector<double> expected;
    };
    const Row rows[] = {{L"ok", IDOK, {120, 140}}, {L"cancel", IDCANCEL, {}}};
    for (const Row& row : rows) {
        platform::Interaction::Instance().Reset();
        CgJk::RoadSuperArray records;
        records.Add(SuperRecord(100, 160));
        Dlg dialog;
        dialog.SetSuperData(records);
        platform::Interaction::Instance().PushLines(
            step::Lines({step::Set(Dlg::IDC_SUPER_INTERVAL, L"20"), row.answer}));
        ASSERT_EQ(dialog.DoModal(), row.result) << row.answer;
        CArray<double, double> stakes;
        dialog.GetEncryptStakes(stakes);
        EXPECT_EQ(SuperStakes(stakes), row.expected) << row.answer;
        EXPECT_TRUE(Shown(L"超高段桩号加密间距"));
    }
}

// The edit's default and range by the shortest record: 8 m puts the
// default 10 outside, so the edit starts at the smallest interval; without
// records the range is open and OK gives no stake.
TEST_F(SuperEncryptTest, TheEditsRangeEndsAtTheShortestRecord) {
    struct Row {
        std::vector<std::pair<double, double>> records;
        double def, high;
    };
    const Row rows[] = {
        {{{100, 160}, {200, 208}}, 0.001, 8},
        {{}, 10, 9999999.999},
    };
    for (const Row& row : rows) {
        platform::Interaction::Instance().Reset();
        CgJk::RoadSuperArray records;
        for (const auto& [start, end] : row.records) records.Add(SuperRecord(start, end));
        Dlg dialog;
        dialog.SetSuperData(records);
        platform::Interaction::Instance().PushLines(L"ok");
        ASSERT_EQ(dialog.DoModal(), IDOK);
        double def = 0, low = 0, high = 0;
        ASSERT_TRUE(dialog.m_interval.GetAllValue(def, low, high));
        EXPECT_DOUBLE_EQ(def, row.def);
        EXPECT_DOUBLE_EQ(low, 0.001);
        EXPECT_DOUBLE_EQ(high, row.high);
        if (row.records.empty()) {
            CArray<double, double> stakes;
            dialog.GetEncryptStakes(stakes);
            EXPECT_EQ(stakes.GetSize(), 0);
        }
    }
}

// What OK takes from the edit: an interval the edit's range would refuse
// (possible when Enter comes before the edit loses the focus) keeps the
// dialog open.
TEST_F(SuperEncryptTest, OkRefusesAnIntervalOutsideTheEditsRange) {
    struct Row {
        const wchar_t* text;
        bool accepted;
        double interval;
    };
    const Row rows[] = {
        {L"20", true, 20},   {L" 0.001 ", true, 0.001}, {L"60.0005", true, 60.0005}, // within a step of 60
        {L"", false, 0},     {L"  ", false, 0},         {L"0", false, 0},
        {L"-5", false, 0},   {L"0.0005", false, 0},     {L"60.01", false, 0},
        {L"abc", false, 0},  {L"12x", false, 0},
    };
    for (const Row& row : rows) {
        double interval = -1;
        EXPECT_EQ(ParseSuperInterval(row.text, 60, 0.001, interval), row.accepted) << row.text;
        if (row.accepted) {
            EXPECT_DOUBLE_EQ(interval, row.interval) << row.text;
        }
    }
}

} // namespace
