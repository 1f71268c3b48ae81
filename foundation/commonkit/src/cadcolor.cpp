// The CAD colour index table.
#include "commonkit/cadcolor.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Component of a fully saturated hue at full value, 0 to 1.
void HueColor(double degrees, double& r, double& g, double& b) {
    double h = degrees / 60.0;
    int sector = static_cast<int>(std::floor(h)) % 6;
    double f = h - std::floor(h);
    switch (sector) {
    case 0:
        r = 1, g = f, b = 0;
        break;
    case 1:
        r = 1 - f, g = 1, b = 0;
        break;
    case 2:
        r = 0, g = 1, b = f;
        break;
    case 3:
        r = 0, g = 1 - f, b = 1;
        break;
    case 4:
        r = f, g = 0, b = 1;
        break;
    default:
        r = 1, g = 0, b = 1 - f;
        break;
    }
}

std::array<COLORREF, 256> BuildTable() {
    std::array<COLORREF, 256> t{};
    const COLORREF first[10] = {RGB(0, 0, 0),       RGB(255, 0, 0),    RGB(255, 255, 0), RGB(0, 255, 0),
                                RGB(0, 255, 255),   RGB(0, 0, 255),    RGB(255, 0, 255), RGB(255, 255, 255),
                                RGB(128, 128, 128), RGB(192, 192, 192)};
    for (int i = 0; i < 10; ++i)
        t[i] = first[i];
    const double brightness[5] = {255, 204, 153, 127, 76};
    for (int h = 0; h < 24; ++h) {
        double r, g, b;
        HueColor(h * 15.0, r, g, b);
        for (int v = 0; v < 10; ++v) {
            double l = brightness[v / 2];
            double c[3] = {l * r, l * g, l * b};
            if (v % 2)
                for (double& x : c)
                    x = l - (l - x) / 2;
            t[10 * (h + 1) + v] = RGB(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]));
        }
    }
    const int greys[6] = {51, 91, 132, 173, 214, 255};
    for (int i = 0; i < 6; ++i)
        t[250 + i] = RGB(greys[i], greys[i], greys[i]);
    return t;
}

const std::array<COLORREF, 256>& Table() {
    static const std::array<COLORREF, 256> table = BuildTable();
    return table;
}

} // namespace

namespace KV {

COLORREF CADColorIndexToRGB(int index) {
    if (index < 0 || index > 255) return 0xFFFFFFFF;
    return Table()[static_cast<std::size_t>(index)];
}

int IsStandardCADColor(COLORREF color) {
    for (int i = 0; i < 256; ++i)
        if (Table()[static_cast<std::size_t>(i)] == color) return i;
    return -1;
}

int GetCADColorIndexNearest(long red, long green, long blue) {
    int best = 1;
    long bestDistance = -1;
    for (int i = 1; i < 256; ++i) {
        COLORREF c = Table()[static_cast<std::size_t>(i)];
        long d =
            std::labs(red - GetRValue(c)) + std::labs(green - GetGValue(c)) + std::labs(blue - GetBValue(c));
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int GetCADColorIndexNearest(COLORREF color) {
    return GetCADColorIndexNearest(static_cast<long>(color & 0xFF), static_cast<long>((color >> 8) & 0xFF),
                                   static_cast<long>(color >> 16));
}

} // namespace KV
