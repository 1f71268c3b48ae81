// The control point table's rows: decimals and the order of point numbers.
#include "gentest.h"

#include "schedules/generators/ctrlpntgen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace schedulestest {
namespace {

class CtrlPntGenTest : public GeneratorTest {
protected:
    // Rows of those numbers, the survey Y cell holding the row's place.
    static void Fill(CCtrlPntTable& generator, const std::vector<std::wstring>& numbers) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            CTRLPTB_STRUCT row;
            row.m_text[0] = numbers[i].c_str();
            row.m_text[1].Format(L"%d", static_cast<int>(i));
            generator.m_rows.Add(row);
        }
    }
    static std::vector<std::wstring> Numbers(const CCtrlPntTable& generator) {
        std::vector<std::wstring> numbers;
        for (int i = 0; i < generator.m_rows.GetSize(); ++i)
            numbers.push_back(generator.m_rows[i].m_text[0].GetString());
        return numbers;
    }
};

TEST_F(CtrlPntGenTest, NumbersByValueThenEmptyNamesThenTexts) {
    const struct {
        std::vector<std::wstring> given, ordered;
    } cases[] = {
        {{L"10", L"9", L"K1", L"2"}, {L"2", L"9", L"10", L"K1"}},
        {{L"A2", L"A10", L"A1"}, {L"A1", L"A10", L"A2"}},
        {{L"B", L"", L"3"}, {L"3", L"", L"B"}},
    };
    for (const auto& c : cases) {
        CCtrlPntTable generator;
        Fill(generator, c.given);
        ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
        EXPECT_EQ(Numbers(generator), c.ordered);
    }
}

TEST_F(CtrlPntGenTest, EqualNumbersKeepTheirOrderThroughAnUpdate) {
    CCtrlPntTable generator;
    Fill(generator, {L"5", L"1", L"5"});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
        EXPECT_EQ(Numbers(generator), (std::vector<std::wstring>{L"1", L"5", L"5"}));
        EXPECT_EQ(generator.m_rows[1].m_text[1], L"0.000");
        EXPECT_EQ(generator.m_rows[2].m_text[1], L"2.000");
    }
}

TEST_F(CtrlPntGenTest, CoordinatesKeepTheirDecimalsElevationsLoseTrailingZeros) {
    CCtrlPntTable generator;
    CTRLPTB_STRUCT row;
    row.m_text[0] = L"1";
    row.m_text[1] = L"123.4";
    row.m_text[2] = L"3000000.12345";
    row.m_text[5] = L"56.7000";
    generator.m_rows.Add(row);
    ASSERT_EQ(generator.GetDataArr(), CDrawTable::Success);
    const CTRLPTB_STRUCT& out = generator.m_rows[0];
    EXPECT_EQ(out.m_text[1], L"123.400");
    EXPECT_EQ(out.m_text[2], L"3000000.123");
    EXPECT_EQ(out.m_text[3], L"0.000");
    EXPECT_EQ(out.m_text[5], L"56.7");

    CCtrlPntTable empty;
    EXPECT_EQ(empty.GetDataArr(), CDrawTable::ReadError);
}

} // namespace
} // namespace schedulestest
