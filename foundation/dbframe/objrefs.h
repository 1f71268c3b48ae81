// The objects a framework entity refers to, reported through its
// CollectReferences hook. The map's mode says what for: 0 relations (the
// objects that display or own the entity), 1 deep clone, 2 write-block
// clone (the referenced objects that go with the entity, by their marks).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "rx/rxobject.h"

#include <vector>

class AcDbIdMapping;

namespace Tarvel {

class CObjReferenceInfo {
public:
    CObjReferenceInfo() = default;
    CObjReferenceInfo(const AcDbObjectId& id, int relationKind) : m_id(id), m_relationKind(relationKind) {}
    CObjReferenceInfo(const AcDbObjectId& id, int deepCloneMark, int wblockCloneMark)
        : m_id(id), m_deepCloneMark(deepCloneMark), m_wblockCloneMark(wblockCloneMark) {}
    virtual ~CObjReferenceInfo() = default;

    AcDbObjectId GetId() const { return m_id; }
    int SetId(const AcDbObjectId& id) {
        m_id = id;
        return 0;
    }
    int GetRelationKind() const { return m_relationKind; }
    int SetRelationKind(int kind) {
        m_relationKind = kind;
        return 0;
    }
    // A mark of 1: the object is cloned with the referring entity.
    int GetDeepCloneMark() const { return m_deepCloneMark; }
    int SetDeepCloneMark(int mark) {
        m_deepCloneMark = mark;
        return 0;
    }
    int GetWblockCloneMark() const { return m_wblockCloneMark; }
    int SetWblockCloneMark(int mark) {
        m_wblockCloneMark = mark;
        return 0;
    }

private:
    AcDbObjectId m_id;
    int m_relationKind = -1; // no relation
    int m_deepCloneMark = 0;
    int m_wblockCloneMark = 0;
};

class CObjReferenceMap {
public:
    enum Mode { kRelations = 0, kDeepClone = 1, kWblockClone = 2 };

    explicit CObjReferenceMap(int mode) : m_mode(mode) {}
    CObjReferenceMap(int mode, AcRxObject* cloneOwner, AcDbIdMapping* idMapping)
        : m_mode(mode), m_cloneOwner(cloneOwner), m_idMapping(idMapping) {}
    virtual ~CObjReferenceMap();
    CObjReferenceMap(const CObjReferenceMap&) = delete;
    CObjReferenceMap& operator=(const CObjReferenceMap&) = delete;

    int GetMode() const { return m_mode; }
    // The map's own id: always null.
    AcDbObjectId GetId() const { return m_id; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Null for an index outside the count.
    CObjReferenceInfo* GetAt(int index) const;
    AcRxObject* GetCloneOwner() const { return m_cloneOwner; }
    AcDbIdMapping* GetIdMapping() const { return m_idMapping; }

    // A null id: eInvalidInput, nothing added. Display and source
    // references have relation kind 1 (displayed by), owner references 5
    // (owned by).
    virtual Acad::ErrorStatus AddDisplayReference(const AcDbObjectId& id);
    virtual Acad::ErrorStatus AddSourceReference(const AcDbObjectId& id);
    virtual Acad::ErrorStatus AddOwnerReference(const AcDbObjectId& id);
    // Takes the entry (null is refused with eInvalidInput).
    virtual Acad::ErrorStatus AddReferenceInfo(CObjReferenceInfo* info);
    // An index outside the count: eInvalidInput, nothing removed.
    virtual Acad::ErrorStatus RemoveAt(int index);
    // The first entry with the id, if any.
    virtual Acad::ErrorStatus RemoveReference(const AcDbObjectId& id);

private:
    Acad::ErrorStatus Add(const AcDbObjectId& id, int kind);

    AcDbObjectId m_id;
    std::vector<CObjReferenceInfo*> m_entries;
    int m_mode = 0;
    AcRxObject* m_cloneOwner = nullptr;
    AcDbIdMapping* m_idMapping = nullptr;
};

} // namespace Tarvel

#pragma GCC visibility pop
