// The XML tree: parsing and printing through TinyXML, encodings, files, XPath.
#include "xml/xmltree.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/xmlparse.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace platform::xml {

// ---- nodes -------------------------------------------------------------------
NodePtr Node::Make(int type, std::wstring name, std::wstring value) {
    auto n = std::make_shared<Node>();
    n->type = type;
    n->value = std::move(value);
    // Text, CDATA, comment and document nodes get their fixed DOM name and ignore the name passed
    // in, so callers may pass {} for it.
    switch (type) {
    case kText:
        n->name = L"#text";
        break;
    case kCData:
        n->name = L"#cdata-section";
        break;
    case kComment:
        n->name = L"#comment";
        break;
    case kDocument:
        n->name = L"#document";
        break;
    default:
        n->name = std::move(name);
        break;
    }
    return n;
}

void Node::Append(const NodePtr& child) {
    Insert(child, nullptr);
}

// Puts child in front of before, or at the end when before is null or is not among the children. A
// child that already has a parent is moved, not copied, so a node sits in one list at a time.
void Node::Insert(const NodePtr& child, const Node* before) {
    if (!child || child.get() == this) return;
    // Detaching comes before the search for the position: when the child moves within this same
    // node, the removal shifts the list and would invalidate an iterator found earlier.
    if (auto old = child->Parent()) old->Remove(child.get());
    // The link upwards is weak, so parent and child do not keep each other alive; the children
    // list alone owns.
    child->parent = weak_from_this();
    auto it =
        std::find_if(children.begin(), children.end(), [&](const NodePtr& c) { return c.get() == before; });
    children.insert(before ? it : children.end(), child);
}

bool Node::Remove(const Node* child) {
    auto it =
        std::find_if(children.begin(), children.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == children.end()) return false;
    (*it)->parent.reset();
    // The parent link is reset first, while the iterator is still valid. The node itself lives on
    // if the caller holds a pointer to it.
    children.erase(it);
    return true;
}

// Climbs the parent links until a document node is met, which may be this node itself. A detached
// subtree has none and gives null.
NodePtr Node::Document() {
    NodePtr n = shared_from_this();
    while (n->type != kDocument) {
        NodePtr p = n->Parent();
        if (!p) return nullptr;
        n = p;
    }
    return n;
}

NodePtr Node::FindAttribute(std::wstring_view n) const {
    for (const auto& a : attributes)
        if (a->name == n) return a;
    return nullptr;
}

// The pointer refers into the attribute node, so it holds only while that attribute exists. Null
// means the attribute is absent, which differs from one with an empty value.
const std::wstring* Node::Attribute(std::wstring_view n) const {
    for (const auto& a : attributes)
        if (a->name == n) return &a->value;
    return nullptr;
}

void Node::SetAttribute(std::wstring_view n, std::wstring_view v) {
    for (auto& a : attributes)
        if (a->name == n) {
            // An existing attribute is changed in place, keeping its position and any pointers to
            // its node; names therefore stay unique in the list.
            a->value = v;
            return;
        }
    auto a = Make(kAttribute, std::wstring(n), std::wstring(v));
    a->parent = const_cast<Node*>(this)->weak_from_this();
    attributes.push_back(a);
}

bool Node::RemoveAttribute(std::wstring_view n) {
    auto it =
        std::find_if(attributes.begin(), attributes.end(), [&](const NodePtr& a) { return a->name == n; });
    if (it == attributes.end()) return false;
    (*it)->parent.reset();
    attributes.erase(it);
    return true;
}

// Looks at direct children only. An empty name or "*" takes every element; other names must match
// exactly, including case and any prefix.
std::vector<NodePtr> Node::Elements(std::wstring_view n) const {
    std::vector<NodePtr> out;
    for (const auto& c : children)
        if (c->type == kElement && (n.empty() || n == L"*" || c->name == n)) out.push_back(c);
    return out;
}

NodePtr Node::FirstElement(std::wstring_view n) const {
    for (const auto& c : children)
        if (c->type == kElement && (n.empty() || n == L"*" || c->name == n)) return c;
    return nullptr;
}

std::wstring Node::Text() const {
    switch (type) {
    case kAttribute:
    case kText:
    case kCData:
    case kComment:
    case kProcessingInstruction:
        return value;
    default:
        break;
    }
    std::wstring out;
    // Joins the text of the whole subtree in order and leaves out comments and processing
    // instructions: <a>x<b>y</b><!--c--></a> gives "xy".
    for (const auto& c : children)
        if (c->type == kText || c->type == kCData || c->type == kElement) out += c->Text();
    return out;
}

void Node::SetText(std::wstring_view text) {
    if (type == kAttribute || type == kText || type == kCData || type == kComment ||
        type == kProcessingInstruction) {
        value = text;
        return;
    }
    // For an element or document the new text replaces all children, elements included, while
    // attributes stay. The parent links are reset first because callers may still hold the old
    // children.
    for (auto& c : children)
        c->parent.reset();
    children.clear();
    // Empty text adds no node, so the element is left without children.
    if (!text.empty()) Append(Make(kText, {}, std::wstring(text)));
}

// The copy has no parent. Attributes are copied even when deep is false; only the children depend
// on the flag. Setting them through SetAttribute makes the new node their parent.
NodePtr Node::Clone(bool deep) const {
    auto n = Make(type, name, value);
    n->fullEnd = fullEnd;
    for (const auto& a : attributes)
        n->SetAttribute(a->name, a->value);
    if (deep)
        for (const auto& c : children)
            n->Append(c->Clone(true));
    return n;
}

// ---- encodings -------------------------------------------------------------------
namespace {

std::wstring Lower(std::wstring s) {
    for (auto& c : s)
        c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// The number (up to five digits) that ends `name` after one of `prefixes`
// (the spellings of a family of names); 0 when there is none.
UINT EncodingNumberAfter(const std::wstring& name, std::initializer_list<const wchar_t*> prefixes) {
    for (const wchar_t* prefix : prefixes) {
        const std::wstring_view p(prefix);
        // Skips names that do not start with the prefix, have nothing after it or have more than
        // five characters after it. The length limit also keeps n from overflowing.
        if (name.size() <= p.size() || name.size() - p.size() > 5 || name.compare(0, p.size(), p) != 0)
            continue;
        UINT n = 0;
        std::size_t i = p.size();
        for (; i < name.size() && name[i] >= L'0' && name[i] <= L'9'; ++i)
            n = n * 10 + static_cast<UINT>(name[i] - L'0');
        // Success needs digits up to the very end. "latin-2" fails after the prefix "latin"
        // because of the hyphen and then matches "latin-" with 2.
        if (i == name.size()) return n;
    }
    return 0;
}

// The code page of an encoding name; 65001 for UTF-8, 0 when unknown or when
// the platform's codec does not read it: the Chinese names, Big5, Shift_JIS,
// US-ASCII, the ISO 8859 parts ("ISO-8859-2", "ISO8859-2", "ISO_8859-2",
// "latin2", "l2") and the Windows code pages ("windows-1250", "cp1250",
// "ibm850").
UINT CodePageOf(std::wstring name) {
    name = Lower(name);
    // A missing encoding arrives here as an empty name and means UTF-8, the default of XML.
    if (name.empty() || name == L"utf-8" || name == L"utf8") return 65001;
    if (name == L"gb2312" || name == L"gbk" || name == L"cp936" || name == L"x-gbk" ||
        name == L"windows-936" || name == L"euc-cn")
        return 936;
    if (name == L"gb18030") return 54936;
    if (name == L"big5") return 950;
    if (name == L"shift_jis" || name == L"shift-jis") return 932;
    if (name == L"us-ascii" || name == L"ascii") return 20127;
    UINT cp = 0;
    if (const UINT part =
            EncodingNumberAfter(name, {L"iso-8859-", L"iso8859-", L"iso_8859-", L"iso8859_", L"iso_8859_"})) {
        // Part 15 is code page 28605; parts 1-9 are 28591-28599.
        cp = part == 15 ? 28605 : part >= 1 && part <= 9 ? 28590 + part : 0;
    } else if (const UINT latin = EncodingNumberAfter(name, {L"latin", L"latin-", L"l"})) {
        // The Latin alphabets of the parts the codec reads: 1-4 are parts
        // 1-4, 5 is part 9, 9 is part 15.
        cp = latin >= 1 && latin <= 4 ? 28590 + latin : latin == 5 ? 28599 : latin == 9 ? 28605 : 0;
    } else if (const UINT windows = EncodingNumberAfter(name, {L"windows-", L"cp", L"x-cp", L"ibm"})) {
        // Only these numbers are accepted from the Windows families, so "cp1250" gives 1250 while
        // "cp1249" gives 0.
        const bool windowsPage = windows == 437 || windows == 850 || windows == 874 || windows == 932 ||
                                 windows == 949 || windows == 950 || (windows >= 1250 && windows <= 1258);
        cp = windowsPage ? windows : 0;
    }
    // The computed pages are checked against what the codec supports; the names matched directly
    // further up return without this check.
    return cp != 0 && platform::IsSupportedCodePage(cp) ? cp : 0;
}

// The encoding named by a declaration at the start of `head`.
std::wstring EncodingInDeclaration(std::string_view head) {
    // The declaration must be the very first thing in the text. An empty result stands for no
    // declaration, no encoding in it or an unclosed quote, and CodePageOf turns it into UTF-8.
    if (head.substr(0, 5) != "<?xml") return L"";
    std::size_t end = head.find("?>");
    std::string decl(head.substr(0, end == std::string_view::npos ? head.size() : end));
    std::size_t p = decl.find("encoding");
    if (p == std::string::npos) return L"";
    p = decl.find_first_of("\"'", p);
    if (p == std::string::npos) return L"";
    // The closing quote must be the same character as the opening one, so both encoding="GBK" and
    // encoding='GBK' work.
    std::size_t q = decl.find(decl[p], p + 1);
    if (q == std::string::npos) return L"";
    return platform::Utf8ToWide(decl.substr(p + 1, q - p - 1));
}

// Reads one value out of the data of an xml declaration, such as GBK for the key encoding in
// version="1.0" encoding="GBK". It gives an empty string when the key or its quotes are missing.
std::wstring ValueOfPseudoAttribute(const std::wstring& data, const wchar_t* key) {
    std::size_t p = data.find(key);
    if (p == std::wstring::npos) return L"";
    p = data.find_first_of(L"\"'", p);
    if (p == std::wstring::npos) return L"";
    std::size_t q = data.find(data[p], p + 1);
    return q == std::wstring::npos ? L"" : data.substr(p + 1, q - p - 1);
}

// Copies the children of a TinyXML node into our tree, going down recursively through elements.
// The result shares nothing with the TinyXML document, which may be destroyed afterwards.
void Convert(const TiXmlNode* from, const NodePtr& to) {
    for (const TiXmlNode* c = from->FirstChild(); c; c = c->NextSibling()) {
        switch (c->Type()) {
        case TiXmlNode::TINYXML_ELEMENT: {
            auto e = Node::Make(kElement, platform::Utf8ToWide(c->Value()));
            for (const TiXmlAttribute* a = c->ToElement()->FirstAttribute(); a; a = a->Next())
                e->SetAttribute(platform::Utf8ToWide(a->Name()), platform::Utf8ToWide(a->Value()));
            to->Append(e);
            Convert(c, e);
            break;
        }
        case TiXmlNode::TINYXML_TEXT:
            to->Append(
                Node::Make(c->ToText()->CDATA() ? kCData : kText, {}, platform::Utf8ToWide(c->Value())));
            break;
        case TiXmlNode::TINYXML_COMMENT:
            to->Append(Node::Make(kComment, {}, platform::Utf8ToWide(c->Value())));
            break;
        case TiXmlNode::TINYXML_DECLARATION: {
            const TiXmlDeclaration* d = c->ToDeclaration();
            // The declaration is stored as a processing instruction named "xml" whose data is
            // rebuilt as text. Build and DeclaredEncoding look for that name and take the values
            // out again. An empty version becomes 1.0.
            std::string data = std::string("version=\"") + (*d->Version() ? d->Version() : "1.0") + "\"";
            if (*d->Encoding()) data += std::string(" encoding=\"") + d->Encoding() + "\"";
            if (*d->Standalone()) data += std::string(" standalone=\"") + d->Standalone() + "\"";
            to->Append(Node::Make(kProcessingInstruction, L"xml", platform::Utf8ToWide(data)));
            break;
        }
        case TiXmlNode::TINYXML_UNKNOWN: {
            // "<?target data?>" or "<!DOCTYPE …>": processing instructions are kept.
            std::wstring v = platform::Utf8ToWide(c->Value());
            // TinyXML holds such a node without its angle brackets, so "?pi a b?" gives target
            // "pi" and data "a b". Anything without the question marks, such as a DOCTYPE, is
            // dropped from the tree.
            if (v.size() >= 2 && v.front() == L'?' && v.back() == L'?') {
                v = v.substr(1, v.size() - 2);
                std::size_t sp = v.find_first_of(L" \t\r\n");
                std::wstring target = v.substr(0, sp);
                std::wstring data = sp == std::wstring::npos ? L"" : v.substr(sp + 1);
                to->Append(Node::Make(kProcessingInstruction, target, data));
            }
            break;
        }
        default:
            break;
        }
    }
}

NodePtr ParseUtf8(const std::string& utf8, ParseError* error, bool preserveWhiteSpace) {
    TiXmlDocument doc;
    platform::XmlParse result =
        platform::ParseXml(utf8, doc, platform::XmlEncoding::utf8, false, preserveWhiteSpace);
    ParseError err;
    if (result == platform::XmlParse::malformed) {
        // A nonzero code is what marks failure below, so a malformed document without an error id
        // still gets 1.
        err.code = doc.ErrorId() ? doc.ErrorId() : 1;
        err.reason = platform::Utf8ToWide(doc.ErrorDesc() ? doc.ErrorDesc() : "XML 格式错误");
        err.line = doc.ErrorRow();
        err.column = doc.ErrorCol();
    } else if (result == platform::XmlParse::noRoot) {
        err.code = TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY;
        err.reason = L"文档没有根元素。";
    } else if (result != platform::XmlParse::ok) {
        err.code = TiXmlBase::TIXML_ERROR;
        err.reason = std::wstring(platform::XmlParseText(result)) + L"。";
    }
    if (err.code) {
        // The parser's own stop (a refusal of ParseXml sets the plain error).
        if (result == platform::XmlParse::malformed && doc.ErrorId() != TiXmlBase::TIXML_ERROR &&
            doc.FirstChild()) {
            // For a syntax error the nodes read before the stop are handed over in partial, while
            // the function itself still returns null.
            err.partial = Node::Make(kDocument);
            Convert(&doc, err.partial);
        }
        if (error) *error = err;
        return nullptr;
    }
    auto root = Node::Make(kDocument);
    Convert(&doc, root);
    // A success overwrites whatever the caller's error object held before, so it can be reused
    // between parses.
    if (error) *error = ParseError{};
    return root;
}

} // namespace

NodePtr ParseText(std::wstring_view text, ParseError* error, bool preserveWhiteSpace) {
    return ParseUtf8(platform::WideToUtf8(text), error, preserveWhiteSpace);
}

NodePtr ParseBytes(std::string_view bytes, ParseError* error, bool preserveWhiteSpace) {
    std::string utf8;
    // A byte order mark decides the encoding before any declaration is looked at. The marks are
    // cut off so that the parser sees the text from its first character.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF) {
        utf8 = std::string(bytes.substr(3));
    } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
               static_cast<unsigned char>(bytes[1]) == 0xFE) {
        utf8 = platform::WideToUtf8(platform::Utf16LEToWide(bytes.data() + 2, bytes.size() - 2));
    } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
               static_cast<unsigned char>(bytes[1]) == 0xFF) {
        std::string swapped(bytes.substr(2));
        // Big-endian input is turned into little-endian by swapping each pair of bytes, after
        // which the same converter serves both. The bound i + 1 keeps a last odd byte from being
        // paired with something past the end.
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        utf8 = platform::WideToUtf8(platform::Utf16LEToWide(swapped.data(), swapped.size()));
    } else {
        // Only the first 256 bytes are searched for the declaration. The name can be read before
        // decoding because the declaration is plain ASCII in the encodings handled here.
        std::wstring enc = EncodingInDeclaration(bytes.substr(0, 256));
        UINT cp = CodePageOf(enc);
        // An unknown name is an error and is not guessed at. That includes "utf-16" without a byte
        // order mark, as CodePageOf does not list it.
        if (!cp) {
            if (error) *error = ParseError{1, L"不支持的编码 \"" + enc + L"\"。", 1, 1, {}, {}};
            return nullptr;
        }
        utf8 = cp == 65001 ? std::string(bytes) : platform::WideToUtf8(platform::ToWide(bytes, cp));
    }
    return ParseUtf8(utf8, error, preserveWhiteSpace);
}

NodePtr LoadFile(std::wstring_view windowsPath, ParseError* error, bool preserveWhiteSpace) {
    std::string path = platform::MapPath(windowsPath);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = ParseError{2, L"系统找不到指定的文件。", 0, 0, std::wstring(windowsPath), {}};
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    NodePtr doc = ParseBytes(ss.str(), error, preserveWhiteSpace);
    // Set after parsing because ParseUtf8 replaces the whole error object, which would wipe an
    // earlier url. It is filled in on success too.
    if (error) error->url = windowsPath;
    return doc;
}

// ---- printing ---------------------------------------------------------------------
namespace {

// The reverse of Convert: builds TinyXML nodes from our children. LinkEndChild hands each new node
// to its TinyXML parent, which deletes it, so nothing is freed here.
void Build(const Node& from, TiXmlNode* to) {
    for (const auto& c : from.children) {
        switch (c->type) {
        case kElement: {
            auto* e = new TiXmlElement(platform::WideToUtf8(c->name).c_str());
            for (const auto& a : c->attributes)
                e->SetAttribute(platform::WideToUtf8(a->name).c_str(),
                                platform::WideToUtf8(a->value).c_str());
            to->LinkEndChild(e);
            // The children come before the fullEnd check, since that check asks whether the
            // element ended up empty in what will be printed.
            Build(*c, e);
            // An empty text child makes the printer write the end tag.
            if (c->fullEnd && e->NoChildren()) e->LinkEndChild(new TiXmlText(""));
            break;
        }
        case kText:
        case kCData: {
            // An empty text node writes nothing and reads back as no node:
            // left out, so that what is written reads back the same.
            if (c->type == kText && c->value.empty()) break;
            auto* t = new TiXmlText(platform::WideToUtf8(c->value).c_str());
            t->SetCDATA(c->type == kCData);
            to->LinkEndChild(t);
            break;
        }
        case kComment: {
            auto* m = new TiXmlComment();
            m->SetValue(platform::WideToUtf8(c->value).c_str());
            to->LinkEndChild(m);
            break;
        }
        case kProcessingInstruction:
            if (c->name == L"xml") {
                // The three values are taken out of the data text again. One that is missing
                // becomes an empty string.
                to->LinkEndChild(new TiXmlDeclaration(
                    platform::WideToUtf8(ValueOfPseudoAttribute(c->value, L"version")).c_str(),
                    platform::WideToUtf8(ValueOfPseudoAttribute(c->value, L"encoding")).c_str(),
                    platform::WideToUtf8(ValueOfPseudoAttribute(c->value, L"standalone")).c_str()));
            } else {
                auto* u = new TiXmlUnknown();
                // The question marks are put back because TinyXML adds only the angle brackets:
                // name "pi" and value "a b" are printed as <?pi a b?>.
                u->SetValue(("?" + platform::WideToUtf8(c->name) + (c->value.empty() ? "" : " ") +
                             platform::WideToUtf8(c->value) + "?")
                                .c_str());
                to->LinkEndChild(u);
            }
            break;
        default:
            break;
        }
    }
}

std::string PrintUtf8(const Node& node, bool indent) {
    TiXmlDocument doc;
    if (node.type == kDocument) {
        Build(node, &doc);
    } else {
        // A single node is printed through a temporary document. It is pushed straight into the
        // list, not with Append, because Append would take it away from its real parent.
        // shared_from_this needs the node to be owned by a shared_ptr.
        auto holder = Node::Make(kDocument);
        holder->children.push_back(std::const_pointer_cast<Node>(node.shared_from_this()));
        Build(*holder, &doc);
        holder->children.clear();
    }
    TiXmlPrinter printer;
    printer.SetIndent(indent ? "    " : "");
    printer.SetLineBreak(indent ? "\n" : "");
    doc.Accept(&printer);
    return printer.Str();
}

} // namespace

std::wstring ToText(const Node& node, bool indent) {
    // Attributes and text nodes are returned as they are held, without passing through the
    // printer; the other types are printed as markup.
    if (node.type == kAttribute) return node.name + L"=\"" + node.value + L"\"";
    if (node.type == kText) return node.value;
    std::wstring s = platform::Utf8ToWide(PrintUtf8(node, indent));
    if (!indent) return s;
    // The indented form ends with a line break from the printer, which is cut off here; the form
    // without indent is returned untouched.
    while (!s.empty() && (s.back() == L'\n' || s.back() == L'\r'))
        s.pop_back();
    return s;
}

// Looks only at the document's direct children and answers from the first xml declaration. An
// empty string means no declaration or no encoding in it.
std::wstring DeclaredEncoding(const Node& document) {
    for (const auto& c : document.children)
        if (c->type == kProcessingInstruction && c->name == L"xml")
            return ValueOfPseudoAttribute(c->value, L"encoding");
    return L"";
}

namespace {

bool IsUtf16Name(std::wstring name) {
    name = Lower(name);
    return name == L"utf-16" || name == L"utf-16le" || name == L"ucs-2" || name == L"unicode";
}

// Where a character reference may stand in for a character: in text and in
// attribute values. Names, comments, CDATA sections and processing
// instructions take no references. `xml` is what PrintUtf8 made, so its
// markup is well formed.
std::vector<bool> ReferenceAllowed(const std::wstring& xml) {
    // One flag for each character of xml, at the same index. In <a b="é">é<!--é--></a> the first
    // two é are allowed and the one in the comment is not. Markup characters keep false.
    std::vector<bool> allowed(xml.size(), false);
    enum { Text, Tag, Quoted, Comment, CData, Other } state = Text;
    wchar_t quote = 0;
    auto at = [&](std::size_t i, const wchar_t* s) { return xml.compare(i, std::wcslen(s), s) == 0; };
    for (std::size_t i = 0; i < xml.size(); ++i) {
        wchar_t c = xml[i];
        switch (state) {
        case Text:
            if (c == L'<') {
                // The longer openings are tested first, since "<!--" and "<![CDATA[" would also
                // match the plain "<!".
                state = at(i, L"<!--") ? Comment : at(i, L"<![CDATA[") ? CData : (at(i, L"<?") || at(i, L"<!")) ? Other : Tag;
            } else {
                allowed[i] = true;
            }
            break;
        case Tag:
            if (c == L'"' || c == L'\'') {
                // The quote character is remembered, so the other kind of quote, or a ">", inside
                // the value does not end it.
                quote = c;
                state = Quoted;
            } else if (c == L'>') {
                state = Text;
            }
            break;
        case Quoted:
            if (c == quote)
                state = Tag;
            else
                allowed[i] = true;
            break;
        case Comment:
            // Adding 2 here and 1 in the loop steps over all three characters of the end mark.
            if (at(i, L"-->")) i += 2, state = Text;
            break;
        case CData:
            if (at(i, L"]]>")) i += 2, state = Text;
            break;
        case Other:
            if (c == L'>') state = Text;
            break;
        }
    }
    return allowed;
}

// The declaration's encoding replaced by UTF-8 (the first one in the text).
std::string DeclaringUtf8(std::string utf8) {
    // Text without a declaration, or with one that names no encoding, comes back unchanged; it is
    // read as UTF-8 by default. Otherwise only the part between the quotes is replaced, so
    // encoding="GBK" becomes encoding="UTF-8".
    if (utf8.compare(0, 5, "<?xml") != 0) return utf8;
    std::size_t end = utf8.find("?>");
    std::size_t p = utf8.find("encoding", 0);
    // The comparison with end keeps the search inside the declaration: the word "encoding" later
    // in the document must not be touched.
    if (p == std::string::npos || p > end) return utf8;
    std::size_t q1 = utf8.find_first_of("\"'", p);
    if (q1 == std::string::npos || q1 > end) return utf8;
    std::size_t q2 = utf8.find(utf8[q1], q1 + 1);
    if (q2 == std::string::npos || q2 > end) return utf8;
    return utf8.replace(q1 + 1, q2 - q1 - 1, "UTF-8");
}

} // namespace

// The bytes are always in the encoding the reader will take them in: the one
// the written declaration names, read back through the same function the
// reader uses. A document declaring UTF-16 is written as UTF-16 with its byte
// order mark; one declaring an encoding the reader does not know (it came
// with a byte order mark) is written in UTF-8 with the mark; one holding a
// character its encoding lacks where no character reference can stand (a
// name, a comment) is written in UTF-8 and declares UTF-8.
std::string ToBytes(const Node& document, bool indent) {
    std::string utf8 = PrintUtf8(document, indent);
    // Taken from the printed text with the same 256-byte limit ParseBytes uses, so that writer and
    // reader settle on the same name.
    const std::wstring declared = EncodingInDeclaration(std::string_view(utf8).substr(0, 256));
    if (IsUtf16Name(declared)) {
        std::wstring wide = platform::Utf8ToWide(utf8);
        // The little-endian mark goes first and each unit is then written low byte first, matching
        // what ParseBytes expects after FF FE.
        std::string out = "\xFF\xFE";
        for (wchar_t c : wide) {
            auto unit = [&](unsigned u) {
                out += static_cast<char>(u & 0xFF);
                out += static_cast<char>((u >> 8) & 0xFF);
            };
            unsigned long v = static_cast<unsigned long>(c);
            // Characters beyond the 16-bit range are split in two: for U+1F600, v becomes 0xF600
            // and the units are 0xD83D and 0xDE00.
            if (v >= 0x10000) {
                v -= 0x10000;
                unit(0xD800 + static_cast<unsigned>(v >> 10));
                unit(0xDC00 + static_cast<unsigned>(v & 0x3FF));
            } else {
                unit(static_cast<unsigned>(v));
            }
        }
        return out;
    }
    UINT cp = CodePageOf(declared);
    if (cp == 65001) return utf8;
    // With the mark in front the reader never consults the declared name, which it would otherwise
    // reject as unknown.
    if (cp == 0) return "\xEF\xBB\xBF" + utf8;
    // Characters the code page lacks are written as character references.
    std::wstring wide = platform::Utf8ToWide(utf8);
    std::vector<bool> allowed;
    std::string out;
    std::wstring run;
    // Characters that can be encoded are gathered in run and converted together; flush appends
    // them to out and starts a new run.
    auto flush = [&]() {
        if (!run.empty()) out += platform::FromWide(run, cp);
        run.clear();
    };
    for (std::size_t i = 0; i < wide.size(); ++i) {
        wchar_t c = wide[i];
        if (c < 0x80) {
            run += c;
            continue;
        }
        bool lost = false;
        // Each character beyond ASCII is tried by itself, since a conversion of the whole run
        // would not tell which one was lost.
        std::string one = platform::FromWide(std::wstring(1, c), cp, &lost);
        if (!lost) {
            run += c;
            continue;
        }
        // The map is built at the first lost character only, so documents that fit their code page
        // do not pay for it.
        if (allowed.empty()) allowed = ReferenceAllowed(wide);
        // What was gathered in out is given up and the whole document is written in UTF-8, because
        // one file cannot mix two encodings.
        if (!allowed[i]) return DeclaringUtf8(utf8);
        // The pending run must be written first, or the reference would land ahead of the
        // characters before it. U+20AC, where the page lacks it, becomes &#8364;.
        flush();
        out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
    }
    flush();
    return out;
}

bool SaveFile(const Node& document, std::wstring_view windowsPath, std::wstring* message) {
    std::string path = platform::MapPath(windowsPath);
    // The bytes are complete before the file is touched, so a failure while printing leaves the
    // target as it was. message is set only when writing fails.
    std::string bytes = ToBytes(document);
    if (!platform::ReplaceFileContents(path, bytes)) {
        if (message) *message = L"无法写入文件 " + std::wstring(windowsPath);
        return false;
    }
    return true;
}

// ---- XPath --------------------------------------------------------------------------
namespace {

// The result of an XPath expression. kind tells which one of the other fields is meaningful; the
// rest keep their defaults.
struct Value {
    enum Kind { Nodes, Number, String, Bool } kind = Nodes;
    std::vector<NodePtr> nodes;
    double number = 0;
    std::wstring string;
    bool boolean = false;
};

double ToNumber(const std::wstring& s) {
    std::wstring t = s;
    while (!t.empty() && std::iswspace(t.back()))
        t.pop_back();
    std::size_t i = 0;
    while (i < t.size() && std::iswspace(t[i]))
        ++i;
    // Blank text is not a number, and neither is text with something left after the number: " 12 "
    // gives 12, while "" and "12a" give NaN.
    if (i == t.size()) return NAN;
    wchar_t* end = nullptr;
    double d = std::wcstod(t.c_str() + i, &end);
    return *end ? NAN : d;
}

std::wstring StringOf(const Value& v) {
    switch (v.kind) {
    case Value::Nodes:
        // A node set counts as the text of its first node, and an empty set as the empty string.
        return v.nodes.empty() ? L"" : v.nodes.front()->Text();
    case Value::String:
        return v.string;
    case Value::Bool:
        return v.boolean ? L"true" : L"false";
    default: {
        wchar_t buf[64];
        // Whole numbers come out without a decimal point, so 3 gives "3".
        std::swprintf(buf, 64, L"%.15g", v.number);
        return buf;
    }
    }
}

bool Truth(const Value& v) {
    switch (v.kind) {
    case Value::Nodes:
        return !v.nodes.empty();
    case Value::String:
        return !v.string.empty();
    case Value::Bool:
        return v.boolean;
    default:
        // Zero and NaN are false and any other number is true. Strings and node sets are true when
        // they are not empty, so the string "false" is true.
        return v.number != 0 && !std::isnan(v.number);
    }
}

bool CompareAtoms(const std::wstring& a, const std::wstring& b, bool numeric, const std::wstring& op) {
    // Order comparisons are always numeric; = and != only when one side was a number. So "1.0" =
    // "1" is false as text, but true against the number 1. With NaN everything but != is false.
    if (numeric || (op != L"=" && op != L"!=")) {
        double x = ToNumber(a), y = ToNumber(b);
        if (op == L"=") return x == y;
        if (op == L"!=") return x != y;
        if (op == L"<") return x < y;
        if (op == L">") return x > y;
        if (op == L"<=") return x <= y;
        return x >= y;
    }
    return op == L"=" ? a == b : a != b;
}

// A node set matches if any one of its nodes does. For items a and b, both item='a' and item!='a'
// hold, and with no item neither does, because there is no pair to compare.
bool Compare(const Value& l, const Value& r, const std::wstring& op) {
    auto atoms = [](const Value& v) {
        std::vector<std::wstring> out;
        if (v.kind == Value::Nodes)
            for (const auto& n : v.nodes)
                out.push_back(n->Text());
        else
            out.push_back(StringOf(v));
        return out;
    };
    // Once either side is a boolean, the other is reduced to its truth value first, so @x =
    // not(@y) compares presence and not text.
    if (l.kind == Value::Bool || r.kind == Value::Bool) {
        bool a = Truth(l), b = Truth(r);
        return op == L"=" ? a == b : op == L"!=" ? a != b : false;
    }
    bool numeric = l.kind == Value::Number || r.kind == Value::Number;
    for (const auto& a : atoms(l))
        for (const auto& b : atoms(r))
            if (CompareAtoms(a, b, numeric, op)) return true;
    return false;
}

// Evaluates the expression while reading it, with no syntax tree in between: m_i is the read
// position, and going over a predicate for another node means setting m_i back. m_pos and m_size
// hold what position() and last() return. The object keeps only a view, so the text must outlive
// it.
class XPath {
public:
    explicit XPath(std::wstring_view text) : m_s(text) {}

    std::vector<NodePtr> SelectFrom(const NodePtr& context) {
        std::vector<NodePtr> r = Path(context);
        Space();
        // The whole text must have been used up; a union such as a | b stops at the bar and raises
        // XPathError here.
        if (m_i != m_s.size()) Fail(L"表达式在此处无法识别");
        return r;
    }

private:
    [[noreturn]] void Fail(const std::wstring& what) {
        throw XPathError{what + L": " + std::wstring(m_s) + L" (位置 " + std::to_wstring(m_i) + L")"};
    }
    void Space() {
        while (m_i < m_s.size() && std::iswspace(m_s[m_i]))
            ++m_i;
    }
    // Skips white space, then moves past tok if it comes next. Without a match only the white
    // space is consumed, so the caller can go on to try another token.
    bool Eat(std::wstring_view tok) {
        Space();
        if (m_s.substr(m_i, tok.size()) == tok) {
            m_i += tok.size();
            return true;
        }
        return false;
    }
    bool IsNameChar(wchar_t c) const {
        // Hyphen, dot and colon belong to names, so a-b is one name and a prefixed name is
        // compared as a whole. Everything from 0x80 up is accepted, which covers Chinese names.
        return std::iswalnum(c) || c == L'_' || c == L'-' || c == L'.' || c == L':' || c >= 0x80;
    }
    std::wstring Name() {
        Space();
        std::size_t start = m_i;
        while (m_i < m_s.size() && IsNameChar(m_s[m_i]))
            ++m_i;
        return std::wstring(m_s.substr(start, m_i - start));
    }

    // Compares node identity, not content, and keeps the order of first arrival.
    static void AddUnique(std::vector<NodePtr>& out, const NodePtr& n) {
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    }
    // Lists the node itself first and then everything below it, in document order. Attributes are
    // not included.
    static void Descendants(const NodePtr& n, std::vector<NodePtr>& out) {
        out.push_back(n);
        for (const auto& c : n->children)
            Descendants(c, out);
    }
    // Climbs to the topmost node, which in a detached subtree is not a document.
    static NodePtr Root(const NodePtr& n) {
        NodePtr r = n;
        while (r->Parent())
            r = r->Parent();
        return r;
    }

    // A location path from `context`.
    std::vector<NodePtr> Path(const NodePtr& context) {
        Space();
        std::vector<NodePtr> current{context};
        // "//" is tested before "/", which would otherwise match its first half. It widens the
        // starting set to the whole tree, and the step that follows picks among the children of
        // each of those nodes.
        if (Eat(L"//")) {
            std::vector<NodePtr> all;
            Descendants(Root(context), all);
            current = all;
        } else if (m_i < m_s.size() && m_s[m_i] == L'/') {
            ++m_i;
            current = {Root(context)};
            Space();
            // A lone "/" selects the root itself, so no step is read when the path ends there.
            if (m_i >= m_s.size() || m_s[m_i] == L']' || m_s[m_i] == L'|') return current;
        }
        for (;;) {
            current = Step(current);
            Space();
            if (Eat(L"//")) {
                std::vector<NodePtr> all;
                for (const auto& n : current) {
                    std::vector<NodePtr> d;
                    Descendants(n, d);
                    // Context nodes may lie inside one another, so their descendants overlap and
                    // must be merged without duplicates.
                    for (const auto& x : d)
                        AddUnique(all, x);
                }
                current = all;
            } else if (m_i < m_s.size() && m_s[m_i] == L'/') {
                ++m_i;
            } else {
                return current;
            }
        }
    }

    std::vector<NodePtr> Step(const std::vector<NodePtr>& context) {
        Space();
        if (Eat(L"..")) {
            std::vector<NodePtr> out;
            for (const auto& n : context)
                if (auto p = n->Parent()) AddUnique(out, p);
            return out;
        }
        // A dot can also begin a name here, so it counts as the current node only when no name
        // character follows. Both "." and ".." return before any predicate is read.
        if (m_i < m_s.size() && m_s[m_i] == L'.' && (m_i + 1 >= m_s.size() || !IsNameChar(m_s[m_i + 1]))) {
            ++m_i;
            return context;
        }
        bool attribute = Eat(L"@");
        std::wstring test;
        if (Eat(L"*"))
            test = L"*";
        else
            test = Name();
        if (test.empty()) Fail(L"缺少节点名");
        int kind = attribute ? kAttribute : kElement;
        // A name followed by a bracket is a node test. Kind 0 then accepts every type of child,
        // and the name is set to "*" because text and comment nodes are not chosen by name.
        if (!attribute && Eat(L"(")) {
            if (!Eat(L")")) Fail(L"缺少 )");
            if (test == L"text")
                kind = kText;
            else if (test == L"node")
                kind = 0;
            else if (test == L"comment")
                kind = kComment;
            else
                Fail(L"不支持的函数 " + test);
            test = L"*";
        }
        std::vector<NodePtr> out;
        for (const auto& n : context) {
            std::vector<NodePtr> step;
            const auto& pool = attribute ? n->attributes : n->children;
            for (const auto& c : pool) {
                // text() also accepts CDATA sections.
                bool typeOk = kind == 0 || c->type == kind || (kind == kText && c->type == kCData);
                if (typeOk && (test == L"*" || c->name == test)) step.push_back(c);
            }
            std::size_t save = m_i;
            // Predicates run on the matches of one context node at a time, so //item[1] gives the
            // first item under each parent and not just the first in the document.
            step = Predicates(step);
            // The last node leaves the position after the predicates, where reading goes on.
            if (&n != &context.back()) m_i = save; // the same predicates for every context node
            for (const auto& x : step)
                AddUnique(out, x);
        }
        if (context.empty()) {
            std::vector<NodePtr> none;
            // With no context node the loop never ran, yet the predicates must still be read past.
            Predicates(none);
        }
        return out;
    }

    std::vector<NodePtr> Predicates(std::vector<NodePtr> nodes) {
        while (Eat(L"[")) {
            std::size_t start = m_i;
            std::vector<NodePtr> kept;
            // Each bracket filters what the one before it kept, and positions are counted anew:
            // item[@x][2] is the second of the items that have x.
            std::size_t size = nodes.size();
            for (std::size_t k = 0; k < size; ++k) {
                m_i = start;
                m_pos = static_cast<double>(k + 1);
                m_size = static_cast<double>(size);
                Value v = Or(nodes[k]);
                // A number keeps the node at that position, so with three nodes [2] keeps the one
                // for which k is 1. Other results count by their truth value.
                bool keep = v.kind == Value::Number ? v.number == m_pos : Truth(v);
                if (keep) kept.push_back(nodes[k]);
            }
            if (size == 0) {
                // Parse the predicate once to find its end.
                auto dummy = Node::Make(kElement, L"_");
                // The result is thrown away. Without this the position would still be at the start
                // of the predicate and the closing bracket would not be found; it also reports
                // syntax errors when nothing matched.
                Or(dummy);
            }
            if (!Eat(L"]")) Fail(L"缺少 ]");
            nodes = kept;
        }
        return nodes;
    }

    Value Or(const NodePtr& n) {
        Value v = And(n);
        while (Keyword(L"or")) {
            // The right side is evaluated even if the left is already true, because evaluating it
            // is what moves the position past it.
            Value r = And(n);
            bool b = Truth(v) || Truth(r);
            v = Value{};
            v.kind = Value::Bool;
            v.boolean = b;
        }
        // Without an operator the value keeps its kind; a plain [2] has to stay a number to work
        // as a position.
        return v;
    }
    Value And(const NodePtr& n) {
        Value v = Cmp(n);
        // Read one level below Or, so "and" binds more tightly: a or b and c means a or (b and c).
        while (Keyword(L"and")) {
            Value r = Cmp(n);
            bool b = Truth(v) && Truth(r);
            v = Value{};
            v.kind = Value::Bool;
            v.boolean = b;
        }
        return v;
    }
    bool Keyword(const wchar_t* word) {
        Space();
        std::size_t len = std::wcslen(word);
        // The word must end here, so a name such as order is not taken for "or".
        if (m_s.substr(m_i, len) == word && (m_i + len >= m_s.size() || !IsNameChar(m_s[m_i + len]))) {
            m_i += len;
            return true;
        }
        return false;
    }
    Value Cmp(const NodePtr& n) {
        Value l = Primary(n);
        // The two-character operators come first, since "<" would also match the start of "<=".
        // One comparison is read per call; chains need brackets.
        for (const wchar_t* op : {L"!=", L"<=", L">=", L"=", L"<", L">"}) {
            if (Eat(op)) {
                Value r = Primary(n);
                Value b;
                b.kind = Value::Bool;
                b.boolean = Compare(l, r, op);
                return b;
            }
        }
        return l;
    }
    Value Primary(const NodePtr& n) {
        Space();
        Value v;
        if (m_i >= m_s.size()) Fail(L"表达式不完整");
        wchar_t c = m_s[m_i];
        if (c == L'\'' || c == L'"') {
            // Literals have no escapes and end at the next quote of the same kind, which is why
            // XPathLiteral needs concat for text holding both kinds.
            std::size_t close = m_s.find(c, m_i + 1);
            if (close == std::wstring_view::npos) Fail(L"字符串没有结束");
            v.kind = Value::String;
            v.string = std::wstring(m_s.substr(m_i + 1, close - m_i - 1));
            m_i = close + 1;
            return v;
        }
        // A minus counts as a sign only when a digit follows directly; there is no arithmetic.
        if (std::iswdigit(c) || (c == L'-' && m_i + 1 < m_s.size() && std::iswdigit(m_s[m_i + 1]))) {
            std::size_t start = m_i++;
            while (m_i < m_s.size() && (std::iswdigit(m_s[m_i]) || m_s[m_i] == L'.'))
                ++m_i;
            v.kind = Value::Number;
            v.number = std::wcstod(std::wstring(m_s.substr(start, m_i - start)).c_str(), nullptr);
            return v;
        }
        if (Eat(L"(")) {
            v = Or(n);
            if (!Eat(L")")) Fail(L"缺少 )");
            return v;
        }
        if (Keyword(L"last")) {
            if (!Eat(L"(") || !Eat(L")")) Fail(L"last() 写法不对");
            v.kind = Value::Number;
            v.number = m_size;
            return v;
        }
        if (Keyword(L"position")) {
            if (!Eat(L"(") || !Eat(L")")) Fail(L"position() 写法不对");
            v.kind = Value::Number;
            v.number = m_pos;
            return v;
        }
        if (Keyword(L"concat")) {
            if (!Eat(L"(")) Fail(L"concat() 写法不对");
            v.kind = Value::String;
            do {
                v.string += StringOf(Or(n));
            } while (Eat(L","));
            if (!Eat(L")")) Fail(L"缺少 )");
            return v;
        }
        if (Keyword(L"not")) {
            if (!Eat(L"(")) Fail(L"not() 写法不对");
            Value inner = Or(n);
            if (!Eat(L")")) Fail(L"缺少 )");
            v.kind = Value::Bool;
            v.boolean = !Truth(inner);
            return v;
        }
        // Predicates inside the nested path overwrite both values. In [b[1] and position()=2] the
        // outer position must be back before position() is read.
        double pos = m_pos, size = m_size;
        v.kind = Value::Nodes;
        v.nodes = Path(n);
        m_pos = pos;
        m_size = size;
        return v;
    }

    std::wstring_view m_s;
    std::size_t m_i = 0;
    double m_pos = 0, m_size = 0;
};

} // namespace

// Evaluates path from context and returns each node once, in document order. A null context gives
// an empty list, and an expression that cannot be read throws XPathError.
std::vector<NodePtr> Select(const NodePtr& context, std::wstring_view path) {
    if (!context) return {};
    XPath x(path);
    std::vector<NodePtr> r = x.SelectFrom(context);
    if (r.size() < 2) return r;
    // Document order.
    NodePtr root = context;
    while (root->Parent())
        root = root->Parent();
    // Steps can yield nodes out of order: for <a><a><b/></a><b/></a>, //a/b finds the outer b
    // first though it stands last. Every node is therefore numbered in one walk over the whole
    // tree, attributes after their element and before its children.
    std::unordered_map<const Node*, std::size_t> order;
    std::function<void(const NodePtr&)> walk = [&](const NodePtr& n) {
        order.emplace(n.get(), order.size());
        for (const auto& a : n->attributes)
            order.emplace(a.get(), order.size());
        for (const auto& c : n->children)
            walk(c);
    };
    walk(root);
    std::stable_sort(r.begin(), r.end(), [&](const NodePtr& x, const NodePtr& y) {
        auto ix = order.find(x.get()), iy = order.find(y.get());
        // A node the walk did not reach sorts to the end.
        std::size_t ox = ix == order.end() ? SIZE_MAX : ix->second,
                    oy = iy == order.end() ? SIZE_MAX : iy->second;
        return ox < oy;
    });
    return r;
}

// Turns any text into an XPath expression for that exact string, so values can be put into a path.
// Double quotes are preferred, and single quotes serve when the text itself has a double one.
std::wstring XPathLiteral(std::wstring_view value) {
    if (value.find(L'"') == std::wstring_view::npos) return L"\"" + std::wstring(value) + L"\"";
    if (value.find(L'\'') == std::wstring_view::npos) return L"'" + std::wstring(value) + L"'";
    // Both quote characters: join the pieces.
    std::wstring out = L"concat(";
    std::size_t start = 0;
    bool first = true;
    // Splits at the double quotes and passes each as its own '"' argument: a"b'c becomes
    // concat("a",'"',"b'c"). Empty pieces are left out, so a quote at either end adds no empty
    // argument.
    while (start <= value.size()) {
        std::size_t q = value.find(L'"', start);
        std::wstring_view piece =
            value.substr(start, q == std::wstring_view::npos ? std::wstring_view::npos : q - start);
        if (!piece.empty()) {
            out += (first ? L"" : L",") + std::wstring(L"\"") + std::wstring(piece) + L"\"";
            first = false;
        }
        if (q == std::wstring_view::npos) break;
        out += (first ? L"" : L",") + std::wstring(L"'\"'");
        first = false;
        start = q + 1;
    }
    return out + L")";
}

NodePtr SelectFirst(const NodePtr& context, std::wstring_view path) {
    // The whole path is evaluated and sorted, so the result is the first match in document order;
    // null means there was none.
    auto r = Select(context, path);
    return r.empty() ? nullptr : r.front();
}

} // namespace platform::xml
