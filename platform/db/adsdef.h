// Result buffers and entity names: the value lists of the entity-data and
// LISP interfaces.
//
// An entity name (ads_name) is two 32-bit words; ads_point is three doubles.
// A resbuf's restype is either an RT* type code (base/hostconst.h) or a DXF
// group code, whose value type follows the group-code ranges
// (acdbGroupCodeToType):
//   0-9, 100-109, 300-309, 410-419, 430-439, 470-479, 999, 1000-1003,
//   1005-1009 ............................ text (1005: a handle as text)
//   -1, -2, 330-369, 390-399, 480-481 ..... entity names (rlname)
//   10-39, 110-139, 210-239, 1010-1039 .... points
//   40-59, 140-149, 460-469, 1040-1059 .... reals
//   60-79, 170-179, 270-299, 370-389, 400-409, 1060-1070 ... 16-bit integers
//   90-99, 420-429, 440-459, 1071 ......... 32-bit integers
//   160-169 ............................... 64-bit integers
//   310-319, 1004 ......................... binary chunks
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "base/numcast.h"

#include <cstdint>
#include <type_traits>

typedef double ads_real;
typedef ads_real ads_point[3];
typedef std::int32_t ads_name[2];
typedef ads_real ads_matrix[4][4];
typedef ads_real* ads_pointp;
typedef std::int32_t* ads_namep;

struct ads_binary {
    short clen;
    char* buf;
};

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    wchar_t* rstring;
    std::int32_t rlname[2];
    std::int32_t rlong;
    std::int64_t mnInt64;
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// The value kinds a group code or type code carries.
namespace AcDb {
enum DwgDataType {
    kDwgNull = 0,
    kDwgReal = 1,
    kDwgInt32 = 2,
    kDwgInt16 = 3,
    kDwgInt8 = 4,
    kDwgText = 5,
    kDwgBChunk = 6,
    kDwgHandle = 7,
    kDwgHardOwnershipId = 8,
    kDwgSoftOwnershipId = 9,
    kDwgHardPointerId = 10,
    kDwgSoftPointerId = 11,
    kDwg3Real = 12,
    kDwgInt64 = 13,
    kDwgNotRecognized = 19,
};
} // namespace AcDb

// The value kind of a DXF group code or an RT* code.
AcDb::DwgDataType acdbGroupCodeToType(int code);

// A new buffer of the type (its string or binary pointer null), or null for
// a code without a value kind.
resbuf* acutNewRb(int type);
// Frees a whole chain, strings and binary chunks included. Always RTNORM.
int acutRelRb(resbuf* rb);
// A deep copy of the chain (null for null).
resbuf* acutCopyRb(const resbuf* rb);
// Copies a string into a new buffer owned by the chain (acutRelRb frees it).
wchar_t* acutNewString(const wchar_t* s);
// The last buffer of a chain (null for null).
resbuf* acutLastRb(resbuf* rb);

inline void ads_name_set(const ads_name from, ads_name to) {
    to[0] = from[0];
    to[1] = from[1];
}
inline void ads_name_clear(ads_name n) {
    n[0] = n[1] = 0;
}
inline bool ads_name_nil(const ads_name n) {
    return n[0] == 0 && n[1] == 0;
}
inline bool ads_name_equal(const ads_name a, const ads_name b) {
    return a[0] == b[0] && a[1] == b[1];
}
inline void ads_point_set(const ads_point from, ads_point to) {
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}
#define acdbNameSet ads_name_set
#define acdbNameClear ads_name_clear
#define acdbNameNil ads_name_nil
#define acdbNameEqual ads_name_equal
#define acdbPointSet ads_point_set

// acutBuildList(code, value, ..., 0 or RTNONE): a chain built from pairs of
// a type or group code and its value (none for RTLB, RTLE, RTDOTE, RTNIL,
// RTT, RTVOID, group -3); it ends at a last 0 or an RTNONE, as the host's.
// Values: numbers for reals and integers; a point as `ads_point`; text as a
// wide string or a CString; an entity name as `ads_name`; binary as `const
// ads_binary*`. A wrong kind of value or an unknown code gives null.
namespace acut_detail {
struct BuildArg {
    enum Kind { kInt, kReal, kText, kPoint, kName, kBinary, kOther } kind;
    std::int64_t i = 0;
    double r = 0;
    const void* p = nullptr;
};
template <class T> BuildArg toBuildArg(const T& v) {
    BuildArg a{BuildArg::kOther};
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        a.kind = BuildArg::kInt;
        a.i = static_cast<std::int64_t>(v);
        a.r = static_cast<double>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        a.kind = BuildArg::kReal;
        a.r = v;
        a.i = platform::SaturatingCast<std::int64_t>(v);
    } else if constexpr (std::is_convertible_v<T, const wchar_t*> && !std::is_same_v<T, std::nullptr_t>) {
        a.kind = BuildArg::kText;
        a.p = static_cast<const wchar_t*>(v);
    } else if constexpr (requires { static_cast<const wchar_t*>(v.GetString()); }) {
        a.kind = BuildArg::kText;
        a.p = v.GetString();
    } else if constexpr (std::is_convertible_v<T, const double*>) {
        a.kind = BuildArg::kPoint;
        a.p = static_cast<const double*>(v);
    } else if constexpr (std::is_convertible_v<T, const std::int32_t*>) {
        a.kind = BuildArg::kName;
        a.p = static_cast<const std::int32_t*>(v);
    } else if constexpr (std::is_convertible_v<T, const ads_binary*>) {
        a.kind = BuildArg::kBinary;
        a.p = static_cast<const ads_binary*>(v);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        a.kind = BuildArg::kText;
        a.p = nullptr;
    } else {
        static_assert(!sizeof(T*), "acutBuildList: unsupported value type");
    }
    return a;
}
resbuf* buildList(const BuildArg* args, int count);
} // namespace acut_detail

template <class... Args> resbuf* acutBuildList(int rtype, const Args&... args) {
    const acut_detail::BuildArg list[] = {acut_detail::toBuildArg(rtype), acut_detail::toBuildArg(args)...};
    return acut_detail::buildList(list, static_cast<int>(sizeof...(Args) + 1));
}
#define acdbBuildList acutBuildList

#pragma GCC visibility pop
