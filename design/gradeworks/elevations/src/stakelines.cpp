// The road stake list of the elevation input and the terrain extraction.
#include "gradeworks/elevations/stakelines.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"

#include "db/adsdef.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "modulekit/rbchain.h"

#include <cstdlib>

namespace {

// Rounds by printing three decimals and reading the text back, so 12.34567 gives exactly the
// double that "12.346" reads as.
double Round3Stake(double stake) {
    CString text;
    text.Format(L"%.3f", stake);
    double value = 0;
    KV::ReadPlainNumber(text, value);
    return value;
}

void AppendAll(CArray<double, double>& to, const CArray<double, double>& from) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i)
        to.Add(from[i]);
}

} // namespace

// Text height 2.5 at 1:2000 gives 2.5 * 2000 / 1000 = 5. An unreadable or non-positive height
// gives 0, an unreadable scale counts as 1000.
double StakeThinningTolerance() {
    double height = 0.0;
    int scale = 0;
    if (!DL::GetTextHeight(height) || height <= 0) height = 0.0;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    return height * scale / 1000.0;
}

void AppendRoadStakeList(const CRoadStake& road, const AcDbObjectIdArray& pieces, const CString& stakeApp,
                         const CBrokenChain& chain, CArray<double, double>& stakes) {
    double start = 0.0, end = 0.0;
    road.GetStakeRange(start, end);
    stakes.Add(Round3Stake(start));
    stakes.Add(Round3Stake(end));
    const double tolerance = StakeThinningTolerance();

    // Kept apart from `stakes` until the end, so that the feature stakes can thin it first.
    CArray<double, double> whole;
    CRoadStake::GetIntZhArr(start, end, whole, &chain);
    CRoadStake::DelSameZh(whole, tolerance);

    CArray<double, double> groups[4];
    CRoadStake::GetPQXZhArr(stakeApp, groups[0]);
    for (int i = 0; i < pieces.length(); ++i)
        CRoadStake::GetCrossZhArr(pieces[i], groups[1]);
    CRoadStake::GetCGZhArr(stakeApp, groups[2]);
    CRoadStake::GetJKZhArr(stakeApp, groups[3], false);
    for (const CArray<double, double>& group : groups) {
        CRoadStake::DelNearZh(whole, group, tolerance);
        AppendAll(stakes, group);
    }
    // The whole stakes go last because the final pass keeps the earlier of two close stakes:
    // start, end and feature stakes win over them.
    AppendAll(stakes, whole);
    CRoadStake::DelSameZh(stakes, DL::GetDoublePrec(-1));
}

bool SelectRoadPieces(const CString& stakeApp, AcDbObjectIdArray& pieces) {
    // The selection filter matches application names as patterns, so an unescaped wildcard in a
    // stake code would also pick up other roads' pieces.
    const CString app = DL::EscapeWildcards(stakeApp);
    modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, app.GetString(), 0));
    ads_name set;
    // Nothing has been selected on this path, so there is no set to free; past it, the set must
    // reach acedSSFree.
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), set) != RTNORM) return false;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) pieces.append(id);
    }
    acedSSFree(set);
    return !pieces.isEmpty();
}

bool ReadStakeListStakes(const CString& path, const CBrokenChain& chain, CArray<double, double>& stakes) {
    CStringArray lines;
    if (!DL::ReadTextFileToStringArray(path, lines, true)) return false;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CStringArray fields;
        KV::SeparateString(lines[i], L' ', fields, false);
        double stake = 0.0;
        // The emptiness test comes first because fields[0] does not exist on a line without words.
        // Only the first word is used, and anything after it on the line is ignored.
        if (fields.IsEmpty() || !chain.GetRealStake(fields[0], stake, false)) continue;
        stakes.Add(stake);
    }
    return true;
}

resbuf* RoadPickFilter() {
    return acutBuildList(8, L"AXIS", -3, 1001, L"DOZI_*", 0);
}
