// The bitmaps' pixels: the store beside the GDI objects, the
// device-independent forms (CreateDIBSection, GetDIBits, SetDIBits) and the
// pixel copies of BitBlt and StretchBlt.
#include "ui/gdi.h"

#include "bitmapstore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace ui::detail {
namespace {

// A plain bitmap uses only pixels: one 0x00RRGGBB value each, top row first. A section uses layout
// and bits instead, in the depth and row order its creator asked for, and its pixels stay empty.
struct Store {
    std::vector<std::uint32_t> pixels; // empty until written: black
    bool section = false;
    platform::DibLayout layout; // a section's rows
    std::vector<std::uint8_t> bits;
};

struct Stores {
    std::mutex mutex;
    std::map<HBITMAP, Store> byBitmap;
};

Stores& S() {
    // Allocated and not destroyed, so code that runs during static destruction can still release
    // or read a bitmap.
    static auto* s = new Stores; // lives as long as the process
    return *s;
}

bool SizeOf(HBITMAP bitmap, SIZE& size) {
    // A size that is not positive means the handle has no usable bitmap; the readers and writers
    // then fail before they touch the store.
    size = ui::BitmapSize(bitmap);
    return size.cx > 0 && size.cy > 0;
}

} // namespace

bool ReadBitmap(HBITMAP bitmap, platform::DibImage& image) {
    SIZE size;
    if (!SizeOf(bitmap, size)) return false;
    image.width = size.cx;
    image.height = size.cy;
    Stores& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.byBitmap.find(bitmap);
    // A section is decoded afresh on each read, because the program can change its bytes directly
    // through the pointer it got from CreateDIBSection.
    if (it != s.byBitmap.end() && it->second.section) {
        platform::ReadDibRows(it->second.layout, it->second.bits.data(), image.pixels);
        return true;
    }
    // A bitmap never written has no pixels stored, or no entry at all. It reads as zeros: a 3 by 2
    // bitmap gives six black pixels.
    if (it != s.byBitmap.end() && !it->second.pixels.empty())
        image.pixels = it->second.pixels;
    else
        image.pixels.assign(std::size_t(size.cx) * std::size_t(size.cy), 0);
    return true;
}

bool WriteBitmap(HBITMAP bitmap, const platform::DibImage& image) {
    SIZE size;
    // Only a whole image of exactly the bitmap's size is accepted; callers that change a part read
    // the image, patch it and write it back.
    if (!SizeOf(bitmap, size) || image.width != size.cx || image.height != size.cy ||
        image.pixels.size() != std::size_t(size.cx) * std::size_t(size.cy))
        return false;
    Stores& s = S();
    std::lock_guard lock(s.mutex);
    Store& store = s.byBitmap[bitmap];
    // Section rows are encoded into the existing buffer, which is not resized, so the pointer the
    // program holds stays valid and sees the new pixels.
    if (store.section)
        platform::WriteDibRows(store.layout, image.pixels, store.bits.data());
    else
        store.pixels = image.pixels;
    return true;
}

bool BitmapPixel(HBITMAP bitmap, int x, int y, std::uint32_t& rgb) {
    platform::DibImage image;
    // The bounds are tested after the read because the image supplies them. Pixel (2, 1) of a
    // bitmap 4 wide is element 1 * 4 + 2 = 6. The whole image is copied for one pixel, so loops
    // should use ReadBitmap once.
    if (!ReadBitmap(bitmap, image) || x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    rgb = image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
    return true;
}

bool SetBitmapPixel(HBITMAP bitmap, int x, int y, std::uint32_t rgb) {
    platform::DibImage image;
    if (!ReadBitmap(bitmap, image) || x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
    // The top byte is cleared to keep the stored form 0x00RRGGBB, which the raster operations also
    // rely on.
    image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = rgb & 0xFFFFFF;
    return WriteBitmap(bitmap, image);
}

void* SectionBits(HBITMAP bitmap) {
    Stores& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.byBitmap.find(bitmap);
    // The pointer outlives the lock: map entries do not move when others are added or removed, so
    // it holds until ForgetBitmap erases this one.
    return it != s.byBitmap.end() && it->second.section ? it->second.bits.data() : nullptr;
}

void ForgetBitmap(HBITMAP bitmap) {
    Stores& s = S();
    std::lock_guard lock(s.mutex);
    // This also frees a section's bytes, ending the life of pointers to them. Without it, a later
    // bitmap given the same handle value would start with the old pixels. An unknown handle is
    // ignored.
    s.byBitmap.erase(bitmap);
}

namespace {

// The rows a BITMAPINFO describes; false when it names no form of DIB.
bool LayoutOf(const BITMAPINFO* info, UINT usage, platform::DibLayout& layout, bool withPalette) {
    if (!info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const int bits = h.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    // A negative height is valid and means top-down rows; the sign is kept in the layout. All
    // rejections come before the first write to layout, so a failure leaves it unchanged.
    if (h.biWidth <= 0 || h.biHeight == 0) return false;
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32)))
        return false;
    layout.width = h.biWidth;
    layout.height = h.biHeight;
    layout.bits = bits;
    const auto* after = reinterpret_cast<const std::uint8_t*>(info) + h.biSize;
    if (h.biCompression == BI_BITFIELDS) {
        layout.bitFields = true;
        // After a 40-byte header the masks follow it; larger headers hold them.
        const std::uint8_t* masks =
            h.biSize == sizeof(BITMAPINFOHEADER) ? after : reinterpret_cast<const std::uint8_t*>(info) + 40;
        // Copied bytewise, as the masks are reached through a byte pointer with no promise of
        // alignment.
        for (int i = 0; i < 3; ++i) std::memcpy(&layout.masks[i], masks + 4 * i, 4);
    }
    // GetDIBits passes false, since there the colour table is something to fill in, not to read.
    if (bits <= 8 && withPalette) {
        // Zero used colours means the full table, and larger counts are cut to it: at 4 bits both
        // 0 and 20 give 16 entries.
        const std::size_t count = h.biClrUsed ? std::min<std::size_t>(h.biClrUsed, 1u << bits) : 1u << bits;
        const auto* colours = reinterpret_cast<const RGBQUAD*>(after);
        layout.palette.clear();
        for (std::size_t i = 0; i < count; ++i) {
            if (usage == DIB_PAL_COLORS) {
                // Indices into the DC's palette: the system's of the depth.
                const auto indices = reinterpret_cast<const WORD*>(after);
                const std::vector<std::uint32_t> system = platform::DefaultPalette(bits);
                // An index beyond the system palette becomes black.
                layout.palette.push_back(indices[i] < system.size() ? system[indices[i]] : 0);
            } else {
                layout.palette.push_back(std::uint32_t(colours[i].rgbRed) << 16 |
                                         std::uint32_t(colours[i].rgbGreen) << 8 | colours[i].rgbBlue);
            }
        }
    }
    return true;
}

// The rows [first, first + count) of an image, counting from the DIB's
// bottom for a bottom-up form and from its top otherwise, as image rows
// (from the top).
std::pair<int, int> ImageRows(int height, int dibHeight, UINT start, UINT lines, int& firstDibRow) {
    const int total = dibHeight < 0 ? -dibHeight : dibHeight;
    const int first = std::clamp(static_cast<int>(start), 0, total);
    // A range running past the end is shortened: start 8 with 5 lines of 10 leaves 2.
    const int count = std::clamp(static_cast<int>(lines), 0, total - first);
    firstDibRow = first;
    const int top = dibHeight < 0 ? first : total - first - count;
    return {std::clamp(top, 0, height), std::clamp(count, 0, height)};
}

COLORREF AsColorref(std::uint32_t rgb) {
    // COLORREF has red in the low byte, the store has blue there: 0x112233 becomes 0x332211. AsRgb
    // is the inverse.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}
std::uint32_t AsRgb(COLORREF c) {
    return std::uint32_t(GetRValue(c)) << 16 | std::uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

} // namespace
} // namespace ui::detail

using namespace ui::detail;

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    // Cleared first, so the caller finds null after every failing return.
    if (bits) *bits = nullptr;
    platform::DibLayout layout;
    if (!LayoutOf(info, usage, layout, true)) return nullptr;
    CBitmap bitmap;
    const int height = layout.height < 0 ? -layout.height : layout.height;
    if (!bitmap.CreateBitmap(layout.width, height, 1, static_cast<UINT>(layout.bits), nullptr)) return nullptr;
    // Detached so that the CBitmap's destructor does not delete the object; the handle now belongs
    // to the caller.
    auto handle = static_cast<HBITMAP>(bitmap.Detach());
    Stores& s = S();
    {
        std::lock_guard lock(s.mutex);
        Store& store = s.byBitmap[handle];
        store.section = true;
        store.layout = layout;
        // The buffer must get its final size before its address is handed out, since a later
        // resize could move it.
        store.bits.assign(platform::DibStride(layout.width, layout.bits) * std::size_t(height), 0);
        if (bits) *bits = store.bits.data();
    }
    return handle;
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage) {
    platform::DibImage image;
    if (!info || !ReadBitmap(bitmap, image)) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    // Without a buffer this is a query: it fills in the header and copies no pixels. A depth the
    // caller has set is kept and used for the image size; zero becomes 32.
    if (!bits) {
        // The bitmap's own form.
        h.biWidth = image.width;
        h.biHeight = image.height;
        h.biPlanes = 1;
        if (h.biBitCount == 0) h.biBitCount = 32;
        h.biCompression = BI_RGB;
        h.biSizeImage = static_cast<DWORD>(platform::DibStride(image.width, h.biBitCount) * std::size_t(image.height));
        return 1;
    }
    platform::DibLayout layout;
    // Rows are not scaled, so the widths must agree.
    if (!LayoutOf(info, usage, layout, false) || layout.width != image.width) return 0;
    if (layout.bits <= 8) {
        layout.palette = platform::DefaultPalette(layout.bits);
        // The table goes back to the caller, whose BITMAPINFO needs room for all these entries.
        // The palette always comes from the depth, not from what the caller's table held. With
        // DIB_PAL_COLORS the table is left alone.
        if (usage == DIB_RGB_COLORS) {
            for (std::size_t i = 0; i < layout.palette.size(); ++i) {
                const std::uint32_t c = layout.palette[i];
                info->bmiColors[i] = RGBQUAD{BYTE(c & 0xFF), BYTE((c >> 8) & 0xFF), BYTE((c >> 16) & 0xFF), 0};
            }
        }
    }
    int firstDibRow = 0;
    const auto [top, count] = ImageRows(image.height, layout.height, start, lines, firstDibRow);
    if (count <= 0) return 0;
    // The rows asked for, written where a whole DIB would have them.
    platform::DibLayout part = layout;
    // The part holds just the requested rows; keeping the sign keeps their order in memory.
    part.height = layout.height < 0 ? -count : count;
    std::vector<std::uint32_t> rows(image.pixels.begin() + std::ptrdiff_t(top) * image.width,
                                    image.pixels.begin() + std::ptrdiff_t(top + count) * image.width);
    const std::size_t stride = platform::DibStride(layout.width, layout.bits);
    platform::WriteDibRows(part, rows, static_cast<std::uint8_t*>(bits) + std::size_t(firstDibRow) * stride);
    return count;
}

int SetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    platform::DibImage image;
    platform::DibLayout layout;
    // Here the colour table is input, so LayoutOf reads it to turn palette indices into colours.
    if (!bits || !ReadBitmap(bitmap, image) || !LayoutOf(info, usage, layout, true) || layout.width != image.width)
        return 0;
    int firstDibRow = 0;
    const auto [top, count] = ImageRows(image.height, layout.height, start, lines, firstDibRow);
    if (count <= 0) return 0;
    platform::DibLayout part = layout;
    part.height = layout.height < 0 ? -count : count;
    const std::size_t stride = platform::DibStride(layout.width, layout.bits);
    std::vector<std::uint32_t> rows;
    platform::ReadDibRows(part, static_cast<const std::uint8_t*>(bits) + std::size_t(firstDibRow) * stride, rows);
    // Only the given rows are replaced in the copy; the others go back unchanged. WriteBitmap then
    // encodes the result if the target is a section.
    std::copy(rows.begin(), rows.end(), image.pixels.begin() + std::ptrdiff_t(top) * image.width);
    return WriteBitmap(bitmap, image) ? count : 0;
}

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    CBitmap bitmap;
    // No store entry is made, so the new bitmap reads as black until its first write. The caller
    // owns the detached handle.
    if (width <= 0 || height <= 0 || !bitmap.CreateCompatibleBitmap(nullptr, width, height)) return nullptr;
    return static_cast<HBITMAP>(bitmap.Detach());
}

namespace ui {

std::vector<COLORREF> BitmapPixels(HBITMAP bitmap) {
    platform::DibImage image;
    // An unreadable bitmap gives an empty vector; otherwise the pixels run row by row from the
    // top.
    if (!ReadBitmap(bitmap, image)) return {};
    std::vector<COLORREF> out;
    out.reserve(image.pixels.size());
    for (std::uint32_t rgb : image.pixels) out.push_back(AsColorref(rgb));
    return out;
}

namespace detail {

// The pixel copy of a blit between the bitmaps of two device contexts: the
// destination rectangle from the source rectangle, nearest pixels, by the
// raster operation.
void BlitPixels(HBITMAP target, int x, int y, int width, int height, HBITMAP source, int xSrc, int ySrc,
                int srcWidth, int srcHeight, DWORD rop) {
    // Both images are complete copies, so a blit within one bitmap reads the original pixels even
    // where the rectangles overlap.
    platform::DibImage to, from;
    if (!target || !source || !ReadBitmap(target, to) || !ReadBitmap(source, from)) return;
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return;
    // A negative size covers the pixels before x (or y), the first of them
    // taking the source's first.
    const int w = width < 0 ? -width : width, h = height < 0 ? -height : height;
    bool changed = false;
    for (int j = 0; j < h; ++j) {
        // For height -3 and y 10 the rows are 9, 8, 7, taking the source from its start: the
        // picture is flipped.
        const int dy = height < 0 ? y - 1 - j : y + j;
        if (dy < 0 || dy >= to.height) continue;
        // The source row of this row's middle.
        const double v = (j + 0.5) / h;
        const int sy = ySrc + static_cast<int>(std::floor(v * srcHeight));
        for (int i = 0; i < w; ++i) {
            const int dx = width < 0 ? x - 1 - i : x + i;
            if (dx < 0 || dx >= to.width) continue;
            const double u = (i + 0.5) / w;
            // Sampling at pixel middles spreads the source evenly. Stretching 2 pixels to 4 gives
            // 0.25, 0.75, 1.25 and 1.75, so source pixels 0, 0, 1, 1. Floor, unlike truncation,
            // also suits a negative source size: -2 onto 2 gives offsets -1 and -2.
            const int sx = xSrc + static_cast<int>(std::floor(u * srcWidth));
            // Positions outside the source count as black and still take part in the operation:
            // SRCCOPY paints them black, SRCPAINT leaves the target as it was.
            std::uint32_t s = 0;
            if (sx >= 0 && sy >= 0 && sx < from.width && sy < from.height)
                s = from.pixels[std::size_t(sy) * std::size_t(from.width) + std::size_t(sx)];
            std::uint32_t& d = to.pixels[std::size_t(dy) * std::size_t(to.width) + std::size_t(dx)];
            switch (rop) {
            case SRCCOPY:
                d = s;
                break;
            case NOTSRCCOPY:
                // The mask removes the top byte that the inversion sets.
                d = ~s & 0xFFFFFF;
                break;
            case SRCAND:
                d &= s;
                break;
            case SRCPAINT:
                d |= s;
                break;
            case SRCINVERT:
                d ^= s;
                break;
            default:
                // An operation not listed leaves the pixel alone; as changed then stays false, the
                // target is not written at all.
                continue;
            }
            changed = true;
        }
    }
    if (changed) WriteBitmap(target, to);
}

std::optional<COLORREF> PixelOf(HBITMAP bitmap, int x, int y) {
    std::uint32_t rgb = 0;
    // No value means a null or unreadable bitmap or a point outside it, which keeps these apart
    // from a black pixel.
    if (!bitmap || !BitmapPixel(bitmap, x, y, rgb)) return std::nullopt;
    return AsColorref(rgb);
}

void SetPixelOf(HBITMAP bitmap, int x, int y, COLORREF color) {
    // A null bitmap or a point outside it is ignored without notice.
    if (bitmap) SetBitmapPixel(bitmap, x, y, AsRgb(color));
}

} // namespace detail
} // namespace ui
