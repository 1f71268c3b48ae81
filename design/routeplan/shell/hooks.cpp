// The road-piece list and the dialogs the handlers run through the shell.
#include "hooks.h"

#include "routeplan/alignment/ipannotation.h"
#include "routeplan/sectionforms/formdialog.h"
#include "routeplan/superelevation/cgjkdlg.h"

#include "db/dbmain.h"
#include "mfc/collections.h"

namespace routeplan::shell {
namespace {

// "hz_qxjd": the IPs of the picked centre line labelled and numbered.
void AnnotateChain(const CArray<SptIdEpt, SptIdEpt&>& chain) {
    PtAngArray ips;
    AnnotateIntersectionPoints(chain, ips, true, 0);
}

// "cgjksj": the superelevation and widening design of the picked road.
void RunSuperelevation(const AcDbObjectIdArray& pieces, double startStake, double endStake) {
    RunCgjkDialog(pieces, startStake, endStake);
}

// The cross-section form dialog: on a form file (".hdm" or an old ".ses"),
// or on the stretch of a picked road.
int RunSectionForm(const SectionFormRequest& request) {
    if (!request.path.IsEmpty()) {
        const CString lower = CString(request.path).MakeLower();
        if (lower.Right(4) == L".hdm") return OpenHdmFormDialog(request.path);
        if (lower.Right(4) == L".ses") return OpenSesFormDialog(request.path);
        return -1;
    }
    CHdmXsDlg dialog(request.parent);
    dialog.m_strStakeCode = request.stakeCode;
    dialog.m_dStartStake = request.startStake;
    dialog.m_dEndStake = request.endStake;
    dialog.m_bShortBoard = request.flag;
    if (!request.firstPiece.isNull() && acdbGetAdsName(dialog.m_roadEnt, request.firstPiece) != Acad::eOk)
        dialog.m_roadEnt[0] = dialog.m_roadEnt[1] = 0;
    dialog.DoModal();
    return 0;
}

SectionFormDialog g_sectionForm = RunSectionForm;
SuperelevationDialog g_superelevation = RunSuperelevation;
IpAnnotation g_ipAnnotation = AnnotateChain;

template <class F> F Swap(F& slot, F next, F standard) {
    F previous = slot;
    slot = next != nullptr ? next : standard;
    return previous;
}

} // namespace

AcDbObjectIdArray& RoadPieces() {
    static AcDbObjectIdArray pieces;
    return pieces;
}

SectionFormDialog SetSectionFormDialog(SectionFormDialog dialog) {
    return Swap(g_sectionForm, dialog, RunSectionForm);
}
SuperelevationDialog SetSuperelevationDialog(SuperelevationDialog dialog) {
    return Swap(g_superelevation, dialog, RunSuperelevation);
}
IpAnnotation SetIpAnnotation(IpAnnotation annotation) {
    return Swap(g_ipAnnotation, annotation, AnnotateChain);
}

int RunSectionFormDialog(const SectionFormRequest& request) {
    return g_sectionForm(request);
}
void RunSuperelevationDialog(const AcDbObjectIdArray& pieces, double startStake, double endStake) {
    g_superelevation(pieces, startStake, endStake);
}
void RunIpAnnotation(const CArray<SptIdEpt, SptIdEpt&>& chain) {
    g_ipAnnotation(chain);
}

} // namespace routeplan::shell
