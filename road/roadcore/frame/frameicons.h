// The road library's edition icons (its own resources): the road product's,
// the traffic-facility edition's and the others'.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

class CVorlAppInfo;

namespace roadframe {

enum : UINT { IDI_ROAD = 207, IDI_OTHER = 210, IDI_TRAFFIC = 232 };

// The icon id of the running edition (the others' without information).
UINT EditionIcon(const CVorlAppInfo* info);

} // namespace roadframe

#pragma GCC visibility pop
