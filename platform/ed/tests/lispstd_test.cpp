// The standard functions of the host's LISP, its limits and its dialog
// files, as programs of the kind users write use them.
#include "edfixture.h"

#include "base/codepage.h"
#include "db/dbmain.h"
#include "ed/acedpickers.h"
#include "ed/dcl.h"
#include "ed/lisp.h"
#include "edimpl.h"
#include "ge/matrix3d.h"
#include "testing/scriptguard.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// The row only points at its texts, so a program built at run time must live in a string that
// outlasts the row. Rows of a table run in order, and variables, open files and drawn entities
// left by one are used by later ones, so moving or removing a row can break those after it.
struct LispRow {
    const wchar_t* text;
    const wchar_t* expected; // prin1 form of the last value, or "<error: ...>"
};

// Gives every test an empty folder of its own on disk and helpers that compare what a LISP program
// returns. An error also comes back from eval as text, "<error: ...>", so failures are compared
// just as values are.
class LispStdTest : public EdTest {
protected:
    void SetUp() override {
        EdTest::SetUp();
        // The process id keeps test programs that run at the same time apart. Tests within one
        // process share the name, which works because TearDown removes the folder before the next
        // SetUp creates it.
        dir = std::filesystem::temp_directory_path() / ("lispstd-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        wdir = platform::Utf8ToWide(dir.string());
    }
    void TearDown() override {
        // Several tests put this folder or one below it on the support path. The path is emptied
        // before the folder goes, so that no later search is sent to a place that no longer
        // exists.
        acedSetSupportPath(L"");
        std::filesystem::remove_all(dir);
        EdTest::TearDown();
    }
    // A mismatch is reported with the program's text and the loop goes on. When several rows fail,
    // look at the first one: the others may only lack a variable it should have set.
    void check(const LispRow* rows, size_t n) {
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(eval(rows[i].text), rows[i].expected) << platform::WideToUtf8(rows[i].text);
    }
    // Binary mode keeps line ends and code page bytes exactly as they are on disk. A file that
    // cannot be opened reads as an empty string, not as an error.
    std::string bytesOf(const char* name) {
        std::ifstream f(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    std::filesystem::path dir;
    // The folder's path as it is spliced into LISP source. It is put between quotes without
    // escaping, which holds as long as the path contains neither backslashes nor quotes.
    std::wstring wdir;
};

TEST_F(LispStdTest, ListFunctionsFollowTheReference) {
    // Sorting drops one of two equal numbers but keeps both equal strings, so (3 2 1 3) gives
    // three items while ("b" "a" "b") still gives three of three. Where a row holds several
    // expressions, the last one's value is compared. The row with 1 divided by 0 shows the caught
    // error becoming an ordinary value, with its own type and a message that can be asked for.
    const LispRow rows[] = {
        {L"(vl-sort '(3 2 1 3) '<)", L"(1 2 3)"}, // one of equal numbers is kept
        {L"(vl-sort '(\"b\" \"a\" \"b\") '<)", L"(\"a\" \"b\" \"b\")"},
        {L"(vl-sort '((1 3) (2 2) (3 1)) (function (lambda (a b) (< (cadr a) (cadr b)))))",
         L"((3 1) (2 2) (1 3))"},
        {L"(vl-sort nil '<)", L"nil"},
        {L"(vl-position 'c '(a b c))", L"2"},
        {L"(vl-position \"x\" '(\"a\" \"x\"))", L"1"},
        {L"(vl-position 9 '(1 2))", L"nil"},
        {L"(vl-remove 2 '(1 2 3 2))", L"(1 3)"},
        {L"(vl-remove-if 'minusp '(-1 2 -3 4))", L"(2 4)"},
        {L"(vl-remove-if-not 'minusp '(-1 2 -3 4))", L"(-1 -3)"},
        {L"(vl-member-if '(lambda (x) (> x 2)) '(1 3 5))", L"(3 5)"},
        {L"(vl-member-if 'null '(1 2))", L"nil"},
        {L"(vl-some '= '(1 2 3) '(3 2 1))", L"T"},
        {L"(vl-some 'numberp '(a \"b\"))", L"nil"},
        {L"(vl-every '< '(1 2) '(2 3 0))", L"T"}, // to the end of the shortest
        {L"(vl-every 'numberp '(1 a))", L"nil"},
        {L"(vl-every 'numberp nil)", L"T"},
        {L"(vl-consp '(1))", L"T"},
        {L"(vl-consp nil)", L"nil"},
        {L"(vl-list-length '(1 2 3))", L"3"},
        {L"(vl-list-length '(1 . 2))", L"nil"},
        {L"(acad_strlsort '(\"b\" \"c\" \"a\"))", L"(\"a\" \"b\" \"c\")"},
        {L"(vl-sort '(1 2) 'undefined-fn)", L"<error: no function definition: UNDEFINED-FN>"},
        {L"(vl-remove 1 5)", L"<error: bad argument type: listp 5>"},
        {L"(vl-catch-all-apply '/ '(6 3))", L"2"},
        {L"(setq e (vl-catch-all-apply '/ '(1 0))) (list (type e) (vl-catch-all-error-p e) "
         L"(vl-catch-all-error-message e))",
         L"(VL-CATCH-ALL-APPLY-ERROR T \"divide by zero\")"},
        {L"(vl-catch-all-error-p 5)", L"nil"},
        {L"(vl-catch-all-error-message 5)", L"<error: bad argument type: vl-catch-all-apply-error-p 5>"},
    };
    check(rows, std::size(rows));
}

TEST_F(LispStdTest, StringAndNumberFunctionsFollowTheReference) {
    // Positions count characters from 0, not bytes: "路" is at 1 in "道路中线". A search from 2 in
    // "banana" begins at the "n" and finds the "a" at 3. The boole rows work bit by bit: 6 and 5
    // are 110 and 101, so function 6 gives 011, which is 3, and function 8 gives the complement of
    // 111, which is -8. Reals print with six significant digits, hence 0.785398 for a quarter of
    // pi.
    const LispRow rows[] = {
        {L"(vl-string-search \"路\" \"道路中线\")", L"1"},
        {L"(vl-string-search \"a\" \"banana\" 2)", L"3"},
        {L"(vl-string-search \"z\" \"banana\")", L"nil"},
        {L"(vl-string-subst \"K\" \"k\" \"k1+k2\")", L"\"K1+k2\""}, // the first only
        {L"(vl-string-subst \"K\" \"k\" \"k1+k2\" 1)", L"\"k1+K2\""},
        {L"(vl-string-trim \" \\t\" \"  K1+200 \\t\")", L"\"K1+200\""},
        {L"(vl-string-left-trim \"0\" \"0012\")", L"\"12\""},
        {L"(vl-string-right-trim \"0\" \"1200\")", L"\"12\""},
        {L"(vl-string-position (ascii \"+\") \"K1+200\")", L"2"},
        {L"(vl-string->list \"AB\")", L"(65 66)"},
        {L"(vl-list->string '(75 49))", L"\"K1\""},
        {L"(vl-list->string '(0))", L"<error: bad argument value: 0>"},
        {L"(vl-prin1-to-string \"a\\\"b\")", L"\"\\\"a\\\\\\\"b\\\"\""},
        {L"(vl-symbol-name 'abc)", L"\"ABC\""},
        {L"(vl-symbol-name \"abc\")", L"<error: bad argument type: symbolp \"abc\">"},
        {L"(setq zz 4) (vl-symbol-value 'zz)", L"4"},
        {L"(vl-filename-base \"C:\\\\road\\\\K1.dwg\")", L"\"K1\""},
        {L"(vl-filename-extension \"C:\\\\road\\\\K1.dwg\")", L"\".dwg\""},
        {L"(vl-filename-extension \"C:\\\\road\\\\K1\")", L"nil"},
        {L"(vl-filename-directory \"C:\\\\road\\\\K1.dwg\")", L"\"C:\\\\road\""},
        {L"(gcd 81 57)", L"3"},
        {L"(gcd 0 3)", L"<error: bad argument value: positive 0>"},
        {L"(boole 1 12 5)", L"4"},  // and
        {L"(boole 6 6 5)", L"3"},   // xor
        {L"(boole 7 12 5)", L"13"}, // or
        {L"(boole 8 6 5)", L"-8"},  // nor
        {L"(~ 5)", L"-6"},
        {L"(logand 7 12)", L"4"},
        {L"(logior 1 4)", L"5"},
        {L"(lsh 1 4)", L"16"},
        {L"(lsh 16 -2)", L"4"},
        {L"(boole 1 1.5 2)", L"<error: bad argument type: fixnump: 1.5>"},
        {L"(/ pi 4)", L"0.785398"},
        {L"(angtof \"45\")", L"0.785398"},
        {L"(angtof \"90d0'0\\\"\" 1)", L"1.5708"},
        {L"(angtof \"x\")", L"nil"},
        {L"(angtof 45)", L"<error: bad argument type: stringp>"},
        {L"(substr (ver) 1 11)", L"\"Visual LISP\""},
        {L"(snvalid \"KERB-1\")", L"T"},
        {L"(snvalid \"a<b\")", L"nil"},
        {L"(snvalid \"\")", L"nil"},
        {L"(snvalid \"x|y\")", L"nil"},
        {L"(snvalid \"x|y\" 1)", L"T"},
        {L"(snvalid \"|y\" 1)", L"nil"},
    };
    check(rows, std::size(rows));
}

// A value halfway between two outputs goes away from zero, read as the
// decimal number it is written as.
TEST_F(LispStdTest, RtosAndAngtosRoundHalvesAwayFromZero) {
    // Plain printf formatting does not pass these rows: 2.5 and 12.5 are exact in binary and it
    // would round them to the even neighbours 2 and 12. Rounding can also carry into new digits,
    // as 999.995 becoming 1000.00, and a negative value that rounds to zero loses its sign, as
    // -0.001 becoming 0.00.
    const LispRow rows[] = {
        {L"(rtos 2.5 2 0)", L"\"3\""},
        {L"(rtos 12.5 2 0)", L"\"13\""},
        {L"(rtos -2.5 2 0)", L"\"-3\""},
        {L"(rtos 0.5 2 0)", L"\"1\""},
        {L"(rtos 12.345 2 2)", L"\"12.35\""},
        {L"(rtos 2.4999 2 0)", L"\"2\""},
        {L"(rtos 999.995 2 2)", L"\"1000.00\""},
        {L"(rtos 500123.4565 2 3)", L"\"500123.457\""},
        {L"(rtos 0.0001 2 2)", L"\"0.00\""},
        {L"(rtos -0.001 2 2)", L"\"0.00\""},
        {L"(rtos 1234.5 1 3)", L"\"1.235E+03\""},
        {L"(rtos 0.000125 1 1)", L"\"1.3E-04\""},
        {L"(angtos (/ pi 8) 0 0)", L"\"23\""}, // 22.5 degrees
        {L"(angtos (/ pi 8) 0 1)", L"\"22.5\""},
    };
    check(rows, std::size(rows));
}

// Built-in functions are the values of their symbols, as in the host.
TEST_F(LispStdTest, BuiltInFunctionsAreValues) {
    // In the eval row the quote is doubled because the list's own evaluation removes one, leaving
    // a call whose head is the function itself and whose argument is still quoted. LEN, defined in
    // the fourth row, is what the later atoms-family row looks for. In the last row, length is 1
    // inside h, so the sum is 2, and after h returns it is the function again and counts two
    // items.
    const LispRow rows[] = {
        {L"(type car)", L"SUBR"},
        {L"(type setq)", L"SUBR"},
        {L"(type getvar)", L"SUBR"},
        {L"(defun len (l) (if l (1+ (len (cdr l))) 0)) (type len)", L"USUBR"},
        {L"(setq f car) (f '(7 8))", L"7"},
        {L"(setq g +) (apply g '(1 2 3))", L"6"},
        {L"(mapcar cadr '((1 2) (3 4)))", L"(2 4)"},
        {L"(eval (list car ''(5 6)))", L"5"},
        {L"((eval 'cdr) '(1 2))", L"(2)"},
        {L"(boundp 'car)", L"T"},
        {L"(boundp 'no-such-symbol-here)", L"nil"},
        {L"(atoms-family 1 '(\"car\" \"no-such-symbol-here\" \"getvar\"))", L"(\"CAR\" nil \"GETVAR\")"},
        {L"(atoms-family 0 '(\"pi\"))", L"(PI)"},
        {L"(and (member \"VL-SORT\" (atoms-family 1)) (member 'LEN (atoms-family 0)) T)", L"T"},
        {L"(atoms-family 2)", L"<error: bad argument value: 2>"},
        // A variable of a function's name shadows it only while bound.
        {L"(defun h (length) (+ length 1)) (list (h 1) (length '(1 2)))", L"(2 2)"},
    };
    check(rows, std::size(rows));
}

TEST_F(LispStdTest, ClockAndFolderVariables) {
    // These values change from run to run, so only their type or a lower bound can be tested.
    EXPECT_EQ(eval(L"(type (getvar \"MILLISECS\"))"), L"INT");
    EXPECT_EQ(eval(L"(> (getvar \"CDATE\") 20000101.0)"), L"T");
    EXPECT_EQ(eval(L"(> (getvar \"DATE\") 2451545.0)"), L"T"); // after 2000-01-01
    // The backslashes are halved twice, once by C++ and once by the LISP reader, so the pattern
    // asks for a last character that is either a backslash or a slash. Programs append a file name
    // directly to this prefix.
    EXPECT_EQ(eval(L"(wcmatch (getvar \"TEMPPREFIX\") \"*[\\\\/]\")"), L"T");
    // The clock variable can be read but not set, and the refusal names the variable.
    EXPECT_EQ(eval(L"(setvar \"CDATE\" 1.0)"), L"<error: variable setting rejected: CDATE>");
}

// Text files are written and read in the ANSI code page (GBK by default):
// a line with Chinese text comes back as it was written.
TEST_F(LispStdTest, FilesKeepChineseTextInTheAnsiCodePage) {
    std::wstring f = wdir + L"/stakes.txt";
    // Kept in a named string because the first row only holds a pointer into it. The variables
    // name and h set here serve the rows that follow.
    const std::wstring first = L"(setq name \"" + f + L"\") (setq h (open name \"w\")) (type h)";
    // The third row writes "A 高程" without a line end. Read back, that is 65, 32 and 39640 (the
    // code of 高), then 程 as the rest of the line, then nil. Because the line was never ended, the
    // appended "K1+220" joins it, and the count is 2 lines, not 3. On disk each Chinese character
    // takes two bytes and each line end is written as CR LF.
    const LispRow rows[] = {
        {first.c_str(), L"FILE"},
        {L"(write-line \"K1+200 道路中线\" h)", L"\"K1+200 道路中线\""},
        {L"(write-char 65 h) (princ \" 高程\" h) (close h)", L"nil"},
        {L"(setq h (open name \"r\")) (read-line h)", L"\"K1+200 道路中线\""},
        {L"(list (read-char h) (read-char h) (read-char h))", L"(65 32 39640)"},
        {L"(read-line h)", L"\"程\""},
        {L"(read-line h)", L"nil"}, // the end of the file
        {L"(read-char h)", L"nil"},
        {L"(close h) (setq h (open name \"a\")) (write-line \"K1+220\" h) (close h) (setq h (open name "
         L"\"r\") n 0) (while (read-line h) (setq n (1+ n))) (close h) n",
         L"2"},
        {L"(open (strcat name \".missing\") \"r\")", L"nil"},
        {L"(open name \"x\")", L"<error: bad argument value: \"x\">"},
        {L"(read-line h)", L"<error: bad argument type: streamp #<file \"" },
        {L"(read-line 5)", L"<error: bad argument type: streamp 5>"},
        {L"(setq w (open name \"w\")) (read-line w)", L""},
    };
    // The rows are compared here and not through check because some results cannot be given in
    // full.
    for (const auto& r : rows) {
        std::wstring got = eval(r.text);
        if (std::wstring(r.expected).find(L"#<file") != std::wstring::npos || !*r.expected)
            EXPECT_EQ(got.rfind(r.expected, 0), 0u) << platform::WideToUtf8(r.text) << " gave " << platform::WideToUtf8(got);
        else
            EXPECT_EQ(got, r.expected) << platform::WideToUtf8(r.text);
    }
    // Until closed, a file written anew keeps its old contents.
    EXPECT_EQ(bytesOf("stakes.txt"), "K1+200 \xB5\xC0\xC2\xB7\xD6\xD0\xCF\xDF\r\nA \xB8\xDF\xB3\xCC" "K1+220\r\n");
    // The handle w comes from the last row of the table. Closing it, with nothing written, is what
    // replaces the old contents by an empty file.
    eval(L"(close w)");
    EXPECT_EQ(bytesOf("stakes.txt"), "");
    // Files of the folder by pattern.
    std::ofstream(dir / "a.lsp") << "1";
    // The unnamed stream is destroyed at the end of the statement, which closes the file, so it is
    // complete before the folder is listed.
    std::ofstream(dir / "b.LSP") << "1";
    std::filesystem::create_directories(dir / "sub");
    // The pattern ignores case, so "*.lsp" also finds b.LSP, even where the file system tells the
    // two apart. The 1 asks for files only, and stakes.txt, still in the folder, does not match.
    EXPECT_EQ(eval(L"(vl-directory-files \"" + wdir + L"\" \"*.lsp\" 1)"), L"(\"a.lsp\" \"b.LSP\")");
    // With -1 only folders are listed, "." and ".." among them, and nil in place of a pattern lets
    // every name through.
    EXPECT_EQ(eval(L"(vl-directory-files \"" + wdir + L"\" nil -1)"), L"(\".\" \"..\" \"sub\")");
    EXPECT_EQ(eval(L"(vl-directory-files \"" + wdir + L"/none\")"), L"nil");
}

TEST_F(LispStdTest, TablesAndDictionariesFromTheDrawing) {
    // The position of a dictnext walk outlives the row. The loop runs it to the end, so the next
    // row, which asks without T, gets nil. The T in the last row starts again at the first entry
    // each time, which is why its two answers are equal.
    const LispRow rows[] = {
        {L"(cdr (assoc 2 (entget (tblobjname \"LAYER\" \"0\"))))", L"\"0\""},
        {L"(tblobjname \"LAYER\" \"NOPE\")", L"nil"},
        {L"(tblobjname \"LAYER\" 0)", L"<error: bad argument type: stringp>"},
        {L"(cdr (assoc 0 (entget (namedobjdict))))", L"\"DICTIONARY\""},
        {L"(cdr (assoc 0 (dictsearch (namedobjdict) \"ACAD_GROUP\")))", L"\"DICTIONARY\""},
        {L"(dictsearch (namedobjdict) \"NO_SUCH_ENTRY\")", L"nil"},
        {L"(dictsearch 5 \"X\")", L"<error: bad argument type: lentityp>"},
        // dictnext walks the entries from the start, then answers nil.
        {L"(setq d (namedobjdict) n 0 e (dictnext d T)) (while e (setq n (1+ n) e (dictnext d))) (> n 0)",
         L"T"},
        {L"(dictnext (namedobjdict))", L"nil"},
        {L"(equal (dictnext (namedobjdict) T) (dictnext (namedobjdict) T))", L"T"},
    };
    check(rows, std::size(rows));
}

// The curve functions on the drawing's curves, by entity name, at survey
// coordinates.
TEST_F(LispStdTest, CurveFunctionsOnTheDrawingsCurves) {
    // The line spans 30 by 40, so its length is 50 and its direction (0.6 0.8): distance 10 lies
    // at (6 8) from the start, and the halfway point is at 25. The closest point to an offset of
    // (40 0) is 40 x 0.6 = 24 along, which is (14.4 19.2). On the polyline, parameter 1.5 is the
    // whole first segment of 100 and half the second of 50, so 125. The names ln, c, p, a and el
    // are set by one row and used by later ones.
    const LispRow rows[] = {
        {L"(setq ln (entmake '((0 . \"LINE\") (10 500000.0 3000000.0 0.0) (11 500030.0 3000040.0 0.0)))) "
         L"(setq ln (entlast)) (vlax-curve-getDistAtPoint ln '(500015.0 3000020.0))",
         L"25.0"},
        {L"(vlax-curve-getPointAtDist ln 10.0)", L"(500006.0 3.00001e+06 0.0)"},
        {L"(mapcar '- (vlax-curve-getPointAtDist ln 10.0) '(500006.0 3000008.0 0.0))", L"(0.0 0.0 0.0)"},
        {L"(vlax-curve-getPointAtDist ln 60.0)", L"nil"}, // past its end
        {L"(vlax-curve-getDistAtPoint ln '(500000.0 3000010.0))", L"nil"}, // off the line
        {L"(list (vlax-curve-getStartParam ln) (vlax-curve-getEndParam ln))", L"(0.0 50.0)"},
        {L"(vlax-curve-getFirstDeriv ln 0.0)", L"(0.6 0.8 0.0)"},
        {L"(vlax-curve-isClosed ln)", L"nil"},
        {L"(mapcar '- (vlax-curve-getClosestPointTo ln '(500040.0 3000000.0)) '(500014.4 3000019.2 0.0))",
         L"(0.0 0.0 0.0)"},
        {L"(entmake '((0 . \"CIRCLE\") (10 500100.0 3000100.0 0.0) (40 . 10.0))) (setq c (entlast)) "
         L"(list (vlax-curve-isClosed c) (rtos (vlax-curve-getDistAtParam c pi) 2 6))",
         L"(T \"31.415927\")"},
        {L"(mapcar '(lambda (a b) (equal a b 1e-6)) (vlax-curve-getPointAtParam c (/ pi 2)) '(500100.0 "
         L"3000110.0 0.0))",
         L"(T T T)"},
        {L"(rtos (vlax-curve-getParamAtPoint c '(500090.0 3000100.0)) 2 6)", L"\"3.141593\""},
        {L"(entmake '((0 . \"LWPOLYLINE\") (100 . \"AcDbEntity\") (100 . \"AcDbPolyline\") (90 . 3) (70 . 0) "
         L"(10 500000.0 3000000.0) (10 500100.0 3000000.0) (10 500100.0 3000050.0))) (setq p (entlast)) "
         L"(list (vlax-curve-getEndParam p) (vlax-curve-getDistAtParam p 1.5))",
         L"(2.0 125.0)"},
        {L"(entmake '((0 . \"ARC\") (10 500200.0 3000000.0 0.0) (40 . 10.0) (50 . 0.0) (51 . 1.5707963267948966))) "
         L"(setq a (entlast)) (rtos (vlax-curve-getDistAtParam a (vlax-curve-getEndParam a)) 2 6)",
         L"\"15.707963\""},
        {L"(mapcar '(lambda (x y) (equal x y 1e-6)) (vlax-curve-getPointAtDist a 15.707963267948966) '(500200.0 "
         L"3000010.0 0.0))",
         L"(T T T)"},
        {L"(entmake '((0 . \"ELLIPSE\") (100 . \"AcDbEntity\") (100 . \"AcDbEllipse\") (10 500300.0 3000000.0 0.0) "
         L"(11 20.0 0.0 0.0) (210 0.0 0.0 1.0) (40 . 0.5) (41 . 0.0) (42 . 6.283185307179586))) (setq el (entlast)) "
         L"(list (vlax-curve-isClosed el) (mapcar '(lambda (x y) (equal x y 1e-6)) (vlax-curve-getPointAtParam el (/ "
         L"pi 2)) '(500300.0 3000010.0 0.0)))",
         L"(T (T T T))"},
        {L"(vlax-curve-getStartParam \"x\")", L"<error: bad argument type: curvep>"},
        {L"(vlax-curve-getStartParam (tblobjname \"LAYER\" \"0\"))", L"<error: bad argument type: curvep>"},
        {L"(vlax-curve-getPointAtDist ln \"a\")", L"<error: bad argument type: numberp>"},
    };
    // At survey coordinates a printed real hides metres: 3000008 shows as 3.00001e+06. The rows
    // therefore subtract the expected point, or compare with a tolerance of 1e-6 where sines and
    // cosines leave small rounding errors.
    check(rows, std::size(rows));
}

// Picks, points and text answer from the host's services; a pick takes a
// script line as every prompt does.
TEST_F(LispStdTest, PickersTransTextboxUnitsAndSnaps) {
    eval(L"(entmake '((0 . \"LINE\") (10 500000.0 3000000.0 0.0) (11 500030.0 3000040.0 0.0)))");
    eval(L"(command \"_.ZOOM\" \"_E\")");
    // One answer for each of the three entsel calls below, used up in order: a point on the line,
    // an Enter, and Esc. The Enter makes entsel return nil, while Esc ends the whole program with
    // an error.
    answers({L"500015,3000020", L"", L"<esc>"});
    EXPECT_EQ(eval(L"(setq s (entsel \"\\nPick the road: \")) (list (cdr (assoc 0 (entget (car s)))) (cadr s))"),
              L"(\"LINE\" (500015.0 3.00002e+06 0.0))");
    // The prompt and the answer taken from the script end up on one output line, as if the user
    // had typed it.
    EXPECT_TRUE(output(L"Pick the road: 500015,3000020"));
    EXPECT_EQ(eval(L"(entsel)"), L"nil"); // Enter
    EXPECT_EQ(eval(L"(entsel)"), L"<error: Function cancelled>");
    answers({L"500015,3000020"});
    // For an entity outside any block, nentsel gives just the name and the point. With nentselp
    // the answer has four items, the last being the list of enclosing references, which is empty
    // here. Given a point, nentselp asks nothing, so no script line is needed for it.
    EXPECT_EQ(eval(L"(length (nentsel))"), L"2"); // not inside a block
    EXPECT_EQ(eval(L"(length (nentselp '(500015.0 3000020.0)))"), L"4");
    EXPECT_EQ(eval(L"(car (nth 3 (nentselp '(500015.0 3000020.0))))"), L"nil"); // no references
    EXPECT_EQ(eval(L"(nentselp '(0.0 0.0))"), L"nil");
    // The UCS moved to the survey origin and turned a quarter.
    AcGeMatrix3d ucs;
    // The new X axis points along world Y and the new Y axis along world minus X. World (500010
    // 3000020) is 10 and 20 from the origin, so it becomes (20 -10).
    ucs.setCoordSystem(AcGePoint3d(500000, 3000000, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0),
                       AcGeVector3d(0, 0, 1));
    // The trans rows are meaningless without this UCS, so the test stops if it cannot be set.
    ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
    // In trans, 0 is the world system and 1 the current UCS. With the T argument the value is a
    // direction, so it is turned but the origin is not added: (1 0 0) becomes (0 1 0). The text
    // boxes come out at 0.8 of the height for each Latin letter, 2 x 0.8 x 2.5 = 4.0, and at the
    // full height for each Chinese character, 2 x 2.0 = 4.0. An unknown unit, or units of
    // different kinds, gives nil and no error.
    const LispRow rows[] = {
        {L"(trans '(500010.0 3000020.0 0.0) 0 1)", L"(20.0 -10.0 0.0)"},
        {L"(trans '(20.0 -10.0) 1 0)", L"(500010.0 3.00002e+06 0.0)"},
        {L"(trans '(1.0 0.0 0.0) 1 0 T)", L"(0.0 1.0 0.0)"}, // a displacement
        {L"(trans '(1.0 2.0) 5 0)", L"<error: bad argument type: coordinate system>"},
        {L"(trans \"x\" 0 1)", L"<error: bad argument type: 2D/3D point>"},
        {L"(textbox '((1 . \"AB\") (40 . 2.5)))", L"((0.0 0.0 0.0) (4.0 2.5 0.0))"},
        {L"(textbox '((1 . \"道路\") (40 . 2.0)))", L"((0.0 0.0 0.0) (4.0 2.0 0.0))"},
        {L"(textbox '((40 . 2.0)))", L"nil"},
        {L"(cvunit 1 \"km\" \"m\")", L"1000.0"},
        {L"(cvunit 1 \"inch\" \"millimeters\")", L"25.4"},
        {L"(cvunit 100 \"celsius\" \"fahrenheit\")", L"212.0"},
        {L"(cvunit 1 \"hectare\" \"mu\")", L"15.0"},
        {L"(cvunit 180 \"degrees\" \"radians\")", L"3.14159"},
        {L"(cvunit '(1.0 2.0) \"m\" \"cm\")", L"(100.0 200.0)"},
        {L"(cvunit 1 \"m\" \"kg\")", L"nil"}, // another dimension
        {L"(cvunit 1 \"furlong\" \"m\")", L"nil"},
    };
    check(rows, std::size(rows));
    // The snap points below are written in world coordinates, so the UCS has to be the world again
    // first.
    acedSetCurrentUCS(AcGeMatrix3d());
    // The first two points lie about half a unit off the line's start and its middle. With
    // "mid,end" both kinds are tried, and the middle is the one found near the second point. A
    // point with nothing near it gives nil.
    const LispRow snaps[] = {
        {L"(osnap '(500000.3 3000000.4) \"_end\")", L"(500000.0 3e+06 0.0)"},
        {L"(mapcar '- (osnap '(500015.3 3000020.4) \"mid,end\") '(500015.0 3000020.0 0.0))", L"(0.0 0.0 0.0)"},
        {L"(osnap '(400000.0 2000000.0) \"end\")", L"nil"},
        {L"(osnap '(500001.0 3000001.0) 5)", L"<error: bad argument type: stringp>"},
    };
    check(snaps, std::size(snaps));
}

// ---------------------------------------------------------------------------
// Limits: only what runs away is stopped.
TEST_F(LispStdTest, RecursesTenThousandDeep) {
    // The list is built by a loop, so the depth tested is that of len alone, one level for each of
    // the 10000 items. The sum is added after the inner call returns, so every level has to stay
    // on the stack.
    EXPECT_EQ(eval(L"(defun len (l) (if l (1+ (len (cdr l))) 0)) (setq l nil) (repeat 10000 (setq l (cons 1 "
                   L"l))) (len l)"),
              L"10000");
    EXPECT_EQ(eval(L"(defun down (n) (if (> n 0) (down (1- n)) 'bottom)) (down 20000)"), L"BOTTOM");
}

// The value 2000 counts only the outer passes. That the ten million inner ones ran shows in the
// result not being the step limit's error, so a default limit must stay above that number.
TEST_F(LispStdTest, RunsALoopOfTenMillionSteps) {
    // Each pass of the inner loop is one step: 2,000 x 5,000 and more.
    EXPECT_EQ(eval(L"(setq n 0) (repeat 2000 (repeat 5000 nil) (setq n (1+ n))) n"), L"2000");
}

TEST_F(LispStdTest, RunawayRecursionEndsWithAnError) {
    // The function has no end condition. The depth limit has to stop it before the real stack runs
    // out, which would end the whole test process.
    EXPECT_EQ(eval(L"(defun r (n) (r (1+ n))) (r 0)"), L"<error: stack overflow (recursion too deep)>");
    EXPECT_TRUE(output(L"; error: stack overflow (recursion too deep)"));
    // The evaluator goes on, and its *error* hears of the next one.
    EXPECT_EQ(eval(L"(defun *error* (m) (setq caught m)) (r 0) caught"),
              L"<error: stack overflow (recursion too deep)>");
    // Asked in a program of its own, because the error ended the one before it ahead of its last
    // expression. The handler receives the bare message, without the "<error: >" wrapping that
    // eval adds.
    EXPECT_EQ(eval(L"caught"), L"\"stack overflow (recursion too deep)\"");
    EXPECT_EQ(eval(L"(+ 1 1)"), L"2");
}

// Called as a LISP function, this asks for the cancel from inside the running evaluation, at an
// exactly known step, so the test needs neither a second thread nor any timing.
int cancelFromLisp() {
    ed::CancelLispEvaluation();
    return acedRetNil();
}

TEST_F(LispStdTest, CancellingEndsTheRunningEvaluation) {
    ed::detail::RegisterLispExtension(L"TEST-PRESS-ESC", cancelFromLisp);
    // The loop has no other way out: if the request were lost, it would run until the step limit
    // and end with a different error.
    EXPECT_EQ(eval(L"(setq i 0) (while T (setq i (1+ i)) (if (= i 1000) (test-press-esc)))"),
              L"<error: Function cancelled>");
    // The counter stands at the very pass that asked for the cancel, so the evaluation stopped
    // before another increment.
    EXPECT_EQ(eval(L"i"), L"1000");
    // Nothing is asked when nothing runs.
    EXPECT_FALSE(ed::CancelLispEvaluation());
    // A cancel request made while nothing runs must not be kept, or it would end this next
    // evaluation.
    EXPECT_EQ(eval(L"(+ 1 1)"), L"2");
    // A step limit set for unattended runs stops an endless loop.
    long long before = ed::SetLispStepLimit(10000);
    // The loop has no body, so its passes alone have to count as steps for the limit to be
    // reached.
    EXPECT_EQ(eval(L"(while T)"), L"<error: evaluation limit exceeded (endless loop?)>");
    // SetLispStepLimit returns the limit it replaces. Left at 10000, it would stop longer programs
    // run afterwards.
    ed::SetLispStepLimit(before);
}

// (command) with no arguments cancels a command a program started, as Esc
// does; one started without all its answers waits for the program's next
// (command ...).
TEST_F(LispStdTest, CommandWithoutArgumentsEndsACommandWaitingForAPoint) {
    // The progn makes each program one expression, since a command still waiting when an
    // expression ends turns to the user for its answers. In the first row CMDACTIVE goes from 1 to
    // 0 and entlast is nil, so the cancelled LINE drew nothing. The handler in the fourth row
    // calls (command) after the error in (car 5), and the last row shows that the LINE it
    // interrupted is no longer active.
    const LispRow rows[] = {
        {L"(progn (command \"_.LINE\" \"500000,3000000\") (setq active (getvar \"CMDACTIVE\")) (command) "
         L"(list active (getvar \"CMDACTIVE\") (entlast)))",
         L"(1 0 nil)"},
        {L"(progn (command \"_.LINE\" \"500000,3000000\") (command \"500030,3000040\" \"\") (cdr (assoc 11 "
         L"(entget (entlast)))))",
         L"(500030.0 3.00004e+06 0.0)"},
        {L"(progn (command \"_.PLINE\") (foreach p '(\"500000,3000000\" \"500010,3000000\" \"500010,3000010\") "
         L"(command p)) (command \"\") (cdr (assoc 0 (entget (entlast)))))",
         L"\"LWPOLYLINE\""},
        {L"(defun *error* (m) (command) (setq caught m)) (progn (command \"_.LINE\" \"0,0\") (car 5))",
         L"<error: bad argument type: listp 5>"},
        {L"(getvar \"CMDACTIVE\")", L"0"},
    };
    check(rows, std::size(rows));
    // A command left waiting at the end of the expression asks the user.
    answers({L"1,1", L""});
    // The program gives only the first point. The second, 1,1, and the Enter that ends LINE come
    // from the two script answers.
    EXPECT_EQ(eval(L"(command \"_.LINE\" \"0,0\")"), L"nil");
    EXPECT_EQ(eval(L"(cdr (assoc 11 (entget (entlast))))"), L"(1.0 1.0 0.0)");
}

// ---------------------------------------------------------------------------
// Dialog files: loaded, shown through the UI stand-in and answered by the
// script's dialog steps, which name the tiles by key.
TEST_F(LispStdTest, DialogFileAnsweredByAScript) {
    // Written as binary because the label's bytes are 道路 in GBK. The file depends on two others:
    // note is defined in the included common.dcl, and ok_cancel comes from the base definitions.
    std::ofstream(dir / "road.dcl", std::ios::binary) << "// a dialog of a road program\n"
        "@include \"common.dcl\"\n"
        "road : dialog { label = \"\xB5\xC0\xC2\xB7\";\n"
        "  : edit_box { key = \"width\"; label = \"Width\"; value = \"7.5\"; edit_width = 8; }\n"
        "  : toggle { key = \"kerb\"; label = \"Kerb\"; }\n"
        "  : popup_list { key = \"grade\"; }\n"
        "  : radio_row { key = \"side\"; : radio_button { key = \"left\"; label = \"L\"; }\n"
        "                                : radio_button { key = \"right\"; label = \"R\"; } }\n"
        "  /* the buttons */ note; ok_cancel;\n"
        "}\n";
    std::ofstream(dir / "common.dcl") << "note : text { key = \"note\"; label = \"n\"; width = 20; }\n";
    // The semicolon after the label is missing. The last rows of the table load this file to see
    // the parse error reported.
    std::ofstream(dir / "bad.dcl") << "bad : dialog { label = \"x\" }\n";
    // load_dialog finds the files by their bare names only with their folder on the support path,
    // and so does the include.
    acedSetSupportPath(wdir.c_str());
    // Only id and st are local to show. The actions set w, why, grade, kerb and side as globals,
    // which is how they can be read after the dialog has closed. The accept action reads the tiles
    // first and calls done_dialog last, whose 1 becomes the value of start_dialog and so of show.
    const std::wstring program =
        L"(defun show (/ id st)"
        L"  (setq id (load_dialog \"road\"))"
        L"  (new_dialog \"road\" id)"
        L"  (start_list \"grade\") (mapcar 'add_list '(\"I\" \"II\" \"III\")) (end_list)"
        L"  (set_tile \"grade\" \"1\") (set_tile \"side\" \"right\")"
        L"  (action_tile \"width\" \"(setq w $value why $reason)\")"
        L"  (action_tile \"accept\" \"(setq grade (get_tile \\\"grade\\\") kerb (get_tile \\\"kerb\\\") "
        L"side (get_tile \\\"side\\\")) (done_dialog 1)\")"
        L"  (setq st (start_dialog)) (unload_dialog id) st)";
    eval(program);
    {
        // The steps play the user while start_dialog runs. Choosing 2 replaces the grade "1" set
        // by the program, and checking left releases the right button it had set. The inner scope
        // ends this guard before the next answers are supplied.
        ui::ScriptGuard guard({L"set width 12", L"check kerb", L"choose grade 2", L"check left", L"click accept"});
        // Arguments are evaluated from left to right, so (show) has to come first: the variables
        // after it are set by the dialog it runs.
        EXPECT_EQ(eval(L"(list (show) w why grade kerb side)"), L"(1 \"12\" 2 \"2\" \"1\" \"left\")");
    }
    // Cancel ends it with 0; a script that runs dry is Esc.
    answers({L"cancel"});
    EXPECT_EQ(eval(L"(show)"), L"0");
    EXPECT_EQ(eval(L"(show)"), L"0");
    // The first row makes the dialog current without starting it, and the next ones query its
    // tiles. Width is "7.5" again, the file's value, since an earlier showing leaves nothing
    // behind. Attributes are returned as strings, even numbers such as "8". A missing or faulty
    // file gives -1, and an unknown tile or dialog nil, while a wrong argument is an error.
    const LispRow rows[] = {
        {L"(setq id (load_dialog \"road.dcl\")) (new_dialog \"road\" id)", L"T"},
        {L"(list (get_tile \"width\") (get_attr \"width\" \"edit_width\") (get_attr \"accept\" \"label\"))",
         L"(\"7.5\" \"8\" \"OK\")"},
        {L"(list (dimx_tile \"note\") (start_image \"note\") (fill_image 0 0 10 10 1) (end_image))",
         L"(119 \"note\" 1 nil)"},
        {L"(list (mode_tile \"width\" 1) (mode_tile \"width\" 9))", L"<error: bad argument value: 9>"},
        {L"(get_tile \"no-such-tile\")", L"nil"},
        {L"(new_dialog \"nosuch\" id)", L"nil"},
        {L"(term_dialog)", L"nil"},
        {L"(load_dialog \"missing\")", L"-1"},
        {L"(load_dialog \"bad\")", L"-1"},
        {L"(load_dialog 5)", L"<error: bad argument type: stringp>"},
    };
    check(rows, std::size(rows));
    EXPECT_TRUE(output(L"; DCL error: "));
    // This comes from loading bad.dcl, whose -1 alone would not tell the user what is wrong.
    EXPECT_TRUE(output(L"line 1: \";\" expected"));
}

// Code and dialogs come from the trusted folders (the support path's own
// folders, the installation), never from beside the drawing or the working
// folder, which a drawing or project received from elsewhere fills; data a
// drawing names is still found there.
TEST_F(LispStdTest, CodeAndDialogsBesideTheDrawingAreNotLoaded) {
    // The folder received serves both as the drawing's folder and as the working folder, while
    // support is the one named on the support path. Each holds a script and a dialog under its own
    // name, and both hold a common.lsp, so the value of ran tells which copy was run.
    const std::filesystem::path received = dir / "received", support = dir / "support";
    std::filesystem::create_directories(received);
    std::filesystem::create_directories(support);
    for (const auto& folder : {received, support}) {
        const std::string who = folder == received ? "received" : "support";
        std::ofstream(folder / (who + ".lsp")) << "(setq ran \"" << who << "\")\n";
        std::ofstream(folder / (who + ".dcl")) << who << " : dialog { label = \"x\"; ok_only; }\n";
    }
    std::ofstream(received / "common.lsp") << "(setq ran \"planted\")\n";
    std::ofstream(support / "common.lsp") << "(setq ran \"installed\")\n";
    const std::wstring drawing = platform::Utf8ToWide((received / "road.dxf").string());
    ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->dxfOut(drawing.c_str()), Acad::eOk);
    // Opening the drawing from received makes that the folder beside the drawing. Without it the
    // refusals below would prove nothing, hence the assertion.
    ASSERT_EQ(acDocManager->appContextOpenDocument(drawing.c_str()), Acad::eOk);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(received); // as opening a project makes it
    // Puts the working folder back even when an assertion leaves the test early. It runs at the
    // end of the body, before TearDown removes the folder the process is standing in.
    struct Back {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{before};
    // "." would be the working folder: only folders that name their place count.
    acedSetSupportPath((L".;" + platform::Utf8ToWide(support.string())).c_str());
    // The generic form has forward slashes, so the path can go into a LISP string as it is. The
    // variable also keeps the text alive for the row that points at it.
    const std::wstring byPath =
        L"(progn (load \"" + platform::Utf8ToWide((received / "received.lsp").generic_string()) + L"\") ran)";
    // The second argument of load is what it returns when no file is loaded, so "refused" means
    // that nothing was run. For common, "installed" shows the copy in support being used although
    // another lies in the working folder.
    const LispRow rows[] = {
        {L"(load \"received\" \"refused\")", L"\"refused\""},
        {L"(load \"received.lsp\" \"refused\")", L"\"refused\""},
        {L"(progn (load \"support\") ran)", L"\"support\""},
        {L"(progn (load \"common\") ran)", L"\"installed\""},
        {L"(load_dialog \"received\")", L"-1"},
        {L"(> (load_dialog \"support.dcl\") 0)", L"T"},
        // A file named with its folder is what the caller chose.
        {byPath.c_str(), L"\"received\""},
        // Data the drawing names is found beside it.
        {L"(findfile \"received.dcl\")", L"\"received.dcl\""},
    };
    check(rows, std::size(rows));
    wchar_t found[4096] = {};
    EXPECT_EQ(acedFindTrustedFile(L"received.lsp", found, 4096), RTERROR);
    // Asserted, because the next line reads the buffer that only a successful call fills in.
    ASSERT_EQ(acedFindTrustedFile(L"common.lsp", found, 4096), RTNORM);
    EXPECT_EQ(std::filesystem::path(platform::MapPath(found)), support / "common.lsp");
    // With "." as the whole support path there is no folder left to search, so the same name fails
    // although a common.lsp lies in the working folder.
    acedSetSupportPath(L".");
    EXPECT_EQ(acedFindTrustedFile(L"common.lsp", found, 4096), RTERROR);
}

// The parser of dialog files: definitions, prototypes and the base ones.
TEST_F(LispStdTest, DialogFilesParseWithTheirBaseDefinitions) {
    ed::dcl::File file;
    std::wstring error;
    // Parse reads the text into definitions, and Resolve then builds the tree of one dialog from
    // them, filling in prototypes and base tiles. Some mistakes show only in the second stage.
    ASSERT_TRUE(ed::dcl::Parse(L"w : edit_box { edit_width = 6; }\n"
                               L"d : dialog { label = \"A \\\"b\\\"\"; : w { key = \"x\"; } ok_cancel_help; }",
                               file, error))
        << platform::WideToUtf8(error);
    ed::dcl::Tile d;
    ASSERT_TRUE(ed::dcl::Resolve(file, L"d", d, error)) << platform::WideToUtf8(error);
    EXPECT_EQ(d.attrs[L"label"], L"A \"b\"");
    // The tile w and the cluster ok_cancel_help count as one child each. The assertion also guards
    // the indexing below.
    ASSERT_EQ(d.children.size(), 2u);
    // The child's kind is that of the base tile behind w, not w itself. It has the prototype's
    // edit_width of 6 together with the key given where it is used.
    EXPECT_EQ(d.children[0].kind, L"edit_box");
    EXPECT_EQ(d.children[0].attrs[L"edit_width"], L"6");
    EXPECT_EQ(d.children[0].attrs[L"key"], L"x");
    // The error texts are parts to be found in the message, not the whole of it. The row a : a is
    // a definition that refers to itself, which must be reported and not followed forever.
    const struct {
        const wchar_t* text;
        const wchar_t* error;
    } bad[] = {
        {L"d : dialog { label = \"x\" }", L"line 1: \";\" expected"},
        {L"d : dialog { label = \"x\";", L"line 1: \"}\" expected"},
        {L"d : dialog {\n : nosuch { } }", L"line 2: unknown tile nosuch"},
        {L"a : a { }", L"without end"},
        {L"d : dialog { label = \"x\n\"; }", L"a string not closed"},
        {L"@include \"x.dcl\"", L"cannot include"},
        {L"d : dialog { = 1; }", L"a name expected"},
    };
    for (const auto& b : bad) {
        ed::dcl::File f;
        bool ok = ed::dcl::Parse(b.text, f, error);
        // A text that parses is also resolved, starting from its last definition, so that an
        // unknown tile or an endless reference is caught too. The check for definitions is needed
        // because back() on an empty list is undefined.
        if (ok && !f.definitions.empty()) {
            ed::dcl::Tile t;
            ok = ed::dcl::Resolve(f, f.definitions.back().first, t, error);
        }
        EXPECT_FALSE(ok) << platform::WideToUtf8(b.text);
        EXPECT_NE(error.find(b.error), std::wstring::npos) << platform::WideToUtf8(error);
    }
    // Definitions that use each other many times stop at the tile bound.
    std::wstring wide = L"t0 : text { }\n";
    // Each definition uses the previous one twice, so the tree doubles at every level: t1 has 3
    // tiles, t2 has 7, t12 has 8191 and t13 already 16383, past the bound. Fully built, t29 would
    // have over a billion, from a text of only 30 short definitions.
    for (int i = 1; i < 30; ++i)
        wide += L"t" + std::to_wstring(i) + L" : row { t" + std::to_wstring(i - 1) + L"; t" + std::to_wstring(i - 1) +
                L"; }\n";
    ed::dcl::File f;
    // Parsing has to succeed, since the text is small and correct; only building the tree reaches
    // the bound.
    ASSERT_TRUE(ed::dcl::Parse(wide, f, error));
    ed::dcl::Tile t;
    EXPECT_FALSE(ed::dcl::Resolve(f, L"t29", t, error));
    EXPECT_NE(error.find(L"more than 10000 tiles"), std::wstring::npos);
}

} // namespace
