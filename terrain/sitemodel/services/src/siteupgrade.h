// The upgrade of a site read in its first class version, which had no
// alignment: the site gets an alignment along its axis and hands its
// sample line groups over to it.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/dbid.h"

namespace sitemodel {

// The open error of the site, or of its block (the new alignment then
// dropped, the site unchanged); 0 otherwise, also for a site that has an
// alignment already.
Acad::ErrorStatus UpgradeSite(const AcDbObjectId& id);

} // namespace sitemodel

#pragma GCC visibility pop
