// AcString: the host's string class, a CString with the host's accessors.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class AcString : public CString {
public:
    using CString::CString;
    AcString() = default;
    // Inherited constructors leave out the base's copy constructor, so this one lets a plain
    // CString become an AcString without a cast.
    AcString(const CString& s) : CString(s) {}
    const wchar_t* kwszPtr() const { return GetString(); }
    const wchar_t* constPtr() const { return GetString(); }
    bool isEmpty() const { return IsEmpty(); }
    unsigned length() const { return static_cast<unsigned>(GetLength()); }
    int compareNoCase(const wchar_t* s) const { return CompareNoCase(s); }
};

#pragma GCC visibility pop
