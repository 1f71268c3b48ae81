// The loading archive and its variant.
#include "attrpalette/properties/xmlarchive.h"

#include "base/crt.h"

#include <cmath>

namespace ZQ {

namespace {

// {2933BF90-7B36-11D2-B20E-00C04F983E60}: the version-independent DOM
// document class.
const GUID kDocumentClass{0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Only spaces and tabs count. A line break beside a number makes the text no number.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// A number written in the text with a full stop as its decimal point,
// blanks allowed around it; false for anything else.
bool ParseLocaleFreeNumber(const wchar_t* text, double& value) {
    if (text == nullptr) return false;
    while (IsBlank(*text))
        ++text;
    if (*text == 0) return false;
    const wchar_t* end = nullptr;
    value = platform::ParseDouble(text, &end);
    // Nothing was consumed, so the text does not start with a number.
    if (end == text) return false;
    while (IsBlank(*end))
        ++end;
    // The whole text must be used up: " 1.5 " is accepted and "12px" is not. Infinity and NaN are
    // refused even when they parse.
    return *end == 0 && std::isfinite(value);
}

} // namespace

// The other constructors delegate here, so the object counts as constructed before their bodies
// run. If one of them throws, the destructor still runs, and it finds an initialised variant.
CZqVariant::CZqVariant() {
    VariantInit(&m_value);
}

CZqVariant::CZqVariant(const wchar_t* text) : CZqVariant() {
    m_value.vt = VT_BSTR;
    m_value.bstrVal = SysAllocString(text ? text : L"");
}

// The type picks the member that is filled. Any type but VT_INT and VT_BOOL raises _com_error.
CZqVariant::CZqVariant(int value, VARTYPE vt) : CZqVariant() {
    if (vt == VT_INT) {
        m_value.vt = VT_INT;
        m_value.intVal = value;
    } else if (vt == VT_BOOL) {
        m_value.vt = VT_BOOL;
        m_value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    } else {
        _com_issue_error(E_INVALIDARG);
    }
}

CZqVariant::CZqVariant(double value, VARTYPE vt) : CZqVariant() {
    if (vt == VT_R8) {
        m_value.vt = VT_R8;
        m_value.dblVal = value;
    } else if (vt == VT_DATE) {
        m_value.vt = VT_DATE;
        m_value.date = value;
    } else {
        _com_issue_error(E_INVALIDARG);
    }
}

CZqVariant::CZqVariant(std::uint32_t value) : CZqVariant() {
    m_value.vt = VT_UI4;
    m_value.ulVal = value;
}

// VariantCopy duplicates a string, so each object frees its own.
CZqVariant::CZqVariant(const VARIANT& value) : CZqVariant() {
    const HRESULT hr = VariantCopy(&m_value, &value);
    if (FAILED(hr)) _com_issue_error(hr);
}

CZqVariant::CZqVariant(const CZqVariant& other) : CZqVariant(other.m_value) {}

CZqVariant& CZqVariant::operator=(const CZqVariant& other) {
    if (this != &other) {
        // The copy is made aside first, so a failure leaves this object as it was. The plain
        // assignment then hands the contents over, and for that reason the local variant is not
        // cleared.
        VARIANT copy;
        VariantInit(&copy);
        const HRESULT hr = VariantCopy(&copy, &other.m_value);
        if (FAILED(hr)) _com_issue_error(hr);
        Clear();
        m_value = copy;
    }
    return *this;
}

CZqVariant::~CZqVariant() {
    // VariantClear is called directly because Clear() can throw, and an exception leaving a
    // destructor would end the program.
    VariantClear(&m_value);
}

void CZqVariant::Clear() {
    const HRESULT hr = VariantClear(&m_value);
    if (FAILED(hr)) _com_issue_error(hr);
}

// The caller owns the result. A number holds no resources, but a VT_BSTR result must be cleared,
// as ToString() does.
VARIANT CZqVariant::ChangedTo(VARTYPE vt) const {
    VARIANT out;
    VariantInit(&out);
    HRESULT hr = S_OK;
    if (m_value.vt == VT_BSTR && vt != VT_BSTR) {
        // The number is read without the locale, then brought to the type
        // (range and rounding as the variant conversion has them).
        double number = 0;
        if (!ParseLocaleFreeNumber(m_value.bstrVal, number)) _com_issue_error(DISP_E_TYPEMISMATCH);
        VARIANT real;
        VariantInit(&real);
        real.vt = VT_R8;
        real.dblVal = number;
        hr = VariantChangeType(&out, &real, 0, vt);
    } else {
        hr = VariantChangeType(&out, &m_value, 0, vt);
    }
    if (FAILED(hr)) _com_issue_error(hr);
    return out;
}

int CZqVariant::ToInt() const {
    if (m_value.vt == VT_INT) return m_value.intVal;
    return ChangedTo(VT_INT).intVal;
}

double CZqVariant::ToDouble() const {
    if (m_value.vt == VT_R8) return m_value.dblVal;
    return ChangedTo(VT_R8).dblVal;
}

// The way through double loses nothing here, as a double holds every 32-bit integer exactly:
// "14548969" arrives as 14548969. A text such as "-1" is out of range and raises _com_error.
std::uint32_t CZqVariant::ToUInt32() const {
    if (m_value.vt == VT_UI4) return m_value.ulVal;
    return ChangedTo(VT_UI4).ulVal;
}

CString CZqVariant::ToString() const {
    // A null BSTR is a valid empty string and is read as one.
    if (m_value.vt == VT_BSTR) return CString(m_value.bstrVal ? m_value.bstrVal : L"");
    VARIANT text = ChangedTo(VT_BSTR);
    CString out(text.bstrVal ? text.bstrVal : L"");
    VariantClear(&text);
    return out;
}

// A failure does not throw but leaves m_document empty, so IsReady() has to be asked after
// construction.
CXmlArchive::CXmlArchive(bool loading, const wchar_t* path) : m_loading(loading), m_path(path ? path : L"") {
    MSXML2::IXMLDOMDocument* document = nullptr;
    const HRESULT hr = CoCreateInstance(kDocumentClass, nullptr, 0, __uuidof(MSXML2::IXMLDOMDocument),
                                        reinterpret_cast<void**>(&document));
    if (FAILED(hr) || document == nullptr) return;
    // Attach takes over the reference that CoCreateInstance returned without adding another.
    m_document.Attach(document);
    if (FAILED(OleRun(document))) {
        m_document = nullptr;
        return;
    }
    // With async off, load() returns only when parsing is finished, so LoadXML can rely on its
    // result.
    m_document->async = VARIANT_FALSE;
    // Never resolve external entities or document type definitions.
    m_document->resolveExternals = VARIANT_FALSE;
    m_document->validateOnParse = VARIANT_FALSE;
}

bool CXmlArchive::LoadXML() {
    if (!IsReady()) return false;
    // Without a path nothing is read, and the empty document counts as loaded.
    if (m_path.length() == 0) return m_loaded = true;
    m_loaded = m_document->load(_variant_t(m_path)) == VARIANT_TRUE;
    return m_loaded;
}

// Each call loads the file again, which also brings back the nodes that reading has removed from
// the document. It is null when the file does not parse.
MSXML2::IXMLDOMNodePtr CXmlArchive::GetRoot() {
    if (!LoadXML()) return nullptr;
    return MSXML2::IXMLDOMNodePtr(m_document);
}

// Takes the first child element of that name out of the parent. This is what moves the record
// lists forward: with two Property elements, the first call returns one, the second the other, and
// the third null, which ends the list.
MSXML2::IXMLDOMNodePtr CXmlArchive::IntoNode(MSXML2::IXMLDOMNode* parent, const wchar_t* name) {
    if (parent == nullptr || name == nullptr) return nullptr;
    MSXML2::IXMLDOMNodeListPtr children = parent->childNodes;
    // The count is read once. That holds because the function returns right after the one removal
    // and never indexes the shortened list.
    const long count = children->length;
    const _bstr_t wanted(name);
    for (long i = 0; i < count; ++i) {
        MSXML2::IXMLDOMNodePtr child = children->item[i];
        if (child == nullptr || child->nodeType != MSXML2::NODE_ELEMENT) continue;
        if (child->GetnodeName() != wanted) continue;
        parent->removeChild(child);
        return child;
    }
    return nullptr;
}

// The attribute is gone from the node once its value is taken, even if the caller then fails to
// convert it.
bool CXmlArchive::TakeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, CZqVariant& value) {
    if (node == nullptr || name == nullptr) return false;
    MSXML2::IXMLDOMNamedNodeMapPtr attributes = node->attributes;
    if (attributes == nullptr) return false;
    MSXML2::IXMLDOMNodePtr attribute = attributes->getNamedItem(name);
    if (attribute == nullptr) return false;
    value = CZqVariant(static_cast<const VARIANT&>(attribute->GetnodeTypedValue()));
    attributes->removeNamedItem(name);
    return true;
}

// A missing attribute gives false and leaves the field at its default. In all four overloads the
// conversion comes before the assignment, so one that throws leaves the field unchanged too.
bool CXmlArchive::SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, CString& field) {
    CZqVariant value;
    if (!TakeAttribute(node, name, value)) return false;
    field = value.ToString();
    return true;
}

bool CXmlArchive::SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, int& field) {
    CZqVariant value;
    if (!TakeAttribute(node, name, value)) return false;
    field = value.ToInt();
    return true;
}

bool CXmlArchive::SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, double& field) {
    CZqVariant value;
    if (!TakeAttribute(node, name, value)) return false;
    field = value.ToDouble();
    return true;
}

bool CXmlArchive::SerializeAttribute(MSXML2::IXMLDOMNode* node, const wchar_t* name, std::uint32_t& field) {
    CZqVariant value;
    if (!TakeAttribute(node, name, value)) return false;
    field = value.ToUInt32();
    return true;
}

bool CXmlArchive::SerializeElement(MSXML2::IXMLDOMNode* node, const wchar_t* name, CString& field) {
    if (node == nullptr) return false;
    MSXML2::IXMLDOMNodePtr child = IntoNode(node, name);
    // A missing element is no error: the field keeps its text and the answer is still true. Only a
    // null node gives false.
    if (child == nullptr) return true;
    field = CZqVariant(static_cast<const VARIANT&>(child->GetnodeTypedValue())).ToString();
    return true;
}

// There is nothing to write back after loading, so a loading archive answers true, whether or not
// the file parsed.
bool CXmlArchive::Close() {
    return m_loading;
}

} // namespace ZQ
