// Listeners and their manager, reference collections.
#include "dbframe/listeners.h"
#include "dbframe/objrefs.h"
#include "dbframe/params.h"

#include "db/dbents.h"
#include "db/dbidmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Recorder : public Tarvel::CObjectListener {
public:
    Recorder(AcRxClass* cls, std::vector<std::string>* log, const char* name)
        : CObjectListener(cls), m_log(log), m_name(name) {}
    void OnModified(AcDbObject*, Tarvel::CParamInfoList* params) override {
        m_log->push_back(m_name + " modified " + std::to_string(params ? params->GetSize() : -1));
    }
    void OnAppended(AcDbObject*) override { m_log->push_back(m_name + " appended"); }
    void OnErased(AcDbObject*) override { m_log->push_back(m_name + " erased"); }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

TEST(ListenerManager, AListenerIsRegisteredOnceAndRemovedOnce) {
    std::vector<std::string> log;
    Recorder a(AcDbEntity::desc(), &log, "a"), b(AcDbLine::desc(), &log, "b");
    Tarvel::CListenerManager manager;
    EXPECT_EQ(manager.AddListener(&a), 0);
    EXPECT_EQ(manager.AddListener(&b), 1);
    EXPECT_EQ(manager.AddListener(&a), 0);
    EXPECT_EQ(manager.GetCount(), 2);
    EXPECT_TRUE(manager.RemoveListener(&a));
    EXPECT_FALSE(manager.RemoveListener(&a));
    EXPECT_EQ(manager.GetCount(), 1);
}

TEST(ListenerManager, ListenersHearObjectsOfTheirClassAndDerivedClassesWhileEnabled) {
    std::vector<std::string> log;
    Recorder base(AcDbEntity::desc(), &log, "entity"), exact(AcDbLine::desc(), &log, "line"),
        other(AcDbCircle::desc(), &log, "circle"), none(nullptr, &log, "none"),
        off(AcDbLine::desc(), &log, "off");
    off.SetEnabled(false);
    Tarvel::CListenerManager manager;
    for (Recorder* r : {&base, &exact, &other, &none, &off})
        manager.AddListener(r);
    AcDbLine line;
    Tarvel::CParamInfoList params;
    params.Add(new Tarvel::CParamInfo(1, AcDbLine::desc()));
    manager.NotifyModified(&line, &params);
    manager.NotifyAppended(&line);
    manager.NotifyErased(&line);
    EXPECT_EQ(log, (std::vector<std::string>{"entity modified 1", "line modified 1", "entity appended",
                                             "line appended", "entity erased", "line erased"}));

    log.clear();
    manager.SetEnabled(false);
    manager.NotifyAppended(&line);
    EXPECT_TRUE(log.empty());
    manager.SetEnabled(true);
    manager.NotifyAppended(&line);
    EXPECT_EQ(log.size(), 2u);
}

TEST(ObjReferenceMap, NullIdsAreRefusedAndEntriesKeepTheirOrder) {
    AcDbDatabase db(true, true);
    const AcDbObjectId a = db.currentSpaceId(), b = db.layerZero();
    Tarvel::CObjReferenceMap map(Tarvel::CObjReferenceMap::kRelations);
    EXPECT_EQ(map.AddDisplayReference(AcDbObjectId()), Acad::eInvalidInput);
    EXPECT_EQ(map.AddSourceReference(AcDbObjectId()), Acad::eInvalidInput);
    EXPECT_EQ(map.AddOwnerReference(AcDbObjectId()), Acad::eInvalidInput);
    EXPECT_EQ(map.GetCount(), 0);

    EXPECT_EQ(map.AddDisplayReference(a), Acad::eOk);
    EXPECT_EQ(map.AddOwnerReference(b), Acad::eOk);
    EXPECT_EQ(map.AddSourceReference(a), Acad::eOk); // the same id again
    ASSERT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.GetAt(0)->GetRelationKind(), 1);
    EXPECT_EQ(map.GetAt(1)->GetRelationKind(), 5);
    EXPECT_EQ(map.GetAt(1)->GetId(), b);
    EXPECT_EQ(map.GetAt(3), nullptr);

    EXPECT_EQ(map.RemoveReference(AcDbObjectId()), Acad::eOk); // not present: nothing
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.RemoveReference(a), Acad::eOk); // the first one only
    ASSERT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.GetAt(0)->GetId(), b);
    EXPECT_EQ(map.RemoveAt(5), Acad::eInvalidInput);
    EXPECT_EQ(map.RemoveAt(0), Acad::eOk);
    EXPECT_EQ(map.GetAt(0)->GetId(), a);
    EXPECT_TRUE(map.GetId().isNull());
}

TEST(ObjReferenceMap, CloneModesCarryTheOwnerMappingAndMarks) {
    AcDbIdMapping mapping;
    AcDbLine owner;
    Tarvel::CObjReferenceMap map(Tarvel::CObjReferenceMap::kDeepClone, &owner, &mapping);
    EXPECT_EQ(map.GetMode(), 1);
    EXPECT_EQ(map.GetCloneOwner(), &owner);
    EXPECT_EQ(map.GetIdMapping(), &mapping);
    EXPECT_EQ(map.AddReferenceInfo(nullptr), Acad::eInvalidInput);
    AcDbDatabase db(true, true);
    EXPECT_EQ(map.AddReferenceInfo(new Tarvel::CObjReferenceInfo(db.layerZero(), 1, 2)), Acad::eOk);
    EXPECT_EQ(map.GetAt(0)->GetRelationKind(), -1);
    EXPECT_EQ(map.GetAt(0)->GetDeepCloneMark(), 1);
    EXPECT_EQ(map.GetAt(0)->GetWblockCloneMark(), 2);
}

} // namespace
