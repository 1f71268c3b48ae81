// Line types read from a line-type file, as the host loads them from its
// acad.lin: a definition is a header line "*NAME,description" followed by
// its pattern line "A,dash,dash,..." (lengths in drawing units, negative
// for a gap, 0 for a dot). Lines starting with ";;" are comments. The file
// is GBK text. A dash with a text or shape ("[...]") is left out of the
// pattern; the line type keeps its plain dashes.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "db/dbmain.h"

// Loads the line type `name` (letter case ignored) from `file` into the
// database's line-type table: eOk (and its id) when the table holds it
// already or it was loaded; eKeyNotFound when the file lacks it or its
// pattern; eFileNotFound when the file cannot be read.
Acad::ErrorStatus acdbLoadLinetypeFromFile(AcDbDatabase* db, const wchar_t* name, const wchar_t* file,
                                           AcDbObjectId* id = nullptr);

#pragma GCC visibility pop
