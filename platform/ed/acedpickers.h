// The host's UCS, and the command prompt shown again. The pickers
// (acedSetColorDialog, acedLinetypeDialog, acedLineWeightDialog) are the
// host's dialogs: hostui/hostwnd.h.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

class AcGeMatrix3d;

// The current UCS of the drawing as its UCS-to-world matrix. A matrix
// that is not an orthonormal right-handed system is refused
// (eInvalidInput).
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat);
Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat);

// Shows the command prompt again (after a modeless dialog printed).
int acedPostCommandPrompt();

#pragma GCC visibility pop
