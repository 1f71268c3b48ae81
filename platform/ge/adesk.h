// The host's own scalar types and boolean constants.
//
// Sizes follow the host on 64-bit Windows: Int32/UInt32 are 32 bits whatever
// the platform's `long`, Boolean is a 32-bit integer (kTrue/kFalse), and the
// pointer-sized types follow the pointer.
#pragma once
#pragma GCC visibility push(default)

#include <cstdint>

struct Adesk {
    typedef std::int8_t Int8;
    typedef std::int16_t Int16;
    typedef std::int32_t Int32;
    typedef std::int64_t Int64;
    typedef std::uint8_t UInt8;
    typedef std::uint16_t UInt16;
    typedef std::uint32_t UInt32;
    typedef std::uint64_t UInt64;
    typedef std::intptr_t IntPtr;
    typedef std::uintptr_t UIntPtr;
    typedef std::intptr_t LongPtr;
    typedef std::uintptr_t ULongPtr;
    typedef std::intptr_t IntDbId;
    typedef std::int32_t GsMarker;
    typedef unsigned char uchar;
    typedef unsigned short ushort;
    typedef unsigned int uint;
    typedef std::int32_t Boolean;
    typedef bool Bool8;
    typedef std::uint16_t ACHAR16;

    enum { kFalse = 0, kTrue = 1 };
};

#pragma GCC visibility pop
