#include "edfixture.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/lisp.h"
#include "edimpl.h"
#include "win/env.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Case {
    const wchar_t* text;
    const wchar_t* expected; // prin1 form of the last value
};

class LispTest : public EdTest {};

TEST_F(LispTest, EvaluatesTheLanguage) {
    const Case cases[] = {
        // Literals.
        {L"42", L"42"},
        {L"-7", L"-7"},
        {L"2.5", L"2.5"},
        {L"3.", L"3.0"},
        {L".5", L"0.5"},
        {L"1e3", L"1000.0"},
        {L"\"a\\\"b\\\\c\\n\"", L"\"a\\\"b\\\\c\\n\""},
        {L"\"\\101\"", L"\"A\""},
        {L"'(1 . 2)", L"(1 . 2)"},
        {L"'(1 (2 3) \"x\")", L"(1 (2 3) \"x\")"},
        {L"nil", L"nil"},
        {L"T", L"T"},
        {L"'foo", L"FOO"},
        {L"'(a . (b . nil))", L"(A B)"},
        {L"; comment\n 5 ;| block\n comment |; ", L"5"},
        // Arithmetic and comparisons.
        {L"(+ 1 2 3)", L"6"},
        {L"(+ 1 2.0)", L"3.0"},
        {L"(- 10)", L"-10"},
        {L"(/ 7 2)", L"3"},
        {L"(/ 7 2.0)", L"3.5"},
        {L"(* 2147483647 2)", L"-2"},
        {L"(1+ 5)", L"6"},
        {L"(rem 7 3)", L"1"},
        {L"(fix 3.7)", L"3"},
        {L"(abs -3)", L"3"},
        {L"(max 1 5 3)", L"5"},
        {L"(= 1 1.0)", L"T"},
        {L"(< 1 2 3)", L"T"},
        {L"(< 1 3 2)", L"nil"},
        {L"(/= 1 2)", L"T"},
        {L"(>= 3 3)", L"T"},
        {L"(= \"a\" \"a\")", L"T"},
        {L"(sqrt 16)", L"4.0"},
        {L"(expt 2 10)", L"1024"},
        // Control.
        {L"(if nil 1 2)", L"2"},
        {L"(if T 1)", L"1"},
        {L"(cond ((= 1 2) 'a) ((= 1 1) 'b))", L"B"},
        {L"(cond (nil 1))", L"nil"},
        {L"(progn (setq a 1 b 2) (+ a b))", L"3"},
        {L"(setq i 0) (while (< i 5) (setq i (1+ i))) i", L"5"},
        {L"(setq n 0) (repeat 4 (setq n (+ n 2))) n", L"8"},
        {L"(setq s 0) (foreach x '(1 2 3) (setq s (+ s x))) s", L"6"},
        {L"(and 1 nil)", L"nil"},
        {L"(and)", L"T"},
        {L"(or nil 2)", L"T"},
        {L"(not nil)", L"T"},
        // Functions and scope.
        {L"(defun sq (x) (* x x)) (sq 7)", L"49"},
        {L"(defun fact (n) (if (< n 2) 1 (* n (fact (1- n))))) (fact 10)", L"3628800"},
        {L"(setq x 1) (defun f (/ x) (setq x 5)) (f) x", L"1"},
        {L"(setq y 1) (defun g (y) (h)) (defun h () y) (g 9)", L"9"},
        {L"((lambda (a b) (+ a b)) 1 2)", L"3"},
        {L"(mapcar '1+ '(1 2 3))", L"(2 3 4)"},
        {L"(mapcar '(lambda (a b) (* a b)) '(1 2) '(3 4))", L"(3 8)"},
        {L"(apply '+ '(1 2 3))", L"6"},
        {L"(defun c:hello () (princ \"hi\") (princ)) (c:hello)", L""},
        // Lists.
        {L"(car '(1 2 3))", L"1"},
        {L"(cdr '(1 2 3))", L"(2 3)"},
        {L"(cadr '(1 2 3))", L"2"},
        {L"(caddr '(1 2 3))", L"3"},
        {L"(car nil)", L"nil"},
        {L"(cons 1 '(2))", L"(1 2)"},
        {L"(cons 1 2)", L"(1 . 2)"},
        {L"(list 1 \"a\" 'b)", L"(1 \"a\" B)"},
        {L"(nth 1 '(a b c))", L"B"},
        {L"(nth 5 '(a b c))", L"nil"},
        {L"(assoc 8 '((0 . \"LINE\") (8 . \"0\")))", L"(8 . \"0\")"},
        {L"(assoc \"b\" '((\"a\" 1) (\"b\" 2)))", L"(\"b\" 2)"},
        {L"(append '(1 2) '(3) nil '(4))", L"(1 2 3 4)"},
        {L"(length '(1 2 3))", L"3"},
        {L"(length nil)", L"0"},
        {L"(reverse '(1 2 3))", L"(3 2 1)"},
        {L"(member 2 '(1 2 3))", L"(2 3)"},
        {L"(member 9 '(1 2 3))", L"nil"},
        {L"(last '(1 2 3))", L"3"},
        {L"(equal '(1 (2)) '(1 (2)))", L"T"},
        {L"(equal 1.0 1.05 0.1)", L"T"},
        {L"(type 1)", L"INT"},
        {L"(type \"s\")", L"STR"},
        // Strings.
        {L"(strcat \"ab\" \"cd\" \"\")", L"\"abcd\""},
        {L"(substr \"abcdef\" 2 3)", L"\"bcd\""},
        {L"(substr \"abc\" 2)", L"\"bc\""},
        {L"(substr \"abc\" 9)", L"\"\""},
        {L"(strlen \"道路设计\")", L"4"},
        {L"(itoa -12)", L"\"-12\""},
        {L"(atoi \"42abc\")", L"42"},
        {L"(atoi \"x\")", L"0"},
        {L"(atof \"2.5\")", L"2.5"},
        {L"(rtos 3.14159 2 2)", L"\"3.14\""},
        {L"(rtos 2.0 2 0)", L"\"2\""},
        {L"(rtos 1234.6 1 3)", L"\"1.235E+03\""},
        {L"(strcase \"aBc\")", L"\"ABC\""},
        {L"(strcase \"aBc\" T)", L"\"abc\""},
        {L"(wcmatch \"LINE\" \"L*\")", L"T"},
        {L"(read \"(1 2)\")", L"(1 2)"},
        // Output functions answer their argument.
        {L"(princ \"x\")", L"\"x\""},
        {L"(princ)", L""},
        // Geometry.
        {L"(polar '(0 0) 0 2)", L"(2.0 0.0)"},
        {L"(distance '(0 0) '(3 4))", L"5.0"},
        {L"(inters '(0 0) '(2 2) '(0 2) '(2 0))", L"(1.0 1.0 0.0)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.text), c.expected) << c.text;
}

// = and /= take any atoms: numbers of either type by value, strings by text,
// symbols, T and nil by identity; a list is only equal to itself.
TEST_F(LispTest, EqualityTakesSymbolsStringsAndTAsWellAsNumbers) {
    const Case cases[] = {
        {L"(= 3 3.0)", L"T"},
        {L"(= 3 3.5)", L"nil"},
        {L"(= 2147483647 2147483647.0)", L"T"},
        {L"(= 0.5 0.5 0.5)", L"T"},
        {L"(= 1 1 2)", L"nil"},
        {L"(= 7)", L"T"},
        {L"(= \"abc\" \"abc\" \"abc\")", L"T"},
        {L"(= \"abc\" \"ABC\")", L"nil"},
        {L"(= \"1\" 1)", L"nil"},
        {L"(= (type \"a\") 'STR)", L"T"},
        {L"(= (type 1) 'STR)", L"nil"},
        {L"(= 'a 'A)", L"T"},
        {L"(= 'a \"A\")", L"nil"},
        {L"(= 3 T)", L"nil"},
        {L"(= T T)", L"T"},
        {L"(= (< 1 2) T)", L"T"},
        {L"(= nil nil)", L"T"},
        {L"(= nil 0)", L"nil"},
        {L"(= '(1) '(1))", L"nil"},
        {L"(setq l '(1)) (= l l)", L"T"},
        {L"(/= 3 3.0)", L"nil"},
        {L"(/= 3 T)", L"T"},
        {L"(/= (type 'x) 'SYM)", L"nil"},
        {L"(/= \"a\" \"b\")", L"T"},
        {L"(/= nil T)", L"T"},
        {L"(/= 10 20 10 20)", L"T"},
        {L"(/= 10 20 20 10)", L"nil"},
        {L"(/= 10)", L"T"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.text), c.expected) << c.text;
    for (const wchar_t* text : {L"(=)", L"(/=)"})
        EXPECT_NE(eval(text).find(L"too few arguments"), std::wstring::npos) << text;
}

TEST_F(LispTest, ErrorsReportAndLeaveTheEvaluatorRunning) {
    ed::detail::CurrentLisp().SetLimits(300, 100000);
    const Case cases[] = {
        {L"(car 1)", L"bad argument type"},
        {L"(undefined-fn 1)", L"no function definition: UNDEFINED-FN"},
        {L"(/ 1 0)", L"divide by zero"},
        {L"(+ 1 \"a\")", L"bad argument type"},
        {L"(1 2)", L"bad function"},
        {L"(defun f (a) a) (f)", L"too few arguments"},
        {L"(defun f (a) a) (f 1 2)", L"too many arguments"},
        {L"(car '(1 2)", L"malformed list"},
        {L")", L"extra right paren"},
        {L"\"abc", L"malformed string"},
        {L"(setq nil 1)", L"bad argument type"},
        {L"(setq T 1)", L"protected symbol"},
        {L"(while T)", L"evaluation limit"},
        {L"(defun r (n) (r (1+ n))) (r 0)", L"stack overflow"},
        {L"(exit)", L"quit / exit abort"},
        {L"(load \"no-such-file-anywhere\")", L"LOAD failed"},
        {L"(substr \"abc\" 0)", L"bad argument value"},
    };
    for (const auto& c : cases) {
        std::wstring got = eval(c.text);
        EXPECT_NE(got.find(L"<error: "), std::wstring::npos) << c.text;
        EXPECT_NE(got.find(c.expected), std::wstring::npos)
            << c.text << " gave " << std::string(got.begin(), got.end());
        // The evaluator keeps working after every error.
        EXPECT_EQ(eval(L"(+ 1 1)"), L"2") << c.text;
    }
    EXPECT_TRUE(output(L"; error: divide by zero"));
}

TEST_F(LispTest, UserErrorHandlerReceivesTheMessage) {
    EXPECT_EQ(eval(L"(defun *error* (msg) (setq caught msg))"), L"*ERROR*");
    eval(L"(car 5)");
    EXPECT_EQ(eval(L"caught"), L"\"bad argument type: listp 5\"");
}

TEST_F(LispTest, HostileInputStaysBounded) {
    ed::detail::CurrentLisp().SetLimits(300, 1000000, 100000);
    // Nesting deeper than the reader allows.
    std::wstring deep(5000, L'(');
    EXPECT_NE(eval(deep).find(L"nesting too deep"), std::wstring::npos);
    // Big lists are built and freed without recursion.
    EXPECT_EQ(eval(L"(setq l nil) (repeat 50000 (setq l (cons 1 l))) (length l)"), L"50000");
    EXPECT_EQ(eval(L"(setq l nil) (repeat 50000 (setq l (list l))) 1"), L"1");
    EXPECT_EQ(eval(L"(setq l nil) 2"), L"2");
    // Strings that double without end hit the length limit.
    EXPECT_NE(eval(L"(setq s \"ab\") (while T (setq s (strcat s s)))").find(L"string too long"),
              std::wstring::npos);
    // Lists that double without end hit the cell limit.
    EXPECT_NE(eval(L"(setq l '(1)) (while T (setq l (append l l)))").find(L"<error"), std::wstring::npos);
    EXPECT_EQ(eval(L"(setq l nil s nil) 3"), L"3");
    ed::detail::CurrentLisp().SetLimits(300, 5000000, 4000000);
}

// Programs that ended the host (a signal, a hang, gigabytes of memory): each
// ends with its error, or its value, and the evaluator goes on.
TEST_F(LispTest, HostileProgramsEndWithAnErrorAndTheHostGoesOn) {
    // The memory limit lowered to keep the test small; the programs are as
    // they came.
    ed::detail::CurrentLisp().SetLimits(300, 5000000, 4000000, 64 << 20);
    const Case cases[] = {
        {L"(abs nil)", L"<error: bad argument type: numberp: nil>"},
        {L"(expt 2 nil)", L"<error: bad argument type: numberp: nil>"},
        {L"(expt nil 2)", L"<error: bad argument type: numberp: nil>"},
        {L"(rem nil 1)", L"<error: bad argument type: numberp: nil>"},
        {L"(repeat 2147483647)", L"nil"},
        {L"(setq s \"a/\")(repeat 19 (setq s (strcat s s)))(open s \"r\")",
         L"<error: path too long (more than 4095 bytes)>"},
        {L"(setq s \"0123456789abcdef\")(repeat 16 (setq s (strcat s s)))(setq l nil)(repeat 700 (setq l (cons "
         L"(strcat s \"\") l)))(princ (length l))",
         L"<error: out of memory (strings and lists over 64 MB)>"},
        {L"(fix (- (exp 1000) (exp 1000)))", L"<error: bad argument value: nan>"},
        {L"(unload_dialog 1e308)", L"<error: bad argument type: fixnump>"},
        {L"(entmake '((0 . \"LINE\") (1e308 1.0 2.0)))", L"<error: bad entmake list>"},
        {L"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0) (62 . 1e308)))",
         L"<error: bad entmake list>"},
        {L"(angtof \"1\" 1e308)", L"<error: bad argument type: fixnump>"},
        {L"(ssget \"X\" '((0 . \"LINE\") (62 . 1e308)))", L"<error: bad SSGET list>"},
        // Arguments in a dotted list reach no function.
        {L"(apply '+ '(1 . 2))", L"<error: bad argument list>"},
        {L"(if . 1)", L"<error: bad argument list>"},
        // A predicate that answers at random sorts within the list.
        {L"(setq n 0) (length (vl-sort '(5 3 8 1 9 2 7 4 6 0 11 15 13 12 14 10 19 17) "
         L"'(lambda (a b) (= 0 (rem (setq n (1+ n)) 3)))))",
         L"18"},
        // Equal lists longer than the nesting limit compare along their length.
        {L"(setq l nil) (repeat 1000 (setq l (cons 1 l))) (equal l (append l nil))", L"T"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eval(c.text), c.expected) << platform::WideToUtf8(c.text);
        EXPECT_EQ(eval(L"(setq s nil l nil) (+ 1 1)"), L"2") << platform::WideToUtf8(c.text);
    }
    EXPECT_TRUE(output(L"; error: bad argument type: numberp: nil"));
    ed::detail::CurrentLisp().SetLimits(300, 5000000, 4000000, 512 << 20);
}

// Each loop counts its passes as steps, though it evaluates nothing in
// them, so the step limit (and a cancel, seen at each step) stops it.
TEST_F(LispTest, EveryLoopCountsItsPasses) {
    const wchar_t* const loops[] = {
        L"(repeat 100000 nil)",
        L"(while 1)",
        L"(foreach x l)",
        L"(mapcar '1+ l)",
        L"(vl-sort l '<)",
        L"(vl-remove-if 'null l)",
        L"(vl-remove-if-not 'null l)",
        L"(vl-member-if 'null l)",
        L"(vl-some 'null l)",
        L"(vl-every 'numberp l)",
        L"(vl-position 2 l)",
        L"(vl-remove 2 l)",
    };
    ed::detail::CurrentLisp().SetLimits(300, 0, 4000000);
    eval(L"(setq l nil) (repeat 20000 (setq l (cons 1 l)))");
    ed::detail::CurrentLisp().SetLimits(300, 5000);
    for (const wchar_t* loop : loops)
        EXPECT_EQ(eval(loop), L"<error: evaluation limit exceeded (endless loop?)>") << platform::WideToUtf8(loop);
    ed::detail::CurrentLisp().SetLimits(300, 5000000);
    EXPECT_EQ(eval(L"(setq l nil) (+ 1 1)"), L"2");
}

// The names of every built-in function the host's LISP has (its own, the
// editor's and the modules'), from a fresh evaluator.
std::vector<std::wstring> builtInNames() {
    ed::LispEngine lisp;
    std::wstring printed;
    EXPECT_TRUE(lisp.Evaluate(L"(vl-remove-if-not '(lambda (n) (member (type (eval (read n))) '(SUBR EXRXSUBR))) "
                              L"(atoms-family 1))",
                              &printed));
    std::vector<std::wstring> names;
    for (size_t open = printed.find(L'"'); open != std::wstring::npos; open = printed.find(L'"', open + 1)) {
        size_t close = printed.find(L'"', open + 1);
        names.push_back(printed.substr(open + 1, close - open - 1));
        open = close;
    }
    return names;
}

// Every built-in function with no argument, with nil in each position and
// with each kind of value in each position: each row gives a value or an
// error, and the evaluator (and the host) go on.
TEST_F(LispTest, EveryBuiltInTakesEveryWrongArgument) {
    const std::vector<std::wstring> names = builtInNames();
    ASSERT_FALSE(names.empty());
    // A drawing with a line and a polyline for the functions of entities
    // and selection sets.
    ASSERT_EQ(eval(L"(entmake '((0 . \"LINE\") (10 500000.0 3000000.0 0.0) (11 500030.0 3000040.0 0.0))) "
                   L"(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 2) "
                   L"(70 . 0) (10 500000.0 3000000.0) (10 500010.0 3000000.0))) T"),
              L"T");
    // Values of every kind, as source text; special forms take them as
    // they are written.
    const wchar_t* const kinds[] = {
        L"nil", L"T", L"0", L"-1", L"40000", L"2147483647", L"1.5", L"1e308", L"-1e308",
        L"(- (exp 1000) (exp 1000))", L"(exp 1000)", L"\"s\"", L"\"\"", L"'sym", L"'(1 2)",
        L"'(500000.0 3000000.0 0.0)", L"'(1 . 2)", L"'((0 . \"LINE\") (62 . 1e308))", L"car",
        L"'(lambda (x) x)", L"*e*", L"*ss*", L"(vl-catch-all-apply '/ '(1 0))",
    };
    // What fills the other positions (of the longest calls, one of them).
    const std::vector<std::wstring> fillers = {L"1", L"nil", L"\"s\""};
    constexpr size_t kMostArguments = 5, kMostFilled = 3;
    for (const std::wstring& name : names) {
        // A fresh evaluator for each function: what one row defines stays
        // out of the others.
        ed::LispEngine lisp;
        lisp.SetLimits(100, 2000);
        ASSERT_TRUE(lisp.Evaluate(L"(setq *e* (entlast) *ss* (ssget \"X\")) T")) << platform::WideToUtf8(name);
        auto call = [&](const std::vector<std::wstring>& args) {
            std::wstring text = L"(" + name;
            for (const auto& a : args)
                text += L" " + a;
            text += L")";
            platform::Interaction::Instance().Reset();
            lisp.Evaluate(text);
        };
        call({});
        for (size_t n = 1; n <= kMostArguments; ++n)
            for (size_t at = 0; at < n; ++at)
                for (size_t f = 0; f < (n <= kMostFilled ? fillers.size() : 1); ++f)
                    for (const wchar_t* kind : kinds) {
                        const std::wstring& filler = fillers[f];
                        std::vector<std::wstring> args(n, filler);
                        args[at] = kind;
                        call(args);
                    }
        std::wstring printed;
        EXPECT_TRUE(lisp.Evaluate(L"(+ 1 1)", &printed)) << platform::WideToUtf8(name);
        EXPECT_EQ(printed, L"2") << platform::WideToUtf8(name);
    }
    EXPECT_EQ(eval(L"(+ 1 1)"), L"2");
}

TEST_F(LispTest, LoadsFilesAndUndefinesCommands) {
    auto dir = std::filesystem::temp_directory_path() / ("edlisp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "usercmd.lsp");
        f << "(defun c:new1 () (c:old1) (princ))\n(defun c:old1 () (setq ran 1))\n(setq loaded \"是\")\n";
    }
    std::wstring wdir(dir.wstring());
    acedSetSupportPath(wdir.c_str());
    EXPECT_EQ(eval(L"(load \"usercmd\") loaded"), L"\"是\"");
    EXPECT_EQ(eval(L"(c:new1) ran"), L"1");
    EXPECT_EQ(eval(L"(vl-acad-undefun 'c:new1)"), L"T");
    EXPECT_NE(eval(L"(c:new1)").find(L"no function definition"), std::wstring::npos);
    EXPECT_EQ(eval(L"(load \"missing\" \"fallback\")"), L"\"fallback\"");
    // A file that loads itself stops at the nesting limit.
    {
        std::ofstream f(dir / "self.lsp");
        f << "(load \"self\")\n";
    }
    EXPECT_NE(eval(L"(load \"self\")").find(L"nested too deep"), std::wstring::npos);
    acedSetSupportPath(L"");
    std::filesystem::remove_all(dir);
}

// Older source files hold their strings in the ANSI code page (GBK); they load
// with their Chinese text intact, as UTF-8 files do.
TEST_F(LispTest, SourceFilesLoadAsUtf8OrInTheAnsiCodePage) {
    auto dir = std::filesystem::temp_directory_path() / ("edlisp-enc-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct File {
        const char* name;
        std::string bytes;
    } files[] = {
        {"gbk", "(setq s \"\xB5\xC0\xC2\xB7\xD6\xD0\xCF\xDF\")\n"},
        {"utf8", "(setq s \"\xE9\x81\x93\xE8\xB7\xAF\xE4\xB8\xAD\xE7\xBA\xBF\")\n"},
        {"signed", "\xEF\xBB\xBF(setq s \"\xE9\x81\x93\xE8\xB7\xAF\xE4\xB8\xAD\xE7\xBA\xBF\")\n"},
    };
    std::wstring wdir(dir.wstring());
    acedSetSupportPath(wdir.c_str());
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        std::ofstream(dir / (std::string(f.name) + ".lsp"), std::ios::binary) << f.bytes;
        EXPECT_EQ(eval(L"(setq s nil) (load \"" + platform::Utf8ToWide(f.name) + L"\") s"), L"\"道路中线\"");
    }
    // Too large a file is refused before it is read, and says why.
    std::filesystem::resize_file(dir / "gbk.lsp", 16u * 1024 * 1024 + 1);
    EXPECT_NE(eval(L"(load \"gbk\")").find(L"larger than 16 MB"), std::wstring::npos);
    acedSetSupportPath(L"");
    std::filesystem::remove_all(dir);
}

TEST_F(LispTest, SymbolsThroughTheInterface) {
    resbuf* v = acutBuildList(RTSTR, L"C:\\Road", 0);
    EXPECT_EQ(acedPutSym(L"%InstallDir%", v), RTNORM);
    acutRelRb(v);
    EXPECT_EQ(eval(L"%installdir%"), L"\"C:\\\\Road\"");
    resbuf* got = nullptr;
    eval(L"(setq pt '(1 2 3) lst '(1 \"a\"))");
    ASSERT_EQ(acedGetSym(L"pt", &got), RTNORM);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->restype, RT3DPOINT);
    EXPECT_DOUBLE_EQ(got->resval.rpoint[2], 3.0);
    acutRelRb(got);
    ASSERT_EQ(acedGetSym(L"lst", &got), RTNORM);
    EXPECT_EQ(got->restype, RTLB);
    acutRelRb(got);
    ASSERT_EQ(acedGetSym(L"unset", &got), RTNORM);
    EXPECT_EQ(got->restype, RTNIL);
    acutRelRb(got);
}

TEST_F(LispTest, QueuedTextRunsInOrder) {
    ads_queueexpr(L"(setq q1 1)");
    ads_queueexpr(L"(setq q2 (+ q1 1))");
    acedPostCommand(L"cancelcmd");
    ads_queueexpr(L"\x03\x03(setq q3 3)");
    acDocManager->runQueued();
    EXPECT_EQ(eval(L"q2"), L"2");
    EXPECT_EQ(eval(L"q3"), L"3");
    EXPECT_FALSE(output(L"Unknown command"));
    const auto said = platform::Interaction::Instance().Transcript();
    EXPECT_EQ(std::count(said.begin(), said.end(), L"[queued cancel] cancelcmd"), 1);
}

} // namespace

namespace {

TEST_F(LispTest, FailMessagesShowOnTheCommandLine) {
    acedClearCommandLineText();
    EXPECT_EQ(acdbFail(L"\nError:f参数1(ent name)."), RTNORM);
    EXPECT_EQ(acdbFail(nullptr), RTNORM);
    EXPECT_EQ(std::wstring(acedCommandLineText()), L"\nError:f参数1(ent name).");
}

TEST_F(LispTest, SymbolTablesFromLisp) {
    const Case cases[] = {
        {L"(tblsearch \"layer\" \"0\")",
         L"((0 . \"LAYER\") (2 . \"0\") (70 . 0) (62 . 7) (6 . \"Continuous\"))"},
        {L"(tblsearch \"LAYER\" \"NOPE\")", L"nil"},
        {L"(cdr (assoc 2 (tblsearch \"APPID\" \"acad\")))", L"\"ACAD\""},
        {L"(regapp \"ROAD_KV\")", L"\"ROAD_KV\""},
        {L"(regapp \"road_kv\")", L"nil"}, // registered already
        {L"(regapp \"a<b\")", L"nil"},
        {L"(regapp 5)", L"<error: bad argument type: stringp>"},
        {L"(cdr (assoc 0 (tblsearch \"appid\" \"ROAD_KV\")))", L"\"APPID\""},
        {L"(tblsearch \"NOTABLE\" \"0\")", L"<error: bad argument value: NOTABLE>"},
        {L"(tblsearch \"LAYER\" 0)", L"<error: bad argument type: stringp>"},
        {L"(tblnext 5)", L"<error: bad argument type: stringp>"},
        // tblnext walks a table from its start; tblsearch with setnext moves it.
        {L"(setq n nil l (tblnext \"LTYPE\" T)) (while l (setq n (cons (cdr (assoc 2 l)) n) l (tblnext "
         L"\"LTYPE\"))) (length n)",
         L"3"},
        {L"(tblnext \"LTYPE\")", L"nil"},
        {L"(tblsearch \"LTYPE\" \"ByBlock\" T) (cdr (assoc 2 (tblnext \"LTYPE\")))", L"\"ByLayer\""},
        // The layouts' blocks are not listed.
        {L"(tblnext \"BLOCK\" T)", L"nil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.text), c.expected) << platform::WideToUtf8(c.text);
}

// entmod of a table record changes what its entget shows, with the host's
// checks; it answers nil, changing nothing, only for what the host refuses.
// (m g v) changes group g of the record m names to v and answers whether
// entmod refused it.
TEST_F(LispTest, EntmodChangesATableRecord) {
    ASSERT_EQ(
        eval(
            L"(defun m (tbl name g v / e) (setq e (entget (tblobjname tbl name))) "
            L"(null (entmod (if (assoc g e) (subst (cons g v) (assoc g e) e) (append e (list (cons g v)))))))"
            L"(defun lg (name g) (cdr (assoc g (entget (tblobjname \"LAYER\" name)))))"
            L"(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
            L"(2 . \"LM\") (70 . 0) (62 . 1) (6 . \"CONTINUOUS\")))"
            L"(entmake '((0 . \"LAYER\") (2 . \"LN\") (70 . 0) (62 . 2)))"
            L"(list (lg \"LM\" 70) (lg \"LM\" 62))"),
        L"(0 1)");
    const Case cases[] = {
        // Lock, then recolour: a locked, recoloured layer.
        {L"(list (m \"LAYER\" \"LM\" 70 4) (cdr (assoc 70 (tblsearch \"LAYER\" \"LM\"))))", L"(nil 4)"},
        {L"(list (m \"LAYER\" \"LM\" 62 3) (lg \"LM\" 62) (lg \"LM\" 70))", L"(nil 3 4)"},
        {L"(entmake '((0 . \"LINE\") (8 . \"LM\") (10 500000.0 3000000.0 0.0) (11 500010.0 3000000.0 0.0)))"
         L"(setq e (entlast)) (entdel e)",
         L"nil"}, // the lock holds
        {L"(list (m \"LAYER\" \"LM\" 62 -3) (cdr (assoc 62 (tblsearch \"LAYER\" \"LM\"))))", L"(nil -3)"},
        {L"(list (m \"LAYER\" \"LM\" 62 0) (m \"LAYER\" \"LM\" 62 256) (lg \"LM\" 62))", L"(T T -3)"},
        {L"(list (m \"LAYER\" \"LM\" 6 \"NOSUCHTYPE\") (lg \"LM\" 6))", L"(T \"Continuous\")"},
        {L"(list (m \"LAYER\" \"LM\" 370 50) (lg \"LM\" 370))", L"(nil 50)"},
        {L"(list (m \"LAYER\" \"LM\" 370 -1) (m \"LAYER\" \"LM\" 370 7) (lg \"LM\" 370))", L"(T T 50)"},
        // Names: another record's is refused, an invalid one too; a new one renames.
        {L"(list (m \"LAYER\" \"LM\" 2 \"ln\") (m \"LAYER\" \"LM\" 2 \"a<b\") (m \"LAYER\" \"LM\" 2 \"*X\"))",
         L"(T T T)"},
        {L"(list (m \"LAYER\" \"LM\" 2 \"LM2\") (null (tblsearch \"LAYER\" \"LM\")) (lg \"LM2\" 62))",
         L"(nil T -3)"},
        {L"(list (m \"LAYER\" \"LM2\" 2 \"lm2\") (lg \"lm2\" 2))", L"(nil \"lm2\")"},
        // Layer 0 keeps its name but locks; the current layer does not freeze.
        {L"(list (m \"LAYER\" \"0\" 2 \"ZERO\") (m \"LAYER\" \"0\" 70 4) (lg \"0\" 70) (m \"LAYER\" \"0\" 70 "
         L"0))",
         L"(T nil 4 nil)"},
        {L"(setvar \"CLAYER\" \"LN\") (list (m \"LAYER\" \"LN\" 70 1) (lg \"LN\" 70) (m \"LAYER\" \"LN\" 70 "
         L"4) "
         L"(m \"LAYER\" \"lm2\" 70 1) (lg \"lm2\" 70))",
         L"(T 0 nil nil 1)"},
        // The other tables' records take what their entget shows.
        {L"(list (m \"STYLE\" \"Standard\" 41 0.75) (cdr (assoc 41 (tblsearch \"STYLE\" \"Standard\"))))",
         L"(nil 0.75)"},
        {L"(list (m \"LTYPE\" \"ByLayer\" 2 \"DASHES\") (m \"LTYPE\" \"Continuous\" 3 \"Solid\") "
         L"(cdr (assoc 3 (tblsearch \"LTYPE\" \"Continuous\"))))",
         L"(T nil \"Solid\")"},
        {L"(mapcar '(lambda (tn) (null (entmod (entget (tblobjname (car tn) (cadr tn))))))"
         L" '((\"APPID\" \"ACAD\") (\"DIMSTYLE\" \"Standard\") (\"VPORT\" \"*Active\") (\"LAYER\" \"0\")))",
         L"(nil nil nil nil)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.text), c.expected) << platform::WideToUtf8(c.text);
}

TEST_F(LispTest, BlockDefinitionsThroughEntmake) {
    const Case cases[] = {
        {L"(entmake '((0 . \"BLOCK\") (2 . \"*U\") (8 . \"0\") (10 5.0 6.0 0.0) (70 . 1)))",
         L"((0 . \"BLOCK\") (2 . \"*U\") (8 . \"0\") (10 5.0 6.0 0.0) (70 . 1))"},
        {L"(car (entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))))", L"(0 . \"LINE\")"},
        {L"(entlast)", L"nil"}, // the line waits for the block
        {L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 2.0))) (setq b (entmake '((0 . \"ENDBLK\"))))",
         L"\"*U1\""},
        {L"(setq r (tblsearch \"BLOCK\" b)) (list (assoc 70 r) (assoc 10 r))",
         L"((70 . 1) (10 5.0 6.0 0.0))"},
        {L"(cdr (assoc 0 (entget (cdr (assoc -2 r)))))", L"\"LINE\""},
        {L"(cdr (assoc 2 (tblnext \"BLOCK\" T)))", L"\"*U1\""},
        // A named block; an existing name is refused.
        {L"(entmake '((0 . \"BLOCK\") (2 . \"KERB\") (10 0.0 0.0 0.0) (70 . 0))) "
         L"(entmake '((0 . \"POINT\") (10 1.0 2.0 0.0))) (entmake '((0 . \"ENDBLK\")))",
         L"\"KERB\""},
        {L"(entmake '((0 . \"BLOCK\") (2 . \"kerb\") (10 0.0 0.0 0.0) (70 . 0)))", L"nil"},
        // An error on the way drops the definition.
        {L"(entmake '((0 . \"BLOCK\") (2 . \"HALF\") (10 0.0 0.0 0.0) (70 . 0))) "
         L"(entmake '((0 . \"NOSUCHTYPE\"))) (list (entmake '((0 . \"ENDBLK\"))) (tblsearch \"BLOCK\" "
         L"\"HALF\"))",
         L"(nil nil)"},
        {L"(entmake '((0 . \"BLOCK\") (2 . \"X\") (10 . 5)))", L"<error: bad entmake list>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.text), c.expected) << platform::WideToUtf8(c.text);
}

// What programs written for the host take for granted of its entity
// functions: entmakex answering the new entity's name, symbol table records
// and paper space through entmake, walking a block definition with entnext,
// an insert's scale and rotation in its list, the environment.
TEST_F(LispTest, EntityFunctionsAsProgramsForTheHostUseThem) {
    SetEnvironmentVariable(L"ROAD_LISP_PROBE", L"路线 A");
    SetEnvironmentVariable(L"ROAD_LISP_EMPTY", L"");
    const Case cases[] = {
        // entmakex: the new entity's name, nil when nothing is made.
        {L"(setq e (entmakex '((0 . \"CIRCLE\") (10 500000.0 3000000.0 0.0) (40 . 2.0)))) "
         L"(list (type e) (equal e (entlast)) (cdr (assoc 40 (entget e))))",
         L"(ENAME T 2.0)"},
        {L"(entmakex '((0 . \"NOSUCHTYPE\")))", L"nil"},
        {L"(entmakex)", L"<error: bad entmake list>"},
        // A block definition: entmakex names the block at its end.
        {L"(entmakex '((0 . \"BLOCK\") (2 . \"WALK\") (10 0.0 0.0 0.0) (70 . 0))) "
         L"(entmakex '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 4.0 0.0 0.0))) "
         L"(entmakex '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0))) "
         L"(setq b (entmakex '((0 . \"ENDBLK\")))) (equal b (tblobjname \"BLOCK\" \"WALK\"))",
         L"T"},
        // entnext walks the definition from its BLOCK entity and ends with it.
        {L"(setq h (tblobjname \"BLOCK\" \"WALK\") e1 (entnext h) e2 (entnext e1)) "
         L"(list (cdr (assoc 0 (entget e1))) (cdr (assoc 0 (entget e2))) (entnext e2))",
         L"(\"LINE\" \"CIRCLE\" nil)"},
        {L"(equal (entnext (cdr (assoc -2 (tblsearch \"BLOCK\" \"WALK\")))) e2)", L"T"},
        // The drawing's own walk stays out of the definition.
        {L"(setq n 0 e (entnext)) (while e (setq n (1+ n) e (entnext e))) n", L"1"},
        // An insert's list has its scale and rotation, defaults included.
        {L"(entmake '((0 . \"INSERT\") (2 . \"WALK\") (10 500010.0 3000010.0 0.0))) "
         L"(mapcar '(lambda (c) (cdr (assoc c (entget (entlast))))) '(41 42 43 50))",
         L"(1.0 1.0 1.0 0.0)"},
        {L"(entmake '((0 . \"INSERT\") (2 . \"WALK\") (10 500020.0 3000010.0 0.0) (42 . 3.0) (50 . 1.5))) "
         L"(mapcar '(lambda (c) (cdr (assoc c (entget (entlast))))) '(41 42 43 50))",
         L"(1.0 3.0 1.0 1.5)"},
        // A LAYER record makes the layer, with its colour (negative: off),
        // line type and flags.
        {L"(entmake '((0 . \"LAYER\") (2 . \"PP-ZR-SJW\") (70 . 0) (62 . 3) (6 . \"Continuous\")))",
         L"((0 . \"LAYER\") (2 . \"PP-ZR-SJW\") (70 . 0) (62 . 3) (6 . \"Continuous\"))"},
        {L"(tblsearch \"LAYER\" \"PP-ZR-SJW\")",
         L"((0 . \"LAYER\") (2 . \"PP-ZR-SJW\") (70 . 0) (62 . 3) (6 . \"Continuous\"))"},
        {L"(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
         L"(2 . \"桩号\") (70 . 4) (62 . -5) (6 . \"ByBlock\"))) (tblsearch \"LAYER\" \"桩号\")",
         L"((0 . \"LAYER\") (2 . \"桩号\") (70 . 4) (62 . -5) (6 . \"ByBlock\"))"},
        {L"(setq e (entmakex '((0 . \"LAYER\") (2 . \"DTQ-BT\") (70 . 0) (62 . 1)))) "
         L"(list (type e) (cdr (assoc 2 (entget e))))",
         L"(ENAME \"DTQ-BT\")"},
        // Refused: a name taken (any case), no name, an invalid name, a line
        // type not loaded, no layer colour; nothing is made.
        {L"(entmake '((0 . \"LAYER\") (2 . \"pp-zr-sjw\") (70 . 0) (62 . 1)))", L"nil"},
        {L"(entmake '((0 . \"LAYER\") (70 . 0) (62 . 1)))", L"nil"},
        {L"(entmake '((0 . \"LAYER\") (2 . \"A<B\") (70 . 0) (62 . 1)))", L"nil"},
        {L"(list (entmake '((0 . \"LAYER\") (2 . \"DASH\") (70 . 0) (62 . 1) (6 . \"NOSUCH\"))) "
         L"(tblsearch \"LAYER\" \"DASH\"))",
         L"(nil nil)"},
        {L"(entmake '((0 . \"LAYER\") (2 . \"DASH\") (70 . 0) (62 . 0)))", L"nil"},
        {L"(entmake '((0 . \"LAYER\") (2 . \"DASH\") (70 . 0) (62 . 256)))", L"nil"},
        // (67 . 1) puts the entity into paper space, (67 . 0) into model space.
        {L"(entmake '((0 . \"LINE\") (67 . 1) (10 1.0 1.0 0.0) (11 5.0 1.0 0.0))) "
         L"(list (cdr (assoc 67 (entget (entlast)))) (sslength (ssget \"X\" '((67 . 1)))))",
         L"(1 1)"},
        {L"(entmake '((0 . \"LINE\") (10 500000.0 3000000.0 0.0) (11 500005.0 3000000.0 0.0))) "
         L"(assoc 67 (entget (entlast)))",
         L"nil"},
        {L"(entmake '((0 . \"POLYLINE\") (67 . 1) (66 . 1) (70 . 0))) (entmake '((0 . \"VERTEX\") "
         L"(10 0.0 0.0 0.0))) (entmake '((0 . \"VERTEX\") (10 3.0 4.0 0.0))) (entmake '((0 . \"SEQEND\"))) "
         L"(sslength (ssget \"X\" '((67 . 1))))",
         L"2"},
        {L"(setvar \"TILEMODE\" 0) (entmake '((0 . \"CIRCLE\") (67 . 0) (10 500000.0 3000000.0 0.0) "
         L"(40 . 1.0))) (entmake '((0 . \"CIRCLE\") (10 1.0 1.0 0.0) (40 . 1.0))) (setvar \"TILEMODE\" 1) "
         L"(list (sslength (ssget \"X\" '((0 . \"CIRCLE\") (67 . 0)))) (sslength (ssget \"X\" '((0 . "
         L"\"CIRCLE\") (67 . 1)))))",
         L"(2 1)"},
        // getenv: the process environment, nil for a variable not set.
        {L"(getenv \"ROAD_LISP_PROBE\")", L"\"路线 A\""},
        {L"(getenv \"road_lisp_probe\")", L"\"路线 A\""},
        {L"(getenv \"ROAD_LISP_EMPTY\")", L"\"\""},
        {L"(getenv \"ROAD_LISP_NO_SUCH_VARIABLE\")", L"nil"},
        {L"(getenv 5)", L"<error: bad argument type: stringp>"},
        {L"(getenv)", L"<error: bad argument type: stringp>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.text), c.expected) << platform::WideToUtf8(c.text);
    SetEnvironmentVariable(L"ROAD_LISP_PROBE", nullptr);
    SetEnvironmentVariable(L"ROAD_LISP_EMPTY", nullptr);
}

TEST_F(LispTest, PointsInsertsAndExtendedDataThroughEntmake) {
    const Case cases[] = {
        {L"(regapp \"ROADAPP\") (entmake '((0 . \"POINT\") (8 . \"PTS\") (10 1.0 2.0 3.0) "
         L"(-3 (\"ROADAPP\" (1000 . \"kerb\") (1070 . 7) (1040 . 2.5))))) "
         L"(cdr (assoc 10 (entget (entlast))))",
         L"(1.0 2.0 3.0)"},
        {L"(cadr (assoc -3 (entget (entlast) '(\"ROADAPP\"))))",
         L"(\"ROADAPP\" (1000 . \"kerb\") (1070 . 7) (1040 . 2.5))"},
        {L"(assoc -3 (entget (entlast)))", L"nil"},
        // entmod replaces the application's extended data and keeps the rest.
        {L"(setq e (entget (entlast))) (entmod (append e '((-3 (\"ROADAPP\" (1000 . \"edge\")))))) "
         L"(cadr (assoc -3 (entget (entlast) '(\"ROADAPP\"))))",
         L"(\"ROADAPP\" (1000 . \"edge\"))"},
        {L"(entmod (subst '(8 . \"MOVED\") (assoc 8 e) e)) (list (cdr (assoc 8 (entget (entlast)))) (cdr "
         L"(assoc "
         L"10 (entget (entlast)))))",
         L"(\"MOVED\" (1.0 2.0 3.0))"},
        {L"(entmod '((0 . \"POINT\")))", L"nil"},
        // Extended data of an application not registered is refused.
        {L"(entmake '((0 . \"POINT\") (10 0.0 0.0 0.0) (-3 (\"NOAPP\" (1000 . \"x\")))))", L"nil"},
        {L"(entmake '((0 . \"BLOCK\") (2 . \"MARK\") (10 0.0 0.0 0.0) (70 . 0))) "
         L"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0))) (entmake '((0 . \"ENDBLK\")))",
         L"\"MARK\""},
        {L"(entmake '((0 . \"INSERT\") (2 . \"MARK\") (10 4.0 5.0 0.0) (41 . 2.0) (42 . 2.0) (43 . 2.0) "
         L"(50 . 0.5))) (setq e (entget (entlast))) (list (cdr (assoc 0 e)) (cdr (assoc 2 e)) (cdr (assoc 10 "
         L"e)) "
         L"(cdr (assoc 41 e)) (cdr (assoc 50 e)))",
         L"(\"INSERT\" \"MARK\" (4.0 5.0 0.0) 2.0 0.5)"},
        {L"(entmake '((0 . \"INSERT\") (2 . \"NOBLOCK\") (10 0.0 0.0 0.0)))", L"nil"},
        // An insert with attributes is completed by its SEQEND.
        {L"(entmake '((0 . \"INSERT\") (2 . \"MARK\") (66 . 1) (10 0.0 0.0 0.0))) (entmake '((0 . "
         L"\"ATTRIB\") "
         L"(10 0.0 0.0 0.0) (40 . 1.0) (1 . \"K1+200\") (2 . \"STATION\") (70 . 0))) (entmake '((0 . "
         L"\"SEQEND\"))) "
         L"(setq a (entget (entnext (entlast)))) (mapcar '(lambda (c) (cdr (assoc c a))) '(0 2 1))",
         L"(\"ATTRIB\" \"STATION\" \"K1+200\")"},
        // entnext walks into a complex entity: its vertices, then its end.
        {L"(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0))) (entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0))) "
         L"(entmake '((0 . \"VERTEX\") (10 3.0 4.0 0.0))) (entmake '((0 . \"SEQEND\"))) "
         L"(setq v (entnext (entlast))) (list (cdr (assoc 0 (entget v))) (cdr (assoc 10 (entget (entnext "
         L"v)))))",
         L"(\"VERTEX\" (3.0 4.0 0.0))"},
        {L"(entnext \"x\")", L"<error: bad argument type: lentityp>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eval(c.text), c.expected) << platform::WideToUtf8(c.text);
}

} // namespace
