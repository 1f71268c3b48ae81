// Drawing object basics the curve, database and block helpers lean on:
// posting an entity to model space, deleting objects that are in no
// drawing, closing a spline and bringing a drawing file in as a block. A
// null database is the working one.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"

class AcDbCurve;
class AcDbDatabase;
class AcDbEntity;
class AcDbSpline;
template <class T> class AcArray;

namespace DL {

// Appends the entity to "*Model_Space"; closes it when asked and the append
// succeeded. The append's status (or the status of opening the space).
// While a modulekit::ModelSpaceBatch of the drawing lives, through it.
Acad::ErrorStatus postToDatabase(AcDbEntity* entity, bool close, AcDbObjectId& id,
                                 AcDbDatabase* db = nullptr);
// Deletes every non-null object (objects of no database; the void pointers
// are AcDbObject pointers) and empties the array.
void DeleteAcDbObjectPtrArray(AcArray<void*>& objects);
void DeleteAcDbObjectPtrArray(AcArray<AcDbCurve*>& curves);

} // namespace DL

namespace CurvePub {
// Sets the closed flag of the spline's NURBS data (a null spline is ignored).
void setClosed(AcDbSpline* spline);
} // namespace CurvePub

namespace BlockPub {
// Makes the block `name` (the file's title when null) of the database hold
// the drawing file's model space: a new block, or an existing one redefined.
// eOk, else the status of reading the file, opening the table, naming the
// block or copying the entities.
Acad::ErrorStatus InsertBlockRecord(const wchar_t* path, const wchar_t* name, AcDbObjectId& blockId,
                                    AcDbDatabase* db = nullptr);
} // namespace BlockPub

#pragma GCC visibility pop
