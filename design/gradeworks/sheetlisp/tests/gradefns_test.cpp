// (arx_readbgz), (arx_readbgs), (arx_calsjbg) and (arx_calzrbg): the lists
// they give of small files, their argument messages, the steep-drop refusal
// and the chains of the file's own road.
#include "gradetest.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "base/codepage.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the readers and calculators for design and ground files by writing tiny files and
// inspecting the returned lists with LISP expressions. A helper binds each result to one LISP
// variable, so that a test can pick single items out of nested lists. Expected values follow from
// straight lines between the points and, on the design line, a vertical curve given by its radius.
// The last test adds a second road with a broken chain, whose file must be read with that road's
// stakes.
constexpr const wchar_t* kGradeFile = L"T:\\Prj\\t.bgs";
constexpr const wchar_t* kGroundFile = L"T:\\Prj\\t.bgz";
// The files as LISP strings.
constexpr const wchar_t* kGradeArg = L"\"T:\\\\Prj\\\\t.bgs\"";
// Escaped twice: the compiler halves the backslashes once and the LISP reader once more, which
// leaves the path in kGroundFile. The grade path works the same way.
constexpr const wchar_t* kGroundArg = L"\"T:\\\\Prj\\\\t.bgz\"";

class GradeFnsTest : public gradetest::GradeTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"gradeworks"}; }
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        ASSERT_TRUE(DL::SetDimPrec(3));
    }
    // The printed value of the expression with r bound to the call's result.
    std::wstring With(const std::wstring& call, const std::wstring& expr) {
        // r is global in LISP and set anew on each use, so every check runs the call again and
        // none sees an older result.
        Eval(L"(setq r " + call + L")");
        return Eval(expr);
    }
};

TEST_F(GradeFnsTest, CalsjbgTakesAnIntegerStakeAsAReal) {
    // Between 0 and 50 the grade is 5 / 50 = 0.1, so stake 10 lies at 101 and 20.5 at 102.05.
    // Without a radius the third item, the curve correction, is 0.
    suitetest::WriteText(kGradeFile, L"0 100 0\r\n50 105 0\r\n100 100 0\r\n");
    const std::wstring call = L"(arx_calsjbg (list " + std::wstring(kGradeArg) + L" 10 20.5))";
    EXPECT_EQ(With(call, L"(length r)"), L"2");
    EXPECT_EQ(With(call, L"(type (car (car r)))"), L"REAL");
    EXPECT_EQ(With(call, L"(equal (car r) '(10.0 101.0 0.0) 1e-9)"), L"T");
    EXPECT_EQ(With(call, L"(equal (cadr r) '(20.5 102.05 0.0) 1e-9)"), L"T");
}

TEST_F(GradeFnsTest, CalsjbgGivesTheCurveCorrectionApart) {
    // A crest at 50 with radius 1000: the curve is 100 long, the correction at
    // the point -T²/2R... its ordinate E below the grade lines.
    suitetest::WriteText(kGradeFile, L"0 100 0\r\n100 105 1000\r\n200 100 0\r\n");
    const std::wstring call = L"(arx_calsjbg (list " + std::wstring(kGradeArg) + L" 100.0 0))";
    EXPECT_EQ(With(call, L"(length r)"), L"2");
    // The second item stays on the grade lines at 105 even though the curve passes lower; the
    // difference is the negative third item. A caller has to add the two for the curve's
    // elevation. Stake 0 lies off the curve and has no correction.
    EXPECT_EQ(With(call, L"(equal (cadr (car r)) 105.0 1e-9)"), L"T");
    EXPECT_EQ(With(call, L"(< (caddr (car r)) 0)"), L"T");
    EXPECT_EQ(With(call, L"(equal (cadr r) '(0.0 100.0 0.0) 1e-9)"), L"T");
}

TEST_F(GradeFnsTest, CalzrbgGivesExactlyOneEntryANumber) {
    suitetest::WriteText(kGroundFile, L"0 100\r\n50 105 104\r\n100 100\r\n");
    const std::wstring path(kGroundArg);
    EXPECT_EQ(With(L"(arx_calzrbg (list " + path + L" 10.0 20.0))", L"(length r)"), L"2");
    // The string and the inner list are passed over without leaving a gap, so two numbers still
    // give two entries.
    EXPECT_EQ(With(L"(arx_calzrbg (list " + path + L" 10.0 \"x\" (list 1 2) 20.0))", L"(length r)"), L"2");
    EXPECT_EQ(With(L"(arx_calzrbg (list " + path + L" 10.0))", L"(equal r '((10.0 101.0)) 1e-9)"), L"T");
    // On a point with a second elevation: three elements; beyond the end the
    // end point with its own stake.
    EXPECT_EQ(With(L"(arx_calzrbg (list " + path + L" 50 300))", L"(equal r '((50.0 105.0 104.0) (100.0 100.0)) 1e-9)"),
              L"T");
}

// A ground file without points gives nil, not a list of empty entries.
TEST_F(GradeFnsTest, CalzrbgOnGroundWithoutPointsIsNil) {
    suitetest::WriteText(kGroundFile, L"");
    EXPECT_EQ(Eval(L"(arx_calzrbg (list " + std::wstring(kGroundArg) + L" 10.0 20.0))"), L"nil");
}

// An entry has two items or three, depending on its line in the file; a caller must not count on a
// third.
TEST_F(GradeFnsTest, ReadbgzKeepsTheSecondElevationWhereGiven) {
    suitetest::WriteText(kGroundFile, L"0 100\r\n50 105 104\r\n");
    EXPECT_EQ(With(L"(arx_readbgz " + std::wstring(kGroundArg) + L")", L"(equal r '((0.0 100.0) (50.0 105.0 104.0)) 1e-9)"),
              L"T");
    // A missing file gives nil without a message, unlike a wrong argument.
    EXPECT_EQ(Eval(L"(arx_readbgz \"T:\\\\Prj\\\\none.bgz\")"), L"nil");
    EXPECT_EQ(Printed(), L"");
}

TEST_F(GradeFnsTest, ReadbgsOfOnePointHasNoNeighbours) {
    suitetest::WriteText(kGradeFile, L"100 20 0\r\n");
    const std::wstring call = L"(arx_readbgs " + std::wstring(kGradeArg) + L")";
    EXPECT_EQ(With(call, L"(length r)"), L"1");
    EXPECT_EQ(With(call, L"(length (car r))"), L"16");
    // The record keeps its 16 places even when most have nothing to say. Stake and elevation are
    // at 4 and 5, the neighbours' fields are 0, and the range at 13 and 14 shrinks to the point's
    // own stake.
    EXPECT_EQ(With(call, L"(equal (car r) '(0 0 0 0 100.0 20.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0 100.0 100.0 0.0) 1e-9)"),
              L"T");
}

TEST_F(GradeFnsTest, ReadbgsGivesEachPointsRecord) {
    suitetest::WriteText(kGradeFile, L"0 100 0\r\n100 105 1000\r\n200 100 0\r\n");
    const std::wstring call = L"(arx_readbgs " + std::wstring(kGradeArg) + L")";
    EXPECT_EQ(With(call, L"(length r)"), L"3");
    // The middle point: both neighbours, a curve, grades 5% and -5%.
    EXPECT_EQ(With(call, L"(equal (list (nth 0 (cadr r)) (nth 1 (cadr r)) (nth 2 (cadr r)) (nth 3 (cadr r))) '(1 1 1 1))"),
              L"T");
    // Places 7 and 8 hold stake and elevation of the point before, 9 and 10 those of the point
    // after.
    EXPECT_EQ(With(call, L"(equal (list (nth 7 (cadr r)) (nth 8 (cadr r)) (nth 9 (cadr r)) (nth 10 (cadr r))) "
                         L"'(0.0 100.0 200.0 100.0) 1e-9)"),
              L"T");
    // The change of grade: 0.05 - (-0.05) = 0.1.
    EXPECT_EQ(With(call, L"(equal (nth 15 (cadr r)) 0.1 1e-9)"), L"T");
    // T = R·w/2 = 50 and E = T²/2R = 1.25; the curve about 50 to 150 (its
    // ends in plan, by the module's curve formulas).
    EXPECT_EQ(With(call, L"(equal (list (nth 11 (cadr r)) (nth 12 (cadr r))) '(1.25 50.0) 1e-6)"), L"T");
    EXPECT_EQ(With(call, L"(equal (list (nth 13 (cadr r)) (nth 14 (cadr r))) '(50.0 150.0) 0.1)"), L"T");
    // The end points have no curve: their range is their stake.
    EXPECT_EQ(With(call, L"(equal (list (nth 13 (car r)) (nth 14 (car r))) '(0.0 0.0) 1e-9)"), L"T");
}

TEST_F(GradeFnsTest, ReadbgsRefusesASteepDropNamingItsStake) {
    // From 300 to 300.00005 the line climbs 7 over almost no length. The whole file is refused,
    // and the message names the stake where the step begins.
    suitetest::WriteText(kGradeFile, L"0 100 0\r\n100 101 0\r\n200 102 0\r\n300 103 0\r\n300.00005 110 0\r\n400 100 0\r\n");
    Printed();
    EXPECT_EQ(Eval(L"(arx_readbgs " + std::wstring(kGradeArg) + L")"), L"nil");
    EXPECT_EQ(Printed(), L"\nTarvel错误提示：设计标高文件中(300)桩有陡坎！");
}

// A missing argument and one of the wrong type give the same message. The functions that take a
// list check first that it is one and then that its first item is a string.
TEST_F(GradeFnsTest, WrongArgumentsAreNamed) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(arx_readbgz)", L"\n函数 <arx_readbgz> 需要一个字符串参数!"},
        {L"(arx_readbgz 1)", L"\n函数 <arx_readbgz> 需要一个字符串参数!"},
        {L"(arx_readbgs)", L"\n函数 <arx_readbgs> 需要一个字符串参数!"},
        {L"(arx_readbgs '(1))", L"\n函数 <arx_readbgs> 需要一个字符串参数!"},
        {L"(arx_calsjbg)", L"\n函数 <arx_calsjbg> 需要一个表作为参数!"},
        {L"(arx_calsjbg \"t.bgs\")", L"\n函数 <arx_calsjbg> 需要一个表作为参数!"},
        {L"(arx_calsjbg (list 1 \"t.bgs\"))", L"\n函数 <arx_calsjbg> 的第一个参数必须是文件名字符串!"},
        {L"(arx_calzrbg)", L"\n函数 <arx_calzrbg> 需要一个表作为参数!"},
        {L"(arx_calzrbg 5)", L"\n函数 <arx_calzrbg> 需要一个表作为参数!"},
        {L"(arx_calzrbg (list 10.0))", L"\n函数 <arx_calzrbg> 的第一个参数必须是文件名字符串!"},
    };
    for (const auto& row : rows) {
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil") << platform::WideToUtf8(row.call);
        EXPECT_EQ(Printed(), row.message) << platform::WideToUtf8(row.call);
    }
}

TEST_F(GradeFnsTest, AnotherRoadsFileIsReadWithItsChains) {
    MakeRoads({L"R1", L"主路", L"R2", L"辅路"});
    CBrokenChain chains;
    chains.AddOneBC(150, 130); // written 130 to 150 come twice
    // r2 below gets its chain through the road code alone, so the chain has to be saved before
    // that.
    ASSERT_TRUE(chains.SaveBCFile(L"T:\\Prj\\R2.dl"));
    // Ties the grade file to R2, which is how a call that passes only a path can belong to that
    // road.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R2", kGradeFile));
    CBrokenChain r2;
    ASSERT_TRUE(r2.SetStakeCode(L"R2"));
    // 160 is the running stake: 10 past the break at 150, where the written stakes start again at
    // 130, so it is written as 140. That number lies in the doubled stretch, so the text for the
    // file comes from the chain itself.
    const CString late = r2.GetBCStake(160, false);
    suitetest::WriteText(kGradeFile, L"100 10 0\r\n" + std::wstring(late.GetString()) + L" 16 0\r\n200 20 0\r\n");
    const std::wstring call = L"(arx_readbgs " + std::wstring(kGradeArg) + L")";
    // Read back, the written stake must become the running 160 again.
    EXPECT_EQ(With(call, L"(equal (nth 4 (cadr r)) 160.0 1e-9)"), L"T") << late.GetString();
}

} // namespace
