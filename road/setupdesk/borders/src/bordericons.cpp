// The border palette's button icons, drawn from character pictures: '#' is
// the outline colour, '+' the accent colour, '.' is transparent.
#include "bordericons.h"

#include <array>
#include <cstring>

namespace setupdesk::borders {
namespace {

// Turns 16 by 16 character pictures into the bytes of a complete icon file held in memory.
// BorderButtonIcon picks the picture for an icon number and hands it to Encode, which writes the
// directory, the info header, the colour rows and the mask rows in that order through PutU16 and
// PutU32. The sizes and the offset in the headers are computed from kSide, so they hold only while
// Encode writes exactly the bytes they count. Nothing is kept between calls.
constexpr int kSide = 16;
using Picture = std::array<const char*, kSide>;

// A sheet with a frame, as every border style is drawn.
constexpr Picture kAdd = {"................", ".##########.....", ".#........#.....", ".#.######.#.....",
                          ".#.#....#.#.....", ".#.#....#.#.....", ".#.#....#.#.....", ".#.#....#.#..+..",
                          ".#.######.#..+..", ".#........#+++++", ".##########..+..", ".............+..",
                          "................", "................", "................", "................"};
constexpr Picture kDelete = {"................", ".##########.....", ".#........#.....", ".#.######.#.....",
                             ".#.#....#.#.....", ".#.#....#.#.....", ".#.#....#.#.....", ".#.#....#.#+...+",
                             ".#.######.#.+.+.", ".#........#..+..", ".##########.+.+.", "...........+...+",
                             "................", "................", "................", "................"};
constexpr Picture kPreview = {"................", "................", "................", "....########....",
                              "..##........##..", ".#....####....#.", "#....#++++#....#", "#....#++++#....#",
                              "#....#++++#....#", ".#....####....#.", "..##........##..", "....########....",
                              "................", "................", "................", "................"};
constexpr Picture kModify = {"................", ".##########.....", ".#........#..++.", ".#.######.#.++++",
                             ".#.#....#.#++++.", ".#.#....#.++++..", ".#.#....#++++...", ".#.#....++++....",
                             ".#.####.++#.....", ".#......+.#.....", ".##########.....", "................",
                             "................", "................", "................", "................"};
constexpr Picture kSetCurrent = {
    "................", ".##########.....", ".#........#.....", ".#.######.#.....",
    ".#.#....#.#.....", ".#.#....#.#.....", ".#.#....#.#....+", ".#.#....#.#...++",
    ".#.######.#+.++.", ".#........#++++.", ".##########.++..", "............+...",
    "................", "................", "................", "................"};

// Low byte first, as the icon format wants, whatever the machine's own order: 0x1234 goes out as
// 34 12. Bits above the lowest 16 are dropped.
void PutU16(std::vector<BYTE>& out, unsigned value) {
    out.push_back(static_cast<BYTE>(value & 0xFF));
    out.push_back(static_cast<BYTE>((value >> 8) & 0xFF));
}

// The low half goes first, so 1128 (0x00000468) becomes 68 04 00 00.
void PutU32(std::vector<BYTE>& out, unsigned value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

std::vector<BYTE> Encode(const Picture& picture) {
    constexpr unsigned kInfoSize = 40;
    constexpr unsigned kPixelBytes = kSide * kSide * 4;
    constexpr unsigned kMaskRow = 4; // 16 bits padded to 32
    constexpr unsigned kMaskBytes = kSide * kMaskRow;
    constexpr unsigned kImageBytes = kInfoSize + kPixelBytes + kMaskBytes;
    // The image starts at 22, after the 6 byte header and the 16 byte entry. It takes 40 + 1024 +
    // 64 = 1128 bytes, so the whole file is 1150.
    constexpr unsigned kImageOffset = 6 + 16;
    std::vector<BYTE> out;
    out.reserve(kImageOffset + kImageBytes);
    // The directory with its one entry.
    PutU16(out, 0);
    PutU16(out, 1); // an icon
    PutU16(out, 1);
    out.push_back(kSide);
    out.push_back(kSide);
    out.push_back(0); // no palette
    out.push_back(0);
    PutU16(out, 1);  // planes
    PutU16(out, 32); // bits a pixel
    PutU32(out, kImageBytes);
    PutU32(out, kImageOffset);
    // The image: info header (height counts the colour and the mask rows).
    PutU32(out, kInfoSize);
    PutU32(out, kSide);
    PutU32(out, 2 * kSide);
    PutU16(out, 1);
    PutU16(out, 32);
    // Compression, image size, two resolutions and two colour counts, all zero: plain uncompressed
    // pixels without a palette. They fill the header up to its declared size: 4 + 4 + 4 + 2 + 2 +
    // 24 = 40.
    for (int i = 0; i < 6; ++i)
        PutU32(out, 0);
    // Colour rows bottom up, blue-green-red-alpha.
    for (int row = kSide - 1; row >= 0; --row) {
        const char* line = picture[static_cast<std::size_t>(row)];
        const std::size_t length = std::strlen(line);
        for (int column = 0; column < kSide; ++column) {
            // A picture line shorter than 16 characters reads as transparent on its right instead
            // of being read past its end.
            const char c = static_cast<std::size_t>(column) < length ? line[column] : '.';
            // '+' gives C0 60 00 FF, a blue, and '#' gives 40 40 40 FF, a dark grey. A character
            // other than these and '.' also comes out in the outline colour.
            const BYTE pixel[4] = {c == '+' ? BYTE{0xC0} : BYTE{0x40}, c == '+' ? BYTE{0x60} : BYTE{0x40},
                                   c == '+' ? BYTE{0x00} : BYTE{0x40}, c == '.' ? BYTE{0x00} : BYTE{0xFF}};
            out.insert(out.end(), pixel, pixel + 4);
        }
    }
    // The mask rows bottom up: a set bit is transparent.
    for (int row = kSide - 1; row >= 0; --row) {
        const char* line = picture[static_cast<std::size_t>(row)];
        const std::size_t length = std::strlen(line);
        unsigned bits = 0;
        for (int column = 0; column < kSide; ++column) {
            const char c = static_cast<std::size_t>(column) < length ? line[column] : '.';
            // Column 0 is the highest bit: the line ".##########....." sets bit 15 and bits 4 to
            // 0, which makes 0x801F, written as 80 1F 00 00.
            if (c == '.') bits |= 0x8000u >> column;
        }
        // High byte first, unlike PutU16, because the leftmost pixel is the top bit of the first
        // byte.
        out.push_back(static_cast<BYTE>(bits >> 8));
        out.push_back(static_cast<BYTE>(bits & 0xFF));
        out.push_back(0);
        out.push_back(0);
    }
    return out;
}

} // namespace

std::vector<BYTE> BorderButtonIcon(UINT id) {
    switch (id) {
    case kIconAdd:
        return Encode(kAdd);
    case kIconDelete:
        return Encode(kDelete);
    case kIconPreview:
        return Encode(kPreview);
    case kIconModify:
        return Encode(kModify);
    case kIconSetCurrent:
        return Encode(kSetCurrent);
    default:
        return {};
    }
}

} // namespace setupdesk::borders
