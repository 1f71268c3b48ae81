// The entity blinker: one module-wide list, one host timer.
#include "editorkit/blinker.h"

#include "db/dbmain.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "win/window.h"

#include <algorithm>

namespace Tarvel {

namespace {

// Makes entities blink by redrawing them in alternating modes from a timer callback. Each blinker
// keeps its own ids, while the shared list has one entry per entity with a count of the blinkers
// that hold it. Add starts the timer with the first entry; Release drops an entry with its last
// holder, and the timer is stopped once the list is empty. StopAll cuts across this and empties
// the list and every live blinker at once.
struct Shared {
    AcDbObjectId id;
    // Comes from the blinker that added the entity first; later holders keep their value only in
    // their own list.
    std::intptr_t value = 0;
    int holders = 0; // blinkers that hold the entity
};

std::vector<Shared>& SharedList() {
    static std::vector<Shared> list;
    return list;
}

// The blinkers that exist, so that StopAll empties them too.
std::vector<CEntityBlinker*>& Live() {
    static std::vector<CEntityBlinker*> live;
    return live;
}

UINT_PTR gTimer = 0;
int gRedrawMode = 1; // alternates for the whole process

std::vector<Shared>::iterator FindShared(const AcDbObjectId& id) {
    auto& list = SharedList();
    return std::find_if(list.begin(), list.end(), [&](const Shared& s) { return s.id == id; });
}

bool EntityName(const AcDbObjectId& id, ads_name& name) {
    return !id.isNull() && acdbGetAdsName(name, id) == Acad::eOk;
}

void RedrawNormally(const AcDbObjectId& id) {
    ads_name name;
    // Mode 1 draws the entity, which matters because it may have been blanked by the last tick.
    if (EntityName(id, name)) acedRedraw(name, 1);
}

void CALLBACK Blink(HWND, UINT, UINT_PTR, DWORD) {
    for (const Shared& s : SharedList()) {
        ads_name name;
        // An entity without a name is passed over for this tick but stays in the list.
        if (EntityName(s.id, name)) acedRedraw(name, gRedrawMode);
    }
    // Swaps draw and blank: 1 % 2 + 1 = 2, and 2 % 2 + 1 = 1. All entities share the phase.
    gRedrawMode = gRedrawMode % 2 + 1;
    acedUpdateDisplay();
}

void StartTimer() {
    if (gTimer) return;
    // If the host window gives no timer, gTimer stays 0 and the next new entry tries again.
    gTimer = SetTimer(adsw_acadMainWnd(), CEntityBlinker::kTimerId, CEntityBlinker::kPeriodMs, Blink);
}

void StopTimerWhenIdle() {
    if (!SharedList().empty() || !gTimer) return;
    // A timer tied to a window is identified by the window and its own id, so kTimerId is passed
    // here and not gTimer.
    KillTimer(adsw_acadMainWnd(), CEntityBlinker::kTimerId);
    gTimer = 0;
}

// One holder less; the entity leaves the list (drawn normally) with the last.
void Release(const AcDbObjectId& id) {
    auto it = FindShared(id);
    if (it == SharedList().end()) return;
    // With two holders the count drops to 1 and the entity blinks on; from 1 it drops to 0 and the
    // entry goes.
    if (--it->holders > 0) return;
    // The id must not refer into this list, as it is used again after the erase.
    SharedList().erase(it);
    RedrawNormally(id);
}

} // namespace

bool CEntityBlinker::Add(const AcDbObjectId& id, std::intptr_t value) {
    if (id.isNull() || id.isErased()) return false;
    // Already held counts as success, but the new value is ignored and the holder count stays the
    // same.
    if (Holds(id)) return true;
    m_ids.push_back(id);
    m_values.push_back(value);
    auto it = FindShared(id);
    if (it != SharedList().end()) {
        // The list was not empty, so the timer needs no start here.
        ++it->holders;
        return true;
    }
    SharedList().push_back(Shared{id, value, 1});
    StartTimer();
    return true;
}

bool CEntityBlinker::Remove(const AcDbObjectId& id) {
    ads_name name;
    if (!EntityName(id, name)) return false;
    auto own = std::find(m_ids.begin(), m_ids.end(), id);
    if (own != m_ids.end()) {
        // m_values runs parallel to m_ids. Its entry goes first, because erasing from m_ids
        // invalidates the iterator that gives the position.
        m_values.erase(m_values.begin() + (own - m_ids.begin()));
        m_ids.erase(own);
        Release(id);
    }
    acedUpdateDisplay();
    StopTimerWhenIdle();
    return true;
}

bool CEntityBlinker::Holds(const AcDbObjectId& id) const {
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

CEntityBlinker::CEntityBlinker() {
    Live().push_back(this);
}

CEntityBlinker::~CEntityBlinker() {
    // Taken off the live list first, so that StopAll can never reach a destroyed blinker.
    std::erase(Live(), this);
    if (m_ids.empty()) return;
    for (const AcDbObjectId& id : m_ids)
        Release(id);
    acedUpdateDisplay();
    StopTimerWhenIdle();
}

bool CEntityBlinker::IsBlinking(const AcDbObjectId& id) {
    return FindShared(id) != SharedList().end();
}

bool CEntityBlinker::IsTimerRunning() {
    return gTimer != 0;
}

int CEntityBlinker::NextRedrawMode() {
    return gRedrawMode;
}

void CEntityBlinker::StopAll() {
    std::vector<Shared> list;
    // The shared list is empty from here on, which lets StopTimerWhenIdle stop the timer, while
    // the local copy still knows what to redraw.
    list.swap(SharedList());
    for (CEntityBlinker* blinker : Live()) {
        // Without this, a blinker would still claim to hold its entities, and Add would return
        // early without making them blink again.
        blinker->m_ids.clear();
        blinker->m_values.clear();
    }
    for (const Shared& s : list)
        RedrawNormally(s.id);
    if (!list.empty()) acedUpdateDisplay();
    StopTimerWhenIdle();
}

} // namespace Tarvel
