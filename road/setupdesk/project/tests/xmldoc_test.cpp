// The module's XML documents: the new document, children and attributes by
// exact name, the save in GBK and loading without external entities.
#include "setupdesk/project/xmldoc.h"

#include "testkit/kittest.h"

#include "base/codepage.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Builds or parses small DOM documents, passes them to the module's XML helpers and checks the
// outcome in memory or in the bytes of the saved file. Parse turns literal text into a document.
// Bytes reads a saved file back without the DOM, so encoding and content are judged by what
// reached the disk. Saved files go to the sandbox folder that SetUp makes before each test, and no
// document is shared between tests.
class XmlDocTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        suitetest::KitTest::SetUp();
        fs::create_directories(Native(L"T:\\x"));
    }
    // A document read from text with the DOM's own parser.
    MSXML2::IXMLDOMDocumentPtr Parse(const wchar_t* text) {
        // The new document already holds a declaration, but loadXML replaces all content, so the
        // text may bring its own.
        MSXML2::IXMLDOMDocumentPtr document = CreateXmlDocument();
        EXPECT_TRUE(document);
        // VARIANT_TRUE is -1, so the result is compared with it and not with true, which is 1.
        EXPECT_EQ(document->loadXML(text), VARIANT_TRUE) << text;
        return document;
    }
    std::string Bytes(const std::wstring& path) {
        // Binary mode leaves line ends and GBK bytes as written; a file that cannot be opened
        // reads as an empty string.
        std::ifstream in(Native(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(XmlDocTest, ANewDocumentSavedAtOnceHoldsOnlyTheDeclaration) {
    MSXML2::IXMLDOMDocumentPtr document = CreateXmlDocument();
    ASSERT_TRUE(document);
    CString error;
    ASSERT_TRUE(setupdesk::SaveXmlDocument(document, L"T:\\x\\new.xml", error)) << error.GetString();
    std::string bytes = Bytes(L"T:\\x\\new.xml");
    // A line break after the declaration is allowed, so it is cut off before the last two
    // characters are compared.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r'))
        bytes.pop_back();
    // rfind from position 0 can match only at the start; what follows the encoding is left open.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"gb2312\"", 0), 0u) << bytes;
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "?>") << bytes;
    // The declaration's own "<" is the only one, which rules out a root element or a comment.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '<'), 1) << bytes;
}

TEST_F(XmlDocTest, ChildrenAndAttributesAreFoundByTheirExactNameFirstInDocumentOrder) {
    MSXML2::IXMLDOMDocumentPtr document =
        Parse(L"<?xml version=\"1.0\" encoding=\"gb2312\"?><!--File--><Root Name=\"upper\" name=\"lower\">"
              L"text<file n=\"0\"/><File n=\"1\"/><File n=\"2\"/></Root>");
    MSXML2::IXMLDOMNodePtr root = FindXmlChild(document, L"Root");
    ASSERT_TRUE(root);
    const struct {
        const wchar_t* child;
        const wchar_t* n; // nullptr: not found
    } children[] = {{L"File", L"1"}, {L"file", L"0"}, {L"FILE", nullptr}, {L"Root", nullptr}};
    // The attribute n tells which node came back: "File" must give 1, passing over the text and
    // the lower-case file (0) and stopping before 2. "Root" finds nothing because the search
    // covers children, not the parent itself.
    for (const auto& c : children) {
        MSXML2::IXMLDOMNodePtr found = FindXmlChild(root, c.child);
        CString n;
        EXPECT_EQ(static_cast<bool>(found), c.n != nullptr) << c.child;
        if (found && c.n) {
            EXPECT_TRUE(GetXmlAttribute(found, L"n", n));
            EXPECT_EQ(n, c.n) << c.child;
        }
    }
    const struct {
        const wchar_t* name;
        const wchar_t* value; // nullptr: not found
    } attributes[] = {{L"Name", L"upper"}, {L"name", L"lower"}, {L"NAME", nullptr}, {L"", nullptr}};
    for (const auto& a : attributes) {
        // The preset text shows that a failed lookup leaves the caller's value alone.
        CString value = L"kept";
        EXPECT_EQ(GetXmlAttribute(root, a.name, value), a.value != nullptr) << a.name;
        EXPECT_EQ(value, a.value ? a.value : L"kept") << a.name;
    }
}

TEST_F(XmlDocTest, AllAttributesAreAppendedBehindWhatTheArrayHolds) {
    MSXML2::IXMLDOMDocumentPtr document = Parse(L"<r><e a=\"1\" b=\"2\"/><bare/>text</r>");
    MSXML2::IXMLDOMNodePtr root = FindXmlChild(document, L"r");
    CStringArray out;
    out.Add(L"before");
    ASSERT_TRUE(GetXmlAttributes(FindXmlChild(root, L"e"), out));
    // One entry from before plus two name and value pairs make 5; the loop below indexes up to 4,
    // so a wrong size must stop the test here.
    ASSERT_EQ(out.GetSize(), 5);
    const wchar_t* expected[] = {L"before", L"a", L"1", L"b", L"2"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(out[i], expected[i]);

    // An element without attributes: none read, none appended.
    MSXML2::IXMLDOMNodePtr bare = FindXmlChild(root, L"bare");
    CString value;
    EXPECT_FALSE(GetXmlAttribute(bare, L"a", value));
    // Unlike the lookup of a single name, reading all attributes succeeds on an element that has
    // none.
    EXPECT_TRUE(GetXmlAttributes(bare, out));
    EXPECT_EQ(out.GetSize(), 5);
    // A text node has no attribute map; an empty node is nothing.
    EXPECT_FALSE(GetXmlAttributes(FindXmlChild(root, L"#text"), out));
    EXPECT_FALSE(GetXmlAttributes(nullptr, out));
    EXPECT_FALSE(GetXmlAttribute(nullptr, L"a", value));
    EXPECT_EQ(out.GetSize(), 5);
    // Finding a child under nothing is the DOM's invalid-pointer error.
    EXPECT_THROW(FindXmlChild(nullptr, L"r"), _com_error);
}

TEST_F(XmlDocTest, TextIsWrittenAsGbkAndTextGbkCannotHoldIsRefused) {
    MSXML2::IXMLDOMDocumentPtr document = CreateXmlDocument();
    MSXML2::IXMLDOMElementPtr root = document->createElement(L"工程");
    root->setAttribute(L"Name", _variant_t(L"测试工程"));
    document->appendChild(root);
    CString error;
    ASSERT_TRUE(setupdesk::SaveXmlDocument(document, L"T:\\x\\p.xml", error)) << error.GetString();
    const std::string bytes = Bytes(L"T:\\x\\p.xml");
    EXPECT_NE(bytes.find(platform::FromWide(L"<工程 Name=\"测试工程\"", 936)), std::string::npos);

    // A character outside GBK, in a value or in a name: refused, the file kept.
    const struct {
        const wchar_t* attribute;
        const wchar_t* value;
    } rows[] = {{L"Name", L"道路\U0001F600"}, {L"Name", L"한국"}, {L"名\U0001F600", L"x"}};
    // In the first row two characters fit GBK and one does not, so a single bad character must
    // refuse the whole save.
    for (const auto& row : rows) {
        MSXML2::IXMLDOMDocumentPtr other = CreateXmlDocument();
        MSXML2::IXMLDOMElementPtr element = other->createElement(L"工程");
        element->setAttribute(row.attribute, _variant_t(row.value));
        other->appendChild(element);
        // Emptied for each row, so a message left from the row before cannot pass for a new one.
        error.Empty();
        EXPECT_FALSE(setupdesk::SaveXmlDocument(other, L"T:\\x\\p.xml", error)) << row.value;
        EXPECT_FALSE(error.IsEmpty());
        // The target is the file saved above, so equal bytes show that a refused save leaves an
        // existing file untouched.
        EXPECT_EQ(Bytes(L"T:\\x\\p.xml"), bytes);
    }
}

TEST_F(XmlDocTest, AnExternalEntityIsNotRead) {
    std::ofstream(Native(L"T:\\x\\secret.txt")) << "SECRET-CONTENT";
    const std::string url = "file://" + Native(L"T:\\x\\secret.txt").string();
    const std::wstring text = L"<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"" +
                              platform::Utf8ToWide(url) + L"\">]><r a=\"&e;\">&e;</r>";
    MSXML2::IXMLDOMDocumentPtr document = CreateXmlDocument();
    // The result is not checked: the parser may reject the text or load it without the entity, as
    // long as the file's content stays out.
    document->loadXML(text.c_str());
    const _bstr_t xml = document->Getxml();
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(xml)).find(L"SECRET"), std::wstring::npos);
}

} // namespace
