// The guarded entry to TinyXML.
#include "base/xmlparse.h"

#include "base/codepage.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform {
namespace {

static_assert(static_cast<int>(XmlEncoding::detect) == TIXML_ENCODING_UNKNOWN &&
              static_cast<int>(XmlEncoding::utf8) == TIXML_ENCODING_UTF8 &&
              static_cast<int>(XmlEncoding::legacy) == TIXML_ENCODING_LEGACY);

// TinyXML keeps its white-space rule in one process-wide setting: every parse
// holds this lock while it sets and restores it.
std::mutex& ParserLock() {
    static std::mutex m;
    return m;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Whether the parser may read `text` as UTF-8 when left to detect the
// encoding: it does after a byte-order mark, and from any declaration ("<?xml"
// in any case, wherever it stands) whose encoding is missing or UTF-8.
bool MayReadAsUtf8(std::string_view text) {
    if (StartsWith(text, "\xEF\xBB\xBF")) return true;
    for (std::size_t at = text.find("<?"); at != std::string_view::npos; at = text.find("<?", at + 2)) {
        if (!EqualNoCase(text.substr(at + 2, 3), "xml")) continue;
        std::string_view decl = text.substr(at, text.find('>', at) - at);
        std::size_t e = decl.find("encoding");
        if (e == std::string_view::npos) return true;
        std::size_t q = decl.find_first_of("\"'", e);
        if (q == std::string_view::npos) return true;
        std::size_t end = decl.find(decl[q], q + 1);
        if (end == std::string_view::npos) return true;
        std::string_view name = decl.substr(q + 1, end - q - 1);
        if (name.empty() || EqualNoCase(name, "UTF-8") || EqualNoCase(name, "UTF8")) return true;
    }
    return false;
}

// TinyXML's white space (its IsWhiteSpace).
bool IsParserBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The end of the start tag at `at` (past its first '>' outside quotes, or the
// end of the text), and whether it closes itself ("/>").
std::size_t StartTagEnd(std::string_view s, std::size_t at, bool& closed) {
    char quote = 0, last = 0;
    std::size_t j = at + 1;
    for (; j < s.size(); ++j) {
        char c = s[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
        if (!quote && !IsParserBlank(c)) last = c;
    }
    closed = j < s.size() && last == '/';
    return j < s.size() ? j + 1 : s.size();
}

// Whether no element is nested deeper than `limit`. Comments, CDATA sections,
// processing instructions and declarations hold no elements; quoted attribute
// values may hold "/>" and ">".
bool NestingWithin(std::string_view s, int limit) {
    int depth = 0;
    const std::size_t n = s.size();
    std::size_t i = 0;
    auto skipPast = [&](std::string_view end) {
        std::size_t at = s.find(end, i);
        i = at == std::string_view::npos ? n : at + end.size();
    };
    while (i < n) {
        i = s.find('<', i);
        if (i == std::string_view::npos) break;
        std::string_view rest = s.substr(i);
        if (StartsWith(rest, "<!--")) {
            skipPast("-->");
        } else if (StartsWith(rest, "<![CDATA[")) {
            skipPast("]]>");
        } else if (StartsWith(rest, "<?")) {
            skipPast("?>");
        } else if (StartsWith(rest, "<!")) {
            skipPast(">");
        } else if (StartsWith(rest, "</")) {
            depth = std::max(0, depth - 1);
            skipPast(">");
        } else {
            bool closed = false;
            i = StartTagEnd(s, i, closed);
            if (!closed && ++depth > limit) return false;
        }
    }
    return true;
}

// A declaration as XML writes it: version 1.n, an encoding name of letters,
// digits, '.', '_' and '-' starting with a letter, standalone yes or no. The
// parser keeps whatever stands in its quotes, and a value with '&' or a quote
// in it cannot be written back as it was read.
bool WellFormedDeclaration(const TiXmlDeclaration& d) {
    auto text = [](const char* s) { return std::string_view(s ? s : ""); };
    std::string_view version = text(d.Version()), encoding = text(d.Encoding()), standalone = text(d.Standalone());
    if (version.size() < 3 || version.substr(0, 2) != "1.") return false;
    for (char c : version.substr(2))
        if (c < '0' || c > '9') return false;
    for (std::size_t i = 0; i < encoding.size(); ++i) {
        char c = encoding[i];
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool other = (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!letter && (i == 0 || !other)) return false;
    }
    return standalone.empty() || standalone == "yes" || standalone == "no";
}

// ---- blank text ---------------------------------------------------------------
// TinyXML drops a text node of white space only (it steps over white space
// before it looks for text, and deletes a text node that is blank), and when
// told to condense white space it does so inside elements that say
// xml:space="preserve" too. Text that must be kept is therefore marked before
// the parse: a byte that neither the text nor any of its character references
// holds goes in front of it, so that the parser keeps it as a text node as it
// was written; after the parse the mark comes off again.

// Whether text between markup may read as white space only: blanks, and
// character references (which may stand for blanks).
bool MayBeBlank(std::string_view run) {
    for (std::size_t i = 0; i < run.size();) {
        if (IsParserBlank(run[i])) {
            ++i;
        } else if (StartsWith(run.substr(i), "&#")) {
            std::size_t end = run.find(';', i);
            if (end == std::string_view::npos) return false;
            i = end + 1;
        } else {
            return false;
        }
    }
    return true;
}

// A byte to mark text with: a control character the text does not hold and
// no character reference in it stands for (as the parser reads references,
// which in a legacy encoding keeps only the low byte). 0 when there is none.
char MarkByteFor(std::string_view text) {
    bool used[32] = {};
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32) used[static_cast<unsigned char>(c)] = true;
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        bool hex = at + 2 < text.size() && text[at + 2] == 'x';
        unsigned long value = 0;
        for (std::size_t i = at + (hex ? 3 : 2); i < text.size() && text[i] != ';'; ++i) {
            const char c = text[i];
            const int digit = c >= '0' && c <= '9'          ? c - '0'
                              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1;
            if (digit < 0) break;
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        }
        if ((value & 0xFF) < 32) used[value & 0xFF] = true;
    }
    for (int c = 1; c < 32; ++c)
        if (!used[c] && !IsParserBlank(static_cast<char>(c))) return static_cast<char>(c);
    return 0;
}

// The xml:space value of a start tag ("<name ...>" or "<name .../>"), "" when
// it has none.
std::string_view XmlSpaceOf(std::string_view tag) {
    std::size_t i = 1;
    auto skipBlanks = [&] {
        while (i < tag.size() && IsParserBlank(tag[i]))
            ++i;
    };
    auto word = [&] {
        std::size_t from = i;
        while (i < tag.size() && !IsParserBlank(tag[i]) && tag[i] != '=' && tag[i] != '/' && tag[i] != '>')
            ++i;
        return tag.substr(from, i - from);
    };
    word(); // the element's name
    while (i < tag.size()) {
        skipBlanks();
        std::string_view name = word();
        if (name.empty()) {
            ++i;
            continue;
        }
        skipBlanks();
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        skipBlanks();
        std::string_view value;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            std::size_t end = tag.find(tag[i], i + 1);
            if (end == std::string_view::npos) return {};
            value = tag.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            value = word();
        }
        if (name == "xml:space") return value;
    }
    return {};
}

struct MarkedText {
    std::string text;
    std::size_t marks = 0;
    char mark = 0;
};

// The text with a mark in front of each text to keep: inside an element where
// white space is preserved (xml:space="preserve", or everywhere when
// `preserveEverywhere`), text that may be blank, or any text when the parse
// condenses white space. The markup is read as TinyXML reads it.
MarkedText MarkKeptText(std::string_view s, bool condense, bool preserveEverywhere) {
    MarkedText out;
    out.mark = MarkByteFor(s);
    if (!out.mark) return out;
    out.text.reserve(s.size() + 64);
    std::vector<bool> preserve; // per open element
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        std::size_t lt = s.find('<', i);
        std::size_t end = lt == std::string_view::npos ? n : lt;
        if (end > i && !preserve.empty() && (preserveEverywhere || preserve.back()) &&
            (condense || MayBeBlank(s.substr(i, end - i)))) {
            out.text += out.mark;
            ++out.marks;
        }
        out.text.append(s.substr(i, end - i));
        if (lt == std::string_view::npos) break;
        i = lt;
        std::string_view rest = s.substr(i);
        auto through = [&](std::string_view close) {
            std::size_t at = s.find(close, i);
            return at == std::string_view::npos ? n : at + close.size();
        };
        std::size_t next;
        if (StartsWith(rest, "<!--")) {
            next = through("-->");
        } else if (StartsWith(rest, "<![CDATA[")) {
            next = through("]]>");
        } else if (StartsWith(rest, "</")) {
            next = through(">");
            if (!preserve.empty()) preserve.pop_back();
        } else {
            const unsigned char first = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 0;
            if (first == '_' || first >= 0x7F || std::isalpha(first)) {
                bool closed = false;
                next = StartTagEnd(s, i, closed);
                if (!closed) {
                    std::string_view space = XmlSpaceOf(s.substr(i, next - i));
                    preserve.push_back(space == "preserve"  ? true
                                       : space == "default" ? false
                                                            : !preserve.empty() && preserve.back());
                }
            } else {
                // "<?...>", "<!...>" and other markup end at the first '>'.
                next = through(">");
            }
        }
        out.text.append(s.substr(i, next - i));
        i = next;
    }
    return out;
}

// The marked text nodes of a parsed document in document order; false when
// the mark stands anywhere else, or not `count` times.
bool MarkedNodes(TiXmlNode& doc, char mark, std::size_t count, std::vector<TiXmlText*>& out) {
    auto has = [mark](const char* s) { return s && std::strchr(s, mark); };
    std::vector<TiXmlNode*> pending{&doc};
    while (!pending.empty()) {
        TiXmlNode* node = pending.back();
        pending.pop_back();
        TiXmlText* t = node->ToText();
        if (t && !t->CDATA() && !t->ValueStr().empty() && t->ValueStr().front() == mark) {
            if (std::strchr(t->Value() + 1, mark)) return false;
            out.push_back(t);
        } else if (node != &doc && has(node->Value())) {
            return false;
        }
        if (const TiXmlElement* e = node->ToElement())
            for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
                if (has(a->Name()) || has(a->Value())) return false;
        if (const TiXmlDeclaration* d = node->ToDeclaration())
            if (has(d->Version()) || has(d->Encoding()) || has(d->Standalone())) return false;
        // Children last first, so that they come off the stack in order.
        for (TiXmlNode* c = node->LastChild(); c; c = c->PreviousSibling())
            pending.push_back(c);
    }
    return out.size() == count;
}

// Parses `text` into `doc` with the kept text marked and unmarks it; false
// (and `doc` as it was) when the marked text did not parse cleanly, so that
// the caller parses the text as it is. Holds the parser's lock.
bool ParseKeepingText(const std::string& text, TiXmlDocument& doc, TiXmlEncoding encoding, bool condense,
                      bool preserveEverywhere) {
    MarkedText marked = MarkKeptText(text, condense, preserveEverywhere);
    if (marked.marks == 0) return false;
    TiXmlNode* before = doc.LastChild();
    auto undo = [&] {
        while (doc.LastChild() && doc.LastChild() != before)
            doc.RemoveChild(doc.LastChild());
        doc.ClearError();
        return false;
    };
    TiXmlBase::SetCondenseWhiteSpace(condense);
    doc.Parse(marked.text.c_str(), nullptr, encoding);
    std::vector<TiXmlText*> nodes;
    if (doc.Error() || !MarkedNodes(doc, marked.mark, marked.marks, nodes)) return undo();
    std::vector<std::string> values;
    values.reserve(nodes.size());
    if (condense) {
        // The kept text as written comes from a parse that keeps white space.
        TiXmlDocument exact;
        TiXmlBase::SetCondenseWhiteSpace(false);
        exact.Parse(marked.text.c_str(), nullptr, encoding);
        std::vector<TiXmlText*> exactNodes;
        if (exact.Error() || !MarkedNodes(exact, marked.mark, marked.marks, exactNodes)) return undo();
        for (TiXmlText* t : exactNodes)
            values.push_back(t->ValueStr().substr(1));
    } else {
        for (TiXmlText* t : nodes)
            values.push_back(t->ValueStr().substr(1));
    }
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        if (values[k].empty())
            nodes[k]->Parent()->RemoveChild(nodes[k]);
        else
            nodes[k]->SetValue(values[k]);
    }
    return true;
}

XmlParse Refuse(TiXmlDocument& doc, XmlParse why) {
    doc.ClearError();
    doc.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return why;
}

} // namespace

XmlParse ParseXml(const std::string& text, TiXmlDocument& doc, XmlEncoding encoding, bool condenseWhiteSpace,
                  bool preserveEverywhere) {
    if (text.find('\0') != std::string::npos) return Refuse(doc, XmlParse::invalidText);
    bool readsUtf8 =
        encoding == XmlEncoding::utf8 || (encoding == XmlEncoding::detect && MayReadAsUtf8(text));
    if (readsUtf8 && !IsValidUtf8(text)) return Refuse(doc, XmlParse::invalidText);
    if (!NestingWithin(text, kXmlMaxNesting)) return Refuse(doc, XmlParse::tooDeep);
    {
        std::lock_guard<std::mutex> lock(ParserLock());
        bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
        const auto tiEncoding = static_cast<TiXmlEncoding>(encoding);
        if (!ParseKeepingText(text, doc, tiEncoding, condenseWhiteSpace, preserveEverywhere)) {
            TiXmlBase::SetCondenseWhiteSpace(condenseWhiteSpace);
            doc.Parse(text.c_str(), nullptr, tiEncoding);
        }
        TiXmlBase::SetCondenseWhiteSpace(condensed);
    }
    if (doc.Error()) return XmlParse::malformed;
    // Declarations stand before the root element, never inside one.
    std::vector<const TiXmlNode*> pending{&doc};
    while (!pending.empty()) {
        const TiXmlNode* parent = pending.back();
        pending.pop_back();
        for (const TiXmlNode* n = parent->FirstChild(); n; n = n->NextSibling()) {
            if (const TiXmlDeclaration* d = n->ToDeclaration()) {
                if (parent != &doc || !WellFormedDeclaration(*d)) return Refuse(doc, XmlParse::malformed);
            } else if (const TiXmlUnknown* u = n->ToUnknown()) {
                // The parser ends "<?..." and "<!..." at the first '>', so a '<'
                // inside means markup it did not understand (and could not
                // write back as it was).
                if (std::strchr(u->Value(), '<')) return Refuse(doc, XmlParse::malformed);
            } else if (n->FirstChild()) {
                pending.push_back(n);
            }
        }
    }
    if (!doc.RootElement()) return XmlParse::noRoot;
    return XmlParse::ok;
}

const wchar_t* XmlParseText(XmlParse result) {
    switch (result) {
    case XmlParse::ok:
        return L"";
    case XmlParse::invalidText:
        return L"文本不是有效的编码";
    case XmlParse::tooDeep:
        return L"元素嵌套过深";
    case XmlParse::malformed:
        return L"XML 格式错误";
    case XmlParse::noRoot:
        return L"文档没有根元素";
    }
    return L"";
}

} // namespace platform
