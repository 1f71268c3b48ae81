// CString: the suite's string, over wchar_t, and CStringA over char.
//
// Narrow text converts through the process's ANSI code page (GBK unless set
// otherwise, see base/codepage.h). Format follows the MSVC wide-printf rules:
// in a wide format "%s" and "%c" take wide arguments, "%S" and "%hs" narrow
// ones, "%ld"/"%lx" are 32-bit and "%I64d" 64-bit; numbers always use the "C"
// locale. Positions and lengths count wchar_t units; -1 means "not found".
//
// Out-of-range arguments behave as in MFC: Mid/Left/Right/Insert/Delete clamp
// them, Find with a start outside the text gives -1. Decisions of this
// platform where MFC would fail or loop: GetAt/SetAt outside the text throw
// std::out_of_range (GetAt(GetLength()) gives 0); Tokenize with no delimiters
// returns the rest once and then ends; a negative Tokenize start ends.
// White space (Trim without a set) is the Unicode white space, U+3000 (the
// ideographic space) included. MakeUpper/MakeLower and CompareNoCase change
// only the ASCII letters, as the "C" locale does; Chinese text is unaffected.
// A pointer argument made by MAKEINTRESOURCE (a value below 0x10000) given to
// the constructors loads that string resource, as MFC does.
// GetBuffer(n) makes the length at least n until ReleaseBuffer sets it.
#pragma once
#pragma GCC visibility push(default)

#include "base/format.h"
#include "base/wintypes.h"

#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

class CStringA;

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const wchar_t* s);
    CString(const wchar_t* s, int count);
    CString(const char* s); // through the ANSI code page
    CString(const char* s, int count);
    CString(wchar_t ch, int repeat = 1);
    CString(const std::wstring& s) : m_str(s) {}
    CString(std::wstring&& s) noexcept : m_str(std::move(s)) {}
    CString(std::wstring_view s) : m_str(s) {}
    CString(const CStringA& s);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* s);
    CString& operator=(const char* s);
    CString& operator=(wchar_t ch);
    CString& operator=(const std::wstring& s) { m_str = s; return *this; }

    CString& operator+=(const CString& s) { m_str += s.m_str; return *this; }
    CString& operator+=(const wchar_t* s);
    CString& operator+=(const char* s);
    CString& operator+=(wchar_t ch) { m_str += ch; return *this; }

    // Conversion to a C string; never null.
    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }
    std::wstring& str() { return m_str; }

    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    wchar_t GetAt(int i) const;
    void SetAt(int i, wchar_t ch);
    wchar_t operator[](int i) const { return GetAt(i); }

    int Compare(const wchar_t* s) const;
    int CompareNoCase(const wchar_t* s) const; // ASCII letters fold; other text compares as is
    int Collate(const wchar_t* s) const { return Compare(s); }
    int CollateNoCase(const wchar_t* s) const { return CompareNoCase(s); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* set) const;
    CString SpanExcluding(const wchar_t* set) const;

    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* set) const;

    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* s);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* set);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* set);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Next token after `start`, skipping leading delimiters; `start` becomes -1
    // and the result empty when no token is left.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    // Arguments go as printf takes them; a CString may be passed as it is, as
    // on Windows (see platform::PrintfArg in base/format.h).
    template <class... Args> void Format(const wchar_t* format, const Args&... args) {
        FormatArgs(format, platform::PrintfArg(args)...);
    }
    template <class... Args> void AppendFormat(const wchar_t* format, const Args&... args) {
        AppendFormatArgs(format, platform::PrintfArg(args)...);
    }
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormatV(const wchar_t* format, va_list args);
    // The C-variadic forms behind Format and AppendFormat.
    void FormatArgs(const wchar_t* format, ...);
    void AppendFormatArgs(const wchar_t* format, ...);

    // A writable buffer of at least `minLength` characters plus a terminator.
    wchar_t* GetBuffer(int minLength = 0);
    wchar_t* GetBufferSetLength(int length);
    // Ends writing: length -1 means up to the first NUL.
    void ReleaseBuffer(int newLength = -1);
    void Truncate(int length);
    void Preallocate(int length) { m_str.reserve(static_cast<std::size_t>(length)); }

    // Loads text `id` from the string table of the current resource module;
    // FALSE (and the text unchanged) when there is none.
    BOOL LoadString(UINT id);
    // Format with the format text taken from string resource `formatId`.
    template <class... Args> void Format(UINT formatId, const Args&... args) {
        FormatIdArgs(formatId, platform::PrintfArg(args)...);
    }
    void FormatIdArgs(UINT formatId, ...);

    CString& Append(const wchar_t* s);
    CString& Append(const wchar_t* s, int count);
    CString& Append(const CString& s) { return *this += s; }
    CString& AppendChar(wchar_t ch) { return *this += ch; }
    void SetString(const wchar_t* s);
    void SetString(const wchar_t* s, int count);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
    void FreeExtra() { m_str.shrink_to_fit(); }
    int GetAllocLength() const { return static_cast<int>(m_str.capacity()); }
    wchar_t* LockBuffer() { return GetBuffer(0); }
    void UnlockBuffer() {}
    // The OEM and ANSI code pages are the same here: these change nothing.
    void AnsiToOem() {}
    void OemToAnsi() {}
    static int StringLength(const wchar_t* s);

    // A copy the caller frees with SysFreeString.
    BSTR AllocSysString() const;

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_str == (b ? b : L""); }
    friend bool operator==(const wchar_t* a, const CString& b) { return b == a; }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }
    friend bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
    friend bool operator>(const CString& a, const wchar_t* b) { return a.Compare(b) > 0; }

    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_str + b.m_str); }
    friend CString operator+(const CString& a, const wchar_t* b) { CString r(a); r += b; return r; }
    friend CString operator+(const wchar_t* a, const CString& b) { CString r(a); r += b; return r; }
    friend CString operator+(const CString& a, wchar_t b) { CString r(a); r += b; return r; }
    friend CString operator+(wchar_t a, const CString& b) { CString r(a); r += b; return r; }

private:
    std::wstring m_str;
};

template <> struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept { return std::hash<std::wstring>()(s.str()); }
};

// Narrow string in the ANSI code page (or bytes the caller knows the encoding of).
class CStringA {
public:
    CStringA() = default;
    CStringA(const char* s) : m_str(s ? s : "") {}
    CStringA(const char* s, int count) : m_str(s ? std::string(s, static_cast<std::size_t>(count)) : std::string()) {}
    CStringA(const std::string& s) : m_str(s) {}
    CStringA(const wchar_t* s); // through the ANSI code page
    CStringA(const CString& s);

    operator const char*() const { return m_str.c_str(); }
    const char* GetString() const { return m_str.c_str(); }
    const std::string& str() const { return m_str; }
    std::string& str() { return m_str; }
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char* GetBuffer(int minLength = 0);
    void ReleaseBuffer(int newLength = -1);
    // Narrow printf in the "C" locale ("%s" narrow, "%S"/"%ls" wide).
    template <class... Args> void Format(const char* format, const Args&... args) {
        FormatArgs(format, platform::PrintfArg(args)...);
    }
    template <class... Args> void AppendFormat(const char* format, const Args&... args) {
        AppendFormatArgs(format, platform::PrintfArg(args)...);
    }
    void FormatArgs(const char* format, ...);
    void AppendFormatArgs(const char* format, ...);
    CStringA& operator=(const char* s) {
        m_str = s ? s : "";
        return *this;
    }
    CStringA& operator=(const wchar_t* s); // through the ANSI code page
    CStringA& operator+=(char ch) {
        m_str += ch;
        return *this;
    }
    char GetAt(int i) const;
    char operator[](int i) const { return GetAt(i); }
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    CStringA Mid(int first) const;
    CStringA Mid(int first, int count) const;
    CStringA Left(int count) const;
    CStringA Right(int count) const;
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    CStringA& Trim();
    CStringA& TrimLeft();
    CStringA& TrimRight();
    CStringA& MakeUpper();
    CStringA& MakeLower();
    CStringA& operator+=(const CStringA& s) { m_str += s.m_str; return *this; }
    CStringA& operator+=(const char* s) { m_str += (s ? s : ""); return *this; }
    friend bool operator==(const CStringA& a, const CStringA& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CStringA& a, const char* b) { return a.m_str == (b ? b : ""); }
    friend CStringA operator+(const CStringA& a, const CStringA& b) { return CStringA(a.m_str + b.m_str); }

private:
    std::string m_str;
};

typedef CString CStringW;

// Conversion helpers in the spirit of the ATL ones, through the ANSI code page.
class CW2A {
public:
    explicit CW2A(const wchar_t* s);
    CW2A(const wchar_t* s, UINT codePage);
    operator const char*() const { return m_str.c_str(); }
    operator char*() { return m_str.data(); }

private:
    std::string m_str;
};
class CA2W {
public:
    explicit CA2W(const char* s);
    CA2W(const char* s, UINT codePage);
    operator const wchar_t*() const { return m_str.c_str(); }
    operator wchar_t*() { return m_str.data(); }

private:
    std::wstring m_str;
};
typedef CW2A CT2A;
typedef CA2W CA2T;

#pragma GCC visibility pop
