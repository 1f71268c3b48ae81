#include "ui/propgrid.h"

#include "ui/gdi.h"

CXTPPropertyGridItem::CXTPPropertyGridItem(LPCTSTR caption, LPCTSTR value)
    : m_strValue(value ? value : L""), m_strCaption(caption ? caption : L"") {}

CXTPPropertyGridItem::CXTPPropertyGridItem(UINT id, LPCTSTR value)
    : m_strValue(value ? value : L""), m_nID(id) {
    m_strCaption.LoadString(id);
}

CXTPPropertyGridItem::~CXTPPropertyGridItem() {
    if (m_view && m_view->m_selected == this) m_view->m_selected = nullptr;
}

int CXTPPropertyGridItemConstraints::AddConstraint(LPCTSTR text) {
    m_texts.emplace_back(text ? text : L"");
    return GetCount() - 1;
}

CString CXTPPropertyGridItemConstraints::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_texts[static_cast<std::size_t>(index)] : CString();
}

int CXTPPropertyGridItemConstraints::FindConstraint(LPCTSTR text) const {
    const CString wanted(text ? text : L"");
    for (int i = 0; i < GetCount(); ++i)
        if (m_texts[static_cast<std::size_t>(i)] == wanted) return i;
    return -1;
}

void CXTPPropertyGridItemConstraints::RemoveAll() {
    m_texts.clear();
    m_current = -1;
}

void CXTPPropertyGridItem::SetValue(CString value) {
    m_strValue = value;
    if (m_constraints.GetCount()) m_constraints.SetCurrent(m_constraints.FindConstraint(value));
}

CXTPPropertyGridItem* CXTPPropertyGridItem::AddChildItem(CXTPPropertyGridItem* item) {
    if (!item) return nullptr;
    item->m_parent = this;
    m_children.emplace_back(item);
    if (m_view) item->Join(m_view);
    return item;
}

CXTPPropertyGridItem* CXTPPropertyGridItem::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<std::size_t>(index)].get()
                                                 : nullptr;
}

void CXTPPropertyGridItem::Remove() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it)
        if (it->get() == this) {
            siblings.erase(it); // deletes this
            return;
        }
}

CXTPPropertyGridItem* CXTPPropertyGridItem::FindItem(UINT id) {
    if (m_nID == id) return this;
    for (const auto& child : m_children)
        if (CXTPPropertyGridItem* found = child->FindItem(id)) return found;
    return nullptr;
}

void CXTPPropertyGridItem::Join(CXTPPropertyGridView* view) {
    if (m_view) return;
    m_view = view;
    OnAddChildItem();
    // Children added before the item joined join with it; the list may grow
    // meanwhile (each child's own children join through AddChildItem).
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->Join(view);
}

BOOL CXTPPropertyGridItem::Edit(const CString& text) {
    if (m_bReadOnly) return FALSE;
    OnValueChanged(text);
    return TRUE;
}

BOOL CXTPPropertyGridItem::PressButton() {
    if (!(m_nFlags & (xtpGridItemHasExpandButton | xtpGridItemHasComboButton))) return FALSE;
    CXTPPropertyGridInplaceButton button(this);
    OnInplaceButtonDown(&button);
    return TRUE;
}

BOOL CXTPPropertyGridItem::RightClick() {
    if (!m_view) return FALSE;
    CWnd* grid = m_view->GetParent();
    CWnd* owner = grid ? grid->GetParent() : nullptr;
    if (owner) owner->SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_RCLICK, reinterpret_cast<LPARAM>(this));
    return TRUE;
}

void CXTPPropertyGridItem::Select() {
    if (m_view) m_view->m_selected = this;
}

BOOL CXTPPropertyGridItem::IsSelected() const {
    return m_view && m_view->m_selected == this;
}

int CXTPPropertyGridItem::GetHeight() const {
    return m_view ? m_view->GetItemHeight() : 0;
}

int CXTPPropertyGridView::GetItemHeight() const {
    int fontHeight = 12;
    CWnd* grid = GetParent();
    if (CFont* font = grid ? grid->GetFont() : nullptr) {
        LOGFONT lf{};
        if (font->GetLogFont(&lf) && lf.lfHeight != 0)
            fontHeight = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    }
    return fontHeight + 6;
}

void CXTPPropertyGridItem::OnValueChanged(CString value) {
    SetValue(value);
    if (!m_view) return;
    CWnd* grid = m_view->GetParent();
    CWnd* owner = grid ? grid->GetParent() : nullptr;
    if (owner)
        owner->SendMessage(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_ITEMVALUE_CHANGED,
                           reinterpret_cast<LPARAM>(this));
}

CXTPPropertyGrid::CXTPPropertyGrid() = default;

CXTPPropertyGrid::~CXTPPropertyGrid() {
    ResetContent();
    if (m_view.GetSafeHwnd()) m_view.DestroyWindow();
    if (GetSafeHwnd()) DestroyWindow();
}

BOOL CXTPPropertyGrid::Create(const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(L"XTPPropertyGrid", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id))
        return FALSE;
    RECT inner{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    return m_view.Create(L"XTPPropertyGridView", L"", WS_CHILD | WS_VISIBLE, inner, this, 0);
}

void CXTPPropertyGrid::ResetContent() {
    m_view.m_selected = nullptr;
    m_categories.clear();
}

CXTPPropertyGridItem* CXTPPropertyGrid::AddCategory(LPCTSTR caption) {
    auto* category = new CXTPPropertyGridItem(caption);
    m_categories.emplace_back(category);
    category->Join(&m_view);
    return category;
}

CXTPPropertyGridItem* CXTPPropertyGrid::GetCategory(int index) const {
    return index >= 0 && index < GetCategoryCount() ? m_categories[static_cast<std::size_t>(index)].get()
                                                    : nullptr;
}

CXTPPropertyGridItem* CXTPPropertyGrid::FindItem(UINT id) const {
    for (const auto& category : m_categories)
        for (int i = 0; i < category->GetChildCount(); ++i)
            if (CXTPPropertyGridItem* found = category->GetChild(i)->FindItem(id)) return found;
    return nullptr;
}
