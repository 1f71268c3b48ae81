// CString and CStringA members with MFC semantics.
#include "mfc/cstring.h"

#include "base/codepage.h"
#include "base/comutil.h"
#include "base/format.h"
#include "base/resources.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <type_traits>

namespace {

// A pointer that MAKEINTRESOURCE made from a resource id.
template <class Ch> bool isResourceId(const Ch* p) {
    // Windows keeps the lowest 64 KB of addresses unmapped, so a non-null pointer whose bits above
    // 15 are clear must be an id: 0x0065 is id 101, while 0x10000 is already text. Null is
    // excluded so that callers can treat it as empty text.
    auto v = reinterpret_cast<std::uintptr_t>(p);
    return v != 0 && (v >> 16) == 0;
}
template <class Ch> UINT resourceId(const Ch* p) {
    return static_cast<UINT>(reinterpret_cast<std::uintptr_t>(p));
}

std::wstring loadResourceText(UINT id) {
    std::wstring text;
    // The success flag is dropped here, so constructors and assignments give no sign of a failed
    // load. Callers that need to know use CString::LoadString, which returns it.
    platform::LoadStringResource(id, text);
    return text;
}

bool isWhiteSpace(wchar_t c) {
    // The table is fixed, so trimming does not depend on the C locale. It reaches past ASCII to
    // the Unicode spaces, such as the no-break space 0xA0 and the ideographic space 0x3000. The
    // run 0x2000 to 0x200A is tested in the default branch.
    switch (static_cast<std::uint32_t>(c)) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

template <class Ch> Ch asciiLower(Ch c) {
    // Characters outside A to Z pass through unchanged, so case folding here ignores the locale:
    // an accented capital still differs from its small form in CompareNoCase and is left alone by
    // MakeLower.
    return (c >= Ch('A') && c <= Ch('Z')) ? Ch(c - 'A' + 'a') : c;
}
template <class Ch> Ch asciiUpper(Ch c) {
    return (c >= Ch('a') && c <= Ch('z')) ? Ch(c - 'a' + 'A') : c;
}

// Ordering of characters as unsigned values, the way wcscmp/strcmp order them.
template <class Ch> int compareChars(Ch a, Ch b) {
    using U = std::make_unsigned_t<Ch>;
    // Where char is signed, byte 0xE9 is -23 and would sort before 'z' (122). As unsigned it is
    // 233 and sorts after it.
    return static_cast<U>(a) < static_cast<U>(b) ? -1 : (static_cast<U>(a) > static_cast<U>(b) ? 1 : 0);
}

// Compares up to the first NUL of each side, as the C functions do.
template <class Ch> int compareText(const std::basic_string<Ch>& a, const Ch* b, bool noCase) {
    // c_str() guarantees a terminator, which the endless loop below relies on to stop. Text after
    // an embedded NUL takes no part in the comparison.
    const Ch* p = a.c_str();
    static const Ch empty[1] = {};
    // A null right side counts as empty text, so it equals an empty string and sorts before
    // anything else.
    const Ch* q = b ? b : empty;
    for (;; ++p, ++q) {
        Ch x = noCase ? asciiLower(*p) : *p;
        Ch y = noCase ? asciiLower(*q) : *q;
        if (int r = compareChars(x, y)) return r;
        // x and y are equal here, so a zero means both sides ended together. Different lengths are
        // settled one line earlier: for "ab" against "abc" the third step compares 0 with 'c' and
        // returns -1.
        if (x == 0) return 0;
    }
}

// The clamping rules of Mid: first and count forced into the text.
template <class S> S midOf(const S& s, int first, int count) {
    // first must be clamped before count, because len - first has to be non-negative. Comparing
    // count with that difference also avoids overflow in first + count. With length 5, first 3 and
    // count 10 give count 2; first 9 becomes 5 with count 0, an empty result and no exception from
    // substr.
    const int len = static_cast<int>(s.size());
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    if (first > len) first = len;
    if (count > len - first) count = len - first;
    return s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

template <class S> int findChar(const S& s, typename S::value_type ch, int start) {
    // A start equal to the length is refused, as no character is left there. findText accepts it,
    // because an empty sub does match at the very end.
    if (start < 0 || start >= static_cast<int>(s.size())) return -1;
    auto pos = s.find(ch, static_cast<std::size_t>(start));
    return pos == S::npos ? -1 : static_cast<int>(pos);
}

template <class S> int findText(const S& s, const typename S::value_type* sub, int start) {
    if (!sub || start < 0 || start > static_cast<int>(s.size())) return -1;
    auto pos = s.find(sub, static_cast<std::size_t>(start));
    return pos == S::npos ? -1 : static_cast<int>(pos);
}

template <class S, class Pred> void trimRightIf(S& s, Pred inSet) {
    // The end of the kept text is found first and the string is cut once. If every character
    // matches, n reaches 0 and the string becomes empty.
    std::size_t n = s.size();
    while (n > 0 && inSet(s[n - 1]))
        --n;
    s.resize(n);
}
template <class S, class Pred> void trimLeftIf(S& s, Pred inSet) {
    // Counting first and erasing once moves the remaining text a single time, however many
    // characters are dropped.
    std::size_t n = 0;
    while (n < s.size() && inSet(s[n]))
        ++n;
    s.erase(0, n);
}

bool inSet(const wchar_t* set, wchar_t c) {
    // wcschr also matches the terminator of the set, so without the test for 0 an embedded NUL
    // would count as a member of every set. A null set has no members.
    return set && c != 0 && std::wcschr(set, c) != nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// CString

CString::CString(const wchar_t* s) {
    if (isResourceId(s))
        m_str = loadResourceText(resourceId(s));
    else if (s)
        m_str = s;
}

CString::CString(const wchar_t* s, int count) {
    // Exactly count units are copied, embedded NULs included, so s needs no terminator but must
    // have count readable units. A null s or a count of zero or less leaves the string empty.
    if (s && count > 0) m_str.assign(s, static_cast<std::size_t>(count));
}

CString::CString(const char* s) {
    if (isResourceId(s))
        m_str = loadResourceText(resourceId(s));
    else if (s)
        m_str = platform::AnsiToWide(s);
}

CString::CString(const char* s, int count) {
    // The string_view carries the length, so the bytes need no terminator.
    if (s && count > 0) m_str = platform::AnsiToWide(std::string_view(s, static_cast<std::size_t>(count)));
}

CString::CString(wchar_t ch, int repeat) {
    if (repeat > 0) m_str.assign(static_cast<std::size_t>(repeat), ch);
}

CString::CString(const CStringA& s) : m_str(platform::AnsiToWide(s.str())) {}

CString& CString::operator=(const wchar_t* s) {
    if (isResourceId(s))
        m_str = loadResourceText(resourceId(s));
    else
        m_str = s ? s : L""; // s may point into this string: assign copies first
    return *this;
}

CString& CString::operator=(const char* s) {
    m_str = s ? platform::AnsiToWide(s) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const wchar_t* s) {
    // The temporary copy lets s point into this string, whose buffer may be reallocated while it
    // grows.
    if (s) m_str.append(std::wstring(s));
    return *this;
}

CString& CString::operator+=(const char* s) {
    if (s) m_str += platform::AnsiToWide(s);
    return *this;
}

wchar_t CString::GetAt(int i) const {
    // An index equal to the length is allowed and reads as the terminator. SetAt refuses that
    // index, since writing there would touch the terminator.
    if (i < 0 || i > GetLength()) throw std::out_of_range("CString::GetAt: index outside the text");
    return i == GetLength() ? L'\0' : m_str[static_cast<std::size_t>(i)];
}

void CString::SetAt(int i, wchar_t ch) {
    if (i < 0 || i >= GetLength()) throw std::out_of_range("CString::SetAt: index outside the text");
    m_str[static_cast<std::size_t>(i)] = ch;
}

int CString::Compare(const wchar_t* s) const {
    return compareText(m_str, s, false);
}
int CString::CompareNoCase(const wchar_t* s) const {
    return compareText(m_str, s, true);
}

CString CString::Mid(int first) const {
    // The full length is passed as a deliberately large count and midOf cuts it down: for length 5
    // and first 2, count 5 becomes 3.
    return Mid(first, GetLength());
}
CString CString::Mid(int first, int count) const {
    return CString(midOf(m_str, first, count));
}
CString CString::Left(int count) const {
    return Mid(0, count);
}
CString CString::Right(int count) const {
    // Both clamps are needed before the subtraction below. Without them a count above the length
    // would wrap the unsigned start position and substr would throw. Right(10) of "abc" starts at
    // 0 and returns it all.
    if (count < 0) count = 0;
    if (count > GetLength()) count = GetLength();
    return CString(m_str.substr(m_str.size() - static_cast<std::size_t>(count)));
}

CString CString::SpanIncluding(const wchar_t* set) const {
    std::size_t n = 0;
    // The span also ends at an embedded NUL, because inSet never accepts one. A null set gives an
    // empty result.
    while (n < m_str.size() && inSet(set, m_str[n]))
        ++n;
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* set) const {
    std::size_t n = 0;
    // The NUL test has to be explicit here: inSet answers false for NUL, which would otherwise let
    // the span run on past it. With a null set the result is everything up to the first NUL.
    while (n < m_str.size() && m_str[n] != 0 && !inSet(set, m_str[n]))
        ++n;
    return CString(m_str.substr(0, n));
}

int CString::Find(wchar_t ch, int start) const {
    return findChar(m_str, ch, start);
}
int CString::Find(const wchar_t* sub, int start) const {
    return findText(m_str, sub, start);
}

int CString::ReverseFind(wchar_t ch) const {
    auto pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const wchar_t* set) const {
    if (!set || !*set) return -1;
    auto pos = m_str.find_first_of(set);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    // Equal characters report 0 even when the text contains them.
    if (oldCh == newCh) return 0;
    int n = 0;
    for (wchar_t& c : m_str)
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    return n;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    // An empty search text would match at every position without advancing pos, so the loop below
    // would never end.
    if (!oldText || !*oldText) return 0;
    const std::wstring from(oldText), to(newText ? newText : L"");
    std::wstring out;
    int n = 0;
    std::size_t pos = 0;
    for (;;) {
        // Searching resumes after the matched text and never looks at inserted text, so replacing
        // "a" with "aa" ends. Matches do not overlap: in "aaa", replacing "aa" with "b" hits at 0,
        // moves pos to 2, finds nothing more and yields "ba" with a count of 1.
        std::size_t hit = m_str.find(from, pos);
        if (hit == std::wstring::npos) break;
        out.append(m_str, pos, hit - pos);
        out += to;
        pos = hit + from.size();
        ++n;
    }
    if (n == 0) return 0;
    // This adds the tail after the last match. The old text stays intact until the swap, since
    // find and append still read from it.
    out.append(m_str, pos, std::wstring::npos);
    m_str.swap(out);
    return n;
}

int CString::Remove(wchar_t ch) {
    auto it = std::remove(m_str.begin(), m_str.end(), ch);
    // std::remove only shifts the kept characters forward, so the removed count is the leftover
    // tail. It must be taken before erase, which invalidates the iterator.
    int n = static_cast<int>(m_str.end() - it);
    m_str.erase(it, m_str.end());
    return n;
}

int CString::Insert(int index, wchar_t ch) {
    // Out-of-range positions become the start or the end, which keeps std::wstring::insert from
    // throwing. The return value is the resulting length, also in the overload where a null s
    // inserts nothing.
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    m_str.insert(static_cast<std::size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* s) {
    if (index < 0) index = 0;
    if (index > GetLength()) index = GetLength();
    if (s) m_str.insert(static_cast<std::size_t>(index), std::wstring(s));
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    if (count < 0) count = 0;
    const int len = GetLength();
    if (index < len && count > 0) {
        // Comparing with len - index instead of adding index and count keeps a very large count
        // from overflowing. It simply deletes to the end.
        if (count > len - index) count = len - index;
        m_str.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    }
    return GetLength();
}

CString& CString::Trim() {
    // Trimming the right end first means that the left erase does not shift characters about to be
    // dropped.
    return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t ch) {
    return TrimRight(ch).TrimLeft(ch);
}
CString& CString::Trim(const wchar_t* set) {
    return TrimRight(set).TrimLeft(set);
}
CString& CString::TrimLeft() {
    trimLeftIf(m_str, isWhiteSpace);
    return *this;
}
CString& CString::TrimLeft(wchar_t ch) {
    trimLeftIf(m_str, [ch](wchar_t c) { return c == ch; });
    return *this;
}
CString& CString::TrimLeft(const wchar_t* set) {
    // A null or empty set trims nothing; it does not fall back to white space.
    const std::wstring chars(set ? set : L"");
    trimLeftIf(m_str, [&chars](wchar_t c) { return c != 0 && chars.find(c) != std::wstring::npos; });
    return *this;
}
CString& CString::TrimRight() {
    trimRightIf(m_str, isWhiteSpace);
    return *this;
}
CString& CString::TrimRight(wchar_t ch) {
    trimRightIf(m_str, [ch](wchar_t c) { return c == ch; });
    return *this;
}
CString& CString::TrimRight(const wchar_t* set) {
    const std::wstring chars(set ? set : L"");
    trimRightIf(m_str, [&chars](wchar_t c) { return c != 0 && chars.find(c) != std::wstring::npos; });
    return *this;
}

CString& CString::MakeUpper() {
    for (wchar_t& c : m_str)
        c = asciiUpper(c);
    return *this;
}
CString& CString::MakeLower() {
    for (wchar_t& c : m_str)
        c = asciiLower(c);
    return *this;
}
CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
    // start is a cursor shared between calls: begin with 0 and repeat until it comes back as -1.
    // Runs of delimiters are skipped, so no empty tokens appear. For "a,,b" split at ",", the
    // calls return "a" with start 2, then "b" with start 5, then an empty string with start -1.
    const int len = GetLength();
    if (start >= 0 && start < len) {
        if (!delimiters || !*delimiters) {
            CString rest(m_str.substr(static_cast<std::size_t>(start)));
            start = len; // the next call ends
            return rest;
        }
        const std::wstring delims(delimiters);
        std::size_t from = m_str.find_first_not_of(delims, static_cast<std::size_t>(start));
        if (from != std::wstring::npos) {
            std::size_t to = m_str.find_first_of(delims, from);
            if (to == std::wstring::npos) to = m_str.size();
            // The added 1 steps over the delimiter that ended the token. After the last token it
            // can lie one past the length, which the range test at the top turns into the end
            // signal.
            start = static_cast<int>(to) + 1;
            return CString(m_str.substr(from, to - from));
        }
    }
    // Reached when the cursor is negative or past the text, or when only delimiters remain. Since
    // -1 fails the range test, further calls keep ending.
    start = -1;
    return CString();
}

void CString::FormatArgs(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatIdArgs(UINT formatId, ...) {
    // The local keeps the loaded format alive while FormatV reads it through c_str().
    std::wstring format = loadResourceText(formatId);
    va_list args;
    va_start(args, formatId);
    FormatV(format.c_str(), args);
    va_end(args);
}

void CString::AppendFormatArgs(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args) {
    // Formatted apart first: the format or an argument may be this string.
    std::wstring text = platform::FormatV(format, args);
    m_str.swap(text);
}

void CString::AppendFormatV(const wchar_t* format, va_list args) {
    // Formatting finishes before the text grows, so the format or an argument may point into this
    // string.
    std::wstring text = platform::FormatV(format, args);
    m_str += text;
}

wchar_t* CString::GetBuffer(int minLength) {
    // The string only grows here, and the added units are zero. The length includes that padding
    // until ReleaseBuffer is called. For "ab", GetBuffer(10) makes the length 10; after writing
    // "hello" and a terminator, ReleaseBuffer(-1) sets it to 5. The pointer is good until the
    // string is next resized or reassigned.
    if (minLength > GetLength()) m_str.resize(static_cast<std::size_t>(minLength));
    return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int length) {
    // Unlike GetBuffer this also shortens, so the length is exactly the requested one, with
    // negative values taken as 0.
    m_str.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength) {
    // A negative length means measuring up to the first NUL. An explicit length is capped at the
    // current size, so this call can shorten the text but never extend it.
    std::size_t n;
    if (newLength < 0)
        n = std::wcslen(m_str.c_str()); // the string keeps a terminator after its last unit
    else
        n = std::min(static_cast<std::size_t>(newLength), m_str.size());
    m_str.resize(n);
}

void CString::Truncate(int length) {
    // A length beyond the text is ignored rather than padded with NULs.
    if (length < 0) length = 0;
    if (length < GetLength()) m_str.resize(static_cast<std::size_t>(length));
}

BOOL CString::LoadString(UINT id) {
    // Loading into a local keeps the old text when the load fails.
    std::wstring text;
    if (!platform::LoadStringResource(id, text)) return FALSE;
    m_str.swap(text);
    return TRUE;
}

BSTR CString::AllocSysString() const {
    // The length is passed explicitly, so embedded NULs survive. The caller owns the returned BSTR
    // and must release it with SysFreeString.
    return SysAllocStringLen(m_str.data(), static_cast<UINT>(m_str.size()));
}

CString& CString::Append(const wchar_t* s) {
    return *this += s;
}

CString& CString::Append(const wchar_t* s, int count) {
    // The counted copy is made first, so s may point into this string. It takes exactly count
    // units, NULs included.
    if (s && count > 0) m_str.append(std::wstring(s, static_cast<std::size_t>(count)));
    return *this;
}

void CString::SetString(const wchar_t* s) {
    // No resource id test is made here, unlike assignment from a wide pointer: s must be real text
    // or null, and null clears the string.
    m_str = s ? std::wstring(s) : std::wstring();
}

void CString::SetString(const wchar_t* s, int count) {
    m_str = s && count > 0 ? std::wstring(s, static_cast<std::size_t>(count)) : std::wstring();
}

int CString::StringLength(const wchar_t* s) {
    return s ? static_cast<int>(std::wcslen(s)) : 0;
}

// ---------------------------------------------------------------------------
// CStringA

CStringA::CStringA(const wchar_t* s) : m_str(s ? platform::WideToAnsi(s) : std::string()) {}
CStringA::CStringA(const CString& s) : m_str(platform::WideToAnsi(s.str())) {}

CStringA& CStringA::operator=(const wchar_t* s) {
    m_str = s ? platform::WideToAnsi(s) : std::string();
    return *this;
}

char* CStringA::GetBuffer(int minLength) {
    // The same contract as the wide version: growth adds zero bytes, and ReleaseBuffer must follow
    // to drop the unused ones.
    if (minLength > GetLength()) m_str.resize(static_cast<std::size_t>(minLength));
    return m_str.data();
}

void CStringA::ReleaseBuffer(int newLength) {
    std::size_t n = newLength < 0 ? std::strlen(m_str.c_str())
                                  : std::min(static_cast<std::size_t>(newLength), m_str.size());
    m_str.resize(n);
}

void CStringA::FormatArgs(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The result is built in a local before m_str changes, so an argument may point into this
    // string's old text.
    std::string text = platform::FormatV(format, args);
    va_end(args);
    m_str.swap(text);
}

void CStringA::AppendFormatArgs(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = platform::FormatV(format, args);
    va_end(args);
    m_str += text;
}

char CStringA::GetAt(int i) const {
    // As in CString, the index just past the last byte reads as the terminator.
    if (i < 0 || i > GetLength()) throw std::out_of_range("CStringA::GetAt: index outside the text");
    return i == GetLength() ? '\0' : m_str[static_cast<std::size_t>(i)];
}

int CStringA::Find(char ch, int start) const {
    return findChar(m_str, ch, start);
}
int CStringA::Find(const char* sub, int start) const {
    return findText(m_str, sub, start);
}
int CStringA::ReverseFind(char ch) const {
    auto pos = m_str.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}
CStringA CStringA::Mid(int first) const {
    return Mid(first, GetLength());
}
CStringA CStringA::Mid(int first, int count) const {
    return CStringA(midOf(m_str, first, count));
}
CStringA CStringA::Left(int count) const {
    return Mid(0, count);
}
CStringA CStringA::Right(int count) const {
    // The clamps keep the unsigned start position below from wrapping.
    if (count < 0) count = 0;
    if (count > GetLength()) count = GetLength();
    return CStringA(m_str.substr(m_str.size() - static_cast<std::size_t>(count)));
}
int CStringA::Compare(const char* s) const {
    return compareText(m_str, s ? s : "", false);
}
int CStringA::CompareNoCase(const char* s) const {
    return compareText(m_str, s ? s : "", true);
}

CStringA& CStringA::Trim() {
    return TrimRight().TrimLeft();
}
CStringA& CStringA::TrimLeft() {
    // The range from '\t' to '\r' is bytes 9 to 13. This set is narrower than the wide one: bytes
    // 0x85 and 0xA0 are kept, as their meaning depends on the code page.
    trimLeftIf(m_str, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    return *this;
}
CStringA& CStringA::TrimRight() {
    trimRightIf(m_str, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    return *this;
}
CStringA& CStringA::MakeUpper() {
    for (char& c : m_str)
        c = asciiUpper(c);
    return *this;
}
CStringA& CStringA::MakeLower() {
    for (char& c : m_str)
        c = asciiLower(c);
    return *this;
}

// ---------------------------------------------------------------------------
// Conversion helpers

CW2A::CW2A(const wchar_t* s) : m_str(s ? platform::WideToAnsi(s) : std::string()) {}
// The converted text is stored in the object itself, so pointers into it must not outlive the
// helper. This overload converts with the given code page instead of the ANSI default, and null
// becomes empty text.
CW2A::CW2A(const wchar_t* s, UINT codePage) : m_str(s ? platform::FromWide(s, codePage) : std::string()) {}
CA2W::CA2W(const char* s) : m_str(s ? platform::AnsiToWide(s) : std::wstring()) {}
CA2W::CA2W(const char* s, UINT codePage) : m_str(s ? platform::ToWide(s, codePage) : std::wstring()) {}
