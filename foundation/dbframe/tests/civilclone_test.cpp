// Civil entities in copies, inserts and write blocks: their styles come
// along or are mapped, marked references come out null.
#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/objrefs.h"
#include "dbframe/stream.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A style class and a civil entity that may refer to another object with a
// clone mark (outside the unnamed namespace: the class tree's members).
class CloneTestStyle : public Tarvel::CCivilDbStyle {
public:
    ACRX_DECLARE_MEMBERS(CloneTestStyle);
};
class CloneTestCivil : public Tarvel::CCivilDbEntity {
public:
    ACRX_DECLARE_MEMBERS(CloneTestCivil);
    // Filed as a soft pointer, which by itself neither owns the target nor brings it along in a
    // clone. What happens to the target is therefore decided by m_mark.
    AcDbObjectId m_ref;
    Adesk::Int16 m_mark = 0;

    // Ties the entity to the style dictionary of CloneTestStyle, which is where a clone looks for
    // or places its style.
    AcRxClass* GetStyleClass() const override { return CloneTestStyle::desc(); }
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) const override {
        stream->Line(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000005, 0));
        return Acad::eOk;
    }
    // The base class adds its references first. The own one is left out in relations mode and when
    // it is null. A base error is returned only at the end, after the own reference has been
    // added.
    Acad::ErrorStatus CollectReferences(Tarvel::CObjReferenceMap& map) const override {
        const Acad::ErrorStatus es = Tarvel::CCivilDbEntity::CollectReferences(map);
        if (map.GetMode() != Tarvel::CObjReferenceMap::kRelations && !m_ref.isNull())
            map.AddReferenceInfo(new Tarvel::CObjReferenceInfo(m_ref, m_mark, m_mark));
        return es;
    }
    // Base data first, then the mark, then the reference; dwgInFields must read in the same order.
    // The single write results are not looked at, because filerStatus reports a failure of either
    // one at the end.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
        filer->writeInt16(m_mark);
        filer->writeSoftPointerId(m_ref);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = Tarvel::CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
        filer->readInt16(&m_mark);
        // Read into the matching id type first and then assigned to the plain id, so it is filed
        // as a soft pointer in both directions.
        AcDbSoftPointerId ref;
        filer->readSoftPointerId(&ref);
        m_ref = ref;
        return filer->filerStatus();
    }
};
// These definitions complete the ACRX_DECLARE_MEMBERS in the classes and give both a DXF name,
// which database objects need for filing. SetUp registers them through rxInit.
ACRX_DXF_DEFINE_MEMBERS(CloneTestStyle, CCivilDbStyle, 23, 3, 0x481, CLONE_TEST_STYLE, "dbframe tests")
ACRX_DXF_DEFINE_MEMBERS(CloneTestCivil, CCivilDbEntity, 23, 3, 0xF7D, CLONE_TEST_CIVIL, "dbframe tests")

namespace {

using Tarvel::CCivilDbEntity;

// The helpers are static and take the drawing as an argument, since the tests move objects between
// two or more databases.
class CivilCloneTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    // Registration, then the hierarchy, then the styles: InitStyles passes the class description
    // on, which has to be in the class tree by then.
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        CloneTestStyle::rxInit();
        CloneTestCivil::rxInit();
        acrxBuildClassHierarchy();
        InitStyles(Db());
    }

    // Leaves the drawing with a dictionary for the test style holding the default "标准". ASSERT
    // here ends only this helper, not the test that called it.
    static void InitStyles(AcDbDatabase* db) {
        AcArray<AcRxClass*> classes;
        classes.append(CloneTestStyle::desc());
        ASSERT_EQ(Tarvel::InitCivilStyles(db, classes), Acad::eOk);
    }
    // The style is still open after AddToDatabase, so it is closed here to let later code open it.
    static AcDbObjectId AddStyle(AcDbDatabase* db, const wchar_t* name) {
        auto* style = new CloneTestStyle;
        AcDbObjectId id;
        EXPECT_EQ(style->AddToDatabase(name, id, db), Acad::eOk);
        style->close();
        return id;
    }
    // Appends a new, still open entity and closes it. A null space id stands for model space.
    static AcDbObjectId Add(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId spaceId = AcDbObjectId()) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, spaceId.isNull() ? db->modelSpaceId() : spaceId, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
    // The reference and its mark are set on the new object before it is appended. The defaults, a
    // null reference with mark 0, give an entity that refers only to its style.
    static AcDbObjectId AddCivil(AcDbDatabase* db, AcDbObjectId style, AcDbObjectId ref = AcDbObjectId(),
                                 Adesk::Int16 mark = 0) {
        auto* civil = new CloneTestCivil;
        civil->m_ref = ref;
        civil->m_mark = mark;
        AcDbObjectId id = Add(db, civil);
        // The style is set only now, on the reopened entity, when it already belongs to a drawing.
        CloneTestCivil* opened = nullptr;
        EXPECT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(opened->SetStyleId(style), Acad::eOk);
        opened->close();
        return id;
    }
    static AcDbObjectId AddLine(AcDbDatabase* db) {
        return Add(db, new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500020, 3000010, 0)));
    }
    // Looks up the clone of an object by its source id. An object missing from the map gives a
    // null id, which the tests read as "not cloned".
    static AcDbObjectId CopyOf(const AcDbIdMapping& map, const AcDbObjectId& id) {
        AcDbIdPair pair(id, AcDbObjectId(), false);
        return map.compute(pair) ? pair.value() : AcDbObjectId();
    }
    struct Seen {
        AcDbObjectId style, ref;
    };
    static Seen Read(const AcDbObjectId& id) {
        Seen seen;
        CloneTestCivil* civil = nullptr;
        EXPECT_EQ(acdbOpenObject(civil, id, AcDb::kForRead), Acad::eOk);
        // The failed EXPECT above does not stop the function, so the null pointer is caught here
        // and both ids stay null.
        if (civil == nullptr) return seen;
        seen = {civil->GetStyleId(), civil->m_ref};
        civil->close();
        return seen;
    }
    static std::vector<std::wstring> StyleNames(AcDbDatabase* db) {
        CStringArray names;
        AcDbObjectIdArray ids;
        // The result is deliberately left unchecked: a drawing without style dictionaries simply
        // gives an empty list, which two of the tests compare against.
        Tarvel::getStyleList(CloneTestStyle::desc(), names, ids, db);
        std::vector<std::wstring> out;
        for (int i = 0; i < names.GetSize(); ++i)
            out.emplace_back(names[i].GetString());
        return out;
    }
    // The entities of a block in the drawing.
    static AcDbObjectIdArray EntitiesOf(AcDbObjectId blockId) {
        // The ids come in the order of the block's entities, and the insert test relies on that to
        // tell its two entities apart.
        AcDbBlockTableRecord* block = nullptr;
        EXPECT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
        AcDbObjectIdArray ids = block->entityIds();
        block->close();
        return ids;
    }
    // A copy in the drawing as the copy command makes it (context copy).
    static Acad::ErrorStatus CopyInPlace(AcDbDatabase* db, const AcDbObjectId& id, AcDbIdMapping& map) {
        // Source and destination are the same drawing here, which is what lets the style map to
        // itself instead of being cloned.
        map.setDestDb(db);
        map.setContext(AcDb::kDcCopy, AcDb::kDrcIgnore, db);
        AcDbBlockTableRecord* space = nullptr;
        Acad::ErrorStatus es = acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead);
        if (es != Acad::eOk) return es;
        AcDbEntity* entity = nullptr;
        // From here on the block is open, so failures are carried in es to the close at the end
        // rather than returned at once.
        es = acdbOpenObject(entity, id, AcDb::kForRead);
        if (es == Acad::eOk) {
            AcDbObject* copy = nullptr;
            es = entity->deepClone(space, copy, map, true);
            entity->close();
        }
        space->close();
        return es;
    }
};

TEST_F(CivilCloneTest, ACopyInsideTheDrawingMapsTheStyleToItself) {
    const AcDbObjectId style = AddStyle(Db(), L"A");
    const AcDbObjectId civil = AddCivil(Db(), style);
    AcDbIdMapping map;
    ASSERT_EQ(CopyInPlace(Db(), civil, map), Acad::eOk);
    const AcDbObjectId copy = CopyOf(map, civil);
    ASSERT_FALSE(copy.isNull());
    EXPECT_NE(copy, civil);
    // The copy points at the very same style object, and the list below shows that no second "A"
    // was made for it.
    EXPECT_EQ(Read(copy).style, style);
    EXPECT_EQ(StyleNames(Db()), (std::vector<std::wstring>{L"标准", L"A"}));
    // The drawing's own copy of objects keeps it too.
    AcDbIdMapping objects;
    AcDbObjectIdArray ids;
    ids.append(civil);
    // A separate map is used, because the first one already holds a pair for this entity and would
    // count it as cloned.
    ASSERT_EQ(Db()->deepCloneObjects(ids, Db()->modelSpaceId(), objects), Acad::eOk);
    EXPECT_EQ(Read(CopyOf(objects, civil)).style, style);
    EXPECT_EQ(StyleNames(Db()).size(), 2u);
}

// The same entity twice through one map is cloned once.
TEST_F(CivilCloneTest, TheSameEntityTwiceThroughOneMapIsClonedOnce) {
    const AcDbObjectId civil = AddCivil(Db(), AddStyle(Db(), L"A"));
    AcDbIdMapping map;
    ASSERT_EQ(CopyInPlace(Db(), civil, map), Acad::eOk);
    const AcDbObjectId first = CopyOf(map, civil);
    // Counted after the first copy, so any growth below can only come from the second pass.
    const int before = EntitiesOf(Db()->modelSpaceId()).length();
    ASSERT_EQ(CopyInPlace(Db(), civil, map), Acad::eOk);
    EXPECT_EQ(CopyOf(map, civil), first);
    EXPECT_EQ(EntitiesOf(Db()->modelSpaceId()).length(), before);
}

// What a copy does with a referenced object by its mark: 1 an entity comes
// along (in a copy), 2 the reference comes out null, 0 stays as it is.
TEST_F(CivilCloneTest, MarkedReferencesInACopy) {
    // cloned tells whether the line gets a copy, null whether the copied entity loses its
    // reference. With mark 0 both are false, and the copy goes on pointing at the original line.
    struct Row {
        Adesk::Int16 mark;
        bool cloned, null;
    } rows[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mark);
        const AcDbObjectId line = AddLine(Db());
        // The style is null so that the line is the only object that can come along.
        const AcDbObjectId civil = AddCivil(Db(), AcDbObjectId(), line, row.mark);
        AcDbIdMapping map;
        ASSERT_EQ(CopyInPlace(Db(), civil, map), Acad::eOk);
        const AcDbObjectId ref = Read(CopyOf(map, civil)).ref;
        const AcDbObjectId lineCopy = CopyOf(map, line);
        EXPECT_EQ(!lineCopy.isNull(), row.cloned);
        EXPECT_EQ(ref.isNull(), row.null);
        if (row.cloned) {
            // Being cloned is not enough: the copied entity must point at the new line, not at the
            // source one.
            EXPECT_EQ(ref, lineCopy);
        }
        if (!row.cloned && !row.null) {
            EXPECT_EQ(ref, line);
        }
    }
}

// Inserting another drawing: its entities' style A maps to the
// destination's A, or is cloned under the same key; a destination whose
// style dictionaries were never made gets no style.
TEST_F(CivilCloneTest, InsertingMapsOrClonesTheStyleByName) {
    // Three states of the destination, each with its own outcome: the style is mapped to an
    // existing one, cloned into the dictionary, or dropped.
    enum Destination { kHasA, kHasDictionaryOnly, kNeverInitialised };
    for (Destination destination : {kHasA, kHasDictionaryOnly, kNeverInitialised}) {
        SCOPED_TRACE(destination);
        auto source = std::make_unique<AcDbDatabase>(true, true);
        InitStyles(source.get());
        const AcDbObjectId sourceA = AddStyle(source.get(), L"A");
        // Added first and without a reference, so it becomes inserted[0]; the marked one added
        // below becomes inserted[1].
        AddCivil(source.get(), sourceA);
        // A line outside model space, which the insert leaves behind.
        const AcDbObjectId lineInSource =
            Add(source.get(), new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500020, 3000010, 0)),
                source->paperSpaceId());
        // Mark 2 asks for a null reference. Its target stays behind in the source drawing, so an
        // id kept by mistake would point into a foreign database.
        AddCivil(source.get(), sourceA, lineInSource, 2);

        auto target = std::make_unique<AcDbDatabase>(true, true);
        AcDbObjectId targetA;
        if (destination != kNeverInitialised) InitStyles(target.get());
        if (destination == kHasA) targetA = AddStyle(target.get(), L"A");
        // Taken before the insert. With A present it holds "标准" and "A", and must be the same
        // afterwards.
        const std::vector<std::wstring> namesBefore = StyleNames(target.get());

        AcDbObjectId blockId;
        ASSERT_EQ(target->insert(blockId, L"PART", source.get()), Acad::eOk);
        const AcDbObjectIdArray inserted = EntitiesOf(blockId);
        // Two and not three: the paper space line is not part of the block. The check is fatal
        // because both entities are read by index below.
        ASSERT_EQ(inserted.length(), 2);
        const Seen plain = Read(inserted[0]), marked = Read(inserted[1]);
        switch (destination) {
        case kHasA:
            EXPECT_EQ(plain.style, targetA);
            EXPECT_EQ(StyleNames(target.get()), namesBefore);
            break;
        case kHasDictionaryOnly: {
            ASSERT_FALSE(plain.style.isNull());
            // The style must be an object of the target drawing, not the source's own A carried
            // over by id.
            EXPECT_EQ(plain.style.database(), target.get());
            CloneTestStyle* style = nullptr;
            ASSERT_EQ(acdbOpenObject(style, plain.style, AcDb::kForRead), Acad::eOk);
            CString name;
            style->GetName(name);
            style->close();
            EXPECT_EQ(std::wstring(name.GetString()), L"A");
            EXPECT_EQ(StyleNames(target.get()), (std::vector<std::wstring>{L"标准", L"A"}));
            break;
        }
        case kNeverInitialised:
            EXPECT_TRUE(plain.style.isNull());
            // The insert must not make the missing dictionaries on its own account.
            EXPECT_TRUE(StyleNames(target.get()).empty());
            break;
        }
        // Both entities used one style in the source and must still share one, so the second
        // reuses the clone made for the first.
        EXPECT_EQ(marked.style, plain.style);
        EXPECT_TRUE(marked.ref.isNull());
    }
}

// A write block takes the style along, at its place in the civil
// dictionary; a write-block clone of objects takes only the entity.
TEST_F(CivilCloneTest, AWriteBlockTakesTheStyleAlong) {
    const AcDbObjectId style = AddStyle(Db(), L"A");
    const AcDbObjectId civil = AddCivil(Db(), style);
    AcDbObjectIdArray ids;
    ids.append(civil);
    AcDbDatabase* raw = nullptr;
    ASSERT_EQ(Db()->wblock(raw, ids, AcGePoint3d(500000, 3000000, 0)), Acad::eOk);
    // The caller owns the database that wblock creates, so it is handed over at once and is freed
    // even if a later assertion ends the test.
    std::unique_ptr<AcDbDatabase> out(raw);
    const AcDbObjectIdArray written = EntitiesOf(out->modelSpaceId());
    ASSERT_EQ(written.length(), 1);
    const AcDbObjectId copiedStyle = Read(written[0]).style;
    ASSERT_FALSE(copiedStyle.isNull());
    EXPECT_EQ(copiedStyle.database(), out.get());
    AcDbObjectIdArray styleIds;
    CStringArray names;
    ASSERT_EQ(Tarvel::getStyleList(CloneTestStyle::desc(), names, styleIds, out.get()), Acad::eOk);
    // One style only: the unused "标准" of the source is not taken along, since nothing written
    // refers to it.
    ASSERT_EQ(styleIds.length(), 1);
    // The entry in the dictionary and the style of the entity must be one object. A clone left
    // outside the dictionary would fail here.
    EXPECT_EQ(styleIds[0], copiedStyle);
    EXPECT_EQ(std::wstring(names[0].GetString()), L"A");

    // This drawing was not given style dictionaries, so the cloned entity ends with a null style
    // and none are made for it.
    auto other = std::make_unique<AcDbDatabase>(true, true);
    AcDbIdMapping map;
    ASSERT_EQ(other->wblockCloneObjects(ids, other->modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
    const AcDbObjectIdArray cloned = EntitiesOf(other->modelSpaceId());
    ASSERT_EQ(cloned.length(), 1);
    EXPECT_TRUE(Read(cloned[0]).style.isNull());
    EXPECT_TRUE(StyleNames(other.get()).empty());
}

TEST_F(CivilCloneTest, DictionaryPaths) {
    auto other = std::make_unique<AcDbDatabase>(true, true);
    AcDbObjectId sourceNod = Db()->namedObjectsDictionaryId(), mapped;
    // The root of the path: one drawing's named objects dictionary maps straight to the other's.
    ASSERT_EQ(CCivilDbEntity::MapDictionaryPath(sourceNod, mapped, Db(), other.get()), Acad::eOk);
    EXPECT_EQ(mapped, other->namedObjectsDictionaryId());
    const AcDbObjectId classDict = Tarvel::GetCivilStyleDictionary(CloneTestStyle::desc(), Db());
    ASSERT_FALSE(classDict.isNull());
    // The other drawing has no such dictionary yet. Mapping only follows existing entries and
    // reports the missing one rather than creating it.
    EXPECT_EQ(CCivilDbEntity::MapDictionaryPath(classDict, mapped, Db(), other.get()), Acad::eKeyNotFound);
    InitStyles(other.get());
    // The same call succeeds once InitStyles has made the dictionaries, which shows that the
    // earlier failure was due to them alone.
    ASSERT_EQ(CCivilDbEntity::MapDictionaryPath(classDict, mapped, Db(), other.get()), Acad::eOk);
    EXPECT_EQ(mapped, Tarvel::GetCivilStyleDictionary(CloneTestStyle::desc(), other.get()));
    AcDbIdMapping map;
    // A null id counts as nothing to do: it succeeds and leaves the map empty, so callers with no
    // style need no check of their own.
    EXPECT_EQ(CCivilDbEntity::CloneDictionaryEntry(AcDbObjectId(), map), Acad::eOk);
    EXPECT_EQ(map.length(), 0);
}

} // namespace
