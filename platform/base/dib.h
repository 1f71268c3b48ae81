// Device-independent bitmaps: the pixels of .bmp files and bitmap resources
// (packed DIBs), read and written.
//
// Pixels are 0x00RRGGBB values, rows from the top down. The reader takes
// the 12-byte core header and the 40-, 108- and 124-byte info headers, with
// or without the 14-byte file header, at 1, 4, 8, 16, 24 and 32 bits a pixel
// (16 and 32 plain or with bit-field masks: after a 40-byte header, inside
// the larger ones), rows from the bottom up or, with a negative height,
// from the top down; no run-length compression. It trusts nothing in the
// data: every size and offset is checked against its length in 64-bit
// arithmetic, and a palette index beyond the palette gives black.
//
// The writer makes the 40-byte info header (no compression, 3937 pixels a
// metre), the palette of the indexed depths and the rows from the bottom
// up, each padded to four bytes.
#pragma once
#pragma GCC visibility push(default)

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct DibImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width × height, rows from the top down
};

// How rows of pixels are laid out in a bitmap's bits.
struct DibLayout {
    int width = 0;
    int height = 0;          // rows; negative: the first row is the top one
    int bits = 24;           // 1, 4, 8, 16, 24 or 32
    std::vector<std::uint32_t> palette; // 0x00RRGGBB, for 1, 4 and 8 bits
    bool bitFields = false;  // 16 and 32 bits: the masks below, else 5-5-5 and 8-8-8
    std::uint32_t masks[3] = {0, 0, 0}; // red, green, blue
};

// Bytes of one row (padded to four bytes).
std::size_t DibStride(int width, int bits);

// Decodes a bitmap file or packed DIB in data[0, size): false, with `out`
// untouched, when any part of it does not fit or makes no bitmap.
bool DecodeDib(const std::uint8_t* data, std::size_t size, DibImage& out);

// The pixels of rows laid out as `layout` says (|height| × stride bytes at
// `bits`); `out` gets width × |height| pixels from the top down.
void ReadDibRows(const DibLayout& layout, const std::uint8_t* bits, std::vector<std::uint32_t>& out);
// The pixels (width × |height|, from the top down) written into rows laid
// out as `layout` says; an indexed depth takes the nearest palette entry
// (the sum of the channels' differences, the first on a tie).
void WriteDibRows(const DibLayout& layout, const std::vector<std::uint32_t>& pixels, std::uint8_t* bits);

// A packed DIB of the image at 1, 4, 8, 24 or 32 bits: the 40-byte header,
// the palette (its entries for the indexed depths) and the rows.
std::vector<std::uint8_t> EncodeDib(const DibImage& image, int bits, const std::vector<std::uint32_t>& palette = {});
// The same with the 14-byte file header in front: a .bmp file.
std::vector<std::uint8_t> BitmapFileBytes(const DibImage& image, int bits,
                                          const std::vector<std::uint32_t>& palette = {});
// A .bmp file of a packed DIB (the file header in front of it).
std::vector<std::uint8_t> BitmapFileOf(const std::vector<std::uint8_t>& packedDib);

// The system's palette of a depth: 2 entries at 1 bit (black, white), the
// 16 standard colours at 4 bits and, at 8 bits, those 16 followed by the
// 6 × 6 × 6 colour cube and 24 greys.
std::vector<std::uint32_t> DefaultPalette(int bits);

} // namespace platform

#pragma GCC visibility pop
