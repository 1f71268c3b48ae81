// The structure drawing functions in a console host session with the
// suite installed: dlhdm_drawlmstruct draws a new structure of the shipped
// library's first type, dlhdm_drawjpqx a new curve from the shipped first
// grading curve; each drawing is saved as DXF, whose texts are read back.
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

class StructScriptTest : public suitetest::KitTest {
protected:
    // Runs the script with the suite installed and answers the group 1
    // values (texts and dimension texts) of the DXF it saved.
    std::vector<std::string> DrawnTexts(const wchar_t* script, const char* dxf) {
        EXPECT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        const suitetest::HostRun run = suitetest::RunHostScript(script, {L"roadcore", L"sectionwork"}, m_root);
        EXPECT_EQ(run.status, 0);
        for (const auto& failure : run.failures)
            ADD_FAILURE() << platform::WideToUtf8(failure);
        std::ifstream in(m_root / dxf);
        EXPECT_TRUE(in.good());
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> values;
        std::string code, value;
        while (std::getline(text, code) && std::getline(text, value)) {
            if (!value.empty() && value.back() == '\r') value.pop_back();
            if (code.find_first_not_of(' ') != std::string::npos && std::stoi(code) == 1) values.push_back(value);
        }
        return values;
    }
    static bool Has(const std::vector<std::string>& values, const char* wanted) {
        return std::find(values.begin(), values.end(), wanted) != values.end();
    }
};

TEST_F(StructScriptTest, TheShippedAsphaltPavementIsDrawnWithItsThicknessesAndLabels) {
    const auto values = DrawnTexts(L"(dlhdm_drawlmstruct)\n"
                                   L"click 395\nclick 514\n500000,3000000\n"
                                   L"(command \"saveas\" \"pavement.dxf\")\n"
                                   L"QUIT\n",
                                   "pavement.dxf");
    for (const char* wanted : {"4", "6", "18", "20", "48", "碾压路床", "新建1"})
        EXPECT_TRUE(Has(values, wanted)) << wanted;
}

TEST_F(StructScriptTest, TheShippedFirstGradingCurveIsDrawnAsAChart) {
    const auto values = DrawnTexts(L"(dlhdm_drawjpqx)\n"
                                   L"click 395\nclick 514\n500000,3000000\n"
                                   L"(command \"saveas\" \"grading.dxf\")\n"
                                   L"QUIT\n",
                                   "grading.dxf");
    for (const char* wanted : {"0.075", "筛孔尺寸(mm)", "通过百分率(%)", "累计筛余(%)", "100", "新建1"})
        EXPECT_TRUE(Has(values, wanted)) << wanted;
}

} // namespace
