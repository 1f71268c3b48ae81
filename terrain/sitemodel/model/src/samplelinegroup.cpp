// Sample line groups: their lines, surfaces and section generation.
#include "sitemodel/model/landutil.h"
#include "sitemodel/model/sampleline.h"

#include "sitemodel/agent/agenttin.h"
#include "sitemodel/base/filing.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/site.h"
#include "sitemodel/model/surface.h"
#include "tinagent.h"

#include "dbframe/dbutil.h"
#include "dbframe/objrefs.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/services.h"

#include "db/dbfiler.h"
#include "ed/aced.h"
#include "makerlibs/corelib.h"

#include <memory>

namespace {

constexpr const wchar_t* kGenerating = L"请稍候，正在生成断面";
constexpr const wchar_t* kBuildFailed = sitemodel::kSurfaceBuildFailed;
constexpr double kAgentTolerance = sitemodel::kTinAgentTolerance;

// Appends to ids without emptying it, so dwgInFields clears the three lists first. A count that
// CountFits does not accept at kMinIdBytes an id ends the read with eInvalidInput before any id is
// read.
Acad::ErrorStatus ReadSmallIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids) {
    Adesk::UInt8 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt8(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt8 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        ids.append(id);
    }
    return filer->filerStatus();
}

// One byte holds the count, so a list must stay at 255 ids or fewer: 256 would be stored as 0
// while all the ids still followed it, and the reader would lose its place.
void WriteSmallIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids) {
    filer->writeUInt8(static_cast<Adesk::UInt8>(ids.length()));
    for (const AcDbObjectId& id : ids)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
}

} // namespace

// The TIN agent installed with the suite, or empty.
std::wstring sitemodel::InstalledTinAgent() {
    const Tarvel::CApplicationServices* app = Tarvel::getApplicationServices();
    // With no application services the folder stays empty, which ends in the same empty result as
    // a missing program.
    std::wstring folder = app != nullptr ? app->GetInstallFolder().GetString() : L"";
    // Trailing separators go so that the join below puts in exactly one: "C:\Suite\" and
    // "C:\Suite" both give "C:\Suite\AgentTin\meshrelay.exe".
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    // Without this return an empty folder would give a path starting at the root of the current
    // drive.
    if (folder.empty()) return L"";
    const std::wstring path = folder + L"\\AgentTin\\meshrelay.exe";
    // AddSectionsToSurface takes an empty string to mean that there is no agent, and then inserts
    // into the target surface directly.
    return corelib::FileExists(path.c_str()) ? path : L"";
}

CCivilDbSampleLineGroup::CCivilDbSampleLineGroup(const AcDbObjectId& alignment, const AcDbObjectId& lineStyle,
                                                 const AcDbObjectId& lineLayer)
    : m_alignment(alignment), m_lineStyle(lineStyle), m_lineLayer(lineLayer) {}

AcDbObjectId CCivilDbSampleLineGroup::GetAlignmentId() const {
    assertReadEnabled();
    return m_alignment;
}
// Only the stored id changes. Lines made earlier keep the alignment they were constructed with,
// and the next line created takes the new one.
Acad::ErrorStatus CCivilDbSampleLineGroup::SetAlignmentId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_alignment = id;
    return Acad::eOk;
}
AcDbObjectId CCivilDbSampleLineGroup::GetSampleLineStyleId() const {
    assertReadEnabled();
    return m_lineStyle;
}
// Read when a line is created, so existing lines keep their style. The layer below works the same
// way, except that a null layer id leaves a new line on the database's default layer.
Acad::ErrorStatus CCivilDbSampleLineGroup::SetSampleLineStyleId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_lineStyle = id;
    return Acad::eOk;
}
AcDbObjectId CCivilDbSampleLineGroup::GetSampleLineLayerId() const {
    assertReadEnabled();
    return m_lineLayer;
}
Acad::ErrorStatus CCivilDbSampleLineGroup::SetSampleLineLayerId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_lineLayer = id;
    return Acad::eOk;
}
// The number the next created line will carry. AddSampleLine raises it, RemoveSampleLine leaves it
// alone, and RenumberSampleLines sets it afresh.
Adesk::UInt16 CCivilDbSampleLineGroup::GetNextNumber() const {
    assertReadEnabled();
    return m_nextNumber;
}
// Hands out the list itself, not a copy, so later additions, removals and renumbering show through
// the reference. Lines stand in the order they were added until RenumberSampleLines sorts them.
const AcDbObjectIdArray& CCivilDbSampleLineGroup::GetSampleLines() const {
    assertReadEnabled();
    return m_lines;
}

// Gives the position shared by the four parallel lists m_surfaces, m_sectionStyles,
// m_sectionLayers and m_dynamic, or a negative value when the surface has no entry.
int CCivilDbSampleLineGroup::SurfaceIndex(const AcDbObjectId& surface) const {
    return m_surfaces.findFrom(surface);
}

// A surface has at most one entry. Adding it again returns eOk and leaves its style, layer and
// flag as they were; SetSurface is the way to change them.
Acad::ErrorStatus CCivilDbSampleLineGroup::AddSurface(const AcDbObjectId& surface, const AcDbObjectId& sectionStyle,
                                                      const AcDbObjectId& sectionLayer, Adesk::UInt8 dynamic) {
    if (SurfaceIndex(surface) >= 0) return Acad::eOk;
    if (m_surfaces.length() >= kMaxSurfaces) return Acad::eInvalidInput;
    // Comes after the checks, so a call that changes nothing neither needs the group open for
    // write nor marks it modified.
    assertWriteEnabled();
    // All four lists grow together. An entry missing from one of them would shift the styles,
    // layers and flags of later surfaces, and dwgInFields would refuse the saved record.
    m_surfaces.append(surface);
    m_sectionStyles.append(sectionStyle);
    m_sectionLayers.append(sectionLayer);
    m_dynamic.append(dynamic);
    return Acad::eOk;
}

// Appends to the caller's arrays. They should come in empty, or at equal lengths, if one index is
// to find the surface, style, layer and flag of the same entry.
void CCivilDbSampleLineGroup::GetSurfaces(AcDbObjectIdArray& surfaces, AcDbObjectIdArray& styles,
                                          AcDbObjectIdArray& layers, AcArray<Adesk::UInt8>& flags) const {
    assertReadEnabled();
    surfaces.append(m_surfaces);
    styles.append(m_sectionStyles);
    layers.append(m_sectionLayers);
    flags.append(m_dynamic);
}

// Takes the same index out of all four lists, which keeps the later entries matched. Unlike
// RemoveSampleLine, it reports an absent id, with eKeyNotFound.
Acad::ErrorStatus CCivilDbSampleLineGroup::RemoveSurface(const AcDbObjectId& surface) {
    const int at = SurfaceIndex(surface);
    if (at < 0) return Acad::eKeyNotFound;
    assertWriteEnabled();
    m_surfaces.removeAt(at);
    m_sectionStyles.removeAt(at);
    m_sectionLayers.removeAt(at);
    m_dynamic.removeAt(at);
    return Acad::eOk;
}

// Changes an existing entry only and never adds one. Sections already made are not touched;
// AddSections reads the new values the next time it runs.
Acad::ErrorStatus CCivilDbSampleLineGroup::SetSurface(const AcDbObjectId& surface, const AcDbObjectId& sectionStyle,
                                                      const AcDbObjectId& sectionLayer, Adesk::UInt8 dynamic) {
    const int at = SurfaceIndex(surface);
    if (at < 0) return Acad::eKeyNotFound;
    assertWriteEnabled();
    m_sectionStyles[at] = sectionStyle;
    m_sectionLayers[at] = sectionLayer;
    m_dynamic[at] = dynamic;
    return Acad::eOk;
}

// Repeated calls with one id are harmless, which matters because both the create methods and
// OnRelationNotify come here. The second call returns before the increment, so a line uses up one
// number and not two.
Acad::ErrorStatus CCivilDbSampleLineGroup::AddSampleLine(const AcDbObjectId& id) {
    if (m_lines.contains(id)) return Acad::eOk;
    if (m_lines.length() >= kMaxSampleLines) return Acad::eInvalidInput;
    assertWriteEnabled();
    m_lines.append(id);
    ++m_nextNumber;
    return Acad::eOk;
}

// An id that is not listed counts as success, so a notification for a line already removed does
// nothing. m_nextNumber stays, so the number of a removed line is not given out again before a
// renumbering.
Acad::ErrorStatus CCivilDbSampleLineGroup::RemoveSampleLine(const AcDbObjectId& id) {
    const int at = m_lines.findFrom(id);
    if (at < 0) return Acad::eOk;
    assertWriteEnabled();
    m_lines.removeAt(at);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSampleLineGroup::CreateSampleLine(double station, double leftWidth, double rightWidth,
                                                            AcDbObjectId& id) {
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    // Tested before the line is built. Otherwise a full group would be noticed only by
    // AddSampleLine, when the new line already stood in model space without belonging to the
    // group.
    if (m_lines.length() >= kMaxSampleLines) return Acad::eInvalidInput;
    auto* line = new CCivilDbSampleLine(m_nextNumber, m_alignment, objectId(), station, leftWidth, rightWidth);
    line->setDatabaseDefaults(db);
    if (!m_lineLayer.isNull()) line->setLayer(m_lineLayer);
    line->SetStyleId(m_lineStyle);
    // Runs while the line is still a plain heap object, before it is added to the database and
    // closed; after that the pointer must not be used.
    line->Update();
    if (Acad::ErrorStatus es = Tarvel::addToModelSpaceAndClose(line, id, db); es != Acad::eOk) {
        // A null object id means the line never reached the database and still belongs to this
        // method. With an id the database owns it, and deleting it here would destroy a resident
        // object.
        if (line->objectId().isNull()) delete line;
        return es;
    }
    return AddSampleLine(id);
}

// For callers that do not need the id of the new line.
Acad::ErrorStatus CCivilDbSampleLineGroup::CreateSampleLine(double station, double leftWidth, double rightWidth) {
    AcDbObjectId id;
    return CreateSampleLine(station, leftWidth, rightWidth, id);
}

// With replace set, the new line takes over the curve's place in the database and the curve object
// is deleted, so the caller must not use or close curve after success. Without it the curve only
// supplies the geometry and stays the caller's.
Acad::ErrorStatus CCivilDbSampleLineGroup::CreateSampleLineFromCurve(AcDbCurve* curve, AcDbObjectId& id, bool replace) {
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    if (m_lines.length() >= kMaxSampleLines) return Acad::eInvalidInput;
    // The smart pointer frees the line on every early return, up to the point where the database
    // takes ownership and release is called.
    auto line = std::make_unique<CCivilDbSampleLine>(m_nextNumber, m_alignment, objectId());
    line->setDatabaseDefaults(db);
    if (!m_lineLayer.isNull()) line->setLayer(m_lineLayer);
    line->SetStyleId(m_lineStyle);
    if (Acad::ErrorStatus es = line->SetCurve(curve); es != Acad::eOk) return es;
    line->Update();
    if (replace) {
        // upgradeOpen also fails for a curve that is already open for write. That case is let
        // through by the isWriteEnabled test, since handOverTo needs nothing more than write
        // access.
        if (curve == nullptr || curve->upgradeOpen() != Acad::eOk) {
            if (curve == nullptr || !curve->isWriteEnabled()) return Acad::eNotOpenForWrite;
        }
        const Acad::ErrorStatus handed = curve->handOverTo(line.get(), true, true);
        // eObjectToBeDeleted is the success result here: the line has taken the curve's id and the
        // old object is left for the caller to delete. With any other status the line is freed and
        // the curve stays.
        if (handed != Acad::eObjectToBeDeleted) return handed;
        CCivilDbSampleLine* placed = line.release();
        // The line entered the database through handOverTo and not through one of the Tarvel add
        // helpers, so it is put in the relation graph here.
        if (Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(db)) graph->AddObject(placed);
        id = placed->objectId();
        placed->close();
        delete curve;
    } else {
        CCivilDbSampleLine* placed = line.release();
        if (Acad::ErrorStatus es = Tarvel::addToCurrentSpaceAndClose(placed, id, db); es != Acad::eOk) {
            if (placed->objectId().isNull()) delete placed;
            return es;
        }
    }
    return AddSampleLine(id);
}

// The sections of the line, one per surface entry in entry order (made
// while the line is closed: they read it); their ids.
AcDbObjectIdArray CCivilDbSampleLineGroup::AddSections(const AcDbObjectId& lineId) {
    // Reads m_surfaces, m_sectionStyles, m_sectionLayers and m_dynamic by one index, so it depends
    // on the lists having equal lengths.
    AcDbDatabase* db = database();
    AcDbObjectIdArray made;
    for (int i = 0; i < m_surfaces.length(); ++i) {
        auto* section = new CCivilDbSection(m_surfaces[i], lineId);
        section->setDatabaseDefaults(db);
        if (!m_sectionLayers[i].isNull()) section->setLayer(m_sectionLayers[i]);
        section->SetStyleId(m_sectionStyles[i]);
        section->Update();
        // Set after Update, so this first Update works with the flag the section was constructed
        // with. The entry's own flag decides whether later updates sample the surface again.
        section->SetDynamic(m_dynamic[i] != 0);
        AcDbObjectId id;
        if (Tarvel::addToModelSpaceAndClose(section, id, db) != Acad::eOk) {
            if (section->objectId().isNull()) delete section;
            // A section that could not be added is skipped and the rest go on, so the result can
            // hold fewer ids than there are surfaces and its index does not identify a surface.
            continue;
        }
        made.append(id);
    }
    return made;
}

// Serves one line, which must belong to the group. A null or foreign id is refused before the
// transaction starts.
Acad::ErrorStatus CCivilDbSampleLineGroup::GenerateSections(const AcDbObjectId& sampleLine) {
    if (sampleLine.isNull() || !m_lines.contains(sampleLine)) return Acad::eInvalidInput;
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    db->transactionManager()->startTransaction();
    const AcDbObjectIdArray made = AddSections(sampleLine);
    // Opened only after AddSections has finished, because each section's Update opens the same
    // line for read and that would fail while it is open for write here.
    CCivilDbSampleLine* line = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(line, sampleLine, AcDb::kForWrite); es != Acad::eOk) {
        // Each start needs its end on this path too, or the transaction would stay open after the
        // return.
        db->transactionManager()->endTransaction();
        return es;
    }
    for (const AcDbObjectId& id : made)
        line->AddSection(id);
    line->close();
    db->transactionManager()->endTransaction();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSampleLineGroup::GenerateAllSections() {
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    db->transactionManager()->startTransaction();
    Tarvel::CAppEditorServices* editor = Tarvel::getEditorServices();
    // The range runs over line indexes: five lines give 0 to 4, matching SetProgress(i) below.
    editor->StartProgress(kGenerating, 0, m_lines.length() - 1);
    for (int i = 0; i < m_lines.length(); ++i) {
        const AcDbObjectIdArray made = AddSections(m_lines[i]);
        CCivilDbSampleLine* line = nullptr;
        // A line that cannot be opened is passed over without stopping the run, and the progress
        // still advances.
        if (acdbOpenObject(line, m_lines[i], AcDb::kForWrite) == Acad::eOk) {
            for (const AcDbObjectId& id : made)
                line->AddSection(id);
            line->close();
        }
        editor->SetProgress(i);
    }
    editor->EndProgress();
    db->transactionManager()->endTransaction();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbSampleLineGroup::RenumberSampleLines() {
    AcDbDatabase* db = database();
    if (db != nullptr) db->transactionManager()->startTransaction();
    // Sorting rewrites m_lines, so the group must be open for write before it. The station order
    // is then also the order that gets saved.
    assertWriteEnabled();
    sitemodel::SortSampleLinesByStation(m_lines);
    Adesk::UInt16 number = 0;
    for (const AcDbObjectId& id : m_lines) {
        CCivilDbSampleLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk) continue;
        // The number rises only for lines that open, so there are no gaps. With three lines of
        // which the second fails to open, the others get 1 and 2 and m_nextNumber becomes 3.
        line->SetNumber(++number);
        line->close();
    }
    m_nextNumber = static_cast<Adesk::UInt16>(number + 1);
    if (db != nullptr) db->transactionManager()->endTransaction();
    return Acad::eOk;
}

// Turns the sections cut from surface into breaklines of target. With an agent they are collected
// there and copied over at the end; without one they go into target one by one.
Acad::ErrorStatus CCivilDbSampleLineGroup::AddSectionsToSurface(const AcDbObjectId& surface, CCivilDbSurfaceTin* target) {
    if (target == nullptr) return Acad::eNullObjectPointer;
    // A copy is sorted, so the group's own order stays as it is and the group need not be open for
    // write.
    AcDbObjectIdArray lines = m_lines;
    sitemodel::SortSampleLinesByStation(lines);
    const std::wstring program = sitemodel::InstalledTinAgent();
    std::unique_ptr<CAgentTin> agent;
    if (!program.empty()) {
        agent = std::make_unique<CAgentTin>();
        agent->SetAgentAppPath(program.c_str());
        agent->SetPointTolerance(kAgentTolerance);
        agent->SetLineTolerance(kAgentTolerance);
    }
    int inserted = 0;
    for (const AcDbObjectId& lineId : lines) {
        CCivilDbSampleLine* line = nullptr;
        if (acdbOpenObject(line, lineId, AcDb::kForRead) != Acad::eOk) continue;
        for (const AcDbObjectId& sectionId : line->GetSectionIds()) {
            CCivilDbSection* section = nullptr;
            if (acdbOpenObject(section, sectionId, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3dArray breakline;
            if (section->GetSurfaceId() == surface) {
                for (const AcGePoint3d& v : section->GetVertices()) {
                    AcGePoint3d p;
                    // A section vertex holds the offset in x and the elevation in y. The sample
                    // line turns the pair into a drawing point, and a vertex it cannot place is
                    // left out.
                    if (line->GetPointAtOffset(v.x, v.y, p)) breakline.append(p);
                }
            }
            section->close();
            // Also the way sections of other surfaces drop out, since their breakline stays empty.
            // A single point makes no line.
            if (breakline.length() < 2) continue;
            bool ok = false;
            if (agent) {
                ok = agent->InsertBreakline(breakline);
                // A breakline the agent merely rejects is skipped. After a fatal error the work
                // stops, and as nothing has been copied yet, target is unchanged.
                if (!ok && agent->IsOccurFatalErr()) {
                    line->close();
                    acutPrintf(kBuildFailed);
                    return Acad::eInvalidInput;
                }
            } else {
                ok = target->InsertBreakline(breakline);
            }
            if (ok) ++inserted;
        }
        line->close();
    }
    // Skipped when no breakline was accepted, which leaves target as it was and still returns eOk.
    if (agent && inserted > 0) {
        // A fatal error found before the copy is a failure too (changed).
        if (agent->IsOccurFatalErr() || !agent->CopyToTin(*target->GetTin())) {
            acutPrintf(kBuildFailed);
            return Acad::eInvalidInput;
        }
    }
    return Acad::eOk;
}

// A sample line sent with type 2 leaves the list and one sent with type 5 joins it. Other objects
// with these two types are ignored, and every other type sets handled.
void CCivilDbSampleLineGroup::OnRelationNotify(AcDbObject* changed, int type, int, bool& handled) {
    if (CCivilDbSampleLine::cast(changed) != nullptr && type == 2) {
        RemoveSampleLine(changed->objectId());
        return;
    }
    if (CCivilDbSampleLine::cast(changed) != nullptr && type == 5) {
        AddSampleLine(changed->objectId());
        return;
    }
    if (type == 2 || type == 5) return;
    handled = true;
}

Acad::ErrorStatus CCivilDbSampleLineGroup::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbEntity::CollectReferences(references);
    // The alignment is named as owner only when relations are being collected. The status returned
    // is that of the base class.
    if (references.GetMode() == Tarvel::CObjReferenceMap::kRelations && !m_alignment.isNull())
        references.AddOwnerReference(m_alignment);
    return es;
}

Acad::ErrorStatus CCivilDbSampleLineGroup::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = sitemodel::WriteVersion(filer, kCurrentVersionNumber); es != Acad::eOk) return es;
    // Hard pointers keep the alignment, style and layer from being purged while the group refers
    // to them. Surfaces and lines are filed as soft pointers, which give no such protection. The
    // order here must match dwgInFields.
    filer->writeHardPointerId(AcDbHardPointerId(m_alignment));
    filer->writeHardPointerId(AcDbHardPointerId(m_lineStyle));
    filer->writeHardPointerId(AcDbHardPointerId(m_lineLayer));
    filer->writeUInt16(m_nextNumber);
    WriteSmallIds(filer, m_surfaces);
    WriteSmallIds(filer, m_sectionStyles);
    WriteSmallIds(filer, m_sectionLayers);
    // This count is four bytes wide, unlike the one-byte counts of the lists before it, and the
    // reader must use the same width.
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_dynamic.length()));
    for (Adesk::UInt8 flag : m_dynamic)
        filer->writeBool(flag != 0);
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_lines.length()));
    for (const AcDbObjectId& id : m_lines)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbSampleLineGroup::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // The same object can be read into again, for example on undo. Without emptying the lists the
    // ids would be appended to the old ones.
    m_surfaces.setLogicalLength(0);
    m_sectionStyles.setLogicalLength(0);
    m_sectionLayers.setLogicalLength(0);
    m_dynamic.setLogicalLength(0);
    m_lines.setLogicalLength(0);
    AcDbHardPointerId first, style, layer;
    Adesk::UInt16 next = 1;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&first); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&style); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&layer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->readUInt16(&next); es != Acad::eOk) return es;
    // Version 1 names a site: the group's alignment is the site's (none
    // while the site awaits its upgrade, which hands the group over).
    m_alignment = version >= 2 ? AcDbObjectId(first) : AcDbObjectId();
    if (version < 2) {
        CCivilDbSite* site = nullptr;
        if (acdbOpenObject(site, first, AcDb::kForRead) == Acad::eOk) {
            m_alignment = site->GetAlignmentId();
            site->close();
        }
    }
    m_lineStyle = style;
    m_lineLayer = layer;
    m_nextNumber = next;
    for (AcDbObjectIdArray* list : {&m_surfaces, &m_sectionStyles, &m_sectionLayers})
        if (Acad::ErrorStatus es = ReadSmallIds(filer, *list); es != Acad::eOk) return es;
    if (version >= 2) {
        Adesk::UInt32 flags = 0;
        if (Acad::ErrorStatus es = filer->readUInt32(&flags); es != Acad::eOk) return es;
        if (!sitemodel::CountFits(filer, flags, 1)) return Acad::eInvalidInput;
        for (Adesk::UInt32 i = 0; i < flags; ++i) {
            bool flag = true;
            if (Acad::ErrorStatus es = filer->readBool(&flag); es != Acad::eOk) return es;
            m_dynamic.append(flag ? 1 : 0);
        }
    } else {
        // Records before version 2 hold no flags, so each surface entry counts as dynamic and the
        // fourth list still matches the others in length.
        for (int i = 0; i < m_surfaces.length(); ++i)
            m_dynamic.append(1);
    }
    Adesk::UInt16 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        m_lines.append(id);
    }
    // The four surface lists are parallel: a record where they are not is
    // refused.
    const int surfaces = m_surfaces.length();
    if (m_sectionStyles.length() != surfaces || m_sectionLayers.length() != surfaces ||
        m_dynamic.length() != surfaces) {
        // With three surfaces and two styles, for example, AddSections would index past the end of
        // the styles. The filer's status is set as well, so callers that look only at the filer
        // see the failure.
        filer->setFilerStatus(Acad::eInvalidInput);
        return Acad::eInvalidInput;
    }
    return filer->filerStatus();
}
