/*
 * Checks the wide and narrow string classes, from code page conversion through searching, editing
 * and formatting to loading from a string table. The CStringTest fixture sets the ANSI code page
 * to 936 before a test body runs and sets it to 0 afterwards, because the narrow literals written
 * as bytes decode to the expected characters under that page. Table-driven tests compute their
 * results while the table is built and compare them in a loop. The last test also needs the string
 * table that a namespace-scope object registers before the tests run.
 */
#include "mfc/cstring.h"

#include "base/codepage.h"
#include "base/comutil.h"
#include "base/resources.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

class CStringTest : public ::testing::Test {
protected:
    // With another page the pair D7 AE would not decode to 桩, and the conversion checks would
    // fail.
    void SetUp() override { platform::SetAnsiCodePage(936); }
    void TearDown() override { platform::SetAnsiCodePage(0); }
};

TEST_F(CStringTest, ConstructionFromNarrowTextUsesTheAnsiCodePage) {
    const char* gbk = "\xD7\xAE\xBA\xC5\xCE\xC4\xBC\xFE"; // 桩号文件
    EXPECT_EQ(CString(gbk), L"桩号文件");
    // For narrow input the length counts bytes, and this text uses two per character: four bytes
    // give two characters.
    EXPECT_EQ(CString(gbk, 4), L"桩号");
    CString s;
    s = "Tarvel\xCC\xE1\xCA\xBE";
    EXPECT_EQ(s, L"Tarvel提示");
    s += " ok";
    EXPECT_EQ(s, L"Tarvel提示 ok");
    EXPECT_EQ(CStringA(CString(L"桩号文件")), CStringA(gbk));
    // The converter is a temporary that owns the text, so the pointer is used within the same full
    // expression.
    EXPECT_STREQ(static_cast<const char*>(CW2A(L"桩号")), "\xD7\xAE\xBA\xC5");
    // The second argument overrides the ANSI page: these three bytes are one character in UTF-8.
    EXPECT_STREQ(static_cast<const wchar_t*>(CA2W("\xE6\xA1\xA9", CP_UTF8)), L"桩");
    // A null pointer counts as empty text. The cast selects the wide constructor.
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    EXPECT_EQ(CString(L'x', -1), L"");
    // With an explicit length the embedded null is kept; reading up to the terminator would stop
    // after two characters.
    EXPECT_EQ(CString(L"ab\0cd", 5).GetLength(), 5);
}

TEST_F(CStringTest, MidLeftRightClampTheirArguments) {
    // Nine characters, with K at index 2 and + at index 5. A negative start is moved to 0 without
    // shortening the count, so Mid(-3, 2) still gives two characters.
    const CString s(L"桩号K12+345");
    struct Case {
        CString got;
        const wchar_t* expected;
    } cases[] = {
        {s.Mid(2), L"K12+345"},
        {s.Mid(2, 3), L"K12"},
        {s.Mid(-3, 2), L"桩号"},
        {s.Mid(5, 100), L"+345"},
        {s.Mid(100), L""},
        {s.Mid(3, -1), L""},
        {s.Left(2), L"桩号"},
        {s.Left(-1), L""},
        {s.Left(100), L"桩号K12+345"},
        {s.Right(3), L"345"},
        {s.Right(-2), L""},
        {s.Right(100), L"桩号K12+345"},
        {s.SpanIncluding(L"号桩"), L"桩号"},
        {s.SpanExcluding(L"+"), L"桩号K12"},
        {s.SpanIncluding(L""), L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST_F(CStringTest, FindGivesMinusOneWhenAbsentOrOutOfRange) {
    // The commas are at 1, 3 and 4 and the length is 6. Empty text is found at the start position,
    // even at 6, while a start of 7 is out of range. FindOneOf(L"cb") gives 2 because the earliest
    // position in s wins, not the order of the set.
    const CString s(L"a,b,,c");
    struct Case {
        int got, expected;
    } cases[] = {
        {s.Find(L','), 1},         {s.Find(L',', 2), 3},      {s.Find(L'x'), -1},
        {s.Find(L',', -1), -1},    {s.Find(L',', 6), -1},     {s.Find(L",,"), 3},
        {s.Find(L"c", 5), 5},      {s.Find(L"", 6), 6},       {s.Find(L"b", 7), -1},
        {s.ReverseFind(L','), 4},  {s.ReverseFind(L'z'), -1}, {s.FindOneOf(L"cb"), 2},
        {s.FindOneOf(L"xyz"), -1}, {s.FindOneOf(L""), -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}

TEST_F(CStringTest, ReplaceRemoveInsertDeleteCount) {
    CString s(L"a-b-c--d");
    // The replacement contains the searched text, so inserted text must not be scanned again: four
    // dashes make four replacements and 8 characters become 12.
    EXPECT_EQ(s.Replace(L"-", L"+-"), 4);
    EXPECT_EQ(s, L"a+-b+-c+-+-d");
    EXPECT_EQ(s.Replace(L"+-", L""), 4);
    EXPECT_EQ(s, L"abcd");
    // An empty search text matches nowhere and changes nothing.
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L"zz", L"x"), 0);
    EXPECT_EQ(s.Replace(L'b', L'B'), 1);
    EXPECT_EQ(s.Replace(L"aa", nullptr), 0);
    CString t(L"aaaa");
    // The result is not searched again either; repeated passes would shrink aaaa to a single a.
    EXPECT_EQ(t.Replace(L"aa", L"a"), 2); // left to right, no overlap
    EXPECT_EQ(t, L"aa");
    EXPECT_EQ(s.Remove(L'c'), 1);
    EXPECT_EQ(s, L"aBd");
    // Insert returns the new length, 3 + 2 = 5. Below, index -5 is moved to the start and 100 to
    // the end.
    EXPECT_EQ(s.Insert(1, L"桩号"), 5);
    EXPECT_EQ(s.Insert(-5, L'<'), 6);
    EXPECT_EQ(s.Insert(100, L'>'), 7);
    EXPECT_EQ(s, L"<a桩号Bd>");
    // Delete also returns the new length, 7 - 2 = 5. Further down, a count of 100 stops at the end
    // of the text, index -1 acts as 0 with a default count of one, and index 10 removes nothing.
    EXPECT_EQ(s.Delete(2, 2), 5);
    EXPECT_EQ(s, L"<aBd>");
    EXPECT_EQ(s.Delete(3, 100), 3);
    EXPECT_EQ(s.Delete(-1), 2);
    EXPECT_EQ(s.Delete(10, 1), 2);
    EXPECT_EQ(s, L"aB");
}

TEST_F(CStringTest, TrimWithDefaultAndGivenSets) {
    // The last three fields are the results of TrimLeft, TrimRight and Trim. An empty set trims
    // nothing, unlike null, which selects the calls without arguments. The full-width space U+3000
    // counts as white space.
    struct Case {
        const wchar_t* input;
        const wchar_t* set; // null: white space
        const wchar_t* left;
        const wchar_t* right;
        const wchar_t* both;
    } cases[] = {
        {L" \t桩号 \r\n", nullptr, L"桩号 \r\n", L" \t桩号", L"桩号"},
        {L"\u3000全角\u3000", nullptr, L"全角\u3000", L"\u3000全角", L"全角"},
        {L"xyabcyx", L"xy", L"abcyx", L"xyabc", L"abc"},
        {L"xxxx", L"x", L"", L"", L""},
        {L"abc", L"", L"abc", L"abc", L"abc"},
    };
    for (const Case& c : cases) {
        // Trimming works in place, so the three variants need separate copies.
        CString l(c.input), r(c.input), b(c.input);
        if (c.set) {
            l.TrimLeft(c.set);
            r.TrimRight(c.set);
            b.Trim(c.set);
        } else {
            l.TrimLeft();
            r.TrimRight();
            b.Trim();
        }
        EXPECT_EQ(l, c.left) << c.input;
        EXPECT_EQ(r, c.right) << c.input;
        EXPECT_EQ(b, c.both) << c.input;
    }
    CString s(L"--a--");
    EXPECT_EQ(s.Trim(L'-'), L"a");
}

TEST_F(CStringTest, TokenizeYieldsTokensThenMinusOne) {
    const CString s(L",,K0+100, K0+200,,K0+300,");
    std::vector<CString> tokens;
    int pos = 0;
    // Tokenize reads its start from pos, moves it past the token and sets it to -1 when none is
    // left. The loop therefore tests pos, not the text. Runs of delimiters are skipped as one, so
    // the double comma yields no empty token.
    for (CString t = s.Tokenize(L", ", pos); pos != -1; t = s.Tokenize(L", ", pos))
        tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<CString>{L"K0+100", L"K0+200", L"K0+300"}));
    EXPECT_EQ(pos, -1);

    pos = 0;
    EXPECT_EQ(CString(L"abc").Tokenize(L"", pos), L"abc"); // no delimiters: the rest, once
    // pos carries over from the call above, which used up the text, so this call finds nothing and
    // ends with -1.
    EXPECT_EQ(CString(L"abc").Tokenize(L"", pos), L"");
    EXPECT_EQ(pos, -1);
    pos = 0;
    EXPECT_EQ(CString(L";;;").Tokenize(L";", pos), L"");
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(CString(L"a").Tokenize(L";", pos), L""); // negative start ends
    EXPECT_EQ(pos, -1);
}

TEST_F(CStringTest, CompareAndCaseFoldOnlyAsciiLetters) {
    const CString s(L"Road桩号");
    EXPECT_EQ(s.Compare(L"Road桩号"), 0);
    // Capital R has a smaller code than small r, so the case-sensitive result is negative.
    EXPECT_LT(s.Compare(L"road桩号"), 0);
    EXPECT_GT(s.Compare(L"Road"), 0);
    EXPECT_EQ(s.CompareNoCase(L"rOAD桩号"), 0);
    EXPECT_NE(s.CompareNoCase(L"ＲＯＡＤ桩号"), 0);  // full-width letters do not fold
    // The underscore lies between the capital and small letters, so folding to upper case would
    // turn the sign around.
    EXPECT_GT(CString(L"a").CompareNoCase(L"_"), 0); // letters compare folded to lower case
    // ÿ has a capital form in Unicode, but being outside ASCII it stays unchanged. The three calls
    // edit u in place, so each starts from the result before it.
    CString u(L"abc桩ÿ");
    EXPECT_EQ(u.MakeUpper(), L"ABC桩ÿ");
    EXPECT_EQ(u.MakeLower(), L"abc桩ÿ");
    EXPECT_EQ(u.MakeReverse(), L"ÿ桩cba");
}

TEST_F(CStringTest, GetBufferAndReleaseBuffer) {
    CString s(L"abc");
    // Asks for room for ten characters, enough for the four and the terminator written below.
    // ReleaseBuffer without an argument then takes the length from that terminator.
    wchar_t* p = s.GetBuffer(10);
    EXPECT_EQ(std::wstring(p, 3), L"abc"); // content kept
    std::wcscpy(p, L"桩号文件");
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"桩号文件");
    EXPECT_EQ(s.GetLength(), 4);

    p = s.GetBuffer(0);
    p[1] = L'X';
    // An explicit length cuts the text at two characters although no terminator was written.
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, L"桩X");

    // Extends the length from two to three so that index 2 can be written.
    p = s.GetBufferSetLength(3);
    p[2] = L'!';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, CString(L"桩X!"));
    s.Truncate(1);
    EXPECT_EQ(s, L"桩");

    CStringA a("xyz");
    char* q = a.GetBuffer(8);
    std::strcpy(q, "hello");
    a.ReleaseBuffer();
    EXPECT_EQ(a, "hello");
}

TEST_F(CStringTest, FormatFollowsTheWindowsRules) {
    CString s;
    // In a wide format %s takes wide text and %S narrow text, which is decoded with the ANSI page:
    // BA C5 becomes 号.
    s.Format(L"%s=%d, %S, %I64d, %.2f", L"桩号", -5, "\xBA\xC5", -1234567890123LL, 2.5);
    EXPECT_EQ(s, L"桩号=-5, 号, -1234567890123, 2.50");
    s.AppendFormat(L" [%-4ld|%04X]", LONG(-3), 255);
    EXPECT_EQ(s, L"桩号=-5, 号, -1234567890123, 2.50 [-3  |00FF]");
    // The argument points into the string being replaced, so the result has to be complete before
    // the old text goes.
    s.Format(L"(%s)", s.GetString()); // the string itself as an argument
    EXPECT_EQ(s, L"(桩号=-5, 号, -1234567890123, 2.50 [-3  |00FF])");
    CStringA a;
    // In a narrow format the roles swap: %s is narrow, and %S takes wide text and encodes it.
    a.Format("%s|%S|%5.1f", "n", L"桩", 1.26);
    EXPECT_EQ(a, "n|\xD7\xAE|  1.3");
}

TEST_F(CStringTest, CStringArgumentsPassAsTheirText) {
    const CString name(L"桩号"), unit(L"m");
    const CStringA narrow("\xBA\xC5");
    CString s;
    s.Format(L"%s=%d%s, %S", name, 12, unit, narrow); // no casts, as on Windows
    EXPECT_EQ(s, L"桩号=12m, 号");
    // The inserted text is s as it was before the call, without the part being appended.
    s.AppendFormat(L" [%s]", s);
    EXPECT_EQ(s, L"桩号=12m, 号 [桩号=12m, 号]");
    wchar_t buf[32];
    // Returns the characters written without the terminator: 桩号/x is four.
    EXPECT_EQ(swprintf_s(buf, L"%s/%s", name, std::wstring(L"x")), 4);
    EXPECT_STREQ(buf, L"桩号/x");
    CStringA a;
    a.Format("%s-%S", narrow, name);
    EXPECT_EQ(a, "\xBA\xC5-\xD7\xAE\xBA\xC5");
}

TEST_F(CStringTest, GetAtAndSetAt) {
    CString s(L"ab");
    EXPECT_EQ(s.GetAt(1), L'b');
    // Reading at the length gives the terminator, and one further throws. Writing is stricter:
    // SetAt refuses the terminator's position too.
    EXPECT_EQ(s[2], L'\0');
    EXPECT_THROW(s.GetAt(3), std::out_of_range);
    s.SetAt(0, L'桩');
    EXPECT_EQ(s, L"桩b");
    EXPECT_THROW(s.SetAt(2, L'x'), std::out_of_range);
}

TEST_F(CStringTest, AllocSysStringCopiesTheText) {
    BSTR b = CString(L"桩号").AllocSysString();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 2u);
    EXPECT_STREQ(b, L"桩号");
    // The caller owns the allocated BSTR and has to release it.
    SysFreeString(b);
}

} // namespace

namespace {

platform::ResourceTable testStrings() {
    platform::ResourceTable table;
    table.strings = {{61001, L"桩号文件(*.sl)|*.sl|"}, {61002, L"%s 共 %d 个"}};
    return table;
}
// Constructed during static initialization, so the table is registered before the test below asks
// for its ids.
const platform::ResourceRegistration kTestStrings(testStrings());

TEST_F(CStringTest, LoadStringReadsTheModuleStringTable) {
    CString s(L"kept");
    // An unknown id returns false and leaves the old text in place.
    EXPECT_FALSE(s.LoadString(61999));
    EXPECT_EQ(s, L"kept");
    EXPECT_TRUE(s.LoadString(61001));
    EXPECT_EQ(s, L"桩号文件(*.sl)|*.sl|");
    // The id travels inside a pointer value, so the constructor must recognise it and load the
    // string instead of reading from that address.
    EXPECT_EQ(CString(MAKEINTRESOURCE(61001)), L"桩号文件(*.sl)|*.sl|");
    // An unsigned first argument is a string id; the loaded text, with %s and %d, becomes the
    // format.
    s.Format(61002u, L"桩", 3);
    EXPECT_EQ(s, L"桩 共 3 个");
}

} // namespace
