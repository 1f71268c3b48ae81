// The run's drawers of this part: the free drawers as they are, and the
// structures drawer of a run made from the job's elevation data and its
// composite data.
#include "gradeworks/profilelines/sheetdrawers.h"

#include "gradeworks/profilelines/designline.h"
#include "gradeworks/profilelines/gradenotes.h"
#include "gradeworks/profilelines/linelabels.h"
#include "gradeworks/profilelines/vcurvelabels.h"
#include "gradeworks/profilelines/zdmdrawformation.h"

#include "drafting/layerslide.h"

#include <memory>

namespace gradeworks {

namespace {

// A run's structures: the drawer placed for each segment of the sheets.
class RunStructures : public SheetStructures {
public:
    CZdmDrawFormation m_drawer;

    bool Draw(const CZdmDraw& job, const AcGePoint3d& origin, double rulerBase, double s0, double sn,
              AcDbObjectId designLine, AcDbObjectIdArray& ids) override {
        m_drawer.SetBasePoint(origin);
        m_drawer.SetRulerBottom(rulerBase);
        m_drawer.SetStakeRange(s0, sn);
        m_drawer.m_pBrokenChain = &job.m_BrokenChain;
        m_drawer.m_dRulerHeight = job.RulerHeight();
        m_drawer.SetDesignLine(designLine);
        return m_drawer.Draw(ids);
    }
};

std::unique_ptr<SheetStructures> MakeRunStructures(const CZdmDraw& job, const ZDM::CXMLReadDZGZ& composite) {
    auto structures = std::make_unique<RunStructures>();
    CZdmDrawFormation& drawer = structures->m_drawer;
    drawer.m_pBrokenChain = &job.m_BrokenChain;
    if (!drawer.SetGroundFile(job.m_GroundFile) || !drawer.SetDesignFile(job.m_DesignFile)) return nullptr;
    drawer.SetFormationData(composite.m_formations, composite.m_joins);
    drawer.SetScale(job.m_dHFactor, job.m_dVFactor);
    KV::CreateLayer(kStructuresLayer, L"CONTINUOUS", -1, false);
    return structures;
}

} // namespace

ProfileLineDrawers ProfileLineDrawersOfModule() {
    ProfileLineDrawers drawers;
    drawers.designLine = &DrawDesignLine;
    drawers.stakeRemarks = &DrawStakeRemarks;
    drawers.gradeLabels = &DrawGradeLabels;
    drawers.verticalCurveLabels = &DrawVerticalCurveLabels;
    drawers.curveLabelsReach = &CurveLabelsReach;
    drawers.lineLabels = &DrawLineLabels;
    drawers.stakeNotes = &DrawStakeNotes;
    drawers.structures = &MakeRunStructures;
    return drawers;
}

} // namespace gradeworks
