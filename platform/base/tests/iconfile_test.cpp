// Icon files of 32-bit pixels, read back by an independent reader (Pillow).
#include "base/iconfile.h"

#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Reads four bytes, lowest first; the caller must make sure that at + 3 is inside the vector. The
// last byte is widened to unsigned before the shift, because a value such as 0xFF moved up 24 bits
// does not fit a signed int.
std::uint32_t Read32(const std::vector<BYTE>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// Red in the top-left corner, green along the bottom row, the rest clear.
std::uint32_t Corners(int x, int y, int h) {
    // Pixels are 0xAARRGGBB, so 0 is fully transparent. The corner is tested first and stays red
    // even if the picture is one row high.
    if (x == 0 && y == 0) return 0xFFFF0000u;
    if (y == h - 1) return 0xFF00FF00u;
    return 0;
}

TEST(IconFile, TheLayoutHoldsThePixelsBottomRowFirst) {
    // The widths exercise the mask's padding: 17 bits need 4 bytes a row, 60 for 15 rows, while 33
    // bits need 8 bytes a row, 16 for 2 rows.
    struct Case {
        int w, h;
        std::size_t size;
    };
    // 6 + 16 directory, 40 header, w·h·4 pixels, rows of the mask padded to 32 bits.
    const Case cases[] = {{16, 16, 22 + 40 + 1024 + 64}, {17, 15, 22 + 40 + 1020 + 60}, {33, 2, 22 + 40 + 264 + 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const std::vector<BYTE> b = platform::IconFileBytes(c.w, c.h, [&](int x, int y) { return Corners(x, y, c.h); });
        // Fatal on a mismatch, since the checks below index into the vector.
        ASSERT_EQ(b.size(), c.size);
        EXPECT_EQ(b[6], c.w);
        EXPECT_EQ(b[7], c.h);
        EXPECT_EQ(Read32(b, 14), c.size - 22); // the image's bytes
        EXPECT_EQ(Read32(b, 18), 22u);         // where it starts
        EXPECT_EQ(Read32(b, 22), 40u);         // the image's header
        EXPECT_EQ(Read32(b, 26), std::uint32_t(c.w));
        EXPECT_EQ(Read32(b, 30), std::uint32_t(2 * c.h)); // with the mask
        // Pixels start after the 22 directory bytes and the 40 header bytes. For 16x16 the last
        // stored row is at 62 + 16 * 15 * 4 = 1022.
        const std::size_t firstRow = 62, lastRow = 62 + std::size_t(c.w) * (c.h - 1) * 4;
        EXPECT_EQ(Read32(b, firstRow), 0xFF00FF00u) << "the bottom row comes first";
        EXPECT_EQ(Read32(b, lastRow), 0xFFFF0000u) << "the top row comes last";
    }
}

TEST(IconFile, SidesOutsideWhatTheDirectoryHoldsGiveNothing) {
    // Width and height are read back above as single bytes, which cannot hold 256.
    for (auto [w, h] : {std::pair{0, 16}, {16, 0}, {256, 16}, {-1, -1}})
        EXPECT_TRUE(platform::IconFileBytes(w, h, [](int, int) { return 0u; }).empty()) << w << "x" << h;
    EXPECT_TRUE(platform::IconFileBytes(16, 16, nullptr).empty());
}

TEST(IconFile, AnIndependentReaderSeesThePixelsAndTheTransparency) {
    const std::string python = platform::test::PythonWithModule("PIL");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-pil");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "iconfile_test";
    std::filesystem::create_directories(dir);
    const std::filesystem::path ico = dir / "corners.ico", script = dir / "read.py";
    const std::vector<BYTE> b = platform::IconFileBytes(16, 16, [](int x, int y) { return Corners(x, y, 16); });
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Python opens it.
    std::ofstream(ico, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    // A failed assert makes Python exit with a non-zero status, which is what the check of
    // std::system sees. Pixel (5, 15) is green only if the rows were stored in the right
    // direction.
    std::ofstream(script) << "import sys\n"
                             "from PIL import Image\n"
                             "im = Image.open(sys.argv[1]).convert('RGBA')\n"
                             "assert im.size == (16, 16), im.size\n"
                             "assert im.getpixel((0, 0)) == (255, 0, 0, 255), im.getpixel((0, 0))\n"
                             "assert im.getpixel((5, 15)) == (0, 255, 0, 255), im.getpixel((5, 15))\n"
                             "assert im.getpixel((5, 5))[3] == 0, im.getpixel((5, 5))\n";
    const std::string command = python + " " + script.string() + " " + ico.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::filesystem::remove_all(dir);
}

} // namespace
