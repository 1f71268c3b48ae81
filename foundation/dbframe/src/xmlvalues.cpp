#include "dbframe/xmlvalues.h"

#include "dbframe/messages.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "xml/propexchange.h"

#include <charconv>
#include <climits>
#include <cstdlib>
#include <cwchar>

namespace Tarvel {

namespace {

template <class T> BOOL store(CXTPPropExchange* px, const wchar_t* name, VARTYPE kind, T value) {
    if (px == nullptr) return 0;
    return px->ExchangeProp(name, kind, &value, nullptr);
}

BOOL storeText(CXTPPropExchange* px, const wchar_t* name, const CString& text) {
    return store(px, name, VT_LPSTR, text);
}

// Parses exactly `count` comma-separated numbers.
bool parseCoordinates(const CString& text, double* coords, int count) {
    const wchar_t* p = text.GetString();
    for (int i = 0; i < count; ++i) {
        wchar_t* end = nullptr;
        coords[i] = std::wcstod(p, &end);
        if (end == p) return false;
        p = end;
        while (*p == L' ' || *p == L'\t')
            ++p;
        if (i + 1 < count) {
            if (*p != L',') return false;
            ++p;
        }
    }
    return *p == 0;
}

BOOL readCoordinates(CXTPPropExchange* px, const wchar_t* name, double* coords, int count) {
    if (px == nullptr) return 0;
    CString text;
    if (!px->ExchangeProp(name, VT_LPSTR, &text, nullptr)) {
        for (int i = 0; i < count; ++i)
            coords[i] = 0.0;
        return TRUE;
    }
    return parseCoordinates(text, coords, count) ? TRUE : FALSE;
}

// The coordinates separated by commas, each in its shortest exact text.
CString pxCoordinateText(const double* coords, int count) {
    CString text;
    for (int i = 0; i < count; ++i) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, coords[i]);
        *r.ptr = 0;
        if (i > 0) text += L',';
        for (const char* c = buf; *c; ++c)
            text += static_cast<wchar_t>(*c);
    }
    return text;
}

} // namespace

BOOL pxWriteShort(CXTPPropExchange* px, const wchar_t* name, short value) {
    return store(px, name, VT_I2, value);
}
BOOL pxWriteInt(CXTPPropExchange* px, const wchar_t* name, int value) {
    return store(px, name, VT_I4, value);
}
BOOL pxWriteLong(CXTPPropExchange* px, const wchar_t* name, long value) {
    if (value >= INT_MIN && value <= INT_MAX) return store(px, name, VT_I4, static_cast<int>(value));
    return store(px, name, VT_I8, static_cast<long long>(value));
}
BOOL pxWriteBool(CXTPPropExchange* px, const wchar_t* name, bool value) {
    return store(px, name, VT_BOOL, static_cast<BOOL>(value ? TRUE : FALSE));
}
BOOL pxWriteFloat(CXTPPropExchange* px, const wchar_t* name, float value) {
    return store(px, name, VT_R4, value);
}
BOOL pxWriteDouble(CXTPPropExchange* px, const wchar_t* name, double value) {
    return store(px, name, VT_R8, value);
}
BOOL pxWriteString(CXTPPropExchange* px, const wchar_t* name, const wchar_t* value) {
    return storeText(px, name, CString(value ? value : L""));
}
BOOL pxWritePoint2d(CXTPPropExchange* px, const wchar_t* name, const AcGePoint2d& value) {
    const double c[2] = {value.x, value.y};
    return px ? storeText(px, name, pxCoordinateText(c, 2)) : 0;
}
BOOL pxWritePoint3d(CXTPPropExchange* px, const wchar_t* name, const AcGePoint3d& value) {
    const double c[3] = {value.x, value.y, value.z};
    return px ? storeText(px, name, pxCoordinateText(c, 3)) : 0;
}
BOOL pxWriteVector3d(CXTPPropExchange* px, const wchar_t* name, const AcGeVector3d& value) {
    const double c[3] = {value.x, value.y, value.z};
    return px ? storeText(px, name, pxCoordinateText(c, 3)) : 0;
}
BOOL pxWriteObjectId(CXTPPropExchange* px, const wchar_t* name, const AcDbObjectId& value) {
    return px ? storeText(px, name, objIdToHandleStr(value)) : 0;
}

BOOL pxReadPoint2d(CXTPPropExchange* px, const wchar_t* name, AcGePoint2d& value) {
    double c[2] = {value.x, value.y};
    BOOL r = readCoordinates(px, name, c, 2);
    if (r) value.set(c[0], c[1]);
    return r;
}
BOOL pxReadPoint3d(CXTPPropExchange* px, const wchar_t* name, AcGePoint3d& value) {
    double c[3] = {value.x, value.y, value.z};
    BOOL r = readCoordinates(px, name, c, 3);
    if (r) value.set(c[0], c[1], c[2]);
    return r;
}

} // namespace Tarvel
