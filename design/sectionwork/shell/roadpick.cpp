// The road prompt of the module's commands.
#include "roadpick.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/adsdef.h"
#include "db/dbmain.h"
#include "ed/aced.h"


namespace sectionwork::shell {
namespace {

constexpr const wchar_t* kRoadPickTypes = L"LINE,ARC,*POLYLINE";
// ERRNO after a pick: Enter pressed, the pick missed.
constexpr int kPickErrnoEnter = 52;
// The two ERRNO values the repeated prompt tells apart: 52 leads to the main road, 7 to a message
// and a new pick.
constexpr int kPickErrnoMissed = 7;

// The road's centre-line entities in the whole drawing; false when none.
bool SelectRoadEntities(const CString& stakeCode, bool typed, AcDbObjectIdArray& ids) {
    // Emptied first, so a search that finds nothing leaves no ids of an earlier road behind.
    ids.setLogicalLength(0);
    // Application names in a selection filter are wildcard patterns, where # stands for a digit:
    // unescaped, a road K# would match DOZI_K1 instead of its own DOZI_K#. A plain code K searches
    // for DOZI_K.
    const CString app = DL::EscapeWildcards(L"DOZI_" + stakeCode);
    // Without the type group, entities of other types on the layer that carry the road's
    // application data count too.
    modulekit::RbChain filter(typed
                                  ? acutBuildList(0, kRoadPickTypes, 8, L"AXIS", -3, 1001, app.GetString(), 0)
                                  : acutBuildList(8, L"AXIS", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    set.asArray(ids);
    return !ids.isEmpty();
}

// An empty code counts as none, since it would search for the bare prefix DOZI_ and name no road.
bool PickedStakeCode(AcDbObjectId picked, CString& stakeCode) {
    return DL::GetRoadStakeCode(picked, stakeCode) && !stakeCode.IsEmpty();
}

RoadPick RoadOf(const CString& stakeCode, const AcDbObjectIdArray& ids) {
    RoadPick road;
    road.result = RoadPickResult::kRoad;
    road.stakeCode = stakeCode;
    road.ids = ids;
    return road;
}

RoadPick Outcome(RoadPickResult result) {
    RoadPick pick;
    pick.result = result;
    return pick;
}

// Forms A and B: asked until an answer ends the prompt.
RoadPick PickRepeated(RoadPrompt form, bool typedPicked, bool typedMain) {
    const bool design = form == RoadPrompt::kDesign;
    // Tests type and layer only, so an axis line without a stake code can still be picked;
    // PickedStakeCode sorts that out afterwards. Layer names match without regard to case.
    modulekit::RbChain filter(acutBuildList(0, L"Line,Arc,*Polyline", 8, L"Axis", 0));
    for (;;) {
        // Refilled on each round: the string carries the allowed keywords into the call and the
        // typed one out of it.
        CString keywords = design ? L"Z z" : L"Z z I i";
        AcDbObjectId picked;
        AcGePoint3d at;
        const int rc =
            DL::mentsel(design ? L"\n回车提取主道路信息 / 自由输入 Z / 选择已定义桩号的道路中心线:"
                               : L"\n 选取桩号线 或[自由输入(Z)/导入桩号列表文件(I)]<主道路桩号线>:",
                        keywords, filter.get(), picked, at);
        if (rc == 2) {
            CString stakeCode;
            AcDbObjectIdArray ids;
            if (!PickedStakeCode(picked, stakeCode)) {
                acutPrintf(design ? L"\n 没选中已定义桩号的道路中心线实体,请重选!"
                                  : L"\n 没有选中定义桩号的道路中心线,请重选!");
                continue;
            }
            // The search result is not tested here: the pick alone makes the outcome kRoad,
            // whatever number of ids is found.
            SelectRoadEntities(stakeCode, typedPicked, ids);
            return RoadOf(stakeCode, ids);
        }
        if (rc == 3) {
            // Read straight after the pick, before another call can change it.
            const int error = KV::GetCADIntVar(L"ERRNO");
            if (error == kPickErrnoMissed) {
                acutPrintf(L"\n 没选中指定实体,请重选!");
                continue;
            }
            // Other errors ask again without a message.
            if (error != kPickErrnoEnter) continue;
            CString mainCode;
            const bool hasMain = DL::GetMainStake(mainCode) && !mainCode.IsEmpty();
            AcDbObjectIdArray ids;
            // The main road needs both a code and entities in the drawing. Failing either ends the
            // prompt instead of asking again, and hasMain then chooses the message for the ground
            // input form.
            if (hasMain && SelectRoadEntities(mainCode, typedMain, ids)) return RoadOf(mainCode, ids);
            if (design) {
                KV::MsgOk(nullptr, L"当前图形中没有主道路");
            } else if (!hasMain) {
                acutPrintf(L"\n 提示：当前工程没有定义主桩号，不能进行提取!");
                acutPrintf(L"\n       请先定义主桩号!");
            } else {
                acutPrintf(L"\n 提示：没有与主桩号对应的中心线，不能进行提取!");
                acutPrintf(L"\n       请尝试自由输入或者选择已定义桩号的道路中心线!");
            }
            return Outcome(RoadPickResult::kNoMainRoad);
        }
        if (rc == 1) {
            keywords.Trim();
            if (keywords == L"Z" || keywords == L"z") return Outcome(RoadPickResult::kFreeInput);
            if (!design && (keywords == L"I" || keywords == L"i"))
                return Outcome(RoadPickResult::kImportList);
            continue;
        }
        return Outcome(rc == 4 ? RoadPickResult::kCancelled : RoadPickResult::kEnded);
    }
}

// Form C: asked once.
RoadPick PickOnce() {
    modulekit::RbChain filter(acutBuildList(0, L"Line,Arc,*Polyline", 8, L"Axis", 0));
    Tarvel::CAcUiPrEntity prompt(L"\n请选择已经定义桩号的道路中心线或[自由输入(Z)]<提取主桩号道路信息>",
                                 L"Z z", filter.get());
    // Lets Enter through as kNone, which stands for the main road below.
    prompt.setAllowNone(true);
    CString stakeCode;
    switch (prompt.go()) {
    case Tarvel::CAcUiPrBase::kNormal:
        if (!PickedStakeCode(prompt.objectId(), stakeCode)) {
            acutPrintf(L"\n 提示：没有选中定义桩号的道路中心线,请重选。");
            return Outcome(RoadPickResult::kError);
        }
        break;
    case Tarvel::CAcUiPrBase::kKeyWord:
        return Outcome(RoadPickResult::kFreeInput);
    case Tarvel::CAcUiPrBase::kNone:
        if (!DL::GetMainStake(stakeCode) || stakeCode.IsEmpty()) {
            acutPrintf(L"\n 提示：当前工程没有定义主桩号，不能进行提取。");
            return Outcome(RoadPickResult::kEnded);
        }
        break;
    default:
        return Outcome(RoadPickResult::kCancelled);
    }
    AcDbObjectIdArray ids;
    // Both ways of getting here, pick or Enter, leave a non-empty code. Unlike the repeated forms,
    // a picked road without entities found ends the prompt too.
    if (!SelectRoadEntities(stakeCode, false, ids)) {
        acutPrintf(L"\n 提示：图面上没有桩号代号为 %s 的道路，不能进行提取。", stakeCode.GetString());
        return Outcome(RoadPickResult::kEnded);
    }
    return RoadOf(stakeCode, ids);
}

} // namespace

// The slope style form ignores both type flags and searches for entities of any type.
RoadPick PickRoadCentreLine(RoadPrompt form, bool typedPicked, bool typedMain) {
    return form == RoadPrompt::kSlopeStyle ? PickOnce() : PickRepeated(form, typedPicked, typedMain);
}

} // namespace sectionwork::shell
