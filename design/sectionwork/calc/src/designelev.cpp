// The centre line's design elevation at a stake.
#include "sectionwork/calc/designelev.h"
#include "sectionwork/calc/sectionutil.h"

#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"

// On failure elev holds kNoElev. The test comes before the delta is added, since a shifted marker
// would no longer be recognised as one.
bool GradeElevAt(const CRoadElevTotal& basis, double stake, double& elev) {
    if (!basis.m_designElev.ZdmCalSjElev(stake, elev, false)) elev = kNoElev;
    if (IsNoElev(elev)) return false;
    elev += basis.m_designElev.ZdmCalDeltaY(stake);
    return true;
}

// elev is read as well as written: it must come in holding an elevation, such as the one
// GradeElevAt gives. When no section is found for the stake it stays as it was.
bool SectionDesignAt(const CRoadElevTotal& basis, double stake, double& elev, HDM::CSesData& section) {
    if (HDM::CHdmDataFile::FindSesData(basis.m_designSections, section, stake) < 0) return false;
    HDM::FindCgData(section, basis.m_superelevation);
    double widenLeft = 0, widenRight = 0;
    HDM::FindJkData(section, basis.m_nWidenKind, basis.m_widening, widenLeft, widenRight);
    int pos = 0;
    HDM::CalSupDesignLinePos(basis.m_nDesignLinePos, basis.m_superelevation, section, pos);
    if (pos == 11) elev += widenLeft;
    if (pos == 12) elev += widenRight;
    HDM::CalAixsSJBGFromDesignLine(elev, pos, basis.m_nOnCentralDivider, section);
    return true;
}
