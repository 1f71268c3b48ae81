// Splitting, merging and labelling the curve groups of the drawing.
#include "routeplan/queries/curvegrouplisp.h"

#include "routeplan/curves/curvelabeltext.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvecombine.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/curveparamlabel.h"
#include "roadcore/curvetools/interptlabel.h"
#include "roadcore/frame/blinker.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/prompts.h"
#include "modulekit/lispargs.h"
#include "modulekit/rbchain.h"

#include "base/wintypes.h"
#include "db/dbdict.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "mfc/collections.h"

// The module's instance (its shell), whose resources the picks push.
namespace routeplan::shell {
HINSTANCE ModuleInstance();
}
// The groups among an entity's persistent reactors (the module's shell).
bool GetEntityGroups(AcDbEntity* entity, AcDbObjectIdArray& groups);

namespace {

constexpr int kMaxUnits = 5;
constexpr const wchar_t* kSplitFailed = L"\n拆分曲线组失败!";

// The module's resources on top while a pick runs, popped on every way out.
class ModuleResources {
public:
    // Push and pop must balance, so the object lives for the whole handler and cannot be copied; a
    // copy would pop a second time.
    ModuleResources() { acDocManager->pushResourceHandle(routeplan::shell::ModuleInstance()); }
    ~ModuleResources() { acDocManager->popResourceHandle(); }
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;
};

// A selection set of the entities of a curve's elements, freed at the end.
class ElementSet {
public:
    // The first successful acedSSAdd, called without a set, creates the set, and later calls add
    // to it. Elements whose entity name cannot be had are skipped, so the set may hold fewer
    // entities than the curve has elements.
    explicit ElementSet(const HhQx::CQxData& curve) {
        for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
            ads_name entity;
            if (acdbGetAdsName(entity, curve.m_qxdyArr[i].entId) != Acad::eOk) continue;
            if (m_made) {
                acedSSAdd(entity, m_set, m_set);
            } else {
                m_made = acedSSAdd(entity, nullptr, m_set) == RTNORM;
            }
        }
    }
    ~ElementSet() {
        // The host allows only a limited number of open selection sets, so each one made is given
        // back here.
        if (m_made) acedSSFree(m_set);
    }
    ElementSet(const ElementSet&) = delete;
    ElementSet& operator=(const ElementSet&) = delete;
    bool Made() const { return m_made; }
    // Blinks the set until StopBlinking.
    void Blink() const {
        // Any blinking still running is ended first, so that only this curve stands out.
        KVStopAllTwinkle(nullptr);
        if (m_made) KVTwinkle(m_set, 1, kTwinkleForever);
    }
    // Static because it ends all blinking, whichever set started it. Callers use it before the set
    // goes out of scope and is freed.
    static void StopBlinking() { KVStopAllTwinkle(nullptr); }

private:
    // Holds a valid set only while `m_made` is true.
    ads_name m_set{};
    bool m_made = false;
};

// Deletes the extended data of the applications matching the pattern. Callers pass either one
// exact name or a wildcard such as "KVVRHHQX-*". The list of names the call fills is not used.
void RemoveApps(const AcDbObjectId& id, const wchar_t* pattern) {
    OxData data(id);
    CStringArray names;
    data.DeleteXData(pattern, names);
}

// The label links go from every element of the curve.
void RemoveLabelLinks(const HhQx::CQxData& curve) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        RemoveApps(curve.m_qxdyArr[i].entId, kInterPtNumberApp);
        RemoveApps(curve.m_qxdyArr[i].entId, kCurveTableLinkApp);
    }
}

// The intersection-point and parameter labels of the curve are erased.
void DeleteOldLabels(const HhQx::CQxData& curve) {
    // The two label classes work on arrays of curves, so the single curve is wrapped in one.
    HhQx::CurveArray curves;
    curves.Add(curve);
    CDimPCurveInterPoint interPoints;
    interPoints.DelOldDim(curves);
    CDimPCCParam parameters;
    parameters.DelOldDim(curves);
}

bool IsYes(const wchar_t* answer) {
    const CString text(answer);
    return text.CompareNoCase(L"Y") == 0 || text.CompareNoCase(L"Yes") == 0;
}

// Erases the entities of the groups the entity of the handle belongs to.
void EraseLabelGroupsOf(const CString& handle) {
    ads_name name;
    AcDbObjectId id;
    if (handle.IsEmpty() || acdbHandEnt(handle, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk)
        return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || entity == nullptr) return;
    AcDbObjectIdArray groups;
    GetEntityGroups(entity, groups);
    // Closed before the erasing starts: the entity may itself be a member, and one still open for
    // read could not be opened for write.
    entity->close();
    for (int g = 0; g < groups.length(); ++g) {
        AcDbGroup* group = nullptr;
        if (acdbOpenObject(group, groups[g], AcDb::kForRead) != Acad::eOk || group == nullptr) continue;
        AcDbObjectIdArray members;
        group->allEntityIds(members);
        group->close();
        KV::Erase(members);
    }
}

resbuf* Point3d(const AcGePoint3d& p) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    return rb;
}

resbuf* Text(const CString& text) {
    resbuf* rb = acutNewRb(RTSTR);
    // The buffer needs its own copy of the text, because releasing a result buffer also frees its
    // string.
    rb->resval.rstring = acutNewString(text);
    return rb;
}

// Combine: whether the picked entity goes into the list (a group it
// belongs to is split first when the user agrees).
bool TakeUnit(const AcDbObjectId& id) {
    HhQx::CQxData curve;
    const bool read = curve.GetQxData(id, true);
    AcDbCurve* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || entity == nullptr) return false;
    const bool isArc = AcDbArc::cast(entity) != nullptr;
    entity->close();
    // Without a curve record only a plain arc is accepted; a polyline needs the record to count as
    // a spiral.
    if (!read) return isArc;
    if (curve.m_qxdyArr.GetSize() <= 1) return true;

    wchar_t answer[512] = L"Y";
    int rc = RTERROR;
    {
        // The inner block frees the selection set before TakeApartQx changes the elements.
        ElementSet set(curve);
        set.Blink();
        acedInitGet(0, L"Y N");
        rc = acedGetKword(L"\n是否拆分选择的曲线,是(Y)/否(N)<否>:", answer, 512);
        ElementSet::StopBlinking();
    }
    // Only an answer given splits: Enter takes the default no, and a cancel
    // leaves the group as it is.
    if (rc != RTNORM || (answer[0] != L'Y' && answer[0] != L'y')) return false;
    if (!HhQx::TakeApartQx(curve)) {
        acutPrintf(L"%s", kSplitFailed);
        return false;
    }
    return true;
}

} // namespace

// Picks one element, reads the whole curve it belongs to, shows it blinking and splits it on
// agreement. Labels are touched only after the split has succeeded, so a refused or failed split
// leaves them in place.
int SplitCurveFn() {
    ModuleResources resources;
    resbuf* filter = acutBuildList(RTDXF0, L"Arc,LWPolyline", 0);
    Tarvel::CAcUiPrEntity pick(L"请选择圆弧段(或缓和曲线段)", nullptr, filter);
    pick.setAllowNone(false);
    const Tarvel::CAcUiPrBase::Status picked = pick.go();
    // Released before the status is looked at, so no return path can leak the filter.
    acutRelRb(filter);
    if (picked != Tarvel::CAcUiPrBase::kNormal) return RTERROR;

    HhQx::CQxData curve;
    // A failed read is refused only when it also brought no elements; with elements present the
    // work goes on.
    if (!curve.GetQxData(pick.objectId(), false) && curve.m_qxdyArr.GetSize() == 0) {
        acutPrintf(L"\n选择的不是有效曲线单元!");
        return RTERROR;
    }
    if (curve.m_qxdyArr.GetSize() == 0) return RTNORM;

    Tarvel::CAcUiPrBase::Status answered = Tarvel::CAcUiPrBase::kCancel;
    CString keyword;
    {
        ElementSet set(curve);
        set.Blink();
        Tarvel::CAcUiPrKeyWord question(L"是否拆分选择的曲线[是(Y)/否(N)]<是>", L"Yes No");
        question.setAllowNone(true);
        answered = question.go();
        keyword = question.keyWordPicked();
        ElementSet::StopBlinking();
    }
    // Enter counts as yes here, unlike in TakeUnit, where it means no. A cancel matches neither
    // case and changes nothing.
    const bool split = answered == Tarvel::CAcUiPrBase::kNone ||
                       (answered == Tarvel::CAcUiPrBase::kNormal && IsYes(keyword));
    if (!split) return RTNORM;

    if (!HhQx::TakeApartQx(curve)) {
        acutPrintf(L"%s", kSplitFailed);
        return RTERROR;
    }
    // The links on the elements lead to the labels, so the labels are erased while the links still
    // exist.
    DeleteOldLabels(curve);
    RemoveLabelLinks(curve);
    return RTNORM;
}

// Collects the units in picking order, which is the order IfCombineable and CombineCurve receive
// them in. Groups the user agreed to split along the way stay split even if the merge is then
// cancelled or refused.
int CombineCurveFn() {
    ModuleResources resources;
    acutPrintf(L"\n  Tarvel提示: 选择合并的单元必须顺次连接!");
    AcDbObjectIdArray ids;
    for (;;) {
        ads_name entity;
        ads_point at;
        const int rc = acedEntSel(L"\n 回车合并 / 请选择合并的单圆弧(或缓和曲线段): ", entity, at);
        if (rc == RTCAN) return RTNORM;
        // Everything but a pick or a cancel ends the picking and starts the merge, a click on
        // empty space included. With five units taken the prompt comes once more, and an entity
        // picked then is not added.
        if (ids.length() >= kMaxUnits || rc != RTNORM) break;
        AcDbObjectId id;
        if (acdbGetObjectId(id, entity) != Acad::eOk) continue;
        // Mode 3 highlights the entity as feedback for the pick.
        acedRedraw(entity, 3);
        if (ids.contains(id)) {
            acutPrintf(L"\n曲线总数%d,滤掉%d", ids.length(), 1);
            continue;
        }
        // A refused entity leaves the list as it was, so the count printed next does not rise.
        if (TakeUnit(id)) ids.append(id);
        acutPrintf(L"\n已选择曲线数%d", ids.length());
    }

    if (!HhQx::IfCombineable(ids)) return RTNORM;
    HhQx::CQxData merged;
    if (!HhQx::CombineCurve(ids, merged)) return RTNORM;
    for (INT_PTR i = 0; i < merged.m_qxdyArr.GetSize(); ++i)
        RemoveApps(merged.m_qxdyArr[i].entId, L"KVVRHHQX-*");
    // The old records must be gone before this point: the wildcard used above would match the
    // newly written record too.
    merged.WriteExtendData(true, CString());
    DeleteOldLabels(merged);
    RemoveLabelLinks(merged);
    acutPrintf(L"\n合并曲线完成......");
    return RTNORM;
}

// Works in two steps: it builds the new texts and their position, then erases the old label
// through the links on the elements. A curve whose texts cannot be built therefore keeps its old
// label.
int DimCurveFn() {
    acedRetNil();
    const modulekit::LispArgs in(acedGetArgs());
    const resbuf* arg = in.Rest(); // the first entity among the items
    while (arg != nullptr && arg->restype != RTENAME)
        arg = arg->rbnext;
    if (arg == nullptr) return RTERROR;
    AcDbObjectId id;
    if (acdbGetObjectId(id, arg->resval.rlname) != Acad::eOk) return RTERROR;

    HhQx::CQxData curve;
    if (!curve.GetQxData(id, true)) return RTERROR;
    if (curve.nQxType == 12) curve.MakeToThreeCell();
    CStringArray texts;
    AcGePoint3d position;
    if (!BuildCurveAnnotationTexts(curve, texts, position)) return RTERROR;

    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        OxData data(curve.m_qxdyArr[i].entId);
        CString handle;
        // A negative result means this element carries no link. Code 1000 is the string type of
        // extended data, here holding the label's handle as text.
        if (data.GetxData(kCurveTableLinkApp, 1000, handle) < 0) continue;
        EraseLabelGroupsOf(handle);
    }

    // The old label is already gone here, and the result stays nil.
    if (texts.GetSize() == 0) return RTNORM;
    modulekit::RbList list;
    // Two texts give the chain open, text, text, close, point, which LISP sees as (("a" "b") (x y
    // z)).
    list.Add(acutNewRb(RTLB));
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        list.Add(Text(texts[i]));
    list.Add(acutNewRb(RTLE));
    list.Add(Point3d(position));
    modulekit::RetList(list.Take());
    return RTNORM;
}
