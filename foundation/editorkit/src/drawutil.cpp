#include "editorkit/drawutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "dbframe/geometry.h"
#include "dbframe/sysvars.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "editorkit/edutil.h"
#include "editorkit/keywords.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"

#include <cwchar>
#include <memory>

namespace Tarvel {

const wchar_t* const kBoundaryTooComplex = L"\n边界图素太复杂, 不能形成边界线!";

namespace {

constexpr const wchar_t* kIsThisTheBoundary = L"\n变虚的线是边界线吗?";
constexpr const wchar_t* kPolylineNotClosedArea = L"\n错误: 所选多线段不能构成一个闭合区域!";
constexpr const wchar_t* kTooFewPoints = L"\nT最小必须有2个点。";

AcDbObjectId lastEntity() {
    ads_name name = {0, 0};
    if (acdbEntLast(name) != RTNORM) return AcDbObjectId();
    AcDbObjectId id;
    acdbGetObjectId(id, name);
    return id;
}

// The entities added after `last`, oldest first.
AcDbObjectIdArray madeAfter(const AcDbObjectId& last) {
    AcDbObjectIdArray made;
    ads_name at = {0, 0};
    if (acdbGetAdsName(at, last) != Acad::eOk) return made;
    ads_name next = {0, 0};
    while (acdbEntNext(at, next) == RTNORM) {
        AcDbObjectId id;
        if (acdbGetObjectId(id, next) == Acad::eOk) made.append(id);
        at[0] = next[0];
        at[1] = next[1];
    }
    return made;
}

void eraseAll(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
}

// CMDECHO 0 while BOUNDARY runs (1 restored when it cannot be read).
class QuietCommands {
public:
    QuietCommands() {
        if (getSysVar(SYSVAR_CMDECHO, m_saved) != kSysVarOk) m_saved = 1;
        setSysVar(SYSVAR_CMDECHO, static_cast<short>(0));
    }
    ~QuietCommands() { setSysVar(SYSVAR_CMDECHO, m_saved); }
    QuietCommands(const QuietCommands&) = delete;
    QuietCommands& operator=(const QuietCommands&) = delete;

private:
    short m_saved = 1;
};

// The newest entity BOUNDARY made as a polyline clone; every entity it made
// is erased. Null when it made none or the newest is no polyline.
AcDbPolyline* takeBoundary(const AcDbObjectId& last) {
    const AcDbObjectIdArray made = madeAfter(last);
    if (made.isEmpty()) return nullptr;
    AcDbPolyline* clone = nullptr;
    AcDbPolyline* outline = nullptr;
    if (acdbOpenObject(outline, made.last(), AcDb::kForRead) == Acad::eOk) {
        clone = AcDbPolyline::cast(outline->clone());
        outline->close();
    }
    eraseAll(made);
    return clone;
}

bool confirm(AcDbEntity* entity) {
    entity->highlight();
    bool yes = true;
    const bool answered = yesNoPrompt(kIsThisTheBoundary, yes, true) == CAcUiPrBase::kNormal;
    entity->unhighlight();
    return answered && yes;
}

} // namespace

bool boundaryAtPoint(const AcGePoint3d& point, AcDbPolyline*& boundary, const wchar_t* message) {
    const AcDbObjectId last = lastEntity();
    if (last.isNull()) return false;
    {
        QuietCommands quiet;
        const ads_point at = {point.x, point.y, point.z};
        acedCommand(RTSTR, L"-boundary", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_P", RTSTR, L"", RT3DPOINT, at,
                    RTSTR, L"", RTNONE);
    }
    const bool madeAny = !madeAfter(last).isEmpty();
    AcDbPolyline* clone = takeBoundary(last);
    if (!madeAny) acutPrintf(L"%s", message ? message : kBoundaryTooComplex);
    if (!clone) return false;
    boundary = clone;
    return true;
}

bool boundaryFromEntities(const AcDbObjectIdArray& ids, const AcGePoint3d& point, AcDbPolyline*& boundary,
                          bool ask) {
    const AcDbObjectId last = lastEntity();
    if (last.isNull()) return false;
    {
        CAcSelSet set;
        set.createEmpty();
        for (int i = 0; i < ids.length(); ++i)
            set.add(ids[i]);
        ads_name name = {0, 0};
        set.asAdsName(name);
        QuietCommands quiet;
        const ads_point at = {point.x, point.y, point.z};
        acedCommand(RTSTR, L"-boundary", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_P", RTSTR, L"_B", RTSTR, L"_N",
                    RTPICKS, name, RTSTR, L"", RTSTR, L"", RT3DPOINT, at, RTSTR, L"", RTNONE);
    }
    const AcDbObjectIdArray made = madeAfter(last);
    if (made.isEmpty()) {
        acutPrintf(L"%s", kBoundaryTooComplex);
        return false;
    }
    AcDbPolyline* outline = nullptr;
    if (acdbOpenObject(outline, made.last(), AcDb::kForRead) != Acad::eOk) {
        eraseAll(made);
        return false;
    }
    const bool take = !ask || confirm(outline);
    AcDbPolyline* clone = take ? AcDbPolyline::cast(outline->clone()) : nullptr;
    outline->close();
    eraseAll(made);
    if (!clone) return false;
    boundary = clone;
    return true;
}

bool boundaryFromEntitiesConfirmed(const AcDbObjectIdArray& ids, const AcGePoint3d& point,
                                   AcDbPolyline*& boundary) {
    return boundaryFromEntities(ids, point, boundary, true);
}

bool pickBoundary(const wchar_t* prompt, const resbuf* filter, AcDbPolyline*& boundary) {
    CAcKeywordArray keywords;
    keywords.append(L"P", L"P", L"由多段线创建(P)");
    keywords.append(L"X", L"X", L"选图素构造边界(X)");
    CString list, display, message;
    keywords.keywordList(list);
    keywords.displayText(display);
    message.Format(L"%s 点取闭合区域内任一点或 %s", prompt ? prompt : L"", display.GetString());
    CAcUiPrPoint ask(message, list);
    ask.setAllowNone(true);
    const CAcUiPrBase::Status status = ask.go();
    if (status == CAcUiPrBase::kNormal) {
        AcGePoint2d low, high;
        if (!getViewExtents(low, high)) return false;
        CAcSelSet set;
        if (set.crossingSelect(AcGePoint3d(low.x, low.y, 0), AcGePoint3d(high.x, high.y, 0), filter) !=
            CAcSelSet::kSelected)
            return false;
        AcDbObjectIdArray ids;
        set.asArray(ids);
        return boundaryFromEntities(ids, ask.value(), boundary, true);
    }
    if (status != CAcUiPrBase::kKeyWord) return false;
    const CString picked(ask.keyWordPicked());
    if (picked.CompareNoCase(L"X") == 0) {
        CAcSelSet set;
        if (set.userSelect(L"\n选择构成边界的图素: ", nullptr, filter) != CAcSelSet::kSelected) return false;
        AcDbObjectIdArray ids;
        set.asArray(ids);
        CAcUiPrPoint inside(L"点取闭合区域内任一点", nullptr);
        inside.setAllowNone(true);
        if (inside.go() != CAcUiPrBase::kNormal) return false;
        return boundaryFromEntitiesConfirmed(ids, inside.value(), boundary);
    }
    if (picked.CompareNoCase(L"P") != 0) return false;
    resbuf* polylines = acutBuildList(RTDXF0, L"LWPOLYLINE", 0);
    AcDbObjectId id;
    AcGePoint3d at;
    const CAcUiPrBase::Status chosen = selectEntity(L"选择要构成边界的多段线 <回车退出>", polylines, id, at);
    acutRelRb(polylines);
    if (chosen != CAcUiPrBase::kNormal) return false;
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk) return false;
    bool taken = false;
    if (!isSimplePolyline(polyline)) {
        acutPrintf(L"%s", kPolylineNotClosedArea);
    } else if (confirm(polyline)) {
        boundary = AcDbPolyline::cast(polyline->clone());
        taken = boundary != nullptr;
    }
    polyline->close();
    return taken;
}

Acad::ErrorStatus getPointList(AcArray<AcGePoint3d>& points) {
    AcArray<AcGePoint3d> drawn; // UCS ends of the temporary segments, in pairs
    AcGePoint3d previous;
    bool first = true;
    for (;;) {
        CAcUiPrPoint ask(L"点", nullptr);
        ask.setAllowNone(true);
        if (!first) ask.setBasePt(previous);
        if (ask.go() != CAcUiPrBase::kNormal) break;
        const AcGePoint3d point = ask.value();
        if (!first) {
            const ads_point from = {previous.x, previous.y, previous.z};
            const ads_point to = {point.x, point.y, point.z};
            acedGrDraw(from, to, -1, 0);
            drawn.append(previous);
            drawn.append(point);
        }
        ads_point world = {point.x, point.y, point.z};
        acdbUcs2Wcs(world, world, false);
        points.append(AcGePoint3d(world[0], world[1], world[2]));
        previous = point;
        first = false;
    }
    if (points.length() < 2) {
        acutPrintf(L"%s", kTooFewPoints);
        return Acad::eInvalidInput;
    }
    for (int i = 0; i + 1 < drawn.length(); i += 2) {
        const ads_point from = {drawn[i].x, drawn[i].y, drawn[i].z};
        const ads_point to = {drawn[i + 1].x, drawn[i + 1].y, drawn[i + 1].z};
        acedGrDraw(from, to, -1, 0);
    }
    return Acad::eOk;
}

Acad::ErrorStatus redrawEntityNow(const AcDbObjectId& id) {
    AcApDocument* document = acDocManager->curDocument();
    acDocManager->lockDocument(document, AcAp::kWrite, nullptr, nullptr, true);
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(entity, id, AcDb::kForWrite);
    if (opened != Acad::eOk) {
        acDocManager->unlockDocument(document);
        return opened;
    }
    entity->recordGraphicsModified(true);
    entity->close();
    flushGraphicsQueue();
    return acDocManager->unlockDocument(document);
}

} // namespace Tarvel
