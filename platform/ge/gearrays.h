// The geometry library's array types.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

// Names alone suffice here because the arrays below hold pointers; code that dereferences or
// deletes an element needs the class's full definition.
class AcGeCurve2d;
class AcGeCurve3d;
class AcGeEntity3d;

typedef AcArray<double> AcGeDoubleArray;
typedef AcArray<int> AcGeIntArray;
typedef AcArray<void*> AcGeVoidPointerArray;
typedef AcArray<AcGeCurve2d*> AcGeCurve2dPtrArray;
typedef AcArray<AcGeCurve3d*> AcGeCurve3dPtrArray;
typedef AcArray<AcGeEntity3d*> AcGeEntity3dPtrArray;

#pragma GCC visibility pop
