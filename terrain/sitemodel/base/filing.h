// What every reader of the land model shares: the class version in front of
// a class's own fields, and counts checked against what their record still
// holds before anything is read or allocated for them.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "ge/adesk.h"

class AcDbDwgFiler;

namespace sitemodel {

// The bytes left in the record from the filer's position; -1 when the filer
// cannot tell.
long long BytesLeft(AcDbDwgFiler* filer);

// Whether `count` items of at least `minItemBytes` bytes each can still be
// in the record; when not, eInvalidInput becomes the filer's status and the
// answer is false. A filer that cannot tell its size accepts every count.
bool CountFits(AcDbDwgFiler* filer, unsigned long long count, unsigned minItemBytes);

// Writes the class version (a UInt32).
Acad::ErrorStatus WriteVersion(AcDbDwgFiler* filer, Adesk::UInt32 version);
// Reads the class version: the filer's status, or eMakeMeProxy for a stored
// version above `current` (nothing more is to be read then).
Acad::ErrorStatus ReadVersion(AcDbDwgFiler* filer, Adesk::UInt32 current, Adesk::UInt32& stored);

// Smallest filed sizes of the items counts stand for: a string is at least
// its 32-bit length, an object id its 8-byte handle.
inline constexpr unsigned kMinStringBytes = 4;
inline constexpr unsigned kMinIdBytes = 8;

} // namespace sitemodel

#pragma GCC visibility pop
