// Reading a survey drawing for the import.
#include "cutfill/topoimport/surveyfile.h"

#include "roadcore/curvepub/curveconvert.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

namespace cutfill {

// Loads a drawing into a database of its own, then reports its layers and the model-space entities
// of one layer that an import type accepts. ReadSurvey gives the caller ownership of the database
// and leaves the pointer null when the read fails; the other two functions return false for null.
// Objects are opened for read and closed again before the function that opened them returns.
Acad::ErrorStatus ReadSurvey(const wchar_t* path, std::unique_ptr<AcDbDatabase>& db) {
    // The first argument leaves out the default drawing contents, because readDwgFile needs a
    // database that has not been filled yet.
    db = std::make_unique<AcDbDatabase>(false, true);
    const Acad::ErrorStatus status = db->readDwgFile(path);
    if (status != Acad::eOk) db.reset();
    return status;
}

bool SurveyLayers(AcDbDatabase* db, std::vector<SurveyLayer>& layers) {
    AcDbLayerTable* table = nullptr;
    if (db == nullptr || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbLayerTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbLayerTableRecord* layer = nullptr;
        // The `continue` still runs the loop's step, so an unreadable record costs one layer and
        // not the rest.
        if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        layer->getName(name);
        layers.push_back({name != nullptr ? name : L"", layer->color().colorIndex()});
        layer->close();
    }
    delete it;
    table->close();
    return true;
}

namespace {

bool StartTaken(const AcDbPolyline& line, const ElevationRange& range) {
    // The start's z stands for the whole contour; a line without vertices is refused even when the
    // range is unchecked.
    AcGePoint3d start;
    return line.numVerts() > 0 && line.getPointAt(0, start) == Acad::eOk && range.Takes(start.z);
}

} // namespace

bool SurveyEntities(AcDbDatabase* db, const CString& layer, const CString& type, const ElevationRange& range,
                    AcDbObjectIdArray& listed, std::vector<std::unique_ptr<AcDbEntity>>& converted) {
    AcDbBlockTable* blocks = nullptr;
    if (db == nullptr || db->getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    blocks->close();
    if (opened != Acad::eOk) return false;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        if (layer.CompareNoCase(entity->layer()) == 0) {
            bool take = false;
            if (type == kImportDirect) {
                take = true;
            } else if (type == kImportPoints) {
                const auto* point = AcDbPoint::cast(entity);
                take = point != nullptr && range.Takes(point->position().z);
            } else if (type == kImportContours) {
                if (const auto* line = AcDbPolyline::cast(entity)) {
                    take = StartTaken(*line, range);
                } else if (auto* old = AcDb2dPolyline::cast(entity)) {
                    // The old polyline is tested through its lightweight copy; a copy out of range
                    // is freed here by its unique_ptr.
                    std::unique_ptr<AcDbPolyline> copy(CurvePub::AcDb2dPolylineT0AcDbPolyline(old));
                    if (copy && StartTaken(*copy, range)) converted.push_back(std::move(copy));
                }
            }
            // Ids outlive the close below, whereas entity pointers would not.
            if (take) listed.append(entity->objectId());
        }
        entity->close();
    }
    delete it;
    space->close();
    return true;
}

} // namespace cutfill
