// Single values stored into an XML property exchange, and points read from
// one, in the text forms of the framework's XML files.
//
// Numbers keep the exchange's own kinds (16-bit and 32-bit integers,
// booleans, single and double reals, strings). Points and vectors are text:
// their coordinates separated by commas, each in the shortest form that
// reads back to the same number ("0.5,2", "1,2,0", "3512345.678,500123.456,12.3");
// an object id is its handle in hexadecimal ("2F1"). Every function answers
// the exchange's result, and 0 without touching anything when the exchange
// is null.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

class AcGePoint2d;
class AcGePoint3d;
class AcGeVector3d;
class CXTPPropExchange;

namespace Tarvel {

BOOL pxWriteShort(CXTPPropExchange* px, const wchar_t* name, short value);
BOOL pxWriteInt(CXTPPropExchange* px, const wchar_t* name, int value);
// A value beyond the 32-bit range is stored whole as a 64-bit integer.
BOOL pxWriteLong(CXTPPropExchange* px, const wchar_t* name, long value);
BOOL pxWriteBool(CXTPPropExchange* px, const wchar_t* name, bool value);
BOOL pxWriteFloat(CXTPPropExchange* px, const wchar_t* name, float value);
BOOL pxWriteDouble(CXTPPropExchange* px, const wchar_t* name, double value);
BOOL pxWriteString(CXTPPropExchange* px, const wchar_t* name, const wchar_t* value);
BOOL pxWritePoint2d(CXTPPropExchange* px, const wchar_t* name, const AcGePoint2d& value);
BOOL pxWritePoint3d(CXTPPropExchange* px, const wchar_t* name, const AcGePoint3d& value);
BOOL pxWriteVector3d(CXTPPropExchange* px, const wchar_t* name, const AcGeVector3d& value);
BOOL pxWriteObjectId(CXTPPropExchange* px, const wchar_t* name, const AcDbObjectId& value);

// Reads "x,y" or "x,y,z". An absent property gives the origin (and TRUE, as
// a property read with a default); text that does not hold the numbers
// answers FALSE and leaves the point as it was.
BOOL pxReadPoint2d(CXTPPropExchange* px, const wchar_t* name, AcGePoint2d& value);
BOOL pxReadPoint3d(CXTPPropExchange* px, const wchar_t* name, AcGePoint3d& value);

} // namespace Tarvel

#pragma GCC visibility pop
