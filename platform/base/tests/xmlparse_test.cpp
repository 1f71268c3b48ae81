/*
 * Exercises ParseXml with small documents held in tables: which texts it refuses and with what
 * verdict, which white space survives, and where an error is reported. Each case gets a fresh
 * TiXmlDocument, so no error or node carries over from the case before. TinyXML keeps its condense
 * setting as one process-wide switch; the tests check that parses on two threads don't disturb
 * each other through it, and the one test that sets it directly puts it back before going on.
 */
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

// Builds runs of siblings or of unclosed tags; a count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// All the opening tags come first and then as many closing ones, so Nested(2) is "<a><a></a></a>",
// two levels deep. A caller that passes its own opening tag keeps "</a>" as the close, so the
// element name has to stay "a".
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
    // The text is a std::string and not a char pointer, so that a case can carry a zero byte:
    // "zero byte" passes its length, 10, explicitly, as the literal alone would end at the zero.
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
    // By reference, since some rows hold thousands of characters of generated markup.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiXmlDocument doc;
        EXPECT_EQ(ParseXml(c.text, doc, c.encoding), c.expected);
        // A refusal also shows as an error in the document, so that callers who look at Error()
        // alone notice it. A text without a root is told by the return value only: the document's
        // error stays unset.
        EXPECT_EQ(doc.Error(), c.expected != XmlParse::ok && c.expected != XmlParse::noRoot);
        if (c.expected != XmlParse::ok) {
            // Each verdict but ok must have a message to show; the first character is enough to
            // tell that it isn't empty.
            EXPECT_NE(*platform::XmlParseText(c.expected), L'\0');
        }
    }
}

// Parses on two threads that want different white-space rules each get theirs,
// and the process-wide setting is as it was afterwards.
TEST(XmlParseTest, WhiteSpaceRuleHoldsForEachParse) {
    const bool before = TiXmlBase::IsWhiteSpaceCondensed();
    // Each thread gets its own flag and only ever clears it, so the two threads share no variable
    // of the test, and one wrong parse out of the 300 is enough to fail.
    auto run = [](bool condense, bool* allRight) {
        for (int i = 0; i < 300; ++i) {
            TiXmlDocument doc;
            ParseXml("<a>  x  y  </a>", doc, XmlEncoding::utf8, condense);
            // GetText points into the document, so the comparison has to happen before `doc` goes
            // out of scope at the end of the round. A parse that failed has no root and counts as
            // wrong.
            const char* text = doc.RootElement() ? doc.RootElement()->GetText() : nullptr;
            if (!text || std::string(text) != (condense ? "x y" : "  x  y  ")) *allRight = false;
        }
    };
    bool keptRight = true, condensedRight = true;
    // The two rules run against each other on the same text: kept, it is "  x  y  "; condensed,
    // the ends are dropped and the inner run becomes one blank, "x y". A setting leaking from one
    // thread to the other gives the wrong one of the two.
    std::thread keep(run, false, &keptRight), condense(run, true, &condensedRight);
    // Both joins come before the flags and the process-wide setting are read; until then the
    // threads may still be writing them.
    keep.join();
    condense.join();
    EXPECT_TRUE(keptRight);
    EXPECT_TRUE(condensedRight);
    EXPECT_EQ(TiXmlBase::IsWhiteSpaceCondensed(), before);
}

// The texts of an element's text children, joined by "|".
std::string TextChildren(const TiXmlNode* e) {
    std::string out;
    for (const TiXmlNode* c = e ? e->FirstChild() : nullptr; c; c = c->NextSibling())
        if (const TiXmlText* t = c->ToText()) out += (out.empty() ? "" : "|") + t->ValueStr();
    return out;
}

// Text of white space only, which the parser drops, is kept where white space
// is preserved: below xml:space="preserve" up to an xml:space="default", or
// everywhere when asked; there a condensing parse keeps text as written too.
TEST(XmlParseTest, BlankTextIsKeptWherePreserved) {
    // `condense` and `everywhere` go to ParseXml as they stand, so a row shows the rule asked of
    // the parse next to the one the markup asks for with xml:space.
    struct Case {
        const char* name;
        std::string text;
        bool condense, everywhere;
        std::string expected; // the root's first element child's texts, "|" between
    } cases[] = {
        {"a blank run", "<r><t xml:space=\"preserve\"> </t></r>", false, false, " "},
        {"single quotes, spaces round =", "<r><t xml:space = 'preserve'>\t\n </t></r>", false, false,
         "\t\n "},
        {"references to blanks", "<r><t xml:space=\"preserve\">&#32;&#x9;&#13;</t></r>", false, false,
         " \t\r"},
        {"inherited", "<r xml:space=\"preserve\"><t>  </t></r>", false, false, "  "},
        {"default below preserve", "<r xml:space=\"preserve\"><t xml:space=\"default\">  </t></r>", false,
         false, ""},
        {"not preserved", "<r><t>  </t></r>", false, false, ""},
        {"beside elements", "<r><t xml:space=\"preserve\"> <b/> x </t></r>", false, false, " | x "},
        {"after a self-closed sibling", "<r><s xml:space=\"preserve\"/><t>  </t></r>", false, false, ""},
        {"quoted > and />", "<r><t a=\"/>\" xml:space=\"preserve\" b='>'> </t></r>", false, false, " "},
        {"after a comment and CDATA", "<r><!-- <t> --><t xml:space=\"preserve\"><![CDATA[<]]> </t></r>",
         false, false, "<| "},
        {"everywhere", "<r><t>\n  <b/>\n</t></r>", false, true, "\n  |\n"},
        {"everywhere over default", "<r><t xml:space=\"default\"> </t></r>", false, true, " "},
        {"condensed", "<r><t>  a   b  </t></r>", true, false, "a b"},
        {"condensed, preserved", "<r><t xml:space=\"preserve\">  a   b  </t></r>", true, false, "  a   b  "},
        {"condensed, preserved blank", "<r><t xml:space=\"preserve\">  </t></r>", true, false, "  "},
        {"condensed, preserved entity", "<r><t xml:space=\"preserve\"> &amp;  </t></r>", true, false, " &  "},
        // Control characters and references to them leave no mark behind.
        {"control characters in the text", "<r><t xml:space=\"preserve\">\x01\x02 </t></r>", false, false,
         "\x01\x02 "},
        {"references to control characters",
         "<r><t xml:space=\"preserve\">&#1;&#x2;&#259;</t><t xml:space=\"preserve\"> </t></r>", false, false,
         "\x01\x02\xC4\x83"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TiXmlDocument doc;
        // ASSERT and not EXPECT: the next line follows RootElement() without a null check, which
        // needs a parse that succeeded.
        ASSERT_EQ(ParseXml(c.text, doc, XmlEncoding::utf8, c.condense, c.everywhere), XmlParse::ok);
        EXPECT_EQ(TextChildren(doc.RootElement()->FirstChildElement()), c.expected);
    }
    // The second element of the last case keeps its blank too.
    TiXmlDocument doc;
    // Relies on the references to control characters being the last row of the table; a row added
    // after it would make this check read another text.
    ASSERT_EQ(ParseXml(cases[std::size(cases) - 1].text, doc), XmlParse::ok);
    EXPECT_EQ(TextChildren(doc.RootElement()->FirstChildElement()->NextSiblingElement()), " ");
}

// Malformed text with blanks to keep reports the parser's own error, where
// the text has it, and parses into a document as a refusal leaves it.
TEST(XmlParseTest, MalformedTextWithKeptBlanksReportsTheTextsError) {
    // The second <t> is closed by </u>, on the fourth row. The first <t> is well formed and holds
    // a blank to keep, so anything done to the text for its sake, before the error, would show as
    // a shifted row or column.
    const std::string text = "<r>\n<t xml:space=\"preserve\"> </t>\n<t xml:space=\"preserve\"> </u>\n</r>";
    TiXmlDocument plain, kept;
    // The switch is shared by the whole process, so its value is saved here and put back right
    // after the direct parse.
    const bool condensed = TiXmlBase::IsWhiteSpaceCondensed();
    TiXmlBase::SetCondenseWhiteSpace(false);
    // TinyXML's own verdict on the unchanged text is the yardstick; the three values it records
    // are then compared with those ParseXml leaves.
    plain.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    TiXmlBase::SetCondenseWhiteSpace(condensed);
    // Without an error here, the comparisons below would pass on two documents that both report
    // nothing.
    ASSERT_TRUE(plain.Error());
    EXPECT_EQ(ParseXml(text, kept), XmlParse::malformed);
    EXPECT_EQ(kept.ErrorId(), plain.ErrorId());
    EXPECT_EQ(kept.ErrorRow(), plain.ErrorRow());
    EXPECT_EQ(kept.ErrorCol(), plain.ErrorCol());
}

} // namespace
