// Raster image definitions, their reactors and the image dictionary.
#include "db/dbimage.h"

#include "base/pathmap.h"
#include "db/dbdict.h"
#include "db/dbfiler.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <vector>

ACRX_DXF_DEFINE_MEMBERS(AcDbRasterImageDef, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        IMAGEDEF, "ISM")
ACRX_DXF_DEFINE_MEMBERS(AcDbRasterImageDefReactor, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        IMAGEDEF_REACTOR, "ISM")

void acdbRegisterRasterImageDefClasses() {
    AcDbRasterImageDef::rxInit();
    AcDbRasterImageDefReactor::rxInit();
}

namespace {
constexpr const wchar_t* kImageDict = L"ACAD_IMAGE_DICT";
// A header never needs more than this many bytes before a JPEG frame marker
// shows up in ordinary files; larger leading segments are skipped by length.
constexpr std::size_t kHeaderBytes = 1 << 16;
constexpr int kMaxPixels = 1 << 30;

std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
unsigned be16(const unsigned char* p) {
    return (unsigned(p[0]) << 8) | p[1];
}
unsigned le16(const unsigned char* p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}
bool take(std::int64_t w, std::int64_t h, int& width, int& height) {
    if (w <= 0 || h <= 0 || w > kMaxPixels || h > kMaxPixels) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
bool jpegSize(const unsigned char* d, std::size_t n, int& width, int& height) {
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return false;
        const unsigned marker = d[i + 1];
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;
            continue;
        }
        const unsigned length = be16(d + i + 2);
        if (length < 2) return false;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7 || i + 9 > n) return false;
            return take(be16(d + i + 7), be16(d + i + 5), width, height);
        }
        if (marker == 0xD9 || marker == 0xDA) return false;
        i += 2 + length;
    }
    return false;
}
} // namespace

namespace acdbimage {
bool PixelSize(const unsigned char* d, std::size_t n, int& width, int& height) {
    if (d == nullptr) return false;
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 24 && std::equal(png, png + 8, d) && std::equal(d + 12, d + 16, "IHDR"))
        return take(be32(d + 16), be32(d + 20), width, height);
    if (n >= 26 && d[0] == 'B' && d[1] == 'M') {
        const std::uint32_t header = le32(d + 14);
        if (header == 12) return take(le16(d + 18), le16(d + 20), width, height);
        if (header < 40) return false;
        const auto w = static_cast<std::int32_t>(le32(d + 18));
        const auto h = static_cast<std::int32_t>(le32(d + 22));
        // A negative height is a top-down picture of that many rows.
        return take(w, h < 0 ? -static_cast<std::int64_t>(h) : h, width, height);
    }
    if (n >= 10 && d[0] == 'G' && d[1] == 'I' && d[2] == 'F' && d[3] == '8')
        return take(le16(d + 6), le16(d + 8), width, height);
    if (n >= 4 && d[0] == 0xFF && d[1] == 0xD8) return jpegSize(d, n, width, height);
    return false;
}
} // namespace acdbimage

// ---------------------------------------------------------------------------
// The definition

AcDbRasterImageDef::AcDbRasterImageDef() = default;

Acad::ErrorStatus AcDbRasterImageDef::setSourceFileName(const wchar_t* path) {
    if (path == nullptr) return Acad::eInvalidInput;
    assertWriteEnabled();
    mSource = path;
    mLoaded = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImageDef::load() {
    if (mSource.empty()) return Acad::eFileNotFound;
    std::ifstream in(platform::MapPath(mSource), std::ios::binary);
    if (!in) return Acad::eFileNotFound;
    std::vector<unsigned char> head(kHeaderBytes);
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    int w = 0, h = 0;
    if (!acdbimage::PixelSize(head.data(), head.size(), w, h)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mSize = AcGeVector2d(w, h);
    mLoaded = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImageDef::unload() {
    assertWriteEnabled();
    mLoaded = false;
    return Acad::eOk;
}

AcDbObjectId AcDbRasterImageDef::imageDictionary(AcDbDatabase* db) {
    if (db == nullptr) return AcDbObjectId::kNull;
    AcDbDictionary* nod = nullptr;
    if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
    AcDbObjectId id;
    if (nod->getAt(kImageDict, id) != Acad::eOk) id = AcDbObjectId::kNull;
    nod->close();
    return id;
}

Acad::ErrorStatus AcDbRasterImageDef::createImageDictionary(AcDbDatabase* db, AcDbObjectId& dictId) {
    if (db == nullptr) return Acad::eNoDatabase;
    dictId = imageDictionary(db);
    if (!dictId.isNull()) return Acad::eOk;
    AcDbDictionary* nod = nullptr;
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    auto* dict = new AcDbDictionary;
    es = nod->setAt(kImageDict, dict, dictId);
    nod->close();
    if (es != Acad::eOk) {
        delete dict;
        dictId = AcDbObjectId::kNull;
        return es;
    }
    dict->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRasterImageDef::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeString(mSource.c_str());
    f->writeVector2d(mSize);
    f->writeVector2d(mPixel);
    f->writeBool(mLoaded);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbRasterImageDef::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    AcString source;
    f->readString(source);
    mSource = source.GetString();
    f->readVector2d(&mSize);
    f->readVector2d(&mPixel);
    f->readBool(&mLoaded);
    return f->filerStatus();
}

// DXF: class version 90, file name 1, size in pixels 10, the size of one
// pixel 11, loaded 280, resolution units 281 (0: none).
Acad::ErrorStatus AcDbRasterImageDef::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbRasterImageDef");
    f->writeInt32(90, 0);
    f->writeItem(1, mSource.c_str());
    f->writeItem(10, AcGePoint2d(mSize.x, mSize.y));
    f->writeItem(11, AcGePoint2d(mPixel.x, mPixel.y));
    f->writeInt16(280, static_cast<Adesk::Int16>(mLoaded ? 1 : 0));
    f->writeInt16(281, 0);
    return f->filerStatus();
}

Acad::ErrorStatus AcDbRasterImageDef::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbRasterImageDef")) return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 90:
        case 281:
            continue;
        case 1:
            mSource = rb.resval.rstring != nullptr ? rb.resval.rstring : L"";
            continue;
        case 10:
            if (rb.resval.rpoint[0] >= 0 && rb.resval.rpoint[1] >= 0)
                mSize = AcGeVector2d(rb.resval.rpoint[0], rb.resval.rpoint[1]);
            continue;
        case 11:
            if (rb.resval.rpoint[0] > 0 && rb.resval.rpoint[1] > 0)
                mPixel = AcGeVector2d(rb.resval.rpoint[0], rb.resval.rpoint[1]);
            continue;
        case 280:
            mLoaded = rb.resval.rint != 0;
            continue;
        default:
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// The reactor

namespace {
std::atomic<bool> g_reactorsEnabled{true};
}

AcDbRasterImageDefReactor::AcDbRasterImageDefReactor() = default;
void AcDbRasterImageDefReactor::setEnable(bool enable) {
    g_reactorsEnabled = enable;
}
bool AcDbRasterImageDefReactor::isEnabled() {
    return g_reactorsEnabled;
}

Acad::ErrorStatus AcDbRasterImageDefReactor::dwgOutFields(AcDbDwgFiler* f) const {
    return AcDbObject::dwgOutFields(f);
}
Acad::ErrorStatus AcDbRasterImageDefReactor::dwgInFields(AcDbDwgFiler* f) {
    return AcDbObject::dwgInFields(f);
}
// DXF: class version 90 (2); the image is the owner (330).
Acad::ErrorStatus AcDbRasterImageDefReactor::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbRasterImageDefReactor");
    f->writeInt32(90, 2);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbRasterImageDefReactor::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbRasterImageDefReactor")) return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 90) continue;
        f->pushBackItem();
        break;
    }
    return f->filerStatus();
}
