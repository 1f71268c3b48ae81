// The XML DOM objects over the XML tree.
#include "xml/msxml.h"

#include "xml/xmltree.h"

#include <cwctype>

using platform::xml::Node;
using platform::xml::NodePtr;

namespace MSXML2 {

namespace {

// Source text that Raise puts into each _com_error, so a catcher can tell that it came from here.
const wchar_t kSource[] = L"msxml";

// Does not return, so a catch block or default branch that ends in Raise needs no return value
// after it.
[[noreturn]] void Raise(HRESULT hr, const std::wstring& text) {
    _com_raise_error(hr, text.c_str(), kSource);
}

// Turns a null wrapper argument into E_INVALIDARG before anything is dereferenced. The NodePtr it
// returns holds the tree node by itself, so the node survives being taken out of the tree while
// the caller works on it.
NodePtr NodeOf(IXMLDOMNode* n) {
    if (!n) Raise(E_INVALIDARG, L"节点为空。");
    return n->node();
}

// Narrows the half-open range [a, b) from both ends. L"  ab " gives a = 2 and b = 4, so substr(2,
// 2) is L"ab"; for all-blank text a meets b and the result is empty.
std::wstring Trimmed(const std::wstring& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::iswspace(s[a]))
        ++a;
    while (b > a && std::iswspace(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

// Hands the smart pointer's reference to the caller, who must release it. A null p still sets
// *out, to null, and gives S_FALSE, so "nothing found" is a success code and callers have to look
// at the pointer too.
template <class T> HRESULT Out(_com_ptr_t<T> p, T** out) {
    if (!out) return E_POINTER;
    *out = p.Detach();
    return *out ? S_OK : S_FALSE;
}

HRESULT OutText(const _bstr_t& s, BSTR* out) {
    if (!out) return E_POINTER;
    *out = s.copy();
    // A null copy is replaced by an allocated empty string, so the caller can free the result like
    // any other BSTR.
    if (!*out) *out = SysAllocString(L"");
    return S_OK;
}

// Turns a _com_error of a wrapper call into the raw call's HRESULT.
template <class F> HRESULT Guard(F f) {
    // Only these two exception types become an HRESULT; any other one passes through to the caller
    // of the raw method.
    try {
        f();
        return S_OK;
    } catch (const _com_error& e) {
        return e.Error();
    } catch (const platform::xml::XPathError&) {
        return E_FAIL;
    }
}

} // namespace

// The id is a function-local static, built on first use. The registrar below calls ClassUuid while
// static objects are still being constructed, when an id at namespace scope in another source file
// might not exist yet.
#define DEFINE_UUID(Class, a, b, c, d0, d1, d2, d3, d4, d5, d6, d7)                                          \
    const GUID& Class::ClassUuid() {                                                                         \
        static const GUID id{a, b, c, {d0, d1, d2, d3, d4, d5, d6, d7}};                                     \
        return id;                                                                                           \
    }
DEFINE_UUID(DOMDocument, 0xF6D90F11, 0x9C73, 0x11D3, 0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B, 0xB4)
DEFINE_UUID(DOMDocument26, 0xF5078F1B, 0xC551, 0x11D3, 0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21)
DEFINE_UUID(DOMDocument30, 0xF5078F32, 0xC551, 0x11D3, 0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21)
DEFINE_UUID(DOMDocument40, 0x88D969C0, 0xF192, 0x11D4, 0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5)
DEFINE_UUID(DOMDocument60, 0x88D96A05, 0xF192, 0x11D4, 0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5)
DEFINE_UUID(FreeThreadedDOMDocument, 0xF6D90F12, 0x9C73, 0x11D3, 0xB3, 0x2E, 0x00, 0xC0, 0x4F, 0x99, 0x0B,
            0xB4)
DEFINE_UUID(IXMLDOMNode, 0x2933BF80, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
DEFINE_UUID(IXMLDOMDocument, 0x2933BF81, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
DEFINE_UUID(IXMLDOMNodeList, 0x2933BF82, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
DEFINE_UUID(IXMLDOMNamedNodeMap, 0x2933BF83, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
DEFINE_UUID(IXMLDOMElement, 0x2933BF86, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
DEFINE_UUID(IXMLDOMAttribute, 0x2933BF85, 0x7B36, 0x11D2, 0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60)
#undef DEFINE_UUID

namespace {
// Registers the document classes from a constructor that runs during static initialisation. All
// the ids share one factory, so whichever version a caller asks for, it gets the same
// IXMLDOMDocument.
struct Registrar {
    Registrar() {
        // Returns the new object with the one reference it starts with; whoever receives the
        // pointer owns that reference.
        auto make = []() -> IUnknown* { return new IXMLDOMDocument; };
        // The version-independent document class of the old interface set too.
        static const GUID oldDocument{
            0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
        platform::RegisterComClass(oldDocument, L"Microsoft.XMLDOM", make);
        platform::RegisterComClass(DOMDocument::ClassUuid(), L"Msxml2.DOMDocument", make);
        platform::RegisterComClass(DOMDocument26::ClassUuid(), L"Msxml.DOMDocument", make);
        platform::RegisterComClass(DOMDocument30::ClassUuid(), L"Msxml2.DOMDocument.3.0", make);
        platform::RegisterComClass(DOMDocument40::ClassUuid(), L"Msxml2.DOMDocument.4.0", make);
        platform::RegisterComClass(DOMDocument60::ClassUuid(), L"Msxml2.DOMDocument.6.0", make);
        platform::RegisterComClass(FreeThreadedDOMDocument::ClassUuid(), L"Msxml2.FreeThreadedDOMDocument",
                                   make);
    }
} g_registrar;
} // namespace

// ---- IXMLDOMNode ----
IXMLDOMNode::IXMLDOMNode(platform_node node) : m_node(std::move(node)) {}
IXMLDOMNode::~IXMLDOMNode() = default;

// Answers from the wrapper's C++ class, not from the node's type number, so it depends on Wrap
// having chosen the right class. An id that is not listed here gives false.
bool IXMLDOMNode::Supports(const IID& iid) const {
    // A second document interface id, answered by the same class as IXMLDOMDocument.
    static const GUID document2{0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
    if (iid == IXMLDOMNode::ClassUuid()) return true;
    if (iid == IXMLDOMElement::ClassUuid()) return dynamic_cast<const IXMLDOMElement*>(this) != nullptr;
    if (iid == IXMLDOMAttribute::ClassUuid()) return dynamic_cast<const IXMLDOMAttribute*>(this) != nullptr;
    if (iid == IXMLDOMDocument::ClassUuid() || iid == document2)
        return dynamic_cast<const IXMLDOMDocument*>(this) != nullptr;
    return false;
}

// Picks the wrapper class from the node's type. Each call makes a new wrapper over the shared tree
// node, so two wrappers of one node differ as pointers; compare node() to test identity. Null in
// gives null out, which lets callers pass a failed lookup straight through.
IXMLDOMNodePtr IXMLDOMNode::Wrap(const platform_node& n) {
    if (!n) return nullptr;
    IXMLDOMNode* p = nullptr;
    switch (n->type) {
    case platform::xml::kElement:
        p = new IXMLDOMElement(n);
        break;
    case platform::xml::kAttribute:
        p = new IXMLDOMAttribute(n);
        break;
    // Text and CDATA share one wrapper class; GetnodeType and GetnodeTypeString still tell them
    // apart, because they read the node.
    case platform::xml::kText:
    case platform::xml::kCData:
        p = new IXMLDOMText(n);
        break;
    case platform::xml::kComment:
        p = new IXMLDOMComment(n);
        break;
    case platform::xml::kProcessingInstruction:
        p = new IXMLDOMProcessingInstruction(n);
        break;
    // This wrapper shares the tree but gets a parse error object of its own, so it does not show
    // the result of a load made through another wrapper.
    case platform::xml::kDocument:
        p = new IXMLDOMDocument(n);
        break;
    default:
        p = new IXMLDOMNode(n);
        break;
    }
    // false takes over the reference that new created. Adding another one here would keep the
    // wrapper alive for good.
    return IXMLDOMNodePtr(p, false);
}

_bstr_t IXMLDOMNode::GetnodeName() {
    return m_node->name;
}
// Elements and documents give VT_NULL, which differs from the empty string that an empty text,
// comment or attribute gives.
_variant_t IXMLDOMNode::GetnodeValue() {
    switch (m_node->type) {
    case platform::xml::kElement:
    case platform::xml::kDocument: {
        _variant_t v;
        v.vt = VT_NULL;
        return v;
    }
    default:
        return _variant_t(m_node->value.c_str());
    }
}
// Writes into the shared node, so every other wrapper of it sees the new value. Types for which
// GetnodeValue gives VT_NULL are refused.
void IXMLDOMNode::PutnodeValue(const _variant_t& v) {
    if (m_node->type == platform::xml::kElement || m_node->type == platform::xml::kDocument)
        Raise(E_FAIL, L"此类节点不能设置 nodeValue。");
    m_node->value = _bstr_t(v).str();
}
DOMNodeType IXMLDOMNode::GetnodeType() {
    // The cast maps nothing: the tree's type numbers must stay equal to those of DOMNodeType.
    return static_cast<DOMNodeType>(m_node->type);
}
_bstr_t IXMLDOMNode::GetnodeTypeString() {
    switch (m_node->type) {
    case platform::xml::kElement:
        return L"element";
    case platform::xml::kAttribute:
        return L"attribute";
    case platform::xml::kText:
        return L"text";
    case platform::xml::kCData:
        return L"cdatasection";
    case platform::xml::kComment:
        return L"comment";
    case platform::xml::kProcessingInstruction:
        return L"processinginstruction";
    case platform::xml::kDocument:
        return L"document";
    default:
        return L"";
    }
}
IXMLDOMNodePtr IXMLDOMNode::GetparentNode() {
    // In the tree an attribute does have its element as parent, and GetownerDocument uses that
    // link, but callers of this interface are told there is none.
    if (m_node->type == platform::xml::kAttribute) return nullptr;
    return Wrap(m_node->Parent());
}
// The list gets its own copy of the child vector. Children added or removed later do not show in
// it, so a caller may change the tree while walking the list.
IXMLDOMNodeListPtr IXMLDOMNode::GetchildNodes() {
    return IXMLDOMNodeListPtr(new IXMLDOMNodeList(m_node->children), false);
}
IXMLDOMNodePtr IXMLDOMNode::GetfirstChild() {
    return m_node->children.empty() ? nullptr : Wrap(m_node->children.front());
}
IXMLDOMNodePtr IXMLDOMNode::GetlastChild() {
    return m_node->children.empty() ? nullptr : Wrap(m_node->children.back());
}
// Searches the parent's children for this node, so the cost grows with the number of siblings;
// stepping through a long run this way is quadratic, while a node list is linear.
IXMLDOMNodePtr IXMLDOMNode::GetpreviousSibling() {
    NodePtr p = m_node->Parent();
    if (!p || m_node->type == platform::xml::kAttribute) return nullptr;
    // Starts at 1 because the first child has no predecessor. With children a, b, c and this node
    // b, i = 1 matches and a is returned; for a nothing matches and the result is null.
    for (std::size_t i = 1; i < p->children.size(); ++i)
        if (p->children[i] == m_node) return Wrap(p->children[i - 1]);
    return nullptr;
}
IXMLDOMNodePtr IXMLDOMNode::GetnextSibling() {
    NodePtr p = m_node->Parent();
    if (!p || m_node->type == platform::xml::kAttribute) return nullptr;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // vector. The last child is never compared, so it falls through to null.
    for (std::size_t i = 0; i + 1 < p->children.size(); ++i)
        if (p->children[i] == m_node) return Wrap(p->children[i + 1]);
    return nullptr;
}
// Only elements have a map; other types give null, which get_attributes reports as S_FALSE.
IXMLDOMNamedNodeMapPtr IXMLDOMNode::Getattributes() {
    if (m_node->type != platform::xml::kElement) return nullptr;
    return IXMLDOMNamedNodeMapPtr(new IXMLDOMNamedNodeMap(m_node), false);
}
IXMLDOMDocumentPtr IXMLDOMNode::GetownerDocument() {
    if (m_node->type == platform::xml::kDocument) return nullptr;
    // An attribute's search begins at its element. An attribute that belongs to no element has no
    // parent, so the result is null.
    NodePtr n = m_node->type == platform::xml::kAttribute ? m_node->Parent() : m_node;
    NodePtr d = n ? n->Document() : nullptr;
    return d ? IXMLDOMDocumentPtr(new IXMLDOMDocument(d), false) : nullptr;
}
// Text, CDATA and attribute values come back untouched, while other types lose blanks at both
// ends. A text node holding L" a " returns L" a ", but an element whose Text() is L" a " returns
// L"a".
_bstr_t IXMLDOMNode::Gettext() {
    if (m_node->type == platform::xml::kText || m_node->type == platform::xml::kCData ||
        m_node->type == platform::xml::kAttribute)
        return m_node->value;
    return Trimmed(m_node->Text());
}
// PutnodeTypedValue and put_text both come through here, so the refusal for documents holds for
// them too.
void IXMLDOMNode::Puttext(const _bstr_t& text) {
    if (m_node->type == platform::xml::kDocument) Raise(E_FAIL, L"文档节点不能设置 text。");
    m_node->SetText(text.str());
}
_bstr_t IXMLDOMNode::Getxml() {
    return platform::xml::ToText(*m_node, false);
}
// The value is a string whatever the node contains: content of 12 comes back as L"12", not as a
// number.
_variant_t IXMLDOMNode::GetnodeTypedValue() {
    if (m_node->type == platform::xml::kDocument) {
        _variant_t v;
        v.vt = VT_NULL;
        return v;
    }
    return _variant_t(Gettext());
}
void IXMLDOMNode::PutnodeTypedValue(const _variant_t& v) {
    Puttext(_bstr_t(v));
}
// Names that begin with '#' have no base name. Otherwise the part after the first colon is
// returned: in L"x:item" the colon is at 1, so substr(2) gives L"item"; a name without a colon is
// returned whole.
_bstr_t IXMLDOMNode::GetbaseName() {
    const std::wstring& n = m_node->name;
    if (!n.empty() && n[0] == L'#') return L"";
    std::size_t colon = n.find(L':');
    return colon == std::wstring::npos ? n : n.substr(colon + 1);
}
_bstr_t IXMLDOMNode::Getprefix() {
    std::size_t colon = m_node->name.find(L':');
    return colon == std::wstring::npos ? L"" : m_node->name.substr(0, colon);
}
_bstr_t IXMLDOMNode::GetnamespaceURI() {
    return L"";
}

IXMLDOMNodePtr IXMLDOMNode::appendChild(IXMLDOMNode* newChild) {
    // The empty variant names no reference child, so insertBefore leaves its position null and the
    // child goes to the end.
    return insertBefore(newChild, _variant_t());
}

// Every check comes before the one call that changes the tree, so a refused insert leaves both
// nodes where they were. The caller gets back the wrapper it passed in, with a reference added,
// not a new one.
IXMLDOMNodePtr IXMLDOMNode::insertBefore(IXMLDOMNode* newChild, const _variant_t& refChild) {
    NodePtr child = NodeOf(newChild);
    if (m_node->type != platform::xml::kElement && m_node->type != platform::xml::kDocument)
        Raise(E_FAIL, L"此类节点不能有子节点。");
    if (child->type == platform::xml::kAttribute || child->type == platform::xml::kDocument)
        Raise(E_FAIL, L"不能把此类节点插入为子节点。");
    // Starts at this node itself, so inserting a node into itself is refused as well as into a
    // descendant. A cycle would make upward walks like this one endless.
    for (NodePtr a = m_node; a; a = a->Parent())
        if (a == child) Raise(E_FAIL, L"不能把节点插入到它自己的下级。");
    if (m_node->type == platform::xml::kDocument && child->type == platform::xml::kElement) {
        NodePtr root = m_node->FirstElement();
        // Comparing with child lets the present root be moved within its own document.
        if (root && root != child) Raise(E_FAIL, L"只允许有一个顶层元素。");
    }
    const Node* before = nullptr;
    // Both pointer kinds share the variant's storage, so punkVal serves for either. Any other
    // variant type, or a pointer that is not one of these wrappers, leaves before null.
    if (refChild.vt == VT_DISPATCH || refChild.vt == VT_UNKNOWN) {
        auto* ref = dynamic_cast<IXMLDOMNode*>(refChild.punkVal);
        if (ref) {
            // The position is searched among this node's children, so a reference with another
            // parent, or with none, is refused.
            if (ref->node()->Parent() != m_node) Raise(E_INVALIDARG, L"参照节点不是本节点的子节点。");
            before = ref->node().get();
        }
    }
    m_node->Insert(child, before);
    return IXMLDOMNodePtr(newChild);
}

// The node stays usable after removal, since the caller's wrapper still holds it; it can be
// inserted again elsewhere.
IXMLDOMNodePtr IXMLDOMNode::removeChild(IXMLDOMNode* child) {
    NodePtr c = NodeOf(child);
    if (!m_node->Remove(c.get())) Raise(E_INVALIDARG, L"要删除的节点不是本节点的子节点。");
    return IXMLDOMNodePtr(child);
}

IXMLDOMNodePtr IXMLDOMNode::replaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild) {
    NodePtr o = NodeOf(oldChild);
    if (o->Parent() != m_node) Raise(E_INVALIDARG, L"要替换的节点不是本节点的子节点。");
    // Inserting comes first because the old child marks the position; if the insert is refused,
    // the old child is still in place. The cast to IDispatch* makes a VT_DISPATCH variant, one of
    // the two kinds insertBefore looks at.
    insertBefore(newChild, _variant_t(static_cast<IDispatch*>(oldChild)));
    m_node->Remove(o.get());
    return IXMLDOMNodePtr(oldChild);
}

VARIANT_BOOL IXMLDOMNode::hasChildNodes() {
    return m_node->children.empty() ? VARIANT_FALSE : VARIANT_TRUE;
}
IXMLDOMNodePtr IXMLDOMNode::cloneNode(VARIANT_BOOL deep) {
    // Anything other than VARIANT_FALSE means deep, so a plain 1 works as well as VARIANT_TRUE,
    // which is -1.
    return Wrap(m_node->Clone(deep != VARIANT_FALSE));
}

// An XPath error is raised again as a _com_error with E_FAIL that carries the parser's message, so
// callers have one exception type to catch. No match gives an empty list, not null.
IXMLDOMNodeListPtr IXMLDOMNode::selectNodes(const _bstr_t& query) {
    try {
        return IXMLDOMNodeListPtr(new IXMLDOMNodeList(platform::xml::Select(m_node, query.str())), false);
    } catch (const platform::xml::XPathError& e) {
        Raise(E_FAIL, L"XPath 表达式错误: " + e.message);
    }
}

// No match gives null, in contrast to selectNodes.
IXMLDOMNodePtr IXMLDOMNode::selectSingleNode(const _bstr_t& query) {
    try {
        return Wrap(platform::xml::SelectFirst(m_node, query.str()));
    } catch (const platform::xml::XPathError& e) {
        Raise(E_FAIL, L"XPath 表达式错误: " + e.message);
    }
}

HRESULT IXMLDOMNode::get_nodeName(BSTR* name) {
    return OutText(GetnodeName(), name);
}
HRESULT IXMLDOMNode::get_text(BSTR* text) {
    return OutText(Gettext(), text);
}
HRESULT IXMLDOMNode::put_text(BSTR text) {
    // true makes _bstr_t copy the string. The caller keeps ownership of its BSTR; without the
    // copy, the temporary would free it.
    return Guard([&] { Puttext(_bstr_t(text, true)); });
}
HRESULT IXMLDOMNode::get_xml(BSTR* xml) {
    return OutText(Getxml(), xml);
}
HRESULT IXMLDOMNode::get_baseName(BSTR* name) {
    return OutText(GetbaseName(), name);
}
HRESULT IXMLDOMNode::get_nodeType(DOMNodeType* type) {
    if (!type) return E_POINTER;
    *type = GetnodeType();
    return S_OK;
}
HRESULT IXMLDOMNode::get_nodeTypedValue(VARIANT* value) {
    if (!value) return E_POINTER;
    _variant_t v = GetnodeTypedValue();
    // VariantInit does not release an earlier content, so the caller must pass a fresh or cleared
    // variant. Detach then moves the value over without a second copy.
    VariantInit(value);
    *value = v.Detach();
    return S_OK;
}
HRESULT IXMLDOMNode::get_parentNode(IXMLDOMNode** node) {
    return Out(GetparentNode(), node);
}
HRESULT IXMLDOMNode::get_childNodes(IXMLDOMNodeList** list) {
    return Out(GetchildNodes(), list);
}
HRESULT IXMLDOMNode::get_attributes(IXMLDOMNamedNodeMap** map) {
    return Out(Getattributes(), map);
}
// A failed query returns its HRESULT and leaves *list untouched. A query without matches gives
// S_OK and a list of length 0, so test the length, not the return code.
HRESULT IXMLDOMNode::selectNodes(BSTR query, IXMLDOMNodeList** list) {
    IXMLDOMNodeListPtr r;
    HRESULT hr = Guard([&] { r = selectNodes(_bstr_t(query, true)); });
    return FAILED(hr) ? hr : Out(r, list);
}
// Here a query without a match does show in the return code: S_FALSE, with *node set to null.
HRESULT IXMLDOMNode::selectSingleNode(BSTR query, IXMLDOMNode** node) {
    IXMLDOMNodePtr r;
    HRESULT hr = Guard([&] { r = selectSingleNode(_bstr_t(query, true)); });
    return FAILED(hr) ? hr : Out(r, node);
}
HRESULT IXMLDOMNode::appendChild(IXMLDOMNode* newChild, IXMLDOMNode** out) {
    IXMLDOMNodePtr r;
    HRESULT hr = Guard([&] { r = appendChild(newChild); });
    if (FAILED(hr)) return hr;
    // The out pointer is optional: the child has been inserted by now, and passing null just means
    // the caller does not want it back. Out alone would answer null with E_POINTER.
    return out ? Out(r, out) : S_OK;
}
HRESULT IXMLDOMNode::removeChild(IXMLDOMNode* child, IXMLDOMNode** out) {
    IXMLDOMNodePtr r;
    HRESULT hr = Guard([&] { r = removeChild(child); });
    if (FAILED(hr)) return hr;
    return out ? Out(r, out) : S_OK;
}

// ---- IXMLDOMElement ----
_bstr_t IXMLDOMElement::GettagName() {
    return m_node->name;
}
// A missing attribute gives VT_NULL and one that is present but empty gives an empty string, so
// the two can be told apart.
_variant_t IXMLDOMElement::getAttribute(const _bstr_t& name) {
    const std::wstring* v = m_node->Attribute(name.str());
    if (!v) {
        _variant_t n;
        n.vt = VT_NULL;
        return n;
    }
    return _variant_t(v->c_str());
}
void IXMLDOMElement::setAttribute(const _bstr_t& name, const _variant_t& value) {
    if (!name.length()) Raise(E_INVALIDARG, L"属性名为空。");
    m_node->SetAttribute(name.str(), _bstr_t(value).str());
}
void IXMLDOMElement::removeAttribute(const _bstr_t& name) {
    m_node->RemoveAttribute(name.str());
}
IXMLDOMAttributePtr IXMLDOMElement::getAttributeNode(const _bstr_t& name) {
    return IXMLDOMAttributePtr(Wrap(m_node->FindAttribute(name.str())));
}
IXMLDOMNodeListPtr IXMLDOMElement::getElementsByTagName(const _bstr_t& name) {
    std::wstring n = name.str();
    return selectNodes((L".//" + (n.empty() ? std::wstring(L"*") : n)).c_str());
}
HRESULT IXMLDOMElement::getAttribute(BSTR name, VARIANT* value) {
    if (!value) return E_POINTER;
    _variant_t v = getAttribute(_bstr_t(name, true));
    VariantInit(value);
    *value = v.Detach();
    // *value is filled in both cases; S_FALSE only says that the attribute is missing.
    return value->vt == VT_NULL ? S_FALSE : S_OK;
}

// ---- IXMLDOMAttribute ----
_bstr_t IXMLDOMAttribute::Getname() {
    return m_node->name;
}
_variant_t IXMLDOMAttribute::Getvalue() {
    return _variant_t(m_node->value.c_str());
}
void IXMLDOMAttribute::Putvalue(const _variant_t& v) {
    m_node->value = _bstr_t(v).str();
}

// ---- IXMLDOMNodeList ----
IXMLDOMNodeList::IXMLDOMNodeList(std::vector<platform_node> nodes) : m_nodes(std::move(nodes)) {}
IXMLDOMNodeList::~IXMLDOMNodeList() = default;
long IXMLDOMNodeList::Getlength() {
    return static_cast<long>(m_nodes.size());
}
// An index outside 0 to length - 1 gives null instead of an error, and get_item passes that on as
// S_FALSE.
IXMLDOMNodePtr IXMLDOMNodeList::Getitem(long index) {
    if (index < 0 || index >= Getlength()) return nullptr;
    return IXMLDOMNode::Wrap(m_nodes[static_cast<std::size_t>(index)]);
}
// Moves on only when a node is delivered, so further calls at the end keep returning null.
IXMLDOMNodePtr IXMLDOMNodeList::nextNode() {
    if (m_next >= m_nodes.size()) return nullptr;
    return IXMLDOMNode::Wrap(m_nodes[m_next++]);
}
HRESULT IXMLDOMNodeList::get_length(long* length) {
    if (!length) return E_POINTER;
    *length = Getlength();
    return S_OK;
}
HRESULT IXMLDOMNodeList::get_item(long index, IXMLDOMNode** node) {
    return Out(Getitem(index), node);
}

// ---- IXMLDOMNamedNodeMap ----
IXMLDOMNamedNodeMap::IXMLDOMNamedNodeMap(platform_node element) : m_element(std::move(element)) {}
IXMLDOMNamedNodeMap::~IXMLDOMNamedNodeMap() = default;
// Unlike a node list, the map keeps the element and reads its attributes on each call, so changes
// to them show at once.
long IXMLDOMNamedNodeMap::Getlength() {
    return static_cast<long>(m_element->attributes.size());
}
IXMLDOMNodePtr IXMLDOMNamedNodeMap::Getitem(long index) {
    if (index < 0 || index >= Getlength()) return nullptr;
    return IXMLDOMNode::Wrap(m_element->attributes[static_cast<std::size_t>(index)]);
}
IXMLDOMNodePtr IXMLDOMNamedNodeMap::getNamedItem(const _bstr_t& name) {
    return IXMLDOMNode::Wrap(m_element->FindAttribute(name.str()));
}
// Only the name and value are passed to the element, not the node. The wrapper returned is looked
// up afresh and belongs to the element; later writes to the wrapper passed in do not reach the
// element.
IXMLDOMNodePtr IXMLDOMNamedNodeMap::setNamedItem(IXMLDOMNode* attribute) {
    NodePtr a = NodeOf(attribute);
    if (a->type != platform::xml::kAttribute) Raise(E_INVALIDARG, L"只能加入属性节点。");
    m_element->SetAttribute(a->name, a->value);
    return getNamedItem(a->name.c_str());
}
IXMLDOMNodePtr IXMLDOMNamedNodeMap::removeNamedItem(const _bstr_t& name) {
    // Looked up before the removal, because the name finds nothing afterwards. The NodePtr keeps
    // the attribute alive so that it can be returned.
    NodePtr a = m_element->FindAttribute(name.str());
    if (!a) return nullptr;
    m_element->RemoveAttribute(name.str());
    return IXMLDOMNode::Wrap(a);
}
// m_next is an index into the live attributes, so adding or removing some during a walk shifts
// what comes next. Collect the names first if the walk is meant to delete.
IXMLDOMNodePtr IXMLDOMNamedNodeMap::nextNode() {
    if (m_next >= m_element->attributes.size()) return nullptr;
    return IXMLDOMNode::Wrap(m_element->attributes[m_next++]);
}
HRESULT IXMLDOMNamedNodeMap::get_length(long* length) {
    if (!length) return E_POINTER;
    *length = Getlength();
    return S_OK;
}
HRESULT IXMLDOMNamedNodeMap::getNamedItem(BSTR name, IXMLDOMNode** node) {
    return Out(getNamedItem(_bstr_t(name, true)), node);
}
HRESULT IXMLDOMNamedNodeMap::removeNamedItem(BSTR name, IXMLDOMNode** node) {
    IXMLDOMNodePtr r = removeNamedItem(_bstr_t(name, true));
    // Without an out pointer the attribute is still removed, and the return code alone tells
    // whether there was one.
    if (!node) return r ? S_OK : S_FALSE;
    return Out(r, node);
}

// ---- IXMLDOMDocument ----
IXMLDOMDocument::IXMLDOMDocument() : IXMLDOMNode(Node::Make(platform::xml::kDocument)) {
    // Made at once in both constructors, because load and loadXML write into this object without a
    // null check.
    m_error = IXMLDOMParseErrorPtr(new IXMLDOMParseError, false);
}
IXMLDOMDocument::IXMLDOMDocument(platform_node document) : IXMLDOMNode(std::move(document)) {
    m_error = IXMLDOMParseErrorPtr(new IXMLDOMParseError, false);
}

// Null while the document has no top-level element, for instance after a failed load.
IXMLDOMElementPtr IXMLDOMDocument::GetdocumentElement() {
    return IXMLDOMElementPtr(Wrap(m_node->FirstElement()));
}

// Works on the tree directly, since insertBefore refuses a second top-level element while the old
// root is there. Inserting before the old root and then removing it keeps the root's place among
// top-level comments and processing instructions.
void IXMLDOMDocument::PutRefdocumentElement(IXMLDOMElement* element) {
    NodePtr e = NodeOf(element);
    if (NodePtr old = m_node->FirstElement()) {
        // Without this return, setting the present root again would go on to remove it.
        if (old == e) return;
        m_node->Insert(e, old.get());
        m_node->Remove(old.get());
    } else {
        m_node->Append(e);
    }
}

// Returns the document's one error object, which each load overwrites in place; a pointer fetched
// earlier therefore shows the result of the latest load.
IXMLDOMParseErrorPtr IXMLDOMDocument::GetparseError() {
    return m_error;
}

namespace {
void Fill(IXMLDOMParseError& e, const platform::xml::ParseError& p) {
    // Zero stays zero and means success. Otherwise only the low byte is added to the base, so code
    // 3 becomes 0xC00CE503.
    e.m_code = p.code ? static_cast<long>(0xC00CE500 + (p.code & 0xFF)) : 0;
    e.m_reason = p.reason.c_str();
    e.m_line = p.line;
    e.m_linepos = p.column;
    e.m_url = p.url.c_str();
}
} // namespace

// Takes a path or a file URL. A failed load returns VARIANT_FALSE rather than raising, leaves the
// document empty and puts the reason into the parse error.
VARIANT_BOOL IXMLDOMDocument::load(const _variant_t& source) {
    std::wstring path = _bstr_t(source).str();
    for (const wchar_t* prefix : {L"file:///", L"file://"})
        if (path.rfind(prefix, 0) == 0) {
            path = path.substr(std::wcslen(prefix));
            break;
        }
    platform::xml::ParseError err;
    NodePtr doc = platform::xml::LoadFile(path, &err, m_preserve != VARIANT_FALSE);
    // Wrappers may still hold the old children, so their parent links are cut before the list is
    // cleared; otherwise those nodes would go on naming this document as their parent.
    for (auto& c : m_node->children)
        c->parent.reset();
    m_node->children.clear();
    m_url = path.c_str();
    err.url = path;
    // Filled before the test of doc, so that a failure reaches the parse error too, and a success
    // wipes an earlier failure.
    Fill(*m_error, err);
    if (!doc) return VARIANT_FALSE;
    // The new children move into the existing document node, so wrappers that hold this node stay
    // valid. The loop runs over a copy of the vector, which leaves Append free to take a child out
    // of doc->children.
    for (const auto& c : std::vector<NodePtr>(doc->children))
        m_node->Append(c);
    return VARIANT_TRUE;
}

// Follows the same steps as load, with text in place of a file: old content goes even when parsing
// fails, and the error is filled either way.
VARIANT_BOOL IXMLDOMDocument::loadXML(const _bstr_t& text) {
    platform::xml::ParseError err;
    NodePtr doc = platform::xml::ParseText(text.str(), &err, m_preserve != VARIANT_FALSE);
    for (auto& c : m_node->children)
        c->parent.reset();
    m_node->children.clear();
    Fill(*m_error, err);
    if (!doc) return VARIANT_FALSE;
    for (const auto& c : std::vector<NodePtr>(doc->children))
        m_node->Append(c);
    return VARIANT_TRUE;
}

void IXMLDOMDocument::save(const _variant_t& destination) {
    std::wstring path = _bstr_t(destination).str();
    if (path.empty()) Raise(E_INVALIDARG, L"没有给出保存的文件名。");
    std::wstring message;
    // Every failure to write is raised as E_ACCESSDENIED, whatever the cause; the message from
    // SaveFile has the detail.
    if (!platform::xml::SaveFile(*m_node, path, &message)) Raise(E_ACCESSDENIED, message);
}

// Like the other create methods, this makes a node that is in no tree yet; the caller has to
// insert it.
IXMLDOMElementPtr IXMLDOMDocument::createElement(const _bstr_t& tagName) {
    if (!tagName.length()) Raise(E_INVALIDARG, L"元素名为空。");
    return IXMLDOMElementPtr(Wrap(Node::Make(platform::xml::kElement, tagName.str())));
}
IXMLDOMTextPtr IXMLDOMDocument::createTextNode(const _bstr_t& data) {
    return IXMLDOMTextPtr(Wrap(Node::Make(platform::xml::kText, {}, data.str())));
}
IXMLDOMCDATASectionPtr IXMLDOMDocument::createCDATASection(const _bstr_t& data) {
    // Wrap makes a text wrapper for CDATA, hence the text pointer type here.
    return IXMLDOMTextPtr(Wrap(Node::Make(platform::xml::kCData, {}, data.str())));
}
IXMLDOMCommentPtr IXMLDOMDocument::createComment(const _bstr_t& data) {
    return IXMLDOMCommentPtr(Wrap(Node::Make(platform::xml::kComment, {}, data.str())));
}
IXMLDOMAttributePtr IXMLDOMDocument::createAttribute(const _bstr_t& name) {
    return IXMLDOMAttributePtr(Wrap(Node::Make(platform::xml::kAttribute, name.str())));
}
IXMLDOMProcessingInstructionPtr IXMLDOMDocument::createProcessingInstruction(const _bstr_t& target,
                                                                             const _bstr_t& data) {
    return IXMLDOMProcessingInstructionPtr(
        Wrap(Node::Make(platform::xml::kProcessingInstruction, target.str(), data.str())));
}
// Accepts a type name or a number. Four names are known, and another string leaves t at 0, which
// raises E_INVALIDARG. The name is used for elements, attributes and processing instructions only;
// the third argument is ignored.
IXMLDOMNodePtr IXMLDOMDocument::createNode(const _variant_t& type, const _bstr_t& name, const _bstr_t&) {
    long t = 0;
    if (type.vt == VT_BSTR) {
        std::wstring s = _bstr_t(type).str();
        t = s == L"element" ? 1 : s == L"attribute" ? 2 : s == L"text" ? 3 : s == L"comment" ? 8 : 0;
    } else {
        t = static_cast<long>(type);
    }
    switch (t) {
    case NODE_ELEMENT:
        return IXMLDOMNodePtr(createElement(name));
    case NODE_ATTRIBUTE:
        return IXMLDOMNodePtr(createAttribute(name));
    case NODE_TEXT:
        return IXMLDOMNodePtr(createTextNode(L""));
    case NODE_CDATA_SECTION:
        return IXMLDOMNodePtr(createCDATASection(L""));
    case NODE_COMMENT:
        return IXMLDOMNodePtr(createComment(L""));
    case NODE_PROCESSING_INSTRUCTION:
        return IXMLDOMNodePtr(createProcessingInstruction(name, L""));
    default:
        Raise(E_INVALIDARG, L"不支持的节点类型。");
    }
}
IXMLDOMNodeListPtr IXMLDOMDocument::getElementsByTagName(const _bstr_t& name) {
    std::wstring n = name.str();
    // Without the leading dot of the element's version, the search covers the whole document.
    return selectNodes((L"//" + (n.empty() ? std::wstring(L"*") : n)).c_str());
}
_variant_t IXMLDOMDocument::getProperty(const _bstr_t& name) {
    if (name.str() == L"SelectionLanguage") return _variant_t(L"XPath");
    return _variant_t();
}

// The flag is only stored: load has read and parsed the file by the time it returns, whatever is
// set here.
HRESULT IXMLDOMDocument::put_async(VARIANT_BOOL v) {
    m_async = v;
    return S_OK;
}
// A file that cannot be parsed gives S_FALSE, which SUCCEEDED accepts, so callers must check *ok
// or compare with S_OK. *ok is also written, as VARIANT_FALSE, when an exception was turned into a
// failure code.
HRESULT IXMLDOMDocument::load(VARIANT source, VARIANT_BOOL* ok) {
    VARIANT_BOOL r = VARIANT_FALSE;
    HRESULT hr = Guard([&] { r = load(_variant_t(source)); });
    if (ok) *ok = r;
    return FAILED(hr) ? hr : (r ? S_OK : S_FALSE);
}
HRESULT IXMLDOMDocument::loadXML(BSTR text, VARIANT_BOOL* ok) {
    VARIANT_BOOL r = loadXML(_bstr_t(text, true));
    if (ok) *ok = r;
    return r ? S_OK : S_FALSE;
}
HRESULT IXMLDOMDocument::get_documentElement(IXMLDOMElement** element) {
    return Out(GetdocumentElement(), element);
}
HRESULT IXMLDOMDocument::get_parseError(IXMLDOMParseError** error) {
    // GetparseError returns a counted copy of the pointer, so the reference handed out is the
    // caller's and m_error keeps its own.
    return Out(GetparseError(), error);
}

} // namespace MSXML2
