// The XML helpers of the project file.
#include "setupdesk/project/projectfile.h"

#include "base/codepage.h"
#include "xml/xmltree.h"

namespace setupdesk {

namespace xml = platform::xml;

XmlNode NewXmlDocument() {
    XmlNode document = xml::Node::Make(xml::kDocument);
    XmlNode declaration =
        xml::Node::Make(xml::kProcessingInstruction, L"xml", L"version=\"1.0\" encoding=\"gb2312\"");
    document->Append(declaration);
    return document;
}

XmlNode LoadProjectXml(const wchar_t* path) {
    if (!path || !*path) return nullptr;
    xml::ParseError error;
    XmlNode document = xml::LoadFile(path, &error);
    if (!document) return nullptr;
    // No document type: its entities would change what the file says.
    for (const XmlNode& child : document->children)
        if (child->type == xml::kProcessingInstruction && !child->name.empty() && child->name[0] == L'!')
            return nullptr;
    return document;
}

bool GetXmlAttribute(const XmlNode& node, const wchar_t* name, CString& value) {
    if (!node || !name) return false;
    const std::wstring* found = node->Attribute(name);
    if (!found) return false;
    value = found->c_str();
    return true;
}

void GetXmlAttributes(const XmlNode& node, CStringArray& out) {
    if (!node) return;
    for (const XmlNode& attribute : node->attributes) {
        out.Add(attribute->name.c_str());
        out.Add(attribute->value.c_str());
    }
}

XmlNode FindXmlChild(const XmlNode& node, const wchar_t* name) {
    if (!node || !name) return nullptr;
    for (const XmlNode& child : node->children)
        if (child->type == xml::kElement && child->name == name) return child;
    return nullptr;
}

CString EscapeXmlText(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

bool FitsAnsiCodePage(const CString& text) {
    bool usedDefault = false;
    const std::string bytes =
        platform::FromWide(std::wstring_view(text.GetString(), text.GetLength()), 0, &usedDefault);
    return !usedDefault;
}

} // namespace setupdesk
