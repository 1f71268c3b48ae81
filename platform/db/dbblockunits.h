// A block record's insert units: the units its contents are drawn in, for
// inserting it (DXF group 70 of the BLOCK_RECORD entry); kUnitsUndefined, no
// units, for a new record.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"

class AcDbBlockTableRecord;

// kUnitsUndefined for a null record.
AcDb::UnitsValue acdbGetBlockInsertUnits(const AcDbBlockTableRecord* block);
// The record open for write; eInvalidInput for a code outside the host's
// 0 to 24, eNullObjectPointer without a record.
Acad::ErrorStatus acdbSetBlockInsertUnits(AcDbBlockTableRecord* block, AcDb::UnitsValue units);

#pragma GCC visibility pop
