// The pavement quantity row: copies and its flattened columns.
#include "schedules/kinds/exportrows.h"

#include <iterator>

namespace schedules {

PAVEMENT_STRUCT::PAVEMENT_STRUCT(const PAVEMENT_STRUCT& other) {
    *this = other;
}

PAVEMENT_STRUCT& PAVEMENT_STRUCT::operator=(const PAVEMENT_STRUCT& other) {
    if (this == &other) return *this;
    std::copy(std::begin(other.m_first), std::end(other.m_first), std::begin(m_first));
    std::copy(std::begin(other.m_second), std::end(other.m_second), std::begin(m_second));
    std::copy(std::begin(other.m_third), std::end(other.m_third), std::begin(m_third));
    m_fourth = other.m_fourth;
    m_firstItems.Copy(other.m_firstItems);
    m_secondItems.Copy(other.m_secondItems);
    m_thirdItems.Copy(other.m_thirdItems);
    m_fourthItems.Copy(other.m_fourthItems);
    m_fifthItems.Copy(other.m_fifthItems);
    return *this;
}

CString PAVEMENT_STRUCT::GetColumnText(int column) const {
    if (column < 1) return CString();
    int k = column - 1;
    // Each part in member order: a run of texts or a list's items.
    const auto fromTexts = [&k](const CString* texts, int count, CString& found) {
        if (k < count) {
            found = texts[k];
            return true;
        }
        k -= count;
        return false;
    };
    const auto fromItems = [&k](const CStringArray& items, CString& found) {
        const int count = static_cast<int>(items.GetSize());
        if (k < count) {
            found = items[k];
            return true;
        }
        k -= count;
        return false;
    };
    CString found;
    if (fromTexts(m_first, 11, found) || fromItems(m_firstItems, found) || fromTexts(m_second, 6, found) ||
        fromItems(m_secondItems, found) || fromTexts(m_third, 3, found) || fromItems(m_thirdItems, found) ||
        fromTexts(&m_fourth, 1, found) || fromItems(m_fourthItems, found) || fromItems(m_fifthItems, found))
        return found;
    return CString();
}

} // namespace schedules
