// One stake drawn for the preview dialogs: the whole section handed back as
// clones, and one side's slope and ground line for the slope preview.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/sectiondata/hdmfile.h"

#include "commonkit/debugtrace.h"

#include "db/dbmain.h"

namespace {

void HdmErase(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    // A null id or an entity that won't open is passed over, so callers may hand in an id that no
    // drawing step filled.
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    entity->erase();
    entity->close();
}

} // namespace

// The section is really drawn into the database, cloned entity by entity, then erased again. The
// clones belong to no database, so the caller must delete them or add them to one.
bool CHdmDraw::DrawStakeCopies(double stake, AcArray<AcDbEntity*>& copies, bool benching, AcGePoint3d point) {
    allowBenching = benching;
    stepPross.Clear();
    MakeLayers(false);
    AcDbObjectId key;
    if (!DrawStakeAt(stake, false, point, false, key)) {
        DebugPrintf(L"\nUnexpect draw transect failed...at stake:%.3f", stake);
        return false;
    }
    // The ids are copied before the member list is emptied, which keeps that list from pointing at
    // erased entities. The key goes last, so a length of 1 means that nothing but the key was
    // drawn.
    AcDbObjectIdArray members = m_sectionMembers;
    members.append(key);
    m_sectionMembers.setLogicalLength(0);
    if (members.length() <= 1) DebugPrintf(L"\n search failed...");
    for (int i = 0; i < members.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, members[i], AcDb::kForWrite) != Acad::eOk) continue;
        AcRxObject* clone = entity->clone();
        if (auto* copy = AcDbEntity::cast(clone))
            copies.append(copy);
        else
            delete clone;
        // Erased only after cloning, while the entity is still open for write.
        entity->erase();
        entity->close();
    }
    // The key is erased by now, so its id must not stay in the job's list.
    const int at = m_job.entityIds.findFrom(key);
    if (at >= 0) m_job.entityIds.removeAt(at);
    return !copies.isEmpty();
}

bool CHdmDraw::DrawSideSlopeAndGround(double stake, AcGePoint3d point, bool left, AcDbObjectId& groundLine,
                                      AcDbObjectId& thinnedLine, AcGePoint3d& slopeStart) {
    int index = -1;
    bool inserted = false;
    if (!FindOrInsertGround(stake, index, inserted)) return false;
    Bghn::BghArray& grounds = elevTotal.m_groundSections;
    // A copy, not a reference: the next line may remove this element from the array, and the
    // ground is still needed for both lines below.
    const Bghn::CBghData ground = grounds[index];
    if (inserted) grounds.RemoveAt(index); // the record was only made for the call
    HDM::CSesData section;
    if (HDM::CHdmDataFile::FindSesData(elevTotal.m_designSections, section, stake) == -1) {
        DebugPrintf(L"\n Unexpect find ses data failed...:%.3f", stake);
        return false;
    }
    const int hdr = HDM::FindHdrData(results, stake);
    if (hdr < 0) {
        DebugPrintf(L"\n Unexpect find hdr data failed...:%.3f", stake);
        return false;
    }
    double elev = 0, designElev = 0, roadBedElev = 0;
    int lineKind = 0;
    if (!CentreDesignElev(stake, elev, designElev, roadBedElev, section, lineKind)) return false;

    const AcGePoint2d base(point.x, point.y);
    // Both ends start at the given point and pass through DrawSlopes before DrawGroundLine uses
    // them, so the slopes must come first.
    AcGePoint3d leftEnd(point), rightEnd(point);
    AcDbObjectId slopes[2];
    DrawSlopes(section, results[hdr], base.x, base.y, elev, leftEnd, rightEnd, slopes[0], slopes[1],
               left ? -1 : 1, slopeStart);
    AcDbObjectId lines[2];
    DrawGroundLine(ground, base, elev, leftEnd, rightEnd, 0, lines[0], lines[1], true);
    groundLine = left ? lines[0] : lines[1];
    // Both sides get drawn whichever is wanted; for left, lines[0] is kept and lines[1] erased.
    HdmErase(left ? lines[1] : lines[0]);
    // AddHthnData works on a second copy, so the ground already drawn stays as it was. If it
    // returns false, thinnedLine keeps the caller's value.
    Bghn::CBghData thinned = ground;
    int replacedAt = 0;
    if (thinned.AddHthnData(soilReplacement, replacedAt)) {
        AcDbObjectId second[2];
        DrawGroundLine(thinned, base, elev, leftEnd, rightEnd, 1, second[0], second[1], true);
        thinnedLine = left ? second[0] : second[1];
        HdmErase(left ? second[1] : second[0]);
    }
    // This empties only the list. The kept ground lines remain in the drawing, and the caller
    // handles them through the returned ids.
    m_sectionMembers.setLogicalLength(0);
    return true;
}
