// The plan drawing module as the form dialog's preview sees it: it exports
// the road builder, which makes one line per form across the road (at the
// form's stake, as x) and answers by the form file's road code: "fail"
// builds one line and answers false, "throw" builds one line and throws.
#include "routeplan/sectionforms/createroadbyhdm.h"

#include "roadcore/sectiondata/hdmfile.h"

#include "db/dbents.h"

#include <stdexcept>

extern "C" __attribute__((visibility("default"))) bool
_CreateRoadByHdm(const CRoadStake& /*stakes*/, HDM::CHdmDataFile& forms, AcArray<void*>* created) {
    if (created == nullptr) return false;
    for (int i = 0; i < forms.m_SesArr.GetSize(); ++i) {
        const double x = 500000.0 + forms.m_SesArr[i].m_dStake;
        created->append(new AcDbLine(AcGePoint3d(x, 3000000.0 - 10, 0), AcGePoint3d(x, 3000000.0 + 10, 0)));
    }
    if (forms.m_strRoadCode == L"fail") return false;
    if (forms.m_strRoadCode == L"throw") throw std::runtime_error("road builder failed");
    return true;
}
