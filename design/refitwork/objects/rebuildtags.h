// The tag of a rebuild object: extended data of "RRArea" (areas),
// "RRCurve" (curves) or "RRUnit" (units), its items addressed by group code
// and index among the items of that code:
//
//   type name        1000 #0   every kind
//   type identifier  1000 #1   every kind (the type's ID in the catalogue)
//   manual flag      1070 #0   areas, curves (1: the actual quantity is the user's)
//   actual quantity  1040 #0   areas, curves (the area or length at definition)
//   hatch handle     1005 #0   hatched areas
//   label handle     1005 #1   labelled objects (the label's group)
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

#include <vector>

namespace refitwork {

inline constexpr const wchar_t* kAreaApp = L"RRArea";
inline constexpr const wchar_t* kCurveApp = L"RRCurve";
inline constexpr const wchar_t* kUnitApp = L"RRUnit";

// The group codes of the tag's items.
inline constexpr short kTextCode = 1000;     // type name #0, type identifier #1
inline constexpr short kFlagCode = 1070;     // manual flag #0
inline constexpr short kQuantityCode = 1040; // actual quantity #0
inline constexpr short kHandleCode = 1005;   // hatch #0, label group #1

// The colour index of a type's Color text: "ByLayer" 256, "ByBlock" 0 (any
// case), any other text read as a whole number.
int ColorIndexOf(const wchar_t* text);

// The working drawing's linetype of that name, loaded from the host's
// linetype file acad.lin when the drawing lacks it; null for an empty name
// and for one neither holds.
AcDbObjectId LoadLinetype(const CString& name);
// A type's linetype ready to be given to its objects: loaded as
// LoadLinetype does. One that cannot be found is named on the command line
// and false returned (the objects keep their own); an empty name is false
// without a word.
bool TypeLinetypeReady(const CString& name);

// Removes the extended data of every application from the entity. False
// when it cannot be opened for write.
bool StripExtendedData(AcDbObjectId entity);

// The area's hatch: the entity named by 1005 #0 of "RRArea" when the
// handle resolves to a hatch that is not erased; null otherwise (no handle,
// a stale one, or one naming any other entity).
AcDbObjectId HatchOf(AcDbObjectId area);

// The handle of an object in hexadecimal; empty without one.
CString HandleText(AcDbObjectId id);

// The drawing's newest entity (null without one).
AcDbObjectId LastEntity();
// The entities of a selection set, in its order.
std::vector<AcDbObjectId> SelectionIds(const ads_name set);

} // namespace refitwork

#pragma GCC visibility pop
