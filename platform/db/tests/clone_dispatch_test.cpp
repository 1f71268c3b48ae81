// Objects clone themselves: the database's clones call each primary
// object's deepClone or wblockClone, which may clone what it refers to
// through the same map.
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An entity pointing at another object; its clone functions record their
// calls, and may send the pointer to nothing or take the object along.
class CloneProbe : public AcDbEntity {
public:
    // Declares the runtime class members that acdbOpenObject relies on to open an id as a
    // CloneProbe.
    ACRX_DECLARE_MEMBERS(CloneProbe);
    AcDbSoftPointerId target;
    // Picks what a clone call does beyond the base class. kToNull has an effect in deepClone only
    // and kTake in wblockClone only; kLeave adds nothing in either.
    enum Along { kLeave, kToNull, kTake } along = kLeave;
    // Shared by all probes, because a test lets the database make the calls and clones are probes
    // too. Each call adds one entry, in call order.
    static std::vector<AcDb::DeepCloneType> calls;

    // The context is noted before the base call, so a clone that fails is recorded as well.
    Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& map,
                                Adesk::Boolean primary) const override {
        calls.push_back(map.deepCloneContext());
        Acad::ErrorStatus es = AcDbEntity::deepClone(owner, clone, map, primary);
        // The entry pairs the target with a null id. It goes in only after the probe itself was
        // cloned, and the pointer in the clone takes it up when the references are translated
        // through the map.
        if (es == Acad::eOk && along == kToNull) map.assign(AcDbIdPair(target, AcDbObjectId(), false));
        return es;
    }
    // With kTake the probe clones its target through the same map, so that the translation of its
    // own pointer finds the copy.
    Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& map,
                                  Adesk::Boolean primary) const override {
        calls.push_back(map.deepCloneContext());
        Acad::ErrorStatus es = AcDbEntity::wblockClone(owner, clone, map, primary);
        if (es != Acad::eOk || along != kTake) return es;
        // The destination is read from the map, since the owner argument is the probe's owner and
        // not the place for the target.
        AcDbDatabase* dest = nullptr;
        map.destDb(dest);
        AcDbObject* obj = nullptr;
        if ((es = acdbOpenAcDbObject(obj, target, AcDb::kForRead)) != Acad::eOk) return es;
        AcDbObject* copy = nullptr;
        // The owner handed on is the whole database, not a dictionary, so the record has to find
        // its own place there. The false marks it as taken along by a reference, not as one of the
        // primary objects.
        es = obj->wblockClone(dest, copy, map, false);
        obj->close();
        return es;
    }
    // Writes the base fields, then the mode, then the target, and dwgInFields must read in this
    // same order. Filing the target as a soft pointer marks it as a reference that can be
    // translated, not as plain data.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
        AcDbEntity::dwgOutFields(f);
        f->writeInt16(static_cast<Adesk::Int16>(along));
        f->writeSoftPointerId(target);
        return f->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
        AcDbEntity::dwgInFields(f);
        // Read into an integer first, as the filer has no call for the enum; 0 stands for kLeave.
        Adesk::Int16 a = 0;
        f->readInt16(&a);
        along = static_cast<Along>(a);
        f->readSoftPointerId(&target);
        return f->filerStatus();
    }
};
std::vector<AcDb::DeepCloneType> CloneProbe::calls;

// Stays at global scope with the class. It defines the runtime class and the rxInit that
// SetUpTestSuite calls.
ACRX_DXF_DEFINE_MEMBERS(CloneProbe, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        AcDbProxyEntity::kAllAllowedBits, CLONEPROBE, "RoadTest|Product Desc: clone probe")

namespace {

struct CloneDispatch : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    AcDbObjectId recordId, probeId;

    // Registers the probe class once, before any test creates one; the hierarchy is built after
    // rxInit so that it includes the new class.
    static void SetUpTestSuite() {
        CloneProbe::rxInit();
        acrxBuildClassHierarchy();
    }
    // The record "LIMITS" in NOD → "ROAD" → "SETTINGS", pointed at by a probe.
    void SetUp() override {
        // The list is static and outlives a test, so entries of an earlier test would otherwise
        // stand in front.
        CloneProbe::calls.clear();
        recordId = AddRecord(db.get(), 12.5);
        auto* probe = new CloneProbe;
        probe->target = recordId;
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(ms->appendAcDbEntity(probeId, probe), Acad::eOk);
        probe->close();
        ms->close();
    }
    // Finds the dictionary under the key or adds an empty one, and returns its id either way. It
    // opens the parent for write because it may have to add, and closes it before returning, so
    // calls can be nested to walk down a path.
    static AcDbObjectId Sub(AcDbObjectId parent, const wchar_t* key) {
        AcDbDictionary* dict = nullptr;
        EXPECT_EQ(acdbOpenObject(dict, parent, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        if (dict->getAt(key, id) != Acad::eOk) {
            auto* sub = new AcDbDictionary;
            EXPECT_EQ(dict->setAt(key, sub, id), Acad::eOk);
            sub->close();
        }
        dict->close();
        return id;
    }
    // Builds the same path in whichever database it is given, so a test can give the destination a
    // record of its own, told apart by its value.
    static AcDbObjectId AddRecord(AcDbDatabase* d, double value) {
        AcDbObjectId settings = Sub(Sub(d->namedObjectsDictionaryId(), L"ROAD"), L"SETTINGS");
        AcDbDictionary* dict = nullptr;
        EXPECT_EQ(acdbOpenObject(dict, settings, AcDb::kForWrite), Acad::eOk);
        auto* xr = new AcDbXrecord;
        // A chain of a single real under group code 40; the last 0 ends the argument list.
        resbuf* chain = acutBuildList(40, value, 0);
        xr->setFromRbChain(*chain);
        // The record holds its own copy of the data, so the chain is released here.
        acutRelRb(chain);
        AcDbObjectId id;
        EXPECT_EQ(dict->setAt(L"LIMITS", xr, id), Acad::eOk);
        xr->close();
        dict->close();
        return id;
    }
    // Follows the path for reading and creates nothing, so looking into a destination cannot put
    // the record there. A missing step gives a null id.
    static AcDbObjectId RecordAt(AcDbDatabase* d) {
        AcDbObjectId id = d->namedObjectsDictionaryId();
        for (const wchar_t* key : {L"ROAD", L"SETTINGS", L"LIMITS"}) {
            AcDbDictionary* dict = nullptr;
            if (acdbOpenObject(dict, id, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
            // The id serves as cursor: it is the dictionary just opened and becomes the entry
            // found in it. The status is kept so that the dictionary is closed before a failure
            // returns.
            const Acad::ErrorStatus es = dict->getAt(key, id);
            dict->close();
            if (es != Acad::eOk) return AcDbObjectId();
        }
        return id;
    }
    static double Value(AcDbObjectId id) {
        AcDbXrecord* xr = nullptr;
        EXPECT_EQ(acdbOpenObject(xr, id, AcDb::kForRead), Acad::eOk);
        // rbChain hands over a chain that the caller releases. An empty record gives 0.0, which
        // differs from the 12.5 and 99.0 the tests store.
        resbuf* chain = nullptr;
        xr->rbChain(&chain);
        xr->close();
        const double v = chain ? chain->resval.rreal : 0.0;
        acutRelRb(chain);
        return v;
    }
    // Changes the source probe in the database, so the next clone call on it acts in the new mode.
    void SetAlong(CloneProbe::Along along) {
        CloneProbe* probe = nullptr;
        ASSERT_EQ(acdbOpenObject(probe, probeId, AcDb::kForWrite), Acad::eOk);
        probe->along = along;
        probe->close();
    }
    // Looks the source id up as the key of a pair, and compute fills in the value. An id the map
    // does not know gives null.
    static AcDbObjectId CopyOf(const AcDbIdMapping& map, AcDbObjectId id) {
        AcDbIdPair pair(id, AcDbObjectId(), false);
        return map.compute(pair) ? pair.value() : AcDbObjectId();
    }
    static AcDbObjectId TargetOf(AcDbObjectId probe) {
        CloneProbe* p = nullptr;
        EXPECT_EQ(acdbOpenObject(p, probe, AcDb::kForRead), Acad::eOk);
        AcDbObjectId t = p ? AcDbObjectId(p->target) : AcDbObjectId();
        if (p) p->close();
        return t;
    }
};

TEST_F(CloneDispatch, EachCloneCallsTheObjectsOwnFunctionInItsContext) {
    AcDbObjectIdArray ids;
    ids.append(probeId);
    AcDbIdMapping copy;
    // The copy goes to paper space, so model space still holds a single probe when the drawing is
    // inserted below, and the expected list has one kDcInsert.
    ASSERT_EQ(db->deepCloneObjects(ids, db->paperSpaceId(), copy), Acad::eOk);
    auto other = std::make_unique<AcDbDatabase>(true, true);
    AcDbIdMapping objects;
    ASSERT_EQ(other->wblockCloneObjects(ids, other->modelSpaceId(), objects, AcDb::kDrcIgnore), Acad::eOk);
    AcDbDatabase* raw = nullptr;
    ASSERT_EQ(db->wblock(raw, ids, AcGePoint3d(500000, 3000000, 0)), Acad::eOk);
    // The caller owns the database that wblock creates.
    std::unique_ptr<AcDbDatabase> out(raw);
    AcDbObjectId blockId;
    ASSERT_EQ(other->insert(blockId, L"PART", db.get()), Acad::eOk);
    EXPECT_EQ(CloneProbe::calls, (std::vector<AcDb::DeepCloneType>{AcDb::kDcObjects, AcDb::kDcWblkObjects,
                                                                   AcDb::kDcWblock, AcDb::kDcInsert}));
    // A map its caller set up keeps its context.
    AcDbIdMapping prepared;
    // Here the clone function is called directly, without deepCloneObjects, so the test has to
    // give the map its destination and context itself.
    prepared.setDestDb(db.get());
    prepared.setContext(AcDb::kDcCopy, AcDb::kDrcIgnore, db.get());
    CloneProbe* probe = nullptr;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(probe, probeId, AcDb::kForRead), Acad::eOk);
    AcDbObject* clone = nullptr;
    ASSERT_EQ(probe->deepClone(ms, clone, prepared, true), Acad::eOk);
    probe->close();
    ms->close();
    EXPECT_EQ(CloneProbe::calls.back(), AcDb::kDcCopy);
    EXPECT_FALSE(CopyOf(prepared, probeId).isNull());
}

// A reference the map sends to the null id comes out null in the clone.
TEST_F(CloneDispatch, AnIdMappedToNothingTranslatesToNull) {
    AcDbObjectIdArray ids;
    ids.append(probeId);
    // kLeave is the control: the record is not cloned, so the copy still points at recordId. With
    // kToNull the same clone comes out with a null target. Each pass needs a new map, or the probe
    // would already be in it.
    for (CloneProbe::Along along : {CloneProbe::kLeave, CloneProbe::kToNull}) {
        SetAlong(along);
        AcDbIdMapping map;
        ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
        EXPECT_EQ(TargetOf(CopyOf(map, probeId)), along == CloneProbe::kToNull ? AcDbObjectId() : recordId);
    }
}

// A write block takes the referenced record along, into its dictionary
// path; an entry of the same key already in the destination is used.
TEST_F(CloneDispatch, AnObjectWrittenIntoADatabaseFindsItsPlace) {
    SetAlong(CloneProbe::kTake);
    AcDbObjectIdArray ids;
    ids.append(probeId);
    AcDbDatabase* raw = nullptr;
    ASSERT_EQ(db->wblock(raw, ids, AcGePoint3d(500000, 3000000, 0)), Acad::eOk);
    std::unique_ptr<AcDbDatabase> out(raw);
    // Nothing in the test made this path in the new drawing, so finding the record there means the
    // clone built ROAD and SETTINGS on the way.
    AcDbObjectId placed = RecordAt(out.get());
    ASSERT_FALSE(placed.isNull());
    EXPECT_EQ(Value(placed), 12.5);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray written = ms->entityIds();
    ms->close();
    ASSERT_EQ(written.length(), 1);
    // The probe's pointer was translated to the copy, not left on the source record.
    EXPECT_EQ(TargetOf(written[0]), placed);

    // The same into a drawing that has its own record.
    auto other = std::make_unique<AcDbDatabase>(true, true);
    // The value 99.0 shows whether this record survived or was replaced by the incoming one with
    // 12.5.
    const AcDbObjectId own = AddRecord(other.get(), 99.0);
    AcDbIdMapping map;
    ASSERT_EQ(other->wblockCloneObjects(ids, other->modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
    EXPECT_EQ(RecordAt(other.get()), own);
    EXPECT_EQ(Value(own), 99.0);
    // The record was not copied, yet the map must send the source record to the existing one;
    // otherwise the cloned probe would not point at it.
    EXPECT_EQ(TargetOf(CopyOf(map, probeId)), own);
}

} // namespace
