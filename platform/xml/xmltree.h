// The one XML tree behind the platform's XML DOM, the maker's XML reader and
// writer (markupio) and the UI toolkit's XML property exchange. Documents are
// parsed and printed by TinyXML; this tree only holds them.
//
// Encodings: a file's bytes are decoded by its byte-order mark or, failing
// that, by the encoding its declaration names (GB2312, GBK, GB18030, UTF-8,
// the ISO 8859 parts 1-9 and 15, the Windows code pages 874 and 1250-1258 …;
// none means UTF-8; "big5" is code page 950, Windows' Big5: its table, with
// the user-defined areas read as private-use characters), through the
// platform's codec (base/codepage.h); a declared encoding the codec does not
// read is refused, the parse error naming it. A document is saved in the
// encoding its declaration names (no declaration: UTF-8), always through a
// temporary file renamed over the target. Paths are Windows paths, mapped by
// the platform's path mapper.
#pragma once
#pragma GCC visibility push(default)

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xml {

enum NodeType {
    kElement = 1,
    kAttribute = 2,
    kText = 3,
    kCData = 4,
    kProcessingInstruction = 7,
    kComment = 8,
    kDocument = 9,
};

struct Node;
using NodePtr = std::shared_ptr<Node>;

struct Node : std::enable_shared_from_this<Node> {
    int type = kElement;
    std::wstring name;  // element/attribute name, PI target; "#text" … for the others
    std::wstring value; // attribute value, text, comment, PI data
    std::vector<NodePtr> attributes;
    std::vector<NodePtr> children;
    std::weak_ptr<Node> parent; // for an attribute: its element
    // An element without children is printed with a start and an end tag
    // ("<a></a>") instead of the short form ("<a/>").
    bool fullEnd = false;

    static NodePtr Make(int type, std::wstring name = {}, std::wstring value = {});

    // Children handling; Append and Insert take a node out of its old parent.
    void Append(const NodePtr& child);
    void Insert(const NodePtr& child, const Node* before); // before null: at the end
    bool Remove(const Node* child);
    NodePtr Parent() const { return parent.lock(); }
    NodePtr Document();

    // Attributes of an element.
    NodePtr FindAttribute(std::wstring_view name) const;
    const std::wstring* Attribute(std::wstring_view name) const;
    void SetAttribute(std::wstring_view name, std::wstring_view value);
    bool RemoveAttribute(std::wstring_view name);

    // The element children with a name ("" or "*": all).
    std::vector<NodePtr> Elements(std::wstring_view name = {}) const;
    NodePtr FirstElement(std::wstring_view name = {}) const;

    // The text of the node and its descendants, in document order.
    std::wstring Text() const;
    // Replaces the children by one text node (nothing for empty text).
    void SetText(std::wstring_view text);

    NodePtr Clone(bool deep) const;
};

struct ParseError {
    long code = 0; // 0: no error
    std::wstring reason;
    long line = 0;
    long column = 0;
    std::wstring url;
    // For text the parser stopped in (code set, not a refused encoding,
    // nesting or declaration): the document as far as it was read, the
    // unfinished elements being the last element children down from the
    // document. Null otherwise.
    NodePtr partial;
};

// A document node from text (wide, or bytes in a declared/BOM encoding).
// Null with `error` filled when the text is not well-formed XML. Text of
// white space only is kept inside elements that say xml:space="preserve",
// and everywhere with `preserveWhiteSpace`; elsewhere it is left out.
NodePtr ParseText(std::wstring_view text, ParseError* error, bool preserveWhiteSpace = false);
NodePtr ParseBytes(std::string_view bytes, ParseError* error, bool preserveWhiteSpace = false);
NodePtr LoadFile(std::wstring_view windowsPath, ParseError* error, bool preserveWhiteSpace = false);

// The document as text (declaration included; UTF-8 form when wide).
std::wstring ToText(const Node& node, bool indent = true);
// The bytes written for a document: its declared encoding.
std::string ToBytes(const Node& document, bool indent = true);
// Writes atomically; false with `message` filled on failure.
bool SaveFile(const Node& document, std::wstring_view windowsPath, std::wstring* message = nullptr);

// The encoding a document declares ("" without a declaration).
std::wstring DeclaredEncoding(const Node& document);

// XPath subset: absolute and relative paths, "//", "*", ".", "..", "@name",
// "@*", "text()", "node()"; predicates [n], [last()], [@a], [@a=1],
// [@a='x'], [@a="x"], [child='x'], [child], with "=", "!=", "<", ">", "<=",
// ">=", "and", "or", "not(…)", "concat(…)". Results in document order. Raises
// XPathError on a malformed expression.
struct XPathError {
    std::wstring message;
};
std::vector<NodePtr> Select(const NodePtr& context, std::wstring_view path);
// A value from outside as an XPath literal ("v", 'v' or concat(…)), so that
// predicates such as RoadSet[@StakeCode=…] never read it as XPath.
std::wstring XPathLiteral(std::wstring_view value);
NodePtr SelectFirst(const NodePtr& context, std::wstring_view path);

} // namespace platform::xml

#pragma GCC visibility pop
