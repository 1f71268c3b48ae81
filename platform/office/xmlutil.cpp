// XML helpers over TinyXML.
#include "xmlutil.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace platform::office::xmlu {

namespace {
// TinyXML keeps its white-space rule in one global; parsing holds it.
std::mutex& ParseMutex() {
    static std::mutex m;
    return m;
}
} // namespace

namespace {
// The parser recurses once per level: refuse documents nested deeper than
// any office part is, before they reach it.
bool NestingWithin(const std::string& text, int limit) {
    int depth = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '<') {
            char n = text[i + 1];
            if (n == '/')
                --depth;
            else if (n != '?' && n != '!' && ++depth > limit)
                return false;
        } else if (text[i] == '/' && text[i + 1] == '>') {
            --depth;
        }
    }
    return true;
}
} // namespace

bool Parse(const std::string& text, TiXmlDocument& doc) {
    if (!NestingWithin(text, 200)) return false;
    std::lock_guard<std::mutex> lock(ParseMutex());
    bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
    TiXmlBase::SetCondenseWhiteSpace(false);
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    TiXmlBase::SetCondenseWhiteSpace(condensed);
    return !doc.Error() && doc.RootElement();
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
        default:
            if (c < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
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
        if (back == v && (!exponent || a < 1e-5 || a >= 1e15)) return t;
    }
    return buf;
}

} // namespace platform::office::xmlu
