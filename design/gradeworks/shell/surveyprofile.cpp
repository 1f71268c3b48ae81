// (zdm_celiangtutiqu): the ground line of a profile drawn in a survey
// drawing, taken from its measure line into the elevation editor pane.
#include "shell.h"

#include "gradeworks/elevations/elevationpane.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groundline.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <memory>

namespace {

// The polyline's vertices in order (x and y used); false when it opens as
// no polyline.
bool MeasureLineVertices(AcDbObjectId id, AcGePoint3dArray& vertices) {
    // Once the open succeeds, every branch runs down to the single close at the end; a return from
    // within a branch would leave the entity open.
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    bool ok = true;
    if (auto* light = AcDbPolyline::cast(entity)) {
        for (unsigned int i = 0; i < light->numVerts(); ++i) {
            // Lightweight vertices are two-dimensional, so z is filled with 0. Bulges are not
            // read: an arc segment counts as its chord.
            AcGePoint2d p;
            light->getPointAt(i, p);
            vertices.append(AcGePoint3d(p.x, p.y, 0.0));
        }
    } else if (auto* flat = AcDb2dPolyline::cast(entity)) {
        for (const AcDbObjectId& vertexId : flat->vertexIds()) {
            AcDbVertex* vertex = nullptr;
            // A vertex that cannot be opened is passed over and the rest are still used.
            if (flat->openVertex(vertex, vertexId, AcDb::kForRead) != Acad::eOk) continue;
            // A 2D vertex stores its position in the polyline's own coordinate system;
            // vertexPosition gives the world point.
            if (auto* v = AcDb2dVertex::cast(vertex)) vertices.append(flat->vertexPosition(*v));
            vertex->close();
        }
    } else if (auto* spatial = AcDb3dPolyline::cast(entity)) {
        for (const AcDbObjectId& vertexId : spatial->vertexIds()) {
            AcDbVertex* vertex = nullptr;
            if (spatial->openVertex(vertex, vertexId, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* v = AcDb3dPolylineVertex::cast(vertex)) vertices.append(v->position());
            vertex->close();
        }
    } else {
        // POLYLINE entities also include meshes, which pass the selection filter but match none of
        // the casts above.
        ok = false;
    }
    entity->close();
    return ok;
}

// A positive whole number with its default on Enter; false when cancelled.
bool AskScale(const wchar_t* prompt, int standard, int& value) {
    CString text;
    text.Format(L"%s<%d>: ", prompt, standard);
    // Zero and negative numbers are refused at the prompt. Enter stays allowed because RSG_NONULL
    // is absent; it comes back as RTNONE and selects the default.
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    const int rc = acedGetInt(text, &value);
    if (rc == RTNONE) value = standard;
    return rc == RTNORM || rc == RTNONE;
}

// The highlight of the measure line, taken off on every way out.
class MeasureLineHighlight {
public:
    explicit MeasureLineHighlight(AcDbObjectId id) : m_id(id) { KV::Highlight(m_id, AcDbFullSubentPath(), 1); }
    ~MeasureLineHighlight() { Off(); }
    // Clearing the id makes a second call do nothing, so the explicit Off in the command and the
    // destructor later do not both remove the highlight.
    void Off() {
        if (m_id.isNull()) return;
        KV::Unhighlight(m_id, AcDbFullSubentPath(), 1);
        m_id = AcDbObjectId::kNull;
    }
    // A copy would hold the same id and take the highlight off while the original still needs it.
    MeasureLineHighlight(const MeasureLineHighlight&) = delete;
    MeasureLineHighlight& operator=(const MeasureLineHighlight&) = delete;

private:
    AcDbObjectId m_id;
};

} // namespace

int ZdmCeliangtutiquFn() {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE", 0));
    AcDbObjectId lineId;
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n回车退出 / 请选择测量线:", keywords, filter.get(), lineId, at);
        if (rc == 2) break;
        if (rc == 4 || (rc == 3 && KV::GetCADIntVar(L"ERRNO") == 52)) return RTCAN; // Esc or Enter
        acutPrintf(L"\n没有选中指定实体,请重新选择.");
    }
    // Lives until the function ends, so each early return in the prompts below also removes the
    // highlight.
    MeasureLineHighlight highlight(lineId);

    ads_point elevationBase, stakeBase;
    double elevation = 0.0, stake = 0.0;
    // acedInitGet applies to the next input call alone, which is why it is repeated before each
    // prompt where Enter is not accepted.
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, L"\n请点取地面标高基准点", elevationBase) != RTNORM) return RTERROR;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetReal(L"\n请输入基准点标高值", &elevation) != RTNORM) return RTERROR;
    // No acedInitGet comes before this one: Enter must be able to return RTNONE, which reuses the
    // elevation base point.
    const int stakePick = acedGetPoint(nullptr, L"\n请点取桩号基准点<同标高基准点>", stakeBase);
    if (stakePick == RTNONE)
        ads_point_set(elevationBase, stakeBase);
    else if (stakePick != RTNORM)
        return RTERROR;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetReal(L"\n请输入基准点桩号值", &stake) != RTNORM) return RTERROR;
    int horizontal = 0, vertical = 0;
    if (!AskScale(L"\n请输入横向比例", 1000, horizontal) || !AskScale(L"\n请输入竖向比例", 100, vertical))
        return RTCAN;
    highlight.Off();

    AcGePoint3dArray vertices;
    if (!MeasureLineVertices(lineId, vertices)) return RTERROR;
    ZDM::CZdmZrgFile ground;
    // The stake depends on x and the stake base, the elevation on y and the elevation base. At
    // 1:1000 across, a vertex 50 units right of a base at stake 1000 gets 50 * 1000 * 0.001 + 1000
    // = 1050. At 1:100 upwards, 20 units above a base at elevation 30 gives 20 * 100 * 0.001 + 30
    // = 32.
    for (const AcGePoint3d& v : vertices)
        ground.groundPoints.Add(ZDM::CBgzData((v.x - stakeBase[0]) * horizontal * 0.001 + stake,
                                              (v.y - elevationBase[1]) * vertical * 0.001 + elevation));
    // The line may have been drawn from either end, so its vertices are not necessarily in stake
    // order.
    ground.SortBgzArray();
    CString mainCode;
    DL::GetMainStake(mainCode);
    acDocManager->pushResourceHandle(gradeworks::shell::ModuleInstance());
    ShowGroundData(ground, mainCode, false);
    acDocManager->popResourceHandle();
    return RTNORM;
}
