// Sub-entity paths: which part (face, edge, vertex ...) of which entity, the
// entity named by the chain of ids from the outermost block reference down
// to it. Entities take them to highlight a part (AcDbEntity::highlight).
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

namespace AcDb {
enum SubentType {
    kNullSubentType = 0,
    kFaceSubentType = 1,
    kEdgeSubentType = 2,
    kVertexSubentType = 3,
    kMlineSubentCache = 4,
    kClassSubentType = 5,
    kAxisSubentType = 6,
};
} // namespace AcDb

class AcDbSubentId {
public:
    AcDbSubentId() = default;
    AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index) : mType(type), mIndex(index) {}
    AcDb::SubentType type() const { return mType; }
    void setType(AcDb::SubentType type) { mType = type; }
    Adesk::GsMarker index() const { return mIndex; }
    void setIndex(Adesk::GsMarker index) { mIndex = index; }
    bool operator==(const AcDbSubentId& other) const {
        return mType == other.mType && mIndex == other.mIndex;
    }
    bool operator!=(const AcDbSubentId& other) const { return !(*this == other); }

private:
    AcDb::SubentType mType = AcDb::kNullSubentType;
    Adesk::GsMarker mIndex = 0;
};

class AcDbFullSubentPath {
public:
    AcDbFullSubentPath() = default;
    AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, const AcDbSubentId& subent)
        : mIds(objectIds), mSubent(subent) {}
    AcDbFullSubentPath(AcDb::SubentType type, Adesk::GsMarker index) : mSubent(type, index) {}
    // The ids from the outermost container to the entity itself (last).
    AcDbObjectIdArray& objectIds() { return mIds; }
    const AcDbObjectIdArray& objectIds() const { return mIds; }
    void objectIds(AcDbObjectIdArray& objectIds) const { objectIds = mIds; }
    AcDbSubentId& subentId() { return mSubent; }
    const AcDbSubentId& subentId() const { return mSubent; }
    bool operator==(const AcDbFullSubentPath& other) const {
        return mSubent == other.mSubent && mIds == other.mIds;
    }
    bool operator!=(const AcDbFullSubentPath& other) const { return !(*this == other); }

private:
    AcDbObjectIdArray mIds;
    AcDbSubentId mSubent;
};

#pragma GCC visibility pop
