// hdm_roadcovedraw in a console host session: the script chooses the
// shapes, types the parameters and segments, picks the points and saves the
// drawing as DXF, whose dimension and label texts are read back.
#include "testkit/drawing.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class RoadCoveScriptTest : public suitetest::KitTest {};

TEST_F(RoadCoveScriptTest, TheCrownCommandDrawsEachShapeWithItsDimensions) {
    const wchar_t* script =
        L"(hdm_roadcovedraw)\n"
        // 直线接圆曲线形 at B 30, i 2, XT 5.
        L"choose 208 5\nclick 209\n500000,3000000\n500000,2999900\n"
        // 多折线形 with the segments 2, 3 and 4 m from the edge.
        L"choose 208 6\nset 216 2\nclick 212\nset 216 3\nclick 212\nset 216 4\nclick 212\n"
        L"click 209\n500000,3001000\n500000,3000900\n"
        // 直线形 at B 25.
        L"choose 208 0\nset 202 25\nclick 209\n500000,3002000\n500000,3001900\n"
        L"cancel\n"
        L"(princ (strcat \"\\nDIMEXO=\" (rtos (getvar \"DIMEXO\") 2 3)))\n"
        L"(command \"saveas\" \"crown.dxf\")\n"
        L"QUIT\n";
    suitetest::CommandLineText();
    const suitetest::HostRun run = suitetest::RunHostScript(script, {L"sectionwork"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_NE(printed.find(L"DIMEXO=0.625"), std::wstring::npos) << platform::WideToUtf8(printed);

    std::ifstream in(m_root / "crown.dxf");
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
    for (const char* wanted : {"E=0.050", "h=0.250m", "XT=5.0", "XT1=2.0", "XT2=3.0", "XT3=4.0", "h=0.300m",
                               "B/2=12.5m", "12.5", "y=0.250"})
        EXPECT_TRUE(has(wanted)) << wanted;
}

} // namespace
