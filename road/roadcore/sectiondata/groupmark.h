// Membership of drawn entities in a named group of section drawings: each
// member carries, in the extended data of the application "HDMGroupEnt_" +
// the group's name, a braced list under tag 3000 of (key entity handle,
// value) pairs, so that a later update can find and erase the members.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"

namespace HDM {

// The tag of the member's (handle, value) list.
inline constexpr int kGroupMarkTag = 3000;

// Appends the key entity's handle and `value` to the member's list of the
// group `name` (the application registered in the member's drawing when
// missing). Marking twice appends a second pair. False, with nothing
// changed, when either entity cannot be opened or the member not written.
bool MarkGroupGUID(AcDbObjectId keyEntity, const wchar_t* name, AcDbObjectId memberEntity, int value);

} // namespace HDM

#pragma GCC visibility pop
