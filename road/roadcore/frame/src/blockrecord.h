// The block record of a name, opened for write: the existing one (`existed`
// set) or a new one added to the table (an anonymous "*U" block for a null
// name). Null without a database or when the table cannot be opened. The
// caller closes the record.
#pragma once
#pragma GCC visibility push(default)

class AcDbBlockTableRecord;
class AcDbDatabase;

AcDbBlockTableRecord* OpenOrAddBlockRecord(const wchar_t* name, bool& existed, AcDbDatabase* db = nullptr);

#pragma GCC visibility pop
