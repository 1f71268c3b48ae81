#include "dxfbinary.h"

#include "dxfio.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dxf {

namespace {

// The sentinel's text: a file that starts with it is binary DXF.
constexpr std::size_t kSentinelText = 18;

std::uint64_t little(const unsigned char* p, std::size_t n) {
    std::uint64_t v = 0;
    for (std::size_t i = n; i-- > 0;)
        v = v << 8 | p[i];
    return v;
}

} // namespace

BinaryValue binaryValueOf(int c) {
    using V = BinaryValue;
    if ((c >= 0 && c <= 9) || (c >= 100 && c <= 109) || (c >= 300 && c <= 309) || (c >= 320 && c <= 369) ||
        (c >= 390 && c <= 399) || (c >= 410 && c <= 419) || (c >= 430 && c <= 439) || (c >= 470 && c <= 481) ||
        c == 999 || (c >= 1000 && c <= 1009 && c != 1004))
        return V::kString;
    if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469) ||
        (c >= 1010 && c <= 1059))
        return V::kReal;
    if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) ||
        (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070))
        return V::kInt16;
    if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) return V::kInt32;
    if (c >= 160 && c <= 169) return V::kInt64;
    if (c >= 290 && c <= 299) return V::kBool;
    if ((c >= 310 && c <= 319) || c == 1004) return V::kChunk;
    return V::kNone;
}

bool isBinaryDxf(const char* data, std::size_t size) {
    return data != nullptr && size >= kSentinelText && std::memcmp(data, kBinarySentinel.data(), kSentinelText) == 0;
}

Acad::ErrorStatus binaryToText(const char* data, std::size_t size, std::string& text, BinaryStop& stop,
                               std::size_t maxText) {
    text.clear();
    stop = BinaryStop();
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size < kBinarySentinel.size() || std::memcmp(data, kBinarySentinel.data(), kBinarySentinel.size()) != 0) {
        stop.offset = kSentinelText;
        stop.what = L"its sentinel is damaged";
        return Acad::eInvalidDxfCode;
    }
    std::size_t at = kBinarySentinel.size();
    if (size > maxText) {
        stop.offset = at;
        stop.what = L"it is larger than the reader takes";
        return Acad::eDxfReadAborted;
    }
    // Release 13 and later write the first code (0, SECTION) in two zero
    // bytes; earlier files in one, its string following (or 255 and the
    // two bytes of a larger code).
    const bool wideCodes =
        !(at < size && (bytes[at] == 255 || (bytes[at] == 0 && at + 1 < size && bytes[at + 1] != 0)));
    // Its text is about twice its size.
    text.reserve(std::min(size, maxText / 2) * 2);
    Writer out(text);
    bool cut = false;
    while (at < size && !cut) {
        if (text.size() > maxText) {
            stop.what = L"its text passes the reader's limit";
            return Acad::eDxfReadAborted;
        }
        ++stop.group;
        stop.offset = at;
        stop.code = -1;
        // The code.
        const std::size_t width = wideCodes ? 2 : 1;
        if (size - at < width) {
            cut = true;
            break;
        }
        int code = static_cast<int>(little(bytes + at, width));
        at += width;
        if (!wideCodes && code == 255) {
            if (size - at < 2) {
                cut = true;
                break;
            }
            code = static_cast<int>(little(bytes + at, 2));
            at += 2;
        }
        stop.code = code;
        const BinaryValue kind = binaryValueOf(code);
        // The value.
        const std::size_t left = size - at;
        switch (kind) {
        case BinaryValue::kNone:
            stop.what = L"its group code has no value type";
            return Acad::eInvalidDxfCode;
        case BinaryValue::kString: {
            const void* end = std::memchr(bytes + at, 0, left);
            const std::size_t n =
                end ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - (bytes + at)) : left;
            if (n > kMaxValueLength) {
                stop.what = L"a string is longer than the reader takes";
                return Acad::eBadDxfSequence;
            }
            if (!end) {
                cut = true;
                break;
            }
            const std::string_view v(data + at, n);
            out.str(code, v);
            at += n + 1;
            if (code == 0 && v == "EOF") {
                stop.offset = at;
                stop.code = -1;
                return Acad::eOk;
            }
            break;
        }
        case BinaryValue::kReal: {
            if (left < 8) {
                cut = true;
                break;
            }
            const std::uint64_t raw = little(bytes + at, 8);
            double v = 0;
            std::memcpy(&v, &raw, sizeof v);
            out.real(code, v);
            at += 8;
            break;
        }
        case BinaryValue::kInt16:
        case BinaryValue::kInt32:
        case BinaryValue::kInt64:
        case BinaryValue::kBool: {
            const std::size_t n = kind == BinaryValue::kInt16 ? 2 : kind == BinaryValue::kInt32 ? 4 : kind == BinaryValue::kInt64 ? 8 : 1;
            if (left < n) {
                cut = true;
                break;
            }
            const std::uint64_t raw = little(bytes + at, n);
            // Signed but for booleans (a byte).
            const long long v = n == 2   ? static_cast<std::int16_t>(raw)
                                : n == 4 ? static_cast<std::int32_t>(raw)
                                : n == 8 ? static_cast<long long>(raw)
                                         : static_cast<long long>(raw);
            out.i32(code, v);
            at += n;
            break;
        }
        case BinaryValue::kChunk: {
            if (left < 1 || left - 1 < bytes[at]) {
                cut = true;
                break;
            }
            const std::size_t n = bytes[at];
            out.bin(code, bytes + at + 1, n);
            at += 1 + n;
            break;
        }
        }
    }
    if (cut) {
        // Cut off inside the group just begun: its code line alone, as a
        // text file cut off there (a comment's when its code is cut off).
        stop.cut = true;
        stop.what = L"it ends inside a group";
        out.code(stop.code >= 0 ? stop.code : 999);
    } else {
        stop.offset = size;
        stop.code = -1;
    }
    return Acad::eOk;
}

std::wstring binaryRefusal(const BinaryStop& stop, Acad::ErrorStatus es) {
    std::wstring m = L"The file is binary DXF";
    if (!stop.what.empty()) {
        m += L", damaged at byte " + std::to_wstring(stop.offset);
        if (stop.group > 0) {
            m += L" (group " + std::to_wstring(stop.group);
            if (stop.code >= 0) m += L", code " + std::to_wstring(stop.code);
            m += L")";
        }
        m += L": " + stop.what;
    } else {
        m += L": its " + std::to_wstring(stop.group) + L" groups, to byte " + std::to_wstring(stop.offset) +
             L", do not make a drawing the reader takes";
    }
    m += L" (";
    m += acadErrorStatusText(es);
    m += L")";
    return m;
}

} // namespace dxf
