// Symbol tables and their records.
//
// A table holds records by name; names compare without regard to ASCII case
// ("standard" finds "Standard"). add() needs the table open for write and a
// record with a valid name that the table lacks (eDuplicateRecordName);
// the record becomes the table's and is left open for write, as after
// addAcDbObject.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"

class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;
class AcDbBlockTableRecordIterator;
class AcDbEntity;

namespace dbimpl {
struct MemberAccess; // the undo journal's access to a block's entity list
} // namespace dbimpl

class AcDbSymbolTable : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);

public:
    ~AcDbSymbolTable() override;

    Acad::ErrorStatus getAt(const wchar_t* entryName, AcDbObjectId& recordId,
                            bool getErasedRecord = false) const;
    Acad::ErrorStatus getAt(const wchar_t* entryName, AcDbSymbolTableRecord*& pRec, AcDb::OpenMode openMode,
                            bool openErasedRec = false) const;
    bool has(const wchar_t* name) const;
    bool has(AcDbObjectId id) const;
    Acad::ErrorStatus add(AcDbSymbolTableRecord* pRecord);
    Acad::ErrorStatus add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord);
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // The records in order (erased ones only when asked).
    AcDbObjectIdArray recordIds(bool includeErased = false) const;
    // The class of the table's records.
    virtual AcRxClass* recordClass() const = 0;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    struct TableData;

protected:
    AcDbSymbolTable();
    // Fills an iterator (of any of the typed kinds) with the records.
    void fillIterator(AcDbSymbolTableIterator* it, bool atBeginning, bool skipDeleted) const;

private:
    TableData* mTable;
};

class AcDbSymbolTableIterator {
public:
    virtual ~AcDbSymbolTableIterator() = default;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode openMode = AcDb::kForRead,
                                bool openErasedRec = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);

protected:
    friend class AcDbSymbolTable;
    AcDbSymbolTableIterator() = default;
    AcDbObjectIdArray mIds;
    int mPos = 0;
    bool mSkipDeleted = true;
    void skip(bool forward);
};

class AcDbSymbolTableRecord : public AcDbObject {
    ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);

public:
    ~AcDbSymbolTableRecord() override;
    // The caller frees the copy with acutDelString.
    Acad::ErrorStatus getName(wchar_t*& pName) const;
    Acad::ErrorStatus getName(AcString& sName) const;
    Acad::ErrorStatus getName(const wchar_t*& pName) const;
    const wchar_t* name() const;
    // Renaming to a name another record of the table has fails with
    // eDuplicateRecordName.
    Acad::ErrorStatus setName(const wchar_t* pName);
    bool isDependent() const { return false; }
    bool isResolved() const { return true; }
    bool isRenamable() const { return true; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    AcDbSymbolTableRecord();
    // Group 70 flags filed by the record (bit 16/32/64 are the host's).
    Adesk::Int16 mFlags = 0;

private:
    AcString mName;
};

// Typed tables and iterators.
#define ACDB_DECLARE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                                   \
    class RECORD;                                                                                            \
    class ITERATOR : public AcDbSymbolTableIterator {                                                        \
    public:                                                                                                  \
        using AcDbSymbolTableIterator::getRecord;                                                            \
        Acad::ErrorStatus getRecord(RECORD*& pRecord, AcDb::OpenMode openMode = AcDb::kForRead,              \
                                    bool openErasedRec = false) const;                                       \
    };                                                                                                       \
    class TABLE : public AcDbSymbolTable {                                                                   \
        ACRX_DECLARE_MEMBERS(TABLE);                                                                         \
                                                                                                             \
    public:                                                                                                  \
        TABLE();                                                                                             \
        using AcDbSymbolTable::add;                                                                          \
        using AcDbSymbolTable::getAt;                                                                        \
        using AcDbSymbolTable::newIterator;                                                                  \
        Acad::ErrorStatus getAt(const wchar_t* entryName, RECORD*& pRec, AcDb::OpenMode openMode,            \
                                bool openErasedRec = false) const;                                           \
        Acad::ErrorStatus add(RECORD* pRecord);                                                              \
        Acad::ErrorStatus add(AcDbObjectId& recordId, RECORD* pRecord);                                      \
        Acad::ErrorStatus newIterator(ITERATOR*& pIterator, bool atBeginning = true,                         \
                                      bool skipDeleted = true) const;                                        \
        AcRxClass* recordClass() const override;                                                             \
    };

ACDB_DECLARE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator)
ACDB_DECLARE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator)

inline const wchar_t* ACDB_MODEL_SPACE = L"*Model_Space";
inline const wchar_t* ACDB_PAPER_SPACE = L"*Paper_Space";

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);

public:
    AcDbBlockTableRecord();
    ~AcDbBlockTableRecord() override;

    // Adds the entity to the database and to this block; the entity gets
    // the database's current properties when it has no layer yet and is
    // left open for write (close it).
    Acad::ErrorStatus appendAcDbEntity(AcDbEntity* pEntity);
    Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity);
    Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // The entities in order.
    AcDbObjectIdArray entityIds(bool includeErased = false) const;

    AcGePoint3d origin() const;
    Acad::ErrorStatus setOrigin(const AcGePoint3d& pt);
    Acad::ErrorStatus comments(wchar_t*& pString) const;
    const wchar_t* comments() const;
    Acad::ErrorStatus setComments(const wchar_t* pString);
    Acad::ErrorStatus pathName(wchar_t*& pPath) const;
    Acad::ErrorStatus setPathName(const wchar_t* pathStr);
    bool isAnonymous() const;
    bool isLayout() const;
    AcDbObjectId getLayoutId() const;
    Acad::ErrorStatus setLayoutId(AcDbObjectId id);
    bool hasAttributeDefinitions() const;
    bool hasPreviewIcon() const { return false; }
    bool isFromExternalReference() const { return false; }
    bool isFromOverlayReference() const { return false; }
    // Block references that use this block (by their block table record id).
    Acad::ErrorStatus getBlockReferenceIds(AcDbObjectIdArray& ids, bool bDirectOnly = true,
                                           bool bForceValidity = false) const;
    Acad::ErrorStatus getErasedBlockReferenceIds(AcDbObjectIdArray& ids) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

    // The database appends and removes entities through these.
    void addEntityId(AcDbObjectId id);
    void removeEntityId(AcDbObjectId id);

private:
    friend struct dbimpl::MemberAccess;
    struct BlockData;
    BlockData* mBlock;
};

class AcDbBlockTableRecordIterator {
public:
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
    Acad::ErrorStatus getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode = AcDb::kForRead,
                                bool openErasedEntity = false) const;
    Acad::ErrorStatus seek(AcDbObjectId id);
    AcDbBlockTableRecord* blockTableRecord() const { return mOwner; }

private:
    friend class AcDbBlockTableRecord;
    AcDbBlockTableRecordIterator() = default;
    void skip(bool forward);
    AcDbBlockTableRecord* mOwner = nullptr;
    AcDbObjectIdArray mIds;
    int mPos = 0;
    bool mSkipDeleted = true;
};

class AcDbLayerTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbLayerTableRecord);

public:
    AcDbLayerTableRecord();
    bool isFrozen() const;
    Acad::ErrorStatus setIsFrozen(bool frozen);
    bool isOff() const;
    void setIsOff(bool off);
    bool isLocked() const;
    void setIsLocked(bool locked);
    bool isHidden() const;
    Acad::ErrorStatus setIsHidden(bool on);
    bool isPlottable() const;
    Acad::ErrorStatus setIsPlottable(bool plot);
    bool isInUse() const { return true; }
    AcCmColor color() const;
    void setColor(const AcCmColor& color);
    AcDbObjectId linetypeObjectId() const;
    Acad::ErrorStatus setLinetypeObjectId(AcDbObjectId id);
    AcDb::LineWeight lineWeight() const;
    Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight);
    AcString plotStyleName() const;
    Acad::ErrorStatus setPlotStyleName(const wchar_t* newName);
    AcString description() const;
    Acad::ErrorStatus setDescription(const wchar_t* description);
    AcCmTransparency transparency() const;
    Acad::ErrorStatus setTransparency(const AcCmTransparency& trans);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    bool mOff = false, mHidden = false, mPlottable = true;
    AcCmColor mColor;
    AcDbObjectId mLinetype;
    AcDb::LineWeight mWeight = AcDb::kLnWtByLwDefault;
    AcString mPlotStyle{L"Normal"}, mDescription;
    AcCmTransparency mTransparency;
};

class AcDbTextStyleTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbTextStyleTableRecord);

public:
    AcDbTextStyleTableRecord();
    bool isShapeFile() const { return (mFlags & 1) != 0; }
    void setIsShapeFile(bool shape);
    bool isVertical() const { return (mFlags & 4) != 0; }
    void setIsVertical(bool vertical);
    double textSize() const { return mSize; }
    Acad::ErrorStatus setTextSize(double size);
    double xScale() const { return mXScale; }
    Acad::ErrorStatus setXScale(double xScale);
    double obliquingAngle() const { return mOblique; }
    Acad::ErrorStatus setObliquingAngle(double obliquingAngle);
    Adesk::UInt8 flagBits() const { return mGenFlags; }
    void setFlagBits(Adesk::UInt8 flagBits) {
        assertWriteEnabled();
        mGenFlags = flagBits;
    }
    double priorSize() const { return mPriorSize; }
    Acad::ErrorStatus setPriorSize(double priorSize);
    Acad::ErrorStatus fileName(wchar_t*& fileName) const;
    const wchar_t* fileName() const { return mFile; }
    Acad::ErrorStatus setFileName(const wchar_t* fileName);
    Acad::ErrorStatus bigFontFileName(wchar_t*& fileName) const;
    const wchar_t* bigFontFileName() const { return mBigFont; }
    Acad::ErrorStatus setBigFontFileName(const wchar_t* fileName);
    // A TrueType typeface ("宋体"); "" for a shape font.
    Acad::ErrorStatus setFont(const wchar_t* pTypeface, bool bold, bool italic, int charset,
                              int pitchAndFamily);
    Acad::ErrorStatus font(wchar_t*& pTypeface, bool& bold, bool& italic, int& charset,
                           int& pitchAndFamily) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    double mSize = 0, mXScale = 1, mOblique = 0, mPriorSize = 2.5;
    Adesk::UInt8 mGenFlags = 0;
    AcString mFile{L"txt"}, mBigFont, mTypeface;
    bool mBold = false, mItalic = false;
    int mCharset = 0, mPitch = 0;
};

class AcDbLinetypeTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbLinetypeTableRecord);

public:
    AcDbLinetypeTableRecord();
    ~AcDbLinetypeTableRecord() override;
    Acad::ErrorStatus comments(wchar_t*& pString) const;
    const wchar_t* comments() const;
    Acad::ErrorStatus setComments(const wchar_t* pString);
    Acad::ErrorStatus asciiDescription(wchar_t*& pString) const { return comments(pString); }
    Acad::ErrorStatus setAsciiDescription(const wchar_t* pString) { return setComments(pString); }
    double patternLength() const;
    Acad::ErrorStatus setPatternLength(double patternLength);
    int numDashes() const;
    Acad::ErrorStatus setNumDashes(int count);
    double dashLengthAt(int index) const;
    Acad::ErrorStatus setDashLengthAt(int index, double value);
    bool isScaledToFit() const;
    void setIsScaledToFit(bool scaledToFit);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    struct Pattern;
    Pattern* mPattern;
};

// The default linetype catalogue: name, description and dash pattern of
// the linetypes the LINETYPE command loads ("HIDDEN", "CENTER", "DASHED"...).
struct AcDbLinetypeDefinition {
    const wchar_t* name;
    const wchar_t* description;
    int numDashes;
    double dashes[12];
};
int acdbLinetypeCatalogueSize();
const AcDbLinetypeDefinition* acdbLinetypeCatalogue();
// Adds the catalogue linetype of that name to the database (eOk when it is
// already there; eKeyNotFound when the catalogue lacks it).
Acad::ErrorStatus acdbLoadLinetype(AcDbDatabase* db, const wchar_t* name, AcDbObjectId* id = nullptr);

class AcDbDimStyleTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbDimStyleTableRecord);

public:
    AcDbDimStyleTableRecord();
    ~AcDbDimStyleTableRecord() override;
    // Dimension variables by their DXF group code in the DIMSTYLE record.
    double dimtxt() const;
    Acad::ErrorStatus setDimtxt(double v);
    double dimasz() const;
    Acad::ErrorStatus setDimasz(double v);
    double dimgap() const;
    Acad::ErrorStatus setDimgap(double v);
    double dimexo() const;
    Acad::ErrorStatus setDimexo(double v);
    double dimexe() const;
    Acad::ErrorStatus setDimexe(double v);
    double dimscale() const;
    Acad::ErrorStatus setDimscale(double v);
    double dimlfac() const;
    Acad::ErrorStatus setDimlfac(double v);
    int dimtad() const;
    Acad::ErrorStatus setDimtad(int v);
    bool dimtih() const;
    Acad::ErrorStatus setDimtih(bool v);
    bool dimtoh() const;
    Acad::ErrorStatus setDimtoh(bool v);
    int dimdec() const;
    Acad::ErrorStatus setDimdec(int v);
    int dimadec() const;
    Acad::ErrorStatus setDimadec(int v);
    int dimzin() const;
    Acad::ErrorStatus setDimzin(int v);
    AcCmColor dimclrd() const;
    Acad::ErrorStatus setDimclrd(const AcCmColor& v);
    AcCmColor dimclre() const;
    Acad::ErrorStatus setDimclre(const AcCmColor& v);
    AcCmColor dimclrt() const;
    Acad::ErrorStatus setDimclrt(const AcCmColor& v);
    AcDbObjectId dimtxsty() const;
    Acad::ErrorStatus setDimtxsty(AcDbObjectId v);
    AcDbObjectId dimblk() const;
    Acad::ErrorStatus setDimblk(AcDbObjectId v);
    AcDbObjectId dimblk1() const;
    Acad::ErrorStatus setDimblk1(AcDbObjectId v);
    AcDbObjectId dimblk2() const;
    Acad::ErrorStatus setDimblk2(AcDbObjectId v);
    bool dimsah() const;
    Acad::ErrorStatus setDimsah(bool v);
    // Any variable by group code (real, integer or id kinds as filed).
    double realVar(int code) const;
    Acad::ErrorStatus setRealVar(int code, double v);
    int intVar(int code) const;
    Acad::ErrorStatus setIntVar(int code, int v);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    struct Vars;
    Vars* mVars;
};

class AcDbRegAppTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbRegAppTableRecord);

public:
    AcDbRegAppTableRecord();
};

// Registers an application name for extended data (true also when it was
// already registered).
bool acdbRegApp(const wchar_t* appName, AcDbDatabase* db = nullptr);

class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);

public:
    AcGePoint2d centerPoint() const { return mCenter; }
    void setCenterPoint(const AcGePoint2d& p) {
        assertWriteEnabled();
        mCenter = p;
    }
    double height() const { return mHeight; }
    void setHeight(double h) {
        assertWriteEnabled();
        mHeight = h;
    }
    double width() const { return mWidth; }
    void setWidth(double w) {
        assertWriteEnabled();
        mWidth = w;
    }
    AcGePoint3d target() const { return mTarget; }
    void setTarget(const AcGePoint3d& p) {
        assertWriteEnabled();
        mTarget = p;
    }
    AcGeVector3d viewDirection() const { return mDir; }
    void setViewDirection(const AcGeVector3d& v) {
        assertWriteEnabled();
        mDir = v;
    }
    double viewTwist() const { return mTwist; }
    void setViewTwist(double a) {
        assertWriteEnabled();
        mTwist = a;
    }
    double lensLength() const { return mLens; }
    void setLensLength(double l) {
        assertWriteEnabled();
        mLens = l;
    }
    double frontClipDistance() const { return mFront; }
    void setFrontClipDistance(double d) {
        assertWriteEnabled();
        mFront = d;
    }
    double backClipDistance() const { return mBack; }
    void setBackClipDistance(double d) {
        assertWriteEnabled();
        mBack = d;
    }
    Adesk::Int16 viewMode() const { return mViewMode; }
    void setViewMode(Adesk::Int16 m) {
        assertWriteEnabled();
        mViewMode = m;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

protected:
    AcDbAbstractViewTableRecord() = default;

private:
    AcGePoint2d mCenter;
    double mHeight = 1, mWidth = 1, mTwist = 0, mLens = 50, mFront = 0, mBack = 0;
    AcGePoint3d mTarget;
    AcGeVector3d mDir{0, 0, 1};
    Adesk::Int16 mViewMode = 0;
};

class AcDbViewTableRecord : public AcDbAbstractViewTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbViewTableRecord);

public:
    AcDbViewTableRecord();
    bool isPaperspaceView() const { return (mFlags & 1) != 0; }
    void setIsPaperspaceView(bool pspace);
};

class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);

public:
    AcDbViewportTableRecord();
    AcGePoint2d lowerLeftCorner() const { return mLL; }
    void setLowerLeftCorner(const AcGePoint2d& p) {
        assertWriteEnabled();
        mLL = p;
    }
    AcGePoint2d upperRightCorner() const { return mUR; }
    void setUpperRightCorner(const AcGePoint2d& p) {
        assertWriteEnabled();
        mUR = p;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;

private:
    AcGePoint2d mLL{0, 0}, mUR{1, 1};
};

class AcDbUCSTableRecord : public AcDbSymbolTableRecord {
    ACRX_DECLARE_MEMBERS(AcDbUCSTableRecord);

public:
    AcDbUCSTableRecord();
    AcGePoint3d origin() const { return mOrigin; }
    void setOrigin(const AcGePoint3d& p) {
        assertWriteEnabled();
        mOrigin = p;
    }
    AcGeVector3d xAxis() const { return mX; }
    void setXAxis(const AcGeVector3d& v) {
        assertWriteEnabled();
        mX = v;
    }
    AcGeVector3d yAxis() const { return mY; }
    void setYAxis(const AcGeVector3d& v) {
        assertWriteEnabled();
        mY = v;
    }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;

private:
    AcGePoint3d mOrigin;
    AcGeVector3d mX{1, 0, 0}, mY{0, 1, 0};
};

#pragma GCC visibility pop
