// Bitmap files as images and textures: every header form and depth, missing
// files, and truncated or hostile files refused.
#include "scenetest.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <memory>

using scenetest::BitmapFile;
using scenetest::BitmapForm;
using scenetest::Rgb;

namespace {

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
// Grey 132 survives five-bit storage: 132 >> 3 is 16, and 16 * 255 / 31 rounds to 132. With six
// bits 130 does the same, as 130 >> 2 is 32 and 32 * 255 / 63 rounds to 130, hence the different
// green in k565Colours.
const Rgb kGrey{132, 132, 132}, kOlive{128, 128, 0}, kTeal{0, 128, 128}, kBrown{153, 102, 51};

// Three pixels a row (rows of 1, 4, 8, 16 and 24 bits all need padding), bottom row first.
const std::vector<std::vector<Rgb>> kTwoColours{{kBlack, kWhite, kWhite}, {kWhite, kBlack, kBlack}};
// Six different colours, few enough for the 16 entries of a 4-bit palette; the short palette test
// counts on there being six.
const std::vector<std::vector<Rgb>> kFewColours{{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}};
// Values whose top five bits give them back exactly.
const std::vector<std::vector<Rgb>> kFiveBitColours{{kRed, kGreen, kBlue}, {kWhite, kBlack, kGrey}};
// And for a green of six bits.
const std::vector<std::vector<Rgb>> k565Colours{{kRed, kGreen, kBlue}, {kWhite, kBlack, Rgb{132, 130, 132}}};
// For forms that keep all eight bits of a channel. The pixel 1, 2, 3 shows up both lost low bits
// and swapped channels.
const std::vector<std::vector<Rgb>> kAnyColours{{kRed, kOlive, kTeal}, {kBrown, kBlack, Rgb{1, 2, 3}}};

// Reads the image as tightly packed RGB, three bytes a pixel with no padding between rows. In a 3
// by 2 image, pixel 4 is the middle of the second row and sits at bytes 12 to 14.
std::vector<Rgb> Pixels(const _AUX_RGBImageRec& image) {
    std::vector<Rgb> pixels;
    for (int i = 0; i < image.sizeX * image.sizeY; ++i)
        pixels.push_back({image.data[3 * i], image.data[3 * i + 1], image.data[3 * i + 2]});
    return pixels;
}

// Joins the rows in the order given, bottom first, to match what Pixels reads.
std::vector<Rgb> Flat(const std::vector<std::vector<Rgb>>& rows) {
    std::vector<Rgb> pixels;
    for (const auto& row : rows) pixels.insert(pixels.end(), row.begin(), row.end());
    return pixels;
}

// Built from the range, so the zero bytes of a bitmap are kept; a C string would end at the first
// one.
std::string Text(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class BitmapTest : public ::testing::Test {
protected:
    suitetest::Sandbox sandbox{"scene3d-bitmap"};

    // Each call overwrites the same file, and the unique_ptr frees the image before a loop goes on
    // to the next case. A refused file comes back as null.
    std::unique_ptr<_AUX_RGBImageRec> Load(const std::vector<std::uint8_t>& bytes) {
        suitetest::WriteBytes(L"T:\\image.bmp", Text(bytes));
        return std::unique_ptr<_AUX_RGBImageRec>(COpenGlUtils::LoadBitmapW(L"T:\\image.bmp"));
    }
};

struct FormCase {
    const char* name;
    BitmapForm form;
    const std::vector<std::vector<Rgb>>* rows;
};

// One 3 by 2 picture goes through each form and must come back the same. Two rows are needed to
// see the padding: at 24 bits a row is 9 bytes stored as 12, so a reader that skipped nothing
// would get the second row wrong. The 32-bit masks put red in the low byte, the reverse of the
// unmasked layout, so ignoring them would swap red and blue.
TEST_F(BitmapTest, EveryHeaderFormAndDepthGivesRgbRowsFromTheBottomUp) {
    const FormCase cases[] = {
        {"1 bit", {.bits = 1}, &kTwoColours},
        {"4 bits", {.bits = 4}, &kFewColours},
        {"8 bits", {.bits = 8}, &kAnyColours},
        {"16 bits 5-5-5", {.bits = 16}, &kFiveBitColours},
        {"24 bits", {.bits = 24}, &kAnyColours},
        {"32 bits", {.bits = 32}, &kAnyColours},
        {"12-byte header, 1 bit", {.headerSize = 12, .bits = 1}, &kTwoColours},
        {"12-byte header, 8 bits", {.headerSize = 12, .bits = 8}, &kAnyColours},
        {"12-byte header, 24 bits", {.headerSize = 12, .bits = 24}, &kAnyColours},
        {"no file header, 4 bits", {.fileHeader = false, .bits = 4}, &kFewColours},
        {"no file header, 24 bits", {.fileHeader = false, .bits = 24}, &kAnyColours},
        {"no file header, 12-byte header", {.headerSize = 12, .fileHeader = false, .bits = 8}, &kAnyColours},
        {"rows from the top down", {.bits = 24, .topDown = true}, &kAnyColours},
        {"16 bits 5-6-5 masks", {.bits = 16, .bitFields = true, .masks = {0xF800, 0x07E0, 0x001F}}, &k565Colours},
        {"32 bits masks", {.bits = 32, .bitFields = true, .masks = {0xFF, 0xFF00, 0xFF0000}}, &kAnyColours},
        {"108-byte header, 8 bits", {.headerSize = 108, .bits = 8}, &kAnyColours},
        {"108-byte header, 24 bits", {.headerSize = 108, .bits = 24}, &kAnyColours},
        {"108-byte header, 16 bits 5-6-5 masks",
         {.headerSize = 108, .bits = 16, .bitFields = true, .masks = {0xF800, 0x07E0, 0x001F}},
         &k565Colours},
        {"124-byte header, 32 bits masks",
         {.headerSize = 124, .bits = 32, .bitFields = true, .masks = {0xFF, 0xFF00, 0xFF0000}},
         &kAnyColours},
        {"124-byte header, no file header, 4 bits", {.headerSize = 124, .fileHeader = false, .bits = 4},
         &kFewColours},
        {"124-byte header, from the top down", {.headerSize = 124, .bits = 24, .topDown = true}, &kAnyColours},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto image = Load(BitmapFile(c.form, *c.rows));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->sizeX, 3);
        EXPECT_EQ(image->sizeY, 2);
        // The expected order is the same for files stored from the top down: the loader has to
        // turn those over.
        EXPECT_EQ(Pixels(*image), Flat(*c.rows));
    }
}

TEST_F(BitmapTest, IndicesBeyondAShortPaletteAreBlack) {
    // Two palette entries; the pixels use index 0, 1 and 7.
    auto bytes = BitmapFile({.bits = 8}, {{kRed, kGreen, kGreen}});
    // The only row is last in the file: three one-byte indices padded to four bytes.
    const std::size_t rowStart = bytes.size() - 4;
    // Index 7 fits in 8 bits but lies past the two entries. The file is still accepted, and just
    // this pixel turns black.
    bytes[rowStart + 2] = 7;
    const auto image = Load(bytes);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Pixels(*image), (std::vector<Rgb>{kRed, kGreen, kBlack}));
}

TEST_F(BitmapTest, NullAndMissingPathsGiveNoImage) {
    EXPECT_EQ(COpenGlUtils::LoadBitmapW(nullptr), nullptr);
    EXPECT_EQ(COpenGlUtils::LoadBitmapW(L"T:\\missing.bmp"), nullptr);
    EXPECT_EQ(COpenGlUtils::LoadBitmapW(L""), nullptr);
}

TEST_F(BitmapTest, EveryTruncationOfAFileIsRefused) {
    const BitmapForm forms[] = {{.bits = 8},
                                {.headerSize = 12, .bits = 4},
                                {.fileHeader = false, .bits = 24},
                                {.bits = 16, .bitFields = true, .masks = {0xF800, 0x07E0, 0x001F}},
                                {.headerSize = 124, .bits = 16, .bitFields = true, .masks = {0xF800, 0x07E0, 0x001F}}};
    for (const BitmapForm& form : forms) {
        const auto whole = BitmapFile(form, kFewColours);
        // The whole file has to load first, or the refusals below would prove nothing about the
        // cut.
        ASSERT_NE(Load(whole), nullptr);
        // Runs from an empty file to one that lacks a single byte. That last byte is only row
        // padding, as in the 8-bit form with three pixels in four bytes, and its loss is refused
        // as well.
        for (std::size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(testing::Message() << form.bits << " bits, first " << n << " bytes");
            EXPECT_EQ(Load(std::vector<std::uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(n))), nullptr);
        }
    }
}

// Overwrites a little-endian field of the file.
void Set(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size) {
    // Low byte first: 0xFFFFFFFD with size 4 is written as FD FF FF FF. The field must lie inside
    // the vector, as nothing here checks it.
    for (int i = 0; i < size; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// One field to overwrite. The size matters because planes and bits are neighbours of two bytes
// each, and a 4-byte write to the first would change both.
struct HostileCase {
    const char* name;
    std::size_t at; // offset in a 24-bit file with both headers
    std::uint32_t value;
    int size;
};

TEST_F(BitmapTest, HostileHeadersAreRefused) {
    // Offsets in the file: 10 pixel offset; 14 header size, 18 width, 22
    // height, 26 planes, 28 bits, 30 compression, 46 colours used.
    const HostileCase cases[] = {
        {"header size 0", 14, 0, 4},
        {"header size 64", 14, 64, 4},
        {"header size 56", 14, 56, 4},
        {"header size past the end", 14, 0xFFFFFFFF, 4},
        {"width 0", 18, 0, 4},
        {"negative width", 18, 0xFFFFFFFD, 4},
        {"height 0", 22, 0, 4},
        {"height of the most negative value", 22, 0x80000000, 4},
        {"huge width", 18, 0x7FFFFFFF, 4},
        {"huge height", 22, 0x7FFFFFFF, 4},
        {"planes 0", 26, 0, 2},
        {"2 bits", 28, 2, 2},
        {"0 bits", 28, 0, 2},
        {"64 bits", 28, 64, 2},
        {"run-length compressed", 30, 1, 4},
        {"bit fields for 24 bits", 30, 3, 4},
        {"unknown compression", 30, 0xFFFFFFFF, 4},
        {"pixel offset past the end", 10, 0xFFFFFFF0, 4},
        {"pixel offset inside the header", 10, 20, 4},
    };
    const auto good = BitmapFile({.bits = 24}, kAnyColours);
    // Shows that the untouched file loads, so each refusal comes from the one field changed in a
    // fresh copy. Among the values, 0xFFFFFFFD is the good width 3 negated, 0x80000000 has no
    // positive counterpart in 32 bits, and pixel offset 20 falls within the 14 + 40 bytes of
    // headers.
    ASSERT_NE(Load(good), nullptr);
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = good;
        Set(bytes, c.at, c.value, c.size);
        EXPECT_EQ(Load(bytes), nullptr);
    }
}

TEST_F(BitmapTest, PalettesLargerThanTheDepthOrTheFileAreRefused) {
    // 257 is one more than 8 bits can index. The other two overflow a 32-bit size at four bytes an
    // entry: 0x40000000 * 4 wraps to 0 and 0xFFFFFFFF * 4 to 0xFFFFFFFC.
    const std::uint32_t colours[] = {257, 0x40000000, 0xFFFFFFFF};
    const auto good = BitmapFile({.bits = 8}, kAnyColours);
    for (std::uint32_t count : colours) {
        SCOPED_TRACE(count);
        auto bytes = good;
        Set(bytes, 46, count, 4);
        EXPECT_EQ(Load(bytes), nullptr);
    }
    // A 4-bit file claiming all 16 entries but holding 6.
    auto shortPalette = BitmapFile({.fileHeader = false, .bits = 4}, kFewColours);
    // The count is at 46 with a file header and at 46 - 14 = 32 without one.
    Set(shortPalette, 32, 16, 4);
    // Cuts the file right after the sixth entry, at 64 bytes, so the claimed palette runs past the
    // end.
    shortPalette.resize(40 + 6 * 4);
    EXPECT_EQ(Load(shortPalette), nullptr);
}

class TextureTest : public BitmapTest {
protected:
    scenetest::GlWindow window;
};

TEST_F(TextureTest, ABitmapBecomesALinearRgbTexture) {
    ASSERT_TRUE(window.ready);
    suitetest::WriteBytes(L"T:\\pic.bmp", Text(BitmapFile({.bits = 24}, kAnyColours)));
    GLuint name = 0;
    ASSERT_TRUE(COpenGlUtils::LoadGlTexture(L"T:\\pic.bmp", name));
    EXPECT_NE(name, 0u);
    const std::vector<std::string> expected = {
        "glGenTextures(1, {" + std::to_string(name) + "})",
        "glBindTexture(GL_TEXTURE_2D, " + std::to_string(name) + ")",
        "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR)",
        "glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR)",
    };
    const auto calls = window.Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4), expected);
    const auto frame = window.Frame();
    EXPECT_EQ(frame.calls[4].name, "glTexImage2D");
    // Target, level, components, width 3, height 2, border, format and type. The pixel pointer is
    // not among the recorded numbers.
    const std::vector<double> args = {GL_TEXTURE_2D, 0, 3, 3, 2, 0, GL_RGB, GL_UNSIGNED_BYTE};
    EXPECT_EQ(frame.calls[4].args, args);
}

TEST_F(TextureTest, AFileWithoutAnImageMakesNoTexture) {
    ASSERT_TRUE(window.ready);
    auto hostile = BitmapFile({.bits = 24}, kAnyColours);
    Set(hostile, 18, 0x7FFFFFFF, 4);
    suitetest::WriteBytes(L"T:\\bad.bmp", Text(hostile));
    for (const wchar_t* path : {L"T:\\missing.bmp", L"T:\\bad.bmp"}) {
        // An arbitrary value that shows the name is left alone on failure.
        GLuint name = 77;
        EXPECT_FALSE(COpenGlUtils::LoadGlTexture(path, name));
        EXPECT_EQ(name, 77u);
    }
    // The image has to be read before any GL call, so a failed load leaves no texture name behind.
    EXPECT_TRUE(window.Calls().empty());
}

} // namespace
