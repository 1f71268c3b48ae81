// The fixture of editorkit's tests: a new drawing, scripted answers, and
// entities drawn at survey coordinates.
#pragma once

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace edktest {

// Survey coordinates: every drawn entity lies near this point.
inline constexpr double kX = 500000;
inline constexpr double kY = 3000000;

// A point answer at survey coordinates.
inline std::wstring At(double x, double y) {
    wchar_t text[64];
    swprintf(text, 64, L"%.3f,%.3f", kX + x, kY + y);
    return text;
}

class EditorTest : public suitetest::DrawingTest {
protected:
    // One scripted answer per element ("" is Enter, "<esc>" Esc).
    static void Answers(const std::vector<std::wstring>& steps) {
        for (const std::wstring& s : steps)
            platform::Interaction::Instance().Push(s);
    }
    static std::size_t Pending() { return platform::Interaction::Instance().Pending(); }
    // The last message box of the transcript ("[msgbox ...] caption: text").
    static std::wstring LastBox() {
        std::wstring last;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox ", 0) == 0) last = line;
        return last;
    }
    // A line from (kX + x1, kY + y1) to (kX + x2, kY + y2) on the layer
    // (made when missing; locked when asked).
    AcDbObjectId AddLine(double x1, double y1, double x2, double y2, const wchar_t* layer = nullptr,
                         bool locked = false) {
        const AcDbObjectId id =
            Append(new AcDbLine(AcGePoint3d(kX + x1, kY + y1, 0), AcGePoint3d(kX + x2, kY + y2, 0)));
        if (!layer) return id;
        const AcDbObjectId layerId = MakeLayer(layer);
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        if (entity) {
            EXPECT_EQ(entity->setLayer(layerId), Acad::eOk);
            entity->close();
        }
        AcDbLayerTableRecord* record = nullptr;
        EXPECT_EQ(acdbOpenObject(record, layerId, AcDb::kForWrite), Acad::eOk);
        if (record) {
            record->setIsLocked(locked);
            record->close();
        }
        return id;
    }
    AcDbObjectId Append(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->currentSpaceId(), AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    AcDbObjectId MakeLayer(const wchar_t* name) {
        AcDbLayerTable* table = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        if (!table) return id;
        if (table->getAt(name, id) != Acad::eOk) {
            auto* record = new AcDbLayerTableRecord;
            record->setName(name);
            EXPECT_EQ(table->add(id, record), Acad::eOk);
            record->close();
        }
        table->close();
        return id;
    }
};

} // namespace edktest
