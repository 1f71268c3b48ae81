// Raster image definitions: picture sizes from file headers, loading, the
// image dictionary and the default orientation an image takes from its
// definition.
#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dbimage.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void put32be(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
void put32le(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

Bytes png(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    b.resize(33, 0);
    put32be(b, 16, w);
    put32be(b, 20, h);
    return b;
}
Bytes bmp(std::uint32_t header, std::int32_t w, std::int32_t h) {
    Bytes b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32le(b, 14, header);
    if (header == 12) {
        b[18] = static_cast<unsigned char>(w);
        b[19] = static_cast<unsigned char>(w >> 8);
        b[20] = static_cast<unsigned char>(h);
        b[21] = static_cast<unsigned char>(h >> 8);
    } else {
        put32le(b, 18, static_cast<std::uint32_t>(w));
        put32le(b, 22, static_cast<std::uint32_t>(h));
    }
    return b;
}
// A JPEG: start of image, an APP0 segment, then a frame header of the given
// marker (height before width).
Bytes jpeg(unsigned char frameMarker, unsigned w, unsigned h) {
    Bytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    Bytes frame = {0xFF,
                   frameMarker,
                   0x00,
                   0x11,
                   8,
                   static_cast<unsigned char>(h >> 8),
                   static_cast<unsigned char>(h),
                   static_cast<unsigned char>(w >> 8),
                   static_cast<unsigned char>(w),
                   3};
    b.insert(b.end(), frame.begin(), frame.end());
    b.resize(b.size() + 9, 0);
    return b;
}

TEST(RasterImageDef, PictureSizesFromHeaders) {
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0xC8, 0x00, 0, 0, 0};
    Bytes cutPng = png(2, 1);
    cutPng.resize(20);
    Bytes runaway = jpeg(0xC0, 5, 5);
    runaway[4] = 0xFF; // the APP0 segment claims more bytes than there are
    Bytes huffmanOnly = jpeg(0xC4, 5, 5);
    struct Case {
        const char* name;
        Bytes bytes;
        bool ok;
        int w, h;
    } cases[] = {
        {"png", png(2, 1), true, 2, 1},
        {"bmp", bmp(40, 3, 5), true, 3, 5},
        {"bmp stored top-down", bmp(40, 3, -5), true, 3, 5},
        {"bmp with the old core header", bmp(12, 640, 480), true, 640, 480},
        {"gif", gif, true, 300, 200},
        {"baseline jpeg after an APP0 segment", jpeg(0xC0, 1024, 768), true, 1024, 768},
        {"progressive jpeg", jpeg(0xC2, 7, 9), true, 7, 9},
        {"png cut inside its header", cutPng, false, 0, 0},
        {"png of zero width", png(0, 4), false, 0, 0},
        {"png wider than any picture", png(0x80000000u, 4), false, 0, 0},
        {"bmp of an unknown header size", bmp(20, 3, 5), false, 0, 0},
        {"jpeg whose segment runs past the end", runaway, false, 0, 0},
        {"jpeg without a frame header", huffmanOnly, false, 0, 0},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = -1, h = -1;
        EXPECT_EQ(acdbimage::PixelSize(c.bytes.data(), c.bytes.size(), w, h), c.ok);
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("dbimage" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::wstring write(const char* name, const Bytes& bytes) {
        const std::filesystem::path p = dir / name;
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p.wstring();
    }
    std::filesystem::path dir;
};

TEST_F(ImageFiles, LoadReadsTheSizeAndAFailedLoadKeepsTheLastOne) {
    AcDbRasterImageDef def;
    EXPECT_EQ(def.load(), Acad::eFileNotFound) << "no source file set";
    ASSERT_EQ(def.setSourceFileName(write("a.png", png(2, 1)).c_str()), Acad::eOk);
    ASSERT_EQ(def.load(), Acad::eOk);
    EXPECT_TRUE(def.isLoaded());
    EXPECT_EQ(def.size().x, 2);
    EXPECT_EQ(def.size().y, 1);

    def.setSourceFileName(write("notes.png", Bytes{'n', 'o', 't', 'e', 's'}).c_str());
    EXPECT_EQ(def.load(), Acad::eInvalidInput);
    EXPECT_FALSE(def.isLoaded());
    EXPECT_EQ(def.size().x, 2) << "the size read last stays";
    def.setSourceFileName((dir / "missing.png").wstring().c_str());
    EXPECT_EQ(def.load(), Acad::eFileNotFound);
}

TEST_F(ImageFiles, TheImageDictionaryIsMadeOnceAndAnImageTakesItsDefinitionsSize) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    EXPECT_TRUE(AcDbRasterImageDef::imageDictionary(db.get()).isNull());
    AcDbObjectId dictId, again;
    ASSERT_EQ(AcDbRasterImageDef::createImageDictionary(db.get(), dictId), Acad::eOk);
    ASSERT_EQ(AcDbRasterImageDef::createImageDictionary(db.get(), again), Acad::eOk);
    EXPECT_EQ(dictId, again);
    EXPECT_EQ(AcDbRasterImageDef::imageDictionary(db.get()), dictId);
    AcDbObjectId nil;
    EXPECT_EQ(AcDbRasterImageDef::createImageDictionary(nullptr, nil), Acad::eNoDatabase);

    auto addDef = [&](const wchar_t* key, const std::wstring& path, bool load) {
        auto* def = new AcDbRasterImageDef;
        def->setSourceFileName(path.c_str());
        if (load) {
            EXPECT_EQ(def->load(), Acad::eOk);
        }
        AcDbDictionary* dict = nullptr;
        EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt(key, def, id), Acad::eOk);
        dict->close();
        def->close();
        return id;
    };
    const std::wstring path = write("b.bmp", bmp(40, 2, 1));
    const AcDbObjectId loaded = addDef(L"b_bmp", path, true);
    const AcDbObjectId unloaded = addDef(L"c_bmp", path, false);

    const AcGePoint3d site(500000.0, 3000000.0, 0);
    AcDbRasterImage image;
    image.setOrientation(site, AcGeVector3d(7, 0, 0), AcGeVector3d(0, 9, 0));
    ASSERT_EQ(image.setImageDefId(unloaded), Acad::eOk);
    AcGePoint3d origin;
    AcGeVector3d u, v;
    image.getOrientation(origin, u, v);
    EXPECT_EQ(u, AcGeVector3d(7, 0, 0)) << "a definition not loaded leaves the orientation";

    ASSERT_EQ(image.setImageDefId(loaded), Acad::eOk);
    image.getOrientation(origin, u, v);
    EXPECT_EQ(origin, site);
    EXPECT_EQ(u, AcGeVector3d(2, 0, 0));
    EXPECT_EQ(v, AcGeVector3d(0, 1, 0));
    EXPECT_EQ(image.imageSize(), AcGePoint2d(2, 1));
    EXPECT_EQ(image.imageDefId(), loaded);
}

} // namespace
