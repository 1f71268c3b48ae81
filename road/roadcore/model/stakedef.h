// The stake-definition record on a road's centre-line pieces: the extended
// data of the application "DOZI_" + stake code (a junction ridge line:
// "JCKZH_" + stake code) holding the road's name (1000), the stakes at the
// piece's two ends, smaller first (1010: x, y, 0.0), and on a road of one
// piece the direction of its stakes (1070: 1 growing along the piece's
// reference direction, -1 falling). Readers look each group up by its code
// under the application pattern and take its first occurrence.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

namespace DL {

// The application prefix of a record kind: "DOZI_" or, for a junction ridge
// line, "JCKZH_"; the pattern that finds any record of the kind ("DOZI_*",
// "JCKZH_*").
CString StakeDefPrefix(bool junction);
CString StakeDefPattern(bool junction);

// The stake code of a record's application name: the name without its
// prefix ("DOZI_A1" gives "A1", "JCKZH_J2" gives "J2"); empty when the name
// is not of that kind.
CString StakeCodeOfApp(const CString& app, bool junction);

// Writes the record of the road `stakeCode` on the entity, replacing a
// record of the same application: 1000 the name, 1010 (min, max, 0.0) of the
// two stakes, and 1070 the direction when it is 1 or -1 (0 writes none).
// Registers the application. False when the entity does not open for write
// or the stake code is empty.
bool WriteStakeDef(AcDbObjectId entity, const CString& stakeCode, const CString& name, double start,
                   double end, int direction, bool junction);

// The three values of group 1010 of the entity's record of the kind; false
// when there is none.
bool ReadStakeDef(AcDbObjectId entity, double (&values)[3], bool junction);
// Group 1070 of the entity's record; false when the record or the group is
// missing.
bool ReadStakeDirection(AcDbObjectId entity, int& direction, bool junction);

} // namespace DL

#pragma GCC visibility pop
