// What the road model's sources share: its tolerances and small helpers.
#pragma once

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

namespace stakemodel {

// Coinciding points, equal stakes and length checks.
constexpr double kStakeTol = 0.001;
// Pieces meeting in stake order; crossings at a segment's own ends.
constexpr double kChainTol = 0.01;

// The text as a literal part of a selection pattern: every wildcard
// character preceded by a backquote.
CString EscapeWildcards(const CString& text);
bool EntityName(AcDbObjectId id, ads_name& name);

} // namespace stakemodel
