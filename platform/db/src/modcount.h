// How many objects of a database were changed (appended, modified or erased)
// since it was made, read from a file or saved: what approxNumModified
// answers, so that a caller can tell a drawing with unsaved changes.
#pragma once
#pragma GCC visibility push(default)

class AcDbDatabase;

namespace dbimpl {

void CountModification(const AcDbDatabase* db);
// Read or saved: nothing is unsaved.
void ResetModifications(const AcDbDatabase* db);
// The database is going away.
void ForgetModifications(const AcDbDatabase* db);
int Modifications(const AcDbDatabase* db);

} // namespace dbimpl

#pragma GCC visibility pop
