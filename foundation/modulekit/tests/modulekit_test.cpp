// modulekit: the guarded entry point, the LISP table, the argument reader and
// the chain owner, through a small module (tests/module/mktest.cpp) loaded
// into a host drawing, and directly where no call is needed.
#include "modulekit/entry.h"
#include "modulekit/guard.h"
#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "mfc/exceptions.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    return platform::WideToUtf8(text);
}

std::wstring Printed() {
    std::wstring text = acedCommandLineText();
    acedClearCommandLineText();
    return text;
}

// A chain as LISP prints it: numbers with %g, strings quoted, points and
// lists in parentheses.
std::wstring Show(const resbuf* rb) {
    std::wstring out;
    bool first = true;
    for (; rb; rb = rb->rbnext) {
        if (rb->restype == RTLE) {
            out += L")";
            continue;
        }
        if (!first && out.back() != L'(') out += L" ";
        first = false;
        wchar_t buf[96];
        switch (rb->restype) {
        case RTSHORT:
            out += std::to_wstring(rb->resval.rint);
            break;
        case RTLONG:
            out += std::to_wstring(rb->resval.rlong);
            break;
        case RTREAL:
            swprintf(buf, 96, L"%g", rb->resval.rreal);
            out += buf;
            break;
        case RTSTR:
            out += L"\"" + std::wstring(rb->resval.rstring ? rb->resval.rstring : L"") + L"\"";
            break;
        case RTPOINT:
        case RT3DPOINT:
            swprintf(buf, 96, L"(%g %g %g)", rb->resval.rpoint[0], rb->resval.rpoint[1],
                     rb->restype == RTPOINT ? 0.0 : rb->resval.rpoint[2]);
            out += buf;
            break;
        case RTLB:
            out += L"(";
            break;
        case RTT:
            out += L"T";
            break;
        case RTNIL:
            out += L"nil";
            break;
        default:
            out += L"<" + std::to_wstring(rb->restype) + L">";
        }
    }
    return out;
}

// Evaluates LISP text: its value shown, "nil", or "<error>".
std::wstring Eval(const wchar_t* text) {
    resbuf* rb = nullptr;
    if (acedEvaluateLisp(text, &rb) != RTNORM) return L"<error>";
    modulekit::RbChain value(rb);
    return value ? Show(value.get()) : L"nil";
}

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SUITE_MODULE_PATH", MODULEKIT_TEST_MODULES, 1);
        unsetenv("MKTEST_INIT_THROW");
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        acedClearCommandLineText();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"mktest.arx")) acedArxUnload(L"mktest.arx");
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
        unsetenv("MKTEST_INIT_THROW");
    }
    // Calls a function through acedInvoke; RTNORM or RTERROR, the result
    // chain owned.
    int Invoke(const wchar_t* name, modulekit::RbChain* result = nullptr) {
        modulekit::RbChain args(acutBuildList(RTSTR, name, 0));
        resbuf* out = nullptr;
        int rc = acedInvoke(args.get(), &out);
        modulekit::RbChain owned(out);
        if (result) *result = std::move(owned);
        return rc;
    }
    static std::vector<AcApDocument*> Documents() {
        std::vector<AcApDocument*> all;
        std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
        for (; !it->done(); it->step())
            all.push_back(it->document());
        return all;
    }
};

TEST_F(ModuleTest, FunctionsAreDefinedInEveryDrawingAndGoWithTheModule) {
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxLoad(L"mktest.arx"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    ASSERT_EQ(acDocManager->documentCount(), 3);
    for (auto* doc : Documents()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(Invoke(L"mk_count"), RTNORM);
    }
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"MKTESTCMD"), nullptr);

    ASSERT_EQ(acedArxUnload(L"mktest.arx"), RTNORM);
    for (auto* doc : Documents()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(Invoke(L"mk_count"), RTERROR);
    }
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"MKTESTCMD"), nullptr);
}

// A wrong call fails the expression when its function says so (FailCall);
// otherwise the call gives the function's result.
TEST_F(ModuleTest, AWrongCallIsAnErrorOfTheExpression) {
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxLoad(L"mktest.arx"), RTNORM);
    EXPECT_EQ(Eval(L"(mk_fail)"), L"<error>");
    EXPECT_EQ(Eval(L"(mk_fail 1)"), L"T");
    ASSERT_EQ(acedArxUnload(L"mktest.arx"), RTNORM);
}

TEST_F(ModuleTest, ThrowsAreReportedAndTheCallFails) {
    ASSERT_EQ(acedArxLoad(L"mktest.arx"), RTNORM);
    struct Case {
        const wchar_t* expr;
        const wchar_t* printed;
    } cases[] = {
        {L"(mk_throw_cexception)", L"\nmktest mk_throw_cexception: Encountered an improper argument."},
        {L"(mk_throw_std)", L"\nmktest mk_throw_std: broken pipe"},
        {L"(mk_throw_int)", L"\nmktest mk_throw_int: unknown exception"},
    };
    for (const Case& c : cases) {
        acedClearCommandLineText();
        EXPECT_EQ(Eval(c.expr), L"<error>") << Utf8(c.expr);
        EXPECT_NE(Printed().find(c.printed), std::wstring::npos) << Utf8(c.expr);
        EXPECT_EQ(Eval(L"(mk_count 4)"), L"(0 1 2 3)") << "after " << Utf8(c.expr);
    }
}

TEST_F(ModuleTest, InitThatThrowsTakesBackItsCommandAndTheModuleIsNotKept) {
    setenv("MKTEST_INIT_THROW", "1", 1);
    EXPECT_EQ(acedArxLoad(L"mktest.arx"), RTERROR);
    EXPECT_NE(Printed().find(L"\nmktest init: no settings"), std::wstring::npos);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"mktest.arx"));
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"MKTESTCMD"), nullptr);
    unsetenv("MKTEST_INIT_THROW");
    EXPECT_EQ(acedArxLoad(L"mktest.arx"), RTNORM);
}

TEST_F(ModuleTest, ArgumentsAreReadInOrderAndTheFirstFaultIsReported) {
    ASSERT_EQ(acedArxLoad(L"mktest.arx"), RTNORM);
    struct Case {
        const wchar_t* expr;
        const wchar_t* value;
        const wchar_t* printed; // "" when nothing may be printed
    } cases[] = {
        {L"(mk_read 1 2.5 3 \"s\" '(500000.25 3000000.5))", L"(1 2.5 3 \"s\" (500000 3e+06 0) 0)", L""},
        {L"(mk_read 70000 2.5 3.5 \"s\" '(1 2 3) 7 8)", L"(70000 2.5 3.5 \"s\" (1 2 3) 2)", L""},
        {L"(mk_read)", L"nil", L"\nError:mk_read 没输入参数."},
        {L"(mk_read 1.5 2.5 3 \"s\" '(1 2))", L"nil", L"\nError:mk_read 输入参数错(int)."},
        {L"(mk_read 1 2 3 \"s\" '(1 2))", L"nil", L"\nError:mk_read 输入参数错(real)."},
        {L"(mk_read 1 2.5 \"x\" \"s\" '(1 2))", L"nil", L"\nError:mk_read 输入参数错(number)."},
        {L"(mk_read 1 2.5 3 4 '(1 2))", L"nil", L"\nError:mk_read 输入参数错(string)."},
        {L"(mk_read 1 2.5 3 \"s\")", L"nil", L"\nError:mk_read 输入参数错(point)."},
        {L"(mk_read 1 2.5 3 \"s\" '(1 2 3 4))", L"nil", L"\nError:mk_read 输入参数错(point)."},
        {L"(mk_count)", L"nil", L"\nmk_count: n is missing"},
        {L"(mk_count \"2\")", L"nil", L"\nmk_count: n must be an integer"},
        {L"(mk_count 0)", L"nil", L""},
    };
    for (const Case& c : cases) {
        acedClearCommandLineText();
        EXPECT_EQ(Eval(c.expr), c.value) << Utf8(c.expr);
        std::wstring printed = Printed();
        if (*c.printed)
            EXPECT_EQ(printed, c.printed) << Utf8(c.expr);
        else
            EXPECT_EQ(printed, L"") << Utf8(c.expr);
    }
}

TEST_F(ModuleTest, RowsRegisteredForInvokeAreCalledDirectlyWithTheirCode) {
    ASSERT_EQ(acedArxLoad(L"mktest.arx"), RTNORM);
    modulekit::RbChain result;
    ASSERT_EQ(Invoke(L"mk_invoked", &result), RTNORM);
    EXPECT_EQ(Show(result.get()), L"6");
}

// ---------------------------------------------------------------------------
// Without a host call.

int Nothing() {
    return RTNORM;
}

TEST(LispTableTest, CodesAreTheRowPositions) {
    static constexpr modulekit::LispFunction rows[] = {
        {L"a", Nothing}, {L"b", Nothing, true}, {L"c", Nothing}};
    const modulekit::LispTable table(L"t", rows);
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(std::wstring(table[1].name), L"a");
    EXPECT_TRUE(table[2].registerForInvoke);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(4), nullptr);
    EXPECT_EQ(table.Find(3), &rows[2]);
    EXPECT_EQ(std::wstring(table.CurrentName()), L""); // outside a call
}

TEST(LispArgsTest, KindsOfArguments) {
    ads_name ename = {5, 6};
    double in2[3] = {1, 2, 0}, in3[3] = {1, 2, 3};
    modulekit::RbChain args(acutBuildList(RTENAME, ename, RTPICKS, ename, RTLB, RTSHORT, 1, RTLB, RTSTR, L"x",
                                          RTLE, RTSHORT, 2, RTLE, RTNIL, RTPOINT, in2, RT3DPOINT, in3, RTSTR,
                                          L"tail", 0));
    acedClearCommandLineText();
    modulekit::LispArgs in(args.get(), L"kinds");
    const resbuf* e = in.Entity(L"e");
    const resbuf* ss = in.Selection(L"ss");
    modulekit::LispList list = in.List(L"list");
    modulekit::LispList empty = in.List(L"empty");
    AcGePoint2d p2 = in.Point2d(L"p2");
    AcGePoint3d p3 = in.Point3d(L"p3");
    ASSERT_TRUE(in) << Utf8(Printed());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->resval.rlname[1], 6);
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ(ss->restype, RTPICKS);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.first->resval.rint, 1);
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(p2.y, 2.0);
    EXPECT_EQ(p3.z, 3.0);
    EXPECT_TRUE(in.More());
    EXPECT_EQ(std::wstring(in.Rest()->resval.rstring), L"tail");
    EXPECT_EQ(Printed(), L"");
}

TEST(LispArgsTest, OnlyTheFirstFaultIsPrintedAndLaterReadsAreEmpty) {
    double p2[3] = {1, 2, 0};
    modulekit::RbChain args(acutBuildList(RTPOINT, p2, RTSTR, L"s", 0));
    acedClearCommandLineText();
    modulekit::LispArgs in(args.get(), L"f");
    in.Point3d(modulekit::ArgMessage{L"\nneeds a 3d point"}); // a 2d point is refused
    EXPECT_EQ(std::wstring(in.String(L"s")), L"");
    EXPECT_FALSE(in);
    EXPECT_FALSE(in.More());
    EXPECT_EQ(in.Rest(), nullptr);
    EXPECT_EQ(Printed(), L"\nneeds a 3d point");
}

TEST(LispArgsTest, PositionalHelpersTellKindsApartAndReadPointsWithZeroZ) {
    double p2[3] = {500000.5, 3000000.25, 9}; // a 2d point's third slot is not read
    modulekit::RbChain args(acutBuildList(RTSTR, L"k", RTLONG, 7, RTPOINT, p2, 0));
    const resbuf* text = modulekit::ArgAt(args.get(), 0);
    const resbuf* number = modulekit::ArgAt(args.get(), 1);
    const resbuf* point = modulekit::ArgAt(args.get(), 2);
    EXPECT_TRUE(modulekit::IsText(text));
    EXPECT_FALSE(modulekit::IsText(number));
    EXPECT_FALSE(modulekit::IsText(nullptr));
    resbuf noText{};
    noText.restype = RTSTR; // a string buffer without its text
    EXPECT_FALSE(modulekit::IsText(&noText));
    EXPECT_EQ(modulekit::NumberOf(number), 7.0);
    EXPECT_EQ(modulekit::NumberOf(text), 0.0);
    double out[3];
    modulekit::PointOf(point, out);
    EXPECT_EQ(out[0], 500000.5);
    EXPECT_EQ(out[2], 0.0);
    EXPECT_EQ(modulekit::ArgAt(args.get(), 3), nullptr);
}

TEST(LispArgsTest, NoArgumentsTakeTheNoneMessageOnlyWhenTheCallHasNone) {
    acedClearCommandLineText();
    modulekit::LispArgs none(nullptr);
    none.WhenNone(L"\nnothing given").Int(L"n");
    EXPECT_EQ(Printed(), L"\nnothing given");
    modulekit::LispArgs untagged(nullptr);
    untagged.Int({L"\nwrong", L"\nmissing"});
    EXPECT_EQ(Printed(), L"\nmissing");
}

TEST(LispArgsTest, QuietReadsFailWithoutAWord) {
    modulekit::RbChain args(acutBuildList(RTSHORT, 3, 0));
    acedClearCommandLineText();
    modulekit::LispArgs wrong(args.get(), L"q");
    EXPECT_EQ(std::wstring(wrong.String(modulekit::kQuiet)), L"");
    EXPECT_FALSE(wrong);
    modulekit::LispArgs missing(args.get(), L"q");
    EXPECT_EQ(missing.Int(modulekit::kQuiet), 3);
    missing.Number(modulekit::kQuiet);
    EXPECT_FALSE(missing);
    modulekit::LispArgs none(nullptr);
    none.Any(modulekit::kQuiet);
    EXPECT_FALSE(none);
    EXPECT_EQ(Printed(), L"");
}

TEST(GuardTest, EveryKindOfThrowIsCaughtAndReported) {
    acedClearCommandLineText();
    EXPECT_TRUE(modulekit::Guard(L"here", [] {}));
    EXPECT_FALSE(modulekit::Guard(L"here", [] { AfxThrowUserException(); }));
    EXPECT_FALSE(modulekit::Guard(L"here", [] { throw std::logic_error("bad state"); }));
    EXPECT_FALSE(modulekit::Guard(L"here", [] { throw 1.5; }));
    std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\nhere: bad state"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\nhere: unknown exception"), std::wstring::npos);
}

// The host's tabbed dialog reaches the module's dialog step with its
// argument; a module without one answers OK, a step that throws is caught.
void* g_dialogSeen = nullptr;
TEST(EntryPointTest, TheDialogMessageReachesTheModulesDialogStep) {
    int manager = 0;
    const modulekit::Module plain{.name = L"plain"};
    EXPECT_EQ(modulekit::EntryPoint(plain, AcRx::kInitDialogMsg, &manager), AcRx::kRetOK);
    const modulekit::Module extending{.name = L"tabs", .initDialog = [](void* m) { g_dialogSeen = m; }};
    EXPECT_EQ(modulekit::EntryPoint(extending, AcRx::kInitDialogMsg, &manager), AcRx::kRetOK);
    EXPECT_EQ(g_dialogSeen, &manager);
    const modulekit::Module failing{.name = L"broken",
                                    .initDialog = [](void*) { throw std::runtime_error("no tab"); }};
    EXPECT_EQ(modulekit::EntryPoint(failing, AcRx::kInitDialogMsg, &manager), AcRx::kRetError);
    EXPECT_NE(Printed().find(L"broken"), std::wstring::npos);
}

TEST(RbListTest, AddsBuffersAndChainsAtTheTail) {
    modulekit::RbList list;
    EXPECT_TRUE(list.Empty());
    list.Add(acutBuildList(RTSHORT, 1, RTSHORT, 2, 0));
    list.Add(nullptr);
    list.Add(acutBuildList(RTSHORT, 3, 0));
    modulekit::RbChain chain = list.Take();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(Show(chain.get()), L"1 2 3");
}

} // namespace
