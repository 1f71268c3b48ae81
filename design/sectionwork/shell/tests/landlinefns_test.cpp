// The land acquisition functions of the LISP table: dlhdm_areatable hands
// the area table settings to LISP (each value held to its range by the
// dialog, the unit by its item, nil on cancel); dlhdm_drawzhengdixian runs
// the land acquisition dialog with the drafting variables written back.
#include "sectiontest.h"

#include "drafting/cadvar.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/aced.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "testkit/drawing.h"

#include <string>

namespace {

class LandLineFnTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    // The printed result of one call answered by the steps.
    std::wstring Call(const std::wstring& steps) {
        Script(steps);
        std::wstring printed;
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_areatable)", &printed));
        return printed;
    }
    static int Refusals() {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(L"between") != std::wstring::npos) ++count;
        return count;
    }
};

TEST_F(LandLineFnTest, ConfirmingGivesTheFiveSettings) {
    const struct {
        const char* name;
        std::wstring steps;
        std::wstring result;
    } rows[] = {
        {"the defaults", L"click 431", L"(25 28 20 0 30)"},
        {"the defaults again", L"click 431", L"(25 28 20 0 30)"},
        {"the bounds", L"set 427 5\nset 428 500\nset 432 1000\nclick 431", L"(5 500 20 0 1000)"},
        {"the unit chosen", L"choose 430 1\nclick 431", L"(25 28 20 1 30)"},
        {"the unit typed", L"set 430 亩\nclick 431", L"(25 28 20 1 30)"},
        {"another unit typed", L"set 430 公顷\nclick 431", L"(25 28 20 0 30)"},
        {"the OK command", L"ok\nclick 431", L"(25 28 20 0 30)"},
        {"cancelled", L"cancel", L"nil"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Call(row.steps), row.result) << row.name;
}

TEST_F(LandLineFnTest, AValueOutsideItsRangeIsRefusedAndTheDialogStays) {
    const struct {
        int id;
        const wchar_t* value;
    } rows[] = {{427, L"4"}, {427, L"501"}, {429, L"4"}, {432, L"4"}, {432, L"1001"}};
    for (const auto& row : rows) {
        platform::Interaction::Instance().Reset();
        const std::wstring id = std::to_wstring(row.id);
        EXPECT_EQ(Call(L"set " + id + L" " + row.value + L"\nclick 431\nOK\nset " + id + L" 20\nclick 431"),
                  row.id == 427   ? L"(20 28 20 0 30)"
                  : row.id == 429 ? L"(25 28 20 0 30)"
                                  : L"(25 28 20 0 20)")
            << row.id << " " << platform::WideToUtf8(row.value);
        EXPECT_EQ(Refusals(), 1);
    }
}

TEST_F(LandLineFnTest, DrawZhengDiXianRunsTheLandAcquisitionDialog) {
    Roads({L"K"});
    KV::SetCADVar(L"BLIPMODE", 1);
    Script(L"OK\ncancel"); // K has no section file to warn about
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_drawzhengdixian)", nullptr));
    int shown = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"[dialog 479] 绘制征地线") != std::wstring::npos) ++shown;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1);
}

} // namespace
