/*
 * Files entities, table records and an Xrecord out through in-memory DWG and DXF filers, reads
 * them back and compares. The DWG comparisons go through roundTrip, which creates the second
 * object from the first one's class descriptor and so needs the classes registered beforehand.
 * RoadMarker shows the order of base part, version and own fields that a writer and a reader must
 * share. Other tests hand the filers short, oversized or patched records and check the status that
 * comes back, finding the bytes to patch by measuring or comparing records.
 */
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A custom entity that files a class version first, as the suite's classes
// do, and refuses newer versions.
class RoadMarker : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(RoadMarker);
    static constexpr Adesk::UInt32 kVersion = 2;
    AcGePoint3d position;
    double station = 0;
    AcDbHardPointerId alignment;
    // Base part first, then the version, then the fields, in the order dwgInFields reads them. A
    // change to one must be made to the other, with kVersion raised so that readers of the old
    // layout refuse the record.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        assertReadEnabled();
        AcDbEntity::dwgOutFields(f);
        f->writeUInt32(kVersion);
        f->writePoint3d(position);
        f->writeDouble(station);
        f->writeHardPointerId(alignment);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        assertWriteEnabled();
        AcDbEntity::dwgInFields(f);
        Adesk::UInt32 version = 0;
        f->readUInt32(&version);
        // Returning before the fields are read leaves them as they were, and the status tells the
        // caller to keep the record as a proxy.
        if (version > kVersion) return Acad::eMakeMeProxy;
        f->readPoint3d(&position);
        f->readDouble(&station);
        f->readHardPointerId(&alignment);
        return f->filerStatus();
    }
};

ACRX_DXF_DEFINE_MEMBERS(RoadMarker, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        AcDbProxyEntity::kAllAllowedBits, ROADMARKER, "RoadTest|Product Desc: test marker")

namespace {

struct Filing : ::testing::Test {
    // Built with the default contents, because the tests use its model space, layer zero, text
    // style and linetype.
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    // Runs once, before the first test. The class tree has to be rebuilt after rxInit adds a
    // class, before isA or cast is asked about it.
    static void SetUpTestSuite() {
        RoadMarker::rxInit();
        acrxBuildClassHierarchy();
    }
    // Files an entity out and into a fresh object of the same class.
    template <class T> std::unique_ptr<T> roundTrip(const T& src, AcDb::FilerType type) {
        AcDbMemoryDwgFiler out(db.get(), type);
        EXPECT_EQ(src.dwgOut(&out), Acad::eOk);
        auto copy = std::unique_ptr<T>(T::cast(src.isA()->create()));
        AcDbMemoryDwgFiler in(db.get(), type);
        in.setBuffer(out.buffer(), out.size());
        EXPECT_EQ(copy->dwgIn(&in), Acad::eOk);
        EXPECT_EQ(in.tell(), static_cast<Adesk::Int64>(out.size())); // everything read back
        return copy;
    }
};

TEST_F(Filing, EntitiesSurviveTheDwgFiler) {
    for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kFileFiler, AcDb::kUndoFiler}) {
        AcDbPolyline pl;
        pl.addVertexAt(0, AcGePoint2d(1, 2), 0.5, 0.1, 0.2);
        pl.addVertexAt(1, AcGePoint2d(3, 4));
        pl.setClosed(true);
        pl.setElevation(3);
        pl.setLayer(db->layerZero());
        pl.setColorIndex(5);
        auto p2 = roundTrip(pl, type);
        EXPECT_EQ(p2->numVerts(), 2u);
        double b, s, e;
        p2->getBulgeAt(0, b);
        p2->getWidthsAt(0, s, e);
        EXPECT_EQ(b, 0.5);
        EXPECT_EQ(e, 0.2);
        EXPECT_TRUE(p2->isClosed());
        EXPECT_EQ(p2->elevation(), 3);
        EXPECT_EQ(p2->colorIndex(), 5);
        EXPECT_EQ(p2->layerId(), db->layerZero());

        AcDbText text(AcGePoint3d(1, 1, 0), L"K0+100 %%d", db->textstyle(), 2.5, 0.3);
        text.setHorizontalMode(AcDb::kTextMid);
        auto t2 = roundTrip(text, type);
        EXPECT_STREQ(t2->textStringConst(), L"K0+100 %%d");
        EXPECT_EQ(t2->horizontalMode(), AcDb::kTextMid);
        EXPECT_EQ(t2->textStyle(), db->textstyle());

        AcDbMText mt;
        mt.setContents(L"{\\fSimSun|b0|i0|c134|p2;路面}\\P\\H0.7x;\\S1^2;");
        auto m2 = roundTrip(mt, type);
        EXPECT_STREQ(m2->contentsConst(), mt.contentsConst());

        AcDbArc arc(AcGePoint3d(1, 2, 3), 4, 0.5, 2.5);
        auto a2 = roundTrip(arc, type);
        EXPECT_EQ(a2->radius(), 4);
        EXPECT_EQ(a2->endAngle(), 2.5);
    }
}

TEST_F(Filing, CustomClassesFileAVersionAndRefuseNewerOnes) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* marker = new RoadMarker;
    marker->position.set(5, 6, 0);
    marker->station = 120.5;
    marker->alignment = db->layerZero();
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, marker), Acad::eOk);
    ms->close();

    // The marker is still open from appendAcDbEntity. It must be filed before it is closed,
    // because dwgOutFields asserts that it may be read.
    auto copy = roundTrip(*marker, AcDb::kFileFiler);
    EXPECT_EQ(copy->station, 120.5);
    EXPECT_EQ(copy->alignment, db->layerZero()); // the handle resolved in the database
    AcDbMemoryDwgFiler out(db.get(), AcDb::kFileFiler);
    marker->dwgOut(&out);
    marker->close();
    EXPECT_STREQ(RoadMarker::desc()->dxfName(), L"ROADMARKER");

    // Patch the version to a newer one: the reader must refuse it.
    std::vector<unsigned char> bytes(out.buffer(), out.buffer() + out.size());
    AcDbMemoryDwgFiler probe(db.get(), AcDb::kFileFiler);
    RoadMarker scratch;
    // Measures where the version sits. The qualified call writes just the AcDbEntity part, so
    // probe.size() is the offset of the four version bytes, provided that part is as long for
    // scratch as for marker.
    static_cast<AcDbEntity&>(scratch).AcDbEntity::dwgOutFields(&probe);
    Adesk::UInt32 newer = RoadMarker::kVersion + 1;
    std::memcpy(bytes.data() + probe.size(), &newer, sizeof newer);
    AcDbMemoryDwgFiler in(db.get(), AcDb::kFileFiler);
    in.setBuffer(bytes.data(), bytes.size());
    RoadMarker target;
    EXPECT_EQ(target.dwgIn(&in), Acad::eMakeMeProxy);
    EXPECT_EQ(static_cast<int>(Acad::eMakeMeProxy), 301);
}

TEST_F(Filing, TruncatedAndHostileBuffersFailCleanly) {
    AcDbPolyline pl;
    for (unsigned i = 0; i < 4; ++i)
        pl.addVertexAt(i, AcGePoint2d(i, i * i));
    AcDbMemoryDwgFiler out(db.get(), AcDb::kFileFiler);
    pl.dwgOut(&out);
    // Nothing at all, a third of the record, and all but its last byte: the last catches a reader
    // that does not check its final field.
    for (std::size_t cut : {std::size_t(0), out.size() / 3, out.size() - 1}) {
        AcDbMemoryDwgFiler in(db.get(), AcDb::kFileFiler);
        in.setBuffer(out.buffer(), cut);
        AcDbPolyline back;
        EXPECT_NE(back.dwgIn(&in), Acad::eOk) << cut;
    }
    // A string whose length claims more than the buffer holds.
    AcDbMemoryDwgFiler hostile(db.get(), AcDb::kFileFiler);
    // A string record begins with its count of units. Nothing follows this one, so the count alone
    // must not decide how much is read or allocated.
    hostile.writeUInt32(0x7FFFFFFF);
    hostile.seek(0, 0);
    wchar_t* s = nullptr;
    EXPECT_EQ(hostile.readString(&s), Acad::eEndOfFile);
    EXPECT_EQ(s, nullptr);
}

// Damaged DWG records, one row each: the filer answers a status and never
// reads, writes or allocates past what the record holds.
TEST_F(Filing, DamagedDwgRecordsFailCleanly) {
    struct Case {
        const char* name;
        std::function<Acad::ErrorStatus(AcDbMemoryDwgFiler&)> act;
        Acad::ErrorStatus expect;
    } cases[] = {
        {"string count of units the bytes cannot hold",
         [](AcDbMemoryDwgFiler& f) {
             f.writeUInt32(8); // eight units need 32 bytes; 8 follow
             f.writeUInt64(0);
             f.seek(0, 0);
             wchar_t* s = nullptr;
             Acad::ErrorStatus es = f.readString(&s);
             EXPECT_EQ(s, nullptr);
             return es;
         },
         Acad::eEndOfFile},
        {"read count that wraps the position",
         [](AcDbMemoryDwgFiler& f) {
             f.writeUInt64(1);
             // From position 4, a count of SIZE_MAX - 2 ends at 4 + SIZE_MAX - 2, which wraps
             // round to 1. A test of position plus count against the 8 bytes present would pass,
             // so the count has to be compared with what is left, here 4.
             f.seek(4, 0);
             char buf[8] = {};
             return f.readBytes(buf, SIZE_MAX - 2);
         },
         Acad::eEndOfFile},
        {"write count that wraps the position",
         [](AcDbMemoryDwgFiler& f) {
             f.writeUInt64(1);
             f.seek(4, 0);
             const char buf[8] = {};
             Acad::ErrorStatus es = f.writeBytes(buf, SIZE_MAX - 2);
             EXPECT_EQ(f.size(), 8u);
             return es;
         },
         Acad::eOutOfMemory},
        {"address read by a file filer",
         [](AcDbMemoryDwgFiler& f) {
             std::uint64_t bits = 0x5A5A5A5A5A5A5A5Aull;
             f.writeBytes(&bits, sizeof bits);
             f.seek(0, 0);
             // p starts out non-null, so a null can come only from the call. An address out of a
             // file means nothing in this process, so it is dropped without an error.
             void* p = &bits;
             Acad::ErrorStatus es = f.readAddress(&p);
             EXPECT_EQ(p, nullptr);
             return es;
         },
         Acad::eOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbMemoryDwgFiler f(db.get(), AcDb::kFileFiler);
        EXPECT_EQ(c.act(f), c.expect);
    }
    // Addresses stay what they were in the filers of one process.
    AcDbMemoryDwgFiler copy(db.get(), AcDb::kCopyFiler);
    int here = 0;
    copy.writeAddress(&here);
    copy.seek(0, 0);
    void* back = nullptr;
    EXPECT_EQ(copy.readAddress(&back), Acad::eOk);
    EXPECT_EQ(back, &here);
    AcDbMemoryDwgFiler file(db.get(), AcDb::kFileFiler);
    file.writeAddress(&here);
    EXPECT_EQ(std::memcmp(file.buffer(), "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST_F(Filing, DxfFilingWritesTaggedItemsAndReadsThemBack) {
    // Extended data are filed under an application name, which has to be registered in db before
    // setXData accepts it.
    ASSERT_TRUE(acdbRegApp(L"ROAD", db.get()));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0), 1);
    pl->addVertexAt(1, AcGePoint2d(10, 0));
    pl->setColorIndex(2);
    AcDbObjectId id;
    ms->appendAcDbEntity(id, pl);
    ms->close();
    resbuf* xd = acutBuildList(1001, L"ROAD", 1040, 7.25, 0);
    ASSERT_EQ(pl->setXData(xd), Acad::eOk);
    acutRelRb(xd);

    AcDbResBufDxfFiler out(db.get());
    ASSERT_EQ(pl->dxfOut(&out), Acad::eOk);
    pl->close();
    std::vector<int> codes;
    for (const resbuf* rb = out.items(); rb; rb = rb->rbnext)
        codes.push_back(rb->restype);
    // The order counts as well as the codes. Group 42 follows the first vertex with its bulge of 1
    // and is left out after the second, whose bulge is zero. The extended data come last.
    std::vector<int> want = {5, 330, 100, 8, 62, 100, 90, 70, 43, 10, 42, 10, 1001, 1040};
    EXPECT_EQ(codes, want);

    AcDbPolyline back;
    AcDbResBufDxfFiler in(db.get());
    in.setItems(out.items());
    ASSERT_EQ(back.dxfIn(&in), Acad::eOk);
    EXPECT_TRUE(in.atEOF());
    EXPECT_EQ(back.numVerts(), 2u);
    double b;
    back.getBulgeAt(0, b);
    EXPECT_EQ(b, 1.0);
    EXPECT_EQ(back.colorIndex(), 2);
    EXPECT_EQ(back.layerId(), db->layerZero());
    EXPECT_EQ(back.ownerId(), db->modelSpaceId());
    resbuf* got = back.xData(L"ROAD");
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->rbnext->resval.rreal, 7.25);
    acutRelRb(got);
}

TEST_F(Filing, DxfRoundTripOfTablesAndObjects) {
    struct Case {
        AcDbObject* (*make)(AcDbDatabase*);
    };
    auto checkSame = [&](AcDbObject* src) {
        AcDbResBufDxfFiler out(db.get());
        ASSERT_EQ(src->dxfOut(&out), Acad::eOk);
        std::unique_ptr<AcDbObject> back(AcDbObject::cast(src->isA()->create()));
        AcDbResBufDxfFiler in(db.get());
        in.setItems(out.items());
        ASSERT_EQ(back->dxfIn(&in), Acad::eOk);
        EXPECT_TRUE(in.atEOF()) << src->isA()->dxfName();
        // Filing the copy gives the same items again.
        AcDbResBufDxfFiler again(db.get());
        back->dxfOut(&again);
        const resbuf *a = out.items(), *b = again.items();
        // Walks both chains in step and stops at the end of the shorter; the check after the loop
        // then fails if the other still has items.
        for (; a && b; a = a->rbnext, b = b->rbnext)
            EXPECT_EQ(a->restype, b->restype) << src->isA()->dxfName();
        EXPECT_EQ(a == nullptr, b == nullptr) << src->isA()->dxfName();
    };
    AcDbLayerTableRecord layer;
    layer.setName(L"Kerb");
    layer.setIsOff(true);
    layer.setLinetypeObjectId(db->continuousLinetype());
    checkSame(&layer);
    AcDbTextStyleTableRecord style;
    style.setName(L"HZ");
    style.setFont(L"宋体", false, false, 134, 2);
    checkSame(&style);
    AcDbLinetypeTableRecord lt;
    lt.setName(L"DASH2");
    lt.setNumDashes(2);
    lt.setDashLengthAt(0, 5);
    lt.setDashLengthAt(1, -2);
    checkSame(&lt);
    AcDbDimStyleTableRecord dim;
    dim.setName(L"ROAD");
    dim.setDimtxt(3.5);
    checkSame(&dim);
    AcDbXrecord xr;
    resbuf* chain = acutBuildList(1, L"a", 40, 1.5, 0);
    xr.setFromRbChain(*chain);
    acutRelRb(chain);
    checkSame(&xr);
    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    line.setDatabaseDefaults(db.get());
    checkSame(&line);
    AcDbCircle circle(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 1, 1), 3);
    circle.setDatabaseDefaults(db.get());
    checkSame(&circle);
    AcDbMText mt;
    mt.setDatabaseDefaults(db.get());
    // A single DXF group of MText carries up to 250 characters, so 600 have to be split on the way
    // out and joined on the way in.
    mt.setContents(std::wstring(600, L'x').c_str());
    checkSame(&mt);
    AcDbText text(AcGePoint3d(0, 0, 0), L"abc", db->textstyle(), 2);
    text.setDatabaseDefaults(db.get());
    text.setVerticalMode(AcDb::kTextTop);
    checkSame(&text);
}

} // namespace

// An entity record whose visibility or lineweight no entity can have is
// refused with a filer error instead of being taken into the entity.
namespace entityrecord {

// Only the part common to entities is filed, through the qualified call, so the geometry of the
// line does not get into the bytes.
std::string Record(const AcDbLine& line) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    line.AcDbEntity::dwgOutFields(&filer);
    return std::string(reinterpret_cast<const char*>(filer.buffer()), filer.size());
}

// The offset of the first byte where the two records differ.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
    // For equal records this ends at their length, and when one is the start of the other, at the
    // shorter length. "ab1c" and "ab2c" give 2.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

TEST(EntityRecord, AnImpossibleVisibilityOrLineweightIsRefused) {
    AcDbLine shown(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcDbLine hidden(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    hidden.setVisibility(AcDb::kInvisible);
    const std::string base = Record(shown);
    // shown and hidden differ in one property, so the first differing byte is where the visibility
    // is filed, with no need to know the layout.
    const std::size_t visibility = FirstDifference(base, Record(hidden));
    // Equal records would give base.size(), meaning that the property was not filed, and the patch
    // below would run past the end.
    ASSERT_LT(visibility, base.size());
    AcDbLine heavy(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    heavy.setLineWeight(AcDb::kLnWt211);
    // The offset is the start of the two-byte value only because the two lineweights differ in the
    // first byte filed.
    const std::size_t weight = FirstDifference(base, Record(heavy));
    ASSERT_LT(weight, base.size());
    // Each row changes one value in a good record. 1 is kInvisible and -3 is the lineweight that
    // stands for the default, so both are taken; 255 and 1000 match no member of their enums.
    const struct {
        const char* what;
        std::size_t at;
        Adesk::Int16 value;
        bool read;
    } rows[] = {{"visibility 255", visibility, 255, false},
                {"visibility 1", visibility, 1, true},
                {"lineweight 1000", weight, 1000, false},
                {"lineweight -3", weight, -3, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string bytes = base;
        // Two bytes are replaced and the length stays the same, so a refusal can only be due to
        // the value.
        std::memcpy(&bytes[row.at], &row.value, 2);
        AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
        filer.setBuffer(bytes.data(), bytes.size());
        AcDbLine read;
        // The base class reader is called directly, to match what Record wrote; the line's own
        // reader would look for geometry after it.
        EXPECT_EQ(read.AcDbEntity::dwgInFields(&filer) == Acad::eOk, row.read);
    }
}

} // namespace entityrecord
