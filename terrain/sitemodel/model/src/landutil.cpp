// The land model's chores by object id.
#include "sitemodel/model/landutil.h"

#include "sitemodel/model/alignment.h"
#include "sitemodel/model/feature.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/varsland.h"

#include "dbframe/civildb.h"
#include "dbframe/civilvars.h"
#include "dbframe/dbutil.h"

#include "db/dbsymtb.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sitemodel {
namespace {

// How far outside the alignment a picked point's station may lie.
constexpr double kStationSlack = 0.001;

// A sample line's sort keys copied out with its id, so SortLines can compare lines without holding
// any of them open. The number is widened to double so that either key has the same type; a 16-bit
// number converts exactly.
struct LineRecord {
    double station;
    double number;
    AcDbObjectId id;
};

// Reads every line's keys first, sorts the records, then rebuilds the array in ascending key
// order. A line that does not open gets no record, so its id is gone from the array afterwards.
// std::sort is not stable, so lines with equal keys may come out in either order.
template <class Key> void SortLines(AcDbObjectIdArray& lines, Key key) {
    std::vector<LineRecord> records;
    for (const AcDbObjectId& id : lines) {
        CCivilDbSampleLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        records.push_back({line->GetStation(), static_cast<double>(line->GetNumber()), id});
        line->close();
    }
    std::sort(records.begin(), records.end(),
              [&](const LineRecord& a, const LineRecord& b) { return key(a) < key(b); });
    // The array is emptied only once the records hold the ids; clearing it earlier would lose the
    // input.
    lines.setLogicalLength(0);
    for (const LineRecord& r : records)
        lines.append(r.id);
}

// Looks up a layer by name in the database's layer table. The id returned is null when the table
// does not open, and EnsureSampleLineGroup passes the result on without testing it.
AcDbObjectId LayerId(AcDbDatabase* db, const wchar_t* name) {
    AcDbObjectId id;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(name, id);
    table->close();
    return id;
}

// The alignment's first group, opened for write.
Acad::ErrorStatus FirstGroup(const AcDbObjectId& alignmentId, CCivilDbAlignment*& alignment,
                             CCivilDbSampleLineGroup*& group) {
    // Cleared first, so a caller that gets an error never sees a stale group pointer. On success
    // both objects are left open, the alignment for read and the group for write, and the caller
    // must close each. On failure the alignment has already been closed here and its pointer must
    // not be used.
    group = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, alignmentId, AcDb::kForRead); es != Acad::eOk) return es;
    if (alignment->SampleLineGroups().isEmpty()) {
        alignment->close();
        return Acad::eInvalidInput;
    }
    const AcDbObjectId groupId = alignment->SampleLineGroups()[0];
    if (Acad::ErrorStatus es = acdbOpenObject(group, groupId, AcDb::kForWrite); es != Acad::eOk) {
        alignment->close();
        return es;
    }
    return Acad::eOk;
}

} // namespace

// Walks from the section to its sample line and from there to the line's group. Each object is
// closed before the next one is opened, so just one is open at a time, and the out id is written
// only when both opens succeed.
Acad::ErrorStatus GetSectionSampleLineGroup(const AcDbObjectId& sectionId, AcDbObjectId& group) {
    CCivilDbSection* section = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(section, sectionId, AcDb::kForRead); es != Acad::eOk) return es;
    const AcDbObjectId lineId = section->GetSampleLineId();
    section->close();
    CCivilDbSampleLine* line = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(line, lineId, AcDb::kForRead); es != Acad::eOk) return es;
    group = line->GetGroupId();
    line->close();
    return Acad::eOk;
}

// Goes one step further than GetSectionSampleLineGroup: the alignment comes from the group, not
// from the sample line's own alignment id.
Acad::ErrorStatus GetSectionAlignment(const AcDbObjectId& sectionId, AcDbObjectId& alignment) {
    AcDbObjectId groupId;
    if (Acad::ErrorStatus es = GetSectionSampleLineGroup(sectionId, groupId); es != Acad::eOk) return es;
    CCivilDbSampleLineGroup* group = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(group, groupId, AcDb::kForRead); es != Acad::eOk) return es;
    alignment = group->GetAlignmentId();
    group->close();
    return Acad::eOk;
}

// Both sections have to be open together because the first computes the areas against the second.
// If the second does not open, the first is closed before returning, and the two areas are left as
// the caller passed them.
Acad::ErrorStatus GetSectionsCutFillAreas(const AcDbObjectId& firstId, const AcDbObjectId& secondId, double& above,
                                          double& below) {
    CCivilDbSection* first = nullptr;
    CCivilDbSection* second = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(first, firstId, AcDb::kForRead); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = acdbOpenObject(second, secondId, AcDb::kForRead); es != Acad::eOk) {
        first->close();
        return es;
    }
    first->CutFillAreas(*second, above, below);
    second->close();
    first->close();
    return Acad::eOk;
}

// Appends each surface once, in the order first met. Ids already in the array stay there and count
// as duplicates, so several calls can build up one list. Lines and sections that do not open are
// skipped without an error.
void CollectSectionSurfaces(const AcDbObjectIdArray& sampleLines, AcDbObjectIdArray& surfaces) {
    for (const AcDbObjectId& lineId : sampleLines) {
        CCivilDbSampleLine* line = nullptr;
        if (acdbOpenObject(line, lineId, AcDb::kForRead) != Acad::eOk) continue;
        // Copied by value because GetSectionIds returns a reference into the line, which is closed
        // on the next statement.
        const AcDbObjectIdArray sections = line->GetSectionIds();
        line->close();
        for (const AcDbObjectId& sectionId : sections) {
            CCivilDbSection* section = nullptr;
            if (acdbOpenObject(section, sectionId, AcDb::kForRead) != Acad::eOk) continue;
            if (!surfaces.contains(section->GetSurfaceId())) surfaces.append(section->GetSurfaceId());
            section->close();
        }
    }
}

// Looks only in the alignment's first group. An alignment without groups is not an error: the
// result is eOk and nothing is appended. Matches are added to whatever the array already holds, in
// the group's order, so callers that need station order sort afterwards.
Acad::ErrorStatus GetSampleLinesInStationRange(const AcDbObjectId& alignmentId, double a, double b,
                                               AcDbObjectIdArray& lines) {
    CCivilDbAlignment* alignment = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, alignmentId, AcDb::kForRead); es != Acad::eOk) return es;
    const AcDbObjectIdArray groups = alignment->SampleLineGroups();
    alignment->close();
    if (groups.isEmpty()) return Acad::eOk;
    CCivilDbSampleLineGroup* group = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(group, groups[0], AcDb::kForRead); es != Acad::eOk) return es;
    const AcDbObjectIdArray all = group->GetSampleLines();
    group->close();
    // The bounds may come in either order and both ends count as inside. With a = 200 and b = 100
    // the range is 100 to 200, and a line at exactly 100 is taken.
    const double low = std::min(a, b), high = std::max(a, b);
    for (const AcDbObjectId& id : all) {
        CCivilDbSampleLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
        if (line->GetStation() >= low && line->GetStation() <= high) lines.append(id);
        line->close();
    }
    return Acad::eOk;
}

void SortSampleLinesByStation(AcDbObjectIdArray& lines) {
    SortLines(lines, [](const LineRecord& r) { return r.station; });
}

void SortSampleLinesByNumber(AcDbObjectIdArray& lines) {
    SortLines(lines, [](const LineRecord& r) { return r.number; });
}

// Makes a sample line group only when the alignment has none. If one exists, or the alignment is
// in no database, the result is eOk and groupId is not written, so a caller must not read it as
// the existing group's id.
Acad::ErrorStatus EnsureSampleLineGroup(const AcDbObjectId& alignmentId, AcDbObjectId& groupId) {
    CCivilDbAlignment* alignment = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, alignmentId, AcDb::kForRead); es != Acad::eOk) return es;
    const bool has = !alignment->SampleLineGroups().isEmpty();
    AcDbDatabase* db = alignment->database();
    alignment->close();
    if (has || db == nullptr) return Acad::eOk;
    AcDbObjectId lineLayer;
    if (Tarvel::CCivilDbVarsObjectLayer* vars = Tarvel::CCivilDbVarsObjectLayer::GetVars(AcDb::kForRead, db)) {
        vars->GetLayerId(CCivilDbSampleLine::desc(), lineLayer);
        vars->close();
    }
    auto* group = new CCivilDbSampleLineGroup(alignmentId, Tarvel::getDefaultStyleId(CCivilDbSampleLineStyle::desc(), db),
                                              lineLayer);
    group->setDatabaseDefaults(db);
    AcDbObjectId natural, design;
    // Without the land variables both surface ids stay null and are still handed to AddSurface
    // below.
    if (CCivilDbVarsLand* land = CCivilDbVarsLand::GetVars(AcDb::kForRead, db)) {
        natural = land->GetNaturalSurfaceId();
        design = land->GetDesignSurfaceId();
        land->close();
    }
    const AcDbObjectId sectionStyle = Tarvel::getDefaultStyleId(CCivilDbSectionStyle::desc(), db);
    group->AddSurface(natural, sectionStyle, LayerId(db, L"自然断面"), 1);
    group->AddSurface(design, sectionStyle, LayerId(db, L"设计断面"), 1);
    if (Acad::ErrorStatus es = Tarvel::addToModelSpaceAndClose(group, groupId, db); es != Acad::eOk) {
        // A null object id means the group never entered the database and still belongs to this
        // function. Once it has an id the database owns it and deleting it here would be wrong.
        if (group->objectId().isNull()) delete group;
        return es;
    }
    // The alignment is opened for write only now, because the group's id exists only after the
    // group has been added to model space.
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, alignmentId, AcDb::kForWrite); es != Acad::eOk) return es;
    alignment->AddSampleLineGroup(groupId);
    alignment->close();
    return Acad::eOk;
}

// The picked point supplies just the station; its offset from the alignment is computed but not
// used. The widths go on to the group as given.
Acad::ErrorStatus AddSampleLineAtStation(const AcDbObjectId& alignmentId, const AcGePoint3d& point, double leftWidth,
                                         double rightWidth) {
    CCivilDbAlignment* alignment = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(alignment, alignmentId, AcDb::kForRead); es != Acad::eOk) return es;
    double station = 0.0, offset = 0.0;
    const bool found = alignment->StationOffset(point, station, offset);
    // The slack lets a pick at an end survive rounding. On an alignment from 0 to 500, station
    // 500.0005 passes and 500.002 is refused.
    const bool inside = found && station >= alignment->StartStation() - kStationSlack &&
                        station <= alignment->EndStation() + kStationSlack;
    // Closed here because FirstGroup opens the same alignment again and reuses this pointer.
    alignment->close();
    if (!inside) return static_cast<Acad::ErrorStatus>(151);
    CCivilDbSampleLineGroup* group = nullptr;
    if (Acad::ErrorStatus es = FirstGroup(alignmentId, alignment, group); es != Acad::eOk) return es;
    alignment->close();
    AcDbObjectId line;
    Acad::ErrorStatus es = group->CreateSampleLine(station, leftWidth, rightWidth, line);
    // Sections are cut only for a line that was really created; the first failing status is the
    // one returned.
    if (es == Acad::eOk) es = group->GenerateSections(line);
    group->close();
    return es;
}

// The curve is only lent to the group for the call. If GenerateSections fails, its status is
// returned although the line has already been created and sampleLine may hold its id.
Acad::ErrorStatus AddSampleLineFromCurve(const AcDbObjectId& alignmentId, AcDbCurve* curve, bool replace,
                                         AcDbObjectId& sampleLine) {
    CCivilDbAlignment* alignment = nullptr;
    CCivilDbSampleLineGroup* group = nullptr;
    if (Acad::ErrorStatus es = FirstGroup(alignmentId, alignment, group); es != Acad::eOk) return es;
    alignment->close();
    Acad::ErrorStatus es = group->CreateSampleLineFromCurve(curve, sampleLine, replace);
    if (es == Acad::eOk) es = group->GenerateSections(sampleLine);
    group->close();
    return es;
}

// Joins the outer ends of one surface's sections into two feature lines. Points follow the order
// of sampleLines, so the ids should already be in station order. When it returns false, left and
// right are untouched; when true, both are new objects outside any database, and the caller owns
// them.
bool CreateSectionEdgeFeatureLines(const AcDbObjectIdArray& sampleLines, const AcDbObjectId& surface,
                                   CCivilDbFeatureLine*& left, CCivilDbFeatureLine*& right) {
    AcArray<AcGePoint3d> lefts, rights;
    for (const AcDbObjectId& lineId : sampleLines) {
        CCivilDbSampleLine* line = nullptr;
        if (acdbOpenObject(line, lineId, AcDb::kForRead) != Acad::eOk) continue;
        for (const AcDbObjectId& sectionId : line->GetSectionIds()) {
            CCivilDbSection* section = nullptr;
            if (acdbOpenObject(section, sectionId, AcDb::kForRead) != Acad::eOk) continue;
            const AcGePoint3dArray& v = section->GetVertices();
            // A section vertex holds the offset in x and the elevation in y. A first vertex of
            // (-12, 45.5) becomes the plan point 12 to the left of the station point, at height
            // 45.5. Both ends must resolve before either is appended, which keeps the two lists
            // equal in length.
            if (section->GetSurfaceId() == surface && v.length() >= 2) {
                AcGePoint3d a, b;
                if (line->GetPointAtOffset(v.first().x, v.first().y, a) &&
                    line->GetPointAtOffset(v.last().x, v.last().y, b)) {
                    lefts.append(a);
                    rights.append(b);
                }
            }
            section->close();
        }
        line->close();
    }
    if (lefts.length() < 2 || rights.length() < 2) return false;
    left = new CCivilDbFeatureLine();
    left->CreateFromPoints(lefts);
    right = new CCivilDbFeatureLine();
    right->CreateFromPoints(rights);
    return true;
}

} // namespace sitemodel
