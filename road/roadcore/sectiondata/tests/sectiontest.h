// What the section and profile data tests share: a drawing (its dimension
// decimals decide stake texts), files made in the sandbox, and the vertical
// curve formula switched for one case.
#pragma once

#include "frame_test.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <string>
#include <vector>

namespace ZDM {
struct CBgzRefusal;
}

namespace sectiontest {

class SectionDataTest : public frametest::BlankDrawingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the bytes as the file (folders made as needed).
    void PutBytes(const std::wstring& path, const std::string& bytes) const;
    std::string Bytes(const std::wstring& path) const;
    // The file's text as GBK lines joined with "\n" (CR LF ends required).
    std::wstring Text(const std::wstring& path) const;
    // Chooses the parabolic (true) or circular vertical-curve formulas.
    void Parabolic(bool parabolic);

private:
    int m_formula = 1;
};

std::vector<std::wstring> List(const CStringArray& items);

// A line a profile file's reader refuses, as a case expects it: its text
// (CBgzRefusal::Text), whether its stake read and, where it did, the stake.
struct Refused {
    std::wstring text;
    bool stakeRead;
    double stake;
};
// The reader's refusals are the expected ones, in order.
void ExpectRefused(const std::vector<ZDM::CBgzRefusal>& refused, const std::vector<Refused>& expected);

} // namespace sectiontest
