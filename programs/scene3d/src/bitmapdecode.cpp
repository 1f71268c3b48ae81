#include "bitmapdecode.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace scene3d {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kBitFields = 3;

// Bounds-checked little-endian reads of the file.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Has(std::size_t offset, std::size_t count) const {
        return offset <= m_size && count <= m_size - offset;
    }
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

    explicit Channel(std::uint32_t m) : mask(m) {
        if (mask == 0) return;
        while (((mask >> shift) & 1u) == 0) ++shift;
        max = mask >> shift;
    }
    std::uint8_t Of(std::uint32_t pixel) const {
        if (max == 0) return 0;
        const std::uint64_t v = (pixel & mask) >> shift;
        return std::uint8_t((v * 255 + max / 2) / max);
    }
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

} // namespace

bool DecodeBitmap(const std::uint8_t* data, std::size_t size, DecodedBitmap& out) {
    if (!data) return false;
    const Bytes file(data, size);

    // The file header, when there is one, gives where the rows start.
    std::size_t header = 0;
    bool hasFileHeader = false;
    std::uint64_t pixelOffset = 0;
    if (file.Has(0, kFileHeaderSize) && file.At(0) == 'B' && file.At(1) == 'M') {
        hasFileHeader = true;
        header = kFileHeaderSize;
        pixelOffset = file.U32(10);
    }
    if (!file.Has(header, 4)) return false;
    const std::uint32_t headerSize = file.U32(header);
    if (headerSize != kCoreHeaderSize && headerSize != kInfoHeaderSize) return false;
    if (!file.Has(header, headerSize)) return false;

    std::int64_t width = 0, height = 0;
    std::uint32_t planes = 0, bits = 0, compression = kRgb, colorsUsed = 0;
    std::size_t paletteEntry = 0;
    if (headerSize == kCoreHeaderSize) {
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

    std::uint64_t at = std::uint64_t(header) + headerSize;
    // Bit-field masks follow the 40-byte header.
    std::uint32_t masks[3] = {0, 0, 0};
    if (compression == kBitFields) {
        if (!file.Has(at, 12)) return false;
        for (int i = 0; i < 3; ++i) masks[i] = file.U32(at + 4 * std::size_t(i));
        at += 12;
    } else if (bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }

    // The palette of the indexed depths.
    std::vector<Rgb> palette;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        const std::uint32_t count = colorsUsed == 0 ? most : colorsUsed;
        if (count > most) return false;
        const std::uint64_t bytes = std::uint64_t(count) * paletteEntry;
        if (!file.Has(at, bytes)) return false;
        palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t e = std::size_t(at + std::uint64_t(i) * paletteEntry);
            palette[i] = {file.At(e + 2), file.At(e + 1), file.At(e)};
        }
        at += bytes;
    }
    if (!hasFileHeader) pixelOffset = at;
    if (pixelOffset < at) return false;

    // Rows are padded to four bytes.
    const std::uint64_t stride = (std::uint64_t(width) * bits + 31) / 32 * 4;
    const std::uint64_t h = std::uint64_t(height);
    if (stride > file.Size() || h > file.Size() / stride) return false;
    if (!file.Has(pixelOffset, stride * h)) return false;
    const std::uint64_t outBytes = std::uint64_t(width) * h * 3;
    if (outBytes > std::numeric_limits<std::size_t>::max()) return false;

    const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(outBytes));
    const std::size_t w = std::size_t(width);
    for (std::size_t y = 0; y < h; ++y) {
        // Output row y counts from the bottom.
        const std::size_t fileRow = topDown ? std::size_t(h - 1 - y) : y;
        const std::size_t row = std::size_t(pixelOffset + fileRow * stride);
        std::uint8_t* dst = rgb.data() + y * w * 3;
        for (std::size_t x = 0; x < w; ++x, dst += 3) {
            Rgb c;
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                const std::size_t bit = x * bits;
                const unsigned byte = file.At(row + bit / 8);
                const unsigned index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                if (index < palette.size()) c = palette[index];
                break;
            }
            case 16: {
                const std::uint32_t pixel = file.U16(row + x * 2);
                c = {red.Of(pixel), green.Of(pixel), blue.Of(pixel)};
                break;
            }
            case 24: {
                const std::size_t p = row + x * 3;
                c = {file.At(p + 2), file.At(p + 1), file.At(p)};
                break;
            }
            default: {
                const std::uint32_t pixel = file.U32(row + x * 4);
                c = {red.Of(pixel), green.Of(pixel), blue.Of(pixel)};
                break;
            }
            }
            dst[0] = c.r;
            dst[1] = c.g;
            dst[2] = c.b;
        }
    }
    out.width = std::int32_t(width);
    out.height = std::int32_t(height);
    out.rgb = std::move(rgb);
    return true;
}

} // namespace scene3d
