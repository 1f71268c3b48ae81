/*
 * Keeps slide items and panes in vectors and answers for them by index. Changing and looking up
 * both check the index first, so a bad one gives false, null or an empty title rather than
 * touching the vector. A pane owns its panel, so pointers from GetPanel die with RemoveAll.
 */
#include "slidepanels.h"

namespace setupdesk::borders {

void CSlideListPanel::Append(const wchar_t* slide, const wchar_t* caption) {
    m_items.push_back(Item{slide ? slide : L"", caption ? caption : L"", false});
}

bool CSlideListPanel::RemoveAt(int index) {
    if (index < 0 || index >= GetItemCount()) return false;
    m_items.erase(m_items.begin() + index);
    // Only an index past the end is pulled back: with three items and 2 selected, removing item 2
    // selects 1. An emptied list goes to 0.
    if (m_selected >= GetItemCount()) m_selected = GetItemCount() > 0 ? GetItemCount() - 1 : 0;
    return true;
}

bool CSlideListPanel::ReplaceAt(int index, const wchar_t* slide, const wchar_t* caption) {
    if (index < 0 || index >= GetItemCount()) return false;
    m_items[static_cast<size_t>(index)] = Item{slide ? slide : L"", caption ? caption : L"", false};
    m_selected = 0;
    return true;
}

void CSlideListPanel::MarkCurrent(int index) {
    if (index == -1) index = m_selected;
    // An index outside the list clears every mark, after which GetCurrentIndex gives -1.
    for (int i = 0; i < GetItemCount(); ++i)
        m_items[static_cast<size_t>(i)].current = i == index;
}

int CSlideListPanel::GetCurrentIndex() const {
    for (int i = 0; i < GetItemCount(); ++i)
        if (m_items[static_cast<size_t>(i)].current) return i;
    return -1;
}

int CStackedWndCtrl::AddPane(const wchar_t* title, std::unique_ptr<CSlideListPanel> panel) {
    m_panes.push_back(Pane{title ? title : L"", std::move(panel)});
    return GetPaneCount() - 1;
}

void CStackedWndCtrl::RemoveAll() {
    m_panes.clear();
    m_expanded = -1;
}

CSlideListPanel* CStackedWndCtrl::GetPanel(int index) const {
    if (index < 0 || index >= GetPaneCount()) return nullptr;
    return m_panes[static_cast<size_t>(index)].panel.get();
}

CString CStackedWndCtrl::GetTitle(int index) const {
    if (index < 0 || index >= GetPaneCount()) return CString();
    return m_panes[static_cast<size_t>(index)].title;
}

} // namespace setupdesk::borders
