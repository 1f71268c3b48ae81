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
            // A start tag: its end is the first '>' outside quotes.
            char quote = 0, last = 0;
            std::size_t j = i + 1;
            for (; j < n; ++j) {
                char c = s[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
                if (!quote && c != ' ' && c != '\t' && c != '\r' && c != '\n') last = c;
            }
            if (j >= n || last != '/')
                if (++depth > limit) return false;
            i = j < n ? j + 1 : n;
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

XmlParse Refuse(TiXmlDocument& doc, XmlParse why) {
    doc.ClearError();
    doc.SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
    return why;
}

} // namespace

XmlParse ParseXml(const std::string& text, TiXmlDocument& doc, XmlEncoding encoding,
                  bool condenseWhiteSpace) {
    if (text.find('\0') != std::string::npos) return Refuse(doc, XmlParse::invalidText);
    bool readsUtf8 =
        encoding == XmlEncoding::utf8 || (encoding == XmlEncoding::detect && MayReadAsUtf8(text));
    if (readsUtf8 && !IsValidUtf8(text)) return Refuse(doc, XmlParse::invalidText);
    if (!NestingWithin(text, kXmlMaxNesting)) return Refuse(doc, XmlParse::tooDeep);
    {
        std::lock_guard<std::mutex> lock(ParserLock());
        bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
        TiXmlBase::SetCondenseWhiteSpace(condenseWhiteSpace);
        doc.Parse(text.c_str(), nullptr, static_cast<TiXmlEncoding>(encoding));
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
