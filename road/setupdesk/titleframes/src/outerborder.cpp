// Dragging the outline of a title frame's outer border and drawing the
// border where its lower-left corner is picked.
#include "setupdesk/titleframes/outerborder.h"
#include "setupdesk/titleframes/hztk.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"

#include <memory>

namespace setupdesk {

namespace {
// The point the last sample of any outline drag acquired.
AcGePoint3d g_lastSample(0, 0, 0);
// Colour index for the DragAndDraw without a style, which asks for the border to be drawn in any
// case.
constexpr int kFixedColour = 3;
} // namespace

COuterBorderEnt::COuterBorderEnt() : m_vertices(0, 8) {}

COuterBorderEnt::COuterBorderEnt(const AcGePoint2dArray& vertices) : m_vertices(vertices) {
    m_vertices.setGrowLength(8);
}

COuterBorderEnt::~COuterBorderEnt() = default;

// The outline is a temporary polyline built for each redraw from the corners that update moves;
// nothing enters the drawing here.
bool COuterBorderEnt::worldDraw(AcGiWorldDraw* mode) {
    AcDbPolyline outline(static_cast<unsigned int>(m_vertices.length()));
    for (int i = 0; i < m_vertices.length(); ++i)
        outline.addVertexAt(static_cast<unsigned int>(i), m_vertices[i]);
    outline.setClosed(true);
    outline.worldDraw(mode);
    return true;
}

COuterBorderJig::COuterBorderJig() : m_base(0, 8) {}

// Corners are kept as offsets from the first one, which lands on the picked point and so has to be
// the lower left: (100,50) and (520,50) become (0,0) and (420,0). An empty list leaves the base
// empty.
COuterBorderJig::COuterBorderJig(const AcGePoint2dArray& corners) : m_base(0, 8) {
    for (int i = 0; i < corners.length(); ++i)
        m_base.append(AcGePoint2d(corners[i].x - corners[0].x, corners[i].y - corners[0].y));
    if (corners.length() > 0) m_current.set(corners[0].x, corners[0].y, 0);
}

COuterBorderJig::~COuterBorderJig() {
    // The jig owns the outline, which is never added to a database.
    delete m_entity;
}

bool COuterBorderJig::SetLayer(const CString& layer) {
    m_layer = layer;
    return true;
}

AcEdJig::DragStatus COuterBorderJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNoZeroResponseAccepted |
                                                        kNoNegativeResponseAccepted));
    const DragStatus status = acquirePoint(m_current);
    // A cursor that has not moved reports kNoChange, which spares a redraw. Other states such as
    // kCancel pass through, or the drag could not end on them.
    if (!m_current.isEqualTo(g_lastSample)) {
        g_lastSample = m_current;
        return status;
    }
    return status == kNormal ? kNoChange : status;
}

bool COuterBorderJig::update() {
    if (m_entity == nullptr) return true;
    AcGePoint2dArray& vertices = m_entity->Vertices();
    // Positions are worked out from the base offsets each time, so rounding errors do not add up
    // over the samples.
    for (int i = 0; i < vertices.length() && i < m_base.length(); ++i)
        vertices[i].set(m_base[i].x + m_current.x, m_base[i].y + m_current.y);
    return true;
}

AcDbEntity* COuterBorderJig::entity() const {
    return m_entity;
}

bool COuterBorderJig::DragAndDraw(AcGePoint2d& picked, double borderWidth, const stuTkSet& style) {
    return Drag(picked, style.drawOutBorder, style.outerColor, borderWidth);
}

bool COuterBorderJig::DragAndDraw(AcGePoint2d& picked, double borderWidth) {
    return Drag(picked, true, kFixedColour, borderWidth);
}

// Returns false, with picked unchanged, on any status but kNormal or when the border cannot be
// added. With draw false only the point is taken and m_borderId stays null.
bool COuterBorderJig::Drag(AcGePoint2d& picked, bool draw, int colour, double borderWidth) {
    m_borderId.setNull();
    // Releases the outline of an earlier drag, which is still held unless that drag was cancelled.
    delete m_entity;
    m_entity = new COuterBorderEnt(m_base);
    setDispPrompt(L"\n 请点取图框的左下角点: ");
    const DragStatus status = drag();
    if (status == kCancel) {
        delete m_entity;
        m_entity = nullptr;
        return false;
    }
    if (status != kNormal) return false;
    if (draw) {
        // The layer has to exist before setLayer can name it; with no layer name the border keeps
        // its default layer.
        if (!m_layer.IsEmpty()) KV::CreateLayer(m_layer, L"CONTINUOUS", -1, false);
        const AcGePoint2dArray& corners = m_entity->Vertices();
        auto* border = new AcDbPolyline(static_cast<unsigned int>(corners.length()));
        for (int i = 0; i < corners.length(); ++i)
            border->addVertexAt(static_cast<unsigned int>(i), corners[i]);
        border->setConstantWidth(borderWidth);
        border->setColorIndex(static_cast<Adesk::UInt16>(colour));
        if (!m_layer.IsEmpty()) border->setLayer(m_layer);
        border->setClosed(true);
        // A border that cannot be added is deleted by the append: the
        // placement then failed, not drawn.
        if (KV::addToCurrentSpace(border) != Acad::eOk) {
            delete border;
            return false;
        }
        m_borderId = border->objectId();
        border->close();
    }
    picked.set(m_current.x, m_current.y);
    return true;
}

} // namespace setupdesk
