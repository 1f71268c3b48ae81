// The command-line input of the green-belt commands: the belt's width, a
// real with a default, an offset with the side to put it on, an entity's
// offset curves and an arc dragged from a point.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbEntity;

namespace planworks {

// "\n绿化带宽度<w>:" with the width as it reads (5, 2.25, 0.5), positive
// only; Enter keeps it. False on a cancel or an input error.
bool PromptGreenBeltWidth(double& width);
// The prompt with its default (three decimals shown); the value is set on a
// normal answer (the default for Enter) and untouched on a cancel.
void PromptRealWithDefault(const wchar_t* prompt, double defaultValue, double& value);
// "\n偏离线距离<d>米:", not negative; for an offset other than 0, the side
// point asked with a rubber band from the base point. False when that point
// is cancelled (the caller stops); an offset of 0 asks no side.
bool PromptOffsetAndSide(const AcGePoint3d& base, double& offset, AcGePoint3d& side);
// The entity's offset curves at the distance added to `curves`; false for a
// null entity.
bool GetOffsetCurvesOf(const AcDbEntity* entity, double offset, AcDbVoidPtrArray& curves);
// An arc dragged from the start point by the road drawing's arc jig; true
// with its id when one was drawn.
bool DragArcFrom(const AcGePoint3d& start, AcDbObjectId& arc);

} // namespace planworks

#pragma GCC visibility pop
