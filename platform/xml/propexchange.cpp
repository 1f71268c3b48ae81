// The XML property exchange over the XML tree.
#include "xml/propexchange.h"

#include "base/codepage.h"
#include "xml/xmltree.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <vector>

using platform::xml::Node;
using platform::xml::NodePtr;

// ---- text forms ----
namespace {

// One signed 64-bit path serves every integer width used below. A DWORD of 4294967295 fits in it
// and stays positive in the text.
CString IntText(long long v) {
    return CString(std::to_wstring(v));
}

// Tries 15, 16 and 17 significant digits and keeps the first text that reads back as the same
// value. So 0.1 is written "0.1" and not "0.10000000000000001", while 1.0/3 needs 16 digits.
// Seventeen digits are enough for any finite double; a NaN never compares equal and leaves with
// the last text tried.
CString RealText(double v) {
    wchar_t buf[64];
    for (int precision = 15; precision <= 17; ++precision) {
        std::swprintf(buf, 64, L"%.*g", precision, v);
        if (std::wcstod(buf, nullptr) == v) break;
    }
    return CString(buf);
}

// Reads a leading decimal integer and ignores what follows: "12px" gives 12, "3.7" gives 3 and
// "010" gives 10. Only when no integer can be read is the text tried as a real and rounded, so
// ".5" gives 1. Text without a number returns false with out set to 0, and values beyond 64 bits
// are clamped by wcstoll.
bool ParseInt(const CString& s, long long& out) {
    const wchar_t* p = s.GetString();
    wchar_t* end = nullptr;
    out = std::wcstoll(p, &end, 10);
    if (end == p) {
        double d = std::wcstod(p, &end);
        if (end == p) return false;
        out = static_cast<long long>(std::llround(d));
    }
    return true;
}

// Like ParseInt, accepts trailing text after the number. On failure out has already been set to 0,
// so callers pass a temporary.
bool ParseReal(const CString& s, double& out) {
    const wchar_t* p = s.GetString();
    wchar_t* end = nullptr;
    out = std::wcstod(p, &end);
    return end != p;
}

// Accepts true/yes/false/no in any case, and otherwise any number, where non-zero means true: "-1"
// is true. Fractions go through ParseInt, so "0.7" reads as 0 and is false. On failure out is left
// alone.
bool ParseBool(const CString& s, BOOL& out) {
    CString t = s;
    t.Trim();
    t.MakeLower();
    if (t == L"true" || t == L"yes") {
        out = TRUE;
        return true;
    }
    if (t == L"false" || t == L"no") {
        out = FALSE;
        return true;
    }
    long long n = 0;
    if (!ParseInt(t, n)) return false;
    out = n != 0;
    return true;
}

// Parts without a number are dropped and not read as 0: "1,,3" gives two values and an empty
// string gives none. PxList depends on this, since it detects a damaged list by its length.
std::vector<long long> ParseList(const CString& s) {
    std::vector<long long> out;
    std::wstring t = s.str();
    std::size_t i = 0;
    // The test is <= so that a trailing comma, which leaves i equal to the size, still yields a
    // last, empty part; substr accepts that position.
    while (i <= t.size()) {
        std::size_t c = t.find(L',', i);
        std::wstring part = t.substr(i, c == std::wstring::npos ? std::wstring::npos : c - i);
        long long v = 0;
        if (ParseInt(CString(part), v)) out.push_back(v);
        if (c == std::wstring::npos) break;
        i = c + 1;
    }
    return out;
}

} // namespace

CXTPPropExchange::~CXTPPropExchange() = default;

// One function serves both directions. vt alone says what p and def point to, so it must match the
// real type. When storing, def is ignored and the value is always written; when loading, def is
// used only if no text is found. Text that is present but can't be read returns FALSE and leaves
// *p unchanged, without falling back to def.
BOOL CXTPPropExchange::ExchangeProp(LPCTSTR name, VARTYPE vt, void* p, const void* def) {
    if (!p) return FALSE;
    if (IsStoring()) {
        CString text;
        switch (vt) {
        case VT_I2:
            text = IntText(*static_cast<short*>(p));
            break;
        case VT_I4:
        case VT_INT:
            text = IntText(*static_cast<int*>(p));
            break;
        case VT_UI4:
        case VT_UINT:
            text = IntText(*static_cast<DWORD*>(p));
            break;
        case VT_I8:
            text = IntText(*static_cast<long long*>(p));
            break;
        // p points to a BOOL here, the int-sized type, and not to a VARIANT_BOOL as the tag might
        // suggest.
        case VT_BOOL:
            text = *static_cast<BOOL*>(p) ? L"1" : L"0";
            break;
        case VT_R4:
            // The float is widened first, so the text describes the exact double: 0.1f is written
            // as "0.10000000149011612" and narrows back to the same float.
            text = RealText(*static_cast<float*>(p));
            break;
        case VT_R8:
            text = RealText(*static_cast<double*>(p));
            break;
        // All three string tags mean a CString object, never a raw character pointer or a BSTR.
        case VT_LPSTR:
        case VT_LPWSTR:
        case VT_BSTR:
            text = *static_cast<CString*>(p);
            break;
        default:
            // Returns before WriteText, so an unsupported type leaves no empty entry in the
            // output.
            return FALSE;
        }
        WriteText(name, text);
        return TRUE;
    }
    CString text;
    if (!ReadText(name, text)) {
        // Without a default, or with defaults switched off, FALSE tells the caller that *p still
        // holds its old value.
        if (!def || !m_useDefault) return FALSE;
        switch (vt) {
        case VT_I2:
            *static_cast<short*>(p) = *static_cast<const short*>(def);
            break;
        case VT_I4:
        case VT_INT:
            *static_cast<int*>(p) = *static_cast<const int*>(def);
            break;
        case VT_UI4:
        case VT_UINT:
            *static_cast<DWORD*>(p) = *static_cast<const DWORD*>(def);
            break;
        case VT_I8:
            *static_cast<long long*>(p) = *static_cast<const long long*>(def);
            break;
        case VT_BOOL:
            *static_cast<BOOL*>(p) = *static_cast<const BOOL*>(def);
            break;
        case VT_R4:
            *static_cast<float*>(p) = *static_cast<const float*>(def);
            break;
        case VT_R8:
            *static_cast<double*>(p) = *static_cast<const double*>(def);
            break;
        case VT_LPSTR:
        case VT_LPWSTR:
        case VT_BSTR:
            *static_cast<CString*>(p) = *static_cast<const CString*>(def);
            break;
        default:
            return FALSE;
        }
        return TRUE;
    }
    // Parsing goes into temporaries so that *p is written only after the text proved readable.
    long long n = 0;
    double d = 0;
    BOOL b = FALSE;
    switch (vt) {
    case VT_I2:
        // The number is narrowed without a range check: "70000" read as a short becomes 4464.
        if (!ParseInt(text, n)) return FALSE;
        *static_cast<short*>(p) = static_cast<short>(n);
        return TRUE;
    case VT_I4:
    case VT_INT:
        if (!ParseInt(text, n)) return FALSE;
        *static_cast<int*>(p) = static_cast<int>(n);
        return TRUE;
    case VT_UI4:
    case VT_UINT:
        // Read as 64 bits and then cut to 32, so 4294967295 survives, and "-1" gives the same
        // value.
        if (!ParseInt(text, n)) return FALSE;
        *static_cast<DWORD*>(p) = static_cast<DWORD>(n);
        return TRUE;
    case VT_I8:
        if (!ParseInt(text, n)) return FALSE;
        *static_cast<long long*>(p) = n;
        return TRUE;
    case VT_BOOL:
        if (!ParseBool(text, b)) return FALSE;
        *static_cast<BOOL*>(p) = b;
        return TRUE;
    case VT_R4:
        if (!ParseReal(text, d)) return FALSE;
        *static_cast<float*>(p) = static_cast<float>(d);
        return TRUE;
    case VT_R8:
        if (!ParseReal(text, d)) return FALSE;
        *static_cast<double*>(p) = d;
        return TRUE;
    case VT_LPSTR:
    case VT_LPWSTR:
    case VT_BSTR:
        *static_cast<CString*>(p) = text;
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- the XML node ----
struct CXTPPropExchangeXMLNode::Shared {
    // One instance is shared by the root exchange, its sections and its enumerators, so each of
    // them can outlive the object it came from. The document stays null until a load succeeds or
    // storing begins.
    NodePtr document;
    std::wstring section;
    std::wstring encoding = L"UTF-8";
};

namespace {

// Creates the elements of a relative path that do not exist, with the
// attributes its predicates name ("A[@Name='x']/B").
NodePtr CreatePath(const NodePtr& from, const std::wstring& path) {
    // Moves down one step at a time, reusing an element that matches and creating it otherwise, so
    // asking for the same path twice gives the same element. A step that can't be created returns
    // null; elements made for earlier steps remain in the tree.
    NodePtr cur = from;
    std::size_t i = 0;
    while (i < path.size() && cur) {
        // One step: up to a "/" outside brackets and quotes.
        std::size_t j = i;
        // Tracking brackets and quotes keeps a "/" inside a predicate from splitting the path:
        // "A[@Name='x/y']/B" gives the steps "A[@Name='x/y']" and "B".
        int depth = 0;
        wchar_t quote = 0;
        for (; j < path.size(); ++j) {
            wchar_t c = path[j];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == L'\'' || c == L'"') {
                quote = c;
            } else if (c == L'[') {
                ++depth;
            } else if (c == L']') {
                --depth;
            } else if (c == L'/' && depth == 0) {
                break;
            }
        }
        std::wstring step = path.substr(i, j - i);
        i = j + 1;
        // Leading and doubled slashes give empty steps, which are passed over: "/A//B" acts like
        // "A/B", always relative to the starting node.
        if (step.empty()) continue;
        NodePtr found;
        try {
            found = platform::xml::SelectFirst(cur, step);
        } catch (const platform::xml::XPathError&) {
            return nullptr;
        }
        if (found) {
            cur = found;
            continue;
        }
        // Without a predicate, bracket is npos; substr then takes the whole step as the name and
        // the attribute loop below doesn't run.
        std::size_t bracket = step.find(L'[');
        std::wstring name = step.substr(0, bracket);
        // These steps can select an existing node but give no name to create one from.
        if (name.empty() || name == L"*" || name == L"." || name == L"..") return nullptr;
        auto e = Node::Make(platform::xml::kElement, name);
        // [@A='v'] and [@A="v"] predicates become attributes.
        std::size_t k = bracket;
        while (k != std::wstring::npos && k < step.size()) {
            std::size_t at = step.find(L"[@", k);
            if (at == std::wstring::npos) break;
            std::size_t eq = step.find(L'=', at);
            std::size_t close = step.find(L']', at);
            // Requiring eq before close ties the "=" to its own predicate. In "A[@P][@Q='v']" the
            // first "=" found lies past the first "]", so [@P] adds nothing and the next round
            // sets Q to v.
            if (eq != std::wstring::npos && eq < close) {
                std::wstring attr = step.substr(at + 2, eq - at - 2);
                std::wstring value = step.substr(eq + 1, close - eq - 1);
                while (!attr.empty() && std::iswspace(attr.back()))
                    attr.pop_back();
                std::size_t a = 0;
                while (a < value.size() && std::iswspace(value[a]))
                    ++a;
                value = value.substr(a);
                // Takes the text between the quotes; endq - 1 is its length because it starts at
                // index 1. If the closing quote is missing, the rest of the value is taken.
                if (!value.empty() && (value.front() == L'"' || value.front() == L'\'')) {
                    std::size_t endq = value.find(value.front(), 1);
                    value = value.substr(1, endq == std::wstring::npos ? std::wstring::npos : endq - 1);
                }
                e->SetAttribute(attr, value);
            }
            k = close == std::wstring::npos ? close : close + 1;
        }
        cur->Append(e);
        cur = e;
    }
    return cur;
}

} // namespace

// The root exchange starts without a current node. Until OnBeforeExchange sets one, reads find
// nothing and writes do nothing, so the order is: load if reading, OnBeforeExchange, exchange the
// values, then save if storing.
CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL loading, void*, LPCTSTR section)
    : CXTPPropExchange(loading, TRUE), m_shared(std::make_shared<Shared>()) {
    m_shared->section = section ? section : L"";
}

CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL loading, std::shared_ptr<Shared> shared, NodePtr node,
                                                 BOOL compact)
    : CXTPPropExchange(loading, FALSE), m_shared(std::move(shared)), m_node(std::move(node)),
      m_compact(compact) {}

CXTPPropExchangeXMLNode::~CXTPPropExchangeXMLNode() = default;

BOOL CXTPPropExchangeXMLNode::LoadFromFile(LPCTSTR path) {
    NodePtr doc = platform::xml::LoadFile(path ? path : L"", nullptr);
    if (!doc) return FALSE;
    // Replaced only after a successful parse, so a failed load keeps the earlier document. The
    // current node belonged to the old tree and is cleared, which means OnBeforeExchange must run
    // again.
    m_shared->document = doc;
    m_node = nullptr;
    return TRUE;
}

BOOL CXTPPropExchangeXMLNode::LoadFromString(LPCTSTR xml) {
    NodePtr doc = platform::xml::ParseText(xml ? xml : L"", nullptr);
    if (!doc) return FALSE;
    m_shared->document = doc;
    m_node = nullptr;
    return TRUE;
}

BOOL CXTPPropExchangeXMLNode::LoadFromString(const char* xml, int length) {
    // A null pointer fails here, while the wide overload treats null as empty text. A negative
    // length means the bytes end at a NUL.
    if (!xml) return FALSE;
    NodePtr doc = platform::xml::ParseBytes(
        std::string_view(xml, length < 0 ? std::strlen(xml) : std::size_t(length)), nullptr);
    if (!doc) return FALSE;
    m_shared->document = doc;
    m_node = nullptr;
    return TRUE;
}

// For a section this only reports whether it was found. For the root it picks the element to work
// on: loading needs a document whose root element has the section's exact name, while storing
// builds whatever is missing. An existing root of that name is kept, so storing updates it in
// place; call EmptySection first for a clean start.
BOOL CXTPPropExchangeXMLNode::OnBeforeExchange() {
    if (!m_root) return m_node != nullptr;
    Shared& s = *m_shared;
    if (!s.document) {
        if (IsLoading()) return FALSE;
        s.document = Node::Make(platform::xml::kDocument);
        // The encoding is written into the declaration at this moment, so SetEncoding has to come
        // before it. Later calls don't alter a declaration that already exists.
        s.document->Append(Node::Make(platform::xml::kProcessingInstruction, L"xml",
                                      L"version=\"1.0\" encoding=\"" + s.encoding + L"\""));
    }
    NodePtr root = s.document->FirstElement();
    if (root && root->name != s.section) {
        if (IsLoading()) return FALSE;
        s.document->Remove(root.get()); // storing under another root starts afresh
        root = nullptr;
    }
    if (!root) {
        if (IsLoading()) return FALSE;
        root = Node::Make(platform::xml::kElement, s.section);
        s.document->Append(root);
    }
    m_node = root;
    return TRUE;
}

BOOL CXTPPropExchangeXMLNode::SaveToFile(LPCTSTR path, BOOL) {
    if (!m_shared->document || !path) return FALSE;
    return platform::xml::SaveFile(*m_shared->document, path) ? TRUE : FALSE;
}

// Gives the whole document, even when called on a section, because the document is shared.
// SaveToFile does the same.
CString CXTPPropExchangeXMLNode::GetXML(BOOL formatted) {
    if (!m_shared->document) return CString();
    return CString(platform::xml::ToText(*m_shared->document, formatted != FALSE));
}

void CXTPPropExchangeXMLNode::SetEncoding(LPCTSTR encoding) {
    m_shared->encoding = encoding && *encoding ? encoding : L"UTF-8";
}

BOOL CXTPPropExchangeXMLNode::IsSectionExists(LPCTSTR section) {
    if (!m_node || !section) return FALSE;
    try {
        return platform::xml::SelectFirst(m_node, section) != nullptr;
    } catch (const platform::xml::XPathError&) {
        return FALSE;
    }
}

CString CXTPPropExchangeXMLNode::GetSectionName() {
    return m_node ? CString(m_node->name) : CString();
}

// Never returns null, and the caller owns the new object. A missing section, or a malformed path,
// gives an object without a node, whose OnBeforeExchange returns FALSE. Only storing creates the
// path.
CXTPPropExchangeXMLNode* CXTPPropExchangeXMLNode::GetSection(LPCTSTR section) {
    NodePtr node;
    if (m_node && section) {
        if (IsLoading()) {
            try {
                node = platform::xml::SelectFirst(m_node, section);
            } catch (const platform::xml::XPathError&) {
            }
            // A path can also select something other than an element, such as an attribute, which
            // can't hold values of its own.
            if (node && node->type != platform::xml::kElement) node = nullptr;
        } else {
            node = CreatePath(m_node, section);
        }
    }
    return new CXTPPropExchangeXMLNode(m_loading, m_shared, node, m_compact);
}

void CXTPPropExchangeXMLNode::EmptySection() {
    if (!m_node) return;
    // Parent links are cut before the lists are cleared, because section objects may still hold
    // some of these nodes and would otherwise see a parent that no longer contains them. The
    // element itself stays in place.
    for (auto& a : m_node->attributes)
        a->parent.reset();
    m_node->attributes.clear();
    for (auto& c : m_node->children)
        c->parent.reset();
    m_node->children.clear();
}

// Reads both layouts whatever the mode, and the mode only decides which wins. For <P
// W="5"><W>7</W></P>, the name W gives 5 in compact mode and 7 otherwise. A null name means the
// element's own text.
BOOL CXTPPropExchangeXMLNode::ReadText(LPCTSTR name, CString& text) {
    if (!m_node) return FALSE;
    if (!name) {
        text = m_node->Text();
        return TRUE;
    }
    if (m_compact) {
        if (const std::wstring* v = m_node->Attribute(name)) {
            text = *v;
            return TRUE;
        }
    }
    if (NodePtr child = m_node->FirstElement(name)) {
        text = child->Text();
        return TRUE;
    }
    if (const std::wstring* v = m_node->Attribute(name)) {
        text = *v;
        return TRUE;
    }
    return FALSE;
}

void CXTPPropExchangeXMLNode::WriteText(LPCTSTR name, const CString& text) {
    if (!m_node) return;
    if (!name) {
        m_node->SetText(text.str());
        return;
    }
    if (!*name) return;
    if (m_compact) {
        m_node->SetAttribute(name, text.str());
        return;
    }
    // Reuses the child if present, so storing a name twice overwrites the value and doesn't add a
    // second element.
    NodePtr child = m_node->FirstElement(name);
    if (!child) {
        child = Node::Make(platform::xml::kElement, name);
        m_node->Append(child);
    }
    child->SetText(text.str());
}

// ---- enumerator ----
struct CXTPPropExchangeEnumerator::Impl {
    // The place in the walk is kept here and not in the caller's POSITION, so an enumerator
    // supports one walk at a time.
    std::shared_ptr<CXTPPropExchangeXMLNode::Shared> shared;
    NodePtr parent;
    std::wstring name;
    BOOL loading = TRUE;
    BOOL compact = TRUE;
    std::vector<NodePtr> items; // loading: the elements in document order
    std::size_t index = 0;
    DWORD remaining = 0; // storing
};

CXTPPropExchangeEnumerator::CXTPPropExchangeEnumerator() : m_impl(std::make_unique<Impl>()) {}
// Defined in this file because destroying the pointer to Impl needs the complete struct.
CXTPPropExchangeEnumerator::~CXTPPropExchangeEnumerator() = default;

// The caller owns the result. It can't be walked until GetPosition has run, which also replaces
// the compact mode copied here.
CXTPPropExchangeEnumerator* CXTPPropExchangeXMLNode::GetEnumerator(LPCTSTR section) {
    auto* e = new CXTPPropExchangeEnumerator;
    e->m_impl->shared = m_shared;
    e->m_impl->parent = m_node;
    e->m_impl->name = section ? section : L"";
    e->m_impl->loading = m_loading;
    e->m_impl->compact = m_compact;
    return e;
}

// Starts or restarts a walk. The POSITION is only a non-null marker, not an address, and must not
// be dereferenced. count matters only when storing; loading takes the number from the matching
// children.
POSITION CXTPPropExchangeEnumerator::GetPosition(DWORD count, BOOL compactMode) {
    Impl& d = *m_impl;
    d.compact = compactMode;
    d.index = 0;
    if (!d.parent) return nullptr;
    if (d.loading) {
        d.items = d.parent->Elements(d.name);
        return d.items.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
    }
    d.remaining = count;
    return count ? reinterpret_cast<POSITION>(std::uintptr_t{1}) : nullptr;
}

// Returns a new object the caller owns, and clears pos when it hands out the last item. With two
// items the first call leaves pos set and the second nulls it, so a while (pos) loop runs twice. A
// call past the end gives an object without a node.
CXTPPropExchange* CXTPPropExchangeEnumerator::GetNext(POSITION& pos) {
    Impl& d = *m_impl;
    NodePtr node;
    if (d.loading) {
        if (d.index < d.items.size()) node = d.items[d.index++];
        pos = d.index < d.items.size() ? pos : nullptr;
    } else {
        if (d.parent && d.remaining > 0) {
            // Storing always appends new elements and doesn't reuse old ones of that name, so a
            // repeated store needs the parent emptied first.
            node = Node::Make(platform::xml::kElement, d.name);
            d.parent->Append(node);
            --d.remaining;
        }
        pos = d.remaining ? pos : nullptr;
    }
    return new CXTPPropExchangeXMLNode(d.loading, d.shared, node, d.compact);
}

// ---- PX_ functions ----
namespace {
// T must be the type ExchangeProp expects for vt, since the address passes through void* and the
// compiler can't check it. A null px returns FALSE and leaves the value alone.
template <class T> BOOL Px(CXTPPropExchange* px, LPCTSTR name, VARTYPE vt, T& value, const T* def) {
    return px ? px->ExchangeProp(name, vt, &value, def) : FALSE;
}
} // namespace

BOOL PX_String(CXTPPropExchange* px, LPCTSTR name, CString& v) {
    return Px<CString>(px, name, VT_LPSTR, v, nullptr);
}
BOOL PX_String(CXTPPropExchange* px, LPCTSTR name, CString& v, LPCTSTR def) {
    // A null def means no default, so a missing value returns FALSE; an empty def is a real
    // default and sets v to an empty string. The local CString only has to live until the call
    // returns.
    CString d = def ? def : L"";
    return Px<CString>(px, name, VT_LPSTR, v, def ? &d : nullptr);
}
BOOL PX_Int(CXTPPropExchange* px, LPCTSTR name, int& v) {
    return Px<int>(px, name, VT_I4, v, nullptr);
}
BOOL PX_Int(CXTPPropExchange* px, LPCTSTR name, int& v, int def) {
    return Px<int>(px, name, VT_I4, v, &def);
}
BOOL PX_Short(CXTPPropExchange* px, LPCTSTR name, short& v) {
    return Px<short>(px, name, VT_I2, v, nullptr);
}
BOOL PX_Short(CXTPPropExchange* px, LPCTSTR name, short& v, short def) {
    return Px<short>(px, name, VT_I2, v, &def);
}
BOOL PX_Long(CXTPPropExchange* px, LPCTSTR name, long& v) {
    // The width of long depends on the platform, so the value travels as a 64-bit integer. t
    // starts as v, so writing it back after a failed read changes nothing.
    long long t = v;
    BOOL r = Px<long long>(px, name, VT_I8, t, nullptr);
    v = static_cast<long>(t);
    return r;
}
BOOL PX_Long(CXTPPropExchange* px, LPCTSTR name, long& v, long def) {
    long long t = v, d = def;
    BOOL r = Px<long long>(px, name, VT_I8, t, &d);
    v = static_cast<long>(t);
    return r;
}
BOOL PX_DWord(CXTPPropExchange* px, LPCTSTR name, DWORD& v) {
    return Px<DWORD>(px, name, VT_UI4, v, nullptr);
}
BOOL PX_DWord(CXTPPropExchange* px, LPCTSTR name, DWORD& v, DWORD def) {
    return Px<DWORD>(px, name, VT_UI4, v, &def);
}
BOOL PX_UInt(CXTPPropExchange* px, LPCTSTR name, UINT& v, UINT def) {
    return Px<UINT>(px, name, VT_UI4, v, &def);
}
BOOL PX_Bool(CXTPPropExchange* px, LPCTSTR name, BOOL& v) {
    return Px<BOOL>(px, name, VT_BOOL, v, nullptr);
}
BOOL PX_Bool(CXTPPropExchange* px, LPCTSTR name, BOOL& v, BOOL def) {
    return Px<BOOL>(px, name, VT_BOOL, v, &def);
}
BOOL PX_Bool(CXTPPropExchange* px, LPCTSTR name, bool& v) {
    // VT_BOOL reads and writes a full BOOL through the pointer, which is larger than a bool, so
    // the value goes through a temporary.
    BOOL t = v;
    BOOL r = Px<BOOL>(px, name, VT_BOOL, t, nullptr);
    v = t != FALSE;
    return r;
}
BOOL PX_Bool(CXTPPropExchange* px, LPCTSTR name, bool& v, bool def) {
    BOOL t = v, d = def;
    BOOL r = Px<BOOL>(px, name, VT_BOOL, t, &d);
    v = t != FALSE;
    return r;
}
BOOL PX_Double(CXTPPropExchange* px, LPCTSTR name, double& v) {
    return Px<double>(px, name, VT_R8, v, nullptr);
}
BOOL PX_Double(CXTPPropExchange* px, LPCTSTR name, double& v, double def) {
    return Px<double>(px, name, VT_R8, v, &def);
}
BOOL PX_Float(CXTPPropExchange* px, LPCTSTR name, float& v) {
    return Px<float>(px, name, VT_R4, v, nullptr);
}
BOOL PX_Float(CXTPPropExchange* px, LPCTSTR name, float& v, float def) {
    return Px<float>(px, name, VT_R4, v, &def);
}

namespace {
// Lists of integers ("x,y", "l,t,r,b") through the string exchange.
BOOL PxList(CXTPPropExchange* px, LPCTSTR name, std::vector<long long*> fields,
            const std::vector<long long>& def) {
    // def must have at least as many entries as fields, because it is indexed by the field count.
    if (!px) return FALSE;
    CString text;
    if (px->IsStoring()) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            text += (i ? L"," : L"") + IntText(*fields[i]);
        return px->ExchangeProp(name, VT_LPSTR, &text, nullptr);
    }
    // No default is passed down, so FALSE here means no text was found. The defaults are then
    // filled in and the result is TRUE.
    if (!px->ExchangeProp(name, VT_LPSTR, &text, nullptr)) {
        for (std::size_t i = 0; i < fields.size(); ++i)
            *fields[i] = def[i];
        return TRUE;
    }
    std::vector<long long> v = ParseList(text);
    // A list of the wrong length, such as "10,20,30" for a point, is refused as a whole, and the
    // fields keep their values.
    if (v.size() != fields.size()) return FALSE;
    for (std::size_t i = 0; i < fields.size(); ++i)
        *fields[i] = v[i];
    return TRUE;
}
} // namespace

BOOL PX_Point(CXTPPropExchange* px, LPCTSTR name, POINT& v, POINT def) {
    // The LONG members go through 64-bit locals that PxList can point to. They start with the
    // current values, so copying them back after a FALSE result leaves v as it was. PX_Size and
    // PX_Rect work the same way.
    long long x = v.x, y = v.y;
    BOOL r = PxList(px, name, {&x, &y}, {def.x, def.y});
    v.x = static_cast<LONG>(x);
    v.y = static_cast<LONG>(y);
    return r;
}
BOOL PX_Size(CXTPPropExchange* px, LPCTSTR name, SIZE& v, SIZE def) {
    long long x = v.cx, y = v.cy;
    BOOL r = PxList(px, name, {&x, &y}, {def.cx, def.cy});
    v.cx = static_cast<LONG>(x);
    v.cy = static_cast<LONG>(y);
    return r;
}
BOOL PX_Rect(CXTPPropExchange* px, LPCTSTR name, RECT& v, RECT def) {
    long long l = v.left, t = v.top, r = v.right, b = v.bottom;
    // The order left, top, right, bottom is the stored format, as in "0,0,640,480"; changing it
    // would misread existing data.
    BOOL ok = PxList(px, name, {&l, &t, &r, &b}, {def.left, def.top, def.right, def.bottom});
    v.left = static_cast<LONG>(l);
    v.top = static_cast<LONG>(t);
    v.right = static_cast<LONG>(r);
    v.bottom = static_cast<LONG>(b);
    return ok;
}
