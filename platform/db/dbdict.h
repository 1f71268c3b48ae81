// Dictionaries, extended records, groups and layouts.
//
// A dictionary maps names (ASCII case ignored) to objects it owns
// (setAt adds a new object to the database and makes the dictionary its
// owner). Erased entries are hidden from lookups and iteration. The key
// "*A" asks for a new anonymous name ("*A1", "*A2"...), as the group
// dictionary uses.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class AcDbDictionaryIterator;

class AcDbDictionary : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbDictionary);

public:
    AcDbDictionary();
    ~AcDbDictionary() override;

    Acad::ErrorStatus getAt(const wchar_t* entryName, AcDbObject*& entryObj, AcDb::OpenMode mode) const;
    Acad::ErrorStatus getAt(const wchar_t* entryName, AcDbObjectId& entryObj) const;
    AcDbObjectId getAt(const wchar_t* entryName) const;
    Acad::ErrorStatus nameAt(AcDbObjectId objId, wchar_t*& name) const;
    Acad::ErrorStatus nameAt(AcDbObjectId objId, AcString& name) const;
    bool has(const wchar_t* entryName) const;
    bool has(AcDbObjectId objId) const;
    Adesk::UInt32 numEntries() const;
    // Adds or replaces (the replaced object is erased). The object is added
    // to the database when it is not in one yet and left open for write in
    // that case.
    Acad::ErrorStatus setAt(const wchar_t* srchKey, AcDbObject* newValue, AcDbObjectId& retObjId);
    Acad::ErrorStatus remove(const wchar_t* key);
    Acad::ErrorStatus remove(const wchar_t* key, AcDbObjectId& returnId);
    Acad::ErrorStatus remove(AcDbObjectId objId);
    bool setName(const wchar_t* oldName, const wchar_t* newName);
    AcDbDictionaryIterator* newIterator() const;
    bool isTreatElementsAsHard() const { return mHard; }
    void setTreatElementsAsHard(bool doIt) {
        assertWriteEnabled();
        mHard = doIt;
    }
    AcDb::DuplicateRecordCloning mergeStyle() const override { return mMerge; }
    void setMergeStyle(AcDb::DuplicateRecordCloning style) {
        assertWriteEnabled();
        mMerge = style;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
    void erased(const AcDbObject* dbObj, bool pErasing = true) override {}

    struct Entries;
    Entries* entries() const { return mEntries; }

private:
    Entries* mEntries;
    bool mHard = false;
    AcDb::DuplicateRecordCloning mMerge = AcDb::kDrcIgnore;
};

class AcDbDictionaryIterator {
public:
    ~AcDbDictionaryIterator() = default;
    const wchar_t* name() const;
    Acad::ErrorStatus getObject(AcDbObject*& pObject, AcDb::OpenMode openMode = AcDb::kForRead);
    AcDbObjectId objectId() const;
    bool done() const;
    bool next();
    bool setPosition(AcDbObjectId objId);

private:
    friend class AcDbDictionary;
    AcDbDictionaryIterator() = default;
    struct Item {
        AcString name;
        AcDbObjectId id;
    };
    AcArray<AcString> mNames;
    AcDbObjectIdArray mIds;
    int mPos = 0;
};

// An object that holds nothing but its place in a dictionary: the entry a
// dictionary with a default names ("Normal" of the plot style names).
class AcDbPlaceHolder : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbPlaceHolder);

public:
    AcDbPlaceHolder() = default;
};

class AcDbDictionaryWithDefault : public AcDbDictionary {
    ACRX_DECLARE_MEMBERS(AcDbDictionaryWithDefault);

public:
    AcDbDictionaryWithDefault() = default;
    Acad::ErrorStatus setDefaultId(const AcDbObjectId& newId);
    AcDbObjectId defaultId() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcDbObjectId mDefault;
};

namespace dbimpl {
struct XrecordAccess; // the cloning value a drawing file gave an XRECORD
} // namespace dbimpl

// A record of arbitrary DXF-coded values. Ids in the chain (groups 330-369)
// appear as entity names.
class AcDbXrecord : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbXrecord);
    friend struct dbimpl::XrecordAccess;

public:
    AcDbXrecord();
    ~AcDbXrecord() override;
    // A copy the caller frees with acutRelRb.
    Acad::ErrorStatus rbChain(resbuf** ppRb, AcDbDatabase* auxDb = nullptr) const;
    Acad::ErrorStatus setFromRbChain(const resbuf& pRb, AcDbDatabase* auxDb = nullptr);
    bool isXlateReferences() const { return mXlate; }
    void setXlateReferences(bool translate) { mXlate = translate; }
    AcDb::DuplicateRecordCloning mergeStyle() const override { return mMerge; }
    void setMergeStyle(AcDb::DuplicateRecordCloning style) {
        mMerge = style;
        mFileMerge = kNoFileMerge;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    resbuf* mChain = nullptr;
    bool mXlate = true;
    AcDb::DuplicateRecordCloning mMerge = AcDb::kDrcIgnore;
    // The cloning value (280) its drawing file gave when it names no
    // cloning style, written back until the style is set (a value outside
    // 16 bits: none).
    static constexpr Adesk::Int32 kNoFileMerge = 0x10000;
    Adesk::Int32 mFileMerge = kNoFileMerge;
};

// Files a resbuf chain through a DWG filer (count, then code and value of
// each item) and reads one back (the caller frees it).
Acad::ErrorStatus acdbDwgOutResBufChain(AcDbDwgFiler* pFiler, const resbuf* chain);
Acad::ErrorStatus acdbDwgInResBufChain(AcDbDwgFiler* pFiler, resbuf*& chain);

// A named set of entities. Appending makes the group a persistent reactor
// of each entity (so an entity finds its groups through its reactors).
class AcDbGroup : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbGroup);

public:
    AcDbGroup();
    explicit AcDbGroup(const wchar_t* grpDesc, bool selectable = true);
    ~AcDbGroup() override;

    const wchar_t* description() const;
    Acad::ErrorStatus setDescription(const wchar_t* grpDesc);
    bool isSelectable() const;
    Acad::ErrorStatus setSelectable(bool selectable);
    Acad::ErrorStatus getName(wchar_t*& name) const;
    Acad::ErrorStatus getName(AcString& name) const;
    Acad::ErrorStatus setName(const wchar_t* newName);
    bool isNotAccessible() const { return false; }
    bool isAnonymous() const;
    Acad::ErrorStatus append(AcDbObjectId id);
    Acad::ErrorStatus append(const AcDbObjectIdArray& ids);
    Acad::ErrorStatus remove(AcDbObjectId id);
    Acad::ErrorStatus removeAt(Adesk::UInt32 idx);
    Acad::ErrorStatus clear();
    Adesk::UInt32 numEntities() const;
    bool has(const AcDbEntity* pEntity) const;
    bool has(AcDbObjectId id) const;
    Adesk::UInt32 allEntityIds(AcDbObjectIdArray& ids) const;
    Acad::ErrorStatus getIndex(AcDbObjectId id, Adesk::UInt32& idx) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
    void erased(const AcDbObject* dbObj, bool pErasing = true) override;

private:
    AcString mDesc;
    bool mSelectable = true;
    AcDbObjectIdArray mIds;
};

class AcDbLayout;
namespace dbimpl {
// The DXF reader's way to a layout's plot device and paper size.
void setLayoutPlotCfg(AcDbLayout& layout, const wchar_t* name);
void setLayoutMedia(AcDbLayout& layout, const wchar_t* name);
} // namespace dbimpl

// A layout (minimal): its name, tab order, block, plot device and paper size (set through
// the plot settings validator, db/dbplotsetval.h; empty for none).
class AcDbLayout : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbLayout);

public:
    AcDbLayout();
    Acad::ErrorStatus getLayoutName(const wchar_t*& layoutName) const;
    Acad::ErrorStatus getLayoutName(AcString& layoutName) const;
    const wchar_t* layoutName() const { return mName; }
    Acad::ErrorStatus setLayoutName(const wchar_t* layoutName);
    int getTabOrder() const { return mTab; }
    void setTabOrder(int order);
    AcDbObjectId getBlockTableRecordId() const { return mBlock; }
    Acad::ErrorStatus setBlockTableRecordId(AcDbObjectId id);
    Acad::ErrorStatus getPlotCfgName(const wchar_t*& plotCfgName) const;
    // The paper size (canonical media name) set through the validator; empty
    // for none.
    Acad::ErrorStatus getCanonicalMediaName(const wchar_t*& mediaName) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    friend class AcDbPlotSettingsValidator;
    friend void dbimpl::setLayoutPlotCfg(AcDbLayout&, const wchar_t*);
    friend void dbimpl::setLayoutMedia(AcDbLayout&, const wchar_t*);
    AcString mName;
    int mTab = 0;
    AcDbObjectId mBlock;
    AcString mPlotCfg;
    AcString mMedia;
};

#pragma GCC visibility pop
