/*
 * Collects the plan segments belonging to a road code and reads a section form back from the road
 * drawn at a stake. FormRoadSegments asks the installed list function first and searches the
 * drawing when that yields no match. DrawnFormAtStake works on such a list: it finds the piece and
 * point, loads the road, then converts its layout.
 */
#include "routeplan/sectionforms/formroad.h"

#include "routeplan/sectionforms/hdmxsforms.h"
#include "routeplan/superelevation/cgjkcal.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/sesdata.h"

#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbmain.h"
#include "ed/aced.h"

namespace {

FormRoadSegmentList g_segments = nullptr;

} // namespace

// Hands back the replaced function so that a caller can restore it; null leaves only the drawing
// search.
FormRoadSegmentList SetFormRoadSegments(FormRoadSegmentList list) {
    FormRoadSegmentList previous = g_segments;
    g_segments = list;
    return previous;
}

bool FindRoadPieceAtStake(double stake, AcGePoint3d& point, ads_name segment,
                          const AcDbObjectIdArray& segments) {
    return GetCenterPtAtStake(stake, point, segment, segments);
}

void FormRoadSegments(const CString& stakeCode, AcDbObjectIdArray& segments) {
    segments.setLogicalLength(0);
    if (stakeCode.IsEmpty()) return;
    if (g_segments != nullptr) {
        const AcDbObjectIdArray& list = g_segments();
        for (int i = 0; i < list.length(); ++i) {
            CString code;
            if (DL::GetRoadStakeCode(list[i], code) && code.CompareNoCase(stakeCode) == 0)
                segments.append(list[i]);
        }
        // A list without this code falls through to the drawing search.
        if (segments.length() > 0) return;
    }
    // Opened on a file or by another dialog: the road's segments on the plan.
    const CString app = L"DOZI_" + DL::EscapeWildcards(stakeCode);
    // Matches layer AXIS (group 8) and xdata registered under the road's application name (1001).
    modulekit::RbChain filter(acutBuildList(8, L"AXIS", -3, 1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    if (set.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return;
    set.asArray(segments);
}

bool DrawnFormAtStake(const CHdmXsForms& forms, double stake, const AcDbObjectIdArray& segments,
                      HDM::CSesData& form) {
    AcGePoint3d point;
    ads_name segment = {0, 0};
    if (!FindRoadPieceAtStake(stake, point, segment, segments)) return false;
    Road road;
    if (!road.GetRoadEnt(segment, point, false, 0, 0)) return false;
    CRdSesData layout;
    if (RoadPub::GetRdSesData(road, layout) == 0) return false;
    // Filled apart from `form`, which stays unchanged on every failure.
    HDM::CSesData drawn;
    if (!forms.RdSesToSes(layout, drawn)) return false;
    drawn.m_dStake = stake;
    form = drawn;
    return true;
}
