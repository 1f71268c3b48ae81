/*
 * Computes an MD5 digest over what an object writes to it as a filer, instead of storing the data.
 * The write methods reduce their values to bytes and pass them to feed, which gathers 64-byte
 * blocks and runs transform on each full one. getDigest pads the rest, outputs the 16 bytes and
 * wipes the state, so it comes last. Order, width and byte layout of the writes all affect the
 * digest; changing any of them changes the result for the same object.
 */
#include "dbframe/filers.h"

#include "db/acstring.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "ge/vector2d.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

namespace Tarvel {

ACRX_CONS_DEFINE_MEMBERS(CHashFiler, AcDbDwgFiler, 1);
namespace {

// Rotation counts for the 64 steps, a row to each round of 16.
constexpr std::uint32_t kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                       5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                       4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                       6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::uint32_t kInitial[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// Needs n from 1 to 31, because a shift by 32 is undefined; kShifts stays within 4 to 23. For
// example, 0x80000001 rotated by 4 is 0x00000018.
std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t n) {
    return (x << n) | (x >> (32 - n));
}

// Text as UTF-16 code units, little-endian (wchar_t is 32-bit here).
void AppendUtf16(std::basic_string<unsigned char>& out, const wchar_t* text, std::size_t length) {
    auto unit = [&out](std::uint32_t u) {
        out.push_back(static_cast<unsigned char>(u & 0xFF));
        out.push_back(static_cast<unsigned char>(u >> 8));
    };
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        // Characters beyond 16 bits become a surrogate pair. For 0x1F600 the remainder is 0xF600,
        // giving 0xD83D and 0xDE00, so the bytes are 3D D8 00 DE.
        if (c >= 0x10000 && c <= 0x10FFFF) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c & 0xFFFF);
        }
    }
}

} // namespace

CHashFiler::CHashFiler() {
    std::memcpy(m_state, kInitial, sizeof m_state);
}

void CHashFiler::transform(const unsigned char block[64]) {
    std::uint32_t m[16];
    // Words are assembled low byte first with shifts, so the result does not depend on the
    // machine's byte order.
    for (int i = 0; i < 16; ++i)
        m[i] = std::uint32_t(block[i * 4]) | (std::uint32_t(block[i * 4 + 1]) << 8) |
               (std::uint32_t(block[i * 4 + 2]) << 16) | (std::uint32_t(block[i * 4 + 3]) << 24);
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f = 0;
        int g = 0;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // Each round reads all 16 words once in its own order. Here steps 16, 17 and 18 take
            // words 1, 6 and 11.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is saved because d, c and b are overwritten next. The new b still needs the
        // old a, so a is replaced last.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSines[i] + m[g], kShifts[i]);
        a = next;
    }
    // The block's result is added to the earlier state, chaining the blocks. Unsigned overflow
    // wraps, as the algorithm requires.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

Acad::ErrorStatus CHashFiler::feed(const void* bytes, std::size_t count) {
    if (!bytes || count == 0) return Acad::eOk;
    const auto* p = static_cast<const unsigned char*>(bytes);
    // The fill level of the buffer is derived from the bit count, so it must be read before the
    // count grows. With 60 bytes waiting and 10 arriving, 4 complete the block and 6 start the
    // next; the following call finds 70 % 64 = 6.
    std::size_t used = static_cast<std::size_t>((m_bits / 8) % 64);
    m_bits += static_cast<std::uint64_t>(count) * 8;
    while (count > 0) {
        const std::size_t take = std::min<std::size_t>(64 - used, count);
        std::memcpy(m_buffer + used, p, take);
        used += take;
        p += take;
        count -= take;
        if (used == 64) {
            transform(m_buffer);
            used = 0;
        }
    }
    return Acad::eOk;
}

void CHashFiler::getDigest(unsigned char digest[16]) {
    // The message length is saved first, since feeding the padding raises m_bits too.
    const std::uint64_t bits = m_bits;
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(bits >> (8 * i));
    static const unsigned char kPad[64] = {0x80};
    const std::size_t used = static_cast<std::size_t>((bits / 8) % 64);
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. With 3 bytes used it adds
    // 53; with 60 used it adds 60 and runs into another block. At least one byte, the 0x80 marker,
    // is needed, so 56 used bytes take the full 64.
    feed(kPad, used < 56 ? 56 - used : 120 - used);
    feed(length, 8);
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            digest[i * 4 + k] = static_cast<unsigned char>(m_state[i] >> (8 * k));
    // The state is zeroed, not reloaded with kInitial, so use a new filer for another digest.
    std::memset(m_state, 0, sizeof m_state);
    std::memset(m_buffer, 0, sizeof m_buffer);
    m_bits = 0;
}

// Feeds the raw bits without rounding or tolerance: 0.0 and -0.0 count as different values.
Acad::ErrorStatus CHashFiler::feedReals(const double* values, int count) {
    for (int i = 0; i < count; ++i)
        feed(&values[i], sizeof(double));
    return Acad::eOk;
}

// The four id writers feed just the handle, so the kind of reference leaves no trace in the
// digest.
Acad::ErrorStatus CHashFiler::writeHardOwnershipId(const AcDbHardOwnershipId& val) {
    return writeAcDbHandle(val.handle());
}
Acad::ErrorStatus CHashFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId& val) {
    return writeAcDbHandle(val.handle());
}
Acad::ErrorStatus CHashFiler::writeHardPointerId(const AcDbHardPointerId& val) {
    return writeAcDbHandle(val.handle());
}
Acad::ErrorStatus CHashFiler::writeSoftPointerId(const AcDbSoftPointerId& val) {
    return writeAcDbHandle(val.handle());
}

// Eight bytes, high half first. The fixed-width copies keep that size independent of the handle's
// own types.
Acad::ErrorStatus CHashFiler::writeAcDbHandle(const AcDbHandle& val) {
    const std::uint32_t high = val.high();
    const std::uint32_t low = val.low();
    feed(&high, 4);
    return feed(&low, 4);
}

// Only the code units are fed, without length or terminator. Null adds nothing, just like an empty
// string.
Acad::ErrorStatus CHashFiler::writeString(const wchar_t* pVal) {
    if (!pVal) return Acad::eOk;
    std::basic_string<unsigned char> units;
    AppendUtf16(units, pVal, std::wcslen(pVal));
    return feed(units.data(), units.size());
}

Acad::ErrorStatus CHashFiler::writeString(const AcString& val) {
    std::basic_string<unsigned char> units;
    AppendUtf16(units, val.GetString(), val.length());
    return feed(units.data(), units.size());
}

Acad::ErrorStatus CHashFiler::writeBChunk(const ads_binary& val) {
    // The length is signed; the test keeps a negative one from turning into a huge size_t.
    return val.clen > 0 ? feed(val.buf, static_cast<std::size_t>(val.clen)) : Acad::eOk;
}

// Any nonzero value becomes 1, so equal truth values hash alike. This takes four bytes where
// writeBool takes one, so the two are not interchangeable.
Acad::ErrorStatus CHashFiler::writeBoolean(Adesk::Boolean val) {
    const std::int32_t v = val ? 1 : 0;
    return feed(&v, 4);
}

Acad::ErrorStatus CHashFiler::writeBool(bool val) {
    const unsigned char v = val ? 1 : 0;
    return feed(&v, 1);
}

// Coordinates are copied to an array in a fixed order, which keeps the digest independent of the
// class's memory layout.
Acad::ErrorStatus CHashFiler::writePoint2d(const AcGePoint2d& val) {
    const double v[2] = {val.x, val.y};
    return feedReals(v, 2);
}
Acad::ErrorStatus CHashFiler::writePoint3d(const AcGePoint3d& val) {
    const double v[3] = {val.x, val.y, val.z};
    return feedReals(v, 3);
}
Acad::ErrorStatus CHashFiler::writeVector2d(const AcGeVector2d& val) {
    const double v[2] = {val.x, val.y};
    return feedReals(v, 2);
}
Acad::ErrorStatus CHashFiler::writeVector3d(const AcGeVector3d& val) {
    const double v[3] = {val.x, val.y, val.z};
    return feedReals(v, 3);
}
Acad::ErrorStatus CHashFiler::writeScale3d(const AcGeScale3d& val) {
    const double v[3] = {val.sx, val.sy, val.sz};
    return feedReals(v, 3);
}

} // namespace Tarvel
