// GRIP_STRETCH: what the host runs when the user takes a grip of an entity
// and drags it. The entity is picked, then the grip (the one nearest the
// point within the pick box); while the cursor moves a copy of the entity
// with the grip moved is drawn (the entity itself is not touched), and the
// stretch point moves the grip of the entity. Esc leaves it as it was.
#include "edimpl.h"
#include "editkit.h"

#include "db/dbmain.h"
#include "db/lockedlayer.h"
#include "ed/aced.h"
#include "ed/jig.h"
#include <memory>

namespace ed::detail {
namespace {

// Drags a copy of the entity with one grip moved.
class GripStretchJig : public AcEdJig {
public:
    GripStretchJig(AcDbObjectId id, int grip, const AcGePoint3d& from) : mId(id), mGrip(grip), mFrom(from), mTo(from) {}
    DragStatus sampler() override {
        setUserInputControls(kAccept3dCoordinates);
        AcGePoint3d to;
        const DragStatus status = acquirePoint(to, mFrom);
        if (status == kNormal && to.isEqualTo(mTo) && mImage) return kNoChange;
        if (status == kNormal) mTo = to;
        return status;
    }
    bool update() override {
        AcDbEntity* source = nullptr;
        if (acdbOpenObject(source, mId, AcDb::kForRead) != Acad::eOk) return false;
        mImage.reset(AcDbEntity::cast(source->clone()));
        source->close();
        if (!mImage) return false;
        AcDbIntArray indices;
        indices.append(mGrip);
        return mImage->moveGripPointsAt(indices, mTo - mFrom) == Acad::eOk;
    }
    AcDbEntity* entity() const override { return mImage.get(); }
    const AcGePoint3d& to() const { return mTo; }

private:
    AcDbObjectId mId;
    int mGrip;
    AcGePoint3d mFrom, mTo;
    std::unique_ptr<AcDbEntity> mImage;
};

int cmdGripStretch() {
    ads_name picked;
    ads_point at;
    int rc = acedEntSel(L"\nSelect object: ", picked, at);
    if (rc != RTNORM) return rc;
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk) return RTERROR;
    if (db::isOnLockedLayer(id)) {
        acutPrintf(L"\nThe object is on a locked layer.");
        return RTNORM;
    }
    AcGePoint3dArray grips;
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
        AcDbIntArray modes, geomIds;
        e->getGripPoints(grips, modes, geomIds);
        e->close();
    }
    ads_point gp;
    if ((rc = acedGetPoint(nullptr, L"\nSpecify grip: ", gp)) != RTNORM) return rc;
    const AcGePoint3d point = ToPoint(gp);
    int grip = -1;
    double nearest = PickBoxReach();
    for (int i = 0; i < grips.length(); ++i) {
        const double d = grips[i].distanceTo(point);
        if (d <= nearest) {
            nearest = d;
            grip = i;
        }
    }
    if (grip < 0) {
        acutPrintf(L"\nNo grip there.");
        return RTERROR;
    }
    GripStretchJig jig(id, grip, grips[grip]);
    jig.setDispPromptText(L"\n** STRETCH **\nSpecify stretch point: ");
    if (jig.drag() != AcEdJig::kNormal) return RTCAN;
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) return RTERROR;
    AcDbIntArray indices;
    indices.append(grip);
    const Acad::ErrorStatus es = e->moveGripPointsAt(indices, jig.to() - grips[grip]);
    e->close();
    return es == Acad::eOk ? RTNORM : RTERROR;
}

} // namespace

void AddGripCommands(std::vector<BuiltinEntry>& out) {
    out.push_back({L"GRIP_STRETCH", cmdGripStretch});
}

} // namespace ed::detail
