// Everyday work on the drawing: stretching and scaling simple entities,
// lines drawn at once, block references inserted and exploded, model-space
// entities collected by layer, class and outline, draw order, the active
// viewport, extended data removed, regions from hatch-loop edges, and small
// queries (hatch area, handle text). A null database is the working one.
//
// Ownership: entities handed out that are in no drawing (a new block
// reference, regions, edge entities) are the caller's.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "ge/vector3d.h"
#include "mfc/cstring.h"

class AcDbBlockReference;
class AcDbCurve;
class AcDbDatabase;
class AcDbEntity;
class AcDbHatch;
class AcDbObject;
class AcDbSortentsTable;
class AcGeCurve3d;
class AcRxClass;
class CTin;
template <class T> class AcArray;

namespace CurvePub {

// Moves the grip at `from` to `to`: a line's nearer end (the start when both
// are as near), another entity's first stretch point equal to `from`.
// eOk, or the status of opening the entity for write.
Acad::ErrorStatus EntStretch(const AcDbObjectId& entity, const AcGePoint3d& from, const AcGePoint3d& to);
// Scales a line, lightweight polyline or text (its alignment point, not its
// height) about the base point; other entities are left alone. The entity is
// open for write. Always eOk.
Acad::ErrorStatus SacleEntity(AcDbEntity* entity, const AcGeScale3d& factors, const AcGePoint3d& base);
// The same for lines and lightweight polylines only.
Acad::ErrorStatus SacleCurve(AcDbCurve* curve, const AcGeScale3d& factors, const AcGePoint3d& base);
// A new line in model space of the current drawing with the visibility,
// drawn at once when asked; its id (null when it could not be appended).
AcDbObjectId AddAcDbLine(AcGePoint3d start, AcGePoint3d end, bool drawNow, AcDb::Visibility visibility);

} // namespace CurvePub

// A two-vertex polyline of constant width in plan on the layer (when given)
// in model space of the current drawing, closed; its id, null on failure.
AcDbObjectId AddWidthLine(AcGePoint3d start, AcGePoint3d end, double width, const wchar_t* layer);

namespace DL {

// A reference to the block that holds the drawing file (named `name`, else
// after the file) in the database's current space: the status of
// CreateBlock, or of adding the reference (the reference is deleted then).
Acad::ErrorStatus InsertBlock(const wchar_t* file, const AcGePoint3d& position, double rotation,
                              const AcGeScale3d& scale, AcDbObjectId& newId, const wchar_t* name = nullptr,
                              AcDbDatabase* db = nullptr);
// A reference to the block record in the database's current space;
// eInvalidInput (16) for a null id, else the status of adding it.
Acad::ErrorStatus InsertBlock(const AcDbObjectId& block, const AcGePoint3d& position, double rotation,
                              const AcGeScale3d& scale, AcDbObjectId& newId, AcDbDatabase* db = nullptr);
// Defines the block from the drawing file and hands out a new reference to
// it (in no drawing: the caller's). The first failing status, else eOk.
Acad::ErrorStatus CreateBlock(const wchar_t* file, const AcGePoint3d& position, AcDbBlockReference*& out,
                              double rotation, const AcGeScale3d& scale, const wchar_t* name = nullptr,
                              AcDbDatabase* db = nullptr);

// Clips the block reference to the polygon (plan points in drawing
// coordinates): the points in the block's own coordinates go into the
// spatial filter "SPATIAL" of the dictionary "ACAD_FILTER" in the
// reference's extension dictionary (an earlier clip is replaced). eOk, the
// failing status (with a line on the command line), or eInvalidInput for a
// reference with a zero scale factor or fewer than two points.
Acad::ErrorStatus ClipBlock(AcDbObjectId reference, AcGePoint2dArray boundary);

// Appends the ids of model-space entities on the layer (exact, case
// included), of the class or a subclass, inside (or crossing) the boundary;
// each criterion only when given. The array's length afterwards (earlier
// entries count), -1 when model space cannot be read. (This and DrawTin are
// built with the curve toolbox, whose insideness test they use:
// roadcore/curvepub/src/boundedents.cpp.)
int GetEntFromDB(AcDbDatabase* db, AcDbObjectIdArray& ids, const wchar_t* layer = nullptr,
                 const AcRxClass* kind = nullptr, const AcDbCurve* boundary = nullptr, bool unused = false);

// Draw order: each entity to the top of its own space; or all of them (of
// one space) above / below the reference entity, or to the top / bottom
// without one.
void moveToTop(const AcDbObjectIdArray& ids);
void moveToTop(AcDbObjectIdArray& ids, bool towardsTop, AcDbObjectId reference);
// Sets the lowest seven bits of SORTENTS.
void configureSortents();
// The sort table of the entity's space, made when missing, open for write
// (the caller closes it); null without an owner or a table.
AcDbSortentsTable* get_sortents_table_of(AcDbEntity* entity);

// Appends the curves whose plan outline crosses the square centre ± 10 (a
// curve wholly inside it is not found); the number appended.
int GetEntInRect(const AcDbObjectIdArray& curves, const AcGePoint3d& centre, AcDbObjectIdArray& found);

// Replaces a block reference by copies of its block's entities in the
// reference's own space. 1 on success, 0 otherwise (copies made before a
// failure are erased again).
int explodeBlock(const AcDbObjectId& reference);

// Each triangle of the terrain as a 3D face in model space (z times the
// height factor; only triangles whose centroid lies inside the boundary when
// one is given; on the layer when given), its id appended (a null id when it
// could not be posted). 1 when done, 0 when the user pressed ESC (the faces
// drawn so far stay).
int DrawTin(CTin& terrain, unsigned int heightFactor, AcDbCurve* boundary, const wchar_t* layer,
            AcDbObjectIdArray& ids);

// The active viewport's height, width, centre (VIEWCTR when asked, else the
// target), view direction and twist. False only without a working database.
bool GetActiveViewPortInfo(double& height, double& width, AcGePoint3d& centre, AcGeVector3d& direction,
                           double& twist, bool centreFromViewCtr);

// Removes the extended data of every application. Always true.
bool DelEntAllApp(AcDbEntity* entity);

// Edge kinds: 1 line segment, 2 circular arc, 3 elliptical arc, 4 NURBS
// curve (AcGeCurve3d pointers). Regions from the edges' entities; true when
// the host made them (the caller owns them).
bool CreateRegionFromVoidPtArray(const AcArray<void*>& edges, const AcArray<int>& kinds,
                                 AcArray<void*>& regions);
// A new entity (in no drawing) for one edge; false for a null curve, another
// kind or a curve of another type.
bool CreateEntityFromCurve(const AcGeCurve3d* curve, int kind, AcDbEntity*& out);

// The hatch's area (negative values as 0); false and 0 for a null hatch, one
// without loops or one the host cannot measure.
bool CalHatchArea(const AcDbHatch* hatch, double& area);
// The object's handle in hexadecimal; false when it is in no database.
bool GetHandle(const AcDbObject* object, CString& text);

} // namespace DL

#pragma GCC visibility pop
