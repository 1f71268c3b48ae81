// The UI toolkit's XML property exchange, over the one XML tree.
//
//   CXTPPropExchangeXMLNode px(TRUE, nullptr, L"BorderManager");   // loading
//   if (!px.LoadFromFile(path) || !px.OnBeforeExchange()) …;
//   px.SetCompactMode(TRUE);
//   CXTPPropExchangeEnumeratorPtr e(px.GetEnumerator(L"Border"));
//   POSITION pos = e->GetPosition();
//   while (pos) { CXTPPropExchangeSection item(e->GetNext(pos)); PX_String(&item, L"Name", name); }
//
// A node is one element. A key is stored in compact mode as an attribute of
// the node's element, otherwise as a child element named after the key whose
// text is the value; reading finds either form. A null key is the text of
// the node's element itself (PX_String(&item, nullptr, text)). Sections are child elements,
// named by a relative path that may carry predicates
// ("Group[@Name=\"表格\"]/Styles[@Name=\"表格样式\"]"); when storing, missing
// elements of the path are created with the attributes the predicates name.
// A section or enumerator element is a new object the caller deletes (or
// holds in CXTPPropExchangeSection / CXTPPropExchangeEnumeratorPtr).
//
// Loading a key that is present sets the value and gives TRUE; a missing key
// with a default sets the default and gives TRUE; a missing key without one
// leaves the value and gives FALSE. Text forms: integers in decimal, booleans
// "1"/"0" (reading also takes true/false), reals in the shortest form that
// reads back exactly, points "x,y", sizes "cx,cy", rectangles "l,t,r,b".
// Files are read in the encoding they declare and written in it (new
// documents: UTF-8), through a temporary file.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"
#include "mfc/cstring.h"

#include <memory>

namespace platform::xml {
struct Node;
}
struct __POSITION;
typedef __POSITION* POSITION;

class CXTPPropExchangeEnumerator;

class CXTPPropExchange {
public:
    virtual ~CXTPPropExchange();

    BOOL IsLoading() const { return m_loading; }
    BOOL IsStoring() const { return !m_loading; }
    BOOL IsRootSection() const { return m_root; }
    void UseDefaultOnLoad(BOOL use) { m_useDefault = use; }

    // The value at `pvProp` by its kind: VT_I2 short, VT_I4 int, VT_UI4 DWORD,
    // VT_I8 long long, VT_BOOL BOOL, VT_R4 float, VT_R8 double, VT_LPSTR /
    // VT_BSTR / VT_LPWSTR CString. `pvDefault` (same kind) may be null.
    virtual BOOL ExchangeProp(LPCTSTR pszPropName, VARTYPE vtProp, void* pvProp,
                              const void* pvDefault = nullptr);
    virtual CXTPPropExchange* GetSection(LPCTSTR pszSection) = 0;
    virtual CXTPPropExchangeEnumerator* GetEnumerator(LPCTSTR pszSection) = 0;
    // Removes the keys and children of this node.
    virtual void EmptySection() = 0;

protected:
    CXTPPropExchange(BOOL loading, BOOL root) : m_loading(loading), m_root(root) {}
    // The stored text of a key, or FALSE when absent.
    virtual BOOL ReadText(LPCTSTR name, CString& text) = 0;
    virtual void WriteText(LPCTSTR name, const CString& text) = 0;

    BOOL m_loading;
    BOOL m_root;
    BOOL m_useDefault = TRUE;
};

class CXTPPropExchangeEnumerator {
public:
    virtual ~CXTPPropExchangeEnumerator();
    // Loading: the first of the elements; storing: `count` new elements will
    // be appended, one per GetNext. Null when there is none.
    virtual POSITION GetPosition(DWORD count = 0, BOOL compactMode = TRUE);
    virtual CXTPPropExchange* GetNext(POSITION& pos);

private:
    friend class CXTPPropExchangeXMLNode;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    CXTPPropExchangeEnumerator();
};

class CXTPPropExchangeXMLNode : public CXTPPropExchange {
public:
    // A root node named `section` for loading or storing; `parent` must be
    // null (nodes below the root come from GetSection).
    CXTPPropExchangeXMLNode(BOOL loading, void* parent, LPCTSTR section);
    ~CXTPPropExchangeXMLNode() override;

    BOOL LoadFromFile(LPCTSTR path);
    BOOL LoadFromString(LPCTSTR xml);
    BOOL LoadFromString(const char* xml, int length);
    // Readiness: loading needs the loaded document's root element to be the
    // section; storing creates the document and its root when missing.
    BOOL OnBeforeExchange();
    BOOL SaveToFile(LPCTSTR path, BOOL formatted = TRUE);
    CString GetXML(BOOL formatted = TRUE);
    // The declared encoding of a document made when storing (default UTF-8).
    void SetEncoding(LPCTSTR encoding);

    void SetCompactMode(BOOL compact) { m_compact = compact; }
    BOOL IsCompactMode() const { return m_compact; }
    BOOL IsSectionExists(LPCTSTR section);
    // This node's element exists (a section missing when loading does not).
    BOOL IsValid() const { return m_node != nullptr; }
    CString GetSectionName();

    CXTPPropExchangeXMLNode* GetSection(LPCTSTR section) override;
    CXTPPropExchangeEnumerator* GetEnumerator(LPCTSTR section) override;
    void EmptySection() override;

protected:
    BOOL ReadText(LPCTSTR name, CString& text) override;
    void WriteText(LPCTSTR name, const CString& text) override;

private:
    friend class CXTPPropExchangeEnumerator;
    struct Shared;
    CXTPPropExchangeXMLNode(BOOL loading, std::shared_ptr<Shared> shared,
                            std::shared_ptr<platform::xml::Node> node, BOOL compact);
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<platform::xml::Node> m_node;
    BOOL m_compact = FALSE;
};

// Holds a section (or enumerator) and deletes it.
class CXTPPropExchangeSection {
public:
    explicit CXTPPropExchangeSection(CXTPPropExchange* px) : m_px(px) {}
    CXTPPropExchangeSection(CXTPPropExchange* parent, LPCTSTR section)
        : m_px(parent ? parent->GetSection(section) : nullptr) {}
    ~CXTPPropExchangeSection() { delete m_px; }
    CXTPPropExchangeSection(const CXTPPropExchangeSection&) = delete;
    CXTPPropExchangeSection& operator=(const CXTPPropExchangeSection&) = delete;
    CXTPPropExchange* operator->() const { return m_px; }
    CXTPPropExchange& operator*() const { return *m_px; }
    operator CXTPPropExchange*() const { return m_px; }
    CXTPPropExchange* operator&() const { return m_px; }

private:
    CXTPPropExchange* m_px;
};
typedef std::unique_ptr<CXTPPropExchangeEnumerator> CXTPPropExchangeEnumeratorPtr;

// Exchange functions; see the header comment for loading and text forms.
BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR name, CString& value);
BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR name, CString& value, LPCTSTR defaultValue);
BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR name, int& value);
BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR name, int& value, int defaultValue);
BOOL PX_Short(CXTPPropExchange* pPX, LPCTSTR name, short& value);
BOOL PX_Short(CXTPPropExchange* pPX, LPCTSTR name, short& value, short defaultValue);
BOOL PX_Long(CXTPPropExchange* pPX, LPCTSTR name, long& value);
BOOL PX_Long(CXTPPropExchange* pPX, LPCTSTR name, long& value, long defaultValue);
BOOL PX_DWord(CXTPPropExchange* pPX, LPCTSTR name, DWORD& value);
BOOL PX_DWord(CXTPPropExchange* pPX, LPCTSTR name, DWORD& value, DWORD defaultValue);
BOOL PX_UInt(CXTPPropExchange* pPX, LPCTSTR name, UINT& value, UINT defaultValue);
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR name, BOOL& value);
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR name, BOOL& value, BOOL defaultValue);
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR name, bool& value);
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR name, bool& value, bool defaultValue);
BOOL PX_Double(CXTPPropExchange* pPX, LPCTSTR name, double& value);
BOOL PX_Double(CXTPPropExchange* pPX, LPCTSTR name, double& value, double defaultValue);
BOOL PX_Float(CXTPPropExchange* pPX, LPCTSTR name, float& value);
BOOL PX_Float(CXTPPropExchange* pPX, LPCTSTR name, float& value, float defaultValue);
BOOL PX_Point(CXTPPropExchange* pPX, LPCTSTR name, POINT& value, POINT defaultValue);
BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR name, SIZE& value, SIZE defaultValue);
BOOL PX_Rect(CXTPPropExchange* pPX, LPCTSTR name, RECT& value, RECT defaultValue);
// An enumeration exchanged as its integer value.
template <class E> BOOL PX_Enum(CXTPPropExchange* pPX, LPCTSTR name, E& value, E defaultValue) {
    int v = static_cast<int>(value);
    BOOL r = PX_Int(pPX, name, v, static_cast<int>(defaultValue));
    if (pPX && pPX->IsLoading()) value = static_cast<E>(v);
    return r;
}

#pragma GCC visibility pop
