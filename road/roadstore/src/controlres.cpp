// The controls' images are drawn here, pixel by pixel, and kept as bitmap
// and icon data; the reference window's template and pages are registered
// with them.
#include "controlres.h"

#include "base/dib.h"
#include "base/iconfile.h"
#include "base/resources.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace roadstore {

namespace {

// A picture of `w` × `h` pixels; colours as COLORREF (red in the low byte).
struct Canvas {
    int w, h;
    std::vector<COLORREF> px;
    Canvas(int width, int height, COLORREF fill)
        : w(width), h(height), px(std::size_t(width) * height, fill) {}
    void Set(int x, int y, COLORREF c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[std::size_t(y) * w + x] = c;
    }
    void Fill(int x0, int y0, int x1, int y1, COLORREF c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, c);
    }
    COLORREF At(int x, int y) const { return px[std::size_t(y) * w + x]; }
};

// A 24-bit device-independent bitmap as a bitmap resource keeps it.
std::vector<BYTE> Dib(const Canvas& c) {
    platform::DibImage image{c.w, c.h, {}};
    image.pixels.reserve(c.px.size());
    for (COLORREF p : c.px)
        image.pixels.push_back(std::uint32_t(GetRValue(p)) << 16 | std::uint32_t(GetGValue(p)) << 8 | GetBValue(p));
    return platform::EncodeDib(image, 24);
}

// A one-image 32-bit .ico of the canvas; `clear` pixels are transparent.
std::vector<BYTE> Icon(const Canvas& c, COLORREF clear) {
    return platform::IconFileBytes(c.w, c.h, [&](int x, int y) {
        const COLORREF p = c.At(x, y);
        return p == clear ? 0u
                          : 0xFF000000u | (std::uint32_t(GetRValue(p)) << 16) | (std::uint32_t(GetGValue(p)) << 8) |
                                GetBValue(p);
    });
}

// The bar's buttons: a plus, a cross, an arrow up and an arrow down, dark
// blue on the green mask, each in its 17 × 15 cell.
std::vector<BYTE> ButtonImages() {
    constexpr COLORREF ink = RGB(0, 51, 153), red = RGB(192, 0, 0);
    Canvas c(4 * 17, 15, kButtonMask);
    // add
    c.Fill(7, 3, 9, 11, ink);
    c.Fill(4, 6, 12, 8, ink);
    // delete
    for (int i = 0; i < 9; ++i) {
        c.Fill(17 + 4 + i, 3 + i, 17 + 5 + i, 3 + i, red);
        c.Fill(17 + 12 - i, 3 + i, 17 + 13 - i, 3 + i, red);
    }
    // up and down: a triangle over a stem
    for (int i = 0; i < 5; ++i) {
        c.Fill(34 + 8 - i, 3 + i, 34 + 8 + i, 3 + i, ink);
        c.Fill(51 + 8 - i, 11 - i, 51 + 8 + i, 11 - i, ink);
    }
    c.Fill(34 + 7, 8, 34 + 9, 12, ink);
    c.Fill(51 + 7, 2, 51 + 9, 6, ink);
    return Dib(c);
}

// A disc of colour `fill` centred in a 32 × 32 cell at `x0`, with a mark.
void Disc(Canvas& c, int x0, COLORREF fill, const std::function<void(int)>& mark) {
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            double dx = x - 15.5, dy = y - 15.5;
            if (dx * dx + dy * dy <= 14.0 * 14.0) c.Set(x0 + x, y, fill);
        }
    mark(x0);
}

// The balloon's images: information (blue, "i"), error (red, a cross),
// question (green, "?"), white marks, on the light grey mask.
std::vector<BYTE> BalloonImages() {
    constexpr COLORREF white = RGB(255, 255, 255);
    Canvas c(3 * 32, 32, kBalloonMask);
    Disc(c, 0, RGB(0, 90, 200), [&](int x0) {
        c.Fill(x0 + 14, 7, x0 + 17, 10, white);
        c.Fill(x0 + 14, 13, x0 + 17, 25, white);
    });
    Disc(c, 32, RGB(200, 0, 0), [&](int x0) {
        for (int i = 0; i < 14; ++i) {
            c.Fill(x0 + 9 + i, 9 + i, x0 + 10 + i, 9 + i, white);
            c.Fill(x0 + 22 - i, 9 + i, x0 + 23 - i, 9 + i, white);
        }
    });
    Disc(c, 64, RGB(0, 150, 60), [&](int x0) {
        c.Fill(x0 + 11, 7, x0 + 20, 9, white);
        c.Fill(x0 + 18, 9, x0 + 20, 15, white);
        c.Fill(x0 + 14, 14, x0 + 19, 16, white);
        c.Fill(x0 + 14, 16, x0 + 16, 20, white);
        c.Fill(x0 + 14, 23, x0 + 16, 25, white);
    });
    return Dib(c);
}

// The reference window's icon: an open book with ruled pages.
std::vector<BYTE> ReferenceIcon() {
    constexpr COLORREF clear = RGB(1, 2, 3), paper = RGB(250, 250, 240), edge = RGB(60, 60, 120);
    Canvas c(32, 32, clear);
    c.Fill(2, 5, 29, 27, edge);
    c.Fill(3, 6, 15, 26, paper);
    c.Fill(17, 6, 28, 26, paper);
    for (int y = 9; y <= 23; y += 3) {
        c.Fill(5, y, 13, y, RGB(120, 120, 120));
        c.Fill(19, y, 26, y, RGB(120, 120, 120));
    }
    return Icon(c, clear);
}

} // namespace

const platform::ResourceRegistration kControlResources({
    .dialogs = {{.id = IDD_REFERENCE,
                 .caption = L"规范参考",
                 .style = 0x80CF0000 | 0x00040000, // popup, caption, system menu, thick frame, maximise box
                 .rect = {0, 0, 373, 172},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{IDC_REFERENCE_VIEW, L"Static", L"", 0x50000000, {0, 0, 372, 171}}}}},
    .binaries = {{.type = RT_BITMAP, .name = IDB_ADDDEL_BUTTONS, .bytes = ButtonImages()},
                 {.type = RT_BITMAP, .name = IDB_BALLOON_IMAGES, .bytes = BalloonImages()},
                 {.type = RT_GROUP_ICON, .name = IDI_REFERENCE, .bytes = ReferenceIcon()}},
});

HINSTANCE ControlsModule() {
    return kControlResources.Module();
}

} // namespace roadstore
