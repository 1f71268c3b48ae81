// Sub-entity selection on one of the framework's entities.
#include "editorkit/subentsel.h"

#include "dbframe/dbutil.h"
#include "dbframe/streamentity.h"
#include "ed/aced.h"
#include "ed/acedview.h"
#include "editorkit/edutil.h"
#include "editorkit/jigs.h"
#include "editorkit/keywords.h"
#include "editorkit/prompts.h"
#include "hostui/hostwnd.h"
#include "win/window.h"

#include <memory>

namespace Tarvel {

bool CSubentSelector::s_removeMode = false;
bool CSubentSelector::s_clickCaptured = false;
AcGePoint3d CSubentSelector::s_capturedPoint;

namespace {

// Live selectors: the watcher is installed with the first and removed with
// the last (the host keeps one registration of a function).
int g_liveSelectors = 0;

void selectorBorn() {
    if (g_liveSelectors++ == 0) acedRegisterWatchWinMsg(&CSubentSelector::watchMessage);
}
void selectorGone() {
    if (--g_liveSelectors == 0) acedRemoveWatchWinMsg(&CSubentSelector::watchMessage);
}

struct Keyword {
    const wchar_t* word;
    const wchar_t* display;
};
constexpr Keyword kKeywords[] = {
    {L"Single", L"单选(SI)"},   {L"All", L"全部(ALL)"},    {L"Box", L"框选(BOX)"},
    {L"Window", L"窗围(W)"},    {L"Crossing", L"窗交(C)"}, {L"WPolygon", L"圈围(WP)"},
    {L"CPolygon", L"圈交(CP)"}, {L"Add", L"添加(A)"},      {L"Remove", L"删除(R)"},
};

// Paths made with new[] by a part query.
struct Paths {
    int count = 0;
    AcDbFullSubentPath* items = nullptr;
    ~Paths() { delete[] items; }
};

// The parts of the entity (open) of one type crossing the pick box about a
// world point, the box's sides along the user coordinate system.
Acad::ErrorStatus pickBoxPaths(AcDbEntity* entity, int type, const AcGePoint3d& world, Paths& paths);

AcGePoint3d toWorld(const AcGePoint3d& ucs) {
    AcGePoint3d out;
    return ucsToWcs(out, ucs);
}
AcGePoint3d toUcs(const AcGePoint3d& world) {
    AcGePoint3d out;
    return wcsToUcs(out, world);
}

Acad::ErrorStatus pickBoxPaths(AcDbEntity* entity, int type, const AcGePoint3d& world, Paths& paths) {
    CStreamEntity* framework = CStreamEntity::cast(entity);
    if (!framework) return Acad::eNotApplicable;
    const AcGePoint3d at = toUcs(world);
    const double half = getPickBoxSize() / 2;
    AcGePoint3dArray box;
    box.append(toWorld(AcGePoint3d(at.x - half, at.y - half, at.z)));
    box.append(toWorld(AcGePoint3d(at.x - half, at.y + half, at.z)));
    box.append(toWorld(AcGePoint3d(at.x + half, at.y + half, at.z)));
    box.append(toWorld(AcGePoint3d(at.x + half, at.y - half, at.z)));
    return framework->GetSubentPathsInWindow(type, box, 1, paths.count, paths.items);
}

} // namespace

CSubentSelector::CSubentSelector(const AcDbObjectId& entity) : m_entity(entity) {
    s_removeMode = false;
    selectorBorn();
}

CSubentSelector::CSubentSelector(const CSubentSelector& other)
    : m_entity(other.m_entity), m_mode(other.m_mode) {
    selectorBorn();
}

CSubentSelector& CSubentSelector::operator=(const CSubentSelector& other) {
    m_entity = other.m_entity;
    m_mode = other.m_mode;
    return *this;
}

CSubentSelector::~CSubentSelector() {
    selectorGone();
}

void CSubentSelector::watchMessage(const MSG* msg) {
    if (!msg) return;
    if (msg->message == WM_LBUTTONDOWN) {
        CView* view = acedGetAcadDwgView();
        POINT cursor{0, 0};
        if (!view || !GetCursorPos(&cursor)) return;
        view->ScreenToClient(&cursor);
        const int viewport = acedGetWinNum(cursor.x, cursor.y);
        ads_point world = {0, 0, 0};
        if (!acedCoordFromPixelToWorld(viewport, cursor, world)) return;
        s_capturedPoint = toUcs(AcGePoint3d(world[0], world[1], world[2]));
        s_clickCaptured = true;
        return;
    }
    if (msg->message == WM_RBUTTONDOWN ||
        (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_SPACE)))
        s_clickCaptured = false;
}

int CSubentSelector::select(const wchar_t* addPrompt, const wchar_t* removePrompt, AcArray<int> types,
                            AcArray<AcDbSubentId>* subents) {
    CAcKeywordArray keywords;
    for (const Keyword& k : kKeywords)
        keywords.append(k.word, k.word, k.display);
    CString list;
    keywords.keywordList(list);

    int result = 1;
    for (;;) {
        acedInitGet(0, list);
        const int picked = pickSingle(addPrompt, removePrompt, types, subents);
        if (picked == 3) continue;
        if (picked == 1) {
            if (!s_clickCaptured) {
                result = 1;
                break;
            }
            // A click on empty space: the first corner of a rectangle.
            AcGePoint3d first, second;
            if (getRectangle(first, second, true) == CAcUiPrBase::kNormal) {
                const bool crossing = toUcs(second).x < toUcs(first).x;
                selectRectangle(first, second, crossing, types, subents);
            }
            continue;
        }
        if (picked != 2) {
            result = picked;
            break;
        }
        wchar_t input[512] = {};
        int index = -1;
        if (acedGetInput(input, 512) != RTNORM || !keywords.find(input, index)) continue;
        if (index == kAdd)
            s_removeMode = false;
        else if (index == kRemove)
            s_removeMode = true;
        else
            m_mode = index;

        if (m_mode == kAll) {
            selectAll(types, subents);
        } else if (m_mode == kBox || m_mode == kWindow) {
            AcGePoint3d first, second;
            if (getRectangle(first, second, false) == CAcUiPrBase::kNormal)
                selectRectangle(first, second, m_mode == kBox, types, subents);
        } else if (m_mode == kWPolygon || m_mode == kCPolygon) {
            AcGePoint3dArray points;
            if (getPolygon(points) != CAcUiPrBase::kNormal || points.length() < 3) {
                result = 0;
                break;
            }
            selectPolygon(points, m_mode == kCPolygon, types, subents);
        }
    }
    if (subents) unhighlightSubentIds(m_entity, *subents);
    return result;
}

template <class Query>
bool CSubentSelector::collect(AcArray<int>& types, AcArray<AcDbSubentId>* subents, Query query) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, m_entity, AcDb::kForRead) != Acad::eOk) return false;
    AcArray<AcDbSubentId> found;
    for (int i = 0; i < types.length(); ++i) {
        Paths paths;
        if (query(entity, types[i], paths) != Acad::eOk || paths.count <= 0 || !paths.items) continue;
        if (s_removeMode)
            unhighlightSubents(entity, paths.count, paths.items);
        else
            highlightSubents(entity, paths.count, paths.items);
        for (int k = 0; k < paths.count; ++k)
            found.append(paths.items[k].subentId());
    }
    entity->close();
    mergeSubents(found, subents);
    return true;
}

int CSubentSelector::pickSingle(const wchar_t* addPrompt, const wchar_t* removePrompt, AcArray<int> types,
                                AcArray<AcDbSubentId>* subents) {
    short cvport = 0;
    getSysVar(L"CVPORT", cvport);
    ads_name name = {0, 0};
    ads_point point = {0, 0, 0};
    ads_matrix xform;
    resbuf* containers = nullptr;
    std::int32_t marker = 0;
    const int rc = acedNEntSelPEx(s_removeMode ? removePrompt : addPrompt, name, point, 0, xform, &containers,
                                  cvport == 1 ? 1 : 0, &marker);
    if (containers) acutRelRb(containers);
    if (rc == RTCAN) return 0;
    if (rc == RTKWORD) return 2;
    if (rc == RTERROR) return 1;
    if (rc != RTNORM) return 0;

    AcDbObjectId picked;
    if (acdbGetObjectId(picked, name) != Acad::eOk || picked != m_entity) return 1;
    // The parts under the pick (a world point): those crossing the pick box.
    const AcGePoint3d at(point[0], point[1], point[2]);
    const bool opened = collect(types, subents, [&](AcDbEntity* entity, int type, Paths& paths) {
        return pickBoxPaths(entity, type, at, paths);
    });
    return opened ? 3 : 1;
}

bool CSubentSelector::selectAll(AcArray<int> types, AcArray<AcDbSubentId>* subents) {
    return collect(types, subents, [](AcDbEntity* entity, int type, Paths& paths) {
        CStreamEntity* framework = CStreamEntity::cast(entity);
        if (!framework) return Acad::eNotApplicable;
        return framework->GetSubentPathsAtMarker(type, paths.count, paths.items);
    });
}

bool CSubentSelector::selectRectangle(const AcGePoint3d& first, const AcGePoint3d& second, bool crossing,
                                      AcArray<int> types, AcArray<AcDbSubentId>* subents) {
    // The rectangle's sides run along the user coordinate system.
    const AcGePoint3d a = toUcs(first), b = toUcs(second);
    AcGePoint3dArray corners;
    corners.append(toWorld(a));
    corners.append(toWorld(AcGePoint3d(a.x, b.y, a.z)));
    corners.append(toWorld(b));
    corners.append(toWorld(AcGePoint3d(b.x, a.y, a.z)));
    return selectPolygon(corners, crossing, types, subents);
}

bool CSubentSelector::selectPolygon(const AcGePoint3dArray& points, bool crossing, AcArray<int> types,
                                    AcArray<AcDbSubentId>* subents) {
    return collect(types, subents, [&](AcDbEntity* entity, int type, Paths& paths) {
        CStreamEntity* framework = CStreamEntity::cast(entity);
        if (!framework) return Acad::eNotApplicable;
        AcGePoint3dArray window = points;
        return framework->GetSubentPathsInWindow(type, window, crossing ? 1 : 0, paths.count, paths.items);
    });
}

void CSubentSelector::mergeSubents(const AcArray<AcDbSubentId>& found, AcArray<AcDbSubentId>* subents) {
    if (!subents) return;
    const int before = subents->length();
    int removed = 0, duplicates = 0;
    for (int i = 0; i < found.length(); ++i) {
        const int at = subents->findFrom(found[i]);
        if (s_removeMode) {
            if (at >= 0) {
                subents->removeAt(at);
                ++removed;
            }
        } else if (at >= 0) {
            ++duplicates;
        } else {
            subents->append(found[i]);
        }
    }
    if (s_removeMode)
        acutPrintf(L"找到 %d 个，删除 %d 个，总计 %d 个", found.length(), removed, subents->length());
    else if (before == 0)
        acutPrintf(L"找到 %d 个", found.length());
    else if (duplicates > 0)
        acutPrintf(L"找到 %d 个 (%d 个重复)，总计 %d 个", found.length(), duplicates, subents->length());
    else
        acutPrintf(L"找到 %d 个，总计 %d 个", found.length(), subents->length());
}

int CSubentSelector::getRectangle(AcGePoint3d& first, AcGePoint3d& second, bool useCapturedPoint) {
    AcGePoint3d corner = s_capturedPoint;
    if (!useCapturedPoint) {
        CAcUiPrPoint prompt(L"指定第一个角点", nullptr);
        const CAcUiPrBase::Status status = prompt.go();
        if (status != CAcUiPrBase::kNormal) return status;
        corner = prompt.value();
    }
    const ads_point from = {corner.x, corner.y, corner.z};
    ads_point to = {0, 0, 0};
    acedInitGet(1, nullptr);
    const int rc = acedGetCorner(from, L"指定对角点: ", to);
    if (rc == RTNONE) return CAcUiPrBase::kNone;
    if (rc != RTNORM) return CAcUiPrBase::kCancel;
    first = toWorld(corner);
    second = toWorld(AcGePoint3d(to[0], to[1], to[2]));
    return CAcUiPrBase::kNormal;
}

int CSubentSelector::getPolygon(AcGePoint3dArray& points) {
    if (!inputPolygon(points) || points.length() < 3) return CAcUiPrBase::kCancel;
    return CAcUiPrBase::kNormal;
}

bool selectSubentity(const wchar_t* prompt, const AcDbObjectId& entity, AcArray<int> types,
                     AcDbSubentId& subent) {
    AcGePoint3d at;
    return AcUiUtils::SelectSubentity(prompt, entity, types, subent, at) == CAcUiPrBase::kNormal;
}

} // namespace Tarvel

Tarvel::CAcUiPrBase::Status AcUiUtils::SelectSubentity(const wchar_t* prompt, const AcDbObjectId& entity,
                                                       AcArray<int> types, AcDbSubentId& subent,
                                                       AcGePoint3d& pickPoint) {
    using Tarvel::CAcUiPrBase;
    short cvport = 0;
    Tarvel::getSysVar(L"CVPORT", cvport);
    for (;;) {
        ads_name name = {0, 0};
        ads_point point = {0, 0, 0};
        ads_matrix xform;
        resbuf* containers = nullptr;
        std::int32_t marker = 0;
        const int rc =
            acedNEntSelPEx(prompt, name, point, 0, xform, &containers, cvport == 1 ? 1 : 0, &marker);
        if (containers) acutRelRb(containers);
        if (rc == RTCAN) return CAcUiPrBase::kCancel;
        if (rc == RTNONE || rc == RTERROR) return CAcUiPrBase::kNone;
        if (rc == RTMODELESS) return CAcUiPrBase::kModeless;
        if (rc != RTNORM) continue;

        AcDbObjectId picked;
        if (acdbGetObjectId(picked, name) != Acad::eOk || picked != entity) continue;
        AcDbEntity* open = nullptr;
        if (acdbOpenObject(open, entity, AcDb::kForRead) != Acad::eOk) return CAcUiPrBase::kCancel;
        // The host hands the pick point in the world.
        const AcGePoint3d at(point[0], point[1], point[2]);
        for (int i = 0; i < types.length(); ++i) {
            Tarvel::Paths paths;
            if (Tarvel::pickBoxPaths(open, types[i], at, paths) != Acad::eOk || paths.count <= 0 ||
                !paths.items)
                continue;
            subent = paths.items[0].subentId();
            pickPoint = at;
            open->close();
            return CAcUiPrBase::kNormal;
        }
        open->close();
    }
}
