/*
 * Checks properties of dynamic blocks from declaration to transfer: a block definition is given
 * named, typed defaults, and a reference reads them through AcDbDynBlockReference and may put its
 * own value over a default. A fixture builds a new drawing for every test, and a helper rereads
 * properties by object id so that stored state is what gets compared. The same definitions and
 * values are then sent through DXF text, wblock and insert. Refused writes, bad links and a
 * damaged record show what must stay unchanged or be skipped.
 */
#include "db/dbdict.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A block "GATE" with four properties and two references to it.
struct DynBlocks : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    // Set again by SetUp for each test. refA and refB share GATE, so a value written to one can be
    // checked against the other; plainRef shows a block with no declarations.
    AcDbObjectId blockId, plainId, refA, refB, plainRef;

    // The tables own what is added, so records are closed and not deleted. Checks are EXPECT
    // because gtest's ASSERT returns without a value and cannot be used in a function that returns
    // one.
    AcDbObjectId addBlock(const wchar_t* name) {
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(bt->add(id, btr), Acad::eOk);
        bt->close();
        btr->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)));
        btr->close();
        return id;
    }
    AcDbObjectId addRef(AcDbObjectId block, const AcGePoint3d& at) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        auto* ref = new AcDbBlockReference(at, block);
        EXPECT_EQ(ms->appendAcDbEntity(id, ref), Acad::eOk);
        ref->close();
        ms->close();
        return id;
    }
    void SetUp() override {
        blockId = addBlock(L"GATE");
        plainId = addBlock(L"PLAIN");
        ASSERT_EQ(acdbDeclareDynBlockProperty(blockId, L"Width", AcDbEvalVariant(3.5)), Acad::eOk);
        ASSERT_EQ(acdbDeclareDynBlockProperty(blockId, L"Visibility", AcDbEvalVariant(L"Open")), Acad::eOk);
        // Readers get properties in the order declared here, so index 2 is Origin. The final true
        // makes it read-only. The coordinates are large but exact in binary, so they can be
        // compared for equality after DXF and would expose a number format with too few digits.
        ASSERT_EQ(acdbDeclareDynBlockProperty(blockId, L"Origin",
                                              AcDbEvalVariant(AcGePoint3d(512345.25, 3012345.5, 12.0)), true),
                  Acad::eOk);
        ASSERT_EQ(acdbDeclareDynBlockProperty(blockId, L"Flip", AcDbEvalVariant(short(0))), Acad::eOk);
        refA = addRef(blockId, AcGePoint3d(512300, 3012300, 0));
        refB = addRef(blockId, AcGePoint3d(512400, 3012300, 0));
        plainRef = addRef(plainId, AcGePoint3d(512500, 3012300, 0));
    }
    // Reads the properties afresh on each call, so checks see what is stored and not an older
    // copy. Letter case is ignored. The property is returned by value and outlives the array and
    // the wrapper. An unknown name records a failure and gives a default property.
    static AcDbDynBlockReferenceProperty find(AcDbObjectId ref, const wchar_t* name) {
        AcDbDynBlockReferencePropertyArray props;
        AcDbDynBlockReference(ref).getBlockProperties(props);
        for (const auto& p : props)
            if (p.propertyName().CompareNoCase(name) == 0) return p;
        ADD_FAILURE() << "no property";
        return {};
    }
};

TEST_F(DynBlocks, ReferencesReadTheDeclaredDefaultsInOrder) {
    EXPECT_TRUE(AcDbDynBlockReference(refA).isDynamicBlock());
    EXPECT_FALSE(AcDbDynBlockReference(plainRef).isDynamicBlock());
    AcDbDynBlockReferencePropertyArray props;
    AcDbDynBlockReference(refA).getBlockProperties(props);
    ASSERT_EQ(props.size(), 4u);
    const wchar_t* names[] = {L"Width", L"Visibility", L"Origin", L"Flip"};
    // The codes follow from the declared values: 40 for a double, 1 for text, 11 for a point, 70
    // for a short.
    const short types[] = {40, 1, 11, 70};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(std::wstring(props[i].propertyName().GetString()), names[i]);
        EXPECT_EQ(props[i].propertyType(), types[i]);
    }
    EXPECT_TRUE(props[2].readOnly());
    AcGePoint3d origin;
    ASSERT_EQ(props[2].value().getValue(origin), Acad::eOk);
    EXPECT_EQ(origin, AcGePoint3d(512345.25, 3012345.5, 12.0));
    // props still holds GATE's four entries here, so an empty result also proves that the call
    // clears the array it is given.
    AcDbDynBlockReference(plainRef).getBlockProperties(props);
    EXPECT_TRUE(props.empty());
}

TEST_F(DynBlocks, AValueSetOnOneReferenceStaysWithIt) {
    AcDbDynBlockReferenceProperty width = find(refA, L"WIDTH");
    ASSERT_EQ(width.setValue(AcDbEvalVariant(6.25)), Acad::eOk);
    double a = 0, b = 0;
    find(refA, L"width").value().getValue(a);
    find(refB, L"width").value().getValue(b);
    EXPECT_EQ(a, 6.25);
    EXPECT_EQ(b, 3.5);
}

TEST_F(DynBlocks, RefusedWritesChangeNothing) {
    // One row for each reason tested: a read-only property, text for a double, and an integer of
    // the wrong width for a short.
    struct Row {
        const wchar_t* name;
        AcDbEvalVariant value;
        Acad::ErrorStatus status;
    } rows[] = {
        {L"Origin", AcDbEvalVariant(AcGePoint3d(1, 2, 3)), Acad::eIsWriteProtected},
        {L"Width", AcDbEvalVariant(L"wide"), Acad::eInvalidInput},
        {L"Flip", AcDbEvalVariant(Adesk::Int32(1)), Acad::eInvalidInput},
    };
    for (const Row& row : rows) {
        AcDbDynBlockReferenceProperty p = find(refA, row.name);
        const AcDbEvalVariant before = p.value();
        EXPECT_EQ(p.setValue(row.value), row.status) << row.name;
        EXPECT_TRUE(find(refA, row.name).value() == before) << row.name;
    }
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refA, AcDb::kForRead), Acad::eOk);
    // A refused write leaves no trace: the reference has not even gained an extension dictionary.
    EXPECT_TRUE(ref->extensionDictionary().isNull());
    ref->close();
}

TEST_F(DynBlocks, AReferenceHeldOpenForWriteIsUsedAsItIs) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refA, AcDb::kForWrite), Acad::eOk);
    // Built from the open pointer and not the id, because an object open for write cannot be
    // opened a second time. The later find goes by id, so the reference is closed before it.
    AcDbDynBlockReference dyn(ref);
    AcDbDynBlockReferencePropertyArray props;
    dyn.getBlockProperties(props);
    ASSERT_EQ(props.size(), 4u);
    EXPECT_EQ(props[1].setValue(AcDbEvalVariant(L"Closed")), Acad::eOk);
    ref->close();
    AcString text;
    find(refA, L"visibility").value().getValue(text);
    EXPECT_EQ(std::wstring(text.GetString()), L"Closed");
}

TEST_F(DynBlocks, DefinitionsAndValuesSurviveDxf) {
    ASSERT_EQ(find(refA, L"Flip").setValue(AcDbEvalVariant(short(1))), Acad::eOk);
    ASSERT_EQ(find(refB, L"Width").setValue(AcDbEvalVariant(0.125)), Acad::eOk);
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    std::unique_ptr<AcDbDatabase> back(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    AcDbObjectId a, b;
    // An id belongs to one database, but handles are kept through DXF, so the reread objects are
    // looked up by the handles of the old ones.
    ASSERT_EQ(back->getAcDbObjectId(a, false, refA.handle()), Acad::eOk);
    ASSERT_EQ(back->getAcDbObjectId(b, false, refB.handle()), Acad::eOk);
    short flip = 0;
    double width = 0;
    AcGePoint3d origin;
    EXPECT_EQ(find(a, L"Flip").value().getValue(flip), Acad::eOk);
    EXPECT_EQ(find(b, L"Width").value().getValue(width), Acad::eOk);
    // refB never set Origin, so this value and its read-only mark come from the block's
    // declaration.
    EXPECT_EQ(find(b, L"Origin").value().getValue(origin), Acad::eOk);
    EXPECT_EQ(flip, 1);
    EXPECT_EQ(width, 0.125);
    EXPECT_EQ(origin, AcGePoint3d(512345.25, 3012345.5, 12.0));
    EXPECT_TRUE(find(b, L"Origin").readOnly());
}

// A reference showing an anonymous representation of GATE: its dynamic block
// is GATE, whose properties it reads; the link survives DXF; bad links are
// refused and a link to something that is no block is not followed.
TEST_F(DynBlocks, AReferenceOfARepresentationShowsItsDynamicBlock) {
    // Has no declarations of its own, so until it is linked its references show this block itself
    // and count as not dynamic.
    const AcDbObjectId anonymous = addBlock(L"*U");
    const AcDbObjectId shown = addRef(anonymous, AcGePoint3d(512600, 3012300, 0));
    EXPECT_EQ(AcDbDynBlockReference(shown).dynamicBlockTableRecord(), anonymous) << "no link yet";
    EXPECT_FALSE(AcDbDynBlockReference(shown).isDynamicBlock());
    ASSERT_EQ(acdbSetBlockRepresentation(anonymous, blockId), Acad::eOk);
    EXPECT_EQ(AcDbDynBlockReference(shown).dynamicBlockTableRecord(), blockId);
    EXPECT_TRUE(AcDbDynBlockReference(shown).isDynamicBlock());
    double width = 0;
    EXPECT_EQ(find(shown, L"Width").value().getValue(width), Acad::eOk);
    EXPECT_EQ(width, 3.5);
    EXPECT_EQ(AcDbDynBlockReference(refA).dynamicBlockTableRecord(), blockId) << "GATE's own references";

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    std::unique_ptr<AcDbDatabase> back(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    AcDbObjectId shownBack, gateBack;
    ASSERT_EQ(back->getAcDbObjectId(shownBack, false, shown.handle()), Acad::eOk);
    ASSERT_EQ(back->getAcDbObjectId(gateBack, false, blockId.handle()), Acad::eOk);
    EXPECT_EQ(AcDbDynBlockReference(shownBack).dynamicBlockTableRecord(), gateBack);

    AcDbDatabase other(true, true);
    // In order: a null id, a block linked to itself, a block of another database, and an entity
    // that is not a block record. The link made above must outlast them all.
    EXPECT_EQ(acdbSetBlockRepresentation(anonymous, AcDbObjectId()), Acad::eInvalidInput);
    EXPECT_EQ(acdbSetBlockRepresentation(anonymous, anonymous), Acad::eInvalidInput);
    EXPECT_EQ(acdbSetBlockRepresentation(anonymous, other.modelSpaceId()), Acad::eNotInDatabase);
    EXPECT_EQ(acdbSetBlockRepresentation(anonymous, refA), Acad::eWrongObjectType);
    EXPECT_EQ(AcDbDynBlockReference(shown).dynamicBlockTableRecord(), blockId) << "refusals change nothing";
}

TEST_F(DynBlocks, DeclaringBadPropertiesIsRefused) {
    EXPECT_EQ(acdbDeclareDynBlockProperty(blockId, L"", AcDbEvalVariant(1.0)), Acad::eInvalidInput);
    EXPECT_EQ(acdbDeclareDynBlockProperty(blockId, L"Empty", AcDbEvalVariant()), Acad::eInvalidInput);
    EXPECT_EQ(acdbDeclareDynBlockProperty(AcDbObjectId(), L"X", AcDbEvalVariant(1.0)), Acad::eNotInDatabase);
    // Declaring a name again (other letter case) replaces its default.
    EXPECT_EQ(acdbDeclareDynBlockProperty(blockId, L"width", AcDbEvalVariant(9.0)), Acad::eOk);
    AcDbDynBlockReferencePropertyArray props;
    AcDbDynBlockReference(refB).getBlockProperties(props);
    // Still four, with Width at index 0: the new default takes the old one's place and does not go
    // to the end. refB had no value of its own, so it shows 9.0 at once.
    ASSERT_EQ(props.size(), 4u);
    double w = 0;
    props[0].value().getValue(w);
    EXPECT_EQ(w, 9.0);
}

} // namespace

namespace {

// A write block and an insert take the block's declarations and the
// reference's values into the other drawing.
TEST_F(DynBlocks, DefinitionsAndValuesGoWithTheBlockIntoAnotherDrawing) {
    ASSERT_EQ(find(refA, L"Width").setValue(AcDbEvalVariant(7.75)), Acad::eOk);
    AcDbObjectIdArray ids;
    ids.append(refA);
    AcDbDatabase* raw = nullptr;
    ASSERT_EQ(db->wblock(raw, ids, AcGePoint3d(512300, 3012300, 0)), Acad::eOk);
    // wblock creates the new database and leaves it to the caller to delete.
    std::unique_ptr<AcDbDatabase> out(raw);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray written = ms->entityIds();
    ms->close();
    ASSERT_EQ(written.length(), 1);
    EXPECT_TRUE(AcDbDynBlockReference(written[0]).isDynamicBlock());
    double width = 0;
    EXPECT_EQ(find(written[0], L"Width").value().getValue(width), Acad::eOk);
    EXPECT_EQ(width, 7.75);
    EXPECT_TRUE(find(written[0], L"Origin").readOnly());

    auto target = std::make_unique<AcDbDatabase>(true, true);
    AcDbObjectId partId;
    // The second hop: the model space of out becomes the content of PART, so the copied reference
    // is looked for in that block record and not in model space.
    ASSERT_EQ(target->insert(partId, L"PART", out.get()), Acad::eOk);
    AcDbBlockTableRecord* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, partId, AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray inserted = part->entityIds();
    part->close();
    ASSERT_EQ(inserted.length(), 1);
    EXPECT_EQ(find(inserted[0], L"Width").value().getValue(width), Acad::eOk);
    EXPECT_EQ(width, 7.75);
}

} // namespace

namespace {

// A damaged declaration record (from a file) gives the properties it holds
// whole and skips the rest.
TEST_F(DynBlocks, DamagedDeclarationsAreSkipped) {
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, plainId, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(block->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId ext = block->extensionDictionary();
    block->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, ext, AcDb::kForWrite), Acad::eOk);
    auto* xr = new AcDbXrecord;
    // "Kind" has a value of no property type, "Lost" no value at all.
    resbuf* chain = acutBuildList(300, L"Kind", 290, short(0), 62, short(5), 300, L"Width", 40, 2.5, 300,
                                  L"Lost", 290, short(1), 0);
    // The record makes its own copy of the chain, so the chain still has to be released here.
    xr->setFromRbChain(*chain);
    acutRelRb(chain);
    AcDbObjectId id;
    ASSERT_EQ(dict->setAt(L"DYNAMIC_PROPERTIES", xr, id), Acad::eOk);
    xr->close();
    dict->close();
    AcDbDynBlockReferencePropertyArray props;
    AcDbDynBlockReference(plainRef).getBlockProperties(props);
    // Kind has its value under 62, which is no property type, and Lost ends after its 290 group.
    // Width, between them, is whole with just 40 and 2.5, even without a 290 group, so the reader
    // must go on past a bad entry.
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(std::wstring(props[0].propertyName().GetString()), L"Width");
    double w = 0;
    EXPECT_EQ(props[0].value().getValue(w), Acad::eOk);
    EXPECT_EQ(w, 2.5);
}

} // namespace
