// The road pick of the road dialogs: Enter for the main road or a picked
// centre line, the road taken only when its centre line is in the drawing
// and continuous.
#include "sectionwork/landlines/roadpick.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "drafting/cadvar.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"

namespace {

// ERRNO after a pick that ended with Enter.
constexpr int kRoadPickErrnoEnter = 52;

} // namespace

// Returns false without a message when no piece of the road is found, so the caller words that
// case itself; only a broken line is reported here.
bool StakedRoadInDrawing(const CString& stakeCode) {
    // Code 1001 in a selection filter takes wildcards, so a stake code holding * or # must be
    // escaped or it would match other roads too.
    const CString app = DL::EscapeWildcards(L"DOZI_" + stakeCode);
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.filterOnlySelect(filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    if (ids.isEmpty()) return false;
    CRoadStake road;
    if (!road.Set(ids, false)) {
        acutPrintf(L"\n 提示：代号为：%s的道路不连续,请检查。", stakeCode.GetString());
        return false;
    }
    return true;
}

bool PickStakedRoad(CString& stakeCode, CString& roadName) {
    modulekit::RbChain filter(acutBuildList(0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI*", 0));
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int status =
            DL::mentsel(L"\n 回车主道路 / 点取定义过桩号的道路中心线:", keywords, filter.get(), picked, at);
        if (status == 4) return false;
        // The pick goes into locals first; the caller's strings change only after every check has
        // passed, and a cancelled pick leaves them as they were.
        CString code, name;
        // Status 3 covers more than Enter, so ERRNO decides: with 52 the main road is taken, with
        // another value the user is asked again.
        if (status == 3 && KV::GetCADIntVar(L"ERRNO") == kRoadPickErrnoEnter) {
            if (!DL::GetMainStake(code) || code.IsEmpty()) {
                acutPrintf(L"\n 提示：当前工程没有定义主道路,请重选。");
                continue;
            }
            if (!DL::GetMainRoad(name)) name.Empty();
        } else if (status != 2) {
            acutPrintf(L"\n 提示：请选择已定义过桩号的中心线。");
            continue;
        } else {
            CRoadStake road;
            if (!road.Set(picked, false)) {
                acutPrintf(L"\n 提示：所选道路不连续,请重选。");
                continue;
            }
            CString app = L"DOZI_*";
            if (!KV::GetEntAppName(picked, app)) continue;
            // The prefix DOZI_ is five characters long, so DOZI_K1 gives the stake code K1.
            code = app.Mid(5);
            if (!DL::GetRoadName(picked, name)) name.Empty();
        }
        // Both ways of choosing end here, so the main road also has to be present and continuous
        // before it is accepted.
        if (!StakedRoadInDrawing(code)) {
            acutPrintf(L"\n 提示：没有搜索到桩号代号：%s对应的道路,请重选。", code.GetString());
            continue;
        }
        stakeCode = code;
        roadName = name;
        return true;
    }
}
