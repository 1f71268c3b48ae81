// Dragging the outline of a sheet into place and drawing its outer border.
#include "drafting/outerborder.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "drafting/tksetting.h"

#include "db/dbents.h"
#include "ed/aced.h"

#include <memory>

COuterBorderEnt::COuterBorderEnt(const AcGePoint2dArray& points) : m_points(points) {}

COuterBorderEnt::~COuterBorderEnt() = default;

// Drawing is left to a temporary closed polyline built from the current points, so a change made
// by update shows at the next draw.
bool COuterBorderEnt::worldDraw(AcGiWorldDraw* mode) {
    AcDbPolyline outline(static_cast<unsigned int>(m_points.length()));
    for (int i = 0; i < m_points.length(); ++i)
        outline.addVertexAt(static_cast<unsigned int>(i), m_points[i]);
    outline.setClosed(true);
    outline.worldDraw(mode);
    return true;
}

namespace {
// The point the last sampler of any outline jig acquired.
AcGePoint3d g_lastSample(0, 0, 0);
} // namespace

// Corners are kept relative to the first one: (10,20) and (430,20) become (0,0) and (420,0). The
// drag point therefore carries the first corner, which the prompt calls the lower left.
COuterBorderJig::COuterBorderJig(const AcGePoint2dArray& corners) : m_offsets(0, 8) {
    for (int i = 0; i < corners.length(); ++i)
        m_offsets.append(AcGePoint2d(corners[i].x - corners[0].x, corners[i].y - corners[0].y));
    if (m_offsets.length() > 0) m_dragPoint.set(m_offsets[0].x, m_offsets[0].y, 0);
}

COuterBorderJig::~COuterBorderJig() {
    delete m_entity;
}

bool COuterBorderJig::SetLayerName(const CString& layer) {
    m_layerName = layer;
    return true;
}

AcEdJig::DragStatus COuterBorderJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kNoZeroResponseAccepted |
                                                        kNoNegativeResponseAccepted | kAccept3dCoordinates));
    DragStatus status = acquirePoint(m_dragPoint);
    // The last sample is shared by all jigs of this kind and outlives each drag. When the point
    // has not moved, kNormal becomes kNoChange, while a cancel is passed on as it is.
    if (m_dragPoint.isEqualTo(g_lastSample)) return status != kNormal ? status : kNoChange;
    g_lastSample = m_dragPoint;
    return status;
}

// Each corner is computed from its fixed offset and not from its previous position, so repeated
// moves add up no rounding error.
bool COuterBorderJig::update() {
    if (m_entity == nullptr) return false;
    AcGePoint2dArray& points = m_entity->points();
    for (int i = 0; i < points.length() && i < m_offsets.length(); ++i)
        points[i].set(m_offsets[i].x + m_dragPoint.x, m_offsets[i].y + m_dragPoint.y);
    return true;
}

AcDbEntity* COuterBorderJig::entity() const {
    return m_entity;
}

// True means a corner was picked, even if no border was drawn or adding it failed; m_borderId is
// then null. The entity survives any ending but a cancel and is freed by the next call or the
// destructor.
bool COuterBorderJig::PickCorner(AcGePoint2d& picked, double width, const stuTkSet& settings) {
    m_borderId.setNull();
    delete m_entity;
    m_entity = new COuterBorderEnt(m_offsets);
    setDispPrompt(L"\n 请点取图框的左下角点: ");
    DragStatus status = drag();
    if (status == kCancel) {
        delete m_entity;
        m_entity = nullptr;
        return false;
    }
    if (status != kNormal) return false;
    if (settings.drawOuterBorder) {
        // The layer has to exist before setLayer can put the border on it.
        KV::CreateLayer(m_layerName, L"CONTINUOUS", -1, false);
        const AcGePoint2dArray& corners = m_entity->points();
        auto border = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(corners.length()));
        for (int i = 0; i < corners.length(); ++i)
            border->addVertexAt(static_cast<unsigned int>(i), corners[i]);
        border->setConstantWidth(width);
        border->setColorIndex(static_cast<Adesk::UInt16>(settings.outerBorderColour));
        if (!m_layerName.IsEmpty()) border->setLayer(m_layerName);
        border->setClosed(true);
        AcDbPolyline* raw = border.release();
        // Once added, the polyline belongs to the database and may only be closed. If adding fails
        // it is still ours and has to be deleted.
        if (KV::addToCurrentSpace(raw) == Acad::eOk) {
            m_borderId = raw->objectId();
            raw->close();
        } else {
            delete raw;
        }
    }
    picked.set(m_dragPoint.x, m_dragPoint.y);
    return true;
}
