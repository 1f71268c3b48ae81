// The module's XML documents through the platform's DOM.
#include "setupdesk/project/xmldoc.h"

#include "base/codepage.h"
#include "mfc/collections.h"
#include "xml/xmltree.h"

#include <cwchar>
#include <string>

namespace {

// Creates, searches and saves XML documents held in MSXML objects. CreateXmlDocument starts a
// document with a gb2312 declaration, and the Find and Get functions read nodes by walking the
// live DOM. SaveXmlDocument works on the node tree behind the document: it takes the code page
// from the declared encoding, looks for a character that page cannot hold, and writes the file
// only when there is none. The flag below lets CoInitialize run on the first CreateXmlDocument
// call only.
bool g_comReady = false;

// The first character of the node's tree (names, values, texts) that the
// code page cannot write; 0 when all fit.
wchar_t FirstUnwritable(const platform::xml::Node& node, UINT codePage) {
    auto check = [codePage](const std::wstring& text) -> wchar_t {
        for (wchar_t c : text) {
            if (c < 0x80) continue;
            bool lost = false;
            // Each wchar_t is converted by itself, so the very character that fails can be
            // returned and named in the error.
            platform::FromWide(std::wstring_view(&c, 1), codePage, &lost);
            if (lost) return c;
        }
        return 0;
    };
    if (wchar_t c = check(node.name)) return c;
    if (wchar_t c = check(node.value)) return c;
    for (const auto& attribute : node.attributes)
        if (wchar_t c = FirstUnwritable(*attribute, codePage)) return c;
    for (const auto& child : node.children)
        if (wchar_t c = FirstUnwritable(*child, codePage)) return c;
    return 0;
}

// The code page of the encodings the module's documents declare; 0 for
// encodings that hold every character (UTF-8, UTF-16, none).
UINT NarrowCodePage(const std::wstring& encoding) {
    const CString name(encoding.c_str());
    // Names are compared without case, so "GB2312" and "gb2312" both give 936. A name not in this
    // list falls through to 0, which makes SaveXmlDocument skip the character check.
    for (const wchar_t* gbk : {L"gb2312", L"gbk", L"cp936", L"x-gbk", L"windows-936", L"euc-cn"})
        if (name.CompareNoCase(gbk) == 0) return 936;
    return 0;
}

} // namespace

MSXML2::IXMLDOMDocumentPtr CreateXmlDocument() {
    if (!g_comReady) {
        CoInitialize(nullptr);
        g_comReady = true;
    }
    MSXML2::IXMLDOMDocumentPtr document;
    if (FAILED(document.CreateInstance(MSXML2::DOMDocument::ClassUuid()))) return nullptr;
    MSXML2::IXMLDOMProcessingInstructionPtr declaration =
        document->createProcessingInstruction(L"xml", L"version=\"1.0\" encoding=\"gb2312\"");
    document->appendChild(declaration);
    return document;
}

MSXML2::IXMLDOMNodePtr FindXmlChild(MSXML2::IXMLDOMNodePtr parent, const wchar_t* name) {
    const std::wstring wanted = name ? name : L"";
    // Looks at direct children only and compares names with case; the first match wins. A null
    // name is searched for as an empty string.
    for (MSXML2::IXMLDOMNodePtr child = parent->GetfirstChild(); child; child = child->GetnextSibling()) {
        const _bstr_t childName = child->GetnodeName();
        if (wanted == static_cast<const wchar_t*>(childName)) return child;
    }
    return nullptr;
}

// value is written only on success, so a caller's default survives a false result.
bool GetXmlAttribute(MSXML2::IXMLDOMNodePtr node, const wchar_t* name, CString& value) {
    if (!node || !name) return false;
    MSXML2::IXMLDOMNamedNodeMapPtr map = node->Getattributes();
    if (!map) return false;
    const long count = map->Getlength();
    for (long i = 0; i < count; ++i) {
        MSXML2::IXMLDOMNodePtr attribute = map->Getitem(i);
        if (!attribute) continue;
        const _bstr_t attributeName = attribute->GetnodeName();
        if (std::wstring_view(name) != static_cast<const wchar_t*>(attributeName)) continue;
        value = static_cast<const wchar_t*>(_bstr_t(attribute->GetnodeValue()));
        return true;
    }
    return false;
}

// Appends name, value, name, value, so two attributes add four strings, and what out already held
// stays. An empty attribute map still gives true; false means no node or no map.
bool GetXmlAttributes(MSXML2::IXMLDOMNodePtr node, CStringArray& out) {
    if (!node) return false;
    MSXML2::IXMLDOMNamedNodeMapPtr map = node->Getattributes();
    if (!map) return false;
    const long count = map->Getlength();
    for (long i = 0; i < count; ++i) {
        MSXML2::IXMLDOMNodePtr attribute = map->Getitem(i);
        if (!attribute) continue;
        out.Add(static_cast<const wchar_t*>(attribute->GetnodeName()));
        out.Add(static_cast<const wchar_t*>(_bstr_t(attribute->GetnodeValue())));
    }
    return true;
}

namespace setupdesk {

bool SaveXmlDocument(MSXML2::IXMLDOMDocumentPtr document, const wchar_t* path, CString& error) {
    if (!document || !path || !*path) {
        error = L"没有要保存的文档";
        return false;
    }
    const platform::xml::NodePtr& tree = document->node();
    const UINT codePage = NarrowCodePage(platform::xml::DeclaredEncoding(*tree));
    if (codePage != 0) {
        // This runs before SaveFile, so a refused document leaves the file at path as it was.
        if (const wchar_t bad = FirstUnwritable(*tree, codePage)) {
            wchar_t code[16];
            // Pads to at least four hex digits: 0xE9 shows as U+00E9.
            swprintf(code, 16, L"U+%04X", static_cast<unsigned>(bad));
            error = L"文档含有 GBK 编码不能保存的字符 \"";
            error += bad;
            error += L"\" (";
            error += code;
            error += L")";
            return false;
        }
    }
    std::wstring message;
    if (!platform::xml::SaveFile(*tree, path, &message)) {
        error = message.c_str();
        return false;
    }
    return true;
}

} // namespace setupdesk
