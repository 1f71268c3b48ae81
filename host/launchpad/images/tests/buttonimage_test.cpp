// Image settings resolved to bitmap files, and the bitmap files written.
#include "launchpad/images/buttonimage.h"

#include "lpfixture.h"

#include "base/dib.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "ui/displaydepth.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/module.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace lptest {
namespace {

// Little-endian: the loop starts at the highest byte, so the bytes 36 03 00 00 give 0x336, which
// is 822. The cast keeps bytes from 0x80 up from being sign-extended. No length is checked, so
// callers assert the size of the data first.
std::uint32_t U32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}
std::uint16_t U16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

// Gives each test the file icons\a.bmp under the support path T:\sup and a fresh image counter.
// The tests that load lpdemo.arx skip themselves when SUITE_BUILD_DIR is not set.
class ImageTest : public LoaderTest {
protected:
    void SetUp() override {
        LoaderTest::SetUp();
        // The numbered-file test counts on 0 and 1 being tried first, whatever ran before it.
        launchpad::ImageCounter() = 0;
        const char* build = std::getenv("SUITE_BUILD_DIR");
        if (build) SandboxEnv().Set("SUITE_MODULE_PATH", std::string(build) + "/tests/launchpadmodules");
        acedSetSupportPath(L"T:\\sup");
        // Two bytes are enough, since file settings are only resolved to a path and no test
        // decodes this file.
        suitetest::WriteBytes(L"T:\\sup\\icons\\a.bmp", "BM");
    }
    void TearDown() override {
        // Depth and support path are set through global calls and would otherwise carry over into
        // the next test.
        ui::SetDisplayBitsPerPixel(32);
        acedSetSupportPath(L"");
        LoaderTest::TearDown();
    }
};

TEST_F(ImageTest, FileSettingsResolveToTheFoundPathAndAreNotTemporary) {
    SandboxEnv().Set("DEMO_DIR", "T:\\sup\\icons");
    struct Case {
        const wchar_t* setting;
        bool resolved;
        const wchar_t* path;
    };
    const Case cases[] = {
        {L"T:\\sup\\icons\\a.bmp", true, L"T:\\sup\\icons\\a.bmp"},
        {L"  icons\\a.bmp  ", true, L"T:\\sup\\icons\\a.bmp"},
        {L"%DEMO_DIR%\\a.bmp", true, L"T:\\sup\\icons\\a.bmp"},
        {L"icons\\missing.bmp", false, L""},
        {L"", false, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        CString path = L"unchanged";
        // Starts as true so that the check below shows the call clearing it, in the failing cases
        // too.
        bool temporary = true;
        EXPECT_EQ(launchpad::ResolveButtonImage(c.setting, path, temporary), c.resolved);
        EXPECT_FALSE(temporary);
        if (c.resolved) {
            EXPECT_EQ(suitetest::Native(path.GetString()), suitetest::Native(c.path));
        }
    }
    EXPECT_TRUE(TempNames().empty());
}

TEST_F(ImageTest, ModuleSettingsWriteTheResourceAsANumberedTemporaryFile) {
    if (!std::getenv("SUITE_BUILD_DIR")) GTEST_SKIP() << "SUITE_BUILD_DIR not set";
    // Numbers 0 and 1 are left from an earlier run: the first image is 2.
    const fs::path folder = NativeTempFolder();
    std::ofstream(folder / "KvApp0.bmp") << "old";
    std::ofstream(folder / "KvApp1.bmp") << "old";
    CString path;
    bool temporary = false;
    ASSERT_TRUE(launchpad::ResolveButtonImage(L"lpdemo.arx,ICON_16", path, temporary));
    EXPECT_TRUE(temporary);
    EXPECT_EQ(suitetest::Native(path.GetString()), folder / "KvApp2.bmp");
    const std::string bytes = suitetest::ReadBytes(path.GetString());
    // 54 bytes of headers and 16 rows of 16 pixels at 3 bytes: 54 + 768 = 822.
    ASSERT_EQ(bytes.size(), 822u);
    EXPECT_EQ(U32(bytes, 18), 16u);

    struct Case {
        const wchar_t* setting;
    };
    const Case failures[] = {{L"missing.arx,ICON_16"}, {L"lpdemo.arx,NO_SUCH_IMAGE"}, {L"lpdemo.arx,"}};
    for (const Case& c : failures) {
        SCOPED_TRACE(c.setting);
        CString unchanged = L"unchanged";
        EXPECT_FALSE(launchpad::ResolveButtonImage(c.setting, unchanged, temporary));
        // The flag comes in as true from the first call, so a failing module setting does not
        // clear it, unlike a failing file setting.
        EXPECT_TRUE(temporary);
        EXPECT_EQ(unchanged, L"unchanged");
    }
    // The three failures leave no numbered file behind.
    EXPECT_EQ(TempNames(), (std::vector<std::string>{"KvApp0.bmp", "KvApp1.bmp", "KvApp2.bmp"}));
}

// The written file has the pixels of the module's bitmap resource, at the
// display's depth: the source's 16 standard colours in its 24-, 8- and
// 4-bit forms alike.
TEST_F(ImageTest, TheWrittenImageHasTheResourcesPixels) {
    if (!std::getenv("SUITE_BUILD_DIR")) GTEST_SKIP() << "SUITE_BUILD_DIR not set";
    const HMODULE module = ::LoadLibrary(L"lpdemo.arx");
    ASSERT_NE(module, nullptr);
    HINSTANCE found = nullptr;
    const platform::BinaryResource* resource = platform::FindBinaryResource(
        module, platform::ResourceId(RT_BITMAP), platform::ResourceId(L"ICON_16"), &found);
    ASSERT_NE(resource, nullptr);
    const platform::BinaryResourceData data = platform::LoadBinaryResource(*resource, found);
    platform::DibImage source;
    // Decoded before the module is freed, while its resource bytes are still loaded; the
    // comparisons below need only the decoded image.
    ASSERT_TRUE(platform::DecodeDib(data.data, data.size, source));
    ::FreeLibrary(module);
    for (int display : {32, 8, 4}) {
        SCOPED_TRACE(display);
        ui::SetDisplayBitsPerPixel(display);
        CString path;
        bool temporary = false;
        ASSERT_TRUE(launchpad::ResolveButtonImage(L"lpdemo.arx,ICON_16", path, temporary));
        const std::string bytes = suitetest::ReadBytes(path.GetString());
        platform::DibImage written;
        ASSERT_TRUE(platform::DecodeDib(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), written));
        EXPECT_EQ(written.width, source.width);
        EXPECT_EQ(written.height, source.height);
        EXPECT_EQ(written.pixels, source.pixels);
    }
}

TEST_F(ImageTest, BitmapFilesFollowTheDisplayDepth) {
    // The offset is 54 header bytes plus 4 for each palette colour, and rows are padded to 4
    // bytes. At 8 bits that is 54 + 1024 = 1078, then 256 pixel bytes, 1334 in all. At 1 bit it is
    // 54 + 8 = 62, then 16 rows of 2 bytes padded to 4, 126 in all.
    struct Case {
        int display;
        int side;
        std::uint16_t bits;
        std::uint32_t size;
        std::uint32_t offset;
    };
    const Case cases[] = {
        {32, 16, 24, 822, 54},    {24, 32, 24, 3126, 54}, {8, 16, 8, 1334, 1078},
        {4, 16, 4, 246, 118},     {1, 16, 1, 126, 62},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        ui::SetDisplayBitsPerPixel(c.display);
        // The last argument is the same in each case, so the bit count of the file can only come
        // from the display setting.
        const HBITMAP bitmap = platform::CreateBitmapHandle(c.side, c.side, 4);
        const std::wstring path = L"T:\\out\\b" + std::to_wstring(n++) + L".bmp";
        std::filesystem::create_directories(suitetest::Native(L"T:\\out"));
        ASSERT_TRUE(launchpad::SaveBitmapFile(bitmap, path.c_str()));
        platform::DeleteBitmapHandle(bitmap);
        const std::string bytes = suitetest::ReadBytes(path);
        ASSERT_EQ(bytes.size(), c.size);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(U32(bytes, 2), c.size);
        // One read covers both 16-bit reserved fields of the file header.
        EXPECT_EQ(U32(bytes, 6), 0u);
        EXPECT_EQ(U32(bytes, 10), c.offset);
        EXPECT_EQ(U32(bytes, 14), 40u);
        EXPECT_EQ(U32(bytes, 18), static_cast<std::uint32_t>(c.side));
        EXPECT_EQ(U32(bytes, 22), static_cast<std::uint32_t>(c.side));
        EXPECT_EQ(U16(bytes, 26), 1);
        EXPECT_EQ(U16(bytes, 28), c.bits);
        EXPECT_EQ(U32(bytes, 30), 0u);
        // The format allows an image size of 0 for uncompressed pixels.
        EXPECT_EQ(U32(bytes, 34), 0u);
        EXPECT_EQ(U32(bytes, 38), 3937u);
        EXPECT_EQ(U32(bytes, 42), 3937u);
        // With 0 colours used, a palette has the full count for its depth, which agrees with the
        // offsets in the table.
        EXPECT_EQ(U32(bytes, 46), 0u);
        EXPECT_EQ(U32(bytes, 50), 0u);
    }
    // A file that cannot be created fails.
    const HBITMAP bitmap = platform::CreateBitmapHandle(16, 16, 4);
    EXPECT_FALSE(launchpad::SaveBitmapFile(bitmap, L"T:\\no\\such\\folder\\b.bmp"));
    platform::DeleteBitmapHandle(bitmap);
}

} // namespace
} // namespace lptest
