// The sheet cutting and design terrain entries (sheetentries.h).
#include "planworks/entries/sheetentries.h"
#include "planworks/boards/planhost.h"

#include "planworks/entries/roadcommands.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/layerslide.h"
#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/aced.h"

#include <cmath>

namespace planworks {
namespace {

// Comma-separated CAD wildcard patterns for the entity type, so *POLYLINE takes both LWPOLYLINE
// and POLYLINE. The pick and the gathering of pieces share this list; if the two differed, a curve
// could be picked and then be missing from its own road.
constexpr const wchar_t* kStakedCurves = L"LINE,ARC,*POLYLINE";

// The "DOZI_" application of the entity ("" without one).
CString StakeAppOf(AcDbObjectId id) {
    OxData data(id);
    CStringArray apps;
    data.GetAllAppName(apps);
    // The first match in the order of GetAllAppName wins. Case is ignored in the comparison, but
    // the name is returned as the entity spells it.
    for (INT_PTR i = 0; i < apps.GetSize(); ++i)
        if (apps[i].Left(5).CompareNoCase(L"DOZI_") == 0) return apps[i];
    return CString();
}

// The pieces on "AXIS" carrying the application (taken literally).
AcDbObjectIdArray PiecesOf(const CString& app) {
    // The application name is used as a pattern by the filter, hence the escaping: unescaped,
    // DOZI_A# would also gather the pieces of DOZI_A1, because # stands for a digit.
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, kStakedCurves, 8, L"AXIS", -3, 1001, EscapeWildcards(app).GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    return ids;
}

} // namespace

// Prompts until an entity is picked or the user leaves. True means that a staked entity was
// picked; whether its road could be set up is told separately by built, so a caller has to look at
// both.
bool PickStakedRoad(const wchar_t* prompt, CString& app, AcDbObjectIdArray& pieces, CRoadStake& road,
                    bool& built) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kStakedCurves, 8, L"Axis", -3, 1001, L"DOZI_*", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc = DL::mentsel(prompt, keywords, filter.get(), picked, at);
        // Result 3 repeats the prompt unless ERRNO is 52; with 52 it falls through to the next
        // test and ends the pick with false, as other results except 2 do.
        if (rc == 0 || (rc == 3 && KV::GetCADIntVar(L"ERRNO") != 52)) {
            acutPrintf(L"\n 没选中指定中心线实体,请重选!");
            continue;
        }
        if (rc != 2) return false;
        app = StakeAppOf(picked);
        if (app.IsEmpty()) {
            KV::ShowMessage(L"道路中心线未定义桩号!", L"");
            return false;
        }
        pieces = PiecesOf(app);
        // With no pieces the road is left untouched and built becomes false.
        built = !pieces.isEmpty() && road.Set(pieces, false);
        return true;
    }
}

// Turns cut stakes in any order into consecutive ranges that overlap at the inner cuts. Stakes
// 100, 0, 200 and 100.5 with overlap 10 and step 1 become 0, 100, 200 and give (0, 110) and (90,
// 200). Fewer than two distinct stakes give no range.
std::vector<StakeSeg> CutLineSegments(const std::vector<double>& stakes, double overlap, double step) {
    std::vector<double> sorted;
    for (const double x : stakes) {
        // A stake is compared with those already kept, so of several stakes closer than step the
        // first one in the input survives.
        bool near = false;
        for (const double taken : sorted)
            near = near || std::fabs(x - taken) < step;
        if (near) continue;
        auto at = sorted.begin();
        while (at != sorted.end() && *at <= x)
            ++at;
        sorted.insert(at, x);
    }
    std::vector<StakeSeg> segments;
    const size_t n = sorted.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const double from = i == 0 ? sorted[i] : sorted[i] - overlap;
        const double to = (i + 2 == n && n > 2) ? sorted[i + 1] : sorted[i + 1] + overlap;
        segments.emplace_back(from, to);
    }
    return segments;
}

// Mode 0 passes the ready ranges through and mode 1 builds them from the cut lines; another mode
// gives an empty list, which callers must expect.
std::vector<StakeSeg> SheetSegmentsByMode(int mode, const std::vector<StakeSeg>& fixedLength,
                                          const std::vector<double>& cutLineStakes, double overlap,
                                          double step) {
    if (mode == 0) return fixedLength;
    if (mode == 1) return CutLineSegments(cutLineStakes, overlap, step);
    return {};
}

int EnvelopeTestFn() {
    acedGetArgs(); // read and ignored
    CRoadStake::test_GetEpiboly();
    acedRetNil();
    return RTNORM;
}

} // namespace planworks
