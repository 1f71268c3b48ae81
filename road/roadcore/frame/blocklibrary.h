// Block libraries: the blocks of a drawing or a drawing file listed, looked
// up and measured in plan.
#pragma once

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

} // namespace BlockPub
