#include "editorkit/selset.h"

#include "ed/acgs.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/resbuflist.h"
#include "dbframe/sysvars.h"
#include "ed/aced.h"
#include "editorkit/edutil.h"
#include "ge/point2d.h"
#include "ge/vector3d.h"

#include <cmath>

namespace Tarvel {

CAcSelSet::CAcSelSet() = default;

CAcSelSet::~CAcSelSet() {
    free();
}

void CAcSelSet::free() {
    if (!isInitialized()) return;
    acedSSFree(m_name);
    m_name[0] = m_name[1] = 0;
}

CAcSelSet::SelSetStatus CAcSelSet::handleResult(int result) {
    switch (result) {
    case RTNORM:
        m_status = kSelected;
        break;
    case RTREJ:
        m_status = kRejected;
        break;
    case RTCAN:
        m_status = kCanceled;
        break;
    default:
        // Nothing selected: the object holds a valid empty set.
        free();
        m_status = createEmpty() == kSelected ? kEmpty : kCanceled;
        break;
    }
    return m_status;
}

CAcSelSet::SelSetStatus CAcSelSet::select(const wchar_t* mode, const void* pt1, const void* pt2,
                                          const resbuf* filter) {
    free();
    ads_name name = {0, 0};
    const int result = acedSSGet(mode, pt1, pt2, filter, name);
    if (result == RTNORM) ads_name_set(name, m_name);
    return handleResult(result);
}

CAcSelSet::SelSetStatus CAcSelSet::selectPoints(const wchar_t* mode, const AcGePoint3dArray& points,
                                                const resbuf* filter) {
    free();
    resbuf* list = PointsToResbufList(points);
    if (!list) return m_status = kCanceled;
    const SelSetStatus status = select(mode, list, nullptr, filter);
    acutRelRb(list);
    return status;
}

const CString& CAcSelSet::buildMode(bool withPrompts) {
    m_mode = L"_";
    if (m_singleSelection) {
        if (m_plusL) m_mode += L"+L";
        m_mode += L"+.:S";
    }
    if (withPrompts) m_mode += L":$";
    if (m_allowDuplicates) m_mode += L":D";
    if (m_everythingInAperture) m_mode += L":E";
    if (m_rejectLockedLayers) m_mode += L":L";
    if (m_modeC) m_mode += L":C";
    if (m_modeP) m_mode += L":P";
    if (m_keywordCallback) m_mode += L":K";
    if (m_otherCallback) m_mode += L":?";
    return m_mode;
}

void CAcSelSet::setKeywordCallback(const wchar_t* keywordList, AcEdSSKwordCallback callback) {
    m_keywordList = keywordList ? keywordList : L"";
    m_keywordCallback = callback;
}

CAcSelSet::SelSetStatus CAcSelSet::userSelect(const wchar_t* addPrompt, const wchar_t* removePrompt,
                                              const resbuf* filter) {
    if (m_keywordCallback) acedSSSetKwordCallbackPtr(m_keywordCallback);
    if (m_otherCallback) acedSSSetOtherCallbackPtr(m_otherCallback);
    const wchar_t* prompts[2] = {addPrompt && *addPrompt ? addPrompt : L"\n选择对象: ",
                                 removePrompt && *removePrompt ? removePrompt : L"\n删除对象: "};
    buildMode(true);
    return select(m_mode, prompts, m_keywordCallback ? m_keywordList.GetString() : nullptr, filter);
}

CAcSelSet::SelSetStatus CAcSelSet::userSelectNoPrompts(const resbuf* filter) {
    if (m_keywordCallback) acedSSSetKwordCallbackPtr(m_keywordCallback);
    if (m_otherCallback) acedSSSetOtherCallbackPtr(m_otherCallback);
    buildMode(false);
    return select(m_mode, nullptr, m_keywordCallback ? m_keywordList.GetString() : nullptr, filter);
}

CAcSelSet::SelSetStatus CAcSelSet::pointSelect(const AcGePoint3d& point, const resbuf* filter) {
    buildMode(false);
    const ads_point p = {point.x, point.y, point.z};
    // The host takes a point with no mode letters after the underscore.
    return select(m_mode == L"_" ? L"" : m_mode.GetString(), p, nullptr, filter);
}

CAcSelSet::SelSetStatus CAcSelSet::allSelect(const resbuf* filter) {
    return select(L"_A", nullptr, nullptr, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::filterOnlySelect(const resbuf* filter) {
    return select(L"_X", nullptr, nullptr, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::lastSelect(const resbuf* filter) {
    return select(L"_L", nullptr, nullptr, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::previousSelect(const resbuf* filter) {
    return select(L"_P", nullptr, nullptr, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::impliedSelect(const resbuf* filter) {
    return select(L"_I", nullptr, nullptr, filter);
}

CAcSelSet::SelSetStatus CAcSelSet::windowSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                                const resbuf* filter) {
    const ads_point a = {corner1.x, corner1.y, corner1.z};
    const ads_point b = {corner2.x, corner2.y, corner2.z};
    return select(L"_W", a, b, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::crossingSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                                  const resbuf* filter) {
    const ads_point a = {corner1.x, corner1.y, corner1.z};
    const ads_point b = {corner2.x, corner2.y, corner2.z};
    return select(L"_C", a, b, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::boxSelect(const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                                             const resbuf* filter) {
    const ads_point a = {corner1.x, corner1.y, corner1.z};
    const ads_point b = {corner2.x, corner2.y, corner2.z};
    return select(L"_B", a, b, filter);
}

CAcSelSet::SelSetStatus CAcSelSet::windowPolygonSelect(const AcGePoint3dArray& points, const resbuf* filter) {
    return selectPoints(L"_WP", points, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::crossingPolygonSelect(const AcGePoint3dArray& points,
                                                         const resbuf* filter) {
    return selectPoints(L"_CP", points, filter);
}
CAcSelSet::SelSetStatus CAcSelSet::fenceSelect(const AcGePoint3dArray& points, const resbuf* filter) {
    return selectPoints(L"_F", points, filter);
}

CAcSelSet::SelSetStatus CAcSelSet::takeSet(resbuf* keep, resbuf* drop) {
    free();
    if (drop && drop->restype == RTPICKS) acedSSFree(drop->resval.rlname);
    acutRelRb(drop);
    if (keep && keep->restype == RTPICKS) {
        ads_name_set(keep->resval.rlname, m_name);
        acutRelRb(keep);
        return m_status = kSelected;
    }
    acutRelRb(keep);
    return handleResult(RTERROR);
}

CAcSelSet::SelSetStatus CAcSelSet::pickfirstSelect() {
    resbuf* grips = nullptr;
    resbuf* pickfirst = nullptr;
    if (acedSSGetFirst(&grips, &pickfirst) != RTNORM) {
        acutRelRb(grips);
        acutRelRb(pickfirst);
        return handleResult(RTERROR);
    }
    return takeSet(pickfirst, grips);
}

CAcSelSet::SelSetStatus CAcSelSet::gripSelect() {
    resbuf* grips = nullptr;
    resbuf* pickfirst = nullptr;
    if (acedSSGetFirst(&grips, &pickfirst) != RTNORM) {
        acutRelRb(grips);
        acutRelRb(pickfirst);
        return handleResult(RTERROR);
    }
    return takeSet(grips, pickfirst);
}

CAcSelSet::SelSetStatus CAcSelSet::createEmpty() {
    free();
    ads_name name = {0, 0};
    if (acedSSAdd(nullptr, nullptr, name) != RTNORM) return m_status = kCanceled;
    ads_name_set(name, m_name);
    return m_status = kSelected;
}

long CAcSelSet::length() const {
    if (!isInitialized()) return 0;
    std::int32_t n = 0;
    return acedSSLength(m_name, &n) == RTNORM ? n : 0;
}

Acad::ErrorStatus CAcSelSet::add(const ads_name entity) {
    if (!isInitialized()) return Acad::eNotOpenForWrite;
    ads_name result = {0, 0};
    return acedSSAdd(entity, m_name, result) == RTNORM ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus CAcSelSet::add(const AcDbObjectId& id) {
    ads_name name = {0, 0};
    const Acad::ErrorStatus es = acdbGetAdsName(name, id);
    return es != Acad::eOk ? es : add(name);
}

Acad::ErrorStatus CAcSelSet::remove(const ads_name entity) {
    if (!isInitialized()) return Acad::eNotOpenForWrite;
    return acedSSDel(entity, m_name) == RTNORM ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus CAcSelSet::remove(const AcDbObjectId& id) {
    ads_name name = {0, 0};
    const Acad::ErrorStatus es = acdbGetAdsName(name, id);
    return es != Acad::eOk ? es : remove(name);
}

bool CAcSelSet::isMember(const ads_name entity) const {
    return isInitialized() && acedSSMemb(entity, m_name) == RTNORM;
}

bool CAcSelSet::isMember(const AcDbObjectId& id) const {
    ads_name name = {0, 0};
    return acdbGetAdsName(name, id) == Acad::eOk && isMember(name);
}

void CAcSelSet::asAdsName(ads_name name) const {
    ads_name_set(m_name, name);
}

void CAcSelSet::asArray(AcDbObjectIdArray& ids) const {
    const long n = length();
    for (long i = 0; i < n; ++i) {
        ads_name entity = {0, 0};
        AcDbObjectId id;
        if (acedSSName(m_name, static_cast<std::int32_t>(i), entity) != RTNORM) continue;
        if (acdbGetObjectId(id, entity) == Acad::eOk) ids.append(id);
    }
}

bool CAcSelSet::subentAt(long index, AcDbObjectId& id, int& marker) const {
    if (!isInitialized()) return false;
    resbuf* list = nullptr;
    if (acedSSNameX(&list, m_name, static_cast<int>(index)) != RTNORM || !list) return false;
    CResbufList owned(list);
    // (method ename marker ...): the name is the second item after the
    // method, the marker the third.
    const resbuf* method = list->restype == RTLB ? list->rbnext : list;
    const resbuf* name = method ? method->rbnext : nullptr;
    const resbuf* mark = name ? name->rbnext : nullptr;
    if (!name || name->restype != RTENAME || !mark) return false;
    if (acdbGetObjectId(id, name->resval.rlname) != Acad::eOk) return false;
    marker = mark->restype == RTREAL   ? static_cast<int>(mark->resval.rreal)
             : mark->restype == RTLONG ? static_cast<int>(mark->resval.rlong)
                                       : mark->resval.rint;
    return true;
}

bool getEntityExtents(const AcDbObjectIdArray& ids, AcDbExtents& extents) {
    bool any = false;
    for (int i = 0; i < ids.length(); ++i)
        any = getEntityExtents(ids[i], extents) || any;
    return any;
}

bool getEntityExtents(const AcDbObjectId& id, AcDbExtents& extents) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents own;
    const bool ok = entity->getGeomExtents(own) == Acad::eOk;
    entity->close();
    if (ok) extents.addExt(own);
    return ok;
}

namespace {

AcGePoint3d toDisplay(const AcGePoint3d& world) {
    resbuf from{};
    resbuf to{};
    from.restype = to.restype = RTSHORT;
    from.resval.rint = 0;
    to.resval.rint = 2;
    const ads_point in = {world.x, world.y, world.z};
    ads_point out = {world.x, world.y, world.z};
    acedTrans(in, &from, &to, 0, out);
    return AcGePoint3d(out[0], out[1], out[2]);
}

} // namespace

bool zoomWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2) {
    AcDbViewTableRecord view;
    GetCurrentViewRecord(view);
    const AcGePoint3d a = toDisplay(corner1);
    const AcGePoint3d b = toDisplay(corner2);
    view.setCenterPoint(AcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2));
    view.setWidth(std::fabs(b.x - a.x));
    view.setHeight(std::fabs(b.y - a.y));
    return acedSetCurrentView(&view, nullptr) == Acad::eOk;
}

bool zoomWindow(const AcGePoint2d& corner1, const AcGePoint2d& corner2) {
    return zoomWindow(AcGePoint3d(corner1.x, corner1.y, 0), AcGePoint3d(corner2.x, corner2.y, 0));
}

bool zoomExtents(const AcDbExtents& extents) {
    return zoomWindow(extents.minPoint(), extents.maxPoint());
}

} // namespace Tarvel

using namespace Tarvel;

void SetPickfirstSelection(const ads_name set) {
    if (acedSSSetFirst(set, nullptr) != RTNORM) acutPrintf(L"\n不能设置 pickfirst 选择集!");
}

void SetPickfirstGripSelection(const ads_name set) {
    if (acedSSSetFirst(nullptr, set) != RTNORM) acutPrintf(L"\n不能设置 pickfirst grip 选择集!");
}

void GetCurrentViewRecord(AcDbViewTableRecord& view) {
    double twist = 0, back = 0, front = 0, lens = 50, height = 0;
    short mode = 0;
    AcGePoint3d centre, target, direction(0, 0, 1);
    AcGePoint2d vsMin, vsMax;
    getSysVar(SYSVAR_VIEWTWIST, twist);
    getSysVar(L"VIEWMODE", mode);
    getSysVar(L"BACKZ", back);
    getSysVar(L"FRONTZ", front);
    getSysVar(SYSVAR_VIEWCTR, centre);
    getSysVar(L"LENSLENGTH", lens);
    getSysVar(SYSVAR_TARGET, target);
    getSysVar(SYSVAR_VIEWDIR, direction);
    getSysVar(SYSVAR_VIEWSIZE, height);
    getSysVar(SYSVAR_VSMIN, vsMin);
    getSysVar(SYSVAR_VSMAX, vsMax);
    view.setViewTwist(twist);
    view.setViewMode(mode);
    view.setBackClipDistance(back);
    view.setFrontClipDistance(front);
    view.setCenterPoint(AcGePoint2d(centre.x, centre.y));
    view.setLensLength(lens);
    view.setTarget(target);
    view.setViewDirection(AcGeVector3d(direction.x, direction.y, direction.z));
    view.setHeight(height);
    const AcGePoint3d lo = displayToUcs(AcGePoint3d(vsMin.x, vsMin.y, 0));
    const AcGePoint3d hi = displayToUcs(AcGePoint3d(vsMax.x, vsMax.y, 0));
    const double dy = std::fabs(hi.y - lo.y);
    view.setWidth(dy > 0 ? height * std::fabs(hi.x - lo.x) / dy : height);
}

bool panToCenter(const AcGePoint3d& corner1, const AcGePoint3d& corner2) {
    AcDbViewTableRecord view;
    GetCurrentViewRecord(view);
    const AcGePoint2d a = ucsToDisplay(AcGePoint2d(corner1.x, corner1.y));
    const AcGePoint2d b = ucsToDisplay(AcGePoint2d(corner2.x, corner2.y));
    view.setCenterPoint(AcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2));
    return acedSetCurrentView(&view, nullptr) == Acad::eOk;
}

bool panToCenter(const AcDbExtents& extents) {
    return panToCenter(extents.minPoint(), extents.maxPoint());
}

bool isExtentsInView(const AcDbExtents& extents) {
    AcDbViewTableRecord view;
    GetCurrentViewRecord(view);
    const AcGePoint2d c = view.centerPoint();
    const double hw = view.width() / 2, hh = view.height() / 2;
    auto inside = [&](const AcGePoint3d& p) {
        return p.x > c.x - hw && p.x < c.x + hw && p.y > c.y - hh && p.y < c.y + hh;
    };
    return inside(extents.minPoint()) && inside(extents.maxPoint());
}

AcDbExtents& addPointsToExtents(const AcGePoint3dArray& points, AcDbExtents& extents) {
    for (int i = 0; i < points.length(); ++i)
        extents.addPoint(points[i]);
    return extents;
}

bool setGsViewToWindow(const AcGePoint3d& corner1, const AcGePoint3d& corner2, AcGsView* view,
                       int viewportNumber) {
    if (view == nullptr) return false;
    const AcGePoint3d centre = corner1 + (corner2 - corner1) / 2;
    view->setView(centre + AcGeVector3d::kZAxis, centre, AcGeVector3d::kYAxis,
                  std::fabs(corner2.x - corner1.x), std::fabs(corner2.y - corner1.y), AcGsView::kParallel);
    view->invalidate();
    return acgsSetViewParameters(viewportNumber, view, true, false, false);
}
