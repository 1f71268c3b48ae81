// Cursors, icons, images and the in-memory screen.
#include "base/resources.h"
#include "base/winconst.h"
#include "win/cursor.h"
#include "win/handle.h"
#include "win/screen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A .bmp file header and info header for a picture of `w` by `h`.
std::vector<BYTE> BmpFile(int w, int h, int bits) {
    // The 14-byte file header and the 40-byte info header make up the 54 bytes. No pixel data
    // follows, so a loader can take nothing but dimensions and depth from it.
    std::vector<BYTE> d(54, 0);
    d[0] = 'B';
    d[1] = 'M';
    d[14] = 40;
    // Just the low byte of each little-endian field is written, so width, height and depth must
    // stay below 256. The 40 by 30 picture used later fits.
    d[18] = static_cast<BYTE>(w);
    d[22] = static_cast<BYTE>(h);
    d[26] = 1;
    d[28] = static_cast<BYTE>(bits);
    return d;
}

// An .ico (type 1) or .cur (type 2) with one image.
std::vector<BYTE> IconFile(int type, int w, int h, int hotX = 0, int hotY = 0) {
    // A 6-byte directory header plus one 16-byte entry gives 22 bytes. The image that the entry
    // would point to is left out, so the size must come from the directory.
    std::vector<BYTE> d(22, 0);
    d[2] = static_cast<BYTE>(type);
    d[4] = 1;
    d[6] = static_cast<BYTE>(w);
    d[7] = static_cast<BYTE>(h);
    // In a .cur entry these two fields hold the hot spot. An .ico uses the same places for planes
    // and bit count, and the default arguments leave them zero there.
    d[10] = static_cast<BYTE>(hotX);
    d[12] = static_cast<BYTE>(hotY);
    return d;
}

// Registered at namespace scope, so the resources exist before a test body asks Module() for the
// handle to load them from. The bitmap's zero size is deliberate: it leads to the placeholder size
// checked below.
const platform::ResourceRegistration
    kImages({.binaries = {
                 {.type = RT_BITMAP, .name = 301, .bytes = BmpFile(0, 0, 0)},
                 {.type = RT_GROUP_ICON, .name = 302, .bytes = IconFile(1, 48, 48)},
                 {.type = RT_GROUP_CURSOR, .name = 303, .bytes = IconFile(2, 24, 24, 3, 4)},
             }});

TEST(CursorTest, SystemCursorsAreSharedAndKnowTheirHotSpots) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    // A second load must give the very same handle, not an equal copy.
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);
    platform::CursorInfo info;
    ASSERT_TRUE(platform::GetCursorInfoOf(arrow, info));
    EXPECT_EQ(info.hotSpot.x, 0);
    EXPECT_EQ(info.size.cx, 32);
    ASSERT_TRUE(platform::GetCursorInfoOf(LoadCursor(nullptr, IDC_CROSS), info));
    EXPECT_EQ(info.hotSpot.x, 16);
    // The number 1 travels in the pointer argument as an ordinal. It names no system cursor, so
    // the load must give null and not read address 1 as text.
    EXPECT_EQ(LoadCursor(nullptr, reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(1))), nullptr);
    EXPECT_TRUE(DestroyCursor(arrow)); // shared: stays
    EXPECT_TRUE(platform::GetCursorInfoOf(arrow, info));
}

TEST(CursorTest, CreatedCursorsKeepTheirMasksAndBecomeCurrent) {
    // Counts are compared with this starting value, so cursors left alive by other tests do not
    // matter.
    std::size_t before = platform::LiveCursorCount();
    // One bit per pixel makes a 16-pixel row 2 bytes, and 16 rows make 32 bytes for each mask.
    BYTE andMask[2 * 16], xorMask[2 * 16];
    for (int i = 0; i < 32; ++i) {
        // The two masks get different patterns, 0xF0 to 0xFF twice against 0 to 31, so swapped
        // masks or reordered rows would show.
        andMask[i] = static_cast<BYTE>(0xF0 + (i & 0x0F));
        xorMask[i] = static_cast<BYTE>(i);
    }
    HCURSOR cursor = CreateCursor(nullptr, 0, 15, 16, 16, andMask, xorMask);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(platform::LiveCursorCount(), before + 1);
    platform::CursorInfo info;
    ASSERT_TRUE(platform::GetCursorInfoOf(cursor, info));
    EXPECT_EQ(info.hotSpot.y, 15);
    EXPECT_EQ(info.andMask, std::vector<BYTE>(andMask, andMask + 32));
    EXPECT_EQ(info.xorMask, std::vector<BYTE>(xorMask, xorMask + 32));

    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    // SetCursor returns the cursor it replaces. Setting the arrow first gives the next call a
    // known answer.
    SetCursor(arrow);
    EXPECT_EQ(SetCursor(cursor), arrow);
    EXPECT_EQ(GetCursor(), cursor);
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_EQ(GetCursor(), nullptr); // the current one is gone
    // The handle died with the first call, so a second destroy must fail and set the error. The
    // error is read before another call can change it.
    EXPECT_FALSE(DestroyCursor(cursor));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(platform::LiveCursorCount(), before);
    // A width of zero is refused even though the masks are valid.
    EXPECT_EQ(CreateCursor(nullptr, 0, 0, 0, 16, andMask, xorMask), nullptr);
}

TEST(CursorTest, IconInfoGivesBitmapsOfTheIconsSize) {
    HBITMAP color = platform::CreateBitmapHandle(20, 12, 32);
    HBITMAP mask = platform::CreateBitmapHandle(20, 12, 1);
    ICONINFO made{TRUE, 0, 0, mask, color};
    HICON icon = CreateIconIndirect(&made);
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    EXPECT_TRUE(info.fIcon);
    // The record asked for a hot spot of 0, but an icon's hot spot is its centre: 20 / 2 = 10.
    EXPECT_EQ(info.xHotspot, 10u);
    ASSERT_NE(info.hbmColor, nullptr);
    EXPECT_NE(info.hbmColor, color); // copies, the caller's to delete
    EXPECT_EQ(platform::BitmapHandleSize(info.hbmColor).cx, 20);
    EXPECT_EQ(platform::BitmapHandleSize(info.hbmColor).cy, 12);
    EXPECT_EQ(platform::BitmapHandleSize(info.hbmMask).cy, 12);
    EXPECT_TRUE(platform::DeleteBitmapHandle(info.hbmColor));
    EXPECT_TRUE(platform::DeleteBitmapHandle(info.hbmMask));

    // A monochrome cursor: the mask holds AND over XOR, twice the height.
    HBITMAP both = platform::CreateBitmapHandle(16, 32, 1);
    // With no colour bitmap the 32 rows of the mask are halved, giving a cursor 16 high. Because
    // fIcon is FALSE, the hot spot (2, 3) is kept and not replaced by the centre.
    ICONINFO cursorInfo{FALSE, 2, 3, both, nullptr};
    HICON cursor = CreateIconIndirect(&cursorInfo);
    ASSERT_NE(cursor, nullptr);
    platform::CursorInfo c;
    ASSERT_TRUE(platform::GetCursorInfoOf(cursor, c));
    EXPECT_EQ(c.size.cy, 16);
    EXPECT_EQ(c.hotSpot.y, 3);

    // The original is destroyed first, to show that the copy has a life of its own.
    HICON copy = CopyIcon(icon);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(GetIconInfo(icon, &info));
    EXPECT_TRUE(DestroyIcon(copy));
    EXPECT_TRUE(DestroyIcon(cursor));
    // CreateIconIndirect does not take over the bitmaps it is given, so they are still the test's
    // to delete.
    for (HBITMAP b : {color, mask, both})
        platform::DeleteBitmapHandle(b);
    ICONINFO empty{TRUE, 0, 0, nullptr, nullptr};
    EXPECT_EQ(CreateIconIndirect(&empty), nullptr);
}

TEST(CursorTest, ImagesComeFromResourcesAndFiles) {
    HINSTANCE module = kImages.Module();
    auto* bitmap = static_cast<HBITMAP>(LoadImage(module, MAKEINTRESOURCE(301), IMAGE_BITMAP, 0, 0, 0));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(platform::BitmapHandleSize(bitmap).cx, 16); // a header without a size: the placeholder
    platform::DeleteBitmapHandle(bitmap);

    // Zero sizes without a flag keep the resource's own size (48), LR_DEFAULTSIZE turns them into
    // 32, and an explicit size wins over the stored one (16).
    struct Case {
        UINT type;
        UINT id;
        int cx, cy;
        UINT flags;
        SIZE size;
        POINT hot;
    } cases[] = {
        {IMAGE_ICON, 302, 0, 0, 0, {48, 48}, {0, 0}},
        {IMAGE_ICON, 302, 0, 0, LR_DEFAULTSIZE, {32, 32}, {0, 0}},
        {IMAGE_ICON, 302, 16, 16, 0, {16, 16}, {0, 0}},
        {IMAGE_CURSOR, 303, 0, 0, 0, {24, 24}, {3, 4}},
    };
    for (const Case& c : cases) {
        HANDLE h = LoadImage(module, MAKEINTRESOURCE(c.id), c.type, c.cx, c.cy, c.flags);
        ASSERT_NE(h, nullptr) << c.id;
        platform::CursorInfo info;
        ASSERT_TRUE(platform::GetCursorInfoOf(static_cast<HICON>(h), info));
        EXPECT_EQ(info.size.cx, c.size.cx) << c.id;
        EXPECT_EQ(info.size.cy, c.size.cy) << c.id;
        EXPECT_EQ(info.hotSpot.x, c.hot.x) << c.id;
        EXPECT_EQ(info.hotSpot.y, c.hot.y) << c.id;
        EXPECT_EQ(info.icon, c.type == IMAGE_ICON);
        // Icons and cursors share one handle type, so DestroyIcon serves the cursor row too.
        DestroyIcon(static_cast<HICON>(h));
    }
    EXPECT_NE(LoadIcon(module, MAKEINTRESOURCE(302)), nullptr);
    EXPECT_EQ(LoadImage(module, MAKEINTRESOURCE(399), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));

    // From a file, by its Windows path (the folder the platform maps for temporary files).
    std::filesystem::path file = std::filesystem::temp_directory_path() / "cursor_test_image.bmp";
    {
        // The enclosing block closes the stream, so the bytes are on disk before LoadImage reads
        // them.
        std::vector<BYTE> data = BmpFile(40, 30, 24);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    std::wstring path = file.wstring();
    auto* fromFile =
        static_cast<HBITMAP>(LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    // Removed before the assertion, which would otherwise leave the file behind when it fails.
    std::filesystem::remove(file);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(platform::BitmapHandleSize(fromFile).cx, 40);
    EXPECT_EQ(platform::BitmapHandleSize(fromFile).cy, 30);
    platform::DeleteBitmapHandle(fromFile);
    EXPECT_EQ(LoadImage(nullptr, L"C:\\no\\such.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}

TEST(ScreenTest, PixelsAreWhatWasPaintedElseTheBackground) {
    platform::ClearScreen(RGB(0, 128, 128));
    EXPECT_EQ(platform::ScreenPixel(5, 5), RGB(0, 128, 128));
    platform::FillScreen(RECT{10, 10, 20, 20}, RGB(255, 0, 0));
    platform::SetScreenPixel(1919, 1079, RGB(1, 2, 3));
    // The right and bottom edges of a rectangle are exclusive: (19, 19) is painted, (20, 19) is
    // not. Points off the 1920 by 1080 screen give 0xFFFFFFFF, which no RGB value can equal.
    struct Case {
        int x, y;
        COLORREF color;
    } cases[] = {{10, 10, RGB(255, 0, 0)},   {19, 19, RGB(255, 0, 0)}, {20, 19, RGB(0, 128, 128)},
                 {1919, 1079, RGB(1, 2, 3)}, {-1, 0, 0xFFFFFFFF},      {1920, 5, 0xFFFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(platform::ScreenPixel(c.x, c.y), c.color) << c.x << "," << c.y;
    // Clearing drops the paint as well as the background. Pixel (15, 15) was inside the red
    // rectangle and now reads black, the default.
    platform::ClearScreen();
    EXPECT_EQ(platform::ScreenPixel(15, 15), RGB(0, 0, 0));
}

TEST(CursorTest, ShellFileInfoGivesNewIconsByExtension) {
    // By name only: the file need not exist.
    SHFILEINFO small{}, large{}, other{};
    ASSERT_NE(SHGetFileInfo(L"T:\\nowhere\\a.dwg", 0, &small, sizeof small,
                            SHGFI_ICON | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME),
              0u);
    ASSERT_NE(SHGetFileInfo(L"B.DWG", 0, &large, sizeof large, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES), 0u);
    // Without SHGFI_ICON no icon is made, so hIcon stays null and there is nothing to destroy for
    // this record.
    ASSERT_NE(SHGetFileInfo(L"c.dl", 0, &other, sizeof other, SHGFI_USEFILEATTRIBUTES), 0u);
    // Neither the letter case of the extension nor the icon size asked for may change the index.
    EXPECT_EQ(small.iIcon, large.iIcon);
    EXPECT_NE(small.iIcon, other.iIcon);
    EXPECT_EQ(other.hIcon, nullptr);
    EXPECT_STREQ(small.szTypeName, L"DWG 文件");
    ICONINFO info{};
    // The size of an icon is read through its colour bitmap: 16 for the small one, 32 for the
    // large. Each GetIconInfo call hands over two new bitmaps, which are deleted before info is
    // reused.
    ASSERT_TRUE(GetIconInfo(small.hIcon, &info));
    EXPECT_EQ(platform::BitmapHandleSize(info.hbmColor).cx, 16);
    platform::DeleteBitmapHandle(info.hbmColor);
    platform::DeleteBitmapHandle(info.hbmMask);
    ASSERT_TRUE(GetIconInfo(large.hIcon, &info));
    EXPECT_EQ(platform::BitmapHandleSize(info.hbmColor).cx, 32);
    platform::DeleteBitmapHandle(info.hbmColor);
    platform::DeleteBitmapHandle(info.hbmMask);
    EXPECT_TRUE(DestroyIcon(small.hIcon));
    EXPECT_TRUE(DestroyIcon(large.hIcon));
    // Looking at the file: a missing one gives nothing.
    EXPECT_EQ(SHGetFileInfo(L"T:\\nowhere\\a.dwg", 0, &small, sizeof small, SHGFI_ICON), 0u);
}

} // namespace
