// dlhdm_drawlmstruct in a console host session: a new structure of the
// shipped library's first type drawn at a picked point and saved as DXF,
// whose dimension texts and labels are read back.
#include "testkit/drawing.h"
#include "testkit/install.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LMStructScriptTest : public suitetest::KitTest {};

TEST_F(LMStructScriptTest, TheShippedAsphaltPavementIsDrawnWithItsThicknessesAndLabels) {
    const wchar_t* script = L"(dlhdm_drawlmstruct)\n"
                            L"click 395\nclick 514\n500000,3000000\n"
                            L"(command \"saveas\" \"pavement.dxf\")\n"
                            L"QUIT\n";
    // The shipped library comes with the installation.
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    const suitetest::HostRun run = suitetest::RunHostScript(script, {L"roadcore", L"sectionwork"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);

    std::ifstream in(m_root / "pavement.dxf");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    // The group 1 values of the drawing (texts and dimension texts).
    std::vector<std::string> values;
    std::string code, value;
    while (std::getline(text, code) && std::getline(text, value)) {
        if (!value.empty() && value.back() == '\r') value.pop_back();
        if (code.find_first_not_of(' ') != std::string::npos && std::stoi(code) == 1) values.push_back(value);
    }
    auto has = [&](const char* wanted) { return std::find(values.begin(), values.end(), wanted) != values.end(); };
    for (const char* wanted : {"4", "6", "18", "20", "48", "碾压路床", "新建1"})
        EXPECT_TRUE(has(wanted)) << wanted;
}

} // namespace
