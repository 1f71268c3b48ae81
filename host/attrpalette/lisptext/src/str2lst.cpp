// The parser of LISP texts: a tokenizer over the text, one node a token, then
// the dotted pairs and the outer parentheses unwrapped.
#include "attrpalette/lisptext/str2lst.h"

#include "modulekit/rbchain.h"

#include "base/lispnumber.h"
#include "ed/aced.h"

#include <climits>
#include <cwctype>
#include <string>
#include <vector>

namespace {

using modulekit::RbChain;

enum class Token { kEnd, kOpen, kClose, kString, kNumber, kSymbol, kPair };

// What a dotted pair of a group code becomes.
enum class PairKind { kText, kReal, kShort, kUnhandledType, kUnknown };

PairKind PairKindOf(int code) {
    if (code == 0 || (code >= 1 && code <= 8) || code == 999 || code == 1000 || (code >= 1002 && code <= 1005))
        return PairKind::kText;
    if ((code >= 39 && code <= 48) || (code >= 50 && code <= 58) || (code >= 1040 && code <= 1042))
        return PairKind::kReal;
    if (code == 62 || code == 66 || code == 67 || (code >= 70 && code <= 78) || code == 1070)
        return PairKind::kShort;
    if (code == 49 || code == 1001 || code == 1071 || code == RTLONG) return PairKind::kUnhandledType;
    return PairKind::kUnknown;
}

// The group codes whose first pair loses its markers, in this order.
struct CodeRange {
    int first, last;
};
constexpr CodeRange kUnwrapOrder[] = {{-4, -4},   {0, 8},       {39, 48}, {50, 58},   {62, 62},    {66, 66},
                                      {67, 67},   {70, 78},     {999, 1005}, {1040, 1042}, {1070, 1070}};

// One call's parse: the text, the read position and the depth.
class Parser {
public:
    explicit Parser(const wchar_t* text) : m_text(text) {}

    resbuf* Run();

private:
    static bool IsDelimiter(wchar_t c) {
        return c == 0 || c == L'\t' || c == L'\r' || c == L' ' || c == L'"' || c == L')';
    }
    wchar_t At(size_t i) const { return m_text[i]; }
    // The characters from the position up to a delimiter.
    std::wstring ReadAtom();
    // The characters up to the closing quote (or the text's end), the
    // position after the opening quote; reading continues after the quote.
    std::wstring ReadQuoted();
    Token Next();
    void Append(Token token);
    void AppendPair();
    resbuf* NewNode(int type);
    void Unwrap();

    const wchar_t* m_text;
    size_t m_pos = 0;
    int m_depth = 0;
    std::wstring m_token;
    int m_pairCode = 0;
    std::wstring m_pairValue;
    bool m_pairQuoted = false;
    std::vector<RbChain> m_nodes;
};

std::wstring Parser::ReadAtom() {
    const size_t start = m_pos;
    while (!IsDelimiter(At(m_pos)))
        ++m_pos;
    return std::wstring(m_text + start, m_pos - start);
}

std::wstring Parser::ReadQuoted() {
    const size_t start = m_pos;
    while (At(m_pos) != 0 && At(m_pos) != L'"')
        ++m_pos;
    std::wstring text(m_text + start, m_pos - start);
    if (At(m_pos) == L'"') ++m_pos;
    return text;
}

Token Parser::Next() {
    while (At(m_pos) != 0 && std::iswspace(At(m_pos)))
        ++m_pos;
    const wchar_t c = At(m_pos);
    if (c == L'(') {
        ++m_pos;
        ++m_depth;
        return Token::kOpen;
    }
    if (c == L')') {
        ++m_pos;
        --m_depth;
        return Token::kClose;
    }
    if (c == L'"') {
        ++m_pos;
        m_token = ReadQuoted();
        return Token::kString;
    }
    if (c == L'-') {
        m_token = ReadAtom();
        return Token::kNumber;
    }
    if (c != 0 && std::iswalpha(c)) {
        m_token = ReadAtom();
        return Token::kSymbol;
    }
    if (c != 0 && std::iswdigit(c)) {
        m_token = ReadAtom();
        if (At(m_pos) != L' ' || At(m_pos + 1) != L'.' || At(m_pos + 2) != L' ') return Token::kNumber;
        // A pair's code is an integer token; any other is a lone token.
        const platform::LispNumber code = platform::ReadLispNumber(m_token);
        if (code.kind != platform::LispNumber::kInteger) return Token::kNumber;
        m_pairCode = code.integer;
        const size_t dot = m_pos;
        m_pos += 3;
        m_pairQuoted = false;
        if (std::iswdigit(At(m_pos))) {
            m_pairValue = ReadAtom();
        } else if (At(m_pos) == L'"') {
            ++m_pos;
            m_pairValue = ReadQuoted();
            m_pairQuoted = true;
        } else {
            // No value: reading stays in front of the full stop, so the
            // next token is the end.
            m_pairValue.clear();
            m_pos = dot;
        }
        return Token::kPair;
    }
    return Token::kEnd;
}

resbuf* Parser::NewNode(int type) {
    resbuf* rb = acutNewRb(type);
    if (rb == nullptr) {
        // A code the host's allocator has no value kind for: a bare node.
        rb = acutNewRb(RTNONE);
        if (rb != nullptr) rb->restype = static_cast<short>(type);
    }
    return rb;
}

void Parser::Append(Token token) {
    resbuf* rb = nullptr;
    switch (token) {
    case Token::kOpen:
        rb = NewNode(RTLB);
        break;
    case Token::kClose:
        rb = NewNode(RTLE);
        break;
    case Token::kString:
        rb = NewNode(RTSTR);
        rb->resval.rstring = acutNewString(m_token.c_str());
        break;
    case Token::kNumber: {
        const platform::LispNumber n = platform::ReadLispNumber(m_token);
        if (n.kind == platform::LispNumber::kReal) {
            rb = NewNode(RTREAL);
            rb->resval.rreal = n.real;
        } else if (n.kind == platform::LispNumber::kInteger && n.integer >= SHRT_MIN && n.integer <= SHRT_MAX) {
            rb = NewNode(RTSHORT);
            rb->resval.rint = static_cast<short>(n.integer);
        } else if (n.kind == platform::LispNumber::kInteger) {
            rb = NewNode(RTLONG);
            rb->resval.rlong = n.integer;
        } else {
            // No number by LISP's reader: kept as its text, so later
            // positions keep their index.
            rb = NewNode(RTSTR);
            rb->resval.rstring = acutNewString(m_token.c_str());
        }
        break;
    }
    case Token::kSymbol: {
        std::wstring lower = m_token;
        for (wchar_t& ch : lower)
            ch = static_cast<wchar_t>(std::towlower(ch));
        if (lower == L"nil") {
            rb = NewNode(RTNIL);
        } else {
            rb = NewNode(RTSTR);
            rb->resval.rstring = acutNewString(m_token.c_str());
        }
        break;
    }
    case Token::kPair:
        AppendPair();
        return;
    case Token::kEnd:
        return;
    }
    if (rb != nullptr) m_nodes.emplace_back(rb);
}

void Parser::AppendPair() {
    const int code = m_pairCode;
    const int type = code == 0 ? RTDXF0 : code;
    resbuf* rb = nullptr;
    switch (PairKindOf(code)) {
    case PairKind::kText:
        rb = NewNode(type);
        rb->resval.rstring = acutNewString(m_pairValue.c_str());
        break;
    case PairKind::kReal: {
        const platform::LispNumber n = platform::ReadLispNumber(m_pairValue);
        if (m_pairQuoted || n.kind == platform::LispNumber::kNone) {
            acutPrintf(L"\n[STR2LST]: %d,不处理该数据类型,可能是参数错误!", code);
            return;
        }
        rb = NewNode(type);
        rb->resval.rreal = n.kind == platform::LispNumber::kReal ? n.real : n.integer;
        break;
    }
    case PairKind::kShort: {
        // A 16-bit integer by LISP's reader, or the pair is refused.
        const platform::LispNumber n = platform::ReadLispNumber(m_pairValue);
        if (m_pairQuoted || n.kind != platform::LispNumber::kInteger || n.integer < SHRT_MIN || n.integer > SHRT_MAX) {
            acutPrintf(L"\n[STR2LST]: %d,不处理该数据类型,可能是参数错误!", code);
            return;
        }
        rb = NewNode(type);
        rb->resval.rint = static_cast<short>(n.integer);
        break;
    }
    case PairKind::kUnhandledType:
        acutPrintf(L"\n[STR2LST]: %d,不处理的数据类型[ -3,-2,-1,49,1001,1071,RTLONG ]!", code);
        return;
    case PairKind::kUnknown:
        acutPrintf(L"\n[STR2LST]: %d,不处理该数据类型,可能是参数错误!", code);
        return;
    }
    if (rb != nullptr) m_nodes.emplace_back(rb);
}

// The first list begin of each code that holds one node of that code and
// its list end loses both markers; a begin followed by the code's node and
// something other than a list end is no pair and stays as it is.
void Parser::Unwrap() {
    for (const CodeRange& range : kUnwrapOrder) {
        for (int code = range.first; code <= range.last; ++code) {
            for (size_t i = 0; i + 1 < m_nodes.size(); ++i) {
                if (m_nodes[i]->restype != RTLB || m_nodes[i + 1]->restype != code) continue;
                if (i + 2 < m_nodes.size() && m_nodes[i + 2]->restype == RTLE) {
                    m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(i + 2));
                    m_nodes.erase(m_nodes.begin() + static_cast<std::ptrdiff_t>(i));
                }
                break;
            }
        }
    }
    if (!m_nodes.empty() && m_nodes.front()->restype == RTLB) m_nodes.erase(m_nodes.begin());
    if (!m_nodes.empty() && m_nodes.back()->restype == RTLE) m_nodes.pop_back();
}

resbuf* Parser::Run() {
    for (Token token = Next(); token != Token::kEnd; token = Next())
        Append(token);
    if (m_depth > 0) {
        acutPrintf(L"\n[STR2LST]: 括号不匹配--缺少 %d 个右括号,或参数错误", m_depth);
    } else if (m_depth < 0) {
        acutPrintf(L"\n[STR2LST]: 括号不匹配--缺少 %d 个左括号,或参数错误", -m_depth);
    } else {
        Unwrap();
    }
    modulekit::RbList list;
    for (RbChain& node : m_nodes)
        list.Add(node.release());
    return list.Release();
}

} // namespace

resbuf* OZMStr2Lst(const wchar_t* text) {
    if (text == nullptr) return nullptr;
    return Parser(text).Run();
}
