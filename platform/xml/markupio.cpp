// The maker's XML reader and writer over the XML tree.
#include "xml/markupio.h"

#include "xml/xmltree.h"

#include <cwchar>

using platform::xml::Node;
using platform::xml::NodePtr;

// Copies at most nMaxError - 1 characters: with room for 4, "abcdef" gives "abc" and the
// terminator. FALSE means there was no room to write to.
BOOL CXmlException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0) return FALSE;
    std::wcsncpy(lpszError, m_message.c_str(), nMaxError - 1);
    // wcsncpy adds no terminator when the message fills the space, so one is set here.
    lpszError[nMaxError - 1] = 0;
    return TRUE;
}

namespace {
// Throws a pointer to a heap object, so handlers catch CXmlException* and must call Delete on it.
[[noreturn]] void Throw(const std::wstring& message) {
    throw new CXmlException(message.c_str());
}
} // namespace

// ---- reader ----
struct XmlReader::Impl {
    // One stop of the reader. The type numbers are 1 element start, 15 element end, 3 text, 4
    // CDATA, 8 comment, 7 processing instruction and 17 the xml declaration. The shared node keeps
    // its data reachable after the parsed document itself is let go.
    struct Event {
        int type;
        NodePtr node;
        int depth;
        bool empty;
    };
    std::wstring path;
    std::vector<Event> events;
    std::size_t next = 0; // index of the next event; current is next-1
    bool loaded = false;
    bool closed = false;
    std::wstring pendingError; // thrown once the events read before it are used up

    // Lists the tree in document order. For <a><b/>x</a> the events are 1 a at depth 0, 1 b at
    // depth 1, 15 b at depth 1, 3 x at depth 1 and 15 a at depth 0.
    void Flatten(const NodePtr& n, int depth) {
        for (const auto& c : n->children)
            FlattenOne(c, depth);
    }
    void FlattenOne(const NodePtr& c, int depth) {
        switch (c->type) {
        case platform::xml::kElement:
            events.push_back({1, c, depth, c->children.empty()});
            Flatten(c, depth + 1);
            // An element without children gets its end event too, so starts and ends pair up in a
            // fully read document.
            events.push_back({15, c, depth, false});
            break;
        case platform::xml::kText:
            events.push_back({3, c, depth, false});
            break;
        case platform::xml::kCData:
            events.push_back({4, c, depth, false});
            break;
        case platform::xml::kComment:
            events.push_back({8, c, depth, false});
            break;
        case platform::xml::kProcessingInstruction:
            events.push_back({c->name == L"xml" ? 17 : 7, c, depth, false});
            break;
        default:
            break;
        }
    }
    // A document the parser stopped in: the events of what it read, but
    // neither the end of an element it did not finish (the last element
    // children down from the document) nor the innermost of them, which may
    // have lost attributes.
    void FlattenUnfinished(const NodePtr& n, int depth) {
        // If parsing stopped inside c in <a><b/><c, this gives the start of a and both events of
        // b; c is left out and a gets no end event.
        NodePtr last;
        for (const auto& c : n->children)
            if (c->type == platform::xml::kElement) last = c;
        for (const auto& c : n->children) {
            if (c != last) {
                FlattenOne(c, depth);
                continue;
            }
            bool innermost = true;
            for (const auto& g : c->children)
                if (g->type == platform::xml::kElement) innermost = false;
            if (innermost) break;
            events.push_back({1, c, depth, false});
            FlattenUnfinished(c, depth + 1);
            break;
        }
    }
    // next is 0 before the first Read and one past the event count after the end; both give null,
    // which the accessors answer with 0, false or an empty string.
    const Event* Current() const { return next > 0 && next <= events.size() ? &events[next - 1] : nullptr; }
};

XmlReader::XmlReader(const wchar_t* path) : m_impl(std::make_unique<Impl>()) {
    m_impl->path = path ? path : L"";
}
XmlReader::~XmlReader() = default;

bool XmlReader::Read() {
    Impl& d = *m_impl;
    if (d.closed) return false;
    if (!d.loaded) {
        // Set before loading, so a file that failed is not loaded again by the next Read.
        d.loaded = true;
        platform::xml::ParseError err;
        NodePtr doc = platform::xml::LoadFile(d.path, &err);
        if (!doc) {
            std::wstring message = L"读取XML文件 " + d.path + L" 失败: " + err.reason +
                                   (err.line ? L" (第 " + std::to_wstring(err.line) + L" 行)" : L"");
            if (!err.partial) {
                d.closed = true;
                Throw(message);
            }
            d.FlattenUnfinished(err.partial, 0);
            d.pendingError = message;
        }
        if (doc) d.Flatten(doc, 0);
    }
    // With two events from a broken file, the first two Reads return true, the third throws and
    // later ones return false because the reader is then closed.
    if (d.next >= d.events.size() && !d.pendingError.empty()) {
        d.closed = true;
        std::wstring message;
        message.swap(d.pendingError);
        Throw(message);
    }
    if (d.next >= d.events.size()) {
        // Moves past the last event, which makes Current null and Eof true. Setting it outright
        // keeps repeated Reads from counting further.
        d.next = d.events.size() + 1;
        return false;
    }
    ++d.next;
    return true;
}

int XmlReader::NodeType() const {
    auto* e = m_impl->Current();
    return e ? e->type : 0;
}
// Only elements and processing instructions have a name to give; an end event repeats its
// element's name.
CString XmlReader::Name() const {
    auto* e = m_impl->Current();
    if (!e) return CString();
    return (e->type == 1 || e->type == 15 || e->type == 7 || e->type == 17) ? CString(e->node->name)
                                                                            : CString();
}
// Elements give an empty value at both events; their text comes as separate events.
CString XmlReader::Value() const {
    auto* e = m_impl->Current();
    return e && e->type != 1 && e->type != 15 ? CString(e->node->value) : CString();
}
int XmlReader::Depth() const {
    auto* e = m_impl->Current();
    return e ? e->depth : 0;
}
bool XmlReader::IsEmptyElement() const {
    auto* e = m_impl->Current();
    return e && e->type == 1 && e->empty;
}
int XmlReader::AttributeCount() const {
    auto* e = m_impl->Current();
    return e && e->type == 1 ? static_cast<int>(e->node->attributes.size()) : 0;
}
// Attributes are given at the start event only. A missing attribute and an empty one both come
// back as an empty string.
CString XmlReader::GetAttribute(const wchar_t* name) const {
    auto* e = m_impl->Current();
    if (!e || e->type != 1 || !name) return CString();
    const std::wstring* v = e->node->Attribute(name);
    return v ? CString(*v) : CString();
}
CString XmlReader::GetAttributeAt(int index) const {
    auto* e = m_impl->Current();
    if (!e || e->type != 1 || index < 0 || index >= static_cast<int>(e->node->attributes.size()))
        return CString();
    return CString(e->node->attributes[static_cast<std::size_t>(index)]->value);
}
// True only after a Read has returned false at the end, not while the last event is current.
bool XmlReader::Eof() const {
    return m_impl->loaded && m_impl->next > m_impl->events.size();
}
void XmlReader::Close() {
    m_impl->closed = true;
    m_impl->events.clear();
    m_impl->next = 0;
}

// ---- writer ----
struct XmlWriter::Impl {
    std::wstring path;
    // The whole document is built here in memory; the file is written in Close.
    NodePtr doc = Node::Make(platform::xml::kDocument);
    std::vector<NodePtr> open; // the elements not yet ended, innermost last
    bool indent = true;
    bool closed = false;
    // True from an element's start until text, a comment or an end is written.
    bool attributesAllowed = false;
    bool fullEndTags = false;

    NodePtr Top() const { return open.empty() ? doc : open.back(); }
};

XmlWriter::XmlWriter(const wchar_t* path) : m_impl(std::make_unique<Impl>()) {
    m_impl->path = path ? path : L"";
}

// Closes a writer left open. Errors are dropped here, since an exception leaving a destructor
// would end the program; a caller that needs to know of a failed save must call Close itself.
XmlWriter::~XmlWriter() {
    if (!m_impl->closed) {
        try {
            Close();
        } catch (CXmlException* e) {
            e->Delete();
        }
    }
}

void XmlWriter::SetIndent(int indent) {
    m_impl->indent = indent != 0;
}
void XmlWriter::SetIndentation(int) {}

void XmlWriter::WriteStartDocument(int standalone) {
    Impl& d = *m_impl;
    if (!d.doc->children.empty()) Throw(L"XML 文档头只能写在最前面。");
    std::wstring data = L"version=\"1.0\" encoding=\"UTF-8\"";
    // A negative standalone leaves the attribute out, 0 writes "no" and a positive value writes
    // "yes".
    if (standalone >= 0) data += standalone ? L" standalone=\"yes\"" : L" standalone=\"no\"";
    d.doc->Append(Node::Make(platform::xml::kProcessingInstruction, L"xml", data));
}

void XmlWriter::WriteStartElement(const wchar_t* name) {
    Impl& d = *m_impl;
    if (d.closed) Throw(L"XML 写入器已经关闭。");
    if (!name || !*name) Throw(L"元素名为空。");
    // With no element open, an element already in the document means the root has ended, so this
    // would be a second root.
    if (d.open.empty() && d.doc->FirstElement()) Throw(L"XML 文档只能有一个根元素。");
    auto e = Node::Make(platform::xml::kElement, name);
    // Attached to its parent at once, so ending an element later only takes it off the stack.
    d.Top()->Append(e);
    d.open.push_back(e);
    d.attributesAllowed = true;
}
void XmlWriter::WriteStartElement(const wchar_t* name, const wchar_t*) {
    WriteStartElement(name);
}
// Joins the names, so prefix "x" and name "a" give "x:a". The last argument is not used.
void XmlWriter::WriteStartElement(const wchar_t* prefix, const wchar_t* name, const wchar_t*) {
    if (prefix && *prefix)
        WriteStartElement((std::wstring(prefix) + L":" + (name ? name : L"")).c_str());
    else
        WriteStartElement(name);
}

void XmlWriter::WriteAttribute(const wchar_t* name, const wchar_t* value) {
    Impl& d = *m_impl;
    if (d.open.empty() || !d.attributesAllowed) Throw(L"属性只能写在刚开始的元素上。");
    if (!name || !*name) Throw(L"属性名为空。");
    d.open.back()->SetAttribute(name, value ? value : L"");
}

void XmlWriter::WriteString(const wchar_t* text) {
    Impl& d = *m_impl;
    if (d.open.empty()) Throw(L"文字只能写在元素里。");
    if (text && *text) d.open.back()->Append(Node::Make(platform::xml::kText, {}, text));
    // Null or empty text adds no node but still ends the time for attributes.
    d.attributesAllowed = false;
}

void XmlWriter::WriteElementString(const wchar_t* name, const wchar_t* value) {
    WriteStartElement(name);
    WriteString(value);
    WriteEndElement();
}

// Top is the document when no element is open, so a comment may stand before or after the root.
void XmlWriter::WriteComment(const wchar_t* text) {
    Impl& d = *m_impl;
    d.Top()->Append(Node::Make(platform::xml::kComment, {}, text ? text : L""));
    d.attributesAllowed = false;
}

int XmlWriter::WriteEndElement() {
    Impl& d = *m_impl;
    if (d.open.empty()) Throw(L"没有要结束的元素。");
    d.open.pop_back();
    d.attributesAllowed = false;
    return 0;
}

void XmlWriter::SetFullEndTags(bool on) {
    m_impl->fullEndTags = on;
}

void XmlWriter::WriteFullEndElement() {
    Impl& d = *m_impl;
    // The mark must be set before WriteEndElement takes the node off the stack.
    if (d.fullEndTags && !d.open.empty()) d.open.back()->fullEnd = true;
    WriteEndElement();
}

void XmlWriter::WriteEndDocument() {
    while (!m_impl->open.empty())
        WriteEndElement();
}

// Has nothing to do, as no output exists before Close.
void XmlWriter::Flush() {}

void XmlWriter::Close() {
    Impl& d = *m_impl;
    if (d.closed) return;
    // Set before anything can throw, so the destructor does not try a failed save again.
    d.closed = true;
    // Elements still open are already in the tree, so they are saved without an explicit end.
    d.open.clear();
    if (!d.doc->FirstElement()) Throw(L"XML 文档没有根元素，文件 " + d.path + L" 未写入。");
    std::wstring message;
    if (!platform::xml::SaveFile(*d.doc, d.path, &message)) Throw(message);
}
