// Entity creation in the current drawing, entity state, and the current
// drawing of drafting's helpers.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbents2.h"
#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbBlockTableRecord;
class AcDbFullSubentPath;
class AcGeVector3d;

namespace KV {

// The drawing the helpers use: the one set, else the working database. A
// null argument stores the working database; true when the result is set.
bool SetCurDWGPtr(AcDbDatabase* db);
AcDbDatabase* GetCurDWGPtr();

// Appends to model space of the current drawing; 364 without a drawing.
// The entity stays open: the caller closes it on success, deletes it on
// failure. While a modulekit::ModelSpaceBatch of the drawing lives, through
// it.
Acad::ErrorStatus Append(AcDbEntity* entity, AcDbObjectId& id);
AcDbBlockTableRecord* openCurrentSpaceBlock(AcDb::OpenMode mode, AcDbDatabase* db);
Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db);
Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity);
Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* entity, AcDbDatabase* db);
Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* entity);

bool CreateLine(AcDbObjectId& id);
bool CreateLine(AcGePoint3d start, AcGePoint3d end, AcDbObjectId& id);
bool CreateLine(AcGePoint2d start, AcGePoint2d end, AcDbObjectId& id);
bool CreatePline(AcDbObjectId& id);
bool CreatePline(AcGePoint2d a, AcGePoint2d b, AcDbObjectId& id);
bool CreatePline(const AcGePoint2dArray& points, AcDbObjectId& id);
bool Create3dPline(AcDbObjectId& id);
// `closed` only says whether the polyline is closed; it is closed as a
// database object on return either way.
bool Create3dPline(AcDb::Poly3dType type, const AcGePoint3dArray& points, AcDbObjectId& id, int closed);
bool CreateText(AcGePoint3d position, const wchar_t* text, AcDbObjectId& id, double widthFactor);
bool CreateCircle(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius, AcDbObjectId& id);

bool Erase(AcDbObjectId id);
// The number of ids that could not be erased.
int Erase(const AcDbObjectIdArray& ids);
bool Visible(AcDbObjectId id, bool visible);
bool IsVisible(AcDbObjectId id, bool& visible);
bool IsErased(AcDbObjectId id, bool& erased);
bool Highlight(AcDbObjectId id, const AcDbFullSubentPath& path, int highlightAll);
bool Unhighlight(AcDbObjectId id, const AcDbFullSubentPath& path, int highlightAll);
bool SetEntColorIndex(AcDbObjectId id, unsigned short colour);
bool GetHandle(AcDbObjectId id, CString& text);
bool FlushAcadGraphicsQueue();

int ClearInvalidGroup(AcDbDatabase* db = nullptr);
bool RemoveAllEntitiesOnLayer(CString layer);

} // namespace KV

#pragma GCC visibility pop
