// The loading archive of the property configuration: one DOM document read
// by taking its elements and attributes away as they are read, so that
// reading a name again gives its next occurrence; and the variant the
// attribute values are converted through.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "xml/msxml.h"

#include "base/comutil.h"

#include <cstdint>

namespace ZQ {

// One VARIANT for the archive's conversions. Numbers read from text are
// converted the same under every locale ("1.5" is one and a half); a value
// that cannot be converted, or a type not listed at a constructor, raises
// _com_error.
class CZqVariant {
public:
    CZqVariant();
    explicit CZqVariant(const wchar_t* text);   // VT_BSTR
    CZqVariant(int value, VARTYPE vt = VT_INT); // VT_INT, or VT_BOOL (-1 / 0)
    CZqVariant(double value, VARTYPE vt = VT_R8); // VT_R8 or VT_DATE
    explicit CZqVariant(std::uint32_t value);   // VT_UI4
    explicit CZqVariant(const VARIANT& value);  // a copy
    CZqVariant(const CZqVariant& other);
    CZqVariant& operator=(const CZqVariant& other);
    ~CZqVariant();

    VARTYPE Type() const { return m_value.vt; }
    const VARIANT& Value() const { return m_value; }
    void Clear();

    int ToInt() const;
    double ToDouble() const;
    std::uint32_t ToUInt32() const;
    CString ToString() const;

private:
    // The value converted to vt (a text read as a number without the locale).
    VARIANT ChangedTo(VARTYPE vt) const;

    VARIANT m_value;
};

class CXmlArchive {
public:
    // Records the mode and the path and makes the DOM document (not
    // asynchronous); without a document the archive is not ready and every
    // later call fails. Only loading archives are made here.
    CXmlArchive(bool loading, const wchar_t* path);
    CXmlArchive(const CXmlArchive&) = delete;
    CXmlArchive& operator=(const CXmlArchive&) = delete;

    bool IsReady() const { return m_document != nullptr; }
    bool IsLoading() const { return m_loading; }

    // False when not ready; true without loading for an empty path; else
    // whether the file loaded (a file that is not well-formed gives false).
    bool LoadXML();
    // The document node after a successful LoadXML (which it runs); null
    // when not ready or the load failed.
    MSXML2::IXMLDOMNodePtr GetRoot();
    // The parent's first child of that name (compared exactly), taken out of
    // the parent; null when there is none or the parent is null.
    MSXML2::IXMLDOMNodePtr IntoNode(MSXML2::IXMLDOMNode* parent, const wchar_t* name);
    // The attribute's value converted to the field's type, the attribute
    // then taken away; false with the field unchanged for a null node or a
    // missing attribute. A value that cannot be converted raises _com_error.
    bool SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, CString& field);
    bool SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, int& field);
    bool SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, double& field);
    bool SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, std::uint32_t& field);
    // The text of the node's first child element of that name, the child
    // then taken away; false for a null node, true with the field unchanged
    // when there is no such child.
    bool SerializeElement(MSXML2::IXMLDOMNode* node, const wchar_t* name, CString& field);
    // True for a loading archive.
    bool Close();

private:
    // The attribute's value, taken away from the element; false when the
    // node is null or has no such attribute.
    bool TakeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, CZqVariant& value);

    bool m_loading;
    _bstr_t m_path;
    MSXML2::IXMLDOMDocumentPtr m_document;
    bool m_loaded = false;
};

} // namespace ZQ

#pragma GCC visibility pop
