// The module's entry: loading, the LISP function table, dispatch, symbols.
#include "drafting_test.h"

#include "lisptable.h"

#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

using draftingtest::DraftingTest;

namespace {

class ShellTest : public DraftingTest {};

TEST_F(ShellTest, LoadDefinesEveryFunctionAndTheCommandUnloadRemovesThem) {
    using drafting::shell::g_lispTable;
    for (int code = 1; code <= drafting::shell::kLispFunctionCount; ++code)
        EXPECT_TRUE(ed::IsLispFunctionDefined(g_lispTable[code].name)) << code;
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"KVZZ"), nullptr);

    ASSERT_EQ(acedArxUnload(L"drafting.arx"), RTNORM);
    m_loaded = false;
    for (int code = 1; code <= drafting::shell::kLispFunctionCount; ++code)
        EXPECT_FALSE(ed::IsLispFunctionDefined(g_lispTable[code].name)) << code;
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KVZZ"), nullptr);
}

TEST_F(ShellTest, TableHas151NamedRowsWithSharedHandlers) {
    using drafting::shell::g_lispTable;
    EXPECT_EQ(std::wstring(g_lispTable[1].name), L"kv_findfile");
    EXPECT_EQ(std::wstring(g_lispTable[151].name), L"KV_drag_key");
    EXPECT_EQ(g_lispTable[77].handler, g_lispTable[90].handler);
    EXPECT_EQ(g_lispTable[92].handler, g_lispTable[104].handler);
    for (int code = 1; code <= 151; ++code) {
        EXPECT_NE(g_lispTable[code].handler, nullptr) << code;
        EXPECT_EQ(g_lispTable[code].registerForInvoke, 0) << code;
    }
}

TEST_F(ShellTest, ProjectSymbolsFromSectionGC) {
    struct Case {
        const wchar_t* expr;
        const wchar_t* printed;
    } cases[] = {
        {L"GC::Width", L"3.5"},        {L"(type GC::Width)", L"REAL"}, {L"GC::Count", L"12"},
        {L"(type GC::Count)", L"INT"}, {L"GC::Name", L"\"abc\""},      {L"GC::Bad", L"nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.printed) << platform::WideToUtf8(c.expr);
}

TEST_F(ShellTest, ToleranceSymbolsArePublished) {
    EXPECT_EQ(Eval(L"(type %PointEQ%)"), L"REAL");
    EXPECT_EQ(Eval(L"(type %DoubleEQ%)"), L"REAL");
    EXPECT_EQ(Eval(L"(type %InstallDir%)"), L"STR");
}

TEST_F(ShellTest, ListTextConversions) {
    struct Case {
        const wchar_t* expr;
        const wchar_t* printed;
    } cases[] = {
        {LR"~((kv_str2lst "(1 2.5 \"a\" nil b)"))~", LR"~((1 2.5 "a" nil "b"))~"},
        {LR"~((kv_str2lst "-3"))~", LR"~((-3))~"},
        {LR"~((kv_str2lst "70000"))~", LR"~((70000))~"},
        // Numbers by LISP's reader: 1e2 a real, 1x a text, beyond 32 bits a real.
        {LR"~((kv_str2lst "(1e2 1x -2.5e1 3000000000)"))~", LR"~((100.0 "1x" -25.0 3e+09))~"},
        {LR"~((kv_str2lst "(a \"two words\" 1.5 -2)"))~", LR"~(("a" "two words" 1.5 -2))~"},
        {LR"~((kv_lst2str 1 2.5))~", LR"~("12.5000000")~"},
        {LR"~((kv_lst2str '(1 "a")))~", LR"~("(1 \"a\")")~"},
        {LR"~((kv_lst2str '(1 2)))~", LR"~("(1 2)")~"},
        {LR"~((kv_str2strlst "a,b,c"))~", LR"~(("a" "b" "c"))~"},
        {LR"~((kv_atomsort '(3 1 2)))~", LR"~((1 2 3))~"},
        {LR"~((kv_atomsort '(1.5 2)))~", LR"~((1.5 2.0))~"},
        {LR"~((kv_atomsort '(2 1)))~", LR"~((1 2))~"},
        {LR"~((kv_atomsort '("b" "a")))~", LR"~(("a" "b"))~"},
        // By 16-bit code units: a character beyond the basic plane (a
        // surrogate pair) sorts before U+FF21.
        {L"(kv_atomsort '(\"\uFF21\" \"\U0001F600\"))", L"(\"\U0001F600\" \"\uFF21\")"},
        {LR"~((kv_ispointeq '(1 2 3) '(1 2 3)))~", LR"~(T)~"},
        {LR"~((kv_ispoint2deq '(1 2) '(1 2 5)))~", LR"~(T)~"},
        {LR"~((kv_isdoubleeq 1 1.0))~", LR"~(T)~"},
        {LR"~((kv_iszero 0.0))~", LR"~(T)~"},
        {LR"~((kv_fixlenstr "ab" 4 T))~", LR"~("  ab")~"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.printed) << platform::WideToUtf8(c.expr);
}

TEST_F(ShellTest, UnbalancedTextIsNotAList) {
    EXPECT_EQ(Eval(LR"~((kv_str2lst "((1)"))~"), L"nil");
    EXPECT_NE(Printed().find(L"__1--not a list"), std::wstring::npos);
}

TEST_F(ShellTest, RefusedArgumentsPrintTheUsageAndReturnNil) {
    struct Case {
        const wchar_t* expr;
        const wchar_t* firstLine;
    } cases[] = {
        {L"(kv_setpointeq \"x\")", L"\n KV_SetPointEQ 参数错"},
        {L"(kv_isdoubleeq 1 \"a\")", L"\n KV_IsDoubleEQ 参数错"},
        {L"(kv_settexthigh \"a\")", L"\n KV_SetTextHigh"},
        {L"(kv_str2lst 1)", L"\nArgument error"},
        {L"(kv_lst2str)", L"\nNot argument"},
        {L"(kv_entmakeline)", L"\nError:kv_EntMakeLine 没输入参数."},
        {L"(kv_entmakepline)", L"\nError:mkpl(kv_EntMakePLine) 没输入参数."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Eval(c.expr), L"nil") << platform::WideToUtf8(c.expr);
        EXPECT_NE(Printed().find(c.firstLine), std::wstring::npos) << platform::WideToUtf8(c.expr);
    }
}

TEST_F(ShellTest, ToleranceRoundTripThroughLisp) {
    Eval(L"(kv_setpointeq 0.01)");
    EXPECT_EQ(Eval(L"(kv_getpointeq)"), L"0.01");
    Eval(L"(kv_setvectoreq 0.02)");
    EXPECT_EQ(Eval(L"(kv_getvectoreq)"), L"0.02");
}

TEST_F(ShellTest, InvokeOutsideACallCallsNothing) {
    void* app = acrxDynamicLinker->appIdOf(L"drafting.arx");
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(acedSendModuleMessage(app, AcRx::kInvkSubrMsg, app), AcRx::kRetOK);
    EXPECT_EQ(Printed(), L"");
}

TEST_F(ShellTest, CallThroughAcedInvoke) {
    resbuf* args = acutBuildList(RTSTR, L"kv_str2lst", RTSTR, L"(1 x)", 0);
    resbuf* result = nullptr;
    ASSERT_EQ(acedInvoke(args, &result), RTNORM);
    acutRelRb(args);
    ASSERT_NE(result, nullptr);
    int numbers = 0, texts = 0;
    for (resbuf* rb = result; rb; rb = rb->rbnext) {
        if (rb->restype == RTSHORT || rb->restype == RTLONG) ++numbers;
        if (rb->restype == RTSTR && std::wstring(rb->resval.rstring) == L"x") ++texts;
    }
    EXPECT_EQ(numbers, 1);
    EXPECT_EQ(texts, 1);
    acutRelRb(result);
}

} // namespace

#include "commonkit/cadhost.h"
#include "commonkit/regkey.h"

#include "base/winconst.h"
#include "win/env.h"

namespace {

TEST_F(ShellTest, LauncherProfileIsAppliedAndRemovedFromTheEnvironment) {
    ASSERT_EQ(acedArxUnload(L"drafting.arx"), RTNORM);
    m_loaded = false;
    SetEnvironmentVariable(L"ACADCurrentProfiles", L"RoadProfile");
    SetEnvironmentVariable(L"SoftwareProfileKey", L"Software\\Road");
    ASSERT_EQ(acedArxLoad(L"drafting.arx"), RTNORM);
    m_loaded = true;
    wchar_t buffer[64] = L"";
    EXPECT_EQ(GetEnvironmentVariable(L"ACADCurrentProfiles", buffer, 64), 0u);
    EXPECT_EQ(GetEnvironmentVariable(L"SoftwareProfileKey", buffer, 64), 0u);
    CString key, value;
    KV::GetCADRegPos(key);
    EXPECT_TRUE(KV::GetRegStr(HKEY_CURRENT_USER, key + L"\\Profiles", L"", value));
    EXPECT_EQ(value, L"RoadProfile");
}

TEST_F(ShellTest, HelpAndBusyIndicatorPrint) {
    Eval(L"(kv_help)");
    std::wstring help = Printed();
    EXPECT_EQ(help.rfind(L"\n drafting LSP 函数列表", 0), 0u);
    EXPECT_NE(help.find(L"KV_Str2Lst();"), std::wstring::npos);
    EXPECT_NE(help.find(L"\n  ========== 完了 =========="), std::wstring::npos);
    Eval(L"(kv_waiting)");
    EXPECT_EQ(Printed(), L"\b\\");
    Eval(L"(kv_waiting)");
    EXPECT_EQ(Printed(), L"\b|");
}

} // namespace

namespace {

TEST_F(ShellTest, SortPairsOfNumbersAndEntities) {
    ads_name a = {1, 2}, b = {3, 4};
    resbuf* args = acutBuildList(RTSTR, L"kv_sortpte", RTREAL, 2.0, RTENAME, a, RTSHORT, 1, RTENAME, b, 0);
    resbuf* result = nullptr;
    ASSERT_EQ(acedInvoke(args, &result), RTNORM);
    acutRelRb(args);
    std::vector<double> numbers;
    std::vector<int> names;
    for (resbuf* rb = result; rb; rb = rb->rbnext) {
        if (rb->restype == RTREAL) numbers.push_back(rb->resval.rreal);
        if (rb->restype == RTENAME) names.push_back(rb->resval.rlname[0]);
    }
    acutRelRb(result);
    EXPECT_EQ(numbers, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(names, (std::vector<int>{3, 1}));
    EXPECT_EQ(Eval(L"(kv_sortpte)"), L"nil");
    EXPECT_NE(Printed().find(L"\nError:pt_e_px 没输入参数."), std::wstring::npos);
}

} // namespace
