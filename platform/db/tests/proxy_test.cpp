// Proxies: objects and entities of unknown classes keep their file data,
// answer what their class was, and allow what their proxy flags allow.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string dxfOf(AcDbDatabase* db) {
    std::string s;
    EXPECT_EQ(acdbDxfWriteString(db, s), Acad::eOk);
    return s;
}

std::unique_ptr<AcDbDatabase> readBack(const std::string& text) {
    // The first argument is false: the database starts without the default contents, which the
    // file brings itself.
    auto db = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    return db;
}

std::string hexOf(AcDbObjectId id) {
    // A handle is 64 bits, at most 16 hex digits and the end mark, so 20 characters are enough.
    char h[20];
    id.handle().getIntoAsciiBuffer(h, 20);
    return h;
}

// A drawing with a line (handle L), then entities of unknown kinds: one with
// a class record of the given proxy flags that names the line in its data
// (its entity part under the marker given), one of a kind without a class
// record; and an unknown object.
std::string drawingWith(int entityFlags, int objectFlags, std::string& lineHandle,
                        const std::string& entityMarker = "AcDbEntity") {
    // A real database writes the frame of the file, and the unknown records are spliced into its
    // text, since no class here could write them. They carry the fixed handles F001 (entity), F002
    // (object) and F003 (the kind without a class record), by which the tests find them again.
    AcDbDatabase db(true, true);
    AcDbObjectId line;
    {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* l = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
        EXPECT_EQ(ms->appendAcDbEntity(line, l), Acad::eOk);
        l->close();
        ms->close();
    }
    std::string text = dxfOf(&db);
    // Each spliced record names its owner in group 330, so the handles of model space and of the
    // named objects dictionary are needed as text.
    const std::string ms = hexOf(db.modelSpaceId()), nod = hexOf(db.namedObjectsDictionaryId());
    const std::string ents = "  0\nROADTHING\n  5\nF001\n330\n" + ms + "\n100\n" + entityMarker +
                             "\n  8\n0\n 62\n1\n100\nRoadThing\n 40\n2.5\n340\n" + hexOf(line) +
                             "\n  0\nLEADER\n  5\nF003\n330\n" + ms +
                             "\n100\nAcDbEntity\n  8\n0\n100\nAcDbLeader\n 71\n1\n 76\n2\n"
                             " 10\n0\n 20\n0\n 30\n0\n 10\n1\n 20\n1\n 30\n0\n";
    const std::string obj = "  0\nROADDATA\n  5\nF002\n330\n" + nod + "\n100\nRoadData\n 90\n7\n";
    // Group 90 carries the proxy flags under test; 281 is 1 for the entity class and 0 for the
    // object class.
    const std::string cls = "  0\nCLASS\n  1\nROADTHING\n  2\nRoadThing\n  3\nRoadApp\n 90\n" +
                            std::to_string(entityFlags) + "\n 91\n1\n280\n0\n281\n1\n" +
                            "  0\nCLASS\n  1\nROADDATA\n  2\nRoadData\n  3\nRoadApp\n 90\n" +
                            std::to_string(objectFlags) + "\n 91\n1\n280\n0\n281\n0\n";
    // The text just before the OBJECTS section is the end of the entities, so the new records
    // become the last entities.
    text.insert(text.find("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS"), ents);
    // Searching from the back finds the end of the file's last section. This relies on OBJECTS
    // being last; with another section after it the record would land there.
    text.insert(text.rfind("  0\nENDSEC\n  0\nEOF"), obj);
    // Looks for the CLASSES section first and then for its end. Each position is searched for in
    // the current text, so the insertions before it don't shift it.
    text.insert(text.find("  0\nENDSEC", text.find("CLASSES")), cls);
    lineHandle = hexOf(line);
    return text;
}

AcDbObjectId idOf(AcDbDatabase* db, std::uint64_t handle) {
    AcDbObjectId id;
    EXPECT_EQ(db->getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk);
    return id;
}

TEST(Proxy, UnknownClassesBecomeProxiesThatKnowTheirClass) {
    std::string line;
    const std::string text = drawingWith(AcDbProxyEntity::kAllAllowedBits, 0, line);
    auto db = readBack(text);
    AcDbObjectId ent = idOf(db.get(), 0xF001), obj = idOf(db.get(), 0xF002);
    {
        AcDbProxyEntity* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, ent, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(p->isAProxy());
        EXPECT_STREQ(p->originalDxfName(), L"ROADTHING");
        EXPECT_STREQ(p->originalClassName(), L"RoadThing");
        EXPECT_STREQ(p->applicationDescription(), L"RoadApp");
        EXPECT_EQ(p->proxyFlags(), AcDbProxyEntity::kAllAllowedBits);
        // Group 62 lies in the common entity part, which the proxy reads as its own properties and
        // doesn't just carry along.
        EXPECT_EQ(p->colorIndex(), 1);
        AcDbObjectIdArray refs;
        ASSERT_EQ(p->getReferences(refs), Acad::eOk);
        // The one reference is the line from group 340 in the class's data; the owner in group 330
        // isn't counted.
        ASSERT_EQ(refs.length(), 1);
        EXPECT_EQ(hexOf(refs[0]), line);
        p->close();
        AcDbProxyObject* o = nullptr;
        ASSERT_EQ(acdbOpenObject(o, obj, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(o->isAProxy());
        EXPECT_STREQ(o->originalDxfName(), L"ROADDATA");
        o->close();
        AcDbEntity* l = nullptr;
        // The line is the counterexample: a known class in the same file must not become a proxy.
        ASSERT_EQ(acdbOpenObject(l, idOf(db.get(), AcDbHandle(line.c_str()).value()), AcDb::kForRead),
                  Acad::eOk);
        EXPECT_FALSE(l->isAProxy());
        l->close();
    }
    // Written out unchanged, and again the same.
    const std::string once = dxfOf(db.get());
    // The groups are matched as one run, so a changed order or number format would fail as well.
    EXPECT_NE(once.find("100\nRoadThing\n 40\n2.5\n340\n" + line + "\n"), std::string::npos);
    EXPECT_NE(once.find("100\nAcDbLeader\n 71\n1\n 76\n2\n"), std::string::npos);
    // The temporary database lives until the end of the whole expression, long enough to be
    // written.
    EXPECT_EQ(dxfOf(readBack(once).get()), once);
}

TEST(Proxy, ProxyFlagsDecideWhatIsAllowed) {
    struct Row {
        const char* name;
        int entityFlags, objectFlags;
        // The last of these is what changes of layer, linetype scale and visibility give. Colour
        // has its own flag and is worked out in the loop.
        Acad::ErrorStatus eraseEntity, eraseObject, change;
        // The entity's AcDbEntity marker as its file writes it.
        const char* entityMarker = "AcDbEntity";
    } rows[] = {
        {"all allowed", AcDbProxyEntity::kAllAllowedBits, AcDbProxyObject::kEraseAllowed, Acad::eOk,
         Acad::eOk, Acad::eOk},
        {"nothing allowed", AcDbProxyEntity::kNoOperation, AcDbProxyObject::kNoOperation,
         Acad::eNotAllowedForThisProxy, Acad::eNotAllowedForThisProxy, Acad::eNotAllowedForThisProxy},
        {"all but erasing", AcDbProxyEntity::kAllAllowedBits & ~AcDbProxyEntity::kEraseAllowed,
         AcDbProxyObject::kCloningAllowed, Acad::eNotAllowedForThisProxy, Acad::eNotAllowedForThisProxy,
         Acad::eOk},
        {"colour only", AcDbProxyEntity::kEraseAllowed | AcDbProxyEntity::kColorChangeAllowed,
         AcDbProxyObject::kEraseAllowed, Acad::eOk, Acad::eOk, Acad::eNotAllowedForThisProxy},
        {"all allowed, its entity part's marker with a blank after it", AcDbProxyEntity::kAllAllowedBits,
         AcDbProxyObject::kEraseAllowed, Acad::eOk, Acad::eOk, Acad::eOk, "AcDbEntity "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string line;
        // Each row reads its own drawing, so what one row changes can't reach the next.
        auto db = readBack(drawingWith(row.entityFlags, row.objectFlags, line, row.entityMarker));
        const std::string before = dxfOf(db.get());
        AcDbObjectId ids[3] = {idOf(db.get(), 0xF001), idOf(db.get(), 0xF002), idOf(db.get(), 0xF003)};
        // The third entity has no class record and so no flags to forbid anything; it can be
        // erased in each row.
        const Acad::ErrorStatus want[3] = {row.eraseEntity, row.eraseObject, Acad::eOk};
        for (int k = 0; k < 3; ++k) {
            AcDbObject* o = nullptr;
            ASSERT_EQ(acdbOpenObject(o, ids[k], AcDb::kForWrite), Acad::eOk);
            EXPECT_EQ(o->erase(), want[k]) << k;
            EXPECT_EQ(o->isErased(), want[k] == Acad::eOk);
            // Bringing the object back leaves the drawing as it was, which the comparison with the
            // earlier save depends on.
            if (o->isErased()) o->erase(false);
            o->close();
        }
        // A proxy entity's properties change as its flags allow (and so
        // in a save); its geometry never moves.
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, ids[0], AcDb::kForWrite), Acad::eOk);
        const bool colour = (row.entityFlags & AcDbProxyEntity::kColorChangeAllowed) != 0;
        EXPECT_EQ(e->setColorIndex(3), colour ? Acad::eOk : Acad::eNotAllowedForThisProxy);
        // The entity is on layer 0 already, so a refusal here depends on the flags and not on
        // whether the value would change.
        EXPECT_EQ(e->setLayer(db->layerZero()), row.change);
        EXPECT_EQ(e->setLinetypeScale(2), row.change);
        EXPECT_EQ(e->setVisibility(AcDb::kInvisible), row.change);
        EXPECT_EQ(e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))),
                  Acad::eNotAllowedForThisProxy);
        // A refused colour leaves the 1 from the file.
        EXPECT_EQ(e->colorIndex(), colour ? 3 : 1);
        e->close();
        const std::string after = dxfOf(db.get());
        // In the row without the colour flag the other changes are refused too, so the save must
        // equal the earlier one.
        if (!colour) {
            EXPECT_EQ(after, before);
            continue;
        }
        // Changing the properties must leave the class's own data untouched, with its reference to
        // the line.
        EXPECT_NE(after.find("100\nRoadThing\n 40\n2.5\n340\n" + line + "\n"), std::string::npos);
        auto again = readBack(after);
        ASSERT_EQ(acdbOpenObject(e, idOf(again.get(), 0xF001), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(e->colorIndex(), 3);
        // In the row for colour only, the 3 is saved but the refused scale stays at its default of
        // 1.
        EXPECT_EQ(e->linetypeScale(), row.change == Acad::eOk ? 2.0 : 1.0);
        EXPECT_EQ(e->visibility(), row.change == Acad::eOk ? AcDb::kInvisible : AcDb::kVisible);
        e->close();
        EXPECT_EQ(dxfOf(again.get()), after);
    }
}

} // namespace
