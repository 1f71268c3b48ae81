// Records of the suite's own classes that their class refuses to read (a
// newer version of the class wrote them) open as proxies holding the record
// unchanged, and are saved back as they were read.
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// The version the classes below write, and whether their DXF reading
// refuses what it reads; a test sets them to play the newer class.
Adesk::UInt32 gWriteVersion = 1;
// Only dxfInFields looks at this flag, and it refuses only when the version read is above 1 as
// well. DWG reading goes by the version alone.
bool gRefuseDxf = false;
} // namespace

// A versioned object: the class reads version 1 only.
class VersionedNote : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(VersionedNote);
    AcString text;
    double value = 0;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbObject::dwgOutFields(f);
        // The version comes before the data, so a reader can decide on it before it reads anything
        // else of this class.
        f->writeUInt32(gWriteVersion);
        f->writeString(text);
        f->writeDouble(value);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbObject::dwgInFields(f);
        Adesk::UInt32 version = 0;
        f->readUInt32(&version);
        // Version 2 is refused here with text and value still unread; version 1 goes on.
        if (version > 1) return Acad::eMakeMeProxy;
        f->readString(text);
        f->readDouble(&value);
        return f->filerStatus();
    }
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        AcDbObject::dxfOutFields(f);
        f->writeItem(100, L"VersionedNote");
        // DXF carries only the marker and the version. The text and the value are filed by
        // dwgOutFields alone.
        f->writeItem(90, static_cast<Adesk::Int32>(gWriteVersion));
        return f->filerStatus();
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
        AcDbObject::dxfInFields(f);
        // A missing marker is no error of its own here: the status of the filer is passed on.
        if (!f->atSubclassData(L"VersionedNote")) return f->filerStatus();
        resbuf rb{};
        // Runs through all remaining groups and keeps none of them; the version is looked at only
        // to refuse it.
        while (f->readResBuf(&rb) == Acad::eOk)
            if (rb.restype == 90 && (gRefuseDxf && rb.resval.rlong > 1)) return Acad::eMakeMeProxy;
        return f->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(VersionedNote, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VERSIONEDNOTE, "VersionTestApp")

// A versioned entity, refusing the same way.
class VersionedMark : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(VersionedMark);
    AcGePoint3d at;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbEntity::dwgOutFields(f);
        f->writeUInt32(gWriteVersion);
        f->writePoint3d(at);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbEntity::dwgInFields(f);
        Adesk::UInt32 version = 0;
        f->readUInt32(&version);
        // As in VersionedNote, the check comes before the point is read, so a refused record
        // leaves at as it was.
        if (version > 1) return Acad::eMakeMeProxy;
        f->readPoint3d(&at);
        return f->filerStatus();
    }
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        AcDbEntity::dxfOutFields(f);
        f->writeItem(100, L"VersionedMark");
        f->writeItem(90, static_cast<Adesk::Int32>(gWriteVersion));
        return f->filerStatus();
    }
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* f) override {
        AcDbEntity::dxfInFields(f);
        if (!f->atSubclassData(L"VersionedMark")) return f->filerStatus();
        resbuf rb{};
        while (f->readResBuf(&rb) == Acad::eOk)
            if (rb.restype == 90 && (gRefuseDxf && rb.resval.rlong > 1)) return Acad::eMakeMeProxy;
        return f->filerStatus();
    }
};
// The proxy flags of the entity allow every operation on its proxy, while VersionedNote above
// passes 0.
ACRX_DXF_DEFINE_MEMBERS(VersionedMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        AcDbProxyEntity::kAllAllowedBits, VERSIONEDMARK, "VersionTestApp")

namespace {

// Can be called for every Drawing: the static local is initialised once, so the classes are
// registered on the first call only.
void registerClasses() {
    static bool once = [] {
        AcDbDatabase warmUp(false, true);
        VersionedNote::rxInit();
        VersionedMark::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    (void)once;
}

std::string hexOf(AcDbObjectId id) {
    // A 64-bit handle has at most 16 hex digits, so 20 characters hold it with its terminator.
    char h[20];
    id.handle().getIntoAsciiBuffer(h, 20);
    return h;
}

// The text of one record of a saved drawing: from its type line to the next
// record.
std::string recordOf(const std::string& dxf, const char* type, AcDbObjectId id) {
    // The type line must be followed at once by the handle in group 5. Matching both picks out one
    // record even when several have the same type.
    const std::string head = std::string("  0\n") + type + "\n  5\n" + hexOf(id) + "\n";
    std::size_t at = dxf.find(head);
    // An empty result means the record is not there; callers have to check for it, since two
    // missing records would compare equal.
    if (at == std::string::npos) return {};
    // The search starts behind the head, so the record's own type line can't match. The leading
    // newline ties the match to a whole "  0" line, and that newline is left out of the result.
    std::size_t end = dxf.find("\n  0\n", at + head.size());
    return dxf.substr(at, end - at);
}

std::string dxfOf(AcDbDatabase* db) {
    std::string s;
    EXPECT_EQ(acdbDxfWriteString(db, s), Acad::eOk);
    return s;
}

// A drawing with a line and a VersionedMark in model space and a VersionedNote in the named
// objects dictionary. The ids are kept so that a test can find the same objects by handle in
// another database.
struct Drawing {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    AcDbObjectId line, mark, note;

    Drawing() {
        // The classes have to be registered before objects of them are added to a database.
        registerClasses();
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* l = new AcDbLine(AcGePoint3d(500000.0, 3000000.0, 0), AcGePoint3d(500120.5, 3000040.25, 0));
        // The database takes over the entity and fills in its id, so from here on the entity is
        // closed and never deleted. The same holds for the mark and the note below.
        EXPECT_EQ(ms->appendAcDbEntity(line, l), Acad::eOk);
        l->close();
        auto* m = new VersionedMark;
        m->at = AcGePoint3d(500010.125, 3000005.5, 0);
        EXPECT_EQ(ms->appendAcDbEntity(mark, m), Acad::eOk);
        m->close();
        ms->close();
        AcDbDictionary* nod = nullptr;
        EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        auto* n = new VersionedNote;
        n->text = L"断面 note";
        n->value = 2.5;
        // The entry makes the dictionary the owner of the note and gives the note its id.
        EXPECT_EQ(nod->setAt(L"ROAD_NOTE", n, note), Acad::eOk);
        n->close();
        nod->close();
    }
};

} // namespace

TEST(NewerRecords, OpenAsProxiesAndSaveBackUnchanged) {
    // The class refuses in its DWG reading (the usual case) or already in
    // its DXF reading.
    for (bool refuseInDxf : {false, true}) {
        SCOPED_TRACE(refuseInDxf ? "refused by dxfInFields" : "refused by dwgInFields");
        Drawing d;
        // The version is read at the moment of writing, so it needs to be 2 only while the
        // original text is made.
        gWriteVersion = 2; // written by the newer class
        const std::string original = dxfOf(d.db.get());
        // Back at 1 before the second save: had the class itself written the records again, they
        // would say 1 and differ from the original.
        gWriteVersion = 1;
        gRefuseDxf = refuseInDxf;
        // Built without the default contents, since the drawing being read brings its own.
        auto back = std::make_unique<AcDbDatabase>(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(back.get(), original.data(), original.size()), Acad::eOk);
        // The refusal is needed only during the read and must not reach the next round or another
        // test.
        gRefuseDxf = false;
        AcDbDatabase* db = back.get();

        // Object ids hold for one database only, so the objects are found again by their handles,
        // which the file keeps.
        AcDbObjectId mark = db->getObjectId(false, d.mark.handle());
        AcDbObjectId note = db->getObjectId(false, d.note.handle());
        AcDbProxyEntity* pe = nullptr;
        ASSERT_EQ(acdbOpenObject(pe, mark, AcDb::kForRead), Acad::eOk);
        // The proxy still answers with the names its class was registered under.
        EXPECT_STREQ(pe->originalDxfName(), L"VERSIONEDMARK");
        EXPECT_STREQ(pe->originalClassName(), L"VersionedMark");
        EXPECT_EQ(pe->ownerId(), db->modelSpaceId());
        pe->close();
        AcDbProxyObject* po = nullptr;
        ASSERT_EQ(acdbOpenObject(po, note, AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(po->originalDxfName(), L"VERSIONEDNOTE");
        po->close();
        AcDbDictionary* nod = nullptr;
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
        // The dictionary entry survives and leads to the proxy under the handle of the note.
        EXPECT_EQ(nod->getAt(L"ROAD_NOTE"), note);
        nod->close();
        // The other objects are read as usual.
        AcDbLine* l = nullptr;
        ASSERT_EQ(acdbOpenObject(l, db->getObjectId(false, d.line.handle()), AcDb::kForRead), Acad::eOk);
        // The fractions .5 and .25 are exact in binary, so the points can be compared without a
        // tolerance.
        EXPECT_EQ(l->endPoint(), AcGePoint3d(500120.5, 3000040.25, 0));
        l->close();

        // Saved again, each record is the very text that was read.
        const std::string saved = dxfOf(db);
        // The ids come from the first drawing and serve both texts, as the handles are the same in
        // each.
        for (auto [type, id] : {std::pair{"VERSIONEDMARK", d.mark}, std::pair{"VERSIONEDNOTE", d.note}}) {
            SCOPED_TRACE(type);
            std::string before = recordOf(original, type, id);
            // Without this check a record missing from both texts would pass as equal.
            ASSERT_FALSE(before.empty());
            EXPECT_EQ(recordOf(saved, type, id), before);
        }
        // The line is written by its own class and not by a proxy, and it too has to come out
        // unchanged.
        EXPECT_EQ(recordOf(saved, "LINE", d.line), recordOf(original, "LINE", d.line));
    }
}
