/*
 * Previews the stair while the user drags the end point and keeps the last stair built for the
 * caller. During drag the editor calls sampler for the cursor position and update to rebuild the
 * stair through the dialog's static geometry functions; doIt must run before the results are read.
 */
#include "sectionwork/benching/wtjjig.h"

#include "db/dbents.h"

#include <cmath>

namespace {

// Samples whose x moved less than this are no change.
constexpr double kWtjSampleTol = 1e-6;

} // namespace

AcEdWTJJig::AcEdWTJJig(const AcGePoint3d& start, int mode, double horizontalStep, double verticalStep,
                       const AcDbPolyline* ground, CWTJDlg* dialog)
    : m_horizontalStep(horizontalStep), m_verticalStep(verticalStep), m_mode(mode), m_start(start),
      m_current(start), m_end(start), m_ground(ground), m_dialog(dialog) {}

AcEdWTJJig::~AcEdWTJJig() {
    delete m_preview;
}

void AcEdWTJJig::doIt() {
    delete m_preview;
    m_preview = new AcDbPolyline();
    m_hasLastX = false;
    setDispPrompt(L"\n指定挖台阶终点:");
    m_cancelled = drag() == kNormal ? 0 : 1;
}

AcEdJig::DragStatus AcEdWTJJig::sampler() {
    setUserInputControls(static_cast<UserInputControls>(kNullResponseAccepted | kNoZeroResponseAccepted |
                                                        kNoNegativeResponseAccepted | kAccept3dCoordinates));
    const DragStatus status = acquirePoint(m_current, m_start);
    // A stair depends only on the x of the cursor, so a purely vertical move is reported as no
    // change and spares a rebuild. The first sample after doIt always passes.
    if (!m_hasLastX || std::fabs(m_lastX - m_current.x) >= kWtjSampleTol) {
        m_hasLastX = true;
        m_lastX = m_current.x;
        return status;
    }
    return status == kNormal ? kNoChange : status;
}

bool AcEdWTJJig::update() {
    if (m_preview == nullptr || m_ground == nullptr) return false;
    // Vertex 0 stays so that the preview is never left empty. It is removed further down, once the
    // new vertices stand in front of it.
    for (int i = static_cast<int>(m_preview->numVerts()) - 1; i >= 1; --i) m_preview->removeVertexAt(i);
    if (CWTJDlg::ProjectToGround(m_current, m_ground, m_end) != 0) return false;
    AcGePoint3dArray candidates;
    candidates.append(m_start);
    CWTJDlg::AddGroundPointsBetween(m_ground, m_start, m_end, candidates);
    candidates.append(m_end);
    CWTJDlg::SortByOffsetFromStart(m_start, candidates);
    AcGePoint3dArray steps;
    const bool stepped = m_mode != 0 ? CWTJDlg::GetVerticalStepPoints(steps, m_verticalStep, candidates)
                                     : CWTJDlg::GetHorizontalStepPoints(steps, m_horizontalStep, candidates);
    if (!stepped) return false;
    CWTJDlg::BuildStairPoints(m_result, steps);
    const bool stale = m_preview->numVerts() > 0;
    for (int i = 0; i < m_result.length(); ++i)
        m_preview->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(m_result[i].x, m_result[i].y), 0, -1, -1);
    // The old vertex was pushed to the index just behind the new ones: after inserting five points
    // it sits at index 5.
    if (stale) m_preview->removeVertexAt(static_cast<unsigned>(m_result.length()));
    return true;
}

AcDbEntity* AcEdWTJJig::entity() const {
    return m_preview;
}
