// What the scene tests share: a headless window with a rendering context made
// by COpenGlUtils::InitializeOpenGL, the calls its current frame holds, and a
// writer of small bitmap files.
#pragma once

#include "scene3d/openglutils.h"

#include "testing/glwindow.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace scenetest {

// A window whose device context has the scene's pixel format and a context
// of its own, current on the calling thread from construction.
struct GlWindow : platformtest::GlWindow {
    GlWindow() : platformtest::GlWindow(COpenGlUtils::InitializeOpenGL, L"SceneView") {}
};

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// How a bitmap file is laid out.
struct BitmapForm {
    std::uint32_t headerSize = 40; // 12, 40, 108 or 124 (the larger ones hold the masks)
    bool fileHeader = true;
    std::uint32_t bits = 24;
    bool topDown = false;   // a negative height (40-byte header)
    bool bitFields = false; // 16 or 32 bits with masks after the header
    std::uint32_t masks[3] = {0, 0, 0};
};

inline void Put(std::vector<std::uint8_t>& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s.push_back(std::uint8_t((v >> (8 * i)) & 0xFF));
}

// The bitmap file of `rows` (rows from the bottom up, equal lengths) in the
// form. The indexed depths get a palette of the rows' distinct colours (all
// of the depth's entries with the 12-byte header);
// 16-bit pixels keep each channel's top bits (5-5-5, or the masks' widths).
inline std::vector<std::uint8_t> BitmapFile(const BitmapForm& form, const std::vector<std::vector<Rgb>>& rows) {
    const std::uint32_t width = std::uint32_t(rows.front().size());
    const std::uint32_t height = std::uint32_t(rows.size());
    const std::uint32_t bits = form.bits;
    std::vector<Rgb> palette;
    if (bits <= 8)
        for (const auto& row : rows)
            for (const Rgb& c : row)
                if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    const std::uint32_t entry = form.headerSize == 12 ? 3 : 4;
    // The 12-byte header has no colour count: its palette is always full.
    const std::size_t used = palette.size();
    if (form.headerSize == 12 && bits <= 8) palette.resize(std::size_t(1) << bits, Rgb{7, 7, 7});
    const std::uint32_t maskBytes = form.bitFields && form.headerSize == 40 ? 12 : 0;
    const std::uint32_t stride = (width * bits + 31) / 32 * 4;
    const std::uint32_t offset =
        (form.fileHeader ? 14 : 0) + form.headerSize + maskBytes + std::uint32_t(palette.size()) * entry;

    std::vector<std::uint8_t> s;
    if (form.fileHeader) {
        s.push_back('B');
        s.push_back('M');
        Put(s, offset + stride * height, 4);
        Put(s, 0, 4);
        Put(s, offset, 4);
    }
    if (form.headerSize == 12) {
        Put(s, 12, 4);
        Put(s, width, 2);
        Put(s, height, 2);
        Put(s, 1, 2);
        Put(s, bits, 2);
    } else {
        Put(s, form.headerSize, 4);
        Put(s, width, 4);
        Put(s, form.topDown ? std::uint32_t(-std::int32_t(height)) : height, 4);
        Put(s, 1, 2);
        Put(s, bits, 2);
        Put(s, form.bitFields ? 3 : 0, 4);
        Put(s, stride * height, 4);
        Put(s, 2835, 4);
        Put(s, 2835, 4);
        Put(s, std::uint32_t(palette.size()), 4);
        Put(s, 0, 4);
    }
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (form.bitFields)
        for (int i = 0; i < 3; ++i) masks[i] = form.masks[i];
    if (form.headerSize >= 108) {
        // The masks (alpha last, none here: bits the colour does not use
        // are written 0xFF to show they are not read), then the colour
        // space "sRGB" and its end points and gammas left 0, and for the
        // 124-byte header the intent and an empty profile.
        for (int i = 0; i < 3; ++i) Put(s, form.bitFields ? masks[i] : 0xA5A5A5A5u, 4);
        Put(s, 0, 4);
        Put(s, 0x73524742, 4);
        for (int i = 0; i < 12; ++i) Put(s, 0, 4);
        if (form.headerSize == 124)
            for (std::uint32_t v : {4u, 0u, 0u, 0u}) Put(s, v, 4);
    } else if (form.bitFields) {
        for (int i = 0; i < 3; ++i) Put(s, masks[i], 4);
    }
    for (const Rgb& c : palette) {
        s.push_back(c.b);
        s.push_back(c.g);
        s.push_back(c.r);
        if (entry == 4) s.push_back(0);
    }
    // A channel's value placed in its mask, from its top bits.
    auto field = [](std::uint8_t v, std::uint32_t mask) {
        unsigned shift = 0, width = 0;
        while (((mask >> shift) & 1u) == 0) ++shift;
        while ((mask >> (shift + width)) & 1u) ++width;
        const std::uint32_t top = width >= 8 ? std::uint32_t(v) << (width - 8) : std::uint32_t(v) >> (8 - width);
        return top << shift;
    };
    for (std::uint32_t n = 0; n < height; ++n) {
        const auto& row = rows[form.topDown ? height - 1 - n : n];
        std::vector<std::uint8_t> line(stride, 0);
        for (std::uint32_t x = 0; x < width; ++x) {
            const Rgb c = row[x];
            if (bits <= 8) {
                const std::uint32_t index =
                    std::uint32_t(std::find(palette.begin(), palette.begin() + std::ptrdiff_t(used), c) - palette.begin());
                const std::uint32_t bit = x * bits;
                line[bit / 8] |= std::uint8_t(index << (8 - bits - bit % 8));
            } else if (bits == 24) {
                line[x * 3] = c.b;
                line[x * 3 + 1] = c.g;
                line[x * 3 + 2] = c.r;
            } else {
                const std::uint32_t pixel = field(c.r, masks[0]) | field(c.g, masks[1]) | field(c.b, masks[2]);
                for (std::uint32_t i = 0; i < bits / 8; ++i) line[x * (bits / 8) + i] = std::uint8_t(pixel >> (8 * i));
            }
        }
        s.insert(s.end(), line.begin(), line.end());
    }
    return s;
}

} // namespace scenetest
