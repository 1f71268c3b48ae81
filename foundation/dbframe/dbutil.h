// The drawing-database chores of the suite: the UCS and object coordinate
// systems, named dictionaries and symbol tables, the draw-order table and
// new block records, entities in spaces, erasing, highlighting and layers,
// and wipeouts. Functions taking a drawing accept null for the working
// drawing unless they say otherwise; what a function hands out open, the
// caller closes.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/acarray.h"

class AcDbBlockTableRecord;
class AcDbDatabase;
class AcDbDictionary;
class AcDbEntity;
class AcDbFullSubentPath;
class AcDbObject;
class AcDbSortentsTable;
class AcDbSubentId;
class AcDbSymbolTable;
class AcDbWipeout;
class AcGeMatrix3d;
class AcGePlane;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector3d;
class AcRxClass;

namespace Tarvel {

// --- UCS ------------------------------------------------------------------------
AcGeVector3d getUcsXAxis(AcDbDatabase* db = nullptr);
AcGeVector3d getUcsYAxis(AcDbDatabase* db = nullptr);
AcGeVector3d getUcsZAxis(AcDbDatabase* db = nullptr);
// The rotation of the UCS X axis about world Z.
double getUcsAngle(AcDbDatabase* db = nullptr);
AcGePlane getUcsPlane(AcDbDatabase* db = nullptr);
void getUcsMatrix(AcGeMatrix3d& m, AcDbDatabase* db = nullptr);
void getWcsToUcsMatrix(AcGeMatrix3d& m, AcDbDatabase* db = nullptr);
// Maps the UCS frame moved by `offset` onto the world frame.
void getUcsAlignMatrix(AcGeMatrix3d& m, const AcGePoint3d& offset, AcDbDatabase* db = nullptr);
AcGePoint3d& ucsToWcs(AcGePoint3d& out, const AcGePoint3d& p, AcDbDatabase* db = nullptr);
AcGeVector3d& ucsToWcs(AcGeVector3d& out, const AcGeVector3d& v, AcDbDatabase* db = nullptr);
void ucsToWcs(AcArray<AcGePoint3d>& points, AcDbDatabase* db = nullptr);
AcGePoint3d& wcsToUcs(AcGePoint3d& out, const AcGePoint3d& p, AcDbDatabase* db = nullptr);
AcGeVector3d& wcsToUcs(AcGeVector3d& out, const AcGeVector3d& v, AcDbDatabase* db = nullptr);
void wcsToUcs(AcArray<AcGePoint3d>& points, AcDbDatabase* db = nullptr);
Acad::ErrorStatus transformUcsToWcs(AcDbEntity* ent, AcDbDatabase* db = nullptr);
Acad::ErrorStatus transformWcsToUcs(AcDbEntity* ent, AcDbDatabase* db = nullptr);

// --- object coordinate system (the arbitrary-axis rule) ------------------------
void ecsMatrix(const AcGePoint3d& origin, const AcGeVector3d& normal, AcGeMatrix3d& m);
AcGePoint3d& ecsToWcs(AcGePoint3d& out, const AcGePoint3d& p, const AcGeVector3d& normal);
AcGeVector3d& ecsToWcs(AcGeVector3d& out, const AcGeVector3d& v, const AcGeVector3d& normal);
void ecsXAxis(const AcGeVector3d& normal, AcGeVector3d& xAxis);
void ecsPlane(const AcGeVector3d& normal, AcGePlane& plane);
void ecsPlane(const AcGePoint3d& origin, const AcGeVector3d& normal, AcGePlane& plane, AcGeVector3d& xAxis);

// --- dictionaries ----------------------------------------------------------------
// The entry's id whatever its class; created as a new dictionary when asked.
AcDbObjectId getSubDictionaryId(const wchar_t* name, bool create, AcDbDictionary* parent);
// Open for read; null when missing or not a dictionary.
AcDbDictionary* getSubDictionary(const wchar_t* name, AcDbDictionary* parent);
// Open for write (the parent open for write to create); null when missing
// and not created, or not a dictionary.
AcDbDictionary* getOrAddSubDictionary(const wchar_t* name, bool create, AcDbDictionary* parent);
AcDbDictionary* getSubDictionary(const wchar_t* name, const AcDbObjectId& parentId);
AcDbDictionary* getOrAddSubDictionary(const wchar_t* name, bool create, const AcDbObjectId& parentId);
AcDbObjectId getNamedDictionaryId(const wchar_t* name, bool create, AcDbDatabase* db = nullptr);
AcDbDictionary* getNamedDictionary(const wchar_t* name, AcDbDatabase* db = nullptr);
AcDbDictionary* getOrAddNamedDictionary(const wchar_t* name, bool create, AcDbDatabase* db = nullptr);

// --- symbol tables -----------------------------------------------------------------
// The table of the record class, open in the mode; null after the message.
AcDbSymbolTable* openSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db);

// --- draw order and block records -------------------------------------------------
// eNullObjectId without extension dictionary (and no create), eKeyNotFound
// without the table (and no create), eNotThatKindOfClass for another object.
Acad::ErrorStatus getSortentsTable(AcDbBlockTableRecord* record, AcDbSortentsTable*& table,
                                   AcDb::OpenMode mode, bool create);
// The new record stays open.
Acad::ErrorStatus createBlockRecord(const wchar_t* name, AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                    AcDbDatabase* db = nullptr);
Acad::ErrorStatus createAnonymousBlock(AcDbBlockTableRecord*& record, AcDbObjectId& id,
                                       AcDbDatabase* db = nullptr);

// --- entities in spaces -------------------------------------------------------------
Acad::ErrorStatus addToCurrentSpace(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db = nullptr);
Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db = nullptr);
// While a modulekit::ModelSpaceBatch of the drawing lives, through it.
Acad::ErrorStatus addToModelSpace(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db = nullptr);
Acad::ErrorStatus addToModelSpaceAndClose(AcDbEntity* ent, AcDbObjectId& id, AcDbDatabase* db = nullptr);
Acad::ErrorStatus addLineToCurrentSpace(const AcGePoint2d& start, const AcGePoint2d& end, AcDbObjectId& id,
                                        AcDbDatabase* db = nullptr);
Acad::ErrorStatus addPolylineToCurrentSpace(const AcArray<AcGePoint2d>& points, AcDbObjectId& id,
                                            AcDbDatabase* db = nullptr);
// The status of the erase (or of the open when it failed).
Acad::ErrorStatus eraseEntity(const AcDbObjectId& id);
Acad::ErrorStatus eraseEntities(const AcDbObjectIdArray& ids);
Acad::ErrorStatus highlightEntity(const AcDbObjectId& id);
Acad::ErrorStatus unhighlightEntity(const AcDbObjectId& id);
Acad::ErrorStatus highlightEntities(const AcDbObjectIdArray& ids);
Acad::ErrorStatus unhighlightEntities(const AcDbObjectIdArray& ids);
// The open entity highlighted once per path; the last status, eOk when
// count is 0 or less.
Acad::ErrorStatus highlightSubents(const AcDbEntity* ent, int count, const AcDbFullSubentPath* paths);
Acad::ErrorStatus unhighlightSubents(const AcDbEntity* ent, int count, const AcDbFullSubentPath* paths);
// Each sub-entity of the entity, on the path of the entity's id alone; the
// status of the open or of the close.
Acad::ErrorStatus highlightSubentIds(const AcDbObjectId& id, const AcArray<AcDbSubentId>& subentIds);
Acad::ErrorStatus unhighlightSubentIds(const AcDbObjectId& id, const AcArray<AcDbSubentId>& subentIds);
// The layer with linetype Continuous when it is missing (the drawing required).
Acad::ErrorStatus createLayer(const wchar_t* name, AcDbDatabase* db);

// --- wipeouts -------------------------------------------------------------------------
bool setWipeoutFrame(bool show, AcDbDatabase* db = nullptr);
bool isWipeout(const AcDbObject* obj);
// A new wipeout outside any drawing: origin at the points' lower-left
// corner, a closed boundary.
AcDbWipeout* createWipeout(const AcArray<AcGePoint2d>& polygon);
AcDbWipeout* createWipeout(const AcArray<AcGePoint3d>& polygon);
Acad::ErrorStatus addWipeoutToCurrentSpace(const AcArray<AcGePoint2d>& polygon, AcDbObjectId& id,
                                           AcDbDatabase* db = nullptr);
Acad::ErrorStatus addWipeoutToCurrentSpace(const AcArray<AcGePoint3d>& polygon, AcDbObjectId& id,
                                           AcDbDatabase* db = nullptr);
// For a raster image: its geometric extents into the AcDbExtents `arg`
// points to; eNotThatKindOfClass for null or any other object.
Acad::ErrorStatus callRasterImage(const AcDbObject* obj, void* arg);

} // namespace Tarvel

// A record of the class's table by name (erased ones not); eInvalidInput
// when the table cannot be opened.
Acad::ErrorStatus SymbolTableGetAt(AcRxClass* recordClass, const wchar_t* name, AcDbObjectId& id,
                                   AcDbDatabase* db = nullptr);
bool SymbolTableHas(AcRxClass* recordClass, const wchar_t* name, AcDbDatabase* db = nullptr);
// True when the entity's layer is locked; `report` prints the message then.
bool IsEntityOnLockedLayer(const AcDbEntity* ent, bool report);
bool IsEntityOnLockedLayer(const AcDbObjectId& id, bool report);

#pragma GCC visibility pop
