// The LISP text parser as a table: the nodes each text gives (type numbers
// and values) and what it prints.
#include "attrpalette/lisptext/str2lst.h"

#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "type value|type value|...": texts quoted, reals with %g, short integers
// as numbers; list markers and nil by their type alone.
std::wstring Dump(const resbuf* rb) {
    std::wstring out;
    for (; rb != nullptr; rb = rb->rbnext) {
        if (!out.empty()) out += L'|';
        out += std::to_wstring(rb->restype);
        switch (KV::GetDXFCodeDataType(rb->restype == RTDXF0 ? 0 : rb->restype)) {
        case RTSTR:
            out += L" \"" + std::wstring(rb->resval.rstring ? rb->resval.rstring : L"<null>") + L"\"";
            break;
        case RTREAL:
            out += platform::Format(L" %g", rb->resval.rreal);
            break;
        case RTSHORT:
            out += L" " + std::to_wstring(rb->resval.rint);
            break;
        default:
            break;
        }
    }
    return out;
}

const wchar_t* const kRightMissing = L"\n[STR2LST]: 括号不匹配--缺少 1 个右括号,或参数错误";

class Str2LstTest : public suitetest::DrawingTest {};

TEST_F(Str2LstTest, TextsGiveTheirNodesAndMessages) {
    const std::wstring longSymbol(300, L'a');
    struct Case {
        std::wstring text;
        std::wstring nodes;
        std::wstring printed;
    } cases[] = {
        {L"(1 2.5 \"a b\" nil T)", L"5003 1|5001 2.5|5005 \"a b\"|5019|5005 \"T\"", L""},
        {L"(NIL Nil -3 -1.5)", L"5019|5019|5003 -3|5001 -1.5", L""},
        {L"((8 . \"0\") (62 . 1))", L"8 \"0\"|62 1", L""},
        {L"((40 . 2.5) (1070 . 3) (1000 . \"x y\"))", L"40 2.5|1070 3|1000 \"x y\"", L""},
        // Only the first pair of a code is unwrapped; the outer list end goes.
        {L"(8 . \"a\") (8 . \"b\")", L"8 \"a\"|5016|8 \"b\"", L""},
        // Group 0 is typed RTDXF0 and keeps its markers.
        {L"((0 . \"LINE\") (8 . \"0\"))", L"5016|5020 \"LINE\"|5017|8 \"0\"", L""},
        {L"(1 2", L"5016|5003 1|5003 2", kRightMissing},
        {L"1 2)", L"5003 1|5003 2|5017", L"\n[STR2LST]: 括号不匹配--缺少 1 个左括号,或参数错误"},
        {L"((1 2)", L"5016|5016|5003 1|5003 2|5017", kRightMissing},
        {L"(1001 . \"X\")", L"", L"\n[STR2LST]: 1001,不处理的数据类型[ -3,-2,-1,49,1001,1071,RTLONG ]!"},
        {L"(1071 . 5)", L"", L"\n[STR2LST]: 1071,不处理的数据类型[ -3,-2,-1,49,1001,1071,RTLONG ]!"},
        {L"(300 . \"X\")", L"", L"\n[STR2LST]: 300,不处理该数据类型,可能是参数错误!"},
        {L"()", L"", L""},
        {L"", L"", L""},
        {L".5 1", L"", L""},
        {L"(ab\ncd 1)", L"5005 \"ab\ncd\"|5003 1", L""},
        {L"(" + longSymbol + L")", L"5005 \"" + longSymbol + L"\"", L""},
        // A text ending inside the quotes ends the string there.
        {L"(1 \"abc", L"5016|5003 1|5005 \"abc\"", kRightMissing},
        // A real the conversion rejects stays as its text, in its place.
        {L"(1.2.3 4)", L"5005 \"1.2.3\"|5003 4", L""},
        {L"(40 . 1.2.3)", L"", L"\n[STR2LST]: 40,不处理该数据类型,可能是参数错误!"},
        // A pair without a value is refused and ends the text.
        {L"((62 . -1) 5)", L"5016|5016",
         L"\n[STR2LST]: 62,不处理该数据类型,可能是参数错误!\n[STR2LST]: 括号不匹配--缺少 2 个右括号,或参数错误"},
        // Numbers by LISP's reader: an exponent makes a real, a token with
        // other characters stays a text, beyond 16 bits a 32-bit integer.
        {L"(1e2 1x 40000 -2.5e1)", L"5001 100|5005 \"1x\"|5010|5001 -25", L""},
        {L"((70 . 1x) (40 . 1e2))", L"5016|5017|40 100", L"\n[STR2LST]: 70,不处理该数据类型,可能是参数错误!"},
        {L"((70 . 70000))", L"5016|5017", L"\n[STR2LST]: 70,不处理该数据类型,可能是参数错误!"},
    };
    for (const Case& c : cases) {
        suitetest::CommandLineText();
        modulekit::RbChain list(OZMStr2Lst(c.text.c_str()));
        EXPECT_EQ(Dump(list.get()), c.nodes) << platform::WideToUtf8(c.text);
        EXPECT_EQ(suitetest::CommandLineText(), c.printed) << platform::WideToUtf8(c.text);
    }
}

TEST_F(Str2LstTest, ANullTextGivesNothing) {
    EXPECT_EQ(OZMStr2Lst(nullptr), nullptr);
    EXPECT_EQ(suitetest::CommandLineText(), L"");
}

} // namespace
