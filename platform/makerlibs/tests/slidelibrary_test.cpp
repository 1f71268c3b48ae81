// The slide library object on library files built here byte by byte in the
// host's layout (identification block, 36-byte directory entries closed by
// one of zeros, the slides), on damaged ones, and on its own saves.
#include "makerlibs/slidelibrary.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace slidelibrarytest {
namespace {

using SlideBytes = std::vector<unsigned char>;
using corelib::CSlideLibrary;

// A slide as the host writes one: the identification text with its zero,
// the rest of the 31-byte header, one vector and the end record.
SlideBytes Slide(unsigned char tag) {
    const char id[] = "AutoCAD Slide\r\n\x1a";
    SlideBytes s(id, id + sizeof(id));
    s.resize(31, 0);
    s[19] = 0xE8; // highest x 1000
    s[20] = 0x03;
    s[21] = 0xF4; // highest y 500
    s[22] = 0x01;
    const unsigned char vector[] = {0, 0, 0, 0, 0xE8, 0x03, tag, 0x01};
    s.insert(s.end(), vector, vector + sizeof(vector));
    s.push_back(0x00);
    s.push_back(0xFC);
    return s;
}

void Offset(SlideBytes& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

struct Named {
    std::string name; // ANSI code page bytes
    SlideBytes slide;
};

// A library in the host's layout, the slides in the order given.
SlideBytes Library(const std::vector<Named>& slides) {
    const char id[] = "AutoCAD Slide Library 1.0\r\n\x1a";
    SlideBytes out(id, id + sizeof(id) - 1);
    out.resize(32, 0);
    std::uint32_t offset = static_cast<std::uint32_t>(32 + 36 * (slides.size() + 1));
    for (const Named& n : slides) {
        const std::size_t at = out.size();
        out.resize(at + 32, 0);
        std::memcpy(out.data() + at, n.name.data(), std::min<std::size_t>(n.name.size(), 32));
        Offset(out, offset);
        offset += static_cast<std::uint32_t>(n.slide.size());
    }
    out.resize(out.size() + 36, 0);
    for (const Named& n : slides)
        out.insert(out.end(), n.slide.begin(), n.slide.end());
    return out;
}

class SlideLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("slidelibrary_test_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::wstring Write(const char* name, const SlideBytes& bytes) {
        const std::filesystem::path p = m_dir / name;
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
        return platform::UnmapPath(p.string());
    }
    SlideBytes Read(const std::wstring& path) {
        std::ifstream in(platform::MapPath(path), std::ios::binary);
        return SlideBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::filesystem::path m_dir;
};

TEST_F(SlideLibraryTest, ReadsLibrariesInTheHostLayout) {
    const std::string chinese = platform::WideToAnsi(L"井盖");
    const SlideBytes a = Slide(1), b = Slide(2);
    CSlideLibrary lib;
    ASSERT_TRUE(lib.Load(Write("two.slb", Library({{"MH", a}, {chinese, b}})).c_str()));
    ASSERT_EQ(lib.GetCount(), 2);
    EXPECT_EQ(lib.GetName(0), L"MH");
    EXPECT_EQ(lib.GetName(1), L"井盖");
    EXPECT_EQ(lib.GetSlide(0), a);
    EXPECT_EQ(lib.GetSlide(1), b);
    EXPECT_NE(lib.Find(L"井盖"), 0);
    EXPECT_NE(lib.Find(L"MH"), lib.Find(L"井盖"));
    EXPECT_EQ(lib.Find(L"other"), 0);

    // An empty library: the identification and the closing entry only.
    ASSERT_TRUE(lib.Load(Write("empty.slb", Library({})).c_str()));
    EXPECT_EQ(lib.GetCount(), 0);
}

TEST_F(SlideLibraryTest, RefusesDamagedFilesAndIsLeftEmpty) {
    const SlideBytes good = Library({{"MH", Slide(1)}, {"VALVE", Slide(2)}});
    const std::size_t firstEntry = 32, secondEntry = 32 + 36;
    struct Case {
        const char* what;
        SlideBytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"empty file", {}});
    cases.push_back({"no identification", SlideBytes(good.begin() + 1, good.end())});
    cases.push_back({"directory cut in an entry", SlideBytes(good.begin(), good.begin() + secondEntry + 20)});
    cases.push_back({"directory without its closing entry", SlideBytes(good.begin(), good.begin() + secondEntry + 36)});
    {
        SlideBytes b = good; // offset past the end
        b[secondEntry + 32] = 0xFF;
        b[secondEntry + 35] = 0x7F;
        cases.push_back({"offset past the end", b});
    }
    {
        SlideBytes b = good; // offset into the directory
        b[firstEntry + 32] = 40;
        b[firstEntry + 33] = b[firstEntry + 34] = b[firstEntry + 35] = 0;
        cases.push_back({"offset inside the directory", b});
    }
    {
        SlideBytes b = good; // a name filling all 32 bytes
        std::memset(b.data() + firstEntry, 'N', 32);
        cases.push_back({"name of 32 bytes", b});
    }
    {
        SlideBytes b(good.begin(), good.begin() + 32); // entries up to the last byte, no end
        for (int i = 0; i < 3; ++i) {
            b.insert(b.end(), 32, 'A');
            b[b.size() - 1] = 0;
            Offset(b, 0);
        }
        cases.push_back({"only entries", b});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSlideLibrary lib;
        ASSERT_TRUE(lib.AddSlide(L"KEEP", Slide(3)));
        EXPECT_FALSE(lib.Load(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(lib.GetCount(), 0);
        ASSERT_TRUE(lib.AddSlide(L"KEEP", Slide(3)));
        EXPECT_FALSE(lib.Load(Write("bad.slb", c.bytes).c_str()));
        EXPECT_EQ(lib.GetCount(), 0);
    }
    CSlideLibrary lib;
    EXPECT_FALSE(lib.Load((platform::UnmapPath(m_dir.string()) + L"\\missing.slb").c_str()));
}

TEST_F(SlideLibraryTest, NamesAreMeasuredInAnsiBytes) {
    struct Case {
        std::wstring name;
        bool accepted;
    };
    const Case cases[] = {
        {std::wstring(15, L'井'), true},  // 30 bytes
        {std::wstring(16, L'井'), false}, // 32 bytes
        {std::wstring(31, L'A'), true},
        {std::wstring(15, L'井') + L"A", true},  // 31 bytes
        {std::wstring(15, L'井') + L"AB", false}, // 32 bytes
        {L"", false},
        {L"\u0E01", false}, // not in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.name));
        CSlideLibrary lib;
        EXPECT_EQ(lib.AddSlide(c.name.c_str(), Slide(1)), c.accepted);
        EXPECT_EQ(lib.GetCount(), c.accepted ? 1 : 0);
        EXPECT_EQ(lib.Find(c.name.c_str()) != 0, c.accepted);
    }
}

TEST_F(SlideLibraryTest, AddsFromFilesReplacesRemovesAndSavesInTheHostLayout) {
    CSlideLibrary lib;
    const SlideBytes first = Slide(1), second = Slide(2), third = Slide(3);
    ASSERT_TRUE(lib.AddSlide(Write("VALVE.sld", first).c_str())); // under its title
    ASSERT_TRUE(lib.AddSlide(L"井盖", Write("x1.sld", second).c_str()));
    EXPECT_FALSE(lib.AddSlide(L"TEXT", Write("x2.txt", SlideBytes{'n', 'o'}).c_str()));
    EXPECT_FALSE(lib.AddSlide(L"GONE", (platform::UnmapPath(m_dir.string()) + L"\\gone.sld").c_str()));
    ASSERT_TRUE(lib.AddSlide(L"井盖", third)); // replaces
    ASSERT_EQ(lib.GetCount(), 2);
    EXPECT_EQ(lib.GetSlide(1), third);

    const std::wstring path = platform::UnmapPath((m_dir / "out.slb").string());
    ASSERT_TRUE(lib.Save(path.c_str()));
    EXPECT_EQ(Read(path), Library({{"VALVE", first}, {platform::WideToAnsi(L"井盖"), third}}));

    CSlideLibrary back;
    ASSERT_TRUE(back.Load(path.c_str()));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetSlide(0), first);
    EXPECT_NE(back.Find(L"VALVE"), 0);

    ASSERT_TRUE(back.Remove(back.Find(L"VALVE")));
    EXPECT_FALSE(back.Remove(0));
    EXPECT_EQ(back.Find(L"VALVE"), 0);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetName(0), L"井盖");

    // A save that cannot be made keeps the old file.
    EXPECT_FALSE(back.Save((platform::UnmapPath(m_dir.string()) + L"\\no\\such\\folder.slb").c_str()));
    EXPECT_EQ(Read(path), Library({{"VALVE", first}, {platform::WideToAnsi(L"井盖"), third}}));
}

} // namespace
} // namespace slidelibrarytest
