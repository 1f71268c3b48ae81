/*
 * Keeps the input point monitors and input context reactors of a document and turns a cursor point
 * into tooltip text. NotifyInputPoint finds the current document's manager, picks the entity under
 * the point and passes both on in an AcEdInputPoint. AcEdInputPointManager::monitor then asks the
 * monitors in turn and joins their texts. The result stays in gLastTooltip, where LastTooltip
 * reads it until the next notification. A manager exists once AcApDocument::inputPointManager has
 * been asked for it.
 */
#include "docstate.h"
#include "base/guard.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedinpt.h"
#include "ed/aceditor.h"
#include "edimpl.h"
#include "editkit.h"

#include "db/dbmain.h"

#include <algorithm>

ACRX_NO_CONS_DEFINE_MEMBERS(AcEdInputPointMonitor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcEditorReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcApDocManagerReactor, AcRxObject)

namespace {
// The editor's reactor and monitor classes join the class dictionary when
// the editor loads, so modules can derive registered classes from them.
struct RegisterAtLoad {
    RegisterAtLoad() {
        acdbRegisterClasses();
        AcEditorReactor::rxInit();
        AcApDocManagerReactor::rxInit();
        AcEdInputPointMonitor::rxInit();
    }
} gRegisterAtLoad;
} // namespace

AcEdInputPoint::AcEdInputPoint(AcApDocument* doc, const AcGePoint3d& last, const AcGePoint3d& raw,
                               const AcArray<AcDbObjectId>& picked)
    : mDocument(doc), mLast(last), mRaw(raw), mPicked(picked) {}

bool AcEdInputPointMonitor::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&, Adesk::GsMarker) {
    return false;
}

AcEdInputContextReactor::~AcEdInputContextReactor() = default;

namespace {
// Refusing nulls and duplicates here lets monitor() call through the pointers unchecked and lets
// removeOnce stop at one match. The list holds plain pointers and owns nothing, so whoever adds an
// object must remove it before destroying it.
template <class T> Acad::ErrorStatus addOnce(std::vector<T*>& list, T* item) {
    if (!item) return Acad::eNullObjectPointer;
    if (std::find(list.begin(), list.end(), item) != list.end()) return Acad::eDuplicateKey;
    list.push_back(item);
    return Acad::eOk;
}
template <class T> Acad::ErrorStatus removeOnce(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return Acad::eKeyNotFound;
    list.erase(it);
    return Acad::eOk;
}
std::wstring gLastTooltip;
} // namespace

Acad::ErrorStatus AcEdInputPointManager::addPointMonitor(AcEdInputPointMonitor* monitor) {
    return addOnce(mMonitors, monitor);
}
Acad::ErrorStatus AcEdInputPointManager::removePointMonitor(AcEdInputPointMonitor* monitor) {
    return removeOnce(mMonitors, monitor);
}
Acad::ErrorStatus AcEdInputPointManager::addInputContextReactor(AcEdInputContextReactor* reactor) {
    return addOnce(mReactors, reactor);
}
Acad::ErrorStatus AcEdInputPointManager::removeInputContextReactor(AcEdInputContextReactor* reactor) {
    return removeOnce(mReactors, reactor);
}
Acad::ErrorStatus AcEdInputPointManager::addSSgetFilterInputContextReactor(AcEdSSGetFilter* filter) {
    return addInputContextReactor(filter);
}
Acad::ErrorStatus AcEdInputPointManager::removeSSgetFilterInputContextReactor(AcEdSSGetFilter* filter) {
    return removeInputContextReactor(filter);
}

std::wstring AcEdInputPointManager::monitor(const AcEdInputPoint& input) {
    std::wstring tip;
    // A monitor may remove itself while it is told: walk a copy.
    std::vector<AcEdInputPointMonitor*> now = mMonitors;
    for (AcEdInputPointMonitor* m : now) {
        // The copy may still name a monitor that another one removed, and perhaps destroyed,
        // earlier in this pass. The live list is asked first so that such a pointer is not called.
        if (std::find(mMonitors.begin(), mMonitors.end(), m) == mMonitors.end()) continue;
        AcEdInputPointMonitorResult out;
        Acad::ErrorStatus es = Acad::eOk;
        if (!platform::GuardedCall(L"input point monitor", [&] { es = m->monitorInputPoint(input, out); }))
            continue;
        if (es != Acad::eOk) continue;
        // Answers "A" and "B" from two monitors join as "A", a line break and "B"; a monitor with
        // an empty text adds no blank line.
        if (out.appendToTooltipStr() && *out.additionalTooltipString()) {
            if (!tip.empty()) tip += L"\n";
            tip += out.additionalTooltipString();
        }
    }
    return tip;
}

AcEdInputPointManager* AcApDocument::inputPointManager() const {
    if (!mState) return nullptr;
    // Created on first request and kept in the document's state, so later calls give the same
    // manager.
    if (!mState->inputPoints) mState->inputPoints = std::make_shared<AcEdInputPointManager>();
    return mState->inputPoints.get();
}

namespace ed::detail {

void NotifyInputPoint(const double pt[3]) {
    // Cleared ahead of the early returns, so that a point no monitor hears leaves no text from the
    // point before.
    gLastTooltip.clear();
    DocState* s = CurrentState();
    if (!s || !s->inputPoints || s->inputPoints->monitors().empty()) return;
    AcArray<AcDbObjectId> picked;
    ads_name en;
    AcDbObjectId id;
    // With nothing under the point, picked stays empty and the monitors are told all the same.
    if (PickEntityAt(pt, en) && acdbGetObjectId(id, en) == Acad::eOk) picked.append(id);
    double last[3];
    GetVarPoint(L"LASTPOINT", last);
    AcEdInputPoint input(s->doc.get(), ToPoint(last), ToPoint(pt), picked);
    gLastTooltip = s->inputPoints->monitor(input);
}

std::wstring LastTooltip() {
    return gLastTooltip;
}

} // namespace ed::detail
