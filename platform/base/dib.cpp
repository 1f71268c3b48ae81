/*
 * Converts between packed bitmap bytes and a plain array of 0x00RRGGBB pixels. DecodeDib checks
 * the headers, masks, palette and row extent, gathers them in a DibLayout and only then lets
 * ReadDibRows walk the raw rows, which does no bounds checks of its own. In the other direction
 * EncodeDib writes a header and palette, sizes the buffer and has WriteDibRows fill it;
 * BitmapFileOf puts a file header in front of such a block. Both row functions share the stride,
 * the bottom-up row order and the Channel scaling, so a change to one needs the same change in the
 * other.
 */
#include "base/dib.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace platform {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
// The first field of a DIB header is its own size, and these four values are how DecodeDib tells
// the header kinds apart.
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kV4HeaderSize = 108;
constexpr std::uint32_t kV5HeaderSize = 124;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kPixelsPerMetre = 3937;

// Bounds-checked little-endian reads.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // Testing the offset first keeps `m_size - offset` from wrapping, and no sum is formed that
    // could overflow: with size 10, offset 8 and count 4, it compares 4 with 2 and refuses.
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
    // The accessors do not check their offset; a successful Has over the same bytes must come
    // first.
    std::uint32_t U16(std::size_t at) const { return std::uint32_t(m_data[at]) | std::uint32_t(m_data[at + 1]) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::uint8_t At(std::size_t at) const { return m_data[at]; }
    std::size_t Size() const { return m_size; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    unsigned shift = 0;
    std::uint32_t max = 0;

    // A zero mask has to return early, since the search for its lowest set bit would never end. It
    // leaves `max` at 0, which Of and To test before they divide or scale. Mask 0x03E0 gives shift
    // 5 and max 31.
    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1u) == 0) ++shift;
        max = mask >> shift;
    }
    // Scales with rounding, in 64 bits because a wide mask times 255 exceeds 32. With max 31, a
    // stored 16 gives (16 * 255 + 15) / 31 = 132.
    std::uint32_t Of(std::uint32_t pixel) const {
        if (max == 0) return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return std::uint32_t((v * 255 + max / 2) / max);
    }
    // The inverse of Of, also rounded: with max 31, 132 gives (132 * 31 + 127) / 255 = 16, the
    // value Of started from. The final mask keeps a channel out of its neighbours' bits when the
    // mask has gaps.
    std::uint32_t To(std::uint32_t value) const {
        if (max == 0) return 0;
        const std::uint64_t v = (std::uint64_t(value) * max + 127) / 255;
        return std::uint32_t(v << shift) & mask;
    }
};

// Masks for pixels without bit fields: 5-5-5 at 16 bits, else 8-8-8. The row functions also call
// this for depths that never use the channels, where the result does not matter.
void DefaultMasks(int bits, std::uint32_t masks[3]) {
    if (bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }
}

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}
void PutDword(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutWord(out, v & 0xFFFF);
    PutWord(out, v >> 16);
}

unsigned Difference(std::uint32_t a, std::uint32_t b) {
    unsigned sum = 0;
    for (int shift : {16, 8, 0})
        sum += unsigned(std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return sum;
}

// Linear search for the smallest channel difference. The strict comparison keeps the first of
// equal entries, an exact match ends the search, and an empty palette gives index 0.
std::uint32_t NearestIndex(const std::vector<std::uint32_t>& palette, std::uint32_t pixel) {
    std::uint32_t best = 0;
    unsigned bestDifference = std::numeric_limits<unsigned>::max();
    for (std::uint32_t i = 0; i < palette.size(); ++i) {
        const unsigned d = Difference(palette[i], pixel & 0xFFFFFF);
        if (d < bestDifference) {
            best = i;
            bestDifference = d;
            if (d == 0) break;
        }
    }
    return best;
}

} // namespace

// Rounds the row's bits up to whole 32-bit units: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
// = 3 units, so 12 bytes. A negative width or depth counts as 0.
std::size_t DibStride(int width, int bits) {
    return (std::size_t(width > 0 ? width : 0) * std::size_t(bits > 0 ? bits : 0) + 31) / 32 * 4;
}

// The caller must have made sure that `bits` holds stride × |height| bytes; DecodeDib does so
// before it calls. A depth outside the switch leaves the pixels black.
void ReadDibRows(const DibLayout& layout, const std::uint8_t* bits, std::vector<std::uint32_t>& out) {
    const std::size_t w = std::size_t(layout.width > 0 ? layout.width : 0);
    // Negated in 64 bits, because the lowest int has no positive counterpart in 32.
    const std::size_t h = std::size_t(layout.height < 0 ? -std::int64_t(layout.height) : layout.height);
    const std::size_t stride = DibStride(layout.width, layout.bits);
    out.assign(w * h, 0);
    std::uint32_t masks[3] = {layout.masks[0], layout.masks[1], layout.masks[2]};
    if (!layout.bitFields) DefaultMasks(layout.bits, masks);
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (std::size_t y = 0; y < h; ++y) {
        // Output row y counts from the top.
        const std::size_t fileRow = layout.height < 0 ? y : h - 1 - y;
        const std::uint8_t* row = bits + fileRow * stride;
        std::uint32_t* dst = out.data() + y * w;
        for (std::size_t x = 0; x < w; ++x) {
            std::uint32_t c = 0;
            switch (layout.bits) {
            case 1:
            case 4:
            case 8: {
                // Pixels are packed from the high bits down. At 4 bits, x = 2 starts at bit 8, so
                // it is byte 1 shifted by 4 (the high half); x = 3 starts at bit 12, byte 1
                // shifted by 0 (the low half).
                const std::size_t bit = x * std::size_t(layout.bits);
                const unsigned index =
                    (unsigned(row[bit / 8]) >> (8 - layout.bits - bit % 8)) & ((1u << layout.bits) - 1);
                if (index < layout.palette.size()) c = layout.palette[index] & 0xFFFFFF;
                break;
            }
            case 16: {
                const std::uint32_t pixel = std::uint32_t(row[x * 2]) | std::uint32_t(row[x * 2 + 1]) << 8;
                c = red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
                break;
            }
            case 24: {
                const std::uint8_t* p = row + x * 3;
                c = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
                break;
            }
            case 32: {
                const std::uint8_t* p = row + x * 4;
                const std::uint32_t pixel = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                            std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
                c = red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
                break;
            }
            default:
                break;
            }
            dst[x] = c;
        }
    }
}

void WriteDibRows(const DibLayout& layout, const std::vector<std::uint32_t>& pixels, std::uint8_t* bits) {
    const std::size_t w = std::size_t(layout.width > 0 ? layout.width : 0);
    const std::size_t h = std::size_t(layout.height < 0 ? -std::int64_t(layout.height) : layout.height);
    const std::size_t stride = DibStride(layout.width, layout.bits);
    std::uint32_t masks[3] = {layout.masks[0], layout.masks[1], layout.masks[2]};
    if (!layout.bitFields) DefaultMasks(layout.bits, masks);
    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    for (std::size_t y = 0; y < h; ++y) {
        const std::size_t fileRow = layout.height < 0 ? y : h - 1 - y;
        std::uint8_t* row = bits + fileRow * stride;
        // Clearing the row comes first for two reasons: the indexed depths OR their pixels into
        // shared bytes, and the padding at the end is not written otherwise.
        std::fill(row, row + stride, std::uint8_t(0));
        for (std::size_t x = 0; x < w; ++x) {
            // Pixels missing from a short vector are written as black, and the top byte is
            // dropped.
            const std::uint32_t c = y * w + x < pixels.size() ? pixels[y * w + x] & 0xFFFFFF : 0;
            const std::uint32_t r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            switch (layout.bits) {
            case 1:
            case 4:
            case 8: {
                const std::size_t bit = x * std::size_t(layout.bits);
                const std::uint32_t index = NearestIndex(layout.palette, c);
                // Adds the index to the bits already set: at 4 bits, index 10 at x = 0 makes the
                // byte 0xA0 and index 3 at x = 1 makes it 0xA3.
                row[bit / 8] = std::uint8_t(row[bit / 8] | (index << (8 - layout.bits - bit % 8)));
                break;
            }
            case 16: {
                const std::uint32_t pixel = red.To(r) | green.To(g) | blue.To(b);
                row[x * 2] = std::uint8_t(pixel & 0xFF);
                row[x * 2 + 1] = std::uint8_t(pixel >> 8);
                break;
            }
            case 24:
                row[x * 3] = std::uint8_t(b);
                row[x * 3 + 1] = std::uint8_t(g);
                row[x * 3 + 2] = std::uint8_t(r);
                break;
            case 32: {
                const std::uint32_t pixel = red.To(r) | green.To(g) | blue.To(b);
                for (int i = 0; i < 4; ++i) row[x * 4 + std::size_t(i)] = std::uint8_t(pixel >> (8 * i));
                break;
            }
            default:
                break;
            }
        }
    }
}

// Each size is checked before the bytes it covers are read, and `at` moves along the data past
// header, masks and palette, so that it ends up as the earliest place where rows may start.
bool DecodeDib(const std::uint8_t* data, std::size_t size, DibImage& out) {
    if (!data) return false;
    const Bytes file(data, size);

    // The file header, when there is one, gives where the rows start.
    std::size_t header = 0;
    bool hasFileHeader = false;
    std::uint64_t pixelOffset = 0;
    // The signature cannot be mistaken for a packed DIB, whose first byte is the low byte of an
    // accepted header size: 12, 40, 108 or 124, never 'B' (66).
    if (file.Has(0, kFileHeaderSize) && file.At(0) == 'B' && file.At(1) == 'M') {
        hasFileHeader = true;
        header = kFileHeaderSize;
        pixelOffset = file.U32(10);
    }
    if (!file.Has(header, 4)) return false;
    const std::uint32_t headerSize = file.U32(header);
    if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize && headerSize != kV4HeaderSize &&
        headerSize != kV5HeaderSize)
        return false;
    // This one check covers the fixed header fields read below, so they are read without further
    // tests.
    if (!file.Has(header, headerSize)) return false;

    // Held in 64 bits so that the lowest 32-bit height can be negated; it becomes 2147483648,
    // which the range check then refuses.
    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bits = 0, compression = kRgb, colorsUsed = 0;
    std::size_t paletteEntry = 0;
    if (headerSize == kCoreHeaderSize) {
        // The core header's sizes are unsigned 16-bit values, so its rows can only run bottom-up,
        // and its palette entries have three bytes instead of four.
        width = file.U16(header + 4);
        height = file.U16(header + 6);
        planes = file.U16(header + 8);
        bits = file.U16(header + 10);
        paletteEntry = 3;
    } else {
        width = std::int32_t(file.U32(header + 4));
        height = std::int32_t(file.U32(header + 8));
        planes = file.U16(header + 12);
        bits = file.U16(header + 14);
        compression = file.U32(header + 16);
        colorsUsed = file.U32(header + 32);
        paletteEntry = 4;
    }
    if (planes != 1) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    if (compression != kRgb && !(compression == kBitFields && (bits == 16 || bits == 32))) return false;
    const bool topDown = height < 0;
    if (topDown) height = -height;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<std::int32_t>::max() ||
        height > std::numeric_limits<std::int32_t>::max())
        return false;

    DibLayout layout;
    layout.width = int(width);
    layout.height = topDown ? -int(height) : int(height);
    layout.bits = int(bits);
    // For a file with a 40-byte header this starts at 14 + 40 = 54; masks after that header move
    // it to 66.
    std::uint64_t at = std::uint64_t(header) + headerSize;
    if (compression == kBitFields) {
        // The masks follow a 40-byte header; the larger headers hold them.
        std::uint64_t masksAt = header + kInfoHeaderSize;
        if (headerSize == kInfoHeaderSize) {
            if (!file.Has(at, 12)) return false;
            at += 12;
        }
        layout.bitFields = true;
        for (int i = 0; i < 3; ++i) layout.masks[i] = file.U32(std::size_t(masksAt) + 4 * std::size_t(i));
    }

    // The palette of the indexed depths.
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        // A count of 0 stands for the full palette of the depth, so 4 bits mean 16 entries; 17
        // would be refused.
        const std::uint32_t count = colorsUsed == 0 ? most : colorsUsed;
        if (count > most) return false;
        const std::uint64_t bytes = std::uint64_t(count) * paletteEntry;
        if (!file.Has(at, bytes)) return false;
        layout.palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t e = std::size_t(at + std::uint64_t(i) * paletteEntry);
            // Entries are stored blue, green, red; the fourth byte of a four-byte entry is
            // ignored.
            layout.palette[i] = std::uint32_t(file.At(e + 2)) << 16 | std::uint32_t(file.At(e + 1)) << 8 | file.At(e);
        }
        at += bytes;
    }
    // Without a file header the rows follow directly. With one, its offset may leave a gap but
    // must not point back into the header, masks or palette.
    if (!hasFileHeader) pixelOffset = at;
    if (pixelOffset < at) return false;

    // Rows are padded to four bytes.
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t h = std::uint64_t(height);
    // The order matters: width is at least 1, so stride is at least 4 and the division is defined,
    // and once `h` passes, stride * h is no larger than the data and cannot overflow.
    if (stride > file.Size() || h > file.Size() / stride) return false;
    if (!file.Has(pixelOffset, stride * h)) return false;
    // Decoded pixels take four bytes each, far more than the source at low depths (one byte of
    // 1-bit pixels becomes 32), so the decoded size needs its own limit.
    if (std::uint64_t(width) * h > std::numeric_limits<std::size_t>::max() / 4) return false;

    // Decoding goes into a local image that is moved out at the end, so a failed allocation also
    // leaves `out` as it was.
    DibImage image;
    image.width = int(width);
    image.height = int(height);
    ReadDibRows(layout, data + pixelOffset, image.pixels);
    out = std::move(image);
    return true;
}

std::vector<std::uint32_t> DefaultPalette(int bits) {
    if (bits == 1) return {0x000000, 0xFFFFFF};
    std::vector<std::uint32_t> palette = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    if (bits == 4) return palette;
    if (bits != 8) return {};
    // Six levels a channel in steps of 51, from 0 to 255. Some cube colours repeat the first 16;
    // NearestIndex then picks the earlier entry.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(std::uint32_t(r * 51) << 16 | std::uint32_t(g * 51) << 8 | std::uint32_t(b * 51));
    // Greys from 10 (255 / 25) to 244 (24 * 255 / 25), leaving out black and white, which are
    // already present. The total is 16 + 216 + 24 = 256.
    for (int i = 1; i <= 24; ++i) {
        const std::uint32_t v = std::uint32_t(i * 255 / 25);
        palette.push_back(v << 16 | v << 8 | v);
    }
    return palette;
}

// A positive height makes WriteDibRows store the rows bottom-up, and `bitFields` stays false to
// agree with the uncompressed header. A 2 × 2 image at 24 bits has a stride of 8 and gives 40 + 16
// = 56 bytes.
std::vector<std::uint8_t> EncodeDib(const DibImage& image, int bits, const std::vector<std::uint32_t>& palette) {
    DibLayout layout;
    layout.width = image.width;
    layout.height = image.height;
    layout.bits = bits;
    if (bits <= 8) layout.palette = palette.empty() ? DefaultPalette(bits) : palette;
    const std::size_t stride = DibStride(image.width, bits);
    const std::size_t rows = std::size_t(image.height > 0 ? image.height : 0);
    std::vector<std::uint8_t> out;
    out.reserve(kInfoHeaderSize + layout.palette.size() * 4 + stride * rows);
    PutDword(out, kInfoHeaderSize);
    PutDword(out, std::uint32_t(image.width));
    PutDword(out, std::uint32_t(image.height));
    PutWord(out, 1);
    PutWord(out, std::uint32_t(bits));
    PutDword(out, kRgb);
    PutDword(out, std::uint32_t(stride * rows));
    PutDword(out, kPixelsPerMetre);
    PutDword(out, kPixelsPerMetre);
    PutDword(out, 0); // colours used: all of the depth's
    PutDword(out, 0); // important colours
    for (std::uint32_t c : layout.palette) {
        out.push_back(std::uint8_t(c & 0xFF));
        out.push_back(std::uint8_t((c >> 8) & 0xFF));
        out.push_back(std::uint8_t((c >> 16) & 0xFF));
        out.push_back(0);
    }
    const std::size_t start = out.size();
    // WriteDibRows stores through a raw pointer, so the buffer must have its full size before the
    // call.
    out.resize(start + stride * rows, 0);
    WriteDibRows(layout, image.pixels, out.data() + start);
    return out;
}

// Works out where the rows start from the DIB's own header, since a reader that finds a file
// header, as DecodeDib does, goes by the offset stored there. A 40-byte header at 8 bits with a
// full palette gives 14 + 40 + 256 * 4 = 1078.
std::vector<std::uint8_t> BitmapFileOf(const std::vector<std::uint8_t>& packed) {
    std::uint32_t pixelOffset = std::uint32_t(kFileHeaderSize);
    if (packed.size() >= 16) {
        const Bytes dib(packed.data(), packed.size());
        const std::uint32_t headerSize = dib.U32(0);
        const std::uint32_t bits = headerSize == kCoreHeaderSize ? dib.U16(10) : dib.U16(14);
        std::uint32_t entries = 0;
        if (bits <= 8) {
            const std::uint32_t used = headerSize == kCoreHeaderSize || packed.size() < 36 ? 0 : dib.U32(32);
            entries = used ? used : 1u << bits;
        }
        const std::uint32_t masks = headerSize == kInfoHeaderSize && dib.U32(16) == kBitFields ? 12 : 0;
        pixelOffset += headerSize + masks + entries * (headerSize == kCoreHeaderSize ? 3 : 4);
    }
    std::vector<std::uint8_t> out;
    out.reserve(kFileHeaderSize + packed.size());
    out.push_back('B');
    out.push_back('M');
    PutDword(out, std::uint32_t(kFileHeaderSize + packed.size()));
    PutWord(out, 0);
    PutWord(out, 0);
    PutDword(out, pixelOffset);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

std::vector<std::uint8_t> BitmapFileBytes(const DibImage& image, int bits,
                                          const std::vector<std::uint32_t>& palette) {
    return BitmapFileOf(EncodeDib(image, bits, palette));
}

} // namespace platform
