// Id mappings of deep and wblock cloning: each source id with its copy.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

#include <vector>

namespace AcDb {
// The number 5 is left out, so the values do not run without a gap and a table indexed by them
// needs an empty place there.
enum DeepCloneType {
    kDcCopy = 0,
    kDcExplode = 1,
    kDcBlock = 2,
    kDcXrefBind = 3,
    kDcSymTableMerge = 4,
    kDcInsert = 6,
    kDcWblock = 7,
    kDcObjects = 8,
    kDcXrefInsert = 9,
    kDcInsertCopy = 10,
    kDcWblkObjects = 11,
};
} // namespace AcDb

// A source id, its copy and three flags, held by value. The setters alter this object alone; an
// altered pair has to be handed to the map to count there.
class AcDbIdPair {
public:
    AcDbIdPair() = default;
    // Only the cloned flag must be stated; by default the pair is not primary and its owner counts
    // as translated.
    AcDbIdPair(AcDbObjectId key, AcDbObjectId value, bool isCloned, bool isPrimary = false,
               bool isOwnerXlated = true)
        : mKey(key), mValue(value), mCloned(isCloned), mPrimary(isPrimary), mOwnerXlated(isOwnerXlated) {}
    AcDbObjectId key() const { return mKey; }
    AcDbObjectId value() const { return mValue; }
    bool isCloned() const { return mCloned; }
    bool isPrimary() const { return mPrimary; }
    bool isOwnerXlated() const { return mOwnerXlated; }
    void setKey(AcDbObjectId k) { mKey = k; }
    void setValue(AcDbObjectId v) { mValue = v; }
    void setIsCloned(bool v) { mCloned = v; }
    void setIsPrimary(bool v) { mPrimary = v; }
    void setIsOwnerXlated(bool v) { mOwnerXlated = v; }

private:
    AcDbObjectId mKey, mValue;
    bool mCloned = false, mPrimary = false, mOwnerXlated = true;
};

class AcDbIdMapping : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcDbIdMapping);

public:
    AcDbIdMapping();
    ~AcDbIdMapping() override;
    // Not copyable: mImpl is a raw pointer, and a memberwise copy would leave two maps sharing one
    // Impl.
    AcDbIdMapping(const AcDbIdMapping&) = delete;
    AcDbIdMapping& operator=(const AcDbIdMapping&) = delete;

    Acad::ErrorStatus assign(const AcDbIdPair& pair);
    // Fills pair.value() and flags for pair.key(); false when unmapped.
    bool compute(AcDbIdPair& pair) const;
    bool change(const AcDbIdPair& pair);
    bool del(AcDbObjectId key);
    int length() const;
    Acad::ErrorStatus destDb(AcDbDatabase*& db) const;
    Acad::ErrorStatus setDestDb(AcDbDatabase* db);
    Acad::ErrorStatus origDb(AcDbDatabase*& db) const;
    AcDb::DeepCloneType deepCloneContext() const { return mContext; }
    AcDb::DuplicateRecordCloning duplicateRecordCloning() const { return mDrc; }
    // Sets context, duplicate handling and source database together, but not the destination,
    // which has setDestDb(). Before this call they are kDcCopy, kDrcIgnore and null.
    void setContext(AcDb::DeepCloneType c, AcDb::DuplicateRecordCloning drc, AcDbDatabase* orig) {
        mContext = c;
        mDrc = drc;
        mOrig = orig;
    }

    struct Impl;
    Impl* impl() const { return mImpl; }

private:
    Impl* mImpl;
    AcDbDatabase* mDest = nullptr;
    AcDbDatabase* mOrig = nullptr;
    AcDb::DeepCloneType mContext = AcDb::kDcCopy;
    AcDb::DuplicateRecordCloning mDrc = AcDb::kDrcIgnore;
};

class AcDbIdMappingIter {
public:
    explicit AcDbIdMappingIter(const AcDbIdMapping& map);
    void start();
    bool getMap(AcDbIdPair& pair);
    bool next();
    bool done();

private:
    // The iterator has its own vector of pairs, held by value, with mPos as the index into it.
    std::vector<AcDbIdPair> mPairs;
    size_t mPos = 0;
};

#pragma GCC visibility pop
