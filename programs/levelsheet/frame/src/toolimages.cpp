/*
 * Builds the toolbar strip in memory as the bytes of a 24-bit bitmap: ToolBarImages writes the
 * header, then asks Inked about every pixel and appends an ink or the face colour. The position in
 * the strip gives the image index, and that index alone picks both figure and ink, so no state is
 * kept between calls.
 */
#include "toolimages.h"

#include <cstdint>

namespace levelsheet {

namespace {

// Least significant byte first, as bitmap headers store numbers: 40 becomes 40, 0, 0, 0.
void Put32(std::vector<BYTE>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

void Put16(std::vector<BYTE>& out, std::uint16_t v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

struct Rgb {
    BYTE r, g, b;
};

// Eight ink colours; the figure changes every eight images.
constexpr Rgb kInks[] = {{0, 0, 128},   {128, 0, 0},   {0, 128, 0}, {128, 128, 0},
                         {128, 0, 128}, {0, 128, 128}, {64, 64, 64}, {192, 64, 0}};
constexpr Rgb kFace = {192, 192, 192};

// Whether pixel (x, y) of image `index` is inked: a frame, then a cross, a
// diagonal or a filled block inside it.
bool Inked(int index, int x, int y) {
    const bool frame = x == 1 || x == kToolImageWidth - 2 || y == 1 || y == kToolImageHeight - 2;
    // The frame test looks at one coordinate at a time, so x = 1 also holds in row 0. This return
    // cuts such pixels off and leaves a one pixel margin in the face colour.
    if (x < 1 || x > kToolImageWidth - 2 || y < 1 || y > kToolImageHeight - 2) return false;
    // Image 9 gets the cross (9 / 8 = 1) and ink 1; image 32 looks like image 0 again.
    switch (index / 8 % 4) {
    case 0:
        return frame;
    case 1:
        return frame || x == kToolImageWidth / 2 || y == kToolImageHeight / 2;
    case 2:
        return frame || x == y;
    default:
        return frame || (x >= 4 && x <= kToolImageWidth - 5 && y >= 4 && y <= kToolImageHeight - 5);
    }
}

} // namespace

std::vector<BYTE> ToolBarImages(int count) {
    if (count < 1) count = 1;
    const int width = kToolImageWidth * count, height = kToolImageHeight;
    // Rows are padded to a multiple of four bytes. An image 16 pixels wide takes 48 bytes a row,
    // so the padding loop below adds nothing at that width.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, static_cast<std::uint32_t>(stride * height));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // A positive height in the header means the bottom row comes first.
    for (int row = height - 1; row >= 0; --row) {
        const std::size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const int index = x / kToolImageWidth;
            const Rgb c = Inked(index, x % kToolImageWidth, row) ? kInks[index % 8] : kFace;
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        while (out.size() - start < static_cast<std::size_t>(stride))
            out.push_back(0);
    }
    return out;
}

} // namespace levelsheet
