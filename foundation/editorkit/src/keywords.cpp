/*
 * Keeps the keywords of a command prompt and builds two strings from them: the list of accepted
 * words and the bracketed text shown to the user. The array owns its entries, so copying
 * duplicates them and removal deletes them. Visible, enabled and default are separate flags on
 * each entry, and the two builders weigh them differently.
 */
#include "editorkit/keywords.h"

namespace Tarvel {

CAcKeywordInfo::CAcKeywordInfo(const wchar_t* local, const wchar_t* global, const wchar_t* display)
    : m_local(local ? local : L""), m_global(global ? global : L""), m_display(display ? display : L"") {}

CAcKeywordInfo::~CAcKeywordInfo() = default;

CAcKeywordArray::CAcKeywordArray() : m_entries(0, 8) {}

CAcKeywordArray::CAcKeywordArray(const CAcKeywordArray& other) : m_entries(0, 8) {
    copyFrom(other);
}

CAcKeywordArray& CAcKeywordArray::operator=(const CAcKeywordArray& other) {
    // Without this test, self-assignment would delete the entries before they could be copied.
    if (this != &other) {
        removeAll();
        copyFrom(other);
    }
    return *this;
}

CAcKeywordArray::~CAcKeywordArray() {
    removeAll();
}

void CAcKeywordArray::copyFrom(const CAcKeywordArray& other) {
    for (int i = 0; i < other.count(); ++i)
        m_entries.append(new CAcKeywordInfo(*other.at(i)));
}

void CAcKeywordArray::append(const wchar_t* local, const wchar_t* global, const wchar_t* display,
                             bool visible, bool enabled) {
    auto* entry = new CAcKeywordInfo(local, global, display);
    entry->setVisible(visible);
    entry->setEnabled(enabled);
    m_entries.append(entry);
}

// The short form shows the local keyword itself as its display text.
void CAcKeywordArray::append(const wchar_t* local, const wchar_t* global, bool visible, bool enabled) {
    append(local, global, local, visible, enabled);
}

void CAcKeywordArray::removeAll() {
    for (int i = 0; i < m_entries.length(); ++i)
        delete m_entries[i];
    m_entries.setLogicalLength(0);
}

// Returns the first entry that matches on the global keyword. When nothing matches, index keeps
// its old value.
bool CAcKeywordArray::find(const wchar_t* keyword, int& index) const {
    if (!keyword) return false;
    for (int i = 0; i < count(); ++i) {
        if (at(i)->global() == keyword) {
            index = i;
            return true;
        }
    }
    return false;
}

// n counts from 1 and skips disabled entries. With entries enabled, disabled, enabled, n = 2 gives
// index 2.
bool CAcKeywordArray::nthEnabled(int n, int& index) const {
    if (n < 1) return false;
    for (int i = 0; i < count(); ++i) {
        if (at(i)->isEnabled() && --n == 0) {
            index = i;
            return true;
        }
    }
    return false;
}

// -1 stands for the open end on either side: with three entries, -1 and -1 become 0 and 2. An
// empty array gives 0 and -1, which fails the test, so the setters then do nothing.
bool CAcKeywordArray::normalizeRange(int& first, int& last) const {
    if (first == -1) first = 0;
    if (last == -1) last = count() - 1;
    return first >= 0 && first <= last && last <= count() - 1;
}

void CAcKeywordArray::setVisible(bool visible, int first, int last) {
    if (!normalizeRange(first, last)) return;
    for (int i = first; i <= last; ++i)
        at(i)->setVisible(visible);
}

// Visibility follows the enabled state, so a keyword that is to be accepted but not shown must be
// hidden after it is enabled.
void CAcKeywordArray::setEnabled(bool enabled, int first, int last) {
    if (!normalizeRange(first, last)) return;
    for (int i = first; i <= last; ++i) {
        at(i)->setVisible(enabled);
        at(i)->setEnabled(enabled);
    }
}

// At most one entry is the default afterwards; an index outside the array, such as -1, clears it.
void CAcKeywordArray::setDefault(int index) {
    for (int i = 0; i < count(); ++i)
        at(i)->setDefault(i == index);
}

// Hidden but enabled keywords are included, so they can be typed without being shown. Both halves
// keep the same order, because local and global words are paired by position: locals U C with
// globals Undo Close give "U C _ Undo Close".
const wchar_t* CAcKeywordArray::keywordList(CString& out) const {
    CString locals;
    CString globals;
    for (int i = 0; i < count(); ++i) {
        if (!at(i)->isEnabled()) continue;
        if (!locals.IsEmpty()) locals += L" ";
        if (!globals.IsEmpty()) globals += L" ";
        locals += at(i)->local();
        globals += at(i)->global();
    }
    out.Format(L"%s _ %s", locals.GetString(), globals.GetString());
    // The returned pointer refers to the buffer of out and is valid only while out lives
    // unchanged.
    return out;
}

const wchar_t* CAcKeywordArray::displayText(CString& out) const {
    CString unused;
    return displayText(out, unused, false);
}

const wchar_t* CAcKeywordArray::displayText(CString& out, CString& defaultKeyword,
                                            bool includeDefault) const {
    CString joined;
    defaultKeyword.Empty();
    for (int i = 0; i < count(); ++i) {
        const CAcKeywordInfo* entry = at(i);
        // The default is noted before the filters, so it is reported even if it is hidden,
        // disabled or left out of the text.
        if (entry->isDefault()) defaultKeyword = entry->local();
        if (!entry->isVisible() || !entry->isEnabled()) continue;
        if (entry->isDefault() && !includeDefault) continue;
        if (!joined.IsEmpty()) joined += L"/";
        joined += entry->display();
    }
    out.Empty();
    // Two shown entries A and B give "[A/B]"; with nothing to show, out stays empty, without
    // brackets.
    if (!joined.IsEmpty()) out.Format(L"[%s]", joined.GetString());
    return out;
}

} // namespace Tarvel
