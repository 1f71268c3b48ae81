// Grading groups: the named sets of gradings in the drawing's grading
// group dictionary, their volumes and areas over the ground.
#include "sitemodel/base/filing.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/agent/agenttin.h"
#include "tinagent.h"

#include "dbframe/civildb.h"
#include "dbframe/geometry.h"
#include "dbframe/services.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <memory>
#include <vector>

// Keeps a list of grading ids with a ground and a design surface, stored as a named entry in a
// dictionary inside the civil dictionary. The volume and area totals open each grading in turn and
// let it add its share. BuildDesignSurface gathers the gradings' points, break lines and outlines,
// triangulates them in a staging surface and replaces the design surface only on success. The
// static functions find, create and open groups; the group dictionary has to exist before a group
// can be added, which is the task of EnsureGroupDictionary.
const wchar_t* const CCivilDbGradingGroup::kDictionaryKey = L"GRADING_GROUP";

namespace {

// For the volume and area totals this code comes with usable figures that leave out the failed
// elements; from BuildDesignSurface it means the design surface was not replaced.
constexpr Acad::ErrorStatus kFailedElements = static_cast<Acad::ErrorStatus>(3);
constexpr Acad::ErrorStatus kNoOwner = static_cast<Acad::ErrorStatus>(222);

// The thinning length of the points handed to the design surface.
constexpr double kDesignThinLength = 0.1;

AcDbDatabase* Drawing(AcDbDatabase* db) {
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// Whether the plan point lies inside the ring (its winding number, each side
// taken exactly).
bool InsideRing(const AcGePoint3dArray& ring, const AcGePoint2d& p) {
    int winding = 0;
    const int n = ring.length();
    for (int i = 0; i < n; ++i) {
        const AcGePoint2d a(ring[i].x, ring[i].y), b(ring[(i + 1) % n].x, ring[(i + 1) % n].y);
        // A side owns its lower end but not its upper one, so a corner level with p is not counted
        // twice and a level side is not counted at all. The modulo closes the ring, whose last
        // point need not repeat the first.
        if (a.y <= p.y) {
            if (b.y > p.y && ge::sideOfLine(a, b, p) > 0) ++winding;
        } else if (b.y <= p.y && ge::sideOfLine(a, b, p) < 0) {
            --winding;
        }
    }
    return winding != 0;
}

// The triangulation of the faces also spans what lies between them (a
// footprint's flat top, the bay outside an inward corner): a triangle whose
// middle lies inside no face outline is taken out of the surface.
void HideOutsideOutlines(Tin& tin, const AcArray<AcGePoint3dArray*>& outlines) {
    // Without outlines every triangle would count as outside and the whole surface would vanish.
    if (outlines.isEmpty()) return;
    std::vector<CTinTriangle> outside;
    CTinTriangleIterator triangles;
    tin.GetTriangles(triangles, 1);
    CTinTriangle triangle;
    while (triangles.GetNext(triangle)) {
        CTerrainPoint a, b, c;
        triangle.GetVertices(a, b, c);
        // The mean of the corners lies strictly inside the triangle, so it cannot fall on an edge
        // shared with an outline: (0,0), (3,0) and (0,3) give (1,1).
        const AcGePoint2d middle((a.GetX() + b.GetX() + c.GetX()) / 3, (a.GetY() + b.GetY() + c.GetY()) / 3);
        bool inside = false;
        for (int i = 0; i < outlines.length() && !inside; ++i)
            inside = outlines[i]->length() > 2 && InsideRing(*outlines[i], middle);
        if (!inside) outside.push_back(triangle);
    }
    // Marking waits until the walk is over, so the iterator runs over an unchanged surface.
    for (const CTinTriangle& t : outside)
        tin.MarkOutside(t);
}

} // namespace

// The group does not store its name; it is the key of its entry in the owning dictionary. On
// failure the argument keeps its old value.
Acad::ErrorStatus CCivilDbGradingGroup::GetName(CString& name) const {
    assertReadEnabled();
    AcDbDictionary* owner = nullptr;
    if (ownerId().isNull() || acdbOpenObject(owner, ownerId(), AcDb::kForRead) != Acad::eOk) return kNoOwner;
    AcString key;
    const Acad::ErrorStatus es = owner->nameAt(objectId(), key);
    owner->close();
    if (es == Acad::eOk) name = key.kwszPtr();
    return es;
}

Acad::ErrorStatus CCivilDbGradingGroup::SetName(const wchar_t* name) {
    AcDbDictionary* owner = nullptr;
    if (ownerId().isNull() || acdbOpenObject(owner, ownerId(), AcDb::kForWrite) != Acad::eOk) return kNoOwner;
    AcString key;
    Acad::ErrorStatus es = owner->nameAt(objectId(), key);
    // Renaming changes the dictionary, not the group, so it is the dictionary that is opened for
    // write. A refused rename is reported as a duplicate key.
    if (es == Acad::eOk && !owner->setName(key.kwszPtr(), name)) es = Acad::eDuplicateKey;
    owner->close();
    return es;
}

CString CCivilDbGradingGroup::GetDescription() const {
    assertReadEnabled();
    return m_description;
}

Acad::ErrorStatus CCivilDbGradingGroup::SetDescription(const wchar_t* text) {
    assertWriteEnabled();
    m_description = text != nullptr ? text : L"";
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGradingGroup::AddGrading(const AcDbObjectId& id) {
    // Asked before the limit and before the write check, so adding a member again succeeds even in
    // a full group and changes nothing. The count is filed in 16 bits, so kMaxGradings must not go
    // beyond 65535.
    if (m_gradings.contains(id)) return Acad::eOk;
    if (m_gradings.length() >= kMaxGradings) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_gradings.append(id);
    return Acad::eOk;
}

bool CCivilDbGradingGroup::HasGrading(const AcDbObjectId& id) const {
    assertReadEnabled();
    return m_gradings.contains(id);
}

const AcDbObjectIdArray& CCivilDbGradingGroup::GetGradings() const {
    assertReadEnabled();
    return m_gradings;
}

AcDbObjectId CCivilDbGradingGroup::GetDesignSurfaceId() const {
    assertReadEnabled();
    return m_design;
}

AcDbObjectId CCivilDbGradingGroup::GetGroundSurfaceId() const {
    assertReadEnabled();
    return m_ground;
}

Acad::ErrorStatus CCivilDbGradingGroup::SetGroundSurfaceId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_ground = id;
    return Acad::eOk;
}

double CCivilDbGradingGroup::GetVolumeA() const {
    assertReadEnabled();
    return m_volumes[0];
}
double CCivilDbGradingGroup::GetVolumeB() const {
    assertReadEnabled();
    return m_volumes[1];
}
double CCivilDbGradingGroup::GetVolumeC() const {
    assertReadEnabled();
    return m_volumes[2];
}

Acad::ErrorStatus CCivilDbGradingGroup::ComputeVolume() {
    assertWriteEnabled();
    // Cleared before the ground is opened, so a group whose ground cannot be opened ends with
    // zeros rather than old figures.
    m_volumes[0] = m_volumes[1] = m_volumes[2] = 0.0;
    CCivilDbSurfaceTin* ground = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(ground, m_ground, AcDb::kForRead); es != Acad::eOk) return es;
    Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
    // An empty group would give an upper end of −1, hence the floor of 0.
    editor->StartProgress(L"请稍候，正在计算体积", 0, std::max(0, m_gradings.length() - 1));
    bool failed = false;
    for (int i = 0; i < m_gradings.length(); ++i) {
        CCivilDbGrading* grading = nullptr;
        // A grading that cannot be opened, such as an erased one, is passed over and does not
        // count as failed. Volume adds to the three totals, which is why they start from zero.
        if (acdbOpenObject(grading, m_gradings[i], AcDb::kForRead) == Acad::eOk) {
            if (grading->Volume(ground, m_volumes[0], m_volumes[1], m_volumes[2]) > 0) failed = true;
            grading->close();
        }
        editor->SetProgress(i);
    }
    editor->EndProgress();
    ground->close();
    return failed ? kFailedElements : Acad::eOk;
}

Acad::ErrorStatus CCivilDbGradingGroup::Area(double& surfaceArea, double& planArea) const {
    assertReadEnabled();
    CCivilDbSurfaceTin* ground = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(ground, m_ground, AcDb::kForRead); es != Acad::eOk) return es;
    // The ground is opened only to make sure it exists; the areas do not use it. Unlike the
    // volumes, they are added to the caller's arguments and not stored, so the caller must zero
    // those first.
    ground->close();
    Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
    editor->StartProgress(L"请稍候，正在计算面积", 0, std::max(0, m_gradings.length() - 1));
    bool failed = false;
    for (int i = 0; i < m_gradings.length(); ++i) {
        CCivilDbGrading* grading = nullptr;
        if (acdbOpenObject(grading, m_gradings[i], AcDb::kForRead) == Acad::eOk) {
            double a = 0.0, b = 0.0;
            if (grading->Area(a, b) > 0) failed = true;
            surfaceArea += std::fabs(a);
            planArea += std::fabs(b);
            grading->close();
        }
        editor->SetProgress(i);
    }
    editor->EndProgress();
    return failed ? kFailedElements : Acad::eOk;
}

Acad::ErrorStatus CCivilDbGradingGroup::BuildDesignSurface() {
    assertReadEnabled();
    CCivilDbSurfaceTin* design = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(design, m_design, AcDb::kForWrite); es != Acad::eOk) return es;
    AcGePoint3dArray points;
    AcArray<AcGePoint3dArray*> breakLines, rings;
    for (const AcDbObjectId& id : m_gradings) {
        CCivilDbGrading* grading = nullptr;
        if (acdbOpenObject(grading, id, AcDb::kForRead) != Acad::eOk) continue;
        grading->AddTinData(points, breakLines, rings);
        grading->close();
    }
    // The arrays AddTinData put in both lists belong to this function. The destructor frees them
    // on every way out below, and they live long enough for the outlines to be used at the end.
    struct Owned {
        AcArray<AcGePoint3dArray*>& a;
        AcArray<AcGePoint3dArray*>& b;
        ~Owned() {
            for (AcGePoint3dArray* p : a)
                delete p;
            for (AcGePoint3dArray* p : b)
                delete p;
        }
    } owned{breakLines, rings};

    // The build goes into a terrain of its own, so a failure leaves the
    // design surface as it was.
    CCivilDbSurfaceTin staging;
    const std::wstring program = sitemodel::InstalledTinAgent();
    // The agent is started only if it is installed and there is something to build; otherwise the
    // staging surface takes the data directly. With nothing gathered, the design surface is still
    // cleared.
    const bool anything = !points.isEmpty() || !breakLines.isEmpty() || !rings.isEmpty();
    std::unique_ptr<CAgentTin> agent;
    if (!program.empty() && anything) {
        agent = std::make_unique<CAgentTin>();
        agent->SetAgentAppPath(program.c_str());
        agent->SetPointTolerance(sitemodel::kTinAgentTolerance);
        agent->SetLineTolerance(sitemodel::kTinAgentTolerance);
    }
    // An agent step that fails without a fatal error is passed over.
    auto fatal = [&](bool ok) { return !ok && agent->IsOccurFatalErr(); };
    bool failed = false;
    // Points closer than the thinning length add little but triangles. Break lines get the same
    // treatment below, and one left with fewer than two points is skipped because it has no side
    // to enforce.
    Tarvel::simplifyPointArray(points, kDesignThinLength, 0.0, false);
    if (agent) {
        AcArray<int> indices;
        failed = !points.isEmpty() && fatal(agent->InsertPointArray(points, indices));
    } else if (!points.isEmpty()) {
        staging.InsertPoints(points);
    }
    for (int i = 0; !failed && i < breakLines.length(); ++i) {
        Tarvel::simplifyPointArray(*breakLines[i], kDesignThinLength, 0.0, false);
        if (breakLines[i]->length() < 2) continue;
        if (agent)
            failed = fatal(agent->InsertBreakline(*breakLines[i]));
        else
            staging.InsertBreakline(*breakLines[i]);
    }
    // Every element's face outline is already among the break lines; taken
    // as boundaries, each further outline would cut away the faces inside it
    // and leave the first face only. The outlines instead decide which
    // triangles stay: those inside one of them.
    if (agent && !failed) failed = agent->IsOccurFatalErr() || !agent->CopyToTin(*staging.GetTin());
    agent.reset();
    if (failed) {
        design->close();
        acutPrintf(sitemodel::kSurfaceBuildFailed);
        return kFailedElements;
    }
    // Hiding comes before pasting, so the design surface receives the trimmed result. ClearTin
    // removes the previous build, which would otherwise mix with the new one.
    HideOutsideOutlines(*staging.GetTin(), rings);
    design->ClearTin();
    design->PasteSurface(&staging);
    design->close();
    return Acad::eOk;
}

AcDbObjectId CCivilDbGradingGroup::GetGroupDictionaryId(AcDbDatabase* db) {
    AcDbDictionary* civil = nullptr;
    if (acdbOpenObject(civil, Tarvel::GetCivilDictionary(Drawing(db)), AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    // Stays null when there is no group dictionary yet. Callers pass it straight to
    // acdbOpenObject, which then fails and gives them their error path.
    AcDbObjectId id;
    civil->getAt(kDictionaryKey, id);
    civil->close();
    return id;
}

Acad::ErrorStatus CCivilDbGradingGroup::EnsureGroupDictionary(AcDbDatabase* db) {
    AcDbDictionary* civil = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(civil, Tarvel::GetCivilDictionary(Drawing(db)), AcDb::kForWrite);
        es != Acad::eOk)
        return es;
    if (!civil->has(kDictionaryKey)) {
        auto* groups = new AcDbDictionary;
        AcDbObjectId id;
        // After a successful setAt the database owns the new dictionary, which is still open and
        // must be closed. After a failure it is still ours, so it is deleted.
        if (civil->setAt(kDictionaryKey, groups, id) == Acad::eOk)
            groups->close();
        else
            delete groups;
    }
    civil->close();
    return Acad::eOk;
}

// The group comes back open in the given mode and the caller must close it. Null stands for an
// unknown name, a missing dictionary or a failed open alike.
AcDbObject* CCivilDbGradingGroup::OpenGroup(const wchar_t* name, AcDb::OpenMode mode, AcDbDatabase* db) {
    AcDbDictionary* groups = nullptr;
    if (acdbOpenObject(groups, GetGroupDictionaryId(db), AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObject* group = nullptr;
    groups->getAt(name, group, mode);
    groups->close();
    return group;
}

bool CCivilDbGradingGroup::HasGroup(const wchar_t* name, AcDbDatabase* db) {
    AcDbDictionary* groups = nullptr;
    // When the dictionary cannot be opened the name is reported as taken, so true does not prove
    // that such a group exists.
    if (acdbOpenObject(groups, GetGroupDictionaryId(db), AcDb::kForRead) != Acad::eOk) return true;
    const bool has = groups->has(name);
    groups->close();
    return has;
}

Acad::ErrorStatus CCivilDbGradingGroup::Create(const wchar_t* name, const wchar_t* description,
                                               const AcDbObjectId& ground, AcDbObjectId& id, AcDbDatabase* db) {
    AcDbDictionary* groups = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(groups, GetGroupDictionaryId(db), AcDb::kForRead); es != Acad::eOk)
        return es;
    const bool taken = groups->has(name);
    // The dictionary is closed here because AddToDatabase opens it for write, which fails while it
    // is still open for read. The name is tested first because setAt would replace an existing
    // entry.
    groups->close();
    if (taken) return Acad::eDuplicateKey;
    auto* group = new CCivilDbGradingGroup(AcDbObjectId(), ground);
    group->SetDescription(description);
    const Acad::ErrorStatus es = group->AddToDatabase(name, id, db);
    if (es == Acad::eOk)
        group->close();
    else
        delete group;
    return es;
}

// On success the group belongs to the database and is still open, so the caller closes it; on
// failure the caller still owns it and deletes it, as Create does. A null database means the
// working one.
Acad::ErrorStatus CCivilDbGradingGroup::AddToDatabase(const wchar_t* name, AcDbObjectId& id, AcDbDatabase* db) {
    db = Drawing(db);
    AcDbDictionary* groups = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(groups, GetGroupDictionaryId(db), AcDb::kForWrite); es != Acad::eOk)
        return es;
    SetDefaults(db);
    const Acad::ErrorStatus es = groups->setAt(name, this, id);
    groups->close();
    return es;
}

// The order must match dwgInFields. The volumes are filed too, so a reopened drawing shows the
// last computed figures without a new run.
Acad::ErrorStatus CCivilDbGradingGroup::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    filer->writeString(m_description.GetString());
    filer->writeSoftPointerId(AcDbSoftPointerId(m_design));
    filer->writeSoftPointerId(AcDbSoftPointerId(m_ground));
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_gradings.length()));
    for (const AcDbObjectId& id : m_gradings)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
    for (double v : m_volumes)
        filer->writeDouble(v);
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGradingGroup::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = Tarvel::CCivilDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    wchar_t* description = nullptr;
    filer->readString(&description);
    m_description = description != nullptr ? description : L"";
    // readString allocates the text, so it is released once m_description has its copy.
    acutDelString(description);
    AcDbSoftPointerId design, ground;
    filer->readSoftPointerId(&design);
    filer->readSoftPointerId(&ground);
    m_design = design;
    m_ground = ground;
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    // The object may already hold a list when it is read, for example on undo, so the list is
    // emptied first. This comes after the count check, so a bad count keeps the old list.
    m_gradings.setLogicalLength(0);
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        // Null ids are dropped, so the list can end up shorter than the filed count.
        if (!id.isNull()) m_gradings.append(id);
    }
    for (double& v : m_volumes)
        filer->readDouble(&v);
    return filer->filerStatus();
}
