// Bitmaps keep pixels: loaded from a bitmap resource, written and read as
// device-independent bits and through a DIB section's own bits, copied and
// stretched between memory DCs.
#include "base/dib.h"
#include "base/resources.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/resource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// A named namespace: the test programs are built in unity batches.
namespace bitmappixels_test {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255),
                   kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kGrey = RGB(128, 128, 128);

// Three by two pixels, top row first.
const platform::DibImage kPicture{3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080}};
const std::vector<COLORREF> kPictureColours = {kRed, kGreen, kBlue, kWhite, kBlack, kGrey};
constexpr UINT kPictureId = 7301;

const platform::ResourceRegistration kResources({
    .binaries = {{.type = RT_BITMAP, .name = kPictureId, .bytes = platform::EncodeDib(kPicture, 24)}},
});

TEST(BitmapPixels, ALoadedBitmapHasTheResourcesPixels) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kPictureId));
    EXPECT_EQ(ui::BitmapPixels(bitmap), kPictureColours);
    // Loaded twice as large, each pixel becomes four.
    auto large = static_cast<HBITMAP>(::LoadImage(kResources.Module(), MAKEINTRESOURCE(kPictureId), IMAGE_BITMAP, 6, 4, 0));
    ASSERT_NE(large, nullptr);
    const std::vector<COLORREF> pixels = ui::BitmapPixels(large);
    ASSERT_EQ(pixels.size(), 24u);
    EXPECT_EQ(pixels[0], kRed);
    EXPECT_EQ(pixels[1], kRed);
    EXPECT_EQ(pixels[6 + 5], kBlue);
    EXPECT_EQ(pixels[18 + 4], kGrey);
    ::DeleteObject(large);
}

// GetDIBits gives the pixels in the form asked for: 24 bits from the
// bottom up, 8 bits as indices of the system's palette it writes out.
TEST(BitmapPixels, GetAndSetDIBitsInTheFormAskedFor) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(kPictureId));
    CDC screen;
    screen.CreateDC(L"DISPLAY", nullptr, nullptr, nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    ASSERT_NE(GetDIBits(screen, bitmap, 0, 2, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 3);
    EXPECT_EQ(info.bmiHeader.biHeight, 2);
    info.bmiHeader.biBitCount = 24;
    std::vector<BYTE> rows(2 * 12);
    ASSERT_EQ(GetDIBits(screen, bitmap, 0, 2, rows.data(), &info, DIB_RGB_COLORS), 2);
    // The bottom row first, blue, green, red bytes.
    EXPECT_EQ(std::vector<BYTE>(rows.begin(), rows.begin() + 9),
              (std::vector<BYTE>{255, 255, 255, 0, 0, 0, 128, 128, 128}));
    EXPECT_EQ(std::vector<BYTE>(rows.begin() + 12, rows.begin() + 21),
              (std::vector<BYTE>{0, 0, 255, 0, 255, 0, 255, 0, 0}));

    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } indexed{};
    indexed.header = info.bmiHeader;
    indexed.header.biBitCount = 8;
    std::vector<BYTE> indices(2 * 4);
    ASSERT_EQ(GetDIBits(screen, bitmap, 0, 2, indices.data(), reinterpret_cast<BITMAPINFO*>(&indexed), DIB_RGB_COLORS),
              2);
    for (int i = 0; i < 3; ++i) {
        const RGBQUAD c = indexed.colours[indices[4 + i]]; // the top row
        EXPECT_EQ(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue), kPictureColours[i]) << i;
    }

    // Rows set at one bit a pixel, white and black.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } mono{};
    mono.header = info.bmiHeader;
    mono.header.biBitCount = 1;
    mono.colours[1] = RGBQUAD{255, 255, 255, 0};
    const BYTE bits[8] = {0xA0, 0, 0, 0, 0x40, 0, 0, 0}; // bottom: 1 0 1; top: 0 1 0
    ASSERT_EQ(SetDIBits(screen, bitmap, 0, 2, bits, reinterpret_cast<BITMAPINFO*>(&mono), DIB_RGB_COLORS), 2);
    EXPECT_EQ(ui::BitmapPixels(bitmap), (std::vector<COLORREF>{kBlack, kWhite, kBlack, kWhite, kBlack, kWhite}));
}

// A DIB section's pixels are its bits: what the caller writes there is the
// bitmap's, and what is drawn into it lands there.
TEST(BitmapPixels, ADibSectionsPixelsAreItsBits) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    pixels[0] = 0x00FF0000; // top left red
    pixels[3] = 0x000000FF; // bottom right blue
    EXPECT_EQ(ui::BitmapPixels(section), (std::vector<COLORREF>{kRed, kBlack, kBlack, kBlue}));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    HGDIOBJ old = memory.SelectObject(section);
    memory.SetPixel(1, 0, kGreen);
    EXPECT_EQ(pixels[1], 0x0000FF00u);
    EXPECT_EQ(memory.GetPixel(1, 1), kBlue);
    BITMAP described{};
    CGdiObject::FromHandle(section)->GetObject(sizeof described, &described);
    EXPECT_EQ(described.bmBits, bits);
    memory.SelectObject(old);
    ::DeleteObject(section);
}

// BitBlt copies a rectangle between the bitmaps of two memory DCs, and
// StretchBlt scales it to the nearest pixels, mirrored by a negative size;
// both are still recorded.
TEST(BitmapPixels, BlitsCopyAndStretchBetweenMemoryDcs) {
    CBitmap source, target;
    ASSERT_TRUE(source.LoadBitmap(kPictureId));
    CDC from, to;
    from.CreateCompatibleDC(nullptr);
    to.CreateCompatibleDC(&from);
    ASSERT_TRUE(target.CreateCompatibleBitmap(&from, 4, 4));
    CBitmap* oldFrom = from.SelectObject(&source);
    CBitmap* oldTo = to.SelectObject(&target);
    to.BitBlt(1, 1, 2, 2, &from, 1, 0, SRCCOPY);
    std::vector<COLORREF> expected(16, kBlack);
    expected[5] = kGreen;
    expected[6] = kBlue;
    expected[9] = kBlack;
    expected[10] = kGrey;
    EXPECT_EQ(ui::BitmapPixels(target), expected);
    EXPECT_EQ(to.Calls().back(), L"BitBlt(1,1,2,2,1,0)");

    to.StretchBlt(0, 0, 4, 4, &from, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(ui::BitmapPixels(target),
              (std::vector<COLORREF>{kRed, kRed, kGreen, kGreen, kRed, kRed, kGreen, kGreen, kWhite, kWhite, kBlack,
                                     kBlack, kWhite, kWhite, kBlack, kBlack}));
    // Mirrored left to right: the row's last pixel first.
    to.StretchBlt(3, 0, -3, 1, &from, 0, 0, 3, 1, SRCCOPY);
    const std::vector<COLORREF> mirrored = ui::BitmapPixels(target);
    EXPECT_EQ(std::vector<COLORREF>(mirrored.begin(), mirrored.begin() + 4),
              (std::vector<COLORREF>{kBlue, kGreen, kRed, kGreen}));
    from.SelectObject(oldFrom);
    to.SelectObject(oldTo);
}

} // namespace bitmappixels_test
