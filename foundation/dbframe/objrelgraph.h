// The relation graph of a drawing: which framework objects it tracks, how
// they relate (an entity displayed according to a style, an entity owned by
// another object), and who is told when one of them changes.
//
// Relation kinds: -1 "NotApplicable" (a class dependency), 0
// "DisplayRefOf", 1 "DisplayRefFor", 4 "OwnerOf", 5 "OwnedBy"; every other
// value "Unknown". A recorded (B, 1) gives B the inverse (A, 0), a (B, 5)
// the inverse (A, 4). Relations are only added while the graph lives.
//
// Notification types: 1 modified, 2 erased, 3 unerased, 4 copied, 5 added.
// Related framework entities hear them through OnRelationNotify: an owned
// entity whose owner is erased is erased with it unless its hook handles
// the notification; an entity whose display reference is modified is
// brought up to date (Update).
//
// The graph is an object reactor of every tracked object and keeps a
// database reactor on its drawing. Message objects (CObjRelMsgObject) are
// registered by object and by class and belong to whoever registered them.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "mfc/object.h"

#include <string>
#include <unordered_map>
#include <vector>

class AcDbDictionary;
class CString;

namespace Tarvel {

class CObjReferenceMap;
class CObjRelGraphDatabaseReactor;

enum RelationKind {
    kRelNotApplicable = -1,
    kRelDisplayRefOf = 0,
    kRelDisplayRefFor = 1,
    kRelOwnerOf = 4,
    kRelOwnedBy = 5,
};

enum RelationNotifyType {
    kNotifyModified = 1,
    kNotifyErased = 2,
    kNotifyUnerased = 3,
    kNotifyCopied = 4,
    kNotifyAdded = 5,
};

// The relation kind's text, stored in `text`; its characters.
const wchar_t* RelationTypeName(int kind, CString& text);

// The relations of one object: pairs of related id and kind, each pair
// once.
class CObjRel {
public:
    CObjRel() = default;
    virtual ~CObjRel() = default;

    void Add(const AcDbObjectId& id, int kind);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    AcDbObjectId GetId(int index) const { return m_ids[static_cast<size_t>(index)]; }
    int GetKind(int index) const { return m_kinds[static_cast<size_t>(index)]; }
    void AppendTo(AcDbObjectIdArray& ids, AcArray<int>& kinds) const;

private:
    std::vector<AcDbObjectId> m_ids;
    std::vector<int> m_kinds;
};

class CObjRelMsgObject : public CObject {
    DECLARE_DYNAMIC(CObjRelMsgObject)

public:
    ~CObjRelMsgObject() override = default;
    virtual void OnMessage(AcDbObject* changed, int type) = 0;
};

class CObjRelGraph : public AcDbObjectReactor {
public:
    ACRX_DECLARE_MEMBERS(CObjRelGraph);
    // Adds its database reactor to the drawing.
    explicit CObjRelGraph(AcDbDatabase* db);
    ~CObjRelGraph() override;
    CObjRelGraph(const CObjRelGraph&) = delete;
    CObjRelGraph& operator=(const CObjRelGraph&) = delete;

    AcDbDatabase* GetDatabase() const { return m_db; }

    // Registers a framework object: objects are attached; entities are
    // attached, their references recorded and, unless quiet, their related
    // objects told they were added. Other objects are ignored.
    void AddObject(AcDbObject* object, bool quiet = false);
    // Records the relations of the collected references (no attaching, no
    // notification).
    void AddReferences(AcDbObject* object, const CObjReferenceMap& references);
    // Opens each and adds it quietly.
    void AddObjects(const AcDbObjectIdArray& ids);
    void Attach(AcDbObject* object);
    void Detach(const AcDbObject* object);
    void DetachAll();
    bool IsTracked(const AcDbObjectId& id) const;
    // Attaches the framework objects of the dictionary and its
    // sub-dictionaries.
    void ScanDictionary(AcDbDictionary* dictionary);

    // Tracked ids: erased ones only when asked; with a class, only entities
    // of the class or derived from it.
    void GetObjects(AcDbObjectIdArray& ids, AcRxClass* cls, bool includeErased) const;
    void GetRelations(const AcDbObjectId& id, AcDbObjectIdArray& ids, AcArray<int>& kinds) const;
    // The transitive closure of one kind from the object (nothing when not
    // enabled); an id already collected is not followed again.
    void CollectRelated(const AcDbObjectId& id, int kind, bool enable, AcDbObjectIdArray& ids,
                        AcArray<int>& kinds) const;
    // Tells the changed object's related entities (and the tracked entities
    // of its dependent class); `out` receives those that were not handled.
    void NotifyRelated(AcDbObject* changed, int type, AcDbObjectIdArray& out);
    void UpdateEntities(const AcDbObjectIdArray& ids);
    void RecordGraphicsModified(const AcDbObjectIdArray& ids);

    void SetMsgObject(AcRxClass* cls, CObjRelMsgObject* message);
    void RemoveMsgObject(AcRxClass* cls);
    void SetObjectMsgObject(const AcDbObjectId& id, CObjRelMsgObject* message);
    // Removes every entry of the message object.
    void RemoveObjectMsgObject(CObjRelMsgObject* message);
    void NotifyObjectMsgObjects(AcDbObject* object, int type);
    void NotifyClassMsgObjects(AcDbObject* object, int unused = 0);
    // Entities of the dependent class are told of changes of the class's
    // objects (kind -1).
    void SetClassDependency(AcRxClass* cls, AcRxClass* dependent);

    // While ids are translated during a deep clone, related entities are
    // listed instead of told.
    void SetCloning(bool cloning) { m_cloning = cloning; }
    bool IsCloning() const { return m_cloning; }

    void copied(const AcDbObject* object, const AcDbObject* copy) override;
    void erased(const AcDbObject* object, bool erasing = true) override;
    void goodbye(const AcDbObject* object) override;
    void modified(const AcDbObject* object) override;

    // Whether the object is one of the framework's own.
    static bool IsFrameworkObject(const AcDbObject* object);

private:
    CObjRel* Relations(const AcDbObjectId& id, bool create);
    void RecordReference(const AcDbObjectId& from, const AcDbObjectId& to, int kind);

    AcDbDatabase* m_db;
    std::vector<AcDbObjectId> m_tracked;
    std::unordered_map<std::intptr_t, CObjRel*> m_relations;
    std::unordered_map<std::wstring, CObjRelMsgObject*> m_classMessages;
    std::unordered_multimap<std::intptr_t, CObjRelMsgObject*> m_objectMessages;
    std::unordered_map<AcRxClass*, AcRxClass*> m_classDependencies;
    CObjRelGraphDatabaseReactor* m_dbReactor;
    bool m_cloning = false;
};

// The graph of the drawing while one exists, else null.
CObjRelGraph* getObjRelGraph(AcDbDatabase* db);

class CObjRelGraphDatabaseReactor : public AcDbDatabaseReactor {
public:
    ACRX_DECLARE_MEMBERS(CObjRelGraphDatabaseReactor);
    explicit CObjRelGraphDatabaseReactor(CObjRelGraph* graph) : m_graph(graph) {}
    CObjRelGraph* GetGraph() const { return m_graph; }

    void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
    void objectModified(const AcDbDatabase* db, const AcDbObject* object) override;
    void objectErased(const AcDbDatabase* db, const AcDbObject* object, bool erased = true) override;
    void proxyResurrectionCompleted(const AcDbDatabase* db, const wchar_t* appName,
                                    AcDbObjectIdArray& objects) override;

private:
    CObjRelGraph* m_graph;
};

} // namespace Tarvel

#pragma GCC visibility pop
