// The preview drawings the installation ships for the plan dialogs: each
// reads as a drawing, and every value its dialog blinks names entities of
// it (the extended data "APP_BLINK", group 1000).
#include "testkit/sandbox.h"

#include "modulekit/rbchain.h"

#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The tags of the model space's entities, each with its count.
std::map<std::wstring, int> Tags(AcDbDatabase& db) {
    std::map<std::wstring, int> tags;
    AcDbBlockTable* table = nullptr;
    // A failed open returns an empty map, so the caller reports the names as missing.
    if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk) return tags;
    AcDbBlockTableRecord* model = nullptr;
    // The status is kept so that the table can be closed on both paths before it is tested; the
    // record stays open without it.
    const Acad::ErrorStatus opened = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead);
    table->close();
    if (opened != Acad::eOk) return tags;
    AcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        // An entity without data under this name yields a null list and skips the loop. The list
        // begins with the application name under group 1001, which the test for 1000 passes over.
        const modulekit::RbChain data(entity->xData(L"APP_BLINK"));
        for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 1000) ++tags[rb->resval.rstring];
        entity->close();
    }
    // The caller owns the iterator and deletes it before closing the record it walks.
    delete it;
    model->close();
    return tags;
}

TEST(PreviewDrawings, EveryValueTheDialogsBlinkNamesEntitiesOfTheirDrawing) {
    const struct {
        const char* file;
        std::vector<std::wstring> names;
    } drawings[] = {
        {"GangWanTKZH.Dwg", {L"W", L"L1", L"L", L"L2", L"R1", L"R2", L"R3", L"R4"}},
        {"YZCD.dwg", {L"R", L"Ws", L"Ts", L"Ls", L"Rs1", L"Rs2", L"We", L"Te", L"Le", L"Re1", L"Re2"}},
        {"DLDa.dwg", {L"W1", L"W2", L"Ra", L"La", L"Wa"}},
        {"DLDb1.dwg", {L"W1", L"W2", L"Rb", L"Lb"}},
        {"DLDb2.dwg", {L"W1", L"W2", L"W", L"Lb", L"Rb"}},
        {"DLDc.dwg", {L"W1", L"W2", L"W", L"R1", L"R2", L"R"}},
        {"DLDd.dwg", {L"W1", L"W2", L"W", L"R1", L"R2", L"R"}},
    };
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.file);
        const std::wstring path = platform::UnmapPath(
            (suitetest::SourceRoot() / "design/planworks/data/commres/DlgShow" / d.file).string());
        // A database that is to read a file must be built without the default drawing, hence the
        // first false.
        AcDbDatabase db(false, true);
        // A drawing that cannot be read ends the whole test, leaving the later ones unchecked.
        ASSERT_EQ(db.readDwgFile(path.c_str()), Acad::eOk);
        const std::map<std::wstring, int> tags = Tags(db);
        // The check runs one way: a tag in the drawing that is not listed here passes. The count
        // comes first because at() throws on an absent key.
        for (const std::wstring& name : d.names)
            EXPECT_GT(tags.count(name) ? tags.at(name) : 0, 0) << std::string(name.begin(), name.end());
    }
}

} // namespace
