// The survey drawing reader of the topographic import: any bytes read as a
// drawing file without a crash or leak; what reads lists its layers, and
// every import type on every layer lists entities of that database that
// open, and converted contours that are lightweight polylines.
#include "cutfill/topoimport/surveyfile.h"

#include "fuzzscratch.h"
#include "fuzzseeds.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes each fuzz input to a scratch file, reads it with ReadSurvey and walks every layer it
// lists with each import type and two elevation ranges. A broken rule ends in abort, which the
// fuzzer reports as a finding, while a refusal by the reader is a normal result. All inputs of a
// process share one path in the scratch folder, which is created on first use and kept as a
// static. Before the first input, two seed drawings are written if a seed folder is set.
const std::string& Folder() {
    static const fuzzscratch::Folder dir("survey_fuzz");
    return dir.Path();
}

// Each byte becomes one wide character, so paths are expected to be ASCII.
std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

// A survey as the suite writes it: points, a lightweight and an old-style
// contour and a text on their layers.
void WriteSeed(const std::string& path, bool oldStyle) {
    AcDbDatabase survey(true, true);
    AcDbLayerTable* layers = nullptr;
    if (survey.getLayerTable(layers, AcDb::kForWrite) != Acad::eOk) return;
    for (const wchar_t* name : {L"GCD", L"DGX"}) {
        auto* record = new AcDbLayerTableRecord();
        record->setName(name);
        AcDbObjectId id;
        // Once added, the record belongs to the table and is only closed; a refused one is still
        // ours to delete.
        if (layers->add(id, record) == Acad::eOk)
            record->close();
        else
            delete record;
    }
    layers->close();
    AcDbBlockTable* blocks = nullptr;
    if (survey.getBlockTable(blocks, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* space = nullptr;
    blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    blocks->close();
    if (space == nullptr) return;
    auto add = [&](AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        if (space->appendAcDbEntity(id, entity) != Acad::eOk) {
            delete entity;
            return;
        }
        // The layer is set after the append, when the entity belongs to the survey database whose
        // layer table holds the name.
        entity->setLayer(layer);
        entity->close();
    };
    add(new AcDbPoint(AcGePoint3d(500010, 3000020, 5)), L"GCD");
    add(new AcDbPoint(AcGePoint3d(500030, 3000040, 100)), L"GCD");
    auto* contour = new AcDbPolyline();
    contour->addVertexAt(0, AcGePoint2d(500010, 3000020));
    contour->addVertexAt(1, AcGePoint2d(500040, 3000020), 0.5);
    contour->setElevation(100);
    add(contour, L"DGX");
    // The elevation of 200 lies above the 0 to 150 range tried below, while the lightweight
    // contour at 100 lies within it.
    if (oldStyle) {
        AcGePoint3dArray vertices;
        vertices.append(AcGePoint3d(500010, 3000020, 0));
        vertices.append(AcGePoint3d(500010, 3000050, 0));
        add(new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 200), L"DGX");
    }
    add(new AcDbText(AcGePoint3d(500005, 3000005, 0), L"说明"), L"0");
    space->close();
    survey.saveAs(Wide(path).c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    WriteSeed(fuzzseeds::Folder() + "/seed-survey.dwg", false);
    WriteSeed(fuzzseeds::Folder() + "/seed-oldstyle.dwg", true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = Folder() + "/in.dwg";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. Truncation drops the tail of a longer earlier input.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::unique_ptr<AcDbDatabase> db;
    if (cutfill::ReadSurvey(Wide(path).c_str(), db) != Acad::eOk) {
        if (db) std::abort(); // a refused file leaves no database
        return 0;
    }
    std::vector<cutfill::SurveyLayer> layers;
    if (!cutfill::SurveyLayers(db.get(), layers)) return 0;
    const cutfill::ElevationRange ranges[] = {{false, 0, 0}, {true, 0, 150}};
    for (const cutfill::SurveyLayer& layer : layers) {
        for (const wchar_t* type :
             {cutfill::kImportPoints, cutfill::kImportContours, cutfill::kImportDirect}) {
            for (const cutfill::ElevationRange& range : ranges) {
                AcDbObjectIdArray listed;
                // Declared inside the loop, so the converted entities are freed before the next
                // combination and before the database they came from.
                std::vector<std::unique_ptr<AcDbEntity>> converted;
                if (!cutfill::SurveyEntities(db.get(), layer.name, type, range, listed, converted)) continue;
                for (int i = 0; i < listed.length(); ++i) {
                    AcDbEntity* entity = nullptr;
                    if (acdbOpenObject(entity, listed[i], AcDb::kForRead) != Acad::eOk) std::abort();
                    // An id that opens could still belong to another database, so the owner is
                    // checked as well.
                    if (entity->database() != db.get()) std::abort();
                    entity->close();
                }
                for (const auto& contour : converted)
                    if (AcDbPolyline::cast(contour.get()) == nullptr) std::abort();
            }
        }
    }
    return 0;
}
