// The platform's XML DOM (namespace MSXML2), over the one XML tree of
// xml/xmltree.h.
//
//   MSXML2::IXMLDOMDocumentPtr doc;
//   doc.CreateInstance(__uuidof(MSXML2::DOMDocument));   // or ("Msxml2.DOMDocument")
//   doc->async = VARIANT_FALSE;
//   if (doc->load(_variant_t(path)) == VARIANT_TRUE) {
//       MSXML2::IXMLDOMNodeListPtr files =
//       doc->selectNodes(L"/Tarvel/Product[@ID=3]/Bootstrap/LispLoad/File"); for (long i = 0; i <
//       files->length; ++i) { _bstr_t t = files->item[i]->text; }
//   }
//
// Properties are members that convert to their value (and accept assignment
// where the DOM lets them be set); each also has its Getx/Putx method, and the
// most used ones their raw form (get_x(out), HRESULT results).
// Errors raise _com_error; load and loadXML report through their result and
// parseError; selectSingleNode gives null when nothing matches.
// White space: text nodes of white space only are dropped on load, except
// inside elements that say xml:space="preserve" and, with preserveWhiteSpace
// set before the load, everywhere; `text` trims white space at both ends, as
// the DOM's default does.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"

#include <memory>
#include <vector>

namespace platform::xml {
// Declared only by name so that users of this header don't pull in the tree. A std::shared_ptr can
// be held, copied and destroyed with an incomplete type, but code that looks inside a Node needs
// xml/xmltree.h.
struct Node;
}

namespace MSXML2 {

// The numbers are written out because get_nodeType and nodeType hand them to callers, who may
// compare or store them as plain values. A new entry must not shift the existing ones.
enum DOMNodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_ENTITY = 6,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,
    NODE_DOCUMENT_FRAGMENT = 11,
    NODE_NOTATION = 12
};

class IXMLDOMNode;
class IXMLDOMElement;
class IXMLDOMAttribute;
class IXMLDOMText;
class IXMLDOMComment;
class IXMLDOMProcessingInstruction;
class IXMLDOMNodeList;
class IXMLDOMNamedNodeMap;
class IXMLDOMDocument;
class IXMLDOMParseError;
// These are aliases and not derived classes: a function can't be overloaded on IXMLDOMDocument and
// IXMLDOMDocument2, and the matching Ptr typedefs below are one type as well.
typedef IXMLDOMDocument IXMLDOMDocument2;
typedef IXMLDOMDocument IXMLDOMDocument3;
// CDATA sections share the text class, so the C++ type can't tell the two apart. Check nodeType,
// which is 3 for text and 4 for CDATA.
typedef IXMLDOMText IXMLDOMCDATASection;
// The pointer typedefs stand before the classes because the classes return them from their own
// methods. The forward declarations above are enough for that.
typedef _com_ptr_t<IXMLDOMNode> IXMLDOMNodePtr;
typedef _com_ptr_t<IXMLDOMElement> IXMLDOMElementPtr;
typedef _com_ptr_t<IXMLDOMAttribute> IXMLDOMAttributePtr;
typedef _com_ptr_t<IXMLDOMText> IXMLDOMTextPtr;
typedef _com_ptr_t<IXMLDOMText> IXMLDOMCDATASectionPtr;
typedef _com_ptr_t<IXMLDOMComment> IXMLDOMCommentPtr;
typedef _com_ptr_t<IXMLDOMProcessingInstruction> IXMLDOMProcessingInstructionPtr;
typedef _com_ptr_t<IXMLDOMNodeList> IXMLDOMNodeListPtr;
typedef _com_ptr_t<IXMLDOMNamedNodeMap> IXMLDOMNamedNodeMapPtr;
typedef _com_ptr_t<IXMLDOMDocument> IXMLDOMDocumentPtr;
typedef _com_ptr_t<IXMLDOMDocument> IXMLDOMDocument2Ptr;
typedef _com_ptr_t<IXMLDOMDocument> IXMLDOMDocument3Ptr;
typedef _com_ptr_t<IXMLDOMParseError> IXMLDOMParseErrorPtr;

// Creatable document classes (all the same document).
struct DOMDocument {
    // This struct and its siblings hold no data. Each only ties a class name to a GUID, which is
    // what creation by class needs.
    static const GUID& ClassUuid();
};
struct DOMDocument26 {
    static const GUID& ClassUuid();
};
struct DOMDocument30 {
    static const GUID& ClassUuid();
};
struct DOMDocument40 {
    static const GUID& ClassUuid();
};
struct DOMDocument60 {
    static const GUID& ClassUuid();
};
struct FreeThreadedDOMDocument {
    static const GUID& ClassUuid();
};

using platform_node = std::shared_ptr<platform::xml::Node>;

// A DOM object is a thin handle on a tree node: names, values and children live in the tree, and
// m_node keeps that node alive for as long as the handle exists. A change made through one handle
// is therefore seen through any other handle on the same node.
class IXMLDOMNode : public IDispatch {
public:
    ~IXMLDOMNode() override;
    static const GUID& ClassUuid();
    bool Supports(const IID& iid) const override;

    _bstr_t GetnodeName();
    _variant_t GetnodeValue();
    void PutnodeValue(const _variant_t& v);
    DOMNodeType GetnodeType();
    _bstr_t GetnodeTypeString();
    IXMLDOMNodePtr GetparentNode();
    IXMLDOMNodeListPtr GetchildNodes();
    IXMLDOMNodePtr GetfirstChild();
    IXMLDOMNodePtr GetlastChild();
    IXMLDOMNodePtr GetpreviousSibling();
    IXMLDOMNodePtr GetnextSibling();
    IXMLDOMNamedNodeMapPtr Getattributes(); // null for nodes other than elements
    IXMLDOMDocumentPtr GetownerDocument();
    _bstr_t Gettext();
    void Puttext(const _bstr_t& text);
    _bstr_t Getxml();
    _variant_t GetnodeTypedValue();
    void PutnodeTypedValue(const _variant_t& v);
    _bstr_t GetbaseName();
    _bstr_t Getprefix();
    _bstr_t GetnamespaceURI();

    // The methods that return a pointer and the raw forms further down share their names and are
    // told apart by argument count: appendChild(n) returns the node, while appendChild(n, &out)
    // returns an HRESULT. Keep the counts different when adding an overload.
    IXMLDOMNodePtr appendChild(IXMLDOMNode* newChild);
    IXMLDOMNodePtr insertBefore(IXMLDOMNode* newChild, const _variant_t& refChild);
    IXMLDOMNodePtr removeChild(IXMLDOMNode* child);
    IXMLDOMNodePtr replaceChild(IXMLDOMNode* newChild, IXMLDOMNode* oldChild);
    VARIANT_BOOL hasChildNodes();
    IXMLDOMNodePtr cloneNode(VARIANT_BOOL deep);
    // XPath subset (see xml/xmltree.h); a malformed expression raises E_FAIL.
    IXMLDOMNodeListPtr selectNodes(const _bstr_t& query);
    IXMLDOMNodePtr selectSingleNode(const _bstr_t& query);

    // Raw forms.
    HRESULT get_nodeName(BSTR* name);
    // By COM's convention a BSTR or interface pointer handed out through these parameters belongs
    // to the caller, who frees the string or releases the pointer.
    HRESULT get_text(BSTR* text);
    HRESULT put_text(BSTR text);
    HRESULT get_xml(BSTR* xml);
    HRESULT get_baseName(BSTR* name);
    HRESULT get_nodeType(DOMNodeType* type);
    HRESULT get_nodeTypedValue(VARIANT* value);
    HRESULT get_parentNode(IXMLDOMNode** node);
    HRESULT get_childNodes(IXMLDOMNodeList** list);
    HRESULT get_attributes(IXMLDOMNamedNodeMap** map);
    HRESULT selectNodes(BSTR query, IXMLDOMNodeList** list);
    HRESULT selectSingleNode(BSTR query, IXMLDOMNode** node);
    HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** out);
    HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out);

    // Each property member is tied to its getter by template argument and to this object by
    // `this`. The getters must be declared above this point, since a member's type can only name
    // members the compiler has already seen.
    com_detail::Prop<IXMLDOMNode, _bstr_t, &IXMLDOMNode::GetnodeName> nodeName{this};
    // A PutProp lists the owner, the type read, the type accepted on assignment, then getter and
    // setter. The two types may differ, as with documentElement, which reads as a smart pointer
    // and takes a raw one.
    com_detail::PutProp<IXMLDOMNode, _variant_t, const _variant_t&, &IXMLDOMNode::GetnodeValue,
                        &IXMLDOMNode::PutnodeValue>
        nodeValue{this};
    com_detail::Prop<IXMLDOMNode, DOMNodeType, &IXMLDOMNode::GetnodeType> nodeType{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMNodePtr, &IXMLDOMNode::GetparentNode> parentNode{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMNodeListPtr, &IXMLDOMNode::GetchildNodes> childNodes{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMNodePtr, &IXMLDOMNode::GetfirstChild> firstChild{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMNodePtr, &IXMLDOMNode::GetlastChild> lastChild{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMNodePtr, &IXMLDOMNode::GetpreviousSibling> previousSibling{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMNodePtr, &IXMLDOMNode::GetnextSibling> nextSibling{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMNamedNodeMapPtr, &IXMLDOMNode::Getattributes> attributes{this};
    com_detail::Prop<IXMLDOMNode, IXMLDOMDocumentPtr, &IXMLDOMNode::GetownerDocument> ownerDocument{this};
    com_detail::PutProp<IXMLDOMNode, _bstr_t, const _bstr_t&, &IXMLDOMNode::Gettext, &IXMLDOMNode::Puttext>
        text{this};
    com_detail::Prop<IXMLDOMNode, _bstr_t, &IXMLDOMNode::Getxml> xml{this};
    com_detail::PutProp<IXMLDOMNode, _variant_t, const _variant_t&, &IXMLDOMNode::GetnodeTypedValue,
                        &IXMLDOMNode::PutnodeTypedValue>
        nodeTypedValue{this};
    com_detail::Prop<IXMLDOMNode, _bstr_t, &IXMLDOMNode::GetbaseName> baseName{this};

    // The tree node behind this object.
    const platform_node& node() const { return m_node; }
    // The DOM object for a tree node (null for null).
    static IXMLDOMNodePtr Wrap(const platform_node& node);

protected:
    // Protected, so outside code can't build a handle directly and goes through Wrap, which also
    // maps a null tree node to a null pointer. The document class is the exception, with public
    // constructors of its own.
    explicit IXMLDOMNode(platform_node node);
    // Shared ownership: a node removed from its parent stays valid while a handle still refers to
    // it.
    platform_node m_node;
};

// The inherited constructor keeps its protected access, so users get elements from Wrap, from
// queries or from a document's create methods, not with new. The friend declaration gives the base
// class, and so Wrap, access to this class's private part. The other node classes below follow the
// same pattern.
class IXMLDOMElement : public IXMLDOMNode {
public:
    static const GUID& ClassUuid();
    _bstr_t GettagName();
    // VT_NULL when the attribute is missing.
    _variant_t getAttribute(const _bstr_t& name);
    void setAttribute(const _bstr_t& name, const _variant_t& value);
    void removeAttribute(const _bstr_t& name);
    IXMLDOMAttributePtr getAttributeNode(const _bstr_t& name);
    IXMLDOMNodeListPtr getElementsByTagName(const _bstr_t& name);
    void normalize() {}
    HRESULT getAttribute(BSTR name, VARIANT* value);

    com_detail::Prop<IXMLDOMElement, _bstr_t, &IXMLDOMElement::GettagName> tagName{this};

private:
    friend class IXMLDOMNode;
    using IXMLDOMNode::IXMLDOMNode;
};

// An attribute is a tree node of its own, kept in the element's attribute list and not among its
// children, so walking childNodes doesn't meet it. Reach it through attributes or
// getAttributeNode.
class IXMLDOMAttribute : public IXMLDOMNode {
public:
    static const GUID& ClassUuid();
    _bstr_t Getname();
    _variant_t Getvalue();
    void Putvalue(const _variant_t& v);
    com_detail::Prop<IXMLDOMAttribute, _bstr_t, &IXMLDOMAttribute::Getname> name{this};
    com_detail::PutProp<IXMLDOMAttribute, _variant_t, const _variant_t&, &IXMLDOMAttribute::Getvalue,
                        &IXMLDOMAttribute::Putvalue>
        value{this};

private:
    friend class IXMLDOMNode;
    using IXMLDOMNode::IXMLDOMNode;
};

// Has no ClassUuid of its own, so IXMLDOMText::ClassUuid() resolves to the one of IXMLDOMNode. The
// comment and processing instruction classes do the same.
class IXMLDOMText : public IXMLDOMNode {
public:
    // Reads through Gettext, so `data` gets the same trimming as `text`: content of "  x " comes
    // back as "x".
    _bstr_t Getdata() { return Gettext(); }
    com_detail::Prop<IXMLDOMText, _bstr_t, &IXMLDOMText::Getdata> data{this};

private:
    friend class IXMLDOMNode;
    using IXMLDOMNode::IXMLDOMNode;
};

// Adds no members. The separate type only lets signatures such as createComment say what kind of
// node they give.
class IXMLDOMComment : public IXMLDOMNode {
private:
    friend class IXMLDOMNode;
    using IXMLDOMNode::IXMLDOMNode;
};

class IXMLDOMProcessingInstruction : public IXMLDOMNode {
public:
    // The target is stored as the node's name, so for a declaration <?xml version="1.0"?> this
    // gives "xml" and the rest is the node's content.
    _bstr_t Gettarget() { return GetnodeName(); }
    com_detail::Prop<IXMLDOMProcessingInstruction, _bstr_t, &IXMLDOMProcessingInstruction::Gettarget> target{
        this};

private:
    friend class IXMLDOMNode;
    using IXMLDOMNode::IXMLDOMNode;
};

// Holds its own vector of nodes, fixed when the list is built. Nodes added to the tree later don't
// appear in it, and nodes removed from the tree stay alive and reachable here, so removing
// children while walking a list doesn't disturb the indexes.
class IXMLDOMNodeList : public IDispatch {
public:
    static const GUID& ClassUuid();
    explicit IXMLDOMNodeList(std::vector<platform_node> nodes);
    ~IXMLDOMNodeList() override;
    long Getlength();
    IXMLDOMNodePtr Getitem(long index); // null outside 0..length-1
    IXMLDOMNodePtr nextNode();          // null after the last
    // Affects nextNode alone; access by index doesn't use the cursor.
    void reset() { m_next = 0; }
    HRESULT get_length(long* length);
    HRESULT get_item(long index, IXMLDOMNode** node);

    // Makes the `list->item[i]` form work: the operator forwards to Getitem on the owning list and
    // so follows its range rule.
    class ItemProp {
    public:
        explicit ItemProp(IXMLDOMNodeList* o) : m_o(o) {}
        // A copy would still point at the first list, and could outlive it. Because of this member
        // the list class can't be copied either; pass it by pointer.
        ItemProp(const ItemProp&) = delete;
        IXMLDOMNodePtr operator[](long index) const { return m_o->Getitem(index); }

    private:
        IXMLDOMNodeList* m_o;
    };
    com_detail::Prop<IXMLDOMNodeList, long, &IXMLDOMNodeList::Getlength> length{this};
    ItemProp item{this};

private:
    std::vector<platform_node> m_nodes;
    // Position of the node nextNode gives next. It belongs to the list object, so two loops over
    // one list through nextNode would disturb each other.
    std::size_t m_next = 0;
};

// Unlike the node list, this keeps the element and not a copy of its attributes, so it works on
// the element's current attributes and keeps the element alive.
class IXMLDOMNamedNodeMap : public IDispatch {
public:
    static const GUID& ClassUuid();
    explicit IXMLDOMNamedNodeMap(platform_node element);
    ~IXMLDOMNamedNodeMap() override;
    long Getlength();
    IXMLDOMNodePtr Getitem(long index);
    IXMLDOMNodePtr getNamedItem(const _bstr_t& name); // null when missing
    IXMLDOMNodePtr setNamedItem(IXMLDOMNode* attribute);
    IXMLDOMNodePtr removeNamedItem(const _bstr_t& name); // null when missing
    IXMLDOMNodePtr nextNode();
    void reset() { m_next = 0; }
    HRESULT get_length(long* length);
    // S_FALSE is a success code, so SUCCEEDED() is true for a missing attribute as well. Callers
    // must compare with S_OK or test the node for null.
    HRESULT getNamedItem(BSTR name, IXMLDOMNode** node);    // S_FALSE and null when missing
    HRESULT removeNamedItem(BSTR name, IXMLDOMNode** node); // S_FALSE and null when missing

    class ItemProp {
    public:
        explicit ItemProp(IXMLDOMNamedNodeMap* o) : m_o(o) {}
        ItemProp(const ItemProp&) = delete;
        IXMLDOMNodePtr operator[](long index) const { return m_o->Getitem(index); }

    private:
        IXMLDOMNamedNodeMap* m_o;
    };
    com_detail::Prop<IXMLDOMNamedNodeMap, long, &IXMLDOMNamedNodeMap::Getlength> length{this};
    ItemProp item{this};

private:
    platform_node m_element;
    // An index and not a link to an attribute: removing attributes between two nextNode calls can
    // shift which one comes next.
    std::size_t m_next = 0;
};

class IXMLDOMParseError : public IDispatch {
public:
    long GeterrorCode() { return m_code; }
    _bstr_t Getreason() { return m_reason; }
    long Getline() { return m_line; }
    long Getlinepos() { return m_linepos; }
    long Getfilepos() { return 0; }
    _bstr_t Geturl() { return m_url; }
    _bstr_t GetsrcText() { return m_srcText; }
    com_detail::Prop<IXMLDOMParseError, long, &IXMLDOMParseError::GeterrorCode> errorCode{this};
    com_detail::Prop<IXMLDOMParseError, _bstr_t, &IXMLDOMParseError::Getreason> reason{this};
    com_detail::Prop<IXMLDOMParseError, long, &IXMLDOMParseError::Getline> line{this};
    com_detail::Prop<IXMLDOMParseError, long, &IXMLDOMParseError::Getlinepos> linepos{this};
    com_detail::Prop<IXMLDOMParseError, long, &IXMLDOMParseError::Getfilepos> filepos{this};
    com_detail::Prop<IXMLDOMParseError, _bstr_t, &IXMLDOMParseError::Geturl> url{this};
    com_detail::Prop<IXMLDOMParseError, _bstr_t, &IXMLDOMParseError::GetsrcText> srcText{this};

    // The starting values describe "no error": code 0, empty strings and position 0. A caller
    // testing errorCode relies on 0 meaning success.
    long m_code = 0;
    _bstr_t m_reason, m_url, m_srcText;
    long m_line = 0, m_linepos = 0;
};

// The document is itself a node, so queries and child methods work on it directly. The load
// options and url sit in this object and not in the tree, so a second document object made over
// the same tree starts with the default options.
class IXMLDOMDocument : public IXMLDOMNode {
public:
    static const GUID& ClassUuid();
    IXMLDOMDocument();
    explicit IXMLDOMDocument(platform_node document);

    // The option setters store the value as given. VARIANT_TRUE is -1, so an option set to 1 reads
    // back as 1 and fails a comparison with VARIANT_TRUE; set options with the VARIANT_ constants.
    VARIANT_BOOL Getasync() { return m_async; }
    void Putasync(VARIANT_BOOL v) { m_async = v; }
    VARIANT_BOOL GetpreserveWhiteSpace() { return m_preserve; }
    void PutpreserveWhiteSpace(VARIANT_BOOL v) { m_preserve = v; }
    VARIANT_BOOL GetvalidateOnParse() { return m_validate; }
    void PutvalidateOnParse(VARIANT_BOOL v) { m_validate = v; }
    VARIANT_BOOL GetresolveExternals() { return m_resolve; }
    void PutresolveExternals(VARIANT_BOOL v) { m_resolve = v; }
    // A constant, so a loop that waits for readyState to become 4 ends at its first check.
    long GetreadyState() { return 4; }
    _bstr_t Geturl() { return m_url; }
    IXMLDOMElementPtr GetdocumentElement();
    void PutRefdocumentElement(IXMLDOMElement* element);
    IXMLDOMParseErrorPtr GetparseError();

    // Loads a file (a Windows path, or a file: URL); on failure the document
    // is empty, parseError tells why and the result is VARIANT_FALSE.
    VARIANT_BOOL load(const _variant_t& source);
    // Takes the XML itself and not a path: "C:\a.xml" passed here is parsed as markup and fails.
    VARIANT_BOOL loadXML(const _bstr_t& text);
    // Saves to a path in the encoding the declaration names (raises on failure).
    void save(const _variant_t& destination);

    IXMLDOMElementPtr createElement(const _bstr_t& tagName);
    IXMLDOMTextPtr createTextNode(const _bstr_t& data);
    IXMLDOMCDATASectionPtr createCDATASection(const _bstr_t& data);
    IXMLDOMCommentPtr createComment(const _bstr_t& data);
    IXMLDOMAttributePtr createAttribute(const _bstr_t& name);
    IXMLDOMProcessingInstructionPtr createProcessingInstruction(const _bstr_t& target, const _bstr_t& data);
    IXMLDOMNodePtr createNode(const _variant_t& type, const _bstr_t& name, const _bstr_t& namespaceURI);
    IXMLDOMNodeListPtr getElementsByTagName(const _bstr_t& name);
    // Any name and value are accepted and nothing is kept, so callers that set query options still
    // run, and the query syntax stays the same whatever they ask for.
    void setProperty(const _bstr_t&, const _variant_t&) {}
    _variant_t getProperty(const _bstr_t& name);

    // Raw forms.
    HRESULT put_async(VARIANT_BOOL v);
    // Two results: the HRESULT of the call and, in ok, whether the document loaded. Look at both.
    HRESULT load(VARIANT source, VARIANT_BOOL* ok);
    HRESULT loadXML(BSTR text, VARIANT_BOOL* ok);
    HRESULT get_documentElement(IXMLDOMElement** element);
    HRESULT get_parseError(IXMLDOMParseError** error);

    com_detail::PutProp<IXMLDOMDocument, VARIANT_BOOL, VARIANT_BOOL, &IXMLDOMDocument::Getasync,
                        &IXMLDOMDocument::Putasync>
        async{this};
    com_detail::PutProp<IXMLDOMDocument, VARIANT_BOOL, VARIANT_BOOL, &IXMLDOMDocument::GetpreserveWhiteSpace,
                        &IXMLDOMDocument::PutpreserveWhiteSpace>
        preserveWhiteSpace{this};
    com_detail::PutProp<IXMLDOMDocument, VARIANT_BOOL, VARIANT_BOOL, &IXMLDOMDocument::GetvalidateOnParse,
                        &IXMLDOMDocument::PutvalidateOnParse>
        validateOnParse{this};
    com_detail::PutProp<IXMLDOMDocument, VARIANT_BOOL, VARIANT_BOOL, &IXMLDOMDocument::GetresolveExternals,
                        &IXMLDOMDocument::PutresolveExternals>
        resolveExternals{this};
    com_detail::PutProp<IXMLDOMDocument, IXMLDOMElementPtr, IXMLDOMElement*,
                        &IXMLDOMDocument::GetdocumentElement, &IXMLDOMDocument::PutRefdocumentElement>
        documentElement{this};
    com_detail::Prop<IXMLDOMDocument, IXMLDOMParseErrorPtr, &IXMLDOMDocument::GetparseError> parseError{this};
    com_detail::Prop<IXMLDOMDocument, long, &IXMLDOMDocument::GetreadyState> readyState{this};

private:
    // Defaults that apply until a caller assigns the property: async and validateOnParse start on,
    // the other two off. This is why callers set async to false before loading.
    VARIANT_BOOL m_async = VARIANT_TRUE;
    VARIANT_BOOL m_preserve = VARIANT_FALSE;
    VARIANT_BOOL m_validate = VARIANT_TRUE;
    VARIANT_BOOL m_resolve = VARIANT_FALSE;
    _bstr_t m_url;
    IXMLDOMParseErrorPtr m_error;
};

} // namespace MSXML2

namespace MSXML = MSXML2;

#pragma GCC visibility pop
