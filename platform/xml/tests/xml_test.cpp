/*
 * Runs the XML tree through its several front ends: the MSXML-style DOM, in smart pointer and raw
 * form, the parse and print functions, the property exchange, the node-by-node reader and writer,
 * and the TinyXML helpers. Most tests write known bytes into a temporary folder, load them, check
 * values, save and compare bytes or reload. The fixture makes that folder before a test and
 * removes it afterwards, so tests share no files. Code page 936 is the common ground for the
 * Chinese texts, and the expected bytes are made with the platform's own conversions.
 */
#include "base/codepage.h"
#include "xml/markupio.h"
#include "xml/msxml.h"
#include "xml/propexchange.h"
#include "xml/tinyxmlfile.h"
#include "xml/xmltree.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace MSXML2;

namespace {

// Reads in binary mode, so line ends and encodings reach the comparison untouched. A file that
// cannot be opened gives an empty string, not an error, so a missing output shows up as a failed
// comparison.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    // The stream is a temporary that ends with this statement, so the bytes are flushed and the
    // file is closed before the caller loads it.
    std::ofstream(p, std::ios::binary) << bytes;
}

class XmlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep apart the folders of tests that run at the same
        // time in several processes.
        root = fs::temp_directory_path() / ("xml_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    // The loaders take wide paths while the file system gives narrow ones; the conversion goes
    // through UTF-8.
    std::wstring Path(const char* name) const { return platform::Utf8ToWide((root / name).string()); }
    fs::path root;
};

// Every text of the nodes a query selects, joined by "|".
std::wstring Texts(IXMLDOMNode* context, const wchar_t* query) {
    // An empty selection gives an empty string, and so does a single node with empty text. Several
    // nodes can be told apart by the bars: two empty texts would give "|".
    IXMLDOMNodeListPtr list = context->selectNodes(query);
    std::wstring out;
    for (long i = 0; i < list->length; ++i)
        out += (i ? L"|" : L"") + list->item[i]->text.get().str();
    return out;
}

TEST_F(XmlTest, GbkDeclaredFilesReadAndWriteBackUnchanged) {
    // The printer's own layout, so that a load and save gives the same bytes.
    const std::wstring text =
        L"<?xml version=\"1.0\" encoding=\"GB2312\" ?>\n"
        L"<ProjectSet>\n"
        L"    <RoadSet StakeCode=\"K1\" tjd=\"主线\\平面.tjd\">道路 &amp; 桥梁</RoadSet>\n"
        L"    <RoadSet StakeCode='A&quot;2' />\n"
        L"</ProjectSet>\n";
    for (const wchar_t* encoding : {L"GB2312", L"GBK", L"UTF-8"}) {
        std::wstring t = text;
        // The six characters of "GB2312" are replaced by a name of another length, which is fine
        // because the bytes are made from the text afterwards.
        t.replace(t.find(L"GB2312"), 6, encoding);
        // GB2312 and GBK are both written with code page 936; the two rows differ in the declared
        // name alone, which the save must keep.
        std::string bytes =
            std::wstring(encoding) == L"UTF-8" ? platform::WideToUtf8(t) : platform::FromWide(t, 936);
        WriteBytes(root / "in.xml", bytes);

        IXMLDOMDocumentPtr doc("Msxml2.DOMDocument");
        // With async off, load returns after parsing is done, so its result and the tree can be
        // used at once.
        doc->async = VARIANT_FALSE;
        ASSERT_EQ(doc->load(_variant_t(Path("in.xml").c_str())), VARIANT_TRUE) << encoding;
        IXMLDOMElementPtr first = doc->selectSingleNode(L"/ProjectSet/RoadSet[@StakeCode='K1']");
        ASSERT_TRUE(first);
        // The text comes back with the reference resolved. The save below has to write "&amp;"
        // again for the bytes to match.
        EXPECT_EQ(first->text.get().str(), L"道路 & 桥梁");
        EXPECT_EQ(_bstr_t(first->getAttribute(L"tjd")).str(), L"主线\\平面.tjd");
        doc->save(_variant_t(Path("out.xml").c_str()));
        // Byte equality also covers the value A"2, which the printer has to put in single quotes
        // with the inner quote as "&quot;", just as the input has it.
        EXPECT_EQ(ReadBytes(root / "out.xml"), bytes) << encoding;

        // The same through the property exchange.
        CXTPPropExchangeXMLNode px(TRUE, nullptr, L"ProjectSet");
        // The exchange is a loading one and no key is exchanged, so saving it must reproduce the
        // input as the DOM did.
        ASSERT_TRUE(px.LoadFromFile(Path("in.xml").c_str()));
        ASSERT_TRUE(px.OnBeforeExchange());
        ASSERT_TRUE(px.SaveToFile(Path("out2.xml").c_str()));
        EXPECT_EQ(ReadBytes(root / "out2.xml"), bytes) << encoding;
    }
}

TEST_F(XmlTest, CharactersOutsideTheDeclaredCodePageSurvive) {
    IXMLDOMDocumentPtr doc;
    ASSERT_TRUE(SUCCEEDED(doc.CreateInstance(__uuidof(DOMDocument))));
    ASSERT_EQ(doc->loadXML(L"<?xml version=\"1.0\" encoding=\"GBK\"?><a/>"), VARIANT_TRUE);
    // The value mixes characters that code page 936 has with one it lacks, so a single attribute
    // needs both plain bytes and a character reference.
    doc->documentElement->setAttribute(L"v", L"桩号 \U0001F600 é");
    doc->save(Path("x.xml").c_str());
    std::string bytes = ReadBytes(root / "x.xml");
    // 0x1F600 is 128512 in decimal. One reference stands for the whole character, not one for each
    // half of a surrogate pair.
    EXPECT_NE(bytes.find("&#128512;"), std::string::npos);
    IXMLDOMDocumentPtr back("Msxml2.DOMDocument.4.0");
    ASSERT_EQ(back->load(Path("x.xml").c_str()), VARIANT_TRUE);
    EXPECT_EQ(_bstr_t(back->documentElement->getAttribute(L"v")).str(), L"桩号 \U0001F600 é");
}

// A document that loads saves to bytes that load again into the same text,
// whatever its declaration says: UTF-16 is written as UTF-16 (it was written
// as UTF-8 under the UTF-16 declaration), an encoding the reader does not
// know keeps its byte order mark, and a character the declared code page
// lacks in a name or a comment turns the document into UTF-8 (it was written
// as a character reference, which names and comments do not take).
TEST(XmlBytes, DocumentsThatLoadSaveToBytesThatLoad) {
    // Writes the little-endian mark and then two bytes per character, the low one first: 0x6587
    // becomes 87 65. It makes no surrogate pairs, so it suits text below 0x10000, as used here.
    auto utf16 = [](const std::wstring& text) {
        std::string b = "\xFF\xFE";
        for (wchar_t c : text) {
            b += static_cast<char>(c & 0xFF);
            b += static_cast<char>((c >> 8) & 0xFF);
        }
        return b;
    };
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-16 with its mark", utf16(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><r a=\"桩\">文本</r>")},
        {"unknown encoding behind a UTF-8 mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"x-garbled\"?><r>\xE8\xB7\xAF</r>"},
        {"GBK lacking a character of a name",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GBK\"?><r \xE1\x9A\xA0=\"1\">x</r>"},
        {"an empty character reference (read as an empty text)",
         "<?xml version=\"1.0\" encoding=\"GB2312\"?><r a=\"1\">&#;</r>"},
        {"GBK lacking a character of a comment",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GBK\"?><r><!-- \xE1\x9A\xA0 --></r>"},
    };
    // The body is a lambda called on the spot, because a failed ASSERT returns from the enclosing
    // function. Here that ends the one case, and the remaining cases still run.
    for (const auto& c : cases) [&] {
        SCOPED_TRACE(c.what);
        platform::xml::ParseError error;
        auto doc = platform::xml::ParseBytes(c.bytes, &error);
        ASSERT_TRUE(doc) << platform::WideToUtf8(error.reason);
        // Saved without formatting, so the printer adds no line breaks that the second parse would
        // have to drop again.
        std::string saved = platform::xml::ToBytes(*doc, false);
        auto back = platform::xml::ParseBytes(saved, &error);
        ASSERT_TRUE(back) << platform::WideToUtf8(error.reason) << "\n" << saved;
        // the same content (a declaration may now name UTF-8), and a second save the same bytes
        ASSERT_FALSE(back->children.empty());
        // The last child is the root element, as no case has anything after it. Comparing the
        // roots leaves out the declaration, which may have changed its encoding name.
        EXPECT_EQ(platform::xml::ToText(*back->children.back(), false),
                  platform::xml::ToText(*doc->children.back(), false));
        // After the first save the form must be stable, so that repeated loading and saving does
        // not keep changing a file.
        EXPECT_EQ(platform::xml::ToBytes(*back, false), saved);
    }();
}

TEST_F(XmlTest, XPathFormsTheSuiteUses) {
    IXMLDOMDocumentPtr doc("Microsoft.XMLDOM");
    ASSERT_EQ(doc->loadXML(
                  L"<Tarvel>"
                  L"<Product ID=\"1\" Name=\"路线\"><Bootstrap><LispLoad><File>a.lsp</File><File>b.lsp</File>"
                  L"</LispLoad></Bootstrap></Product>"
                  L"<Product ID=\"3\" Name='x\"y'><Bootstrap><LispLoad><File>c.lsp</File></LispLoad>"
                  L"</Bootstrap></Product>"
                  L"<Group Name=\"表格\"><Styles Name=\"表格样式\"><Style ID=\"{A}\" Name=\"s1\"/>"
                  L"<Style ID=\"{B}\" Name=\"s2\"/></Styles></Group>"
                  L"</Tarvel>"),
              VARIANT_TRUE);
    // An unquoted number compares as a number, so [@ID=03] finds "3", while ['03'] with quotes
    // compares text and finds nothing. A position counts within its own parent: //File[2] gives
    // b.lsp alone, because the second LispLoad has a single File. Results come in document order,
    // which is why the attributes of the two styles read {A}, s1, {B}, s2.
    struct Case {
        const wchar_t* query;
        const wchar_t* texts;
    } cases[] = {
        {L"/Tarvel/Product[@ID=1]/Bootstrap/LispLoad/File", L"a.lsp|b.lsp"},
        {L"/Tarvel/Product[@ID=3]/Bootstrap/LispLoad/File", L"c.lsp"},
        {L"/Tarvel/Product[@ID=03]/Bootstrap/LispLoad/File", L"c.lsp"},
        {L"/Tarvel/Product[@ID='03']/Bootstrap/LispLoad/File", L""},
        {L"//File", L"a.lsp|b.lsp|c.lsp"},
        {L"//File[2]", L"b.lsp"},
        {L"/Tarvel/Product[2]//File", L"c.lsp"},
        {L"/Tarvel/Product[@Name='路线']/@ID", L"1"},
        {L"/Tarvel/Product[@Name='x\"y']/@ID", L"3"},
        {L"Tarvel/Group[@Name=\"表格\"]/Styles[@Name=\"表格样式\"]/Style[@ID=\"{B}\"]/@Name", L"s2"},
        {L"/Tarvel/Group/Styles/Style/@*", L"{A}|s1|{B}|s2"},
        {L"/Tarvel/Product[last()]/@ID", L"3"},
        {L"/Tarvel/Product[@ID!=1 and @Name]/@ID", L"3"},
        {L"/Tarvel/Product[@ID=1 or @ID=3]/@ID", L"1|3"},
        {L"/Tarvel/Product[Bootstrap/LispLoad/File='c.lsp']/@ID", L"3"},
        {L"/Tarvel/Product[not(@ID=1)]/@ID", L"3"},
        {L"/Tarvel/*[@Name]/@Name", L"路线|x\"y|表格"},
        {L"/Tarvel/Nothing", L""},
        {L"//File/text()", L"a.lsp|b.lsp|c.lsp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(doc, c.query), c.texts) << static_cast<const char*>(_bstr_t(c.query));

    // Values from outside go in as literals, whatever quotes they hold.
    for (const wchar_t* name : {L"路线", L"x\"y"}) {
        // A name such as x"y would end a literal written in double quotes, so the helper has to
        // choose the quoting from the value.
        std::wstring q = L"/Tarvel/Product[@Name=" + platform::xml::XPathLiteral(name) + L"]";
        EXPECT_TRUE(doc->selectSingleNode(q.c_str())) << static_cast<const char*>(_bstr_t(q.c_str()));
    }
    ASSERT_EQ(doc->loadXML(L"<r><i v=\"a'b&quot;c\"/><i v=\"x\"/></r>"), VARIANT_TRUE);
    // XPath 1.0 has no escape inside a literal, and this value holds both kinds of quote, so
    // neither kind alone can enclose it. The second element, with the value x, makes sure that the
    // query does not match everything.
    std::wstring both = L"/r/i[@v=" + platform::xml::XPathLiteral(L"a'b\"c") + L"]";
    EXPECT_EQ(doc->selectNodes(both.c_str())->length, 1);
    // Loading again replaces the whole tree, so the queries below see the smaller document with
    // its two products.
    ASSERT_EQ(
        doc->loadXML(L"<Tarvel><Product ID=\"1\"><Bootstrap><LispLoad><File>a.lsp</File><File>b.lsp</File>"
                     L"</LispLoad></Bootstrap></Product><Product ID=\"3\"/></Tarvel>"),
        VARIANT_TRUE);

    IXMLDOMNodePtr product = doc->selectSingleNode(L"/Tarvel/Product[1]");
    // A query without a leading slash starts at the node it is called on, so the files of this
    // product are found and nothing outside it.
    EXPECT_EQ(Texts(product, L"Bootstrap//File"), L"a.lsp|b.lsp");
    EXPECT_EQ(product->selectSingleNode(L"..")->nodeName.get().str(), L"Tarvel");
    // A leading slash starts at the document root whatever the context node is, so the ID of the
    // sibling product appears as well.
    EXPECT_EQ(Texts(product, L"/Tarvel/Product/@ID"), L"1|3");
    // A valid query without a match gives a null pointer. A malformed one, as in the loop below,
    // raises an error, so callers can tell the two apart.
    EXPECT_FALSE(doc->selectSingleNode(L"/Tarvel/Nothing"));
    for (const wchar_t* bad :
         {L"/Tarvel/Product[", L"/Tarvel/Product[@ID=1", L"/Tarvel/@", L"/Tarvel/Product[@ID='1]"})
        EXPECT_THROW(doc->selectNodes(bad), _com_error) << static_cast<const char*>(_bstr_t(bad));
    IXMLDOMNodeList* raw = nullptr;
    // The raw form reports the same syntax error as a failing HRESULT in place of an exception.
    EXPECT_TRUE(FAILED(doc->selectNodes(_bstr_t(L"/Tarvel[").GetBSTR(), &raw)));
}

TEST_F(XmlTest, DomBuildsEditsSavesAndReloads) {
    IXMLDOMDocumentPtr doc("Msxml2.DOMDocument");
    // The processing instruction named xml serves as the document's declaration; its encoding
    // decides the bytes that the save further down writes.
    doc->appendChild(doc->createProcessingInstruction(L"xml", L"version=\"1.0\" encoding=\"GB2312\""));
    IXMLDOMElementPtr rootEl = doc->createElement(L"TableStyles");
    doc->appendChild(rootEl);
    for (int i = 1; i <= 3; ++i) {
        IXMLDOMElementPtr e = doc->createElement(L"Style");
        // The number goes in as an integer variant but is kept as text, as the typed value "3"
        // read back below shows.
        e->setAttribute(L"ID", _variant_t(i));
        e->text = (L"样式" + std::to_wstring(i)).c_str();
        rootEl->appendChild(e);
    }
    // A document takes one root element. The second one is refused with an exception, and the tree
    // stays as it was for the steps that follow.
    EXPECT_THROW(doc->appendChild(doc->createElement(L"Second")), _com_error);
    IXMLDOMNodePtr two = rootEl->selectSingleNode(L"Style[@ID=2]");
    // The smart pointer still holds the node after it has left the tree, so removing it does not
    // invalidate the variable.
    rootEl->removeChild(two);
    EXPECT_EQ(rootEl->childNodes->length, 2);
    // The xml of an element covers the element and its content, without the document's
    // declaration, and is printed here without line breaks.
    EXPECT_EQ(rootEl->xml.get().str(),
              L"<TableStyles><Style ID=\"1\">样式1</Style><Style ID=\"3\">样式3</Style></TableStyles>");

    IXMLDOMNodePtr first = rootEl->firstChild;
    EXPECT_EQ(first->nodeName.get().str(), L"Style");
    EXPECT_EQ(first->baseName.get().str(), L"Style");
    EXPECT_EQ(first->nodeType, NODE_ELEMENT);
    EXPECT_EQ(first->attributes->getNamedItem(L"ID")->text.get().str(), L"1");
    // An absent name gives a null pointer, so the result has to be tested before its text is read.
    EXPECT_FALSE(first->attributes->getNamedItem(L"Nope"));
    EXPECT_EQ(first->nextSibling->selectSingleNode(L"@ID")->nodeTypedValue.get(), _variant_t(L"3"));
    // A missing attribute comes back as VT_NULL, which tells it from one that is present with an
    // empty value.
    EXPECT_EQ(IXMLDOMElementPtr(first)->getAttribute(L"Missing").vt, VT_NULL);

    doc->save(Path("styles.xml").c_str());
    std::string bytes = ReadBytes(root / "styles.xml");
    // The text must appear in the bytes of code page 936, which proves that the declared encoding
    // was used and not UTF-8.
    EXPECT_NE(bytes.find(platform::FromWide(L"样式3", 936)), std::string::npos);

    IXMLDOMDocumentPtr back("Msxml2.DOMDocument");
    ASSERT_EQ(back->load(Path("styles.xml").c_str()), VARIANT_TRUE);
    EXPECT_EQ(Texts(back, L"/TableStyles/Style"), L"样式1|样式3");
    EXPECT_EQ(back->documentElement->tagName.get().str(), L"TableStyles");

    // Raw forms.
    IXMLDOMElement* el = nullptr;
    // The raw getters hand out a counted reference through the pointer. The caller owns it and
    // gives it back with Release, as done at the end of the test.
    ASSERT_EQ(back->get_documentElement(&el), S_OK);
    IXMLDOMNode* node = nullptr;
    ASSERT_EQ(el->selectSingleNode(_bstr_t(L"Style").GetBSTR(), &node), S_OK);
    BSTR name = nullptr;
    node->get_nodeName(&name);
    EXPECT_STREQ(name, L"Style");
    // The string returned by get_nodeName belongs to the caller and has to be freed with
    // SysFreeString, not with Release.
    SysFreeString(name);
    node->Release();
    el->Release();
}

// Text of blanks only: dropped on load unless xml:space="preserve" keeps it,
// and kept everywhere when the document preserves white space.
TEST_F(XmlTest, BlankTextFollowsPreserveWhiteSpaceAndXmlSpace) {
    const wchar_t* text =
        L"<a>\n  <b> </b>\n  <c xml:space=\"preserve\"><d>  </d><e xml:space=\"default\"> </e></c>\n</a>";
    // With white space kept, <a> has five children: blank, b, blank, c, blank. Without it the
    // three blanks go and two remain. The last three fields are the expected contents of b, d and
    // e.
    struct Case {
        VARIANT_BOOL preserve;
        long children; // of <a>
        const wchar_t* b;
        const wchar_t* d;
        const wchar_t* e;
    } cases[] = {
        {VARIANT_FALSE, 2, L"", L"  ", L""},
        {VARIANT_TRUE, 5, L" ", L"  ", L" "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preserve);
        IXMLDOMDocumentPtr doc("Msxml2.DOMDocument");
        // Set before loading, since blanks are dropped while the text is parsed and cannot be
        // brought back afterwards.
        doc->preserveWhiteSpace = c.preserve;
        WriteBytes(root / "blank.xml", platform::WideToUtf8(text));
        for (bool fromFile : {false, true}) {
            SCOPED_TRACE(fromFile);
            // The same document object loads twice, first from the string and then from the file.
            // The second load replaces the first, and both must give the same tree.
            ASSERT_EQ(fromFile ? doc->load(Path("blank.xml").c_str()) : doc->loadXML(text), VARIANT_TRUE);
            EXPECT_EQ(doc->documentElement->childNodes->length, c.children);
            // Gives the value of the first child, or an empty string when there is none. A dropped
            // blank therefore reads as "" and a kept one as " ", so the two cannot be confused.
            auto value = [&](const wchar_t* path) {
                IXMLDOMNodePtr n = doc->selectSingleNode(path);
                IXMLDOMNodePtr first = n ? n->GetfirstChild() : nullptr;
                return first ? _bstr_t(first->GetnodeValue()).str() : std::wstring();
            };
            EXPECT_EQ(value(L"/a/b"), c.b);
            EXPECT_EQ(value(L"/a/c/d"), c.d);
            // The inner xml:space="default" cancels the "preserve" inherited from c, so the blank
            // in e is dropped unless the whole document keeps white space.
            EXPECT_EQ(value(L"/a/c/e"), c.e);
        }
    }
}

TEST_F(XmlTest, RawInterfacesThroughCoCreateInstance) {
    // Paired with the CoUninitialize at the end; the interfaces are released before that call.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    const CLSID versionIndependent{
        0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
    IXMLDOMDocument* doc = nullptr;
    // The object comes back with one reference, which the Release near the end gives up.
    ASSERT_EQ(CoCreateInstance(versionIndependent, nullptr, 1, __uuidof(IXMLDOMDocument),
                               reinterpret_cast<void**>(&doc)),
              S_OK);
    EXPECT_EQ(OleRun(doc), S_OK);
    EXPECT_EQ(doc->put_async(VARIANT_FALSE), S_OK);
    WriteBytes(root / "c.xml", "<Categorys FileVer=\"2\"><Category Name=\"a\"/></Categorys>");
    // The variant is a named variable, so the path it holds lives through the call.
    _variant_t path(Path("c.xml").c_str());
    VARIANT_BOOL ok = VARIANT_FALSE;
    // Two results are to be checked: the HRESULT tells whether the call worked, and the flag
    // whether the document was parsed.
    EXPECT_EQ(doc->load(path, &ok), S_OK);
    EXPECT_EQ(ok, VARIANT_TRUE);
    IXMLDOMNode* node = nullptr;
    ASSERT_EQ(doc->selectSingleNode(_bstr_t(L"Categorys/Category").GetBSTR(), &node), S_OK);
    IXMLDOMNamedNodeMap* attrs = nullptr;
    ASSERT_EQ(node->get_attributes(&attrs), S_OK);
    IXMLDOMNode* name = nullptr;
    EXPECT_EQ(attrs->getNamedItem(_bstr_t(L"Name").GetBSTR(), &name), S_OK);
    VARIANT v;
    name->get_nodeTypedValue(&v);
    // Passing false attaches the variant without copying it, so the wrapper takes over its string
    // and frees it.
    EXPECT_EQ(_bstr_t(_variant_t(v, false)).str(), L"a");
    name->Release();
    IXMLDOMNode* removed = nullptr;
    // The removed attribute is handed to the caller as a live node with its own reference, hence
    // the separate Release below.
    EXPECT_EQ(attrs->removeNamedItem(_bstr_t(L"Name").GetBSTR(), &removed), S_OK);
    // A missing name gives S_FALSE, which SUCCEEDED also accepts. A caller has to compare with
    // S_OK or test the pointer.
    EXPECT_EQ(attrs->getNamedItem(_bstr_t(L"Name").GetBSTR(), &name), S_FALSE);
    void* elementIface = nullptr;
    // A successful QueryInterface adds a reference that has to be released, as the next line does.
    // The refused query after it adds none, so nothing is released for it.
    EXPECT_EQ(node->QueryInterface(__uuidof(IXMLDOMElement), &elementIface), S_OK);
    static_cast<IUnknown*>(elementIface)->Release();
    EXPECT_EQ(node->QueryInterface(__uuidof(IXMLDOMDocument), &elementIface), E_NOINTERFACE);
    removed->Release();
    attrs->Release();
    node->Release();
    doc->Release();
    CLSID byName{};
    EXPECT_EQ(CLSIDFromProgID(L"Msxml2.DOMDocument.4.0", &byName), S_OK);
    // The program id with a version has to lead to the class of that version, not to the
    // version-independent one.
    EXPECT_TRUE(byName == __uuidof(DOMDocument40));
    CoUninitialize();
}

// A file declaring one of the single-byte encodings is read in it (the ISO
// 8859 parts under their usual spellings, the Windows code pages) and saved
// back to the same bytes; one declaring an encoding the codec does not read
// is refused with an error that names it.
TEST_F(XmlTest, DeclaredSingleByteEncodingsAreReadAndOthersRefusedByName) {
    const struct {
        const char* encoding;
        // A hex escape takes in as many hex digits as follow it. That is why one row below breaks
        // its literal before the letter d, which would otherwise become part of the escape.
        std::string text; // the bytes of "<r a=...>...</r>"
        std::wstring attribute, content;
    } read[] = {
        {"ISO-8859-1", "<r a=\"caf\xE9\">\xC5se</r>", L"café", L"Åse"},
        {"ISO-8859-2",
         "<r a=\"\xAE\xEF\xE1r\">\xA3\xF3"
         "d\xBC</r>",
         L"Žďár", L"Łódź"},
        {"iso8859-2", "<r a=\"\xAE\">x</r>", L"Ž", L"x"},
        {"ISO_8859-2", "<r a=\"\xAE\">x</r>", L"Ž", L"x"},
        {"latin2", "<r a=\"\xAE\">x</r>", L"Ž", L"x"},
        {"ISO-8859-15", "<r a=\"\xA4\">\xBCuvre</r>", L"€", L"Œuvre"},
        {"Latin-9", "<r a=\"\xA4\">x</r>", L"€", L"x"},
        {"ISO-8859-5", "<r a=\"\xB4\">x</r>", L"Д", L"x"},
        {"windows-1250", "<r a=\"\x8E\">\x9E</r>", L"Ž", L"ž"},
        {"cp1251", "<r a=\"\xC4\">x</r>", L"Д", L"x"},
        {"Windows-1252", "<r a=\"\x80\">x</r>", L"€", L"x"},
        {"windows-1257", "<r a=\"\xDE\">x</r>", L"Ž", L"x"},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(c.encoding);
        // The printer's own layout, so that the saved bytes are the read ones.
        const std::string bytes =
            std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding + "\" ?>" + c.text;
        platform::xml::ParseError error;
        auto doc = platform::xml::ParseBytes(bytes, &error);
        ASSERT_TRUE(doc) << platform::WideToUtf8(error.reason);
        // The query has no leading slash and starts at the document, whose child r is the root
        // element.
        auto r = platform::xml::SelectFirst(doc, L"r");
        ASSERT_TRUE(r);
        EXPECT_EQ(*r->Attribute(L"a"), c.attribute);
        EXPECT_EQ(r->Text(), c.content);
        // The declared spelling has to survive as it was written: "latin2" or "iso8859-2" must not
        // turn into another name for the same encoding.
        EXPECT_EQ(platform::xml::ToBytes(*doc, false), bytes);
    }
    // These names resemble accepted ones, but the number or letter does not fit, so a check of the
    // prefix alone would let them through.
    for (const char* encoding : {"KOI8-Q", "ISO-8859-12", "ISO-8859-0", "windows-1", "cp65001", "latin7"}) {
        SCOPED_TRACE(encoding);
        WriteBytes(root / "odd.xml",
                   std::string("<?xml version=\"1.0\" encoding=\"") + encoding + "\"?><a/>");
        IXMLDOMDocumentPtr doc("Msxml2.DOMDocument");
        // An unsupported encoding makes load return VARIANT_FALSE without an exception; the reason
        // has to be fetched from parseError.
        EXPECT_EQ(doc->load(Path("odd.xml").c_str()), VARIANT_FALSE);
        EXPECT_NE(doc->parseError->reason.get().str().find(platform::Utf8ToWide(encoding)),
                  std::wstring::npos)
            << platform::WideToUtf8(doc->parseError->reason.get().str());
    }
}

TEST_F(XmlTest, LoadFailuresReportThroughParseError) {
    IXMLDOMDocumentPtr doc("Msxml2.DOMDocument");
    // The end tag closes a while b is still open, so the text is not well formed.
    EXPECT_EQ(doc->loadXML(L"<a>\n<b></a>"), VARIANT_FALSE);
    EXPECT_NE(doc->parseError->errorCode, 0);
    EXPECT_FALSE(doc->parseError->reason.get().str().empty());
    EXPECT_GE(doc->parseError->line, 1);
    // A failed load leaves no partial tree: the document has no root element.
    EXPECT_FALSE(doc->documentElement.get());
    // A file that cannot be opened takes the same path as a syntax error, a false result and a
    // non-zero code, so callers need one check for both.
    EXPECT_EQ(doc->load(Path("missing.xml").c_str()), VARIANT_FALSE);
    EXPECT_NE(doc->parseError->errorCode, 0);
    // Empty text counts as a failure, not as an empty document.
    EXPECT_EQ(doc->loadXML(L""), VARIANT_FALSE);
    WriteBytes(root / "odd.xml", "<?xml version=\"1.0\" encoding=\"KOI8-Q\"?><a/>");
    EXPECT_EQ(doc->load(Path("odd.xml").c_str()), VARIANT_FALSE);
    // A save that cannot be written raises and leaves nothing behind.
    doc->loadXML(L"<a/>");
    // Saving differs from loading here: the failure arrives as an exception, so callers of save
    // need a handler where callers of load test the result.
    EXPECT_THROW(doc->save(Path("no/such/folder/x.xml").c_str()), _com_error);
}

// Text the parser cannot read safely is refused before it reaches it, from
// memory and from files alike.
TEST_F(XmlTest, InvalidOrTooDeepTextIsRefusedWithAReason) {
    // The repeated start tags are plain ASCII, so this row passes the encoding checks and is about
    // nesting, unlike the other three.
    std::string deep;
    for (int i = 0; i < 5000; ++i)
        deep += "<a>";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"ends in a lead byte", "<a>x\xE4"},
        {"declared UTF-8, invalid byte", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a \xFF=\"1\"/>"},
        {"signature, truncated sequence", "\xEF\xBB\xBF<a>\xE4\xB8"},
        {"nested too deep", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::xml::ParseError error;
        // The same bytes go through three entries in turn: parsing from memory, loading a file
        // into the tree and loading a file into a TinyXML document. Each has to refuse them.
        EXPECT_EQ(platform::xml::ParseBytes(c.bytes, &error), nullptr);
        // Both a code and a readable reason are required, because callers show the reason to
        // explain why nothing was loaded.
        EXPECT_NE(error.code, 0);
        EXPECT_FALSE(error.reason.empty());
        WriteBytes(root / "bad.xml", c.bytes);
        EXPECT_EQ(platform::xml::LoadFile(Path("bad.xml"), &error), nullptr);
        TiXmlDocument doc;
        EXPECT_FALSE(platform::xml::LoadTiXml(doc, Path("bad.xml")));
    }
}

TEST_F(XmlTest, MarkupioWritesAFullEndTagForAnEmptyElementOnlyWhenAsked) {
    // Elements without children: one ended in full, one plainly; the short
    // form stays the default.
    const struct {
        bool fullEndTags;
        const char* full;  // the element ended with WriteFullEndElement
        const char* plain; // the one ended with WriteEndElement
    } rows[] = {{false, "<full a=\"1\" />", "<plain />"}, {true, "<full a=\"1\"></full>", "<plain />"}};
    for (const auto& row : rows) {
        {
            // The writer sits in a block of its own, so it is closed and destroyed before the file
            // is read back.
            XmlWriter w(Path("ends.xml").c_str());
            w.SetIndent(1);
            w.SetFullEndTags(row.fullEndTags);
            w.WriteStartDocument();
            w.WriteStartElement(L"root");
            w.WriteStartElement(L"full");
            w.WriteAttribute(L"a", L"1");
            // Ends the element in the short form unless full end tags were switched on.
            // WriteEndElement, used for the other element, gives the short form in both rows.
            w.WriteFullEndElement();
            w.WriteStartElement(L"plain");
            w.WriteEndElement();
            w.WriteEndDocument();
            w.Close();
        }
        const std::string bytes = ReadBytes(root / "ends.xml");
        EXPECT_NE(bytes.find(row.full), std::string::npos) << bytes;
        EXPECT_NE(bytes.find(row.plain), std::string::npos) << bytes;
        // Read back the same either way: a start, then its end.
        XmlReader r(Path("ends.xml").c_str());
        std::vector<std::wstring> seen;
        // The declaration is skipped, so the list holds just the elements. In it type 1 is a start
        // and 15 an end.
        while (r.Read())
            if (r.NodeType() != XmlNodeType_XmlDeclaration) seen.push_back(std::to_wstring(r.NodeType()) + L":" + r.Name().str());
        // Even an element written as <plain /> gives a start and an end here, so a consumer can
        // count depth without asking whether an element was empty.
        EXPECT_EQ(seen, (std::vector<std::wstring>{L"1:root", L"1:full", L"15:full", L"1:plain", L"15:plain", L"15:root"}));
    }
}

TEST_F(XmlTest, MarkupioWritesAndReadsNodeByNode) {
    {
        XmlWriter w(Path("groups.xml").c_str());
        w.SetIndent(1);
        w.SetIndentation(4);
        w.WriteStartDocument(1);
        w.WriteStartElement(L"CustomStyle");
        w.WriteStartElement(L"Style");
        w.WriteAttribute(L"DisplayName", L"组件组一");
        w.WriteAttribute(L"Note", L"");
        w.WriteStartElement(L"Slope", L"");
        w.WriteAttribute(L"Name", L"边坡");
        w.WriteAttribute(L"H", L"1.5");
        // Ends Slope, the innermost open element. The two calls after it end Style and
        // CustomStyle, so the order of the end calls alone decides what is closed.
        w.WriteEndElement();
        w.WriteFullEndElement();
        w.WriteEndElement();
        w.WriteEndDocument();
        w.Flush();
        w.Close();
    }
    XmlReader r(Path("groups.xml").c_str());
    std::vector<std::wstring> seen;
    while (r.Read()) {
        // Builds type, name and attribute count. Elements with attributes also get the first value
        // and the result for a name that is missing, which is empty and leaves a colon at the end,
        // as in "1:Style:2:组件组一:".
        std::wstring line = std::to_wstring(r.NodeType()) + L":" + r.Name().str() + L":" +
                            std::to_wstring(r.AttributeCount());
        if (r.AttributeCount())
            line += L":" + r.GetAttributeAt(0).str() + L":" + r.GetAttribute(L"Missing").str();
        seen.push_back(line);
    }
    // The declaration comes as the first node, type 17, with no attributes counted. The blanks
    // used for indentation do not appear as nodes.
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"17:xml:0", L"1:CustomStyle:0", L"1:Style:2:组件组一:",
                                               L"1:Slope:2:边坡:", L"15:Slope:0", L"15:Style:0",
                                               L"15:CustomStyle:0"}));
    // Reading on after the end keeps giving false and does not start over or raise an error.
    EXPECT_FALSE(r.Read());
    r.Close();

    WriteBytes(root / "bad.xml", "<a><b></a>");
    XmlReader bad(Path("bad.xml").c_str());
    // The exception is thrown as a pointer, so the handler has to dispose of it with Delete.
    // Without a throw, the line after the loop reports a failure.
    try {
        while (bad.Read()) {
        }
        ADD_FAILURE();
    } catch (CXmlException* e) {
        wchar_t msg[256];
        EXPECT_TRUE(e->GetErrorMessage(msg, 256));
        // The message names the file, which a user needs when many files are read in a row.
        EXPECT_NE(std::wstring(msg).find(L"bad.xml"), std::wstring::npos);
        e->Delete();
    }
    XmlWriter w(Path("x.xml").c_str());
    // Each misuse has its own try block, so the exception of the first does not keep the second
    // from being tested.
    for (int step = 0; step < 2; ++step) {
        try {
            if (step == 0) w.WriteAttribute(L"a", L"b"); // no element open
            if (step == 1) w.WriteEndElement();          // nothing to end
            ADD_FAILURE() << step;
        } catch (CXmlException* e) {
            e->Delete();
        }
    }
    // The two refused calls leave the writer usable: it can still start an element and be closed,
    // even though that element was not ended explicitly.
    w.WriteStartElement(L"only");
    w.Close();
    EXPECT_TRUE(fs::exists(root / "x.xml"));
}

// The nodes a reader gives for a file, "type:name:attributes", and whether
// the read ended with an error.
static std::vector<std::wstring> MarkupNodes(const std::wstring& path, bool& failed) {
    std::vector<std::wstring> seen;
    // Cleared here, so the caller's variable holds the result of this file and not of an earlier
    // one.
    failed = false;
    XmlReader r(path.c_str());
    try {
        while (r.Read()) {
            std::wstring line = std::to_wstring(r.NodeType()) + L":" + r.Name().str();
            // The values of the attributes are appended in order, so <s a="1" b="2"/> gives
            // "1:s:1:2". Ends carry no values and stay "15:s".
            for (int i = 0; i < r.AttributeCount(); ++i)
                line += L":" + r.GetAttributeAt(i).str();
            seen.push_back(line);
        }
    } catch (CXmlException* e) {
        failed = true;
        e->Delete();
    }
    // Holds after a normal end and after an error alike: a further Read gives false and does not
    // throw a second time.
    EXPECT_FALSE(r.Read()); // ended for good
    return seen;
}

TEST_F(XmlTest, MarkupioReadsADamagedFileUpToTheDamageThenFails) {
    // Nodes completed before the damage are delivered, but a tag that is cut off gives none. In
    // the second row the first record arrives as "1:s:1:2" and "15:s", while the half-written s
    // after it is missing. An external entity is refused before the first node, so its list is
    // empty.
    const struct {
        const char* name;
        const char* bytes;
        bool failed;
        std::vector<std::wstring> nodes;
    } cases[] = {
        {"empty elements end", "<r><s a=\"1\"/><s a=\"2\"></s></r>", false,
         {L"1:r", L"1:s:1", L"15:s", L"1:s:2", L"15:s", L"15:r"}},
        {"truncated in the second record", "<r><s a=\"1\" b=\"2\"/><s a=\"3\" b=\"",
         true, {L"1:r", L"1:s:1:2", L"15:s"}},
        {"truncated inside a nested record", "<r><g n=\"x\"><s a=\"1\"/></g><g n=\"y\"><s a=\"2\"/><s", true,
         {L"1:r", L"1:g:x", L"1:s:1", L"15:s", L"15:g", L"1:g:y", L"1:s:2", L"15:s"}},
        {"unmatched end", "<r><s a=\"1\"/><t></r>", true, {L"1:r", L"1:s:1", L"15:s"}},
        {"document type with an external entity",
         "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><r a=\"&x;\"/>", true, {}},
        {"nothing read", "<r", true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(root / "damaged.xml", c.bytes);
        bool failed = false;
        // The call has to come before the check of the flag, since it is the call that sets it.
        EXPECT_EQ(MarkupNodes(Path("damaged.xml"), failed), c.nodes);
        EXPECT_EQ(failed, c.failed);
    }
}

TEST_F(XmlTest, PropertyExchangeRoundTrip) {
    // The values sit at the edges of their types: -3000000000 does not fit 32 bits, 0xFFFFFFFF
    // must not turn into -1, and 0.1 + 0.2 differs from 0.3 only in its last digits. The name
    // holds quotes, which have to be escaped in an attribute.
    struct Values {
        CString name = L"表格 \"一\"";
        int rows = 12;
        long big = -3000000000L;
        DWORD color = 0xFFFFFFFFu;
        double height = 0.1 + 0.2;
        float scale = 1.25f;
        BOOL off = TRUE;
        bool merge = false;
        POINT pos{-5, 7};
        RECT rect{1, 2, 30, 40};
    } in, out;
    // The receiving copy starts with values unlike the expected ones, booleans included, so a
    // field that is not read stays visibly wrong.
    out.name = L"";
    out.rows = 0;
    out.big = 0;
    out.color = 0;
    out.height = 0;
    out.scale = 0;
    out.off = FALSE;
    out.merge = true;
    out.pos = {0, 0};
    out.rect = {0, 0, 0, 0};
    // One function serves both directions; the exchange it is given decides whether the values are
    // written or read. Most calls pass no default, so a key that is missing on loading would leave
    // the field as it is.
    auto exchange = [](CXTPPropExchange* px, Values& v) {
        PX_String(px, L"Name", v.name);
        PX_Int(px, L"Rows", v.rows);
        PX_Long(px, L"Big", v.big);
        PX_DWord(px, L"Color", v.color);
        PX_Double(px, L"RowHeight", v.height);
        PX_Float(px, L"Scale", v.scale);
        PX_Bool(px, L"Off", v.off);
        PX_Bool(px, L"MergeCol", v.merge);
        PX_Point(px, L"Pos", v.pos, POINT{0, 0});
        PX_Rect(px, L"Rect", v.rect, RECT{0, 0, 0, 0});
    };
    const wchar_t* setPath = L"Group[@Name=\"表格\"]/Styles[@Name=\"表格样式\"]";
    {
        CXTPPropExchangeXMLNode px(FALSE, nullptr, L"StyleLibrary");
        ASSERT_TRUE(px.OnBeforeExchange());
        EXPECT_TRUE(px.IsStoring());
        // Set before the sections are taken. The sections below are not switched themselves, yet
        // their keys become attributes, so the mode passes down from here.
        px.SetCompactMode(TRUE);
        // Neither Group nor Styles exists yet. Taking the section creates both, with the Name
        // attributes that the predicates give.
        CXTPPropExchangeSection set(px.GetSection(setPath));
        CXTPPropExchangeEnumeratorPtr styles(set->GetEnumerator(L"Style"));
        // When storing, the count says how many elements will be added, and the position turns
        // null after that many calls of GetNext.
        POSITION pos = styles->GetPosition(2);
        int n = 0;
        while (pos) {
            CXTPPropExchangeSection style(styles->GetNext(pos));
            Values v = in;
            // The first style keeps 12 rows and the second gets 13, so the order of the elements
            // can be checked after loading.
            v.rows += n++;
            exchange(&style, v);
            // The section holder overloads the address operator to give the exchange it holds, so
            // this is a cast of that pointer and not of the holder's address.
            CXTPPropExchangeXMLNode* node = static_cast<CXTPPropExchangeXMLNode*>(&style);
            // The switch affects what is written from here on. The keys already exchanged stay
            // attributes, and TableDist becomes a child element.
            node->SetCompactMode(FALSE);
            int child = 5;
            PX_Int(&style, L"TableDist", child);
        }
        EXPECT_EQ(n, 2);
        ASSERT_TRUE(px.SaveToFile(Path("lib.xml").c_str()));
    }
    // The file's shape: attributes in compact mode, child elements otherwise.
    IXMLDOMDocumentPtr doc("Msxml2.DOMDocument");
    ASSERT_EQ(doc->load(Path("lib.xml").c_str()), VARIANT_TRUE);
    // Read through the DOM, independently of the exchange, so an error made alike in writing and
    // in reading would still be seen.
    EXPECT_EQ(Texts(doc, L"/StyleLibrary/Group[@Name='表格']/Styles[@Name='表格样式']/Style/@Rows"),
              L"12|13");
    EXPECT_EQ(Texts(doc, L"//Style[1]/TableDist"), L"5");
    EXPECT_EQ(Texts(doc, L"//Style[1]/@Color"), L"4294967295");
    EXPECT_EQ(Texts(doc, L"//Style[1]/@Pos"), L"-5,7");

    CXTPPropExchangeXMLNode px(TRUE, nullptr, L"StyleLibrary");
    ASSERT_TRUE(px.LoadFromFile(Path("lib.xml").c_str()));
    ASSERT_TRUE(px.OnBeforeExchange());
    px.SetCompactMode(TRUE);
    EXPECT_TRUE(px.IsSectionExists(setPath));
    EXPECT_FALSE(px.IsSectionExists(L"Group[@Name=\"其它\"]"));
    CXTPPropExchangeSection set(px.GetSection(setPath));
    CXTPPropExchangeEnumeratorPtr styles(set->GetEnumerator(L"Style"));
    POSITION pos = styles->GetPosition();
    ASSERT_TRUE(pos);
    // GetNext returns the current element and moves the position on. The holder deletes the
    // section object at the end of the test, and the element stays in the tree.
    CXTPPropExchangeSection style(styles->GetNext(pos));
    exchange(&style, out);
    EXPECT_EQ(out.name, in.name);
    EXPECT_EQ(out.rows, 12);
    EXPECT_EQ(out.big, in.big);
    EXPECT_EQ(out.color, in.color);
    EXPECT_EQ(out.height, in.height); // exactly
    EXPECT_EQ(out.scale, in.scale);
    EXPECT_EQ(out.off, TRUE);
    EXPECT_EQ(out.merge, false);
    EXPECT_EQ(out.pos.x, -5);
    EXPECT_EQ(out.rect.bottom, 40);
    int dist = 0;
    EXPECT_TRUE(PX_Int(&style, L"TableDist", dist)); // a child element is found in compact mode too
    EXPECT_EQ(dist, 5);
    // Missing keys: the default when given, else untouched and FALSE.
    int missing = 77;
    EXPECT_FALSE(PX_Int(&style, L"Nope", missing));
    EXPECT_EQ(missing, 77);
    EXPECT_TRUE(PX_Int(&style, L"Nope", missing, 9));
    EXPECT_EQ(missing, 9);
    // Two styles were stored and one was taken, so the position must still be set here and turn
    // null after the next one.
    ASSERT_TRUE(pos);
    CXTPPropExchangeSection second(styles->GetNext(pos));
    EXPECT_FALSE(pos);
    int rows = 0;
    PX_Int(&second, L"Rows", rows);
    EXPECT_EQ(rows, 13);
    // A section missing when loading reads nothing.
    CXTPPropExchangeSection none(px.GetSection(L"Nothing/Here"));
    CString s = L"keep";
    EXPECT_FALSE(PX_String(&none, L"Name", s));
    EXPECT_EQ(s, L"keep");
    // The wrong root is refused.
    CXTPPropExchangeXMLNode other(TRUE, nullptr, L"BorderManager");
    // The file itself is well formed, so loading succeeds. It is OnBeforeExchange that compares
    // the root's name, which is why its result must be checked too.
    ASSERT_TRUE(other.LoadFromFile(Path("lib.xml").c_str()));
    EXPECT_FALSE(other.OnBeforeExchange());
}

TEST_F(XmlTest, PropertyExchangeReadsAndWritesAnElementsOwnText) {
    CXTPPropExchangeXMLNode px(TRUE, nullptr, L"DatabaseTemplate");
    ASSERT_TRUE(px.LoadFromString(L"<DatabaseTemplate><Var Name=\"Precision\"> 4 </Var><Var Name=\"Empty\"/>"
                                  L"</DatabaseTemplate>"));
    ASSERT_TRUE(px.OnBeforeExchange());
    px.SetCompactMode(TRUE);
    CXTPPropExchangeEnumeratorPtr vars(px.GetEnumerator(L"Var"));
    POSITION pos = vars->GetPosition();
    std::vector<std::pair<CString, int>> read;
    while (pos) {
        CXTPPropExchangeSection var(vars->GetNext(pos));
        // The starting values differ from what the file can give, so an exchange that left them
        // alone would be noticed.
        CString name, text = L"unread";
        int value = -1;
        PX_String(&var, L"Name", name);
        // The text of an existing element counts as present even when it is empty, so the second
        // Var gives TRUE and replaces "unread" by an empty string.
        EXPECT_TRUE(PX_String(&var, nullptr, text));
        PX_Int(&var, nullptr, value, 3);
        read.emplace_back(name + L"=" + text, value);
    }
    ASSERT_EQ(read.size(), 2u);
    // The string keeps the blanks around the 4, while the integer read from the same text ignores
    // them.
    EXPECT_EQ(read[0].first, L"Precision= 4 ");
    EXPECT_EQ(read[0].second, 4);
    EXPECT_EQ(read[1].first, L"Empty=");

    CXTPPropExchangeXMLNode out(FALSE, nullptr, L"DatabaseTemplate");
    ASSERT_TRUE(out.OnBeforeExchange());
    out.SetCompactMode(TRUE);
    // Var does not exist yet, and taking it as a section while storing creates it under the root.
    CXTPPropExchangeSection var(out.GetSection(L"Var"));
    CString name = L"TextHeight", value = L"2.5";
    PX_String(&var, L"Name", name);
    // Compact mode would make a named key an attribute. A null key has no name to use, so the
    // value becomes the element's text in this mode too.
    PX_String(&var, nullptr, value);
    EXPECT_NE(out.GetXML(FALSE).Find(L"<Var Name=\"TextHeight\">2.5</Var>"), -1)
        << out.GetXML(FALSE).GetString();
}

TEST_F(XmlTest, PropertyExchangeUpdatesAnExistingFileInItsEncoding) {
    std::wstring text =
        L"<?xml version=\"1.0\" encoding=\"GB2312\"?><ProjectSet><RoadSet StakeCode=\"K1\" tjd=\"a.tjd\"/>"
        L"</ProjectSet>";
    WriteBytes(root / "AutoUpdate_stk.xml", platform::FromWide(text, 936));
    // A storing exchange may load a file first. The later OnBeforeExchange then finds a document
    // with the right root and keeps it, so what is already in the file survives the update.
    CXTPPropExchangeXMLNode px(FALSE, nullptr, L"ProjectSet");
    ASSERT_TRUE(px.LoadFromFile(Path("AutoUpdate_stk.xml").c_str()));
    ASSERT_TRUE(px.OnBeforeExchange());
    px.SetCompactMode(TRUE);
    {
        // The predicate matches the existing element, so the new key is added to it after its own
        // attributes, and tjd stays as it was.
        CXTPPropExchangeSection road(px.GetSection(L"RoadSet[@StakeCode=\"K1\"]"));
        CString v = L"道路.sl";
        PX_String(&road, L"sl", v);
    }
    {
        // No element has this StakeCode, so a second RoadSet is created and given the attribute
        // that the predicate names.
        CXTPPropExchangeSection road(px.GetSection(L"RoadSet[@StakeCode=\"匝道\"]"));
        CString v = L"b.tjd";
        PX_String(&road, L"tjd", v);
    }
    ASSERT_TRUE(px.SaveToFile(Path("AutoUpdate_stk.xml").c_str()));
    // Decoding with code page 936 shows that the new Chinese values were written in the file's own
    // encoding, not in UTF-8.
    std::wstring back = platform::ToWide(ReadBytes(root / "AutoUpdate_stk.xml"), 936);
    EXPECT_NE(back.find(L"encoding=\"GB2312\""), std::wstring::npos);
    EXPECT_NE(back.find(L"<RoadSet StakeCode=\"K1\" tjd=\"a.tjd\" sl=\"道路.sl\" />"), std::wstring::npos);
    EXPECT_NE(back.find(L"<RoadSet StakeCode=\"匝道\" tjd=\"b.tjd\" />"), std::wstring::npos);
    // Emptying a section.
    CXTPPropExchangeSection road(px.GetSection(L"RoadSet[@StakeCode=\"K1\"]"));
    // Checked in the tree through GetXML; the file on disk still has the state of the save above.
    road->EmptySection();
    EXPECT_EQ(px.GetXML(FALSE).Find(L"a.tjd"), -1);
}

TEST_F(XmlTest, TinyXmlOnWindowsPaths) {
    // The variable maps drive E to the test's folder, so it must be set before the first Windows
    // path is resolved.
    setenv("SUITE_DRIVE_E", root.c_str(), 1);
    std::string gbk = platform::FromWide(
        L"<?xml version=\"1.0\" encoding=\"GB2312\" ?>\n<设置>\n    <名称>旧路改建</名称>\n</设置>\n", 936);
    WriteBytes(root / "set.xml", gbk);
    TiXmlDocument doc;
    ASSERT_TRUE(platform::xml::LoadTiXml(doc, L"E:\\SET.xml")); // names match without regard to case
    // The text pointer belongs to the document, so it has to be used before the document is loaded
    // again further down.
    const char* text = doc.RootElement()->FirstChildElement()->GetText();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(CString(text), L"旧路改建"); // the bytes are in the ANSI code page
    ASSERT_TRUE(platform::xml::SaveTiXml(doc, L"E:\\copy.xml"));
    // Equal bytes mean that the helper neither converted the encoding nor changed the layout on
    // the way through TinyXML.
    EXPECT_EQ(ReadBytes(root / "copy.xml"), gbk);
    EXPECT_FALSE(platform::xml::LoadTiXml(doc, L"E:\\missing.xml"));
    // Unlike the DOM's save, this helper reports a folder that does not exist by its return value.
    EXPECT_FALSE(platform::xml::SaveTiXml(doc, L"E:\\no\\folder\\x.xml"));
    // The environment belongs to the whole process, so the mapping is taken away again for the
    // tests that run afterwards.
    unsetenv("SUITE_DRIVE_E");
}

TEST_F(XmlTest, TinyXmlIsUsableDirectly) {
    TiXmlDocument doc;
    doc.Parse("<Settings><Url>http://x/</Url><Retry>3</Retry></Settings>");
    ASSERT_FALSE(doc.Error());
    // Asking by name skips Url, the first child, and goes straight to Retry.
    TiXmlElement* retry = doc.RootElement()->FirstChildElement("Retry");
    ASSERT_NE(retry, nullptr);
    std::string text = retry->GetText();
    EXPECT_EQ(text, "3");
    std::string out;
    // This operator of TinyXML prints the document into the string, without line breaks or
    // indentation, so the element can be searched for as one piece.
    out << doc;
    EXPECT_NE(out.find("<Url>http://x/</Url>"), std::string::npos);
}

} // namespace
