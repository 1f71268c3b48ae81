// Block libraries: the blocks of a drawing or a drawing file listed, looked
// up and measured in plan.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

class AcDbBlockTableRecord;
class AcDbDatabase;
class AcGePoint3d;
class AcGeVector3d;
class CStringArray;

namespace BlockPub {

// Appends every block name but "*Model_Space", "*Paper_Space" and
// "*Paper_Space0" (anonymous blocks and further paper spaces included).
// False for a null database or an unreadable block table.
bool GetBlockNames(AcDbDatabase* db, CStringArray& names);
// The block is listed (letter case ignored).
bool IsBlockExist(AcDbDatabase* db, const wchar_t* name);
// The same for a drawing file; a missing file is traced, an unreadable one
// answers false.
bool IsBlockExist(const wchar_t* path, const wchar_t* name);

// The plan extents of the block's entities: the first entity with extents
// sets both corners, later ones widen them; an attribute definition without
// extents counts as its text's box (characters x height x width factor by
// height from its position), joined with the corners. Without any geometry
// the corners stay as passed in.
void GetRecordExterns(AcDbBlockTableRecord* record, AcGePoint3d& upper, AcGePoint3d& lower);
// The extents of the named block of the database or drawing file; a missing
// block leaves the corners.
void Asdkaddblock(AcDbDatabase* db, const wchar_t* name, AcGePoint3d& upper, AcGePoint3d& lower);
void Asdkaddblock(const wchar_t* path, const wchar_t* name, AcGePoint3d& upper, AcGePoint3d& lower);

// The "*Active" viewport of the database: height, width, centre (VIEWCTR
// when asked, else the target), view direction and twist. False for a null
// database or an unreadable viewport table or record.
bool GetViewPortInfoByPath(AcDbDatabase* db, double& height, double& width, AcGePoint3d& centre,
                           AcGeVector3d& direction, double& twist, bool centreFromViewCtr);

// Copies the named block of the drawing file or source database into the
// target (the working drawing when null) and gives its id there; a block the
// target already has is kept as it is. False when the file or the block is
// missing or a step fails.
bool InSertBlockFromDwgToCurDb(const wchar_t* path, const wchar_t* name, AcDbObjectId& blockId,
                               AcDbDatabase* target = nullptr);
bool InSertBlockFromDwgToCurDb(AcDbDatabase* source, const wchar_t* name, AcDbObjectId& blockId,
                               AcDbDatabase* target = nullptr);
// Copies each named block of the drawing file into the target with its
// description (names the file lacks are skipped).
void InsertBlockBtwDwg(const wchar_t* path, const CStringArray& names, AcDbDatabase* target = nullptr);

// Replaces every block reference of the block record (open for write) by its
// parts, appended to the record; a reference that does not explode stays.
void ExplodeReferencesIn(AcDbBlockTableRecord* space);

// The named block of the source (the working drawing when null) written out
// as a new database, handed out through `out` (the caller's). False, with
// `out` untouched, when the block is missing or the write-out fails.
bool RcdtoDb(AcDbDatabase* source, const wchar_t* name, AcDbDatabase*& out);

// A new block `name` of the target (the working drawing when null) made of
// entities the user picks: the base point, then a window; what lies wholly
// inside is copied, block references as their parts (exploded in memory:
// the user's entities stay as they are). The block is defined through a
// drawing "<project>\kvvrtemp\<name>.dwg" (removed afterwards) and one
// reference of it is placed at the base point in the working drawing (a
// target other than the working drawing, a library, keeps the block
// alone). A name holding
// / \ : * ? " < > | or being ".." (or empty) is refused before anything is
// asked or written. False on Enter or Esc at a prompt, an empty window or a
// failed step.
bool AddBlockInDwg(const wchar_t* name, AcDbDatabase* target = nullptr);

// Places one reference of the block (a drawing file's, defined in the working
// drawing first, or a block id) with the block drag (jigs.h): `rotation`
// nonzero asks the angle after the position. Nonzero when placed, with the
// reference's id (and the insertion point and angle in the longer forms).
int InsertRotateBlock(const wchar_t* path, const wchar_t* prompt, AcDbObjectId& reference, int rotation,
                      double scaleX = 1, double scaleY = 1, double scaleZ = 1);
int InsertRotateBlock(const wchar_t* path, double& angle, AcGePoint3d& point, const wchar_t* prompt,
                      AcDbObjectId& reference, int rotation, double scaleX = 1, double scaleY = 1,
                      double scaleZ = 1);
int InsertRotateBlock(AcDbObjectId block, const wchar_t* prompt, AcDbObjectId& reference, int rotation,
                      double scaleX = 1, double scaleY = 1, double scaleZ = 1);
int InsertRotateBlock(AcDbObjectId block, double& angle, AcGePoint3d& point, const wchar_t* prompt,
                      AcDbObjectId& reference, int rotation, double scaleX = 1, double scaleY = 1,
                      double scaleZ = 1);

} // namespace BlockPub

#pragma GCC visibility pop
