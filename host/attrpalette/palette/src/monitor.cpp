// The input point monitor of a document: highlights the entity under the
// cursor and hands it to the palette when it changes.
#include "attrpalette/palette/propertydlg.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"

namespace {

AcDbObjectId g_lastHovered;

} // namespace

AcDbObjectId OZMLastHoveredEntity() {
    return g_lastHovered;
}

AsdkDynViewInputPoint::AsdkDynViewInputPoint(AcApDocument* document) : m_document(document) {
    if (m_document != nullptr) m_document->inputPointManager()->addPointMonitor(this);
}

// The drawing's entities are forgotten with its monitor: the drawing is
// closing (or the module going), and an id into a closed drawing must not
// be opened again.
AsdkDynViewInputPoint::~AsdkDynViewInputPoint() {
    if (m_document == nullptr) return;
    m_document->inputPointManager()->removePointMonitor(this);
    AcDbDatabase* db = m_document->database();
    if (!g_lastHovered.isNull() && g_lastHovered.database() == db) g_lastHovered.setNull();
    COZMPropertyDlg* palette = OZMPropertyDlg();
    if (palette != nullptr && !palette->m_idCurrent.isNull() && palette->m_idCurrent.database() == db)
        palette->m_idCurrent.setNull();
}

bool AsdkDynViewInputPoint::excludeFromOsnapCalculation(const AcArray<AcDbObjectId>&, Adesk::GsMarker) {
    return false;
}

Acad::ErrorStatus AsdkDynViewInputPoint::monitorInputPoint(const AcEdInputPoint& input,
                                                           AcEdInputPointMonitorResult&) {
    if (!OZMIsAttrShow()) return Acad::eOk;
    AcDbObjectId hovered;
    if (input.pointComputed() && input.pickedEntities().length() > 0) {
        AcDbEntityPointer first(input.pickedEntities()[0], AcDb::kForRead);
        if (first.openStatus() == Acad::eOk) hovered = input.pickedEntities()[0];
    }
    if (hovered == g_lastHovered) return Acad::eOk;
    if (!g_lastHovered.isNull()) {
        AcDbEntityPointer last(g_lastHovered, AcDb::kForRead);
        if (last.openStatus() == Acad::eOk) last->unhighlight(nullptr, false);
        g_lastHovered.setNull();
    }
    {
        AcDbEntityPointer entity(hovered, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) return Acad::eOk;
        entity->highlight(nullptr, false);
    }
    g_lastHovered = hovered;
    if (COZMPropertyDlg* palette = OZMPropertyDlg()) palette->ShowEntity(hovered);
    return Acad::eOk;
}
