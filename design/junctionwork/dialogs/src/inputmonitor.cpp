/*
 * Adds a line to the cursor's tooltip: the junction name over a closed boundary, the elevation
 * over a corner mark. An installing constructor registers the monitor with the document's input
 * point manager and in a map by document; InstalledInputPoint looks it up there, and the
 * destructor undoes both. The map holds plain pointers and owns nothing.
 */
#include "junctionwork/dialogs/inputmonitor.h"

#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"

#include "ed/acdocman.h"
#include "db/dbents.h"

#include <cwchar>
#include <map>
#include <memory>

namespace junctionwork {
namespace {

// The tooltip text, kept by the module past the call.
constexpr size_t kTipSize = 136;
wchar_t g_tip[kTipSize] = {};

std::map<AcApDocument*, KVCrosswayInputPoint*>& Installed() {
    static std::map<AcApDocument*, KVCrosswayInputPoint*> installed;
    return installed;
}

bool OnLayer(const AcDbEntity* entity, const wchar_t* layer) {
    const AcString own = entity->layer();
    return wcscasecmp(own.kwszPtr(), layer) == 0;
}

// A drawing may close before the module unloads: its manager went with it.
bool IsOpen(AcApDocument* document) {
    std::unique_ptr<AcApDocumentIterator> docs(acDocManager->newAcApDocumentIterator());
    for (; docs && !docs->done(); docs->step())
        if (docs->document() == document) return true;
    return false;
}

} // namespace

KVCrosswayInputPoint::KVCrosswayInputPoint(bool install, AcApDocument* document) {
    if (!install || document == nullptr) return;
    m_document = document;
    document->inputPointManager()->addPointMonitor(this);
    Installed()[document] = this;
}

KVCrosswayInputPoint::~KVCrosswayInputPoint() {
    if (m_document == nullptr) return;
    // Only the monitor entered for its document takes itself off; the entry must still be there
    // when this runs.
    auto found = Installed().find(m_document);
    if (found == Installed().end() || found->second != this) return;
    if (IsOpen(m_document)) m_document->inputPointManager()->removePointMonitor(this);
    Installed().erase(found);
}

KVCrosswayInputPoint* InstalledInputPoint(AcApDocument* document) {
    auto found = Installed().find(document);
    return found != Installed().end() ? found->second : nullptr;
}

// Looks at the first picked entity only and returns eOk on each path, leaving the output untouched
// when there is nothing to show.
Acad::ErrorStatus KVCrosswayInputPoint::monitorInputPoint(const AcEdInputPoint& input,
                                                          AcEdInputPointMonitorResult& output) {
    const AcArray<AcDbObjectId>& picked = input.pickedEntities();
    if (picked.length() == 0) return Acad::eOk;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, picked[0], AcDb::kForRead) != Acad::eOk || entity == nullptr) return Acad::eOk;
    bool add = false;
    // A circle is a closed curve too, so it is the layer that sends a corner mark on to the next
    // branch.
    if (auto* curve = AcDbCurve::cast(entity); curve != nullptr && curve->isClosed() && OnLayer(entity, kBoundaryLayer)) {
        CCrosswayAttribute attribute;
        // The result is not consulted: a closed boundary without a record still gets a tip, made
        // of an empty name.
        attribute.ReadXdata(entity);
        std::swprintf(g_tip, kTipSize, L"%ls", static_cast<const wchar_t*>(attribute.m_strName));
        add = true;
    } else if (AcDbCircle::cast(entity) != nullptr && OnLayer(entity, kCornerPointLayer)) {
        double elevation = 0.0;
        if (HasCornerMarkElevation(entity, elevation)) {
            // %f writes six decimals, so 12.5 reads 12.500000.
            std::swprintf(g_tip, kTipSize, L"角点标高:%f", elevation);
            add = true;
        }
    }
    // No return lies between the open and this close, so the entity is not left open.
    entity->close();
    if (add) {
        g_tip[kTipSize - 1] = 0;
        output.setAdditionalTooltipString(g_tip);
        output.setAppendToTooltipStr(true);
    }
    return Acad::eOk;
}

bool KVCrosswayInputPoint::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&, Adesk::GsMarker) {
    return false;
}

} // namespace junctionwork
