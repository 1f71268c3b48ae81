// The road-piece list and the dialogs the handlers run through the shell.
#include "hooks.h"

#include "ed/aced.h"
#include "mfc/collections.h"

namespace routeplan::shell {
namespace {

// Until the dialog's own folder provides it, the module says it is missing.
int SectionFormMissing(const SectionFormRequest&) {
    acutPrintf(L"\n标准断面定义：此功能尚未提供。");
    return -1;
}
void SuperelevationMissing(const AcDbObjectIdArray&, double, double) {
    acutPrintf(L"\n超高加宽设计：此功能尚未提供。");
}
void IpAnnotationMissing(const CArray<SptIdEpt, SptIdEpt&>&) {
    acutPrintf(L"\n交点标注：此功能尚未提供。");
}

SectionFormDialog g_sectionForm = SectionFormMissing;
SuperelevationDialog g_superelevation = SuperelevationMissing;
IpAnnotation g_ipAnnotation = IpAnnotationMissing;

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
    return Swap(g_sectionForm, dialog, SectionFormMissing);
}
SuperelevationDialog SetSuperelevationDialog(SuperelevationDialog dialog) {
    return Swap(g_superelevation, dialog, SuperelevationMissing);
}
IpAnnotation SetIpAnnotation(IpAnnotation annotation) {
    return Swap(g_ipAnnotation, annotation, IpAnnotationMissing);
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
