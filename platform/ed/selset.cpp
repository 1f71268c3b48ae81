// Selection sets: acedSSGet with its modes, and the set functions. The
// filter language and the selection areas are those of ed/ssget.h.
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbspindex.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "docstate.h"
#include "ed/aced.h"
#include "ed/ssget.h"
#include "edimpl.h"
#include "editkit.h"
#include "ge/getol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

using ed::detail::SelectionArea;
using ed::detail::Upper;

constexpr std::int32_t kSetTag = 0x53534554; // second word of every set name
constexpr size_t kMaxOpenSets = 128;

struct SelSet {
    std::vector<AcDbObjectId> ids;
};

std::map<std::int32_t, SelSet>& sets() {
    // Never destroyed: the sets a LISP value holds are freed when the value
    // goes, which may be after the other statics at exit.
    static auto* s = new std::map<std::int32_t, SelSet>;
    return *s;
}
std::int32_t gNextSet = 1;
std::vector<AcDbObjectId> gPrevious;
std::vector<AcDbObjectId> gPickFirst;

SelSet* setOf(const ads_name ss) {
    if (!ss || ss[1] != kSetTag) return nullptr;
    auto it = sets().find(ss[0]);
    return it == sets().end() ? nullptr : &it->second;
}

int makeSet(std::vector<AcDbObjectId> ids, ads_name ss) {
    if (sets().size() >= kMaxOpenSets) {
        // Every refusal is told: a selection that finds nothing would
        // otherwise look like one that was refused.
        acutPrintf(L"\nToo many selection sets open: %d are held at once, the most there may be; this selection "
                   L"is refused until one is freed.",
                   static_cast<int>(sets().size()));
        return RTERROR;
    }
    std::int32_t n = gNextSet++;
    sets()[n].ids = std::move(ids);
    ss[0] = n;
    ss[1] = kSetTag;
    return RTNORM;
}

bool nameOf(AcDbObjectId id, ads_name out) {
    ads_name n;
    if (acdbGetAdsName(n, id) != Acad::eOk) return false;
    ads_name_set(n, out);
    return true;
}

void entitiesOf(AcDbBlockTableRecord* space, std::vector<AcDbObjectId>& ids) {
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk) ids.push_back(id);
    }
    delete it;
}

// The entities of the current space: what the user's picks and the areas
// see.
std::vector<AcDbObjectId> spaceEntities() {
    return ed::detail::CurrentSpaceEntities();
}

// The entities of every layout, model space first: the "X" selection. With
// an application, only those carrying its extended data, found through the
// index of the drawing's blocks without reading the others.
std::vector<AcDbObjectId> layoutEntities(const std::wstring* app = nullptr) {
    std::vector<AcDbObjectId> model, paper;
    AcDbDatabase* db = acdbCurDwg();
    if (!db) return model;
    AcDbBlockTable* bt = nullptr;
    if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk) return model;
    AcDbBlockTableIterator* it = nullptr;
    bt->newIterator(it);
    for (; it && !it->done(); it->step()) {
        AcDbBlockTableRecord* r = nullptr;
        if (it->getRecord(r, AcDb::kForRead) != Acad::eOk) continue;
        if (r->isLayout()) {
            const wchar_t* n = nullptr;
            r->getName(n);
            bool isModel = n && Upper(n) == Upper(ACDB_MODEL_SPACE);
            std::vector<AcDbObjectId>& into = isModel ? model : paper;
            if (app) {
                AcDbObjectIdArray carrying;
                db::entitiesWithApp(r->objectId(), app->c_str(), carrying);
                into.insert(into.end(), carrying.begin(), carrying.end());
            } else {
                entitiesOf(r, into);
            }
        }
        r->close();
    }
    delete it;
    bt->close();
    model.insert(model.end(), paper.begin(), paper.end());
    return model;
}

// ---------------------------------------------------------------------------
// Areas, as x,y corners.
using Polygon = std::vector<std::array<double, 2>>;

Polygon rectangle(const double* a, const double* b) {
    return {{std::min(a[0], b[0]), std::min(a[1], b[1])},
            {std::max(a[0], b[0]), std::min(a[1], b[1])},
            {std::max(a[0], b[0]), std::max(a[1], b[1])},
            {std::min(a[0], b[0]), std::max(a[1], b[1])}};
}

Polygon pointList(const void* pt1) {
    Polygon pts;
    for (const resbuf* r = static_cast<const resbuf*>(pt1); r; r = r->rbnext)
        if (r->restype == RTPOINT || r->restype == RT3DPOINT)
            pts.push_back({r->resval.rpoint[0], r->resval.rpoint[1]});
    return pts;
}

// The entities of the current space that the area takes, in the space's
// order: those the extents index finds in the area's box, then tested by
// their geometry (after the tests of a filter that need no entity data).
std::vector<AcDbObjectId> byArea(const Polygon& ucsPoly, SelectionArea how,
                                 const ed::detail::SelectionFilter* filter = nullptr) {
    std::vector<AcDbObjectId> out;
    if (ucsPoly.size() < (how == SelectionArea::kFence ? 2u : 3u)) return out;
    // Areas are drawn in the UCS; the entities are in the world.
    Polygon poly = ucsPoly;
    if (!ed::detail::UcsIsWorld()) {
        for (auto& c : poly) {
            double u[3] = {c[0], c[1], 0}, w[3];
            ed::detail::UcsToWcs(u, w);
            c = {w[0], w[1]};
        }
    }
    const auto* corners = reinterpret_cast<const double(*)[2]>(poly.data());
    double box[4];
    if (!ed::detail::SelectionAreaBox(corners, poly.size(), box)) return out;
    const AcDbObjectId spaceId = ed::detail::CurrentSpaceId(ed::detail::CurDb());
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, spaceId, AcDb::kForRead) != Acad::eOk) return out;
    space->close();
    AcDbObjectIdArray found;
    db::entitiesInBox(spaceId, box[0], box[1], box[2], box[3],
                      how == SelectionArea::kWindow ? db::BoxTest::kWithin : db::BoxTest::kMeets, found);
    // What is out of sight (its layer off or frozen) is not taken by an area.
    std::map<AcDbObjectId, bool> layerShown;
    auto shown = [&](AcDbObjectId layer) {
        auto at = layerShown.find(layer);
        if (at != layerShown.end()) return at->second;
        bool on = true;
        AcDbLayerTableRecord* record = nullptr;
        if (acdbOpenObject(record, layer, AcDb::kForRead) == Acad::eOk) {
            on = !record->isOff() && !record->isFrozen();
            record->close();
        }
        return layerShown.emplace(layer, on).first->second;
    };
    for (AcDbObjectId id : found) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        if (shown(e->layerId()) && (!filter || filter->mayMatch(e)) &&
            ed::detail::EntityInSelectionArea(e, corners, poly.size(), how))
            out.push_back(id);
        e->close();
    }
    return out;
}

// Every entity that meets the pick box around a point (":E" picks).
std::vector<AcDbObjectId> underPickBox(const double* pt) {
    double half = ed::detail::PickBoxReach();
    double a[2] = {pt[0] - half, pt[1] - half}, b[2] = {pt[0] + half, pt[1] + half};
    return byArea(rectangle(a, b), SelectionArea::kCrossing);
}

// Ids looked up by their stub: sets of a whole drawing are checked in
// linear time.
using IdSet = std::unordered_set<const AcDbStub*>;

void addUnique(std::vector<AcDbObjectId>& to, const std::vector<AcDbObjectId>& more) {
    IdSet held;
    held.reserve(to.size() + more.size());
    for (auto id : to)
        held.insert(id.stub());
    for (auto id : more)
        if (held.insert(id.stub()).second) to.push_back(id);
}

// Ids in the order first given, each once, gathered one answer at a time.
class CallbackAnswerIds {
public:
    void add(AcDbObjectId id) {
        if (mHeld.insert(id.stub()).second) mIds.push_back(id);
    }
    void add(const std::vector<AcDbObjectId>& ids) {
        mHeld.reserve(mHeld.size() + ids.size());
        for (auto id : ids)
            add(id);
    }
    std::vector<AcDbObjectId> take() { return std::move(mIds); }

private:
    IdSet mHeld;
    std::vector<AcDbObjectId> mIds;
};

// Takes each of `gone` out of `from` once (the first time it is there).
size_t removeAll(std::vector<AcDbObjectId>& from, const std::vector<AcDbObjectId>& gone) {
    std::unordered_map<const AcDbStub*, size_t> wanted;
    for (auto id : gone)
        ++wanted[id.stub()];
    size_t n = 0;
    std::vector<AcDbObjectId> kept;
    kept.reserve(from.size());
    for (auto id : from) {
        auto it = wanted.find(id.stub());
        if (it != wanted.end() && it->second > 0) {
            --it->second;
            ++n;
        } else {
            kept.push_back(id);
        }
    }
    from = std::move(kept);
    return n;
}

// What a keyword or other-input callback answered: the entities of its
// sets (which are freed) and names; text is shown as a message.
std::vector<AcDbObjectId> fromCallback(resbuf* answer) {
    CallbackAnswerIds got;
    for (resbuf* r = answer; r; r = r->rbnext) {
        if (r->restype == RTPICKS) {
            if (SelSet* s = setOf(r->resval.rlname)) {
                got.add(s->ids);
                sets().erase(r->resval.rlname[0]);
            }
        } else if (r->restype == RTENAME) {
            AcDbObjectId id;
            if (acdbGetObjectId(id, r->resval.rlname) == Acad::eOk) got.add(id);
        } else if (r->restype == RTSTR && r->resval.rstring) {
            acutPrintf(L"\n%s", r->resval.rstring);
        }
    }
    acutRelRb(answer);
    return got.take();
}

// How the user selects: the flags of the mode string.
struct UserMode {
    bool single = false;     // ":S": the first pick that finds something ends
    bool everything = false; // ":E": a pick takes all under the pick box
    bool keywords = false;   // ":K": keywords go to the keyword callback
    bool other = false;      // ":?": other input goes to the other callback
    bool duplicates = false; // ":D": an object picked twice is in the set twice
    std::wstring addPrompt = L"Select objects: ";
    std::wstring removePrompt = L"Remove objects: ";
    std::wstring keywordList; // of the acedInitGet before the selection
    // The selection's filter: what each pick, area or answer finds is what
    // it takes (a pick the nearest entity it takes); null takes everything.
    const ed::detail::SelectionFilter* filter = nullptr;
};

// The user's selection: picks by point, entity names and selection sets
// (what acedCommand passes), handles, "L", "ALL", "P", "W"/"C" with two
// corners, "WP"/"CP"/"F" with points, "R" to remove from the selection and
// "A" to add again; Enter ends. An empty pick starts a window (to the
// right) or a crossing (to the left).
int userSelect(const UserMode& m, std::vector<AcDbObjectId>& ids) {
    bool adding = true;
    for (int guard = 0; guard < 100000; ++guard) {
        std::wstring text;
        if (!ed::detail::NextAnswer(adding ? m.addPrompt : m.removePrompt, text)) return RTCAN;
        size_t a = text.find_first_not_of(L" \t"), b = text.find_last_not_of(L" \t");
        text = a == std::wstring::npos ? L"" : text.substr(a, b - a + 1);
        std::wstring k = Upper(text);
        if (k == L"<ESC>" || k == L"^C") return RTCAN;
        if (k.empty()) return RTNORM;
        std::vector<AcDbObjectId> got;
        ads_name en;
        double pt[3];
        std::wstring keyword;
        if (m.keywords && !m.keywordList.empty()) keyword = ed::detail::MatchKeyword(m.keywordList, text);
        if (!keyword.empty()) {
            AcEdSSKwordCallback cb = nullptr;
            acedSSGetKwordCallbackPtr(&cb);
            if (cb) got = fromCallback(cb(keyword.c_str()));
        } else if (ed::detail::ParseEntityToken(text, en)) {
            if (SelSet* s = setOf(en))
                got = s->ids;
            else {
                AcDbObjectId id;
                if (acdbGetObjectId(id, en) == Acad::eOk) got.push_back(id);
            }
        } else if (k == L"R" || k == L"REMOVE") {
            adding = false;
            continue;
        } else if (k == L"A" || k == L"ADD") {
            adding = true;
            continue;
        } else if (k == L"L" || k == L"LAST") {
            AcDbObjectId id;
            if (acdbEntLast(en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) got.push_back(id);
        } else if (k == L"ALL") {
            got = spaceEntities();
        } else if (k == L"P" || k == L"PREVIOUS") {
            got = gPrevious;
        } else if (k == L"W" || k == L"C" || k == L"WINDOW" || k == L"CROSSING") {
            ads_point c1, c2;
            if (acedGetPoint(nullptr, L"Specify first corner: ", c1) != RTNORM) return RTCAN;
            if (acedGetCorner(c1, L"Specify opposite corner: ", c2) != RTNORM) return RTCAN;
            got = byArea(rectangle(c1, c2), k[0] == L'W' ? SelectionArea::kWindow : SelectionArea::kCrossing);
        } else if (k == L"WP" || k == L"CP" || k == L"F" || k == L"FENCE") {
            Polygon poly;
            ads_point q;
            while (acedGetPoint(nullptr, poly.empty() ? L"First point: " : L"Specify endpoint of line: ",
                                q) == RTNORM)
                poly.push_back({q[0], q[1]});
            got = byArea(poly, k == L"WP"   ? SelectionArea::kWindow
                               : k == L"CP" ? SelectionArea::kCrossing
                                            : SelectionArea::kFence);
        } else if (ed::detail::ParsePointAnswer(text, pt)) {
            // A pick with something under it that the filter does not take
            // finds nothing; one with nothing under it starts a window.
            bool under = false;
            if (m.everything) {
                got = underPickBox(pt);
                under = !got.empty();
            } else if (ed::detail::PickEntityAt(pt, en, m.filter)) {
                AcDbObjectId id;
                if (acdbGetObjectId(id, en) == Acad::eOk) got.push_back(id);
            } else {
                under = m.filter && ed::detail::PickEntityAt(pt, en);
            }
            if (got.empty() && !under) {
                ads_point other;
                if (acedGetCorner(pt, L"Specify opposite corner: ", other) != RTNORM) return RTCAN;
                got = byArea(rectangle(pt, other),
                             other[0] >= pt[0] ? SelectionArea::kWindow : SelectionArea::kCrossing);
            }
        } else {
            AcEdSSKwordCallback cb = nullptr;
            // Without a keyword list the keyword callback sees every word.
            if (m.keywords && m.keywordList.empty()) acedSSGetKwordCallbackPtr(&cb);
            if (!cb && m.other) acedSSGetOtherCallbackPtr(&cb);
            if (!cb) {
                acutPrintf(L"\n*Invalid selection*");
                continue;
            }
            got = fromCallback(cb(text.c_str()));
        }
        if (m.filter)
            std::erase_if(got, [&](AcDbObjectId id) {
                AcDbEntity* e = nullptr;
                if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return true;
                const bool taken = m.filter->matches(e);
                e->close();
                return !taken;
            });
        if (adding) {
            if (m.duplicates)
                ids.insert(ids.end(), got.begin(), got.end());
            else
                addUnique(ids, got);
            acutPrintf(L"\n%d found", (int)got.size());
        } else {
            size_t gone = removeAll(ids, got);
            acutPrintf(L"\n%d found, %d removed", (int)got.size(), (int)gone);
        }
        if (m.single && !ids.empty()) return RTNORM;
    }
    return RTCAN;
}

} // namespace

namespace ed::detail {
void ForgetSelectionSets() {
    sets().clear();
    gPrevious.clear();
    gPickFirst.clear();
}
size_t OpenSelectionSets() {
    return sets().size();
}
} // namespace ed::detail

int acedSSGet(const wchar_t* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
    if (!ss) return RTERROR;
    const ed::detail::SelectionFilter compiled(filter);
    if (filter && !compiled.valid()) return RTERROR;
    std::wstring mode = str ? Upper(str) : L"";
    while (!mode.empty() && (mode[0] == L'_' || mode[0] == L'+' || mode[0] == L'.'))
        mode.erase(0, 1);
    std::vector<AcDbObjectId> ids;
    const double* a = static_cast<const double*>(pt1);
    const double* b = static_cast<const double*>(pt2);
    if (mode == L"X") {
        std::wstring app;
        ids = filter && compiled.requiredApp(app) ? layoutEntities(&app) : layoutEntities();
    } else if (mode == L"A" || mode == L"ALL") {
        ids = spaceEntities();
    } else if (mode == L"L") {
        ads_name en;
        AcDbObjectId id;
        if (acdbEntLast(en) == RTNORM && acdbGetObjectId(id, en) == Acad::eOk) ids.push_back(id);
    } else if (mode == L"P") {
        ids = gPrevious;
    } else if (mode == L"I") {
        ids = gPickFirst;
    } else if (mode == L"W" || mode == L"C") {
        if (!a || !b) return RTERROR;
        ids = byArea(rectangle(a, b), mode == L"W" ? SelectionArea::kWindow : SelectionArea::kCrossing,
                     filter ? &compiled : nullptr);
    } else if (mode == L"WP" || mode == L"CP" || mode == L"F") {
        ids = byArea(pointList(pt1),
                     mode == L"WP"   ? SelectionArea::kWindow
                     : mode == L"CP" ? SelectionArea::kCrossing
                                     : SelectionArea::kFence,
                     filter ? &compiled : nullptr);
    } else if (mode == L"B") {
        // A box: a window when drawn to the right, a crossing to the left.
        if (!a || !b) return RTERROR;
        ids = byArea(rectangle(a, b), b[0] >= a[0] ? SelectionArea::kWindow : SelectionArea::kCrossing,
                     filter ? &compiled : nullptr);
    } else if (mode.empty() || mode.find(L':') != std::wstring::npos) {
        if (a && mode.empty()) {
            // A point: the entity there.
            ads_name en;
            AcDbObjectId id;
            if (ed::detail::PickEntityAt(a, en, filter ? &compiled : nullptr) &&
                acdbGetObjectId(id, en) == Acad::eOk)
                ids.push_back(id);
        } else {
            // The user's selection takes the acedInitGet before it.
            std::wstring keywordList = ed::detail::TakeInitKeywords();
            UserMode m;
            m.single = mode.find(L":S") != std::wstring::npos;
            m.everything = mode.find(L":E") != std::wstring::npos;
            m.keywords = mode.find(L":K") != std::wstring::npos;
            m.other = mode.find(L":?") != std::wstring::npos;
            m.duplicates = mode.find(L":D") != std::wstring::npos;
            m.filter = filter ? &compiled : nullptr;
            // ":C" and ":P" are accepted and change nothing here; "+L" and
            // "+." go with single selection.
            // The keywords of ":K" come in pt2, or from the acedInitGet before.
            m.keywordList = m.keywords && pt2 ? static_cast<const wchar_t*>(pt2) : keywordList;
            if (mode.find(L":$") != std::wstring::npos && pt1) {
                const auto* prompts = static_cast<const wchar_t* const*>(pt1);
                if (prompts[0]) m.addPrompt = prompts[0];
                if (prompts[1]) m.removePrompt = prompts[1];
            }
            if (userSelect(m, ids) == RTCAN) return RTCAN;
        }
    } else {
        return RTERROR;
    }
    // Erased entities and those the filter refuses drop out; with ":L" so
    // do those on locked layers.
    const bool rejectLocked = mode.find(L":L") != std::wstring::npos;
    std::vector<AcDbObjectId> kept;
    for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        const bool passes = (!filter || compiled.matches(e)) && !(rejectLocked && db::isOnLockedLayer(e));
        e->close();
        if (passes) kept.push_back(id);
    }
    if (kept.empty()) return RTERROR;
    gPrevious = kept;
    return makeSet(std::move(kept), ss);
}

int acedSSFree(const ads_name ss) {
    if (!setOf(ss)) return RTERROR;
    sets().erase(ss[0]);
    return RTNORM;
}

int acedSSLength(const ads_name ss, std::int32_t* len) {
    SelSet* s = setOf(ss);
    if (!s || !len) return RTERROR;
    *len = static_cast<std::int32_t>(s->ids.size());
    return RTNORM;
}

int acedSSName(const ads_name ss, std::int32_t i, ads_name entres) {
    SelSet* s = setOf(ss);
    if (!s || !entres || i < 0 || static_cast<size_t>(i) >= s->ids.size()) return RTERROR;
    return nameOf(s->ids[static_cast<size_t>(i)], entres) ? RTNORM : RTERROR;
}

int acedSSAdd(const ads_name ename, const ads_name sname, ads_name result) {
    if (!result) return RTERROR;
    AcDbObjectId id;
    if (ename && acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
    if (sname) {
        // Added in place: one look through the set, no copy of it.
        SelSet* s = setOf(sname);
        if (!s) return RTERROR;
        if (ename && std::find(s->ids.begin(), s->ids.end(), id) == s->ids.end()) s->ids.push_back(id);
        ads_name_set(sname, result);
        return RTNORM;
    }
    std::vector<AcDbObjectId> ids;
    if (ename) ids.push_back(id);
    return makeSet(std::move(ids), result);
}

int acedSSDel(const ads_name ename, const ads_name ss) {
    SelSet* s = setOf(ss);
    AcDbObjectId id;
    if (!s || !ename || acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
    auto it = std::find(s->ids.begin(), s->ids.end(), id);
    if (it == s->ids.end()) return RTERROR;
    s->ids.erase(it);
    return RTNORM;
}

int acedSSMemb(const ads_name ename, const ads_name ss) {
    SelSet* s = setOf(ss);
    AcDbObjectId id;
    if (!s || !ename || acdbGetObjectId(id, ename) != Acad::eOk) return RTERROR;
    return std::find(s->ids.begin(), s->ids.end(), id) != s->ids.end() ? RTNORM : RTERROR;
}

int acedSSGetFirst(resbuf** gset, resbuf** pset) {
    if (gset) *gset = nullptr;
    if (!pset) return RTNORM;
    *pset = nullptr;
    if (gPickFirst.empty()) return RTNORM;
    ads_name ss;
    if (makeSet(gPickFirst, ss) != RTNORM) return RTERROR;
    *pset = acutNewRb(RTPICKS);
    ads_name_set(ss, (*pset)->resval.rlname);
    return RTNORM;
}

int acedSSSetFirst(const ads_name pset, const ads_name) {
    gPickFirst.clear();
    if (pset) {
        SelSet* s = setOf(pset);
        if (!s) return RTERROR;
        gPickFirst = s->ids;
    }
    return RTNORM;
}
