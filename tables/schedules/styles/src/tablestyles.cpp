// The table style library and its file.
#include "schedules/styles/tablestyles.h"

#include "schedules/tablepub/tablepub.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"

#include "win/files.h"
#include "xml/propexchange.h"
#include "xml/xmltree.h"

#include <memory>

// Keeps the loaded table styles in one shared library object that owns them, and exchanges them
// with an XML file. In the file a style set lies below nested Group elements, and each Style
// element in it is matched to a style by ID, not by name or position. Loading goes through
// LoadStyleLibrary and ForEachStyleElement. Saving opens the existing document with
// CreateStylesNode, replaces or adds single elements, and writes the whole document back, so other
// content is carried along. Pointers from the Item lookups are borrowed and end when the library
// updates, removes with destroy or is destroyed.
IMPLEMENT_DYNAMIC(CTableStyles, CObject)

CTableStyles* CTableStyles::m_sp = nullptr;

namespace {

// This name and the group path below are part of the file format; with others, styles already
// saved are not found.
constexpr const wchar_t* kStyleLibraryRoot = L"StyleLibrary";
constexpr const wchar_t* kStyleGroupPath = L"表格";

// The group path's pieces, split at "/" and "\" with empty pieces skipped.
std::vector<CString> StyleGroupPieces(const wchar_t* group) {
    std::vector<CString> pieces;
    CString piece;
    for (const wchar_t* c = group != nullptr ? group : L""; *c != L'\0'; ++c) {
        if (*c == L'/' || *c == L'\\') {
            if (!piece.IsEmpty()) pieces.push_back(piece);
            piece.Empty();
        } else {
            piece += *c;
        }
    }
    // The last piece has no separator after it, so it is added here. A path such as "a//b/" gives
    // just "a" and "b".
    if (!piece.IsEmpty()) pieces.push_back(piece);
    return pieces;
}

// Builds a step such as Group[@Name='Roads']. The literal helper does the quoting, so a quote
// inside a name cannot end the string early.
CString NamedElement(const wchar_t* element, const CString& name) {
    return CString(element) + L"[@Name=" + CString(platform::xml::XPathLiteral(name.str()).c_str()) + L"]";
}

// The style set's path below the root: the group elements, then Styles;
// names go in as XPath literals.
CString StyleSetPath(const wchar_t* group, const CString& setName) {
    // A null or empty group gives no Group steps, and the path then starts at Styles.
    CString path;
    for (const CString& piece : StyleGroupPieces(group)) path += NamedElement(L"Group", piece) + L"/";
    return path + NamedElement(L"Styles", setName);
}

// A document of the file, for loading; null when it cannot be read.
std::unique_ptr<CXTPPropExchangeXMLNode> LoadStyleLibrary(const wchar_t* path, const wchar_t* who) {
    // A null who keeps failures silent, for callers to whom a missing library is a normal case.
    if (!KV::IsExist(path)) {
        if (who != nullptr) DebugPrintf(L"%s::File not Exist", who);
        return nullptr;
    }
    auto root = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, nullptr, kStyleLibraryRoot);
    if (!root->LoadFromFile(path)) {
        if (who != nullptr) DebugPrintf(L"%s::LoadFromFile error 1", who);
        return nullptr;
    }
    if (!root->OnBeforeExchange()) {
        if (who != nullptr) DebugPrintf(L"%s::not ready to exchange", who);
        return nullptr;
    }
    // The keys of a style are attributes, so the document is switched to that mode before anyone
    // reads from it.
    root->SetCompactMode(TRUE);
    return root;
}

// Calls visit(element) for every Style element of the style set, in
// document order, while it answers true.
template <class F> void ForEachStyleElement(CXTPPropExchangeXMLNode& root, const CString& setPath, F&& visit) {
    CXTPPropExchangeSection set(root.GetSection(setPath));
    CXTPPropExchangeEnumeratorPtr styles(set->GetEnumerator(L"Style"));
    if (!styles) return;
    POSITION pos = styles->GetPosition();
    while (pos) {
        CXTPPropExchangeSection element(styles->GetNext(pos));
        // The element belongs to the section object of this pass, so visit must not keep the
        // pointer after it returns.
        if (!visit(element.operator->())) return;
    }
}

bool StyleElementType(CXTPPropExchange* element, TableType& type) {
    int value = kNoTableKind;
    // An element without the key gives kNoTableKind, so the caller always gets a defined type.
    PX_Int(element, L"TableType", value, static_cast<int>(kNoTableKind));
    type = static_cast<TableType>(value);
    return true;
}

// The position (from 1) of the Style element with the ID in the document
// as it stands, 0 when none has it. Attributes are compared here, never
// put into a path.
int FindStyleElement(CXTPPropExchangeXMLNode& document, const CString& setPath, const GUID& id) {
    // The document is usually open for storing, where PX_String would write instead of read. Its
    // present XML is therefore loaded into a second document for reading, which also shows
    // elements added moments ago. This parses everything anew on each call.
    CXTPPropExchangeXMLNode view(TRUE, nullptr, kStyleLibraryRoot);
    if (!view.LoadFromString(document.GetXML(FALSE)) || !view.OnBeforeExchange()) return 0;
    view.SetCompactMode(TRUE);
    int position = 0, found = 0;
    ForEachStyleElement(view, setPath, [&](CXTPPropExchange* element) {
        // Elements without an ID are counted too, because Style[n] counts them. If the ID sought
        // is in the third element and the first has none, the answer is still 3.
        ++position;
        CString text;
        if (!PX_String(element, L"ID", text)) return true;
        GUID elementId{};
        TablePub::StrToGUID(text, elementId);
        if (elementId == id) {
            found = position;
            return false;
        }
        return true;
    });
    return found;
}

// XPath counts from 1, which matches the positions of FindStyleElement.
CString NthStyle(int position) {
    CString path;
    path.Format(L"Style[%d]", position);
    return path;
}

void MakeUsingFolder() {
    const CString folder = TablePub::GetLocationDir() + L"\\Using";
    // SHCreateDirectoryEx also makes missing parent folders. Its result is not tested, so a
    // failure shows only when the file is saved.
    if (!KV::IsExist(folder)) SHCreateDirectoryEx(nullptr, folder, nullptr);
}

// The new ID stays in the style object, so a later save finds the element written now instead of
// adding another.
void GiveStyleAnId(CTableStyle& style) {
    if (!(style.ID() == GUID{})) return;
    GUID id{};
    CoCreateGuid(&id);
    style.SetID(id);
}

// Writes the style into the style set: its element when one has its ID,
// else a new one.
void WriteStyleElement(CXTPPropExchangeXMLNode& root, CXTPPropExchangeXMLNode& styleSet, const CString& setPath,
                       CTableStyle& style) {
    // The ID must exist before the search, as it is the only link between a style and its element.
    GiveStyleAnId(style);
    const int position = FindStyleElement(root, setPath, style.ID());
    if (position > 0) {
        CXTPPropExchangeSection element(styleSet.GetSection(NthStyle(position)));
        style.DoPropExchange(element);
        return;
    }
    CXTPPropExchangeEnumeratorPtr styles(styleSet.GetEnumerator(L"Style"));
    // In a document open for storing, asking for one position and taking it appends a new element.
    POSITION pos = styles->GetPosition(1);
    CXTPPropExchangeSection element(styles->GetNext(pos));
    style.DoPropExchange(element);
}

} // namespace

CTableStyles* CTableStyles::GetInstance() {
    if (m_sp == nullptr) m_sp = new CTableStyles;
    return m_sp;
}

// The styles go with the library, and the cleared pointer lets GetInstance make a new one
// afterwards.
void CTableStyles::Destroy() {
    delete m_sp;
    m_sp = nullptr;
}

CTableStyles::~CTableStyles() {
    for (CTableStyle* style : m_styles) delete style;
}

CString CTableStyles::LibraryPath() {
    return TablePub::GetLocationDir() + L"\\Using\\TableStyles.xml";
}

CTableStyle* CTableStyles::Item(const GUID& id) const {
    for (CTableStyle* style : m_styles)
        if (style->ID() == id) return style;
    return nullptr;
}

CTableStyle* CTableStyles::Item(int index) const {
    return index >= 0 && index < Count() ? m_styles[static_cast<size_t>(index)] : nullptr;
}

// Case is ignored, a null name is treated as an empty one, and the first match wins.
CTableStyle* CTableStyles::Item(const wchar_t* name) const {
    for (CTableStyle* style : m_styles)
        if (style->Name().CompareNoCase(name != nullptr ? name : L"") == 0) return style;
    return nullptr;
}

// Several styles may share a type; the one that stands first in the library is answered.
CTableStyle* CTableStyles::Item(TableType type) const {
    for (CTableStyle* style : m_styles)
        if (style->GetTableType() == type) return style;
    return nullptr;
}

// The library takes ownership. The style must not be null, since the lookups call every entry
// without a test.
int CTableStyles::Add(CTableStyle* style) {
    m_styles.push_back(style);
    return Count() - 1;
}

// Opens or starts the document for storing and finds or builds the path to the style set. On
// success the caller owns both nodes and deletes styleSet before root; on failure both are null.
bool CTableStyles::CreateStylesNode(const wchar_t* path, const wchar_t* group, CXTPPropExchangeXMLNode*& root,
                                    CXTPPropExchangeXMLNode*& styleSet) {
    root = nullptr;
    styleSet = nullptr;
    auto document = std::make_unique<CXTPPropExchangeXMLNode>(FALSE, nullptr, kStyleLibraryRoot);
    // A file that exists but cannot be read is a failure. Going on with an empty document would
    // overwrite the user's styles at the next save.
    if (KV::IsExist(path) && !document->LoadFromFile(path)) return false;
    if (!document->OnBeforeExchange()) return false;
    document->SetCompactMode(TRUE);
    const CString setPath = StyleSetPath(group, Name());
    if (document->IsSectionExists(setPath)) {
        styleSet = document->GetSection(setPath);
        root = document.release();
        return true;
    }
    std::unique_ptr<CXTPPropExchangeXMLNode> current;
    CXTPPropExchangeXMLNode* at = document.get();
    // Walks down one group at a time, reusing those present and adding the rest. With "a/b" where
    // only "a" exists, "a" is opened and "b" is created inside it.
    for (const CString& piece : StyleGroupPieces(group)) {
        const CString element = NamedElement(L"Group", piece);
        std::unique_ptr<CXTPPropExchangeXMLNode> next;
        if (at->IsSectionExists(element)) {
            next.reset(at->GetSection(element));
        } else {
            CXTPPropExchangeEnumeratorPtr groups(at->GetEnumerator(L"Group"));
            POSITION pos = groups->GetPosition(1);
            next.reset(static_cast<CXTPPropExchangeXMLNode*>(groups->GetNext(pos)));
            // PX_String takes a reference it may write to, so the constant piece is copied first.
            CString name = piece;
            PX_String(next.get(), L"Name", name);
        }
        next->SetCompactMode(TRUE);
        // The new node is fetched from the old one before this assignment frees the old one; at
        // always points to the node that current keeps alive.
        current = std::move(next);
        at = current.get();
    }
    CXTPPropExchangeEnumeratorPtr sets(at->GetEnumerator(L"Styles"));
    POSITION pos = sets->GetPosition(1);
    styleSet = static_cast<CXTPPropExchangeXMLNode*>(sets->GetNext(pos));
    styleSet->SetCompactMode(TRUE);
    CString name = Name();
    PX_String(styleSet, L"Name", name);
    root = document.release();
    return true;
}

// Makes sure that the file and the style set exist, without writing any style.
bool CTableStyles::CreateStylesNode(const wchar_t* path, const wchar_t* group) {
    CXTPPropExchangeXMLNode *root = nullptr, *styleSet = nullptr;
    if (!CreateStylesNode(path, group, root, styleSet)) return false;
    delete styleSet;
    const bool saved = root->SaveToFile(path) != FALSE;
    delete root;
    return saved;
}

// Reads a fresh style from the file without touching the library; the caller owns it. The first
// element of the type ends the search, even when no style class is registered for it.
CTableStyle* CTableStyles::ReloadStyle(TableType type) {
    // Elements without a type also read as kNoTableKind, so searching for it would match them.
    if (type == kNoTableKind) return nullptr;
    std::unique_ptr<CXTPPropExchangeXMLNode> root = LoadStyleLibrary(LibraryPath(), nullptr);
    if (!root) return nullptr;
    CTableStyle* found = nullptr;
    ForEachStyleElement(*root, StyleSetPath(kStyleGroupPath, Name()), [&](CXTPPropExchange* element) {
        TableType elementType = kNoTableKind;
        StyleElementType(element, elementType);
        if (elementType != type) return true;
        found = CTableStyle::CreateTableStyle(type);
        if (found != nullptr) found->DoPropExchange(element);
        return false;
    });
    return found;
}

// Writes one style, which need not be in the library. With destroy the style is deleted only after
// a successful save, so on false the caller still owns it. A style the library holds must not be
// passed with destroy.
bool CTableStyles::SaveStyle(CTableStyle* style, bool destroy) {
    if (style == nullptr) return false;
    MakeUsingFolder();
    const CString path = LibraryPath();
    CXTPPropExchangeXMLNode *root = nullptr, *styleSet = nullptr;
    if (!CreateStylesNode(path, kStyleGroupPath, root, styleSet)) return false;
    WriteStyleElement(*root, *styleSet, StyleSetPath(kStyleGroupPath, Name()), *style);
    delete styleSet;
    const bool saved = root->SaveToFile(path) != FALSE;
    delete root;
    if (saved && destroy) delete style;
    return saved;
}

bool CTableStyles::Export(const wchar_t* path, const CStringArray& names, const wchar_t*) {
    CXTPPropExchangeXMLNode *root = nullptr, *styleSet = nullptr;
    if (!CreateStylesNode(path, kStyleGroupPath, root, styleSet)) return false;
    const CString setPath = StyleSetPath(kStyleGroupPath, Name());
    // An empty list of names means the whole library: 2 names give 2 rounds, no names and 7 styles
    // give 7.
    const int count = names.GetSize() > 0 ? static_cast<int>(names.GetSize()) : Count();
    for (int i = 0; i < count; ++i) {
        CTableStyle* style = names.GetSize() > 0 ? Item(static_cast<const wchar_t*>(names[i])) : Item(i);
        // A name the library does not know is skipped and does not make the export fail.
        if (style != nullptr) WriteStyleElement(*root, *styleSet, setPath, *style);
    }
    delete styleSet;
    const bool saved = root->SaveToFile(path) != FALSE;
    delete root;
    return saved;
}

// Answers true once the file could be read, even if no style was taken from it.
bool CTableStyles::Import(const wchar_t* path, const CStringArray& names, const wchar_t*, bool overwrite) {
    std::unique_ptr<CXTPPropExchangeXMLNode> root = LoadStyleLibrary(path, L"NN");
    if (!root) return false;
    ForEachStyleElement(*root, StyleSetPath(kStyleGroupPath, Name()), [&](CXTPPropExchange* element) {
        TableType type = kNoTableKind;
        StyleElementType(element, type);
        std::unique_ptr<CTableStyle> style(CTableStyle::CreateTableStyle(type));
        if (!style) return true;
        style->DoPropExchange(element);
        // The filter comes after the exchange because the style's name is known only then.
        if (names.GetSize() > 0) {
            bool listed = false;
            for (int i = 0; i < static_cast<int>(names.GetSize()) && !listed; ++i)
                listed = style->Name().CompareNoCase(names[i]) == 0;
            if (!listed) return true;
        }
        for (auto it = m_styles.rbegin(); it != m_styles.rend(); ++it) {
            if ((*it)->ID() == style->ID()) {
                // The values are copied into the existing object instead of replacing it, so
                // pointers held elsewhere stay valid. Without overwrite the library's version
                // wins, and the loaded style is freed on return.
                if (overwrite) (*it)->SetBaseData(style.get());
                return true;
            }
        }
        m_styles.push_back(style.release());
        return true;
    });
    return true;
}

// Deletes all styles before reading, so every pointer obtained earlier becomes invalid. If the
// file cannot be read, the library stays empty.
void CTableStyles::Update() {
    for (CTableStyle* style : m_styles) delete style;
    m_styles.clear();
    Import(LibraryPath(), CStringArray(), L"", true);
}

// Export merges by ID, so elements in the file whose styles are not in the library are kept.
bool CTableStyles::Save() {
    MakeUsingFolder();
    return Export(LibraryPath(), CStringArray(), L"");
}

bool CTableStyles::SaveItem(TableType type) {
    CTableStyle* style = Item(type);
    if (style == nullptr) return false;
    MakeUsingFolder();
    CStringArray names;
    names.Add(style->Name());
    return Export(LibraryPath(), names, L"");
}

// The file is handled first, while the style is still there to give its ID. Trouble with the file
// does not stop the removal from memory. Without destroy the style passes to the caller.
void CTableStyles::Remove(int index, bool destroy) {
    if (index < 0 || index >= Count()) return;
    CTableStyle* style = m_styles[static_cast<size_t>(index)];
    const CString path = LibraryPath();
    if (KV::IsExist(path)) {
        CXTPPropExchangeXMLNode root(FALSE, nullptr, kStyleLibraryRoot);
        if (root.LoadFromFile(path) && root.OnBeforeExchange()) {
            root.SetCompactMode(TRUE);
            const CString setPath = StyleSetPath(kStyleGroupPath, Name());
            if (const int position = FindStyleElement(root, setPath, style->ID()); position > 0) {
                CXTPPropExchangeSection element(root.GetSection(setPath + L"/" + NthStyle(position)));
                element->EmptySection();
            }
            root.SaveToFile(path);
        }
    }
    m_styles.erase(m_styles.begin() + index);
    if (destroy) delete style;
}

// Lists the file's styles without creating them, so types without a style class appear too.
// Entries are appended to both lists in step; the caller clears them if needed.
bool CTableStyles::StyleNames(const wchar_t* path, CStringArray& names, std::vector<GUID>& ids) {
    std::unique_ptr<CXTPPropExchangeXMLNode> root = LoadStyleLibrary(path, nullptr);
    if (!root) return false;
    ForEachStyleElement(*root, StyleSetPath(kStyleGroupPath, Name()), [&](CXTPPropExchange* element) {
        CString name, id;
        PX_String(element, L"Name", name);
        PX_String(element, L"ID", id);
        GUID guid{};
        TablePub::StrToGUID(id, guid);
        names.Add(name);
        ids.push_back(guid);
        return true;
    });
    return true;
}
