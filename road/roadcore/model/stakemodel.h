// What the road model's sources share: its tolerances and small helpers.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

namespace stakemodel {

// Coinciding points, equal stakes and length checks.
constexpr double kStakeTol = road::kSameStake;
// Pieces meeting in stake order; crossings at a segment's own ends.
constexpr double kChainTol = road::kStakeOrderJoin;

// The text as a literal part of a selection pattern: every wildcard
// character preceded by a backquote.
CString EscapeWildcards(const CString& text);
bool EntityName(AcDbObjectId id, ads_name& name);
// The entities of the drawing on the layer (case ignored) carrying extended
// data of exactly that application, of the types when given ("LINE,ARC"),
// only those of the current space when asked.
AcDbObjectIdArray SelectByApp(const CString& app, const wchar_t* layer, const wchar_t* types,
                              bool currentSpace);

} // namespace stakemodel

#pragma GCC visibility pop
