// What the green-belt commands share: the undo count they start from and
// the "U" step back, the pick of an entity with its Enter told from a miss,
// and the layer their entities go on.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace planworks {

int BeltUndoMarks();
// "U": back to the last mark while the command has set one since it
// started, else the note that nothing is left.
void BeltUndoStep(int startMarks);
// An entity pick: 2 an entity, 1 a keyword (in `typed`), 3 Enter, 4 Esc, 0
// ask again (nothing usable was hit).
int PickBeltEntity(const wchar_t* prompt, const wchar_t* keywords, const resbuf* filter, AcDbObjectId& id,
                   AcGePoint3d& point, CString& typed);
// The layer from the drawing standard, or a plain one when the standard
// does not list it.
void MakeBeltLayer(const wchar_t* name);

} // namespace planworks

#pragma GCC visibility pop
