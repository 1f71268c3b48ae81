// The colour index table and its nearest-colour search.
#include "base/colorindex.h"

#include <array>
#include <cstdlib>

namespace platform {
namespace {

constexpr std::uint32_t Pack(int r, int g, int b) {
    return (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

std::array<std::uint32_t, 256> BuildTable() {
    std::array<std::uint32_t, 256> t{};
    const std::uint32_t first[10] = {
        Pack(0, 0, 0),   Pack(255, 0, 0),   Pack(255, 255, 0),   Pack(0, 255, 0),     Pack(0, 255, 255),
        Pack(0, 0, 255), Pack(255, 0, 255), Pack(255, 255, 255), Pack(128, 128, 128), Pack(192, 192, 192)};
    for (int i = 0; i < 10; ++i)
        t[i] = first[i];
    const double values[5] = {255, 204, 153, 127, 76};
    for (int h = 0; h < 24; ++h) {
        // The hue's colour at full value and saturation, 0 to 1.
        double hue = h * 15.0 / 60.0;
        int sector = static_cast<int>(hue);
        double f = hue - sector;
        double c[3];
        switch (sector % 6) {
        case 0:
            c[0] = 1, c[1] = f, c[2] = 0;
            break;
        case 1:
            c[0] = 1 - f, c[1] = 1, c[2] = 0;
            break;
        case 2:
            c[0] = 0, c[1] = 1, c[2] = f;
            break;
        case 3:
            c[0] = 0, c[1] = 1 - f, c[2] = 1;
            break;
        case 4:
            c[0] = f, c[1] = 0, c[2] = 1;
            break;
        default:
            c[0] = 1, c[1] = 0, c[2] = 1 - f;
            break;
        }
        for (int v = 0; v < 10; ++v) {
            // Even steps full saturation, odd ones half way to grey.
            double level = values[v / 2];
            int out[3];
            for (int k = 0; k < 3; ++k) {
                double x = level * c[k];
                if (v % 2) x = level - (level - x) / 2;
                out[k] = static_cast<int>(x);
            }
            t[10 * (h + 1) + v] = Pack(out[0], out[1], out[2]);
        }
    }
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        t[250 + i] = Pack(greys[i], greys[i], greys[i]);
    return t;
}

const std::array<std::uint32_t, 256>& Table() {
    static const std::array<std::uint32_t, 256> table = BuildTable();
    return table;
}

} // namespace

std::uint32_t ColorIndexRgb(int index) {
    if (index < 0 || index > 255) return 0xFFFFFFFFu;
    return Table()[static_cast<std::size_t>(index)];
}

int NearestColorIndex(long red, long green, long blue) {
    int best = 1;
    long bestDistance = -1;
    for (int i = 1; i < 256; ++i) {
        std::uint32_t c = Table()[static_cast<std::size_t>(i)];
        long d = std::labs(red - long((c >> 16) & 0xFF)) + std::labs(green - long((c >> 8) & 0xFF)) +
                 std::labs(blue - long(c & 0xFF));
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int ExactColorIndex(std::uint32_t rgb) {
    for (int i = 0; i < 256; ++i)
        if (Table()[static_cast<std::size_t>(i)] == rgb) return i;
    return -1;
}

} // namespace platform
