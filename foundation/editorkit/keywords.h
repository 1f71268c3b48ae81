// Keyword lists: the options of a command-line prompt, each with the word
// the user types (local), the word the program compares (global) and the
// text shown in the bracketed option list ("是(Y)"). The array builds the
// host's keyword list ("local words _ global words") and the display text
// ("[是(Y)/否(N)]"), and maps the keyword picked back to its position.
#pragma once
#pragma GCC visibility push(default)

#include "ge/acarray.h"
#include "mfc/cstring.h"

namespace Tarvel {

class CAcKeywordInfo {
public:
    // Visible, enabled, not the default.
    CAcKeywordInfo(const wchar_t* local, const wchar_t* global, const wchar_t* display);
    CAcKeywordInfo(const CAcKeywordInfo&) = default;
    CAcKeywordInfo& operator=(const CAcKeywordInfo&) = default;
    virtual ~CAcKeywordInfo();

    const CString& local() const { return m_local; }
    void setLocal(const wchar_t* text) { m_local = text; }
    const CString& global() const { return m_global; }
    void setGlobal(const wchar_t* text) { m_global = text; }
    const CString& display() const { return m_display; }
    void setDisplay(const wchar_t* text) { m_display = text; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    bool isDefault() const { return m_default; }
    void setDefault(bool on) { m_default = on; }

private:
    CString m_local;
    CString m_global;
    CString m_display;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_default = false;
};

// Owns its entries; copies copy them.
class CAcKeywordArray {
public:
    CAcKeywordArray();
    CAcKeywordArray(const CAcKeywordArray& other);
    CAcKeywordArray& operator=(const CAcKeywordArray& other);
    virtual ~CAcKeywordArray();

    void append(const wchar_t* local, const wchar_t* global, const wchar_t* display, bool visible = true,
                bool enabled = true);
    // The local keyword is the display text.
    void append(const wchar_t* local, const wchar_t* global, bool visible, bool enabled);

    int count() const { return m_entries.length(); }
    CAcKeywordInfo* at(int index) const { return m_entries[index]; }
    void removeAll();

    // The first entry whose global keyword is the text (case counts).
    bool find(const wchar_t* keyword, int& index) const;
    // The n-th enabled entry, counting from 1.
    bool nthEnabled(int n, int& index) const;
    // -1 in first means 0, in last count - 1; true when 0 <= first <= last < count.
    bool normalizeRange(int& first, int& last) const;
    void setVisible(bool visible, int first = -1, int last = -1);
    // Sets the visible and the enabled flag together.
    void setEnabled(bool enabled, int first = -1, int last = -1);
    // That entry becomes the only default; an index outside clears them all.
    void setDefault(int index);

    // "local words _ global words" of the enabled entries.
    const wchar_t* keywordList(CString& out) const;
    // "[a/b]" of the visible, enabled entries that are not the default; an
    // empty text when none qualifies.
    const wchar_t* displayText(CString& out) const;
    // The same with the default entry listed when `includeDefault`;
    // `defaultKeyword` gets the default entry's local keyword (empty when
    // there is none).
    const wchar_t* displayText(CString& out, CString& defaultKeyword, bool includeDefault) const;

private:
    void copyFrom(const CAcKeywordArray& other);
    AcArray<CAcKeywordInfo*> m_entries;
};

} // namespace Tarvel

#pragma GCC visibility pop
