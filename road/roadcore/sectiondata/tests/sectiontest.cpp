/*
 * The fixture brackets each case: it saves the global vertical-curve formula and makes a folder
 * before the body runs, then puts the formula back afterwards. In between, a case writes and reads
 * files through paths mapped by Native and may switch the formula. The free functions turn string
 * arrays and reader refusals into forms that are easy to compare.
 */
#include "sectiontest.h"

#include "roadcore/frame/startup.h"
#include "roadcore/sectiondata/profiledata.h"

#include "base/codepage.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sectiontest {

void SectionDataTest::SetUp() {
    BlankDrawingTest::SetUp();
    // Saved before the body runs, because Parabolic overwrites a global that would otherwise leak
    // into later tests.
    m_formula = g_nVerticalCurveFormula;
    std::filesystem::create_directories(Native(L"T:\\P"));
}

void SectionDataTest::TearDown() {
    g_nVerticalCurveFormula = m_formula;
    BlankDrawingTest::TearDown();
}

void SectionDataTest::PutBytes(const std::wstring& path, const std::string& bytes) const {
    const auto native = Native(path);
    std::filesystem::create_directories(native.parent_path());
    std::ofstream(native, std::ios::binary | std::ios::trunc) << bytes;
}

std::string SectionDataTest::Bytes(const std::wstring& path) const {
    std::ifstream in(Native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::wstring SectionDataTest::Text(const std::wstring& path) const {
    std::string bytes = Bytes(path);
    std::string joined;
    // CRs are dropped once their LF is confirmed, so the bytes a, CR, LF, b come back as a, LF, b.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a CR without its LF";
            continue;
        }
        if (bytes[i] == '\n') {
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "an LF without CR";
        }
        joined += bytes[i];
    }
    return platform::AnsiToWide(joined);
}

void SectionDataTest::Parabolic(bool parabolic) {
    g_nVerticalCurveFormula = parabolic ? 1 : 0;
}

std::vector<std::wstring> List(const CStringArray& items) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        out.emplace_back(items[i].GetString());
    return out;
}

void ExpectRefused(const std::vector<ZDM::CBgzRefusal>& refused, const std::vector<Refused>& expected) {
    // A size mismatch ends the helper here, which keeps the indexing of both lists below in range.
    ASSERT_EQ(refused.size(), expected.size());
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(std::wstring(refused[i].Text()), expected[i].text) << i;
        EXPECT_EQ(refused[i].stakeRead, expected[i].stakeRead) << i;
        if (expected[i].stakeRead) EXPECT_DOUBLE_EQ(refused[i].stake, expected[i].stake) << i;
    }
}

} // namespace sectiontest
