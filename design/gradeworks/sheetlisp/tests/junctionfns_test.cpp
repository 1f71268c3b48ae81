// (zdm_jck): junction sketches with their labels at the given crossings,
// the plan band's base line, the next junction number, and the usage text
// for a wrong argument.
#include "gradetest.h"

#include "db/dbents.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the junction function on a straight grade line from 10 to 20 over 1000 metres and checks
// its return value, the entities it leaves and its usage text. The tests share one call whose
// fixed arguments are valid, and vary only the crossings at its end. SetUp must write the grade
// file and add the layers before a call.
class JunctionFnsTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        StakeSettings(50);
        for (const wchar_t* layer : {L"纵断_交叉口", L"纵断_平面线形"})
            AddLayer(layer);
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", L"0 10 0\r\n1000 20 0\r\n");
    }
    // The call at survey coordinates with the crossings' list text.
    static std::wstring Call(const std::wstring& crossings) {
        // The 3 is the first junction number, and 0 to 200 is the stake range. The crossings' text
        // brings its own leading space, so an empty one leaves the argument out altogether.
        return L"(zdm_jck 1 10 '(500000.0 3000100.0) '(500000.0 3000000.0) \"T:\\\\Prj\\\\R1.bgs\" 5.0 3 0 200 6" +
               crossings + L")";
    }
};

TEST_F(JunctionFnsTest, CrossingIsSketchedLabelledAndCounted) {
    // The four directions are quarter turns in radians, the crossing has one arc for each, and the
    // result is the next free number, 3 + 1 = 4.
    EXPECT_EQ(Eval(Call(L" (list (list 100.0 (list 0 1.5708 3.1416 4.7124)))")), L"4");
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"纵断_交叉口").size(), 4u);
    int labels = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        if (std::wstring(text.textStringConst()) == L"交叉口编号:3") ++labels;
    });
    EXPECT_EQ(labels, 1);
    const auto base = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"纵断_平面线形");
    ASSERT_EQ(base.size(), 1u);
}

TEST_F(JunctionFnsTest, NoCrossingDrawsNothingAndKeepsTheNumber) {
    // An empty list and a missing one are both valid and give the number back unchanged.
    EXPECT_EQ(Eval(Call(L" nil")), L"3");
    EXPECT_EQ(Eval(Call(L"")), L"3");
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

// Types are strict: 3.5 is refused as a junction number, and the crossing at 100 differs from the
// accepted one only in being an integer. Each wrong call gives the same usage text and draws
// nothing.
TEST_F(JunctionFnsTest, WrongArgumentsGiveTheUsage) {
    const wchar_t* usage = L"\n 调用形式为：(list 横向比例 竖向比例 基点,标尺基点,文件名,交叉口编号,起始桩号,结束桩号,表栏高,"
                           L"(list (桩号 相交道路的道路方向列表)))";
    const std::wstring rows[] = {
        L"(zdm_jck)",
        L"(zdm_jck \"1\" 10 '(0 0) '(0 0) \"a.bgs\" 5.0 3 0 200 6)",
        L"(zdm_jck 1 10 '(0 0) 7 \"a.bgs\" 5.0 3 0 200 6)",
        L"(zdm_jck 1 10 '(0 0) '(0 0) \"a.bgs\" 5.0 3.5 0 200 6)",
        Call(L" (list (list 100 (list 0 1.5708 3.1416 4.7124)))"),
        Call(L" (list (list 100.0 \"x\"))"),
    };
    for (const std::wstring& row : rows) {
        Printed();
        EXPECT_EQ(Eval(row), L"nil");
        EXPECT_EQ(Printed(), usage);
    }
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
