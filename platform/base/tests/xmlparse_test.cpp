#include "base/xmlparse.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <thread>

using platform::kXmlMaxNesting;
using platform::ParseXml;
using platform::XmlEncoding;
using platform::XmlParse;

namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

std::string Nested(int depth, const std::string& open = "<a>", const std::string& close = "</a>") {
    std::string s;
    for (int i = 0; i < depth; ++i)
        s += open;
    for (int i = 0; i < depth; ++i)
        s += close;
    return s;
}

// What the entry refuses before the parser sees it, and what it lets through.
TEST(XmlParseTest, RefusalsAndAcceptance) {
    struct Case {
        const char* name;
        std::string text;
        XmlEncoding encoding;
        XmlParse expected;
    } cases[] = {
        {"plain", "<a><b x=\"1\"/>text</a>", XmlEncoding::utf8, XmlParse::ok},
        {"Chinese text", "<a>\xE9\x81\x93\xE8\xB7\xAF</a>", XmlEncoding::utf8, XmlParse::ok},
        // The parser would step over the terminating zero of these.
        {"ends in a lead byte", "<a>x</a>\xE4", XmlEncoding::utf8, XmlParse::invalidText},
        {"text ends in a lead byte", "<a>x\xE4", XmlEncoding::utf8, XmlParse::invalidText},
        {"entity then lead byte", "<a>&amp;\xF0", XmlEncoding::utf8, XmlParse::invalidText},
        {"invalid byte in a name", "<a \xFF=\"1\"/>", XmlEncoding::utf8, XmlParse::invalidText},
        {"overlong form", "<a>\xC0\xAF</a>", XmlEncoding::utf8, XmlParse::invalidText},
        {"encoded surrogate", "<a>\xED\xA0\x80</a>", XmlEncoding::utf8, XmlParse::invalidText},
        {"zero byte", std::string("<a>x\0y</a>", 10), XmlEncoding::utf8, XmlParse::invalidText},
        {"detected: signature", "\xEF\xBB\xBF<a>\xE4", XmlEncoding::detect, XmlParse::invalidText},
        {"detected: declared UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xE4", XmlEncoding::detect,
         XmlParse::invalidText},
        {"detected: no encoding named", "<?xml version=\"1.0\"?><a>\xE4", XmlEncoding::detect,
         XmlParse::invalidText},
        {"detected: declaration after a comment", "<!-- c --><?XML version=\"1.0\"?><a>\xE4",
         XmlEncoding::detect, XmlParse::invalidText},
        // Bytes of a legacy code page are read one by one.
        {"detected: no declaration", "<a>\xB5\xC0\xC2\xB7</a>", XmlEncoding::detect, XmlParse::ok},
        {"detected: declared GB2312", "<?xml version=\"1.0\" encoding=\"GB2312\"?><a>\xB5\xC0\xC2\xB7</a>",
         XmlEncoding::detect, XmlParse::ok},
        {"legacy", "<a>\xB5\xC0\xC2\xB7</a>", XmlEncoding::legacy, XmlParse::ok},
        {"nesting at the cap", Nested(kXmlMaxNesting), XmlEncoding::utf8, XmlParse::ok},
        {"nesting past the cap", Nested(kXmlMaxNesting + 1), XmlEncoding::utf8, XmlParse::tooDeep},
        {"unclosed nesting", Repeat("<a>", 5000), XmlEncoding::utf8, XmlParse::tooDeep},
        // Quoted "/>" does not close an element.
        {"quoted close", Nested(kXmlMaxNesting + 1, "<a x=\"/>\">"), XmlEncoding::utf8, XmlParse::tooDeep},
        {"stray closing tags first", "<r>" + Repeat("</z>", 300) + Nested(kXmlMaxNesting + 1) + "</r>",
         XmlEncoding::utf8, XmlParse::tooDeep},
        {"siblings are not nesting", "<r>" + Repeat("<a/>", 300) + "</r>", XmlEncoding::utf8, XmlParse::ok},
        {"tags in a comment", "<r><!--" + Nested(300) + "--></r>", XmlEncoding::utf8, XmlParse::ok},
        {"tags in CDATA", "<r><![CDATA[" + Nested(300) + "]]></r>", XmlEncoding::utf8, XmlParse::ok},
        {"malformed", "<a><b></a>", XmlEncoding::utf8, XmlParse::malformed},
        {"no root", "<?xml version=\"1.0\"?>", XmlEncoding::utf8, XmlParse::noRoot},
        // A declaration must be writable as it was read.
        {"declaration standalone", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>",
         XmlEncoding::utf8, XmlParse::ok},
        {"declared version with an entity", "<?xml version=\"&amp;encoding=\"GB2312\" ?><a/>", XmlEncoding::utf8,
         XmlParse::malformed},
        {"declared version 2.0", "<?xml version=\"2.0\"?><a/>", XmlEncoding::utf8, XmlParse::malformed},
        {"encoding name with a space", "<?xml version=\"1.0\" encoding=\"GB 2312\"?><a/>", XmlEncoding::utf8,
         XmlParse::malformed},
        {"declaration inside an element", "<a><?xml version=\"1.0\"?></a>", XmlEncoding::utf8, XmlParse::malformed},
        {"unknown markup holding a tag", "<r><?x <a>?></r>", XmlEncoding::utf8, XmlParse::malformed},
        {"processing instruction", "<r><?pi data?></r>", XmlEncoding::utf8, XmlParse::ok},
        {"standalone maybe", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>", XmlEncoding::utf8,
         XmlParse::malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiXmlDocument doc;
        EXPECT_EQ(ParseXml(c.text, doc, c.encoding), c.expected);
        EXPECT_EQ(doc.Error(), c.expected != XmlParse::ok && c.expected != XmlParse::noRoot);
        if (c.expected != XmlParse::ok) {
            EXPECT_NE(*platform::XmlParseText(c.expected), L'\0');
        }
    }
}

// Parses on two threads that want different white-space rules each get theirs,
// and the process-wide setting is as it was afterwards.
TEST(XmlParseTest, WhiteSpaceRuleHoldsForEachParse) {
    const bool before = TiXmlBase::IsWhiteSpaceCondensed();
    auto run = [](bool condense, bool* allRight) {
        for (int i = 0; i < 300; ++i) {
            TiXmlDocument doc;
            ParseXml("<a>  x  y  </a>", doc, XmlEncoding::utf8, condense);
            const char* text = doc.RootElement() ? doc.RootElement()->GetText() : nullptr;
            if (!text || std::string(text) != (condense ? "x y" : "  x  y  ")) *allRight = false;
        }
    };
    bool keptRight = true, condensedRight = true;
    std::thread keep(run, false, &keptRight), condense(run, true, &condensedRight);
    keep.join();
    condense.join();
    EXPECT_TRUE(keptRight);
    EXPECT_TRUE(condensedRight);
    EXPECT_EQ(TiXmlBase::IsWhiteSpaceCondensed(), before);
}

} // namespace
