// XML helpers over TinyXML.
#include "xmlutil.h"

#include "base/xmlparse.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::office::xmlu {

bool Parse(const std::string& text, TiXmlDocument& doc) {
    return platform::ParseXml(text, doc) == platform::XmlParse::ok;
}

std::string Print(const TiXmlNode* node) {
    TiXmlPrinter p;
    p.SetStreamPrinting();
    node->Accept(&p);
    return p.Str();
}

std::string PrintDocument(const TiXmlElement* root) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n" + Print(root);
}

std::string_view Local(const TiXmlElement* e) {
    std::string_view n = e->ValueStr();
    std::size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

bool Is(const TiXmlElement* e, std::string_view local) {
    return e && Local(e) == local;
}

TiXmlElement* Child(TiXmlNode* parent, std::string_view local) {
    for (TiXmlElement* e = parent ? parent->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        if (Local(e) == local) return e;
    return nullptr;
}

const TiXmlElement* Child(const TiXmlNode* parent, std::string_view local) {
    return Child(const_cast<TiXmlNode*>(parent), local);
}

const char* Attr(const TiXmlElement* e, const char* name) {
    if (!e) return nullptr;
    if (const char* v = e->Attribute(name)) return v;
    std::string_view want(name);
    for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
        std::string_view n = a->Name();
        std::size_t colon = n.find(':');
        if (colon != std::string_view::npos && n.substr(colon + 1) == want) return a->Value();
    }
    return nullptr;
}

std::string AttrStr(const TiXmlElement* e, const char* name) {
    const char* v = Attr(e, name);
    return v ? v : "";
}

int ToInt(const char* text, int fallback) {
    if (!text) return fallback;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (end == text) return fallback;
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

int AttrInt(const TiXmlElement* e, const char* name, int fallback) {
    return ToInt(Attr(e, name), fallback);
}

std::string TextOf(const TiXmlElement* e) {
    std::string out;
    for (const TiXmlNode* n = e ? e->FirstChild() : nullptr; n; n = n->NextSibling()) {
        if (const TiXmlText* t = n->ToText())
            out += t->ValueStr();
        else if (const TiXmlElement* c = n->ToElement()) {
            // Phonetic runs are not part of the text.
            if (Local(c) != "rPh") out += TextOf(c);
        }
    }
    return out;
}

std::string Escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\r':
            // A reference: a reader turns a carriage return as such into a
            // line feed.
            out += "&#13;";
            break;
        default:
            if (c < 0x20 && ch != '\t' && ch != '\n') {
                char buf[16];
                std::snprintf(buf, sizeof buf, "_x%04X_", c); // not allowed in XML 1.0
                out += buf;
            } else {
                out += ch;
            }
        }
    }
    return out;
}

std::string Num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    // Prefer the shortest form that reads back the same.
    for (int prec = 1; prec <= 17; ++prec) {
        char t[64];
        std::snprintf(t, sizeof t, "%.*g", prec, v);
        double back = 0;
        std::sscanf(t, "%lf", &back);
        // Exponents only where plain digits would be unreasonably long.
        bool exponent = std::strchr(t, 'e') != nullptr;
        double a = v < 0 ? -v : v;
        // Below this magnitude a number keeps its exponent.
        constexpr double kSmallestPlain = 1e-5;
        if (back == v && (!exponent || a < kSmallestPlain || a >= 1e15)) return t;
    }
    return buf;
}

} // namespace platform::office::xmlu
