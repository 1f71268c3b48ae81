// What the road model's sources share: its tolerances and small helpers.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/roadtol.h"

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

#include <string>
#include <unordered_map>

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

// The entities of one selection grouped by application: for every
// application matching the pattern, what SelectByApp(app, layer, types,
// currentSpace) selects, in the same order. An entity carrying records of
// several applications is under each of them. For a run of reads that
// leaves the drawing as it is (every road or every curve built in turn),
// instead of one selection of the whole drawing an application.
class PiecesByApp {
public:
    // The pattern in upper case ("DOZI_*").
    PiecesByApp(const wchar_t* pattern, const wchar_t* layer, const wchar_t* types, bool currentSpace);
    // The entities under the application (names compare without case).
    const AcDbObjectIdArray& Of(const CString& app) const;

private:
    std::unordered_map<std::wstring, AcDbObjectIdArray> m_byApp; // by the upper-case name
    AcDbObjectIdArray m_none;
};

} // namespace stakemodel

#pragma GCC visibility pop
