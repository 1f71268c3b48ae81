#include "roadcore/frame/blinker.h"

#include "doclock.h"

#include "db/dbents.h"
#include "db/dbid.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "db/rxevent.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/point2d.h"
#include "mfc/cstring.h"
#include "win/window.h"

#include <cmath>
#include <map>
#include <vector>

using roadframe::DocWriteLock;

namespace {

constexpr DWORD kDefaultDuration = 3000;
constexpr int kDrawn = 1;
constexpr int kUndrawn = 2;
constexpr int kUnhighlight = 4;
constexpr int kDefaultPeriod = 600; // ms, for a rate that gives 50 ms or less
constexpr double kMinFrequency = 0.1;
constexpr double kMaxFrequency = 10.0;
// The closing vertex is added only for a gap beyond this.
constexpr double kCloseGap = 0.01;

enum Kind { kReference = 0, kPolyline = 1, kOther = 2 };

struct TwinkleRecord {
    ads_name name = {0, 0};
    AcDbDatabase* db = nullptr; // the entity's drawing when it resolved at the start
    int phase = kDrawn;
    DWORD duration = kDefaultDuration;
    DWORD start = 0;
    int colour = -1;
    int savedColour = -1;
    CString linetype;
    CString savedLinetype;
    double width = 0;
    double savedWidth = -1.0;
    int kind = kOther;
};

int g_nextId = 1;
std::map<int, TwinkleRecord> g_records;
std::map<int, std::vector<int>> g_groups;
std::map<int, AcDbObjectId> g_plines;
std::map<AcDbObjectId, int> g_counts;
bool g_timerRunning = false;
UINT_PTR g_timer = 0;
double g_frequency = 3.0;
int g_displayPhase = kDrawn;

// The time of the host's timer clock, on which the timer's messages are
// stamped.
DWORD Now() {
    return static_cast<DWORD>(platform::ClockNow());
}

bool Resolve(const ads_name name, AcDbObjectId& id) {
    return acdbGetObjectId(id, name) == Acad::eOk && !id.isNull();
}

int KindOf(const ads_name name) {
    resbuf* data = acdbEntGet(name);
    int kind = kOther;
    for (const resbuf* rb = data; rb; rb = rb->rbnext) {
        if (rb->restype != 0) continue;
        if (rb->resval.rstring) {
            const CString type(rb->resval.rstring);
            if (type.CompareNoCase(L"insert") == 0)
                kind = kReference;
            else if (type == L"LWPOLYLINE" || type == L"POLYLINE")
                kind = kPolyline;
        }
        break;
    }
    if (data) acutRelRb(data);
    return kind;
}

// Opens and closes the entity; true when it is there to be redrawn.
bool Touch(const ads_name name) {
    AcDbObjectId id;
    if (!Resolve(name, id)) return false;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
    return object->close() == Acad::eOk;
}

void Restore(const TwinkleRecord& record) {
    AcDbObjectId id;
    if (!Resolve(record.name, id)) return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
        if (record.savedColour >= 0)
            entity->setColorIndex(static_cast<Adesk::UInt16>(record.savedColour), true);
        if (!record.savedLinetype.IsEmpty()) entity->setLinetype(record.savedLinetype.GetString(), true);
        entity->close();
    }
    if (record.kind == kPolyline && record.savedWidth >= 0) {
        AcDbPolyline* polyline = nullptr;
        if (acdbOpenObject(polyline, id, AcDb::kForWrite) == Acad::eOk) {
            polyline->setConstantWidth(record.savedWidth);
            polyline->close();
        }
    }
}

void CountDown(const ads_name name, const TwinkleRecord& record) {
    AcDbObjectId id;
    if (!Resolve(name, id)) return;
    auto it = g_counts.find(id);
    if (it == g_counts.end()) return;
    if (--it->second <= 0) {
        g_counts.erase(it);
        Restore(record);
    }
}

// Drawn again when it was undrawn.
void ShowAgain(const TwinkleRecord& record) {
    if (record.phase == kUndrawn && Touch(record.name)) acedRedraw(record.name, kDrawn);
}

// Erases the temporary polyline; false when it does not open.
bool ErasePline(const AcDbObjectId& id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    const bool erased = entity->isErased() || entity->erase() == Acad::eOk;
    entity->close();
    return erased;
}

// Ends one record as a stop or an expiry does.
void EndRecord(int id) {
    auto it = g_records.find(id);
    if (it == g_records.end()) return;
    auto pline = g_plines.find(id);
    if (pline != g_plines.end()) {
        if (!ErasePline(pline->second)) return; // tried again later
        g_plines.erase(pline);
        g_records.erase(it);
        return;
    }
    CountDown(it->second.name, it->second);
    ShowAgain(it->second);
    g_records.erase(it);
}

void RedrawAll() {
    acedRedraw(nullptr, 0);
}

// Saving or destroying a drawing stops the blinking in it first.
class DrawingWatch : public AcRxEventReactor {
public:
    void beginSave(AcDbDatabase* db, const wchar_t*) override { roadframe::StopTwinkleIn(db); }
    void databaseToBeDestroyed(AcDbDatabase* db) override { roadframe::StopTwinkleIn(db); }
};
DrawingWatch g_watch;
bool g_watching = false;

void Watch() {
    if (g_watching) return;
    acrxEvent->addReactor(&g_watch);
    g_watching = true;
}

void KillTick() {
    if (g_timerRunning && KillTimer(nullptr, g_timer)) {
        g_timerRunning = false;
        g_timer = 0;
    }
}

void CALLBACK Tick(HWND window, UINT, UINT_PTR, DWORD time) {
    g_displayPhase = g_displayPhase == kDrawn ? kUndrawn : kDrawn;
    try {
        if (g_records.empty()) {
            KillTick();
            return;
        }
        DocWriteLock lock;
        std::vector<int> expired;
        for (auto& [id, record] : g_records) {
            if (record.duration != kTwinkleForever &&
                static_cast<DWORD>(time - record.start) >= record.duration)
                expired.push_back(id);
            if (record.phase == g_displayPhase) continue;
            if (!Touch(record.name)) continue;
            if (acedRedraw(record.name, g_displayPhase) == RTNORM) acedRedraw(record.name, kUnhighlight);
            record.phase = g_displayPhase;
        }
        for (auto it = expired.rbegin(); it != expired.rend(); ++it)
            EndRecord(*it);
        RedrawAll();
    } catch (...) {
        KVStopAllTwinkle(window);
        KillTick();
    }
}

void StartTimer() {
    if (g_timerRunning) return;
    int period = kDefaultPeriod;
    if (g_frequency > 0) period = static_cast<int>(1000 / g_frequency);
    if (period <= 50) period = kDefaultPeriod;
    g_timer = SetTimer(nullptr, 1, static_cast<UINT>(period / 2), Tick);
    g_timerRunning = g_timer != 0;
}

int StartOne(const ads_name name, int colour, const wchar_t* linetype, double width, DWORD duration) {
    TwinkleRecord record;
    ads_name_set(name, record.name);
    record.duration = duration == 0 ? kDefaultDuration : duration;
    record.start = Now();
    record.colour = colour;
    record.linetype = linetype ? linetype : L"";
    record.width = width;
    DocWriteLock lock;
    record.kind = KindOf(name);
    AcDbObjectId id;
    int count = 0;
    if (Resolve(name, id)) {
        record.db = id.database();
        count = ++g_counts[id];
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
            if (colour >= 0) {
                record.savedColour = entity->colorIndex();
                entity->setColorIndex(static_cast<Adesk::UInt16>(colour), true);
            }
            if (!record.linetype.IsEmpty()) {
                record.savedLinetype = entity->linetype().kwszPtr();
                entity->setLinetype(record.linetype.GetString(), true);
            }
            entity->close();
        }
        if (record.kind == kPolyline && width > 0) {
            AcDbPolyline* polyline = nullptr;
            if (acdbOpenObject(polyline, id, AcDb::kForWrite) == Acad::eOk) {
                double own = -1.0;
                if (polyline->getConstantWidth(own) != Acad::eOk) own = -1.0;
                record.savedWidth = own;
                polyline->setConstantWidth(width);
                polyline->close();
            }
        }
    }
    Watch();
    StartTimer();
    const int twinkle = g_nextId++;
    if (count > 1) {
        // It blinks already: what comes back is its look before the first
        // blink that changed each part. A part no earlier blink changed was
        // saved by this one, and every blink on the entity shares it, so the
        // one that ends last puts it back.
        const auto same = [&](const TwinkleRecord& earlier) {
            return earlier.name[0] == name[0] && earlier.name[1] == name[1];
        };
        for (const auto& [other, earlier] : g_records) {
            if (!same(earlier)) continue;
            if (earlier.savedColour >= 0) record.savedColour = earlier.savedColour;
            if (!earlier.savedLinetype.IsEmpty()) record.savedLinetype = earlier.savedLinetype;
            if (earlier.savedWidth >= 0) record.savedWidth = earlier.savedWidth;
            break;
        }
        for (auto& [other, earlier] : g_records) {
            if (!same(earlier)) continue;
            earlier.savedColour = record.savedColour;
            earlier.savedLinetype = record.savedLinetype;
            earlier.savedWidth = record.savedWidth;
        }
    }
    g_records[twinkle] = record;
    return twinkle;
}

} // namespace

int KVTwinkle(const ads_name name, int isSelectionSet, int colour, const wchar_t* linetype, double width,
              DWORD duration) {
    if (!isSelectionSet) return StartOne(name, colour, linetype, width, duration);
    std::int32_t length = -1;
    if (acedSSLength(name, &length) != RTNORM) length = -1;
    if (length < 0) return -1;
    const int group = g_nextId++;
    std::vector<int> members;
    for (std::int32_t i = length - 1; i >= 0; --i) {
        ads_name member;
        if (acedSSName(name, i, member) != RTNORM) continue;
        const int id = StartOne(member, colour, linetype, width, duration);
        if (id > 0) members.push_back(id);
    }
    if (members.empty()) return 0;
    g_groups[group] = std::move(members);
    return group;
}

int KVTwinkle(const ads_name name, int isSelectionSet, DWORD duration) {
    return KVTwinkle(name, isSelectionSet, -1, nullptr, 0, duration);
}

int KVTwinkle(const AcGePoint3dArray& points, int colour, const wchar_t* linetype, double width,
              DWORD duration) {
    try {
        DocWriteLock lock;
        if (width < 0) width = 0;
        if (colour < 0) colour = 0;
        colour %= 257;
        AcDbObjectId id;
        if (!CreatePline(points, id, 1, linetype, 1.0, width, static_cast<short>(colour))) return 0;
        ads_name name;
        if (acdbGetAdsName(name, id) != Acad::eOk) return 0;
        const int twinkle = KVTwinkle(name, 0, duration);
        g_plines[twinkle] = id;
        return twinkle;
    } catch (...) {
        return -1;
    }
}

int KVTwinkle(const AcGePoint3dArray& points, DWORD duration) {
    return KVTwinkle(points, -1, nullptr, 0, duration);
}

int KVStopTwinkle(int id, HWND window) {
    auto group = g_groups.find(id);
    if (group != g_groups.end()) {
        std::vector<int>& members = group->second;
        for (auto it = members.rbegin(); it != members.rend(); ++it)
            KVStopTwinkle(*it, nullptr);
        if (window) return 0;
        g_groups.erase(group);
        return 1;
    }
    auto it = g_records.find(id);
    if (it == g_records.end()) return 1;
    try {
        DocWriteLock lock;
        TwinkleRecord& record = it->second;
        if (record.phase == kUndrawn) {
            if (!Touch(record.name)) return 0;
            acedRedraw(record.name, kDrawn);
            record.phase = kDrawn;
        }
        auto pline = g_plines.find(id);
        if (pline != g_plines.end()) {
            if (ErasePline(pline->second)) {
                g_plines.erase(pline);
                g_records.erase(it);
            }
        } else {
            CountDown(record.name, record);
            g_records.erase(it);
        }
        RedrawAll();
    } catch (...) {
    }
    return 1;
}

void KVStopAllTwinkle(HWND) {
    g_groups.clear();
    try {
        DocWriteLock lock;
        for (const auto& [id, record] : g_records) {
            Restore(record);
            ShowAgain(record);
        }
        g_records.clear();
        for (const auto& [id, pline] : g_plines)
            ErasePline(pline);
    } catch (...) {
    }
    g_records.clear();
    g_counts.clear();
    g_plines.clear();
}

int KVHasTwinkle(int id) {
    return g_records.count(id) || g_groups.count(id) ? 1 : 0;
}

double KVGetTwinkleFreQuency() {
    return g_frequency;
}

int KVSetTwinkleFreQuency(double frequency) {
    // A value that is no number fails both comparisons.
    if (!(frequency >= kMinFrequency && frequency <= kMaxFrequency)) return 0;
    g_frequency = frequency;
    return 1;
}

int CreatePline(AcGePoint3dArray points, AcDbObjectId& id, int close, const wchar_t* linetype,
                double linetypeScale, double width, short colour) {
    // The closing test needs a first and a last point.
    if (points.length() < 2) return 0;
    try {
        auto* polyline = new AcDbPolyline;
        unsigned int index = 0;
        for (const AcGePoint3d& p : points)
            polyline->addVertexAt(index++, AcGePoint2d(p.x, p.y), 0, width, width);
        if (close && points.first().distanceTo(points.last()) > kCloseGap)
            polyline->addVertexAt(index++, AcGePoint2d(points.first().x, points.first().y), 0, width, width);
        if (linetype && *linetype) {
            if (polyline->setLinetype(linetype, true) == Acad::eKeyNotFound) {
                acedCommand(RTSTR, L"Linetype", RTSTR, L"L", RTSTR, linetype, RTSTR, L"", RTSTR, L"", RTNONE);
                polyline->setLinetype(linetype, true);
            }
        }
        polyline->setLinetypeScale(linetypeScale, true);
        polyline->setColorIndex(static_cast<Adesk::UInt16>(colour), true);
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTable* table = nullptr;
        if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
            delete polyline;
            acutPrintf(L"\n取块表记录错误！");
            return 0;
        }
        AcDbBlockTableRecord* model = nullptr;
        const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite);
        table->close();
        if (es != Acad::eOk) {
            delete polyline;
            acutPrintf(L"\n取模型空间记录错误！");
            return 0;
        }
        if (model->appendAcDbEntity(id, polyline) != Acad::eOk) {
            model->close();
            delete polyline;
            acutPrintf(L"\n添加实体错误！");
            return 0;
        }
        model->close();
        polyline->close();
        return 1;
    } catch (...) {
        return 0;
    }
}

namespace roadframe {

void StopTwinkleIn(AcDbDatabase* db) {
    if (!db) return;
    std::vector<int> ids;
    for (const auto& [id, record] : g_records)
        if (record.db == db) ids.push_back(id);
    if (ids.empty()) return;
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        auto found = g_records.find(*it);
        if (found == g_records.end()) continue;
        TwinkleRecord record = found->second;
        auto pline = g_plines.find(*it);
        if (pline != g_plines.end()) {
            ErasePline(pline->second);
            g_plines.erase(pline);
        } else {
            CountDown(record.name, record);
            ShowAgain(record);
        }
        g_records.erase(found);
    }
    // Groups keep the members that still blink.
    for (auto group = g_groups.begin(); group != g_groups.end();) {
        std::vector<int>& members = group->second;
        std::erase_if(members, [](int id) { return g_records.count(id) == 0; });
        group = members.empty() ? g_groups.erase(group) : std::next(group);
    }
}

void EndTwinkle() {
    KVStopAllTwinkle(nullptr);
    KillTick();
    if (g_timerRunning) KillTimer(nullptr, g_timer);
    g_timerRunning = false;
    g_timer = 0;
    g_displayPhase = kDrawn;
    if (g_watching) acrxEvent->removeReactor(&g_watch);
    g_watching = false;
}

} // namespace roadframe
