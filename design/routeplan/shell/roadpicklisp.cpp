// The LISP functions that work on a road or traverse the user picks:
// "cgjksj", "dmbzdm", "hz_qxjd" and "axisdef".
#include "frames.h"
#include "hooks.h"
#include "shell.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"

#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "editorkit/edutil.h"
#include "editorkit/selset.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/hostconst.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <limits>

namespace {

using routeplan::shell::DraftingFrame;
using routeplan::shell::EscapeWildcards;
using routeplan::shell::ModuleResources;
using routeplan::shell::RoadPieces;

constexpr const wchar_t* kStakePattern = L"DOZI_*";
// Must equal the length of the fixed part of the pattern above: "DOZI_K1" cut at 5 leaves the code
// "K1".
constexpr int kPrefixLength = 5; // "DOZI_"
// Stand for an unlimited stretch when the user picks no road.
constexpr double kWholeRoadStart = -99999999.0;
constexpr double kWholeRoadEnd = 99999999.0;
constexpr const wchar_t* kPickRoad = L"\n 回车不选 / 选择已定义桩号的道路中心线:";
constexpr const wchar_t* kNothingPicked = L"\n 没选中指定实体,请重选!";
constexpr const wchar_t* kNotStaked = L"\n 没选中已定义桩号的道路中心线实体,请重选!";

// Lines, arcs and polylines on the layer "Axis".
modulekit::RbChain RoadFilter() {
    return modulekit::RbChain(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"Axis", 0));
}

// The pieces on "AXIS" that carry the stake application; false when the
// selection cannot be made.
bool StakedPieces(const CString& app, AcDbObjectIdArray& ids) {
    const CString escaped = EscapeWildcards(app);
    // Group 8 restricts the layer, and -3 with 1001 restricts to entities carrying extended data
    // of this application. The name is escaped because filter strings are matched as wildcard
    // patterns.
    modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, escaped.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.allSelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    set.asArray(ids);
    // An empty result counts as failure, so after true the callers may use ids[0].
    return ids.length() > 0;
}

// The stake application of the entity ("DOZI_..."), empty when none.
CString StakeApp(AcDbObjectId id) {
    // The variable goes in as the pattern and comes back as the name that was found.
    CString app = kStakePattern;
    return KV::GetEntAppName(id, app) ? app : CString();
}

// A piece's stakes: the first and second coordinate of its 1010 point.
bool PieceStakes(AcDbObjectId id, const CString& app, double& start, double& end) {
    double point[3] = {0, 0, 0};
    // On failure both outputs are left untouched, so callers set them beforehand.
    if (!KV::EntGetData(id, 1010, point, app)) return false;
    start = point[0];
    end = point[1];
    return true;
}

// Asks for a staked road until one is picked (its application) or the user
// ends: Enter (3) and cancel (4) come back as the answer with no road.
int PickStakedRoad(CString& app) {
    modulekit::RbChain filter = RoadFilter();
    for (;;) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        // Answer 0 reports that nothing was hit and asks again, 1 asks again silently, and 2
        // brings an entity; other answers go back to the caller. An entity without a stake
        // application is reported and the loop goes on.
        const int answer = DL::mentsel(kPickRoad, keywords, filter.get(), picked, at);
        if (answer == 0) {
            acutPrintf(kNothingPicked);
            continue;
        }
        if (answer == 1) continue;
        if (answer != 2) return answer;
        app = StakeApp(picked);
        if (!app.IsEmpty()) return 2;
        acutPrintf(kNotStaked);
    }
}

// CMDECHO as it was, on every way out.
class EchoOff {
public:
    EchoOff() {
        // The old value is read before it is overwritten, since the destructor writes it back.
        KV::GetCADVar(L"CMDECHO", m_value);
        KV::SetCADVar(L"CMDECHO", 0);
    }
    ~EchoOff() { KV::SetCADVar(L"CMDECHO", m_value); }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_value = 1;
};

} // namespace

// Uses the main stake when there is one and otherwise a picked road. Both ways end in an
// application name, from which the pieces are collected, sorted into a chain and stored in
// RoadPieces for the dialog.
int CgjksjFn() {
    EchoOff echo;
    KV::UndoM();
    CString app;
    CString code;
    if (DL::GetMainStake(code) && !code.IsEmpty()) {
        // Rebuilds the full application name, the same form StakeApp gives for a picked entity.
        app = L"DOZI_" + code;
    } else {
        modulekit::RbChain filter = RoadFilter();
        AcDbObjectId picked;
        // Answers 0 and 1 go round again; Enter and cancel both end the function normally.
        for (;;) {
            CString keywords;
            AcGePoint3d at;
            const int answer = DL::mentsel(L"\n 回车退出 / <选取要进行超高加宽设计的道路>:", keywords,
                                           filter.get(), picked, at);
            if (answer == 2) break;
            if (answer == 3 || answer == 4) return RTNORM;
        }
        app = StakeApp(picked);
        CString info = L"VORLZYXX";
        // The picked entity needs both a stake application and this second one; without either the
        // function ends quietly.
        if (app.IsEmpty() || !KV::GetEntAppName(picked, info)) return RTNORM;
    }
    AcDbObjectIdArray ids;
    if (!StakedPieces(app, ids)) {
        MessageBox(adsw_acadMainWnd(), L"图面上没有主桩号，请定义主桩号。", L"Tarvel提示！", MB_OK);
        return RTNORM;
    }
    CArray<SptIdEpt, SptIdEpt&> chain;
    if (!CRoadStake::SortSptEntEptArr(ids, chain, true, false, true) || chain.GetSize() == 0) return RTNORM;
    AcDbObjectIdArray& pieces = RoadPieces();
    // The list is shared by the whole module, so the previous road is cleared before this one is
    // stored in chain order.
    pieces.setLogicalLength(0);
    for (INT_PTR i = 0; i < chain.GetSize(); ++i)
        pieces.append(chain[i].id);
    double start = 0, end = 0, ignored = 0;
    // The road's start comes from the first piece and its end from the last: pieces 0 to 120 and
    // 120 to 300 give 0 and 300. This relies on the sorted chain; a stake that cannot be read
    // stays 0.
    PieceStakes(chain[0].id, app, start, ignored);
    PieceStakes(chain[chain.GetSize() - 1].id, app, ignored, end);
    ModuleResources resources;
    // Passes a copy, so the argument does not change if the shared list is refilled while the
    // dialog runs.
    routeplan::shell::RunSuperelevationDialog(AcDbObjectIdArray(pieces), start, end);
    return RTNORM;
}

int DmbzdmFn() {
    bool flag = false;
    // With no argument the flag stays false; of the integers, 1 alone turns it on.
    if (modulekit::LispArgs in(acedGetArgs()); in.More()) { // optional
        flag = in.Int(modulekit::ArgMessage{L"\n函数 <dmbzdm> 需要一个整形参数!"}) == 1;
        if (!in) return RTERROR;
    }
    EchoOff echo;
    // Cleared before the pick, so after Enter or cancel no pieces of an earlier road remain.
    RoadPieces().setLogicalLength(0);
    routeplan::shell::SectionFormRequest request;
    request.parent = acedGetAcadFrame();
    request.flag = flag;
    CString app;
    const int answer = PickStakedRoad(app);
    if (answer == 4) return RTCAN;
    if (answer == 3) {
        // Enter means no road: the first piece stays null and the stake code empty, and the dialog
        // gets the unlimited stretch.
        request.startStake = kWholeRoadStart;
        request.endStake = kWholeRoadEnd;
    } else {
        AcDbObjectIdArray ids;
        if (!StakedPieces(app, ids)) {
            acutPrintf(L"\n 构造桩号选择集失败，错误退出!");
            return RTERROR;
        }
        // Starting from the infinities, the first stakes read replace both bounds. The pieces are
        // in selection order, not chain order, so the extent is a minimum and maximum: (120, 300)
        // and (0, 120) give 0 and 300.
        double low = std::numeric_limits<double>::infinity();
        double high = -std::numeric_limits<double>::infinity();
        for (int i = 0; i < ids.length(); ++i) {
            // Appended before the stakes are read, so a piece without readable stakes is still in
            // the list but does not affect the extent.
            RoadPieces().append(ids[i]);
            double start = 0, end = 0;
            if (!PieceStakes(ids[i], app, start, end)) continue;
            low = std::min(low, start);
            high = std::max(high, end);
        }
        request.startStake = low;
        request.endStake = high;
        request.firstPiece = ids[0];
        request.stakeCode = app.Mid(kPrefixLength);
    }
    ModuleResources resources;
    routeplan::shell::RunSectionFormDialog(request);
    return RTNORM;
}

int HzQxjdFn() {
    DraftingFrame frame;
    CString app;
    // Enter and cancel both end normally here, and the frame restores the variables on each
    // return.
    if (PickStakedRoad(app) != 2) return RTNORM;
    AcDbObjectIdArray ids;
    if (!StakedPieces(app, ids)) return RTNORM;
    CArray<SptIdEpt, SptIdEpt&> chain;
    if (!CRoadStake::SortSptEntEptArr(ids, chain, true, false, true) || chain.GetSize() == 0) return RTNORM;
    routeplan::shell::RunIpAnnotation(chain);
    // Brings the new labels to the screen before control goes back to LISP.
    KV::FlushAcadGraphicsQueue();
    return RTNORM;
}

int AxisdefFn() {
    KV::UndoM();
    DraftingFrame frame;
    const CString textStyle = KV::GetCADStrVar(L"textstyle");
    // Its destructor restores the text style on each of the returns below. It is declared after
    // the frame and so runs before the frame's own restore.
    struct StyleBack {
        CString name;
        ~StyleBack() { KV::SetCADVar(L"textstyle", name.GetString()); }
    } styleBack{textStyle};
    CString style;
    if (DL::GetTextStyle(style)) KV::SetCADVar(L"textstyle", style.GetString());
    DL::MakeLayer(L"AXIS", true);
    layerInfo(L"AXIS", false).SetCurLayer();

    // Moves one entity to the axis layer in yellow (colour 2). It gives false for an entity that
    // cannot be opened or is no curve; an opened entity is closed on both ways out.
    const auto putOnAxis = [](AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
        if (!entity->isKindOf(AcDbCurve::desc())) {
            entity->close();
            return false;
        }
        entity->setLayer(L"AXIS");
        entity->setColorIndex(2);
        entity->close();
        return true;
    };
    // The zero flag permits empty input, so Enter arrives as RTNONE and leads to manual selection.
    // "Z" starts the search, while "S" and cancel end the function.
    acedInitGet(0, L"Z S");
    wchar_t word[32] = {0};
    const int status = acedGetKword(L" z 图面搜索 / 回车手工选择 >>", word, 32);
    if (status == RTNONE) {
        acutPrintf(L"\n请选择需定义的导线>>");
        // Filters by type and not by layer, because the lines to be defined need not be on the
        // axis layer yet.
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,arc,*Polyline", 0));
        Tarvel::CAcSelSet set;
        AcDbObjectIdArray ids;
        if (set.userSelect(nullptr, nullptr, filter.get()) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
        // An entity that cannot be changed is passed over and the rest are still processed; a
        // failed selection leaves the array empty.
        for (int i = 0; i < ids.length(); ++i)
            putOnAxis(ids[i]);
        return RTNORM;
    }
    if (status != RTNORM || _wcsicmp(word, L"Z") != 0) return RTNORM;
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,arc,*Polyline", 0));
    CString keywords;
    AcDbObjectId picked;
    AcGePoint3d at;
    if (DL::mentsel(L" \n 请选择搜索实体>>", keywords, filter.get(), picked, at) != 2) return RTNORM;
    CArray<SptIdEpt, SptIdEpt&> chain;
    if (!CurvePub::CurveSearch(picked, chain, false, L"")) return RTNORM;
    // Unlike the manual selection, the chain stops at the first piece that cannot be changed;
    // pieces before it keep their new layer and colour.
    for (INT_PTR i = 0; i < chain.GetSize(); ++i)
        if (!putOnAxis(chain[i].id)) break;
    return RTNORM;
}
