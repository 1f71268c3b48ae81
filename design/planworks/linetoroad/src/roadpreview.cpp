// The road builder export (roadpreview.h).
#include "planworks/linetoroad/roadpreview.h"

#include "planworks/linetoroad/convert.h"
#include "planworks/linetoroad/sectioncheck.h"

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"

#include "drafting/cadvar.h"

namespace {

constexpr double kPreviewDesignSpeed = 60.0; // km/h

} // namespace

// Stakes and sections are copied first, because CheckSections rewrites broadening kinds and the
// caller's data should not change with them.
extern "C" bool _CreateRoadByHdm(const CRoadStake& stakes, HDM::CHdmDataFile& forms, AcArray<void*>* created) {
    if (created == nullptr) return false;
    CRoadStake road(stakes);
    HDM::CSesDataArray sections;
    sections.Append(forms.m_SesArr);
    int faulty = -1;
    if (!CheckSections(sections, road, faulty)) return false;
    // Set only after the checks pass, so refused input leaves no mark; a failed build goes back to
    // this one.
    KV::UndoM();
    const bool built =
        ConvertLinesToRoad(sections, RoadPub::kMainRoad, kPreviewDesignSpeed, CString(), road, created, false);
    if (!built) KV::UndoB();
    return built;
}
