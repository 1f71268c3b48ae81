// Preparing a sketch from the drawing and finding it there.
#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketch/sketchmap.h"
#include "recordchain.h"

#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "dbframe/appxdata.h"
#include "dbframe/messages.h"
#include "drafting/cadvar.h"
#include "editorkit/selset.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <vector>

namespace gradeworks::sketch {

namespace {

// The selection filter in LoadFromDrawing uses this layer, so a ruler placed on another layer is
// not found by the search.
constexpr const wchar_t* kRulerLayer = kSketchLayerHead;

// A sketch is recognised by its parameter record, not by its shape or layer. The key must stay
// equal to the one the sketch's records are written under.
bool HoldsSketchParam(const AcDbObjectId& id) { return ReadRecord(id, L"VSD_SKETCHPARAM") != nullptr; }

bool CornerInView(const AcGePoint3d& corner) {
    const double at[3] = {corner.x, corner.y, corner.z};
    return KV::IsPtInView(at);
}

// The candidate wholly in view, when exactly one is; false (a trace) when a
// candidate has no extents.
bool OnlyOneInView(const std::vector<AcDbObjectId>& candidates, AcDbObjectId& found, bool& unique) {
    unique = false;
    int inView = 0;
    for (const AcDbObjectId& id : candidates) {
        AcDbCurve* ruler = nullptr;
        if (acdbOpenObject(ruler, id, AcDb::kForRead) != Acad::eOk || ruler == nullptr) {
            DebugPrintf(L"\n打开标尺失败!");
            return false;
        }
        AcDbExtents extents;
        const Acad::ErrorStatus es = ruler->getGeomExtents(extents);
        // The ruler is closed before the status is tested, so the failing path does not leave it
        // open.
        ruler->close();
        if (es != Acad::eOk) {
            DebugPrintf(L"\n取外包矩形失败!");
            return false;
        }
        // Both corners of the bounding box must be in view, so a ruler partly off the screen does
        // not count.
        if (CornerInView(extents.minPoint()) && CornerInView(extents.maxPoint())) {
            ++inView;
            // With several rulers in view this holds the last of them, so the caller may use it
            // when unique is true and not otherwise.
            found = id;
        }
    }
    unique = inView == 1;
    return true;
}

// The sketch of a picked entity: itself when it holds the parameters,
// else the ruler its tag names. False (a trace) for an entity of no sketch.
bool SketchOfPicked(const AcDbObjectId& picked, AcDbObjectId& sketch) {
    if (HoldsSketchParam(picked)) {
        sketch = picked;
        return true;
    }
    AcDbObject* entity = nullptr;
    if (acdbOpenObject(entity, picked, AcDb::kForRead) != Acad::eOk || entity == nullptr) {
        DebugPrintf(L"\n打开实体失败!");
        return false;
    }
    // The database is fetched while the entity is open, because the handle is looked up in it
    // after the entity is closed.
    AcDbDatabase* db = entity->database();
    Tarvel::CAppXdata tag(kSketchTagApp, db);
    tag.getXdata(entity);
    entity->close();
    CString handle;
    // This is the same group and position in which TagEntity stores the ruler's handle.
    if (!tag.getStringAt(1000, handle, 0)) {
        DebugPrintf(L"\n取标尺句柄失败!");
        return false;
    }
    // A tag with an empty, zero or unresolvable handle still returns true, but with a null id.
    // LoadFromDrawing catches that with its own test of the id.
    sketch.setNull();
    if (handle.IsEmpty() || handle.CompareNoCase(L"0") == 0) return true;
    if (Tarvel::handleStrToObjId(db, handle, sketch, true) != Acad::eOk) sketch.setNull();
    return true;
}

} // namespace

// True for the ruler itself and for any entity carrying the sketch's tag. The tag's handle is not
// followed, so the entity may belong to any sketch in the drawing.
bool IsSketchDesignEntity(const AcDbObjectId& id) {
    if (HoldsSketchParam(id)) return true;
    AcDbObject* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || entity == nullptr) return false;
    resbuf* tag = entity->xData(kSketchTagApp);
    entity->close();
    if (tag == nullptr) return false;
    // The list returned by xData belongs to the caller and has to be released.
    acutRelRb(tag);
    return true;
}

// Takes the base point from the ruler's present start, so the conversions between stakes and
// drawing points follow a ruler that was moved. If the ruler cannot be read, the earlier base
// point stays.
AcGePoint3d CVSectionSketchMap::UpdateBasePoint() {
    AcDbPolyline* ruler = nullptr;
    if (acdbOpenObject(ruler, m_idSketch, AcDb::kForRead) == Acad::eOk && ruler != nullptr) {
        AcGePoint3d start;
        if (ruler->getStartPoint(start) == Acad::eOk) m_ptBase = start;
        ruler->close();
    }
    return m_ptBase;
}

bool CVSectionSketchMap::Prepare() {
    // The flag is cleared first and set at the very end, so a load that stops midway leaves the
    // sketch marked as not prepared.
    m_bPrepared = false;
    // This comes first because it checks the ruler and fills in its handle and the scales that
    // later steps use.
    if (!ReadSketchParam()) return false;
    m_brokenChain.SetStakeCode(m_param.m_wcStakeCode);
    UpdateBasePoint();
    if (!ReadDialogData()) return false;
    if (!ReadStakeLabels()) return false;
    // The results of the paths, grids and ground line are not tested, so a sketch lacking them
    // still loads. The parameters, settings and labels above are required.
    ReadDataFilePaths();
    ReadGridRecords();
    ReadGroundLine();
    CVSDesignLine line;
    line.ReadData(m_idSketch);
    line.SetSketch(this);
    line.GcpRecordsToGrades(m_sjgFile);
    line.GetRfdData(m_arrRfd);
    LoadUndoData();
    m_bPrepared = true;
    return true;
}

// Chooses the sketch to work on. A single candidate is taken directly, several are narrowed to the
// one wholly in view, and failing that the user picks one. Any entity tagged by a sketch will do
// for the pick.
bool CVSectionSketchMap::LoadFromDrawing() {
    OwnedChain filter(acutBuildList(0, L"LWPOLYLINE", 8, kRulerLayer, 0));
    Tarvel::CAcSelSet all;
    std::vector<AcDbObjectId> candidates;
    if (all.allSelect(filter.get()) == Tarvel::CAcSelSet::kSelected) {
        AcDbObjectIdArray ids;
        all.asArray(ids);
        for (int i = 0; i < ids.length(); ++i)
            if (HoldsSketchParam(ids[i])) candidates.push_back(ids[i]);
    }
    if (candidates.empty()) {
        acutPrintf(L"\n图面上没有草图，请先绘制草图再进行设计!");
        return false;
    }
    AcDbObjectId sketch;
    bool found = candidates.size() == 1;
    if (found) sketch = candidates.front();
    // The call sets found through its last argument. A true return with found still false means
    // that none or several are in view, and the loop below asks.
    if (!found && !OnlyOneInView(candidates, sketch, found)) return false;
    while (!found) {
        CString keywords;
        AcDbObjectId picked;
        AcGePoint3d at;
        const int result = DL::mentsel(L"\n请选择草图:", keywords, nullptr, picked, at);
        if (result == 3 || result == 4) {
            acutPrintf(L"\n没有选中草图,请重新选择.");
            return false;
        }
        // Results 3 and 4 give up, while any result other than 2 asks again. Beyond this test
        // there is a picked entity.
        if (result != 2) {
            acutPrintf(L"\n没有选中实体,请重新选择.");
            continue;
        }
        if (!SketchOfPicked(picked, sketch)) return false;
        found = true;
    }
    m_idSketch = sketch;
    // The id can be null here even after a successful pick, when the entity's tag names no
    // existing ruler.
    if (!m_idSketch.isValid() || m_idSketch.isNull()) {
        DebugPrintf(L"\n标尺ID无效!");
        return false;
    }
    if (Prepare()) return true;
    acutPrintf(L"\n读取标尺数据失败.");
    return false;
}

} // namespace gradeworks::sketch
