// The curve unit element table ("draw_dyysb") and the curvature band of a
// subgrade design sheet ("ljsjb_qlt"), at survey coordinates.
#include "routetest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/icdfile.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"

#include "editorkit/selset.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <string>

namespace {

// Loads the module under test for each case, so that the LISP functions exist when Eval calls
// them, and unloads it before the base fixture is taken down.
class CurveBandTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"routeplan"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        // TearDown also runs when the load in SetUp has failed, hence the check before unloading.
        if (acrxDynamicLinker->isModuleLoaded(L"routeplan")) acedArxUnload(L"routeplan");
        RouteTest::TearDown();
    }
    static int Entities() {
        Tarvel::CAcSelSet set;
        // A selection that does not succeed counts as 0 entities, which lets an empty drawing be
        // compared like any other.
        return set.allSelect() == Tarvel::CAcSelSet::kSelected ? static_cast<int>(set.length()) : 0;
    }
    // A block-method file of a basic curve between two straights.
    static void IcdFile(const wchar_t* path) {
        CStringArray lines;
        lines.Add(L"VORL80&K");
        lines.Add(L"-1 3000000 500000 0");
        lines.Add(L"1 3000000 500400 100000000 50 300 50 100000000");
        lines.Add(L"-2 3000400 500400");
        CArray<HhQx::CQxData, const HhQx::CQxData&> units;
        CString code;
        ASSERT_TRUE(HhQx::ReadJdFile(lines, units, true, code));
        ASSERT_TRUE(HhQx::WriteICDFile(path, units));
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(CurveBandTest, ElementTableComesFromAFileOrTheMainRoad) {
    // The file has to exist before the rows run, since two of them name this path in their dialog
    // steps.
    IcdFile(L"T:\\Prj\\K.icd");
    const struct {
        const char* label;
        std::wstring steps;
        bool drawn;
        const wchar_t* message;
    } rows[] = {
        {"no main road", L"\n", false, L"没有定义主桩号,不绘制单元要素表!"},
        {"a file, Esc at the base point", L"F\nfile T:\\Prj\\K.icd\n<esc>\n", false, nullptr},
        {"a file and a base point", L"F\nfile T:\\Prj\\K.icd\n500000,3000000\n", true, nullptr},
        {"the file dialog cancelled", L"F\ncancel\n", false, nullptr},
    };
    for (const auto& row : rows) {
        // The rows share one drawing, so entities from earlier rows remain; only growth since this
        // count shows that the current row drew something.
        const int before = Entities();
        suitetest::CommandLineText();
        Script(row.steps);
        // The function gives nil whether or not it draws, so the entity count and the message are
        // what tell the outcomes apart.
        EXPECT_EQ(Eval(L"(draw_dyysb)"), L"nil") << row.label;
        EXPECT_EQ(Entities() > before, row.drawn) << row.label;
        if (row.message != nullptr) {
            EXPECT_NE(suitetest::CommandLineText().find(row.message), std::wstring::npos) << row.label;
        }
    }
}

TEST_F(CurveBandTest, SubgradeBandReturnsItsRightEdgeAndTakesTheStakesGiven) {
    // The drawing scale is set before any row runs, so that the expected edge offset rests on a
    // known scale and not on a default.
    ASSERT_TRUE(DL::SetDrawingScale(500));
    const struct {
        const char* label;
        const wchar_t* arguments;
        const wchar_t* result; // relative to the base point
        bool drawn;
    } rows[] = {
        {"no stake code", L"'(500000.0 3000000.0 0.0) 10.0 1 5 '(0.0 20.0)", L"nil", false},
        {"no base point", L"\"K\" 10.0 1 5 '(0.0 20.0)", L"nil", false},
        {"no row height", L"\"K\" '(500000.0 3000000.0 0.0)", L"(8.0 0.0 0.0)", false},
        {"an empty stake list", L"\"K\" '(500000.0 3000000.0 0.0) 10.0 1 5 nil", L"(8.0 0.0 0.0)", false},
        {"stakes as a list, no road in the drawing",
         L"1 \"K\" '(500000.0 3000000.0 0.0) 10.0 1 5 '(0.0 20.0 40.0)", L"(8.0 0.0 0.0)", true},
    };
    for (const auto& row : rows) {
        const int before = Entities();
        Eval(std::wstring(L"(setq r (ljsjb_qlt ") + row.arguments + L"))");
        // Subtracting the base point turns an absolute edge of 500008 into 8.0, while the test on
        // r keeps a nil result as nil instead of passing it to mapcar.
        EXPECT_EQ(Eval(L"(if r (mapcar '- r '(500000.0 3000000.0 0.0)))"), row.result) << row.label;
        EXPECT_EQ(Entities() > before, row.drawn) << row.label;
    }
}

} // namespace
